#pragma once
// The layout form TQRCarFix2_F: the repair settlement lists fed by hand.

#include "printing/builders/builderframe.h"

namespace printing {

class TQRCarFix2_F {
public:
    explicit TQRCarFix2_F(TLayoutPrint& print) : Print(print) {}
    static TQRCarFix2_F& Create(TLayoutPrint& print);
    static TQRCarFix2_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
};

} // namespace printing
