/*
 * Holds the rules and queries behind the line commands, apart from the window's controls. Callers
 * pass in texts, numbers or DocLine values and get back a decision, a list or a finished text;
 * writing to the grid is left to them. Queries that fail to open give the same empty result as
 * queries without rows. GoodsStores and LineStoreCopies belong together: the one leaves out the
 * first store's stock because the other does not look at it.
 */
#include "sales/outmemolinelogic.h"

#include <QSqlQuery>

#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"

namespace sales {

namespace {

const QString kBreak = QStringLiteral("\r\n");

}  // namespace

// The order counts: a line already kept in the small unit is refused before the pack size is
// looked at. With small unit 片, a line in 片 is refused, while one in 盒 with pack size 10 opens the
// dialog. A blank small unit never refuses.
SplitUnitStep SplitUnitCheck(const QString& tinyUnit, const QString& lineUnit, const QString& packNum)
{
    const QString tiny = tinyUnit.trimmed();
    if (!tiny.isEmpty() && tiny == lineUnit.trimmed())
        return SplitUnitStep::Refuse;
    if (TMVarsFormat::SafeStrToFloat(packNum) == 0)
        return SplitUnitStep::AskIncomplete;
    return SplitUnitStep::Open;
}

QStringList SplitUnitHints(const QString& tinyUnit, const QString& midUnit, const QString& goodsWord)
{
    const QString q = QStringLiteral("\"");
    return {QStringLiteral("1、将小单位") + q + tinyUnit + q + QStringLiteral("换算成中单位") + q + midUnit + q
                + QStringLiteral("出库。例：入库1盒，出库6片，") + QStringLiteral("1盒含10片(小包装数=10)，则换算后出库数量为0.6，即0.6盒。"),
            QStringLiteral("2、同一") + goodsWord + QStringLiteral("要么入库拆零，要么出库拆零，不能出入库都拆零。")
                + QStringLiteral("入库拆零表示以小单位为计量单位进行核算，出库拆零表示以中单位为计量单位进行核算。")};
}

// Asks again until the answer is a number or the user cancels. On false, value is untouched, so
// callers must return without using it.
bool AskNumber(const QString& prompt, const QString& emptyText, double& value)
{
    for (;;) {
        QString text;
        if (TMVarsMsg::InputBox(prompt, text, QLatin1Char('S'), 20) != 1)
            return false;
        const QString t = text.trimmed();
        if (t.isEmpty()) {
            TMVarsMsg::ShowInfo(emptyText);
            continue;
        }
        // CheckNumLimit takes a lone sign or point for 0; they are no number here.
        bool ok = false;
        QString plain = t;
        plain.remove(QLatin1Char(','));
        const double v = plain.toDouble(&ok);
        if (!ok || !TMVarsFormat::CheckNumLimit(t)) {
            TMVarsMsg::ShowError(QStringLiteral("输入错误，请输入正确的数字！"));
            continue;
        }
        value = v;
        return true;
    }
}

// Changes the lines in place and returns their places in the list, not their grid rows.
QList<int> MultiplyQuantities(DocLines& lines, double doses)
{
    QList<int> changed;
    for (int i = 0; i < lines.size(); ++i) {
        // A blank quantity stays blank instead of turning into 0, and the line is not reported as
        // changed.
        if (lines[i].text(LineRole::Num).trimmed().isEmpty())
            continue;
        lines[i].set(LineRole::Num, TMVarsFormat::FormatAmtPlain(lines[i].num(LineRole::Num) * doses));
        changed << i;
    }
    return changed;
}

// Factor times quantity, price before discount and discount: 1.5 × 2 × 10 × 0.9 gives 27. A 0 in
// one of them gives 0 points.
QString PointsByFactor(const DocLine& line, double factor)
{
    return TMVarsFormat::FormatAmtPlain(factor * line.num(LineRole::Num) * line.num(LineRole::PriceBefore)
                                        * line.num(LineRole::Agio));
}

QStringList SupplyPrices(const QString& goods, const QString& batch, const QString& unit)
{
    QStringList prices;
    QSqlQuery q(TMVarsSql::Connection());
    // Prices of 0 or less are left out, and equal ones are listed once.
    if (TMVarsSql::OpenSql(q, QStringLiteral("select distinct Unit_Price from aAuditor where Material_ID=? and Unit_Price>0 "
                                             "and Batch_No=? and ComUnit_ID=? "),
                           {goods, batch, unit}))
        while (q.next())
            prices << q.value(0).toString();
    q.finish();
    return prices;
}

QString SupplyPriceList(const QStringList& prices)
{
    QString list;
    for (const QString& p : prices)
        list += TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(p) * 1.1) + QStringLiteral(";  ");
    return list;
}

// With a rowCount of 6 the lines are rows 1 to 5: 3 is accepted, 9 is TooFar with 5 as the limit,
// and 0, abc or a number too large for an int are Bad. Blank text gives the default result.
GoToRow GoToRowFor(const QString& text, int rowCount)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1)
        return {GoToRow::Bad, 0};
    const int last = rowCount - 1;
    if (n > last)
        return {GoToRow::TooFar, last};
    return {GoToRow::Row, n};
}

QList<StoreStock> GoodsStores(const QString& goods, const QString& unit, bool permitOut)
{
    // The stores named once each; a store without a row of its own keeps a blank name.
    QString sql = QStringLiteral("select distinct a.StorePos_ID, s.StorePos_Name from aAuditor a "
                                 "left join aStorePos s on s.StorePos_ID=a.StorePos_ID and s.ComUnit_ID=a.ComUnit_ID "
                                 "where a.Material_ID=? and a.ComUnit_ID=? ");
    // Unless issuing without stock is permitted, only stores with a batch not yet used up are
    // listed.
    if (!permitOut)
        sql += QStringLiteral(" and a.In_Num>a.Out_Num ");
    QList<StoreStock> stores;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, sql, {goods, unit}))
        while (q.next())
            stores.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), 0});
    q.finish();
    // Starts at 1: the first store takes the line whatever its stock, so no lookup is made for it
    // and its stock stays 0. A store for which no figure comes back also keeps 0 and gets no copy.
    for (int i = 1; i < stores.size(); ++i)
        if (const auto n = TDBVarStock::GetStockNum(goods, stores[i].id))
            stores[i].stock = TMVarsFormat::SafeStrToFloat(*n);
    return stores;
}

// Stores A, B with 3 in stock and C with 0 give two lines: the original on A and a copy on B
// showing a stock of 3. The result has at least one line.
DocLines LineStoreCopies(const DocLine& line, const QList<StoreStock>& stores)
{
    if (stores.isEmpty())
        return {line};
    DocLine first = line;
    first.set(LineRole::StoreId, stores.first().id).set(LineRole::StoreName, stores.first().name);
    DocLines out{first};
    for (int i = 1; i < stores.size(); ++i) {
        // The small margin keeps rounding remainders from counting as stock.
        if (stores[i].stock <= 0.000001)
            continue;
        DocLine copy = first;
        // The copy has no grid row yet, hence 0; the caller names the row when it writes it.
        // Everything not set here, the quantity included, is the same as on the first line.
        copy.row = 0;
        copy.set(LineRole::StoreId, stores[i].id)
            .set(LineRole::StoreName, stores[i].name)
            .set(LineRole::RemainNum, TMVarsFormat::FormatNum(stores[i].stock));
        out << copy;
    }
    return out;
}

QString OutHelpText(const OutHelpEnv& env)
{
    QString t;
    const auto line = [&t](const QString& s) { t += s + kBreak; };
    if (env.charge) {
        line(QStringLiteral("F1：              收现"));
        line(QStringLiteral("F9：              打印Pos机小票"));
        line(QStringLiteral("找零 ＝ 金额合计 － 收现"));
    }
    line(QStringLiteral("F2：              弹出代码选择框"));
    line(QStringLiteral("F5：              保存"));
    line(QStringLiteral("F4：              锁定屏幕"));
    if (env.insertShown) {
        line(QStringLiteral("Alt + Insert：插入一行"));
        line(QStringLiteral("Alt + Delete：删除一行"));
    }
    if (env.agioShown)
        line(env.agioWord + QStringLiteral("：              范围为 0 到 1，如：0.8 表示打 8 折"));
    if (env.returnDoc) {
        line(QStringLiteral("换货时请先退货，然后再新建所需要的货物。"));
        // Ends without a line break, which is why the repair text below begins with one of its
        // own.
        t += QStringLiteral("退货时数量必须录入负数。");
    }
    if (env.repair && !env.storeFix)
        t += kBreak + QStringLiteral("维修费请录在出库配件明细之后，打印结算清单时就会相应的打出！") + kBreak
             + QStringLiteral("选择配件时如果没有维修费，可通过新建服务项目来建立维修费。");
    return t;
}

void ShowGoodsRemark(const QString& goodsCode)
{
    // Does nothing unless the setting is Y and there is a goods code, which saves looking up the
    // remark.
    if (SysPara.OutPopDicRemark.trimmed() != QLatin1String("Y") || goodsCode.trimmed().isEmpty())
        return;
    const QString remark = OutGoodsRemark(goodsCode);
    if (!remark.trimmed().isEmpty())
        TMVarsMsg::ShowWarning(remark);
}

}  // namespace sales
