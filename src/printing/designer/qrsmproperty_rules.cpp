/*
 * Turns the panel's edits into changes of the layout model and derives the captions, field lists
 * and picture data it needs, touching no widget. Fonts resolve along one chain, from item to band
 * to report, and both font setters write the resolved font down as an own one before replacing a
 * single part. FitText measures the item as it stands, so a width fitted before a font or text
 * change does not follow that change.
 */
#include "printing/designer/qrsmproperty_rules.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "printing/designer/designgeometry.h"

namespace printing::designer {

TFontSpec EffectiveFont(const TReportDef& def, const TReportBand& band, const TReportItem& item)
{
    return item.OwnFont ? item.Font : EffectiveFont(def, band);
}

TFontSpec EffectiveFont(const TReportDef& def, const TReportBand& band) { return band.OwnFont ? band.Font : def.Font; }

void SetFontPart(TFontSpec& font, FontPart part, const TFontSpec& value)
{
    switch (part) {
    case FontPart::Name: font.Name = value.Name; break;
    case FontPart::Size: font.Size = value.Size; break;
    case FontPart::Bold: font.Bold = value.Bold; break;
    case FontPart::Italic: font.Italic = value.Italic; break;
    case FontPart::Underline: font.Underline = value.Underline; break;
    case FontPart::Color: font.Color = value.Color; break;
    }
}

void SetItemFont(const TReportDef& def, const TReportBand& band, TReportItem& item, FontPart part, const TFontSpec& value)
{
    // The copy must come before the flag: once OwnFont is true, EffectiveFont returns item.Font
    // itself and the inherited parts would be lost. Setting Bold on an item that follows a 12
    // point band gives it an own 12 point bold font.
    item.Font = EffectiveFont(def, band, item);
    item.OwnFont = true;
    SetFontPart(item.Font, part, value);
}

void SetBandFont(const TReportDef& def, TReportBand& band, FontPart part, const TFontSpec& value)
{
    band.Font = EffectiveFont(def, band);
    band.OwnFont = true;
    SetFontPart(band.Font, part, value);
    // A label that follows the band's font has it already.
    for (TReportItem& i : band.Items)
        if (i.Kind == ItemKind::Label && i.OwnFont) {
            // A name change also overwrites the label's size, style and colour: a 20 point label
            // on a 10 point band drops to 10. Other parts leave the rest of the label's font
            // alone.
            if (part == FontPart::Name)
                i.Font = band.Font;
            else
                SetFontPart(i.Font, part, band.Font);
        }
}

void FitText(const TReportDef& def, const TReportBand& band, TReportItem& item)
{
    static const QList<ItemKind> text{ItemKind::Label, ItemKind::DBText, ItemKind::Expr, ItemKind::SysData};
    // Only the width changes; other kinds and items without AutoSize keep theirs.
    if (item.AutoSize && text.contains(item.Kind))
        item.Width = AutoSizeOf(def, band, item).width();
}

QString SumExpression(const QString& field) { return QStringLiteral("sum([") + field + QStringLiteral("])"); }

QString SumCaption(const TReportItem& item)
{
    static const QString capital = QStringLiteral("大写");
    QString caption = item.Expression;
    // Stripping every leading prefix keeps the caption from growing when a result is stored as
    // Text: "大写大写合计" becomes "合计", then gets one "大写" or none.
    if (caption.isEmpty()) {
        caption = item.Text;
        while (caption.startsWith(capital))
            caption = caption.mid(capital.size());
    }
    return item.ResultType == QStringLiteral("中文") ? capital + caption : caption;
}

QStringList NumericFields(const TDataRows& data)
{
    QStringList numeric;
    for (int f = 0; f < data.Fields.size(); ++f) {
        // The first value that carries a type decides (a null read from a column keeps its type).
        for (const QVariantList& row : data.Rows) {
            // A short row or an untyped value decides nothing, so the next row is asked; a field
            // with no typed value at all is left out.
            if (f >= row.size() || !row[f].metaType().isValid())
                continue;
            switch (row[f].metaType().id()) {
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Float:
            case QMetaType::Double:
                numeric << data.Fields[f];
                break;
            default:
                break;
            }
            // Ends the row loop, where the breaks above only leave the switch; without it a field
            // would be listed once per numeric row.
            break;
        }
    }
    return numeric;
}

const QStringList& SysDataCaptions()
{
    static const QStringList captions = [] {
        QStringList c;
        // Relies on the kinds running from 0 without gaps up to ReportTitle, so that a caption's
        // index is its kind.
        for (int k = 0; k <= int(SysDataKind::ReportTitle); ++k)
            c << SysDataCaption(SysDataKind(k));
        return c;
    }();
    return captions;
}

const QStringList& ShapeCaptions()
{
    static const QStringList captions{QStringLiteral("矩形"),   QStringLiteral("圆形"),       QStringLiteral("垂直线"),
                                      QStringLiteral("水平线"), QStringLiteral("水平平行线"), QStringLiteral("垂直平行线")};
    return captions;
}

bool ReadPictureFile(const QString& file, QByteArray& bytes, QSize& size)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The content decides the format, not the file's ending.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // Both outputs are written only after decoding succeeded, so a failure leaves the caller's
    // values as they were. The file's own bytes are kept, not re-encoded.
    bytes = data;
    size = image.size();
    return true;
}

} // namespace printing::designer
