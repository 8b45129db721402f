/*
 * Builds the form for a print, or finds it again, through shared helpers.
 */
#include "printing/builders/tqrcarfix2_f.h"

namespace printing {

TQRCarFix2_F& TQRCarFix2_F::Create(TLayoutPrint& print) { return MakeForm<TQRCarFix2_F>(print); }

TQRCarFix2_F* TQRCarFix2_F::Of(const TLayoutPrint* print) { return FormOf<TQRCarFix2_F>(print); }

} // namespace printing
