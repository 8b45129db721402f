/*
 * Connects four menu actions of the stock query window to repairs of the current unit's stock-in
 * lines and reports the outcome. The constructor rebinds the actions, and each slot passes the
 * unit's ID to a repair function that does the writing. Three slots treat the whole unit under the
 * busy bar; the fourth takes its lot from the focused grid row and reloads the grid's query after
 * writing.
 */
#include "inventory/stockrepaircommands.h"

#include <QAction>
#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/missingname.h"
#include "core/msghost.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "inventory/stockrepairs.h"

namespace inventory {

namespace {

// Keeps what follows the last "::", so inventory::Foo is reported as Foo; a name without a
// namespace stays whole.
QString className(const QWidget* w) { return QString::fromLatin1(w->metaObject()->className()).section(QLatin1String("::"), -1); }

// The busy bar stepped before a repair and ended after it, whatever its outcome.
template <typename F>
bool busy(F repair)
{
    TDBVarProgress::StepBusy(10);
    // The result is held so that the bar has ended before the caller opens a message box.
    const bool ok = repair();
    TDBVarProgress::EndBusy();
    return ok;
}

} // namespace

StockRepairCommands::StockRepairCommands(QWidget* window) : QObject(window), m_window(window)
{
    take("NAutoOut_Num", &StockRepairCommands::NAutoOut_NumClick);
    take("NChangeOutNum", &StockRepairCommands::NChangeOutNumClick);
    take("NUpdateValidDate", &StockRepairCommands::NUpdateValidDateClick);
    take("NUpdateSupplierCom", &StockRepairCommands::NUpdateSupplierComClick);
    m_inRecGrid = window->findChild<TDataGrid*>(QStringLiteral("dxDBGrid3"));
    if (!m_inRecGrid)
        ReportMissingName(className(window), QStringLiteral("control"), QStringLiteral("dxDBGrid3"));
}

QAction* StockRepairCommands::take(const char* name, void (StockRepairCommands::*slot)())
{
    QAction* a = m_window->findChild<QAction*>(QLatin1String(name));
    if (!a) {
        ReportMissingName(className(m_window), QStringLiteral("control"), QLatin1String(name));
        return nullptr;
    }
    // Null receiver and slot drop every connection of this signal; otherwise an earlier handler
    // would run beside the new one.
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

// Asks first because the recount covers the whole unit and also replaces totals set by hand
// through NChangeOutNumClick.
void StockRepairCommands::NAutoOut_NumClick()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要自动校验库存吗？\r\n注：此操作将使 入库表的累计出库总数＝出库表的实际出库总数"))
        != IDYES)
        return;
    if (busy([] { return ReverifyOutNums(TDBVarUnit::CurComUnit_ID); }))
        TMVarsMsg::ShowInfo(QStringLiteral("校验成功！请重新查看库存数量是否正确？"));
    else
        TMVarsMsg::ShowError(QStringLiteral("校验失败，请重试！"));
}

void StockRepairCommands::NChangeOutNumClick()
{
    // The QPointer turns null if the grid is destroyed, hence the test before each use.
    TDataGrid* g = m_inRecGrid.data();
    TQueryModel* m = g ? g->model() : nullptr;
    const int row = g ? g->focusedRow() : -1;
    if (!m || !m->isOpen() || m->isEmpty() || row < 0 || !TDBVarUnit::HasRight(QStringLiteral("XH")))
        return;
    const QVariant listNo = m->value(row, QStringLiteral("List_No"));
    const QVariant inWareNo = m->value(row, QStringLiteral("InWare_No"));
    const QVariant outNum = m->value(row, QStringLiteral("Out_Num"));
    // Fifteen digits keep binary noise out of the box: 0.1 shows as 0.1, not 0.10000000000000001.
    // A null total starts as empty text.
    QString text = outNum.isNull() ? QString() : QString::number(outNum.toDouble(), 'g', 15);
    if (TMVarsMsg::InputBox(QStringLiteral("累计出库数量"), text, QLatin1Char(' '), 0) != 1)
        return;
    // Blank text and "1,000" are refused, while " 12.5 " gives 12.5.
    const std::optional<double> value = OutNumFromText(text);
    if (!value) {
        TMVarsMsg::ShowWarning(QStringLiteral("请输入正确的数字"));
        return;
    }
    if (!WriteOutNum(TDBVarUnit::CurComUnit_ID, listNo, inWareNo, *value))
        return;
    // The list read again with its last statement, the lot focused again.
    const int column = g->focusedColumn();
    if (!m->reload())
        return;
    const int listCol = m->fieldIndex(QStringLiteral("List_No"));
    const int wareCol = m->fieldIndex(QStringLiteral("InWare_No"));
    // Row numbers may change with the reload, so the lot is found by its keys. Blanks around
    // InWare_No are ignored; if no row matches, the focus is not set here.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->value(r, listCol).toString() == listNo.toString()
            && m->value(r, wareCol).toString().trimmed() == inWareNo.toString().trimmed()) {
            g->setFocusedCell(r, column >= 0 ? column : 0);
            break;
        }
}

// A failure gets no message here, since the executor has already shown it.
void StockRepairCommands::NUpdateValidDateClick()
{
    if (busy([] { return FillValidDates(TDBVarUnit::CurComUnit_ID); }))
        TMVarsMsg::ShowInfo(QStringLiteral("更新完毕"));
}

void StockRepairCommands::NUpdateSupplierComClick()
{
    if (busy([] { return FillSuppliers(TDBVarUnit::CurComUnit_ID); }))
        TMVarsMsg::ShowInfo(QStringLiteral("更新完毕"));
}

} // namespace inventory
