/*
 * Declares how the flow sheet of one month is opened again for modifying or browsing, and passes
 * the declaration to the shared Reopen steps. The window loads itself: the fill only hands it
 * year, month and mode.
 */
#include "shared/reopen/reopenmateflow.h"

#include <QWidget>

#include "shared/launchers/openedwindow.h"

namespace shared {

namespace {

bool fillMateFlow(OpenedWindow& form, const ReopenSource& source, QChar mode)
{
    // The reopened sheet never holds the menu window's key.
    form.widget()->setObjectName(QStringLiteral("MateFlow_F_1"));
    // The window's answer is passed on; false means nothing is shown.
    return form.call("LoadReopened",
                     {source.text(QStringLiteral("Flow_Year")), source.text(QStringLiteral("Flow_Month")), QString(mode)});
}

} // namespace

ReopenMember MateFlowReopenMember()
{
    ReopenMember m;
    m.formClass = QStringLiteral("TMateFlow_F");
    // Two fields make the key; after a save a row must match both year and month.
    m.keyField = QStringLiteral("Flow_Year;Flow_Month");
    m.modes = QStringLiteral("E");
    m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnQry", "pOprHint"};
    m.modifyCaption = QStringLiteral("修改流向单");
    m.modifyEnabled = QStringList{"btnLoc"};
    m.browseCaption = QStringLiteral("浏览流向单");
    m.lineKeyTitle = QString();  // column 0
    m.remark = QString();
    m.fill = &fillMateFlow;
    m.clearDocSaved = true;
    return m;
}

void ReopenMateFlow(const ReopenSource& source, QChar mode) { Reopen(MateFlowReopenMember(), source, mode); }
void ReopenMateFlow(TDataGrid* query, QChar mode) { ReopenMateFlow(ReopenSource::fromGrid(query), mode); }

} // namespace shared
