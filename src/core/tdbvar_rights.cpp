// Rights, the logged-in operator and the current company unit.

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/placeholderform.h"
#include "core/shell.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace {

// Held by no one through ADMIN; refused silently.
const char* const kRestrictionCodes[] = {
    "VT", "XF", "VI", "W8", "W9", "WB", "WM", "WO", "WN", "WK", "WA", "WV", "XO", "X3",
    "X4", "XB", "XC", "XD", "XE", "XG", "XU", "XV", "XW", "XX", "XY", "XZ", "Y0", "Y5"};
// Rights whose refusal the caller shows by hiding or locking a field.
const char* const kSilentRights[] = {"P1", "P2", "P3", "P4", "P5", "P6", "WF"};

// Matches the whole code and is case-sensitive, so "p1" does not find "P1".
bool inList(const QString& code, const char* const* begin, const char* const* end)
{
    for (auto it = begin; it != end; ++it) {
        if (code == QLatin1String(*it))
            return true;
    }
    return false;
}

// A null column gives an empty string, and padding is trimmed so that codes compare equal.
QString field(const QSqlQuery& q, const char* name)
{
    return q.value(QString::fromLatin1(name)).toString().trimmed();
}

} // namespace

bool TDBVarUnit::IsRestrictionCode(const QString& code)
{
    return inList(code, std::begin(kRestrictionCodes), std::end(kRestrictionCodes));
}

bool TDBVarUnit::IsSilentCode(const QString& code)
{
    // The restriction codes are silent as well, since not holding one is the normal, unrestricted
    // case.
    return IsRestrictionCode(code) || inList(code, std::begin(kSilentRights), std::end(kSilentRights));
}

bool TDBVarUnit::HasRight(const QString& code)
{
    // ADMIN is answered without a query: "P1" gives true, but "VI" gives false, because holding a
    // restriction code limits the operator instead of allowing something.
    if (CurOperator.Operator_ID == QLatin1String("ADMIN"))
        return !IsRestrictionCode(code);
    // Codes are exactly two characters; anything else is refused without a message.
    if (code.size() != 2)
        return false;
    QString count;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) From sGroupPower where Group_ID=? and Function_ID=?"),
                           {CurOperator.Group_ID, code}, count);
    // Rights belong to the operator's group, so one matching row is enough. An empty count is
    // treated like "0", as a refusal.
    if (!count.isEmpty() && count != QLatin1String("0"))
        return true;
    if (!IsSilentCode(code))
        TMVarsMsg::ShowInfo(QStringLiteral("权限不够，请与超级管理员联系！"));
    return false;
}

bool TDBVarUnit::RestrictedBy(const QString& code)
{
    // Here holding the code is the bad case, so the message appears when HasRight says true. Meant
    // for restriction codes: with an ordinary code HasRight would show its own message when the
    // right is missing.
    if (!HasRight(code))
        return false;
    TMVarsMsg::ShowInfo(QStringLiteral("权限不够，请与超级管理员联系！"));
    return true;
}

bool TDBVarUnit::CheckOwnData(const QString& inputMan)
{
    // Ownership is compared by operator name, not by ID. LoadOperator keeps 10 characters of the
    // name, so inputMan must hold that same shortened form.
    if (CurOperator.Operator_ID == QLatin1String("ADMIN") || inputMan == CurOperator.Operator_Name)
        return true;
    // Queries "VI" directly instead of calling HasRight, whose false would not tell a failed read
    // from a restriction that is not set.
    QString count;
    // A restriction that could not be read restricts (the failure has been shown).
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) From sGroupPower where Group_ID=? and Function_ID='VI'"),
                                {CurOperator.Group_ID}, count))
        return false;
    if (count.isEmpty() || count == QLatin1String("0"))
        return true;
    TMVarsMsg::ShowWarning(QStringLiteral("对不起，权限不够，您只能操作以您身份录入的数据！"));
    return false;
}

void TDBVarUnit::LoadOperator(const QString& operatorId)
{
    // The ID is set and the other fields emptied first, so an unknown operator does not keep the
    // name or group of the previous one.
    CurOperator.Operator_ID = operatorId;
    CurOperator.Operator_Name.clear();
    CurOperator.Group_ID.clear();
    CurOperator.Group_Name.clear();
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Operator_Name, Group_ID, Group_Name from V_sOperator where Operator_ID=?"),
                               {operatorId})
            && q.next()) {
            CurOperator.Operator_Name = field(q, "Operator_Name").left(10);
            CurOperator.Group_ID = field(q, "Group_ID");
            CurOperator.Group_Name = field(q, "Group_Name");
        }
        q.finish();
    }
    // Must follow the query, because HasRight works with the Operator_ID and Group_ID just set.
    // The codes asked for here are all silent ones, so loading an operator with few rights shows
    // no refusals.
    CurOperator.Power_P1 = HasRight(QStringLiteral("P1"));
    CurOperator.Power_P2 = HasRight(QStringLiteral("P2"));
    CurOperator.Power_P3 = HasRight(QStringLiteral("P3"));
    CurOperator.Power_P4 = HasRight(QStringLiteral("P4"));
    CurOperator.Power_P5 = HasRight(QStringLiteral("P5"));
    CurOperator.Power_P6 = HasRight(QStringLiteral("P6"));
    // From here on true means a limit applies; for ADMIN these five are false.
    CurOperator.Power_VT = HasRight(QStringLiteral("VT"));
    CurOperator.Power_XF = HasRight(QStringLiteral("XF"));
    CurOperator.Power_WO = HasRight(QStringLiteral("WO"));
    CurOperator.Power_WN = HasRight(QStringLiteral("WN"));
    CurOperator.Power_WM = HasRight(QStringLiteral("WM"));
}

void TDBVarUnit::LoadCurComUnit()
{
    // Picks a starting unit only when the shell is active and shows none yet, so a unit already
    // chosen is not replaced.
    if (!shell()->active() || !shell()->currentUnitName().trimmed().isEmpty())
        return;
    QString id;
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        // The first unit by its key, so every workstation starts on the same one.
        if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + SQLLang.TopWord
                                       + QStringLiteral(" 1 ComUnit_ID from cComUnit order by ComUnit_ID"))
            || !q.next())
            return;
        id = field(q, "ComUnit_ID");
        q.finish();
    }
    // Called after the block has closed its query, as the change runs a query of its own on the
    // same connection.
    CurComUnitIDChanged(id);
}

void TDBVarUnit::LoadCompanyInfor()
{
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (TMVarsSql::OpenSql(q, QStringLiteral("select ComUnit_Name, LeaguerCard_Pre from cComUnit where ComUnit_ID=?"),
                               {CurComUnit_ID})) {
            if (q.next()) {
                CurComUnit_Name = field(q, "ComUnit_Name");
                LeaguerCard_Pre = field(q, "LeaguerCard_Pre");
            } else {
                // The unit has no row, so the name and card prefix of the previous unit must not
                // stay behind.
                CurComUnit_Name.clear();
                LeaguerCard_Pre.clear();
            }
        }
        q.finish();
    }
    TDBVarNumbering::LoadNumberFormats();
}

void TDBVarUnit::CurComUnitIDChanged(const QString& id)
{
    // The order matters: LoadCompanyInfor looks up the row by CurComUnit_ID, and the shell is then
    // given the name it loaded.
    CurComUnit_ID = id;
    LoadCompanyInfor();
    shell()->showCurrentUnit(CurComUnit_ID, CurComUnit_Name);
    TDBVarOpLog::ShowComUnitName();
}

void TDBVarUnit::CurComUnitNameChanged(const QString& name)
{
    // For a unit that was renamed while current: only the name in memory and its display change,
    // without a database read.
    CurComUnit_Name = name;
    TDBVarOpLog::ShowComUnitName();
}

void TDBVarUnit::PickCurComUnit()
{
    // The unit cannot change under open windows; the check has already told the user to close
    // them.
    if (TDBVarOpLog::OtherChildFormsOpen())
        return;
    // The picker is a hook that may not be set, in which case a notice appears and the unit stays.
    if (!hooks::shared::PickComUnit.isSet()) {
        TPlaceholderForm::ShowNotInstalled(QStringLiteral("单位信息"));
        return;
    }
    // An empty row means nothing was picked; otherwise the first cell must be the unit's ID.
    const QStringList row = hooks::shared::PickComUnit();
    if (row.isEmpty())
        return;
    CurComUnitIDChanged(row.first());
}

void TDBVarUnit::ExpireHolds()
{
    if (SysPara.ViewHold != QLatin1String("Y"))
        return;
    // Rows in state C, L or E are left alone, so running this again does not touch holds that are
    // already C.
    QString sql = QStringLiteral(" update aHold set Hold_State='C' where Hold_State<>'C' and Hold_State<>'L' and Hold_State<>'E' ");
    // The comparison is strict: a hold dated the 1st with 3 days has the 4th as its limit and is
    // set to C once the current date is past that. There is no unit condition, so the holds of all
    // units are covered.
    sql += QStringLiteral(" and ") + SQLLang.CurDateWord.trimmed() + QLatin1Char('>')
           + SQLLang.AddDaysSql(QStringLiteral("Hold_Date"), QStringLiteral("Hold_Days")) + QLatin1Char(' ');
    TMVarsSql::ExecSqlTran(sql);
}
