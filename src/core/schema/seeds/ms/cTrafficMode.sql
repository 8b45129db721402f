-- Keys written as quoted text, as the SQL Server creation statement does.
insert into cTrafficMode(TrafficMode_ID,TrafficMode_Name) values('1','中铁快运');
