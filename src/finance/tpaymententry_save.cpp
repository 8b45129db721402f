// The payment-entry window's grid keys, checks, save, close and the loading of a saved entry.
#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "core/hooks/finance.h"
#include "core/hooks/sales.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "finance/ledgerqueries.h"
#include "finance/paymentreads.h"
#include "finance/tpaymententry_f.h"
#include "shared/launchers/financeopeners.h"

namespace finance {

namespace {

double amountOf(const QString& text) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(text)); }

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

void TPaymentEntry_F::connectAll()
{
    connect(btnAdd, &QPushButton::clicked, this, &TPaymentEntry_F::btnAddClick);
    connect(btnOK, &QPushButton::clicked, this, &TPaymentEntry_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPaymentEntry_F::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    const auto query = [this](const std::function<void(QWidget*)>& open) {
        return [this, open] {
            if (open)
                open(this);
        };
    };
    connect(btnPayments, &QPushButton::clicked, this, query(d.openPayments));
    connect(btnBill, &QPushButton::clicked, this, query(d.openBills));
    connect(btnQry, &QPushButton::clicked, this, query(d.openDetail));
    connect(btnOther, &QPushButton::clicked, this, query(d.openOther));
    connect(btnCacu, &QPushButton::clicked, this, [] { shared::ShowCalculator(); });
    connect(btnHistory, &QPushButton::clicked, this, [this] {
        if (d.showHistory)
            d.showHistory(ePartner->text().trimmed(), ePartnerName->text().trimmed());
    });
    connect(ePartner, &QLineEdit::textChanged, this, &TPaymentEntry_F::partnerChanged);
    ePartner->installEventFilter(this);
    connect(eThisSum, &QLineEdit::textChanged, this, [this] {
        if (m_alloc)
            m_alloc->setAmount(amountOf(eThisSum->text()));
        recalcRemain();
    });
    connect(eHaveSum, &QLineEdit::textChanged, this, &TPaymentEntry_F::recalcRemain);
    eThisSum->installEventFilter(this);
    connect(eInvoice_No, &QLineEdit::textChanged, this, &TPaymentEntry_F::invoiceChanged);
    connect(dxTreeList1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        const int markCol = d.sellerColumn ? 5 : 4;
        if (column != markCol || (Mode != u'A' && Mode != u'E'))
            return;
        const int node = dxTreeList1->indexOfTopLevelItem(item);
        const bool marked = item->checkState(markCol) == Qt::Checked;
        if (node >= 0 && marked != (item->text(markCol) == QLatin1String("True")))
            ToggleDocument(node, marked);
    });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int prevCol) {
        if (row < 1 || col < 0 || CellSelectable(col))
            return;
        // Only the operator's columns take the cursor.
        int to = CellSelectable(prevCol) ? prevCol : ColInvoice;
        if (!CellSelectable(to))
            return;
        const QSignalBlocker quiet(StringGrid1);
        StringGrid1->setCurrentCell(row, to);
    });
    if (PopupMenu1) {
        connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
            const bool on = !eThisSum->text().isEmpty() && focusedNode() >= 0;
            NViewOut->setEnabled(on);
            NInvoice->setEnabled(on);
        });
        connect(NViewOut, &QAction::triggered, this, &TPaymentEntry_F::viewOutMemo);
        connect(NInvoice, &QAction::triggered, this, &TPaymentEntry_F::openInvoiceInfo);
    }
}

// ---- keys ----

void TPaymentEntry_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && btnOK->isEnabled() && btnOK->isVisible()) {
        btnOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TPaymentEntry_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == ePartner && isEnter(k)) {
            dxTreeList1->setFocus();
            return true;
        }
        if (watched == StringGrid1) {
            if (isEnter(k)) {
                gridEnter();
                return true;
            }
            const QString text = k->text();
            const int col = StringGrid1->currentColumn();
            if (!text.isEmpty() && text.at(0).isPrint()
                && (col <= 0 || StringGrid1->isColumnHidden(col) || !CellSelectable(col)))
                return true;  // dropped
        }
    } else if (event->type() == QEvent::KeyRelease && watched == StringGrid1) {
        RecalcAllocated();
    } else if (watched == eThisSum && event->type() == QEvent::FocusIn) {
        const QSignalBlocker quiet(eThisSum);
        eThisSum->setText(eThisSum->text().remove(TMVarsFormat::ThousandSep));
    } else if (watched == eThisSum && event->type() == QEvent::FocusOut) {
        if (!eThisSum->text().trimmed().isEmpty()) {
            const QSignalBlocker quiet(eThisSum);
            eThisSum->setText(TMVarsFormat::FormatAmt(eThisSum->text()));
        }
    } else if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        StringGrid1->setColumnHidden(ColLedger, true);
    }
    return QWidget::eventFilter(watched, event);
}

void TPaymentEntry_F::moveToCell(int row, int col)
{
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->setCurrentCell(row, col);
}

void TPaymentEntry_F::gridEnter()
{
    const int row = StringGrid1->currentRow();
    const int col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    const bool sellerShown = d.sellerColumn && !StringGrid1->isColumnHidden(ColSeller);
    if (col == ColInvoice) {
        moveToCell(row, ColHandler);
    } else if (col == ColHandler) {
        if (cell(ColHandler, row).trimmed().isEmpty())
            setCell(ColHandler, row, CurOperator.Operator_Name);
        else
            moveToCell(row, ColRemark);
    } else if (col == ColRemark || (sellerShown && col == ColSeller)) {
        if (row + 1 < StringGrid1->rowCount())
            moveToCell(row + 1, ColInvoice);
    }
}

// ---- checks ----

bool TPaymentEntry_F::ValidatePayment()
{
    const QString date = eDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (date > TMVarsFormat::LogDate && TMVarsMsg::AskWarning(side().futureDateQuestion(TMVarsFormat::LogDate)) != IDYES)
        return false;
    if (!m_alloc) {
        // No amount taken yet: the partner's checks still speak first.
        SettlementDraft empty;
        empty.side = d.side;
        empty.partner = ePartner->text().trimmed();
        empty.partnerName = ePartnerName->text().trimmed();
        if (const auto refused = CheckSettlement(empty); refused && refused->field == SettlementRefusal::Field::Partner) {
            TMVarsForms::FocusControl(ePartner, true, refused->error);
            refused->error ? TMVarsMsg::ShowError(refused->message) : TMVarsMsg::ShowInfo(refused->message);
        }
        return false;
    }
    syncEdits();
    const std::optional<SettlementRefusal> refused = CheckSettlement(draft());
    if (!refused)
        return true;
    using F = SettlementRefusal::Field;
    switch (refused->field) {
    case F::Partner:
        TMVarsForms::FocusControl(ePartner, true, refused->error);
        break;
    case F::Rows:
        dxTreeList1->setFocus();
        break;
    case F::Amount:
        break;
    case F::Row:
        if (refused->row >= 0)
            StringGrid1->setCurrentCell(refused->row + 1, ColReal);
        break;
    }
    if (refused->error)
        TMVarsMsg::ShowError(refused->message);
    else if (refused->field == F::Partner)
        TMVarsMsg::ShowInfo(refused->message);
    else
        TMVarsMsg::ShowWarning(refused->message);
    if (refused->field == F::Amount)
        TMVarsForms::FocusControl(eThisSum, true, true);
    return false;
}

// ---- save ----

SettlementDraft TPaymentEntry_F::draft() const
{
    SettlementDraft dr = DraftOf(d.side, ePartner->text().trimmed(), *m_alloc);
    dr.partnerName = ePartnerName->text().trimmed();
    dr.date = eDate->date();
    dr.amount = amountOf(eThisSum->text());
    dr.cheque = eCheQue_No->text().trimmed();
    dr.invoice = eInvoice_No->text().trimmed();
    dr.remark = eRemark->text();
    dr.operatorName = CurOperator.Operator_Name;
    dr.inputDate = TMVarsFormat::SysDate;
    if (Mode == u'E' && m_loaded) {
        dr.mode = QLatin1Char('E');
        dr.original = m_loaded;
    }
    return dr;
}

void TPaymentEntry_F::btnOKClick()
{
    if (saveEntry() && CloseAfterSave)
        close();
}

bool TPaymentEntry_F::saveEntry()
{
    btnOK->setEnabled(false);
    if (!ValidatePayment()) {
        btnOK->setEnabled(true);
        return false;
    }
    if (amountOf(eRemainSum->text()) > 0
        && TMVarsMsg::AskYesNo(side().remainderQuestion(eRemainSum->text().trimmed())) != IDYES) {
        btnOK->setEnabled(true);
        return false;
    }
    if (!runSave()) {
        // Nothing was written: the entry stays as it was, to be saved again.
        btnOK->setEnabled(true);
        return false;
    }
    if (Mode == u'E') {
        TDBVarUnit::DocSaved = true;
        clearGrid(2);
        TMVarsForms::DisableControls(this, true, 0);
        btnOK->setEnabled(false);
        CloseAfterSave = true;
        return true;
    }
    toIdle();
    btnAdd->click();
    return true;
}

bool TPaymentEntry_F::runSave()
{
    const SettlementOutcome out = SaveSettlement(draft());
    if (!out.ok) {
        if (!out.message.isEmpty())
            TMVarsMsg::ShowError(out.message);
        return false;
    }
    PaymentNo = QString::number(out.number);
    ePaymentNo->setText(PaymentNo);
    return true;
}

void TPaymentEntry_F::closeEvent(QCloseEvent* event)
{
    if (btnOK->isEnabled() && btnOK->isVisible() && !ePartner->text().trimmed().isEmpty()) {
        switch (TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"))) {
        case IDYES:
            // A modified entry closes once saved; a new one starts the next entry.
            if (!saveEntry() || !CloseAfterSave) {
                event->ignore();
                return;
            }
            break;
        case IDNO:
            TDBVarUnit::DocSaved = false;
            break;
        default:
            event->ignore();
            return;
        }
    }
    TDBVarOpLog::CloseFuncCaption();
    QWidget::closeEvent(event);
}

// ---- the list's menu ----

int TPaymentEntry_F::focusedNode() const
{
    QTreeWidgetItem* item = dxTreeList1->currentItem();
    return item ? dxTreeList1->indexOfTopLevelItem(item) : -1;
}

void TPaymentEntry_F::viewOutMemo()
{
    const int node = focusedNode();
    if (node < 0 || !TDBVarUnit::HasRight(QStringLiteral("CJ")))
        return;
    const QVariantMap row = ReadLedgerDocument(Ledger::Income, NodeText(node, QStringLiteral("业务单号")));
    if (!row.isEmpty())
        hooks::sales::ReopenOutMemo(row, QLatin1Char('0'));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TPaymentEntry_F::openInvoiceInfo()
{
    const int node = focusedNode();
    if (node < 0 || !TDBVarUnit::HasRight(QStringLiteral("WR")))
        return;
    hooks::finance::OpenSaleInvoiceQryOf(NodeText(node, QStringLiteral("业务单号")));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// ---- a saved entry ----

bool TPaymentEntry_F::LoadPayment(const QString& number, const QVariantMap& row, const QString& mode)
{
    Q_UNUSED(row);
    setOpenMode(mode);
    std::optional<SavedPayment> saved = ReadSavedPayment(d.side, number.toInt());
    if (!saved)
        return false;
    m_loaded = saved;
    PaymentNo = number;
    ePaymentNo->setText(number);
    pOprHint->setVisible(false);
    ePartner->setText(saved->partner);
    eDate->setDate(saved->date);
    {
        const QSignalBlocker quiet(eThisSum);
        eThisSum->setText(TMVarsFormat::FormatAmt(saved->amount));
    }
    eCheQue_No->setText(saved->cheque);
    {
        const QSignalBlocker quiet(eInvoice_No);
        eInvoice_No->setText(saved->invoice);
    }
    eRemark->setText(saved->remark);
    // A modified offset entry keeps its type: the offset columns show as they were.
    const bool offset = saved->type == u'B';
    lThisSum->setText(offset ? side().prepaymentWord : side().amountWord);
    showOffsetColumns(offset);

    m_alloc = std::make_unique<Allocation>(Allocation::fromSaved(*saved, TMVarsFormat::LogDateValue, CurOperator.Operator_Name));
    m_allocPartner = saved->partner;
    const int n = m_alloc->size();
    clearGrid(n > 0 ? n + 1 : 2);
    bool prepayment = false;
    {
        const QSignalBlocker quiet(dxTreeList1);
        dxTreeList1->clear();
        for (const AllocationRow& r : m_alloc->rows()) {
            addNode(r, true);
            prepayment = prepayment || r.prepayment;
        }
        // Browsing shows the marks as stored; modifying may take a row out and put it back.
        for (int i = 0; Mode != u'E' && i < n; ++i)
            dxTreeList1->topLevelItem(i)->setFlags(dxTreeList1->topLevelItem(i)->flags() & ~Qt::ItemIsUserCheckable);
    }
    showRows();
    {
        const QSignalBlocker quiet(eHaveSum);
        eHaveSum->setText(eThisSum->text());
    }
    eRemainSum->clear();
    dxTreeList1->setEnabled(true);
    if (n == 0)
        eHaveSum->setReadOnly(false);
    pOut->setFixedHeight(PanelHeight(n, prepayment, pOut->height()));
    ePartner->setEnabled(false);
    if (auto* pick = findChild<QWidget*>(ePartner->objectName() + QStringLiteral("Btn")))
        pick->setEnabled(false);
    if (Mode == u'E') {
        btnOK->setEnabled(true);
    } else {
        TMVarsForms::DisableControls(this, false, 0);
        StringGrid1->setEnabled(true);
        StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // The menu's entry window keeps its key.
    setObjectName(side().formKey + QStringLiteral("_1"));
    return true;
}

} // namespace finance
