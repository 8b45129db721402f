-- New private clients default to 04.
insert into cEduDegree(EduDegree_ID,EduDegree_Name) values('01','研究生');
insert into cEduDegree(EduDegree_ID,EduDegree_Name) values('02','本科');
insert into cEduDegree(EduDegree_ID,EduDegree_Name) values('03','大专');
insert into cEduDegree(EduDegree_ID,EduDegree_Name) values('04','其他');
