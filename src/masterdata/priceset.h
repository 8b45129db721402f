#pragma once
// Batch goods and price editing apart from its window: the grid's columns under the parameters and
// the operator's price rights, the loading of a category, the derived prices and totals, the price
// formulas, the row check and the save of every row as one transaction.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "shared/batchentry/batchrules.h"

namespace masterdata {

enum PriceSetCol {
    kPsId = 1, kPsName, kPsPattern, kPsUnit, kPsAddr, kPsColor, kPsBar, kPsFirst, kPsCost, kPsRetail, kPsJob, kPsLowestAmt,
    kPsLowestNum, kPsTopNum, kPsWeight, kPsPack, kPsMidPack, kPsValid, kPsDefNum, kPsAgio, kPsWork, kPsRetailPer, kPsSelfDef,
    kPsFixPer, kPsPrizeFix, kPsScoreRate, kPsScoreFix, kPsSellerLow, kPsCertDate, kPsCols
};

struct PriceSetOptions {
    QString goodsWord = QStringLiteral("商品");
    QString originTitle = QStringLiteral("产地");
    bool createAddr = false, color = true, bar = false, firstPrice = false, lowestPrice = false, weight = true;
    bool pack = false, midPack = false, valid = false, defNum = true, viewInAgio = false, inIsJobAgio = false;
    bool perRetail = false, selfDef = false, sellorRate = true, sellorFix = true, scoreRate = false, sellerLow = false;
    bool p1 = true, p2 = true, p3 = true, p4 = true, wm = false;
    bool service = false;  // service items ('F')
    static PriceSetOptions current(bool service);
    bool agio() const { return viewInAgio || inIsJobAgio; }
};

QVector<shared::BatchColumn> PriceSetColumns(const PriceSetOptions& o);

// The load condition of a category: the big category, and the middle and small category where
// not empty (codes quoted).
QString PriceSetCategoryCondition(const QString& big, const QString& mid = QString(), const QString& tiny = QString());
// The statement that loads the goods (or service items) under the extra condition.
QString PriceSetLoadSql(const QString& condition, bool service);
// The rows of that statement as a grid table (row 0 the titles); false when it failed (shown).
bool LoadPriceTable(const QString& condition, const PriceSetOptions& o, shared::BatchTable& table,
                    const std::function<void(int, int)>& progress = {});

// A row that is recalculated and saved: its ID and name are filled.
bool PriceRowUsed(const shared::BatchTable& table, int row);

struct PriceTotals {
    double cost = 0, retail = 0, job = 0, lowestNum = 0, topNum = 0, weight = 0, first = 0, lowestAmt = 0, midPack = 0,
           pack = 0;
    int rows = 0;  // rows with a name
    PriceTotals& operator+=(const PriceTotals& o);
    PriceTotals& operator-=(const PriceTotals& o);
};

// The number check of one row (the cell and its message on refusal).
std::optional<Fault> CheckPriceNumbers(const shared::BatchTable& table, int row);
// The derived prices of one used row and what it adds to the totals; a refused number check
// changes nothing.
std::optional<Fault> RecalcPriceRow(shared::BatchTable& table, int row, const PriceSetOptions& o, PriceTotals& added);
// The derived prices of the used rows and the totals; a refused number check stops the pass.
std::optional<Fault> RecalcPriceTable(shared::BatchTable& table, const PriceSetOptions& o, PriceTotals& totals);

struct PriceFormula {
    QString text;
    QString right;  // "P1".."P4", empty: none
    int target = 0;
    int source = 0;
    bool multiplier = false;
};
// The formula list in its order ("成批调整..." first, which does nothing).
const QVector<PriceFormula>& PriceFormulas();
bool HasPriceRight(const QString& right, const PriceSetOptions& o);
// Writes the formula into every data row.
void ApplyPriceFormula(shared::BatchTable& table, const PriceFormula& f, double k);

// The check before a save. ask(text, questionIndex) answers the three-button question: 1 yes,
// 2 yes to all, 3 no.
std::optional<Fault> CheckPriceRows(shared::BatchTable& table, const PriceSetOptions& o,
                                        const std::function<int(const QString&)>& ask);

// Updates every used row as one transaction; false when nothing was saved (shown).
bool SavePriceRows(const shared::BatchTable& table, const std::function<void(int, int)>& progress = {});

} // namespace masterdata
