// TOutMemo_F: the controls that parameters, editions and rights show or hide at creation (the audit
// panel, the further staff, the supervision code, the vehicle panel, the split payments, the
// prescription import and the menus of the creation table). They exist in every window, so that
// the front desk's set-up hides them and a reopened document finds them. Also 积分清零 and the
// tax button's 设置.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/gbk.h"
#include "core/hooks/admin.h"
#include "core/linegrid.h"
#include "core/hook.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outclientpanels.h"
#include "sales/outmemorules.h"
#include "sales/outmemowidgets.h"
#include "sales/outpricing.h"
#include "sales/toutmemo_f.h"

namespace sales {


void TOutMemo_F::CreateRuleControls()
{
    QGridLayout* hg = headGrid();

    auto* audit = new OutAuditPanel(pHead);
    pAudit = audit;
    eAudit_State = audit->eAudit_State;
    eAudit_Man = audit->eAudit_Man;
    eAudit_Date = audit->eAudit_Date;
    hg->addWidget(pAudit, hg->rowCount(), 0, 1, 3);
    auto* staff = new OutStaffPanel(pHead);
    eChk_Man = staff->eChk_Man;
    eKeep_Man = staff->eKeep_Man;
    eAcc_Man = staff->eAcc_Man;
    eCheck_Man2 = staff->eCheck_Man2;
    eMediFlow_Code = staff->eMediFlow_Code;
    hg->addWidget(staff, hg->rowCount(), 0, 1, 5);
    auto* car = new OutCarPanel(pHead);
    pCar = car;
    eFix_No = car->eFix_No;
    eCar_No = car->eCar_No;
    eCar_Type = car->eCar_Type;
    eCar_KM = car->eCar_KM;
    eDrawMate_Man = car->eDrawMate_Man;
    cbFix = car->cbFix;
    hg->addWidget(car, 0, 6, 8, 1);

    auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout());
    const auto barButton = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::TabFocus);
        SetControlTag(b, -1);
        if (bar)
            bar->insertWidget(bar->count() - 1, b);
    };
    barButton(btnCarFixQry, "btnCarFixQry", QStringLiteral("报修单查询&D"));
    barButton(btnLoadRecHis, "btnLoadRecHis", QStringLiteral("导入处方&M"));

    // 历次售价&L beside 定位行&G, enabled with 保存&S.
    btnHisPrice = new QPushButton(QStringLiteral("历次售价&L"), btnLoc->parentWidget());
    btnHisPrice->setObjectName(QStringLiteral("btnHisPrice"));
    btnHisPrice->setFocusPolicy(Qt::TabFocus);
    SetControlTag(btnHisPrice, -1);
    btnHisPrice->setEnabled(false);
    if (auto* row = qobject_cast<QHBoxLayout*>(btnLoc->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btnLoc) + 1, btnHisPrice);

    // 积分清零 in the points panel, enabled while a client is entered.
    btnScoreClear = new QPushButton(QStringLiteral("积分清零"), pScore);
    btnScoreClear->setObjectName(QStringLiteral("btnScoreClear"));
    if (auto* grid = qobject_cast<QGridLayout*>(pScore->layout())) {
        const int fields = grid->count() / 2;  // label and box each; the button takes the next place
        grid->addWidget(btnScoreClear, fields / 5, (fields % 5) * 2, 1, 2);
    }
    connect(btnScoreClear, &QPushButton::clicked, this, &TOutMemo_F::btnScoreClearClick);
    connect(eClient_ID2, &QLineEdit::textChanged, this, &TOutMemo_F::UpdateScoreClearButton);
    connect(mClient_Name, &QLineEdit::textChanged, this, &TOutMemo_F::UpdateScoreClearButton);
    UpdateScoreClearButton();

    // The business type's picker.
    FormBuilder h(pHead, hg);
    eoBizType_IDBtn = h.pickButton(eoBizType_ID);
    SetControlTag(eoBizType_IDBtn, -1);
    connect(eoBizType_IDBtn, &QToolButton::clicked, this, &TOutMemo_F::ChooseBizType);

    // Split payments: 其它 toggles the grid.
    auto* pay = new OutPaymentsPanel(pBottom);
    cbOtherAmtMode = pay->cbOtherAmtMode;
    StringGridAmtMode = pay->StringGridAmtMode;
    bottomGrid()->addWidget(pay, 5, 5, 1, 2);

    // Menus: 拆零数量转换 in the grid menu, the salesperson's sales in the action menu.
    NSplitNum = PopupMenu1->addAction(QStringLiteral("拆零数量转换"));
    NSplitNum->setObjectName(QStringLiteral("NSplitNum"));
    NSaleMemo = new QAction(SysPara.SellerTitle + QStringLiteral("销售明细"), pmOut);
    NSaleMemo->setObjectName(QStringLiteral("NSaleMemo"));
    pmOut->insertAction(NQryToStore, NSaleMemo);
}

void TOutMemo_F::SetupLaterCommands()
{
    // Their routines belong to modules not installed yet: a click says so instead of doing nothing.
    const auto notInstalled = [](const QString& caption) {
        // The caption as said: without its accelerator ("历次售价&L" is 历次售价).
        QString what = caption;
        what.remove(QRegularExpression(QStringLiteral("&[A-Za-z0-9]$")));
        TMVarsMsg::ShowInfo(HookBase::NotInstalledText(what.remove(QLatin1Char('&')).trimmed()));
    };
    connect(btnLoadRecHis, &QPushButton::clicked, this, [this, notInstalled] { notInstalled(btnLoadRecHis->text()); });
    for (QAction* a : {NLoadFromIn, NRegRecipe})
        connect(a, &QAction::triggered, this, [a, notInstalled] { notInstalled(a->text()); });
}

void TOutMemo_F::UpdateScoreClearButton()
{
    if (btnScoreClear)
        btnScoreClear->setEnabled(!eClient_ID2->text().trimmed().isEmpty());
}

void TOutMemo_F::btnScoreClearClick()
{
    const QString client = eClient_ID2->text().trimmed();
    if (client.isEmpty() || !hooks::admin::ClearClientScore(client))
        return;
    eBeginBalance->setText(ReadClientChoice(client, TDBVarUnit::CurComUnit_ID, true).beginBalance);
    RecalcScoreBalance();
}

void TOutMemo_F::btnSetTaxClick()
{
    DocLines lines;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        lines << LineAt(r);
    QString tax = eOut_Tax->currentText();
    const bool applied = sales::ApplyTaxToAll(lines, tax);
    if (eOut_Tax->currentText() != tax)
        eOut_Tax->setCurrentText(tax);
    if (!applied)
        return;
    for (int r = 1; r <= lines.size(); ++r)
        SetLine(r, lines[r - 1]);
    RecalcTotals(true);
}

void TOutMemo_F::FillCreatedDraft(SalesOutDraft& d) const
{
    d.chkMan = eChk_Man->text().trimmed();
    d.keepMan = eKeep_Man->text().trimmed();
    d.accMan = eAcc_Man->text().trimmed();
    d.checkMan2 = eCheck_Man2->text().trimmed();
    d.mediFlowCode = eMediFlow_Code->text().trimmed();
    d.otherAmtMode = cbOtherAmtMode->isChecked();
    if (d.otherAmtMode)
        d.payments = payments()->Payments();
}

void TOutMemo_F::ApplyCreatedDraft(const SalesOutDraft& d)
{
    if (pCar->isVisibleTo(this)) {
        for (const auto& [box, text] : {std::pair{eFix_No, d.fixNo}, std::pair{eCar_No, d.carNo}})
            if (box->text().trimmed() != text)
                box->setText(text);
    }
    if (d.otherAmtMode)
        payments()->ShowAmounts(d.payments);
}

OutPaymentsPanel* TOutMemo_F::payments() const { return static_cast<OutPaymentsPanel*>(cbOtherAmtMode->parentWidget()); }

}  // namespace sales
