-- Keys written as quoted text, as the SQL Server creation statement does.
insert into ciBillType(iBillType_ID,iBillType_Name) values('1','入库单');
insert into ciBillType(iBillType_ID,iBillType_Name) values('2','采购退货单');
