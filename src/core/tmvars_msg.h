#pragma once
// Message boxes and input boxes of TMVars (tmvars_msg.cpp), for files that need only these:
// TMVarsMsg::ShowInfo(...). Every box goes through messageHost(); they keep no state.

#include <QString>

#include "core/msghost.h"

class TMVarsMsg {
public:
    static void ShowError(const QString& text);
    static void ShowInfo(const QString& text);
    static void ShowWarning(const QString& text);
    static int AskWarning(const QString& text);      // IDYES / IDNO, default No
    static int AskYesNo(const QString& text);        // IDYES / IDNO, default No
    static int AskYesNoCancel(const QString& text);  // IDYES / IDNO / IDCANCEL, default Cancel
    static void ShowHelp(const QString& text);
    // True when the user answers No (keep the form open and go on editing).
    static bool AskAbandon(QChar kind);
    // 1, 2 or 3: the button pressed (3 also when closed without a button).
    static int ShowMsgBox3(const QString& caption, const QString& text, const QString& b1,
                           const QString& b2, const QString& b3);
    // 1 confirmed (value := the text), 2 cancelled, 0 closed otherwise. Kind 'D': numbers only.
    static int InputBox(const QString& prompt, QString& value, QChar kind, int maxLength);
};
