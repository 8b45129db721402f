SET TERM ^ ;
CREATE PROCEDURE P_bSettle_D (FTYPE char(1), COMUNIT_ID varchar(15), ROWNO integer, OUTBASE_NO varchar(15))
AS
DECLARE VARIABLE FIXNO varchar(15);
DECLARE VARIABLE VAL double precision;
DECLARE VARIABLE TOTAL double precision;
DECLARE VARIABLE WHOLE char(1);
BEGIN
  FIXNO = NULL;
  SELECT FIRST 1 Fix_No FROM aOutMemo WHERE ComUnit_ID = :COMUNIT_ID AND OutBase_No = :OUTBASE_NO
    INTO :FIXNO;
  WHOLE = 'Y';
  IF (FTYPE = 'L') THEN
  BEGIN
    VAL = NULL;
    SELECT Settle_Num * UnitPrice FROM bSettle
     WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO AND RowNo = :ROWNO INTO :VAL;
    VAL = COALESCE(VAL, 0);
    DELETE FROM bSettle WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO AND RowNo = :ROWNO;
    IF (EXISTS (SELECT 1 FROM bSettle WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO)) THEN
    BEGIN
      WHOLE = 'N';
      SELECT COALESCE(SUM(Settle_Num * UnitPrice), 0) FROM bSettle
       WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO INTO :TOTAL;
      UPDATE aOutMemo SET OShould_Amt = :TOTAL, OReal_Amt = OReal_Amt - :VAL
       WHERE ComUnit_ID = :COMUNIT_ID AND OutBase_No = :OUTBASE_NO AND RowNo = 1;
      UPDATE aShouldGet SET sGet_Amt = :TOTAL, sReal_Amt = sReal_Amt - :VAL
       WHERE ComUnit_ID = :COMUNIT_ID AND OutListNo = :OUTBASE_NO;
      UPDATE aOutMemo SET OReal_Amt = 0
       WHERE ComUnit_ID = :COMUNIT_ID AND OutBase_No = :OUTBASE_NO AND OReal_Amt < 0;
      UPDATE aShouldGet SET sReal_Amt = 0
       WHERE ComUnit_ID = :COMUNIT_ID AND OutListNo = :OUTBASE_NO AND sReal_Amt < 0;
      IF (NOT EXISTS (SELECT 1 FROM bSettle WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO
                      AND RowNo = 1)) THEN
        UPDATE bSettle SET RowNo = 1
         WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO
           AND RowNo = (SELECT MIN(s.RowNo) FROM bSettle s WHERE s.ComUnit_ID = :COMUNIT_ID
                        AND s.Settle_No = :OUTBASE_NO);
    END
  END
  IF (WHOLE = 'Y') THEN
  BEGIN
    UPDATE bCarFix SET CurState = 'O' WHERE ComUnit_ID = :COMUNIT_ID AND Fix_No = :FIXNO;
    UPDATE aOutMemo SET OReal_Amt = 0, OShould_Amt = 0, CurState = 'O', Settle_Date = '1900-01-01'
     WHERE ComUnit_ID = :COMUNIT_ID AND OutBase_No = :OUTBASE_NO;
    DELETE FROM aShouldGet WHERE ComUnit_ID = :COMUNIT_ID AND OutListNo = :OUTBASE_NO;
    DELETE FROM bSettle WHERE ComUnit_ID = :COMUNIT_ID AND Settle_No = :OUTBASE_NO;
  END
  SUSPEND;
END^
SET TERM ; ^
