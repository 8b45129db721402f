CREATE PROCEDURE P_ARECEIPT (ACT char(1), COMUNIT_ID varchar(15), LIST_NO int, DELIVER_DATE timestamp, DELIVER_ADDR varchar(100), RECEIPT_NO varchar(15), SUPPLIERCOM_ID varchar(12), ROWNO int, MATERIAL_ID varchar(15), IN_NUM double precision, INI_NUM double precision, UNIT_PRICE double precision, ROW_REMARK varchar(100), TAX_RATE double precision, UNITPRICE_TAX double precision, SHOULD_AMT double precision, HANDLE_MAN varchar(20), INPUT_MAN varchar(20), INPUT_DATE timestamp, REMARK varchar(200), RECEIPT_STATE char(1), STOREPOS_ID int, INDENT_NO varchar(15), RECEIPT_DATE timestamp, SELF_NO varchar(15))
RETURNS (RLTNO varchar(15))
AS
BEGIN
  /* One line of a document; a new document (empty number) is numbered first. Lines of one unit
     are saved one workstation at a time, so List_No and RowNo never repeat. */
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'RECEIPT_LINE');
  SELECT COALESCE(MAX(List_No), 0) + 1 FROM aReceipt WHERE ComUnit_ID = :COMUNIT_ID INTO :LIST_NO;
  IF (TRIM(COALESCE(RECEIPT_NO, '')) = '') THEN
    SELECT NEWNO FROM P_GETMAXNO_RECEIPT(:COMUNIT_ID, :RECEIPT_DATE) INTO :RECEIPT_NO;
  SELECT COALESCE(MAX(RowNo), 0) + 1 FROM aReceipt WHERE ComUnit_ID = :COMUNIT_ID AND Receipt_No = :RECEIPT_NO INTO :ROWNO;
  INSERT INTO aReceipt (ComUnit_ID, List_No, Deliver_Date, Deliver_Addr, Receipt_No, SupplierCom_ID, RowNo, Material_ID, In_Num, InI_Num, Unit_Price, Row_Remark, Tax_Rate, UnitPrice_Tax, Should_Amt, Handle_Man, Input_Man, Input_Date, Remark, Receipt_State, StorePos_ID, InDent_No, Receipt_Date, Self_No)
  VALUES (:COMUNIT_ID, :LIST_NO, :DELIVER_DATE, :DELIVER_ADDR, :RECEIPT_NO, :SUPPLIERCOM_ID, :ROWNO, :MATERIAL_ID, :IN_NUM, :INI_NUM, :UNIT_PRICE, :ROW_REMARK, :TAX_RATE, :UNITPRICE_TAX, :SHOULD_AMT, :HANDLE_MAN, :INPUT_MAN, :INPUT_DATE, :REMARK, :RECEIPT_STATE, :STOREPOS_ID, :INDENT_NO, :RECEIPT_DATE, :SELF_NO);
  RLTNO = RECEIPT_NO;
  SUSPEND;
END
