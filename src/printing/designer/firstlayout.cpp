#include "printing/designer/firstlayout.h"

namespace printing::designer {

TReportDef NewReportDef() { return TReportDef(); }

TQRSMdata_F::TQRSMdata_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QRSMdata_F"));
    setWindowTitle(QStringLiteral("选择打印数据"));
}

TQRSMdata_F::~TQRSMdata_F() = default;

void TQRSMdata_F::SetDataSet(const TDataRows& data) { m_data = data; }

TSMQRListBuilder::TSMQRListBuilder(TReportDef& report, const TDataRows& data, QChar kind, const QString& title)
    : m_report(report), m_data(data), m_kind(kind), m_title(title)
{
}

void TSMQRListBuilder::Build() {}

void BuildFirstLayout(TReportDef& report, const TDataRows& data, const QStringList& fields, QChar kind,
                      const QString& title)
{
    TSMQRListBuilder builder(report, data, kind, title);
    builder.Fields = fields;
    builder.Build();
}

} // namespace printing::designer
