/*
 * Takes a print builder from its row of settings to a preview or a direct print, and supplies the
 * tools builders use to draw layouts, look up texts and feed rows. RunBuilder() leads: it checks
 * the right, forms the SQL, reads the rows, fills the labels, calls the row's own hooks and hands
 * over to output(). The steps share one TLayoutPrint with the report, the dialog choices and the
 * rows. KeptLayouts() owns it, because the report and the closures set on it point back into it.
 * The hooks rely on the order of the steps, as each sees what earlier ones left.
 */
#include "printing/builders/builderframe.h"

#include <QFile>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/engine/outputs.h"
#include "printing/preview/ownedwindow.h"
#include "printing/preview/printtarget.h"
#include "shared/tools/gridroutines.h"

namespace printing {

namespace {

// Moved out of the printable area.
constexpr double kFrameOutLeft = -5000;

// T1 puts the unit's name in front only if the title lacks it; T2 always does. For unit "AB", the
// title "AB Sales" stays as it is under T1 and becomes "ABAB Sales" under T2. StockInTitle picks
// which dialog title is used.
QString titleText(const TBuilderRow& row, const PrintChoices& c)
{
    const QString title = row.StockInTitle ? c.eTitleIn : c.eTitleOut;
    const QString unit = TDBVarUnit::CurComUnit_Name;
    switch (row.Title) {
    case TTitleRule::T0: return title;
    case TTitleRule::T1: return title.contains(unit) ? title : unit + title;
    case TTitleRule::T2: return unit + title;
    }
    return title;
}

// The fields that the layout's data texts show.
QStringList dataFields(const TReportDef& def)
{
    QStringList fields;
    for (const TReportBand& b : def.Bands)
        for (const TReportItem& i : b.Items)
            if (!i.Field.isEmpty())
                fields << i.Field;
    return fields;
}

void addLogo(TLayoutPrint& p, const TBuilderRow& row)
{
    const PrintChoices& c = p.Choices;
    // The dialog chooses page head or page foot, and the row names the band for each. An empty
    // band name means that the layout takes no logo there, even if the picture exists.
    const QString band = c.rbPageHead ? row.LogoHeadBand : row.LogoFootBand;
    if (band.isEmpty() || c.eRptLogoPath.isEmpty() || !QFile::exists(c.eRptLogoPath) || !p.Report.band(band))
        return;
    // Width and height are 0 because AutoSize is set below; only the margins from the dialog place
    // the picture.
    TReportItem logo = makeItem(ItemKind::Image, QStringLiteral("RptLogo"), TMVarsFormat::SafeStrToInt(c.eImgLeftMargin),
                                TMVarsFormat::SafeStrToInt(c.eImgTopMargin), 0, 0);
    logo.Picture = c.eRptLogoPath;
    logo.AutoSize = true;
    p.Report.createItem(band, logo);
}

void output(TLayoutPrint& p, const TBuilderRow& row)
{
    // The report's title is settled first because both the print target and the preview take it
    // from r.Def.
    TReport& r = p.Report;
    // The printer's title (job name, preview caption) is the title label's.
    if (!p.PrinterTitle.isEmpty())
        r.Def.Title = p.PrinterTitle;
    else if (TReportItem* t = r.item(row.TitleLabel))
        r.Def.Title = t->Text;
    if (TDBVarUnit::DirectPrint && !row.PreviewOnly) {
        // Direct printing needs the pages made here, as RunBuilder() skips its own Prepare() in
        // that mode.
        r.Prepare();
        // Without a printer the pages go to a PDF file the user names; cancelled, nothing is printed.
        const TPrintTarget target(DirectPrinter(), FormRegistry::ownerWindow(), r.Def.Title);
        if (!target.ready())
            return;
        QString error;
        const bool printed = row.PrintPages ? row.PrintPages(r.Pages(), DirectPrinter(), 1, 0, error)
                                            : printPages(r.Pages(), DirectPrinter(), 1, 0, error);
        // A failure without an error text ends quietly.
        if (!printed && !error.isEmpty())
            TMVarsMsg::ShowError(error);
        return;
    }
    // The page gap needs both the row's O2 rule and the system parameter; in every other case the
    // row's own paper code is passed on.
    const bool gap = row.Output == TOutputRule::O2 && SysPara.PrnPageGap == QLatin1String("Y");
    TMVarsForms::ShowPreview(r, gap ? QStringLiteral("C22") : row.PaperCode);
}

} // namespace

// Dates and date-times both become date text, so a time of day is dropped. Everything else is the
// value's plain text, trimmed.
QString FieldText(const TDataRows& rows, int row, const QString& field)
{
    const QVariant v = rows.value(row, field);
    if (v.typeId() == QMetaType::QDate)
        return TMVarsFormat::DateToText(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return TMVarsFormat::DateToText(v.toDateTime().date());
    return v.toString().trimmed();
}

QString TLayoutPrint::text(const QString& field, int row) const { return FieldText(Rows, row, field); }

void TLayoutPrint::setText(const QString& label, const QString& text)
{
    if (TReportItem* i = Report.item(label))
        i->Text = text;
}

// The item stays in the layout and can still be found by name, so code that sets its text
// afterwards goes on working.
void TLayoutPrint::moveOut(const QString& label)
{
    if (TReportItem* i = Report.item(label))
        i->Left = kFrameOutLeft;
}

// Owns every layout RunBuilder() has made. Removing an entry ends the life of its report and rows,
// so none may go while a preview or a closure still uses it.
QList<std::shared_ptr<TLayoutPrint>>& KeptLayouts()
{
    static QList<std::shared_ptr<TLayoutPrint>> layouts;
    return layouts;
}

// The layout is stored before its query is opened, so this may be one whose run stopped early.
TLayoutPrint* LastLayout() { return KeptLayouts().isEmpty() ? nullptr : KeptLayouts().last().get(); }

// One printer shared by all direct prints, so settings made on it carry over to the next. It is
// created on the first call, by which time the application object must exist.
QPrinter& DirectPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

TBuilderSql BuilderSql(const TBuilderRow& row, const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // A row with its own SQL brings its own values too; the base query, document number and unit
    // are then ignored.
    if (!row.OwnSql.isEmpty())
        return {row.OwnSql, row.OwnValues};
    // The base query must already have a where clause, since the condition is joined with "and".
    // The Tail follows the two placeholders and gets no values of its own.
    if (row.Query == TQueryForm::A)
        return {baseSql + QStringLiteral(" and ") + row.NumberColumn + QStringLiteral("=? and ComUnit_ID=? ") + row.Tail,
                {docNo, unit}};
    // Columns are both selected and grouped by, while SumColumns are only selected and so must be
    // aggregate expressions.
    QStringList all = row.Columns;
    all += row.SumColumns;
    const QString sql = QStringLiteral(" select min(RowNo) as RowNo,") + all.join(QLatin1Char(',')) +
                        QStringLiteral(" from V_aOutMemo where OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0 ") +
                        shared::PrnItemFilterSql(c.itemChoices()) + QStringLiteral(") group by ") +
                        row.Columns.join(QLatin1Char(',')) + QStringLiteral(" order by 1 ");
    return {sql, {docNo, unit}};
}

// Read through the query model: on Firebird it fetches through the client API, each value
// converted once to what Qt's driver gives, where Qt's driver would keep every row in its own
// cache as well; elsewhere (and inside a save scope) it reads through Qt's driver.
namespace {

// Values are stored in the order of Fields, so a column's position there is also its position in
// each row. What rows held before is dropped first.
void takeRows(const TQueryModel& m, TDataRows& rows)
{
    rows = {};
    const int n = m.fieldCount();
    for (int i = 0; i < n; ++i)
        rows.Fields << m.fieldName(i);
    const int count = m.rowCount();
    rows.Rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r << m.value(row, i);
        rows.Rows << std::move(r);
    }
}

} // namespace

bool ReadRows(const QString& sql, const QVariantList& values, TDataRows& rows)
{
    // Blank SQL counts as success and leaves rows as they are, so a builder that needs no query
    // can still run. A query that fails to open leaves them alone too.
    if (sql.trimmed().isEmpty())
        return true;
    TQueryModel m;
    if (!m.open(sql, values))
        return false;
    takeRows(m, rows);
    return true;
}

bool ReadJoinedRows(const QString& sql, const QVariantList& values, const TQueryModel::KeyedJoin& join, TDataRows& rows)
{
    TQueryModel m;
    // The joiner returns the same join whatever SQL it is given. It holds a reference, which is
    // enough because the model does not outlive this call.
    m.setJoiner([&join](const QString&, const QVariantList&) { return std::optional<TQueryModel::KeyedJoin>(join); });
    if (!m.open(sql, values))
        return false;
    takeRows(m, rows);
    return true;
}

// Databases may return names in another case; Firebird, for one, turns unquoted names into
// capitals. A field OUTBASE_NO is renamed to OutBase_No when the layout asks for that. The name
// changes in place, so the values need not move.
void SpellFields(TDataRows& rows, const QStringList& names)
{
    for (const QString& name : names) {
        // A name already present in the wanted spelling is left alone, so running this again
        // changes nothing.
        if (name.isEmpty() || rows.Fields.contains(name))
            continue;
        for (QString& field : rows.Fields)
            if (field.compare(name, Qt::CaseInsensitive) == 0) {
                field = name;
                break;
            }
    }
}

// Gives the first row's texts in the order of the select list. With no row it gives one empty text
// per field, and after a failed query an empty list. Callers read it with value(), which returns
// an empty text past the end, so they need no check.
QStringList SideLookup(const QString& sql, const QVariantList& values)
{
    TDataRows rows;
    QStringList out;
    if (!ReadRows(sql, values, rows) || rows.count() == 0) {
        for (int i = 0; i < rows.Fields.size(); ++i)
            out << QString();
        return out;
    }
    for (const QString& f : rows.Fields)
        out << rows.text(0, f);
    return out;
}

void ShowOwnUnit(TLayoutPrint& p, const QString& addrLabel, const QString& telLabel, const QString& tel)
{
    const QStringList unit = SideLookup(QStringLiteral("select Tel,Post_Addr from cComUnit where ComUnit_ID=? "),
                                        {TDBVarUnit::CurComUnit_ID});
    p.setText(addrLabel, QStringLiteral("地址：") + unit.value(1));
    // A number passed in by the caller goes before the one stored for the unit.
    p.setText(telLabel, QStringLiteral("电话：") + (tel.isEmpty() ? unit.value(0) : tel));
}

QStringList ShowOwnUnitBlock(TLayoutPrint& p, const TOwnUnitLabels& l)
{
    // The numbers passed to value() below follow the order of this select list; a column added in
    // the middle shifts them. The whole list is returned so that a builder can use the texts
    // without a second query.
    const QStringList u = SideLookup(
        QStringLiteral("select Tel,Post_Addr,PostNo,Fax,E_Mail,Web_Addr,ComUnit_Name from cComUnit where ComUnit_ID=? "),
        {TDBVarUnit::CurComUnit_ID});
    auto set = [&p](const char* label, const char* caption, const QString& value) {
        // An empty label name means the layout has no such line. The names must not be null, as
        // the first character is read.
        if (*label)
            p.setText(QString::fromLatin1(label), QString::fromUtf8(caption) + value);
    };
    set(l.Addr, "地址：", u.value(1));
    set(l.PostNo, "邮编：", u.value(2));
    set(l.Tel, "电话：", u.value(0));
    set(l.Fax, "传真：", u.value(3));
    set(l.Web, "网址： ", u.value(5));
    set(l.Mail, "E_Mail： ", u.value(4));
    set(l.Name, "订货单位：", u.value(6));
    return u;
}

void ShowClientFax(TLayoutPrint& p, const QString& faxLabel, const QString& contactLabel)
{
    // The client number comes from the rows already read, so the builder's query must supply
    // Client_ID2.
    const QStringList client = SideLookup(QStringLiteral("select Fax,linkMan_Name from aClient where ComUnit_ID=? and Client_ID=?"),
                                          {TDBVarUnit::CurComUnit_ID, p.text(QStringLiteral("Client_ID2"))});
    p.setText(faxLabel, QStringLiteral("To： ") + client.value(0));
    p.setText(contactLabel, QStringLiteral("  ") + client.value(1) + QStringLiteral("  收"));
}

// Both limits are allowed: 2 and 17 pass, while 1 and 18 show the message. The result 0 means
// refused, and RunBuilder() stops on it.
int CheckedRowsPerPage(const QString& text)
{
    const int n = TMVarsFormat::SafeStrToInt(text);
    if (n >= 2 && n <= 17)
        return n;
    TMVarsMsg::ShowInfo(QStringLiteral("每页最大行数应在2到17之间，请重新设置！"));
    return 0;
}

void ApplyPageMargins(TReport& report, const PrintChoices& c)
{
    // Without the dialog's own margins the layout keeps the ones it was defined with.
    if (!c.cbSelfPageMargin)
        return;
    TPageSetup& page = report.Page();
    page.LeftMarginMm = TMVarsFormat::SafeStrToFloat(c.eLeftMargin);
    page.RightMarginMm = TMVarsFormat::SafeStrToFloat(c.eRightMargin);
    page.TopMarginMm = TMVarsFormat::SafeStrToFloat(c.eTopMargin);
    page.BottomMarginMm = TMVarsFormat::SafeStrToFloat(c.eBottomMargin);
}

// Sets the page length in one of two ways: linked pages get a single length stretched over all
// rows, and other pages get a length from the per-row rule. The base function is called only for
// the latter.
void BandDrivenLength(TLayoutPrint& p, const QString& detailBand, const QStringList& otherBands,
                      const std::function<int(int rows)>& base)
{
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    const int rows = p.Rows.count();
    if (p.Choices.cbLinkPage) {
        page.PaperSize = paper::Custom;
        double others = 0;
        // A band missing from the layout adds nothing, so one list of names can serve layouts that
        // differ.
        for (const QString& b : otherBands)
            if (const TReportBand* band = r.band(b))
                others += band->Height;
        const TReportBand* detail = r.band(detailBand);
        // The length is limited by PrnInfor.MaxPageLen, and p.Capped is passed along to record the
        // outcome for later steps.
        page.LengthMm = stretchLength(rows, detail ? detail->Height : 0, others, page.TopMarginMm, page.BottomMarginMm, 8,
                                      PrnInfor.MaxPageLen, &p.Capped);
        return;
    }
    page.LengthMm = perRowLength(p.Choices.cbLessPaper, rows, p.Choices.eRowCount_Max, base(rows));
}

// Replaces the report's own walk through the rows by one that fills the labels for each row and
// clears them for the blank lines that follow. The closures keep a reference to p, so it must be a
// layout that stays alive as long as its report.
void FeedByHand(TLayoutPrint& p, std::function<void(TLayoutPrint&, int row)> fill,
                std::function<void(TLayoutPrint&)> clear)
{
    auto feed = std::make_shared<THandFeed>(0, 0);
    TReport& r = p.Report;
    // With data set, the report would step through the rows itself. RunBuilder() sets it before
    // calling row.Special, so a builder that calls this from there has the last word.
    r.Data = nullptr;
    r.RowsPerPage = p.State.RowsPerPage;
    // A handler set earlier is kept and called after the feed is reset, so setting up the feed
    // does not lose it.
    auto before = r.BeforePrint;
    // The feed starts anew with each rendering, otherwise a second one would find it used up. The
    // row and blank counts are read at that point, whereas RowsPerPage is fixed when FeedByHand()
    // is called.
    r.BeforePrint = [&p, feed, before](TReport& report) {
        *feed = THandFeed(p.Rows.count(), p.State.BlankRows);
        if (before)
            before(report);
    };
    // The feed is shared between the two closures: the one above resets the same object that this
    // one advances.
    r.OnNeedData = [&p, feed, fill, clear](TReport&) {
        return feed->next([&](int row) { fill(p, row); }, [&]() { clear(p); });
    };
}

// The band must already exist in def. The reference returned points into its item list, so use it
// before adding anything else to that band.
TReportItem& AddLabel(TReportDef& def, const QString& band, const QString& name, double left, double top, double width,
                      const QString& text, Qt::Alignment align)
{
    TReportBand* b = def.band(band);
    Q_ASSERT(b);
    TReportItem i = makeItem(ItemKind::Label, name, left, top, width, 17);
    i.Text = text;
    i.Alignment = align;
    b->Items.append(i);
    return b->Items.last();
}

TReportItem& AddTitle(TReportDef& def, const QString& band, const QString& name, double top, double width,
                      const QString& text, double size)
{
    // Changes the label through the reference at once, before another item can move it. A centred
    // text across the given width gives the title its place.
    TReportItem& title = AddLabel(def, band, name, 0, top, width, text, Qt::AlignHCenter);
    title.OwnFont = true;
    title.Font.Size = size;
    title.Font.Bold = true;
    title.Height = 24;
    return title;
}

// Draws a ruled table: a heading and a cell for each column, a vertical rule at each edge, a frame
// around the heading and a line under each row. With left 10 and widths 50 and 80, the headings
// start at 12 and 62, the rules at 9, 59 and 139, and the frame is 130 wide.
void AddColumns(TReportDef& def, const QString& headerBand, double headingTop, const QString& detailBand, double left,
                const QList<TColumnSpec>& columns)
{
    TReportBand* head = def.band(headerBand);
    TReportBand* detail = def.band(detailBand);
    Q_ASSERT(head && detail);
    auto rule = [](TReportBand* b, ShapeKind kind, double l, double t, double w, double h, const QString& name = QString()) {
        TReportItem r = makeItem(ItemKind::Shape, name, l, t, w, h);
        r.Shape = kind;
        b->Items.append(r);
    };
    double x = left;
    const TColumnSpec* before = nullptr;  // the column whose right edge the next rule is
    for (const TColumnSpec& c : columns) {
        TReportItem h = makeItem(ItemKind::Label, c.HeadingName, x + 2, headingTop + 1, c.Width - 4, 18);
        h.Text = c.Heading;
        h.Alignment = Qt::AlignHCenter;
        head->Items.append(h);
        // A column without a field becomes a plain label, which the builder fills by its Cell
        // name; with a field the cell shows the data itself.
        TReportItem cell = makeItem(c.Field.isEmpty() ? ItemKind::Label : ItemKind::DBText, c.Cell, x + 2, 1, c.Width - 4,
                                    detail->Height - 2);
        cell.Field = c.Field;
        cell.Alignment = c.Align;
        detail->Items.append(cell);
        // The rule at a column's left is the right edge of the one before and takes its name from
        // there. The first rule has no column before it and stays unnamed.
        rule(head, ShapeKind::VertLine, x - 1, headingTop, 2, head->Height - headingTop, before ? before->HeadingRule : QString());
        rule(detail, ShapeKind::VertLine, x - 1, 0, 2, detail->Height, before ? before->CellRule : QString());
        x += c.Width;
        before = &c;
    }
    // Closes the last column on the right. With no columns x is still left, so this draws just the
    // one edge.
    rule(head, ShapeKind::VertLine, x - 1, headingTop, 2, head->Height - headingTop, before ? before->HeadingRule : QString());
    rule(detail, ShapeKind::VertLine, x - 1, 0, 2, detail->Height, before ? before->CellRule : QString());
    rule(head, ShapeKind::TopAndBottom, left, headingTop, x - left, head->Height - headingTop);
    rule(detail, ShapeKind::HorzLine, left, detail->Height - 1, x - left, 2);
}

TReportDef DocumentPage(const QString& name, const QString& title, double top, double bottom, double left, double right)
{
    TReportDef def;
    def.Name = name;
    def.Title = title;
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 220;
    def.Page.LengthMm = 140;
    def.Page.TopMarginMm = top;
    def.Page.BottomMarginMm = bottom;
    def.Page.LeftMarginMm = left;
    def.Page.RightMarginMm = right;
    def.Font.Size = 11;
    return def;
}

// Width and length are given as they lie in landscape, 297 by 210, together with the Landscape
// flag; the three have to agree.
TReportDef A4LandscapePage(const QString& name, const QString& title, double top, double bottom, double left, double right)
{
    TReportDef def;
    def.Name = name;
    def.Title = title;
    def.Page.PaperSize = paper::A4;
    def.Page.Landscape = true;
    def.Page.WidthMm = 297;
    def.Page.LengthMm = 210;
    def.Page.TopMarginMm = top;
    def.Page.BottomMarginMm = bottom;
    def.Page.LeftMarginMm = left;
    def.Page.RightMarginMm = right;
    def.Font.Size = 10;
    return def;
}

TReportDef A4PortraitPage(const QString& name, const QString& title, double top, double bottom, double left, double right)
{
    // Starts from the landscape page, so name, title, margins and font size stay common to both,
    // and turns only the orientation and the two measures.
    TReportDef def = A4LandscapePage(name, title, top, bottom, left, right);
    def.Page.Landscape = false;
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 297;
    return def;
}

void ShrinkFont(TReport& report, TReportItem& item, const QString& text, TShrinkRule& rule)
{
    const TReportBand* band = nullptr;
    // The item is found by its address, so it must be the one inside report.Def. For a copy no
    // band is found and the report's font is the base.
    for (const TReportBand& b : report.Def.Bands)
        for (const TReportItem& i : b.Items)
            if (&i == &item)
                band = &b;
    // The base is the band's or the report's font, never the item's last one, so a size shrunk for
    // one row does not shrink further on the next.
    const TFontSpec base = band && band->OwnFont ? band->Font : report.Def.Font;
    item.OwnFont = true;
    const double size = rule.size(text, base.Size);
    item.Font = base;
    item.Font.Size = size;
}

void BindPrint(TReport& report, const QStringList& items, const TItemHandler& handler)
{
    for (const QString& name : items)
        report.ItemPrint.insert(name, handler);
}

void BindShrink(TReport& report, const QStringList& items, const QList<QPair<int, double>>& steps, bool zeroToEmpty)
{
    // The closure holds its own copy of the steps, as it runs during rendering, long after the
    // caller's list may be gone.
    BindPrint(report, items, [steps, zeroToEmpty](TReport& r, TReportItem& item, QString& text) {
        if (zeroToEmpty)
            text = TMVarsFormat::ZeroToEmpty(text);
        // A new rule for each text, so that nothing carries over from the item before. Spaces at
        // the ends are left out for the size but stay in the printed text.
        TShrinkRule rule(steps);
        ShrinkFont(r, item, text.trimmed(), rule);
    });
}

QString GoodsNameHeading() { return SysPara.GoodsTitle + QStringLiteral("名称"); }
QString GoodsNoHeading() { return SysPara.GoodsTitle + QStringLiteral("号"); }

void RecordNumberPrint(TReport& report, TReportItem&, QString& text)
{
    // Prints nothing while the record number is not above 0, instead of showing a 0.
    text = report.RecordNumber() > 0 ? QString::number(report.RecordNumber()) : QString();
}

void QuantityPrint(TReport&, TReportItem&, QString& text) { text = TMVarsFormat::FormatNum(text); }

TItemHandler AmountPrint(TPriceRight right)
{
    // The amount is formatted first and masked second, so the mask is applied to the finished
    // text. The right is fixed when the handler is made.
    return [right](TReport&, TReportItem&, QString& text) { text = maskedPrice(TMVarsFormat::FormatAmt(text), right); };
}

// Gives 0 when there are no rows.
double SumOf(const TDataRows& rows, const QString& field)
{
    double sum = 0;
    for (int r = 0; r < rows.count(); ++r)
        sum += rows.number(r, field);
    return sum;
}

// Common start for the stock-in builders; the caller still has to add the Layout function, which
// RunBuilder() calls without a test.
TBuilderRow StockInBuilderRow(const char* builder, const QString& tail)
{
    TBuilderRow row;
    row.Builder = QString::fromLatin1(builder);
    row.Right = QStringLiteral("B1");
    row.Query = TQueryForm::A;
    row.NumberColumn = QStringLiteral("InWare_No");
    row.Tail = tail;
    return row;
}

// Returns null if a step before the output stops the run. A result that is not null means output()
// was reached, not that paper came out: the user may have cancelled or the printer failed.
// KeptLayouts() owns the layout, so the caller must not delete it.
TLayoutPrint* RunBuilder(const TBuilderRow& row, const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    // 1. Right.
    if (!row.Right.isEmpty() && !TDBVarUnit::HasRight(row.Right))
        return nullptr;
    // The row count is checked before any layout or query is made, so a wrong entry costs nothing
    // but the message.
    if (row.UsesRowsPerPage && row.UsesRowsPerPage(c) && CheckedRowsPerPage(c.eRowCount_Max) == 0)
        return nullptr;
    // 2. Query text; 3. layout; 4. the query opened.
    const TBuilderSql sql = BuilderSql(row, c, baseSql, docNo);
    auto kept = std::make_shared<TLayoutPrint>();
    TLayoutPrint& p = *kept;
    p.Builder = row.Builder;
    p.Choices = c;
    p.DocNo = docNo;
    p.TitleLabel = row.TitleLabel;
    p.Report.Def = row.Layout();
    // Stored before the query opens, so the reference p and all pointers into it stay valid after
    // this function returns.
    KeptLayouts() << kept;
    if (!ReadRows(sql.Sql, sql.Values, p.Rows))
        return nullptr;
    // Done before the captions, so that their lookups find the names in the layout's spelling. It
    // is repeated before the rendering because the hooks in between may change the layout's
    // fields.
    SpellFields(p.Rows, dataFields(p.Report.Def));
    // Points at the rows inside the same layout, so the report and its data live and end together.
    p.Report.Data = &p.Rows;
    // 5. Empty document.
    if (row.Empty == TEmptyRule::E1 && p.Rows.count() == 0)
        return nullptr;
    // 6. Header captions.
    for (const TCaptionSpec& cap : row.Captions)
        p.setText(cap.Label, cap.Caption + p.text(cap.Field));
    // 7. Self-defined goods numbers.
    if (SysPara.PrnSelfDefNo == QLatin1String("Y") && !row.SelfDefHeading.isEmpty()) {
        // Only the heading and the field of one text change, so the query must supply SelfDef_No
        // for the rows.
        p.setText(row.SelfDefHeading, QStringLiteral("编  号"));
        if (TReportItem* i = p.Report.item(row.SelfDefText))
            i->Field = QStringLiteral("SelfDef_No");
    }
    // 8. Dialog texts; 9. logo; 10. brand.
    p.setText(row.RptManLabel, row.RptManCaption + c.eRptMan);
    p.setText(row.HeadLabel, c.eReport_Head);
    p.setText(row.PhoneLabel, (row.PhonePrefix ? QStringLiteral("服务专线：") : QString()) + c.eService_Tel);
    p.setText(row.TitleLabel, titleText(row, c));
    addLogo(p, row);
    p.setText(row.BrandLabel, PrnBrandText);
    // 11. The builder's own rules and side look-ups.
    if (row.Special && !row.Special(p))
        return nullptr;
    // 12. Page length.
    if (row.Length && !row.Length(p))
        return nullptr;
    // 13. Prepare; 14. margins; 15. output. A direct print renders again as it prints, so a
    // rendering here would be thrown away unseen.
    SpellFields(p.Rows, dataFields(p.Report.Def));
    if (row.Prepare && !TDBVarUnit::DirectPrint)
        p.Report.Prepare();
    ApplyPageMargins(p.Report, c);
    // Comes after the margins so that a builder can still change them or use their final values.
    if (row.AfterMargins)
        row.AfterMargins(p);
    output(p, row);
    return &p;
}

} // namespace printing
