#pragma once
// A private X server (Xvfb) for tests that run the program on a real display: it takes a free
// display number itself, and is killed when the object goes.
//
//     PrivateXServer x;
//     if (!x.start(error)) GTEST_SKIP() << error;
//     env.insert("DISPLAY", x.display());
//     x.kill();  // the display goes away

#include <QString>

#include "support/childprocess.h"

class PrivateXServer {
public:
    PrivateXServer() = default;
    ~PrivateXServer();

    // True when Xvfb is on this computer.
    static bool available();
    // Starts it and waits until it takes connections; false with the reason.
    bool start(QString& error);
    // ":<n>"
    QString display() const { return m_display; }
    qint64 pid() const { return m_child.process().processId(); }

    // Ends the server at once (SIGKILL), as a display that goes away.
    void kill();

private:
    ChildProcess m_child;
    QString m_display;
};
