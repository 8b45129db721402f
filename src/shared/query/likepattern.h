#pragma once

#include <QString>

namespace shared {

// A bound LIKE pattern that finds `text` anywhere in the column, its "%", "_" and "\" taken literally:
// pair it with `like ? escape '\'` (cast the parameter to varchar where the column is shorter).
inline QString LikeContains(const QString& text)
{
    QString p;
    p.reserve(text.size() + 2);
    p += QLatin1Char('%');
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            p += QLatin1Char('\\');
        p += c;
    }
    p += QLatin1Char('%');
    return p;
}

} // namespace shared
