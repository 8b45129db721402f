/*
 * Drives the stocktake entry window: it builds the header fields, totals, buttons and grid
 * columns, reads the grid out as plain records and writes records back. CheckInput hands Header()
 * and Lines() to CheckSheet and shows the adjusted lines again; SaveNew and SaveModified read the
 * sheet afresh and pass it to SheetSaver. RecalcTotals fills the difference columns and the footer
 * after keys, commands and loading. Mode, FillMode and RowEqualised are the shared state: they
 * decide which cells open, where Enter goes and whether the sheet may be abandoned. LoadSheet
 * refills the same grid from a saved sheet.
 */
#include "inventory/tchkin_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/equalisecommands.h"
#include "inventory/stocktakechecks.h"
#include "inventory/stocktakesave.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"

namespace inventory {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

// The match is exact, so an empty switch, a lower-case y or a padded value counts as off.
bool chkYes(const QString& v) { return v == QLatin1String("Y"); }

// Shown when a sheet is to be cancelled or closed after a single row was equalised: the whole
// sheet has to be saved, or the data no longer agree.
const QString kGuard = QStringLiteral("自动找平过某一行时，必须保存整个盘点单，否则数据会不一致");

} // namespace

// The widgets, the ctl links and the commands all exist before FormCreate runs. The date signal is
// connected after it, so a date set during construction fetches no number.
TChkIn_F::TChkIn_F(QWidget* parent)
    : TDocEntryForm(
          [] {
              // The declaration is built as an argument of the base constructor, before this
              // class's own members are initialised; that is why the lambda captures nothing and
              // uses no member.
              shared::DocEntryDeclaration d;
              d.formClass = QStringLiteral("TChkIn_F");
              d.openKey = QStringLiteral("ChkIn_F");
              d.iniSection = QStringLiteral("Chk");
              d.copyPreviousLine = false;
              d.remainPicker = false;
              d.pasteItem = false;
              return d;
          }(),
          parent)
{
    setWindowTitle(QStringLiteral("库存盘点"));
    FormBuilder h(pHead, headGrid());
    eChk_Date = h.dateEdit("eChk_Date", QStringLiteral("盘点日期"));
    eStorePos_ID = h.lineEdit("eStorePos_ID", QStringLiteral("仓库"), 0, 10);
    eStorePos_ID->setReadOnly(true);
    eStorePos_Name = h.make<QLineEdit>("eStorePos_Name");
    eStorePos_Name->setReadOnly(true);
    headGrid()->addWidget(eStorePos_Name, h.row(), 1);
    eChk_No = h.lineEdit("eChk_No", QStringLiteral("盘点单号"), 0, 15);
    eChk_No->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    eChk_Man = h.lineEdit("eChk_Man", QStringLiteral("经手人"), 0, 20);
    lHisKC = new QLabel(QStringLiteral("如按历史库存进行盘点，可先选择盘点日期"), pHead);
    lHisKC->setObjectName(QStringLiteral("lHisKC"));
    lHisKC->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(lHisKC, -1);
    headGrid()->addWidget(lHisKC, h.row() + 1, 1);
    lBigType = new QLabel(pHead);
    lBigType->setObjectName(QStringLiteral("lBigType"));
    lBigType->setStyleSheet(QStringLiteral("color: blue"));
    SetControlTag(lBigType, -1);
    lBigType->setVisible(false);
    headGrid()->addWidget(lBigType, h.row() + 2, 1);

    FormBuilder b(pBottom, bottomGrid());
    eRemark = b.make<QPlainTextEdit>("eRemark");
    bottomGrid()->addWidget(b.label("lRemark", QStringLiteral("说  明")), 0, 0);
    bottomGrid()->addWidget(eRemark, 0, 1, 1, 5);
    int col = 0;
    // Places a label and its field as a pair over six grid columns, so three totals fill a row:
    // the fourth starts with col 6 and lands in row 2, columns 0 and 1. The label's object name is
    // the field's with its first letter replaced, eSOdd_Num giving lSOdd_Num.
    const auto total = [&](QLineEdit*& e, const char* name, const QString& caption) {
        e = b.make<QLineEdit>(name, -1);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        QLabel* l = b.label((QByteArray("l") + QByteArray(name).mid(1)).constData(), caption);
        bottomGrid()->addWidget(l, 1 + col / 6, col % 6);
        bottomGrid()->addWidget(e, 1 + col / 6, col % 6 + 1);
        col += 2;
        return l;
    };
    total(eSRemain_Num, "eSRemain_Num", QStringLiteral("库存总数"));
    total(eSChk_Num, "eSChk_Num", QStringLiteral("盘点总数"));
    total(eSOdd_Num, "eSOdd_Num", QStringLiteral("盈亏总数"));
    total(eSOdd_Amt, "eSOdd_Amt", QStringLiteral("盈亏金额"));
    total(eCostAmt, "eCostAmt", QStringLiteral("成本金额"));
    // This label is kept because it is shown or hidden together with its field, by the ChkHoldAmt
    // switch.
    lSRemain_Amt = total(eSRemain_Amt, "eSRemain_Amt", QStringLiteral("库存金额"));

    ctl.number = eChk_No;
    ctl.numberLabel = QStringLiteral("盘点单号");
    ctl.docDate = eChk_Date;
    ctl.handler = eChk_Man;
    ctl.remark = eRemark;
    buildCommands();
    FormCreate();

    // The same switch governs the Amt column in LineColumns, so the column and its total appear
    // together.
    const bool hold = chkYes(SysPara.ChkHoldAmt);
    eSRemain_Amt->setVisible(hold);
    lSRemain_Amt->setVisible(hold);
    btnAgentSale->setVisible(chkYes(SysPara.AgentSale));
    btnMateBad->setText(SysPara.GoodsTitle + QStringLiteral("报损&E"));
    btnPrintChk->setEnabled(false);
    btnAutoEqua->setEnabled(false);
    btnAutoInChkNum->setEnabled(false);
    // The number is derived from the date, so a new sheet is renumbered when its date changes.
    // Outside mode 'A' the sheet keeps the number it has.
    connect(eChk_Date, &QDateEdit::dateChanged, this, [this] {
        if (Mode == u'A')
            fetchNumber();
    });
    new EqualiseCommands(this);
}

// Adds the stocktake buttons to the two inherited bars, replaces three inherited click handlers
// and adapts the grid menu. It runs once, from the constructor.
void TChkIn_F::buildCommands()
{
    btnAdd->setText(QStringLiteral("单个盘点&A"));
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    // The lambda shares this position by reference and moves it on after each insertion, which
    // keeps the buttons in call order. With btnAdd at index 0 the four start buttons take 1 to 4.
    int at = bar->indexOf(btnAdd) + 1;
    const auto place = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = MakeBarButton(Panel1, name, caption);
        bar->insertWidget(at++, b);
    };
    place(btnAddBat, "btnAddBat", QStringLiteral("单个库&B"));
    place(btnAddBig, "btnAddBig", QStringLiteral("按类别&D"));
    place(btnAgentSale, "btnAgentSale", QStringLiteral("代销盘点&G"));
    place(btnAddWarePos, "btnAddWarePos", QStringLiteral("按柜组&W"));
    // Looked up again at this point, because the buttons inserted before may have shifted btnCacu;
    // the next three follow it.
    at = bar->indexOf(btnCacu) + 1;
    place(btnPrintChk, "btnPrintChk", QStringLiteral("打印清单"));
    place(btnAutoEqua, "btnAutoEqua", QStringLiteral("找平库存"));
    place(btnAutoEquaQry, "btnAutoEquaQry", QStringLiteral("库存调整单查询"));
    auto* rowBar = static_cast<QHBoxLayout*>(btnLoc->parentWidget()->layout());
    btnAutoInChkNum = MakeBarButton(btnLoc->parentWidget(), "btnAutoInChkNum", QStringLiteral("√自动填写盘点数"));
    // Both row buttons are inserted at the current place of btnHelp, which moves right each time,
    // so the order becomes btnAutoInChkNum, btnMateBad, btnHelp.
    rowBar->insertWidget(rowBar->indexOf(btnHelp), btnAutoInChkNum);
    btnMateBad = MakeBarButton(btnLoc->parentWidget(), "btnMateBad", QStringLiteral("报损&E"));
    rowBar->insertWidget(rowBar->indexOf(btnHelp), btnMateBad);

    // Null receiver and slot drop whatever is connected to these clicks. Without this, a handler
    // connected earlier would run in addition to the ones set below.
    disconnect(btnAdd, &QPushButton::clicked, nullptr, nullptr);
    disconnect(btnCancel, &QPushButton::clicked, nullptr, nullptr);
    disconnect(btnDelete, &QPushButton::clicked, nullptr, nullptr);
    connect(btnAdd, &QPushButton::clicked, this, &TChkIn_F::btnAddClickChk);
    connect(btnAddBat, &QPushButton::clicked, this, &TChkIn_F::btnAddBatClick);
    connect(btnAddBig, &QPushButton::clicked, this, &TChkIn_F::btnAddBigClick);
    connect(btnAgentSale, &QPushButton::clicked, this, &TChkIn_F::btnAgentSaleClick);
    connect(btnAddWarePos, &QPushButton::clicked, this, &TChkIn_F::btnAddWarePosClick);
    connect(btnCancel, &QPushButton::clicked, this, &TChkIn_F::cancelClick);
    connect(btnDelete, &QPushButton::clicked, this, &TChkIn_F::btnDeleteClick);
    connect(btnPrintChk, &QPushButton::clicked, this, &TChkIn_F::btnPrintChkClick);
    connect(btnAutoEquaQry, &QPushButton::clicked, this, &TChkIn_F::btnAutoEquaQryClick);
    connect(btnAutoInChkNum, &QPushButton::clicked, this, &TChkIn_F::btnAutoInChkNumClick);
    connect(btnMateBad, &QPushButton::clicked, this, &TChkIn_F::btnMateBadClick);

    // The grid menu: the stocktake's histories, the row's equalisation, no category pick or paste.
    PopupMenu1->removeAction(NSelByType);
    for (const char* gone : {"NPaste"})
        if (auto* a = PopupMenu1->findChild<QAction*>(QLatin1String(gone)))
            PopupMenu1->removeAction(a);
    UseStockCountHistory();
    NAutoEqual = new QAction(QStringLiteral("找平当前行库存"), PopupMenu1);
    NAutoEqual->setObjectName(QStringLiteral("NAutoEqual"));
    NAutoEqual->setEnabled(false);  // by the row, as the menu opens
    // When the copy action is not found the pointer is null, and QMenu then appends NAutoEqual at
    // the end instead of inserting it before.
    QAction* copy = PopupMenu1->findChild<QAction*>(QStringLiteral("NCopyToBoard"));
    PopupMenu1->insertAction(copy, NAutoEqual);
    if (copy)
        copy->setText(QStringLiteral("复制到剪贴板"));
    // The action follows btnAutoEqua and the current row each time the menu opens. It needs a row
    // below the heading whose book and counted quantities differ; they are compared as trimmed
    // text, not as numbers.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        const int r = StringGrid1->currentRow();
        NAutoEqual->setVisible(btnAutoEqua->isVisible());
        NAutoEqual->setEnabled(r >= 1 && btnAutoEqua->isEnabled()
                               && cell(LineRole::RemainNum, r).trimmed() != cell(LineRole::Num, r).trimmed());
    });
}

// Defines the grid: role, title, width key, data field, alignment, colour and, last, a test for
// whether the column is shown. OddNum and OddAmt name no field because RecalcTotals works them
// out.
QList<LineColumn> TChkIn_F::LineColumns() const
{
    const QString goods = SysPara.GoodsTitle;
    // Keeps the address of the switch, not its value, so the test reads the setting current at the
    // time it is called. The titles, by contrast, are fixed when the list is built.
    const auto para = [](const QString* v) { return [v] { return chkYes(*v); }; };
    return {
        {LineRole::BarNo, chkYes(SysPara.SelfNoOnScan) ? QStringLiteral("自设编号") : QStringLiteral("条码号"),
         QStringLiteral("iBar_No"), QString(), CellAlign::Left, Qt::blue,
         [this] { return chkYes(SysPara.ScanBar) && FillMode != u'Y' && !chkYes(SysPara.ListByBatNo); }},
        {LineRole::GoodsId, goods + QStringLiteral("编号"), QStringLiteral("iID"), QStringLiteral("Material_ID")},
        {LineRole::GoodsName, goods + QStringLiteral("名称"), QStringLiteral("iName"), QStringLiteral("Material_Name"),
         CellAlign::Left, Qt::darkGreen},
        {LineRole::Pattern, QStringLiteral("规格型号"), QStringLiteral("iPattern"), QStringLiteral("Material_Pattern"),
         CellAlign::Left, Qt::darkGreen},
        {LineRole::Unit, QStringLiteral("单位"), QStringLiteral("iUnit"), QStringLiteral("MaterialUnit_Name"), CellAlign::Centre,
         Qt::darkGreen},
        {LineRole::Color, QStringLiteral("颜色"), QStringLiteral("iColor"), QStringLiteral("Color_Name"), CellAlign::Centre,
         Qt::darkGreen, [] { return !chkYes(SysPara.HideColor); }},
        {LineRole::BatchNo, QStringLiteral("*批号*"), QStringLiteral("iBatch_No"), QStringLiteral("Batch_No"), CellAlign::Left,
         Qt::darkGreen, para(&SysPara.ListByBatNo)},
        {LineRole::ValidDate, QStringLiteral("有效期至"), QStringLiteral("iValid_Date"), QStringLiteral("Valid_Date"),
         CellAlign::Left, Qt::red, para(&SysPara.ChkValidDate)},
        {LineRole::RemainNum, QStringLiteral("本期库存数"), QStringLiteral("iRemain_Num"), QStringLiteral("Remain_Num"),
         CellAlign::Right},
        {LineRole::Num, QStringLiteral("盘点数量"), QStringLiteral("iChk_Num"), QStringLiteral("Chk_Num"), CellAlign::Right,
         Qt::darkGreen},
        {LineRole::OddNum, QStringLiteral("盈亏数量"), QStringLiteral("iOdd_Num"), QString(), CellAlign::Right, Qt::darkGreen},
        {LineRole::Origin, SysPara.OriginTitle, QStringLiteral("iCreate_Addr"), QStringLiteral("Create_Addr"), CellAlign::Left,
         Qt::darkGreen, para(&SysPara.ViewCreate_Addr)},
        {LineRole::CostPrice, QStringLiteral("成本价"), QStringLiteral("iCost_Price"), QStringLiteral("Cost_Price"),
         CellAlign::Right, Qt::blue, para(&SysPara.ChkCostPrice)},
        {LineRole::RefPrice, QStringLiteral("零售价"), QStringLiteral("iRetail_Price"), QStringLiteral("Retail_Price"),
         CellAlign::Right, Qt::blue, para(&SysPara.ChkRetailPrice)},
        {LineRole::Amt, QStringLiteral("库存金额"), QStringLiteral("iRemain_Amt"), QStringLiteral("Cost_Amt"), CellAlign::Right,
         Qt::red, para(&SysPara.ChkHoldAmt)},
        {LineRole::OddAmt, QStringLiteral("盈亏金额"), QStringLiteral("iOdd_Amt"), QString(), CellAlign::Right},
        {LineRole::RowRemark, QStringLiteral("备　注"), QStringLiteral("iRow_Remark"), QStringLiteral("Row_Remark")},
        {LineRole::LineKey, QStringLiteral("序号"), QString(), QStringLiteral("List_No"), CellAlign::Left, Qt::black,
         [] { return false; }},
    };
}

// The keys are the width keys of LineColumns in the same order. LineKey has none, since its column
// is not shown, so a column added there with a key belongs here too.
const QStringList& TChkIn_F::WidthKeyOrder() const
{
    // Static because the method returns a reference, which must stay valid after the call.
    static const QStringList keys{"iBar_No",     "iID",          "iName",         "iPattern",      "iUnit",
                                  "iColor",      "iBatch_No",    "iValid_Date",   "iRemain_Num",   "iChk_Num",
                                  "iOdd_Num",    "iCreate_Addr", "iCost_Price",   "iRetail_Price", "iRemain_Amt",
                                  "iOdd_Amt",    "iRow_Remark"};
    return keys;
}

// ---- the sheet as data ----

StocktakeHeader TChkIn_F::Header() const
{
    // Single-line fields are trimmed, while the remark keeps its spaces and line breaks as typed.
    StocktakeHeader h;
    h.unit = DBVar->CurComUnit_ID;
    h.no = eChk_No->text().trimmed();
    h.store = eStorePos_ID->text().trimmed();
    h.handler = eChk_Man->text().trimmed();
    h.remark = eRemark->toPlainText();
    h.date = eChk_Date->date();
    h.mode = Mode;
    return h;
}

// Returns a record for every row below the heading, blank rows included, with the cell texts
// untrimmed. The record keeps its grid row, by which ShowLines finds its way back.
QList<StocktakeLine> TChkIn_F::Lines() const
{
    QList<StocktakeLine> out;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        StocktakeLine l;
        l.row = r;
        l.goods = cell(LineRole::GoodsId, r);
        l.name = cell(LineRole::GoodsName, r);
        l.pattern = cell(LineRole::Pattern, r);
        l.batch = cell(LineRole::BatchNo, r);
        l.validDate = cell(LineRole::ValidDate, r);
        l.book = cell(LineRole::RemainNum, r);
        l.counted = cell(LineRole::Num, r);
        l.remark = cell(LineRole::RowRemark, r);
        l.listNo = cell(LineRole::LineKey, r);
        out << l;
    }
    return out;
}

void TChkIn_F::ShowLines(const QList<StocktakeLine>& lines)
{
    for (const StocktakeLine& l : lines) {
        // Row 0 is the heading, and a row past the end of the grid is dropped: with a rowCount of
        // 4, rows 1 to 3 are written. The goods, batch and other columns are left as they are.
        if (l.row < 1 || l.row >= StringGrid1->rowCount())
            continue;
        setCell(LineRole::RemainNum, l.row, l.book);
        setCell(LineRole::Num, l.row, l.counted);
        setCell(LineRole::RowRemark, l.row, l.remark);
        setCell(LineRole::LineKey, l.row, l.listNo);
    }
}

bool TChkIn_F::historical() const { return IsHistoricalSheet(eChk_Date->date(), TMVarsFormat::LogDateValue); }

// Takes the number for the date now in the header. If the read fails, the number already shown
// stays.
void TChkIn_F::fetchNumber()
{
    QString no;
    if (TMVarsSql::GetSqlValue(TDBVar::NewChkNoSql(eChk_Date->date()), no))
        eChk_No->setText(no.trimmed());
}

// ---- totals ----

bool TChkIn_F::RecalcTotals()
{
    btnLoc->setEnabled(true);
    double book = 0, counted = 0, odd = 0, oddAmt = 0, holdAmt = 0, costAmt = 0;
    int lines = 0;
    // The differences are written into the grid inside this loop; with signals blocked, those
    // writes cannot set off the grid's change handlers and lead back here.
    const QSignalBlocker quiet(StringGrid1);
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        // A row with a name but no goods number is counted as a line yet adds nothing to the
        // totals. A row without a name is not counted at all.
        if (cell(LineRole::GoodsId, r).trimmed().isEmpty() || cell(LineRole::GoodsName, r).trimmed().isEmpty()) {
            if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
                ++lines;
            continue;
        }
        ++lines;
        const QString c = cell(LineRole::Num, r);
        // The first count refused ends the run with false. Rows above it already have new
        // differences, but the footer still shows the previous totals.
        if (!TMVarsFormat::CheckNumLimit(c)) {
            TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
            return false;
        }
        const double b = TMVarsFormat::SafeStrToFloat(cell(LineRole::RemainNum, r));
        const double n = TMVarsFormat::SafeStrToFloat(c);
        const double cost = TMVarsFormat::SafeStrToFloat(cell(LineRole::CostPrice, r));
        // Negative means short, positive means over: book 10, counted 7 and cost 2.5 give -3 and
        // an amount of -7.5. Both are read back from their formatted text, so the footer adds up
        // the figures the rows display.
        const QString oddText = TMVarsFormat::FormatNum(n - b);
        setCell(LineRole::OddNum, r, oddText);
        const QString amtText = TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(oddText) * cost);
        setCell(LineRole::OddAmt, r, amtText);
        book += b;
        counted += n;
        odd += TMVarsFormat::SafeStrToFloat(oddText);
        oddAmt += TMVarsFormat::SafeStrToFloat(amtText);
        holdAmt += TMVarsFormat::SafeStrToFloat(cell(LineRole::Amt, r));
        // Book quantity times the line's cost price, which may differ from the Amt column summed
        // above. A book of 10 at cost 2.5 adds 25 here, whatever stock amount the row carries.
        costAmt += b * cost;
    }
    eSRemain_Num->setText(TMVarsFormat::FormatNum(book));
    eSChk_Num->setText(TMVarsFormat::FormatNum(counted));
    eSOdd_Num->setText(TMVarsFormat::FormatNum(odd));
    eSOdd_Amt->setText(TMVarsFormat::FormatAmtPlain(oddAmt));
    eCostAmt->setText(TMVarsFormat::FormatAmtPlain(costAmt));
    eSRemain_Amt->setText(TMVarsFormat::FormatAmtPlain(holdAmt));
    // A negative total, or the blank of a zero, sorts before "0".
    eSOdd_Num->setStyleSheet(eSOdd_Num->text() < QStringLiteral("0") ? QStringLiteral("color: red")
                                                                       : QStringLiteral("color: green"));
    lSelID->setText(QStringLiteral("共计：") + QString::number(lines) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    return true;
}

// ---- checks and save ----

bool TChkIn_F::CheckInput()
{
    // Mind the sense of the result: true means a fault was found and reported, false means the
    // sheet passed.
    SheetCheckInput in;
    in.header = Header();
    in.storeName = eStorePos_Name->text();
    in.logDate = TMVarsFormat::LogDate;
    in.operatorName = CurOperator.Operator_Name;
    in.goodsWord = SysPara.GoodsTitle;
    in.lines = Lines();
    in.simple = SysPara.SysModel == 1;
    in.batchShown = isShown(LineRole::BatchNo);
    in.remarkShown = isShown(LineRole::RowRemark);
    in.goodsCol = col(LineRole::GoodsId);
    in.nameCol = col(LineRole::GoodsName);
    in.countedCol = col(LineRole::Num);
    in.remarkCol = col(LineRole::RowRemark);
    // The check works on a copy of the sheet and may adjust it. The handler and the lines are
    // therefore written back from it even when a fault is returned.
    const std::optional<Fault> f = CheckSheet(in);
    eChk_Man->setText(in.header.handler);
    {
        // The adjusted lines go back before the fault is reported, so the cell that receives the
        // focus already shows its final text. Signals are blocked because these writes are not the
        // user's.
        const QSignalBlocker quiet(StringGrid1);
        ShowLines(in.lines);
    }
    if (f)
        ReportFault(this, *f, [this](int row, int c) { focusFaultCell(row, c); });
    return f.has_value();
}

// The third argument is the saver's numberGiven, true once a row has been equalised under this
// sheet's number. Only on success are newNo and SavedChkNo set; a failed save leaves both
// untouched.
bool TChkIn_F::SaveNew(QString& newNo)
{
    QList<StocktakeLine> lines = Lines();
    const SaveOutcome r = SheetSaver(Header(), lines, RowEqualised);
    if (!r.ok)
        return false;
    newNo = r.no;
    SavedChkNo = r.no;
    return true;
}

// Saves under the number in the header with numberGiven false, even if a row has been equalised.
bool TChkIn_F::SaveModified() { return SheetSaver(Header(), Lines(), false).ok; }

// Remembers the number for btnPrintChkClick. An empty one switches the print button off.
void TChkIn_F::NewSaved(const QString& no)
{
    SavedChkNo = no;
    btnPrintChk->setEnabled(!no.isEmpty());
}

// Resetting RowEqualised is what lets the window be cancelled and closed normally again, and
// FillMode returns to item by item until a start button sets it.
void TChkIn_F::ClearedToIdle()
{
    RowEqualised = false;
    lBigType->setVisible(false);
    btnAutoEqua->setEnabled(false);
    btnAutoInChkNum->setEnabled(false);
    eChk_Date->setEnabled(true);
    FillMode = QLatin1Char('N');
}

// Starting another sheet is blocked while one is being edited. The null test covers a call made
// before buildCommands has created the buttons.
void TChkIn_F::EditStateChanged(bool editing)
{
    for (QPushButton* b : {btnAddBat, btnAddBig, btnAgentSale, btnAddWarePos})
        if (b)
            b->setEnabled(!editing);
}

// With RowEqualised set, the sheet stays open whatever the answer; a false one also shows the
// kGuard notice. Otherwise the inherited cancel runs first, and then the parts it shares with this
// window are put back to idle.
void TChkIn_F::cancelClick()
{
    if (RowEqualised) {
        if (TMVarsMsg::AskAbandon(Mode))
            return;
        TMVarsMsg::ShowInfo(kGuard);
        return;
    }
    btnCancelClick();
    lBigType->setVisible(false);
    btnPrintChk->setEnabled(false);
    btnAutoEqua->setEnabled(false);
    eChk_Date->setEnabled(true);
    DBVar->DocSaved = false;
}

void TChkIn_F::closeEvent(QCloseEvent* event)
{
    // isVisibleTo asks whether btnOK would show within this window, so the guard also holds while
    // the window itself is hidden.
    if (RowEqualised && btnOK->isVisibleTo(this)) {
        const int a = TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"));
        // The event is refused for all three answers. Yes starts the save and leaves the window
        // open, No explains why the sheet cannot be dropped, and Cancel does nothing more.
        event->ignore();
        if (a == IDYES)
            btnOKClick();
        else if (a == IDNO)
            TMVarsMsg::ShowInfo(kGuard);
        return;
    }
    TDocEntryForm::closeEvent(event);
}

void TChkIn_F::btnDeleteClick()
{
    // The method is public and can be called without a click, so it checks for itself that the
    // button is available.
    if (!btnDelete->isVisible() || !btnDelete->isEnabled())
        return;
    const int row = StringGrid1->currentRow();
    // A line key means the row is already stored. In mode 'E' such a row may not be removed, while
    // rows added since then may.
    if (Mode == u'E' && row >= 1 && !cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("已保存过，不能删除！"));
        return;
    }
    TDocEntryForm::btnDeleteClick();
}

void TChkIn_F::btnHelpClick()
{
    QString text = QStringLiteral("F2：              弹出代码选择框\r\n");
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    text += QStringList{QStringLiteral("正数为盘盈(盘点数大于本期库存数)，负数为盘亏(盘点数小于本期库存数)"),
                        QStringLiteral("盈亏金额＝盈亏数量×字典中的进货价"), QStringLiteral("成本金额＝库存数量×字典中的进货价"),
                        QStringLiteral("库存金额＝库存数量×实际的入库单价，与字典中的进货价可能不相等")}
                .join(QStringLiteral("\r\n"));
    TMVarsMsg::ShowHelp(text);
}

// ---- cells and keys ----

bool TChkIn_F::CellSelectable(int column, int row) const
{
    // Also refuses the heading row and column 0, which hold no input.
    if (column < 1 || row < 1)
        return false;
    const LineRole r = roleOf(column);
    if (r != LineRole::BarNo && r != LineRole::GoodsId && r != LineRole::Num && r != LineRole::RowRemark)
        return false;
    // The goods of a stored line are fixed when the sheet is modified; its count and remark stay
    // open.
    if (Mode == u'E' && (r == LineRole::BarNo || r == LineRole::GoodsId) && !cell(LineRole::LineKey, row).trimmed().isEmpty())
        return false;
    return true;
}

bool TChkIn_F::KeyAccepted(int column, int row, QChar key, const QString& text) const
{
    // A goods number accepts no typed characters; it comes from the picker that Enter opens. For
    // counts, ViewBatch_No selects between two number filters, and the remaining columns follow
    // the inherited rule.
    switch (roleOf(column)) {
    case LineRole::Num:
        return chkYes(SysPara.ViewBatch_No) ? !TMVarsFormat::IsBadNumKey(key, text) : !TMVarsFormat::IsBadSignedNumKey(key, text);
    case LineRole::GoodsId:
        return false;
    default:
        return TDocEntryForm::KeyAccepted(column, row, key, text);
    }
}

bool TChkIn_F::LineEnter(LineRole role, int row)
{
    // Moves down one row. With append set, Enter on the last row first adds one: at row 5 of a
    // grid with rowCount 6, the count becomes 7 and row 6 is prepared. Without it, the cursor
    // stays on the last row.
    const auto nextRow = [&](bool append) {
        if (append && row == StringGrid1->rowCount() - 1) {
            StringGrid1->setRowCount(row + 2);
            applyCellLook(row + 1);
            TMVarsGrid::NumberGridRows(StringGrid1);
        }
        if (row + 1 >= StringGrid1->rowCount())
            return;
        // A filled sheet already has its goods, so the cursor runs down the count column. A new
        // row in item-by-item entry starts at the bar code or, where that is hidden, at the goods
        // number.
        if (FillMode == u'Y' || !append)
            setCurrent(LineRole::Num, row + 1);
        else
            setCurrent(isShown(LineRole::BarNo) ? LineRole::BarNo : LineRole::GoodsId, row + 1);
    };
    switch (role) {
    case LineRole::BarNo:
        // With SelfNoOnScan on, GridKeyUp has already looked the number up as the keys were
        // released, so Enter does not repeat it.
        if (!chkYes(SysPara.SelfNoOnScan))
            LookupByBarcode();
        return true;
    case LineRole::GoodsId:
        PickGoodsIntoRow();
        return true;
    case LineRole::Num:
        // Recalculated before moving, so the row's difference is up to date when the cursor leaves
        // it. Rows are appended only when the sheet was not filled from stock.
        RecalcTotals();
        nextRow(FillMode != u'Y');
        return true;
    case LineRole::Origin:
    case LineRole::CostPrice:
    case LineRole::RefPrice:
    case LineRole::Amt:
    case LineRole::RowRemark:
        nextRow(false);
        return true;
    default:
        moveRight();
        return true;
    }
}

void TChkIn_F::GridKeyUp(QKeyEvent* event)
{
    // A half-entered line goes as the other lines do.
    const int c = StringGrid1->currentColumn();
    // Tells an erased bar code from other keys, which decides below by which column the row is
    // tested for being half entered: the name in SysModel 1, the bar code after erasing in it,
    // otherwise the goods number.
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (SysPara.SysModel == 1) {
        if (Mode == u'A')
            TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsName), QLatin1Char('A'));
    } else if (c == col(LineRole::BarNo) && erase) {
        if (Mode == u'A')
            TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::BarNo), QLatin1Char('A'));
    } else {
        TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsId), QLatin1Char('M'));
    }
    // In this mode the search runs at each key release in the bar code column. Sheets filled from
    // stock are left out because their goods are already listed.
    if (c == col(LineRole::BarNo) && chkYes(SysPara.SelfNoOnScan) && FillMode != u'Y')
        LookupByBarcode();
    // Runs after every key release in the grid, so the totals follow the typing and a count that
    // breaks the limit is reported at once.
    RecalcTotals();
}

bool TChkIn_F::eventFilter(QObject* watched, QEvent* event)
{
    // Escape leaves the grid for the date field, but not while a cell is being edited, when it
    // passes on to the normal handling. Returning true keeps the grid from seeing the key as well.
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !CellEditing()) {
        eChk_Date->setFocus();
        return true;
    }
    return TDocEntryForm::eventFilter(watched, event);
}

// ---- commands ----

void TChkIn_F::OpenDocumentQuery() { shared::OpenChkBillQry(this); }
void TChkIn_F::OpenLineQuery() { shared::OpenChkQry(this); }

void TChkIn_F::btnPrintChkClick()
{
    // The last saved number comes first because the header field can change after a save, for
    // instance with the date. LoadSheet does not set SavedChkNo, so a reopened sheet prints by the
    // number shown.
    const QString no = SavedChkNo.isEmpty() ? eChk_No->text().trimmed() : SavedChkNo;
    hooks::reports::PrintStocktakeList(no);
}

void TChkIn_F::btnAutoEquaQryClick()
{
    // The kind goes through the shared DBVar and not as an argument, so it must be set before the
    // query is opened.
    DBVar->InKind = QLatin1Char('T');
    shared::OpenQryBillIn(this);
}

// Copies the book quantity over the count in every named row, replacing counts already typed; a
// book of 12 becomes a count of 12 and a difference of 0. Hence the question first.
void TChkIn_F::btnAutoInChkNumClick()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要自动填写所有行的盘点数吗？")) != IDYES)
        return;
    {
        const QSignalBlocker quiet(StringGrid1);
        for (int r = 1; r < StringGrid1->rowCount(); ++r)
            if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
                setCell(LineRole::Num, r, cell(LineRole::RemainNum, r));
    }
    RecalcTotals();
}

// ---- reopening ----

bool TChkIn_F::LoadSheet(const QString& chkNo, const QVariantMap& row, const QString& mode)
{
    // Fills the window from a saved sheet without setting Mode itself. If the lines cannot be read
    // it returns false, with the header already filled and the grid unchanged.
    Reopened = true;
    const auto field = [&row](const char* name) { return shared::RecordValue(row, QString::fromLatin1(name)); };
    const QVariant date = field("Chk_Date");
    // The date is set before the number: in mode 'A' changing it would fetch a new number, which
    // the assignment of chkNo below then replaces.
    eChk_Date->setDate(date.toDate().isValid() ? date.toDate() : date.toDateTime().date());
    eStorePos_ID->setText(field("StorePos_ID").toString().trimmed());
    eChk_No->setText(chkNo);
    eChk_Man->setText(field("Chk_Man").toString().trimmed());
    eRemark->setPlainText(field("Remark").toString());
    eStorePos_Name->setText(TMVarsSql::SqlText(QStringLiteral("select StorePos_Name from aStorePos where ComUnit_ID=? and StorePos_ID=?"),
                                               {DBVar->CurComUnit_ID, eStorePos_ID->text()}));
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select * from V_aCheck where ComUnit_ID=? and Chk_No=? order by Row_No, List_No"),
                            {DBVar->CurComUnit_ID, chkNo}))
        return false;
    // The rows are copied out first, so their count is known before the grid is sized and the
    // query is finished before any cell is written.
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap m;
        for (const char* f : {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Color_Name", "Create_Addr",
                              "Batch_No", "Valid_Date", "Chk_Num", "Remain_Num", "Cost_Price", "Retail_Price", "Cost_Amt",
                              "Row_Remark", "List_No"})
            m.insert(QLatin1String(f), q.value(QLatin1String(f)));
        rows << m;
    }
    q.finish();
    const QSignalBlocker quiet(StringGrid1);
    // One row for the heading plus one per line, and at least one blank line: 5 saved lines give 6
    // rows, none give 2.
    StringGrid1->setRowCount(qMax(2, int(rows.size()) + 1));
    applyCellLook(1);
    const auto t = [](const QVariantMap& m, const char* f) { return m.value(QLatin1String(f)).toString().trimmed(); };
    for (int i = 0; i < rows.size(); ++i) {
        const int r = i + 1;
        const QVariantMap& m = rows[i];
        setCell(LineRole::GoodsId, r, t(m, "Material_ID"));
        setCell(LineRole::GoodsName, r, t(m, "Material_Name"));
        setCell(LineRole::Unit, r, t(m, "MaterialUnit_Name"));
        setCell(LineRole::Pattern, r, t(m, "Material_Pattern"));
        setCell(LineRole::Color, r, t(m, "Color_Name"));
        setCell(LineRole::Origin, r, t(m, "Create_Addr"));
        if (chkYes(SysPara.ListByBatNo))
            setCell(LineRole::BatchNo, r, t(m, "Batch_No"));
        if (chkYes(SysPara.ChkValidDate))
            setCell(LineRole::ValidDate, r, t(m, "Valid_Date"));
        // The differences are not loaded; RecalcTotals derives them from these two quantities and
        // the cost at the end.
        setCell(LineRole::Num, r, TMVarsFormat::FormatNum(t(m, "Chk_Num")));
        setCell(LineRole::RemainNum, r, TMVarsFormat::FormatNum(t(m, "Remain_Num")));
        setCell(LineRole::CostPrice, r, TMVarsFormat::FormatAmtPlain(t(m, "Cost_Price")));
        setCell(LineRole::RefPrice, r, TMVarsFormat::FormatAmtPlain(t(m, "Retail_Price")));
        setCell(LineRole::Amt, r, TMVarsFormat::FormatAmtPlain(t(m, "Cost_Amt")));
        setCell(LineRole::RowRemark, r, t(m, "Row_Remark"));
        // This hidden key marks the row as stored. In mode 'E', CellSelectable locks its goods
        // because of it and btnDeleteClick refuses to remove it.
        setCell(LineRole::LineKey, r, t(m, "List_No"));
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    if (col(LineRole::BarNo) >= 0 && !chkYes(SysPara.ScanBar))
        StringGrid1->setColumnHidden(col(LineRole::BarNo), true);
    // A reopened sheet already has its store and lines, so the start buttons and the hints go.
    // They are found by object name, and a name with no widget is passed over.
    for (const char* gone : {"btnAddBat", "btnAddBig", "btnAgentSale", "btnAddWarePos", "btnAutoEquaQry", "btnAutoInChkNum",
                             "lHisKC", "pOprHint"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(gone)))
            w->setVisible(false);
    btnPrintChk->setEnabled(true);
    if (mode == QLatin1String("E")) {
        btnAutoEqua->setEnabled(true);
        btnInsert->setVisible(true);
        btnInsert->setEnabled(true);
        btnDelete->setVisible(true);
        btnDelete->setEnabled(true);
    } else {
        // Hiding the button also hides NAutoEqual, whose visibility is taken from it when the menu
        // opens.
        btnAutoEqua->setVisible(false);
    }
    RecalcTotals();
    eStorePos_ID->setEnabled(false);
    // Comes after the cells and totals are filled, so that loading does not count as a change by
    // the user.
    setModified(false);
    return true;
}

QString TChkIn_F::HistoryStore(LineHistory kind, int /*row*/) const
{
    return kind == LineHistory::InOut ? QString() : eStorePos_ID->text().trimmed();
}

} // namespace inventory
