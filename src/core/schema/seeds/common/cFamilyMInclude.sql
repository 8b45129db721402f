-- New private clients default to 04.
insert into cFamilyMInclude(FamilyMInclude_ID,FamilyMInclude_Name) values('01','3000元以下');
insert into cFamilyMInclude(FamilyMInclude_ID,FamilyMInclude_Name) values('02','3000-8000元');
insert into cFamilyMInclude(FamilyMInclude_ID,FamilyMInclude_Name) values('03','8000元以上');
insert into cFamilyMInclude(FamilyMInclude_ID,FamilyMInclude_Name) values('04','不详');
