CREATE View dbo.V_aGoAmt As
select
  a.ComUnit_ID as ComUnit_ID,
  a.GoNo as GoNo,
  a.SupplierCom_ID as SupplierCom_ID,
  a.Go_Date as Go_Date,
  a.Go_Amt as Go_Amt,
  a.CheQue_No as CheQue_No,
  a.Invoice_No as Invoice_No,
  a.Input_Man as Input_Man,
  a.Input_Date as Input_Date,
  a.Remark as Remark,
  s.SupplierCom_Name as SupplierCom_Name,
  s.S_Seller as S_Seller,
  st.SupplyType_Name as SupplyType_Name,
  case when a.Modify_Date = '' then null else a.Modify_Date end as Modify_Date,
  case a.Go_Type when 'A' then N'经营支出' when 'B' then N'预付款' else '' end as Go_Type
from aGoAmt a
  left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and s.SupplierCom_ID = a.SupplierCom_ID
  left outer join cSupplyType st on st.SupplyType_ID = s.SupplyType_ID
