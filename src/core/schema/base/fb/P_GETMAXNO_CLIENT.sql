CREATE PROCEDURE P_GETMAXNO_CLIENT (COMUNIT_ID varchar(15), CLIENTTYPE_ID varchar(5))
RETURNS (NEWNO varchar(12))
AS
DECLARE VARIABLE LASTSERIAL varchar(20);
BEGIN
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'CLIENT');
  /* The walk-in client and the bad-goods client are not numbered. IDs of one type and length
     order as their serials: the descending key gives the largest at once instead of reading
     every customer of the type. */
  SELECT FIRST 1 RIGHT(Client_ID, 6) FROM aClient
   WHERE ComUnit_ID = :COMUNIT_ID AND ClientType_ID = :CLIENTTYPE_ID
     AND Client_ID STARTING WITH TRIM(:CLIENTTYPE_ID)
     AND Client_ID <> 'gr001' AND Client_ID <> 'matebad001'
     AND CHAR_LENGTH(Client_ID) = CHAR_LENGTH(TRIM(:CLIENTTYPE_ID)) + 6
   ORDER BY ComUnit_ID DESC, Client_ID DESC
    INTO :LASTSERIAL;
  SELECT NEWNO FROM U_NEXTNO(TRIM(:CLIENTTYPE_ID), :LASTSERIAL, 6, '客户') INTO :NEWNO;
  SUSPEND;
END
