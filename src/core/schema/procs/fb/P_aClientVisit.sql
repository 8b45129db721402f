CREATE PROCEDURE P_aClientVisit (
  ACTIONCMD char(1), COMUNIT_ID varchar(15), LIST_NO integer, CLIENT_ID varchar(12),
  VISIT_MODE varchar(20), DRIVECARD_DATE timestamp, YEARCHK_DATE timestamp,
  ROADFEE_DATE timestamp, SECONDFIX_DATE timestamp, INSURE_DATE timestamp,
  MAINTAIN_DATE timestamp, CLIENT_SATIS varchar(30), VISIT_MAN varchar(20),
  MATTER_ADVICE varchar(1000), REVISIT_DATE timestamp, IS_REVISIT char(2), REMARK varchar(200),
  VISIT_DATE timestamp, INPUT_MAN varchar(20), INPUT_DATE timestamp)
AS
DECLARE VARIABLE NewList integer;
BEGIN
  IF (ACTIONCMD = 'A') THEN
  BEGIN
    /* Visits are numbered over the whole table, not per unit: one numbering lock for every unit,
       so a second save waits here before it reads the largest number. */
    EXECUTE PROCEDURE P_NOLOCK('*', 'CLIENTVISIT');
    NewList = NULL;
    select max(List_No) from aClientVisit into :NewList;
    NewList = coalesce(NewList, 0) + 1;
    insert into aClientVisit (ComUnit_ID, List_No, Client_ID, Visit_Mode, DriveCard_Date,
      YearChk_Date, RoadFee_Date, SecondFix_Date, Insure_Date, Maintain_Date, Client_Satis,
      Visit_Man, Matter_Advice, ReVisit_Date, Is_ReVisit, Remark, Visit_Date, Input_Man,
      Input_Date)
    values (:COMUNIT_ID, :NewList, :CLIENT_ID, :VISIT_MODE, :DRIVECARD_DATE,
      :YEARCHK_DATE, :ROADFEE_DATE, :SECONDFIX_DATE, :INSURE_DATE, :MAINTAIN_DATE, :CLIENT_SATIS,
      :VISIT_MAN, :MATTER_ADVICE, :REVISIT_DATE, :IS_REVISIT, :REMARK, :VISIT_DATE, :INPUT_MAN,
      :INPUT_DATE);
  END
  ELSE IF (ACTIONCMD = 'E') THEN
    update aClientVisit set Client_ID = :CLIENT_ID, Visit_Mode = :VISIT_MODE,
      DriveCard_Date = :DRIVECARD_DATE, YearChk_Date = :YEARCHK_DATE,
      RoadFee_Date = :ROADFEE_DATE, SecondFix_Date = :SECONDFIX_DATE, Insure_Date = :INSURE_DATE,
      Maintain_Date = :MAINTAIN_DATE, Client_Satis = :CLIENT_SATIS, Visit_Man = :VISIT_MAN,
      Matter_Advice = :MATTER_ADVICE, ReVisit_Date = :REVISIT_DATE, Is_ReVisit = :IS_REVISIT,
      Remark = :REMARK, Visit_Date = :VISIT_DATE
     where ComUnit_ID = :COMUNIT_ID and List_No = :LIST_NO;
  SUSPEND;
END
