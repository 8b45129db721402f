-- Keys written as quoted text, as the SQL Server creation statement does.
insert into ciBizType(iBizType_ID,iBizType_Name) values('1','市场采购');
insert into ciBizType(iBizType_ID,iBizType_Name) values('2','厂家采购');
insert into ciBizType(iBizType_ID,iBizType_Name) values('3','返厂退货');
