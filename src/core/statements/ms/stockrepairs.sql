-- name: LotFillFromSibling
update aAuditor set %1 = (select max(a.%1) from aAuditor a where a.ComUnit_ID = aAuditor.ComUnit_ID
    and a.Material_ID = aAuditor.Material_ID and a.Batch_No = aAuditor.Batch_No and a.%1 <> '')
 where ComUnit_ID = ? and (%1 = '' or %1 is null)
   and exists (select 1 from aAuditor a where a.ComUnit_ID = aAuditor.ComUnit_ID
    and a.Material_ID = aAuditor.Material_ID and a.Batch_No = aAuditor.Batch_No and a.%1 <> '')
