// The income entry window: its controls as the screen shows them, the grid's keys and the flow of
// an entry (start, type and client, the rows, save, cancel).
#include "finance/tsupplierget_f.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/funccaption.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "finance/ledgerrules.h"
#include "finance/paymentreads.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"

namespace finance {

namespace {

// The tab-only focus policy means a mouse click on a button does not take the focus out of the
// grid, so a cell editor may still be open when the handler runs. That is why saveEntry commits
// the editor before it reads any row. The default tag is -1; btnInsert and btnDelete pass 0, the
// same number clearEntry and OpenEntry hand to DisableControls and EnableControls.
QPushButton* incomeButton(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& caption, int tag = -1)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    SetControlTag(b, tag);
    bar->addWidget(b);
    return b;
}

// Each box takes a pair of grid columns, label then edit, so col 3 lands in columns 6 and 7. The
// label's name is the box's name with its first letter replaced by "l" (eReal_Amt gives
// lReal_Amt); showTotal finds the label again by that rule, so the box name needs a one-letter
// prefix.
QLineEdit* totalBox(QWidget* parent, QGridLayout* grid, const char* name, const QString& caption, int col)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QStringLiteral("l") + QString::fromLatin1(name).mid(1));
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    SetControlTag(e, -1);
    grid->addWidget(l, 0, col * 2);
    grid->addWidget(e, 0, col * 2 + 1);
    return e;
}

// Box and label are switched together, the label being looked up by name under the same parent. A
// box hidden here is also skipped by RecalcTotals, which writes into boxes that are not hidden and
// leaves the old text in the others.
void showTotal(QLineEdit* box, bool shown)
{
    box->setVisible(shown);
    if (auto* label = box->parentWidget()->findChild<QLabel*>(QStringLiteral("l") + box->objectName().mid(1)))
        label->setVisible(shown);
}

// Describes one grid column. The align codes are 0, 1 for right and 2 for centre, as buildGrids
// names them. The selectable flag belongs to the column as a whole; whether one particular cell
// may be entered also depends on its row and the operator's rights, which cellSelectable works
// out.
shared::BatchColumn incomeColumn(const QString& title, QColor colour, int align, bool selectable = true)
{
    shared::BatchColumn c;
    c.title = title;
    c.colour = colour;
    c.align = align;
    c.selectable = selectable;
    return c;
}

const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);

} // namespace

// The order matters: buildGrids appends to the layout that buildControls creates, and toIdle
// clears widgets that both of them make, so it has to come last.
TSupplierGet_F::TSupplierGet_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SupplierGet_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("收入管理") : TMVarsForms::NewFormTitle);
    buildControls();
    buildGrids();
    TMVarsForms::SetupFormLook(this);
    new FuncCaptionFollower(this);
    resize(1000, 600);
    toIdle();
}

TSupplierGet_F::~TSupplierGet_F() = default;

void TSupplierGet_F::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    btnAdd = incomeButton(this, bar, "btnAdd", QStringLiteral("收款&A"));
    btnOK = incomeButton(this, bar, "btnOK", QStringLiteral("保存&S"));
    btnCancel = incomeButton(this, bar, "btnCancel", QStringLiteral("取消&C"));
    btnQry = incomeButton(this, bar, "btnQry", QStringLiteral("实收查询&Q"));
    btnOther = incomeButton(this, bar, "btnOther", QStringLiteral("其它款项查询&Q"));
    btnBill = incomeButton(this, bar, "btnBill", QStringLiteral("应收查询&F"));
    btnSupplyIn = incomeButton(this, bar, "btnSupplyIn", QStringLiteral("来款录入&M"));
    btnCacu = incomeButton(this, bar, "btnCacu", QStringLiteral("计算器&V"));
    btnExit = incomeButton(this, bar, "btnExit", QStringLiteral("返回&X"));
    bar->addStretch(1);
    root->addLayout(bar);
    pOprHint = new QLabel(this);
    pOprHint->setObjectName(QStringLiteral("pOprHint"));
    pOprHint->setStyleSheet(QStringLiteral("color: blue"));
    SetControlTag(pOprHint, -1);
    root->addWidget(pOprHint);

    // Type and client, each a code with its picker and the name beside it.
    auto* head = new QWidget(this);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder b(head, grid);
    // Builds one code line and stores the new widgets in the members passed by reference. The
    // label's name comes from skipping the first letter of codeName, so "eEarnType_ID" gives
    // "lEarnType_ID".
    const auto codeRow = [&](QLineEdit*& code, QLabel*& name, const char* codeName, const char* nameName, const QString& caption,
                             int row, void (TSupplierGet_F::*pick)()) {
        code = b.make<QLineEdit>(codeName);
        // The limit holds for setText too, so a code put in by a picker is cut to 12 characters
        // just like a typed one.
        code->setMaxLength(12);
        QToolButton* button = b.pickButton(code);
        connect(button, &QToolButton::clicked, this, pick);
        name = new QLabel(head);
        name->setObjectName(QString::fromLatin1(nameName));
        name->setFrameShape(QFrame::Panel);
        name->setFrameShadow(QFrame::Sunken);
        name->setMinimumWidth(200);
        grid->addWidget(b.label(QByteArray("l").append(codeName + 1).constData(), caption), row, 0);
        grid->addWidget(code, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(name, row, 3);
    };
    codeRow(eEarnType_ID, eEarnType_Name, "eEarnType_ID", "eEarnType_Name", QStringLiteral("收入类型"), 0, &TSupplierGet_F::PickType);
    codeRow(eClient_ID, eClient_Name, "eClient_ID", "eClient_Name", QStringLiteral("往来单位"), 1, &TSupplierGet_F::PickPartner);
    grid->setColumnStretch(4, 1);
    root->addWidget(head);

    // The sale document of type 1.
    pBiz = new QWidget(this);
    // Whether this panel is hidden carries meaning beyond the display: Draft takes the document
    // number, owed amount and seller from it while it is not hidden, and saveEntry empties
    // esGet_Amt when it is.
    pBiz->setObjectName(QStringLiteral("pBiz"));
    auto* biz = new QHBoxLayout(pBiz);
    biz->setContentsMargins(0, 0, 0, 0);
    FormBuilder bb(pBiz);
    const auto bizBox = [&](QLineEdit*& e, const char* name, const QString& caption) {
        biz->addWidget(bb.label(QByteArray("l").append(name + 1).constData(), caption));
        e = bb.make<QLineEdit>(name);
        // The four document boxes are read-only because PickDocument fills them together from one
        // picked document; a number typed by hand would not match the amount, date and seller
        // beside it.
        e->setReadOnly(true);
        biz->addWidget(e);
    };
    bizBox(eOutListNo, "eOutListNo", QStringLiteral("业务单号"));
    QToolButton* docButton = bb.pickButton(eOutListNo);
    biz->addWidget(docButton);
    connect(docButton, &QToolButton::clicked, this, &TSupplierGet_F::PickDocument);
    bizBox(esGet_Amt, "esGet_Amt", QStringLiteral("应收金额"));
    bizBox(eOut_Date, "eOut_Date", QStringLiteral("业务日期"));
    bizBox(eCo_Seller, "eCo_Seller", QStringLiteral("业务员"));
    biz->addStretch(1);
    root->addWidget(pBiz);

    auto* rowBar = new QHBoxLayout;
    // These two carry tag 0 like StringGrid1, unlike the main buttons above. They are also enabled
    // whenever the grid gets the focus, see eventFilter.
    btnInsert = incomeButton(this, rowBar, "btnInsert", QStringLiteral("插入一行&I"), 0);
    btnDelete = incomeButton(this, rowBar, "btnDelete", QStringLiteral("删除一行&R"), 0);
    rowBar->addStretch(1);
    root->addLayout(rowBar);
    SMPopupMenuBtn = new QMenu(this);
    SMPopupMenuBtn->setObjectName(QStringLiteral("SMPopupMenuBtn"));
    NInsertBefore = SMPopupMenuBtn->addAction(QStringLiteral("前插一行"));
    NInsertBefore->setObjectName(QStringLiteral("NInsertBefore"));
    NInsertAfter = SMPopupMenuBtn->addAction(QStringLiteral("后插一行"));
    NInsertAfter->setObjectName(QStringLiteral("NInsertAfter"));

    connect(btnAdd, &QPushButton::clicked, this, &TSupplierGet_F::btnAddClick);
    connect(btnOK, &QPushButton::clicked, this, &TSupplierGet_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TSupplierGet_F::btnCancelClick);
    // Goes through close() so that closeEvent can ask about an unsaved entry, the same as closing
    // the window in any other way.
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnQry, &QPushButton::clicked, this, [this] { shared::OpenQrySupplierGetMemo({}, this); });
    connect(btnOther, &QPushButton::clicked, this, [this] { shared::OpenQrySupplierGetOther({}, this); });
    connect(btnBill, &QPushButton::clicked, this, [this] { shared::OpenQryShouldGet(this); });
    connect(btnSupplyIn, &QPushButton::clicked, this, [this] { shared::OpenSupplyIn(this); });
    connect(btnCacu, &QPushButton::clicked, this, [] { shared::ShowCalculator(); });
    // The button does not insert by itself; it opens the before/after menu at its lower left
    // corner.
    connect(btnInsert, &QPushButton::clicked, this,
            [this] { SMPopupMenuBtn->popup(btnInsert->mapToGlobal(btnInsert->rect().bottomLeft())); });
    connect(btnDelete, &QPushButton::clicked, this, &TSupplierGet_F::btnDeleteClick);
    connect(NInsertBefore, &QAction::triggered, this, &TSupplierGet_F::NInsertBeforeClick);
    connect(NInsertAfter, &QAction::triggered, this, &TSupplierGet_F::NInsertAfterClick);
    // Runs for typed codes and for setText alike, so btnAddClick gets the type's name and column
    // layout just by setting the code. QLineEdit emits textChanged only when the text differs:
    // setting the code that is already there does not refill a cleared name.
    connect(eEarnType_ID, &QLineEdit::textChanged, this, [this] {
        eEarnType_Name->setText(ReadLedgerTypeName(Side::Receipt, eEarnType_ID->text()));
        applyTypeLayout();
    });
    connect(eClient_ID, &QLineEdit::textChanged, this,
            [this] { eClient_Name->setText(ReadPartnerName(Side::Receipt, eClient_ID->text())); });
    // Enter just moves the focus along the head. The rows are loaded by way of the pickers:
    // PickType and PickPartner lead to OpenEntry, and PickDocument loads the rows of a chosen
    // sale.
    connect(eEarnType_ID, &QLineEdit::returnPressed, this, [this] { eClient_ID->setFocus(); });
    connect(eClient_ID, &QLineEdit::returnPressed, this, [this] { eOutListNo->setFocus(); });
}

void TSupplierGet_F::buildGrids()
{
    const auto right = 1, centre = 2;
    // The list order has to equal the order of the Ic column constants, because titles, colours
    // and alignment are matched by position. LoadEntries and rowAt rely on the same order for the
    // cell texts, so a new column must be added in all three places.
    m_columns = {incomeColumn(QString(), Qt::black, centre, false),
                 incomeColumn(QString(), kNavy, 0, false),
                 incomeColumn(QStringLiteral("收款日期"), Qt::black, 0),
                 incomeColumn(QStringLiteral("应收金额"), kGreen, right),
                 incomeColumn(QStringLiteral("实收金额"), Qt::red, right),
                 incomeColumn(QStringLiteral("抵消金额"), kNavy, right, false),
                 incomeColumn(QStringLiteral("余 额"), Qt::black, right, false),
                 incomeColumn(QStringLiteral("发票号"), Qt::black, 0),
                 incomeColumn(QStringLiteral("经手人"), Qt::black, 0),
                 incomeColumn(QStringLiteral("备 注"), Qt::black, 0),
                 incomeColumn(QStringLiteral("抵消标记"), Qt::black, centre)};
    QStringList titles;
    for (const shared::BatchColumn& c : m_columns)
        titles << c.title;
    // Row 0 is the heading row and entries start at row 1, hence the many tests for row >= 1 and
    // the step of one between grid rows and draft rows.
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 6, IcCount, titles);
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                 | QAbstractItemView::EditKeyPressed);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    SetControlTag(StringGrid1, 0);
    // The grid look gets the address of the member m_columns, not a copy made here, so the list
    // has to be filled before this call and should not be replaced by a local one.
    shared::SetBatchCellLook(StringGrid1, &m_columns, this);
    StringGrid1->setColumnWidth(IcNo, 30);
    StringGrid1->setColumnWidth(IcDate, 90);
    StringGrid1->setColumnWidth(IcRemark, 200);
    // The hidden column holds the stored record's id. A non-empty id is how gridKey tells a saved
    // row from a new one, and rowAt uses it to find the loaded record.
    StringGrid1->setColumnHidden(IcLedger, true);
    // Both objects are watched because Qt delivers keys and focus to the table itself but mouse
    // events to its viewport.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    // Turns the cursor away from cells that may not be entered. Clicking the balance of row 3
    // while in the received amount of row 2 returns to that amount; if the previous cell is not
    // enterable either, the invoice cell is taken. With no previous row (-1) the clicked row is
    // kept. selectCell can raise this signal again, but the invoice column is hidden by no layout,
    // so the chain ends there.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int prevRow, int prevCol) {
        if (row >= 1 && col >= 0 && !cellSelectable(row, col))
            selectCell(prevRow >= 1 ? prevRow : row, prevCol >= 1 && cellSelectable(prevRow, prevCol) ? prevCol : IcInvoice);
    });
    TMVarsGrid::NumberGridRows(StringGrid1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* insert = PopupMenu1->addMenu(QStringLiteral("插入一行&I"));
    insert->addAction(QStringLiteral("前插一行"), this, &TSupplierGet_F::NInsertBeforeClick);
    insert->addAction(QStringLiteral("后插一行"), this, &TSupplierGet_F::NInsertAfterClick);
    PopupMenu1->addAction(QStringLiteral("删除一行&R"), this, &TSupplierGet_F::btnDeleteClick);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a table, Qt reports the menu position in viewport coordinates, so the viewport and not
    // the table has to do the mapping.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });
    layout()->addWidget(StringGrid1);

    // The open prepayments (information only) and the totals.
    pPreAmt = new QWidget(this);
    pPreAmt->setObjectName(QStringLiteral("pPreAmt"));
    auto* pre = new QVBoxLayout(pPreAmt);
    pre->setContentsMargins(0, 0, 0, 0);
    auto* preTitle = new QLabel(QStringLiteral("预 收 款 项"), pPreAmt);
    preTitle->setObjectName(QStringLiteral("lPreAmt"));
    pre->addWidget(preTitle);
    // Ten columns in the same order as the first ten of the entry grid. LoadPrepayments fills them
    // by position, so its cell list must keep ten texts in this order.
    m_preColumns = {incomeColumn(QString(), Qt::black, centre), incomeColumn(QString(), kNavy, 0),
                    incomeColumn(QStringLiteral("收款日期"), Qt::black, 0), incomeColumn(QString(), Qt::black, right),
                    incomeColumn(QStringLiteral("预收金额"), Qt::red, right), incomeColumn(QStringLiteral("抵消金额"), kNavy, right),
                    incomeColumn(QStringLiteral("余 额"), Qt::black, right), incomeColumn(QStringLiteral("发票号"), Qt::black, 0),
                    incomeColumn(QStringLiteral("经手人"), Qt::black, 0), incomeColumn(QStringLiteral("备 注"), Qt::black, 0)};
    QStringList preTitles;
    for (const shared::BatchColumn& c : m_preColumns)
        preTitles << c.title;
    StringGridPreAmt = MakeLineGrid(pPreAmt, QStringLiteral("StringGridPreAmt"), 3, 10, preTitles);
    StringGridPreAmt->setSelectionMode(QAbstractItemView::NoSelection);
    StringGridPreAmt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridPreAmt->setFocusPolicy(Qt::NoFocus);
    shared::SetBatchCellLook(StringGridPreAmt, &m_preColumns, nullptr);
    // Column 1 carries the record id and column 3 stands where the entry grid has the owed amount;
    // prepayments leave it empty. Both stay in the grid so that the positions match.
    for (int c : {1, 3})
        StringGridPreAmt->setColumnHidden(c, true);
    pre->addWidget(StringGridPreAmt);
    auto* preTotals = new QGridLayout;
    ePreAmt = totalBox(pPreAmt, preTotals, "ePreAmt", QStringLiteral("预收合计"), 0);
    eRidAmt = totalBox(pPreAmt, preTotals, "eRidAmt", QStringLiteral("抵消合计"), 1);
    eOddAmt = totalBox(pPreAmt, preTotals, "eOddAmt", QStringLiteral("余额合计"), 2);
    pre->addLayout(preTotals);
    pPreAmt->setMaximumHeight(170);
    layout()->addWidget(pPreAmt);

    // All five totals are created here, and applyTypeLayout then shows those that suit the type.
    // esGet_Sum and eReal_Amt exclude each other.
    auto* totalsPanel = new QWidget(this);
    totalsPanel->setObjectName(QStringLiteral("pTotal"));
    auto* totals = new QGridLayout(totalsPanel);
    totals->setContentsMargins(0, 0, 0, 0);
    eReal_Amt = totalBox(totalsPanel, totals, "eReal_Amt", QStringLiteral("实收合计"), 0);
    eRemain_Amt = totalBox(totalsPanel, totals, "eRemain_Amt", QStringLiteral("欠款"), 1);
    eRid_Amt2 = totalBox(totalsPanel, totals, "eRid_Amt2", QStringLiteral("抵消合计"), 2);
    eOdd_Amt2 = totalBox(totalsPanel, totals, "eOdd_Amt2", QStringLiteral("余额合计"), 3);
    esGet_Sum = totalBox(totalsPanel, totals, "esGet_Sum", QStringLiteral("应收合计"), 4);
    layout()->addWidget(totalsPanel);
}

// ---- state

IncomeType TSupplierGet_F::Type() const { return {eEarnType_ID->text().trimmed(), eEarnType_Name->text().trimmed()}; }

// Holding this right restricts the operator instead of allowing something: the date can then not
// be typed over, and new rows take today's date. ADMIN is exempt whatever rights are set.
bool TSupplierGet_F::restrictedDate() const
{
    return CurOperator.Operator_ID != QLatin1String("ADMIN") && TDBVarUnit::HasRight(QStringLiteral("W8"));
}

// Works the same way for the received amount, but it bites only on rows already saved; a new row's
// amount stays open to everyone.
bool TSupplierGet_F::restrictedReal() const
{
    return CurOperator.Operator_ID != QLatin1String("ADMIN") && TDBVarUnit::HasRight(QStringLiteral("WV"));
}

// A restricted operator gets the computer's current date, so choosing another log date gives no
// way round the restriction. Others get the log date.
QString TSupplierGet_F::defaultDate() const
{
    return restrictedDate() ? TMVarsFormat::DateToText(QDate::currentDate()) : TMVarsFormat::LogDate;
}

void TSupplierGet_F::applyTypeLayout()
{
    const IncomeType t = Type();
    // An unknown or half-typed code has no name, and then the previous layout stays instead of the
    // columns jumping about with each key.
    if (t.name.isEmpty())
        return;
    const bool receivable = t.receivable();
    // Either the owed or the received column is shown, not both. Offset and balance appear only
    // for prepayment types that are not receivable.
    StringGrid1->setColumnHidden(IcOwed, !receivable);
    StringGrid1->setColumnHidden(IcReal, receivable);
    StringGrid1->setColumnHidden(IcOffset, receivable || !t.prepayment());
    StringGrid1->setColumnHidden(IcBalance, receivable || !t.prepayment());
    // LoadEntries may show the mark column again once it finds marked rows, so a layout applied
    // after loading would hide it; the layout has to come first.
    if (!receivable)
        StringGrid1->setColumnHidden(IcMark, true);
    StringGrid1->setColumnWidth(receivable ? IcOwed : IcReal, 70);
    StringGrid1->setColumnWidth(IcOffset, 70);
    StringGrid1->setColumnWidth(IcBalance, 65);
    showTotal(esGet_Sum, receivable);
    showTotal(eReal_Amt, !receivable);
    showTotal(eRemain_Amt, !receivable && t.againstSale());
    showTotal(eRid_Amt2, !receivable && t.prepayment());
    showTotal(eOdd_Amt2, !receivable && t.prepayment());
}

void TSupplierGet_F::clearEntry()
{
    // Returns the window to its idle state. The enabled state of btnOK doubles as the sign of an
    // open entry: saving, F5, cancelling and closing all test it, so it must be off here. LastType
    // and LastClient are left alone, because the next entry starts from them.
    TMVarsForms::DisableControls(this, true, 0);
    eEarnType_Name->clear();
    eClient_Name->clear();
    for (QLineEdit* e : {eOutListNo, esGet_Amt, eOut_Date, eCo_Seller})
        e->clear();
    // Leaves the heading and one entry row, the same size LoadEntries gives an empty result.
    TMVarsGrid::ClearGridRows(StringGrid1, 2);
    TMVarsGrid::NumberGridRows(StringGrid1);
    m_loaded.clear();
    m_docOwed = 0;
    btnAdd->setEnabled(true);
    btnOK->setEnabled(false);
    pOprHint->setText(QStringLiteral("录入请点击收款按钮"));
    pBiz->hide();
    pPreAmt->hide();
    // eventFilter recalculates on key release only in mode 'A', so this also stops the
    // recalculation while idle.
    Mode = QLatin1Char('0');
}

void TSupplierGet_F::toIdle() { clearEntry(); }

// ---- the flow

void TSupplierGet_F::btnAddClick()
{
    // Prepares the head for choosing type and client. Saving is not enabled yet: btnOK comes on in
    // OpenEntry or PickDocument, so until then F5 does nothing.
    Mode = QLatin1Char('A');
    pOprHint->setText(QStringLiteral("收款记录"));
    for (QWidget* w : std::initializer_list<QWidget*>{eEarnType_ID, eClient_ID})
        w->setEnabled(true);
    // Takes in the document picker inside pBiz as well, since findChildren searches nested
    // widgets; PickDocument itself refuses to run without a sale type and a client.
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setEnabled(true);
    // Must come before the tests of Type() below: the change signal fills in the name, and Type()
    // is read from both boxes. The first entry after opening the window starts with type "1",
    // later ones with the type last saved.
    eEarnType_ID->setText(LastType.isEmpty() ? QStringLiteral("1") : LastType);
    if (!LastClient.isEmpty()) {
        eClient_ID->setText(LastClient);
        pBiz->setVisible(Type().againstSale());
        eOutListNo->setEnabled(Type().againstSale());
    }
    if (isVisible())
        eEarnType_ID->setFocus();
    btnAdd->setEnabled(false);
}

void TSupplierGet_F::PickType()
{
    // A cancelled picker yields a row without an id, and everything on screen then stays as it
    // was.
    const PickedRow r = shared::PickEarnType(eEarnType_ID->text());
    if (r.text(QStringLiteral("EarnType_ID")).isEmpty())
        return;
    eEarnType_ID->setText(r.text(QStringLiteral("EarnType_ID")));
    // Written after the code on purpose: setting the code triggers the lookup, and the picked
    // row's own name then replaces its result. The layout is applied again because it depends on
    // that name.
    eEarnType_Name->setText(r.text(QStringLiteral("EarnType_Name")));
    applyTypeLayout();
    // With a client already there, changing the type reopens the entry at once. Otherwise the
    // client picker follows, and it opens the entry itself when a client is chosen.
    if (!eClient_Name->text().trimmed().isEmpty())
        OpenEntry();
    else
        PickPartner();
}

void TSupplierGet_F::PickPartner()
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // The unit's own client record is never offered.
    const PickedRow r = shared::PickClient(eClient_ID->text(), QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(unit)
                                                                   + QStringLiteral(" and Client_ID<>") + SQLLang.Quote(unit)
                                                                   + QLatin1Char(' '));
    if (r.text(QStringLiteral("Client_ID")).isEmpty())
        return;
    eClient_ID->setText(r.text(QStringLiteral("Client_ID")));
    eClient_Name->setText(r.text(QStringLiteral("Client_Name")));
    OpenEntry();
}

void TSupplierGet_F::OpenEntry()
{
    // Both names must be present, which means both codes were found. Everything below discards
    // what the previous type or client had loaded, so the document and its owed amount cannot
    // carry over into the new entry.
    if (Type().name.isEmpty() || eClient_Name->text().trimmed().isEmpty())
        return;
    pBiz->hide();
    pPreAmt->hide();
    eOutListNo->clear();
    esGet_Amt->clear();
    m_docOwed = 0;
    TMVarsForms::EnableControls(this, false, 0);
    // From here on the entry counts as open: cancel asks first, F5 saves and closing the window
    // warns.
    btnOK->setEnabled(true);
    // Types not tied to a sale load by client and type alone. The cursor goes to the blank row
    // after the loaded ones: three records make 5 rows with the heading, so row 4 is selected.
    if (!Type().againstSale()) {
        LoadEntries(QString());
        selectCell(StringGrid1->rowCount() - 1, IcDate);
        return;
    }
    // Has to follow EnableControls, which could otherwise switch the box on again.
    eOut_Date->setEnabled(false);
    pBiz->show();
    PickDocument();
}

void TSupplierGet_F::PickDocument()
{
    if (!Type().againstSale() || eClient_ID->text().trimmed().isEmpty())
        return;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Offers this unit's owing documents for the chosen client. RowNo=1 keeps one line per
    // document, so a document with several goods lines is listed once.
    const PickedRow r = shared::PickOwingOutDoc(QString(), QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(unit)
                                                               + QStringLiteral(" and Client_ID2=")
                                                               + SQLLang.Quote(eClient_ID->text().trimmed())
                                                               + QStringLiteral(" and RowNo=1 "));
    const QString no = r.text(QStringLiteral("OutBase_No"));
    if (no.isEmpty()) {
        TMVarsGrid::ClearGridRows(StringGrid1, 2);
        TMVarsGrid::NumberGridRows(StringGrid1);
        m_loaded.clear();
        return;
    }
    eOutListNo->setText(no);
    // Kept as a number because the totals need it unrounded by the display text. It must be set
    // before LoadEntries, whose RecalcTotals call already uses it.
    m_docOwed = r.num(QStringLiteral("OShould_Amt"));
    esGet_Amt->setText(TMVarsFormat::FormatAmtPlain(m_docOwed));
    // If the picked value does not read as a date, its raw text is shown instead of an empty box.
    eOut_Date->setText(r.date(QStringLiteral("PerOut_Date")).isValid() ? TMVarsFormat::DateToText(r.date(QStringLiteral("PerOut_Date")))
                                                                       : r.text(QStringLiteral("PerOut_Date")));
    eCo_Seller->setText(ReadDocSeller(unit, no));
    LoadEntries(no);
    StringGrid1->setFocus();
    btnOK->setEnabled(true);
    // If the first row already holds a received amount, the cursor goes to the blank last row for
    // a further receipt; two loaded rows make 4 with the heading, so row 3. Otherwise row 1 is
    // where the first amount belongs.
    const bool received = TMVarsFormat::SafeStrToFloat(GridCell(StringGrid1, IcReal, 1)) != 0;
    selectCell(received ? StringGrid1->rowCount() - 1 : 1, IcDate);
}

void TSupplierGet_F::LoadEntries(const QString& docNo)
{
    // Grid and m_loaded are emptied together: rowAt joins them by id, and records of the previous
    // client must not be found again. If the read fails, the method stops here with an empty grid.
    TMVarsGrid::ClearGridRows(StringGrid1, 2);
    m_loaded.clear();
    const auto rows = ReadIncomeRows(TDBVarUnit::CurComUnit_ID, eClient_ID->text(), eEarnType_ID->text(), docNo, defaultDate());
    if (!rows)
        return;
    // One row for the heading and one blank row for new input are added to the records, so 3
    // records give 5 rows and none gives 2.
    StringGrid1->setRowCount(rows->isEmpty() ? 2 : int(rows->size()) + 2);
    // Survives only when nothing was loaded; otherwise the loop overwrites row 1 with the first
    // record's own date.
    SetGridCell(StringGrid1, IcDate, 1, defaultDate());
    bool marked = false;
    for (int i = 0; i < rows->size(); ++i) {
        const IncomeRow& r = rows->at(i);
        const int row = i + 1;
        const QStringList cells{r.ledgerId, r.date, r.owed, r.real, r.offset, r.balance, r.invoice, r.handler, r.remark, r.offsetMark};
        // The text list starts at the ledger column, which is column 1, hence c - 1.
        for (int c = IcLedger; c < IcCount; ++c)
            SetGridCell(StringGrid1, c, row, cells.at(c - 1));
        // Keeps the whole record, since fields such as paymentNo and storedOffset have no column
        // and would be lost; the lock test in cellSelectable needs them.
        m_loaded.insert(r.ledgerId, r);
        marked = marked || r.offsetMark == QLatin1String("Y");
    }
    // The offset mark column takes up room only when a sale's rows include at least one marked
    // "Y".
    if (Type().againstSale() && marked) {
        StringGrid1->setColumnHidden(IcMark, false);
        StringGrid1->setColumnWidth(IcMark, 65);
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    RecalcTotals();
    LoadPrepayments();
}

void TSupplierGet_F::LoadPrepayments()
{
    // Hidden first, so every early return below leaves the panel out of sight. It is shown again
    // only after all rows and totals are filled in.
    pPreAmt->hide();
    if (!Type().againstSale())
        return;
    const auto rows = ReadOpenPrepayments(TDBVarUnit::CurComUnit_ID, eClient_ID->text());
    if (!rows || rows->isEmpty())
        return;
    StringGridPreAmt->setRowCount(int(rows->size()) + 1);
    double prepaid = 0, offset = 0;
    for (int i = 0; i < rows->size(); ++i) {
        const OpenPrepayment& p = rows->at(i);
        const QStringList cells{QString::number(i + 1), p.ledgerId, p.date, QString(), TMVarsFormat::FormatAmtPlain(p.prepaid),
                                TMVarsFormat::FormatAmtPlain(p.offset), TMVarsFormat::FormatAmtPlain(p.balance()), p.invoice,
                                p.handler, p.remark};
        for (int c = 0; c < cells.size(); ++c)
            SetGridCell(StringGridPreAmt, c, i + 1, cells.at(c));
        // Summed from the numbers, not from the formatted cells. Prepayments of 500 and 300 with
        // offsets of 200 and 0 give 800, 200 and a remaining 600.
        prepaid += p.prepaid;
        offset += p.offset;
    }
    ePreAmt->setText(TMVarsFormat::FormatAmt(prepaid));
    eRidAmt->setText(TMVarsFormat::FormatAmt(offset));
    eOddAmt->setText(TMVarsFormat::FormatAmt(prepaid - offset));
    pPreAmt->show();
}

IncomeRow TSupplierGet_F::rowAt(int row) const
{
    // Starts from the loaded record so that fields without a column survive, then lays the visible
    // texts over it. An id that was not loaded gives a default record, which is the case of a new
    // row.
    IncomeRow r = m_loaded.value(GridCell(StringGrid1, IcLedger, row).trimmed());
    r.ledgerId = GridCell(StringGrid1, IcLedger, row).trimmed();
    // One pointer per column from IcDate to the last; the index is the column minus IcDate, so the
    // order here must follow the column constants exactly.
    QString* cells[] = {&r.date, &r.owed, &r.real, &r.offset, &r.balance, &r.invoice, &r.handler, &r.remark, &r.offsetMark};
    for (int c = IcDate; c < IcCount; ++c)
        *cells[c - IcDate] = GridCell(StringGrid1, c, row);
    return r;
}

IncomeDraft TSupplierGet_F::Draft() const
{
    IncomeDraft d;
    d.unit = TDBVarUnit::CurComUnit_ID;
    d.type = Type();
    d.client = eClient_ID->text().trimmed();
    d.clientName = eClient_Name->text().trimmed();
    // Asks isHidden and not isVisible, because a child of a window not yet shown is not visible
    // even when its panel is meant to be.
    if (d.type.againstSale() && !pBiz->isHidden()) {
        d.docNo = eOutListNo->text().trimmed();
        d.docOwed = m_docOwed;
        d.seller = eCo_Seller->text().trimmed();
    }
    d.operatorName = CurOperator.Operator_Name;
    d.inputDate = TMVarsFormat::SysDate;
    d.dateColumnShown = !StringGrid1->isColumnHidden(IcDate);
    // Blank rows are taken along as well, so that draft row i stays grid row i + 1. The
    // write-backs in RecalcTotals and saveEntry and the cursor jump after a refusal depend on it;
    // which rows matter is decided by counts().
    for (int row = 1; row < StringGrid1->rowCount(); ++row)
        d.rows << rowAt(row);
    return d;
}

bool TSupplierGet_F::RecalcTotals()
{
    // Works on a draft, so a refused calculation leaves the grid and the total boxes untouched.
    // m_totals also serves enterKey, which proposes the remaining amount from it.
    IncomeDraft d = Draft();
    const bool balanceShown = !StringGrid1->isColumnHidden(IcBalance);
    if (const auto refused = RecalcIncomeTotals(d.rows, m_docOwed, balanceShown, m_totals)) {
        TMVarsMsg::ShowWarning(refused->message);
        return false;
    }
    // Only the balance is written back; the other cells belong to the operator, who may still be
    // typing. Rows that do not count are skipped and stay blank.
    if (balanceShown)
        for (int i = 0; i < d.rows.size(); ++i)
            if (d.rows.at(i).counts())
                SetGridCell(StringGrid1, IcBalance, i + 1, d.rows.at(i).balance);
    // Not being hidden is what decides here, so the boxes are filled even while the window itself
    // is not on screen.
    const auto show = [](QLineEdit* box, double v) {
        if (box->isVisible() || !box->isHidden())
            box->setText(TMVarsFormat::FormatAmt(v));
    };
    show(eReal_Amt, m_totals.real);
    show(esGet_Sum, m_totals.owed);
    show(eRemain_Amt, m_totals.remain);
    show(eRid_Amt2, m_totals.offset);
    show(eOdd_Amt2, m_totals.balance);
    return true;
}

bool TSupplierGet_F::saveEntry()
{
    // Text still in an open cell editor is not yet in the grid, and Draft would miss it.
    commitEditor();
    if (pBiz->isHidden())
        esGet_Amt->clear();
    IncomeDraft d = Draft();
    // The draft is passed as a variable because the checks tidy its rows in place; the corrected
    // texts are copied back to the grid below.
    const IncomeOutcome r = SaveIncome(d);
    if (r.refusal) {
        const IncomeRefusal& f = *r.refusal;
        if (f.kind == IncomeRefusal::Kind::Info)
            TMVarsMsg::ShowInfo(f.message);
        else if (f.kind == IncomeRefusal::Kind::Warning)
            TMVarsMsg::ShowWarning(f.message);
        else
            TMVarsMsg::ShowError(f.message);
        // Leads the operator to the cause. The refusal counts draft rows from 0, so its row 0 is
        // grid row 1.
        if (f.field == IncomeRefusal::Field::Client) {
            eClient_ID->setFocus();
        } else {
            StringGrid1->setFocus();
            selectCell(f.row + 1, f.col);
        }
        return false;
    }
    // The normalised cells stay, so a failed batch keeps the entry as the checks left it.
    for (int i = 0; i < d.rows.size(); ++i)
        if (d.rows.at(i).counts()) {
            // Covers the date and the four amounts, and only in rows that count.
            SetGridCell(StringGrid1, IcDate, i + 1, d.rows.at(i).date);
            for (int c : {int(IcOwed), int(IcReal), int(IcOffset), int(IcBalance)})
                SetGridCell(StringGrid1, c, i + 1, c == IcOwed ? d.rows.at(i).owed : c == IcReal ? d.rows.at(i).real
                                                              : c == IcOffset ? d.rows.at(i).offset : d.rows.at(i).balance);
        }
    // Returns before clearEntry, so btnOK stays enabled and the operator can save again without
    // retyping.
    if (!r.ok)
        return false;
    // Remembered before btnAddClick, which reads both to offer the same type and client again. The
    // values come from the draft, not from the boxes that clearEntry is about to reset.
    LastType = d.type.id;
    LastClient = d.client;
    TDBVarUnit::DocSaved = true;
    clearEntry();
    // Starts the next entry directly, though its rows appear only after a picker has been used
    // again.
    btnAddClick();
    return true;
}

void TSupplierGet_F::btnOKClick()
{
    if (btnOK->isEnabled())
        saveEntry();
}

void TSupplierGet_F::btnCancelClick()
{
    // A true answer from AskAbandon means staying with the entry. Without an open entry there is
    // nothing to lose, so no question is asked.
    if (btnOK->isEnabled() && TMVarsMsg::AskAbandon(Mode))
        return;
    clearEntry();
}

void TSupplierGet_F::btnDeleteClick()
{
    // Tested here because the context menu and the Alt key also lead to this method, and they do
    // not respect the button's state by themselves.
    if (btnDelete->isHidden() || !btnDelete->isEnabled())
        return;
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    // The rule is put to the full record from rowAt, including the stored fields that have no
    // column, and it is asked before the operator has to confirm anything.
    if (const auto refused = IncomeRowDeleteRefusal(rowAt(row))) {
        TMVarsMsg::ShowWarning(*refused);
        return;
    }
    if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
        RecalcTotals();
}

void TSupplierGet_F::NInsertBeforeClick()
{
    // The same guard as for deleting: both menus and the Alt key arrive here without passing
    // through the button's enabled state.
    if (!btnInsert->isHidden() && btnInsert->isEnabled())
        TMVarsGrid::InsertGridRow(StringGrid1);
}

void TSupplierGet_F::NInsertAfterClick()
{
    if (!btnInsert->isHidden() && btnInsert->isEnabled())
        TMVarsGrid::InsertGridRowBelow(StringGrid1);
}

// ---- the grid

bool TSupplierGet_F::cellSelectable(int row, int col) const
{
    // Row number, id and the calculated columns are closed in every row, and so is any column the
    // current layout hides.
    if (col <= IcLedger || col == IcOffset || col == IcBalance || StringGrid1->isColumnHidden(col))
        return false;
    // Read through rowAt and not cell by cell, because the lock test below needs paymentNo and
    // storedOffset from the loaded record.
    const IncomeRow r = rowAt(row);
    const bool receivedSaved = r.saved() && TMVarsFormat::SafeStrToFloat(r.real) != 0;
    // A restricted operator may not touch the date of a saved row that has a received amount. A
    // saved row with amount 0 is not caught by this.
    if (col == IcDate && receivedSaved && restrictedDate())
        return false;
    if (col == IcReal && receivedSaved && restrictedReal())
        return false;
    // The amounts of a row a receipt wrote or offsets consumed stay as they are.
    if ((col == IcReal || col == IcOwed) && r.saved() && RowLockOf({r.ledgerId.toInt(), r.paymentNo, r.storedOffset}) != RowLock::Free)
        return false;
    return true;
}

void TSupplierGet_F::selectCell(int row, int col) { shared::SelectBatchCell(StringGrid1, row, col); }

void TSupplierGet_F::commitEditor() { shared::CommitBatchEditor(StringGrid1); }

// Moves the cursor through a row in the order of work: date, amount, invoice, handler, remark,
// then the mark if shown, then the next row. Every path returns true, so Enter never reaches the
// table or its editor.
bool TSupplierGet_F::enterKey()
{
    commitEditor();
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return true;
    const QString text = GridCell(StringGrid1, col, row).trimmed();
    const QString me = CurOperator.Operator_Name;
    switch (col) {
    case IcDate: {
        QString d = text;
        if (!d.isEmpty()) {
            // Short input is expanded to a full date in place. If that fails, the cursor stays on
            // the cell with the message, so an unreadable date is not left behind by Enter.
            if (!TMVarsFormat::ExpandDateText(d)) {
                TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
                return true;
            }
            SetGridCell(StringGrid1, IcDate, row, d);
        } else {
            SetGridCell(StringGrid1, IcDate, row, TMVarsFormat::LogDate);
        }
        // A hidden owed column means a type that records money received. An empty amount is then
        // proposed as what remains open, with the operator as handler; an amount already there is
        // left alone.
        if (StringGrid1->isColumnHidden(IcOwed)) {
            if (GridCell(StringGrid1, IcReal, row).trimmed().isEmpty()) {
                SetGridCell(StringGrid1, IcReal, row, TMVarsFormat::FormatAmtPlain(m_totals.remain));
                SetGridCell(StringGrid1, IcHandler, row, me);
            }
            selectCell(row, IcReal);
        } else {
            // For a receivable no amount can be proposed, so only the handler is filled in, and
            // only while the owed cell is empty.
            if (GridCell(StringGrid1, IcOwed, row).trimmed().isEmpty())
                SetGridCell(StringGrid1, IcHandler, row, me);
            selectCell(row, IcOwed);
        }
        // Looks at the actual current column, since the currentCellChanged handler may already
        // have moved the cursor away from the cell asked for above.
        if (!cellSelectable(row, StringGrid1->currentColumn()))
            selectCell(row, IcInvoice);
        return true;
    }
    case IcOwed:
    case IcReal:
        selectCell(row, text.isEmpty() ? col + 1 : IcInvoice);
        if (!cellSelectable(row, StringGrid1->currentColumn()))
            selectCell(row, IcInvoice);
        return true;
    case IcHandler:
        // The first Enter on an empty cell fills in the operator's name and stays, so it can be
        // seen and changed; the next Enter moves on.
        if (text.isEmpty())
            SetGridCell(StringGrid1, IcHandler, row, me);
        else
            selectCell(row, IcRemark);
        return true;
    case IcRemark:
    case IcMark:
        if (col == IcRemark && !StringGrid1->isColumnHidden(IcMark)) {
            selectCell(row, IcMark);
            return true;
        }
        // Enter at the end of the last row adds a fresh one: with row 1 of 2 current, the count
        // becomes 3 and row 2 is the new line.
        if (row == StringGrid1->rowCount() - 1)
            StringGrid1->setRowCount(row + 2);
        TMVarsGrid::NumberGridRows(StringGrid1);
        selectCell(row + 1, IcDate);
        return true;
    default:
        selectCell(row, col + 1);
        return true;
    }
}

// Returning true swallows the key, false lets it go on to the table or the cell editor. The editor
// is null while the table itself has the focus, that is, before a cell is being edited.
bool TSupplierGet_F::gridKey(QKeyEvent* e, QLineEdit* editor)
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (shared::BatchAltKey(e, [this] { btnDeleteClick(); }, [this] { NInsertBeforeClick(); }))
        return true;
    // Swallowed for every type, and for sale types it also leaves the grid for the document
    // number.
    if (e->key() == Qt::Key_Escape) {
        if (Type().againstSale())
            eOutListNo->setFocus();
        return true;
    }
    // Let through so that it can climb to keyPressEvent of the window, which saves.
    if (e->key() == Qt::Key_F5)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return enterKey();
    const bool savedRow = !GridCell(StringGrid1, IcLedger, row).trimmed().isEmpty();
    // Delete produces no ordinary character and would slip past the checks below, so the
    // restricted cells are protected here separately.
    if (e->key() == Qt::Key_Delete)
        return (col == IcDate && restrictedDate()) || (col == IcReal && savedRow && restrictedReal());
    const QString typed = e->text();
    const bool backspace = e->key() == Qt::Key_Backspace;
    // Arrows, Tab and similar keys carry no text and have to pass, or the grid could not be moved
    // through by keyboard.
    if (typed.isEmpty() && !backspace)
        return false;
    const QChar k = backspace ? QChar(8) : typed.at(0);
    // Ctrl combinations arrive as control characters, for example Ctrl+C as code 3; they are
    // commands, not input, and pass.
    if (!backspace && k.unicode() < 32)
        return false;
    if (col <= 0 || StringGrid1->isColumnHidden(col) || col == IcLedger)
        return true;
    // Without an open editor the key is judged against an empty text, as the first character of a
    // new value.
    const QString text = editor ? editor->text() : QString();
    switch (col) {
    case IcDate:
        if (restrictedDate())
            return true;
        if (!TMVarsFormat::DateKeys.contains(k) && !backspace)
            return true;
        return text.size() > 10 && !backspace;
    case IcOwed:
        // The owed amount is checked by the unsigned rule, the received amount below by the signed
        // one.
        return TMVarsFormat::IsBadNumKey(k, text);
    case IcReal:
        if (savedRow && restrictedReal())
            return true;
        return TMVarsFormat::IsBadSignedNumKey(k, text);
    case IcMark:
        // The mark can be taken away with Backspace but not typed in.
        return !backspace;
    default:
        return false;
    }
}

bool TSupplierGet_F::eventFilter(QObject* watched, QEvent* event)
{
    // Any QLineEdit that arrives is taken for a cell editor of this grid. Installing this filter
    // on another line edit, such as a code box, would send that box's keys through gridKey.
    if (StringGrid1 && (watched == StringGrid1 || watched == StringGrid1->viewport() || qobject_cast<QLineEdit*>(watched))) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched != StringGrid1->viewport())
                return gridKey(static_cast<QKeyEvent*>(event), qobject_cast<QLineEdit*>(watched));
            break;
        case QEvent::KeyRelease:
            // Keeps the totals in step after each key while an entry is under way; in idle mode
            // there is nothing to calculate.
            if (watched != StringGrid1->viewport() && Mode == QLatin1Char('A'))
                RecalcTotals();
            break;
        case QEvent::FocusIn:
            // Entering the grid is what makes row insertion and deletion available; their handlers
            // refuse while the buttons are disabled.
            if (watched == StringGrid1) {
                btnInsert->setEnabled(true);
                btnDelete->setEnabled(true);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched == StringGrid1->viewport())
                StringGrid1->setColumnHidden(IcLedger, true);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSupplierGet_F::keyPressEvent(QKeyEvent* event)
{
    // Serves F5 from the head boxes as well as from the grid, where gridKey lets it through.
    if (event->key() == Qt::Key_F5 && btnOK->isEnabled()) {
        btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSupplierGet_F::closeEvent(QCloseEvent* event)
{
    // An entry counts as unsaved once saving is possible and a type is named, whether or not a row
    // has been typed.
    const bool unsaved = btnOK->isEnabled() && btnOK->isVisible() && !eEarnType_Name->text().trimmed().isEmpty();
    // A false result means the window stays open, so the steps below, which report the form as
    // closed, must not run before it.
    if (!shared::AskCloseUnsaved(event, unsaved, [this] { saveEntry(); }))
        return;
    TDBVarOpLog::CloseFuncCaption();
    // The name has to equal the object name set in the constructor.
    TMVarsForms::RemoveOpenForm(QStringLiteral("SupplierGet_F"));
    QWidget::closeEvent(event);
}

// Registers the window under its class name, so that other code can open it by that string without
// knowing the type. It has to run before the first such request; the created window is a child of
// the owner passed in.
void declareIncomeEntry()
{
    FormRegistry::registerForm(QStringLiteral("TSupplierGet_F"), [](QWidget* owner) { return new TSupplierGet_F(owner); });
}

} // namespace finance
