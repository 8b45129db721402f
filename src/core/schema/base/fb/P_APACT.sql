CREATE PROCEDURE P_APACT (ACT char(1), COMUNIT_ID varchar(15), LIST_NO int, PACT_NO varchar(15), PACT_NAME varchar(60), PACT_DATE timestamp, PACT_ADDR varchar(50), SUPPLIERCOM_ID varchar(12), OBIZTYPE_ID int, CLIENTTYPE_ID varchar(5), CLIENT_ID2 varchar(12), DELIVER_DATE timestamp, ROWNO int, MATERIAL_ID varchar(15), PACT_NUM double precision, DELIVER_NUM double precision, RETAIL_PRICE double precision, OUT_AGIO double precision, UNITPRICE double precision, ROW_REMARK varchar(100), DUTY_NAME varchar(20), SUM_AMT double precision, QUALI_TERM varchar(80), DELIVER_ADDR varchar(100), TRAFFICMODE_ID int, TRAFFIC_FEE double precision, TRAFFIC_DESC varchar(80), BAD_CACU varchar(80), PACK_RECY varchar(80), CHECK_DOUBT varchar(80), BAK_SERVE varchar(80), SETTLE_TERM varchar(80), PACT_AFFIX varchar(80), FELL_DUTY varchar(80), BOTHER_SOLVE varchar(80), OTHER_MATTER varchar(200), PACTVALID_DATE timestamp, INPUT_MAN varchar(20), INPUT_DATE timestamp, REMARK varchar(200), PACT_STATE char(1))
RETURNS (RLTNO varchar(15))
AS
BEGIN
  /* One line of a document; a new document (empty number) is numbered first. Lines of one unit
     are saved one workstation at a time, so List_No and RowNo never repeat. */
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'PACT_LINE');
  SELECT COALESCE(MAX(List_No), 0) + 1 FROM aPact WHERE ComUnit_ID = :COMUNIT_ID INTO :LIST_NO;
  IF (TRIM(COALESCE(PACT_NO, '')) = '') THEN
    SELECT NEWNO FROM P_GETMAXNO_PACT(:COMUNIT_ID, :PACT_DATE) INTO :PACT_NO;
  SELECT COALESCE(MAX(RowNo), 0) + 1 FROM aPact WHERE ComUnit_ID = :COMUNIT_ID AND Pact_No = :PACT_NO INTO :ROWNO;
  INSERT INTO aPact (ComUnit_ID, List_No, Pact_No, Pact_Name, Pact_Date, Pact_Addr, SupplierCom_ID, oBizType_ID, ClientType_ID, Client_ID2, Deliver_Date, RowNo, Material_ID, Pact_Num, Deliver_Num, Retail_Price, Out_Agio, UnitPrice, Row_Remark, Duty_Name, Sum_Amt, Quali_Term, Deliver_Addr, TrafficMode_ID, Traffic_Fee, Traffic_Desc, Bad_Cacu, Pack_Recy, Check_Doubt, Bak_Serve, Settle_Term, Pact_Affix, Fell_Duty, Bother_Solve, Other_Matter, PactValid_Date, Input_Man, Input_Date, Remark, Pact_State)
  VALUES (:COMUNIT_ID, :LIST_NO, :PACT_NO, :PACT_NAME, :PACT_DATE, :PACT_ADDR, :SUPPLIERCOM_ID, :OBIZTYPE_ID, :CLIENTTYPE_ID, :CLIENT_ID2, :DELIVER_DATE, :ROWNO, :MATERIAL_ID, :PACT_NUM, :DELIVER_NUM, :RETAIL_PRICE, :OUT_AGIO, :UNITPRICE, :ROW_REMARK, :DUTY_NAME, :SUM_AMT, :QUALI_TERM, :DELIVER_ADDR, :TRAFFICMODE_ID, :TRAFFIC_FEE, :TRAFFIC_DESC, :BAD_CACU, :PACK_RECY, :CHECK_DOUBT, :BAK_SERVE, :SETTLE_TERM, :PACT_AFFIX, :FELL_DUTY, :BOTHER_SOLVE, :OTHER_MATTER, :PACTVALID_DATE, :INPUT_MAN, :INPUT_DATE, :REMARK, :PACT_STATE);
  RLTNO = PACT_NO;
  SUSPEND;
END
