#pragma once
// The header panel of a document window: label-box pairs laid out a fixed number to a row, the
// boxes with their picker and recent-input buttons (the repair order and settlement, the case record).
//
//     HeaderFields h(panel, grid, 4);
//     eWork_Man = h.edit("eWork_Man", 20);
//     h.place("lWork_Man", QStringLiteral("主修工"), eWork_Man, h.history(eWork_Man));

#include <QString>

#include "core/form/formbuilder.h"

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace shared {

class HeaderFields {
public:
    HeaderFields(QWidget* panel, QGridLayout* grid, int pairsPerRow);

    // The box (and up to two controls right of it) with its label in the next cell; no label
    // when labelName is null. The label, or nullptr.
    QLabel* place(const char* labelName, const QString& caption, QWidget* box, QWidget* extra = nullptr,
                  QWidget* extra2 = nullptr);
    // As place(), the label named after the box: "l" + its name without the leading letter.
    QLabel* placeByBox(const QString& caption, QWidget* box, QWidget* extra = nullptr, QWidget* extra2 = nullptr);
    // A control placed by hand in the next cell's label and box columns.
    void placeRaw(QWidget* label, QWidget* box);
    QLineEdit* edit(const char* name, int maxLength, bool readOnly = false, int tag = 0);
    QDateEdit* date(const char* name);
    // The box's "..." button, named after it + "Btn".
    QToolButton* pick(QLineEdit* box, int tag = 0);
    // A "..." button behind which the box's recent-input list lies: the text is remembered first,
    // then offered.
    QToolButton* history(QLineEdit* box);
    FormBuilder& builder() { return m_builder; }
    // How many cells are taken.
    int placed() const { return m_at; }

private:
    QWidget* m_panel;
    QGridLayout* m_grid;
    int m_perRow;
    int m_at = 0;
    FormBuilder m_builder;
};

} // namespace shared
