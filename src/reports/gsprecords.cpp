// The GSP record kinds as one table and the builder that reads it: statement, labels, layout and
// viewer of a kind from the report centre's panel.

#include "reports/gsprecords.h"

#include <QDate>

#include "core/msghost.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "printing/builders/trpt_gsp1_f.h"
#include "printing/builders/trpt_gsp3_f.h"
#include "printing/builders/trpt_gsp_f.h"
#include "printing/builders/trpt_gspout_f.h"
#include "reports/gspviewers.h"

namespace reports {

namespace {


// "%E" stands for the dialect's blank date as a literal.
const char* const kValidDate = "case when a.Valid_Date = %E then null else a.Valid_Date end as Valid_Date";

// Used twice: as the select list of the purchase acceptance kind and, with more columns added, in
// the statement of its viewer. Because it sums In_Num, every other column here must also stand in
// kBuyChkGroup; a column added to one alone makes the database reject the query. It reads
// h.ReagentType_Name, so both statements need the dosage form join.
const char* const kBuyChkSelect =
    "a.InWare_No,a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name,   b.Material_Pattern, "
    "e.MaterialUnit_Name,sum(a.In_Num) as In_Num, a.Unit_Price, a.In_Date,b.Create_Addr,b.Reg_Mark,b.Authorize_No,  "
    "a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller,a.Chk_Man";
// The unit price and the inspector are part of the group, so two lines that differ only in price
// or in Chk_Man stay two rows. Lines alike in all these columns merge: quantities 10 and 5 become
// one row of 15.
const char* const kBuyChkGroup =
    " group by a.InWare_No,a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name, "
    "e.MaterialUnit_Name,Material_Pattern,b.Create_Addr,b.Reg_Mark,b.Authorize_No, "
    " a.In_Date,a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller,a.Chk_Man, a.Unit_Price";
// The leading blank is needed: the group lists end without one and the two texts are joined
// directly. The sort columns must also be in the group list of each kind that uses this order.
const char* const kStockOrder = " order by a.In_Date,a.Material_ID,Material_Pattern";
// Sorts by date alone, so the order of lines within one day is left to the database.
const char* const kSalesOrder = " order by a.PerOut_Date ";

// The rows are filled by position in the order of GspKind's members, so a member added there must
// be added at the same place in every row. The three flags after the order text are reagentJoin,
// byDocument and byNames: reagentJoin must be true wherever the select list reads from h, and only
// Stock rows may read from c. In a grouped row each plain column of the select list is repeated in
// the group list. Lines of 10 and 5 at price 2 give one row with In_Num 15 and In_Amt 30.
const QList<GspKind> kKinds = {
    {"{G}购进记录", GspSide::Stock, false,
     "a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name,   b.Material_Pattern, e.MaterialUnit_Name,"
     "sum(a.In_Num) as In_Num, a.Unit_Price, sum(a.In_Num*a.Unit_Price) as In_Amt,a.In_Date,b.Create_Addr,b.Reg_Mark,"
     "b.Authorize_No,  a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller,a.Row_Remark",
     " group by a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name, e.MaterialUnit_Name,Material_Pattern,"
     "b.Create_Addr,b.Reg_Mark,b.Authorize_No,  a.In_Date,a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller, "
     "a.Unit_Price,a.Row_Remark",
     kStockOrder, true, false, false, GspLayout::BuyRec, GspLayout::BuyRec, GspTitle::Designed, true, false, GspPerson::None, GspPerson::None, GspViewer::BuyRec},
    {"{G}购进验收记录", GspSide::Stock, false, kBuyChkSelect, kBuyChkGroup, kStockOrder, true, true, false, GspLayout::BuyChkWide,
     GspLayout::BuyChkWrapped, GspTitle::Entry, true, true, GspPerson::ColumnOrEntry, GspPerson::None, GspViewer::BuyChkRec},
    {"医疗器械进货验收记录", GspSide::Stock, false,
     "a.InWare_No,a.ComUnit_ID,a.Material_ID,b.Material_Name,   b.Material_Pattern, e.MaterialUnit_Name,"
     "sum(a.In_Num) as In_Num, a.Unit_Price, a.In_Date,b.Authorize_No,  case a.Valid_Date when '' then null else "
     "a.Valid_Date end Valid_Date,  case a.Create_Date when %E then null else a.Create_Date end Create_Date,  "
     "a.Batch_No,a.Chk_Man,c.SupplierCom_Name  ",
     " group by a.InWare_No,a.ComUnit_ID,a.Material_ID,b.Material_Name, e.MaterialUnit_Name,Material_Pattern,"
     "b.Authorize_No,  a.In_Date,a.Batch_No,a.Chk_Man,a.Valid_Date,c.SupplierCom_Name,a.Unit_Price,a.Create_Date",
     kStockOrder, false, true, false, GspLayout::DeviceChk, GspLayout::DeviceChk, GspTitle::Designed, true, true, GspPerson::FirstRowOrEntry,
     GspPerson::None, GspViewer::None},
    {"保健食品购进验收记录", GspSide::Stock, false,
     "a.InWare_No,a.ComUnit_ID,a.Material_ID,b.Material_Name, h.ReagentType_Name,   b.Material_Pattern, "
     "e.MaterialUnit_Name,sum(a.In_Num) as In_Num, a.Unit_Price, a.In_Date,b.Authorize_No,  case a.Valid_Date when '' "
     "then null else a.Valid_Date end Valid_Date,  a.Batch_No,a.Chk_Man,c.SupplierCom_Name",
     " group by a.InWare_No,a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name, e.MaterialUnit_Name,"
     "Material_Pattern,b.Authorize_No,  a.In_Date,a.Batch_No,a.Chk_Man,a.Valid_Date,c.SupplierCom_Name,a.Unit_Price",
     kStockOrder, true, true, false, GspLayout::FoodChk, GspLayout::FoodChk, GspTitle::Designed, true, true, GspPerson::FirstRowOrEntry, GspPerson::None,
     GspViewer::None},
    {"{G}入库记录", GspSide::Stock, false,
     "a.ComUnit_ID,a.Material_ID,b.Material_Name,   b.Material_Pattern, e.MaterialUnit_Name,sum(a.In_Num) as In_Num, "
     "a.Unit_Price,a.Chk_Conclu,a.InWare_No, sum(a.In_Num*a.Unit_Price) as In_Amt,a.In_Date,b.Create_Addr,b.Reg_Mark,"
     "b.Authorize_No,  a.Batch_No,a.Chk_Man,a.Valid_Date,c.SupplierCom_Name,c.S_Seller,a.Row_Remark",
     " group by a.ComUnit_ID,a.Material_ID,b.Material_Name,a.InWare_No, e.MaterialUnit_Name,Material_Pattern,"
     "b.Create_Addr,b.Reg_Mark,b.Authorize_No,a.Chk_Conclu,  a.In_Date,a.Batch_No,a.Chk_Man,a.Valid_Date,"
     "c.SupplierCom_Name,c.S_Seller, a.Unit_Price,a.Row_Remark",
     kStockOrder, false, false, false, GspLayout::InRec, GspLayout::InRec, GspTitle::Designed, true, false, GspPerson::FirstRowOrEntry, GspPerson::None,
     GspViewer::None},
    {"{G}入库验收记录", GspSide::Stock, false,
     "a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name,   b.Material_Pattern, e.MaterialUnit_Name,"
     "sum(a.In_Num) as In_Num, a.Unit_Price,a.Chk_Conclu,a.Face_Quali, sum(a.In_Num*a.Unit_Price) as In_Amt,a.In_Date,"
     "b.Create_Addr,b.Reg_Mark,b.Authorize_No,  a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller,a.Chk_Man",
     " group by a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name, e.MaterialUnit_Name,Material_Pattern,"
     "b.Create_Addr,b.Reg_Mark,b.Authorize_No,a.Chk_Conclu,a.Face_Quali,  a.In_Date,a.Batch_No,a.Valid_Date,"
     "c.SupplierCom_Name,c.S_Seller,a.Chk_Man, a.Unit_Price",
     kStockOrder, true, false, false, GspLayout::InChkWide, GspLayout::InChkWrapped, GspTitle::Designed, true, false, GspPerson::ColumnOrEntry,
     GspPerson::None, GspViewer::None},
    {"购进{G}退回记录", GspSide::Stock, true,
     "a.ComUnit_ID,a.Material_ID,b.Material_Name,   b.Material_Pattern, e.MaterialUnit_Name,sum(a.In_Num) as In_Num, "
     "a.Unit_Price, sum(a.In_Num*a.Unit_Price) as In_Amt,a.In_Date,b.Create_Addr,b.Reg_Mark,b.Authorize_No,  "
     "a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller,a.In_Name,a.InWare_No",
     " group by a.ComUnit_ID,a.Material_ID,b.Material_Name, e.MaterialUnit_Name,Material_Pattern,b.Create_Addr,"
     "b.Reg_Mark,b.Authorize_No,a.InWare_No,  a.In_Date,a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller, "
     "a.Unit_Price,a.In_Name",
     kStockOrder, false, false, false, GspLayout::BuyBack, GspLayout::BuyBack, GspTitle::Designed, true, false, GspPerson::None, GspPerson::None, GspViewer::None},
    {"订货计划", GspSide::Stock, false,
     "a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name,   b.Material_Pattern, e.MaterialUnit_Name,"
     "sum(a.In_Num) as In_Num, a.Unit_Price,a.Chk_Conclu,a.Face_Quali, sum(a.In_Num*a.Unit_Price) as In_Amt,a.In_Date,"
     "b.Create_Addr,b.Reg_Mark,b.Authorize_No,  a.Batch_No,a.Valid_Date,c.SupplierCom_Name,c.S_Seller",
     " group by a.ComUnit_ID,a.Material_ID,b.Material_Name,h.ReagentType_Name, e.MaterialUnit_Name,Material_Pattern,"
     "b.Create_Addr,b.Reg_Mark,b.Authorize_No,a.Chk_Conclu,a.Face_Quali,  a.In_Date,a.Batch_No,a.Valid_Date,"
     "c.SupplierCom_Name,c.S_Seller, a.Unit_Price",
     kStockOrder, true, false, false, GspLayout::OrderPlan, GspLayout::OrderPlan, GspTitle::Designed, false, false, GspPerson::None, GspPerson::None,
     GspViewer::None},
    {"订货记录", GspSide::Stock, false,
     "a.In_Date-7 as In_Date,c.SupplierCom_Name,b.Material_Name,b.Material_Pattern,b.Create_Addr,a.In_Num", "", "",
     false, false, true, GspLayout::OrderRec, GspLayout::OrderRec, GspTitle::UnitAndKind, true, false, GspPerson::None, GspPerson::None, GspViewer::InRec},
    {"{G}销售记录", GspSide::Sales, false,
     "a.Material_ID,b.Material_Name,h.ReagentType_Name,b.Material_Pattern,%V,b.Create_Addr,e.MaterialUnit_Name,"
     "a.PerOut_Num,a.Out_UnitPrice,a.PerOut_Num*a.Retail_Price as Sell_Amt,a.PerOut_Date,a.Client_Name,a.Batch_No",
     "", kSalesOrder, true, false, true, GspLayout::OutRec, GspLayout::OutRec, GspTitle::Designed, true, false, GspPerson::None, GspPerson::None, GspViewer::None},
    {"{G}出库复核记录", GspSide::Sales, false,
     "b.Material_Name,h.ReagentType_Name,b.Material_Pattern,b.Create_Addr,a.Batch_No,%V,e.MaterialUnit_Name,"
     "a.PerOut_Num,a.Out_UnitPrice,a.PerOut_Num*a.Retail_Price as Sell_Amt,a.PerOut_Date,a.Client_Name,a.Face_Quali,"
     "a.Audit_Man,a.Check_Man",
     "", kSalesOrder, true, false, true, GspLayout::OutReview, GspLayout::OutReview, GspTitle::Designed, true, false, GspPerson::None, GspPerson::None,
     GspViewer::None},
    {"售后{G}退回记录", GspSide::Sales, true,
     "a.Material_ID,b.Material_Name,b.Material_Pattern,b.Create_Addr,b.Reg_Mark,b.Authorize_No,%V,a.Batch_No,"
     "e.MaterialUnit_Name,a.PerOut_Num,a.Client_Name,a.PerOut_Date,a.OutBase_No,a.Face_Quali,a.Row_Remark,a.Keep_Man",
     "", kSalesOrder, false, false, true, GspLayout::SaleBack, GspLayout::SaleBack, GspTitle::Designed, true, false, GspPerson::None,
     GspPerson::FirstRowOrNone, GspViewer::None},
    {"售后退回{G}检查验收记录", GspSide::Sales, true,
     "a.Material_ID,b.Material_Name,b.Material_Pattern,b.Create_Addr,b.Reg_Mark,b.Authorize_No,%V,a.Batch_No,"
     "e.MaterialUnit_Name,a.PerOut_Num,a.Client_Name,a.PerOut_Date,a.Face_Quali,case when a.Audit_Date = %E then null "
     "else a.Audit_Date end as Audit_Date,a.Chk_Man",
     "", kSalesOrder, false, false, true, GspLayout::SaleBackChk, GspLayout::SaleBackChk, GspTitle::Designed, true, false, GspPerson::FirstRowOrNone,
     GspPerson::None, GspViewer::None},
    {"购货单位订货记录", GspSide::Sales, false,
     "a.PerOut_Date,a.Client_Name,b.Material_Name,b.Material_Pattern,b.Create_Addr,a.PerOut_Num", "", kSalesOrder,
     false, false, true, GspLayout::ClientOrder, GspLayout::ClientOrder, GspTitle::UnitAndKind, true, false, GspPerson::None, GspPerson::None, GspViewer::None},
};

// The literals hold Chinese text as UTF-8 bytes, so they have to be decoded as UTF-8; a Latin-1
// conversion would garble the names and labels.
QString gspText(const char* text) { return QString::fromUtf8(text); }

// Turns a select list of the table into SQL by filling in its two place marks, %V for the expiry
// date column and %E for the blank date.
QString selectText(const char* select, const GspSettings& settings)
{
    // %V has to go first, because the text it brings in contains a %E of its own; in the other
    // order that mark would stay in the SQL. The blank date goes in as text, not as a bound value,
    // so emptyDate must arrive already quoted.
    return gspText(select).replace(QLatin1String("%V"), QLatin1String(kValidDate)).replace(QLatin1String("%E"), settings.emptyDate);
}

// Fixes the aliases the select lists, conditions and orders rely on: a for the line, b for the
// goods, e for the unit of measure, c for the supplier and h for the dosage form.
QString fromText(GspSide side, bool reagent)
{
    QString from = side == GspSide::Stock ? QStringLiteral(" from aAuditor a ") : QStringLiteral(" from aOutMemo a ");
    // Left joins keep a line whose goods or unit of measure has no match; its joined columns are
    // then null. A condition on b, such as the category, still drops such a line.
    from += QStringLiteral(" left join aMaterial b on a.Material_ID=b.Material_ID "
                           " left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit ");
    // A supplier is matched by unit and code together, so the same supplier code in another unit
    // brings in neither a wrong name nor a duplicate of the line. Sales statements have no alias
    // c.
    if (side == GspSide::Stock)
        from += QStringLiteral(" left join cSupplierCom c on c.ComUnit_ID = a.ComUnit_ID and a.Supplier_Com=c.SupplierCom_ID ");
    // The dosage form hangs on the goods, so this join must come after that of b.
    if (reagent)
        from += QStringLiteral(" left join cReagentType h on b.ReagentType_ID = h.ReagentType_ID ");
    return from;
}

// The goods category: nothing without the big class; the middle and small classes under it.
SqlPiece categoryCondition(const hooks::reports::GspRecordRequest& r, bool byNames)
{
    // Text and values are added together, piece by piece, so the values keep the order of the
    // question marks they belong to.
    SqlPiece piece;
    const QString big = (byNames ? r.bigTypeName : r.bigType).trimmed();
    if (big.isEmpty())
        return piece;
    // The middle and small class are tested independently of each other. Big "01", middle empty
    // and small "03" gives two conditions with the values "01" and "03"; a middle or small class
    // without a big one has no effect.
    const QString mid = (byNames ? r.midTypeName : r.midType).trimmed();
    const QString tiny = (byNames ? r.tinyTypeName : r.tinyType).trimmed();
    if (!byNames) {
        // By codes, the columns of the goods are compared directly and no class table is needed.
        piece += SqlPiece{QStringLiteral(" and b.Material_BigType = ? "), {big}};
        if (!mid.isEmpty())
            piece += SqlPiece{QStringLiteral(" and b.MidType_ID = ? "), {mid}};
        if (!tiny.isEmpty())
            piece += SqlPiece{QStringLiteral(" and b.Material_TinyType = ? "), {tiny}};
        return piece;
    }
    // By names, the goods hold only the codes, so each name is looked up in its class table
    // through exists. Unlike a join, this can't multiply the lines when a name occurs twice.
    piece += SqlPiece{QStringLiteral(" and exists(select 1 from cMaterialBigType x where x.MaterialBigType_ID=b.Material_BigType"
                                     " and x.MaterialBigType_Name = ?) "),
                      {big}};
    // The lookup is tied to the big class of the goods as well, so a middle class with the same
    // code under another big class doesn't count.
    if (!mid.isEmpty())
        piece += SqlPiece{QStringLiteral(" and exists(select 1 from cMidType x where x.MaterialBigType_ID=b.Material_BigType"
                                         " and x.MidType_ID=b.MidType_ID and x.MidType_Name = ?) "),
                          {mid}};
    // The small class is tied to both levels above it. Goods with a null MidType_ID never match
    // here, even if the small class name fits.
    if (!tiny.isEmpty())
        piece += SqlPiece{QStringLiteral(" and exists(select 1 from cMaterialTinyType x where x.MaterialBigType_ID=b.Material_BigType"
                                         " and x.MidType_ID=b.MidType_ID and x.MaterialTinyType_ID=b.Material_TinyType"
                                         " and x.MaterialTinyType_Name = ?) "),
                          {tiny}};
    return piece;
}

// The lines of the kind's side, sign, unit, period, audit, document and category.
SqlPiece conditions(const GspKind& k, const hooks::reports::GspRecordRequest& r, const GspSettings& settings, bool byNames)
{
    // The side picks the column names once; the conditions below are then the same for stock-in
    // and sales-out lines.
    const bool stock = k.side == GspSide::Stock;
    const QString qty = stock ? QStringLiteral("a.In_Num") : QStringLiteral("a.PerOut_Num");
    const QString date = stock ? QStringLiteral("a.In_Date") : QStringLiteral("a.PerOut_Date");
    // The sign is tested on the single line, before any grouping. Lines of 10 and -3 therefore
    // don't net to 7: the 10 goes to the ordinary kinds, the -3 to the return kinds, and a line of
    // 0 appears in neither.
    SqlPiece piece{QStringLiteral(" where 1=1 and ") + qty + (k.returns ? QStringLiteral(" < 0 ") : QStringLiteral(" > 0 ")), {}};
    piece += SqlPiece{QStringLiteral(" and a.ComUnit_ID = ? "), {r.unitId}};
    // Both ends of the period are included. The request's dates must be ISO texts such as
    // 2024-03-01; fromString gives an invalid date for anything else. The test is on the stored
    // date, also for the order record, whose select list shows In_Date-7.
    piece += SqlPiece{QStringLiteral(" and ") + date + QStringLiteral(" between ? and ? "),
                      {QDate::fromString(r.startDate, Qt::ISODate), QDate::fromString(r.endDate, Qt::ISODate)}};
    // Each side has its own audit parameter: needInAudit for stock-in lines, needAudit for
    // sales-out lines. With the parameter off, unaudited lines are listed too.
    if (stock ? settings.needInAudit : settings.needAudit)
        piece += QStringLiteral(" and a.Audit_State='V' ");
    // The number is trimmed for the test and for the value alike, so an entry of blanks means no
    // restriction rather than a search for blanks.
    if (k.byDocument && !r.inWareNo.trimmed().isEmpty())
        piece += SqlPiece{QStringLiteral(" and a.InWare_No = ? "), {r.inWareNo.trimmed()}};
    piece += categoryCondition(r, byNames);
    return piece;
}

// grouped: with the kind's grouping and order (else the lines as they stand).
SqlPiece statementOf(const GspKind& k, const QString& select, const hooks::reports::GspRecordRequest& r,
                     const GspSettings& settings, bool byNames, bool reagent, bool grouped = true)
{
    // The caller must pass reagent as true if the select list reads from h. The values gathered
    // here are those of the conditions only; a question mark inside the select list isn't covered
    // by them. For the order record, the exists test added below also drops goods whose big class
    // isn't found in the class table.
    SqlPiece statement{QStringLiteral("select ") + select + fromText(k.side, reagent), {}};
    statement += conditions(k, r, settings, byNames);
    // The order record leaves the services out, as its class names them.
    if (k.layout == GspLayout::OrderRec)
        statement += SqlPiece{QStringLiteral(" and exists(select 1 from cMaterialBigType g where g.MaterialBigType_ID="
                                             "b.Material_BigType and g.MaterialBigType_Name <> ?) "),
                              {gspText("服务")}};
    // Without grouping the order goes as well, so the select list must then hold plain columns and
    // no sum. For kinds with an empty group text, both settings leave the lines single.
    return grouped ? statement + gspText(k.groupBy) + gspText(k.orderBy) : statement;
}

// Settles a person label before any row is read. Where the name has to come from the data, the
// label stays empty and the column's name is put into fromRow, for ResolveGspLabels to use later;
// otherwise fromRow isn't touched. The caller must pass a valid pointer for it.
QString personLabel(GspPerson person, bool parameter, const QString& entry, const QString& field, QString* fromRow)
{
    switch (person) {
    case GspPerson::Entry:
        return entry;
    // With the parameter on, the name prints in each row's column, so the label is left empty.
    // BuildGspPlan sets inspectorColumn by the same test, and the two must stay in step.
    case GspPerson::ColumnOrEntry:
        return parameter ? QString() : entry;
    // The entry is used only with the parameter off. With it on, a blank name in the first row
    // doesn't fall back to the entry.
    case GspPerson::FirstRowOrEntry:
        if (parameter)
            *fromRow = field;
        return parameter ? QString() : entry;
    case GspPerson::FirstRowOrNone:
        if (parameter)
            *fromRow = field;
        return {};
    case GspPerson::None:
        break;
    }
    return {};
}

// Holds the one replaceable display routine. It is handed out by reference so that
// SetGspLayoutShow can exchange it in place; being local, it is set up at first use, whatever the
// start order of other statics.
GspLayoutShow& layoutShow()
{
    static GspLayoutShow show = &ShowGspLayout;
    return show;
}

// Begins with a comma because it is appended to a finished select list. Its question mark stands
// before those of the conditions, yet the plan's values don't include it: whoever runs the
// statement must bind the certificate first and the plan's values after it.
const char* const kAcceptanceViewerColumns =
    ",'有' as Trade_Mark,cast(? as varchar(60)) as Fit_Cert,'包装外观检查质量合格' as Pack_Check,'入库' as Opinion";

} // namespace

const QList<GspKind>& GspKinds() { return kKinds; }

// With the goods word "商品", "{G}购进记录" becomes "商品购进记录"; a name without the mark, such as "订货计划",
// stays as it is.
QString GspKindName(const GspKind& kind, const QString& goodsWord)
{
    return gspText(kind.name).replace(QLatin1String("{G}"), goodsWord);
}

// Compares the complete shown name, so the caller has to use the same goods word the name was
// built with. The pointer leads into the constant table and stays valid while the program runs,
// which is why a plan can keep it.
const GspKind* FindGspKind(const QString& name, const QString& goodsWord)
{
    for (const GspKind& k : kKinds)
        if (GspKindName(k, goodsWord) == name)
            return &k;
    return nullptr;
}

GspSettings GspSettings::FromSysPara(const TSQLLang& lang)
{
    GspSettings g;
    g.goodsWord = SysPara.GoodsTitle.isEmpty() ? gspText("商品") : SysPara.GoodsTitle;
    // Only an exact capital "Y" switches a parameter on; an empty or lower-case value counts as
    // off.
    const auto yes = [](const QString& v) { return v == QLatin1String("Y"); };
    g.needInAudit = yes(SysPara.Need_InAudit);
    g.needAudit = yes(SysPara.NeedAudit);
    g.viewChkMan = yes(SysPara.ViewChkMan);
    g.viewKeepMan = yes(SysPara.ViewKeepMan);
    g.outReCheckMan = yes(SysPara.OutReCheckMan);
    // Quoted here because selectText puts it straight into the SQL text.
    g.emptyDate = lang.Quote(lang.EmptyDate);
    return g;
}

// Works from its arguments and the table of kinds alone, without a database or global parameters,
// so a plan can be built and checked without running a report.
GspPlan BuildGspPlan(const hooks::reports::GspRecordRequest& r, const GspSettings& settings)
{
    GspPlan plan;
    // For an unknown name the plan goes back with its kind still null; callers must test that
    // before using the rest.
    const GspKind* k = FindGspKind(r.reportName, settings.goodsWord);
    if (!k)
        return plan;
    plan.kind = k;
    plan.name = GspKindName(*k, settings.goodsWord);
    // Any paper other than "A3", an empty one included, takes the wrapped layout. For the purchase
    // acceptance A4 gives BuyChkWrapped; kinds with one layout name it in both members, so the
    // paper makes no difference.
    const bool wide = r.paperSize.trimmed() == QLatin1String("A3");
    plan.layout = wide ? k->layout : k->wrapped;
    plan.statement = statementOf(*k, selectText(k->select, settings), r, settings, k->byNames, k->reagentJoin);

    GspLabels& l = plan.labels;
    l.unit = k->unitPrefix ? gspText("单位名称：") + r.unitName : r.unitName;
    l.maker = gspText("制表人：") + r.maker;
    l.reportDate = gspText("制表日期：") + r.reportDate;
    l.period = r.dateCaption;
    // A kind with GspTitle::Designed passes both tests and keeps an empty title, which means that
    // the layout's own title stays.
    if (k->title == GspTitle::Entry)
        l.title = r.title;
    else if (k->title == GspTitle::UnitAndKind)
        l.title = r.unitName + plan.name;
    // An empty text would mean that the label keeps its design, so a missing number is given as
    // one blank, which clears the label instead.
    if (k->docLabel)
        l.docNo = gspText("入库单号：") + (r.inWareNo.trimmed().isEmpty() ? QStringLiteral(" ") : r.inWareNo.trimmed());
    // The last argument receives "Chk_Man" only for the kinds that take the first row's name while
    // viewChkMan is on.
    l.inspector = personLabel(k->inspector, settings.viewChkMan, r.acceptMan, QStringLiteral("Chk_Man"), &plan.inspectorField);
    l.inspectorColumn = k->inspector == GspPerson::ColumnOrEntry && settings.viewChkMan;
    l.keeper = personLabel(k->keeper, settings.viewKeepMan, r.acceptMan, QStringLiteral("Keep_Man"), &plan.keeperField);
    if (k->layout == GspLayout::OutReview)
        l.reviewerField = settings.outReCheckMan ? QStringLiteral("Check_Man") : QStringLiteral("Audit_Man");
    // Tests the kind's own layout, not plan.layout, so this branch is entered for the purchase
    // acceptance on both papers; wide then separates them.
    if (k->layout == GspLayout::BuyChkWide) {
        l.certificate = r.fitCert;
        if (wide)
            l.purchaser = r.acceptMan;
        else
            l.unit.clear();  // the wrapped acceptance carries no unit heading
    }

    // The viewer gets its own statement because its columns, grouping or category test can differ
    // from those of the printed record.
    switch (k->viewer) {
    case GspViewer::None:
        break;
    case GspViewer::BuyRec:
        // This viewer's category is tested by names, while the printed purchase record tests it by
        // codes. The dosage form join is on because the list shows h.ReagentType_Name.
        plan.viewerCaption = r.unitName + plan.name;
        // The viewer lists the lines as they stand.
        plan.viewerStatement = statementOf(*k,
                                           gspText("a.In_Date,b.Material_Name,b.Material_Pattern,h.ReagentType_Name,b.Authorize_No,"
                                             "b.Create_Addr,a.In_Num,a.Batch_No,a.Buy_Man,c.SupplierCom_Name,")
                                               + selectText(kValidDate, settings) + gspText(",b.Retail_Price,a.In_Name,b.Job_Price"),
                                           r, settings, true, true, false);
        break;
    case GspViewer::BuyChkRec:
        // The caption is the title typed in the panel, not one composed from unit and kind.
        // Grouping stays on, as the select list contains a sum.
        plan.viewerCaption = r.title;
        // The certificate's value is the viewer's own, bound when it is filled.
        plan.viewerStatement = statementOf(*k, selectText(kBuyChkSelect, settings) + gspText(kAcceptanceViewerColumns), r,
                                           settings, false, true);
        break;
    case GspViewer::InRec:
        plan.viewerCaption = r.unitName + plan.name;
        // Two blank columns are added to the kind's own list. Its group and order texts are empty,
        // so the lines come singly, and the exclusion made for the order record applies here too.
        plan.viewerStatement = statementOf(*k, selectText(k->select, settings) + gspText(",' ' as Supply_Mode,' ' as Record_Man"),
                                           r, settings, true, false);
        break;
    }
    return plan;
}

// Call it after the rows are read and before the layout is shown. The fields it reads must be in
// the kind's select list.
void ResolveGspLabels(GspPlan& plan, const printing::TDataRows& rows)
{
    if (rows.count() == 0)
        return;
    // One name stands for the whole record: if row one holds A and row two B, the label shows A. A
    // blank stored name replaces the label as well.
    if (!plan.inspectorField.isEmpty())
        plan.labels.inspector = rows.text(0, plan.inspectorField);
    if (!plan.keeperField.isEmpty())
        plan.labels.keeper = rows.text(0, plan.keeperField);
}

bool ShowGspLayout(const GspPlan& plan, const printing::TDataRows& rows, const hooks::reports::GspRecordRequest& r)
{
    using namespace printing;
    const GspLabels& l = plan.labels;
    // Unit, period, maker and date are taken from the request itself, not from the composed labels
    // in the plan, which already carry a prefix such as "制表人：".
    const TStatHeading h = StatHeading(l.title, r.unitName, r.dateCaption, QString(), r.maker, r.reportDate);
    TGspAcceptTexts texts;
    texts.Title = r.title;
    texts.FitCert = r.fitCert;
    texts.InWareNo = r.inWareNo.trimmed();
    texts.AcceptMan = r.acceptMan;
    // Column and label exclude each other: when the stored column prints, Inspector is empty for
    // the kinds that have one.
    texts.ViewChkMan = l.inspectorColumn;
    texts.Inspector = l.inspector;
    // Switches on plan.layout, which already reflects the paper. There is no default branch, so a
    // compiler can warn when a new layout isn't handled; a value outside the list ends in the
    // false below.
    switch (plan.layout) {
    case GspLayout::BuyRec:
        return TRpt_GSP_F::OpenQuickRepIn(rows, h);
    case GspLayout::InChkWide:
        return TRpt_GSP_F::OpenQuickRepys(rows, h, l.inspectorColumn, r.acceptMan);
    case GspLayout::InChkWrapped:
        return TRpt_GSP_F::OpenQuickRepys_Wrap(rows, h, l.inspectorColumn, r.acceptMan);
    case GspLayout::InRec:
        return TRpt_GSP_F::OpenQuickReprk(rows, h, l.inspector);
    case GspLayout::BuyBack:
        return TRpt_GSP_F::OpenQuickReptk(rows, h);
    case GspLayout::BuyChkWide:
        return TRpt_GSP1_F::OpenQuickRepys(rows, h, texts);
    case GspLayout::BuyChkWrapped:
        return TRpt_GSP1_F::OpenQuickRepys_Wrap(rows, h, texts);
    case GspLayout::DeviceChk:
        return TRpt_GSP1_F::OpenQuickRepylqx(rows, h, texts);
    case GspLayout::FoodChk:
        return TRpt_GSP1_F::OpenQuickRepbj(rows, h, texts);
    case GspLayout::OutRec:
        return TRpt_GSPOut_F::OpenQuickRepOut(rows, h);
    case GspLayout::OutReview:
        // The layout takes a flag rather than a column name: true for Check_Man, false for
        // Audit_Man.
        return TRpt_GSPOut_F::OpenQuickRepfh(rows, h, l.reviewerField == QLatin1String("Check_Man"));
    case GspLayout::SaleBack:
        return TRpt_GSPOut_F::OpenQuickRepth(rows, h, l.keeper);
    case GspLayout::SaleBackChk:
        return TRpt_GSPOut_F::OpenQuickRepthys(rows, h, l.inspector);
    case GspLayout::ClientOrder:
        return TRpt_GSP3_F::OpenQuickRepOut(rows, h);
    case GspLayout::OrderPlan:
        return TRpt_GSP3_F::OpenQuickRepdhjh(rows, h);
    case GspLayout::OrderRec:
        return TRpt_GSP3_F::OpenQuickRepdhjl(rows, h);
    }
    return false;
}

GspLayoutShow SetGspLayoutShow(GspLayoutShow show)
{
    // Copied before the exchange, so the caller can put the former routine back. The new one must
    // hold something callable; an empty std::function would throw when the next report is shown.
    GspLayoutShow previous = layoutShow();
    layoutShow() = std::move(show);
    return previous;
}

void BuildGspRecordReport(const hooks::reports::GspRecordRequest& request)
{
    // Read anew for each report, so a changed system parameter takes effect with the next one.
    const GspSettings settings = GspSettings::FromSysPara(SQLLang);
    GspPlan plan = BuildGspPlan(request, settings);
    if (!plan.kind) {
        TDBVarProgress::EndBusy();
        return;
    }
    // Saved before the question and before any row is read, so the two entries are kept whether
    // the user takes the viewer, the printed layout or gets no rows.
    if (plan.kind->viewer == GspViewer::BuyChkRec) {
        TDBVarSetup::WriteHoldIni(QStringLiteral("RptTitleGJYS"), request.title);
        TDBVarSetup::WriteHoldIni(QStringLiteral("FitCertGJYS"), request.fitCert);
    }
    // The question is asked only if the kind has a viewer, since the first test ends the condition
    // otherwise. Any answer but yes goes on to the printed layout.
    if (plan.kind->viewer != GspViewer::None && TMVarsMsg::AskYesNo(gspText("以Excel格式进行预览和打印吗？")) == IDYES) {
        ShowGspViewer(plan, request);
        return;
    }
    printing::TDataRows rows;
    const bool read = printing::ReadRows(plan.statement.text, plan.statement.values, rows);
    TDBVarProgress::StepBusy(30);
    // A failed read and an empty result both end here, but the message about no matching records
    // appears only after a successful read, so a failure isn't passed off as missing data.
    if (!read || rows.count() == 0) {
        TDBVarProgress::EndBusy();
        if (read)
            TMVarsMsg::ShowInfo(gspText("没有满足条件的记录！"));
        return;
    }
    // Must come before the display routine, which takes inspector and keeper from the plan as they
    // then stand.
    ResolveGspLabels(plan, rows);
    // Ended before the layout opens, so the busy display doesn't stay up during the preview.
    TDBVarProgress::EndBusy();
    layoutShow()(plan, rows, request);
}

} // namespace reports
