#pragma once
// The launchers of the master-data editors: one record or one code table in a mode, from the
// picker's add and modify buttons, the code-maintenance tree, query and document windows. Modes:
// 'A' new, 'E' modify, 'V' audit (clients and suppliers), 'D' delete (done by the picker: the
// launchers open nothing), ' ' browse a code table. A condition is the caller's and-terms that
// select the record, its values already quoted. The editors report a save in DBVar->DocSaved.

#include <QChar>
#include <QList>
#include <QString>

#include "core/hooks/masterdata.h"

class TDataGrid;

namespace shared {

void EditClientOrUnit(QChar mode, const QString& condition, const QString& typeId);
void EditSupplier(QChar mode, const QString& condition, const QString& level);
// The company-unit editor of a supplier of level "02"/"04" (mode 'E').
void ModifyUnitOfSupplier(const QString& condition, const QString& level);
// kind 'M' goods, 'F' service items; mode 'A' opens the catalogue (OpenWareIni).
void EditGoods(QChar mode, const QString& condition, QChar kind);
// The staff ID is a number; any other text opens nothing.
void EditStaff(QChar mode, const QString& staffId);
void EditMateGroup(QChar mode, const QString& condition);

// The category editors.
void EditBigTypeCodes();
void EditMidTypeCodes(const QString& bigId);
void EditTinyTypeCodes(const QString& bigId, const QString& midId);

// The code-table editors: one row per launcher.
struct CodeTableEditor {
    const char* launcher;  // "EditUnitCode"
    const char* right;
    const char* table;
    const char* caption;
    int codeLength;
    int nameLength;
    bool changeCode;  // shows the editor's "修改编号"
    hooks::masterdata::CodeEditor* hook;
};
const QList<CodeTableEditor>& CodeTableEditors();
void EditCodeTable(const CodeTableEditor& editor, QChar mode, const QString& code);

// kind 'F' service items (right V3, the service category made sure of), else goods (A4).
void OpenWareIni(QChar kind);
void BatchEditGoods();
void BatchEditServices();
void EditRecModal();
// ADMIN only: the focused goods row of the caller's grid gets a new ID; after a save the grid's
// query is read again and the row found again.
void ChangeGoodsID(TDataGrid* grid);

// Sets the master-data editor hooks; called by shared::registerShared().
void registerEditorLaunchers();

} // namespace shared
