#pragma once
// Scripted answers for every message box and input dialog, so that no test blocks on a window.
// Install one for the life of a test; each box is recorded, and answered from the queue (or with
// its default button when the queue is empty).

#include <QList>
#include <QString>
#include <QStringList>

#include "core/msghost.h"

struct ShownMessage {
    MsgKind kind;
    QString caption;
    QString text;
};

class ScriptedMessages : public IMessageHost {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    // Answers for the fixed boxes (IDYES, IDNO, IDCANCEL, IDOK), taken in order.
    void answer(int button) { m_answers.append(button); }
    // Answers for ShowMsgBox3 (1, 2 or 3).
    void answerBox3(int choice) { m_box3.append(choice); }
    // Answers for InputBox: the choice and, for choice 1, the typed value.
    void answerInput(int choice, const QString& value = QString()) { m_inputs.append({choice, value}); }

    // When true, ShowMsgBox3 and InputBox open their real windows (to be driven by the test, e.g.
    // from a QTimer::singleShot); the boxes those windows raise are still scripted here.
    bool realWindows = false;

    QList<ShownMessage> shown;
    QStringList texts() const;
    // Text of the last box shown, or empty.
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); }

    int messageBox(MsgKind kind, const QString& caption, const QString& text) override;
    int messageBox3(const QString& caption, const QString& text, const QString& b1,
                    const QString& b2, const QString& b3) override;
    int inputBox(const QString& prompt, QString& value, QChar kind, int maxLength) override;

private:
    struct Input { int choice; QString value; };
    QList<int> m_answers;
    QList<int> m_box3;
    QList<Input> m_inputs;
    IMessageHost* m_previous = nullptr;
};
