#pragma once
// Routines of the reports library: the stock and expiry warning reports and the day's sales
// report. Filled by reports::registerReports().

#include <QChar>
#include <QString>

#include "core/hook.h"
#include "core/pagesetup.h"

namespace hooks::reports {

inline Hook<void(const QString& storeId, const QString& maker, QChar mode, const QString& filter,
                 const QString& reportDate)>
    PrintStockWarning{"TZlVar.PrintStockWarning", "库存预警"};
inline Hook<void(const QString& storeId, const QString& storeName, QChar mode, const QString& limitDate,
                 const QString& filter, const QString& reportDate, const QString& maker)>
    PrintExpiryWarning{"TZlVar.PrintExpiryWarning", "有效期预警"};
// The day's sales report (true: at login).
inline Hook<void(bool atLogin)> ShowDailySalesReport{"TDBVar.ShowDailySalesReport", "销售日报"};
// The preview window (TPreview_F) over an engine's pages, labelled as the request says; set by the
// printing library. TMVars::ShowPreview and ShowPreviewMdi build the request.
inline Hook<void(TPrintEngine* engine, const TPreviewRequest& request)> ShowPreviewWindow{"TPreview_F.Show",
                                                                                         "打印预览"};

} // namespace hooks::reports
