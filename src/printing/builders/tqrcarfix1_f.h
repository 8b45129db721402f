#pragma once
// The layout form TQRCarFix1_F: the repair commission for motor vehicles with the 34 accessory
// marks (QuickRepWTS_X), for trucks (QuickRepWTS_D), and the outside work order (QuickRepSGD).

#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

class TQRCarFix1_F {
public:
    explicit TQRCarFix1_F(TLayoutPrint& print) : Print(print) {}
    static TQRCarFix1_F& Create(TLayoutPrint& print);
    static TQRCarFix1_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    TDataRows QCarFix;  // the repair order's header row
    QString Fix_ID;
};

TReportDef QuickRepWTS_XLayout();
TReportDef QuickRepWTS_DLayout();
TReportDef QuickRepSGDLayout();

// The accessory captions, 1 to 34.
const QStringList& AccessoryCaptions();
// The mark of accessory n (1 to 34) of a flag text: "O" when its character n is '1', else "X".
QString AccessoryMark(const QString& flags, int n);
// The 34 marks lCheckBox1 .. lCheckBox34 of a print.
void SetAccessoryMarks(TLayoutPrint& print, const QString& flags);

// "报修单" styles 3 (motor vehicles, or trucks for a client type with "大车") and 4 (outside work).
void PrintFixStyle3(const PrintChoices& choices, const QString& baseSql, const QString& number);
void PrintFixStyle4(const PrintChoices& choices, const QString& baseSql, const QString& number);

} // namespace printing
