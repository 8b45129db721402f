/*
 * Holds the rules of the sales-out window as tables and pure decisions, so that they can be asked
 * without a window. The tables of kinds, columns and controls are built once, on first use, and
 * their entries are functions that read the system parameters and the environment passed at each
 * call. Column numbers and width keys are derived from the column table, which makes its order
 * part of the contract. The other functions take a small state struct and answer whether a cell
 * may be edited, whether a key is accepted, where Enter leads, or which goods list and SQL
 * condition apply.
 */
#include "sales/outmemorules.h"

#include <algorithm>
#include <initializer_list>

#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/salesoutdraft.h"

namespace sales {

namespace {

// Only an exact capital Y counts as yes. An empty or unset parameter is therefore no, which turns
// a "view" option off and leaves a "hide" option without effect.
bool omYes(const QString& v) { return v == QLatin1String("Y"); }

bool omIn(LineRole col, std::initializer_list<LineRole> cols) { return std::find(cols.begin(), cols.end(), col) != cols.end(); }

}  // namespace

// The list is a function static, so the row pointers given out by OutKindOf stay valid for the
// rest of the run. Kind N stands here twice, and an empty open key is what marks the Pos row.
const QList<OutKindRow>& OutKinds()
{
    static const QList<OutKindRow> rows{
        {"NBD", "销售出库", "BD", 'N', "1", "OutMemoNew_F", {}, false, false, {}},
        {"NBI", "销售退货", "BI", 'Y', "4", "OutMemoDel_F", {}, true, true, "-1"},
        {"NBJ", "分店配货", "BJ", 'D', "5", "OutMemoPei_F", "02", false, false, {}},
        {"NBL", "库间调拨", "BL", 'K', "2", "OutMemoKu_F", "00", false, false, {}},
        {"NMateBad", "{goods}报损", "X9", 'B', "3", "OutMemoBao_F", "00", false, false, {}},
        {"NPosOut", "Pos前台收银", "BD", 'N', "1", {}, {}, false, false, {}},
    };
    return rows;
}

// The kind letter alone is ambiguous, so pos picks between the rows: N without pos gives NBD, N
// with pos gives NPosOut. Other letters have no Pos row, so asking for Y with pos yields null and
// callers must be ready for that.
const OutKindRow* OutKindOf(QChar outKind, bool pos)
{
    for (const OutKindRow& k : OutKinds())
        if (k.outKind == outKind && k.openKey.isEmpty() == pos)
            return &k;
    return nullptr;
}

QString OpenKeyForCaption(const QString& caption, const QString& goodsWord)
{
    // The tool bar's 出库 opens the sale with its own caption.
    if (caption == QStringLiteral("出    库"))
        return QStringLiteral("OutMemoNew_F");
    // The damage window's caption leads with the goods word of the edition.
    if (caption.endsWith(QStringLiteral("报损")))
        return QStringLiteral("OutMemoBao_F");
    // The placeholder is replaced in a copy, so the shared table keeps it for the next goods word.
    // Rows without an open key are passed over, which is why the Pos caption gives an empty
    // result, as does an unknown one.
    for (const OutKindRow& k : OutKinds()) {
        QString c = k.caption;
        c.replace(QLatin1String("{goods}"), goodsWord);
        if (!k.openKey.isEmpty() && caption == c)
            return k.openKey;
    }
    return {};
}

// Follows the column table from top to bottom and leaves out columns without an ini key, such as
// BatchNo and StoreId. A position in this list is therefore not a column number: after CreateDate
// the two drift apart. Moving a column or giving it a key changes the order here as well.
const QStringList& OutWidthKeyOrder()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const OutColumnRule& r : OutColumns())
            if (!r.iniKey.isEmpty())
                k << r.iniKey;
        return k;
    }();
    return keys;
}

// A column's number is its place in this table counted from 1, so Agio is 12, UnitPrice 14 and
// Profit 29. Inserting or moving a row renumbers everything after it. The condition in each row
// tells when the column is hidden, the opposite sense to the conditions in OutFormControls.
const QList<OutColumnRule>& OutColumns()
{
    using P = const TSysPara&;
    using E = const OutEnv&;
    const auto fixed = [](const char* t) {
        const QString s = QString::fromUtf8(t);
        return [s](P, E) { return s; };
    };
    const auto never = [](P, E) { return false; };
    const auto always = [](P, E) { return true; };
    // The helper captures which parameter to read, not its value. The table is built only once,
    // yet a parameter changed later still takes effect the next time the condition is called.
    const auto notYes = [](const QString TSysPara::*f) { return [f](P p, E) { return !omYes(p.*f); }; };
    const auto notYesOrDamage = [](const QString TSysPara::*f) {
        return [f](P p, E e) { return !omYes(p.*f) || e.damage(); };
    };
    const QColor navy(0, 0, 128), green(0, 128, 0);
    const QColor black(Qt::black), blue(Qt::blue), red(Qt::red);
    using A = OutAlign;
    static const QList<OutColumnRule> cols{
        {LineRole::BarNo, "iBar_No", "Bar_No",
         [](P p, E) { return omYes(p.SelfNoOnScan) ? QStringLiteral("自设编号") : QStringLiteral("条码号"); },
         [](P p, E e) { return e.pos ? e.hidePosBarNo : !omYes(p.ScanBar); }, blue, A::Left},
        {LineRole::GoodsId, "iID", "Material_ID", [](P p, E) { return p.GoodsTitle + QStringLiteral("编号"); },
         [](P p, E) { return p.SysModel == 1; }, black, A::Left},
        {LineRole::GoodsName, "iName", "Material_Name",
         [](P p, E) { return QStringLiteral("  ") + p.GoodsTitle + QStringLiteral("名称  "); }, never, navy, A::Left},
        {LineRole::Pattern, "iPattern", "Material_Pattern", fixed("规格型号"), never, navy, A::Left},
        {LineRole::Unit, "iUnit", "MaterialUnit_Name", fixed("单位"), never, navy, A::Centre},
        {LineRole::Color, "iColor", "Color_Name", fixed("颜色"), [](P p, E) { return omYes(p.HideColor); }, navy, A::Centre},
        {LineRole::RemainNum, "iSaveNum", {}, fixed("总库存数"), notYes(&TSysPara::HideRemainNum), red, A::Right},
        {LineRole::Num, "iNum", "PerOut_Num", fixed(" 数量 "), never, black, A::Right},
        {LineRole::LowestPrice, "iLowest_Price", "Lowest_Amt", fixed("最低售价"),
         [](P p, E e) { return !e.p4 || !omYes(p.ViewLowestPrice) || e.damage(); }, navy, A::Right},
        {LineRole::RefPrice, "iRefPrice", "RefPrice", fixed(" 零售价 "),
         [](P p, E e) {
             // Five things must hold together for this column to appear: edition 5, JobPriceSale
             // on, JobHideRetail off, p2 set, and no damage document. With JobPriceSale on, the
             // PriceBefore column is captioned as the wholesale price, so the retail price needs a
             // column of its own. PriceBefore in turn is governed by p3 in that case and by p2
             // otherwise.
             return !(e.edition == u'5' && omYes(p.JobPriceSale) && !omYes(p.JobHideRetail) && e.p2) || e.damage();
         },
         navy, A::Right},
        {LineRole::PriceBefore, "iRetail_Price", "Retail_Price",
         [](P p, E) { return omYes(p.JobPriceSale) ? QStringLiteral(" 批发价 ") : QStringLiteral(" 零售价 "); },
         [](P p, E e) { return (omYes(p.JobPriceSale) ? !e.p3 : !e.p2) || e.damage(); }, black, A::Right},
        {LineRole::Agio, "iOut_Agio", "Out_Agio", [](P p, E) { return p.AgioTitle; },
         [](P, E e) { return !e.p5 || e.damage(); }, black, A::Right},
        {LineRole::TaxRate, "iOut_Tax", "Out_Tax", fixed("税率%"), notYesOrDamage(&TSysPara::OutMemoTax), black, A::Right},
        {LineRole::UnitPrice, "iOut_UnitPrice", "Out_UnitPrice", fixed("折后单价"), [](P, E e) { return !e.p2 || e.damage(); }, navy,
         A::Right},
        {LineRole::Amt, "iAmt", {}, fixed("  金 额  "), [](P, E e) { return !e.p2 || e.damage(); }, navy, A::Right},
        {LineRole::Score, "iScore_Amt", "Score_Amt", fixed(" 会员积分 "),
         [](P p, E e) { return omYes(p.HideScore) || e.damage(); }, red, A::Right},
        {LineRole::FitPrice, "iFitPrice", {}, fixed("优惠额"), notYesOrDamage(&TSysPara::CacuFitPrice), navy, A::Right},
        {LineRole::Origin, "iCreate_Addr", "Create_Addr",
         [](P p, E e) { return e.damage() ? QStringLiteral("    ") + p.OriginTitle + QStringLiteral("    ") : p.OriginTitle; },
         notYes(&TSysPara::ViewCreate_Addr), green, A::Left},
        {LineRole::BatchNo, {}, "Batch_No", fixed(" 批号 "), [](P p, E) { return p.OutArith != QLatin1String("B"); }, green,
         A::Left},
        {LineRole::CreateDate, {}, "Create_Date", fixed("生产日期"),
         [](P p, E) { return !omYes(p.ViewCreate_Date) || p.OutArith != QLatin1String("B"); }, red, A::Left},
        {LineRole::HoldNum, "iHold_Num", {}, fixed("预留数"), notYes(&TSysPara::ViewHold), blue, A::Right},
        {LineRole::InvoiceNum, "iInVoice_Num", {}, fixed("开票数量"), notYes(&TSysPara::OutViewInvoiceMemo), black, A::Right},
        {LineRole::StoreName, "iStorePos_Name", "StorePos_Name", fixed("仓 库"),
         [](P p, E e) { return !omYes(p.MutiStoreOut) || e.transfer(); }, black, A::Left},
        {LineRole::OBatNo, {}, "OBat_No", fixed("出库批号"), notYes(&TSysPara::OBatchNo), black, A::Left},
        {LineRole::RowRemark, "iRow_Remark", "Row_Remark",
         [](P, E e) { return e.damage() ? QStringLiteral("    备 注    ") : QStringLiteral("备 注"); },
         notYes(&TSysPara::ViewRow_Remark), green, A::Left},
        {LineRole::StoreId, {}, "OStorePos_ID", fixed("仓库编号"), always, green, A::Left},
        {LineRole::PriorPrice, "iPrior_SalePrice", {}, fixed("上次售价"),
         [](P p, E e) { return !omYes(p.PriorSalePrice) || !e.p2 || e.damage(); }, black, A::Right},
        {LineRole::CostPrice, "iCost_Price", "Cost_Price", fixed("进货价"), always, black, A::Right},
        {LineRole::Profit, "iSaleProfit", {}, fixed("毛利润"),
         [](P p, E e) { return !omYes(p.ViewSaleProfit) || !e.p6 || e.damage(); }, black, A::Right},
        {LineRole::ProtectMonth, "iProtect_Month", "Protect_Month", fixed("保质期(月)"), notYes(&TSysPara::OutProtectMonth),
         black, A::Right},
        {LineRole::InWareNo, {}, "OutInWare_No", fixed("入库单号"), always, black, A::Left},
        {LineRole::OldPrice, {}, {}, fixed("修改前单价"), always, black, A::Left},
        {LineRole::ListNo, {}, "outList_No", fixed("入库索引号"), always, black, A::Left},
        {LineRole::OldNum, {}, {}, fixed("修改前数量"), always, black, A::Left},
        {LineRole::LineKey, {}, "Order_ID", fixed("出库序号"), always, black, A::Left},
    };
    return cols;
}

// Each row ties one or more control names to a single condition, and true means shown. Controls
// that belong together, such as a code box and its name box, share a row so that they cannot get
// out of step.
const QList<OutControlRule>& OutFormControls()
{
    using P = const TSysPara&;
    using E = const OutEnv&;
    const auto yes = [](const QString TSysPara::*f) { return [f](P p, E) { return omYes(p.*f); }; };
    const auto notYes = [](const QString TSysPara::*f) { return [f](P p, E) { return !omYes(p.*f); }; };
    // The want argument turns the parameter's sense round. With false the controls are shown
    // unless the parameter is Y, as for HideCharge; with true they need the Y, as for
    // CacuFitPrice. Without p2 they stay hidden either way.
    const auto p2 = [](const QString TSysPara::*f, bool want) {
        return [f, want](P p, E e) { return e.p2 && omYes(p.*f) == want; };
    };
    static const QList<OutControlRule> rows{
        {{"cbIS_Invoice"}, [](P p, E) { return omYes(p.ProfitRidInvoice) || omYes(p.OutViewInvoiceMemo); }},
        {{"eInVoice_Type"}, yes(&TSysPara::OutViewInvoiceMemo)},
        {{"pCharge"}, p2(&TSysPara::HideCharge, false)},
        {{"eStorePos_ID", "eStorePos_Name"}, [](P p, E e) { return !omYes(p.MutiStoreOut) || e.transfer(); }},
        {{"NRegRecipe"}, [](P, E e) { return e.edition == u'1' || e.edition == u'3'; }},
        {{"NInforPact"}, yes(&TSysPara::ViewPact)},
        {{"NInforHold", "NHoldNum"}, yes(&TSysPara::ViewHold)},
        {{"NSplitNum"}, yes(&TSysPara::BreakToTiny)},
        {{"eClient_Remark"}, yes(&TSysPara::ClientRemark)},
        {{"eAmtMode_ID", "eAmtMode_Name"}, notYes(&TSysPara::HideAmtMode)},
        {{"eOut_Name"}, notYes(&TSysPara::HideHandleMan)},
        {{"eOReal_Amt"}, p2(&TSysPara::HideRealAmt, false)},
        {{"eClient_Prize", "eClientPriceSum"}, p2(&TSysPara::RidClientPrize, true)},
        {{"btnLoadRecHis"}, [](P, E e) { return e.edition == u'1'; }},
        {{"eMediFlow_Code"}, [](P, E e) { return e.edition == u'1' || e.edition == u'3' || e.edition == u'5'; }},
        {{"eReceive_Man"}, yes(&TSysPara::ViewReceiveMan)},
        {{"eGet_Days"}, yes(&TSysPara::ViewGetDays)},
        {{"pAudit"}, yes(&TSysPara::NeedAudit)},
        {{"eTrafficMode_ID", "eTraffic_Fee", "cbTraffic"}, yes(&TSysPara::ViewTraffic)},
        {{"eOut_Tax"}, yes(&TSysPara::ViewOutTax)},
        {{"eoBizType_ID"}, yes(&TSysPara::ViewBizType)},
        {{"eClientType_ID", "eClientType_Name"},
         [](P p, E) { return !omYes(p.OutHideClientType) && !omYes(p.HideClient); }},
        {{"eClient_ID2", "eClient_Name"}, notYes(&TSysPara::HideClient)},
        {{"eCo_Seller", "NSaleMemo"}, [](P p, E) { return !omYes(p.HideClient) && omYes(p.ViewSeller); }},
        {{"pScore", "eLeaguer_Card"}, [](P p, E e) { return e.p2 && !omYes(p.HideScore); }},
        {{"eFitPrice"}, p2(&TSysPara::CacuFitPrice, true)},
        {{"eProfitSum"}, p2(&TSysPara::ViewSaleProfit, true)},
        {{"pCar", "btnCarFixQry"}, [](P, E e) { return e.edition == u'4'; }},
        {{"btnPrintBan"}, [](P p, E e) { return e.edition == u'4' && !omYes(p.Store_Fix); }},
        {{"eChk_Man"}, yes(&TSysPara::ViewChkMan)},
        {{"eKeep_Man"}, yes(&TSysPara::ViewKeepMan)},
        {{"eAcc_Man"}, yes(&TSysPara::ViewAccMan)},
        {{"eCheck_Man2"}, yes(&TSysPara::OutReCheckMan)},
        {{"eBuyAmtSum"}, p2(&TSysPara::OutHisBuyAmt, true)},
        {{"cbCacuAgio"}, yes(&TSysPara::OutViewAgio)},
        {{"eTotalOut_Agio", "btnAgio"}, [](P p, E) { return !omYes(p.CacuAgio) && !omYes(p.HideTotalOutAgio); }},
        {{"btnSetTax"}, yes(&TSysPara::OutMemoTax)},
        {{"btnPrnPos"}, [](P, E e) { return e.edition != u'2' && e.edition != u'4'; }},
        {{"eOShould_Amt", "eOPreShould_Amt", "eOwe_Amt"}, [](P, E e) { return e.p2; }},
    };
    return rows;
}

// The checks run from general to specific and a later one overrides an earlier one, so their order
// matters. UnitPrice shows it: the first block locks it, cacuAgio opens it again, and wo locks it
// once more. Moving the cacuAgio step to the end would let a price be typed on a wo document.
bool OutCellEditable(LineRole col, const OutCellState& s)
{
    if (s.caption.contains(QStringLiteral("浏览")) || s.caption.contains(QStringLiteral("审核")))
        return false;
    // This caption decides alone: remark and protection months are open even on a pseudo line,
    // because the test for such lines comes later, and all other columns are closed.
    if (s.caption.contains(QStringLiteral("特殊项")))
        return col == LineRole::RowRemark || col == LineRole::ProtectMonth;
    if (s.pseudoLine)
        return false;
    bool editable = true;
    // Simple entry leaves the descriptive cells open for typing and locks the goods code instead,
    // while normal entry does the reverse. In mode E the simple form closes unit, pattern, colour
    // and origin too, and the name once the line is saved; an unsaved line keeps its name open.
    if (s.simple) {
        if (omIn(col, {LineRole::GoodsId, LineRole::RemainNum, LineRole::HoldNum, LineRole::UnitPrice, LineRole::Amt, LineRole::FitPrice}))
            editable = false;
        if (s.mode == u'E' && ((col == LineRole::GoodsName && s.saved) || omIn(col, {LineRole::Unit, LineRole::Pattern, LineRole::Color, LineRole::Origin})))
            editable = false;
    } else if (omIn(col, {LineRole::GoodsName, LineRole::Unit, LineRole::Pattern, LineRole::Color, LineRole::Origin, LineRole::RemainNum, LineRole::HoldNum, LineRole::UnitPrice, LineRole::Amt,
                          LineRole::FitPrice})) {
        editable = false;
    }
    if (omIn(col, {LineRole::BatchNo, LineRole::CreateDate, LineRole::LowestPrice, LineRole::RefPrice, LineRole::PriorPrice, LineRole::CostPrice, LineRole::Profit}))
        editable = false;
    if (s.cacuAgio && col == LineRole::UnitPrice)
        editable = true;
    // A saved line keeps its goods code, bar code and store in mode E. A line added during the
    // edit is not saved yet, so those cells are still open unless another rule closes them.
    if (s.mode == u'E') {
        if (s.saved && omIn(col, {LineRole::GoodsId, LineRole::BarNo, LineRole::StoreName}))
            editable = false;
        if (col == LineRole::Num && s.x4)
            editable = false;
    }
    if (s.wo && omIn(col, {LineRole::PriceBefore, LineRole::Agio, LineRole::UnitPrice}))
        editable = false;
    if (s.transfer && omIn(col, {LineRole::StoreId, LineRole::StoreName}))
        editable = false;
    return editable;
}

// The key is judged together with the text already in the cell. Only the quantity may follow the
// signed rule, and only when signedNum is set; prices, rates and points use the unsigned one. The
// goods code refuses typing once the row has a name, and the store name refuses it at all times.
bool OutKeyAccepted(LineRole col, QChar key, const QString& text, const OutKeyState& k)
{
    if (col == LineRole::Num)
        return k.signedNum ? !TMVarsFormat::IsBadSignedNumKey(key, text) : !TMVarsFormat::IsBadNumKey(key, text);
    if (omIn(col, {LineRole::LowestPrice, LineRole::RefPrice, LineRole::PriceBefore, LineRole::Agio, LineRole::TaxRate, LineRole::UnitPrice, LineRole::ProtectMonth, LineRole::Score,
                   LineRole::InvoiceNum}))
        return !TMVarsFormat::IsBadNumKey(key, text);
    if ((col == LineRole::GoodsId && k.hasName) || col == LineRole::StoreName)
        return false;
    return true;
}

// Returns what Enter should do and leaves the moving, searching and messages to the caller. A
// target column is filled in only for ToColumn, and a text only when the user has to be told
// something.
OutEnter OutEnterIn(LineRole col, const OutEnterState& s)
{
    // Without a visibility callback every column counts as shown, so the jumps below then go to
    // their first choice.
    const auto shown = [&s](LineRole c) { return !s.shown || s.shown(c); };
    switch (col) {
    case LineRole::BarNo:
        if (!s.selfNoOnScan && !s.text.isEmpty())
            return {OutEnterAction::Lookup};
        return {OutEnterAction::Stay};
    case LineRole::GoodsId:
        return {OutEnterAction::PickGoods};
    case LineRole::GoodsName:
        return {s.text.isEmpty() ? OutEnterAction::PickGoods : OutEnterAction::NameSearch};
    case LineRole::Agio:
    case LineRole::UnitPrice:
    case LineRole::TaxRate:
        if (s.text.isEmpty())
            return {OutEnterAction::NextColumn};
        if (shown(LineRole::InvoiceNum))
            return {OutEnterAction::ToColumn, LineRole::InvoiceNum};
        return {OutEnterAction::NextRow};
    case LineRole::StoreName:
        return {OutEnterAction::PickStore};
    case LineRole::Unit:
        return {OutEnterAction::ToColumn, shown(LineRole::Color) ? LineRole::Color : LineRole::Num};
    case LineRole::Color:
        return {OutEnterAction::ToColumn, LineRole::Num};
    case LineRole::Num:
    // Quantity and price before share one chain of tests: an empty cell stays, then comes the sign
    // of a return, then the typed-price mode, and only then the ordinary path. The two columns
    // part ways near the end.
    case LineRole::PriceBefore: {
        if (s.text.isEmpty())
            return {OutEnterAction::Stay};
        // The quantity is examined even when Enter was pressed in the price cell, so a return with
        // quantity 3 is held back from either column, while -3 goes on.
        if (s.returnKind && !s.quantity.contains(QLatin1Char('-')))
            return {OutEnterAction::Stay, LineRole::Count_, QStringLiteral("若是退货，请输入负数！")};
        // When the discount follows a typed price, a price before of 12.5 sends the cursor
        // straight to UnitPrice. If it is blank or 0 there is nothing to derive a discount from,
        // so the quantity leads to PriceBefore and PriceBefore leads to Agio.
        if (s.cacuAgio) {
            const QString p = s.priceBefore.trimmed();
            if (!p.isEmpty() && p != QLatin1String("0"))
                return {OutEnterAction::ToColumn, LineRole::UnitPrice};
            return {OutEnterAction::ToColumn, col == LineRole::Num ? LineRole::PriceBefore : LineRole::Agio};
        }
        if (col == LineRole::Num) {
            if (!shown(LineRole::PriceBefore) || s.wo)
                return {OutEnterAction::NextRow};
            return {OutEnterAction::ToColumn, LineRole::PriceBefore};
        }
        if (s.gotoAgio && shown(LineRole::Agio))
            return {OutEnterAction::ToColumn, LineRole::Agio};
        if (shown(LineRole::InvoiceNum))
            return {OutEnterAction::ToColumn, LineRole::InvoiceNum};
        return {OutEnterAction::NextRow};
    }
    case LineRole::Origin:
    case LineRole::BatchNo:
    case LineRole::CreateDate:
    case LineRole::OBatNo:
    case LineRole::RowRemark:
    case LineRole::ProtectMonth:
    case LineRole::Score:
    case LineRole::InvoiceNum:
        return {OutEnterAction::NextRow};
    default:
        return {OutEnterAction::NextColumn};
    }
}

// Picks the goods list by letter and builds the condition to go with it. Every fragment begins
// with "and", so the query that takes it must already have a condition in front. Values pass
// through Quote, whereas substrMaterial2 is placed as it is and has to be a complete argument list
// for substring.
OutGoodsPick OutGoodsPickFor(const TSysPara& p, const OutGoodsPickState& s)
{
    const bool permit = omYes(p.PermitOut);
    const QString service = omYes(p.Store_Fix)
                                ? QStringLiteral(" and substring(") + s.substrMaterial2 + QStringLiteral(")<>'FW' ")
                                : QString();
    // The stock lists ('A', 'K') hold only goods with stock left, so no lot condition is added
    // for it; the audit condition applies to the lots they sum.
    QString audit;
    if (!permit && omYes(p.Need_InAudit))
        audit += QStringLiteral(" and (Audit_State='V' or Audit_State='通过') ");
    // Goods need not come from stock when OutRemainNum is off or the document is a return. A
    // return, or a PermitOut setting, then takes list M with the service condition alone;
    // otherwise OutMateFromDic chooses between M and A.
    if (!omYes(p.OutRemainNum) || s.returnDoc) {
        if (!permit && !s.returnDoc)
            return {omYes(p.OutMateFromDic) ? QLatin1Char('M') : QLatin1Char('A'), audit + service};
        return {QLatin1Char('M'), service};
    }
    QString filter = audit + service;
    // The target store of a transfer is excluded, so that goods cannot be picked from the store
    // they are going to.
    if (s.transfer)
        filter += QStringLiteral(" and StorePos_ID<>") + SQLLang.Quote(s.targetStore) + QLatin1Char(' ');
    // A chosen store narrows the list only while its box is shown and filled, and PermitOut lifts
    // that limit. The unit condition after it is added in every case.
    if (!permit && s.storeShown && !s.store.trimmed().isEmpty())
        filter += QStringLiteral(" and StorePos_ID=") + SQLLang.Quote(s.store.trimmed()) + QLatin1Char(' ');
    filter += QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(s.unit) + QLatin1Char(' ');
    return {QLatin1Char('K'), filter};
}

// Kind D offers just the types 02 and 04, and a return, Y, leaves out only 00, so those two can
// still be chosen there. The remaining kinds exclude all three. A client whose type is null
// matches none of these conditions, since SQL comparisons with null are not true.
QString ClientTypeFilter(QChar outKind)
{
    // The two branch types in brackets, so that the unit condition before them still holds.
    if (outKind == u'D')
        return QStringLiteral(" and (ClientType_ID='02' or ClientType_ID='04')  ");
    if (outKind == u'Y')
        return QStringLiteral(" and ClientType_ID<>'00' ");
    return QStringLiteral(" and ((ClientType_ID<>'00') and (ClientType_ID<>'02') and (ClientType_ID<>'04')) ");
}

// Counts from 1, so GoodsName gives 3 and Amt gives 15. A role without a row, such as Count_,
// gives -1, which must not be used as an index.
int OutColumnOf(LineRole role)
{
    const QList<OutColumnRule>& cols = OutColumns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].role == role)
            return i + 1;
    return -1;
}

}  // namespace sales
