#pragma once
// What the property panel's controls do to the layout, as plain functions over the model: fonts of
// items and bands, the sum's expression and caption, the field lists and the pictures a file gives.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include "printing/engine/report.h"
#include "printing/engine/reportmodel.h"

namespace printing::designer {

// The part of a font one control changes.
enum class FontPart { Name, Size, Bold, Italic, Underline, Color };

// The font an item prints with: its own, else its band's, else the report's.
TFontSpec EffectiveFont(const TReportDef& def, const TReportBand& band, const TReportItem& item);
TFontSpec EffectiveFont(const TReportDef& def, const TReportBand& band);
// Copies one part of value into font.
void SetFontPart(TFontSpec& font, FontPart part, const TFontSpec& value);
// An item takes one part of value as its own font (its font no longer follows the band's).
void SetItemFont(const TReportDef& def, const TReportBand& band, TReportItem& item, FontPart part, const TFontSpec& value);
// The band takes one part of value; then every label directly on it takes the band's whole font
// (a name change) or the same part (size, style, colour).
void SetBandFont(const TReportDef& def, TReportBand& band, FontPart part, const TFontSpec& value);

// An auto-size text item (label, data field, sum, system field) takes the width of its text.
void FitText(const TReportDef& def, const TReportBand& band, TReportItem& item);

// The expression a sum item totals a field with: "sum([field])".
QString SumExpression(const QString& field);
// A sum's design caption: "大写" in front (once) when it prints capital money words, then its
// expression, or its own caption while it has none.
QString SumCaption(const TReportItem& item);
// The fields whose values are numbers, decided from the types the rows carry (typed nulls count).
QStringList NumericFields(const TDataRows& data);

// The captions of the system-data kinds ("日期" ... "报表标题") and of the shape kinds ("矩形" ...),
// in the order of their enumerations.
const QStringList& SysDataCaptions();
const QStringList& ShapeCaptions();

// Reads a picture file of any format Qt reads (BMP, ICO, JPEG, TIFF, PNG ...): its bytes and its size
// in pixels. False when the file cannot be read or holds no picture Qt knows.
bool ReadPictureFile(const QString& file, QByteArray& bytes, QSize& size);

} // namespace printing::designer
