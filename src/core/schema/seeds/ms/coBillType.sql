-- Keys written as quoted text, as the SQL Server creation statement does.
insert into coBillType(oBillType_ID,oBillType_Name) values('1','出库单');
insert into coBillType(oBillType_ID,oBillType_Name) values('2','库间调拨单');
insert into coBillType(oBillType_ID,oBillType_Name) values('3','报损单');
insert into coBillType(oBillType_ID,oBillType_Name) values('4','销售退货单');
insert into coBillType(oBillType_ID,oBillType_Name) values('5','分店配货单');
