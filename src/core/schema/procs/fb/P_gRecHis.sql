SET TERM ^ ;
CREATE PROCEDURE P_gRecHis (FACTION char(1), COMUNIT_ID varchar(15), RecMedi_No varchar(12), See_Date char(10),
  See_Time timestamp, IsFirst char(4), Client_Name varchar(20), Client_Abbr varchar(20), Sex char(2),
  Age varchar(20), Folk_Name varchar(12), Wed_State char(4), Metier_ID varchar(5), EduDegree_ID varchar(5),
  Work_Unit varchar(60), Tel varchar(60), Post_Addr varchar(100), PostNo varchar(6), CertifiType_ID integer,
  IDcard varchar(18), Main_Info varchar(200), Now_His varchar(200), Old_His varchar(200),
  Drug_His varchar(200), Person_His varchar(200), Wed_His varchar(200), Month_His varchar(200),
  Family_His varchar(200), Body_Chk varchar(200), Assis_Chk varchar(200), Cure_View varchar(200),
  Doctor_Name varchar(20), Input_Man varchar(20), Input_Date timestamp, Leaguer_Card varchar(20),
  Init_Diag varchar(100), DocSaid varchar(100), wInit_Diag varchar(100), wDocSaid varchar(100),
  Fee_No varchar(20))
RETURNS (RltNo varchar(12))
AS
DECLARE VARIABLE CID varchar(12);
DECLARE VARIABLE DAYTEXT varchar(8);
DECLARE VARIABLE LASTSERIAL varchar(20);
BEGIN
  /* The patient is the customer of that name and sex in any unit (the first by ID when several
     are), or a new customer of this unit. */
  CID = NULL;
  SELECT FIRST 1 c.Client_ID FROM aClient c WHERE c.Client_Name = :Client_Name AND c.Sex = :Sex
   ORDER BY c.Client_ID INTO :CID;
  IF (CID IS NULL) THEN
    EXECUTE PROCEDURE P_aClient('A', :COMUNIT_ID, '01', '', :Client_Name, :Tel, '', :Post_Addr, '', '',
      :PostNo, '', :Sex, '1900-01-01', :IDcard, :Leaguer_Card, '', '1900-01-01', '1900-01-01',
      :EduDegree_ID, :Metier_ID, '', '', '', '', :See_Date, :Doctor_Name, :Client_Abbr, :Doctor_Name,
      '', '', '', 0, '', '', '1900-01-01', '', :See_Date, 1, 0, 0, '', 0, '', '', '', '', '', '', '', '',
      '', :CertifiType_ID, '1900-01-01', '1900-01-01', '', '1900-01-01', '阳历', '', '', '', '', '', '')
      RETURNING_VALUES :CID;
  IF (FACTION = 'A') THEN
  BEGIN
    EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'RECHIS');
    DAYTEXT = SUBSTRING(See_Date FROM 1 FOR 4) || SUBSTRING(See_Date FROM 6 FOR 2) || SUBSTRING(See_Date FROM 9 FOR 2);
    SELECT MAX(RIGHT(h.RecMedi_No, 3)) FROM gRecHis h
     WHERE h.ComUnit_ID = :COMUNIT_ID AND h.RecMedi_No STARTING WITH :DAYTEXT AND CHAR_LENGTH(h.RecMedi_No) = 11
      INTO :LASTSERIAL;
    SELECT NEWNO FROM U_NEXTNO(:DAYTEXT, :LASTSERIAL, 3, '病历') INTO :RecMedi_No;
    Fee_No = 'FY' || RecMedi_No;
    INSERT INTO gRecHis (ComUnit_ID, RecMedi_No, See_Date, See_Time, IsFirst, Client_ID, Client_Name,
      Client_Abbr, Sex, Age, Folk_Name, Wed_State, Metier_ID, EduDegree_ID, Work_Unit, Tel, Post_Addr, PostNo,
      CertifiType_ID, IDcard, Main_Info, Now_His, Old_His, Drug_His, Person_His, Wed_His, Month_His,
      Family_His, Body_Chk, Assis_Chk, Cure_View, Doctor_Name, Input_Man, Input_Date, Leaguer_Card,
      Recipe_No, DocSaid, wRecipe_No, wDocSaid, Init_Diag, wInit_Diag, Fee_No)
    VALUES (:COMUNIT_ID, :RecMedi_No, :See_Date, :See_Time, :IsFirst, :CID, :Client_Name, :Client_Abbr, :Sex,
      :Age, :Folk_Name, :Wed_State, :Metier_ID, :EduDegree_ID, :Work_Unit, :Tel, :Post_Addr, :PostNo,
      :CertifiType_ID, :IDcard, :Main_Info, :Now_His, :Old_His, :Drug_His, :Person_His, :Wed_His, :Month_His,
      :Family_His, :Body_Chk, :Assis_Chk, :Cure_View, :Doctor_Name, :Input_Man, :Input_Date, :Leaguer_Card,
      'ZC' || :RecMedi_No, :DocSaid, 'XC' || :RecMedi_No, :wDocSaid, :Init_Diag, :wInit_Diag, :Fee_No);
  END
  ELSE IF (FACTION = 'E') THEN
    UPDATE gRecHis h SET h.See_Date = :See_Date, h.See_Time = :See_Time, h.IsFirst = :IsFirst,
      h.Client_ID = :CID, h.Client_Name = :Client_Name, h.Client_Abbr = :Client_Abbr, h.Sex = :Sex,
      h.Age = :Age, h.Folk_Name = :Folk_Name, h.Wed_State = :Wed_State, h.Metier_ID = :Metier_ID,
      h.EduDegree_ID = :EduDegree_ID, h.Work_Unit = :Work_Unit, h.Tel = :Tel, h.Post_Addr = :Post_Addr,
      h.PostNo = :PostNo, h.CertifiType_ID = :CertifiType_ID, h.IDcard = :IDcard, h.Main_Info = :Main_Info,
      h.Now_His = :Now_His, h.Old_His = :Old_His, h.Drug_His = :Drug_His, h.Person_His = :Person_His,
      h.Wed_His = :Wed_His, h.Month_His = :Month_His, h.Family_His = :Family_His, h.Body_Chk = :Body_Chk,
      h.Assis_Chk = :Assis_Chk, h.Cure_View = :Cure_View, h.Doctor_Name = :Doctor_Name,
      h.Input_Man = :Input_Man, h.Input_Date = :Input_Date, h.Leaguer_Card = :Leaguer_Card,
      h.DocSaid = :DocSaid, h.wDocSaid = :wDocSaid, h.Init_Diag = :Init_Diag, h.wInit_Diag = :wInit_Diag
     WHERE h.ComUnit_ID = :COMUNIT_ID AND h.RecMedi_No = :RecMedi_No;
  RltNo = RecMedi_No;
  SUSPEND;
END^
SET TERM ; ^
