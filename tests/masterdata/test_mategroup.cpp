// Goods groups: the check of the member rows as a table of cases, the save that rewrites a group in
// one transaction (and two saves at once), then the window as EditMateGroup opens it.
#include "goods_fixture.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/masterdata.h"
#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "masterdata/mategroup.h"
#include "masterdata/tmategroup_f.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers_fixture.h"
#include "support/formdriver.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using masterdata::MateGroupOptions;
using shared::BatchTable;

namespace {

// Builds the table that CheckMateGroup and SaveMateGroup take. Element n of a case's list lands in
// column n+1, because column 0 gets the row number: {"YP010001", "阿司匹林"} becomes "1", "YP010001",
// "阿司匹林" and then blanks.
BatchTable groupTable(const QList<QStringList>& rows)
{
    BatchTable t;
    // Row 0 is the title row, left blank here. It must go in before the loop so that the first
    // member row has index 1, the row number the cases expect in a fault.
    t.cells << QStringList(masterdata::kMgCols);
    for (const QStringList& r : rows) {
        QStringList row = r;
        // Read before the row is appended, so the count is the index the row is about to get.
        row.prepend(QString::number(t.rowCount()));
        // Short lists are padded to the full width, so a case can stop at the last cell it cares
        // about. A longer list would not be cut.
        while (row.size() < masterdata::kMgCols)
            row << QString();
        t.cells << row;
    }
    return t;
}

// The window with its goods picker answered from a list.
class ScriptedGroupWindow : public masterdata::TMateGroup_F {
public:
    // Answers as ID and name, used up from the front, one for each pick. An empty list plays a
    // picker that was cancelled.
    QList<QPair<QString, QString>> goodsAnswers;
    QList<QChar> pickedModes;

protected:
    bool pickGoods(QChar mode, const QString&, const QString&, QString& id, QString& name) override
    {
        // Recorded before the empty check, so a cancelled pick leaves its mode here too.
        pickedModes << mode;
        if (goodsAnswers.isEmpty())
            return false;
        // The ID has to be copied first, since takeFirst on the next line removes the pair.
        id = goodsAnswers.first().first;
        name = goodsAnswers.takeFirst().second;
        return true;
    }
};

} // namespace

class MateGroup : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        SysPara.ViewMateFlow = QStringLiteral("N");
        goods(QStringLiteral("YP010001"));
        goods(QStringLiteral("YP010002"));
        // FW010001 is the service item the picker test chooses. The two clients belong to
        // different units, so 01000009 of unit 02 must be refused when the check runs for unit 01.
        write({"insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag) "
               "values ('FW010001', '针灸', 'FW', '-', '01', 'Y')",
               "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('01', '01000001', '01', '张三')",
               "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('02', '01000009', '01', '李四')"});
    }
    // The result comes back as text, which is why counts and sums are compared with strings.
    QString value(const QString& sql) { return sqlrows::text(db, sql); }
};

// Each case: the options, the group name, the rows (code, name, client ID, client name, destination,
// fee, responsible person, quantity); the refused cell and box, or none.
TEST_F(MateGroup, CheckRefusesWithTheBoxAndCell)
{
    struct Case {
        const char* what;
        bool flow;
        QString name;
        QList<QStringList> rows;
        // A row of -1 means the check passes, 0 means the fault points at the name box, and a
        // positive row means the grid cell (row, col).
        int row, col;
        QString message;
        bool info;
    };
    // Both row numbers count from 1. The first row is named in the text, but the refused cell is
    // the later one, row 3.
    const QString dup = QStringLiteral("第1行和3行的商品重复，\r\n均为阿司匹林");
    // Goods given twice are refused without the flow option and accepted with it, where the
    // responsible person becomes compulsory. The long destination has 36 Chinese characters,
    // counted as two bytes each: 72, over the limit of 70. The last case repeats a code but leaves
    // the second name empty, and passes because that row is not compared.
    const QList<Case> cases{
        {"no name", false, "", {{"YP010001", "阿司匹林"}}, 0, 0, "组名称不能为空！", true},
        {"empty first row", false, "甲组", {{}, {"YP010001", "阿司匹林"}}, 1, 1, "请双击光标所在处选择商品！", false},
        {"bad quantity", false, "甲组", {{"YP010001", "阿司匹林", "", "", "", "", "", "abc"}}, 1, 8, " 数量 录入错误！", false},
        {"same goods twice", false, "甲组", {{"YP010001", "阿司匹林"}, {"YP010002", "维C"}, {"YP010001", "阿司匹林"}}, 3, 1, dup, true},
        {"same goods with flow", true, "甲组",
         {{"YP010001", "阿司匹林", "", "", "", "", "王五"}, {"YP010001", "阿司匹林", "", "", "", "", "王五"}}, -1, 0, "", false},
        {"no responsible person", true, "甲组", {{"YP010001", "阿司匹林"}}, 1, 7, "   负责人  不能为空！", false},
        {"customer of another unit", true, "甲组", {{"YP010001", "阿司匹林", "01000009", "李四", "", "", "王五"}}, 1, 4,
         "客户输入错误！", false},
        {"bad fee", true, "甲组", {{"YP010001", "阿司匹林", "01000001", "张三", "", "x", "王五"}}, 1, 6, "  费用  录入错误！", false},
        {"destination too long", true, "甲组", {{"YP010001", "阿司匹林", "", "", QString(36, QChar(0x4e2d)), "", "王五"}}, 1, 5,
         "          目的地          超长，最长70位！", false},
        {"row without a name passed over", false, "甲组", {{"YP010001", "阿司匹林"}, {"YP010001", ""}}, -1, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MateGroupOptions o;
        o.flow = c.flow;
        // A fresh table for each case, because the check may rewrite cells in the table it is
        // given.
        BatchTable t = groupTable(c.rows);
        const auto fault = masterdata::CheckMateGroup(c.name, t, o, QStringLiteral("01"));
        if (c.row < 0) {
            // The text is read only when the expectation fails, and then there is a fault to read.
            EXPECT_FALSE(fault.has_value()) << qPrintable(fault->text);
            continue;
        }
        // Must stop the test here, since the lines below read the fault.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->text, c.message);
        // Compares two truth values: with info false, a box of another kind than Info satisfies
        // the case.
        EXPECT_EQ(fault->box == MsgKind::Info, c.info);
        // A fault on the name box names a control and no cell, so col counts only for positive
        // rows.
        if (c.row > 0)
            EXPECT_EQ(qMakePair(fault->target.row, fault->target.col), qMakePair(c.row, c.col));
        else
            EXPECT_EQ(fault->target.control, QStringLiteral("eMateGroup_Name"));
    }
    // Fees are normalised as they pass.
    MateGroupOptions o;
    o.flow = true;
    // The row names a responsible person because the flow option demands one; without it the check
    // would refuse the row.
    BatchTable t = groupTable({{"YP010001", "阿司匹林", "01000001", "张三", "", "1,200", "王五", "2"}});
    EXPECT_FALSE(masterdata::CheckMateGroup(QStringLiteral("甲组"), t, o, QStringLiteral("01")).has_value());
    EXPECT_EQ(t.at(1, masterdata::kMgFee), QStringLiteral("1200"));
}

// The save replaces every row of the group in one transaction: 120 rows land together, and a failure
// in the last row leaves the group as it was.
TEST_F(MateGroup, SaveRewritesTheGroupWholeOrNotAtAll)
{
    // The two codes alternate, so each occurs 60 times. SaveMateGroup accepts that: refusing
    // repeated goods is the work of CheckMateGroup alone.
    QList<QStringList> rows;
    for (int i = 0; i < 120; ++i)
        rows << QStringList{i % 2 ? "YP010001" : "YP010002", "名", "", "", "", "", "", QString::number(i + 1)};
    ASSERT_TRUE(masterdata::SaveMateGroup(QStringLiteral("甲组"), groupTable(rows), QStringLiteral("01")));
    EXPECT_EQ(value("select count(*) from aMateGroup where MateGroup_Name='甲组'"), "120");
    EXPECT_EQ(value("select count(distinct List_No) from aMateGroup"), "120");

    // The fault sits in the last row so that the 119 good rows before it would show up if the save
    // were not undone as a whole.
    rows.last()[0] = QString(40, QLatin1Char('X'));  // longer than the column
    EXPECT_FALSE(masterdata::SaveMateGroup(QStringLiteral("甲组"), groupTable(rows), QStringLiteral("01")));
    EXPECT_EQ(value("select count(*) from aMateGroup where MateGroup_Name='甲组'"), "120");
    // 1 + 2 + ... + 120 = 7260, so the quantities are intact as well as the number of rows.
    EXPECT_EQ(value("select sum(Mate_Num) from aMateGroup"), QString::number(120 * 121 / 2));

    // A single row now replaces 120. Any old row left behind would push the count below over 1.
    ASSERT_TRUE(masterdata::SaveMateGroup(QStringLiteral("甲组"), groupTable({{"FW010001", "针灸", "", "", "", "", "", "3"}}),
                                          QStringLiteral("01")));
    EXPECT_EQ(value("select Material_ID from aMateGroup where MateGroup_Name='甲组'"), "FW010001");
    EXPECT_EQ(value("select count(*) from aMateGroup"), "1");
}

// Two workstations saving groups at the same moment: the second waits on the numbering lock and
// both land with distinct row numbers.
TEST_F(MateGroup, TwoWorkstationsAtOnce)
{
    OtherWorkstation other("select 1 from rdb$database",
                           "execute procedure P_AMATEGROUP('乙组', 'YP01000%1', '01', '', '', 0, '', 1)", "P_AMATEGROUP");
    // The save below meets a lock only if the other workstation already holds it, so the test
    // stops here otherwise.
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    const bool saved = masterdata::SaveMateGroup(QStringLiteral("甲组"), groupTable({{"YP010002", "维C", "", "", "", "", "", "2"}}),
                                                 QStringLiteral("01"));
    // Joined before the counts, which expect the other workstation's row beside this one.
    other.join();
    EXPECT_TRUE(saved) << qPrintable(msgs.last());
    EXPECT_TRUE(other.sawWaiting());
    // Had both saves taken the same next number, this would be 1 while the row count stayed 2.
    EXPECT_EQ(value("select count(distinct List_No) from aMateGroup"), "2");
    EXPECT_EQ(value("select count(*) from aMateGroup"), "2");
}

// The grid's keys: Enter in the last row's quantity appends a row; "选择服务项目" adds a service
// item; a key released in the code column of a row whose code names no goods item empties it.
TEST_F(MateGroup, GridKeysAndServicePicker)
{
    ScriptedGroupWindow w;
    w.btnAddClick();
    QTableWidget* g = w.StringGrid1;
    // Counted after btnAddClick, so that rows the command may set up are not taken for the one
    // Enter appends.
    const int rows = g->rowCount();
    g->setCurrentCell(rows - 1, 8);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(g, &enter);
    EXPECT_EQ(g->rowCount(), rows + 1);
    // Rows count from 0, so the old row count is the index of the appended row.
    EXPECT_EQ(g->currentRow(), rows);
    EXPECT_EQ(g->currentColumn(), 8);

    w.goodsAnswers << qMakePair(QStringLiteral("FW010001"), QStringLiteral("针灸"));
    // The picked item goes into the current row, so row 1 is selected before the action runs.
    g->setCurrentCell(1, 1);
    w.NSelFW->trigger();
    EXPECT_EQ(w.pickedModes, QList<QChar>{QLatin1Char('F')});
    // GridCell and SetGridCell take the column before the row, the reverse of setCurrentCell.
    EXPECT_EQ(GridCell(g, 1, 1), QStringLiteral("FW010001"));
    EXPECT_EQ(GridCell(g, 2, 1), QStringLiteral("针灸"));
    EXPECT_TRUE(w.btnOK->isEnabled() || GridCell(g, 1, g->currentRow()).isEmpty());

    // The fixture has no goods item YP0199. The stale name in column 2 has to go together with the
    // code.
    SetGridCell(g, 1, 2, QStringLiteral("YP0199"));
    SetGridCell(g, 2, 2, QStringLiteral("旧名"));
    g->setCurrentCell(2, 1);
    // Only the release is sent. The code was put into the cell directly, so the handler must judge
    // the cell's content and not the key.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    QCoreApplication::sendEvent(g, &release);
    EXPECT_TRUE(GridCell(g, 1, 2).isEmpty());
    EXPECT_TRUE(GridCell(g, 2, 2).isEmpty());
    g->setCurrentCell(1, 1);
    QCoreApplication::sendEvent(g, &release);
    EXPECT_EQ(GridCell(g, 1, 1), QStringLiteral("FW010001"));  // a real item stays
}

// EditMateGroup: a new group opens empty in mode 'A'; a modification opens with the group's rows
// and its name fixed, and its save replaces every row of the group.
TEST_F(MateGroup, EditMateGroupNewAndModify)
{
    ASSERT_TRUE(operatorWith(QStringLiteral("ADMIN")));
    ASSERT_TRUE(masterdata::SaveMateGroup(QStringLiteral("甲组"),
                                          groupTable({{"YP010001", "阿司匹林", "", "", "", "", "", "1"},
                                                      {"YP010002", "维C", "", "", "", "", "", "2"}}),
                                          QStringLiteral("01")));
    QStringList modes;
    // The runner stands in for showing the window: it receives each one, acts on it and returns at
    // once. The two modes share this one function and are told apart by openMode.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* w = qobject_cast<masterdata::TMateGroup_F*>(window);
        if (!w) {
            // The function returns a value, so a fatal ASSERT cannot be used in it.
            ADD_FAILURE() << "not the group window";
            return 0;
        }
        QTableWidget* g = w->StringGrid1;
        // Noted before the early return below. The comparison of modes at the end then also proves
        // that the runner was called, once for each opening.
        modes << w->openMode();
        if (w->openMode() == QLatin1String("A")) {
            EXPECT_TRUE(w->eMateGroup_Name->text().isEmpty());
            EXPECT_TRUE(GridCell(g, 1, 1).isEmpty());
            return 0;
        }
        EXPECT_EQ(w->eMateGroup_Name->text(), QStringLiteral("甲组"));
        EXPECT_FALSE(w->eMateGroup_Name->isEnabled());
        EXPECT_TRUE(w->btnOK->isEnabled());
        // The title row and two members.
        EXPECT_EQ(g->rowCount(), 3);
        EXPECT_EQ(GridCell(g, 1, 1), QStringLiteral("YP010001"));
        EXPECT_EQ(GridCell(g, 1, 2), QStringLiteral("YP010002"));
        // Changes the second member's quantity from 2 to 5, which the sum at the end picks up.
        SetGridCell(g, 8, 2, QStringLiteral("5"));
        w->btnOKClick();
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        return 0;
    });
    hooks::masterdata::EditMateGroup(QLatin1Char('A'), QString());
    hooks::masterdata::EditMateGroup(QLatin1Char('E'), QStringLiteral(" and MateGroup_Name='甲组' "));
    // The runner holds a reference to the local list of modes, so it must be replaced before the
    // test returns.
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(modes, QStringList({"A", "E"}));
    EXPECT_EQ(value("select count(*) from aMateGroup where MateGroup_Name='甲组'"), "2");
    // 1 + 5 = 6. Rows added beside the old ones would give 4 rows and a sum of 9.
    EXPECT_EQ(value("select cast(sum(Mate_Num) as integer) from aMateGroup where MateGroup_Name='甲组'"), "6");
}

// The group picker's maintenance deletes every row of the chosen group, and only that group.
TEST_F(MateGroup, PickerMaintenanceDeletesAGroup)
{
    ASSERT_TRUE(masterdata::SaveMateGroup(QStringLiteral("甲组"),
                                          groupTable({{"YP010001", "阿司匹林", "", "", "", "", "", "1"},
                                                      {"YP010002", "维C", "", "", "", "", "", "2"}}),
                                          QStringLiteral("01")));
    // This group shares YP010001 with the first, so a deletion that went by goods code would be
    // noticed.
    ASSERT_TRUE(masterdata::SaveMateGroup(QStringLiteral("乙组"), groupTable({{"YP010001", "阿司匹林", "", "", "", "", "", "1"}}),
                                          QStringLiteral("01")));
    pickfix::withPicker(
        [this](TPopCode_F* p) {
            // The deletion works on the current row, so the group is located first.
            ASSERT_TRUE(p->LocateRow(QStringLiteral("MateGroup_Name"), QStringLiteral("甲组")));
            // Queued before the click, because the question is asked while the click is being
            // handled.
            msgs.answer(IDYES);
            p->btnDel->click();
            EXPECT_EQ(msgs.last(), QStringLiteral("确实要删除这条记录吗？"));
            // Leaves the picker without a choice; the deletion stands all the same.
            p->reject();
        },
        [] { return shared::PickMateGroupName(QString(), QString()); });
    EXPECT_EQ(value("select count(*) from aMateGroup where MateGroup_Name='甲组'"), "0");
    EXPECT_EQ(value("select count(*) from aMateGroup where MateGroup_Name='乙组'"), "1");
}

} // namespace PRADOMI_TEST_FILE
