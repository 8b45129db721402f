#pragma once
// The designer and printer of custom formats ("自定义格式"): the template component writes and reads
// ".er" template files (an 88-byte header, then the layout), opens the report designer on them and
// prints them through the designer's preview. The print dialog owns one and is its only user.

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "printing/engine/report.h"

namespace printing {

class TQRSMEditor_F;

// The designer's state: the template kind ('R' a document layout, 'D' a price-label layout), whether
// "保存&S" writes to FileName without a dialog, the template file and the title of a new layout.
struct TSMStruct {
    QChar Kind = QLatin1Char('R');
    bool SaveInPlace = false;
    QString FileName;
    QString Title;
};
extern TSMStruct SMStruct;

class TSMReport : public QObject {
    Q_OBJECT
public:
    // Kind 'R', SaveInPlace false.
    explicit TSMReport(QObject* owner = nullptr);
    ~TSMReport() override;

    void TemplateSetDataSet(const TDataRows& data);
    // An existing template in a modeless designer; a missing file: file + "  文件丢失！".
    void TemplateEdit(const TDataRows& data, const QString& fileName, QChar kind, bool saveInPlace);
    // An empty designer, maximised and modal (after TemplateSetDataSet).
    void TemplateDesignNew();
    // Loads the template and previews the rows through it ("报表预览"); returns when the preview is
    // closed.
    void TemplatePrint(const TDataRows& data, const QString& fileName);

    // Writing: false when nothing was written (cancelled, or the failure was shown).
    bool TemplateSaveAs(const TReportDef& layout);
    bool TemplateSave(const TReportDef& layout, const QString& fileName);
    // Reading with the checks of kind, owner and (edit variants) read-only; nothing when refused,
    // cancelled or unreadable (the message was shown).
    std::optional<TReportDef> TemplateOpenForEdit();
    std::optional<TReportDef> TemplateOpen();
    std::optional<TReportDef> TemplateLoad(const QString& fileName);
    std::optional<TReportDef> TemplateLoadForEdit(const QString& fileName);
    // Loads a template into the open designer.
    void EditorLoadFile(const QString& fileName);

    QString Creator;       // owner of private templates, written into new headers
    QString FileName;      // the template last chosen, loaded or saved
    QString ExpectedKind;  // the kind text a template must carry
    TDataRows DataSet;     // the rows that feed the template
    QPointer<TQRSMEditor_F> Designer;

private:
    // The checks of kind, owner and (forEdit) read-only, each refusal in its message box.
    std::optional<TReportDef> readChecked(const QString& fileName, bool forEdit);
    // An existing template chosen in the open dialog; empty when cancelled.
    QString chooseToOpen();
    // The header of the save-information dialog over the layout, to FileName.
    bool writeTemplate(const TReportDef& layout);
};

} // namespace printing
