-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(-1,'储值卡刷卡');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(0,'欠款');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(1,'现金');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(2,'信用卡付');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(3,'内部委托');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(4,'支票');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(5,'未付款');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(6,'汇票');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(7,'电汇');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(8,'委托收款');
insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(9,'异地托收承付');
