CREATE PROCEDURE P_AGOAMT (ACT char(1), COMUNIT_ID varchar(15), GONO integer, SUPPLIERCOM_ID varchar(12),
  GO_DATE timestamp, GO_AMT double precision, CHEQUE_NO varchar(15), INVOICE_NO varchar(15),
  INPUT_MAN varchar(20), INPUT_DATE timestamp, REMARK varchar(200), GO_TYPE char(1))
RETURNS (NEWNO integer)
AS
BEGIN
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'GOAMT');
  SELECT COALESCE(MAX(GoNo), 0) + 1 FROM aGoAmt WHERE ComUnit_ID = :COMUNIT_ID INTO :NEWNO;
  INSERT INTO aGoAmt (ComUnit_ID, GoNo, SupplierCom_ID, Go_Date, Go_Amt, CheQue_No, Invoice_No,
    Input_Man, Input_Date, Remark, Go_Type)
  VALUES (:COMUNIT_ID, :NEWNO, :SUPPLIERCOM_ID, :GO_DATE, :GO_AMT, :CHEQUE_NO, :INVOICE_NO,
    :INPUT_MAN, :INPUT_DATE, :REMARK, :GO_TYPE);
  SUSPEND;
END
