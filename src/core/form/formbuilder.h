#pragma once
// FormBuilder makes a window's controls in the order they stand on the screen. Every control gets
// its objectName (the name layouts and tests find it by) and a tag, the number a family base maps
// the control to its field by (SetControlTag of formlook.h; 0 when none).
//
// With a grid, each labelled control takes a new row: the label in column 0, the control in
// column 1; a pick button joins its edit in the same cell. Without a grid the controls are only
// made and the caller places them.

#include <QString>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

class FormBuilder {
public:
    explicit FormBuilder(QWidget* parent, QGridLayout* grid = nullptr);

    QWidget* parent() const { return m_parent; }
    QGridLayout* grid() const { return m_grid; }
    // The grid row the next labelled control takes.
    int row() const { return m_row; }
    // The label made with the last labelled control.
    QLabel* lastLabel() const { return m_lastLabel; }

    // Any widget, made on the parent with its name and tag.
    template <typename T>
    T* make(const char* name, int tag = 0)
    {
        T* w = new T(m_parent);
        adopt(w, name, tag);
        return w;
    }

    QLabel* label(const char* name, const QString& text);
    // Enter belongs to the edits (it moves on), so a button takes it only when focused.
    QPushButton* button(const char* name, const QString& caption);

    // A labelled one-line edit; maxLength 0 leaves Qt's default. The label is named "l" + the
    // control's name without its leading 'e' (eLogDate: lLogDate).
    QLineEdit* lineEdit(const char* name, const QString& label, int tag = 0, int maxLength = 0);
    // A labelled edit that takes only a number with at most `decimals` digits after the point.
    QLineEdit* numberEdit(const char* name, const QString& label, int decimals, int tag = 0);
    // A labelled date edit as the system shows dates: calendar popup, "yyyy-MM-dd".
    QDateEdit* dateEdit(const char* name, const QString& label, int tag = 0);
    // A check box carries its own caption (no label column).
    QCheckBox* checkBox(const char* name, const QString& caption, int tag = 0);
    // The "..." button that opens a picker for edit, joined to its right; it takes no focus so that
    // Tab goes from edit to edit. An empty name gives the edit's name + "Btn".
    QToolButton* pickButton(QLineEdit* edit, const char* name = nullptr);

private:
    void adopt(QWidget* control, const char* name, int tag);
    void addRow(QWidget* control, const QString& labelText);

    QWidget* m_parent;
    QGridLayout* m_grid;
    int m_row = 0;
    QLabel* m_lastLabel = nullptr;
};
