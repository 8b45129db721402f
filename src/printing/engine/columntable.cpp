/*
 * Turns a list of column definitions into layout items and then prints rows through them. declare
 * places headings, cells and rule lines into the bands; feed plans the pages, fills Sums and
 * installs the callback that writes each row into the cells, found by name. The page subtotals,
 * per-page capitals and page numbers are callbacks that read Sums and State while printing,
 * whereas total and the document-wide capitals read Sums at once and so must follow feed. The
 * callbacks hold the table's address, so it must outlive the rendering.
 */
#include "printing/engine/columntable.h"

#include "core/tmvars_format.h"

namespace printing {

namespace {

TReportItem tableRule(ShapeKind shape, double left, double top, double width, double height)
{
    TReportItem r = makeItem(ItemKind::Shape, QString(), left, top, width, height);
    r.Shape = shape;
    return r;
}

QString amountText(double v, bool amount)
{
    return amount ? maskedPrice(TMVarsFormat::FormatAmt(v)) : TMVarsFormat::FormatNum(v);
}

} // namespace

// Walks the columns with a running left edge, so the Edge values must ascend. With Left 0 and
// edges 50 and 120, the second cell starts at 52 and is 66 wide, which keeps it 2 pixels clear of
// both edges. A band that is not found is skipped.
void TColumnTable::declare(TReportDef& def, const QString& headerBand, const QString& detailBand) const
{
    TReportBand* head = def.band(headerBand);
    TReportBand* detail = def.band(detailBand);
    const double right = Columns.isEmpty() ? Left : Columns.last().Edge;
    double left = Left;
    for (const TTableColumn& c : Columns) {
        TReportItem cell;
        cell.Kind = ItemKind::Label;
        cell.Name = c.Name;
        cell.Left = left + 2;
        cell.Width = c.Edge - left - 4;
        cell.Alignment = c.Align;
        if (c.FontSize > 0 && detail) {
            // An own font replaces the inherited one whole, so the band's or the report's font is
            // copied before its size is changed.
            cell.OwnFont = true;
            cell.Font = detail->OwnFont ? detail->Font : def.Font;
            cell.Font.Size = c.FontSize;
        }
        if (head) {
            TReportItem h = cell;
            h.Name = QStringLiteral("lHead_") + c.Name;
            h.Text = c.Heading;
            h.Alignment = Qt::AlignHCenter;
            // Drops the column's font size taken over with the copy, so FontSize changes the rows
            // but not the headings.
            h.OwnFont = false;
            h.Top = 1;
            h.Height = head->Height - 2;
            head->Items.append(h);
        }
        if (detail) {
            cell.Top = 1;
            cell.Height = detail->Height - 2;
            detail->Items.append(cell);
        }
        left = c.Edge;
    }
    if (!Rules)
        return;
    for (TReportBand* b : {head, detail}) {
        if (!b)
            continue;
        // Each vertical rule is 2 pixels wide and straddles its edge; this one closes the table on
        // the left.
        b->Items.append(tableRule(ShapeKind::VertLine, Left - 1, 0, 2, b->Height));
        for (const TTableColumn& c : Columns)
            b->Items.append(tableRule(ShapeKind::VertLine, c.Edge - 1, 0, 2, b->Height));
        // The header is ruled above and below, a detail row only at its bottom, because the band
        // above it already supplies the upper line.
        b->Items.append(tableRule(b == head ? ShapeKind::TopAndBottom : ShapeKind::HorzLine, Left,
                                  b == head ? 0 : b->Height - 1, right - Left, b == head ? b->Height : 2));
    }
}

QString TColumnTable::cellText(const TTableColumn& c, const TDataRows& rows, int row) const
{
    if (c.Format)
        return c.Format(rows, row);
    switch (c.Kind) {
    case TCellKind::Quantity: return TMVarsFormat::FormatNum(rows.number(row, c.Field));
    case TCellKind::Amount: return maskedPrice(TMVarsFormat::FormatAmt(rows.number(row, c.Field)), c.Right);
    case TCellKind::AmountPlain: return maskedPrice(TMVarsFormat::FormatAmtPlain(rows.number(row, c.Field)), c.Right);
    case TCellKind::Text: break;
    }
    return rows.text(row, c.Field);
}

bool TColumnTable::feed(TReport& report, const TDataRows& rows, int rowsPerPage)
{
    // Sets the page count and the blank rows; a refused count returns before the sums or the
    // report are touched.
    if (!handPageState(rows.count(), rowsPerPage, State))
        return false;
    QHash<QString, std::function<double(int)>> channels;
    for (const TTableColumn& c : Columns)
        if (!c.Channel.isEmpty()) {
            const QString field = c.Field;
            // Columns that share a channel name replace each other here, so the last one supplies
            // the sums.
            channels.insert(c.Channel, [&rows, field](int row) { return rows.number(row, field); });
        }
    sumPages(Sums, rows.count(), rowsPerPage, channels);
    report.Data = nullptr;
    report.RowsPerPage = rowsPerPage;
    // The callback keeps its own reference, so feeding the table again does not destroy a feed
    // that an earlier report still holds.
    m_feed = std::make_shared<THandFeed>(rows.count(), State.BlankRows);
    // A sticky size reached in an earlier run would otherwise carry over into this one.
    for (TTableColumn& c : Columns)
        c.Shrink.reset();
    std::shared_ptr<THandFeed> feed = m_feed;
    report.OnNeedData = [this, feed, &rows](TReport& r) {
        return feed->next(
            [&](int row) {
                for (TTableColumn& c : Columns) {
                    TReportItem* cell = r.item(c.Name);
                    if (!cell)
                        continue;
                    cell->Text = cellText(c, rows, row);
                    if (c.Shrink.active()) {
                        const TReportBand* detail = nullptr;
                        for (const TReportBand& b : r.Def.Bands)
                            if (b.Kind == BandKind::Detail)
                                detail = &b;
                        // The size is worked out from the column's or the band's size on every
                        // row, not from what the previous row left in the cell; otherwise a short
                        // text could not grow back.
                        const TFontSpec base = detail && detail->OwnFont ? detail->Font : r.Def.Font;
                        if (!cell->OwnFont) {
                            cell->OwnFont = true;
                            cell->Font = base;
                        }
                        cell->Font.Size = c.Shrink.size(cell->Text, c.FontSize > 0 ? c.FontSize : base.Size);
                    }
                }
            },
            [&]() {
                // Filler rows lose only their text; the rule lines are items of their own and
                // still continue the grid.
                for (const TTableColumn& c : Columns)
                    if (TReportItem* cell = r.item(c.Name))
                        cell->Text.clear();
            });
    };
    return true;
}

void TColumnTable::subtotal(TReport& report, const QString& label, const QString& channel, bool amount)
{
    report.ItemPrint.insert(label, [this, channel, amount](TReport& r, TReportItem&, QString& text) {
        text = amountText(Sums.page(channel, r.PageNumber()), amount);
    });
}

void TColumnTable::total(TReport& report, const QString& label, const QString& channel, bool amount)
{
    if (TReportItem* i = report.item(label))
        i->Text = amountText(Sums.total(channel), amount);
}

void TColumnTable::capitals(TReport& report, const QString& label, const QString& channel, const QString& caption,
                            bool perPage)
{
    if (!perPage) {
        if (TReportItem* i = report.item(label))
            i->Text = capitalsText(caption, Sums.total(channel));
        return;
    }
    report.ItemPrint.insert(label, [this, channel, caption](TReport& r, TReportItem&, QString& text) {
        text = capitalsText(caption, Sums.page(channel, r.PageNumber()));
    });
}

void TColumnTable::pageNumber(TReport& report, const QString& label, int form)
{
    report.ItemPrint.insert(label, [this, form](TReport& r, TReportItem&, QString& text) {
        text = pageNumberText(form, r.PageNumber(), State.PageCount);
    });
}

} // namespace printing
