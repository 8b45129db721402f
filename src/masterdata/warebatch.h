#pragma once
// Goods batch entry apart from its window: the grid's 41 columns under the current parameters and
// price rights, the price rules and bulk setters, the row check with its three questions, and the
// save of every row as one transaction. The goods codes are numbered inside that transaction under
// the goods numbering lock (sNoLock '', 'MATERIAL', shared by all units); units, colours and dosage
// forms named in the rows are found or created in it too.

#include <QString>
#include <QVector>
#include <functional>

#include "shared/batchentry/batchrules.h"

namespace masterdata {

// Column numbers of the goods grid.
namespace WareCol {
enum : int {
    Id = 1, Name = 2, Pattern = 3, UnitId = 4, Unit = 5, Origin = 6, ColorId = 7, Color = 8, Bar = 9, GenName = 10,
    AuthorNo = 11, ReagentId = 12, Reagent = 13, RegMark = 14, WareNo = 15, FirstPrice = 16, Cost = 17, Retail = 18,
    Job = 19, Lowest = 20, LowestNum = 21, TopNum = 22, Weight = 23, Pack = 24, MidPack = 25, Valid = 26, DefNum = 27,
    Agio = 28, Work = 29, RetailPer = 30, SelfDef = 31, MediNo = 32, SelfPayType = 33, SelfPayRate = 34, FixPer = 35,
    PrizeFix = 36, ScoreRate = 37, ScoreFix = 38, SellerLow = 39, CertDate = 40, Remark = 41, Count = 42
};
}

// What decides the goods grid's columns and rules: the system parameters, the edition, the
// operator's price rights (P1 cost, P2 retail, P3 wholesale, P4 lowest) and the item kind.
struct WareBatchOptions {
    QString goodsWord = QStringLiteral("商品");
    QString originWord = QStringLiteral("产地");
    bool service = false;  // item kind 'F': service items of big category FW
    bool fourDir = false;
    bool createAddr = false, hideColor = false, scanBar = false, medicine = false, authorNo = false;
    bool firstPrice = false, lowestPrice = false, hideWeight = false, breakToTiny = false, pack = false;
    bool validDate = false, hideDefOut = false, viewInAgio = false, inIsJobAgio = false, perRetail = false;
    bool selfDef = false, hideSellorRate = false, hideSellorFix = false, everySRate = false, sellerLowPrice = false;
    bool p1 = true, p2 = true, p3 = true, p4 = true;
    static WareBatchOptions current(bool service);
};

QVector<shared::BatchColumn> WareBatchColumns(const WareBatchOptions& o);

// The row check: numbers, normalisation, lengths, then the discount, retail and wholesale
// questions ("全是" stops only its own question, for this check), and a cost price of 0 taking
// the discounted cost price.
shared::BatchCheckSpec WareBatchCheck(const WareBatchOptions& o);

// The number cells of a row in their order, each with its message (CheckNumberCell).
std::optional<Fault> CheckWareNumbers(const shared::BatchTable& t, int row);

// The price rules over every named row; stops at the first row whose numbers are refused (that
// fault returned, its box shown by CheckNumLimit only for a too large value).
std::optional<Fault> RecalcWarePrices(shared::BatchTable& t, const WareBatchOptions& o);

// Writes text into column col of every named row (the bulk setters), or copies column from into
// column col of every data row.
void SetWareColumn(shared::BatchTable& t, int col, const QString& text);
void CopyWareColumn(shared::BatchTable& t, int from, int col);

// The small category the rows go into.
struct WareCategory {
    QString big, mid = QStringLiteral("-"), small;
    bool fourDir = false;
    QString prefix() const { return big + (fourDir ? mid : QString()) + small; }
};

// Numbers the named rows (column 1) inside the running save, under the goods numbering lock: the
// first row takes the serial after the category's largest, each further row the serial after the
// row before; a code found taken moves on to the next free serial of the same prefix.
bool AssignWareCodes(shared::BatchTable& t, const WareCategory& c);

// Saves the checked rows as goods of the category (one transaction): codes, units, colours and
// dosage forms resolved inside it. Each row's code in column 1. False when nothing was saved
// (shown).
bool SaveWareBatch(shared::BatchTable& t, const WareCategory& c, const WareBatchOptions& o,
                   const std::function<void(int, int)>& progress = {});

} // namespace masterdata
