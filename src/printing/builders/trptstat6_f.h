#pragma once
// The report centre's layout form TRptStat6_F as the sales-out prints use it: the roll ticket
// QRaOutMemo (样式四, 127 mm wide), the delivery note with debts QuickRepOut2 (样式五) and the
// consumption ticket QuickRepXFD (样式十七, 55 mm wide, built line by line). Each print makes a new
// form over its layout print; the form holds what the three share: the sales-out row (right B2,
// the document's grouped lines of V_aOutMemo, printed even when empty, the sales title) and the
// print rules of quantities and money.

#include <QString>
#include <QStringList>

#include "printing/builders/builderframe.h"
#include "printing/builders/statlayout.h"

namespace printing {

class TRptStat6_F {
public:
    explicit TRptStat6_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRptStat6_F& Create(TLayoutPrint& print);
    static TRptStat6_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;

    // The row of a sales-out print on this form: right B2, form B over the columns given with the
    // sums of PerOut_Num and CurOut_Amt, an empty document printed as designed, eTitleOut, Prepare.
    static TBuilderRow SalesOutRow(const char* builder, const QStringList& columns);

    // Quantities by FormatNum; prices and amounts by FormatAmt, empty without prices and "*"
    // where the operator lacks the right given.
    void BindQuantities(const QStringList& items);
    void BindAmounts(const QStringList& items, TPriceRight right = TPriceRight::None);

    // ---- QRaOutMemo, 样式四(出库小票) (trptstat6_f.cpp) ----
    static TReportDef QRaOutMemo();
    static QStringList ColumnsA4();
    // The roll ticket's own rules: the print rules of its data texts, sums, dates and big type.
    void OutMemoRules();

    // ---- QuickRepXFD, 样式十七(消费单) (trptstat6_f.cpp) ----
    static TReportDef QuickRepXFD();
    static QStringList ColumnsA17();
    // Fills the ticket from the rows: header values, service lines, drug lines, the footer and the
    // tail; the band and the page grow to the content. received: the amount tendered.
    void FillConsumeTicket(double received);
    // TDBVar.AddConsumeLine: one goods line at y (name, quantity, price).
    void AddConsumeLine(int row, double y);
    // The ticket's page length (mm) from its band and the page's margins as they stand.
    void SizeConsumeTicket();

    // ---- QuickRepOut2, 样式五(含欠款) (trptstat6_out2.cpp) ----
    static TReportDef QuickRepOut2();
    static QStringList ColumnsA5();
    // The delivery note's own rules: the footer's amounts, the tail, the print rules of its data
    // texts and sums, and the warehouse places and client address when chosen.
    void Out2Rules();
    // Its page length: continuous paper, paper saving (never shorter than the lines need) or rows
    // per page.
    void Out2Length();

    // ---- the report centre's summaries (trptstat6_summaries.cpp) ----
    // QuickRepIsAgentSale: "代销" + goods word + "销售汇总表" by category; the monthly QuickRepSellMemo
    // "销售情况月份汇总表" by month, goods item and price. A4 portrait.
    static TStatLayoutSpec QuickRepIsAgentSaleSpec();
    static TReportDef QuickRepIsAgentSale();
    static TStatLayoutSpec QuickRepSellMemoSpec();
    static TReportDef QuickRepSellMemo();
    // The opening over the rows the report run read (nullptr: nothing to show).
    static TLayoutPrint* OpenIsAgentSale(TDataRows rows, const TStatHeading& heading);
    static TLayoutPrint* OpenSellMemo(TDataRows rows, const TStatHeading& heading);
};

// TDBVar.PrintOutStyle4: the roll ticket of the sales-out (the first argument is not used).
void PrintOutStyle4(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
// TDBVar.PrintOutStyle5: the delivery note with debts (the first argument is not used).
void PrintOutStyle5(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
// TDBVar.PrintOutStyle17: the consumption ticket; the first argument is the amount tendered
// (empty counts 0).
void PrintOutStyle17(const PrintChoices& choices, const QString& received, const QString& docNo);

} // namespace printing
