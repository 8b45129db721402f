SET TERM ^ ;
CREATE PROCEDURE P_bCarPre (FACTION char(1), COMUNIT_ID varchar(15), CARPRE_NO varchar(15),
  CARPRE_DATE char(10), CLIENT_ID varchar(12), BUY_NAME varchar(80), BUYNAME_ABBR varchar(10),
  PREPAY_AMT double precision, PRE_NUM double precision, UNITPRICE double precision, CAR_TYPE varchar(20),
  CAR_STATUS varchar(10), PLATE_NAME varchar(20), PLATE_FEE double precision, ALL_AMT double precision,
  TEL varchar(20), IDNO varchar(18), PICK_DATE timestamp, ADDR varchar(100), CONTENT varchar(100),
  ASTATEMENT varchar(200), BUYSIGN_NAME varchar(80), BUYSIGN_DATE timestamp, COM_NAME varchar(80),
  COMSIGN_DATE timestamp, INPUT_MAN varchar(20), INPUT_DATE timestamp)
RETURNS (CUR_NO varchar(15))
AS
DECLARE VARIABLE STEM varchar(10);
DECLARE VARIABLE LASTSERIAL varchar(20);
BEGIN
  IF (FACTION = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'CARPRE');
    STEM = SUBSTRING(CARPRE_DATE FROM 3 FOR 2) || SUBSTRING(CARPRE_DATE FROM 6 FOR 2) || '-';
    SELECT MAX(RIGHT(CarPre_No, 3)) FROM bCarPre
     WHERE ComUnit_ID = :COMUNIT_ID AND CarPre_No STARTING WITH :STEM AND CHAR_LENGTH(CarPre_No) = 8
      INTO :LASTSERIAL;
    SELECT NEWNO FROM U_NEXTNO(:STEM, :LASTSERIAL, 3, '订车单') INTO :CARPRE_NO;
    INSERT INTO bCarPre (ComUnit_ID, CarPre_No, CarPre_Date, Buy_Name, PrePay_Amt, Pre_Num, UnitPrice,
      Car_Type, Car_Status, Plate_Name, Plate_Fee, All_Amt, Tel, IDNo, Pick_Date, Addr, Content, Statement,
      BuySign_Name, BuySign_Date, Com_Name, ComSign_Date, Input_Man, Input_Date)
    VALUES (:COMUNIT_ID, :CARPRE_NO, :CARPRE_DATE, :BUY_NAME, :PREPAY_AMT, :PRE_NUM, :UNITPRICE,
      :CAR_TYPE, :CAR_STATUS, :PLATE_NAME, :PLATE_FEE, :ALL_AMT, :TEL, :IDNO, :PICK_DATE, :ADDR, :CONTENT,
      :ASTATEMENT, :BUYSIGN_NAME, :BUYSIGN_DATE, :COM_NAME, :COMSIGN_DATE, :INPUT_MAN, :INPUT_DATE);
    /* The whole amount is owed and already received. */
    EXECUTE PROCEDURE P_aShouldGet('A', :COMUNIT_ID, -1, :CLIENT_ID, '', :CARPRE_DATE, :ALL_AMT, '车辆订购', 1,
      :ALL_AMT, :INPUT_MAN, :INPUT_MAN, :INPUT_DATE, :CARPRE_NO, 0, 'N', -1, :INPUT_MAN);
  END
  ELSE IF (FACTION = 'E') THEN
  BEGIN
    UPDATE bCarPre SET CarPre_Date = :CARPRE_DATE, Buy_Name = :BUY_NAME, PrePay_Amt = :PREPAY_AMT,
      Pre_Num = :PRE_NUM, UnitPrice = :UNITPRICE, Car_Type = :CAR_TYPE, Car_Status = :CAR_STATUS,
      Plate_Name = :PLATE_NAME, Plate_Fee = :PLATE_FEE, All_Amt = :ALL_AMT, Tel = :TEL, IDNo = :IDNO,
      Pick_Date = :PICK_DATE, Addr = :ADDR, Content = :CONTENT, Statement = :ASTATEMENT,
      BuySign_Name = :BUYSIGN_NAME, BuySign_Date = :BUYSIGN_DATE, Com_Name = :COM_NAME,
      ComSign_Date = :COMSIGN_DATE, Input_Man = :INPUT_MAN, Input_Date = :INPUT_DATE
     WHERE ComUnit_ID = :COMUNIT_ID AND CarPre_No = :CARPRE_NO;
    UPDATE aShouldGet SET sGet_Date = :CARPRE_DATE, sGet_Amt = :ALL_AMT, sReal_Amt = :ALL_AMT,
      Get_ComName = :CLIENT_ID
     WHERE ComUnit_ID = :COMUNIT_ID AND OutListNo = :CARPRE_NO;
  END
  ELSE IF (FACTION = 'D') THEN
  BEGIN
    DELETE FROM bCarPre WHERE ComUnit_ID = :COMUNIT_ID AND CarPre_No = :CARPRE_NO;
    DELETE FROM aShouldGet WHERE ComUnit_ID = :COMUNIT_ID AND OutListNo = :CARPRE_NO;
  END
  CUR_NO = CARPRE_NO;
  SUSPEND;
END^
SET TERM ; ^
