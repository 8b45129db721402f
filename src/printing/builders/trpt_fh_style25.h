#pragma once
// Sales-out styles 25 to 28 on the delivery layout form TRpt_FH_F: the wide members of the
// pharmaceutical wholesale family (storage location, dosage form, piece counts; style 26 with its
// page amount in capital words, style 28 with tax-inclusive columns).

#include <QMap>

#include "printing/builders/trpt_fh_f.h"

namespace printing {

// The layout of a style (25 to 28) and its page length by rows per page (mm).
TReportDef WideMemberLayout(int style);
const QMap<int, int>& WideMemberLengths(int style);

void PrintOutStyle25(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle26(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle27(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle28(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
