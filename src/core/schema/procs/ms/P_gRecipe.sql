CREATE PROCEDURE dbo.P_gRecipe @Action char(1), @ComUnit_ID varchar(15), @List_No int, @Recipe_No varchar(15),
  @Recipe_Date datetime, @OutBase_No varchar(15), @PerOut_Date datetime, @Recipe_Sour varchar(100),
  @Fee_Type varchar(20), @Sick_Name varchar(20), @Sick_Sex char(2), @Sick_Age int, @Sick_Addr varchar(100),
  @Sick_Tel varchar(50), @Ill_Content varchar(800), @Diag_Rlt varchar(100), @Sensi_His varchar(60),
  @Dr_Man varchar(20), @Audit_Man varchar(20), @Audit_Rlt varchar(60), @Create_Man varchar(20),
  @Check_Man varchar(20), @Send_Man varchar(20), @Recipe_Content varchar(8000), @Remark varchar(200)
as
set nocount on
if @Action = 'A'
begin
  /* The register counts over every unit: one lock row for all of them. */
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = '' and Doc_Kind = 'RECIPE'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('', 'RECIPE', 1)
  select @List_No = isnull(max(List_No), 0) + 1 from gRecipe
  set @Recipe_No = convert(varchar(15), @List_No)
  insert into gRecipe (ComUnit_ID, List_No, Recipe_No, Recipe_Date, OutBase_No, PerOut_Date, Recipe_Sour, Fee_Type,
    Sick_Name, Sick_Sex, Sick_Age, Sick_Addr, Sick_Tel, Ill_Content, Diag_Rlt, Sensi_His, Dr_Man, Audit_Man,
    Audit_Rlt, Create_Man, Check_Man, Send_Man, Recipe_Content, Remark)
  values (@ComUnit_ID, @List_No, @Recipe_No, @Recipe_Date, @OutBase_No, @PerOut_Date, @Recipe_Sour, @Fee_Type,
    @Sick_Name, @Sick_Sex, @Sick_Age, @Sick_Addr, @Sick_Tel, @Ill_Content, @Diag_Rlt, @Sensi_His, @Dr_Man,
    @Audit_Man, @Audit_Rlt, @Create_Man, @Check_Man, @Send_Man, @Recipe_Content, @Remark)
end
else if @Action = 'E'
  update gRecipe set Recipe_No = @Recipe_No, Recipe_Date = @Recipe_Date, Recipe_Sour = @Recipe_Sour,
    Fee_Type = @Fee_Type, Sick_Name = @Sick_Name, Sick_Sex = @Sick_Sex, Sick_Age = @Sick_Age,
    Sick_Addr = @Sick_Addr, Sick_Tel = @Sick_Tel, Ill_Content = @Ill_Content, Diag_Rlt = @Diag_Rlt,
    Sensi_His = @Sensi_His, Dr_Man = @Dr_Man, Audit_Man = @Audit_Man, Audit_Rlt = @Audit_Rlt,
    Create_Man = @Create_Man, Check_Man = @Check_Man, Send_Man = @Send_Man, Recipe_Content = @Recipe_Content,
    Remark = @Remark
   where ComUnit_ID = @ComUnit_ID and List_No = @List_No
select @List_No as List_No
