/*
 * Gives line queries a common frame: column visibility from system parameters and operator rights,
 * a fixed filter, and commands that reopen the paper behind the current line. The button, menu
 * items and double-click all lead to BtnInmemoClick or NinViewClick, which check the current line
 * and then call the derived class's ReopenPaper. UpdateCommandStates sets the enabled state of
 * NInModify, and BtnInmemoClick reads it back as its gate, so that menu item holds state for every
 * modify route.
 */
#include "purchasing/tpapermemoqry.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"

namespace purchasing {

namespace {

// Only an exact capital "Y" counts as on; "y" or "N" is off.
bool paperMemoOn(const QString& value) { return value == QLatin1String("Y"); }

} // namespace

TPaperMemoQry::TPaperMemoQry(const shared::QueryDeclaration& declaration, const QString& modifyCaption, QWidget* parent)
    : TQueryForm(declaration, parent)
{
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), modifyCaption, [this] { BtnInmemoClick(); });
    // Stays off until UpdateCommandStates finds an open query with rows.
    BtnInmemo->setEnabled(false);
    AddOrderReopenItems(gridMenu(), this, [this] { BtnInmemoClick(); }, [this] { NinViewClick(); });
    AddInDentGoodsMenu(gridMenu(), this, [this] { return FocusedGoodsLine(dxDBGrid1, QStringLiteral("StorePos_ID")); });
    // A double-click ignores the button's enabled state, so the checks inside BtnInmemoClick are
    // what stop it.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnInmemoClick(); });
}

void TPaperMemoQry::finishCreate(const QString& countField)
{
    dxDBGrid1->setColumnFooterFormat(dxDBGrid1->columnIndex(countField), QStringLiteral("记录数 0"));
    dxDBGrid1->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary, QStringLiteral("记录数=0"));
    for (const char* f : {"In_Num", "InI_Num", "Odd_Num", "In_Amt", "InTax_Amt"})
        dxDBGrid1->addGroupSummary(QString::fromLatin1(f));
    // A field missing from the query gives a negative index and is skipped, as can happen to the
    // tax fields.
    for (const char* f : {"In_Amt", "UnitPrice_Tax", "InTax_Amt"})
        if (const int c = query()->fieldIndex(QString::fromLatin1(f)); c >= 0)
            query()->setDisplayFormat(c, QStringLiteral("###,###0.00"));
    for (const char* name : {"NInModify", "NinView"})
        item(QString::fromLatin1(name)).setEnabled(false);
}

// The Hide parameters remove fields when on, the others when not on. With all five at "N", the
// result is IsAgentSale, MidType_Name and Row_Remark.
QStringList PaperMemoHiddenFields()
{
    QStringList hidden;
    if (paperMemoOn(SysPara.HideInTax))
        hidden << QStringLiteral("Tax_Rate") << QStringLiteral("UnitPrice_Tax") << QStringLiteral("InTax_Amt");
    if (!paperMemoOn(SysPara.AgentSale))
        hidden << QStringLiteral("IsAgentSale");
    if (!paperMemoOn(SysPara.FourDir))
        hidden << QStringLiteral("MidType_Name");
    if (paperMemoOn(SysPara.HideColor))
        hidden << QStringLiteral("Color_Name");
    if (!paperMemoOn(SysPara.ViewRow_Remark))
        hidden << QStringLiteral("Row_Remark");
    return hidden;
}

void TPaperMemoQry::ApplyFieldVisibility()
{
    for (const QString& f : PaperMemoHiddenFields())
        hideField(f);
}

void TPaperMemoQry::ApplyColumnVisibility()
{
    const bool p1 = CurOperator.Power_P1;
    const bool tax = !paperMemoOn(SysPara.HideInTax);
    // Repeats the conditions of PaperMemoHiddenFields, so change both together. Bar_No,
    // SupplierCom_ID and ComUnit_ID appear only here: their columns are hidden, but the fields are
    // not in that list.
    const QList<QPair<const char*, bool>> rules{{"Bar_No", paperMemoOn(SysPara.ScanBar)},
                                                {"IsAgentSale", paperMemoOn(SysPara.AgentSale)},
                                                {"MidType_Name", paperMemoOn(SysPara.FourDir)},
                                                {"Tax_Rate", tax},
                                                {"Color_Name", !paperMemoOn(SysPara.HideColor)},
                                                {"Row_Remark", paperMemoOn(SysPara.ViewRow_Remark)},
                                                {"SupplierCom_ID", false},
                                                {"ComUnit_ID", false}};
    // This loop only hides; a true rule does not bring a column back.
    for (const auto& [field, shown] : rules)
        if (!shown)
            hideColumn(QString::fromLatin1(field));
    // The price columns: the rights decide, whatever the layout file says.
    const QList<QPair<const char*, bool>> prices{
        {"UnitPrice_Tax", tax && p1}, {"InTax_Amt", tax && p1}, {"Unit_Price", p1}, {"In_Amt", p1}};
    // Sets visibility both ways, unlike the loop above. With HideInTax at "Y" and Power_P1 true,
    // Unit_Price and In_Amt show while both tax columns are hidden.
    for (const auto& [field, mayView] : prices)
        TMVarsGrid::SetRightColVisible(dxDBGrid1, QString::fromLatin1(field), mayView);
}

// The term starts with "and", so it must follow an existing condition. "FW01" yields "FW" and is
// dropped; a NULL Material_ID is dropped too, because the comparison is not true.
shared::SqlTerm TPaperMemoQry::FixedFilters() const
{
    // Service items are no paper lines of these lists.
    return {QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"),
                                                                  QStringLiteral("2"))
                + QStringLiteral(")<>'FW' "),
            {}};
}

void TPaperMemoQry::UpdateCommandStates()
{
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    BtnInmemo->setEnabled(rows);
    // Names without a menu item are skipped, so a list may lack some of them.
    for (const char* name : {"NInModify", "NinView", "NInDentHis", "NInHis", "NInOutHis", "NRemainNum", "NMaterial",
                             "NOutHis"})
        if (QAction* a = NamedItem(this, name))
            a->setEnabled(rows);
    // MayModify concerns the current line, so it is asked only when there are rows.
    if (rows && !MayModify())
        BtnInmemo->setEnabled(false);
    // Must come last: it overrides the value the loop gave NInModify, so a refusal by MayModify
    // also reaches BtnInmemoClick.
    item(QStringLiteral("NInModify")).setEnabled(BtnInmemo->isEnabled());
}

void TPaperMemoQry::BtnInmemoClick()
{
    if (!item(QStringLiteral("NInModify")).isEnabled() || !hasRow() || !TDBVarUnit::HasRight(QStringLiteral("BR")))
        return;
    // Ignores case, so "fw01" stops here even if the database comparison let it through.
    if (currentValue("Material_ID").left(2).toUpper() == QLatin1String("FW"))
        return;
    ReopenPaper(QLatin1Char('E'));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// Browsing needs only a current row; neither the BR right nor MayModify is consulted.
void TPaperMemoQry::NinViewClick()
{
    if (!hasRow())
        return;
    ReopenPaper(QLatin1Char('0'));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

} // namespace purchasing
