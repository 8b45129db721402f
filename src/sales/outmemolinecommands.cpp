/*
 * Adds a set of line commands to the sales-out window and runs them. The constructor makes the
 * actions and buttons, then orders the grid menu, then connects the signals; the later steps use
 * pointers set by the first. A typical handler takes the cursor's row, reads cells by role, gets
 * its rule or number from outmemolinelogic, writes the result back and has the window recalculate
 * its totals. A cancelled prompt or picker leaves the line as it was. Apart from the controls made
 * here, state lives in the window and in shared globals such as SysPara, CodeResult and
 * TDBVarUnit.
 */
#include "sales/outmemolinecommands.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outmemolinelogic.h"
#include "sales/outpricing.h"
#include "sales/toutmemo_f.h"
#include "shared/docentry/tsplitnum_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/valuelists.h"

namespace sales {

namespace {

// Settings count as on for a capital Y only, with blanks around it ignored; a small y or an empty
// value is off.
bool lcYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// The parent owns the action but does not show it: it still has to be added to a menu or widget.
// The object name matters, since arrangeGridMenu and findChild look actions up by it.
QAction* namedAction(QObject* parent, const char* name, const QString& caption)
{
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

}  // namespace

// The window is the QObject parent and so deletes this object; w is borrowed, not owned. The
// window's own controls must exist already, because makeControls uses PopupMenu1, pmOut, btnLoc
// and pHead at once.
OutMemoLineCommands::OutMemoLineCommands(TOutMemo_F* window) : QObject(window), w(window)
{
    setObjectName(QStringLiteral("OutMemoLineCommands"));
    makeControls();
    arrangeGridMenu();
    connectCommands();
}

void OutMemoLineCommands::makeControls()
{
    QMenu* grid = w->PopupMenu1;
    // A reopening set-up that ran first left bare items under these names: the real ones replace them.
    for (const char* name : {"NPosition", "NHelp", "NInvoiceNum"})
        delete w->findChild<QAction*>(QString::fromLatin1(name));
    // The grid actions are only created here, as children of the menu; arrangeGridMenu puts them
    // into it in their final order.
    NDoseNum = namedAction(grid, "NDoseNum", QStringLiteral("数量×剂量(副数)"));
    NDoseNum->setShortcut(QKeySequence(Qt::Key_F12));
    NSplitPrice = namedAction(grid, "NSplitPrice", QStringLiteral("拆零售价..."));
    NSplitPrice->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    NScoreMutiPara = namedAction(grid, "NScoreMutiPara", QStringLiteral("积分×系数"));
    NScoreMutiPara->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    N4 = namedAction(grid, "N4", QStringLiteral("供货价..."));
    NInvoiceNum = namedAction(grid, "NInvoiceNum", QStringLiteral("浏览销售开票信息"));
    NInvoiceNum->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    // Starts hidden; the aboutToShow handler decides on each opening of the menu whether it
    // applies.
    NInvoiceNum->setVisible(false);
    NPosition = new QMenu(QStringLiteral("定位"), grid);
    NPosition->setObjectName(QStringLiteral("NPositionMenu"));
    // The submenu and the action that opens it are two objects. The action carries the plain name,
    // so that a search for a QAction called NPosition finds it.
    NPosition->menuAction()->setObjectName(QStringLiteral("NPosition"));
    NPosNext = namedAction(NPosition, "NPosNext", QStringLiteral("继续定位下一个"));
    NPosNext->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    NGoTo = namedAction(NPosition, "NGoTo", QStringLiteral("定位到固定行"));
    NPosition->addActions({NPosNext, NGoTo});
    NHideRemainNum = namedAction(grid, "NHideRemainNum", QStringLiteral("隐含库存"));
    NHideRemainNum->setCheckable(true);
    NHideRemainNum->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    NHideRemainNum->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Ctrl+F works on the whole window, not only while the menu is open.
    w->addAction(NHideRemainNum);
    if (w->NSplitNum)
        w->NSplitNum->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    if (w->NSelFW)
        w->NSelFW->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));

    // The grid menu's keys work on the grid, as the window's Ctrl+F and Ctrl+F1 do on all of it.
    for (QAction* a : {static_cast<QAction*>(w->NSplitNum), NDoseNum, NSplitPrice, NScoreMutiPara, NInvoiceNum, NPosNext}) {
        // A shortcut of this context listens on the widgets its action was added to, so the action
        // must be added to the grid as well as to the menu. It then fires while the focus is in
        // the grid or a child of it, such as a cell editor.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        w->StringGrid1->addAction(a);
    }

    // The action menu: 计算器 and 帮助 close it.
    NCacu = namedAction(w->pmOut, "NCacu", QStringLiteral("计算器"));
    NHelp = namedAction(w->pmOut, "NHelp", QStringLiteral("帮助"));
    w->pmOut->insertAction(w->NPosFaceSet, NCacu);
    w->pmOut->addAction(NHelp);
    // removeAction only detaches the action, so the same object can go back in just before
    // NSaleMemo.
    w->pmOut->removeAction(w->NBuyHis);
    w->pmOut->insertAction(w->NSaleMemo, w->NBuyHis);
    w->NBuyHis->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    w->NBuyHis->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(w->NBuyHis);
    btnPopMenu = new QPushButton(QStringLiteral(" 功能&L →"), w->btnLoc->parentWidget());
    btnPopMenu->setObjectName(QStringLiteral("btnPopMenu"));
    btnPopMenu->setToolTip(QStringLiteral("点击弹出功能菜单"));
    // Reached by Tab or by the Alt+L mnemonic; a mouse click does not pull the focus away from the
    // box or grid being edited.
    btnPopMenu->setFocusPolicy(Qt::TabFocus);
    SetControlTag(btnPopMenu, -1);
    // Placed right after btnHelp. If btnHelp is not in this row, indexOf gives -1 and the button
    // lands at position 0. With another kind of layout it stays a child of the parent widget
    // without a place in the layout.
    if (auto* row = qobject_cast<QHBoxLayout*>(w->btnLoc->parentWidget()->layout()))
        row->insertWidget(row->indexOf(w->btnHelp) + 1, btnPopMenu);

    // The receiver's picker: the receivers entered for the client before.
    FormBuilder head(w->pHead, qobject_cast<QGridLayout*>(w->pHead->layout()));
    eReceive_ManBtn = head.pickButton(w->eReceive_Man);
    // isHidden tells whether the box itself was hidden; isVisible would also be false while the
    // window has not been shown yet. Later changes reach the button through eventFilter.
    eReceive_ManBtn->setVisible(!w->eReceive_Man->isHidden());
    w->eReceive_Man->installEventFilter(this);  // its visibility, and Enter
    for (QWidget* box : {static_cast<QWidget*>(w->eLeaguer_Card), static_cast<QWidget*>(w->eDrawMate_Man),
                         static_cast<QWidget*>(w->eMediFlow_Code)})
        box->installEventFilter(this);
}

// Rebuilds the menu from a list: the known items are collected in a fixed order, the rest follow,
// then the menu is emptied and filled again. Named items that the menu lacks are skipped.
void OutMemoLineCommands::arrangeGridMenu()
{
    // The grid menu in its order; items of later set-ups go after these.
    QMenu* grid = w->PopupMenu1;
    // Matches the action's own name or that of its submenu, so an entry that opens a submenu is
    // found either way. Gives null when there is none.
    const auto item = [grid](const char* name) -> QAction* {
        for (QAction* a : grid->actions())
            if (a->objectName() == QLatin1String(name) || (a->menu() && a->menu()->objectName() == QLatin1String(name)))
                return a;
        return nullptr;
    };
    // Moved into the submenu before the snapshot below is taken; otherwise the loop over the
    // leftovers would put it back in the main menu.
    if (QAction* loc = item("NLoc")) {
        grid->removeAction(loc);
        NPosition->insertAction(NPosNext, loc);
    }
    const QList<QAction*> before = grid->actions();
    QList<QAction*> ordered;
    // Ignores null and anything already listed, which lets the leftover loop offer the whole old
    // menu without doubling an entry.
    const auto take = [&](QAction* a) {
        if (a && !ordered.contains(a))
            ordered << a;
    };
    take(item("NSelByType"));
    take(item("NSelFW"));
    take(NDoseNum);
    take(item("NSplitNum"));
    take(NSplitPrice);
    take(NScoreMutiPara);
    take(N4);
    take(item("NRemainNum"));
    take(item("NHis"));
    take(NInvoiceNum);
    take(item("NHoldNum"));
    // The one separator of the new order; those already in the menu are dropped by the leftover
    // loop.
    auto* sep = new QAction(grid);
    sep->setSeparator(true);
    sep->setObjectName(QStringLiteral("N1"));
    take(sep);
    take(NPosition->menuAction());
    take(item("NInsert"));
    take(item("NDelete"));
    take(item("NZero"));
    take(NHideRemainNum);
    take(item("NCopyToBoard"));
    take(item("NPaste"));
    take(item("NSetColWidth"));
    for (QAction* a : before)
        if (!a->isSeparator())
            take(a);
    // Detaching does not delete, so the actions survive with their parents unchanged and can be
    // added again in the new order.
    for (QAction* a : before)
        grid->removeAction(a);
    grid->addActions(ordered);
}

void OutMemoLineCommands::connectCommands()
{
    connect(w->NSplitNum, &QAction::triggered, this, &OutMemoLineCommands::NSplitNumClick);
    connect(NDoseNum, &QAction::triggered, this, &OutMemoLineCommands::NDoseNumClick);
    connect(NScoreMutiPara, &QAction::triggered, this, &OutMemoLineCommands::NScoreMutiParaClick);
    connect(NSplitPrice, &QAction::triggered, this, &OutMemoLineCommands::NSplitPriceClick);
    connect(N4, &QAction::triggered, this, &OutMemoLineCommands::N4Click);
    // Bound to triggered, not toggled: the setChecked call below emits toggled only, so refreshing
    // the check mark does not run the handler.
    connect(NHideRemainNum, &QAction::triggered, this, &OutMemoLineCommands::NHideRemainNumClick);
    connect(w->btnHisPrice, &QPushButton::clicked, this, &OutMemoLineCommands::btnHisPriceClick);
    connect(w->NBuyHis, &QAction::triggered, this, &OutMemoLineCommands::NBuyHisClick);
    connect(w->NSaleMemo, &QAction::triggered, this, &OutMemoLineCommands::NSaleMemoClick);
    connect(NInvoiceNum, &QAction::triggered, this, &OutMemoLineCommands::NInvoiceNumClick);
    connect(w->NQryToStore, &QAction::triggered, this, &OutMemoLineCommands::NQryToStoreClick);
    connect(NCacu, &QAction::triggered, this, &OutMemoLineCommands::NCacuClick);
    connect(NGoTo, &QAction::triggered, this, &OutMemoLineCommands::NGoToClick);
    connect(NPosNext, &QAction::triggered, this, &OutMemoLineCommands::NPosNextClick);
    connect(NHelp, &QAction::triggered, this, &OutMemoLineCommands::NHelpClick);
    connect(btnPopMenu, &QPushButton::clicked, this, &OutMemoLineCommands::btnPopMenuClick);
    connect(eReceive_ManBtn, &QToolButton::clicked, this, &OutMemoLineCommands::eReceive_ManBtnClick);
    // Visibility, enabled state and check mark are worked out afresh each time the menu opens,
    // since mode, settings and columns may have changed in between.
    connect(w->PopupMenu1, &QMenu::aboutToShow, this, [this] {
        NSplitPrice->setVisible(w->NSplitNum->isVisible());
        NInvoiceNum->setVisible(w->Mode == u'E' && lcYes(SysPara.SaleInvoiceNum));
        NPosNext->setEnabled(!w->LastLocatedCode.isEmpty());
        // A negative column number means the grid has no such column; the item is then left
        // unchecked. The check mark is read from the grid itself, so it also follows a column
        // hidden by other means.
        const int c = w->col(LineRole::RemainNum);
        NHideRemainNum->setChecked(c >= 0 && w->StringGrid1->isColumnHidden(c));
    });
}

int OutMemoLineCommands::currentRow() const
{
    // Qt answers -1 without a current cell and row 0 is the captions; folding both into 0 lets the
    // handlers test row < 1 alone.
    const int r = w->StringGrid1->currentRow();
    return r >= 1 ? r : 0;
}

void OutMemoLineCommands::focusFirstLine()
{
    // The current cell is set before the focus moves, so typing starts in the first line.
    w->GoFirstCell();
    w->StringGrid1->setFocus();
}

// ---- the line grid's menu ----

void OutMemoLineCommands::NSplitNumClick()
{
    const int row = currentRow();
    // The key can arrive without the menu being opened, so visibility and row are tested here as
    // well.
    if (!w->NSplitNum->isVisible() || row < 1)
        return;
    const QString id = w->cell(LineRole::GoodsId, row).trimmed();
    if (id.isEmpty())
        return;
    QString packNum, midUnit, tinyUnit;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Pack_Num,Mid_Unit,Tiny_Unit from aMaterial where Material_ID=?"), {id})
        && q.next()) {
        // A NULL pack size becomes an empty text rather than 0. When the goods are not found, all
        // three texts stay empty and go to the unit check like that.
        packNum = q.value(0).isNull() ? QString() : TMVarsFormat::FormatNum(q.value(0).toDouble());
        midUnit = q.value(1).toString().trimmed();
        tinyUnit = q.value(2).toString().trimmed();
    }
    // Releases the result set before the message boxes and the split dialog wait for the user.
    q.finish();
    const QString goods = SysPara.GoodsTitle;
    // Refuse ends the command. AskIncomplete goes on only after a Yes, and Open goes straight to
    // the dialog.
    switch (SplitUnitCheck(tinyUnit, w->cell(LineRole::Unit, row), packNum)) {
    case SplitUnitStep::Refuse:
        TMVarsMsg::ShowInfo(QStringLiteral("以小单位为计量单位进行核算时，只能进行入库拆零！"));
        return;
    case SplitUnitStep::AskIncomplete:
        if (TMVarsMsg::AskWarning(goods + QStringLiteral("字典里该") + goods
                                  + QStringLiteral("的中单位、小单位、包装数量信息不完整，继续吗？"))
            != IDYES)
            return;
        break;
    case SplitUnitStep::Open:
        break;
    }
    QString result;
    if (!shared::RunSplitNum(w, w->NSplitNum->text(), QLatin1Char('O'), tinyUnit + QStringLiteral(" (小单位)"),
                             midUnit + QStringLiteral(" (中单位)"), packNum, SplitUnitHints(tinyUnit, midUnit, goods),
                             result))
        return;
    // The dialog's result replaces the quantity; it is not added to the one already there.
    w->setCell(LineRole::Num, row, result);
    w->RecalcTotals(false);
}

// Multiplies the quantities of all lines that have one, not just the current line. With quantities
// 3, blank and 2 and an answer of 5, the lines become 15, blank and 10.
void OutMemoLineCommands::NDoseNumClick()
{
    double doses = 0;
    if (!AskNumber(QStringLiteral("请输入副数(如：5)"), QStringLiteral("请输入副数(如：5)！"), doses))
        return;
    // ReadLines gives a list to work on; the new quantities reach the grid only through SetLine
    // below.
    DocLines lines = w->ReadLines();
    const QList<int> changed = MultiplyQuantities(lines, doses);
    const bool points = w->colShown(LineRole::Score);
    const OutRouteEnv env = w->RouteEnv();
    // Each i is a place in the list, while lines[i].row is the grid row to write to; the two must
    // not be mixed up.
    for (int i : changed) {
        // Points follow from the quantity, so they are redone for the changed lines, but only if
        // the points column is shown.
        if (points)
            SetLineAgioTaxPoints(lines[i], env.totalAgio, env.outTax);
        w->SetLine(lines[i].row, lines[i]);
    }
    w->RecalcTotals(true);
}

void OutMemoLineCommands::NScoreMutiParaClick()
{
    double factor = 0;
    if (!AskNumber(QStringLiteral("请输入积分系数(如：1.5)"), QStringLiteral("请输入积分系数(如：1.5)！"), factor))
        return;
    const int row = currentRow();
    if (row < 1)
        return;
    // Replaces the points. The old figure is not read, so running the command again does not
    // multiply the factor in twice.
    w->setCell(LineRole::Score, row, PointsByFactor(w->LineAt(row), factor));
    w->RecalcTotals(true);
}

void OutMemoLineCommands::NSplitPriceClick()
{
    const int row = currentRow();
    // Follows the visibility of NSplitNum as last set when the menu opened.
    if (!NSplitPrice->isVisible() || row < 1)
        return;
    const QString id = w->cell(LineRole::GoodsId, row).trimmed();
    if (id.isEmpty())
        return;
    // The picker takes a piece of SQL as its condition instead of bound values, hence the quoted
    // goods code; it limits the list to this one item.
    const PickedRow picked =
        shared::PickGoodsPackUnit(QString(), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '));
    if (!picked)
        return;
    // Only the price before discount is written; the figures that depend on it are left to
    // RecalcTotals.
    w->setCell(LineRole::PriceBefore, row, TMVarsFormat::FormatAmtPlain(picked.text("Cur_Price")));
    w->RecalcTotals(false);
}

void OutMemoLineCommands::N4Click()
{
    const int row = currentRow();
    const QString goods = SysPara.GoodsTitle;
    // Without a line the code stays empty, so a cursor off the lines and a line without goods
    // share one warning.
    const QString id = row >= 1 ? w->cell(LineRole::GoodsId, row).trimmed() : QString();
    if (id.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("当前行无") + goods + QStringLiteral("，无法显示供货价"));
        return;
    }
    // Looked up by goods, batch and current unit together. The list shows each stored price times
    // 1.1, not the stored price itself.
    const QString list = SupplyPriceList(SupplyPrices(id, w->cell(LineRole::BatchNo, row).trimmed(), TDBVarUnit::CurComUnit_ID));
    if (list.isEmpty())
        TMVarsMsg::ShowWarning(QStringLiteral("当前") + goods + QStringLiteral("无供货价可显示"));
    else
        TMVarsMsg::ShowInfo(QStringLiteral("当前") + goods + QStringLiteral("的供货价为：") + list);
}

void OutMemoLineCommands::NHideRemainNumClick()
{
    const int c = w->col(LineRole::RemainNum);
    if (c < 0)
        return;
    // Qt has already flipped the check mark when triggered arrives, so isChecked is the new state.
    const bool hide = NHideRemainNum->isChecked();
    w->StringGrid1->setColumnHidden(c, hide);
    // Showing the column sets it to 62 pixels, whatever width it had before.
    if (!hide)
        w->StringGrid1->setColumnWidth(c, 62);
}

void OutMemoLineCommands::NInvoiceNumClick()
{
    const int row = currentRow();
    // Repeats the mode test of the menu, because Ctrl+F12 can call this with the menu closed.
    if (w->Mode != u'E' || row < 1)
        return;
    shared::OpenSaleInvoice(QStringLiteral("浏览销售开票信息"), w->cell(LineRole::GoodsId, row).trimmed(),
                            w->cell(LineRole::LineKey, row).trimmed(), w->eOutBase_No->text().trimmed(),
                            w->cell(LineRole::UnitPrice, row).trimmed(), false);
}

void OutMemoLineCommands::NGoToClick()
{
    QString text;
    // Anything but 1 from the input box means there is no answer to use.
    if (TMVarsMsg::InputBox(QStringLiteral("请输入行号："), text, QLatin1Char('S'), 10) != 1)
        return;
    // rowCount includes the caption row; GoToRowFor allows for that.
    const GoToRow to = GoToRowFor(text, w->StringGrid1->rowCount());
    switch (to.kind) {
    case GoToRow::Nothing:
        return;
    case GoToRow::TooFar:
        // Here to.row is the highest row allowed, not the number typed.
        TMVarsMsg::ShowInfo(QStringLiteral("超过了最大行号") + QString::number(to.row));
        return;
    case GoToRow::Bad:
        TMVarsMsg::ShowError(QStringLiteral("行号输入错误，只能是数字"));
        return;
    case GoToRow::Row: {
        // Keeps the column the cursor is in. From column 0, or with no current cell, it goes to
        // the goods code column instead.
        const int c = w->StringGrid1->currentColumn() >= 1 ? w->StringGrid1->currentColumn() : w->col(LineRole::GoodsId);
        w->StringGrid1->setCurrentCell(to.row, c);
        return;
    }
    }
}

void OutMemoLineCommands::NPosNextClick()
{
    // Ctrl+D may come before the menu has ever opened and set the enabled state, so the code is
    // tested here too.
    if (!w->LastLocatedCode.isEmpty())
        TMVarsGrid::LocateGridRowNext(w->LastLocatedCode, w->StringGrid1, w->col(LineRole::GoodsId));
}

bool OutMemoLineCommands::InsertRefused() const
{
    if (!w->X4)
        return false;
    TMVarsMsg::ShowInfo(QStringLiteral("禁止修改出库数量时不能插入行"));
    return true;
}

// ---- beside the grid and the action menu ----

void OutMemoLineCommands::btnHisPriceClick()
{
    const int row = currentRow();
    if (row < 1)
        return;
    // The row number is taken before the popup opens and used again after it closes, so the pick
    // goes to the line the command started on.
    const PickedRow picked = shared::ShowSellPriceHis(w->eClient_ID2->text().trimmed(), w->cell(LineRole::GoodsId, row).trimmed(),
                                                      w->cell(LineRole::Pattern, row).trimmed(),
                                                      w->cell(LineRole::GoodsName, row).trimmed());
    // Set before the test below, so the caption is put to the window's title after a cancelled
    // popup as well.
    DBVar->SetFuncCaption(w->windowTitle());
    // Without the retail-price right the history lists no prices.
    if (!picked || !CurOperator.Power_P2 || !picked.has(QStringLiteral("Retail_Price")) || picked.text("Retail_Price").isEmpty())
        return;
    // Price, discount and unit price are written as one set from the same history row; the
    // discount goes in as the text it came as.
    w->setCell(LineRole::PriceBefore, row, TMVarsFormat::FormatAmtPlain(picked.text("Retail_Price")));
    w->setCell(LineRole::Agio, row, picked.text("Out_Agio"));
    w->setCell(LineRole::UnitPrice, row, TMVarsFormat::FormatAmtPlain(picked.text("Out_UnitPrice")));
    // Taken once: a later command must not find the price again.
    CodeResult.crFields.clear();
    w->RecalcTotals(true);
}

void OutMemoLineCommands::NBuyHisClick()
{
    shared::ShowClientHis(w->eClient_ID2->text().trimmed(), w->eClient_Name->text().trimmed());
    DBVar->SetFuncCaption(w->windowTitle());
}

void OutMemoLineCommands::NSaleMemoClick()
{
    const QString seller = w->eCo_Seller->text().trimmed();
    // A seller is required: without one the user is told and the cursor goes to the box.
    if (seller.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请选择") + SysPara.SellerTitle + QStringLiteral("！"));
        w->eCo_Seller->setFocus();
        return;
    }
    // The current unit's lines of the seller, every one of them (no period), leaving out the
    // groups that cancel out.
    hooks::reports::SellerSalesMemo memo;
    memo.maker = CurOperator.Operator_Name;
    memo.reportDate = TMVarsFormat::LogDate;
    // The condition has one placeholder and values holds one entry for it; a further condition
    // needs its value added in the same order.
    memo.conditions = QStringLiteral(" and a.ComUnit_ID=? ");
    memo.values = {TDBVarUnit::CurComUnit_ID};
    memo.seller = seller;
    memo.onlyNonZero = true;
    hooks::reports::PrintSellerSalesMemo(memo);
}

void OutMemoLineCommands::NQryToStoreClick()
{
    // The stock-in query opens on transfer-in documents.
    TDBVarUnit::InKind = QLatin1Char('3');
    hooks::shared::OpenQryBillIn();
}

void OutMemoLineCommands::NCacuClick() { hooks::shared::ShowCalculator(); }

void OutMemoLineCommands::NHelpClick()
{
    OutHelpEnv env;
    // isVisibleTo(w) asks whether the control would show with the window, leaving out whether the
    // window itself is on screen.
    env.charge = w->pCharge->isVisibleTo(w);
    env.insertShown = w->btnInsert->isVisibleTo(w);
    env.agioShown = w->colShown(LineRole::Agio);
    env.agioWord = SysPara.AgioTitle;
    env.returnDoc = w->OutKind == u'Y';
    env.repair = SysPara.EditionNo == '4';
    env.storeFix = lcYes(SysPara.Store_Fix);
    TMVarsMsg::ShowHelp(OutHelpText(env));
}

void OutMemoLineCommands::btnPopMenuClick()
{
    // Opens at the button's lower right corner. popup returns at once; the chosen item runs
    // through its own triggered signal.
    w->pmOut->popup(btnPopMenu->mapToGlobal(QPoint(btnPopMenu->width(), btnPopMenu->height())));
}

void OutMemoLineCommands::eReceive_ManBtnClick()
{
    const QString client = w->eClient_ID2->text().trimmed();
    // The text now in the box is handed over first, under this client, since the picker that
    // follows works on the same box.
    DBVar->SaveKeyedInputHis(w->eReceive_Man, client);
    DBVar->PickKeyedInputHis(w->eReceive_Man, client);
}

// ---- the store of a line ----

void OutMemoLineCommands::FillLineStore(TOutMemo_F& w, int row)
{
    const QString code = w.cell(LineRole::GoodsId, row).trimmed();
    if (code.isEmpty())
        return;
    // Number and name are filled in together, and only if the number is blank, so a store already
    // chosen is not replaced by the header's.
    if (w.cell(LineRole::StoreId, row).trimmed().isEmpty()) {
        w.setCell(LineRole::StoreId, row, w.eStorePos_ID->text().trimmed());
        w.setCell(LineRole::StoreName, row, w.eStorePos_Name->text().trimmed());
    }
    // The split over stores is meant for lines that show a store name. Codes starting with FW, in
    // either case, stop here with the store they have.
    if (!w.colShown(LineRole::StoreName) || code.startsWith(QLatin1String("FW"), Qt::CaseInsensitive))
        return;
    // With PermitOut on, stores whose stock is used up are listed too.
    const QList<StoreStock> stores = GoodsStores(code, TDBVarUnit::CurComUnit_ID, lcYes(SysPara.PermitOut));
    if (stores.isEmpty())
        return;
    const DocLines lines = LineStoreCopies(w.LineAt(row), stores);
    // This overrides the store set above with the first one that holds the goods. The list has at
    // least one line, so first() is valid.
    w.SetLine(row, lines.first());
    for (int i = 1; i < lines.size(); ++i) {
        // For row 4 and i = 1 the insert is made at 4 and the copy is written to 5; for i = 2 it
        // is made at 5 and written to 6. The copies thus keep the order of the stores.
        TMVarsGrid::InsertGridRowAt(w.StringGrid1, row + i - 1);  // right below the rows added before
        w.SetLine(row + i, lines[i]);
    }
    // Rows were inserted, so the line numbers below them have to be written again.
    if (lines.size() > 1)
        TMVarsGrid::NumberGridRows(w.StringGrid1);
}

// ---- Enter along the boxes of this share ----

bool OutMemoLineCommands::eventFilter(QObject* watched, QEvent* event)
{
    // The ToParent events come when the box itself is shown or hidden, even while the window is
    // not on screen. The event is not consumed, so the box handles it as usual.
    if (watched == w->eReceive_Man && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        eReceive_ManBtn->setVisible(event->type() == QEvent::ShowToParent);
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // Return is the main key and Enter the one on the keypad; other keys go on to the box.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Guards against a missing box as well as a hidden one, since setFocus on a hidden box would
    // not move the cursor there.
    const auto shown = [this](QWidget* box) { return box && box->isVisibleTo(w); };
    if (watched == w->eLeaguer_Card) {
        // The first box shown gets the focus: seller, then invoice number, then payment mode. If
        // none is shown, the general next-box rule decides.
        for (QWidget* next : {static_cast<QWidget*>(w->eCo_Seller), static_cast<QWidget*>(w->eInvoice_No),
                              static_cast<QWidget*>(w->eAmtMode_ID)})
            if (shown(next)) {
                next->setFocus();
                // True consumes the key, so the box does not act on the same Enter again.
                return true;
            }
        TMVarsForms::FocusNext(w->eLeaguer_Card);
        return true;
    }
    if (watched == w->eDrawMate_Man) {
        w->eInvoice_No->setFocus();
        return true;
    }
    if (watched == w->eMediFlow_Code) {
        // The receiver is the last box before the grid; when it is hidden, the cursor goes
        // straight to the first line.
        if (shown(w->eReceive_Man))
            w->eReceive_Man->setFocus();
        else
            focusFirstLine();
        return true;
    }
    if (watched == w->eReceive_Man) {
        focusFirstLine();
        return true;
    }
    return false;
}

}  // namespace sales
