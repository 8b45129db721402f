/*
 * Resolves the font names of the layouts to families found on the machine. installedFamily tries
 * the override, then its cache, then the mapping table and the list of installed families, and
 * ends at one serif family.
 */
#include "printing/engine/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace printing {

namespace {

QString& fontOverride()
{
    static QString family;
    return family;
}

struct FontMapping {
    const char* design;
    const char* installed;
};
const FontMapping kFontMappings[] = {
    {"宋体", "Noto Serif CJK SC"},   {"新宋体", "Noto Serif CJK SC"}, {"仿宋", "Noto Serif CJK SC"},
    {"仿宋_GB2312", "Noto Serif CJK SC"}, {"楷体", "Noto Serif CJK SC"}, {"楷体_GB2312", "Noto Serif CJK SC"},
    {"隶书", "Noto Serif CJK SC"},   {"黑体", "Noto Sans CJK SC"},    {"幼圆", "Noto Sans CJK SC"},
    {"微软雅黑", "Noto Sans CJK SC"}, {"Arial", "DejaVu Sans"},       {"Arial Narrow", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},       {"Times New Roman", "DejaVu Serif"}, {"Courier New", "DejaVu Sans Mono"},
};

} // namespace

void setFontOverride(const QString& family) { fontOverride() = family; }

QString installedFamily(const QString& designName)
{
    // Tested before the cache and never stored in it, so clearing the override brings the mapped
    // answers back.
    if (!fontOverride().isEmpty())
        return fontOverride();
    static QHash<QString, QString> cache;
    auto it = cache.constFind(designName);
    if (it != cache.constEnd())
        return *it;
    QString family;
    for (const FontMapping& m : kFontMappings)
        if (designName == QString::fromUtf8(m.design))
            family = QString::fromUtf8(m.installed);
    const QStringList installed = QFontDatabase::families();
    if (family.isEmpty() && installed.contains(designName))
        family = designName;
    // Also catches a mapping whose target is absent: "黑体" without "Noto Sans CJK SC" prints in the
    // serif. The cache then keeps that answer for the rest of the run.
    if (family.isEmpty() || !installed.contains(family))
        family = QStringLiteral("Noto Serif CJK SC");
    cache.insert(designName, family);
    return family;
}

} // namespace printing
