-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into coBillType(oBillType_ID,oBillType_Name) values(1,'出库单');
insert into coBillType(oBillType_ID,oBillType_Name) values(2,'库间调拨单');
insert into coBillType(oBillType_ID,oBillType_Name) values(3,'报损单');
insert into coBillType(oBillType_ID,oBillType_Name) values(4,'销售退货单');
insert into coBillType(oBillType_ID,oBillType_Name) values(5,'分店配货单');
insert into coBillType(oBillType_ID,oBillType_Name) values(6,'盘点自动找平');
