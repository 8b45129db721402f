/*
 * Records a test failure for each box it is asked to show and returns an answer at once, so the
 * calling code runs on without waiting for a user.
 */
#include "support/unscriptedboxes.h"

#include <gtest/gtest.h>

int UnscriptedBoxes::messageBox(MsgKind kind, const QString& caption, const QString& text)
{
    ADD_FAILURE() << "a message box no test answers: " << caption.toStdString() << ": " << text.toStdString();
    switch (kind) {
    case MsgKind::AskYesNo:
    case MsgKind::AskWarning:
    case MsgKind::AskYesNoCancel:
        return IDNO;
    default:
        return IDOK;
    }
}

int UnscriptedBoxes::messageBox3(const QString& caption, const QString& text, const QString&, const QString&,
                                 const QString&)
{
    ADD_FAILURE() << "a three-button box no test answers: " << caption.toStdString() << ": " << text.toStdString();
    return 3;
}

int UnscriptedBoxes::inputBox(const QString& prompt, QString&, QChar, int)
{
    ADD_FAILURE() << "an input box no test answers: " << prompt.toStdString();
    // The caller's value stays as it was, since its parameter is unnamed here and not written.
    return 2;
}
