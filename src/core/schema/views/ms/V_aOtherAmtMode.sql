CREATE View dbo.V_aOtherAmtMode As
select
  a.ComUnit_ID as ComUnit_ID,
  a.OutBase_No as OutBase_No,
  a.RowNo as RowNo,
  a.AmtMode_ID as AmtMode_ID,
  a.Real_Amt as Real_Amt,
  a.Remark as Remark,
  am.AmtMode_Name as AmtMode_Name
from aOtherAmtMode a
  left outer join cAmtMode am on am.AmtMode_ID = a.AmtMode_ID
