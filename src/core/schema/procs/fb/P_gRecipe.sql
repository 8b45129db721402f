SET TERM ^ ;
CREATE PROCEDURE P_gRecipe (FACTION char(1), COMUNIT_ID varchar(15), List_No integer, Recipe_No varchar(15),
  Recipe_Date timestamp, OutBase_No varchar(15), PerOut_Date timestamp, Recipe_Sour varchar(100),
  Fee_Type varchar(20), Sick_Name varchar(20), Sick_Sex char(2), Sick_Age integer, Sick_Addr varchar(100),
  Sick_Tel varchar(50), Ill_Content varchar(800), Diag_Rlt varchar(100), Sensi_His varchar(60),
  Dr_Man varchar(20), Audit_Man varchar(20), Audit_Rlt varchar(60), Create_Man varchar(20),
  Check_Man varchar(20), Send_Man varchar(20), Recipe_Content varchar(8000), Remark varchar(200))
RETURNS (CUR_NO integer)
AS
BEGIN
  IF (FACTION = 'A') THEN
  BEGIN
    /* The register counts over every unit: one lock row for all of them. */
    EXECUTE PROCEDURE P_NOLOCK('', 'RECIPE');
    SELECT COALESCE(MAX(r.List_No), 0) + 1 FROM gRecipe r INTO :List_No;
    Recipe_No = List_No;
    INSERT INTO gRecipe (ComUnit_ID, List_No, Recipe_No, Recipe_Date, OutBase_No, PerOut_Date, Recipe_Sour,
      Fee_Type, Sick_Name, Sick_Sex, Sick_Age, Sick_Addr, Sick_Tel, Ill_Content, Diag_Rlt, Sensi_His, Dr_Man,
      Audit_Man, Audit_Rlt, Create_Man, Check_Man, Send_Man, Recipe_Content, Remark)
    VALUES (:COMUNIT_ID, :List_No, :Recipe_No, :Recipe_Date, :OutBase_No, :PerOut_Date, :Recipe_Sour,
      :Fee_Type, :Sick_Name, :Sick_Sex, :Sick_Age, :Sick_Addr, :Sick_Tel, :Ill_Content, :Diag_Rlt,
      :Sensi_His, :Dr_Man, :Audit_Man, :Audit_Rlt, :Create_Man, :Check_Man, :Send_Man, :Recipe_Content,
      :Remark);
  END
  ELSE IF (FACTION = 'E') THEN
    UPDATE gRecipe r SET r.Recipe_No = :Recipe_No, r.Recipe_Date = :Recipe_Date, r.Recipe_Sour = :Recipe_Sour,
      r.Fee_Type = :Fee_Type, r.Sick_Name = :Sick_Name, r.Sick_Sex = :Sick_Sex, r.Sick_Age = :Sick_Age,
      r.Sick_Addr = :Sick_Addr, r.Sick_Tel = :Sick_Tel, r.Ill_Content = :Ill_Content, r.Diag_Rlt = :Diag_Rlt,
      r.Sensi_His = :Sensi_His, r.Dr_Man = :Dr_Man, r.Audit_Man = :Audit_Man, r.Audit_Rlt = :Audit_Rlt,
      r.Create_Man = :Create_Man, r.Check_Man = :Check_Man, r.Send_Man = :Send_Man,
      r.Recipe_Content = :Recipe_Content, r.Remark = :Remark
     WHERE r.ComUnit_ID = :COMUNIT_ID AND r.List_No = :List_No;
  CUR_NO = List_No;
  SUSPEND;
END^
SET TERM ; ^
