-- New private clients default to 05.
insert into cFamilyStructrue(FamilyStructrue_ID,FamilyStructrue_Name) values('01','单身');
insert into cFamilyStructrue(FamilyStructrue_ID,FamilyStructrue_Name) values('02','夫妻');
insert into cFamilyStructrue(FamilyStructrue_ID,FamilyStructrue_Name) values('03','三口之家');
insert into cFamilyStructrue(FamilyStructrue_ID,FamilyStructrue_Name) values('04','三代同堂');
insert into cFamilyStructrue(FamilyStructrue_ID,FamilyStructrue_Name) values('05','其他');
