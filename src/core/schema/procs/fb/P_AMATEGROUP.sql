CREATE PROCEDURE P_AMATEGROUP (
  MATEGROUP_NAME varchar(20), MATERIAL_ID varchar(15), ComUnit_ID varchar(15),
  Client_ID varchar(12), Flow_Dest varchar(70), Flow_Fee double precision, Duty_Man varchar(20),
  Mate_Num float)
AS
DECLARE VARIABLE NewList integer;
BEGIN
  /* The row number counts over the whole table, so one lock serves every unit: a second save
     waits here until the first one ends, then runs again whole. */
  EXECUTE PROCEDURE P_NOLOCK('', 'MATEGROUP');
  NewList = NULL;
  select max(List_No) from aMateGroup into :NewList;
  NewList = coalesce(NewList, 0) + 1;
  insert into aMateGroup (List_No, MateGroup_Name, Material_ID, ComUnit_ID, Client_ID, Flow_Dest,
    Flow_Fee, Duty_Man, Mate_Num)
  values (:NewList, :MATEGROUP_NAME, :MATERIAL_ID, :ComUnit_ID, :Client_ID, :Flow_Dest,
    :Flow_Fee, :Duty_Man, :Mate_Num);
  SUSPEND;
END
