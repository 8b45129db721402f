#pragma once
// How the report centre shows a result grid: the viewer opened once (right, size, layout, look,
// column rules, key) or the open one restored; then captioned with the report, its lines written,
// the work table filled with the progress in its bar, and the result shown. A filling that stops
// leaves the grid as it was.

#include <QString>
#include <functional>

#include "reports/tresultgrid_f.h"

namespace reports {

struct ResultGridRun {
    QString reportName;  // the caption
    QString subTitle, hint, footer;
    QString title;       // the bar's title; empty: as declared
    // The member's own set-up on first opening, after its column rules.
    std::function<void(TResultGrid_F*)> created;
    // The member's own part of each request (month captions), before the filling.
    std::function<void(TResultGrid_F*)> prepared;
    // Fills the work table; false when stopped or failed. None: nothing to fill.
    std::function<bool(const std::function<void(const QString&)>& progress)> fill;
};

// The viewer of the registered class, or nullptr when the right was refused or it could not be
// made. shown: whether the result was shown.
TResultGrid_F* OpenResultGrid(const QString& formClass, const ResultGridDeclaration& member, const ResultGridRun& run,
                              bool* shown = nullptr);

} // namespace reports
