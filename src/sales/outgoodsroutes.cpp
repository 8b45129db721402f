/*
 * Brings goods onto the sale's grid from scans, pickers and the category dialog. A route typically
 * reads the current row as a DocLine, lets an outlookup function change that copy, and writes it
 * back with SetLine; until then the grid keeps its old content. Picked lots and earlier sales go
 * through FinishPickedLine and then FinishLine, where totals and buttons are brought up to date,
 * while service items go to FinishLine directly. Scans and category choices do their own
 * finishing. Setup must run before the menu commands work.
 */
#include "sales/outgoodsroutes.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/outlookup.h"
#include "sales/outmemolinelogic.h"
#include "sales/toutmemo_f.h"
#include "shared/docentry/tselbytype_f.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/gridroutines.h"

namespace sales {

namespace {

bool routeYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

}  // namespace

// Works on a copy of all lines: OutSplitShortLine changes the list and returns the row the picked
// lot belongs in. The whole grid is then rewritten, since the lines below may have moved.
int OutGoodsRoutes::SplitShortLine(int shortRow)
{
    DocLines lines = f.ReadLines();
    const int row = OutSplitShortLine(lines, shortRow);
    // One row more than the lines, for the heading: lines[0] is written to row 1. The rows must
    // exist before SetLine fills them.
    f.StringGrid1->setRowCount(int(lines.size()) + 1);
    f.applyCellLook(1);
    for (int r = 1; r <= lines.size(); ++r)
        f.SetLine(r, lines[r - 1]);
    TMVarsGrid::NumberGridRows(f.StringGrid1);
    return row;
}

// Reads the row from the grid again, so the caller must have written its line first. The totals
// come after SetLine, because they are worked out from the window's lines and not from l.
void OutGoodsRoutes::FinishLine(int row, bool fromPoints)
{
    DocLine l = f.LineAt(row);
    // A true result moves the cursor to the column right of the quantity; otherwise it stays where
    // the caller put it.
    if (OutFinishLine(l, f.RouteEnv(), fromPoints))
        f.StringGrid1->setCurrentCell(row, f.col(LineRole::Num) + 1);
    f.SetLine(row, l);
    f.RecalcTotals(true);
    for (QWidget* b : {static_cast<QWidget*>(f.btnOK), static_cast<QWidget*>(f.btnAgio), static_cast<QWidget*>(f.btnSetTax)})
        b->setEnabled(true);
    sales::ShowGoodsRemark(l.text(LineRole::GoodsId));
}

// OutScanLine fills a copy of the line and reports a step that decides how much is kept: Unknown
// and NeedStore leave the grid as it was, NoBatch writes the line but stops with a warning, and
// any other step completes it and moves on to the next row.
void OutGoodsRoutes::LookupScanCode()
{
    const int row = f.StringGrid1->currentRow();
    if (row < 1 || !f.colShown(LineRole::BarNo) || f.cell(LineRole::BarNo, row).trimmed().isEmpty())
        return;
    DocLine l = f.LineAt(row);
    // Both are needed: the setting "B" and a visible batch column. With the column hidden, the
    // scan is not made by batch.
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B") && f.colShown(LineRole::BatchNo);
    const OutScan scan = OutScanLine(l, f.cell(LineRole::BarNo, row), routeYes(SysPara.SelfNoOnScan), byBatch, f.RouteEnv());
    if (scan.step == OutScan::Unknown)
        return;  // an unknown code changes nothing and says nothing
    if (scan.step == OutScan::NeedStore)
        return AskForStore();
    f.SetLine(row, l);
    if (scan.step == OutScan::NoBatch) {
        TMVarsMsg::ShowWarning(scan.message);
        return;
    }
    // The cursor moves down after the scan, so the last row needs a successor. With a row count of
    // 5 and a scan in row 4, the count becomes 6 and the next scan lands in row 5. A scan higher
    // up adds nothing.
    if (row == f.StringGrid1->rowCount() - 1) {
        f.StringGrid1->setRowCount(f.StringGrid1->rowCount() + 1);
        f.applyCellLook(f.StringGrid1->rowCount() - 1);
        TMVarsGrid::NumberGridRows(f.StringGrid1);
    }
    f.RecalcTotals(true);
    sales::ShowGoodsRemark(scan.goods);
    f.StringGrid1->setCurrentCell(row + 1, f.col(LineRole::BarNo));
    f.btnOK->setEnabled(true);
}

void OutGoodsRoutes::AskForStore()
{
    TMVarsMsg::ShowInfo(QStringLiteral("请先选择仓库"));
    f.eStorePos_ID->setFocus();
}

// A re-pick passes a condition and gets true with an empty text, whatever cell is current.
// Otherwise the cursor must stand in a goods column below the heading; false ends the route
// without a message.
bool OutGoodsRoutes::SearchText(const QString& condition, QString& text) const
{
    text.clear();
    if (!condition.isEmpty())
        return true;
    const int row = f.StringGrid1->currentRow();
    const LineRole c = f.roleOf(f.StringGrid1->currentColumn());
    if (!OutIsGoodsColumn(c) || row < 1)
        return false;
    // With SysModel 1 the name is searched for, otherwise the code.
    text = SysPara.SysModel == 1 ? f.cell(LineRole::GoodsName, row) : f.cell(LineRole::GoodsId, row);
    return true;
}

// Takes the line by value, so the caller's copy stays unchanged. The completed line must reach the
// grid before FinishLine, which reads it from there.
void OutGoodsRoutes::FinishPickedLine(int row, DocLine l)
{
    OutCompletePickedLine(l, f.RouteEnv());
    f.SetLine(row, l);
    f.StringGrid1->setCurrentCell(row, f.col(LineRole::Num));
    if (!l.text(LineRole::GoodsId).trimmed().isEmpty())
        FinishLine(row, false);
}

void OutGoodsRoutes::PickGoodsLot(const QString& condition, int targetRow)
{
    const OutRouteEnv env = f.RouteEnv();
    const std::optional<QString> store = OutStoreFilter(env);
    if (!store)
        return AskForStore();
    int row = f.StringGrid1->currentRow();
    QString text;
    if (!SearchText(condition, text))
        return;
    // CodeResult outlives this call, so it is emptied before the picker opens and no field of an
    // earlier pick is left in it.
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickGoodsByBatch(text, OutLotPickCondition(env, *store, condition));
    if (picked.text("Material_ID").isEmpty())
        return;
    // Split only after a pick, so cancelling leaves the lines alone. A targetRow of 4 splits the
    // line in row 3, and row then points to the line that takes the lot. LineAt has to follow,
    // since the split rewrites the grid.
    if (!condition.isEmpty() && targetRow > 0) {
        row = SplitShortLine(targetRow - 1);
        f.StringGrid1->setCurrentCell(row, f.col(LineRole::Num));
    }
    DocLine l = f.LineAt(row);
    OutWritePickedLot(l, picked, false);
    FinishPickedLine(row, l);
}

void OutGoodsRoutes::PickServiceItem(const QString& text)
{
    const int row = f.StringGrid1->currentRow();
    const LineRole c = f.roleOf(f.StringGrid1->currentColumn());
    if (row < 1)
        return;
    // Only an empty text requires a goods column. The menu command passes a single blank, which is
    // not empty, and so works from any column of a line.
    if (text.isEmpty() && !OutIsGoodsColumn(c))
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickGoods(QString(), text, QLatin1Char('F'));
    if (picked.text("Material_ID").isEmpty())
        return;
    DocLine l = f.LineAt(row);
    OutWriteServiceItem(l, picked, f.RouteEnv());
    f.SetLine(row, l);
    f.StringGrid1->setCurrentCell(row, f.col(LineRole::Num));
    FinishLine(row, true);
}

// Follows PickGoodsLot, but also needs a client, and filters the store through OStorePos_ID. The
// store is asked for first, then the client.
void OutGoodsRoutes::PickEarlierSaleLine(const QString& condition, int targetRow)
{
    const OutRouteEnv env = f.RouteEnv();
    const std::optional<QString> store = OutStoreFilter(env, QStringLiteral("OStorePos_ID"));
    if (!store)
        return AskForStore();
    if (env.client.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先选择客户"));
        f.eClient_ID2->setFocus();
        return;
    }
    int row = f.StringGrid1->currentRow();
    QString text;
    if (!SearchText(condition, text))
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickOutGoodsLine(text, OutEarlierSalePickCondition(env, *store, condition));
    if (picked.text("Material_ID").isEmpty())
        return;
    if (!condition.isEmpty() && targetRow > 0)
        row = SplitShortLine(targetRow - 1);
    DocLine l = f.LineAt(row);
    OutWritePickedLot(l, picked, true);
    // Holds one number for the whole window, so a later pick from another document replaces it.
    f.ReturnSourceNo = picked.text("OutBase_No");
    // Stock is read into l before FinishPickedLine, which takes its own copy; done later, it would
    // not reach the grid.
    OutReadLineStock(l);
    FinishPickedLine(row, l);
}

// Gives the header's store to the lines in one pass. An empty store is passed on too, and the
// stock column's heading then speaks of total stock instead of the store's stock.
void OutGoodsRoutes::RefreshLineStores()
{
    const QString store = f.eStorePos_ID->text().trimmed();
    if (auto* h = f.StringGrid1->horizontalHeaderItem(f.col(LineRole::RemainNum)))
        h->setText(store.isEmpty() ? QStringLiteral("总库存数") : QStringLiteral("库存数"));
    DocLines lines = f.ReadLines();
    OutSetLinesStore(lines, store, f.eStorePos_Name->text().trimmed());
    f.WriteLines(lines);
}

void OutGoodsRoutes::PickLineStore()
{
    const int row = f.StringGrid1->currentRow();
    if (row < 1)
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickStore(f.cell(LineRole::StoreId, row),
                           QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '));
    const QString id = picked.text("StorePos_ID");
    if (!picked || id.isEmpty())
        return;
    // The header takes the picked store as well. The line is read after that, so a change to the
    // row set off by the field is kept when the line is written back.
    f.eStorePos_ID->setText(id);
    DocLine l = f.LineAt(row);
    OutSetLineStore(l, id, picked.text("StorePos_Name"), f.RouteEnv());
    f.SetLine(row, l);
}

void OutGoodsRoutes::LocateLineByGoods()
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickGoods(QString(), QString(), QLatin1Char('M'));
    const QString id = picked.text("Material_ID");
    if (id.isEmpty())
        return;
    f.LastLocatedCode = id;
    TMVarsGrid::LocateGridRow(id, f.StringGrid1, f.col(LineRole::GoodsId));
}

void OutGoodsRoutes::SelectLinesByCategory()
{
    const shared::SelByTypeResult chosen = shared::SelectGoodsByType(&f, f.NSelByType->text(), QString());
    if (chosen.kind < 0 || chosen.records.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OutRouteEnv env = f.RouteEnv();
    const auto taken = [this] {
        const int r = f.StringGrid1->currentRow();
        return !f.cell(LineRole::GoodsId, r).trimmed().isEmpty() || !f.cell(LineRole::GoodsName, r).trimmed().isEmpty();
    };
    // With no line current, the last row is used, but never the heading: a grid of one row gives
    // row 1.
    if (f.StringGrid1->currentRow() < 1)
        f.StringGrid1->setCurrentCell(qMax(1, f.StringGrid1->rowCount() - 1), f.col(LineRole::GoodsId));
    int added = 0;
    // Backwards, each goods put at the current row, leaves the lines in the dialog's order.
    for (int i = int(chosen.records.size()) - 1; i >= 0; --i) {
        // Choosing A, B, C on a free row puts C there first; B then finds the row taken and gets a
        // new one, and A likewise. A free row is filled in place, with a spare row added at the
        // end unless kind is 1.
        if (taken())
            TMVarsGrid::InsertGridRow(f.StringGrid1);
        else if (chosen.kind != 1)
            f.StringGrid1->setRowCount(f.StringGrid1->rowCount() + 1);
        f.applyCellLook(1);
        const int row = f.StringGrid1->currentRow();
        DocLine l = f.LineAt(row);
        OutFillGoodsLine(l, OutGoodsOfRecord(chosen.records[i]), env, false);
        f.SetLine(row, l);
        ++added;
        // Kind 1 takes a single goods, the last record of the list, as the loop starts from the
        // end.
        if (chosen.kind == 1)
            break;
    }
    QApplication::restoreOverrideCursor();
    shared::FillMateGroupNums(f.StringGrid1, f.col(LineRole::GoodsId), qMax(1, added), f.col(LineRole::Num), f.col(LineRole::GoodsName));
    if (!f.cell(LineRole::GoodsName, f.StringGrid1->currentRow()).trimmed().isEmpty())
        f.StringGrid1->setCurrentCell(f.StringGrid1->currentRow(), f.col(LineRole::Num));
    TMVarsGrid::NumberGridRows(f.StringGrid1);
    f.RecalcTotals(true);
    f.btnOK->setEnabled(true);
}

void OutGoodsRoutes::Setup()
{
    f.headerFields().SetupPricing();
    // Null receiver and slot drop every connection of this signal, so one click runs only the
    // handler connected next. Setup therefore has to come after whatever connected the earlier
    // handlers; the same holds for the actions below.
    QObject::disconnect(f.btnLoc, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(f.btnLoc, &QPushButton::clicked, &f, [this] { LocateLineByGoods(); });
    if (auto* loc = f.findChild<QAction*>(QStringLiteral("NLoc"))) {
        QObject::disconnect(loc, &QAction::triggered, nullptr, nullptr);
        QObject::connect(loc, &QAction::triggered, &f, [this] { LocateLineByGoods(); });
    }
    QObject::disconnect(f.NSelByType, &QAction::triggered, nullptr, nullptr);
    QObject::connect(f.NSelByType, &QAction::triggered, &f, [this] { SelectLinesByCategory(); });
    const auto lineGoods = [this] {
        const int r = f.StringGrid1->currentRow();
        // Without a current line it returns four empty strings, and the history and held-quantity
        // windows are still opened with them.
        return r >= 1 ? std::tuple{f.cell(LineRole::GoodsId, r).trimmed(), f.cell(LineRole::GoodsName, r).trimmed(), f.cell(LineRole::Pattern, r).trimmed(),
                                   f.cell(LineRole::StoreId, r).trimmed()}
                      : std::tuple<QString, QString, QString, QString>{};
    };
    if (auto* outHis = f.findChild<QAction*>(QStringLiteral("NOutHis"))) {
        QObject::disconnect(outHis, &QAction::triggered, nullptr, nullptr);
        QObject::connect(outHis, &QAction::triggered, &f, [lineGoods] {
            const auto [id, name, spec, store] = lineGoods();
            shared::ShowGoodsOutHis(id, name, store);
        });
    }
    QAction* holdNum = f.NHoldNum = new QAction(QStringLiteral("预留数量"), f.PopupMenu1);
    holdNum->setObjectName(QStringLiteral("NHoldNum"));
    f.PopupMenu1->addAction(holdNum);
    QObject::connect(holdNum, &QAction::triggered, &f, [lineGoods] {
        const auto [id, name, spec, store] = lineGoods();
        shared::ShowHoldNum(id, name + spec);
    });
    QAction* selFW = f.NSelFW = new QAction(QStringLiteral("选择服务项目"), f.PopupMenu1);
    selFW->setObjectName(QStringLiteral("NSelFW"));
    f.PopupMenu1->addAction(selFW);
    QObject::connect(selFW, &QAction::triggered, &f, [this] { PickServiceItem(QStringLiteral(" ")); });
}

}  // namespace sales
