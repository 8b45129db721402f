#pragma once
// The stocktake sheet's checks before its save, in order; the first refusal stops. The sheet is
// completed on the way (handler, numeric cells), as it will be saved. Questions go through
// TMVarsMsg; a refusal names the control or the cell (by the sheet's column indices) to focus.

#include <optional>

#include "core/form/fault.h"
#include "inventory/stocktakesheet.h"

namespace inventory {

struct SheetCheckInput {
    StocktakeHeader header;
    QString storeName;        // the store name panel
    QString logDate;          // the business date, "YYYY-MM-DD"
    QString operatorName;
    QString goodsWord;        // TSysPara.GoodsTitle
    QList<StocktakeLine> lines;  // every grid row, row 1 …
    bool simple = false;      // SysModel 1
    bool batchShown = false;  // the batch column is shown
    bool remarkShown = true;  // the line-remark column is shown
    // Grid columns of the cells a refusal selects.
    int goodsCol = 2, nameCol = 3, countedCol = 10, remarkCol = 17;
};

// Control names of the refusals.
inline constexpr const char* kStoreBox = "eStorePos_ID";
inline constexpr const char* kNumberBox = "eChk_No";
inline constexpr const char* kRemarkBox = "eRemark";

std::optional<Fault> CheckSheet(SheetCheckInput& in);

} // namespace inventory
