// SQL Server table and column steps, in the order they run. Groups of one batch are packed into a
// single statement (one transaction); each group tests its object inside the batch. Statements that
// fill a column added in the same step run after the batch that adds it.

#include "core/upgrade/upgradeplan.h"

namespace upgrade {

namespace {

// A row of a code table inserted when its key is missing.
Group codeRow(const QString& table, const QString& keyCol, const QString& nameCol, int key, const QString& name)
{
    // The key goes into the SQL as a bare number and the name between single quotes as it stands,
    // so a name must hold no apostrophe. For table cAmtMode, key -1, the group is named "cAmtMode
    // -1", its test is "select count(*) from cAmtMode where AmtMode_ID=-1", and its insert ends in
    // "values (-1, '储值卡刷卡')". Only the key is tested: a row that has the key under another name is
    // left as it is.
    return rowMissingGroup(table + QLatin1Char(' ') + QString::number(key),
                           QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + keyCol
                               + QLatin1Char('=') + QString::number(key))
        .sql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + keyCol + QStringLiteral(", ") + nameCol
             + QStringLiteral(") values (") + QString::number(key) + QStringLiteral(", '") + name + QStringLiteral("')"));
}

} // namespace

// The groups go back in list order with no batch number set here, unlike the lists that end in an
// inBatch loop. Later steps count on these tables: the SQL below updates ciBillType, coBillType
// and coBizType, and the later lists write to cPayType, cEarnType and cAmtMode.
QList<Group> CreateTablesMSGroups()
{
    QList<Group> g;
    // A group may bring several tables. coBillType, ciBizType and coBizType travel with ciBillType
    // and have no groups of their own, so a table added to such a chain later would not reach a
    // database whose group is already done. Give a new table its own tableGroup.
    g << tableGroup(S("cSupplyType")).progress(10)
      << tableGroup(S("cCardType")).cols(S("table cCardType"))
      << tableGroup(S("bCarFix")).only(Editions::Keltrix)
      << tableGroup(S("bCarSubFix")).only(Editions::Keltrix).cols(S("table bCarSubFix"))
      << tableGroup(S("aRemainNum"))
      << tableGroup(S("aIndent"))
      << tableGroup(S("aOutPrice"))
      << tableGroup(S("cTrafficMode"))
      << tableGroup(S("cMidType"))
      << tableGroup(S("ciBillType")).table(S("coBillType")).table(S("ciBizType")).table(S("coBizType"));
    // The one test, whether coBillType has row 5, decides for the insert and all four renames. On
    // a database with row 5 the renames are skipped too, so names edited there afterwards stay.
    // The group must follow the ciBillType group above, which brings the tables it writes to. A
    // rename whose row is missing changes nothing.
    g << rowMissingGroup(S("bill-type maintenance"), S("select count(*) from coBillType where oBillType_ID=5"))
             .sql(S("insert into coBillType (oBillType_ID, oBillType_Name) values ('5', '分店配货单')"))
             .sql(S("update ciBillType set iBillType_Name='采购退货单' where iBillType_ID=2"))
             .sql(S("update coBillType set oBillType_Name='销售退货单' where oBillType_ID=4"))
             .sql(S("update coBizType set oBizType_Name='销售退货' where oBizType_ID=5"))
             .sql(S("update coBillType set oBillType_Name='库间调拨单' where oBillType_ID=2"));
    // cReagentType stands here twice, and the order matters. The medicine group brings gEquipment,
    // gStoreRec and gTrainRec along with it; the plain group after it serves the other editions.
    // With the plain group first, cReagentType would already exist when the medicine group tests
    // for it, and the three tables would not come.
    g << tableGroup(S("gNotQuaMedi")).only(Editions::Medicine)
      << tableGroup(S("cReagentType")).only(Editions::Medicine)
             .table(S("gEquipment")).table(S("gStoreRec")).table(S("gTrainRec"))
      << tableGroup(S("cReagentType"))
      << tableGroup(S("sPaEx"))
      << tableGroup(S("cAmtMode"))
      << tableGroup(S("aCheck"))
      << tableGroup(S("aStuff"))
      << tableGroup(S("cEarnType")).table(S("cPayType"))
      << tableGroup(S("rStatTmp"))
      << tableGroup(S("sGroupPower")).table(S("sGroup"))
      << tableGroup(S("aStorePos"))
      << tableGroup(S("dAnalysis"))
      << tableGroup(S("cColor"));
    return g;
}

// Everything here is marked as batch 1, so it succeeds or fails together. The columns it adds are
// filled much later, in UpgradeTablesMSGroupsAfter: Code_Status and ImPower_Date after batch 2,
// InvoiceFee in batch 3, OutInWare_No and CardRemain_Amt in the steps tied to SellerLow_Price.
// Until then old rows may hold NULL in them.
QList<Group> UpgradeTablesMSGroupsBefore()
{
    // A table has to stand ahead of the groups that alter it: rInvoiceNum before its
    // Material_Pattern type, aSaleInvoice before the OutInWare_No group that changes its key. That
    // group alters three primary keys, and in each the column named in the second argument is also
    // the last one of the new key. The cPayType update in the aGoAmt group touches nothing where
    // row 5 is missing; the Hold_Days group in batch 2 inserts that row with the same name.
    QList<Group> g;
    // Batch 1
    g << tableGroup(S("cCertifiType")).cols(S("table cCertifiType")).progress(1)
      << tableGroup(S("aMateFlow"))
      << tableGroup(S("sDebug"))
      << tableGroup(S("aCardInAmt"))
      << tableGroup(S("aOtherAmtMode"))
      << tableGroup(S("aClientVisit"))
      << tableGroup(S("aMateSel"))
      << tableGroup(S("rInvoiceNum"))
      << always(S("rInvoiceNum.Material_Pattern")).msType(S("rInvoiceNum"), S("Material_Pattern"), S("varchar(60)"))
      << tableGroup(S("aSaleInvoice"))
      << tableGroup(S("aBuyInvoice")).cols(S("table aBuyInvoice"))
      << colGroup(S("OutInWare_No"))
             .keyChange(S("aOutMemo"), S("OutBase_No"), S("PK_aOutMemo"), S("ComUnit_ID, Order_ID, OutBase_No"))
             .keyChange(S("aAuditor"), S("InWare_No"), S("PK_aAuditor"), S("ComUnit_ID, List_No, InWare_No"))
             .keyChange(S("aSaleInvoice"), S("OutBase_No"), S("PK_aSaleInvoice"), S("ComUnit_ID, Order_ID, RowNo, OutBase_No"))
             .cols(S("OutInWare_No"))
      << tableGroup(S("rResortDays"))
      << tableGroup(S("rUnSalableWarn"))
      << tableGroup(S("aCashFlow"))
      << tableGroup(S("aGoAmt")).sql(S("update cPayType set PayType_Name='预付款' where PayType_ID=5"))
      << tableGroup(S("rJXCMemo"))
      << tableGroup(S("rKCMemo"))
      << tableGroup(S("rPeriodWarn"))
      << tableGroup(S("rInDateWarn"));
    // In these loops one string serves as both the group's column and the key handed to cols(), so
    // the two must be spelled alike. QLatin1String reads the bytes as Latin-1, which suits these
    // plain ASCII names but would garble a Chinese one.
    for (const char* c : {"iwUnit_Price", "MediInsure_No"})
        g << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    // colInGroup names the table as well as the column, and its cols() key then reads "column in
    // table". Use it where the same column name occurs elsewhere: Batch_No is handled here for
    // aCheck and again, without a table, near the end of UpgradeTablesMSGroupsAfter.
    g << colInGroup(S("CertValidDate"), S("aMaterial")).cols(S("CertValidDate in aMaterial"))
      << colGroup(S("Ill_His")).cols(S("Ill_His"))
      << colInGroup(S("Biz_Range"), S("aClient")).cols(S("Biz_Range in aClient"))
      << colInGroup(S("Code_Status"), S("aClient")).cols(S("Code_Status in aClient"))
      << colInGroup(S("ImPower_Date"), S("cSupplierCom")).cols(S("ImPower_Date in cSupplierCom"))
      << colGroup(S("CardRemain_Amt")).cols(S("CardRemain_Amt"))
      << colGroup(S("Pattern_Same")).cols(S("Pattern_Same"))
      << colInGroup(S("Batch_No"), S("aCheck")).cols(S("Batch_No in aCheck"))
      << colInGroup(S("Valid_Date"), S("aCheck")).cols(S("Valid_Date in aCheck"));
    // InvoiceFee has to be in place before batch 3, whose fee back-fill counts the aOutMemo rows
    // where it is NULL to decide whether to run.
    for (const char* c : {"Biz_Amt", "gClient_Prize", "Modify_Date", "SelfDefKind_Name", "MediKind_Name", "InvoiceFee", "Visit_Date"})
        g << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    // These three columns belong to aSaleInvoice, which an earlier group of this same batch
    // creates where it is missing, so they cannot move above it.
    g << colInGroup(S("Sale_InVoiceNo"), S("aSaleInvoice")).cols(S("Sale_InVoiceNo in aSaleInvoice"))
      << colInGroup(S("Back_AmtDates"), S("aSaleInvoice")).cols(S("Back_AmtDates in aSaleInvoice"))
      << colInGroup(S("InVoice_Type"), S("aSaleInvoice")).cols(S("InVoice_Type in aSaleInvoice"));
    for (const char* c : {"dAna_ID", "Tiny_RetailPrice", "Mate_ScoreRate", "Mate_PrizeFix"})
        g << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    g << tableGroup(S("aComeAmt")).cols(S("table aComeAmt"))
      << colGroup(S("Come_Type")).cols(S("Come_Type"))
      << tableGroup(S("rSalePrize"))
      << colGroup(S("IsFixAmt")).cols(S("IsFixAmt"))
      << tableGroup(S("aReceipt")).cols(S("table aReceipt"))
      << tableGroup(S("sLog"))
      << tableGroup(S("skLog"))
      << tableGroup(S("rKCHis"))
      << tableGroup(S("rKCMonth"));
    // The loop takes each group by reference; with a copy the batch number would be lost. It must
    // stay after the last append, since a group added below it would not be part of batch 1.
    for (Group& x : g)
        x.inBatch(1);
    return g;
}

// Apart from the two migrations this list only builds and drops indexes. It runs after batch 1
// because some indexes need its columns: IDX_AOUTMEMO_LOT holds OutInWare_No. Most groups carry an
// ifCount query, and a count of 0 passes the index over, where creating it on a missing table or
// column would be an error.
QList<Group> UpgradeColumnsMSGroups()
{
    QList<Group> g;
    // The migrations go ahead of the index groups, so the indexes are built on the tables as the
    // migrations leave them.
    g << SalesHeaderMigrationGroups(Dialect::MsSql);
    g << SettlementMigrationGroups(Dialect::MsSql);
    // A customer's newest repair order is read by name and date, a plate's by plate.
    const auto carFixHas = [](const char* column) {
        // carFixHas("UpCar_Date") gives "select count(*) from syscolumns where name='UpCar_Date'
        // and id=object_id('bCarFix')", which counts 1 or 0. Where bCarFix does not exist,
        // object_id returns NULL, no row matches and the count is 0 rather than an error. The
        // column name is put between quotes unescaped, so pass plain names only.
        return S("select count(*) from syscolumns where name='") + QLatin1String(column)
               + S("' and id=object_id('bCarFix')");
    };
    // The date comes last in the key on purpose. With unit and name fixed, the entries lie in date
    // order and the newest order is at one end of them; a date ahead of the name would scatter one
    // customer's orders over the index.
    g << indexGroup(S("IDX_BCARFIX_CLIENT"), S("bCarFix"), S("ComUnit_ID, SendCar_Man, UpCar_Date"))
             .only(Editions::Keltrix)
             .ifCount(carFixHas("UpCar_Date"));
    g << indexGroup(S("IDX_BCARFIX_CARNO"), S("bCarFix"), S("ComUnit_ID, Car_No")).only(Editions::Keltrix).ifCount(carFixHas("Car_No"));
    // FixYear_No has its own column group in batch 2, which runs after this list. While bCarFix
    // lacks the column the count is 0 and the index is passed over.
    g << indexGroup(S("IDX_BCARFIX_YEARNO"), S("bCarFix"), S("ComUnit_ID, FixYear_No"))
             .only(Editions::Keltrix)
             .ifCount(carFixHas("FixYear_No"));
    // The commission ledger reads a unit's settlement lines of a period.
    g << indexGroup(S("IDX_BSETTLE_DATE"), S("bSettle"), S("ComUnit_ID, Settle_Date"))
             .only(Editions::Keltrix)
             .ifCount(S("select count(*) from syscolumns where name='Settle_Date' and id=object_id('bSettle')"));
    // The order list reads a date range, the care warning a range of return dates.
    g << indexGroup(S("IDX_BCARFIX_UPDATE"), S("bCarFix"), S("ComUnit_ID, UpCar_Date")).only(Editions::Keltrix).ifCount(carFixHas("UpCar_Date"));
    // Further down, IDX_AOUTMEMO_CLIENT is the one group with ifNoCount: it is built only while
    // aOutMemo has no Co_Seller. Where the column exists, UpgradeTablesMSGroupsAfter builds an
    // index on the same two columns plus Co_Seller and drops this one. Keep the two conditions
    // opposite, or each run would build the index here only to drop it again at the end.
    g << indexGroup(S("IDX_BCARFIX_RETURN"), S("bCarFix"), S("ComUnit_ID, Return_Date")).only(Editions::Keltrix).ifCount(carFixHas("Return_Date"));
    // A customer typed by name is looked up by it.
    g << indexGroup(S("IDX_ACLIENT_NAME"), S("aClient"), S("ComUnit_ID, Client_Name"));
    // A sale's receivable is found by its document number.
    g << indexGroup(S("IDX_ASHOULDGET2"), S("aShouldGet"), S("ComUnit_ID, OutListNo"))
             .ifCount(S("select count(*) from sysobjects where name='aShouldGet' and xtype='U'"));
    // A stock-in's payable is found by its document number.
    g << indexGroup(S("IDX_ASUPPLIERPAY2"), S("aSupplierPay"), S("ComUnit_ID, InListNo"))
             .ifCount(S("select count(*) from sysobjects where name='aSupplierPay' and xtype='U'"));
    // A client's debts and totals are read by client (through the customer-and-seller index below
    // where the lines have a seller).
    g << indexGroup(S("IDX_AOUTMEMO_CLIENT"), S("aOutMemo"), S("ComUnit_ID, Client_ID2"))
             .ifNoCount(S("select count(*) from syscolumns where name='Co_Seller' and id=object_id('aOutMemo')"));
    // A lot's issued total is summed over the lines drawn from it.
    g << indexGroup(S("IDX_AOUTMEMO_LOT"), S("aOutMemo"), S("ComUnit_ID, outList_No, OutInWare_No"));
    // A repair order's sales-out (parts issue, settlement) is found by the order's number. Only the
    // repair edition reads by it: elsewhere the index goes, as it cost every sales line an entry.
    g << indexGroup(S("IDX_AOUTMEMO_FIX"), S("aOutMemo"), S("ComUnit_ID, Fix_No"))
             .only(Editions::Keltrix)
             .ifCount(S("select count(*) from syscolumns where name='Fix_No' and id=object_id('aOutMemo')"));
    // Counterpart of the group above: its editions build the index and the others drop it, so no
    // run does both. The count of sysindexes is needed because dropping an index that is not there
    // is an error; at 0 there is nothing to do.
    g << countGroup(S("IDX_AOUTMEMO_FIX gone"),
                    S("select count(*) from sysindexes where name='IDX_AOUTMEMO_FIX' and id=object_id('aOutMemo')"))
             .only(Editions::NotKeltrix)
             .sql(S("drop index aOutMemo.IDX_AOUTMEMO_FIX"));
    // A supplier's open stock-ins, a sale's invoice rows and a receipt's or payment's ledger rows
    // are read by those keys when receipts and payments are entered and modified.
    g << indexGroup(S("IDX_AAUDITOR_SUPPLIER"), S("aAuditor"), S("ComUnit_ID, Supplier_Com"));
    // OutBase_No is the last column of the key that batch 1 gives aSaleInvoice, behind Order_ID
    // and RowNo, so that key cannot find a sale by its number alone. As the column is part of the
    // key, testing for the table is enough here.
    g << indexGroup(S("IDX_ASALEINVOICE_OUT"), S("aSaleInvoice"), S("ComUnit_ID, OutBase_No"))
             .ifCount(S("select count(*) from sysobjects where name='aSaleInvoice' and xtype='U'"));
    g << indexGroup(S("IDX_ASHOULDGET_COMENO"), S("aShouldGet"), S("ComUnit_ID, ComeNo"))
             .ifCount(S("select count(*) from syscolumns where name='ComeNo' and id=object_id('aShouldGet')"));
    g << indexGroup(S("IDX_ASUPPLIERPAY_GONO"), S("aSupplierPay"), S("ComUnit_ID, GoNo"))
             .ifCount(S("select count(*) from syscolumns where name='GoNo' and id=object_id('aSupplierPay')"));
    // The pre-sales queries read a unit's period of documents; a document is deleted only while no
    // sale names it.
    g << indexGroup(S("IDX_AOUTPRICE_DATE"), S("aOutPrice"), S("ComUnit_ID, Price_Date"))
             .ifCount(S("select count(*) from syscolumns where name='Price_Date' and id=object_id('aOutPrice')"));
    // aPact and aHold are brought by the Indent_State group of batch 2, later than this list.
    // While either is missing, object_id gives NULL, the count is 0 and its index is left out
    // without an error.
    g << indexGroup(S("IDX_APACT_DATE"), S("aPact"), S("ComUnit_ID, Pact_Date"))
             .ifCount(S("select count(*) from syscolumns where name='Pact_Date' and id=object_id('aPact')"));
    g << indexGroup(S("IDX_AHOLD_DATE"), S("aHold"), S("ComUnit_ID, Hold_Date"))
             .ifCount(S("select count(*) from syscolumns where name='Hold_Date' and id=object_id('aHold')"));
    // With this index and the two after it, asking whether a sale names a document is a lookup by
    // unit and number instead of a scan of all the sales lines.
    g << indexGroup(S("IDX_AOUTMEMO_PRICE"), S("aOutMemo"), S("ComUnit_ID, Price_No"))
             .ifCount(S("select count(*) from syscolumns where name='Price_No' and id=object_id('aOutMemo')"));
    g << indexGroup(S("IDX_AOUTMEMO_PACT"), S("aOutMemo"), S("ComUnit_ID, Pact_No"))
             .ifCount(S("select count(*) from syscolumns where name='Pact_No' and id=object_id('aOutMemo')"));
    g << indexGroup(S("IDX_AOUTMEMO_HOLD"), S("aOutMemo"), S("ComUnit_ID, Hold_No"))
             .ifCount(S("select count(*) from syscolumns where name='Hold_No' and id=object_id('aOutMemo')"));
    return g;
}

// The list is put together in stages: batch 2, single fill statements, batch 3, then single steps.
// The fills cannot move into the batch that adds their columns, because SQL Server compiles a
// batch before running it and rejects a statement that names a column an existing table does not
// have yet.
QList<Group> UpgradeTablesMSGroupsAfter()
{
    QList<Group> b2;
    // Batch 2
    b2 << tableGroup(S("cMateKind")) << tableGroup(S("cSelfDefKind"));
    for (const char* c : {"Work_Price", "In_Agio", "RDList_No", "RDInWare_No"})
        b2 << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    // Pre_RetailPrice and Back_Num are set to 0 by the "Back_Num fills" group right after this
    // batch.
    b2 << colGroup(S("Pre_RetailPrice")).cols(S("Pre_RetailPrice"))
       << colGroup(S("Back_Num")).cols(S("Back_Num"));
    for (const char* c : {"Mate_PrizePer", "Com_Short", "mFix_Per"})
        b2 << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    // M_Abbr gets its new type before idx_aMaterial1 is built on it further down this chain, since
    // an index would stand in the way of the change. Cs_Seller and Birth_Cal are only added here;
    // their old rows are filled in the steps tied to SellerLow_Price.
    b2 << colGroup(S("Protect_Month")).cols(S("Protect_Month"))
              .msType(S("aMaterial"), S("Material_Name"), S("Varchar(120)"))
              .msType(S("aMaterial"), S("M_Abbr"), S("Varchar(30)"))
       << colGroup(S("Score_Amt")).cols(S("Score_Amt"))
       << colGroup(S("ClientType_IsDE")).cols(S("ClientType_IsDE"))
       << codeRow(S("cAmtMode"), S("AmtMode_ID"), S("AmtMode_Name"), 0, S("欠款"))
       << codeRow(S("cAmtMode"), S("AmtMode_ID"), S("AmtMode_Name"), -1, S("储值卡刷卡"))
       << colGroup(S("mRemain_Num")).cols(S("mRemain_Num"))
       << colInGroup(S("Cn_Birth"), S("aClient")).cols(S("Cn_Birth in aClient"))
       << colGroup(S("Cs_Seller")).cols(S("Cs_Seller"))
       << colInGroup(S("InVoiceState"), S("aOutMemo")).cols(S("InVoiceState in aOutMemo"))
       << colGroup(S("Audit_SState")).cols(S("Audit_SState"))
       << colGroup(S("Birth_Cal")).cols(S("Birth_Cal"))
       << indexGroup(S("idx_aMaterial1"), S("aMaterial"), S("M_Abbr"))
       << indexGroup(S("IDX_AAUDITOR1"), S("aAuditor"), S("MATERIAL_ID"))
       << indexGroup(S("IDX_AOUTMEMO1"), S("aOutMemo"), S("Material_ID"))
       << indexGroup(S("IDX_AMATERIAL_TYPE"), S("aMaterial"), S("Material_BigType,Material_TinyType"))
       << colGroup(S("GSPEnd_Date")).cols(S("GSPEnd_Date"))
       << colGroup(S("LicenseEnd_Date")).cols(S("LicenseEnd_Date"));
    // These tables come before the groups below that alter gRecHis, gReciCn, gReciWest and
    // gMediCare within the same batch.
    for (const char* t : {"gPreBook", "gRecHis", "gRecModal", "gReciCn", "gReciWest", "gReciFee", "gRecipe", "gMediCare"}) {
        Group x = tableGroup(QLatin1String(t)).only(Editions::Medicine);
        // Both sides are wrapped because comparing two const char pointers would compare
        // addresses, not text. The delete belongs to the gRecHis group, so it goes by that group's
        // test: a row of this name entered again later, when the table already exists, is kept.
        if (QLatin1String(t) == QLatin1String("gRecHis"))
            x.sql(S("delete from cMetier where Metier_Name='医生'"));
        b2 << x;
    }
    // Dropping RowNo and adding it again discards its numbers, so existing gMediCare rows hold
    // NULL in it afterwards. The two statements must keep their order, as a table cannot have two
    // columns of one name. The Leaguer_Card group also changes two types in gStoreRec, a table
    // that CreateTablesMSGroups brings for the same editions.
    b2 << tableGroup(S("cMediKind")).only(Editions::Medicine)
       << colGroup(S("Client_Prize")).only(Editions::Medicine)
              .sql(S("alter table gMediCare drop column RowNo"))
              .sql(S("alter table gMediCare add RowNo int"))
       << colInGroup(S("Leaguer_Card"), S("gRecHis")).only(Editions::Medicine)
              .msType(S("gStoreRec"), S("Need_Temprt"), S("varchar(30)"))
              .msType(S("gStoreRec"), S("Need_Humid"), S("varchar(30)"))
              .cols(S("Leaguer_Card in gRecHis"))
       << colInGroup(S("wInit_Diag"), S("gRecHis")).only(Editions::Medicine).cols(S("wInit_Diag in gRecHis"))
       << colInGroup(S("Unit_Price"), S("gReciCn")).only(Editions::Medicine).cols(S("Unit_Price in gReciCn"))
       << colInGroup(S("Ji_Num"), S("gReciCn")).only(Editions::Medicine).cols(S("Ji_Num in gReciCn"))
       << colInGroup(S("Unit_Num"), S("gReciCn")).only(Editions::Medicine).cols(S("Unit_Num in gReciCn"))
       << colInGroup(S("DoNum_Unit"), S("gReciWest")).only(Editions::Medicine).cols(S("DoNum_Unit in gReciWest"))
       << always(S("gRecHis.Age")).only(Editions::Medicine).msType(S("gRecHis"), S("Age"), S("varchar(20)"));
    // The category goes in before the goods that refer to it by 'FW'. The second group tests only
    // for FW000000 but inserts the small type and three goods, so a database that has FW000000
    // gets none of the others from here. A further service item needs a group with its own test.
    // The '-' in MidType_ID is the value that the Web_Addr step below also puts in place of NULL.
    b2 << rowMissingGroup(S("service goods category"), S("select count(*) from cMaterialBigType where MaterialBigType_ID='FW'"))
              .only(Editions::Pradomi)
              .sql(S("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('FW', '服务')"))
       << rowMissingGroup(S("service goods"), S("select count(*) from aMaterial where Material_ID='FW000000'"))
              .only(Editions::Pradomi)
              .sql(S("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) values ('FW', '-', '00', '处方费用')"))
              .sql(S("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, M_Abbr, Retail_Price) values ('FW000000', '挂号费', 'FW', '-', '00', 'Y', 'GHF', 2)"))
              .sql(S("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, M_Abbr, Retail_Price) values ('FW000001', '中药费', 'FW', '-', '00', 'Y', 'ZYF', 0)"))
              .sql(S("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, M_Abbr, Retail_Price) values ('FW000002', '西药费', 'FW', '-', '00', 'Y', 'XYF', 0)"));
    // The names cover several tables, and three of them bring a new table along, so a group cannot
    // be taken out of the list without checking the branches below. IsConSign, Settle_Num and the
    // rest are for the one edition only.
    for (const char* c : {"FixMode_ID", "Settle_Num", "CarPre_Date", "IsAdded", "Work_Time", "IsConSign", "FixYear_No",
                          "IsCareWarn", "Fix_Per", "Client_Prize", "Work_Fee", "Client_IDF", "Settle_SignMan",
                          "Settle_Remark", "OutFac_ChkMan", "KeepFix_Period"})
    {
        Group x = colGroup(QLatin1String(c)).only(Editions::Keltrix);
        // Three of the groups bring a table with them.
        if (QLatin1String(c) == QLatin1String("FixMode_ID"))
            x.table(S("cFixMode"));
        else if (QLatin1String(c) == QLatin1String("Settle_Num"))
            x.table(S("bSettle"));
        else if (QLatin1String(c) == QLatin1String("CarPre_Date"))
            x.table(S("bCarPre"));
        b2 << x.cols(QLatin1String(c));
    }
    // bSettle arrives with the Settle_Num group of the loop above, for the same edition, so this
    // index has to come after the loop.
    b2 << indexGroup(S("IDX_BSETTLE1"), S("bSettle"), S("Material_ID")).only(Editions::Keltrix);
    // The Indent_State group goes by its column, not by the code row, so the insert carries its
    // own test: if cEarnType already has row 4 the count is 1 and nothing is inserted. Without it
    // a database with the row but not the column would get it twice or fail on the key.
    b2 << colGroup(S("Factory_Code")).cols(S("Factory_Code"))
       << colGroup(S("BalanceMode_Name")).table(S("cBalanceMode")).cols(S("BalanceMode_Name"))
       << colGroup(S("Indent_State")).table(S("aHold")).table(S("aPact")).cols(S("Indent_State"))
              .sql(S("if (select count(*) from cEarnType where EarnType_ID=4) = 0 insert into cEarnType (EarnType_ID, EarnType_Name) values ('4', '预收款项')"));
    // The two inserts of the Hold_Days group test for their own rows in the same way: cEarnType
    // and cPayType are separate tables, and either may already have a row 5 without the other.
    b2 << colGroup(S("Fix_Fmt")).cols(S("Fix_Fmt"))
       << colGroup(S("Aim_Addr")).cols(S("Aim_Addr"))
       << colGroup(S("Rid_Amt2")).cols(S("Rid_Amt2"))
       << colGroup(S("Hold_Days")).cols(S("Hold_Days"))
              .sql(S("if (select count(*) from cEarnType where EarnType_ID=5) = 0 insert into cEarnType (EarnType_ID, EarnType_Name) values ('5', '应收欠款')"))
              .sql(S("if (select count(*) from cPayType where PayType_ID=5) = 0 insert into cPayType (PayType_ID, PayType_Name) values ('5', '预付款')"));
    for (const char* c : {"OutH_Num", "OBat_No", "InDent_Date", "RetailPrice_Per"})
        b2 << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    // The stocktake group tests the name in ciBillType only, yet adds row 8 there and row 6 in
    // coBillType. aMateGroup comes with the Pact_Prefix group and so must precede the Client_ID
    // and Mate_Num columns added to it. The aMateFlow key is added only when the table has no
    // primary key of any name, as a table can hold just one.
    b2 << colInGroup(S("Client_Property"), S("aClient")).cols(S("Client_Property in aClient"))
       << rowMissingGroup(S("stocktake bill type"), S("select count(*) from ciBillType where iBillType_Name='盘点自动找平'"))
              .sql(S("insert into ciBillType (iBillType_ID, iBillType_Name) values (8, '盘点自动找平')"))
              .sql(S("insert into coBillType (oBillType_ID, oBillType_Name) values (6, '盘点自动找平')"))
              .msType(S("aClient"), S("Client_Property"), S("Varchar(100)"))
       << colGroup(S("Head_No")).cols(S("Head_No"))
       << colGroup(S("Pact_Prefix")).table(S("aMateGroup")).cols(S("Pact_Prefix"))
              .sql(S("if (select count(*) from ciBillType where iBillType_ID=7) = 0 insert into ciBillType (iBillType_ID, iBillType_Name) values (7, '系统生成')"))
       << rowMissingGroup(S("opening-balance income type"), S("select count(*) from cEarnType where EarnType_ID=0"))
              .sql(S("insert into cEarnType (EarnType_ID, EarnType_Name) values (0, '期初应收款')"))
       << rowMissingGroup(S("opening-balance expense type"), S("select count(*) from cPayType where PayType_ID=0"))
              .sql(S("insert into cPayType (PayType_ID, PayType_Name) values (0, '期初应付款')"))
       << colGroup(S("Get_ComID")).cols(S("Get_ComID"))
       << colGroup(S("mtInput_Date")).cols(S("mtInput_Date"))
              .msType(S("aMaterial"), S("Material_Pattern"), S("varchar(60)"))
              .sql(S("if (select count(*) from sysobjects where parent_obj=object_id('aMateFlow') and xtype='PK') = 0 "
                     "alter table aMateFlow add constraint PK_aMateFlow primary key clustered (ComUnit_ID, List_No)"))
       << colInGroup(S("Client_ID"), S("aMateGroup")).cols(S("Client_ID in aMateGroup"))
       << colInGroup(S("Mate_Num"), S("aMateGroup")).cols(S("Mate_Num in aMateGroup"))
       << colInGroup(S("Check_Man"), S("aOutMemo")).cols(S("Check_Man in aOutMemo"))
       << colInGroup(S("OldIn_Price"), S("aAuditor")).cols(S("OldIn_Price in aAuditor"))
       << colInGroup(S("RecMedi_No"), S("aOutMemo")).cols(S("RecMedi_No in aOutMemo"));
    // The marking must come before the copy into g: the lists are values, so a batch number set on
    // b2 afterwards would not reach g.
    for (Group& x : b2)
        x.inBatch(2);

    // The first two fills touch only NULL rows, so repeating them changes nothing. %LOGDATE% is a
    // placeholder, not SQL, and has to be replaced before the statement is sent. In "Back_Num
    // fills" the count of NULL Back_Num decides for all four updates, so the other three do not
    // run once every stock-in line has a Back_Num. The sLog group looks for an identity column,
    // which colstat=1 marks.
    QList<Group> g = b2;
    // 5, 6, 7: single statements
    g << always(S("Code_Status fills"))
             .sql(S("update cSupplierCom set Code_Status='使用' where Code_Status is NULL\n"
                    "update aClient set Code_Status='使用' where Code_Status is NULL"))
      << always(S("ImPower_Date fill")).sql(S("update cSupplierCom set ImPower_Date=%LOGDATE% where ImPower_Date is NULL"))
      << countGroup(S("Back_Num fills"), S("select count(*) from aAuditor where Back_Num is NULL ")).fromProgram()
             .sql(S("update aAuditor set Back_Num=0 where Back_Num is NULL"))
             .sql(S("update aAuditor set Pre_RetailPrice=0 where Pre_RetailPrice is NULL"))
             .sql(S("update aAuditor set Pre_JobPrice=0 where Pre_JobPrice is NULL"))
             .sql(S("update aMaterial set mtInput_Date=%LOGDATE% where mtInput_Date is NULL"))
      << countGroup(S("sLog identity"), S("select count(*) from syscolumns where id=object_id('sLog') and colstat=1"))
             .fromProgram().item(Item::SLogIdentity);
    // 8: batch 3
    QList<Group> b3;
    b3 << rowMissingGroup(S("transfer and distribution bill types"), S("select count(*) from ciBillType where iBillType_Name='配货入库单'"))
              .progress(10)
              .sql(S("if (select count(*) from ciBillType where iBillType_ID=3) = 0 insert into ciBillType (iBillType_ID, iBillType_Name) values (3, '调拨入库单')"))
              .sql(S("if (select count(*) from ciBillType where iBillType_ID=4) = 0 insert into ciBillType (iBillType_ID, iBillType_Name) values (4, '配货入库单')"))
              .sql(S("if (select count(*) from ciBillType where iBillType_ID=5) = 0 insert into ciBillType (iBillType_ID, iBillType_Name) values (5, '订货单入库')"))
              .sql(S("if (select count(*) from ciBillType where iBillType_ID=6) = 0 insert into ciBillType (iBillType_ID, iBillType_Name) values (6, '回执单入库')"))
              .cols(S("transfer and distribution bill types"))
              .sql(S("update aShouldGet set Rid_Amt=0 where Rid_Amt is NULL"))
              .sql(S("update aShouldGet set RidMark='' where RidMark is NULL"))
       << constraintGroup(S("PK_r_SupplierPay")).dropConstraint(S("r_SupplierPay"), S("PK_r_SupplierPay"))
              .msType(S("r_SupplierPay"), S("Supplier_Com"), S("Varchar(60) not null"))
       << colGroup(S("IsODC")).cols(S("IsODC"))
       << colGroup(S("Mid_Unit")).cols(S("Mid_Unit")).msType(S("aMaterial"), S("ReagentType_ID"), S("Int"))
       << countGroup(S("fee back-fill"), S("select count(*) from aOutMemo where InvoiceFee is NULL"))
              .sql(S("update aOutMemo set TrafficFee=(select top 1 i.Traffic_Fee from aIntegral i where i.ComUnit_ID=aOutMemo.ComUnit_ID "
                     "and i.Order_ID=aOutMemo.Order_ID and i.ScoreOutBase_No=aOutMemo.OutBase_No) where RowNo=1"))
              .sql(S("update aOutMemo set TrafficFee=0 where TrafficFee is NULL"))
              .sql(S("update aOutMemo set CardFee=0 where CardFee is NULL"))
              .sql(S("update aOutMemo set InvoiceFee=0 where InvoiceFee is NULL"));
    for (Group& x : b3)
        x.inBatch(3);
    // Batch 3 is appended behind the fills, already marked. In the HoldAmt group below, the
    // aShouldGet rows of type 20 without a positive amount go first, then the type itself. That
    // delete checks the name as well as the number, so a type 20 that a user created under another
    // name survives.
    g << b3;
    // 9, 10, 11
    g << colGroup(S("HoldAmt")).cols(S("HoldAmt"))
             .sql(S("delete from aShouldGet where EarnType_ID=20 and sReal_Amt<=0"))
             .sql(S("delete from cEarnType where EarnType_ID=20 and EarnType_Name='客户返利'"))
             .msType(S("aClient"), S("BalanceMode_ID"), S("Int"))
      << colGroup(S("SupplySelf_ID")).cols(S("SupplySelf_ID"));
    for (const char* c : {"Gen_Abbr", "SelfDef_No", "Audit_State", "Out_Tax", "Valid_Year"})
        g << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    // IsAgentSale has to be added before the SellerLow_Price step below, which sets its NULL rows
    // to '否'.
    g << colInGroup(S("GSP_No"), S("cSupplierCom")).cols(S("GSP_No in cSupplierCom"))
      << colGroup(S("IsAgentSale")).cols(S("IsAgentSale"))
      << colGroup(S("Def_Num")).cols(S("Def_Num"));
    // 12: while aMaterial has no SellerLow_Price, each its own statement
    auto seq = [](const QString& name) {
        // All these steps share one test, that aMaterial has no SellerLow_Price, and only the last
        // of them adds the column. It must stay last: once the column exists, the remaining steps
        // would be skipped for good. If a run stops halfway, the column is still missing and the
        // next run starts again from the first step, so a step added here must bear being run
        // twice, as a fill limited to NULL rows does.
        Group x = colInGroup(QStringLiteral("SellerLow_Price"), QStringLiteral("aMaterial")).fromProgram();
        // The name from colInGroup would be the same for all six steps; replacing it tells them
        // apart.
        x.name = name;
        return x;
    };
    // The back-fills use "select top 1" because a subquery that returns several rows is an error
    // in SQL Server, and a sale can have several lines. With no "order by", which of several
    // matching rows supplies the value is not fixed. A row without a match keeps its NULL and is
    // tried again if the step repeats. The Cs_Seller update needs the column that batch 2 adds to
    // be there.
    g << seq(S("Permit_No")).msType(S("cSupplierCom"), S("Permit_No"), S("Varchar(30)")).msType(S("aClient"), S("Permit_No"), S("Varchar(30)"))
      << seq(S("stored-value card mode")).item(Item::StoredCardFix)
      << seq(S("card fills")).sql(S("update aClient set Card_Status='Y' where Card_Status is NULL\n"
                                    "update aClient set CardAdd_Amt=0 where CardAdd_Amt is NULL\n"
                                    "update aClient set CardRemain_Amt=0 where CardRemain_Amt is NULL"))
      << seq(S("Birth_Cal fill")).sql(S("update aClient set Birth_Cal='阳历' where Birth_Cal is NULL"))
      << seq(S("OutInWare_No back-fill"))
             .sql(S("update aOutMemo set OutInWare_No=(select top 1 InWare_No from aAuditor a  where a.List_No=aOutMemo.OutList_No "
                    "and a.ComUnit_ID=aOutMemo.ComUnit_ID)  where OutInWare_No is NULL "))
             .failShows(S("升级时出现严重错误，请用超级管理员登录，然后运行系统菜单下的升级数据库结构命令进行修复！"))
      << seq(S("SellerLow_Price"))
             .sql(S("update aShouldGet set Cs_Seller=(select top 1 o.Co_Seller from aOutMemo o where o.OutBase_No=aShouldGet.OutListNo "
                    "and o.ComUnit_ID=aShouldGet.ComUnit_ID) where Cs_Seller is NULL"))
             .sql(S("update aMaterial set IsAgentSale='否' where IsAgentSale is NULL"))
             .msType(S("aSupplierPay"), S("InListNo"), S("Varchar(15)"))
             .msType(S("aShouldGet"), S("OutListNo"), S("Varchar(15)"))
             .cols(S("SellerLow_Price in aMaterial"));
    // 13
    g << colGroup(S("Acc_Man")).cols(S("Acc_Man"));
    {
        Group k = constraintGroup(S("PK_cMaterialTinyType"));
        k.cols(S("PK_cMaterialTinyType")).sql(S("alter table cMaterialTinyType drop constraint PK_cMaterialTinyType"));
        g << k;
    }
    // Both tables get the same '-' for a missing MidType_ID so that goods and their small types
    // still match on it: in SQL a NULL does not equal another NULL, and such rows would drop out
    // of a join.
    g << colGroup(S("Web_Addr")).cols(S("Web_Addr"))
             .msType(S("aOutMemo"), S("Invoice_No"), S("Varchar(30)"))
             .sql(S("update aMaterial set MidType_ID='-' where MidType_ID is NULL"))
             .sql(S("update cMaterialTinyType set MidType_ID='-' where MidType_ID is NULL"));
    {
        Group k = constraintGroup(S("PK_dAnalysis"));
        // The key is dropped ahead of the type change because it would block it. "not null" is
        // spelled out again since altering a column without it can leave the column nullable, and
        // a primary key cannot be put on a nullable column.
        k.dropConstraint(S("dAnalysis"), S("PK_dAnalysis"))
            .msType(S("dAnalysis"), S("TypeID"), S("Varchar(10) not null"))
            .msType(S("aAuditor"), S("Valid_Date"), S("Varchar(20)"))
            .msType(S("cComUnit"), S("Title_Out"), S("Varchar(60)"))
            .msType(S("cComUnit"), S("Title_In"), S("Varchar(60)"));
        g << k;
    }
    {
        Group k = colGroup(S("Row_Remark"));
        // Row_Remark belongs in several tables, so finding it once proves little, and the group's
        // usual test is replaced by a count with no table given. With 5 such columns the count is
        // below 8 and the group runs; with 8 it is skipped. When another table gains the column,
        // raise this number together with the column steps, or databases that already have 8 will
        // never get it.
        k.guard = Guard::make(Guard::ColumnCountBelow, S("Row_Remark"), {}, 8);
        g << k.cols(S("Row_Remark"));
    }
    g << colGroup(S("Other_AccNo")).cols(S("Other_AccNo"))
      << colGroup(S("M_Weight")).cols(S("M_Weight"));
    {
        Group k = colGroup(S("iBillType_ID"));
        // ciBillType has an iBillType_ID of its own, so a test for mere presence would already be
        // met. The group runs while fewer than 3 columns have this name: at 2 it runs, at 3 it
        // does not.
        k.guard = Guard::make(Guard::ColumnCountBelow, S("iBillType_ID"), {}, 3);
        g << k.cols(S("iBillType_ID"));
    }
    g << colGroup(S("HeadOutBase_No")).cols(S("HeadOutBase_No"))
      << colGroup(S("Chk_Conclu")).cols(S("Chk_Conclu"))
      << always(S("Authorize_No")).msType(S("aMaterial"), S("Authorize_No"), S("Varchar(300)"));
    for (const char* c : {"AmtMode_ID", "Create_Addr", "Bar_No", "Batch_No", "Title_In", "RowNo", "OStorePos_ID",
                          "OShould_Amt", "Top_Num", "pReal_Amt", "sReal_Amt", "IdentityType", "StorePos_ID", "Lowest_Num"})
        g << colGroup(QLatin1String(c)).cols(QLatin1String(c));
    g << colGroup(S("Supplier_Level")).cols(S("Supplier_Level"))
             .msType(S("cComUnit"), S("ComUnit_Level"), S("Varchar(5)"));
    // The widening has to stay ahead of the index groups below. Dropping IDX_AOUTMEMO_CLIENT takes
    // two conditions: the index exists, and its replacement IDX_AOUTMEMO_CLIENTSELLER exists too.
    // Where the replacement was not built, for instance because aOutMemo has no Co_Seller, the old
    // index stays and lookups by client keep their support.
    g << ColumnWidthsGroup();
    // The customer sales summary reads a period's lines grouped by customer and seller in this order
    // (after the widening: SQL Server alters no column that an index holds).
    g << indexGroup(S("IDX_AOUTMEMO_CLIENTSELLER"), S("aOutMemo"), S("ComUnit_ID, Client_ID2, Co_Seller"))
             .ifCount(S("select count(*) from syscolumns where name='Co_Seller' and id=object_id('aOutMemo')"));
    // Its first two columns serve a client's lines: the index of those two alone goes, as it cost
    // every sales line one more index entry.
    g << countGroup(S("IDX_AOUTMEMO_CLIENT gone"),
                    S("select count(*) from sysindexes where name='IDX_AOUTMEMO_CLIENT' and id=object_id('aOutMemo')"))
             .sql(S("drop index aOutMemo.IDX_AOUTMEMO_CLIENT"))
             .ifCount(S("select count(*) from sysindexes where name='IDX_AOUTMEMO_CLIENTSELLER' and id=object_id('aOutMemo')"));
    // A case record's lines are read by prescription number, its direct sales counted by record.
    g << indexGroup(S("IDX_GRECICN_RECIPE"), S("gReciCn"), S("ComUnit_ID, Recipe_No"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from syscolumns where name='Recipe_No' and id=object_id('gReciCn')"));
    // The prescription column is called wRecipe_No in gReciWest and Recipe_No in gReciCn, so the
    // index and its test must both use this table's own spelling.
    g << indexGroup(S("IDX_GRECIWEST_RECIPE"), S("gReciWest"), S("ComUnit_ID, wRecipe_No"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from syscolumns where name='wRecipe_No' and id=object_id('gReciWest')"));
    g << indexGroup(S("IDX_GRECIFEE_FEENO"), S("gReciFee"), S("ComUnit_ID, Fee_No"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from syscolumns where name='Fee_No' and id=object_id('gReciFee')"));
    // Only the case records count them (the medicine editions): elsewhere the sales lines' index by
    // case record goes, as it cost every sales line an entry.
    g << indexGroup(S("IDX_AOUTMEMO_RECMEDI"), S("aOutMemo"), S("ComUnit_ID, RecMedi_No"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from syscolumns where name='RecMedi_No' and id=object_id('aOutMemo')"));
    // Batch 2 adds RecMedi_No to aOutMemo without an edition limit, so the column alone does not
    // tell whether the index is wanted; the edition does. This group and the one above cover
    // opposite editions, and the count keeps the drop from failing where the index was never
    // built.
    g << countGroup(S("IDX_AOUTMEMO_RECMEDI gone"),
                    S("select count(*) from sysindexes where name='IDX_AOUTMEMO_RECMEDI' and id=object_id('aOutMemo')"))
             .only(Editions::NotMedicine)
             .sql(S("drop index aOutMemo.IDX_AOUTMEMO_RECMEDI"));
    // The case-record query lists visits by date; a sales-out's registered prescriptions by its number.
    g << indexGroup(S("IDX_GRECHIS_SEEDATE"), S("gRecHis"), S("ComUnit_ID, See_Date"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from syscolumns where name='See_Date' and id=object_id('gRecHis')"));
    g << indexGroup(S("IDX_GRECIPE_OUTBASE"), S("gRecipe"), S("ComUnit_ID, OutBase_No"))
             .only(Editions::Medicine)
             .ifCount(S("select count(*) from syscolumns where name='OutBase_No' and id=object_id('gRecipe')"));
    // The money reports total a unit's receipts and payments over a period.
    g << indexGroup(S("IDX_ASHOULDGET_GETDATE"), S("aShouldGet"), S("ComUnit_ID, sGet_Date"))
             .ifCount(S("select count(*) from syscolumns where name='sGet_Date' and id=object_id('aShouldGet')"));
    // Unit first, date second: with the unit fixed, a period is one unbroken stretch of the index.
    // The other order would mix the entries of all units within the period.
    g << indexGroup(S("IDX_ASUPPLIERPAY_PAYDATE"), S("aSupplierPay"), S("ComUnit_ID, sPay_Date"))
             .ifCount(S("select count(*) from syscolumns where name='sPay_Date' and id=object_id('aSupplierPay')"));
    return g;
}

} // namespace upgrade
