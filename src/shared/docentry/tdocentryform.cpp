/*
 * Builds a document entry window and runs its row editing, keys, totals and the checks before
 * saving. The constructor makes the fixed buttons, panels and menus; FormCreate then creates the
 * line grid through m_lines and wires the boxes in ctl, so those have to be in place by then. Grid
 * cells are reached by LineRole, and RecalcTotals carries them into the total boxes. Mode steers
 * much of the rest: '0' is idle, 'A' a new document, 'E' a loaded one whose lines with a LineKey
 * are already saved. DocumentFault finds the first fault, and CheckInput reports it.
 */
#include "shared/docentry/tdocentryform.h"
#include "shared/docentry/tselbytype_f.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/funccaption.h"
#include "core/globals.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/savestart.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/docentry/docentryrules.h"
#include "shared/docentry/doclinechecks.h"
#include "shared/docentry/panelfold.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"

namespace shared {

namespace {

QPushButton* docButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption)
{
    QPushButton* b = TDocEntryForm::MakeBarButton(parent, name, caption);
    row->addWidget(b);
    return b;
}

QAction* docAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Exactly "Y" counts as yes; an empty or lower-case parameter reads as no.
bool isYes(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

TDocEntryForm::TDocEntryForm(const DocEntryDeclaration& declaration, QWidget* parent)
    : QWidget(parent), m_lines(std::make_unique<DocLineGrid>(*this)), m_decl(declaration)
{
    setObjectName(m_decl.formClass);
    // close() only hides the window, so the object stays valid for whoever holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* top = new QVBoxLayout(this);
    // Tight margins: the room goes to the line grid.
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(2);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    pOprHint = new QLabel(QStringLiteral("录入请点击新建按钮"), Panel1);
    pOprHint->setObjectName(QStringLiteral("pOprHint"));
    pOprHint->setStyleSheet(QStringLiteral("color: green"));
    SetControlTag(pOprHint, -1);
    bar->addWidget(pOprHint);
    btnAdd = docButton(Panel1, bar, "btnAdd", QStringLiteral("新建&A"));
    btnOK = docButton(Panel1, bar, "btnOK", QStringLiteral("保存&S"));
    btnCancel = docButton(Panel1, bar, "btnCancel", QStringLiteral("取消&C"));
    btnExit = docButton(Panel1, bar, "btnExit", QStringLiteral("返回&X"));
    btnBill = docButton(Panel1, bar, "btnBill", QStringLiteral("查询/修改&F"));
    btnQry = docButton(Panel1, bar, "btnQry", QStringLiteral("明细查询&Q"));
    btnCacu = docButton(Panel1, bar, "btnCacu", QStringLiteral("计算器&V"));
    btnPrint = docButton(Panel1, bar, "btnPrint", m_decl.printCaption);
    // A declaration without a print caption gets no visible print button; the button itself still
    // exists, so the code that enables or disables it needs no null check.
    btnPrint->setVisible(!m_decl.printCaption.isEmpty());
    bar->addStretch();
    top->addWidget(Panel1);

    pHead = new QWidget(this);
    pHead->setObjectName(QStringLiteral("pHead"));
    m_headGrid = new QGridLayout(pHead);
    m_headGrid->setContentsMargins(0, 2, 0, 2);
    m_headGrid->setVerticalSpacing(2);
    top->addWidget(pHead);

    auto* rowBar = new QHBoxLayout;
    rowBar->setContentsMargins(0, 0, 0, 0);
    auto* rowHost = new QWidget(this);
    rowHost->setLayout(rowBar);
    btnLoc = docButton(rowHost, rowBar, "btnLoc", QStringLiteral("定位行&G"));
    btnLoc->setToolTip(QStringLiteral("通过输入简码，可快速定位到某一明细行"));
    btnInsert = docButton(rowHost, rowBar, "btnInsert", QStringLiteral("插入一行&I"));
    btnDelete = docButton(rowHost, rowBar, "btnDelete", QStringLiteral("删除一行&R"));
    btnHelp = docButton(rowHost, rowBar, "btnHelp", QStringLiteral("帮助&H"));
    lSelID = new QLabel(rowHost);
    lSelID->setObjectName(QStringLiteral("lSelID"));
    lSelID->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(lSelID, -1);
    rowBar->addWidget(lSelID);
    rowBar->addStretch();
    top->addWidget(rowHost);

    // The bottom panel is not put in the layout yet: FormCreate adds it after the line grid, which
    // does not exist here, so that it ends up below the grid.
    pBottom = new QWidget(this);
    pBottom->setObjectName(QStringLiteral("pBottom"));
    m_bottomGrid = new QGridLayout(pBottom);
    m_bottomGrid->setContentsMargins(0, 2, 0, 0);
    m_bottomGrid->setVerticalSpacing(2);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NSelByType = docAction(PopupMenu1, "NSelByType", QStringLiteral("按类别选择"));
    NSelByType->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    QAction* remain = docAction(PopupMenu1, "NRemainNum", QStringLiteral("库存数量"));
    remain->setShortcut(QKeySequence(Qt::Key_F3));
    QMenu* his = PopupMenu1->addMenu(QStringLiteral("历史"));
    his->setObjectName(QStringLiteral("NHis"));
    QAction* indentHis = docAction(his, "NIndentHis", QStringLiteral("采购历史"));
    QAction* inOutHis = docAction(his, "NInOutHis", QStringLiteral("出/入库历史"));
    QAction* inHis = docAction(his, "NInHis", QStringLiteral("入库历史"));
    QAction* outHis = docAction(his, "NOutHis", QStringLiteral("出库历史"));
    PopupMenu1->addSeparator();
    QAction* loc = docAction(PopupMenu1, "NLoc", QStringLiteral("定位行&G"));
    QMenu* ins = PopupMenu1->addMenu(QStringLiteral("插入一行&I"));
    ins->setObjectName(QStringLiteral("NInsert"));
    QAction* before = docAction(ins, "NInsertBefore", QStringLiteral("前插一行"));
    QAction* after = docAction(ins, "NInsertAfter", QStringLiteral("后插一行"));
    QAction* del = docAction(PopupMenu1, "NDelete", QStringLiteral("删除一行&R"));
    QAction* copy = docAction(PopupMenu1, "NCopyToBoard", QStringLiteral("复制"));
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction* paste = docAction(PopupMenu1, "NPaste", QStringLiteral("粘贴"));
    QAction* widths = docAction(PopupMenu1, "NSetColWidth", QStringLiteral("设置列宽"));
    // A small menu of its own for btnInsert, with second copies of the two insert actions; both
    // copies lead to the same slots as the ones in PopupMenu1.
    SMPopupMenuBtn = new QMenu(this);
    SMPopupMenuBtn->setObjectName(QStringLiteral("SMPopupMenuBtn"));
    QAction* before2 = docAction(SMPopupMenuBtn, "NInsertBefore1", QStringLiteral("前插一行"));
    QAction* after2 = docAction(SMPopupMenuBtn, "NInsertAfter1", QStringLiteral("后插一行"));

    connect(btnAdd, &QPushButton::clicked, this, &TDocEntryForm::btnAddClick);
    connect(btnOK, &QPushButton::clicked, this, &TDocEntryForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TDocEntryForm::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &TDocEntryForm::btnExitClick);
    connect(btnBill, &QPushButton::clicked, this, [this] { OpenDocumentQuery(); });
    connect(btnQry, &QPushButton::clicked, this, [this] { OpenLineQuery(); });
    connect(btnCacu, &QPushButton::clicked, this, [] { hooks::shared::ShowCalculator(); });
    connect(btnPrint, &QPushButton::clicked, this, &TDocEntryForm::btnPrintClick);
    connect(btnHelp, &QPushButton::clicked, this, &TDocEntryForm::btnHelpClick);
    connect(btnLoc, &QPushButton::clicked, this, &TDocEntryForm::btnLocClick);
    connect(btnInsert, &QPushButton::clicked, this,
            [this] { SMPopupMenuBtn->popup(btnInsert->mapToGlobal(QPoint(0, btnInsert->height()))); });
    connect(btnDelete, &QPushButton::clicked, this, &TDocEntryForm::btnDeleteClick);
    connect(NSelByType, &QAction::triggered, this, &TDocEntryForm::NSelByTypeClick);
    // Shared by the history actions: reads goods and store from the current line at the moment of
    // the click, not when the menu is built. Row 0 is the heading and -1 means no current cell, so
    // below 1 nothing opens.
    const auto lineGoods = [this](LineHistory kind, const std::function<void(const QString&, const QString&, const QString&)>& fn) {
        const int r = StringGrid1->currentRow();
        if (r >= 1)
            fn(cell(LineRole::GoodsId, r), cell(LineRole::GoodsName, r), HistoryStore(kind, r));
    };
    connect(remain, &QAction::triggered, this, [=, this] {
        const int r = StringGrid1->currentRow();
        if (r >= 1)
            ShowLatestStock(cell(LineRole::GoodsId, r), cell(LineRole::GoodsName, r) + cell(LineRole::Pattern, r));
    });
    // The purchase history takes goods only; the store that lineGoods passes along is dropped
    // here.
    connect(indentHis, &QAction::triggered, this, [=] {
        lineGoods(LineHistory::In, [](const QString& id, const QString& n, const QString&) { ShowGoodsInDentHis(id, n); });
    });
    connect(inHis, &QAction::triggered, this,
            [=] { lineGoods(LineHistory::In, [](const QString& id, const QString& n, const QString& s) { ShowGoodsInHis(id, n, s); }); });
    connect(outHis, &QAction::triggered, this,
            [=] { lineGoods(LineHistory::Out, [](const QString& id, const QString& n, const QString& s) { ShowGoodsOutHis(id, n, s); }); });
    connect(inOutHis, &QAction::triggered, this,
            [=] { lineGoods(LineHistory::InOut, [](const QString& id, const QString& n, const QString& s) { ShowInOutHis(id, n, s); }); });
    connect(loc, &QAction::triggered, this, &TDocEntryForm::btnLocClick);
    connect(before, &QAction::triggered, this, &TDocEntryForm::NInsertBeforeClick);
    connect(after, &QAction::triggered, this, &TDocEntryForm::NInsertAfterClick);
    connect(before2, &QAction::triggered, this, &TDocEntryForm::NInsertBeforeClick);
    connect(after2, &QAction::triggered, this, &TDocEntryForm::NInsertAfterClick);
    connect(del, &QAction::triggered, this, &TDocEntryForm::btnDeleteClick);
    connect(copy, &QAction::triggered, this, &TDocEntryForm::NCopyToBoardClick);
    connect(paste, &QAction::triggered, this, &TDocEntryForm::NPasteClick);
    connect(widths, &QAction::triggered, this, &TDocEntryForm::NSetColWidthClick);
    // The menu is brought up to date each time it opens, copying visibility and enabling from the
    // row buttons, so code elsewhere has to switch only the buttons. menuAction() stands for the
    // insert submenu as a whole.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [=, this] {
        paste->setVisible(m_decl.pasteItem && StringGrid1->currentColumn() == col(LineRole::RowRemark));
        for (auto [a, b] : {std::pair{loc, btnLoc}, std::pair{ins->menuAction(), btnInsert}, std::pair{del, btnDelete}}) {
            a->setVisible(b->isVisible());
            a->setEnabled(b->isEnabled());
        }
        NSelByType->setVisible(btnInsert->isVisible());
        const int r = StringGrid1->currentRow();
        // In a loaded document, choosing by type is offered only on a line without a LineKey,
        // since a saved line must not have its goods replaced this way.
        NSelByType->setEnabled(Mode != u'E' || (r >= 1 && cell(LineRole::LineKey, r).trimmed().isEmpty()));
    });
}

TDocEntryForm::~TDocEntryForm() = default;

// With Tab focus only, a mouse click on the button does not take the focus away from the box or
// cell being edited.
QPushButton* TDocEntryForm::MakeBarButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    SetControlTag(b, -1);
    return b;
}

// Outgoing history is asked for with no store; the other kinds are narrowed to the store on the
// line.
QString TDocEntryForm::HistoryStore(LineHistory kind, int row) const
{
    return kind == LineHistory::Out ? QString() : cell(LineRole::StoreId, row);
}

// Swaps the purchase entry of the history submenu for the stock count one. It looks the submenu up
// by the object name given in the constructor, so renaming NHis there would leave a null pointer
// here.
void TDocEntryForm::UseStockCountHistory()
{
    auto* his = PopupMenu1->findChild<QMenu*>(QStringLiteral("NHis"));
    if (auto* indent = his->findChild<QAction*>(QStringLiteral("NIndentHis")))
        his->removeAction(indent);
    auto* chk = new QAction(QStringLiteral("盘点历史"), his);
    chk->setObjectName(QStringLiteral("NChkHis"));
    // The new action goes first. value(0) yields null when the submenu is empty, and
    // insertAction() then simply appends.
    his->insertAction(his->actions().value(0), chk);
    connect(chk, &QAction::triggered, this, [this] {
        const int r = StringGrid1->currentRow();
        if (r >= 1)
            ShowGoodsChkHis(cell(LineRole::GoodsId, r), cell(LineRole::GoodsName, r));
    });
}

// Takes two columns of the bottom grid's first row: with at = 4 the label stands in column 4 and
// the box in 5, so the next free position is 6. The box is read-only because its text is computed.
QLineEdit* TDocEntryForm::AddTotalBox(const char* name, const char* label, const QString& caption, int at)
{
    FormBuilder b(pBottom, m_bottomGrid);
    auto* e = b.make<QLineEdit>(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    m_bottomGrid->addWidget(b.label(label, caption), 0, at);
    m_bottomGrid->addWidget(e, 0, at + 1);
    return e;
}

bool TDocEntryForm::AskSaveColumnWidths()
{
    return TMVarsMsg::AskYesNo(QStringLiteral("确实要保存当前各列的宽度吗？\r\n下次启动本界面时，将以当前保存的列宽来显示各列的宽度。\r\n"
                                              "注：通过鼠标拖动两列的中间可改变列宽"))
           == IDYES;
}

// Reformats the text when editing ends, by the same rule as a unit price cell. Setting the text
// from code does not raise editingFinished, so this cannot call itself; the comparison spares
// listeners a textChanged when nothing differs.
void TDocEntryForm::KeepMoneyFormat(QLineEdit* box)
{
    connect(box, &QLineEdit::editingFinished, box, [box] {
        const QString shown = TypedNumberText(LineRole::UnitPrice, box->text());
        if (shown != box->text())
            box->setText(shown);
    });
}

// Puts a button directly after the given one in its row and returns it disabled, so the caller has
// to enable it when a line allows. If the row is not a QHBoxLayout, the button is created but not
// laid out.
QPushButton* TDocEntryForm::AddHistoryPriceButton(QPushButton* btnLoc, const QString& caption)
{
    auto* b = new QPushButton(caption, btnLoc->parentWidget());
    b->setObjectName(QStringLiteral("btnHisPrice"));
    b->setFocusPolicy(Qt::TabFocus);
    SetControlTag(b, -1);
    b->setEnabled(false);
    if (auto* row = qobject_cast<QHBoxLayout*>(btnLoc->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btnLoc) + 1, b);
    return b;
}

// Both panels keep their field stack in columns 0 to 2. Folding puts shown fields first, so this
// has to run after the parameters have hidden theirs.
void TDocEntryForm::ArrangePanels()
{
    FoldFieldRows(m_headGrid, 0, 3, HeadRows);
    FoldFieldRows(m_bottomGrid, 0, 3, BottomRows);
}

// The panels are folded at the first showing, when FormCreate and the opener have settled which
// fields are visible. Later showings neither fold nor reset the watch, so changes made before the
// window was hidden still count as unsaved.
void TDocEntryForm::showEvent(QShowEvent* event)
{
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    if (first)
        ArrangePanels();
    QWidget::showEvent(event);
    // What the opener put in before the window appeared is the document as loaded.
    if (first)
        m_watch.reset();
}

// Finishes the window once the boxes in ctl are in place. A box the document lacks may be null,
// and each use here checks for that. The grid comes first because the later steps, from
// SetupLineGrid to the event filters, work on it.
void TDocEntryForm::FormCreate()
{
    StringGrid1 = m_lines->create(LineColumns(), GridRows);
    // The grid takes the height the panels leave; they keep their own.
    static_cast<QVBoxLayout*>(layout())->addWidget(StringGrid1, 1);
    layout()->addWidget(pBottom);
    // With a Maximum policy the size hint is the upper limit, so spare height cannot go to the
    // panels.
    for (QWidget* panel : {pHead, pBottom})
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Room for three lines of text and 8 pixels more: at a line spacing of 16 the limit is 3 * 16
    // + 8 = 56.
    if (ctl.remark)
        ctl.remark->setMaximumHeight(ctl.remark->fontMetrics().lineSpacing() * 3 + 8);
    // The position arrives in viewport coordinates; mapping it from the grid itself would shift
    // the menu by the size of the headers.
    connect(StringGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });

    if (!TMVarsForms::NewFormTitle.isEmpty())
        setWindowTitle(TMVarsForms::NewFormTitle);
    TMVarsForms::SetupFormLook(this);
    Reopened = false;
    if (ctl.docDate)
        ctl.docDate->setDate(TMVarsFormat::LogDateValue);
    if (ctl.deliverDate)
        ctl.deliverDate->setDate(TMVarsFormat::LogDateValue);
    SetupLineGrid();
    if (ctl.tax)
        ctl.tax->setVisible(!isYes(SysPara.HideInTax));
    // If the query fails, StoreCount keeps the value it had.
    QString n;
    if (TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aStorePos where ComUnit_ID=?"), {DBVar->CurComUnit_ID}, n))
        StoreCount = n.toInt();
    // The window starts with no document open, so saving, printing and the row buttons are off.
    // SetEditState does not turn them on either; that is left to the code that starts or loads a
    // document.
    TMVarsForms::DisableControls(this, false, 0);
    btnOK->setEnabled(false);
    btnPrint->setEnabled(false);
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
    btnLoc->setEnabled(false);
    if (ctl.partnerId)
        connect(ctl.partnerId, &QLineEdit::textChanged, this, [this] { PartnerChanged(); });
    // Enter in the partner box goes on to the lines.
    for (QLineEdit* e : {ctl.partnerId, ctl.typedPartner})
        if (e)
            connect(e, &QLineEdit::returnPressed, this, [this] {
                StringGrid1->setFocus();
                GoFirstCell();
            });
    // HeaderKeyPress holds the same list and ignores a control that is not on it, so a new header
    // box that needs these keys has to be added in both places.
    for (QWidget* w : std::initializer_list<QWidget*>{ctl.number, ctl.deliverDate, ctl.docDate, ctl.place, ctl.selfNo,
                                                      ctl.handler, ctl.tax, ctl.amtSum, ctl.numSum, ctl.inISum,
                                                      ctl.oddSum, ctl.inTaxSum, ctl.thisSum})
        if (w)
            w->installEventFilter(this);
    // Mouse events reach the viewport and not the grid widget, and eventFilter needs the button
    // release after a column is dragged.
    StringGrid1->viewport()->installEventFilter(this);
    new FuncCaptionFollower(this);
    // Last, so that the dates and defaults filled in above do not count as changes by the user.
    m_watch.reset();
}

void TDocEntryForm::setModified(bool modified)
{
    if (modified)
        m_watch.setModified();
    else
        m_watch.reset();
}

// ---- columns and cells ----

bool TDocEntryForm::ReceiveMode() const { return btnOK->text().contains(QStringLiteral("入库")); }

// Collects what is known about the line and leaves the decision to DocCellSelectable, which sees
// no widgets. A line counts as saved when it has a LineKey and as received when its InINum is not
// zero.
bool TDocEntryForm::CellSelectable(int column, int row) const
{
    // The heading row and column 0 are refused before any role is looked up.
    if (column < 1 || row < 1)
        return column >= 1 && row >= 1;
    DocCellState s;
    s.caption = windowTitle();
    s.mode = Mode;
    // Receiving is recognised by the word in the save button's caption, so changing that caption
    // also changes which cells can be entered and whether DocumentFault runs the receive checks.
    s.receive = ReceiveMode();
    s.simple = SysPara.SysModel == 1;
    s.received = TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, row)) != 0.0;
    s.saved = !cell(LineRole::LineKey, row).trimmed().isEmpty();
    return DocCellSelectable(roleOf(column), s);
}

// ---- set-up ----

void TDocEntryForm::SetupLineGrid()
{
    m_lines->SetupColumns(GridRows);
    // With SysModel 1 the partner is typed as free text, otherwise chosen by id with the name
    // beside it. The boxes trade places by visibility, and all of them continue to exist.
    if (ctl.partnerId) {
        const bool simple = SysPara.SysModel == 1;
        ctl.partnerId->setVisible(!simple);
        if (ctl.partnerName)
            ctl.partnerName->setVisible(!simple);
        if (ctl.typedPartner)
            ctl.typedPartner->setVisible(simple);
    }
    // Without this right the money totals are hidden but still filled by RecalcTotals; FinishLoad
    // does the same for the price and amount columns.
    if (!CurOperator.Power_P1) {
        for (QLineEdit* e : {ctl.amtSum, ctl.inTaxSum})
            if (e)
                e->setVisible(false);
    }
    m_lines->FinishSetup();
}

// Follows a change of the audit state. Choices 0 and 1 count as a decision and stamp the current
// operator and the login date; another choice, or none (-1), clears both boxes. A renewed call
// overwrites what was typed by hand. Only the two buttons may be null.
void TDocEntryForm::ApplyAuditStateChoice(QComboBox* state, QLineEdit* man, QLineEdit* date, QWidget* manBtn,
                                          QWidget* dateBtn)
{
    // The same panel may stand in windows that do not audit; there the stored auditor and date
    // must stay as loaded.
    if (!windowTitle().contains(QStringLiteral("审核")))
        return;
    const bool decided = state->currentIndex() == 0 || state->currentIndex() == 1;
    man->setText(decided ? CurOperator.Operator_Name : QString());
    date->setText(decided ? TMVarsFormat::LogDate : QString());
    const bool manEdit = decided && isYes(SysPara.AuditManEdit);
    const bool dateEdit = decided && isYes(SysPara.AuditDateEdit);
    if (manBtn)
        manBtn->setVisible(manEdit);
    if (dateBtn)
        dateBtn->setVisible(dateEdit);
    man->setEnabled(manEdit);
    date->setEnabled(dateEdit);
}

// An empty text does more than change the hint: it also sets Mode to '0', and with that the grid
// no longer reacts to getting the focus. A text that is not empty leaves Mode alone, so the caller
// has to set it.
void TDocEntryForm::SetOprHint(const QString& text)
{
    if (text.isEmpty()) {
        Mode = QLatin1Char('0');
        pOprHint->setText(QStringLiteral("录入请点击新建"));
    } else {
        pOprHint->setText(text);
    }
}

// Passing false switches saving and the row buttons off, but true does not switch them on. The
// locate and tax buttons copy the state of btnOK, so the caller should set btnOK before calling
// this with true.
void TDocEntryForm::SetEditState(bool editing)
{
    btnAdd->setEnabled(!editing);
    lSelID->setText(QStringLiteral("双击光标所在行选择") + SysPara.GoodsTitle);
    lSelID->setVisible(true);
    if (!editing) {
        btnOK->setEnabled(false);
        btnInsert->setEnabled(false);
        btnDelete->setEnabled(false);
        lSelID->clear();
    }
    btnLoc->setEnabled(btnOK->isEnabled());
    // Looked up by name because not each document has a tax button.
    if (QWidget* tax = findChild<QWidget*>(QStringLiteral("btnTax")))
        tax->setEnabled(btnOK->isEnabled());
    // Called last, so that a form's own adjustments are not overwritten by the settings above.
    EditStateChanged(editing);
}

void TDocEntryForm::btnExitClick() { close(); }

void TDocEntryForm::btnPrintClick()
{
    // While a new document is being entered, the number box does not name a saved one, so the last
    // saved number is printed. In the other modes it is the number shown. Without a number nothing
    // is printed.
    const QString no = Mode == u'A' ? LastSavedNo : (ctl.number ? ctl.number->text().trimmed() : QString());
    if (!no.isEmpty())
        Print(no);
}

void TDocEntryForm::btnHelpClick()
{
    QString text = QStringLiteral("录入新数据时，请先点击 新建 按钮！\r\nF2：              弹出代码选择框\r\nF5：              保存\r\n");
    // The row keys are explained only where rows can be inserted at all.
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    text += QStringLiteral("\r\n");
    TMVarsMsg::ShowHelp(text);
}

void TDocEntryForm::btnLocClick()
{
    // The picker serves here as a search box: the chosen id is looked for in the goods column and
    // no line is changed. The filter leaves out ids that start with 'FW', with the substring
    // written for the database in use.
    const PickedRow picked = PickGoods(QString(), QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                             + QStringLiteral(")<>'FW' "), QLatin1Char('M'));
    const QString id = picked.text("Material_ID");
    if (!id.isEmpty() && col(LineRole::GoodsId) >= 0)
        TMVarsGrid::LocateGridRow(id, StringGrid1, col(LineRole::GoodsId));
}

void TDocEntryForm::NInsertBeforeClick()
{
    // The menu actions lead here too, not only the button, so the state of the button is checked
    // again: hiding or disabling btnInsert closes each of these ways.
    if (!btnInsert->isVisible() || !btnInsert->isEnabled())
        return;
    TMVarsGrid::InsertGridRow(StringGrid1);
    applyCellLook(1);
}

void TDocEntryForm::NInsertAfterClick()
{
    if (!btnInsert->isVisible() || !btnInsert->isEnabled())
        return;
    TMVarsGrid::InsertGridRowBelow(StringGrid1);
    applyCellLook(1);
}

// Removes the current line in one of two ways. A line that is not yet in the database just leaves
// the grid after a question; a saved line of a loaded document is deleted from the database at
// once, without waiting for the save button.
void TDocEntryForm::btnDeleteClick()
{
    if (!btnDelete->isVisible() || !btnDelete->isEnabled())
        return;
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    // Outside mode 'E', or without a LineKey, there is nothing in the database to delete. The
    // totals are renewed only if the user agreed.
    if (Mode != u'E' || cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
            RecalcTotals();
        return;
    }
    // Goods already received against this line would lose the line they belong to.
    if (TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, row)) != 0.0) {
        TMVarsMsg::ShowWarning(QStringLiteral("已入过库，不能删除！"));
        return;
    }
    // This holds for saved lines only; an unsaved first line has already been dealt with above.
    if (row == 1) {
        TMVarsMsg::ShowWarning(QStringLiteral("不能删除第一行！"));
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("警告！第") + QString::number(row) + QStringLiteral("行将被直接删除，继续吗？"))
        != IDYES)
        return;
    // The row goes only once the line is gone from the database: a failed delete keeps it shown.
    if (!DeleteSavedLine(row))
        return;
    TMVarsGrid::DeleteGridRow(StringGrid1);
    RecalcTotals();
    // The database has already changed, so the flag is set even if the user now leaves without
    // saving.
    DBVar->DocSaved = true;
    // The cursor stays at the same row number, or goes to the last row if that one is gone: after
    // deleting row 4 with a row count of 4 left, min(4, 3) gives row 3.
    setCurrent(LineRole::RowRemark, qMin(row, StringGrid1->rowCount() - 1));
}

void TDocEntryForm::btnTaxClick() { ApplyTaxToAll(); }

void TDocEntryForm::NCopyToBoardClick()
{
    const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
    // Row 0 and column 0 are allowed here, so a heading can be copied too; pasting below starts at
    // 1 to leave them unchanged.
    if (r >= 0 && c >= 0)
        QApplication::clipboard()->setText(GridCell(StringGrid1, c, r));
}

void TDocEntryForm::NPasteClick()
{
    const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
    // The whole clipboard text goes into one cell, without splitting at tabs or line breaks. Which
    // column offers pasting is decided where the menu opens.
    if (r >= 1 && c >= 1)
        SetGridCell(StringGrid1, c, r, QApplication::clipboard()->text());
}

// ---- column widths ----

void TDocEntryForm::NSetColWidthClick()
{
    if (!AskSaveColumnWidths())
        return;
    m_lines->SaveColumnWidths();
    TMVarsMsg::ShowInfo(QStringLiteral("列宽保存完毕！"));
}

const QStringList& TDocEntryForm::WidthKeyOrder() const { return DocWidthKeyOrder(); }

// ---- totals ----

QString TDocEntryForm::FormatLineAmt(double amt) const { return TMVarsFormat::FormatAmtPlain(amt); }

// Recomputes the amount and open quantity of each line that has a goods name, then the total
// boxes. For quantity 10, price 2.5, tax rate 0.13 and 4 received, the amount is 25, with tax
// 28.25, and 6 remain open. Returns false at the first quantity out of range; the lines before it
// are then already updated, while the total boxes keep their old text.
bool TDocEntryForm::RecalcTotals()
{
    btnLoc->setEnabled(true);
    double amt = 0, taxAmt = 0, num = 0, inI = 0, thisSum = 0;
    int lines = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        ++lines;
        const QString q = cell(LineRole::Num, r);
        if (!TMVarsFormat::CheckNumLimit(q)) {
            TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
            return false;
        }
        const double n = TMVarsFormat::SafeStrToFloat(q);
        const double a = n * TMVarsFormat::SafeStrToFloat(cell(LineRole::UnitPrice, r));
        const double rec = TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, r));
        setCell(LineRole::Amt, r, FormatLineAmt(a));
        // The sum uses the unformatted product, not the text just put in the cell, so formatting
        // does not add up line by line.
        amt += a;
        taxAmt += a * (1 + TMVarsFormat::SafeStrToFloat(cell(LineRole::TaxRate, r)));
        setCell(LineRole::OddNum, r, TMVarsFormat::FormatNum(n - rec));
        num += n;
        inI += rec;
        thisSum += TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, r));
    }
    if (ctl.amtSum)
        ctl.amtSum->setText(TMVarsFormat::FormatAmtPlain(amt));
    if (ctl.numSum)
        ctl.numSum->setText(TMVarsFormat::FormatNum(num));
    if (ctl.inISum)
        ctl.inISum->setText(TMVarsFormat::FormatNum(inI));
    if (ctl.oddSum)
        ctl.oddSum->setText(TMVarsFormat::FormatNum(num - inI));
    if (ctl.inTaxSum)
        ctl.inTaxSum->setText(TMVarsFormat::FormatAmt(taxAmt));
    // Skipped while the box is hidden, so its text then stays as it was.
    if (ctl.thisSum && ctl.thisSum->isVisible())
        ctl.thisSum->setText(TMVarsFormat::FormatNum(thisSum));
    lSelID->setText(QStringLiteral("共计：") + QString::number(lines) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    return true;
}

// Writes the rate chosen in the header into each line that has goods, after a question, and renews
// the totals. An empty choice does nothing.
void TDocEntryForm::ApplyTaxToAll()
{
    if (!StringGrid1->isEnabled() || !ctl.tax)
        return;
    const QString text = ctl.tax->currentText().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        ctl.tax->setFocus();
        return;
    }
    if (!(rate > 0 && rate < 1)) {
        TMVarsMsg::ShowWarning(QStringLiteral("税率只能在0到1之间！"));
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("当前单据的所有税率都将被设置为") + text + QStringLiteral("，继续吗？")) != IDYES)
        return;
    // Lines get the text as typed, not the parsed number, so the cells show just what the user
    // entered.
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            setCell(LineRole::TaxRate, r, text);
    RecalcTotals();
}

// ---- goods and warehouses ----

void TDocEntryForm::NSelByTypeClick()
{
    const SelByTypeResult chosen =
        SelectGoodsByType(this, NSelByType->text(), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    const int kind = chosen.kind;
    const QList<QVariantMap>& records = chosen.records;
    // Checked before the wait cursor is set. From there to restoreOverrideCursor() no path may
    // return, or the wait cursor would stay on.
    if (kind < 0 || records.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Either an id or a name makes a line taken, as a line may carry typed goods without an id.
    const auto lineTaken = [this] {
        const int r = StringGrid1->currentRow();
        return !cell(LineRole::GoodsId, r).trimmed().isEmpty() || !cell(LineRole::GoodsName, r).trimmed().isEmpty();
    };
    // The loop works on the current row, so without one the first line is made current.
    if (StringGrid1->currentRow() < 1)
        setCurrent(LineRole::GoodsName, 1);
    // Backwards, each record put at the current row, leaves the goods in list order.
    for (int i = records.size() - 1; i >= 0; --i) {
        // The first record handled may use the current line if that is blank; after that the line
        // is taken, and a new one is inserted in front. Goods A, B, C chosen on row 3 go in as C,
        // then B, then A, and end up in rows 3, 4 and 5 as A, B, C.
        if (kind != 1 || i == records.size() - 1) {
            if (lineTaken())
                TMVarsGrid::InsertGridRow(StringGrid1);
            else if (kind != 1 && i != records.size() - 1)
                StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        }
        applyCellLook(1);
        const int row = StringGrid1->currentRow();
        m_lines->FillGoods(row, records[i]);
        m_lines->updateStock(row);
        // Kind 1 fills a single line, from the last record of the list.
        if (kind == 1)
            break;
    }
    QApplication::restoreOverrideCursor();
    // The quantity is what the user has to enter next.
    const int row = StringGrid1->currentRow();
    if (!cell(LineRole::GoodsName, row).trimmed().isEmpty())
        setCurrent(LineRole::Num, row);
    TMVarsGrid::NumberGridRows(StringGrid1);
    RecalcTotals();
    btnOK->setEnabled(true);
}

// ---- keys ----

void TDocEntryForm::AddLineGrid(QTableWidget* grid, LineGridKeys keys)
{
    // Further grids get their typing rules from their own GridTyping object; eventFilter finds it
    // by comparing the grid, so a grid that is not added here gets no such handling.
    m_extraGrids.push_back(std::make_unique<GridTyping>(grid, std::move(keys)));
    grid->installEventFilter(this);
}

// Returning true keeps the event from the control, false or the base call lets it through. Extra
// grids are asked first, then the main grid, and the header boxes last, so a key pressed in a grid
// never reaches the header rules.
bool TDocEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (const auto& typing : m_extraGrids)
            if (watched == typing->grid())
                return typing->KeyPress(static_cast<QKeyEvent*>(event));
    if (watched == StringGrid1) {
        if (event->type() == QEvent::KeyPress)
            return GridKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Holding a key down produces releases marked as repeats; only the real one at the end
            // is acted on.
            if (!k->isAutoRepeat())
                GridKeyUp(k);
            return false;
        }
        // Not while idle or disabled. There is no return here, so the grid still gets its own
        // focus event.
        if (event->type() == QEvent::FocusIn && StringGrid1->isEnabled() && Mode != u'0')
            enterGrid();
    }
    // Sizing by mouse must not uncover the bar-code column.
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease && col(LineRole::BarNo) >= 0
        && !isYes(SysPara.ScanBar))
        StringGrid1->setColumnHidden(col(LineRole::BarNo), true);
    if (event->type() == QEvent::KeyPress && HeaderKeyPress(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == ctl.selfNo && event->type() == QEvent::FocusIn) {
        // The prefix stands in the edit: the caret goes after it, nothing selected.
        static_cast<QObject*>(ctl.selfNo)->event(event);
        ctl.selfNo->deselect();
        ctl.selfNo->end(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Decides on a key pressed in a header box: true means it is used up, either because Enter moved
// the focus or because the character is not allowed there.
bool TDocEntryForm::HeaderKeyPress(QObject* watched, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
    auto* control = qobject_cast<QWidget*>(watched);
    const std::initializer_list<QObject*> header{ctl.number, ctl.deliverDate, ctl.docDate, ctl.place, ctl.selfNo,
                                                 ctl.handler, ctl.tax, ctl.amtSum, ctl.numSum, ctl.inISum,
                                                 ctl.oddSum, ctl.inTaxSum, ctl.thisSum};
    // Boxes the document lacks are null in the list and match nothing, because the watched object
    // is not null.
    if (!control || std::find(header.begin(), header.end(), watched) == header.end())
        return false;
    // Only Enter is handled for this date. If there is no place box to go to, the key is left to
    // the date edit.
    if (watched == ctl.deliverDate) {
        if (enter && ctl.place)
            ctl.place->setFocus(Qt::TabFocusReason);
        return enter && ctl.place;
    }
    if (enter) {
        TMVarsForms::FocusNext(control);
        return true;
    }
    // Backspace, arrows and Ctrl combinations carry no printable character and must pass, or the
    // box could not be edited.
    if (typed.isNull() || !typed.isPrint())
        return false;
    if (watched == ctl.number)
        return !typed.isDigit();
    const bool numeric = watched == ctl.tax || watched == ctl.amtSum || watched == ctl.numSum || watched == ctl.inISum
                         || watched == ctl.oddSum || watched == ctl.inTaxSum || watched == ctl.thisSum;
    if (!numeric)
        return false;
    // The tax control is a combo box and has to be asked for its text differently. The cast relies
    // on the other numeric controls being line edits; one of another type would need a branch of
    // its own.
    const QString text = watched == ctl.tax ? ctl.tax->currentText() : static_cast<QLineEdit*>(control)->text();
    return TMVarsFormat::IsBadNumKey(typed, text);
}

void TDocEntryForm::keyPressEvent(QKeyEvent* event)
{
    // Tied to the state of btnOK, so the key can save only when the button could.
    if (event->key() == Qt::Key_F5 && btnOK->isEnabled()) {
        btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs at each change of the id, typing included, so the name is looked up for partial ids too. An
// empty id clears the name without a lookup.
void TDocEntryForm::PartnerChanged()
{
    const QString id = ctl.partnerId->text().trimmed();
    if (QWidget* his = findChild<QWidget*>(QStringLiteral("btnSupHis")))
        his->setVisible(!id.isEmpty());
    if (ctl.partnerName)
        ctl.partnerName->setText(id.isEmpty() ? QString() : PartnerName(id));
}

// ---- checks and save ----

void TDocEntryForm::focusCell(LineRole role, int row)
{
    StringGrid1->setFocus();
    setCurrent(role, row);
}

// Runs the checks in order and returns the first fault, or nothing when the document may be saved.
// It also changes the form on the way: a blank handler, tax rates and create dates are filled in
// and numbers are rewritten, so it should run right before saving. Where the user answered no to a
// question, the fault carries no text, as there is nothing left to tell.
std::optional<Fault> TDocEntryForm::DocumentFault()
{
    const QString goods = SysPara.GoodsTitle;
    // The dates are compared as text, which is right only while both have the same sortable
    // layout, year first and padded with zeros.
    if (ctl.docDate && TMVarsFormat::DateToText(ctl.docDate->date()) > TMVarsFormat::LogDate) {
        if (TMVarsMsg::AskWarning(QStringLiteral("开单日期 大于 系统日期") + TMVarsFormat::LogDate + QStringLiteral("，保存吗？")) != IDYES)
            return AnsweredFault({});
    }
    if (ctl.number && ctl.number->text().trimmed().isEmpty()) {
        return ControlFault(MsgKind::Info, ctl.numberLabel + QStringLiteral("不能为空！"), ctl.number->objectName());
    }
    // The first line must be filled. Normally that means a goods id; with SysModel 1 goods are
    // typed in, so the check below asks for a name instead.
    if (SysPara.SysModel != 1 && cell(LineRole::GoodsId, 1).trimmed().isEmpty()) {
        return cellFault(MsgKind::Warning, QStringLiteral("请双击光标所在处选择") + goods + QStringLiteral("！"),
                         LineRole::GoodsId, 1);
    }
    if (SysPara.SysModel == 1 && cell(LineRole::GoodsName, 1).trimmed().isEmpty()) {
        return cellFault(MsgKind::Warning, QStringLiteral("第一行必须输入") + goods + QStringLiteral("！"),
                         LineRole::GoodsName, 1);
    }
    if (std::optional<Fault> f = HeaderChecks())
        return f;
    if (ReceiveMode())
        if (std::optional<Fault> f = m_lines->ReceiveFault())
            return f;
    double sum = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            sum += TMVarsFormat::SafeStrToFloat(cell(LineRole::Num, r));
    // Looks at the sum, not at single lines, so quantities of 5 and -5 bring up the question as
    // well.
    if (sum == 0 && TMVarsMsg::AskYesNo(QStringLiteral("数量合计为零，确实要保存吗？")) != IDYES) {
        return answeredAt(LineRole::Num, 1);
    }
    if (ctl.amtSum)
        ctl.amtSum->setText(TMVarsFormat::CheckNumText(ctl.amtSum->text()));
    if (ctl.handler && ctl.handler->text().trimmed().isEmpty())
        ctl.handler->setText(CurOperator.Operator_Name);
    const int numCol = col(LineRole::Num);
    // columns() has no entry for grid column 0, so a quantity in grid column 5 has its caption at
    // index 4. Without such a column the caption stays empty.
    const DocLineRules rules{Mode, SysPara.SysModel == 1, col(LineRole::StoreName) >= 0, isShown(LineRole::RowRemark),
                             numCol >= 1 ? m_lines->columns()[numCol - 1].caption.trimmed() : QString(), goods,
                             SysPara.OriginTitle};
    // Entry r - 1 belongs to grid row r, blank rows included; the loop below depends on that.
    DocLines lines = ReadLines();
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        // Tested on the text as typed, before CheckNumText rewrites the cells below; afterwards
        // the user's own entry could no longer be judged.
        if (const std::optional<LineRefusal> n = LineNumberRefusal(lines[r - 1]))
            return cellFault(n->box, n->text, n->role, r);
        // Where the tax rate is not shown per line, the one in the header applies to each line.
        if (!isYes(SysPara.ViewTax) && ctl.tax)
            setCell(LineRole::TaxRate, r, ctl.tax->currentText());
        if (!SQLLang.EmptyDate.isEmpty() && col(LineRole::CreateDate) >= 0 && cell(LineRole::CreateDate, r).trimmed().isEmpty())
            setCell(LineRole::CreateDate, r, SQLLang.EmptyDate);
        for (LineRole role : {LineRole::Num, LineRole::InINum, LineRole::TaxRate, LineRole::UnitPrice, LineRole::Amt,
                              LineRole::OddNum, LineRole::RemainNum, LineRole::LowestPrice})
            if (col(role) >= 0)
                setCell(role, r, TMVarsFormat::CheckNumText(cell(role, r)));
        // The checks below see the line as it will be saved; the later lines are still as typed.
        if (const std::optional<LineRefusal> n = LineRefusalOf(m_lines->lineAt(r), rules))
            return cellFault(n->box, n->text, n->role, r);
        if (std::optional<Fault> f = RowChecks(r))
            return f;
        // The entry read before the loop is out of date after the changes above, and the search
        // for repeats must compare this line as it will be saved.
        lines[r - 1] = m_lines->lineAt(r);
        // The result is an index into lines, negative if there is no repeat; adding 1 gives the
        // grid row, so index 3 is row 4.
        if (const int j = RepeatedLine(lines, r - 1); j >= 0) {
            const QString text = RepeatedLineText(lines[r - 1], lines[j], goods);
            // A new document puts the cursor on the later line; a loaded one only on the grid.
            if (Mode == u'A')
                return cellFault(MsgKind::Info, text, SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId, j + 1);
            return ControlFault(MsgKind::Info, text, StringGrid1->objectName());
        }
    }
    return std::nullopt;
}

// Returns true when there is a fault, so true means do not save.
bool TDocEntryForm::CheckInput()
{
    const std::optional<Fault> f = DocumentFault();
    if (f)
        ReportFault(this, *f, [this](int row, int c) { focusFaultCell(row, c); });
    return f.has_value();
}

void TDocEntryForm::focusFaultCell(int row, int column)
{
    StringGrid1->setFocus();
    if (column >= 0)  // a role without a column: the grid only
        setCurrent(roleOf(column), row);
}

// Stores the column number in place of the role; a role without a column gives a negative number,
// and focusFaultCell then moves the focus to the grid only.
Fault TDocEntryForm::cellFault(MsgKind box, const QString& text, LineRole role, int row) const
{
    return CellFault(box, text, row, col(role));
}

Fault TDocEntryForm::answeredAt(LineRole role, int row) const
{
    return AnsweredFault({QString(), row, col(role)});
}

// A condition to be appended to an existing where clause, hence the leading "and". It keeps to
// suppliers of the current unit and leaves out the unit itself and one fixed id. The unit id is
// quoted because it becomes part of the SQL text.
QString TDocEntryForm::SupplierPickFilter()
{
    const QString unit = SQLLang.Quote(DBVar->CurComUnit_ID);
    return QStringLiteral(" and ComUnit_ID=") + unit + QStringLiteral(" and SupplierCom_ID<>") + unit
           + QStringLiteral(" and SupplierCom_ID<>'qch001' ");
}

QString TDocEntryForm::SupplierName(const QString& id)
{
    return TMVarsSql::SqlText(QStringLiteral("select SupplierCom_Name from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=?"),
                              {id, DBVar->CurComUnit_ID});
}

QString TDocEntryForm::CloseKey() const { return m_decl.openKey; }

// ---- reopening ----

void TDocEntryForm::LoadHeader(const QVariantMap& row)
{
    // Each column goes to the control named "e" plus the column name, so Work_Man fills eWork_Man.
    // The match is case-sensitive, and a column without a control is skipped; renaming a control
    // therefore silently stops it from being loaded.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(QLatin1Char('e') + it.key());
        if (!w)
            continue;
        // A value that does not read as a plain date, such as text with a time in it, is tried as
        // a date and time.
        if (auto* date = qobject_cast<QDateEdit*>(w))
            date->setDate(it.value().toDate().isValid() ? it.value().toDate() : it.value().toDateTime().date());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(TMVarsFormat::ZeroToEmpty(it.value().toString().trimmed()));
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            memo->setPlainText(it.value().toString());
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(it.value().toString().trimmed());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentText(it.value().toString().trimmed());
    }
    if (SysPara.SysModel == 1 && ctl.typedPartner) {
        // The free-text box has no column of its own name, so it takes a supplier column ending in
        // _Name. If several match, the last one in key order wins.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().endsWith(QStringLiteral("_Name"), Qt::CaseInsensitive) && it.key().contains(QStringLiteral("Supplier")))
                ctl.typedPartner->setText(it.value().toString().trimmed());
    }
    if (ctl.handler && isYes(SysPara.HandleManIsOpr))
        ctl.handler->setEnabled(false);
}

bool TDocEntryForm::LoadLines(const QString& sql, const QVariantList& values) { return m_lines->Load(sql, values); }

// To be called once header and lines are in, as it computes the totals from the grid.
void TDocEntryForm::FinishLoad()
{
    // A reopened document shows no lowest earlier price.
    if (col(LineRole::LowestPrice) >= 0)
        StringGrid1->setColumnHidden(col(LineRole::LowestPrice), true);
    if (!CurOperator.Power_P1)
        for (LineRole r : {LineRole::UnitPrice, LineRole::Amt})
            if (col(r) >= 0)
                StringGrid1->setColumnHidden(col(r), true);
    RecalcTotals();
    // After RecalcTotals, because that writes cells and boxes, which must not make a freshly
    // loaded document look changed.
    m_watch.reset();
}

// A name that no control has is ignored, so shared code may name boxes that only some documents
// have.
void TDocEntryForm::setControlEnabled(const QString& name, bool enabled)
{
    if (QWidget* w = findChild<QWidget*>(name))
        w->setEnabled(enabled);
}

// Works on line edits only; a control of another type with this name stays as it is.
void TDocEntryForm::setControlReadOnly(const QString& name, bool readOnly)
{
    if (auto* e = findChild<QLineEdit*>(name))
        e->setReadOnly(readOnly);
}

void TDocEntryForm::setControlVisible(const QString& name, bool visible)
{
    if (QWidget* w = findChild<QWidget*>(name))
        w->setVisible(visible);
}

} // namespace shared
