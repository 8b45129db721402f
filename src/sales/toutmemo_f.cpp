#include "sales/toutmemo_f.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/outside.h"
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
#include "sales/outkindsetups.h"
#include "sales/outmemopanels.h"
#include "sales/outmemowidgets.h"
#include "sales/outmemorules.h"
#include "sales/outpickedline.h"
#include "sales/outpricing.h"
#include "sales/salesoutsaver.h"
#include "shared/docentry/panelfold.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"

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
    const QString goods = SysPara.GoodsTitle;
    QGridLayout* hg = headGrid();
    FormBuilder h(pHead, hg);
    const auto nameBox = [&](QLineEdit*& e, const char* name, int row) {
        e = h.make<QLineEdit>(name);
        e->setReadOnly(true);
        SetControlTag(e, -1);
        hg->addWidget(e, row, 2);
    };
    eOut_Date = h.dateEdit("eOut_Date", QStringLiteral("出库日期"));
    eOutBase_No = h.lineEdit("eOutBase_No", QStringLiteral("出库单号"), -1, 15);
    eOutBase_No->setReadOnly(true);
    eInvoice_No = h.lineEdit("eInvoice_No", QStringLiteral("票据号"), 0, 20);
    eStorePos_ID = h.lineEdit("eStorePos_ID", QStringLiteral("仓库"), 0, 12);
    QToolButton* storeBtn = h.pickButton(eStorePos_ID);
    nameBox(eStorePos_Name, "eStorePos_Name", h.row() - 1);
    eStorePos_ID2 = h.lineEdit("eStorePos_ID2", QStringLiteral("目的仓库"), 0, 12);
    QToolButton* store2Btn = h.pickButton(eStorePos_ID2);
    nameBox(eStorePos_Name2, "eStorePos_Name2", h.row() - 1);
    eClientType_ID = h.lineEdit("eClientType_ID", QStringLiteral("客户类别"), 0, 4);
    QToolButton* typeBtn = h.pickButton(eClientType_ID);
    nameBox(eClientType_Name, "eClientType_Name", h.row() - 1);
    eClient_ID2 = h.lineEdit("eClient_ID2", QStringLiteral("客户"), 0, 20);
    QToolButton* clientBtn = h.pickButton(eClient_ID2);
    nameBox(eClient_Name, "eClient_Name", h.row() - 1);
    mClient_Name = h.lineEdit("mClient_Name", QStringLiteral("客户"), 0, 60);
    h.lastLabel()->setObjectName(QStringLiteral("lClient_Name"));
    QToolButton* typedClientBtn = h.pickButton(mClient_Name);
    eLeaguer_Card = h.lineEdit("eLeaguer_Card", QStringLiteral("会员卡号"), 0, 30);
    eCo_Seller = h.lineEdit("eCo_Seller", SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle, 0, 20);
    eClient_Remark = h.lineEdit("eClient_Remark", QStringLiteral("客户备注"), 0, 100);
    eAmtMode_ID = h.lineEdit("eAmtMode_ID", QStringLiteral("付款方式"), 0, 4);
    QToolButton* amtBtn = h.pickButton(eAmtMode_ID);
    nameBox(eAmtMode_Name, "eAmtMode_Name", h.row() - 1);
    eoBizType_ID = h.lineEdit("eoBizType_ID", QStringLiteral("业务类型"), 0, 4);
    eOut_Tax = h.make<QComboBox>("eOut_Tax");
    eOut_Tax->setEditable(true);
    eOut_Tax->addItems({QString(), QStringLiteral("4"), QStringLiteral("5.5"), QStringLiteral("17")});
    hg->addWidget(h.label("lOut_Tax", QStringLiteral("税率(%)")), h.row(), 0);
    hg->addWidget(eOut_Tax, h.row(), 1);
    btnSetTax = h.button("btnSetTax", QStringLiteral("设置"));
    SetControlTag(btnSetTax, -1);
    hg->addWidget(btnSetTax, h.row(), 2);
    eTotalOut_Agio = h.make<QLineEdit>("eTotalOut_Agio");
    hg->addWidget(h.label("lTotalOut_Agio", QStringLiteral("总") + SysPara.AgioTitle), h.row() + 1, 0);
    hg->addWidget(eTotalOut_Agio, h.row() + 1, 1);
    btnAgio = h.button("btnAgio", QStringLiteral("设置"));
    SetControlTag(btnAgio, -1);
    hg->addWidget(btnAgio, h.row() + 1, 2);
    cbCacuAgio = h.make<QCheckBox>("cbCacuAgio", -1);
    cbCacuAgio->setText(QStringLiteral("自动算折扣"));
    cbIS_Invoice = h.make<QCheckBox>("cbIS_Invoice");
    cbIS_Invoice->setText(QStringLiteral("开票"));
    cbTraffic = h.make<QCheckBox>("cbTraffic");
    cbTraffic->setText(QStringLiteral("算应收"));
    hg->addWidget(cbCacuAgio, h.row() + 2, 0);
    hg->addWidget(cbIS_Invoice, h.row() + 2, 1);
    hg->addWidget(cbTraffic, h.row() + 2, 2);
    FormBuilder h2(pHead, nullptr);
    const auto side = [&](QLineEdit*& e, const char* name, const QString& caption, int row) {
        e = h2.make<QLineEdit>(name);
        QLabel* l = h2.label((QByteArray("l") + (name + 1)).constData(), caption);
        hg->addWidget(l, row, 3);
        hg->addWidget(e, row, 4);
    };
    side(eInVoice_Type, "eInVoice_Type", QStringLiteral("发票类型"), 0);
    side(eGet_Days, "eGet_Days", QStringLiteral("收款天数"), 1);
    side(eReceive_Man, "eReceive_Man", QStringLiteral("收货人"), 2);
    side(eTrafficMode_ID, "eTrafficMode_ID", QStringLiteral("运输方式"), 3);
    side(eTraffic_Fee, "eTraffic_Fee", QStringLiteral("运费"), 4);
    lRetireHint = h2.label("lRetireHint", QStringLiteral("退货时数量为负数"));
    lRetireHint->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(lRetireHint, -1);
    hg->addWidget(lRetireHint, 5, 3, 1, 2);
    lPosSaleTitle = h2.label("lPosSaleTitle", QStringLiteral("Pos前台销售"));
    SetControlTag(lPosSaleTitle, -1);
    lPosSaleTitle->setVisible(false);
    hg->addWidget(lPosSaleTitle, 6, 3, 1, 2);

    auto* owe = new OutClientOwePanel(pHead);
    pClientOwe = owe;
    dbgClientOwe = owe->dbgClientOwe;
    lOweSum = owe->lOweSum;
    lOweCount = owe->lOweCount;
    hg->addWidget(pClientOwe, 0, 5, 8, 1);

    // Bottom: handler, remark, money, points, totals and the front desk's charge panel.
    QGridLayout* bg = bottomGrid();
    FormBuilder b(pBottom, bg);
    eOut_Name = b.lineEdit("eOut_Name", QStringLiteral("经手人"), 0, 20);
    eOutRemark = b.make<QPlainTextEdit>("eOutRemark");
    eOutRemark->setMaximumHeight(48);
    bg->addWidget(b.label("lRemark", QStringLiteral("说明")), b.row(), 0);
    bg->addWidget(eOutRemark, b.row(), 1);
    FormBuilder bm(pBottom, nullptr);
    const auto money = [&](QLineEdit*& e, const char* name, const QString& caption, int row, int col, bool ro) {
        e = bm.make<QLineEdit>(name, ro ? -1 : 0);
        e->setReadOnly(ro);
        bg->addWidget(bm.label((QByteArray("l") + (name + 1)).constData(), caption), row, col);
        bg->addWidget(e, row, col + 1);
    };
    money(eNumSum, "eNumSum", QStringLiteral("数量"), 0, 2, true);
    money(eOShould_Amt, "eOShould_Amt", QStringLiteral("应收金额"), 1, 2, false);
    money(eOPreShould_Amt, "eOPreShould_Amt", QStringLiteral("返利前应收"), 2, 2, false);
    money(eClient_Prize, "eClient_Prize", QStringLiteral("客户返利"), 3, 2, false);
    money(eOReal_Amt, "eOReal_Amt", QStringLiteral("实收金额"), 0, 4, false);
    money(eOwe_Amt, "eOwe_Amt", QStringLiteral("欠款"), 1, 4, false);
    auto* totals = new OutTotalsPanel(pBottom);
    pTotals = totals;
    eFitPrice = totals->eFitPrice;
    eProfitSum = totals->eProfitSum;
    eClientPriceSum = totals->eClientPriceSum;
    eBuyAmtSum = totals->eBuyAmtSum;
    bg->addWidget(pTotals, 0, 6, 4, 1);
    auto* score = new OutScorePanel(pBottom);
    pScore = score;
    eIndividual_Integral = score->eIndividual_Integral;
    eProduct_AddCent = score->eProduct_AddCent;
    eEnlist_AddCent = score->eEnlist_AddCent;
    eHalve_Enjoyment = score->eHalve_Enjoyment;
    eOther_AddCent = score->eOther_AddCent;
    eIntegral_Consume = score->eIntegral_Consume;
    eBalance_Integral = score->eBalance_Integral;
    eBeginBalance = score->eBeginBalance;
    eEndBalance = score->eEndBalance;
    bg->addWidget(pScore, 4, 0, 1, 7);
    // The keys caption is the front desk's: its opener sets it.
    auto* charge = new OutChargePanel(pBottom);
    pCharge = charge;
    eAmt = charge->eAmt;
    eChange = charge->eChange;
    eAmtSum = charge->eAmtSum;
    btnPrnPos = charge->btnPrnPos;
    connect(btnPrnPos, &QPushButton::clicked, this, &TOutMemo_F::btnPrnPosClick);
    bg->addWidget(pCharge, 5, 0, 1, 5);

    btnPrintBan = new QPushButton(QStringLiteral("打印结算单&B"), Panel1);
    btnPrintBan->setObjectName(QStringLiteral("btnPrintBan"));
    SetControlTag(btnPrintBan, -1);
    if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout()))
        bar->insertWidget(bar->count() - 1, btnPrintBan);

    pmOut = new QMenu(this);
    pmOut->setObjectName(QStringLiteral("pmOut"));
    const auto act = [this](QAction*& a, const char* name, const QString& caption) {
        a = pmOut->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
    };
    act(NInforOutPrice, "NInforOutPrice", QStringLiteral("报价单"));
    act(NInforPact, "NInforPact", QStringLiteral("合同信息"));
    act(NInforHold, "NInforHold", QStringLiteral("预留单"));
    act(NRegRecipe, "NRegRecipe", QStringLiteral("登记验方"));
    act(NQryToStore, "NQryToStore", QStringLiteral("调拨入库单查询"));
    NQryToStore->setVisible(false);
    act(NPosFaceSet, "NPosFaceSet", QStringLiteral("Pos界面参数设置"));
    NPosFaceSet->setVisible(false);
    act(NBuyHis, "NBuyHis", QStringLiteral("客户历史"));
    NBuyHis->setVisible(false);
    NSelByType->setText(QStringLiteral("按类别选择") + goods);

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
    connect(btnSetTax, &QPushButton::clicked, this, &TOutMemo_F::btnSetTaxClick);
    connect(eStorePos_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eStorePos_Name->setText(CodeName(m_newContext.storeNames, id,
                                         QStringLiteral("select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=?"),
                                         {id.trimmed(), DBVar->CurComUnit_ID}));
    });
    connect(eClientType_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eClientType_Name->setText(CodeName(m_newContext.clientTypeNames, id,
                                           QStringLiteral("select ClientType_Name from cClientType where ClientType_ID=?"),
                                           {id.trimmed()}));
        DBVar->CurClientType_ID = id.trimmed();
    });
    connect(eClient_ID2, &QLineEdit::textChanged, this, [this](const QString& id) {
        if (id.trimmed().isEmpty()) {
            eClient_Name->clear();
            pClientOwe->setVisible(false);
        }
    });
    connect(eAmtMode_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eAmtMode_Name->setText(CodeName(m_newContext.amtModeNames, id,
                                        QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"), {id.trimmed()}));
    });
    connect(eOut_Date, &QDateEdit::dateChanged, this, [this] {
        if (Mode == u'A' && !outYes(SysPara.NoOutNoIni))
            ShowNextOutNo();
    });
    connect(eOReal_Amt, &QLineEdit::textChanged, this, [this](const QString& t) {
        UpdateChange();
        UpdateOweAmount();
        eAmtSum->setText(t);
    });
    connect(eAmt, &QLineEdit::textChanged, this, &TOutMemo_F::UpdateChange);
    KeepMoneyFormat(eOReal_Amt);  // a typed real amount shows as the loaded one does
    for (QLineEdit* e : {eIndividual_Integral, eProduct_AddCent, eEnlist_AddCent, eHalve_Enjoyment, eOther_AddCent,
                         eIntegral_Consume})
        connect(e, &QLineEdit::textChanged, this, &TOutMemo_F::RecalcScoreBalance);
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
    SetupLaterCommands();
    // 打印结算单 and the receipt follow 打印.
    btnPrint->installEventFilter(this);
    RefreshNewContext();
}

// ---- set-up ----

OutEnv TOutMemo_F::Env() const { return OutEnvNow(OutKind, DocTypeCode, IsPos == u'Y'); }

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

void TOutMemo_F::applyControlRules()
{
    const OutEnv env = Env();
    for (const OutControlRule& r : OutFormControls()) {
        const bool shown = r.shown(SysPara, env);
        for (const QString& name : r.names) {
            for (const QString& n : {name, QLatin1Char('l') + name.mid(1), name + QStringLiteral("Btn")}) {
                if (QWidget* w = findChild<QWidget*>(n))
                    w->setVisible(shown);
                else if (auto* a = findChild<QAction*>(n))
                    a->setVisible(shown);
            }
        }
    }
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
    if (!DBVar->OutKind.isNull() && IsPos != u'Y')
        OutKind = DBVar->OutKind;
    const QList<LineColumn> cols = LineColumns();
    for (int c = 1; c <= int(cols.size()); ++c)
        StringGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(cols[c - 1].caption));
    SetupLineGrid();
    lRetireHint->setVisible(OutKind == u'Y');
}

void TOutMemo_F::setPosFlag(const QString& flag)
{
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

void TOutMemo_F::SetPosCursor()
{
    const QString index = SysPara.PosCursorIndex;
    QWidget* first = eLeaguer_Card;
    if (index == QLatin1String("1"))
        first = eClient_ID2;
    else if (index == QLatin1String("2") || index == QLatin1String("3"))
        first = StringGrid1;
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
    for (QWidget* w : {static_cast<QWidget*>(btnLoc), static_cast<QWidget*>(btnAgio), static_cast<QWidget*>(btnSetTax),
                       static_cast<QWidget*>(btnHisPrice)})
        w->setEnabled(btnOK->isEnabled());
}

void TOutMemo_F::ShowNextOutNo() { eOutBase_No->setText(PreviewOutNo(eOut_Date->date())); }

SalesOutContext TOutMemo_F::NewContext() const
{
    SalesOutContext c;
    c.docTypeCode = DocTypeCode;
    c.outKind = OutKind;
    c.isPos = IsPos == u'Y';
    c.getDaysShown = shownOn(eGet_Days);
    c.totalAgioShown = shownOn(eTotalOut_Agio);
    c.bizTypeShown = shownOn(eoBizType_ID);
    c.clientTypeShown = shownOn(eClientType_ID);
    c.outNameShown = shownOn(eOut_Name);
    c.trafficModeShown = shownOn(eTrafficMode_ID);
    c.remarkShown = shownOn(pBottom);
    c.getDays = eGet_Days->text();
    c.clientType = eClientType_ID->text();
    c.client = eClient_ID2->text().trimmed();
    c.lastStore = LastStorePos_ID;
    c.lastTax = LastOut_Tax;
    c.lastBizType = LastoBizType_ID;
    c.lastClient = LastClient_ID2;
    c.lastOutDate = LastOutDate;
    return c;
}

void TOutMemo_F::RefreshNewContext()
{
    m_newContext = NewContext();
    ReadSalesOutContext(m_newContext);
}

void TOutMemo_F::PresetNew()
{
    SetOprHint(QStringLiteral("新建记录"));
    SalesOutContext c = NewContext();
    TakeSalesOutSettings(c);
    KeepSalesOutReads(c, m_newContext);
    ShowNewDraft(NewDraft(c), c);
}

void TOutMemo_F::StartNewLines()
{
    // 保存 waits for the first line.
    SetIdleButtons(false);
    NoRowWarning = false;
    GoFirstCell();
}

void TOutMemo_F::ShowNewDraft(const SalesOutDraft& d, const SalesOutContext& c)
{
    // The names of the codes shown come with the context: 新建 reads nothing.
    const QScopedValueRollback<bool> presetting(m_presetting, true);
    if (c.getDaysShown)
        eGet_Days->setText(d.getDays);
    if (c.totalAgioShown)
        eTotalOut_Agio->setText(d.totalOutAgio);
    if (!c.storeNull)
        eStorePos_ID->setText(d.storePosId);
    eAmtMode_ID->setText(d.amtModeId);
    eOut_Tax->setCurrentText(d.outTax);
    {
        const QSignalBlocker quiet(eoBizType_ID);
        eoBizType_ID->setText(d.oBizTypeId);
    }
    headerFields().ShowPriceTitle(d.oBizTypeId, c.bizTypeNames.value(d.oBizTypeId.trimmed()));
    {
        const QSignalBlocker quiet(eOut_Date);
        eOut_Date->setDate(c.draftDate());
    }
    if (!c.noOutNoIni)
        eOutBase_No->setText(d.outBaseNo);
    if (c.outKind == u'Y')
        eoBizType_ID->setEnabled(false);
    if (!c.lastClient.isEmpty() && !c.viewSeller) {
        // The debts shown are the remembered client's, whichever client the document then takes.
        eClient_ID2->setText(c.lastClient);
        ShowClientPanels(c.lastClientPanels);
    }
    eClientType_ID->setText(d.clientTypeId);
    eClient_ID2->setText(d.clientId2);
    if ((c.simple || c.docTypeCode == QLatin1String("3")) && !d.clientName.isEmpty())
        mClient_Name->setText(d.clientName);
    if (c.docTypeCode == QLatin1String("3"))
        mClient_Name->setReadOnly(true);
    if (!d.clientId2.isEmpty())
        eClient_Name->setText(c.clientNames.value(d.clientId2));
    if ((c.outNameShown && !c.handleManIsOpr && !d.outName.isEmpty()) || c.handleManIsOpr)
        eOut_Name->setText(d.outName);
    if (c.handleManIsOpr)
        eOut_Name->setEnabled(false);
    if (m_showing) {
        QWidget* focus = shownOn(eClient_ID2) ? static_cast<QWidget*>(eClient_ID2) : mClient_Name;
        if (!d.clientId2.isEmpty())
            focus = shownOn(eCo_Seller) ? static_cast<QWidget*>(eCo_Seller) : eInvoice_No;
        if (focus->isVisible())
            focus->setFocus();
    }
    EnableSourcePaperMenus(true);
    StringGrid1->setEnabled(true);
    if (c.autoRemarkOut && c.remarkShown)
        eOutRemark->setPlainText(d.outRemark);
    if (c.dateLocked) {
        const QSignalBlocker quiet(eOut_Date);
        eOut_Date->setDate(d.outDate);
        eOut_Date->setEnabled(false);
    }
    if (c.trafficModeShown) {
        const QSignalBlocker quiet(eTrafficMode_ID);
        eTrafficMode_ID->setText(d.trafficModeId);
        if (eTrafficMode_Name)
            eTrafficMode_Name->setText(c.trafficModeNames.value(d.trafficModeId.trimmed()));
    }
    if (outYes(SysPara.CursorToClient) && m_showing && eClient_ID2->isVisible())
        eClient_ID2->setFocus();
    if (IsPos == u'Y')
        SetPosCursor();
}

void TOutMemo_F::ShowBizTypeTitle(const QString& id, const QString& name)
{
    if (outYes(SysPara.JobPriceSale) && CurOperator.Power_P2 && !outYes(SysPara.JobHideRetail))
        StringGrid1->setColumnWidth(col(LineRole::RefPrice), 60);
    const QString title = OutPriceTitle(id.trimmed(), name);
    if (!title.isEmpty())
        if (auto* h = StringGrid1->horizontalHeaderItem(col(LineRole::PriceBefore)))
            h->setText(title);
}

QString TOutMemo_F::CodeName(const QHash<QString, QString>& known, const QString& id, const QString& sql,
                             const QVariantList& values) const
{
    if (id.trimmed().isEmpty())
        return QString();
    return m_presetting ? known.value(id.trimmed()) : TMVarsSql::SqlText(sql, values);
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
    RefreshNewContext();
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
    d.outDate = eOut_Date->date();
    d.outBaseNo = eOutBase_No->text().trimmed();
    d.invoiceNo = eInvoice_No->text().trimmed();
    d.clientTypeId = eClientType_ID->text().trimmed();
    d.clientId2 = eClient_ID2->text().trimmed();
    d.clientName = SysPara.SysModel == 1 || DocTypeCode == QLatin1String("3") ? mClient_Name->text() : eClient_Name->text();
    d.leaguerCard = eLeaguer_Card->text().trimmed();
    d.outTax = eOut_Tax->currentText().trimmed();
    d.storePosId = eStorePos_ID->text().trimmed();
    d.storePosId2 = eStorePos_ID2->text().trimmed();
    d.amtModeId = eAmtMode_ID->text().trimmed();
    d.amtModeName = eAmtMode_Name->text();
    d.oBizTypeId = eoBizType_ID->text().trimmed();
    d.outRemark = eOutRemark->toPlainText();
    d.outName = eOut_Name->text().trimmed();
    d.coSeller = eCo_Seller->text().trimmed();
    d.receiveMan = eReceive_Man->text().trimmed();
    d.invoiceType = eInVoice_Type->text().trimmed();
    d.getDays = eGet_Days->text().trimmed();
    d.trafficModeId = eTrafficMode_ID->text().trimmed();
    d.trafficFee = eTraffic_Fee->text().trimmed();
    d.totalOutAgio = eTotalOut_Agio->text().trimmed();
    d.clientPrize = eClient_Prize->text().trimmed();
    d.oShouldAmt = eOShould_Amt->text();
    d.oRealAmt = eOReal_Amt->text();
    d.amt = eAmt->text();
    d.change = eChange->text();
    d.numSum = eNumSum->text();
    d.fitPrice = eFitPrice->text();
    d.individualIntegral = eIndividual_Integral->text();
    d.productAddCent = eProduct_AddCent->text();
    d.enlistAddCent = eEnlist_AddCent->text();
    d.halveEnjoyment = eHalve_Enjoyment->text();
    d.otherAddCent = eOther_AddCent->text();
    d.integralConsume = eIntegral_Consume->text();
    d.balanceIntegral = eBalance_Integral->text();
    d.trafficToAmt = cbTraffic->isChecked();
    d.isInvoice = cbIS_Invoice->isChecked();
    d.cacuAgio = cbCacuAgio->isChecked();
    d.trafficModeVisible = shownOn(eTrafficMode_ID);
    d.totalOutAgioVisible = shownOn(eTotalOut_Agio);
    d.receiveManVisible = shownOn(eReceive_Man);
    d.chargeVisible = shownOn(pCharge);
    FillPaperDraft(d);
    FillRepairDraft(d);
    FillCreatedDraft(d);
    d.lines = ReadLines();
    return d;
}

void TOutMemo_F::BeforeSave()
{
    Saving = true;
    SyncRebateLine();
    SyncFreightLine();
    if (OutKind == u'K') {
        eClientType_ID->setText(QStringLiteral("00"));
        eClient_ID2->setText(eStorePos_ID2->text().trimmed());
        eClient_Name->setText(eStorePos_Name2->text());
        mClient_Name->setText(eStorePos_Name2->text());
    }
}

bool TOutMemo_F::CheckInput()
{
    // A saved document's changes are checked by their own save.
    if (Mode != u'A')
        return false;
    m_saving = Draft();
    SalesOutSaver saver;
    saver.view = CheckView();
    const std::optional<Fault> f = saver.check(m_saving);
    ApplyCheckedDraft(m_saving);
    if (f) {
        ReportOutFault(*f);
        return true;
    }
    const bool charge = IsPos == u'Y' ? outYes(SysPara.PopCashPos) : outYes(SysPara.PopCashForm);
    return charge && !ShowChargeDialog();
}

void TOutMemo_F::RememberForNext()
{
    LastClient_ID2 = eClient_ID2->text().trimmed();
    LastStorePos_ID = eStorePos_ID->text().trimmed();
    LastoBizType_ID = eoBizType_ID->text().trimmed();
    LastOutDate = eOut_Date->date();
    LastOut_Tax = eOut_Tax->currentText();
}

void TOutMemo_F::AnnounceSave()
{
    display(QStringLiteral("ZJ"), eAmtSum->text());
    if (!outYes(SysPara.PopCashForm))
        DBVar->StepBusy(10);
    display(QStringLiteral("SX"), eAmt->text());
}

bool TOutMemo_F::SaveNew(QString& newNo)
{
    AnnounceSave();
    SalesOutSaver saver;
    saver.view = CheckView();
    saver.catalogPriceTitle = PriceTitle();
    const shared::SaveResult r = saver.save(m_saving);
    if (!r.ok())
        return false;
    newNo = r.number;
    return true;
}

bool TOutMemo_F::SaveModified()
{
    AnnounceSave();
    const bool ok = SaveChanges();
    display(QStringLiteral("ZL"), eChange->text());
    display(QStringLiteral("QL"), QStringLiteral("0"));
    return ok;
}

void TOutMemo_F::NewSaved(const QString& no)
{
    eOutBase_No->setText(no);
    if (shownOn(pCharge)) {
        KeepPosValues();
        if (outYes(SysPara.PrintPOSAfterSave))
            btnPrnPosClick();
    }
    DBVar->StepBusy(10);
    DBVar->DocSaved = true;
    display(QStringLiteral("ZL"), eChange->text());
    display(QStringLiteral("QL"), QStringLiteral("0"));
    m_closeAfterSave = windowTitle() == QStringLiteral("处方直接销售出库");
}

bool TOutMemo_F::RestartAfterSave() const { return !Reopened && windowTitle() != QStringLiteral("处方直接销售出库"); }

void TOutMemo_F::SaveEnded()
{
    DBVar->EndBusy();
    Saving = false;
    if (m_closeAfterSave) {
        m_closeAfterSave = false;
        close();
    }
}

void TOutMemo_F::btnPrintBanClick()
{
    const QString no = Mode == u'A' ? LastSavedNo : eOutBase_No->text().trimmed();
    if (no.trimmed().isEmpty())
        return;
    hooks::reports::OpenPrintDlg(QStringLiteral("结算单"), QStringLiteral(" select * from V_aOutMemo where 1=1 "), no,
                                 QString(), QLatin1Char('S'));
}

void TOutMemo_F::OpenDocumentQuery() { hooks::shared::OpenQryBillOut(); }

void TOutMemo_F::OpenLineQuery() { hooks::shared::OpenQryOutMemo(); }

// ---- grid ----

bool TOutMemo_F::CellSelectable(int col, int row) const
{
    if (col < 1 || row < 1)
        return col >= 1 && row >= 1;
    OutCellState s;
    s.caption = windowTitle();
    s.mode = Mode;
    s.simple = SysPara.SysModel == 1;
    s.cacuAgio = cbCacuAgio && cbCacuAgio->isChecked();
    s.saved = !cell(LineRole::LineKey, row).trimmed().isEmpty();
    const QString name = cell(LineRole::GoodsName, row);
    s.pseudoLine = name == QStringLiteral("客户返利") || name == QStringLiteral("运输费用");
    s.x4 = X4;
    s.wo = WO;
    s.transfer = OutKind == u'K';
    return OutCellEditable(roleOf(col), s);
}

bool TOutMemo_F::KeyAccepted(int col, int row, QChar key, const QString& text) const
{
    OutKeyState k;
    k.signedNum = OutKind == u'Y' || DocTypeCode == QLatin1String("4") || outYes(SysPara.OutNegNum);
    k.hasName = !cell(LineRole::GoodsName, row).trimmed().isEmpty();
    return OutKeyAccepted(roleOf(col), key, text, k);
}

void TOutMemo_F::CellEnter(int col, int row)
{
    OutEnterState s;
    s.text = GridCell(StringGrid1, col, row).trimmed();
    s.quantity = cell(LineRole::Num, row);
    s.selfNoOnScan = outYes(SysPara.SelfNoOnScan);
    s.returnKind = OutKind == u'Y';
    s.cacuAgio = cbCacuAgio->isChecked();
    s.wo = WO;
    s.gotoAgio = outYes(SysPara.GotoAgio);
    s.priceBefore = cell(LineRole::PriceBefore, row);
    s.shown = [this](LineRole r) { return colShown(r); };
    const OutEnter e = OutEnterIn(roleOf(col), s);
    switch (e.action) {
    case OutEnterAction::Lookup:
        LookupScanCode();
        return;
    case OutEnterAction::PickGoods:
        PickGoodsForRow();
        return;
    case OutEnterAction::NameSearch:
        nameSearch(row);
        return;
    case OutEnterAction::PickStore:
        PickLineStore();
        GotoNextRow();
        return;
    case OutEnterAction::NextRow:
        GotoNextRow();
        return;
    case OutEnterAction::NextColumn:
        moveRight();
        return;
    case OutEnterAction::ToColumn:
        setCurrent(e.target, row);
        return;
    case OutEnterAction::Stay:
        if (!e.info.isEmpty())
            TMVarsMsg::ShowInfo(e.info);
        return;
    }
}

void TOutMemo_F::nameSearch(int row)
{
    if (const std::optional<OutGoodsRow> g = OutFindNamedGoods(cell(LineRole::GoodsName, row))) {
        const OutRouteEnv env = RouteEnv();
        DocLine l = LineAt(row);
        OutWriteGoods(l, *g, false);
        if (l.text(LineRole::Num).trimmed().isEmpty() && !outYes(SysPara.HideDefOutNum) && OutKind != u'Y')
            l.set(LineRole::Num, TMVarsFormat::FormatNum(g->defNum));
        const QString qty = l.text(LineRole::Num).trimmed();
        if (qty.isEmpty() || qty == QLatin1String("0"))
            l.set(LineRole::Num, DefaultQtyText);
        OutPriceAndAgio(l, *g, env);
        SetLine(row, l);
    }
    moveRight();
}

void TOutMemo_F::GotoNextRow()
{
    int row = StringGrid1->currentRow();
    if (row >= StringGrid1->rowCount() - 1) {
        if (X4)
            return;
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        applyCellLook(StringGrid1->rowCount() - 1);
    }
    ++row;
    TMVarsGrid::NumberGridRows(StringGrid1);
    LineRole first = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        first = LineRole::GoodsName;
    if (colShown(LineRole::BarNo))
        first = LineRole::BarNo;
    setCurrent(first, row);
}

void TOutMemo_F::PickGoodsForRow()
{
    const int row = StringGrid1->currentRow();
    const LineRole col = roleOf(StringGrid1->currentColumn());
    if (row < 1)
        return;
    if (Mode == u'A' && !NoRowWarning && StringGrid1->rowCount() > 100) {
        const int b = TMVarsMsg::ShowMsgBox3(
            QStringLiteral("警告！"),
            QStringLiteral("当前出库单的行数已超过100行，\r\n注：行数太多时，保存速度慢，且容易丢失数据。\r\n"
                              "建议您将剩余的行录入到一个新的出库单中，\r\n或者保存当前单据，然后修改此单据，修改时再补录上剩余的行。"),
            QStringLiteral("不再提醒&I"), QStringLiteral("停止录入&S"), QStringLiteral("继续录入&C"));
        if (b == 1)
            NoRowWarning = true;
        else if (b == 2)
            return;
    }
    if (!(col == LineRole::GoodsId || col == LineRole::GoodsName || col == LineRole::Unit || col == LineRole::Pattern || col == LineRole::Color || col == LineRole::Origin))
        return;
    OutGoodsPickState s;
    s.returnDoc = OutKind == u'Y' || DocTypeCode == QLatin1String("4");
    s.transfer = OutKind == u'K';
    s.storeShown = shownOn(eStorePos_ID);
    s.store = eStorePos_ID->text();
    s.targetStore = eStorePos_ID2->text().trimmed();
    s.unit = DBVar->CurComUnit_ID;
    s.substrMaterial2 = SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"));
    const OutGoodsPick pick = OutGoodsPickFor(SysPara, s);
    CodeResult.crFields.clear();
    const PickedRow picked =
        shared::PickGoods(SysPara.SysModel == 1 ? cell(LineRole::GoodsName, row) : cell(LineRole::GoodsId, row), pick.filter, pick.letter);
    FillRowFromPicker(picked, LineRole::Num);
    const QString code = cell(LineRole::GoodsId, row).trimmed();
    if (code.isEmpty())
        return;
    const QString qty = cell(LineRole::Num, row).trimmed();
    if (qty.isEmpty() || qty == QLatin1String("0"))
        setCell(LineRole::Num, row, DefaultQtyText);
    if (code.startsWith(QStringLiteral("FW"), Qt::CaseInsensitive))
        moveRight();
    {
        DocLine l = LineAt(row);
        SetLineAgioTaxPoints(l, eTotalOut_Agio->text().trimmed(), eOut_Tax->currentText().trimmed());
        SetLine(row, l);
    }
    RecalcTotals(true);
    btnOK->setEnabled(true);
    btnAgio->setEnabled(true);
    btnSetTax->setEnabled(true);
    ClearRealAmtWhenUnpaid();
}

void TOutMemo_F::FillRowFromPicker(const PickedRow& f, LineRole next)
{
    const QString code = f.text("Material_ID");
    const int row = StringGrid1->currentRow();
    if (code.isEmpty() || row < 1)
        return;
    const bool fromPicker = outYes(SysPara.OutRemainNum) && OutKind != u'Y';
    DocLine l = LineAt(row);
    OutFillPickedGoods(l, f, OutCatalogPrices(code), RouteEnv(), DefaultQtyText, outYes(SysPara.HideDefOutNum), fromPicker);
    SetLine(row, l);
    if (!fromPicker) {
        FillLineStore(row);
        if (const auto n = DBVar->GetStockNum(code, cell(LineRole::StoreId, row)))
            setCell(LineRole::RemainNum, row, *n);
    }
    if (colShown(LineRole::HoldNum))
        if (const auto n = DBVar->GetHoldNum(code, cell(LineRole::StoreId, row), QString(), QString()))
            setCell(LineRole::HoldNum, row, *n);
    setCurrent(next, row);
}

void TOutMemo_F::FillLineStore(int row)
{
    if (cell(LineRole::StoreId, row).trimmed().isEmpty())
        setCell(LineRole::StoreId, row, eStorePos_ID->text().trimmed());
}

void TOutMemo_F::GridDoubleClick()
{
    const int row = StringGrid1->currentRow();
    const int c = StringGrid1->currentColumn();
    if (row < 1 || !CellSelectable(c, row))
        return;
    if (roleOf(c) == LineRole::StoreName)
        PickLineStore();
    else
        PickGoodsForRow();
}

void TOutMemo_F::btnDeleteRowClick()
{
    if (X4) {
        TMVarsMsg::ShowInfo(QStringLiteral("禁止修改出库数量时不能删除行"));
        return;
    }
    if (btnDelete->isHidden() || !btnDelete->isEnabled())
        return;
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    if (Mode == u'E' && !cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("已出过库，不能删除！（如需删除，可将其数量改为0）"));
        return;
    }
    if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
        RecalcTotals(true);
}

void TOutMemo_F::GridKeyUp(QKeyEvent* event)
{
    if (StringGrid1->currentRow() < 1)
        return;
    btnOK->setEnabled(true);
    btnAgio->setEnabled(true);
    btnSetTax->setEnabled(true);
    if (StringGrid1->currentColumn() == col(LineRole::BarNo) && outYes(SysPara.SelfNoOnScan) && event->key() != Qt::Key_Return
        && event->key() != Qt::Key_Enter && !cell(LineRole::BarNo, StringGrid1->currentRow()).trimmed().isEmpty())
        LookupScanCode();
    // The points follow a typed quantity or price; a typed discount, tax or points value stays.
    const LineRole at = roleOf(StringGrid1->currentColumn());
    if (at != LineRole::Agio && at != LineRole::Score && at != LineRole::TaxRate) {
        const int row = StringGrid1->currentRow();
        DocLine l = LineAt(row);
        SetLineAgioTaxPoints(l, eTotalOut_Agio->text().trimmed(), eOut_Tax->currentText().trimmed());
        SetLine(row, l);
    }
    TDocEntryForm::GridKeyUp(event);
    ClearRealAmtWhenUnpaid();
}

bool TOutMemo_F::RecalcTotals(bool recomputePrices)
{
    eAmt->clear();
    btnLoc->setEnabled(true);
    DocLines lines = ReadLines();
    OutTotalsRules rules;
    rules.cacuAgio = cbCacuAgio->isChecked();
    rules.withTax = outYes(SysPara.ViewOutTax) || outYes(SysPara.OutMemoTax);
    rules.recomputePrices = recomputePrices || Mode == u'A';
    rules.cacuFitPrice = outYes(SysPara.CacuFitPrice);
    rules.profitShown = colShown(LineRole::Profit);
    const OutTotals t = RecalcOutLines(lines, rules);
    if (!t.ok) {
        TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
        return false;
    }
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        for (LineRole c : {LineRole::Agio, LineRole::UnitPrice, LineRole::FitPrice, LineRole::Amt, LineRole::Profit})
            if (lines[r - 1].text(c) != cell(c, r))
                setCell(c, r, lines[r - 1].text(c));
    eIndividual_Integral->setText(TMVarsFormat::FormatAmtPlain(t.score));
    eOShould_Amt->setText(TMVarsFormat::FormatAmtPlain(t.should));
    eNumSum->setText(TMVarsFormat::FormatNum(t.num));
    eOPreShould_Amt->setText(
        PreShouldFor(t.should, eClient_Prize->text(), shownOn(eClient_Prize), eOShould_Amt->text()));
    if (!Saving && !outYes(SysPara.AccDefAmt) && Mode != u'E' && !outYes(SysPara.OutRealAmtNULL))
        eOReal_Amt->setText(eOShould_Amt->text());
    if (outYes(SysPara.CacuFitPrice))
        eFitPrice->setText(TMVarsFormat::FormatAmt(t.fit));
    if (shownOn(eProfitSum))
        eProfitSum->setText(TMVarsFormat::FormatAmt(t.profit));
    lSelID->setText(QStringLiteral("共计：") + QString::number(t.lines) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    display(QStringLiteral("ZJ"), eAmtSum->text());
    return true;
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
    eStorePos_Name->setText(picked.text("StorePos_Name"));
    RefreshLineStores();
}

void TOutMemo_F::eClientType_IDBtnClick()
{
    const PickedRow picked = shared::PickClientType(eClientType_ID->text(), ClientTypeFilter());
    if (!picked)
        return;
    const QString type = picked.text("ClientType_ID");
    if (type != eClientType_ID->text().trimmed())
        eClient_ID2->clear();
    eClientType_ID->setText(type);
    eClientType_Name->setText(picked.text("ClientType_Name"));
    const bool points = type != QLatin1String("00") && type != QLatin1String("02") && type != QLatin1String("04")
                        && !outYes(SysPara.HideClient) && !outYes(SysPara.HideScore) && CurOperator.Power_P2;
    pScore->setVisible(points);
    eLeaguer_Card->setVisible(points);
}

void TOutMemo_F::eClient_ID2BtnClick()
{
    const QString unit = DBVar->CurComUnit_ID;
    const bool typeShown = shownOn(eClientType_ID);
    if (typeShown && (eClientType_ID->text().trimmed().isEmpty() || eClientType_Name->text().trimmed().isEmpty())) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先选择客户类别"));
        eClientType_ID->setFocus();
        return;
    }
    const QString filter = OutClientPickFilter(unit, OutKind, typeShown, eClientType_ID->text().trimmed(), IsPos == u'Y',
                                               shownOn(eCo_Seller) ? eCo_Seller->text().trimmed() : QString());
    const bool typed = SysPara.SysModel == 1;
    if (const PickedRow f = shared::PickClient(typed ? QString() : eClient_Name->text(), filter)) {
        const QString client = f.text("Client_ID");
        eClient_ID2->setText(client);
        if (!typeShown)
            eClientType_ID->setText(f.text("ClientType_ID"));
        eReceive_Man->clear();
        MakeClientInvoiceNo();
        eClient_Name->setText(f.text("Client_Name"));
        if (typed)
            mClient_Name->setText(f.text("Client_Name"));
        SettingCardNo = true;
        eLeaguer_Card->setText(f.text("Leaguer_Card"));
        SettingCardNo = false;
        if (!outYes(SysPara.SellerFromStuff))
            eCo_Seller->setText(f.text("C_Seller"));
        FillReceiveMan();
        ShowClientDebts();
        ShowClientHistoryTotals();
        ApplyLastSalePrices();
        const bool score = !outYes(SysPara.HideScore);
        const ClientChoice chosen = ReadClientChoice(client, unit, score);
        if (score) {
            eBeginBalance->setText(chosen.beginBalance);
            RecalcScoreBalance();
        }
        eTotalOut_Agio->setText(TMVarsFormat::SafeStrToFloat(chosen.agio) != 0
                                    ? chosen.agio.trimmed()
                                    : DBVar->ReadHoldIni(QStringLiteral("TotalOut_Agio"), QStringLiteral("1.0")));
        if (shownOn(eClient_Remark))
            eClient_Remark->setText(chosen.remark.trimmed());
        NBuyHis->setVisible(!client.isEmpty() && IsPos != u'Y');
        ShowMemberCardInfo();
    }
    DBVar->SetFuncCaption(windowTitle());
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

void TOutMemo_F::FillReceiveMan()
{
    if (shownOn(eReceive_Man) && eReceive_Man->text().trimmed().isEmpty())
        eReceive_Man->setText(TMVarsSql::SqlText(QStringLiteral("select Receive_Man from aClient where Client_ID=? "),
                                          {eClient_ID2->text().trimmed()}));
}

bool TOutMemo_F::ClientDebtsShown(const QString& client) const
{
    const QString caption = windowTitle();
    return IsPos != u'Y' && !caption.contains(QStringLiteral("收欠款")) && !caption.contains(QStringLiteral("浏览"))
           && outYes(SysPara.ViewClientOwe) && shownOn(eClient_ID2) && !client.isEmpty();
}

void TOutMemo_F::ShowClientDebts()
{
    const QString client = eClient_ID2->text().trimmed();
    if (!ClientDebtsShown(client))
        return;
    if (const std::optional<ClientDebts> debts = ReadClientDebts(client, DBVar->CurComUnit_ID))
        ShowClientDebts(*debts);
}

void TOutMemo_F::ShowClientDebts(const ClientDebts& debts)
{
    const bool any = static_cast<OutClientOwePanel*>(pClientOwe)->ShowDebts(debts);
    NModify->setEnabled(any);
    NViewOutMemo->setEnabled(any);
}

void TOutMemo_F::ShowClientHistoryTotals()
{
    if (shownOn(eClientPriceSum) || shownOn(eBuyAmtSum))
        ShowClientHistory(ReadClientHistory(eClient_ID2->text().trimmed(), DBVar->CurComUnit_ID));
}

void TOutMemo_F::ShowClientHistory(const ClientHistory& h)
{
    if (shownOn(eClientPriceSum))
        eClientPriceSum->setText(h.rebateSum);
    if (shownOn(eBuyAmtSum))
        eBuyAmtSum->setText(h.buyAmtSum);
}

void TOutMemo_F::ShowClientPanels(const ClientPanels& p)
{
    if (ClientDebtsShown(p.client) && p.debts)
        ShowClientDebts(*p.debts);
    ShowClientHistory(p.history);
}

void TOutMemo_F::ApplyLastSalePrices()
{
    if (!colShown(LineRole::PriorPrice))
        return;
    const QString client = eClient_ID2->text().trimmed();
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        const QString price = DBVar->GetLastSalePrice(client, cell(LineRole::GoodsId, r)).value_or(QString());
        setCell(LineRole::PriorPrice, r, price);
        if (outYes(SysPara.PriorPriceGet) && !price.isEmpty())
            setCell(LineRole::PriceBefore, r, price);
    }
}

void TOutMemo_F::RecalcScoreBalance()
{
    const ScoreBalance b =
        sales::RecalcScoreBalance({eIndividual_Integral->text(), eProduct_AddCent->text(), eEnlist_AddCent->text(),
                                   eHalve_Enjoyment->text(), eOther_AddCent->text(), eIntegral_Consume->text(),
                                   eBeginBalance->text()});
    eBalance_Integral->setText(b.balance);
    eEndBalance->setText(b.endBalance);
}

void TOutMemo_F::UpdateOweAmount() { eOwe_Amt->setText(OweFor(eOShould_Amt->text(), eOReal_Amt->text())); }

void TOutMemo_F::UpdateChange()
{
    if (!shownOn(pCharge))
        return;
    eChange->setText(ChangeFor(eAmt->text(), eOReal_Amt->text()));
}

void TOutMemo_F::UpdateRebateLabels()
{
    if (!shownOn(eClient_Prize))
        return;
    const bool rebate = TMVarsFormat::SafeStrToFloat(eClient_Prize->text()) != 0;
    eOPreShould_Amt->setVisible(rebate);
    setControlVisible(QStringLiteral("lOPreShould_Amt"), rebate);
    setLabelText("lOShould_Amt", rebate ? QStringLiteral("返利后应收") : QStringLiteral("应收金额"));
}

void TOutMemo_F::ClearRealAmtWhenUnpaid()
{
    if (eAmtMode_ID->text().trimmed() == QLatin1String("5"))
        eOReal_Amt->clear();
}

// ---- keys and closing ----

bool TOutMemo_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnPrint && event->type() == QEvent::EnabledChange) {
        btnPrintBan->setEnabled(btnPrint->isEnabled());
        btnPrnPos->setEnabled(btnPrint->isEnabled());
    }
    if (event->type() == QEvent::KeyPress && watched != StringGrid1) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && watched->isWidgetType() && HeaderEnterFields().contains(static_cast<QWidget*>(watched)))
            return HeaderEnter(static_cast<QWidget*>(watched));
    }
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->modifiers() & Qt::AltModifier) && k->key() == Qt::Key_Delete) {
            btnDeleteRowClick();
            return true;
        }
    }
    return TDocEntryForm::eventFilter(watched, event);
}

void TOutMemo_F::keyPressEvent(QKeyEvent* event)
{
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
    if (event->key() == Qt::Key_F && (event->modifiers() & Qt::ControlModifier)) {
        StringGrid1->setColumnHidden(col(LineRole::RemainNum), !StringGrid1->isColumnHidden(col(LineRole::RemainNum)));
        if (!StringGrid1->isColumnHidden(col(LineRole::RemainNum)))
            StringGrid1->setColumnWidth(col(LineRole::RemainNum), 62);
        return;
    }
    TDocEntryForm::keyPressEvent(event);
}

void TOutMemo_F::KeepPosValues()
{
    PosNumSum = eNumSum->text();
    PosRealAmt = eOReal_Amt->text();
    PosCashAmt = eAmt->text();
    PosChange = eChange->text();
    PosFitPrice = eFitPrice->text();
    PosAmtModeName = eAmtMode_Name->text();
}

void TOutMemo_F::PrintPosReceipt(const QString& target)
{
    if (!shownOn(pCharge) || !btnPrnPos->isVisibleTo(this))
        return;
    QString no = LastSavedNo;
    if (Mode != u'A') {
        no = eOutBase_No->text();
        KeepPosValues();
    }
    if (no.trimmed().isEmpty() && !target.contains(QStringLiteral(".txt")))
        return;
    btnPrnPos->setEnabled(false);
    DBVar->StepBusy(10);
    hooks::sales::PrintReceipt(target, no.trimmed(), PosAmtModeName, PosNumSum, PosRealAmt, PosCashAmt, PosChange,
                               PosFitPrice);
    btnPrnPos->setEnabled(true);
    DBVar->EndBusy();
}

void TOutMemo_F::btnPrnPosClick()
{
    if (!outYes(SysPara.PrnByNotepad)) {
        PrintPosReceipt(SysPara.LPTPort);
        return;
    }
    const QString file = TMVarsFiles::JoinPath(::Setup.BakPath, QStringLiteral("mytinypage.txt"));
    PrintPosReceipt(file);
    if (QFileInfo::exists(file))
        outside()->printFile(file);
}

QString TOutMemo_F::CloseKey() const { return OpenKeyForCaption(windowTitle(), SysPara.GoodsTitle); }

void TOutMemo_F::Closing()
{
    if (shownOn(cbCacuAgio))
        KeepCacuAgio(cbCacuAgio->isChecked());
}

}  // namespace sales
