CREATE PROCEDURE dbo.P_gRecHis @Action char(1), @ComUnit_ID varchar(15), @RecMedi_No varchar(12),
  @See_Date datetime, @See_Time datetime, @IsFirst char(4), @Client_Name varchar(20), @Client_Abbr varchar(20),
  @Sex char(2), @Age varchar(20), @Folk_Name varchar(12), @Wed_State char(4), @Metier_ID varchar(5),
  @EduDegree_ID varchar(5), @Work_Unit varchar(60), @Tel varchar(60), @Post_Addr varchar(100),
  @PostNo varchar(6), @CertifiType_ID int, @IDcard varchar(18), @Main_Info varchar(200), @Now_His varchar(200), @Old_His varchar(200),
  @Drug_His varchar(200), @Person_His varchar(200), @Wed_His varchar(200), @Month_His varchar(200),
  @Family_His varchar(200), @Body_Chk varchar(200), @Assis_Chk varchar(200), @Cure_View varchar(200),
  @Doctor_Name varchar(20), @Input_Man varchar(20), @Input_Date datetime, @Leaguer_Card varchar(20),
  @Init_Diag varchar(100), @DocSaid varchar(100), @wInit_Diag varchar(100), @wDocSaid varchar(100),
  @Fee_No varchar(20)
as
declare @Client_ID varchar(12), @Day varchar(8), @Last varchar(20), @N int
declare @New table (Client_ID varchar(12))
set nocount on
begin tran
/* The patient is the customer of that name and sex in any unit (the first by ID when several are),
   or a new customer of this unit. */
select top 1 @Client_ID = Client_ID from aClient where Client_Name = @Client_Name and Sex = @Sex order by Client_ID
if @Client_ID is null
begin
  insert into @New exec dbo.P_aClient 'A', @ComUnit_ID, '01', '', @Client_Name, @Tel, '', @Post_Addr, '', '',
    @PostNo, '', @Sex, '', @IDcard, @Leaguer_Card, '', '1900-01-01', '1900-01-01', @EduDegree_ID, @Metier_ID,
    '', '', '', '', @See_Date, @Doctor_Name, @Client_Abbr, @Doctor_Name, '', '', '', 0, '', '', '1900-01-01', '',
    @See_Date, 1, 0, 0, '', 0, '', '', '', '', '', '', '', '', '', @CertifiType_ID, '1900-01-01', '1900-01-01', '',
    '1900-01-01', N'阳历', '', '', '', '', '', ''
  select @Client_ID = Client_ID from @New
end
if @Action = 'A'
begin
  update sNoLock set Lock_Count = isnull(Lock_Count, 0) + 1 where ComUnit_ID = @ComUnit_ID and Doc_Kind = 'RECHIS'
  if @@rowcount = 0
    insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values (@ComUnit_ID, 'RECHIS', 1)
  set @Day = convert(char(8), @See_Date, 112)
  select @Last = max(right(RecMedi_No, 3)) from gRecHis
   where ComUnit_ID = @ComUnit_ID and left(RecMedi_No, 8) = @Day and len(RecMedi_No) = 11
  set @N = isnull(convert(int, @Last), 0) + 1
  set @RecMedi_No = @Day + replicate('0', 3 - len(convert(varchar(10), @N))) + convert(varchar(10), @N)
  set @Fee_No = 'FY' + @RecMedi_No
  insert into gRecHis (ComUnit_ID, RecMedi_No, See_Date, See_Time, IsFirst, Client_ID, Client_Name, Client_Abbr,
    Sex, Age, Folk_Name, Wed_State, Metier_ID, EduDegree_ID, Work_Unit, Tel, Post_Addr, PostNo, CertifiType_ID,
    IDcard, Main_Info, Now_His, Old_His, Drug_His, Person_His, Wed_His, Month_His, Family_His, Body_Chk,
    Assis_Chk, Cure_View, Doctor_Name, Input_Man, Input_Date, Leaguer_Card, Recipe_No, DocSaid, wRecipe_No,
    wDocSaid, Init_Diag, wInit_Diag, Fee_No)
  values (@ComUnit_ID, @RecMedi_No, @See_Date, @See_Time, @IsFirst, @Client_ID, @Client_Name, @Client_Abbr,
    @Sex, @Age, @Folk_Name, @Wed_State, @Metier_ID, @EduDegree_ID, @Work_Unit, @Tel, @Post_Addr, @PostNo,
    @CertifiType_ID, @IDcard, @Main_Info, @Now_His, @Old_His, @Drug_His, @Person_His, @Wed_His, @Month_His,
    @Family_His, @Body_Chk, @Assis_Chk, @Cure_View, @Doctor_Name, @Input_Man, @Input_Date, @Leaguer_Card,
    'ZC' + @RecMedi_No, @DocSaid, 'XC' + @RecMedi_No, @wDocSaid, @Init_Diag, @wInit_Diag, @Fee_No)
end
else if @Action = 'E'
  update gRecHis set See_Date = @See_Date, See_Time = @See_Time, IsFirst = @IsFirst, Client_ID = @Client_ID,
    Client_Name = @Client_Name, Client_Abbr = @Client_Abbr, Sex = @Sex, Age = @Age, Folk_Name = @Folk_Name,
    Wed_State = @Wed_State, Metier_ID = @Metier_ID, EduDegree_ID = @EduDegree_ID, Work_Unit = @Work_Unit,
    Tel = @Tel, Post_Addr = @Post_Addr, PostNo = @PostNo, CertifiType_ID = @CertifiType_ID, IDcard = @IDcard,
    Main_Info = @Main_Info, Now_His = @Now_His, Old_His = @Old_His, Drug_His = @Drug_His,
    Person_His = @Person_His, Wed_His = @Wed_His, Month_His = @Month_His, Family_His = @Family_His,
    Body_Chk = @Body_Chk, Assis_Chk = @Assis_Chk, Cure_View = @Cure_View, Doctor_Name = @Doctor_Name,
    Input_Man = @Input_Man, Input_Date = @Input_Date, Leaguer_Card = @Leaguer_Card, DocSaid = @DocSaid,
    wDocSaid = @wDocSaid, Init_Diag = @Init_Diag, wInit_Diag = @wInit_Diag
   where ComUnit_ID = @ComUnit_ID and RecMedi_No = @RecMedi_No
commit tran
if @Action = 'A'
  select @RecMedi_No as RecMedi_No
