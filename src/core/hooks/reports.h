#pragma once
// Routines that print reports: the stock and expiry warnings, the day's sales report, the preview,
// the print dialog and the printouts of other libraries. Set by printing::registerPrinting() unless
// a hook names another filler.

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantList>

#include "core/hook.h"
#include "core/pagesetup.h"

namespace hooks::reports {

// The stock shortage report "库存预警表": the store name (a label; empty: all stores), the maker,
// the mode ('N' at login, 'Y' shown), the lot filter (alias a, its "?" values bound in order) and
// the report date. Set by the printing library.
inline Hook<void(const QString& storeName, const QString& maker, QChar mode, const QString& filter,
                 const QVariantList& values, const QString& reportDate)>
    PrintStockWarning{"TZlVar.PrintStockWarning", "库存预警"};
// The expiry report "有效期预警表": the store whose stock counts (empty: all), its name, the mode,
// the cut-off date as the program writes dates, the lot filter (its values bound in order), the
// report date and the maker. Set by the printing library.
inline Hook<void(const QString& storeId, const QString& storeName, QChar mode, const QString& limitDate,
                 const QString& filter, const QVariantList& values, const QString& reportDate, const QString& maker)>
    PrintExpiryWarning{"TZlVar.PrintExpiryWarning", "有效期预警"};
// The sales of a seller (业务员销售明细) printed by the report-centre layout: the period line, the
// report maker and date, a further condition over the sales-out lines (alias a, beginning " and ",
// its values bound in order; empty: none), the seller and whether groups whose quantity sums to 0
// are left out. Checks right DS. Set by the printing library.
struct SellerSalesMemo {
    QString period;
    QString maker;
    QString reportDate;
    QString conditions;
    QVariantList values;
    QString seller;
    bool onlyNonZero = false;
};
inline Hook<void(const SellerSalesMemo& memo)> PrintSellerSalesMemo{"TZlVar.PrintSellerSalesMemo", "业务员销售明细"};
// The day's sales report (true: at login).
inline Hook<void(bool atLogin)> ShowDailySalesReport{"TDBVar.ShowDailySalesReport", "销售日报"};
// The preview window (TPreview_F) over an engine's pages, labelled as the request says; set by the
// printing library. TMVars::ShowPreview and ShowPreviewMdi build the request.
inline Hook<void(TPrintEngine* engine, const TPreviewRequest& request)> ShowPreviewWindow{"TPreview_F.Show",
                                                                                         "打印预览"};
// The print dialog of a report kind ("价签", ...) over the rows of sql, positioned on the number;
// extra: the caller's further condition; mode 'S' shows the dialog. Set by the printing library.
inline Hook<void(const QString& kind, const QString& sql, const QString& number, const QString& extra, QChar mode)>
    OpenPrintDlg{"TDBVar.OpenPrintDlg", "打印设置"};
// The purchase order's printout over the rows of sql (" select * from V_aIndent where 1=1 ") for
// the order number; checks right BS. Set by the printing library.
inline Hook<void(const QString& sql, const QString& number)> PrintPurchaseOrder{"TDBVar.PrintPurchaseOrder", "打印订单"};
// The sales contract's printout over the rows of sql (" select * from V_aPact where 1=1 ") for the
// contract number; checks right VH. Set by the printing library.
inline Hook<void(const QString& sql, const QString& number)> PrintContract{"TZlVar.PrintContract", "打印合同"};
// The quotation's price list over the rows of sql (" select * from V_aOutPrice where 1=1 ") for the
// quotation number; checks right BV. Set by the printing library.
inline Hook<void(const QString& sql, const QString& number)> PrintPriceList{"TDBVar.PrintPriceList", "打印价目表"};
// The price-label list over the rows of sql, and printing one goods item's labels in a style on the
// page margins of a kind.
// The stocktake list of a stocktake number, previewed (TDBVar.PrintStocktakeList).
inline Hook<void(const QString& chkNo)> PrintStocktakeList{"TDBVar.PrintStocktakeList", "打印盘点清单"};
inline Hook<void(const QString& sql)> ShowPriceLabelList{"TDBVar.ShowPriceLabelList", "选择打印"};
inline Hook<void(const QString& kind)> LoadPageMargins{"TBeginPrint_F.LoadPageMargins", "套打"};
inline Hook<void(const QString& goodsId, const QString& style)> PrintPriceLabels{"TDBVar.PrintPriceLabels", "套打"};

// One day of the daily money report printed by its day layout: the day ("YYYY-MM-DD"), its rows
// (type, partner, income, expense, handler, remark), the report title and the unit, maker and
// date lines. Set by the statistics layouts.
struct MoneyDayDetail {
    QString day;
    QList<QVariantList> rows;
    QString title;
    QString unitLine;   // "单位名称：" + unit name
    QString makerLine;  // "制表人：" + maker
    QString dateLine;   // "制表日期：" + report date
};
inline Hook<void(const MoneyDayDetail& detail)> PrintMoneyDayDetail{"TRptStatMoney_F.QuickRepDay", "日报明细"};

// The vehicle purchase order's printout over the rows of sql (" select * from V_bCarPre where 1=1 ")
// for the order number; no right, always a preview. Set by the printing library.
inline Hook<void(const QString& sql, const QString& number)> PrintCarPurchaseOrder{"TDBVar.PrintCarPurchaseOrder", "打印订购单"};

// The GSP record of the report centre's second mode, built from what its panel holds: the record
// kind (the report name), the unit, the period with its caption, the class codes and names, the
// maker and report date, the acceptance person, the stock-in number, the title, certificate and
// paper size ("A4", "A3"). Set by the library of the GSP record reports.
struct GspRecordRequest {
    QString reportName;
    QString unitId, unitName;
    QString startDate, endDate;  // "YYYY-MM-DD"
    QString dateCaption;         // "统计日期：" start [" 至 " end]
    QString bigType, midType, tinyType;
    QString bigTypeName, midTypeName, tinyTypeName;
    QString maker, reportDate;
    QString acceptMan, inWareNo;
    QString title, fitCert, paperSize;
};
inline Hook<void(const GspRecordRequest& request)> BuildGspRecordReport{"TBeginRpt_F.BuildGspRecordReport", "GSP记录表"};

} // namespace hooks::reports
