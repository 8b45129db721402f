#include "shared/docentry/tdocentryform.h"
#include "shared/docentry/tselbytype_f.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/funccaption.h"
#include "core/gbk.h"
#include "core/globals.h"
#include "core/hooks/shared.h"
#include "core/inifile.h"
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
#include "shared/docentry/panelfold.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/expiryrules.h"

namespace shared {

struct TDocEntryForm::Private {
    QList<LineColumn> columns;
    QHash<int, int> colOf;  // role -> grid column
    bool guard = false;     // a cell change made by the form itself
    int lastRow = 1;
    int lastCol = 1;
    // The cell being edited: typed keys go after its text. Any other current cell shows its text
    // selected, and the first key typed replaces it.
    int editRow = -1;
    int editCol = -1;
};

namespace {

QPushButton* docButton(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::TabFocus);
    SetControlTag(b, -1);
    row->addWidget(b);
    return b;
}

QAction* docAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

bool isYes(const QString& v) { return v == QLatin1String("Y"); }

// A typed number in a quantity or price cell, in the format the loaded lines and the totals show
// (quantities as TMVarsFormat::FormatNum, prices as money without separators); the text as typed when it
// is no number or zero (a zero's blank form would change what the checks see).
QString typedNumberText(LineRole role, const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || v == 0.0 || !std::isfinite(v))
        return text;
    switch (role) {
    case LineRole::Num:
    case LineRole::ThisNum:
        return TMVarsFormat::FormatNum(v);
    case LineRole::UnitPrice:
    case LineRole::PriceBefore:
        return TMVarsFormat::FormatAmtPlain(v);
    default:
        return text;
    }
}

} // namespace

TDocEntryForm::TDocEntryForm(const DocEntryDeclaration& declaration, QWidget* parent)
    : QWidget(parent), d(new Private), m_decl(declaration)
{
    setObjectName(m_decl.formClass);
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
    const auto lineGoods = [this](const std::function<void(const QString&, const QString&, const QString&)>& fn) {
        const int r = StringGrid1->currentRow();
        if (r >= 1)
            fn(cell(LineRole::GoodsId, r), cell(LineRole::GoodsName, r), cell(LineRole::StoreId, r));
    };
    connect(remain, &QAction::triggered, this, [=, this] {
        const int r = StringGrid1->currentRow();
        if (r >= 1)
            ShowLatestStock(cell(LineRole::GoodsId, r), cell(LineRole::GoodsName, r) + cell(LineRole::Pattern, r));
    });
    connect(indentHis, &QAction::triggered, this,
            [=] { lineGoods([](const QString& id, const QString& n, const QString&) { ShowGoodsInDentHis(id, n); }); });
    connect(inHis, &QAction::triggered, this,
            [=] { lineGoods([](const QString& id, const QString& n, const QString& s) { ShowGoodsInHis(id, n, s); }); });
    connect(outHis, &QAction::triggered, this,
            [=] { lineGoods([](const QString& id, const QString& n, const QString&) { ShowGoodsOutHis(id, n, {}); }); });
    connect(inOutHis, &QAction::triggered, this,
            [=] { lineGoods([](const QString& id, const QString& n, const QString& s) { ShowInOutHis(id, n, s); }); });
    connect(loc, &QAction::triggered, this, &TDocEntryForm::btnLocClick);
    connect(before, &QAction::triggered, this, &TDocEntryForm::NInsertBeforeClick);
    connect(after, &QAction::triggered, this, &TDocEntryForm::NInsertAfterClick);
    connect(before2, &QAction::triggered, this, &TDocEntryForm::NInsertBeforeClick);
    connect(after2, &QAction::triggered, this, &TDocEntryForm::NInsertAfterClick);
    connect(del, &QAction::triggered, this, &TDocEntryForm::btnDeleteClick);
    connect(copy, &QAction::triggered, this, &TDocEntryForm::NCopyToBoardClick);
    connect(paste, &QAction::triggered, this, &TDocEntryForm::NPasteClick);
    connect(widths, &QAction::triggered, this, &TDocEntryForm::NSetColWidthClick);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [=, this] {
        paste->setVisible(m_decl.pasteItem && StringGrid1->currentColumn() == col(LineRole::RowRemark));
        for (auto [a, b] : {std::pair{loc, btnLoc}, std::pair{ins->menuAction(), btnInsert}, std::pair{del, btnDelete}}) {
            a->setVisible(b->isVisible());
            a->setEnabled(b->isEnabled());
        }
        NSelByType->setVisible(btnInsert->isVisible());
        const int r = StringGrid1->currentRow();
        NSelByType->setEnabled(Mode != u'E' || (r >= 1 && cell(LineRole::LineKey, r).trimmed().isEmpty()));
    });
}

TDocEntryForm::~TDocEntryForm() { delete d; }

void TDocEntryForm::KeepMoneyFormat(QLineEdit* box)
{
    connect(box, &QLineEdit::editingFinished, box, [box] {
        const QString shown = typedNumberText(LineRole::UnitPrice, box->text());
        if (shown != box->text())
            box->setText(shown);
    });
}

void TDocEntryForm::ArrangePanels()
{
    FoldFieldRows(m_headGrid, 0, 3, HeadRows);
    FoldFieldRows(m_bottomGrid, 0, 3, BottomRows);
}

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

void TDocEntryForm::FormCreate()
{
    d->columns = LineColumns();
    for (int i = 0; i < d->columns.size(); ++i)
        d->colOf.insert(static_cast<int>(d->columns[i].role), i + 1);
    QStringList titles{QString()};
    for (const LineColumn& c : d->columns)
        titles << c.caption;
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), GridRows, titles.size(), titles);
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1->installEventFilter(this);
    // The grid takes the height the panels leave; they keep their own.
    static_cast<QVBoxLayout*>(layout())->addWidget(StringGrid1, 1);
    layout()->addWidget(pBottom);
    for (QWidget* panel : {pHead, pBottom})
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    if (ctl.remark)
        ctl.remark->setMaximumHeight(ctl.remark->fontMetrics().lineSpacing() * 3 + 8);
    connect(StringGrid1, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        // A double click that the member's command leaves without effect edits the cell in place.
        const auto before = cellSnapshot();
        GridDoubleClick();
        if (cellSnapshot() == before)
            editCellInPlace();
    });
    // A number typed into a cell takes its column's format once the cursor leaves it.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column, int prevRow, int prevCol) {
        if (prevRow < 1 || prevCol < 1 || (row == prevRow && column == prevCol))
            return;
        const QString typed = GridCell(StringGrid1, prevCol, prevRow);
        const QString shown = typedNumberText(roleOf(prevCol), typed);
        if (shown == typed)
            return;
        SetGridCell(StringGrid1, prevCol, prevRow, shown);
        if (TMVarsFormat::SafeStrToFloat(shown) != TMVarsFormat::SafeStrToFloat(typed))
            RecalcTotals();  // the amounts follow the value as shown
    });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column, int prevRow, int prevCol) {
        d->editRow = d->editCol = -1;
        if (d->guard || row < 0 || column < 0)
            return;
        if (!CellSelectable(column, row)) {
            d->guard = true;
            StringGrid1->setCurrentCell(prevRow >= 0 ? prevRow : d->lastRow, prevCol >= 0 ? prevCol : d->lastCol);
            d->guard = false;
            return;
        }
        d->lastRow = row;
        d->lastCol = column;
    });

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
    QString n;
    if (TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aStorePos where ComUnit_ID=?"), {DBVar->CurComUnit_ID}, n))
        StoreCount = n.toInt();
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
    for (QWidget* w : std::initializer_list<QWidget*>{ctl.number, ctl.deliverDate, ctl.docDate, ctl.place, ctl.selfNo,
                                                      ctl.handler, ctl.tax, ctl.amtSum, ctl.numSum, ctl.inISum,
                                                      ctl.oddSum, ctl.inTaxSum, ctl.thisSum})
        if (w)
            w->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    new FuncCaptionFollower(this);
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

int TDocEntryForm::col(LineRole role) const { return d->colOf.value(static_cast<int>(role), -1); }

QString TDocEntryForm::cell(LineRole role, int row) const
{
    const int c = col(role);
    return c < 0 ? QString() : GridCell(StringGrid1, c, row);
}

void TDocEntryForm::setCell(LineRole role, int row, const QString& text)
{
    const int c = col(role);
    if (c >= 0 && row >= 1 && row < StringGrid1->rowCount())
        SetGridCell(StringGrid1, c, row, text);
}

DocLines TDocEntryForm::ReadLines() const
{
    DocLines lines;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        DocLine line;
        line.row = r;
        for (const LineColumn& c : d->columns)
            line.set(c.role, cell(c.role, r));
        lines.append(line);
    }
    return lines;
}

void TDocEntryForm::WriteLines(const DocLines& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const int r = lines[i].row > 0 ? lines[i].row : i + 1;
        if (StringGrid1->rowCount() <= r)
            StringGrid1->setRowCount(r + 1);
        for (const LineColumn& c : d->columns)
            setCell(c.role, r, lines[i].text(c.role));
    }
}

LineRole TDocEntryForm::roleOf(int column) const
{
    return column >= 1 && column <= d->columns.size() ? d->columns[column - 1].role : LineRole::RowRemark;
}

bool TDocEntryForm::isShown(LineRole role) const
{
    const int c = col(role);
    return c >= 0 && !StringGrid1->isColumnHidden(c);
}

bool TDocEntryForm::ReceiveMode() const { return btnOK->text().contains(QStringLiteral("入库")); }

bool TDocEntryForm::CellSelectable(int column, int row) const
{
    if (column < 1 || row < 1)
        return column >= 1 && row >= 1;
    DocCellState s;
    s.caption = windowTitle();
    s.mode = Mode;
    s.receive = ReceiveMode();
    s.simple = SysPara.SysModel == 1;
    s.received = TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, row)) != 0.0;
    s.saved = !cell(LineRole::LineKey, row).trimmed().isEmpty();
    return DocCellSelectable(roleOf(column), s);
}

void TDocEntryForm::setCurrent(LineRole role, int row)
{
    const int c = col(role);
    if (c < 0 || row < 1 || row >= StringGrid1->rowCount())
        return;
    d->guard = true;
    StringGrid1->setCurrentCell(row, c);
    d->guard = false;
    d->lastRow = row;
    d->lastCol = c;
}

void TDocEntryForm::moveRight()
{
    const int r = StringGrid1->currentRow();
    for (int c = StringGrid1->currentColumn() + 1; c < StringGrid1->columnCount(); ++c) {
        if (StringGrid1->isColumnHidden(c))
            continue;
        if (CellSelectable(c, r))
            StringGrid1->setCurrentCell(r, c);
        return;
    }
}

// ---- set-up ----

void TDocEntryForm::SetupLineGrid()
{
    TMVarsGrid::ClearGridRows(StringGrid1, GridRows);
    const QFontMetrics fm(StringGrid1->font());
    int autoCols = 0;
    for (int i = 0; i < d->columns.size(); ++i) {
        const LineColumn& c = d->columns[i];
        const bool shown = !c.shown || c.shown();
        StringGrid1->setColumnHidden(i + 1, !shown);
        if (shown) {
            StringGrid1->setColumnWidth(i + 1, qMax(24, 8 * gbk::byteLength(c.caption)));
            ++autoCols;
        }
        const Qt::Alignment a = c.align == CellAlign::Right ? Qt::AlignRight : c.align == CellAlign::Centre
                                                                             ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft;
        StringGrid1->setProperty(("align" + QByteArray::number(i + 1)).constData(), int(a));
    }
    if (col(LineRole::GoodsId) >= 0) {
        if (SysPara.SysModel == 1)
            StringGrid1->setColumnHidden(col(LineRole::GoodsId), true);
        else if (isYes(SysPara.FourDir))
            StringGrid1->setColumnWidth(col(LineRole::GoodsId), 75);
    }
    if (ctl.partnerId) {
        const bool simple = SysPara.SysModel == 1;
        ctl.partnerId->setVisible(!simple);
        if (ctl.partnerName)
            ctl.partnerName->setVisible(!simple);
        if (ctl.typedPartner)
            ctl.typedPartner->setVisible(simple);
    }
    if (!CurOperator.Power_P1) {
        for (QLineEdit* e : {ctl.amtSum, ctl.inTaxSum})
            if (e)
                e->setVisible(false);
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    applyCellLook(1);
    LoadColumnWidths();
    GoFirstCell();
}

void TDocEntryForm::applyCellLook(int fromRow)
{
    for (int r = qMax(1, fromRow); r < StringGrid1->rowCount(); ++r)
        for (int i = 0; i < d->columns.size(); ++i) {
            QTableWidgetItem* it = StringGrid1->item(r, i + 1);
            if (!it) {
                it = new QTableWidgetItem;
                StringGrid1->setItem(r, i + 1, it);
            }
            const LineColumn& c = d->columns[i];
            it->setForeground(c.color);
            it->setTextAlignment(c.align == CellAlign::Right    ? Qt::AlignRight | Qt::AlignVCenter
                                 : c.align == CellAlign::Centre ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
            if (CurOperator.GridColor.isValid())
                it->setBackground(CurOperator.GridColor);
        }
}

void TDocEntryForm::GoFirstCell()
{
    LineRole r = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        r = LineRole::GoodsName;
    else if (isYes(SysPara.ScanBar))
        r = LineRole::BarNo;
    setCurrent(r, 1);
}

void TDocEntryForm::ApplyAuditStateChoice(QComboBox* state, QLineEdit* man, QLineEdit* date, QWidget* manBtn,
                                          QWidget* dateBtn)
{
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

void TDocEntryForm::SetOprHint(const QString& text)
{
    if (text.isEmpty()) {
        Mode = QLatin1Char('0');
        pOprHint->setText(QStringLiteral("录入请点击新建"));
    } else {
        pOprHint->setText(text);
    }
}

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
    if (QWidget* tax = findChild<QWidget*>(QStringLiteral("btnTax")))
        tax->setEnabled(btnOK->isEnabled());
    EditStateChanged(editing);
}

void TDocEntryForm::btnExitClick() { close(); }

void TDocEntryForm::btnPrintClick()
{
    const QString no = Mode == u'A' ? LastSavedNo : (ctl.number ? ctl.number->text().trimmed() : QString());
    if (!no.isEmpty())
        Print(no);
}

void TDocEntryForm::btnHelpClick()
{
    QString text = QStringLiteral("录入新数据时，请先点击 新建 按钮！\r\nF2：              弹出代码选择框\r\nF5：              保存\r\n");
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    text += QStringLiteral("\r\n");
    TMVarsMsg::ShowHelp(text);
}

void TDocEntryForm::btnLocClick()
{
    const PickedRow picked = PickGoods(QString(), QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                             + QStringLiteral(")<>'FW' "), QLatin1Char('M'));
    const QString id = picked.text("Material_ID");
    if (!id.isEmpty() && col(LineRole::GoodsId) >= 0)
        TMVarsGrid::LocateGridRow(id, StringGrid1, col(LineRole::GoodsId));
}

void TDocEntryForm::NInsertBeforeClick()
{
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

void TDocEntryForm::btnDeleteClick()
{
    if (!btnDelete->isVisible() || !btnDelete->isEnabled())
        return;
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    if (Mode != u'E' || cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
            RecalcTotals();
        return;
    }
    if (TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, row)) != 0.0) {
        TMVarsMsg::ShowWarning(QStringLiteral("已入过库，不能删除！"));
        return;
    }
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
    DBVar->DocSaved = true;
    setCurrent(LineRole::RowRemark, qMin(row, StringGrid1->rowCount() - 1));
}

void TDocEntryForm::btnTaxClick() { ApplyTaxToAll(); }

void TDocEntryForm::NCopyToBoardClick()
{
    const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
    if (r >= 0 && c >= 0)
        QApplication::clipboard()->setText(GridCell(StringGrid1, c, r));
}

void TDocEntryForm::NPasteClick()
{
    const int r = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
    if (r >= 1 && c >= 1)
        SetGridCell(StringGrid1, c, r, QApplication::clipboard()->text());
}

// ---- column widths ----

QString TDocEntryForm::ColumnWidthFile() const { return Setup.AppPath + QStringLiteral("ACol.ini"); }

void TDocEntryForm::NSetColWidthClick()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要保存当前各列的宽度吗？\r\n下次启动本界面时，将以当前保存的列宽来显示各列的宽度。\r\n"
                                           "注：通过鼠标拖动两列的中间可改变列宽"))
        != IDYES)
        return;
    SaveColumnWidths();
    TMVarsMsg::ShowInfo(QStringLiteral("列宽保存完毕！"));
}

const QStringList& TDocEntryForm::WidthKeyOrder() const { return DocWidthKeyOrder(); }

void TDocEntryForm::SaveColumnWidths()
{
    IniFile ini(ColumnWidthFile());
    for (const QString& key : WidthKeyOrder()) {
        for (int i = 0; i < d->columns.size(); ++i) {
            if (d->columns[i].iniKey != key)
                continue;
            const int c = i + 1;
            if (!StringGrid1->isColumnHidden(c) && StringGrid1->columnWidth(c) > 0)
                ini.writeString(m_decl.iniSection, key, QString::number(StringGrid1->columnWidth(c)));
        }
    }
    ini.save();
}

void TDocEntryForm::LoadColumnWidths()
{
    if (!QFile::exists(ColumnWidthFile()))
        return;
    const IniFile ini(ColumnWidthFile());
    for (int i = 0; i < d->columns.size(); ++i) {
        const QString& key = d->columns[i].iniKey;
        if (key.isEmpty())
            continue;
        const int w = TMVarsFormat::SafeStrToInt(ini.readString(m_decl.iniSection, key, QStringLiteral("0")));
        if (w > 0 && !StringGrid1->isColumnHidden(i + 1))
            StringGrid1->setColumnWidth(i + 1, w);
    }
}

// ---- totals ----

QString TDocEntryForm::FormatLineAmt(double amt) const { return TMVarsFormat::FormatAmtPlain(amt); }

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
    if (ctl.thisSum && ctl.thisSum->isVisible())
        ctl.thisSum->setText(TMVarsFormat::FormatNum(thisSum));
    lSelID->setText(QStringLiteral("共计：") + QString::number(lines) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    return true;
}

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
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            setCell(LineRole::TaxRate, r, text);
    RecalcTotals();
}

// ---- goods and warehouses ----

QString TDocEntryForm::LowestPrice(const QString&) { return QString(); }

void TDocEntryForm::RefreshLowestPrices()
{
    if (!isShown(LineRole::LowestPrice))
        return;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            setCell(LineRole::LowestPrice, r, LowestPrice(cell(LineRole::GoodsId, r)));
}

void TDocEntryForm::FillGoods(int row, const QVariantMap& g)
{
    const auto v = [&](const char* f) { return g.value(QString::fromLatin1(f)).toString(); };
    if (isShown(LineRole::BarNo))
        setCell(LineRole::BarNo, row, isYes(SysPara.SelfNoOnScan) ? v("SelfDef_No") : v("Bar_No"));
    setCell(LineRole::GoodsId, row, v("Material_ID"));
    setCell(LineRole::GoodsName, row, v("Material_Name"));
    setCell(LineRole::Unit, row, v("MaterialUnit_Name"));
    setCell(LineRole::Pattern, row, v("Material_Pattern"));
    setCell(LineRole::Color, row, v("Color_Name"));
    setCell(LineRole::Origin, row, v("Create_Addr"));
    if (ctl.tax)
        setCell(LineRole::TaxRate, row, ctl.tax->currentText());
    if (cell(LineRole::UnitPrice, row).trimmed().isEmpty())
        setCell(LineRole::UnitPrice, row, TMVarsFormat::FormatAmtPlain(v("Cost_Price")));
    if (isShown(LineRole::LowestPrice))
        setCell(LineRole::LowestPrice, row, LowestPrice(v("Material_ID")));
    LineFilled(row);
}

QVariantMap TDocEntryForm::ReadGoods(const QString& where, const QVariantList& values) const
{
    QSqlQuery q(TMVarsSql::Connection());
    QVariantMap g;
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,Color_Name,"
                                              "Create_Addr,Cost_Price,Bar_No,SelfDef_No from V_aMaterial where ")
                                   + where,
                            values))
        return g;
    if (q.next()) {
        // Named as the fill reads them (Firebird reports upper-case names).
        for (const char* f : {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Color_Name",
                              "Create_Addr", "Cost_Price", "Bar_No", "SelfDef_No"})
            g.insert(QString::fromLatin1(f), q.value(QString::fromLatin1(f)).toString().trimmed());
    }
    q.finish();
    return g;
}

void TDocEntryForm::updateStock(int row)
{
    const QString id = cell(LineRole::GoodsId, row);
    if (id.trimmed().isEmpty() || col(LineRole::RemainNum) < 0)
        return;
    if (const auto n = DBVar->GetStockNum(id, cell(LineRole::StoreId, row)))
        setCell(LineRole::RemainNum, row, *n);
}

void TDocEntryForm::PickGoodsForRow()
{
    const int row = StringGrid1->currentRow();
    const LineRole r = roleOf(StringGrid1->currentColumn());
    if (row < 1 || !(r == LineRole::GoodsId || r == LineRole::GoodsName || r == LineRole::Unit || r == LineRole::Pattern
                     || r == LineRole::Color || r == LineRole::Origin))
        return;
    CodeResult.crFields.clear();
    const QChar mode = m_decl.remainPicker && isYes(SysPara.PopIndentRemain) ? QLatin1Char('I') : QLatin1Char('M');
    const PickedRow picked =
        PickGoods(SysPara.SysModel == 1 ? cell(LineRole::GoodsName, row) : cell(LineRole::GoodsId, row),
              QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                  + QStringLiteral(")<>'FW' "),
              mode);
    FillFromGoodsPicker(picked, LineRole::StoreName);
    if (!cell(LineRole::GoodsId, row).trimmed().isEmpty())
        RecalcTotals();
}

void TDocEntryForm::FillFromGoodsPicker(const PickedRow& picked, LineRole next)
{
    const QString id = picked.text("Material_ID");
    const int row = StringGrid1->currentRow();
    if (id.isEmpty() || row < 1)
        return;
    const QVariantMap g = ReadGoods(QStringLiteral("Material_ID=?"), {id});
    if (g.isEmpty())
        return;
    FillGoods(row, g);
    setCurrent(next, row);
    FillDefaultStore();
}

void TDocEntryForm::FillDefaultStore()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    if (StoreCount == 1) {
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select StorePos_ID,StorePos_Name from aStorePos where ComUnit_ID=?"),
                               {DBVar->CurComUnit_ID})
            && q.next()) {
            setCell(LineRole::StoreId, row, q.value(0).toString().trimmed());
            setCell(LineRole::StoreName, row, q.value(1).toString().trimmed());
            setCurrent(LineRole::Num, row);
        }
        q.finish();
    }
    updateStock(row);
}

void TDocEntryForm::PickStoreForRow()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    CodeResult.crFields.clear();
    const PickedRow picked = PickStore(cell(LineRole::StoreId, row), QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID)
                                                    + QLatin1Char(' '));
    if (!picked)
        return;
    setCell(LineRole::StoreId, row, picked.text("StorePos_ID"));
    setCell(LineRole::StoreName, row, picked.text("StorePos_Name"));
    updateStock(row);
    setCurrent(LineRole::Num, row);
}

void TDocEntryForm::LookupByCode()
{
    if (!isYes(SysPara.ScanBar))
        return;
    const int row = StringGrid1->currentRow();
    const QString text = cell(LineRole::BarNo, row).trimmed();
    const QVariantMap g = ReadGoods(isYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No = ?") : QStringLiteral("Bar_No = ?"),
                                    {text});
    if (g.isEmpty())
        return;
    const QString bar = cell(LineRole::BarNo, row);
    FillGoods(row, g);
    setCell(LineRole::BarNo, row, bar);
    if (cell(LineRole::StoreName, row).trimmed().isEmpty())
        setCurrent(LineRole::StoreName, row);
    FillDefaultStore();
}

void TDocEntryForm::NextLineRow()
{
    int row = StringGrid1->currentRow();
    if (row >= StringGrid1->rowCount() - 1) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    ++row;
    TMVarsGrid::NumberGridRows(StringGrid1);
    if (m_decl.copyPreviousLine && !isYes(SysPara.IndentNotReRow) && cell(LineRole::GoodsId, row).trimmed().isEmpty()
        && row > 1 && StoreCount > 1) {
        for (LineRole r : {LineRole::BarNo, LineRole::GoodsId, LineRole::GoodsName, LineRole::Unit, LineRole::Pattern,
                           LineRole::Color, LineRole::Origin})
            setCell(r, row, cell(r, row - 1));
        if (cell(LineRole::UnitPrice, row).trimmed().isEmpty())
            setCell(LineRole::UnitPrice, row, cell(LineRole::UnitPrice, row - 1));
    }
    LineRole first = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        first = LineRole::GoodsName;
    if (isYes(SysPara.ScanBar))
        first = LineRole::BarNo;
    setCurrent(first, row);
}

void TDocEntryForm::GridDoubleClick()
{
    const int row = StringGrid1->currentRow();
    const int c = StringGrid1->currentColumn();
    if (row < 1 || !CellSelectable(c, row))
        return;
    const LineRole r = roleOf(c);
    if (r == LineRole::StoreName)
        PickStoreForRow();
    else if (r == LineRole::CreateDate) {
        const QString date = PickDate(cell(r, row));
        if (!date.isEmpty()) {
            setCell(r, row, date);
            moveRight();
        }
    } else
        PickGoodsForRow();
}

void TDocEntryForm::NSelByTypeClick()
{
    const SelByTypeResult chosen =
        SelectGoodsByType(this, NSelByType->text(), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    const int kind = chosen.kind;
    const QList<QVariantMap>& records = chosen.records;
    if (kind < 0 || records.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto lineTaken = [this] {
        const int r = StringGrid1->currentRow();
        return !cell(LineRole::GoodsId, r).trimmed().isEmpty() || !cell(LineRole::GoodsName, r).trimmed().isEmpty();
    };
    if (StringGrid1->currentRow() < 1)
        setCurrent(LineRole::GoodsName, 1);
    // Backwards, each record put at the current row, leaves the goods in list order.
    for (int i = records.size() - 1; i >= 0; --i) {
        if (kind != 1 || i == records.size() - 1) {
            if (lineTaken())
                TMVarsGrid::InsertGridRow(StringGrid1);
            else if (kind != 1 && i != records.size() - 1)
                StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        }
        applyCellLook(1);
        const int row = StringGrid1->currentRow();
        FillGoods(row, records[i]);
        updateStock(row);
        if (kind == 1)
            break;
    }
    QApplication::restoreOverrideCursor();
    const int row = StringGrid1->currentRow();
    if (!cell(LineRole::GoodsName, row).trimmed().isEmpty())
        setCurrent(LineRole::Num, row);
    TMVarsGrid::NumberGridRows(StringGrid1);
    RecalcTotals();
    btnOK->setEnabled(true);
}

// ---- keys ----

QVariantList TDocEntryForm::cellSnapshot() const
{
    const int row = StringGrid1->currentRow(), c = StringGrid1->currentColumn();
    return {row, c, GridCell(StringGrid1, c, row)};
}

bool TDocEntryForm::CellEditing() const
{
    return d->editRow >= 1 && d->editRow == StringGrid1->currentRow() && d->editCol == StringGrid1->currentColumn();
}

void TDocEntryForm::editCellInPlace()
{
    const int row = StringGrid1->currentRow();
    const int c = StringGrid1->currentColumn();
    if (row < 1 || c < 1 || StringGrid1->isColumnHidden(c) || !CellSelectable(c, row))
        return;
    d->editRow = row;
    d->editCol = c;
    // The text loses its selection: the caret stands after it.
    StringGrid1->selectionModel()->clearSelection();
}

bool TDocEntryForm::GridKeyPress(QKeyEvent* e)
{
    const int row = StringGrid1->currentRow();
    const int c = StringGrid1->currentColumn();
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier)) {
        if (e->key() == Qt::Key_Delete && row >= 1)
            btnDeleteClick();
        else if (e->key() == Qt::Key_Insert && row >= 1)
            btnInsert->click();
        else {
            // Not the grid's: on to the form and the window (button mnemonics, the menu).
            e->ignore();
        }
        return true;
    }
    if (row < 1 || c < 0)
        return true;
    const LineRole r = roleOf(c);
    if (e->key() == Qt::Key_F2) {
        if (r == LineRole::GoodsId || r == LineRole::GoodsName) {
            PickGoodsForRow();
            return true;
        }
        // The member's date picker where it has one; elsewhere F2 edits the cell in place.
        const auto before = cellSnapshot();
        PickCreateDate();
        if (cellSnapshot() == before)
            editCellInPlace();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // Back to the header: the delivery date of an order, else the document date, selected.
        if (QDateEdit* date = ctl.deliverDate ? ctl.deliverDate : ctl.docDate) {
            date->setFocus();
            date->selectAll();
        }
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (c == 0 || StringGrid1->isColumnHidden(c))
            return true;
        CellEnter(c, row);
        return true;
    }
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && !(e->modifiers() & Qt::ShiftModifier)) {
        // Past the cells that cannot be entered (the goods' name, unit ... in standard mode).
        const int step = e->key() == Qt::Key_Right ? 1 : -1;
        for (int next = c + step; next >= 1 && next < StringGrid1->columnCount(); next += step)
            if (!StringGrid1->isColumnHidden(next) && CellSelectable(next, row)) {
                StringGrid1->setCurrentCell(row, next);
                break;
            }
        return true;
    }
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down
        || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Home || e->key() == Qt::Key_End
        || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)
        return false;  // the grid's own navigation
    if (c == 0 || StringGrid1->isColumnHidden(c) || !CellSelectable(c, row))
        return true;
    // A cell not being edited shows its text selected: what is typed replaces it, as in a spreadsheet.
    const bool editing = CellEditing();
    QString text = editing ? cell(r, row) : QString();
    if (e->key() == Qt::Key_Backspace) {
        text.chop(1);
        setCell(r, row, text);
        editCellInPlace();
        return true;
    }
    if (e->key() == Qt::Key_Delete) {
        setCell(r, row, QString());
        return true;
    }
    const QString typed = e->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return true;
    bool taken = false;
    for (const QChar ch : typed) {
        if (!KeyAccepted(c, row, ch, text))
            continue;
        text += ch;
        taken = true;
    }
    if (!taken)
        return true;  // a refused key leaves the cell as it was
    SetGridCell(StringGrid1, c, row, text);
    editCellInPlace();
    return true;
}

bool TDocEntryForm::KeyAccepted(int col, int row, QChar key, const QString& text) const
{
    DocKeyContext k;
    k.mode = Mode;
    k.receive = ReceiveMode();
    k.hasName = !cell(LineRole::GoodsName, row).trimmed().isEmpty();
    k.signedNum = SignedQuantities();
    k.dateKeys = TMVarsFormat::DateKeys;
    return DocKeyAccepted(roleOf(col), key, text, k);
}

void TDocEntryForm::CellEnter(int col, int row) { GridEnter(roleOf(col), row); }

void TDocEntryForm::GridEnter(LineRole r, int row)
{
    const QString text = cell(r, row).trimmed();
    if (ReceiveMode()) {
        ReceiveEnter(r, row);
        return;
    }
    if (LineEnter(r, row))
        return;
    switch (r) {
    case LineRole::BarNo:
        if (!isYes(SysPara.SelfNoOnScan) && !text.isEmpty())
            LookupByCode();
        return;
    case LineRole::GoodsId:
        if (text.isEmpty() || m_decl.enterPicksGoods) {
            PickGoodsForRow();
            return;
        }
        if (cell(LineRole::GoodsName, row).trimmed().isEmpty()) {
            // A typed code: a catalogue code fills the line; anything else (a 简码, part of a code)
            // is the picker's search text.
            const QVariantMap g = ReadGoods(QStringLiteral("Material_ID=?"), {text});
            if (g.isEmpty()) {
                PickGoodsForRow();
                return;
            }
            FillGoods(row, g);
            setCurrent(LineRole::StoreName, row);
            FillDefaultStore();
            RecalcTotals();
            return;
        }
        setCurrent(LineRole::StoreName, row);
        return;
    case LineRole::GoodsName:
        if (text.isEmpty()) {
            PickGoodsForRow();
            return;
        } else {
            const QVariantMap g = ReadGoods(QStringLiteral("Material_Name like ?"), {QLatin1Char('%') + text + QLatin1Char('%')});
            if (!g.isEmpty()) {
                FillGoods(row, g);
                setCurrent(LineRole::StoreName, row);
                FillDefaultStore();
                return;
            }
        }
        moveRight();
        return;
    case LineRole::UnitPrice:
    case LineRole::TaxRate:
        if (text.isEmpty())
            return;
        if (isShown(LineRole::RowRemark))
            setCurrent(LineRole::RowRemark, row);
        else
            NextLineRow();
        return;
    case LineRole::Num:
        if (!text.isEmpty()) {
            if (isShown(LineRole::UnitPrice))
                setCurrent(LineRole::UnitPrice, row);
            else
                moveRight();
        }
        return;
    case LineRole::Color:
        setCurrent(LineRole::StoreName, row);
        return;
    case LineRole::StoreName:
        PickStoreForRow();
        return;
    case LineRole::RowRemark:
        NextLineRow();
        return;
    default:
        moveRight();
    }
}

void TDocEntryForm::ReceiveEnter(LineRole r, int row)
{
    const QString text = cell(r, row).trimmed();
    if (r == LineRole::ThisNum) {
        const int next = row + 1 < StringGrid1->rowCount() ? row + 1 : row;
        setCurrent(isShown(LineRole::BatchNo) ? LineRole::BatchNo : LineRole::ThisNum, next);
        return;
    }
    if (r == LineRole::BatchNo) {
        if (text.isEmpty())
            return;
        if (!isShown(LineRole::CreateDate)) {
            moveRight();
            return;
        }
        if (cell(LineRole::CreateDate, row).trimmed().isEmpty())
            setCell(LineRole::CreateDate, row, text.left(text.size() < 8 ? 6 : 8));
        setCurrent(LineRole::CreateDate, row);
        return;
    }
    if (r == LineRole::CreateDate) {
        QString date = text;
        if (date.isEmpty())
            date = PickDate(QString());
        if (date.isEmpty())
            return;
        if (!TMVarsFormat::ExpandDateText(date)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return;
        }
        setCell(LineRole::CreateDate, row, date);
        fillValidFromCreate(row);
        moveRight();
        return;
    }
    moveRight();
}

void TDocEntryForm::fillValidFromCreate(int row)
{
    if (!isShown(LineRole::ValidDate) || !cell(LineRole::ValidDate, row).trimmed().isEmpty())
        return;
    const QDate made = TMVarsFormat::StrToDateDef(cell(LineRole::CreateDate, row));
    if (made.isValid())
        setCell(LineRole::ValidDate, row, CalcValidDate(made, cell(LineRole::GoodsId, row).trimmed()));
}

void TDocEntryForm::SetupReceiveColumns()
{
    const QList<std::pair<LineRole, bool>> shown{{LineRole::ThisNum, true},
                                                 {LineRole::BatchNo, isYes(SysPara.ViewBatch_No)},
                                                 {LineRole::CreateDate, isYes(SysPara.ViewCreate_Date)},
                                                 {LineRole::ValidDate, isYes(SysPara.ViewValid_Date)}};
    for (const auto& [role, on] : shown) {
        const int c = col(role);
        if (c < 0)
            continue;
        StringGrid1->setColumnWidth(c, 60);
        StringGrid1->setColumnHidden(c, !on);
    }
    for (LineRole role : {LineRole::BarNo, LineRole::LowestPrice})
        if (col(role) >= 0)
            StringGrid1->setColumnHidden(col(role), true);
    RecalcTotals();
    setCurrent(LineRole::ThisNum, 1);
}

void TDocEntryForm::FillThisNum(bool all)
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        setCell(LineRole::ThisNum, r, all ? cell(LineRole::OddNum, r) : QString());
    }
    RecalcTotals();
}

std::optional<Fault> TDocEntryForm::ReceiveFault()
{
    const bool validShown = isShown(LineRole::ValidDate);
    if (TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, 1)) > 0 && validShown && cell(LineRole::ValidDate, 1).trimmed().isEmpty()
        && TMVarsMsg::AskWarning(QStringLiteral("有效期没有录入，继续保存吗？")) != IDYES) {
        return answeredAt(LineRole::ValidDate, 1);
    }
    const bool not01 = isYes(SysPara.ValidDayNot01);
    const int months = SysPara.InWarnMonth.trimmed().isEmpty() ? 3 : SysPara.InWarnMonth.trimmed().toInt();
    const QString warnUntil = TMVarsFormat::LogDateValue.addMonths(months).toString(QStringLiteral("yyyyMMdd"));
    bool askNoMore = false;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, r)) <= 0)
            continue;
        if (isShown(LineRole::BatchNo)) {
            const QString batch = cell(LineRole::BatchNo, r).trimmed();
            if (batch.isEmpty() || batch.size() > 15) {
                return cellFault(MsgKind::Warning,
                                 batch.isEmpty() ? QStringLiteral("批号不能为空！") : QStringLiteral("批号超长，最长15位！"),
                                 LineRole::BatchNo, r);
            }
        }
        if (validShown) {
            const ValidUntilCheck valid = CheckValidUntil(cell(LineRole::ValidDate, r), r, not01);
            const QString v = valid.value;
            if (v != cell(LineRole::ValidDate, r))
                setCell(LineRole::ValidDate, r, v);
            if (!v.isEmpty()) {
                if (!valid.accepted()) {
                    return cellFault(MsgKind::Warning, valid.message, LineRole::ValidDate, r);
                }
                if (!askNoMore && v <= warnUntil) {
                    const int a = TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"),
                                                         cell(LineRole::GoodsName, r) + QLatin1Char(' ') + cell(LineRole::Pattern, r)
                                                             + QStringLiteral("将要过期或已过期，保存吗？"),
                                                         QStringLiteral("是&Y"), QStringLiteral("全是&A"), QStringLiteral("否&N"));
                    if (a == 2)
                        askNoMore = true;
                    else if (a != 1) {
                        return answeredAt(LineRole::ValidDate, r);
                    }
                }
            }
        }
        if (isShown(LineRole::CreateDate) && !cell(LineRole::CreateDate, r).trimmed().isEmpty()) {
            QString made = cell(LineRole::CreateDate, r).trimmed();
            if (!TMVarsFormat::ExpandDateText(made)) {
                return cellFault(MsgKind::Error, TMVarsFormat::DateErrMsg, LineRole::CreateDate, r);
            }
            setCell(LineRole::CreateDate, r, made);
            fillValidFromCreate(r);
        }
    }
    return std::nullopt;
}

void TDocEntryForm::GridKeyUp(QKeyEvent* e)
{
    const int c = StringGrid1->currentColumn();
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    if (SysPara.SysModel == 1) {
        if (c == col(LineRole::GoodsName))
            TMVarsGrid::ClearBadKeyRow(StringGrid1, c, QLatin1Char('A'));
    } else if (c == col(LineRole::BarNo) && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)) {
        TMVarsGrid::ClearBadKeyRow(StringGrid1, c, QLatin1Char('A'));
    } else if (c == col(LineRole::GoodsId)) {
        TMVarsGrid::ClearBadKeyRow(StringGrid1, c, QLatin1Char('M'));
    }
    if (c == col(LineRole::BarNo) && isYes(SysPara.SelfNoOnScan) && !cell(LineRole::BarNo, row).trimmed().isEmpty()
        && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        LookupByCode();
    RecalcTotals();
}

bool TDocEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1) {
        if (event->type() == QEvent::KeyPress)
            return GridKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (!k->isAutoRepeat())
                GridKeyUp(k);
            return false;
        }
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

bool TDocEntryForm::HeaderKeyPress(QObject* watched, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
    auto* control = qobject_cast<QWidget*>(watched);
    const std::initializer_list<QObject*> header{ctl.number, ctl.deliverDate, ctl.docDate, ctl.place, ctl.selfNo,
                                                 ctl.handler, ctl.tax, ctl.amtSum, ctl.numSum, ctl.inISum,
                                                 ctl.oddSum, ctl.inTaxSum, ctl.thisSum};
    if (!control || std::find(header.begin(), header.end(), watched) == header.end())
        return false;
    if (watched == ctl.deliverDate) {
        if (enter && ctl.place)
            ctl.place->setFocus(Qt::TabFocusReason);
        return enter && ctl.place;
    }
    if (enter) {
        TMVarsForms::FocusNext(control);
        return true;
    }
    if (typed.isNull() || !typed.isPrint())
        return false;
    if (watched == ctl.number)
        return !typed.isDigit();
    const bool numeric = watched == ctl.tax || watched == ctl.amtSum || watched == ctl.numSum || watched == ctl.inISum
                         || watched == ctl.oddSum || watched == ctl.inTaxSum || watched == ctl.thisSum;
    if (!numeric)
        return false;
    const QString text = watched == ctl.tax ? ctl.tax->currentText() : static_cast<QLineEdit*>(control)->text();
    return TMVarsFormat::IsBadNumKey(typed, text);
}

void TDocEntryForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && btnOK->isEnabled()) {
        btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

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

std::optional<Fault> TDocEntryForm::DocumentFault()
{
    const QString goods = SysPara.GoodsTitle;
    if (ctl.docDate && TMVarsFormat::DateToText(ctl.docDate->date()) > TMVarsFormat::LogDate) {
        if (TMVarsMsg::AskWarning(QStringLiteral("开单日期 大于 系统日期") + TMVarsFormat::LogDate + QStringLiteral("，保存吗？")) != IDYES)
            return AnsweredFault({});
    }
    if (ctl.number && ctl.number->text().trimmed().isEmpty()) {
        return ControlFault(MsgKind::Info, ctl.numberLabel + QStringLiteral("不能为空！"), ctl.number->objectName());
    }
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
        if (std::optional<Fault> f = ReceiveFault())
            return f;
    double sum = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            sum += TMVarsFormat::SafeStrToFloat(cell(LineRole::Num, r));
    if (sum == 0 && TMVarsMsg::AskYesNo(QStringLiteral("数量合计为零，确实要保存吗？")) != IDYES) {
        return answeredAt(LineRole::Num, 1);
    }
    if (ctl.amtSum)
        ctl.amtSum->setText(TMVarsFormat::CheckNumText(ctl.amtSum->text()));
    if (ctl.handler && ctl.handler->text().trimmed().isEmpty())
        ctl.handler->setText(CurOperator.Operator_Name);
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        for (auto [role, msg] : {std::pair{LineRole::Num, "数量录入错误！"}, std::pair{LineRole::UnitPrice, "价格录入错误！"},
                                 std::pair{LineRole::TaxRate, "税率录入错误！"}}) {
            const QString v = cell(role, r);
            if (!v.trimmed().isEmpty() && !TMVarsFormat::CheckNumLimit(v)) {
                return cellFault(MsgKind::Warning, QString::fromUtf8(msg), role, r);
            }
        }
        if (!isYes(SysPara.ViewTax) && ctl.tax)
            setCell(LineRole::TaxRate, r, ctl.tax->currentText());
        if (SQLLang.firebird && col(LineRole::CreateDate) >= 0 && cell(LineRole::CreateDate, r).trimmed().isEmpty())
            setCell(LineRole::CreateDate, r, SQLLang.EmptyDate);
        for (LineRole role : {LineRole::Num, LineRole::InINum, LineRole::TaxRate, LineRole::UnitPrice, LineRole::Amt,
                              LineRole::OddNum, LineRole::RemainNum, LineRole::LowestPrice})
            if (col(role) >= 0)
                setCell(role, r, TMVarsFormat::CheckNumText(cell(role, r)));
        if (col(LineRole::StoreName) >= 0 && cell(LineRole::StoreName, r).trimmed().isEmpty()) {
            return cellFault(MsgKind::Info, QStringLiteral("仓库不能为空！"), LineRole::StoreName, r);
        }
        if (Mode == u'E' && TMVarsFormat::SafeStrToFloat(cell(LineRole::InINum, r)) > TMVarsFormat::SafeStrToFloat(cell(LineRole::Num, r))) {
            return cellFault(MsgKind::Warning,
                             d->columns[col(LineRole::Num) - 1].caption.trimmed() + QStringLiteral("不能小于已入库数量！"),
                             LineRole::Num, r);
        }
        if (SysPara.SysModel == 1) {
            const QList<std::tuple<LineRole, int, QString>> limits{
                {LineRole::GoodsName, 120, goods + QStringLiteral("名称超长，最长120位！")},
                {LineRole::Unit, 12, QStringLiteral("单位超长，最长12位！")},
                {LineRole::Pattern, 60, QStringLiteral("规格超长，最长60位！")},
                {LineRole::Origin, 60, SysPara.OriginTitle + QStringLiteral("超长，最长60位！")}};
            for (const auto& [role, max, msg] : limits)
                if (gbk::byteLength(cell(role, r)) > max) {
                    return cellFault(MsgKind::Warning, msg, role, r);
                }
        }
        if (isShown(LineRole::RowRemark) && gbk::byteLength(cell(LineRole::RowRemark, r)) > 100) {
            return cellFault(MsgKind::Warning, QStringLiteral("备注超长，最长100位！"), LineRole::RowRemark, r);
        }
        if (std::optional<Fault> f = RowChecks(r))
            return f;
        if (!cell(LineRole::GoodsId, r).trimmed().isEmpty()) {
            for (int j = r + 1; j < StringGrid1->rowCount(); ++j) {
                if (cell(LineRole::GoodsName, j).trimmed().isEmpty())
                    continue;
                if (cell(LineRole::GoodsId, j) == cell(LineRole::GoodsId, r)
                    && cell(LineRole::StoreId, j) == cell(LineRole::StoreId, r)
                    && cell(LineRole::UnitPrice, j) == cell(LineRole::UnitPrice, r)) {
                    const QString text = QStringLiteral("第") + QString::number(r) + QStringLiteral("行和") + QString::number(j)
                                         + QStringLiteral("行的") + goods + QStringLiteral("重复，\r\n均为 ")
                                         + cell(LineRole::StoreName, r) + QLatin1Char(' ') + cell(LineRole::GoodsName, r)
                                         + cell(LineRole::Pattern, r) + QStringLiteral(" 单价：") + cell(LineRole::UnitPrice, r)
                                         + QStringLiteral("，请手工合并为一行");
                    // A new document puts the cursor on the later line; a loaded one only on the grid.
                    if (Mode == u'A')
                        return cellFault(MsgKind::Info, text, SysPara.SysModel == 1 ? LineRole::GoodsName : LineRole::GoodsId, j);
                    return ControlFault(MsgKind::Info, text, StringGrid1->objectName());
                }
            }
        }
    }
    return std::nullopt;
}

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

Fault TDocEntryForm::cellFault(MsgKind box, const QString& text, LineRole role, int row) const
{
    return CellFault(box, text, row, col(role));
}

Fault TDocEntryForm::answeredAt(LineRole role, int row) const
{
    return AnsweredFault({QString(), row, col(role)});
}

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
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(QLatin1Char('e') + it.key());
        if (!w)
            continue;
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
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().endsWith(QStringLiteral("_Name"), Qt::CaseInsensitive) && it.key().contains(QStringLiteral("Supplier")))
                ctl.typedPartner->setText(it.value().toString().trimmed());
    }
    if (ctl.handler && isYes(SysPara.HandleManIsOpr))
        ctl.handler->setEnabled(false);
}

bool TDocEntryForm::LoadLines(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, sql, values))
        return false;
    QList<QVariantMap> lines;
    while (q.next()) {
        QVariantMap m;
        for (const LineColumn& c : d->columns)
            if (!c.field.isEmpty())
                m.insert(c.field, q.value(c.field));
        if (isYes(SysPara.ScanBar))
            m.insert(QStringLiteral("_bar"), q.value(isYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No")
                                                                                  : QStringLiteral("Bar_No")));
        lines.append(m);
    }
    q.finish();
    StringGrid1->setRowCount(qMax(2, int(lines.size()) + 1));
    applyCellLook(1);
    if (col(LineRole::BarNo) >= 0)
        StringGrid1->setColumnHidden(col(LineRole::BarNo), !isYes(SysPara.ScanBar));
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        const QVariantMap& m = lines[i];
        for (const LineColumn& c : d->columns) {
            if (c.field.isEmpty())
                continue;
            const QString v = m.value(c.field).toString().trimmed();
            QString text = v;
            switch (c.role) {
            case LineRole::Num:
            case LineRole::InINum:
            case LineRole::ThisNum:
                text = TMVarsFormat::FormatNum(v);
                break;
            case LineRole::UnitPrice:
            case LineRole::Amt:
                text = TMVarsFormat::FormatAmtPlain(v);
                break;
            case LineRole::TaxRate:
                text = TMVarsFormat::FormatNumNoZero(v);
                break;
            default:
                break;
            }
            setCell(c.role, row, text);
        }
        if (isYes(SysPara.ScanBar))
            setCell(LineRole::BarNo, row, m.value(QStringLiteral("_bar")).toString().trimmed());
        // The loaded stock is only shown: a hidden column is not worth a query per line.
        if (col(LineRole::RemainNum) >= 0 && !StringGrid1->isColumnHidden(col(LineRole::RemainNum)))
            updateStock(row);
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    return true;
}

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
    m_watch.reset();
}

void TDocEntryForm::setControlEnabled(const QString& name, bool enabled)
{
    if (QWidget* w = findChild<QWidget*>(name))
        w->setEnabled(enabled);
}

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
