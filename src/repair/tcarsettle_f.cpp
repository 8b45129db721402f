/*
 * Enters, shows, saves and prints the settlement of a repair order, with labour lines in one grid,
 * parts in a second and the customer's open debts beside them. A SettlementDraft carries the data:
 * Draft() reads it from the boxes, free functions load, calculate, check or post it, and ShowDraft
 * or the narrower show methods write the result back. m_shown keeps what has no box of its own
 * between two such rounds. Mode and the window title decide what may be changed. FormCreate,
 * buildParts and buildDebts must run in that order, since each builds on widgets of the one
 * before.
 */
#include "repair/tcarsettle_f.h"
#include "repair/repairdeclaration.h"
#include "repair/repairkeys.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/inifile.h"
#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/docentry/headerfields.h"
#include "repair/settlementcalc.h"
#include "repair/settlementpost.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/valuelists.h"
#include "shared/reopen/reopenrepair.h"

namespace repair {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;
using Fmt = TMVarsFormat;

namespace {

const QColor kSettleNavy(0, 0, 128);
const QColor kSettleGreen(0, 128, 0);
// Stands in the order and plate boxes until an order is chosen. Draft() reads it as empty, and the
// other users of the order box test for it, so it does not get into a lookup as an order number.
const QString kChoose = QStringLiteral("请选择...");

// Blanks around the letter are ignored but its case counts: " Y " is yes, "y" is no.
bool settleYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// The labour grid's columns by role and the draft line's fields (grid columns 1..10).
const std::pair<LineRole, QString SettleLabourLine::*> kLabourFields[] = {
    {LineRole::LineKey, &SettleLabourLine::Order_ID},      {LineRole::GoodsId, &SettleLabourLine::Material_ID},
    {LineRole::GoodsName, &SettleLabourLine::Material_Name}, {LineRole::WorkTime, &SettleLabourLine::Work_Time},
    {LineRole::PriceBefore, &SettleLabourLine::Retail_Price}, {LineRole::Agio, &SettleLabourLine::Out_Agio},
    {LineRole::WorkFee, &SettleLabourLine::Work_Fee},     {LineRole::FixMan, &SettleLabourLine::Fix_Man},
    {LineRole::FixPer, &SettleLabourLine::Fix_Per},       {LineRole::RowRemark, &SettleLabourLine::Remark}};

// The parts grid's columns (kPartOrderId .. kPartRemark) and the draft line's fields.
QString SettlePartLine::* const kPartFields[] = {
    &SettlePartLine::Order_ID, &SettlePartLine::Material_ID, &SettlePartLine::Material_Name, &SettlePartLine::Num,
    &SettlePartLine::Retail_Price, &SettlePartLine::UnitPrice, &SettlePartLine::Amt, &SettlePartLine::Fix_Man,
    &SettlePartLine::Fix_Per, &SettlePartLine::Remark};

// The parts grid's "ACol.ini" keys (section CarSettle1) by column.
const std::pair<int, const char*> kPartWidthKeys[] = {
    {kPartId, "iID2"},        {kPartName, "iName2"}, {kPartNum, "iNum"},      {kPartRetail, "iRetail_Price2"},
    {kPartPrice, "iUnit_Price"}, {kPartAmt, "iAmt"}, {kPartRemark, "iRemark2"}, {kPartFixMan, "iFix_ManP"},
    {kPartFixPer, "iFix_PerP"}};

// The parts widths share the column width file with other grids, so they are kept in a section of
// their own.
const QString kPartsSection = QStringLiteral("CarSettle1");

// The 操作... box's items.
const QString kFixBrowse = QStringLiteral("浏览报修单");
// cbFixClick recognises an entry by comparing its text with these constants, so the box must be
// filled from them and not from separate literals.
const QString kFixModify = QStringLiteral("修改报修单");
const QString kOutBrowse = QStringLiteral("浏览出库单");
const QString kOutModify = QStringLiteral("修改出库单");

} // namespace

TCarSettle_F::TCarSettle_F(QWidget* parent)
    : TDocEntryForm(RepairDocDeclaration(QStringLiteral("TCarSettle_F"), QStringLiteral("CarSettle_F"), QStringLiteral("CarSettle0")), parent)
{
    setWindowTitle(QStringLiteral("结算单"));
    GridRows = 5;
    buildHeader();
    buildBottom();

    // The tool bar: the order choosers and the two print buttons; no calculator, locate or help.
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    btnCarFixQry = MakeBarButton(Panel1, "btnCarFixQry", QStringLiteral("报修单查询&D"));
    btnOut = MakeBarButton(Panel1, "btnOut", QStringLiteral("出库单查询&K"));
    btnPrintBan = MakeBarButton(Panel1, "btnPrintBan", QStringLiteral("打印结算单&B"));
    btnQuickPrint = MakeBarButton(Panel1, "btnQuickPrint", QStringLiteral("直接打印&K"));
    // Starting right after the query button and counting up keeps the four buttons in the order of
    // this list; inserting all of them at one index would reverse it.
    int at = bar->indexOf(btnQry) + 1;
    for (QPushButton* b : {btnCarFixQry, btnOut, btnPrintBan, btnQuickPrint})
        bar->insertWidget(at++, b);
    for (QPushButton* b : {btnCacu, btnLoc, btnHelp})
        b->setVisible(false);
    connect(btnCarFixQry, &QPushButton::clicked, this, &TCarSettle_F::btnCarFixQryClick);
    connect(btnOut, &QPushButton::clicked, this, &TCarSettle_F::btnOutClick);
    connect(btnPrintBan, &QPushButton::clicked, this, [this] { btnPrintBanClick(QLatin1Char('V')); });
    connect(btnQuickPrint, &QPushButton::clicked, this, [this] { btnPrintBanClick(QLatin1Char('P')); });

    // The labour grid's menu: rows and the column widths; the button's menu adds the widths too.
    for (QAction* a : PopupMenu1->actions()) {
        // A submenu is recognised by the name of its menu, a plain entry by the name of its
        // action. Entries other than the three named here are taken out. actions() returns a list
        // of its own, so removing entries inside the loop does not disturb it.
        const QString n = a->menu() ? a->menu()->objectName() : a->objectName();
        if (n != QLatin1String("NInsert") && n != QLatin1String("NDelete") && n != QLatin1String("NSetColWidth"))
            PopupMenu1->removeAction(a);
    }
    QAction* widths0 = SMPopupMenuBtn->addAction(QStringLiteral("设置列宽"));
    widths0->setObjectName(QStringLiteral("NSetColWidth0"));
    connect(widths0, &QAction::triggered, this, &TCarSettle_F::NSetColWidthClick);

    FormCreate();
    // buildParts lifts the labour grid out of the form's layout, so that grid has to exist by now.
    // It also creates the panel that buildDebts fills, which fixes the order of these two calls.
    buildParts();
    buildDebts();
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    eSettle_Date->setDate(Fmt::LogDateValue);
    // With AccDefAmt set to Y the amount received cannot be typed; the grey background shows that
    // it is locked.
    if (settleYes(SysPara.AccDefAmt)) {
        eOReal_Amt->setReadOnly(true);
        eOReal_Amt->setStyleSheet(QStringLiteral("background-color: #dbdbdb"));  // 14408667
    }
    lShould_Amt->setText(QStringLiteral("应收合计"));
    lCurState->setVisible(false);
    pClientOwe->setVisible(false);
    showFixActions(false);
    SetOprHint(QStringLiteral("录入请点击新建"));
    SettlementDraft none;
    // An empty draft brings columns, titles and the work-hour boxes into the state that belongs to
    // its default flags, so that the window does not start with columns from the grid's own
    // defaults.
    showColumns(none);
}

TCarSettle_F::~TCarSettle_F() = default;

// ---- building ----

void TCarSettle_F::buildHeader()
{
    QGridLayout* grid = headGrid();
    shared::HeaderFields h(pHead, grid, 4);  // four label-box pairs a row
    FormBuilder& b = h.builder();
    const auto place = [&h](const char* labelName, const QString& caption, QWidget* box, QWidget* extra = nullptr,
                            QWidget* extra2 = nullptr) { return h.place(labelName, caption, box, extra, extra2); };
    const auto edit = [&h](const char* name, int maxLength, bool readOnly, int tag = 0) {
        return h.edit(name, maxLength, readOnly, tag);
    };
    const auto button = [&h](QLineEdit* e, int tag = 0) { return h.pick(e, tag); };
    const auto history = [&h](QLineEdit* e) { return h.history(e); };

    // The order number can be typed. The plate next to it is read-only and is filled by its
    // picker; both carry tag 1, the number PresetNew passes when it opens the boxes for choosing
    // an order.
    eFix_No = edit("eFix_No", 20, false, 1);
    eFix_NoBtn = button(eFix_No, 1);
    place("lFix_No", QStringLiteral("报修单号"), eFix_No, eFix_NoBtn);
    eCar_No = edit("eCar_No", 20, true, 1);
    eCar_NoBtn = button(eCar_No, 1);
    place("lCar_No", QStringLiteral("车牌号"), eCar_No, eCar_NoBtn);
    eClient_ID = edit("eClient_ID", 0, true);
    eClient_ID->setMaximumWidth(90);
    eSendCar_Man = edit("eSendCar_Man", 0, true);
    place("lSendCar_Man", QStringLiteral("客户"), eClient_ID, eSendCar_Man);
    eClientType_ID = edit("eClientType_ID", 2, true);
    eClientType_ID->setMaximumWidth(40);
    eClientType_Name = edit("eClientType_Name", 0, true);
    place("lClientType", QStringLiteral("客户类别"), eClientType_ID, eClientType_Name);
    eCar_Type = edit("eCar_Type", 0, true);
    place("lCar_Type", QStringLiteral("车型"), eCar_Type);
    eCar_Color = edit("eCar_Color", 0, true);
    place("lCar_Color", QStringLiteral("车颜色"), eCar_Color);
    eTel = edit("eTel", 0, true);
    place("lTel", QStringLiteral("联系电话"), eTel);
    lCurState = b.label("lCurState", QString());
    lCurState->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(lCurState, -1);
    // The tag -1 keeps this box out of the groups 0 and 1; showFixActions decides when it is
    // visible and enabled.
    cbFix = b.make<QComboBox>("cbFix", -1);
    cbFix->addItems({QStringLiteral("操作..."), kFixBrowse, kFixModify, QStringLiteral("--------"), kOutBrowse, kOutModify});
    h.placeRaw(lCurState, cbFix);
    eOutBase_No = edit("eOutBase_No", 15, true);
    place("lOutBase_No", QStringLiteral("结算单号"), eOutBase_No);
    eWork_Man = edit("eWork_Man", 20, false);
    place("lWork_Man", QStringLiteral("主修工"), eWork_Man, history(eWork_Man));
    eSettle_Date = h.date("eSettle_Date");
    place("lSettle_Date", QStringLiteral("结算日期"), eSettle_Date);
    eSettle_SignMan = edit("eSettle_SignMan", 20, false);
    place("lSettle_SignMan", QStringLiteral("制单人"), eSettle_SignMan, history(eSettle_SignMan));
    eOutFac_ChkMan = edit("eOutFac_ChkMan", 20, false);
    place("lOutFac_ChkMan", QStringLiteral("出厂检验员"), eOutFac_ChkMan, history(eOutFac_ChkMan));
    eWork_Price = edit("eWork_Price", 12, false);
    // The label is kept because showColumns hides it together with its box when the settlement is
    // not reckoned by work hours.
    lWork_Price = place("lWork_Price", QStringLiteral("工时定额"), eWork_Price);

    // The two buttons open the same picker and differ in the column number: 3 from the order
    // number, 4 from the plate. Enter in the plate box passes 4 as well.
    connect(eFix_NoBtn, &QToolButton::clicked, this, [this] { PickRepairOrder(3); });
    connect(eCar_NoBtn, &QToolButton::clicked, this, [this] { PickRepairOrder(4); });
    connect(cbFix, &QComboBox::activated, this, [this](int i) { cbFixClick(cbFix->itemText(i)); });
    // textEdited fires for typing only, so ShowDraft can fill this box without starting a
    // calculation on half-filled grids.
    connect(eWork_Price, &QLineEdit::textEdited, this, [this] { Recalc(true); });
    // From here on events can reach eventFilter although the parts grid does not exist yet, which
    // is why that method starts with a test for it.
    for (QWidget* w : std::initializer_list<QWidget*>{eFix_No, eCar_No, eWork_Price})
        w->installEventFilter(this);
}

void TCarSettle_F::buildBottom()
{
    FormBuilder b(pBottom, bottomGrid());
    QGridLayout* grid = bottomGrid();
    int at = 0;  // six label-box pairs a row
    const auto place = [&](const char* labelName, const QString& caption, QWidget* box, QWidget* extra = nullptr) {
        QWidget* host = box;
        // A box with a button is wrapped in a small host widget, so that the pair still takes a
        // single cell of the grid.
        if (extra) {
            host = new QWidget(pBottom);
            auto* row = new QHBoxLayout(host);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(1);
            row->addWidget(box, 1);
            row->addWidget(extra);
        }
        QLabel* l = b.label(labelName, caption);
        // The running index gives row and column: index 7 lands in row 1, with its label in column
        // 2 and its box in column 3.
        grid->addWidget(l, at / 6, (at % 6) * 2);
        grid->addWidget(host, at / 6, (at % 6) * 2 + 1);
        ++at;
        return l;
    };
    const auto total = [&](const char* name) {
        auto* e = b.make<QLineEdit>(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    const auto amount = [&](const char* name) {
        auto* e = b.make<QLineEdit>(name);
        e->setAlignment(Qt::AlignRight);
        // The filter lets eventFilter refuse keys that do not fit a number in these boxes; the
        // totals made by the other helper are read-only and do without it.
        e->installEventFilter(this);
        return e;
    };

    eSumWorkTime = total("eSumWorkTime");
    lSumWorkTime = place("lSumWorkTime", QStringLiteral("总工时"), eSumWorkTime);
    eSumRetail_Price = total("eSumRetail_Price");
    lSumRetail_Price = place("lSumRetail_Price", QStringLiteral("总工时费(优惠前)"), eSumRetail_Price);
    eSumFee = total("eSumFee");
    lSumFee = place("lSumFee", QStringLiteral("工时费"), eSumFee);
    eOut_Tax = b.make<QComboBox>("eOut_Tax");
    eOut_Tax->setEditable(true);
    eOut_Tax->addItems({QString(), QStringLiteral("4"), QStringLiteral("5.5"), QStringLiteral("17")});
    // An editable combo box takes its typing in an inner line edit, so the filter has to sit there
    // and not on the combo box itself.
    eOut_Tax->lineEdit()->installEventFilter(this);
    place("lOut_Tax", QStringLiteral("税率(%)"), eOut_Tax);
    eNumSum = total("eNumSum");
    place("lNumSum", QStringLiteral("配件总数"), eNumSum);
    eAmt = total("eAmt");
    place("lAmt", QStringLiteral("配件总金额"), eAmt);
    eClient_Prize = amount("eClient_Prize");
    place("lClient_Prize", QStringLiteral("客户返利"), eClient_Prize);
    eOPreShould_Amt = amount("eOPreShould_Amt");
    eOPreShould_Amt->setReadOnly(true);
    lOPreShould_Amt = place("lOPreShould_Amt", QStringLiteral("返利前应收"), eOPreShould_Amt);
    eOShould_Amt = amount("eOShould_Amt");
    eOShould_Amt->setReadOnly(true);
    lShould_Amt = place("lShould_Amt", QStringLiteral("应收合计"), eOShould_Amt);
    eOReal_Amt = amount("eOReal_Amt");
    lReal_Amt = place("lReal_Amt", QStringLiteral("实收合计"), eOReal_Amt);
    eOwe_Amt = amount("eOwe_Amt");
    eOwe_Amt->setReadOnly(true);
    place("lOwe_Amt", QStringLiteral("欠款"), eOwe_Amt);
    eAmtMode_ID = b.make<QLineEdit>("eAmtMode_ID");
    eAmtMode_ID->setMaxLength(5);
    eAmtMode_ID->setMaximumWidth(40);
    eAmtMode_ID->installEventFilter(this);
    eAmtMode_Name = b.make<QLineEdit>("eAmtMode_Name");
    eAmtMode_Name->setReadOnly(true);
    auto* modeHost = new QWidget(pBottom);
    auto* modeRow = new QHBoxLayout(modeHost);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(1);
    auto* modeBtn = b.make<QToolButton>("eAmtMode_IDBtn");
    modeBtn->setText(QStringLiteral("..."));
    modeBtn->setFocusPolicy(Qt::NoFocus);
    modeRow->addWidget(eAmtMode_ID);
    modeRow->addWidget(modeBtn);
    modeRow->addWidget(eAmtMode_Name, 1);
    place("lAmtMode", QStringLiteral("付款方式"), modeHost);
    eSettle_CashMan = b.make<QLineEdit>("eSettle_CashMan");
    eSettle_CashMan->setMaxLength(20);
    auto* cashBtn = b.make<QToolButton>("eSettle_CashManBtn");
    cashBtn->setText(QStringLiteral("..."));
    cashBtn->setFocusPolicy(Qt::NoFocus);
    connect(cashBtn, &QToolButton::clicked, this, [this] {
        DBVar->SaveInputHis(eSettle_CashMan);
        DBVar->PickInputHis(eSettle_CashMan);
    });
    place("lSettle_CashMan", QStringLiteral("收款人"), eSettle_CashMan, cashBtn);
    eSettle_Remark = b.make<QPlainTextEdit>("eSettle_Remark");
    eSettle_Remark->setMaximumHeight(eSettle_Remark->fontMetrics().lineSpacing() * 2 + 8);
    // The remark goes below the pairs placed so far: 13 of them fill rows 0 to 2, and 13 / 6 + 1
    // gives row 3. It spans the eleven columns after its label.
    grid->addWidget(b.label("lSettle_Remark", QStringLiteral("说明")), at / 6 + 1, 0);
    grid->addWidget(eSettle_Remark, at / 6 + 1, 1, 1, 11);

    // currentTextChanged reports typing, choosing and setCurrentText alike. ShowDraft therefore
    // raises Loading while it sets the rate.
    connect(eOut_Tax, &QComboBox::currentTextChanged, this, [this] { eOut_TaxChange(); });
    connect(eOReal_Amt, &QLineEdit::textChanged, this, [this] {
        // The debt needs just the amount due and the amount received, so a small draft with these
        // two is enough and the grids are not read at every keystroke.
        SettlementDraft d;
        d.OShould_Amt = eOShould_Amt->text();
        d.OReal_Amt = eOReal_Amt->text();
        RecalcOwe(d);
        eOwe_Amt->setText(d.Owe_Amt);
    });
    // A changed amount due repeats the signal of the amount received, so the handler above works
    // out the debt again although the received text stayed the same.
    connect(eOShould_Amt, &QLineEdit::textChanged, eOReal_Amt, [this] { emit eOReal_Amt->textChanged(eOReal_Amt->text()); });
    connect(modeBtn, &QToolButton::clicked, this, &TCarSettle_F::eAmtMode_IDBtnClick);
    // Follows both typing and setText, so a payment mode loaded from a draft gets its name without
    // a separate call.
    connect(eAmtMode_ID, &QLineEdit::textChanged, this, [this] { refreshAmtModeName(); });
}

void TCarSettle_F::buildParts()
{
    // The first title is blank because column 0 holds the row numbers; data columns start at 1.
    // Their order must match kPartFields, which is indexed by column minus 1.
    QStringList titles{QString(), QStringLiteral("序号"), QStringLiteral("配件编号"), QStringLiteral("配件名称"),
                       QStringLiteral("数量"), QStringLiteral("税前单价"), QStringLiteral("单价"), QStringLiteral("金额"),
                       QStringLiteral("维修人"), QStringLiteral("提成%"), QStringLiteral("备　注")};
    StringGrid2 = MakeLineGrid(this, QStringLiteral("StringGrid2"), 5, 11, titles);
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows can be dragged by their numbers; the sectionMoved handler further down numbers them
    // afresh afterwards.
    StringGrid2->verticalHeader()->setSectionsMovable(true);
    // The parts grid types as the labour grid does, on its own cells, keys and Enter.
    AddLineGrid(StringGrid2, {[this](int c, int row) { return PartCellSelectable(c, row); },
                              [this](int c, int, QChar key, const QString& text) { return PartKeyAccepted(c, key, text); },
                              [this](int, int) { PartsEnter(); }});
    // Mouse events of a table arrive at its viewport, so the double click and the end of a column
    // resize are seen only with a filter there.
    StringGrid2->viewport()->installEventFilter(this);
    // Set before loadPartsColumnWidths, which passes over hidden columns. The pre-tax price among
    // them is shown again by showColumns when a draft asks for it.
    for (int c : {kPartOrderId, kPartId, kPartRetail})
        StringGrid2->setColumnHidden(c, true);
    StringGrid2->setColumnWidth(kPartName, 160);
    StringGrid2->setColumnWidth(kPartRemark, 120);
    for (int c : {kPartNum, kPartPrice, kPartAmt, kPartFixMan, kPartFixPer})
        StringGrid2->setColumnWidth(c, 70);
    loadPartsColumnWidths();

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QMenu* ins = PopupMenu2->addMenu(QStringLiteral("插入一行&I"));
    ins->setObjectName(QStringLiteral("NIns2"));
    QAction* before = ins->addAction(QStringLiteral("前插一行"));
    before->setObjectName(QStringLiteral("NInsBefore"));
    QAction* after = ins->addAction(QStringLiteral("后插一行"));
    after->setObjectName(QStringLiteral("NInsAfter"));
    QAction* del = PopupMenu2->addAction(QStringLiteral("删除一行&R"));
    del->setObjectName(QStringLiteral("NDelete2"));
    QAction* widths = PopupMenu2->addAction(QStringLiteral("设置列宽"));
    widths->setObjectName(QStringLiteral("NSetColWidth1"));
    // Inserting and deleting parts is offered only when Settle_Vis is Y. The setting is read here
    // once for the menu, and the two actions test it again when they run.
    ins->menuAction()->setVisible(settleVis());
    del->setVisible(settleVis());
    connect(before, &QAction::triggered, this, [this] { NInsPartRow(false); });
    connect(after, &QAction::triggered, this, [this] { NInsPartRow(true); });
    connect(del, &QAction::triggered, this, &TCarSettle_F::NDelete2Click);
    connect(widths, &QAction::triggered, this, &TCarSettle_F::NSetColWidth1Click);
    connect(StringGrid2, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(StringGrid2->viewport()->mapToGlobal(p)); });
    connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int col, int prevRow, int prevCol) {
        // Row -1 means no current cell and is left alone, as is a cell that may be entered.
        if (row < 1 || PartCellSelectable(col, row))
            return;
        // The blocker keeps the jump back from calling this handler again. When the former cell
        // cannot be entered either, for example because there was none, the cursor stays where it
        // went.
        const QSignalBlocker quiet(StringGrid2);
        if (prevRow >= 1 && PartCellSelectable(prevCol, prevRow))
            StringGrid2->setCurrentCell(prevRow, prevCol);
    });
    connect(StringGrid2->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this] { TMVarsGrid::NumberGridRows(StringGrid2); });

    // The labour grid above the parts grid, the debt panel on their right.
    auto* top = static_cast<QVBoxLayout*>(layout());
    // The position is remembered before the labour grid leaves the layout, so that the new
    // container with both grids and the debt panel takes exactly its place between header and
    // totals.
    const int at = top->indexOf(StringGrid1);
    top->removeWidget(StringGrid1);
    auto* grids = new QWidget(this);
    grids->setObjectName(QStringLiteral("pGrids"));
    auto* row = new QHBoxLayout(grids);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(StringGrid1, 1);
    auto* partsTitle = new QLabel(QStringLiteral("配件"), grids);
    partsTitle->setObjectName(QStringLiteral("lParts"));
    left->addWidget(partsTitle);
    left->addWidget(StringGrid2, 1);
    row->addLayout(left, 1);
    pClientOwe = new QWidget(grids);
    pClientOwe->setObjectName(QStringLiteral("pClientOwe"));
    row->addWidget(pClientOwe);
    top->insertWidget(at, grids, 1);
}

void TCarSettle_F::buildDebts()
{
    auto* box = new QVBoxLayout(pClientOwe);
    box->setContentsMargins(2, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("客 户 欠 款"), pClientOwe);
    title->setObjectName(QStringLiteral("lClientOwe"));
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);
    // The model belongs to the window and stays alive for its whole life; showDebts opens and
    // closes it as customers change.
    QClientOwe = new TQueryModel(this);
    QClientOwe->setObjectName(QStringLiteral("QClientOwe"));
    DBGridClientOwe = new TDataGrid(QStringLiteral("DBGridClientOwe"), pClientOwe);
    const std::pair<const char*, const char*> columns[] = {
        {"ClientType_Name", "客户类别"}, {"Client_ID2", "客户编号"}, {"Client_Name", "客户"},
        {"Client_Property", "客户属性"}, {"OutBase_No", "结算单号"}, {"Settle_Date", "结算日期"},
        {"Owe_Amt", "欠款额"},           {"Work_Man", "主修工"}};
    for (const auto& [field, caption] : columns)
        DBGridClientOwe->addColumn(QString::fromLatin1(field), QString::fromUtf8(caption), 80);
    DBGridClientOwe->setQueryModel(QClientOwe);
    DBGridClientOwe->setMinimumWidth(260);
    box->addWidget(DBGridClientOwe, 1);
    auto* foot = new QHBoxLayout;
    lOweCount = new QLabel(pClientOwe);
    lOweCount->setObjectName(QStringLiteral("lOweCount"));
    foot->addWidget(lOweCount);
    foot->addWidget(new QLabel(QStringLiteral("欠款总额："), pClientOwe));
    eClientOweSum = new QLineEdit(pClientOwe);
    eClientOweSum->setObjectName(QStringLiteral("eClientOweSum"));
    eClientOweSum->setReadOnly(true);
    eClientOweSum->setAlignment(Qt::AlignRight);
    // The sum is written by showDebts and not by the user, so its tag sets it apart from the entry
    // boxes.
    SetControlTag(eClientOweSum, -1);
    foot->addWidget(eClientOweSum, 1);
    btnXlS = MakeBarButton(pClientOwe, "btnXlS", QStringLiteral("导出"));
    foot->addWidget(btnXlS);
    box->addLayout(foot);

    PopupMenuOwe = new QMenu(this);
    PopupMenuOwe->setObjectName(QStringLiteral("PopupMenuOwe"));
    QAction* modify = PopupMenuOwe->addAction(QStringLiteral("收欠款（修改结算单实收金额）"));
    modify->setObjectName(QStringLiteral("NModify"));
    QAction* view = PopupMenuOwe->addAction(QStringLiteral("浏览结算单"));
    view->setObjectName(QStringLiteral("NViewOutMemo"));
    PopupMenuOwe->addSeparator();
    QAction* hint = PopupMenuOwe->addAction(QStringLiteral("提示：欠款额为负数时，表示预付款"));
    hint->setObjectName(QStringLiteral("NOweHint"));
    // A line of explanation inside the menu, disabled so that it cannot be chosen.
    hint->setEnabled(false);
    connect(modify, &QAction::triggered, this, &TCarSettle_F::NModifyClick);
    connect(view, &QAction::triggered, this, &TCarSettle_F::NViewOutMemoClick);
    connect(btnXlS, &QPushButton::clicked, this, &TCarSettle_F::btnXlSClick);
    DBGridClientOwe->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridClientOwe, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuOwe->popup(DBGridClientOwe->mapToGlobal(p)); });
}

QList<LineColumn> TCarSettle_F::LineColumns() const
{
    // Passed as the last entry for the line key and the item number, which stay hidden but still
    // carry data that saving and lookups need.
    const auto never = [] { return false; };
    return {
        {LineRole::LineKey, QStringLiteral("序号"), QString(), QStringLiteral("Order_ID"), CellAlign::Left, Qt::black, never},
        {LineRole::GoodsId, QStringLiteral("项目编号"), QStringLiteral("iID"), QStringLiteral("Material_ID"), CellAlign::Left,
         kSettleGreen, never},
        {LineRole::GoodsName, QStringLiteral("   维修项目名称   "), QStringLiteral("iName"), QStringLiteral("Material_Name")},
        {LineRole::WorkTime, QStringLiteral("工 时"), QStringLiteral("iWork_Time"), QStringLiteral("Work_Time"),
         CellAlign::Right},
        {LineRole::PriceBefore, QStringLiteral("工时费(优惠前)"), QStringLiteral("iRetail_Price"),
         QStringLiteral("Retail_Price"), CellAlign::Right, kSettleNavy},
        {LineRole::Agio, SysPara.AgioTitle.isEmpty() ? QStringLiteral("折扣") : SysPara.AgioTitle, QStringLiteral("iOut_Agio"),
         QStringLiteral("Out_Agio"), CellAlign::Centre},
        {LineRole::WorkFee, QStringLiteral("工时费"), QStringLiteral("iWork_Fee"), QStringLiteral("Work_Fee"), CellAlign::Right},
        {LineRole::FixMan, QStringLiteral("  维修人  "), QStringLiteral("iFix_Man"), QStringLiteral("Fix_Man")},
        {LineRole::FixPer, QStringLiteral("提 成%"), QStringLiteral("iFix_Per"), QStringLiteral("Fix_Per"), CellAlign::Centre},
        {LineRole::RowRemark, QStringLiteral("    备　注    "), QStringLiteral("iRemark"), QStringLiteral("Remark")},
    };
}

const QStringList& TCarSettle_F::WidthKeyOrder() const
{
    // The keys stand in an order of their own, with the remark ahead of the two commission
    // columns, so they cannot be paired with LineColumns by index. The list is static because the
    // method returns a reference to it.
    static const QStringList keys{"iID",      "iName",  "iWork_Time", "iRetail_Price", "iOut_Agio",
                                  "iWork_Fee", "iRemark", "iFix_Man",   "iFix_Per"};
    return keys;
}

// ---- the settlement as data ----

bool TCarSettle_F::browsing() const { return windowTitle().contains(QStringLiteral("浏览")); }

// Read from the settings at each call, so a change of the setting takes effect at the next test.
bool TCarSettle_F::settleVis() const { return settleYes(SysPara.Settle_Vis); }

SettlementDraft TCarSettle_F::Draft() const
{
    // Starts from the draft last shown so that fields without a box, such as the flags for the
    // shown columns, survive the trip through the screen. What has a box is overwritten below.
    SettlementDraft d = m_shown;
    // Mode Q is this form's own variant for collecting a debt; for the functions that work on the
    // draft it is an ordinary modification.
    d.EditMode = Mode == u'Q' ? QLatin1Char('E') : Mode;
    d.DirectSettle = DirectSettle;
    d.StorePos_ID = StorePos_ID;
    d.Car_KM = Car_KM;
    // Turns the placeholder into an empty text; it is needed just for the two boxes that can hold
    // it.
    const auto text = [](const QLineEdit* e) { return e->text() == kChoose ? QString() : e->text().trimmed(); };
    d.Fix_No = text(eFix_No);
    d.Car_No = text(eCar_No);
    d.CurStateWord = lCurState->text();
    d.Client_ID = eClient_ID->text().trimmed();
    d.SendCar_Man = eSendCar_Man->text();
    d.ClientType_ID = eClientType_ID->text().trimmed();
    d.ClientType_Name = eClientType_Name->text().trimmed();
    d.Car_Type = eCar_Type->text();
    d.Car_Color = eCar_Color->text();
    d.Tel = eTel->text();
    d.OutBase_No = eOutBase_No->text().trimmed();
    d.Work_Man = eWork_Man->text();
    d.Settle_Date = eSettle_Date->date();
    d.Settle_SignMan = eSettle_SignMan->text();
    d.OutFac_ChkMan = eOutFac_ChkMan->text();
    d.Work_Price = eWork_Price->text();
    d.Out_Tax = eOut_Tax->currentText().trimmed();
    d.Client_Prize = eClient_Prize->text();
    d.AmtMode_ID = eAmtMode_ID->text().trimmed();
    d.Settle_CashMan = eSettle_CashMan->text();
    d.Settle_Remark = eSettle_Remark->toPlainText();
    d.SumWorkTime = eSumWorkTime->text();
    d.SumRetail_Price = eSumRetail_Price->text();
    d.SumFee = eSumFee->text();
    d.NumSum = eNumSum->text();
    d.Amt = eAmt->text();
    d.OPreShould_Amt = eOPreShould_Amt->text();
    d.OShould_Amt = eOShould_Amt->text();
    d.OReal_Amt = eOReal_Amt->text();
    d.Owe_Amt = eOwe_Amt->text();
    d.Labour.clear();
    // Grid row 0 holds the titles, so grid row r becomes line r - 1. Blank rows are taken along
    // too: that keeps the indexes in step, and the callers that ask about a cell or a deletion
    // pass row - 1 on the strength of it.
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        SettleLabourLine l;
        for (const auto& [role, field] : kLabourFields)
            l.*field = cell(role, r);
        d.Labour << l;
    }
    d.Parts.clear();
    // The grid may not have been built yet when the base asks for a draft, in which case the parts
    // stay empty.
    for (int r = 1; StringGrid2 && r < StringGrid2->rowCount(); ++r) {
        SettlePartLine p;
        for (int c = kPartOrderId; c <= kPartRemark; ++c)
            p.*kPartFields[c - 1] = GridCell(StringGrid2, c, r);
        d.Parts << p;
    }
    return d;
}

void TCarSettle_F::ShowDraft(const SettlementDraft& d)
{
    // Stored before the boxes are filled, because Draft() starts from m_shown and a handler set
    // off by the filling must already find the new values there.
    m_shown = d;
    DirectSettle = d.DirectSettle;
    StorePos_ID = d.StorePos_ID;
    Car_KM = d.Car_KM;
    eFix_No->setText(d.Fix_No);
    eCar_No->setText(d.Car_No);
    // An empty state word leaves the label as it is. A direct settlement gets the text but does
    // not make the label visible.
    if (!d.CurStateWord.isEmpty()) {
        lCurState->setText(d.CurStateWord);
        if (!d.DirectSettle)
            lCurState->setVisible(true);
    }
    eClient_ID->setText(d.Client_ID);
    eSendCar_Man->setText(d.SendCar_Man);
    eClientType_ID->setText(d.ClientType_ID);
    eClientType_Name->setText(d.ClientType_Name);
    eCar_Type->setText(d.Car_Type);
    eCar_Color->setText(d.Car_Color);
    eTel->setText(d.Tel);
    eOutBase_No->setText(d.OutBase_No);
    eWork_Man->setText(d.Work_Man);
    if (d.Settle_Date.isValid())
        eSettle_Date->setDate(d.Settle_Date);
    // A saved settlement brings its own signatures and remark.
    if (d.EditMode != u'A') {
        eSettle_SignMan->setText(d.Settle_SignMan);
        eOutFac_ChkMan->setText(d.OutFac_ChkMan);
        eSettle_CashMan->setText(d.Settle_CashMan);
        eSettle_Remark->setPlainText(d.Settle_Remark);
    }
    eWork_Price->setText(d.Work_Price);
    {
        // Setting the rate would otherwise run eOut_TaxChange, which reads the grids while they
        // still hold the lines of the previous settlement and then writes the result over them.
        Loading = true;
        eOut_Tax->setCurrentText(d.Out_Tax);
        Loading = false;
    }
    eClient_Prize->setText(d.Client_Prize);
    eAmtMode_ID->setText(d.AmtMode_ID);
    // One row for the titles plus the lines, but at least five rows in total: two lines still give
    // 5 rows, seven lines give 8.
    TMVarsGrid::ClearGridRows(StringGrid1, qMax(5, int(d.Labour.size()) + 1));
    applyCellLook(1);
    TMVarsGrid::ClearGridRows(StringGrid2, qMax(5, int(d.Parts.size()) + 1));
    TMVarsGrid::NumberGridRows(StringGrid1);
    TMVarsGrid::NumberGridRows(StringGrid2);
    showLines(d);
    showColumns(d);
    // Comes after the lines and columns, so the totals on screen are those the draft brought and
    // not a result of the filling itself.
    showTotals(d);
    // Reads the customer from its box, so it has to follow the filling of the header.
    showDebts();
}

void TCarSettle_F::showLines(const SettlementDraft& d)
{
    // Writing a cell must not be taken for an entry by the user, so the signals of both grids are
    // held back until the method ends.
    const QSignalBlocker quiet1(StringGrid1);
    const QSignalBlocker quiet2(StringGrid2);
    // The grid grows when the draft holds more lines than it has rows, which happens when a
    // calculation adds one. New rows need their cell look and their number as well; with six lines
    // the count is set to 7.
    if (StringGrid1->rowCount() < d.Labour.size() + 1) {
        StringGrid1->setRowCount(int(d.Labour.size()) + 1);
        applyCellLook(1);
        TMVarsGrid::NumberGridRows(StringGrid1);
    }
    for (int i = 0; i < d.Labour.size(); ++i)
        for (const auto& [role, field] : kLabourFields)
            if (cell(role, i + 1) != d.Labour[i].*field)
                setCell(role, i + 1, d.Labour[i].*field);
    if (StringGrid2->rowCount() < d.Parts.size() + 1) {
        StringGrid2->setRowCount(int(d.Parts.size()) + 1);
        TMVarsGrid::NumberGridRows(StringGrid2);
    }
    for (int i = 0; i < d.Parts.size(); ++i)
        for (int c = kPartOrderId; c <= kPartRemark; ++c)
            if (GridCell(StringGrid2, c, i + 1) != d.Parts[i].*kPartFields[c - 1])
                SetGridCell(StringGrid2, c, i + 1, d.Parts[i].*kPartFields[c - 1]);
}

void TCarSettle_F::showColumns(const SettlementDraft& d)
{
    // The three flags are kept in m_shown because no box shows them; the next Draft() takes them
    // from there.
    m_shown.WorkHourMode = d.WorkHourMode;
    m_shown.LabourPreTaxShown = d.LabourPreTaxShown;
    m_shown.PartsPreTaxShown = d.PartsPreTaxShown;
    const int hours = col(LineRole::WorkTime), before = col(LineRole::PriceBefore), agio = col(LineRole::Agio);
    StringGrid1->setColumnHidden(hours, !d.WorkHourMode);
    StringGrid1->setColumnHidden(agio, !d.WorkHourMode);
    // This column serves two purposes: the fee before discount when reckoning by work hours, and
    // the fee before tax otherwise. It is hidden only when neither applies, and its title is
    // switched accordingly below.
    StringGrid1->setColumnHidden(before, !d.WorkHourMode && !d.LabourPreTaxShown);
    if (d.WorkHourMode) {
        StringGrid1->setColumnWidth(hours, 60);
        StringGrid1->setColumnWidth(before, 100);
        StringGrid1->setColumnWidth(agio, 50);
    } else if (d.LabourPreTaxShown) {
        StringGrid1->setColumnWidth(before, 90);
    }
    SetGridCell(StringGrid1, before, 0,
                !d.WorkHourMode && d.LabourPreTaxShown ? QStringLiteral("工时费(税前)") : QStringLiteral("工时费(优惠前)"));
    StringGrid2->setColumnHidden(kPartRetail, !d.PartsPreTaxShown);
    if (d.PartsPreTaxShown)
        StringGrid2->setColumnWidth(kPartRetail, 70);
    for (QWidget* w : std::initializer_list<QWidget*>{lWork_Price, eWork_Price, lSumWorkTime, eSumWorkTime,
                                                      lSumRetail_Price, eSumRetail_Price})
        w->setVisible(d.WorkHourMode);
    // The box may sit in a small host of its own, which is hidden with it so that no gap remains.
    // When the header panel itself is the parent it must stay visible, hence the test.
    if (QWidget* host = eWork_Price->parentWidget(); host && host != pHead)
        host->setVisible(d.WorkHourMode);
}

void TCarSettle_F::showTotals(const SettlementDraft& d)
{
    eSumWorkTime->setText(d.SumWorkTime);
    eSumRetail_Price->setText(d.SumRetail_Price);
    eSumFee->setText(d.SumFee);
    eNumSum->setText(d.NumSum);
    eAmt->setText(d.Amt);
    eOPreShould_Amt->setText(d.OPreShould_Amt);
    eOShould_Amt->setText(d.OShould_Amt);
    // The debt is not set here: a change of either amount reaches the textChanged handler, which
    // works it out from the two boxes. Skipping an equal text leaves the cursor in place while the
    // user types in this box.
    if (eOReal_Amt->text() != d.OReal_Amt)
        eOReal_Amt->setText(d.OReal_Amt);
    // The amount before the rebate is of use only when a rebate counts, and the caption of the
    // amount due changes along with it.
    const bool prize = PrizeTotalsShown(d);
    lOPreShould_Amt->setVisible(prize);
    eOPreShould_Amt->setVisible(prize);
    lShould_Amt->setText(ShouldAmtLabel(d));
}

void TCarSettle_F::showDebts()
{
    // The panel is hidden and the old result dropped first, so each early return below leaves no
    // debts of a previous customer on screen.
    pClientOwe->setVisible(false);
    QClientOwe->close();
    const QString client = eClient_ID->text().trimmed();
    // The title tells how the window was opened. While browsing, or in a window opened to collect
    // a debt, the list stays away; without a customer there is nobody to look up.
    if (windowTitle().contains(QStringLiteral("收欠款")) || browsing() || client.isEmpty())
        return;
    // A failed query and a customer without debts are treated alike: the panel stays hidden.
    if (!QClientOwe->open(ClientOweSql(), {TDBVarUnit::CurComUnit_ID, client}) || QClientOwe->isEmpty())
        return;
    const int owe = QClientOwe->fieldIndex(QStringLiteral("Owe_Amt"));
    eClientOweSum->setText(Fmt::FormatAmt(QClientOwe->sum(owe)));
    lOweCount->setText(QStringLiteral("共 ") + QString::number(QClientOwe->rowCount()) + QStringLiteral(" 次"));
    DBGridClientOwe->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    pClientOwe->setVisible(true);
}

void TCarSettle_F::refreshAmtModeName()
{
    // An empty or unknown mode clears the name, so the two boxes do not contradict each other.
    const QString id = eAmtMode_ID->text().trimmed();
    QString name;
    if (!id.isEmpty())
        TMVarsSql::GetSqlValue(QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"), {id}, name);
    eAmtMode_Name->setText(name.trimmed());
}

void TCarSettle_F::showFixActions(bool on)
{
    cbFix->setVisible(on);
    cbFix->setEnabled(on);
    // Back to the caption entry, so that the next choice starts from a neutral position.
    cbFix->setCurrentIndex(0);
}

// ---- loading ----

bool TCarSettle_F::LoadSettle(QChar mode)
{
    // The boxes supply the number to look for. Lines, hourly rate, rebate and tax are emptied
    // first so that nothing left from the screen mixes with what is loaded.
    SettlementDraft d = Draft();
    d.Labour.clear();
    d.Parts.clear();
    d.Work_Price.clear();
    d.Client_Prize.clear();
    d.Out_Tax.clear();
    // Qualified because the member of the same name would hide the free function. The draft is
    // shown whether or not loading succeeded; the caller learns the outcome from the result.
    const bool ok = repair::LoadSettle(d, mode, TDBVarUnit::CurComUnit_ID);
    ShowDraft(d);
    return ok;
}

void TCarSettle_F::ChooseOrder(const QString& fixNo)
{
    pClientOwe->setVisible(false);
    // A fresh draft takes over just the date, the payment mode and the signer, so nothing of an
    // order chosen earlier in the same entry can remain.
    SettlementDraft d;
    d.EditMode = QLatin1Char('A');
    d.Settle_Date = eSettle_Date->date();
    d.AmtMode_ID = eAmtMode_ID->text().trimmed();
    d.Settle_SignMan = eSettle_SignMan->text();
    LoadOrder(d, TDBVarUnit::CurComUnit_ID, fixNo);
    ShowDraft(d);
    showFixActions(true);
    // Ends the locked state of PresetNew and StartNewLines, where only the order's boxes took
    // input and both grids were disabled.
    TMVarsForms::EnableControls(this, false, 0);
    StringGrid1->setEnabled(true);
    StringGrid2->setEnabled(true);
    setModified(true);
    // A customer name shows that the order was found; the cursor then goes to the first labour
    // line. Otherwise the focus stays where it was, so that another number can be tried.
    if (!eSendCar_Man->text().isEmpty()) {
        StringGrid1->setFocus();
        setCurrent(LineRole::GoodsName, 1);
    }
}

void TCarSettle_F::PickRepairOrder(int column)
{
    // An order can be chosen for a new settlement only; an existing one stays tied to its order.
    if (Mode != u'A')
        return;
    // Settled orders are left out. The test for NULL is needed because in SQL a comparison of NULL
    // with <> is not true, and orders without a state would be missing from the list.
    const PickedRow r = shared::PickCarFix(QString(), QStringLiteral(" and (CurState<>'已结算' or (CurState is NULL)) "), column);
    const QString number = r.text(QStringLiteral("Fix_No"));
    if (number.isEmpty())
        return;
    // Mode 1 is proposed only when the box is empty, and before ChooseOrder, which copies this box
    // and the signer into the new draft.
    if (eAmtMode_ID->text().trimmed().isEmpty())
        eAmtMode_ID->setText(QStringLiteral("1"));
    eSettle_SignMan->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(eSettle_SignMan)));
    ChooseOrder(number);
}

void TCarSettle_F::eFix_NoEnter()
{
    const QString number = eFix_No->text().trimmed();
    if (number.isEmpty() || number == kChoose)
        return;
    ChooseOrder(number);
}

namespace {

// After a chooser closed: the order number it handed back, empty when none.
QString handedBackOrder()
{
    // value(0) yields an empty text when the list has no entries. The number counts only while
    // AutoInFlag is up, so a value left in the list by other code is not taken for a choice.
    const QString number = CodeResult.crFields.value(0).trimmed();
    return TDBVarUnit::AutoInFlag ? number : QString();
}

void clearHandBack()
{
    // Makes sure entry 0 exists before it is cleared. Both marks are reset before a chooser opens,
    // so that closing it without a choice cannot bring back an old number.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0].clear();
    TDBVarUnit::AutoInFlag = false;
}

} // namespace

void TCarSettle_F::chooseThrough(const char* right, const char* formClass, const QString& caption,
                                 const std::function<void(shared::OpenedWindow&)>& setUp)
{
    if (!TDBVarUnit::HasRight(QLatin1String(right)))
        return;
    // Must come before the chooser runs, since afterwards the number and the flag are read as its
    // answer.
    clearHandBack();
    {
        shared::OpenedWindow chooser = shared::OpenedWindow::create(QLatin1String(formClass), QString(), this);
        if (!chooser)
            return;
        chooser.widget()->setWindowTitle(caption);
        // The chooser keeps its hand-over button hidden by itself; showing it here is what makes
        // it usable for picking an order.
        chooser.show(QStringLiteral("btnGetCarInfor"));
        TMVarsForms::SetupFormLook(chooser.widget());
        setUp(chooser);
        chooser.execAndFree();
    }
    // The chooser may have set its own caption for the operation log, so this window's caption is
    // put back, with or without a choice.
    TDBVarOpLog::SetFuncCaption(windowTitle());
    const QString number = handedBackOrder();
    if (number.isEmpty())
        return;
    // When no entry is in progress, a new one is started first, because ChooseOrder fills a new
    // settlement. During an entry the button is disabled and the chosen order replaces the current
    // one.
    if (btnAdd->isEnabled())
        btnAddClick();
    ChooseOrder(number);
}

void TCarSettle_F::btnCarFixQryClick()
{
    chooseThrough("CX", "TCarFixQry_F", QStringLiteral("报修单查询"),
                  [](shared::OpenedWindow& chooser) { chooser.setField("PickMode", QStringLiteral("S")); });
}

void TCarSettle_F::btnOutClick()
{
    chooseThrough("CJ", "TQryBillOut_F", QStringLiteral("出库单据查询"), [](shared::OpenedWindow& chooser) {
        // While the query serves as a chooser, its ways into settlements are hidden, so that it
        // cannot open another settlement from within this one.
        for (const char* name : {"NEditSettle", "NEditSettle2", "NViewSettle", "NLinkSettle", "btnPrintSettle"})
            chooser.hide(QString::fromLatin1(name));
        // The stored layout is loaded before the chooser applies its column visibility, so the
        // latter decides which columns are shown.
        if (auto* grid = chooser.widget()->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1")))
            TMVarsGrid::LoadGridLayout(grid);
        chooser.call("ApplyColumnVisibility");
    });
}

// ---- new, save, cancel ----

void TCarSettle_F::PresetNew()
{
    SetOprHint(QStringLiteral("新建记录"));
    // Only the order's boxes take input until an order is chosen.
    TMVarsForms::DisableControls(this, false, 0);
    TMVarsForms::EnableControls(this, false, 1);
    eFix_No->setText(kChoose);
    eCar_No->setText(kChoose);
    pClientOwe->setVisible(false);
    // Setting the focus makes sense only once the window is on screen. Selecting the placeholder
    // lets the first typed character replace it.
    if (isVisible()) {
        eFix_No->setFocus();
        eFix_No->selectAll();
    }
}

void TCarSettle_F::StartNewLines()
{
    SetupLineGrid();
    // The parts grid is emptied here because SetupLineGrid belongs to the labour grid; the row
    // count is kept.
    TMVarsGrid::ClearGridKeepRows(StringGrid2);
    // Lines can be entered only after an order has been chosen, which is when ChooseOrder enables
    // both grids.
    StringGrid1->setEnabled(false);
    StringGrid2->setEnabled(false);
    btnOK->setEnabled(true);
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
    lSelID->setVisible(false);
}

void TCarSettle_F::BeforeSave()
{
    // Recalc passes this flag on to the calculation, and SaveEnded lowers it again.
    Saving = true;
    // A save started from the keyboard need not take the focus away from the rebate box, so the
    // rebate is applied here explicitly before the draft is posted.
    eClient_PrizeExit();
}

bool TCarSettle_F::post()
{
    SettlementDraft d = Draft();
    const SettlementPostResult r = PostSettlement(d, TDBVarUnit::CurComUnit_ID);
    if (r.fault) {
        // The fault names a grid row and a column, and the callback moves the cursor to that cell
        // after the message.
        ReportFault(this, *r.fault, [this](int row, int c) { focusFaultCell(row, c); });
        return false;
    }
    // A failure without a fault has nothing to point at, so the method just reports that nothing
    // was saved.
    if (!r.ok())
        return false;
    // The stored number goes into its box first, as SaveNew reads it back from there for the base.
    eOutBase_No->setText(r.number);
    return true;
}

bool TCarSettle_F::SaveNew(QString& newNo)
{
    if (!post())
        return false;
    newNo = eOutBase_No->text().trimmed();
    return true;
}

bool TCarSettle_F::SaveModified() { return post(); }

void TCarSettle_F::NewSaved(const QString& no) { SavedSettle_No = no; }

void TCarSettle_F::SaveEnded() { Saving = false; }

void TCarSettle_F::ClearedToIdle()
{
    // Mode 0 stands for no entry in progress; the guards that ask for mode A refuse from now on.
    Mode = QLatin1Char('0');
    TMVarsForms::DisableControls(this, true, 1);
    TMVarsGrid::ClearGridKeepRows(StringGrid2);
    for (QLineEdit* e : {eSumWorkTime, eSumRetail_Price, eSumFee, eNumSum, eAmt, eOPreShould_Amt, eOShould_Amt, eOReal_Amt,
                         eOwe_Amt, eOutBase_No})
        e->clear();
    lCurState->setVisible(false);
    pClientOwe->setVisible(false);
    QClientOwe->close();
    showFixActions(false);
    // The kept draft and the three loose values have no boxes that could be cleared, yet Draft()
    // would carry them into the next settlement. SavedSettle_No is left alone, so the last saved
    // settlement can still be printed.
    m_shown = SettlementDraft();
    DirectSettle = false;
    StorePos_ID.clear();
    Car_KM.clear();
    TDBVarUnit::DocSaved = false;
    SetOprHint(QStringLiteral("录入请点击新建"));
}

QList<QLineEdit*> TCarSettle_F::HistoryBoxes() const { return {eWork_Man, eSettle_SignMan, eOutFac_ChkMan, eSettle_CashMan}; }

void TCarSettle_F::OpenDocumentQuery() { shared::OpenQrybSettle(this); }

void TCarSettle_F::OpenLineQuery() { shared::OpenQrybSettleMemo(this); }

// ---- arithmetic ----

bool TCarSettle_F::RecalcTotals() { return Recalc(true); }

bool TCarSettle_F::Recalc(bool edited)
{
    // The path of each calculation: read the boxes into a draft, let the free function work on it,
    // write the result back. A refusal shows its message and leaves the boxes as typed, because
    // the changed draft is dropped.
    SettlementDraft d = Draft();
    SettleCalcOptions opt = SettleCalcOptions::fromSysPara();
    opt.saving = Saving;
    // Qualified because this class has a RecalcTotals of its own, which calls this very method.
    if (const QString refused = repair::RecalcTotals(d, edited, opt); !refused.isEmpty()) {
        TMVarsMsg::ShowWarning(refused);
        return false;
    }
    showLines(d);
    // The calculation may switch the flags for the pre-tax columns, so the columns are brought up
    // to date before the totals.
    showColumns(d);
    showTotals(d);
    return true;
}

void TCarSettle_F::eOut_TaxChange()
{
    if (Loading)
        return;
    SettlementDraft d = Draft();
    // A new rate has its own function instead of the general calculation, since it starts from the
    // tax and not from an edited line.
    if (const QString refused = TaxChanged(d); !refused.isEmpty()) {
        TMVarsMsg::ShowWarning(refused);
        return;
    }
    showLines(d);
    showColumns(d);
    showTotals(d);
}

void TCarSettle_F::eClient_PrizeExit()
{
    SettlementDraft d = Draft();
    // Nothing to write or clear without a rebate line or a rebate.
    const bool hasLine = std::any_of(d.Labour.cbegin(), d.Labour.cend(), [](const SettleLabourLine& l) { return l.isRebate(); });
    // A rebate line with an empty rebate still goes on, because that line then has to be cleared.
    if (!hasLine && d.prize() == 0)
        return;
    // Looked up after the early return on purpose: the call can add a service item to the stored
    // data, which a settlement without a rebate should not cause.
    const QString prizeId = TDBVarOnDemand::FindOrAddServiceItem(kClientPrizeName);
    if (const QString refused = ApplyClientPrize(d, prizeId); !refused.isEmpty()) {
        TMVarsMsg::ShowWarning(refused);
        return;
    }
    showLines(d);
    // A rebate may add a line to the labour grid, so the rows are numbered again.
    TMVarsGrid::NumberGridRows(StringGrid1);
    showColumns(d);
    showTotals(d);
}

void TCarSettle_F::eAmtMode_IDBtnClick()
{
    const PickedRow r = shared::PickAmtMode(eAmtMode_ID->text(), QString());
    const QString id = r.text(QStringLiteral("AmtMode_ID"));
    // An empty number means the picker was left without a choice, and the current mode stays.
    if (id.isEmpty())
        return;
    eAmtMode_ID->setText(id);
    eAmtMode_Name->setText(r.text(QStringLiteral("AmtMode_Name")));
}

// ---- labour grid ----

bool TCarSettle_F::CellSelectable(int column, int row) const
{
    // The base can ask before the parts grid exists, and Draft() could not be complete at that
    // point. The titles, the number column and hidden columns cannot be entered.
    if (!StringGrid2 || column < 1 || row < 1 || column >= StringGrid1->columnCount() || StringGrid1->isColumnHidden(column))
        return false;
    return LabourCellSelectable(Draft(), column, row - 1, browsing(), settleVis());
}

bool TCarSettle_F::KeyAccepted(int column, int /*row*/, QChar key, const QString& text) const
{
    if (column < 1 || StringGrid1->isColumnHidden(column))
        return false;
    // Numeric columns refuse a key that would not leave a number; the text so far is passed along
    // because a key such as a decimal point depends on it. Names and remarks take any key.
    switch (roleOf(column)) {
    case LineRole::WorkTime:
    case LineRole::PriceBefore:
    case LineRole::Agio:
    case LineRole::WorkFee:
    case LineRole::FixPer:
        return !Fmt::IsBadNumKey(key, text);
    default:
        return true;
    }
}

void TCarSettle_F::CellEnter(int column, int row)
{
    const auto nextRow = [this](int r) {
        // On a stored settlement without the Settle_Vis right to change lines, Enter just walks
        // down the current column and stops at the last row.
        if (Mode != u'A' && !settleVis()) {
            if (r + 1 < StringGrid1->rowCount())
                setCurrent(roleOf(StringGrid1->currentColumn()), r + 1);
            return;
        }
        // Enter in the last row adds one. With 5 rows and r = 4 the count becomes 6, row 5 gets
        // look and number, and the cursor goes to its name cell.
        if (r == StringGrid1->rowCount() - 1) {
            StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
            applyCellLook(r + 1);
            TMVarsGrid::NumberGridRows(StringGrid1);
        }
        setCurrent(LineRole::GoodsName, r + 1);
    };
    switch (roleOf(column)) {
    case LineRole::GoodsId:
    case LineRole::GoodsName: {
        // Enter in an empty name cell opens the picker, which sets the cells and the cursor
        // itself, so the steps below are skipped.
        if (cell(LineRole::GoodsName, row).trimmed().isEmpty()) {
            PickServiceForRow();
            return;
        }
        SettleItem item;
        // A name that matches a service item is completed with its number, stored name and
        // commission. Without a match the typed text stays as it is.
        if (FindSettleItem(cell(LineRole::GoodsName, row), true, item)) {
            setCell(LineRole::GoodsId, row, item.Material_ID);
            setCell(LineRole::GoodsName, row, item.Material_Name);
            setCell(LineRole::FixPer, row, item.Fix_Per);
        }
        // The work time exists as a visible column only when reckoning by hours; otherwise the
        // cursor goes straight to the fee.
        setCurrent(isShown(LineRole::WorkTime) ? LineRole::WorkTime : LineRole::WorkFee, row);
        break;
    }
    case LineRole::WorkFee:
    case LineRole::FixPer:
    case LineRole::RowRemark:
        nextRow(row);
        break;
    case LineRole::WorkTime:
        setCurrent(LineRole::Agio, row);
        break;
    case LineRole::FixMan:
        if (cell(LineRole::FixMan, row).trimmed().isEmpty()) {
            PickServiceForRow();
            return;
        }
        setCurrent(LineRole::FixPer, row);
        break;
    default:
        moveRight();
        break;
    }
    // The row the cursor now stands in takes the default discount and commission.
    const int r = StringGrid1->currentRow();
    if (r < 1)
        return;
    if (isShown(LineRole::Agio) && cell(LineRole::Agio, r).trimmed().isEmpty())
        setCell(LineRole::Agio, r, DefaultAgio(SysPara.SettleAgio));
    if (cell(LineRole::FixPer, r).trimmed().isEmpty())
        setCell(LineRole::FixPer, r, QStringLiteral("2"));
}

void TCarSettle_F::PickServiceForRow()
{
    const int row = StringGrid1->currentRow();
    // Reached by double click as well as by Enter, so it checks for itself that the cell may be
    // changed.
    if (row < 1 || browsing() || !CellSelectable(StringGrid1->currentColumn(), row))
        return;
    const LineRole role = roleOf(StringGrid1->currentColumn());
    if (role == LineRole::GoodsId || role == LineRole::GoodsName) {
        // The filter argument true and the kind F ask for services; the parts grid calls the same
        // picker with false and M.
        const PickedRow r = shared::PickGoods(cell(LineRole::GoodsName, row), SettleItemFilter(true), QLatin1Char('F'));
        const QString id = r.text(QStringLiteral("Material_ID"));
        if (id.isEmpty())
            return;
        setCell(LineRole::GoodsId, row, id);
        setCell(LineRole::GoodsName, row, r.text(QStringLiteral("Material_Name")));
        setCell(LineRole::FixPer, row, r.text(QStringLiteral("mFix_Per")));
        setCurrent(isShown(LineRole::WorkTime) ? LineRole::WorkTime : LineRole::WorkFee, row);
        btnOK->setEnabled(true);
        Recalc(true);
    } else if (role == LineRole::FixMan) {
        const PickedRow r = shared::PickFixMan(cell(LineRole::FixMan, row), QString());
        const QString man = r.text(QStringLiteral("Fix_Man"));
        if (man.isEmpty())
            return;
        setCell(LineRole::FixMan, row, man);
        setCurrent(LineRole::FixPer, row);
    }
}

void TCarSettle_F::GridDoubleClick()
{
    PickServiceForRow();
    Recalc(true);
}

// Runs at key release, when the typed character has already reached the cell, so the totals follow
// the typing.
void TCarSettle_F::GridKeyUp(QKeyEvent* /*event*/) { Recalc(true); }

void TCarSettle_F::btnDeleteClick()
{
    const int row = StringGrid1->currentRow();
    if (!btnDelete->isEnabled() || row < 1)
        return;
    // Some lines may not be removed; the rule lives with the calculation and gets the line index,
    // which is one less than the grid row.
    if (const QString refused = LabourDeleteRefusal(Draft(), row - 1); !refused.isEmpty()) {
        TMVarsMsg::ShowWarning(refused);
        return;
    }
    // The user confirms inside AskDeleteGridRow, and numbering and totals are renewed only when a
    // row was really removed.
    if (btnDelete->isVisible() && TMVarsGrid::AskDeleteGridRow(StringGrid1)) {
        TMVarsGrid::NumberGridRows(StringGrid1);
        Recalc(true);
    }
}

// ---- parts grid ----

bool TCarSettle_F::PartCellSelectable(int column, int row) const
{
    if (column < 1 || row < 1 || column >= StringGrid2->columnCount() || StringGrid2->isColumnHidden(column))
        return false;
    // Qualified to reach the free function of the same name. The rules depend on the contents of
    // the whole settlement, so a current draft is passed with the zero-based line.
    return repair::PartCellSelectable(Draft(), column, row - 1, browsing(), settleVis());
}

void TCarSettle_F::setPartCurrent(int column, int row)
{
    // A target outside the data rows is ignored, so Enter in the last row keeps the cursor in
    // place when no row may be added.
    if (row < 1 || row >= StringGrid2->rowCount())
        return;
    StringGrid2->setCurrentCell(row, column);
}

bool TCarSettle_F::PartKeyAccepted(int column, QChar key, const QString& text) const
{
    // Standard mode takes parts from the picker only.
    if (column == kPartName && SysPara.SysModel != 1)
        return false;
    const bool number = column == kPartNum || column == kPartRetail || column == kPartPrice || column == kPartFixPer;
    return !number || !Fmt::IsBadNumKey(key, text);
}

void TCarSettle_F::PartsEnter()
{
    const int row = StringGrid2->currentRow(), column = StringGrid2->currentColumn();
    if (row < 1)
        return;
    const auto nextRow = [this](int r) {
        // Rows are added only when Settle_Vis is Y, and the cursor then starts at the name.
        // Otherwise it moves down within the same column as long as there is a next row.
        if (settleVis()) {
            if (r == StringGrid2->rowCount() - 1) {
                StringGrid2->setRowCount(StringGrid2->rowCount() + 1);
                TMVarsGrid::NumberGridRows(StringGrid2);
            }
            setPartCurrent(kPartName, r + 1);
        } else if (r + 1 < StringGrid2->rowCount()) {
            setPartCurrent(StringGrid2->currentColumn(), r + 1);
        }
    };
    switch (column) {
    case kPartName: {
        if (GridCell(StringGrid2, kPartName, row).trimmed().isEmpty()) {
            PickPartForRow();
            return;
        }
        // Works as in the labour grid, with false asking for a part instead of a service.
        SettleItem item;
        if (FindSettleItem(GridCell(StringGrid2, kPartName, row), false, item)) {
            SetGridCell(StringGrid2, kPartId, row, item.Material_ID);
            SetGridCell(StringGrid2, kPartName, row, item.Material_Name);
            SetGridCell(StringGrid2, kPartFixPer, row, item.Fix_Per);
        }
        if (GridCell(StringGrid2, kPartNum, row).trimmed().isEmpty())
            SetGridCell(StringGrid2, kPartNum, row, QStringLiteral("1"));
        // Goes to the price when it may be entered and otherwise to the quantity, which has just
        // been given the value 1 if it was blank.
        setPartCurrent(PartCellSelectable(kPartPrice, row) ? kPartPrice : kPartNum, row);
        break;
    }
    case kPartNum:
        // A blank quantity holds the cursor in its cell until a number is entered.
        if (!GridCell(StringGrid2, kPartNum, row).trimmed().isEmpty())
            setPartCurrent(PartCellSelectable(kPartPrice, row) ? kPartPrice : kPartRetail, row);
        break;
    case kPartFixMan:
        if (GridCell(StringGrid2, kPartFixMan, row).trimmed().isEmpty())
            PickPartForRow();
        else
            setPartCurrent(kPartFixPer, row);
        break;
    case kPartRetail:
    case kPartPrice:
    case kPartRemark:
    case kPartFixPer:
        nextRow(row);
        break;
    default:
        setPartCurrent(column + 1, row);
        break;
    }
    // Reached after each accepted Enter. The one early way out, the picker for a blank name,
    // recalculates by itself once a part is chosen.
    Recalc(true);
}

void TCarSettle_F::PickPartForRow()
{
    const int row = StringGrid2->currentRow(), column = StringGrid2->currentColumn();
    // The test for a changeable cell covers browsing as well, since PartCellSelectable passes that
    // state on.
    if (row < 1 || !PartCellSelectable(column, row))
        return;
    if (column == kPartName) {
        const PickedRow r = shared::PickGoods(QString(), SettleItemFilter(false), QLatin1Char('M'));
        const QString id = r.text(QStringLiteral("Material_ID"));
        if (id.isEmpty())
            return;
        SetGridCell(StringGrid2, kPartId, row, id);
        SetGridCell(StringGrid2, kPartName, row, r.text(QStringLiteral("Material_Name")));
        SetGridCell(StringGrid2, kPartFixPer, row, r.text(QStringLiteral("mFix_Per")));
        // A quantity already entered is kept when the part of a row is replaced.
        if (GridCell(StringGrid2, kPartNum, row).trimmed().isEmpty())
            SetGridCell(StringGrid2, kPartNum, row, QStringLiteral("1"));
        setPartCurrent(kPartNum, row);
        btnOK->setEnabled(true);
        Recalc(true);
    } else if (column == kPartFixMan) {
        const PickedRow r = shared::PickFixMan(GridCell(StringGrid2, kPartFixMan, row), QString());
        const QString man = r.text(QStringLiteral("Fix_Man"));
        if (man.isEmpty())
            return;
        SetGridCell(StringGrid2, kPartFixMan, row, man);
        // The repairer of a part gets 0.5 as the default commission, against 2 in the labour grid;
        // a commission already entered or brought by the part stays.
        if (GridCell(StringGrid2, kPartFixPer, row).trimmed().isEmpty())
            SetGridCell(StringGrid2, kPartFixPer, row, QStringLiteral("0.5"));
        setPartCurrent(kPartFixPer, row);
    }
}

void TCarSettle_F::NInsPartRow(bool after)
{
    // The menu entry is hidden without Settle_Vis, but a browsing window can still show it, so
    // both are tested here. Row 0 holds the titles and cannot serve as an anchor.
    if (!settleVis() || browsing() || StringGrid2->currentRow() < 1)
        return;
    if (after)
        TMVarsGrid::InsertGridRowBelow(StringGrid2);
    else
        TMVarsGrid::InsertGridRow(StringGrid2);
    TMVarsGrid::NumberGridRows(StringGrid2);
}

void TCarSettle_F::NDelete2Click()
{
    const int row = StringGrid2->currentRow();
    if (!settleVis() || browsing() || row < 1)
        return;
    // Asked before the confirmation, so the user is not asked about a line that may not go.
    if (const QString refused = PartDeleteRefusal(Draft(), row - 1); !refused.isEmpty()) {
        TMVarsMsg::ShowWarning(refused);
        return;
    }
    if (TMVarsGrid::AskDeleteGridRow(StringGrid2)) {
        TMVarsGrid::NumberGridRows(StringGrid2);
        Recalc(true);
    }
}

void TCarSettle_F::NSetColWidth1Click()
{
    if (!AskSaveColumnWidths())
        return;
    IniFile ini(ColumnWidthFile());
    // Hidden columns are passed over, so the width stored for them earlier remains in the file.
    for (const auto& [c, key] : kPartWidthKeys)
        if (!StringGrid2->isColumnHidden(c) && StringGrid2->columnWidth(c) > 0)
            ini.writeString(kPartsSection, QString::fromLatin1(key), QString::number(StringGrid2->columnWidth(c)));
    ini.save();
    TMVarsMsg::ShowInfo(QStringLiteral("列宽保存完毕！"));
}

void TCarSettle_F::loadPartsColumnWidths()
{
    if (!QFile::exists(ColumnWidthFile()))
        return;
    const IniFile ini(ColumnWidthFile());
    for (const auto& [c, key] : kPartWidthKeys) {
        // A missing key reads as 0 and leaves the default width in place; the width 0 would make a
        // column vanish.
        const int w = Fmt::SafeStrToInt(ini.readString(kPartsSection, QString::fromLatin1(key), QStringLiteral("0")));
        if (w > 0 && !StringGrid2->isColumnHidden(c))
            StringGrid2->setColumnWidth(c, w);
    }
}

// ---- the order's actions, the debts, printing ----

void TCarSettle_F::cbFixClick(const QString& item)
{
    const QString number = eFix_No->text().trimmed();
    const bool fixItem = item == kFixBrowse || item == kFixModify;
    const bool outItem = item == kOutBrowse || item == kOutModify;
    // The caption entry and the dashed separator match neither group and just reset the box, as
    // does a choice made before an order is there.
    if (number.isEmpty() || number == kChoose || (!fixItem && !outItem)) {
        cbFix->setCurrentIndex(0);
        return;
    }
    const bool modify = item == kFixModify || item == kOutModify;
    // Browsing needs no right at this point; modifying asks for a different one for the repair
    // order than for the stock issue.
    if (modify && !TDBVarUnit::HasRight(fixItem ? QStringLiteral("BX") : QStringLiteral("BY"))) {
        cbFix->setCurrentIndex(0);
        return;
    }
    const QChar mode = modify ? QLatin1Char('E') : QLatin1Char('0');
    // The row is read afresh by number and unit, so the window opened next starts from the stored
    // state and an order of another unit is not found.
    const QVariantMap row =
        shared::ReadRecord(fixItem ? QStringLiteral("select * from V_bCarSubFix where Fix_No=? and ComUnit_ID=?")
                                   : QStringLiteral("select * from V_aOutMemo where Fix_No=? and ComUnit_ID=?"),
                           {number, TDBVarUnit::CurComUnit_ID});
    if (!row.isEmpty()) {
        if (fixItem)
            shared::ReopenCarFix(shared::ReopenSource::fromRow(row), mode);
        else
            hooks::sales::ReopenOutMemo(row, mode);
        // The order may have been changed in the window just closed, so a new settlement reloads
        // it. A settlement already stored keeps its own figures.
        if (modify && Mode == u'A')
            ChooseOrder(number);
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
    // Reset in the end so that choosing the same entry again starts from the caption.
    cbFix->setCurrentIndex(0);
}

void TCarSettle_F::reopenDebt(QChar mode)
{
    const int row = DBGridClientOwe->focusedRow();
    // The focused row can lie outside the result when the list was closed or refilled since, so it
    // is checked before use.
    if (!QClientOwe->isOpen() || row < 0 || row >= QClientOwe->rowCount())
        return;
    const QString no = QClientOwe->value(row, QStringLiteral("OutBase_No")).toString().trimmed();
    const QVariantMap settle = shared::ReadRecord(QStringLiteral("select * from V_aOutMemo where OutBase_No=? and ComUnit_ID=?"),
                                                  {no, TDBVarUnit::CurComUnit_ID});
    // Lowered first, because it may still be up from an earlier save; afterwards it tells whether
    // the window opened below stored something.
    TDBVarUnit::DocSaved = false;
    if (!settle.isEmpty()) {
        shared::ReopenCarSettle(shared::ReopenSource::fromRow(settle), mode);
        // The debts change only when the amount received was saved, so browsing or cancelling
        // spares the new query.
        if (mode == u'Q' && TDBVarUnit::DocSaved)
            showDebts();
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TCarSettle_F::NModifyClick()
{
    // A window that was itself opened to collect a debt does not open a further one from its list.
    if (windowTitle().contains(QStringLiteral("收欠款")) || pClientOwe->isHidden())
        return;
    reopenDebt(QLatin1Char('Q'));
}

void TCarSettle_F::NViewOutMemoClick()
{
    if (browsing() || pClientOwe->isHidden())
        return;
    reopenDebt(QLatin1Char('0'));
}

void TCarSettle_F::btnXlSClick()
{
    hooks::shared::DBGridToExcel(DBGridClientOwe, QStringLiteral("客户欠款列表"), QStringLiteral("总欠款：") + eClientOweSum->text());
}

void TCarSettle_F::btnPrintBanClick(QChar mode)
{
    QString no = eOutBase_No->text().trimmed();
    if (Mode == u'A') {
        // During a new entry the box holds no stored number yet, so the settlement last saved in
        // this window is printed, or failing that the one remembered in the settings.
        no = SavedSettle_No;
        if (no.isEmpty())
            no = TDBVarSetup::ReadAPara(QStringLiteral("Prn"), QStringLiteral("LastSettle_No"), QString()).trimmed();
    }
    if (no.isEmpty())
        return;
    // The mode passes through from the two buttons: V from the print button and P from the direct
    // one.
    hooks::reports::OpenPrintDlg(QStringLiteral("结算单"), QStringLiteral(" select * from V_aOutMemo where 1=1 "), no,
                                 eClientType_Name->text().trimmed(), mode);
}

// ---- keys ----

bool TCarSettle_F::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the boxes while the window is still being built.
    if (!StringGrid2)
        return QWidget::eventFilter(watched, event);
    // Key handling goes from special keys to the general number check; whatever is not answered
    // with a return ends in the base filter at the bottom.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((watched == StringGrid1 || watched == StringGrid2) && k->key() == Qt::Key_Escape) {
            eWork_Man->setFocus();
            eWork_Man->selectAll();
            return true;
        }
        if (watched == StringGrid2 && k->key() == Qt::Key_F5) {
            // F5 saves from the parts grid under the same condition as the button itself. The key
            // is consumed in either case, so the grid does not see it.
            if (btnOK->isEnabled() && btnOK->isVisible())
                btnOKClick();
            return true;
        }
        if (watched == eFix_No && isEnterKey(k)) {
            eFix_NoEnter();
            return true;
        }
        if (watched == eCar_No && isEnterKey(k)) {
            PickRepairOrder(4);
            return true;
        }
        if (watched == eAmtMode_ID && isEnterKey(k)) {
            // The hourly rate is the next stop only when it is on screen, that is when reckoning
            // by work hours; otherwise the cursor goes directly to the fee of the labour grid.
            if (eWork_Price->isVisibleTo(this)) {
                eWork_Price->setFocus();
                eWork_Price->selectAll();
            } else {
                StringGrid1->setFocus();
                setCurrent(LineRole::WorkFee, qMax(1, StringGrid1->currentRow()));
            }
            return true;
        }
        if (watched == eWork_Price && isEnterKey(k)) {
            StringGrid1->setFocus();
            // qMax turns "no current row" (-1) and the title row (0) into the first data row.
            setCurrent(LineRole::WorkFee, qMax(1, StringGrid1->currentRow()));
            return true;
        }
        const bool amountBox = watched == eOReal_Amt || watched == eClient_Prize || watched == eOPreShould_Amt
                               || watched == eOwe_Amt || watched == eWork_Price || watched == eOut_Tax->lineEdit();
        if (amountBox && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            auto* e = static_cast<QLineEdit*>(watched);
            // Selected text will be replaced by the key, so it is checked against an empty text: a
            // decimal point typed over a selected 12.5 is judged as the first character and not as
            // a second point.
            return Fmt::IsBadNumKey(k->text().at(0), e->selectedText().isEmpty() ? e->text() : QString());
        }
    } else if (event->type() == QEvent::KeyRelease && watched == StringGrid2) {
        // As in the labour grid, the totals follow once the typed key has arrived in the cell.
        Recalc(true);
    } else if (event->type() == QEvent::FocusOut && watched == eClient_Prize) {
        // Leaving for another window or a popup menu is not the end of the entry, so the rebate is
        // applied only when the focus moves on within the form.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            eClient_PrizeExit();
    } else if (event->type() == QEvent::MouseButtonPress && watched == eFix_No) {
        // A click removes the placeholder so that a number can be typed at once; a real number is
        // left standing.
        if (eFix_No->text() == kChoose)
            eFix_No->clear();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == StringGrid1->viewport()) {
        // Sizing by mouse must not uncover the line's key.
        StringGrid1->setColumnHidden(col(LineRole::LineKey), true);
    } else if (event->type() == QEvent::MouseButtonRelease && watched == StringGrid2->viewport()) {
        StringGrid2->setColumnHidden(kPartOrderId, true);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == StringGrid2->viewport()) {
        PickPartForRow();
        Recalc(true);
    }
    return TDocEntryForm::eventFilter(watched, event);
}

} // namespace repair
