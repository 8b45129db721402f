CREATE VIEW V_bSettle (
  ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Row_Remark, Fix_Man,
  Settle_SignMan, Fix_Per, Work_Time, Work_Price, Order_ID, Retail_Price, Out_Agio, Input_Man,
  Settle_Remark, Settle_CashMan, OutFac_ChkMan, Material_Name, Material_Pattern, Create_Addr,
  MaterialUnit_Name, MaterialBigType_Name, MaterialTinyType_Name, MidType_Name, Input_Date,
  Fix_Prize, Settle_Amt) AS
select
  s.ComUnit_ID,
  s.Settle_No,
  s.RowNo,
  s.Material_ID,
  s.Settle_Num,
  s.UnitPrice,
  s.Row_Remark,
  s.Fix_Man,
  s.Settle_SignMan,
  s.Fix_Per,
  s.Work_Time,
  s.Work_Price,
  s.Order_ID,
  s.Retail_Price,
  s.Out_Agio,
  s.Input_Man,
  s.Settle_Remark,
  s.Settle_CashMan,
  s.OutFac_ChkMan,
  m.Material_Name,
  m.Material_Pattern,
  m.Create_Addr,
  u.MaterialUnit_Name,
  b.MaterialBigType_Name,
  t.MaterialTinyType_Name,
  md.MidType_Name,
  case when s.Input_Date = '1900-01-01' then null else s.Input_Date end,
  cast(s.Settle_Num * s.UnitPrice * s.Fix_Per / 100 as numeric(15,2)),
  (s.Settle_Num * s.UnitPrice)
from bSettle s
  left outer join aMaterial m on m.Material_ID = s.Material_ID
  left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType
  left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID
  left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType
  left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit
