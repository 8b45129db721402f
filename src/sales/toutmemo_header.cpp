// Small behaviours of the sales-out header and its commands: the target store of a transfer, the
// client by member card, the client's invoice number, transport mode, salesperson, audit state,
// the two print buttons, zeroing a document and the window's caption in the main window.

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/outmemorules.h"
#include "sales/outwatchers.h"
#include "sales/toutmemo_f.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace sales {

namespace {

bool headerYes(const QString& v) { return v == QLatin1String("Y"); }

}  // namespace

void TOutMemo_F::SetupHeaderCommands()
{
    QGridLayout* hg = headGrid();
    FormBuilder h(pHead, hg);

    // 预览打印&P and 直接打印&K; the quick button is enabled with the preview button.
    btnPrint->setObjectName(QStringLiteral("btnPrintOut"));
    btnPrint->setText(QStringLiteral("预览打印&P"));
    disconnect(btnPrint, &QPushButton::clicked, this, &TOutMemo_F::btnPrintClick);
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintOutClick(QLatin1Char('V')); });
    btnQuickPrint = new QPushButton(QStringLiteral("直接打印&K"), Panel1);
    btnQuickPrint->setObjectName(QStringLiteral("btnQuickPrint"));
    btnQuickPrint->setFocusPolicy(btnPrint->focusPolicy());
    SetControlTag(btnQuickPrint, -1);
    if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout()))
        bar->insertWidget(bar->indexOf(btnPrint) + 1, btnQuickPrint);
    btnQuickPrint->setEnabled(btnPrint->isEnabled());
    btnQuickPrint->setVisible(!btnPrint->isHidden());
    btnPrint->installEventFilter(new EventCallback(this, [this](QObject*, QEvent::Type t) {
        if (t == QEvent::EnabledChange)
            btnQuickPrint->setEnabled(btnPrint->isEnabled());
    }));
    connect(btnQuickPrint, &QPushButton::clicked, this, [this] { btnPrintOutClick(QLatin1Char('P')); });

    // Transport mode: picker button and name beside the ID.
    QToolButton* trafficBtn = h.pickButton(eTrafficMode_ID);
    eTrafficMode_Name = h.make<QLineEdit>("eTrafficMode_Name", -1);
    eTrafficMode_Name->setReadOnly(true);
    if (auto* joined = qobject_cast<QHBoxLayout*>(hg->itemAt(hg->count() - 1)->layout()))
        joined->addWidget(eTrafficMode_Name);
    FollowShown(this, eTrafficMode_ID, {trafficBtn, eTrafficMode_Name});
    connect(trafficBtn, &QToolButton::clicked, this, &TOutMemo_F::eTrafficMode_IDBtnClick);
    connect(eTrafficMode_ID, &QLineEdit::textChanged, this, &TOutMemo_F::eTrafficMode_IDChange);

    // Salesperson picker.
    QToolButton* sellerBtn = h.pickButton(eCo_Seller);
    FollowShown(this, eCo_Seller, {sellerBtn});
    connect(sellerBtn, &QToolButton::clicked, this, &TOutMemo_F::eCo_SellerBtnClick);
    connect(eCo_Seller, &QLineEdit::textChanged, this, &TOutMemo_F::eCo_SellerChange);

    // The audit panel is made with the creation table's controls.
    connect(eAudit_State, &QComboBox::currentIndexChanged, this, &TOutMemo_F::eAudit_StateChange);

    // Target store of a transfer.
    connect(eStorePos_ID2, &QLineEdit::textChanged, this, &TOutMemo_F::eStorePos_ID2Change);
    for (QLineEdit* name : {eStorePos_Name, eStorePos_Name2})
        connect(name, &QLineEdit::textChanged, this, &TOutMemo_F::EnableLoadFromIn);

    connect(eLeaguer_Card, &QLineEdit::textChanged, this, &TOutMemo_F::eLeaguer_CardChange);

    // The action menu's 从入库单导入 (a transfer's).
    NLoadFromIn = new QAction(QStringLiteral("从入库单导入"), pmOut);
    NLoadFromIn->setObjectName(QStringLiteral("NLoadFromIn"));
    pmOut->insertAction(pmOut->actions().value(0), NLoadFromIn);
    NLoadFromIn->setVisible(OutKind == u'K');
    EnableLoadFromIn();
    eCo_SellerChange();

    // 单据清零/作废 in the grid menu: modify mode only, and not for operators other than ADMIN
    // while held stock is shown and stock may not go below zero.
    NZero = PopupMenu1->addAction(QStringLiteral("单据清零/作废"));
    NZero->setObjectName(QStringLiteral("NZero"));
    NZero->setVisible(false);
    connect(NZero, &QAction::triggered, this, &TOutMemo_F::NZeroClick);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        NZero->setVisible(OutZeroOffered(Mode, CurOperator.Operator_ID, headerYes(SysPara.ViewHold), headerYes(SysPara.PermitOut)));
    });

    installEventFilter(new EventCallback(this, [this](QObject*, QEvent::Type t) {
        if (t == QEvent::WindowActivate)
            FormActivate();
    }));
}

// ---- target store ----

void TOutMemo_F::eStorePos_ID2BtnClick()
{
    const PickedRow picked =
        shared::PickStore(eStorePos_ID2->text(), OutTargetStoreCondition(TDBVarUnit::CurComUnit_ID, eStorePos_ID->text()));
    if (!picked)
        return;
    eStorePos_ID2->setText(picked.text("StorePos_ID"));
    eStorePos_Name2->setText(picked.text("StorePos_Name"));
    EnableLoadFromIn();
    HeaderEnter(eStorePos_ID2);
}

void TOutMemo_F::eStorePos_ID2Change()
{
    if (eStorePos_ID2->text().trimmed().isEmpty())
        eStorePos_Name2->clear();
}

void TOutMemo_F::EnableLoadFromIn()
{
    if (!NLoadFromIn || OutKind != u'K')
        return;
    NLoadFromIn->setEnabled(!eStorePos_Name->text().trimmed().isEmpty() && !eStorePos_Name2->text().trimmed().isEmpty());
}

// ---- client by member card, invoice number ----

void TOutMemo_F::eLeaguer_CardChange()
{
    if (SettingCardNo || headerYes(SysPara.HideScore) || eLeaguer_Card->text().trimmed().isEmpty())
        return;
    const OutCardClient c = OutClientByCard(TDBVarUnit::CurComUnit_ID, eLeaguer_Card->text().trimmed());
    eClientType_ID->setText(c.typeId);
    eClientType_Name->setText(c.typeName);
    eClient_ID2->setText(c.clientId);
    eClient_Name->setText(c.clientName);
    if (headerYes(SysPara.ViewSeller) && !headerYes(SysPara.SellerFromStuff))
        eCo_Seller->setText(c.seller);
    if (!c.clientId.isEmpty())
        MakeClientInvoiceNo();
    ShowMemberCardInfo();
}

void TOutMemo_F::MakeClientInvoiceNo()
{
    if (!headerYes(SysPara.OutInvoice) || !shownOn(eInvoice_No))
        return;
    if (const auto no = OutClientInvoiceNo(TDBVarUnit::CurComUnit_ID, eClient_ID2->text().trimmed(), eOut_Date->date()))
        eInvoice_No->setText(*no);
}

// ---- transport mode, salesperson ----

void TOutMemo_F::eTrafficMode_IDBtnClick()
{
    const PickedRow picked = shared::PickTrafficMode(eTrafficMode_ID->text(), QString());
    if (!picked)
        return;
    eTrafficMode_ID->setText(picked.text("TrafficMode_ID"));
    eTrafficMode_Name->setText(picked.text("TrafficMode_Name"));
    HeaderEnter(eTrafficMode_ID);
}

void TOutMemo_F::eTrafficMode_IDChange()
{
    eTrafficMode_Name->setText(OutTrafficModeName(eTrafficMode_ID->text()));
}

void TOutMemo_F::eCo_SellerBtnClick()
{
    if (headerYes(SysPara.SellerFromStuff)) {
        if (const PickedRow picked = shared::PickStaff(eCo_Seller->text(), QString()))
            eCo_Seller->setText(picked.text("Stuff_Name"));
    } else if (const PickedRow picked = shared::PickClientSeller(eCo_Seller->text(), OutSellerCondition(TDBVarUnit::CurComUnit_ID))) {
        eCo_Seller->setText(picked.text("C_Seller"));
    }
    FormActivate();
}

void TOutMemo_F::eCo_SellerChange()
{
    if (NSaleMemo)
        NSaleMemo->setEnabled(!eCo_Seller->text().isEmpty());
}

// ---- audit state ----

void TOutMemo_F::eAudit_StateChange()
{
    ApplyAuditStateChoice(eAudit_State, eAudit_Man, eAudit_Date, findChild<QWidget*>(QStringLiteral("eAudit_ManBtn")),
                          findChild<QWidget*>(QStringLiteral("eAudit_DateBtn")));
}

// ---- printing, zeroing, caption ----

void TOutMemo_F::btnPrintOutClick(QChar mode)
{
    const OutPrintTarget t = OutPrintNumber(Mode, LastSavedNo, PosCashAmt, eOutBase_No->text());
    if (!t.no.isEmpty())
        hooks::reports::OpenPrintDlg(QStringLiteral("出库单"), QString(), t.no, t.amount, mode);
}

void TOutMemo_F::NZeroClick()
{
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要将当前单据清零吗？\r\n当前单据的数量都将被设置为0，即作废当前单据！")) != IDYES)
        return;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        setCell(LineRole::Num, r, QStringLiteral("0"));
    RecalcTotals(true);
    TMVarsMsg::ShowInfo(QStringLiteral("清零完毕，请点击保存按钮进行最后的保存！"));
}

void TOutMemo_F::FormActivate() { TDBVarOpLog::SetFuncCaption(windowTitle()); }

}  // namespace sales
