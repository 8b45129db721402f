// The payment-entry window: its controls, laid out as the screen shows them.
#include "finance/tpaymententry_f.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/funccaption.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"

namespace finance {

namespace {

QPushButton* barButton(QWidget* parent, QHBoxLayout* bar, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    SetControlTag(b, -1);
    bar->addWidget(b);
    return b;
}

QLabel* panelLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

TPaymentEntry_F::TPaymentEntry_F(PaymentEntryDeclaration declaration, QWidget* parent)
    : QWidget(parent), d(std::move(declaration))
{
    setObjectName(side().formKey);
    setWindowTitle(side().caption);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    buildTopBar();
    root->addWidget(Panel1);
    pOprHint = new QLabel(this);
    pOprHint->setObjectName(QStringLiteral("pOprHint"));
    pOprHint->setStyleSheet(QStringLiteral("color: blue"));
    SetControlTag(pOprHint, -1);
    root->addWidget(pOprHint);
    ePaymentNo = new QLineEdit(this);
    ePaymentNo->setObjectName(QStringLiteral("ePaymentNo"));
    ePaymentNo->setReadOnly(true);
    ePaymentNo->setVisible(false);
    SetControlTag(ePaymentNo, -1);
    buildAllocationPanel();
    root->addWidget(pOut);
    buildGrid();
    root->addWidget(StringGrid1, 1);
    connectAll();
    new FuncCaptionFollower(this);
    resize(1000, 560);
    eDate->setDate(TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate());
    toIdle();
}

TPaymentEntry_F::~TPaymentEntry_F() = default;

const SettlementSide& TPaymentEntry_F::side() const { return SideOf(d.side); }

void TPaymentEntry_F::buildTopBar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    btnAdd = barButton(Panel1, bar, QStringLiteral("btnAdd"), side().actionWord + QStringLiteral("&A"));
    btnOK = barButton(Panel1, bar, QStringLiteral("btnOK"), QStringLiteral("保存&S"));
    btnCancel = barButton(Panel1, bar, QStringLiteral("btnCancel"), QStringLiteral("取消&C"));
    btnPayments = barButton(Panel1, bar, d.paymentQueryButton, QStringLiteral("查询/修改&F"));
    btnOther = barButton(Panel1, bar, QStringLiteral("btnOther"), QStringLiteral("其它款项查询&T"));
    btnBill = barButton(Panel1, bar, QStringLiteral("btnBill"), d.billCaption);
    btnQry = barButton(Panel1, bar, QStringLiteral("btnQry"), d.detailCaption);
    btnCacu = barButton(Panel1, bar, QStringLiteral("btnCacu"), QStringLiteral("计算器&V"));
    btnExit = barButton(Panel1, bar, QStringLiteral("btnExit"), QStringLiteral("返回&X"));
    bar->addStretch(1);
}

void TPaymentEntry_F::buildAllocationPanel()
{
    pOut = new QWidget(this);
    pOut->setObjectName(QStringLiteral("pOut"));
    auto* lay = new QHBoxLayout(pOut);
    lay->setContentsMargins(0, 0, 0, 0);

    auto* head = new QWidget(pOut);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);
    FormBuilder b(head);
    const SettlementSide& s = side();

    // The partner: read-only code with its picker, the name panel and the history button.
    ePartner = b.make<QLineEdit>(d.partnerBox.toLatin1().constData());
    ePartner->setReadOnly(true);
    ePartner->setMaxLength(12);
    QToolButton* pick = b.pickButton(ePartner);
    connect(pick, &QToolButton::clicked, this, &TPaymentEntry_F::PickPartner);
    ePartnerName = panelLabel(head, d.partnerNameBox);
    btnHistory = b.button(d.historyButton.toLatin1().constData(), d.historyCaption);
    SetControlTag(btnHistory, -1);
    btnHistory->setVisible(false);
    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(ePartner);
    partnerRow->addWidget(pick);
    partnerRow->addWidget(ePartnerName, 1);
    partnerRow->addWidget(btnHistory);
    grid->addWidget(b.label("lPartner", s.partnerWord), 0, 0);
    grid->addLayout(partnerRow, 0, 1);

    // The amounts: what came in (green), what the marks took (blue), what is left (red).
    const auto amount = [&](QLineEdit*& e, const char* name, const QString& color, int row) {
        e = b.make<QLineEdit>(name);
        e->setAlignment(Qt::AlignRight);
        e->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(color));
        grid->addWidget(e, row, 1);
    };
    lThisSum = b.label("lThisSum", s.amountWord);
    grid->addWidget(lThisSum, 1, 0);
    amount(eThisSum, "eThisSum", QStringLiteral("green"), 1);
    NumberKeys::install(eThisSum, true);
    grid->addWidget(b.label("lHaveSum", QStringLiteral("冲抵金额")), 2, 0);
    amount(eHaveSum, "eHaveSum", QStringLiteral("blue"), 2);
    eHaveSum->setReadOnly(true);
    grid->addWidget(b.label("lRemainSum", QStringLiteral("剩余金额")), 3, 0);
    amount(eRemainSum, "eRemainSum", QStringLiteral("red"), 3);
    eRemainSum->setReadOnly(true);
    SetControlTag(eRemainSum, -1);

    // Date, cheque and invoice number: hidden in offset mode.
    pComeInfor = new QWidget(head);
    pComeInfor->setObjectName(QStringLiteral("pComeInfor"));
    auto* info = new QGridLayout(pComeInfor);
    info->setContentsMargins(0, 0, 0, 0);
    FormBuilder ib(pComeInfor, info);
    eDate = ib.dateEdit(d.dateBox.toLatin1().constData(), side().dateWord);
    eCheQue_No = ib.lineEdit("eCheQue_No", QStringLiteral("支票号"), 0, 15);
    eInvoice_No = ib.lineEdit("eInvoice_No", QStringLiteral("发票号"), 0, 15);
    grid->addWidget(pComeInfor, 4, 0, 1, 2);
    eRemark = b.make<QLineEdit>("eRemark");
    eRemark->setMaxLength(200);
    grid->addWidget(b.label("lRemark", QStringLiteral("备注")), 5, 0);
    grid->addWidget(eRemark, 5, 1);
    grid->setRowStretch(6, 1);
    lay->addWidget(head);

    buildList();
    lay->addWidget(dxTreeList1, 1);
    pOut->setFixedHeight(188);
}

void TPaymentEntry_F::buildList()
{
    dxTreeList1 = new QTreeWidget(pOut);
    dxTreeList1->setObjectName(QStringLiteral("dxTreeList1"));
    dxTreeList1->setRootIsDecorated(false);
    dxTreeList1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SetControlTag(dxTreeList1, -1);
    QStringList titles{QStringLiteral("业务单号"), QStringLiteral("业务日期")};
    if (d.sellerColumn)
        titles << QStringLiteral("业务员");
    titles << QStringLiteral("录入人") << side().owedWord << QStringLiteral("标记");
    if (d.sellerColumn)
        titles << QStringLiteral("已开发票号");
    dxTreeList1->setHeaderLabels(titles);
    if (!d.sellerColumn)
        return;
    dxTreeList1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NViewOut = PopupMenu1->addAction(QStringLiteral("浏览出库单"));
    NViewOut->setObjectName(QStringLiteral("NViewOut"));
    NInvoice = PopupMenu1->addAction(QStringLiteral("开票信息"));
    NInvoice->setObjectName(QStringLiteral("NInvoice"));
    dxTreeList1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dxTreeList1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(dxTreeList1->viewport()->mapToGlobal(p)); });
}

void TPaymentEntry_F::buildGrid()
{
    const int cols = d.sellerColumn ? 13 : 12;
    const SettlementSide& s = side();
    QStringList titles{QString(), QString(), QStringLiteral("业务单号"), s.actionWord + QStringLiteral("日期"),
                       s.owedWord, s.realWord, QStringLiteral("抵消金额"), QStringLiteral("余 额"),
                       QStringLiteral("发票号"), QStringLiteral("经手人"), QStringLiteral("备 注"),
                       QStringLiteral("抵消标记")};
    if (d.sellerColumn)
        titles << (SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle);
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 2, cols, titles);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                 | QAbstractItemView::EditKeyPressed);
    for (int c = 0; c < cols; ++c) {
        QTableWidgetItem* it = StringGrid1->item(0, c);
        if (!it)
            StringGrid1->setItem(0, c, it = new QTableWidgetItem);
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    StringGrid1->setColumnWidth(ColNo, 30);
    StringGrid1->setColumnWidth(ColDoc, 130);
    StringGrid1->setColumnWidth(ColRemark, 160);
    for (int c : {int(ColLedger), int(ColOwed), int(ColBalance)})
        StringGrid1->setColumnHidden(c, true);
    if (d.sellerColumn)
        StringGrid1->setColumnHidden(ColSeller, SysPara.ViewSeller != QLatin1String("Y"));
    showOffsetColumns(false);
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
}

} // namespace finance
