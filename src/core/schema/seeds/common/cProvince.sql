-- New clients default to province 01 and city 01001.
insert into cProvince(Province_ID,Province_Name,Province_Abbr) values('01','本省','BS');
