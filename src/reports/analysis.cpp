/*
 * Computes one analysis of the charts window from the business tables and stores its rows in
 * dAnalysis. AnalysisSpecOf turns a tree node's text into a spec, ReadAnalysis chooses the SQL by
 * the spec's kind, and rewriteBatch packs the rows into a batch that replaces the table's content.
 * Month and day analyses gather their values in a hash by key, so two reads can fill different
 * value slots of one row; sellers and clients come straight from one grouped read. AnalysisTree
 * and AnalysisSpecOf must be given the same words, because nodes are recognised by their text.
 * PrepareAnalysisRows works on the rows that ComputeAnalysis left in the table.
 */
#include "reports/analysis.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace reports {

namespace {

const QString kFieldNames[] = {QStringLiteral("Type_Num"),  QStringLiteral("Type_Amt"),  QStringLiteral("Type_Amt2"),
                               QStringLiteral("Type_Amt3"), QStringLiteral("Type_Amt4")};
const QString kShareNames[] = {QStringLiteral("Num_Per"),  QStringLiteral("Amt_Per"),  QStringLiteral("Amt_Per2"),
                               QStringLiteral("Amt_Per3"), QStringLiteral("Amt_Per4")};

QString anaText(const char* utf8) { return QString::fromUtf8(utf8); }

// A client attribute: node text, ID column of aClient, code table and its name column.
struct ClientAttribute {
    const char* node;
    const char* id;
    const char* table;
    const char* name;
};
// The node texts double as lookup keys: AnalysisTree shows them and AnalysisSpecOf compares them
// exactly, inner blanks included. The other columns go into the SQL of readCategories as they are
// written here, since table and column names cannot be bound as values.
const ClientAttribute kClientAttributes[] = {
    {"教育程度", "EduDegree_ID", "cEduDegree", "EduDegree_Name"},
    {"性    别", "Sex", "", ""},
    {"客户类别", "ClientType_ID", "cClientType", "ClientType_Name"},
    {"客户属性", "Client_Property", "", ""},
    {"信用等级", "Tick_Level", "", ""},
    {"省    份", "Province_ID", "cProvince", "Province_Name"},
    {"城    市", "City_ID", "cCity", "City_Name"},
    {"入会情况", "Enrollment_ID", "cEnrollment", "Enrollment_Name"},
    {"职    业", "Metier_ID", "cMetier", "Metier_Name"},
    {"家庭结构", "FamilyStructrue_ID", "cFamilyStructrue", "FamilyStructrue_Name"},
    {"家庭月收入", "FamilyMInclude_ID", "cFamilyMInclude", "FamilyMInclude_Name"},
};

// A statement with its values bound in order.
struct AnaSql {
    QString sql;
    QVariantList values;
    // Text and values grow together: the n-th ? in the text takes the n-th value, so a condition
    // and its binds belong in the same call and the calls must follow the order of the text.
    void add(const QString& text, const QVariantList& binds = {})
    {
        sql += text;
        values += binds;
    }
};

// The year box as a range of dates: none when it means every year.
struct YearRange {
    bool all = true;
    bool valid = true;
    QDateTime from, to;
};

// Text that is blank or holds anything but the digits 0 to 9 keeps the defaults and means no date
// limit. "2023" gives 2023-01-01 up to 2024-01-01. A number too large for an int converts to 0,
// which QDate rejects as a year, so it ends as invalid and not as unlimited.
YearRange yearRange(const QString& text)
{
    YearRange r;
    const QString year = text.trimmed();
    bool digits = !year.isEmpty();
    for (const QChar c : year)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
        return r;
    r.all = false;
    const QDate first(year.toInt(), 1, 1);
    // The upper bound is the first day of the following year, so 9999 is refused as well: its
    // bound would need a five-digit year.
    r.valid = first.isValid() && first.year() < 9999;
    if (r.valid) {
        r.from = QDateTime(first, QTime(0, 0));
        r.to = QDateTime(first.addYears(1), QTime(0, 0));
    }
    return r;
}

// " and <col> within the year" (nothing for every year; a year no date can have matches nothing).
void yearTerm(AnaSql& s, const YearRange& y, const QString& column)
{
    if (y.all)
        return;
    if (!y.valid) {
        s.add(QStringLiteral(" and 1=0"));
        return;
    }
    // The range is half open: a sale at any time on 31 December is still below the bound, and
    // midnight of 1 January belongs to the next year alone. Comparing the bare column also spares
    // a function call on each row's date.
    s.add(QStringLiteral(" and ") + column + QStringLiteral(" >= ? and ") + column + QStringLiteral(" < ?"), {y.from, y.to});
}

// A blank unit adds no condition and so covers all units. The given text is trimmed before it is
// bound, the column is compared as stored.
void unitTerm(AnaSql& s, const QString& unit, const QString& column)
{
    if (!unit.trimmed().isEmpty())
        s.add(QStringLiteral(" and ") + column + QStringLiteral(" = ?"), {unit.trimmed()});
}

// Goods whose number starts with "FW" are services: no quantity, no stock. (A pattern that is a
// literal prefix is read as one; a substring of every number costs twice the whole read.)
QString notService(const QString& column) { return QStringLiteral(" and not (") + column + QStringLiteral(" like 'FW%')"); }

QString monthOf(const QString& column) { return SQLLang.DatePartSql(QStringLiteral("mm"), column); }
QString dayOf(const QString& column) { return SQLLang.DateToCharSql(10, column); }

// "select k, sum(v0), ... from (select <key> as k, <sum 0> as v0, ... from <table> where 1=1": the
// sums by the key with each value worked out line by line first, so that the engine sorts the
// key and the values alone rather than every column they read. The conditions follow; closeSums
// ends it.
AnaSql openSums(const QString& key, const QStringList& sums, const QString& table)
{
    // The i-th expression becomes v<i> inside and sum(v<i>) outside, so it arrives as result
    // column i + 1, after the key. readGrouped relies on this order when it hands values to its
    // target slots.
    QString outer = QStringLiteral("select k");
    QString inner = QStringLiteral(" from (select ") + key + QStringLiteral(" as k");
    for (int i = 0; i < sums.size(); ++i) {
        outer += QStringLiteral(", sum(v%1)").arg(i);
        inner += QStringLiteral(", ") + sums[i] + QStringLiteral(" as v%1").arg(i);
    }
    AnaSql s;
    // The condition 1=1 lets each later term start with " and" whether or not another one precedes
    // it.
    s.add(outer + inner + QStringLiteral(" from ") + table + QStringLiteral(" where 1=1"));
    return s;
}

// Has to come after the last condition: the terms name columns of the inner table, which are out
// of reach once the bracket is closed.
void closeSums(AnaSql& s) { s.add(QStringLiteral(") d group by k")); }

// The stock-in lines by month: the sums of the expressions.
AnaSql stockInByMonth(const QStringList& sums, const AnalysisRequest& r, const YearRange& y)
{
    AnaSql s = openSums(monthOf(QStringLiteral("In_Date")), sums, QStringLiteral("aAuditor"));
    yearTerm(s, y, QStringLiteral("In_Date"));
    unitTerm(s, r.unit, QStringLiteral("ComUnit_ID"));
    if (r.inAudit)
        s.add(QStringLiteral(" and Audit_State='V'"));
    s.add(notService(QStringLiteral("Material_ID")));
    closeSums(s);
    return s;
}

// The sales lines (alias a) by month or by sale day.
AnaSql salesBy(const QString& group, const QStringList& sums, const AnalysisRequest& r, const YearRange& y,
               bool services, const QString& goodsId = {})
{
    AnaSql s = openSums(group, sums, QStringLiteral("aOutMemo a"));
    if (!goodsId.isNull())
        s.add(QStringLiteral(" and a.Material_ID = ?"), {goodsId});
    yearTerm(s, y, QStringLiteral("a.PerOut_Date"));
    unitTerm(s, r.unit, QStringLiteral("a.ComUnit_ID"));
    if (r.outAudit)
        s.add(QStringLiteral(" and a.Audit_State='V'"));
    if (!services)
        s.add(notService(QStringLiteral("a.Material_ID")));
    closeSums(s);
    return s;
}

// The date column serves twice, as the month key and as the column the year is tested on. The
// extra condition is raw SQL that starts with " and" and carries no ? of its own; an empty text
// adds nothing.
AnaSql paymentsByMonth(const QString& table, const QString& dateColumn, const QString& sum, const QString& extra,
                       const AnalysisRequest& r, const YearRange& y)
{
    AnaSql s = openSums(monthOf(dateColumn), {sum}, table);
    yearTerm(s, y, dateColumn);
    unitTerm(s, r.unit, QStringLiteral("ComUnit_ID"));
    s.add(extra);
    closeSums(s);
    return s;
}

// A sale line's profit as the sales view computes it: against the goods' cost price where the
// line carries no cost (looked up only for those lines).
QString profitExpr()
{
    return QStringLiteral(
        "a.PerOut_Num*(a.Out_UnitPrice-case when a.Unit_Price = 0 then (select m.Cost_Price from aMaterial m "
        "where m.Material_ID = a.Material_ID) else a.Unit_Price end)-a.CardFee-a.InvoiceFee");
}

std::optional<double> numberOf(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

// Runs a grouped read: each row's key (first column, trimmed) with its values in the given value
// slots.
bool readGrouped(const AnaSql& s, const QList<int>& targets, QHash<QString, AnalysisRow>& out, QStringList* order,
                 QString& error)
{
    QSqlQuery q(TMVarsSql::Connection());
    // Forward-only mode has to be set before the statement runs. The rows are visited once, so the
    // driver need not keep them for going back.
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, s.sql, s.values)) {
        error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const QString key = q.value(0).toString().trimmed();
        AnalysisRow& row = out[key];
        if (order && !order->contains(key))
            order->append(key);
        // A NULL sum is stored as an empty value and overwrites what the slot held, so two reads
        // that share a hash should use different slots.
        for (int i = 0; i < targets.size(); ++i)
            row.value[targets[i]] = numberOf(q.value(i + 1));
    }
    q.finish();
    return true;
}

// Twelve month rows "01" … "12" with the values the grouped reads found for them.
QList<AnalysisRow> monthRows(const QHash<QString, AnalysisRow>& found)
{
    QList<AnalysisRow> rows;
    for (int m = 1; m <= 12; ++m) {
        // The lookup uses the plain number, "3" and not "03", so the month key of the SQL must
        // come back without a leading zero. Only typeId is padded afterwards.
        AnalysisRow row = found.value(QString::number(m));
        row.typeId = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        row.typeName = QString::number(m) + anaText("月");
        rows << row;
    }
    return rows;
}

// Shares of each value column in percent of its total; a column whose total is 0 keeps its
// shares as they are.
void addShares(QList<AnalysisRow>& rows, int values)
{
    for (int v = 0; v < values; ++v) {
        double total = 0;
        for (const AnalysisRow& r : rows)
            total += r.value[v].value_or(0);
        // Avoids a division by zero, which can also arise when gains and losses cancel out. Month
        // and day rows then keep empty shares, category rows the 0 that readCategories gave them.
        if (total == 0)
            continue;
        for (AnalysisRow& r : rows)
            r.share[v] = r.value[v] ? std::optional<double>(*r.value[v] * 100 / total) : std::nullopt;
    }
}

// Each branch selects three columns in the same order, ID, name and number, so one loop can read
// them all. A seller's number is the sum of OShould_Amt, a client attribute's is the count of
// clients. The unit condition must be added before the group by.
bool readCategories(const AnalysisSpec& spec, const AnalysisRequest& r, QList<AnalysisRow>& rows, QString& error)
{
    AnaSql s;
    QString id = QStringLiteral("a.") + spec.clientId;
    if (spec.kind == AnalysisKind::Seller) {
        s.add(QStringLiteral("select a.Co_Seller, a.Co_Seller, ") + SQLLang.CastSql(QStringLiteral("sum(a.OShould_Amt)"), QStringLiteral("float"))
              + QStringLiteral(" from aOutMemo a where a.Co_Seller<>'' and a.Co_Seller is not null"));
        unitTerm(s, r.unit, QStringLiteral("a.ComUnit_ID"));
        s.add(QStringLiteral(" group by a.Co_Seller"));
    } else if (spec.clientId == QLatin1String("Sex")) {
        // Clients without a recorded sex count under "女"; the client rows stay as they are.
        id = QStringLiteral("case when a.Sex is null or ") + SQLLang.TrimFunc + QStringLiteral("(a.Sex)='' then '")
             + anaText("女") + QStringLiteral("' else ") + SQLLang.TrimFunc + QStringLiteral("(a.Sex) end");
        s.add(QStringLiteral("select ") + id + QStringLiteral(", ") + id + QStringLiteral(", count(*) from aClient a where 1=1"));
        unitTerm(s, r.unit, QStringLiteral("a.ComUnit_ID"));
        s.add(QStringLiteral(" group by ") + id);
    } else {
        // Without a code table the ID column also serves as the name, and the join and the second
        // grouping column fall away.
        const QString name = spec.clientTable.isEmpty() ? id : QStringLiteral("n.") + spec.clientName;
        s.add(QStringLiteral("select ") + id + QStringLiteral(", ") + name + QStringLiteral(", count(*) from aClient a"));
        // The left join keeps clients whose code is absent from the code table. They still count
        // and form a row with an empty name.
        if (!spec.clientTable.isEmpty())
            s.add(QStringLiteral(" left join ") + spec.clientTable + QStringLiteral(" n on n.") + spec.clientId
                  + QStringLiteral(" = a.") + spec.clientId);
        s.add(QStringLiteral(" where ") + id + QStringLiteral("<>'' and ") + id + QStringLiteral(" is not null"));
        unitTerm(s, r.unit, QStringLiteral("a.ComUnit_ID"));
        s.add(QStringLiteral(" group by ") + id + (spec.clientTable.isEmpty() ? QString() : QStringLiteral(", ") + name));
    }
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, s.sql, s.values)) {
        error = q.lastError().text();
        return false;
    }
    // Seller and client property rows carry no ID of their own.
    const bool noId = spec.kind == AnalysisKind::Seller || spec.clientId == QLatin1String("Client_Property");
    while (q.next()) {
        AnalysisRow row;
        // Grouping is finished by now, so shortening the texts merges nothing: two IDs that agree
        // in their first 10 characters stay two rows.
        row.typeId = noId ? QStringLiteral("0") : q.value(0).toString().trimmed().left(10);
        row.typeName = q.value(1).toString().trimmed().left(50);
        row.value[0] = q.value(2).toDouble();
        // Starting at 0 and not empty gives the rows a share of 0 when the total is 0 and
        // addShares skips the column.
        row.share[0] = 0.0;
        rows << row;
    }
    q.finish();
    return true;
}

// The delete comes first, so the inserts meet an empty table; with no rows the batch consists of
// the delete alone and simply clears it. Callers use that to wipe the table after a failure.
SaveBatch rewriteBatch(const QList<AnalysisRow>& rows)
{
    SaveBatch b;
    b.add(QStringLiteral("delete from dAnalysis"));
    const QString insert = QStringLiteral(
        "insert into dAnalysis (TypeID, TypeName, Type_Num, Num_Per, Type_Amt, Amt_Per, Type_Amt2, Amt_Per2, "
        "Type_Amt3, Amt_Per3, Type_Amt4, Amt_Per4, dAna_ID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // An empty value is bound as a NULL that still carries the type double, so the driver knows
    // the parameter's type.
    const auto bound = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)); };
    for (const AnalysisRow& r : rows) {
        QVariantList values{r.typeId, r.typeName};
        // The thirteen placeholders are filled as two texts, five pairs of value and share, and
        // the number. The pairs must alternate in the same way as the column list of the insert.
        for (int v = 0; v < 5; ++v)
            values << bound(r.value[v]) << bound(r.share[v]);
        values << (r.number ? QVariant(*r.number) : QVariant(QMetaType(QMetaType::Int)));
        b.add(insert, values);
    }
    return b;
}

} // namespace

// A title that is blank in the parameters leaves the default word of the struct in place, so node
// texts built from these words never start with nothing. The switches are on for exactly "Y".
AnalysisWords AnalysisWords::current()
{
    AnalysisWords w;
    if (!SysPara.GoodsTitle.trimmed().isEmpty())
        w.goods = SysPara.GoodsTitle.trimmed();
    if (!SysPara.SellerTitle.trimmed().isEmpty())
        w.seller = SysPara.SellerTitle.trimmed();
    w.viewSeller = SysPara.ViewSeller == QLatin1String("Y");
    w.hideClient = SysPara.HideClient == QLatin1String("Y");
    return w;
}

// Only the audit switches come from the parameters. Year, unit and goods are taken over unchanged
// and are interpreted when the statements are built.
AnalysisRequest AnalysisRequest::current(const QString& year, const QString& unit, const QString& goodsId)
{
    AnalysisRequest r;
    r.year = year;
    r.unit = unit;
    r.goodsId = goodsId;
    r.inAudit = SysPara.Need_InAudit == QLatin1String("Y");
    r.outAudit = SysPara.NeedAudit == QLatin1String("Y");
    return r;
}

// Removes ordinary spaces only, at any position: "性    别" becomes "性别". Other white space, such as
// tabs or full-width blanks, stays.
QString WithoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

// The goods and seller words become part of the node texts, so a tree built with one set of words
// cannot be matched with another. The seller node and the client root appear only if the switches
// allow them, and AnalysisSpecOf tests the same switches.
QList<AnalysisRoot> AnalysisTree(const AnalysisWords& w)
{
    QList<AnalysisRoot> roots;
    roots << AnalysisRoot{anaText("趋势分析"),
                          {anaText("进销存趋势"), anaText("现金收支"), anaText("日常费用"), w.goods + anaText("月销售情况"),
                           w.goods + anaText("日销售情况")}};
    roots << AnalysisRoot{anaText("采购分析"), {anaText("入库数量"), anaText("入库金额")}};
    roots << AnalysisRoot{anaText("库存分析"), {anaText("库存数量"), anaText("库存金额")}};
    AnalysisRoot sales{anaText("销售分析"), {anaText("出库数量"), anaText("销售金额"), anaText("利润额")}};
    if (w.viewSeller)
        sales.nodes << w.seller + anaText("销售额");
    roots << sales;
    if (!w.hideClient) {
        AnalysisRoot clients{anaText("客户分析"), {}};
        for (const ClientAttribute& a : kClientAttributes)
            clients.nodes << anaText(a.node);
        roots << clients;
    }
    return roots;
}

// Defaults for a single-value month analysis are set first; the branches then change what differs.
// A text that matches nothing keeps kind Root, for which ReadAnalysis delivers no rows, although
// its captions are already filled.
AnalysisSpec AnalysisSpecOf(const QString& root, const QString& node, const AnalysisWords& w)
{
    AnalysisSpec s;
    s.node = node;
    s.root = root;
    if (node.isEmpty() || root.isEmpty())
        return s;
    const QString month = anaText("月份");
    s.nameCaption = month;
    s.valueCaptions = {node};
    // The unit follows from the wording: "入库金额" contains "额" and counts as an amount, "入库数量" does
    // not. Under "趋势分析" the root decides, because names such as "现金收支" lack that character.
    s.amountUnit = node.contains(anaText("额")) || root == anaText("趋势分析");
    struct Single {
        const char* node;
        AnalysisKind kind;
    };
    const Single singles[] = {{"入库数量", AnalysisKind::InNum},  {"入库金额", AnalysisKind::InAmt},
                              {"库存数量", AnalysisKind::StockNum}, {"库存金额", AnalysisKind::StockAmt},
                              {"出库数量", AnalysisKind::OutNum}, {"销售金额", AnalysisKind::SaleAmt},
                              {"利润额", AnalysisKind::Profit}};
    for (const Single& k : singles)
        if (node == anaText(k.node)) {
            s.kind = k.kind;
            return s;
        }
    const QStringList goodsValues{anaText("销售数量"), anaText("销售金额"), anaText("利润额")};
    if (node == anaText("进销存趋势")) {
        s.kind = AnalysisKind::Trend;
        // The number of values must match the slots ReadAnalysis fills for the kind, since
        // addShares works through the first ones only. The titles follow the slot order: 0
        // purchases, 1 sales, 2 stock.
        s.values = 3;
        s.seriesTitles = s.valueCaptions = {anaText("进货金额"), anaText("出货金额"), anaText("库存金额")};
    } else if (node == anaText("现金收支")) {
        s.kind = AnalysisKind::Cash;
        s.values = 2;
        s.seriesTitles = {anaText("收入"), anaText("支出"), QStringLiteral(" ")};
        s.valueCaptions = {anaText("收入"), anaText("支出")};
    } else if (node == anaText("日常费用")) {
        s.kind = AnalysisKind::Expense;
    } else if (node == w.goods + anaText("月销售情况") || node == w.goods + anaText("日销售情况")) {
        // Both texts start with the goods word, so the ending tells the month analysis from the
        // day analysis.
        s.kind = node.endsWith(anaText("月销售情况")) ? AnalysisKind::GoodsMonth : AnalysisKind::GoodsDay;
        s.values = 3;
        s.perGoods = true;
        s.seriesTitles = s.valueCaptions = goodsValues;
    } else if (w.viewSeller && node == w.seller + anaText("销售额")) {
        s.kind = AnalysisKind::Seller;
        s.nameCaption = w.seller;
        s.valueCaptions = {anaText("销售额")};
    } else if (root == anaText("客户分析") && !w.hideClient) {
        for (const ClientAttribute& a : kClientAttributes)
            if (node == anaText(a.node)) {
                s.kind = AnalysisKind::Client;
                s.yearShown = false;
                s.nameCaption = node;
                s.valueCaptions = {anaText("数量")};
                s.clientId = QString::fromLatin1(a.id);
                s.clientTable = QString::fromLatin1(a.table);
                s.clientName = QString::fromLatin1(a.name);
            }
    }
    return s;
}

// Month kinds leave the switch with their values in the hash and are turned into rows at the end.
// Day, seller and client kinds build their own rows and return from inside the switch. After a
// failure error holds the driver's text; rows was emptied at the start and has not been filled.
bool ReadAnalysis(const AnalysisSpec& spec, const AnalysisRequest& r, QList<AnalysisRow>& rows, QString& error)
{
    rows.clear();
    const YearRange y = yearRange(r.year);
    QHash<QString, AnalysisRow> found;
    const QString month = monthOf(QStringLiteral("a.PerOut_Date"));
    bool ok = true;
    switch (spec.kind) {
    case AnalysisKind::Root:
        return true;
    case AnalysisKind::InNum:
    case AnalysisKind::InAmt:
    case AnalysisKind::StockNum:
    case AnalysisKind::StockAmt: {
        const QString sums[] = {QStringLiteral("In_Num"), QStringLiteral("In_Num*Unit_Price"), QStringLiteral("In_Num-Out_Num"),
                                QStringLiteral("Unit_Price*(In_Num-Out_Num)")};
        // The index relies on these four kinds standing next to each other in the enum in the
        // order of the array: StockNum is two after InNum and picks "In_Num-Out_Num". Reordering
        // the enum would silently select another sum.
        const int at = int(spec.kind) - int(AnalysisKind::InNum);
        ok = readGrouped(stockInByMonth({sums[at]}, r, y), {0}, found, nullptr, error);
        break;
    }
    case AnalysisKind::OutNum:
        ok = readGrouped(salesBy(month, {QStringLiteral("a.PerOut_Num")}, r, y, false), {0}, found, nullptr, error);
        break;
    case AnalysisKind::SaleAmt:
        ok = readGrouped(salesBy(month, {QStringLiteral("a.PerOut_Num*a.Out_UnitPrice")}, r, y, true), {0}, found, nullptr,
                         error);
        break;
    case AnalysisKind::Profit: {
        // Built by hand and not through salesBy, with the same filters except that no goods
        // condition is added; services count towards the profit.
        AnaSql s = openSums(month, {profitExpr()}, QStringLiteral("aOutMemo a"));
        yearTerm(s, y, QStringLiteral("a.PerOut_Date"));
        unitTerm(s, r.unit, QStringLiteral("a.ComUnit_ID"));
        if (r.outAudit)
            s.add(QStringLiteral(" and a.Audit_State='V'"));
        closeSums(s);
        ok = readGrouped(s, {0}, found, nullptr, error);
        break;
    }
    case AnalysisKind::Trend:
        // The stock-in read fills slots 0 and 2 and the sales read slot 1 of the same month
        // entries. If the first read fails, the second is not run and error keeps the first
        // reason.
        ok = readGrouped(stockInByMonth({QStringLiteral("Unit_Price*In_Num"), QStringLiteral("Unit_Price*(In_Num-Out_Num)")}, r, y),
                         {0, 2}, found, nullptr, error)
             && readGrouped(salesBy(month, {QStringLiteral("a.PerOut_Num*a.Out_UnitPrice")}, r, y, true), {1}, found, nullptr,
                            error);
        break;
    case AnalysisKind::Cash:
        // Receipts go to slot 0 and payments to slot 1. Each table is grouped and limited by its
        // own date column, so a month may have one side only and leaves the other empty.
        ok = readGrouped(paymentsByMonth(QStringLiteral("aShouldGet"), QStringLiteral("sGet_Date"), QStringLiteral("sReal_Amt"),
                                         QStringLiteral(" and RidMark<>'Y'"), r, y),
                         {0}, found, nullptr, error)
             && readGrouped(paymentsByMonth(QStringLiteral("aSupplierPay"), QStringLiteral("sPay_Date"),
                                            QStringLiteral("pReal_Amt"), QString(), r, y),
                            {1}, found, nullptr, error);
        break;
    case AnalysisKind::Expense:
        ok = readGrouped(paymentsByMonth(QStringLiteral("aSupplierPay"), QStringLiteral("sPay_Date"), QStringLiteral("pReal_Amt"),
                                         QStringLiteral(" and PayType_ID=3"), r, y),
                         {0}, found, nullptr, error);
        break;
    case AnalysisKind::GoodsMonth:
    case AnalysisKind::GoodsDay: {
        // The quantity leaves services out; the amounts and the profit count them.
        const QString goods = r.goodsId.isNull() ? QStringLiteral("") : r.goodsId;
        // The case has no else branch, so a service line yields NULL and sum passes over it. An
        // item that consists of services alone ends with an empty quantity, not with 0.
        const QString quantity = QStringLiteral("case when not (a.Material_ID like 'FW%') then a.PerOut_Num end");
        const QStringList sums{quantity, QStringLiteral("a.PerOut_Num*a.Out_UnitPrice"),
                               QStringLiteral("a.PerOut_Num*(a.Out_UnitPrice-a.Unit_Price)")};
        if (spec.kind == AnalysisKind::GoodsMonth) {
            ok = readGrouped(salesBy(month, sums, r, y, true, goods), {0, 1, 2}, found, nullptr, error);
            break;
        }
        // The rows are every sale day of the item in the unit; the values those of the year.
        const QString day = dayOf(QStringLiteral("a.PerOut_Date"));
        AnaSql days;
        days.add(QStringLiteral("select ") + day + QStringLiteral(" from aOutMemo a where a.Material_ID = ?"), {goods});
        unitTerm(days, r.unit, QStringLiteral("a.ComUnit_ID"));
        days.add(QStringLiteral(" group by ") + day);
        QStringList order;
        // The first read has no targets: it creates an empty entry for each day and records the
        // day in order. The second fills in the values. It filters the same item and unit further
        // by year and audit state, so it adds no new day, and days outside the year keep empty
        // values.
        ok = readGrouped(days, {}, found, &order, error)
             && readGrouped(salesBy(day, sums, r, y, true, goods), {0, 1, 2}, found, nullptr, error);
        if (!ok)
            break;
        // The statement asks for no order, so the days are sorted here, as text.
        std::sort(order.begin(), order.end());
        for (const QString& d : order) {
            AnalysisRow row = found.value(d);
            row.typeId = row.typeName = d;
            rows << row;
        }
        addShares(rows, spec.values);
        return true;
    }
    case AnalysisKind::Seller:
    case AnalysisKind::Client:
        if (!readCategories(spec, r, rows, error))
            return false;
        addShares(rows, 1);
        return true;
    }
    if (!ok)
        return false;
    rows = monthRows(found);
    addShares(rows, spec.values);
    return true;
}

// Kind Root reads successfully with no rows, so it empties dAnalysis and returns true.
bool ComputeAnalysis(const AnalysisSpec& spec, const AnalysisRequest& request)
{
    QList<AnalysisRow> rows;
    QString error;
    if (!ReadAnalysis(spec, request, rows, error)) {
        // The read's failure has been shown; the table shows nothing of this analysis.
        TMVarsSql::ExecSaveBatch(rewriteBatch({}));
        return false;
    }
    if (TMVarsSql::ExecSaveBatch(rewriteBatch(rows)))
        return true;
    // The new rows could not be stored, so the table is cleared in a separate batch; rows of an
    // earlier analysis would otherwise pass for the result of this one.
    TMVarsSql::ExecSaveBatch(rewriteBatch({}));
    return false;
}

// Reads back what rewriteBatch stores, with NULL returned as an empty value, share or number.
bool ReadAnalysisTable(QList<AnalysisRow>& rows, QString& error)
{
    rows.clear();
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral(
        "select TypeID, TypeName, Type_Num, Num_Per, Type_Amt, Amt_Per, Type_Amt2, Amt_Per2, Type_Amt3, Amt_Per3, "
        "Type_Amt4, Amt_Per4, dAna_ID from dAnalysis");
    if (!TMVarsSql::OpenSql(q, sql, QVariantList{})) {
        error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        AnalysisRow r;
        r.typeId = q.value(0).toString().trimmed();
        r.typeName = q.value(1).toString().trimmed();
        for (int v = 0; v < 5; ++v) {
            // Values and shares alternate from column 2 on: v = 0 reads columns 2 and 3, v = 4
            // reads 10 and 11, which leaves 12 for the number.
            r.value[v] = numberOf(q.value(2 + 2 * v));
            r.share[v] = numberOf(q.value(3 + 2 * v));
        }
        if (!q.value(12).isNull())
            r.number = q.value(12).toInt();
        rows << r;
    }
    q.finish();
    return true;
}

// Reads the whole table, changes the rows in memory and writes them all back, so ComputeAnalysis
// has to run first. An empty table gives 0, which callers must tell apart from the -1 of a
// failure.
int PrepareAnalysisRows()
{
    QList<AnalysisRow> rows;
    QString error;
    if (!ReadAnalysisTable(rows, error))
        return -1;
    int n = 0;
    for (AnalysisRow& r : rows) {
        for (int v = 0; v < 5; ++v) {
            r.value[v] = r.value[v].value_or(0);
            r.share[v] = r.share[v].value_or(0);
        }
        // Numbers follow the order in which ReadAnalysisTable returned the rows and replace those
        // already present.
        r.number = ++n;
    }
    return TMVarsSql::ExecSaveBatch(rewriteBatch(rows)) ? n : -1;
}

} // namespace reports
