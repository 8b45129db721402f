/*
 * Opens the drug care window on a stored document by handing the shared reopener a description of
 * that form. MediCareReopenMember builds the description, and its fill step, fillMediCare, passes
 * the source row and the mode letter on to the form. The grid overload wraps its grid as a source
 * and then takes the same path.
 */
#include "clinic/medicarereopen.h"

#include <QWidget>

#include "shared/launchers/openedwindow.h"

namespace clinic {

namespace {

bool fillMediCare(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    // The reopened document never holds the menu window's key.
    form.widget()->setObjectName(QStringLiteral("MediCare_F_1"));
    // LoadCare is called by name, so its name and the order of these three arguments must match
    // the form's method; its outcome is returned as the outcome of the fill.
    return form.call("LoadCare", {source.text(QStringLiteral("Care_No")), source.row(), QString(mode)});
}

} // namespace

shared::ReopenMember MediCareReopenMember()
{
    shared::ReopenMember m;
    m.formClass = QStringLiteral("TMediCare_F");
    m.keyField = QStringLiteral("Care_No");
    m.modes = QStringLiteral("E");
    m.hidden = QStringList{"btnAdd", "eSelKind", "btnInsert", "btnAddBat", "btnDelete", "btnQry", "btnAddBig", "btnLoadFromIn",
                           "pOprHint"};
    m.printButtons = QStringList{"btnPrintChk"};
    m.modifyCaption = QStringLiteral("修改养护记录");
    m.modifyEnabled = QStringList{"btnLoc"};
    m.browseCaption = QStringLiteral("浏览养护记录");
    m.numberControl = QStringLiteral("eCare_No");
    m.fill = &fillMediCare;
    m.clearDocSaved = true;
    return m;
}

void ReopenMediCare(const shared::ReopenSource& source, QChar mode) { shared::Reopen(MediCareReopenMember(), source, mode); }
void ReopenMediCare(TDataGrid* query, QChar mode) { ReopenMediCare(shared::ReopenSource::fromGrid(query), mode); }

} // namespace clinic
