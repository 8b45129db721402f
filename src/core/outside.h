#pragma once
// Everything that hands work to another program goes through one seam: opening a file or link with
// the desktop's default action, printing a file, starting a program, restarting this one. The
// program uses the desktop; tests install a recording one so that nothing is started.

#include <QString>
#include <QStringList>

class IOutside {
public:
    virtual ~IOutside() = default;
    // The desktop's default action for a file, folder or address; false when nothing took it.
    virtual bool openDocument(const QString& pathOrAddress);
    // A file handed to the desktop's print action; false when no program took it.
    virtual bool printFile(const QString& file);
    // Starts program with these arguments, detached; false when it could not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments);
    // Starts this program again (argv[0], the same arguments) and tells the application to end.
    virtual bool restartProgram();
};

// The seam in force (never null: the desktop until another is set).
IOutside* outside();
// Installs one (nullptr restores the desktop); returns the previous one.
IOutside* setOutside(IOutside* o);
