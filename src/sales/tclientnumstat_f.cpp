/*
 * Counts goods quantities for the ticked customers and shows them in a grid that can be exported
 * to Excel. ShowClientQuantityStat checks the right, reads the customers, fills the dialog's
 * public fields and runs it modally. btnOKClick passes the ticked customers, the goods code and
 * the caller's condition to BuildQuantityTable, then writes the result cell by cell through
 * setCell. A goods code that has a name starts the same run by itself. The ticks go to a file when
 * the dialog closes, and the next FillCustomers reads them back.
 */
#include "sales/tclientnumstat_f.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/setup.h"
#include "core/shell.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/excelexport.h"

namespace sales {

namespace {

// Creates a child control under the given object name; the Qt parent owns it, so nothing here
// deletes it.
template <class W>
W* made(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = made<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

// The configured word for goods, or the built-in one when none is set; the label and the grid
// captions both take it from here.
QString goodsWord() { return SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle; }

// A quantity cell: nothing for 0.
QString quantityText(double n) { return n == 0 ? QString() : TMVarsFormat::FormatNum(n); }

// The tick box sits between the code (column 0) and the name (column 2), the two texts
// TickedCustomers reads back.
enum { TickColumn = 1 };

} // namespace

TClientNumStat_F::TClientNumStat_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TClientNumStat_F"));
    setWindowTitle(QStringLiteral("客户购物数量表"));

    pClient = made<QWidget>(this, "pClient");
    // Tall while the grid is still hidden; btnOKClick lowers it to 168 to give the grid room.
    pClient->setFixedHeight(372);
    auto* left = new QHBoxLayout(pClient);
    dxTreeList1 = made<QTreeWidget>(pClient, "dxTreeList1");
    dxTreeList1->setHeaderLabels({QStringLiteral("客户编号"), QStringLiteral("是否统计"), QStringLiteral("客户名称")});
    dxTreeList1->setRootIsDecorated(false);
    left->addWidget(dxTreeList1, 1);
    auto* side = new QVBoxLayout;
    btnAll = pushButton(pClient, "btnAll", QStringLiteral("全选&A"));
    btnNone = pushButton(pClient, "btnNone", QStringLiteral("全不选&N"));
    lMaterial = made<QLabel>(pClient, "lMaterial");
    lMaterial->setText(goodsWord());
    eMaterial_ID = made<QLineEdit>(pClient, "eMaterial_ID");
    eMaterial_IDBtn = made<QToolButton>(pClient, "eMaterial_IDBtn");
    eMaterial_IDBtn->setText(QStringLiteral("..."));
    pMaterial_Name = made<QLabel>(pClient, "pMaterial_Name");
    btnOK = pushButton(pClient, "btnOK", QStringLiteral("统计&Q"));
    btnSave = pushButton(pClient, "btnSave", QStringLiteral("存成EXCEL &A"));
    // Stays off until a run has filled the grid, and each new run switches it off again first.
    btnSave->setEnabled(false);
    btnExit = pushButton(pClient, "btnExit", QStringLiteral("返回&X"));
    auto* goods = new QHBoxLayout;
    goods->addWidget(lMaterial);
    goods->addWidget(eMaterial_ID);
    goods->addWidget(eMaterial_IDBtn);
    for (QWidget* w : {static_cast<QWidget*>(btnAll), static_cast<QWidget*>(btnNone)})
        side->addWidget(w);
    side->addLayout(goods);
    side->addWidget(pMaterial_Name);
    side->addStretch(1);
    for (QWidget* w : {btnOK, btnSave, btnExit})
        side->addWidget(w);
    left->addLayout(side);

    pTitle = made<QLabel>(this, "pTitle");
    pSubTitle = made<QLabel>(this, "pSubTitle");
    pFooter = made<QLabel>(this, "pFooter");
    // Starts with two rows and the five fixed columns, 0 to ColTotal; btnOKClick adds one column
    // per customer. It stays hidden until the first run that finds rows.
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 2, ColFirstClient, {});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->hide();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(pClient);
    root->addWidget(pTitle);
    root->addWidget(pSubTitle);
    root->addWidget(StringGrid1, 1);
    root->addWidget(pFooter);

    connect(btnAll, &QPushButton::clicked, this, [this] { SetAllTicked(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SetAllTicked(false); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(eMaterial_IDBtn, &QToolButton::clicked, this, [this] { PickGoods(); });
    // Fires for typed and picked codes alike, so PickGoods only has to set the text.
    connect(eMaterial_ID, &QLineEdit::textChanged, this, [this](const QString& code) { goodsChanged(code); });
}

QString TClientNumStat_F::TicksFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("ClientNumStat.emd")); }

void TClientNumStat_F::FillCustomers(const QList<StatCustomer>& customers)
{
    // Trimming each line drops a carriage return and skips a blank last line, so the codes match
    // whichever line ending the file has.
    const QStringList remembered = TMVarsFiles::ReadTextFile(TicksFile()).split(QLatin1Char('\n'));
    QSet<QString> ticked;
    for (const QString& line : remembered)
        if (!line.trimmed().isEmpty())
            ticked.insert(line.trimmed());
    dxTreeList1->clear();
    for (const StatCustomer& c : customers) {
        auto* node = new QTreeWidgetItem(dxTreeList1, {c.code.trimmed(), QString(), c.name});
        // Only customers in the current list get a row, so a remembered code that is no longer
        // listed is lost at the next saveTicks.
        node->setCheckState(TickColumn, ticked.contains(c.code.trimmed()) ? Qt::Checked : Qt::Unchecked);
    }
}

void TClientNumStat_F::SetAllTicked(bool ticked)
{
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i)
        dxTreeList1->topLevelItem(i)->setCheckState(TickColumn, ticked ? Qt::Checked : Qt::Unchecked);
}

// Returns the ticked rows in list order. btnOKClick relies on that order to pair customers with
// their quantity columns.
QList<StatCustomer> TClientNumStat_F::TickedCustomers() const
{
    QList<StatCustomer> out;
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = dxTreeList1->topLevelItem(i);
        if (node->checkState(TickColumn) == Qt::Checked)
            out.append({node->text(0), node->text(2)});
    }
    return out;
}

// Writes one cell and styles it by position, so callers pass only text. Note the order: column
// first, then row, while QTableWidget::item takes the row first.
void TClientNumStat_F::setCell(int col, int row, const QString& text)
{
    SetGridCell(StringGrid1, col, row, text);
    QTableWidgetItem* it = StringGrid1->item(row, col);
    // Captions and row numbers are only centred; the colours and the left or right alignment below
    // are for data cells.
    if (!it || col == 0 || row == 0) {
        if (it)
            it->setTextAlignment(Qt::AlignCenter);
        return;
    }
    if (CurOperator.GridColor.isValid())
        it->setBackground(CurOperator.GridColor);
    // Column 0 has already returned, so columns 1 and 2 are green, 3 is blue, 4 (the total) is red
    // and the customers from 5 on are black.
    const QColor ink = col <= ColGoodsName ? Qt::darkGreen : col == ColPattern ? Qt::blue : col == ColTotal ? Qt::red : Qt::black;
    it->setForeground(ink);
    it->setTextAlignment(Qt::AlignVCenter | (col <= ColPattern ? Qt::AlignLeft : Qt::AlignRight));
}

// Ends the busy state and reopens the inputs. Every way out of btnOKClick after StepBusy has to
// pass through here, or the dialog stays locked.
void TClientNumStat_F::restore()
{
    eMaterial_ID->setEnabled(true);
    btnOK->setEnabled(true);
    TDBVarProgress::EndBusy();
}

// Runs the statistics and fills the grid. The disabled button doubles as a guard: goodsChanged
// calls this directly, and a call during a run returns at once.
bool TClientNumStat_F::btnOKClick()
{
    if (!btnOK->isEnabled())
        return false;
    pClient->setFixedHeight(168);
    TDBVarProgress::StepBusy(10);
    // The old table is emptied before anything can fail, so a refused run never leaves earlier
    // figures beside the new selection.
    StringGrid1->clearContents();
    StringGrid1->setRowCount(2);
    StringGrid1->setColumnCount(ColFirstClient);
    btnSave->setEnabled(false);

    const QList<StatCustomer> customers = TickedCustomers();
    if (customers.isEmpty() || customers.size() > kMaxStatCustomers) {
        // No goods in the range says so first, whatever is ticked.
        const QuantityTable goods = BuildQuantityTable(TDBVarUnit::CurComUnit_ID, condition, conditionValues, eMaterial_ID->text(), {});
        // Busy display ends before a message box opens.
        restore();
        if (!goods.ok)
            return false;
        if (goods.rows.isEmpty()) {
            TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
            return false;
        }
        TMVarsMsg::ShowInfo(customers.isEmpty() ? QStringLiteral("请选择要统计的客户！")
                                                : QStringLiteral("一次最多只能统计20个客户，超出的客户可在下一批次统计！"));
        return false;
    }
    // From here the goods code cannot change and the guard at the top refuses a second run until
    // restore.
    eMaterial_ID->setEnabled(false);
    btnOK->setEnabled(false);
    const QuantityTable t = BuildQuantityTable(TDBVarUnit::CurComUnit_ID, condition, conditionValues, eMaterial_ID->text(), customers);
    if (!t.ok) {
        restore();
        return false;
    }
    if (t.rows.isEmpty()) {
        restore();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return false;
    }

    StringGrid1->show();
    const int n = int(customers.size());
    const int rows = int(t.rows.size());
    // One caption row, the goods rows and one total row. With 3 goods and 2 customers that is 5
    // rows and 7 columns: goods in rows 1 to 3, totals in row 4, customers in columns 5 and 6.
    StringGrid1->setRowCount(rows + 2);
    StringGrid1->setColumnCount(ColFirstClient + n);
    setCell(ColGoodsId, 0, goodsWord() + QStringLiteral("编号"));
    setCell(ColGoodsName, 0, goodsWord() + QStringLiteral("名称"));
    setCell(ColPattern, 0, QStringLiteral("规格型号"));
    setCell(ColTotal, 0, QStringLiteral("合 计"));
    for (int j = 0; j < n; ++j) {
        setCell(ColFirstClient + j, 0, customers[j].name);
        // Eight pixels per byte of the name in the local encoding, at most 150: a 10-byte name
        // gets 80, a 19-byte name would need 152 and gets 150.
        StringGrid1->setColumnWidth(ColFirstClient + j, qMin(150, 8 * int(customers[j].name.toLocal8Bit().size())));
    }
    for (int i = 0; i < rows; ++i) {
        const QuantityRow& r = t.rows[i];
        setCell(0, i + 1, QString::number(i + 1));
        setCell(ColGoodsId, i + 1, r.goodsId);
        setCell(ColGoodsName, i + 1, r.goodsName);
        setCell(ColPattern, i + 1, r.pattern);
        setCell(ColTotal, i + 1, TMVarsFormat::FormatNum(r.total));
        // quantities[j] belongs to customers[j], the list passed to BuildQuantityTable; reordering
        // either one would put figures under the wrong name. A zero is left blank here, whereas
        // the totals go straight through FormatNum.
        for (int j = 0; j < n; ++j)
            setCell(ColFirstClient + j, i + 1, quantityText(r.quantities[j]));
    }
    const int last = rows + 1;
    // The total row carries no row number.
    setCell(0, last, QString());
    setCell(ColGoodsName, last, QStringLiteral("    合 计"));
    for (int j = 0; j < n; ++j)
        setCell(ColFirstClient + j, last, TMVarsFormat::FormatNum(t.customerTotals[j]));
    setCell(ColTotal, last, TMVarsFormat::FormatNum(t.total));

    TDBVarProgress::StepBusy(10);
    // Reached only with a filled grid, so the export has something to write.
    btnSave->setEnabled(true);
    restore();
    return true;
}

// The file name is the window title with the business date in brackets; the title, subtitle and
// footer labels are passed along with the grid.
bool TClientNumStat_F::btnSaveClick()
{
    return shared::StringGridToExcelFile(StringGrid1, windowTitle() + QLatin1Char('(') + TMVarsFormat::LogDate + QLatin1Char(')'),
                                         windowTitle(), pTitle->text(), pSubTitle->text(), pFooter->text());
}

void TClientNumStat_F::PickGoods()
{
    // Leaves out goods whose code begins with FW.
    const PickedRow picked = shared::PickGoods(eMaterial_ID->text(), QStringLiteral(" and Material_ID not like 'FW%' "),
                                               QLatin1Char('M'));
    // Setting a different text triggers goodsChanged, which looks up the name and starts the run.
    // A cancelled pick changes nothing.
    if (picked)
        eMaterial_ID->setText(picked.text(QStringLiteral("Material_ID")));
}

// Shows the name for the code and runs the statistics once a name is found. A blank code only
// clears the name; the run for all goods is left to the button.
void TClientNumStat_F::goodsChanged(const QString& code)
{
    QString name;
    if (!code.trimmed().isEmpty())
        TMVarsSql::LookupName(QStringLiteral("Material_ID"), QStringLiteral("Material_Name"), QStringLiteral("aMaterial"),
                              code.trimmed(), name);
    pMaterial_Name->setText(name);
    if (!name.isEmpty())
        btnOKClick();
}

// Replaces the file with the ticked codes, one per line. With nothing ticked it writes an empty
// text, so the next opening starts without ticks.
void TClientNumStat_F::saveTicks()
{
    QStringList codes;
    for (const StatCustomer& c : TickedCustomers())
        codes << c.code;
    TMVarsFiles::WriteTextFile(codes.join(QLatin1Char('\n')), TicksFile());
}

// Saving here and again in done is harmless, since both write the same ticks.
void TClientNumStat_F::closeEvent(QCloseEvent* event)
{
    saveTicks();
    QDialog::closeEvent(event);
}

// Escape closes without a close event; the ticks are kept all the same.
void TClientNumStat_F::done(int result)
{
    saveTicks();
    QDialog::done(result);
}

bool ShowClientQuantityStat(const QString& storeName, const QString& reportMaker, const QString& periodText,
                            const QString& condition, const QVariantList& conditionValues, const QString& reportDate)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("VO")))
        return false;
    bool ok = false;
    // The flag separates a failed read, which returns without a message here, from a unit that has
    // no customers.
    const QList<StatCustomer> customers = StatCustomers(TDBVarUnit::CurComUnit_ID, &ok);
    if (!ok)
        return false;
    if (customers.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的客户！"));
        return false;
    }
    auto* w = new TClientNumStat_F(shell() ? shell()->hostWindow() : nullptr);
    // The dialog is deleted by hand after runModal; deleting itself on close as well would free it
    // twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->storeName = storeName;
    w->reportMaker = reportMaker;
    w->reportDate = reportDate;
    w->periodText = periodText;
    w->condition = condition;
    w->conditionValues = conditionValues;
    w->pTitle->setText(QStringLiteral("   ") + periodText);
    // A blank store name means the report covers all warehouses.
    w->pSubTitle->setText(QStringLiteral("单位名称：") + TDBVarUnit::CurComUnit_Name + QStringLiteral("   ")
                          + (storeName.trimmed().isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + storeName));
    w->pFooter->setText(QStringLiteral("  制表人：") + reportMaker + QStringLiteral("   制表日期：") + reportDate);
    // Must come before runModal, which returns only when the dialog is finished.
    w->FillCustomers(customers);
    FormRegistry::runModal(w);
    delete w;
    return true;
}

} // namespace sales
