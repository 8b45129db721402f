#pragma once
// A report layout as data: the page, the bands in print order and the named items on them. Builders
// declare layouts in code, the designer edits them and template files hold them (as JSON here).
// Geometry is in screen pixels at pixelsPerMm (3.77 unless given), as layouts are designed.

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "core/pagesetup.h"

namespace printing {

enum class BandKind { PageHeader, Title, ColumnHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };
enum class ItemKind { Label, DBText, Expr, SysData, Shape, Image, DBImage, WordArt, RichText };
// The system-data kinds: 日期, 时间, 页码, 日期与时间, 记录号, 记录总数, 报表标题.
enum class SysDataKind { Date, Time, PageNumber, DateTime, DetailNo, DetailCount, ReportTitle };
// 矩形, 圆形, 垂直线, 水平线, 水平平行线 (top and bottom), 垂直平行线 (left and right).
enum class ShapeKind { Rectangle, Circle, VertLine, HorzLine, TopAndBottom, LeftAndRight };

struct TFontSpec {
    QString Name = QStringLiteral("宋体");
    double Size = 9;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
    bool operator==(const TFontSpec&) const = default;
};

struct TFrameSpec {
    bool Top = false, Bottom = false, Left = false, Right = false;
    QColor Color = Qt::black;
    int Width = 1;  // pixels
    bool any() const { return Top || Bottom || Left || Right; }
    bool operator==(const TFrameSpec&) const = default;
};

struct TReportItem {
    QString Name;
    ItemKind Kind = ItemKind::Label;
    double Left = 0, Top = 0, Width = 60, Height = 17;  // pixels within the band
    bool OwnFont = false;  // else the band's font
    TFontSpec Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AutoSize = false;
    bool WordWrap = false;
    bool Transparent = true;
    QColor Color = Qt::white;  // fill when not transparent
    TFrameSpec Frame;
    bool Visible = true;
    QString Text;        // caption; lines of a rich text
    QString Field;       // data text, data picture
    QString Expression;  // sum expression: "sum(F)", "sum([F])" or a field
    QString ResultType = QStringLiteral("数字");  // or "中文": capital money words
    SysDataKind SysData = SysDataKind::PageNumber;
    ShapeKind Shape = ShapeKind::Rectangle;
    QColor PenColor = Qt::black;
    int PenWidth = 1;
    QColor Brush = Qt::transparent;
    QString Picture;         // file of a picture item
    QByteArray PictureData;  // the picture's file bytes kept with the layout (a template carries its pictures)
    bool Stretch = false;    // picture: stretched to the item, else drawn at its own size
    // Word art: text style 0..5 (plain, raised 1 and 2, recessed 1 and 2, shadow), shadow depth in
    // steps, angle in tenths of a degree, character width and height at zoom 100 (pixels), the
    // aspect factors in thousandths that auto-fit uses, and auto-fit (the text takes the item's size).
    int TextStyle = 0, Depth = 0, Angle = 0;
    QColor Shadow = Qt::gray;
    int FontWidth = 9, FontHeight = 18;
    int XAspectRatio = 950, YAspectRatio = 1000;
    bool AutoFit = false;
    bool operator==(const TReportItem&) const = default;
};

struct TReportBand {
    QString Name;
    BandKind Kind = BandKind::Detail;
    double Height = 20;  // pixels
    TFontSpec Font;
    bool OwnFont = false;  // else the report's font
    QColor Color = Qt::transparent;
    TFrameSpec Frame;
    bool ForceNewPage = false;
    QString GroupField;  // group header: a new group starts where the field's value changes
    QList<TReportItem> Items;
    bool operator==(const TReportBand&) const = default;
};

// The unit the designer shows measurements in.
enum class ReportUnits { MM, Inches, Pixels, Characters, Native };

struct TReportDef {
    QString Name;
    QString Title;
    TPageSetup Page;
    int Columns = 1;
    double ColumnSpaceMm = 0;
    TFontSpec Font;
    TFrameSpec PageFrame;
    double PixelsPerMm = 3.77;
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    bool PrintIfEmpty = true;
    ReportUnits Units = ReportUnits::MM;
    QList<TReportBand> Bands;
    bool operator==(const TReportDef&) const = default;

    TReportBand* band(const QString& name);
    TReportItem* item(const QString& name);
    TReportBand& addBand(BandKind kind, const QString& name, double height);
};

// An item of a kind at a place (pixels), the rest as designed by default.
TReportItem makeItem(ItemKind kind, const QString& name, double left, double top, double width, double height);

QJsonObject toJson(const TReportDef& report);
// False with the reason when the object is no report.
bool fromJson(const QJsonObject& json, TReportDef& report, QString& error);

} // namespace printing
