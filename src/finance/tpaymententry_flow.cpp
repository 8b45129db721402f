// The payment-entry window's behaviour: new entry, partner, amount or offset, marks, grid keys,
// checks, save, cancel, close and the loading of a saved entry.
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
#include <QTreeWidget>

#include "core/formlook.h"
#include "core/hooks/sales.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "finance/paymentreads.h"
#include "finance/tpaymententry_f.h"
#include "shared/launchers/financeopeners.h"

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
    pOprHint->setText(QStringLiteral("录入请点击") + d.verb + QStringLiteral("按钮"));
    Mode = QLatin1Char('0');
}

void TPaymentEntry_F::btnAddClick()
{
    Mode = QLatin1Char('A');
    pOprHint->setText(d.verb + QStringLiteral("记录"));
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
    const QString code = picked.text(d.partnerField);
    ePartner->setText(code);  // looks the name up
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
    // A dialog left without an amount changes nothing, but never leaves another partner's
    // documents under this partner.
    const auto keepAsItWas = [&] {
        if (m_alloc && m_allocPartner != code)
            dropAllocation();
        else
            btnOK->setEnabled(saveWasOn);
    };
    const double prepaid = ReadOpenPrepayment(d.side, code);
    bool offset = false;
    if (prepaid > 0)
        offset = TMVarsMsg::AskYesNo(s.prepaymentQuestion(TMVarsFormat::FormatAmt(prepaid))) == IDYES;
    if (offset) {
        eThisSum->setText(TMVarsFormat::FormatAmt(prepaid));
        lThisSum->setText(s.prepaymentWord);
        pComeInfor->setVisible(false);
        showOffsetColumns(true);
    } else {
        lThisSum->setText(s.amountWord);
        pComeInfor->setVisible(true);
        showOffsetColumns(false);
        QString typed;
        if (TMVarsMsg::InputBox(QStringLiteral("请输入") + s.amountWord, typed, QLatin1Char('A'), 20) != 1) {
            keepAsItWas();
            return;
        }
        typed = typed.trimmed();
        if (typed.isEmpty()) {
            TMVarsMsg::ShowInfo(QStringLiteral("请输入") + s.amountWord + QStringLiteral("！"));
            keepAsItWas();
            return;
        }
        bool ok = false;
        const double amount = typed.toDouble(&ok);
        if (!ok) {
            TMVarsMsg::ShowError(QStringLiteral("输入错误，请输入正确的金额！"));
            keepAsItWas();
            return;
        }
        eThisSum->setText(TMVarsFormat::FormatAmt(amount));
        btnOK->setEnabled(true);
    }

    clearGrid(2);
    {
        const QSignalBlocker quiet(dxTreeList1);
        dxTreeList1->clear();
    }
    dxTreeList1->setEnabled(true);
    eHaveSum->clear();
    eRemainSum->setText(eThisSum->text());
    m_docs = ReadOpenDocuments(d.side, code);
    m_alloc = std::make_unique<Allocation>(num(eThisSum->text()), offset, m_docs);
    m_allocPartner = code;
    if (m_docs.isEmpty())
        return;
    btnOK->setEnabled(true);
    const int markCol = d.sellerColumn ? 5 : 4;
    const QSignalBlocker quiet(dxTreeList1);
    for (const OpenDocument& doc : m_docs) {
        QStringList texts{doc.docNo, doc.date};
        if (d.sellerColumn)
            texts << doc.seller;
        texts << doc.inputMan << TMVarsFormat::FormatAmtPlain(doc.owed) << QStringLiteral("False");
        if (d.sellerColumn)
            texts << doc.invoiceNos;
        auto* item = new QTreeWidgetItem(texts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(markCol, Qt::Unchecked);
        item->setText(markCol, QStringLiteral("False"));
        dxTreeList1->addTopLevelItem(item);
    }
    const int rows = int(m_docs.size());
    pOut->setFixedHeight(PanelHeight(rows, false, pOut->height()));
    clearGrid(rows + 1);
    if (d.side == Side::Payment && TDBVarUnit::RestrictedBy(QStringLiteral("W9")))
        eDate->setEnabled(false);
}

void TPaymentEntry_F::dropAllocation()
{
    clearGrid(2);
    {
        const QSignalBlocker quiet(dxTreeList1);
        dxTreeList1->clear();
    }
    m_alloc.reset();
    m_docs.clear();
    m_allocPartner.clear();
    for (QLineEdit* e : {eThisSum, eHaveSum, eRemainSum})
        e->clear();
    btnOK->setEnabled(false);
}

// ---- marks ----

int TPaymentEntry_F::NodeCount() const { return dxTreeList1->topLevelItemCount(); }

bool TPaymentEntry_F::NodeMarked(int node) const
{
    const int markCol = d.sellerColumn ? 5 : 4;
    const QTreeWidgetItem* item = dxTreeList1->topLevelItem(node);
    return item && item->checkState(markCol) == Qt::Checked;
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

void TPaymentEntry_F::ToggleDocument(int node, bool marked)
{
    QTreeWidgetItem* item = dxTreeList1->topLevelItem(node);
    if (!item || !m_alloc)
        return;
    const int markCol = d.sellerColumn ? 5 : 4;
    {
        const QSignalBlocker quiet(dxTreeList1);
        item->setCheckState(markCol, marked ? Qt::Checked : Qt::Unchecked);
        item->setText(markCol, marked ? QStringLiteral("True") : QStringLiteral("False"));
    }
    m_alloc->toggle(node, marked);
    const int row = node + 1;
    if (marked) {
        const AllocationRow& r = m_alloc->row(node);
        setCell(ColDoc, row, r.docNo);
        setCell(ColDate, row, TMVarsFormat::LogDate);
        setCell(ColOwed, row, TMVarsFormat::FormatAmtPlain(r.owed));
        setCell(ColReal, row, TMVarsFormat::FormatAmtPlain(r.real));
        setCell(ColHandler, row, CurOperator.Operator_Name);
        if (d.sellerColumn) {
            setCell(ColSeller, row, r.seller);
            setCell(ColInvoice, row, r.invoiceNos);
        } else {
            setCell(ColInvoice, row, eInvoice_No->text());
        }
        if (OffsetMode()) {
            setCell(ColOffset, row, cell(ColReal, row));
            setCell(ColOffsetMark, row, QStringLiteral("Y"));
        }
    } else {
        for (int c : {int(ColDoc), int(ColDate), int(ColOwed), int(ColReal), int(ColHandler), int(ColSeller),
                      int(ColOffset), int(ColOffsetMark), int(ColInvoice)})
            setCell(c, row, QString());
    }
    showAllocation();
}

void TPaymentEntry_F::showAllocation()
{
    if (!m_alloc)
        return;
    eHaveSum->setText(TMVarsFormat::FormatAmt(m_alloc->haveSum()));
    recalcRemain();
}

void TPaymentEntry_F::recalcRemain()
{
    eRemainSum->setText(TMVarsFormat::FormatAmt(num(eThisSum->text()) - num(eHaveSum->text())));
}

bool TPaymentEntry_F::RecalcAllocated()
{
    double sum = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(ColDate, r).trimmed().isEmpty())
            continue;
        const QString real = TMVarsFormat::CheckNumText(cell(ColReal, r));
        if (!TMVarsFormat::CheckNumLimit(real)) {
            TMVarsMsg::ShowWarning(QStringLiteral("金额录入错误！"));
            return false;
        }
        sum += num(real);
        if (OffsetMode())
            setCell(ColOffset, r, cell(ColReal, r));
    }
    eHaveSum->setText(TMVarsFormat::FormatAmt(sum));
    recalcRemain();
    return true;
}

void TPaymentEntry_F::invoiceChanged()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(ColDate, r).trimmed().isEmpty() && num(cell(ColReal, r)) != 0)
            setCell(ColInvoice, r, eInvoice_No->text());
}

} // namespace finance
