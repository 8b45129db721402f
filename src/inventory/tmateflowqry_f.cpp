/*
 * Builds the query window over V_aMateFlow. The static declaration hands the base form its select,
 * date range and columns; the constructor then adds the modify button, the grid menu and a command
 * table. Menu items and commands meet by object name, so a name has to be spelled the same in
 * buildMenu, in the command table and in UpdateCommandStates. Viewing and modifying pass the grid
 * to ReopenMateFlow, while deleting works on the year and month of the current row.
 */
#include "inventory/tmateflowqry_f.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "inventory/mateflow.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenmateflow.h"

using shared::FieldKind;
using shared::QueryField;

namespace inventory {

// Static because the constructor passes the result to the base class before this object's own part
// exists. The base select ends in "where 1=1", so further conditions can follow as plain " and …"
// terms.
shared::QueryDeclaration TMateFlowQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TMateFlowQry_F");
    d.baseSql = QStringLiteral(" select * from V_aMateFlow where 1=1 ");
    d.dateField = QStringLiteral("Input_Date");
    d.dateWord = QStringLiteral("录入日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};  // every operator's rows
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, text = FieldKind::Text;
    // Columns stand in the order of the calls. The footer is the last argument, so a text column
    // with a footer has to name its kind as well, as Client_ID does.
    auto f = [&d](const QString& field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{field, caption, kind, true, footer});
    };
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    f("List_No", s("编号"));
    f("Flow_Year", s("年度"));
    f("Flow_Month", s("月份"));
    f("Client_ID", s("客户编号"), text, QueryField::Count);
    f("Client_Name", s("客户名称"), code);
    f("Flow_Status", s("状态"));
    f("Material_ID", s("商品编号"));
    f("Material_Name", s("商品名称"), code);
    f("MaterialUnit_Name", s("单位"), code);
    f("Material_Pattern", s("规格型号"));
    f("Flow_Dest", FlowDestTitle());
    f("NumOfDate", s("日期(数量)"));
    f("Flow_Num", s("数量"), text, QueryField::Sum);
    f("Flow_Fee", FlowFeeTitle());
    f("Flow_Amt", s("金额"), text, QueryField::Sum);
    f("Duty_Man", s("负责人"));
    f("Input_Man", s("录入人"));
    f("Input_Date", s("录入日期"), date);
    f("Remark", s("备注"));
    return d;
}

TMateFlowQry_F::TMateFlowQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    // Stays disabled until UpdateCommandStates finds an open query with rows.
    btnModify = addCommand(QStringLiteral("btnModify"), QStringLiteral("修改&E"), {});
    btnModify->setEnabled(false);
    buildMenu();
    // The row values offered to the reopener are ignored: ReopenMateFlow gets the grid itself. The
    // mode is the character from the command table, '0' for NView and 'E' for NModify.
    setReopener({QString(), [this](const QVariantMap&, QChar mode) { shared::ReopenMateFlow(dxDBGrid1, mode); }, false, true});
    addCommands({
        {C::Reopen, "NView", "浏览流向数据", {}, '0', C::Row, C::Always, {}, {}, {}},
        {C::Reopen, "NModify", "修改流向数据", "XL", 'E', C::Row, C::Always, {}, {}, {"btnModify"}},
        {C::Delete, "NDel", "删除流向单", "XK", {}, C::Row, C::Always, {}, [this] { return deleteMonth(); }, {}},
    });
    // A double click runs the NModify command, the same one the menu item and the button use, so
    // the three cannot drift apart.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(QStringLiteral("NModify")); });
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    g->setColumnSort(g->columnIndex(QStringLiteral("List_No")), true, false);
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("Client_ID")), QStringLiteral("记录数：0"));
    TMVarsGrid::SetGridNumFormats(g);
}

void TMateFlowQry_F::buildMenu()
{
    QMenu* m = gridMenu();
    // The action that heads the menu before this method adds its own. Inserting each item before
    // it keeps the new items on top in the order of the calls; if the menu is empty it is null,
    // and Qt then appends.
    QAction* first = m->actions().value(0);
    const auto item = [&](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                          std::function<void()> run) {
        return shared::AddQueryItem(this, to, name, caption, key, std::move(run), to == m ? first : nullptr);
    };
    // These three get an empty function, because what they do is set by the command of the same
    // name in the constructor.
    item(m, "NView", QStringLiteral("浏览流向数据"), QKeySequence(Qt::Key_F5), {});
    item(m, "NModify", QStringLiteral("修改流向数据"), QKeySequence(Qt::Key_F2), {});
    item(m, "NDel", QStringLiteral("删除流向单"), {}, {});
    m->insertSeparator(first);
    // Wraps a goods action so that the row is checked when the item is triggered, not when the
    // menu is built. Without a current row or with an empty Material_ID nothing happens. The
    // function is captured by value because the returned lambda outlives this method.
    const auto goods = [this](const std::function<void(const QString&, const QString&, const QString&)>& fn) {
        return [this, fn] {
            if (hasRow() && !currentValue(QStringLiteral("Material_ID")).isEmpty())
                fn(currentValue(QStringLiteral("Material_ID")), currentValue(QStringLiteral("Material_Name")),
                   currentValue(QStringLiteral("Material_Pattern")));
        };
    };
    item(m, "NRemainNum", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3),
         goods([](const QString& id, const QString& name, const QString& pattern) { shared::ShowLatestStock(id, name + pattern); }));
    // The condition starts with " and " so that it can be appended to a where clause, and the ID
    // goes through Quote because it becomes part of the SQL text.
    item(m, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {},
         goods([](const QString& id, const QString&, const QString&) {
             shared::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                               QLatin1Char('M'));
         }));
    auto* history = new QMenu(QStringLiteral("历史"), m);
    history->setObjectName(QStringLiteral("N6"));
    m->insertMenu(first, history);
    item(history, "NChkHis", QStringLiteral("盘点历史"), {},
         goods([](const QString& id, const QString& name, const QString&) { shared::ShowGoodsChkHis(id, name); }));
}

// Returns false when the question is not answered with yes, otherwise the result of
// DeleteFlowMonth. The unit is the current one, not a value of the row; year and month are the
// row's texts, and toInt turns "03" into 3 and a text that is no number into 0.
bool TMateFlowQry_F::deleteMonth()
{
    const QString year = currentValue(QStringLiteral("Flow_Year"));
    const QString month = currentValue(QStringLiteral("Flow_Month"));
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除流向单吗？\r\n年月为 ") + year + QLatin1Char('-') + month
                            + QStringLiteral(" 的记录都将被删除"))
        != IDYES)
        return false;
    // The whole month of the unit goes, not only the focused row.
    return DeleteFlowMonth({TDBVarUnit::CurComUnit_ID, year.toInt(), month.toInt()});
}

// Every row-bound item follows one condition: the query is open and has at least one row. A new
// item that needs a row has to be added to this list too, including items in the history submenu
// such as NChkHis.
void TMateFlowQry_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    btnModify->setEnabled(rows);
    for (const char* name : {"NModify", "NView", "NChkHis", "NRemainNum", "NMaterial", "NDel"})
        item(QString::fromLatin1(name)).setEnabled(rows);
}

} // namespace inventory
