/*
 * Runs the window for outgoing documents from building its controls to saving, printing and
 * closing. The constructor builds the controls, then applies rule tables that find them by object
 * name; openers may then switch the window to transfer, damage or front-desk use. DocTypeCode,
 * OutKind, IsPos and SysPara decide what shows, so they must be set before the grid is laid out
 * again. For a new document CheckInput reads the window into m_saving, checks it and takes any
 * charge, SaveNew stores that draft, and NewSaved and SaveEnded finish off; changes to a saved
 * document go through SaveModified.
 */
#include "sales/toutmemo_f.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outkindsetups.h"
#include "sales/outdocloaders.h"
#include "sales/outmemolinecommands.h"
#include "sales/outmemopanels.h"
#include "sales/outmemowidgets.h"
#include "sales/outmemorules.h"
#include "sales/outmoneylines.h"
#include "sales/outpaymentgrid.h"
#include "sales/outpricing.h"
#include "sales/poscharge.h"
#include "sales/salesoutsaver.h"
#include "shared/docentry/panelfold.h"
#include "shared/pickers/codepickers.h"

namespace sales {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

bool outYes(const QString& v) { return v == QLatin1String("Y"); }

// The base addresses cells by role; the sales-out's columns 1..35 in their roles.
CellAlign outAlign(OutAlign a)
{
    return a == OutAlign::Right ? CellAlign::Right : a == OutAlign::Centre ? CellAlign::Centre : CellAlign::Left;
}

}  // namespace

TOutMemo_F::TOutMemo_F(QWidget* parent)
    : TDocEntryForm({QStringLiteral("TOutMemo_F"), QStringLiteral("OutMemoNew_F"), QStringLiteral("Out"),
                     QStringLiteral("打印出库单&P")},
                    parent)
{
    if (!DBVar->OutKind.isNull())
        OutKind = DBVar->OutKind;
    BuildHead(pHead, headGrid());
    BuildBottom(pBottom, bottomGrid());
    BuildCommands(this, Panel1);
    NSelByType->setText(QStringLiteral("按类别选择") + SysPara.GoodsTitle);

    ctl.number = eOutBase_No;
    ctl.numberLabel = QStringLiteral("出库单号");
    ctl.docDate = eOut_Date;
    ctl.typedPartner = nullptr;

    connect(storeBtn, &QToolButton::clicked, this, &TOutMemo_F::eStorePos_IDBtnClick);
    connect(store2Btn, &QToolButton::clicked, this, &TOutMemo_F::eStorePos_ID2BtnClick);
    connect(typeBtn, &QToolButton::clicked, this, &TOutMemo_F::eClientType_IDBtnClick);
    connect(clientBtn, &QToolButton::clicked, this, &TOutMemo_F::eClient_ID2BtnClick);
    connect(typedClientBtn, &QToolButton::clicked, this, &TOutMemo_F::eClient_ID2BtnClick);
    connect(amtBtn, &QToolButton::clicked, this, &TOutMemo_F::eAmtMode_IDBtnClick);
    connect(btnPrintBan, &QPushButton::clicked, this, &TOutMemo_F::btnPrintBanClick);
    connect(btnPrnPos, &QPushButton::clicked, this, &TOutMemo_F::btnPrnPosClick);
    connect(btnSetTax, &QPushButton::clicked, this, &TOutMemo_F::btnSetTaxClick);
    // textChanged also fires on setText, so the name follows a code set by a picker or a default
    // as well as one typed.
    connect(eStorePos_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eStorePos_Name->setText(m_newDoc.CodeName(&SalesOutContext::storeNames, id,
                                         QStringLiteral("select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=?"),
                                         {id.trimmed(), DBVar->CurComUnit_ID}));
    });
    connect(eClientType_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eClientType_Name->setText(m_newDoc.CodeName(&SalesOutContext::clientTypeNames, id,
                                           QStringLiteral("select ClientType_Name from cClientType where ClientType_ID=?"),
                                           {id.trimmed()}));
        DBVar->CurClientType_ID = id.trimmed();
    });
    FollowTyping(this);
    connect(eAmtMode_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eAmtMode_Name->setText(m_newDoc.CodeName(&SalesOutContext::amtModeNames, id,
                                        QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"), {id.trimmed()}));
    });
    // The preview is made from the date and is renewed with it, but only for a new document; one
    // being changed keeps its saved number.
    connect(eOut_Date, &QDateEdit::dateChanged, this, [this] {
        if (Mode == u'A' && !outYes(SysPara.NoOutNoIni))
            ShowNextOutNo();
    });
    KeepMoneyFormat(eOReal_Amt);  // a typed real amount shows as the loaded one does
    for (QWidget* e : HeaderEnterFields())
        e->installEventFilter(this);

    SetupClientPanelCommands();
    FormCreate();
    SetupCheckCommands();
    X4 = DBVar->HasRight(QStringLiteral("X4"));
    WO = CurOperator.Power_WO;
    cbCacuAgio->setChecked(outYes(SysPara.CacuAgio));
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    CreateRuleControls();
    applyControlRules();
    if (!outYes(SysPara.AccDefAmt)) {
    } else {
        eOReal_Amt->setReadOnly(true);
        eOReal_Amt->setStyleSheet(QStringLiteral("background-color: #DBDBDB"));
    }
    lRetireHint->setVisible(OutKind == u'Y');
    SetupHeaderCommands();
    // After the header's audit boxes, which share the paper's panel.
    SetupSourcePapers();
    SetupRepairCommands();
    // 打印结算单 and the receipt follow 打印.
    btnPrint->installEventFilter(this);
    m_newDoc.Refresh();
    // The insert, help and charging handlers use m_lineCommands and m_posCharge without a null
    // test, so both must be in place before the window takes input.
    m_lineCommands = new OutMemoLineCommands(this);
    new OutPaymentGrid(this);
    new OutMoneyLines(this);
    m_posCharge = new PosChargeSequence(this);
    new OutDocLoaders(this);
}

void TOutMemo_F::NInsertBeforeClick()
{
    if (!m_lineCommands->InsertRefused())
        TDocEntryForm::NInsertBeforeClick();
}

void TOutMemo_F::NInsertAfterClick()
{
    if (!m_lineCommands->InsertRefused())
        TDocEntryForm::NInsertAfterClick();
}

void TOutMemo_F::btnHelpClick() { m_lineCommands->NHelpClick(); }

// ---- set-up ----

OutEnv TOutMemo_F::Env() const { return OutEnvNow(OutKind, DocTypeCode, IsPos == u'Y'); }

// Titles and colours are fixed when the list is made, while the hidden test runs at each call and
// sees the SysPara and Env() of that moment. A change of OutKind therefore needs the titles
// written again, which SetupOutMemoGrid does. The lambda keeps the index and looks its rule up
// afresh.
QList<LineColumn> TOutMemo_F::LineColumns() const
{
    QList<LineColumn> cols;
    for (int i = 0; i < OutColumns().size(); ++i) {
        const OutColumnRule& r = OutColumns().at(i);
        const TOutMemo_F* self = this;
        // The discount is derived (navy) while the price after discount is typed.
        const QColor color = r.role == LineRole::Agio && outYes(SysPara.CacuAgio) ? QColor(0, 0, 128) : r.color;
        cols.append(LineColumn(r.role, r.title(SysPara, Env()), r.iniKey, r.field, outAlign(r.align), color,
                               [self, i] { return !OutColumns().at(i).hidden(SysPara, self->Env()); }));
    }
    return cols;
}

// The table is applied first and the special cases after it, so the later lines have the last
// word. A name matching neither a widget nor an action is passed over silently, so controls must
// be created and named before this runs.
void TOutMemo_F::applyControlRules()
{
    const OutEnv env = Env();
    for (const OutControlRule& r : OutFormControls()) {
        const bool shown = r.shown(SysPara, env);
        for (const QString& name : r.names) {
            // One rule name covers the field, its label and its button: eStorePos_ID also reaches
            // lStorePos_ID, made by swapping the first letter for l, and eStorePos_IDBtn. For a
            // menu action the widget search gives null and the QAction search takes over.
            for (const QString& n : {name, QLatin1Char('l') + name.mid(1), name + QStringLiteral("Btn")}) {
                if (QWidget* w = findChild<QWidget*>(n))
                    w->setVisible(shown);
                else if (auto* a = findChild<QAction*>(n))
                    a->setVisible(shown);
            }
        }
    }
    // With SysModel 1 the client is entered by name in mClient_Name, otherwise by code in
    // eClient_ID2. Only one of the two groups is shown, and HideClient at Y hides both.
    const bool simple = SysPara.SysModel == 1;
    const bool clientShown = !outYes(SysPara.HideClient);
    for (QWidget* w : {static_cast<QWidget*>(eClient_ID2), static_cast<QWidget*>(eClient_Name),
                       findChild<QWidget*>(QStringLiteral("eClient_ID2Btn"))})
        if (w)
            w->setVisible(clientShown && !simple);
    mClient_Name->setVisible(clientShown && simple);
    if (QWidget* l = findChild<QWidget*>(QStringLiteral("lClient_ID2")))
        l->setVisible(clientShown && !simple);
    setControlVisible(QStringLiteral("mClient_NameBtn"), clientShown && simple);
    setControlVisible(QStringLiteral("lClient_Name"), clientShown && simple);
    for (QWidget* w : {static_cast<QWidget*>(eStorePos_ID2), static_cast<QWidget*>(eStorePos_Name2),
                       findChild<QWidget*>(QStringLiteral("lStorePos_ID2")),
                       findChild<QWidget*>(QStringLiteral("eStorePos_ID2Btn"))})
        w->setVisible(false);
    pTotals->setVisible(static_cast<OutTotalsPanel*>(pTotals)->anyShown());
    eOPreShould_Amt->setVisible(false);
    setControlVisible(QStringLiteral("lOPreShould_Amt"), false);
}

void TOutMemo_F::SetupOutMemoGrid()
{
    // At the front desk the kind is not taken from DBVar, so the 'N' given by setPosFlag stands.
    if (!DBVar->OutKind.isNull() && IsPos != u'Y')
        OutKind = DBVar->OutKind;
    const QList<LineColumn> cols = LineColumns();
    // Grid column 0 is not part of LineColumns, so column 1 takes cols[0], column 2 takes cols[1]
    // and so on.
    for (int c = 1; c <= int(cols.size()); ++c)
        StringGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(cols[c - 1].caption));
    SetupLineGrid();
    lRetireHint->setVisible(OutKind == u'Y');
}

void TOutMemo_F::setPosFlag(const QString& flag)
{
    // Anything but Y counts as N. Turning the flag on also resets the kind and the row count, so
    // it belongs before SetupOutMemoGrid; turning it off leaves both as they are.
    IsPos = flag == QLatin1String("Y") ? QLatin1Char('Y') : QLatin1Char('N');
    if (IsPos == u'Y') {
        OutKind = QLatin1Char('N');
        GridRows = 56;
    }
}

void TOutMemo_F::showNames(const OutNames& names)
{
    for (const auto& [list, shown] : {std::pair{&names.hide, false}, std::pair{&names.show, true}})
        for (const QString& n : *list) {
            if (QWidget* w = findChild<QWidget*>(n))
                w->setVisible(shown);
            else if (auto* a = findChild<QAction*>(n))
                a->setVisible(shown);
        }
}

void TOutMemo_F::SetupTransferMode()
{
    setLabelText("lStorePos_ID", QStringLiteral("源仓库"));
    showNames(TransferNames());
    // Env() passes OutKind to the hidden tests of the columns, so the kind has to be K before
    // SetupLineGrid lays out the grid.
    OutKind = QLatin1Char('K');
    NLoadFromIn->setVisible(true);
    EnableLoadFromIn();
    SetupLineGrid();
}

void TOutMemo_F::SetupDamageMode()
{
    if (DocTypeCode != QLatin1String("3"))
        return;
    // The checks of the first save read the damage client.
    EnsureDamageClient(SysPara.GoodsTitle);
    showNames(DamageNames());
    mClient_Name->setReadOnly(true);
    mClient_Name->setEnabled(false);
    SetControlTag(mClient_Name, -1);
    // For document type 3 Draft() takes the client's name from this box, whatever SysModel says.
    mClient_Name->setText(DamageClientName(SysPara.GoodsTitle));
    eClient_ID2->setText(QStringLiteral("matebad001"));
    SetupLineGrid();
}

void TOutMemo_F::ShowSourcePaperMenus(bool visible)
{
    for (QAction* a : {NInforOutPrice, NInforPact, NInforHold, NRegRecipe})
        a->setVisible(visible);
}

void TOutMemo_F::EnableSourcePaperMenus(bool enabled)
{
    for (QAction* a : {NInforOutPrice, NInforPact, NInforHold, NRegRecipe})
        a->setEnabled(enabled);
}

void TOutMemo_F::SetupPosMode()
{
    showNames(PosNames());
    ShowSourcePaperMenus(false);
    pCharge->setMinimumHeight(pCharge->sizeHint().height() * 2);
}

void TOutMemo_F::ApplyPosFaceSettings()
{
    showNames({{}, PosFaceHidden(outYes(SysPara.HidePosAmtMode), outYes(SysPara.HidePosClient), outYes(SysPara.HidePosSeller))});
    SetupOutMemoGrid();
    SetPosCursor();
}

// PosCursorIndex picks the start: 1 the client, 2 the grid's BarNo cell, 3 its GoodsId cell,
// anything else the member card. Blank store, client type and client boxes then get defaults,
// while filled ones are kept.
void TOutMemo_F::SetPosCursor()
{
    const QString index = SysPara.PosCursorIndex;
    QWidget* first = eLeaguer_Card;
    if (index == QLatin1String("1"))
        first = eClient_ID2;
    else if (index == QLatin1String("2") || index == QLatin1String("3"))
        first = StringGrid1;
    // Before the first showEvent m_showing is false and the focus is left alone; the current cell
    // is set all the same. A field hidden by the face settings does not get the focus either.
    if (m_showing && first->isVisible())
        first->setFocus();
    if (index == QLatin1String("2"))
        setCurrent(LineRole::BarNo, 1);
    else if (index == QLatin1String("3"))
        setCurrent(LineRole::GoodsId, 1);
    if (eStorePos_ID->text().trimmed().isEmpty())
        eStorePos_ID->setText(QStringLiteral("1"));
    if (eClientType_ID->text().trimmed().isEmpty())
        eClientType_ID->setText(QStringLiteral("01"));
    if (eClient_ID2->text().trimmed().isEmpty()) {
        eClient_ID2->setText(QStringLiteral("gr001"));
        eClient_Name->setText(QStringLiteral("普通个人客户"));
    }
    if (StringGrid1->rowCount() < GridRows)
        StringGrid1->setRowCount(GridRows);
    applyCellLook(1);
    TMVarsGrid::NumberGridRows(StringGrid1);
    lRetireHint->clear();
}

void TOutMemo_F::ArrangePanels()
{
    // The header's side column (invoice type ... freight) and its main stack fold into bands; the
    // bottom is laid out in columns already.
    shared::FoldFieldRows(headGrid(), 3, 2, HeadRows);
    shared::FoldFieldRows(headGrid(), 0, 3, HeadRows);
}

void TOutMemo_F::showEvent(QShowEvent* event)
{
    m_showing = true;
    // A blank default becomes -1 for kind Y and 1 for another kind, while a quantity already set,
    // say 5, stays. Only with HideDefOutNum at Y and a kind other than Y is the default emptied.
    // This happens on each show.
    if (!outYes(SysPara.HideDefOutNum) || OutKind == u'Y') {
        if (DefaultQtyText.isEmpty())
            DefaultQtyText = OutKind == u'Y' ? QStringLiteral("-1") : QStringLiteral("1");
    } else if (OutKind != u'Y') {
        DefaultQtyText.clear();
    }
    TDocEntryForm::showEvent(event);
}

// ---- small helpers ----

bool TOutMemo_F::shownOn(const QWidget* w) const { return w && w->isVisibleTo(this); }

void TOutMemo_F::setLabelText(const char* name, const QString& text)
{
    if (auto* l = findChild<QLabel*>(QString::fromLatin1(name)))
        l->setText(text);
}

bool TOutMemo_F::colShown(LineRole role) const
{
    const int c = col(role);
    return c >= 0 && !StringGrid1->isColumnHidden(c);
}

void TOutMemo_F::display(const QString& code, const QString& text)
{
    // Without the display switched on there is nothing to show.
    if (outYes(SysPara.UseClientScreen))
        hooks::sales::ShowCustomerDisplay(code, text);
}

// ---- new, cancel, idle ----

void TOutMemo_F::SetIdleButtons(bool idle)
{
    SetEditState(!idle);
    const QString goods = SysPara.GoodsTitle;
    if (!idle) {
        if (OutKind == u'Y' || outYes(SysPara.PermitOut))
            lSelID->setText(QStringLiteral("双击光标所在行选择") + goods);
        else
            lSelID->setText(QStringLiteral("有库存的") + goods + QStringLiteral("才能进行出库！双击光标所在行选择") + goods);
    }
    // These copy btnOK, so they are set after SetEditState and take the state it leaves that
    // button in.
    for (QWidget* w : {static_cast<QWidget*>(btnLoc), static_cast<QWidget*>(btnAgio), static_cast<QWidget*>(btnSetTax),
                       static_cast<QWidget*>(btnHisPrice)})
        w->setEnabled(btnOK->isEnabled());
}

// Only a preview: NewSaved replaces it with the number the save returned.
void TOutMemo_F::ShowNextOutNo() { eOutBase_No->setText(PreviewOutNo(eOut_Date->date())); }

void TOutMemo_F::PresetNew()
{
    SetOprHint(QStringLiteral("新建记录"));
    m_newDoc.Preset();
}

void TOutMemo_F::StartNewLines()
{
    // 保存 waits for the first line.
    SetIdleButtons(false);
    // The choice not to be warned again ends with the document it was made for.
    NoRowWarning = false;
    GoFirstCell();
}


void TOutMemo_F::ClearedToIdle()
{
    TMVarsGrid::ClearGridRows(StringGrid1, GridRows);
    applyCellLook(1);
    // The read-only sums carry no tag of their own and go with the document.
    for (QLineEdit* e : {eNumSum, eAmtSum, eChange, eFitPrice, eProfitSum, eClientPriceSum, eBuyAmtSum, eClient_Prize,
                         eTraffic_Fee})
        e->clear();
    pClientOwe->setVisible(false);
    SetIdleButtons(true);
    EnableSourcePaperMenus(false);
    m_newDoc.Refresh();
}

// ---- save ----

SalesOutDraft TOutMemo_F::Draft() const
{
    SalesOutDraft d;
    d.docTypeCode = DocTypeCode;
    d.outKind = OutKind;
    d.mode = Mode;
    d.isPos = IsPos == u'Y';
    if (eAudit_State) {
        // The audit decision counts while the audit fields are shown.
        d.auditManVisible = shownOn(eAudit_Man);
        d.auditStateIndex = eAudit_State->currentIndex();
        d.auditMan = eAudit_Man->text().trimmed();
        d.auditDate = eAudit_Date->text().trimmed();
    }
    ReadDraft(d);
    d.clientName = SysPara.SysModel == 1 || DocTypeCode == QLatin1String("3") ? mClient_Name->text() : eClient_Name->text();
    FillPaperDraft(d);
    FillRepairDraft(d);
    FillCreatedDraft(d);
    d.returnSourceNo = ReturnSourceNo;
    d.caseRecordNo = CaseRecordNo;
    d.lines = ReadLines();
    return d;
}

void TOutMemo_F::BeforeSave()
{
    Saving = true;
    // Draft() takes the lines from the grid, so the generated rebate and freight lines have to be
    // brought up to date there first.
    SyncRebateLine();
    SyncFreightLine();
    // A transfer's target store stands in as its client, under client type 00: with target store 2
    // the client code becomes 2. The name goes into both name boxes because Draft() reads one or
    // the other depending on SysModel.
    if (OutKind == u'K') {
        eClientType_ID->setText(QStringLiteral("00"));
        eClient_ID2->setText(eStorePos_ID2->text().trimmed());
        eClient_Name->setText(eStorePos_Name2->text());
        mClient_Name->setText(eStorePos_Name2->text());
    }
}

// Returns true when the save must stop, either because a fault was reported or because the charge
// dialog did not go through.
bool TOutMemo_F::CheckInput()
{
    // A saved document's changes are checked by their own save.
    if (Mode != u'A')
        return false;
    m_saving = Draft();
    SalesOutSaver saver;
    saver.view = CheckView();
    const std::optional<Fault> f = saver.check(m_saving);
    // Written back before the fault is reported, so the box or cell that gets the focus already
    // shows the adjusted values.
    ApplyCheckedDraft(m_saving);
    if (f) {
        ReportOutFault(*f);
        return true;
    }
    const bool charge = IsPos == u'Y' ? outYes(SysPara.PopCashPos) : outYes(SysPara.PopCashForm);
    if (!charge)
        return false;
    if (!ShowChargeDialog())
        return true;
    // m_saving was read before the dialog opened and SaveNew does not read the window again, so
    // the draft is handed to TakeCharge here.
    m_posCharge->TakeCharge(m_saving);
    return false;
}

void TOutMemo_F::AnnounceSave()
{
    display(QStringLiteral("ZJ"), eAmtSum->text());
    if (!outYes(SysPara.PopCashForm))
        DBVar->StepBusy(10);
    display(QStringLiteral("SX"), eAmt->text());
}

// Stores the draft CheckInput left in m_saving, so that check must have run first, and an edit
// made in the window after it would not be stored. On failure newNo is untouched.
bool TOutMemo_F::SaveNew(QString& newNo)
{
    SalesOutSaver saver;
    saver.catalogPriceTitle = PriceTitle();
    const shared::SaveResult r = saver.save(m_saving);
    if (!r.ok())
        return false;
    // The customer display follows only a committed sale.
    AnnounceSave();
    newNo = r.number;
    return true;
}

bool TOutMemo_F::SaveModified()
{
    AnnounceSave();
    const bool ok = SaveChanges();
    if (ok) {
        // The saved document holds its links now; a failed save keeps them for the next try.
        ReturnSourceNo.clear();
        CaseRecordNo.clear();
    }
    display(QStringLiteral("ZL"), eChange->text());
    display(QStringLiteral("QL"), QStringLiteral("0"));
    return ok;
}

void TOutMemo_F::NewSaved(const QString& no)
{
    eOutBase_No->setText(no);
    ReturnSourceNo.clear();
    CaseRecordNo.clear();
    if (shownOn(pCharge)) {
        KeepPosValues();
        if (outYes(SysPara.PrintPOSAfterSave))
            btnPrnPosClick();
    }
    DBVar->StepBusy(10);
    DBVar->DocSaved = true;
    display(QStringLiteral("ZL"), eChange->text());
    display(QStringLiteral("QL"), QStringLiteral("0"));
    // The window is only marked here and closed in SaveEnded, after the busy state and Saving have
    // been reset. The caption itself is the test, here and in RestartAfterSave, so a changed
    // caption has to be changed in both.
    m_closeAfterSave = windowTitle() == QStringLiteral("处方直接销售出库");
}

bool TOutMemo_F::RestartAfterSave() const { return !Reopened && windowTitle() != QStringLiteral("处方直接销售出库"); }

void TOutMemo_F::SaveEnded()
{
    DBVar->EndBusy();
    Saving = false;
    if (m_closeAfterSave) {
        // Cleared before close(), so the mark does not carry over to a later save if the window
        // stays open.
        m_closeAfterSave = false;
        close();
    }
}

void TOutMemo_F::btnPrintBanClick()
{
    // While a new document is being entered eOutBase_No holds only a preview, so the last saved
    // number is used instead; with nothing saved yet there is nothing to print.
    const QString no = Mode == u'A' ? LastSavedNo : eOutBase_No->text().trimmed();
    if (no.trimmed().isEmpty())
        return;
    hooks::reports::OpenPrintDlg(QStringLiteral("结算单"), QStringLiteral(" select * from V_aOutMemo where 1=1 "), no,
                                 QString(), QLatin1Char('S'));
}

void TOutMemo_F::OpenDocumentQuery() { hooks::shared::OpenQryBillOut(); }

void TOutMemo_F::OpenLineQuery() { hooks::shared::OpenQryOutMemo(); }

// ---- grid ----

void TOutMemo_F::GridKeyUp(QKeyEvent* event)
{
    if (!m_lineFlow.KeyUp(event))
        return;
    TDocEntryForm::GridKeyUp(event);
    ClearRealAmtWhenUnpaid();
}

// ---- panels ----

QString TOutMemo_F::ClientTypeFilter() const { return sales::ClientTypeFilter(OutKind); }

void TOutMemo_F::eStorePos_IDBtnClick()
{
    const PickedRow picked = shared::PickStore(eStorePos_ID->text(),
                           QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID) + QLatin1Char(' '));
    if (!picked)
        return;
    eStorePos_ID->setText(picked.text("StorePos_ID"));
    // Setting the code has already run the name look-up; the picked name is written after it and
    // so wins. The lines' stores are refreshed last, once the header holds the new store.
    eStorePos_Name->setText(picked.text("StorePos_Name"));
    RefreshLineStores();
}

void TOutMemo_F::eAmtMode_IDBtnClick()
{
    const PickedRow picked = shared::PickAmtMode(eAmtMode_ID->text(), QString());
    if (!picked)
        return;
    eAmtMode_ID->setText(picked.text("AmtMode_ID"));
    eAmtMode_Name->setText(picked.text("AmtMode_Name"));
    ClearRealAmtWhenUnpaid();
}

void TOutMemo_F::UpdateRebateLabels()
{
    if (!shownOn(eClient_Prize))
        return;
    // A rebate of 12.5 shows the amount before rebate and labels the other one 返利后应收; 0 hides the
    // first and brings back 应收金额. A negative value counts as a rebate too.
    const bool rebate = TMVarsFormat::SafeStrToFloat(eClient_Prize->text()) != 0;
    eOPreShould_Amt->setVisible(rebate);
    setControlVisible(QStringLiteral("lOPreShould_Amt"), rebate);
    setLabelText("lOShould_Amt", rebate ? QStringLiteral("返利后应收") : QStringLiteral("应收金额"));
}

// ---- keys and closing ----

bool TOutMemo_F::eventFilter(QObject* watched, QEvent* event)
{
    // Both buttons copy btnPrint's state, and the event still goes on to the base filter.
    if (watched == btnPrint && event->type() == QEvent::EnabledChange) {
        btnPrintBan->setEnabled(btnPrint->isEnabled());
        btnPrnPos->setEnabled(btnPrint->isEnabled());
    }
    if (event->type() == QEvent::KeyPress && watched != StringGrid1) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // isWidgetType is tested before the cast, since an event filter can receive a QObject that
        // is no widget.
        if (enter && watched->isWidgetType() && HeaderEnterFields().contains(static_cast<QWidget*>(watched)))
            return HeaderEnter(static_cast<QWidget*>(watched));
    }
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->modifiers() & Qt::AltModifier) && k->key() == Qt::Key_Delete) {
            btnDeleteRowClick();
            // True stops the key here, so the grid does not go on to handle Delete itself.
            return true;
        }
    }
    return TDocEntryForm::eventFilter(watched, event);
}

void TOutMemo_F::keyPressEvent(QKeyEvent* event)
{
    // F1, F9 and F7 belong to the charge panel; while it is hidden they go to the base. With it
    // shown, F7 is used up even when the right Y1 is missing.
    if (event->key() == Qt::Key_F1 && shownOn(pCharge)) {
        eAmt->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F9 && shownOn(pCharge)) {
        btnPrnPosClick();
        return;
    }
    if (event->key() == Qt::Key_F7 && shownOn(pCharge)) {
        if (DBVar->HasRight(QStringLiteral("Y1")))
            hooks::sales::OpenCashDrawer();
        return;
    }
    TDocEntryForm::keyPressEvent(event);
}

QString TOutMemo_F::CloseKey() const { return OpenKeyForCaption(windowTitle(), SysPara.GoodsTitle); }

void TOutMemo_F::Closing()
{
    // The option is stored only when its box was on display, so a window that hides it leaves the
    // kept setting alone.
    if (shownOn(cbCacuAgio))
        KeepCacuAgio(cbCacuAgio->isChecked());
}

}  // namespace sales
