#pragma once
// "报表设置": the page and band settings of the layout in the designer. Apply writes every box as
// one step of the layout's history, or nothing when a box holds no number.

#include <QDialog>

#include "printing/designer/designdoc.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace printing::designer {

// Page settings as the dialog edits them: lengths in millimetres, band heights in pixels (a band
// off, or its length left empty, has a height < 0: switched on it takes the default height).
struct TPageSettings {
    int PaperSize = paper::A4;
    double WidthMm = 210, LengthMm = 297;
    bool Landscape = false;
    double TopMm = 10, BottomMm = 10, LeftMm = 10, RightMm = 10, ColumnSpaceMm = 0;
    int Columns = 1;
    QString FontName;
    int FontSize = 9;
    TFrameSpec Frame;
    // Page header, title, column header, detail, summary, page footer.
    bool BandOn[6] = {};
    double BandHeightPx[6] = {-1, -1, -1, -1, -1, -1};
    ReportUnits Units = ReportUnits::MM;
    bool FirstPageHeader = true, LastPageFooter = true;
};

// The six bands the dialog switches, in its order.
extern const BandKind PageSetBands[6];

TPageSettings PageSettingsOf(const TReportDef& def);
// Paper, orientation, margins, columns, font, frame, bands, units and options, in that order.
void ApplyPageSettings(TReportDef& def, const TPageSettings& s);
// The paper's names in the numbering of the layouts (1 Letter ... 27 Custom).
QString PaperName(int size);
// A length shown in the units and back (millimetres; vertical lengths for characters use the
// font's height, horizontal ones half of it).
double MmToUnits(const TReportDef& def, double mm, ReportUnits units, bool vertical);
double UnitsToMm(const TReportDef& def, double value, ReportUnits units, bool vertical);

class TQRSMPageSet_F : public QDialog {
    Q_OBJECT
public:
    explicit TQRSMPageSet_F(QWidget* parent = nullptr);
    ~TQRSMPageSet_F() override;
    // Remembers the layout and fills the boxes from it.
    void SetReport(DesignDoc* doc);
    void LoadFromReport();
    // False (the box named, nothing kept) when a box is no number.
    bool ApplyToReport();
    // The exit check of a measurement box: empty stays, above 1000 "Value too big" and the text it
    // had when entered, else the text as "##0.00". False when the box was refused.
    bool CheckMeasure(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Measure {
        QLineEdit* box;
        QString caption;
        bool vertical;
    };
    QLineEdit* measureEdit(const char* name, const QString& caption, bool vertical);
    void unitsChanged();
    void paperChanged();
    void showMm(const Measure& m, double mm, ReportUnits units);
    void step(QLineEdit* box, int by, int floor);
    ReportUnits shownUnits() const;
    void setSwatch(const QColor& c);

    DesignDoc* m_doc = nullptr;
    ReportUnits m_shown = ReportUnits::MM;
    QList<Measure> m_measures;
    QComboBox* m_paper;
    QComboBox* m_orientation;
    QComboBox* m_fontName;
    QComboBox* m_fontSize;
    QComboBox* m_units;
    QLineEdit* m_columns;
    QLineEdit* m_penWidth;
    QLabel* m_swatch;
    QCheckBox* m_frame[4];
    QCheckBox* m_band[6];
    QLineEdit* m_bandLength[6];
    QCheckBox* m_firstPageHeader;
    QCheckBox* m_lastPageFooter;
    QColor m_frameColor;
};

} // namespace printing::designer
