#pragma once
// The statistics layout form TRptStat_F: the stock warning table (QuickRepOwe) and the expiry
// warning table (QuickRepPeriodWarn), A4 landscape, ruled, "序号" first, with their print rules.
// The fillers (stockwarnings.h) read the rows, set the heading labels and preview.

#include <QString>

#include "printing/builders/builderframe.h"

namespace printing {

TReportDef QuickRepOweLayout();         // "库存预警表"
TReportDef QuickRepPeriodWarnLayout();  // "有效期预警表"

// The labels every statistics layout carries: unit, store, maker and report date, and the page
// count; each layout names its own.
struct TStatLabels {
    QString Title;
    QString ComName;
    QString StorePos;
    QString RptMan;
    QString RptDate;
    QString TolPage;
};
const TStatLabels& QuickRepOweLabels();
const TStatLabels& QuickRepPeriodWarnLabels();

// What a filler sets on the heading labels.
struct TStatHeading {
    QString UnitName;
    QString StoreName;  // empty: "所有仓库"
    QString Maker;
    QString ReportDate;
};

// The heading labels set: "单位名称：" + unit, "仓库：" + store or "所有仓库", "制表人：" + maker and
// "制表日期：" + date.
void SetStatHeading(TLayoutPrint& p, const TStatLabels& labels, const TStatHeading& heading);

// A print of one of the form's layouts over its rows (kept alive for the preview), the print rules
// of the layout bound and the heading labels set; the sums of the summary band are set from the rows.
TLayoutPrint& OpenStatLayout(const TReportDef& layout, const TStatLabels& labels, TDataRows rows, const TStatHeading& heading);

// Custom paper of the designed size, prepared once to count its pages, " / 共 N 页" set and shown
// in the MDI preview with paper code "A4".
void PreviewStatLayout(TLayoutPrint& p, const TStatLabels& labels);

} // namespace printing
