// Reopening a saved sales-out in its window: the reopener's refusals, the set-up of each mode, the
// filling by the loader (kinds, payment, source paper, stock once, rebate, split payments, points,
// size) and the main road from the line query.
#include "outlinefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "sales/outmemoloader.h"
#include "sales/reopenoutmemo.h"
#include "sales/toutmemo_f.h"
#include "sales/tqryoutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "support/globalsguard.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Adds the one call these tests reopen a document with. It starts from the document's row, so what
// a test writes to the database beforehand counts in the reopener's checks. A test that wants to
// look into the window sets onShow first; the handler runs while the window is up.
class ReopenOutMemo : public ShownOutMemoDb {
public:
    // Reopens the document; whether the window was shown.
    bool reopen(const QString& no, QChar mode)
    {
        // The count of shown windows tells the outcome: a refusal leaves it as it was, and a
        // window that opens raises it.
        const int before = shownCount;
        sales::ReopenOutMemo(shared::ReopenSource::fromRow(rowOf(no)), mode);
        return shownCount > before;
    }
};

TEST_F(ReopenOutMemo, ReopenerChecksAsOneTable)
{
    const QString owed = saveLine("G2", "2");  // 18 owed, nothing received
    // The amounts are written directly to give each document one state of payment. The XZ cases
    // compare what is still owed: 12.5 - 0 = 12.5 opens, while 9 - 9 = 0, 0 - 0 = 0 and -4.5 - 0 =
    // -4.5 are all refused as settled.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set OShould_Amt = 12.5, OReal_Amt = 0 where OutBase_No = '%1'").arg(owed)}),
              QString());
    const QString paid = saveLine("G2", "1");
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set OShould_Amt = 9, OReal_Amt = 9 where OutBase_No = '%1'").arg(paid)}),
              QString());
    const QString zero = saveLine("G3", "1");
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set OShould_Amt = 0, OReal_Amt = 0 where OutBase_No = '%1'").arg(zero)}),
              QString());
    const QString returned = saveLine("G3", "1");
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set OShould_Amt = -4.5, OReal_Amt = 0 where OutBase_No = '%1'").arg(returned)}),
              QString());
    struct Case {
        const char* what;
        std::function<void()> set;
        QString no;
        char mode;
        bool opens;
        QStringList messages;
    };
    // Returns the set-up, so the operator changes only when the loop reaches the case. The settled
    // case without W2 calls the result at once, because it has more to prepare.
    const auto clerk = [](QStringList rights) {
        return [rights] {
            ASSERT_TRUE(SetTestOperator("CLERK01", rights));
            CurOperator.Operator_Name = "小王";
        };
    };
    // The mode decides which checks apply. VI refuses browsing as well as modifying, a finance
    // booking refuses F but lets 0 through, and XZ refuses E and F but not V. The settled sale
    // first asks; only after Yes is the right W2 checked, hence two messages in that case.
    const Case cases[] = {
        {"own data (VI)", clerk({"VI"}), owed, 'E', false, {"对不起，权限不够，您只能操作以您身份录入的数据！"}},
        {"own data, browse too", clerk({"VI"}), owed, '0', false, {"对不起，权限不够，您只能操作以您身份录入的数据！"}},
        {"settled repair sale, No", [this, owed] {
             SysPara.EditionNo = '4';
             write({QStringLiteral("update aOutMemo set CurState = 'S' where OutBase_No = '%1'").arg(owed)});
             msgs.answer(IDNO);
         }, owed, 'E', false, {"警告！此单据已结算，确实要修改吗？"}},
        {"settled repair sale, Yes without W2", [this, owed, clerk] {
             clerk({})();
             SysPara.EditionNo = '4';
             write({QStringLiteral("update aOutMemo set CurState = 'S' where OutBase_No = '%1'").arg(owed)});
             msgs.answer(IDYES);
         }, owed, 'E', false, {"警告！此单据已结算，确实要修改吗？", "权限不够，请与超级管理员联系！"}},
        {"finance booked under AccDefAmt", [this, owed] {
             SysPara.AccDefAmt = "Y";
             write({QStringLiteral("update aShouldGet set sReal_Amt = 5 where OutListNo = '%1'").arg(owed)});
         }, owed, 'F', false, {"此单据已被财务结算，不能修改！"}},
        {"finance booked, browse opens", [this, owed] {
             SysPara.AccDefAmt = "Y";
             write({QStringLiteral("update aShouldGet set sReal_Amt = 5 where OutListNo = '%1'").arg(owed)});
         }, owed, '0', true, {}},
        {"XZ, 12.50 owed", clerk({"XZ"}), owed, 'E', true, {}},
        {"XZ, paid", clerk({"XZ"}), paid, 'E', false, {"帐已结清，不能修改！"}},
        {"XZ, should 0", clerk({"XZ"}), zero, 'F', false, {"帐已结清，不能修改！"}},
        {"XZ, a return", clerk({"XZ"}), returned, 'E', false, {"帐已结清，不能修改！"}},
        {"XZ, audit is not refused", clerk({"XZ"}), paid, 'V', true, {}},
        {"ADMIN skips XZ", [] {}, paid, 'E', true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        // The guard does not cover the database, so the settled state and the finance booking of
        // earlier cases are taken back here. ADMIN as the one who entered the documents makes them
        // somebody else's for the clerk, which the VI cases need.
        ASSERT_EQ(write({"update aOutMemo set CurState = '', Input_Man = 'ADMIN'", "update aShouldGet set sReal_Amt = 0"}), QString());
        msgs.clear();
        // Comes after the messages are cleared, because a case may queue its answer here.
        c.set();
        EXPECT_EQ(reopen(c.no, QLatin1Char(c.mode)), c.opens);
        EXPECT_EQ(msgs.texts(), c.messages);
    }
}

// One document is opened in each mode, and the window is examined while it is shown. The mode
// passed in is not always the one the window works in.
TEST_F(ReopenOutMemo, ModesAsOneTable)
{
    const QString no = saveLine("G2", "2");
    struct Case {
        char mode;
        const char* caption;
        // The mode the window holds once it is open. F and Q both become E and differ from it only
        // in what is enabled, while the unknown X falls back to browsing, 0.
        char openMode;
        // In order: OK shown, OK enabled, insert shown, remark enabled, client enabled. The second
        // counts only where OK is shown.
        bool ok, okEnabled, insert, remark, clientEnabled;
    };
    const Case cases[] = {
        {'0', "浏览出库单", '0', false, false, false, false, false},
        {'E', "修改出库单", 'E', true, true, true, true, true},
        {'V', "审核出库单", 'V', true, true, false, true, false},
        {'F', "修改出库单 特殊项(付款方式、出库日期...)", 'E', true, true, false, true, false},
        {'Q', "收欠款...", 'E', true, true, true, true, false},
        {'X', "浏览出库单", '0', false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The expectations sit in the handler and would pass unnoticed if it did not run, so the
        // flag is checked at the end.
        bool seen = false;
        onShow = [&](TOutMemo_F* f) {
            seen = true;
            EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(f->Mode, QLatin1Char(c.openMode));
            EXPECT_TRUE(f->CloseAfterSave);
            // isHidden gives the button's own setting, whatever the state of the widgets around
            // it.
            EXPECT_EQ(!f->btnOK->isHidden(), c.ok);
            if (c.ok)
                EXPECT_EQ(f->btnOK->isEnabled(), c.okEnabled);
            EXPECT_EQ(!f->btnInsert->isHidden(), c.insert);
            EXPECT_FALSE(!f->btnAdd->isHidden());
            EXPECT_FALSE(!f->btnQry->isHidden());
            EXPECT_EQ(f->eOutRemark->isEnabled(), c.remark);
            EXPECT_EQ(f->eClient_ID2->isEnabled(), c.clientEnabled);
            EXPECT_EQ(f->eOutBase_No->text(), no);
            if (c.mode == 'Q') {
                // The received amount comes first in the tab order.
                QWidget* firstTab = f->nextInFocusChain();
                // The focus chain also holds widgets that do not take the Tab key, so these are
                // skipped. The chain is a ring; reaching the window again ends the search when no
                // widget accepts Tab.
                while (firstTab != f && !(firstTab->focusPolicy() & Qt::TabFocus))
                    firstTab = firstTab->nextInFocusChain();
                EXPECT_EQ(firstTab, f->eOReal_Amt);
                EXPECT_FALSE(f->eOut_Date->isEnabled());
            }
        };
        ASSERT_TRUE(reopen(no, QLatin1Char(c.mode)));
        EXPECT_TRUE(seen);
    }
}

TEST_F(ReopenOutMemo, FillingTheWindowFromTheSavedDocument)
{
    SysPara.ViewHold = "N";
    // Three lines of G1 from one store, first in, first out: the stock shows on the last only.
    sales::SalesOutDraft d = sale();
    // G1 stands on rows 1 to 3, so its stock belongs on row 3. G2 has a single line, which is its
    // own last, so row 4 shows stock too.
    d.lines = {line("G1", "2"), line("G1", "1"), line("G1", "1"), line("G2", "1")};
    d.oRealAmt = "10";
    const QString no = saveDoc(d);
    // The document gets a contract number and a price number, and the received 10 is split into
    // payments of 6 and 4.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Pact_No = 'HT1', Price_No = 'BJ1' where OutBase_No = '%1'").arg(no),
                     QStringLiteral("insert into aOtherAmtMode (ComUnit_ID, OutBase_No, RowNo, AmtMode_ID, Real_Amt, Remark) "
                                    "values ('01', '%1', 1, 2, 6, '刷卡')").arg(no),
                     QStringLiteral("insert into aOtherAmtMode (ComUnit_ID, OutBase_No, RowNo, AmtMode_ID, Real_Amt, Remark) "
                                    "values ('01', '%1', 2, 1, 4, '')").arg(no)}),
              QString());
    onShow = [&](TOutMemo_F* f) {
        QStringList stock, keys;
        for (int r = 1; r <= 4; ++r) {
            stock << f->cell(sales::LineRole::RemainNum, r);
            // Three hidden cells are joined with slashes and taken apart again below: part 0 is
            // the line key, part 1 the quantity as loaded, part 2 the lot.
            keys << f->cell(sales::LineRole::LineKey, r) + "/" + f->cell(sales::LineRole::OldNum, r) + "/" + f->cell(sales::LineRole::ListNo, r);
        }
        EXPECT_TRUE(stock[0].isEmpty() && stock[1].isEmpty()) << stock.join('|').toStdString();
        EXPECT_FALSE(stock[2].isEmpty());
        EXPECT_FALSE(stock[3].isEmpty());
        // Hidden columns: the line key, the quantity as loaded, the lot.
        EXPECT_FALSE(keys.first().section('/', 0, 0).isEmpty());
        EXPECT_EQ(keys.first().section('/', 2), "1");
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(keys.first().section('/', 1, 1)), 2);
        // Both paper numbers are stored, and the window is expected to show the price number with
        // its label.
        EXPECT_EQ(f->findChild<QLabel*>("lPaper_No")->text(), "报价单号");
        EXPECT_EQ(f->findChild<QLineEdit*>("ePaper_No")->text(), "BJ1");
        EXPECT_TRUE(f->findChild<QCheckBox*>("cbOtherAmtMode")->isChecked());
        auto* pay = f->findChild<QTableWidget*>("StringGridAmtMode");
        // Row 0 comes before the payments, so two payments make three rows. The next check joins
        // columns 2 to 4 of row 1: method 2, amount 6.00 and the remark, which reads as "26.00刷卡".
        EXPECT_EQ(pay->rowCount(), 3);
        EXPECT_EQ(GridCell(pay, 2, 1) + GridCell(pay, 3, 1) + GridCell(pay, 4, 1), "26.00刷卡") << "method ID, amount, remark";
        EXPECT_EQ(f->eOReal_Amt->text(), "10.00");
        EXPECT_EQ(f->LoadedRealAmt, "10.00");
        EXPECT_EQ(f->LoadedDate, "2008-03-10");
        EXPECT_TRUE(f->StringGrid1->isColumnHidden(f->col(sales::LineRole::PriorPrice)));
        EXPECT_FALSE(f->eStorePos_ID->isEnabled());
        EXPECT_EQ(f->size(), QSize(1280, 490));
        EXPECT_TRUE(f->Loaded);
    };
    ASSERT_TRUE(reopen(no, QLatin1Char('E')));

    // A transfer keeps its target store in the client columns; a card payment locks the client.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set oBillType_ID = 2, Client_ID2 = '2', AmtMode_ID = -1 "
                                    "where OutBase_No = '%1'").arg(no)}),
              QString());
    // The window is sized by the launcher's screen width: at 1024 it opens as 1024 by 604 instead
    // of 1280 by 490.
    shared::SetLauncherScreenWidth(1024);
    // The handler is replaced before the second opening, because the first one describes the
    // document before it became a transfer.
    onShow = [&](TOutMemo_F* f) {
        EXPECT_EQ(f->DocTypeCode, "2");
        EXPECT_EQ(f->eStorePos_ID2->text(), "2");
        EXPECT_FALSE(f->eClientType_ID->isEnabled());
        EXPECT_TRUE(f->eLeaguer_Card->isReadOnly());
        EXPECT_EQ(f->LoadedAmtMode, "-1");
        EXPECT_EQ(f->size(), QSize(1024, 604));
    };
    ASSERT_TRUE(reopen(no, QLatin1Char('E')));
}

// Calls the loader without a window. The view tells it which boxes are shown, and the result comes
// back in loaded, with the lines and document fields in its draft.
TEST_F(ReopenOutMemo, LoaderReadsBatchKeysPointsAndTheRebate)
{
    sales::SalesOutDraft d = sale();
    d.lines = {line("G1", "2"), line("G1", "1")};
    const QString no = saveDoc(d);
    // Switched after the save, so only the loading works by batch.
    SysPara.OutArith = "B";
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Individual_Integral = 18, Balance_Integral = 30 where OutBase_No = '%1'").arg(no)}),
              QString());
    sales::OutMemoLoaded loaded;
    sales::OutMemoLoadView view;
    ASSERT_TRUE(sales::LoadOutMemo("01", no, view, loaded));
    ASSERT_EQ(loaded.draft.lines.size(), 2);
    // Both lines from lot A (batch PA): one batch key, the stock on the last line.
    EXPECT_TRUE(loaded.draft.lines[0].text(sales::LineRole::RemainNum).isEmpty());
    EXPECT_FALSE(loaded.draft.lines[1].text(sales::LineRole::RemainNum).isEmpty());
    // The points are stored as whole numbers and come back as text with two decimals, 18 as
    // "18.00".
    EXPECT_EQ(loaded.draft.individualIntegral, "18.00");
    EXPECT_EQ(loaded.draft.balanceIntegral, "30.00");
    EXPECT_TRUE(loaded.scorePanel);
    // No split payments were written for this document, so the flag has to stay off.
    EXPECT_FALSE(loaded.draft.otherAmtMode);
}

// The 客户返利 service line gives the rebate box its amount (only while the box is shown, only a
// service item of that name); the header boxes show the lines' average discount and tax rate.
TEST_F(ReopenOutMemo, LoaderFillsTheRebateAndTheAverageDiscountAndTax)
{
    sales::SalesOutDraft d = sale();
    d.lines = {line("G1", "2"), line("G2", "1", "20", "20")};
    const QString no = saveDoc(d);
    // Two goods carry the rebate's name, but only FW01 has the service prefix. The G2 line becomes
    // the rebate line with quantity 1 at price -5, which the box shows as 5.00 without the sign.
    ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW01', '客户返利', 'Y')",
                     "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G9', '客户返利', 'Y')",
                     QStringLiteral("update aOutMemo set Out_Agio = 0.8, Out_Tax = 13 where OutBase_No = '%1' and Material_ID = 'G1'").arg(no),
                     QStringLiteral("update aOutMemo set Out_Agio = 0.9, Out_Tax = 17, Material_ID = 'FW01', Out_UnitPrice = -5 "
                                    "where OutBase_No = '%1' and Material_ID = 'G2'").arg(no)}),
              QString());
    struct Case {
        const char* what;
        const char* rebateGoods;
        bool boxShown;
        const char* prize;
    };
    const Case cases[] = {
        {"a service line, the box shown", "FW01", true, "5.00"},
        {"the box hidden", "FW01", false, ""},
        {"goods of that name, no service item", "G9", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line is found by its negative price, because its goods ID is what changes from case
        // to case.
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set Material_ID = '%1' where OutBase_No = '%2' and Out_UnitPrice < 0")
                             .arg(QString::fromLatin1(c.rebateGoods), no)}),
                  QString());
        sales::OutMemoLoadView view;
        view.clientPrizeShown = c.boxShown;
        sales::OutMemoLoaded loaded;
        ASSERT_TRUE(sales::LoadOutMemo("01", no, view, loaded));
        EXPECT_EQ(loaded.draft.clientPrize, QString::fromUtf8(c.prize));
        // A plain average over the lines: (0.8 + 0.9) / 2 = 0.85, and (13 + 17) / 2 = 15 for the
        // tax. Weighting by quantity would give about 0.83 for the discount. The rebate line
        // counts in all three cases, even when the box stays empty.
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(loaded.avgAgio), 0.85);
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(loaded.avgTax), 15);
    }
}

TEST_F(ReopenOutMemo, AFailingPaymentQueryShowsNothing)
{
    const QString no = saveLine("G2", "1");
    // The payment view is replaced by one with a single column X, so a query for the payment
    // columns fails while the document itself can still be read.
    ASSERT_EQ(write({QStringLiteral("insert into aOtherAmtMode (ComUnit_ID, OutBase_No, RowNo, AmtMode_ID, Real_Amt) "
                                    "values ('01', '%1', 1, 1, 9)").arg(no),
                     "create or alter view V_aOtherAmtMode as select 1 as X from rdb$database"}),
              QString());
    msgs.clear();
    // A failed part must stop the whole opening, as a window without its payments would show the
    // document incomplete.
    EXPECT_FALSE(reopen(no, QLatin1Char('E')));
    EXPECT_EQ(msgs.texts().size(), 1);  // the read's failure, shown once
}

// With audits required, an audit window's 通过 reaches the saved document: its state, auditor and date.
TEST_F(ReopenOutMemo, AnAuditWindowPassesTheDocument)
{
    // Set before the document is saved, because the save gives the line its state: with audits
    // required it starts as I, which the assertion makes sure of.
    SysPara.NeedAudit = QStringLiteral("Y");
    const QString no = saveLine("G1", "5");
    ASSERT_EQ(one(QStringLiteral("select Audit_State from aOutMemo where OutBase_No = '%1'").arg(no)), "I");
    onShow = [&](TOutMemo_F* f) {
        ASSERT_NE(f->eAudit_State, nullptr);
        EXPECT_TRUE(f->windowTitle().contains("审核"));
        // The first entry is 通过. Choosing it also fills in the auditor, which the next check
        // relies on.
        f->eAudit_State->setCurrentIndex(0);
        EXPECT_FALSE(f->eAudit_Man->text().isEmpty());
        msgs.answer(IDYES);  // 确认要审核通过吗？
        msgs.answer(IDYES);  // 应收金额与实收金额不相等，确实要保存吗？ (nothing received)
        // The save runs inside the handler, so both answers have to be queued by now, in the order
        // the questions come.
        f->btnOK->click();
    };
    ASSERT_TRUE(reopen(no, QLatin1Char('V')));
    EXPECT_EQ(one(QStringLiteral("select Audit_State from aOutMemo where OutBase_No = '%1'").arg(no)), "V")
        << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(one(QStringLiteral("select Audit_Man from aOutMemo where OutBase_No = '%1'").arg(no)).trimmed().isEmpty());
    SysPara.NeedAudit = QStringLiteral("N");
}

TEST_F(ReopenOutMemo, MainRoadModifiesALineFromTheQuery)
{
    // Needs the modified save (TOutMemo_F::SaveModified) to write the changed quantity.
    const QString other = saveLine("G2", "1");
    const QString no = saveLine("G1", "5");
    // Read after the sale of 5 is saved, so it already contains that quantity and the later check
    // measures the modification alone.
    const double lot = outNum(1);
    TMVarsForms::NewFormTitle = "销货明细查询";
    sales::TQryOutMemo_F q;
    q.setWindowTitle("销货明细查询");
    q.ApplyColumnVisibility();
    ASSERT_TRUE(q.RunQuery());
    // Two documents are listed, so the row is looked up by number. The states are updated after
    // the focus moves, or the modify action might still be disabled when it is triggered.
    const int row = q.query()->locate(q.query()->fieldIndex("OutBase_No"), no);
    q.grid()->setFocusedCell(row, 1);
    q.UpdateCommandStates();
    onShow = [&](TOutMemo_F* f) {
        EXPECT_EQ(f->windowTitle(), "修改出库单");
        f->setCell(sales::LineRole::Num, 1, "3");
        msgs.answer(IDYES);  // 应收金额与实收金额不相等，确实要保存吗？
        f->btnOK->click();
    };
    // Runs the whole road in one call: the query passes the focused row to the reopener, the
    // window opens and saves, and the list is read again before the trigger returns.
    q.findChild<QAction*>("NOutModify")->trigger();
    // The line goes from 5 to 3, so the lot's outgoing quantity falls by 2. Writing the 3 on top
    // of the old 5 would raise it instead.
    EXPECT_EQ(outNum(1), lot - 2) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(q.query()->value(q.grid()->focusedRow(), "OutBase_No").toString().trimmed(), no);
    EXPECT_NE(other, no);
}

TEST_F(ReopenOutMemo, ACardPaidSaleModifiedDownGivesTheDifferenceBack)
{
    // The sale is paid from this client's stored-value card, so the card number has to be on the
    // client before the document is saved.
    ASSERT_EQ(write({"update aClient set Leaguer_Card = 'H01' where Client_ID = 'C1'"}), QString());
    sales::SalesOutDraft d = sale();
    d.lines = {line("G1", "5", "20", "20")};
    d.amtModeId = QStringLiteral("-1");
    d.leaguerCard = QStringLiteral("H01");
    d.oRealAmt = QStringLiteral("100");
    const QString no = saveDoc(d);
    const QString card = QStringLiteral("select cast(CardRemain_Amt as integer) from aClient where Client_ID = 'C1'");
    // The sale of 5 × 20 = 100 has already been taken from the card, which leaves 400.
    ASSERT_EQ(one(card), "400");
    onShow = [&](TOutMemo_F* f) {
        EXPECT_EQ(f->LoadedAmtMode, "-1");
        // Quantity and received amount are changed together: 4 × 20 = 80 matches the 80 received,
        // so the question about unequal amounts, for which no answer is queued, does not come up.
        f->setCell(sales::LineRole::Num, 1, "4");
        f->eOReal_Amt->setText("80");
        f->btnOK->click();
    };
    ASSERT_TRUE(reopen(no, QLatin1Char('E')));
    // Only the difference goes back: 100 - 80 = 20, and 400 + 20 = 420. Taking the new 80 without
    // returning the old 100 would leave 320.
    EXPECT_EQ(one(card), "420") << msgs.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace PRADOMI_TEST_FILE
