#pragma once
// The layout form TQRCarFix2_F: the repair settlement lists fed by hand.

#include "printing/builders/builderframe.h"

namespace printing {

class TSettleList;

class TQRCarFix2_F {
public:
    explicit TQRCarFix2_F(TLayoutPrint& print) : Print(print) {}
    static TQRCarFix2_F& Create(TLayoutPrint& print);
    static TQRCarFix2_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    TDataRows QSettle, QSettleMate;  // the settlement's labour and parts lines
    std::shared_ptr<TSettleList> SettleList;  // QuickRepJSBig's or QuickRepJSGov's row feeding
};

} // namespace printing
