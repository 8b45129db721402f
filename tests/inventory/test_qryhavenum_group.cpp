// The group panel on the stock query's four pages, on the real schema: a header pulled up out of
// the page grid's header row and dropped on the panel groups that page's result with the page's
// group sums; a grouped row chosen is the row the commands act on; a double click shows the flat
// list again. Other query windows show no panel unless they ask for one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

#include <memory>

#include "core/grid/tdatagrid.h"
#include "core/grid/tgrouppanel.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/stockquery.h"
#include "inventory/tchkqry_f.h"
#include "inventory/tqryhavenum_f.h"
#include "inventorysession.h"
#include "support/formdriver.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using inventory::StockPage;
using inventory::TQryHaveNum_F;

namespace {

QString lot(int list, const char* goods, int store, const char* batch, double in, double out, const char* supplier)
{
    return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, Batch_No, "
                          "In_Num, Out_Num, Unit_Price, UnitPrice_Tax, Audit_State, Supplier_Com, In_Date) "
                          "values ('01', %1, 'RK%1', '%2', %3, '%4', %5, %6, 2, 2, 'V', '%7', '2026-12-01')")
        .arg(list).arg(QLatin1String(goods)).arg(store).arg(QLatin1String(batch)).arg(in).arg(out)
        .arg(QLatin1String(supplier));
}

// G1 in the main store over two batches from two suppliers (7 + 6 left), G2 in store 2 (4 left).
const QStringList kRows = {
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '华东医药')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S2', '华北医药')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '维生素C', 'Y')",
    lot(1, "G1", 1, "B1", 10, 3, "S1"),
    lot(2, "G1", 1, "B2", 6, 0, "S2"),
    lot(3, "G2", 2, "", 5, 1, "S1"),
};

// A group row's parts: the key with its row count first, then each group summary by caption.
QMap<QString, QString> groupParts(const QString& head)
{
    QMap<QString, QString> parts;
    const QStringList pieces = head.split(QStringLiteral("  "), Qt::SkipEmptyParts);
    parts[QStringLiteral("key")] = pieces.value(0) + QStringLiteral("  ") + pieces.value(1);
    for (const QString& p : pieces.mid(2)) {
        const qsizetype at = p.indexOf(QStringLiteral(": "));
        parts[p.left(at)] = p.mid(at + 2);
    }
    return parts;
}

} // namespace

class StockQueryGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInventorySession(db, kRows);
        SysPara.OriginTitle = QStringLiteral("产地");
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P6 = true;
        TMVarsForms::NewFormTitle = QStringLiteral("库存查询");
        // layouts of this test's own
        ::Setup.SysPath = db.folder().dataPath() + QStringLiteral("sys");
        QDir().mkpath(::Setup.SysPath);
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    SchemaDatabase db;
    ScriptedMessages msgs;
};

// On every page: the header pulled up is dropped on that page's panel; the rows group by it with
// the record count and the stock sum of each group; choosing any grouped row focuses a row of its
// group for the commands, and the grid menu opens over the groups; a double click ungroups.
TEST_F(StockQueryGroups, EveryPageGroupsByADraggedHeader)
{
    struct Case {
        StockPage page;
        const char* field;
        const char* caption;
        // "key  (rows)" -> record count, stock
        QMap<QString, QPair<QString, QString>> groups;
    };
    const QList<Case> cases = {
        {StockPage::Sum, "StorePos_Name", "仓库",
         {{"仓库: 主仓库  (1)", {"记录数1", "13"}}, {"仓库: 二号库  (1)", {"记录数1", "4"}}}},
        {StockPage::Memo, "Material_ID", "商品号",
         {{"商品号: G1  (2)", {"记录数2", "13"}}, {"商品号: G2  (1)", {"记录数1", "4"}}}},
        {StockPage::InRec, "StorePos_Name", "仓库",
         {{"仓库: 主仓库  (2)", {"记录数2", "13"}}, {"仓库: 二号库  (1)", {"记录数1", "4"}}}},
        {StockPage::HaveSupply, "SupplierCom_Name", "供应商",
         {{"供应商: 华东医药  (2)", {"记录数2", "11"}}, {"供应商: 华北医药  (1)", {"记录数1", "6"}}}},
    };
    auto w = std::make_unique<TQryHaveNum_F>();
    w->ApplyColumnVisibility();
    w->resize(1600, 800);
    w->show();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        w->setActivePage(k.page);
        ASSERT_TRUE(w->RunQuery()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        QApplication::processEvents();
        TDataGrid* grid = w->pageGrid(k.page);
        const QList<TGroupPanel*> panels = grid->findChildren<TGroupPanel*>();
        ASSERT_EQ(panels.size(), 1);
        TGroupPanel* panel = panels[0];
        EXPECT_EQ(panel->objectName(), QStringLiteral("pGroupPanel"));
        EXPECT_EQ(panel->text(), TGroupPanel::HintText());
        EXPECT_TRUE(panel->isVisibleTo(w.get()));

        // The header pulled up out of its row starts the drag of its field (recorded, not run).
        QStringList dragged;
        panel->setDragStarter([&dragged](const QString& field) { dragged << field; });
        QHeaderView* header = grid->view()->horizontalHeader();
        const int section = grid->model()->fieldIndex(QLatin1String(k.field));
        ASSERT_GE(section, 0);
        grid->view()->scrollTo(grid->model()->index(0, section));
        const QPoint at(header->sectionViewportPosition(section) + 3, header->height() / 2);
        const auto mouse = [header](QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
            QMouseEvent e(type, pos, header->viewport()->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &e);
        };
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(at.x(), -8), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPoint(at.x(), -8), Qt::NoButton);
        ASSERT_EQ(dragged, QStringList{QString::fromLatin1(k.field)});

        // ... and dropped on the panel (no drag loop runs offscreen: the handlers are called).
        QMimeData mime;
        mime.setData(TGroupPanel::FieldMime(), dragged[0].toUtf8());
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        panel->dragEnterEvent(&enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        panel->dropEvent(&drop);
        EXPECT_EQ(grid->groupField(), QString::fromLatin1(k.field));
        EXPECT_EQ(panel->text(), QStringLiteral("按“") + QString::fromUtf8(k.caption) + QStringLiteral("”分组（双击取消）"));
        QTreeView* tree = grid->groupView();
        EXPECT_TRUE(tree->isVisibleTo(w.get()));

        QMap<QString, QPair<QString, QString>> groups;
        const QAbstractItemModel* m = tree->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex head = m->index(g, 0);
            const QMap<QString, QString> parts = groupParts(head.data().toString());
            groups[parts[QStringLiteral("key")]] = {parts[QStringLiteral("商品号")], parts[QStringLiteral("库存数量")]};
            // every grouped row chosen focuses a row of its group
            const QString key = head.data().toString().section(QStringLiteral(": "), 1).section(QStringLiteral("  "), 0, 0);
            for (int r = 0; r < m->rowCount(head); ++r) {
                tree->setCurrentIndex(m->index(r, 1, head));
                EXPECT_EQ(w->currentValue(QLatin1String(k.field)), key) << qPrintable(key);
            }
        }
        QMap<QString, QPair<QString, QString>> expected;
        for (auto it = k.groups.begin(); it != k.groups.end(); ++it)
            expected[it.key()] = it.value();
        EXPECT_EQ(groups, expected);

        emit tree->customContextMenuRequested(QPoint(5, 5));
        EXPECT_TRUE(w->pmdxGrid->isVisible());
        w->pmdxGrid->hide();

        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        panel->mouseDoubleClickEvent(&dbl);
        EXPECT_EQ(grid->groupField(), QString());
        EXPECT_EQ(panel->text(), TGroupPanel::HintText());
        EXPECT_TRUE(grid->view()->isVisibleTo(w.get()));
    }
    w->close();
}

// The grouping chosen on a page's panel is kept with that page's layout and comes back on the next
// opening; the other pages stay flat.
TEST_F(StockQueryGroups, GroupingComesBackWithTheLayout)
{
    {
        TQryHaveNum_F w;
        w.pageGrid(StockPage::Memo)->findChild<TGroupPanel*>()->GroupBy(QStringLiteral("STOREPOS_NAME"));
        EXPECT_EQ(w.pageGrid(StockPage::Memo)->groupField(), QStringLiteral("StorePos_Name"));
        w.close();
    }
    TQryHaveNum_F w;
    for (int p = 0; p < inventory::kStockPageCount; ++p)
        TMVarsGrid::LoadGridLayout(w.pageGrid(StockPage(p)));
    for (int p = 0; p < inventory::kStockPageCount; ++p)
        EXPECT_EQ(w.pageGrid(StockPage(p))->groupField(),
                  StockPage(p) == StockPage::Memo ? QStringLiteral("StorePos_Name") : QString())
            << p;
    EXPECT_EQ(w.pageGrid(StockPage::Memo)->findChild<TGroupPanel*>()->text(), QStringLiteral("按“仓库”分组（双击取消）"));
    w.setActivePage(StockPage::Memo);
    ASSERT_TRUE(w.RunQuery());
    EXPECT_EQ(w.pageGrid(StockPage::Memo)->groupView()->model()->rowCount(), 2);
    w.close();
}

// Another query window of the family shows no group panel unasked.
TEST_F(StockQueryGroups, OtherQueryWindowsHaveNoPanel)
{
    auto w = std::make_unique<inventory::TChkQry_F>();
    EXPECT_TRUE(w->findChildren<TGroupPanel*>().isEmpty());
    EXPECT_NE(w->grid(), nullptr);
}

} // namespace PRADOMI_TEST_FILE
