// The picker window over a real database, driven through its control names.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/shared.h"
#include "core/picker/tpopcode_f.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/msghost.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/formdriver.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/hookstub.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// ASSERT_TRUE returns from this helper alone, so a failed statement marks the test as failed but
// the caller still goes on. Several statements may be passed in one string, each ended by a
// semicolon; the text is printed on failure to show which batch it was.
void exec(const QString& sql)
{
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(sql)) << qPrintable(sql);
}

// Clients, stores, colours and goods of unit "01"; the operator is ADMIN with every price right.
void seed()
{
    // The record counts in the tests rest on the rows inserted below, so whatever these tables
    // already hold has to go first.
    exec(QStringLiteral("delete from aClient;delete from aStorePos;delete from cColor;delete from aMaterial;"));
    // The rows are chosen for their overlaps. ZS, ZSF and zsx share two letters, LS does not; C009
    // has the abbreviation ZS too but belongs to unit 02. M1 and M3 share pattern A1, and M1 uses
    // colour 1. The name of C002 ends in a blank and that of C004 holds a quote. Adding or
    // changing a row shifts the expected counts and sums.
    exec(QStringLiteral(
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Tick_Amt) values('01','C001','张三','ZS','01',1.5);"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Tick_Amt) values('01','C002','张三丰 ','ZSF','01',2);"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Tick_Amt) values('01','C003','李四','LS','01',4);"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Tick_Amt) values('01','C004','O''Brien 公司','zsx','01',8);"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID) values('02','C009','别的单位','ZS','01');"
        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',1,'一号库');"
        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',2,'二号库');"
        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',3,'东库');"
        "insert into cColor(Color_ID,Color_Name) values(1,'红');"
        "insert into cColor(Color_ID,Color_Name) values(2,'绿');"
        "insert into cColor(Color_ID,Color_Name) values(3,'蓝');"
        "insert into aMaterial(Material_ID,Material_Name,M_Abbr,Material_Pattern,Cost_Price,Color_ID) values('M1','阿莫西林','AMXL','A1',3,1);"
        "insert into aMaterial(Material_ID,Material_Name,M_Abbr,Material_Pattern,Cost_Price,Color_ID) values('M2','布洛芬','BLF','B1',4,0);"
        "insert into aMaterial(Material_ID,Material_Name,M_Abbr,Material_Pattern,Cost_Price,Color_ID) values('M3','阿司匹林','ASPL','A1',5,0);"));
    // These objects are global and outlive a test. Later tests take away a price right, change the
    // operator or set system parameters, so all of them are put back here before the next picker
    // opens.
    CurOperator = TsOperator();
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = true;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    SysPara = TSysPara();
    CodeResult = TCodeResult();
}

// The order of Client_ID makes C001 row 0 and C004 row 3, which the row checks depend on. The unit
// condition keeps C009 out, leaving four rows.
const QString kClients = QStringLiteral(
    "select Client_ID,C_Abbr,Client_Name,Tick_Amt from aClient where ComUnit_ID='01' order by Client_ID");
// Fields and captions pair up by position, and chosen values come back in this same order: slot 0
// is Client_ID, slot 2 is Client_Name. The search column passed beside them counts from 1, so 2
// means C_Abbr with the caption 简码.
const QStringList kClientFields{"Client_ID", "C_Abbr", "Client_Name", "Tick_Amt"};
const QStringList kClientCaptions{"客户编号", "简码", "客户名称", "数量"};

// Opens the picker through ShowPopCodeEx or ShowPopCode and runs step inside it. The step is
// registered before the call because the call returns only after the window is closed; step
// therefore has to choose, cancel or reject. The result is true when a row was chosen.
template <typename Fn>
bool runPicker(bool ex, const QString& sql, const QStringList& fields, const QStringList& captions, int searchCol,
               Fn step, const QString& initText = {})
{
    FormDriver d;
    d.whenModal<TPopCode_F>([step](TPopCode_F* w) {
        // A failed ASSERT inside step returns from step only, so control still arrives at the
        // check below, possibly with the window open.
        step(w);
        if (w->isVisible()) {  // a failed step must not leave the test waiting
            ADD_FAILURE() << "the picker was left open";
            w->reject();
        }
    });
    return bool(ex ? ShowPopCodeEx(sql, fields, captions, int(fields.size()), searchCol, initText)
                   : ShowPopCode(sql, fields, captions, int(fields.size()), searchCol, initText));
}

// Reads from the rows the query holds now, so after a search or a sort row 0 may be another
// record. Blanks at both ends are cut, which lets padded column values compare equal to plain
// text.
QString cell(TPopCode_F* w, int row, const char* field)
{
    return w->Query->value(row, QString::fromLatin1(field)).toString().trimmed();
}

// The first status panel shows the record count; the tests read it to see how many rows a search
// has left.
QString status(TPopCode_F* w) { return w->StatusPanel0->text(); }

} // namespace

// Every test opens the picker on a fresh full database with the same few rows.
class PickerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The member db is built before SetUp runs. A fatal failure here makes GoogleTest skip the
        // test body, so no picker is opened over a database that did not come up.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        seed();
    }

    SchemaDatabase db;
};

// Each search replaces the one before instead of narrowing it further: 三丰 and then zsf are both
// looked up in the full list of four clients. The last one leaves C002 alone, which Enter then
// takes.
TEST_F(PickerWindow, TypingNarrowsAndEnterChooses)
{
    ScriptedMessages msgs;
    CodeResult.crKind = QStringLiteral("aClient");
    const bool chosen = runPicker(false, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("请选择记录后双击，输入简码可快速查找"));
        EXPECT_EQ(w->Label_Code->text(), QStringLiteral("简码"));
        // The statement is kept unchanged here; one without a where gets a where added, as the
        // test for lists without abbreviation shows.
        EXPECT_EQ(w->BaseSql, kClients);  // has a where already
        EXPECT_EQ(status(w), QStringLiteral("记录数：4"));
        // isVisibleTo asks whether the widget would show once the window does, so the answer tells
        // about the widget's own state and not about the window being on screen.
        EXPECT_FALSE(w->pEdit->isVisibleTo(w));
        // Lower-case letters: abbreviations in capitals and, on Firebird, as typed.
        FormDriver picker(w);
        picker.type("Edit_Code", QStringLiteral("zs"));
        // ZS, ZSF and zsx match whatever their case, which gives C001, C002 and C004; LS stays
        // out.
        EXPECT_EQ(status(w), QStringLiteral("记录数：3"));
        EXPECT_EQ(cell(w, 0, "Client_ID"), QStringLiteral("C001"));
        // The name as typed matches too.
        picker.type("Edit_Code", QStringLiteral("三丰"));
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        picker.type("Edit_Code", QStringLiteral("zsf "));  // blanks are discarded
        EXPECT_EQ(w->Edit_Code->text(), QStringLiteral("zsf"));
        QTest::keyClick(w->Edit_Code, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    // Client_Name was stored with a blank at its end and comes back without it, and the amount
    // comes back as text.
    EXPECT_EQ(CodeResult.crFields.mid(0, 4),
              (QStringList{"C002", "ZSF", "张三丰", "2"}));  // trimmed values in field order
    // The kind is used up by one call. A test that opens a second picker has to set it again
    // before the call.
    EXPECT_TRUE(CodeResult.crKind.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// Typed text goes into the search as a value, while the two LIKE wildcards in it still work.
// isOpen is checked apart from the count, to tell a search without hits from a statement that did
// not run.
TEST_F(PickerWindow, TypedQuotesAndWildcardsAreData)
{
    ScriptedMessages msgs;
    CodeResult.crKind = QStringLiteral("aClient");
    const bool chosen = runPicker(false, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        // A quote is searched for, not pasted into the statement: the list stays open.
        QTest::keyClicks(w->Edit_Code, QStringLiteral("O'B"));
        EXPECT_TRUE(w->Query->isOpen());
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        EXPECT_EQ(cell(w, 0, "Client_ID"), QStringLiteral("C004"));
        // Had the quote ended the literal, the condition 1=1 would have brought back other rows;
        // as plain text it is found in no client.
        w->Edit_Code->setText(QStringLiteral("') or 1=1 --"));
        EXPECT_TRUE(w->Query->isOpen());
        EXPECT_EQ(status(w), QStringLiteral("记录数：0"));
        // Longer than the abbreviation column itself.
        w->Edit_Code->setText(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        EXPECT_TRUE(w->Query->isOpen());
        // '%' and '_' keep their meaning.
        w->Edit_Code->setText(QStringLiteral("z_f"));
        // The underscore stands for exactly one character: z_f fits ZSF but not zsx.
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        w->Edit_Code->setText(QStringLiteral("张%丰"));
        // The percent sign stands for any run of characters, so 张三丰 fits and 张三, which has no 丰,
        // does not.
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        // OK on an empty list does nothing.
        w->Edit_Code->setText(QStringLiteral("nothing"));
        w->btnOK->click();
        EXPECT_TRUE(w->isVisible());
        w->Edit_Code->setText(QStringLiteral("O'"));
        // O' is found in the name of C004 only, so Enter has a single row to take.
        QTest::keyClick(w->Edit_Code, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(CodeResult.crFields.value(2), QStringLiteral("O'Brien 公司"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// Typed text is searched for, whatever SQL it holds: the statement keeps its shape, runs, and
// changes nothing.
TEST_F(PickerWindow, TypedSqlWordsAreSearchedFor)
{
    ScriptedMessages msgs;
    // Adds the row counts of both tables. Counts are not negative, so a sum of 0 means that both
    // are empty, before the searches and after them.
    const auto written = [this] {
        return db.number(QStringLiteral("select count(*) from aOutMemo"))
               + db.number(QStringLiteral("select count(*) from aAuditor"));
    };
    ASSERT_EQ(written(), 0);
    // The reported case: a store list searched with a union that calls the sales-out procedure.
    const QString stores = QStringLiteral("select StorePos_ID,StorePos_Abbr,StorePos_Name from aStorePos where ComUnit_ID='01'");
    runPicker(false, stores, {"StorePos_ID", "StorePos_Abbr", "StorePos_Name"}, {"编号", "简码", "仓库名称"}, 2,
              [](TPopCode_F* w) {
                  EXPECT_EQ(status(w), QStringLiteral("记录数：3"));
                  // None of the three stores has such text in its abbreviation or name, so each
                  // entry must find nothing. An entry that acted as SQL would show as a closed
                  // query, as rows in the list or as a changed table. The entries hold clause
                  // words, quotes, comment marks and a second statement, the things that could
                  // bend the text around them.
                  const QStringList typed = {
                      QStringLiteral("group by StorePos_ID,StorePos_Abbr,StorePos_Name union select 1,CUR_NO,CUR_NO "
                                     "from P_AOUTMEMO_I(1,1,1,1,1,1,current_date,1,1,1,1,1,1,1,1,1,current_timestamp,"
                                     "1,1,1,1,1,current_timestamp,1,1) and "),
                      QStringLiteral("x order by 1 and"), QStringLiteral("where 1=1 and ("),
                      QStringLiteral("') union select 1,2,3 from rdb$database --"), QStringLiteral("' or ''='"),
                      QStringLiteral("-- and"), QStringLiteral("/* and"), QStringLiteral("*/ and ("),
                      QStringLiteral("; delete from aStorePos"),
                  };
                  for (const QString& t : typed) {
                      w->Edit_Code->setText(t);
                      EXPECT_TRUE(w->Query->isOpen()) << qPrintable(t);
                      EXPECT_EQ(status(w), QStringLiteral("记录数：0")) << qPrintable(w->Query->sql());
                  }
                  w->reject();
              });
    EXPECT_EQ(written(), 0);
    // One of the typed texts was a delete on this very table; the three seeded stores are still
    // there.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aStorePos")), 3);

    // A client whose name holds the words is found by them.
    exec(QStringLiteral("insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID) "
                        "values('01','C005','x group by y','XGY','01');"));
    // The same words that found nothing above are now part of a client name, so a search that
    // dropped or refused them would miss this row.
    CodeResult.crKind = QStringLiteral("aClient");
    const bool chosen = runPicker(false, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        w->Edit_Code->setText(QStringLiteral("x group by y"));
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        QTest::keyClick(w->Edit_Code, Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(CodeResult.crFields.value(0), QStringLiteral("C005"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));

    // Pasted text longer than a literal may be: refused in a box, the list stays as it was.
    CodeResult.crKind = QStringLiteral("aClient");
    runPicker(false, kClients, kClientFields, kClientCaptions, 2, [&msgs](TPopCode_F* w) {
        // A known list of three rows comes first; without it, a list left as it was could not be
        // told from one that was read again.
        w->Edit_Code->setText(QStringLiteral("zs"));
        ASSERT_EQ(status(w), QStringLiteral("记录数：3"));
        // QLineEdit cuts text at its maximum length. Without the higher limit the long text could
        // be shortened before the length check sees it.
        w->Edit_Code->setMaxLength(32767);
        w->Edit_Code->setText(QString(FbMaxLiteralChars, QLatin1Char('z')));
        EXPECT_EQ(msgs.last(), QStringLiteral("内容过长：单项文字不能超过%1个字符，未执行！").arg(FbMaxLiteralChars));
        EXPECT_TRUE(w->Query->isOpen());
        EXPECT_EQ(w->Query->rowCount(), 3);
        w->reject();
    });
}

// This list has no abbreviation column, so typing does not filter: it moves the current row to the
// first hit and the count stays at three.
TEST_F(PickerWindow, ListsWithoutAbbreviationLocate)
{
    const QString sql = QStringLiteral("select StorePos_ID,StorePos_Name from aStorePos order by StorePos_ID");
    const bool chosen = runPicker(false, sql, {"StorePos_ID", "StorePos_Name"}, {"编号", "仓库名称"}, 2,
                                  [sql](TPopCode_F* w) {
                                      // The added where 1=1 is true for each row and stands in
                                      // front of order by. The statement's own blank stays as
                                      // well, hence the two blanks before order.
                                      EXPECT_EQ(w->BaseSql, QStringLiteral("select StorePos_ID,StorePos_Name from aStorePos where 1=1  order by StorePos_ID"));
                                      w->Edit_Code->setText(QStringLiteral("二"));
                                      EXPECT_EQ(status(w), QStringLiteral("记录数：3"));  // not filtered
                                      // Rows count from 0, and 二号库 is the second store. Down then
                                      // moves on to 东库, the row that Enter returns at the end.
                                      EXPECT_EQ(w->CurrentRow(), 1);
                                      // Keys of the box move the list.
                                      QTest::keyClick(w->Edit_Code, Qt::Key_Down);
                                      EXPECT_EQ(w->CurrentRow(), 2);
                                      EXPECT_EQ(w->Edit_Code->text(), QStringLiteral("二"));
                                      // Enter works from the list as well as from the search box.
                                      QTest::keyClick(w->DBGrid_Code->view(), Qt::Key_Return);
                                  });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(CodeResult.crFields.mid(0, 2), (QStringList{"3", "东库"}));
}

// Both entry functions must hand back empty slots after a cancel, so that a caller cannot take old
// contents for a choice. The list has four fields: the first four slots are emptied and the fifth
// keeps its text.
TEST_F(PickerWindow, CancelLeavesTheSlotsEmpty)
{
    for (bool ex : {false, true}) {
        // The first two slots are also input, a star and a window title, so they have to be
        // cleared on return like the others.
        CodeResult.crFields = QStringList{"*", "客户列表", "x", "y", "keep"};
        CodeResult.crKind = QStringLiteral("aClient");
        const bool chosen = runPicker(ex, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
            EXPECT_EQ(w->btnCancel->text(), QStringLiteral("返回&C"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE(chosen);
        EXPECT_EQ(CodeResult.crFields, (QStringList{"", "", "", "", "keep"})) << "ex=" << ex;
        EXPECT_TRUE(CodeResult.crKind.isEmpty());
    }
}

// A star in slot 0 opens the list for viewing: the search box is hidden and the sum action is
// offered. Slot 1 gives the window title, and a star in slot 2 keeps the OK button, though only
// for ShowPopCode.
TEST_F(PickerWindow, BrowseOnlyWithTotalsFromLoadedRows)
{
    // ShowPopCode keeps OK on request; ShowPopCodeEx never.
    struct Case { bool ex; const char* keep; bool okShown; };
    for (const Case c : {Case{false, "*", true}, Case{false, "", false}, Case{true, "*", false}}) {
        CodeResult.crFields = QStringList{"*", "客户出库历史", QString::fromLatin1(c.keep)};
        runPicker(c.ex, kClients, kClientFields, kClientCaptions, 2, [c](TPopCode_F* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("客户出库历史"));
            EXPECT_EQ(w->btnOK->isVisibleTo(w), c.okShown) << "ex=" << c.ex;
            EXPECT_FALSE(w->Edit_Code->isVisibleTo(w));
            EXPECT_TRUE(w->NViewSum->isVisible());
            EXPECT_TRUE(w->lViewSum->isVisibleTo(w));
            // The sum by store is offered by ShowPopCode and not by ShowPopCodeEx, even with the
            // same input.
            EXPECT_EQ(w->NStoreSum->isVisible(), !c.ex);
            // Totals: summed over the rows on hand.
            w->NViewSum->trigger();
            EXPECT_TRUE(w->pSum->isVisibleTo(w));
            // The four listed clients give 1.5 + 2 + 4 + 8 = 15.5; the client of unit 02 is not in
            // the list and does not count.
            EXPECT_EQ(w->eSum->text(), QStringLiteral(" 数量总计：15.5  "));
            w->reject();
        });
    }
}

// Three pickers follow one another: a grouped goods list with a price column, a goods list with a
// stock column, and a client list where the goods keys must stay idle. The abbreviation is the
// first field in both goods lists, so the search column is 1 there.
TEST_F(PickerWindow, SearchBeforeGroupByAndColumnRules)
{
    SysPara.ViewBatch_No = QStringLiteral("N");
    CurOperator.Power_P1 = false;
    const QString sql = QStringLiteral("select M_Abbr,Material_Name,Material_Pattern,Cost_Price,Material_ID from aMaterial "
                                       "group by M_Abbr,Material_Name,Material_Pattern,Cost_Price,Material_ID order by Material_ID");
    const QStringList fields{"M_Abbr", "Material_Name", "Material_Pattern", "Cost_Price", "Material_ID"};
    const QStringList captions{"简码", "药品名称", "规格型号", "进价", "编号"};
    CodeResult.crKind = QStringLiteral("aMaterial");
    runPicker(true, sql, fields, captions, 1, [](TPopCode_F* w) {
        TDataGrid* g = w->DBGrid_Code;
        // The column is still part of the query and of the grid; it is only hidden for an operator
        // without this price right.
        EXPECT_FALSE(g->isColumnVisible(g->columnIndex(QStringLiteral("Cost_Price"))));  // no P1
        EXPECT_EQ(g->column(g->columnIndex(QStringLiteral("Material_Name"))).width, 12 * 8 + 40);
        EXPECT_EQ(g->column(g->columnIndex(QStringLiteral("Material_Pattern"))).width, 65);
        EXPECT_TRUE(w->pEdit->isVisibleTo(w));
        QTest::keyClicks(w->Edit_Code, QStringLiteral("a"));
        // The letter is found in AMXL and ASPL but not in BLF, so M1 and M3 remain.
        EXPECT_EQ(status(w), QStringLiteral("记录数：2"));
        const QString s = w->Query->sql();
        // SQL takes a row condition only ahead of group by. The search therefore has to be put
        // into the middle of the statement, since text added at its end would follow the grouping
        // and the order.
        EXPECT_LT(s.indexOf(QStringLiteral(" like ")), s.indexOf(QStringLiteral("group by"))) << qPrintable(s);
        w->reject();
    });
    // Goods of the same model, with stock first.
    const QString goods = QStringLiteral("select M_Abbr,Material_Name,Material_Pattern,Material_ID,mRemain_Num from aMaterial "
                                         "where 1=1 order by Material_ID");
    CodeResult.crKind = QStringLiteral("aMaterial");
    runPicker(true, goods, {"M_Abbr", "Material_Name", "Material_Pattern", "Material_ID", "mRemain_Num"},
              {"简码", "药品名称", "规格型号", "编号", "库存"}, 1, [](TPopCode_F* w) {
                  // Window shortcuts in Qt depend on which window is active, so it is made active
                  // by hand before the function key is sent.
                  QApplication::setActiveWindow(w);
                  EXPECT_TRUE(w->NPatternNum->isVisible());
                  EXPECT_FALSE(w->DBGrid_Code->isColumnVisible(w->RemainColIndex));
                  // F11 starts from the current row, so M1 has to be current before the key is
                  // pressed.
                  EXPECT_TRUE(w->LocateRow(QStringLiteral("Material_ID"), QStringLiteral("M1")));
                  QTest::keyClick(w->Edit_Code, Qt::Key_F11);
                  EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
                  // M1 has pattern A1, which M3 shares and M2, with B1, does not. Only M3 is
                  // listed, so the goods the search started from are left out.
                  EXPECT_EQ(cell(w, 0, "Material_ID"), QStringLiteral("M3"));
                  w->reject();
              });
    // No goods lists: F10 and F11 do nothing.
    CodeResult.crKind = QStringLiteral("aClient");
    runPicker(true, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        QApplication::setActiveWindow(w);
        EXPECT_FALSE(w->NPatternNum->isVisible());
        QTest::keyClick(w->Edit_Code, Qt::Key_F11);
        EXPECT_EQ(status(w), QStringLiteral("记录数：4"));
        w->reject();
    });
}

// The first click on a title sorts downwards and the next one upwards, with the header arrow
// following. Amounts run from 1.5 for C001 to 8 for C004, so row 0 alone tells the direction.
TEST_F(PickerWindow, TitleClicksSortDownThenUp)
{
    runPicker(false, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        QHeaderView* h = w->DBGrid_Code->view()->horizontalHeader();
        // The field's place in the query is used as the header section number, which holds as long
        // as grid columns follow the order of the query fields.
        const int amt = w->Query->fieldIndex(QStringLiteral("Tick_Amt"));
        // Emitting the signal stands in for a mouse click and spares the test from working out the
        // title's position on screen.
        emit h->sectionClicked(amt);
        EXPECT_EQ(cell(w, 0, "Client_ID"), QStringLiteral("C004"));
        EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
        emit h->sectionClicked(amt);
        EXPECT_EQ(cell(w, 0, "Client_ID"), QStringLiteral("C001"));
        EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
        // Title sorting switched off and stored at once.
        w->NTitleOrder->trigger();
        EXPECT_EQ(SysPara.NoneTitleOrder, QStringLiteral("Y"));
        emit h->sectionClicked(amt);
        // With sorting still on, this third click would have turned downwards again and put C004
        // first.
        EXPECT_EQ(cell(w, 0, "Client_ID"), QStringLiteral("C001"));
        w->reject();
    });
    // Read from the table and not from SysPara, to show that the setting reached the database and
    // not just memory.
    QString stored;
    TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID='NoneTitleOrder'"), stored);
    EXPECT_EQ(stored, QStringLiteral("Y"));
}

// The second picker depends on what the first one left in CodeResult, so CodeResult must not be
// reset between the two calls.
TEST_F(PickerWindow, AutoPriorMateOpensOnTheLastGoods)
{
    SysPara.AutoPriorMate = QStringLiteral("Y");
    const QString sql = QStringLiteral("select Material_ID,M_Abbr,Material_Name from aMaterial where 1=1 order by Material_ID");
    const QStringList fields{"Material_ID", "M_Abbr", "Material_Name"};
    CodeResult.crKind = QStringLiteral("aMaterial");
    EXPECT_TRUE(runPicker(true, sql, fields, {"编号", "简码", "名称"}, 2, [](TPopCode_F* w) {
        EXPECT_EQ(w->CurrentRow(), 0);
        QTest::keyClick(w->Edit_Code, Qt::Key_Down);
        QTest::keyClick(w->Edit_Code, Qt::Key_Return);
    }));
    // Down went from M1 at row 0 to M2, and the choice was noted here in addition to the slots.
    EXPECT_EQ(CodeResult.crLastGoodsID, QStringLiteral("M2"));
    CodeResult.crKind = QStringLiteral("aMaterial");
    runPicker(true, sql, fields, {"编号", "简码", "名称"}, 2, [](TPopCode_F* w) {
        // No key was pressed in this window; without the noted goods it would stand on M1 as the
        // first picker did.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("Material_ID")), QStringLiteral("M2"));
        w->reject();
    });
}

// One window goes through the whole life of the colour list, so each step builds on the rows the
// last one left: three colours, then two, then one. Colour 1 stays to the end because goods M1
// uses it.
TEST_F(PickerWindow, DeleteChecksRightsGuardsAndRelocates)
{
    ScriptedMessages msgs;
    const QString sql = QStringLiteral("select Color_ID,Color_Name from cColor order by Color_ID");
    const QStringList fields{"Color_ID", "Color_Name"};
    const QStringList captions{"编号", "颜色名称"};
    CodeResult.crKind = QStringLiteral("cColor");
    runPicker(true, sql, fields, captions, 2, [&msgs, this](TPopCode_F* w) {
        // Colour 1 is used by goods M1: the guard refuses with its own message.
        msgs.clear();
        w->btnDel->click();
        EXPECT_EQ(msgs.last(), QStringLiteral("此代码已被使用，不能删除！"));
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from cColor")), 3);
        // Colour 2: asked, deleted, the list stands on the next row.
        EXPECT_TRUE(w->LocateRow(QStringLiteral("Color_ID"), QStringLiteral("2")));
        msgs.clear();
        // The answer is queued before the click, because the question is asked and answered while
        // click is still running.
        msgs.answer(IDYES);
        w->btnDel->click();
        EXPECT_EQ(msgs.last(), QStringLiteral("确实要删除这条记录吗？"));
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from cColor where Color_ID=2")), 0);
        EXPECT_EQ(status(w), QStringLiteral("记录数：2"));
        // Colours 1 and 3 are left, and the list stands on the one that followed the deleted row.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("Color_ID")), QStringLiteral("3"));
        // The last row: answered No first, nothing happens.
        msgs.answer(IDNO);
        w->btnDel->click();
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from cColor")), 2);
        msgs.answer(IDYES);
        w->btnDel->click();
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        // Colour 3 was the last row and had none after it, so the list falls back to the row that
        // is left, colour 1.
        EXPECT_EQ(w->CurrentRow(), 0);
        // Modify through the code editor, then the list stands on the row again.
        {
            // The block limits the stub to this one click. The stub changes the name in the table
            // only, so the new name can appear in the list only if the picker reads the rows again
            // after the editor returns.
            HookStub editor(hooks::masterdata::EditColorCode, [](QChar mode, const QString& key) {
                EXPECT_EQ(mode, QLatin1Char('E'));
                TMVarsSql::ExecSql(QStringLiteral("update cColor set Color_Name='深红' where Color_ID=?"), {key});
            });
            w->btnModify->click();
        }
        EXPECT_EQ(cell(w, 0, "Color_Name"), QStringLiteral("深红"));
        // Without the right nothing is asked or deleted.
        CurOperator.Operator_ID = QStringLiteral("OP9");
        msgs.clear();
        w->btnDel->click();
        EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from cColor")), 1);
        w->reject();
    });
    EXPECT_TRUE(CodeResult.crKind.isEmpty());
}

// Client U9 has a matching row in cComUnit under the same key, and deleting the client has to
// remove that row too.
TEST_F(PickerWindow, DeletingAClientThatIsAUnitClearsAllThree)
{
    exec(QStringLiteral("insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID) values('01','U9','分店','FD','02');"
                        "insert into cComUnit(ComUnit_ID,ComUnit_Name) values('U9','分店');"));
    ScriptedMessages msgs;
    CodeResult.crKind = QStringLiteral("aClient");
    const QString sql = QStringLiteral("select Client_ID,C_Abbr,Client_Name,ClientType_ID from aClient where ComUnit_ID='01' order by Client_ID");
    runPicker(true, sql, {"Client_ID", "C_Abbr", "Client_Name", "ClientType_ID"}, {"编号", "简码", "名称", "类型"}, 2,
              [&msgs](TPopCode_F* w) {
                  EXPECT_TRUE(w->LocateRow(QStringLiteral("Client_ID"), QStringLiteral("U9")));
                  msgs.answer(IDYES);
                  w->btnDel->click();
                  w->reject();
              });
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from cComUnit where ComUnit_ID='U9'")), 0);
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aClient where Client_ID='U9'")), 0);
    // The four seeded clients of unit 01 and C009 of unit 02 remain, so nothing but U9 was
    // deleted.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aClient")), 5);
}

// The stock column starts hidden and is filled on request, by F12 or by the button. The first
// picker does it on a short list without a question; the second has 600 more goods and must ask
// before it writes.
TEST_F(PickerWindow, StockColumnAsksOnLongLists)
{
    ScriptedMessages msgs;
    const QStringList fields{"M_Abbr", "Material_Name", "Material_ID", "mRemain_Num"};
    const QStringList captions{"简码", "药品名称", "编号", "库存"};
    const QString sql = QStringLiteral("select M_Abbr,Material_Name,Material_ID,mRemain_Num from aMaterial where 1=1 "
                                       "order by Material_ID");
    // A short list: stock written for every row, then listed by stock with the column shown.
    CodeResult.crKind = QStringLiteral("aMaterial");
    runPicker(true, sql, fields, captions, 1, [](TPopCode_F* w) {
        QApplication::setActiveWindow(w);
        EXPECT_FALSE(w->btnViewRemain->isVisibleTo(w));
        QTest::keyClicks(w->Edit_Code, QStringLiteral("a"));  // a search hides the column, offers the button
        EXPECT_TRUE(w->btnViewRemain->isVisibleTo(w));
        QTest::keyClick(w->Edit_Code, Qt::Key_F12);
        EXPECT_TRUE(w->DBGrid_Code->isColumnVisible(w->RemainColIndex));
        // The order by stock replaces the order by Material_ID, while the search stays in force
        // and still leaves two rows.
        EXPECT_TRUE(w->Query->sql().endsWith(QStringLiteral(" order by mRemain_Num DESC ")));
        EXPECT_EQ(status(w), QStringLiteral("记录数：2"));
        w->reject();
    });
    // Only the goods the search had left, M1 and M3, were written, with 0 since there is no stock.
    // M2 was not in the list and keeps a null.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aMaterial where mRemain_Num=0")), 2);
    // 600 goods: asked first; No changes nothing.
    QString batch;
    for (int i = 0; i < 600; ++i)
        batch += QStringLiteral("insert into aMaterial(Material_ID,Material_Name,M_Abbr) values('X%1','品%1','X%1');").arg(i);
    // The 600 goods are X0 to X599, each with its number as abbreviation too, so a search for x
    // finds them all.
    exec(batch);
    msgs.answer(IDNO);
    CodeResult.crKind = QStringLiteral("aMaterial");
    runPicker(true, sql, fields, captions, 1, [](TPopCode_F* w) {
        QTest::keyClicks(w->Edit_Code, QStringLiteral("x"));
        w->btnViewRemain->click();
        EXPECT_FALSE(w->DBGrid_Code->isColumnVisible(w->RemainColIndex));
        w->reject();
    });
    EXPECT_EQ(msgs.last(), QStringLiteral("记录数较多，需较长时间，确实要显示所有记录的库存吗？"));
    // The two rows are still those from the first picker; after No, none of the new goods was
    // given a stock value.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aMaterial where mRemain_Num is not null")), 2);
}

// With 28 fields and 27 slots, the surplus field gets no visible column and its value is not
// handed back, but the choice itself still succeeds.
TEST_F(PickerWindow, MoreThan27FieldsFillAtMost27Slots)
{
    ScriptedMessages msgs;
    QStringList fields, captions, select;
    for (int i = 0; i < 28; ++i) {
        fields << QStringLiteral("F%1").arg(i);
        captions << QStringLiteral("列%1").arg(i);
        select << QStringLiteral("Client_ID as F%1").arg(i);
    }
    const QString sql = QStringLiteral("select ") + select.join(QLatin1Char(',')) + QStringLiteral(" from aClient order by Client_ID");
    // There are more slots than the picker may fill, all marked old, so a value written past the
    // limit would show.
    CodeResult.crFields = QStringList(30, QStringLiteral("old"));
    EXPECT_TRUE(runPicker(false, sql, fields, captions, 1, [](TPopCode_F* w) {
        EXPECT_EQ(w->DBGrid_Code->visibleColumnCount(), 27);
        w->btnOK->click();
    }));
    EXPECT_EQ(msgs.last(), QStringLiteral("PopCode字段个数超过了crFields的上界，请修改crFields上界值！"));
    // Index 26 is the 27th and last slot that is filled. Each field selects Client_ID, so the
    // first row gives C001 there too.
    EXPECT_EQ(CodeResult.crFields.value(26), QStringLiteral("C001"));
    EXPECT_EQ(CodeResult.crFields.value(27), QStringLiteral("old"));  // nothing written beyond the 27 slots
}

TEST_F(PickerWindow, ShowAllDropsTheSellerFilter)
{
    // C001 is in use and has the seller 张, C002 is in use without a seller, and the other two
    // clients get no status. So the seller's list holds one row and the list of clients in use
    // holds two.
    exec(QStringLiteral("update aClient set C_Seller='张', Code_Status='使用' where Client_ID='C001';"
                        "update aClient set Code_Status='使用' where Client_ID='C002';"));
    SysPara.ViewSeller = QStringLiteral("Y");
    CodeResult.crKind = QStringLiteral("aClient");
    const QString sql = QStringLiteral("select Client_ID,C_Abbr,Client_Name,Tick_Amt from aClient where ComUnit_ID='01' "
                                       "and C_Seller='张' order by Client_ID");
    runPicker(true, sql, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        EXPECT_TRUE(w->pViewAll->isVisibleTo(w));
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        w->cbViewAll->click();
        EXPECT_EQ(status(w), QStringLiteral("记录数：2"));  // every client in use
        QTest::keyClicks(w->Edit_Code, QStringLiteral("zsf"));  // searches build on the shown list
        // This row is C002, which the seller's own list does not hold.
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        w->cbViewAll->click();
        EXPECT_EQ(w->CurSql, w->BaseSql);
        // The count is 1 again but the row is C001: unticking goes back to the base statement and
        // drops the typed zsf, which ZS would not match.
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        w->reject();
    });
}

// Opens an in-stock history for viewing, sums it by store and then opens the document behind a
// row. The hook stub takes the place of the document window and records what it was given.
TEST_F(PickerWindow, InHistorySummaryByStoreAndSourceDocument)
{
    exec(QStringLiteral(
        "insert into aAuditor(ComUnit_ID,List_No,InWare_No,Material_ID,StorePos_ID,In_Num,Unit_Price) values('01',1,'I1','M1',1,2,1.5);"
        "insert into aAuditor(ComUnit_ID,List_No,InWare_No,Material_ID,StorePos_ID,In_Num,Unit_Price) values('01',2,'I2','M1',2,1,10);"
        "insert into aAuditor(ComUnit_ID,List_No,InWare_No,Material_ID,StorePos_ID,In_Num,Unit_Price) values('01',3,'I3','M1',1,3,2);"));
    QVariantMap reopened;
    QChar reopenMode;
    HookStub reopen(hooks::purchasing::ReopenInMemo, [&](const QVariantMap& row, QChar mode) {
        reopened = row;
        reopenMode = mode;
    });
    CodeResult.crKind = QStringLiteral("InHis");
    CodeResult.crFields = QStringList{"*", "药品入库历史"};
    const QString sql = QStringLiteral("select * from V_aAuditor where ComUnit_ID='01' and Material_ID='M1' order by List_No");
    runPicker(false, sql, {"InWare_No", "StorePos_Name", "In_Num", "Unit_Price"}, {"入库单号", "仓库", "入库数量", "单价"}, 1,
              [](TPopCode_F* w) {
                  EXPECT_TRUE(w->NViewSour->isVisible());
                  EXPECT_TRUE(w->NStoreSum->isVisible());
                  EXPECT_TRUE(w->pViewAll->isVisibleTo(w));
                  w->NStoreSum->trigger();
                  EXPECT_TRUE(w->pGroupSum->isVisibleTo(w));
                  // Amounts are number times price, added up per store: 2 x 1.5 + 3 x 2 = 9 for
                  // the first store and 1 x 10 = 10 for the second, together 19 for 6 pieces.
                  EXPECT_EQ(w->eGroupSum->toPlainText(),
                            QStringLiteral("一号库   数量：5   金额：9.00\n二号库   数量：1   金额：10.00\n\n"
                                           "总    计   数量：6   金额：19.00"));
                  // I2 is the middle row, so the check further down cannot pass by taking the
                  // first or the last row.
                  w->LocateRow(QStringLiteral("InWare_No"), QStringLiteral("I2"));
                  w->NViewSour->trigger();
                  w->reject();
              });
    // Firebird turns unquoted column names into capitals, so the key is looked up in capitals
    // first and as written in the field list after that.
    EXPECT_EQ(reopened.value(QStringLiteral("INWARE_NO"), reopened.value(QStringLiteral("InWare_No"))).toString(),
              QStringLiteral("I2"));
    EXPECT_EQ(reopenMode, QLatin1Char('0'));
}

TEST_F(PickerWindow, ExtraBoxKeysExportAndRememberedBox)
{
    // The doubled quote in the SQL text stores a single one: the number reads 139'00.
    exec(QStringLiteral("update aClient set Tel='139''00' where Client_ID='C003';"));
    QStringList exported;
    TDataGrid* exportedGrid = nullptr;
    // The stub stands in for the export and keeps the grid's address, the title and the footer for
    // the checks after the window is closed.
    HookStub toExcel(hooks::shared::DBGridToExcel, [&](TDataGrid* grid, const QString& title, const QString& footer) {
        exportedGrid = grid;
        exported << title << footer;
    });
    TDataGrid* pickerGrid = nullptr;
    CodeResult.crKind = QStringLiteral("aClient");
    runPicker(true, kClients, kClientFields, kClientCaptions, 2, [&pickerGrid](TPopCode_F* w) {
        EXPECT_TRUE(w->eSelfDef_No->isVisibleTo(w));
        EXPECT_EQ(w->cbSelfDef_No->text(), QStringLiteral("电话"));
        // The phone box filters on the base text; a quote is data.
        w->eSelfDef_No->setText(QStringLiteral("9'0"));
        // The phone box searches for a part of the number: 9'0 lies in the middle of 139'00.
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        w->eSelfDef_No->clear();
        EXPECT_EQ(status(w), QStringLiteral("记录数：4"));
        // A character typed on the list goes to the search box.
        QTest::keyClick(w->DBGrid_Code->view(), Qt::Key_L, Qt::NoModifier);
        EXPECT_EQ(w->Edit_Code->text(), QStringLiteral("l"));
        // Among the abbreviations and names only LS holds this letter, so C003 is left.
        EXPECT_EQ(status(w), QStringLiteral("记录数：1"));
        w->Excel1->trigger();
        pickerGrid = w->DBGrid_Code;
        // Ticked, the phone box takes the typed characters and is remembered for the next picker.
        w->cbSelfDef_No->setChecked(true);
        QTest::keyClick(w->DBGrid_Code->view(), Qt::Key_1, Qt::NoModifier);
        EXPECT_EQ(w->eSelfDef_No->text(), QStringLiteral("1"));
        w->reject();
    });
    // The title reads as the first caption followed by 列表. The footer counts one record because
    // the export ran while the search for l was in force.
    EXPECT_EQ(exported, (QStringList{"客户编号列表", "记录数：1 "}));
    // Only the two addresses are compared; the grid belongs to a window that has been closed by
    // now and must not be used through these pointers.
    EXPECT_EQ(exportedGrid, pickerGrid);
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PopCodeDefaultPos"), QString()),
              QStringLiteral("S"));
    CodeResult.crKind = QStringLiteral("aClient");
    // This window has touched no box itself, so the tick can only come from the stored setting.
    runPicker(true, kClients, kClientFields, kClientCaptions, 2, [](TPopCode_F* w) {
        EXPECT_TRUE(w->cbSelfDef_No->isChecked());
        w->reject();
    });
}

// The stub records each call of the goods editor and, in mode A, adds one goods row as a user
// would, so that the list has something new to show.
TEST_F(PickerWindow, GoodsEditorGetsModeConditionAndKind)
{
    QList<QVariantList> calls;
    HookStub editor(hooks::masterdata::EditGoods, [&calls](QChar mode, const QString& condition, QChar kind) {
        calls << QVariantList{QString(mode), condition, QString(kind)};
        if (mode == QLatin1Char('A'))
            TMVarsSql::ExecSql(QStringLiteral("insert into aMaterial(Material_ID,Material_Name,M_Abbr) values('M0','新药','XY')"));
    });
    CodeResult.crKind = QStringLiteral("aMaterial");
    const QString sql = QStringLiteral("select Material_ID,M_Abbr,Material_Name from aMaterial where 1=1 order by Material_ID");
    runPicker(true, sql, {"Material_ID", "M_Abbr", "Material_Name"}, {"编号", "简码", "名称"}, 2, [](TPopCode_F* w) {
        EXPECT_TRUE(w->LocateRow(QStringLiteral("Material_ID"), QStringLiteral("M2")));
        w->btnModify->click();
        EXPECT_EQ(w->CurrentValue(QStringLiteral("Material_ID")), QStringLiteral("M2"));  // stands on it again
        w->btnAdd->click();
        EXPECT_EQ(status(w), QStringLiteral("记录数：4"));  // the new goods listed
        // While the window is open the kind must still be there; it is emptied only when the call
        // ends.
        EXPECT_EQ(CodeResult.crKind, QStringLiteral("aMaterial"));
        w->reject();
    });
    // Fatal on purpose: the lines below index into the list and must not run with fewer than two
    // calls.
    ASSERT_EQ(calls.size(), 2);
    // To modify, the editor gets a condition that begins with and, ready to follow a where, and
    // that names the current row's key. For the added goods only the mode is checked.
    EXPECT_EQ(calls[0], (QVariantList{"E", " and Material_ID='M2' ", "M"}));
    EXPECT_EQ(calls[1].value(0).toString(), QStringLiteral("A"));
}

}  // namespace PRADOMI_TEST_FILE
