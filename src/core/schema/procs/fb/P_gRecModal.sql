SET TERM ^ ;
CREATE PROCEDURE P_gRecModal (FACTION char(1), COMUNIT_ID varchar(15), List_No integer, Obj_Type varchar(20),
  Modal_Name varchar(30), Main_Info varchar(200), Now_His varchar(200), Old_His varchar(200),
  Drug_His varchar(200), Person_His varchar(200), Wed_His varchar(200), Month_His varchar(200),
  Family_His varchar(200), Body_Chk varchar(200), Assis_Chk varchar(200), Cure_View varchar(200))
AS
BEGIN
  IF (FACTION = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'RECMODAL');
    SELECT COALESCE(MAX(m.List_No), 0) + 1 FROM gRecModal m WHERE m.ComUnit_ID = :COMUNIT_ID INTO :List_No;
    INSERT INTO gRecModal (ComUnit_ID, List_No, Obj_Type, Modal_Name, Main_Info, Now_His, Old_His, Drug_His,
      Person_His, Wed_His, Month_His, Family_His, Body_Chk, Assis_Chk, Cure_View)
    VALUES (:COMUNIT_ID, :List_No, :Obj_Type, :Modal_Name, :Main_Info, :Now_His, :Old_His, :Drug_His,
      :Person_His, :Wed_His, :Month_His, :Family_His, :Body_Chk, :Assis_Chk, :Cure_View);
  END
  ELSE IF (FACTION = 'E') THEN
    UPDATE gRecModal m SET m.Obj_Type = :Obj_Type, m.Modal_Name = :Modal_Name, m.Main_Info = :Main_Info,
      m.Now_His = :Now_His, m.Old_His = :Old_His, m.Drug_His = :Drug_His, m.Person_His = :Person_His,
      m.Wed_His = :Wed_His, m.Month_His = :Month_His, m.Family_His = :Family_His, m.Body_Chk = :Body_Chk,
      m.Assis_Chk = :Assis_Chk, m.Cure_View = :Cure_View
     WHERE m.ComUnit_ID = :COMUNIT_ID AND m.List_No = :List_No;
  SUSPEND;
END^
SET TERM ; ^
