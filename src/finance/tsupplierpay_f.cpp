/*
 * Builds the payment entry window and moves one payables row between its boxes and an
 * ExpenseDraft. The loaded row is kept in m_loaded; draft() lays the boxes over a copy of it, and
 * Write passes that draft through ValidateEntry, except for a deletion, and on to SaveExpense.
 * LoadRecord has to fill m_loaded before Loaded runs, because Loaded decides from it which boxes
 * stay open and whether a deletion may go on. PresetNew and Idled drop it again, so a new entry
 * starts from an empty draft.
 */
#include "finance/tsupplierpay_f.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "finance/expense.h"
#include "finance/paymentreads.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace finance {

namespace {

// A framed label beside a row's control: a name panel, the unit word, the hint.
QLabel* besideRow(FormBuilder& b, const char* name, int tag, bool framed)
{
    auto* l = b.make<QLabel>(name, tag);
    if (framed) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(160);
    }
    // row() - 1 is the row of the box built last, so the helper has to be called before the next
    // box is added.
    b.grid()->addWidget(l, b.row() - 1, 2);
    return l;
}

} // namespace

TSupplierPay_F::TSupplierPay_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TSupplierPay_F"), QStringLiteral("aSupplierPay"), QStringLiteral("ListNo")}, parent)
{
    btnQry->setText(QStringLiteral("实付查询&Q"));
    auto* bar = static_cast<QHBoxLayout*>(pTop->layout());
    FormBuilder top(pTop);
    const auto button = [&](const char* name, const QString& caption) {
        QPushButton* b = top.button(name, caption);
        SetControlTag(b, -1);
        // Inserting at count() - 1 keeps the bar's last item last: with 5 items the new button
        // takes index 4 and the old last item moves to 5. The buttons therefore stand in the order
        // they are created.
        bar->insertWidget(bar->count() - 1, b);
        return b;
    };
    btnOther = button("btnOther", QStringLiteral("其它支出&Q"));
    btnGoAmt = button("btnGoAmt", QStringLiteral("付款录入&M"));
    btnNeedPay = button("btnNeedPay", QStringLiteral("应付查询&F"));
    btnCacu = button("btnCacu", QStringLiteral("计算器&V"));

    FormBuilder b(pBack, backGrid());
    esPay_Date = b.dateEdit("esPay_Date", QStringLiteral("付款日期"));
    eIn_Date = b.lineEdit("eIn_Date", QStringLiteral("入库日期"), -1);
    eIn_Date->setReadOnly(true);
    eIn_Date->setFocusPolicy(Qt::NoFocus);
    // lastLabel() belongs to the box built just before, so it is fetched before the next builder
    // call.
    lIn_Date = b.lastLabel();
    ePayType_ID = b.lineEdit("ePayType_ID", QStringLiteral("支出类型"), 0, 5);
    QToolButton* typeButton = b.pickButton(ePayType_ID);
    pPayType_Name = besideRow(b, "pPayType_Name", 0, true);
    eSupplier_Com = b.lineEdit("eSupplier_Com", QStringLiteral("往来单位"), 0, 12);
    QToolButton* supplierButton = b.pickButton(eSupplier_Com);
    pSupplier_Name = besideRow(b, "pSupplier_Name", 0, true);
    esPay_Amt = b.lineEdit("esPay_Amt", QStringLiteral("应付金额"), 0, 10);
    lsPay_Amt = b.lastLabel();
    lsPay_AmtYuan = besideRow(b, "lsPay_AmtYuan", -1, false);
    lsPay_AmtYuan->setText(QStringLiteral("元"));
    epReal_Amt = b.lineEdit("epReal_Amt", QStringLiteral("实付金额"), 0, 10);
    besideRow(b, "lpReal_AmtYuan", -1, false)->setText(QStringLiteral("元"));
    eCheQue_No = b.lineEdit("eCheQue_No", QStringLiteral("支票号"), 0, 15);
    // Shown beside a stock-in document's payment; its design text is not shown.
    lCheQue_NoHint = besideRow(b, "lCheQue_NoHint", -1, false);
    epHandleMan = b.lineEdit("epHandleMan", QStringLiteral("经手人"), 0, 20);
    QToolButton* handlerButton = b.pickButton(epHandleMan);
    eSupRemark = b.lineEdit("eSupRemark", QStringLiteral("备注"), 0, 200);
    NumberKeys::install(esPay_Amt, true);
    NumberKeys::install(epReal_Amt, true);

    connect(typeButton, &QToolButton::clicked, this, &TSupplierPay_F::ePayType_IDButtonClick);
    connect(supplierButton, &QToolButton::clicked, this, &TSupplierPay_F::eSupplier_ComButtonClick);
    connect(handlerButton, &QToolButton::clicked, this, &TSupplierPay_F::epHandleManButtonClick);
    // textChanged also fires when code sets the text, so the type name and the owed boxes follow a
    // loaded row or a picked code as well as typing.
    connect(ePayType_ID, &QLineEdit::textChanged, this, [this] { payTypeChanged(); });
    connect(eSupplier_Com, &QLineEdit::textChanged, this,
            [this](const QString& code) { pSupplier_Name->setText(ReadPartnerName(Side::Payment, code)); });
    connect(btnOther, &QPushButton::clicked, this, [this] { shared::OpenQrySupplierPayOther({}, this); });
    connect(btnGoAmt, &QPushButton::clicked, this, [this] { shared::OpenGoAmt(this); });
    connect(btnNeedPay, &QPushButton::clicked, this, [this] { shared::OpenQryNeedPay(this); });
    connect(btnCacu, &QPushButton::clicked, this, [] { shared::ShowCalculator(); });
    // Cancel remembers the handler before the boxes are emptied, as a save does.
    disconnect(btnCancel, &QPushButton::clicked, this, nullptr);
    // With the earlier connections to this window dropped, btnCancelClick runs from here alone,
    // after the history is written. In mode '0' there is no entry, so nothing is remembered.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (ch != QLatin1Char('0') && !epHandleMan->text().trimmed().isEmpty())
            DBVar->SaveInputHis(epHandleMan);
        btnCancelClick();
    });

    setNameEdit(ePayType_ID);
    setNameNext(eSupplier_Com);
    setFirstEdit(esPay_Date);
    setLastEdit(eSupRemark);
    FormCreate();
    SetOprHint(QString());
    esPay_Date->setDate(TMVarsFormat::LogDateValue);
    showStockIn(false);
}

// Defined here because the header only forward-declares ExpenseDraft, and the unique_ptr needs the
// complete type to delete it.
TSupplierPay_F::~TSupplierPay_F() = default;

// Returns a reference: the static "-1" gives the fallback a lifetime, while a reference into
// m_loaded ends with the next reset or load. Copy the value if it must outlast that.
const QString& TSupplierPay_F::InListNo() const
{
    static const QString own = QStringLiteral("-1");
    return m_loaded ? m_loaded->inListNo : own;
}

// Holding one of these rights takes something away: W9 locks the payment date, XO locks the paid
// amount.
bool TSupplierPay_F::restricted(const char* code) const { return TDBVarUnit::HasRight(QLatin1String(code)); }

ExpenseDraft TSupplierPay_F::draft() const
{
    // Starting from the loaded row carries along the values that have no box to be read from, such
    // as inListNo, loadedOwed and loadedReal.
    ExpenseDraft d = m_loaded ? *m_loaded : ExpenseDraft{};
    d.mode = ch;
    d.unit = TDBVarUnit::CurComUnit_ID;
    // toInt() gives 0 for an empty key, so an entry without a record has listNo 0.
    d.listNo = key.toInt();
    d.payDate = esPay_Date->date();
    d.payType = ePayType_ID->text().trimmed();
    d.payTypeName = pPayType_Name->text();
    d.supplier = eSupplier_Com->text().trimmed();
    d.supplierName = pSupplier_Name->text();
    // isHidden() reports the box's own hiding, done by payTypeChanged. isVisible() would also be
    // false while the whole window is not shown and would lose the amount.
    d.owedText = esPay_Amt->isHidden() ? QString() : esPay_Amt->text();
    d.realText = epReal_Amt->text();
    d.cheque = eCheQue_No->text();
    d.handler = epHandleMan->text();
    d.remark = eSupRemark->text();
    d.operatorName = CurOperator.Operator_Name;
    d.inputDate = TMVarsFormat::SysDate;
    return d;
}

// ---- boxes

void TSupplierPay_F::payTypeChanged()
{
    pPayType_Name->setText(ReadLedgerTypeName(Side::Payment, ePayType_ID->text()));
    const bool hidden = ExpenseTypeHidesOwed(ePayType_ID->text());
    for (QWidget* w : {static_cast<QWidget*>(lsPay_Amt), static_cast<QWidget*>(esPay_Amt), static_cast<QWidget*>(lsPay_AmtYuan)})
        w->setVisible(!hidden);
    // Emptied along with hiding, so an amount typed under the previous type does not reappear when
    // the type is changed back.
    if (hidden)
        esPay_Amt->clear();
}

// Hiding also empties the date, so a stock-in row's date does not linger for the next record.
void TSupplierPay_F::showStockIn(bool shown)
{
    lIn_Date->setVisible(shown);
    eIn_Date->setVisible(shown);
    lCheQue_NoHint->setVisible(shown);
    if (!shown)
        eIn_Date->clear();
}

void TSupplierPay_F::ShowRecord(const ExpenseDraft& r)
{
    eCheQue_No->setText(r.cheque);
    esPay_Date->setDate(r.payDate.isValid() ? r.payDate : TMVarsFormat::LogDateValue);
    // Setting the type runs payTypeChanged, which shows or hides the owed box before the amount is
    // filled in below.
    ePayType_ID->setText(r.payType);
    eSupplier_Com->setText(r.supplier);
    epHandleMan->setText(r.handler);
    // A type without an owed amount leaves the box empty, matching the empty owedText that draft()
    // gives for it.
    if (!ExpenseTypeHidesOwed(r.payType))
        esPay_Amt->setText(TMVarsFormat::FormatAmtPlain(r.loadedOwed));
    epReal_Amt->setText(TMVarsFormat::FormatAmtPlain(r.loadedReal));
    eSupRemark->setText(r.remark);
}

QVariantMap TSupplierPay_F::ReadRecord(const QString& recordKey) const { return ReadExpenseRecord(recordKey.toInt()); }

void TSupplierPay_F::LoadRecord(const QVariantMap& record)
{
    // A record that yields no draft leaves m_loaded untouched. Loaded recognises a missing row by
    // the null pointer, so an earlier row must have been dropped by then.
    const std::optional<ExpenseDraft> loaded = ExpenseOfRecord(record);
    if (!loaded)
        return;
    m_loaded = std::make_unique<ExpenseDraft>(*loaded);
    ShowRecord(*loaded);
    // Comes after ShowRecord, so that filling the boxes does not count as the user's change.
    setModified(false);
}

// ---- the family's steps

void TSupplierPay_F::Checks(InputCheck&)
{
    // The checks run in Write: the date question comes first and may refuse without a message.
}

void TSupplierPay_F::PresetNew()
{
    // Without this, draft() would carry the previous row's hidden values into the new entry.
    m_loaded.reset();
    showStockIn(false);
    esPay_Date->setDate(TMVarsFormat::LogDateValue);
    // The first line of the handler's history file becomes the preset; the same history is written
    // by a save, a cancel and the picker.
    epHandleMan->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(epHandleMan)).trimmed());
    // Under W9 the date is today's system date and not the log date, and the box is locked. The
    // first edit then moves to the type box, since a disabled box cannot take the focus.
    const bool fixedDate = isVisible() && restricted("W9");
    if (fixedDate) {
        esPay_Date->setDate(QDate::currentDate());
        esPay_Date->setEnabled(false);
    }
    setFirstEdit(fixedDate ? static_cast<QWidget*>(ePayType_ID) : esPay_Date);
}

// The mode is ignored: changing and deleting pick from the same list. False means that nothing was
// picked or that the picked row has no number.
bool TSupplierPay_F::PickRecord(QChar, QString& recordKey)
{
    const PickedRow picked = shared::PickSupplierPayDoc(QString());
    if (!picked)
        return false;
    recordKey = picked.text("ListNo").trimmed();
    return !recordKey.isEmpty();
}

// Settles what may be done with the row just loaded. A missing row or a refused deletion puts the
// window back to mode '0' with an empty key; a deletion that is allowed leaves mode and key alone;
// for a change, the boxes are opened or locked by the row's origin, its amounts and the user's
// rights.
void TSupplierPay_F::Loaded(QChar mode)
{
    if (!m_loaded) {
        // The row is gone (another workstation deleted it).
        ch = QLatin1Char('0');
        SetOprHint(QString());
        key.clear();
        return;
    }
    const bool stockIn = m_loaded->fromStockIn();
    if (stockIn) {
        eIn_Date->setText(TMVarsFormat::DateToText(ReadStockInDate(m_loaded->inListNo)));
        showStockIn(true);
    }
    if (mode == QLatin1Char('D')) {
        // The lock test gets a copy with the mode set, which leaves m_loaded as it was read.
        ExpenseDraft d = *m_loaded;
        d.mode = mode;
        const QString locked = ExpenseLockRefusal(d);
        // A stock-in row is refused for its origin first, so its message wins even if the row is
        // locked too.
        if (stockIn)
            TMVarsMsg::ShowInfo(QString::fromUtf8(kStockInNoDelete));
        else if (!locked.isEmpty())
            TMVarsMsg::ShowWarning(locked);
        if (stockIn || !locked.isEmpty()) {
            ch = QLatin1Char('0');
            SetOprHint(QString());
            key.clear();
        }
        return;
    }
    if (stockIn) {
        // Type, partner and owed amount are fixed for a stock-in row; the boxes opened next are
        // those that may still change.
        for (QWidget* w : {static_cast<QWidget*>(ePayType_ID), static_cast<QWidget*>(eSupplier_Com),
                           static_cast<QWidget*>(esPay_Amt)})
            w->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(epReal_Amt), static_cast<QWidget*>(eCheQue_No),
                           static_cast<QWidget*>(epHandleMan), static_cast<QWidget*>(eSupRemark)})
            w->setEnabled(true);
    }
    // Type 1 stays fixed even without a stock-in document; the type picker leaves that type out as
    // well.
    const bool typeFixed = stockIn || m_loaded->payType == QLatin1String("1");
    if (restricted("W9")) {
        esPay_Date->setEnabled(false);
        ePayType_ID->setEnabled(!typeFixed);
        TMVarsForms::SetFocusSelect(typeFixed ? static_cast<QWidget*>(epReal_Amt) : ePayType_ID, true);
    } else {
        esPay_Date->setEnabled(true);
        TMVarsForms::SetFocusSelect(esPay_Date, true);
    }
    // These locks come after the stock-in branch because it enables the paid amount; earlier, they
    // would be undone. XO locks the paid amount alone, locked amounts close both boxes.
    if (restricted("XO") || ExpenseAmountsLocked(*m_loaded))
        epReal_Amt->setEnabled(false);
    if (ExpenseAmountsLocked(*m_loaded))
        esPay_Amt->setEnabled(false);
    if (typeFixed)
        ePayType_ID->setEnabled(false);
}

bool TSupplierPay_F::ValidateEntry()
{
    const ExpenseDraft d = draft();
    const QString question = ExpenseDateQuestion(d.payDate, TMVarsFormat::LogDateValue);
    // An empty question means the date needs no confirmation. An answer other than yes stops the
    // save before the checks run, with no further message.
    if (!question.isEmpty() && TMVarsMsg::AskWarning(question) != IDYES)
        return false;
    const std::optional<ExpenseRefusal> refused = CheckExpense(d);
    if (!refused)
        return true;
    if (refused->error)
        TMVarsMsg::ShowError(refused->message);
    else
        TMVarsMsg::ShowInfo(refused->message);
    using F = ExpenseRefusal::Field;
    // A refusal that names none of the three fields tested here sends the focus to the type box.
    QWidget* at = refused->field == F::Owed       ? static_cast<QWidget*>(esPay_Amt)
                  : refused->field == F::Real     ? static_cast<QWidget*>(epReal_Amt)
                  : refused->field == F::Supplier ? static_cast<QWidget*>(eSupplier_Com)
                                                  : static_cast<QWidget*>(ePayType_ID);
    TMVarsForms::SetFocusSelect(at, true);
    return false;
}

bool TSupplierPay_F::Write(QChar mode)
{
    // A deletion skips the entry checks, as the row's contents are not being changed.
    if (mode != QLatin1Char('D') && !ValidateEntry())
        return false;
    // The draft is read again from the boxes; its mode comes from ch, not from the parameter.
    const ExpenseOutcome out = SaveExpense(draft());
    if (!out.ok) {
        if (out.chequeUsed) {
            TMVarsMsg::ShowError(out.message);
            TMVarsForms::SetFocusSelect(eSupplier_Com, true);
        } else if (!out.message.isEmpty()) {
            // A failure without a message is passed on silently as false.
            TMVarsMsg::ShowWarning(out.message);
        }
        return false;
    }
    // The handler enters the history after a successful save, so a failed attempt leaves it
    // unchanged.
    DBVar->SaveInputHis(epHandleMan);
    return true;
}

void TSupplierPay_F::Idled()
{
    m_loaded.reset();
    showStockIn(false);
}

// ---- buttons

void TSupplierPay_F::ePayType_IDButtonClick()
{
    // Type 1 is kept out of the list, in line with Loaded, which does not let a row of that type
    // change its type.
    const PickedRow picked = shared::PickPayType(ePayType_ID->text(), QStringLiteral(" and PayType_ID<> 1 "));
    if (picked)
        PutPicked(ePayType_ID, picked.text("PayType_ID").trimmed());
}

void TSupplierPay_F::eSupplier_ComButtonClick()
{
    // The filter keeps partners belonging to the current unit and drops the unit itself: for unit
    // X, the rows with ComUnit_ID X whose SupplierCom_ID is not X.
    const QString unit = SQLLang.Quote(TDBVarUnit::CurComUnit_ID);
    const PickedRow picked = shared::PickSupplier(eSupplier_Com->text(), QStringLiteral(" and ComUnit_ID=") + unit
                                                                             + QStringLiteral(" and SupplierCom_ID<>") + unit
                                                                             + QLatin1Char(' '));
    if (picked)
        PutPicked(eSupplier_Com, picked.text("SupplierCom_ID").trimmed());
}

void TSupplierPay_F::epHandleManButtonClick()
{
    // Saved before the list opens, so a name just typed is already part of the history being
    // picked from.
    DBVar->SaveInputHis(epHandleMan);
    DBVar->PickInputHis(epHandleMan);
}

void TSupplierPay_F::btnQryClick() { shared::OpenQrySupplierPayMemo({}, this); }

void declareExpenseEntry()
{
    FormRegistry::registerForm(QStringLiteral("TSupplierPay_F"), [](QWidget* owner) { return new TSupplierPay_F(owner); });
    // After a save the window goes idle; after a failure it keeps its mode with saving enabled, so
    // the user can correct the boxes and try again.
    shared::DeclareEditorOutcome({"TSupplierPay_F", "aSupplierPay", shared::AfterSave::Idle,
                                  shared::AfterFailure::KeepModeSaveEnabled, shared::CloseQuestion::YesNoCancel});
}

} // namespace finance
