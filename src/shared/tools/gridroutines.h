#pragma once
// Small routines the forms share: sizing a line grid's columns to their titles, copying list
// items, the member quantities of a picked goods group, the invoice numbers of a sales-out, the
// line filter of printed documents and the spoken amount at the front desk.

#include <QString>

class QComboBox;
class QTableWidget;

namespace shared {

// Visible data columns (from 1) get 8 pixels per GBK byte of their title in row 0; when the grid
// is then narrower than the screen less 70 pixels, they share the rest. All: hidden columns are
// shown and sized too. To: the given width instead of the screen's.
void AutoSizeGrid(QTableWidget* grid);
void AutoSizeGridAll(QTableWidget* grid);
void AutoSizeGridTo(QTableWidget* grid, int totalWidth);

void CopyComboItems(const QComboBox* source, QComboBox* target);

// After a goods group was picked (CodeResult.crGroupName, BackMateNum on): the rows from the
// current one over `rowsAdded` whose goods and second cells are filled get the member quantity.
void FillMateGroupNums(QTableWidget* grid, int goodsCol, int rowsAdded, int qtyCol, int secondCol);

// The distinct invoice numbers of a sales-out of the current unit, joined by ";".
QString GetOutInvoiceNos(const QString& outNo);
// Adds one invoice number (trimmed; empty adds nothing) to such a list unless the list holds it as
// a whole entry ("12" is not found inside "112").
void AddInvoiceNo(QString& list, const QString& no);

// The print dialog's choices for the line filter of a printed document.
struct PrintItemChoices {
    bool printService = false;        // cbPrnFW
    bool notPrintClientPrice = false; // cbNotPrnClientPrice
    bool notPrintTrafficFee = false;  // cbNotPrnTrafficFee
};
// The filter starts " and (" and is left open: the caller's statement closes the bracket.
QString PrnItemFilterSql(const PrintItemChoices& choices);

// Hands the text to the voice program "<program folder>snd/dowav.exe"; without it, false for a
// total ("总计") and true otherwise.
bool PlayAmtSound(const QString& arguments);

} // namespace shared
