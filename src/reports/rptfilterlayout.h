#pragma once
// Which filter fields and options of the report centre's panel a report shows, as data: a pure
// function of the report's name, the mode and the switches. The window applies it (and its
// presets: the big class "01", the first goods number).

#include <QString>

#include "reports/rpttree.h"

namespace reports {

struct RptFilterLayout {
    // fields
    bool dates = false;   // eStartDate .. eEndDate
    bool big = false;     // eMaterial_BigType
    bool mid = false;     // eMidType_ID
    bool tiny = false;    // eMaterial_TinyType
    bool goods = false;   // eMaterial_ID
    bool store = false;   // eStorePos_ID
    bool client = false;  // eClient_ID
    bool seller = false;  // eCo_Seller
    // options of the sheet "统计条件"
    bool printZero = false, notPrnLessZero = false, notFW = false, kuNone = false, agentSale = false;
    bool costPriceFrom = false, viewCurKC = false, selfDefNo = false, workTime = false;
    bool sortQtyAmt = false;    // GroupBox1
    bool sortDatePaper = false; // gbSortDate
    bool validWarn = false;     // eValidWarnMonths
    bool inDateWarn = false;    // eInDateWarnMonth
    bool months = false;        // eBeginDay, eMonthNum
    bool statHint = false;      // lStatHInt
    bool clearButton = false;   // btnClear
    // the sheet "日期范围" in place of "统计条件"
    bool yearSheet = false;
    bool notFW2 = false, kuNone2 = false;
    // GSP record mode
    bool acceptMan = false, inWareNo = false, paperSize = false, titleCert = false;
    // presets the window makes
    bool bigClass01 = false;   // the big class set to "01"
    bool firstGoods = false;   // an empty goods box takes the first goods number

    // "dates class store | cbPrintZero ..." in the order of the panel, for reading and comparing.
    QString describe() const;
};

RptFilterLayout FilterLayoutOf(const QString& reportName, const RptParams& p);

} // namespace reports
