CREATE PROCEDURE P_aMateFlow (
  ACTIONCMD char(1), ComUnit_ID varchar(15), List_No integer, Flow_Date timestamp,
  Client_ID varchar(12), Material_ID varchar(15), Flow_Dest varchar(70), NumOfDate varchar(100),
  Flow_Num double precision, Flow_Fee double precision, Duty_Man varchar(20),
  Flow_Status char(1), Input_Man varchar(20), Input_Date timestamp, Remark varchar(200))
AS
DECLARE VARIABLE NewList integer;
BEGIN
  IF (ACTIONCMD = 'A') THEN
  BEGIN
    /* Rows are numbered per unit under the numbering lock: a second save of the unit waits here
       before it reads the largest number. */
    EXECUTE PROCEDURE P_NOLOCK(:ComUnit_ID, 'MATEFLOW');
    NewList = NULL;
    select max(List_No) from aMateFlow where ComUnit_ID = :ComUnit_ID into :NewList;
    NewList = coalesce(NewList, 0) + 1;
    insert into aMateFlow (ComUnit_ID, List_No, Flow_Date, Client_ID, Material_ID, Flow_Dest,
      NumOfDate, Flow_Num, Flow_Fee, Duty_Man, Flow_Status, Input_Man, Input_Date, Remark)
    values (:ComUnit_ID, :NewList, :Flow_Date, :Client_ID, :Material_ID, :Flow_Dest,
      :NumOfDate, :Flow_Num, :Flow_Fee, :Duty_Man, :Flow_Status, :Input_Man, :Input_Date, :Remark);
  END
  SUSPEND;
END
