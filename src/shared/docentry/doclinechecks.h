#pragma once
// The line checks of a document at save as pure functions over its lines: what a line may not
// hold, and which later line repeats it. The document window walks its lines in order, asks its
// questions on the way, and turns a refusal into a Fault on the line's cell.

#include <QChar>
#include <QString>
#include <optional>

#include "core/msghost.h"
#include "shared/docentry/docline.h"

namespace shared {

struct LineRefusal {
    MsgKind box = MsgKind::Warning;
    QString text;
    LineRole role = LineRole::GoodsId;  // the cell to focus
    bool operator==(const LineRefusal&) const = default;
};

// Quantity, price or tax rate typed as no number or beyond the limit (the limit's own box shown
// by TMVarsFormat::CheckNumLimit).
std::optional<LineRefusal> LineNumberRefusal(const DocLine& line);

struct DocLineRules {
    QChar mode;                // the window's Mode ('E': a saved document modified)
    bool simple = false;       // SysModel 1: goods typed as text, held to the columns' lengths
    bool hasStore = false;     // the member has a warehouse column
    bool remarkShown = false;  // the line remark column is shown
    QString numCaption;        // the quantity column's caption
    QString goodsTitle;        // SysPara.GoodsTitle
    QString originTitle;       // SysPara.OriginTitle
};

// The refusal of a line with goods once its numbers are in their saved form: no warehouse, a
// received quantity above the quantity of a saved document, a text too long for its column.
std::optional<LineRefusal> LineRefusalOf(const DocLine& line, const DocLineRules& rules);

// The index of the first line after lines[index] with the same goods ID, warehouse and price as
// typed (lines without a goods name passed over); -1 when none or lines[index] has no goods ID.
int RepeatedLine(const DocLines& lines, int index);
// The refusal's text naming both lines (by their grid rows) and the goods.
QString RepeatedLineText(const DocLine& line, const DocLine& repeat, const QString& goodsTitle);

} // namespace shared
