SET TERM ^ ;
CREATE PROCEDURE P_gReciWest (FAction char(1), ComUnit_ID varchar(15), List_No integer, wRecipe_No varchar(20),
  RowNo integer, Material_ID varchar(15), Do_Num varchar(15), Sum_Num float, Usage varchar(1000),
  Unit_Price float, Remark varchar(100), DoNum_Unit varchar(10))
RETURNS (RltNo varchar(20))
AS
BEGIN
  IF (FAction = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'RECIWEST');
    SELECT COALESCE(MAX(r.List_No), 0) + 1 FROM gReciWest r WHERE r.ComUnit_ID = :ComUnit_ID INTO :List_No;
    INSERT INTO gReciWest (ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, Sum_Num, Usage,
      Unit_Price, Remark, DoNum_Unit)
    VALUES (:ComUnit_ID, :List_No, :wRecipe_No, :RowNo, :Material_ID, :Do_Num, :Sum_Num, :Usage,
      :Unit_Price, :Remark, :DoNum_Unit);
  END
  ELSE IF (FAction = 'E') THEN
    UPDATE gReciWest r SET r.RowNo = :RowNo, r.Material_ID = :Material_ID, r.Do_Num = :Do_Num,
      r.Sum_Num = :Sum_Num, r.Usage = :Usage, r.Unit_Price = :Unit_Price, r.Remark = :Remark,
      r.DoNum_Unit = :DoNum_Unit
     WHERE r.ComUnit_ID = :ComUnit_ID AND r.List_No = :List_No;
  RltNo = wRecipe_No;
  SUSPEND;
END^
SET TERM ; ^
