#pragma once
// Filling one stock-in line from the catalogue, without a window. Each lookup (bar code, goods
// picker, typed name, stock lot, category dialog) writes the goods fields of one draft row from a
// row of values and then completes the line with some of the shared steps:
//   S1 last stock-in price (InUnitPriceType "上次的入库单价"), S2 lowest past price from the header
//   supplier (LowestPrice), S3 preset prices (PreRetailPrice, PreJobPrice), S4 "-1" on an empty
//   return quantity, S5 "合格" in FaceQuali and ChkConclu, S6 stock on hand (RemainNum).
// The steps read the draft's header (supplier, store, tax rate), its shown roles and the system
// parameters. The values S1-S3 need can be read for a whole list of goods at once (InPriceFacts),
// so that filling thousands of lines costs a few statements, not a few per line.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "core/picker/pickedrow.h"

namespace purchasing {

struct StockInDraft;

// What S1-S3 read about one goods item; an empty text means "none".
struct InPriceFacts {
    QString lastUnitPrice;   // Unit_Price of the newest lot (highest In_Date)
    QString lastPreRetail;   // Pre_RetailPrice of that lot
    QString lastPreJob;      // Pre_JobPrice of that lot
    QString lowestPrice;     // lowest Unit_Price of the lots from the supplier (all lots without one)
    QString retailPrice;     // aMaterial.Retail_Price
    QString jobPrice;        // aMaterial.Job_Price
    bool hasLot = false;     // the goods has a lot in the unit
};
using InPriceFactsMap = QHash<QString, InPriceFacts>;  // by Material_ID

// The facts of the listed goods (current unit), read set-wise; goods without lots get none of the
// lot values. A long list reads the unit's lots once.
InPriceFactsMap ReadInPriceFacts(const QStringList& goodsIds, const QString& supplierId);
InPriceFacts ReadInPriceFacts(const QString& goodsId, const QString& supplierId);

// The lowest past unit price of the goods from the supplier, formatted; empty when none. The
// supplier is compared for equality; an empty supplier takes every lot.
QString GetLowestBuyPrice(const QString& goodsId, const QString& supplierId);

// ---- the shared steps on grid row `row` of the draft (1 = first line) ----
// `facts` may be given from a bulk read; without it the step reads what it needs.
void ApplyLastInPrice(StockInDraft& d, int row, const InPriceFacts* facts = nullptr);      // S1
void ApplyLowestPrice(StockInDraft& d, int row, const InPriceFacts* facts = nullptr);      // S2
void FillPresetPrices(StockInDraft& d, int row, const InPriceFacts* facts = nullptr);      // S3
void ApplyReturnQuantity(StockInDraft& d, int row);                                         // S4
void ApplyQualityWords(StockInDraft& d, int row);                                           // S5
void ApplyStockNum(StockInDraft& d, int row);                                               // S6

// ---- the lookups; each returns whether it filled the line ----
// Cell 1 against V_aMaterial.Bar_No (SelfDef_No with SelfNoOnScan "Y"); steps S1-S6.
bool LookupScanCode(StockInDraft& d, int row);
// The goods picker's row (PickGoods mode 'M'); steps S1-S6.
bool FillRowFromPicker(StockInDraft& d, int row, const PickedRow& picked);
// A typed goods code (cell 2) filled as the goods picker fills it; steps S1-S6.
bool LookupGoodsCode(StockInDraft& d, int row);
// Cell 3 like-matched against Material_Name (simple mode); the line keeps the typed name when
// nothing matches. Steps S4 (between the names and the rest), S1, S2, S3, S5, S6.
bool LookupGoodsName(StockInDraft& d, int row);
// The lot picker's row (PickGoodsByBatch); steps S1, S3, S2, S4, S5, S6.
bool FillLineFromLot(StockInDraft& d, int row, const PickedRow& picked);
// One record of the category dialog (V_aMaterial field names); steps S1-S3 and the return quantity
// ("-1" when empty or "0"). `facts` may come from a bulk read.
bool FillLineFromCategory(StockInDraft& d, int row, const QVariantMap& record, const InPriceFacts* facts = nullptr);

// ---- the opening-stock list ----
// Conditions over V_aMaterial for "按类别&B" (values quoted): big category, middle and small
// category when not empty.
QString OpeningStockCondition(const QString& big, const QString& mid, const QString& tiny);
// Replaces the draft's lines by every in-use goods item (service items "FW" left out) matching the
// condition, each with codes, names, tax rate, first and cost price and steps S1-S4, quantity empty.
// The progress callback gets 10..100. False when the goods query failed (lines untouched).
bool LoadGoodsList(StockInDraft& d, const QString& condition, const std::function<void(int)>& progress = {});

} // namespace purchasing
