/*
 * Reads a saved sales-out from the database into a draft without touching any window. The first
 * row supplies the header and each row supplies a line; further passes add current stock,
 * averages, points, money and split payments. The order matters: the stock pass needs the source
 * paper found in the header, and the points need the client type. What the caller's view shows
 * decides which stock rule applies and whether reserved quantities, rebate and points are filled.
 */
#include "sales/outmemoloader.h"

#include <QSet>
#include <optional>
#include <utility>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

// A column the record lacks gives an empty text, and so does a null value, so callers cannot tell
// the two apart.
QString loaderText(const QSqlRecord& r, const char* field)
{
    const int i = r.indexOf(QString::fromLatin1(field));
    return i < 0 ? QString() : r.value(i).toString();
}

// For codes and keys that are compared with literals: padding blanks from the database would make
// those comparisons fail.
QString loaderTrim(const QSqlRecord& r, const char* field) { return loaderText(r, field).trimmed(); }

// The line cells of one row of V_aOutMemo, as the window's grid holds them.
DocLine loaderLine(const QSqlRecord& r)
{
    DocLine l;
    // The bar code cell is filled only with ScanBar "Y"; SelfNoOnScan then decides whether it
    // shows SelfDef_No or Bar_No.
    if (SysPara.ScanBar == QLatin1String("Y"))
        l.set(LineRole::BarNo, SysPara.SelfNoOnScan == QLatin1String("Y") ? loaderText(r, "SelfDef_No") : loaderText(r, "Bar_No"));
    // Retail_Price becomes the price before discount and Out_UnitPrice the price charged. The old
    // quantity and price are copied from the formatted cells afterwards, so a line nobody edits
    // holds identical texts in both places.
    l.set(LineRole::GoodsId, loaderText(r, "Material_ID"))
        .set(LineRole::GoodsName, loaderText(r, "Material_Name"))
        .set(LineRole::Unit, loaderText(r, "MaterialUnit_Name"))
        .set(LineRole::Pattern, loaderText(r, "Material_Pattern"))
        .set(LineRole::Color, loaderText(r, "Color_Name"))
        .set(LineRole::Origin, loaderText(r, "Create_Addr"))
        .set(LineRole::RowRemark, loaderText(r, "Row_Remark"))
        .set(LineRole::OBatNo, loaderText(r, "OBat_No"))
        .set(LineRole::StoreId, loaderText(r, "OStorePos_ID"))
        .set(LineRole::StoreName, loaderText(r, "StorePos_Name"))
        .set(LineRole::ProtectMonth, TMVarsFormat::FormatNumNoZero(loaderText(r, "Protect_Month")))
        .set(LineRole::Score, TMVarsFormat::FormatAmtPlain(loaderText(r, "Score_Amt")))
        .set(LineRole::BatchNo, loaderText(r, "Batch_No"))
        .set(LineRole::CreateDate, loaderText(r, "Create_Date"))
        .set(LineRole::Num, TMVarsFormat::FormatNum(loaderText(r, "PerOut_Num")))
        .set(LineRole::LowestPrice, TMVarsFormat::FormatAmtPlain(loaderText(r, "Lowest_Amt")))
        .set(LineRole::RefPrice, TMVarsFormat::FormatAmtPlain(loaderText(r, "RefPrice")))
        .set(LineRole::PriceBefore, TMVarsFormat::FormatAmtPlain(loaderText(r, "Retail_Price")))
        .set(LineRole::Agio, TMVarsFormat::FormatNum(loaderText(r, "Out_Agio")))
        .set(LineRole::TaxRate, TMVarsFormat::FormatNum(loaderText(r, "Out_Tax")))
        .set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(loaderText(r, "Out_UnitPrice")))
        .set(LineRole::CostPrice, TMVarsFormat::FormatAmtPlain(loaderText(r, "Cost_Price")))
        .set(LineRole::ListNo, loaderTrim(r, "outList_No"))
        .set(LineRole::InWareNo, loaderTrim(r, "OutInWare_No"))
        .set(LineRole::LineKey, loaderTrim(r, "Order_ID"));
    // What the modified save compares against.
    l.set(LineRole::OldNum, l.text(LineRole::Num)).set(LineRole::OldPrice, l.text(LineRole::UnitPrice));
    return l;
}

} // namespace

// Expects a fresh result object: lines and payments are appended, and fields whose condition is
// not met keep what they held. False means that the main query or the split payment query could
// not be opened; in the second case the header and lines are already filled, so a caller should
// not use a result returned with false.
bool LoadOutMemo(const QString& unit, const QString& number, const OutMemoLoadView& view, OutMemoLoaded& out)
{
    SalesOutDraft& d = out.draft;
    d.outBaseNo = number;
    const QVariantList key{unit, number};
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select * from V_aOutMemo where ComUnit_ID = ? and OutBase_No=? order by RowNo "), key))
        return false;
    bool first = true;
    while (q.next()) {
        const QSqlRecord r = q.record();
        // Header values are taken from the row with the lowest RowNo; the later rows add just
        // their line.
        if (first) {
            first = false;
            d.cacuAgio = loaderTrim(r, "AutoAgio_State") == QLatin1String("Y");
            d.clientTypeId = loaderTrim(r, "ClientType_ID");
            out.clientTypeName = loaderTrim(r, "ClientType_Name");
            d.clientId2 = loaderTrim(r, "Client_ID2");
            d.clientName = loaderTrim(r, "Client_Name");
            out.leaguerCard = loaderTrim(r, "Leaguer_Card");
            out.oBillTypeName = loaderTrim(r, "oBillType_Name");
            d.docTypeCode = loaderTrim(r, "oBillType_ID");
            // The default is set before the test for a transfer, so a document without a type is
            // treated as type 1.
            if (d.docTypeCode.isEmpty())
                d.docTypeCode = QStringLiteral("1");
            // A transfer keeps its target store in the client columns.
            if (d.docTypeCode == QLatin1String("2"))
                d.storePosId2 = d.clientId2;
            d.storePosId = TMVarsFormat::ZeroToEmpty(loaderTrim(r, "OStorePos_ID"));
            d.amtModeId = loaderTrim(r, "AmtMode_ID");
            d.amtModeName = loaderTrim(r, "AmtMode_Name");
            out.cardPayment = d.amtModeId == QLatin1String("-1");
            d.oBizTypeId = TMVarsFormat::ZeroToEmpty(loaderTrim(r, "oBizType_ID"));
            out.bizReturn = d.oBizTypeId == QLatin1String("5");
            d.getDays = loaderTrim(r, "Get_Days");
            // The source paper: contract, then reservation, then quotation; the last one found wins.
            const std::pair<const char*, QString> papers[] = {{"Pact_No", QStringLiteral("合同编号")},
                                                              {"Hold_No", QStringLiteral("预留单号")},
                                                              {"Price_No", QStringLiteral("报价单号")}};
            // There is no break, so a later paper overwrites an earlier one: with both Pact_No and
            // Hold_No filled, the label becomes 预留单号 with the Hold_No number. Label and number are
            // used again below to look up the reserved quantity.
            for (const auto& [field, label] : papers)
                if (!loaderTrim(r, field).isEmpty()) {
                    d.paperLabel = label;
                    d.paperNo = loaderTrim(r, field);
                    d.paperPanelVisible = true;
                }
            // The view delivers 是 or an empty text here, not the stored Y. QSqlRecord finds field
            // names without regard to case, so the spelling of the name need not match the view's.
            d.isInvoice = loaderTrim(r, "IS_Invoice") == QStringLiteral("是");
            if (SysPara.ViewTraffic == QLatin1String("Y")) {
                d.trafficModeId = TMVarsFormat::ZeroToEmpty(loaderTrim(r, "TrafficMode_ID"));
                d.trafficToAmt = loaderTrim(r, "Traffic_ToAmt") == QStringLiteral("是");
                d.trafficFee = TMVarsFormat::FormatAmtPlain(loaderText(r, "Traffic_Fee"));
            }
        }
        d.lines.append(loaderLine(q.record()));
    }
    // Releases the result before the stock queries that follow.
    q.finish();

    // Stock: first in, first out unless the allocation is by batch; each goods and store (and batch)
    // shows it on its last line only (the window's own load: see stockOncePerGoods).
    const QString arith = SysPara.OutArith.trimmed();
    // The two modes differ for values other than F and B. With an empty setting, stockOncePerGoods
    // gives stock by batch, while the other mode gives stock by goods and store.
    const bool byBatch = view.stockOncePerGoods ? arith != QLatin1String("F") : arith == QLatin1String("B");
    for (DocLine& l : d.lines) {
        const QString goods = l.text(LineRole::GoodsId).trimmed(), store = l.text(LineRole::StoreId).trimmed();
        const std::optional<QString> stock = byBatch ? TDBVarStock::GetBatchStockNum(goods, store, l.text(LineRole::BatchNo).trimmed())
                                                     : TDBVarStock::GetStockNum(goods, store);
        // A stock figure that could not be had is formatted from an empty text, so the load goes
        // on.
        l.set(LineRole::RemainNum, TMVarsFormat::FormatNum(stock.value_or(QString())));
        if (view.holdShown)
            l.set(LineRole::HoldNum, TMVarsFormat::FormatNum(TDBVarStock::GetHoldNum(goods, store, d.paperLabel, d.paperNo).value_or(QString())));
        // A rebate line needs the name 客户返利, a goods code starting with FW in either case, and a
        // price other than 0. The rebate is the price with its sign turned, so -50 is kept as 50;
        // with several such lines the last one counts.
        const double price = TMVarsFormat::SafeStrToFloat(l.text(LineRole::UnitPrice));
        if (view.clientPrizeShown && price != 0 && l.text(LineRole::GoodsName).trimmed() == QStringLiteral("客户返利")
            && goods.left(2).toUpper() == QLatin1String("FW"))
            d.clientPrize = TMVarsFormat::FormatAmtPlain(-price);
    }
    QSet<QString> seen;
    for (int i = int(d.lines.size()) - 1; i >= 0; --i) {
        DocLine& l = d.lines[i];
        const QString goods = l.text(LineRole::GoodsId).trimmed(), store = l.text(LineRole::StoreId).trimmed();
        // The condition does not depend on the line, so in this case the loop ends at once and
        // every line keeps its batch stock.
        if (view.stockOncePerGoods && arith != QLatin1String("F"))
            break;
        // For goods A01, batch B7 and store 3 the key is A01 with stockOncePerGoods, A01(B7)3 by
        // batch, and A01(3) otherwise.
        const QString k = view.stockOncePerGoods ? goods
                          : byBatch ? goods + QLatin1Char('(') + l.text(LineRole::BatchNo).trimmed() + QLatin1Char(')') + store
                                    : goods + QLatin1Char('(') + store + QLatin1Char(')');
        if (seen.contains(k))
            l.set(LineRole::RemainNum, QString());
        seen.insert(k);
    }

    // The averages cover all lines of the document; if the query fails, both texts stay as they
    // were.
    QSqlQuery avg(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(avg, QStringLiteral("select avg(Out_Agio),avg(Out_Tax) from aOutMemo where ComUnit_ID = ? and OutBase_No=?"),
                           key)
        && avg.next()) {
        out.avgAgio = TMVarsFormat::FormatNum(avg.value(0).toString());
        out.avgTax = TMVarsFormat::FormatNum(avg.value(1).toString());
    }
    avg.finish();

    const QString type = d.clientTypeId;
    out.companyClient = type == QLatin1String("02") || type == QLatin1String("04");
    // The points panel needs all four: no company client, points shown in the view, HideScore not
    // "Y", and a client type other than 00.
    out.scorePanel = !out.companyClient && view.pointsShown && SysPara.HideScore != QLatin1String("Y")
                     && type != QLatin1String("00");
    QSqlQuery row1(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(row1,
                           QStringLiteral(" select Individual_Integral,Product_AddCent,Enlist_AddCent,Halve_Enjoyment,Other_AddCent,"
                                          "Integral_Consume,Balance_Integral,OReal_Amt from aOutMemo where OutBase_No=? "
                                          " and ComUnit_ID=? and RowNo=1 "),
                           {number, unit})
        && row1.next()) {
        if (out.scorePanel) {
            // The targets stand in the order of the selected columns, 0 to 6, with OReal_Amt as
            // column 7. A column inserted in the statement must be inserted here at the same
            // place, or the values shift into the wrong fields.
            QString* points[] = {&d.individualIntegral, &d.productAddCent, &d.enlistAddCent, &d.halveEnjoyment,
                                 &d.otherAddCent,       &d.integralConsume, &d.balanceIntegral};
            for (int i = 0; i < 7; ++i)
                *points[i] = TMVarsFormat::FormatAmtPlain(row1.value(i).toString());
        }
        d.oRealAmt = TMVarsFormat::FormatAmtPlain(row1.value(7).toString());
        row1.finish();
    } else {
        d.oRealAmt = TMVarsFormat::FormatAmtPlain(QString());
    }

    // Split payments: one row per payment method of the document.
    const QString splits = TMVarsSql::SqlText(
        QStringLiteral("select count(*) from aOtherAmtMode where OutBase_No=? and ComUnit_ID=?"), {number, unit});
    // The count arrives as text; an empty answer is treated like "0", leaving the document with
    // its single payment method.
    if (!splits.isEmpty() && splits != QLatin1String("0")) {
        d.otherAmtMode = true;
        QSqlQuery p(TMVarsSql::Connection());
        if (!TMVarsSql::OpenSql(p, QStringLiteral("select * from V_aOtherAmtMode where OutBase_No=? and ComUnit_ID=? order by RowNo "),
                                {number, unit}))
            return false;
        while (p.next()) {
            const QSqlRecord r = p.record();
            d.payments.append(PaymentRow{loaderText(r, "AmtMode_Name"), loaderText(r, "AmtMode_ID"),
                                         TMVarsFormat::FormatAmtPlain(loaderText(r, "Real_Amt")), loaderText(r, "Remark")});
        }
        p.finish();
    }
    // Also returned when no row matched, so a caller that needs a document has to look at whether
    // the draft has lines.
    return true;
}

} // namespace sales
