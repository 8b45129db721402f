SET TERM ^ ;
CREATE PROCEDURE P_gReciCn (FAction char(1), ComUnit_ID varchar(15), List_No integer, Recipe_No varchar(20),
  RowNo integer, Material_ID varchar(15), Do_Num float, Usage varchar(1000), Remark varchar(100),
  Unit_Price float, Ji_Num integer, Unit_Num float)
RETURNS (RltNo varchar(20))
AS
BEGIN
  IF (FAction = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'RECICN');
    SELECT COALESCE(MAX(r.List_No), 0) + 1 FROM gReciCn r WHERE r.ComUnit_ID = :ComUnit_ID INTO :List_No;
    INSERT INTO gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Usage, Remark,
      Unit_Price, Ji_Num, Unit_Num)
    VALUES (:ComUnit_ID, :List_No, :Recipe_No, :RowNo, :Material_ID, :Do_Num, :Usage, :Remark,
      :Unit_Price, :Ji_Num, :Unit_Num);
  END
  ELSE IF (FAction = 'E') THEN
    UPDATE gReciCn r SET r.RowNo = :RowNo, r.Material_ID = :Material_ID, r.Do_Num = :Do_Num,
      r.Usage = :Usage, r.Remark = :Remark, r.Unit_Price = :Unit_Price, r.Ji_Num = :Ji_Num,
      r.Unit_Num = :Unit_Num
     WHERE r.ComUnit_ID = :ComUnit_ID AND r.List_No = :List_No;
  RltNo = Recipe_No;
  SUSPEND;
END^
SET TERM ; ^
