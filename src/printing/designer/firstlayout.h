#pragma once
// The first layout of a new template: the field chooser "选择打印数据" (TQRSMdata_F) and the list
// builder that lays the chosen fields out as a table of a document ('R') or a price label ('D').

#include <QDialog>
#include <QStringList>

#include "printing/engine/report.h"

namespace printing::designer {

// A new, empty layout with the designer's defaults (A4 portrait, 40-pixel bands when switched on).
TReportDef NewReportDef();

class TQRSMdata_F : public QDialog {
    Q_OBJECT
public:
    explicit TQRSMdata_F(QWidget* parent = nullptr);
    ~TQRSMdata_F() override;
    void SetDataSet(const TDataRows& data);
    // The chosen field names in the order of "选中字段", after "确定".
    QStringList ChosenFields;

private:
    TDataRows m_data;
};

class TSMQRListBuilder {
public:
    TSMQRListBuilder(TReportDef& report, const TDataRows& data, QChar kind, const QString& title);
    QStringList Fields;
    void Build();

private:
    TReportDef& m_report;
    const TDataRows& m_data;
    QChar m_kind;
    QString m_title;
};

// Builds into report: the layout of the chosen fields for the kind, with the title.
void BuildFirstLayout(TReportDef& report, const TDataRows& data, const QStringList& fields, QChar kind,
                      const QString& title);

} // namespace printing::designer
