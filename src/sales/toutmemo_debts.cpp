// The client panels' commands of the sales-out window: the open-debt list's menu (export, collect
// a debt, browse the document), the points query, and the keys the column widths are stored under.

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVariantMap>

#include "core/hooks/sales.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/outmemorules.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/tools/excelexport.h"

namespace sales {

namespace {

constexpr int kDebtOutBaseNoCol = 5;

}  // namespace

void TOutMemo_F::SetupClientPanelCommands()
{
    pmClientOwe = new QMenu(dbgClientOwe);
    pmClientOwe->setObjectName(QStringLiteral("pmClientOwe"));
    const auto item = [this](QAction*& a, const char* name, const QString& caption, void (TOutMemo_F::*slot)()) {
        a = pmClientOwe->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item(NXlS, "NXlS", QStringLiteral("导出客户欠款"), &TOutMemo_F::NXlSClick);
    item(NModify, "NModify", QStringLiteral("收欠款（修改出库单实收金额）"), &TOutMemo_F::NModifyClick);
    item(NViewOutMemo, "NViewOutMemo", QStringLiteral("浏览出库单"), &TOutMemo_F::NViewOutMemoClick);
    pmClientOwe->addSeparator();
    pmClientOwe->addAction(QStringLiteral("提示：欠款额为负数时，表示预付款"))->setEnabled(false);
    NModify->setEnabled(false);
    NViewOutMemo->setEnabled(false);
    dbgClientOwe->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgClientOwe, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu belongs to a list with rows only.
        if (pClientOwe->isVisibleTo(this))
            pmClientOwe->popup(dbgClientOwe->viewport()->mapToGlobal(at));
    });

    btnScoreQry = new QPushButton(QStringLiteral("积分查询"), pScore);
    btnScoreQry->setObjectName(QStringLiteral("btnScoreQry"));
    if (auto* grid = qobject_cast<QGridLayout*>(pScore->layout()))
        grid->addWidget(btnScoreQry, grid->rowCount(), 0, 1, 2);
    connect(btnScoreQry, &QPushButton::clicked, this, &TOutMemo_F::btnScoreQryClick);
}

void TOutMemo_F::NXlSClick()
{
    if (dbgClientOwe->rowCount() > 1)
        shared::StringGridToExcel(dbgClientOwe, QStringLiteral("客户欠款"));
}

// The document of the debt row under the cursor, as the reopener reads a list row.
static QVariantMap debtRowOf(QTableWidget* grid)
{
    const int r = grid->currentRow();
    if (r < 1 || r >= grid->rowCount())
        return {};
    const QTableWidgetItem* no = grid->item(r, kDebtOutBaseNoCol);
    if (!no || no->text().trimmed().isEmpty())
        return {};
    QVariantMap row;
    row.insert(QStringLiteral("OutBase_No"), no->text().trimmed());
    row.insert(QStringLiteral("Client_ID2"), grid->item(r, 1) ? grid->item(r, 1)->text().trimmed() : QString());
    return row;
}

void TOutMemo_F::NModifyClick()
{
    const QVariantMap row = debtRowOf(dbgClientOwe);
    if (row.isEmpty())
        return;
    TDBVarUnit::DocSaved = false;
    hooks::sales::ReopenOutMemo(row, QLatin1Char('Q'));
    // The collected amount changes what the client still owes.
    if (TDBVarUnit::DocSaved)
        ShowClientDebts();
}

void TOutMemo_F::NViewOutMemoClick()
{
    const QVariantMap row = debtRowOf(dbgClientOwe);
    if (!row.isEmpty())
        hooks::sales::ReopenOutMemo(row, QLatin1Char('0'));
}

void TOutMemo_F::btnScoreQryClick()
{
    const QString client = eClient_ID2->text().trimmed();
    shared::ShowClientScore(client);
    if (client.isEmpty() || SysPara.HideScore == QLatin1String("Y"))
        return;
    eBeginBalance->setText(OutClientPointsBalance(TDBVarUnit::CurComUnit_ID, client));
    RecalcScoreBalance();
}

const QStringList& TOutMemo_F::WidthKeyOrder() const { return OutWidthKeyOrder(); }

}  // namespace sales
