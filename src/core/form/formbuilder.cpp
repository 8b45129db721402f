/*
 * Creates controls on one parent widget and, given a grid, stacks them row by row. The labelled
 * makers get name and tag through make(), then addRow() adds the label and advances the shared row
 * counter, so call order is screen order. Plain labels and buttons are made but not placed. An
 * edit must be in the grid before pickButton() is called for it, because the button is placed by
 * looking the edit up there.
 */
#include "core/form/formbuilder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/formlook.h"
#include "core/tmvars_format.h"

FormBuilder::FormBuilder(QWidget* parent, QGridLayout* grid) : m_parent(parent), m_grid(grid) {}

void FormBuilder::adopt(QWidget* control, const char* name, int tag)
{
    control->setObjectName(QString::fromLatin1(name));
    if (tag)
        SetControlTag(control, tag);
}

void FormBuilder::addRow(QWidget* control, const QString& labelText)
{
    // Only a leading lower-case 'e' is dropped: eQty gets the label lQty, while qty gets lqty.
    QString labelName = control->objectName();
    if (labelName.startsWith(QLatin1Char('e')))
        labelName.remove(0, 1);
    m_lastLabel = new QLabel(labelText, m_parent);
    m_lastLabel->setObjectName(QLatin1Char('l') + labelName);
    m_lastLabel->setBuddy(control);
    // Without a grid the label still exists, and the caller can fetch it with lastLabel() to place
    // it; the row counter stays put.
    if (!m_grid)
        return;
    m_grid->addWidget(m_lastLabel, m_row, 0);
    m_grid->addWidget(control, m_row, 1);
    ++m_row;
}

QLabel* FormBuilder::label(const char* name, const QString& text)
{
    auto* l = make<QLabel>(name);
    l->setText(text);
    return l;
}

QPushButton* FormBuilder::button(const char* name, const QString& caption)
{
    auto* b = make<QPushButton>(name);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* FormBuilder::lineEdit(const char* name, const QString& label, int tag, int maxLength)
{
    auto* e = make<QLineEdit>(name, tag);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    addRow(e, label);
    return e;
}

QLineEdit* FormBuilder::numberEdit(const char* name, const QString& label, int decimals, int tag)
{
    auto* e = lineEdit(name, label, tag);
    // Digits and '.' only: the program reads numbers with '.' whatever the locale.
    const QString pattern = decimals > 0 ? QStringLiteral("-?\\d*(\\.\\d{0,%1})?").arg(decimals)
                                         : QStringLiteral("-?\\d*");
    // With decimals 2, "-12.34" is accepted and a third decimal cannot be typed. Empty text, a
    // lone "-" and a lone "." match too, so the caller must still check that there is a number.
    // The edit is the validator's parent and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No composed (input-method) text in a number.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

QDateEdit* FormBuilder::dateEdit(const char* name, const QString& label, int tag)
{
    auto* d = make<QDateEdit>(name, tag);
    d->setCalendarPopup(true);
    d->setDisplayFormat(TMVarsFormat::ShortDateFormat);
    addRow(d, label);
    return d;
}

QCheckBox* FormBuilder::checkBox(const char* name, const QString& caption, int tag)
{
    auto* c = make<QCheckBox>(name, tag);
    c->setText(caption);
    // The box uses up a row but leaves column 0 empty, and lastLabel() keeps pointing to an
    // earlier control's label.
    if (m_grid)
        m_grid->addWidget(c, m_row++, 1);
    return c;
}

QToolButton* FormBuilder::pickButton(QLineEdit* edit, const char* name)
{
    auto* b = new QToolButton(m_parent);
    b->setObjectName(name ? QString::fromLatin1(name) : edit->objectName() + QStringLiteral("Btn"));
    if (const int t = ControlTag(edit))
        SetControlTag(b, t);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    // The index is -1 when the edit is not directly in the grid, also after an earlier call moved
    // it into a joined layout; the button is then returned unplaced.
    const int at = m_grid ? m_grid->indexOf(edit) : -1;
    if (at < 0)
        return b;
    int r = 0, c = 0, rowSpan = 0, colSpan = 0;
    m_grid->getItemPosition(at, &r, &c, &rowSpan, &colSpan);
    // takeAt() hands over the layout item, which must be deleted here; the edit itself lives on.
    // Its position has to be read before this, while the index is still valid.
    delete m_grid->takeAt(at);
    auto* joined = new QHBoxLayout;
    joined->setSpacing(0);
    joined->addWidget(edit);
    joined->addWidget(b);
    m_grid->addLayout(joined, r, c, rowSpan, colSpan);
    return b;
}
