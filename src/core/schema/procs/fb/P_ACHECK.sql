CREATE PROCEDURE P_ACHECK (
  FACTION char(1), COMUNIT_ID varchar(15), LIST_NO integer, CHK_NO varchar(15),
  CHK_DATE char(10), STOREPOS_ID integer, CHK_MAN varchar(20), INPUT_MAN varchar(20),
  INPUT_DATE timestamp, REMARK varchar(200), ROW_NO integer, MATERIAL_ID varchar(15),
  REMAIN_NUM double precision, CHK_NUM double precision, ROW_REMARK varchar(100),
  Batch_No varchar(15), Valid_Date varchar(20))
RETURNS (CUR_NO varchar(15))
AS
DECLARE VARIABLE NewRow integer;
DECLARE VARIABLE NewList integer;
BEGIN
  CUR_NO = coalesce(:CHK_NO, '');
  IF (FACTION = 'A') THEN
  BEGIN
    IF (CUR_NO = '') THEN
      select * from P_GETMAXNO_Chk(:COMUNIT_ID, :CHK_DATE) into :CUR_NO;
    NewRow = NULL;
    select max(Row_No) from aCheck where ComUnit_ID = :COMUNIT_ID and Chk_No = :CUR_NO
      into :NewRow;
    NewRow = coalesce(NewRow, 0) + 1;
    NewList = NULL;
    select max(List_No) from aCheck where ComUnit_ID = :COMUNIT_ID into :NewList;
    NewList = coalesce(NewList, 0) + 1;
    insert into aCheck (ComUnit_ID, List_No, Chk_No, Chk_Date, StorePos_ID, Chk_Man, Input_Man,
      Input_Date, Remark, Row_No, Material_ID, Remain_Num, Chk_Num, Row_Remark, Batch_No,
      Valid_Date)
    values (:COMUNIT_ID, :NewList, :CUR_NO, :CHK_DATE, :STOREPOS_ID, :CHK_MAN, :INPUT_MAN,
      :INPUT_DATE, :REMARK, :NewRow, :MATERIAL_ID, :REMAIN_NUM, :CHK_NUM, :ROW_REMARK, :Batch_No,
      :Valid_Date);
  END
  SUSPEND;
END
