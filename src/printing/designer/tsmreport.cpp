/*
 * Moves report templates between files, the designer and the preview. Loading goes through
 * readChecked, which yields a layout or nothing; saving goes through writeTemplate, which takes
 * the header from a dialog that is not shown. FileName follows the path last handed to a read or
 * write, while the global SMStruct carries the state shared with the designer. Creator and
 * ExpectedKind feed both the checks and the new headers, so they must be set before a template is
 * read or written.
 */
#include "printing/designer/tsmreport.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "core/formregistry.h"
#include "core/tmvars_msg.h"
#include "printing/designer/templatefile.h"
#include "printing/designer/tqrsmeditor_f.h"
#include "printing/designer/tqrsmprerpt_f.h"
#include "printing/designer/tqrsmsave_f.h"
#include "printing/preview/ownedwindow.h"

namespace printing {

TSMStruct SMStruct;

namespace {

const char kTemplateFilter[] = "自定义报表(*.er)";

QString missingFileText(const QString& fileName) { return fileName + QStringLiteral("  文件丢失！"); }

void prepareTemplateDialog(QFileDialog& dlg, const char* name, const QString& fileName)
{
    dlg.setObjectName(QString::fromLatin1(name));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilter(QString::fromUtf8(kTemplateFilter));
    dlg.setDefaultSuffix(QStringLiteral("er"));
    // With "/tpl/a.er" the dialog starts in "/tpl" with "a.er" selected; with no name yet it keeps
    // its default folder.
    if (!fileName.isEmpty()) {
        dlg.setDirectory(QFileInfo(fileName).absolutePath());
        dlg.selectFile(QFileInfo(fileName).fileName());
    }
}

} // namespace

// Resets Kind and SaveInPlace in the shared global, so creating another component would change
// them under an open designer too. FileName and Title keep their values.
TSMReport::TSMReport(QObject* owner) : QObject(owner)
{
    SMStruct.Kind = QLatin1Char('R');
    SMStruct.SaveInPlace = false;
}

// A designer opened for editing does not outlive the component it saves through.
TSMReport::~TSMReport() { delete Designer.data(); }

void TSMReport::TemplateSetDataSet(const TDataRows& data) { DataSet = data; }

// A missing file is caught before any state changes. A template refused later by the checks has
// already replaced DataSet, FileName and the SMStruct values.
void TSMReport::TemplateEdit(const TDataRows& data, const QString& fileName, QChar kind, bool saveInPlace)
{
    if (!QFile::exists(fileName)) {
        TMVarsMsg::ShowInfo(missingFileText(fileName));
        return;
    }
    DataSet = data;
    SMStruct.Kind = kind;
    SMStruct.SaveInPlace = saveInPlace;
    SMStruct.FileName = fileName;
    // A template the checks refuse opens no designer.
    const std::optional<TReportDef> layout = TemplateLoadForEdit(fileName);
    if (!layout)
        return;
    Designer = new TQRSMEditor_F(this);
    Designer->SetDataSet(DataSet);
    Designer->SetStatusText(QStringLiteral("编辑报表 - ") + fileName);
    // Modeless, and taking input while the print dialog it came from runs modally.
    OwnWindow(Designer, FormRegistry::ownerWindow());
    FormRegistry::showWindow(Designer);
    Designer->LoadLayout(*layout);
}

// SMStruct is not touched here, so the kind and save mode in force are those set before the call.
// Designer guards the same window and turns null by itself once that is deleted.
void TSMReport::TemplateDesignNew()
{
    QPointer<TQRSMEditor_F> designer = new TQRSMEditor_F(this, FormRegistry::ownerWindow());
    Designer = designer;
    designer->SetDataSet(DataSet);
    designer->RunModalMaximised();
    delete designer.data();
}

void TSMReport::TemplatePrint(const TDataRows& data, const QString& fileName)
{
    if (!QFile::exists(fileName)) {
        TMVarsMsg::ShowInfo(missingFileText(fileName));
        return;
    }
    DataSet = data;
    const std::optional<TReportDef> layout = TemplateLoad(fileName);
    if (!layout)
        return;
    if (Designer)
        Designer->btnAllViewClick();
    TReport report(*layout);
    // The report gets a pointer to the member, which outlives it. The local report in turn
    // outlives the preview, since the call below returns after the window is closed.
    report.Data = &DataSet;
    report.Prepare();
    ShowDesignerPreview(report.Pages(), report.Def.Name, fileName);
}

bool TSMReport::TemplateSaveAs(const TReportDef& layout)
{
    QFileDialog dlg(FormRegistry::ownerWindow());
    prepareTemplateDialog(dlg, "SaveDialog1", FileName);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Cancelled: nothing is written, not even under the previous name.
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    if (!writeTemplate(layout))
        return false;
    // Moves after a successful write, so a failed save keeps the designer's former target although
    // FileName already holds the new path.
    SMStruct.FileName = FileName;
    return true;
}

bool TSMReport::TemplateSave(const TReportDef& layout, const QString& fileName)
{
    FileName = fileName;
    return writeTemplate(layout);
}

bool TSMReport::writeTemplate(const TReportDef& layout)
{
    // Read, not shown: its initial values describe every template.
    TQRSMSave_F info;
    // Creator and kind are the parts that vary. The rest is the dialog's initial state: memo
    // "QRMemo", public, modifiable, and the date label's first text, since showEvent has not run.
    info.LAuthor->setText(Creator);
    QString error;
    if (writeTemplateFile(FileName, info.Header(ExpectedKind), layout, error))
        return true;
    TMVarsMsg::ShowError(error);
    return false;
}

QString TSMReport::chooseToOpen()
{
    QFileDialog dlg(FormRegistry::ownerWindow());
    prepareTemplateDialog(dlg, "OpenDialog1", FileName);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

std::optional<TReportDef> TSMReport::readChecked(const QString& fileName, bool forEdit)
{
    // Recorded before the read, so even a refused file becomes the starting point of the next file
    // dialog.
    FileName = fileName;
    ReportTemplateHeader header;
    TReportDef layout;
    const QString caption = QStringLiteral("报表");
    // A refusal shows its message and breaks to the empty result below. A new TemplateRead value
    // without a case here would return empty with no message.
    switch (readTemplateFile(fileName, TemplateAccess{ExpectedKind, Creator, forEdit}, header, layout)) {
    case TemplateRead::Ok: return layout;
    case TemplateRead::WrongKind: messageHost()->messageBox(MsgKind::Error, caption, QStringLiteral("报表模板选择错误!")); break;
    case TemplateRead::NotOwner:
        messageHost()->messageBox(MsgKind::Info, caption, QStringLiteral("您无权打开此报表模板!"));
        break;
    case TemplateRead::ReadOnly:
        messageHost()->messageBox(MsgKind::Info, caption, QStringLiteral("您无权编辑此报表模板！"));
        break;
    case TemplateRead::Unreadable:
    case TemplateRead::BadLayout: TMVarsMsg::ShowInfo(QStringLiteral("打开模板有误！")); break;
    }
    return std::nullopt;
}

std::optional<TReportDef> TSMReport::TemplateOpenForEdit()
{
    const QString file = chooseToOpen();
    return file.isEmpty() ? std::nullopt : readChecked(file, true);
}

std::optional<TReportDef> TSMReport::TemplateOpen()
{
    const QString file = chooseToOpen();
    return file.isEmpty() ? std::nullopt : readChecked(file, false);
}

std::optional<TReportDef> TSMReport::TemplateLoad(const QString& fileName) { return readChecked(fileName, false); }

std::optional<TReportDef> TSMReport::TemplateLoadForEdit(const QString& fileName) { return readChecked(fileName, true); }

// Without an open designer the file is still checked and becomes FileName, but its layout is
// dropped.
void TSMReport::EditorLoadFile(const QString& fileName)
{
    const std::optional<TReportDef> layout = TemplateLoadForEdit(fileName);
    if (layout && Designer)
        Designer->LoadLayout(*layout);
}

} // namespace printing
