-- The installed Firebird database holds the rows that the SQL Server upgrade creates and maintains.
insert into cTrafficMode(TrafficMode_ID,TrafficMode_Name) values(1,'中铁快运');
