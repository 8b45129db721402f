-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into cEarnType(EarnType_ID,EarnType_Name) values(0,'期初应收款');
insert into cEarnType(EarnType_ID,EarnType_Name) values(1,'经营收入');
insert into cEarnType(EarnType_ID,EarnType_Name) values(2,'借入款项');
insert into cEarnType(EarnType_ID,EarnType_Name) values(3,'收回欠款');
insert into cEarnType(EarnType_ID,EarnType_Name) values(4,'预收款项');
insert into cEarnType(EarnType_ID,EarnType_Name) values(5,'应收欠款');
