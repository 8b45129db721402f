// Receiving an order from a query grid in the order window's receive mode: what may be entered,
// "全部入库", the checks of the mode and the receiving with the caller found again on the order.
#include "indent_fixture.h"
#include "receivechecks.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "purchasing/tindent_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/operatorrights.h"
#include "support/recordingshell.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using shared::LineRole;

// Tests hand their expectations to onShow before calling receive(). The lambda then runs against
// the receiving window while it is open, and what follows receive() checks the outcome left in the
// database, the messages and the caller.
class InDentToStockTest : public InDentCallerTest {
protected:
    void SetUp() override
    {
        InDentCallerTest::SetUp();
        SysPara.ViewBatch_No = SysPara.ViewCreate_Date = SysPara.ViewValid_Date = QStringLiteral("Y");
        // The number format shows up later as RK261214001, RK261214002. The 24 in Valid_Year
        // counts as months: goods produced on 2026-11-01 are expected to be valid until
        // 2028-10-31.
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'",
                                      "update aMaterial set Valid_Year=24"}),
                  QString());
        // Two lines in warehouse 1, one in warehouse 2.
        purchasing::InDentDraft d = order(3);
        d.lines[2].storeId = QStringLiteral("2");
        no = purchasing::SaveNewInDent(d);
        ASSERT_FALSE(no.isEmpty());
        openCaller();
        // Whatever the preparation reported is dropped, because tests compare the complete list of
        // messages.
        msgs.clear();
    }

    // The hook works from the focused row of the caller, so the focus is set first. The call comes
    // back after onShow has run, which is why tests can check the results directly behind it.
    void receive()
    {
        caller.setFocusedCell(0, 0);
        hooks::purchasing::InDentToStock(&caller);
    }

    // Row 1 to 3 with this-time quantity, batch, production date and valid-until.
    static void enter(TInDent_F* w, const QList<QStringList>& rows)
    {
        // Grid row 0 is the header, so list entry 0 goes to row 1. value() gives an empty string
        // for a missing entry, so a short list empties the cell instead of failing.
        for (int r = 0; r < rows.size(); ++r) {
            w->setCell(LineRole::ThisNum, r + 1, rows[r].value(0));
            w->setCell(LineRole::BatchNo, r + 1, rows[r].value(1));
            w->setCell(LineRole::CreateDate, r + 1, rows[r].value(2));
            w->setCell(LineRole::ValidDate, r + 1, rows[r].value(3));
        }
    }

    // Every line received in full with a batch, confirmed; the bar's positions during the receiving.
    QList<int> receiveEverything(TInDent_F* w, RecordingShell& shell)
    {
        // The click fills the open quantities 1, 2 and 3; enter() then writes the same numbers
        // again together with the batches.
        w->cbAllIn->click();
        enter(w, {{"1", "B1", "", "20281031"}, {"2", "B2", "", "20281031"}, {"3", "B3", "", "20281031"}});
        // The answer must be waiting before the click, since the question is asked while the click
        // is still being handled.
        msgs.answer(IDYES);
        // Steps recorded while the window was opening would otherwise be mixed into the returned
        // list.
        shell.busySteps.clear();
        shell.busy = 0;
        w->btnOK->click();
        return shell.busySteps;
    }

    QString no;
};

// Covers the good case from the look of the window to the stored documents and the refreshed
// caller row.
TEST_F(InDentToStockTest, ReceivingTheWholeOrderWritesADocumentPerWarehouse)
{
    onShow = [this](TInDent_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("订单直接入库"));
        EXPECT_EQ(w->btnOK->text(), QStringLiteral("入库&S"));
        EXPECT_TRUE(w->btnOK->isEnabled());
        // The casts give the braced list one common element type; the loop could not deduce it
        // from different widget classes.
        for (QWidget* b : {static_cast<QWidget*>(w->btnPrint), static_cast<QWidget*>(w->btnAdd),
                           static_cast<QWidget*>(w->btnInsert), static_cast<QWidget*>(w->btnDelete)})
            EXPECT_TRUE(b->isHidden()) << qPrintable(b->objectName());
        EXPECT_TRUE(w->cbAllIn->isVisible());
        EXPECT_TRUE(w->eSumThis->isVisible());
        EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lSumThis"))->isVisible());
        // Checked in both directions: the four entry columns must be selectable and shown, and the
        // remaining ones must refuse the cursor. Column 0 is left out.
        for (int c = 1; c < w->StringGrid1->columnCount(); ++c) {
            const bool editable = QList<int>{w->col(LineRole::ThisNum), w->col(LineRole::BatchNo), w->col(LineRole::CreateDate),
                                             w->col(LineRole::ValidDate)}
                                      .contains(c);
            EXPECT_EQ(w->CellSelectable(c, 1), editable) << c;
            if (editable)
                EXPECT_FALSE(w->StringGrid1->isColumnHidden(c)) << c;
        }
        // "全部入库" fills what remains and clears it again.
        w->cbAllIn->click();
        EXPECT_EQ(w->cell(LineRole::ThisNum, 2), QStringLiteral("2"));
        // The three lines are open with 1, 2 and 3, so the sum is 6.
        EXPECT_EQ(w->eSumThis->text(), QStringLiteral("6"));
        w->cbAllIn->click();
        EXPECT_EQ(w->cell(LineRole::ThisNum, 2), QString());
        // A third click, so that the quantities are filled again before the receiving.
        w->cbAllIn->click();
        EnterReceiveRows(w, {{"1", "B1", "20261101", "20281031"}, {"2", "B2", "", "20281031"}, {"3", "B3", "", "20281031"}});
        msgs.answer(IDYES);
        w->btnOK->click();
        EXPECT_FALSE(w->isVisible());
    };
    receive();
    EXPECT_EQ(shown, 1);
    // The complete list is compared, so an additional message would fail the test too. The
    // question names the order number.
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("确实要将采购订单 ") + no
                                             + QStringLiteral(" 入库吗？\n提示：将按订单中仓库的个数生成多张入库单！"),
                                         QStringLiteral("直接入库成功！")}));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(texts("select InWare_No || ':' || StorePos_ID || ':' || aOrder_ID || ':' || Batch_No || ':' || "
                    "cast(Create_Date as date) from aAuditor order by List_No"),
              QStringList({"RK261214001:1:1:B1:2026-11-01", "RK261214001:1:2:B2:1900-01-01",
                           "RK261214002:2:1:B3:1900-01-01"}));
    // One distinct value means that no line was left in another state.
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"E"});
    // The caller's row shows the new state as text, while the table holds the code E.
    EXPECT_EQ(caller.model()->value(caller.focusedRow(), QStringLiteral("InDent_State")).toString().trimmed(),
              QStringLiteral("全部入库"));
}

// The second warehouse's lot fails: the failure is shown, nothing is stored, the window stays with
// its input; the bar moved on after the first warehouse only.
TEST_F(InDentToStockTest, AFailingReceivingKeepsTheWindowAndStoresNothing)
{
    // Declared outside the lambda because its busy flag is read again after receive().
    RecordingShell shell;
    // The division by zero hits just the rows of warehouse 2, so both rows of warehouse 1 have
    // been inserted by then and must be taken back.
    ASSERT_EQ(sqlrows::write(db, {"create trigger T_INDENTIN_FAIL for aAuditor before insert as begin "
                                  "if (new.StorePos_ID = 2) then new.In_Num = 1/0; end"}),
              QString());
    onShow = [this, &shell](TInDent_F* w) {
        // The positions fit 10 + 90 × lines written / 3: two lines give 70, and the 100 for the
        // third is missing.
        EXPECT_EQ(receiveEverything(w, shell), (QList<int>{10, 70}));  // two of three lines written before the failure
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_EQ(w->cell(LineRole::BatchNo, 3), QStringLiteral("B3"));
        EXPECT_EQ(w->cell(LineRole::ThisNum, 3), QStringLiteral("3"));
    };
    receive();
    EXPECT_EQ(shown, 1);
    EXPECT_NE(msgs.last(), QStringLiteral("直接入库成功！"));
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    // The receipts, the supplier's account and the received quantities on the order are checked
    // separately, since a partial rollback could leave one of them changed.
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    EXPECT_EQ(text("select cast(sum(InI_Num) as integer) from aIndent"), "0");
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"N"});
    // The bar must be gone after a failure as well.
    EXPECT_FALSE(shell.busyShown);
}

// A good receiving moves the bar after each warehouse: 2 of 3 lines, then all.
TEST_F(InDentToStockTest, TheBarFollowsTheWarehouses)
{
    RecordingShell shell;
    QList<int> steps;
    // The steps are carried out of the lambda by reference and compared after the window has
    // finished.
    onShow = [this, &shell, &steps](TInDent_F* w) { steps = receiveEverything(w, shell); };
    receive();
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(steps, (QList<int>{10, 70, 100}));
}

// The checks of the mode, each refusing (cursor on the cell, nothing written) or going on.
TEST_F(InDentToStockTest, ChecksOfTheMode)
{
    // The cases share one order, each opening the window anew. That works as long as no case
    // stores anything, which the count at the end confirms.
    for (const ReceiveCheckCase& c : ReceiveCheckCases()) {
        SCOPED_TRACE(c.what);
        onShow = [&](TInDent_F* w) { RunReceiveCheckCase(w, c, msgs); };
        receive();
    }
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
}

// Calls the grid's key handler directly with built events, so the result does not depend on
// keyboard focus.
TEST_F(InDentToStockTest, EnterOnBatchAndProductionDateFillsTheNextCells)
{
    onShow = [](TInDent_F* w) {
        const auto enterKey = [w] {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            w->GridKeyPress(&k);
        };
        struct Case {
            const char* batch;
            const char* made;
        };
        // The first eight digits of 202611019 form a date and become the production date. B1234
        // holds none and is copied as it stands.
        for (const Case c : {Case{"202611019", "20261101"}, Case{"B1234", "B1234"}}) {
            // Emptied in each round, so a value from the round before cannot pass for the new one.
            w->setCell(LineRole::CreateDate, 1, QString());
            w->setCell(LineRole::BatchNo, 1, QString::fromLatin1(c.batch));
            w->StringGrid1->setCurrentCell(1, w->col(LineRole::BatchNo));
            enterKey();
            EXPECT_EQ(w->cell(LineRole::CreateDate, 1), QString::fromLatin1(c.made));
        }
        w->setCell(LineRole::CreateDate, 1, QStringLiteral("20261101"));
        w->setCell(LineRole::ValidDate, 1, QString());
        w->StringGrid1->setCurrentCell(1, w->col(LineRole::CreateDate));
        enterKey();
        // 24 months after 2026-11-01 is 2028-11-01, less one day.
        EXPECT_EQ(w->cell(LineRole::ValidDate, 1), QStringLiteral("20281031"));
        EXPECT_EQ(TMVarsFormat::StrToDateDef(w->cell(LineRole::CreateDate, 1)), QDate(2026, 11, 1));
        // The this-time quantity takes digits only; Enter goes to the next row's batch.
        w->StringGrid1->setCurrentCell(1, w->col(LineRole::ThisNum));
        // The key code is the same for the four events, so the text decides: 1, the point and 5
        // are taken, x is dropped.
        for (const char* key : {"1", "x", ".", "5"}) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(key));
            w->GridKeyPress(&k);
        }
        EXPECT_EQ(w->cell(LineRole::ThisNum, 1), QStringLiteral("1.5"));
        enterKey();
        EXPECT_EQ(w->StringGrid1->currentRow(), 2);
        EXPECT_EQ(w->StringGrid1->currentColumn(), w->col(LineRole::BatchNo));
    };
    receive();
    EXPECT_EQ(shown, 1);
}

// The order was saved in SetUp, before the operator changes to CLERK. The refusal has to come
// before a window is created, with its message as the sole one.
TEST_F(InDentToStockTest, OwnDataRuleOpensNothing)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"VI"}));
    receive();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(msgs.texts(), QStringList({"对不起，权限不够，您只能操作以您身份录入的数据！"}));
}

} // namespace PRADOMI_TEST_FILE
