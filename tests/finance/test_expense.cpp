// Expense entry on the embedded database: the window's new, change and delete driven offscreen, the
// checks in their order, the cheque-number test, the types without an amount due, a stock-in
// document's payment, the restrictions and a failed save.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/msghost.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "finance/expense.h"
#include "finance/tsupplierpay_f.h"
#include "finance/paymentreads.h"
#include "finance_fixture.h"
#include "support/formdriver.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace finance;

namespace {

// Drives the expense window offscreen against a test database and compares the resulting rows,
// messages, focus and enabled boxes. Entries reach the save by two routes: typed into the window
// and confirmed with its OK button, or built as a draft and passed straight to SaveExpense, which
// shows that the save keeps its rules without the window. The window's mode letter ch ties the
// steps together: 0 is idle, A a new entry, E a change and D a deletion, and a refused entry stays
// in its mode. The fixture owns the one window, so a test opens it after preparing the database
// and leaves its destruction to TearDown.
class ExpenseEntry : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        // The base class must have prepared the database first, since this changes supplier rows
        // already stored there. Suppliers a test inserts later are not touched by it.
        ASSERT_EQ(write({"update cSupplierCom set Code_Status = '使用'"}), QString());
    }
    void TearDown() override
    {
        if (w) {
            // A test may end in the middle of an entry, with OK still enabled. Disabling it makes
            // the window count as idle, so that destroying it does not stop at a question nobody
            // answers.
            w->btnOK->setEnabled(false);  // no close question
            w.reset();
        }
        FormDriver::flushDeletes();
    }

    // The window stays owned by the fixture; the returned pointer is only borrowed and ends with
    // the next call or with TearDown.
    TSupplierPay_F* open()
    {
        w = std::make_unique<TSupplierPay_F>();
        w->show();
        return w.get();
    }
    // A new entry typed into the window.
    void enter(const QString& type, const QString& supplier, const QString& owed, const QString& real,
               const QString& cheque = QString())
    {
        // New comes first because it starts the entry, and the type goes in before the amounts
        // because it decides whether the amount-due box is shown. For types 2 and 4 that box is
        // hidden and the owed argument is dropped.
        w->btnAdd->click();
        FormDriver::type(w->ePayType_ID, type);
        FormDriver::type(w->eSupplier_Com, supplier);
        if (w->esPay_Amt->isVisible())
            w->esPay_Amt->setText(owed);
        w->epReal_Amt->setText(real);
        w->eCheQue_No->setText(cheque);
    }
    // A draft as the window makes it.
    static ExpenseDraft draft(const QString& type, const QString& supplier, const QString& real, const QString& cheque = {})
    {
        // Neither the mode nor the amount due is set here. A draft saved as it stands adds a row,
        // and a test that needs another mode or an amount due sets it on the result.
        ExpenseDraft d;
        d.payDate = QDate(2008, 3, 10);
        d.payType = type;
        // The names are read from the database by the codes, as they are part of the draft. A loan
        // needs the supplier's name, because the borrower client is made under it.
        d.payTypeName = ReadLedgerTypeName(Side::Payment, type);
        d.supplier = supplier;
        d.supplierName = ReadPartnerName(Side::Payment, supplier);
        d.realText = real;
        d.cheque = cheque;
        d.operatorName = QStringLiteral("ADMIN");
        d.inputDate = QStringLiteral("2008-03-12");
        return d;
    }
    // The unit's expense rows: "ListNo supplier cheque type owed real InListNo" in number order.
    QStringList rows(const QString& unit = QStringLiteral("01"))
    {
        // The coalesce calls matter: in SQL one null operand makes the whole concatenation null,
        // and the row would come back empty. A missing supplier or cheque leaves only its
        // separator, so a row with neither reads "2   5 0.00 300.00 -1" with three spaces.
        return column(QStringLiteral("select ListNo || ' ' || coalesce(Supplier_Com, '') || ' ' || coalesce(CheQue_No, '') || ' ' "
                                     "|| PayType_ID || ' ' || cast(sPay_Amt as numeric(12,2)) || ' ' || "
                                     "cast(pReal_Amt as numeric(12,2)) || ' ' || InListNo from aSupplierPay "
                                     "where ComUnit_ID = '%1' order by ListNo")
                          .arg(unit));
    }
    // Replaces ADMIN, who is never restricted, by a member of group G1 and gives that group the
    // listed codes. The change holds for the rest of the test, so rows that an unrestricted
    // operator should write must be saved before this call.
    void restrictOperator(const QStringList& codes)
    {
        CurOperator.Operator_ID = QStringLiteral("U1");
        CurOperator.Operator_Name = QStringLiteral("小王");
        CurOperator.Group_ID = QStringLiteral("G1");
        QStringList sql;
        for (const QString& c : codes)
            sql << QStringLiteral("insert into sGroupPower (Group_ID, Function_ID) values ('G1', '%1')").arg(c);
        ASSERT_EQ(write(sql), QString());
    }

    std::unique_ptr<TSupplierPay_F> w;
};

} // namespace

TEST_F(ExpenseEntry, NewChangeAndDeleteOfOneRow)
{
    open();
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("录入请点击新建"));
    // The input history has to be on disk before New is clicked, because New fills the handler box
    // with its first line, here 老李.
    TMVarsFiles::WriteTextFile(QStringLiteral("老李\n老张"), TDBVar::InputHisFile(w->epHandleMan));
    // The thousands separator is deliberate: "1,200.50" must be read as 1200.50 and not be refused
    // or cut at the comma.
    enter(QStringLiteral("3"), QStringLiteral("S1"), QStringLiteral("1,200.50"), QStringLiteral("1000"), QStringLiteral("Z001"));
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("新建记录"));
    EXPECT_EQ(w->esPay_Date->date(), QDate(2008, 3, 10));
    EXPECT_EQ(w->epHandleMan->text(), QStringLiteral("老李"));
    EXPECT_EQ(w->pPayType_Name->text(), QStringLiteral("日常费用"));
    EXPECT_EQ(w->pSupplier_Name->text(), QStringLiteral("甲厂"));
    w->eSupRemark->setText(QStringLiteral("房租"));
    w->btnOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_TRUE(w->btnAdd->isEnabled());
    EXPECT_FALSE(w->btnOK->isEnabled());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1 S1 Z001 3 1200.50 1000.00 -1")});
    // The payment date (10 March) and the entry date (12 March) differ, so exchanging the two
    // columns would show. Rid_Amt2 0 and GoNo -1 mark a row with nothing consumed and no payment
    // behind it.
    EXPECT_EQ(text("select cast(sPay_Date as date) || ' ' || SupRemark || ' ' || HandleMan || ' ' || Input_Man || ' ' || "
                   "cast(Input_Date as date) || ' ' || cast(Rid_Amt2 as integer) || ' ' || GoNo from aSupplierPay"),
              QStringLiteral("2008-03-10 房租 老李 ADMIN 2008-03-12 0 -1"));

    // A second row is numbered after the first.
    enter(QStringLiteral("5"), QString(), QString(), QStringLiteral("300"));
    w->btnOK->click();
    EXPECT_EQ(rows().value(1), QStringLiteral("2   5 0.00 300.00 -1"));

    // The button opens a picker, and the row with ListNo 1 is chosen in it while the click is
    // still running; the window is in change mode once the call returns.
    ChoosingInPicker("ListNo", QStringLiteral("1"), [&] { w->btnModify->click(); });
    EXPECT_EQ(w->ch, QLatin1Char('E'));
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("修改记录"));
    EXPECT_EQ(w->esPay_Amt->text(), QStringLiteral("1200.50"));
    EXPECT_EQ(w->eSupRemark->text(), QStringLiteral("房租"));
    EXPECT_TRUE(w->ePayType_ID->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->esPay_Date);
    EXPECT_FALSE(w->eIn_Date->isVisible());
    // Changing a row does not test its cheque number against itself.
    FormDriver::type(w->eSupplier_Com, QStringLiteral("S2"));
    // Only the supplier and the paid amount change. Cheque Z001 stays, already stored for this
    // very row, and the missing last digit shows that the amount is saved as a number: 1200.5
    // comes back as 1200.50.
    w->epReal_Amt->setText(QStringLiteral("1200.5"));
    w->btnOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(rows().value(0), QStringLiteral("1 S2 Z001 3 1200.50 1200.50 -1"));

    // No keeps the row; Yes deletes it. Each asks once.
    for (const int answer : {IDNO, IDYES}) {
        messages.clear();
        // Either answer takes the window back to idle, so the row has to be picked again for the
        // second round. No must come first, as Yes removes the row: two rows remain after No, one
        // after Yes.
        ChoosingInPicker("ListNo", QStringLiteral("1"), [&] { w->btnDel->click(); });
        EXPECT_EQ(w->ch, QLatin1Char('D'));
        messages.answer(answer);
        w->btnOK->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确实要删除这条记录吗？")});
        EXPECT_EQ(w->ch, QLatin1Char('0'));
        EXPECT_EQ(rows().size(), answer == IDNO ? 2 : 1);
    }
}

// Each refusal must show one message only, put the focus in the box at fault and leave the entry
// open for correction.
TEST_F(ExpenseEntry, ChecksInOrderWithTheBoxFocused)
{
    struct Case {
        const char* type;
        const char* supplier;
        const char* owed;
        const char* real;
        const char* message;
        const char* focused;
    };
    // The first rows hold several errors at once, so the message tells which check runs first. The
    // order is: type empty, amount due, amount paid, type unknown, supplier unknown. In the third
    // row "1-" is reported although supplier S9 is unknown too; in the fourth, type 9 is reported
    // before the same supplier.
    const Case cases[] = {
        {"", "S9", "1e99", "x", "支出类型不能为空！", "ePayType_ID"},
        {"3", "S9", "1e99", "x", "应付金额输入错误！", "esPay_Amt"},
        {"3", "S9", "1", "1-", "实付金额输入错误！", "epReal_Amt"},
        {"9", "S9", "1", "1", "支出类型输入错误！", "ePayType_ID"},
        {"3", "S9", "1", "1", "供应商输入错误！", "eSupplier_Com"},
        {"abc", "", "1", "1", "支出类型输入错误！", "ePayType_ID"},
        // Another unit's supplier is not this unit's.
        {"3", "S3", "1", "1", "供应商输入错误！", "eSupplier_Com"},
    };
    ASSERT_EQ(write({"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('02', 'S3', '丙厂')"}),
              QString());
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        enter(QString::fromUtf8(c.type), QString::fromUtf8(c.supplier), QString::fromUtf8(c.owed), QString::fromUtf8(c.real));
        messages.clear();
        w->btnOK->click();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        // The application may have no focused widget at all; the empty name then fails the
        // comparison instead of a null pointer being followed.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QLatin1String(c.focused));
        EXPECT_EQ(w->ch, QLatin1Char('A'));
        EXPECT_TRUE(w->btnOK->isEnabled());
        // Drops the refused entry without saving, so that the next case starts with New from an
        // idle window.
        w->ResetToIdle(false);
    }
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(ExpenseEntry, ChequeNumberOncePerSupplierOverEveryUnit)
{
    // The used cheque belongs to unit 02 while the drafts are saved in unit 01, so a test limited
    // to the current unit would miss it.
    ASSERT_EQ(write({"insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, PayType_ID, sPay_Amt, pReal_Amt, "
                     "InListNo) values ('02', 1, 'S1', 'Z9', 3, 0, 10, '-1')"}),
              QString());
    struct Case {
        const char* supplier;
        const char* cheque;
        bool refused;
    };
    // The number is compared without its surrounding blanks, so " Z9 " is refused like "Z9". The
    // pair of supplier and number counts: S2 may use Z9, and S1 may use Z8 or give no number.
    for (const Case c : {Case{"S1", "Z9", true}, Case{"S1", " Z9 ", true}, Case{"S2", "Z9", false}, Case{"S1", "", false},
                         Case{"S1", "Z8", false}}) {
        SCOPED_TRACE(std::string(c.supplier) + "/" + c.cheque);
        const int before = rows().size();
        const ExpenseOutcome r = SaveExpense(draft(QStringLiteral("3"), QLatin1String(c.supplier), QStringLiteral("10"),
                                                   QLatin1String(c.cheque)));
        EXPECT_EQ(r.ok, !c.refused);
        // chequeUsed tells this refusal apart from other failures, and the row count shows that a
        // refused draft wrote nothing.
        EXPECT_EQ(r.chequeUsed, c.refused);
        EXPECT_EQ(rows().size(), before + (c.refused ? 0 : 1));
    }

    // The window shows the refusal, focuses the supplier and keeps the entry.
    open();
    enter(QStringLiteral("3"), QStringLiteral("S1"), QString(), QStringLiteral("10"), QStringLiteral("Z9"));
    w->btnOK->click();
    EXPECT_EQ(messages.last(), QStringLiteral("已给此供应商用此支票号付过款！"));
    EXPECT_EQ(QApplication::focusWidget(), w->eSupplier_Com);
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(w->eCheQue_No->text(), QStringLiteral("Z9"));
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(ExpenseEntry, RepaymentAndLoanOweNothing)
{
    open();
    for (const char* type : {"2", "4"}) {
        SCOPED_TRACE(type);
        w->btnAdd->click();
        // The amount is typed before the type, so that choosing type 2 or 4 has something to
        // clear. A box that was merely hidden would still hold 500.
        w->esPay_Amt->setText(QStringLiteral("500"));
        FormDriver::type(w->ePayType_ID, QLatin1String(type));
        EXPECT_FALSE(w->esPay_Amt->isVisible());
        EXPECT_FALSE(w->lsPay_Amt->isVisible());
        EXPECT_FALSE(w->lsPay_AmtYuan->isVisible());
        EXPECT_EQ(w->esPay_Amt->text(), QString());
        FormDriver::type(w->eSupplier_Com, QStringLiteral("S1"));
        w->epReal_Amt->setText(QStringLiteral("50"));
        w->btnOK->click();
        EXPECT_EQ(w->ch, QLatin1Char('0'));
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 S1  2 0.00 50.00 -1"), QStringLiteral("2 S1  4 0.00 50.00 -1")}));
    // Another type shows the box again.
    w->btnAdd->click();
    FormDriver::type(w->ePayType_ID, QStringLiteral("3"));
    EXPECT_TRUE(w->esPay_Amt->isVisible());
    // The draft owes nothing for these types whatever its box held.
    ExpenseDraft d = draft(QStringLiteral("4"), QStringLiteral("S1"), QStringLiteral("1"));
    // The rule sits in the draft as well as in the window: with type 4 the text 99 is ignored and
    // owed() gives 0.
    d.owedText = QStringLiteral("99");
    EXPECT_EQ(d.owed(), 0);
}

TEST_F(ExpenseEntry, FutureDateAsksAndNoKeepsTheEntry)
{
    // The question is empty unless the payment date is later than the system date. Measured
    // against 10 March, the 9th and the 10th pass silently and the 11th asks.
    EXPECT_EQ(ExpenseDateQuestion(QDate(2008, 3, 10), QDate(2008, 3, 10)), QString());
    EXPECT_EQ(ExpenseDateQuestion(QDate(2008, 3, 9), QDate(2008, 3, 10)), QString());
    EXPECT_EQ(ExpenseDateQuestion(QDate(2008, 3, 11), QDate(2008, 3, 10)),
              QStringLiteral("付款日期 大于 系统日期2008-03-10，保存吗？"));

    open();
    enter(QStringLiteral("3"), QString(), QString(), QStringLiteral("10"));
    w->esPay_Date->setDate(QDate(2008, 3, 11));
    // No must leave the entry as typed, because the second click on OK saves it without any box
    // being filled again. The stored date is then the future one, not the system date.
    messages.answer(IDNO);
    w->btnOK->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("付款日期 大于 系统日期2008-03-10，保存吗？")});
    EXPECT_EQ(messages.shown.value(0).kind, MsgKind::AskWarning);
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(rows(), QStringList());
    messages.answer(IDYES);
    w->btnOK->click();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(text("select cast(sPay_Date as date) from aSupplierPay"), QStringLiteral("2008-03-11"));
}

TEST_F(ExpenseEntry, FailedSaveKeepsTheEntryAndWritesNothing)
{
    // The trigger makes the insert itself fail, after the window's own checks have passed, which
    // is the only way here to reach the error path of the save.
    ASSERT_EQ(write({"create exception E_TEST_FAIL 'refused by the test'",
                     "create trigger T_TEST_FAIL for aSupplierPay before insert as begin exception E_TEST_FAIL; end"}),
              QString());
    open();
    enter(QStringLiteral("3"), QStringLiteral("S1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("Z1"));
    w->btnOK->click();
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->epReal_Amt->text(), QStringLiteral("10"));
    EXPECT_EQ(rows(), QStringList());
    // With the trigger gone the same entry is saved by OK alone. It gets number 1, so the failed
    // attempt used up no number.
    ASSERT_EQ(write({"drop trigger T_TEST_FAIL"}), QString());
    messages.clear();
    w->btnOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1 S1 Z1 3 5.00 10.00 -1")});
}

TEST_F(ExpenseEntry, RestrictedDateAndPaidAmount)
{
    open();
    // The row is saved while the operator is still ADMIN, because the later steps need an existing
    // row to change.
    enter(QStringLiteral("3"), QStringLiteral("S1"), QString(), QStringLiteral("10"));
    w->btnOK->click();
    ASSERT_EQ(rows().size(), 1);

    // ADMIN is never restricted.
    ChoosingInPicker("ListNo", QStringLiteral("1"), [&] { w->btnModify->click(); });
    EXPECT_TRUE(w->esPay_Date->isEnabled());
    EXPECT_TRUE(w->epReal_Amt->isEnabled());
    w->ResetToIdle(false);

    // Both codes are given together. The date is then locked for new and changed rows alike, while
    // the paid amount is locked only on a change, since a new entry could not be made without it.
    restrictOperator({QStringLiteral("W9"), QStringLiteral("XO")});
    w->btnAdd->click();
    // A locked date is today's real date, not the 10 March that New offers to an unrestricted
    // operator. As the date box cannot take the focus, it goes to the type box instead.
    EXPECT_EQ(w->esPay_Date->date(), QDate::currentDate());
    EXPECT_FALSE(w->esPay_Date->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->ePayType_ID);
    EXPECT_TRUE(w->epReal_Amt->isEnabled());
    w->ResetToIdle(false);

    ChoosingInPicker("ListNo", QStringLiteral("1"), [&] { w->btnModify->click(); });
    EXPECT_FALSE(w->esPay_Date->isEnabled());
    EXPECT_FALSE(w->epReal_Amt->isEnabled());
    EXPECT_TRUE(w->ePayType_ID->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->ePayType_ID);
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(ExpenseEntry, LoanMakesTheSupplierABorrowerOnce)
{
    // Lists the borrowers of unit 01 only: clients of type 03, with the supplier code in
    // Leaguer_Card. The existing client 张三 is not among them and is counted separately below.
    const QString clients = QStringLiteral("select Client_Name || ' ' || ClientType_ID || ' ' || Input_Man1 || ' ' || Leaguer_Card "
                                           "from aClient where ComUnit_ID = '01' and ClientType_ID = '03' order by Client_ID");
    // Sets up three situations: supplier S3 bears the name of an existing client, the trigger
    // fails only rows whose remark is "fail" so that other saves still work, and cheque Z9 is
    // already used for S2.
    ASSERT_EQ(write({"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S3', '张三')",
                     "create exception E_TEST_FAIL 'refused by the test'",
                     "create trigger T_TEST_FAIL for aSupplierPay before insert as begin "
                     "if (new.SupRemark = 'fail') then exception E_TEST_FAIL; end",
                     "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, PayType_ID, sPay_Amt, pReal_Amt, "
                     "InListNo) values ('02', 1, 'S2', 'Z9', 3, 0, 10, '-1')"}),
              QString());
    // Neither a refused nor a failed save leaves a borrower behind.
    EXPECT_TRUE(SaveExpense(draft(QStringLiteral("4"), QStringLiteral("S2"), QStringLiteral("10"), QStringLiteral("Z9"))).chequeUsed);
    ExpenseDraft failing = draft(QStringLiteral("4"), QStringLiteral("S2"), QStringLiteral("10"));
    failing.remark = QStringLiteral("fail");
    EXPECT_FALSE(SaveExpense(failing).ok);
    EXPECT_EQ(column(clients), QStringList());

    // Two loans to one supplier make one client; a supplier whose name is a client already makes none.
    open();
    // The three loans become rows 1, 2 and 3. The first makes client 甲厂, the second finds it, and
    // S3 is matched by its name 张三, so no client is added for it.
    for (const char* supplier : {"S1", "S1", "S3"}) {
        enter(QStringLiteral("4"), QLatin1String(supplier), QString(), QStringLiteral("100"));
        w->btnOK->click();
        EXPECT_EQ(w->ch, QLatin1Char('0'));
    }
    EXPECT_EQ(column(clients), QStringList{QStringLiteral("甲厂 03 借出款项 S1")});
    EXPECT_EQ(text("select count(*) from aClient where Client_Name = '张三'"), QStringLiteral("1"));

    // Changing (or deleting) a loan of a supplier without a client makes one too.
    ASSERT_EQ(write({"update aSupplierPay set Supplier_Com = 'S2' where ComUnit_ID = '01' and ListNo = 3"}), QString());
    // Row 3 was given to S2 directly in the database, which makes no client. Confirming the change
    // without editing anything is enough to create 乙厂.
    ChoosingInPicker("ListNo", QStringLiteral("3"), [&] { w->btnModify->click(); });
    w->btnOK->click();
    EXPECT_EQ(column(clients), (QStringList{QStringLiteral("甲厂 03 借出款项 S1"), QStringLiteral("乙厂 03 借出款项 S2")}));
}

TEST_F(ExpenseEntry, StockInPaymentChangesFourFieldsAndItsDocument)
{
    // The document brings ledger row 1 with 500 owed and nothing paid. The next statement adds row
    // 2 with 100 paid, and the document is set to match: 100 paid, not settled.
    addDocument(finance::Side::Payment, QStringLiteral("RK1"), QStringLiteral("S1"), 500);
    ASSERT_EQ(write({ledgerRowSql(finance::Side::Payment, QStringLiteral("01"), QStringLiteral("S1"), QStringLiteral("RK1"), 1, 0,
                                  100, 0, QString(), QStringLiteral("null")),
                     "update aAuditor set Real_Amt = 100, AmtMode_ID = 0 where InWare_No = 'RK1'"}),
              QString());
    open();
    ChoosingInPicker("ListNo", QStringLiteral("2"), [&] { w->btnModify->click(); });
    EXPECT_EQ(w->ch, QLatin1Char('E'));
    EXPECT_TRUE(w->eIn_Date->isVisible());
    EXPECT_TRUE(w->lCheQue_NoHint->isVisible());
    EXPECT_EQ(w->eIn_Date->text(), QStringLiteral("2008-03-01"));
    // What the payment is for belongs to the stock-in document, so type, supplier and amount due
    // are locked; the details of the payment itself stay open.
    for (QWidget* shut : {static_cast<QWidget*>(w->ePayType_ID), static_cast<QWidget*>(w->eSupplier_Com),
                          static_cast<QWidget*>(w->esPay_Amt)})
        EXPECT_FALSE(shut->isEnabled()) << shut->objectName().toStdString();
    for (QWidget* open : {static_cast<QWidget*>(w->esPay_Date), static_cast<QWidget*>(w->epReal_Amt),
                          static_cast<QWidget*>(w->eCheQue_No), static_cast<QWidget*>(w->epHandleMan),
                          static_cast<QWidget*>(w->eSupRemark)})
        EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
    // The document's paid amount is the sum of its paid rows, not this row's amount alone.
    w->epReal_Amt->setText(QStringLiteral("150"));
    w->eCheQue_No->setText(QStringLiteral("P77"));
    w->btnOK->click();
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_FALSE(w->eIn_Date->isVisible());
    // Only row 2 takes the new amount. The document's paid amount is summed over its rows again, 0
    // + 150, and stays below 500, so its state remains 0.
    EXPECT_EQ(ledger(finance::Side::Payment),
              (QStringList{QStringLiteral("1 RK1 1 500.00 0.00 0.00  0"), QStringLiteral("2 RK1 1 0.00 150.00 0.00  0")}));
    EXPECT_EQ(docState(finance::Side::Payment, QStringLiteral("RK1")), QStringLiteral("500.00 150.00 0"));
    EXPECT_EQ(text("select CheQue_No from aSupplierPay where ListNo = 2"), QStringLiteral("P77"));

    // What the window does not offer is kept by the save as well.
    ExpenseDraft d = *ExpenseOfRecord(ReadExpenseRecord(1));
    // Type, supplier and amount due are set to values the window would not allow, and the save
    // must ignore them: the row keeps type 1, S1 and 500.00. Only the paid amount is taken.
    d.payType = QStringLiteral("3");
    d.supplier = QStringLiteral("S2");
    d.owedText = QStringLiteral("1");
    d.realText = QStringLiteral("350");
    ASSERT_TRUE(SaveExpense(d).ok);
    EXPECT_EQ(rows().value(0), QStringLiteral("1 S1  1 500.00 350.00 RK1"));
    // Row 1 now pays 350 and row 2 pays 150, together the full 500. That settles the document, so
    // its state and that of both its lines turn to 1.
    EXPECT_EQ(docState(finance::Side::Payment, QStringLiteral("RK1")), QStringLiteral("500.00 500.00 1"));
    EXPECT_EQ(lineStates(finance::Side::Payment, QStringLiteral("RK1")), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

    // Not deletable here: the window goes back to idle showing the document's date.
    messages.clear();
    // The refusal comes as soon as the row is picked, before any question about deleting. The date
    // box stays visible here, whereas a completed save hides it.
    ChoosingInPicker("ListNo", QStringLiteral("2"), [&] { w->btnDel->click(); });
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("此记录来自入库单，不能在此删除！")});
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_TRUE(w->eIn_Date->isVisible());
    EXPECT_TRUE(w->btnDel->isEnabled());
    EXPECT_FALSE(w->btnOK->isEnabled());
    // The save refuses the deletion by itself too, so the rule does not depend on the window
    // having stopped it.
    d.mode = QLatin1Char('D');
    EXPECT_FALSE(SaveExpense(d).ok);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(ExpenseEntry, RowsOfAPaymentAndConsumedPrepaymentsKeepTheirAmounts)
{
    // Row 1 carries payment number 7, so it was produced by a payment. Row 2 has no payment
    // number, but 20 of its 300 prepaid are already consumed. Either fact fixes the amounts, each
    // with its own message.
    ASSERT_EQ(write({"insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, PayType_ID, sPay_Amt, pReal_Amt, InListNo, "
                     "GoNo, Rid_Amt2) values ('01', 1, 'S1', 5, 0, 300, '-1', 7, 0)",
                     "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, PayType_ID, sPay_Amt, pReal_Amt, InListNo, "
                     "GoNo, Rid_Amt2) values ('01', 2, 'S1', 5, 0, 300, '-1', -1, 20)"}),
              QString());
    open();
    ChoosingInPicker("ListNo", QStringLiteral("1"), [&] { w->btnDel->click(); });
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("当前行由付款录入生成，不能删除或修改金额！")});
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    // A consumed prepayment can still be opened for a change: its amounts are locked, but the
    // remark can be edited and saved.
    ChoosingInPicker("ListNo", QStringLiteral("2"), [&] { w->btnModify->click(); });
    EXPECT_FALSE(w->epReal_Amt->isEnabled());
    EXPECT_FALSE(w->esPay_Amt->isEnabled());
    w->eSupRemark->setText(QStringLiteral("备注可改"));
    w->btnOK->click();
    EXPECT_EQ(text("select SupRemark from aSupplierPay where ListNo = 2"), QStringLiteral("备注可改"));

    struct Case {
        int listNo;
        QChar mode;
        const char* real;
        const char* refusal;
    };
    // An empty refusal means that the save accepts the draft. Amounts are compared as numbers, so
    // "300.00" counts as unchanged against 300 while 299 is refused. Deleting row 2 is refused
    // even with its amount unchanged.
    for (const Case& c : {Case{1, 'E', "299", "当前行由付款录入生成，不能删除或修改金额！"},
                          Case{2, 'E', "299", "当前行的预付款已被抵消，不能删除或修改金额！"},
                          Case{2, 'D', "300", "当前行的预付款已被抵消，不能删除或修改金额！"}, Case{1, 'E', "300.00", ""}}) {
        ExpenseDraft d = *ExpenseOfRecord(ReadExpenseRecord(c.listNo));
        d.mode = c.mode;
        d.realText = QLatin1String(c.real);
        EXPECT_EQ(SaveExpense(d).message, QString::fromUtf8(c.refusal));
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1 S1  5 0.00 300.00 -1"), QStringLiteral("2 S1  5 0.00 300.00 -1")}));
}

TEST_F(ExpenseEntry, ButtonsOpenTheirWindows)
{
    open();
    for (const auto& [button, key] : {std::pair{"btnQry", "QrySupplierPayMemo_F"}, std::pair{"btnOther", "QrySupplierPayOther_F"},
                                      std::pair{"btnGoAmt", "GoAmt_F"}, std::pair{"btnNeedPay", "QryNeedPay_F"},
                                      std::pair{"btnCacu", "Caculator_F"}}) {
        SCOPED_TRACE(button);
        // Cleared for each button, so that the text printed on a failure comes from this click and
        // not from an earlier one.
        messages.clear();
        EXPECT_TRUE(FormDriver(w.get()).click(QString::fromLatin1(button)));
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(QLatin1String(key))) << qPrintable(messages.last());
        // Guarded pointers are used because deleting one window may take another in the list with
        // it; such an entry turns null, and deleting null does nothing. The expense window itself
        // is left out of the list, as the fixture owns it.
        QList<QPointer<QWidget>> opened;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w.get() && t->property("openKey").toString() == QLatin1String(key))
                opened << t;
        qDeleteAll(opened);
        // The keys are dropped together with the windows, so that the next button's check cannot
        // be met by an entry left from this one.
        TMVarsForms::OpenForms.clear();
    }
}

} // namespace PRADOMI_TEST_FILE
