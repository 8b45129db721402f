/*
 * Enters the opening balances of customers and suppliers on two sheets of one tabbed window. A
 * start button reads the partners of a side, all or of one category, into m_loaded, and the base
 * form's new-document step then puts them into the line grid. The grid is the working copy:
 * totals, checks and saving each read it back through Rows(). CheckInput writes the checked
 * amounts into the grid, from which SaveNew builds the draft. The window passes F5, column widths
 * and closing on to the sheets.
 */
#include "finance/tiniamt_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/recentinput.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/financeopeners.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"

namespace finance {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

const QColor kIniBlue(0, 0, 255);
const QColor kIniGreen(0, 128, 0);

shared::DocEntryDeclaration sheetDeclaration()
{
    // Both sheets use this declaration and so the same section; their width keys stay apart by the
    // suffix "2" on the supplier sheet.
    shared::DocEntryDeclaration d;
    d.formClass = QStringLiteral("TIniAmt_F");
    d.iniSection = QStringLiteral("InAmt");
    d.copyPreviousLine = false;
    d.remainPicker = false;
    d.pasteItem = false;
    return d;
}

} // namespace

// ---- a sheet ----

TIniAmtSheet::TIniAmtSheet(Side side, QWidget* parent) : TDocEntryForm(sheetDeclaration(), parent), m_side(side)
{
    const bool get = side == Side::Receipt;

    // The tool bar: the two start buttons in the new button's place.
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    btnAddBat = MakeBarButton(Panel1, "btnAddBat", get ? QStringLiteral("所有客户&B") : QStringLiteral("所有供应商&B"));
    btnAddBig = MakeBarButton(Panel1, "btnAddBig", QStringLiteral("按类别&D"));
    // The position of btnOK is looked up again for the second button, so the order becomes
    // btnAddBat, btnAddBig, btnOK.
    bar->insertWidget(bar->indexOf(btnOK), btnAddBat);
    bar->insertWidget(bar->indexOf(btnOK), btnAddBig);
    btnQry->setText(QStringLiteral("查询/修改&Q"));
    connect(btnAddBat, &QPushButton::clicked, this, &TIniAmtSheet::btnAddBatClick);
    connect(btnAddBig, &QPushButton::clicked, this, &TIniAmtSheet::btnAddBigClick);

    FormBuilder h(pHead, headGrid());
    eChk_Man = h.make<QLineEdit>("eChk_Man");
    headGrid()->addWidget(h.label("lChk_Man", QStringLiteral("经手人")), 0, 0);
    headGrid()->addWidget(eChk_Man, 0, 1);
    if (get) {
        QToolButton* pick = h.pickButton(eChk_Man);
        headGrid()->addWidget(pick, 0, 2);
        connect(pick, &QToolButton::clicked, this, [this] { DBVar->PickInputHis(eChk_Man); });
    }
    lBigType = h.label("lBigType", QStringLiteral("类别："));
    SetControlTag(lBigType, -1);
    lBigType->setVisible(false);
    headGrid()->addWidget(lBigType, 0, 3);
    headGrid()->setColumnStretch(4, 1);
    ctl.handler = eChk_Man;

    eSShould_Amt = AddTotalBox("eSShould_Amt", "lSShould_Amt", get ? QStringLiteral("应收款总计") : QStringLiteral("应付款总计"), 0);
    eSReal_Amt = AddTotalBox("eSReal_Amt", "lSReal_Amt", get ? QStringLiteral("实收款总计") : QStringLiteral("实付款总计"), 2);
    eSOwe_Amt = AddTotalBox("eSOwe_Amt", "lSOwe_Amt", get ? QStringLiteral("欠款总计") : QStringLiteral("债务总计"), 4);
    bottomGrid()->setColumnStretch(6, 1);

    // The grid menu holds "设置列宽" only.
    for (QAction* a : PopupMenu1->actions()) {
        // A submenu is known by the name of its QMenu, not by that of the action which opens it.
        const QString n = a->menu() ? a->menu()->objectName() : a->objectName();
        if (n == QLatin1String("NSetColWidth")) {
            // Drops the handlers connected so far, or the base form's would run beside the new
            // one. SaveAllWidths is tested when the item is triggered, because the window sets it
            // after the sheet is built; without it the sheet uses its own command.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
                if (SaveAllWidths)
                    SaveAllWidths();
                else
                    NSetColWidthClick();
            });
        } else {
            PopupMenu1->removeAction(a);
        }
    }
    // The supplier sheet's cancel asks nothing.
    if (!get) {
        disconnect(btnCancel, &QPushButton::clicked, nullptr, nullptr);
        connect(btnCancel, &QPushButton::clicked, this, [this] {
            // The modified flag is cleared first, so the base form's cancel finds nothing to ask
            // about.
            setModified(false);
            btnCancelClick();
        });
    }

    FormCreate();
    // btnAdd is hidden but not out of use: StartLoading calls its handler, btnAddClick, to begin
    // the sheet.
    for (QPushButton* hidden : {btnAdd, btnBill, btnCacu, btnPrint, btnInsert, btnDelete, btnHelp})
        hidden->setVisible(false);
    // The customer sheet has the category button regardless; the supplier sheet needs
    // UseSupplyType set to "Y".
    btnAddBig->setVisible(get || SysPara.UseSupplyType == QLatin1String("Y"));
    pOprHint->clear();
    lSelID->setText(QStringLiteral("双击选择"));

    // The supplier sheet's controls are the customer sheet's names with "2".
    if (!get)
        for (QObject* o : findChildren<QObject*>()) {
            // Turns eChk_Man into eChk_Man2, for example, and passes over unnamed objects and Qt's
            // own "qt_" ones. It must come after the code above that finds menu items by their
            // plain names. The sheet itself is not among its children and is named separately
            // below.
            const QString n = o->objectName();
            if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")))
                o->setObjectName(n + QLatin1Char('2'));
        }
    setObjectName(get ? QStringLiteral("tsGet") : QStringLiteral("tsPay"));
}

QList<LineColumn> TIniAmtSheet::LineColumns() const
{
    const bool get = m_side == Side::Receipt;
    // The suffix has to match the one in WidthKeyOrder, or the supplier widths would be looked up
    // under other keys. The last column, ColKey, has no width key at all.
    const QString s = get ? QString() : QStringLiteral("2");
    const auto never = [] { return false; };
    return {
        {ColCode, get ? QStringLiteral("客户编号") : QStringLiteral("供应商编号"), QStringLiteral("iID") + s, QString()},
        {ColName, get ? QStringLiteral("客户名称") : QStringLiteral("供应商名称"), QStringLiteral("iName") + s, QString(),
         CellAlign::Left, get ? kIniBlue : kIniGreen},
        {ColShould, get ? QStringLiteral("应收款") : QStringLiteral("应付款"), QStringLiteral("iShould_Amt") + s, QString(),
         CellAlign::Right, get ? kIniGreen : kIniBlue},
        {ColReal, get ? QStringLiteral("实收款") : QStringLiteral("实付款"), QStringLiteral("iReal_Amt") + s, QString(),
         CellAlign::Right, get ? kIniBlue : kIniGreen},
        {ColOwed, QStringLiteral("欠  款"), QStringLiteral("iOwe_Amt") + s, QString(), CellAlign::Right, Qt::red},
        {ColRemark, QStringLiteral("备　注"), QStringLiteral("iRow_Remark") + s, QString()},
        {ColKey, QStringLiteral("序号"), QString(), QString(), CellAlign::Left, Qt::black, never},
    };
}

const QStringList& TIniAmtSheet::WidthKeyOrder() const
{
    static const QStringList get{QStringLiteral("iID"),       QStringLiteral("iName"),    QStringLiteral("iShould_Amt"),
                                 QStringLiteral("iReal_Amt"), QStringLiteral("iOwe_Amt"), QStringLiteral("iRow_Remark")};
    // Derived from the customer keys, iID giving iID2, so a key added above appears in both lists.
    // The lists are static because the method returns a reference.
    static const QStringList pay = [] {
        QStringList keys;
        for (const QString& k : get)
            keys << k + QLatin1Char('2');
        return keys;
    }();
    return m_side == Side::Receipt ? get : pay;
}

// ---- starting ----

void TIniAmtSheet::btnAddBatClick()
{
    // Each side has its own right. The empty category passed to start stands for all partners.
    if (!TDBVarUnit::HasRight(m_side == Side::Receipt ? QStringLiteral("BF") : QStringLiteral("BE")))
        return;
    start(QString(), QString());
}

void TIniAmtSheet::btnAddBigClick()
{
    const bool get = m_side == Side::Receipt;
    if (!TDBVarUnit::HasRight(get ? QStringLiteral("BF") : QStringLiteral("BE")))
        return;
    const PickedRow picked = get ? shared::PickClientType(QString(), QString()) : shared::PickSupplyType(QString(), QString());
    const QString id = picked.text(get ? "ClientType_ID" : "SupplyType_ID");
    // A cancelled pick gives an empty id. It has to stop here, because start would take an empty
    // category as "all partners".
    if (id.isEmpty())
        return;
    start(id, picked.text(get ? "ClientType_Name" : "SupplyType_Name"));
}

void TIniAmtSheet::start(const QString& category, const QString& categoryName)
{
    const bool get = m_side == Side::Receipt;
    // The hint is set after a successful load, so a refused start leaves the old one in place.
    if (!StartLoading(category, categoryName))
        return;
    if (category.isEmpty())
        SetOprHint(get ? QStringLiteral("所有客户") : QStringLiteral("所有供应商"));
    else
        SetOprHint(get ? QStringLiteral("按客户类别") : QStringLiteral("按供应商类别"));
}

// Reads the partners and opens the sheet with them; false means that nothing was started and the
// sheet is as it was.
bool TIniAmtSheet::StartLoading(const QString& category, const QString& categoryName)
{
    const bool get = m_side == Side::Receipt;
    TDBVarProgress::StepBusy(10);
    const std::optional<QList<OpeningRow>> rows = ReadOpeningRows(m_side, category);
    TDBVarProgress::EndBusy();
    // No value means the read failed; an empty list, handled next, means there are no partners to
    // enter amounts for, and the user is told to record them first.
    if (!rows)
        return false;
    if (rows->isEmpty()) {
        const QString partner = SideOf(m_side).partnerWord;
        TMVarsMsg::ShowInfo(category.isEmpty() ? QStringLiteral("请先录入") + partner + QStringLiteral("信息！")
                                               : QStringLiteral("请先录入该类别的") + partner + QStringLiteral("信息！"));
        return false;
    }
    // m_loaded hands the rows to StartNewLines, which takes no arguments and is reached through
    // btnAddClick. It must be filled before that call and is emptied after it, since the grid then
    // holds the data.
    m_loaded = *rows;
    btnAddClick();
    m_loaded.clear();
    if (!category.isEmpty()) {
        lBigType->setText((get ? QStringLiteral("客户类别：") : QStringLiteral("供应商类别：")) + categoryName);
        lBigType->setVisible(true);
    }
    return true;
}

void TIniAmtSheet::PresetPersons()
{
    // Both sheets propose the handler of the first list.
    eChk_Man->setText(TMVarsFiles::ReadFirstLine(Setup.AppPath + QStringLiteral("Chk_Man.emd")));
}

void TIniAmtSheet::StartNewLines()
{
    // The order matters: the grid is set up, then filled, and RecalcTotals reads the amounts back
    // from its cells.
    SetupLineGrid();
    ShowRows(m_loaded);
    RecalcTotals();
    lSelID->setText(QStringLiteral("共计：") + QString::number(m_loaded.size()) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    btnOK->setEnabled(true);
    btnLoc->setEnabled(true);
    StringGrid1->setFocus();
    // Row 0 is the header, so this is the first partner's first amount.
    setCurrent(ColShould, 1);
}

void TIniAmtSheet::EditStateChanged(bool editing)
{
    // While a sheet is being edited it cannot be loaded again, which would replace the amounts
    // typed so far.
    btnAddBat->setEnabled(!editing);
    btnAddBig->setEnabled(!editing);
}

void TIniAmtSheet::ClearedToIdle()
{
    lBigType->setVisible(false);
    pOprHint->clear();
    lSelID->clear();
    for (QLineEdit* e : {eSShould_Amt, eSReal_Amt, eSOwe_Amt})
        e->clear();
}

// ---- the grid as rows ----

QList<OpeningRow> TIniAmtSheet::Rows() const
{
    QList<OpeningRow> rows;
    // Grid row r becomes list index r - 1, which is why callers add 1 to get back to the grid. A
    // grid holding just its blank line yields one blank row, not an empty list.
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        rows << OpeningRow{cell(ColCode, r), cell(ColName, r),   cell(ColShould, r), cell(ColReal, r),
                           cell(ColOwed, r), cell(ColRemark, r), cell(ColKey, r)};
    return rows;
}

void TIniAmtSheet::ShowRows(const QList<OpeningRow>& rows)
{
    // Keeps the grid from emitting a change signal for each cell while it is filled.
    const QSignalBlocker quiet(StringGrid1);
    // One header plus the rows, but at least one line below the header: 3 rows give 4, none gives
    // 2.
    StringGrid1->setRowCount(qMax(2, int(rows.size()) + 1));
    applyCellLook(1);
    for (int i = 0; i < rows.size(); ++i) {
        const OpeningRow& o = rows[i];
        const int r = i + 1;
        setCell(ColCode, r, o.code);
        setCell(ColName, r, o.name);
        setCell(ColShould, r, o.should);
        setCell(ColReal, r, o.real);
        setCell(ColOwed, r, o.owed);
        setCell(ColRemark, r, o.remark);
        setCell(ColKey, r, o.key);
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
}

// ---- totals and checks ----

bool TIniAmtSheet::RecalcTotals()
{
    // SumOpeningRows works on this copy, and the owed amounts are taken from it and written back
    // to the grid below. A bad row ends the method before that, leaving the owed cells and totals
    // as they were.
    QList<OpeningRow> rows = Rows();
    const OpeningTotals t = SumOpeningRows(rows);
    if (t.badRow >= 0) {
        TMVarsFormat::CheckNumLimit(rows[t.badRow].should);
        TMVarsMsg::ShowWarning(SideOf(m_side).owedWord + QStringLiteral("录入错误！"));
        return false;
    }
    {
        // The owed cells are written by the sheet, not the user, so the grid's change signals are
        // held back.
        const QSignalBlocker quiet(StringGrid1);
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].counts())
                setCell(ColOwed, i + 1, rows[i].owed);
    }
    showTotals(t);
    return true;
}

void TIniAmtSheet::showTotals(const OpeningTotals& t)
{
    // The customer sheet shows plain amounts, the supplier sheet with separators.
    const auto shown = [this](double v) {
        return m_side == Side::Receipt ? TMVarsFormat::FormatAmtPlain(v) : TMVarsFormat::FormatAmt(v);
    };
    eSShould_Amt->setText(shown(t.should));
    eSReal_Amt->setText(shown(t.real));
    eSOwe_Amt->setText(shown(t.owed));
}

bool TIniAmtSheet::CheckInput()
{
    // The result reads the other way round from what the name suggests: true means the input was
    // refused and the user has been told, false that saving may go on.
    QList<OpeningRow> rows = Rows();
    // A blank handler is filled with the current operator, provided the first line has a partner
    // code.
    if (!rows.isEmpty() && !rows.first().code.trimmed().isEmpty() && eChk_Man->text().trimmed().isEmpty())
        eChk_Man->setText(CurOperator.Operator_Name);
    const std::optional<OpeningRefusal> refused = CheckOpeningRows(m_side, rows);
    {
        // The amounts as checked (and saved): blank as 0, no separators.
        const QSignalBlocker quiet(StringGrid1);
        // Runs before the refusal is looked at, so the amounts are tidied even when a line is
        // refused. Lines without a name are passed over.
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].name.trimmed().isEmpty()) {
                setCell(ColShould, i + 1, rows[i].should);
                setCell(ColReal, i + 1, rows[i].real);
                setCell(ColOwed, i + 1, rows[i].owed);
            }
    }
    if (refused) {
        using F = OpeningRefusal::Field;
        // Maps the refused field to its grid column; whatever is not code, should or real falls to
        // the remark.
        const LineRole role = refused->field == F::Code     ? ColCode
                              : refused->field == F::Should ? ColShould
                              : refused->field == F::Real   ? ColReal
                                                            : ColRemark;
        if (refused->limit)
            TMVarsFormat::CheckNumLimit(cell(role, refused->index + 1));
        // The callback puts the focus on the refused cell; the index is moved by 1 to skip the
        // header row.
        ReportFault(this, CellFault(MsgKind::Warning, refused->message, refused->index + 1, col(role)),
                    [this](int row, int c) { focusFaultCell(row, c); });
        return true;
    }
    for (const auto& [first, later] : DuplicateOpeningRows(rows)) {
        if (TMVarsMsg::AskWarning(DuplicateOpeningQuestion(m_side, first + 1, later + 1, rows[first].name.trimmed())) != IDYES) {
            StringGrid1->setFocus();
            setCurrent(ColCode, later + 1);
            return true;
        }
    }
    return false;
}

// ---- saving ----

bool TIniAmtSheet::SaveNew(QString& /*newNo*/)
{
    // newNo is left untouched. The rows are read from the grid again, so they include the amounts
    // CheckInput wrote back.
    OpeningDraft d;
    d.side = m_side;
    d.handler = eChk_Man->text().trimmed();
    d.operatorName = CurOperator.Operator_Name;
    d.logDate = TMVarsFormat::LogDateValue;
    // The first 10 characters are taken as yyyy-MM-dd and a time after them is cut off; text in
    // another form gives an invalid QDate.
    d.sysDate = QDate::fromString(TMVarsFormat::SysDate.left(10), Qt::ISODate);
    d.rows = Rows();
    return SaveOpening(d);
}

// ---- cells and keys ----

bool TIniAmtSheet::CellSelectable(int column, int row) const
{
    // Column 0 and row 0 are headers. Of the rest, the two amounts and the remark can be entered,
    // while code, name, owed amount and key belong to the loaded partner or are computed.
    if (column < 1 || row < 1)
        return false;
    const LineRole r = roleOf(column);
    return r == ColShould || r == ColReal || r == ColRemark;
}

bool TIniAmtSheet::KeyAccepted(int column, int /*row*/, QChar key, const QString& text) const
{
    const LineRole r = roleOf(column);
    // The amount columns refuse keys that would not fit a number, judged with the text already in
    // the cell. The remark takes any key, other columns none.
    if (r == ColShould || r == ColReal)
        return !TMVarsFormat::IsBadNumKey(key, text);
    return r == ColRemark;
}

void TIniAmtSheet::CellEnter(int column, int row)
{
    // Enter goes from should to real to remark and then to should on the next line. On the last
    // line it stays there: with 4 grid rows, row 3 gives min(4, 3) = 3.
    const LineRole r = roleOf(column);
    if (r == ColShould)
        setCurrent(ColReal, row);
    else if (r == ColReal)
        setCurrent(ColRemark, row);
    else
        setCurrent(ColShould, qMin(row + 1, StringGrid1->rowCount() - 1));
}

void TIniAmtSheet::GridKeyUp(QKeyEvent* /*event*/)
{
    // An idle sheet (after F5 saved it, say) shows no totals.
    if (Mode != u'0')
        RecalcTotals();
}

bool TIniAmtSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
        if (btnOK->isEnabled())
            btnOKClick();
        // F5 is consumed even when btnOK is disabled. Passed on, it could reach the window's
        // keyPressEvent, which saves on F5 too.
        return true;
    }
    return TDocEntryForm::eventFilter(watched, event);
}

// ---- commands ----

void TIniAmtSheet::btnLocClick()
{
    const QString unit = QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ');
    const bool get = m_side == Side::Receipt;
    const PickedRow picked = get ? shared::PickClient(QString(), unit) : shared::PickSupplier(QString(), unit);
    const QString id = picked.text(get ? "Client_ID" : "SupplierCom_ID");
    // A cancelled pick gives an empty id and leaves the current cell where it is.
    if (!id.isEmpty())
        TMVarsGrid::LocateGridRow(id, StringGrid1, col(ColCode));
}

void TIniAmtSheet::OpenLineQuery()
{
    // Each side opens its own query, narrowed to type id 0 by a condition without bound values.
    if (m_side == Side::Receipt)
        shared::OpenQrySupplierGetOther({QStringLiteral(" and EarnType_ID=0 "), {}}, this);
    else
        shared::OpenQrySupplierPayOther({QStringLiteral(" and PayType_ID=0 "), {}}, this);
}

// ---- the window ----

TIniAmt_F::TIniAmt_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TIniAmt_F"));
    // Closing hides the window without destroying it, so its sheets live on with it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("期初建帐") : TMVarsForms::NewFormTitle);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(PageControl1);
    tsGet = new TIniAmtSheet(Side::Receipt, PageControl1);
    tsPay = new TIniAmtSheet(Side::Payment, PageControl1);
    PageControl1->addTab(tsGet, QStringLiteral(" 应收款 "));
    PageControl1->addTab(tsPay, QStringLiteral(" 应付款 "));
    for (TIniAmtSheet* s : {tsGet, tsPay}) {
        // A sheet is a page of the tab control, so its exit button has to close the whole window;
        // that way closeEvent asks both sheets.
        disconnect(s->btnExit, &QPushButton::clicked, nullptr, nullptr);
        connect(s->btnExit, &QPushButton::clicked, this, &QWidget::close);
        // Lets the menu item of either sheet save the widths of both.
        s->SaveAllWidths = [this] { NSetColWidthClick(); };
    }
    TMVarsForms::SetupFormLook(this);
    PageControl1->setCurrentWidget(tsGet);
}

TIniAmtSheet* TIniAmt_F::ActiveSheet() const { return PageControl1->currentWidget() == tsPay ? tsPay : tsGet; }

void TIniAmt_F::NSetColWidthClick()
{
    // Asks once for both sheets; a refusal saves neither.
    if (!TIniAmtSheet::AskSaveColumnWidths())
        return;
    tsGet->SaveColumnWidths();
    tsPay->SaveColumnWidths();
    TMVarsMsg::ShowInfo(QStringLiteral("列宽保存完毕！"));
}

void TIniAmt_F::keyPressEvent(QKeyEvent* event)
{
    TIniAmtSheet* s = ActiveSheet();
    // Serves F5 pressed outside the line grid, whose own filter handles and consumes it. With
    // btnOK disabled the key goes on to QWidget.
    if (event->key() == Qt::Key_F5 && s->btnOK->isEnabled()) {
        s->btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TIniAmt_F::closeEvent(QCloseEvent* event)
{
    // Each sheet asks its own question, the customers first: Yes saves that sheet and Cancel keep
    // the window open; No goes on.
    for (TIniAmtSheet* s : {tsGet, tsPay}) {
        // A close event starts out accepted, so a sheet has to ignore it to object. Sending it
        // straight to the sheet runs its question without closing the page. If the customer sheet
        // objects, the supplier sheet is not asked.
        QCloseEvent asked;
        QCoreApplication::sendEvent(s, &asked);
        if (!asked.isAccepted()) {
            event->ignore();
            return;
        }
    }
    // Done once both sheets have agreed, since a window that stays open must remain listed. The
    // entry has no leading "T" and is matched without regard to case.
    TMVarsForms::OpenForms.removeIf([](const QString& k) { return k.compare(QLatin1String("IniAmt_F"), Qt::CaseInsensitive) == 0; });
    TDBVarOpLog::SetFuncCaption(QString());
    event->accept();
}

} // namespace finance
