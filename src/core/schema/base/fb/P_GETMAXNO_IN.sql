CREATE PROCEDURE P_GETMAXNO_IN (COMUNIT_ID varchar(15), IN_DATE timestamp)
RETURNS (NEWNO varchar(15))
AS
DECLARE VARIABLE FMT varchar(15);
DECLARE VARIABLE STEM varchar(20);
DECLARE VARIABLE W integer;
DECLARE VARIABLE LASTSERIAL varchar(20);
BEGIN
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'IN');
  SELECT InWare_Fmt FROM cComUnit WHERE ComUnit_ID = :COMUNIT_ID INTO :FMT;
  SELECT STEM, WIDTH FROM U_NOSTEM(:FMT, 'YYMMDD001', CAST(:IN_DATE AS date)) INTO :STEM, :W;
  /* Numbers of one stem and length order as their serials: the descending index gives the
     largest at once instead of reading every line of the day. */
  SELECT FIRST 1 RIGHT(InWare_No, :W) FROM aAuditor
   WHERE ComUnit_ID = :COMUNIT_ID AND InWare_No STARTING WITH :STEM
     AND CHAR_LENGTH(InWare_No) = CHAR_LENGTH(:STEM) + :W
   ORDER BY ComUnit_ID DESC, InWare_No DESC
    INTO :LASTSERIAL;
  SELECT NEWNO FROM U_NEXTNO(:STEM, :LASTSERIAL, :W, '入库单') INTO :NEWNO;
  SUSPEND;
END
