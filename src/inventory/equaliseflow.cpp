/*
 * Asks the user before an equalisation, runs it under a busy bar and shows its messages. The
 * commands return nothing when a restriction, a declined question or, for a single row, a line
 * with nothing to equalise stops them before the run. Otherwise they return an outcome whose ok
 * still has to be tested, because a refusal comes back the same way. Its messages have been shown
 * by then, so a caller only updates its view.
 */
#include "inventory/equaliseflow.h"

#include <cmath>

#include "core/msghost.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"

namespace inventory {

namespace {

// Any answer but IDYES counts as a refusal.
bool yes(const QString& question) { return TMVarsMsg::AskWarning(question) == IDYES; }

QString warnTail()
{
    return QStringLiteral("如果盘点数量没有输入或输入不准确，将会使本期库存数产生难以修复的错误，\r\n");
}

QString hintTail()
{
    return QStringLiteral("提示：找平就是使软件里的最新库存数＝您录入的盘点数量，盘点数量就是") + SysPara.GoodsTitle
           + QStringLiteral("的实盘数量，") + QStringLiteral("\r\n") + QStringLiteral("继续吗？");
}

// The busy bar for the length of a run.
struct Busy {
    Busy() { TDBVarProgress::StepBusy(10); }
    ~Busy() { TDBVarProgress::EndBusy(); }
};

}  // namespace

// A total of 12 takes two confirmations, a total of 0 takes four; the first refusal ends the
// sequence.
bool AskEqualiseSheet(const QList<StocktakeLine>& lines)
{
    double counted = 0;
    for (const StocktakeLine& l : lines)
        if (IsEqualisable(l))
            counted += TMVarsFormat::SafeStrToFloat(l.counted);
    if (!yes(QStringLiteral("严重警告！！！所有行的库存都将被找平，强烈建议逐行检查盘点数量输入是否准确？\r\n") + warnTail()
             + QStringLiteral("找平时请选择最新的盘点单进行找平，用旧的盘点单进行找平会使本期库存数产生严重错误，\r\n")
             + hintTail()))
        return false;
    // The tolerance makes this test wider than the exact one below: a total of 0.0000005 is asked
    // about here but not there.
    if (std::fabs(counted) <= 0.000001 && !yes(QStringLiteral("盘点总数为0，确实将当前所有行的库存都清0吗？")))
        return false;
    if (!yes(QStringLiteral("您确定每一行的盘点数量都准确无误吗？\r\n本期库存数小于盘点数量时自动生成 [入库单]\r\n"
                            "本期库存数大于盘点数量时自动生成 [采购退货单]")))
        return false;
    if (counted == 0
        && !yes(QStringLiteral("严重警告！！！盘点总数为0(可能是您忘了录入盘点数量)\r\n"
                               "所有行的本期库存数都将被置为0，请仔细核对，继续吗？")))
        return false;
    return true;
}

bool AskEqualiseRow(const StocktakeLine& line)
{
    if (!yes(QStringLiteral("严重警告！！！当前行的库存将被找平，强烈建议检查当前行的盘点数量输入是否准确？\r\n") + warnTail()
             + hintTail()))
        return false;
    // Book minus count: book 10 and count 7 give 3 and ask about a purchase return, book 7 and
    // count 10 give -3 and ask about a stock-in. Zero needs no further question.
    const double diff = LineDifference(line);
    if (diff > 0)
        return yes(QStringLiteral("当前行的本期库存数大于盘点数量，要自动生成 [采购退货单] 找平库存吗？"));
    if (diff < 0)
        return yes(QStringLiteral("当前行的本期库存数小于盘点数量，要自动生成 [入库单] 找平库存吗？"));
    return true;
}

void ShowEqualiseMessages(const EqualiseOutcome& r)
{
    for (const EqualiseMessage& m : r.messages) {
        switch (m.kind) {
        case EqualiseMessage::Info:
            TMVarsMsg::ShowInfo(m.text);
            break;
        case EqualiseMessage::Warning:
            TMVarsMsg::ShowWarning(m.text);
            break;
        case EqualiseMessage::Error:
            TMVarsMsg::ShowError(m.text);
            break;
        }
    }
}

std::optional<EqualiseOutcome> EqualiseSheetCommand(const StocktakeHeader& h, const QList<StocktakeLine>& lines,
                                                    const SheetSave& save)
{
    if (TDBVarUnit::RestrictedBy(QStringLiteral("WK")) || !AskEqualiseSheet(lines))
        return std::nullopt;
    std::optional<EqualiseOutcome> r;
    {
        // The inner block takes the bar down before the messages open; r is declared outside to
        // outlive it.
        Busy busy;
        r = EqualiseSheet(h, lines, save);
    }
    ShowEqualiseMessages(*r);
    return r;
}

std::optional<EqualiseOutcome> EqualiseRowCommand(const StocktakeHeader& h, const StocktakeLine& line)
{
    if (TDBVarUnit::RestrictedBy(QStringLiteral("WK")))
        return std::nullopt;
    // The comparison is on text: "5" and "5 " stop here, while "5" and "5.0" go on.
    if (!IsEqualisable(line) || line.book.trimmed() == line.counted.trimmed())
        return std::nullopt;
    // A stale book is refused before any question (the run checks again inside its transaction).
    if (const auto stale = CheckBookNow(h, line)) {
        EqualiseOutcome r;
        // ok stays false and the copied line keeps its row, so the caller can treat this like a
        // refusal from the run itself.
        r.lines = {line};
        r.lines[0].book = *stale;
        r.staleLine = 0;
        r.messages << EqualiseMessage{EqualiseMessage::Warning, StaleBookMessage(line, *stale)};
        ShowEqualiseMessages(r);
        return r;
    }
    if (!AskEqualiseRow(line))
        return std::nullopt;
    std::optional<EqualiseOutcome> r;
    {
        Busy busy;
        r = EqualiseRow(h, line);
    }
    ShowEqualiseMessages(*r);
    return r;
}

}  // namespace inventory
