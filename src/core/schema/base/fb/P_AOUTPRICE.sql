CREATE PROCEDURE P_AOUTPRICE (ACT char(1), COMUNIT_ID varchar(15), LIST_NO int, PRICE_NO varchar(15), PRICE_DATE timestamp, OBIZTYPE_ID int, CLIENTTYPE_ID varchar(5), CLIENT_ID2 varchar(12), ROWNO int, MATERIAL_ID varchar(15), PRICE_NUM double precision, RETAIL_PRICE double precision, OUT_AGIO double precision, UNITPRICE double precision, ROW_REMARK varchar(100), PRICE_NAME varchar(20), SUM_AMT double precision, INPUT_MAN varchar(20), INPUT_DATE timestamp, INPUT_TIME int, REMARK varchar(200), PRICE_STATE char(1))
RETURNS (RLTNO varchar(15))
AS
BEGIN
  /* One line of a document; a new document (empty number) is numbered first. Lines of one unit
     are saved one workstation at a time, so List_No and RowNo never repeat. */
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'PRICE_LINE');
  SELECT COALESCE(MAX(List_No), 0) + 1 FROM aOutPrice WHERE ComUnit_ID = :COMUNIT_ID INTO :LIST_NO;
  IF (TRIM(COALESCE(PRICE_NO, '')) = '') THEN
    SELECT NEWNO FROM P_GETMAXNO_PRICE(:COMUNIT_ID, :PRICE_DATE) INTO :PRICE_NO;
  SELECT COALESCE(MAX(RowNo), 0) + 1 FROM aOutPrice WHERE ComUnit_ID = :COMUNIT_ID AND Price_No = :PRICE_NO INTO :ROWNO;
  INSERT INTO aOutPrice (ComUnit_ID, List_No, Price_No, Price_Date, oBizType_ID, ClientType_ID, Client_ID2, RowNo, Material_ID, Price_Num, Retail_Price, Out_Agio, UnitPrice, Row_Remark, Price_Name, Sum_Amt, Input_Man, Input_Date, Input_Time, Remark, Price_State)
  VALUES (:COMUNIT_ID, :LIST_NO, :PRICE_NO, :PRICE_DATE, :OBIZTYPE_ID, :CLIENTTYPE_ID, :CLIENT_ID2, :ROWNO, :MATERIAL_ID, :PRICE_NUM, :RETAIL_PRICE, :OUT_AGIO, :UNITPRICE, :ROW_REMARK, :PRICE_NAME, :SUM_AMT, :INPUT_MAN, :INPUT_DATE, :INPUT_TIME, :REMARK, :PRICE_STATE);
  RLTNO = PRICE_NO;
  SUSPEND;
END
