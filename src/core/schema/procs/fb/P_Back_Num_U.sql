CREATE PROCEDURE P_Back_Num_U (
  ComUnit_ID varchar(15), Material_ID varchar(15), StorePos_ID integer, Batch_No varchar(15),
  Rid_Num double precision)
AS
DECLARE VARIABLE Rest double precision;
DECLARE VARIABLE Part double precision;
DECLARE VARIABLE LotNo integer;
DECLARE VARIABLE LotInWare varchar(15);
DECLARE VARIABLE LotRemain double precision;
DECLARE VARIABLE Bat varchar(15);
BEGIN
  Bat = coalesce(:Batch_No, '');
  IF (Rid_Num > 0) THEN
  BEGIN
    Rest = Rid_Num;
    -- The named batch first, then any lot that still holds stock.
    IF (Bat <> '') THEN
      FOR select List_No, InWare_No, coalesce(In_Num, 0) - coalesce(Out_Num, 0) - coalesce(Back_Num, 0)
            from aAuditor
           where ComUnit_ID = :ComUnit_ID and Material_ID = :Material_ID
             and StorePos_ID = :StorePos_ID and Batch_No = :Bat
             and coalesce(In_Num, 0) - coalesce(Back_Num, 0) > coalesce(Out_Num, 0)
           order by In_Date, List_No
            into :LotNo, :LotInWare, :LotRemain
      DO
      BEGIN
        IF (Rest <= 0) THEN LEAVE;
        Part = minvalue(LotRemain, Rest);
        update aAuditor set Back_Num = coalesce(Back_Num, 0) + :Part
         where ComUnit_ID = :ComUnit_ID and List_No = :LotNo and InWare_No = :LotInWare
           and Material_ID = :Material_ID and Batch_No = :Bat;
        Rest = Rest - Part;
      END
    IF (Rest > 0) THEN
      FOR select List_No, InWare_No, coalesce(In_Num, 0) - coalesce(Out_Num, 0) - coalesce(Back_Num, 0)
            from aAuditor
           where ComUnit_ID = :ComUnit_ID and Material_ID = :Material_ID
             and StorePos_ID = :StorePos_ID
             and coalesce(In_Num, 0) - coalesce(Back_Num, 0) > coalesce(Out_Num, 0)
           order by In_Date, List_No
            into :LotNo, :LotInWare, :LotRemain
      DO
      BEGIN
        IF (Rest <= 0) THEN LEAVE;
        Part = minvalue(LotRemain, Rest);
        update aAuditor set Back_Num = coalesce(Back_Num, 0) + :Part
         where ComUnit_ID = :ComUnit_ID and List_No = :LotNo and InWare_No = :LotInWare
           and Material_ID = :Material_ID;
        Rest = Rest - Part;
      END
  END
  ELSE IF (Rid_Num < 0) THEN
  BEGIN
    -- Undo a return: newest lots give back first.
    Rest = -Rid_Num;
    IF (Bat <> '') THEN
      FOR select List_No, InWare_No, Back_Num from aAuditor
           where ComUnit_ID = :ComUnit_ID and Material_ID = :Material_ID
             and StorePos_ID = :StorePos_ID and Batch_No = :Bat and Back_Num > 0
           order by List_No desc
            into :LotNo, :LotInWare, :LotRemain
      DO
      BEGIN
        IF (Rest <= 0) THEN LEAVE;
        Part = minvalue(LotRemain, Rest);
        update aAuditor set Back_Num = Back_Num - :Part
         where ComUnit_ID = :ComUnit_ID and List_No = :LotNo and InWare_No = :LotInWare
           and Material_ID = :Material_ID and Batch_No = :Bat;
        Rest = Rest - Part;
      END
    IF (Rest > 0) THEN
      FOR select List_No, InWare_No, Back_Num from aAuditor
           where ComUnit_ID = :ComUnit_ID and Material_ID = :Material_ID
             and StorePos_ID = :StorePos_ID and Back_Num > 0
           order by List_No desc
            into :LotNo, :LotInWare, :LotRemain
      DO
      BEGIN
        IF (Rest <= 0) THEN LEAVE;
        Part = minvalue(LotRemain, Rest);
        update aAuditor set Back_Num = Back_Num - :Part
         where ComUnit_ID = :ComUnit_ID and List_No = :LotNo and InWare_No = :LotInWare
           and Material_ID = :Material_ID;
        Rest = Rest - Part;
      END
  END
  SUSPEND;
END
