#pragma once
// The start of a save in an entry window: the save button is disabled while the check runs and
// enabled again when the check refuses (refused() true). True when the save may go on.

#include <QWidget>
#include <functional>

inline bool SaveCheckPassed(QWidget* saveButton, const std::function<bool()>& refused)
{
    saveButton->setEnabled(false);
    if (!refused())
        return true;
    saveButton->setEnabled(true);
    return false;
}
