/*
 * Builds the SQL texts of a picker list (searches, year and stock views, row conditions, delete
 * batches) and decides how its columns and cells look and add up. The functions keep no shared
 * state: each takes a statement or a context and returns a new text or value for the caller to
 * use. Most filters are appended to the end of the statement as " and ..." and then moved in front
 * of a trailing group by or order by, so the statement needs a where part first, which EnsureWhere
 * supplies. Typed text goes in as quoted literals, so the value lists returned with the statements
 * stay empty.
 */
#include "core/picker/popcoderules.h"

#include <QHash>

#include "core/gbk.h"
#include "core/sqlsplit.h"
#include "core/operator.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace popcode {

namespace {

// Only a capital "Y" counts as on; an empty or unset flag reads as off, which hides a column
// wherever ColumnHidden negates the test.
bool yes(const QString& v) { return v == QLatin1String("Y"); }

// A contains-pattern as a literal: the typed text stays data whatever it holds, and '%' and '_'
// keep their LIKE meaning. A literal rather than a bound value, because Firebird describes a
// parameter of "col like ?" with the column's own length and refuses a longer pattern.
QString contains(const QString& text)
{
    return quoteSqlLiteral(QLatin1Char('%') + text + QLatin1Char('%'), true);
}

// Appended conditions moved into the where part.
BoundSql moved(QString sql, QVariantList values)
{
    MoveOrderByBehind(sql);
    return {sql, values};
}

} // namespace

namespace {

// The statement's group by clause, else its order by clause; -1 when it has neither.
qsizetype trailingClause(const QString& sql)
{
    // Group by is looked for first because it stands before order by: a condition put in front of
    // the order by alone would land behind the grouping, where it is not valid.
    const qsizetype at = sqlsplit::findClause(sql, QStringLiteral("group by"));
    return at >= 0 ? at : sqlsplit::findClause(sql, QStringLiteral("order by"));
}

// A position with the blank before it, when there is one.
qsizetype withBlank(const QString& sql, qsizetype at)
{
    // Takes in one blank at most, and the test for a position above 0 keeps the look-back inside
    // the text.
    return at > 0 && sql.at(at - 1).isSpace() ? at - 1 : at;
}

} // namespace

// Gives the statement a where part that further " and ..." conditions can follow; 1=1 is true for
// every row and so changes nothing. "select a from t order by b" becomes "select a from t where
// 1=1  order by b". A statement that already has its own where comes back unchanged.
QString EnsureWhere(const QString& sql)
{
    if (sqlsplit::findClause(sql, QStringLiteral("where")) >= 0)
        return sql;
    // Before a trailing group by / order by, so that the text stays a valid statement.
    const qsizetype at = trailingClause(sql);
    if (at < 0)
        return sql + QStringLiteral(" where 1=1 ");
    const qsizetype cut = withBlank(sql, at);
    return sql.left(cut) + QStringLiteral(" where 1=1 ") + sql.mid(cut);
}

// Turns "... where 1=1 order by b and c=1" into "... where 1=1 and c=1 order by b", apart from
// extra blanks. The text from the first "and" after the clause to the end is taken as appended
// conditions, so several conditions move together, and the clause itself must hold no "and" of its
// own. Without a trailing clause, or without conditions behind it, the statement stays as it is.
void MoveOrderByBehind(QString& sql)
{
    // Clause and conditions are found as the statement reads them: words inside a literal or a
    // subquery are no clause and no condition.
    const qsizetype p = trailingClause(sql);
    if (p < 0)
        return;
    const qsizetype a = sqlsplit::findClause(sql, QStringLiteral("and"), p);
    if (a < 0)
        return;
    const qsizetype c = withBlank(sql, a);
    const QString clause = sql.mid(p, c - p);
    const QString conds = sql.mid(c);
    sql = sql.left(p) + QLatin1Char(' ') + conds + QLatin1Char(' ') + clause;
}

// Changes only a to z, so Chinese text and accented letters pass through untouched and the length
// stays the same; QString::toUpper would also convert other letters and can lengthen the text.
QString UpperAscii(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

// Drops the marker and all that follows it, a trailing order by included. Callers need found to
// tell a cut statement from one without the marker, which comes back whole.
QString CutBefore(const QString& sql, const QString& marker, bool* found)
{
    const qsizetype i = sqlsplit::indexOfCode(sql, marker);
    if (found)
        *found = i >= 0;
    return i < 0 ? sql : sql.left(i);
}

// The answer hangs on the wording of the statement: one of these fragments must occur in its code
// exactly as spelled, so rewording a select list or condition that holds one changes the result.
bool SearchRequeries(const QString& curSql)
{
    using sqlsplit::containsCode;
    return containsCode(curSql, QStringLiteral("_Abbr,")) || containsCode(curSql, QStringLiteral("Car_No<>''"))
           || containsCode(curSql, QStringLiteral("select distinct Fix_Man"))
           || containsCode(curSql, QStringLiteral("(CurState"));
}

// Matches either the search field or the name. The brackets hold the "or" parts together as one
// condition; without them an "or" would let rows past the conditions already in the statement.
// Firebird's like normally tells small letters from capitals, so there the search field is tried
// as typed and in capitals: "ab" looks for '%ab%' and '%AB%' in it, and for '%ab%' in the name.
BoundSql BuildNameLikeFilter(const SearchInput& in, const QString& nameField)
{
    const QString& f = in.searchField;
    const QString up = contains(UpperAscii(in.text)), typed = contains(in.text);
    if (!in.firebird)
        return {in.curSql + QStringLiteral(" and (") + f + QStringLiteral(" like ") + up + QStringLiteral(" or ")
                    + nameField + QStringLiteral(" like ") + typed + QStringLiteral(" ) "),
                {}};
    return {in.curSql + QStringLiteral(" and (") + f + QStringLiteral(" like ") + typed + QStringLiteral(" or ") + f
                + QStringLiteral(" like ") + up + QStringLiteral(" or ") + nameField + QStringLiteral(" like ") + typed
                + QStringLiteral(" ) "),
            {}};
}

BoundSql SearchSql(const SearchInput& in)
{
    BoundSql b;
    // Goods are searched by name as well only when cnAbbrLook is set; without it they fall through
    // to the plain search on the chosen field. Clients and suppliers include the name in either
    // case.
    if (in.kind == QLatin1String("aMaterial") && in.cnAbbrLook)
        b = BuildNameLikeFilter(in, QStringLiteral("Material_Name"));
    else if (in.kind == QLatin1String("aClient"))
        b = BuildNameLikeFilter(in, QStringLiteral("Client_Name"));
    else if (in.kind == QLatin1String("cSupplierCom"))
        b = BuildNameLikeFilter(in, QStringLiteral("SupplierCom_Name"));
    else if (!in.firebird)
        b = {in.curSql + QStringLiteral(" and ") + in.searchField + QStringLiteral(" like ")
                 + contains(UpperAscii(in.text)) + QLatin1Char(' '),
             {}};
    else
        b = {in.curSql + QStringLiteral(" and (") + in.searchField + QStringLiteral(" like ") + contains(in.text)
                 + QStringLiteral(" or ") + in.searchField + QStringLiteral(" like ") + contains(UpperAscii(in.text))
                 + QStringLiteral(") "),
             {}};
    // Each branch has appended its condition at the very end, possibly behind an order by, so the
    // move is what makes the statement valid again.
    return moved(b.sql, b.values);
}

// Tells whether a search can be answered from the goods list first. '%' and '_' are wildcards in
// like but plain characters in the list's substring test, so text holding them would give a
// different result. With cnAbbrLook the search also accepts names, which a match on the
// abbreviation alone would leave out.
bool NarrowsByGoodsList(const SearchInput& in)
{
    return in.firebird && !in.cnAbbrLook && in.kind == QLatin1String("aMaterial")
           && in.searchField.compare(QLatin1String("M_Abbr"), Qt::CaseInsensitive) == 0 && !in.text.isEmpty()
           && !in.text.contains(QLatin1Char('%')) && !in.text.contains(QLatin1Char('_'))
           && sqlsplit::containsCode(in.curSql, QStringLiteral("from V_aMaterial"));
}

// Finds the matching goods in the list and adds their ids as a further condition, while the usual
// like filter stays in place. The list can therefore only take rows away: goods absent from it are
// not found, even if the database holds them.
BoundSql NarrowedSearchSql(const SearchInput& in, const GoodsSearchList& list, int maxIds)
{
    if (!NarrowsByGoodsList(in))
        return SearchSql(in);
    const QString up = UpperAscii(in.text);
    const bool typedUpper = up == in.text;
    QStringList ids;
    // Ids and texts are paired by position, and the loop stops at the end of the shorter list.
    for (qsizetype i = 0; i < list.ids.size() && i < list.texts.size(); ++i) {
        const QString& t = list.texts.at(i);
        // Mirrors the two like patterns of the Firebird search: "Ab" accepts a text with "Ab" or
        // "AB". When the typed text is already in capitals, the second test would repeat the first
        // and is skipped.
        if (!t.contains(in.text) && (typedUpper || !t.contains(up)))
            continue;
        // Tested before adding, so exactly maxIds matches are still listed; with a limit of 3, the
        // fourth match gives up the list and runs the ordinary search.
        if (ids.size() == maxIds)
            return SearchSql(in);
        ids << quoteSqlLiteral(list.ids.at(i), true);
    }
    SearchInput narrowed = in;
    // An empty "in ()" is not valid SQL, so no match at all is written as a condition that is
    // false for every row.
    narrowed.curSql = in.curSql + (ids.isEmpty() ? QStringLiteral(" and 1=0 ")
                                                 : QStringLiteral(" and Material_ID in (") + ids.join(QLatin1Char(','))
                                                       + QStringLiteral(") "));
    return SearchSql(narrowed);
}

BoundSql ExtraBoxSql(ExtraBox box, const QString& baseSql, const QString& kind, const QString& text,
                     bool firebird)
{
    // An empty box adds no condition; the pattern '%%' would still drop the rows whose field is
    // null.
    if (text.isEmpty())
        return {baseSql, {}};
    const QString typed = contains(text);
    switch (box) {
    case ExtraBox::SelfDefNo:
        // On the client list this box searches the telephone number instead of SelfDef_No.
        if (kind == QLatin1String("aClient"))
            return moved(baseSql + QStringLiteral(" and Tel like ") + typed, {});
        return moved(baseSql + QStringLiteral(" and SelfDef_No like ") + typed, {});
    case ExtraBox::GenAbbr:
        return moved(baseSql + QStringLiteral(" and Gen_Abbr like ") + contains(UpperAscii(text)), {});
    case ExtraBox::MaterialPattern:
        if (!firebird)
            return moved(baseSql + QStringLiteral(" and Material_Pattern like ") + typed + QLatin1Char(' '), {});
        // On Firebird the pattern is looked for all in small letters and all in capitals: "10Ml"
        // searches for "10ml" and "10ML".
        return moved(baseSql + QStringLiteral(" and (Material_Pattern like ") + contains(text.toLower())
                         + QStringLiteral(" or Material_Pattern like ") + contains(UpperAscii(text))
                         + QStringLiteral(" ) "),
                     {});
    case ExtraBox::FactoryCode:
        return moved(baseSql + QStringLiteral(" and Factory_Code like ") + typed, {});
    }
    return {baseSql, {}};
}

// Lifts the restriction a list was opened with by cutting the statement at that condition. The two
// texts returned differ only where a kind has its own order: the first goes without it, the second
// with it. A kind not handled here, or a statement without the marker, gives the base statement
// twice.
ViewAllResult ViewAllSql(const QString& kind, const QString& baseSql, bool viewSeller)
{
    bool found = false;
    if (kind == QLatin1String("aClient") && viewSeller) {
        const QString cut = CutBefore(baseSql, QStringLiteral("and C_Seller"), &found);
        if (!found)
            return {baseSql, baseSql};
        // The cut also loses whatever stood behind the seller condition, so the condition on
        // Code_Status is written again.
        const QString s = cut + QStringLiteral(" and Code_Status='使用' ");
        return {s, s};
    }
    struct Cut { const char* kind; const char* marker; const char* order; };
    // Each row holds the kind, the condition where the cut falls and the order to put back, since
    // the cut takes any order by with it. For InHis, "... and StorePos_ID='01' order by In_Date"
    // loses both parts, and the second text then ends in " order by StorePos_ID ".
    static const Cut cuts[] = {
        {"SellPriceHis", " and Client_ID2=", ""},
        {"OutBaseNo", " and OShould_Amt<>OReal_Amt", ""},
        {"InHis", " and StorePos_ID='", " order by StorePos_ID "},
        {"OutHis", " and OStorePos_ID='", " order by OStorePos_ID "},
    };
    for (const Cut& c : cuts) {
        if (kind != QLatin1String(c.kind))
            continue;
        const QString cut = CutBefore(baseSql, QString::fromUtf8(c.marker), &found);
        if (!found)
            return {baseSql, baseSql};
        return {cut, cut + QString::fromUtf8(c.order)};
    }
    return {baseSql, baseSql};
}

QString YearSql(const QString& kind, const QString& baseSql, int year, bool firebird)
{
    QString marker, dateField;
    if (kind == QLatin1String("ClientHis")) {
        marker = QStringLiteral("and Client_ID2");
        dateField = QStringLiteral("PerOut_Date");
    } else if (kind == QLatin1String("SupplierHis")) {
        marker = QStringLiteral("and Supplier_Com");
        dateField = QStringLiteral("In_Date");
    } else {
        return baseSql;
    }
    // The year goes in directly before the marker, which is already inside the where part, so no
    // later move is needed. For ClientHis and 2023 on Firebird, "where 1=1 and Client_ID2='7'"
    // becomes "where 1=1 and EXTRACT(YEAR from PerOut_Date) ='2023' and Client_ID2='7'", apart
    // from blanks.
    const qsizetype i = sqlsplit::indexOfCode(baseSql, marker);
    if (i < 0)
        return baseSql;
    // The year box holds digits only; the literal is quoted all the same.
    const QString part = firebird ? QStringLiteral(" EXTRACT(YEAR from ") + dateField + QStringLiteral(") ")
                                  : QStringLiteral(" datepart(yyyy,") + dateField + QStringLiteral(") ");
    return baseSql.left(i) + QStringLiteral(" and ") + part + QLatin1Char('=')
           + quoteSqlLiteral(QString::number(year), firebird) + QLatin1Char(' ') + baseSql.mid(i);
}

// Replaces the statement's order instead of adding to it. Everything from the old order by on is
// dropped, so appended conditions must be moved in front of it first.
QString OrderByStock(const QString& sql)
{
    const qsizetype i = sqlsplit::findClause(sql, QStringLiteral("order by"));
    return (i < 0 ? sql : sql.left(withBlank(sql, i))) + QStringLiteral(" order by mRemain_Num DESC ");
}

BoundSql SamePatternSql(const QString& curSql, const QString& pattern, const QString& materialId)
{
    QString s = curSql + QStringLiteral(" and Material_Pattern = ") + quoteSqlLiteral(pattern, true)
                + QStringLiteral(" and Material_ID<>") + quoteSqlLiteral(materialId, true) + QLatin1Char(' ');
    // Must run before OrderByStock, which would otherwise cut off the two new conditions together
    // with the old order by.
    MoveOrderByBehind(s);
    return {OrderByStock(s), {}};
}

BoundSql ReplacePatternSql(const QString& curSql, const QString& patternList, const QString& materialId)
{
    // ToSqlInList supplies the inside of the brackets, so its result is not quoted again; the item
    // itself is left out, as in SamePatternSql.
    QString s = curSql + QStringLiteral(" and Material_Pattern in (") + TMVarsFiles::ToSqlInList(patternList)
                + QStringLiteral(") and Material_ID<>") + quoteSqlLiteral(materialId, true) + QLatin1Char(' ');
    MoveOrderByBehind(s);
    return {OrderByStock(s), {}};
}

// ---- columns ----

namespace {

// Gates Gen_Name and Gen_Abbr in ColumnHidden; without parameters the answer is no.
bool editionGen(const TSysPara* p)
{
    return p && (p->EditionNo == '1' || p->EditionNo == '3' || p->EditionNo == '5');
}

// The more columns, the less room per byte of caption. For a caption of 8 bytes, 5 columns give
// 11*8+40=128, 8 columns give 96 and 10 give 80; at 24 columns the wide list goes down to 56 and
// the other to 72. The counts are tested from high to low, since the first match decides.
int widthByCount(bool ex, int count, int l)
{
    // The wide list narrows its columns further as they grow many.
    if (ex) {
        if (count >= 24)
            return 7 * l;
        if (count == 23)
            return 8 * l;
        if (count >= 20)
            return 9 * l;
    } else if (count >= 23) {
        return 9 * l;
    }
    if (count >= 9)
        return 10 * l;
    if (count >= 7)
        return 11 * l + 8;
    return 11 * l + 40;
}

} // namespace

// The first rule that fits wins, so the special cases stand before the width by count. A caption
// containing "名称" gets more room: "商品名称" has 8 bytes and gives 12*8+40=136.
int ColumnWidth(const ColumnContext& c, const QString& field, const QString& caption)
{
    if (c.ex && field == QLatin1String("Gen_Abbr"))
        return 65;
    // In GBK a Chinese character takes two bytes and a Latin letter one, which follows their
    // widths on the screen better than a count of characters.
    const int l = gbk::byteLength(caption);
    if (c.para && !c.para->GoodsTitle.isEmpty() && caption == c.para->GoodsTitle)
        return 12 * l + (c.ex ? 65 : 100);
    if (caption.contains(QStringLiteral("名称")))
        return 12 * l + 40;
    if (c.ex) {
        static const QStringList narrow{QStringLiteral("有效期至"), QStringLiteral("小包装数"),
                                        QStringLiteral("商品简码"), QStringLiteral("中包装数")};
        if (narrow.contains(caption))
            return 50;
        if (caption == QStringLiteral("自设编号") || caption.contains(QStringLiteral("日期"))
            || caption == QStringLiteral("规格型号"))
            return 65;
    }
    if (field == QLatin1String("MaterialUnit_Name"))
        return 30;
    return widthByCount(c.ex, c.count, l);
}

bool ColumnCentred(const QString& field) { return field == QLatin1String("MaterialUnit_Name"); }

// Answers from the first rule that names the field. Names are compared with case here, so
// "batch_no" would match no rule and stay visible. Flags called Hide... hide the column when set,
// those called View... hide it unless set.
bool ColumnHidden(const ColumnContext& c, const QString& f)
{
    // Stand-by objects for a context without parameters or operator, so the rules below need no
    // null tests.
    static const TSysPara noPara{};
    static const TsOperator noOp{};
    const TSysPara& p = c.para ? *c.para : noPara;
    const TsOperator& op = c.op ? *c.op : noOp;
    const bool ex = c.ex;
    auto is = [&f](const char* name) { return f == QLatin1String(name); };

    if (is("Color_Name"))
        return yes(p.HideColor);
    if (is("Bar_No"))
        return !yes(p.ScanBar) || (ex && c.count >= 27);
    // Hidden from an operator without Power_P1, and from everyone in a function whose caption
    // speaks of sales ("销售") when OutHideInPrice is set.
    if (is("Cost_Price"))
        return !op.Power_P1 || (yes(p.OutHideInPrice) && c.funcCaption.contains(QStringLiteral("销售")));
    if (is("Retail_Price"))
        return !op.Power_P2 || (ex && yes(p.JobHideRetail) && yes(p.JobPriceSale));
    if (is("Job_Price"))
        return !op.Power_P3;
    if (is("Valid_Date"))
        return !yes(p.ViewValid_Date);
    if (is("Tax_Rate"))
        return yes(p.HideInTax);
    if (is("Leaguer_Card"))
        return yes(p.HideScore);
    if (is("Batch_No"))
        return !yes(p.ViewBatch_No);
    // The four staff columns have rules only when ex is off, and any other field still undecided
    // is then shown. The rules below this block therefore apply to the wide list alone, where the
    // staff columns stay visible.
    if (!ex) {
        if (is("Audit_Man"))
            return !yes(p.Need_InAudit);
        if (is("Chk_Man"))
            return !yes(p.ViewChkMan);
        if (is("Keep_Man"))
            return !yes(p.ViewKeepMan);
        if (is("Acc_Man"))
            return !yes(p.ViewAccMan);
        return false;
    }
    if (is("Lowest_Amt"))
        return !(yes(p.ViewLowestPrice) && op.Power_P4);
    if (is("OStorePos_ID") || is("StorePos_ID") || is("Supplier_Level") || is("mRemain_Num"))
        return true;
    // From 27 columns on the wide list gives up SelfDef_No, M_Abbr and Bar_No to save room;
    // Gen_Abbr already goes at 21.
    if (is("SelfDef_No"))
        return !(yes(p.SelfDef) && c.count < 27);
    if (is("M_Abbr"))
        return c.count >= 27;
    if (is("mFix_Per"))
        return yes(p.HideSellorRate);
    if (is("Factory_Code"))
        return !yes(p.ViewFactory_Code);
    if (is("Gen_Name"))
        return !editionGen(&p);
    if (is("Gen_Abbr"))
        return c.count > 20 || !editionGen(&p);
    if (is("Create_Date"))
        return !yes(p.ViewCreate_Date);
    if (is("Pack_Num"))
        return !yes(p.BreakToTiny);
    if (is("MidPack_Num"))
        return !yes(p.ViewPack);
    if (is("C_Seller"))
        return yes(p.SellerFromStuff);
    // Shown only in the picker of client types, where it is the key of the row.
    if (is("ClientType_ID"))
        return c.kind != QLatin1String("cClientType");
    return false;
}

// A default QColor is invalid and stands for no special background.
QColor ColumnBackground(const QString& field)
{
    if (field == QLatin1String("Batch_No"))
        return QColor(181, 231, 255);
    if (field == QLatin1String("Remain_Num"))
        return QColor(255, 232, 232);
    if (field == QLatin1String("In_Num") || field == QLatin1String("PerOut_Num"))
        return QColor(255, 215, 215);
    return {};
}

namespace {
// Year, month and day in a fixed width make plain text comparison follow the calendar. "2024-03-05
// 00:00:00" becomes "20240305"; a date kept as text needs two-digit months and days for this to
// hold.
QString dateKey(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    // Dates kept as text ("YYYY-MM-DD", or with the other separators) compare by their digits.
    return TMVarsFormat::RemoveDateSeps(v.toString().trimmed().left(10)).remove(QLatin1Char('-'));
}
}  // namespace

// Picks a colour for one cell, or an invalid colour for no mark; a null value gets none.
QColor CellMark(const QString& field, const QVariant& v, const QDate& businessDate, int warnMonths)
{
    if (v.isNull())
        return {};
    const auto key = [](const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); };
    if (field.compare(QLatin1String("Valid_Date"), Qt::CaseInsensitive) == 0) {
        const QString d = dateKey(v);
        // The limit day itself counts, and so do dates already past: on 2024-03-15 with 6 months,
        // 2024-09-15 is red and 2024-09-16 is not.
        return !d.isEmpty() && d <= key(businessDate.addMonths(warnMonths)) ? QColor(Qt::red) : QColor();
    }
    if (field.compare(QLatin1String("In_Date"), Qt::CaseInsensitive) == 0) {
        const QString d = dateKey(v);
        if (d.isEmpty())
            return {};
        // The older limit comes first, because a date 12 months back also passes the 6-month test.
        // On 2024-03-15, receipts up to 2023-03-15 are blue and later ones up to 2023-09-15 dark
        // green.
        if (d <= key(businessDate.addMonths(-12)))
            return QColor(Qt::blue);
        if (d <= key(businessDate.addMonths(-6)))
            return QColor(Qt::darkGreen);
        return {};
    }
    // The small margin treats a remainder left by rounding as no stock.
    if (field.compare(QLatin1String("Remain_Num"), Qt::CaseInsensitive) == 0)
        return TMVarsFormat::SafeStrToFloat(v.toString()) <= 0.0001 ? QColor(Qt::red) : QColor();
    if (field.compare(QLatin1String("mRemain_Num"), Qt::CaseInsensitive) == 0)
        return QColor(Qt::red);
    return {};
}

// Adds a margin to the column widths and fits the result to the screen, which is tested before the
// minimum. With ex off, a 1024 screen and a minimum of 600, columns of 900 give 950, columns of
// 1000 give 1014 and columns of 500 give 603. With ex on, a list too wide gets the full screen
// width.
int WindowWidth(bool ex, int columnsTotal, int screenWidth, int minWidth)
{
    if (!ex) {
        const int w = columnsTotal + 50;
        if (screenWidth < w)
            return screenWidth - 10;
        return w < minWidth ? minWidth + 3 : w;
    }
    const int w = columnsTotal + 70;
    if (screenWidth < w)
        return screenWidth;
    return qMax(w, minWidth);
}

QString ColumnTotalsLine(const QStringList& captions, const QList<QStringList>& values,
                         const std::function<QString(double)>& formatNum)
{
    QString line;
    for (int c = 0; c < captions.size(); ++c) {
        // Spaces are removed only for the test, so a caption spaced out as "数 量" is still
        // recognised; the line prints the caption as it stands.
        const QString cap = TMVarsFiles::RemoveSpaces(captions[c]);
        if (!cap.contains(QStringLiteral("数量")) && !cap.contains(QStringLiteral("金额"))
            && !cap.contains(QStringLiteral("包装数")))
            continue;
        double sum = 0;
        // The outer list is by column; a column without values yields an empty list and a total of
        // 0.
        for (const QString& v : values.value(c))
            sum += TMVarsFormat::SafeStrToFloat(v);
        line += captions[c] + QStringLiteral("总计：") + formatNum(sum) + QStringLiteral("  ");
    }
    return line;
}

// Adds up quantity and quantity times price per store, with the stores in order of first
// appearance. Stores A, B, A with quantities 2, 1, 3 and prices 10, 5, 20 give A 5 and 80, B 1 and
// 5. A missing quantity or price counts as 0.
QList<StoreSum> SumByStore(const QStringList& stores, const QStringList& nums, const QStringList& prices)
{
    QList<StoreSum> out;
    QHash<QString, qsizetype> at;
    for (int r = 0; r < stores.size(); ++r) {
        const QString& s = stores[r];
        auto it = at.constFind(s);
        if (it == at.constEnd()) {
            // The size before the append is the index the new entry will get. The hash keeps
            // indexes rather than pointers because a growing list may move its entries.
            it = at.insert(s, out.size());
            out.append({s, 0, 0});
        }
        const double n = TMVarsFormat::SafeStrToFloat(nums.value(r));
        out[*it].num += n;
        out[*it].amt += n * TMVarsFormat::SafeStrToFloat(prices.value(r));
    }
    return out;
}

// ---- maintenance ----

std::optional<MaintainTarget> MaintainTargetFor(const QString& kind)
{
    // The kind doubles as the table name in DeleteBatch, so it must match the database; right is
    // the code of the needed permission and key the column that RowCondition compares. An unlisted
    // kind gives no target.
    struct Row { const char* kind; const char* right; const char* key; };
    static const Row rows[] = {
        {"aMaterial", "A4", "Material_ID"},         {"cSupplierCom", "BB", "SupplierCom_ID"},
        {"aClient", "BA", "Client_ID"},             {"aStorePos", "A5", "StorePos_ID"},
        {"aStuff", "EE", "Stuff_ID"},               {"cEarnType", "AV", "EarnType_ID"},
        {"cPayType", "AW", "PayType_ID"},           {"cClientType", "A6", "ClientType_ID"},
        {"cMaterialUnit", "A3", "MaterialUnit_ID"}, {"cColor", "AU", "Color_ID"},
        {"cReagentType", "V5", "ReagentType_ID"},   {"cMateKind", "WX", "MateKind_ID"},
        {"cSelfDefKind", "WY", "SelfDefKind_ID"},   {"cMediKind", "WZ", "MediKind_ID"},
        {"cAmtMode", "AP", "AmtMode_ID"},           {"cTrafficMode", "V3", "TrafficMode_ID"},
        {"coBizType", "V6", "oBizType_ID"},         {"cCardType", "V1", "CardType_ID"},
        {"cBalanceMode", "W4", "BalanceMode_ID"},   {"cSupplyType", "VA", "SupplyType_ID"},
        {"cFixMode", "VA", "FixMode_ID"},           {"aMateGroup", "XI", "MateGroup_Name"},
    };
    for (const Row& r : rows)
        if (kind == QLatin1String(r.kind))
            return MaintainTarget{QString::fromLatin1(r.right), QString::fromLatin1(r.key), kind};
    return std::nullopt;
}

bool IsComUnitLevel(const QString& level)
{
    return level == QLatin1String("02") || level == QLatin1String("04");
}

QString UnitCondition(const QString& unit, bool firebird)
{
    return QStringLiteral(" and ComUnit_ID=") + quoteSqlLiteral(unit, firebird) + QLatin1Char(' ');
}

// Picks the column that identifies the row. A client or supplier row that stands for a unit is
// found by ComUnit_ID and drops unitCond; otherwise clients, suppliers and storage positions are
// also limited by unitCond, and the remaining kinds ignore it. An unlisted kind gives an empty
// condition.
QString RowCondition(const QString& kind, const QString& key, const QString& unitCond, bool comUnitRow,
                     bool firebird)
{
    const QString k = quoteSqlLiteral(key, firebird);
    const auto target = MaintainTargetFor(kind);
    if (!target)
        return {};
    if (kind == QLatin1String("aMaterial"))
        return QStringLiteral(" and Material_ID=") + k + QLatin1Char(' ');
    if (kind == QLatin1String("cSupplierCom") || kind == QLatin1String("aClient")) {
        if (comUnitRow)
            return QStringLiteral(" and ComUnit_ID=") + k + QLatin1Char(' ');
        return QStringLiteral(" and ") + target->keyField + QLatin1Char('=') + k + QLatin1Char(' ') + unitCond;
    }
    if (kind == QLatin1String("aStorePos"))
        return QStringLiteral(" and StorePos_ID=") + k + QLatin1Char(' ') + unitCond;
    return QStringLiteral(" and ") + target->keyField + QLatin1Char('=') + k + QLatin1Char(' ');
}

// Writes the delete statements for one row, each followed by sep. A unit row is removed from
// cComUnit together with the client and supplier rows under the same key, and rowCond is not used
// for it. For the other rows rowCond must not be empty, because "where 1=1" alone selects the
// whole table. Key 7 of cColor gives "delete from cColor where 1=1 and Color_ID='7'", apart from
// blanks.
QString DeleteBatch(const QString& kind, const QString& key, const QString& rowCond, const QString& unitCond,
                    bool comUnitRow, bool firebird, const QString& sep)
{
    if (comUnitRow && (kind == QLatin1String("aClient") || kind == QLatin1String("cSupplierCom"))) {
        const QString k = quoteSqlLiteral(key, firebird);
        return QStringLiteral("delete from cComUnit where ComUnit_ID=") + k + QLatin1Char(' ') + sep
               + QStringLiteral(" delete from aClient where 1=1 and Client_ID=") + k + QLatin1Char(' ') + unitCond
               + sep + QStringLiteral(" delete from cSupplierCom where 1=1 and SupplierCom_ID=") + k
               + QLatin1Char(' ') + unitCond + sep;
    }
    return QStringLiteral("delete from ") + kind + QStringLiteral(" where 1=1 ") + rowCond + sep;
}

} // namespace popcode
