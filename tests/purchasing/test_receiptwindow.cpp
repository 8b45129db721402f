// The supplier receipt window offscreen: the menu's main road, taking over a purchase order through
// the order query, the "新建回执单" opener, and the reopeners (modify, browse, saved-line delete,
// receive mode) against a real database.
#include "indent_fixture.h"
#include "receivechecks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/hooks/purchasing.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "purchasing/receiptsave.h"
#include "purchasing/tindentqry_f.h"
#include "purchasing/treceipt_f.h"
#include "shared/query/tqueryform.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TReceipt_F;
using shared::LineRole;

// Exercises the supplier receipt window end to end: a test opens it from the menu, the opener or a
// reopener, works its widgets and then checks recorded messages, window state and the rows in
// aReceipt, aIndent and aAuditor. Modal windows never block, because catchModals installs a runner
// that passes them to a callback, so those assertions run inside the opening call. Reopener tests
// need a fixed order: save a receipt, openCaller, focus on its number, catchModals, then the hook.
// The caller grid and the modal count are shared between these steps.
class ReceiptWindow : public InDentTest {
protected:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    }
    void TearDown() override
    {
        // The installed runner captures this fixture, so it has to be taken out before the fixture
        // is destroyed. Without a catchModals call there is no previous runner to put back, hence
        // the flag.
        if (catching)
            FormRegistry::setModalRunner(previous);
        // The launcher width is set outside the fixture object and would otherwise carry over into
        // the next test, where window sizes depend on it.
        shared::SetLauncherScreenWidth(0);
    }
    // Every modal window goes to onModal instead of blocking.
    void catchModals(std::function<void(QWidget*)> onModal)
    {
        // The callback is copied into the runner, but what it captures by reference must outlive
        // the opening call. An ASSERT inside the callback leaves only the callback, so the test
        // body goes on afterwards; checks on the count show whether a window came up at all.
        FormRegistry::ModalRunner was = FormRegistry::setModalRunner([this, onModal](QWidget* w) {
            ++shown;
            onModal(w);
            if (auto* r = qobject_cast<TReceipt_F*>(w))
                r->btnOK->setEnabled(false);  // no close question when freed
            return 0;
        });
        // Only the first call keeps the replaced runner. On a second call the replaced one is this
        // fixture's own, and restoring that in TearDown would leave a runner pointing at a
        // destroyed object.
        if (!catching) {
            previous = was;
            catching = true;
        }
    }
    // Two lines on warehouses 1 and 2.
    static void fillValid(TReceipt_F* w)
    {
        // The two lines amount to 4 × 2 + 3 × 5 = 23, the total the menu test later finds in
        // Should_Amt of the first row, with 0 in the second.
        w->eSupplierCom_ID->setText(QStringLiteral("0300001"));
        line(w, 1, "01010001", "阿莫西林", "1", "一号库", "4", "2");
        line(w, 2, "01010002", "布洛芬", "2", "二号库", "3", "5");
        w->RecalcTotals();
    }
    static void line(TReceipt_F* w, int row, const char* id, const char* name, const char* store, const char* storeName,
                     const char* num, const char* price)
    {
        setPaperLine(w, row, id, name, store, storeName, num, price);
    }
    // A saved receipt of two lines (warehouses 1 and 2), maybe naming an order.
    QString savedReceipt(const QString& orderNo = QString())
    {
        purchasing::ReceiptDraft d = order(2);
        // Only the second line is moved to warehouse 2. The fixture's quantities are 1 and 2, so a
        // receipt from here has 3 to receive.
        d.lines[1].storeId = QStringLiteral("2");
        d.orderNo = orderNo;
        return purchasing::SaveNewReceipt(d);
    }
    // The receipt query's rows, focused on a receipt, handed to a reopener.
    void openCaller()
    {
        // The selected columns are the same for all lines of a receipt, so distinct gives one row
        // per receipt whatever its number of lines.
        ASSERT_TRUE(caller.model()->open(QStringLiteral(
            "select distinct Receipt_No, Receipt_State, InDent_No, SupplierCom_ID, SupplierCom_Name, Deliver_Date, "
            "Deliver_Addr, Receipt_Date, Self_No, Handle_Man, Input_Man, Remark from V_aReceipt where ComUnit_ID='U1' "
            "order by Receipt_No")));
        shared::SetLauncherScreenWidth(1280);
        // Cleared here so that a test finding it true afterwards knows the save made through the
        // reopener set it.
        TDBVarUnit::DocSaved = false;
    }
    void focus(const QString& no)
    {
        // Looks the number up in the open query, so openCaller must have run after the receipt was
        // saved. A failed ASSERT here ends only this helper, not the test calling it.
        const int row = caller.model()->locate(caller.model()->fieldIndex(QStringLiteral("Receipt_No")), no);
        ASSERT_GE(row, 0);
        caller.setFocusedCell(row, 0);
    }

    // Stands in for the receipt query's grid: the reopeners take the receipt from its focused row,
    // and after a save the tests read that row again to see the new number or state.
    TDataGrid caller{QStringLiteral("dxDBGrid1")};
    FormRegistry::ModalRunner previous;
    bool catching = false;
    // Adds up over successive catchModals calls in one test, so a second opening is expected as 2
    // unless the test sets it back to 0.
    int shown = 0;
};

TEST_F(ReceiptWindow, TheMenuOpensOneWindowThatSavesReceipts)
{
    TMain_F main;
    main.RunCommand(QStringLiteral("NVL"));
    // The same command a second time must not create another window, which the single subwindow
    // below proves.
    main.RunCommand(QStringLiteral("NVL"));
    const auto subs = main.MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* w = qobject_cast<TReceipt_F*>(subs.first()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "供应商回执单");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    // The proposed number is the prefix CG, year and month 2612, and a five-digit counter starting
    // at 00001 in an empty table.
    EXPECT_EQ(w->eReceipt_No->text(), "CG261200001");
    EXPECT_EQ(w->eSelf_No->text(), "CG");
    EXPECT_EQ(w->eReceipt_State->text(), "未入库");
    EXPECT_TRUE(w->btnGetInDent->isEnabled());
    EXPECT_TRUE(w->btnPrint->isHidden());
    EXPECT_TRUE(w->pPaperAudit->isHidden());
    // A role the receipt's grid has no column for gives -1, so code shared with other papers has
    // to test for that before using the index.
    EXPECT_EQ(w->col(LineRole::RemainNum), -1);
    EXPECT_EQ(w->StringGrid1->columnCount(), 23);
    EXPECT_EQ(GridCell(w->StringGrid1, w->col(LineRole::Num), 0), "供货数量");
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("NCopyToBoard"))->text(), "复制到剪贴板");

    fillValid(w);
    w->btnOKClick();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(texts("select Receipt_No || ':' || RowNo || ':' || Should_Amt || ':' || Receipt_State || ':' || StorePos_ID "
                    "from aReceipt order by RowNo"),
              QStringList({"CG261200001:1:23.00000000000000:N:1", "CG261200001:2:0.000000000000000:N:2"}));
    // The next receipt begins at once with the supplier kept.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eReceipt_No->text(), "CG261200002");
    EXPECT_EQ(w->eSupplierCom_ID->text(), "0300001");
    // With OK disabled the window closes without asking about unsaved input; the cleared entry in
    // OpenForms then shows that the close went through.
    w->btnOK->setEnabled(false);
    w->close();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Receipt_F"), Qt::CaseInsensitive));
}

// "采购订单&J": the order query as chooser; the receipt takes the ordered quantities and the order
// becomes 'R' when the receipt is saved.
TEST_F(ReceiptWindow, TakingOverAnOrder)
{
    purchasing::InDentDraft o = order(3);
    // Every line gets 10 instead of the fixture's 1, 2 and 3, so at price 2 the total is 3 × 10 ×
    // 2 = 60.
    for (purchasing::InDentLine& l : o.lines)
        l.num = 10;
    o.total = 60;
    const QString orderNo = purchasing::SaveNewInDent(o);
    ASSERT_EQ(orderNo, "CG261214001");
    // Partly received by another route: the receipt still takes what was ordered.
    ASSERT_EQ(sqlrows::write(db, {"update aIndent set InI_Num=4 where RowNo=1"}), QString());
    purchasing::InDentDraft other = order(1);
    ASSERT_EQ(purchasing::SaveNewInDent(other), "CG261214002");
    // A second order that is already partly received, there to show that the chooser refuses it.
    ASSERT_EQ(sqlrows::write(db, {"update aIndent set Indent_State='G' where InDent_No='CG261214002'"}), QString());

    TReceipt_F w;
    w.show();
    w.btnAdd->click();
    // This runs during btnGetInDentClick further down, with the order query as the modal window;
    // what it picks is already in the receipt when that call returns.
    catchModals([&](QWidget* m) {
        auto* q = qobject_cast<purchasing::TInDentQry_F*>(m);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->windowTitle(), "订货单查询");
        EXPECT_FALSE(q->btnGetInfor->isHidden());
        EXPECT_TRUE(q->btnAutoIn->isHidden());
        ASSERT_TRUE(q->RunQuery());
        const auto focusOn = [q](const QString& no) {
            q->grid()->setFocusedCell(q->query()->locate(q->query()->fieldIndex(QStringLiteral("InDent_No")), no), 1);
            // The buttons follow the focused order, so their state is brought up to date before it
            // is checked.
            q->UpdateCommandStates();
        };
        focusOn(QStringLiteral("CG261214002"));
        EXPECT_FALSE(q->btnGetInfor->isEnabled());  // only orders not yet received
        focusOn(orderNo);
        EXPECT_TRUE(q->btnGetInfor->isEnabled());
        // Answers are queued ahead, because the question comes up within the click and nothing
        // could reply to it afterwards.
        msgs.answer(IDYES);
        q->btnGetInforClick();
    });
    w.btnGetInDentClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.ePaper_No->text(), orderNo);
    EXPECT_EQ(w.lPaper_No->text(), "采购订单");
    EXPECT_FALSE(w.pPaper->isHidden());
    EXPECT_FALSE(w.pPaperAudit->isHidden());
    EXPECT_EQ(w.eSupplierCom_ID->text(), "0300001");
    EXPECT_EQ(w.eHandle_Man->text(), "李四");
    EXPECT_EQ(w.eReceipt_No->text(), "CG261200001");
    EXPECT_EQ(w.StringGrid1->rowCount(), 4);
    QStringList nums;
    for (int r = 1; r <= 3; ++r)
        nums << w.cell(LineRole::Num, r) + "/" + w.cell(LineRole::InINum, r) + "/" + w.cell(LineRole::LineKey, r);
    // Received quantity and line key stay empty: the order's progress is not carried over, and
    // without a key the lines are saved as new receipt lines.
    EXPECT_EQ(nums, QStringList({"10//", "10//", "10//"}));
    // Choosing an order writes nothing to it. Until the receipt is saved it stays 'N', so giving
    // up the receipt leaves the order available.
    EXPECT_EQ(texts("select distinct Indent_State from aIndent where InDent_No='CG261214001'"), QStringList{"N"});

    w.btnOKClick();
    EXPECT_EQ(texts("select distinct Indent_State from aIndent where InDent_No='CG261214001'"), QStringList{"R"});
    // One distinct row means that all the saved lines name the order and hold 10, including the
    // line whose order row had 4 received.
    EXPECT_EQ(texts("select distinct InDent_No || ':' || In_Num from aReceipt"), QStringList{orderNo + ":10.00000000000000"});
    // The next receipt starts without the order.
    EXPECT_TRUE(w.pPaperAudit->isHidden());
    EXPECT_TRUE(w.ePaper_No->text().isEmpty());
    w.btnOK->setEnabled(false);
}

// The opener is run once per launcher width because the window's size depends on it: a screen of
// 1024 gives 1014 by 604, one of 1280 gives 1270 by 490. Buttons that would start another paper
// are hidden in this mode.
TEST_F(ReceiptWindow, TheOpenerBeginsANewReceiptModally)
{
    struct Case {
        int screen;
        QSize size;
    };
    for (const Case& c : {Case{1024, {1014, 604}}, Case{1280, {1270, 490}}}) {
        shared::SetLauncherScreenWidth(c.screen);
        shown = 0;
        catchModals([&](QWidget* m) {
            auto* w = qobject_cast<TReceipt_F*>(m);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->windowTitle(), "新建回执单");
            EXPECT_EQ(w->size(), c.size);
            EXPECT_EQ(w->Mode, QLatin1Char('A'));
            for (QPushButton* b : {w->btnAdd, w->btnBill, w->btnGetInDent})
                EXPECT_TRUE(b->isHidden()) << qPrintable(b->objectName());
            // Only the first round saves, so exactly one receipt number is expected at the end;
            // the second round checks the window and leaves without writing.
            if (c.screen == 1024) {
                fillValid(w);
                w->btnOKClick();
            }
        });
        purchasing::RunNewReceipt();
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(texts("select distinct Receipt_No from aReceipt"), QStringList{"CG261200001"});
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Follows one modification from the caller's row to the database and back: the locks of an
// unreceived receipt, the three outcomes of deleting a saved line, then a new number and a new
// line in the same save. The order of the steps matters, since the new line takes the place of the
// deleted one.
TEST_F(ReceiptWindow, ModifyingThroughTheReopener)
{
    const QString orderNo = purchasing::SaveNewInDent(order(1));
    const QString no = savedReceipt(orderNo);
    ASSERT_EQ(no, "CG261200001");
    openCaller();
    focus(no);
    catchModals([&](QWidget* m) {
        auto* w = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(w, nullptr);
        w->show();
        EXPECT_EQ(w->windowTitle(), "修改回执单");
        EXPECT_EQ(w->Mode, QLatin1Char('E'));
        EXPECT_EQ(w->LoadedNo, no);
        EXPECT_EQ(w->width(), 1279);
        for (QPushButton* b : {w->btnAdd, w->btnGetInDent, w->btnBill, w->btnQry})
            EXPECT_TRUE(b->isHidden()) << qPrintable(b->objectName());
        EXPECT_FALSE(w->btnInsert->isHidden());
        EXPECT_FALSE(w->eReceipt_No->isReadOnly());  // "未入库"
        EXPECT_TRUE(w->eSupplierCom_ID->isEnabled());
        EXPECT_EQ(w->ePaper_No->text(), orderNo);
        EXPECT_FALSE(w->pPaperAudit->isHidden());
        EXPECT_EQ(w->eRemark->toPlainText(), "说明");
        EXPECT_TRUE(w->StringGrid1->isColumnHidden(w->col(LineRole::LowestPrice)));
        ASSERT_EQ(w->StringGrid1->rowCount(), 3);
        // Saved lines: row 1 and received lines stay; another goes once its delete succeeded.
        w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
        w->btnDeleteClick();
        EXPECT_EQ(msgs.last(), "不能删除第一行！");
        // Only the grid cell is changed, the database still has nothing received; the refusal
        // therefore goes by what the grid shows. Setting the cell back to 0 lets the next attempt
        // through.
        w->setCell(LineRole::InINum, 2, "3");
        w->StringGrid1->setCurrentCell(2, w->col(LineRole::Num));
        w->btnDeleteClick();
        EXPECT_EQ(msgs.last(), "已入过库，不能删除！");
        w->setCell(LineRole::InINum, 2, "0");
        msgs.answer(IDYES);
        w->btnDeleteClick();
        EXPECT_EQ(msgs.last(), "警告！第2行将被直接删除，继续吗？");
        EXPECT_EQ(w->StringGrid1->rowCount(), 2);
        // The saved line is gone from the table before OK is pressed, so leaving the window
        // afterwards would not bring it back.
        EXPECT_EQ(text("select count(*) from aReceipt"), "1");
        // A new line and a new number in one save.
        w->eReceipt_No->setText(QStringLiteral("CG261200009"));
        // Row 0 holds the headings, so three rows make room for two lines.
        w->StringGrid1->setRowCount(3);
        line(w, 2, "01010003", "维生素C", "1", "一号库", "1", "3");
        w->RecalcTotals();
        msgs.clear();
        w->btnOKClick();
        EXPECT_EQ(msgs.texts(), QStringList());
    });
    hooks::purchasing::ReopenReceipt(&caller, QLatin1Char('E'));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // The surviving line is 1 × 2 and the new one 1 × 3, so the first row carries 5. The new line
    // gets RowNo 2, the number the deletion freed, and both rows have moved to the new receipt
    // number.
    EXPECT_EQ(texts("select Receipt_No || ':' || RowNo || ':' || Material_ID || ':' || Receipt_State || ':' || Should_Amt "
                    "from aReceipt order by RowNo"),
              QStringList({"CG261200009:1:01010001:N:5.000000000000000", "CG261200009:2:01010003:N:0.000000000000000"}));
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"R"});
    // The caller's focused row must show the changed number, although the row was found under the
    // old one.
    EXPECT_EQ(caller.model()->value(caller.focusedRow(), QStringLiteral("Receipt_No")).toString().trimmed(), "CG261200009");
}

// Received receipts keep supplier and number; a longer number is refused; browsing edits nothing.
TEST_F(ReceiptWindow, LocksOfAReceivedReceiptAndBrowsing)
{
    const QString no = savedReceipt();
    // Puts the receipt into the partly received state directly, without going through a receiving,
    // so no lots stand behind it.
    ASSERT_EQ(sqlrows::write(db, {"update aReceipt set Receipt_State='G'", "update aReceipt set InI_Num=1 where RowNo=1"}), QString());
    openCaller();
    focus(no);
    catchModals([&](QWidget* m) {
        auto* w = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->eReceipt_State->text(), "部分入库");
        EXPECT_FALSE(w->eSupplierCom_ID->isEnabled());
        EXPECT_TRUE(w->eReceipt_No->isReadOnly());
        // Read-only stops typing but not setText, so the length check can still be reached: the 11
        // characters of the number plus one make 12.
        w->eReceipt_No->setText(no + "1");
        w->btnOKClick();
        EXPECT_EQ(msgs.last(), "回执单号不能大于11位！");
    });
    hooks::purchasing::ReopenReceipt(&caller, QLatin1Char('E'));
    // Both lines still carry the old number, so the refused save changed neither.
    EXPECT_EQ(text("select count(*) from aReceipt where Receipt_No='" + no + "'"), "2");

    catchModals([&](QWidget* m) {
        auto* w = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "浏览回执单");
        EXPECT_TRUE(w->btnOK->isHidden());
        EXPECT_FALSE(w->eRemark->isEnabled());
        EXPECT_FALSE(w->CellSelectable(w->col(LineRole::Num), 1));
    });
    hooks::purchasing::ReopenReceipt(&caller, QLatin1Char('0'));
    EXPECT_EQ(shown, 2);
}

// The own-data rule refuses a modification before any window; browsing and receiving are not under it.
TEST_F(ReceiptWindow, OwnDataRuleOnlyForModify)
{
    const QString no = savedReceipt();
    openCaller();
    focus(no);
    // The operator changes only after the receipt was saved, so the receipt counts as entered by
    // somebody else.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {"VI"}));
    catchModals([](QWidget*) {});
    hooks::purchasing::ReopenReceipt(&caller, QLatin1Char('E'));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(msgs.texts(), QStringList({"对不起，权限不够，您只能操作以您身份录入的数据！"}));
    hooks::purchasing::ReopenReceipt(&caller, QLatin1Char('0'));
    hooks::purchasing::ReceiptToStock(&caller);
    // Browsing and receiving each brought up a window, while the refused modification before them
    // added none to the count.
    EXPECT_EQ(shown, 2);
}

TEST_F(ReceiptWindow, ReceiveModeSetUp)
{
    const QString no = savedReceipt();
    // The switches are set before the window opens, since they decide which of the batch and date
    // columns it shows: here batch and valid date are visible and the creation date is hidden.
    SysPara.ViewBatch_No = QStringLiteral("Y");
    SysPara.ViewCreate_Date = QStringLiteral("N");
    SysPara.ViewValid_Date = QStringLiteral("Y");
    openCaller();
    focus(no);
    catchModals([&](QWidget* m) {
        auto* w = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(w, nullptr);
        w->show();
        EXPECT_EQ(w->windowTitle(), "回执单直接入库");
        EXPECT_EQ(w->Mode, QLatin1Char('1'));
        EXPECT_EQ(w->btnOK->text(), "入库&S");
        EXPECT_TRUE(w->btnOK->isEnabled());
        for (QPushButton* b : {w->btnAdd, w->btnInsert, w->btnDelete, w->btnGetInDent, w->btnBill, w->btnQry})
            EXPECT_TRUE(b->isHidden()) << qPrintable(b->objectName());
        EXPECT_FALSE(w->eSumThis->isHidden());
        EXPECT_FALSE(w->cbAllIn->isHidden());
        QTableWidget* g = w->StringGrid1;
        EXPECT_FALSE(g->isColumnHidden(w->col(LineRole::ThisNum)));
        EXPECT_FALSE(g->isColumnHidden(w->col(LineRole::BatchNo)));
        EXPECT_TRUE(g->isColumnHidden(w->col(LineRole::CreateDate)));
        EXPECT_FALSE(g->isColumnHidden(w->col(LineRole::ValidDate)));
        EXPECT_EQ(g->columnWidth(w->col(LineRole::ThisNum)), 60);
        EXPECT_EQ(g->currentColumn(), w->col(LineRole::ThisNum));
        EXPECT_FALSE(w->CellSelectable(w->col(LineRole::Num), 1));
        EXPECT_TRUE(w->CellSelectable(w->col(LineRole::ThisNum), 1));
        // Ticking the box fills this receiving's quantities with everything on the receipt;
        // nothing has been received yet, so the sum is 1 + 2 = 3.
        w->cbAllIn->click();
        EXPECT_EQ(w->eSumThis->text(), "3");
    });
    hooks::purchasing::ReceiptToStock(&caller);
    EXPECT_EQ(shown, 1);
}

// Receiving through ReceiptToStock: the receipt's mode with batch and dates shown (goods valid 24
// months), two lines in warehouse 1 and one in warehouse 2, the receipt naming an order.
class ReceiptToStockWindow : public ReceiptWindow {
protected:
    void SetUp() override
    {
        ReceiptWindow::SetUp();
        SysPara.ViewBatch_No = SysPara.ViewCreate_Date = SysPara.ViewValid_Date = QStringLiteral("Y");
        // The number format must be in place before any receiving, as the stock-in documents are
        // expected as RK261214001 and onwards.
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'", "update aMaterial set Valid_Year=24"}),
                  QString());
        orderNo = purchasing::SaveNewInDent(order(1));
        // Quantities 1, 2 and 3 make 6 in all. With the third line in warehouse 2, receiving the
        // whole receipt has to give two documents, the first with two lines.
        purchasing::ReceiptDraft d = order(3);
        d.lines[2].storeId = QStringLiteral("2");
        d.orderNo = orderNo;
        no = purchasing::SaveNewReceipt(d);
        ASSERT_FALSE(no.isEmpty());
        openCaller();
        focus(no);
        // Starts the tests with an empty record, so they can compare the complete list of
        // messages.
        msgs.clear();
    }
    QString orderNo;
    QString no;
};

// Takes the receiving from the filled grid to the stored documents, then checks each place that
// must agree: lots, the receipt's state and received sum, the order left at 'R', and the caller's
// row.
TEST_F(ReceiptToStockWindow, ReceivingTheWholeReceiptWritesADocumentPerWarehouse)
{
    catchModals([&](QWidget* m) {
        auto* w = qobject_cast<TReceipt_F*>(m);
        ASSERT_NE(w, nullptr);
        w->show();
        w->cbAllIn->click();
        EXPECT_EQ(w->eSumThis->text(), "6");
        // 24 months from 20261101, less one day, is 20281031, the valid date of the first row. The
        // other rows have no creation date and bring only batch and valid date.
        EnterReceiveRows(w, {{"1", "B1", "20261101", "20281031"}, {"2", "B2", "", "20281031"}, {"3", "B3", "", "20281031"}});
        msgs.answer(IDYES);
        w->btnOK->click();
        EXPECT_FALSE(w->isVisible());
    });
    hooks::purchasing::ReceiptToStock(&caller);
    EXPECT_EQ(shown, 1);
    // The list is compared whole and in order: one question naming the receipt, then the success
    // message, with no warning between them.
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("确实要将回执单 ") + no
                                             + QStringLiteral(" 入库吗？\n提示：将按回执单中仓库的个数生成多张入库单！"),
                                         QStringLiteral("直接入库成功！")}));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // Line numbers start again at 1 in each warehouse's document, while List_No gives the order
    // across both.
    EXPECT_EQ(texts("select InWare_No || ':' || StorePos_ID || ':' || aOrder_ID || ':' || iBillType_ID || ':' || Receipt_No "
                    "from aAuditor order by List_No"),
              QStringList({"RK261214001:1:1:6:" + no, "RK261214001:1:2:6:" + no, "RK261214002:2:1:6:" + no}));
    EXPECT_EQ(texts("select distinct Receipt_State from aReceipt"), QStringList{"E"});
    EXPECT_EQ(texts("select sum(InI_Num) from aReceipt"), QStringList{"6"});
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"R"});
    // The caller shows the state as text from the view, so 'E' in the table appears here as
    // "全部入库".
    EXPECT_EQ(caller.model()->value(caller.focusedRow(), QStringLiteral("Receipt_State")).toString().trimmed(), "全部入库");
}

// The checks of the mode, each refusing (cursor on the cell, nothing written) or going on.
TEST_F(ReceiptToStockWindow, ChecksOfTheMode)
{
    for (const ReceiveCheckCase& c : ReceiveCheckCases()) {
        SCOPED_TRACE(c.what);
        // The callback is installed afresh for each case to catch the current one by reference;
        // this holds because the window is run and finished within the same round.
        catchModals([&](QWidget* m) {
            auto* w = qobject_cast<TReceipt_F*>(m);
            ASSERT_NE(w, nullptr);
            w->show();
            RunReceiveCheckCase(w, c, msgs);
        });
        hooks::purchasing::ReceiptToStock(&caller);
    }
    // Checked once after all cases. They share one receipt, so a case that wrote anything would
    // also change what the later ones start from.
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(text("select sum(InI_Num) from aReceipt"), "0");
}

} // namespace PRADOMI_TEST_FILE
