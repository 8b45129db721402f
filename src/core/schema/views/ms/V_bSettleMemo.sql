CREATE View dbo.V_bSettleMemo As
select
  s.ComUnit_ID as ComUnit_ID,
  s.RowNo as RowNo,
  s.Material_ID as Material_ID,
  s.Settle_Num as Settle_Num,
  s.UnitPrice as UnitPrice,
  s.Row_Remark as Row_Remark,
  s.Fix_Man as Fix_Man,
  s.Fix_Per as Fix_Per,
  s.Work_Time as Work_Time,
  s.Work_Price as Work_Price,
  s.Order_ID as Order_ID,
  s.Retail_Price as Retail_Price,
  s.Out_Agio as Out_Agio,
  s.Input_Man as Input_Man,
  s.Client_ID as Client_ID,
  s.Client_Name as Client_Name,
  s.ClientType_Name as ClientType_Name,
  s.Fix_No as Fix_No,
  s.Car_No as Car_No,
  s.Car_Type as Car_Type,
  s.Car_KM as Car_KM,
  s.Work_Man as Work_Man,
  s.Settle_SignMan as Settle_SignMan,
  s.Settle_Date as Settle_Date,
  s.Leaguer_Card as Leaguer_Card,
  s.OShould_Amt as OShould_Amt,
  s.OReal_Amt as OReal_Amt,
  s.Settle_Remark as Settle_Remark,
  s.Settle_CashMan as Settle_CashMan,
  s.OutFac_ChkMan as OutFac_ChkMan,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  m.Create_Addr as Create_Addr,
  u.MaterialUnit_Name as MaterialUnit_Name,
  b.MaterialBigType_Name as MaterialBigType_Name,
  t.MaterialTinyType_Name as MaterialTinyType_Name,
  md.MidType_Name as MidType_Name,
  sp.StorePos_Name as StorePos_Name,
  am.AmtMode_Name as AmtMode_Name,
  case when s.Input_Date = '' then null else s.Input_Date end as Input_Date,
  s.Settle_No as OutBase_No,
  round(s.Settle_Num * s.UnitPrice * s.Fix_Per / 100, 2) as Fix_Prize,
  (s.Settle_Num * s.UnitPrice) as Settle_Amt,
  s.Settle_Date as PerOut_Date,
  (s.OShould_Amt - s.OReal_Amt) as Owe_Amt
from bSettle s
  left outer join aMaterial m on m.Material_ID = s.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
  left outer join aStorePos sp on sp.StorePos_ID = s.StorePos_ID and sp.ComUnit_ID = s.ComUnit_ID
  left outer join cAmtMode am on am.AmtMode_ID = s.AmtMode_ID
