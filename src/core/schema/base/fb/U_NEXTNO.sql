CREATE PROCEDURE U_NEXTNO (STEM varchar(30), LASTSERIAL varchar(20), WIDTH integer, KIND varchar(30))
RETURNS (NEWNO varchar(40))
AS
DECLARE VARIABLE N bigint;
BEGIN
  /* The serial after the largest one of the stem. One that outgrows its width is refused: a
     number is never cut, repeated or empty. */
  IF (LASTSERIAL IS NULL OR TRIM(LASTSERIAL) = '') THEN
    N = 1;
  ELSE
    N = CAST(TRIM(LASTSERIAL) AS bigint) + 1;
  IF (CHAR_LENGTH(CAST(N AS varchar(20))) > WIDTH) THEN
    EXCEPTION E_NUMBER_FULL KIND || '编号的流水号已用完（' || STEM || '，' || WIDTH || '位），请更改编号格式';
  NEWNO = STEM || LPAD(N, WIDTH, '0');
  SUSPEND;
END
