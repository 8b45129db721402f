#pragma once
// What every form shares: control groups by tag, Enter as Tab, select-all on entry, number keys.
//
// Tag: Qt widgets have none, so a form puts a control into a group through the dynamic property
// "tag" (an int): SetControlTag(edit, 1), or edit->setProperty("tag", 1). A control without the
// property is in group 0. TMVars::EnableControls / DisableControls / AnyChecked switch a group.
//
// What the switching counts as which kind of control:
//   edit / mask edit  QLineEdit (a mask edit is one with an input mask), not the line edit inside a
//                     combo or spin box (the owning control is switched instead)
//   memo              QPlainTextEdit, QTextEdit
//   combo box         QComboBox (an editable one is a combo edit)
//   speed button      QToolButton
//   date picker, spin QAbstractSpinBox (QDateEdit, QSpinBox, QDoubleSpinBox ...)
//   string grid       QTableWidget
//   check box, radio  QCheckBox, QRadioButton
//   panel             QLabel with a frame (frameShape() != NoFrame); a plain label is a caption
//                     and is never cleared
//
// Input method: there is no per-control input method to choose here; the wish is kept in the
// dynamic property "imeName" ("0": the operator's, which TMVars::SetupFormLook fills in).
// Grids get the property "groupByBox" true from SetupFormLook when their tag is 0.

#include <functional>

#include <QObject>

class QFont;
class QKeyEvent;
class QWidget;
class QLineEdit;

int ControlTag(const QObject* control);
void SetControlTag(QWidget* control, int tag);

// The small dialogs' font: SimSun (宋体), 9 pt, or the given pixel size.
QFont songFont(int pixelSize = 0);

// Moves a window to the middle of its screen's free area (half the free width and height).
void CenterOnScreen(QWidget* window);

// The small dialogs' keys: F5 runs ok; Enter presses the focused button and goes no further (the
// boxes move the focus on by themselves). True when the key was one of them.
bool HandleDialogKeys(QWidget* dialog, QKeyEvent* event, const std::function<void()>& ok);

// Enter (Return or keypad Enter) on a watched control moves the focus on as Tab does
// (TMVars::FocusNext). Not installed by SetupFormLook: dialogs whose Enter presses OK keep it.
//     EnterMovesFocus::install(form);      // every edit, combo, spin and date box of the form
//     EnterMovesFocus::watch(someEdit);    // one control
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    static EnterMovesFocus* install(QWidget* form);
    static void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterMovesFocus(QObject* owner);
    static EnterMovesFocus* of(QWidget* owner);
};

// Number boxes refuse other keys (TMVars::IsBadNumKey, or IsBadSignedNumKey when signed).
class NumberKeys : public QObject {
    Q_OBJECT
public:
    static void install(QLineEdit* edit, bool allowSign = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberKeys(QObject* owner, bool allowSign);
    bool m_signed;
};

// Selects the whole text of an edit when it takes the focus (installed by SetupFormLook).
class SelectAllOnFocus : public QObject {
    Q_OBJECT
public:
    explicit SelectAllOnFocus(QObject* owner) : QObject(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
