CREATE PROCEDURE P_SLOG (OPR_DATE varchar(30), OPERATOR_NAME varchar(60), OPR_TEXT varchar(400))
AS
DECLARE VARIABLE NEWID integer;
DECLARE VARIABLE TRIES integer = 0;
DECLARE VARIABLE DONE smallint = 0;
BEGIN
  SELECT COALESCE(MAX(LogID), 0) + 1 FROM sLog INTO :NEWID;
  /* Another workstation may have taken the number meanwhile: move on to the next one. */
  WHILE (DONE = 0 AND TRIES < 20) DO
  BEGIN
    TRIES = TRIES + 1;
    INSERT INTO sLog (LogID, Opr_Date, Operator_Name, Opr_Text)
      VALUES (:NEWID, CAST(:OPR_DATE AS timestamp), SUBSTRING(:OPERATOR_NAME FROM 1 FOR 12),
              SUBSTRING(:OPR_TEXT FROM 1 FOR 100));
    DONE = 1;
    WHEN GDSCODE unique_key_violation DO
      NEWID = NEWID + 1;
  END
  /* Still failing: let the last attempt's error reach the caller. */
  IF (DONE = 0) THEN
    INSERT INTO sLog (LogID, Opr_Date, Operator_Name, Opr_Text)
      VALUES (:NEWID, CAST(:OPR_DATE AS timestamp), SUBSTRING(:OPERATOR_NAME FROM 1 FOR 12),
              SUBSTRING(:OPR_TEXT FROM 1 FOR 100));
END
