#pragma once
// The report centre's local settings: one-value ".emd" files in the program folder, read when the
// window is made ("CostPriceFrom.emd" when its box is shown) and written by SaveRptSettings.

#include <QString>

namespace reports {

struct RptSettings {
    QString rptMan;           // "RptMan.emd" (also the maker's recent-input list)
    QString acceptMan;        // "RptAcceptMan.emd"
    QString beginDay;         // "BeginDay.emd", default "1"
    QString monthNum;         // "MonthNum.emd", default "3"
    QString inDateWarnMonth;  // "InDateWarnMonth.emd", default "3"
    bool viewCurKC = false;   // "ViewCurKC.emd" holds "Y"
    bool costPriceFrom = false;  // "CostPriceFrom.emd" holds "Y"
};

// The settings of the program folder, with the defaults of a missing or empty file.
RptSettings ReadRptSettings();
bool ReadCostPriceFrom();
// Writes, in this order, "CostPriceFrom.emd" (only when its box is shown), "ViewCurKC.emd",
// "RptMan.emd", "RptAcceptMan.emd", "MonthNum.emd", "BeginDay.emd", "InDateWarnMonth.emd".
void SaveRptSettings(const RptSettings& s, bool costPriceShown);

} // namespace reports
