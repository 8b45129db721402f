-- New private clients default to 15.
insert into cMetier(Metier_ID,Metier_Name) values('01','公务员');
insert into cMetier(Metier_ID,Metier_Name) values('02','教师');
insert into cMetier(Metier_ID,Metier_Name) values('03','医生');
insert into cMetier(Metier_ID,Metier_Name) values('04','工人');
insert into cMetier(Metier_ID,Metier_Name) values('05','农民');
insert into cMetier(Metier_ID,Metier_Name) values('06','军人');
insert into cMetier(Metier_ID,Metier_Name) values('07','学生');
insert into cMetier(Metier_ID,Metier_Name) values('08','个体经营');
insert into cMetier(Metier_ID,Metier_Name) values('09','企业管理');
insert into cMetier(Metier_ID,Metier_Name) values('10','职员');
insert into cMetier(Metier_ID,Metier_Name) values('11','技术人员');
insert into cMetier(Metier_ID,Metier_Name) values('12','销售人员');
insert into cMetier(Metier_ID,Metier_Name) values('13','服务业');
insert into cMetier(Metier_ID,Metier_Name) values('14','离退休');
insert into cMetier(Metier_ID,Metier_Name) values('15','其他');
