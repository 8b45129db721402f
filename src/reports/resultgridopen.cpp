/*
 * Opens or restores a result window and runs one request through it in a fixed order: captions and
 * lines, the prepared callback, the optional filling, then ShowResult. The created callback is
 * passed into the launch and runs at its Columns stage, before any of that. A null return means
 * there is no window, while shown tells whether the result appeared.
 */
#include "reports/resultgridopen.h"

#include <QLabel>

#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_forms.h"
#include "shared/launchers/querylauncher.h"

namespace reports {

TResultGrid_F* OpenResultGrid(const QString& formClass, const ResultGridDeclaration& member, const ResultGridRun& run,
                              bool* shown)
{
    // Cleared first so that both early returns report false.
    if (shown)
        *shown = false;
    shared::QueryLaunch launch;
    launch.key = member.formName;
    launch.right = member.right;
    launch.caption = run.reportName;
    launch.formClass = formClass;
    launch.grids = member.layoutFile ? QStringList{QStringLiteral("dxDBGrid1")} : QStringList{};
    launch.columnVisibility = member.columnRules;
    launch.moveCaller = false;
    launch.extras = [&run](QWidget* window, shared::LaunchStage stage) {
        auto* grid = qobject_cast<TResultGrid_F*>(window);
        if (grid && stage == shared::LaunchStage::Columns && run.created)
            run.created(grid);
    };
    auto* grid = qobject_cast<TResultGrid_F*>(shared::OpenQueryForm(launch));
    if (!grid)
        return nullptr;

    grid->setWindowTitle(run.reportName);
    TDBVarOpLog::SetFuncCaption(run.reportName);
    if (!run.title.isEmpty())
        grid->lTitle->setText(run.title);
    grid->pSubTitle->setText(run.subTitle);
    if (grid->pHInt)
        grid->pHInt->setText(run.hint);
    grid->pFooter->setText(run.footer);
    if (run.prepared)
        run.prepared(grid);

    if (run.fill) {
        grid->SetProgress(QString());
        const bool filled = run.fill([grid](const QString& text) {
            grid->SetProgress(text);
            TDBVarProgress::StepBusy(1);
        });
        // A stopped filling still returns the window, but skips ShowResult.
        if (!filled)
            return grid;
    }
    const bool ok = grid->ShowResult();
    if (shown)
        *shown = ok;
    return grid;
}

} // namespace reports
