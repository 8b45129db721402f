#pragma once
// The report at run time: a layout (TReportDef) run band-driven over rows or hand-fed through
// OnNeedData, with BeforePrint and per-item OnPrint events, rendered once by Prepare into prepared
// pages that the preview and every output replay.

#include <QHash>
#include <QVariant>
#include <functional>

#include "core/pagesetup.h"
#include "printing/engine/preparedpages.h"
#include "printing/engine/reportmodel.h"

namespace printing {

// Rows of a band-driven report (a query read into memory).
struct TDataRows {
    QStringList Fields;
    QList<QVariantList> Rows;
    int count() const { return int(Rows.size()); }
    // The field's column: its exact name first, else in any case (query columns come back in the
    // database's case); -1 when there is none.
    int column(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    double number(int row, const QString& field) const;
    QString text(int row, const QString& field) const;  // trimmed
};

class TReport : public TPrintEngine {
public:
    TReport() = default;
    explicit TReport(const TReportDef& def) : Def(def) {}

    TReportDef Def;
    // Band-driven when set; hand-fed otherwise (OnNeedData answers MoreData, one detail row a call).
    const TDataRows* Data = nullptr;
    std::function<bool(TReport&)> OnNeedData;
    // The report's BeforePrint (before the first band); a band's BeforePrint (false: not printed).
    std::function<void(TReport&)> BeforePrint;
    std::function<bool(TReport&, TReportBand&)> BeforeBandPrint;
    // Per item, in declaration order: the text about to print; the item may change its font,
    // visibility and position. By name, then the general one.
    QHash<QString, std::function<void(TReport&, TReportItem&, QString&)>> ItemPrint;
    std::function<void(TReport&, TReportItem&, QString&)> OnPrint;
    // Rows-per-page plan: a page breaks after this many detail rows, or when full (0: when full).
    int RowsPerPage = 0;

    QString Title() const override { return Def.Title; }
    TPageSetup& Page() override { return Def.Page; }

    // Renders the pages once; preview and print replay them.
    void Prepare();
    bool Prepared() const { return m_prepared; }
    const TPreparedPages& Pages() const { return m_pages; }
    // A label's text replaced on every prepared page, where a second rendering would change nothing
    // else (the page count of a label whose place and size do not depend on it).
    void SetPreparedText(const QString& item, const QString& text);
    // The page as it was when prepared (the preview prepares again after a paper change).
    const TPageSetup& PreparedPage() const { return m_preparedPage; }

    // While rendering.
    int RecordNumber() const { return m_record; }
    int PageNumber() const { return m_pageNo; }
    int PrintPositionTenthMm() const;  // from the top of the paper
    TReportBand* band(const QString& name) { return Def.band(name); }
    TReportItem* item(const QString& name) { return Def.item(name); }
    TReportItem* itemAt(int bandIndex, int itemIndex);
    TReportItem& createItem(const QString& bandName, const TReportItem& item);

private:
    void newPage();
    void finishPage();
    bool printBand(TReportBand& band, bool atBottom = false);
    void printBandsOf(BandKind kind);
    void printDetail(TReportBand& detail);
    void ensureRoom(double mm);
    void breakBefore(const TReportBand& band);
    double bandMm(const TReportBand& band) const;
    double footerMm() const;
    QString valueOf(const TReportItem& item, const TReportBand& band) const;
    void emitItem(const TReportItem& item, const TReportBand& band, const QString& text, double bandTop);
    TDrawOp& newOp();  // a new item on the page being laid out
    void addOp(TDrawOp&& op);
    void addFrame(const QRectF& r, const TFrameSpec& f, double penMm, bool drawn);

    TPreparedPages m_pages;
    TPageSetup m_preparedPage;
    bool m_prepared = false;
    bool m_pageOpen = false;
    int m_record = 0;
    int m_pageNo = 0;
    int m_rowsOnPage = 0;
    bool m_bodyOnPage = false;  // a detail, group or summary band printed on this page
    TPageSetup m_page;          // the page as it prints: a length counts on Custom paper only
    int m_dataRow = -1;
    double m_y = 0;  // mm from the top of the paper
    QHash<QString, double> m_totalSums, m_pageSums, m_groupSums;
    QHash<QString, QVariant> m_groupValues;
};

} // namespace printing
