CREATE VIEW V_aBuyInvoice (
  ComUnit_ID, List_No, RowNo, InWare_No, Material_ID, InVoice_Date, InVoice_Num, Remark, InVoice_Man,
  Sale_InVoiceNo, Back_AmtDates, InVoice_Type, Material_Name, Material_Pattern, In_Date, In_Num,
  Unit_Price, In_Name, SupplierCom_ID, SupplierCom_Name, InvoiceState, Back_Amt, In_Amt) AS
select
  a.ComUnit_ID,
  a.List_No,
  a.RowNo,
  a.InWare_No,
  a.Material_ID,
  a.InVoice_Date,
  a.InVoice_Num,
  a.Remark,
  a.InVoice_Man,
  a.Sale_InVoiceNo,
  a.Back_AmtDates,
  a.InVoice_Type,
  m.Material_Name,
  m.Material_Pattern,
  au.In_Date,
  au.In_Num,
  au.Unit_Price,
  au.In_Name,
  s.SupplierCom_ID,
  s.SupplierCom_Name,
  case au.InvoiceState when 'A' then cast('全部开票' as varchar(4)) when 'B' then '部分开票' else '未开票' end,
  a.InVoice_Num * au.Unit_Price,
  au.In_Num * au.Unit_Price
from aBuyInvoice a
  left outer join aMaterial m on m.Material_ID = a.Material_ID
  left outer join aAuditor au on au.ComUnit_ID = a.ComUnit_ID and au.List_No = a.List_No and au.InWare_No = a.InWare_No
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = au.Supplier_Com
