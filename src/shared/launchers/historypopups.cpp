/*
 * Opens the history lists of one goods item, client or supplier. The list commands pass through
 * historyAllowed first, then write caption and button mode into the shared CodeResult.crFields,
 * and last call a list function or the picker with SQL conditions. That order matters: the fields
 * are global state, so a refused call must return before touching them. The combined in/out
 * history goes another way: InOutHisSql turns its arguments and a snapshot of the operator's
 * restrictions into a plan of two bound statements, and a window created by class name runs that
 * plan.
 */
#include "shared/launchers/historypopups.h"

#include <QWidget>
#include <memory>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/hooks/inventory.h"
#include "core/placeholderform.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/shell.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "shared/declarations.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/stocklists.h"

namespace shared {

namespace {

// " and <column>=<literal> ".
QString historyTerm(const char* column, const QString& value)
{
    // The blanks at both ends let terms be joined in sequence without further separators. Only the
    // value is quoted; the column enters the SQL as it is, so it must be a constant of the code
    // and never user input.
    return QStringLiteral(" and ") + QLatin1String(column) + QLatin1Char('=') + SQLLang.Quote(value) + QLatin1Char(' ');
}

QString goodsTerm(const QString& id) { return historyTerm("Material_ID", id); }

// Empty for an operator without the restriction, so callers can append it unconditionally.
QString ownInputTerm()
{
    return CurOperator.Power_VT ? historyTerm("Input_Man", CurOperator.Operator_Name) : QString();
}

// Same pattern as ownInputTerm, but on the seller column, so only the outbound list appends it.
QString ownSalesTerm()
{
    return CurOperator.Power_XF ? historyTerm("Co_Seller", CurOperator.Operator_Name) : QString();
}

// The prefix test is case-sensitive: "FW001" is a service item, "fw001" is not.
bool isServiceItem(const QString& id) { return id.startsWith(QLatin1String("FW")); }

// The rights in order, then the line: an empty ID stops the client and supplier histories
// silently and warns in all others.
bool historyAllowed(const QStringList& rights, const QString& id, bool silentWhenEmpty = false)
{
    // The first missing right ends the check. An empty list, as recipeHistory passes, demands no
    // right here.
    for (const QString& right : rights)
        if (!TDBVarUnit::HasRight(right))
            return false;
    // Trimming serves only this test: an ID of blanks counts as empty, but a real ID goes into the
    // conditions untrimmed.
    if (!id.trimmed().isEmpty())
        return true;
    if (!silentWhenEmpty)
        TMVarsMsg::ShowWarning(QStringLiteral("请选择") + SysPara.GoodsTitle + QStringLiteral("已存在的行！"));
    return false;
}

// The picker in browse mode under the caption; keepOk leaves its OK button (the price histories).
void browseHistory(const QString& caption, bool keepOk = false)
{
    // A reference, so the writes below change the global list itself and not a copy.
    QStringList& cr = CodeResult.crFields;
    // Indexing a QList past its end is not allowed, so the list is padded until slots 0 to 2
    // exist. Entries beyond them stay as they were.
    while (cr.size() < 3)
        cr.append(QString());
    cr[0] = QStringLiteral("*");
    cr[1] = caption;
    // Written in both cases, so that a "*" left by an earlier price history does not carry over
    // into the next list.
    cr[2] = keepOk ? QStringLiteral("*") : QString();
}

// The word brings its own separator: "A1", "Bolt" and " 采购历史" give "A1 Bolt 采购历史". It is decoded
// as UTF-8 because it arrives as a plain char string with Chinese text.
QString titled(const QString& id, const QString& name, const char* word)
{
    return id + QLatin1Char(' ') + name + QString::fromUtf8(word);
}

// The goods histories that differ only in right, word and list.
void goodsHistory(const char* right, const QString& id, const QString& name, const char* word,
                  PickedRow (*list)(const QString&, const QString&))
{
    if (!historyAllowed({QString::fromLatin1(right)}, id))
        return;
    // From here on the picker state is changed, so nothing that can refuse the call may come
    // later. The row the list returns is dropped, since these histories are only looked at.
    browseHistory(titled(id, name, word));
    list(QString(), goodsTerm(id));
}

void recipeHistory(RecipeHistory which, const QString& id, const QString& name, const char* word)
{
    // No right is asked for at this point; only a missing ID stops the call.
    if (!historyAllowed({}, id))
        return;
    browseHistory(titled(id, name, word));
    ShowPicker(RecipeHisSpec(which, id, CurrentPickEnv()), QString());
}

// Ends the busy indicator however the in/out window's set-up ends.
struct InOutBusyEnd {
    // Covers the early return for a missing window as well. On the normal path EndBusy has already
    // run before the modal loop, so it must tolerate a second call.
    ~InOutBusyEnd() { TDBVarProgress::EndBusy(); }
};

} // namespace

void ShowClientHis(const QString& clientId, const QString& clientName)
{
    if (!historyAllowed({QStringLiteral("CC")}, clientId, true))
        return;
    // Set only after the check, so a refused call leaves the previous kind in place.
    CodeResult.crKind = QStringLiteral("ClientHis");
    browseHistory(titled(clientId, clientName, " 购物历史"));
    ListOutHis(QString(), historyTerm("Client_ID2", clientId));
}

void ShowSupplierHis(const QString& supplierId, const QString& supplierName)
{
    if (!historyAllowed({QStringLiteral("CD")}, supplierId, true))
        return;
    CodeResult.crKind = QStringLiteral("SupplierHis");
    browseHistory(titled(supplierId, supplierName, " 供货历史"));
    ListInHis(QString(), historyTerm("Supplier_Com", supplierId));
}

void ShowGoodsInDentHis(const QString& id, const QString& name)
{
    goodsHistory("CM", id, name, " 采购历史", &ListInDentHis);
}

void ShowCnRecipeHis(const QString& id, const QString& name)
{
    recipeHistory(RecipeHistory::Cn, id, name, " 中医处方历史");
}

void ShowRecipeFeeHis(const QString& id, const QString& name)
{
    recipeHistory(RecipeHistory::Fee, id, name, " 处方费用历史");
}

void ShowWestRecipeHis(const QString& id, const QString& name)
{
    recipeHistory(RecipeHistory::West, id, name, " 西医处方历史");
}

void ShowGoodsInHis(const QString& id, const QString& name, const QString& store)
{
    if (!historyAllowed({QStringLiteral("CI")}, id))
        return;
    browseHistory(titled(id, name, " 入库历史"));
    // The conditions narrow step by step: the item, then the store if one is given, then the
    // operator's own input if restricted. An empty store means the stock-in lines of all stores.
    QString filter = goodsTerm(id);
    if (!store.isEmpty())
        filter += historyTerm("StorePos_ID", store);
    ListInHis(QString(), filter + ownInputTerm());
}

void ShowGoodsQuoteHis(const QString& id, const QString& name)
{
    goodsHistory("CY", id, name, " 报价历史", &ListQuoteHis);
}

void ShowGoodsRepairHis(const QString& id, const QString& name)
{
    goodsHistory("CX", id, name, " 报修历史", &ListRepairHis);
}

void ShowGoodsOutHis(const QString& id, const QString& name, const QString& store)
{
    if (!historyAllowed({QStringLiteral("CJ")}, id))
        return;
    // Service items get their own list, filtered by the item alone: neither the store nor the
    // operator's restrictions are applied on this branch.
    if (isServiceItem(id)) {
        browseHistory(titled(id, name, " 服务历史"));
        ListServiceHis(QString(), goodsTerm(id));
        return;
    }
    browseHistory(titled(id, name, " 出库历史"));
    QString filter = goodsTerm(id);
    if (!store.isEmpty())
        filter += historyTerm("OStorePos_ID", store);
    // Outbound lines can be restricted twice; with both restrictions set, a line must be entered
    // and sold by the operator to appear.
    ListOutHis(QString(), filter + ownInputTerm() + ownSalesTerm());
}

PickedRow ShowSellPriceHis(const QString& clientId, const QString& id, const QString& text1, const QString& text2)
{
    // A refusal hands back a default-constructed row, which callers have to treat as no price
    // chosen.
    if (!historyAllowed({QStringLiteral("CJ")}, id))
        return PickedRow();
    browseHistory(id + QLatin1Char(' ') + text1 + QLatin1Char(' ') + text2 + QStringLiteral(" 历次销售价"), true);
    // Without a client the list covers the item's sales to all clients.
    QString filter = goodsTerm(id);
    if (!clientId.isEmpty())
        filter += historyTerm("Client_ID2", clientId);
    return ListSellPriceHis(QString(), filter);
}

PickedRow ShowInPriceHis(const QString& id, const QString& text1, const QString& text2)
{
    if (!historyAllowed({QStringLiteral("CI")}, id))
        return PickedRow();
    browseHistory(id + QLatin1Char(' ') + text1 + QLatin1Char(' ') + text2 + QStringLiteral(" 历次进货价"), true);
    return ListInPriceHis(QString(), goodsTerm(id));
}

void ShowGoodsChkHis(const QString& id, const QString& name)
{
    goodsHistory("CL", id, name, " 盘点历史", &ListChkHis);
}

void ShowLatestStock(const QString& id, const QString& name)
{
    // This word starts with a full-width colon instead of a blank, giving "A1 Bolt： 最新库存".
    goodsHistory("EC", id, name, "： 最新库存", &ListStock);
}

void ShowHoldNum(const QString& id, const QString& name)
{
    goodsHistory("VB", id, name, " 预留数量", &ListHoldNum);
}

// Depends only on its arguments, with quoting and titles supplied by env. In each case fields and
// captions run in parallel (13, 8 and 15 entries), so a column must be added to or removed from
// both lists at the same position.
PickSpec RecipeHisSpec(RecipeHistory which, const QString& id, const PickEnv& env)
{
    const QString g = env.goodsTitle;
    const QString o = env.originTitle;
    PickSpec s;
    QString view;
    // A new RecipeHistory value needs its own case: without one the view and the field list stay
    // empty and the select below is malformed.
    switch (which) {
    case RecipeHistory::Cn:
        view = QStringLiteral("V_gReciCn");
        s.fields = QStringList{"Recipe_No", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                               "Create_Addr", "Do_Num", "Usage", "Remark", "See_Date", "Client_Name", "DocSaid",
                               "Doctor_Name"};
        s.captions = QStringList{"  处方号 ", g + "编号", g + "名称", "单位", " 规格 ", o, " 剂量 ", " 用法/用量 ",
                                 " 备注 ", "就诊日期", " 姓名 ", "中医医嘱", " 医师 "};
        break;
    case RecipeHistory::Fee:
        view = QStringLiteral("V_gReciFee");
        s.fields = QStringList{"Fee_No", "Material_ID", "Material_Name", "Fee_Amt", "Remark", "See_Date",
                               "Client_Name", "Doctor_Name"};
        s.captions = QStringList{"  费用单号 ", g + "编号", g + "名称", " 金额 ", " 备注 ", "就诊日期", " 姓名 ", " 医师 "};
        break;
    case RecipeHistory::West:
        view = QStringLiteral("V_gReciWest");
        s.fields = QStringList{"wRecipe_No", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                               "Create_Addr", "Do_Num", "Sum_Num", "Usage", "Unit_Price", "Remark", "See_Date",
                               "Client_Name", "wDocSaid", "Doctor_Name"};
        s.captions = QStringList{" 处方号  ", g + "编号", g + "名称", "单位", "规格", o, "剂量", "总剂量", "服法(用法)",
                                 "单价 ", "备注", "就诊日期", "姓名 ", "西医医嘱", "医师"};
        break;
    }
    s.sql = QStringLiteral(" select ") + s.fields.join(QLatin1Char(',')) + QStringLiteral(" from ") + view +
            QStringLiteral(" where ComUnit_ID=") + env.quote(env.unit) + QStringLiteral(" ") +
            QStringLiteral(" and Material_ID=") + env.quote(id) + QStringLiteral(" ");
    s.searchCol = 1;
    s.kind = QString();  // null: the picker keeps the caller's kind
    return s;
}

// Copies the global settings once, so that InOutHisSql works without reading globals. Only an
// exact "Y" switches an audit requirement on.
InOutHisEnv InOutHisEnv::current()
{
    InOutHisEnv e;
    e.operatorName = CurOperator.Operator_Name;
    e.ownInput = CurOperator.Power_VT;
    e.ownSales = CurOperator.Power_XF;
    e.needInAudit = SysPara.Need_InAudit == QLatin1String("Y");
    e.needAudit = SysPara.NeedAudit == QLatin1String("Y");
    return e;
}

// Example: item "A1", store "S1", own input of "Li" and needInAudit give stock-in conditions on
// Material_ID, Input_Man, In_Num, StorePos_ID and Audit_State, with A1, Li, S1 bound. Each term
// carries its values with its text, which keeps the order of placeholders and values equal.
InOutHisPlan InOutHisSql(const QString& id, const QString& name, const QString& store, const InOutHisEnv& env)
{
    const SqlTerm audited{QStringLiteral(" and Audit_State='通过' "), {}};
    SqlTerm base{QStringLiteral(" and Material_ID=? "), {id}};
    if (env.ownInput)
        base += SqlTerm{QStringLiteral(" and Input_Man=? "), {env.operatorName}};
    // Copied once base is complete; from here on the two statements grow separately.
    SqlTerm in = base;
    in += SqlTerm{QStringLiteral(" and In_Num<>0 "), {}};
    SqlTerm out = base;
    out += SqlTerm{QStringLiteral(" and PerOut_Num<>0 "), {}};
    if (!store.isEmpty()) {
        in += SqlTerm{QStringLiteral(" and StorePos_ID=? "), {store}};
        out += SqlTerm{QStringLiteral(" and OStorePos_ID=? "), {store}};
    }
    if (env.needInAudit)
        in += audited;
    if (env.needAudit)
        out += audited;
    if (env.ownSales)
        out += SqlTerm{QStringLiteral(" and Co_Seller=? "), {env.operatorName}};

    InOutHisPlan p;
    p.service = isServiceItem(id);
    p.funcCaption = id + QLatin1Char(' ') + name;
    p.caption = p.funcCaption + (p.service ? QStringLiteral(" 服务历史") : QStringLiteral(" 出/入库历史"));
    // Replaces the whole term, bound values included, because the new text has no placeholders.
    // The condition is never true, so the stock-in statement still runs but yields no rows.
    if (p.service)
        in = SqlTerm{QStringLiteral(" and 1=0 "), {}};
    // The constant condition lets every following term begin with " and ".
    p.in = SqlTerm{QStringLiteral("select * from V_aAuditor where 1=1 "), {}};
    p.in += in;
    p.out = SqlTerm{QStringLiteral("select * from V_aOutMemo where 1=1 "), {}};
    p.out += out;
    return p;
}

void ShowInOutHis(const QString& id, const QString& name, const QString& store)
{
    if (!historyAllowed({QStringLiteral("CI"), QStringLiteral("CJ")}, id))
        return;
    // Created after the check, so a refused call does not end a busy indicator it never stepped.
    InOutBusyEnd busyEnd;
    TDBVarProgress::StepBusy(10);
    const InOutHisPlan plan = InOutHisSql(id, name, store, InOutHisEnv::current());
    const HistoryWindow* declared = Declarations<HistoryWindow>::find(QStringLiteral("ShowInOutHis"));
    // The pointer owns the window until the modal call, so the early return below frees a window
    // of the wrong class.
    std::unique_ptr<QWidget> window(declared ? FormRegistry::create(declared->formClass, shell()->hostWindow()) : nullptr);
    // A cast of null gives null, so an undeclared window, one that could not be created and one
    // without this interface all end in the same message.
    auto* history = dynamic_cast<InOutHistoryWindow*>(window.get());
    if (!history) {
        TPlaceholderForm::ShowNotInstalled(QStringLiteral("出/入库历史"));
        return;
    }
    // The window deletes itself on closing, which is why ownership is released before it is run.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(plan.caption);
    // Names the layout files of the window's grids: each goods item keeps its own layout.
    TMVarsForms::CurFuncCaption = plan.funcCaption;
    history->OpenHistory(plan);
    // Changing the flags hides a visible Qt window, so this belongs before it is shown.
    window->setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setGeometry(0, 88, LauncherScreenWidth() - 1, window->height());
    // declared cannot be null here, since history could only come from a window it named.
    for (const QString& grid : declared->grids)
        TMVarsGrid::LoadGridLayout(window->findChild<TDataGrid*>(grid));
    TMVarsForms::SetupFormLook(window.get());
    history->ApplyColumnVisibility();
    // The modal call returns only when the user has finished, so the indicator has to end before
    // it.
    TDBVarProgress::EndBusy();
    FormRegistry::runModal(window.release());
}

// ShowInOutHis looks for the row named "ShowInOutHis"; a window declared under another name is not
// found by it.
void DeclareHistoryWindow(const QString& name, const HistoryWindow& window)
{
    Declarations<HistoryWindow>::declare(name, window);
}

QList<std::pair<QString, HistoryWindow>> HistoryWindows() { return Declarations<HistoryWindow>::all(); }

void registerHistoryPopups() { hooks::inventory::ShowLatestStock.set(&ShowLatestStock); }

} // namespace shared
