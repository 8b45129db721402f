/*
 * Plans the pages of a print, sums up to four channels per page and feeds the rows by hand. A plan
 * method comes first, as it sets the RowsPerPage and PageCount that SumPages reads; labels bound
 * by BindPageSum then read PageSums while pages print, each channel stepping its own page cursor.
 * FeedRows puts the cursors back to page 1 before a rendering.
 */
#include "printing/builders/trpt_c_f.h"

#include <algorithm>

#include "core/tmvars_format.h"
#include "printing/builders/trpt_fh_f.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

QString SumChannelName(TSumChannel channel)
{
    switch (channel) {
    case TSumChannel::Num: return QStringLiteral("num");
    case TSumChannel::Amt: return QStringLiteral("amt");
    case TSumChannel::Tax: return QStringLiteral("tax");
    case TSumChannel::TaxAmt: return QStringLiteral("taxamt");
    }
    return {};
}

TRpt_C_F& TRpt_C_F::Create(TLayoutPrint& print) { return MakeForm<TRpt_C_F>(print); }

TRpt_C_F* TRpt_C_F::Of(const TLayoutPrint* print) { return FormOf<TRpt_C_F>(print); }

int& TRpt_C_F::cursor(TSumChannel channel)
{
    switch (channel) {
    case TSumChannel::Num: return NumPageIdx;
    case TSumChannel::Amt: return AmtPageIdx;
    case TSumChannel::Tax: return TaxPageIdx;
    case TSumChannel::TaxAmt: break;
    }
    return TaxAmtPageIdx;
}

bool TRpt_C_F::PlanFixedPages(int rowsPerPage)
{
    TLayoutPrint& p = Print;
    // A count of 0 or less goes on as 0 without measuring the page, and the plan is then refused.
    if (!handPageState(p.Rows.count(), rowsPerPage > 0 ? fitPlanRows(p.Report, rowsPerPage) : 0, p.State))
        return false;
    RowsPerPage = p.State.RowsPerPage;
    PageCount = p.State.PageCount;
    BlankRows = p.State.BlankRows;
    return true;
}

bool TRpt_C_F::PlanPages(int rowsPerPage, const QStringList& subtotalLabels)
{
    // The paged plan is the delivery form's (continuous paper or the fitted rows per page).
    TRpt_FH_F plan(Print);
    if (!plan.PlanPages(rowsPerPage, subtotalLabels))
        return false;
    RowsPerPage = plan.RowsPerPage;
    PageCount = plan.PageCount;
    BlankRows = plan.BlankRows;
    return true;
}

bool TRpt_C_F::PlanByLengthTable(const std::function<int(int)>& length, const QStringList& subtotalLabels)
{
    int rowsPerPage = 0;
    if (!Print.Choices.cbLinkPage) {
        // The length is set before planning because the rows that fit are measured on this page;
        // with continuous paper the count stays 0 and the length is left to PlanPages.
        rowsPerPage = TMVarsFormat::SafeStrToInt(Print.Choices.eRowCount_Max);
        Print.Report.Page().LengthMm = length(rowsPerPage);
    }
    return PlanPages(rowsPerPage, subtotalLabels);
}

void TRpt_C_F::SetTailNote(const QString& label, bool sized)
{
    TReport& r = Print.Report;
    TReportItem* tail = r.item(label);
    if (!tail)
        return;
    const QString eTail = QString(Print.Choices.eTail).remove(QLatin1Char('\r'));
    tail->Text.clear();
    AddRichTextLine(*tail, eTail);
    if (!sized)
        return;
    const QStringList lines = eTail.split(QLatin1Char('\n'));
    tail->OwnFont = true;
    tail->Font = r.Def.Font;
    // With carriage returns gone, "A\r\nB" splits into A and B and gets 10 pt, while "A\r\n"
    // leaves an empty second line and gets 11.
    tail->Font.Size = lines.size() > 1 && !lines[1].isEmpty() ? 10 : 11;
}

void TRpt_C_F::SumPages(const TChannelValues& channels)
{
    NumPageIdx = AmtPageIdx = TaxPageIdx = TaxAmtPageIdx = 1;
    const int pages = std::min(PageCount, kMaxSumPages);
    // 25 rows at 10 a page on 3 pages give min(25, 30) = 25 lines; rows past page 2000 are left
    // out of the sums.
    const int lines = RowsPerPage > 0 ? std::min(Print.Rows.count(), pages * RowsPerPage) : 0;
    QHash<QString, std::function<double(int)>> byName;
    for (const auto& [channel, value] : channels)
        byName.insert(SumChannelName(channel), value);
    sumPages(PageSums, lines, RowsPerPage, byName);
}

double TRpt_C_F::Total(TSumChannel channel) const
{
    return PageSums.total(SumChannelName(channel));
}

void TRpt_C_F::BindPageSum(const QString& label, TSumChannel channel, std::function<QString(double)> format)
{
    const QString name = SumChannelName(channel);
    BindPrint(Print.Report, {label}, [this, channel, name, format](TReport&, TReportItem&, QString& text) {
        // The cursor steps after reading, so a channel can serve one label a page: a second label
        // on it would print the next page's sum.
        text = format(PageSums.page(name, cursor(channel)++));
    });
}

void TRpt_C_F::BindPageNumber(const QString& label)
{
    BindPrint(Print.Report, {label}, [](TReport& rep, TReportItem&, QString& text) { text = pageNumberText(1, rep.PageNumber(), 0); });
}

void TRpt_C_F::SetPageCount(const QString& label)
{
    Print.setText(label, pageCountText(PageCount));
}

void TRpt_C_F::FeedRows(std::function<void(TLayoutPrint&, int row)> fill, std::function<void(TLayoutPrint&)> clear)
{
    // Each rendering (the preview renders again after a paper change) starts the subtotals at page 1.
    TReport& r = Print.Report;
    // An earlier handler is kept and called after the reset, so feeding rows does not drop it.
    auto before = r.BeforePrint;
    r.BeforePrint = [this, before](TReport& rep) {
        NumPageIdx = AmtPageIdx = TaxPageIdx = TaxAmtPageIdx = 1;
        if (before)
            before(rep);
    };
    FeedByHand(Print, std::move(fill), std::move(clear));
}

double TRpt_C_F::SumRecipePages()
{
    const TDataRows& rows = Print.Rows;
    SumPages({{TSumChannel::Amt, [&rows](int row) { return rows.number(row, QStringLiteral("Do_Amt")); }}});
    return Total(TSumChannel::Amt);
}

} // namespace printing
