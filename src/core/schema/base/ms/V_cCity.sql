CREATE VIEW dbo.V_cCity AS
SELECT c.City_ID, c.City_Name, c.Province_ID, p.Province_Name, c.City_Abbr
FROM cCity c LEFT JOIN cProvince p ON p.Province_ID = c.Province_ID
