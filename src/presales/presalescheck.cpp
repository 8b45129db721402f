/*
 * Checks a pre-sales paper before it is saved, as a list of named steps run in order until one
 * returns a Fault. ValidatePresales passes the draft and the window's view through the steps, and
 * some of them also fill in or normalise values that later steps read. The order therefore
 * matters: the simple-mode step supplies the customer and goods IDs that the customer check and
 * the search for repeated goods depend on. Other papers change the list by name through
 * InsertCheckAfter and RemoveCheck. An AnsweredFault stops the save where the user has already
 * seen a message or answered a question, and it just says where the focus goes.
 */
#include "presales/presalescheck.h"

#include <algorithm>

#include "core/listedgoods.h"
#include "core/operator.h"
#include "core/tdbvar_ondemand.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/docentry/doclinechecks.h"

namespace presales {

namespace {

bool pcYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

int pcRow(const PresalesDraft& d, int index)
{
    // A line without a row number of its own is named by its place, counted from 1.
    const int row = d.lines[index].row;
    return row > 0 ? row : index + 1;
}

// The member's grid column of a role.
int pcCol(const PresalesDraft& d, LineRole role) { return d.member->columnOf(role); }

Fault pcEmpty(const QString& label, const QString& control)
{
    return ControlFault(MsgKind::Info, label + QStringLiteral("不能为空！"), control);
}

Fault pcWrong(const QString& label, const QString& control)
{
    return ControlFault(MsgKind::Error, label + QStringLiteral("输入错误！"), control);
}

// A count read with its values bound; nullopt when the read failed (shown already).
std::optional<int> pcCount(const QString& sql, const QVariantList& values)
{
    QString v;
    // The caller must keep a failed read apart from a count of 0: the first ends the check without
    // a second message, the second means the input is wrong.
    if (!TMVarsSql::GetSqlValue(sql, values, v))
        return std::nullopt;
    return v.trimmed().toInt();
}

std::optional<Fault> pcDate(PresalesCheckRun& r)
{
    const PresalesDraft& d = r.d;
    // The dates are compared as texts, which follows the calendar only while both are written year
    // first with a fixed width. An invalid date skips the question.
    if (d.date.isValid() && TMVarsFormat::DateToText(d.date) > TMVarsFormat::LogDate
        && TMVarsMsg::AskWarning(d.member->dateWord + QStringLiteral(" 大于 系统日期") + TMVarsFormat::LogDate
                                 + QStringLiteral("，保存吗？"))
               != IDYES)
        return AnsweredFault({d.member->dateControl});
    return std::nullopt;
}

std::optional<Fault> pcCategoryEmpty(PresalesCheckRun& r)
{
    if (r.v.clientTypeShown && r.d.clientTypeId.trimmed().isEmpty())
        return pcEmpty(QStringLiteral("客户类别"), QStringLiteral("eClientType_ID"));
    return std::nullopt;
}

std::optional<Fault> pcNumberEmpty(PresalesCheckRun& r)
{
    if (r.d.number.trimmed().isEmpty())
        return pcEmpty(r.d.member->numberWord, r.d.member->numberControl);
    return std::nullopt;
}

std::optional<Fault> pcCategoryKnown(PresalesCheckRun& r)
{
    const QString type = r.d.clientTypeId.trimmed();
    // A blank category was already handled by pcCategoryEmpty, so it is not looked up and reported
    // a second time as wrong.
    if (!r.v.clientTypeShown || type.isEmpty())
        return std::nullopt;
    const auto n = pcCount(QStringLiteral("select count(*) from cClientType where ClientType_ID=?"), {type});
    if (!n)
        return AnsweredFault({QStringLiteral("eClientType_ID")});
    if (*n == 0)
        return pcWrong(QStringLiteral("客户类别"), QStringLiteral("eClientType_ID"));
    return std::nullopt;
}

std::optional<Fault> pcCustomerOfCategory(PresalesCheckRun& r)
{
    const QString client = r.d.clientId2.trimmed();
    // A blank customer is left to pcCustomer, which runs after the simple-mode step has had its
    // chance to fill it.
    if (!r.v.clientShown || client.isEmpty())
        return std::nullopt;
    // The ID must match in both category and unit, so an existing customer filed under another
    // category is refused with the same message as an unknown one.
    const auto n = pcCount(QStringLiteral("select count(*) from aClient where Client_ID=? and ClientType_ID=? and ComUnit_ID=?"),
                           {client, r.d.clientTypeId.trimmed(), r.d.unit});
    if (!n)
        return AnsweredFault({QStringLiteral("eClient_ID2")});
    if (*n == 0)
        return ControlFault(MsgKind::Warning, QStringLiteral("客户输入错误或者与客户类别不匹配！"), QStringLiteral("eClient_ID2"));
    return std::nullopt;
}

std::optional<Fault> pcBizType(PresalesCheckRun& r)
{
    PresalesDraft& d = r.d;
    if (r.v.bizTypeShown) {
        if (d.bizTypeId.trimmed().isEmpty())
            return pcEmpty(QStringLiteral("业务类型"), QStringLiteral("eoBizType_ID"));
        // The typed ID is judged by the name the window shows for it: an ID with a blank name
        // counts as unknown, and no query is made.
        if (r.v.bizTypeName.trimmed().isEmpty())
            return pcWrong(QStringLiteral("业务类型"), QStringLiteral("eoBizType_ID"));
    } else if (d.bizTypeId.trimmed().isEmpty() && SysPara.EditionNo != '5') {
        // With the box hidden the user cannot choose, so a blank type is given a value here
        // instead of being refused. Under edition '5' it stays blank.
        d.bizTypeId = QStringLiteral("2");
    }
    return std::nullopt;
}

std::optional<Fault> pcFirstLine(PresalesCheckRun& r)
{
    PresalesDraft& d = r.d;
    // A draft without lines is tested through an empty line, so it gets the same message as a
    // first line left blank.
    const DocLine first = d.lines.isEmpty() ? DocLine() : d.lines.first();
    if (d.simpleMode) {
        if (!first.has(LineRole::GoodsName))
            return CellFault(MsgKind::Warning, QStringLiteral("第一行必须输入") + SysPara.GoodsTitle + QStringLiteral("！"), 1,
                             pcCol(d, LineRole::GoodsName));
    } else if (!first.has(LineRole::GoodsId)) {
        // When bar codes are scanned, the focus goes to the bar-code cell instead of the goods ID.
        return CellFault(MsgKind::Warning, QStringLiteral("请双击光标所在处选择") + SysPara.GoodsTitle + QStringLiteral("！"), 1,
                         pcCol(d, r.v.scanBar ? LineRole::BarNo : LineRole::GoodsId));
    }
    return std::nullopt;
}

std::optional<Fault> pcSimpleModeRecords(PresalesCheckRun& r)
{
    PresalesDraft& d = r.d;
    // In simple mode the user types names instead of choosing IDs. This step turns the customer's
    // and the goods' names into IDs, and must run before pcCustomer and pcLines, which work on
    // those IDs.
    if (!d.simpleMode)
        return std::nullopt;
    if (pcYes(SysPara.HideClient)) {
        // The walk-in customer of the unit ("gr001") stands for every customer not named.
        d.clientName = QStringLiteral("普通个人客户");
        // The walk-in customer must exist before the lookup below is made with its name.
        if (!TDBVarOnDemand::EnsureWalkInClient())
            return AnsweredFault({QStringLiteral("eClientType_ID")});
    }
    d.clientId2 = TDBVarOnDemand::FindOrAddClient(d.clientTypeId.trimmed(), d.clientName);
    if (!ResolveGoodsByName(d))
        return AnsweredFault({QString(), 1, pcCol(d, LineRole::GoodsName)});
    return std::nullopt;
}

std::optional<Fault> pcCustomer(PresalesCheckRun& r)
{
    // In simple mode clientId2 was set by the step before, so a lookup that gave back no ID is
    // caught here.
    if (!r.d.clientId2.trimmed().isEmpty())
        return std::nullopt;
    return pcEmpty(r.d.member->clientWord,
                   r.v.clientNameShown ? QStringLiteral("mClient_Name") : QStringLiteral("eClient_ID2"));
}

std::optional<Fault> pcQuantityTotal(PresalesCheckRun& r)
{
    // This looks at the draft's total, not at the lines, so quantities of 5 and -5 that sum to
    // zero also lead to the question. Any answer but yes puts the focus on the first line's
    // quantity.
    if (shared::CellNumber(r.d.numSum) == 0
        && TMVarsMsg::AskYesNo(QStringLiteral("数量合计为零，确实要保存吗？")) != IDYES)
        return AnsweredFault({QString(), 1, pcCol(r.d, LineRole::Num)});
    return std::nullopt;
}

std::optional<Fault> pcHeaderDefaults(PresalesCheckRun& r)
{
    PresalesDraft& d = r.d;
    // Fills in and normalises header values, and refuses nothing. A blank responsible person
    // becomes the current operator.
    d.sumAmt = TMVarsFormat::CheckNumText(d.sumAmt);
    if (d.dutyName.trimmed().isEmpty())
        d.dutyName = CurOperator.Operator_Name;
    return std::nullopt;
}

// One line with a name: its numbers, texts and repeats.
std::optional<Fault> pcLine(PresalesCheckRun& r, int index)
{
    PresalesDraft& d = r.d;
    DocLine& l = d.lines[index];
    const int row = pcRow(d, index);
    // The cells are tested as typed, before the loop further down rewrites them as normalised
    // numbers. A blank cell passes this test.
    for (auto [role, msg] : {std::pair{LineRole::Num, "数量录入错误！"}, std::pair{LineRole::UnitPrice, "单价录入错误！"},
                             std::pair{LineRole::RefPrice, "价格录入错误！"}}) {
        if (l.has(role) && !TMVarsFormat::CheckNumLimit(l.text(role)))
            return CellFault(MsgKind::Warning, QString::fromUtf8(msg), row, pcCol(d, role));
    }
    // A blank discount passes, while 0 and negative values are refused. There is no upper limit
    // here, so 1.2 is accepted.
    if (l.has(LineRole::Agio) && shared::CellNumber(l.text(LineRole::Agio)) <= 0)
        return CellFault(MsgKind::Warning, SysPara.AgioTitle + QStringLiteral("值必须>0！示例：0.88表示打八八折。"), row,
                         pcCol(d, LineRole::Agio));
    for (LineRole role : {LineRole::Num, LineRole::RefPrice, LineRole::Agio, LineRole::UnitPrice, LineRole::RemainNum,
                          LineRole::Amt, LineRole::FitPrice})
        l.set(role, TMVarsFormat::CheckNumText(l.text(role)));
    shared::DocLineRules rules;
    rules.mode = QLatin1Char('A');  // no received quantities on these lines
    rules.simple = d.simpleMode;
    rules.remarkShown = r.v.rowRemarkShown;
    rules.goodsTitle = SysPara.GoodsTitle;
    rules.originTitle = SysPara.OriginTitle;
    if (const auto refusal = shared::LineRefusalOf(l, rules))
        return CellFault(refusal->box, refusal->text, row, pcCol(d, refusal->role));
    // The member may add a rule of its own, or leave it unset. It runs after the numbers are
    // normalised, so it can rely on their form.
    if (d.member->lineCheck)
        if (auto f = d.member->lineCheck(l, row))
            return f;
    // Without an ID there is nothing to compare, so such a line is not searched for repeats.
    const QString id = l.text(LineRole::GoodsId).trimmed();
    if (id.isEmpty() || !l.has(LineRole::GoodsName))
        return std::nullopt;
    // Looking just at later lines is enough: a pair is met when its earlier line is checked. The
    // IDs are compared trimmed, but with upper and lower case kept apart.
    for (int j = index + 1; j < d.lines.size(); ++j) {
        if (d.lines[j].text(LineRole::GoodsId).trimmed() != id)
            continue;
        ShowFault({{}, PresalesRepeatText(row, pcRow(d, j), l), MsgKind::Info});
        const int focusRow = d.mode == QLatin1Char('A') ? pcRow(d, j) : row;
        return AnsweredFault({QString(), focusRow, pcCol(d, d.simpleMode ? LineRole::GoodsName : LineRole::GoodsId)});
    }
    return std::nullopt;
}

std::optional<Fault> pcLines(PresalesCheckRun& r)
{
    for (int i = 0; i < r.d.lines.size(); ++i) {
        // Lines without a goods name are passed over as blank, even if other cells hold something.
        if (!r.d.lines[i].has(LineRole::GoodsName))
            continue;
        if (auto f = pcLine(r, i))
            return f;
    }
    return std::nullopt;
}

}  // namespace

// For rows 2 and 5 the text begins "第2行和5行的"; name and pattern are joined without a space.
QString PresalesRepeatText(int row, int repeatRow, const DocLine& line)
{
    return QStringLiteral("第") + QString::number(row) + QStringLiteral("行和") + QString::number(repeatRow)
           + QStringLiteral("行的") + SysPara.GoodsTitle + QStringLiteral("重复，\r\n均为") + line.text(LineRole::GoodsName)
           + line.text(LineRole::Pattern) + QStringLiteral("，请手工合并为一行");
}

QList<PresalesCheck> PresalesChecks()
{
    // The cheap tests for missing input come before those that query the database.
    // SimpleModeRecords has to stay ahead of Customer and Lines, and BizType supplies its default
    // before the lines are looked at. The names are the handles by which other papers insert, move
    // or remove steps, so renaming one affects them too.
    return {
        {QString::fromLatin1(check::DateAfterLogin), &pcDate},
        {QString::fromLatin1(check::CategoryEmpty), &pcCategoryEmpty},
        {QString::fromLatin1(check::NumberEmpty), &pcNumberEmpty},
        {QString::fromLatin1(check::CategoryKnown), &pcCategoryKnown},
        {QString::fromLatin1(check::CustomerOfCategory), &pcCustomerOfCategory},
        {QString::fromLatin1(check::BizType), &pcBizType},
        {QString::fromLatin1(check::FirstLine), &pcFirstLine},
        {QString::fromLatin1(check::SimpleModeRecords), &pcSimpleModeRecords},
        {QString::fromLatin1(check::Customer), &pcCustomer},
        {QString::fromLatin1(check::QuantityTotal), &pcQuantityTotal},
        {QString::fromLatin1(check::HeaderDefaults), &pcHeaderDefaults},
        {QString::fromLatin1(check::Lines), &pcLines},
    };
}

void InsertCheckAfter(QList<PresalesCheck>& checks, const QString& after, PresalesCheck added)
{
    const auto it = std::find_if(checks.begin(), checks.end(), [&](const PresalesCheck& c) { return c.name == after; });
    // If the name is not in the list, the step goes to the end rather than being lost, so a wrong
    // name shows up as a changed order and not as an error. Where a name occurs twice, the first
    // one counts.
    checks.insert(it == checks.end() ? checks.end() : it + 1, std::move(added));
}

void RemoveCheck(QList<PresalesCheck>& checks, const QString& name)
{
    // Takes out every step of that name; a name not found leaves the list as it was.
    checks.removeIf([&](const PresalesCheck& c) { return c.name == name; });
}

std::optional<Fault> ValidatePresales(const QList<PresalesCheck>& checks, PresalesDraft& d, const PresalesCheckView& v)
{
    // One run object serves the whole list, so what a step writes into the draft is what the
    // following steps see.
    PresalesCheckRun run{d, v};
    for (const PresalesCheck& c : checks) {
        // The first fault ends the run, so the user gets one message at a time and the steps after
        // it have not touched the draft.
        if (std::optional<Fault> f = c.test(run))
            return f;
    }
    return std::nullopt;
}

std::optional<Fault> ValidateOutPrice(PresalesDraft& d, const PresalesCheckView& v)
{
    // The unchanged family list, built on the first call and used again afterwards.
    static const QList<PresalesCheck> checks = PresalesChecks();
    return ValidatePresales(checks, d, v);
}

bool ResolveGoodsByName(PresalesDraft& d)
{
    // The category is secured before any goods are looked up or added; if that fails, no line has
    // been changed yet.
    if (!TDBVarOnDemand::EnsureCategory(QStringLiteral("50")))
        return false;
    for (DocLine& l : d.lines) {
        if (!l.has(LineRole::GoodsName))
            continue;
        core::TypedGoods typed;
        // The ID already in the line goes along with the typed texts, and the one returned
        // replaces it.
        typed.knownId = l.text(LineRole::GoodsId);
        typed.name = l.text(LineRole::GoodsName);
        typed.pattern = l.text(LineRole::Pattern);
        typed.origin = l.text(LineRole::Origin);
        typed.colour = l.text(LineRole::Color);
        typed.unit = l.text(LineRole::Unit);
        // A blank price is handed over as "0", so the price text is not empty.
        typed.price = l.has(LineRole::RefPrice) ? l.text(LineRole::RefPrice) : QStringLiteral("0");
        const std::optional<QString> id = core::FindOrAddTypedGoods(typed, core::TypedPrice::Retail);
        // Stops at the first failure. The lines before it keep the IDs they were given, and the
        // caller ends the check at the first line's name cell.
        if (!id)
            return false;
        l.set(LineRole::GoodsId, *id);
    }
    return true;
}

}  // namespace presales
