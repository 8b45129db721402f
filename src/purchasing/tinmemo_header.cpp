// The stock-in window's header: moving through it with Enter, its key filters, the pickers of its
// combo-edits, the payable arithmetic, the audit fields, the tax for all lines, printing, the
// function menu and the help text.

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "core/coderesult.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/tinmemo_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/partnerpickers.h"

namespace purchasing {

using shared::LineRole;

namespace {

// NoFocus leaves the caret in the edit when its button is clicked and keeps the button out of the
// Tab order.
QToolButton* inHeadPickButton(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A picker button placed right after its edit in the edit's row layout.
QToolButton* inHeadButtonAfter(QLineEdit* edit)
{
    QToolButton* b = inHeadPickButton(edit->objectName() + QStringLiteral("Btn"), edit->parentWidget());
    // A parent with no layout, or with one of another kind, gives null here; the button then
    // exists but is not placed in a row.
    if (auto* row = qobject_cast<QHBoxLayout*>(edit->parentWidget()->layout()))
        row->insertWidget(row->indexOf(edit) + 1, b);
    return b;
}

bool inHeadEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Selecting the text on arrival lets the first typed character replace the old value. A target
// that is not a line edit, such as btnOK, just takes the focus.
void inHeadFocusSelect(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

} // namespace

// Meant to run once, after the widgets and both menus exist: a second run would add the buttons
// and menu items again and make the handlers fire twice.
void TInMemo_F::SetupHeaderFields()
{
    // Enter in the supplier boxes goes on to the bill number, not to the lines.
    for (QLineEdit* e : {eSupplier_Com, mSupplier_Com}) {
        // The null slot removes whatever this window has connected to returnPressed. Without it an
        // earlier handler would run as well as HeaderEnter, and the two would compete for the
        // focus.
        disconnect(e, &QLineEdit::returnPressed, this, nullptr);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { HeaderEnter(e); });
    }
    // HeaderKey keeps its own list of the boxes it handles, so a box added here must be added
    // there too or its keys pass through untouched.
    for (QWidget* w : std::initializer_list<QWidget*>{eStorePos_ID, eInvoice_No, eAmtMode_ID, eChk_Man, eKeep_Man, eAcc_Man,
                                                      eBuy_Man, eReal_Amt, eOwe_Amt, esPay_EndDays, eShouldPay_Date, eAmt,
                                                      eChange})
        w->installEventFilter(this);  // the base filters the date, number and handler already

    connect(findChild<QToolButton*>(QStringLiteral("eStorePos_IDBtn")), &QToolButton::clicked, this,
            &TInMemo_F::eStorePos_IDBtnClick);
    connect(findChild<QToolButton*>(QStringLiteral("eAmtMode_IDBtn")), &QToolButton::clicked, this,
            &TInMemo_F::eAmtMode_IDBtnClick);
    connect(findChild<QToolButton*>(QStringLiteral("eIn_NameBtn")), &QToolButton::clicked, this,
            [this] { eIn_NameBtnClick(eIn_Name); });
    for (QLineEdit* e : {eChk_Man, eKeep_Man, eAcc_Man, eBuy_Man})
        connect(inHeadButtonAfter(e), &QToolButton::clicked, this, [this, e] { eIn_NameBtnClick(e); });
    // The two audit buttons are kept as members because eAudit_StateChange hands them to
    // ApplyAuditStateChoice together with their edits.
    eAudit_ManBtn = inHeadButtonAfter(eAudit_Man);
    eAudit_DateBtn = inHeadButtonAfter(eAudit_Date);
    connect(eAudit_ManBtn, &QToolButton::clicked, this, &TInMemo_F::eAudit_ManBtnClick);
    connect(eAudit_DateBtn, &QToolButton::clicked, this, &TInMemo_F::eAudit_DateBtnClick);
    connect(eAudit_State, &QComboBox::currentTextChanged, this, &TInMemo_F::eAudit_StateChange);
    ePaper_NoBtn = inHeadButtonAfter(ePaper_No);
    connect(ePaper_NoBtn, &QToolButton::clicked, this, &TInMemo_F::ePaper_NoBtnClick);

    // textChanged also fires when code sets the text, so the amounts RecalcTotals writes reach
    // these handlers just like typed ones. UpdateOweAmount writes only eOwe_Amt, which has no
    // handler here, so it does not trigger itself.
    connect(eShould_Amt, &QLineEdit::textChanged, this, &TInMemo_F::UpdateOweAmount);
    connect(eReal_Amt, &QLineEdit::textChanged, this, [this] {
        UpdateOweAmount();
        UpdateChange();
    });
    connect(eAmt, &QLineEdit::textChanged, this, &TInMemo_F::UpdateChange);
    connect(esPay_EndDays, &QLineEdit::textChanged, this, &TInMemo_F::esPay_EndDaysChange);

    // The function menu.
    QMenu* func = btnFunc->menu();
    // Starts hidden and is shown by the eSupplier_Com handler further down, since the history is
    // asked for by supplier code.
    NSupHis = func->addAction(QStringLiteral("供货历史"));
    NSupHis->setObjectName(QStringLiteral("NSupHis"));
    NSupHis->setVisible(false);
    NCacu = func->addAction(QStringLiteral("计算器"));
    NCacu->setObjectName(QStringLiteral("NCacu"));
    NHelp = func->addAction(QStringLiteral("帮助"));
    NHelp->setObjectName(QStringLiteral("NHelp"));
    NPrintLabel->setEnabled(true);
    connect(NIndent, &QAction::triggered, this, &TInMemo_F::BringInIndent);
    connect(NReceipt, &QAction::triggered, this, &TInMemo_F::BringInReceipt);
    connect(NPrintLabel, &QAction::triggered, this, &TInMemo_F::NPrnPriceLabelClick);
    connect(NSupHis, &QAction::triggered, this,
            [this] { shared::ShowSupplierHis(eSupplier_Com->text().trimmed(), eSupplierCom_Name->text().trimmed()); });
    connect(NCacu, &QAction::triggered, this, [] { hooks::shared::ShowCalculator(); });
    connect(NHelp, &QAction::triggered, this, &TInMemo_F::NHelpClick);
    connect(eSupplier_Com, &QLineEdit::textChanged, this,
            [this](const QString& id) { NSupHis->setVisible(!id.trimmed().isEmpty()); });
    disconnect(btnHelp, &QPushButton::clicked, this, nullptr);
    connect(btnHelp, &QPushButton::clicked, this, &TInMemo_F::NHelpClick);
    connect(btnQuickPrint, &QPushButton::clicked, this, [this] { btnPrintInClick(QLatin1Char('P')); });

    // The line grid's menu: the invoices of a saved line, and the spreadsheet commands.
    PopupMenu1->addSeparator();
    NInvoiceNum = PopupMenu1->addAction(QStringLiteral("浏览采购开票信息"));
    NInvoiceNum->setObjectName(QStringLiteral("NInvoiceNum"));
    NExcelModel = PopupMenu1->addAction(QStringLiteral("导出入库单 Excel 模板"));
    NExcelModel->setObjectName(QStringLiteral("NExcelModel"));
    NExcelIn = PopupMenu1->addAction(QStringLiteral("从 Excel 模板成批导入"));
    NExcelIn->setObjectName(QStringLiteral("NExcelIn"));
    connect(NInvoiceNum, &QAction::triggered, this, &TInMemo_F::NInvoiceNumClick);
    connect(NExcelModel, &QAction::triggered, this, &TInMemo_F::NExcelModelClick);
    connect(NExcelIn, &QAction::triggered, this, &TInMemo_F::NExcelInClick);
    // Mode can change after set-up, so visibility is decided each time the menu opens.
    // NInvoiceNumClick tests the mode again before it acts.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { NInvoiceNum->setVisible(Mode == u'E'); });
}

// ---- Enter and keys ----

void TInMemo_F::HeaderEnter(QWidget* from)
{
    // Candidates are tried in the order given. isVisible is also false when a parent is hidden, so
    // boxes on a hidden panel are skipped.
    const auto firstShown = [](std::initializer_list<QWidget*> ws) -> QWidget* {
        for (QWidget* w : ws)
            if (w->isVisible() && w->isEnabled())
                return w;
        return nullptr;
    };
    // Stays null when the listed boxes are hidden or disabled, which sends the focus to the line
    // grid at the end. From eIn_Date with eStorePos_ID hidden, for example, the next stop is
    // eInvoice_No, then eAmtMode_ID.
    QWidget* to = nullptr;
    if (from == eIn_Date)
        to = firstShown({eStorePos_ID, eInvoice_No, eAmtMode_ID});
    else if (from == eSupplier_Com || from == mSupplier_Com)
        to = firstShown({eInvoice_No, eAmtMode_ID});
    else if (from == eStorePos_ID)
        to = eInWare_No;
    else if (from == eInvoice_No)
        to = firstShown({eAmtMode_ID});
    else if (from == eShouldPay_Date)
        to = eTax_Rate;
    else if (from == esPay_EndDays)
        to = eInRemark;
    else if (from == eChange)
        to = btnOK;
    else {
        // Boxes without a rule of their own, such as eChk_Man or eReal_Amt, follow FocusNext and
        // never reach the grid fallback below.
        TMVarsForms::FocusNext(from);
        return;
    }
    if (to) {
        inHeadFocusSelect(to);
        return;
    }
    // Nothing shown before the lines: the first entry cell.
    StringGrid1->setFocus();
    GoFirstCell();
}

// Returning true swallows the key; false lets it go on to the box. Enter is handled first, then
// the typed character is checked against what the box may hold.
bool TInMemo_F::HeaderKey(QObject* watched, QKeyEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    const std::initializer_list<QWidget*> handled{eStorePos_ID, eInvoice_No, eAmtMode_ID, eChk_Man, eKeep_Man,
                                                  eAcc_Man, eBuy_Man, eReal_Amt, eOwe_Amt, esPay_EndDays,
                                                  eShouldPay_Date, eAmt, eChange, eIn_Date};
    if (!w || std::find(handled.begin(), handled.end(), w) == handled.end())
        return false;
    if (inHeadEnter(event)) {
        // Enter here goes straight to the first entry cell. HeaderEnter has no rule for this box
        // and would pass it to FocusNext.
        if (w == eAmtMode_ID) {
            StringGrid1->setFocus();
            GoFirstCell();
        } else {
            HeaderEnter(w);
        }
        return true;
    }
    // Arrows and similar keys carry no text, and Backspace carries a control character; both must
    // pass or the boxes could not be edited.
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
    if (typed.isNull() || !typed.isPrint())
        return false;
    // eOwe_Amt goes below zero when more is paid than is due, so the signed check is used. The
    // cast is valid because w is one of these two line edits.
    if (w == eReal_Amt || w == eOwe_Amt)
        return TMVarsFormat::IsBadSignedNumKey(typed, static_cast<QLineEdit*>(w)->text());
    if (w == eAmt)
        return TMVarsFormat::IsBadNumKey(typed, eAmt->text());
    if (w == esPay_EndDays)
        return !typed.isDigit();
    return false;
}

// ---- pickers ----

void TInMemo_F::eStorePos_IDBtnClick()
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickStore(eStorePos_ID->text(),
                           QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID) + QLatin1Char(' '));
    if (!picked || picked.text("StorePos_ID").isEmpty())
        return;
    eStorePos_ID->setText(picked.text("StorePos_ID"));
    eStorePos_Name->setText(picked.text("StorePos_Name"));
    // Goes on as if Enter had been pressed in the box, which leads to eInWare_No.
    HeaderEnter(eStorePos_ID);
}

void TInMemo_F::eAmtMode_IDBtnClick()
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickAmtMode(eAmtMode_ID->text(), QString());
    if (!picked || picked.text("AmtMode_ID").isEmpty())
        return;
    eAmtMode_ID->setText(picked.text("AmtMode_ID"));
    eAmtMode_Name->setText(picked.text("AmtMode_Name"));
    // Must follow the new code: CheckAmtMode reads eAmtMode_ID and empties eReal_Amt when it is 5.
    CheckAmtMode();
    StringGrid1->setFocus();
    GoFirstCell();
}

void TInMemo_F::eIn_NameBtnClick(QLineEdit* box)
{
    // The save comes first, while the box still holds what was typed; the pick may replace it.
    DBVar->SaveInputHis(box);
    DBVar->PickInputHis(box);
}

void TInMemo_F::eAudit_ManBtnClick()
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickOperator(eAudit_Man->text());
    if (picked && !picked.text("Operator_Name").isEmpty())
        eAudit_Man->setText(picked.text("Operator_Name"));
}

void TInMemo_F::eAudit_DateBtnClick()
{
    const QString date = shared::PickDate(eAudit_Date->text());
    if (!date.isEmpty())
        eAudit_Date->setText(date);
}

// ---- amounts ----

void TInMemo_F::UpdateOweAmount()
{
    // With 1000 payable and 300 paid, 700 is owed; paying 1200 gives -200.
    const double should = TMVarsFormat::SafeStrToFloat(TMVarsFormat::VarToPlainNum(eShould_Amt->text()));
    const double paid = TMVarsFormat::SafeStrToFloat(TMVarsFormat::VarToPlainNum(eReal_Amt->text()));
    eOwe_Amt->setText(TMVarsFormat::FormatAmtPlain(should - paid));
}

void TInMemo_F::UpdateChange()
{
    // A blank eAmt means no money has been entered yet, so the change is blank too instead of
    // showing the paid amount as a shortfall.
    if (eAmt->text().trimmed().isEmpty()) {
        eChange->clear();
        return;
    }
    // With 100 in eAmt and 80 in eReal_Amt the change is 20; a negative result means eAmt does not
    // cover the payment.
    eChange->setText(TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(TMVarsFormat::VarToPlainNum(eAmt->text()))
                                             - TMVarsFormat::SafeStrToFloat(TMVarsFormat::VarToPlainNum(eReal_Amt->text()))));
}

void TInMemo_F::esPay_EndDaysChange()
{
    // A blank term leaves the due date as it is, so clearing the box does not wipe a date already
    // entered.
    if (esPay_EndDays->text().trimmed().isEmpty())
        return;
    eShouldPay_Date->setText(
        TMVarsFormat::DateToText(TMVarsFormat::LogDateValue.addDays(TMVarsFormat::SafeStrToInt(esPay_EndDays->text().trimmed()))));
}

void TInMemo_F::ApplyTaxToAll()
{
    const QString text = eTax_Rate->currentText().trimmed();
    if (!StringGrid1->isEnabled() || text.isEmpty())
        return;
    const auto refuse = [this](const QString& message) {
        TMVarsMsg::ShowWarning(message);
        eTax_Rate->setFocus();
    };
    // The text is tested as a number before it is converted, so a typing slip gets its own message
    // and not the range one.
    if (!TMVarsFormat::CheckNumLimit(text)) {
        refuse(QStringLiteral("税率输入错误！"));
        return;
    }
    const double rate = TMVarsFormat::SafeStrToFloat(TMVarsFormat::VarToPlainNum(text));
    // The rate is a fraction with both ends excluded: 0.13 passes, while 0, 1 and 13 are refused.
    if (rate <= 0 || rate >= 1) {
        refuse(QStringLiteral("税率只能在0到1之间！"));
        return;
    }
    TDocEntryForm::ApplyTaxToAll();  // the question and the lines
}

// ---- audit ----

void TInMemo_F::eAudit_StateChange()
{
    ApplyAuditStateChoice(eAudit_State, eAudit_Man, eAudit_Date, eAudit_ManBtn, eAudit_DateBtn);
}

// ---- printing ----

QString TInMemo_F::PrintNumber() const { return Mode == u'A' ? LastSavedNo : eInWare_No->text().trimmed(); }

void TInMemo_F::Print(const QString&) { btnPrintInClick(QLatin1Char('V')); }

void TInMemo_F::btnPrintInClick(QChar mode)
{
    // In Mode A PrintNumber gives the number last saved, not the one in the box; otherwise it
    // gives the box's. Blank means there is nothing to print.
    const QString no = PrintNumber();
    if (no.isEmpty())
        return;
    hooks::reports::OpenPrintDlg(QStringLiteral("入库单"), QStringLiteral(" select * from V_aAuditor where 1=1 "), no, QString(),
                                 mode);
}

void TInMemo_F::NPrnPriceLabelClick()
{
    // A document counts as saved only if aAuditor has rows under its number, so a number that is
    // merely filled in is not enough.
    const QString no = PrintNumber();
    QString n;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aAuditor where ComUnit_ID=? and InWare_No=?"),
                           {DBVar->CurComUnit_ID, no}, n);
    if (no.isEmpty() || TMVarsFormat::SafeStrToInt(n) == 0) {
        TMVarsMsg::ShowInfo(QStringLiteral("请保存后再打印价签"));
        return;
    }
    hooks::reports::OpenPrintDlg(QStringLiteral("价签"),
                                 QStringLiteral("select * from V_aAuditor where InWare_No=") + SQLLang.Quote(no)
                                     + QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID)
                                     + QStringLiteral(" order by Material_ID "),
                                 no, QString(), QLatin1Char('V'));
}

// ---- the line's invoices ----

void TInMemo_F::NInvoiceNumClick()
{
    const int r = StringGrid1->currentRow();
    // Row 0 holds the headings and -1 means no current cell; neither has a line key to look up.
    if (Mode != u'E' || r < 1)
        return;
    shared::OpenBuyInvoice(QStringLiteral("浏览采购开票信息"), cell(LineRole::GoodsId, r).trimmed(),
                           cell(LineRole::LineKey, r).trimmed(), eInWare_No->text().trimmed(),
                           cell(LineRole::UnitPrice, r).trimmed(), false);
    DBVar->SetFuncCaption(windowTitle());
}

// ---- help ----

void TInMemo_F::NHelpClick()
{
    const QString goods = SysPara.GoodsTitle;
    QString text = QStringLiteral("录入新数据时，请先点击 新建 按钮！\r\nF1：              光标跳入找零计算\r\n"
                                  "F2：              弹出代码选择框\r\nF5：              保存\r\n");
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    text += QStringLiteral("\r\n找零 ＝ 收款 － 实付金额\r\n应付款日期 ＝ 入库日期 ＋ 付款期限\r\n");
    // Returns (Y) are told to use negative quantities, the rule CellEnter enforces; opening stock
    // (I) is described as something entered once.
    if (DBVar->InKind == u'Y')
        text += QStringLiteral("换货时请先退货，然后再新建所需要的货物。\r\n退货时数量必须录入负数。");
    else if (DBVar->InKind == u'I')
        text += QStringLiteral("\r\n期初库存：指使用本软件前所有") + goods + QStringLiteral("的原始库存！")
                + QStringLiteral("\r\n注：已有的期初库存可通过点击[查询/修改]按钮来查看和修改！") + QStringLiteral("\r\n提示：所有")
                + goods + QStringLiteral("的期初库存只需设置一次，以后的库存通过入库来增加！");
    TMVarsMsg::ShowHelp(text);
}

} // namespace purchasing
