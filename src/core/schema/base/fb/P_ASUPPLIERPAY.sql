CREATE PROCEDURE P_ASUPPLIERPAY (ACT char(1), COMUNIT_ID varchar(15), LISTNO integer,
  SUPPLIER_COM varchar(12), CHEQUE_NO varchar(15), SPAY_DATE timestamp, SPAY_AMT double precision,
  SUPREMARK varchar(200), PAYTYPE_ID integer, HANDLEMAN varchar(20), PREAL_AMT double precision,
  INPUT_MAN varchar(20), INPUT_DATE timestamp, INLISTNO varchar(15), RID_AMT2 double precision,
  RIDMARK2 char(1), GONO integer)
AS
BEGIN
  EXECUTE PROCEDURE P_NOLOCK(:COMUNIT_ID, 'SUPPLIERPAY');
  SELECT COALESCE(MAX(ListNo), 0) + 1 FROM aSupplierPay WHERE ComUnit_ID = :COMUNIT_ID INTO :LISTNO;
  INSERT INTO aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, sPay_Date, sPay_Amt, SupRemark,
    PayType_ID, HandleMan, pReal_Amt, Input_Man, Input_Date, InListNo, Rid_Amt2, RidMark2, GoNo)
  VALUES (:COMUNIT_ID, :LISTNO, :SUPPLIER_COM, :CHEQUE_NO, :SPAY_DATE, :SPAY_AMT, :SUPREMARK,
    :PAYTYPE_ID, :HANDLEMAN, :PREAL_AMT, :INPUT_MAN, :INPUT_DATE, :INLISTNO, :RID_AMT2, :RIDMARK2, :GONO);
END
