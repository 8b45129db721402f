/*
 * Shows one salesman's commission ledger as an editable grid, recalculates it while the user types
 * and saves it. Choosing a salesman, period or paid state leads to LoadLedger(), which reads the
 * lines, builds a sheet and writes it into the grid; an edit is read back into a sheet,
 * recalculated and written again by RecalcTotals(). m_writing tells the itemChanged handler that
 * the code itself is writing. The enabled state of btnOK marks a loaded ledger and steers saving,
 * cancelling and closing. The rates depend on SysPara and the chosen mode, so a change there runs
 * SetupGrid() before the reload.
 */
#include "finance/tsaleprize_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/funccaption.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "finance/tsetpercent_f.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/valuelists.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/frozencolumns.h"
#include "shared/tools/gridroutines.h"

namespace finance {

namespace {

using shared::BatchColumn;
using shared::BatchRole;

// Makes a control owned by its parent and gives it an object name, by which it can be found later.
template <class W>
W* ledgerControl(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* ledgerButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ledgerControl<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

// The busy bar of a load or a save: stepped by 10 at the start, ended on every way out.
struct PrizeBusy {
    PrizeBusy() { TDBVarProgress::StepBusy(10); }
    ~PrizeBusy() { TDBVarProgress::EndBusy(); }
    // Not copyable, since the destructor of a copy would end the busy bar a second time.
    PrizeBusy(const PrizeBusy&) = delete;
    PrizeBusy& operator=(const PrizeBusy&) = delete;
};

// The number, dates and collection columns stay in view; with the client locked, up to the client.
constexpr int kPrizeFixedCols = 4;
constexpr int kPrizeClientFixedCols = 6;

// Decides which columns take input. writeSheet() turns the answer into item flags and
// prizeColumns() into the selectable mark, so both change together when a column is added here.
bool prizeEditable(int col)
{
    static const QList<int> editable{PcIsFix, PcDeduct, PcAward, PcForfeit, PcBack, PcSellerSign, PcLeaderSign,
                                     PcGiveDate, PcDeposit, PcRemark};
    return editable.contains(col);
}

// The cells' keys, colours and alignment by column.
QVector<BatchColumn> prizeColumns()
{
    // One entry per column, indexed by the Pc constants. A column that matches no test below keeps
    // the defaults of BatchColumn. The ranges rely on the order of the constants, so a new
    // constant placed between PcNum and PcFloor, or between PcPercent and PcPay, becomes a decimal
    // column too.
    QVector<BatchColumn> cols(PcCount);
    for (int c = 0; c < PcCount; ++c) {
        BatchColumn& b = cols[c];
        if ((c >= PcNum && c <= PcFloor) || (c >= PcPercent && c <= PcPay) || c == PcDeposit)
            b.role = BatchRole::Decimal;
        if (c == PcGiveDate)
            b.role = BatchRole::Date;
        if ((c >= PcNum && c <= PcFloor) || (c >= PcDeduct && c <= PcPay))
            b.align = 1;
        // Comes after the range test so that this value wins for PcIsFix wherever the column lies.
        if (c == PcIsFix)
            b.align = 2;
        switch (c) {
        case PcGetDate: case PcIsFix: case PcFix: case PcForfeit: case PcBack:
            b.colour = Qt::red;
            break;
        case PcClient: case PcNum: case PcPrice: case PcAward: case PcSellerSign:
            b.colour = QColor(0, 0, 128);
            break;
        case PcSellAmt: case PcPercent:
            b.colour = QColor(0, 128, 0);
            break;
        case PcPay:
            b.colour = Qt::blue;
            break;
        default:
            break;
        }
        b.selectable = prizeEditable(c);
    }
    return cols;
}

} // namespace

TSalePrize_F::TSalePrize_F(QWidget* parent) : QWidget(parent), m_columns(prizeColumns())
{
    setObjectName(QStringLiteral("TSalePrize_F"));
    // Closing only hides the window; the object stays until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("业务员销售提成台帐") : TMVarsForms::NewFormTitle);

    btnAdd = ledgerButton(this, "btnAdd", QStringLiteral("提成&A"));
    eCo_Seller = ledgerControl<QLineEdit>(this, "eCo_Seller");
    eCo_Seller->setReadOnly(true);
    eCo_Seller->setMaxLength(10);
    // Placeholder until a salesman is chosen. LoadLedger() treats it like an empty field, and the
    // mode and settings handlers rebuild the headings but read nothing while it stands.
    eCo_Seller->setText(kChoose);
    eCo_Seller->setEnabled(false);
    eCo_SellerBtn = ledgerControl<QToolButton>(this, "eCo_SellerBtn");
    eCo_SellerBtn->setText(QStringLiteral("..."));
    eYear = ledgerControl<QSpinBox>(this, "eYear");
    eYear->setRange(1950, 2200);
    eYear->setValue(TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue.year() : QDate::currentDate().year());
    cbIsMonth = ledgerControl<QCheckBox>(this, "cbIsMonth");
    cbIsMonth->setText(QStringLiteral("月份"));
    eMonth = ledgerControl<QSpinBox>(this, "eMonth");
    eMonth->setRange(1, 13);
    eMonth->setValue(TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue.month() : 1);
    // Matches the unchecked month box; the toggled handler below keeps the two in step.
    eMonth->setEnabled(false);
    rbNot = ledgerControl<QRadioButton>(this, "rbNot");
    rbNot->setText(QStringLiteral("未发"));
    rbNot->setChecked(true);
    rbHave = ledgerControl<QRadioButton>(this, "rbHave");
    rbHave->setText(QStringLiteral("已发"));
    rbAll = ledgerControl<QRadioButton>(this, "rbAll");
    rbAll->setText(QStringLiteral("全部"));
    lWardSellerMode = ledgerControl<QLabel>(this, "lWardSellerMode");
    lWardSellerMode->setText(QStringLiteral("奖惩计算方法"));
    eWardSellerMode = ledgerControl<QComboBox>(this, "eWardSellerMode");
    eWardSellerMode->addItems({QStringLiteral("按回款日期计算"), QStringLiteral("按销售额×比例")});
    btnOK = ledgerButton(this, "btnOK", QStringLiteral("保存&S"));
    btnCancel = ledgerButton(this, "btnCancel", QStringLiteral("取消&C"));
    btnSave = ledgerButton(this, "btnSave", QStringLiteral("存成EXCEL &E"));
    btnQry = ledgerButton(this, "btnQry", QStringLiteral("已发提成查询&Q"));
    btnSetPercent = ledgerButton(this, "btnSetPercent", QStringLiteral("设置&P"));
    btnHelp = ledgerButton(this, "btnHelp", QStringLiteral("奖惩规则&H"));
    btnExit = ledgerButton(this, "btnExit", QStringLiteral("返回&X"));
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), kPrizeFirstRow, PcCount, {});
    // Double click is left out of the triggers because the cellDoubleClicked handler decides
    // itself: it toggles PcIsFix and opens an editor only on cells flagged editable.
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Receives the address of m_columns, so that vector has to live as long as the grid uses it.
    shared::SetBatchCellLook(StringGrid1, &m_columns, this);
    StringGrid1->installEventFilter(this);
    eCo_Seller->installEventFilter(this);
    StringGrid1->setEnabled(false);
    GridFixedCols = new shared::FrozenColumns(StringGrid1, kPrizeFixedCols);
    PopupMenu1 = new QMenu(StringGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NFixClient = PopupMenu1->addAction(QStringLiteral("锁定客户列"));
    NFixClient->setObjectName(QStringLiteral("NFixClient"));
    NUnfixClient = PopupMenu1->addAction(QStringLiteral("取消客户列锁定"));
    NUnfixClient->setObjectName(QStringLiteral("NUnfixClient"));
    connect(NFixClient, &QAction::triggered, this, [this] { GridFixedCols->setCount(kPrizeClientFixedCols); });
    connect(NUnfixClient, &QAction::triggered, this, [this] { GridFixedCols->setCount(kPrizeFixedCols); });
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });

    auto* top = new QHBoxLayout;
    top->addWidget(btnAdd);
    top->addWidget(new QLabel(SysPara.SellerTitle, this));
    top->addWidget(eCo_Seller);
    top->addWidget(eCo_SellerBtn);
    top->addWidget(new QLabel(QStringLiteral("年度"), this));
    top->addWidget(eYear);
    top->addWidget(cbIsMonth);
    top->addWidget(eMonth);
    for (QWidget* w : {static_cast<QWidget*>(rbNot), static_cast<QWidget*>(rbHave), static_cast<QWidget*>(rbAll),
                       static_cast<QWidget*>(lWardSellerMode), static_cast<QWidget*>(eWardSellerMode)})
        top->addWidget(w);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnOK, btnCancel, btnSave, btnQry, btnSetPercent, btnHelp, btnExit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->addLayout(top);
    root->addLayout(buttons);
    root->addWidget(StringGrid1, 1);

    // These settings and the mode index are read before SetupGrid() below, which asks Rates() for
    // the headings and for the columns to show.
    SysPara.PrizeNoneZero = TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PrizeNoneZero"), QStringLiteral("N"));
    SysPara.PrizeSheetStyle = TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PrizeSheetStyle"), QStringLiteral("N"));
    eWardSellerMode->setCurrentIndex(WardSellerModeOf(TMVarsFiles::ReadTextFile(WardSellerModeFile())));
    TMVarsForms::SetupFormLook(this);
    new FuncCaptionFollower(this);
    SetupGrid();
    setLoaded(false);

    // Signals are connected last, so the starting values set above cannot set off a load or a
    // recalculation.
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(eCo_SellerBtn, &QToolButton::clicked, this, [this] { pickSeller(); });
    connect(eYear, &QSpinBox::valueChanged, this, [this] { LoadLedger(); });
    connect(cbIsMonth, &QCheckBox::toggled, this, [this](bool on) {
        eMonth->setEnabled(on);
        LoadLedger();
    });
    // The month counts only while its box is checked; otherwise a change would reread the same
    // ledger.
    connect(eMonth, &QSpinBox::valueChanged, this, [this] {
        if (cbIsMonth->isChecked())
            LoadLedger();
    });
    for (QRadioButton* rb : {rbNot, rbHave, rbAll})
        connect(rb, &QRadioButton::clicked, this, [this] { LoadLedger(); });
    // Qt emits activated only for a choice by the user, so setting the index from code does not
    // come here. After endEntry() the salesman is empty and nothing is rebuilt.
    connect(eWardSellerMode, &QComboBox::activated, this, [this] {
        if (eCo_Seller->text().isEmpty())
            return;
        SetupGrid();
        if (eCo_Seller->text() != kChoose)
            LoadLedger();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQryClick(); });
    connect(btnSetPercent, &QPushButton::clicked, this, [this] { btnSetPercentClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (col == PcIsFix)
            ToggleFixAmt(row);
        else if (QTableWidgetItem* it = StringGrid1->item(row, col); it && (it->flags() & Qt::ItemIsEditable))
            StringGrid1->editItem(it);
    });
    // Catches changes made outside writeSheet(), such as an editor committing its text. Without
    // the m_writing test, writing headings in SetupGrid() would start a recalculation for each
    // changed cell.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!m_writing)
            RecalcTotals();
    });
}

CommissionRates TSalePrize_F::Rates() const { return CommissionRates::FromSysPara(eWardSellerMode->currentIndex()); }

QString TSalePrize_F::cell(int col, int row) const { return GridCell(StringGrid1, col, row); }

// Falls back to Unpaid when neither of the other two buttons is checked, which is also the state
// the constructor sets.
PaidFilter TSalePrize_F::paidFilter() const
{
    return rbHave->isChecked() ? PaidFilter::Paid : rbAll->isChecked() ? PaidFilter::All : PaidFilter::Unpaid;
}

// Rebuilds headings, column widths and visibility for the current rates. It leaves the data rows
// as they are, so callers with a salesman chosen follow it with LoadLedger().
void TSalePrize_F::SetupGrid()
{
    const CommissionRates rates = Rates();
    const QList<QStringList> header = PrizeSheetHeader(rates);
    StringGrid1->setColumnCount(PcCount);
    if (StringGrid1->rowCount() < 6)
        StringGrid1->setRowCount(6);
    m_writing = true;
    for (int r = 0; r < header.size(); ++r)
        for (int c = 0; c < PcCount; ++c)
            SetGridCell(StringGrid1, c, r, header[r][c]);
    m_writing = false;
    // All columns are shown for the measuring and hidden again afterwards by style. Column 0 is
    // left out of the second loop and therefore stays visible.
    for (int c = 0; c < PcCount; ++c)
        StringGrid1->setColumnHidden(c, false);
    shared::AutoSizeGridAll(StringGrid1);
    for (int c = 1; c < PcCount; ++c)
        StringGrid1->setColumnHidden(c, !PrizeColumnShown(rates.style, c));
    // Has to follow the automatic sizing, which would otherwise replace the width.
    if (rates.style == PrizeStyle::Fixed)
        StringGrid1->setColumnWidth(PcFix, 70);
    lWardSellerMode->setVisible(rates.style == PrizeStyle::One);
    eWardSellerMode->setVisible(rates.style == PrizeStyle::One);
    TMVarsGrid::NumberGridRowsFrom(StringGrid1, kPrizeFirstRow);
}

// Brings the grid in line with the sheet, touching only texts and flags that differ. The cell at
// keepRow and keepCol is skipped entirely, which protects the one being typed in; -1 for both
// skips none.
void TSalePrize_F::writeSheet(const shared::BatchTable& sheet, int keepRow, int keepCol)
{
    m_writing = true;
    const QSignalBlocker block(StringGrid1);
    // The heading rows stay even when the sheet has fewer rows than that.
    if (StringGrid1->rowCount() != qMax(sheet.rowCount(), kPrizeFirstRow))
        StringGrid1->setRowCount(qMax(sheet.rowCount(), kPrizeFirstRow));
    const int last = sheet.rowCount() - 1;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        // The last row holds the totals. With kPrizeFirstRow + 4 rows in the sheet, the three rows
        // from kPrizeFirstRow on are data and can be edited, while the headings and the fourth are
        // merely enabled.
        const bool data = r >= kPrizeFirstRow && r < last;
        for (int c = 0; c < PcCount; ++c) {
            if (r == keepRow && c == keepCol)
                continue;
            const QString text = sheet.at(r, c);
            QTableWidgetItem* it = StringGrid1->item(r, c);
            if (!it || it->text() != text) {
                SetGridCell(StringGrid1, c, r, text);
                it = StringGrid1->item(r, c);
            }
            if (it) {
                const Qt::ItemFlags flags = data && prizeEditable(c) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                                                     : Qt::ItemIsEnabled;
                if (it->flags() != flags)
                    it->setFlags(flags);
            }
        }
    }
    m_writing = false;
    StringGrid1->viewport()->update();
}

// Keeps save, export and grid in one state. Other methods test btnOK to learn whether a ledger is
// loaded, so enabling it elsewhere would change what cancel, F5 and close do.
void TSalePrize_F::setLoaded(bool loaded)
{
    btnOK->setEnabled(loaded);
    btnSave->setEnabled(loaded);
    StringGrid1->setEnabled(loaded);
}

// Reads the ledger for the current choices and replaces the grid's rows. It may be called at any
// time: without a chosen salesman it returns before touching the grid.
void TSalePrize_F::LoadLedger()
{
    const QString seller = eCo_Seller->text().trimmed();
    if (seller.isEmpty() || seller == kChoose)
        return;
    const PrizeBusy busy;
    // The old rows go before the read, so they do not remain under the new choices if it fails or
    // finds nothing.
    StringGrid1->setRowCount(kPrizeFirstRow);
    CommissionQuery q;
    q.unit = TDBVarUnit::CurComUnit_ID;
    q.seller = seller;
    q.year = eYear->value();
    // Month 0 means that no month is chosen.
    q.month = cbIsMonth->isChecked() ? eMonth->value() : 0;
    q.paid = paidFilter();
    q.noneZero = SysPara.PrizeNoneZero == QLatin1String("Y");
    const CommissionRead read = ReadCommission(q);
    if (!read.ok || read.lines.isEmpty())
        return;
    writeSheet(BuildPrizeSheet(read.lines, Rates(), TMVarsFormat::LogDate, &TDBVarProgress::SetBusyPos));
    selectCell(kPrizeFirstRow, PcAward);
    if (isVisible())
        StringGrid1->setFocus();
    setLoaded(true);
}

// Reads the whole grid into a sheet, recalculates it and writes the differences back. writeSheet()
// blocks the grid's signals, so the write does not call this method again.
void TSalePrize_F::RecalcTotals()
{
    if (StringGrid1->rowCount() <= kPrizeFirstRow)
        return;
    shared::BatchTable sheet = shared::ReadBatchTable(StringGrid1);
    RecalcPrizeSheet(sheet, Rates());
    // A focused line edit inside the viewport is a cell editor. Its cell is left alone so that the
    // text and flags under it do not change while the user types.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool editing = editor && editor->parentWidget() == StringGrid1->viewport();
    writeSheet(sheet, editing ? StringGrid1->currentRow() : -1, editing ? StringGrid1->currentColumn() : -1);
}

void TSalePrize_F::selectCell(int row, int col) { shared::SelectBatchCell(StringGrid1, row, col); }

// Checks the entry before a save and selects the faulty cell on an error. On success the checked
// sheet is written back, so btnOKClick() saves what the grid then shows.
bool TSalePrize_F::ValidateSheet()
{
    if (eCo_Seller->text().trimmed().isEmpty()) {
        eCo_Seller->setFocus();
        TMVarsMsg::ShowInfo(SysPara.SellerTitle + QStringLiteral("不能为空！"));
        return false;
    }
    // An open editor is committed first; otherwise the text just typed would be absent from the
    // sheet read next.
    shared::CommitBatchEditor(StringGrid1);
    shared::BatchTable sheet = shared::ReadBatchTable(StringGrid1);
    const std::optional<SheetFault> fault = ValidatePrizeSheet(sheet, !StringGrid1->isColumnHidden(PcGiveDate));
    if (fault) {
        selectCell(fault->row, fault->col);
        TMVarsMsg::ShowError(fault->message);
        return false;
    }
    writeSheet(sheet);
    return true;
}

void TSalePrize_F::btnAddClick()
{
    eCo_Seller->setEnabled(true);
    eCo_Seller->setFocus();
    btnAdd->setEnabled(false);
}

// Validates, saves and prepares the next entry. Returns true only after a successful save, when
// the ledger is cleared and the salesman field is enabled again through btnAddClick().
bool TSalePrize_F::btnOKClick()
{
    if (!btnOK->isEnabled())
        return false;
    // Disabled while validation and saving run, because this method and the F5 handler both test
    // it before they start.
    btnOK->setEnabled(false);
    if (!ValidateSheet()) {
        btnOK->setEnabled(true);
        return false;
    }
    bool saved = false;
    {
        // The inner block ends the busy bar before the entry is cleared.
        const PrizeBusy busy;
        saved = SaveCommission(shared::ReadBatchTable(StringGrid1),
                               {TDBVarUnit::CurComUnit_ID, eCo_Seller->text().trimmed(), CurOperator.Operator_Name,
                                TMVarsFormat::SysDate},
                               &TDBVarProgress::SetBusyPos);
    }
    if (!saved)
        return false;  // reported and rolled back; the grid keeps its content
    endEntry();
    btnAddClick();
    return true;
}

void TSalePrize_F::endEntry()
{
    eCo_Seller->clear();
    eCo_Seller->setEnabled(false);
    eYear->setEnabled(false);
    eMonth->setEnabled(false);
    {
        // Blocked because the toggled handler would call LoadLedger(); its other task, disabling
        // the month, is done directly above.
        const QSignalBlocker block(cbIsMonth);
        cbIsMonth->setChecked(false);
    }
    cbIsMonth->setEnabled(false);
    StringGrid1->setRowCount(kPrizeFirstRow);
    setLoaded(false);
    btnAdd->setEnabled(true);
}

void TSalePrize_F::btnCancelClick()
{
    // A true answer keeps the entry as it is. With nothing loaded, no question is asked.
    if (btnOK->isEnabled() && TMVarsMsg::AskAbandon(QLatin1Char('A')))
        return;
    endEntry();
}

bool TSalePrize_F::btnSaveClick()
{
    const CommissionExportNames names = CommissionExport(eYear->value(), cbIsMonth->isChecked() ? eMonth->value() : 0,
                                                         SysPara.SellerTitle, eCo_Seller->text().trimmed());
    return shared::StringGridToExcelFile(StringGrid1, names.fileName, names.title, names.subTitle, QString(), QString());
}

void TSalePrize_F::btnQryClick() { shared::OpenSalePrizeQry(this); }

void TSalePrize_F::btnSetPercentClick()
{
    // The dialog is told whether the second mode, index 1, is chosen. Only a saved change leads to
    // new headings and a reload.
    TSetPercent_F dialog(eWardSellerMode->currentIndex() == 1, this);
    FormRegistry::runModal(&dialog);
    if (!dialog.saved || eCo_Seller->text().isEmpty())
        return;
    SetupGrid();
    if (eCo_Seller->text() != kChoose)
        LoadLedger();
}

void TSalePrize_F::btnHelpClick() { TMVarsMsg::ShowHelp(CommissionRuleText(Rates())); }

void TSalePrize_F::pickSeller()
{
    // The choice is limited to the current unit, whose ID is quoted for the statement. An empty
    // pick leaves the salesman unchanged; otherwise the first field of the row is taken.
    const PickedRow p = shared::PickCoSeller(eCo_Seller->text(), QStringLiteral("  and ComUnit_ID=")
                                                                      + SQLLang.Quote(TDBVarUnit::CurComUnit_ID)
                                                                      + QStringLiteral(" "));
    if (p && !p.fields().isEmpty())
        SetSeller(p.text(p.fields().first()));
}

void TSalePrize_F::SetSeller(const QString& seller)
{
    eCo_Seller->setText(seller);
    LoadLedger();
}

void TSalePrize_F::ToggleFixAmt(int row)
{
    // Headings and the totals row have no flag to toggle.
    if (row < kPrizeFirstRow || row >= StringGrid1->rowCount() - 1)
        return;
    // Case and blanks are ignored: " y " counts as set and is cleared, and whatever is not Y
    // becomes Y.
    SetGridCell(StringGrid1, PcIsFix, row,
                cell(PcIsFix, row).trimmed().toUpper() == QLatin1String("Y") ? QString() : QStringLiteral("Y"));
    RecalcTotals();
}

// Stores the typed text, completes a date and moves on to the next cell. It returns true in every
// case, so neither the grid nor the editor handles Enter itself.
bool TSalePrize_F::enterKey(QLineEdit* editor)
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (editor) {
        // Holds back the itemChanged handler while the editor is still open; the recalculation
        // comes once, at the end.
        m_writing = true;
        SetGridCell(StringGrid1, col, row, editor->text());
        m_writing = false;
        emit StringGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const int last = StringGrid1->rowCount() - 1;
    // An empty date becomes the login date and a short one is expanded. If that fails, the method
    // returns before the move, so the cell stays current for correction.
    if (col == PcGiveDate && row >= kPrizeFirstRow && row < last) {
        QString text = cell(col, row).trimmed();
        if (text.isEmpty())
            text = TMVarsFormat::LogDate;
        else if (!StringGrid1->isColumnHidden(col) && !TMVarsFormat::ExpandDateText(text)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return true;
        }
        SetGridCell(StringGrid1, col, row, text);
    }
    if (col == PcForfeit)
        selectCell(row, PcBack);
    else if (col == PcBack)
        selectCell(row, PcSellerSign);
    else if (col == PcRemark) {
        // At the last data row the next row is the totals row, so the selection stays put; from
        // earlier rows it goes to PcAward one row down.
        if (row + 1 < last)
            selectCell(row + 1, PcAward);
    } else if (col + 1 < PcCount)
        selectCell(row, col + 1);
    RecalcTotals();
    return true;
}

// Filters a key pressed in the grid or its editor: true swallows it, false lets Qt go on with it.
// F5 is passed on so that it can reach keyPressEvent() and save.
bool TSalePrize_F::gridKey(QKeyEvent* e, QLineEdit* editor)
{
    if (e->key() == Qt::Key_F5)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return enterKey(editor);
    const QString typed = e->text();
    const bool backspace = e->key() == Qt::Key_Backspace;
    if (typed.isEmpty() && !backspace)
        return false;
    // Backspace is reduced to character 8 whether or not the event carries text. Other control
    // characters pass, for instance Ctrl+C with code 3 or Escape with 27.
    const QChar k = backspace ? QChar(8) : typed.at(0);
    if (!backspace && k.unicode() < 32)
        return false;
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (col <= 0 || StringGrid1->isColumnHidden(col))
        return true;
    // This column accepts only Y, y and Backspace.
    if (col == PcIsFix)
        return !(backspace || k == QLatin1Char('Y') || k == QLatin1Char('y'));
    return shared::BatchKeyRefused(m_columns.at(col), k, editor ? editor->text() : cell(col, row));
}

// Every key released in the grid recalculates, with the cell being typed as it reads now.
void TSalePrize_F::afterKey(QLineEdit* editor)
{
    if (editor) {
        m_writing = true;
        SetGridCell(StringGrid1, StringGrid1->currentColumn(), StringGrid1->currentRow(), editor->text());
        m_writing = false;
    }
    RecalcTotals();
}

// Sees key events of the salesman field, the grid and its cell editors. For the grid itself the
// cast gives null, which gridKey() and afterKey() take as no open editor.
bool TSalePrize_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eCo_Seller && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StringGrid1->setFocus();
            return true;
        }
    }
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (watched == StringGrid1 || (editor && editor->parentWidget() == StringGrid1->viewport())) {
        if (event->type() == QEvent::KeyPress)
            return gridKey(static_cast<QKeyEvent*>(event), editor);
        if (event->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // Enter is left out because enterKey() has already recalculated on the press and may
            // have moved the current cell.
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && StringGrid1->rowCount() > kPrizeFirstRow)
                afterKey(editor);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSalePrize_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && btnOK->isEnabled()) {
        btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Asks about unsaved entries first; a false answer from AskCloseUnsaved ends the method before any
// cleanup. Otherwise the mode is written to the file that the constructor reads at the next
// opening, and the form is taken off the open list.
void TSalePrize_F::closeEvent(QCloseEvent* event)
{
    const bool unsaved = btnOK->isEnabled() && btnOK->isVisible() && !eCo_Seller->text().isEmpty();
    if (!shared::AskCloseUnsaved(event, unsaved, [this] { btnOKClick(); }))
        return;
    TMVarsFiles::WriteTextFile(QString::number(eWardSellerMode->currentIndex()), WardSellerModeFile());
    TMVarsForms::RemoveOpenForm(QStringLiteral("SalePrize_F"));
    TDBVarOpLog::SetFuncCaption(QString());
    event->accept();
}

} // namespace finance
