#pragma once
// The document-entry declaration the repair windows share: service lines, not goods, so no line
// copied from the one above, no remaining-order picker and no pasted item.

#include <QString>

#include "shared/docentry/tdocentryform.h"

namespace repair {

inline shared::DocEntryDeclaration RepairDocDeclaration(const QString& formClass, const QString& openKey,
                                                        const QString& iniSection)
{
    shared::DocEntryDeclaration d;
    d.formClass = formClass;
    d.openKey = openKey;
    d.iniSection = iniSection;
    d.copyPreviousLine = false;
    d.remainPicker = false;
    d.pasteItem = false;
    return d;
}

} // namespace repair
