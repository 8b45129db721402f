/*
 * Describes the case record window to the shared reopener, so that a stored record can be opened
 * in a second window. ReopenRecRecipe hands over the description with the caller's row and the
 * mode letter, and the description points back to fillRecRecipe, which prepares the window and
 * loads the record.
 */
#include "clinic/recrecipereopen.h"

#include <QWidget>

#include "shared/launchers/openedwindow.h"

namespace clinic {

namespace {

bool fillRecRecipe(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    // The reopened record never holds the menu window's key.
    form.widget()->setObjectName(QStringLiteral("RecRecipe_F_1"));
    // Only 'E' modifies; every other letter takes the browse path.
    if (mode != u'E') {
        // Browse: the Western grid scrolls as the Chinese one does; nothing is picked.
        form.enable(QStringLiteral("StringGrid2"));
        form.disable(QStringLiteral("NSelByType"));
        form.disable(QStringLiteral("NService"));
    }
    // The window's own method is called by name with the number from the caller's row. FinishLoad
    // runs only after a successful load, and a failure is passed on as false.
    if (!form.call("LoadRecRecipe", {source.text(QStringLiteral("RecMedi_No"))}))
        return false;
    form.call("FinishLoad");
    return true;
}

} // namespace

shared::ReopenMember RecRecipeReopenMember()
{
    shared::ReopenMember m;
    m.formClass = QStringLiteral("TRecRecipe_F");
    m.keyField = QStringLiteral("RecMedi_No");
    m.modes = QStringLiteral("E");
    m.ownDataModes = QStringLiteral("E");
    // The family's row set stays hidden: each grid tab has its own (btnLoc1..3, btnInsert1..3, btnDelete1..3).
    m.hidden = QStringList{"btnAdd", "eClient_NameBtn", "btnLoc", "btnInsert", "btnDelete", "btnBill", "pOprHint"};
    m.printButtons = QStringList{"btnPrint", "btnQuickPrint", "btnDireOut"};
    m.modifyCaption = QStringLiteral("修改病历处方");
    m.modifyEnabled = QStringList{"btnLoc1", "btnLoc2", "btnLoc3"};
    m.browseCaption = QStringLiteral("浏览病历处方");
    m.rowButtons = QStringList{"btnInsert1", "btnDelete1", "btnInsert2", "btnDelete2", "btnInsert3", "btnDelete3"};
    // These are the row buttons above plus btnOK, btnCancel and the three btnLoc buttons; a button
    // added to a grid tab belongs in both lists.
    m.browseHidden = QStringList{"btnOK", "btnCancel", "btnLoc1", "btnInsert1", "btnDelete1", "btnLoc2", "btnInsert2",
                                 "btnDelete2", "btnLoc3", "btnInsert3", "btnDelete3"};
    m.grid = QStringLiteral("StringGrid1");
    m.lineKeyTitle = QStringLiteral("序号");
    m.remark = QString();
    m.numberControl = QStringLiteral("eRecMedi_No");
    m.fill = &fillRecRecipe;
    m.size = shared::ReopenMember::Size::ScreenWidthLess1;
    m.clearDocSaved = true;
    return m;
}

void ReopenRecRecipe(const shared::ReopenSource& source, QChar mode)
{
    shared::Reopen(RecRecipeReopenMember(), source, mode);
}

} // namespace clinic
