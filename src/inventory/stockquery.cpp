/*
 * Builds what the four stock pages need: statements, fields, column order, hidden fields, cell
 * colours and help text. A page starts from StockBaseSql, to which the window's conditions are
 * appended. StockPageJoin may then take that finished text apart again, sending conditions to a
 * main statement or to small name lookups, and presaleAmounts fills in the price-dependent amounts
 * after the rows are joined. When a condition cannot be assigned to one part without doubt, the
 * statement stays whole, so both routes must give the same rows. Page letters from kPages drive
 * the field list and the visibility rules.
 */
#include "inventory/stockquery.h"

#include <QDateTime>
#include <QRegularExpression>
#include <functional>

#include "core/operator.h"
#include "core/sqlsplit.h"
#include "core/statement.h"
#include "core/tsyspara.h"

using shared::FieldKind;
using shared::QueryField;

namespace inventory {

namespace {

// Indexed by the StockPage value, so the order here must follow the enumerators. The last letter
// of an entry is what the page strings in kFields and StockVisibilityRules are matched against.
const StockPageInfo kPages[kStockPageCount] = {
    {"tsSum", " 按汇总显示 ", "dxDBGrid1", "V_HaveNum", "库存汇总表", 'S'},
    {"tsMemo", " 按明细显示 ", "dxDBGrid2", "V_HaveNumMemo", "库存明细表", 'M'},
    {"tsInRec", " 按入库记录显示 ", "dxDBGrid3", "V_HaveNumInRec", "库存表(按入库记录显示)", 'I'},
    {"tsHaveSupply", " 按供应商汇总显示 ", "dxDBGrid4", "V_HaveSupply", "库存汇总表(按供应商)", 'H'},
};

// A field of the field list: its pages, label (empty: given at creation), kind and footer.
struct FieldRow {
    const char* field;
    const char* label;
    FieldKind kind;
    // A set of page letters: "MI" puts the field on the detail and the stock-in record pages.
    const char* pages;
    QueryField::Footer footer;
};

constexpr FieldKind kCode = FieldKind::Code, kDate = FieldKind::Date, kReal = FieldKind::Real, kText = FieldKind::Text;
constexpr QueryField::Footer kNone = QueryField::NoFooter, kSum = QueryField::Sum, kCount = QueryField::Count;

// The order here is the order of the fields StockPageFields returns; the grid's column order is
// kept separately in StockPageColumns. A new field therefore has to be entered in both.
const FieldRow kFields[] = {
    {"StorePos_Name", "仓库", kCode, "SMIH", kCount},
    {"Material_ID", "", kText, "SMIH", kNone},
    {"Material_Name", "", kCode, "SMIH", kNone},
    {"Material_Pattern", "规格型号", kText, "SMIH", kNone},
    {"SelfDef_No", "自设编号", kText, "SMIH", kNone},
    {"In_Num", "入库数量", kReal, "SMIH", kSum},
    {"Remain_Num", "库存数量", kReal, "SMIH", kSum},
    {"Out_Num", "累计出库数量", kReal, "SMIH", kSum},
    {"Remain_Amt", "库存金额", kReal, "SMIH", kSum},
    {"In_Amt", "入库金额", kReal, "SMIH", kSum},
    {"InTax_Amt", "含税入库金额", kReal, "SMIH", kSum},
    {"Retail_Price", "默认零售价", kReal, "SMIH", kNone},
    {"PreSell_Amt", "默认预售金额", kReal, "SMIH", kSum},
    {"PreProfit_Amt", "默认预售利润", kReal, "SMIH", kSum},
    {"Job_Price", "默认批发价", kReal, "SMIH", kNone},
    {"PreJob_Amt", "默认预批发金额", kReal, "SMIH", kSum},
    {"JobProfit_Amt", "默认预批发利润", kReal, "SMIH", kSum},
    {"Ware_No", "货位", kText, "SMIH", kNone},
    {"MaterialBigType_Name", "大类", kCode, "SMIH", kNone},
    {"MidType_Name", "中类", kCode, "SMIH", kNone},
    {"MaterialTinyType_Name", "小类", kCode, "SMIH", kNone},
    {"MaterialUnit_Name", "单位", kCode, "SMIH", kNone},
    {"Create_Addr", "", kText, "SMIH", kNone},
    {"Use_Flag", "商品状态", kText, "SMIH", kNone},
    {"Color_Name", "颜色", kCode, "SMIH", kNone},
    {"IsAgentSale", "是否代销", kText, "SMIH", kNone},
    {"StorePos_ID", "仓库编号", kText, "SMIH", kNone},
    {"Batch_No", "批号", kText, "MI", kNone},
    {"Valid_Date", "有效期", kText, "MI", kNone},
    {"List_No", "入库序号", kText, "I", kNone},
    {"iBillType_Name", "单据种类", kText, "I", kNone},
    {"InWare_No", "入库单号", kText, "I", kNone},
    {"In_Date", "入库日期", kDate, "I", kNone},
    {"Create_Date", "生产日期", kDate, "I", kNone},
    {"Unit_Price", "入库单价", kReal, "I", kNone},
    {"Pre_RetailPrice", "预定零售价", kReal, "I", kNone},
    {"InPreSell_Amt", "预零售金额", kReal, "I", kSum},
    {"InPreProfit_Amt", "预零售利润", kReal, "I", kSum},
    {"Pre_JobPrice", "预定批发价", kReal, "I", kNone},
    {"InPreJob_Amt", "预批发金额", kReal, "I", kSum},
    {"InJobProfit_Amt", "预批发利润", kReal, "I", kSum},
    {"Back_Num", "退货抵消数量", kReal, "I", kSum},
    {"SupplierCom_Name", "供应商", kCode, "H", kNone},
};

// The columns every grouped page shows after its own leading ones.
const QStringList kAmountColumns = {"In_Num",        "Out_Num",     "Remain_Num", "In_Amt",     "InTax_Amt",
                                    "Remain_Amt",    "Retail_Price", "PreSell_Amt", "PreProfit_Amt", "Job_Price",
                                    "PreJob_Amt",    "JobProfit_Amt"};
// StorePos_ID is carried as a column although its visibility rule hides it on all pages.
const QStringList kTailColumns = {"Ware_No",           "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name",
                                  "MaterialUnit_Name", "Create_Addr",          "Use_Flag",     "Color_Name",
                                  "IsAgentSale",       "StorePos_ID"};

bool Y(const QString& flag) { return flag == QLatin1String("Y"); }

// Searches for the page's letter in the string, so the order of letters does not matter.
bool onPage(const char* pages, StockPage page) { return QByteArray(pages).contains(kPages[int(page)].letter); }

// A date cell's value as a date (text "yyyy-MM-dd..." or a date); invalid when none.
QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Cutting to ten characters drops a time part: "2024-03-05 08:30:00" is read as 2024-03-05,
    // and a text in another form gives an invalid date.
    return QDate::fromString(value.toString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

// The further group columns of a grouped page, what it shows of them and the lookup they need.
QStringList groupPieces(StockPage page)
{
    // The three pieces are positional arguments of StockGroupedPage and StockGroupedLots, so their
    // order and count must hold for both statements. Alias a names the stock lines being grouped
    // and g the grouped result, which is why a column appears twice.
    switch (page) {
    case StockPage::Memo:
        return {QStringLiteral(", a.Batch_No, a.Valid_Date"), QStringLiteral(", g.Batch_No, g.Valid_Date"), QString()};
    case StockPage::HaveSupply:
        // grouped by the supplier's name: two numbers of one name are one row, as in the view
        return {QStringLiteral(", s.SupplierCom_Name"), QStringLiteral(", g.SupplierCom_Name"),
                QStringLiteral(" left outer join cSupplierCom s on s.ComUnit_ID = a.ComUnit_ID and "
                               "s.SupplierCom_ID = a.Supplier_Com")};
    case StockPage::Sum:
    case StockPage::InRec: break;
    }
    return {QString(), QString(), QString()};
}

// What a page's statement looks up row by row, read once each when the page is read in parts:
// the view columns it gives, the whole table with its key first, and the columns (of the lines or
// of the goods) that hold the key. The goods come first: the names of their codes follow them.
struct NameLookup {
    // These names decide where a condition goes: StockPageJoin sends a term naming one of them to
    // this lookup.
    QStringList columns;
    // Must end in "where 1=1 ", because StockPageJoin appends its conditions directly as " and
    // ..." terms.
    const char* sql;
    // Comma-separated, in the order of the key columns that open the select. The names are those
    // of the lines or goods, so they can differ from the lookup's own: Material_BigType is matched
    // with MaterialBigType_ID.
    const char* keys;
};
const QList<NameLookup>& nameLookups()
{
    // The goods row supplies Material_BigType, MidType_ID, Material_TinyType, Material_Unit and
    // Color_ID, which are the keys of later entries; moving it down would leave those without a
    // key. A middle type is looked up by its big type as well, because its number alone does not
    // identify it here.
    static const QList<NameLookup> lookups = {
        {{"Create_Addr", "IsAgentSale", "Ware_No", "SelfDef_No", "Material_Name", "Material_Pattern", "Use_Flag",
          "Retail_Price", "Job_Price"},
         "select Material_ID, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, Color_ID, Create_Addr, "
         "IsAgentSale, Ware_No, SelfDef_No, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Job_Price from "
         "aMaterial where 1=1 ",
         "Material_ID"},
        {{"StorePos_Name"}, "select StorePos_ID, ComUnit_ID, StorePos_Name from aStorePos where 1=1 ", "StorePos_ID,ComUnit_ID"},
        {{"MaterialBigType_Name"}, "select MaterialBigType_ID, MaterialBigType_Name from cMaterialBigType where 1=1 ",
         "Material_BigType"},
        {{"MidType_Name"}, "select MaterialBigType_ID, MidType_ID, MidType_Name from cMidType where 1=1 ",
         "Material_BigType,MidType_ID"},
        {{"MaterialTinyType_Name"},
         "select MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name from cMaterialTinyType where 1=1 ",
         "Material_BigType,MidType_ID,Material_TinyType"},
        {{"MaterialUnit_Name"}, "select MaterialUnit_ID, MaterialUnit_Name from cMaterialUnit where 1=1 ", "Material_Unit"},
        {{"Color_Name"}, "select Color_ID, Color_Name from cColor where 1=1 ", "Color_ID"},
        {{"iBillType_Name"}, "select iBillType_ID, iBillType_Name from ciBillType where 1=1 ", "iBillType_ID"},
    };
    return lookups;
}

// The goods' presale amounts, worked out from the goods' prices once a row is joined: the main part
// holds the stock in their place (grouped pages: the priced stock in the profits'), the engine's
// arithmetic in the engine's order, and on a grouped page a used-up group 0.
std::function<void(QVariant*)> presaleAmounts(StockPage page, const QStringList& columns)
{
    // Positions are looked up once and captured by value, so the returned function does not depend
    // on the column list afterwards. The list must be the one the joined rows are laid out by.
    // Unit_Price is not a column of the grouped pages, so its position is -1 there and is not used
    // on that path.
    const auto at = [&](const char* c) { return int(columns.indexOf(QLatin1String(c))); };
    const int remain = at("Remain_Num"), remainAmt = at("Remain_Amt"), unitPrice = at("Unit_Price");
    const int retail = at("Retail_Price"), job = at("Job_Price");
    const int sell = at("PreSell_Amt"), sellProfit = at("PreProfit_Amt"), jobAmt = at("PreJob_Amt"),
              jobProfit = at("JobProfit_Amt");
    const bool grouped = page != StockPage::InRec;
    return [=](QVariant* row) {
        // A null of type double, so an unknown amount keeps the column's type.
        const QVariant none(QMetaType::fromType<double>());
        // A null stock does not count as used up. On the stock-in record page this is false
        // throughout, so a missing price there gives null even when the stock is 0.
        const bool usedUp = grouped && !row[remain].isNull() && row[remain].toDouble() == 0;
        // Price 12 with 5 in the quantity cell gives 60. In a used-up group the result is 0 even
        // when the price is missing.
        const auto times = [&](int price, int quantity) {
            if (usedUp)
                return QVariant(0.0);
            if (row[price].isNull() || row[quantity].isNull())
                return none;
            return QVariant(row[price].toDouble() * row[quantity].toDouble());
        };
        // Both branches reach the same profit by different inputs. Grouped: price 10, priced stock
        // 5 and stock amount 30 give 10 × 5 − 30 = 20. Single line: price 10, purchase price 6 and
        // stock 5 give (10 − 6) × 5 = 20.
        const auto profit = [&](int price, int quantity) {
            if (usedUp)
                return QVariant(0.0);
            if (grouped) {  // price × priced stock − stock amount
                if (row[price].isNull() || row[quantity].isNull() || row[remainAmt].isNull())
                    return none;
                return QVariant(row[price].toDouble() * row[quantity].toDouble() - row[remainAmt].toDouble());
            }
            // (price − purchase price) × stock
            if (row[price].isNull() || row[unitPrice].isNull() || row[quantity].isNull())
                return none;
            return QVariant((row[price].toDouble() - row[unitPrice].toDouble()) * row[quantity].toDouble());
        };
        // Each target cell is also the input holding the stock quantity, and the result overwrites
        // it. The function must therefore run exactly once per row; a second run would multiply an
        // amount by the price again.
        row[sell] = times(retail, sell);
        row[sellProfit] = profit(retail, sellProfit);
        row[jobAmt] = times(job, jobAmt);
        row[jobProfit] = profit(job, jobProfit);
    };
}

// The columns of a page's view, in its order.
QStringList pageViewColumns(StockPage page)
{
    // This list fixes the layout of the joined rows and is also what StockPageJoin searches
    // conditions for. A view column left out of it would not be recognised in a term, which would
    // then go to the main part.
    if (page == StockPage::InRec)
        return {"ComUnit_ID",      "InWare_No",     "List_No",          "In_Date",         "Unit_Price",
                "StorePos_ID",     "Material_ID",   "Batch_No",         "Valid_Date",      "In_Num",
                "Out_Num",         "Pre_RetailPrice", "Pre_JobPrice",   "Back_Num",        "StorePos_Name",
                "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name", "MaterialUnit_Name", "Create_Addr",
                "IsAgentSale",     "Ware_No",       "SelfDef_No",       "Material_Name",   "Material_Pattern",
                "Use_Flag",        "Retail_Price",  "Job_Price",        "Color_Name",      "iBillType_Name",
                "Create_Date",     "Audit_State",   "Remain_Num",       "Remain_Amt",      "In_Amt",
                "InTax_Amt",       "PreSell_Amt",   "PreProfit_Amt",    "PreJob_Amt",      "JobProfit_Amt",
                "InPreSell_Amt",   "InPreProfit_Amt", "InPreJob_Amt",   "InJobProfit_Amt"};
    QStringList c = {"ComUnit_ID",       "StorePos_ID", "Material_ID",  "StorePos_Name",   "MaterialBigType_Name",
                     "MidType_Name",     "MaterialTinyType_Name", "MaterialUnit_Name", "Color_Name", "Create_Addr",
                     "IsAgentSale",      "Ware_No",     "SelfDef_No",   "Material_Name",   "Material_Pattern",
                     "Use_Flag",         "Retail_Price", "Job_Price"};
    if (page == StockPage::Memo)
        c << QStringLiteral("Batch_No") << QStringLiteral("Valid_Date");
    else if (page == StockPage::HaveSupply)
        c << QStringLiteral("SupplierCom_Name");
    return c + QStringList{"Audit_State", "In_Num",        "Out_Num",    "Remain_Num",    "In_Amt",       "InTax_Amt",
                           "Remain_Amt",  "PreSell_Amt",   "PreProfit_Amt", "PreJob_Amt", "JobProfit_Amt"};
}

} // namespace

const StockPageInfo& StockPageOf(StockPage page) { return kPages[int(page)]; }

// StockPageJoin recognises a page's statement by this exact text at its start, so conditions may
// be added behind it but nothing may be put in front.
QString StockBaseSql(StockPage page)
{
    if (page == StockPage::InRec)
        return QStringLiteral("select * from ") + QLatin1String(kPages[int(page)].view) + QStringLiteral(" where 1=1 ");
    return core::Statement(QStringLiteral("StockGroupedPage"), groupPieces(page));
}

// Splits a finished page statement into a main query and keyed lookups. An empty result is not an
// error; it means the statement has to run in one piece.
std::optional<TQueryModel::KeyedJoin> StockPageJoin(StockPage page, const QString& sql, const QVariantList& values)
{
    const QString base = StockBaseSql(page);
    if (!sql.startsWith(base))
        return std::nullopt;
    const QString filter = sql.mid(base.size());
    // Each "and" term goes to the part that holds what it names. A term that names columns of two
    // parts or a presale amount (worked out here), or that may hold for a missing goods item or
    // name (null tests), keeps the whole statement in one piece; so do "or" and "between" at the top.
    if (sqlsplit::findWords(filter, QStringLiteral("or"), 0, true) >= 0 || sqlsplit::containsWord(filter, QStringLiteral("between")))
        return std::nullopt;
    // Values are later handed out by the position of their placeholders, which works only if the
    // two counts agree.
    const QList<qsizetype> marks = sqlsplit::indexesOfCode(filter, QLatin1Char('?'));
    if (marks.size() != values.size())
        return std::nullopt;

    const QStringList columns = pageViewColumns(page);
    const QStringList computed = {"PreSell_Amt", "PreProfit_Amt", "PreJob_Amt", "JobProfit_Amt"};
    // The bill type lookup joins in on the stock-in record page alone, since the grouped pages
    // have no iBillType_Name column. The order of nameLookups is kept, so the goods still precede
    // the names that need their codes.
    QList<const NameLookup*> lookups;
    for (const NameLookup& l : nameLookups())
        if (page == StockPage::InRec || l.columns.first() != QLatin1String("iBillType_Name"))
            lookups << &l;
    const auto partOf = [&](const QString& column) {  // -1: the main part
        for (qsizetype l = 0; l < lookups.size(); ++l)
            if (lookups[l]->columns.contains(column, Qt::CaseInsensitive))
                return int(l);
        return -1;
    };
    QString mainWhere;
    QVariantList mainValues;
    QList<QString> lookupWhere(lookups.size());
    QList<QVariantList> lookupValues(lookups.size());
    // Walks the terms once from left to right. With " and Remain_Num<>? and StorePos_Name=?" and
    // the values 0 and "A", the piece before the first "and" is empty, the next takes 0 to the
    // main part, and the last takes "A" to the warehouse lookup.
    qsizetype from = 0;
    int mark = 0;
    while (from < filter.size()) {
        qsizetype next = sqlsplit::findWords(filter, QStringLiteral("and"), from, true);
        if (next < 0)
            next = filter.size();
        const QString term = filter.mid(from, next - from).trimmed();
        QVariantList termValues;
        // A term takes the values whose placeholders lie before its end; mark moves on and never
        // back, so the values keep their order across terms.
        while (mark < marks.size() && marks[mark] < next)
            termValues << values[mark++];
        // Steps over the three letters of "and". After the last term this passes the end of the
        // filter and ends the loop.
        from = next + 3;
        if (term.isEmpty())
            continue;
        // Kept apart from -1, which means a main column was named. A term that names no known
        // column also goes to the main part below, because both values are negative.
        int part = -2;  // none named yet
        for (const QString& c : columns) {
            if (!sqlsplit::containsWord(term, c))
                continue;
            if (computed.contains(c))
                return std::nullopt;
            // A comparison such as Retail_Price>Unit_Price on the stock-in record page needs a
            // goods column and a line column together, so neither part could decide it alone.
            const int p = partOf(c);
            if (part != -2 && part != p)
                return std::nullopt;
            part = p;
        }
        if (part < 0) {
            mainWhere += QStringLiteral(" and ") + term;
            mainValues += termValues;
            continue;
        }
        // Reached by lookup terms only. A main-part term such as a null test on Batch_No has
        // already been accepted, as it is judged on the main part's own rows.
        for (const char* word : {"null", "coalesce", "iif", "case", "nullif", "distinct", "exists"})
            if (sqlsplit::containsWord(term, QLatin1String(word)))
                return std::nullopt;
        lookupWhere[part] += QStringLiteral(" and ") + term;
        lookupValues[part] += termValues;
    }

    TQueryModel::KeyedJoin j;
    // The main statement takes its conditions at its end, so its text has to be one that " and
    // ..." can follow.
    j.main = (page == StockPage::InRec ? core::Statement(QStringLiteral("StockInRecLots"))
                                       : core::Statement(QStringLiteral("StockGroupedLots"), groupPieces(page)))
        + mainWhere;
    j.values = mainValues;
    // Lookups without a condition are added too, because they supply the names of the row; they
    // just do not remove rows.
    for (qsizetype l = 0; l < lookups.size(); ++l) {
        TQueryModel::KeyedJoin::Lookup k;
        k.sql = QLatin1String(lookups[l]->sql) + lookupWhere[l];
        k.keys = QString::fromLatin1(lookups[l]->keys).split(QLatin1Char(','));
        // a condition on a part leaves out the rows it has nothing for, as in one statement
        k.required = !lookupWhere[l].isEmpty();
        k.values = lookupValues[l];
        j.lookups << k;
    }
    // The same list was used to find the positions in presaleAmounts, so the two must not differ.
    j.columns = columns;
    j.compute = presaleAmounts(page, columns);
    return j;
}

void JoinStockPage(TQueryModel* query, StockPage page)
{
    // The page is captured by value, so the joiner stays usable after this call. It receives the
    // complete statement at each query and decides anew whether that text can be split.
    query->setJoiner([page](const QString& sql, const QVariantList& values) { return StockPageJoin(page, sql, values); });
}

QList<QueryField> StockPageFields(StockPage page, const QString& goodsWord, const QString& originTitle)
{
    QList<QueryField> out;
    for (const FieldRow& r : kFields) {
        if (!onPage(r.pages, page))
            continue;
        QueryField f;
        f.fieldName = QString::fromLatin1(r.field);
        f.caption = QString::fromUtf8(r.label);
        // These three fields have an empty label in kFields because their captions depend on the
        // configured words; the goods word "商品" gives "商品号" and "商品名称".
        if (f.fieldName == QLatin1String("Material_ID"))
            f.caption = goodsWord + QStringLiteral("号");
        else if (f.fieldName == QLatin1String("Material_Name"))
            f.caption = goodsWord + QStringLiteral("名称");
        else if (f.fieldName == QLatin1String("Create_Addr"))
            f.caption = originTitle;
        f.kind = r.kind;
        // Only the warehouse number is hidden at this stage; settings and operator rights are
        // applied through StockHiddenFields.
        f.visible = f.fieldName != QLatin1String("StorePos_ID");
        f.footer = r.footer;
        out << f;
    }
    return out;
}

QStringList StockPageColumns(StockPage page)
{
    const QStringList head = {"StorePos_Name", "Material_ID", "Material_Name", "Material_Pattern", "SelfDef_No"};
    switch (page) {
    case StockPage::Sum: return head + kAmountColumns + kTailColumns;
    case StockPage::Memo: {
        QStringList c = head;
        // Position 3 is right behind Material_Name, giving warehouse, number, name, batch, valid
        // date, pattern. The second insert counts on the first having been made.
        c.insert(3, QStringLiteral("Batch_No"));
        c.insert(4, QStringLiteral("Valid_Date"));
        return c + kAmountColumns + kTailColumns;
    }
    case StockPage::HaveSupply: {
        QStringList c = head;
        // Puts the supplier directly behind the warehouse, ahead of the goods number.
        c.insert(1, QStringLiteral("SupplierCom_Name"));
        return c + kAmountColumns + kTailColumns;
    }
    case StockPage::InRec:
        return QStringList{"List_No",       "iBillType_Name", "InWare_No",       "In_Date",       "StorePos_Name",
                           "Material_ID",   "Material_Name",  "Batch_No",        "Valid_Date",    "In_Num",
                           "Out_Num",       "Remain_Num",     "SelfDef_No",      "Create_Date",   "Material_Pattern",
                           "In_Amt",        "InTax_Amt",      "Remain_Amt",      "Retail_Price",  "Unit_Price",
                           "PreSell_Amt",   "PreProfit_Amt",  "Job_Price",       "PreJob_Amt",    "JobProfit_Amt",
                           "Pre_RetailPrice", "InPreSell_Amt", "InPreProfit_Amt", "Pre_JobPrice", "InPreJob_Amt",
                           "InJobProfit_Amt", "Back_Num"}
            + kTailColumns;
    }
    return {};
}

// Takes the settings and the operator's rights together into one value. The rules read nothing but
// this value, so a result depends only on what is passed in, and a later change of settings needs
// a new call.
StockVisibilityEnv StockVisibilityEnv::current()
{
    StockVisibilityEnv e;
    e.selfDef = Y(SysPara.SelfDef);
    e.hideInTax = Y(SysPara.HideInTax);
    e.agentSale = Y(SysPara.AgentSale);
    e.fourDir = Y(SysPara.FourDir);
    e.hideColor = Y(SysPara.HideColor);
    e.viewBatch = Y(SysPara.ViewBatch_No);
    e.viewValid = Y(SysPara.ViewValid_Date);
    e.viewCreate = Y(SysPara.ViewCreate_Date);
    e.viewPreRetail = Y(SysPara.ViewPreRetailPrice);
    e.viewPreJob = Y(SysPara.ViewPreJobPrice);
    e.viewHold = Y(SysPara.ViewHold);
    e.p1 = CurOperator.Power_P1;
    e.p2 = CurOperator.Power_P2;
    e.p3 = CurOperator.Power_P3;
    e.p6 = CurOperator.Power_P6;
    return e;
}

const QList<StockVisibilityRule>& StockVisibilityRules()
{
    using E = StockVisibilityEnv;
    // The flag after the page letters is columnsOnly: such a rule is applied when grid columns are
    // asked for and skipped when fields are. A rule's test tells when its fields are shown, so
    // where several conditions are joined all of them must hold: the taxed amount needs both
    // hideInTax off and p1.
    static const QList<StockVisibilityRule> rules = {
        {{"SelfDef_No"}, "SMIH", false, [](const E& e) { return e.selfDef; }},
        {{"InTax_Amt"}, "SMIH", false, [](const E& e) { return !e.hideInTax && e.p1; }},
        {{"In_Amt", "Remain_Amt"}, "SMIH", false, [](const E& e) { return e.p1; }},
        {{"Retail_Price", "PreSell_Amt"}, "SMIH", false, [](const E& e) { return e.p2; }},
        {{"Job_Price", "PreJob_Amt"}, "SMIH", false, [](const E& e) { return e.p3; }},
        {{"PreProfit_Amt", "JobProfit_Amt"}, "SMIH", false, [](const E& e) { return e.p6; }},
        {{"IsAgentSale"}, "SMIH", false, [](const E& e) { return e.agentSale; }},
        {{"MidType_Name"}, "SMIH", false, [](const E& e) { return e.fourDir; }},
        {{"Color_Name"}, "SMIH", false, [](const E& e) { return !e.hideColor; }},
        {{"Batch_No"}, "MI", false, [](const E& e) { return e.viewBatch; }},
        {{"Valid_Date"}, "MI", false, [](const E& e) { return e.viewValid; }},
        {{"Create_Date"}, "I", false, [](const E& e) { return e.viewCreate; }},
        {{"Pre_RetailPrice", "InPreSell_Amt", "InPreProfit_Amt"}, "I", true,
         [](const E& e) { return e.viewPreRetail && e.p2; }},
        {{"Pre_JobPrice", "InPreJob_Amt", "InJobProfit_Amt"}, "I", true,
         [](const E& e) { return e.viewPreJob && e.p3; }},
        {{"StorePos_ID"}, "SMIH", false, [](const E&) { return false; }},
    };
    return rules;
}

// Collects the fields whose rule says not shown. A field without a rule for the page is never
// returned, so it stays visible by default.
QStringList StockHiddenFields(StockPage page, const StockVisibilityEnv& env, bool columns)
{
    QStringList out;
    for (const StockVisibilityRule& r : StockVisibilityRules()) {
        if (!onPage(r.pages, page) || (r.columnsOnly && !columns) || r.shown(env))
            continue;
        // Two rules may name the same field; it is listed once, and one failing rule is enough to
        // hide it.
        for (const QString& f : r.fields)
            if (!out.contains(f))
                out << f;
    }
    return out;
}

// Finds the conditions that mention no field of the given page, for example a batch condition
// after a change to the summary page. One known field in the text is enough to keep a condition.
// The positions come out in ascending order, so removing by them has to start from the last.
QList<int> StaleConditions(const shared::QueryConditions& conditions, const QStringList& pageFields)
{
    QList<int> stale;
    for (int i = 0; i < conditions.count(); ++i) {
        const QString sql = conditions.at(i).term.sql;
        bool named = false;
        for (const QString& f : pageFields) {
            // Whole names only, without regard to case: otherwise In_Num would be found inside
            // Remain_Num and keep a condition that does not name it.
            const QRegularExpression word(QStringLiteral("(^|[^A-Za-z0-9_])") + QRegularExpression::escape(f)
                                              + QStringLiteral("($|[^A-Za-z0-9_])"),
                                          QRegularExpression::CaseInsensitiveOption);
            if (sql.contains(word)) {
                named = true;
                break;
            }
        }
        if (!named)
            stale << i;
    }
    return stale;
}

QColor StockCellColor(StockPage page, const QString& field, const QVariant& value, const QDate& business,
                      const QString& inWarnMonth)
{
    // A null cell has no colour; without this a null stock would convert to 0 and turn red.
    if (value.isNull())
        return {};
    // Anything up to 0.0001, negative stock included, counts as used up, so a tiny remainder of
    // decimal arithmetic is also red.
    if (field.compare(QLatin1String("Remain_Num"), Qt::CaseInsensitive) == 0)
        return value.toDouble() <= 0.0001 ? QColor(Qt::red) : QColor();
    if (field.compare(QLatin1String("Valid_Date"), Qt::CaseInsensitive) == 0
        && (page == StockPage::Memo || page == StockPage::InRec)) {
        // Compared as text, which orders correctly only while the stored value has the form
        // yyyyMMdd. With the business date 2024-03-15 and 3 months the limit is "20240615":
        // "20240601" is red and "20240701" is not. An empty text would sort before the limit,
        // hence the exit first.
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        bool ok = false;
        // A setting that is no number counts as 0 months, so goods are marked from the business
        // date on.
        const int months = inWarnMonth.trimmed().toInt(&ok);
        const QString limit = business.addMonths(ok ? months : 0).toString(QStringLiteral("yyyyMMdd"));
        return text <= limit ? QColor(Qt::red) : QColor();
    }
    if (field.compare(QLatin1String("In_Date"), Qt::CaseInsensitive) == 0 && page == StockPage::InRec) {
        // A date text that carries a time of day is left uncoloured.
        if (value.typeId() == QMetaType::QString && value.toString().contains(QLatin1Char(':')))
            return {};
        const QDate d = dateOf(value);
        if (!d.isValid())
            return {};
        // The older limit must be tested first, since such a date also passes the six-month test.
        // For the business date 2024-07-01, a receipt of 2023-07-01 is blue, 2024-01-01 is dark
        // green and 2024-01-02 has no colour.
        if (d <= business.addMonths(-12))
            return QColor(Qt::blue);
        if (d <= business.addMonths(-6))
            return QColor(Qt::darkGreen);
    }
    return {};
}

// The terms hold their values as literals, so they add no placeholders to the statement.
// Audit_State and Material_ID both belong to the main part, so these filters do not stop
// StockPageJoin from splitting a page.
shared::SqlTerm StockFixedFilters(bool needInAudit)
{
    shared::SqlTerm t;
    if (needInAudit)
        t.sql += QStringLiteral(" and Audit_State='通过' ");
    t.sql += QStringLiteral(" and Material_ID not like 'FW%' ");
    return t;
}

// Builds the explanation from the configured goods word. The default prices are explained on all
// pages, the prices entered at stock-in just on the page that has those columns, and then only for
// the kinds switched on.
QString StockHelpText(StockPage page, const QString& goodsWord, bool viewPreRetail, bool viewPreJob)
{
    QStringList lines = {QStringLiteral("默认零售价：") + goodsWord + QStringLiteral("字典中的零售价"),
                         QStringLiteral("默认预售金额 ＝ 默认零售价×库存数量"),
                         QStringLiteral("默认预售利润：指按默认零售价销售能挣多少钱？"),
                         QStringLiteral("默认预售利润 ＝ （默认零售价-入库单价）×库存数量"),
                         QString(),
                         QStringLiteral("默认批发价：") + goodsWord + QStringLiteral("字典中的批发价"),
                         QStringLiteral("默认预批发金额 ＝ 默认批发价×库存数量"),
                         QStringLiteral("默认预批发利润：指按默认批发价销售能挣多少钱？"),
                         QStringLiteral("默认预批发利润 ＝ （默认批发价-入库单价）×库存数量")};
    if (page == StockPage::InRec) {
        lines << QString();
        if (viewPreRetail)
            lines << QStringLiteral("预定零售价：入库时录入的预定零售价") << QStringLiteral("预售金额 ＝ 预定零售价×库存数量")
                  << QStringLiteral("预售利润：指按预定零售价销售能挣多少钱？")
                  << QStringLiteral("预售利润 ＝ （预定零售价-入库单价）×库存数量");
        if (viewPreJob)
            lines << QStringLiteral("预定批发价：入库时录入的预定批发价") << QStringLiteral("预批发金额 ＝ 预定批发价×库存数量")
                  << QStringLiteral("预批发利润：指按预定批发价销售能挣多少钱？")
                  << QStringLiteral("预批发利润 ＝ （预定批发价-入库单价）×库存数量");
    }
    QString text;
    // The last line gets a line end too, so the text always closes with one.
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

} // namespace inventory
