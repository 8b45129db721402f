-- Keys written as quoted text, as the SQL Server creation statement does.
insert into cPayType(PayType_ID,PayType_Name) values('1','经营支出');
insert into cPayType(PayType_ID,PayType_Name) values('2','支付欠款');
insert into cPayType(PayType_ID,PayType_Name) values('3','日常费用');
insert into cPayType(PayType_ID,PayType_Name) values('4','借出款项');
