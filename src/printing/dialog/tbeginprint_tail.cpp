// Tail notes, recent-input buttons, the title command, custom formats, the configurable layout's
// designer entry and the logo picture of the print dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/hook.h"
#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/dialog/customformat.h"
#include "printing/dialog/printsettings.h"
#include "printing/dialog/printstyles.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/designer/tsmreport.h"

namespace printing {

namespace {

// Loads the style's tail note into the edit and shows the page; false when the style has none.
bool bpLoadTail(TBeginPrint_F* dlg, const QString& word, const QString& style)
{
    // The document type and the style text together decide whether there is a note and which file
    // holds it.
    const std::optional<TailNote> note = TailNoteFor(word, style);
    if (!note)
        return false;
    dlg->ShowPage(dlg->tsTail, true);
    QString text = TMVarsFiles::ReadTextFile(Setup.AppPath + note->key + QStringLiteral(".emd"));
    // One line end at the end of the file is dropped, so a file ending in two of them still shows
    // one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // For some notes a text of blanks counts as empty and brings the default back; for the others
    // blanks are kept as the operator's own text.
    const bool empty = note->blanksAreEmpty ? text.trimmed().isEmpty() : text.isEmpty();
    dlg->eTail->setPlainText(empty ? note->defaultText : text);
    return true;
}

// Repair orders and settlements: a style with a note shows only that page.
void bpShowWorkshopTail(TBeginPrint_F* dlg, const QString& word, QComboBox* list)
{
    // The pages are hidden before the style is looked up, so a style without a note leaves none of
    // them from the style chosen before.
    dlg->gbLogo->hide();
    dlg->ShowPage(dlg->tsTail, false);
    dlg->ShowPage(dlg->tsPara, false);
    dlg->ShowPage(dlg->tsOther_AccNo, false);
    if (!TailNoteFor(word, list->currentText()))
        return;
    dlg->PageControl1->setVisible(true);
    // The height is fixed to make room for the note page; the width stays as it is.
    dlg->resize(dlg->width(), 418);
    bpLoadTail(dlg, word, list->currentText());
    dlg->PageControl1->setCurrentWidget(dlg->tsTail);
}

} // namespace

// Hides the page first, because bpLoadTail can show it but does not hide it for a style without a
// note.
void TBeginPrint_F::ShowTailNote()
{
    ShowPage(tsTail, false);
    bpLoadTail(this, eType->text(), eStyleOut->currentText());
}

// The stock-in counterpart of ShowTailNote, going by the stock-in style list.
void TBeginPrint_F::ShowInTail()
{
    ShowPage(tsTail, false);
    bpLoadTail(this, eType->text(), eStyleIn->currentText());
}

void TBeginPrint_F::ShowFixTail() { bpShowWorkshopTail(this, QStringLiteral("报修单"), eStyleCarFix); }

void TBeginPrint_F::ShowSettleTail() { bpShowWorkshopTail(this, QStringLiteral("结算单"), eStyleSettle); }

// Writes the note to the file bpLoadTail reads for the same type and style. A note saved empty
// therefore shows the default text at the next load.
void TBeginPrint_F::SaveTailNote()
{
    const QComboBox* list = StyleList();
    if (!list)
        return;
    if (const std::optional<TailNote> note = TailNoteFor(eType->text(), list->currentText()))
        TMVarsFiles::WriteTextFile(eTail->toPlainText(), Setup.AppPath + note->key + QStringLiteral(".emd"));
}

// What was typed is remembered before the list opens, so it stays available when another entry is
// picked.
void TBeginPrint_F::eRptManBtnClick(QLineEdit* box)
{
    RememberInput(box->objectName(), box->text());
    DBVar->PickInputHis(box);
}

void TBeginPrint_F::NEditTitleClick()
{
    // Care records have a title box, but this command does nothing for them.
    if (eType->text() == QStringLiteral("养护单"))
        return;
    if (QLineEdit* title = TitleBox())
        TMVarsForms::FocusControl(title, true, true);
}

void TBeginPrint_F::NIntelligentRptClick()
{
    if (DBVar->RestrictedBy(QStringLiteral("Y5")))
        return;
    // The configurable layout's designer ("设置智能样式-销售出库单") registers itself with the
    // form registry when its library is installed.
    QWidget* designer = FormRegistry::create(QStringLiteral("TIntelliRptOut_F"), this);
    if (!designer) {
        TMVarsMsg::ShowInfo(HookBase::NotInstalledText(QStringLiteral("设置智能样式-销售出库单")));
        return;
    }
    // The document number is handed over as a property because the form is known here just as a
    // QWidget.
    designer->setProperty("DocNo", DocNo);
    FormRegistry::runModal(designer);
    // The dialog is the form's parent, so without this each opening would leave a form behind
    // until the dialog closes.
    delete designer;
}

void TBeginPrint_F::eRptLogoPathBtnClick()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("bmp文件(*.bmp)"), QStringLiteral("jpg文件(*.jpg)")});
    if (FormRegistry::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    eRptLogoPath->setText(dialog.selectedFiles().first());
    // Saved at once under the current style, together with the placement and margins shown at that
    // moment.
    SaveLogoSettings();
}

// Prints ('P') or edits ('E') the document type's own template. If the template file does not
// exist, both modes lead to a new design, and 'P' asks first.
void TBeginPrint_F::PrintCustomFormat(QChar mode)
{
    const QString word = eType->text();
    const QString folder = CustomFormatFolder(word);
    QComboBox* list = StyleList();
    if (folder.isEmpty() || !list)
        return;
    // The right is checked before the dialog or the designer's state is changed.
    if (!DBVar->HasRight(CustomFormatRight(word)))
        return;
    list->setCurrentIndex(list->findText(QStringLiteral("自定义格式")));
    if (list == eStyleOut)
        PageControl1->setVisible(false);
    QStringList fields;
    // The query and its field names come from the same call, and ReadCustomRows needs both to name
    // the columns.
    const popcode::BoundSql query = CustomFormatSql(word, DocNo, BaseSql, cbNonePrice->isChecked(), Choices().itemChoices(),
                                                    DBVar->CurComUnit_ID, &fields);
    SMStruct.Title = word;
    const QString dir = Setup.AppPath + folder;
    QDir().mkpath(dir);
    TDataRows rows;
    if (!ReadCustomRows(query, fields, rows))
        return;
    if (rows.count() == 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("没有可打印的记录"));
        return;
    }
    // Fields the edition does not show are left out of the designer's data.
    for (const QString& field : CustomFormatHiddenFields(word, SysPara.EditionNo)) {
        const int i = rows.Fields.indexOf(field);
        if (i < 0)
            continue;
        // The name and the value are removed at the same index, which keeps the columns aligned.
        // The index is looked up anew for each field, as removals shift the rest: once A is gone
        // from A, B, C, C is found at 1.
        rows.Fields.removeAt(i);
        for (QVariantList& r : rows.Rows)
            r.removeAt(i);
    }
    // There is one template per document type, such as "出库单.er" in the type's folder.
    const QString file = dir + QLatin1Char('/') + word + QStringLiteral(".er");
    const QChar kind = word == QStringLiteral("价签") ? QLatin1Char('D') : QLatin1Char('R');
    if (QFile::exists(file)) {
        if (mode == QLatin1Char('E'))
            CustomReport->TemplateEdit(rows, file, kind, true);
        else
            CustomReport->TemplatePrint(rows, file);
        return;
    }
    if (mode == QLatin1Char('P')
        && TMVarsMsg::AskYesNo(QStringLiteral("自定义格式报表文件 ") + file + QStringLiteral(" 不存在，要新建吗？")) != IDYES)
        return;
    // TemplateDesignNew takes no arguments, so data, file name and kind have to be in place before
    // it is called.
    CustomReport->TemplateSetDataSet(rows);
    SMStruct.FileName = file;
    SMStruct.Kind = kind;
    CustomReport->TemplateDesignNew();
}

} // namespace printing
