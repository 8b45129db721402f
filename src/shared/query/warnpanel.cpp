/*
 * Puts a day-count bar with query, export and exit buttons into an existing query window and hands
 * its main controls back to the caller. The query button runs the caller's function, while the
 * other two act on the window itself. The widgets belong to the window through Qt parenthood, so
 * the returned pointers are valid only while they live.
 */
#include "shared/query/warnpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/tmvars_forms.h"
#include "shared/query/tqueryform.h"

namespace shared {

WarnPanel AddWarnPanel(TQueryForm* window, const QString& excelName, const QString& exitName,
                       std::function<void()> query)
{
    WarnPanel w;
    w.panel = new QWidget(window);
    w.panel->setObjectName(QStringLiteral("pWarn"));
    auto* row = new QHBoxLayout(w.panel);
    row->addWidget(new QLabel(QStringLiteral("提前"), w.panel));
    w.days = new QSpinBox(w.panel);
    w.days->setObjectName(QStringLiteral("eMaxDays"));
    w.days->setRange(0, 10000);
    row->addWidget(w.days);
    row->addWidget(new QLabel(QStringLiteral("天提醒"), w.panel));
    w.ok = new QPushButton(QStringLiteral("查询&Q"), w.panel);
    w.ok->setObjectName(QStringLiteral("btnOK"));
    w.excel = new QPushButton(QStringLiteral("存成EXCEL &A"), w.panel);
    w.excel->setObjectName(excelName);
    w.excel->setEnabled(false);
    auto* exit = new QPushButton(QStringLiteral("返回&X"), w.panel);
    exit->setObjectName(exitName);
    for (QPushButton* b : {w.ok, w.excel, exit})
        row->addWidget(b);
    row->addStretch(1);
    QObject::connect(w.ok, &QPushButton::clicked, window, [query = std::move(query)] { query(); });
    // Grid and caption are read at the click, so the export uses what they hold then.
    QObject::connect(w.excel, &QPushButton::clicked, window, [window] {
        SaveGridToExcel(window, window->dxDBGrid1, TMVarsForms::CurFuncCaption, TMVarsForms::CurFuncCaption);
    });
    QObject::connect(exit, &QPushButton::clicked, window, &QWidget::close);
    // Index 1 is the second place in the window's layout. With another kind of layout the panel
    // stays a child without a place.
    if (auto* outer = qobject_cast<QVBoxLayout*>(window->layout()))
        outer->insertWidget(1, w.panel);
    w.panel->setVisible(false);
    return w;
}

} // namespace shared
