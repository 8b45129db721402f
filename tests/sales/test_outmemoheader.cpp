// The sales-out header's own behaviours offscreen against a real database: the target store of a
// transfer, the client by member card, the client's invoice number, transport mode, salesperson,
// audit state, the two print buttons, zeroing and the renumbering by date.
#include "salesfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/picker/tpopcode_f.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_forms.h"
#include "core/tsqllang.h"
#include "sales/outheader.h"
#include "sales/toutmemo_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Checks how the header's controls of the sales-out window act on each other: a card, date, state
// or picked row goes in, and the neighbouring fields, buttons and menu items are read back. A test
// that needs the window sets its SysPara options, calls open(), which starts a new document, and
// then works on w; some switch Mode by hand to reach the behaviour of a saved document. SysPara,
// SQLLang, the operator and the current caption are globals outside the window, so a value set
// there outlives it.
class OutMemoHeader : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // The audit test expects this name in the auditor field.
        CurOperator.Operator_Name = QStringLiteral("管理员");
        SysPara.GoodsTitle = QStringLiteral("商品");
        // Three stores leave the transfer picker two rows once the source is taken out. The
        // transport modes, the staff member and C1's card and seller are what the lookups below
        // must find.
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 3, '三号库')",
                         "insert into cTrafficMode (TrafficMode_ID, TrafficMode_Name) values (8, '汽运')",
                         "insert into cTrafficMode (TrafficMode_ID, TrafficMode_Name) values (9, '铁路')",
                         "insert into aStuff (Stuff_ID, Stuff_Name) values (1, '赵六')",
                         "update aClient set Leaguer_Card = 'K001', C_Seller = '王五', Code_Status = '使用' where Client_ID = 'C1'"}),
                  QString());
        msgs.clear();
    }
    void TearDown() override
    {
        // w is null in a test that never opened a window, such as the one on the invoice
        // statement. Resetting it here takes the window down before the fixture's members are
        // destroyed.
        if (w)
            w->btnOK->setEnabled(false);
        w.reset();
    }

    // The caption is more than a title: the audit test reaches the audit mode through it alone, so
    // it is set before the new document starts. A second call replaces the window, and pointers to
    // the first one's controls die with it.
    TOutMemo_F* open(bool transfer = false, const QString& caption = QStringLiteral("销售出库"))
    {
        w = std::make_unique<TOutMemo_F>();
        w->setWindowTitle(caption);
        w->SetupOutMemoGrid();
        if (transfer)
            w->SetupTransferMode();
        w->btnAddClick();
        return w.get();
    }
    // Documents of a client already saved, one per date.
    void saved(const QString& client, const QStringList& dates)
    {
        // The first arg() fills both %1 places, the second call the %2 and %3 that remain. The
        // counter goes up before use, so the first row is order 101 with number D101, and each
        // date counts as a document of its own.
        QStringList rows;
        for (const QString& d : dates)
            rows << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, "
                                   "Material_ID, PerOut_Num) values ('01', %1, 'D%1', 1, '%2', '%3', 'G1', 1)")
                        .arg(++m_orders)
                        .arg(d, client);
        ASSERT_EQ(write(rows), QString());
    }
    // Buttons are found by object name, the field's name plus Btn, so renaming a field in the
    // window means changing these strings too.
    QToolButton* button(const char* name) const { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }

    std::unique_ptr<TOutMemo_F> w;
    // Runs on across calls of saved(), so documents of a second client never reuse a number of the
    // first.
    int m_orders = 100;
};

TEST_F(OutMemoHeader, TheTargetStorePickerNeverListsTheSourceStore)
{
    open(true);
    EXPECT_EQ(w->OutKind, QLatin1Char('K'));
    EXPECT_TRUE(w->NLoadFromIn->isVisible());
    w->eStorePos_ID->setText(QStringLiteral("2"));
    EXPECT_FALSE(w->NLoadFromIn->isEnabled()) << "no target store yet";
    QStringList offered;
    {
        // The picker is modal and the click returns only when it closes, so the code that answers
        // it must be registered before the click.
        FormDriver p;
        p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            for (int r = 0; r < pick->Query->rowCount(); ++r)
                offered << pick->Query->text(r, pick->Query->fieldIndex(QStringLiteral("StorePos_ID"))).trimmed();
            ASSERT_TRUE(pick->LocateRow(QStringLiteral("StorePos_ID"), QStringLiteral("3")));
            pick->btnOKClick();
        });
        w->eStorePos_ID2BtnClick();
    }
    // Store 2 is the source set above, so of the three stores only 1 and 3 may be offered.
    EXPECT_EQ(offered, (QStringList{"1", "3"}));
    EXPECT_EQ(w->eStorePos_ID2->text(), "3");
    EXPECT_EQ(w->eStorePos_Name2->text(), "三号库");
    EXPECT_TRUE(w->NLoadFromIn->isEnabled());
    // Typing an ID looks nothing up; a blank ID clears the name.
    w->eStorePos_ID2->setText(QStringLiteral("1"));
    EXPECT_EQ(w->eStorePos_Name2->text(), "三号库");
    w->eStorePos_ID2->clear();
    EXPECT_EQ(w->eStorePos_Name2->text(), "");
    EXPECT_FALSE(w->NLoadFromIn->isEnabled());

    open(false);
    EXPECT_FALSE(w->NLoadFromIn->isVisible()) << "a sale has no stock-in to load";
}

TEST_F(OutMemoHeader, TheMemberCardFillsTheClient)
{
    SysPara.ViewSeller = QStringLiteral("Y");
    // Same card field, but unit 02: a lookup by card alone would find this client, so the search
    // has to be limited to the window's unit.
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Leaguer_Card) "
                     "values ('02', 'C9', '别店', '01', 'K009')"}),
              QString());
    struct Case {
        const char* card;
        const char* type;
        const char* client;
        const char* name;
        const char* seller;
    } cases[] = {
        {"K001", "01", "C1", "张三", "王五"},
        {"K404", "", "", "", ""},  // no client holds it
        {"K009", "", "", "", ""},  // another unit's client
    };
    open();
    for (const Case& c : cases) {
        // The X marks make the blank cases count. With empty fields to begin with, a card that did
        // nothing would look the same as one that cleared the client.
        w->eClient_ID2->setText(QStringLiteral("X"));
        w->eCo_Seller->setText(QStringLiteral("X"));
        w->eLeaguer_Card->setText(QString::fromLatin1(c.card));
        EXPECT_EQ(w->eClientType_ID->text(), QString::fromUtf8(c.type)) << c.card;
        EXPECT_EQ(w->eClient_ID2->text(), QString::fromUtf8(c.client)) << c.card;
        EXPECT_EQ(w->eClient_Name->text(), QString::fromUtf8(c.name)) << c.card;
        EXPECT_EQ(w->eCo_Seller->text(), QString::fromUtf8(c.seller)) << c.card;
    }
    // Nothing while the client's own card is being set, nor with points hidden.
    for (auto [setting, hide] : {std::pair{true, "N"}, std::pair{false, "Y"}}) {
        // Each pair turns on just one of the two conditions, the flag in the first and the hidden
        // points in the second, so either alone has to stop the lookup.
        SysPara.HideScore = QString::fromLatin1(hide);
        w->eClient_ID2->setText(QStringLiteral("X"));
        w->SettingCardNo = setting;
        w->eLeaguer_Card->setText(QStringLiteral("K001 "));
        w->SettingCardNo = false;
        EXPECT_EQ(w->eClient_ID2->text(), "X") << hide;
        // QLineEdit signals only a real change of text, so the field is emptied for the next pass
        // to set the card anew.
        w->eLeaguer_Card->clear();
    }
}

TEST_F(OutMemoHeader, TheClientInvoiceNumberCountsTheMonthsDocuments)
{
    SysPara.OutInvoice = QStringLiteral("Y");
    SysPara.ViewSeller = QStringLiteral("Y");
    QStringList march;
    for (int d = 1; d <= 9; ++d)
        march << QStringLiteral("2024-03-%1").arg(d, 2, 10, QLatin1Char('0'));
    saved(QStringLiteral("C1"), march);
    // Falls in the same month as C1's nine, so a count that ignored the client would give 011
    // instead of 010.
    saved(QStringLiteral("C2"), {"2024-03-05"});
    // The number is two digits of year, two of month and a three-digit count of the client's
    // documents in that month plus one: nine in March 2024 give 2403 and 010, none in April give
    // 2404 and 001.
    struct Case {
        QDate date;
        const char* invoice;
    } cases[] = {
        {QDate(2024, 3, 31), "2403010"},  // the client's tenth of March
        {QDate(2024, 4, 1), "2404001"},   // its first of April
        {QDate(2024, 2, 29), "2402001"},
    };
    open();
    for (const Case& c : cases) {
        w->eOut_Date->setDate(c.date);
        w->eInvoice_No->clear();
        // The card is K001 in every pass. Without the clear, the second setText would change
        // nothing and no number would be made.
        w->eLeaguer_Card->clear();
        w->eLeaguer_Card->setText(QStringLiteral("K001"));
        EXPECT_EQ(w->eInvoice_No->text(), QString::fromLatin1(c.invoice)) << qPrintable(c.date.toString());
    }
    // The client's picker makes it too.
    w->eOut_Date->setDate(QDate(2024, 3, 20));
    w->eInvoice_No->clear();
    ChoosingInPicker("Client_ID", QStringLiteral("C1"), [&] { w->eClient_ID2BtnClick(); });
    EXPECT_EQ(w->eInvoice_No->text(), "2403010");
    // Not generated without the option.
    SysPara.OutInvoice = QStringLiteral("N");
    w->eInvoice_No->clear();
    // Called directly, so the option has to be honoured by the method itself and not just by the
    // fields that lead to it.
    w->MakeClientInvoiceNo();
    EXPECT_EQ(w->eInvoice_No->text(), "");
}

TEST_F(OutMemoHeader, TheClientInvoiceStatementPerBackEnd)
{
    QVariantList values;
    // SQLLang is global and other code builds its statements from it, so the real back end's value
    // is kept and put back at the end.
    const TSQLLang saved = SQLLang;
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_EQ(sales::OutClientInvoiceNoSql("01", "O'Neil", QDate(2024, 3, 9), values),
              "select * from P_GETMAXNO_Client_InvoiceNo(?,?,?)");
    EXPECT_EQ(values, (QVariantList{"01", "O'Neil", "2024-03"}));
    // Without the stored procedure the statement counts and pads by itself: nine documents give
    // '10', and REPLICATE adds 3 - 2 = 1 zero for '010'.
    SQLLang = TSQLLang::forBackEnd(false);
    EXPECT_EQ(sales::OutClientInvoiceNoSql("01", "O'Neil", QDate(2024, 3, 9), values),
              "declare @No varchar(3) select @No=convert(varchar,count(distinct OutBase_No)+1) from aOutMemo where "
              "ComUnit_ID=? and convert(varchar,PerOut_Date,21) like ?  and Client_ID2=?  select REPLICATE(0,3-len(@No))+@No");
    // The values follow the order of the question marks, so here the month comes before the
    // client, with a % because it is matched by like against a full date. Exactly three values
    // also show that the list is refilled and not appended to. The apostrophe travels as a bound
    // value and needs no escaping.
    EXPECT_EQ(values, (QVariantList{"01", "2024-03%", "O'Neil"}));
    SQLLang = saved;
}

TEST_F(OutMemoHeader, TransportModeNameAndEnter)
{
    SysPara.ViewTraffic = QStringLiteral("Y");
    open();
    // The window is not shown yet, so isVisible would be false for every child. isVisibleTo tells
    // whether the button would appear along with it.
    EXPECT_TRUE(button("eTrafficMode_IDBtn")->isVisibleTo(w.get()));
    // Unlike the target store of a transfer, a typed transport ID is looked up at once.
    w->eTrafficMode_ID->setText(QStringLiteral("9"));
    EXPECT_EQ(w->eTrafficMode_Name->text(), "铁路");
    w->eTrafficMode_ID->clear();
    EXPECT_EQ(w->eTrafficMode_Name->text(), "");
    w->show();
    ChoosingInPicker("TrafficMode_ID", QStringLiteral("8"), [&] { w->eTrafficMode_IDBtnClick(); });
    EXPECT_EQ(w->eTrafficMode_ID->text(), "8");
    EXPECT_EQ(w->eTrafficMode_Name->text(), "汽运");
    EXPECT_EQ(w->focusWidget(), w->eTraffic_Fee) << "Enter goes on to 运费";
    // The picker button and the name follow the field when a layout hides it.
    w->SetupPosMode();
    EXPECT_FALSE(button("eTrafficMode_IDBtn")->isVisibleTo(w.get()));
    EXPECT_FALSE(w->eTrafficMode_Name->isVisibleTo(w.get()));
}

TEST_F(OutMemoHeader, TheSalespersonPickerAndTheSellerMenu)
{
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, C_Seller) "
                     "values ('01', 'C3', '李雷', '01', '孙七')"}),
              QString());
    SysPara.ViewSeller = QStringLiteral("Y");  // the salesperson and its sales menu are shown
    open();
    w->eCo_Seller->clear();
    EXPECT_FALSE(w->NSaleMemo->isEnabled());
    // A foreign caption is planted so that 销售出库, checked in the first pass, must have been written
    // after this point.
    TDBVarOpLog::SetFuncCaption(QStringLiteral("别的窗口"));
    // With N the picker lists the sellers named on clients, where C3 brings 孙七; with Y it lists
    // the staff table, where 赵六 is. The option changes while the window is open, so it has to be
    // read at the click.
    for (auto [fromStaff, field, value, seller] :
         {std::tuple{"N", "C_Seller", "孙七", "孙七"}, std::tuple{"Y", "Stuff_Name", "赵六", "赵六"}}) {
        SysPara.SellerFromStuff = QString::fromLatin1(fromStaff);
        ChoosingInPicker(field, QString::fromUtf8(value), [&] { w->eCo_SellerBtnClick(); });
        EXPECT_EQ(w->eCo_Seller->text(), QString::fromUtf8(seller)) << fromStaff;
        EXPECT_TRUE(w->NSaleMemo->isEnabled());
        EXPECT_EQ(TMVarsForms::CurFuncCaption, "销售出库");
    }
}

TEST_F(OutMemoHeader, AuditStateFillsAndClearsTheAuditor)
{
    SysPara.NeedAudit = QStringLiteral("Y");
    SysPara.AuditManEdit = QStringLiteral("Y");
    SysPara.AuditDateEdit = QStringLiteral("N");
    open(false, QStringLiteral("审核销售出库"));
    EXPECT_TRUE(w->pAudit->isVisibleTo(w.get()));
    // The cases pass through 未审核 between the two verdicts, so each verdict has to fill fields that
    // are blank again. The indexes are positions in the list, where 未审核 comes last.
    struct Case {
        int index;
        const char* man;
        const char* date;
        bool manPick;
    } cases[] = {
        {0, "管理员", "2008-03-10", true},  // 通过
        {2, "", "", false},                 // 未审核
        {1, "管理员", "2008-03-10", true},  // 不通过
        {2, "", "", false},
    };
    for (const Case& c : cases) {
        w->eAudit_State->setCurrentIndex(c.index);
        EXPECT_EQ(w->eAudit_Man->text(), QString::fromUtf8(c.man)) << c.index;
        EXPECT_EQ(w->eAudit_Date->text(), QString::fromLatin1(c.date)) << c.index;
        // The auditor can be picked only once there is a verdict, and only because AuditManEdit is
        // Y. The date stays closed in every state.
        EXPECT_EQ(button("eAudit_ManBtn")->isVisibleTo(w.get()), c.manPick) << c.index;
        EXPECT_EQ(w->eAudit_Man->isEnabled(), c.manPick) << c.index;
        EXPECT_FALSE(button("eAudit_DateBtn")->isVisibleTo(w.get())) << "AuditDateEdit is N";
        EXPECT_FALSE(w->eAudit_Date->isEnabled());
    }
    // Outside the audit mode the state changes nothing.
    open(false, QStringLiteral("修改销售出库"));
    // The options are the same as before and only the caption differs, so it is the caption that
    // keeps the auditor blank here.
    w->eAudit_State->setCurrentIndex(0);
    EXPECT_EQ(w->eAudit_Man->text(), "");
}

TEST_F(OutMemoHeader, PrintingTakesTheLastSavedNumber)
{
    struct Printed {
        QString kind, sql, no, amount;
        QChar mode;
    };
    QList<Printed> printed;
    // Takes the place of the print dialog while it lives and records what each click passes on, so
    // nothing is shown or printed.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&](const QString& kind, const QString& sql, const QString& no, const QString& amount, QChar mode) {
                       printed.append({kind, sql, no, amount, mode});
                   });
    TDBVarSetup::WriteAPara(QStringLiteral("Prn"), QStringLiteral("LastOutBase_No"), QStringLiteral("XS080301-007"));
    TDBVarSetup::WriteAPara(QStringLiteral("Prn"), QStringLiteral("LastOutAmt"), QStringLiteral("50"));
    open();
    EXPECT_EQ(w->btnPrint->objectName(), "btnPrintOut");
    EXPECT_EQ(w->btnPrint->text(), "预览打印&P");
    w->btnPrint->setEnabled(true);
    EXPECT_TRUE(w->btnQuickPrint->isEnabled()) << "follows 预览打印";
    w->btnQuickPrint->click();  // a fresh window: the number remembered in APara.ini
    // From here the window's own number and amount win over the remembered ones: the next two
    // prints carry 100 and no longer 50.
    w->LastSavedNo = QStringLiteral("XS080310-001");
    w->PosCashAmt = QStringLiteral("100");
    w->btnQuickPrint->click();
    w->btnPrint->click();
    // On a saved document the number comes from the field, without its trailing blank, and not
    // from LastSavedNo. The amount is then empty.
    w->Mode = QLatin1Char('E');
    w->eOutBase_No->setText(QStringLiteral("XS080305-002 "));
    w->btnPrint->click();
    w->eOutBase_No->clear();
    w->btnPrint->click();  // no number: nothing
    // An ASSERT because the loop below indexes four entries. Five clicks with a number and one
    // without would give five, so the count also shows that the blank number printed nothing.
    ASSERT_EQ(printed.size(), 4);
    const Printed expected[] = {
        {"出库单", "", "XS080301-007", "50", QLatin1Char('P')},
        {"出库单", "", "XS080310-001", "100", QLatin1Char('P')},
        {"出库单", "", "XS080310-001", "100", QLatin1Char('V')},
        {"出库单", "", "XS080305-002", "", QLatin1Char('V')},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(printed[i].kind, expected[i].kind) << i;
        EXPECT_EQ(printed[i].sql, expected[i].sql) << i;
        EXPECT_EQ(printed[i].no, expected[i].no) << i;
        EXPECT_EQ(printed[i].amount, expected[i].amount) << i;
        EXPECT_EQ(printed[i].mode, expected[i].mode) << i;
    }
    w->btnPrint->setEnabled(false);
    EXPECT_FALSE(w->btnQuickPrint->isEnabled());
}

TEST_F(OutMemoHeader, ZeroingAsksAndSetsEveryQuantity)
{
    open();
    const QString lines[][2] = {{"G1", "3"}, {"G2", "2"}};
    for (int r = 0; r < 2; ++r) {
        w->setCell(sales::LineRole::GoodsId, r + 1, lines[r][0]);
        w->setCell(sales::LineRole::GoodsName, r + 1, QStringLiteral("品名") + lines[r][0]);
        w->setCell(sales::LineRole::Num, r + 1, lines[r][1]);
        w->setCell(sales::LineRole::PriceBefore, r + 1, QStringLiteral("10"));
        w->setCell(sales::LineRole::Agio, r + 1, QStringLiteral("1.0"));
    }
    w->RecalcTotals(true);
    ASSERT_EQ(w->eNumSum->text(), "5");
    w->Mode = QLatin1Char('E');
    // The signal is raised by hand, so the menu refreshes its items without being popped up.
    w->PopupMenu1->aboutToShow();
    EXPECT_TRUE(w->NZero->isVisible());

    msgs.answer(IDNO);
    w->NZero->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{"确实要将当前单据清零吗？\r\n当前单据的数量都将被设置为0，即作废当前单据！"});
    EXPECT_EQ(w->cell(sales::LineRole::Num, 1), "3");
    // Row 3 was never filled and stays blank after No. After Yes it reads 0 as well, since zeroing
    // goes over every row and not just those with goods.
    EXPECT_EQ(w->cell(sales::LineRole::Num, 3), "");
    EXPECT_EQ(w->eNumSum->text(), "5");

    msgs.clear();
    msgs.answer(IDYES);
    w->NZero->trigger();
    EXPECT_EQ(msgs.last(), "清零完毕，请点击保存按钮进行最后的保存！");
    for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
        EXPECT_EQ(w->cell(sales::LineRole::Num, r), "0") << r;
    EXPECT_EQ(w->eNumSum->text(), "0");
    // The totals have to follow at once: 3 + 2 = 5 pieces at 10 before, nothing due now.
    EXPECT_EQ(w->eOShould_Amt->text(), "0.00");
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0) << "nothing written before the save";

    w->Mode = QLatin1Char('A');
    w->PopupMenu1->aboutToShow();
    EXPECT_FALSE(w->NZero->isVisible()) << "modify mode only";
}

TEST_F(OutMemoHeader, ADateChangeRenumbersOnlyANewDocument)
{
    open();
    EXPECT_EQ(w->eOutBase_No->text(), "XS080310-001");
    // The date is part of the number, so moving to 11 March gives XS080311, and with no document
    // on that day the count starts at 001.
    w->eOut_Date->setDate(QDate(2008, 3, 11));
    EXPECT_EQ(w->eOutBase_No->text(), "XS080311-001");
    // A saved document keeps the number it was filed under, even when its date moves to another
    // day.
    w->Mode = QLatin1Char('E');
    w->eOutBase_No->setText(QStringLiteral("XS080301-004"));
    w->eOut_Date->setDate(QDate(2008, 3, 12));
    EXPECT_EQ(w->eOutBase_No->text(), "XS080301-004");
}

TEST_F(OutMemoHeader, ActivationShowsTheCaption)
{
    // The blank inside the caption is deliberate: the name shown for the function has to come out
    // without it.
    open(false, QStringLiteral("销售 出库"));
    TDBVarOpLog::SetFuncCaption(QStringLiteral("别的窗口"));
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the caption can be checked at once and no
    // real window activation is needed offscreen.
    QApplication::sendEvent(w.get(), &activate);
    EXPECT_EQ(TMVarsForms::CurFuncCaption, "销售出库");
}

}  // namespace PRADOMI_TEST_FILE
