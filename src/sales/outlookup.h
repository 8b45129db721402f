#pragma once
// The ways goods come into a sales-out line, apart from the window: the scanned code, the lot
// picker with its re-pick of a short batch, service items and their store, a line of an earlier
// sale on a return, and the steps that complete a line (quantity, price, discount, stock, held).
// Values pasted into picker conditions go through the dialect's quoting routine; statements run
// alone bind their values.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/picker/pickedrow.h"
#include "sales/salesoutdraft.h"

namespace sales {

// What the routes read of the window.
struct OutRouteEnv {
    QChar outKind = QLatin1Char('N');
    QString docTypeCode = QStringLiteral("1");
    QString headerStore;
    bool headerStoreShown = true;
    QString client;
    QString bizId, bizName;  // 业务类型 and the name beside it
    QString totalAgio, outTax;
    QString defaultQty = QStringLiteral("1");
    bool col27Shown = false;
};

// A catalogue row as route 1 and the category dialog give it.
struct OutGoodsRow {
    QString id, name, unit, pattern, color, origin, barNo;
    double retail = 0, cost = 0, job = 0, lowest = 0;
    QString defNum;
};

// Route 1's look-up: the first goods whose bar code (or self-assigned number) is the text.
std::optional<OutGoodsRow> OutFindScanGoods(const QString& text, bool selfNo);
// The name search of the name column: the first goods whose name contains the text.
std::optional<OutGoodsRow> OutFindNamedGoods(const QString& text);

// The pieces of the lot and line filters. Store: empty when none is needed; nullopt when the
// header store is required but blank ("请先选择仓库" is the caller's).
std::optional<QString> OutStoreFilter(const OutRouteEnv& env, const QString& column = QStringLiteral("StorePos_ID"));
QString OutServiceFilter();
QString OutAuditFilter(bool scanRoute);
QString OutClientHistoryFilter(const OutRouteEnv& env);

// Batch mode: batch and production date of the first lot with a batch (nullopt when the query
// failed; empty batch when none).
std::optional<std::pair<QString, QString>> OutFirstLotBatch(const QString& goods, const OutRouteEnv& env, const QString& storeFilter);

// The catalogue prices and default quantity of a goods (id set; zeros when the read failed).
OutGoodsRow OutCatalogPrices(const QString& goods);
// Writes the goods columns of a catalogue row.
void OutWriteGoods(DocLine& l, const OutGoodsRow& g, bool withBarNo);
// Step Q: the default quantity (returnException: not on a return).
void OutDefaultQty(DocLine& l, const QString& defNum, const OutRouteEnv& env, bool returnException);
// The latest supplier-receipt price of the goods in the current unit, as money text.
QString OutLatestReceiptPrice(const QString& goods);
// Step P, one for the code, the goods picker, the name search and the category dialog: column 11
// by the business type, except that a transfer moves at cost (with ViewReceipt at the latest
// receipt price), since its lines become the target store's stock-in; then the last sale price.
void OutLinePrice(DocLine& l, const OutGoodsRow& g, const OutRouteEnv& env);
// Steps P and D: the price as above, then discount, tax and points.
void OutPriceAndAgio(DocLine& l, const OutGoodsRow& g, const OutRouteEnv& env);
// Steps K and H for the line's store.
void OutStockAndHeld(DocLine& l, bool heldShown, const QString& paperCaption, const QString& paperNo);

// Route 3 step 4: a line below the short one takes what its stock lacks; the short line keeps its
// stock. Errors of the arithmetic are ignored. Returns the new line's row (from 1).
int OutSplitShortLine(DocLines& lines, int shortRow);
// The lot picker's and earlier-sale picker's row into a line.
void OutWritePickedLot(DocLine& l, const PickedRow& f, bool earlierSale);

// The service store "服务仓库" (−1, "FWCK") of the current unit, made on first use: id and name.
std::pair<QString, QString> OutServiceStore();

}  // namespace sales
