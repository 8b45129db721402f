#pragma once
// The front desk's printer and drawer ports. A port is named as the shop knows it ("LPT1",
// "COM2") and written as a file: a name holding ".txt" is that text file; "LPTn" and "COMn" are the
// device files set in section [Ports] of "APara.ini" (key = the port name), else /dev/lp(n-1) and
// /dev/ttyS(n-1); any other name is taken as a device path as it stands.

#include <QByteArray>
#include <QString>

namespace sales::posport {

// A port name holding ".txt" is a text file, not a device.
bool IsTextFile(const QString& port);
QString DevicePath(const QString& port);
// Writes bytes to the port: a ".txt" file is replaced, a device (or the file set for it) receives
// them after what it had. False when the port cannot be opened or written; why then holds the
// system's reason.
bool Write(const QString& port, const QByteArray& bytes, QString* why = nullptr);

}  // namespace sales::posport
