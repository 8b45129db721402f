#pragma once
// The rules that the layouts share: page lengths (continuous paper, per row, per-page table, one
// record), the hand-fed page state, page sums, hand-fed rows with blank filler rows, page-number
// texts, price masks, totals in capital words and GBK-counted font shrinking.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace printing {

class TReport;

// Nearest whole number, halves to even.
double roundHalfEven(double value);

// L1: continuous paper, (rows + 1) detail bands and the listed other bands (pixels at 3.77 a mm),
// plus the margins and a constant, capped at maxLen (TPrnInfor.MaxPageLen). capped: the cap applied.
int stretchLength(int rows, double detailPx, double otherBandsPx, double topMm, double bottomMm, int extra,
                  int maxLen, bool* capped = nullptr);
// L2: per row, 5 mm a line plus the base; the row count is the document's with paper saving, else
// the typed count (text that is no number counts 0).
int perRowLength(bool lessPaper, int rows, const QString& rowCountText, int base = 55);
// L3: 4 mm a row plus the layout's k(n); a count without an entry keeps the design length.
int perPageTableLength(int rowsPerPage, const QMap<int, int>& k, int designLength);
// The fit of a per-page plan on a page of a given length (a continuous form's length is never
// lengthened): header + rows x detail + footer within (length - top - bottom) x 3.77 pixels. Where
// the planned rows lack at most 2 pixels the page footer is shortened by the shortfall (whole
// pixels) and the rows hold; otherwise the plan is cut to the rows that fit (at least 1).
struct TPageFit {
    int Rows = 0;
    int FooterCut = 0;  // pixels taken off the page footer
    bool operator==(const TPageFit&) const = default;
};
TPageFit fitPerPage(int rows, double lengthMm, double topMm, double bottomMm, double headPx, double detailPx,
                    double footPx);
// The same on a report as it stands (its page, its page-header and page-footer bands and its first
// detail band); the footer cut is applied to the first page-footer band. The rows of the plan.
int fitPlanRows(TReport& report, int rows);

// L4: one record stretched: the listed bands plus the margins and 8, capped as L1.
int singleRecordLength(double bandsPx, double topMm, double bottomMm, int maxLen);

// The hand-fed page state (variant H).
struct THandPageState {
    int RowsPerPage = 0;
    int PageCount = 1;
    int BlankRows = 0;
    bool operator==(const THandPageState&) const = default;
};
// Pages of rowsPerPage rows, the last one filled with blank rows. A count below 1 is refused with
// a message (false): nothing is to print.
bool handPageState(int rows, int rowsPerPage, THandPageState& state);
// L1h: one page holding every row; the page footer becomes a summary that prints once. When the
// length was capped the page count is 2 and the named subtotal labels move out of the page.
THandPageState stretchHandFed(TReport& report, int rows, bool capped, const QStringList& subtotalLabels);

// Sums per page and channel ("num", "amt", ...), kept for any page count.
class TPageSums {
public:
    void add(const QString& channel, int page, double value);
    double page(const QString& channel, int page) const;
    double total(const QString& channel) const;
    int pages() const;
    void clear() { m_sums.clear(); }

private:
    QHash<QString, QList<double>> m_sums;
};
// Sums rowCount rows into pages of rowsPerPage, each channel's value read by its function.
void sumPages(TPageSums& sums, int rowCount, int rowsPerPage,
              const QHash<QString, std::function<double(int row)>>& channels);

// Hand-fed rows: each call fills the next row, then clears one blank row while any remain; at the
// end (false) the feed goes back to the first row. The blank-row count is not restored.
class THandFeed {
public:
    THandFeed(int rows, int blankRows) : m_rows(rows), m_blank(blankRows) {}
    bool next(const std::function<void(int row)>& fill, const std::function<void()>& clear);
    int position() const { return m_pos; }

private:
    int m_rows;
    int m_blank;
    int m_pos = 0;
};

// Page-number texts: 1 "第 n 页", 2 "第 n 页 / 共 m 页", 3 "第n/m页", 4 "第n页/共m页".
QString pageNumberText(int form, int page, int pages);
// The page-count label: "/ 共 " + m + " 页".
QString pageCountText(int pages);

// Price masks: an amount or price text empty when prices are left out (TPrnInfor.NonePrice); "*"
// where the operator lacks the right (retail: Power_P2, purchase: Power_P1).
enum class TPriceRight { None, Retail, Purchase };
QString maskedPrice(const QString& text, TPriceRight right = TPriceRight::None);
// "合 计：" + the amount in capital money words; empty when prices are left out.
QString capitalsText(const QString& caption, double amount);

// Font shrinking by GBK byte length: thresholds ascending, a text longer than a threshold takes its
// size. Per row a short text gets the base size back; sticky keeps the smallest size reached.
class TShrinkRule {
public:
    TShrinkRule() = default;
    TShrinkRule(QList<QPair<int, double>> steps, bool sticky = false) : m_steps(std::move(steps)), m_sticky(sticky) {}
    bool active() const { return !m_steps.isEmpty(); }
    double size(const QString& text, double base);
    void reset() { m_reached = 0; }

private:
    QList<QPair<int, double>> m_steps;
    bool m_sticky = false;
    double m_reached = 0;
};

} // namespace printing
