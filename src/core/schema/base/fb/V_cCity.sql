CREATE VIEW V_cCity (City_ID, City_Name, Province_ID, Province_Name, City_Abbr) AS
SELECT c.City_ID, c.City_Name, c.Province_ID, p.Province_Name, c.City_Abbr
FROM cCity c LEFT JOIN cProvince p ON p.Province_ID = c.Province_ID
