CREATE PROCEDURE P_AHOLD (ACT char(1), COMUNIT_ID varchar(15), LIST_NO int, HOLD_NO varchar(15), HOLD_DATE timestamp, OBIZTYPE_ID int, CLIENTTYPE_ID varchar(5), CLIENT_ID2 varchar(12), ROWNO int, MATERIAL_ID varchar(15), HOLD_NUM double precision, RETAIL_PRICE double precision, OUT_AGIO double precision, UNITPRICE double precision, ROW_REMARK varchar(100), DUTY_NAME varchar(20), SUM_AMT double precision, INPUT_MAN varchar(20), INPUT_DATE timestamp, REMARK varchar(200), HOLD_STATE char(1), HOLD_DAYS int, OUTH_NUM double precision, STOREPOS_ID int)
RETURNS (RLTNO varchar(15))
AS
BEGIN
  /* One line of a document; a new document (empty number) is numbered first. Lines of one unit
     are saved one workstation at a time, so List_No and RowNo never repeat. */
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'HOLD_LINE');
  SELECT COALESCE(MAX(List_No), 0) + 1 FROM aHold WHERE ComUnit_ID = :COMUNIT_ID INTO :LIST_NO;
  IF (TRIM(COALESCE(HOLD_NO, '')) = '') THEN
    SELECT NEWNO FROM P_GETMAXNO_HOLD(:COMUNIT_ID, :HOLD_DATE) INTO :HOLD_NO;
  SELECT COALESCE(MAX(RowNo), 0) + 1 FROM aHold WHERE ComUnit_ID = :COMUNIT_ID AND Hold_No = :HOLD_NO INTO :ROWNO;
  INSERT INTO aHold (ComUnit_ID, List_No, Hold_No, Hold_Date, oBizType_ID, ClientType_ID, Client_ID2, RowNo, Material_ID, Hold_Num, Retail_Price, Out_Agio, UnitPrice, Row_Remark, Duty_Name, Sum_Amt, Input_Man, Input_Date, Remark, Hold_State, Hold_Days, OutH_Num, StorePos_ID)
  VALUES (:COMUNIT_ID, :LIST_NO, :HOLD_NO, :HOLD_DATE, :OBIZTYPE_ID, :CLIENTTYPE_ID, :CLIENT_ID2, :ROWNO, :MATERIAL_ID, :HOLD_NUM, :RETAIL_PRICE, :OUT_AGIO, :UNITPRICE, :ROW_REMARK, :DUTY_NAME, :SUM_AMT, :INPUT_MAN, :INPUT_DATE, :REMARK, :HOLD_STATE, :HOLD_DAYS, :OUTH_NUM, :STOREPOS_ID);
  RLTNO = HOLD_NO;
  SUSPEND;
END
