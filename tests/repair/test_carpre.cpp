// Vehicle purchase orders on the embedded database: the window's new order with its defaults and
// total, numbering per unit and month through one P_bCarPre call (the 1,000th refused whole), the
// buyer as a client and the receivable, modify and delete within the current unit, the checks in
// order, the remembered texts, printing the saved order, the SQL Server call against its golden
// text, and the order query with its date range, unit and print command.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "carfix_fixture.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/savebatch.h"
#include "core/form/inputcheck.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tsqllang.h"
#include "repair/carpre.h"
#include "repair/tcarpre_f.h"
#include "repair/tcarpreqry_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace repair;

namespace {

// What the print hook received. The defaulted comparison lets whole lists of calls be compared at
// once.
struct Printed {
    QString sql;
    QString number;
    bool operator==(const Printed&) const = default;
};

// Fixes the day at 2024-05-10 and records prints instead of running them. The day shows in many
// expectations: numbers begin with 2405-, the default pick-up date is the 17th, and an order dated
// after the 10th asks before it is saved.
class CarPreDb : public CarFixDb {
protected:
    void SetUp() override
    {
        CarFixDb::SetUp();
        // Text and date value describe the same day and have to be changed together.
        TMVarsFormat::SysDate = QStringLiteral("2024-05-10");
        TMVarsFormat::LogDate = QStringLiteral("2024-05-10");
        TMVarsFormat::LogDateValue = QDate(2024, 5, 10);
        TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
    }

    std::unique_ptr<TCarPre_F> window()
    {
        // The window comes back in the mode of a new order, since New has already been clicked.
        // The caller owns it.
        auto w = std::make_unique<TCarPre_F>();
        w->show();
        w->btnAdd->click();
        return w;
    }

    static void fill(TCarPre_F& w, const QString& buyer, const QDate& date = QDate(2024, 5, 10))
    {
        w.eCarPre_Date->setDate(date);
        w.eBuy_Name->setText(buyer);
        // Amounts are typed key by key, so that the key filter and the running total take part as
        // they do for a user. The total becomes 2 × 30000 + 500 = 60500; the deposit of 5000 is
        // left out of it.
        QTest::keyClicks(w.ePrePay_Amt, QStringLiteral("5000"));
        // A new order opens with quantity 1. Without clearing, typing 2 would add to that digit.
        // The other amount boxes are not cleared, so fill() belongs on a fresh entry.
        w.ePre_Num->clear();
        QTest::keyClicks(w.ePre_Num, QStringLiteral("2"));
        QTest::keyClicks(w.eUnitPrice, QStringLiteral("30000"));
        QTest::keyClicks(w.ePlate_Fee, QStringLiteral("500"));
        w.eCar_Type->setText(QStringLiteral("CRV"));
    }

    static CarPreDraft draftOf(const QString& buyer, const QDate& date)
    {
        // A draft for saving without the window. The total is given directly, because no input box
        // works it out here, and the pick-up date stays unset.
        CarPreDraft d;
        d.CarPre_Date = date;
        d.Buy_Name = buyer;
        d.Pre_Num = QStringLiteral("1");
        d.UnitPrice = QStringLiteral("1000");
        d.All_Amt = QStringLiteral("1000");
        return d;
    }

    QList<Printed> printed;
    // Declared after the list it appends to, so it is destroyed first and cannot write to a list
    // that is already gone.
    HookStub<void(const QString&, const QString&)> printStub{
        hooks::reports::PrintCarPurchaseOrder, [this](const QString& sql, const QString& no) { printed.append({sql, no}); }};
};

} // namespace

TEST_F(CarPreDb, ANewOrderOpensWithItsDefaultsAndSavesNumberedWithClientAndReceivable)
{
    auto w = window();
    EXPECT_EQ(w->EditMode(), QLatin1Char('A'));
    EXPECT_EQ(w->ePre_Num->text(), "1");
    EXPECT_EQ(w->eCom_Name->text(), "本店");
    // Seven days after the system date: 05-10 becomes 05-17.
    EXPECT_EQ(w->ePick_Date->text(), "2024-05-17");
    EXPECT_EQ(w->eContent->text(), "送头盔，车锁各一个。");
    EXPECT_EQ(w->draft().Statement, DefaultCarPreStatement());
    EXPECT_TRUE(w->draft().Statement.contains(QStringLiteral("交通\r\n事故")));
    EXPECT_TRUE(w->eCarPre_No->isHidden());
    EXPECT_FALSE(w->btnPrint->isEnabled());
    EXPECT_TRUE(w->btnOK->isEnabled());

    // The apostrophe in the name must come through the save unchanged, both in the order and in
    // the new client.
    fill(*w, QStringLiteral("张'三"));
    EXPECT_EQ(w->eAll_Amt->text(), "60500.00");
    w->eStatement->setPlainText(QStringLiteral("第一行\r\n第二行"));
    w->eContent->setText(QStringLiteral("送脚垫"));
    w->btnOK->click();
    ASSERT_EQ(msgs.texts(), QStringList());
    // Year and month of the order date, then a three-digit running number.
    EXPECT_EQ(w->CurCarPre_No, "2405-001");
    EXPECT_EQ(text("select Buy_Name || '|' || cast(All_Amt as integer) || '|' || cast(PrePay_Amt as integer) || '|' || "
                   "Car_Type || '|' || cast(Pick_Date as date) || '|' || Input_Man from bCarPre"),
              "张'三|60500|5000|CRV|2024-05-17|收银甲");
    // The save has created the buyer as a client of type 01. The doubled apostrophe is just SQL
    // quoting for the same name.
    const QString client = text("select Client_ID from aClient where Client_Name = '张''三' and ClientType_ID = '01'");
    EXPECT_FALSE(client.isEmpty());
    // Get_ComName holds the Client_ID and not the name. Both amounts are the full 60500, so the
    // deposit of 5000 is not deducted from the receivable.
    EXPECT_EQ(text("select Get_ComName || '|' || cast(sGet_Amt as integer) || '|' || cast(sReal_Amt as integer) || '|' || "
                   "cast(sGet_Date as date) || '|' || GetRemark from aShouldGet where OutListNo = '2405-001'"),
              client + "|60500|60500|2024-05-10|车辆订购");

    // Ready for the next order at once, the saved one printable; texts remembered.
    EXPECT_EQ(w->EditMode(), QLatin1Char('A'));
    // The fields already belong to the next order, so print has to go by CurCarPre_No, the number
    // saved last.
    EXPECT_TRUE(w->btnPrint->isEnabled());
    EXPECT_EQ(w->eContent->text(), "送脚垫");
    EXPECT_EQ(w->draft().Statement, "第一行\r\n第二行");
    EXPECT_EQ(text("select Statement from bCarPre where CarPre_No = '2405-001'"), "第一行\r\n第二行");
    w->btnPrint->click();
    EXPECT_EQ(printed, (QList<Printed>{{" select * from V_bCarPre where 1=1 ", "2405-001"}}));

    fill(*w, QStringLiteral("李四"));
    w->btnOK->click();
    EXPECT_EQ(w->CurCarPre_No, "2405-002");
    // The month comes from the order date and not from the system date, so an April order starts
    // its own series at 2404-001. An earlier date raises no question; the message list checked
    // further down contains the June one alone.
    fill(*w, QStringLiteral("王五"), QDate(2024, 4, 30));
    w->btnOK->click();
    EXPECT_EQ(w->CurCarPre_No, "2404-001");
    // A later month asks first; Yes saves it as the month's first order.
    fill(*w, QStringLiteral("赵六"), QDate(2024, 6, 1));
    msgs.answer(IDYES);
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList{"订购日期 大于 系统日期2024-05-10，保存吗？"});
    EXPECT_EQ(w->CurCarPre_No, "2406-001");
    // Cancel of an untouched new order leaves nothing to print.
    w->eBuy_Name->clear();
    w->btnCancel->click();
    EXPECT_EQ(w->EditMode(), QLatin1Char('0'));
    // After the cancel there is no current order, so print is disabled although four orders were
    // saved in this window.
    EXPECT_FALSE(w->btnPrint->isEnabled());
}

TEST_F(CarPreDb, TheThousandthOrderOfAUnitAndMonthFailsWhole)
{
    // The 999 numbers are written directly as 2405-001 to 2405-999, which leaves the month full
    // without going through 999 saves.
    QStringList rows;
    for (int i = 1; i <= 999; ++i)
        rows << QStringLiteral("insert into bCarPre (ComUnit_ID, CarPre_No, CarPre_Date) values ('01', '2405-%1', '2024-05-01')")
                    .arg(i, 3, 10, QLatin1Char('0'));
    // Unit 02 is full as well, but in June. It brings the table to 1000 rows and lets the end of
    // the test show that its May is still empty.
    rows << "insert into bCarPre (ComUnit_ID, CarPre_No, CarPre_Date) values ('02', '2406-999', '2024-06-01')";
    ASSERT_EQ(write(rows), QString());
    auto w = window();
    fill(*w, QStringLiteral("钱七"));
    w->btnOK->click();
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_TRUE(msgs.texts().join('|').contains(QStringLiteral("流水号已用完"))) << msgs.texts().join('|').toStdString();
    // Still the 1000 rows written above. Together with the two checks below, this shows that the
    // refused save left neither a client nor a receivable behind.
    EXPECT_EQ(db.number("select count(*) from bCarPre"), 1000);
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 0);
    EXPECT_EQ(db.number("select count(*) from aClient where Client_Name = '钱七'"), 0);
    // The window stays in the new-order mode with the typed values, so the user can change the
    // date and try again.
    EXPECT_EQ(w->EditMode(), QLatin1Char('A'));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->eBuy_Name->text(), "钱七");
    EXPECT_EQ(w->eAll_Amt->text(), "60500.00");
    // Another unit's month is its own.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    CarPreDraft d = draftOf(QStringLiteral("孙八"), QDate(2024, 5, 2));
    // Unit 02 begins its May at 001, untouched by the full May of unit 01 and by its own full
    // June.
    EXPECT_EQ(SaveCarPre(d), "2405-001");
}

TEST_F(CarPreDb, ModifyKeepsTheNumberAndDeleteRemovesOrderAndReceivableOfTheCurrentUnitOnly)
{
    CarPreDraft first = draftOf(QStringLiteral("周九"), QDate(2024, 5, 3));
    ASSERT_EQ(SaveCarPre(first), "2405-001");
    // Another unit's order of the same number is neither offered nor touched.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    CarPreDraft other = draftOf(QStringLiteral("吴十"), QDate(2024, 5, 4));
    // The running number is counted per unit, so two orders now share 2405-001. Number and unit
    // are needed together to tell them apart, which the rest of this test relies on.
    ASSERT_EQ(SaveCarPre(other), "2405-001");
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    EXPECT_TRUE(ReadCarPre(QStringLiteral("2405-001")).value(QStringLiteral("BUY_NAME")).toString().trimmed() == "周九"
                || ReadCarPre(QStringLiteral("2405-001")).value(QStringLiteral("Buy_Name")).toString().trimmed() == "周九");

    auto w = window();
    // The window opens with a new order; emptying the buyer and cancelling brings it to mode 0,
    // from which an order can be picked.
    w->eBuy_Name->clear();
    w->btnCancel->click();
    // The click is passed in as a function, because the picker opens while the click is still
    // being handled and the choice has to be made during that time.
    ChoosingInPicker("CarPre_No", QStringLiteral("2405-001"), [&] { w->btnModify->click(); });
    ASSERT_EQ(w->EditMode(), QLatin1Char('E'));
    EXPECT_EQ(w->eBuy_Name->text(), "周九");
    EXPECT_FALSE(w->eCarPre_No->isHidden());
    EXPECT_EQ(w->eUnitPrice->text(), "1000.00");
    EXPECT_EQ(w->ePre_Num->text(), "1");
    EXPECT_EQ(w->ePick_Date->text(), "");  // stored as the empty date, read back empty
    EXPECT_TRUE(w->btnPrint->isEnabled());
    w->eBuy_Name->setText(QStringLiteral("郑十一"));
    w->eCarPre_Date->setDate(QDate(2024, 5, 8));
    // The stored 1000.00 is in the box and has to go before the new price is typed.
    w->eUnitPrice->clear();
    QTest::keyClicks(w->eUnitPrice, QStringLiteral("2000"));
    w->btnOK->click();
    ASSERT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(w->EditMode(), QLatin1Char('0'));
    // The date moved to 05-08, yet the number stays; a modification does not draw a new one.
    EXPECT_EQ(w->CurCarPre_No, "2405-001");
    EXPECT_TRUE(w->btnPrint->isEnabled());
    // The changed buyer name leads to another client, and its ID is expected in the receivable
    // below.
    const QString client = text("select Client_ID from aClient where Client_Name = '郑十一'");
    EXPECT_EQ(column("select ComUnit_ID || '|' || CarPre_No || '|' || Buy_Name || '|' || cast(All_Amt as integer) from bCarPre "
                     "order by ComUnit_ID"),
              (QStringList{"01|2405-001|郑十一|2000", "02|2405-001|吴十|1000"}));
    // Still one receivable per order: the existing one follows the new client, the new amount of 1
    // × 2000 and the new date, instead of a second one being added.
    EXPECT_EQ(column("select ComUnit_ID || '|' || Get_ComName || '|' || cast(sGet_Amt as integer) || '|' || cast(sGet_Date as date) "
                     "from aShouldGet order by ComUnit_ID"),
              (QStringList{"01|" + client + "|2000|2024-05-08", "02|" + other.Client_ID + "|1000|2024-05-04"}));

    // Delete: shown read-only, asked, then gone with its receivable; the other unit's stays.
    ChoosingInPicker("CarPre_No", QStringLiteral("2405-001"), [&] { w->btnDel->click(); });
    // Picking the order just shows it. Nothing is removed until OK is clicked and the question is
    // answered with Yes.
    ASSERT_EQ(w->EditMode(), QLatin1Char('D'));
    EXPECT_FALSE(w->eBuy_Name->isEnabled());
    EXPECT_EQ(w->eBuy_Name->text(), "郑十一");
    msgs.answer(IDYES);
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList{"确实要删除这条记录吗？"});
    EXPECT_EQ(column("select ComUnit_ID || '|' || CarPre_No from bCarPre"), QStringList{"02|2405-001"});
    EXPECT_EQ(column("select ComUnit_ID from aShouldGet"), QStringList{"02"});
    EXPECT_EQ(w->EditMode(), QLatin1Char('0'));
    EXPECT_FALSE(w->btnPrint->isEnabled());
}

TEST_F(CarPreDb, ChecksRefuseInOrderAndKeepTheModeWithSaveEnabled)
{
    // Taken from the input check itself, so that the test does not repeat the wording.
    const QString dateMsg = inputcheck::dateFormatMessage();
    // One refused entry per case: the field values, the message expected, and the object name of
    // the box that must have the focus afterwards.
    struct Case {
        const char* buyer;
        const char* id;
        const char* pick;
        const char* buySign;
        const char* comSign;
        QString message;
        const char* focused;
    };
    // The rows follow the order of the checks, each passing the ones before it. The ID number of
    // the second has 16 digits. 2024-02-30 has the right shape but is no calendar day, and
    // 20241301 names a thirteenth month.
    const Case cases[] = {
        {"", "123456789012345", "", "", "", QStringLiteral("付款人不能为空！"), "eBuy_Name"},
        {"甲", "1234567890123456", "", "", "", QStringLiteral("身份证号只能15位或18位！"), "eIDNo"},
        {"甲", "", "2024-02-30", "", "", dateMsg, "ePick_Date"},
        {"甲", "", "", "abc", "", dateMsg, "eBuySign_Date"},
        {"甲", "", "", "", "20241301", dateMsg, "eComSign_Date"},
    };
    auto w = window();
    for (const Case& c : cases) {
        // The messages are cleared per case, so that the comparison below also proves that one
        // refusal produces one message.
        msgs.clear();
        w->eBuy_Name->setText(QString::fromUtf8(c.buyer));
        w->eIDNo->setText(QString::fromUtf8(c.id));
        w->ePick_Date->setText(QString::fromUtf8(c.pick));
        w->eBuySign_Date->setText(QString::fromUtf8(c.buySign));
        w->eComSign_Date->setText(QString::fromUtf8(c.comSign));
        w->btnOK->click();
        EXPECT_EQ(msgs.texts(), QStringList{c.message}) << c.focused;
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), c.focused);
        EXPECT_EQ(w->EditMode(), QLatin1Char('A'));
        EXPECT_TRUE(w->btnOK->isEnabled());
        // Zero orders after every case: a refused entry writes nothing to the table.
        EXPECT_EQ(db.number("select count(*) from bCarPre"), 0);
        // The remembered texts are written even though the check refused.
        EXPECT_TRUE(QFile::exists(CarPreStatementFile()));
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(TMVarsFiles::JoinPath(::Setup.AppPath, QStringLiteral("Content.emd"))),
                  "送头盔，车锁各一个。");
    }
    // A later order date answered No keeps the entry.
    msgs.clear();
    w->ePick_Date->clear();
    w->eComSign_Date->clear();
    // One day after the system date is enough for the question. The wrong dates of the last case
    // were cleared above, so no format check gets in first.
    w->eCarPre_Date->setDate(QDate(2024, 5, 11));
    msgs.answer(IDNO);
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList{"订购日期 大于 系统日期2024-05-10，保存吗？"});
    EXPECT_EQ(w->EditMode(), QLatin1Char('A'));
    EXPECT_TRUE(w->btnOK->isEnabled());

    // ID numbers of 15 and 18 and none pass; the quick date forms expand; blank amounts save as 0.
    struct Quick {
        const char* id;
        const char* typed;
        const char* stored;
    };
    // The short forms are completed from the system date 2024-05-10: s is the day itself, eight
    // digits are a full date, 0521 takes the year 2024, and 22 takes year and month to give
    // 2024-05-22.
    const Quick quick[] = {{"123456789012345", "s", "2024-05-10"},
                           {"123456789012345678", "20240520", "2024-05-20"},
                           {"", "0521", "2024-05-21"},
                           {"", "22", "2024-05-22"}};
    // Back to the system date, so that the saves in the loop do not ask about a later date.
    w->eCarPre_Date->setDate(QDate(2024, 5, 10));
    for (const Quick& q : quick) {
        msgs.clear();
        w->eBuy_Name->setText(QStringLiteral("乙"));
        w->eIDNo->setText(QString::fromUtf8(q.id));
        w->ePick_Date->setText(QString::fromUtf8(q.typed));
        w->ePre_Num->clear();
        // Cleared after the quantity, because the total is worked out from it and a later change
        // of the quantity could fill the box again.
        w->eAll_Amt->clear();
        w->btnOK->click();
        ASSERT_EQ(msgs.texts(), QStringList()) << q.typed;
        // Each pass saves another order, so the row to check is found by the number just given.
        const QString no = w->CurCarPre_No;
        EXPECT_EQ(text("select cast(Pick_Date as date) || '|' || cast(Pre_Num as integer) || '|' || cast(All_Amt as integer) || "
                       "'|' || IDNo from bCarPre where CarPre_No = '" + no + "'"),
                  QString::fromUtf8(q.stored) + "|0|0|" + QString::fromUtf8(q.id));
    }
}

TEST_F(CarPreDb, KeysOfTheAmountAndDateBoxes)
{
    auto w = window();
    w->ePrePay_Amt->setFocus();
    // The letter, the second point and the minus are dropped: 1, 2, point, 5 and 0 remain.
    QTest::keyClicks(w->ePrePay_Amt, QStringLiteral("1a2.5.0-"));
    EXPECT_EQ(w->ePrePay_Amt->text(), "12.50");
    w->ePick_Date->clear();
    // The box takes digits and s and drops x, the slash and the hyphen. At this stage it filters
    // keys and does not judge the date, so 2024052s may stand.
    QTest::keyClicks(w->ePick_Date, QStringLiteral("x2024/05-2s"));
    EXPECT_EQ(w->ePick_Date->text(), "2024052s");
    w->ePick_Date->setText(QStringLiteral("20240230"));
    w->ePick_Date->setFocus();
    // Return is what checks the text: 30 February is refused with the message, while 20240520
    // below is accepted and rewritten with hyphens.
    QTest::keyClick(w->ePick_Date, Qt::Key_Return);
    EXPECT_EQ(msgs.texts(), QStringList{inputcheck::dateFormatMessage()});
    w->ePick_Date->setText(QStringLiteral("20240520"));
    QTest::keyClick(w->ePick_Date, Qt::Key_Return);
    EXPECT_EQ(w->ePick_Date->text(), "2024-05-20");
    // Quantity × price + fee; the deposit takes no part.
    w->eUnitPrice->clear();
    // The quantity is the default 1 and the fee is empty, which counts as nothing: 1 × 100 =
    // 100.00.
    QTest::keyClicks(w->eUnitPrice, QStringLiteral("100"));
    EXPECT_EQ(w->eAll_Amt->text(), "100.00");
    QTest::keyClicks(w->ePrePay_Amt, QStringLiteral("9"));
    EXPECT_EQ(w->eAll_Amt->text(), "100.00");
}

TEST_F(CarPreDb, TheSaveIsOneBoundCallThatReturnsTheNumberOnBothBackEnds)
{
    // The name holds a quote, a semicolon and a comment mark, which would break out of a text
    // literal if it were pasted into the statement.
    CarPreDraft d = draftOf(QStringLiteral("a';drop table bCarPre;--"), QDate(2024, 5, 10));
    d.Client_ID = QStringLiteral("C1");
    d.Input_Man = QStringLiteral("收银甲");
    d.Input_Date = QStringLiteral("2024-05-10");
    d.Pick_Date = QStringLiteral("2024-05-17");
    const SaveBatch fb = BuildCarPreBatch(d);
    ASSERT_EQ(fb.statements().size(), 1);
    EXPECT_TRUE(fb.hasNumber());
    // One value per parameter of the procedure, so a field added to the order changes this count
    // and the golden text as well.
    EXPECT_EQ(fb.statements().first().values.size(), 27);
    // On Firebird the save is a select from the procedure, and that is how the new number comes
    // back in CUR_NO.
    EXPECT_TRUE(fb.statements().first().sql.startsWith(QStringLiteral("select CUR_NO from P_bCarPre(?,")));

    // SQLLang is global. It is switched just while the other batch is built and put back at once,
    // because the save at the end runs on Firebird.
    const TSQLLang keep = SQLLang;
    SQLLang = TSQLLang::forBackEnd(false);
    const SaveBatch ms = BuildCarPreBatch(d);
    SQLLang = keep;
    const QString shown = ms.text(false);
    const QString path = QStringLiteral(PRADOMI_SOURCE_DIR "/tests/repair/golden/carpre_new.sql");
    QFile f(path);
    // With the variable set, the golden file is written instead of compared, so the comparison is
    // skipped in such a run. Set it to renew the file after an intended change, and look at the
    // difference.
    if (qEnvironmentVariableIsSet("REPAIR_WRITE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(shown.toUtf8());
    } else {
        // Opened without text mode, so line endings count in the comparison too.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.readAll()), shown);
    }
    // In the text form the quote has to be doubled: a' becomes a'' within the literal, and the
    // rest of the name stays inside it.
    EXPECT_TRUE(shown.contains(QStringLiteral("'a'';drop table bCarPre;--'")));

    // On Firebird the quote is stored as typed.
    EXPECT_EQ(SaveCarPre(d), "2405-001");
    EXPECT_EQ(text("select Buy_Name from bCarPre"), "a';drop table bCarPre;--");
}

TEST_F(CarPreDb, TheQueryListsTheUnitsOrdersInTheDateRangeAndPrintsTheFocusedOne)
{
    for (const auto& [unit, buyer, day] : {std::tuple{"01", "甲", 1}, std::tuple{"01", "乙", 10}, std::tuple{"01", "丙", 20},
                                           std::tuple{"02", "丁", 10}}) {
        // The save works for the current unit, so it is set before each draft. Unit 01 gets orders
        // on the 1st, 10th and 20th, unit 02 one on the 10th, inside the range queried below.
        TDBVarUnit::CurComUnit_ID = QLatin1String(unit);
        CarPreDraft d = draftOf(QString::fromUtf8(buyer), QDate(2024, 5, day));
        ASSERT_FALSE(SaveCarPre(d).isEmpty());
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    ASSERT_TRUE(FormRegistry::hasForm(QStringLiteral("TCarPreQry_F")));
    TCarPreQry_F q;
    q.show();
    EXPECT_FALSE(q.btnPrint->isEnabled());
    const auto buyers = [&] {
        QStringList out;
        for (int r = 0; r < q.query()->rowCount(); ++r)
            out << q.query()->value(r, QStringLiteral("Buy_Name")).toString().trimmed();
        // Sorted by code point, which is why the expected lists run 丙, 乙, 甲 and not in the order
        // of saving.
        out.sort();
        return out;
    };
    q.cbDate->setChecked(true);
    q.eBeginDate->setDate(QDate(2024, 5, 10));
    // The bounds are the days of two orders, so both ends must be included to find 乙 and 丙. 丁 has
    // the right date too and is kept out by its unit.
    q.eEndDate->setDate(QDate(2024, 5, 20));
    q.AddCondition();
    ASSERT_TRUE(q.RunQuery());
    EXPECT_EQ(buyers(), (QStringList{"丙", "乙"}));
    EXPECT_TRUE(q.btnPrint->isEnabled());
    q.btnPrint->click();
    ASSERT_EQ(printed.size(), 1);
    // Compared with the focused row, whichever of the two orders that is.
    EXPECT_EQ(printed[0].number, q.currentValue(QStringLiteral("CarPre_No")));
    EXPECT_TRUE(printed[0].sql.contains(QStringLiteral("V_bCarPre"))) << printed[0].sql.toStdString();
    EXPECT_TRUE(printed[0].sql.contains(QStringLiteral("'01'"))) << printed[0].sql.toStdString();

    // Both are needed for an unrestricted query: the conditions added earlier are dropped, and the
    // date box is cleared.
    q.ClearConditions();
    q.cbDate->setChecked(false);
    ASSERT_TRUE(q.RunQuery());
    EXPECT_EQ(buyers(), (QStringList{"丙", "乙", "甲"}));
    // Sorted by the order number; the focused row is the one printed.
    QTableView* view = q.grid()->view();
    // The grid counts its own columns; the index has to be translated before it is used on the
    // view's model.
    const int noCol = q.grid()->modelColumn(q.grid()->columnIndex(QStringLiteral("CarPre_No")));
    QStringList shown;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        shown << view->model()->index(r, noCol).data().toString().trimmed();
    EXPECT_EQ(shown, (QStringList{"2405-001", "2405-002", "2405-003"}));
    // Row 2 is the third order when counting from zero, so 2405-003 is the number to be printed.
    view->setCurrentIndex(view->model()->index(2, noCol));
    q.btnPrint->click();
    EXPECT_EQ(printed.value(1).number, "2405-003");

    q.cbDate->setChecked(true);
    q.eBeginDate->setDate(QDate(2025, 1, 1));
    q.eEndDate->setDate(QDate(2025, 1, 31));
    q.AddCondition();
    ASSERT_TRUE(q.RunQuery());
    EXPECT_EQ(buyers(), QStringList());
    EXPECT_FALSE(q.btnPrint->isEnabled());
    // click() on a disabled button does nothing in Qt, so the number of prints stays at two.
    q.btnPrint->click();
    EXPECT_EQ(printed.size(), 2);
}

TEST_F(CarPreDb, CancelAsksByModeBeforeDroppingTypedInput)
{
    auto w = window();
    w->eBuy_Name->setText(QStringLiteral("甲"));
    // No must leave both the mode and the typed name as they were; the same cancel answered with
    // Yes then clears them.
    msgs.answer(IDNO);
    w->btnCancel->click();
    EXPECT_EQ(msgs.texts(), QStringList{"确实要放弃当前录入的数据吗？"});
    EXPECT_EQ(w->EditMode(), QLatin1Char('A'));
    EXPECT_EQ(w->eBuy_Name->text(), "甲");
    msgs.clear();
    msgs.answer(IDYES);
    w->btnCancel->click();
    EXPECT_EQ(w->EditMode(), QLatin1Char('0'));
    EXPECT_EQ(w->eBuy_Name->text(), "");
    EXPECT_FALSE(w->eBuy_Name->isEnabled());
    EXPECT_TRUE(w->btnAdd->isEnabled());
    EXPECT_FALSE(w->btnOK->isEnabled());

    CarPreDraft d = draftOf(QStringLiteral("乙"), QDate(2024, 5, 3));
    ASSERT_EQ(SaveCarPre(d), "2405-001");
    ChoosingInPicker("CarPre_No", QStringLiteral("2405-001"), [&] { w->btnModify->click(); });
    w->eTel->setText(QStringLiteral("139"));
    msgs.clear();
    msgs.answer(IDYES);
    w->btnCancel->click();
    // While modifying, the question speaks of changes instead of entered data, so the wording
    // depends on the mode.
    EXPECT_EQ(msgs.texts(), QStringList{"确实要放弃当前所作的修改吗？"});
    EXPECT_EQ(w->EditMode(), QLatin1Char('0'));
    // A cancelled modification leaves no order to print, whereas a saved one keeps the button
    // enabled.
    EXPECT_FALSE(w->btnPrint->isEnabled());
}

TEST_F(CarPreDb, TheQueryPrintsOnADoubleClick)
{
    CarPreDraft d = draftOf(QStringLiteral("甲"), QDate(2024, 5, 3));
    ASSERT_EQ(SaveCarPre(d), "2405-001");
    TCarPreQry_F q;
    q.show();
    q.cbDate->setChecked(false);
    ASSERT_TRUE(q.RunQuery());
    QTableView* view = q.grid()->view();
    // Taken after the query, since an index from before the rows were read would not be usable.
    const QModelIndex cell = view->model()->index(0, 2);
    // The signal is sent directly instead of through mouse events; the row decides what is
    // printed, and the column is just some cell in it.
    emit view->doubleClicked(cell);
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.value(0).number, "2405-001");
}

TEST_F(CarPreDb, TheMenuWindowIsRegistered)
{
    EXPECT_TRUE(FormRegistry::hasForm(QStringLiteral("TCarPre_F")));
    QWidget* w = FormRegistry::create(QStringLiteral("TCarPre_F"), nullptr);
    ASSERT_NE(qobject_cast<TCarPre_F*>(w), nullptr);
    // The rule registered for this window matches what the test with the full month sees: after a
    // failed save the mode stays and Save remains enabled.
    EXPECT_EQ(shared::EditorOutcomeOf(QStringLiteral("TCarPre_F")).afterFailure, shared::AfterFailure::KeepModeSaveEnabled);
    // Created without a parent, so nothing else deletes it.
    delete w;
}

} // namespace PRADOMI_TEST_FILE
