#pragma once
// The system's Firebird server as the set-up program stops and starts it: through the commands the
// shipped settings configure (FbStopCommand, FbStartCommand). Tests install one that records.

#include <QString>

namespace installer {

class ServerControl {
public:
    virtual ~ServerControl() = default;
    // Runs the command to its end; true when it succeeded.
    virtual bool stopServer(const QString& command);
    virtual bool startServer(const QString& command);

protected:
    static bool runCommand(const QString& command);
};

// The one in force (never null: the commands run until another is set).
ServerControl* serverControl();
// Installs one (nullptr restores the commands); returns the previous one.
ServerControl* setServerControl(ServerControl* control);

}  // namespace installer
