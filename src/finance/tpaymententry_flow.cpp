// The payment-entry window's states and allocation: new entry, cancel, partner, amount or offset,
// the open documents, marks and the rows shown.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "finance/paymentreads.h"
#include "finance/tpaymententry_f.h"

namespace finance {

namespace {

double num(const QString& text) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(text)); }

QColor columnColor(int col)
{
    switch (col) {
    case TPaymentEntry_F::ColLedger:
    case TPaymentEntry_F::ColReal:
        return QColor(0, 0, 128);  // navy
    case TPaymentEntry_F::ColDate:
    case TPaymentEntry_F::ColOwed:
        return QColor(0, 128, 0);
    case TPaymentEntry_F::ColOffset:
    case TPaymentEntry_F::ColOffsetMark:
        return QColor(255, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

Qt::Alignment columnAlign(int col)
{
    if (col >= TPaymentEntry_F::ColOwed && col <= TPaymentEntry_F::ColBalance)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (col == TPaymentEntry_F::ColNo || col == TPaymentEntry_F::ColOffsetMark)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

int TPaymentEntry_F::PanelHeight(int rows, bool prepaymentRow, int current)
{
    int h = rows > 2 ? rows * 18 + 98 : current;
    if (prepaymentRow)
        h += 106;
    return qBound(188, h, 300);
}

// ---- cells ----

QString TPaymentEntry_F::cell(int col, int row) const { return GridCell(StringGrid1, col, row); }

void TPaymentEntry_F::setCell(int col, int row, const QString& text)
{
    if (row < 1 || row >= StringGrid1->rowCount() || col < 0 || col >= StringGrid1->columnCount())
        return;
    QTableWidgetItem* it = StringGrid1->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setForeground(columnColor(col));
        it->setTextAlignment(columnAlign(col));
        if (CurOperator.GridColor.isValid())
            it->setBackground(CurOperator.GridColor);
        if (!CellSelectable(col))
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        StringGrid1->setItem(row, col, it);
    }
    it->setText(text);
}

bool TPaymentEntry_F::CellSelectable(int col) const
{
    if (StringGrid1->isColumnHidden(col))
        return false;
    return col == ColInvoice || col == ColHandler || col == ColRemark || (d.sellerColumn && col == ColSeller);
}

void TPaymentEntry_F::clearGrid(int rows)
{
    const QSignalBlocker quiet(StringGrid1);
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < StringGrid1->columnCount(); ++c)
            delete StringGrid1->takeItem(r, c);
    StringGrid1->setRowCount(qMax(2, rows));
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        for (int c = 0; c < StringGrid1->columnCount(); ++c)
            setCell(c, r, QString());
        setCell(ColNo, r, QString::number(r));
    }
}

void TPaymentEntry_F::showOffsetColumns(bool shown)
{
    StringGrid1->setColumnHidden(ColOffset, !shown);
    StringGrid1->setColumnHidden(ColOffsetMark, !shown);
    if (shown) {
        StringGrid1->setColumnWidth(ColOffset, 70);
        StringGrid1->setColumnWidth(ColOffsetMark, 60);
    }
}

bool TPaymentEntry_F::OffsetMode() const { return lThisSum->text() == side().prepaymentWord; }

// ---- states ----

void TPaymentEntry_F::toIdle()
{
    TMVarsForms::DisableControls(this, true, 0);
    ePartnerName->clear();
    btnHistory->setVisible(false);
    dropAllocation();
    dxTreeList1->setEnabled(false);
    btnAdd->setEnabled(true);
    btnOK->setEnabled(false);
    pOprHint->setText(QStringLiteral("录入请点击") + side().actionWord + QStringLiteral("按钮"));
    Mode = QLatin1Char('0');
}

void TPaymentEntry_F::dropAllocation()
{
    clearGrid(2);
    {
        const QSignalBlocker quiet(dxTreeList1);
        dxTreeList1->clear();
    }
    m_alloc.reset();
    m_allocPartner.clear();
    for (QLineEdit* e : {eThisSum, eHaveSum, eRemainSum}) {
        const QSignalBlocker quiet(e);
        e->clear();
    }
    btnOK->setEnabled(false);
}

void TPaymentEntry_F::btnAddClick()
{
    Mode = QLatin1Char('A');
    pOprHint->setText(side().actionWord + QStringLiteral("记录"));
    ePartner->setEnabled(true);
    if (auto* pick = findChild<QWidget*>(ePartner->objectName() + QStringLiteral("Btn")))
        pick->setEnabled(true);
    if (isVisible())
        ePartner->setFocus();
    btnAdd->setEnabled(false);
}

void TPaymentEntry_F::btnCancelClick()
{
    if (btnOK->isEnabled() && TMVarsMsg::AskAbandon(Mode))
        return;
    toIdle();
}

// ---- partner ----

void TPaymentEntry_F::PickPartner()
{
    if (!d.pick)
        return;
    const PickedRow picked = d.pick(ePartnerName->text(), TDBVarUnit::CurComUnit_ID);
    if (!picked)
        return;
    ePartner->setText(picked.text(d.partnerField));  // looks the name up
    if (ePartnerName->text().isEmpty())
        ePartnerName->setText(picked.text(d.partnerNameField));
    LoadOpenDocuments();
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TPaymentEntry_F::partnerChanged()
{
    const QString code = ePartner->text().trimmed();
    ePartnerName->setText(code.isEmpty() ? QString() : ReadPartnerName(d.side, code));
    btnHistory->setVisible(d.historyShown ? d.historyShown(code) : !code.isEmpty());
}

void TPaymentEntry_F::LoadOpenDocuments()
{
    const QString code = ePartner->text().trimmed();
    if (ePartnerName->text().trimmed().isEmpty())
        return;
    const SettlementSide& s = side();
    TMVarsForms::EnableControls(this, false, 0);
    const bool saveWasOn = btnOK->isEnabled();
    btnOK->setEnabled(false);
    // A step left without an amount changes nothing, but never leaves another partner's
    // documents under this partner.
    const auto keepAsItWas = [&] {
        if (m_alloc && m_allocPartner != code)
            dropAllocation();
        else
            btnOK->setEnabled(saveWasOn);
    };
    const std::optional<double> prepaid = ReadOpenPrepayment(d.side, code);
    if (!prepaid) {
        keepAsItWas();
        return;
    }
    const bool offset = *prepaid > 0 && TMVarsMsg::AskYesNo(s.offsetQuestion(*prepaid)) == IDYES;
    QString amountText;
    if (offset) {
        amountText = TMVarsFormat::FormatAmt(*prepaid);
    } else {
        QString typed;
        if (TMVarsMsg::InputBox(s.amountPrompt(), typed, QLatin1Char('A'), 20) != 1) {
            keepAsItWas();
            return;
        }
        typed = typed.trimmed();
        if (typed.isEmpty()) {
            TMVarsMsg::ShowInfo(s.amountMissing());
            keepAsItWas();
            return;
        }
        bool ok = false;
        const double amount = typed.toDouble(&ok);
        if (!ok) {
            TMVarsMsg::ShowError(QString::fromUtf8(kAmountTypedWrong));
            keepAsItWas();
            return;
        }
        amountText = TMVarsFormat::FormatAmt(amount);
    }
    const std::optional<QList<OpenDocument>> docs = ReadOpenDocuments(d.side, code);
    if (!docs) {
        keepAsItWas();
        return;
    }

    lThisSum->setText(offset ? s.prepaymentWord : s.amountWord);
    pComeInfor->setVisible(!offset);
    showOffsetColumns(offset);
    dropAllocation();
    {
        const QSignalBlocker quiet(eThisSum);
        eThisSum->setText(amountText);
    }
    eRemainSum->setText(amountText);
    btnOK->setEnabled(!offset);
    dxTreeList1->setEnabled(true);
    m_alloc = std::make_unique<Allocation>(num(amountText), offset, *docs, TMVarsFormat::LogDateValue,
                                           CurOperator.Operator_Name);
    m_alloc->setInvoice(eInvoice_No->text().trimmed());
    m_allocPartner = code;
    if (docs->isEmpty())
        return;
    btnOK->setEnabled(true);
    {
        const QSignalBlocker quiet(dxTreeList1);
        for (const AllocationRow& row : m_alloc->rows())
            addNode(row, false);
    }
    const int rows = int(docs->size());
    pOut->setFixedHeight(PanelHeight(rows, false, pOut->height()));
    clearGrid(rows + 1);
    if (d.side == Side::Payment && TDBVarUnit::RestrictedBy(QStringLiteral("W9")))
        eDate->setEnabled(false);
}

// ---- the document list ----

int TPaymentEntry_F::markColumn() const { return d.sellerColumn ? 5 : 4; }

void TPaymentEntry_F::addNode(const AllocationRow& row, bool marked)
{
    const SettlementSide& s = side();
    const bool loaded = row.ledgerId > 0;
    QStringList texts{row.prepayment ? s.prepaymentWord : row.docNo,
                      TMVarsFormat::DateToText(row.prepayment ? row.date : row.docDate)};
    if (d.sellerColumn)
        texts << (loaded ? row.seller : row.nodeSeller);
    texts << (row.prepayment ? row.handler : row.docInputMan)
          << (loaded ? TMVarsFormat::VarToPlainNum(row.nodeOwed) : TMVarsFormat::FormatAmtPlain(row.nodeOwed))
          << (marked ? QStringLiteral("True") : QStringLiteral("False"));
    if (d.sellerColumn)
        texts << row.nodeInvoiceNos;
    auto* item = new QTreeWidgetItem(texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(markColumn(), marked ? Qt::Checked : Qt::Unchecked);
    item->setText(markColumn(), texts.at(markColumn()));
    dxTreeList1->addTopLevelItem(item);
}

int TPaymentEntry_F::NodeCount() const { return dxTreeList1->topLevelItemCount(); }

bool TPaymentEntry_F::NodeMarked(int node) const
{
    const QTreeWidgetItem* item = dxTreeList1->topLevelItem(node);
    return item && item->checkState(markColumn()) == Qt::Checked;
}

QString TPaymentEntry_F::NodeText(int node, const QString& title) const
{
    const QTreeWidgetItem* item = dxTreeList1->topLevelItem(node);
    if (!item)
        return QString();
    for (int c = 0; c < dxTreeList1->columnCount(); ++c)
        if (dxTreeList1->headerItem()->text(c) == title)
            return item->text(c);
    return QString();
}

// ---- marks ----

void TPaymentEntry_F::ToggleDocument(int node, bool marked)
{
    QTreeWidgetItem* item = dxTreeList1->topLevelItem(node);
    if (!item || !m_alloc || node >= m_alloc->size())
        return;
    {
        const QSignalBlocker quiet(dxTreeList1);
        item->setCheckState(markColumn(), marked ? Qt::Checked : Qt::Unchecked);
        item->setText(markColumn(), marked ? QStringLiteral("True") : QStringLiteral("False"));
    }
    syncEdits();
    m_alloc->toggle(node, marked);
    showRows();
}

// The operator's columns of the grid back into the allocation rows.
void TPaymentEntry_F::syncEdits()
{
    if (!m_alloc)
        return;
    for (int i = 0; i < m_alloc->size() && i + 1 < StringGrid1->rowCount(); ++i) {
        AllocationRow& r = m_alloc->row(i);
        if (!r.dated())
            continue;
        r.invoiceNos = cell(ColInvoice, i + 1).trimmed();
        r.handler = cell(ColHandler, i + 1).trimmed();
        r.remark = cell(ColRemark, i + 1);
        if (d.sellerColumn)
            r.seller = cell(ColSeller, i + 1).trimmed();
    }
}

void TPaymentEntry_F::showRows()
{
    if (!m_alloc)
        return;
    const SettlementSide& s = side();
    for (int i = 0; i < m_alloc->size() && i + 1 < StringGrid1->rowCount(); ++i) {
        const AllocationRow& r = m_alloc->row(i);
        const int row = i + 1;
        if (!r.dated()) {
            for (int c = ColLedger; c < StringGrid1->columnCount(); ++c)
                setCell(c, row, QString());
            continue;
        }
        // A loaded row shows its values as stored.
        const bool loaded = r.ledgerId > 0;
        const auto money = [loaded](double v) {
            return loaded ? TMVarsFormat::VarToPlainNum(v) : TMVarsFormat::FormatAmtPlain(v);
        };
        setCell(ColLedger, row, loaded ? QString::number(r.ledgerId) : QString());
        setCell(ColDoc, row, r.prepayment ? s.prepaymentWord : r.docNo);
        setCell(ColDate, row, TMVarsFormat::DateToText(r.date));
        setCell(ColOwed, row, money(r.owed));
        setCell(ColReal, row, money(r.received));
        setCell(ColOffset, row, loaded || m_alloc->offsetMode() ? money(r.offset) : QString());
        setCell(ColInvoice, row, r.invoiceNos);
        setCell(ColHandler, row, r.handler);
        setCell(ColRemark, row, r.remark);
        setCell(ColOffsetMark, row, r.offsetMark);
        if (d.sellerColumn)
            setCell(ColSeller, row, r.seller);
    }
    const QSignalBlocker quiet(eHaveSum);
    eHaveSum->setText(TMVarsFormat::FormatAmt(m_alloc->haveSum()));
    recalcRemain();
}

void TPaymentEntry_F::recalcRemain()
{
    eRemainSum->setText(TMVarsFormat::FormatAmt(num(eThisSum->text()) - num(eHaveSum->text())));
}

bool TPaymentEntry_F::RecalcAllocated()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(ColDate, r).trimmed().isEmpty())
            continue;
        if (!TMVarsFormat::CheckNumLimit(TMVarsFormat::CheckNumText(cell(ColReal, r)))) {
            TMVarsMsg::ShowWarning(QStringLiteral("金额录入错误！"));
            return false;
        }
    }
    if (!m_alloc)
        return true;
    syncEdits();
    m_alloc->recompute();
    showRows();
    return true;
}

void TPaymentEntry_F::invoiceChanged()
{
    if (!m_alloc)
        return;
    syncEdits();
    m_alloc->setInvoice(eInvoice_No->text().trimmed());
    showRows();
}

} // namespace finance
