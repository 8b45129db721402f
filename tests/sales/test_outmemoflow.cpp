// The sales-out window's New, Save and Cancel run through the document family's one flow: its
// steps as one table on the real window, 新建 with the database out of reach, the walk-in client
// made by the save that first names it, and a saved document's changes saved in place.
#include "outlinefixture.h"
#include "outmemowindow_fixture.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTest>

#include "core/tmvars_sql.h"
#include "sales/reopenoutmemo.h"
#include "sales/salesoutsaver.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::LineRole;
using sales::TOutMemo_F;

// Drives the sales-out window through its own buttons, and once the saver alone, then checks
// controls, message boxes and table rows. The first fixture opens the window by a command of the
// main form, so main has to stay alive while w is used. A test sets its SysPara options first,
// opens the window, acts, and compares. The database, msgs and TDBVarUnit::DocSaved are shared by
// the steps of a test, so msgs is cleared just before an action whose messages count. The change
// test instead gets its window through onShow while ReopenOutMemo runs.
class OutMemoFlow : public OutMemoWindowDb {
public:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        // C1 is updated and not inserted, so the base SetUp must already have created it. G1 is
        // the article enterSale() picks.
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price, M_Abbr) values ('G1', '阿莫西林', '0.25g', 'Y', 3.5, 10, 'AMXL')",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'"}),
                  QString());
        msgs.clear();
    }
    // The result is null when no open form has that name or it is of another class, so tests
    // assert on it before they touch w.
    TOutMemo_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        return w.data();
    }
    // Client C1 and three of G1 on line 1.
    void enterSale()
    {
        ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
        // Document lines count from row 1, and the column is looked up by role, so the entry does
        // not depend on the column order.
        w->StringGrid1->setCurrentCell(1, w->col(LineRole::GoodsId));
        QTest::keyClicks(w->StringGrid1, "G1");
        ChoosingInPicker("Material_ID", "G1", [&] { QTest::keyClick(w->StringGrid1, Qt::Key_Return); });
        QTest::keyClick(w->StringGrid1, Qt::Key_Backspace);
        QTest::keyClicks(w->StringGrid1, "3");
    }
    // What 新建 shows.
    QStringList shownDefaults() const
    {
        // One string per control, so two states of the window compare in one go. The database test
        // reads entries by position (2 store, 5 eAmtMode_Name, 8 number, 10 client name), so a new
        // entry belongs at the end.
        return {QString(w->Mode), w->pOprHint->text(), w->eStorePos_ID->text(), w->eStorePos_Name->text(),
                w->eAmtMode_ID->text(), w->eAmtMode_Name->text(), w->eoBizType_ID->text(),
                w->eOut_Date->date().toString(Qt::ISODate), w->eOutBase_No->text(), w->eClient_ID2->text(),
                w->eClient_Name->text(), w->eClientType_ID->text(), w->eClientType_Name->text(),
                w->StringGrid1->horizontalHeaderItem(w->col(LineRole::PriceBefore))->text(),
                QString::number(w->btnOK->isEnabled()), QString::number(w->btnAdd->isEnabled())};
    }
};

// Each step on the same window, in order, as a user takes them.
TEST_F(OutMemoFlow, NewSaveAndCancelAsOneTable)
{
    ASSERT_NE(open(), nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<void()> expect;
    };
    // The steps share one window and one database, and each starts from what the step before left,
    // so they can be neither reordered nor run alone. The first has nothing to do because open()
    // has already brought the window to a new document.
    const Step steps[] = {
        {"新建 (the opener's): the defaults", [] {},
         [&] {
             EXPECT_EQ(w->Mode, QLatin1Char('A'));
             EXPECT_EQ(w->pOprHint->text(), "新建记录");
             EXPECT_EQ(w->eStorePos_Name->text(), "一号库");
             EXPECT_EQ(w->eAmtMode_Name->text(), "现金");
             EXPECT_EQ(w->eOutBase_No->text(), "XS080310-001");
             EXPECT_FALSE(w->btnOK->isEnabled()) << "保存 waits for the first line";
             EXPECT_FALSE(w->btnAdd->isEnabled());
         }},
        {"a refused save: its message, the focus on its control, the entry kept",
         [&] {
             // The sale is complete before the store is cleared, so the store is the one thing the
             // save can object to.
             enterSale();
             w->eStorePos_ID->clear();
             msgs.clear();
             w->btnOK->click();
         },
         [&] {
             EXPECT_EQ(msgs.texts(), QStringList({"仓库不能为空！"}));
             EXPECT_EQ(w->focusWidget(), w->eStorePos_ID);
             EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
             EXPECT_EQ(w->Mode, QLatin1Char('A'));
             EXPECT_TRUE(w->btnOK->isEnabled());
             EXPECT_FALSE(w->Saving);
             EXPECT_EQ(w->cell(LineRole::GoodsId, 1), "G1");
         }},
        {"a new save: its number, then the next document at once",
         [&] {
             // Only the store is put back. Client and goods line are still there from the refused
             // save, and without them this one would not go through.
             w->eStorePos_ID->setText(QStringLiteral("1"));
             msgs.clear();
             w->btnOK->click();
         },
         [&] {
             EXPECT_EQ(msgs.texts(), QStringList());
             EXPECT_EQ(count("select count(*) from aOutMemo where OutBase_No = 'XS080310-001' and Client_ID2 = 'C1'"), 1);
             EXPECT_EQ(w->LastSavedNo, "XS080310-001");
             EXPECT_TRUE(TDBVarUnit::DocSaved);
             EXPECT_FALSE(w->Saving);
             EXPECT_EQ(w->Mode, QLatin1Char('A'));
             EXPECT_EQ(w->pOprHint->text(), "新建记录");
             EXPECT_EQ(w->eOutBase_No->text(), "XS080310-002") << "the context was read again after the save";
             // The client is carried into the next document while its lines start blank.
             EXPECT_EQ(w->eClient_ID2->text(), "C1");
             EXPECT_EQ(w->eClient_Name->text(), "张三");
             EXPECT_EQ(w->cell(LineRole::GoodsId, 1), "");
             EXPECT_TRUE(w->btnPrint->isEnabled());
             EXPECT_TRUE(w->btnPrintBan->isEnabled());
             // The carried-over client must not count as typing, or the cancel in the next step
             // would ask before it leaves.
             EXPECT_FALSE(w->isModified());
         }},
        {"取消: idle, nothing asked while nothing was typed",
         [&] {
             msgs.clear();
             w->btnCancel->click();
         },
         [&] {
             EXPECT_EQ(msgs.texts(), QStringList());
             EXPECT_EQ(w->Mode, QLatin1Char('0'));
             EXPECT_EQ(w->pOprHint->text(), "录入请点击新建");
             EXPECT_TRUE(w->btnAdd->isEnabled());
             EXPECT_FALSE(w->btnOK->isEnabled());
             EXPECT_FALSE(w->btnPrint->isEnabled());
             EXPECT_FALSE(w->btnPrintBan->isEnabled());
             EXPECT_FALSE(TDBVarUnit::DocSaved);
             EXPECT_EQ(w->eClient_ID2->text(), "");
         }},
        {"新建 again: the last document's client and store",
         [&] { w->btnAdd->click(); },
         [&] {
             // The cancel emptied the client field, so C1 comes from what the window remembers.
             // The number is still 002, because the cancelled document was never saved.
             EXPECT_EQ(w->Mode, QLatin1Char('A'));
             EXPECT_EQ(w->eClient_ID2->text(), "C1");
             EXPECT_EQ(w->eStorePos_ID->text(), "1");
             EXPECT_EQ(w->eOutBase_No->text(), "XS080310-002");
         }},
    };
    for (const Step& s : steps) {
        // The checks sit in lambdas, so a failure needs the step's name to be placed.
        SCOPED_TRACE(s.what);
        s.act();
        s.expect();
    }
}

// 新建 reads nothing: with the connection closed it shows what it shows with it open, and no
// error; the names, the number preview and the remembered client's panels come with the context.
TEST_F(OutMemoFlow, NewReadsNothingFromTheDatabase)
{
    SysPara.ViewClientOwe = QStringLiteral("Y");
    ASSERT_EQ(write({"insert into cTrafficMode (TrafficMode_ID, TrafficMode_Name) values ('3', '快递')"}), QString());
    ASSERT_NE(open(), nullptr);
    enterSale();
    w->btnOK->click();  // C1 becomes the remembered client
    ASSERT_EQ(w->LastSavedNo, "XS080310-001") << msgs.texts().join('|').toStdString();
    // The reference is taken by the same path as the later run, cancel and then 新建, so the two
    // lists differ only by the connection.
    w->btnCancel->click();
    w->btnAdd->click();
    const QStringList withDb = shownDefaults();
    // Two equally blank lists would also match, so the reference is first shown to hold real
    // values.
    EXPECT_EQ(withDb.at(2), "1");
    EXPECT_EQ(withDb.at(5), "现金");
    EXPECT_EQ(withDb.at(8), "XS080310-002");
    EXPECT_EQ(withDb.at(10), "张三");
    w->btnCancel->click();
    msgs.clear();
    const QString log = TMVarsSql::SqlLogPath();
    // The check at the end is whether the file exists at all, so one left from earlier has to go
    // first.
    QFile::remove(log);

    // QSqlDatabase is a shared handle: closing this copy closes the connection for the other
    // copies too.
    QSqlDatabase conn = TMVarsSql::Connection();
    conn.close();
    ASSERT_FALSE(conn.isOpen());
    w->btnAdd->click();
    // Read before the connection is reopened, so nothing in the list can come from a later query.
    const QStringList without = shownDefaults();
    ASSERT_TRUE(conn.open()) << "the test's connection back";
    EXPECT_EQ(without, withDb);
    EXPECT_EQ(msgs.texts(), QStringList()) << "no failed read was shown";
    EXPECT_FALSE(QFile::exists(log)) << "no failed read was logged";
}

// The walk-in client that hidden clients name is made by the first save that names it, inside its
// transaction: a save that fails leaves none, a save that lands brings it, later saves find it.
TEST_F(OutMemoFlow, TheWalkInClientLandsWithTheFirstSaveThatNamesIt)
{
    // The refusal comes at commit, when the document's row is already written, so a client made in
    // the same transaction has to vanish with it. It depends on the remark 'refuse', so the same
    // draft passes once its remark is changed.
    ASSERT_EQ(write({"create exception E_AT_COMMIT 'refused at commit'",
                     "create trigger T_AT_COMMIT on transaction commit as begin "
                     "if (exists(select 1 from aOutMemo where OutRemark = 'refuse')) then exception E_AT_COMMIT; end"}),
              QString());
    ASSERT_EQ(count("select count(*) from aClient where Client_ID = 'gr001'"), 0);
    SysPara.HideClient = QStringLiteral("Y");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->eClient_ID2->text(), "gr001");
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'gr001'"), 0) << "新建 writes nothing";

    sales::SalesOutDraft d = sale();
    d.clientTypeId = QStringLiteral("01");
    d.clientId2 = QStringLiteral("gr001");
    d.outRemark = QStringLiteral("refuse");
    d.lines = {line("G1", "1")};
    sales::SalesOutSaver saver;
    saver.view.windowVisible = false;
    saver.view.storeName = QStringLiteral("一号库");
    saver.view.clientShown = false;
    EXPECT_FALSE(saver.save(d).ok());
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'gr001'"), 0);
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);

    d.outRemark = QStringLiteral("fine");
    // Copied before the save, so the later save starts from the draft as it was, whatever save()
    // does to d.
    sales::SalesOutDraft next = d;
    msgs.clear();
    ASSERT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(one("select Client_Name || '/' || ClientType_ID from aClient where Client_ID = 'gr001'"), "普通个人客户/01");
    EXPECT_EQ(count("select count(*) from aOutMemo where Client_ID2 = 'gr001'"), 1);
    // The next save finds it and makes none.
    ASSERT_TRUE(saver.save(next).ok()) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'gr001'"), 1);
    // Two distinct numbers show that the second save made a document of its own and did not add to
    // the first.
    EXPECT_EQ(count("select count(distinct OutBase_No) from aOutMemo where Client_ID2 = 'gr001'"), 2);
}

class OutMemoChangeFlow : public ShownOutMemoDb {};

// A saved document's changes are saved in place: the window stays open with them, 保存 enabled.
TEST_F(OutMemoChangeFlow, AChangeSaveStaysOpen)
{
    const QString no = saveLine("G1", "5");
    // Read after the sale of 5, so it already includes that sale. Changing the line to 3 must
    // lower it by 5 - 3 = 2.
    const double lot = outNum(1);
    // An ASSERT inside the lambda leaves only the lambda, and a window that never showed would
    // check nothing. The flag turns both cases into a failure.
    bool checked = false;
    onShow = [&](TOutMemo_F* f) {
        ASSERT_EQ(f->Mode, QLatin1Char('E'));
        f->setCell(LineRole::Num, 1, "3");
        // Queued ahead of the click, since the question comes up while the click is still running.
        msgs.answer(IDYES);  // 应收金额与实收金额不相等，确实要保存吗？
        f->btnOK->click();
        EXPECT_EQ(f->Mode, QLatin1Char('E'));
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_FALSE(f->isModified());
        EXPECT_FALSE(f->Saving);
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        EXPECT_EQ(f->cell(LineRole::Num, 1), "3") << "the document stays on screen";
        checked = true;
    };
    // The window is shown and onShow runs inside this call, so the handler has to be set before
    // it.
    sales::ReopenOutMemo(shared::ReopenSource::fromRow(rowOf(no)), QLatin1Char('E'));
    EXPECT_TRUE(checked);
    EXPECT_EQ(outNum(1), lot - 2) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace PRADOMI_TEST_FILE
