#include "printing/designer/tsmreport.h"

#include <QFile>

#include "core/tmvars_msg.h"
#include "printing/designer/tqrsmeditor_f.h"

namespace printing {

TSMStruct SMStruct;

TSMReport::TSMReport(QObject* owner) : QObject(owner)
{
    SMStruct.Kind = QLatin1Char('R');
    SMStruct.SaveInPlace = false;
}

TSMReport::~TSMReport() = default;

void TSMReport::TemplateSetDataSet(const TDataRows& data)
{
    DataSet = data;
    Calls << QStringLiteral("TemplateSetDataSet");
}

void TSMReport::TemplateEdit(const TDataRows& data, const QString& fileName, QChar kind, bool saveInPlace)
{
    if (!QFile::exists(fileName)) {
        TMVarsMsg::ShowInfo(fileName + QStringLiteral("  文件丢失！"));
        return;
    }
    DataSet = data;
    SMStruct.Kind = kind;
    SMStruct.SaveInPlace = saveInPlace;
    SMStruct.FileName = fileName;
    Calls << QStringLiteral("TemplateEdit(%1)").arg(fileName);
}

void TSMReport::TemplateDesignNew() { Calls << QStringLiteral("TemplateDesignNew(%1)").arg(SMStruct.FileName); }

void TSMReport::TemplatePrint(const TDataRows& data, const QString& fileName)
{
    if (!QFile::exists(fileName))
        return;
    DataSet = data;
    Calls << QStringLiteral("TemplatePrint(%1)").arg(fileName);
}

bool TSMReport::TemplateSaveAs(const TReportDef&) { return false; }
bool TSMReport::TemplateSave(const TReportDef&, const QString&) { return false; }
std::optional<TReportDef> TSMReport::TemplateOpenForEdit() { return std::nullopt; }
std::optional<TReportDef> TSMReport::TemplateOpen() { return std::nullopt; }
std::optional<TReportDef> TSMReport::TemplateLoad(const QString&) { return std::nullopt; }
std::optional<TReportDef> TSMReport::TemplateLoadForEdit(const QString&) { return std::nullopt; }
void TSMReport::EditorLoadFile(const QString&) {}

} // namespace printing
