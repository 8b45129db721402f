#pragma once
// Design fonts (the Windows names the layouts are designed with) mapped to installed families.

#include <QString>

namespace printing {

// The installed family that prints a design font ("宋体" → "Noto Serif CJK SC", "黑体" →
// "Noto Sans CJK SC", ...); an installed design name stays; anything else falls back to the serif.
QString installedFamily(const QString& designName);
// One family for every design font while set (tests print under a font whose PDF text reads back
// exactly); empty: the mapping.
void setFontOverride(const QString& family);

} // namespace printing
