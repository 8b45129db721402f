CREATE View dbo.V_rSalePrize As
select
  a.ComUnit_ID as ComUnit_ID,
  a.ListNo as ListNo,
  a.C_Seller as C_Seller,
  a.PerOut_Date as PerOut_Date,
  a.sGet_Date as sGet_Date,
  a.Client_ID as Client_ID,
  a.Material_ID as Material_ID,
  a.PerOut_Num as PerOut_Num,
  a.Out_UnitPrice as Out_UnitPrice,
  a.Tax_Amt as Tax_Amt,
  a.Cost_Amt as Cost_Amt,
  a.DeDuct_Amt as DeDuct_Amt,
  a.Award_Amt as Award_Amt,
  a.Forfeit_Amt as Forfeit_Amt,
  a.Real_Amt as Real_Amt,
  a.Back_Amt as Back_Amt,
  a.Pay_Amt as Pay_Amt,
  a.Seller_Sign as Seller_Sign,
  a.Leader_Sign as Leader_Sign,
  a.IsFixAmt as IsFixAmt,
  a.Deposit_Amt as Deposit_Amt,
  a.Remark as Remark,
  a.Input_Man as Input_Man,
  a.Input_Date as Input_Date,
  a.Mate_PrizePer as Mate_PrizePer,
  a.Mate_PrizeFix as Mate_PrizeFix,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  c.Client_Name as Client_Name,
  u.MaterialUnit_Name as MaterialUnit_Name,
  case when a.Give_Date = '' then null else a.Give_Date end as Give_Date,
  a.Out_UnitPrice * a.PerOut_Num as SellAmt
from rSalePrize a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aClient c on c.ComUnit_ID = a.ComUnit_ID and c.Client_ID = a.Client_ID
