#pragma once
// The installation steps, without windows: the files (the edition's folder, its backup folders,
// launchers, write bits, the server's alias line, the log) and the database (the server's stop and
// start when one is configured, the connection file, the connection test). They report progress to
// an IStepView; what went wrong is kept in Failed, so that the finish page can name it.

#include <QString>
#include <QStringList>

namespace installer {

class TMVars;

class IStepView {
public:
    virtual ~IStepView() = default;
    virtual void StepProgress(int n) = 0;
    virtual void ShowHint(const QString& text) = 0;
    // The pause between two server steps.
    virtual void Pause() = 0;
};

struct StepResult {
    QStringList Failed;  // the messages of the steps that failed, in order
};

// False when the edition's folder could not be installed (the caller says "文件复制失败！").
bool CopyProgramFiles(TMVars& vars, IStepView& view, StepResult& result);
// Ends early after a failed server start; the connection test's outcome is the last step text.
void SetUpServer(TMVars& vars, IStepView& view, StepResult& result);

// The alias line of the edition's database in the server's "databases.conf" (FbServerDir),
// appended when the file does not hold it yet; false when it could not be written.
bool AddAliasLine(const TMVars& vars);
// Opens the installed database as the program's first start does (the database made when missing);
// false after the failure was shown.
bool ConnectInstalledDatabase(const TMVars& vars);

}  // namespace installer
