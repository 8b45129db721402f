#pragma once
// The key and Enter rules of the case record window's three line grids as plain functions: which
// key a cell takes, where Enter goes, the phrase menus and the scan look-up (which cell may be
// entered, the arithmetic and the fixed fee rows are recipecalc.h). The window asks them; tests drive
// them as tables.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "clinic/recipecalc.h"

namespace clinic {

// The goods (fee) number, name and scan columns stand at the same place in every grid.
constexpr int kScanCol = 2;
constexpr int kGoodsCol = 3;
constexpr int kNameCol = 4;

// The numeric columns: Chinese per dose and total; Western total, single dose and price; fee amount.
bool RecipeNumericColumn(RecGrid grid, int col);
// Whether a printable key typed into the cell is taken: nothing in column 0; the goods (fee)
// number of a named row takes no key; a numeric column what TMVars.IsBadNumKey lets pass.
bool RecipeKeyAccepted(RecGrid grid, int col, QChar key, const QString& text, bool rowNamed);

enum class EnterAction { Stay, Column, NextRow, PickGoods, ScanLookup, PickBatch };
struct EnterStep {
    EnterAction action = EnterAction::Stay;
    int column = 0;  // for Column
    bool operator==(const EnterStep&) const = default;
};
struct EnterState {
    bool cellEmpty = true;
    bool selfNoOnScan = false;  // SelfNoOnScan "Y": the scan column looks up on key release
    bool preRePrice = false;    // ReciPreRePrice "Y"
};
EnterStep RecipeEnterStep(RecGrid grid, int col, const EnterState& s);

// The column the cursor goes to after a goods pick (per dose, total, amount).
int RecipeColumnAfterPick(RecGrid grid);
// The first column of a new row: the scan column when ScanBar is "Y", else the goods number.
inline int RecipeFirstColumn(bool scanBar) { return scanBar ? kScanCol : kGoodsCol; }

// A phrase menu's entry appended to a memo: the caption and one blank, unless the memo already
// holds it. A Western usage entry appends only its abbreviation (the caption before its first
// blank), unless the memo holds the abbreviation followed by a blank.
QString AppendPhrase(const QString& memo, const QString& caption, bool abbreviation);

// The phrase lists of the window's menus.
const QStringList& BodyCheckPhrases();
const QStringList& DrugHisPhrases();
const QStringList& CureViewPhrases();
const QStringList& AdvicePhrases();
const QStringList& CnUsagePhrases();
const QStringList& WestUsagePhrases();
// The 58 nations of the 民族 list.
const QStringList& FolkNames();

// The scan look-up over V_aMaterial by Bar_No, or SelfDef_No when SelfNoOnScan is "Y"; one value bound.
QString ScanLookupSql(bool selfNoOnScan);

} // namespace clinic
