-- Keys written as quoted text, as the SQL Server creation statement does.
insert into coBizType(oBizType_ID,oBizType_Name) values('1','批发');
insert into coBizType(oBizType_ID,oBizType_Name) values('2','零售');
insert into coBizType(oBizType_ID,oBizType_Name) values('3','直销');
insert into coBizType(oBizType_ID,oBizType_Name) values('4','内部委托');
insert into coBizType(oBizType_ID,oBizType_Name) values('5','销售退货');
