/*
 * Lets the operator reorder and tick a grid's columns in a working list and writes the result back
 * only on OK. Each showing refills the list from the grid through FillList, and from then on the
 * tree items alone hold the pending order and ticks. Every item carries its column's name in a
 * hidden cell, which btnOkClick uses to find the column again after rows have moved. Cancel just
 * rejects the dialog, so the grid stays as it was.
 */
#include "core/grid/tsetcolumn_f.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"

namespace {
enum { ColCaption = 0, ColShow = 1, ColName = 2 };
}

// Keeps a plain pointer to the grid, which must therefore outlive the dialog; a null grid gives an
// empty list.
TSetColumn_F::TSetColumn_F(TDataGrid* grid, QWidget* parent) : QDialog(parent), TargetGrid(grid)
{
    setObjectName(QStringLiteral("TSetColumn_F"));
    setWindowTitle(QStringLiteral("栏目设置"));
    resize(420, 460);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pButtons"));
    auto* bl = new QVBoxLayout(buttons);
    auto make = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, buttons);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter pressed in the list would otherwise
        // click one of them.
        b->setAutoDefault(false);
        bl->addWidget(b);
        return b;
    };
    QPushButton* ok = make("btnOk", QStringLiteral("确定(&0)"));
    QPushButton* cancel = make("btnCancel", QStringLiteral("取消(&C)"));
    m_btnUp = make("btnUp", QStringLiteral("上移"));
    m_btnDown = make("btnDown", QStringLiteral("下移"));
    QPushButton* def = make("btnDefault", QStringLiteral("恢复默认"));
    QPushButton* all = make("btnSelectAll", QStringLiteral("全选"));
    QPushButton* none = make("btnSelectNone", QStringLiteral("全不选"));
    bl->addStretch(1);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("TLCustomize"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("列名"), QStringLiteral("显示"), QString()});
    m_list->setColumnHidden(ColName, true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* lay = new QHBoxLayout(this);
    lay->addWidget(buttons);
    lay->addWidget(m_list, 1);

    connect(ok, &QPushButton::clicked, this, &TSetColumn_F::btnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnUp, &QPushButton::clicked, this, &TSetColumn_F::btnUpClick);
    connect(m_btnDown, &QPushButton::clicked, this, &TSetColumn_F::btnDownClick);
    connect(def, &QPushButton::clicked, this, [this] { FillList(true, true); });
    connect(all, &QPushButton::clicked, this, [this] { FillList(true, true); });
    connect(none, &QPushButton::clicked, this, [this] { FillList(true, false); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &TSetColumn_F::TLCustomizeChangeNode);
    TMVarsForms::SetupFormLook(this);
}

void TSetColumn_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSetColumn_F::FormShow()
{
    FillList(false, false);
}

// With tickAll false, tick is ignored and each row shows the column's present visibility. Either
// way the rows return to the grid's order, dropping moves not yet confirmed.
void TSetColumn_F::FillList(bool tickAll, bool tick)
{
    m_list->clear();
    if (!TargetGrid)
        return;
    for (int i = 0; i < TargetGrid->columnCount(); ++i) {
        const TDataGrid::Column& c = TargetGrid->column(i);
        if (c.minWidth == 16)
            continue;  // hidden for good: the operator may not see it
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(ColCaption, TargetGrid->columnCaption(i));
        // Without the drop flag a dragged row can only land between others, never become a child,
        // which the loops over top-level items would miss.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
        const bool on = tickAll ? tick : c.visible;
        item->setCheckState(ColShow, on ? Qt::Checked : Qt::Unchecked);
        item->setText(ColName, c.name);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    TLCustomizeChangeNode();
}

// With three rows, the first allows only down and the last only up; with no current row the index
// is -1 and both are disabled.
void TSetColumn_F::TLCustomizeChangeNode()
{
    const int at = m_list->indexOfTopLevelItem(m_list->currentItem());
    const int n = m_list->topLevelItemCount();
    m_btnUp->setEnabled(at > 0);
    m_btnDown->setEnabled(at >= 0 && at < n - 1);
}

void TSetColumn_F::moveCurrent(int step)
{
    QTreeWidgetItem* item = m_list->currentItem();
    const int at = m_list->indexOfTopLevelItem(item);
    const int to = at + step;
    // No current row gives -1, and a step of 1 would turn that into a valid 0, so the start is
    // tested as well as the target.
    if (at < 0 || to < 0 || to >= m_list->topLevelItemCount())
        return;
    m_list->takeTopLevelItem(at);
    m_list->insertTopLevelItem(to, item);
    // Taking the row out made another one current; selecting it again lets repeated clicks carry
    // the same row on.
    m_list->setCurrentItem(item);
    TLCustomizeChangeNode();
}

void TSetColumn_F::btnUpClick() { moveCurrent(-1); }
void TSetColumn_F::btnDownClick() { moveCurrent(1); }

void TSetColumn_F::btnOkClick()
{
    if (TargetGrid) {
        // The listed columns take the list's order; columns hidden for good keep their places
        // after them.
        for (int pos = 0; pos < m_list->topLevelItemCount(); ++pos) {
            const QTreeWidgetItem* item = m_list->topLevelItem(pos);
            // Looked up afresh on each pass, because every move shifts the indexes of other
            // columns. Grid A, B, C with list C, A, B: C goes from 2 to 0, after which A is found
            // at 1, not 0.
            const int c = TargetGrid->columnIndexByName(item->text(ColName));
            if (c < 0)
                continue;
            // Set before the move, while c still points at this column.
            TargetGrid->editColumn(c).visible = item->checkState(ColShow) == Qt::Checked;
            TargetGrid->moveColumn(c, pos);
        }
        TargetGrid->applyColumns();
        TMVarsGrid::SyncBandVisible(TargetGrid);
        if (MVars)
            TMVarsGrid::SaveGridLayout(TargetGrid);
    }
    accept();
}
