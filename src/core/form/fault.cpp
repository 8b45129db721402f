/*
 * Turns a refused check into what the user sees: the builders pack a target, a text and a kind of
 * box into a Fault, and the reporter shows the box, then moves the focus. The row picks the route:
 * above 0 the target is a grid cell, otherwise a control. Nothing is kept between calls, so a
 * Fault can be built in one place and reported in another.
 */
#include "core/form/fault.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

#include "core/tmvars_msg.h"

Fault ControlFault(MsgKind box, const QString& text, const QString& control)
{
    return {{control, 0, 0}, text, box};
}

Fault CellFault(MsgKind box, const QString& text, int row, int col, const QString& grid)
{
    return {{grid, row, col}, text, box};
}

Fault AnsweredFault(FaultTarget target)
{
    return {std::move(target), QString(), std::nullopt};
}

void ShowMsgOfKind(MsgKind box, const QString& text)
{
    switch (box) {
    case MsgKind::Info: TMVarsMsg::ShowInfo(text); break;
    case MsgKind::Error: TMVarsMsg::ShowError(text); break;
    default: TMVarsMsg::ShowWarning(text); break;
    }
}

void ShowFault(const Fault& fault)
{
    // A fault from AnsweredFault() has no box and passes silently here, yet ReportFault still
    // moves the focus.
    if (fault.box)
        ShowMsgOfKind(*fault.box, fault.text);
}

void ReportFault(QWidget* window, const Fault& fault, const FaultCellFocus& cellFocus)
{
    ShowFault(fault);
    if (!window)
        return;
    const FaultTarget& t = fault.target;
    if (t.isCell()) {
        if (cellFocus && t.control.isEmpty()) {
            cellFocus(t.row, t.col);
            return;
        }
        const QString name = t.control.isEmpty() ? QStringLiteral("StringGrid1") : t.control;
        auto* grid = window->findChild<QTableWidget*>(name);
        if (!grid)
            return;
        grid->setFocus();
        // isCell() has already ensured a row above 0, so only its upper end is tested. For a cell
        // outside the grid, the grid just takes the focus.
        if (t.row < grid->rowCount() && t.col >= 0 && t.col < grid->columnCount())
            grid->setCurrentCell(t.row, t.col);
        return;
    }
    if (t.control.isEmpty())
        return;
    QWidget* w = window->findChild<QWidget*>(t.control);
    if (!w)
        return;
    // Unlike TMVars::SetFocusSelect, a window not shown yet (a headless check) still gets the focus.
    w->setEnabled(true);
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}
