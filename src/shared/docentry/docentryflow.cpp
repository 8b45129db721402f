// The family's one flow of New, Save and Cancel: every member runs through it and adds its own
// steps through the hooks of tdocentryform.h (PresetNew, BeforeSave, CheckInput, RememberForNext,
// SaveNew / SaveModified, NewSaved, StayOpenAfterChangeSave, ClearedToIdle, SaveEnded).

#include <QCloseEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QComboBox>

#include "core/globals.h"
#include "core/operator.h"
#include "core/savestart.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/docentry/tdocentryform.h"

namespace shared {

namespace {

bool flowYes(const QString& v) { return v == QLatin1String("Y"); }

}  // namespace

// Relies on what RememberForNext stored at the last save of a new document. The line grid's own
// set-up follows in StartNewLines.
void TDocEntryForm::StartNew()
{
    Mode = QLatin1Char('A');
    TMVarsForms::EnableControls(this, false, 0);
    if (ctl.partnerId)
        ctl.partnerId->setText(LastPartner);
    // An invalid date means none is remembered, and the box keeps the date it has.
    if (LastDeliverDate.isValid() && ctl.deliverDate)
        ctl.deliverDate->setDate(LastDeliverDate);
    if (LastDocDate.isValid() && ctl.docDate)
        ctl.docDate->setDate(LastDocDate);
    PresetNew();
    PresetPersons();
    // PresetPersons covers the opposite setting, so the handler is either the operator, locked, or
    // the first line of the box's history file.
    if (ctl.handler && flowYes(SysPara.HandleManIsOpr)) {
        ctl.handler->setText(CurOperator.Operator_Name);
        ctl.handler->setEnabled(false);
    }
    if (ctl.place)
        ctl.place->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(ctl.place)));
    if (ctl.tax)
        ctl.tax->setCurrentIndex(2);
    if (isVisible() && ctl.selfNo)
        ctl.selfNo->setFocus();
    SetEditState(true);
    StringGrid1->setEnabled(true);
    StringGrid1->verticalHeader()->setSectionsMovable(true);
}

void TDocEntryForm::PresetPersons()
{
    if (ctl.handler && !flowYes(SysPara.HandleManIsOpr))
        ctl.handler->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(ctl.handler)));
}

void TDocEntryForm::StartNewLines()
{
    SetupLineGrid();
    enterGrid();
}

// Runs before SaveNew, so the values are kept even when that save fails.
void TDocEntryForm::RememberForNext()
{
    if (ctl.deliverDate)
        LastDeliverDate = ctl.deliverDate->date();
    if (ctl.docDate)
        LastDocDate = ctl.docDate->date();
    if (ctl.partnerId)
        LastPartner = ctl.partnerId->text().trimmed();
}

// ---- tool bar ----

void TDocEntryForm::btnAddClick()
{
    SetOprHint(QStringLiteral("新建"));
    StartNew();
    StartNewLines();
    // Must come last: the presets above change the boxes, and without the reset an untouched new
    // document could count as modified.
    m_watch.reset();
}

void TDocEntryForm::enterGrid()
{
    btnOK->setEnabled(true);
    btnInsert->setEnabled(true);
    btnDelete->setEnabled(true);
    // Looked up by name, because a window without btnTax simply gets null here.
    if (QWidget* tax = findChild<QWidget*>(QStringLiteral("btnTax")))
        tax->setEnabled(true);
    btnLoc->setEnabled(btnOK->isEnabled());
}

// Shared by Cancel and a successful new save, so texts of an abandoned document enter the input
// history too. They are saved first, before the controls are reset.
void TDocEntryForm::clearToIdle()
{
    for (QLineEdit* box : HistoryBoxes())
        if (box)
            DBVar->SaveInputHis(box);
    TMVarsForms::DisableControls(this, true, 0);
    SetEditState(false);
    SetOprHint(QString());
    TMVarsGrid::ClearGrid(StringGrid1);
    applyCellLook(1);
    ClearedToIdle();
    m_watch.reset();
}

void TDocEntryForm::btnCancelClick()
{
    // True from AskAbandon keeps the document open. The question is skipped when nothing was
    // modified or btnOK is disabled.
    if (btnOK->isEnabled() && isModified() && TMVarsMsg::AskAbandon(Mode))
        return;
    clearToIdle();
    DBVar->DocSaved = false;
    btnPrint->setEnabled(false);
}

// Checks, then takes one of three routes: receiving into stock, saving a new document, or saving
// changes. Every way out calls SaveEnded exactly once, so a new return must do so too.
void TDocEntryForm::btnOKClick()
{
    // Disabled before any work, so a second click cannot start another save while this one runs; a
    // failed save enables it again for a retry.
    btnOK->setEnabled(false);
    BeforeSave();
    if (!SaveCheckPassed(btnOK, [this] { return CheckInput(); })) {
        SaveEnded();
        return;
    }
    if (ReceiveMode()) {
        ReceiveIntoStock();
        SaveEnded();
        return;
    }
    if (Mode == u'A') {
        RememberForNext();
        QString no;
        DBVar->StepBusy(10);
        const bool ok = SaveNew(no);
        DBVar->EndBusy();
        if (!ok) {
            btnOK->setEnabled(true);
            SaveEnded();
            return;
        }
        LastSavedNo = no;
        btnPrint->setEnabled(!no.isEmpty());
        // The hook must run before clearToIdle, while the boxes and the grid still hold the saved
        // document.
        NewSaved(no);
        clearToIdle();
        btnAdd->setFocus();
        SaveEnded();
        // Restarts only after SaveEnded has closed off the saved document; StartNew then fills in
        // the partner and dates just remembered.
        if (RestartAfterSave())
            btnAddClick();
        return;
    }
    if (!SavesChangesIn(Mode)) {
        SaveEnded();
        return;
    }
    DBVar->StepBusy(10);
    const bool ok = SaveModified();
    DBVar->EndBusy();
    if (!ok) {
        btnOK->setEnabled(true);
        SaveEnded();
        return;
    }
    DBVar->DocSaved = true;
    // The window keeps the document for further editing. With the modified mark cleared, closing
    // asks nothing until the next change.
    if (StayOpenAfterChangeSave()) {
        setModified(false);
        btnOK->setEnabled(true);
        SaveEnded();
        return;
    }
    // closeEvent asks only while btnOK is enabled, so the close below raises no question whatever
    // the modified mark says.
    btnOK->setEnabled(false);
    TMVarsGrid::ClearGrid(StringGrid1);
    TMVarsForms::DisableControls(this, true, 0);
    SaveEnded();
    close();
}

void TDocEntryForm::closeEvent(QCloseEvent* event)
{
    // isVisibleTo(this) tests whether the button itself was hidden, not whether the window is on
    // screen.
    if (btnOK->isEnabled() && btnOK->isVisibleTo(this) && isModified()) {
        const int a = TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"));
        if (a == IDCANCEL) {
            event->ignore();
            return;
        }
        // The close is refused before saving, so a failed check or save leaves the window open
        // with its input.
        if (a == IDYES) {
            event->ignore();
            btnOKClick();
            return;
        }
        DBVar->DocSaved = false;
    }
    // A reopened window (named "…_1") never holds the menu's key.
    if (objectName() != m_decl.formClass.mid(1) + QStringLiteral("_1"))
        if (const QString key = CloseKey(); !key.isEmpty())
            TMVarsForms::OpenForms.removeIf([&key](const QString& k) { return k.compare(key, Qt::CaseInsensitive) == 0; });
    Closing();
    DBVar->SetFuncCaption(QString());
    event->accept();
}

}  // namespace shared
