#pragma once
// The designer and printer of custom formats ("自定义格式"). The designer itself comes with the
// report designer; until then each operation checks what it is given and records its call.

#include <QObject>
#include <QString>
#include <QStringList>

#include "printing/engine/report.h"

namespace printing {

// The designer's state: the template kind ('R' a list report, 'D' a label layout), edit flag,
// template file and the title of a new report.
struct TSMStruct {
    QChar Kind = QLatin1Char('R');
    int EditFlag = 0;
    QString FileName;
    QString Title;
};
extern TSMStruct SMStruct;

class TSMReport : public QObject {
    Q_OBJECT
public:
    explicit TSMReport(QObject* owner = nullptr) : QObject(owner) {}

    void TemplateSetDataSet(const TDataRows& data);
    // A missing file: the file name + "  文件丢失！", nothing opens.
    void TemplateEdit(const TDataRows& data, const QString& fileName, int editFlag, QChar kind);
    void TemplateDesignNew();
    void TemplatePrint(const TDataRows& data, const QString& fileName);

    TDataRows Data;       // the bound data
    QStringList Calls;    // "TemplateEdit(<file>)", ... in order
};

} // namespace printing
