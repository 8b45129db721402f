/*
 * Describes each kind of exchange file by the tables it carries, its file extensions and its
 * window letter, and answers lookups on that description. The builders feed one list that
 * ExchangeKinds makes once, and the lookups by kind, by window and by extension walk that list.
 * TableApplies and RowFilterText turn a table row's condition and filter into a decision and a
 * where clause. ImportRulesOf draws the tables for an extension from the same rows, so adding a
 * table to a kind changes its import rules too.
 */
#include "admin/exchangekinds.h"

#include "core/tsqllang.h"

namespace admin {
namespace {

using W = RowWhen;
using F = RowFilter;

ExportTable forced(const char* table, int keys, RowWhen when = W::Always, RowFilter filter = F::All)
{
    return {table, keys, when, filter, false};
}

// Works on its own copy of the rows, so a whole list can be written as plain rows and have byBox
// turned off in one go.
QList<ExportTable> forcedAll(QList<ExportTable> rows)
{
    for (ExportTable& r : rows)
        r.byBox = false;
    return rows;
}

QList<ExportTable> codeTables()
{
    // cMaterialTinyType stands here twice, with 2 keys for NoMidTypes and with 4 for MidTypes. The
    // two conditions exclude each other, so TableApplies lets just one of them through.
    QList<ExportTable> rows = {{"cMaterialBigType", 1}, {"cMaterialTinyType", 2, W::NoMidTypes},
                               {"cMidType", 2, W::MidTypes},    {"cMaterialTinyType", 4, W::MidTypes},
                               {"cMaterialUnit", 1},            {"aMaterial", 1},
                               {"aMateGroup", 1},               {"aStorePos", 2}};
    for (const char* t : {"cReagentType", "cFixMode", "cClientType", "cBalanceMode", "cProvince", "cCity", "cEnrollment",
                          "cEduDegree", "cMetier", "cFamilyStructrue", "cFamilyMInclude", "cCardType", "cColor", "cAmtMode",
                          "cEarnType", "cPayType", "ciBillType", "ciBizType", "coBillType", "coBizType", "cSupplyType",
                          "cTrafficMode"})
        rows.append({t, 1});
    return rows;
}

QList<ExportTable> uploadTables()
{
    QList<ExportTable> rows = {{"cComUnit", 1}, {"aStuff", 1}, {"aClient", 2}, {"cSupplierCom", 2}, {"aAuditor", 2},
                               forced("aStorePos", 2)};
    for (const char* t : {"aOutMemo", "aCheck", "aShouldGet", "aComeAmt", "aSupplierPay", "aGoAmt", "aIndent", "aReceipt",
                          "aOutPrice", "aHold", "aPact"})
        rows.append({t, 2});
    for (const char* t : {"gStoreRec", "gTrainRec", "gEquipment", "gNotQuaMedi", "gMediCare"})
        rows.append({t, 2, W::Medicine});
    rows << ExportTable{"bCarFix", 2, W::Repair} << ExportTable{"bCarSubFix", 3, W::Repair}
         << ExportTable{"bSettle", 3, W::Repair} << ExportTable{"bCarPre", 2, W::Repair};
    return rows;
}

QList<ExportTable> distributionTables()
{
    // The filters narrow two kinds of row: ToUnit keeps the rows of the receiving unit,
    // OwnSupplierEntry the one supplier row that names the sender within that unit.
    return {forced("cEnrollment", 1),
            forced("cEduDegree", 1),
            forced("cMetier", 1),
            forced("cFamilyStructrue", 1),
            forced("cMaterialBigType", 1),
            forced("cMaterialTinyType", 2),
            forced("sGroup", 1, W::DownPower),
            forced("sGroupPower", 2, W::DownPower),
            forced("sOperator", 1, W::DownPower),
            forced("aMaterial", 1),
            forced("cMaterialUnit", 1),
            forced("aAuditor", 2, W::Always, F::ToUnit),
            forced("cSupplierCom", 2, W::Always, F::OwnSupplierEntry),
            forced("aStorePos", 2, W::Always, F::ToUnit)};
}

QList<ExchangeKindSpec> buildKinds()
{
    using K = ExchangeKind;
    using P = PriceRule;
    // The order matters: KindSpec falls back to the first entry. A letter of 0 marks a kind that
    // no window letter selects. System and Upload share both extensions, so an extension alone
    // does not tell them apart.
    return {
        {K::Codes, 0, "tsCode", "dai", "daif", "代码", P::ByBox, false, false, false, false, codeTables()},
        {K::System, 0, "tsSYS", "ept", "eptf", "数据", P::ByBox, false, false, false, false,
         {{"sPara", 0}, {"sPaEx", 1}, {"sGroup", 1}, {"sGroupPower", 2}, {"sOperator", 1}, {"sLog", 1}}},
        {K::Upload, 'C', "tsData", "ept", "eptf", "数据", P::ByBox, true, true, false, false, uploadTables()},
        {K::Distribution, 'F', "tsData", "dtc", "dtcf", "分发", P::Real, false, true, false, false, distributionTables()},
        {K::RemoteStore, 'K', "tsData", "ek", "efk", "给远端仓库", P::ByBox, false, false, false, false,
         forcedAll({{"cClientType", 1},
                    {"aClient", 2},
                    {"cProvince", 1},
                    {"cCity", 1},
                    {"cEnrollment", 1},
                    {"cEduDegree", 1},
                    {"cMetier", 1},
                    {"cFamilyStructrue", 1},
                    {"cFamilyMInclude", 1},
                    {"cCardType", 1},
                    {"cSupplyType", 1},
                    {"cSupplierCom", 2},
                    {"aIndent", 2},
                    {"aReceipt", 2},
                    {"aOutPrice", 2}})},
        {K::Finance, 'O', "tsData", "eo", "efo", "给总部财务", P::Zeroed, false, false, true, true,
         forcedAll({{"cMaterialBigType", 1},
                    {"cMaterialTinyType", 2, W::NoMidTypes},
                    {"cMidType", 2, W::MidTypes},
                    {"cMaterialTinyType", 4, W::MidTypes},
                    {"cMaterialUnit", 1},
                    {"cColor", 1},
                    {"cReagentType", 1, W::Medicine},
                    {"aMaterial", 1},
                    {"aStorePos", 2},
                    {"cTrafficMode", 1},
                    {"cAmtMode", 1},
                    {"sLog", 1}})},
    };
}

}  // namespace

const QList<ExchangeKindSpec>& ExchangeKinds()
{
    // Built on the first call and constant from then on, so the references that KindSpec and
    // KindOfWindow return into it stay valid.
    static const QList<ExchangeKindSpec> kinds = buildKinds();
    return kinds;
}

const ExchangeKindSpec& KindSpec(ExchangeKind kind)
{
    for (const ExchangeKindSpec& s : ExchangeKinds())
        if (s.kind == kind)
            return s;
    return ExchangeKinds().first();
}

const ExchangeKindSpec& KindOfWindow(QChar letter, bool codePage)
{
    // Without the test for 0, a null letter would match Codes, the first entry with letter 0, even
    // when codePage is false and System is wanted.
    for (const ExchangeKindSpec& s : ExchangeKinds())
        if (s.letter != 0 && letter == QLatin1Char(s.letter))
            return s;
    return KindSpec(codePage ? ExchangeKind::Codes : ExchangeKind::System);
}

QString KindExtension(const ExchangeKindSpec& spec, bool firebird)
{
    return QString::fromLatin1(firebird ? spec.fbExt : spec.msExt);
}

bool TableApplies(const ExportTable& row, const ExportConditions& c)
{
    // There is no default branch; a value outside the listed ones ends at the false below, and the
    // table is left out.
    switch (row.when) {
    case W::Always:
        return true;
    case W::NoMidTypes:
        return !c.midTypes;
    case W::MidTypes:
        return c.midTypes;
    case W::Medicine:
        return c.medicine;
    case W::Repair:
        return c.repair;
    case W::DownPower:
        return c.downPower;
    }
    return false;
}

// ImportRulesOf goes through here as well, so a log sent as skLog is also expected under that name
// on import.
QString WrittenTable(const ExchangeKindSpec& spec, const QString& table)
{
    if (spec.logAsRemote && table.compare(QLatin1String("sLog"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("skLog");
    return table;
}

QString RowFilterText(RowFilter filter, const QString& unit, const QString& own)
{
    switch (filter) {
    case F::All:
        break;
    case F::ToUnit:
        return QStringLiteral(" where ComUnit_ID=") + SQLLang.Quote(unit) + QLatin1Char(' ');
    case F::OwnSupplierEntry:
        return QStringLiteral(" where ComUnit_ID=") + SQLLang.Quote(unit) + QStringLiteral(" and SupplierCom_ID=")
               + SQLLang.Quote(own) + QLatin1Char(' ');
    }
    // Even without a filter the text is a complete where clause, so each result has the same form
    // and can be extended with "and".
    return QStringLiteral(" where 1=1 ");
}

// Merges every kind that has the extension: "ept" gives the tables of System and Upload together.
// An extension that no kind has adds no tables. Names are stored in lower case, so a lookup must
// use lower case too.
ImportRules ImportRulesOf(const QString& ext)
{
    ImportRules r;
    for (const ExchangeKindSpec& s : ExchangeKinds()) {
        if (ext.compare(QLatin1String(s.msExt), Qt::CaseInsensitive) != 0
            && ext.compare(QLatin1String(s.fbExt), Qt::CaseInsensitive) != 0)
            continue;
        // The rows' conditions are not consulted: sOperator is entered for Distribution whether or
        // not downPower is set.
        for (const ExportTable& t : s.tables)
            r.tables.insert(WrittenTable(s, QString::fromLatin1(t.table)).toLower());
        // This table is in none of the lists above, so it has to be added by hand.
        if (s.stockQuantities)
            r.tables.insert(QStringLiteral("aremainnum"));
        // One matching kind with the flag is enough to set it for the extension.
        r.unitLevel = r.unitLevel || s.unitLevel;
        r.stockRows = r.stockRows || s.stockRows;
    }
    return r;
}

}  // namespace admin
