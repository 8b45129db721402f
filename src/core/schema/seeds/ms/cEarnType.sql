-- Keys written as quoted text, as the SQL Server creation statement does.
insert into cEarnType(EarnType_ID,EarnType_Name) values('1','经营收入');
insert into cEarnType(EarnType_ID,EarnType_Name) values('2','借入款项');
insert into cEarnType(EarnType_ID,EarnType_Name) values('3','收回欠款');
