#pragma once
// Keys typed on a real X server as a user types them (through the XTest extension), into the
// window of a program running there. libX11 and libXtst are loaded when first needed, so the tests
// build without their headers; available() is false when either is missing.
//
//     XKeyboard keys(x.display());
//     ASSERT_TRUE(keys.focusWindowOf(program.pid())) << keys.error();
//     ASSERT_TRUE(keys.type("admin\n")) << keys.error();
//
// The connection closes with the object: let it go before the server is killed (Xlib ends the
// process on a connection that breaks).

#include <QString>

class XKeyboard {
public:
    explicit XKeyboard(const QString& display);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // True when libX11 and libXtst can be loaded.
    static bool available();
    bool ok() const { return m_display != nullptr; }
    QString error() const { return m_error; }

    // Gives the keyboard focus to the process's top-level window that is on the screen (the
    // topmost one when several are); false when it has none within the timeout.
    bool focusWindowOf(qint64 pid, int timeoutMs = 10000);
    // Presses and releases a key for each character: lower-case letters, digits and "\n" (Return).
    bool type(const QString& text);

private:
    void* m_display = nullptr;
    QString m_error;
};
