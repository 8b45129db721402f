#pragma once
// What the GSP record layout forms share when they open a layout: the labels set and the inspector
// chosen.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "printing/builders/statlayout.h"

namespace printing {

// ShowStatLayout with these labels set, then the form's own adjustments.
TLayoutPrint* GspShow(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading,
                      const QList<QPair<QString, QString>>& texts = {},
                      const std::function<void(TLayoutPrint&)>& more = {});
// The inspector column of a wide acceptance: the stored Chk_Man when viewChkMan, else the label in
// its room with the 验收员 entry (the other moved off the page).
void GspInspector(TLayoutPrint& p, const TStatLayoutSpec& spec, bool viewChkMan, const QString& acceptMan);
// The inspector cell of a hand-fed layout: the row's Chk_Man when viewChkMan, else the entry.
void GspRowInspector(TLayoutPrint& p, const QString& cell, bool viewChkMan, const QString& acceptMan);

} // namespace printing
