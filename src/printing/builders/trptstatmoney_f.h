#pragma once
// The layout form TRptStatMoney_F: the daily cash report QuickRepDay ("现金收支日报", the income
// and expense lines of one day, their two sums and the net amount) and the monthly summary
// QuickRepMonth ("月份收支汇总表", one row per month of the work table r_ShouldGet, the year's sums
// and the cumulative line), both A4 portrait. The daily money query prints its day through
// PrintMoneyDayDetail; the report run opens the month.

#include "core/hooks/reports.h"
#include "printing/builders/statlayout.h"

namespace printing {

class TRptStatMoney_F {
public:
    explicit TRptStatMoney_F(TLayoutPrint& print) : Print(print) {}
    // The form made for a print, kept with it; the form of a print that has one.
    static TRptStatMoney_F& Create(TLayoutPrint& print);
    static TRptStatMoney_F* Of(const TLayoutPrint* print);

    TLayoutPrint& Print;
    // The day's two sums as printed: the net amount after them is income - expense.
    double Income = 0;
    double Expense = 0;

    static TStatLayoutSpec QuickRepDaySpec();
    static TReportDef QuickRepDay();
    static TStatLayoutSpec QuickRepMonthSpec();
    static TReportDef QuickRepMonth();

    // The day's two sums kept as printed and the net amount after them.
    void DayRules();

    // The day's rows: EarnType_Name, Client_Name, sReal_Amt, pReal_Amt, HandleMan, GetRemark.
    static TLayoutPrint* OpenDay(TDataRows rows, const TStatHeading& heading);
    // The months: MoneyMonth, Get_Amt, Pay_Amt, Remain_Amt; the heading's More carries the
    // cumulative line (ltotalGet, ltotalPay, ltotalRemain) as printed.
    static TLayoutPrint* OpenMonth(TDataRows rows, const TStatHeading& heading);
};

// The daily money query's "日报明细": the day's rows on QuickRepDay with its title, unit, maker and
// date lines; an empty day says "没有满足条件的记录！".
void PrintMoneyDayDetail(const hooks::reports::MoneyDayDetail& detail);

} // namespace printing
