CREATE PROCEDURE P_AHOLD_STATE (ACT char(1), COMUNIT_ID varchar(15), DOC_NO varchar(15), TOTAL double precision)
AS
DECLARE VARIABLE ST char(1);
DECLARE VARIABLE N integer;
DECLARE VARIABLE FULSUM double precision;
BEGIN
  ST = NULL;
  IF (ACT = 'E') THEN
  BEGIN
    SELECT COUNT(*) FROM aOutMemo WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :DOC_NO INTO :N;
    IF (N = 0) THEN
      ST = 'N';
  END
  IF (ST IS NULL) THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM aHold WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :DOC_NO
                AND COALESCE(OutH_Num, 0) < COALESCE(Hold_Num, 0))) THEN
      ST = 'G';
    ELSE IF (EXISTS (SELECT 1 FROM aHold WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :DOC_NO
                     AND COALESCE(OutH_Num, 0) > COALESCE(Hold_Num, 0))) THEN
      ST = 'L';
    ELSE
      ST = 'E';
    SELECT SUM(COALESCE(OutH_Num, 0)) FROM aHold WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :DOC_NO INTO :FULSUM;
    IF (COALESCE(FULSUM, 0) = 0) THEN
      ST = 'N';
  END
  UPDATE aHold SET Hold_State = :ST WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :DOC_NO;
  IF (ACT = 'E') THEN
    UPDATE aHold SET Sum_Amt = :TOTAL WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :DOC_NO AND RowNo = 1;
END
