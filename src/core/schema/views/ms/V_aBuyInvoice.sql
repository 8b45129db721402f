CREATE View dbo.V_aBuyInvoice As
select
  a.ComUnit_ID as ComUnit_ID,
  a.List_No as List_No,
  a.RowNo as RowNo,
  a.InWare_No as InWare_No,
  a.Material_ID as Material_ID,
  a.InVoice_Date as InVoice_Date,
  a.InVoice_Num as InVoice_Num,
  a.Remark as Remark,
  a.InVoice_Man as InVoice_Man,
  a.Sale_InVoiceNo as Sale_InVoiceNo,
  a.Back_AmtDates as Back_AmtDates,
  a.InVoice_Type as InVoice_Type,
  m.Material_Name as Material_Name,
  m.Material_Pattern as Material_Pattern,
  au.In_Date as In_Date,
  au.In_Num as In_Num,
  au.Unit_Price as Unit_Price,
  au.In_Name as In_Name,
  s.SupplierCom_ID as SupplierCom_ID,
  s.SupplierCom_Name as SupplierCom_Name,
  case au.InvoiceState when 'A' then N'全部开票' when 'B' then N'部分开票' else N'未开票' end as InvoiceState,
  a.InVoice_Num * au.Unit_Price as Back_Amt,
  au.In_Num * au.Unit_Price as In_Amt
from aBuyInvoice a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join aAuditor au on au.ComUnit_ID = a.ComUnit_ID and au.List_No = a.List_No and au.InWare_No = a.InWare_No
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = au.Supplier_Com
