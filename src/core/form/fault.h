#pragma once
// A refused check of a document or a window: what to focus, the text, and the box that shows it.
// Checks return std::optional<Fault> (nothing: accepted) and touch no window; ReportFault shows
// the refusal and puts the cursor on its control or cell, the same way for every window.
//
//     if (std::optional<Fault> f = ValidateInMemo(draft)) {
//         ReportFault(this, *f, [this](int row, int col) { focusFaultCell(row, col); });
//         return true;
//     }

#include <QString>
#include <functional>
#include <optional>

#include "core/msghost.h"

class QWidget;

struct FaultTarget {
    QString control;  // objectName of the control to focus; with a row, the grid (empty: the window's line grid)
    int row = 0;      // grid row of the cell (1 = first line); 0 for a control
    int col = 0;      // the cell's column

    bool isCell() const { return row > 0; }
    bool operator==(const FaultTarget&) const = default;
};

struct Fault {
    FaultTarget target;
    QString text;
    // Error, Info or Warning; none when the check has asked its question already and the answer
    // refused (nothing more is shown).
    std::optional<MsgKind> box = MsgKind::Warning;
};

// Builders for the checks.
Fault ControlFault(MsgKind box, const QString& text, const QString& control);
Fault CellFault(MsgKind box, const QString& text, int row, int col, const QString& grid = QString());
// A refusal whose question was asked (and answered No) by the check itself.
Fault AnsweredFault(FaultTarget target);

// The grid cell focus a window supplies when its cells need more than the grid's current cell
// (a document window tracks the cell it left).
using FaultCellFocus = std::function<void(int row, int col)>;

// The one reporter: shows the text in the system's box of its kind, then focuses the target in
// window: a control found by objectName (enabled, focused, its text selected), or a cell, through
// cellFocus when given and the target names no grid, else the named grid's (or "StringGrid1"'s)
// current cell. A target that is not there is skipped; the box is shown all the same.
void ReportFault(QWidget* window, const Fault& fault, const FaultCellFocus& cellFocus = {});

// Only the box of ReportFault (no window).
void ShowFault(const Fault& fault);
// The system's box of that kind (warning for any other kind).
void ShowMsgOfKind(MsgKind box, const QString& text);
