#pragma once
// The rules of the record picker (TPopCode_F) that need no window: the SQL texts of its searches
// and filters, the column widths, visibility and colours, the totals over loaded rows and the
// maintenance table. Every value put into a statement, typed or taken from a row, goes in as a
// literal of the one quoting routine (quotes doubled), so it can never end the literal early.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

struct TSysPara;
struct TsOperator;

namespace popcode {

// Slots of CodeResult.crFields a picker may fill.
constexpr int MaxFields = 27;

// A statement and its bound values ("?" placeholders, in order; empty when it binds none).
struct BoundSql {
    QString sql;
    QVariantList values;
};

// sql with " where 1=1 " when the statement has no where clause of its own (at the end, or before
// its group by / order by clause). Words in literals, comments and subqueries do not count.
QString EnsureWhere(const QString& sql);

// Moves the statement's "group by"/"order by" clause behind conditions appended to the text, so the
// conditions land in the where part. Words in literals, comments and subqueries do not count.
void MoveOrderByBehind(QString& sql);

// ASCII letters only; Chinese text and everything else stays as typed.
QString UpperAscii(const QString& text);

// The text before the first occurrence of marker outside literals and comments (the whole text
// when there is none).
QString CutBefore(const QString& sql, const QString& marker, bool* found = nullptr);

// ---- incremental search ----

// Lists with an abbreviation column (and a few others) are requeried as the user types; all
// other lists only move to the first matching row.
bool SearchRequeries(const QString& curSql);

struct SearchInput {
    QString curSql;
    QString kind;         // CodeResult.crKind
    QString searchField;
    QString text;
    bool firebird = true;
    bool cnAbbrLook = false;  // SysPara.CnAbbrLook == "Y"
};

// CurSql with the search column or a name column matching the text anywhere (before MoveOrderByBehind).
BoundSql BuildNameLikeFilter(const SearchInput& in, const QString& nameField);
// The full requery of a search (conditions moved into the where part).
BoundSql SearchSql(const SearchInput& in);

// The goods' IDs with their abbreviations, read once by a picker over a capped goods list.
struct GoodsSearchList {
    QStringList ids;
    QStringList texts;
};
// Whether a search of this input can be narrowed by the goods' search list: a Firebird goods list
// read from V_aMaterial, searched by the abbreviation alone, the typed text free of LIKE's
// wildcards (the list then matches exactly what LIKE matches).
bool NarrowsByGoodsList(const SearchInput& in);
// SearchSql with the IDs of the listed goods whose text holds the typed text (as typed or
// upper-cased) added as a condition: the same rows, found through the key instead of a
// contains-search over every goods row. SearchSql alone when more than maxIds match.
BoundSql NarrowedSearchSql(const SearchInput& in, const GoodsSearchList& list, int maxIds = 300);

// The extra search boxes of the maintenance panel.
enum class ExtraBox { SelfDefNo, GenAbbr, MaterialPattern, FactoryCode };
// Base text plus the box's condition, moved into the where part; the base text alone when text is empty.
BoundSql ExtraBoxSql(ExtraBox box, const QString& baseSql, const QString& kind, const QString& text,
                     bool firebird);

// ---- history filters ----

// "显示所有" ticked: the text the list is reopened with; CurSql becomes the cut text.
struct ViewAllResult {
    QString curSql;   // the new TPopCode_F.CurSql
    QString openSql;  // what is opened (CurSql, or CurSql plus an order by)
};
ViewAllResult ViewAllSql(const QString& kind, const QString& baseSql, bool viewSeller);

// "年度" ticked: BaseSql with the year condition inserted before the kind's partner condition;
// BaseSql unchanged for other kinds. year holds digits only (the year box).
QString YearSql(const QString& kind, const QString& baseSql, int year, bool firebird);

// ---- goods-list commands ----

// The statement's order by clause replaced by (or without one, followed by) " order by mRemain_Num DESC ".
QString OrderByStock(const QString& sql);
// "同型号有库存的...": goods of the same model but another ID.
BoundSql SamePatternSql(const QString& curSql, const QString& pattern, const QString& materialId);
// "可替代型号中有库存的...": goods of the listed models (comma-separated) but another ID.
BoundSql ReplacePatternSql(const QString& curSql, const QString& patternList, const QString& materialId);

// ---- columns ----

struct ColumnContext {
    bool ex = false;  // ShowPopCodeEx
    int count = 0;
    QString kind;
    QString funcCaption;  // MVars->CurFuncCaption
    const TSysPara* para = nullptr;
    const TsOperator* op = nullptr;
};

// Width of a column in pixels (GBK byte length of the caption, by the picker's rules).
int ColumnWidth(const ColumnContext& c, const QString& field, const QString& caption);
bool ColumnCentred(const QString& field);
bool ColumnHidden(const ColumnContext& c, const QString& field);
// Background of a column; invalid when none.
QColor ColumnBackground(const QString& field);
// The text colour that marks a cell: a valid date within warnMonths of the business date red, an
// entry date over six months back dark green and over a year back blue, no stock left red, a
// goods list's stock column red; invalid for none.
QColor CellMark(const QString& field, const QVariant& value, const QDate& businessDate, int warnMonths);
// Window width from the total width of the visible columns.
int WindowWidth(bool ex, int columnsTotal, int screenWidth, int minWidth);

// Column totals line over loaded rows: captions with "数量", "金额" or "包装数" (blanks removed).
// values[col][row] are the cell texts; formatNum formats a sum.
QString ColumnTotalsLine(const QStringList& captions, const QList<QStringList>& values,
                         const std::function<QString(double)>& formatNum);

// One store of the per-store summary.
struct StoreSum {
    QString store;
    double num = 0;
    double amt = 0;
};
// Per-store quantities and amounts (amount = quantity * price of each row), in first-seen order.
QList<StoreSum> SumByStore(const QStringList& stores, const QStringList& nums, const QStringList& prices);

// ---- maintenance ----

struct MaintainTarget {
    QString right;       // the right code
    QString keyField;    // field of the listed row holding the key
    QString table;       // the table a plain delete removes from (the kind)
};
// The maintenance entry of a picker kind; empty when the kind cannot be maintained here.
std::optional<MaintainTarget> MaintainTargetFor(const QString& kind);

// True for a partner row that is a company unit (client type or supplier level "02"/"04").
bool IsComUnitLevel(const QString& level);

// The row condition of the kind for the key (values quoted).
QString RowCondition(const QString& kind, const QString& key, const QString& unitCond, bool comUnitRow,
                     bool firebird);
// The unit condition " and ComUnit_ID='unit' ".
QString UnitCondition(const QString& unit, bool firebird);
// The delete batch (statements separated by sep): a company-unit partner row leaves cComUnit,
// aClient and cSupplierCom; any other row leaves the kind's table.
QString DeleteBatch(const QString& kind, const QString& key, const QString& rowCond, const QString& unitCond,
                    bool comUnitRow, bool firebird, const QString& sep);

} // namespace popcode
