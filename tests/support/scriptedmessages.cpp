/*
 * Takes the place of the message host, records each box before answering it, and replies from a
 * queue or with a fixed answer. Each instance keeps the host it replaced, so nested ones must go
 * in reverse order of their making.
 */
#include "support/scriptedmessages.h"

ScriptedMessages::ScriptedMessages() { m_previous = setMessageHost(this); }

ScriptedMessages::~ScriptedMessages() { setMessageHost(m_previous); }

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& m : shown)
        out << m.text;
    return out;
}

int ScriptedMessages::messageBox(MsgKind kind, const QString& caption, const QString& text)
{
    shown.append({kind, caption, text});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With nothing queued, a question is declined: No, or Cancel where the box offers it.
    switch (kind) {
    case MsgKind::AskWarning:
    case MsgKind::AskYesNo: return IDNO;
    case MsgKind::AskYesNoCancel: return IDCANCEL;
    default: return IDOK;
    }
}

int ScriptedMessages::messageBox3(const QString& caption, const QString& text, const QString& b1,
                                  const QString& b2, const QString& b3)
{
    shown.append({MsgKind::Info, caption, text});
    if (realWindows)
        return showMsgBox3Window(caption, text, b1, b2, b3);
    return m_box3.isEmpty() ? 3 : m_box3.takeFirst();
}

int ScriptedMessages::inputBox(const QString& prompt, QString& value, QChar kind, int maxLength)
{
    shown.append({MsgKind::Info, QStringLiteral("数据输入框"), prompt});
    if (realWindows)
        return showInputBoxWindow(prompt, value, kind, maxLength);
    if (m_inputs.isEmpty())
        return 0;
    const Input in = m_inputs.takeFirst();
    // Any choice other than 1 leaves the caller's value as it was.
    if (in.choice == 1)
        value = in.value;
    return in.choice;
}
