/*
 * Lays out the daily cash report and the monthly summary and opens them over rows supplied by the
 * caller. For a day, OpenDay makes a form kept with the print, and DayRules binds three print
 * handlers to it: two store the income and expense sums in the form, the third prints their
 * difference. That works only while both sums print before the net amount. The month needs no
 * form, as its cumulative line arrives ready in the heading. PrintMoneyDayDetail turns the query's
 * day into rows and a heading for OpenDay.
 */
#include "printing/builders/trptstatmoney_f.h"

#include "core/tmvars_format.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kMoneyDay = QStringLiteral("Day");
const QString kMoneyMonth = QStringLiteral("Month");

// Text fitting by GBK bytes: the money type, the partner and the remark of a day's line.
const QList<QPair<int, double>> kDayFitType{{8, 9}};
// In GBK 26 bytes are 13 Chinese characters and 30 bytes are 15.
const QList<QPair<int, double>> kDayFitClient{{26, 9}, {30, 8}};
const QList<QPair<int, double>> kDayFitRemark{{28, 9}, {32, 8}};

} // namespace

TRptStatMoney_F& TRptStatMoney_F::Create(TLayoutPrint& print) { return MakeForm<TRptStatMoney_F>(print); }

TRptStatMoney_F* TRptStatMoney_F::Of(const TLayoutPrint* print) { return FormOf<TRptStatMoney_F>(print); }

TStatLayoutSpec TRptStatMoney_F::QuickRepDaySpec()
{
    TStatLayoutSpec s = StatList("QuickRepDay", QStringLiteral("现金收支日报"), false, kMoneyDay, "lRowNo");
    s.Labels = StatListLabels("lTitle", "", "lStatDate", "");
    s.Columns = {StatCol(QStringLiteral("收支类型"), "EarnType_Name", 100, TStatRule::Text, kDayFitType),
                 StatCol(QStringLiteral("往来单位"), "Client_Name", 180, TStatRule::Text, kDayFitClient),
                 StatNum(QStringLiteral("收入"), "sReal_Amt", 90, TStatRule::Amt),
                 StatNum(QStringLiteral("支出"), "pReal_Amt", 90, TStatRule::Amt),
                 StatCol(QStringLiteral("经手人"), "HandleMan", 80),
                 StatCol(QStringLiteral("备注"), "GetRemark", 150, TStatRule::Text, kDayFitRemark)};
    // DayRules binds to QRExpr2 and QRExpr3 by name, so a rename here must be made there too, or
    // the net amount would be worked out without that sum.
    s.Summary = {{QStringLiteral("lTotalDay"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("QRExpr2"), QStringLiteral("sReal_Amt")}, {QStringLiteral("QRExpr3"), QStringLiteral("pReal_Amt")}}}};
    s.JobTitle = QStringLiteral("现金收支日报");
    // The net amount after the two sums, which it uses: under the handler and the remark.
    s.Extra = [](TReportDef& def) {
        // The name joins the prefix Day with the column's field HandleMan. The net label takes its
        // left edge from this item, so the column must stay in the list, and a change to the
        // prefix or the field must be repeated here.
        const TReportItem* handler = def.item(QStringLiteral("DayHandleMan"));
        AddLabel(def, def.Name + QStringLiteral("Sum"), QStringLiteral("lRemain_Amt"), handler->Left, 3, 226,
                 QStringLiteral("收支净额： "));
    };
    return s;
}

TReportDef TRptStatMoney_F::QuickRepDay() { return StatLayout(QuickRepDaySpec()); }

TStatLayoutSpec TRptStatMoney_F::QuickRepMonthSpec()
{
    TStatLayoutSpec s = StatList("QuickRepMonth", QStringLiteral("月份收支汇总表"), false, kMoneyMonth, "QRLabel15");
    s.FontSize = 11;
    s.Labels = StatListLabels("lTitle2", "", "lStatDate2", "2");
    s.Columns = {StatCol(QStringLiteral("月份"), "MoneyMonth", 120, TStatRule::Text, {}, Qt::AlignHCenter),
                 StatNum(QStringLiteral("收入"), "Get_Amt", 150, TStatRule::Amt),
                 StatNum(QStringLiteral("支出"), "Pay_Amt", 150, TStatRule::Amt),
                 StatNum(QStringLiteral("收支净额"), "Remain_Amt", 150, TStatRule::Amt)};
    // Both lines cover the same three fields, but only the first is summed from the rows. The
    // entries marked false take their values from the heading's More under these names: months of
    // 100 and 50 give 150 for the year, while the cumulative figure is whatever the caller
    // supplies.
    s.Summary = {{QStringLiteral("lYearMonth"),
                  QStringLiteral("本年合计"),
                  {{QStringLiteral("lSumGet_AmtMonth"), QStringLiteral("Get_Amt")},
                   {QStringLiteral("lSumPay_AmtMonth"), QStringLiteral("Pay_Amt")},
                   {QStringLiteral("lSumRemain_AmtMonth"), QStringLiteral("Remain_Amt")}}},
                 {QStringLiteral("lAllMonth"),
                  QStringLiteral("累  计"),
                  {{QStringLiteral("ltotalGet"), QStringLiteral("Get_Amt"), false},
                   {QStringLiteral("ltotalPay"), QStringLiteral("Pay_Amt"), false},
                   {QStringLiteral("ltotalRemain"), QStringLiteral("Remain_Amt"), false}}}};
    s.JobTitle = QStringLiteral("月份收支汇总表");
    return s;
}

TReportDef TRptStatMoney_F::QuickRepMonth() { return StatLayout(QuickRepMonthSpec()); }

void TRptStatMoney_F::DayRules()
{
    TReport& r = Print.Report;
    // The sums are kept as printed: the net amount after them reads them.
    BindPrint(r, {QStringLiteral("QRExpr2")}, [this](TReport&, TReportItem&, QString& text) {
        // On entry text holds the sum; the number is stored before text is replaced by its
        // formatted form. Storing overwrites instead of adding, so printing the report a second
        // time does not double the value.
        Income = TMVarsFormat::SafeStrToFloat(text);
        text = TMVarsFormat::FormatAmt(Income);
    });
    BindPrint(r, {QStringLiteral("QRExpr3")}, [this](TReport&, TReportItem&, QString& text) {
        Expense = TMVarsFormat::SafeStrToFloat(text);
        text = TMVarsFormat::FormatAmt(Expense);
    });
    // The subtraction happens when the label prints, not when it is bound, since both sums are
    // still 0 at that point. Income of 300 and expense of 450 give -150. The caption is repeated
    // because the whole text of the label is replaced.
    BindPrint(r, {QStringLiteral("lRemain_Amt")}, [this](TReport&, TReportItem&, QString& text) {
        text = QStringLiteral("收支净额： ") + TMVarsFormat::FormatAmt(Income - Expense);
    });
}

TLayoutPrint* TRptStatMoney_F::OpenDay(TDataRows rows, const TStatHeading& heading)
{
    // The handlers hold a pointer to the form, so it has to live as long as the print; Create ties
    // the two together, where a local form would be gone before printing.
    return ShowStatLayout(QuickRepDaySpec(), std::move(rows), heading, [](TLayoutPrint& p) { Create(p).DayRules(); });
}

TLayoutPrint* TRptStatMoney_F::OpenMonth(TDataRows rows, const TStatHeading& heading)
{
    return ShowStatLayout(QuickRepMonthSpec(), std::move(rows), heading);
}

void PrintMoneyDayDetail(const hooks::reports::MoneyDayDetail& detail)
{
    TDataRows rows;
    // The names label the cells of detail.rows by position, so their order must follow the query's
    // cells, and their spelling must match the column fields in QuickRepDaySpec.
    rows.Fields = {QStringLiteral("EarnType_Name"), QStringLiteral("Client_Name"), QStringLiteral("sReal_Amt"),
                   QStringLiteral("pReal_Amt"),     QStringLiteral("HandleMan"),   QStringLiteral("GetRemark")};
    rows.Rows = detail.rows;
    // The unit, maker and date lines come as printed.
    TStatHeading h;
    // More addresses labels by name and replaces their text with the finished lines.
    h.Title = detail.title;
    h.Period = detail.day;
    h.More = {{QStringLiteral("lComName"), detail.unitLine},
              {QStringLiteral("lRptMan"), detail.makerLine},
              {QStringLiteral("lRptDate"), detail.dateLine}};
    TRptStatMoney_F::OpenDay(std::move(rows), h);
}

} // namespace printing
