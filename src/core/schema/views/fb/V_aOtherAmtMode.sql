CREATE VIEW V_aOtherAmtMode (
  ComUnit_ID, OutBase_No, RowNo, AmtMode_ID, Real_Amt, Remark, AmtMode_Name) AS
select
  a.ComUnit_ID,
  a.OutBase_No,
  a.RowNo,
  a.AmtMode_ID,
  a.Real_Amt,
  a.Remark,
  am.AmtMode_Name
from aOtherAmtMode a
  left outer join cAmtMode am on am.AmtMode_ID = a.AmtMode_ID
