SET TERM ^ ;
CREATE PROCEDURE P_bCarSubFix (COMUNIT_ID varchar(15), FIX_NO varchar(15), ROWNO integer,
  MATERIAL_ID varchar(15), WORK_ITEM varchar(100), FIX_MAN varchar(20), REMARK varchar(100),
  ISCONSIGN char(1), WORK_FEE double precision, KeepFix_Period varchar(60))
AS
DECLARE VARIABLE FIXID integer;
BEGIN
  /* Locked before the item is looked for, so that two saves of one order add one row. */
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'CARSUBFIX');
  SELECT FIRST 1 Fix_ID FROM bCarFix WHERE ComUnit_ID = :COMUNIT_ID AND Fix_No = :FIX_NO INTO :FIXID;
  IF (NOT EXISTS (SELECT 1 FROM bCarSubFix WHERE ComUnit_ID = :COMUNIT_ID AND Fix_ID = :FIXID
                  AND Material_ID = :MATERIAL_ID)) THEN
  BEGIN
    IF (ROWNO = -1) THEN
      SELECT COALESCE(MAX(RowNo), 0) + 1 FROM bCarSubFix WHERE ComUnit_ID = :COMUNIT_ID AND Fix_ID = :FIXID
        INTO :ROWNO;
    INSERT INTO bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Item, Fix_Man, Remark, IsConSign,
      Work_Fee, KeepFix_Period)
    VALUES (:COMUNIT_ID, :FIXID, :ROWNO, :MATERIAL_ID, :WORK_ITEM, :FIX_MAN, :REMARK, :ISCONSIGN,
      :WORK_FEE, :KeepFix_Period);
  END
  ELSE
    UPDATE bCarSubFix SET Work_Item = :WORK_ITEM, Fix_Man = :FIX_MAN, Remark = :REMARK,
      IsConSign = :ISCONSIGN, Work_Fee = :WORK_FEE, KeepFix_Period = :KeepFix_Period
     WHERE ComUnit_ID = :COMUNIT_ID AND Fix_ID = :FIXID AND Material_ID = :MATERIAL_ID;
  SUSPEND;
END^
SET TERM ; ^
