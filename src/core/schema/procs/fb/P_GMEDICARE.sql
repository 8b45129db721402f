SET TERM ^ ;
CREATE PROCEDURE P_GMEDICARE (FACTION char(1), COMUNIT_ID varchar(15), LISTNO integer, CARE_NO varchar(15),
  CARE_DATE char(10), MATERIAL_ID varchar(15), STOREPOS_ID integer, BATCH_NO varchar(15),
  VALID_DATE varchar(20), CARE_NUM double precision, FACE_QUALI varchar(20), OTHER_QUALI varchar(40),
  DO_DESC varchar(20), CARE_MAN varchar(20), CHECK_MAN varchar(20), INPUT_DATE timestamp,
  ROW_REMARK varchar(100), REMARK varchar(200), ROWNO integer)
RETURNS (CUR_NO varchar(15))
AS
BEGIN
  IF (FACTION = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'MEDICARE');
    IF (COALESCE(CARE_NO, '') = '') THEN
      SELECT NEWNO FROM P_GETMAXNO_MEDICARE(:COMUNIT_ID, :CARE_DATE) INTO :CARE_NO;
    SELECT COALESCE(MAX(RowNo), 0) + 1 FROM gMediCare
     WHERE ComUnit_ID = :COMUNIT_ID AND Care_No = :CARE_NO INTO :ROWNO;
    SELECT COALESCE(MAX(ListNo), 0) + 1 FROM gMediCare WHERE ComUnit_ID = :COMUNIT_ID INTO :LISTNO;
    INSERT INTO gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date, RowNo, Material_ID, StorePos_ID, Batch_No,
      Valid_Date, Care_Num, Face_Quali, Other_Quali, Do_Desc, Care_Man, Check_Man, Input_Date, Row_Remark,
      Remark)
    VALUES (:COMUNIT_ID, :LISTNO, :CARE_NO, :CARE_DATE, :ROWNO, :MATERIAL_ID, :STOREPOS_ID, :BATCH_NO,
      :VALID_DATE, :CARE_NUM, :FACE_QUALI, :OTHER_QUALI, :DO_DESC, :CARE_MAN, :CHECK_MAN, :INPUT_DATE,
      :ROW_REMARK, :REMARK);
  END
  CUR_NO = CARE_NO;
  SUSPEND;
END^
SET TERM ; ^
