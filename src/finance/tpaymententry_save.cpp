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
#include "finance/paymentreads.h"
#include "finance/tpaymententry_f.h"
#include "shared/launchers/financeopeners.h"

namespace finance {

namespace {

double num(const QString& text) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(text)); }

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
            m_alloc->setAmount(num(eThisSum->text()));
        recalcRemain();
    });
    connect(eHaveSum, &QLineEdit::textChanged, this, &TPaymentEntry_F::recalcRemain);
    eThisSum->installEventFilter(this);
    connect(eInvoice_No, &QLineEdit::textChanged, this, &TPaymentEntry_F::invoiceChanged);
    connect(dxTreeList1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        const int markCol = d.sellerColumn ? 5 : 4;
        if (column != markCol || Mode == u'0')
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
            if (isEnter(k) && StringGrid1->state() != QAbstractItemView::EditingState) {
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
        eThisSum->setText(TMVarsFormat::CheckNumText(eThisSum->text()) == QLatin1String("0") && eThisSum->text().isEmpty()
                              ? QString()
                              : eThisSum->text().remove(TMVarsFormat::ThousandSep));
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
    const SettlementSide& s = side();
    const QString date = eDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (date > TMVarsFormat::LogDate
        && TMVarsMsg::AskWarning(d.dateWord + QStringLiteral(" 大于 系统日期") + TMVarsFormat::LogDate
                                 + QStringLiteral("，保存吗？"))
               != IDYES)
        return false;
    if (ePartner->text().trimmed().isEmpty()) {
        ePartner->setFocus();
        TMVarsMsg::ShowInfo(s.partnerWord + QStringLiteral("不能为空！"));
        return false;
    }
    if (ePartnerName->text().trimmed().isEmpty()) {
        TMVarsForms::FocusControl(ePartner, true, true);
        TMVarsMsg::ShowError(s.partnerWord + QStringLiteral("输入错误！"));
        return false;
    }
    if (num(eRemainSum->text()) < 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("剩余金额不足，请重新标记！"));
        dxTreeList1->setFocus();
        return false;
    }
    if (!TMVarsFormat::CheckNumLimit(TMVarsFormat::CheckNumText(eThisSum->text()))) {
        TMVarsMsg::ShowError(QStringLiteral("金额输入错误！"));
        TMVarsForms::FocusControl(eThisSum, true, true);
        return false;
    }
    return checkGridRows();
}

bool TPaymentEntry_F::checkGridRows()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(ColDate, r).trimmed().isEmpty())
            continue;
        for (int c : {int(ColOwed), int(ColReal)}) {
            if (!TMVarsFormat::CheckNumLimit(TMVarsFormat::CheckNumText(cell(c, r)))) {
                StringGrid1->setCurrentCell(r, c);
                TMVarsMsg::ShowError(QStringLiteral("金额输入错误！"));
                return false;
            }
        }
        QString dateText = cell(ColDate, r).trimmed();
        if (!TMVarsFormat::ExpandDateText(dateText)) {
            StringGrid1->setCurrentCell(r, ColDate);
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return false;
        }
    }
    return true;
}

// ---- save ----

Draft TPaymentEntry_F::draft() const
{
    Draft dr;
    dr.side = d.side;
    dr.mode = Mode == u'E' ? QLatin1Char('E') : QLatin1Char('A');
    dr.oldNumber = PaymentNo;
    dr.partner = ePartner->text().trimmed();
    dr.date = eDate->date();
    dr.amount = num(eThisSum->text());
    dr.cheque = eCheQue_No->text().trimmed();
    dr.invoice = eInvoice_No->text().trimmed();
    dr.remark = eRemark->text();
    dr.offset = OffsetMode();
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(ColDate, r).trimmed().isEmpty())
            continue;
        DraftRow row;
        row.docNo = cell(ColDoc, r).trimmed();
        QString dateText = cell(ColDate, r).trimmed();
        TMVarsFormat::ExpandDateText(dateText);
        row.date = TMVarsFormat::StrToDateDef(dateText);
        row.owed = num(cell(ColOwed, r));
        row.real = num(cell(ColReal, r));
        row.offset = num(cell(ColOffset, r));
        row.invoice = cell(ColInvoice, r).trimmed();
        row.handler = cell(ColHandler, r).trimmed();
        row.remark = cell(ColRemark, r);
        row.offsetMark = cell(ColOffsetMark, r).trimmed();
        if (d.sellerColumn)
            row.seller = cell(ColSeller, r).trimmed();
        dr.rows.append(row);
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
    if (num(eRemainSum->text()) > 0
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
    const SaveOutcome out = SavePayment(draft(), m_loaded);
    if (!out.ok) {
        if (!out.message.isEmpty())
            TMVarsMsg::ShowError(out.message);
        return false;
    }
    PaymentNo = out.number;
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
    const QVariantMap row = ReadOutMemoRow(NodeText(node, QStringLiteral("业务单号")));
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
    bool ok = false;
    SavedPayment saved = ReadSavedPayment(d.side, number, &ok);
    if (!ok)
        return false;
    m_loaded = saved;
    PaymentNo = number;
    ePaymentNo->setText(number);
    pOprHint->setVisible(false);
    {
        const QSignalBlocker quiet(ePartner);
        ePartner->setText(saved.partner);
    }
    partnerChanged();
    eDate->setDate(saved.date);
    eThisSum->setText(TMVarsFormat::FormatAmt(saved.amount));
    eHaveSum->setText(eThisSum->text());
    eRemainSum->clear();
    eCheQue_No->setText(saved.cheque);
    eInvoice_No->setText(saved.invoice);
    eRemark->setText(saved.remark);

    const int n = int(saved.rows.size());
    clearGrid(n > 0 ? n + 1 : 2);
    bool prepayment = false;
    const int markCol = d.sellerColumn ? 5 : 4;
    const QSignalBlocker quietList(dxTreeList1);
    dxTreeList1->clear();
    for (int i = 0; i < n; ++i) {
        const SavedRow& s = saved.rows[i];
        const int r = i + 1;
        setCell(ColLedger, r, s.ledgerId);
        setCell(ColDoc, r, s.prepayment ? d.prepaymentDoc : s.docNo);
        setCell(ColDate, r, s.date);
        setCell(ColOwed, r, s.owedText);
        setCell(ColReal, r, s.realText);
        setCell(ColOffset, r, s.offsetText);
        setCell(ColInvoice, r, s.invoice);
        setCell(ColHandler, r, s.handler);
        setCell(ColRemark, r, s.remark);
        setCell(ColOffsetMark, r, s.offsetMark);
        if (d.sellerColumn)
            setCell(ColSeller, r, s.seller);
        QStringList texts;
        if (s.prepayment) {
            prepayment = true;
            texts << d.prepaymentDoc << s.date;
            if (d.sellerColumn)
                texts << s.seller;
            texts << s.handler;
        } else {
            texts << s.docNo << s.docDate;
            if (d.sellerColumn)
                texts << s.seller;
            texts << s.docInputMan;
        }
        texts << s.realText << QStringLiteral("True");
        if (d.sellerColumn)
            texts << (s.prepayment ? QString() : s.invoiceNos);
        auto* item = new QTreeWidgetItem(texts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(markCol, Qt::Checked);
        item->setText(markCol, QStringLiteral("True"));
        dxTreeList1->addTopLevelItem(item);
    }
    dxTreeList1->setEnabled(true);
    // The marks of a saved entry are shown as stored; they are not taken back one by one.
    for (int i = 0; i < n; ++i)
        dxTreeList1->topLevelItem(i)->setFlags(dxTreeList1->topLevelItem(i)->flags() & ~Qt::ItemIsUserCheckable);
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
    setObjectName(d.formName + QStringLiteral("_1"));
    return true;
}

} // namespace finance
