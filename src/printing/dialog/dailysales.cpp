/*
 * Builds, runs and previews the operators' daily sales statement. RunDailySalesReport checks the
 * days and the user's right before it touches the database, then passes the text and values from
 * DailySalesSql to ReadRows and the rows to ShowStatLayout. Its callback adds the period text, the
 * goods heading and the profit label to the finished layout. The statement text and its value list
 * are made side by side and must stay in step.
 */
#include "printing/dialog/dailysales.h"

#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstatseller_f.h"

namespace printing {

TBuilderSql DailySalesSql(const TDailySales& d, const QString& unitId, bool needAudit)
{
    TBuilderSql s;
    s.Sql = QStringLiteral(
        "select a.ComUnit_ID, c.MaterialBigType_Name,b.Material_Name, a.Input_Man,a.Input_Time,  a.Input_Date,"
        "sum(a.PerOut_Num) as PerOut_Num , sum(a.PerOut_Num*a.Unit_Price) as CurIn_Amt, "
        "sum(a.PerOut_Num*a.Out_UnitPrice) as CurOut_Amt    from aOutMemo a  "
        "left join aMaterial b on a.Material_ID=b.Material_ID  "
        "left join cMaterialBigType c on b.Material_BigType = c.MaterialBigType_ID  "
        "where a.ComUnit_ID = ? and (a.Input_Date>? and a.Input_Date<? "
        "or ((a.Input_Date=?) and (a.Input_Time>=?))  or ((a.Input_Date=?) and (a.Input_Time<?)) ) ");
    // One value per question mark, in the order of the text. From 1 May to 3 May with both hours
    // 12, this takes 2 May whole, 1 May from hour 12 on and 3 May before hour 12. The outer
    // parentheses in the text keep the unit condition on all three alternatives.
    s.Values = {unitId, d.FirstDay, d.LastDay, d.FirstDay, d.FirstHour, d.LastDay, d.LastHour};
    if (needAudit)
        s.Sql += QStringLiteral(" and a.Audit_State='V'  ");
    // Adds no question mark, so Values stays as it is.
    if (d.NotFW)
        s.Sql += QStringLiteral(" and substring(") +
                 SQLLang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2")) +
                 QStringLiteral(")<>'FW' ");
    // Has to follow the last where condition and precede having, so new filters on single lines
    // belong above it.
    s.Sql += QStringLiteral(" group by a.ComUnit_ID, a.Input_Man,a.Input_Date,a.Input_Time,c.MaterialBigType_Name,b.Material_Name ");
    // Tests the sum of a group, not a single line: quantities 5 and -5 in one group cancel out and
    // the group is dropped.
    if (d.OmitZero)
        s.Sql += QStringLiteral(" having(") + SQLLang.CastNumSql(QStringLiteral("sum(a.PerOut_Num)")) + QStringLiteral(")<>0 ");
    return s;
}

QString DailySalesTimeText(const TDailySales& d)
{
    return QStringLiteral("时间：") + TMVarsFormat::DateToText(d.FirstDay) + QStringLiteral("  ") + QString::number(d.FirstHour) +
           QStringLiteral(" 时 至 ") + TMVarsFormat::DateToText(d.LastDay) + QStringLiteral("  ") +
           QString::number(d.LastHour) + QStringLiteral(" 时");
}

TDailyOutcome RunDailySalesReport(const TDailySales& d)
{
    // Equal days pass this test.
    if (d.FirstDay > d.LastDay) {
        TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
        return TDailyOutcome::BadDays;
    }
    if (!TDBVarUnit::HasRight(QStringLiteral("DP")))
        return TDailyOutcome::Refused;
    TDBVarProgress::StepBusy(20);
    const TBuilderSql sql = DailySalesSql(d, TDBVarUnit::CurComUnit_ID, SysPara.NeedAudit == QLatin1String("Y"));
    TDataRows rows;
    if (!ReadRows(sql.Sql, sql.Values, rows)) {
        // The busy display is ended on the failure path as well as on the normal one.
        TDBVarProgress::EndBusy();
        return TDailyOutcome::Failed;
    }
    TDBVarProgress::StepBusy(30);
    TDBVarProgress::EndBusy();
    const TStatLayoutSpec spec = QuickRepSellerDaySpec();
    // Summed before the rows are moved into ShowStatLayout, since they can't be relied on
    // afterwards. Sales of 150 against a cost of 100 give 50.
    const double profit = SumOf(rows, QStringLiteral("CurOut_Amt")) - SumOf(rows, QStringLiteral("CurIn_Amt"));
    const TLayoutPrint* shown = ShowStatLayout(
        spec, std::move(rows), {TDBVarUnit::CurComUnit_Name, QString(), TMVarsForms::RptMaker, TMVarsForms::RptDate},
        [&](TLayoutPrint& p) {
            p.setText(QStringLiteral("lDate"), DailySalesTimeText(d));
            p.setText(QStringLiteral("lMaterial_NameTitle"), GoodsNameHeading());
            // The profit of the two printed totals, never masked.
            TReportItem profitLabel = makeItem(ItemKind::Label, QStringLiteral("lProfit"), 212, 3, 225, 17);
            profitLabel.Text = QStringLiteral("利润额：") + TMVarsFormat::FormatAmtPlain(profit);
            p.Report.createItem(spec.Name + QStringLiteral("Sum"), profitLabel);
        });
    // A null layout is reported as NoRows.
    return shown ? TDailyOutcome::Shown : TDailyOutcome::NoRows;
}

} // namespace printing
