insert into cCertifiType(CertifiType_ID,CertifiType_Name) values(1,'护照');
insert into cCertifiType(CertifiType_ID,CertifiType_Name) values(2,'军官证');
insert into cCertifiType(CertifiType_ID,CertifiType_Name) values(3,'身份证');
