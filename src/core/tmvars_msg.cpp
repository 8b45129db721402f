/*
 * Passes the caller's text to the object behind messageHost() with a box kind and, except for the
 * three-button and input boxes, a fixed caption. Answers come back as the host gives them; only
 * AskAbandon, built on AskYesNo, turns its answer into a bool.
 */
#include "core/tmvars_msg.h"

void TMVarsMsg::ShowError(const QString& text) { messageHost()->messageBox(MsgKind::Error, QStringLiteral("出错"), text); }
void TMVarsMsg::ShowInfo(const QString& text) { messageHost()->messageBox(MsgKind::Info, QStringLiteral("提示"), text); }
void TMVarsMsg::ShowWarning(const QString& text) { messageHost()->messageBox(MsgKind::Warning, QStringLiteral("警告"), text); }
int TMVarsMsg::AskWarning(const QString& text) { return messageHost()->messageBox(MsgKind::AskWarning, QStringLiteral("警告"), text); }
int TMVarsMsg::AskYesNo(const QString& text) { return messageHost()->messageBox(MsgKind::AskYesNo, QStringLiteral("询问"), text); }
int TMVarsMsg::AskYesNoCancel(const QString& text) { return messageHost()->messageBox(MsgKind::AskYesNoCancel, QStringLiteral("询问"), text); }
void TMVarsMsg::ShowHelp(const QString& text) { messageHost()->messageBox(MsgKind::Help, QStringLiteral("帮助"), text); }

bool TMVarsMsg::AskAbandon(QChar kind)
{
    // Only a capital 'E' asks about dropping changes; other kinds, 'e' included, ask about
    // dropping newly entered data.
    const QString text = kind == QLatin1Char('E') ? QStringLiteral("确实要放弃当前所作的修改吗？")
                                                  : QStringLiteral("确实要放弃当前录入的数据吗？");
    // Yes means discard and gives false, so a caller stops closing on true and goes ahead on
    // false.
    return AskYesNo(text) == IDNO;
}

int TMVarsMsg::ShowMsgBox3(const QString& caption, const QString& text, const QString& b1,
                        const QString& b2, const QString& b3)
{
    return messageHost()->messageBox3(caption, text, b1, b2, b3);
}

int TMVarsMsg::InputBox(const QString& prompt, QString& value, QChar kind, int maxLength)
{
    return messageHost()->inputBox(prompt, value, kind, maxLength);
}

