/*
 * Starts a new printed layout, from the choice of fields to finished bands and items. The dialog
 * keeps the choice in two lists and copies it to ChosenFields on acceptance; BuildFirstLayout
 * takes such a list with the rows, a kind letter and a title. The builder switches bands on, sets
 * the fields from left to right, then adds the title and, for a table, frame lines and a footer. A
 * band must be on before anything is placed in it, and the fields go first because placement looks
 * for room right of what the band already holds.
 */
#include "printing/designer/firstlayout.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QDropEvent>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "printing/designer/designdoc.h"
#include "printing/designer/designgeometry.h"

namespace printing::designer {

TReportDef NewReportDef()
{
    TReportDef def;
    def.Page = TPageSetup();
    def.Page.SetPaper(paper::A4);
    def.Font = TFontSpec();  // 宋体 9
    // At this scale the 210 mm width of an A4 sheet comes to about 792 pixels.
    def.PixelsPerMm = 3.77;
    def.Units = ReportUnits::MM;
    return def;
}

// The pointer leads into def.Bands, so it holds only until a band is inserted or removed; callers
// here look the band up again instead of keeping it.
TReportBand* BandOfKind(TReportDef& def, BandKind kind)
{
    for (TReportBand& b : def.Bands)
        if (b.Kind == kind)
            return &b;
    return nullptr;
}

// Does nothing to a band that is already on, so its height and items survive a second call. The
// result lets Build tell its own new bands from those that were there before.
bool SwitchBandOn(TReportDef& def, BandKind kind)
{
    if (BandOfKind(def, kind))
        return false;
    TReportBand band;
    band.Kind = kind;
    band.Name = UniqueLayoutName(def, QStringLiteral("QRBand"));
    band.Height = DefaultBandHeight;
    // In print order: after the last band whose kind comes before or with it.
    int at = 0;
    // Compares the numeric values of the kinds, so the enumeration has to stay in print order.
    // Without a band of a lower kind, at stays 0 and the new band goes first.
    for (int i = 0; i < def.Bands.size(); ++i)
        if (int(def.Bands[i].Kind) <= int(kind))
            at = i + 1;
    def.Bands.insert(at, band);
    return true;
}

// The items go with their band; switching the kind on again gives an empty band of the default
// height.
void SwitchBandOff(TReportDef& def, BandKind kind)
{
    def.Bands.removeIf([kind](const TReportBand& b) { return b.Kind == kind; });
}

bool IsBlobField(const TDataRows& data, const QString& field)
{
    const int col = int(data.Fields.indexOf(field));
    if (col < 0)
        return false;
    // The first value that is present decides. A field that is null in every row, or has no rows
    // at all, therefore counts as an ordinary field.
    for (const QVariantList& row : data.Rows)
        if (col < row.size() && !row.at(col).isNull())
            return row.at(col).typeId() == QMetaType::QByteArray;
    return false;
}

namespace {

// "选中字段": any drag dropped on the list moves its current entry to the row under the mouse.
class FieldDropList : public QListWidget {
public:
    explicit FieldDropList(QWidget* parent) : QListWidget(parent)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent* e) override
    {
        // After a drag that ends as a move, the source view deletes the dragged rows itself.
        // Reporting IgnoreAction keeps it from deleting an entry that this list has already moved.
        e->setDropAction(Qt::IgnoreAction);  // the entry moves here; the source keeps its own
        e->accept();
        const int from = currentRow();
        if (from < 0)
            return;
        int to = indexAt(e->position().toPoint()).row();
        // A drop below the last entry means the end of the list.
        if (to < 0)
            to = count() - 1;
        // The target row was read before the entry is taken out, and the entry ends up with
        // exactly that row number. With A, B, C, D, dragging A onto C gives B, C, A, D, and
        // dragging D onto B gives A, D, B, C. Taking an item out does not free it, so it must go
        // back in.
        QListWidgetItem* it = takeItem(from);
        insertItem(to, it);
        setCurrentItem(it);
    }
};

// AddField leaves out a field with such a name silently, without a message and without leaving a
// gap in the row.
bool skippedFieldName(const QString& name)
{
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('&'), QLatin1Char('%'),
                          QLatin1Char('-')})
        if (name.contains(c))
            return true;
    return false;
}

// A number field's values stand right, as a numeric column does.
Qt::Alignment fieldAlignment(const TDataRows& data, const QString& field)
{
    // The first value present settles the whole field: two nulls followed by 12.5 give right
    // alignment. A field that is unknown or null throughout stands left.
    const int col = int(data.Fields.indexOf(field));
    for (const QVariantList& row : data.Rows) {
        if (col < 0 || col >= row.size() || row.at(col).isNull())
            continue;
        switch (row.at(col).typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return Qt::AlignRight;
        default: return Qt::AlignLeft;
        }
    }
    return Qt::AlignLeft;
}

// The next free place of a band: right of every item it would overlap, 10 pixels apart.
double nextFreeLeft(const TReportBand& band)
{
    // Tops are ignored, so a band is treated as a single row. An item from 1 to 61 moves x to 71;
    // a later one ending at 68 leaves it there, while one ending at 75 moves it to 85.
    double x = 1;
    for (const TReportItem& i : band.Items)
        if (x < i.Left + i.Width)
            x = i.Left + i.Width + 10;
    return x;
}

} // namespace

TQRSMdata_F::TQRSMdata_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QRSMdata_F"));
    setWindowTitle(QStringLiteral("选择打印数据"));
    FormBuilder b(this);
    auto* box = b.make<QGroupBox>("GroupBox1");
    box->setTitle(QStringLiteral("选择报表字段"));
    AvailableFields = b.make<QListWidget>("AvailableFields");
    AvailableFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SelectedFields = new FieldDropList(this);
    SelectedFields->setObjectName(QStringLiteral("SelectedFields"));
    SelectedFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddOne = b.button("AddOne", QStringLiteral(">"));
    RemoveOne = b.button("RemoveOne", QStringLiteral("<"));
    AddAll = b.button("AddAll", QStringLiteral(">>"));
    RemoveAll = b.button("RemoveAll", QStringLiteral("<<"));
    ContinueBtn = b.button("ContinueBtn", QStringLiteral("确定"));
    ContinueBtn->setDefault(true);
    CancelBtn = b.button("CancelBtn", QStringLiteral("取消"));

    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("所有字段"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("选中字段"), box), 0, 2);
    grid->addWidget(AvailableFields, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* btn : {AddOne, AddAll, RemoveOne, RemoveAll})
        moves->addWidget(btn);
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    grid->addWidget(SelectedFields, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ContinueBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    connect(AvailableFields, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(SelectedFields, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    // A click in one list takes the current entry away from the other, so the user works in one
    // list at a time.
    connect(AvailableFields, &QListWidget::itemClicked, this, [this] { SelectedFields->setCurrentItem(nullptr); });
    connect(SelectedFields, &QListWidget::itemClicked, this, [this] { AvailableFields->setCurrentItem(nullptr); });
    connect(AddOne, &QPushButton::clicked, this, [this] { moveEntries(AvailableFields, SelectedFields, false); });
    connect(RemoveOne, &QPushButton::clicked, this, [this] { moveEntries(SelectedFields, AvailableFields, false); });
    connect(AddAll, &QPushButton::clicked, this, [this] { moveEntries(AvailableFields, SelectedFields, true); });
    connect(RemoveAll, &QPushButton::clicked, this, [this] { moveEntries(SelectedFields, AvailableFields, true); });
    connect(AvailableFields, &QListWidget::itemDoubleClicked, this, [this] { moveEntries(AvailableFields, SelectedFields, false); });
    connect(SelectedFields, &QListWidget::itemDoubleClicked, this, [this] { moveEntries(SelectedFields, AvailableFields, false); });
    connect(ContinueBtn, &QPushButton::clicked, this, [this] { continueClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Both lists are still empty here, so the two buttons that move single entries start disabled.
    updateButtons();
    TMVarsForms::SetupFormLook(this);
}

TQRSMdata_F::~TQRSMdata_F() = default;

// Replaces the rows and the offered fields but leaves the chosen list as it is.
void TQRSMdata_F::SetDataSet(const TDataRows& data)
{
    m_data = data;
    fillAvailable();
}

void TQRSMdata_F::showEvent(QShowEvent* event)
{
    fillAvailable();
    QDialog::showEvent(event);
}

// Refills when the window becomes active again, for instance after a message box has closed. The
// refill creates new entries, so a selection in the available list is lost.
void TQRSMdata_F::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fillAvailable();
    QDialog::changeEvent(event);
}

// Rebuilds the offered list from the rows and the chosen list. This also brings fields that were
// sent back, and so hang at the end of the list, into field order again.
void TQRSMdata_F::fillAvailable()
{
    // Every field but the byte fields, in field order; a field already chosen is not offered twice.
    QStringList chosen;
    for (int i = 0; i < SelectedFields->count(); ++i)
        chosen << SelectedFields->item(i)->data(Qt::UserRole).toString();
    AvailableFields->clear();
    for (const QString& f : std::as_const(m_data.Fields)) {
        if (IsBlobField(m_data, f) || chosen.contains(f))
            continue;
        auto* it = new QListWidgetItem(f, AvailableFields);  // the label; the field it stands for
        it->setData(Qt::UserRole, f);
    }
    updateButtons();
}

void TQRSMdata_F::moveEntries(QListWidget* from, QListWidget* to, bool all)
{
    // The entries are collected first, because taking one out shifts the rows behind it and a
    // single pass would skip some. Each entry is handed from one list to the other without being
    // copied, so the field name in its UserRole goes along.
    QList<QListWidgetItem*> moving;
    for (int i = 0; i < from->count(); ++i)
        if (all || from->item(i)->isSelected())
            moving << from->item(i);
    for (QListWidgetItem* it : std::as_const(moving)) {
        from->takeItem(from->row(it));
        it->setSelected(false);
        to->addItem(it);
    }
    updateButtons();
}

// Has to run after every change of the lists' content as well as of their selection; the buttons
// that move everything stay enabled throughout.
void TQRSMdata_F::updateButtons()
{
    AddOne->setEnabled(!AvailableFields->selectedItems().isEmpty());
    RemoveOne->setEnabled(!SelectedFields->selectedItems().isEmpty());
}

void TQRSMdata_F::continueClick()
{
    // Nine entries pass and ten are refused. On refusal the dialog stays open and ChosenFields
    // keeps its former content.
    if (SelectedFields->count() >= 10) {
        TMVarsMsg::ShowInfo(QStringLiteral("新建时最多只能选中9个字段，在修改时可以继续增加字段"));
        return;
    }
    // Filled before accept(), so that the caller finds the names once the dialog has returned. An
    // empty choice is accepted and gives an empty list.
    ChosenFields.clear();
    for (int i = 0; i < SelectedFields->count(); ++i)
        ChosenFields << SelectedFields->item(i)->data(Qt::UserRole).toString();
    accept();
}

TSMQRListBuilder::TSMQRListBuilder(TReportDef& report, const TDataRows& data, QChar kind, const QString& title)
    : m_report(report), m_data(data), m_kind(kind), m_title(title)
{
}

// The band must be on, since its pointer is used without a test. Any name in the passed item is
// replaced by one unique in the layout. The returned reference leads into the band's item list and
// may dangle after the next item is added to that band, so finish with it first.
TReportItem& TSMQRListBuilder::add(BandKind band, const TReportItem& item)
{
    TReportItem i = item;
    i.Name = UniqueLayoutName(m_report, DesignDoc::NameBase(i.Kind));
    QList<TReportItem>& items = BandOfKind(m_report, band)->Items;
    items.append(i);
    return items.last();
}

// The size of 60 by 17 is a starting value; callers overwrite it once text or shape is known.
TReportItem& TSMQRListBuilder::place(BandKind band, ItemKind kind, double top)
{
    TReportItem i = makeItem(kind, QString(), nextFreeLeft(*BandOfKind(m_report, band)), top, 60, 17);
    return add(band, i);
}

// Measures the item as it stands, so its text and font have to be set before this call.
void TSMQRListBuilder::autoSize(BandKind band, TReportItem& item)
{
    item.AutoSize = true;
    const QSizeF s = AutoSizeOf(m_report, *BandOfKind(m_report, band), item);
    item.Width = s.width();
    item.Height = s.height();
}

void TSMQRListBuilder::sysDataSize(BandKind band, TReportItem& item, const QString& caption)
{
    // A system field prints its Text in front of the value, so it keeps none; it takes the size of
    // its kind's caption, as the surface shows it.
    TReportItem shown = item;
    shown.Text = caption;
    autoSize(band, shown);
    item.AutoSize = true;
    item.Width = shown.Width;
    item.Height = shown.Height;
}

// Placed like any other item, then measured in its bold 18 point font and centred. The width must
// be final before the centring: a title 200 wide in a band of 700 gets Left 250.
void TSMQRListBuilder::titleLabel(BandKind band)
{
    TReportItem& t = place(band, ItemKind::Label, 2);
    t.Text = m_title;
    t.Alignment = Qt::AlignHCenter;
    t.OwnFont = true;
    t.Font = m_report.Font;
    t.Font.Bold = true;
    t.Font.Size = 18;
    autoSize(band, t);
    t.Left = RoundEven((BandWidthPx(m_report) - t.Width) / 2);
}

// The bands come first, then the fields, then the heights, and the frame last, because frame lines
// take their lengths from the final heights and page width.
void TSMQRListBuilder::Build()
{
    const bool table = m_kind != QLatin1Char('D');
    const BandKind kinds[] = {BandKind::PageHeader, BandKind::PageFooter, BandKind::Detail, BandKind::ColumnHeader,
                              BandKind::Summary};
    bool wasOff[5] = {};
    int unit = 0;
    if (table) {
        for (int k = 0; k < 5; ++k)
            wasOff[k] = SwitchBandOn(m_report, kinds[k]);
        // Two thirds of the detail height serve as the unit for new bands. The default of 40 gives
        // a unit near 27, hence about 67 for the page header and footer and about 40 for the
        // others.
        unit = RoundEven(BandOfKind(m_report, BandKind::Detail)->Height / 1.5);
    } else {
        wasOff[2] = SwitchBandOn(m_report, BandKind::Detail);
        BandOfKind(m_report, BandKind::Detail)->Height = 150;
        unit = RoundEven(150 / 1.5);
    }

    for (const QString& f : std::as_const(Fields)) {
        // An unknown field ends the build with a message. Columns already laid out stay in the
        // report, but title, frame and footer are not added.
        if (!m_data.Fields.contains(f)) {
            TMVarsMsg::ShowError(QStringLiteral("Field '%1' not found").arg(f));
            return;
        }
        AddField(f);
    }

    if (!table) {
        // Index 2 is the detail band in kinds. The unit of 100 leads back to a height of 150.
        if (wasOff[2])
            BandOfKind(m_report, BandKind::Detail)->Height = RoundEven(unit * 1.5);
        titleLabel(BandKind::Detail);
        return;
    }
    // Only bands switched on by this call get a new height; one that was on before keeps its own.
    for (int k = 0; k < 5; ++k)
        if (wasOff[k]) {
            const bool tall = kinds[k] == BandKind::PageHeader || kinds[k] == BandKind::PageFooter;
            BandOfKind(m_report, kinds[k])->Height = RoundEven(unit * (tall ? 2.5 : 1.5));
        }
    // Read after the fields, since AddField may have turned the page and so widened the band.
    const double bw = BandWidthPx(m_report);

    titleLabel(BandKind::PageHeader);
    TReportItem& time = add(BandKind::PageHeader, makeItem(ItemKind::Label, QString(), 5, 20, 60, 17));
    time.Text = QStringLiteral("打印时间：");
    autoSize(BandKind::PageHeader, time);
    TReportItem& now = add(BandKind::PageHeader, makeItem(ItemKind::SysData, QString(), 85, 20, 60, 17));
    now.SysData = SysDataKind::DateTime;
    sysDataSize(BandKind::PageHeader, now, QStringLiteral("日期与时间"));

    // These lines have fixed places instead of the next free one. Added before the fields, a line
    // across the whole band would have pushed the first column past the right edge.
    const auto line = [this](BandKind band, ShapeKind shape, double left, double top, double width, double height) {
        TReportItem& l = add(band, makeItem(ItemKind::Shape, QString(), left, top, width, height));
        l.Shape = shape;
    };
    const double headH = BandOfKind(m_report, BandKind::ColumnHeader)->Height;
    line(BandKind::ColumnHeader, ShapeKind::HorzLine, 1, 0, bw - 1, 4);
    line(BandKind::ColumnHeader, ShapeKind::HorzLine, 1, headH - 3, bw - 1, 4);
    line(BandKind::ColumnHeader, ShapeKind::VertLine, 0, 2, 4, headH);
    line(BandKind::ColumnHeader, ShapeKind::VertLine, bw - 3, 2, 4, headH);
    const double detailH = BandOfKind(m_report, BandKind::Detail)->Height;
    line(BandKind::Detail, ShapeKind::HorzLine, 1, detailH - 3, bw - 1, 4);
    line(BandKind::Detail, ShapeKind::VertLine, 0, 0, 4, detailH);
    line(BandKind::Detail, ShapeKind::VertLine, bw - 3, 0, 4, detailH);

    TReportItem& pageLabel = add(BandKind::PageFooter, makeItem(ItemKind::Label, QString(), 5, 10, 60, 17));
    pageLabel.Text = QStringLiteral("页号：");
    pageLabel.Alignment = Qt::AlignRight;
    autoSize(BandKind::PageFooter, pageLabel);
    TReportItem& pageNo = add(BandKind::PageFooter, makeItem(ItemKind::SysData, QString(), 55, 10, 60, 17));
    pageNo.SysData = SysDataKind::PageNumber;
    sysDataSize(BandKind::PageFooter, pageNo, QStringLiteral("页码"));
}

// With a band height of 40, the caption row gets a line of 37 (shorter by 3) and the detail row
// one of 26 (shorter by 14).
void TSMQRListBuilder::columnLine(BandKind band, double top, double shorter)
{
    // The line right of a column, at the band's next free place.
    const double h = BandOfKind(m_report, band)->Height;
    TReportItem& l = place(band, ItemKind::Shape, top);
    l.Shape = ShapeKind::VertLine;
    l.Width = 4;
    l.Height = h - shorter;
}

// Caption and value share left edge and width, so two bands that start empty stay in step. A
// caption from 1 to 61 puts the line at 71 in both, and the next column begins at 85.
void TSMQRListBuilder::AddField(const QString& field)
{
    if (IsBlobField(m_data, field) || skippedFieldName(field))
        return;
    const bool table = m_kind != QLatin1Char('D');
    const BandKind captionBand = table ? BandKind::ColumnHeader : BandKind::Detail;
    TReportItem& caption = place(captionBand, ItemKind::Label, table ? 5 : 35);
    caption.Text = QLatin1Char(' ') + field + QLatin1Char(' ');
    if (table) {
        caption.OwnFont = true;
        caption.Font = m_report.Font;
        caption.Font.Bold = true;
    }
    autoSize(captionBand, caption);
    // Copied out now, because the next item added to the same band can move the list and leave
    // caption dangling.
    const double left = caption.Left, width = caption.Width;
    if (table)
        columnLine(BandKind::ColumnHeader, 2, 3);

    // The value takes the caption's width, not its own, which keeps the column straight; just its
    // height is measured.
    TReportItem value = makeItem(ItemKind::DBText, QString(), left, table ? 5 : 55, width, 17);
    value.Field = field;
    value.Text = field;
    value.AutoSize = true;
    value.Alignment = fieldAlignment(m_data, field);
    value.Height = AutoSizeOf(m_report, *BandOfKind(m_report, BandKind::Detail), value).height();
    add(BandKind::Detail, value);
    if (table)
        columnLine(BandKind::Detail, 0, 14);

    TPageSetup& page = m_report.Page;
    // The page is turned at most once, at the first field that ends beyond the band. A4 then goes
    // from 210 to 297 mm wide. Fields that still do not fit afterwards are placed all the same.
    if (!m_landscape && !page.Landscape && BandWidthPx(m_report) < left + width) {
        page.Landscape = true;
        std::swap(page.WidthMm, page.LengthMm);
        m_landscape = true;
    }
}

void BuildFirstLayout(TReportDef& report, const TDataRows& data, const QStringList& fields, QChar kind,
                      const QString& title)
{
    TSMQRListBuilder builder(report, data, kind, title);
    builder.Fields = fields;
    builder.Build();
}

} // namespace printing::designer
