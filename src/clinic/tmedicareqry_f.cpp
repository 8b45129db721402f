/*
 * Builds a query window from three parts: a declaration of the SQL, date range and grid columns, a
 * set of commands with their buttons, and a context menu on the grid. The base form receives the
 * declaration first, then the constructor adds buttons, menu and commands, and calls FormCreate
 * once they exist. Menu actions on goods read the focused row by column name, so columns and menu
 * depend on each other. UpdateCommandStates switches buttons and menu items together, according to
 * whether the query holds rows.
 */
#include "clinic/tmedicareqry_f.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "clinic/medicarereopen.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "core/tmvars_grid.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace clinic {

// Static, because the constructor passes its result to the base class before this object exists.
// The SQL ends in "where 1=1", so that further conditions can follow as plain "and ..." parts.
shared::QueryDeclaration TMediCareQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TMediCareQry_F");
    d.baseSql = QStringLiteral(" select * from V_gMediCare where 1=1 ");
    d.dateField = QStringLiteral("Care_Date");
    d.dateWord = QStringLiteral("检查日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};  // the unit condition only
    const QString goods = SysPara.GoodsTitle;
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, text = FieldKind::Text, number = FieldKind::Number,
                    real = FieldKind::Real;
    // Appends one column to d.fields, so the order of the calls below is the order of the list.
    // The kind defaults to text and the column to visible, and no column gets a footer.
    auto f = [&d](const QString& field, const QString& caption, FieldKind kind = FieldKind::Text, bool visible = true) {
        d.fields.append(QueryField{field, caption, kind, visible, QueryField::NoFooter});
    };
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    f("ListNo", s("序号"), number);
    f("StorePos_Name", s("仓库"), code);
    f("Care_Date", s("检查日期"), date);
    f("Care_No", s("养护单号"), text);
    f("RowNo", s("行号"), number);
    // The goods captions are put together from SysPara when the declaration is built, so a later
    // change of GoodsTitle doesn't reach a window that is already open.
    f("Material_ID", goods + s("号"));
    f("Gen_Name", s("通用名称"));
    f("Material_Name", goods + s("名称"), code);
    f("Material_Pattern", s("规格型号"));
    f("Create_Addr", SysPara.OriginTitle);
    f("Batch_No", s("批号"));
    f("Valid_Date", s("有效期至"), date);
    f("Care_Num", s("数量"), real);
    f("Face_Quali", s("外观质量"));
    f("Other_Quali", s("其他质量问题"));
    f("Do_Desc", s("处理结果"));
    f("Care_Man", s("养护员"));
    f("Check_Man", s("检查人"));
    f("Row_Remark", s("备注"));
    f("Input_Date", s("录入日期"), date);
    f("MaterialBigType_Name", s("大类"), code);
    f("MaterialTinyType_Name", s("小类"), code);
    f("MidType_Name", s("中类"), code);
    f("MaterialUnit_Name", s("单位"), code);
    f("Remark", s("说明"));
    // Hidden, but it must stay in the list of fields: the goods actions of the menu read it from
    // the current row to pass the store to the in and out histories.
    f("StorePos_ID", s("仓库编号"), number, false);
    return d;
}

TMediCareQry_F::TMediCareQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改&E"), {});
    btnPrintChk = addCommand(QStringLiteral("btnPrintChk"), QStringLiteral("打印清单"), {});
    for (QPushButton* b : {BtnInmemo, btnPrintChk})
        b->setEnabled(false);
    // Comes before addCommands, so the items NinView and NInModify exist when the commands name
    // them.
    buildMenu();
    // The document is reopened by its Care_No. The mode comes from the command: '0' for browsing
    // with NinView, 'E' for modifying with BtnInmemo.
    setReopener({QStringLiteral("Care_No"), [this](const QVariantMap&, QChar mode) { ReopenMediCare(dxDBGrid1, mode); }, false,
                 false});
    addCommands({
        {C::Reopen, "NinView", "浏览养护记录", {}, '0', C::Row, C::Always, {}, {}, {}},
        {C::Reopen, "BtnInmemo", "修改&E", {}, 'E', C::Row, C::Always, {}, {}, {"NInModify"}},
        {C::Run, "btnPrintChk", "打印清单", {}, {}, C::Row, C::Always, {},
         [this] {
             // Printing gets the SQL of the query as it now stands together with the Care_No of
             // the focused row, so it needs a current row.
             hooks::reports::OpenPrintDlg(QStringLiteral("养护单"), shared::LiteralQuerySql(query()), currentValue("Care_No"),
                                          QString(), QLatin1Char('V'));
             return true;
         },
         {}},
    });
    // A double click runs the command by its name, so it takes the same path as the button.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(QStringLiteral("BtnInmemo")); });
    FormCreate();
    TMVarsGrid::SetGridNumFormats(dxDBGrid1);
}

void TMediCareQry_F::buildMenu()
{
    QMenu* m = gridMenu();
    // The first action already in the grid menu serves as the anchor: items put directly into the
    // menu go before it, while those of the submenu get no anchor and are appended. In an empty
    // menu the anchor is null, and the separator is simply added at the end.
    QAction* first = m->actions().value(0);
    const auto item = [&](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                          std::function<void()> run) {
        return shared::AddQueryItem(this, to, name, caption, key, std::move(run), to == m ? first : nullptr);
    };
    item(m, "NInModify", QStringLiteral("修改养护记录"), {}, {});
    item(m, "NinView", QStringLiteral("浏览养护记录"), {}, {});
    m->insertSeparator(first);
    // The goods of the focused line: number, name, pattern, store.
    const auto goods = [this](const std::function<void(const QString&, const QString&, const QString&, const QString&)>& fn) {
        // Wraps an action so that the row is read when the item is triggered, not when the menu is
        // built. The wrapper holds its own copy of fn, since it outlives this call. Without a
        // current row or a goods number it does nothing.
        return [this, fn] {
            if (hasRow() && !currentValue(QStringLiteral("Material_ID")).isEmpty())
                fn(currentValue(QStringLiteral("Material_ID")), currentValue(QStringLiteral("Material_Name")),
                   currentValue(QStringLiteral("Material_Pattern")), currentValue(QStringLiteral("StorePos_ID")));
        };
    };
    item(m, "NRemainNum", QStringLiteral("库存数量"), {},
         goods([](const QString& id, const QString& name, const QString& pattern, const QString&) {
             shared::ShowLatestStock(id, name + pattern);
         }));
    item(m, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {},
         goods([](const QString& id, const QString&, const QString&, const QString&) {
             // The prefix of the number decides the kind: "FW001" opens as 'F', "A001" as 'M'. The
             // comparison is case-sensitive, so "fw001" also counts as 'M'.
             const QChar kind = id.startsWith(QLatin1String("FW")) ? QLatin1Char('F') : QLatin1Char('M');
             hooks::masterdata::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                                          kind);
         }));
    auto* history = new QMenu(QStringLiteral("历史"), m);
    history->setObjectName(QStringLiteral("NHis"));
    m->insertMenu(first, history);
    item(history, "NInOutHis", QStringLiteral("出/入库历史"), {},
         goods([](const QString& id, const QString& name, const QString&, const QString& store) {
             shared::ShowInOutHis(id, name, store);
         }));
    item(history, "NInHis", QStringLiteral("入库历史"), {},
         goods([](const QString& id, const QString& name, const QString&, const QString& store) {
             shared::ShowGoodsInHis(id, name, store);
         }));
    item(history, "NOutHis", QStringLiteral("出库历史"), {},
         goods([](const QString& id, const QString& name, const QString&, const QString& store) {
             shared::ShowGoodsOutHis(id, name, store);
         }));
    item(history, "NChkHis", QStringLiteral("盘点历史"), {},
         goods([](const QString& id, const QString& name, const QString&, const QString&) { shared::ShowGoodsChkHis(id, name); }));
}

// An unopened query counts as having no rows. The NHis submenu isn't in the list, so it can still
// be opened, with its items greyed out. A new item that needs a row has to be added to this list
// by name.
void TMediCareQry_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    BtnInmemo->setEnabled(rows);
    for (const char* name : {"btnPrintChk", "NInModify", "NinView", "NOutHis", "NInHis", "NInOutHis", "NChkHis", "NRemainNum",
                             "NMaterial"})
        item(QString::fromLatin1(name)).setEnabled(rows);
}

} // namespace clinic
