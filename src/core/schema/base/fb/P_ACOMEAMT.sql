CREATE PROCEDURE P_ACOMEAMT (ACT char(1), COMUNIT_ID varchar(15), COMENO integer, CLIENT_ID varchar(12),
  COME_DATE timestamp, COME_AMT double precision, CHEQUE_NO varchar(15), INVOICE_NO varchar(15),
  INPUT_MAN varchar(20), INPUT_DATE timestamp, REMARK varchar(200), COME_TYPE char(1))
RETURNS (NEWNO integer)
AS
BEGIN
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'COMEAMT');
  SELECT COALESCE(MAX(ComeNo), 0) + 1 FROM aComeAmt WHERE ComUnit_ID = :COMUNIT_ID INTO :NEWNO;
  INSERT INTO aComeAmt (ComUnit_ID, ComeNo, Client_ID, Come_Date, Come_Amt, CheQue_No, Invoice_No,
    Input_Man, Input_Date, Remark, Come_Type)
  VALUES (:COMUNIT_ID, :NEWNO, :CLIENT_ID, :COME_DATE, :COME_AMT, :CHEQUE_NO, :INVOICE_NO,
    :INPUT_MAN, :INPUT_DATE, :REMARK, :COME_TYPE);
  SUSPEND;
END
