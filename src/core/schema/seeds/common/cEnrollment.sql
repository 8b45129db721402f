-- New private clients default to 01.
insert into cEnrollment(Enrollment_ID,Enrollment_Name) values('01','未入会');
insert into cEnrollment(Enrollment_ID,Enrollment_Name) values('02','已入会');
insert into cEnrollment(Enrollment_ID,Enrollment_Name) values('03','已退会');
