#pragma once

namespace printing {
// Fills the core's hooks: the preview window over the engine's prepared pages, the print dialog
// (TDBVar.OpenPrintDlg) and the daily sales report dialog.
void registerPrinting();
} // namespace printing
