#pragma once
// Readable Qt values in GoogleTest failure messages.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.toString().toStdString(); }
// Qt text streamed into a failure message: EXPECT_TRUE(ok) << error;
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
