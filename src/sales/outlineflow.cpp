/*
 * Turns typing, picking and deleting in the sales-out grid into line changes. Methods gather cells
 * and settings into a state struct or DocLine, let a rule function such as OutEnterIn or
 * RecalcOutLines decide, and write the result back through f. Row 0 is the title row; lines start
 * at row 1. RecalcTotals reads the whole grid again, so changed lines must be written back before
 * it runs.
 */
#include "sales/outlineflow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outmemolinecommands.h"
#include "sales/outmemopanels.h"
#include "sales/outmemorules.h"
#include "sales/outpickedline.h"
#include "sales/outpricing.h"
#include "sales/toutmemo_f.h"
#include "shared/pickers/goodspickers.h"

namespace sales {

using shared::LineRole;

namespace {

bool lineYes(const QString& v) { return v == QLatin1String("Y"); }

}  // namespace

bool OutLineFlow::Selectable(int col, int row) const
{
    // The title row and column 0 are refused before any cell is read.
    if (col < 1 || row < 1)
        return col >= 1 && row >= 1;
    OutCellState s;
    s.caption = f.windowTitle();
    s.mode = f.Mode;
    s.simple = SysPara.SysModel == 1;
    s.cacuAgio = f.cbCacuAgio && f.cbCacuAgio->isChecked();
    // A filled LineKey marks a line that is already stored; DeleteRow uses the same test.
    s.saved = !f.cell(LineRole::LineKey, row).trimmed().isEmpty();
    const QString name = f.cell(LineRole::GoodsName, row);
    s.pseudoLine = name == QStringLiteral("客户返利") || name == QStringLiteral("运输费用");
    s.x4 = f.X4;
    s.wo = f.WO;
    s.transfer = f.OutKind == u'K';
    return OutCellEditable(f.roleOf(col), s);
}

bool OutLineFlow::KeyAccepted(int col, int row, QChar key, const QString& text) const
{
    OutKeyState k;
    k.signedNum = f.OutKind == u'Y' || f.DocTypeCode == QLatin1String("4") || lineYes(SysPara.OutNegNum);
    k.hasName = !f.cell(LineRole::GoodsName, row).trimmed().isEmpty();
    return OutKeyAccepted(f.roleOf(col), key, text, k);
}

// OutEnterIn picks the action from the column's role and this snapshot, and the switch carries it
// out. After the store picker the cursor goes to the next line whether or not a store was chosen.
void OutLineFlow::Enter(int col, int row)
{
    OutEnterState s;
    s.text = GridCell(f.StringGrid1, col, row).trimmed();
    s.quantity = f.cell(LineRole::Num, row);
    s.selfNoOnScan = lineYes(SysPara.SelfNoOnScan);
    s.returnKind = f.OutKind == u'Y';
    s.cacuAgio = f.cbCacuAgio->isChecked();
    s.wo = f.WO;
    s.gotoAgio = lineYes(SysPara.GotoAgio);
    s.priceBefore = f.cell(LineRole::PriceBefore, row);
    s.shown = [this](LineRole r) { return f.colShown(r); };
    const OutEnter e = OutEnterIn(f.roleOf(col), s);
    switch (e.action) {
    case OutEnterAction::Lookup:
        f.LookupScanCode();
        return;
    case OutEnterAction::PickGoods:
        PickGoods();
        return;
    case OutEnterAction::NameSearch:
        nameSearch(row);
        return;
    case OutEnterAction::PickStore:
        f.PickLineStore();
        NextRow();
        return;
    case OutEnterAction::NextRow:
        NextRow();
        return;
    case OutEnterAction::NextColumn:
        f.moveRight();
        return;
    case OutEnterAction::ToColumn:
        f.setCurrent(e.target, row);
        return;
    case OutEnterAction::Stay:
        if (!e.info.isEmpty())
            TMVarsMsg::ShowInfo(e.info);
        return;
    }
}

// A match overwrites the goods fields of the line; without one the line stays as typed. The cursor
// moves right in both cases.
void OutLineFlow::nameSearch(int row)
{
    if (const std::optional<OutGoodsRow> g = OutFindNamedGoods(f.cell(LineRole::GoodsName, row))) {
        const OutRouteEnv env = f.RouteEnv();
        DocLine l = f.LineAt(row);
        OutWriteGoods(l, *g, false);
        // A blank quantity first takes the goods' own default, except for kind Y or when
        // HideDefOutNum is Y. What is then still blank or exactly "0" becomes DefaultQtyText.
        if (l.text(LineRole::Num).trimmed().isEmpty() && !lineYes(SysPara.HideDefOutNum) && f.OutKind != u'Y')
            l.set(LineRole::Num, TMVarsFormat::FormatNum(g->defNum));
        const QString qty = l.text(LineRole::Num).trimmed();
        if (qty.isEmpty() || qty == QLatin1String("0"))
            l.set(LineRole::Num, f.DefaultQtyText);
        // The quantity is settled before this call because the points refreshed here follow
        // quantity and price.
        OutPriceAndAgio(l, *g, env);
        f.SetLine(row, l);
    }
    f.moveRight();
}

void OutLineFlow::NextRow()
{
    int row = f.StringGrid1->currentRow();
    // rowCount includes the title row. With 5 rows and the cursor on row 4, the grid grows to 6
    // rows, the new row 5 gets its look and the cursor lands there.
    if (row >= f.StringGrid1->rowCount() - 1) {
        if (f.X4)
            return;
        f.StringGrid1->setRowCount(f.StringGrid1->rowCount() + 1);
        f.applyCellLook(f.StringGrid1->rowCount() - 1);
    }
    ++row;
    TMVarsGrid::NumberGridRows(f.StringGrid1);
    // The last matching test wins: BarNo when shown, else GoodsName under SysModel 1, else
    // GoodsId.
    LineRole first = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        first = LineRole::GoodsName;
    if (f.colShown(LineRole::BarNo))
        first = LineRole::BarNo;
    f.setCurrent(first, row);
}

void OutLineFlow::PickGoods()
{
    const int row = f.StringGrid1->currentRow();
    const LineRole col = f.roleOf(f.StringGrid1->currentColumn());
    if (row < 1)
        return;
    // Asked in mode A until NoRowWarning is set. Button 1 sets it and goes on, button 2 leaves
    // without opening the picker, and any other answer goes on and asks again next time.
    if (f.Mode == u'A' && !f.NoRowWarning && f.StringGrid1->rowCount() > 100) {
        const int b = TMVarsMsg::ShowMsgBox3(
            QStringLiteral("警告！"),
            QStringLiteral("当前出库单的行数已超过100行，\r\n注：行数太多时，保存速度慢，且容易丢失数据。\r\n"
                              "建议您将剩余的行录入到一个新的出库单中，\r\n或者保存当前单据，然后修改此单据，修改时再补录上剩余的行。"),
            QStringLiteral("不再提醒&I"), QStringLiteral("停止录入&S"), QStringLiteral("继续录入&C"));
        if (b == 1)
            f.NoRowWarning = true;
        else if (b == 2)
            return;
    }
    if (!(col == LineRole::GoodsId || col == LineRole::GoodsName || col == LineRole::Unit || col == LineRole::Pattern || col == LineRole::Color || col == LineRole::Origin))
        return;
    OutGoodsPickState s;
    s.returnDoc = f.OutKind == u'Y' || f.DocTypeCode == QLatin1String("4");
    s.transfer = f.OutKind == u'K';
    s.storeShown = f.shownOn(f.eStorePos_ID);
    s.store = f.eStorePos_ID->text();
    s.targetStore = f.eStorePos_ID2->text().trimmed();
    s.unit = TDBVarUnit::CurComUnit_ID;
    s.substrMaterial2 = SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"));
    const OutGoodsPick pick = OutGoodsPickFor(SysPara, s);
    CodeResult.crFields.clear();
    const PickedRow picked =
        shared::PickGoods(SysPara.SysModel == 1 ? f.cell(LineRole::GoodsName, row) : f.cell(LineRole::GoodsId, row), pick.filter, pick.letter);
    FillFromPicker(picked, LineRole::Num);
    // The code is read from the grid, not from the pick. A pick without a code ends here on an
    // empty line, but on a line that already has goods the quantity, points and totals are still
    // refreshed.
    const QString code = f.cell(LineRole::GoodsId, row).trimmed();
    if (code.isEmpty())
        return;
    const QString qty = f.cell(LineRole::Num, row).trimmed();
    if (qty.isEmpty() || qty == QLatin1String("0"))
        f.setCell(LineRole::Num, row, f.DefaultQtyText);
    if (code.startsWith(QStringLiteral("FW"), Qt::CaseInsensitive))
        f.moveRight();
    // The refreshed line must be in the grid before the totals are made, as they are computed from
    // there.
    lineRefreshed(row);
    RecalcTotals(true);
    enableLineCommands();
    f.ClearRealAmtWhenUnpaid();
}

void OutLineFlow::lineRefreshed(int row)
{
    DocLine l = f.LineAt(row);
    SetLineAgioTaxPoints(l, f.eTotalOut_Agio->text().trimmed(), f.eOut_Tax->currentText().trimmed());
    f.SetLine(row, l);
}

void OutLineFlow::enableLineCommands()
{
    for (QPushButton* b : {f.btnOK, f.btnAgio, f.btnSetTax})
        b->setEnabled(true);
}

// A pick without a code, or the title row as current row, changes nothing, so PickGoods can call
// this whatever the picker returned.
void OutLineFlow::FillFromPicker(const PickedRow& picked, LineRole next)
{
    const QString code = picked.text("Material_ID");
    const int row = f.StringGrid1->currentRow();
    if (code.isEmpty() || row < 1)
        return;
    const bool fromPicker = lineYes(SysPara.OutRemainNum) && f.OutKind != u'Y';
    DocLine l = f.LineAt(row);
    OutFillPickedGoods(l, picked, OutCatalogPrices(code), f.RouteEnv(), f.DefaultQtyText, lineYes(SysPara.HideDefOutNum), fromPicker);
    f.SetLine(row, l);
    if (!fromPicker) {
        // The store comes first, since stock is counted for the StoreId then standing in the row.
        // A lookup that yields no number leaves the cell as it was.
        FillLineStore(row);
        if (const auto n = TDBVarStock::GetStockNum(code, f.cell(LineRole::StoreId, row)))
            f.setCell(LineRole::RemainNum, row, *n);
    }
    if (f.colShown(LineRole::HoldNum))
        if (const auto n = TDBVarStock::GetHoldNum(code, f.cell(LineRole::StoreId, row), QString(), QString()))
            f.setCell(LineRole::HoldNum, row, *n);
    f.setCurrent(next, row);
}

void OutLineFlow::FillLineStore(int row) { OutMemoLineCommands::FillLineStore(f, row); }

void OutLineFlow::DoubleClick()
{
    const int row = f.StringGrid1->currentRow();
    const int c = f.StringGrid1->currentColumn();
    if (row < 1 || !Selectable(c, row))
        return;
    // PickGoods checks the column itself, so other cells can be passed on without a test here.
    if (f.roleOf(c) == LineRole::StoreName)
        f.PickLineStore();
    else
        PickGoods();
}

void OutLineFlow::DeleteRow()
{
    if (f.X4) {
        TMVarsMsg::ShowInfo(QStringLiteral("禁止修改出库数量时不能删除行"));
        return;
    }
    if (f.btnDelete->isHidden() || !f.btnDelete->isEnabled())
        return;
    const int row = f.StringGrid1->currentRow();
    if (row < 1)
        return;
    // In mode E a line with a key has already gone out, so it can only be set to quantity 0. A
    // line added during the same edit has a blank key and can still be removed.
    if (f.Mode == u'E' && !f.cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("已出过库，不能删除！（如需删除，可将其数量改为0）"));
        return;
    }
    if (TMVarsGrid::AskDeleteGridRow(f.StringGrid1))
        RecalcTotals(true);
}

bool OutLineFlow::KeyUp(QKeyEvent* event)
{
    if (f.StringGrid1->currentRow() < 1)
        return false;
    enableLineCommands();
    // With SelfNoOnScan the code is looked up after each released key. The two Enter keys are left
    // out because Enter handles them, and an emptied cell starts no lookup.
    if (f.StringGrid1->currentColumn() == f.col(LineRole::BarNo) && lineYes(SysPara.SelfNoOnScan) && event->key() != Qt::Key_Return
        && event->key() != Qt::Key_Enter && !f.cell(LineRole::BarNo, f.StringGrid1->currentRow()).trimmed().isEmpty())
        f.LookupScanCode();
    // The points follow a typed quantity or price; a typed discount, tax or points value stays.
    const LineRole at = f.roleOf(f.StringGrid1->currentColumn());
    if (at != LineRole::Agio && at != LineRole::Score && at != LineRole::TaxRate)
        lineRefreshed(f.StringGrid1->currentRow());
    return true;
}

// Has RecalcOutLines compute all lines, then writes the results to the grid and the sum fields. On
// false neither cells nor sums are written, though eAmt is already cleared.
bool OutLineFlow::RecalcTotals(bool recomputePrices)
{
    f.eAmt->clear();
    f.btnLoc->setEnabled(true);
    DocLines lines = f.ReadLines();
    OutTotalsRules rules;
    rules.cacuAgio = f.cbCacuAgio->isChecked();
    rules.withTax = lineYes(SysPara.ViewOutTax) || lineYes(SysPara.OutMemoTax);
    rules.recomputePrices = recomputePrices || f.Mode == u'A';
    rules.cacuFitPrice = lineYes(SysPara.CacuFitPrice);
    rules.profitShown = f.colShown(LineRole::Profit);
    const OutTotals t = RecalcOutLines(lines, rules);
    if (!t.ok) {
        TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
        return false;
    }
    // Entry r - 1 of the list belongs to grid row r, as the list has no title row. Only texts that
    // differ are written, so unchanged cells are not touched.
    for (int r = 1; r < f.StringGrid1->rowCount(); ++r)
        for (LineRole c : {LineRole::Agio, LineRole::UnitPrice, LineRole::FitPrice, LineRole::Amt, LineRole::Profit})
            if (lines[r - 1].text(c) != f.cell(c, r))
                f.setCell(c, r, lines[r - 1].text(c));
    f.eIndividual_Integral->setText(TMVarsFormat::FormatAmtPlain(t.score));
    f.eOShould_Amt->setText(TMVarsFormat::FormatAmtPlain(t.should));
    f.eNumSum->setText(TMVarsFormat::FormatNum(t.num));
    // eOShould_Amt must already hold the new amount, as its text is read here and again for
    // eOReal_Amt.
    f.eOPreShould_Amt->setText(
        PreShouldFor(t.should, f.eClient_Prize->text(), f.shownOn(f.eClient_Prize), f.eOShould_Amt->text()));
    // The received amount follows the amount due only outside saving and mode E and when neither
    // setting is Y; otherwise the text standing there is kept.
    if (!f.Saving && !lineYes(SysPara.AccDefAmt) && f.Mode != u'E' && !lineYes(SysPara.OutRealAmtNULL))
        f.eOReal_Amt->setText(f.eOShould_Amt->text());
    if (lineYes(SysPara.CacuFitPrice))
        f.eFitPrice->setText(TMVarsFormat::FormatAmt(t.fit));
    if (f.shownOn(f.eProfitSum))
        f.eProfitSum->setText(TMVarsFormat::FormatAmt(t.profit));
    f.lSelID->setText(QStringLiteral("共计：") + QString::number(t.lines) + QStringLiteral(" 行"));
    f.lSelID->setVisible(true);
    f.display(QStringLiteral("ZJ"), f.eAmtSum->text());
    return true;
}

}  // namespace sales
