CREATE View dbo.V_aClientVisit As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.Client_ID as Client_ID,
  a.Visit_Mode as Visit_Mode,
  a.DriveCard_Date as DriveCard_Date,
  a.YearChk_Date as YearChk_Date,
  a.RoadFee_Date as RoadFee_Date,
  a.SecondFix_Date as SecondFix_Date,
  a.Insure_Date as Insure_Date,
  a.Maintain_Date as Maintain_Date,
  a.Client_Satis as Client_Satis,
  a.Visit_Man as Visit_Man,
  a.Matter_Advice as Matter_Advice,
  a.Is_ReVisit as Is_ReVisit,
  a.Visit_Date as Visit_Date,
  a.Input_Man as Input_Man,
  a.Input_Date as Input_Date,
  a.Remark as Remark,
  c.Client_Name as Client_Name,
  c.Tel as Tel,
  c.Car_No as Car_No,
  case when a.ReVisit_Date = '' then null else a.ReVisit_Date end as ReVisit_Date,
  case when c.BirthDay = '' then null else c.BirthDay end as BirthDay
from aClientVisit a
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
