/*
 * Composes the SQL text and bound values for browsing case records, and runs none of it. The
 * record list is generated from a table-driven description of columns and lookups, and the history
 * pick builds on that same list by appending conditions and their values together. The line lists
 * are fixed statements, one for each kind of prescription, that share their goods lookups where
 * they need them. Parameters are positional throughout, so the order in which conditions are
 * appended is also the order of the values.
 */
#include "clinic/recrecipeqry.h"

#include <QStringList>

#include "shared/query/leanselect.h"
#include "shared/query/likepattern.h"

namespace clinic {

namespace {

// V_gRecHis over gRecHis a: the header's own columns, the occupation, education and certificate
// names by their lookups.
const shared::LeanColumn kRecHisColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},         {"RecMedi_No", "a.RecMedi_No", ""},
    {"See_Date", "a.See_Date", ""},             {"See_Time", "a.See_Time", ""},
    {"IsFirst", "a.IsFirst", ""},               {"Client_ID", "a.Client_ID", ""},
    {"Client_Name", "a.Client_Name", ""},       {"Client_Abbr", "a.Client_Abbr", ""},
    {"Sex", "a.Sex", ""},                       {"Age", "a.Age", ""},
    {"Folk_Name", "a.Folk_Name", ""},           {"Wed_State", "a.Wed_State", ""},
    {"Metier_ID", "a.Metier_ID", ""},           {"EduDegree_ID", "a.EduDegree_ID", ""},
    {"Work_Unit", "a.Work_Unit", ""},           {"Tel", "a.Tel", ""},
    {"Post_Addr", "a.Post_Addr", ""},           {"PostNo", "a.PostNo", ""},
    {"CertifiType_ID", "a.CertifiType_ID", ""}, {"IDcard", "a.IDcard", ""},
    {"Main_Info", "a.Main_Info", ""},           {"Now_His", "a.Now_His", ""},
    {"Old_His", "a.Old_His", ""},               {"Drug_His", "a.Drug_His", ""},
    {"Person_His", "a.Person_His", ""},         {"Wed_His", "a.Wed_His", ""},
    {"Month_His", "a.Month_His", ""},           {"Family_His", "a.Family_His", ""},
    {"Body_Chk", "a.Body_Chk", ""},             {"Assis_Chk", "a.Assis_Chk", ""},
    {"Cure_View", "a.Cure_View", ""},           {"Doctor_Name", "a.Doctor_Name", ""},
    {"Input_Man", "a.Input_Man", ""},           {"Input_Date", "a.Input_Date", ""},
    {"Leaguer_Card", "a.Leaguer_Card", ""},     {"Recipe_No", "a.Recipe_No", ""},
    {"DocSaid", "a.DocSaid", ""},               {"wRecipe_No", "a.wRecipe_No", ""},
    {"wDocSaid", "a.wDocSaid", ""},             {"Init_Diag", "a.Init_Diag", ""},
    {"wInit_Diag", "a.wInit_Diag", ""},         {"Fee_No", "a.Fee_No", ""},
    {"Metier_Name", "me.Metier_Name", "me"},    {"EduDegree_Name", "ed.EduDegree_Name", "ed"},
    {"CertifiType_Name", "ce.CertifiType_Name", "ce"},
};
// The alias that opens each entry is what the third field of a lookup column above refers to, so
// the two must stay spelled alike. The outer joins keep a record in the list when its occupation,
// education or certificate code has no match; the name is then null.
const shared::LeanJoin kRecHisJoins[] = {
    {"me", " left outer join cMetier me on me.Metier_ID = a.Metier_ID ", ""},
    {"ed", " left outer join cEduDegree ed on ed.EduDegree_ID = a.EduDegree_ID ", ""},
    {"ce", " left outer join cCertifiType ce on ce.CertifiType_ID = a.CertifiType_ID ", ""},
};
const shared::LeanView kRecHisView{"V_gRecHis", " from gRecHis a ", kRecHisColumns, kRecHisJoins};

// Expects the line table under the alias a. The unit is reached through the goods row, so m has to
// be joined before u. The leading and trailing blanks let the text stand directly between a from
// clause and a where clause.
const char* const kGoodsJoins = " left outer join aMaterial m on m.Material_ID = a.Material_ID"
                                " left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit ";

} // namespace

QString RecHisListSql() { return shared::LeanSelect(kRecHisView, shared::LeanViewColumns(kRecHisView)); }

// The number is bound first and the unit second in all three statements. They are complete, with
// their own order by, so no further condition can be appended to them.
QString RecDetailSql(RecDetail which)
{
    switch (which) {
    case RecDetail::Chinese:
        return QStringLiteral(" select a.RowNo, a.Material_ID, m.Material_Name, a.Unit_Num, a.Ji_Num, a.Do_Num, a.Unit_Price,"
                              " a.Do_Num * a.Unit_Price as Do_Amt, a.Usage, u.MaterialUnit_Name, m.Material_Pattern,"
                              " m.Create_Addr, a.Recipe_No, a.Remark, a.List_No from gReciCn a")
            + QLatin1String(kGoodsJoins) + QStringLiteral(" where a.Recipe_No=? and a.ComUnit_ID=? order by a.RowNo ");
    // The amount here comes from Sum_Num, not from Do_Num as in the Chinese list: a Sum_Num of 3
    // at a price of 2.50 gives a Do_Amt of 7.50, whatever Do_Num says.
    case RecDetail::Western:
        return QStringLiteral(" select a.RowNo, a.Material_ID, m.Material_Name, a.Do_Num, a.DoNum_Unit, a.Sum_Num, a.Unit_Price,"
                              " a.Sum_Num * a.Unit_Price as Do_Amt, a.Usage, u.MaterialUnit_Name, m.Material_Pattern,"
                              " m.Create_Addr, a.wRecipe_No, a.Remark, a.List_No from gReciWest a")
            + QLatin1String(kGoodsJoins) + QStringLiteral(" where a.wRecipe_No=? and a.ComUnit_ID=? order by a.RowNo ");
    // A fee line stores its amount, so nothing is multiplied, and neither the unit nor the pattern
    // is selected; hence the goods join alone.
    case RecDetail::Fee:
        return QStringLiteral(" select a.RowNo, m.Material_Name, a.Fee_Amt, a.Material_ID, a.Fee_No, a.Remark, a.List_No"
                              " from gReciFee a left outer join aMaterial m on m.Material_ID = a.Material_ID"
                              " where a.Fee_No=? and a.ComUnit_ID=? order by a.RowNo ");
    }
    // Reached only with a value outside the enumeration; the result is then an empty statement.
    return {};
}

shared::SqlTerm RecHisPickSql(RecHisPick which, const QString& text, const QString& unit)
{
    shared::SqlTerm s{RecHisListSql(), {}};
    const QString pattern = shared::LikeContains(text);
    // Capitals are made from the typed text before the pattern is built. Only the abbreviation
    // filter uses this one.
    const QString upper = shared::LikeContains(text.toUpper());
    // Sized by the pattern: a bound LIKE would otherwise be held to the column's length.
    const auto like = [](const QString& p) {
        // The escape character named here has to be the one LikeContains puts before wildcards in
        // the text. The doubled backslash is a single one in the SQL.
        return QStringLiteral(" like ") + shared::QueryConditions::TextParam(p) + QStringLiteral(" escape '\\' ");
    };
    switch (which) {
    case RecHisPick::Name: s += {QStringLiteral(" and Client_Name") + like(pattern), {pattern}}; break;
    case RecHisPick::Abbr:
        // The brackets are needed because "and" binds tighter than "or": without them the first
        // comparison would bring in records of other units. For "zs" the values are the pattern of
        // "zs", the pattern of "ZS" and then the unit.
        s += {QStringLiteral(" and (Client_Abbr") + like(pattern) + QStringLiteral(" or Client_Abbr") + like(upper)
                  + QStringLiteral(") "),
              {pattern, upper}};
        break;
    case RecHisPick::Card: s += {QStringLiteral(" and Leaguer_Card") + like(pattern), {pattern}}; break;
    case RecHisPick::All: break;
    }
    // The unit applies to every filter, including All, which ignores the text. Its mark comes last
    // in the statement, so its value is appended last.
    s += {QStringLiteral(" and ComUnit_ID=? "), {unit}};
    return s;
}

} // namespace clinic
