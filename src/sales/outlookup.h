#pragma once
// The ways goods come into a sales-out line, apart from the window: the scanned code, the lot
// picker with its re-pick of a short batch, service items and their store, a line of an earlier
// sale on a return, and the steps that complete a line (quantity, price, discount, stock, held).
// Values pasted into picker conditions go through the dialect's quoting routine; statements run
// alone bind their values.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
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
    bool heldShown = false;     // the held-quantity column
    QString paperLabel, paperNo;  // the source paper, whose own reservation is not held
};

// A catalogue row as route 1 and the category dialog give it.
struct OutGoodsRow {
    QString id, name, unit, pattern, color, origin, barNo;
    double retail = 0, cost = 0, job = 0, lowest = 0;
    QString defNum;
};

// The columns whose text the goods pickers search (code, name, spec, unit, colour, origin).
bool OutIsGoodsColumn(LineRole role);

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

// A catalogue row made a line: goods, default quantity, price and discount, the header store when
// the line has none, its stock and held quantity there. Scanned: the return exception of the
// quantity, the scanned bar code kept; else (the category dialog) the catalogue's bar code written.
void OutFillGoodsLine(DocLine& l, const OutGoodsRow& g, const OutRouteEnv& env, bool scanned);

// Route 1: the scanned code into the line. Unknown: nothing changes and nothing is said (also when
// the lot read failed); NeedStore: batch mode wants the header store ("请先选择仓库"); NoBatch: the
// goods has no lot with a batch (the line keeps the empty batch, message to show).
struct OutScan {
    enum Step { Unknown, NeedStore, NoBatch, Filled } step = Unknown;
    QString goods;
    QString message;
};
OutScan OutScanLine(DocLine& l, const QString& code, bool selfNo, bool byBatch, const OutRouteEnv& env);

// Finishing a line: its default quantity when it has none (not for points), then discount, tax
// and points. True when a service line took the default quantity (the cursor passes the quantity).
bool OutFinishLine(DocLine& l, const OutRouteEnv& env, bool fromPoints);

// The lot picker's and the earlier-sale picker's row completed: held quantity, catalogue prices,
// default quantity, price (a transfer at cost or the latest receipt price), last sale price, discount.
void OutCompletePickedLine(DocLine& l, const OutRouteEnv& env);
// The picker conditions: the lot picker's (store filter, service, audit, re-pick condition, the
// client's history); the earlier-sale picker's (the client's own sales, passed ones under NeedAudit).
QString OutLotPickCondition(const OutRouteEnv& env, const QString& storeFilter, const QString& condition);
QString OutEarlierSalePickCondition(const OutRouteEnv& env, const QString& storeFilter, const QString& condition);
// The stock of the line's goods in its store (and batch, when it has one); unchanged when the read failed.
void OutReadLineStock(DocLine& l);
// A service item picked into the line: quantity 1, its retail price and discount, the service store.
void OutWriteServiceItem(DocLine& l, const PickedRow& f, const OutRouteEnv& env);
// A store chosen for one line: the store, its stock and held quantity there.
void OutSetLineStore(DocLine& l, const QString& id, const QString& name, const OutRouteEnv& env);
// The header store into every counted line with the stock there (kept when the read failed).
void OutSetLinesStore(DocLines& lines, const QString& store, const QString& storeName);
// A goods of the category dialog's records with its catalogue prices.
OutGoodsRow OutGoodsOfRecord(const QVariantMap& rec);

// The service store "服务仓库" (−1, "FWCK") of the current unit, made on first use: id and name.
std::pair<QString, QString> OutServiceStore();

}  // namespace sales
