// The company unit and staff queries on the real schema, opened from the main menu through the
// query launcher: single instance, rights, size, conditions, the statement run and the layout.
#include "queries_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

#include <stdexcept>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/formregistry.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "masterdata/register.h"
#include "masterdata/tqryccomunit_f.h"
#include "masterdata/tstuffqry_f.h"
#include "support/formdriver.h"
#include "support/menuwindows.h"

namespace PRADOMI_TEST_FILE {

// One query window as the menu tests see it. item goes to run(), key is the name looked up in
// OpenForms and by FindOpenForm, right is the single code granted before opening, and formClass is
// compared with the meta object's class name. caption is both the expected window title and the
// source of the layout file name.
struct Launcher {
    const char* item;
    const char* key;
    const char* right;
    QString caption;
    const char* formClass;
};

// Built on the first call and shared by reference. The opening test and the layout test both loop
// over it, so a new row is covered by both; the layout test casts the window to
// shared::TQueryForm, so the row's window has to derive from that.
const QList<Launcher>& launchers()
{
    static const QList<Launcher> rows{
        {"NCE", "QrycComUnit_F", "CE", QStringLiteral("单位信息查询"), "TQrycComUnit_F"},
        {"NCK", "StuffQry_F", "CK", QStringLiteral("员工查询"), "TStuffQry_F"},
    };
    return rows;
}

// Opens once; a second call restores and fronts the window without asking for the right again;
// a refused right opens nothing.
TEST_F(MasterQueryTest, MenuOpensEachQueryOnceAndFrontsItWithoutARightCheck)
{
    // Each pass has to end with the window closed and the messages cleared, because the next row
    // expects exactly one child window and no message.
    for (const Launcher& l : launchers()) {
        SCOPED_TRACE(l.item);
        const QString key = QString::fromLatin1(l.key);
        setOperator(QStringLiteral("CLERK01"), {QString::fromLatin1(l.right)});
        run(QString::fromLatin1(l.item));
        QWidget* w = main->FindOpenForm(key);
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), l.formClass);
        EXPECT_EQ(w->windowTitle(), l.caption);
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(key));
        ASSERT_EQ(children().size(), 1);

        // The right taken away: the open window still comes forward, restored, without a box.
        setRights({});
        // Minimised first, so that the checks after the second run can tell a restored window from
        // one that was merely activated. Being neither minimised nor maximised afterwards means it
        // came back in its normal state.
        frame(w)->showMinimized();
        run(QString::fromLatin1(l.item));
        EXPECT_EQ(children().size(), 1);
        EXPECT_EQ(main->MdiArea->activeSubWindow(), frame(w));
        EXPECT_FALSE(frame(w)->isMinimized());
        EXPECT_FALSE(frame(w)->isMaximized());
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));

        // The window must be gone before the refused call below. While it is open, the menu item
        // only fronts it and the right is not asked for.
        closeWindow(w);
        EXPECT_TRUE(children().isEmpty());
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(key));

        // Without the right nothing opens.
        run(QString::fromLatin1(l.item));
        EXPECT_TRUE(children().isEmpty());
        EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(key));
        // The refusal above left its message in the list, which would fail the next row's check
        // that nothing was shown.
        msgs.clear();
    }
}

TEST_F(MasterQueryTest, MenuRowsFindTheirControlsOnTheRegisteredWindows)
{
    // Comparing with an empty list, instead of testing for emptiness, makes a failure show the
    // entries that were returned.
    EXPECT_EQ(menuWindowProblems(main.get()), QStringList());
}

// On a 1024 screen the frame is 1022 wide and on 1280 it is 1278; on 800 it is maximised and its
// width is not checked. 1280 comes after 800, so a maximised state carried over to the next window
// would show.
TEST_F(MasterQueryTest, WidthIsTheScreenLessTwoAndAnEightHundredScreenMaximises)
{
    struct Case {
        int screen;
        bool maximised;
    };
    for (const Case c : {Case{1024, false}, Case{800, true}, Case{1280, false}}) {
        SCOPED_TRACE(c.screen);
        // Set before opening, since the size is decided while the window opens.
        shared::SetLauncherScreenWidth(c.screen);
        shared::OpenStuffQry();
        QWidget* w = main->FindOpenForm(QStringLiteral("StuffQry_F"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(frame(w)->isMaximized(), c.maximised);
        if (!c.maximised)
            EXPECT_EQ(frame(w)->width(), c.screen - 2);
        // Without this close the next pass would find the single instance still open and front it
        // at its old size.
        closeWindow(w);
    }
}

// A caller in normal state other than the main window goes to the top left corner first.
TEST_F(MasterQueryTest, NormalStateCallerMovesToTheCorner)
{
    shared::OpenQrycComUnit();
    QWidget* units = main->FindOpenForm(QStringLiteral("QrycComUnit_F"));
    ASSERT_NE(units, nullptr);
    // Moved off the corner first, so that the position (0, 0) below can only come from the
    // launcher call. The form is passed as the caller, but it is its frame that moves.
    frame(units)->move(40, 30);
    shared::OpenStuffQry(units);
    EXPECT_EQ(frame(units)->pos(), QPoint(0, 0));
}

// A window that fails while it is made: the error is shown, painting resumes, the key is not kept,
// and the next call opens the window.
TEST_F(MasterQueryTest, FailureWhileCreatingKeepsNoKeyAndResumesPainting)
{
    const QString cls = QStringLiteral("TStuffQry_F");
    // Replaces the factory registered for this class with one that throws. The registry goes by
    // the class name, while OpenForms goes by the key without the leading T.
    FormRegistry::registerForm(cls, [](QWidget*) -> QWidget* { throw std::runtime_error("no window"); });
    shared::OpenStuffQry();
    EXPECT_EQ(msgs.last(), QStringLiteral("no window"));
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("StuffQry_F")));
    // Qt does not repaint a widget while its updates are disabled, so a main window left in that
    // state would look frozen after the error.
    EXPECT_TRUE(main->updatesEnabled());
    EXPECT_TRUE(children().isEmpty());

    // Puts the real factory back. The checks before it are EXPECT and not ASSERT, so a failing one
    // still reaches this line.
    masterdata::registerMasterData();
    msgs.clear();
    shared::OpenStuffQry();
    EXPECT_NE(main->FindOpenForm(QStringLiteral("StuffQry_F")), nullptr);
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(MasterQueryTest, CompanyUnitConditionFillsTheGridWithItsCount)
{
    // Two of the three names contain 北京, so the condition below has to give 2 rows out of 3.
    const QStringList units{"01", "02", "03"};
    const QStringList names{QStringLiteral("北京总店"), QStringLiteral("北京西单店"), QStringLiteral("上海分店")};
    for (int i = 0; i < units.size(); ++i)
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level) "
                                                      "values(?, ?, '02')"),
                                       {units[i], names[i]}));
    run(QStringLiteral("NCE"));
    auto* w = qobject_cast<TQrycComUnit_F*>(main->FindOpenForm(QStringLiteral("QrycComUnit_F")));
    ASSERT_NE(w, nullptr);
    // Only the first four captions are compared; fields offered after them can change without
    // touching this test.
    EXPECT_EQ(w->offeredCaptions().mid(0, 4),
              QStringList({QStringLiteral("单位编号"), QStringLiteral("单位名称"), QStringLiteral("简码"),
                           QStringLiteral("单位级别")}));

    FormDriver d(w);
    // The field is chosen before the operator and the value, because it decides which editor is
    // shown and can preset the operator, as 序号 does in the staff window.
    w->chooseField(QStringLiteral("单位名称"));
    w->eCondition->setCurrentText(QStringLiteral("包含"));
    ASSERT_TRUE(d.type(QStringLiteral("eString"), QStringLiteral("北京")));
    ASSERT_TRUE(d.click(QStringLiteral("btnAddCondi")));
    // Checks that the condition was really added before bAppend runs the query; otherwise the grid
    // would hold all three units.
    ASSERT_EQ(w->conditions().count(), 1);
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));

    // Nothing but the conditions follows the base SQL.
    const shared::SqlTerm sql = w->QuerySql();
    EXPECT_EQ(sql.sql, QStringLiteral(" select * from V_cComUnit where 1=1 ") + w->conditions().sql().sql);
    EXPECT_EQ(sql.values, w->conditions().sql().values);

    TDataGrid* g = w->grid();
    EXPECT_EQ(w->query()->rowCount(), 2);
    const int nameCol = g->columnIndex(QStringLiteral("ComUnit_Name"));
    ASSERT_GE(nameCol, 0);
    // Two blanks stand before the count here, while the staff window's footer has a full-width
    // colon. Each text is checked as it is.
    EXPECT_EQ(g->footerText(nameCol), QStringLiteral("记录数  2"));
    // Sorted by unit number to begin with.
    const int idCol = g->columnIndex(QStringLiteral("ComUnit_ID"));
    EXPECT_TRUE(g->column(idCol).sorted && !g->column(idCol).sortDescending);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// 单位级别 is picked as a code; 录入日期 takes a date, and a unit without an input date never matches.
TEST_F(MasterQueryTest, CompanyUnitLevelAndInputDateConditions)
{
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level, Input_Date) "
                                                  "values('01', '甲', '02', '2026-01-05')")));
    // This date lies before 2026-12-31, so a plain comparison would return the unit too. The
    // single row expected below shows that it is left out.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level, Input_Date) "
                                                  "values('02', '乙', 'ZZ', '1900-01-01')")));
    shared::OpenQrycComUnit();
    auto* w = qobject_cast<TQrycComUnit_F*>(main->FindOpenForm(QStringLiteral("QrycComUnit_F")));
    ASSERT_NE(w, nullptr);

    w->chooseField(QStringLiteral("单位级别"));
    EXPECT_EQ(w->chosenKind(), shared::FieldKind::Code);
    // isVisibleTo asks whether the editor would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_TRUE(w->eCode->isVisibleTo(w));

    w->chooseField(QStringLiteral("录入日期"));
    EXPECT_EQ(w->chosenKind(), shared::FieldKind::Date);
    EXPECT_TRUE(w->eDate->isVisibleTo(w));
    // The operator's text begins with a blank. A combo box that is not editable ignores
    // setCurrentText when no item matches exactly.
    w->eCondition->setCurrentText(QStringLiteral(" <="));
    w->eDate->setDate(QDate(2026, 12, 31));
    w->AddCondition();
    ASSERT_TRUE(w->RunQuery());
    ASSERT_EQ(w->query()->rowCount(), 1);
    EXPECT_EQ(w->query()->value(0, QStringLiteral("ComUnit_ID")).toString(), QStringLiteral("01"));

    // Without a condition both come back; a level with no customer type shows an empty 单位级别.
    w->ClearConditions();
    ASSERT_TRUE(w->RunQuery());
    ASSERT_EQ(w->query()->rowCount(), 2);
    // No row order is assumed, so the unit is found by its number. A view that dropped units with
    // an unknown level would already fail the count of 2.
    for (int r = 0; r < 2; ++r)
        if (w->query()->value(r, QStringLiteral("ComUnit_ID")).toString() == QLatin1String("02"))
            EXPECT_TRUE(w->query()->value(r, QStringLiteral("ClientType_Name")).toString().isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

TEST_F(MasterQueryTest, StaffQueryRunsOnTheTableWithoutUnitOrOwnRecordsTerms)
{
    // Numbers 1 to 4, so the condition " >=" with 3 keeps numbers 3 and 4, the 2 rows expected
    // below.
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into aStuff(Stuff_ID, Stuff_Name) values(?, ?)"),
                                       {i, QStringLiteral("员工%1").arg(i)}));
    // An operator whose group holds the own-records codes: staff have no such column, no term.
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("CK"), QStringLiteral("VT"), QStringLiteral("XF")});
    // Both flags and a current unit are set so that a term built from them would have something to
    // add and be caught by the checks on the SQL.
    CurOperator.Power_VT = CurOperator.Power_XF = true;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    run(QStringLiteral("NCK"));
    auto* w = qobject_cast<TStuffQry_F*>(main->FindOpenForm(QStringLiteral("StuffQry_F")));
    ASSERT_NE(w, nullptr);

    // 序号: the number editor with " >=" chosen.
    w->chooseField(QStringLiteral("序号"));
    EXPECT_EQ(w->chosenKind(), shared::FieldKind::Number);
    EXPECT_TRUE(w->eInt->isVisibleTo(w));
    EXPECT_FALSE(w->eString->isVisibleTo(w));
    EXPECT_EQ(w->eCondition->currentText(), QStringLiteral(" >="));
    w->eInt->setText(QStringLiteral("3"));
    w->AddCondition();
    ASSERT_TRUE(w->RunQuery());

    const shared::SqlTerm sql = w->QuerySql();
    EXPECT_EQ(sql.sql, QStringLiteral(" select * from aStuff where 1=1 ") + w->conditions().sql().sql);
    // The comparison above takes the conditions' own text on both sides, so a term slipped in
    // there would pass it. These three checks look at the whole statement, whatever the case of
    // its letters.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("ComUnit_ID"), Qt::CaseInsensitive));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("Input_Man"), Qt::CaseInsensitive));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("Co_Seller"), Qt::CaseInsensitive));
    EXPECT_EQ(w->query()->rowCount(), 2);
    const int nameCol = w->grid()->columnIndex(QStringLiteral("Stuff_Name"));
    EXPECT_EQ(w->grid()->footerText(nameCol), QStringLiteral("记录数：2"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// Closing saves the grid layout into its ".Fld" file; the next window loads it.
TEST_F(MasterQueryTest, ClosingSavesTheLayoutAndReopeningRestoresIt)
{
    for (const Launcher& l : launchers()) {
        SCOPED_TRACE(l.item);
        const QString key = QString::fromLatin1(l.key);
        run(QString::fromLatin1(l.item));
        auto* w = qobject_cast<shared::TQueryForm*>(main->FindOpenForm(key));
        ASSERT_NE(w, nullptr);
        TDataGrid* g = w->grid();
        const int col = g->columnCount() - 1;
        // Moving the last column to the front changes something only when there are at least two
        // columns.
        ASSERT_GT(col, 0);
        // Kept before the move, since afterwards the same index stands for another column. The
        // width is set before the move for the same reason.
        const QString field = g->column(col).fieldName;
        g->setColumnWidth(col, 177);
        g->moveColumn(col, 0);
        const QString file = TMVarsGrid::GridLayoutFile(g);
        // The name comes from the caption through PinyinCode8, so changing a window's caption can
        // make it look for a different layout file.
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("om") + TMVarsPinyin::PinyinCode8(l.caption) + QStringLiteral(".Fld"));
        // A file left by an earlier run would satisfy the check below; with it removed, only the
        // close can have written it.
        QFile::remove(file);
        closeWindow(w);
        EXPECT_TRUE(QFile::exists(file)) << qPrintable(file);

        run(QString::fromLatin1(l.item));
        // Window and grid are looked up again, because the old pointers belong to the window that
        // was closed.
        w = qobject_cast<shared::TQueryForm*>(main->FindOpenForm(key));
        ASSERT_NE(w, nullptr);
        g = w->grid();
        EXPECT_EQ(g->column(0).fieldName, field);
        EXPECT_EQ(g->column(0).width, 177);
        closeWindow(w);
    }
}

}  // namespace PRADOMI_TEST_FILE
