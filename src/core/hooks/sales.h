#pragma once
// Routines of the sales library. Filled by sales::registerSales().

#include <QChar>
#include <QVariantMap>

#include "core/hook.h"

namespace hooks::sales {

// Reopens the sales-out document of a history row (its field values by name) in the given mode.
inline Hook<void(const QVariantMap& row, QChar mode)> ReopenOutMemo{"TDBVar.ReopenOutMemo", "销货单"};

// Front-desk devices (TZlVar): the cash drawer (SysPara's port, command and password rule), the
// customer display (code, amount text) and the sample receipts of every style written to
// "posstyleview.txt" in the data folder from the six receipt switches ("Y"/"N": no sale number,
// no client, no score, client phone, payment mode, no cashier) and the head and tail lines.
inline Hook<void()> OpenCashDrawer{"TZlVar.OpenCashDrawer", "开钱箱"};
// The front-desk receipt of a saved sale, written to target (the receipt printer's port or a text
// file) with the payment panel's values.
inline Hook<void(const QString& target, const QString& number, const QString& amtModeName, const QString& numSum,
                 const QString& realAmt, const QString& cashAmt, const QString& change, const QString& fitPrice)>
    PrintReceipt{"TZlVar.PrintReceipt", "打印小票"};
// The cashier hand-over note (drawer amount before, amount handed over, drawer amount after),
// written to a text file and opened.
inline Hook<void(const QString& before, const QString& handled, const QString& after)> PrintHandOverNote{
    "TZlVar.PrintHandOverNote", "交班条"};
inline Hook<void(const QString& code, const QString& amount)> ShowCustomerDisplay{"TZlVar.ShowCustomerDisplay", "顾客显示器"};
inline Hook<void(const QString& noSaleNo, const QString& noClient, const QString& noScore, const QString& tel,
                 const QString& amtMode, const QString& noCasher, const QString& title1, const QString& title2,
                 const QString& tail1, const QString& tail2, const QString& tail3, const QString& tail4)>
    PreviewReceiptStyles{"TZlVar.PreviewReceiptStyles", "小票样式预览"};

// The customer purchase-quantity table of the report centre: its store name, maker, period text
// ("统计日期：" from " 至 " to), condition over aOutMemo a and aMaterial b with the values of its
// "?" marks in order, and report date.
inline Hook<void(const QString& storeName, const QString& reportMaker, const QString& periodText,
                 const QString& condition, const QVariantList& conditionValues, const QString& reportDate)>
    ShowClientQuantityStat{"TDBVar.ShowClientQuantityStat", "客户购物数量表"};

} // namespace hooks::sales
