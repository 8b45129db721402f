// The stock-in window's line grid: which cells may be entered, the key filters, the Enter chain,
// the goods look-ups (run on the draft, inlinelookup.h), the grid's context menu and the
// opening-stock lists. Only routing lives here; the line filling is in inlinelookup.cpp.
#include "purchasing/tinmemo_f.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/inlinelookup.h"
#include "shared/docentry/unsaveddelete.h"
#include "shared/docentry/docentryrules.h"
#include "shared/docentry/tselbytype_f.h"
#include "shared/docentry/tsplitnum_f.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/expiryrules.h"

namespace purchasing {

namespace {

bool linesYes(const QString& v) { return v == QLatin1String("Y"); }

// Keeps goods whose Material_ID begins with FW out of the pickers: FW001 is dropped, M001 stays.
QString linesServiceFilter()
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

} // namespace

// ---- set-up ----

void TInMemo_F::SetupLineEntry()
{
    const auto action = [this](const char* name, const QString& caption, QAction* before = nullptr) {
        auto* a = new QAction(caption, PopupMenu1);
        a->setObjectName(QString::fromLatin1(name));
        PopupMenu1->insertAction(before, a);
        return a;
    };
    // Taken before anything is added, so the two price items and their separator land above the
    // menu's old first entry. On an empty menu value(0) is null and they are simply appended.
    QAction* first = PopupMenu1->actions().value(0);
    NWork_Price = action("NWork_Price", QString(), first);
    NCost_Price = action("NCost_Price", QString(), first);
    NPriceSep = PopupMenu1->insertSeparator(first);
    NPriceSep->setObjectName(QStringLiteral("NPriceSep"));
    NPosNext = action("NPosNext", QStringLiteral("继续定位下一个"));
    NPosNext->setEnabled(false);
    NGoTo = action("NGoTo", QStringLiteral("定位到固定行"));
    // The grid menu's locate item: the search of the locate button.
    connect(action("NPosition", QStringLiteral("定位")), &QAction::triggered, this, &TInMemo_F::btnLocClick);
    NZero = action("NZero", QStringLiteral("单据清零/作废"));
    NSplitNum = action("NSplitNum", QStringLiteral("拆零入库"));
    NChangeStore = action("NChangeStore", QStringLiteral("修改仓库"));

    btnHisPrice = AddHistoryPriceButton(btnLoc, QStringLiteral("历次进价&L"));
    lBigType = new QLabel(lSelID->parentWidget());
    lBigType->setObjectName(QStringLiteral("lBigType"));
    lBigType->setStyleSheet(QStringLiteral("color: blue"));
    lBigType->setVisible(false);
    SetControlTag(lBigType, -1);
    // Inserting at the index of lSelID pushes that label to the right, so the category is read
    // before the line count.
    if (auto* row = qobject_cast<QHBoxLayout*>(lSelID->parentWidget()->layout()))
        row->insertWidget(row->indexOf(lSelID), lBigType);

    connect(NWork_Price, &QAction::triggered, this, [this] { TakeMenuPrice(NWork_Price->text(), QStringLiteral("]")); });
    connect(NCost_Price, &QAction::triggered, this, [this] { TakeMenuPrice(NCost_Price->text(), QStringLiteral("：")); });
    connect(NPosNext, &QAction::triggered, this, &TInMemo_F::NPosNextClick);
    connect(NGoTo, &QAction::triggered, this, &TInMemo_F::NGoToClick);
    connect(NZero, &QAction::triggered, this, &TInMemo_F::NZeroClick);
    connect(NSplitNum, &QAction::triggered, this, &TInMemo_F::NSplitNumClick);
    connect(NChangeStore, &QAction::triggered, this, &TInMemo_F::NChangeStoreClick);
    connect(btnHisPrice, &QPushButton::clicked, this, &TInMemo_F::btnHisPriceClick);
    connect(btnAllIni, &QPushButton::clicked, this, &TInMemo_F::btnAllIniClick);
    connect(btnBigIni, &QPushButton::clicked, this, &TInMemo_F::btnBigIniClick);
    btnOK->installEventFilter(this);  // 历次进价 follows 保存 (eventFilter)
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TInMemo_F::PopupMenu1Popup);
}

// Runs each time the menu opens and fits the items to the current cell. The price items carry
// their values in the captions, and NSplitNumClick later relies on the visibility set here.
void TInMemo_F::PopupMenu1Popup()
{
    const int r = StringGrid1->currentRow();
    const int c = StringGrid1->currentColumn();
    const bool hasGoods = r >= 1 && !cell(LineRole::GoodsId, r).trimmed().isEmpty();
    bool prices = false;
    if (roleOf(c) == LineRole::UnitPrice && hasGoods && (linesYes(SysPara.ViewInAgio) || linesYes(SysPara.InIsJobAgio))) {
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select In_Agio,Work_Price,Cost_Price from aMaterial where Material_ID=?"),
                               {cell(LineRole::GoodsId, r).trimmed()})
            && q.next()) {
            // TakeMenuPrice cuts the price back out of these captions, so the closing bracket here
            // and the full-width colon in the next one must stay directly before the price.
            NWork_Price->setText(QStringLiteral("折后进货价：[") + q.value(0).toString() + QStringLiteral("折] ")
                                 + q.value(1).toString());
            NCost_Price->setText(QStringLiteral("固定进货价：") + q.value(2).toString());
            prices = true;
        }
        q.finish();
    }
    for (QAction* a : {NWork_Price, NCost_Price, NPriceSep})
        a->setVisible(prices);
    // Once hidden, the zeroing stays hidden.
    if (NZero->isVisible())
        NZero->setVisible(Mode == u'E' && linesYes(SysPara.PermitOut));
    // Splitting is hidden for returns and for DocTypeCode 2; a line without goods only greys it
    // out.
    NSplitNum->setVisible(linesYes(SysPara.BreakToTiny) && DocTypeCode != QLatin1String("2") && TDBVarUnit::InKind != u'Y');
    NSplitNum->setEnabled(hasGoods);
    NSelByType->setVisible(btnInsert->isVisible() && ListFilled != u'Y'
                           && !(TDBVarUnit::InKind == u'Y' && linesYes(SysPara.ViewBatch_No)));
}

// Takes what follows the first occurrence of the mark. A caption with a colon and then 12.5 gives
// 12.5; the discounted one has a colon before its bracket, which is why it is cut at the bracket.
void TInMemo_F::TakeMenuPrice(const QString& caption, const QString& after)
{
    const int r = StringGrid1->currentRow();
    const int at = caption.indexOf(after);
    if (r < 1 || at < 0)
        return;
    setCell(LineRole::UnitPrice, r, caption.mid(at + after.size()).trimmed());
    RecalcTotals();
}

// ---- draft bridge ----

bool TInMemo_F::RunLineLookup(int row, const std::function<bool(StockInDraft&, int)>& fill)
{
    if (row < 1 || row >= StringGrid1->rowCount())
        return false;
    // The look-up works on a draft, and the grid is written only after fill returns true. A failed
    // look-up leaves the line as it was, and callers use the result to decide whether to move to
    // the quantity.
    StockInDraft d = Draft();
    if (!fill(d, row))
        return false;
    ShowDraftLine(d, row);
    return true;
}

void TInMemo_F::ShowDraftLine(const StockInDraft& d, int row)
{
    shared::DocLine line = d.row(row);
    line.row = row;
    // ReadLines counts from 0 and the grid from 1, so grid row 3 is compared with element 2. An
    // unchanged line is not written again.
    if (!(line == ReadLines().value(row - 1)))
        WriteLines({line});
}

// ---- cells and keys ----

bool TInMemo_F::CellSelectable(int column, int row) const
{
    if (column < 1 || row < 1)
        return column >= 1 && row >= 1;
    const LineRole role = roleOf(column);
    // The window title acts as a mode switch, so renaming a title changes which cells open.
    // Viewing and auditing lock the grid, special items open five columns, and price adjustment
    // opens the unit price alone; these cases return before the checks on hidden columns, settings
    // and mode.
    const QString caption = windowTitle();
    if (caption.contains(QStringLiteral("浏览")) || caption.contains(QStringLiteral("审核")))
        return false;
    if (caption.contains(QStringLiteral("特殊项")))
        return role == LineRole::CreateDate || role == LineRole::ValidDate || role == LineRole::FaceQuali || role == LineRole::ChkConclu
               || role == LineRole::RowRemark;
    if (caption == QStringLiteral("入库调价"))
        return role == LineRole::UnitPrice;
    if (StringGrid1->isColumnHidden(column))
        return false;
    const auto in = [role](std::initializer_list<LineRole> roles) { return std::find(roles.begin(), roles.end(), role) != roles.end(); };
    // A line that carries a LineKey was saved before; in Mode E its goods, bar code and store are
    // closed below.
    const bool saved = !cell(LineRole::LineKey, row).trimmed().isEmpty();
    // With SysModel 1 goods are entered by name and the code is closed; otherwise it is the other
    // way round, and the descriptive columns are closed too.
    if (SysPara.SysModel == 1) {
        if (in({LineRole::GoodsId, LineRole::FirstPrice, LineRole::Amt, LineRole::AuthorizeNo, LineRole::RemainNum, LineRole::LowestPrice, LineRole::OldPrice}))
            return false;
        if (Mode == u'E' && saved && role == LineRole::GoodsName)
            return false;
        if (Mode != u'A' && in({LineRole::Pattern, LineRole::Unit, LineRole::Color, LineRole::Origin}))
            return false;
    } else if (in({LineRole::GoodsName, LineRole::Pattern, LineRole::Unit, LineRole::Color, LineRole::FirstPrice, LineRole::Amt, LineRole::Origin, LineRole::AuthorizeNo,
                   LineRole::RemainNum, LineRole::LowestPrice, LineRole::OldPrice})) {
        return false;
    }
    // LoadGoodsList chose the goods of a prefilled list, so they may not be changed here.
    if (ListFilled == u'Y' && in({LineRole::GoodsId, LineRole::GoodsName}))
        return false;
    // CellEnter mirrors this rule: leaving the unit price it goes to the next line instead of the
    // closed batch column.
    if (SysPara.OutArith == QLatin1String("B") && TDBVarUnit::InKind == u'Y' && in({LineRole::BatchNo, LineRole::CreateDate, LineRole::ValidDate}))
        return false;
    if (Mode == u'E') {
        if (saved && in({LineRole::BarNo, LineRole::GoodsId, LineRole::StoreName}))
            return false;
        // X3 works as a prohibition: whoever has it may not change quantities here, nor insert or
        // delete lines further down.
        if (role == LineRole::Num && TDBVarUnit::HasRight(QStringLiteral("X3")))
            return false;
        if (DocTypeCode == QLatin1String("8") && in({LineRole::BatchNo, LineRole::CreateDate, LineRole::ValidDate})
            && TMVarsFormat::SafeStrToFloat(cell(LineRole::Num, row)) < 0)
            return false;
    }
    return true;
}

bool TInMemo_F::KeyAccepted(int column, int row, QChar key, const QString& text) const
{
    switch (roleOf(column)) {
    case LineRole::Num:
        // The two tests are joined before the conditional applies, so returns and DocTypeCode 2
        // use the signed check and other documents the unsigned one.
        return TDBVarUnit::InKind == u'Y' || DocTypeCode == QLatin1String("2") ? !TMVarsFormat::IsBadSignedNumKey(key, text)
                                                                           : !TMVarsFormat::IsBadNumKey(key, text);
    case LineRole::FirstPrice:
    case LineRole::UnitPrice:
    case LineRole::PreRetailPrice:
    case LineRole::PreJobPrice:
    case LineRole::TaxRate:
        return !TMVarsFormat::IsBadNumKey(key, text);
    case LineRole::ValidDate:
        return shared::ValidDateKeyAccepted(key, text);
    case LineRole::CreateDate:
        return TMVarsFormat::DateKeys.contains(key) && text.size() <= 10;
    case LineRole::GoodsId:
        // Once the line has a goods name the code no longer takes keys, so typing cannot leave a
        // code that disagrees with the name.
        return cell(LineRole::GoodsName, row).trimmed().isEmpty();
    case LineRole::StoreName:
        return false;
    default:
        return true;
    }
}

// Enter in a line checks or completes the cell, then moves to the next column in use. A bare
// return ends the chain at this cell, as when a needed value is blank; a case that finishes the
// line calls GotoNextRow.
void TInMemo_F::CellEnter(int column, int row)
{
    const QString text = GridCell(StringGrid1, column, row).trimmed();
    const auto shownCol = [this](LineRole r) { return isShown(r); };
    const auto go = [this, row](LineRole r) { setCurrent(r, row); };
    switch (roleOf(column)) {
    case LineRole::BarNo:
        // With SelfNoOnScan set to Y, GridKeyUp has already looked the code up, so Enter must not
        // do it a second time.
        if (!linesYes(SysPara.SelfNoOnScan) && !text.isEmpty())
            LookupScanCode();
        return;
    case LineRole::GoodsId:
        // A typed code is tried directly first. The picker opens when the cell is blank, when the
        // look-up fails, or when the line already has goods and Enter is a request to choose
        // again.
        if (!text.isEmpty() && cell(LineRole::GoodsName, row).trimmed().isEmpty()
            && RunLineLookup(row, purchasing::LookupGoodsCode)) {
            setCurrent(LineRole::Num, row);
            RecalcTotals();
            return;
        }
        PickGoodsForRow();
        return;
    case LineRole::GoodsName:
        if (text.isEmpty()) {
            PickGoodsForRow();
            return;
        }
        // The result is not tested: the cursor moves right whether or not the name is found, so an
        // unknown name does not block entry.
        RunLineLookup(row, LookupGoodsName);
        moveRight();
        return;
    case LineRole::Num:
        if (text.isEmpty())
            return;
        // Returns are entered as negative numbers: 5 is held back with a message, -5 goes on.
        if (TDBVarUnit::InKind == u'Y' && !text.contains(QLatin1Char('-'))) {
            TMVarsMsg::ShowInfo(QStringLiteral("若是退货，请输入负数！"));
            return;
        }
        if (shownCol(LineRole::UnitPrice))
            go(LineRole::UnitPrice);
        else if (shownCol(LineRole::BatchNo))
            go(LineRole::BatchNo);
        else
            GotoNextRow();
        return;
    case LineRole::UnitPrice:
        if (text.isEmpty())
            return;
        if (!shownCol(LineRole::BatchNo) || (SysPara.OutArith == QLatin1String("B") && TDBVarUnit::InKind == u'Y'))
            GotoNextRow();
        else
            go(LineRole::BatchNo);
        return;
    case LineRole::BatchNo:
        if (text.isEmpty())
            return;
        if (shownCol(LineRole::CreateDate)) {
            // Seeds a blank date from the batch number: 8 or more characters give the first 8,
            // fewer give the first 6, so 1234567 becomes 123456. The CreateDate step then checks
            // and expands it.
            if (cell(LineRole::CreateDate, row).trimmed().isEmpty())
                setCell(LineRole::CreateDate, row, text.size() < 8 ? text.left(6) : text.left(8));
            go(LineRole::CreateDate);
        } else if (shownCol(LineRole::ValidDate))
            go(LineRole::ValidDate);
        else
            GotoNextRow();
        return;
    case LineRole::CreateDate: {
        if (text.isEmpty()) {
            PickCreateDate();
            if (cell(LineRole::CreateDate, row).trimmed().isEmpty())
                return;
        }
        // Read again because the picker may just have filled the cell, while text holds what was
        // there before.
        QString date = cell(LineRole::CreateDate, row).trimmed();
        // ExpandDateText rewrites date in place, so the full form goes back into the cell and into
        // the expiry calculation.
        if (!TMVarsFormat::ExpandDateText(date)) {
            TMVarsMsg::ShowWarning(TMVarsFormat::DateErrMsg);
            go(LineRole::CreateDate);
            return;
        }
        setCell(LineRole::CreateDate, row, date);
        if (!shownCol(LineRole::ValidDate)) {
            GotoNextRow();
            return;
        }
        // Worked out from CreateDate and the goods code only when blank, so an expiry typed by
        // hand survives another Enter.
        if (cell(LineRole::ValidDate, row).trimmed().isEmpty())
            setCell(LineRole::ValidDate, row,
                        shared::CalcValidDate(TMVarsFormat::StrToDateDef(date), cell(LineRole::GoodsId, row).trimmed()));
        go(LineRole::ValidDate);
        return;
    }
    case LineRole::ValidDate:
        if (!shownCol(LineRole::FaceQuali))
            GotoNextRow();
        else
            go(LineRole::FaceQuali);
        return;
    case LineRole::Unit:
        go(shownCol(LineRole::Color) ? LineRole::Color : LineRole::Num);
        return;
    case LineRole::Color:
        go(shownCol(LineRole::BarNo) ? LineRole::BarNo : LineRole::Num);
        return;
    case LineRole::Origin:
    case LineRole::AuthorizeNo:
    case LineRole::PreRetailPrice:
    case LineRole::PreJobPrice:
    case LineRole::ChkConclu:
    case LineRole::TaxRate:
    case LineRole::RowRemark:
        GotoNextRow();
        return;
    case LineRole::StoreName:
        PickLineStore();
        GotoNextRow();
        return;
    default:
        moveRight();
    }
}

void TInMemo_F::GotoNextRow()
{
    int row = StringGrid1->currentRow();
    // X3 forbids new lines, so on the last line its holder stays in the same row and only the
    // column changes.
    if (row >= StringGrid1->rowCount() - 1 && !TDBVarUnit::HasRight(QStringLiteral("X3"))) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    if (row < StringGrid1->rowCount() - 1)
        ++row;
    TMVarsGrid::NumberGridRows(StringGrid1);
    // The later test wins: goods code, then name for SysModel 1, then quantity for a prefilled
    // opening list, and BarNo above them all when shown. FocusFirstCell differs, since there
    // SysModel 1 takes precedence over BarNo.
    LineRole first = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        first = LineRole::GoodsName;
    if (TDBVarUnit::InKind == u'I' && ListFilled == u'Y')
        first = LineRole::Num;
    if (isShown(LineRole::BarNo))
        first = LineRole::BarNo;
    setCurrent(first, row);
    // A line without a store takes the header's; one already chosen is kept.
    if (isShown(LineRole::StoreName) && cell(LineRole::StoreId, row).trimmed().isEmpty()) {
        setCell(LineRole::StoreId, row, eStorePos_ID->text().trimmed());
        setCell(LineRole::StoreName, row, eStorePos_Name->text().trimmed());
    }
}

void TInMemo_F::FocusFirstCell()
{
    StringGrid1->setFocus();
    LineRole first = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        first = LineRole::GoodsName;
    else if (isShown(LineRole::BarNo))
        first = LineRole::BarNo;
    setCurrent(first, 1);
}

void TInMemo_F::GridKeyUp(QKeyEvent* e)
{
    const int c = StringGrid1->currentColumn();
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    // The column that identifies the goods decides which clean-up applies: name for SysModel 1,
    // BarNo on a deleting key otherwise, and the goods code in the remaining cases.
    if (SysPara.SysModel == 1 && roleOf(c) == LineRole::GoodsName)
        TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsName), QLatin1Char('A'));
    else if (SysPara.SysModel != 1 && roleOf(c) == LineRole::BarNo && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete))
        TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::BarNo), QLatin1Char('A'));
    else
        TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsId), QLatin1Char('M'));
    // With SelfNoOnScan the code is looked up on each key release, without waiting for Enter;
    // until the look-up succeeds, RunLineLookup leaves the line alone.
    if (roleOf(c) == LineRole::BarNo && linesYes(SysPara.SelfNoOnScan) && !cell(LineRole::BarNo, row).trimmed().isEmpty())
        LookupScanCode();
    RecalcTotals();
    // Called again because RecalcTotals returns early, before its own CheckAmtMode, when the base
    // reports failure.
    CheckAmtMode();
}

void TInMemo_F::GridDoubleClick()
{
    const int c = StringGrid1->currentColumn();
    if (StringGrid1->currentRow() < 1 || !CellSelectable(c, StringGrid1->currentRow()))
        return;
    if (roleOf(c) == LineRole::StoreName)
        PickLineStore();
    else if (roleOf(c) == LineRole::CreateDate)
        PickCreateDate();
    else if (ListFilled != u'Y')
        PickGoodsForRow();
}

// ---- look-ups ----

void TInMemo_F::LookupScanCode()
{
    const int row = StringGrid1->currentRow();
    // The qualified name is needed: inside the class the plain one would find this member
    // function, not the look-up on the draft.
    if (RunLineLookup(row, [](StockInDraft& d, int r) { return purchasing::LookupScanCode(d, r); }))
        setCurrent(LineRole::Num, row);
}

// Opens the goods picker for the current line. Returns with ViewBatch_No on go to PickGoodsLot
// instead, where the goods are chosen by lot.
void TInMemo_F::PickGoodsForRow()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    // Asked only for new documents that are not prefilled. Choice 1 stops the reminder, 2 gives up
    // the pick, and another answer goes on.
    if (Mode == u'A' && ListFilled != u'Y' && !NoRowWarning && StringGrid1->rowCount() > 100) {
        const int choice = TMVarsMsg::ShowMsgBox3(
            QStringLiteral("警告！"),
            QStringLiteral("当前入库单的行数已超过100行，\r\n注：行数太多时，保存速度慢，且容易丢失数据。\r\n建议您将剩余的行录入到一个新的入库单中，\r\n"
                           "或者保存当前单据，然后修改此单据，修改时再补录上剩余的行。"),
            QStringLiteral("不再提醒&I"), QStringLiteral("停止录入&S"), QStringLiteral("继续录入&C"));
        if (choice == 1)
            NoRowWarning = true;
        else if (choice == 2)
            return;
    }
    if (linesYes(SysPara.ViewBatch_No) && TDBVarUnit::InKind == u'Y') {
        QString cond;
        // The supplier is matched by name with SysModel 1 and by code otherwise. With no supplier
        // cond stays empty, which PickGoodsLot reads as a search by the line's own text.
        if (SysPara.SysModel == 1) {
            if (!mSupplier_Com->text().trimmed().isEmpty())
                cond = QStringLiteral(" and SupplierCom_Name = ") + SQLLang.Quote(mSupplier_Com->text().trimmed()) + QLatin1Char(' ');
        } else if (!eSupplierCom_Name->text().trimmed().isEmpty()) {
            cond = QStringLiteral(" and Supplier_Com = ") + SQLLang.Quote(eSupplier_Com->text().trimmed()) + QLatin1Char(' ');
        }
        PickGoodsLot(cond);
        return;
    }
    const int c = StringGrid1->currentColumn();
    if (!(roleOf(c) == LineRole::GoodsId || roleOf(c) == LineRole::GoodsName || roleOf(c) == LineRole::Pattern || roleOf(c) == LineRole::Unit || roleOf(c) == LineRole::Color || roleOf(c) == LineRole::Origin
          || roleOf(c) == LineRole::AuthorizeNo))
        return;
    // CodeResult is shared by the pickers, so what an earlier one left is dropped before the next
    // opens.
    CodeResult.crFields.clear();
    const PickedRow chosen = shared::PickGoods(cell(SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId, row), linesServiceFilter(),
                      QLatin1Char('M'));
    if (RunLineLookup(row, [&chosen](StockInDraft& d, int r) { return FillRowFromPicker(d, r, chosen); }))
        setCurrent(LineRole::Num, row);
    if (isShown(LineRole::StoreName) && cell(LineRole::StoreId, row).trimmed().isEmpty()) {
        setCell(LineRole::StoreId, row, eStorePos_ID->text().trimmed());
        setCell(LineRole::StoreName, row, eStorePos_Name->text().trimmed());
    }
    if (!cell(LineRole::GoodsId, row).trimmed().isEmpty())
        RecalcTotals();
    CheckAmtMode();
}

void TInMemo_F::PickGoodsLot(const QString& supplierCond)
{
    const int row = StringGrid1->currentRow();
    QString storeCond;
    // One store serves the whole document unless MutiStoreIn is Y, so the lots are limited to the
    // header's store and it has to be chosen first.
    if (!linesYes(SysPara.MutiStoreIn)) {
        if (eStorePos_ID->isVisible() && eStorePos_ID->text().trimmed().isEmpty()) {
            TMVarsMsg::ShowInfo(QStringLiteral("请先选择仓库"));
            eStorePos_ID->setFocus();
            return;
        }
        storeCond = QStringLiteral(" and StorePos_ID = ") + SQLLang.Quote(eStorePos_ID->text().trimmed()) + QLatin1Char(' ');
    }
    QString cond = QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ') + storeCond
                   + linesServiceFilter();
    if (linesYes(SysPara.Need_InAudit))
        cond += QStringLiteral(" and (Audit_State='V' or Audit_State='通过') ");
    cond += supplierCond;
    QString search;
    // With a supplier the picker opens without a search text, since the supplier narrows the list.
    // Without one the cursor must be on a goods column, and the line's name or code becomes the
    // search text.
    if (supplierCond.isEmpty()) {
        const int c = StringGrid1->currentColumn();
        if (!(roleOf(c) == LineRole::GoodsId || roleOf(c) == LineRole::GoodsName || roleOf(c) == LineRole::Pattern || roleOf(c) == LineRole::Unit || roleOf(c) == LineRole::Color
              || roleOf(c) == LineRole::Origin || roleOf(c) == LineRole::AuthorizeNo))
            return;
        search = cell(SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId, row);
    }
    CodeResult.crFields.clear();
    const PickedRow chosen = shared::PickGoodsByBatch(search, cond);
    if (RunLineLookup(row, [&chosen](StockInDraft& d, int r) { return FillLineFromLot(d, r, chosen); }))
        setCurrent(LineRole::Num, row);
    if (!cell(LineRole::GoodsId, row).trimmed().isEmpty()) {
        RecalcTotals();
        btnOK->setEnabled(true);
    }
}

// Adds lines for the goods chosen by category. The current row is filled, from the last record
// back to the first, and a row already taken gets a new one from InsertGridRow before the next
// fill.
void TInMemo_F::NSelByTypeClick()
{
    const shared::SelByTypeResult chosen =
        shared::SelectGoodsByType(this, NSelByType->text(), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    if (chosen.kind < 0 || chosen.records.isEmpty())
        return;
    // There is no return between this call and restoreOverrideCursor; one added there would leave
    // the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (StringGrid1->currentRow() < 1)
        setCurrent(LineRole::GoodsId, 1);
    const auto lineTaken = [this] {
        const int r = StringGrid1->currentRow();
        return !cell(LineRole::GoodsId, r).trimmed().isEmpty() || !cell(LineRole::GoodsName, r).trimmed().isEmpty();
    };
    QStringList ids;
    for (const QVariantMap& rec : chosen.records)
        ids << rec.value(QStringLiteral("Material_ID")).toString().trimmed();
    // Price facts for the whole batch are read in one go before the loop; ids runs parallel to
    // records, so both are indexed by the same i.
    const InPriceFactsMap facts = ReadInPriceFacts(ids, eSupplier_Com->text().trimmed());
    // Used for goods without price facts, so the fill gets a valid pointer; it must outlive the
    // loop.
    const InPriceFacts none;
    for (int i = chosen.records.size() - 1; i >= 0; --i) {
        if (lineTaken())
            TMVarsGrid::InsertGridRow(StringGrid1);
        else if (chosen.kind != 1 && i != chosen.records.size() - 1)
            StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(1);
        const QVariantMap& rec = chosen.records[i];
        const auto it = facts.constFind(ids[i]);
        RunLineLookup(StringGrid1->currentRow(), [&](StockInDraft& d, int r) {
            return FillLineFromCategory(d, r, rec, it == facts.cend() ? &none : &*it);
        });
        if (chosen.kind == 1)
            break;
    }
    QApplication::restoreOverrideCursor();
    const int row = StringGrid1->currentRow();
    if (!cell(LineRole::GoodsName, row).trimmed().isEmpty())
        setCurrent(LineRole::Num, row);
    TMVarsGrid::NumberGridRows(StringGrid1);
    RecalcTotals();
    btnOK->setEnabled(true);
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

QString TInMemo_F::LowestPrice(const QString& goodsId) { return GetLowestBuyPrice(goodsId, eSupplier_Com->text()); }

// ---- totals ----

// Line amounts are written as numbers ("0.##"), like the quantities.
QString TInMemo_F::FormatLineAmt(double amt) const { return TMVarsFormat::FormatNum(amt); }

// Builds on the base totals, then refreshes the line count and the paid amount. When the base
// returns false, both stay as they were.
bool TInMemo_F::RecalcTotals()
{
    if (!TDocEntryForm::RecalcTotals())
        return false;
    // The line count takes every name typed, blanks included (the totals only trimmed names).
    int named = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(shared::LineRole::GoodsName, r).isEmpty())
            ++named;
    lSelID->setText(QStringLiteral("共计：") + QString::number(named) + QStringLiteral(" 行"));
    // Outside Mode E the paid amount follows the payable one, overwriting what was typed. A
    // running save, or AccDefAmt or InRealAmtNULL set to Y, leaves it alone.
    if (!linesYes(SysPara.AccDefAmt) && Mode != u'E' && !Saving && !linesYes(SysPara.InRealAmtNULL))
        eReal_Amt->setText(eShould_Amt->text());
    // Must come after the line above, so that mode 5 empties the amount just filled in.
    CheckAmtMode();
    return true;
}

void TInMemo_F::CheckAmtMode()
{
    // Clearing the box fires textChanged, so the amount owed and the change are worked out again
    // without a call here.
    if (eAmtMode_ID->text().trimmed() == QLatin1String("5"))
        eReal_Amt->clear();
}

// ---- row commands ----

void TInMemo_F::NInsertBeforeClick()
{
    // Follows the state of the button, so the command cannot do what the button itself would not
    // allow.
    if (!btnInsert->isVisible() || !btnInsert->isEnabled())
        return;
    // Holding X3 means quantities may not change, and an added line would change them.
    if (TDBVarUnit::HasRight(QStringLiteral("X3"))) {
        TMVarsMsg::ShowInfo(QStringLiteral("禁止修改出库数量时不能插入行"));
        return;
    }
    TDocEntryForm::NInsertBeforeClick();
    TMVarsGrid::NumberGridRows(StringGrid1);
}

void TInMemo_F::NInsertAfterClick()
{
    if (!btnInsert->isVisible() || !btnInsert->isEnabled())
        return;
    if (TDBVarUnit::HasRight(QStringLiteral("X3"))) {
        TMVarsMsg::ShowInfo(QStringLiteral("禁止修改出库数量时不能插入行"));
        return;
    }
    TDocEntryForm::NInsertAfterClick();
    TMVarsGrid::NumberGridRows(StringGrid1);
}

void TInMemo_F::btnDeleteClick()
{
    // Removing a line changes the quantity as much as editing it does, so X3 blocks it too.
    if (TDBVarUnit::HasRight(QStringLiteral("X3"))) {
        TMVarsMsg::ShowInfo(QStringLiteral("禁止修改出库数量时不能删除行"));
        return;
    }
    shared::DeleteUnsavedLine(*this);
}

void TInMemo_F::btnLocClick()
{
    CodeResult.crFields.clear();
    const QString id = shared::PickGoods(QString(), linesServiceFilter(), QLatin1Char('M')).text("Material_ID");
    if (id.isEmpty())
        return;
    // Kept for NPosNextClick, which repeats the search for the same code; a cancelled pick
    // returned above and leaves the earlier code in place.
    LastLocatedCode = id;
    NPosNext->setEnabled(true);
    TMVarsGrid::LocateGridRow(id, StringGrid1, col(LineRole::GoodsId));
}

void TInMemo_F::NPosNextClick()
{
    if (!LastLocatedCode.isEmpty())
        TMVarsGrid::LocateGridRowNext(LastLocatedCode, StringGrid1, col(LineRole::GoodsId));
}

void TInMemo_F::NGoToClick()
{
    QString text;
    if (TMVarsMsg::InputBox(QStringLiteral("请输入行号："), text, QLatin1Char('S'), 10) != 1 || text.trimmed().isEmpty())
        return;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    const int last = StringGrid1->rowCount() - 1;
    // With 5 lines rowCount is 6 and last is 5: entering 8 names the limit, while 0, -1 or letters
    // get the second message.
    if (ok && n > last) {
        TMVarsMsg::ShowInfo(QStringLiteral("超过了最大行号") + QString::number(last));
        return;
    }
    if (!ok || n < 1) {
        TMVarsMsg::ShowWarning(QStringLiteral("行号输入错误，只能是数字"));
        return;
    }
    const int c = StringGrid1->currentColumn() >= 1 ? StringGrid1->currentColumn() : col(LineRole::Num);
    StringGrid1->setCurrentCell(n, c);
}

void TInMemo_F::NZeroClick()
{
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要将当前单据清零吗？\r\n当前单据的数量都将被设置为0，即作废当前单据！")) != IDYES)
        return;
    // Only the grid changes: the zeros reach the database when the document is saved, as the
    // closing message tells the user.
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        setCell(LineRole::Num, r, QStringLiteral("0"));
    RecalcTotals();
    TMVarsMsg::ShowInfo(QStringLiteral("清零完毕，请点击保存按钮进行最后的保存！"));
}

void TInMemo_F::NSplitNumClick()
{
    const int row = StringGrid1->currentRow();
    // Visibility was set by PopupMenu1Popup from the settings and the document kind, so this
    // repeats those conditions without listing them.
    if (!NSplitNum->isVisible() || row < 1)
        return;
    const QString id = cell(LineRole::GoodsId, row).trimmed();
    if (id.isEmpty())
        return;
    QString packNum, midUnit, tinyUnit;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Pack_Num,Mid_Unit,Tiny_Unit from aMaterial where Material_ID=?"), {id}) && q.next()) {
        packNum = q.value(0).isNull() ? QString() : TMVarsFormat::FormatNum(q.value(0).toDouble());
        midUnit = q.value(1).toString().trimmed();
        tinyUnit = q.value(2).toString().trimmed();
    }
    q.finish();
    const QString unit = cell(LineRole::Unit, row).trimmed();
    // A line counted in the goods' middle unit is kept in that unit, so it may only be split on
    // the way out.
    if (!midUnit.isEmpty() && midUnit == unit) {
        TMVarsMsg::ShowInfo(QStringLiteral("以中单位为计量单位进行核算时，只能进行出库拆零！"));
        return;
    }
    const QString w = SysPara.GoodsTitle;
    // Missing units or a pack number of 0 raise a question but do not forbid the split; complete
    // data skips it.
    if ((TMVarsFormat::SafeStrToFloat(packNum) == 0 || midUnit.isEmpty() || tinyUnit.isEmpty())
        && TMVarsMsg::AskWarning(w + QStringLiteral("字典里该") + w + QStringLiteral("的中单位、小单位、包装数量信息不完整，继续吗？")) != IDYES)
        return;
    const QString q1 = QStringLiteral("\"");
    const QStringList hints{
        QStringLiteral("1、将中单位") + q1 + midUnit + q1 + QStringLiteral("拆成小单位") + q1 + tinyUnit + q1
            + QStringLiteral("入库，便于将来按") + q1 + tinyUnit + q1 + QStringLiteral("出库，按") + q1 + tinyUnit + q1
            + QStringLiteral("计算库存和利润。"),
        QStringLiteral("2、同一") + w + QStringLiteral("要么入库拆零，要么出库拆零，不能出入库都拆零。")
            + QStringLiteral("入库拆零表示以小单位为计量单位进行核算，出库拆零表示以中单位为计量单位进行核算。")};
    QString result;
    if (!shared::RunSplitNum(this, NSplitNum->text(), QLatin1Char('I'), midUnit + QStringLiteral(" (中单位)"),
                             unit + QStringLiteral(" (小单位)"), packNum, hints, result))
        return;
    setCell(LineRole::Num, row, result);
    RecalcTotals();
}

void TInMemo_F::NChangeStoreClick()
{
    if (eInWare_No->text().trimmed().isEmpty())
        return;
    const int row = StringGrid1->currentRow();
    const QString w = SysPara.GoodsTitle;
    const QString id = row >= 1 ? cell(LineRole::GoodsId, row).trimmed() : QString();
    if (id.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请选择有'") + w + QStringLiteral("'的行"));
        return;
    }
    QString n;
    // Counts by document and goods, so an issue from another line of the same goods in this
    // document blocks the change too.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aAuditor where ComUnit_ID=? and InWare_No=? and Material_ID=? "
                                               "and Out_Num>0"),
                                {TDBVarUnit::CurComUnit_ID, eInWare_No->text().trimmed(), id}, n))
        return;
    if (n.toInt() > 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("此") + w + QStringLiteral("已出库，不能修改仓库！") + QStringLiteral("\r\n")
                               + QStringLiteral("提示：清除其相关出库信息后方可修改"));
        return;
    }
    // With AccDefAmt on, RecalcTotals does not fill eReal_Amt, so an amount there is taken as
    // settled and the document is closed to a change of store.
    if (linesYes(SysPara.AccDefAmt) && !eReal_Amt->text().trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("此单据已被财务结算，不能修改"));
        return;
    }
    PickLineStore();
}

void TInMemo_F::PickLineStore()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickStore(cell(LineRole::StoreId, row),
                           QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '));
    if (!picked || picked.text("StorePos_ID").isEmpty())
        return;
    setCell(LineRole::StoreId, row, picked.text("StorePos_ID"));
    eStorePos_ID->setText(picked.text("StorePos_ID"));
    setCell(LineRole::StoreName, row, picked.text("StorePos_Name"));
}

void TInMemo_F::PickCreateDate()
{
    const int row = StringGrid1->currentRow();
    if (row < 1 || roleOf(StringGrid1->currentColumn()) != LineRole::CreateDate)
        return;
    const QString date = shared::PickDate(cell(LineRole::CreateDate, row));
    if (!date.isEmpty())
        setCell(LineRole::CreateDate, row, date);
    // Moves on to the expiry date even when no date was picked.
    setCurrent(LineRole::ValidDate, row);
}

void TInMemo_F::btnHisPriceClick()
{
    const int row = StringGrid1->currentRow() >= 1 ? StringGrid1->currentRow() : 1;
    CodeResult.crFields.clear();
    const PickedRow picked = shared::ShowInPriceHis(cell(LineRole::GoodsId, row).trimmed(), cell(LineRole::GoodsName, row).trimmed(),
                           cell(LineRole::Pattern, row).trimmed());
    // The list shows the price only to an operator who may see purchase prices.
    const QString price = CurOperator.Power_P1 ? picked.text("Unit_Price") : QString();
    // A row without a price and an operator without Power_P1 both end here without touching the
    // line.
    if (!price.isEmpty() && CurOperator.Power_P1) {
        setCell(LineRole::UnitPrice, row, price);
        CodeResult.crFields[6].clear();
        RecalcTotals();
    }
}

const QStringList& TInMemo_F::WidthKeyOrder() const
{
    // Static, so the list is built once and the returned reference stays valid after the call.
    static const QStringList keys{"iBar_No",      "iID",          "iName",         "iUnit",         "iPattern",
                                  "iColor",       "iCreate_Addr", "iStorePos_Name", "iNum",         "iAmt",
                                  "iRow_Remark",  "iAuthorize_No", "iHaveNum",     "iFirst_Price",  "iUnitPrice",
                                  "iBatch_No",    "iValid_Date",  "iCreate_Date",  "iFace_Quali",   "iChk_Conclu",
                                  "iTax_Rate",    "iLowest_BuyPrice", "iPre_RetailPrice", "iPre_JobPrice"};
    return keys;
}

// ---- opening stock ----

void TInMemo_F::btnAllIniClick()
{
    const QString w = SysPara.GoodsTitle;
    QString n;
    // Opening stock is recognised by the supplier code qch001; a failed query stops before a new
    // document is started.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aAuditor where ComUnit_ID=? and Supplier_Com='qch001'"),
                                {TDBVarUnit::CurComUnit_ID}, n))
        return;
    // The count matters for opening stock (I) only; there the user is warned that it is meant to
    // be entered once.
    if (TDBVarUnit::InKind == u'I' && n.toInt() > 0
        && TMVarsMsg::AskWarning(QStringLiteral("已经设置过期初库存，继续吗？\r\n提示：所有") + w
                                 + QStringLiteral("的期初库存只需设置一次，以后的库存通过入库来增加！") + QStringLiteral("\r\n")
                                 + QStringLiteral("注：已有的期初库存可通过点击[查询/修改]按钮来查看和修改！") + QStringLiteral("\r\n")
                                 + QStringLiteral("期初库存：指使用本软件前所有") + w + QStringLiteral("的原始库存！"))
               != IDYES)
        return;
    SetOprHint(QStringLiteral("录入全部期初库存"));
    lBigType->clear();
    lBigType->setVisible(false);
    StartOpeningList();
    // An empty condition sets no category and makes LoadGoodsList leave the category out of its
    // count label.
    LoadGoodsList(QString());
}

void TInMemo_F::btnBigIniClick()
{
    CodeResult.crFields.clear();
    const PickedRow bigPicked = shared::PickBigType(QString(), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    // Checked before StartOpeningList, so cancelling the first choice leaves the present entry as
    // it is.
    if (!bigPicked || bigPicked.text("MaterialBigType_ID").isEmpty())
        return;
    const QString big = bigPicked.text("MaterialBigType_ID");
    QString label = QStringLiteral("大类名称：") + bigPicked.text("MaterialBigType_Name");
    SetOprHint(QStringLiteral("按类别录入期初库存"));
    StartOpeningList();
    QString mid, tiny;
    const bool fourDir = linesYes(SysPara.FourDir);
    if (fourDir && TMVarsMsg::AskYesNo(QStringLiteral("选择 中类 吗？")) == IDYES) {
        CodeResult.crFields.clear();
        const PickedRow picked = shared::PickMidTypeOf(big, QString());
        if (picked && !picked.text("MidType_ID").isEmpty()) {
            mid = picked.text("MidType_ID");
            label += QStringLiteral("->") + picked.text("MidType_Name");
        }
    }
    // The small category is offered when a middle one was chosen or when FourDir is off and there
    // is no middle level; with FourDir on and no middle one picked it is skipped.
    if ((!mid.isEmpty() || !fourDir) && TMVarsMsg::AskYesNo(QStringLiteral("选择 小类 吗？")) == IDYES) {
        QString cond = QStringLiteral(" and MaterialBigType_ID=") + SQLLang.Quote(big) + QLatin1Char(' ');
        if (fourDir)
            cond += QStringLiteral(" and MidType_ID=") + SQLLang.Quote(mid) + QLatin1Char(' ');
        CodeResult.crFields.clear();
        const PickedRow picked = shared::PickTinyType(QString(), cond);
        if (picked && !picked.text("MaterialTinyType_ID").isEmpty()) {
            tiny = picked.text("MaterialTinyType_ID");
            label += QStringLiteral("->") + picked.text("MaterialTinyType_Name");
        }
    }
    // Set before the load, because LoadGoodsList reads this label for the count line.
    lBigType->setText(label);
    lBigType->setVisible(true);
    LoadGoodsList(OpeningStockCondition(big, mid, tiny));
}

void TInMemo_F::StartOpeningList()
{
    // StartNew comes first and the flag is set before SetupGrid, so the grid is set up knowing
    // that it holds a prefilled list. CellSelectable then closes the goods columns and GotoNextRow
    // starts at the quantity unless BarNo is shown.
    StartNew();
    ListFilled = QLatin1Char('Y');
    SetupGrid();
}

void TInMemo_F::LoadGoodsList(const QString& condition)
{
    TDBVarProgress::StepBusy(10);
    StockInDraft d = Draft();
    // Both ways out call EndBusy; a failed load leaves the grid as StartOpeningList made it.
    if (!purchasing::LoadGoodsList(d, condition, [](int pos) { TDBVarProgress::SetBusyPos(pos); })) {
        TDBVarProgress::EndBusy();
        return;
    }
    // The old setting is restored, not simply switched on, in case a caller had already turned
    // updates off.
    const bool updates = StringGrid1->updatesEnabled();
    StringGrid1->setUpdatesEnabled(false);
    {
        // Without the blocker the grid would send change signals while a long list is being
        // written, and their handlers would run again and again. The inner braces end it before
        // repainting is switched back on.
        const QSignalBlocker quiet(StringGrid1);
        // One row more than there are lines, for the heading row: 200 lines need 201 rows.
        TMVarsGrid::ClearGridRows(StringGrid1, d.lines.size() + 1);
        for (int r = 1; r <= d.lines.size(); ++r) {
            SetGridCell(StringGrid1, 0, r, QString::number(r));
            d.row(r).row = r;
        }
        WriteLines(d.lines);
    }
    StringGrid1->setUpdatesEnabled(updates);
    const QString count = QStringLiteral("共计：") + QString::number(d.lines.size()) + QStringLiteral(" 行");
    lSelID->setText(condition.isEmpty() ? count : lBigType->text() + QStringLiteral("  ") + count);
    lSelID->setVisible(true);
    btnOK->setEnabled(true);
    btnLoc->setEnabled(true);
    btnHisPrice->setEnabled(true);
    btnInsert->setEnabled(true);
    btnDelete->setEnabled(true);
    TDBVarProgress::EndBusy();
}

} // namespace purchasing
