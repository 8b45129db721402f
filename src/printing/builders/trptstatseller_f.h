#pragma once
// The report-centre layout form TRptStatSeller_F as the printing library uses it: the salesman
// sales memo QuickRepSell ("业务员销售明细表"), A4 portrait, band-driven over the salesman's sales-out
// lines grouped by unit, goods, client, date and prices, with the summed quantity, the amount at
// retail price and the actual amount.

#include <QString>
#include <QVariantList>

#include "core/hooks/reports.h"
#include "printing/builders/builderframe.h"
#include "printing/builders/statlayout.h"

namespace printing {

// The memo's design: page header (title lTitle3, lComName3, lC_Seller, lDate3, the ruled
// headings), detail, summary "合      计" with its three sums, page footer (page text, lTolPage3,
// lRptMan3, lRptDate3).
TReportDef SellLayout();

// The memo's statement: the caller's conditions (their values first), audited lines only when
// needAudit, the salesman bound, groups summing to a zero quantity left out when asked.
TBuilderSql SellerMemoSql(const hooks::reports::SellerSalesMemo& memo, bool needAudit);

// Right DS; the lines read; previewed ("A4") with the page count, or "没有满足条件的记录！". A
// statement the database refuses shows only its error.
void PrintSellerSalesMemo(const hooks::reports::SellerSalesMemo& memo);

// The form's report-centre layouts, A4 portrait: the sales per login operator
// ("登录人员销售统计表", right DQ, MDI preview), the operators' daily report ("登录人员销售日报",
// right DP, modeless preview; its goods-name heading, time label and profit line set by the daily
// report) and the salesman ranking ("业务员销售排行榜", retitled by the filler, MDI preview).
TStatLayoutSpec QuickRepSellerSpec();
TStatLayoutSpec QuickRepSellerDaySpec();
TStatLayoutSpec QuickRepsellSumSpec();
// The ranking without freight (ViewTraffic not "Y"): the freight column, its sum and its rules off
// the page, the sales amount's heading, cell and sum at 540, 600 and 502.
void HideSellSumFreight(TLayoutPrint& p);

} // namespace printing
