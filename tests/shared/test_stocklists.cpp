// The stock and reservation lists of one goods item, and the grid popup that shows the held ones.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/hooks/shared.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "shared/pickers/gridpopup.h"
#include "shared/pickers/stocklists.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/schemadatabase.h"
#include "pickers_fixture.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// G1 in unit "01": store 1 lots B1 (6 left, audited, 5.00 each), B2 (5 left, not audited), B3 (1,
// needs no audit); store 2 sums to zero; store 3 below zero (-2). Unit "02" holds a lot too.
// Reservations of G1 in store 1: 4 open, 3 partly issued (1 issued), 9 fully issued, 7 voided.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '阿司匹林', '100mg', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 3, '三号库')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 1, 'RK1', 'G1', 1, 10, 4, 0, 5, 'V', 'B1')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Batch_No) values ('01', 2, 'RK2', 'G1', 1, 5, 0, 0, 6, 'B2')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 3, 'RK3', 'G1', 1, 1, 0, 0, 6, 'D', 'B3')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 4, 'RK4', 'G1', 2, 3, 3, 0, 5, 'V', 'B1')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 5, 'RK5', 'G1', 3, 1, 3, 0, 5, 'V', 'B1')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('02', 6, 'RK6', 'G1', 1, 50, 0, 0, 5, 'V', 'B1')",
    "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, StorePos_ID, Hold_Num, OutH_Num, "
    "Retail_Price, Hold_State) values ('01', 1, 'YL1', 1, 'G1', 1, 4, 0, 10, 'N')",
    "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, StorePos_ID, Hold_Num, OutH_Num, "
    "Retail_Price, Hold_State) values ('01', 2, 'YL2', 1, 'G1', 1, 3, 1, 10, 'G')",
    "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, StorePos_ID, Hold_Num, OutH_Num, "
    "Retail_Price, Hold_State) values ('01', 3, 'YL3', 1, 'G1', 1, 9, 9, 10, 'E')",
    "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, StorePos_ID, Hold_Num, OutH_Num, "
    "Retail_Price, Hold_State) values ('01', 4, 'YL4', 1, 'G1', 1, 7, 0, 10, 'C')",
};

// The condition starts with "and", so it can only be added after a where clause that already has a
// condition.
const QString kG1 = QStringLiteral(" and Material_ID='G1' ");

// Fields not set here keep their defaults, and the tests switch on what they need. The SQL that is
// run comes from the Firebird setting; for the other dialect just the text is checked.
PickEnv context(bool fb = true)
{
    PickEnv c;
    c.firebird = fb;
    c.goodsTitle = QStringLiteral("商品");
    c.unit = QStringLiteral("01");
    return c;
}

// Gives one string per row, the named fields as numbers joined by a slash, such as "5/30". Going
// through double makes 5 and 5.00 equal, and sorting makes the row order of the query irrelevant.
QStringList rowsOf(const TestDatabase& db, const QString& sql, const QStringList& fields)
{
    QStringList out;
    for (const auto& r : sqlrows::rows(db, sql)) {
        QStringList k;
        for (const auto& f : fields)
            k << QString::number(r.value(f.toUpper()).toDouble()).replace(QLatin1String("nan"), QString());
        out << k.join('/');
    }
    // This is string order: "-2" comes before "1" because the minus sign sorts before digits.
    // Expected lists must be written in the same order.
    out.sort();
    return out;
}

// A table cell that was never filled has no item, so the null check turns it into an empty text.
QString cellText(QTableWidget* g, int row, int col)
{
    return g->item(row, col) ? g->item(row, col)->text() : QString();
}

} // namespace

// The base fixture takes the rows and provides the db that the tests query.
class StockLists : public PickerDatabaseTest {
protected:
    StockLists() : PickerDatabaseTest(kRows) {}
};

// The eight stock variants and the two reservation variants: columns, captions and rows.
TEST_F(StockLists, VariantsByParameterAndRight)
{
    // The flags choose a variant and cols is its column count. Four columns are common to all; the
    // value adds one, the batch three and the held quantity one, so "held batch value" has 4 + 1 +
    // 3 + 1 = 9.
    struct Case {
        const char* name;
        bool hold, batch, p1, audit;
        int cols;
        QStringList sumRows;  // StorePos sums ("Remain_Num/Remain_Amt" per row, sorted)
    };
    // Stock is In_Num less Out_Num: lot B1 has 10 - 4 = 6, worth 6 * 5 = 30. Per store the three
    // lots add up to 6 + 5 + 1 = 12 and 30 + 30 + 6 = 66. Store 2 comes to zero and is left out,
    // while the negative store 3 stays. The 50 of unit "02" must not appear. Audited only leaves 6
    // in store 1: neither B2, without a state, nor B3, with state 'D', is counted.
    const QList<Case> cases = {
        {"batch value", false, true, true, false, 8, {"-2/-10", "1/6", "5/30", "6/30"}},
        {"batch", false, true, false, false, 7, {"-2", "1", "5", "6"}},
        {"store value", false, false, true, false, 5, {"-2/-10", "12/66"}},
        {"store", false, false, false, false, 4, {"-2", "12"}},
        {"store audited only", false, false, false, true, 4, {"-2", "6"}},
        {"held batch value", true, true, true, false, 9, {"-2/-10", "1/6", "5/30", "6/30"}},
        {"held batch", true, true, false, false, 8, {"-2", "1", "5", "6"}},
        {"held store value", true, false, true, false, 6, {"-2/-10", "12/66"}},
        {"held store", true, false, false, false, 5, {"-2", "12"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PickEnv c = context();
        c.viewHold = k.hold;
        c.byBatch = k.batch;
        c.p1 = k.p1;
        c.needInAudit = k.audit;
        const PickerSql p = ListStockSql(kG1, c);
        ASSERT_EQ(p.fields.size(), k.cols);
        EXPECT_EQ(p.captions.size(), k.cols);
        EXPECT_EQ(p.searchCol, 3);
        EXPECT_EQ(p.captions.mid(0, 4), (QStringList{"商品名称", "规格型号", "仓　库", "库存数量"}));
        EXPECT_EQ(p.fields.contains("Remain_Amt"), k.p1);
        EXPECT_EQ(p.captions.contains("批 号"), k.batch);
        // The held quantity has to be the last column, after the optional value and batch columns.
        EXPECT_EQ(p.fields.last() == "HoldNum", k.hold);
        EXPECT_TRUE(p.sql.contains("sum(Remain_Num) as Remain_Num"));
        // The other dialect wraps the same sum in a numeric cast. This statement is compared as
        // text and not run.
        EXPECT_TRUE(ListStockSql(kG1, context(false)).sql.contains("cast(sum(Remain_Num) as numeric(18,"));
        // The amount is read just where the variant has that column, so the row strings have one
        // or two parts to match sumRows.
        QStringList sumFields{"Remain_Num"};
        if (k.p1)
            sumFields << "Remain_Amt";
        EXPECT_EQ(rowsOf(db, p.sql, sumFields), k.sumRows) << qPrintable(p.sql);
    }
    // Both forms sum the same reservations. The amount is the open quantity times the retail
    // price: (4 + 2) * 10 = 60.
    for (const bool p2 : {true, false}) {
        PickEnv c = context();
        c.p2 = p2;
        const PickerSql h = ListHoldNumSql(kG1, c);
        EXPECT_EQ(h.fields.size(), p2 ? 5 : 4);
        EXPECT_EQ(h.captions.last(), p2 ? QStringLiteral("预留金额") : QStringLiteral("预留数量"));
        // Open 4 plus the unissued 2 of the partly issued one; issued and voided ones do not count.
        EXPECT_EQ(rowsOf(db, h.sql, p2 ? QStringList{"Hold_Num", "Hold_Amt"} : QStringList{"Hold_Num"}),
                  QStringList{p2 ? "6/60" : "6"});
    }
}

// With reservations in use the list opens in the grid popup: held quantity per store on every
// batch row, totals shown at once, numbers right-aligned, browse-only caption.
TEST_F(StockLists, HeldListInTheGridPopup)
{
    ScriptedMessages msgs;
    // These globals stand in for the PickEnv of the test above and choose the "held batch value"
    // variant with its nine fields.
    SysPara.ViewHold = QStringLiteral("Y");
    SysPara.ViewBatch_No = QStringLiteral("Y");
    CurOperator.Power_P1 = true;
    // The second entry becomes the window title. The first must be empty again after the list has
    // closed.
    CodeResult.crFields = QStringList{"*", "最新库存"};
    FormDriver d;
    bool seen = false;
    // The handler has to be registered before ListStock opens the popup, since it runs while the
    // popup is up and is what closes it.
    d.whenModal<TPopGrid_F>([&](TPopGrid_F* w) {
        seen = true;
        auto* g = w->StringGrid1;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("最新库存"));
        EXPECT_FALSE(w->btnOK->isVisibleTo(w));
        EXPECT_EQ(w->btnCancel->text(), QStringLiteral("返回&C"));
        // The nine fields follow a running number in column 0, which shifts each field one column
        // to the right.
        EXPECT_EQ(g->columnCount(), 10);
        // Row 0 holds the captions. Below it are the three lots of store 1 and the one of store 3.
        EXPECT_EQ(g->rowCount(), 5);
        EXPECT_EQ(cellText(g, 0, 9), QStringLiteral("预留数量"));
        int store1 = 0;
        for (int r = 1; r < g->rowCount(); ++r) {
            EXPECT_EQ(cellText(g, r, 0), QString::number(r));
            if (cellText(g, r, 3) == QStringLiteral("主仓库")) {
                ++store1;
                // Reservations belong to a store and not to a lot, so the 4 + 2 = 6 held in store
                // 1 is repeated on each of its lots. Adding up this column would count it three
                // times.
                EXPECT_EQ(TMVarsFormat::SafeStrToFloat(cellText(g, r, 9)), 6);
            }
        }
        EXPECT_EQ(store1, 3);
        EXPECT_TRUE(w->pSum->isVisibleTo(w));
        EXPECT_TRUE(w->eSum->text().contains(QStringLiteral("库存数量总计：")));
        EXPECT_TRUE(w->eSum->text().contains(QStringLiteral("预留数量总计：")));
        // Takes the text after the caption up to the next space. The total includes the negative
        // store: 6 + 5 + 1 - 2 = 10.
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(w->eSum->text().section(QStringLiteral("库存数量总计："), 1).section(' ', 0, 0)), 10);
        // Column 4 is the quantity and column 1 the goods name. The alignment is tested as a bit
        // because the value may carry a vertical flag as well.
        EXPECT_TRUE(g->item(1, 4)->textAlignment() & Qt::AlignRight);
        EXPECT_TRUE(g->item(1, 1)->textAlignment() & Qt::AlignLeft);
        EXPECT_EQ(g->item(1, 4)->foreground().color(), QColor(Qt::blue));
        EXPECT_EQ(w->StatusPanel0->text(), QStringLiteral("记录数：4"));
        w->reject();
    });
    ListStock({}, kG1);
    // Without this check the test would pass even if no popup opened, as the expectations above
    // sit in the handler.
    EXPECT_TRUE(seen);
    // Leaving with the return button's way out hands no choice back to the caller.
    EXPECT_TRUE(CodeResult.crKind.isEmpty());
    EXPECT_TRUE(CodeResult.crFields.value(0).isEmpty());
}

// The grid popup's edge cases: an empty list, 27 fields, a hidden retail price, the export.
TEST_F(StockLists, GridPopupEdgeCases)
{
    ScriptedMessages msgs;
    FormDriver d;
    bool okIgnored = false;
    d.whenModal<TPopGrid_F>([&](TPopGrid_F* w) {
        // An empty result still shows the caption row and one blank row, so the row count does not
        // tell whether there is data.
        EXPECT_EQ(w->StringGrid1->rowCount(), 2);
        // OK on an empty list must not close the popup. The result is kept in okIgnored because w
        // is not to be used after the call returns.
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        okIgnored = w->isVisible();
        w->reject();
    });
    EXPECT_FALSE(ShowPopGrid(QStringLiteral("select Material_ID from aMaterial where Material_ID='none'"),
                             {"Material_ID"}, {"编号"}, 1, 1, {}));
    EXPECT_TRUE(okIgnored);

    QStringList fields, captions;
    QString select;
    // Builds "Retail_Price as F0,1.5 as F1," and so on up to F26, with names and captions in the
    // same order.
    for (int i = 0; i < 27; ++i) {
        fields << QStringLiteral("F%1").arg(i);
        captions << (i == 0 ? QStringLiteral("零售价") : QStringLiteral("包装数%1").arg(i));
        select += (i ? "," : "") + QStringLiteral("%1 as F%2").arg(i == 0 ? QStringLiteral("Retail_Price") : "1.5").arg(i);
    }
    fields[0] = QStringLiteral("Retail_Price");
    // The price must come back under its own name to match fields[0], so its alias is cut out
    // again.
    select.replace(QStringLiteral("Retail_Price as F0"), QStringLiteral("Retail_Price"));
    CurOperator.Power_P2 = false;
    QStringList exported;
    // The stub takes the place of the real export while it is in scope. It records the title and
    // the sheet name and reports success, so no file is written.
    HookStub<bool(QTableWidget*, const QString&, const QString&, const QString&)> excel(
        hooks::shared::StringGridToExcelFile,
        [&](QTableWidget*, const QString& title, const QString&, const QString& sheet) {
            exported << title << sheet;
            return true;
        });
    d.whenModal<TPopGrid_F>([&](TPopGrid_F* w) {
        auto* g = w->StringGrid1;
        // The 27 fields and the number column make 28, so the last caption, number 26, sits in
        // column 27.
        EXPECT_EQ(g->columnCount(), 28);
        EXPECT_EQ(cellText(g, 0, 27), QStringLiteral("包装数26"));
        // Without the right to it the price column stays in the grid, so the columns after it keep
        // their indexes.
        EXPECT_EQ(g->columnWidth(1), 0);  // retail price present, zero width
        // The totals have to be switched on before eSum is read.
        w->NViewSumClick();
        EXPECT_TRUE(w->eSum->text().contains(QStringLiteral("包装数26总计：")));
        w->Excel1->trigger();
        // With a row present OK is accepted, which is what makes ShowPopGrid return true below.
        w->btnOK->click();
    });
    EXPECT_TRUE(ShowPopGrid(QStringLiteral("select first 1 ") + select + QStringLiteral(" from aMaterial"), fields,
                            captions, 27, 1, {}));
    // Index 1 is the sheet name, after the title. If the export never ran, value() gives an empty
    // string and the check fails without an out-of-range access.
    EXPECT_EQ(exported.value(1), QStringLiteral("列表"));
}

} // namespace PRADOMI_TEST_FILE
