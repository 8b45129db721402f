// The document-entry form's cell and key rules by column role, as tables.
#include <gtest/gtest.h>

#include "shared/docentry/docentryrules.h"
#include "shared/docentry/tdocentryform.h"

namespace PRADOMI_TEST_FILE {

using shared::DocCellState;
using shared::LineRole;

// Whether the cursor may enter a cell depends on its column role and on the state of the document
// and line.
TEST(DocEntryRules, SelectableCells)
{
    struct Case {
        const char* name;
        DocCellState s;
        LineRole role;
        bool selectable;
    };
    // The base state for the table: a purchase order in mode A, with the other members at their
    // defaults.
    const DocCellState plain{QStringLiteral("采购订单"), QLatin1Char('A')};
    // Works on a copy of plain, so each row states only what differs and no row affects another.
    const auto with = [&](auto change) { DocCellState s = plain; change(s); return s; };
    // Captions with 浏览 or 审核 close even columns that are otherwise open. The simple form swaps two
    // columns: the name is typed and the goods ID is closed, until received closes the name as
    // well. Saved lines in mode E keep goods, bar code and warehouse but leave the price open; a
    // new line in E can still choose its warehouse.
    const Case cases[] = {
        {"quantity", plain, LineRole::Num, true},
        {"goods ID", plain, LineRole::GoodsId, true},
        {"name is looked up", plain, LineRole::GoodsName, false},
        {"amount is computed", plain, LineRole::Amt, false},
        {"stock", plain, LineRole::RemainNum, false},
        {"browse caption", with([](DocCellState& s) { s.caption = QStringLiteral("浏览订单"); }), LineRole::Num, false},
        {"audit caption", with([](DocCellState& s) { s.caption = QStringLiteral("审核入库单"); }), LineRole::RowRemark, false},
        {"simple: name typed", with([](DocCellState& s) { s.simple = true; }), LineRole::GoodsName, true},
        {"simple: no goods ID", with([](DocCellState& s) { s.simple = true; }), LineRole::GoodsId, false},
        {"simple, received: name fixed", with([](DocCellState& s) { s.simple = true; s.received = true; }), LineRole::GoodsName, false},
        {"received: goods ID fixed", with([](DocCellState& s) { s.received = true; }), LineRole::GoodsId, false},
        {"received: warehouse fixed", with([](DocCellState& s) { s.received = true; }), LineRole::StoreName, false},
        {"received: quantity open", with([](DocCellState& s) { s.received = true; }), LineRole::Num, true},
        {"saved in E: goods ID fixed", with([](DocCellState& s) { s.mode = QLatin1Char('E'); s.saved = true; }), LineRole::GoodsId, false},
        {"saved in E: bar code fixed", with([](DocCellState& s) { s.mode = QLatin1Char('E'); s.saved = true; }), LineRole::BarNo, false},
        {"saved in E: warehouse fixed", with([](DocCellState& s) { s.mode = QLatin1Char('E'); s.saved = true; }), LineRole::StoreName, false},
        {"saved in E: price open", with([](DocCellState& s) { s.mode = QLatin1Char('E'); s.saved = true; }), LineRole::UnitPrice, true},
        {"new line in E: warehouse open", with([](DocCellState& s) { s.mode = QLatin1Char('E'); }), LineRole::StoreName, true},
        {"receive: this time", with([](DocCellState& s) { s.receive = true; }), LineRole::ThisNum, true},
        {"receive: quantity fixed", with([](DocCellState& s) { s.receive = true; }), LineRole::Num, false},
        {"first price shown only", plain, LineRole::FirstPrice, false},
        {"planned retail price typed", plain, LineRole::PreRetailPrice, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shared::DocCellSelectable(c.role, c.s), c.selectable) << c.name;
}

TEST(DocEntryRules, KeysPerRole)
{
    // text is the cell's content before the key, and hasName tells whether the line already has
    // its goods name.
    struct Case {
        LineRole role;
        QChar key;
        const char* text;
        bool hasName;
        bool accepted;
    };
    // A second decimal point is refused: 1.5 takes no more, while 12 does. The goods ID accepts
    // digits only until the name is there. FirstPrice accepts a digit although the table above
    // closes that cell, so the two rules are independent.
    const Case cases[] = {
        {LineRole::Num, '5', "1", false, true},       {LineRole::Num, 'a', "1", false, false},
        {LineRole::Num, '.', "1.5", false, false},    {LineRole::UnitPrice, '.', "12", false, true},
        {LineRole::TaxRate, 'x', "", false, false},   {LineRole::StoreName, 'a', "", false, false},
        {LineRole::GoodsId, '1', "0101", false, true}, {LineRole::GoodsId, '1', "0101", true, false},
        {LineRole::ThisNum, '-', "", false, false},   {LineRole::RowRemark, '\'', "it", false, true},
        {LineRole::Num, '-', "", false, false},       {LineRole::FirstPrice, '1', "", false, true},
    };
    shared::DocKeyContext k;
    k.mode = QLatin1Char('A');
    for (const Case& c : cases) {
        // k is shared by all rows, so hasName is set anew each time.
        k.hasName = c.hasName;
        EXPECT_EQ(shared::DocKeyAccepted(c.role, c.key, QString::fromLatin1(c.text), k), c.accepted)
            << int(c.role) << " " << char(c.key.unicode());
    }
    // A purchase return's quantities take one minus sign.
    k.signedNum = true;
    // The same key was refused for Num in the table, where signedNum was not set. An empty cell
    // takes the sign, but -5 already has one.
    EXPECT_TRUE(shared::DocKeyAccepted(LineRole::Num, '-', QString(), k));
    EXPECT_FALSE(shared::DocKeyAccepted(LineRole::Num, '-', QStringLiteral("-5"), k));
}

} // namespace PRADOMI_TEST_FILE
