// Firebird table and column steps, in the order they run. Each group is tested from the program and
// runs one statement per object, column or row.

#include "core/upgrade/upgradeplan.h"

namespace upgrade {

namespace {

// Views and procedures that read aMaterial's columns, dropped before the columns are widened;
// the view and procedure steps re-create them.
Group sellerLowPriceFB()
{
    Group g = colInGroup(QStringLiteral("SellerLow_Price"), QStringLiteral("aMaterial"));
    for (const char* v : {"V_cSupplierCom", "V_aOutMemo", "V_aClient", "V_AAUDITOR", "V_ACRAFT", "V_AGOAMT",
                          "V_AINDENT", "V_APACT", "V_aReceipt", "V_ASUPPLIERPAY", "V_rResortDays", "V_ASHOULDGET",
                          "V_ACOMEAMT", "V_AHOLD", "V_AMATEGROUP", "V_AOUTPRICE", "V_RSALEPRIZE"})
        g.dropView(QLatin1String(v));
    for (const char* p : {"P_CSUPPLIERCOM", "P_GRECHIS", "P_ACLIENT"})
        g.dropProc(QLatin1String(p));
    g.fbType(QStringLiteral("cSupplierCom"), QStringLiteral("Permit_No"), QStringLiteral("Varchar(30)"));
    g.fbType(QStringLiteral("aClient"), QStringLiteral("Permit_No"), QStringLiteral("Varchar(30)"));
    for (const char* v : {"V_AMATERIAL", "V_ACHECK", "V_AMATEGROUP", "V_AAUDITOR", "V_AMATEREMAIN", "V_aCraft",
                          "V_aRemainNum", "V_rJXCMemo", "V_rSalePrize", "V_aHold", "V_aIndent", "V_aOutPrice",
                          "V_aPact", "V_aReceipt", "V_HaveNum", "V_aOutMemo", "V_ASALEINVOICE", "V_RRESORTDAYS",
                          "V_HAVENUMMEMO", "V_AMATESEL", "V_HAVENUMINREC", "V_AMATEFLOW", "V_HAVESUPPLY"})
        g.dropView(QLatin1String(v));
    // Medicine views by edition number, repair views for keltrix and zomaru: kept as items of their
    // own groups below, in this same place of the order.
    for (const char* v : {"V_GMEDICARE", "V_GNOTQUAMEDI", "V_GRECICN", "V_GRECIWEST", "V_GRECIFEE"})
        g.dropView(QLatin1String(v)).onlyItem(Editions::MedicineByNo);
    for (const char* v : {"V_BCARSUBFIX", "V_bSettle", "V_bSettleMemo"})
        g.dropView(QLatin1String(v)).onlyItem(Editions::KeltrixZomaru);
    g.dropProc(QStringLiteral("P_NEWMATERIAL_MINI"));
    g.fbType(QStringLiteral("aMaterial"), QStringLiteral("MATERIAL_NAME"), QStringLiteral("varchar(120)"));
    g.fbType(QStringLiteral("aMaterial"), QStringLiteral("M_ABBR"), QStringLiteral("varchar(30)"));
    g.fbType(QStringLiteral("aMaterial"), QStringLiteral("Material_Pattern"), QStringLiteral("varchar(60)"));
    g.fbType(QStringLiteral("aMaterial"), QStringLiteral("Authorize_No"), QStringLiteral("varchar(300)"));
    g.cols(QStringLiteral("SellerLow_Price in aMaterial"));
    return g;
}

} // namespace

QList<Group> UpgradeTablesFBGroups()
{
    QList<Group> g;

    // 1
    g << colGroup(S("Pattern_Same")).progress(1)
             .sql(S("update coBillType set oBillType_Name='库间调拨单' where oBillType_ID='2' "))
             .cols(S("Pattern_Same"));
    // 2
    g << colGroup(S("Mid_Unit")).cols(S("Mid_Unit"))
      << colGroup(S("MediInsure_No")).cols(S("MediInsure_No"))
      << colInGroup(S("CertValidDate"), S("aMaterial")).cols(S("CertValidDate in aMaterial"))
      << colGroup(S("No_Agio")).cols(S("No_Agio"))
      << colGroup(S("Ill_His")).cols(S("Ill_His"))
      << colInGroup(S("Biz_Range"), S("aClient")).cols(S("Biz_Range in aClient"))
      << colInGroup(S("Code_Status"), S("aClient")).cols(S("Code_Status in aClient"))
      << always(S("Code_Status fills"))
             .sql(S("update cSupplierCom set Code_Status='使用' where Code_Status is NULL"))
             .sql(S("update aClient set Code_Status='使用' where Code_Status is NULL"))
      << colInGroup(S("ImPower_Date"), S("cSupplierCom")).cols(S("ImPower_Date in cSupplierCom"))
      << always(S("ImPower_Date fill")).sql(S("update cSupplierCom set ImPower_Date=%LOGDATE% where ImPower_Date is NULL"))
      << colGroup(S("CardRemain_Amt")).cols(S("CardRemain_Amt"))
             .sql(S("update aClient set Card_Status='Y' where Card_Status is NULL"))
             .sql(S("update aClient set CardAdd_Amt=0 where CardAdd_Amt is NULL"))
             .sql(S("update aClient set CardRemain_Amt=0 where CardRemain_Amt is NULL"))
      << colGroup(S("Tiny_RetailPrice")).cols(S("Tiny_RetailPrice"))
      << colGroup(S("Mate_ScoreRate")).cols(S("Mate_ScoreRate"))
      << colGroup(S("Mate_PrizeFix")).cols(S("Mate_PrizeFix"))
      << colGroup(S("Mate_PrizePer")).cols(S("Mate_PrizePer"))
      << colGroup(S("Factory_Code")).cols(S("Factory_Code"))
      << colGroup(S("Tiny_Unit")).cols(S("Tiny_Unit"))
      << colGroup(S("InvoiceFee")).cols(S("InvoiceFee"))
      << colGroup(S("TrafficFee")).cols(S("TrafficFee"))
      << colGroup(S("CardFee")).cols(S("CardFee"))
      << colInGroup(S("RecMedi_No"), S("aOutMemo")).cols(S("RecMedi_No in aOutMemo"))
      << colGroup(S("dAna_ID")).cols(S("dAna_ID"));
    // 3 the category key change: the same small-category code under several middle categories
    g << constraintGroup(S("PK_CMATERIALTINYTYPE_1"))
             .sql(S("ALTER TABLE CMATERIALTINYTYPE DROP CONSTRAINT PK_CMATERIALTINYTYPE_1"));
    // 4
    g << tableGroup(S("skLog"))
      << tableGroup(S("aCardInAmt"))
      << tableGroup(S("cCertifiType")).cols(S("table cCertifiType"))
      << tableGroup(S("aMateFlow")).cols(S("table aMateFlow"))
      << colInGroup(S("Mate_Num"), S("aMateGroup")).cols(S("Mate_Num in aMateGroup"))
      << tableGroup(S("sDebug"))
      << tableGroup(S("aOtherAmtMode"))
      << tableGroup(S("aMateSel"))
      << tableGroup(S("aClientVisit"))
      << tableGroup(S("rInvoiceNum"))
      << always(S("rInvoiceNum.Material_Pattern")).fbType(S("rInvoiceNum"), S("Material_Pattern"), S("varchar(60)"))
      << tableGroup(S("rPeriodWarn"))
      << tableGroup(S("aSaleInvoice"))
      << tableGroup(S("aBuyInvoice"))
      << colInGroup(S("Sale_InVoiceNo"), S("aSaleInvoice")).cols(S("Sale_InVoiceNo in aSaleInvoice"))
      << colInGroup(S("Back_AmtDates"), S("aSaleInvoice")).cols(S("Back_AmtDates in aSaleInvoice"))
      << colInGroup(S("InVoice_Type"), S("aSaleInvoice")).cols(S("InVoice_Type in aSaleInvoice"));
    // 5 the key change of OutInWare_No
    g << colGroup(S("OutInWare_No"))
             .keyChange(S("aOutMemo"), S("OutBase_No"), S("PK_AOUTMEMO_1"), S("ComUnit_ID, Order_ID, OutBase_No"))
             .keyChange(S("aAuditor"), S("InWare_No"), S("PK_AAUDITOR_1"), S("ComUnit_ID, List_No, InWare_No"))
             .keyChange(S("aSaleInvoice"), S("OutBase_No"), S("PK_ASALEINVOICE_1"), S("ComUnit_ID, Order_ID, RowNo, OutBase_No"))
             .cols(S("OutInWare_No"));
    g << always(S("OutInWare_No back-fill"))
             .sql(S("update aOutMemo set OutInWare_No=(select first 1 InWare_No from aAuditor a  where a.List_No=aOutMemo.OutList_No "
                    "and a.ComUnit_ID=aOutMemo.ComUnit_ID)  where OutInWare_No is NULL "))
             .failShows(S("升级时出现严重错误，请用超级管理员登录，然后运行系统菜单下的升级数据库结构命令进行修复！"));
    // 6
    g << tableGroup(S("rUnSalableWarn"))
      << tableGroup(S("rResortDays"))
      << tableGroup(S("rInDateWarn"))
      << tableGroup(S("rKCHis"))
      << tableGroup(S("rKCMonth"))
      << tableGroup(S("aCashFlow"))
      << colGroup(S("iwUnit_Price")).cols(S("iwUnit_Price"))
      << colGroup(S("Un_Invoice")).cols(S("Un_Invoice"))
      << colGroup(S("Audit_SState")).cols(S("Audit_SState"))
      << colGroup(S("Birth_Cal")).cols(S("Birth_Cal")).sql(S("update aClient set Birth_Cal='阳历' where Birth_Cal is NULL"))
      << colGroup(S("GSPEnd_Date")).cols(S("GSPEnd_Date"))
      << colGroup(S("LicenseEnd_Date")).cols(S("LicenseEnd_Date"))
      // The zero fills run under their own data test: a run that stopped after adding a column
      // still fills it on the next start.
      << colGroup(S("Pre_RetailPrice")).cols(S("Pre_RetailPrice"))
      << countGroup(S("Pre_RetailPrice fills"), S("select count(*) from aAuditor where Pre_RetailPrice is NULL or Pre_JobPrice is NULL"))
             .sql(S("update aAuditor set Pre_RetailPrice=0 where Pre_RetailPrice is NULL"))
             .sql(S("update aAuditor set Pre_JobPrice=0 where Pre_JobPrice is NULL"))
      << colGroup(S("Back_Num")).cols(S("Back_Num"))
      << countGroup(S("Back_Num fills"), S("select count(*) from aAuditor where Back_Num is NULL"))
             .sql(S("update aAuditor set Back_Num=0 where Back_Num is NULL"))
      << colGroup(S("SelfDefKind_Name")).cols(S("SelfDefKind_Name"))
      << colGroup(S("MediKind_Name")).cols(S("MediKind_Name"))
      << colGroup(S("Visit_Date")).cols(S("Visit_Date"))
      << colInGroup(S("InvoiceState"), S("aOutMemo")).cols(S("InvoiceState in aOutMemo"))
      << colInGroup(S("InvoiceState"), S("aAuditor")).cols(S("InvoiceState in aAuditor"));
    // 7 [medicine] clinic tables; cMediKind belongs to the code tables
    for (const char* t : {"gPreBook", "gRecHis", "gRecModal", "gReciCn", "gReciWest"}) {
        Group x = tableGroup(QLatin1String(t)).only(Editions::Medicine);
        if (QLatin1String(t) == QLatin1String("gRecHis"))
            x.sql(S("delete from cMetier where Metier_Name='医生'"));
        g << x;
    }
    g << colInGroup(S("DoNum_Unit"), S("gReciWest")).only(Editions::Medicine).cols(S("DoNum_Unit in gReciWest"));
    for (const char* t : {"gReciFee", "gRecipe"})
        g << tableGroup(QLatin1String(t)).only(Editions::Medicine);
    g << tableGroup(S("cMediKind")).only(Editions::Medicine);
    g << colInGroup(S("Leaguer_Card"), S("gRecHis")).only(Editions::Medicine)
             .dropView(S("V_GSTOREREC"))
             .fbType(S("gStoreRec"), S("Need_Temprt"), S("varchar(30)"))
             .fbType(S("gStoreRec"), S("Need_Humid"), S("varchar(30)"))
             .cols(S("Leaguer_Card in gRecHis"))
             .dropView(S("V_GRECHIS"))
             .dropProc(S("P_gRecHis"))
             .fbType(S("gRecHis"), S("Age"), S("varchar(20)"))
      << colInGroup(S("wInit_Diag"), S("gRecHis")).only(Editions::Medicine).cols(S("wInit_Diag in gRecHis"))
      << colInGroup(S("Unit_Price"), S("gReciCn")).only(Editions::Medicine).cols(S("Unit_Price in gReciCn"))
      << colInGroup(S("Ji_Num"), S("gReciCn")).only(Editions::Medicine).cols(S("Ji_Num in gReciCn"))
      << colInGroup(S("Unit_Num"), S("gReciCn")).only(Editions::Medicine).cols(S("Unit_Num in gReciCn"));
    // 8 [pradomi] the service goods: the category goes in with the goods. Each row goes in only
    // when missing and the guarded goods row last, so a start stopped half way finishes the rest.
    const auto goods = [](const char* id, const char* name, const char* abbr, const char* price) {
        return S("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, M_Abbr, Retail_Price) "
                 "select '%1', '%2', 'FW', '-', '00', 'Y', '%3', %4 from RDB$DATABASE "
                 "where not exists (select 1 from aMaterial where Material_ID='%1')")
            .arg(QLatin1String(id), S(name), QLatin1String(abbr), QLatin1String(price));
    };
    g << rowMissingGroup(S("service goods"), S("select count(*) from aMaterial where Material_ID='FW000000'"))
             .only(Editions::Pradomi)
             .sql(S("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) "
                    "select 'FW', '服务' from RDB$DATABASE where not exists (select 1 from cMaterialBigType where MaterialBigType_ID='FW')"))
             .sql(S("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                    "select 'FW', '-', '00', '处方费用' from RDB$DATABASE where not exists (select 1 from cMaterialTinyType "
                    "where MaterialBigType_ID='FW' and MaterialTinyType_ID='00')"))
             .sql(goods("FW000001", "中药费", "ZYF", "0"))
             .sql(goods("FW000002", "西药费", "XYF", "0"))
             .sql(goods("FW000000", "挂号费", "GHF", "2"));
    // 9
    g << tableGroup(S("cMateKind"))
      << tableGroup(S("cSelfDefKind"))
      << colGroup(S("RDList_No")).cols(S("RDList_No"))
      << colGroup(S("RDInWare_No")).cols(S("RDInWare_No"))
      << colGroup(S("HoldAmt")).cols(S("HoldAmt"))
      << colGroup(S("ClientType_CAbbr")).cols(S("ClientType_CAbbr"))
      << colGroup(S("ClientType_IsDE")).cols(S("ClientType_IsDE"))
      << colGroup(S("mRemain_Num")).cols(S("mRemain_Num"))
      << colInGroup(S("Cn_Birth"), S("aClient")).cols(S("Cn_Birth in aClient"))
      << colInGroup(S("Check_Man"), S("aOutMemo")).cols(S("Check_Man in aOutMemo"))
      << colInGroup(S("OldIn_Price"), S("aAuditor")).cols(S("OldIn_Price in aAuditor"))
      << colGroup(S("Cs_Seller")).cols(S("Cs_Seller"))
             .sql(S("update aShouldGet set Cs_Seller=(select first 1 Co_Seller from aIntegral i where i.ScoreOutBase_No=aShouldGet.OutListNo "
                    "and i.ComUnit_ID=aShouldGet.ComUnit_ID) where Cs_Seller is NULL"))
      << rowMissingGroup(S("opening-balance types"), S("select count(*) from cEarnType where EarnType_ID=0"))
             .sql(S("insert into cEarnType (EarnType_ID, EarnType_Name) values (0, '期初应收款');\n"
                    "insert into cPayType (PayType_ID, PayType_Name) values (0, '期初应付款');"))
      << colGroup(S("Get_ComID"))
             .dropConstraint(S("r_ShouldGet"), S("PK_R_SHOULDGET_1"))
             .dropConstraint(S("r_SupplierPay"), S("PK_R_SUPPLIERPAY_1"))
             .cols(S("Get_ComID"));
    // 10
    g << indexGroup(S("IDX_AMATERIAL1"), S("AMATERIAL"), S("M_ABBR"))
      << indexGroup(S("IDX_AAUDITOR1"), S("AAUDITOR"), S("MATERIAL_ID"))
      << indexGroup(S("IDX_AAUDITOR2"), S("AAUDITOR"), S("IN_DATE"))
      << indexGroup(S("IDX_AOUTMEMO1"), S("AOUTMEMO"), S("MATERIAL_ID"))
      << indexGroup(S("IDX_AOUTMEMO2"), S("AOUTMEMO"), S("PEROUT_DATE"))
      << indexGroup(S("IDX_AMATERIAL_TYPE"), S("AMATERIAL"), S("MATERIAL_BIGTYPE,MATERIAL_TINYTYPE"));
    // 11
    g << rowMissingGroup(S("payment mode 0"), S("select count(*) from cAmtMode where AmtMode_ID=0"))
             .sql(S("insert into cAmtMode (AmtMode_ID, AmtMode_Name) values (0, '欠款')"))
      << rowMissingGroup(S("payment mode -1"), S("select count(*) from cAmtMode where AmtMode_ID=-1"))
             .sql(S("insert into cAmtMode (AmtMode_ID, AmtMode_Name) values (-1, '储值卡刷卡')"))
      << always(S("stored-value card mode")).item(Item::StoredCardFix)
      << countGroup(S("fee back-fill"), S("select count(*) from aOutMemo where InvoiceFee is NULL"))
             .sql(S("update aOutMemo set TrafficFee=(select first 1 i.Traffic_Fee from aIntegral i where i.ComUnit_ID=aOutMemo.ComUnit_ID "
                    "and i.Order_ID=aOutMemo.Order_ID and i.ScoreOutBase_No=aOutMemo.OutBase_No) where RowNo=1"))
             .sql(S("update aOutMemo set TrafficFee=0 where TrafficFee is NULL"))
             .sql(S("update aOutMemo set CardFee=0 where CardFee is NULL"))
             .sql(S("update aOutMemo set InvoiceFee=0 where InvoiceFee is NULL"));
    // 12 [keltrix]
    for (const char* c : {"Client_IDF", "IsCareWarn", "Settle_SignMan", "Settle_Remark", "Settle_CashMan", "KeepFix_Period"})
        g << colGroup(QLatin1String(c)).only(Editions::Keltrix).cols(QLatin1String(c));
    g << indexGroup(S("IDX_BSETTLE1"), S("BSETTLE"), S("MATERIAL_ID")).only(Editions::Keltrix);
    // 13
    g << colGroup(S("Protect_Month")).cols(S("Protect_Month"))
      << colGroup(S("Score_Amt")).cols(S("Score_Amt"))
      << colGroup(S("mtInput_Date")).cols(S("mtInput_Date"))
      << indexGroup(S("IDX_RSTATTMP1"), S("RSTATTMP"), S("ITEM_ID"));
    // 14
    g << sellerLowPriceFB();
    // 15
    g << colInGroup(S("Batch_No"), S("aCheck"))
             .sql(S("update aMaterial set mtInput_Date=%LOGDATE% where mtInput_Date is NULL"))
             .cols(S("Batch_No in aCheck"))
      << colInGroup(S("Valid_Date"), S("aCheck")).cols(S("Valid_Date in aCheck"));
    return g;
}

QList<Group> UpgradeColumnsFBGroups()
{
    QList<Group> g;
    g << SalesHeaderMigrationGroups(Dialect::Firebird);
    g << indexGroup(S("IDX_AOUTMEMO_FIXNO"), S("AOUTMEMO"), S("FIX_NO")).only(Editions::Keltrix);
    // A customer's newest repair order is read by name and date, a plate's by plate.
    const auto carFixHas = [](const char* column) {
        return S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='BCARFIX' and RDB$FIELD_NAME='")
               + QLatin1String(column) + QLatin1Char('\'');
    };
    g << indexGroup(S("IDX_BCARFIX_CLIENT"), S("BCARFIX"), S("COMUNIT_ID, SENDCAR_MAN, UPCAR_DATE"))
             .only(Editions::Keltrix)
             .ifCount(carFixHas("UPCAR_DATE"));
    g << indexGroup(S("IDX_BCARFIX_CARNO"), S("BCARFIX"), S("COMUNIT_ID, CAR_NO")).only(Editions::Keltrix).ifCount(carFixHas("CAR_NO"));
    g << indexGroup(S("IDX_BCARFIX_YEARNO"), S("BCARFIX"), S("COMUNIT_ID, FIXYEAR_NO"))
             .only(Editions::Keltrix)
             .ifCount(carFixHas("FIXYEAR_NO"));
    // The commission ledger reads a unit's settlement lines of a period.
    g << indexGroup(S("IDX_BSETTLE_DATE"), S("BSETTLE"), S("COMUNIT_ID, SETTLE_DATE"))
             .only(Editions::Keltrix)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='BSETTLE' and RDB$FIELD_NAME='SETTLE_DATE'"));
    // The order list reads a date range, the care warning a range of return dates.
    g << indexGroup(S("IDX_BCARFIX_UPDATE"), S("BCARFIX"), S("COMUNIT_ID, UPCAR_DATE")).only(Editions::Keltrix).ifCount(carFixHas("UPCAR_DATE"));
    g << indexGroup(S("IDX_BCARFIX_RETURN"), S("BCARFIX"), S("COMUNIT_ID, RETURN_DATE")).only(Editions::Keltrix).ifCount(carFixHas("RETURN_DATE"));
    // A customer typed by name is looked up by it.
    g << indexGroup(S("IDX_ACLIENT_NAME"), S("ACLIENT"), S("COMUNIT_ID, CLIENT_NAME"));
    // A sale's receivable is found by its document number.
    g << indexGroup(S("IDX_ASHOULDGET2"), S("ASHOULDGET"), S("COMUNIT_ID, OUTLISTNO"))
             .ifCount(S("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='ASHOULDGET'"));
    // A stock-in's payable is found by its document number.
    g << indexGroup(S("IDX_ASUPPLIERPAY2"), S("ASUPPLIERPAY"), S("COMUNIT_ID, INLISTNO"))
             .ifCount(S("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='ASUPPLIERPAY'"));
    // A client's debts and totals are read by client (through the customer-and-seller index below
    // where the lines have a seller).
    g << indexGroup(S("IDX_AOUTMEMO_CLIENT"), S("AOUTMEMO"), S("COMUNIT_ID, CLIENT_ID2"))
             .ifNoCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and "
                          "RDB$FIELD_NAME='CO_SELLER'"));
    // A lot's issued total is summed over the lines drawn from it.
    g << indexGroup(S("IDX_AOUTMEMO_LOT"), S("AOUTMEMO"), S("COMUNIT_ID, OUTLIST_NO, OUTINWARE_NO"));
    // A repair order's sales-out (parts issue, settlement) is found by the order's number. Only the
    // repair edition reads by it: elsewhere the index goes, as it cost every sales line an entry.
    g << indexGroup(S("IDX_AOUTMEMO_FIX"), S("AOUTMEMO"), S("COMUNIT_ID, FIX_NO"))
             .only(Editions::Keltrix)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and RDB$FIELD_NAME='FIX_NO'"));
    g << countGroup(S("IDX_AOUTMEMO_FIX gone"), S("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AOUTMEMO_FIX'"))
             .only(Editions::NotKeltrix)
             .sql(S("drop index IDX_AOUTMEMO_FIX"));
    // A stock-in's next line number is its largest aOrder_ID + 1, read at once from the top.
    g << descIndexGroup(S("IDX_AAUDITOR_D2"), S("AAUDITOR"), S("COMUNIT_ID, INWARE_NO, AORDER_ID"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AAUDITOR' and "
                        "RDB$FIELD_NAME='AORDER_ID'"));
    // The receipt lines' date as their view gives it: a date range reads only its lines.
    g << computedIndexGroup(S("IDX_ARECEIPT_DATE"), S("ARECEIPT"),
                            S("case when Receipt_Date = '1900-01-01' then null else Receipt_Date end"))
             .ifCount(S("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='ARECEIPT'"));
    // A supplier's open stock-ins, a sale's invoice rows and a receipt's or payment's ledger rows
    // are read by those keys when receipts and payments are entered and modified.
    g << indexGroup(S("IDX_AAUDITOR_SUPPLIER"), S("AAUDITOR"), S("COMUNIT_ID, SUPPLIER_COM"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AAUDITOR' and "
                        "RDB$FIELD_NAME='SUPPLIER_COM'"));
    g << indexGroup(S("IDX_ASALEINVOICE_OUT"), S("ASALEINVOICE"), S("COMUNIT_ID, OUTBASE_NO"))
             .ifCount(S("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='ASALEINVOICE'"));
    g << indexGroup(S("IDX_ASHOULDGET_COMENO"), S("ASHOULDGET"), S("COMUNIT_ID, COMENO"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='ASHOULDGET' and "
                        "RDB$FIELD_NAME='COMENO'"));
    g << indexGroup(S("IDX_ASUPPLIERPAY_GONO"), S("ASUPPLIERPAY"), S("COMUNIT_ID, GONO"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='ASUPPLIERPAY' and "
                        "RDB$FIELD_NAME='GONO'"));
    g << SettlementMigrationGroups(Dialect::Firebird);
    g << ColumnWidthsGroup();
    // The customer sales summary reads a period's lines grouped by customer and seller in this order
    // (after the widening: SQL Server alters no column that an index holds).
    g << indexGroup(S("IDX_AOUTMEMO_CLIENTSELLER"), S("AOUTMEMO"), S("COMUNIT_ID, CLIENT_ID2, CO_SELLER"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and "
                        "RDB$FIELD_NAME='CO_SELLER'"));
    // Its first two columns serve a client's lines: the index of those two alone goes, as it cost
    // every sales line one more index entry.
    g << countGroup(S("IDX_AOUTMEMO_CLIENT gone"), S("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AOUTMEMO_CLIENT'"))
             .sql(S("drop index IDX_AOUTMEMO_CLIENT"))
             .ifCount(S("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AOUTMEMO_CLIENTSELLER'"));
    // The pre-sales queries read a unit's period of documents; a document is deleted only while no
    // sale names it.
    g << indexGroup(S("IDX_AOUTPRICE_DATE"), S("AOUTPRICE"), S("COMUNIT_ID, PRICE_DATE"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTPRICE' and RDB$FIELD_NAME='PRICE_DATE'"));
    g << indexGroup(S("IDX_APACT_DATE"), S("APACT"), S("COMUNIT_ID, PACT_DATE"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='APACT' and RDB$FIELD_NAME='PACT_DATE'"));
    g << indexGroup(S("IDX_AHOLD_DATE"), S("AHOLD"), S("COMUNIT_ID, HOLD_DATE"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AHOLD' and RDB$FIELD_NAME='HOLD_DATE'"));
    g << indexGroup(S("IDX_AOUTMEMO_PRICE"), S("AOUTMEMO"), S("COMUNIT_ID, PRICE_NO"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and RDB$FIELD_NAME='PRICE_NO'"));
    g << indexGroup(S("IDX_AOUTMEMO_PACT"), S("AOUTMEMO"), S("COMUNIT_ID, PACT_NO"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and RDB$FIELD_NAME='PACT_NO'"));
    g << indexGroup(S("IDX_AOUTMEMO_HOLD"), S("AOUTMEMO"), S("COMUNIT_ID, HOLD_NO"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and RDB$FIELD_NAME='HOLD_NO'"));
    // A case record's lines are read by prescription number, its direct sales counted by record.
    g << indexGroup(S("IDX_GRECICN_RECIPE"), S("GRECICN"), S("COMUNIT_ID, RECIPE_NO"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='GRECICN' and "
                        "RDB$FIELD_NAME='RECIPE_NO'"));
    g << indexGroup(S("IDX_GRECIWEST_RECIPE"), S("GRECIWEST"), S("COMUNIT_ID, WRECIPE_NO"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='GRECIWEST' and "
                        "RDB$FIELD_NAME='WRECIPE_NO'"));
    g << indexGroup(S("IDX_GRECIFEE_FEENO"), S("GRECIFEE"), S("COMUNIT_ID, FEE_NO"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='GRECIFEE' and "
                        "RDB$FIELD_NAME='FEE_NO'"));
    // Only the case records count them (the medicine editions): elsewhere the sales lines' index by
    // case record goes, as it cost every sales line an entry.
    g << indexGroup(S("IDX_AOUTMEMO_RECMEDI"), S("AOUTMEMO"), S("COMUNIT_ID, RECMEDI_NO"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AOUTMEMO' and "
                        "RDB$FIELD_NAME='RECMEDI_NO'"));
    g << countGroup(S("IDX_AOUTMEMO_RECMEDI gone"), S("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AOUTMEMO_RECMEDI'"))
             .only(Editions::NotMedicine)
             .sql(S("drop index IDX_AOUTMEMO_RECMEDI"));
    // The case-record query lists visits by date; a sales-out's registered prescriptions by its number.
    g << indexGroup(S("IDX_GRECHIS_SEEDATE"), S("GRECHIS"), S("COMUNIT_ID, SEE_DATE"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='GRECHIS' and "
                        "RDB$FIELD_NAME='SEE_DATE'"));
    g << indexGroup(S("IDX_GRECIPE_OUTBASE"), S("GRECIPE"), S("COMUNIT_ID, OUTBASE_NO"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='GRECIPE' and "
                        "RDB$FIELD_NAME='OUTBASE_NO'"));
    // The money reports total a unit's receipts and payments over a period.
    g << indexGroup(S("IDX_ASHOULDGET_GETDATE"), S("ASHOULDGET"), S("COMUNIT_ID, SGET_DATE"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='ASHOULDGET' and "
                        "RDB$FIELD_NAME='SGET_DATE'"));
    g << indexGroup(S("IDX_ASUPPLIERPAY_PAYDATE"), S("ASUPPLIERPAY"), S("COMUNIT_ID, SPAY_DATE"))
             .ifCount(S("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='ASUPPLIERPAY' and "
                        "RDB$FIELD_NAME='SPAY_DATE'"));
    return g;
}

} // namespace upgrade
