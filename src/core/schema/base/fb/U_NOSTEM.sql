CREATE PROCEDURE U_NOSTEM (INI_FMT varchar(15), DEF_FMT varchar(15), NO_DATE date)
RETURNS (STEM varchar(20), WIDTH integer)
AS
DECLARE VARIABLE PRE varchar(15);
DECLARE VARIABLE FMT varchar(15);
DECLARE VARIABLE SEP varchar(1);
DECLARE VARIABLE I integer;
BEGIN
  /* A unit's format column: prefix ";" format. Nothing or ";" alone: no prefix, the default
     format; no ";": no prefix, the whole text is the format. */
  INI_FMT = TRIM(COALESCE(INI_FMT, ''));
  IF (INI_FMT = '' OR INI_FMT = ';') THEN
  BEGIN
    PRE = '';
    FMT = DEF_FMT;
  END
  ELSE
  BEGIN
    I = POSITION(';' IN INI_FMT);
    IF (I = 0) THEN
    BEGIN
      PRE = '';
      FMT = INI_FMT;
    END
    ELSE
    BEGIN
      PRE = SUBSTRING(INI_FMT FROM 1 FOR I - 1);
      FMT = SUBSTRING(INI_FMT FROM I + 1);
    END
  END
  IF (POSITION('-' IN FMT) > 0) THEN
    SEP = '-';
  ELSE
    SEP = '';
  STEM = PRE || LPAD(MOD(EXTRACT(YEAR FROM NO_DATE), 100), 2, '0')
             || LPAD(EXTRACT(MONTH FROM NO_DATE), 2, '0');
  IF (POSITION('YYMMDD' IN FMT) > 0) THEN
  BEGIN
    STEM = STEM || LPAD(EXTRACT(DAY FROM NO_DATE), 2, '0') || SEP;
    WIDTH = 3;
  END
  ELSE
  BEGIN
    STEM = STEM || SEP;
    WIDTH = 5;
  END
  SUSPEND;
END
