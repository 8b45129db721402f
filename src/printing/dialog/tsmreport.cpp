/*
 * Takes over data and template settings for custom-format reports and notes each accepted
 * operation in Calls; a template file that does not exist stops editing and printing before any
 * state changes.
 */
#include "printing/dialog/tsmreport.h"

#include <QFile>

#include "core/tmvars_msg.h"

namespace printing {

// One instance for the program; TemplateDesignNew takes its file name from here.
TSMStruct SMStruct;

void TSMReport::TemplateSetDataSet(const TDataRows& data)
{
    Data = data;
    Calls << QStringLiteral("TemplateSetDataSet");
}

void TSMReport::TemplateEdit(const TDataRows& data, const QString& fileName, int editFlag, QChar kind)
{
    if (!QFile::exists(fileName)) {
        TMVarsMsg::ShowInfo(fileName + QStringLiteral("  文件丢失！"));
        return;
    }
    Data = data;
    SMStruct.Kind = kind;
    SMStruct.EditFlag = editFlag;
    SMStruct.FileName = fileName;
    Calls << QStringLiteral("TemplateEdit(%1)").arg(fileName);
}

void TSMReport::TemplateDesignNew() { Calls << QStringLiteral("TemplateDesignNew(%1)").arg(SMStruct.FileName); }

void TSMReport::TemplatePrint(const TDataRows& data, const QString& fileName)
{
    // Unlike TemplateEdit, this gives no message when the file is missing.
    if (!QFile::exists(fileName))
        return;
    Data = data;
    Calls << QStringLiteral("TemplatePrint(%1)").arg(fileName);
}

} // namespace printing
