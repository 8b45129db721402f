#pragma once
// Prices of sales-out lines apart from the window: which catalogue price a line takes by the
// business type, the title of the price column, repricing after a type change, discount, tax and
// member points of a line, the discount and tax put into every line, the last sale price, and
// the catalogue prices a save fills in.

#include <QList>
#include <QString>

#include "sales/salesoutdraft.h"

namespace sales {

enum class OutPriceKind { Job, Lowest, Retail };

// The business-type rule. shortRule: the column title's and RepriceByBizType's form, without the
// JobPriceSale "L" case.
OutPriceKind OutPriceKindFor(const QString& bizId, const QString& bizName, bool shortRule = false);
// The price of that kind among the three catalogue prices, as money text.
QString OutPriceFor(const QString& bizId, const QString& bizName, double job, double retail, double lowest);
// Column 11's title after a type change; empty when the type has no name (the title stays).
QString OutPriceTitle(const QString& bizId, const QString& bizName);

// Every named line takes its price again by the short rule, after one question, when the prices
// sum to non-zero. True when the lines changed. simple: lines are keyed by name.
bool RepriceByBizType(DocLines& lines, const QString& bizId, const QString& bizName, const QString& col11Title,
                      bool simple);

// Default discount and tax of a line, and its member points.
void SetLineAgioTaxPoints(DocLine& l, const QString& totalAgio, const QString& outTax);
// With CacuAgio the price after discount follows; a damage line keeps no price.
void ApplyLineAgio(DocLine& l, const QString& docTypeCode, const QString& totalAgio, const QString& outTax);

// 设置 beside the total discount and beside 税率(%): false when refused (shown) or answered No.
bool ApplyTotalAgio(DocLines& lines, const QString& agio, bool restrictWO);
bool ApplyTaxToAll(DocLines& lines, QString& tax);

// Column 27 := the client's last sale price when shown; with PriorPriceGet column 11 takes it.
void ApplyLastSalePrice(DocLine& l, const QString& client, bool col27Shown);

// Before a save: catalogue prices still 0 or blank take the lines' prices (retail, or wholesale
// when column 11 is titled "批发价"), in a transaction of their own.
void FillCatalogPrices(const SalesOutDraft& d, const QString& col11Title);

}  // namespace sales
