// The front desk's charge sequence offscreen against a real database: the charge rules as a table,
// the charge dialog and result panel as the save runs them, the spoken amounts, the member card,
// the screen options, the function list, and the main road from "Pos前台收银" to the committed
// sale with its cash box, receipt and drawer; a sale refused at its commit leaves none of them.
#include "outmemowindow_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/hooks/admin.h"
#include "core/hooks/sales.h"
#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "sales/cashbox.h"
#include "sales/chargedecision.h"
#include "sales/posport.h"
#include "sales/salesoutnew.h"
#include "sales/toutmemo_f.h"
#include "sales/tpopcharge_f.h"
#include "sales/tpopchargerlt_f.h"
#include "sales/tposfaceset_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/formdriver.h"
#include "support/recordingoutside.h"
#include "support/shownwindows.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// Expected phrases are built with the program's own amount converter, so these tests pin how the
// sentence is put together, not the numerals themselves.
QString caps(double v) { return TMVarsFormat::MoneyInCapitals(v); }

// The charge rules are called here as plain functions on texts, with no window or database.
// Amounts go in and come out as strings, so the format of a result ("0.00", "80", "") is part of
// what is checked.
TEST(PosChargeRules, DecisionsAsATable)
{
    // An empty question goes with a confirmed charge. On the unconfirmed rows modeOnYes is the
    // payment method's code after a Yes, and receivedOnYes is filled where the cash text has to be
    // replaced as well.
    struct Case {
        const char *total, *received, *change;
        bool confirmed;
        const char *question, *modeOnYes, *receivedOnYes;
    };
    const char* shortPaid = "少收了钱，付款方式将改为 [欠款]，保存吗？";
    const char* unpaid = "收现0，付款方式将改为 [未付款]，保存吗？";
    // Change is received less total: 62 − 61.85 = 0.15. Blank cash gives a blank change, while
    // "abc" counts as zero and gives -61.85, yet both lead to the same unpaid question. A return
    // is settled when -20 meets -20, and "1,280.00" shows that a thousands separator in the total
    // is read correctly.
    const Case cases[] = {
        {"61.85", "62", "0.15", true, "", "", ""},
        {"61.85", "61.85", "0.00", true, "", "", ""},
        {"61.85", "50", "-11.85", false, shortPaid, "0", ""},
        {"61.85", "", "", false, unpaid, "5", "0"},
        {"61.85", "abc", "-61.85", false, unpaid, "5", "0"},
        {"-20", "-20", "0.00", true, "", "", ""},
        {"1,280.00", "1300", "20.00", true, "", "", ""},
    };
    for (const Case& c : cases) {
        const QString tag = QStringLiteral("%1 on %2").arg(QString::fromUtf8(c.received), QString::fromUtf8(c.total));
        EXPECT_EQ(ChargeChange(c.received, c.total), QString::fromUtf8(c.change)) << qPrintable(tag);
        const ChargeDecision d = DecideCharge(c.received, c.total);
        EXPECT_EQ(d.confirmed, c.confirmed) << qPrintable(tag);
        EXPECT_EQ(d.question, QString::fromUtf8(c.question)) << qPrintable(tag);
        EXPECT_EQ(d.modeOnYes, QString::fromUtf8(c.modeOnYes)) << qPrintable(tag);
        EXPECT_EQ(d.receivedOnYes, QString::fromUtf8(c.receivedOnYes)) << qPrintable(tag);
    }
    const QStringList ids{"-1", "0", "1", "5"};
    // The result is the position in the list of codes, not the code itself: "1" stands third, so
    // the index is 2.
    EXPECT_EQ(ChargeModeIndex(ids, "1"), 2);
    EXPECT_EQ(ChargeModeIndex(ids, "12"), 1) << "a method not listed: the second entry";
    // With a single entry there is no second one to fall back on, so the answer is -1, meaning no
    // selection.
    EXPECT_EQ(ChargeModeIndex({"1"}, "12"), -1);
    EXPECT_EQ(ChargeExactModeIndex({"-1", "1"}, "0"), -1) << "a table without 欠款 selects nothing";
    // Change due keeps the document's amount; otherwise the cash taken is the real amount.
    EXPECT_EQ(ChargedRealAmt("80.00", "100", "20.00"), "80.00");
    // The real amount is the cash text as received, hence "80" and not the total's "80.00".
    EXPECT_EQ(ChargedRealAmt("80.00", "80", "0.00"), "80");
    EXPECT_EQ(ChargedRealAmt("61.85", "50", "-11.85"), "50");
    // Blank cash becomes "0", so the real amount never ends up as an empty text here.
    EXPECT_EQ(ChargedRealAmt("61.85", "", ""), "0");
    EXPECT_EQ(ChargeTotalWords("80.00"), "总计 " + caps(80));
    // The words begin with a blank. A change of "0.00" drops the 找零 part, and no cash at all gives
    // no words.
    EXPECT_EQ(ChargeResultWords("100", "20.00"), " 收款 " + caps(100) + " 找零 " + caps(20));
    EXPECT_EQ(ChargeResultWords("80", "0.00"), " 收款 " + caps(80));
    EXPECT_EQ(ChargeResultWords("0", ""), "");
}

// A new front-desk sale starts with the walk-in client whoever bought before; a document window
// keeps the last client.
TEST(PosChargeRules, TheNextSaleStartsWithTheWalkInClient)
{
    // The remembered client and the current client are both C1 with type 03, so the walk-in values
    // below can come only from the isPos rule and not from a blank context.
    SalesOutContext c;
    c.docTypeCode = QStringLiteral("1");
    c.outKind = QLatin1Char('N');
    c.lastClient = c.client = QStringLiteral("C1");
    c.clientType = QStringLiteral("03");
    c.isPos = true;
    EXPECT_EQ(NewDraft(c).clientId2, "gr001");
    EXPECT_EQ(NewDraft(c).clientTypeId, "01");
    c.isPos = false;
    EXPECT_EQ(NewDraft(c).clientId2, "C1");
}

// The front desk with the modal windows it opens handed to the test's handlers by type.
class PosCharge : public OutMemoWindowDb {
public:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        SysPara.ScanBar = QStringLiteral("Y");
        // The three prices add up to 10 + 20 + 70 = 100, which the main road relies on for its
        // total. The last statement updates C1 and does not insert it, so the base fixture must
        // have created that client before this runs.
        ASSERT_EQ(write({"insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, "
                         "Cost_Price, Retail_Price, Bar_No) values ('G1', '阿莫西林', '01', '0.25g', 'Y', 3.5, 10, '6901')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, "
                         "Cost_Price, Retail_Price, Bar_No) values ('G2', '布洛芬', '01', '0.2g', 'Y', 6, 20, '6902')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, "
                         "Cost_Price, Retail_Price, Bar_No) values ('G3', '维生素C', '01', '0.1g', 'Y', 8, 70, '6903')",
                         "update aClient set Leaguer_Card = 'K001', Code_Status = '使用', Sex = '男', Mobile = '139' "
                         "where Client_ID = 'C1'"}),
                  QString());
        // The runner takes the place of the real modal loop: it finds a handler for the window's
        // class, runs it, and returns at once. A test must therefore register a handler for each
        // dialog its path opens.
        previous = FormRegistry::setModalRunner([this](QWidget* window) {
            // The first match in registration order wins, so a second handler for the same class
            // stays unreachable until the earlier one is removed.
            for (const auto& [type, handle] : handlers)
                if (window->inherits(type))
                    return handle(window), 0;
            // An unplanned dialog fails the test and is answered with 0, so the run goes on
            // instead of waiting for someone to close it.
            ADD_FAILURE() << "unexpected modal window " << window->metaObject()->className();
            return 0;
        });
        msgs.clear();
    }
    void TearDown() override
    {
        // The installed runner captures this fixture, so it has to leave the registry before the
        // object is gone; a later modal window would otherwise call into a dead test.
        FormRegistry::setModalRunner(previous);
        OutMemoWindowDb::TearDown();
    }

    // Handlers by class name; the front desk's is "sales::TOutMemo_F".
    void on(const char* type, std::function<void(QWidget*)> handle) { handlers.append({type, std::move(handle)}); }
    // The class name comes from the type's meta-object, so the name matched by inherits() and the
    // type of the cast cannot drift apart.
    template <class W>
    void on(std::function<void(W*)> handle)
    {
        on(W::staticMetaObject.className(), [handle](QWidget* w) { handle(static_cast<W*>(w)); });
    }
    // Opens the front desk through the main window's command, as the menu does, and runs drive
    // inside the modal call. Checks on the window belong in drive; what is needed afterwards, such
    // as the saved number, has to be copied out there.
    void openFrontDesk(std::function<void(TOutMemo_F*)> drive)
    {
        on<TOutMemo_F>([this, drive](TOutMemo_F* f) {
            // scan() and cell() work through this pointer, so it must be set before drive starts.
            w = f;
            drive(f);
            f->btnOK->setEnabled(false);
        });
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NPosOut"));
    }
    // Types a bar code into the first free row as a scanner would, ending with Return. Usable only
    // inside openFrontDesk, which sets the window it works on.
    void scan(const char* code)
    {
        QTableWidget* g = w->StringGrid1;
        int row = 1;
        // Row 0 holds the headings, so the search starts at 1; a row counts as free while its
        // goods number is empty.
        while (!w->cell(LineRole::GoodsId, row).isEmpty())
            ++row;
        // The keys go to the grid's current cell, so the bar code cell has to be selected before
        // typing.
        g->setCurrentCell(row, w->col(LineRole::BarNo));
        QTest::keyClicks(g, QString::fromLatin1(code));
        QTest::keyClick(g, Qt::Key_Return);
    }
    // A charge dialog answered: the method by its code (empty: as selected), the cash typed, 确定.
    void charge(TPopCharge_F* d, const QString& modeId, const QString& typed)
    {
        // The list of codes and the list of names run in parallel: the code's position in one is
        // the index selected in the other. A code that is not listed gives -1 and clears the
        // selection.
        if (!modeId.isEmpty())
            d->eAmtMode_Name->setCurrentIndex(d->eAmtMode_ID->findText(modeId));
        // The cash is typed key by key, not set as text, so the box's own input handling takes
        // part; that is how "-5" on a total of 80 becomes 5.
        d->eAmt->clear();
        QTest::keyClicks(d->eAmt, typed);
        d->btnOK->click();
    }

    // Kept as a list because order decides which handler answers; see the runner in SetUp.
    QList<std::pair<const char*, std::function<void(QWidget*)>>> handlers;
    FormRegistry::ModalRunner previous;
};

// The dialog as the save opens it, case by case on the front desk's document: its method lists
// from cAmtMode, what it selects, the cash typed (a '-' only on a return), the questions and what
// the window takes back.
TEST_F(PosCharge, TheChargeDialogAsATable)
{
    // answers holds the replies to the questions in the order they are asked. shownMode is the
    // method's name when the dialog opens; the fields ending in After are what the dialog and the
    // window hold once it closes.
    struct Case {
        const char *mode, *total, *typed;
        QList<int> answers;
        bool saved;
        const char *shownMode, *modeAfter, *cashAfter, *changeAfter, *realAfter;
        QStringList questions;
    };
    const QString shortPaid = QStringLiteral("少收了钱，付款方式将改为 [欠款]，保存吗？");
    const QString unpaid = QStringLiteral("收现0，付款方式将改为 [未付款]，保存吗？");
    // In the second row 50 on 61.85 is asked twice: No leaves the dialog open, then a second 确定
    // gets Yes, the mode becomes 0 and the real amount 50. In the fifth the minus sign is not
    // accepted on a sale, so 5 − 80 = -75.00. In the last, method 12 is not listed, so the second
    // entry, 欠款, is selected and saved as 0 although the cash is exact.
    const QList<Case> cases = {
        {"1", "61.85", "62", {}, true, "现金", "1", "62", "0.15", "61.85", {}},
        {"1", "61.85", "50", {IDNO, IDYES}, true, "现金", "0", "50", "-11.85", "50", {shortPaid, shortPaid}},
        {"1", "61.85", "", {IDYES}, true, "现金", "5", "0", "-61.85", "0", {unpaid}},
        {"1", "-20", "-20", {}, true, "现金", "1", "-20", "0.00", "-20", {}},
        {"1", "80", "-5", {IDYES}, true, "现金", "0", "5", "-75.00", "5", {shortPaid}},
        {"12", "30", "30", {}, true, "欠款", "0", "30", "0.00", "30", {}},
    };
    // With this off no result panel opens. Only the charge dialog has a handler here, so a panel
    // would be reported as an unexpected modal window.
    SysPara.PopAmtPos = QStringLiteral("N");
    TOutMemo_F f;
    f.setPosFlag(QStringLiteral("Y"));
    for (const Case& c : cases) {
        const QString tag = QStringLiteral("%1 on %2").arg(QString::fromUtf8(c.typed), QString::fromUtf8(c.total));
        // One window serves all the cases, so the method, the total and the cash are put back
        // before each; otherwise a case would start from what the previous dialog wrote.
        f.eAmtMode_ID->setText(QString::fromUtf8(c.mode));
        f.eOReal_Amt->setText(QString::fromUtf8(c.total));
        f.eAmt->clear();
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        QString shown;
        int listed = 0;
        bool stayed = true;
        // The handler of the previous case would match first, and it refers to locals of a loop
        // pass that has ended, so it must go before the new one is added.
        handlers.clear();
        on<TPopCharge_F>([&](TPopCharge_F* d) {
            d->show();
            EXPECT_EQ(d->windowTitle(), "收款");
            listed = d->eAmtMode_Name->maxVisibleItems();
            shown = d->eAmtMode_Name->currentText();
            EXPECT_EQ(d->eAmtSum->text(), QString::fromUtf8(c.total));
            charge(d, QString(), QString::fromUtf8(c.typed));
            // value(0) yields 0 for a case without answers, which differs from IDNO, so the second
            // click happens only in the case that begins with No.
            if (c.answers.value(0) == IDNO) {
                // No: the dialog stays, the cursor in the cash box.
                stayed = !d->Confirmed && d->focusWidget() == d->eAmt;
                d->btnOK->click();
            }
            // Read after 确定, because accepting an unpaid sale fills in the cash: a blank box turns
            // into 0 and the change into -61.85.
            EXPECT_EQ(d->eChange->text(), QString::fromUtf8(c.changeAfter)) << qPrintable(tag);
        });
        EXPECT_EQ(f.ShowChargeDialog(), c.saved) << qPrintable(tag);
        EXPECT_EQ(shown, QString::fromUtf8(c.shownMode)) << qPrintable(tag);
        EXPECT_EQ(listed, 11) << "the list drops down every method";
        EXPECT_TRUE(stayed) << qPrintable(tag);
        EXPECT_EQ(f.eAmtMode_ID->text(), QString::fromUtf8(c.modeAfter)) << qPrintable(tag);
        EXPECT_EQ(f.eAmt->text(), QString::fromUtf8(c.cashAfter)) << qPrintable(tag);
        EXPECT_EQ(f.eChange->text(), QString::fromUtf8(c.changeAfter)) << qPrintable(tag);
        EXPECT_EQ(f.eOReal_Amt->text(), QString::fromUtf8(c.realAfter)) << qPrintable(tag);
        EXPECT_EQ(msgs.texts(), c.questions) << qPrintable(tag);
    }
    f.btnOK->setEnabled(false);
}

// 100 on 80 with the voice library: the total spoken as the dialog opens, the cash and change on
// the result panel; without the library the hint says so and nothing is started.
TEST_F(PosCharge, TheResultPanelAndTheSpokenAmounts)
{
    SysPara.PopSoundAmt = QStringLiteral("Y");
    SysPara.PopAmtPos = QStringLiteral("Y");
    RecordingOutside desk;
    QDir(::Setup.AppPath).mkpath(QStringLiteral("snd"));
    const QString player = TMVarsFiles::JoinPath(::Setup.AppPath, QStringLiteral("snd/dowav.exe"));
    // The player only has to exist as a file. RecordingOutside notes what would be started, so the
    // content is never run.
    ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("player"), player));
    TOutMemo_F f;
    f.setPosFlag(QStringLiteral("Y"));
    f.eAmtMode_ID->setText(QStringLiteral("1"));
    f.eOReal_Amt->setText(QStringLiteral("80.00"));
    QStringList hints, panel;
    on<TPopCharge_F>([&](TPopCharge_F* d) {
        hints << d->lHint->text();
        charge(d, QString(), QStringLiteral("100"));
    });
    on<TPopChargeRlt_F>([&](TPopChargeRlt_F* p) {
        EXPECT_TRUE(p->windowFlags() & Qt::FramelessWindowHint);
        // The texts are collected before the key press, which closes the panel.
        panel << p->lAmtMode_Name->text() << p->lAmtSum->text() << p->lAmt->text() << p->lChange->text();
        QTest::keyClick(p, Qt::Key_Space);
        EXPECT_EQ(p->result(), QDialog::Accepted) << "any key closes it";
    });
    ASSERT_TRUE(f.ShowChargeDialog());
    EXPECT_EQ(hints, QStringList{"语音库已载入"});
    EXPECT_EQ(panel, (QStringList{"现金", "80.00", "100", "20.00"}));
    // The first start speaks the total when the dialog opens, the second the cash and change after
    // it was accepted.
    ASSERT_EQ(desk.started.size(), 2);
    EXPECT_EQ(desk.started[0].program, player);
    EXPECT_EQ(desk.started[0].arguments.join(' '), "总计 " + caps(80));
    // ChargeResultWords begins with a blank, which is gone here: the phrase reaches the player as
    // separate arguments, and joining them restores just the blanks in between.
    EXPECT_EQ(desk.started[1].arguments.join(' '), "收款 " + caps(100) + " 找零 " + caps(20));
    EXPECT_EQ(f.eOReal_Amt->text(), "80.00") << "change due keeps the document's amount";

    // Exactly the total: no change said; without the player the sale goes on.
    QFile::remove(player);
    desk.started.clear();
    panel.clear();
    // This handler is added behind the first charge handler, which still matches until it is
    // removed below. The panel's handler stays in place and serves both rounds.
    on<TPopCharge_F>([&](TPopCharge_F* d) {
        hints << d->lHint->text();
        charge(d, QString(), QStringLiteral("80"));
    });
    handlers.removeFirst();
    ASSERT_TRUE(f.ShowChargeDialog());
    EXPECT_EQ(hints.last(), "语音库不存在，新的安装包中包含语音库");
    // An exact payment leaves the change label empty instead of showing 0.00.
    EXPECT_EQ(panel, (QStringList{"现金", "80.00", "80", ""}));
    EXPECT_TRUE(desk.started.isEmpty());
    f.btnOK->setEnabled(false);
}

// The whole road: the member card, three scans, F5, 收款 (100 on 80), the result panel, the
// committed sale, then the cash box, the receipt and the drawer on the port, "新建" with the
// walk-in defaults, and F9 reprinting with the amounts of that save.
TEST_F(PosCharge, TheFrontDeskMainRoad)
{
    QTemporaryDir ports;
    const QString port = ports.filePath(QStringLiteral("lpt1.txt"));
    SysPara.PopCashPos = SysPara.PopAmtPos = SysPara.PrintPOSAfterSave = QStringLiteral("Y");
    SysPara.LPTPort = port;
    // Four top-ups, one of which must decide the discount. Number 4 is the newest but belongs to
    // unit 02, number 3 added no money, and of the remaining two number 2 is the later, so 0.8
    // applies.
    ASSERT_EQ(write({"insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (1, '01', 'K001', 100, 0.9, '2008-01-01 09:00', 'ADMIN')",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (2, '01', 'K001', 200, 0.8, '2008-03-01 09:00', 'ADMIN')",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (3, '01', 'K001', 0, 0.5, '2008-03-05 09:00', 'ADMIN')",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (4, '02', 'K001', 50, 0.6, '2008-03-06 09:00', 'ADMIN')"}),
              QString());
    // The cash box starts at 50, so a sale that keeps 80 must leave 130; handing in the full 100
    // by mistake would show as 150.
    ASSERT_TRUE(cashbox::SetAmount(50));
    // Each write to the port passes the whole text so far, because a write replaces the file's
    // content. The final file therefore shows both receipts exactly once.
    QByteArray written;
    QStringList calls;
    // The stub stands in for the receipt printer and doubles as a probe of the order of steps: its
    // checks on the rows and the cash run at the moment the program calls it, and again on the F9
    // reprint.
    HookStub receipt(hooks::sales::PrintReceipt,
                     [&](const QString& target, const QString& no, const QString& mode, const QString&,
                         const QString& real, const QString& cash, const QString& change, const QString&) {
                         calls << QStringLiteral("receipt %1 %2 %3 %4 %5").arg(no, mode, real, cash, change);
                         // Called only once the sale is in the database and the drawer's cash counted.
                         EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 3);
                         EXPECT_EQ(cashbox::Amount(), 130);
                         written += "receipt " + no.toLatin1() + "\n";
                         EXPECT_TRUE(posport::Write(target, written));
                     });
    // A call through this hook would add its own entry to calls and fail the exact comparison at
    // the end.
    HookStub drawer(hooks::sales::OpenCashDrawer, [&] {
        calls << QStringLiteral("drawer");
        written += "drawer\n";
        EXPECT_TRUE(posport::Write(port, written));
    });
    QStringList charged;
    // These checks run while the dialog is open, before the commit, so an early receipt or display
    // code is caught here.
    on<TPopCharge_F>([&](TPopCharge_F* d) {
        charged << d->windowTitle() << d->eAmtMode_Name->currentText() << d->eAmtSum->text();
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(codes, QStringList()) << "nothing shown before the save";
        // The member card had selected method -1, as the name recorded above shows, so cash is
        // chosen explicitly by its code.
        charge(d, QStringLiteral("1"), QStringLiteral("100"));
    });
    on<TPopChargeRlt_F>([&](TPopChargeRlt_F* p) {
        charged << p->lAmt->text() << p->lChange->text();
        QTest::mouseClick(p, Qt::LeftButton);
    });
    QString saved;
    openFrontDesk([&](TOutMemo_F* f) {
        EXPECT_EQ(f->eClient_ID2->text(), "gr001");
        QTest::keyClicks(f->eLeaguer_Card, "K001");
        EXPECT_EQ(f->eClient_ID2->text(), "C1");
        EXPECT_EQ(f->eTotalOut_Agio->text(), "0.8") << "the newest top-up that added money";
        EXPECT_EQ(f->eAmtMode_ID->text(), "-1");
        EXPECT_TRUE(f->lRetireHint->isVisibleTo(f));
        EXPECT_EQ(f->lRetireHint->text(), "男 年龄未知 卡内余额:500.00 电话:010-1 139");
        EXPECT_TRUE(f->lRetireHint->font().bold());
        for (const char* code : {"6901", "6902", "6903"})
            scan(code);
        // 10 + 20 + 70 = 100, and the card's 0.8 makes it 80.00.
        EXPECT_EQ(f->eAmtSum->text(), "80.00");
        // Scanning has already sent codes to the display. They are dropped so that the check
        // inside the charge dialog and the final list see just those of the save.
        codes.clear();  // the running total
        QTest::keyClick(f, Qt::Key_F5);
        // F5 runs the whole sequence, dialogs included, before keyClick returns, so the number is
        // known here. It has to be kept now for the checks made after the window's handler ends.
        saved = f->LastSavedNo;
        EXPECT_EQ(msgs.texts(), QStringList());
        // 新建 followed: the cursor's box and the walk-in defaults again.
        EXPECT_EQ(f->Mode, QLatin1Char('A'));
        EXPECT_EQ(f->eClient_ID2->text(), "gr001");
        EXPECT_EQ(f->eClient_Name->text(), "普通个人客户");
        EXPECT_EQ(f->eStorePos_ID->text(), "1");
        EXPECT_EQ(f->StringGrid1->rowCount(), 56);
        EXPECT_EQ(f->eLeaguer_Card->text(), "");
        EXPECT_EQ(f->eAmtMode_ID->text(), "1");
        EXPECT_EQ(f->eTotalOut_Agio->text(), "") << "the member's discount goes with his sale";
        EXPECT_EQ(f->lRetireHint->text(), "");
        // The form has been reset to a new sale by now, so the reprint cannot take its amounts
        // from the boxes; it has to use those remembered from the save.
        QTest::keyClick(f, Qt::Key_F9);
    });
    EXPECT_EQ(charged, (QStringList{"收款", "储值卡刷卡", "80.00", "100", "20.00"}));
    ASSERT_FALSE(saved.isEmpty());
    // Three rows are stored, but just one matches the method and the real amount: these are kept
    // once per document, while the client stands on all three rows, as the next query shows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1' and AmtMode_ID = 1 "
                                   "and OReal_Amt = 80 and Client_ID2 = 'C1'")
                        .arg(saved)),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1' and Client_ID2 = 'C1'").arg(saved)), 3);
    EXPECT_EQ(cashbox::Amount(), 130) << "50 before and the 80 kept of the 100 taken";
    const QString receiptLine = QStringLiteral("receipt %1 现金 80.00 100 20.00").arg(saved);
    EXPECT_EQ(calls, (QStringList{receiptLine, receiptLine})) << "after the save, and F9 with the same amounts";
    EXPECT_EQ(codes, (QStringList{"ZJ", "SX", "ZL", "QL"}));
    QFile f(port);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "receipt " + saved.toLatin1() + "\nreceipt " + saved.toLatin1() + "\n");
}

// The same road with the shop's own receipt and drawer: after the commit the printer port holds the
// GBK receipt and then the drawer pulse; printing through the text editor hands "mytinypage.txt" to
// the desktop's print action instead.
TEST_F(PosCharge, TheReceiptAndTheDrawerReachThePortAfterTheCommit)
{
    QTemporaryDir folder;
    const QString port = folder.filePath(QStringLiteral("lp0"));
    // The program still prints to "LPT1"; this stored entry maps that name to a file in the
    // temporary folder, so the bytes sent can be read back.
    TDBVarSetup::WriteAPara(QStringLiteral("Ports"), QStringLiteral("LPT1"), port);
    ::Setup.BakPath = folder.path();
    SysPara.PopCashPos = SysPara.PrintPOSAfterSave = QStringLiteral("Y");
    SysPara.PopAmtPos = QStringLiteral("N");
    // Receipt and drawer share one port, so both land in the same file and their order can be
    // checked.
    SysPara.LPTPort = SysPara.CashBoxPort = QStringLiteral("LPT1");
    SysPara.PosPageWidth = QStringLiteral("55mm");
    SysPara.PosSelStyle = SysPara.PosCopys = QStringLiteral("1");
    SysPara.PrnPOSNotCashBox = SysPara.NPForBox = SysPara.CashBoxNotNullLine = QStringLiteral("N");
    SysPara.CashBoxCMD.clear();
    // Records what is handed to the desktop, so the editor's print below reaches no real printer.
    RecordingOutside desktop;
    on<TPopCharge_F>([&](TPopCharge_F* d) { charge(d, QStringLiteral("1"), QStringLiteral("100")); });
    QString saved;
    openFrontDesk([&](TOutMemo_F* f) {
        for (const char* code : {"6901", "6902", "6903"})
            scan(code);
        QTest::keyClick(f, Qt::Key_F5);
        saved = f->LastSavedNo;
        EXPECT_EQ(msgs.texts(), QStringList());
        // Switched on after the save, so the first receipt goes to the port and only the F9
        // reprint takes the editor's way. It is switched back before the window closes.
        SysPara.PrnByNotepad = QStringLiteral("Y");
        QTest::keyClick(f, Qt::Key_F9);
        SysPara.PrnByNotepad = QStringLiteral("N");
    });
    ASSERT_FALSE(saved.isEmpty());
    QFile f(port);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The length is given explicitly because the third byte is zero; built from the plain C string
    // the array would stop after two bytes.
    const QByteArray pulse("\x1B\x70\x00\x12\x16\r\n\r\n", 9);
    ASSERT_TRUE(bytes.endsWith(pulse)) << bytes.right(16).toHex().toStdString();
    // The pulse was found at the very end, so what stands before it is the receipt alone.
    const QByteArray receipt = bytes.left(bytes.size() - pulse.size());
    EXPECT_TRUE(receipt.contains(saved.toLatin1()));
    EXPECT_TRUE(receipt.contains(gbk::encode(QStringLiteral("阿莫西林")))) << "GBK text";
    // The same name in UTF-8 must be absent, which rules out text that was sent without
    // conversion.
    EXPECT_FALSE(receipt.contains(QStringLiteral("阿莫西林").toUtf8()));
    EXPECT_EQ(bytes.count(pulse), 1) << "the editor's print opens no drawer of ours";
    const QString page = TMVarsFiles::JoinPath(folder.path(), QStringLiteral("mytinypage.txt"));
    EXPECT_EQ(desktop.printed, QStringList{page});
    QFile paged(page);
    ASSERT_TRUE(paged.open(QIODevice::ReadOnly));
    // The same receipt; only its printing time may have moved on.
    const QByteArray pagedBytes = paged.readAll();
    EXPECT_EQ(pagedBytes.size(), receipt.size());
    EXPECT_TRUE(pagedBytes.contains(saved.toLatin1()));
}

// Cancelling the charge saves nothing and gives 保存 back; a sale refused at its commit leaves no
// row, receipt, display code or cash.
TEST_F(PosCharge, NothingIsPrintedOrCountedForASaleThatDidNotLand)
{
    SysPara.PopCashPos = SysPara.PrintPOSAfterSave = QStringLiteral("Y");
    SysPara.LPTPort = QStringLiteral("LPT1");
    // The trigger fires on the transaction's commit, not on the inserts, so all the sale's
    // statements succeed and the refusal comes at the last possible moment. It refuses only while
    // a row with G3 exists, which is why that article is scanned below.
    ASSERT_EQ(write({"create exception E_AT_COMMIT 'refused at commit'",
                     "create trigger T_AT_COMMIT on transaction commit as begin "
                     "if (exists(select 1 from aOutMemo where Material_ID = 'G3')) then exception E_AT_COMMIT; end"}),
              QString());
    ASSERT_TRUE(cashbox::SetAmount(50));
    QStringList calls;
    HookStub receipt(hooks::sales::PrintReceipt, [&](const QString&, const QString& no, const QString&, const QString&,
                                                     const QString&, const QString&, const QString&,
                                                     const QString&) { calls << "receipt " + no; });
    HookStub drawer(hooks::sales::OpenCashDrawer, [&] { calls << QStringLiteral("drawer"); });
    int dialogs = 0;
    // The first dialog is cancelled and the second is paid, so one window goes through both ways
    // of not landing a sale.
    on<TPopCharge_F>([&](TPopCharge_F* d) {
        if (++dialogs == 1)
            d->btnCancel->click();
        else
            charge(d, QString(), QStringLiteral("100"));
    });
    on<TPopChargeRlt_F>([](TPopChargeRlt_F* p) { QTest::keyClick(p, Qt::Key_Return); });
    openFrontDesk([&](TOutMemo_F* f) {
        scan("6901");
        scan("6903");
        // The scans have already shown a running total; without this the empty list expected at
        // the end would fail.
        codes.clear();  // the running total
        f->btnOK->click();
        EXPECT_EQ(dialogs, 1);
        EXPECT_TRUE(f->btnOK->isEnabled()) << "保存 enabled again";
        EXPECT_EQ(f->btnOK->text(), "保存&S");
        EXPECT_EQ(f->cell(LineRole::GoodsId, 2), "G3") << "the sale stays on screen";
        // This time the charge is accepted and the failure comes from the commit, yet the lines
        // and the button must be as they were after the cancel.
        f->btnOK->click();
        EXPECT_EQ(dialogs, 2);
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_EQ(f->cell(LineRole::GoodsId, 2), "G3");
    });
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(calls, QStringList());
    EXPECT_EQ(codes, QStringList());
    // The 50 put in at the start is untouched: the cash box is not raised on the strength of the
    // charge dialog alone.
    EXPECT_EQ(cashbox::Amount(), 50);
}

// "Pos界面参数设置": 隐含客户 moves the cursor choice to 商品编号处; OK stores every option and the
// open front desk takes them at once; Cancel stores nothing.
TEST_F(PosCharge, TheScreenOptions)
{
    SysPara.PosCursorIndex = QStringLiteral("1");
    SysPara.HidePosClient = SysPara.HidePosBarNo = QStringLiteral("N");
    SysPara.PopCashPos = SysPara.PopAmtPos = QStringLiteral("Y");
    QStringList seen;
    int round = 0;
    on<TPosFaceSet_F>([&](TPosFaceSet_F* d) {
        seen << d->windowTitle();
        EXPECT_TRUE(d->rbClient->isChecked());
        // The first round changes an option and cancels, the second changes it again and confirms.
        // As the cancel stored nothing, the same click in the second round turns the option on,
        // not off.
        if (++round == 1) {
            d->cbHidePosClient->click();
            EXPECT_TRUE(d->btnCancel->isVisibleTo(d));
            d->btnCancel->click();
            return;
        }
        d->cbHidePosClient->click();
        EXPECT_FALSE(d->rbClient->isVisibleTo(d));
        EXPECT_FALSE(d->rbCard->isVisibleTo(d));
        EXPECT_TRUE(d->rbGoodsId->isChecked());
        d->cbPopAmtPos->click();
        d->cbHidePosBarNo->click();
        EXPECT_FALSE(d->rbBarNo->isVisibleTo(d));
        // Clicked twice in all, so this option ends where it began and is stored as "N".
        d->cbHidePosBarNo->click();
        EXPECT_TRUE(d->rbBarNo->isVisibleTo(d));
        d->btnOK->click();
    });
    openFrontDesk([&](TOutMemo_F* f) {
        EXPECT_TRUE(f->eClient_ID2->isVisibleTo(f));
        f->NPosFaceSet->trigger();
        EXPECT_EQ(SysPara.HidePosClient, "N") << "cancel stores nothing";
        EXPECT_TRUE(f->eClient_ID2->isVisibleTo(f));
        f->NPosFaceSet->trigger();
        EXPECT_FALSE(f->eClient_ID2->isVisibleTo(f)) << "applied at once";
        EXPECT_FALSE(f->eLeaguer_Card->isVisibleTo(f));
        // With the client and card boxes hidden, the cursor goes to the goods number column, as
        // the choice that took their place says.
        EXPECT_EQ(f->StringGrid1->currentColumn(), f->col(LineRole::GoodsId));
    });
    EXPECT_EQ(seen, (QStringList{"Pos界面参数设置", "Pos界面参数设置"}));
    EXPECT_EQ(SysPara.PosCursorIndex, "3");
    EXPECT_EQ(SysPara.HidePosClient, "Y");
    EXPECT_EQ(SysPara.PopAmtPos, "N");
    // PopCashPos was not touched in the dialog and is still expected in the store, since OK writes
    // the whole set. The default "?" makes a missing key differ from a stored "Y" or "N".
    for (const auto& [key, value] : {std::pair{"PosCursorIndex", "3"}, std::pair{"HidePosClient", "Y"},
                                     std::pair{"PopAmtPos", "N"}, std::pair{"PopCashPos", "Y"},
                                     std::pair{"HidePosBarNo", "N"}, std::pair{"HidePosSeller", "N"}})
        EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("Pos"), QString::fromLatin1(key), QStringLiteral("?")),
                  QString::fromLatin1(value))
            << key;
}

// ePosPara: each item runs and the list goes back to "请选择..."; "开钱箱 F7" needs right Y1.
TEST_F(PosCharge, TheFunctionList)
{
    QTemporaryDir bak;
    ::Setup.BakPath = bak.path();
    RecordingOutside desk;
    QStringList calls;
    // The stub writes a real file to the path it is given, because the preview item hands that
    // path on to be opened.
    HookStub receipt(hooks::sales::PrintReceipt,
                     [&](const QString& target, const QString&, const QString&, const QString&, const QString&,
                         const QString&, const QString&, const QString&) {
                         calls << "receipt " + target;
                         TMVarsFiles::WriteTextFile(QStringLiteral("小票"), target);
                     });
    HookStub drawer(hooks::sales::OpenCashDrawer, [&] { calls << QStringLiteral("drawer"); });
    HookStub params(hooks::admin::EditPosParams, [&] { calls << QStringLiteral("params"); });
    const QString preview = TMVarsFiles::JoinPath(bak.path(), QStringLiteral("小票.txt"));
    openFrontDesk([&](TOutMemo_F* f) {
        auto* list = f->findChild<QComboBox*>(QStringLiteral("ePosPara"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisibleTo(f));
        EXPECT_EQ(list->currentText(), "请选择...");
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so it is emitted by hand. The returned index is read after the item has run: 0 means the
        // list went back to its prompt.
        const auto choose = [&](int i) {
            list->setCurrentIndex(i);
            emit list->activated(i);
            return list->currentIndex();
        };
        EXPECT_EQ(choose(1), 0);
        EXPECT_EQ(desk.opened, QStringList{preview});
        EXPECT_EQ(choose(3), 0);
        EXPECT_EQ(choose(4), 0);
        EXPECT_EQ(msgs.shown.value(0).caption, "帮助");
        EXPECT_TRUE(msgs.last().startsWith("小票打印的设置方法：\n\n1、连接好小票机"));
        EXPECT_TRUE(msgs.last().endsWith("就可以在软件里直接打印小票了！\n"));
        EXPECT_EQ(choose(2), 0) << "ADMIN holds Y1";
        // Replaces the operator by one whose listed right is BD, without Y1. The refused call
        // leaves index 2 selected and adds no second "drawer" to calls.
        ASSERT_TRUE(SetTestOperator(QStringLiteral("0001"), {"BD"}));
        EXPECT_EQ(choose(2), 2) << "without Y1 the list keeps its item";
    });
    EXPECT_EQ(calls, (QStringList{"receipt " + preview, "params", "drawer"}));
}

// The three dialogs through the program's own modal runner: each a whole window on the screen.
TEST_F(PosCharge, TheDialogsAreWindowsOfTheirOwn)
{
    if (!onTriedScreen())
        return;
    // An empty runner hands modal windows back to the program's own loop, so the fixture's
    // handlers do not apply in this test. TearDown still restores the runner that was there before
    // SetUp.
    FormRegistry::setModalRunner({});
    SysPara.PopAmtPos = QStringLiteral("Y");
    TOutMemo_F f;
    f.setPosFlag(QStringLiteral("Y"));
    f.eAmtMode_ID->setText(QStringLiteral("1"));
    f.eOReal_Amt->setText(QStringLiteral("80.00"));
    f.show();
    FormDriver d;
    QStringList seen;
    // The handlers have to be registered before ShowChargeDialog, because that call returns only
    // after both dialogs have been closed.
    d.whenModal<TPopCharge_F>([&](TPopCharge_F* c) {
        seen << c->windowTitle();
        EXPECT_TRUE(noProblems(shownWindowProblems(c)));
        // The line break acts as Enter in the cash box, so the charge is confirmed from the
        // keyboard without a click on 确定.
        FormDriver::type(c->eAmt, QStringLiteral("100\n"));
    });
    d.whenModal<TPopChargeRlt_F>([&](TPopChargeRlt_F* p) {
        seen << p->lChange->text();
        EXPECT_TRUE(noProblems(shownWindowProblems(p)));
        QTest::keyClick(p, Qt::Key_Space);
    });
    EXPECT_TRUE(f.ShowChargeDialog());
    d.whenModal<TPosFaceSet_F>([&](TPosFaceSet_F* o) {
        seen << o->windowTitle();
        EXPECT_TRUE(noProblems(shownWindowProblems(o)));
        o->btnCancel->click();
    });
    f.NPosFaceSetClick();
    // Zero left over proves that all three dialogs appeared; the list below then fixes their
    // order, with 100 − 80 = 20.00 read from the panel.
    EXPECT_EQ(d.pendingModals(), 0);
    EXPECT_EQ(seen, (QStringList{"收款", "20.00", "Pos界面参数设置"}));
    f.btnOK->setEnabled(false);
}

}  // namespace PRADOMI_TEST_FILE
