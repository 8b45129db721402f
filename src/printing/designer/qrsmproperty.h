#pragma once
// The designer's property panel (pProperty with the tab control PageControl1): one tab for the kind
// of the one selected item or band, filled from it; every edit is applied at once as a step of the
// layout's undo history (DesignDoc::Change). Typing in a box is one step per box until the box is
// left. The rules the tabs apply (fonts, the sum caption, pictures) are in qrsmproperty_rules.h.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "printing/designer/designdoc.h"
#include "printing/designer/qrsmproperty_rules.h"
#include "printing/engine/report.h"

class QAbstractButton;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace printing::designer {

class TQRSMProperty : public QWidget {
    Q_OBJECT
public:
    // The tabs, in the order of PageControl1.
    enum Tab { tsLabel, tsField, tsSys, tsShape, tsPicture, tsSum, tsBand, tsFontLabel, TabCount };

    TQRSMProperty(DesignDoc& doc, QWidget* parent = nullptr);
    ~TQRSMProperty() override;

    // The field lists: every field of the rows by its name (the captions the query was built with);
    // the sum list only the numeric ones.
    void SetFields(const TDataRows& data);
    // Fills the tab of the one selected item or band; nothing when not exactly one is selected.
    void EditorSelectControl();
    // Hides every tab (new, open, load, delete).
    void HideTabs();
    // "删除" enabled or not, as a selection asks.
    std::function<void(bool)> OnDeleteEnabled;

    // The item or band each tab shows (empty when none yet).
    QString Shown(Tab tab) const { return m_shown[tab]; }
    // The folder of the last picture loaded; the picture dialog starts there.
    QString PictureFolder;

    QTabWidget* PageControl1 = nullptr;

private:
    // One font row of a tab: name list, size list (not on every tab), bold, italic, underline and
    // the font colour button with its swatch (not on every tab).
    struct FontRowNames {
        const char *name, *size, *bold, *italic, *underline, *colour, *swatch;
    };
    struct FontRow {
        QComboBox* name = nullptr;
        QComboBox* size = nullptr;
        QToolButton *bold = nullptr, *italic = nullptr, *underline = nullptr;
        QToolButton* colour = nullptr;
        QLabel* swatch = nullptr;
    };

    // The rows a text item's tab shares: the font row, then fill, place and alignment.
    struct PlaceRowNames {
        const char *fill, *fillSwatch, *left, *top, *alignment;
    };
    void textRows(Tab tab, const FontRowNames& font, const PlaceRowNames& place);

    // Building the tabs (qrsmproperty_tabs.cpp).
    void buildLabelTab();
    void buildFieldTab();
    void buildSysTab();
    void buildShapeTab();
    void buildPictureTab();
    void buildSumTab();
    void buildBandTab();
    void buildWordArtTab();

    // Control helpers shared by the tabs.
    QWidget* page(Tab tab, const QString& name, const QString& caption);
    QWidget* row(Tab tab);
    void addRow(Tab tab, QWidget* control, const QString& caption = QString());
    QComboBox* combo(Tab tab, const char* name, const QStringList& entries, const QString& caption = QString());
    QToolButton* toggle(Tab tab, const char* name, const QString& caption);
    QToolButton* button(Tab tab, const char* name, const QString& caption);
    QLabel* swatch(Tab tab, const char* name);
    // A box whose every change is applied: typed text at once (text that is no number reads as the
    // minimum; typing is one step until the box is left), or with onEnter the value of an arrow
    // click or of Enter. get gives nothing when the tab shows nothing.
    QSpinBox* spin(Tab tab, const char* name, const QString& caption, int min, int max,
                   std::function<std::optional<int>()> get, std::function<void(int value, int mergeId)> apply,
                   bool onEnter = false);
    QSpinBox* itemSpin(Tab tab, const char* name, const QString& caption, int min, int max,
                       std::function<int(const TReportItem&)> get, std::function<void(TReportItem&, int)> set,
                       bool onEnter = false);
    // The "左右" and "上下" boxes of an item tab.
    void positionBoxes(Tab tab, const char* left, const char* top);
    // A caption typed into a box, applied on every keystroke.
    QLineEdit* captionBox(Tab tab, const char* name, const QString& caption);
    FontRow fontRow(Tab tab, const FontRowNames& names);
    QComboBox* alignmentList(Tab tab, const char* name);
    // A colour button (with its swatch, or none: then the dialog opens on the last colour chosen).
    void colourButton(Tab tab, const char* name, const char* swatchName, const QString& caption,
                      std::function<std::optional<QColor>()> get, std::function<void(const QColor&)> apply);
    void itemColourButton(Tab tab, const char* name, const char* swatchName, const QString& caption,
                          std::function<QColor(const TReportItem&)> get,
                          std::function<void(TReportItem&, const QColor&)> set);
    // A fill is drawn only when the item is not transparent.
    void fillButton(Tab tab, const char* name, const char* swatchName);

    // Runs fn when the tab is filled (after a selection, an undo or any change of the layout).
    void onFill(Tab tab, std::function<void()> fn) { m_fills[tab].append(std::move(fn)); }
    // selecting: a new selection (the font lists are refilled, places beyond the boxes clamped);
    // else a refresh after a change, which leaves the box being typed in alone.
    void fillTab(Tab tab, bool selecting);
    void refresh();

    // The item a tab shows, or nullptr; its band.
    const TReportItem* item(Tab tab) const;
    const TReportBand* bandOf(Tab tab) const;
    TFontSpec shownFont(Tab tab) const;
    // One step on the item (or band) a tab shows; mergeId >= 0 merges typing in one box.
    void editItem(Tab tab, const QString& text, std::function<void(TReportItem&)> fn, int mergeId = -1);
    void editBand(const QString& text, std::function<void(TReportBand&)> fn, int mergeId = -1);
    void editFont(Tab tab, FontPart part, const TFontSpec& value);
    // Every edit of the panel: one step of the layout's history; the keystrokes of one box merge.
    void change(const QString& text, const std::function<void(TReportDef&)>& edit, int mergeId);
    // Typing in a box merges into one step until the box is left or another item is shown: each
    // box has a number, each such stretch of typing a session.
    int newControl() { return m_controls++; }
    int mergeId(int control) const { return m_mergeBase + m_session * 256 + control; }
    void endTyping()
    {
        ++m_session;
        m_typingIn = nullptr;
    }

    // The colour dialog (ColorDialog1), opened on initial; false when cancelled.
    bool chooseColour(QColor& colour);
    void BtnLoadPicClick();
    // Word art: after the auto modes the buttons show the item and the size boxes follow auto-fit.
    void showWordArtModes();

    DesignDoc& m_doc;
    std::array<QString, TabCount> m_shown;
    std::array<QList<std::function<void()>>, TabCount> m_fills;
    QStringList m_fields, m_numericFields;
    QColor m_lastColour = Qt::black;
    bool m_filling = false, m_selecting = false;
    std::array<QHBoxLayout*, TabCount> m_rows{};
    QList<std::function<void()>> m_clamps;
    // The box being typed in: a refresh leaves its text as typed ("-", "").
    QWidget* m_typingIn = nullptr;
    int m_mergeBase = 0, m_controls = 0, m_session = 0;

    QComboBox *m_fieldList = nullptr, *m_sumList = nullptr;
    QToolButton *m_autoSize = nullptr, *m_autoFit = nullptr;
    QSpinBox *m_fontWidth = nullptr, *m_fontHeight = nullptr;
};

} // namespace printing::designer
