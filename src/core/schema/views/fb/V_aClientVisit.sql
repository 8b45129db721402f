CREATE VIEW V_aClientVisit (
  ComUnit_ID, List_No, Client_ID, Visit_Mode, DriveCard_Date, YearChk_Date, RoadFee_Date,
  SecondFix_Date, Insure_Date, Maintain_Date, Client_Satis, Visit_Man, Matter_Advice, Is_ReVisit,
  Visit_Date, Input_Man, Input_Date, Remark, Client_Name, Tel, Car_No, ReVisit_Date, BirthDay) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.Client_ID,
  a.Visit_Mode,
  a.DriveCard_Date,
  a.YearChk_Date,
  a.RoadFee_Date,
  a.SecondFix_Date,
  a.Insure_Date,
  a.Maintain_Date,
  a.Client_Satis,
  a.Visit_Man,
  a.Matter_Advice,
  a.Is_ReVisit,
  a.Visit_Date,
  a.Input_Man,
  a.Input_Date,
  a.Remark,
  c.Client_Name,
  c.Tel,
  c.Car_No,
  case when a.ReVisit_Date = '1900-01-01' then null else a.ReVisit_Date end,
  case when c.BirthDay = '1900-01-01' then null else c.BirthDay end
from aClientVisit a
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
