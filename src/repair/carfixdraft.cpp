/*
 * Converts the accessory check boxes to a string of ones and zeros and back, character by
 * position.
 */
#include "repair/carfixdraft.h"

namespace repair {

QString CarFixDraft::GetCheckItems() const
{
    QString flags;
    flags.reserve(kCheckItemCount);
    for (bool on : CheckItems)
        flags += on ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void CarFixDraft::SetCheckItems(const QString& flags)
{
    // The double bound ignores characters past the last box.
    for (int i = 0; i < kCheckItemCount && i < flags.size(); ++i)
        CheckItems[i] = flags.at(i) == QLatin1Char('1');
}

} // namespace repair
