// The code tables as data, their lists, the next code and the input checks.

#include "masterdata/codetables.h"

#include <functional>

#include <QSqlQuery>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace masterdata {

namespace {

// A column name is either given outright or derived by dropping the table's first letter and
// adding the suffix: cColor gives Color_ID and Color_Name. The rule does not fit views, since
// V_cCity would give _cCity_ID, so rows for views must name their columns.
QString ruleColumn(const char* table, const char* fixed, const char* suffix)
{
    if (fixed && *fixed)
        return QString::fromLatin1(fixed);
    return QString::fromLatin1(table).mid(1) + QLatin1String(suffix);
}

} // namespace

QString CodeTableDef::key() const { return ruleColumn(table, keyColumn, "_ID"); }
QString CodeTableDef::name() const { return ruleColumn(table, nameColumn, "_Name"); }
// Rows that read through a view name the base table to write to, as V_cCity does with cCity; the
// others write to the table they read.
QString CodeTableDef::target() const { return QString::fromLatin1(writeTable && *writeTable ? writeTable : table); }

// The list is built once on first use and lives until the program ends, so pointers to its rows,
// as FindCodeTable returns them, stay valid. The titles also serve as lookup keys for the code
// shell and must stay unique and equal to its node texts. An empty key or name column means the
// derived name applies, and an empty right means the shell asks for none.
const QList<CodeTableDef>& CodeTables()
{
    using K = CodeKind;
    // table, title, code and name limits, right, kind, extras, key, name, written to, 简码 column
    static const QList<CodeTableDef> rows{
        {"cMaterialBigType", "大类", 4, 60, "A1", K::BigType, NoAgioBox | ReservedFW, "", "", "", ""},
        {"cMidType", "中类", 3, 60, "AU", K::MidType, NoAgioBox | ParentBig, "", "", "", ""},
        {"V_cMaterialTinyType", "小类", 3, 60, "A2", K::TinyType, NoAgioBox | ParentBig, "MaterialTinyType_ID",
         "MaterialTinyType_Name", "cMaterialTinyType", ""},
        {"cMaterialUnit", "计量单位", 3, 12, "A3", K::Plain, NoExtra, "", "", "", ""},
        {"cColor", "颜色", 5, 10, "AU", K::Plain, NoExtra, "", "", "", ""},
        {"cEarnType", "收入类别", 5, 20, "AV", K::Plain, SystemCodes, "", "", "", ""},
        {"cPayType", "支出类别", 5, 20, "AW", K::Plain, SystemCodes, "", "", "", ""},
        {"cAmtMode", "付款方式", 5, 20, "AP", K::Plain, SystemCodes, "", "", "", ""},
        {"cTrafficMode", "运输方式", 5, 20, "V4", K::Plain, NoExtra, "", "", "", ""},
        {"cFixMode", "维修方式", 5, 20, "V4", K::Plain, NoExtra, "", "", "", ""},
        {"cBalanceMode", "结算方式", 5, 20, "W4", K::Plain, NoExtra, "", "", "", ""},
        {"cSupplyType", "供应商类别", 5, 20, "VA", K::SupplyType, TypedCode2, "", "", "", ""},
        {"coBizType", "业务类型", 5, 20, "V6", K::Plain, SystemCodes, "", "", "", ""},
        {"cCardType", "卡别", 5, 20, "V1", K::CardType, TypedCode2 | ChangeCode, "", "", "", ""},
        {"cClientType", "客户类别", 5, 20, "A6", K::ClientType, ChineseAbbr | SystemCodes, "", "", "", "ClientType_CAbbr"},
        {"cReagentType", "剂型", 5, 20, "V5", K::Plain, NoExtra, "", "", "", ""},
        {"cMateKind", "商品分类", 5, 20, "WX", K::Plain, NoExtra, "", "", "", ""},
        {"cSelfDefKind", "自设分类", 5, 20, "WY", K::Plain, NoExtra, "", "", "", ""},
        {"cMediKind", "药品分类", 5, 20, "WZ", K::Plain, NoExtra, "", "", "", ""},
        {"V_aStorePos", "仓库", 5, 20, "A5", K::Store, AbbrBox | UnitRows | SystemCodes, "StorePos_ID", "StorePos_Name",
         "aStorePos", "StorePos_Abbr"},
        {"cProvince", "省份", 5, 20, "A7", K::Province, AbbrBox | UpdateAbbr, "", "", "", "Province_Abbr"},
        {"V_cCity", "城市", 5, 20, "A8", K::City, ParentProvince | AbbrBox | UpdateAbbr, "City_ID", "City_Name", "cCity",
         "City_Abbr"},
        {"cEnrollment", "入会情况", 5, 20, "A9", K::Plain, NoExtra, "", "", "", ""},
        {"cEduDegree", "教育程度", 5, 20, "AQ", K::Plain, NoExtra, "", "", "", ""},
        {"cMetier", "职业", 5, 20, "AR", K::Plain, NoExtra, "", "", "", ""},
        {"cCertifiType", "证件类型", 5, 20, "", K::Plain, NoExtra, "", "", "", ""},
    };
    return rows;
}

const CodeTableDef* FindCodeTable(const QString& table)
{
    // Surrounding spaces and letter case in the given name don't matter; an unknown table gives
    // null, which the caller must handle.
    for (const CodeTableDef& d : CodeTables())
        if (d.tableName().compare(table.trimmed(), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

CodeContext CodeContext::current()
{
    // Takes a snapshot of the parameters and the current unit, so one context gives consistent
    // answers to the list, numbering and check functions. A later change of unit needs a new
    // context.
    CodeContext c;
    c.fourDir = SysPara.FourDir == QLatin1String("Y");
    c.typedCodes = SysPara.SelfMateTypeNo == QLatin1String("Y");
    c.repairEdition = SysPara.EditionNo == '4';
    c.edition = SysPara.EditionNo;
    c.unit = TDBVarUnit::CurComUnit_ID;
    c.goodsWord = SysPara.GoodsTitle;
    return c;
}

// ---- the list ----

QList<CodeListColumn> CodeListColumns(const CodeTableDef& def, const CodeContext& ctx)
{
    // These columns drive both the display and the query, because CodeListSql selects exactly
    // these fields in this order. A field added here must therefore exist in the table or view
    // that is read.
    const QString title = def.titleText();
    // Field names are plain ASCII, while captions are Chinese and have to be decoded as UTF-8.
    auto col = [](const char* field, const char* caption, int width = 0, bool visible = true) {
        return CodeListColumn{QString::fromLatin1(field), QString::fromUtf8(caption), width, visible};
    };
    switch (def.kind) {
    case CodeKind::BigType:
        return {{def.key(), title + QStringLiteral("编号")}, {def.name(), title + QStringLiteral("名称")},
                col("No_Agio", "禁止打折")};
    case CodeKind::MidType:
        return {col("MidType_ID", "中类编号"), col("MidType_Name", "中类名称", 20), col("MaterialBigType_ID", "大类编号"),
                col("MaterialBigType_Name", "大类名称", 25), col("No_Agio", "禁止打折")};
    case CodeKind::TinyType: {
        QList<CodeListColumn> cols{col("MaterialTinyType_ID", "小类编号"), col("MaterialTinyType_Name", "小类名称", 20)};
        // The middle level appears only when the four-level classification is on; otherwise a
        // small type hangs directly under its big type.
        if (ctx.fourDir)
            cols << col("MidType_ID", "中类编号") << col("MidType_Name", "中类名称", 25);
        cols << col("MaterialBigType_ID", "大类编号") << col("MaterialBigType_Name", "大类名称", 25) << col("No_Agio", "禁止打折");
        return cols;
    }
    case CodeKind::City:
        return {col("Province_ID", "省份编号"), col("Province_Name", "省份名称", 15), col("City_ID", "城市编号"),
                col("City_Name", "城市名称", 20), col("City_Abbr", "城市简码")};
    case CodeKind::Province:
        return {col("Province_ID", "省份编号"), col("Province_Name", "省份名称"), col("Province_Abbr", "省份简码")};
    case CodeKind::Store:
        return {col("StorePos_ID", "仓库编号"), col("StorePos_Name", "仓库名称"), col("StorePos_Abbr", "简码")};
    case CodeKind::ClientType:
        // The last column is only hidden outside the repair edition, not dropped, so it is still
        // selected and must exist in every edition.
        return {col("ClientType_ID", "客户类别编号"), col("ClientType_Name", "客户类别名称"), col("ClientType_CAbbr", "中文简称"),
                col("ClientType_IsDE", "是否定额", 0, ctx.repairEdition)};
    default:
        return {{def.key(), title + QStringLiteral("编号")}, {def.name(), title + QStringLiteral("名称")}};
    }
}

BoundSql CodeListSql(const CodeTableDef& def, const CodeContext& ctx, const QString& parentFilter)
{
    // The parent filter is SQL text placed straight after the where clause, so it must be empty or
    // start with "and". It carries no bound values and is used for middle and small types only;
    // other kinds ignore it.
    QStringList fields;
    for (const CodeListColumn& c : CodeListColumns(def, ctx))
        fields << c.field;
    QString from = def.tableName();
    QString where;
    QVariantList values;
    QString order = def.key();
    switch (def.kind) {
    case CodeKind::MidType:
        // The list shows the big type's name beside each middle type, so it reads the view here
        // instead of the row's own table.
        from = QStringLiteral("V_cMidType");
        where = parentFilter;
        order = QStringLiteral("MaterialBigType_ID,MidType_ID");
        break;
    case CodeKind::TinyType:
        where = parentFilter;
        // Sorting by the parents first keeps the codes of one parent together, as small type codes
        // are numbered separately within each parent.
        order = ctx.fourDir ? QStringLiteral("MaterialBigType_ID,MidType_ID,MaterialTinyType_ID")
                            : QStringLiteral("MaterialBigType_ID,MaterialTinyType_ID");
        break;
    case CodeKind::City:
        order = QStringLiteral("Province_ID,City_ID");
        break;
    case CodeKind::Store:
        where = QStringLiteral(" and ComUnit_ID=? ");
        // Warehouses belong to a unit, so only those of the context's unit are listed.
        values << ctx.unit;
        break;
    default:
        break;
    }
    // The constant condition 1=1 lets each filter begin with "and", whether or not there is one.
    // For warehouses the result reads: select StorePos_ID,StorePos_Name,StorePos_Abbr from
    // V_aStorePos where 1=1 and ComUnit_ID=? order by StorePos_ID.
    return {QStringLiteral("select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from ") + from
                + QStringLiteral(" where 1=1 ") + where + QStringLiteral(" order by ") + order,
            values};
}

// ---- numbering ----

BoundSql CodeScope(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx)
{
    // Gives the group within which a code is numbered: a city within its province, a warehouse
    // within its unit. The values stand in the order of the question marks, and an empty result
    // means the whole table is one group. With four levels a small type needs both parents, since
    // the same middle code may occur under two big types.
    switch (def.kind) {
    case CodeKind::MidType:
        return {QStringLiteral(" and MaterialBigType_ID=? "), {entry.big}};
    case CodeKind::TinyType:
        if (ctx.fourDir)
            return {QStringLiteral(" and MaterialBigType_ID=? and MidType_ID=? "), {entry.big, entry.mid}};
        return {QStringLiteral(" and MaterialBigType_ID=? "), {entry.big}};
    case CodeKind::City:
        return {QStringLiteral(" and Province_ID=? "), {entry.province}};
    case CodeKind::Store:
        return {QStringLiteral(" and ComUnit_ID=? "), {ctx.unit}};
    default:
        return {};
    }
}

// Suggesting stops only for category tables while the parameter for typed codes is on.
bool SuggestsCode(const CodeTableDef& def, const CodeContext& ctx) { return !(ctx.typedCodes && def.isCategory()); }

bool TypesCode(const CodeTableDef& def, const CodeContext& ctx)
{
    // This is not the opposite of SuggestsCode: with typed codes off, a card type's code is both
    // suggested and open to typing.
    return (ctx.typedCodes && def.isCategory()) || def.kind == CodeKind::CardType;
}

namespace {

// A value read without a message: a table whose codes are not all numbers fails the cast, and that
// only means there is no number to go on from.
QString quietValue(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(TMVarsSql::Connection());
    QString v;
    if (q.prepare(sql)) {
        // Values are bound by position, so they must come in the order of the placeholders.
        for (const QVariant& x : values)
            q.addBindValue(x);
        // An aggregate such as max over no rows still returns one row, holding null. The null test
        // turns that into the same empty text as a failed query.
        if (q.exec() && q.next() && !q.value(0).isNull())
            v = q.value(0).toString().trimmed();
    }
    // Ends the active result, so that it doesn't stay open on the shared connection.
    q.finish();
    return v;
}

} // namespace

// Codes are text but are compared as numbers, since as text 9 would sort after 10. The cast loses
// leading zeros, so the length of the longest code is read separately: codes 01 to 09 give the
// largest value 9 and the width 2, and both go to NextNumberTextW. The entry's parent fields must
// be filled in first, because they select the group.
QString SuggestNextCode(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx)
{
    BoundSql scope = CodeScope(def, entry, ctx);
    // The reserved big type FW is not a number and would make the cast fail, so it is left out.
    // Replacing the scope text loses nothing, as CodeScope returns an empty one for big types.
    if (def.kind == CodeKind::BigType)
        scope.sql = QStringLiteral(" and MaterialBigType_ID<>'FW' ");
    const QString from = QStringLiteral(" from ") + def.tableName() + QStringLiteral(" where 1=1 ") + scope.sql;
    const QString largest =
        quietValue(QStringLiteral("select max(") + SQLLang.CastSql(def.key(), QStringLiteral("int")) + QLatin1Char(')') + from,
                   scope.values);
    // Empty means either that the group has no codes yet or that one of them is not numeric and
    // the cast failed; both start from 01.
    if (largest.isEmpty())
        return QStringLiteral("01");
    // Uses the same condition and values as the query above, so the width belongs to the same
    // group as the largest number.
    const QString width = quietValue(
        QStringLiteral("select max(") + SQLLang.LenFuncSql() + QLatin1Char('(') + def.key() + QStringLiteral("))") + from,
        scope.values);
    return TMVarsFormat::NextNumberTextW(largest, TMVarsFormat::SafeStrToInt(width));
}

// ---- checks ----

namespace {

// No value at all counts as zero, so a parent that could not be looked up is refused rather than
// accepted.
bool countIsZero(const QString& sql, const QVariantList& values)
{
    QString n;
    TMVarsSql::GetSqlValue(sql, values, n);
    return n.isEmpty() || n == QLatin1String("0");
}

// One rule of the entry check, held as functions so that nothing is evaluated until the rule's
// turn comes. The test in applies runs first, and refuses may query the database.
struct EntryCheck {
    std::function<bool()> applies;  // the check concerns this table and parameters
    std::function<bool()> refuses;
    CodeField field;
    QString message;
    // Set for a parent code that was entered but does not exist; missing or badly formed input is
    // reported as mere information.
    bool error = false;
};

} // namespace

// Translates a field into the name of the editor's control that a fault points to. Big type and
// province share one control, and no field gives an empty name.
QString CodeFieldControl(CodeField field)
{
    switch (field) {
    case CodeField::Code: return QStringLiteral("eCode_ID");
    case CodeField::Name: return QStringLiteral("eCode_Name");
    case CodeField::Big:
    case CodeField::Province: return QStringLiteral("eMaterial_BigType");
    case CodeField::Mid: return QStringLiteral("eMidType_ID");
    case CodeField::None: break;
    }
    return {};
}

// Returns the first rule the entry breaks, or nothing when it passes them all. It covers blank
// fields, existing parents and the form of the code; whether the code is already in the table is
// not looked at here.
std::optional<Fault> CheckCodeEntry(const CodeTableDef& def, const CodeEntry& e, const CodeContext& ctx)
{
    const bool parentBig = def.kind == CodeKind::MidType || def.kind == CodeKind::TinyType;
    const bool midLevel = ctx.midLevel(def);
    const bool city = def.kind == CodeKind::City;
    const bool typed = ctx.typedCodes && def.isCategory();
    auto always = [] { return true; };
    // Keeps the address of the entry's field, not a copy of its text, so the entry must outlive
    // the checks. Text made only of spaces counts as blank.
    auto blank = [](const QString& s) { return [p = &s] { return p->trimmed().isEmpty(); }; };
    // The order is part of the behaviour: each parent's blank test stands before its lookup, so an
    // empty box gets the message about missing input and not the one about a wrong code. The
    // lambdas refer to locals of this function, so the list must not be kept beyond the call. The
    // FW rule trims and upper-cases first, so a typed "fw" is refused as well.
    const QList<EntryCheck> checks{
        {always, blank(e.code), CodeField::Code, QStringLiteral("编号不能为空！")},
        {always, blank(e.name), CodeField::Name, QStringLiteral("名称不能为空！")},
        {[&] { return parentBig; }, blank(e.big), CodeField::Big, QStringLiteral("大类编号不能为空！")},
        {[&] { return parentBig; },
         [&] { return countIsZero(QStringLiteral("select count(*) from cMaterialBigType where MaterialBigType_ID=?"), {e.big}); },
         CodeField::Big, QStringLiteral("大类编号输入错误！"), true},
        {[&] { return midLevel; }, blank(e.mid), CodeField::Mid, QStringLiteral("中类编号不能为空！")},
        {[&] { return midLevel; },
         [&] {
             // The middle code is looked up together with its big type, so one that exists only
             // under another big type is refused.
             return countIsZero(QStringLiteral("select count(*) from cMidType where MaterialBigType_ID=? and MidType_ID=?"),
                                {e.big, e.mid});
         },
         CodeField::Mid, QStringLiteral("中类编号输入错误！"), true},
        {[&] { return city; }, blank(e.province), CodeField::Province, QStringLiteral("省份编号不能为空！")},
        {[&] { return city; },
         [&] { return countIsZero(QStringLiteral("select count(*) from cProvince where Province_ID=?"), {e.province}); },
         CodeField::Province, QStringLiteral("省份编号输入错误！"), true},
        {[&] { return def.kind == CodeKind::SupplyType; }, [&] { return e.code.length() != 2; }, CodeField::Code,
         QStringLiteral("类别编号必须为两位！如不足两位，可在第2位补上0")},
        {[&] { return typed; }, [&] { return e.code.trimmed().length() != 2; }, CodeField::Code,
         QStringLiteral("编号必须为两位！如不足，可补0")},
        {[&] { return typed && def.kind == CodeKind::BigType; },
         [&] { return e.code.trimmed().toUpper() == QLatin1String("FW"); }, CodeField::Code,
         QStringLiteral("FW已被系统使用，请输入别的编号")},
    };
    // Stops at the first refusal, so the user sees one message at a time and later lookups are not
    // run. A rule that doesn't apply is skipped before its query is sent.
    for (const EntryCheck& c : checks)
        if (c.applies() && c.refuses())
            return ControlFault(c.error ? MsgKind::Error : MsgKind::Info, c.message, CodeFieldControl(c.field));
    return std::nullopt;
}

} // namespace masterdata
