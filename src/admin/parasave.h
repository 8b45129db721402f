#pragma once
// The OK of the system parameter dialog without its window: the checks (each refusal shown in the
// system's boxes, its page put in front and its control focused), the values to store, and the
// save, one transaction for the audit marks, every sPaEx key and the sPara row. SysPara and the
// workstation files change only after the commit.

#include <QList>
#include <QString>

namespace admin::para {

class ParaModel;
struct Control;

// TsPara_F.ValidateParas: true when a check failed.
bool ValidateParas(ParaModel& m);
// OK's steps before the save: the checks, the medicine editions' batch number, the negative-stock
// question, the rules and the consistency ties. False: refused, nothing saved.
bool PrepareSave(ParaModel& m);

struct ParaValue {
    const Control* control;
    QString key;
    QString value;
};
// The keys the save stores and their new values, in catalogue order (the front desk's variant:
// its device page and what its rules changed).
QList<ParaValue> SaveValues(const ParaModel& m);

// TsPara_F.SaveParas: true when the parameters were committed and put in force.
bool SaveParas(ParaModel& m);
// After the save: number formats, main menu and status bar.
void ApplySaved();

} // namespace admin::para
