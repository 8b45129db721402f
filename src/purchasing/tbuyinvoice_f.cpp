#include "purchasing/tbuyinvoice_f.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/partnerpickers.h"

namespace purchasing {

namespace {

QLineEdit* buyInvoiceBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

QLabel* buyInvoiceLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TBuyInvoice_F::TBuyInvoice_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBuyInvoice_F"));
    auto* root = new QVBoxLayout(this);

    auto* head = new QGridLayout;
    lInWare_No = buyInvoiceLabel(this, "lInWare_No", QStringLiteral("入库单号"));
    eInWare_No = buyInvoiceBox(this, "eInWare_No");
    eMaterial_ID = buyInvoiceBox(this, "eMaterial_ID");
    eMaterial_Name = buyInvoiceBox(this, "eMaterial_Name");
    eMaterial_Pattern = buyInvoiceBox(this, "eMaterial_Pattern");
    lIn_Num = buyInvoiceLabel(this, "lIn_Num", QStringLiteral("入库数量"));
    eIn_Num = buyInvoiceBox(this, "eIn_Num");
    eUnit_Price = buyInvoiceBox(this, "eUnit_Price");
    eIn_Amt = buyInvoiceBox(this, "eIn_Amt");
    eList_No = buyInvoiceBox(this, "eList_No");
    eList_No->hide();
    liBillType_Name = buyInvoiceLabel(this, "liBillType_Name", QString());
    eInvoiceState = buyInvoiceBox(this, "eInvoiceState");
    const QString goods = SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle;
    head->addWidget(liBillType_Name, 0, 0);
    head->addWidget(eInvoiceState, 0, 1);
    head->addWidget(lInWare_No, 0, 2);
    head->addWidget(eInWare_No, 0, 3);
    head->addWidget(buyInvoiceLabel(this, nullptr, goods + QStringLiteral("编号")), 1, 0);
    head->addWidget(eMaterial_ID, 1, 1);
    head->addWidget(buyInvoiceLabel(this, nullptr, goods + QStringLiteral("名称")), 1, 2);
    head->addWidget(eMaterial_Name, 1, 3);
    head->addWidget(buyInvoiceLabel(this, nullptr, QStringLiteral("规格型号")), 1, 4);
    head->addWidget(eMaterial_Pattern, 1, 5);
    head->addWidget(lIn_Num, 2, 0);
    head->addWidget(eIn_Num, 2, 1);
    head->addWidget(buyInvoiceLabel(this, nullptr, QStringLiteral("入库单价")), 2, 2);
    head->addWidget(eUnit_Price, 2, 3);
    head->addWidget(buyInvoiceLabel(this, nullptr, QStringLiteral("入库金额")), 2, 4);
    head->addWidget(eIn_Amt, 2, 5);
    head->addWidget(eList_No, 2, 6);
    root->addLayout(head);

    const QStringList titles{QString(),
                             QStringLiteral("开票日期"),
                             QStringLiteral("开票数量"),
                             QStringLiteral("    发票号    "),
                             QStringLiteral("开票人"),
                             QStringLiteral("    付款日期    "),
                             QStringLiteral(" 备注 "),
                             QStringLiteral(" 付款金额 "),
                             QStringLiteral("未付款金额"),
                             QStringLiteral("开票类型")};
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 6, BiColCount, titles);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    for (int c = 0; c < BiColCount; ++c)
        if (QTableWidgetItem* it = StringGrid1->item(0, c))
            it->setTextAlignment(Qt::AlignCenter);
    StringGrid1->resizeColumnsToContents();
    root->addWidget(StringGrid1, 1);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int oldCol) {
        m_fresh = true;
        if (row >= 0 && (col == BiColPayAmt || col == BiColUnpaidAmt))
            StringGrid1->setCurrentCell(row, oldCol < BiColPayAmt ? BiColType : BiColRemark);
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PickForCell(); });

    auto* totals = new QHBoxLayout;
    lSumNum = buyInvoiceLabel(this, "lSumNum", QStringLiteral("开票总数"));
    eSumNum = buyInvoiceBox(this, "eSumNum");
    lSumUnNum = buyInvoiceLabel(this, "lSumUnNum", QStringLiteral("未开票数"));
    eSumUnNum = buyInvoiceBox(this, "eSumUnNum");
    eSumAmt = buyInvoiceBox(this, "eSumAmt");
    eSumUnAmt = buyInvoiceBox(this, "eSumUnAmt");
    totals->addWidget(lSumNum);
    totals->addWidget(eSumNum);
    totals->addWidget(lSumUnNum);
    totals->addWidget(eSumUnNum);
    totals->addWidget(buyInvoiceLabel(this, "lSumAmt", QStringLiteral("付款总额")));
    totals->addWidget(eSumAmt);
    totals->addWidget(buyInvoiceLabel(this, "lSumUnAmt", QStringLiteral("未付款总额")));
    totals->addWidget(eSumUnAmt);
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    pBtn = new QFrame(this);
    pBtn->setObjectName(QStringLiteral("pBtn"));
    auto* rowButtons = new QHBoxLayout(pBtn);
    rowButtons->setContentsMargins(0, 0, 0, 0);
    btnInsert = new QPushButton(QStringLiteral("插入一行&I"), pBtn);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnDelete = new QPushButton(QStringLiteral("删除一行&R"), pBtn);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    rowButtons->addWidget(btnInsert);
    rowButtons->addWidget(btnDelete);
    btnOK = new QPushButton(QStringLiteral("保存&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(pBtn);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    for (QPushButton* b : {btnInsert, btnDelete, btnOK, btnCancel})
        b->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });

    TMVarsForms::SetupFormLook(this);
    StringGrid1->setCurrentCell(1, BiColDate);
}

void TBuyInvoice_F::setEditable(bool editable)
{
    Editable = editable;
    // Viewing only: no cell can be chosen.
    StringGrid1->setSelectionMode(editable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    if (!editable)
        StringGrid1->clearSelection();
}

QList<BuyInvoiceRow> TBuyInvoice_F::rows() const
{
    QList<BuyInvoiceRow> out;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        auto cell = [this, r](int c) { return GridCell(StringGrid1, c, r); };
        out.append({cell(BiColDate), cell(BiColNum), cell(BiColInvoiceNo), cell(BiColMan), cell(BiColPayDates),
                    cell(BiColRemark), cell(BiColType)});
    }
    return out;
}

BuyInvoiceLot TBuyInvoice_F::lot() const
{
    BuyInvoiceLot l;
    l.unit = TDBVarUnit::CurComUnit_ID;
    l.listNo = eList_No->text().trimmed();
    l.inWareNo = eInWare_No->text().trimmed();
    l.goodsId = eMaterial_ID->text().trimmed();
    l.inNum = TMVarsFormat::SafeStrToFloat(eIn_Num->text());
    l.unitPrice = TMVarsFormat::SafeStrToFloat(eUnit_Price->text());
    l.isReturn = isReturn();
    return l;
}

void TBuyInvoice_F::styleCells()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        for (int c : {int(BiColNum), int(BiColPayAmt), int(BiColUnpaidAmt)}) {
            if (!StringGrid1->item(r, c))
                SetGridCell(StringGrid1, c, r, QString());
            QTableWidgetItem* it = StringGrid1->item(r, c);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setForeground(c == BiColUnpaidAmt ? Qt::red : Qt::darkGreen);
        }
}

void TBuyInvoice_F::RecalcTotals()
{
    styleCells();
    const QList<BuyInvoiceRow> list = rows();
    const BuyInvoiceTotals t = SumBuyInvoices(list, lot());
    const int done = t.badRow >= 0 ? t.badRow : int(list.size());
    for (int i = 0; i < done; ++i) {
        if (!list[i].hasDate())
            continue;
        SetGridCell(StringGrid1, BiColPayAmt, i + 1, t.payAmt[i]);
        SetGridCell(StringGrid1, BiColUnpaidAmt, i + 1, t.unpaidAmt[i]);
    }
    if (t.badRow >= 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
        return;
    }
    eSumNum->setText(t.sumNum);
    eSumUnNum->setText(t.unNum);
    eSumAmt->setText(t.sumPay);
    eSumUnAmt->setText(t.unPaid);
}

void TBuyInvoice_F::writeRows(const QList<BuyInvoiceRow>& list)
{
    for (int i = 0; i < list.size(); ++i) {
        if (!list[i].hasDate())
            continue;
        SetGridCell(StringGrid1, BiColDate, i + 1, list[i].date);
        SetGridCell(StringGrid1, BiColNum, i + 1, list[i].num);
    }
}

bool TBuyInvoice_F::ValidateInvoices()
{
    QList<BuyInvoiceRow> list = rows();
    const std::optional<Fault> fault = CheckBuyInvoices(list, lot());
    writeRows(list);
    if (!fault)
        return false;
    ReportFault(this, *fault, [this](int row, int col) {
        StringGrid1->setFocus();
        goTo(row, col);
    });
    return true;
}

void TBuyInvoice_F::btnOKClick()
{
    btnOK->setEnabled(false);
    if (ValidateInvoices()) {
        btnOK->setEnabled(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveBuyInvoices(rows(), lot());
    QApplication::restoreOverrideCursor();
    if (!saved) {
        btnOK->setEnabled(true);
        return;
    }
    TDBVarUnit::DocSaved = true;
    accept();
}

void TBuyInvoice_F::btnInsertClick()
{
    QMenu menu(this);
    QAction* before = menu.addAction(QStringLiteral("前插一行"));
    QAction* after = menu.addAction(QStringLiteral("后插一行"));
    connect(before, &QAction::triggered, this, [this] { TMVarsGrid::InsertGridRow(StringGrid1); });
    connect(after, &QAction::triggered, this, [this] { TMVarsGrid::InsertGridRowBelow(StringGrid1); });
    menu.exec(btnInsert->mapToGlobal(QPoint(0, btnInsert->height())));
    styleCells();
}

void TBuyInvoice_F::btnDeleteClick()
{
    if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
        RecalcTotals();
}

void TBuyInvoice_F::goTo(int row, int col)
{
    if (row >= 1 && row < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(row, col);
    m_fresh = true;
}

void TBuyInvoice_F::toNextRow()
{
    const int row = StringGrid1->currentRow();
    if (row >= StringGrid1->rowCount() - 1) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        styleCells();
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    goTo(row + 1, BiColDate);
}

// A date in the row's date cell: on to the quantity (on a return lot "-1" to start from).
void TBuyInvoice_F::dateTaken(int row)
{
    if (isReturn() && GridCell(StringGrid1, BiColNum, row).trimmed().isEmpty())
        SetGridCell(StringGrid1, BiColNum, row, QStringLiteral("-1"));
    goTo(row, BiColNum);
}

void TBuyInvoice_F::GridEnter()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    const QString text = GridCell(StringGrid1, col, row).trimmed();
    switch (col) {
    case BiColDate: {
        QString date = text;
        if (date.isEmpty()) {
            date = shared::PickDate(QString()).trimmed();
            TDBVarOpLog::SetFuncCaption(windowTitle());
            if (date.isEmpty())
                return;
        }
        if (!TMVarsFormat::ExpandDateText(date)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return;
        }
        SetGridCell(StringGrid1, BiColDate, row, date);
        dateTaken(row);
        return;
    }
    case BiColNum:
        if (!text.isEmpty())
            goTo(row, BiColInvoiceNo);
        return;
    case BiColMan:
        if (text.isEmpty()) {
            PickForCell();
            return;
        }
        goTo(row, BiColRemark);
        return;
    case BiColRemark:
    case BiColType:
        toNextRow();
        return;
    default:
        goTo(row, col + 1);
    }
}

void TBuyInvoice_F::PickForCell()
{
    if (!Editable)
        return;
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    if (col == BiColDate) {
        const QString date = shared::PickDate(GridCell(StringGrid1, col, row));
        if (!date.isEmpty()) {
            SetGridCell(StringGrid1, BiColDate, row, date);
            dateTaken(row);
            RecalcTotals();
        }
    } else if (col == BiColMan) {
        CodeResult.crFields.clear();
        const PickedRow picked = shared::PickStaff(QString(), QString());
        if (picked && !picked.text("Stuff_Name").isEmpty()) {
            SetGridCell(StringGrid1, BiColMan, row, picked.text("Stuff_Name"));
            goTo(row, BiColRemark);
        }
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TBuyInvoice_F::typeKey(const QString& text)
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1 || col < 1 || col == BiColPayAmt || col == BiColUnpaidAmt || StringGrid1->isColumnHidden(col))
        return;
    const QString current = m_fresh ? QString() : GridCell(StringGrid1, col, row);
    const QChar key = text.at(0);
    if (col == BiColDate && (!TMVarsFormat::DateKeys.contains(key) || current.size() >= 10))
        return;
    if (col == BiColNum && (isReturn() ? TMVarsFormat::IsBadSignedNumKey(key, current) : TMVarsFormat::IsBadNumKey(key, current)))
        return;
    SetGridCell(StringGrid1, col, row, current + text);
    m_fresh = false;
}

void TBuyInvoice_F::backspace()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1 || col < 1 || col == BiColPayAmt || col == BiColUnpaidAmt)
        return;
    QString t = GridCell(StringGrid1, col, row);
    t.chop(1);
    SetGridCell(StringGrid1, col, row, t);
    m_fresh = false;
}

// A line dragged by its number to another line; the lines are numbered again and the unpaid
// amounts, which run down the rows, computed again.
void TBuyInvoice_F::moveRow(int from, int to)
{
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        items << StringGrid1->takeItem(from, c);
    StringGrid1->removeRow(from);
    StringGrid1->insertRow(to);
    for (int c = 0; c < items.size(); ++c)
        if (items[c])
            StringGrid1->setItem(to, c, items[c]);
    TMVarsGrid::NumberGridRows(StringGrid1);
    styleCells();
    goTo(to, qMax(int(BiColDate), StringGrid1->currentColumn()));
    RecalcTotals();
}

bool TBuyInvoice_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1->viewport() && Editable
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex at = StringGrid1->indexAt(m->position().toPoint());
        const int row = at.isValid() ? at.row() : -1;
        if (event->type() == QEvent::MouseButtonPress)
            m_dragRow = row >= 1 && at.column() == 0 ? row : -1;
        else if (const int from = std::exchange(m_dragRow, -1); from >= 1 && row >= 1 && row != from)
            moveRow(from, row);
        return QDialog::eventFilter(watched, event);
    }
    if (watched != StringGrid1)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && Editable) {
        btnOK->setEnabled(true);
        btnInsert->setEnabled(true);
        btnDelete->setEnabled(true);
    }
    if (event->type() == QEvent::KeyRelease && Editable) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (!e->isAutoRepeat())
            RecalcTotals();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    if (!Editable)
        return e->key() != Qt::Key_Escape;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_Delete) {
        if (btnDelete->isVisible() && btnDelete->isEnabled())
            btnDeleteClick();
        return true;
    }
    if (ctrl && e->key() == Qt::Key_Insert) {
        if (btnInsert->isVisible() && btnInsert->isEnabled())
            btnInsertClick();
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GridEnter();
        return true;
    case Qt::Key_F2:
        PickForCell();
        return true;
    case Qt::Key_Backspace:
        backspace();
        return true;
    default:
        break;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0) >= QLatin1Char(' ') && !ctrl) {
        typeKey(text);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace purchasing
