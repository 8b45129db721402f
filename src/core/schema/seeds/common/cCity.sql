insert into cCity(City_ID,City_Name,City_Abbr,Province_ID) values('01001','本市','BS','01');
