// The sales-out window's pick commands on the real pre-sales queries: the caption each command gives
// the query, 查询&Q, the focused document handed back through 信息回带&G with its question, and the
// sales-out taking the document's open lines; by batch the hand-over is hidden and nothing comes in.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "presales/tpresalesqry_f.h"
#include "sales/outsourcepapers.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/querycommands.h"
#include "support/globalsguard.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

// Runs the sales-out window's pick commands without a user. SetUp fills the database and installs
// a modal runner that plays the operator inside each pre-sales query: it notes how the window
// looks, runs the query, focuses the document named in pick and hands it back. A test sets pick,
// calls a command, then compares seen, the messages and the sales-out's cells.
class PresalesPicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        CurOperator.Power_P2 = true;
        // The date is kept both as text and as a QDate, so the two must be changed together.
        TMVarsFormat::SysDate = TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        SysPara.CheckedQryDate = QStringLiteral("N");
        SysPara.OutArith = QStringLiteral("F");
        // Each document leaves a different trace. Quotation BJ1 has 3 open; contract HT1 has 10
        // less 8 delivered, so 2, plus a second line with 5 of 5 delivered and nothing open;
        // reservation YL1 has 4 less 1 taken out, so 3. write() returns an empty string on
        // success.
        ASSERT_EQ(sqlrows::write(db, {
            "insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', 'XS;YYMMDD-001')",
            "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C1', '张三', '01')",
            "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿莫西林', 'Y')",
            "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '布洛芬', 'Y')",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
            "insert into aOutPrice (ComUnit_ID, List_No, Price_No, Price_Date, Price_Num, Price_State, ClientType_ID, Client_ID2, "
            "oBizType_ID, Input_Man, UnitPrice, RowNo, Material_ID) values ('01', 1, 'BJ1', '2026-12-01', 3, 'N', '01', 'C1', 2, "
            "'ADMIN', 9, 1, 'G1')",
            "insert into aPact (ComUnit_ID, List_No, Pact_No, Pact_Date, Pact_Num, Deliver_Num, Pact_State, ClientType_ID, "
            "Client_ID2, oBizType_ID, Input_Man, UnitPrice, RowNo, Material_ID) values ('01', 1, 'HT1', '2026-12-01', 10, 8, "
            "'G', '01', 'C1', 2, 'ADMIN', 9, 1, 'G1')",
            "insert into aPact (ComUnit_ID, List_No, Pact_No, Pact_Date, Pact_Num, Deliver_Num, Pact_State, ClientType_ID, "
            "Client_ID2, oBizType_ID, Input_Man, UnitPrice, RowNo, Material_ID) values ('01', 2, 'HT1', '2026-12-01', 5, 5, "
            "'G', '01', 'C1', 2, 'ADMIN', 9, 2, 'G2')",
            "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Pact_No, PerOut_Date) values ('01', 'XS0', 1, 1, "
            "'HT1', '2026-12-02')",
            "insert into aHold (ComUnit_ID, List_No, Hold_No, Hold_Date, Hold_Num, OutH_Num, Hold_State, StorePos_ID, "
            "ClientType_ID, Client_ID2, oBizType_ID, Input_Man, UnitPrice, RowNo, Material_ID) values ('01', 1, 'YL1', "
            "'2026-12-01', 4, 1, 'G', 2, '01', 'C1', 2, 'ADMIN', 9, 1, 'G1')",
        }), QString());
        // The runner that was set before is kept so that TearDown can put it back.
        previous = FormRegistry::setModalRunner([this](QWidget* window) {
            auto* q = qobject_cast<presales::TPresalesQry_F*>(window);
            // Any other modal window is answered with 0 and leaves no entry in seen.
            if (!q)
                return 0;
            // Noted before anything is clicked, so it shows the state the command left. The
            // namespace is cut from the class name, and a hidden hand-over button or Sum_Amt
            // column adds a suffix, as in "TaPactQry_F:合同查询 hidden no sums". isHidden() is used
            // because isVisible() would also be false for a window that was never shown.
            seen << QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1) + QLatin1Char(':')
                        + window->windowTitle() + (q->btnGetInfor->isHidden() ? QStringLiteral(" hidden") : QString())
                    + (q->grid()->isColumnVisible(q->grid()->columnIndex(QStringLiteral("Sum_Amt"))) ? QString()
                                                                                                     : QStringLiteral(" no sums"));
            // The query has to run first: the row for pick can be focused only once the list holds
            // it.
            q->bAppend->click();  // 查询&Q
            shared::FocusRowOf(q->grid(), QString::fromLatin1(q->member().numberField), pick);
            q->ShowDocumentLines();
            // The answer is queued before the hand-over, which asks its question during the call.
            msgs.answer(IDYES);
            // Called as a method, so the hand-over is also tried in the by-batch test, where its
            // button is hidden.
            q->btnGetInforClick();
            return 1;
        });
        // Built last, so the database, operator and settings are in place for whatever the window
        // reads.
        w = std::make_unique<sales::TOutMemo_F>();
    }
    void TearDown() override
    {
        // The runner's lambda holds this fixture's pointer, so it must not stay installed after
        // the test.
        FormRegistry::setModalRunner(previous);
        w->btnOK->setEnabled(false);
        w.reset();
    }

    // Declared first and so destroyed last, after the window, the messages and the database.
    GlobalsGuard keep;
    SchemaDatabase db;
    ScriptedMessages msgs;
    FormRegistry::ModalRunner previous;
    std::unique_ptr<sales::TOutMemo_F> w;
    QStringList seen;
    // Number of the document the runner focuses; set it before calling a command, since the runner
    // reads it during the call.
    QString pick;
};

TEST_F(PresalesPicks, EachCommandTakesItsDocumentThroughTheRealQuery)
{
    struct Case {
        sales::PaperKind kind;
        const char* number;
        const char* seen;
        const char* label;
        double firstNum;  // the open quantity of the first line brought in
    } cases[] = {
        {sales::PaperKind::Quotation, "BJ1", "TOutPriceQry_F:报价单查询", "报价单号", 3},
        {sales::PaperKind::Contract, "HT1", "TaPactQry_F:合同查询", "合同编号", 2},
        {sales::PaperKind::Reservation, "YL1", "TaHoldQry_F:预留查询", "预留单号", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Cleared each round, so that seen holds one entry and message 0 is this pick's question.
        seen.clear();
        msgs.clear();
        pick = QString::fromLatin1(c.number);
        w->sourcePapers().Pick(c.kind);
        // An exact match: one query opened, and without a suffix, so the hand-over button and the
        // sums column were both available.
        EXPECT_EQ(seen, QStringList{QString::fromUtf8(c.seen)});
        EXPECT_EQ(msgs.texts().value(0), QStringLiteral("确实要将 %1 回带吗？").arg(pick));
        EXPECT_EQ(w->ePaper_No->text(), pick);
        EXPECT_EQ(w->lPaper_No->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 1), "G1");
        EXPECT_EQ(w->cell(sales::LineRole::Num, 1).toDouble(), c.firstNum);
        // The contract's delivered line stays out.
        EXPECT_TRUE(w->cell(sales::LineRole::GoodsId, 2).isEmpty());
    }
}

TEST_F(PresalesPicks, ByBatchTheHandOverIsHiddenAndNothingComesIn)
{
    // SetUp chose F; the mode has to change before the pick, as does the operator's right below.
    SysPara.OutArith = QStringLiteral("B");
    CurOperator.Power_P2 = false;  // the query's column rules apply
    pick = QStringLiteral("HT1");
    // A leftover result from an earlier pick, which must not find its way into the paper number.
    CodeResult.crFields = QStringList{QStringLiteral("old")};
    w->PickContract();
    EXPECT_EQ(seen, QStringList{"TaPactQry_F:合同查询 hidden no sums"});
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);
    EXPECT_TRUE(w->ePaper_No->text().isEmpty());
}

// From the menu: one instance each under its key and caption, 新建&A and 信息回带&G hidden.
TEST_F(PresalesPicks, MenuOpenersShowTheRealWindows)
{
    struct Case {
        void (*open)(QWidget*);
        const char* key;
        const char* caption;
    } cases[] = {
        {&shared::OpenOutPriceQry, "OutPriceQry_F", "报价单查询"},
        {&shared::OpenPactQry, "aPactQry_F", "合同查询"},
        {&shared::OpenHoldQry, "aHoldQry_F", "预留单据查询"},
    };
    // The openers' windows are looked up in this main window, so it has to exist before the first
    // one is opened.
    TMain_F main;
    for (const Case& c : cases) {
        c.open(nullptr);
        auto* q = qobject_cast<presales::TPresalesQry_F*>(main.FindOpenForm(QString::fromLatin1(c.key)));
        ASSERT_NE(q, nullptr) << c.key << qPrintable(msgs.texts().join(QLatin1Char('|')));
        // The menu's caption can differ from the pick's: the reservation query is 预留单据查询 here but
        // 预留查询 when picked.
        EXPECT_EQ(q->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(q->btnNewOutPrice->isHidden());
        EXPECT_TRUE(q->btnGetInfor->isHidden());
        c.open(nullptr);
        // The pointer difference is the case's index, so 1, 2 and 3 windows are expected in turn;
        // a second open that made a new window would already give 2 in the first round.
        EXPECT_EQ(main.findChildren<presales::TPresalesQry_F*>().size(), &c - cases + 1);
    }
}

} // namespace PRADOMI_TEST_FILE
