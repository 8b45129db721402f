// TOutMemo_F: the controls that parameters, editions and rights show or hide at creation. The
// audit panel is made here, the others by OutMemoControls::BuildRuleControls; here too what they
// do, 积分清零 and the tax button's 设置.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/gbk.h"
#include "core/hooks/admin.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "sales/outclientpanels.h"
#include "sales/outmemowidgets.h"
#include "sales/outpricing.h"
#include "sales/toutmemo_f.h"

namespace sales {


void TOutMemo_F::CreateRuleControls()
{
    QGridLayout* hg = headGrid();

    // The form's own pointers are set to the panel's controls, so other methods can use them
    // without knowing the panel. The panel is a child of pHead, which deletes it.
    auto* audit = new OutAuditPanel(pHead);
    pAudit = audit;
    eAudit_State = audit->eAudit_State;
    eAudit_Man = audit->eAudit_Man;
    eAudit_Date = audit->eAudit_Date;
    // rowCount() is the first index after the existing rows, so the panel goes below them across
    // three columns.
    hg->addWidget(pAudit, hg->rowCount(), 0, 1, 3);
    // Runs before the connections, because a signal can only be connected to a control that
    // already exists.
    BuildRuleControls(pHead, hg, pBottom, bottomGrid(), Panel1, btnLoc, PopupMenu1);
    connect(btnScoreClear, &QPushButton::clicked, this, &TOutMemo_F::btnScoreClearClick);
    connect(eClient_ID2, &QLineEdit::textChanged, this, [this] { UpdateScoreClearButton(); });
    connect(mClient_Name, &QLineEdit::textChanged, this, [this] { UpdateScoreClearButton(); });
    // The signals fire only when a text changes, so the button's first state is set by hand.
    UpdateScoreClearButton();

    connect(eoBizType_IDBtn, &QToolButton::clicked, this, &TOutMemo_F::ChooseBizType);
    // The caption takes SellerTitle as it is at creation; a later change of the parameter does not
    // reach it.
    NSaleMemo = new QAction(SysPara.SellerTitle + QStringLiteral("销售明细"), pmOut);
    NSaleMemo->setObjectName(QStringLiteral("NSaleMemo"));
    pmOut->insertAction(NQryToStore, NSaleMemo);
}

void TOutMemo_F::btnScoreClearClick()
{
    // No customer, or a clearing that did not succeed, leaves the shown balance alone.
    const QString client = eClient_ID2->text().trimmed();
    if (client.isEmpty() || !hooks::admin::ClearClientScore(client))
        return;
    // The opening balance is read again after the clearing, and the score balance is then
    // recalculated from it.
    eBeginBalance->setText(ReadClientChoice(client, TDBVarUnit::CurComUnit_ID, true).beginBalance);
    RecalcScoreBalance();
}

void TOutMemo_F::btnSetTaxClick()
{
    // Grid row 0 is left out, so grid row r becomes lines[r - 1]: row 1 is lines[0]. The loop that
    // writes back uses the same shift.
    DocLines lines;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        lines << LineAt(r);
    QString tax = eOut_Tax->currentText();
    const bool applied = sales::ApplyTaxToAll(lines, tax);
    // The tax text is passed in a variable and may come back changed; it is put back into the box
    // even when the tax was not applied.
    if (eOut_Tax->currentText() != tax)
        eOut_Tax->setCurrentText(tax);
    if (!applied)
        return;
    for (int r = 1; r <= lines.size(); ++r)
        SetLine(r, lines[r - 1]);
    // The totals are calculated once, after the last line is written, so they see the new values
    // of all lines.
    RecalcTotals(true);
}

}  // namespace sales
