// The quotation, contract and reservation queries offscreen on a real database, as tables over the
// three members: one row per document with its lines below, captions and footers, the commands by
// the state word, the guarded delete, the contract warning, new, print, hand-over, the conditions,
// the column rules and what opening a window tidies.
#include "presales_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/tmvars_grid.h"
#include "presales/presalesqry.h"
#include "presales/tpresalesform.h"
#include "presales/tpresalesqry_f.h"
#include "shared/query/querycommands.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using presales::PresalesKind;
using presales::PresalesQryMember;
using presales::TPresalesQry_F;

// ReopenedDocumentsOnTheirWindows compares a log gathered in this order, so a reordering here
// breaks its expected list.
const PresalesKind kKinds[] = {PresalesKind::Quotation, PresalesKind::Contract, PresalesKind::Reservation};

// The usual path of a test: addDocument and addSale write rows, query opens a window and reads
// them, focus picks a document, and a click handler runs. The outcome is then read from the
// messages, the modal log, the grids or the tables. SetUp changes global settings, the operator
// and the modal runner.
class PresalesQry : public PresalesTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the warehouse row below already needs its database.
        PresalesTest::SetUp();
        // SysPara is global, so it is copied whole before the first change, and tests may set any
        // of its fields without undoing them.
        saved = SysPara;
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // The same name is the default inputMan of addDocument, so documents written without
        // another name count as this operator's own.
        CurOperator.Operator_Name = QStringLiteral("张三");
        // With P2 off the price columns and the sum are hidden, with P5 off the discount. Most
        // tests want every column, so both rights start on.
        CurOperator.Power_P2 = CurOperator.Power_P5 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        // With N the caption 业务类型 is no longer offered, and the caption lists expected below would
        // not match.
        SysPara.ViewBizType = QStringLiteral("Y");
        // No modal window really runs, as it would wait for a user. The runner logs the class
        // without its namespace and the title, as in "TaPact_F:修改合同", and returns 0. It captures
        // this fixture, so it must not outlive it.
        previousRunner = FormRegistry::setModalRunner([this](QWidget* w) {
            shownModal << QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1) + QLatin1Char(':')
                              + w->windowTitle();
            return 0;
        });
        // Warehouse 1 is the one addDocument names in each reservation.
        ASSERT_EQ(sqlrows::write(db, {"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '主仓')"}),
                  QString());
    }
    void TearDown() override
    {
        // The window goes first, while the database, the settings and the runner it was opened
        // with are still there.
        w.reset();
        // This also removes the runner that ReopenedDocumentsOnTheirWindows installs, which refers
        // to local variables of that test.
        FormRegistry::setModalRunner(previousRunner);
        SysPara = saved;
        PresalesTest::TearDown();
    }

    // A document of the member: lines of quantity 1, 2, ... on the three goods, its state letter,
    // what its lines delivered, its unit and the man who entered it.
    void addDocument(const PresalesQryMember& m, const QString& no, const QString& date, int lines, const QString& state,
                     double delivered = 0, const QString& unit = QStringLiteral("U1"),
                     const QString& inputMan = QStringLiteral("张三"), const QString& duty = QStringLiteral("李四"))
    {
        // A document has no header row of its own: every line repeats number, date, state and
        // customer, and the window has to fold them into one. All lines go to the database in one
        // write.
        QStringList sql;
        for (int i = 1; i <= lines; ++i) {
            QString cols = QStringLiteral("ComUnit_ID, List_No, %1, %2, %3, ClientType_ID, Client_ID2, RowNo, Material_ID, "
                                          "%4, Retail_Price, Out_Agio, UnitPrice, Sum_Amt, Input_Man, Remark, oBizType_ID")
                               .arg(QLatin1String(m.numberField), QLatin1String(m.dateField), QLatin1String(m.stateField),
                                    QLatin1String(m.numField));
            // The goods go round 01010001 to 01010003, so a fourth line would start again at the
            // first. Each line costs 9 a piece and its quantity is its row number, which gives a
            // document sum of 9 * n * (n + 1) / 2: 27 for two lines, 54 for three. That sum is
            // repeated on every line.
            QString vals = QStringLiteral("'%1', %2, '%3', '%4', '%5', '01', '0100001', %6, '0101000%7', %6, 10, 0.9, 9, %8, "
                                          "'%9', '说明', 2")
                               .arg(unit)
                               .arg(++listNo)
                               .arg(no, date, state)
                               .arg(i)
                               .arg((i - 1) % 3 + 1)
                               .arg(9.0 * lines * (lines + 1) / 2)
                               .arg(inputMan);
            // The man in charge and the delivered quantity sit in different columns per kind. A
            // quotation has no delivered column, so the parameter has no effect there. Otherwise
            // each line gets the full delivered value, not a share of it. Quotes in the name are
            // doubled for the SQL literal, so A'%甲 is stored as typed.
            if (m.kind == PresalesKind::Quotation) {
                cols += QStringLiteral(", Price_Name");
                vals += QStringLiteral(", '%1'").arg(QString(duty).replace(QLatin1Char('\''), QStringLiteral("''")));
            } else if (m.kind == PresalesKind::Contract) {
                cols += QStringLiteral(", Duty_Name, Pact_Name, Deliver_Num");
                vals += QStringLiteral(", '%1', '购销合同', %2").arg(QString(duty).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(delivered);
            } else {
                cols += QStringLiteral(", Duty_Name, Hold_Days, StorePos_ID, OutH_Num");
                vals += QStringLiteral(", '%1', 3, 1, %2").arg(QString(duty).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(delivered);
            }
            // The three texts are replaced in a single pass, so a percent sign inside vals is not
            // taken for another place marker.
            sql << QStringLiteral("insert into %1 (%2) values (%3)").arg(QLatin1String(m.table), cols, vals);
        }
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs
        // on.
        ASSERT_EQ(sqlrows::write(db, sql), QString());
    }
    // A sales-out line naming the document.
    void addSale(const PresalesQryMember& m, const QString& no, const QString& unit = QStringLiteral("U1"))
    {
        // The new order number fills both Order_ID and the outgoing number, so the first sale is
        // CK1 with order 1 and no two calls collide. Goods and quantity are left out, as only the
        // document's number and the unit matter to these tests.
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, %1, "
                                                     "PerOut_Date) values ('%2', 'CK%3', %3, 1, '%4', '2026-12-14')")
                                          .arg(QLatin1String(m.numberField), unit)
                                          .arg(++orderId)
                                          .arg(no)}),
                  QString());
    }

    TPresalesQry_F* open(PresalesKind kind, bool pick = false)
    {
        // The window is created through the registry by its class name, as the program would do
        // it. The new one is built before reset destroys the one held so far, so pointers taken
        // from an earlier window are dead after this call.
        w.reset(qobject_cast<TPresalesQry_F*>(
            FormRegistry::create(QString::fromLatin1(presales::PresalesQryOf(kind).formClass), nullptr)));
        EXPECT_NE(w, nullptr);
        // The hand-over button is hidden by default. It is shown before any query runs, so the
        // command states are set with the button already in use.
        if (w && pick)
            w->btnGetInfor->setVisible(true);
        return w.get();
    }
    TPresalesQry_F* query(PresalesKind kind, bool pick = false)
    {
        // Opening alone reads no documents into the list, though it already tidies contracts and
        // reservations. Tests about that, or about menus and conditions, call open directly.
        open(kind, pick);
        EXPECT_TRUE(w->RunQuery());
        return w.get();
    }
    void focus(const QString& number)
    {
        // Moving the focus by code involves no mouse or key event, so the lower lines are read
        // with an explicit call. Otherwise they could still belong to the document focused before.
        shared::FocusRowOf(w->grid(), QString::fromLatin1(w->member().numberField), number);
        w->ShowDocumentLines();
    }
    QStringList listed() const
    {
        // Numbers come in the order of the query and without padding, so they compare directly
        // with the literals.
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, QString::fromLatin1(w->member().numberField)).toString().trimmed();
        return out;
    }
    QList<bool> commands() const
    {
        // The order is modify, hand-over, delete, the same as in the case tables.
        return {w->btnUpdate->isEnabled(), w->btnGetInfor->isEnabled(), w->btnDel->isEnabled()};
    }

    TSysPara saved;
    // The runner that was active before SetUp, handed out by setModalRunner.
    FormRegistry::ModalRunner previousRunner;
    // One entry per modal window, in the order of opening. It is not cleared between steps, so
    // later checks see the earlier entries too.
    QStringList shownModal;
    QStringList printed;
    // The window under test. open replaces it, and loops over the members reset it before they
    // write or delete rows for the next one.
    std::unique_ptr<TPresalesQry_F> w;
    // Runs on through all documents of a test, while RowNo starts at 1 in each document.
    int listNo = 0;
    int orderId = 0;
};

TEST(PresalesQryStates, CommandsByStateWord)
{
    // Deletion is open only for 未出库, for everyone. ADMIN differs from an ordinary operator in the
    // contract alone, where a delivered document may still be modified: 全部出库 is "---" for the
    // clerk and "Y--" for ADMIN.
    struct Case {
        PresalesKind kind;
        const char* word;
        const char* user;   // modify, hand-over, delete for an ordinary operator ('Y'/'-')
        const char* admin;  // and for ADMIN
    } cases[] = {
        {PresalesKind::Quotation, "未出库", "YYY", "YYY"},    {PresalesKind::Quotation, "已出库", "---", "---"},
        {PresalesKind::Contract, "未出库", "YYY", "YYY"},     {PresalesKind::Contract, "部分出库", "-Y-", "YY-"},
        {PresalesKind::Contract, "全部出库", "---", "Y--"},   {PresalesKind::Contract, "超额出库", "---", "Y--"},
        {PresalesKind::Reservation, "未出库", "YYY", "YYY"},  {PresalesKind::Reservation, "部分出库", "YY-", "YY-"},
        {PresalesKind::Reservation, "全部出库", "---", "---"}, {PresalesKind::Reservation, "超额出库", "---", "---"},
        {PresalesKind::Reservation, "失效", "---", "---"},    {PresalesKind::Quotation, "", "---", "---"},
    };
    const auto flags = [](const presales::PresalesCommandStates& s) {
        return QString(s.modify ? 'Y' : '-') + (s.handOver ? 'Y' : '-') + (s.del ? 'Y' : '-');
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(flags(presales::PresalesStatesFor(c.kind, word, false)), QLatin1String(c.user)) << c.word;
        // The added blank checks that a padded state word leads to the same decision.
        EXPECT_EQ(flags(presales::PresalesStatesFor(c.kind, word + QStringLiteral(" "), true)), QLatin1String(c.admin)) << c.word;
    }
}

// One row per document of the unit, the last focused with its lines, the footers and the captions.
TEST_F(PresalesQry, ListsOneRowPerDocumentWithItsLines)
{
    struct Case {
        PresalesKind kind;
        const char* count;      // upper footer under the number
        const char* lineCount;  // lower footer under the name
        const char* firstCaptions;
        const char* lineColumns;  // the lower grid's first columns
    } cases[] = {
        {PresalesKind::Quotation, "记录数 2", "记录数 3", "报价单状态|报价单号|报价日期|业务类型|客户类别|客户名称|负责人|金额合计",
         "RowNo|Material_ID|Material_Name|Price_Num|Retail_Price"},
        {PresalesKind::Contract, "记录数：2", "记录数：3", "合同状态|合同编号|签订日期|签订地点|客户类别|需方|供方|金额合计",
         "RowNo|Material_ID|Material_Name|Material_Pattern|MaterialUnit_Name|Pact_Num|Deliver_Num|Odd_Num"},
        {PresalesKind::Reservation, "记录数：2", "记录数 3", "预留单状态|预留单号|预留日期|仓库|业务类型|客户类别|客户名称|金额合计",
         "RowNo|Material_ID|Material_Name|Hold_Num|OutH_Num|Odd_Num|Retail_Price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const PresalesQryMember& m = presales::PresalesQryOf(c.kind);
        // The first document sums to 27 over two lines, the second to 54 over three. The third
        // belongs to unit U2 and has to stay out of the list, the count and the sum.
        addDocument(m, QStringLiteral("D%1A").arg(int(c.kind)), QStringLiteral("2026-12-01"), 2, QStringLiteral("N"));
        addDocument(m, QStringLiteral("D%1B").arg(int(c.kind)), QStringLiteral("2026-12-02"), 3, QStringLiteral("N"));
        addDocument(m, QStringLiteral("D%1C").arg(int(c.kind)), QStringLiteral("2026-12-02"), 1, QStringLiteral("N"), 0,
                    QStringLiteral("U2"));
        query(c.kind);
        EXPECT_EQ(listed(), (QStringList{QStringLiteral("D%1A").arg(int(c.kind)), QStringLiteral("D%1B").arg(int(c.kind))}));
        TDataGrid* g = w->grid();
        EXPECT_EQ(g->footerText(g->columnIndex(QString::fromLatin1(m.numberField))), QString::fromUtf8(c.count));
        // The footer takes each document's sum once. Adding it for every stored line would give 2
        // * 27 + 3 * 54 = 216.
        EXPECT_EQ(g->footerText(g->columnIndex(QStringLiteral("Sum_Amt"))), "81.00");  // 27 + 54
        EXPECT_EQ(w->offeredCaptions().mid(0, 8).join(QLatin1Char('|')), QString::fromUtf8(c.firstCaptions));
        // The last document is focused, its lines below with the goods word in their captions.
        EXPECT_EQ(w->currentDocument(QString::fromLatin1(m.numberField)), QStringLiteral("D%1B").arg(int(c.kind)));
        TDataGrid* lines = w->dxDBGrid2;
        ASSERT_EQ(w->lowerQuery()->rowCount(), 3);
        EXPECT_EQ(lines->footerText(lines->columnIndex(QStringLiteral("Material_Name"))), QString::fromUtf8(c.lineCount));
        // The quantities 1 + 2 + 3 of the focused document.
        EXPECT_EQ(lines->footerText(lines->columnIndex(QString::fromLatin1(m.numField))), "6");
        EXPECT_EQ(lines->columnCaption(lines->columnIndex(QStringLiteral("Material_Name"))), "商品名称");
        // Takes as many columns as the expected text has names, its bars plus one: four bars mean
        // five columns.
        QStringList first;
        for (int i = 0; first.size() < QString::fromLatin1(c.lineColumns).count(QLatin1Char('|')) + 1; ++i)
            first << lines->column(i).fieldName;
        EXPECT_EQ(first.join(QLatin1Char('|')), QLatin1String(c.lineColumns));
        // The third line carries the third goods code, 01010003, whose name is looked up for the
        // grid.
        EXPECT_EQ(w->lowerQuery()->value(2, QStringLiteral("Material_Name")).toString(), "维生素C");
        // A mouse press on the first document shows its lines.
        w->show();
        const QRect cell = g->view()->visualRect(g->view()->model()->index(0, 1));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(w->lowerQuery()->rowCount(), 2);
        w.reset();
    }
    // Neither opening nor querying may raise a message for any of the three members.
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The state word of the focused document decides the three commands; nothing without documents.
TEST_F(PresalesQry, CommandsFollowTheFocusedState)
{
    // The table holds a letter, the window shows a word. The same letter need not mean the same
    // for all members, so each row gives both, and the commands are decided from the word.
    struct Case {
        PresalesKind kind;
        const char* letter;
        const char* word;
        QList<bool> admin;
        QList<bool> clerk;
    } cases[] = {
        {PresalesKind::Quotation, "E", "已出库", {false, false, false}, {false, false, false}},
        {PresalesKind::Quotation, "N", "未出库", {true, true, true}, {true, true, true}},
        {PresalesKind::Contract, "G", "部分出库", {true, true, false}, {false, true, false}},
        {PresalesKind::Contract, "L", "超额出库", {true, false, false}, {false, false, false}},
        {PresalesKind::Reservation, "G", "部分出库", {true, true, false}, {true, true, false}},
        {PresalesKind::Reservation, "C", "失效", {false, false, false}, {false, false, false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const PresalesQryMember& m = presales::PresalesQryOf(c.kind);
        // The documents pile up during the loop, so each gets its own number, S1, S2 and so on,
        // and has to be focused by it.
        const QString no = QStringLiteral("S%1").arg(++n);
        addDocument(m, no, QStringLiteral("2026-12-01"), 1, QString::fromLatin1(c.letter));
        addSale(m, no);  // else opening the contracts resets the state
        for (bool admin : {true, false}) {
            // The clerk holds no rights at all and still gets enabled buttons. State and ADMIN
            // decide whether a command is enabled; the right is only checked when it is clicked,
            // as RefusedRightOrOwnDataChangesNothing shows.
            ASSERT_TRUE(SetTestOperator(admin ? QStringLiteral("ADMIN") : QStringLiteral("CLERK01"), {}));
            query(c.kind, true);
            focus(no);
            EXPECT_EQ(w->currentDocument(QString::fromLatin1(m.stateField)), QString::fromUtf8(c.word));
            EXPECT_EQ(commands(), admin ? c.admin : c.clerk);
            // Browsing stays open in every state, even where all three commands are off.
            EXPECT_TRUE(w->item(QStringLiteral("NOutView")).isEnabled());
            // A click (press, release) and a key release on the row keep them.
            w->show();
            TDataGrid* g = w->grid();
            const QRect cell = g->view()->visualRect(g->view()->model()->index(g->focusedRow(), 1));
            QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, cell.center());
            // The right arrow stays on the row, but its release still runs the key handling, which
            // must arrive at the same states.
            QTest::keyClick(g->view(), Qt::Key_Right);
            EXPECT_EQ(commands(), admin ? c.admin : c.clerk);
        }
    }
    // A query that finds nothing: commands off, lines closed, an enabled print button stays.
    query(PresalesKind::Quotation);
    EXPECT_TRUE(w->btnOutPrice->isEnabled());
    // The condition is entered as a user would: field, comparison, value, then the append button.
    // That click also runs the query, so no RunQuery follows.
    w->chooseField(QStringLiteral("报价单号"));
    w->eCondition->setCurrentText(QStringLiteral("等于"));
    w->eString->setText(QStringLiteral("无此单"));
    w->bAppend->click();
    EXPECT_TRUE(w->query()->isEmpty());
    EXPECT_FALSE(w->lowerQuery()->isOpen());
    EXPECT_EQ(commands(), (QList<bool>{false, false, false}));
    // These items from the menus of both grids need a document or a line to work on.
    for (const char* name : {"NOutView", "NRemainNum", "NMaterial", "NOutPriceHis", "NInOutHis"})
        EXPECT_FALSE(w->item(QString::fromLatin1(name)).isEnabled()) << name;
    EXPECT_TRUE(w->btnOutPrice->isEnabled());
}

TEST_F(PresalesQry, DeleteRefusedWhileASaleNamesItElseEveryLineGoes)
{
    struct Case {
        PresalesKind kind;
        const char* refusal;
    } cases[] = {
        {PresalesKind::Quotation, "此报价单已被出库表使用，不能删除！"},
        {PresalesKind::Contract, "此合同已被出库表使用，不能删除！"},
        {PresalesKind::Reservation, "此预留单已被出库表使用，不能删除！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const PresalesQryMember& m = presales::PresalesQryOf(c.kind);
        // Only table and number field are filled in here. The third marker stays in the text and
        // takes the document's number at each use.
        const QString count = QStringLiteral("select count(*) from %1 where %2='%3'").arg(QLatin1String(m.table), QLatin1String(m.numberField));
        addDocument(m, QStringLiteral("X1"), QStringLiteral("2026-12-01"), 2, QStringLiteral("N"));
        addDocument(m, QStringLiteral("X2"), QStringLiteral("2026-12-01"), 3, QStringLiteral("N"));
        // Only X1 is named by a sale, so X2 can go through the whole dialogue.
        addSale(m, QStringLiteral("X1"));
        query(c.kind);
        // From here on the message list holds only what the delete command shows.
        msgs.clear();
        focus(QStringLiteral("X1"));
        w->btnDelClick();
        // The refusal is the only message, so the sale is looked for before the user is asked.
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(text(count.arg(QStringLiteral("X1"))), "2");

        focus(QStringLiteral("X2"));
        msgs.clear();
        // Answers are laid down before the click, because the question is answered from them while
        // the handler runs.
        msgs.answer(IDNO);
        w->btnDelClick();
        EXPECT_EQ(msgs.texts(), QStringList{"确实要删除这条记录吗？"});
        EXPECT_EQ(text(count.arg(QStringLiteral("X2"))), "3");
        // A sale saved after the question keeps the document; another unit's sale does not.
        addSale(m, QStringLiteral("X2"), QStringLiteral("U2"));
        addSale(m, QStringLiteral("X2"));
        // The call goes past the window and its question. The function has to look for a sale
        // itself and report Named, or a sale entered while the question was open would lose its
        // document.
        EXPECT_EQ(presales::DeletePresalesDocument(m, QStringLiteral("U1"), QStringLiteral("X2")),
                  presales::PresalesDeleteResult::Named);
        EXPECT_EQ(text(count.arg(QStringLiteral("X2"))), "3");
        // Only the sale of U1 is removed. The one of U2 still names X2, so the deletion below also
        // proves that another unit's sale does not hold the document.
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("delete from aOutMemo where ComUnit_ID='U1' and %1='X2'")
                                          .arg(QLatin1String(m.numberField))}),
                  QString());
        msgs.answer(IDYES);
        w->btnDelClick();
        // All three lines go, not just the one shown in the upper grid.
        EXPECT_EQ(text(count.arg(QStringLiteral("X2"))), "0");
        EXPECT_EQ(listed(), QStringList{"X1"});
        // The next member uses the same numbers X1 and X2, and a sale left over could stand in the
        // way.
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("delete from aOutMemo"), QStringLiteral("delete from %1").arg(QLatin1String(m.table))}),
                  QString());
        w.reset();
    }
}

// Deleting the only listed document leaves an empty list and a closed lower grid.
TEST_F(PresalesQry, DeletingTheOnlyDocumentEmptiesTheList)
{
    addDocument(presales::ReservationQry(), QStringLiteral("H1"), QStringLiteral("2026-12-01"), 2, QStringLiteral("N"));
    // No focus call is needed, as a query focuses the last document and here there is only one.
    query(PresalesKind::Reservation);
    msgs.answer(IDYES);
    w->btnDelClick();
    EXPECT_TRUE(w->query()->isEmpty());
    EXPECT_FALSE(w->lowerQuery()->isOpen());
    EXPECT_EQ(commands(), (QList<bool>{false, false, false}));
}

TEST_F(PresalesQry, RefusedRightOrOwnDataChangesNothing)
{
    const PresalesQryMember& m = presales::QuotationQry();
    // Entered by 王二, so the document is not the own data of the operator named 张三 further down.
    addDocument(m, QStringLiteral("Q1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"), 0, QStringLiteral("U1"),
                QStringLiteral("王二"));
    // Without BQ.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("CY")}));
    query(PresalesKind::Quotation);
    // The yes lies ready, so a missing check of the right would let the deletion through and the
    // line count at the end would show it.
    msgs.answer(IDYES);
    w->btnDelClick();
    w->btnUpdateClick();
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！", "权限不够，请与超级管理员联系！"}));
    // With BQ but restricted to the own data (VI).
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK02"), {QStringLiteral("BQ"), QStringLiteral("VI")}));
    // Own data is decided by comparing the operator's name with the one stored in the document.
    // The name is set after SetTestOperator, once the operator is in place.
    CurOperator.Operator_Name = QStringLiteral("张三");
    query(PresalesKind::Quotation, true);
    msgs.clear();
    msgs.answer(IDYES);
    w->btnDelClick();
    // One free slot and a lowered flag are the state a caller leaves before a hand-over, so any
    // hand-over that took place would be visible in the flag.
    CodeResult.crFields = QStringList{QString()};
    TDBVarUnit::AutoInFlag = false;
    w->btnGetInforClick();
    // One refusal for the deletion, one for the hand-over. Neither asks its own question first.
    EXPECT_EQ(msgs.texts(), (QStringList{"对不起，权限不够，您只能操作以您身份录入的数据！",
                                         "对不起，权限不够，您只能操作以您身份录入的数据！"}));
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);
    EXPECT_EQ(text(QStringLiteral("select count(*) from aOutPrice")), "1");
    EXPECT_TRUE(shownModal.isEmpty());
}

TEST_F(PresalesQry, DeliveredContractIsModifiedOnlyAfterTheWarning)
{
    // State G with a delivered quantity is one that ADMIN may still modify. The sale below keeps
    // the opening from setting the contract back to N, which would make the warning needless.
    addDocument(presales::ContractQry(), QStringLiteral("P1"), QStringLiteral("2026-12-01"), 2, QStringLiteral("G"), 1);
    addSale(presales::ContractQry(), QStringLiteral("P1"));
    query(PresalesKind::Contract);
    msgs.answer(IDNO);
    w->btnUpdateClick();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].caption, "警告");
    EXPECT_EQ(msgs.last(), "警告！此合同已出过库，如修改务必也修改相应的出库单，\n否则会造成数据的不一致！修改吗？");
    // A no ends the command before any window is created.
    EXPECT_TRUE(shownModal.isEmpty());
    msgs.answer(IDYES);
    w->btnUpdateClick();
    EXPECT_EQ(shownModal, QStringList{"TaPact_F:修改合同"});
}

TEST_F(PresalesQry, NewPrintAndBrowse)
{
    // While these stubs live, printing only records its arguments. Nothing is put between them, so
    // the blanks in the expected texts come from the arguments themselves.
    HookStub<void(const QString&, const QString&)> priceList(
        hooks::reports::PrintPriceList, [this](const QString& sql, const QString& no) { printed << "价目表" + sql + no; });
    HookStub<void(const QString&, const QString&)> contract(
        hooks::reports::PrintContract, [this](const QString& sql, const QString& no) { printed << "合同" + sql + no; });
    // State E makes this quotation delivered, which is what turns the modify command off.
    addDocument(presales::QuotationQry(), QStringLiteral("Q1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("E"));
    addDocument(presales::ContractQry(), QStringLiteral("P1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"));
    query(PresalesKind::Quotation);
    EXPECT_EQ(w->btnOutPrice->text(), "打印价目表&P");
    w->btnOutPriceClick();
    // A delivered quotation is browsed, not modified.
    w->NOutViewClick();
    w->btnUpdateClick();
    w->btnNewOutPriceClick();
    query(PresalesKind::Contract);
    EXPECT_EQ(w->btnOutPrice->text(), "合同打印&P");
    w->btnOutPriceClick();
    EXPECT_EQ(printed, (QStringList{"价目表 select * from V_aOutPrice where 1=1 Q1", "合同 select * from V_aPact where 1=1 P1"}));
    // Three commands, two windows: the modify click in between left no entry.
    EXPECT_EQ(shownModal, (QStringList{"TOutPrice_F:浏览报价单", "TOutPrice_F:新建报价单"}));
    open(PresalesKind::Reservation);
    // The reservation has no print button at all, so code shared by the members has to expect a
    // null pointer here.
    EXPECT_EQ(w->btnOutPrice, nullptr);
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("btnOutPrice")), nullptr);
    w->btnNewOutPriceClick();
    EXPECT_EQ(shownModal.value(2), "TaHold_F:新建预留单");
    // Without VD nothing opens.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("VB")}));
    w->btnNewOutPriceClick();
    // Still the three windows from before, so the refused command opened none.
    EXPECT_EQ(shownModal.size(), 3);
    EXPECT_EQ(msgs.last(), "权限不够，请与超级管理员联系！");
}

// The upper menu starts with the browse item (F5); the lower menu's items per member.
TEST_F(PresalesQry, MenusOfTheTwoGrids)
{
    for (PresalesKind kind : kKinds) {
        open(kind);
        EXPECT_EQ(w->gridMenu()->actions().value(0)->objectName(), "NOutView");
        EXPECT_EQ(w->gridMenu()->actions().value(0)->text(), QString::fromUtf8(presales::PresalesQryOf(kind).browseCaption));
        // The lower menu is a child of its grid and is found by name. Both grids' items are also
        // reachable through item().
        auto* lines = w->dxDBGrid2->findChild<QMenu*>(QStringLiteral("pmdxGrid2"));
        QStringList names;
        // The action of a submenu is listed under the name of its menu, which is how NHis gets
        // into the row.
        for (QAction* a : lines->actions())
            names << (a->menu() ? a->menu()->objectName() : a->objectName());
        // Only the reservation has this extra item, right after the history submenu.
        const QString hold = kind == PresalesKind::Reservation ? QStringLiteral("|NHoldNum") : QString();
        EXPECT_EQ(names.join(QLatin1Char('|')), "NRemainNum|NMaterial|NHis" + hold + "|NViewAllField2|NSaveExcel2");
        EXPECT_EQ(w->item(QStringLiteral("NMaterial")).text(), "商品字典");
        // The window is not shown in this test, so isVisible would be false for any button.
        // isVisibleTo asks whether the button would appear together with its window.
        EXPECT_FALSE(w->btnGetInfor->isVisibleTo(w.get()));
        EXPECT_EQ(w->btnGetInfor->text(), "信息回带&G");
    }
}

TEST_F(PresalesQry, HandOverPutsTheNumberBack)
{
    addDocument(presales::ReservationQry(), QStringLiteral("H1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"));
    // The number is put into the first slot, so the list gets one entry beforehand.
    CodeResult.crFields = QStringList{QString()};
    TDBVarUnit::AutoInFlag = false;
    query(PresalesKind::Reservation, true);
    msgs.answer(IDNO);
    w->btnGetInforClick();
    EXPECT_EQ(msgs.last(), "确实要将 H1 回带吗？");
    // After a no the flag stays down, which tells the caller that nothing was picked.
    EXPECT_FALSE(TDBVarUnit::AutoInFlag);
    msgs.answer(IDYES);
    w->btnGetInforClick();
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
    EXPECT_EQ(CodeResult.crFields.value(0), "H1");
    // The flag is global and TearDown does not touch it, so it is lowered here for the tests that
    // follow.
    TDBVarUnit::AutoInFlag = false;
}

// The reservation's or-merge gives one piece and one line; the contract keeps the form's own.
TEST_F(PresalesQry, OrConditionsMergeInTheReservationWindow)
{
    addDocument(presales::ReservationQry(), QStringLiteral("H1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"), 0,
                QStringLiteral("U1"), QStringLiteral("张三"), QStringLiteral("A'%甲"));
    // H1 and H2 each match one of the two conditions. H3 matches neither and shows that the
    // or-merge still filters.
    addDocument(presales::ReservationQry(), QStringLiteral("H2"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"), 0,
                QStringLiteral("U1"), QStringLiteral("张三"), QStringLiteral("B乙"));
    addDocument(presales::ReservationQry(), QStringLiteral("H3"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"), 0,
                QStringLiteral("U1"), QStringLiteral("张三"), QStringLiteral("丙"));
    // Both texts select the same rows and differ only in the inner parentheses. The length in the
    // cast is twice that of the value with its wildcards: %A'%% has 5 characters and gives 10, %B%
    // has 3 and gives 6.
    struct Case {
        PresalesKind kind;
        const char* sql;
    } cases[] = {
        {PresalesKind::Reservation,
         " and (upper(Duty_Name) like cast(? as varchar(10)) or upper(Duty_Name) like cast(? as varchar(6)))"},
        {PresalesKind::Contract,
         " and (upper(Duty_Name) like cast(? as varchar(10)) or (upper(Duty_Name) like cast(? as varchar(6))))"},
    };
    for (const Case& c : cases) {
        open(c.kind);
        for (const char* value : {"A'%", "B"}) {
            w->chooseField(QStringLiteral("负责人"));
            w->eCondition->setCurrentText(QStringLiteral("包含"));
            w->eString->setText(QString::fromLatin1(value));
            // Index 1 joins with "or", so only the second value is merged into the piece before
            // it.
            w->eRelation->setCurrentIndex(value[0] == 'A' ? 0 : 1);
            w->AddCondition();
        }
        // Two calls leave a single entry, since the second condition was joined to the first and
        // not added as its own.
        ASSERT_EQ(w->conditions().count(), 1);
        EXPECT_EQ(w->conditions().at(0).term.sql, QLatin1String(c.sql));
        // The values are bound and not written into the SQL, so the apostrophe is not doubled. The
        // typed percent sign is passed on as it is and acts as a wildcard.
        EXPECT_EQ(w->conditions().at(0).term.values, (QVariantList{"%A'%%", "%B%"}));
        if (c.kind == PresalesKind::Reservation) {
            // The merged line shown to the user must not contain the word for "and", as it now
            // reads as one alternative.
            EXPECT_FALSE(w->conditions().at(0).words.contains(QStringLiteral("并且 ")));
            ASSERT_TRUE(w->RunQuery());
            EXPECT_EQ(listed(), (QStringList{"H1", "H2"}));
        }
    }
}

TEST_F(PresalesQry, ColumnRulesHoldThroughShowAllColumns)
{
    CurOperator.Power_P2 = true;
    // P2 without P5: the unit price stays visible while the discount is hidden. Rights and
    // settings are set before the window is opened.
    CurOperator.Power_P5 = false;
    SysPara.FourDir = QStringLiteral("N");
    SysPara.HideColor = QStringLiteral("Y");
    SysPara.ViewRow_Remark = QStringLiteral("Y");
    SysPara.CacuFitPrice = QStringLiteral("N");
    SysPara.ViewBizType = QStringLiteral("N");
    open(PresalesKind::Reservation);
    w->ApplyColumnVisibility();
    // Showing all columns is the step that could undo the rules. Columns barred by a right or a
    // setting, and those holding only IDs, have to stay hidden after it.
    TMVarsGrid::ViewAllField(w->grid());
    TMVarsGrid::ViewAllField(w->dxDBGrid2);
    const auto shown = [](TDataGrid* g, const char* f) { return g->isColumnVisible(g->columnIndex(QString::fromLatin1(f))); };
    TDataGrid* up = w->grid();
    TDataGrid* low = w->dxDBGrid2;
    EXPECT_EQ((QList<bool>{shown(low, "MidType_Name"), shown(low, "Color_Name"), shown(low, "Row_Remark"),
                           shown(low, "FitPrice"), shown(low, "Out_Agio"), shown(low, "UnitPrice")}),
              (QList<bool>{false, false, true, false, false, true}));
    EXPECT_EQ((QList<bool>{shown(up, "oBizType_Name"), shown(up, "oBizType_ID"), shown(up, "Sum_Amt"),
                           shown(up, "ClientType_ID"), shown(up, "StorePos_ID")}),
              (QList<bool>{false, false, true, false, false}));
    // A column barred from the grid is not offered as a query field either, so its content cannot
    // be asked for by a condition.
    EXPECT_FALSE(w->offeredCaptions().contains(QStringLiteral("业务类型")));
    CurOperator.Power_P2 = false;
    open(PresalesKind::Quotation);
    w->ApplyColumnVisibility();
    // The grids are fetched from w again, because up and low belong to the reservation window that
    // open has just replaced.
    TMVarsGrid::ViewAllField(w->grid());
    TMVarsGrid::ViewAllField(w->dxDBGrid2);
    for (const char* price : {"Retail_Price", "Out_Agio", "UnitPrice", "CurOut_Amt", "Sell_Amt"})
        EXPECT_FALSE(shown(w->dxDBGrid2, price)) << price;
    EXPECT_FALSE(shown(w->grid(), "Sum_Amt"));
}

// Opening tidies: the contract reset (also with a sales-out line that names no contract) and the
// reservation days of every unit.
TEST_F(PresalesQry, OpeningResetsContractsAndHoldDays)
{
    const PresalesQryMember& pact = presales::ContractQry();
    // P1 claims deliveries but no sale names it, so opening sets it back to N. P2 has its sale and
    // stays E. P3 has none either but belongs to U2, and the reset is limited to the own unit.
    addDocument(pact, QStringLiteral("P1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("G"), 1);
    addDocument(pact, QStringLiteral("P2"), QStringLiteral("2026-12-01"), 1, QStringLiteral("E"), 1);
    addDocument(pact, QStringLiteral("P3"), QStringLiteral("2026-12-01"), 1, QStringLiteral("E"), 1, QStringLiteral("U2"));
    addSale(pact, QStringLiteral("P2"));
    // This line leaves the contract number NULL. In SQL a "not in" over a list with a NULL is
    // never true, so a reset written that way would change nothing. Number 99 keeps clear of those
    // addSale gives out.
    ASSERT_EQ(sqlrows::write(db, {"insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, PerOut_Date) "
                                  "values ('U1', 'CK0', 99, 1, '2026-12-14')"}),
              QString());
    query(PresalesKind::Contract);
    EXPECT_EQ(texts(QStringLiteral("select Pact_No || Pact_State from aPact order by Pact_No")), (QStringList{"P1N", "P2E", "P3E"}));
    QStringList states;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        states << w->query()->value(r, QStringLiteral("Pact_State")).toString();
    // Only the two words matter here, not the order of the documents.
    states.sort();
    EXPECT_EQ(states, (QStringList{"全部出库", "未出库"}));

    const PresalesQryMember& hold = presales::ReservationQry();
    addDocument(hold, QStringLiteral("H1"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"));
    addDocument(hold, QStringLiteral("H2"), QStringLiteral("2026-12-01"), 1, QStringLiteral("N"), 0, QStringLiteral("U2"));
    // Clears the days addDocument wrote, for both units.
    ASSERT_EQ(sqlrows::write(db, {"update aHold set Hold_Days=NULL"}), QString());
    open(PresalesKind::Reservation);
    // Opening is enough, no query is run. The -1 would show a value that is still NULL, and both
    // units have to come out as 0.
    EXPECT_EQ(texts(QStringLiteral("select coalesce(Hold_Days, -1) from aHold order by Hold_No")), (QStringList{"0", "0"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The reopeners called from the query on the real windows: the stock over every warehouse, the price
// and discount columns by the rights, browse and modify captions, the own-data refusal before any
// window, the number found again after a saved change; the reservation's stock of its own warehouse
// and its date never editable.
TEST_F(PresalesQry, ReopenedDocumentsOnTheirWindows)
{
    // Warehouse 1 holds 5 - 0 = 5 pieces of the first goods and warehouse 2 holds 9 - 2 = 7. A
    // window over all warehouses therefore shows 12, one bound to warehouse 1 shows 5.
    ASSERT_EQ(sqlrows::write(db, {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, StorePos_ID, "
                                  "In_Date) values ('U1', 1, 'RK1', '01010001', 5, 0, 1, '2026-12-01')",
                                  "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, StorePos_ID, "
                                  "In_Date) values ('U1', 2, 'RK1', '01010001', 9, 2, 2, '2026-12-01')"}),
              QString());
    QStringList seen;
    bool save = false;
    // Replaces the runner of the fixture for this test, as the window's content has to be read
    // while it is open. It refers to seen and save, so the flag can be switched between two
    // clicks.
    FormRegistry::setModalRunner([&](QWidget* win) {
        QString line = QString::fromLatin1(win->metaObject()->className()).section(QStringLiteral("::"), -1) + QLatin1Char(':')
                       + win->windowTitle();
        if (auto* f = qobject_cast<presales::TPresalesForm*>(win)) {
            using presales::LineRole;
            line += QLatin1Char(' ') + f->eNumber->text() + QStringLiteral(" stock ") + f->cell(LineRole::RemainNum, 1);
            // The four signs stand for retail price, unit price, amount and discount, in this
            // order, with a plus for a visible column.
            for (LineRole r : {LineRole::RefPrice, LineRole::UnitPrice, LineRole::Amt, LineRole::Agio})
                line += f->StringGrid1->isColumnHidden(f->col(r)) ? QStringLiteral(" -") : QStringLiteral(" +");
        }
        // Only the reservation's window has this field, so the lines of the other two end after
        // the signs.
        if (QWidget* date = win->findChild<QWidget*>(QStringLiteral("eHold_Date")))
            line += date->isEnabled() ? QStringLiteral(" date open") : QStringLiteral(" date kept");
        seen << line;
        // Plays the part of a window that was closed after saving, which is what makes the query
        // read its list again.
        TDBVarUnit::DocSaved = save;
        return 0;
    });
    for (PresalesKind kind : kKinds) {
        const PresalesQryMember& m = presales::PresalesQryOf(kind);
        addDocument(m, QStringLiteral("R1"), QStringLiteral("2026-12-01"), 2, QStringLiteral("N"));
        // R2 has the later date, and a fresh query focuses the last document. Finding R1 focused
        // after the save therefore proves that it was looked up by its number.
        addDocument(m, QStringLiteral("R2"), QStringLiteral("2026-12-02"), 1, QStringLiteral("N"));
        addSale(m, QStringLiteral("R1"));  // the contract keeps its state
    }
    CurOperator.Power_P2 = false;
    CurOperator.Power_P5 = false;
    for (PresalesKind kind : kKinds) {
        query(kind);
        focus(QStringLiteral("R1"));
        w->NOutViewClick();
        save = true;
        w->btnUpdateClick();
        // Browsing must run with the flag down, so it is lowered again before the next member's
        // turn.
        save = false;
        // After the save the list was read again with the same document focused.
        EXPECT_EQ(w->currentDocument(QString::fromLatin1(w->member().numberField)), "R1");
        // Two lines belong to R1 and only one to R2, so the lower grid was read again for the
        // right document as well.
        EXPECT_EQ(w->lowerQuery()->rowCount(), 2);
    }
    EXPECT_EQ(seen, (QStringList{"TOutPrice_F:浏览报价单 R1 stock 12 - - - -", "TOutPrice_F:修改报价单 R1 stock 12 - - - -",
                                 "TaPact_F:浏览合同 R1 stock 12 - - - -", "TaPact_F:修改合同 R1 stock 12 - - - -",
                                 // The reservation's own warehouse only.
                                 "TaHold_F:浏览预留单 R1 stock 5 - - - - date kept",
                                 "TaHold_F:修改预留单 R1 stock 5 - - - - date kept"}));
    // With both rights back, the same command has to show all four columns.
    CurOperator.Power_P2 = CurOperator.Power_P5 = true;
    seen.clear();
    query(PresalesKind::Quotation);
    focus(QStringLiteral("R2"));
    w->NOutViewClick();
    EXPECT_TRUE(seen.value(0).endsWith(QStringLiteral("R2 stock 12 + + + +"))) << qPrintable(seen.value(0));
    // Restricted to the own data: the modification stops before any window.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK03"), {QStringLiteral("BQ"), QStringLiteral("VI")}));
    // The documents were entered by 张三, so under this name they are foreign. BQ is granted, which
    // leaves the own-data rule as the only reason for the refusal. The window stays open across
    // the change of operator, so the check must take place at the click.
    CurOperator.Operator_Name = QStringLiteral("王二");
    seen.clear();
    w->btnUpdateClick();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(msgs.last(), "对不起，权限不够，您只能操作以您身份录入的数据！");
}

} // namespace PRADOMI_TEST_FILE
