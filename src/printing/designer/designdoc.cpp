/*
 * Edits a report layout in steps that can be undone, and keeps a selection and a clipboard of
 * items beside it. Change copies the layout, runs the edit on the live one, drops vanished names
 * from the selection and pushes a DesignCommand holding both states. Undo and redo come back
 * through restore, which swaps in a stored copy and pushes nothing. Cut, Paste and the two
 * stacking calls build on Change. SetLayout and Clear empty the history but leave the clipboard,
 * so items can be carried into another layout.
 */
#include "printing/designer/designdoc.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace printing::designer {

// One step: the layout and the selection before and after it. Layouts are small (a few hundred
// items at most), so whole copies keep every step exact, whatever it changed.
class DesignCommand : public QUndoCommand {
public:
    DesignCommand(DesignDoc& doc, const QString& text, TReportDef before, QStringList selBefore, int mergeId)
        : QUndoCommand(text), m_doc(doc), m_before(std::move(before)), m_selBefore(std::move(selBefore)), m_id(mergeId)
    {
    }
    // Must run before the step is pushed: a push may merge it at once, and mergeWith reads these
    // two members.
    void setAfter(const TReportDef& after, const QStringList& sel)
    {
        m_after = after;
        m_selAfter = sel;
    }
    int id() const override { return m_id; }
    // Takes over only the later step's result and keeps its own m_before, so one undo goes back to
    // the state before the first of the merged steps. Three steps typing 1, 12 and 123 in a box
    // undo to the box before the 1.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* o = static_cast<const DesignCommand*>(other);
        if (m_closed || o->m_id != m_id || m_id < 0)
            return false;
        m_after = o->m_after;
        m_selAfter = o->m_selAfter;
        return true;
    }
    // No later step merges into this one (the drag or the typing it stands for has ended).
    void close() { m_closed = true; }
    void undo() override { m_doc.restore(m_before, m_selBefore); }
    void redo() override
    {
        // The first redo is the push itself: the layout already holds the change.
        if (m_pushed)
            m_doc.restore(m_after, m_selAfter);
        m_pushed = true;
    }

private:
    DesignDoc& m_doc;
    TReportDef m_before, m_after;
    QStringList m_selBefore, m_selAfter;
    int m_id;
    bool m_pushed = false;
    bool m_closed = false;
};

DesignDoc::DesignDoc(QObject* parent) : QObject(parent), m_undo(new QUndoStack(this)) {}

DesignDoc::~DesignDoc() = default;

// The history has to go with the old layout, since its steps hold whole copies and an undo would
// bring that layout back.
void DesignDoc::SetLayout(const TReportDef& def, bool modified)
{
    m_def = def;
    m_hasLayout = true;
    m_undo->clear();
    m_selection.clear();
    SetModified(modified);
    emit changed();
    emit selectionChanged();
}

void DesignDoc::Clear()
{
    m_def = TReportDef();
    m_hasLayout = false;
    m_undo->clear();
    m_selection.clear();
    SetModified(false);
    emit changed();
    emit selectionChanged();
}

// The edit runs at once on the live layout, and no comparison follows, so an edit that alters
// nothing still becomes a step and sets the modified mark. Look up pointers got from Item or Band
// again afterwards.
void DesignDoc::Change(const QString& text, const std::function<void(TReportDef&)>& edit, int mergeId)
{
    if (!m_hasLayout)
        return;
    // The copy of m_def is taken here, before the edit; any later and undo would restore the
    // changed layout.
    auto* cmd = new DesignCommand(*this, text, m_def, m_selection, mergeId);
    edit(m_def);
    // Items that no longer exist leave the selection.
    QStringList kept;
    // Looked up in the edited layout by name, so an item the edit renamed leaves the selection
    // too.
    for (const QString& n : std::as_const(m_selection))
        if (IsBand(n) || Item(n))
            kept << n;
    const bool selChanged = kept != m_selection;
    m_selection = kept;
    cmd->setAfter(m_def, m_selection);
    // The stack owns the step from here and deletes it when it merges into the one before, so cmd
    // must not be used after this line.
    m_undo->push(cmd);
    SetModified(true);
    emit changed();
    if (selChanged)
        emit selectionChanged();
}

// The cast is unchecked: nothing but a DesignCommand may be pushed on this stack. With no step
// done there is nothing to close.
void DesignDoc::EndMerge()
{
    // The step on top takes no more merges; the next step keeps its id, so its own successors merge.
    if (m_undo->index() > 0)
        static_cast<DesignCommand*>(const_cast<QUndoCommand*>(m_undo->command(m_undo->index() - 1)))->close();
}

// Sets the modified mark even when undo reaches the layout as it was loaded.
void DesignDoc::restore(const TReportDef& def, const QStringList& selection)
{
    m_def = def;
    m_selection = selection;
    EndMerge();
    SetModified(true);
    emit changed();
    emit selectionChanged();
}

void DesignDoc::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// Names are taken as given, without a check that they exist. The order counts in the comparison,
// so A, B after B, A is a new selection.
void DesignDoc::Select(const QStringList& names)
{
    if (names == m_selection)
        return;
    m_selection = names;
    emit selectionChanged();
}

// Starting from QRLabel1, toggling QRLabel2 selects both; toggling a band then leaves the band
// alone, and toggling that band again leaves nothing.
void DesignDoc::ToggleSelected(const QString& name)
{
    QStringList s = m_selection;
    // A band is selected alone; items are added to or taken from a selection of items.
    if (IsBand(name) || (s.size() == 1 && IsBand(s.first())))
        s = s == QStringList{name} ? QStringList{} : QStringList{name};
    else if (s.contains(name))
        s.removeAll(name);
    else
        s << name;
    Select(s);
}

bool DesignDoc::IsBand(const QString& name) const { return Band(name) != nullptr; }

// An empty name finds nothing, so items without a name cannot be reached this way.
int DesignDoc::BandOf(const QString& itemName) const
{
    for (int b = 0; b < m_def.Bands.size(); ++b)
        for (const TReportItem& i : m_def.Bands[b].Items)
            if (!itemName.isEmpty() && i.Name == itemName)
                return b;
    return -1;
}

// The pointer leads into m_def and holds only until the layout next changes or is replaced.
const TReportItem* DesignDoc::Item(const QString& name) const
{
    const int b = BandOf(name);
    if (b < 0)
        return nullptr;
    for (const TReportItem& i : m_def.Bands[b].Items)
        if (i.Name == name)
            return &i;
    return nullptr;
}

const TReportBand* DesignDoc::Band(const QString& name) const
{
    for (const TReportBand& b : m_def.Bands)
        if (!name.isEmpty() && b.Name == name)
            return &b;
    return nullptr;
}

int DesignDoc::SelectedBand() const
{
    int band = -1;
    for (const QString& n : m_selection) {
        int b = -1;
        for (int i = 0; i < m_def.Bands.size(); ++i)
            if (m_def.Bands[i].Name == n)
                b = i;
        if (b < 0)
            b = BandOf(n);
        // One name that is not found, or a second band, settles the answer as -1. Items in bands 1
        // and 1 give 1; items in bands 1 and 2 give -1.
        if (b < 0 || (band >= 0 && b != band))
            return -1;
        band = b;
    }
    return band;
}

// Bands, items and taken share one pool of names, and gaps are filled: with QRLabel1 and QRLabel3
// in use the result is QRLabel2.
QString UniqueLayoutName(const TReportDef& def, const QString& base, const QSet<QString>& taken)
{
    QSet<QString> used = taken;
    for (const TReportBand& b : def.Bands) {
        used.insert(b.Name);
        for (const TReportItem& i : b.Items)
            used.insert(i.Name);
    }
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!used.contains(name))
            return name;
    }
}

QString DesignDoc::UniqueName(const QString& base) const { return UniqueLayoutName(m_def, base); }

QString DesignDoc::NameBase(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label: return QStringLiteral("QRLabel");
    case ItemKind::DBText: return QStringLiteral("QRDBText");
    case ItemKind::Expr: return QStringLiteral("QRExpr");
    case ItemKind::SysData: return QStringLiteral("QRSysData");
    case ItemKind::Shape: return QStringLiteral("QRShape");
    case ItemKind::Image: return QStringLiteral("QRImage");
    case ItemKind::DBImage: return QStringLiteral("QRDBImage");
    // The 2 belongs to the base, so the first free name is QRLabel21; the shared pool keeps it
    // apart from a plain label numbered 21.
    case ItemKind::WordArt: return QStringLiteral("QRLabel2");
    case ItemKind::RichText: return QStringLiteral("QRRichText");
    }
    return QStringLiteral("QRItem");
}

// Gathers the items in layout order, not in the order they were selected, so a paste keeps their
// stacking. Only the first item's band is remembered. A selected band alone copies nothing and
// leaves the old clipboard in place.
bool DesignDoc::Copy()
{
    QList<TReportItem> items;
    QString band;
    for (const TReportBand& b : m_def.Bands)
        for (const TReportItem& i : b.Items)
            if (m_selection.contains(i.Name)) {
                items << i;
                if (band.isEmpty())
                    band = b.Name;
            }
    if (items.isEmpty())
        return false;
    m_clipboard = items;
    m_clipboardBand = band;
    return true;
}

bool DesignDoc::Cut(const QString& text)
{
    if (!Copy())
        return false;
    const QStringList gone = m_selection;
    Change(text, [&gone](TReportDef& def) {
        for (TReportBand& b : def.Bands)
            b.Items.removeIf([&gone](const TReportItem& i) { return gone.contains(i.Name); });
    });
    return true;
}

bool DesignDoc::Paste(const QString& text)
{
    if (m_clipboard.isEmpty() || !m_hasLayout || m_def.Bands.isEmpty())
        return false;
    // The fallbacks run only while target is negative, and the first band is the last resort.
    // Items selected in two bands count as no band here.
    int target = SelectedBand();
    if (target < 0)
        for (int b = 0; b < m_def.Bands.size(); ++b)
            if (m_def.Bands[b].Name == m_clipboardBand)
                target = b;
    if (target < 0)
        for (int b = 0; b < m_def.Bands.size(); ++b)
            if (m_def.Bands[b].Kind == BandKind::Detail)
                target = b;
    if (target < 0)
        target = 0;
    QStringList pasted;
    QSet<QString> taken;
    QList<TReportItem> items = m_clipboard;
    for (TReportItem& i : items) {
        // Names given earlier in this paste count as well. With only QRLabel1 in the layout,
        // pasting labels QRLabel1 and QRLabel2 turns the first into QRLabel2, so the second
        // becomes QRLabel3.
        if (IsBand(i.Name) || Item(i.Name) || taken.contains(i.Name))
            i.Name = UniqueLayoutName(m_def, NameBase(i.Kind), taken);
        pasted << i.Name;
        taken.insert(i.Name);
    }
    Change(text, [&](TReportDef& def) { def.Bands[target].Items.append(items); });
    // Selected after the step is recorded; otherwise undo would bring back a selection of items it
    // has just removed.
    Select(pasted);
    return true;
}

// Moves the item to the end of its own band's list only; items of later bands are still painted
// over it.
bool DesignDoc::BringToFront(const QString& name)
{
    const int b = BandOf(name);
    if (b < 0)
        return false;
    Change(QStringLiteral("上层"), [b, &name](TReportDef& def) {
        auto& items = def.Bands[b].Items;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].Name == name) {
                items.move(i, items.size() - 1);
                return;
            }
    });
    return true;
}

bool DesignDoc::SendToBack(const QString& name)
{
    const int b = BandOf(name);
    if (b < 0)
        return false;
    Change(QStringLiteral("下层"), [b, &name](TReportDef& def) {
        auto& items = def.Bands[b].Items;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].Name == name) {
                items.move(i, 0);
                return;
            }
    });
    return true;
}

} // namespace printing::designer
