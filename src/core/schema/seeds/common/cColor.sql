insert into cColor(Color_ID,Color_Name) values(1,'红');
insert into cColor(Color_ID,Color_Name) values(2,'黄');
insert into cColor(Color_ID,Color_Name) values(3,'蓝');
