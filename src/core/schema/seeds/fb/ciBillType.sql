-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into ciBillType(iBillType_ID,iBillType_Name) values(1,'入库单');
insert into ciBillType(iBillType_ID,iBillType_Name) values(2,'采购退货单');
insert into ciBillType(iBillType_ID,iBillType_Name) values(3,'调拨入库单');
insert into ciBillType(iBillType_ID,iBillType_Name) values(4,'配货入库单');
insert into ciBillType(iBillType_ID,iBillType_Name) values(5,'订货单入库');
insert into ciBillType(iBillType_ID,iBillType_Name) values(6,'回执单入库');
insert into ciBillType(iBillType_ID,iBillType_Name) values(7,'系统生成');
insert into ciBillType(iBillType_ID,iBillType_Name) values(8,'盘点自动找平');
