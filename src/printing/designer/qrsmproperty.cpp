/*
 * Shows the properties of the selected item or band on one tab of a panel and writes the user's
 * changes back to the document. A selection picks the tab and runs its fill functions; a control's
 * signal goes through editItem or editBand to change(), which makes a step of the document's
 * history, and the document's changed signal fills the tab again. Objects are found by name at
 * each use, since an edit or an undo may remove them. While m_filling is set, values the panel
 * writes into its own boxes must not count as user edits.
 */
#include "printing/designer/qrsmproperty.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "core/formregistry.h"

namespace printing::designer {

namespace {
// Merge ids of the panel's boxes, apart from those of the surface's drags.
constexpr int PanelMergeBase = 1000000;

// Serves both as the entries of the size box and as the test of what may be applied.
const QStringList& sizeEntries()
{
    static const QStringList sizes{QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                                   QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                                   QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                   QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
    return sizes;
}

// The colour is also kept as a property, from which the colour buttons read the starting value of
// their dialog. Tabs without a swatch pass a null label.
void showSwatch(QLabel* swatch, const QColor& colour)
{
    if (!swatch)
        return;
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    swatch->setPalette(p);
    swatch->setProperty("colour", colour);
}

// The numbers match the entry order in alignmentList: left, centre, right. Anything that is
// neither centred nor right, such as justified, shows as left.
int alignmentIndex(Qt::Alignment a) { return a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : 0; }

// Replaces just the horizontal part: right plus vertically centred with index 1 becomes centred
// both ways. An index of -1 falls to left.
Qt::Alignment withHorizontal(Qt::Alignment a, int index)
{
    static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return (a & ~Qt::AlignHorizontal_Mask) | h[std::clamp(index, 0, 2)];
}
} // namespace

TQRSMProperty::TQRSMProperty(DesignDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc), m_mergeBase(PanelMergeBase)
{
    setObjectName(QStringLiteral("pProperty"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(PageControl1);
    // page() inserts at the index given by the Tab value, and the rest of the class finds a tab by
    // that same number. The order of these calls has to keep index and Tab value equal.
    buildLabelTab();
    buildFieldTab();
    buildSysTab();
    buildShapeTab();
    buildPictureTab();
    buildSumTab();
    buildBandTab();
    buildWordArtTab();
    HideTabs();
    // An undo, a redo or an edit elsewhere shows on the tab at once; an item that is gone leaves it.
    connect(&m_doc, &DesignDoc::changed, this, &TQRSMProperty::refresh);
    connect(&m_doc, &DesignDoc::selectionChanged, this, &TQRSMProperty::EditorSelectControl);
}

TQRSMProperty::~TQRSMProperty() = default;

void TQRSMProperty::SetFields(const TDataRows& data)
{
    // Both lists are replaced together. Adding entries to an empty combo box selects the first
    // one, so the index goes back to -1 to show no choice.
    m_fields = data.Fields;
    m_numericFields = NumericFields(data);
    const bool filling = std::exchange(m_filling, true);
    m_fieldList->clear();
    m_fieldList->addItems(m_fields);
    m_fieldList->setCurrentIndex(-1);
    m_sumList->clear();
    m_sumList->addItems(m_numericFields);
    m_sumList->setCurrentIndex(-1);
    // Puts back the former value instead of false, so a call from within another fill does not
    // lift its guard.
    m_filling = filling;
}

void TQRSMProperty::HideTabs()
{
    for (int t = 0; t < TabCount; ++t)
        PageControl1->setTabVisible(t, false);
    PageControl1->setVisible(false);
}

void TQRSMProperty::EditorSelectControl()
{
    // With none or several objects selected the panel stays as it is and goes on showing the last
    // single one.
    const QStringList& sel = m_doc.Selection();
    if (sel.size() != 1)
        return;
    // Switched off first and on again below for items, so a band can't be deleted by way of this
    // button.
    if (OnDeleteEnabled)
        OnDeleteEnabled(false);
    const QString name = sel.first();
    int tab = -1;
    if (m_doc.IsBand(name)) {
        tab = tsBand;
    } else if (const TReportItem* i = m_doc.Item(name)) {
        switch (i->Kind) {
        case ItemKind::Label: tab = tsLabel; break;
        case ItemKind::DBText: tab = tsField; break;
        case ItemKind::SysData: tab = tsSys; break;
        case ItemKind::Shape: tab = tsShape; break;
        case ItemKind::Image:
        case ItemKind::DBImage: tab = tsPicture; break;
        case ItemKind::Expr: tab = tsSum; break;
        case ItemKind::WordArt: tab = tsFontLabel; break;
        case ItemKind::RichText: break;
        }
        if (OnDeleteEnabled)
            OnDeleteEnabled(true);
    } else {
        return;
    }
    // An item without a tab of its own, such as rich text, leaves tab at -1. This loop then hides
    // every page and the panel disappears, though deleting stays enabled.
    for (int t = 0; t < TabCount; ++t)
        PageControl1->setTabVisible(t, t == tab);
    if (tab < 0) {
        PageControl1->setVisible(false);
        return;
    }
    // Another item: its first keystroke starts a step of its own.
    const bool another = m_shown[tab] != name || PageControl1->isHidden() || PageControl1->currentIndex() != tab;
    if (another)
        endTyping();
    m_shown[tab] = name;
    PageControl1->setCurrentIndex(tab);
    PageControl1->setVisible(true);
    fillTab(Tab(tab), true);
    // A place beyond what the boxes take moves the item to the box's limit, when the item is shown
    // anew (not when an undo brought it back).
    const QList<std::function<void()>> clamps = std::exchange(m_clamps, {});
    // The list was emptied before the clamps run, because each of them edits the document and may
    // come back through refresh(), which clears m_clamps. For the same object shown again, the
    // collected clamps are dropped.
    if (another)
        for (const auto& clamp : clamps)
            clamp();
}

// Runs the fill functions registered for the tab under both flags. With selecting set, boxes are
// filled even while being typed in, font lists are loaded anew and clamps are collected; a plain
// refresh does none of this.
void TQRSMProperty::fillTab(Tab tab, bool selecting)
{
    if (m_shown[tab].isEmpty())
        return;
    const bool filling = std::exchange(m_filling, true);
    const bool wasSelecting = std::exchange(m_selecting, selecting);
    for (const auto& fill : std::as_const(m_fills[tab]))
        fill();
    m_selecting = wasSelecting;
    m_filling = filling;
}

void TQRSMProperty::refresh()
{
    // isHidden() tells whether the panel itself was hidden. It stays false while just the window
    // around it is not shown, so the tab keeps following the document.
    if (PageControl1->isHidden())
        return;
    // A layout new, opened or loaded (its history starts empty): no tab refers to it yet.
    if (m_doc.UndoStack()->count() == 0) {
        HideTabs();
        return;
    }
    const int tab = PageControl1->currentIndex();
    if (tab < 0 || tab >= TabCount)
        return;
    const QString& name = m_shown[tab];
    // The shown object can vanish through an undo or a deletion, so its name is looked up before
    // the boxes are filled.
    if (tab == tsBand ? !m_doc.IsBand(name) : !m_doc.Item(name)) {
        HideTabs();
        return;
    }
    fillTab(Tab(tab), false);
    m_clamps.clear();
}

const TReportItem* TQRSMProperty::item(Tab tab) const { return tab == tsBand ? nullptr : m_doc.Item(m_shown[tab]); }

// For an item's tab this is the band that holds the item. The pointer leads into the document and
// should not be kept across an edit.
const TReportBand* TQRSMProperty::bandOf(Tab tab) const
{
    if (tab == tsBand)
        return m_doc.Band(m_shown[tab]);
    const int b = m_doc.BandOf(m_shown[tab]);
    return b < 0 ? nullptr : &m_doc.Def().Bands[b];
}

// Gives the font in effect, whether set on the item, its band or the layout. If the object is
// gone, the layout's font stands in, so a fill has something to show.
TFontSpec TQRSMProperty::shownFont(Tab tab) const
{
    const TReportBand* band = bandOf(tab);
    if (!band)
        return m_doc.Def().Font;
    if (tab == tsBand)
        return EffectiveFont(m_doc.Def(), *band);
    const TReportItem* i = item(tab);
    return i ? EffectiveFont(m_doc.Def(), *band, *i) : EffectiveFont(m_doc.Def(), *band);
}

// Does nothing when the tab's item no longer exists. The edit itself runs on the definition handed
// over by change(), where the item is found again by name.
void TQRSMProperty::editItem(Tab tab, const QString& text, std::function<void(TReportItem&)> fn, int mergeId)
{
    const QString name = m_shown[tab];
    if (name.isEmpty() || !m_doc.Item(name))
        return;
    // A picture's boxes work on the one picture selected.
    if (tab == tsPicture && m_doc.Selection() != QStringList{name})
        return;
    change(text, [&name, &fn](TReportDef& def) {
        for (TReportBand& b : def.Bands)
            for (TReportItem& i : b.Items)
                if (i.Name == name) {
                    // The copy shows whether text or effective font has changed. Only then is the
                    // item fitted again; a change of position or colour leaves its size alone.
                    const TReportItem before = i;
                    fn(i);
                    if (i.Text != before.Text || EffectiveFont(def, b, i) != EffectiveFont(def, b, before))
                        FitText(def, b, i);
                    return;
                }
    }, mergeId);
}

// A band's font reaches the items that take theirs from it, so these are fitted again, while items
// whose effective font stays the same keep their size. Items are compared by index, so fn must
// neither add, remove nor reorder them.
void TQRSMProperty::editBand(const QString& text, std::function<void(TReportBand&)> fn, int mergeId)
{
    const QString name = m_shown[tsBand];
    if (!m_doc.IsBand(name))
        return;
    change(text, [&name, &fn](TReportDef& def) {
        if (TReportBand* b = def.band(name)) {
            const TReportBand before = *b;
            fn(*b);
            for (int n = 0; n < b->Items.size(); ++n)
                if (EffectiveFont(def, *b, b->Items[n]) != EffectiveFont(def, before, before.Items[n]))
                    FitText(def, *b, b->Items[n]);
        }
    }, mergeId);
}

// The one way from the panel into the document's history; editItem and editBand both end here.
void TQRSMProperty::change(const QString& text, const std::function<void(TReportDef&)>& edit, int mergeId)
{
    m_doc.Change(text, edit, mergeId);
}

// Part names the field of value that counts; callers fill in that one and leave the rest at their
// defaults.
void TQRSMProperty::editFont(Tab tab, FontPart part, const TFontSpec& value)
{
    static const QString text = QStringLiteral("字体");
    if (tab == tsBand) {
        editBand(text, [&](TReportBand& b) { SetBandFont(m_doc.Def(), b, part, value); });
        return;
    }
    const TReportBand* band = bandOf(tab);
    if (!band)
        return;
    // The band as it was: the edit changes only the item.
    const TReportBand bandBefore = *band;
    editItem(tab, text, [&](TReportItem& i) { SetItemFont(m_doc.Def(), bandBefore, i, part, value); });
}

// On cancel both colour and m_lastColour stay unchanged. The accepted colour is remembered as the
// starting point for buttons without a swatch.
bool TQRSMProperty::chooseColour(QColor& colour)
{
    QColorDialog dlg(colour, this);
    dlg.setObjectName(QStringLiteral("ColorDialog1"));
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted)
        return false;
    colour = dlg.selectedColor().isValid() ? dlg.selectedColor() : dlg.currentColor();
    m_lastColour = colour;
    return true;
}

// ---- control helpers ----

QWidget* TQRSMProperty::page(Tab tab, const QString& name, const QString& caption)
{
    auto* p = new QWidget;
    p->setObjectName(name);
    auto* lines = new QVBoxLayout(p);
    lines->setContentsMargins(4, 4, 4, 4);
    PageControl1->insertTab(tab, p, caption);
    // The page must be inserted by now, since row() finds it by its index.
    row(tab);
    return p;
}

// Begins a new line on the tab, and controls added from now on go there. A line once left can't be
// reached through m_rows again.
QWidget* TQRSMProperty::row(Tab tab)
{
    QWidget* p = PageControl1->widget(tab);
    auto* line = new QHBoxLayout;
    // Controls pack to the left, their captions beside them.
    line->addStretch();
    static_cast<QVBoxLayout*>(p->layout())->addLayout(line);
    m_rows[tab] = line;
    return p;
}

void TQRSMProperty::addRow(Tab tab, QWidget* control, const QString& caption)
{
    QHBoxLayout* line = m_rows[tab];
    // Inserts before the stretch, which stays last. In a new line the count is 1, so the caption
    // goes to 0; the count is then 2 and the control goes to 1.
    if (!caption.isEmpty())
        line->insertWidget(line->count() - 1, new QLabel(caption));
    line->insertWidget(line->count() - 1, control);
}

QComboBox* TQRSMProperty::combo(Tab tab, const char* name, const QStringList& entries, const QString& caption)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(entries);
    // Together with the policy below, this ties the width to six characters instead of the longest
    // entry, so long font names do not widen the panel.
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addRow(tab, c, caption);
    return c;
}

QToolButton* TQRSMProperty::button(Tab tab, const char* name, const QString& caption)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    addRow(tab, b);
    return b;
}

QToolButton* TQRSMProperty::toggle(Tab tab, const char* name, const QString& caption)
{
    QToolButton* b = button(tab, name, caption);
    b->setCheckable(true);
    return b;
}

QLabel* TQRSMProperty::swatch(Tab tab, const char* name)
{
    if (!name)
        return nullptr;
    auto* s = new QLabel;
    s->setObjectName(QString::fromLatin1(name));
    // Without this the label would not paint the palette colour that showSwatch sets.
    s->setAutoFillBackground(true);
    s->setFrameShape(QFrame::Box);
    s->setFixedSize(18, 18);
    addRow(tab, s);
    return s;
}

// Connects a number box both ways: get delivers the value to show, or nothing when the object is
// gone, and apply receives the new value with a merge id. With onEnter, typed input is applied
// when it is finished; otherwise at every change of the text.
QSpinBox* TQRSMProperty::spin(Tab tab, const char* name, const QString& caption, int min, int max,
                              std::function<std::optional<int>()> get, std::function<void(int, int)> apply, bool onEnter)
{
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    addRow(tab, box, caption);
    const int control = newControl();
    if (onEnter) {
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, [=, this](int v) {
            if (!m_filling)
                apply(v, mergeId(control));
        });
    } else {
        // The text as typed, "" and "-" included (the box itself reports numbers only).
        connect(box->findChild<QLineEdit*>(), &QLineEdit::textChanged, this, [=, this](const QString& typed) {
            if (m_filling)
                return;
            // Going from one box to another ends the former's step, so typing in two boxes does
            // not become a single undo.
            if (m_typingIn != box)
                endTyping();
            m_typingIn = box;
            bool ok = false;
            const int v = box->locale().toInt(typed.trimmed(), &ok);
            // Text that is no number yet counts as the minimum: in a box from -5 to 1000, an empty
            // text or a lone "-" applies -5, and "12" applies 12.
            apply(ok ? std::clamp(v, min, max) : min, mergeId(control));
        });
    }
    connect(box, &QSpinBox::editingFinished, this, &TQRSMProperty::endTyping);
    onFill(tab, [=, this] {
        const std::optional<int> raw = get();
        // The box being typed in keeps the text as typed ("-", "").
        if (!raw || (!m_selecting && m_typingIn == box))
            return;
        const int shown = std::clamp(*raw, min, max);
        box->setValue(shown);
        // Collected here and run after the fill, as an edit in the middle of it would start
        // another. A stored 1200 with a limit of 1000 is set to 1000, while a value below the
        // minimum is merely shown as the minimum. The id -1 keeps the correction from merging with
        // other steps.
        if (m_selecting && *raw > max)
            m_clamps << [=] { apply(shown, -1); };
    });
    return box;
}

QSpinBox* TQRSMProperty::itemSpin(Tab tab, const char* name, const QString& caption, int min, int max,
                                  std::function<int(const TReportItem&)> get, std::function<void(TReportItem&, int)> set,
                                  bool onEnter)
{
    // The step in the history takes the caption as its name, or the control's name where there is
    // no caption.
    const QString text = caption.isEmpty() ? QString::fromLatin1(name) : caption;
    return spin(
        tab, name, caption, min, max,
        [=, this]() -> std::optional<int> {
            if (const TReportItem* i = item(tab))
                return get(*i);
            return std::nullopt;
        },
        [=, this](int v, int id) { editItem(tab, text, [&](TReportItem& i) { set(i, v); }, id); }, onEnter);
}

// The boxes show whole pixels: a Left of 12.6 appears as 13 but stays 12.6 in the item until the
// user changes the box.
void TQRSMProperty::positionBoxes(Tab tab, const char* left, const char* top)
{
    itemSpin(tab, left, QStringLiteral("左右"), -5, 1000, [](const TReportItem& i) { return qRound(i.Left); },
             [](TReportItem& i, int v) { i.Left = v; });
    itemSpin(tab, top, QStringLiteral("上下"), -5, 1000, [](const TReportItem& i) { return qRound(i.Top); },
             [](TReportItem& i, int v) { i.Top = v; });
}

QLineEdit* TQRSMProperty::captionBox(Tab tab, const char* name, const QString& caption)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(240);
    addRow(tab, e, caption);
    const int control = newControl();
    // textEdited reports the user's typing but not setText, so the fill below triggers no edit.
    connect(e, &QLineEdit::textEdited, this, [=, this](const QString& text) {
        editItem(tab, caption, [&](TReportItem& i) { i.Text = text; }, mergeId(control));
    });
    connect(e, &QLineEdit::editingFinished, this, &TQRSMProperty::endTyping);
    onFill(tab, [=, this] {
        // Setting the text moves the cursor to the end. Skipping equal text lets the user type in
        // the middle of a caption while each keystroke refreshes the tab.
        if (const TReportItem* i = item(tab); i && e->text() != i->Text)
            e->setText(i->Text);
    });
    return e;
}

// Builds the font controls of one tab; size and swatch are optional and left out when their names
// are null. The lambdas copy r, so the members they use must be set before the lambda is made,
// which is why the fill comes last.
TQRSMProperty::FontRow TQRSMProperty::fontRow(Tab tab, const FontRowNames& names)
{
    FontRow r;
    r.name = combo(tab, names.name, {}, QStringLiteral("字体"));
    connect(r.name, &QComboBox::textActivated, this, [=, this](const QString& family) {
        TFontSpec v;
        v.Name = family;
        editFont(tab, FontPart::Name, v);
    });
    if (names.size) {
        r.size = combo(tab, names.size, sizeEntries(), QStringLiteral("字号"));
        connect(r.size, &QComboBox::textActivated, this, [=, this](const QString& size) {
            // Only the list's sizes are applied.
            if (!sizeEntries().contains(size))
                return;
            TFontSpec v;
            v.Size = size.toDouble();
            editFont(tab, FontPart::Size, v);
        });
    }
    const struct {
        const char* name;
        QString caption;
        FontPart part;
        QToolButton** button;
    } styles[] = {{names.bold, QStringLiteral("粗"), FontPart::Bold, &r.bold},
                  {names.italic, QStringLiteral("斜"), FontPart::Italic, &r.italic},
                  {names.underline, QStringLiteral("下划线"), FontPart::Underline, &r.underline}};
    for (const auto& s : styles) {
        QToolButton* b = toggle(tab, s.name, s.caption);
        *s.button = b;
        const FontPart part = s.part;
        connect(b, &QToolButton::clicked, this, [=, this](bool down) {
            TFontSpec v;
            // Sets all three alike, because the part passed along decides which one is applied.
            v.Bold = v.Italic = v.Underline = down;
            editFont(tab, part, v);
        });
    }
    r.colour = button(tab, names.colour, QStringLiteral("颜色"));
    r.swatch = swatch(tab, names.swatch);
    connect(r.colour, &QToolButton::clicked, this, [=, this] {
        TFontSpec v;
        // The dialog opens on the colour now shown, or on the last one chosen if the tab has no
        // swatch.
        v.Color = r.swatch ? r.swatch->property("colour").value<QColor>() : m_lastColour;
        if (!chooseColour(v.Color))
            return;
        showSwatch(r.swatch, v.Color);
        editFont(tab, FontPart::Color, v);
    });
    onFill(tab, [=, this] {
        const TFontSpec f = shownFont(tab);
        // The screen's fonts, each time an item is shown; a design font that is not installed is
        // listed too.
        if (m_selecting || r.name->findText(f.Name) < 0) {
            r.name->clear();
            QStringList families = QFontDatabase::families();
            if (!families.contains(f.Name))
                families.prepend(f.Name);
            r.name->addItems(families);
        }
        r.name->setCurrentText(f.Name);
        // A size missing from the list gives index -1 and an empty box: 9 is found, 10.5 is not.
        if (r.size)
            r.size->setCurrentIndex(r.size->findText(QString::number(f.Size)));
        // setChecked does not emit clicked, so filling the buttons makes no edit.
        r.bold->setChecked(f.Bold);
        r.italic->setChecked(f.Italic);
        r.underline->setChecked(f.Underline);
        showSwatch(r.swatch, f.Color);
    });
    return r;
}

QComboBox* TQRSMProperty::alignmentList(Tab tab, const char* name)
{
    QComboBox* c = combo(tab, name, {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")},
                         QStringLiteral("对齐"));
    // activated comes from the user's choice alone; setCurrentIndex in the fill does not raise it.
    connect(c, &QComboBox::activated, this, [=, this](int index) {
        editItem(tab, QStringLiteral("对齐"), [index](TReportItem& i) { i.Alignment = withHorizontal(i.Alignment, index); });
    });
    onFill(tab, [=, this] {
        if (const TReportItem* i = item(tab))
            c->setCurrentIndex(alignmentIndex(i->Alignment));
    });
    return c;
}

// A cancelled dialog changes nothing. Without a swatch there is nothing to fill, so get is not
// used and the dialog starts from the last colour chosen.
void TQRSMProperty::colourButton(Tab tab, const char* name, const char* swatchName, const QString& caption,
                                 std::function<std::optional<QColor>()> get, std::function<void(const QColor&)> apply)
{
    QToolButton* b = button(tab, name, caption);
    QLabel* s = swatch(tab, swatchName);
    connect(b, &QToolButton::clicked, this, [=, this] {
        QColor c = s ? s->property("colour").value<QColor>() : m_lastColour;
        if (!chooseColour(c))
            return;
        showSwatch(s, c);
        apply(c);
    });
    if (s)
        onFill(tab, [=] {
            if (const std::optional<QColor> c = get())
                showSwatch(s, *c);
        });
}

// Ties a colour button to the tab's item: get reads the colour for the swatch, and set runs inside
// editItem, so the choice enters the history under the button's caption.
void TQRSMProperty::itemColourButton(Tab tab, const char* name, const char* swatchName, const QString& caption,
                                     std::function<QColor(const TReportItem&)> get,
                                     std::function<void(TReportItem&, const QColor&)> set)
{
    colourButton(
        tab, name, swatchName, caption,
        [=, this]() -> std::optional<QColor> {
            if (const TReportItem* i = item(tab))
                return get(*i);
            return std::nullopt;
        },
        [=, this](const QColor& c) { editItem(tab, caption, [&](TReportItem& i) { set(i, c); }); });
}

void TQRSMProperty::fillButton(Tab tab, const char* name, const char* swatchName)
{
    itemColourButton(tab, name, swatchName, QStringLiteral("底色"), [](const TReportItem& i) { return i.Color; },
                 [](TReportItem& i, const QColor& c) {
                     // Choosing a fill colour also ends transparency, in the same step, so one
                     // undo brings both back.
                     i.Color = c;
                     i.Transparent = false;
                 });
}

} // namespace printing::designer
