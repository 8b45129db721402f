/*
 * Lists the settlement lines that carry a repairman's commission and opens the settlement or
 * repair order behind the focused one. The constructor creates the menu entries, then attaches the
 * reopener and the commands that use them by name, and finishes with the grid's sorting and
 * summaries. Opening a settlement stores its number and goods number, and DocumentSaved uses the
 * pair after a reload to put the focus back on that line.
 */
#include "repair/tqryfixprize_f.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "repair/fixprize.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/openedwindow.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenrepair.h"

using shared::FieldKind;
using shared::QueryField;

namespace repair {

shared::QueryDeclaration TQryFixPrize_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryFixPrize_F");
    // A line appears only with a non-zero percentage and a named repairman. SQL comparisons with
    // null are not true, so rows with a null in either field drop out as well.
    d.baseSql = QStringLiteral("select OutBase_No,Settle_Date,Fix_No,Material_ID,Material_Name,\r\n"
                               "Fix_Man,Settle_Amt,Fix_Per,Fix_Prize\r\n"
                               " from V_bSettleMemo where Fix_Per<>0 and Fix_Man<>''");
    // No date field is declared for this variant, so a period has to come in as a condition from
    // outside.
    d.variant = shared::QueryVariant::NoDateRange;
    d.ownRecords = {};
    const FieldKind real = FieldKind::Real;
    d.field("OutBase_No", "结算单号", FieldKind::Text, true, QueryField::Count);
    d.field("Settle_Date", "结算日期", FieldKind::Date);
    d.field("Fix_No", "报修单号");
    d.field("Material_ID", "服务/配件编号");
    d.field("Material_Name", "服务/配件名称", FieldKind::Code);
    d.field("Fix_Man", "维修人");
    d.field("Settle_Amt", "维修费/配件金额", real, true, QueryField::Sum);
    d.field("Fix_Per", "提成%", real);
    d.field("Fix_Prize", "提成金额", real, true, QueryField::Sum);
    return d;
}

TQryFixPrize_F::TQryFixPrize_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    buildMenu();
    // Handles both browsing and modifying; the mode character passed on tells them apart. The keys
    // are trimmed because DocumentSaved compares trimmed values. If the settlement row can no
    // longer be read, nothing opens, although the stored keys have already changed.
    setReopener({QStringLiteral("OutBase_No"),
                 [this](const QVariantMap& row, QChar mode) {
                     // The list's field names come back in the server's case.
                     m_settleNo = shared::RecordText(row, QStringLiteral("OutBase_No")).trimmed();
                     m_materialId = shared::RecordText(row, QStringLiteral("Material_ID")).trimmed();
                     const QVariantMap settle = ReadSettleMemoRow(TDBVarUnit::CurComUnit_ID, m_settleNo);
                     if (!settle.isEmpty())
                         shared::ReopenCarSettle(shared::ReopenSource::fromRow(settle), mode);
                 },
                 false, false});
    // NBrowse and NEdit have no action of their own and go through the reopener above. NCarFix
    // runs its lambda instead, and its predicate requires a repair order number on the focused
    // row.
    addCommands({
        {C::Reopen, "NBrowse", "浏览结算单", {}, '0', C::Row, C::Always, {}, {}, {}},
        {C::Reopen, "NEdit", "修改结算单", "VJ", 'E', C::Row, C::Always, {}, {}, {}},
        {C::Run, "NCarFix", "报修信息", {}, {}, C::Row, C::Enabled,
         [](const shared::TQueryForm& f) { return !f.currentValue(QStringLiteral("Fix_No")).isEmpty(); },
         [this] {
             shared::ShowLinkedCarFix(currentValue(QStringLiteral("Fix_No")));
             TDBVarOpLog::SetFuncCaption(windowTitle());
             return true;
         },
         {}},
    });
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(QStringLiteral("NBrowse")); });
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    g->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    g->setColumnSort(g->columnIndex(QStringLiteral("OutBase_No")), true, false);
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("OutBase_No")), QStringLiteral("记录数 0"));
    // Group totals are separate from the column footers, so the count and the two amounts are set
    // up again for groups.
    g->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    g->addGroupSummary(QStringLiteral("Settle_Amt"));
    g->addGroupSummary(QStringLiteral("Fix_Prize"));
    TMVarsGrid::SetGridNumFormats(g);
    // The lookup may return null for an entry this form does not have, hence the test before
    // hiding.
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        if (QAction* a = shared::NamedItem(this, name))
            a->setVisible(false);
    SelectRowsUntilMenuOpens();
    // Applies the same repair order condition as the NCarFix predicate, so the entry is already
    // greyed when the menu appears.
    connect(gridMenu(), &QMenu::aboutToShow, this, [this] {
        if (query()->isOpen())
            item(QStringLiteral("NCarFix")).setEnabled(hasRow() && !currentValue(QStringLiteral("Fix_No")).isEmpty());
    });
    UpdateCommandStates();
}

// Every top-level insertion goes in front of the same original first action, which keeps them in
// call order: NBrowse, NEdit, NLink, a separator, then the old entries. Entries for the submenu
// pass null instead, because that action does not belong to it.
void TQryFixPrize_F::buildMenu()
{
    QMenu* m = gridMenu();
    QAction* first = m->actions().value(0);
    const auto item = [&](QMenu* to, const char* name, const QString& caption) {
        return shared::AddQueryItem(this, to, name, caption, {}, {}, to == m ? first : nullptr);
    };
    item(m, "NBrowse", QStringLiteral("浏览结算单"));
    item(m, "NEdit", QStringLiteral("修改结算单"));
    auto* link = new QMenu(QStringLiteral("关联"), m);
    link->setObjectName(QStringLiteral("NLink"));
    m->insertMenu(first, link);
    item(link, "NCarFix", QStringLiteral("报修信息"));
    m->insertSeparator(first);
}

// A closed query counts as having no rows and disables both entries.
void TQryFixPrize_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    item(QStringLiteral("NEdit")).setEnabled(rows);
    item(QStringLiteral("NBrowse")).setEnabled(rows);
}

// Reloads so the grid shows the saved values, then looks for the remembered line. Field indexes
// are fetched after the reload. The first match wins, so when a settlement holds the same goods on
// two lines the upper one gets the focus; without a match the focus is not moved here.
void TQryFixPrize_F::DocumentSaved()
{
    TQueryModel* q = query();
    q->reload();
    const int settle = q->fieldIndex(QStringLiteral("OutBase_No"));
    const int material = q->fieldIndex(QStringLiteral("Material_ID"));
    for (int r = 0; r < q->rowCount(); ++r) {
        if (q->value(r, settle).toString().trimmed() == m_settleNo
            && q->value(r, material).toString().trimmed() == m_materialId) {
            // A focused column of -1, meaning none, becomes column 0.
            dxDBGrid1->setFocusedCell(r, qMax(0, dxDBGrid1->focusedColumn()));
            break;
        }
    }
    UpdateCommandStates();
}

// Must run before the form can be created by name through the registry. The owner becomes the Qt
// parent and deletes the window with itself.
void declareFixPrizeQuery()
{
    FormRegistry::registerForm(QStringLiteral("TQryFixPrize_F"), [](QWidget* owner) { return new TQryFixPrize_F(owner); });
}

} // namespace repair
