#include "sales/cardtopup.h"

#include <cmath>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/cashbox.h"

namespace sales {

namespace {

QString unit() { return TDBVarUnit::CurComUnit_ID; }

// How many customers of the unit hold the card (only the enabled ones with enabledOnly); -1 when
// the read failed (shown).
int holders(const QString& card, bool enabledOnly)
{
    QString n;
    const QString sql = enabledOnly
                            ? QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Leaguer_Card=? and Card_Status='Y'")
                            : QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Leaguer_Card=?");
    if (!TMVarsSql::GetSqlValue(sql, {unit(), card}, n))
        return -1;
    return TMVarsFormat::SafeStrToInt(n);
}

Fault warning(const QString& text, const char* control)
{
    return ControlFault(MsgKind::Warning, text, QString::fromLatin1(control));
}

Fault info(const QString& text, const char* control) { return ControlFault(MsgKind::Info, text, QString::fromLatin1(control)); }

// A failed read refuses quietly: its box has been shown.
Fault readFailed(const char* control) { return Fault{{QString::fromLatin1(control)}, QString(), std::nullopt}; }

// The discount as the number it stores; nothing when the text is no number.
std::optional<double> agioOf(const QString& text)
{
    QString t = text.trimmed();
    t.remove(TMVarsFormat::ThousandSep);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return TMVarsFormat::SafeStrToFloat(TMVarsFormat::FormatNumAlways(v));
}

// Firebird: the new number is looked at again inside the change, under the card numbering lock
// that the customer save takes before it checks a typed card, so that two saves never give one
// number twice. False when the read failed (reported) or the number is taken (taken set).
bool newCardStillFreeFb(const QString& card, bool& taken)
{
    SaveBatch check;
    check.add(QStringLiteral("execute procedure P_NOLOCK(?, 'CARD')"), {unit()});
    check.addNumber(QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Leaguer_Card=?"), {unit(), card});
    QString n;
    if (!TMVarsSql::ExecSaveBatch(check, &n))
        return false;
    taken = TMVarsFormat::SafeStrToInt(n) != 0;
    return !taken;
}
// SQL Server keeps no card numbering lock: the check before the change stands.
bool newCardStillFreeMs(const QString&, bool&) { return true; }

} // namespace

QString CardHolderName(const QString& card)
{
    return TMVarsSql::SqlText(QStringLiteral("select Client_Name from aClient where ComUnit_ID=? and Leaguer_Card=?"),
                              {unit(), card.trimmed()});
}

std::optional<Fault> CheckCardTopUp(const CardTopUpInput& in)
{
    const QString card = in.card.trimmed();
    if (card.isEmpty())
        return info(QStringLiteral("会员卡号不能为空！"), "eLeaguer_Card");
    const int all = holders(card, false);
    if (all < 0)
        return readFailed("eLeaguer_Card");
    if (all == 0)
        return warning(QStringLiteral("会员卡号不正确！"), "eLeaguer_Card");
    const int enabled = holders(card, true);
    if (enabled < 0)
        return readFailed("eLeaguer_Card");
    if (enabled == 0)
        return warning(QStringLiteral("此会员卡已禁用！"), "eLeaguer_Card");
    // Every holder of the number would be credited: the card must be one customer's.
    if (enabled > 1)
        return warning(QStringLiteral("此会员卡号有多个客户在使用，不能充值！"), "eLeaguer_Card");
    if (!agioOf(in.agio))
        return warning(QStringLiteral("折扣必须是数字！"), "eCard_Agio");
    return std::nullopt;
}

CardSaveResult TopUpCard(const CardTopUpInput& in)
{
    CardSaveResult r;
    r.refusal = CheckCardTopUp(in);
    if (r.refusal) {
        r.state = CardSaveResult::Refused;
        return r;
    }
    // The amount as the system reads a number box: empty is 0, a bad text is reported and is 0.
    r.amount = TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(in.amount));
    const double agio = *agioOf(in.agio);
    SaveBatch b;
    b.add(core::Statement(QStringLiteral("CardTopUp")),
          {unit(), in.card.trimmed(), r.amount, agio, TMVarsFormat::SysDate, CurOperator.Operator_Name, in.remark});
    const SaveOutcome out = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); });
    if (!out.ok)
        return r;
    r.state = CardSaveResult::Saved;
    cashbox::Add(r.amount);
    return r;
}

std::optional<Fault> CheckCardChange(const CardChangeInput& in)
{
    const QString oldCard = in.oldCard.trimmed();
    if (oldCard.isEmpty())
        return info(QStringLiteral("原会员卡号不能为空！"), "eLeaguer_Card");
    const int all = holders(oldCard, false);
    if (all < 0)
        return readFailed("eLeaguer_Card");
    if (all == 0)
        return warning(QStringLiteral("原会员卡号不正确！"), "eLeaguer_Card");
    const int enabled = holders(oldCard, true);
    if (enabled < 0)
        return readFailed("eLeaguer_Card");
    if (enabled == 0)
        return warning(QStringLiteral("原会员卡已禁用！"), "eLeaguer_Card");
    const QString newCard = in.newCard.trimmed();
    if (newCard.isEmpty())
        return info(QStringLiteral("新会员卡号不能为空！"), "eLeaguerCardNew");
    const int taken = holders(newCard, false);
    if (taken < 0)
        return readFailed("eLeaguerCardNew");
    if (taken > 0)
        return warning(QStringLiteral("新会员卡号已存在，请输入别的号！"), "eLeaguerCardNew");
    return std::nullopt;
}

CardSaveResult ChangeCard(const CardChangeInput& in)
{
    CardSaveResult r;
    r.refusal = CheckCardChange(in);
    if (r.refusal) {
        r.state = CardSaveResult::Refused;
        return r;
    }
    const QString oldCard = in.oldCard.trimmed();
    const QString newCard = in.newCard.trimmed();
    bool taken = false;
    const SaveOutcome out = SaveScope::run([&] {
        taken = false;
        if (!core::ForDialect(&newCardStillFreeFb, &newCardStillFreeMs)(newCard, taken))
            return false;
        QStringList tables{QStringLiteral("aOutMemo"), QStringLiteral("aCardInAmt"), QStringLiteral("aClient")};
        if (SysPara.EditionNo == '4')
            tables << QStringLiteral("bSettle");
        SaveBatch move;
        for (const QString& t : tables)
            move.add(QStringLiteral("update ") + t + QStringLiteral(" set Leaguer_Card=? where ComUnit_ID=? and Leaguer_Card=?"),
                     {newCard, unit(), oldCard});
        return TMVarsSql::ExecSaveBatch(move);
    });
    if (taken) {
        r.state = CardSaveResult::Refused;
        r.refusal = warning(QStringLiteral("新会员卡号已存在，请输入别的号！"), "eLeaguerCardNew");
        return r;
    }
    if (out.ok)
        r.state = CardSaveResult::Saved;
    return r;
}

} // namespace sales
