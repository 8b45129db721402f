/*
 * Runs a cashier's hand-over: the box amount is read from the cash box file, the handled amount is
 * typed, and the remainder is worked out from the two. OK books the handled amount in the cash
 * flow first and writes the remainder to the file afterwards. The adjustment panel writes the file
 * at once, whether or not a hand-over follows. ReLogin is the result left on the dialog: true
 * after a completed hand-over, false after a cancel.
 */
#include "sales/tchangecasher_f.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/formlook.h"
#include "core/hooks/sales.h"
#include "core/operator.h"
#include "core/shell.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "sales/cashbox.h"
#include "sales/cashflow.h"

namespace sales {

namespace {

double amountOf(const QLineEdit* e) { return TMVarsFormat::SafeStrToFloat(e->text()); }

// The busy bar stepped while the note is written, ended however the writing went.
class BusyNote {
public:
    // Disables the button for the object's lifetime, so a second click cannot start the note again
    // while the first is being written. The button must outlive this object, as the destructor
    // enables it again.
    explicit BusyNote(QPushButton* button) : m_button(button)
    {
        m_button->setEnabled(false);
        shell()->setBusyPos(shell()->busyPos() + 10);
    }
    ~BusyNote()
    {
        m_button->setEnabled(true);
        shell()->endBusy();
    }
    // A copy would end the busy bar and enable the button twice, the first time too early.
    BusyNote(const BusyNote&) = delete;
    BusyNote& operator=(const BusyNote&) = delete;

private:
    QPushButton* m_button;
};

}  // namespace

TChangeCasher_F::TChangeCasher_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TChangeCasher_F"));
    setWindowTitle(QStringLiteral("收银员交班"));
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight);
        NumberKeys::install(e);
        EnterMovesFocus::watch(e);
        return e;
    };
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an amount
        // box would then press one of them.
        b->setAutoDefault(false);
        return b;
    };

    auto* top = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    lNowAmt = label("lNowAmt", QStringLiteral("钱箱金额"));
    eNowAmt = edit("eNowAmt", true);
    lRidAmt = label("lRidAmt", QStringLiteral("处理金额"));
    eRidAmt = edit("eRidAmt", false);
    lRemainAmt = label("lRemainAmt", QStringLiteral("余    额"));
    eRemainAmt = edit("eRemainAmt", true);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{lNowAmt, eNowAmt}, {lRidAmt, eRidAmt}, {lRemainAmt, eRemainAmt}};
    for (int r = 0; r < 3; ++r) {
        fields->addWidget(rows[r].first, r, 0);
        fields->addWidget(rows[r].second, r, 1);
    }
    top->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    btnOK = button("btnOK", QStringLiteral("交班&S"));
    btnPrnBar = button("btnPrnBar", QStringLiteral("交班条&V"));
    btnGoChange = button("btnGoChange", QStringLiteral("调整金额&T"));
    btnOpenCashBox = button("btnOpenCashBox", QStringLiteral("开钱箱 F7"));
    btnCancel = button("btnCancel", QStringLiteral("取消&C"));
    for (QPushButton* b : {btnOK, btnPrnBar, btnGoChange, btnOpenCashBox, btnCancel})
        buttons->addWidget(b);
    top->addLayout(buttons);

    pChangeAmt = new QFrame(this);
    pChangeAmt->setObjectName(QStringLiteral("pChangeAmt"));
    pChangeAmt->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QGridLayout(pChangeAmt);
    lChangeNote = new QLabel(QStringLiteral("收银员上班前请核对钱箱金额，如果不对请调整"), pChangeAmt);
    lChangeNote->setObjectName(QStringLiteral("lChangeNote"));
    lChangeNote->setStyleSheet(QStringLiteral("color: red"));
    lChangedAmt = new QLabel(QStringLiteral("钱箱金额调整为"), pChangeAmt);
    lChangedAmt->setObjectName(QStringLiteral("lChangedAmt"));
    eChangedAmt = edit("eChangedAmt", false);
    // The helper makes its widgets children of the dialog; moved under the panel, this box is
    // hidden and shown with it.
    eChangedAmt->setParent(pChangeAmt);
    btnChangeAmt = button("btnChangeAmt", QStringLiteral("确定调整&Y"));
    btnChangeAmt->setParent(pChangeAmt);
    panel->addWidget(lChangeNote, 0, 0, 1, 3);
    panel->addWidget(lChangedAmt, 1, 0);
    panel->addWidget(eChangedAmt, 1, 1);
    panel->addWidget(btnChangeAmt, 1, 2);
    top->addWidget(pChangeAmt);

    // The first panel is the first label of the bar: the main window's opener fills it by that.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusBar1->addWidget(StatusPanel0, 1);
    StatusBar1->addPermanentWidget(StatusPanel1);
    top->addWidget(StatusBar1);

    setTabOrder(eRidAmt, btnOK);
    setTabOrder(btnOK, btnPrnBar);
    setTabOrder(btnPrnBar, btnGoChange);
    setTabOrder(btnGoChange, btnOpenCashBox);
    setTabOrder(btnOpenCashBox, btnCancel);
    setTabOrder(btnCancel, eChangedAmt);
    setTabOrder(eChangedAmt, btnChangeAmt);
    // The two derived amounts leave the Tab chain but can still be clicked, for instance to select
    // and copy their text.
    eNowAmt->setFocusPolicy(Qt::ClickFocus);
    eRemainAmt->setFocusPolicy(Qt::ClickFocus);

    // Connected before the amount is loaded below, so a later setText on either box also renews
    // the remainder.
    connect(eNowAmt, &QLineEdit::textChanged, this, &TChangeCasher_F::eNowAmtChange);
    connect(eRidAmt, &QLineEdit::textChanged, this, &TChangeCasher_F::eRidAmtChange);
    connect(btnOK, &QPushButton::clicked, this, &TChangeCasher_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TChangeCasher_F::btnCancelClick);
    connect(btnPrnBar, &QPushButton::clicked, this, &TChangeCasher_F::btnPrnBarClick);
    connect(btnGoChange, &QPushButton::clicked, this, &TChangeCasher_F::btnGoChangeClick);
    connect(btnChangeAmt, &QPushButton::clicked, this, &TChangeCasher_F::btnChangeAmtClick);
    connect(btnOpenCashBox, &QPushButton::clicked, this, &TChangeCasher_F::btnOpenCashBoxClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TChangeCasher_F::Timer1Timer);
    Timer1->start();
    // Called once by hand, or the clock would stay blank until the first second has passed.
    Timer1Timer();

    // Opened without the adjustment panel, the dialog shorter by its height.
    pChangeAmt->hide();
    resize(sizeHint());

    // A missing file shows empty (counted as 0).
    eNowAmt->setText(TMVarsFiles::ReadFirstLine(cashbox::File()));
    // Setting an empty text on an empty box emits no textChanged, so with a missing file the
    // remainder has to be worked out by this direct call.
    eNowAmtChange();
    eRidAmt->setFocus();
}

void TChangeCasher_F::Timer1Timer()
{
    StatusPanel1->setText(QStringLiteral("时间 ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TChangeCasher_F::eNowAmtChange()
{
    // Box amount less handled amount: 500 in the box and 300 handled show 200. A larger handled
    // amount gives a negative remainder, which btnOKClick turns down.
    eRemainAmt->setText(TMVarsFormat::FormatAmtPlain(amountOf(eNowAmt) - amountOf(eRidAmt)));
}

void TChangeCasher_F::eRidAmtChange() { eNowAmtChange(); }

void TChangeCasher_F::btnOKClick()
{
    if (amountOf(eRemainAmt) < 0) {
        TMVarsMsg::ShowInfo(QStringLiteral("余额不能为负数"));
        eRidAmt->setFocus();
        return;
    }
    // The remainder comes last on purpose: a changed text in the first two boxes recalculates it
    // through textChanged, and its final text is then normalised as well.
    for (QLineEdit* e : {eNowAmt, eRidAmt, eRemainAmt})
        e->setText(TMVarsFormat::CheckNumText(e->text()));
    // Cancel leaves before anything is booked or written; yes and no both go on with the
    // hand-over, with or without the note.
    const int answer = TMVarsMsg::AskYesNoCancel(QStringLiteral("显示交班条吗？"));
    if (answer == IDCANCEL)
        return;
    if (answer == IDYES)
        btnPrnBarClick();
    // This one text goes into the remark, the cash box file and the warning, so all three show the
    // same amount.
    const QString remain = eRemainAmt->text();
    cashflow::Entry e;
    e.unit = TDBVarUnit::CurComUnit_ID;
    e.bizType = QStringLiteral("零售营业额");
    const QDateTime now = QDateTime::currentDateTime();
    // Rebuilt from hour, minute and second to drop the milliseconds.
    e.time = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    e.addAmt = amountOf(eRidAmt);
    e.inputMan = CurOperator.Operator_Name;
    e.remark = QStringLiteral("交班前钱箱金额") + remain + QStringLiteral("元");
    // A failed booking keeps the dialog open and the cash box as it was.
    if (!cashflow::Book(e))
        return;
    // The booking already stands here, so a failed write does not stop the hand-over. The warning
    // names the file and the amount to set by hand through the adjustment panel.
    if (!cashbox::SetAmountText(remain))
        TMVarsMsg::ShowWarning(QStringLiteral("钱箱金额未能写入文件 %1，请用“调整金额”改为 %2。").arg(cashbox::File(), remain));
    TMVarsMsg::ShowInfo(QStringLiteral("处理金额已加到流水帐"));
    ReLogin = true;
    QDialog::accept();
}

void TChangeCasher_F::btnCancelClick()
{
    ReLogin = false;
    QDialog::reject();
}

// Escape reaches a QDialog through reject, so it clears ReLogin like the cancel button.
// btnCancelClick calls QDialog::reject by its qualified name; a plain reject() would come back
// here without end.
void TChangeCasher_F::reject() { btnCancelClick(); }

// Both accept and reject end in done, so this one place stops the clock whichever way the dialog
// closes.
void TChangeCasher_F::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}

void TChangeCasher_F::btnPrnBarClick()
{
    // Declared outside the try, so the button stays disabled while an error message is shown and
    // is enabled again on return.
    BusyNote busy(btnPrnBar);
    try {
        hooks::sales::PrintHandOverNote(eNowAmt->text(), eRidAmt->text(), eRemainAmt->text());
    } catch (const std::exception& e) {
        // The exception ends here: when btnOKClick asked for the note, the hand-over goes on
        // although the printing failed.
        TMVarsMsg::ShowError(QString::fromLocal8Bit(e.what()));
    }
}

void TChangeCasher_F::btnGoChangeClick()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("WH")))
        return;
    // Filled on each click, so an amount typed earlier but not confirmed is replaced by the
    // present box amount.
    eChangedAmt->setText(eNowAmt->text());
    // Asks for the panel's own hidden flag, which does not depend on whether the dialog itself is
    // on screen.
    const bool show = pChangeAmt->isHidden();
    pChangeAmt->setVisible(show);
    // The dialog grows or shrinks by the panel's height.
    resize(width(), sizeHint().height());
    if (show)
        eChangedAmt->setFocus();
}

void TChangeCasher_F::btnChangeAmtClick()
{
    if (eChangedAmt->text().trimmed().isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请输入调整金额"));
        eChangedAmt->setFocus();
        return;
    }
    // The file is written before the box changes, so a failed write leaves the old amount on show.
    // On success the new text in eNowAmt also renews the remainder.
    const QString amount = TMVarsFormat::CheckNumText(eChangedAmt->text());
    if (!cashbox::SetAmountText(amount)) {
        TMVarsMsg::ShowWarning(QStringLiteral("钱箱金额未能写入文件 %1。").arg(cashbox::File()));
        return;
    }
    eNowAmt->setText(amount);
    TMVarsMsg::ShowInfo(QStringLiteral("调整成功"));
}

void TChangeCasher_F::btnOpenCashBoxClick()
{
    if (TDBVarUnit::HasRight(QStringLiteral("Y1")))
        hooks::sales::OpenCashDrawer();
}

void TChangeCasher_F::keyPressEvent(QKeyEvent* event)
{
    // Goes through the button's click, so F7 passes the same rights check and does nothing while
    // the button is disabled.
    if (event->key() == Qt::Key_F7) {
        btnOpenCashBox->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace sales
