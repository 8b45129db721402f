#pragma once
// The repair settlement apart from its window: the load of an order or of a saved settlement into
// a SettlementDraft, the one recomputation of its lines and totals, the tax, rebate and discount
// rules, and the customer's open debts. Reads are bound and keep to the given unit.

#include <QString>

#include "repair/settlementdraft.h"

namespace repair {

// The switches the recomputation follows besides the draft.
struct SettleCalcOptions {
    bool accDefAmt = false;  // AccDefAmt "Y": finance enters the real amount later
    bool saving = false;     // a save is running: the real amount is left alone
    static SettleCalcOptions fromSysPara();
};

// Line arithmetic and totals. edited: after a user edit (work-hour mode then prices the fee from
// the hours), false after loading (the stored fee stays). Returns "" or the warning that stopped
// it ("工时费录入错误！", "单价录入错误！"); the totals are then left as they were.
QString RecalcTotals(SettlementDraft& d, bool edited, const SettleCalcOptions& opt = SettleCalcOptions::fromSysPara());
// 欠款 = should - real.
void RecalcOwe(SettlementDraft& d);
// The tax box changed to d.Out_Tax: emptied, the pre-tax fees come back into 工时费 (when row 1
// holds a pre-tax fee above 0 and a higher fee); then recomputes as an edit.
QString TaxChanged(SettlementDraft& d, const SettleCalcOptions& opt = SettleCalcOptions::fromSysPara());
// Leaving 客户返利: the rebate line (service item prizeId, "客户返利", fee = -rebate) is written,
// cleared or added as the last row; then recomputes as an edit.
QString ApplyClientPrize(SettlementDraft& d, const QString& prizeId,
                         const SettleCalcOptions& opt = SettleCalcOptions::fromSysPara());
// 返利前应收 is shown while a rebate is given; the should-amount's label.
bool PrizeTotalsShown(const SettlementDraft& d);
QString ShouldAmtLabel(const SettlementDraft& d);
// The discount an empty 折扣 cell takes: SettleAgio, "0.85" when that is not above 0.
QString DefaultAgio(const QString& settleAgio);
// The discount word of the labour grid's work-hour rate: SettleWorkPrice, "7" when empty.
QString DefaultWorkPrice(const QString& settleWorkPrice);

// Grid columns (column 0 holds the row numbers).
enum SettleLabourColumn { kLabourOrderId = 1, kLabourItemId, kLabourName, kLabourWorkTime, kLabourRetail, kLabourAgio,
                          kLabourFee, kLabourFixMan, kLabourFixPer, kLabourRemark };
enum SettlePartColumn { kPartOrderId = 1, kPartId, kPartName, kPartNum, kPartRetail, kPartPrice, kPartAmt, kPartFixMan,
                        kPartFixPer, kPartRemark };

// Which cells the user may enter. browsing: the caption holds "浏览"; settleVis: Settle_Vis "Y".
// row is the line's index in d.Labour / d.Parts.
bool LabourCellSelectable(const SettlementDraft& d, int column, int row, bool browsing, bool settleVis);
bool PartCellSelectable(const SettlementDraft& d, int column, int row, bool browsing, bool settleVis);
// Why a line may not be deleted ("" when it may): a posted labour line, an issued part.
QString LabourDeleteRefusal(const SettlementDraft& d, int row);
QString PartDeleteRefusal(const SettlementDraft& d, int row);

// Choosing an order for a new settlement: the order's number, issued (state 'O', "已领料", the
// warehouse of its sales-out) or direct ("直接结算", the unit's first warehouse), "1" when none;
// then LoadSettle('A'). False when a line read failed.
bool LoadOrder(SettlementDraft& d, const QString& unit, const QString& fixNo);
// mode 'A': the order named by d.Fix_No for a new settlement; 'E': its saved settlement. The grids
// and the header are filled, the debts read and the totals recomputed. False when a line read
// failed (the load stops there, without totals).
bool LoadSettle(SettlementDraft& d, QChar mode, const QString& unit);
// The customer's documents with an open amount (by amount, then date); empty for no customer.
QList<ClientOweRow> LoadClientOwe(const QString& unit, const QString& clientId);
// Its statement (values: unit, customer), fields ClientType_Name, Client_ID2, Client_Name,
// Client_Property, Settle_Date, Work_Man, OutBase_No, Owe_Amt: the debt panel's grid reads it too.
QString ClientOweSql();
// Enter on a typed item name: the first service item (service) or part (otherwise) whose name
// contains the text, with its commission percent ("" when the item has none); false when none.
struct SettleItem {
    QString Material_ID;
    QString Material_Name;
    QString Fix_Per;
};
bool FindSettleItem(const QString& typed, bool service, SettleItem& item);
// The pickers' condition: service items (category 'FW') or parts (everything else).
QString SettleItemFilter(bool service);
// Money received by finance on the settlement (AccDefAmt): sum(sReal_Amt) of its receivable.
double FinanceReceived(const QString& unit, const QString& outBaseNo);

} // namespace repair
