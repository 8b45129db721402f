SET TERM ^ ;
CREATE PROCEDURE P_bSettle (FACTION char(1), ComUnit_ID varchar(15), Settle_No varchar(15), RowNo integer,
  Material_ID varchar(15), Settle_Num double precision, UnitPrice double precision, Row_Remark varchar(100),
  Input_Man varchar(20), Input_Date timestamp, Work_Price double precision, Order_ID integer,
  Retail_Price double precision, Out_Agio double precision, Work_Time double precision, Fix_Man varchar(20),
  Fix_Per double precision, Client_ID varchar(12), StorePos_ID integer, Settle_SignMan varchar(20),
  Settle_Remark varchar(300), OutFac_ChkMan varchar(20), Settle_CashMan varchar(20), Fix_No varchar(15),
  Car_Type varchar(20), Car_No varchar(15), Car_KM double precision, Work_Man varchar(20),
  Settle_Date timestamp, AmtMode_ID integer, OShould_Amt double precision, OReal_Amt double precision)
AS
DECLARE VARIABLE CNAME varchar(80);
DECLARE VARIABLE CCARD varchar(20);
DECLARE VARIABLE CTYPE varchar(20);
DECLARE VARIABLE TOTAL double precision;
DECLARE VARIABLE OSHOULD double precision;
DECLARE VARIABLE OREAL double precision;
BEGIN
  IF (FACTION = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'SETTLE');
    IF (RowNo = -1) THEN
      SELECT COALESCE(MAX(s.RowNo), 0) + 1 FROM bSettle s
       WHERE s.ComUnit_ID = :ComUnit_ID AND s.Settle_No = :Settle_No INTO :RowNo;
    /* A customer not on file leaves the snapshot empty. */
    CNAME = NULL;
    CCARD = NULL;
    CTYPE = NULL;
    SELECT FIRST 1 c.Client_Name, c.Leaguer_Card, t.ClientType_Name FROM aClient c
      LEFT OUTER JOIN cClientType t ON t.ClientType_ID = c.ClientType_ID
     WHERE c.ComUnit_ID = :ComUnit_ID AND c.Client_ID = :Client_ID INTO :CNAME, :CCARD, :CTYPE;
    INSERT INTO bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Row_Remark,
      Input_Man, Input_Date, Work_Price, Order_ID, Retail_Price, Out_Agio, Work_Time, Fix_Man, Fix_Per,
      Client_ID, StorePos_ID, Settle_SignMan, Settle_Remark, OutFac_ChkMan, Settle_CashMan, Fix_No,
      Car_Type, Car_No, Car_KM, Work_Man, Settle_Date, AmtMode_ID, OShould_Amt, OReal_Amt, Client_Name,
      Leaguer_Card, ClientType_Name)
    VALUES (:ComUnit_ID, :Settle_No, :RowNo, :Material_ID, :Settle_Num, :UnitPrice, :Row_Remark,
      :Input_Man, :Input_Date, :Work_Price, :Order_ID, :Retail_Price, :Out_Agio, :Work_Time, :Fix_Man,
      :Fix_Per, :Client_ID, :StorePos_ID, :Settle_SignMan, :Settle_Remark, :OutFac_ChkMan,
      :Settle_CashMan, :Fix_No, :Car_Type, :Car_No, :Car_KM, :Work_Man, :Settle_Date, :AmtMode_ID,
      :OShould_Amt, :OReal_Amt, :CNAME, :CCARD, :CTYPE);
  END
  ELSE IF (FACTION = 'E') THEN
    UPDATE bSettle s SET s.Settle_Num = :Settle_Num, s.UnitPrice = :UnitPrice, s.Row_Remark = :Row_Remark,
      s.Client_ID = :Client_ID, s.StorePos_ID = :StorePos_ID, s.Settle_SignMan = :Settle_SignMan,
      s.Settle_Remark = :Settle_Remark, s.OutFac_ChkMan = :OutFac_ChkMan,
      s.Settle_CashMan = :Settle_CashMan, s.Fix_No = :Fix_No, s.Car_Type = :Car_Type,
      s.Car_No = :Car_No, s.Car_KM = :Car_KM, s.AmtMode_ID = :AmtMode_ID
     WHERE s.ComUnit_ID = :ComUnit_ID AND s.Settle_No = :Settle_No AND s.Material_ID = :Material_ID;
  SELECT SUM(s.Settle_Num * s.UnitPrice) FROM bSettle s
   WHERE s.ComUnit_ID = :ComUnit_ID AND s.Settle_No = :Settle_No INTO :TOTAL;
  TOTAL = COALESCE(TOTAL, 0);
  IF (NOT EXISTS (SELECT 1 FROM aShouldGet g WHERE g.ComUnit_ID = :ComUnit_ID AND g.OutListNo = :Settle_No
                  AND g.EarnType_ID = 1)) THEN
    EXECUTE PROCEDURE P_aShouldGet('A', :ComUnit_ID, -1, :Client_ID, '', :Input_Date, :TOTAL, '', 1, :TOTAL,
      :Input_Man, :Input_Man, :Input_Date, :Settle_No, 0, 'N', -1, :Input_Man);
  ELSE
    /* The receivable follows the settlement's total as lines are saved. */
    UPDATE aShouldGet g SET g.sGet_Amt = :TOTAL, g.sReal_Amt = :TOTAL
     WHERE g.ComUnit_ID = :ComUnit_ID AND g.OutListNo = :Settle_No AND g.EarnType_ID = 1;
  FOR SELECT FIRST 1 o.OShould_Amt, o.OReal_Amt FROM aOutMemo o
       WHERE o.ComUnit_ID = :ComUnit_ID AND o.OutBase_No = :Settle_No AND o.RowNo = 1
        INTO :OSHOULD, :OREAL DO
    UPDATE bSettle s SET s.OShould_Amt = :OSHOULD, s.OReal_Amt = :OREAL
     WHERE s.ComUnit_ID = :ComUnit_ID AND s.Settle_No = :Settle_No AND s.RowNo = 1;
  SUSPEND;
END^
SET TERM ; ^
