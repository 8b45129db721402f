/*
 * Creates the input boxes and buttons of a header panel and lays them out as label and box pairs,
 * left to right and then down. place and placeByBox wrap a box and its extra widgets in one host
 * and hand it to placeRaw, which alone advances m_at, so the order of the place calls is the order
 * on screen.
 */
#include "shared/docentry/headerfields.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/globals.h"
#include "core/tdbvar.h"

namespace shared {

HeaderFields::HeaderFields(QWidget* panel, QGridLayout* grid, int pairsPerRow)
    : m_panel(panel), m_grid(grid), m_perRow(pairsPerRow), m_builder(panel)
{
}

QLabel* HeaderFields::place(const char* labelName, const QString& caption, QWidget* box, QWidget* extra, QWidget* extra2)
{
    auto* host = new QWidget(m_panel);
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(box, 1);
    for (QWidget* w : {extra, extra2})
        if (w)
            row->addWidget(w);
    QLabel* label = labelName ? m_builder.label(labelName, caption) : nullptr;
    placeRaw(label, host);
    return label;
}

QLabel* HeaderFields::placeByBox(const QString& caption, QWidget* box, QWidget* extra, QWidget* extra2)
{
    // The first character of the box's name gives way to l, so eName yields lName; the array must
    // outlive the place call that reads its pointer.
    const QByteArray labelName = "l" + box->objectName().mid(1).toLatin1();
    return place(labelName.constData(), caption, box, extra, extra2);
}

void HeaderFields::placeRaw(QWidget* label, QWidget* box)
{
    // With three pairs per row, m_at 4 gives row 1, label column 2 and box column 3. A null label
    // leaves its column blank.
    if (label)
        m_grid->addWidget(label, m_at / m_perRow, (m_at % m_perRow) * 2);
    m_grid->addWidget(box, m_at / m_perRow, (m_at % m_perRow) * 2 + 1);
    ++m_at;
}

QLineEdit* HeaderFields::edit(const char* name, int maxLength, bool readOnly, int tag)
{
    auto* e = m_builder.make<QLineEdit>(name, tag);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

QDateEdit* HeaderFields::date(const char* name)
{
    auto* d = m_builder.make<QDateEdit>(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QToolButton* HeaderFields::pick(QLineEdit* box, int tag)
{
    auto* t = m_builder.make<QToolButton>((box->objectName() + QStringLiteral("Btn")).toLatin1().constData(), tag);
    t->setText(QStringLiteral("..."));
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

QToolButton* HeaderFields::history(QLineEdit* box)
{
    QToolButton* t = pick(box);
    // The connection ends with the button, not with box, so box must live as long as the button
    // can be clicked.
    QObject::connect(t, &QToolButton::clicked, t, [box] {
        DBVar->SaveInputHis(box);
        DBVar->PickInputHis(box);
    });
    return t;
}

} // namespace shared
