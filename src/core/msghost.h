#pragma once
// Every message box and small input dialog of the program goes through one host. The default host
// shows real modal windows; tests install a scripted host so that nothing ever blocks on a dialog.

#include <QString>

enum class MsgKind { Error, Info, Warning, AskWarning, AskYesNo, AskYesNoCancel, Help };

// Button codes as the callers know them.
enum MsgButton { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

class IMessageHost {
public:
    virtual ~IMessageHost() = default;
    // A fixed-caption box; returns the button code pressed.
    virtual int messageBox(MsgKind kind, const QString& caption, const QString& text) = 0;
    // The three-button window; returns 1, 2 or 3.
    virtual int messageBox3(const QString& caption, const QString& text, const QString& b1,
                            const QString& b2, const QString& b3) = 0;
    // The one-line input window; returns its Choice (1 OK, 2 cancel, 0 closed) and sets value on 1.
    virtual int inputBox(const QString& prompt, QString& value, QChar kind, int maxLength) = 0;
};

// The host in force. Never null: the window host is used until another is set.
IMessageHost* messageHost();
// Installs a host (nullptr restores the window host). Returns the previous one.
IMessageHost* setMessageHost(IMessageHost* host);

// The real windows behind messageBox3 and inputBox (TmyMsgBox_F, TmyInputQuery_F), shown modally.
int showMsgBox3Window(const QString& caption, const QString& text, const QString& b1,
                      const QString& b2, const QString& b3);
int showInputBoxWindow(const QString& prompt, QString& value, QChar kind, int maxLength);
