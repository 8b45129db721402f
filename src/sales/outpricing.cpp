#include "sales/outpricing.h"

#include <QSqlQuery>
#include <cmath>

#include "core/msghost.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

bool prYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

double prNum(QString text)
{
    text.remove(QLatin1Char(','));
    return TMVarsFormat::SafeStrToFloat(text);
}

const QString kPrAgioExample = QStringLiteral("值必须>0！示例：0.88表示打八八折。");

}  // namespace

OutPriceKind OutPriceKindFor(const QString& bizId, const QString& bizName, bool shortRule)
{
    const QString job = SysPara.JobPriceSale.trimmed();
    if (bizId.trimmed() == QLatin1String("1") || bizName.contains(QStringLiteral("优惠")) || job == QLatin1String("Y"))
        return OutPriceKind::Job;
    if ((!shortRule && job == QLatin1String("L")) || bizName.contains(QStringLiteral("直销")) || bizName.contains(QStringLiteral("最低")))
        return OutPriceKind::Lowest;
    return OutPriceKind::Retail;
}

QString OutPriceFor(const QString& bizId, const QString& bizName, double job, double retail, double lowest)
{
    switch (OutPriceKindFor(bizId, bizName)) {
    case OutPriceKind::Job: return TMVarsFormat::FormatAmtPlain(job);
    case OutPriceKind::Lowest: return TMVarsFormat::FormatAmtPlain(lowest);
    case OutPriceKind::Retail: break;
    }
    return TMVarsFormat::FormatAmtPlain(retail);
}

QString OutPriceTitle(const QString& bizId, const QString& bizName)
{
    if (bizName.trimmed().isEmpty())
        return {};
    switch (OutPriceKindFor(bizId, bizName, true)) {
    case OutPriceKind::Job: return QStringLiteral("批发价");
    case OutPriceKind::Lowest: return QStringLiteral("最低售价");
    case OutPriceKind::Retail: break;
    }
    return QStringLiteral("零售价");
}

bool RepriceByBizType(QList<SalesOutLine>& lines, const QString& bizId, const QString& bizName, const QString& col11Title,
                      bool simple)
{
    double sum = 0;
    for (const SalesOutLine& l : lines)
        if (!l.cell(colName).trimmed().isEmpty())
            sum += prNum(l.cell(colRetailPrice));
    if (sum == 0)
        return false;
    if (TMVarsMsg::AskWarning(QStringLiteral("所有记录都将被更新为") + col11Title + QStringLiteral("，继续吗？")) != IDYES)
        return false;
    QString column = QStringLiteral("Retail_Price");
    const OutPriceKind kind = OutPriceKindFor(bizId, bizName, true);
    if (kind == OutPriceKind::Job)
        column = QStringLiteral("Job_Price");
    else if (kind == OutPriceKind::Lowest)
        column = QStringLiteral("Lowest_Amt");
    for (SalesOutLine& l : lines) {
        if (l.cell(colName).trimmed().isEmpty())
            continue;
        const QString sql = QStringLiteral("select ") + column + QStringLiteral(" from aMaterial where ")
                            + (simple ? QStringLiteral("Material_Name=?") : QStringLiteral("Material_ID=?"));
        const QString price =
            TMVarsSql::SqlText(sql, {simple ? l.cell(colName).trimmed() : l.cell(colGoods).trimmed()});
        l.set(colRetailPrice, TMVarsFormat::FormatAmtPlain(price));
    }
    return true;
}

void SetLineAgioTaxPoints(SalesOutLine& l, const QString& totalAgio, const QString& outTax)
{
    const bool named = !l.cell(colName).trimmed().isEmpty();
    if (named && l.cell(colAgio).trimmed().isEmpty())
        l.set(colAgio, totalAgio.trimmed().isEmpty() ? QStringLiteral("1.0") : totalAgio.trimmed());
    if (named && l.cell(colTax).trimmed().isEmpty() && !outTax.trimmed().isEmpty())
        l.set(colTax, outTax);
    const double qty = TMVarsFormat::SafeStrToFloat(l.cell(colNum));
    const double agio = TMVarsFormat::SafeStrToFloat(l.cell(colAgio));
    const double amount = qty * TMVarsFormat::SafeStrToFloat(l.cell(colRetailPrice)) * agio;
    const double rate = TMVarsFormat::SafeStrToFloat(SysPara.ScoreRate);
    double points = rate > 0 ? amount / rate : amount;
    if (prYes(SysPara.EverySRate)) {
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Mate_ScoreRate,Mate_ScoreFix from aMaterial where Material_ID=?"),
                               {l.cell(colGoods).trimmed()})
            && q.next()) {
            const double own = q.value(0).toDouble();
            const double fix = q.value(1).toDouble();
            if (own > 0)
                points = amount / own;
            else if (fix > 0)
                points = fix * qty * agio;
        }
        q.finish();
    }
    l.set(colScore, TMVarsFormat::FormatAmtPlain(points));
}

void ApplyLineAgio(SalesOutLine& l, const QString& docTypeCode, const QString& totalAgio, const QString& outTax)
{
    if (prYes(SysPara.CacuAgio)) {
        SetLineAgioTaxPoints(l, totalAgio, outTax);
        l.set(colPrice, TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(l.cell(colRetailPrice))
                                                     * TMVarsFormat::SafeStrToFloat(l.cell(colAgio))));
    }
    if (docTypeCode == QLatin1String("3")) {
        l.set(colRetailPrice, QString()).set(colPrice, QString()).set(colAgio, QStringLiteral("1.0")).set(colTax, QString());
    }
}

bool ApplyTotalAgio(QList<SalesOutLine>& lines, const QString& agio, bool restrictWO)
{
    if (restrictWO) {
        TMVarsMsg::ShowInfo(QStringLiteral("权限不够，禁止修改销售单价和打折，请与超级管理员联系"));
        return false;
    }
    const QString text = agio.trimmed();
    if (text.isEmpty())
        return false;
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        return false;
    }
    if (prNum(text) <= 0) {
        TMVarsMsg::ShowWarning(SysPara.AgioTitle + kPrAgioExample);
        return false;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("当前单据的所有") + SysPara.AgioTitle + QStringLiteral("都将被设置为") + text
                              + QStringLiteral("，继续吗？"))
        != IDYES)
        return false;
    for (SalesOutLine& l : lines)
        if (!l.cell(colName).trimmed().isEmpty())
            l.set(colAgio, text);
    return true;
}

bool ApplyTaxToAll(QList<SalesOutLine>& lines, QString& tax)
{
    if (tax.trimmed().isEmpty())
        tax = QStringLiteral("0");
    const QString text = tax.trimmed();
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        return false;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("当前单据的所有税率都将被设置为") + text + QStringLiteral("，继续吗？")) != IDYES)
        return false;
    for (SalesOutLine& l : lines)
        if (!l.cell(colName).trimmed().isEmpty())
            l.set(colTax, text);
    return true;
}

void ApplyLastSalePrice(SalesOutLine& l, const QString& client, bool col27Shown)
{
    const QString goods = l.cell(colGoods).trimmed();
    if (col27Shown) {
        const auto last = TDBVarStock::GetLastSalePrice(client.trimmed(), goods);
        l.set(colPriorPrice, last.value_or(QString()));
    }
    if (!prYes(SysPara.PriorPriceGet))
        return;
    if (col27Shown) {
        if (!l.cell(colPriorPrice).trimmed().isEmpty())
            l.set(colRetailPrice, l.cell(colPriorPrice));
        return;
    }
    const auto last = TDBVarStock::GetLastSalePrice(client.trimmed(), goods);
    if (last && !last->trimmed().isEmpty())
        l.set(colRetailPrice, *last);
}

void FillCatalogPrices(const SalesOutDraft& d, const QString& col11Title)
{
    const bool wholesale = col11Title.trimmed() == QStringLiteral("批发价");
    const QString column = wholesale ? QStringLiteral("Job_Price") : QStringLiteral("Retail_Price");
    QString batch;
    int n = 0;
    for (const SalesOutLine& l : d.lines) {
        const double price = prNum(l.cell(colRetailPrice));
        if (!l.isLine() || price <= 0)
            continue;
        if (SQLLang.firebird && n > 0 && n % 50 == 0) {
            if (!TMVarsSql::ExecSqlTran(batch))
                return;
            batch.clear();
        }
        ++n;
        batch += QStringLiteral(" update aMaterial set ") + column + QStringLiteral(" = ")
                 + SQLLang.Quote(QString::number(price, 'g', 15)) + QStringLiteral(" where Material_ID =")
                 + SQLLang.Quote(l.cell(colGoods).trimmed()) + QStringLiteral(" and ((") + column + QStringLiteral("=0) or (")
                 + column + QStringLiteral(" is NULL))") + SQLLang.StmtSep;
    }
    if (!batch.isEmpty())
        TMVarsSql::ExecSqlTran(batch);
}

}  // namespace sales
