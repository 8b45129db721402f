CREATE PROCEDURE P_NOLOCK (COMUNIT_ID varchar(15), DOC_KIND varchar(20))
AS
BEGIN
  /* Taken before the largest number is read and held until the save ends: a second save of the
     same kind and unit waits here, then fails with an update conflict and is run again whole. */
  UPDATE sNoLock SET Lock_Count = COALESCE(Lock_Count, 0) + 1
   WHERE ComUnit_ID = :COMUNIT_ID AND Doc_Kind = :DOC_KIND;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) VALUES (:COMUNIT_ID, :DOC_KIND, 1);
END
