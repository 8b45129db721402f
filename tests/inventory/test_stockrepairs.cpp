// The stock-in line repairs of the stock query window: the issued totals recomputed from the
// stock-out lines, one total set by hand on the in-record grid, valid dates and suppliers filled
// from lots of the same batch; each on the current unit only. Driven through the window's menu
// items (a stand-in window with the same objectNames) over a real schema database.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "core/upgrade/upgraderun.h"
#include "inventory/stockrepaircommands.h"
#include "inventory/stockrepairs.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

const QString kAsk = QStringLiteral("确实要自动校验库存吗？\r\n注：此操作将使 入库表的累计出库总数＝出库表的实际出库总数");
const QString kVerified = QStringLiteral("校验成功！请重新查看库存数量是否正确？");
const QString kPrompt = QStringLiteral("累计出库数量");

QString lot(const char* unit, int list, int kind, const char* outNum, const char* batch = "B1", const char* valid = "NULL",
            const char* supplier = "NULL")
{
    return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, iBillType_ID, Material_ID, StorePos_ID, "
                          "Batch_No, In_Num, Out_Num, In_Date, Valid_Date, Supplier_Com) values ('%1', %2, 'RK%2', %3, "
                          "'G1', 1, '%4', 20, %5, '2026-10-01', %6, %7)")
        .arg(QLatin1String(unit)).arg(list).arg(kind).arg(QLatin1String(batch), QLatin1String(outNum),
                                                          QLatin1String(valid), QLatin1String(supplier));
}

// A stock-out line of unit drawn from lot list of that unit; state NULL: a line saved without audit.
QString line(const char* unit, int order, int list, double num, const char* state)
{
    return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, "
                          "PerOut_Num, PerOut_Date, outList_No, OutInWare_No, Audit_State) values ('%1', %2, 'CK%2', 1, "
                          "'G1', 1, %3, '2026-12-01', %4, 'RK%4', %5)")
        .arg(QLatin1String(unit)).arg(order).arg(num).arg(list).arg(QLatin1String(state));
}

QString outNum(const SchemaDatabase& db, const char* unit, int list)
{
    return sqlrows::text(db, QStringLiteral("select Out_Num from aAuditor where ComUnit_ID='%1' and List_No=%2")
                                 .arg(QLatin1String(unit)).arg(list));
}

// The window's menu items and in-record grid by their objectNames, the component made last.
struct StandInWindow {
    QWidget w;
    QMenu* menu = new QMenu(&w);
    TDataGrid* grid = new TDataGrid(QStringLiteral("dxDBGrid3"), &w);

    StandInWindow()
    {
        w.setObjectName(QStringLiteral("TQryHaveNum_F"));
        for (const char* name : {"NAutoOut_Num", "NChangeOutNum", "NUpdateValidDate", "NUpdateSupplierCom"})
            menu->addAction(QString())->setObjectName(QLatin1String(name));
        new inventory::StockRepairCommands(&w);
    }
    void trigger(const char* name) { w.findChild<QAction*>(QLatin1String(name))->trigger(); }
    bool openInRec()
    {
        return grid->model()->open(QStringLiteral("select * from V_HaveNumInRec where ComUnit_ID=? order by List_No"),
                                   {QStringLiteral("01")});
    }
    QString focusedField(const char* field) const
    {
        const int row = grid->focusedRow();
        return row < 0 ? QString() : grid->model()->value(row, QLatin1String(field)).toString().trimmed();
    }
};

} // namespace

class StockRepairs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
};

// Every lot of the current unit reads the sum of the stock-out lines that took stock from it;
// a lot without such lines reads 0, whatever its kind; another unit's lots stay as they were.
TEST_F(StockRepairs, ReverificationSumsTheLinesThatTookStock)
{
    struct Case {
        const char* name;
        const char* unit;
        int list, kind;
        const char* before;
        QList<std::pair<double, const char*>> lines;  // quantity, audit state
        const char* after;
    };
    const QList<Case> cases = {
        {"two sales of 3 and 2 on a lot reading 7", "01", 1, 1, "7", {{3, "NULL"}, {2, "'D'"}}, "5"},
        {"stocktake lot without lines", "01", 2, 8, "4", {}, "0"},
        {"purchase lot whose lines were deleted", "01", 3, 1, "6", {}, "0"},
        {"passed counts, waiting and refused do not", "01", 4, 1, "6", {{3, "'V'"}, {2, "'I'"}, {1, "'U'"}}, "3"},
        {"a return goes back on its lot", "01", 5, 1, "9", {{4, "NULL"}, {-1, "NULL"}}, "3"},
        {"an empty total", "01", 6, 1, "NULL", {{4, "NULL"}}, "4"},
        {"already right", "01", 7, 1, "2", {{2, "NULL"}}, "2"},
        {"another unit's lot with the same number", "02", 1, 1, "9", {{1, "NULL"}}, "9"},
        {"another unit's stocktake lot", "02", 2, 8, "4", {}, "4"},
    };
    QStringList rows;
    int order = 0;
    for (const Case& c : cases) {
        rows << lot(c.unit, c.list, c.kind, c.before);
        for (const auto& [num, state] : c.lines)
            rows << line(c.unit, ++order, c.list, num, state);
    }
    ASSERT_EQ(sqlrows::write(db, rows), QString());

    StandInWindow win;
    msgs.answer(IDNO);
    win.trigger("NAutoOut_Num");
    EXPECT_EQ(outNum(db, "01", 1), "7") << "declined";

    msgs.answer(IDYES);
    win.trigger("NAutoOut_Num");
    EXPECT_EQ(msgs.texts(), QStringList({kAsk, kAsk, kVerified}));
    for (const Case& c : cases)
        EXPECT_EQ(outNum(db, c.unit, c.list), QLatin1String(c.after)) << c.name;
}

// A failing run changes nothing and says so after the executor's own report.
TEST_F(StockRepairs, AFailingReverificationChangesNothing)
{
    ASSERT_EQ(sqlrows::write(db, {lot("01", 1, 1, "7"), line("01", 1, 1, 3, "NULL"), lot("01", 2, 8, "4"),
                                  "create exception E_NO_UPDATE 'no update'",
                                  "create trigger T_NO_UPDATE for aAuditor before update as begin "
                                  "if (new.List_No = 2) then exception E_NO_UPDATE; end"}),
              QString());
    StandInWindow win;
    msgs.answer(IDYES);
    win.trigger("NAutoOut_Num");
    EXPECT_EQ(msgs.last(), QStringLiteral("校验失败，请重试！"));
    EXPECT_GE(msgs.shown.size(), 3);
    EXPECT_EQ(outNum(db, "01", 1), "7");
    EXPECT_EQ(outNum(db, "01", 2), "4");
}

// "调整累计出库数量" on the in-record grid's current lot: the number typed is written (never the
// text), the list read again and the lot focused again; anything else changes nothing.
TEST_F(StockRepairs, ManualAdjustmentWritesTheNumberAndFocusesTheLotAgain)
{
    ASSERT_EQ(sqlrows::write(db, {"insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')",
                                  lot("01", 1, 1, "7"), lot("01", 2, 1, "3"), lot("02", 2, 1, "3")}),
              QString());
    struct Case {
        const char* name;
        int choice;
        const char* typed;
        QStringList messages;
        const char* after;
    };
    const QList<Case> cases = {
        {"not a number", 1, "abc", {kPrompt, "请输入正确的数字"}, "3"},
        {"a text that only begins with a number", 1, "12.5;delete from aAuditor", {kPrompt, "请输入正确的数字"}, "3"},
        {"cancelled", 2, "12.5", {kPrompt}, "3"},
        {"a number", 1, " 12.5 ", {kPrompt}, "12.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Out_Num=3 where List_No=2"}), QString());
        StandInWindow win;
        ASSERT_TRUE(win.openInRec());
        win.grid->setFocusedCell(1, 0);
        ASSERT_EQ(win.focusedField("List_No"), "2");
        msgs.clear();
        msgs.answerInput(c.choice, QLatin1String(c.typed));
        win.trigger("NChangeOutNum");
        EXPECT_EQ(msgs.texts(), c.messages);
        EXPECT_EQ(outNum(db, "01", 2), QLatin1String(c.after));
        EXPECT_EQ(outNum(db, "02", 2), "3");
        EXPECT_EQ(outNum(db, "01", 1), "7");
        EXPECT_EQ(win.focusedField("List_No"), "2");
        EXPECT_EQ(win.focusedField("Out_Num"), QLatin1String(c.after));
    }
}

// The dialog proposes the lot's total; without the right XH, or without a row, nothing is asked.
TEST_F(StockRepairs, ManualAdjustmentNeedsARowAndTheRight)
{
    ASSERT_EQ(sqlrows::write(db, {lot("01", 1, 1, "7")}), QString());
    StandInWindow win;
    win.trigger("NChangeOutNum");
    EXPECT_EQ(msgs.shown.size(), 0) << "query closed";

    ASSERT_TRUE(win.openInRec());
    win.grid->setFocusedCell(0, 0);
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"EC"}));
    win.trigger("NChangeOutNum");
    EXPECT_EQ(outNum(db, "01", 1), "7");
    EXPECT_FALSE(msgs.texts().contains(kPrompt)) << "asked without the right";

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"EC", "XH"}));
    msgs.clear();
    msgs.answerInput(1, QStringLiteral("8"));
    win.trigger("NChangeOutNum");
    EXPECT_EQ(msgs.texts(), QStringList({kPrompt}));
    EXPECT_EQ(outNum(db, "01", 1), "8");
}

// "更新有效期" and "更新供应商": an empty value (or NULL) takes that of a lot of the same unit, goods
// item and batch; without one the lot keeps its own; other units' lots stay as they were.
TEST_F(StockRepairs, ValidDatesAndSuppliersFillFromTheSameBatch)
{
    struct Case {
        const char* name;
        const char* unit;
        int list;
        const char* batch;
        const char* before;
        const char* after;
    };
    const QList<Case> cases = {
        {"empty, a sibling has one", "01", 1, "B1", "''", "X1"},
        {"NULL, a sibling has one", "01", 2, "B1", "NULL", "X1"},
        {"the sibling", "01", 3, "B1", "'X1'", "X1"},
        {"empty, no sibling", "01", 4, "B2", "''", ""},
        {"NULL, no sibling", "01", 5, "B3", "NULL", ""},
        {"another unit, sibling only in the current unit", "02", 1, "B1", "''", ""},
    };
    for (const char* column : {"Valid_Date", "Supplier_Com"}) {
        SCOPED_TRACE(column);
        const bool valid = QLatin1String(column) == QLatin1String("Valid_Date");
        ASSERT_EQ(sqlrows::write(db, {"delete from aAuditor"}), QString());
        QStringList rows;
        for (const Case& c : cases) {
            const QByteArray v = QByteArray(c.before).replace("X1", valid ? "2027-06-30" : "S1");
            rows << lot(c.unit, c.list, 1, "0", c.batch, valid ? v.constData() : "NULL", valid ? "NULL" : v.constData());
        }
        ASSERT_EQ(sqlrows::write(db, rows), QString());
        StandInWindow win;
        msgs.clear();
        win.trigger(valid ? "NUpdateValidDate" : "NUpdateSupplierCom");
        EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("更新完毕")}));
        for (const Case& c : cases) {
            const QString sql = QStringLiteral("select coalesce(%1, '<null>') from aAuditor where ComUnit_ID='%2' and List_No=%3")
                                    .arg(QLatin1String(column), QLatin1String(c.unit)).arg(c.list);
            QString want = QString::fromUtf8(c.after).replace(QLatin1String("X1"), valid ? "2027-06-30" : "S1");
            if (QLatin1String(c.before) == QLatin1String("NULL") && want.isEmpty())
                want = QStringLiteral("<null>");
            EXPECT_EQ(sqlrows::text(db, sql), want) << c.name;
        }
    }
}

// A database of the previous structure gets the index the per-lot sums read through.
TEST_F(StockRepairs, UpgradeAddsTheLotIndexOfStockOutLines)
{
    const QString index = QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME='IDX_AOUTMEMO_LOT'");
    ASSERT_EQ(db.number(index), 3);
    ASSERT_EQ(sqlrows::write(db, {"drop index IDX_AOUTMEMO_LOT", "update sPaEx set Para_Name='346' where Para_ID='DBStruct_ID'"}),
              QString());
    ASSERT_EQ(db.number(index), 0);
    EXPECT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());
    EXPECT_EQ(db.number(index), 3);
}

} // namespace PRADOMI_TEST_FILE
