#pragma once
// The layout form TQRPact_F: the printed sales contract (QuickRepaPact) and the delivery list of
// sales-out style "样式七(货运方式)" (QuickRepHYFS) with its A4 reprint. Both are hand-fed; their
// detail row is made as the print starts, on the header's column rules (deliveryrows.h).

#include <QList>
#include <QString>

#include "printing/builders/builderframe.h"
#include "printing/builders/deliveryrows.h"

namespace printing {

class TQRPact_F {
public:
    explicit TQRPact_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TQRPact_F& Create(TLayoutPrint& print);
    static TQRPact_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    int RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;
    TPageSums PageSums;  // the delivery list's, pages 1 to 2000
    TDeliveryRow PactRow, OutRow;

    static constexpr int kPactRowsPerPage = 12;
    static constexpr int kA4Rows = 30;

    // The contract's row on DetailBandPact, its rows fed with 12 a page.
    void PreparePactRows();
    TReportItem& AddPactRowLine(int k, double x);
    TReportItem& AddPactRowCell(int k, double leftRule, double rightRule);
    // The delivery list's sums and its row on DetailBandOut.
    void PrepareOutRows();
    void ComputePageSums();
    TReportItem& AddOutRowLine(int k, double x);
    TReportItem& AddOutRowCell(int k, double leftRule, double rightRule);
};

// A contract clause: its label, caption and column.
struct TPactClause {
    const char* Label;
    const char* Caption;
    const char* Field;
};
const QList<TPactClause>& PactClauses();

// QuickRepaPact: A4 portrait, header 141, detail 24 and footer 594 px.
TReportDef PactLayout();
// QuickRepHYFS: the delivery sheet with the delivery list's footer; on A4 for the reprint.
TReportDef DeliveryListLayout(bool a4);

// The contract of a number over the base query (" select * from V_aPact where 1=1 "), previewed.
void PrintContract(const QString& baseSql, const QString& number);
// Sales-out style 7; with TPrnInfor.A4Printing set, its A4 reprint.
void PrintOutStyle7(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
