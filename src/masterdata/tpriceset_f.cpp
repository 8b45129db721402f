/*
 * Runs a modal price sheet: goods are loaded by category into one grid, their prices are edited
 * there by hand or in bulk, and the whole sheet is then saved. A load button leads through the
 * pickers to loaded(), which sets `ch` to 'A' and calls LoadGoods; saving or cancelling goes
 * through clearToIdle, which sets it back to '0'. While `ch` is 'A', the grid's event filter
 * handles keys and recalculates the edited row. Bulk changes go through a BatchTable copy or
 * straight into the cells, and then need RecalcTotals, because the totals are cached per row. The
 * enabled state of btnOK doubles as the test for whether there is something to save.
 */
#include "masterdata/tpriceset_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/savestart.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/launchers/financeopeners.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/gridroutines.h"

namespace masterdata {

namespace {

// Auto-default is switched off because in a QDialog an auto-default button is pressed by Enter, so
// Enter in one of the line edits could start a load or a save.
QPushButton* priceSetButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    SetControlTag(b, 1);
    return b;
}

// The label's object name is the edit's with its first letter swapped for 'l': eCost_Price gives
// lCost_Price. The edit is read-only, since showTotals is what fills it.
QLineEdit* priceSetTotal(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("l") + QString::fromLatin1(name).mid(1));
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    SetControlTag(e, 1);
    row->addWidget(label);
    row->addWidget(e);
    return e;
}

// The picker condition of the categories under one big category (the code quoted).
QString inBigType(const QString& big) { return QStringLiteral(" and MaterialBigType_ID=") + SQLLang.Quote(big) + QLatin1Char(' '); }

} // namespace

TPriceSet_F::TPriceSet_F(QWidget* parent) : QDialog(parent), m_options(PriceSetOptions::current(false))
{
    setObjectName(QStringLiteral("PriceSet_F"));
    auto* top = new QHBoxLayout;
    btnAddBat = priceSetButton(this, "btnAddBat", QStringLiteral("全部&B"));
    btnAddBig = priceSetButton(this, "btnAddBig", QStringLiteral("按大类&D"));
    btnMid = priceSetButton(this, "btnMid", QStringLiteral("按中类&M"));
    btnTiny = priceSetButton(this, "btnTiny", QStringLiteral("按小类&T"));
    btnOK = priceSetButton(this, "btnOK", QStringLiteral("保存&S"));
    btnCancel = priceSetButton(this, "btnCancel", QStringLiteral("取消&C"));
    btnExit = priceSetButton(this, "btnExit", QStringLiteral("返回&X"));
    btnCacu = priceSetButton(this, "btnCacu", QStringLiteral("计算器&V"));
    eAutoCacuPrice = new QComboBox(this);
    eAutoCacuPrice->setObjectName(QStringLiteral("eAutoCacuPrice"));
    // Items are added in PriceFormulas() order, because eAutoCacuPriceClick uses the combo index
    // directly as the formula index. Entry 0 is the resting choice, which that handler ignores.
    for (const PriceFormula& f : PriceFormulas())
        eAutoCacuPrice->addItem(f.text);
    eAutoCacuPrice->setMaxVisibleItems(eAutoCacuPrice->count());
    eAutoCacuPrice->setCurrentIndex(0);
    SetControlTag(eAutoCacuPrice, 1);
    pOprHint = new QLabel(this);
    pOprHint->setObjectName(QStringLiteral("pOprHint"));
    SetControlTag(pOprHint, 1);
    for (QWidget* w : {static_cast<QWidget*>(btnAddBat), static_cast<QWidget*>(btnAddBig), static_cast<QWidget*>(btnMid),
                       static_cast<QWidget*>(btnTiny), static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnCancel),
                       static_cast<QWidget*>(btnExit), static_cast<QWidget*>(btnCacu), static_cast<QWidget*>(eAutoCacuPrice),
                       static_cast<QWidget*>(pOprHint)})
        top->addWidget(w);
    top->addStretch();

    auto* second = new QHBoxLayout;
    btnHelp = priceSetButton(this, "btnHelp", QStringLiteral("帮助&H"));
    btnLoc = priceSetButton(this, "btnLoc", QStringLiteral("定位行&G"));
    btnLoc->setToolTip(QStringLiteral("通过输入简码，可快速定位到某一明细行"));
    lSelID = new QLabel(this);
    lSelID->setObjectName(QStringLiteral("lSelID"));
    lRowCount = new QLabel(this);
    lRowCount->setObjectName(QStringLiteral("lRowCount"));
    btnInsert = priceSetButton(this, "btnInsert", QStringLiteral("插入一行&I"));
    btnDelete = priceSetButton(this, "btnDelete", QStringLiteral("删除一行&R"));
    for (QWidget* w : {static_cast<QWidget*>(btnHelp), static_cast<QWidget*>(btnLoc), static_cast<QWidget*>(lSelID),
                       static_cast<QWidget*>(lRowCount), static_cast<QWidget*>(btnInsert), static_cast<QWidget*>(btnDelete)})
        second->addWidget(w);
    second->addStretch();

    pSet = new QWidget(this);
    pSet->setObjectName(QStringLiteral("pSet"));
    auto* set = new QHBoxLayout(pSet);
    auto* lTotal_Agio = new QLabel(QStringLiteral("总折扣"), pSet);
    lTotal_Agio->setObjectName(QStringLiteral("lTotal_Agio"));
    eTotal_Agio = new QLineEdit(pSet);
    eTotal_Agio->setObjectName(QStringLiteral("eTotal_Agio"));
    btnAgio = priceSetButton(pSet, "btnAgio", QStringLiteral("设置"));
    auto* lPerRetail = new QLabel(QStringLiteral("零售百分比"), pSet);
    lPerRetail->setObjectName(QStringLiteral("lPerRetail"));
    ePerRetail = new QLineEdit(pSet);
    ePerRetail->setObjectName(QStringLiteral("ePerRetail"));
    btnPerRetail = priceSetButton(pSet, "btnPerRetail", QStringLiteral("设置"));
    btnAutoCostPrice = priceSetButton(pSet, "btnAutoCostPrice", QStringLiteral("进货价=折后进货价"));
    lHint = new QLabel(pSet);
    lHint->setObjectName(QStringLiteral("lHint"));
    // The two bulk-value edits start disabled like the grid. Their key presses pass through
    // eventFilter, which drops characters that cannot continue a number.
    for (QLineEdit* e : {eTotal_Agio, ePerRetail}) {
        e->setMaxLength(6);
        e->setEnabled(false);
        e->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(lTotal_Agio), static_cast<QWidget*>(eTotal_Agio), static_cast<QWidget*>(btnAgio),
                       static_cast<QWidget*>(lPerRetail), static_cast<QWidget*>(ePerRetail), static_cast<QWidget*>(btnPerRetail),
                       static_cast<QWidget*>(btnAutoCostPrice), static_cast<QWidget*>(lHint)})
        set->addWidget(w);
    set->addStretch();

    pSum = new QWidget(this);
    pSum->setObjectName(QStringLiteral("pSum"));
    auto* sum = new QHBoxLayout(pSum);
    eCost_Price = priceSetTotal(pSum, sum, "eCost_Price", QStringLiteral("总进货价"));
    eRetail_Price = priceSetTotal(pSum, sum, "eRetail_Price", QStringLiteral("总零售价"));
    eJob_Price = priceSetTotal(pSum, sum, "eJob_Price", QStringLiteral("总批发价"));
    eLowest_Num = priceSetTotal(pSum, sum, "eLowest_Num", QStringLiteral("总库存下限"));
    eTop_Num = priceSetTotal(pSum, sum, "eTop_Num", QStringLiteral("总库存上限"));
    eM_Weight = priceSetTotal(pSum, sum, "eM_Weight", QStringLiteral("总重量"));
    eFirst_Price = priceSetTotal(pSum, sum, "eFirst_Price", QStringLiteral("总首批进价"));
    eLowest_Amt = priceSetTotal(pSum, sum, "eLowest_Amt", QStringLiteral("总最低售价"));
    eMidPack_Num = priceSetTotal(pSum, sum, "eMidPack_Num", QStringLiteral("中包装数量"));
    ePack_Num = priceSetTotal(pSum, sum, "ePack_Num", QStringLiteral("包装数量"));

    m_columns = PriceSetColumns(m_options);
    QStringList titles;
    for (const shared::BatchColumn& c : m_columns)
        titles << c.title;
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 16, kPsCols, titles);
    shared::SetBatchCellLook(StringGrid1, &m_columns, nullptr);
    StringGrid1->setEnabled(false);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    StringGrid1->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    NFixName = PopupMenu1->addAction(QStringLiteral("锁定名称"));
    NFixName->setObjectName(QStringLiteral("NFixName"));
    N1 = PopupMenu1->addAction(QStringLiteral("取消名称锁定"));
    N1->setObjectName(QStringLiteral("N1"));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });
    // The name lock is just a number held in the grid's dynamic property "fixedCols": 3 while the
    // name is locked, 2 once it is released.
    connect(NFixName, &QAction::triggered, this, [this] { StringGrid1->setProperty("fixedCols", 3); });
    connect(N1, &QAction::triggered, this, [this] { StringGrid1->setProperty("fixedCols", 2); });

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(second);
    root->addWidget(pSet);
    root->addWidget(StringGrid1);
    root->addWidget(pSum);

    connect(btnAddBat, &QPushButton::clicked, this, &TPriceSet_F::btnAddBatClick);
    connect(btnAddBig, &QPushButton::clicked, this, &TPriceSet_F::btnAddBigClick);
    connect(btnMid, &QPushButton::clicked, this, &TPriceSet_F::btnMidClick);
    connect(btnTiny, &QPushButton::clicked, this, &TPriceSet_F::btnTinyClick);
    connect(btnOK, &QPushButton::clicked, this, &TPriceSet_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPriceSet_F::btnCancelClick);
    // Leaving goes through close(), so closeEvent can still ask about unsaved prices before the
    // dialog disappears.
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnCacu, &QPushButton::clicked, this, [] { shared::ShowCalculator(); });
    connect(btnLoc, &QPushButton::clicked, this, &TPriceSet_F::btnLocClick);
    connect(btnHelp, &QPushButton::clicked, this, &TPriceSet_F::btnHelpClick);
    connect(btnAgio, &QPushButton::clicked, this, &TPriceSet_F::btnAgioClick);
    connect(btnPerRetail, &QPushButton::clicked, this, &TPriceSet_F::btnPerRetailClick);
    connect(btnAutoCostPrice, &QPushButton::clicked, this, &TPriceSet_F::btnAutoCostPriceClick);
    // `activated` fires only when the user picks an entry, so the setCurrentIndex(0) above, or one
    // added later, does not start a bulk calculation.
    connect(eAutoCacuPrice, &QComboBox::activated, this, &TPriceSet_F::eAutoCacuPriceClick);
    // Also reached from F2, which emits this same signal from eventFilter. The cell receives the
    // picked name, not the code, and a cancelled picker leaves both cell and cursor alone.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (ch == QLatin1Char('A') && (col == kPsUnit || col == kPsColor)) {
            QString id, name;
            if (pick(col == kPsUnit ? QLatin1Char('U') : QLatin1Char('C'), QString(), id, name)) {
                SetGridCell(StringGrid1, col, StringGrid1->currentRow(), name);
                selectCell(StringGrid1->currentRow(), col + 1);
            }
        }
    });
    // Keeps the cursor out of cells that are not typed into: the row number, the goods code, the
    // derived price kPsWork, and the lower stock limit when `wm` is set. The cursor keeps the new
    // row but returns to the column it came from: clicking kPsWork from kPsCost in row 5 lands on
    // kPsCost in row 5. Without a usable previous column it goes to the name.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int prevCol) {
        const bool refused = col == kPsId || col == kPsWork || col == 0 || (col == kPsLowestNum && m_options.wm);
        if (refused && row >= 0)
            selectCell(row < 1 ? 1 : row, prevCol > 1 && prevCol != col ? prevCol : kPsName);
    });

    TMVarsForms::SetupFormLook(this);
    applyColumns();
    eM_Weight->setVisible(m_options.weight);
    eLowest_Amt->setVisible(m_options.lowestPrice);
    for (QWidget* w : {static_cast<QWidget*>(lTotal_Agio), static_cast<QWidget*>(eTotal_Agio), static_cast<QWidget*>(btnAgio),
                       static_cast<QWidget*>(btnAutoCostPrice)})
        w->setVisible(m_options.agio());
    // This button needs both the discount columns and `p1`; it comes after the loop above, which
    // would otherwise show it again.
    if (!m_options.p1)
        btnAutoCostPrice->hide();
    for (QWidget* w : {static_cast<QWidget*>(lPerRetail), static_cast<QWidget*>(ePerRetail), static_cast<QWidget*>(btnPerRetail)})
        w->setVisible(m_options.perRetail);
    // The whole strip goes when neither bulk setting applies, so no empty row is left above the
    // grid.
    pSet->setVisible(m_options.agio() || m_options.perRetail);
    btnMid->setVisible(SysPara.FourDir == QLatin1String("Y"));
    // There is one hint label for two settings, and the retail percentage takes precedence when
    // both are on. By that formula a purchase price of 10 with 0.2 gives 10 × 1.2 = 12. By the
    // discount formula a base price of 100 at 0.88 gives 88.
    if (m_options.perRetail)
        lHint->setText(QStringLiteral("零售价＝进货价×（1+零售百分比）"));
    else if (m_options.agio())
        lHint->setText(m_options.viewInAgio ? QStringLiteral("折后进货价＝零售价×进货折扣") : QStringLiteral("折后进货价＝批发价×进货折扣"));
    // The dialog opens idle: there is nothing to save, calculate or locate until a load button has
    // filled the grid.
    btnOK->setEnabled(false);
    eAutoCacuPrice->setEnabled(false);
    btnLoc->setEnabled(false);
    lSelID->hide();
    lRowCount->hide();
    btnInsert->hide();
    btnDelete->hide();
    // Comes last, so that building the form does not count as an edit when the dialog is closed.
    m_watch.reset();
}

// Only the first letter counts and an empty mode means 'M'. This changes the options but not the
// grid: titles and hidden columns follow at the next applyColumns, which is why
// SetupServiceColumns calls both in this order.
void TPriceSet_F::setOpenMode(const QString& mode)
{
    ItemKind = mode.isEmpty() ? QLatin1Char('M') : mode.at(0);
    m_options.service = ItemKind == QLatin1Char('F');
}

void TPriceSet_F::applyColumns()
{
    m_columns = PriceSetColumns(m_options);
    // Starts at 1 because column 0 holds the row numbers and takes neither a title nor hiding from
    // the options.
    for (int c = 1; c < kPsCols; ++c) {
        SetGridCell(StringGrid1, c, 0, m_columns.at(c).title);
        StringGrid1->setColumnHidden(c, !m_columns.at(c).visible);
    }
    shared::AutoSizeGrid(StringGrid1);
}

void TPriceSet_F::SetupServiceColumns()
{
    setOpenMode(QStringLiteral("F"));
    applyColumns();
    // Replaces the automatic width of the code and name columns with 8 pixels per byte of the
    // title in the local encoding, so a title of 10 bytes gives 80 pixels. Has to follow
    // applyColumns, which sizes all columns itself.
    for (int c : {int(kPsId), int(kPsName)})
        StringGrid1->setColumnWidth(c, 8 * int(m_columns.at(c).title.toLocal8Bit().size()));
}

// An empty word does more than clear the label: it also drops `ch` to '0', which ends editing for
// the event filter. A non-empty word leaves `ch` alone, so loaded() sets it separately.
void TPriceSet_F::SetOprHint(const QString& word)
{
    if (word.isEmpty())
        ch = QLatin1Char('0');
    pOprHint->setText(word);
}

// `flag` is true for the idle state, where a load may be chosen, and false while a sheet is open.
// With false the save button is left as it is; LoadGoods or the grid's focus event enables it
// later.
void TPriceSet_F::SetEditButtons(bool flag)
{
    for (QPushButton* b : {btnAddBat, btnAddBig, btnMid, btnTiny})
        b->setEnabled(flag);
    if (flag) {
        // Must come before the lines that read btnOK->isEnabled(), since the formula combo and the
        // locate button copy its state.
        btnOK->setEnabled(false);
        eAutoCacuPrice->setEnabled(btnOK->isEnabled());
        btnInsert->setEnabled(false);
        btnDelete->setEnabled(false);
    }
    btnLoc->setEnabled(btnOK->isEnabled());
}

// Moves the cursor without emitting the grid's signals, so the currentCellChanged handler can call
// it without triggering itself again. Targets in the header row, in column 0 or beyond the grid
// are ignored, so callers may pass a row that does not exist.
void TPriceSet_F::selectCell(int row, int col)
{
    if (row < 1 || row >= StringGrid1->rowCount() || col < 1 || col >= StringGrid1->columnCount())
        return;
    const QSignalBlocker block(StringGrid1);
    StringGrid1->setCurrentCell(row, col);
}

// One entry point for the pickers: B, M and T are the three category levels, U the unit, C the
// colour, and other letters choose goods. The result is true only when a code came back, so
// callers treat false as cancelled and stop. On false, `id` and `name` have still been
// overwritten.
bool TPriceSet_F::pick(QChar kind, const QString& condition, QString& id, QString& name)
{
    // Clears the shared result before the picker opens, so fields from an earlier choice do not
    // linger in it.
    CodeResult.crFields.clear();
    PickedRow picked;
    const char* idField = "Material_ID";
    const char* nameField = "Material_Name";
    switch (kind.unicode()) {
    case 'B':
        picked = shared::PickBigType(QString(), condition);
        idField = "MaterialBigType_ID";
        nameField = "MaterialBigType_Name";
        break;
    case 'M':
        picked = shared::PickMidType(QString(), condition);
        idField = "MidType_ID";
        nameField = "MidType_Name";
        break;
    case 'T':
        picked = shared::PickTinyType(QString(), condition);
        idField = "MaterialTinyType_ID";
        nameField = "MaterialTinyType_Name";
        break;
    case 'U':
        picked = shared::PickCodeTable(QString(), QStringLiteral("cMaterialUnit"));
        idField = "MaterialUnit_ID";
        nameField = "MaterialUnit_Name";
        break;
    case 'C':
        picked = shared::PickColor(QString());
        idField = "Color_ID";
        nameField = "Color_Name";
        break;
    default:
        picked = shared::PickGoods(QString(), condition, m_options.service ? QLatin1Char('F') : QLatin1Char('M'));
    }
    id = picked.text(QLatin1String(idField));
    name = picked.text(QLatin1String(nameField));
    return !id.isEmpty();
}

// Returns true after warning the user, so the caller simply stops. A blank count, not just "0", is
// treated as an empty catalogue. `wholeTable` counts the table itself; otherwise the view
// V_aMaterial is counted.
bool TPriceSet_F::catalogueEmpty(bool wholeTable)
{
    QString count;
    TMVarsSql::GetSqlValue(wholeTable ? QStringLiteral(" select count(*) from aMaterial ") : QStringLiteral(" select count(*) from V_aMaterial "),
                           count);
    if (count.trimmed() != QLatin1String("0") && !count.trimmed().isEmpty())
        return false;
    TMVarsMsg::ShowWarning(QStringLiteral("请先新建") + m_options.goodsWord + QStringLiteral("字典，然后再设置价格！"));
    return true;
}

// The common end of the four load buttons. The order matters: `ch` must be 'A' before the grid
// takes focus, because the FocusIn branch of eventFilter enables saving only in that state. The
// cursor is placed after LoadGoods, since selectCell ignores rows that do not exist yet. The
// change watch is reset last, so that filling the grid is not taken for the user's edits.
void TPriceSet_F::loaded(const QString& word, const QString& condition)
{
    ch = QLatin1Char('A');
    SetOprHint(word);
    TMVarsForms::EnableControls(this, false, 0);
    SetEditButtons(false);
    StringGrid1->setFocus();
    LoadGoods(condition);
    selectCell(1, kPsCost);
    m_watch.reset();
}

void TPriceSet_F::btnAddBatClick()
{
    if (catalogueEmpty(true))
        return;
    lSelID->clear();
    loaded(QStringLiteral("全部"), QString());
}

void TPriceSet_F::btnAddBigClick()
{
    if (catalogueEmpty(false))
        return;
    QString big, name;
    // Services are the goods under the big category 'FW', and they are excluded from this choice.
    if (!pick(QLatin1Char('B'), QStringLiteral(" and MaterialBigType_ID<>'FW' "), big, name))
        return;
    lSelID->setText(name);
    loaded(QStringLiteral("按大类"), PriceSetCategoryCondition(big));
}

void TPriceSet_F::btnMidClick()
{
    if (catalogueEmpty(false))
        return;
    QString big, bigName, mid, midName;
    // Unlike btnAddBigClick this serves both modes: the big category picker offers only 'FW' for
    // services, and everything else for goods.
    if (!pick(QLatin1Char('B'), m_options.service ? QStringLiteral(" and MaterialBigType_ID='FW' ") : QStringLiteral(" and MaterialBigType_ID<>'FW' "),
              big, bigName))
        return;
    if (!pick(QLatin1Char('M'), inBigType(big), mid, midName))
        return;
    lSelID->setText(bigName + QStringLiteral(" -> ") + midName);
    loaded(QStringLiteral("按中类"), PriceSetCategoryCondition(big, mid));
}

void TPriceSet_F::btnTinyClick()
{
    if (catalogueEmpty(false))
        return;
    // Services have a fixed big category, so the first picker is skipped for them and these
    // initial values stand. In goods mode pick() overwrites both.
    QString big = QStringLiteral("FW"), bigName = QStringLiteral("服务"), mid, midName, small, smallName;
    if (!m_options.service && !pick(QLatin1Char('B'), QStringLiteral(" and MaterialBigType_ID<>'FW' "), big, bigName))
        return;
    const QString inBig = inBigType(big);
    // With four category levels the middle one is asked for first and narrows the small one, and
    // the label reads big -> mid -> small. Otherwise the small category hangs directly under the
    // big one, and an empty mid code goes into the condition.
    if (SysPara.FourDir == QLatin1String("Y")) {
        if (!pick(QLatin1Char('M'), inBig, mid, midName))
            return;
        if (!pick(QLatin1Char('T'), inBig + QStringLiteral(" and MidType_ID=") + SQLLang.Quote(mid) + QLatin1Char(' '), small,
                  smallName))
            return;
        lSelID->setText(bigName + QStringLiteral(" -> ") + midName + QStringLiteral(" -> ") + smallName);
        loaded(QStringLiteral("按小类"), PriceSetCategoryCondition(big, mid, small));
        return;
    }
    if (!pick(QLatin1Char('T'), inBig, small, smallName))
        return;
    lSelID->setText(bigName + QStringLiteral(" -> ") + smallName);
    loaded(QStringLiteral("按小类"), PriceSetCategoryCondition(big, QString(), small));
}

// The grid is cleared even if the load fails, so rows of an earlier category cannot remain under
// the new heading. Saving and locating are enabled here only on success, and the busy display ends
// on both paths.
void TPriceSet_F::LoadGoods(const QString& condition)
{
    TDBVarProgress::StepBusy(10);
    shared::BatchTable t;
    const bool ok = LoadPriceTable(condition, m_options, t);
    TMVarsGrid::ClearGrid(StringGrid1);
    if (ok) {
        // Row 0 of the table is the header, hence the minus one: 41 table rows are 40 goods. If
        // the recalculation below succeeds, showTotals replaces this text with the count of named
        // rows; if it faults, this count stays.
        lRowCount->setText(QStringLiteral("  共计：") + QString::number(t.rowCount() - 1) + QStringLiteral(" 行"));
        lSelID->show();
        lRowCount->show();
        // The derived prices and totals are worked out on the table, which then fills the grid once.
        RecalcTable(t);
        if (t.rowCount() > 1) {
            // Repainting is held back while the cells are filled. Empty values can be skipped
            // because the grid has just been cleared.
            StringGrid1->setUpdatesEnabled(false);
            StringGrid1->setRowCount(t.rowCount());
            for (int r = 1; r < t.rowCount(); ++r)
                for (int c = 0; c < kPsCols; ++c)
                    if (!t.at(r, c).isEmpty())
                        SetGridCell(StringGrid1, c, r, t.at(r, c));
            StringGrid1->setUpdatesEnabled(true);
        }
        btnOK->setEnabled(true);
        btnLoc->setEnabled(true);
    }
    TDBVarProgress::EndBusy();
}

// The full recalculation: reads the grid, works out each row and writes everything back. Use it
// after a change to many rows; RecalcRow is the cheaper way for a single one.
void TPriceSet_F::RecalcTotals()
{
    shared::BatchTable t = shared::ReadBatchTable(StringGrid1);
    RecalcTable(t);
    shared::WriteBatchTable(StringGrid1, t);
}

// Works on the table alone, so LoadGoods can use it before the grid is filled. The loop stops at
// the first faulty row, and the new totals are stored only if all rows passed, so the boxes keep
// their previous sums after a fault.
void TPriceSet_F::RecalcTable(shared::BatchTable& t)
{
    QVector<PriceTotals> rows(t.rowCount());
    PriceTotals s;
    std::optional<Fault> fault;
    for (int r = 1; r < t.rowCount() && !fault; ++r) {
        fault = RecalcPriceRow(t, r, m_options, rows[r]);
        s += rows[r];
    }
    if (fault) {
        // An empty cache no longer matches the grid's row count, which makes the next RecalcRow
        // fall back to a full recalculation instead of adjusting sums that are out of date.
        m_rowTotals.clear();
        return;
    }
    m_rowTotals = rows;
    // Kept beside the row totals and indexed the same way, so the row count can be refreshed for
    // one edited row without reading the grid again.
    m_rowNamed.fill(false, t.rowCount());
    for (int r = 1; r < t.rowCount(); ++r)
        m_rowNamed[r] = !t.at(r, kPsName).isEmpty();
    m_totals = s;
    showTotals();
}

// Updates the totals by the difference one row makes: with a cost total of 100 and a row going
// from 10 to 12, the sum becomes 100 - 10 + 12 = 102. This only holds while m_rowTotals has one
// entry per grid row, so a size mismatch, or no current row, leads to the full recalculation.
void TPriceSet_F::RecalcRow(int row)
{
    if (row < 1 || m_rowTotals.size() != StringGrid1->rowCount()) {
        RecalcTotals();
        return;
    }
    shared::BatchTable t;
    // A two-row table with an empty header, so the edited row sits at index 1, as RecalcPriceRow
    // is given data rows from 1 upwards.
    t.cells = {QStringList(), QStringList()};
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        t.cells[1] << GridCell(StringGrid1, c, row);
    PriceTotals added;
    // A row that cannot be calculated, perhaps because it is half typed, leaves the grid, the
    // cache and the displayed totals as they were.
    if (RecalcPriceRow(t, 1, m_options, added))
        return;
    // Only the derived price and the retail price are copied back, and only when they differ, so
    // an ordinary keystroke does not rewrite cells.
    for (int c : {int(kPsWork), int(kPsRetail)})
        if (GridCell(StringGrid1, c, row) != t.at(1, c))
            SetGridCell(StringGrid1, c, row, t.at(1, c));
    m_totals -= m_rowTotals[row];
    m_totals += added;
    m_rowTotals[row] = added;
    m_rowNamed[row] = !t.at(1, kPsName).isEmpty();
    showTotals();
}

void TPriceSet_F::showTotals()
{
    const PriceTotals& s = m_totals;
    eCost_Price->setText(TMVarsFormat::FormatAmt(s.cost));
    eRetail_Price->setText(TMVarsFormat::FormatAmt(s.retail));
    eJob_Price->setText(TMVarsFormat::FormatAmt(s.job));
    eFirst_Price->setText(TMVarsFormat::FormatAmt(s.first));
    eLowest_Amt->setText(TMVarsFormat::FormatAmt(s.lowestAmt));
    eLowest_Num->setText(TMVarsFormat::FormatNum(s.lowestNum));
    eTop_Num->setText(TMVarsFormat::FormatNum(s.topNum));
    eM_Weight->setText(TMVarsFormat::FormatNum(s.weight));
    eMidPack_Num->setText(TMVarsFormat::FormatNum(s.midPack));
    ePack_Num->setText(TMVarsFormat::FormatNum(s.pack));
    // Counts the rows with a goods name, so blank rows of the grid are left out of the displayed
    // number.
    const int named = int(m_rowNamed.count(true));
    lRowCount->setText(QStringLiteral("共计：") + QString::number(named) + QStringLiteral(" 行"));
    lSelID->show();
    lRowCount->show();
}

// Fills a blank purchase price and a blank lowest price from the first-batch price of the current
// row: with 12.5 there and both cells blank, both become 12.5. Only empty cells are filled, so a
// typed 0 is kept.
void TPriceSet_F::FillDefaultPrices()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    for (int c : {int(kPsCost), int(kPsLowestAmt)})
        if (GridCell(StringGrid1, c, row).isEmpty())
            SetGridCell(StringGrid1, c, row, GridCell(StringGrid1, kPsFirst, row));
}

void TPriceSet_F::GotoNextRow()
{
    const int row = StringGrid1->currentRow();
    // On the last row the cursor returns to that row's purchase price, since no row is appended
    // here.
    selectCell(row + 1 < StringGrid1->rowCount() ? row + 1 : row, kPsCost);
    TMVarsGrid::NumberGridRows(StringGrid1);
}

// What Enter does depends on the column: unit and colour open their picker, some columns end the
// row and go to the next purchase price, and others step down the same column so it can be filled
// from top to bottom. The rest move right. The default prices are filled before any move, because
// FillDefaultPrices works on the current row.
void TPriceSet_F::GridEnter()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    FillDefaultPrices();
    switch (col) {
    case kPsUnit:
    case kPsColor: {
        QString id, name;
        if (ch == QLatin1Char('A') && pick(col == kPsUnit ? QLatin1Char('U') : QLatin1Char('C'), QString(), id, name)) {
            SetGridCell(StringGrid1, col, row, name);
            selectCell(row, col + 1);
        }
        return;
    }
    case kPsJob:
    case kPsLowestAmt:
    case kPsCertDate:
        GotoNextRow();
        return;
    case kPsAgio:
    case kPsRetailPer:
    case kPsMidPack:
    case kPsDefNum:
    case kPsSelfDef:
        selectCell(qMin(row + 1, StringGrid1->rowCount() - 1), col);
        return;
    default: {
        int next = col + 1;
        // Skips columns hidden by the options. If nothing visible is left to the right, Enter goes
        // on to the next row.
        while (next < kPsCols && StringGrid1->isColumnHidden(next))
            ++next;
        if (next >= kPsCols)
            GotoNextRow();
        else
            selectCell(row, next);
    }
    }
}

bool TPriceSet_F::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == eTotal_Agio || watched == ePerRetail) && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        auto* edit = static_cast<QLineEdit*>(watched);
        if (!e->text().isEmpty() && TMVarsFormat::IsBadNumKey(e->text().at(0), edit->text()))
            return true;
    }
    if (watched != StringGrid1)
        return QDialog::eventFilter(watched, event);
    // Reached from loaded() as well as when the user returns to the grid. The test on `ch` keeps
    // an idle grid from enabling the save button just by getting focus.
    if (event->type() == QEvent::FocusIn && ch == QLatin1Char('A')) {
        btnOK->setEnabled(true);
        eAutoCacuPrice->setEnabled(true);
        btnLoc->setEnabled(true);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Taken before GridEnter runs, because that may move the cursor: after Enter in row 3, row
        // 3 has to be recalculated although the cursor may already be in row 4.
        const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            GridEnter();
            if (ch == QLatin1Char('A'))
                RecalcRow(row);  // the default prices it may have filled in
            return true;
        }
        if (e->key() == Qt::Key_F5) {
            if (btnOK->isEnabled())
                btnOKClick();
            return true;
        }
        if (e->key() == Qt::Key_F2) {
            if (col == kPsUnit || col == kPsColor)
                emit StringGrid1->cellDoubleClicked(row, col);
            return true;
        }
        // No rows are inserted or deleted here.
        if (e->modifiers() & Qt::AltModifier && (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Delete))
            return true;
        const QString text = e->text();
        // Keys without text, such as the arrows, and control characters, such as those from Ctrl
        // combinations, go on to the normal handling; the column checks below concern printable
        // characters only.
        if (text.isEmpty() || text.at(0) < QLatin1Char(' '))
            return QDialog::eventFilter(watched, event);
        // Unit and colour are filled from their pickers, so typing there is swallowed, as it is in
        // the number column and in hidden columns.
        if (col <= 0 || StringGrid1->isColumnHidden(col) || col == kPsUnit || col == kPsColor)
            return true;
        if (col == kPsValid)
            return !text.at(0).isDigit();
        // The two ranges rely on the order of the kPs column constants. A column inserted between
        // their ends would get the number check too, so check these bounds when the columns
        // change.
        const bool numberCol = (col >= kPsFirst && col <= kPsRetailPer) || (col >= kPsFixPer && col <= kPsSellerLow);
        if (numberCol && TMVarsFormat::IsBadNumKey(text.at(0), GridCell(StringGrid1, col, row)))
            return true;
    }
    if (event->type() == QEvent::KeyRelease && ch == QLatin1Char('A'))
        RecalcRow(StringGrid1->currentRow());
    return QDialog::eventFilter(watched, event);
}

// Applies one formula to the whole sheet. The right is checked before the user is asked anything,
// and the coefficient is requested only after confirmation; cancelling at any step leaves the grid
// untouched.
void TPriceSet_F::eAutoCacuPriceClick(int index)
{
    if (!btnOK->isEnabled() || index <= 0 || index >= PriceFormulas().size())
        return;
    const PriceFormula& f = PriceFormulas().at(index);
    if (!HasPriceRight(f.right, m_options)) {
        TMVarsMsg::ShowInfo(QStringLiteral("权限不够，请与超级管理员联系"));
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要使所有") + m_options.goodsWord + QStringLiteral("的") + f.text + QStringLiteral("吗？"))
        != IDYES)
        return;
    double k = 1;
    if (f.multiplier) {
        QString value;
        if (TMVarsMsg::InputBox(QStringLiteral("请输入系数值"), value, QLatin1Char('S'), 20) != 1 || value.trimmed().isEmpty())
            return;
        bool ok = false;
        k = value.trimmed().toDouble(&ok);
        if (!ok) {
            TMVarsMsg::ShowWarning(QStringLiteral("请输入有效的数字"));
            return;
        }
    }
    shared::BatchTable t = shared::ReadBatchTable(StringGrid1);
    ApplyPriceFormula(t, f, k);
    shared::WriteBatchTable(StringGrid1, t);
    RecalcTotals();
}

// Writes the text into one column of each row that has a goods name, so blank rows stay blank. The
// totals are worked out once afterwards rather than after each row.
void TPriceSet_F::bulkSet(int col, const QString& value)
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!GridCell(StringGrid1, kPsName, r).trimmed().isEmpty())
            SetGridCell(StringGrid1, col, r, value);
    RecalcTotals();
}

void TPriceSet_F::btnAgioClick()
{
    const QString text = eTotal_Agio->text().trimmed();
    if (text.isEmpty())
        return;
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        eTotal_Agio->setFocus();
        return;
    }
    // Zero is accepted and only negative discounts are refused. The discount is a factor, so 0.88
    // means paying 88 percent.
    if (TMVarsFormat::SafeStrToFloat(text) < 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("折扣值必须>=0！示例：0.88表示打八八折。"));
        eTotal_Agio->setFocus();
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("所有") + m_options.goodsWord + QStringLiteral("的折扣都将被设置为") + text + QStringLiteral("，继续吗？"))
        == IDYES)
        bulkSet(kPsAgio, text);
}

void TPriceSet_F::btnPerRetailClick()
{
    const QString text = ePerRetail->text().trimmed();
    if (text.isEmpty())
        return;
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        ePerRetail->setFocus();
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("所有") + m_options.goodsWord + QStringLiteral("的零售百分比都将被设置为") + text
                              + QStringLiteral("，继续吗？"))
        == IDYES)
        bulkSet(kPsRetailPer, text);
}

void TPriceSet_F::btnAutoCostPriceClick()
{
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要使所有的进货价 = 折后进货价吗？")) != IDYES)
        return;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        SetGridCell(StringGrid1, kPsCost, r, GridCell(StringGrid1, kPsWork, r));
    // The purchase price goes into the totals and the derived columns, so both are refreshed after
    // the copy.
    RecalcTotals();
}

// Returns true when a fault was found and false when the rows may be saved. The table is written
// back before the fault is reported, so the grid shows whatever the check changed, and the cursor
// then goes to the offending cell.
bool TPriceSet_F::CheckRows()
{
    shared::BatchTable t = shared::ReadBatchTable(StringGrid1);
    const std::optional<Fault> fault = CheckPriceRows(t, m_options, [](const QString& text) {
        return TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"), text, QStringLiteral("是&Y"), QStringLiteral("全是&A"), QStringLiteral("否&N"));
    });
    shared::WriteBatchTable(StringGrid1, t);
    if (!fault)
        return false;
    ReportFault(this, *fault, [this](int row, int col) {
        StringGrid1->setFocus();
        selectCell(row, col);
    });
    return true;
}

// Ends a sheet after a save or an abandoned edit. The empty hint also sets `ch` to '0', so
// focusing the grid no longer enables saving, and the watch is reset so the cleared grid does not
// count as modified.
void TPriceSet_F::clearToIdle()
{
    TMVarsGrid::ClearGrid(StringGrid1);
    TMVarsForms::DisableControls(this, true, 0);
    lSelID->hide();
    lRowCount->hide();
    SetEditButtons(true);
    SetOprHint(QString());
    m_watch.reset();
}

void TPriceSet_F::btnOKClick()
{
    if (!SaveCheckPassed(btnOK, [this] { return CheckRows(); }))
        return;
    TDBVarProgress::StepBusy(10);
    // Reads the grid again after the check, so what CheckRows wrote back is what gets saved.
    // Progress runs from 10 to 100: row 5 of 10 gives 45 + 10 = 55.
    const bool ok = SavePriceRows(shared::ReadBatchTable(StringGrid1),
                                  [](int r, int rows) { TDBVarProgress::StepBusy(qRound(r * 90.0 / rows) + 10); });
    if (ok) {
        clearToIdle();
        TDBVarUnit::DocSaved = true;
    } else {
        // After a failed save the grid keeps its contents and the button is enabled again, so the
        // user can retry.
        btnOK->setEnabled(true);
    }
    TDBVarProgress::EndBusy();
}

void TPriceSet_F::btnCancelClick()
{
    // The question is asked only when a sheet is open and has been changed; a true answer from
    // AskAbandon keeps the sheet.
    if (btnOK->isEnabled() && m_watch.isModified() && TMVarsMsg::AskAbandon(ch))
        return;
    clearToIdle();
}

void TPriceSet_F::btnLocClick()
{
    // Goods and services are told apart by the first two characters of the code: one beginning
    // with 'FW' is offered only in service mode. The chosen code is then looked up in the grid's
    // code column.
    const QString args = SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"));
    QString id, name;
    if (pick(QLatin1Char('G'), QStringLiteral(" and substring(") + args + (m_options.service ? QStringLiteral(")='FW' ") : QStringLiteral(")<>'FW' ")),
             id, name))
        TMVarsGrid::LocateGridRow(id, StringGrid1, kPsId);
}

void TPriceSet_F::btnHelpClick()
{
    QString text = QStringLiteral("F2：              弹出代码选择框\r\n") + QStringLiteral("单位列可通过F2键进行代码选择") + QStringLiteral("\r\n");
    if (m_options.color)
        text += QStringLiteral("颜色列可通过F2键进行代码选择") + QStringLiteral("\r\n");
    if (eTotal_Agio->isVisible())
        text += QStringLiteral("折扣值必须>0！示例：0.88表示打八八折") + QStringLiteral("\r\n") + QStringLiteral("折后进货价＝零售价×进货折扣");
    if (m_options.perRetail)
        text += QStringLiteral("零售价＝进货价×（1+零售百分比）");
    TMVarsMsg::ShowHelp(text);
}

void TPriceSet_F::closeEvent(QCloseEvent* event)
{
    // The save callback is the ordinary btnOKClick, so saving on the way out runs the same checks.
    // When the helper returns false the function ends here, before the caption is cleared and the
    // base class handles the close.
    if (!shared::AskCloseUnsaved(event, btnOK->isEnabled() && m_watch.isModified(), [this] { btnOKClick(); }))
        return;
    TDBVarOpLog::ClearFuncCaption(windowTitle());
    QDialog::closeEvent(event);
}

} // namespace masterdata
