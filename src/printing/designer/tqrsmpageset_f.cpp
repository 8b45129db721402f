/*
 * Shows the page setup of a report layout in a dialog, lets it be edited and writes it back to the
 * design document as one change. PageSettingsOf copies the layout into a flat TPageSettings,
 * LoadFromReport puts that into the controls, ApplyToReport reads the controls into a fresh copy,
 * and ApplyPageSettings stores the copy in the layout. Lengths travel in millimetres and band
 * heights in pixels; both are converted to the chosen unit for display. Measure boxes carry state
 * between calls as properties: exactText and exactMm hold the unrounded length behind the shown
 * text, enteredText the entry to fall back on. Loading and applying do nothing until SetReport has
 * supplied a document with a layout.
 */
#include "printing/designer/tqrsmpageset_f.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "printing/designer/firstlayout.h"

namespace printing::designer {

// The position in this array is the index k used for BandOn, BandHeightPx, m_band and
// m_bandLength, and for the name and caption lists in the constructor. Reordering one without the
// others would tie a check box to the wrong band.
const BandKind PageSetBands[6] = {BandKind::PageHeader, BandKind::Title,   BandKind::ColumnHeader,
                                  BandKind::Detail,     BandKind::Summary, BandKind::PageFooter};

namespace {

constexpr int kPaperCount = 27;

// Standard sizes the page model does not carry itself, by their number.
QPageSize::PageSizeId pageSizeIdOf(int size)
{
    switch (size) {
    case 1: case 2: case 18: return QPageSize::Letter;
    case 3: case 17: return QPageSize::Tabloid;
    case 4: return QPageSize::Ledger;
    case 5: return QPageSize::Legal;
    case 6: return QPageSize::Statement;
    case 7: return QPageSize::Executive;
    case 12: return QPageSize::JisB4;
    case 14: return QPageSize::Folio;
    case 15: return QPageSize::Quarto;
    case 16: return QPageSize::Imperial10x14;
    case 19: return QPageSize::Envelope9;
    case 20: return QPageSize::Comm10E;
    case 21: return QPageSize::Envelope11;
    case 22: return QPageSize::Envelope12;
    case 23: return QPageSize::Envelope14;
    case 24: return QPageSize::AnsiC;
    case 25: return QPageSize::AnsiD;
    case 26: return QPageSize::AnsiE;
    default: return QPageSize::A4;  // 9 A4, 10 A4Small
    }
}

// Sets the paper while respecting the orientation the page already has. The old width and length
// are saved first because a custom paper has no size of its own and must get them back after
// SetPaper.
void setPaper(TPageSetup& page, int size)
{
    const double w = page.WidthMm, l = page.LengthMm;
    page.SetPaper(size);
    if (size == paper::Custom) {
        page.WidthMm = w;
        page.LengthMm = l;
        return;
    }
    if (size == paper::A3 || size == paper::A4 || size == paper::A5 || size == paper::B5)
        return;
    // Qt gives the upright sheet, so a landscape page takes the two sides crossed over: Letter is
    // 215.9 by 279.4 mm, stored as width 279.4 and length 215.9 when landscape.
    const QSizeF mm = QPageSize(pageSizeIdOf(size)).size(QPageSize::Millimeter);
    page.WidthMm = page.Landscape ? mm.height() : mm.width();
    page.LengthMm = page.Landscape ? mm.width() : mm.height();
}

// One unit in millimetres.
double unitMm(const TReportDef& def, ReportUnits units, bool vertical)
{
    switch (units) {
    case ReportUnits::MM: return 1;
    case ReportUnits::Inches: return 25.4;
    case ReportUnits::Pixels: return 1 / def.PixelsPerMm;
    // A character is as high as the font size in points (72 to the inch) and counted as half as
    // wide. At 10 points that is 10 * 25.4 / 72 = 3.53 mm down the page and 1.76 mm across, which
    // is why the callers must pass the direction.
    case ReportUnits::Characters: return def.Font.Size * 25.4 / 72.0 / (vertical ? 1 : 2);
    case ReportUnits::Native: return 0.1;  // tenths of a millimetre
    }
    return 1;
}

// Two decimals with a point whatever the system locale, which is the form readNumber and the
// validator of the boxes accept.
QString shown(double v) { return QString::number(v, 'f', 2); }

// An empty text or a lone "." passes the validator but fails here. On failure v has been
// overwritten with 0, so the result must be tested before v is used.
bool readNumber(const QString& text, double& v)
{
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

// Besides being the caption, the name is the key by which ApplyToReport finds the paper number
// again.
QString PaperName(int size) { return TMVarsForms::PaperSizeName(size); }

double MmToUnits(const TReportDef& def, double mm, ReportUnits units, bool vertical)
{
    return mm / unitMm(def, units, vertical);
}

double UnitsToMm(const TReportDef& def, double value, ReportUnits units, bool vertical)
{
    return value * unitMm(def, units, vertical);
}

// ApplyToReport also starts from this copy, so a setting it does not read from a control keeps its
// present value.
TPageSettings PageSettingsOf(const TReportDef& def)
{
    TPageSettings s;
    const TPageSetup& p = def.Page;
    s.PaperSize = p.PaperSize;
    s.WidthMm = p.WidthMm;
    s.LengthMm = p.LengthMm;
    s.Landscape = p.Landscape;
    s.TopMm = p.TopMarginMm;
    s.BottomMm = p.BottomMarginMm;
    s.LeftMm = p.LeftMarginMm;
    s.RightMm = p.RightMarginMm;
    s.ColumnSpaceMm = def.ColumnSpaceMm;
    s.Columns = def.Columns;
    s.FontName = def.Font.Name;
    // The dialog works with whole font sizes: 10.5 becomes 11, since lround rounds halves away
    // from zero.
    s.FontSize = int(std::lround(def.Font.Size));
    s.Frame = def.PageFrame;
    // If a kind occurs more than once, the first band of that kind supplies the height and the
    // later ones are ignored.
    for (int k = 0; k < 6; ++k)
        for (const TReportBand& b : def.Bands)
            if (b.Kind == PageSetBands[k] && !s.BandOn[k]) {
                s.BandOn[k] = true;
                s.BandHeightPx[k] = b.Height;
            }
    s.Units = def.Units;
    s.FirstPageHeader = def.FirstPageHeader;
    s.LastPageFooter = def.LastPageFooter;
    return s;
}

// Writes the settings into the layout in place. The order matters: paper first, then orientation,
// and a band is switched on before its height is set.
void ApplyPageSettings(TReportDef& def, const TPageSettings& s)
{
    TPageSetup& p = def.Page;
    // The custom size has to be in the page before setPaper runs, because setPaper keeps the width
    // and length it finds there.
    if (s.PaperSize == paper::Custom) {
        p.WidthMm = s.WidthMm;
        p.LengthMm = s.LengthMm;
    }
    setPaper(p, s.PaperSize);
    // setPaper has sized the sheet for the old orientation, so a change of orientation swaps the
    // sides once. A custom 100 by 200 page turned to landscape ends up 200 by 100.
    if (s.Landscape != p.Landscape) {
        p.Landscape = s.Landscape;
        std::swap(p.WidthMm, p.LengthMm);
    }
    p.TopMarginMm = s.TopMm;
    p.BottomMarginMm = s.BottomMm;
    p.LeftMarginMm = s.LeftMm;
    p.RightMarginMm = s.RightMm;
    def.ColumnSpaceMm = s.ColumnSpaceMm;
    def.Columns = s.Columns;
    def.Font.Name = s.FontName;
    def.Font.Size = s.FontSize;
    def.PageFrame = s.Frame;
    for (int k = 0; k < 6; ++k) {
        if (!s.BandOn[k]) {
            SwitchBandOff(def, PageSetBands[k]);
            continue;
        }
        SwitchBandOn(def, PageSetBands[k]);
        // A negative height means none was entered; the band then keeps the height it has after
        // being switched on.
        if (s.BandHeightPx[k] >= 0)
            BandOfKind(def, PageSetBands[k])->Height = s.BandHeightPx[k];
    }
    def.Units = s.Units;
    def.FirstPageHeader = s.FirstPageHeader;
    def.LastPageFooter = s.LastPageFooter;
}

namespace {

// An up-down: two small arrow buttons ("Up", "Down") beside a box.
QWidget* upDown(QWidget* parent, const char* name, const std::function<void(int)>& step)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (const auto& [arrowName, arrow, by] : {std::tuple{"Up", Qt::UpArrow, 1}, std::tuple{"Down", Qt::DownArrow, -1}}) {
        auto* b = new QToolButton(w);
        b->setObjectName(QLatin1String(arrowName));
        b->setArrowType(arrow);
        // Without focus on the arrows, a click leaves the cursor in the box the user was editing.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        // The init capture copies by, since a structured binding could not be captured directly
        // before C++20. The step function is copied too, because the reference passed in ends with
        // the call that builds the buttons.
        QObject::connect(b, &QToolButton::clicked, w, [step, by = by] { step(by); });
        l->addWidget(b);
    }
    return w;
}

} // namespace

TQRSMPageSet_F::TQRSMPageSet_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QRSMPageSet_F"));
    setWindowTitle(QStringLiteral("报表设置"));
    FormBuilder b(this);
    const auto group = [this](const char* name, const QString& title) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        return new QGridLayout(g);
    };
    const auto row = [this](QGridLayout* g, int r, int c, const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, this), r, c);
        g->addWidget(w, r, c + 1);
    };

    QGridLayout* paperBox = group("GroupBox1", QStringLiteral("纸张"));
    m_paper = b.make<QComboBox>("PaperSize");
    QStringList names;
    for (int n = 1; n <= kPaperCount; ++n)
        names << PaperName(n);
    // After sorting, the position in the list no longer equals the paper number, so the choice is
    // read and set by name, not by index.
    names.sort();
    m_paper->addItems(names);
    row(paperBox, 0, 0, QStringLiteral("纸张"), m_paper);
    row(paperBox, 1, 0, QStringLiteral("宽度"), measureEdit("PageWidth", QStringLiteral("宽度"), false));
    row(paperBox, 2, 0, QStringLiteral("长度"), measureEdit("PageLength", QStringLiteral("长度"), true));
    m_orientation = b.make<QComboBox>("OrientationCB");
    // Index 0 is portrait and any other index is read as landscape, so the order of these two must
    // stay.
    m_orientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    row(paperBox, 3, 0, QStringLiteral("方向"), m_orientation);

    QGridLayout* margins = group("GroupBox2", QStringLiteral("页边距"));
    row(margins, 0, 0, QStringLiteral("上"), measureEdit("Topmargin", QStringLiteral("上边距"), true));
    row(margins, 1, 0, QStringLiteral("下"), measureEdit("BottomMargin", QStringLiteral("下边距"), true));
    row(margins, 0, 2, QStringLiteral("左"), measureEdit("LeftMargin", QStringLiteral("左边距"), false));
    row(margins, 1, 2, QStringLiteral("右"), measureEdit("RightMargin", QStringLiteral("右边距"), false));
    row(margins, 2, 0, QStringLiteral("列间距"), measureEdit("ColumnMargin", QStringLiteral("列间距"), false));
    m_columns = b.make<QLineEdit>("Columns");
    m_columns->setText(QStringLiteral("1"));
    auto* cols = new QHBoxLayout;
    cols->addWidget(m_columns);
    cols->addWidget(upDown(this, "UpDown2", [this](int by) { step(m_columns, by, 1); }));
    margins->addWidget(new QLabel(QStringLiteral("列数/页"), this), 2, 2);
    margins->addLayout(cols, 2, 3);

    QGridLayout* other = group("GroupBox3", QStringLiteral("其它"));
    m_fontName = b.make<QComboBox>("FontName");
    // The printer's fonts are the screen's here: Qt prints with the fonts it draws with.
    QStringList families = QFontDatabase::families();
    families.sort();
    m_fontName->addItems(families);
    m_fontName->setEditable(true);
    row(other, 0, 0, QStringLiteral("字体"), m_fontName);
    m_fontSize = b.make<QComboBox>("FontSize");
    m_fontSize->setEditable(true);
    m_fontSize->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"});
    row(other, 1, 0, QStringLiteral("字号"), m_fontSize);
    m_units = b.make<QComboBox>("Units");
    // The index is cast straight to ReportUnits in shownUnits and back in LoadFromReport, so the
    // entries must follow the order of that enumeration.
    m_units->addItems({"MM", "Inches", "Pixes", "Characters", "Native"});
    row(other, 2, 0, QStringLiteral("单位"), m_units);

    QGridLayout* frame = group("GroupBox4", QStringLiteral("边框"));
    // Top, bottom, left, right: LoadFromReport and ApplyToReport address m_frame by these same
    // positions.
    const char* sides[] = {"PageFrameTop", "PageFrameBottom", "PageFrameLeft", "PageFrameRight"};
    const char* sideCaptions[] = {"上", "下", "左", "右"};
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = b.checkBox(sides[i], QString::fromUtf8(sideCaptions[i]));
        frame->addWidget(m_frame[i], i / 2, i % 2);
    }
    m_swatch = b.make<QLabel>("FrameColor");
    m_swatch->setFixedSize(40, 18);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    setSwatch(Qt::black);
    auto* colorButton = b.button("ColorButton", QStringLiteral("选择..."));
    frame->addWidget(new QLabel(QStringLiteral("颜色"), this), 2, 0);
    frame->addWidget(m_swatch, 2, 1);
    frame->addWidget(colorButton, 2, 2);
    m_penWidth = b.make<QLineEdit>("PageFramePenWidth");
    m_penWidth->setText(QStringLiteral("0"));
    frame->addWidget(new QLabel(QStringLiteral("边框宽度"), this), 3, 0);
    frame->addWidget(m_penWidth, 3, 1);
    frame->addWidget(upDown(this, "UpDown1", [this](int by) { step(m_penWidth, by, 0); }), 3, 2);

    QGridLayout* bands = group("GroupBox5", QStringLiteral("数据分区"));
    const char* bandNames[] = {"PageHeader", "Title", "ColumnHeader", "Detail", "Summary", "PageFooter"};
    const char* bandCaptions[] = {"页头区", "标题区", "数据列头", "数据区", "合计区", "页尾区"};
    for (int k = 0; k < 6; ++k) {
        m_band[k] = b.checkBox(bandNames[k], QString::fromUtf8(bandCaptions[k]));
        // The byte array must outlive the call below, which is given a bare pointer into it.
        const QByteArray lengthName = QByteArray(bandNames[k]) + "Length";
        m_bandLength[k] = measureEdit(lengthName.constData(), QString::fromUtf8(bandCaptions[k]) + QStringLiteral("长度"), true);
        bands->addWidget(m_band[k], k, 0);
        row(bands, k, 1, QStringLiteral("长度"), m_bandLength[k]);
    }
    m_firstPageHeader = b.checkBox("FirstPageHeader", QStringLiteral("打印第一页的页头"));
    m_lastPageFooter = b.checkBox("LastPageFooter", QStringLiteral("打印最后一页的页尾"));
    bands->addWidget(m_firstPageHeader, 6, 0, 1, 3);
    bands->addWidget(m_lastPageFooter, 7, 0, 1, 3);

    auto* preview = b.button("Preview", QStringLiteral("预览(&P)"));
    preview->hide();
    auto* apply = b.button("Apply1", QStringLiteral("应用(&A)"));
    auto* ok = b.button("OK1", QStringLiteral("确定&O"));
    ok->setDefault(true);
    auto* cancel = b.button("Cancel1", QStringLiteral("取消&X"));

    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The group boxes are looked up by the object names given above; a renamed group would come
    // back as null here.
    for (const char* g : {"GroupBox1", "GroupBox2", "GroupBox3"})
        left->addWidget(findChild<QGroupBox*>(QLatin1String(g)));
    for (const char* g : {"GroupBox4", "GroupBox5"})
        right->addWidget(findChild<QGroupBox*>(QLatin1String(g)));
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every text box takes digits and one decimal point.
    auto* number = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this);
    // The search also finds the line edits inside the editable combo boxes. They are skipped
    // because a font name must not be limited to digits; the font size gets the validator through
    // its combo box. It has to run after the boxes are made, or later ones would miss both
    // validator and filter.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget())) {
            e->setValidator(number);
            e->installEventFilter(this);
        }
    m_fontSize->setValidator(number);

    // The signals are connected after the lists have been filled, so filling them does not set off
    // these handlers.
    connect(m_paper, &QComboBox::currentTextChanged, this, [this] { paperChanged(); });
    connect(m_units, &QComboBox::currentIndexChanged, this, [this] { unitsChanged(); });
    connect(colorButton, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(m_frameColor, this);
        if (c.isValid())
            setSwatch(c);
    });
    // Reloading after a successful apply shows what the layout now holds, such as the width and
    // length of a newly chosen standard paper. After a failed one the entries stay for correction.
    connect(apply, &QPushButton::clicked, this, [this] {
        if (ApplyToReport())
            LoadFromReport();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (ApplyToReport())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    TMVarsForms::SetupFormLook(this);
    CenterOnScreen(this);
}

TQRSMPageSet_F::~TQRSMPageSet_F() = default;

// Makes a box for a length and registers it in m_measures, the list that loading, unit switching
// and the check on leaving go through. The caption is what warnings quote; vertical selects the
// character height instead of its width when the unit is characters.
QLineEdit* TQRSMPageSet_F::measureEdit(const char* name, const QString& caption, bool vertical)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    m_measures.append({e, caption, vertical});
    return e;
}

// m_frameColor is the value ApplyToReport stores; the palette just displays it, and does so
// because the label fills its own background.
void TQRSMPageSet_F::setSwatch(const QColor& c)
{
    m_frameColor = c;
    QPalette pal = m_swatch->palette();
    pal.setColor(QPalette::Window, c);
    m_swatch->setPalette(pal);
    m_swatch->setProperty("color", c);
}

// A combo box without a selection reports -1, which is raised to the first unit.
ReportUnits TQRSMPageSet_F::shownUnits() const { return ReportUnits(std::max(0, m_units->currentIndex())); }

void TQRSMPageSet_F::SetReport(DesignDoc* doc)
{
    m_doc = doc;
    if (m_doc && m_doc->HasLayout())
        LoadFromReport();
}

// Fills the controls from the layout, discarding entries that were not applied.
void TQRSMPageSet_F::LoadFromReport()
{
    if (!m_doc || !m_doc->HasLayout())
        return;
    const TReportDef& def = m_doc->Def();
    const TPageSettings s = PageSettingsOf(def);
    m_paper->setCurrentText(PaperName(s.PaperSize));
    // Called directly because the combo box sends no signal when the paper is the one already
    // shown, and the width and length boxes must still be enabled or disabled.
    paperChanged();
    m_orientation->setCurrentIndex(s.Landscape ? 1 : 0);
    {
        // The change must stay silent: unitsChanged would otherwise convert the old box texts,
        // which are about to be replaced. That is also why m_shown is set by hand below.
        const QSignalBlocker block(m_units);
        m_units->setCurrentIndex(int(s.Units));
    }
    m_shown = s.Units;
    const auto show = [&](const char* name, double mm) {
        for (const Measure& m : std::as_const(m_measures))
            if (m.box->objectName() == QLatin1String(name))
                showMm(m, mm, s.Units);
    };
    show("PageWidth", s.WidthMm);
    show("PageLength", s.LengthMm);
    show("Topmargin", s.TopMm);
    show("BottomMargin", s.BottomMm);
    show("LeftMargin", s.LeftMm);
    show("RightMargin", s.RightMm);
    show("ColumnMargin", s.ColumnSpaceMm);
    m_columns->setText(QString::number(s.Columns));
    m_fontName->setCurrentText(s.FontName);
    m_fontSize->setCurrentText(QString::number(s.FontSize));
    const bool sides[] = {s.Frame.Top, s.Frame.Bottom, s.Frame.Left, s.Frame.Right};
    for (int i = 0; i < 4; ++i)
        m_frame[i]->setChecked(sides[i]);
    setSwatch(s.Frame.Color);
    m_penWidth->setText(QString::number(s.Frame.Width));
    for (int k = 0; k < 6; ++k) {
        m_band[k]->setChecked(s.BandOn[k]);
        // A band that is off gets a blank length. For one that is on, pixels become millimetres
        // first: 38 pixels at 3.8 per millimetre show as 10.00 in MM.
        m_bandLength[k]->setText(QString());
        for (const Measure& m : std::as_const(m_measures))
            if (m.box == m_bandLength[k] && s.BandOn[k])
                showMm(m, s.BandHeightPx[k] / def.PixelsPerMm, s.Units);
    }
    m_firstPageHeader->setChecked(s.FirstPageHeader);
    m_lastPageFooter->setChecked(s.LastPageFooter);
    for (const Measure& m : std::as_const(m_measures))
        m.box->setProperty("enteredText", m.box->text());
}

// Returns false, with the layout unchanged, if there is no layout or an entry is not a number. The
// conversions use the font still in the layout, not one just picked in the dialog, so character
// units mean the same as when they were shown.
bool TQRSMPageSet_F::ApplyToReport()
{
    if (!m_doc || !m_doc->HasLayout())
        return false;
    const TReportDef& def = m_doc->Def();
    const ReportUnits units = shownUnits();
    TPageSettings s = PageSettingsOf(def);
    // Every box is read before anything changes: one that is no number names itself, and the
    // layout stays as it was.
    QString bad;
    const auto measure = [&](QLineEdit* box, double& mm) {
        for (const Measure& m : std::as_const(m_measures))
            if (m.box == box) {
                double v = 0;
                // An untouched box gives back its exact length. 10 mm shows as 0.39 inches, and
                // reading that text again would give 9.906 mm.
                if (box->text() == box->property("exactText").toString()) {
                    mm = box->property("exactMm").toDouble();  // as shown: no rounding crept in
                    return;
                }
                if (!readNumber(box->text(), v)) {
                    // The first bad entry is the one the warning names; later ones do not replace
                    // it.
                    if (bad.isEmpty())
                        bad = m.caption;
                    return;
                }
                mm = UnitsToMm(def, v, units, m.vertical);
            }
    };
    const auto whole = [&](const QString& text, const QString& caption, int& n) {
        bool ok = false;
        // The validator lets a decimal point through, but these values must be whole: "1.5" fails
        // here and is reported.
        const int v = text.trimmed().toInt(&ok);
        if (!ok && bad.isEmpty())
            bad = caption;
        if (ok)
            n = v;
    };
    const auto box = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); };
    // A name that matches no paper leaves the size taken from the layout.
    for (int n = 1; n <= kPaperCount; ++n)
        if (PaperName(n) == m_paper->currentText()) {
            s.PaperSize = n;
            break;
        }
    // For other papers the two boxes are disabled and their text is ignored; the size comes from
    // the paper.
    if (s.PaperSize == paper::Custom) {
        measure(box("PageWidth"), s.WidthMm);
        measure(box("PageLength"), s.LengthMm);
    }
    s.Landscape = m_orientation->currentIndex() != 0;
    measure(box("Topmargin"), s.TopMm);
    measure(box("BottomMargin"), s.BottomMm);
    measure(box("LeftMargin"), s.LeftMm);
    measure(box("RightMargin"), s.RightMm);
    measure(box("ColumnMargin"), s.ColumnSpaceMm);
    whole(m_columns->text(), QStringLiteral("列数/页"), s.Columns);
    s.FontName = m_fontName->currentText();
    whole(m_fontSize->currentText(), QStringLiteral("字号"), s.FontSize);
    s.Frame.Top = m_frame[0]->isChecked();
    s.Frame.Bottom = m_frame[1]->isChecked();
    s.Frame.Left = m_frame[2]->isChecked();
    s.Frame.Right = m_frame[3]->isChecked();
    s.Frame.Color = m_frameColor;
    whole(m_penWidth->text(), QStringLiteral("边框宽度"), s.Frame.Width);
    for (int k = 0; k < 6; ++k) {
        s.BandOn[k] = m_band[k]->isChecked();
        // A blank length is allowed for a band that is on: -1 tells ApplyPageSettings to leave its
        // height alone. In the margin boxes a blank counts as a bad entry instead.
        s.BandHeightPx[k] = -1;
        if (s.BandOn[k] && !m_bandLength[k]->text().trimmed().isEmpty()) {
            double mm = 0;
            measure(m_bandLength[k], mm);
            s.BandHeightPx[k] = mm * def.PixelsPerMm;
        }
    }
    s.Units = units;
    s.FirstPageHeader = m_firstPageHeader->isChecked();
    s.LastPageFooter = m_lastPageFooter->isChecked();
    if (!bad.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("“%1”不是有效的数值，报表设置没有应用！").arg(bad));
        return false;
    }
    // All settings go in through a single Change. The function holds s by reference, so it must
    // have run before this method returns.
    m_doc->Change(QStringLiteral("页面设置"), [&s](TReportDef& d) { ApplyPageSettings(d, s); });
    return true;
}

// Checks a box when it is left or Enter is pressed. A blank passes, a bad entry is put back to
// enteredText, and a good one is rewritten with two decimals, so 12.3456 becomes 12.35 and the
// further digits are gone.
bool TQRSMPageSet_F::CheckMeasure(QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return true;
    double v = 0;
    QString caption;
    for (const Measure& m : std::as_const(m_measures))
        if (m.box == box)
            caption = m.caption;
    if (!readNumber(text, v)) {
        TMVarsMsg::ShowWarning(QStringLiteral("“%1”不是有效的数值！").arg(caption));
        box->setText(box->property("enteredText").toString());
        return false;
    }
    // The limit applies to the number as typed, in whatever unit is shown; exactly 1000 still
    // passes.
    if (v > 1000) {
        TMVarsMsg::ShowWarning(QStringLiteral("Value too big"));
        box->setText(box->property("enteredText").toString());
        return false;
    }
    box->setText(shown(v));
    box->setProperty("enteredText", box->text());
    return true;
}

// Columns and the frame width are filtered too, but they are not measures, so for them the filter
// merely swallows Enter.
bool TQRSMPageSet_F::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    bool isMeasure = false;
    for (const Measure& m : std::as_const(m_measures))
        isMeasure = isMeasure || m.box == box;
    if (box && isMeasure) {
        // The text on entry is remembered so that CheckMeasure can restore it if the new one is
        // refused.
        if (event->type() == QEvent::FocusIn)
            box->setProperty("enteredText", box->text());
        else if (event->type() == QEvent::FocusOut)
            CheckMeasure(box);
    }
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (isMeasure)
                CheckMeasure(box);
            // Swallowing the key keeps Enter in a text box from pressing the default OK button and
            // closing the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TQRSMPageSet_F::unitsChanged()
{
    // The boxes show their lengths in the new unit.
    if (!m_doc || !m_doc->HasLayout())
        return;
    // The combo box already holds the new unit while the texts are still in m_shown, so m_shown
    // may change only after the loop. 25.40 in MM becomes 1.00 in Inches.
    const ReportUnits to = shownUnits();
    for (const Measure& m : std::as_const(m_measures)) {
        double v = 0;
        // Blank or half-typed boxes are left as they are.
        if (!readNumber(m.box->text(), v))
            continue;
        const double mm = m.box->text() == m.box->property("exactText").toString()
                              ? m.box->property("exactMm").toDouble()
                              : UnitsToMm(m_doc->Def(), v, m_shown, m.vertical);
        showMm(m, mm, to);
        m.box->setProperty("enteredText", m.box->text());
    }
    m_shown = to;
}

void TQRSMPageSet_F::showMm(const Measure& m, double mm, ReportUnits units)
{
    // The exact length stays with the text shown, so that a unit switched back and forth, or a
    // box left alone, keeps it unrounded.
    m.box->setText(shown(MmToUnits(m_doc->Def(), mm, units, m.vertical)));
    m.box->setProperty("exactText", m.box->text());
    m.box->setProperty("exactMm", mm);
}

// Changes whether the boxes can be edited, not their text; the size of a newly chosen paper
// appears once it has been applied and reloaded.
void TQRSMPageSet_F::paperChanged()
{
    // Width and length are the custom paper's only.
    const bool custom = m_paper->currentText() == PaperName(paper::Custom);
    for (const char* n : {"PageWidth", "PageLength"})
        findChild<QLineEdit*>(QLatin1String(n))->setEnabled(custom);
}

// Text that is not a whole number counts as 0, so Up on an empty box gives 1. The floor is 1 for
// the columns and 0 for the frame width; Down at the floor changes nothing.
void TQRSMPageSet_F::step(QLineEdit* box, int by, int floor)
{
    const int v = box->text().trimmed().toInt();
    box->setText(QString::number(std::max(floor, v + by)));
}

} // namespace printing::designer
