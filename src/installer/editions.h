#pragma once
// The editions the set-up program installs: the code is the program's name in the installed folder
// ("FB_" + code), the name the one on the windows and launchers.

#include <QString>
#include <QStringList>

namespace installer {

// The nine edition codes in the order the package lays them out.
QStringList EditionCodes();
// The Chinese name of an edition ("诊所管理" for "pradomi"); empty for any other code.
QString EditionNameOf(const QString& code);
// The edition a set-up program started as "Setup_" + code installs; a program started under
// another name installs the clinic edition.
QString EditionCodeOf(const QString& startedName);

}  // namespace installer
