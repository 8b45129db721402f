/*
 * Sends message boxes and input requests to one current host: an installed one, or the built-in
 * window host while g_host is null. The built-in host picks icon, buttons and default button from
 * the message kind and turns Qt's answer into the callers' button codes. It passes the
 * three-button and input dialogs on to free functions.
 */
#include "core/msghost.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class WindowMessageHost : public IMessageHost {
public:
    int messageBox(MsgKind kind, const QString& caption, const QString& text) override
    {
        QMessageBox box;
        box.setWindowTitle(caption);
        box.setText(text);
        switch (kind) {
        case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgKind::Info: box.setIcon(QMessageBox::Information); break;
        case MsgKind::Warning:
        case MsgKind::AskWarning: box.setIcon(QMessageBox::Warning); break;
        case MsgKind::AskYesNo:
        case MsgKind::AskYesNoCancel: box.setIcon(QMessageBox::Question); break;
        case MsgKind::Help: box.setIcon(QMessageBox::NoIcon); break;
        }
        // The default is No or Cancel, so pressing Enter on an untouched question does not answer
        // Yes.
        switch (kind) {
        case MsgKind::AskWarning:
        case MsgKind::AskYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
        case MsgKind::AskYesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Cancel);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
        }
        // Escape or closing the box ends here too: Qt then answers No on a Yes/No box and Cancel
        // on the three-button one.
        switch (box.exec()) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Cancel: return IDCANCEL;
        default: return IDOK;
        }
    }

    int messageBox3(const QString& caption, const QString& text, const QString& b1,
                    const QString& b2, const QString& b3) override;
    int inputBox(const QString& prompt, QString& value, QChar kind, int maxLength) override;
};

WindowMessageHost g_windowHost;
IMessageHost* g_host = nullptr;

} // namespace

int WindowMessageHost::messageBox3(const QString& caption, const QString& text, const QString& b1,
                                   const QString& b2, const QString& b3)
{
    return showMsgBox3Window(caption, text, b1, b2, b3);
}

int WindowMessageHost::inputBox(const QString& prompt, QString& value, QChar kind, int maxLength)
{
    return showInputBoxWindow(prompt, value, kind, maxLength);
}

IMessageHost* messageHost() { return g_host ? g_host : &g_windowHost; }

IMessageHost* setMessageHost(IMessageHost* host)
{
    // Reading through messageHost() gives the window host instead of null, so the result can be
    // passed back later to restore it. The host is not owned here and must live as long as it is
    // installed.
    IMessageHost* old = messageHost();
    g_host = host;
    return old;
}
