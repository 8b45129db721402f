/*
 * Builds the debt list's context menu and the points button, and carries out their commands. Setup
 * has to run before other code touches the menu actions, since it creates them. The two document
 * commands take the document number from the current grid row and reopen that document in mode 'Q'
 * or '0'. After collecting, the shared DocSaved flag decides whether the debts are read again.
 */
#include "sales/outclientdebtmenu.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVariantMap>

#include "core/hooks/sales.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/tools/excelexport.h"

namespace sales {

namespace {

// Counted from 0, so this is the sixth column; it must follow if the debt grid's columns are
// rearranged.
constexpr int kDebtOutBaseNoCol = 5;

}  // namespace

void OutClientDebtMenu::Setup()
{
    f.pmClientOwe = new QMenu(f.dbgClientOwe);
    f.pmClientOwe->setObjectName(QStringLiteral("pmClientOwe"));
    // The connection copies the member pointer, so it outlives this local helper. The window is
    // the context object, which ends the connections with it; this object must live as long as the
    // window does.
    const auto item = [this](QAction*& a, const char* name, const QString& caption, void (OutClientDebtMenu::*step)()) {
        a = f.pmClientOwe->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, &f, [this, step] { (this->*step)(); });
    };
    item(f.NXlS, "NXlS", QStringLiteral("导出客户欠款"), &OutClientDebtMenu::Export);
    item(f.NModify, "NModify", QStringLiteral("收欠款（修改出库单实收金额）"), &OutClientDebtMenu::CollectDebt);
    item(f.NViewOutMemo, "NViewOutMemo", QStringLiteral("浏览出库单"), &OutClientDebtMenu::BrowseDocument);
    f.pmClientOwe->addSeparator();
    f.pmClientOwe->addAction(QStringLiteral("提示：欠款额为负数时，表示预付款"))->setEnabled(false);
    // Both start disabled because no debt is listed yet; OutClientChoice::ShowDebts switches them
    // as the list fills or empties.
    f.NModify->setEnabled(false);
    f.NViewOutMemo->setEnabled(false);
    // Qt emits customContextMenuRequested only under this policy. For a scroll area such as this
    // table the position is relative to the viewport, hence the mapping through it; mapping
    // through the table itself would shift the menu by the headers.
    f.dbgClientOwe->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(f.dbgClientOwe, &QWidget::customContextMenuRequested, &f, [this](const QPoint& at) {
        // The menu belongs to a list with rows only.
        if (f.pClientOwe->isVisibleTo(&f))
            f.pmClientOwe->popup(f.dbgClientOwe->viewport()->mapToGlobal(at));
    });

    f.btnScoreQry = new QPushButton(QStringLiteral("积分查询"), f.pScore);
    f.btnScoreQry->setObjectName(QStringLiteral("btnScoreQry"));
    // rowCount is the first index after the existing rows, so with 3 rows the button goes into row
    // 3, across both columns.
    if (auto* grid = qobject_cast<QGridLayout*>(f.pScore->layout()))
        grid->addWidget(f.btnScoreQry, grid->rowCount(), 0, 1, 2);
    QObject::connect(f.btnScoreQry, &QPushButton::clicked, &f, [this] { QueryScore(); });
}

void OutClientDebtMenu::Export()
{
    // Row 0 is the heading, so a count of 1 means there is nothing to export.
    if (f.dbgClientOwe->rowCount() <= 1)
        return;
    // The total box reads "欠款总额：" + the amount.
    QString total = f.lOweSum->text();
    // The label is removed so that only the amount follows the export's own one: "欠款总额：120.50"
    // becomes "总欠款：120.50".
    total.remove(QStringLiteral("欠款总额："));
    const QString title = QStringLiteral("客户欠款列表");
    shared::StringGridToExcelFile(f.dbgClientOwe, title, title, QStringLiteral("总欠款：") + total.trimmed(), QString(), QString());
}

// The document of the debt row under the cursor, as the reopener reads a list row.
static QVariantMap debtRowOf(QTableWidget* grid)
{
    // currentRow is -1 when nothing is selected, and row 0 is the heading. An empty map tells both
    // callers that there is no document to open.
    const int r = grid->currentRow();
    if (r < 1 || r >= grid->rowCount())
        return {};
    const QTableWidgetItem* no = grid->item(r, kDebtOutBaseNoCol);
    if (!no || no->text().trimmed().isEmpty())
        return {};
    QVariantMap row;
    row.insert(QStringLiteral("OutBase_No"), no->text().trimmed());
    // A missing client cell gives a blank value and does not stop the reopening; only the document
    // number is required.
    row.insert(QStringLiteral("Client_ID2"), grid->item(r, 1) ? grid->item(r, 1)->text().trimmed() : QString());
    return row;
}

void OutClientDebtMenu::CollectDebt()
{
    const QVariantMap row = debtRowOf(f.dbgClientOwe);
    if (row.isEmpty())
        return;
    // The flag is shared, so a true left by an earlier save would cause a needless refresh. It is
    // tested as soon as the reopen call returns, so only a save made by then counts.
    TDBVarUnit::DocSaved = false;
    hooks::sales::ReopenOutMemo(row, QLatin1Char('Q'));
    // The collected amount changes what the client still owes.
    if (TDBVarUnit::DocSaved)
        f.ShowClientDebts();
}

void OutClientDebtMenu::BrowseDocument()
{
    const QVariantMap row = debtRowOf(f.dbgClientOwe);
    if (!row.isEmpty())
        hooks::sales::ReopenOutMemo(row, QLatin1Char('0'));
}

void OutClientDebtMenu::QueryScore()
{
    const QString client = f.eClient_ID2->text().trimmed();
    // Called even for a blank client; only the balance update below needs a client and visible
    // points.
    shared::ShowClientScore(client);
    if (client.isEmpty() || SysPara.HideScore == QLatin1String("Y"))
        return;
    // Read after the points query returns and set before the recalculation, the same order
    // PickClient uses.
    f.eBeginBalance->setText(OutClientPointsBalance(TDBVarUnit::CurComUnit_ID, client));
    f.RecalcScoreBalance();
}

}  // namespace sales
