#include "sales/posport.h"

#include <QFile>
#include <QRegularExpression>

#include "core/tdbvar_setup.h"

namespace sales::posport {

bool IsTextFile(const QString& port) { return port.contains(QLatin1String(".txt"), Qt::CaseInsensitive); }

QString DevicePath(const QString& port)
{
    const QString name = port.trimmed();
    if (IsTextFile(name))
        return name;
    static const QRegularExpression numbered(QStringLiteral("^(LPT|COM)([1-9][0-9]?)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numbered.match(name);
    if (!m.hasMatch())
        return name;
    const QString key = name.toUpper();
    const QString set = TDBVarSetup::ReadAPara(QStringLiteral("Ports"), key, QString()).trimmed();
    if (!set.isEmpty())
        return set;
    const int n = m.captured(2).toInt() - 1;
    return (m.captured(1).toUpper() == QLatin1String("LPT") ? QStringLiteral("/dev/lp") : QStringLiteral("/dev/ttyS"))
           + QString::number(n);
}

bool Write(const QString& port, const QByteArray& bytes, QString* why)
{
    // A port is a stream: a file standing in for a device keeps what came before, so a receipt and
    // the drawer pulse after it both stay as the device received them. A ".txt" name is replaced.
    const QString path = DevicePath(port);
    const bool textFile = IsTextFile(port);
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly | (textFile ? QIODevice::Truncate : QIODevice::Append) | QIODevice::Unbuffered)
                    && f.write(bytes) == bytes.size() && f.flush();
    if (!ok && why)
        *why = f.errorString();
    f.close();
    return ok;
}

}  // namespace sales::posport
