#pragma once
// Sales-out styles 8 (permit numbers, QuickRep_BatNo) and 11 (the OTC flag, QuickRep_ODC) on the
// delivery layout form TRpt_FH_F: one family of paged bills, each member a column table of its own.

#include <QMap>

#include "printing/builders/trpt_fh_f.h"

namespace printing {

// The layout of style 8 (odc false) or 11 (odc true).
TReportDef PermitBillLayout(bool odc);
// Page length by rows per page (mm); others keep the current length.
const QMap<int, int>& PermitBillLengths(bool odc);
// Rows a page in paper-saving mode: 11 and 5.
int PermitBillSavingRows(bool odc);

void PrintOutStyle8(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle11(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
