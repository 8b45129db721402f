CREATE VIEW dbo.V_sOperator AS
SELECT o.Operator_ID, o.Operator_Name, o.Group_ID, g.Group_Name, o.IdentityType
FROM sOperator o LEFT JOIN sGroup g ON g.Group_ID = o.Group_ID
