#pragma once
// The layout being designed: the engine's TReportDef itself, the selection, the designer's own
// clipboard and the undo stack. Every change of the layout goes through Change, so each one can be
// undone and sets the modified mark; the surface, the property panel, the page set-up and the first
// layout all edit through it. Bands are the containers; an item is found by its name (unique in the
// layout) and keeps its place in band pixels at zoom 100.

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>

#include "printing/engine/reportmodel.h"

class QUndoStack;

namespace printing::designer {

// A name no band or item of the layout has, nor any of taken: base + the lowest number from 1
// ("QRLabel" → "QRLabel3").
QString UniqueLayoutName(const TReportDef& def, const QString& base, const QSet<QString>& taken = {});

class DesignDoc : public QObject {
    Q_OBJECT
public:
    explicit DesignDoc(QObject* parent = nullptr);
    ~DesignDoc() override;

    bool HasLayout() const { return m_hasLayout; }
    const TReportDef& Def() const { return m_def; }
    // A new, opened or loaded layout: the undo history and the selection start anew.
    void SetLayout(const TReportDef& def, bool modified);
    // No layout (the surface cleared).
    void Clear();

    // One undoable step named text. Successive steps with the same mergeId >= 0 (typing in a box,
    // the steps of one drag) merge into one; -1 never merges. Sets the modified mark.
    void Change(const QString& text, const std::function<void(TReportDef&)>& edit, int mergeId = -1);
    // Ends merging: the next Change starts a step of its own even with the same mergeId.
    void EndMerge();
    QUndoStack* UndoStack() const { return m_undo; }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified);

    // The selection: item names, or one band name. The band that holds an item; -1 when none.
    const QStringList& Selection() const { return m_selection; }
    void Select(const QStringList& names);
    void ToggleSelected(const QString& name);
    void UnselectAll() { Select({}); }
    bool IsBand(const QString& name) const;
    int BandOf(const QString& itemName) const;
    const TReportItem* Item(const QString& name) const;
    const TReportBand* Band(const QString& name) const;
    // The one selected band, or the band of the selected items when they share one; -1 when none.
    int SelectedBand() const;

    // A name not yet used in the layout: base + the lowest number from 1 ("QRLabel" → "QRLabel3").
    QString UniqueName(const QString& base) const;
    // The class-style base of an item's name: "QRLabel", "QRDBText", "QRExpr", "QRSysData", "QRShape",
    // "QRImage", "QRDBImage", "QRLabel2", "QRRichText"; bands "QRBand".
    static QString NameBase(ItemKind kind);

    // The designer's clipboard: copy the selected items; cut (copy, then remove them); paste them
    // into the selected band, else the band they came from, else the detail band, under new names
    // where theirs are taken. False when there was nothing to do.
    bool Copy();
    bool Cut(const QString& text);
    bool Paste(const QString& text);
    bool ClipboardEmpty() const { return m_clipboard.isEmpty(); }

    // Item order inside its band decides what is drawn on top: front = last.
    bool BringToFront(const QString& name);
    bool SendToBack(const QString& name);

signals:
    // The layout changed (a change, undo, redo, a new layout): redraw, refill the panel.
    void changed();
    void selectionChanged();
    void modifiedChanged(bool modified);

private:
    friend class DesignCommand;
    void restore(const TReportDef& def, const QStringList& selection);

    TReportDef m_def;
    bool m_hasLayout = false;
    bool m_modified = false;
    QStringList m_selection;
    QList<TReportItem> m_clipboard;
    QString m_clipboardBand;
    QUndoStack* m_undo = nullptr;
};

} // namespace printing::designer
