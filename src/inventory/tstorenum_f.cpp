/*
 * Fills a grid with one row per result item and one column per warehouse, closing with a row of
 * sums. The factory checks the right and reads the warehouses before building the window; the
 * constructor lays out the columns from that warehouse list, and a run later asks for quantities
 * in the same order. The hidden or shown batch column decides whether batches are read, and the
 * buttons' enabled state doubles as the guard against a run inside a run and against an export
 * before the first list.
 */
#include "inventory/tstorenum_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/gridroutines.h"

namespace inventory {

namespace {

const QString kPrn = QStringLiteral("Prn");

// An option not yet stored reads as "N", so its box starts unchecked.
bool iniYes(const char* key) { return TDBVarSetup::ReadAPara(kPrn, QString::fromLatin1(key), QStringLiteral("N")) == QLatin1String("Y"); }

// The box starts hidden and stays so unless the constructor offers it; closeEvent relies on this
// to tell which options to store.
QCheckBox* optionBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

QLabel* panelLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TStoreNum_F::TStoreNum_F(const StoreQuantityOpening& opening, const QList<Warehouse>& stores, QWidget* parent)
    : QDialog(parent), m_opening(opening), m_stores(stores)
{
    setObjectName(QStringLiteral("TStoreNum_F"));
    // The window is deleted when closed, so it has to be created on the heap and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    const StoreQuantityKind* kind = StoreQuantityKindOf(opening.kind);
    m_caption = kind ? kind->caption : QString();
    setWindowTitle(m_caption);

    // The caption panel with the goods box.
    auto* captionRow = new QWidget(this);
    auto* captionBox = new QHBoxLayout(captionRow);
    pCaption = panelLabel(captionRow, "pCaption");
    pCaption->setText(m_caption);
    QFont big = pCaption->font();
    big.setPointSize(16);
    big.setBold(true);
    pCaption->setFont(big);
    lMaterial = new QLabel(SysPara.GoodsTitle, captionRow);
    lMaterial->setObjectName(QStringLiteral("lMaterial"));
    eMaterial_ID = new QLineEdit(captionRow);
    eMaterial_ID->setObjectName(QStringLiteral("eMaterial_ID"));
    eMaterial_ID->setEnabled(false);  // until the first run
    btnMaterial = new QToolButton(captionRow);
    btnMaterial->setObjectName(QStringLiteral("btnMaterial"));
    btnMaterial->setText(QStringLiteral("..."));
    btnMaterial->setEnabled(false);
    eMaterial_Name = panelLabel(captionRow, "eMaterial_Name");
    captionBox->addWidget(pCaption, 1);
    captionBox->addWidget(lMaterial);
    captionBox->addWidget(eMaterial_ID);
    captionBox->addWidget(btnMaterial);
    captionBox->addWidget(eMaterial_Name);

    // The title bar with the commands and the option boxes.
    auto* titleRow = new QWidget(this);
    auto* titleBox = new QHBoxLayout(titleRow);
    pTitle = panelLabel(titleRow, "pTitle");
    pTitle->setText(QStringLiteral("   ") + opening.title);
    btnOK = new QPushButton(QStringLiteral("统计&Q"), titleRow);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnSave = new QPushButton(QStringLiteral("存成EXCEL &A"), titleRow);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setEnabled(false);
    btnExit = new QPushButton(QStringLiteral("返回&X"), titleRow);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    cbCreateAddr = optionBox(titleRow, "cbCreateAddr", QStringLiteral("显示产地"));
    cbCostPrice = optionBox(titleRow, "cbCostPrice", QStringLiteral("显示成本价"));
    cbBatchNo = optionBox(titleRow, "cbBatchNo", QStringLiteral("显示批号"));
    titleBox->addWidget(pTitle, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{cbCreateAddr, cbCostPrice, cbBatchNo, btnOK, btnSave, btnExit})
        titleBox->addWidget(w);

    pSubTitle = panelLabel(this, "pSubTitle");
    pSubTitle->setText(QStringLiteral("单位名称：") + TDBVarUnit::CurComUnit_Name + QStringLiteral("  日期：")
                       + TMVarsFormat::SysDate + QStringLiteral("   所有仓库"));
    // The order must follow the Column enum, since cells are written by those numbers: 合 计 stands
    // at 6, 成本价 at 7 and 批号 at 8.
    QStringList titles{QString(),
                       SysPara.GoodsTitle + QStringLiteral("编号"),
                       SysPara.GoodsTitle + QStringLiteral("名称"),
                       QStringLiteral("规格型号"),
                       QStringLiteral("单位"),
                       QStringLiteral("产地"),
                       QStringLiteral("合 计"),
                       QStringLiteral("成本价"),
                       QStringLiteral("批号")};
    // Warehouses start at column 9, so three of them take 9 to 11 and the remark lands on 12, as
    // remarkColumn computes.
    for (const Warehouse& s : m_stores)
        titles << s.name;
    titles << QStringLiteral("备 注");
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 2, int(titles.size()), titles);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pFooter = panelLabel(this, "pFooter");
    pFooter->setText(QStringLiteral("  制表人：") + opening.maker + QStringLiteral("   制表日期：") + opening.reportDate);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(captionRow);
    root->addWidget(titleRow);
    root->addWidget(pSubTitle);
    root->addWidget(StringGrid1, 1);
    root->addWidget(pFooter);

    // The issue table alone offers its optional columns, each as the workstation last left it.
    if (opening.kind.toUpper() == QLatin1Char('E')) {
        cbCreateAddr->setVisible(true);
        cbCreateAddr->setChecked(iniYes("OutNumCreateAddr"));
        // Without this right the box stays hidden and unchecked, which keeps the cost column
        // hidden and leaves the stored choice untouched on close.
        if (CurOperator.Power_P1) {
            cbCostPrice->setVisible(true);
            cbCostPrice->setChecked(iniYes("OutNumCostPrice"));
        }
        if (SysPara.ViewBatch_No == QLatin1String("Y")) {
            cbBatchNo->setVisible(true);
            cbBatchNo->setChecked(iniYes("OutNumBatNo"));
        }
    }
    // Runs for the other kinds too: their boxes are unchecked, so the three optional columns are
    // hidden.
    ApplyOptionalColumns();
    TMVarsGrid::NumberGridRows(StringGrid1);

    connect(cbCreateAddr, &QCheckBox::clicked, this, &TStoreNum_F::ApplyOptionalColumns);
    connect(cbCostPrice, &QCheckBox::clicked, this, &TStoreNum_F::ApplyOptionalColumns);
    connect(cbBatchNo, &QCheckBox::clicked, this, &TStoreNum_F::batchBoxClicked);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnMaterial, &QToolButton::clicked, this, &TStoreNum_F::pickGoods);
    connect(eMaterial_ID, &QLineEdit::textChanged, this, &TStoreNum_F::goodsChanged);
}

void TStoreNum_F::ApplyOptionalColumns()
{
    StringGrid1->setColumnHidden(ColOrigin, !cbCreateAddr->isChecked());
    StringGrid1->setColumnHidden(ColCostPrice, !cbCostPrice->isChecked());
    StringGrid1->setColumnHidden(ColBatch, !cbBatchNo->isChecked());
    shared::AutoSizeGrid(StringGrid1);
}

void TStoreNum_F::batchBoxClicked()
{
    ApplyOptionalColumns();
    // Batches are read only when the column was showing at the time of the run. A grid filled
    // without them has an empty batch cell in its first row, and the operator is asked to run
    // again.
    if (isVisible() && !StringGrid1->isColumnHidden(ColBatch) && GridCell(StringGrid1, ColBatch, 1).trimmed().isEmpty())
        TMVarsMsg::ShowInfo(QStringLiteral("请点击统计按钮刷新批号"));
}

bool TStoreNum_F::btnOKClick()
{
    // goodsChanged calls this method directly, so the button's state is tested here: a call during
    // a run returns false and starts nothing.
    if (!btnOK->isEnabled())
        return false;
    TDBVarProgress::StepBusy(10);
    TMVarsGrid::ClearGridKeepRows(StringGrid1);
    StoreQuantityRequest request;
    request.kind = m_opening.kind;
    request.nonZeroOnly = m_opening.nonZeroOnly;
    request.condition = m_opening.condition;
    request.conditionValues = m_opening.conditionValues;
    request.materialId = eMaterial_ID->text().trimmed();
    request.withBatch = !StringGrid1->isColumnHidden(ColBatch);
    request.unit = TDBVarUnit::CurComUnit_ID;
    // The names go in column order because the quantities come back by position: entry c is
    // written to column ColFirstStore + c.
    for (const Warehouse& s : m_stores)
        request.storeNames << s.name;
    btnOK->setEnabled(false);
    eMaterial_ID->setEnabled(false);
    btnMaterial->setEnabled(false);
    const StoreQuantityTable table = ComputeStoreQuantities(request);
    // Every way out of the run below has to call this, or the button and the goods box would stay
    // disabled and the busy display would stay on. The first call is also what opens the goods
    // box, which starts disabled.
    auto done = [this] {
        btnOK->setEnabled(true);
        eMaterial_ID->setEnabled(true);
        btnMaterial->setEnabled(true);
        TDBVarProgress::EndBusy();
    };
    if (!table.ok) {
        done();
        return false;
    }
    if (table.items.isEmpty()) {
        done();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return false;
    }
    const int rows = int(table.items.size());
    // Painting is held back while the cells are filled. No return may come before it is switched
    // on again, or the grid would stop redrawing.
    StringGrid1->setUpdatesEnabled(false);
    // One row for the captions and one for the sums: five items make seven rows, with the items in
    // 1 to 5 and the sums in 6.
    StringGrid1->setRowCount(rows + 2);
    for (int i = 0; i < rows; ++i) {
        const StoreQuantityItem& item = table.items.at(i);
        const int row = i + 1;
        SetGridCell(StringGrid1, ColId, row, item.materialId);
        SetGridCell(StringGrid1, ColName, row, item.name);
        SetGridCell(StringGrid1, ColPattern, row, item.pattern);
        SetGridCell(StringGrid1, ColUnit, row, item.unitName);
        SetGridCell(StringGrid1, ColOrigin, row, item.origin);
        SetGridCell(StringGrid1, ColCostPrice, row, item.costPrice);
        SetGridCell(StringGrid1, ColBatch, row, item.batchNo);
        SetGridCell(StringGrid1, ColTotal, row, TMVarsFormat::FormatNum(item.total));
        for (int c = 0; c < item.quantities.size(); ++c)
            SetGridCell(StringGrid1, ColFirstStore + c, row, StoreQuantityCell(item.quantities.at(c)));
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    const int last = rows + 1;
    // Blanks whatever number the numbering gave the sum row, so it has to come after
    // NumberGridRows.
    SetGridCell(StringGrid1, 0, last, QString());
    SetGridCell(StringGrid1, ColName, last, QStringLiteral("    合 计"));
    for (int c = 0; c < table.storeSums.size(); ++c)
        SetGridCell(StringGrid1, ColFirstStore + c, last, TMVarsFormat::FormatNum(table.storeSums.at(c)));
    SetGridCell(StringGrid1, ColTotal, last, TMVarsFormat::FormatNum(table.total));
    StringGrid1->setUpdatesEnabled(true);
    TDBVarProgress::StepBusy(10);
    btnSave->setEnabled(true);
    done();
    return true;
}

bool TStoreNum_F::btnSaveClick()
{
    if (!btnSave->isEnabled())
        return false;
    return shared::StringGridToExcelFile(StringGrid1, m_caption + QLatin1Char('(') + TMVarsFormat::LogDate + QLatin1Char(')'),
                                         m_caption, pTitle->text(), pSubTitle->text(), pFooter->text());
}

void TStoreNum_F::pickGoods()
{
    // The extra condition leaves out goods whose number starts with FW; SubstrArgs writes the
    // substring arguments for the database in use.
    const PickedRow picked = shared::PickGoods(
        QString(),
        QStringLiteral(" and substring(")
            + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
            + QStringLiteral(")<>'FW' "),
        QLatin1Char('M'));
    // Setting the text triggers goodsChanged, which looks up the name and runs the table for the
    // picked item. A cancelled pick leaves the box alone.
    if (picked)
        eMaterial_ID->setText(picked.text(QStringLiteral("Material_ID")));
}

// Runs on each change of the box, so a half-typed number that matches nothing just clears the
// name. Only a number found in aMaterial with a non-empty name starts a run. Emptying the box does
// not; the listing without a goods number then waits for the button.
void TStoreNum_F::goodsChanged(const QString& id)
{
    QString name;
    eMaterial_Name->clear();
    if (id.trimmed().isEmpty()
        || !TMVarsSql::LookupName(QStringLiteral("Material_ID"), QStringLiteral("Material_Name"), QStringLiteral("aMaterial"),
                                  id.trimmed(), name)
        || name.isEmpty())
        return;
    eMaterial_Name->setText(name);
    btnOKClick();
}

void TStoreNum_F::closeEvent(QCloseEvent* event)
{
    // Only the boxes the operator could see are remembered.
    QList<TDBVarSetup::AParaValue> values;
    auto keep = [&values](const QCheckBox* box, const char* key) {
        // isHidden asks whether the box itself was hidden, not whether the window is on screen, so
        // an option that was not offered keeps its stored value.
        if (!box->isHidden())
            values.append({kPrn, QString::fromLatin1(key), box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")});
    };
    keep(cbCreateAddr, "OutNumCreateAddr");
    keep(cbCostPrice, "OutNumCostPrice");
    keep(cbBatchNo, "OutNumBatNo");
    if (!values.isEmpty())
        TDBVarSetup::WriteAPara(values);
    QDialog::closeEvent(event);
}

TStoreNum_F* CreateStoreQuantityTable(const StoreQuantityOpening& opening)
{
    // Each refusal ends the busy display before returning, so an opener that started it is not
    // left with it on.
    if (!StoreQuantityKindOf(opening.kind) || !TDBVarUnit::HasRight(QStringLiteral("D3"))) {
        TDBVarProgress::EndBusy();
        return nullptr;
    }
    const std::optional<QList<Warehouse>> stores = ReadWarehouses(TDBVarUnit::CurComUnit_ID);
    // A null optional means the read failed and gets no message here; an empty list means the unit
    // has no warehouse and is reported below.
    if (!stores) {
        TDBVarProgress::EndBusy();
        return nullptr;
    }
    if (stores->isEmpty()) {
        TDBVarProgress::EndBusy();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的仓库！"));
        return nullptr;
    }
    auto* w = new TStoreNum_F(opening, *stores, QApplication::activeWindow());
    w->setWindowState(Qt::WindowMaximized);
    return w;
}

void ShowStoreQuantityTable(QChar kind, const QString& maker, bool nonZeroOnly, const QString& title,
                            const QString& condition, const QVariantList& conditionValues, const QString& reportDate)
{
    // exec deletes the window on return because of WA_DeleteOnClose, so w must not be used or
    // deleted after it.
    if (TStoreNum_F* w =
            CreateStoreQuantityTable({kind, maker, nonZeroOnly, title, condition, conditionValues, reportDate}))
        w->exec();
}

} // namespace inventory
