// The form steps of a menu row on a real window: the standard form look and the grid's saved
// layout, not stand-ins.
#include "mainwin_fixture.h"

#include <QFile>

#include "core/formlook.h"
#include "core/grid/tdatagrid.h"
#include "core/tmvars_grid.h"

namespace PRADOMI_TEST_FILE {

TEST_F(MainWinTest, QueryRowStepsLoadTheSavedLayoutAndSetUpTheLook)
{
    const QString cls = QStringLiteral("TsLogQry_F");
    FormRegistry::registerForm(cls, [](QWidget* owner) {
        auto* form = new QWidget(owner);
        form->setObjectName(QStringLiteral("TsLogQry_F"));
        auto* grid = new TDataGrid(QStringLiteral("dxDBGrid1"), form);
        grid->addColumn(QStringLiteral("Log_ID"));
        grid->addColumn(QStringLiteral("Log_Text"));
        return form;
    });
    run(QStringLiteral("NVQ"));
    QWidget* w = main->FindOpenForm(QStringLiteral("sLogQry_F"));
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    ASSERT_NE(grid, nullptr);
    // The standard look was set up (edits select their text on entry).
    EXPECT_NE(w->findChild<SelectAllOnFocus*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    grid->setColumnWidth(1, 211);
    grid->moveColumn(1, 0);
    TMVarsGrid::SaveGridLayout(grid);  // into the file the opener bound to the grid
    ASSERT_TRUE(QFile::exists(TMVarsGrid::GridLayoutFile(grid)));
    closeAll();

    run(QStringLiteral("NVQ"));
    w = main->FindOpenForm(QStringLiteral("sLogQry_F"));
    FormRegistry::registerForm(cls, {});
    ASSERT_NE(w, nullptr);
    grid = w->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    EXPECT_EQ(grid->column(0).fieldName, QStringLiteral("Log_Text"));
    EXPECT_EQ(grid->column(0).width, 211);
}

}  // namespace PRADOMI_TEST_FILE
