// The warehouse quantity table against a real database: each kind's quantities per warehouse
// name with the item and column totals, the non-zero flag, the goods filter; the window opened
// through its hook: refusals, the panels, a run, narrowing to one goods item, and the issue
// table's option boxes remembered in "APara.ini".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/hooks/inventory.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "inventory/storequantity.h"
#include "inventory/tstorenum_f.h"
#include "inventorysession.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::TStoreNum_F;

namespace {

// Unit 01: warehouses 1 "主仓库", 2 "二号库" and 3 without a name; unit 02 one warehouse; unit 03
// only a nameless one. Goods G1, G2, G3 and the service item FW1.
QStringList fixtureRows()
{
    // One stock-in lot. The number serves as List_No and, behind RK, as InWare_No. Received less
    // issued is what remains in stock: 10 in and 4 out count as 10 for kind C and as 6 for kind D.
    auto lot = [](const char* unit, int no, const char* goods, int store, const char* batch, double in, double out) {
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, Batch_No, "
                              "In_Num, Out_Num) values ('%1', %2, 'RK%2', '%3', %4, '%5', %6, %7)")
            .arg(QLatin1String(unit)).arg(no).arg(QLatin1String(goods)).arg(store).arg(QLatin1String(batch)).arg(in).arg(out);
    };
    // Shared by the two tables that differ in name alone here; the multi-argument arg fills the
    // table and column names in one step before the values follow. The unit is fixed to 01.
    auto line = [](const char* table, const char* numCol, int no, const char* goods, int store, double num) {
        return QStringLiteral("insert into %1 (ComUnit_ID, List_No, Material_ID, StorePos_ID, %2) values ('01', %3, "
                              "'%4', %5, %6)")
            .arg(QLatin1String(table), QLatin1String(numCol)).arg(no).arg(QLatin1String(goods)).arg(store).arg(num);
    };
    // What counts for kind F is held less released: 5 and 2 leave 3, 4 and 4 leave 0, and 1 and 3
    // give -2. The last two must not appear in the table, even with the non-zero flag off.
    auto hold = [](int no, const char* goods, int store, double num, double out) {
        return QStringLiteral("insert into aHold (ComUnit_ID, List_No, Hold_No, Material_ID, StorePos_ID, Hold_Num, "
                              "OutH_Num) values ('01', %1, 'YL%1', '%2', %3, %4, %5)")
            .arg(no).arg(QLatin1String(goods)).arg(store).arg(num).arg(out);
    };
    // Issues name their warehouse in OStorePos_ID, unlike the other tables, which use StorePos_ID.
    auto out = [](int no, const char* goods, int store, double num) {
        return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, "
                              "PerOut_Num) values ('01', %1, 'CK%1', '%2', %3, %4)")
            .arg(no).arg(QLatin1String(goods)).arg(store).arg(num);
    };
    // The rows are chosen so that a wrong filter shows in the totals: 100 pieces of G1 in unit 02,
    // and FW1 with 5 received and 1 issued. O''Neil is the SQL spelling of a name with an
    // apostrophe. G1 is the one item given a unit, an origin and a cost price.
    return {
        "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
        "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_Unit, Create_Addr, Cost_Price, "
        "Use_Flag) values ('G1', '阿司匹林', '100mg', '01', '北京', 1234.5, 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '布洛芬', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G3', 'O''Neil', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW1', '洗车', 'Y')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 3, '')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '分店库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('03', 1, '')",
        lot("01", 1, "G1", 1, "A1", 10, 4),
        lot("01", 2, "G1", 2, "A2", 5, 0),
        lot("01", 3, "G2", 1, "", 3, 3),
        lot("01", 4, "G3", 2, "B9", 2, 0),
        lot("01", 5, "G3", 2, "B2", 1, 1),
        lot("01", 6, "FW1", 1, "", 5, 0),
        lot("02", 7, "G1", 1, "Z9", 100, 0),
        line("aIndent", "In_Num", 1, "G2", 2, 4),
        line("aReceipt", "In_Num", 1, "G3", 1, 6),
        hold(1, "G1", 1, 5, 2),
        hold(2, "G1", 2, 4, 4),
        hold(3, "G2", 2, 1, 3),
        out(1, "G1", 1, 2),
        out(2, "G3", 2, 1.5),
        out(3, "FW1", 1, 1),
    };
}

// The named warehouses of unit 01 in column order; quantities and sums come back in the same
// order.
const QStringList kStores{QStringLiteral("主仓库"), QStringLiteral("二号库")};

// "id:cell|cell=total" per item, then "合计:sum|sum=total".
QString tableText(const inventory::StoreQuantityTable& t)
{
    QStringList out;
    // A quantity of 0 becomes an empty cell while totals go through FormatNum and keep their 0. An
    // item that nets to nothing therefore reads "G2:|=0".
    auto cells = [](const QList<double>& values) {
        QStringList c;
        for (double v : values)
            c << inventory::StoreQuantityCell(v);
        return c.join(QLatin1Char('|'));
    };
    for (const inventory::StoreQuantityItem& i : t.items)
        out << i.materialId + QLatin1Char(':') + cells(i.quantities) + QLatin1Char('=') + TMVarsFormat::FormatNum(i.total);
    out << QStringLiteral("合计:") + cells(t.storeSums) + QLatin1Char('=') + TMVarsFormat::FormatNum(t.total);
    return out.join(QStringLiteral(", "));
}

// The grid as shown: "row:id:cells=total" per data row, the total row last.
QString gridText(const TStoreNum_F* w)
{
    QStringList out;
    const QTableWidget* g = w->StringGrid1;
    // Row 0 holds the captions, so the data starts at 1. The total row has no number in its first
    // column and so begins with a bare colon.
    for (int r = 1; r < g->rowCount(); ++r) {
        QStringList cells;
        // The warehouse columns lie between the fixed columns and the remark column, whose
        // position moves with the number of warehouses.
        for (int c = TStoreNum_F::ColFirstStore; c < w->remarkColumn(); ++c)
            cells << GridCell(g, c, r);
        out << GridCell(g, 0, r) + QLatin1Char(':') + GridCell(g, TStoreNum_F::ColId, r) + GridCell(g, TStoreNum_F::ColName, r).trimmed()
                   + QLatin1Char(':') + cells.join(QLatin1Char('|')) + QLatin1Char('=') + GridCell(g, TStoreNum_F::ColTotal, r);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

// Starts each test with a seeded session under the operator ADMIN; show() wraps the modal window
// so that a test supplies just the checks to run on it.
class StoreQuantities : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInventorySession(db, fixtureRows());
        TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
        // A day later than the report date that show() passes, so the test can tell the date in
        // the title line, 2026-12-16, from the one in the footer, 2026-12-15.
        TMVarsFormat::SysDate = QStringLiteral("2026-12-16");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-16");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    // The hook as the report centre calls it, fn run on the shown window, which is then closed.
    void show(QChar kind, bool nonZero, const std::function<void(TStoreNum_F*)>& fn)
    {
        // The callback is registered before the hook is called because the hook does not return
        // while its modal window is open.
        FormDriver d;
        d.whenModal<TStoreNum_F>([fn](TStoreNum_F* w) {
            fn(w);
            // Ends the modal window so that the hook can return. A failed ASSERT inside fn leaves
            // fn alone, so this line is still reached and the test does not hang.
            w->close();
        });
        // The condition refers to the table by the alias a and has one placeholder, bound to the
        // single value 01.
        hooks::inventory::ShowStoreQuantityTable(kind, QStringLiteral("李四"), nonZero, QStringLiteral("本月"),
                                                 QStringLiteral(" and a.ComUnit_ID = ? "), {QStringLiteral("01")},
                                                 QStringLiteral("2026-12-15"));
        // Zero pending means that the window did appear and fn ran; otherwise its checks would
        // have been skipped without notice.
        EXPECT_EQ(d.pendingModals(), 0);
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
};

// Each kind's quantities per warehouse; another unit, the nameless warehouse and service items
// never count; the non-zero flag drops an item that nets to 0; a goods number narrows.
TEST_F(StoreQuantities, EachKindPerWarehouseWithTotals)
{
    // An empty goods number means no narrowing. The expected text is in the form tableText
    // produces.
    struct Case {
        char kind;
        bool nonZero;
        const char* goods;
        const char* table;
    };
    // For kind C, G3 adds its lots 2 and 1 to 3. For kind D the second lot is used up, so 2 is
    // left, and G2 with 3 in and 3 out appears as 0 just when the non-zero flag is off. Kind E
    // sums 2 and 1.5 to 3.5. The unknown G9 leaves the total row alone.
    const QList<Case> cases{
        {'A', true, "", "G2:|4=4, 合计:|4=4"},
        {'B', true, "", "G3:6|=6, 合计:6|=6"},
        {'C', true, "", "G1:10|5=15, G2:3|=3, G3:|3=3, 合计:13|8=21"},
        {'D', true, "", "G1:6|5=11, G3:|2=2, 合计:6|7=13"},
        {'D', false, "", "G1:6|5=11, G2:|=0, G3:|2=2, 合计:6|7=13"},
        {'D', true, "G3", "G3:|2=2, 合计:|2=2"},
        {'E', true, "", "G1:2|=2, G3:|1.5=1.5, 合计:2|1.5=3.5"},
        {'F', true, "", "G1:3|=3, 合计:3|=3"},
        {'F', false, "", "G1:3|=3, 合计:3|=3"},
        {'D', true, "G9", "合计:|=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + (c.nonZero ? " non-zero " : " all ") + c.goods);
        inventory::StoreQuantityRequest r;
        r.kind = QLatin1Char(c.kind);
        r.nonZeroOnly = c.nonZero;
        // The unit restriction arrives as condition text with its bound value, as the report
        // centre passes it; the goods number is a separate member on top of it.
        r.condition = QStringLiteral(" and a.ComUnit_ID = ? ");
        r.conditionValues = {QStringLiteral("01")};
        r.materialId = QLatin1String(c.goods);
        r.unit = QStringLiteral("01");
        r.storeNames = kStores;
        const inventory::StoreQuantityTable t = inventory::ComputeStoreQuantities(r);
        // A table without items is still a success, as the G9 case shows.
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(tableText(t), QString::fromUtf8(c.table));
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
}

// Nothing opens without right D3 or without a named warehouse in the unit.
TEST_F(StoreQuantities, RefusedOpeningsOpenNothing)
{
    struct Case {
        const char* name;
        const char* unit;
        QStringList rights;
        const char* message;
    };
    // The first operator does hold a right, but not D3. Unit 03 has a warehouse without a name and
    // unit 09 has none, and both get the same message.
    const QList<Case> cases{
        {"no right", "01", {QStringLiteral("CM")}, "权限不够，请与超级管理员联系！"},
        {"only a nameless warehouse", "03", {QStringLiteral("D3")}, "没有满足条件的仓库！"},
        {"no warehouse", "09", {QStringLiteral("D3")}, "没有满足条件的仓库！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same text, so a message left from the one before could pass for the
        // new one.
        msgs.clear();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("OPER01"), c.rights));
        TDBVarUnit::CurComUnit_ID = QLatin1String(c.unit);
        // Calls the creating function directly instead of the hook, since its return value shows
        // the refusal as a null pointer and no modal window needs driving.
        inventory::TStoreNum_F* w = inventory::CreateStoreQuantityTable({QLatin1Char('D'), {}, true, {}, {}, {}, {}});
        EXPECT_EQ(w, nullptr);
        // Does nothing for the expected null and disposes of the window if one was created after
        // all.
        delete w;
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.message));
    }
}

// The hook opens the table maximised with its panels; a run fills the rows and the total row, and
// a goods number typed afterwards narrows the table to that item at once.
TEST_F(StoreQuantities, WindowRunsAndNarrowsToAGoodsItem)
{
    show(QLatin1Char('D'), true, [this](TStoreNum_F* w) {
        EXPECT_TRUE(w->isMaximized());
        EXPECT_EQ(w->pCaption->text(), QStringLiteral("仓库库存数量表"));
        EXPECT_EQ(w->pTitle->text(), QStringLiteral("   本月"));
        EXPECT_EQ(w->pSubTitle->text(), QStringLiteral("单位名称：总店  日期：2026-12-16   所有仓库"));
        EXPECT_EQ(w->pFooter->text(), QStringLiteral("  制表人：李四   制表日期：2026-12-15"));
        QStringList captions;
        // Starts after the row number column and skips hidden ones. Origin, cost price and batch
        // exist in the grid for this kind too, so they must be hidden to stay out of the list.
        for (int c = 1; c < w->StringGrid1->columnCount(); ++c)
            if (!w->StringGrid1->isColumnHidden(c))
                captions << GridCell(w->StringGrid1, c, 0);
        EXPECT_EQ(captions.join(QLatin1Char(',')), QStringLiteral("商品编号,商品名称,规格型号,单位,合 计,主仓库,二号库,备 注"));
        for (QCheckBox* box : {w->cbCreateAddr, w->cbCostPrice, w->cbBatchNo})
            EXPECT_TRUE(box->isHidden());
        // Before the first run there is nothing to save or to narrow, so both controls wait for
        // btnOK.
        EXPECT_FALSE(w->btnSave->isEnabled());
        EXPECT_FALSE(w->eMaterial_ID->isEnabled());

        FormDriver d(w);
        ASSERT_TRUE(d.click(QStringLiteral("btnOK")));
        // G2 nets to 0 and is dropped, and the remaining rows are numbered 1 and 2 without a gap.
        // The sums are 6 in the first warehouse and 5 plus 2 in the second.
        EXPECT_EQ(gridText(w), QStringLiteral("1:G1阿司匹林:6|5=11, 2:G3O'Neil:|2=2, :合 计:6|7=13"));
        EXPECT_EQ(GridCell(w->StringGrid1, TStoreNum_F::ColUnit, 1), QStringLiteral("盒"));
        EXPECT_TRUE(w->btnSave->isEnabled());
        ASSERT_TRUE(w->eMaterial_ID->isEnabled());

        // Setting the text is enough: no key press or second click on btnOK follows, so the window
        // reacts to the change itself.
        w->eMaterial_ID->setText(QStringLiteral("G3"));
        EXPECT_EQ(w->eMaterial_Name->text(), QStringLiteral("O'Neil"));
        // G3 has nothing in the first warehouse. Its own cell stays empty there, while the total
        // row shows 0, unlike the computed table, whose sum cell is empty.
        EXPECT_EQ(gridText(w), QStringLiteral("1:G3O'Neil:|2=2, :合 计:0|2=2"));
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    });
}

// The issue table offers its three boxes by right and parameter, each as "APara.ini" [Prn] last
// held it; a batch column shown before a run asks for one; only the shown boxes are written.
TEST_F(StoreQuantities, IssueTableBoxesAreRemembered)
{
    SysPara.ViewBatch_No = QStringLiteral("Y");
    // Without this right the cost price box is hidden, even though the setting written next says
    // Y. That Y must neither bring the column back nor be overwritten on closing.
    CurOperator.Power_P1 = false;
    TDBVarSetup::WriteAPara({{QStringLiteral("Prn"), QStringLiteral("OutNumCostPrice"), QStringLiteral("Y")}});
    show(QLatin1Char('E'), true, [this](TStoreNum_F* w) {
        EXPECT_EQ(w->pCaption->text(), QStringLiteral("仓库出库数量表"));
        EXPECT_FALSE(w->cbCreateAddr->isHidden());
        EXPECT_TRUE(w->cbCostPrice->isHidden());
        EXPECT_TRUE(w->StringGrid1->isColumnHidden(TStoreNum_F::ColCostPrice));
        EXPECT_FALSE(w->cbBatchNo->isHidden());
        // Nothing has been stored for the origin box yet, and that counts as unchecked.
        EXPECT_FALSE(w->cbCreateAddr->isChecked());
        EXPECT_TRUE(w->StringGrid1->isColumnHidden(TStoreNum_F::ColOrigin));
        FormDriver d(w);
        // The origin column follows its box at once. The batch column does too, but its contents
        // come from a run, hence the message after the next click.
        ASSERT_TRUE(d.click(w->cbCreateAddr));
        EXPECT_FALSE(w->StringGrid1->isColumnHidden(TStoreNum_F::ColOrigin));
        ASSERT_TRUE(d.click(w->cbBatchNo));
        EXPECT_FALSE(w->StringGrid1->isColumnHidden(TStoreNum_F::ColBatch));
        EXPECT_EQ(msgs.last(), QStringLiteral("请点击统计按钮刷新批号"));
    });
    // A missing key reads as "?", so it cannot be mistaken for a stored N. The values are read
    // once show() has returned, when the window is closed.
    auto ini = [](const char* key) { return TDBVarSetup::ReadAPara(QStringLiteral("Prn"), QLatin1String(key), QStringLiteral("?")); };
    EXPECT_EQ(ini("OutNumCreateAddr"), QStringLiteral("Y"));
    EXPECT_EQ(ini("OutNumBatNo"), QStringLiteral("Y"));
    EXPECT_EQ(ini("OutNumCostPrice"), QStringLiteral("Y"));  // hidden: left as it was

    // With the right granted, the cost price box appears and takes up the Y that the first window
    // left untouched.
    CurOperator.Power_P1 = true;
    // Removes the batch message of the first window, because the end of this one expects no
    // message.
    msgs.clear();
    show(QLatin1Char('E'), true, [this](TStoreNum_F* w) {
        EXPECT_TRUE(w->cbCreateAddr->isChecked());
        EXPECT_TRUE(w->cbBatchNo->isChecked());
        EXPECT_FALSE(w->cbCostPrice->isHidden());
        EXPECT_TRUE(w->cbCostPrice->isChecked());
        FormDriver d(w);
        ASSERT_TRUE(d.click(QStringLiteral("btnOK")));
        EXPECT_EQ(GridCell(w->StringGrid1, TStoreNum_F::ColOrigin, 1), QStringLiteral("北京"));
        // The stored 1234.5 is shown with two decimals and no thousands separator.
        EXPECT_EQ(GridCell(w->StringGrid1, TStoreNum_F::ColCostPrice, 1), QStringLiteral("1234.50"));
        // One batch number is shown per item although both have two lots: A2 rather than A1 for
        // G1, and B9 rather than B2 for G3, even though B2 has the later List_No.
        EXPECT_EQ(GridCell(w->StringGrid1, TStoreNum_F::ColBatch, 1), QStringLiteral("A2"));
        EXPECT_EQ(GridCell(w->StringGrid1, TStoreNum_F::ColBatch, 2), QStringLiteral("B9"));
        // Leaves the cost price off, to be stored as N. The batch box is then switched off and on
        // again, so it ends as Y, and since a run has already been made, showing the column asks
        // for nothing.
        ASSERT_TRUE(d.click(w->cbCostPrice));
        ASSERT_TRUE(d.click(w->cbBatchNo));
        ASSERT_TRUE(d.click(w->cbBatchNo));
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    });
    EXPECT_EQ(ini("OutNumCostPrice"), QStringLiteral("N"));
    EXPECT_EQ(ini("OutNumBatNo"), QStringLiteral("Y"));

    // Other kinds neither show nor write the boxes.
    TDBVarSetup::WriteAPara({{QStringLiteral("Prn"), QStringLiteral("OutNumCreateAddr"), QStringLiteral("N")}});
    // The batch setting is still Y from the window before, yet the column stays hidden, so stored
    // choices have no effect on this kind.
    show(QLatin1Char('C'), true, [](TStoreNum_F* w) {
        EXPECT_TRUE(w->cbCreateAddr->isHidden());
        EXPECT_TRUE(w->StringGrid1->isColumnHidden(TStoreNum_F::ColOrigin));
        EXPECT_TRUE(w->StringGrid1->isColumnHidden(TStoreNum_F::ColBatch));
    });
    EXPECT_EQ(ini("OutNumCreateAddr"), QStringLiteral("N"));
}

} // namespace PRADOMI_TEST_FILE
