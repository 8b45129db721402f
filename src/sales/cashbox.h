#pragma once
// The cash at hand since the last hand-over: one number in "NowCasherAmt.emd" in the program folder.
// One writer for every place that takes or moves cash (a sale, its change, the hand-over, a card
// top-up), always after its database work has committed. Only cash counts: money taken from a
// stored-value card (payment mode -1) never reaches the drawer.

#include <QString>
#include <memory>

class StagedFile;

namespace sales::cashbox {

QString File();
// What the file holds (0 when it is missing or unreadable).
double Amount();
// Replaces the amount (the hand-over's new balance, the adjustment).
bool SetAmount(double amount);
// The same with the amount as the hand-over shows it ("50.00"); the text is kept as it is typed.
bool SetAmountText(const QString& amount);
// Adds an amount taken or given back (negative); false when the file could not be written.
bool Add(double amount);
// The file with amount added, written and synced on a thread of its own while a save commits, to
// be placed once it has; null when there is nothing to stage (no amount, no file yet, or the
// file would not change): Add after the commit then does what is left.
std::unique_ptr<StagedFile> StageAdd(double amount);
// The cash a document of this payment mode and real amount put in the drawer.
double CashOf(const QString& amtModeId, const QString& realAmt);

}  // namespace sales::cashbox
