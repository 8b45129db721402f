/*
 * Builds and runs a window with papers in the upper grid and the lines of the focused paper in the
 * lower one. The PaperLines value passed by the derived class supplies the view, number field,
 * table and right, and the same code turns them into the line query, the delete statement and the
 * search after a reload. The derived constructor adds its commands first, then calls FormCreate()
 * and finishCreate(), because the latter looks up columns. Showing lines leads to
 * UpdateCommandStates(), which enables commands by row count and then lets the derived class
 * narrow them.
 */
#include "purchasing/tpaperqry.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"
#include "shared/query/querycommands.h"

namespace purchasing {

namespace {

// The line columns of both papers' views, joined by line breaks as designed.
QString paperLineSql(const QString& view)
{
    // These 22 fields are the ones paperLineColumns() binds to, so a column added there needs its
    // field here. The closing "where 1=1" lets a caller append any condition starting with " and
    // ".
    return QStringLiteral(" select RowNo,MaterialBigType_Name,MaterialTinyType_Name,Material_ID,Material_Name,"
                          "MaterialUnit_Name,\n"
                          " Unit_Price,In_Num,In_Amt,Material_Pattern,Tax_Rate,\n"
                          " UnitPrice_Tax,InTax_Amt,Color_Name,Create_Addr,StorePos_Name,\n"
                          " Bar_No,Row_Remark,MidType_Name,IsAgentSale,InI_Num,Odd_Num\n"
                          " from ")
           + view + QStringLiteral(" where 1=1");
}

// View and field names cannot be bound as parameters, so they are spliced into the text and must
// be fixed identifiers. With numberField InDent_No the text ends in "where 1=1 and InDent_No=? and
// ComUnit_ID = ? ", so the values bind as number first, unit second.
shared::DocLinesDeclaration paperDocLines(const PaperLines& lines)
{
    shared::DocLinesDeclaration d;
    d.keyField = lines.numberField;
    d.lineSql = paperLineSql(lines.lineView) + QStringLiteral(" and ") + lines.numberField
                + QStringLiteral("=? and ComUnit_ID = ? ");
    return d;
}

// Only an exact "Y" counts as on; empty, "y" or "1" is off. An unset Hide parameter therefore
// leaves its column shown, while an unset View parameter hides it.
bool paperQryOn(const QString& value) { return value == QLatin1String("Y"); }

QList<DocLineColumn> paperLineColumns(const QString& numCaption)
{
    const QString goods = SysPara.GoodsTitle;
    return {{"RowNo", QStringLiteral("行号"), DocLineColumn::None},
            {"Material_ID", goods + QStringLiteral("号"), DocLineColumn::None},
            {"Material_Name", goods + QStringLiteral("名称"), DocLineColumn::Count},
            {"MaterialUnit_Name", QStringLiteral("单位"), DocLineColumn::None},
            {"StorePos_Name", QStringLiteral("仓库"), DocLineColumn::None},
            {"In_Num", numCaption, DocLineColumn::Sum},
            {"InI_Num", QStringLiteral("已入库数量"), DocLineColumn::Sum},
            {"Odd_Num", QStringLiteral("剩余数量"), DocLineColumn::Sum},
            {"Unit_Price", QStringLiteral("单价"), DocLineColumn::None},
            {"In_Amt", QStringLiteral("采购金额"), DocLineColumn::Sum},
            {"Tax_Rate", QStringLiteral("税率"), DocLineColumn::None},
            {"UnitPrice_Tax", QStringLiteral("含税单价"), DocLineColumn::None},
            {"InTax_Amt", QStringLiteral("含税采购金额"), DocLineColumn::Sum},
            {"MaterialBigType_Name", QStringLiteral("大类"), DocLineColumn::None},
            {"MidType_Name", QStringLiteral("中类"), DocLineColumn::None},
            {"MaterialTinyType_Name", QStringLiteral("小类"), DocLineColumn::None},
            {"Material_Pattern", QStringLiteral("规格型号"), DocLineColumn::None},
            {"Color_Name", QStringLiteral("颜色"), DocLineColumn::None},
            {"Create_Addr", SysPara.OriginTitle, DocLineColumn::None},
            {"IsAgentSale", QStringLiteral("是否代销"), DocLineColumn::None},
            {"Row_Remark", QStringLiteral("备注"), DocLineColumn::None},
            {"Bar_No", QStringLiteral("条码号"), DocLineColumn::None}};
}

} // namespace

// The base is built before m_lines exists, so paperDocLines() must take the constructor's
// argument. Nothing here may call ReopenPaper() or PaperCommands() directly, since they are pure
// virtual until the derived object is built; the lambdas reach them later.
TPaperQry::TPaperQry(const shared::QueryDeclaration& declaration, const PaperLines& lines, QWidget* parent)
    : TDocLinesQueryForm(declaration, paperDocLines(lines), parent), m_lines(lines)
{
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    // Read once, so a later change of HideInTax does not reach an open window, whereas the other
    // column parameters are read at each ApplyColumnVisibility().
    m_hideTax = paperQryOn(SysPara.HideInTax);
    AddDocLineColumns(dxDBGrid2, paperLineColumns(m_lines.numCaption));
    // The goods items and the aboutToShow handler below both attach to this menu, so it must
    // already be a child of the lines grid under this name.
    auto* menu = dxDBGrid2->findChild<QMenu*>(QStringLiteral("pmdxGrid2"));
    menu->addSeparator();
    AddInDentGoodsMenu(menu, this, [this] { return FocusedGoodsLine(dxDBGrid2); });
    connect(dxDBGrid2->view(), &QTableView::doubleClicked, this, [this] {
        if (QAction* a = shared::NamedItem(this, "NInDentHis"); a && a->isEnabled())
            a->trigger();
    });
    // A single cell can be chosen for the search commands while a menu is up.
    for (QMenu* m : {gridMenu(), menu})
        connect(m, &QMenu::aboutToShow, this,
                [this] { dxDBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectItems); });
    // The reopen items run through the command table.
    AddOrderReopenItems(gridMenu(), this, {}, {});
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnInmemoClick(); });
    // The row handed in is ignored and only the mode goes on: 'E' from BtnInmemo or '0' from
    // NinView. ReopenPaper() has to find the current paper itself.
    setReopener({m_lines.numberField, [this](const QVariantMap&, QChar mode) { ReopenPaper(mode); }, false, false});
}

QList<shared::QueryCommand> TPaperQry::paperCommands()
{
    using C = shared::QueryCommand;
    return {
        {C::Reopen, "BtnInmemo", "修改&E", m_lines.modifyRight, 'E', C::Row, C::ShownEnabled, {}, {}, {"NInModify"}},
        {C::Reopen, "NinView", "浏览订单数据", {}, '0', C::Row},
        {C::Delete, "btnDel", "删除&D", m_lines.modifyRight, {}, C::Row, C::ShownEnabled, {}, [this] { return deletePaper(); }},
        {C::Run, "btnAutoIn", "直接入库&I", "BC", {}, C::Row, C::Enabled, {},
         [this] {
             // The callback reports true even if paperToStock() stopped early; reading the list
             // again after a save happens inside that method.
             paperToStock();
             return true;
         }},
    };
}

// The countField column carries the record count in the footer, while groups count on the number
// field and sum Should_Amt. The column index is looked up by name, so the upper grid's columns
// must exist by now.
void TPaperQry::finishCreate(const QString& countField)
{
    dxDBGrid1->setColumnFooterFormat(dxDBGrid1->columnIndex(countField), QStringLiteral("记录数 0"));
    dxDBGrid1->addGroupSummary(m_lines.numberField, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    dxDBGrid1->addGroupSummary(QStringLiteral("Should_Amt"));
    // An item that the menu does not hold is skipped.
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        if (QAction* a = gridMenu()->findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(false);
    TMVarsGrid::SetGridNumFormats(dxDBGrid2);
}

void TPaperQry::ApplyFieldVisibility()
{
    if (m_hideTax)
        for (const char* f : {"Tax_Rate", "UnitPrice_Tax", "InTax_Amt"})
            TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(f)), false);
}

// Two kinds of rule apply here. Parameter rules only hide, leaving a permitted column as it
// stands, while price rules pass the operator's right both ways. With HideInTax "Y" and Power_P1
// held, Unit_Price and In_Amt get true, but UnitPrice_Tax and InTax_Amt get false.
void TPaperQry::ApplyColumnVisibility()
{
    const bool p1 = CurOperator.Power_P1;
    const bool tax = !m_hideTax;
    const QList<QPair<const char*, bool>> lines{
        {"Bar_No", paperQryOn(SysPara.ScanBar)},        {"Tax_Rate", tax},
        {"IsAgentSale", paperQryOn(SysPara.AgentSale)}, {"MidType_Name", paperQryOn(SysPara.FourDir)},
        {"Color_Name", !paperQryOn(SysPara.HideColor)}, {"Row_Remark", paperQryOn(SysPara.ViewRow_Remark)},
        {"Create_Addr", paperQryOn(SysPara.ViewCreate_Addr)}};
    for (const auto& [field, shown] : lines)
        if (!shown)
            TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(field)), false);
    // The price columns: the rights decide, whatever the layout files say.
    const QList<QPair<const char*, bool>> prices{
        {"UnitPrice_Tax", tax && p1}, {"InTax_Amt", tax && p1}, {"Unit_Price", p1}, {"In_Amt", p1}};
    for (const auto& [field, mayView] : prices)
        TMVarsGrid::SetRightColVisible(dxDBGrid2, QString::fromLatin1(field), mayView);
    TMVarsGrid::SetRightColVisible(dxDBGrid1, QStringLiteral("Should_Amt"), p1);
    hideColumn(QStringLiteral("SupplierCom_ID"));
}

// The derived class creates the buttons, so a pointer may still be null, and btnGetInfor is looked
// up by name because it need not exist.
void TPaperQry::RowCommands(bool rows)
{
    for (QPushButton* b : {BtnInmemo, btnAutoIn, btnDel})
        if (b)
            b->setEnabled(rows);
    if (auto* handOver = findChild<QPushButton*>(QStringLiteral("btnGetInfor")))
        handOver->setEnabled(rows);
    // The goods items that the lines' menu may not carry.
    for (const char* name : {"NInModify", "NinView", "NRemainNum", "NMaterial", "NOutHis"})
        if (QAction* a = shared::NamedItem(this, name))
            a->setEnabled(rows);
}

void TPaperQry::UpdateCommandStates()
{
    if (!BtnInmemo)
        return;  // still being made
    const bool rows = query()->isOpen() && !query()->isEmpty();
    // The row rule comes first and PaperCommands() second, so that the paper's state has the last
    // word. Reversed, a command refused for this paper would be enabled again merely because the
    // list has rows.
    RowCommands(rows);
    if (hasDocument())
        PaperCommands(lowerQuery()->isOpen() && !lowerQuery()->isEmpty());
}

void TPaperQry::LinesShown()
{
    // The general formats go first so that the two-decimal format for the amounts below replaces
    // them.
    TMVarsGrid::SetFieldFormats(lowerQuery());
    for (const char* f : {"In_Amt", "InTax_Amt"})
        if (const int c = lowerQuery()->fieldIndex(QString::fromLatin1(f)); c >= 0)
            lowerQuery()->setDisplayFormat(c, QStringLiteral("###,###0.00"));
    const bool lines = lowerQuery()->isOpen() && !lowerQuery()->isEmpty();
    for (const char* name : {"NInDentHis", "NInHis", "NInOutHis"})
        if (QAction* a = shared::NamedItem(this, name))
            a->setEnabled(lines);
    // Called last, when the lower query already holds the new paper's lines, so PaperCommands()
    // receives the right flag.
    UpdateCommandStates();
}

// The checks run from ownership to use to the user's answer, so nobody is asked about a paper that
// would be refused anyway. False means nothing was deleted, or is the result of the delete itself.
bool TPaperQry::deletePaper()
{
    if (!TDBVarUnit::CheckOwnData(currentValue("Input_Man")))
        return false;
    const QVariantList key{currentValue(m_lines.numberField), TDBVarUnit::CurComUnit_ID};
    const QString where = m_lines.numberField + QStringLiteral("=? and ComUnit_ID=? ");
    // The count arrives as text, and only "0" lets the delete go on: "2" is refused, and so is an
    // empty result. The shared condition requires aAuditor to have a column named like
    // numberField.
    if (TMVarsSql::SqlText(QStringLiteral(" select count(*) from aAuditor where ") + where, key) != QLatin1String("0")) {
        TMVarsMsg::ShowWarning(m_lines.usedMessage);
        return false;
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return false;
    // The same condition and key as the check above, so the delete covers exactly the number and
    // unit that were tested.
    return TMVarsSql::ExecSql(QStringLiteral(" delete from ") + m_lines.table + QStringLiteral(" where ") + where, key);
}

void TPaperQry::paperToStock()
{
    if (!TDBVarUnit::CheckOwnData(currentValue("Input_Man")))
        return;
    const QString number = currentValue(m_lines.numberField);
    // DocSaved is shared state that may still be true from an earlier document, so it is cleared
    // before PaperToStock() and tested after it.
    TDBVarUnit::DocSaved = false;
    PaperToStock();
    TDBVarOpLog::SetFuncCaption(windowTitle());
    if (TDBVarUnit::DocSaved)
        reloadAt(number);
}

// The number must be read before this call, as paperToStock() does, because reloading can move the
// focus. The first matching row is focused; without a match the focus is left alone, and the lines
// are shown either way.
void TPaperQry::reloadAt(const QString& number)
{
    query()->reload();
    const int col = query()->fieldIndex(m_lines.numberField);
    for (int r = 0; r < query()->rowCount(); ++r)
        if (query()->value(r, col).toString().trimmed() == number) {
            // With no column focused the index can be negative, so it is raised to 0.
            dxDBGrid1->setFocusedCell(r, qMax(0, dxDBGrid1->focusedColumn()));
            break;
        }
    ShowDocumentLines();
}

} // namespace purchasing
