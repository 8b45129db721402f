CREATE PROCEDURE U_REPLICATE (PADCHAR varchar(1), VAL varchar(30), WIDTH integer)
RETURNS (RLT varchar(30))
AS
BEGIN
  /* A value as long as the width or longer stays as it is: padding never cuts digits off. */
  RLT = TRIM(VAL);
  IF (CHAR_LENGTH(RLT) < WIDTH) THEN
    RLT = LPAD(RLT, WIDTH, PADCHAR);
  SUSPEND;
END
