/*
 * Fills the grid rows under a FormBuilder's controls. The start row is read from the builder once,
 * and each remark or total then takes the next one, so the order of calls is the order on screen.
 * RecentInputButton keeps no row count; it ties a pick button to a box's input history.
 */
#include "shared/docentry/docbottom.h"

#include <QByteArray>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/globals.h"
#include "core/tdbvar.h"

namespace shared {

DocBottomRows::DocBottomRows(FormBuilder& builder) : m_b(builder), m_row(builder.row() + 1) {}

QPlainTextEdit* DocBottomRows::remark()
{
    auto* memo = m_b.make<QPlainTextEdit>("eRemark");
    m_b.grid()->addWidget(m_b.label("lRemark", QStringLiteral("说  明")), m_row, 0);
    m_b.grid()->addWidget(memo, m_row++, 1, 1, 2);
    return memo;
}

QLineEdit* DocBottomRows::total(const char* name, const QString& caption)
{
    auto* e = m_b.make<QLineEdit>(name);
    e->setReadOnly(true);
    // "eNumSum" gets the label "lNumSum"; name needs at least one character, since name + 1 skips
    // it.
    m_b.grid()->addWidget(m_b.label((QByteArray("l") + (name + 1)).constData(), caption), m_row, 0);
    m_b.grid()->addWidget(e, m_row++, 1);
    return e;
}

QToolButton* RecentInputButton(FormBuilder& builder, QLineEdit* box)
{
    QToolButton* btn = builder.pickButton(box);
    QObject::connect(btn, &QToolButton::clicked, box, [box] {
        DBVar->SaveInputHis(box);
        DBVar->PickInputHis(box);
    });
    return btn;
}

}  // namespace shared
