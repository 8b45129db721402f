// The stored-value card's top-up, card-number change and top-up history, driven through their
// windows offscreen on the embedded database: what is credited and numbered, the cash box after a
// commit, the refusals, failures that leave nothing behind, and the change moving the card's rows.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "sales/cardtopup.h"
#include "sales/cashbox.h"
#include "sales/tcardchange_f.h"
#include "sales/tcardinamt_f.h"
#include "sales/tcardinamtqry_f.h"
#include "sales/tchangecasher_f.h"
#include "salesfixture.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Adds member cards and a cash box of 40 to the sales database. The static helpers fill and show a
// window, the test presses its button, and topUps and balances turn the tables into text that is
// compared whole. An answer has to be queued in msgs before the click, because the question is
// asked while the click is still running.
class CardDb : public SalesDb {
protected:
    // Passed on so that RepairCardDb can run on the database of another edition.
    explicit CardDb(const QString& edition = QStringLiteral("pradomi")) : SalesDb(edition) {}

    void SetUp() override
    {
        SalesDb::SetUp();
        // 1001 one enabled holder; 1002 disabled; 1003 held by two enabled customers.
        ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, Card_Status, CardAdd_Amt, "
                         "CardRemain_Amt) values ('01', 'M1', '李四', '1001', 'Y', 200, 80)",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, Card_Status) "
                         "values ('01', 'M2', '王五', '1002', 'N')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, Card_Status) "
                         "values ('01', 'M3', '赵六', '1003', 'Y')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, Card_Status) "
                         "values ('01', 'M4', '钱七', '1003', 'Y')"}),
                  QString());
        // A known start makes the box readable as a result: 140 means 100 was credited once, 40
        // means nothing was.
        ASSERT_TRUE(cashbox::SetAmount(40));
    }

    // A top-up dialog as the member list fills it.
    static std::unique_ptr<TCardInAmt_F> topUpDialog(const QString& card, const QString& amount, const QString& agio = "1")
    {
        // Prepare runs first, so the test's amount and discount replace whatever it left in those
        // boxes. The dialog must be shown, since the refusal tests ask whether it is still
        // visible. The caller owns it and can read result() and Saved after it has closed.
        auto d = std::make_unique<TCardInAmt_F>();
        d->Prepare(QStringLiteral("充值"), card, CardHolderName(card));
        d->eThisAdd_Amt->setText(amount);
        d->eCard_Agio->setText(agio);
        d->show();
        return d;
    }
    static std::unique_ptr<TCardChange_F> changeDialog(const QString& card, const QString& newCard)
    {
        // Same order as in topUpDialog: the new number is typed over a prepared window.
        auto d = std::make_unique<TCardChange_F>();
        d->Prepare(QStringLiteral("换卡"), card, CardHolderName(card));
        d->eLeaguerCardNew->setText(newCard);
        d->show();
        return d;
    }
    QStringList topUps()
    {
        // Joining with || gives null as soon as one column is null, so a row with a gap cannot
        // match the expected text. The casts fix the form: 100 reads 100.00, and the date loses
        // its time of day. Rows of all units are listed.
        return column("select ListNo || ' ' || ComUnit_ID || ' ' || Leaguer_Card || ' ' || cast(ThisAdd_Amt as numeric(9,2)) || ' ' "
                      "|| cast(Card_Agio as numeric(9,2)) || ' ' || cast(Input_Date as date) || ' ' || Input_Man from aCardInAmt "
                      "order by ListNo");
    }
    QStringList balances()
    {
        // The amounts of M2 to M4 were never set, and without coalesce the null would swallow the
        // whole row; they read as 0 0. The filter on M leaves out C1, which the base fixture gave
        // a balance of 500.
        return column("select Client_ID || ' ' || coalesce(Leaguer_Card, '') || ' ' || cast(coalesce(CardAdd_Amt, 0) as integer) "
                      "|| ' ' || cast(coalesce(CardRemain_Amt, 0) as integer) from aClient where Client_ID starting with 'M' "
                      "order by Client_ID");
    }
    // A trigger that fails every change of the table: the save's last statement fails.
    void failWrites(const char* table, const char* when)
    {
        // The trigger names the exception, so the exception has to exist first. Both names are
        // fixed, so a test can call this only once.
        ASSERT_EQ(write({"create exception E_TEST_FAIL 'refused by the test'"}), QString());
        ASSERT_EQ(write({QStringLiteral("create trigger T_TEST_FAIL for %1 before %2 as begin exception E_TEST_FAIL; end")
                             .arg(QLatin1String(table), QLatin1String(when))}),
                  QString());
    }
};

// M1 starts with 200 added and 80 left. A top-up of 100 at 0.8 makes that 300 and 180, not 280 and
// 160, and the cash box goes from 40 to 140.
TEST_F(CardDb, ATopUpCreditsTheFullAmountNumbersOverAllUnitsAndFillsTheCashBox)
{
    // The first top-up of an empty table is number 1; the discount is kept, not taken off.
    auto d = topUpDialog("1001", "100", "0.8");
    EXPECT_EQ(d->eClient_Name->text(), QStringLiteral("李四"));
    msgs.answer(IDYES);
    d->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"充值成功！要刷新数据吗？"}));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Saved carries the answer to the refresh question and not whether the row was written: Yes
    // sets it, while No further down leaves it false although that top-up is stored.
    EXPECT_TRUE(d->Saved);
    EXPECT_EQ(topUps(), QStringList({"1 01 1001 100.00 0.80 2008-03-12 ADMIN"}));
    EXPECT_EQ(balances(), QStringList({"M1 1001 300 180", "M2 1002 0 0", "M3 1003 0 0", "M4 1003 0 0"}));
    EXPECT_DOUBLE_EQ(cashbox::Amount(), 140);
    // The next hand-over starts from the cash the top-up brought.
    {
        // Built only after the top-up, because its box is read straight after construction.
        TChangeCasher_F handOver;
        EXPECT_EQ(handOver.eNowAmt->text(), "140");
    }

    // Another unit's top-up holds the largest number; an empty amount is a top-up of 0, and No to
    // the refresh still keeps it.
    ASSERT_EQ(write({"insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (7, '02', '1001', 5, 1, '2008-03-01', 'B')"}),
              QString());
    // The texts pile up, so without this the next comparison would see the first top-up's question
    // as well.
    msgs.clear();
    d = topUpDialog("1001", "");
    msgs.answer(IDNO);
    d->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"充值成功！要刷新数据吗？"}));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->Saved);
    // The number follows the largest of all units: 7 + 1 = 8, although unit 01 itself had only
    // reached 1.
    EXPECT_EQ(topUps().last(), "8 01 1001 0.00 1.00 2008-03-12 ADMIN");
    EXPECT_EQ(balances().first(), "M1 1001 300 180");
    EXPECT_DOUBLE_EQ(cashbox::Amount(), 140);
}

// Another workstation's top-up of another card is open when this one is saved: this one waits for
// it on the numbering lock and takes the next number instead of failing on the key.
TEST_F(CardDb, TwoTopUpsAtOnceTakeTwoNumbers)
{
    // A second customer keeps the two top-ups off the same aClient row, so the wait checked below
    // comes from the numbering.
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, Card_Status) "
                     "values ('01', 'M5', '孙八', '1005', 'Y')"}),
              QString());
    // The procedure is called inside a block that suspends one row, so the call can be run like a
    // query.
    OtherWorkstation other(QStringLiteral("execute block returns (n integer) as begin execute procedure "
                                          "P_aCardInAmt(0, '01', '1005', 30, 1, '2008-03-12', 'B', ''); n = 1; suspend; end"),
                           QStringLiteral("select '%1' from rdb$database"), QStringLiteral("P_aCardInAmt"));
    // With no rival transaction open the top-up would pass without waiting, and the numbers would
    // prove nothing.
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    auto d = topUpDialog("1001", "100");
    msgs.answer(IDNO);
    d->btnOK->click();
    // The other side has to be finished before its finding and the rows of both are read.
    other.join();
    EXPECT_TRUE(other.sawWaiting()) << "the top-up was not seen waiting on the numbering lock";
    EXPECT_EQ(msgs.texts(), QStringList({"充值成功！要刷新数据吗？"}));
    EXPECT_EQ(column("select ListNo || ' ' || Leaguer_Card from aCardInAmt order by ListNo"), QStringList({"1 1005", "2 1001"}));
    // The rival's 30 went through the procedure alone and not through the dialog, so this box only
    // gains 100.
    EXPECT_DOUBLE_EQ(cashbox::Amount(), 140);
}

// Each case spoils one input and leaves the rest valid, so the message and the focused box belong
// to that check.
TEST_F(CardDb, ARefusedTopUpWritesNothingAndKeepsTheDialog)
{
    struct Case {
        const char* card;
        const char* agio;
        const char* message;
        const char* focus;
    };
    // Card 1003 belongs to both M3 and M4, so there is no single customer to credit. A lone point
    // and an empty box are both refused as a discount, whereas an empty amount passes as 0.
    const Case cases[] = {
        {"", "1", "会员卡号不能为空！", "eLeaguer_Card"},
        {"1009", "1", "会员卡号不正确！", "eLeaguer_Card"},
        {"1002", "1", "此会员卡已禁用！", "eLeaguer_Card"},
        {"1003", "1", "此会员卡号有多个客户在使用，不能充值！", "eLeaguer_Card"},
        {"1001", ".", "折扣必须是数字！", "eCard_Agio"},
        {"1001", "", "折扣必须是数字！", "eCard_Agio"},
    };
    const QStringList before = balances();
    for (const Case& c : cases) {
        // Messages are cleared and a new dialog is built per case, so nothing left from the
        // previous one can satisfy the checks.
        msgs.clear();
        auto d = topUpDialog(QLatin1String(c.card), "100", QLatin1String(c.agio));
        d->btnOK->click();
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8(c.message)})) << c.card << c.agio;
        EXPECT_TRUE(d->isVisible()) << c.card;
        // focusWidget can return null, and the next line dereferences it, so the test has to stop
        // here in that case.
        ASSERT_TRUE(d->focusWidget()) << c.card;
        EXPECT_EQ(d->focusWidget()->objectName(), QLatin1String(c.focus)) << c.card;
    }
    // Checked once after the loop: a write by any of the cases would still show here.
    EXPECT_EQ(topUps(), QStringList());
    EXPECT_EQ(balances(), before);
    EXPECT_DOUBLE_EQ(cashbox::Amount(), 40);
}

TEST_F(CardDb, AFailedTopUpChangesNothingAndTheDialogStays)
{
    // The trigger refuses the top-up row itself, so neither the customer's balance nor the cash
    // box may keep a trace of the 100.
    failWrites("aCardInAmt", "insert");
    auto d = topUpDialog("1001", "100");
    d->btnOK->click();
    ASSERT_FALSE(msgs.texts().isEmpty());
    // Only the last message is compared; others, such as the database's own error, may come before
    // it.
    EXPECT_EQ(msgs.last(), QStringLiteral("充值失败，请重试！"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->Saved);
    EXPECT_EQ(topUps(), QStringList());
    EXPECT_EQ(balances().first(), "M1 1001 200 80");
    EXPECT_DOUBLE_EQ(cashbox::Amount(), 40);
}

TEST_F(CardDb, TheBoxesTakeNumberKeysAndEnterMovesOnLooksUpOrConfirms)
{
    // Prepare has already filled in the name, so it is emptied, and the discount set to 0.5, to
    // make the effect of Enter visible.
    auto d = topUpDialog("1001", "");
    d->eClient_Name->clear();
    d->eCard_Agio->setText("0.5");
    d->eLeaguer_Card->setFocus();
    // Enter in the card box shows its holder and puts the discount back to 1.
    QTest::keyClick(d->eLeaguer_Card, Qt::Key_Return);
    EXPECT_EQ(d->eClient_Name->text(), QStringLiteral("李四"));
    EXPECT_EQ(d->eCard_Agio->text(), "1");
    // The letters, the minus and the second point are dropped: 1, 2, the first point, 5 and 3
    // remain, which gives 12.53.
    QTest::keyClicks(d->eThisAdd_Amt, "1a-2.5.x3");
    EXPECT_EQ(d->eThisAdd_Amt->text(), "12.53");
    QTest::keyClick(d->eThisAdd_Amt, Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), d->eCard_Agio);
    EXPECT_TRUE(msgs.texts().isEmpty());
    // Enter in the remark confirms.
    msgs.answer(IDNO);
    // Enter takes the same path as the button, question included, so the answer is queued first;
    // the row stored below has the typed 12.53 and the discount that was put back to 1.
    QTest::keyClick(d->eRemark, Qt::Key_Return);
    EXPECT_EQ(msgs.texts(), QStringList({"充值成功！要刷新数据吗？"}));
    EXPECT_EQ(topUps(), QStringList({"1 01 1001 12.53 1.00 2008-03-12 ADMIN"}));

    auto c = changeDialog("1001", "");
    // The new card number is filtered in a similar way: letter and minus go, digits and point
    // stay.
    QTest::keyClicks(c->eLeaguerCardNew, "8a8.-8");
    EXPECT_EQ(c->eLeaguerCardNew->text(), "88.8");
}

TEST_F(CardDb, AChangeMovesTheCardsRowsOfTheUnitInOneTransaction)
{
    // Both units hold a sale XS1 and a top-up on card 1001, so there are rows the change must move
    // and rows it must leave: those of 01 get 8888, those of 02 keep 1001.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Leaguer_Card) values ('01', 1, 'XS1', 1, '1001')",
                     "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Leaguer_Card) values ('02', 1, 'XS1', 1, '1001')",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (1, '01', '1001', 50, 1, '2008-03-01', 'A')",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (2, '02', '1001', 60, 1, '2008-03-01', 'B')"}),
              QString());
    auto d = changeDialog("1001", "8888");
    msgs.answer(IDYES);
    d->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"换卡成功！要刷新数据吗？"}));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->Saved);
    EXPECT_EQ(column("select ComUnit_ID || ' ' || Leaguer_Card from aOutMemo order by ComUnit_ID"),
              QStringList({"01 8888", "02 1001"}));
    EXPECT_EQ(column("select ComUnit_ID || ' ' || Leaguer_Card from aCardInAmt order by ComUnit_ID"),
              QStringList({"01 8888", "02 1001"}));
    // The balance lives on the customer row and goes with it.
    EXPECT_EQ(balances().first(), "M1 8888 200 80");

    // The history of the new number shows the earlier top-up of the unit.
    TCardInAmtQry_F history;
    history.setWindowTitle(QStringLiteral("充值历史查询"));
    // ShowCard would otherwise wait for someone to close the window; this runner returns at once.
    // The previous runner is put back right after, since it is shared by everything that opens
    // windows.
    const FormRegistry::ModalRunner before = FormRegistry::setModalRunner([](QWidget*) { return 0; });
    history.ShowCard("8888");
    FormRegistry::setModalRunner(before);
    // Unit 02's top-up of 60 stayed on 1001, so only the one of 50 is found under the new number.
    ASSERT_EQ(history.query()->rowCount(), 1);
    EXPECT_EQ(history.query()->value(0, "ListNo").toInt(), 1);
    // The name can be found under 8888 because the customer row moved along with the top-up.
    EXPECT_EQ(history.query()->value(0, "Client_Name").toString().trimmed(), QStringLiteral("李四"));
    EXPECT_DOUBLE_EQ(history.query()->value(0, "ThisAdd_Amt").toDouble(), 50);
}

TEST_F(CardDb, ARefusedChangeWritesNothing)
{
    struct Case {
        const char* card;
        const char* newCard;
        const char* message;
        const char* focus;
    };
    // 1002 serves twice: as the old card it is refused for being disabled, as the new one for
    // being taken, so a disabled card still blocks its number.
    const Case cases[] = {
        {"", "8888", "原会员卡号不能为空！", "eLeaguer_Card"},
        {"1009", "8888", "原会员卡号不正确！", "eLeaguer_Card"},
        {"1002", "8888", "原会员卡已禁用！", "eLeaguer_Card"},
        {"1001", "", "新会员卡号不能为空！", "eLeaguerCardNew"},
        // Taken by a disabled card of another customer.
        {"1001", "1002", "新会员卡号已存在，请输入别的号！", "eLeaguerCardNew"},
    };
    const QStringList before = balances();
    for (const Case& c : cases) {
        msgs.clear();
        auto d = changeDialog(QLatin1String(c.card), QLatin1String(c.newCard));
        d->btnOK->click();
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8(c.message)})) << c.card << c.newCard;
        EXPECT_TRUE(d->isVisible()) << c.card;
        ASSERT_TRUE(d->focusWidget()) << c.card;
        EXPECT_EQ(d->focusWidget()->objectName(), QLatin1String(c.focus)) << c.card;
    }
    // balances shows the card number of each customer too, so this also proves that no card was
    // renumbered.
    EXPECT_EQ(balances(), before);
}

TEST_F(CardDb, AFailedChangeLeavesEveryRowOnTheOldNumber)
{
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Leaguer_Card) values ('01', 1, 'XS1', 1, '1001')",
                     "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, Input_Date, Input_Man) "
                     "values (1, '01', '1001', 50, 1, '2008-03-01', 'A')"}),
              QString());
    // The customer row is the batch's last table.
    failWrites("aClient", "update");
    // The failure has to come from the save and not from the preparation, so card 1001 and the
    // free number 8888 would pass every check of the dialog.
    auto d = changeDialog("1001", "8888");
    d->btnOK->click();
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_EQ(msgs.last(), QStringLiteral("换卡失败，请重试！"));
    EXPECT_TRUE(d->isVisible());
    // Sale and top-up come before the customer row in the batch, so the old number here shows that
    // their updates were rolled back. One row per table makes a single value enough.
    EXPECT_EQ(one("select Leaguer_Card from aOutMemo"), "1001");
    EXPECT_EQ(one("select Leaguer_Card from aCardInAmt"), "1001");
    EXPECT_EQ(balances().first(), "M1 1001 200 80");
}

// The settlement table is tested on the keltrix database, with the edition number set to match.
class RepairCardDb : public CardDb {
protected:
    RepairCardDb() : CardDb(QStringLiteral("keltrix")) {}
    void SetUp() override
    {
        CardDb::SetUp();
        // The constructor's edition only chooses the database; the running program's edition is
        // this separate global, so both have to be set.
        SysPara.EditionNo = '4';
    }
};

TEST_F(RepairCardDb, TheRepairEditionMovesTheSettlementsToo)
{
    // The same settlement number in both units shows that the change goes by unit, as it does for
    // sales and top-ups.
    ASSERT_EQ(write({"insert into bSettle (ComUnit_ID, Settle_No, RowNo, Leaguer_Card) values ('01', 'JS1', 1, '1001')",
                     "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Leaguer_Card) values ('02', 'JS1', 1, '1001')"}),
              QString());
    auto d = changeDialog("1001", "8888");
    msgs.answer(IDNO);
    d->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"换卡成功！要刷新数据吗？"}));
    // No to the refresh leaves Saved false, yet the moved row below shows that the change itself
    // was kept.
    EXPECT_FALSE(d->Saved);
    EXPECT_EQ(column("select ComUnit_ID || ' ' || Leaguer_Card from bSettle order by ComUnit_ID"),
              QStringList({"01 8888", "02 1001"}));
}

// The names are plain text to the compiler, so a class renamed without its registration would only
// be noticed when the window is opened, or here.
TEST_F(CardDb, TheMemberListOpensThemByClassName)
{
    for (const char* cls : {"TCardInAmt_F", "TCardChange_F", "TCardInAmtQry_F"}) {
        // Created without a parent, so the test owns the window and has to delete it.
        std::unique_ptr<QWidget> w(FormRegistry::create(QLatin1String(cls), nullptr));
        ASSERT_TRUE(w) << cls;
        EXPECT_EQ(w->objectName(), QLatin1String(cls));
    }
}

} // namespace

} // namespace PRADOMI_TEST_FILE
