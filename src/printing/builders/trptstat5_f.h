#pragma once
// The statistics layout form TRptStat5_F: the stock quantity report ("库存数量表") per warehouse and
// goods item on A4 portrait (QuickRepSaveMemoNum). Its rows are fed by hand, 17 a page, the last
// page filled with blank rows; its page-sum pass over Remain_Num writes the total. The builder
// PrintStockQuantityReport reads the stock of aAuditor and previews it.

#include <QString>

#include "printing/builders/builderframe.h"
#include "printing/builders/trptstat_f.h"

namespace printing {

TReportDef QuickRepSaveMemoNumLayout();
const TStatLabels& QuickRepSaveMemoNumLabels();

class TRptStat5_F {
public:
    explicit TRptStat5_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRptStat5_F& Create(TLayoutPrint& print);
    static TRptStat5_F* Of(const TLayoutPrint* print);

    static constexpr int kRowsPerPage = 17;
    static constexpr int kMaxSumPages = 2000;

    TLayoutPrint& Print;
    // The goods column shows SelfDef_No (its heading "编  号") in place of Material_ID.
    bool SelfDefNo = false;
    // The hand-fed plan (as the print's State) and the quantity summed per page.
    int RowsPerPage = 0;
    int PageCount = 0;
    int BlankRows = 0;
    TPageSums PageSums;

    // The plan: 17 rows a page cut to the rows that fit on the page.
    bool PlanPages();
    // The page-sum pass: Remain_Num per page for pages 1 to 2000; their total into lSumRemainNum.
    double ComputePageTotals();
    // The row feed: the record's cells, then the blank rows of the last page.
    void FeedRows();
};

// The stock per unit, warehouse and goods item of aAuditor: the caller's condition (its values bound
// in order, after which the statement binds nothing), audited lots
// only when asked, never service items ("FW"), grouped, then the caller's group tail (a having
// clause), in unit, warehouse and goods order.
QString StockQuantitySql(const QString& condition, const QString& groupTail, bool auditedOnly);

// Right EC. An empty warehouse name reads "所有仓库"; ownNumbers shows the self-defined goods
// numbers without asking; emptyMessage shows "没有满足条件的记录！" when there is no stock.
void PrintStockQuantityReport(const QString& storeName, const QString& maker, bool ownNumbers, bool emptyMessage,
                              const QString& groupTail, const QString& condition, const QVariantList& values,
                              const QString& reportDate);

} // namespace printing
