-- name: MemberCardAgio
select first 1 Card_Agio from aCardInAmt where ComUnit_ID=? and Leaguer_Card=? and ThisAdd_Amt>0 and Card_Agio>0 order by Input_Date DESC
