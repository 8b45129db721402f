#pragma once
// The stock shortage and expiry warnings (TZlVar.PrintStockWarning, TZlVar.PrintExpiryWarning):
// mode 'N' at login (only under AutoWarn / AutoValidDateWarn, silent when there is nothing),
// 'Y' from the menu and the report centre (progress steps, a message when there is nothing). The
// rows come from stockwarnsql.h and print in TRptStat_F's layouts, previewed on A4.

#include <QChar>
#include <QString>
#include <QVariantList>

namespace printing {

// Right D1. The store name only labels the report and splits the rows per store; the condition is
// the caller's lot filter (alias a) with the values of its "?" marks.
void PrintStockWarning(const QString& storeName, const QString& maker, QChar mode, const QString& condition,
                       const QVariantList& values, const QString& reportDate);
// Right T0. The cut-off date as the program writes dates; the store ID limits the stock figures.
void PrintExpiryWarning(const QString& storeId, const QString& storeName, QChar mode, const QString& limitDate,
                        const QString& condition, const QVariantList& values, const QString& reportDate,
                        const QString& maker);

} // namespace printing
