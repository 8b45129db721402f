/*
 * Describes the stocktake sheet to the general reopening routine: ChkInReopenMember fills in the
 * declaration, and Reopen uses it to check, open, fill and show the window.
 */
#include "shared/reopen/reopenchkin.h"

#include <QWidget>

#include "shared/launchers/openedwindow.h"

namespace shared {

namespace {

bool fillChkIn(OpenedWindow& form, const ReopenSource& source, QChar mode)
{
    // The reopened sheet never holds the menu window's key.
    form.widget()->setObjectName(QStringLiteral("ChkIn_F_1"));
    // A false result makes Reopen free the window without showing it.
    return form.call("LoadSheet", {source.text(QStringLiteral("Chk_No")), source.row(), QString(mode)});
}

} // namespace

ReopenMember ChkInReopenMember()
{
    ReopenMember m;
    m.formClass = QStringLiteral("TChkIn_F");
    m.keyField = QStringLiteral("Chk_No");
    // Only 'E' is kept as a mode; ReopenModeOf turns another letter, such as 'B', into '0', which
    // fillChkIn then passes to LoadSheet.
    m.modes = QStringLiteral("E");
    m.hidden = QStringList{"btnAdd", "btnAddBat", "btnAddBig", "btnAgentSale", "btnAddWarePos", "btnInsert", "btnDelete",
                           "btnQry", "btnAutoEquaQry", "btnAutoInChkNum", "btnBill", "lHisKC", "pOprHint"};
    m.printButtons = QStringList{"btnPrintChk"};
    m.modifyCaption = QStringLiteral("修改盘点数据");
    m.modifyEnabled = QStringList{"btnAutoEqua", "btnLoc"};
    m.browseCaption = QStringLiteral("浏览盘点数据");
    m.numberControl = QStringLiteral("eChk_No");
    m.fill = &fillChkIn;
    return m;
}

void ReopenChkIn(const ReopenSource& source, QChar mode) { Reopen(ChkInReopenMember(), source, mode); }
void ReopenChkIn(TDataGrid* query, QChar mode) { ReopenChkIn(ReopenSource::fromGrid(query), mode); }

} // namespace shared
