CREATE VIEW V_rSalePrize (
  ComUnit_ID, ListNo, C_Seller, PerOut_Date, sGet_Date, Client_ID, Material_ID, PerOut_Num,
  Out_UnitPrice, Tax_Amt, Cost_Amt, DeDuct_Amt, Award_Amt, Forfeit_Amt, Real_Amt, Back_Amt, Pay_Amt,
  Seller_Sign, Leader_Sign, IsFixAmt, Deposit_Amt, Remark, Input_Man, Input_Date, Mate_PrizePer,
  Mate_PrizeFix, Material_Name, Material_Pattern, Client_Name, MaterialUnit_Name, Give_Date, SellAmt) AS
select
  a.ComUnit_ID,
  a.ListNo,
  a.C_Seller,
  a.PerOut_Date,
  a.sGet_Date,
  a.Client_ID,
  a.Material_ID,
  a.PerOut_Num,
  a.Out_UnitPrice,
  a.Tax_Amt,
  a.Cost_Amt,
  a.DeDuct_Amt,
  a.Award_Amt,
  a.Forfeit_Amt,
  a.Real_Amt,
  a.Back_Amt,
  a.Pay_Amt,
  a.Seller_Sign,
  a.Leader_Sign,
  a.IsFixAmt,
  a.Deposit_Amt,
  a.Remark,
  a.Input_Man,
  a.Input_Date,
  a.Mate_PrizePer,
  a.Mate_PrizeFix,
  m.Material_Name,
  m.Material_Pattern,
  c.Client_Name,
  u.MaterialUnit_Name,
  case when a.Give_Date = '1900-01-01' then null else a.Give_Date end,
  a.Out_UnitPrice * a.PerOut_Num
from rSalePrize a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
