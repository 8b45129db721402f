SET TERM ^ ;
CREATE PROCEDURE P_NEWMATERIAL_MINI (MATERIAL_ID varchar(15), MATERIAL_NAME varchar(120),
  MATERIAL_BIGTYPE varchar(4), MIDTYPE_ID varchar(4), MATERIAL_TINYTYPE varchar(4),
  MATERIAL_UNIT varchar(3), COLOR_ID integer, MATERIAL_PATTERN varchar(60), USE_FLAG char(1),
  MREMARK varchar(100), COST_PRICE double precision, M_ABBR varchar(30), LOWEST_NUM double precision,
  TOP_NUM double precision, CREATE_ADDR varchar(60), BAR_NO varchar(30))
RETURNS (RLTID varchar(15))
AS
DECLARE VARIABLE STEM varchar(15);
DECLARE VARIABLE LASTSERIAL varchar(20);
BEGIN
  /* Goods IDs are shared by all units. The first code of a category ends in 010001. */
  EXECUTE PROCEDURE P_NOLOCK('', 'MATERIAL');
  STEM = TRIM(COALESCE(MATERIAL_BIGTYPE, ''));
  SELECT MAX(RIGHT(Material_ID, 6)) FROM aMaterial
   WHERE Material_ID STARTING WITH :STEM AND CHAR_LENGTH(Material_ID) = CHAR_LENGTH(:STEM) + 6
    INTO :LASTSERIAL;
  IF (LASTSERIAL IS NULL) THEN
    LASTSERIAL = '010000';
  SELECT NEWNO FROM U_NEXTNO(:STEM, :LASTSERIAL, 6, '商品') INTO :RLTID;
  INSERT INTO aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType,
    Material_Unit, Material_Pattern, Use_Flag, mRemark, Cost_Price, M_Abbr, Lowest_Num, Top_Num,
    Color_ID, Bar_No, Create_Addr)
  VALUES (:RLTID, :MATERIAL_NAME, :MATERIAL_BIGTYPE, :MIDTYPE_ID, :MATERIAL_TINYTYPE,
    :MATERIAL_UNIT, :MATERIAL_PATTERN, :USE_FLAG, :MREMARK, :COST_PRICE, :M_ABBR, :LOWEST_NUM, :TOP_NUM,
    :COLOR_ID, :BAR_NO, :CREATE_ADDR);
  SUSPEND;
END^
SET TERM ; ^
