SET TERM ^ ;
CREATE PROCEDURE P_gReciFee (FAction char(1), ComUnit_ID varchar(15), List_No integer, Fee_No varchar(20),
  RowNo integer, Material_ID varchar(15), Fee_Amt float, Remark varchar(100))
RETURNS (RltNo varchar(20))
AS
BEGIN
  IF (FAction = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'RECIFEE');
    SELECT COALESCE(MAX(r.List_No), 0) + 1 FROM gReciFee r WHERE r.ComUnit_ID = :ComUnit_ID INTO :List_No;
    INSERT INTO gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt, Remark)
    VALUES (:ComUnit_ID, :List_No, :Fee_No, :RowNo, :Material_ID, :Fee_Amt, :Remark);
  END
  ELSE IF (FAction = 'E') THEN
    UPDATE gReciFee r SET r.RowNo = :RowNo, r.Material_ID = :Material_ID, r.Fee_Amt = :Fee_Amt,
      r.Remark = :Remark
     WHERE r.ComUnit_ID = :ComUnit_ID AND r.List_No = :List_No;
  RltNo = Fee_No;
  SUSPEND;
END^
SET TERM ; ^
