/*
 * Maps edition codes to names and derives the code from the name the set-up program was started
 * by; both table lookups read the one list below.
 */
#include "installer/editions.h"

#include <QFileInfo>

namespace installer {
namespace {

struct EditionRow {
    const char* code;
    const char16_t* name;
};

constexpr EditionRow kEditions[] = {
    {"pradomi", u"诊所管理"}, {"velmora", u"进销存"},   {"quintex", u"医药管理"},
    {"sorvane", u"药店管理"}, {"keltrix", u"汽修管理"}, {"zomaru", u"汽配管理"},
    {"ferlith", u"五金销售"}, {"wardelo", u"库房管理"}, {"nubrask", u"专卖店管理"},
};

}  // namespace

QStringList EditionCodes()
{
    QStringList codes;
    for (const auto& e : kEditions)
        codes << QLatin1String(e.code);
    return codes;
}

QString EditionNameOf(const QString& code)
{
    for (const auto& e : kEditions)
        if (code == QLatin1String(e.code))
            return QString::fromUtf16(e.name);
    return {};
}

QString EditionCodeOf(const QString& startedName)
{
    const QString base = QFileInfo(startedName).fileName();
    const QString prefix = QStringLiteral("Setup_");
    // "/opt/Setup_velmora" gives "velmora". A bare "Setup_" falls through to the default. The code
    // is not checked against the table, so an unknown one is returned as it is and EditionNameOf
    // then gives an empty name.
    if (base.startsWith(prefix) && base.size() > prefix.size())
        return base.mid(prefix.size());
    return QStringLiteral("pradomi");
}

}  // namespace installer
