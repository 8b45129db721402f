// Price columns under a ".Fld" layout: the operator's rights decide whether they show, the file
// only their order and width, whether the rights are applied before or after the file.
#include <QFile>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/setup.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "datagrid_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

struct Form : GridForm {
    bool shown(const char* field) const { return col(field) >= 0 && grid->isColumnVisible(col(field)); }
};

enum class Saved { None, Shown, Hidden };

}  // namespace

using RightColumns = GridDb;

TEST_F(RightColumns, RightsDecideVisibilityTheFileOrderAndWidth)
{
    ScriptedMessages msgs;
    const QString oldExe = ::Setup.ExeName, oldCaption = TMVarsForms::CurFuncCaption;
    ::Setup.ExeName = QStringLiteral("velmora");
    TMVarsForms::CurFuncCaption = QStringLiteral("入库单查询");
    struct Case {
        const char* name;
        Saved saved;
        bool granted;
        bool rightsFirst;  // the window's column rules before the layout (a linked list)
    };
    const Case cases[] = {
        {"none_granted", Saved::None, true, false},     {"none_refused", Saved::None, false, false},
        {"shown_granted", Saved::Shown, true, false},   {"shown_refused", Saved::Shown, false, false},
        {"hidden_granted", Saved::Hidden, true, false}, {"hidden_refused", Saved::Hidden, false, false},
        {"hidden_granted_rights_first", Saved::Hidden, true, true},
        {"shown_refused_rights_first", Saved::Shown, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString file;
        {
            Form f;
            file = TMVarsGrid::GridLayoutFile(f.grid);
        }
        QFile::remove(file);
        if (c.saved != Saved::None) {
            Form f;
            ASSERT_TRUE(f.grid->model()->open(kInList));
            f.grid->moveColumn(f.col("In_Amt"), 0);
            f.grid->setColumnWidth(f.col("In_Amt"), 123);
            const bool shown = c.saved == Saved::Shown;
            f.grid->setColumnVisible(f.col("In_Amt"), shown);
            f.grid->setColumnVisible(f.col("StorePos_Name"), shown);
            TMVarsGrid::SaveGridLayout(f.grid);
        }
        Form g;
        ASSERT_TRUE(g.grid->model()->open(kInList));
        if (c.rightsFirst)
            TMVarsGrid::SetRightColVisible(g.grid, QStringLiteral("In_Amt"), c.granted);
        TMVarsGrid::LoadGridLayout(g.grid);
        if (!c.rightsFirst)
            TMVarsGrid::SetRightColVisible(g.grid, QStringLiteral("In_Amt"), c.granted);
        EXPECT_EQ(g.shown("In_Amt"), c.granted);
        // A column no right governs keeps what the file says.
        EXPECT_EQ(g.shown("StorePos_Name"), c.saved != Saved::Hidden);
        if (c.saved != Saved::None) {
            EXPECT_EQ(g.col("In_Amt"), 0);
            EXPECT_EQ(g.grid->column(0).width, 123);
        }
        // "显示所有列" does not bring back a refused column.
        TMVarsGrid::ViewAllField(g.grid);
        EXPECT_EQ(g.shown("In_Amt"), c.granted);
        QFile::remove(file);
    }
    ::Setup.ExeName = oldExe;
    TMVarsForms::CurFuncCaption = oldCaption;
}

// An option that hides a price column hides it for good even with the right.
TEST_F(RightColumns, AnOptionStillHidesAPermittedPriceColumn)
{
    Form g;
    ASSERT_TRUE(g.grid->model()->open(kInList));
    TMVarsGrid::SetColVisible(g.grid, g.col("In_Amt"), false);
    TMVarsGrid::SetRightColVisible(g.grid, QStringLiteral("In_Amt"), true);
    EXPECT_FALSE(g.shown("In_Amt"));
    TMVarsGrid::LoadGridLayout(g.grid);
    EXPECT_FALSE(g.shown("In_Amt"));
}

}  // namespace PRADOMI_TEST_FILE
