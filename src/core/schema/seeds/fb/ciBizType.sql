-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into ciBizType(iBizType_ID,iBizType_Name) values(1,'市场采购');
insert into ciBizType(iBizType_ID,iBizType_Name) values(2,'厂家采购');
insert into ciBizType(iBizType_ID,iBizType_Name) values(3,'返厂退货');
