CREATE PROCEDURE P_GETMAXNO_OUT (COMUNIT_ID varchar(15), PEROUT_DATE timestamp)
RETURNS (NEWNO varchar(15))
AS
DECLARE VARIABLE FMT varchar(15);
DECLARE VARIABLE STEM varchar(20);
DECLARE VARIABLE W integer;
DECLARE VARIABLE LASTSERIAL varchar(20);
BEGIN
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'OUT');
  SELECT OutBase_Fmt FROM cComUnit WHERE ComUnit_ID = :COMUNIT_ID INTO :FMT;
  SELECT STEM, WIDTH FROM U_NOSTEM(:FMT, 'YYMM00001', CAST(:PEROUT_DATE AS date)) INTO :STEM, :W;
  /* Numbers of one stem and length order as their serials: the descending index gives the
     largest at once instead of reading every line of the month. */
  SELECT FIRST 1 RIGHT(OutBase_No, :W) FROM aOutMemo
   WHERE ComUnit_ID = :COMUNIT_ID AND OutBase_No STARTING WITH :STEM
     AND CHAR_LENGTH(OutBase_No) = CHAR_LENGTH(:STEM) + :W
   ORDER BY ComUnit_ID DESC, OutBase_No DESC
    INTO :LASTSERIAL;
  SELECT NEWNO FROM U_NEXTNO(:STEM, :LASTSERIAL, :W, '出库单') INTO :NEWNO;
  SUSPEND;
END
