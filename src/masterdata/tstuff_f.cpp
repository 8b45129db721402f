/*
 * Edits one staff record of the table aStuff on top of TRecordEditor, which calls the overridden
 * steps here. The constructor builds the edits, names the first and last of them to the base and
 * then calls FormCreate. Saving gathers the edits into a StaffRecord, turns it into a batch that
 * suits the mode and runs it.
 */
#include "masterdata/tstuff_f.h"

#include <QLineEdit>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "masterdata/staffsave.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/partnerpickers.h"

namespace masterdata {

TStuff_F::TStuff_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TStuff_F"), QStringLiteral("aStuff"), QStringLiteral("Stuff_ID")}, parent)
{
    FormBuilder b(pBack, backGrid());
    eStuff_Name = b.lineEdit("eStuff_Name", QStringLiteral("员工姓名"), 0, 10);
    eStuff_NameBtn = b.pickButton(eStuff_Name);
    // Starts hidden: PresetNew reveals the button for a new record, and Loaded and Idled hide it
    // again.
    eStuff_NameBtn->hide();
    eStuff_Abbr = b.lineEdit("eStuff_Abbr", QStringLiteral("简码"), 0, 10);
    eStuff_Abbr->setReadOnly(true);
    eStuff_No = b.lineEdit("eStuff_No", QStringLiteral("员工工号"), 0, 15);
    eDuty = b.lineEdit("eDuty", QStringLiteral("职务"), 0, 16);
    eTel = b.lineEdit("eTel", QStringLiteral("联系电话"), 0, 30);
    eStuff_Addr = b.lineEdit("eStuff_Addr", QStringLiteral("通讯地址"), 0, 100);
    eRemark = b.lineEdit("eRemark", QStringLiteral("备注"), 0, 100);
    connect(eStuff_NameBtn, &QToolButton::clicked, this, &TStuff_F::eStuff_NameButtonClick);
    setNameEdit(eStuff_Name, eStuff_Abbr);
    setLastEdit(eRemark);
    FormCreate();
}

StaffRecord TStuff_F::record() const
{
    // The values are matched by position and are all strings, so a swapped pair would compile and
    // be saved in the wrong fields. Keep the order of StaffRecord.
    return {eStuff_Name->text(), eStuff_Abbr->text(), eStuff_No->text(), eDuty->text(),
            eTel->text(),        eStuff_Addr->text(), eRemark->text()};
}

void TStuff_F::Checks(InputCheck& check) { check.required(eStuff_Name, QStringLiteral("员工姓名")); }

void TStuff_F::PresetNew() { eStuff_NameBtn->show(); }

// Reports false both when nothing is picked and when the picked row has no Stuff_ID, so true comes
// with a usable key.
bool TStuff_F::PickRecord(QChar, QString& recordKey)
{
    const PickedRow picked = shared::PickStaff(QString(), QString());
    if (!picked)
        return false;
    recordKey = picked.text("Stuff_ID");
    return !recordKey.isEmpty();
}

void TStuff_F::Loaded(QChar) { eStuff_NameBtn->hide(); }

void TStuff_F::Idled() { eStuff_NameBtn->hide(); }

// 'A' inserts and 'E' updates the record under key; any other mode deletes it, so a new mode needs
// its own branch before the else.
bool TStuff_F::Write(QChar mode)
{
    SaveBatch batch;
    if (mode == QLatin1Char('A'))
        batch = StaffInsertBatch(record());
    else if (mode == QLatin1Char('E'))
        batch = StaffUpdateBatch(record(), key);
    else
        batch = StaffDeleteBatch(key);
    // An empty batch counts as failure and is not sent to the database.
    return !batch.isEmpty() && TMVarsSql::ExecSaveBatch(batch);
}

void TStuff_F::eStuff_NameButtonClick()
{
    // The typed name is handed to the picker, and the edit changes only if a row was chosen.
    if (const PickedRow picked = shared::PickOperator(eStuff_Name->text()))
        PutPicked(eStuff_Name, picked.text("Operator_Name"));
}

void TStuff_F::btnQryClick() { shared::OpenStuffQry(this); }

} // namespace masterdata
