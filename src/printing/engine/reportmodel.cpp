/*
 * Turns a report layout into JSON and back, and offers the lookups and builders that work on its
 * bands and items. toJson and fromJson mirror each other through pairs of helpers for fonts,
 * frames, colours and items, so a key added on one side needs its partner on the other. Most
 * missing keys take a default, but kinds are stored by name and an unknown name fails the load.
 * One ok flag gathers such failures through the whole read, and the caller's report is replaced
 * after it has been checked.
 */
#include "printing/engine/reportmodel.h"

#include <QJsonArray>

namespace printing {

namespace {

// An enum's value is the index into its table, so the order here must match the enum's
// declaration. The names are also what saved layouts contain: renaming one makes layouts that use
// the old name fail to load.
const char* const kBandKindNames[] = {"PageHeader", "Title", "ColumnHeader", "Detail",
                                      "GroupHeader", "GroupFooter", "Summary", "PageFooter"};
const char* const kItemKindNames[] = {"Label", "DBText", "Expr", "SysData", "Shape",
                                      "Image", "DBImage", "WordArt", "RichText"};
const char* const kSysDataNames[] = {"Date", "Time", "PageNumber", "DateTime", "DetailNo", "DetailCount", "ReportTitle"};
const char* const kShapeNames[] = {"Rectangle", "Circle", "VertLine", "HorzLine", "TopAndBottom", "LeftAndRight"};

// Matches the exact name, so "Detail" gives 3 for a band and "detail" fails. A missing key reads
// as an empty string and fails as well. ok is cleared here but not set, so the caller starts it at
// true and can pass the same flag through many calls; the 0 returned on failure is a mere filler.
template <size_t N>
int modelEnumIndex(const char* const (&names)[N], const QJsonValue& v, bool& ok)
{
    for (size_t i = 0; i < N; ++i)
        if (v.toString() == QLatin1String(names[i]))
            return int(i);
    ok = false;
    return 0;
}

// HexArgb keeps the alpha, which plain #rrggbb would lose: a transparent band colour is written as
// #00000000. Loaded without its alpha it would be opaque, and printBand would paint a black
// background.
QString colorText(const QColor& c) { return c.name(QColor::HexArgb); }
// The default stands in for a missing or non-string value, not for a string that QColor cannot
// read.
QColor colorFrom(const QJsonValue& v, const QColor& def) { return v.isString() ? QColor(v.toString()) : def; }

QJsonObject fontJson(const TFontSpec& f)
{
    return {{"name", f.Name}, {"size", f.Size}, {"bold", f.Bold}, {"italic", f.Italic},
            {"underline", f.Underline}, {"color", colorText(f.Color)}};
}
// Name, size and colour fall back to those of a new TFontSpec, so an absent "font" object, read as
// an empty one, still gives a usable font. The style flags fall back to off.
TFontSpec fontFrom(const QJsonObject& o)
{
    TFontSpec f;
    f.Name = o.value("name").toString(f.Name);
    f.Size = o.value("size").toDouble(f.Size);
    f.Bold = o.value("bold").toBool();
    f.Italic = o.value("italic").toBool();
    f.Underline = o.value("underline").toBool();
    f.Color = colorFrom(o.value("color"), f.Color);
    return f;
}
QJsonObject frameJson(const TFrameSpec& f)
{
    return {{"top", f.Top}, {"bottom", f.Bottom}, {"left", f.Left}, {"right", f.Right},
            {"color", colorText(f.Color)}, {"width", f.Width}};
}
TFrameSpec frameFrom(const QJsonObject& o)
{
    TFrameSpec f;
    f.Top = o.value("top").toBool();
    f.Bottom = o.value("bottom").toBool();
    f.Left = o.value("left").toBool();
    f.Right = o.value("right").toBool();
    f.Color = colorFrom(o.value("color"), f.Color);
    f.Width = o.value("width").toInt(f.Width);
    return f;
}

// Every field is written whatever the item's kind, and itemFrom counts on that for "sysData" and
// "shape". The picture's bytes go in as base64, since JSON holds text; that takes four characters
// for three bytes.
QJsonObject itemJson(const TReportItem& i)
{
    return {{"name", i.Name}, {"kind", kItemKindNames[int(i.Kind)]}, {"left", i.Left}, {"top", i.Top},
            {"width", i.Width}, {"height", i.Height}, {"ownFont", i.OwnFont}, {"font", fontJson(i.Font)},
            {"alignment", int(i.Alignment)}, {"autoSize", i.AutoSize}, {"wordWrap", i.WordWrap},
            {"transparent", i.Transparent}, {"color", colorText(i.Color)}, {"frame", frameJson(i.Frame)},
            {"visible", i.Visible}, {"text", i.Text}, {"field", i.Field}, {"expression", i.Expression},
            {"resultType", i.ResultType}, {"sysData", kSysDataNames[int(i.SysData)]},
            {"shape", kShapeNames[int(i.Shape)]}, {"penColor", colorText(i.PenColor)}, {"penWidth", i.PenWidth},
            {"brush", colorText(i.Brush)}, {"picture", i.Picture}, {"textStyle", i.TextStyle},
            {"depth", i.Depth}, {"angle", i.Angle}, {"shadow", colorText(i.Shadow)},
            {"pictureData", QString::fromLatin1(i.PictureData.toBase64())}, {"stretch", i.Stretch},
            {"fontWidth", i.FontWidth}, {"fontHeight", i.FontHeight}, {"xAspect", i.XAspectRatio},
            {"yAspect", i.YAspectRatio}, {"autoFit", i.AutoFit}};
}
TReportItem itemFrom(const QJsonObject& o, bool& ok)
{
    TReportItem i;
    i.Name = o.value("name").toString();
    i.Kind = ItemKind(modelEnumIndex(kItemKindNames, o.value("kind"), ok));
    i.Left = o.value("left").toDouble();
    i.Top = o.value("top").toDouble();
    i.Width = o.value("width").toDouble(i.Width);
    i.Height = o.value("height").toDouble(i.Height);
    i.OwnFont = o.value("ownFont").toBool();
    i.Font = fontFrom(o.value("font").toObject());
    i.Alignment = Qt::Alignment(o.value("alignment").toInt(int(Qt::AlignLeft)));
    i.AutoSize = o.value("autoSize").toBool();
    i.WordWrap = o.value("wordWrap").toBool();
    // Absent means true here and for "visible": an item that says nothing about either shows, and
    // paints no background over what lies beneath.
    i.Transparent = o.value("transparent").toBool(true);
    i.Color = colorFrom(o.value("color"), i.Color);
    i.Frame = frameFrom(o.value("frame").toObject());
    i.Visible = o.value("visible").toBool(true);
    i.Text = o.value("text").toString();
    i.Field = o.value("field").toString();
    i.Expression = o.value("expression").toString();
    i.ResultType = o.value("resultType").toString(i.ResultType);
    // Needed for a plain label too: without a known "sysData" and "shape" the item clears ok, and
    // the whole layout is refused.
    i.SysData = SysDataKind(modelEnumIndex(kSysDataNames, o.value("sysData"), ok));
    i.Shape = ShapeKind(modelEnumIndex(kShapeNames, o.value("shape"), ok));
    i.PenColor = colorFrom(o.value("penColor"), i.PenColor);
    i.PenWidth = o.value("penWidth").toInt(i.PenWidth);
    i.Brush = colorFrom(o.value("brush"), i.Brush);
    i.Picture = o.value("picture").toString();
    i.TextStyle = o.value("textStyle").toInt();
    i.Depth = o.value("depth").toInt();
    i.Angle = o.value("angle").toInt();
    i.Shadow = colorFrom(o.value("shadow"), i.Shadow);
    // An absent or empty string gives no bytes, and emitItem then loads an Image item from the
    // file named in Picture.
    i.PictureData = QByteArray::fromBase64(o.value("pictureData").toString().toLatin1());
    i.Stretch = o.value("stretch").toBool();
    i.FontWidth = o.value("fontWidth").toInt(i.FontWidth);
    i.FontHeight = o.value("fontHeight").toInt(i.FontHeight);
    i.XAspectRatio = o.value("xAspect").toInt(i.XAspectRatio);
    i.YAspectRatio = o.value("yAspect").toInt(i.YAspectRatio);
    i.AutoFit = o.value("autoFit").toBool();
    return i;
}

} // namespace

// Position and size are in layout pixels, which emitItem converts to mm. The remaining fields keep
// the defaults of TReportItem.
TReportItem makeItem(ItemKind kind, const QString& name, double left, double top, double width, double height)
{
    TReportItem i;
    i.Kind = kind;
    i.Name = name;
    i.Left = left;
    i.Top = top;
    i.Width = width;
    i.Height = height;
    return i;
}

// The first match in layout order, or null. Unlike item(), it does not refuse an empty name, which
// finds the first unnamed band. The pointer leads into Bands and may not outlive a change to that
// list.
TReportBand* TReportDef::band(const QString& name)
{
    for (TReportBand& b : Bands)
        if (b.Name == name)
            return &b;
    return nullptr;
}

TReportItem* TReportDef::item(const QString& name)
{
    // An unnamed item is never found by name (a caption left unnamed must not take a named text).
    if (name.isEmpty())
        return nullptr;
    // With the same name in two bands, the item in the earlier band is found.
    for (TReportBand& b : Bands)
        for (TReportItem& i : b.Items)
            if (i.Name == name)
                return &i;
    return nullptr;
}

// The reference is to the copy inside Bands. Fill the band in before adding the next one, which
// may move the list.
TReportBand& TReportDef::addBand(BandKind kind, const QString& name, double height)
{
    TReportBand b;
    b.Kind = kind;
    b.Name = name;
    b.Height = height;
    Bands.append(b);
    return Bands.last();
}

QJsonObject toJson(const TReportDef& r)
{
    QJsonArray bands;
    for (const TReportBand& b : r.Bands) {
        QJsonArray items;
        for (const TReportItem& i : b.Items)
            items.append(itemJson(i));
        bands.append(QJsonObject{{"name", b.Name}, {"kind", kBandKindNames[int(b.Kind)]}, {"height", b.Height},
                                 {"ownFont", b.OwnFont}, {"font", fontJson(b.Font)}, {"color", colorText(b.Color)},
                                 {"frame", frameJson(b.Frame)}, {"forceNewPage", b.ForceNewPage},
                                 {"groupField", b.GroupField}, {"items", items}});
    }
    // The column settings belong to the report but are stored within the page object, where
    // fromJson looks for them.
    const TPageSetup& p = r.Page;
    QJsonObject page{{"paperSize", p.PaperSize}, {"width", p.WidthMm}, {"length", p.LengthMm},
                     {"landscape", p.Landscape}, {"left", p.LeftMarginMm}, {"top", p.TopMarginMm},
                     {"right", p.RightMarginMm}, {"bottom", p.BottomMarginMm}, {"scale", p.Scale},
                     {"columns", r.Columns}, {"columnSpace", r.ColumnSpaceMm}};
    return {{"report", r.Name}, {"title", r.Title}, {"page", page}, {"font", fontJson(r.Font)},
            {"pageFrame", frameJson(r.PageFrame)}, {"pixelsPerMm", r.PixelsPerMm},
            {"firstPageHeader", r.FirstPageHeader}, {"lastPageFooter", r.LastPageFooter},
            {"printIfEmpty", r.PrintIfEmpty}, {"units", int(r.Units)}, {"bands", bands}};
}

// On false, error holds the reason and report is untouched, because reading goes into a local
// layout that is copied over at the very end.
bool fromJson(const QJsonObject& json, TReportDef& report, QString& error)
{
    if (!json.contains("report") || !json.value("bands").isArray()) {
        error = QStringLiteral("不是报表格式");
        return false;
    }
    TReportDef r;
    bool ok = true;
    r.Name = json.value("report").toString();
    r.Title = json.value("title").toString();
    const QJsonObject page = json.value("page").toObject();
    r.Page.PaperSize = page.value("paperSize").toInt(r.Page.PaperSize);
    r.Page.WidthMm = page.value("width").toDouble(r.Page.WidthMm);
    r.Page.LengthMm = page.value("length").toDouble(r.Page.LengthMm);
    r.Page.Landscape = page.value("landscape").toBool();
    r.Page.LeftMarginMm = page.value("left").toDouble(r.Page.LeftMarginMm);
    r.Page.TopMarginMm = page.value("top").toDouble(r.Page.TopMarginMm);
    r.Page.RightMarginMm = page.value("right").toDouble(r.Page.RightMarginMm);
    r.Page.BottomMarginMm = page.value("bottom").toDouble(r.Page.BottomMarginMm);
    // A missing scale must become 1 and not 0: bandMm multiplies by it, and the printing code
    // divides by it.
    r.Page.Scale = page.value("scale").toDouble(1.0);
    r.Columns = page.value("columns").toInt(1);
    r.ColumnSpaceMm = page.value("columnSpace").toDouble();
    r.Font = fontFrom(json.value("font").toObject());
    r.PageFrame = frameFrom(json.value("pageFrame").toObject());
    r.PixelsPerMm = json.value("pixelsPerMm").toDouble(3.77);
    r.FirstPageHeader = json.value("firstPageHeader").toBool(true);
    r.LastPageFooter = json.value("lastPageFooter").toBool(true);
    r.PrintIfEmpty = json.value("printIfEmpty").toBool(true);
    // Stored as a number, so it is held within the enum: -1 becomes 0, and a number above Native
    // becomes Native.
    r.Units = ReportUnits(qBound(0, json.value("units").toInt(), int(ReportUnits::Native)));
    for (const QJsonValue& bv : json.value("bands").toArray()) {
        const QJsonObject o = bv.toObject();
        TReportBand b;
        b.Name = o.value("name").toString();
        b.Kind = BandKind(modelEnumIndex(kBandKindNames, o.value("kind"), ok));
        b.Height = o.value("height").toDouble(b.Height);
        b.OwnFont = o.value("ownFont").toBool();
        b.Font = fontFrom(o.value("font").toObject());
        b.Color = colorFrom(o.value("color"), b.Color);
        b.Frame = frameFrom(o.value("frame").toObject());
        b.ForceNewPage = o.value("forceNewPage").toBool();
        b.GroupField = o.value("groupField").toString();
        for (const QJsonValue& iv : o.value("items").toArray())
            b.Items.append(itemFrom(iv.toObject(), ok));
        r.Bands.append(b);
    }
    // Checked once all bands are read, so the fillers that modelEnumIndex returned for unknown
    // names do not reach the caller.
    if (!ok) {
        error = QStringLiteral("报表中有无法识别的区域或项目");
        return false;
    }
    report = r;
    return true;
}

} // namespace printing
