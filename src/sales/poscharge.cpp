/*
 * Runs the cashier's part of a sale on the sales-out window and answers its front-desk commands.
 * The charge dialog is filled from the window's boxes, and a confirmed charge goes back into them
 * and into m_charged, which the result panel reads. TakeCharge then copies the boxes into the
 * draft, so it belongs after a confirmed ShowChargeDialog. The window's own methods at the end
 * pass their calls on to this component.
 */
#include "sales/poscharge.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "core/formregistry.h"
#include "core/hooks/admin.h"
#include "core/hooks/sales.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/chargedecision.h"
#include "sales/salesoutdraft.h"
#include "sales/toutmemo_f.h"
#include "sales/tpopcharge_f.h"
#include "sales/tpopchargerlt_f.h"
#include "sales/tposfaceset_f.h"
#include "shared/tools/gridroutines.h"

namespace sales {

namespace {

bool yes(const QString& v) { return v == QLatin1String("Y"); }

// " 35岁", or " 年龄未知" without a readable birthday; a year is 365.25 days.
QString AgeText(const QVariant& birthDay)
{
    const QDate born = birthDay.toDateTime().date();
    // The placeholder for an empty date is a valid QDate, so it needs its own test, or an age
    // would be counted from it.
    if (birthDay.isNull() || !born.isValid() || TMVarsFormat::DateToText(born) == SQLLang.EmptyDate)
        return QStringLiteral(" 年龄未知");
    // The cast cuts the fraction off: 12800 days / 365.25 = 35.04 gives 35.
    const int years = int(born.daysTo(QDate::currentDate()) / 365.25);
    return QLatin1Char(' ') + QString::number(years) + QStringLiteral("岁");
}

}  // namespace

PosChargeSequence::PosChargeSequence(TOutMemo_F* window) : QObject(window), f(*window)
{
    setObjectName(QStringLiteral("PosChargeSequence"));
    ePosPara = new QComboBox(f.pCharge);
    ePosPara->setObjectName(QStringLiteral("ePosPara"));
    ePosPara->addItems({QStringLiteral("请选择..."), QStringLiteral("预览小票"), QStringLiteral("开钱箱 F7"),
                        QStringLiteral("参数设置"), QStringLiteral("帮助")});
    if (QLayout* l = f.pCharge->layout())
        l->addWidget(ePosPara);
    // activated comes from the user's choice and not from setCurrentIndex, so the reset at the end
    // of ePosParaClick does not start another command.
    connect(ePosPara, &QComboBox::activated, this, &PosChargeSequence::ePosParaClick);
    connect(f.NPosFaceSet, &QAction::triggered, this, &PosChargeSequence::NPosFaceSetClick);
    f.eAmtSum->installEventFilter(this);
}

bool PosChargeSequence::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == f.eAmtSum && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = f.eAmtSum->nextInFocusChain();
            // The focus chain is a ring, so the walk skips widgets that Tab could not reach and
            // ends at the total itself when no other one qualifies.
            while (next != f.eAmtSum && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()))
                next = next->nextInFocusChain();
            next->setFocus();
            // The key is used up here, so the box does not handle Enter a second time.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Fills the dialog, waits for it and writes the outcome back. On a cancel the window's boxes keep
// their values and m_charged still holds the previous charge.
bool PosChargeSequence::ShowChargeDialog()
{
    TPopCharge_F dlg(&f);
    dlg.setWindowTitle(QStringLiteral("收款"));
    QStringList ids, names;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // A failed query leaves both lists empty and the dialog still opens.
    if (TMVarsSql::OpenSql(q, QStringLiteral("select AmtMode_ID,AmtMode_Name from cAmtMode  where 1=1 order by AmtMode_ID"), {}))
        while (q.next()) {
            ids << q.value(0).toString().trimmed();
            names << q.value(1).toString().trimmed();
        }
    // The result set is released before the modal loop, in which other queries may run.
    q.finish();
    dlg.SetModes(ids, names);
    dlg.SelectMode(f.eAmtMode_ID->text());
    dlg.eAmtSum->setText(f.eAmtSum->text());
    dlg.eAmt->setText(f.eAmt->text());
    dlg.eChange->setText(f.eChange->text());
    // Cleared first, so that a true left by an earlier save cannot pass for this dialog's
    // confirmation. The test after the dialog wants this flag and Confirmed together.
    TDBVarUnit::DocSaved = false;
    if (yes(SysPara.PopSoundAmt))
        dlg.lHint->setText(shared::PlayAmtSound(ChargeTotalWords(dlg.eAmtSum->text()))
                               ? QStringLiteral("语音库已载入")
                               : QStringLiteral("语音库不存在，新的安装包中包含语音库"));
    FormRegistry::runModal(&dlg);
    if (!TDBVarUnit::DocSaved || !dlg.Confirmed) {
        f.btnOK->setEnabled(true);
        return false;
    }
    const QString received = dlg.eAmt->text();
    const QString change = dlg.eChange->text();
    f.eAmtMode_ID->setText(dlg.ModeId());
    f.eAmt->setText(received);
    // Computed from the real amount still in the box, so the old text has to be read before it is
    // replaced.
    f.eOReal_Amt->setText(ChargedRealAmt(f.eOReal_Amt->text(), received, change));
    // The real amount's own follow-up recomputes the change: the dialog's stands.
    f.eChange->setText(change);
    // Kept as a copy, so ShowChargeResult can be called again later without the dialog.
    m_charged = {dlg.ModeName(), dlg.eAmtSum->text(), received, change};
    // The two settings work in opposite directions: with IsPos 'Y' the panel needs PopAmtPos "Y",
    // otherwise it shows unless NonePopAmtView is "Y".
    if (f.IsPos == u'Y' ? yes(SysPara.PopAmtPos) : !yes(SysPara.NonePopAmtView))
        ShowChargeResult();
    TDBVarProgress::StepBusy(20);
    return true;
}

void PosChargeSequence::ShowChargeResult()
{
    TPopChargeRlt_F panel(&f);
    panel.lAmtMode_Name->setText(m_charged.modeName);
    panel.lAmtSum->setText(m_charged.total);
    panel.lAmt->setText(m_charged.received);
    // With zero or negative change the label keeps the text it was created with.
    if (TMVarsFormat::SafeStrToFloat(m_charged.change) > 0)
        panel.lChange->setText(m_charged.change);
    const QString words = ChargeResultWords(m_charged.received, m_charged.change);
    // Spoken before runModal, which does not return until the panel is closed.
    if (yes(SysPara.PopSoundAmt) && !words.isEmpty())
        shared::PlayAmtSound(words);
    FormRegistry::runModal(&panel);
}

// Reads the window's boxes and not m_charged, so the draft gets what the boxes hold at the time of
// the call.
void PosChargeSequence::TakeCharge(SalesOutDraft& d) const
{
    d.amtModeId = f.eAmtMode_ID->text().trimmed();
    d.amtModeName = f.eAmtMode_Name->text();
    d.amt = f.eAmt->text();
    d.change = f.eChange->text();
    d.oRealAmt = f.eOReal_Amt->text();
}

void PosChargeSequence::LookupMemberCard()
{
    // Cleared ahead of the early returns, so a former member's hint does not stay beside a new
    // card.
    f.lRetireHint->clear();
    const QString card = f.eLeaguer_Card->text().trimmed();
    if (card.isEmpty())
        return;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    QString agio;
    // Without a discount for the card in this unit, the window's discount and payment method stay
    // as they were.
    if (!TMVarsSql::GetSqlValue(core::Statement(QStringLiteral("MemberCardAgio")), {unit, card}, agio)
        || agio.trimmed().isEmpty())
        return;
    f.eTotalOut_Agio->setText(TMVarsFormat::FormatNumAlways(agio));
    f.eAmtMode_ID->setText(QStringLiteral("-1"));
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // The discount and payment method are already set here; if this query fails, just the hint is
    // missing. The member is found by the client number in the window, not by the card.
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select CardRemain_Amt, Sex, BirthDay, Tel, Mobile from aClient "
                                              "where Client_ID=? and ComUnit_ID=?"),
                            {f.eClient_ID2->text().trimmed(), unit}))
        return;
    QString hint;
    // When no client row matches, the hint is set to empty text.
    if (q.next())
        hint = q.value(1).toString().trimmed() + AgeText(q.value(2)) + QStringLiteral(" 卡内余额:")
            + TMVarsFormat::FormatAmtPlain(q.value(0).toDouble()) + QStringLiteral(" 电话:")
            + q.value(3).toString().trimmed() + QLatin1Char(' ') + q.value(4).toString().trimmed();
    q.finish();
    QFont bold = f.lRetireHint->font();
    bold.setBold(true);
    f.lRetireHint->setFont(bold);
    f.lRetireHint->setText(hint);
    f.lRetireHint->move(1, f.lRetireHint->y());
    f.lRetireHint->setVisible(true);
    f.lSelID->clear();
}

void PosChargeSequence::ePosParaClick(int index)
{
    // Entry 0 is the prompt and falls to default, which changes nothing. Commands that break out
    // of the switch put the list back on the prompt.
    switch (index) {
    case 1: {
        const QString file = TMVarsFiles::JoinPath(::Setup.BakPath, QStringLiteral("小票.txt"));
        // A receipt left from before is never shown as this one.
        QFile::remove(file);
        f.PrintPosReceipt(file);
        // The file was removed just before, so its presence shows that PrintPosReceipt wrote it
        // now; otherwise nothing is opened.
        if (QFile::exists(file))
            outside()->openDocument(file);
        break;
    }
    case 2:
        if (!TDBVarUnit::HasRight(QStringLiteral("Y1")))
            return;  // the list keeps its item
        hooks::sales::OpenCashDrawer();
        break;
    case 3:
        hooks::admin::EditPosParams();
        break;
    case 4:
        TMVarsMsg::ShowHelp(QStringLiteral("小票打印的设置方法：\n\n"
                                           "1、连接好小票机，安装好驱动，打印测试页正常。\n"
                                           "2、进入windows下的记事本，选择文件菜单下的页面设置，大小选择小票打印纸的大小，"
                                           "方向选择纵向，清空页眉、页脚，然后点击确定。\n"
                                           "3、选择记事本文件菜单下的打印，如果打印正常，就可以在软件里直接打印小票了！\n"));
        break;
    default:
        return;
    }
    ePosPara->setCurrentIndex(0);
}

void PosChargeSequence::NPosFaceSetClick()
{
    TPosFaceSet_F dlg(&f);
    dlg.setWindowTitle(QStringLiteral("Pos界面参数设置"));
    FormRegistry::runModal(&dlg);
    if (dlg.Confirmed)
        f.ApplyPosFaceSettings();
}

}  // namespace sales

namespace sales {

// The window's front-desk commands are this component's (made last in the window's constructor).
void TOutMemo_F::LookupMemberCard()
{
    // The component is made at the end of the window's constructor, so a look-up that arrives
    // earlier finds a null pointer and is dropped.
    if (m_posCharge)
        m_posCharge->LookupMemberCard();
}
bool TOutMemo_F::ShowChargeDialog() { return m_posCharge->ShowChargeDialog(); }
void TOutMemo_F::ShowChargeResult() { m_posCharge->ShowChargeResult(); }
void TOutMemo_F::ePosParaClick(int index) { m_posCharge->ePosParaClick(index); }
void TOutMemo_F::NPosFaceSetClick() { m_posCharge->NPosFaceSetClick(); }

void TOutMemo_F::btnPrnPosClick()
{
    // A direct call to this slot does not pass through the button, so the disabled state is
    // checked here too.
    if (btnPrnPos->isEnabled())
        PrintReceipt(Mode, LastSavedNo);
}

}  // namespace sales
