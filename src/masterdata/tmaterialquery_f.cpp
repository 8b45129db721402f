/*
 * Lists goods or service items from V_aMaterial, with commands for status, stock and history. The
 * form title set before construction chooses the mode: declaration() reads it for captions, and
 * the constructor turns it into m_mode and a fixed base filter. Visibility is settled in two
 * passes, ApplyFieldVisibility for the query fields and ApplyColumnVisibility for the grid
 * columns, with shared rules for both. Row commands read the focused row through rowText, which is
 * empty without rows. setOpenMode follows construction and applies the saved layout and then the
 * column rules.
 */
#include "masterdata/tmaterialquery_f.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/listedgoods.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/operator.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/historypopups.h"
#include "masterdata/goodsmenu.h"

using shared::FieldKind;
using shared::QueryField;

namespace {

// Only an exact capital Y switches a parameter on; an empty value counts as off.
bool goodsParaOn(const QString& v) { return v == QLatin1String("Y"); }
bool goodsMedicineEdition() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }

// Goods mode: the fields and columns that parameters, the edition and the price rights hide now.
QStringList goodsHiddenByRules(bool columns)
{
    QStringList out;
    // Adds the whole group of names when the condition holds, so fields that belong together
    // disappear together.
    auto hideIf = [&out](bool hidden, std::initializer_list<const char*> fields) {
        if (hidden)
            for (const char* f : fields)
                out << QString::fromLatin1(f);
    };
    const bool medicine = goodsMedicineEdition();
    // Two kinds of option are mixed below: the Hide ones hide when set, the others hide unless
    // set, hence no negation here.
    hideIf(goodsParaOn(SysPara.HideSellorFix), {"Mate_PrizeFix"});
    hideIf(goodsParaOn(SysPara.HideSellorRate), {"mFix_Per"});
    hideIf(!goodsParaOn(SysPara.SellerLowPrice), {"SellerLow_Price"});
    hideIf(!goodsParaOn(SysPara.ViewPatternSame), {"Pattern_Same"});
    hideIf(!goodsParaOn(SysPara.ViewFactory_Code), {"Factory_Code"});
    hideIf(!goodsParaOn(SysPara.PerRetailPrice), {"RetailPrice_Per"});
    // Either option is enough to keep these two; they go only when both are off.
    hideIf(!goodsParaOn(SysPara.ViewInAgio) && !goodsParaOn(SysPara.InIsJobAgio), {"In_Agio", "Work_Price"});
    hideIf(!goodsParaOn(SysPara.ViewPack), {"MidPack_Num"});
    hideIf(!goodsParaOn(SysPara.BreakToTiny), {"Pack_Num", "Mid_Unit", "Tiny_Unit", "Tiny_RetailPrice", "Mid_RetailPrice"});
    hideIf(!goodsParaOn(SysPara.EverySRate), {"Mate_ScoreRate", "Mate_ScoreFix"});
    hideIf(!goodsParaOn(SysPara.ViewValid_Date), {"Valid_Year"});
    hideIf(!goodsParaOn(SysPara.AgentSale), {"IsAgentSale"});
    hideIf(goodsParaOn(SysPara.HideWeight), {"M_Weight"});
    hideIf(!medicine, {"Gen_Name", "Gen_Abbr", "MediKind_Name", "IsODC", "MediInsure_No", "SelfPay_Type", "SelfPay_Rate"});
    // In the medicine editions this field stays whatever the option says; in the others
    // ViewAuthorNo decides.
    hideIf(!medicine && !goodsParaOn(SysPara.ViewAuthorNo), {"Authorize_No"});
    hideIf(!goodsParaOn(SysPara.SelfDef), {"SelfDef_No"});
    hideIf(!goodsParaOn(SysPara.FourDir), {"MidType_Name"});
    hideIf(goodsParaOn(SysPara.HideColor), {"Color_Name"});
    hideIf(SysPara.EditionNo != '1' && SysPara.EditionNo != '3', {"ReagentType_Name"});
    hideIf(!goodsParaOn(SysPara.ScanBar), {"Bar_No"});
    // The field pass ends here with two option rules. Price rights matter to the column pass
    // alone, so a field can stay in the query while its column is hidden.
    if (!columns) {
        hideIf(!goodsParaOn(SysPara.ViewFirstPrice), {"First_Price"});
        hideIf(!goodsParaOn(SysPara.ViewLowestPrice), {"Lowest_Amt"});
        return out;
    }
    // The price columns need their price rights; the first price and lowest price also their options.
    hideIf(!CurOperator.Power_P1, {"Cost_Price", "First_Price"});
    // The right is tested again so that First_Price does not enter the list twice when Power_P1 is
    // missing.
    hideIf(CurOperator.Power_P1 && !goodsParaOn(SysPara.ViewFirstPrice), {"First_Price"});
    hideIf(!CurOperator.Power_P2, {"Retail_Price"});
    hideIf(!CurOperator.Power_P3, {"Job_Price"});
    hideIf(!CurOperator.Power_P4, {"Lowest_Amt"});
    hideIf(CurOperator.Power_P4 && !goodsParaOn(SysPara.ViewLowestPrice), {"Lowest_Amt"});
    // Hidden under all settings, yet still of use as fields: PreparePopup reads Material_BigType,
    // and btnViewRemainClick shows mRemain_Num on request.
    hideIf(true, {"Material_BigType", "Material_Unit", "MidType_ID", "Material_TinyType", "mRemain_Num"});
    return out;
}

// Service mode works the other way round from goodsHiddenByRules: it names what is shown and the
// rest is hidden, so a field added to declaration() stays hidden there until it is listed here.
QStringList goodsServiceShown()
{
    QStringList out{QStringLiteral("Use_Flag"), QStringLiteral("Material_ID"), QStringLiteral("Material_Name"),
                    QStringLiteral("M_Abbr"), QStringLiteral("Retail_Price"), QStringLiteral("mRemark")};
    if (goodsParaOn(SysPara.SelfDef))
        out << QStringLiteral("SelfDef_No");
    return out;
}

// The mode comes from the shared form title, so NewFormTitle must be set before the form is
// constructed. A free function is needed because declaration() runs as an argument of the base
// constructor, before m_mode exists.
bool goodsServiceCaption() { return TMVarsForms::NewFormTitle == QStringLiteral("服务项目查询"); }

} // namespace

shared::QueryDeclaration TMaterialQuery_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TMaterialQuery_F");
    // The condition 1=1 lets filters be appended as plain " and ..." pieces, as the constructor
    // does.
    d.baseSql = QStringLiteral(" select * from V_aMaterial where 1=1 ");
    d.unitFilter = false;
    d.ownRecords.clear();
    // The mode changes two captions below; the fields themselves are the same for both.
    const bool service = goodsServiceCaption();
    const QString word = SysPara.GoodsTitle;
    const bool quintex = SysPara.EditionNo == '5';
    // The defaults describe a visible text field without a footer, so only departures from that
    // are spelled out.
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text, bool visible = true,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, visible, footer});
    };
    auto t = [](const char* s) { return QString::fromUtf8(s); };
    const FieldKind code = FieldKind::Code;
    const FieldKind real = FieldKind::Real;
    // In the grid's column order.
    f("Use_Flag", t("状态"), code);
    f("MaterialBigType_Name", t("大类"), code);
    f("MidType_Name", t("中类"), code);
    f("MaterialTinyType_Name", t("小类"), code);
    f("Material_ID", word + t("号"));
    f("SelfDef_No", t("自设编号"));
    f("Material_Name", service ? t(" 名称 ") : word + t("名称"), FieldKind::Text, true, QueryField::Count);
    // Starts invisible because its figures count only after btnViewRemainClick has stored them.
    f("mRemain_Num", t("库存数量"), FieldKind::Text, false);
    f("IsODC", t("是否OTC"), code);
    f("M_Abbr", t("简码"));
    f("mFix_Per", t("提成%"));
    f("Mate_PrizeFix", t("固定提成(元)"));
    f("Mate_ScoreRate", t("积分比率"));
    f("Mate_ScoreFix", t("固定积分"));
    f("Material_Pattern", t("规格型号"));
    f("Pattern_Same", t("可替代型号"));
    f("MaterialUnit_Name", t("单位"), code);
    f("Create_Addr", SysPara.OriginTitle);
    f("MateKind_Name", t("商品分类"), code);
    f("SelfDefKind_Name", t("自设分类"), code);
    f("MediKind_Name", t("药品分类"), code);
    f("IsAgentSale", t("是否代销"));
    f("Color_Name", t("颜色"), code);
    f("First_Price", t("首批进价"));
    f("Cost_Price", t("进货价"), real);
    f("In_Agio", t("进货折扣"));
    f("Work_Price", t("折后进货价"));
    f("Retail_Price", service ? t("服务费") : t("零售价"), real);
    f("RetailPrice_Per", t("零售百分比"));
    f("Job_Price", t("批发价"), real);
    f("Lowest_Amt", t("最低售价"), real);
    f("SellerLow_Price", t("提成底价"));
    f("Lowest_Num", t("库存报警下限"), real);
    f("Top_Num", t("库存报警上限"));
    f("M_Weight", t("重量"), FieldKind::Text, true, QueryField::Sum);
    f("ReagentType_Name", t("剂型"), code);
    f("Ware_No", t("柜组/货位"));
    // Edition 5 gives the same two fields other captions.
    f("Gen_Name", quintex ? t("商品名") : t("通用名称"));
    f("Gen_Abbr", quintex ? t("商品简码") : t("通用名简码"));
    f("Authorize_No", t("批准文号"));
    f("Bar_No", t("条码号"));
    f("Mid_Unit", t("中单位"));
    f("Mid_RetailPrice", t("中单位售价"));
    f("Tiny_Unit", t("小单位"));
    f("Tiny_RetailPrice", t("小单位售价"));
    f("Pack_Num", t("小包装数量"), FieldKind::Text, true, QueryField::Sum);
    f("MidPack_Num", t("中包装数量"), FieldKind::Text, true, QueryField::Sum);
    f("Valid_Year", t("有效期(月)"));
    f("Reg_Mark", t("注册商标"));
    f("Factory_Code", t("原厂编号"));
    f("MediInsure_No", t("医保药品编号"));
    f("CertValidDate", t("注册证效期"));
    f("SelfPay_Type", t("医保自付类别"));
    f("SelfPay_Rate", t("自付百分比"));
    f("mtInput_Date", t("录入日期"), FieldKind::Date);
    f("mRemark", t("备注"));
    // The IDs behind the names shown above; they are loaded for code to read and not for display.
    f("Material_Unit", t("计量单位编号"), FieldKind::Text, false);
    f("Material_BigType", t("大类编号"), FieldKind::Text, false);
    f("Material_TinyType", t("小类编号"), FieldKind::Text, false);
    f("MidType_ID", t("中类编号"), FieldKind::Text, false);
    return d;
}

// Order counts here: the base filter and the loaded handler are in place before FormCreate, and
// the column settings come after it.
TMaterialQuery_F::TMaterialQuery_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    m_mode = goodsServiceCaption() ? QLatin1Char('F') : QLatin1Char('M');
    // Goods never list the service items, and service items nothing else: a condition of the base,
    // so that "显示所有记录" keeps it too.
    AppendBaseFilter({serviceMode() ? QStringLiteral(" and Material_BigType='FW' ")
                                    : QStringLiteral(" and Material_BigType<>'FW' "),
                      {}});
    auto* status = addCommand(QStringLiteral("btnStatus"), QStringLiteral("设置状态&F"), [this] { btnStatusClick(); });
    // Disabled until UpdateCommandStates finds rows.
    status->setEnabled(false);
    addCommand(QStringLiteral("btnViewRemain"), QStringLiteral("显示库存&R"), [this] { btnViewRemainClick(); });

    QMenu* menu = gridMenu();
    // New items go in before the first existing one, so they stand above the base items in the
    // order of the add calls. In an empty menu value(0) is null, and insertAction then appends.
    QAction* first = menu->actions().value(0);
    auto add = [this, menu, first](const char* name, const QString& caption, std::function<void()> run) {
        auto* a = new QAction(caption, menu);
        a->setObjectName(QString::fromLatin1(name));
        menu->insertAction(first, a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    // Wraps an action so that it gets the focused row's ID and name, read at the moment it runs,
    // and does nothing in an empty result.
    auto onRow = [this](auto show) {
        return [this, show] {
            if (hasRows())
                show(rowText(QStringLiteral("Material_ID")), rowText(QStringLiteral("Material_Name")));
        };
    };
    add("NUseFlag_N", QStringLiteral("设置状态"), [this] { btnStatusClick(); });
    add("NModiMateID", QStringLiteral("修改编号"), [this] { shared::ChangeGoodsID(grid()); });
    add("NRemain_Num", QStringLiteral("库存数量"), onRow([this](const QString& id, const QString& name) {
            shared::ShowLatestStock(id, name + rowText(QStringLiteral("Material_Pattern")));
        }))->setShortcut(QKeySequence(Qt::Key_F3));
    add("NPatternNum", QStringLiteral("同型号有库存的..."), onRow([this](const QString& id, const QString&) {
            masterdata::PickSameModelGoods(id, rowText(QStringLiteral("Material_Pattern")));
        }));
    masterdata::AddGoodsHistoryMenu(menu, first, [this]() -> std::optional<std::pair<QString, QString>> {
        if (!hasRows())
            return std::nullopt;
        return std::pair{rowText(QStringLiteral("Material_ID")), rowText(QStringLiteral("Material_Name"))};
    });
    add("NHoldNum", QStringLiteral("预留数量"), onRow([this](const QString& id, const QString& name) {
            shared::ShowHoldNum(id, name + rowText(QStringLiteral("Material_Pattern")));
        }));
    connect(menu, &QMenu::aboutToShow, this, &TMaterialQuery_F::PreparePopup);
    // A double click goes by way of the menu item, so it does nothing in service mode, where
    // ApplyFieldVisibility hides that item.
    connect(grid()->view(), &QTableView::doubleClicked, this, [this] {
        if (QAction* a = item("NRemain_Num"); a && a->isVisible())
            a->trigger();
    });
    // Every new result starts without the stock column; "显示库存&R" shows it after its reload.
    connect(query(), &TQueryModel::loaded, this, [this] {
        // A negative index means that the grid has no such column; the lookups below test for it
        // too.
        if (const int c = grid()->columnIndex(QStringLiteral("mRemain_Num")); c >= 0)
            grid()->setColumnVisible(c, false);
    });
    FormCreate();
    if (const int c = grid()->columnIndex(QStringLiteral("Material_ID")); c >= 0)
        grid()->setColumnSort(c, true, false);
    if (const int c = grid()->columnIndex(QStringLiteral("Material_Name")); c >= 0)
        grid()->setColumnFooterFormat(c, QStringLiteral("记录数 0"));
    if (const int c = grid()->columnIndex(QStringLiteral("mRemain_Num")); c >= 0)
        grid()->setColumnColor(c, QColor(255, 255, 200));
    grid()->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    // Group rows get totals for the same three fields that declaration() gives a Sum footer.
    for (const char* f : {"M_Weight", "Pack_Num", "MidPack_Num"})
        grid()->addGroupSummary(QString::fromLatin1(f), TDataGrid::SumSummary);
    UpdateCommandStates();
}

void TMaterialQuery_F::setOpenMode(const QString& mode)
{
    // The caption already told the mode; the modal opener confirms it here and sets the window up.
    if (m_modeSet)
        return;
    // Set before the work, so a repeated call cannot load the saved layout over later column
    // changes.
    m_modeSet = true;
    // Service mode skips the saved layout, as goodsServiceShown alone fixes its columns.
    if (!serviceMode())
        LoadLayouts({grid()->objectName()});
    TMVarsForms::SetupFormLook(this);
    // Must follow LoadLayouts, so that the rules win over a saved layout that shows a hidden
    // column.
    ApplyColumnVisibility();
    Q_UNUSED(mode);
}

// The search includes submenus and gives null for a name not found, so items that may be absent
// need a test.
QAction* TMaterialQuery_F::item(const char* name) const { return gridMenu()->findChild<QAction*>(QString::fromLatin1(name)); }

bool TMaterialQuery_F::hasRows() const { return query()->isOpen() && !query()->isEmpty(); }

QString TMaterialQuery_F::rowText(const QString& field) const
{
    if (!hasRows())
        return {};
    // The focused row is clamped into the result: -1 becomes row 0, and with 5 rows a focus of 9
    // becomes row 4.
    const int row = qBound(0, grid()->focusedRow(), query()->rowCount() - 1);
    return query()->value(row, field).toString().trimmed();
}

// Service mode hides each declared field that is not listed and also takes away menu items, then
// leaves, because the goods rules below do not apply to it.
void TMaterialQuery_F::ApplyFieldVisibility()
{
    if (serviceMode()) {
        const QStringList shown = goodsServiceShown();
        for (const QueryField& f : declaration().fields)
            if (!shown.contains(f.fieldName))
                hideField(f.fieldName);
        for (const char* name : {"NColumnSet", "NRemain_Num", "NHis", "NHoldNum", "NHideField", "NViewAllField", "NFixCol", "NViewFixCol"})
            if (QAction* a = item(name))
                a->setVisible(false);
        return;
    }
    for (const QString& f : goodsHiddenByRules(false))
        hideField(f);
    if (QAction* a = item("NHoldNum"))
        a->setVisible(goodsParaOn(SysPara.ViewHold));
}

// Service mode sets each column to shown or hidden outright. Goods mode hides what the rules name
// and, apart from the price columns, leaves the others as the layout has them.
void TMaterialQuery_F::ApplyColumnVisibility()
{
    if (serviceMode()) {
        const QStringList shown = goodsServiceShown();
        for (int c = 0; c < grid()->columnCount(); ++c)
            grid()->setColumnVisible(c, shown.contains(grid()->column(c).fieldName, Qt::CaseInsensitive));
        return;
    }
    const QStringList hidden = goodsHiddenByRules(true);
    for (const QString& f : hidden)
        hideColumn(f);
    // The price columns: the rights (with their options) decide, whatever the layout file says.
    for (const char* f : {"Cost_Price", "First_Price", "Retail_Price", "Job_Price", "Lowest_Amt"})
        TMVarsGrid::SetRightColVisible(grid(), QLatin1String(f), !hidden.contains(QLatin1String(f)));
}

// Buttons or items that are not found are skipped. Here it is enough that there is a row;
// PreparePopup narrows some of the items by the kind of row when the menu opens.
void TMaterialQuery_F::UpdateCommandStates()
{
    const bool rows = hasRows();
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnStatus")))
        b->setEnabled(rows);
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnViewRemain")))
        b->setEnabled(rows);
    for (const char* name : {"NRemain_Num", "NInHis", "NOutHis", "NChkHis", "NModiMateID", "NInOutHis"})
        if (QAction* a = item(name))
            a->setEnabled(rows);
}

void TMaterialQuery_F::PreparePopup()
{
    const bool rows = hasRows();
    // Stock and history items are for goods only: a big type beginning with FW marks a service
    // item and turns them off, as does an empty result.
    const bool goods = rows && !rowText(QStringLiteral("Material_BigType")).startsWith(QLatin1String("FW"));
    for (const char* name : {"NRemain_Num", "NInHis", "NHoldNum", "NInOutHis"})
        if (QAction* a = item(name))
            a->setEnabled(goods);
    // Used without a null test because the constructor creates this item.
    QAction* use = item("NUseFlag_N");
    use->setEnabled(rows);
    use->setVisible(true);
    if (serviceMode()) {
        use->setText(QStringLiteral("设置服务状态"));
        return;
    }
    // The caption names the status a click will set, the opposite of the present one. If the
    // status is neither of the two words, the caption stays as it was.
    const QString flag = rowText(QStringLiteral("Use_Flag"));
    if (flag == QStringLiteral("使用"))
        use->setText(QStringLiteral("设置") + SysPara.GoodsTitle + QStringLiteral("状态为禁用"));
    else if (flag == QStringLiteral("禁用"))
        use->setText(QStringLiteral("设置") + SysPara.GoodsTitle + QStringLiteral("状态为使用"));
}

// Finds a row again by its trimmed ID after a reload. If the result no longer has it, the focus
// stays where it is. Without an ID column the focus goes to column 0.
void TMaterialQuery_F::locateGoods(const QString& id)
{
    const int col = qMax(0, grid()->columnIndex(QStringLiteral("Material_ID")));
    for (int r = 0; r < query()->rowCount(); ++r)
        if (query()->value(r, QStringLiteral("Material_ID")).toString().trimmed() == id) {
            grid()->setFocusedCell(r, col);
            return;
        }
}

// Toggles the status of the focused row. Nothing is written without a row, the right AD, an ID and
// a yes to the question.
void TMaterialQuery_F::btnStatusClick()
{
    if (!hasRows() || !TDBVarUnit::HasRight(QStringLiteral("AD")))
        return;
    const QString id = rowText(QStringLiteral("Material_ID"));
    if (id.isEmpty())
        return;
    // The query gives the status as a word, while the update writes a code: 使用 turns into S, any
    // other status into Y.
    const bool inUse = rowText(QStringLiteral("Use_Flag")) == QStringLiteral("使用");
    const QString question = QStringLiteral("确实要将") + SysPara.GoodsTitle + QStringLiteral("号") + id + QStringLiteral("( ")
        + rowText(QStringLiteral("Material_Name")) + QStringLiteral(" )设置为") + (inUse ? QStringLiteral("禁用") : QStringLiteral("使用"))
        + QStringLiteral("状态吗？");
    if (TMVarsMsg::AskYesNo(question) != IDYES)
        return;
    // A failed update ends the method here, without a reload and with DocSaved unchanged.
    if (!TMVarsSql::ExecSqlTran(QStringLiteral(" update aMaterial set Use_Flag = ") + SQLLang.Quote(inUse ? QStringLiteral("S") : QStringLiteral("Y"))
                                + QStringLiteral(" where Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' ')))
        return;
    RunQuery();
    // Uses the ID read before the reload, since rowText would now read whichever row has the
    // focus.
    locateGoods(id);
    TDBVarUnit::DocSaved = true;
}

void TMaterialQuery_F::btnViewRemainClick()
{
    if (!hasRows())
        return;
    // The stock is stored for all rows of the present result, not just the focused one.
    QStringList ids;
    for (int r = 0; r < query()->rowCount(); ++r)
        ids << query()->value(r, QStringLiteral("Material_ID")).toString().trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A stock that could not be read or stored is not shown: the column would hold stale figures.
    if (core::StoreListedStock(ids)) {
        // The stored figures reach the grid only through this reload, which therefore has to
        // follow StoreListedStock.
        query()->reload();
        if (const int c = grid()->columnIndex(QStringLiteral("mRemain_Num")); c >= 0)
            grid()->setColumnVisible(c, true);
    }
    // Override cursors stack, so the one set above must be taken off whether or not the stock was
    // stored.
    QApplication::restoreOverrideCursor();
}
