-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into cPayType(PayType_ID,PayType_Name) values(0,'期初应付款');
insert into cPayType(PayType_ID,PayType_Name) values(1,'经营支出');
insert into cPayType(PayType_ID,PayType_Name) values(2,'支付欠款');
insert into cPayType(PayType_ID,PayType_Name) values(3,'日常费用');
insert into cPayType(PayType_ID,PayType_Name) values(4,'借出款项');
insert into cPayType(PayType_ID,PayType_Name) values(5,'预付款');
