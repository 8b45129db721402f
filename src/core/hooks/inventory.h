#pragma once
// Routines of the inventory library. Filled by inventory::registerInventory().

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/hook.h"

namespace hooks::inventory {

// Latest stock of one goods item, titled with its name and model: a history popup of the shared
// library, which fills this hook.
inline Hook<void(const QString& materialId, const QString& title)> ShowLatestStock{"TDBVar.ShowLatestStock",
                                                                                   "最新库存"};

// A stock viewer of the report centre (进销存明细台帐, 库存余额明细表, 库存历史表, 月份库存表,
// 入库日期预警) over the work table that fill writes: what the report centre asked for.
struct StockViewerRequest {
    QString reportName;  // picks the viewer; also its caption
    QDate start, end;    // the period (the stock-age warning has none)
    QString storeName;   // empty: all warehouses
    QString maker, reportDate;
    bool showLatest = false;    // 库存历史表: "显示最新库存"
    QList<QDate> monthCutoffs;  // 月份库存表: cut-off day of each month asked for, latest first
    int cutoffDay = 0;          // 月份库存表: the day of the month
    int months = 0;             // 入库日期预警: how many months back
    QDate cutoffDate;           // 入库日期预警: received before this day
    // Fills the work table, telling its progress ("2026-12-01 商品编号G1"); false when stopped or
    // failed: the viewer keeps what it showed.
    std::function<bool(const std::function<void(const QString&)>& progress)> fill;
};
// Opens (or reuses) the viewer of the report, fills it through the request and shows the result;
// false when the right was refused, the report has no viewer, or the filling stopped.
inline Hook<bool(const StockViewerRequest& request)> ShowStockViewer{"TBeginRpt_F.ShowStockViewer", "统计报表"};
// The warehouse quantity table of a kind ('A' ordered, 'B' announced by suppliers, 'C' received,
// 'D' in stock, 'E' issued, 'F' reserved): the report's maker, whether only items whose total is not
// 0 are listed, the title, the condition over the source "a" and the goods "b" (" and a.ComUnit_ID=?
// ...") with its bound values, and the report date. Checks right D3; shown modally.
inline Hook<void(QChar kind, const QString& maker, bool nonZeroOnly, const QString& title, const QString& condition,
                 const QVariantList& conditionValues, const QString& reportDate)>
    ShowStoreQuantityTable{"TDBVar.ShowStoreQuantityTable", "仓库数量表"};

} // namespace hooks::inventory
