#include "printing/designer/tqrsmeditor_f.h"

#include "core/formregistry.h"

namespace printing {

TQRSMEditor_F::TQRSMEditor_F(TSMReport* report, QWidget* parent)
    : QDialog(parent), Report(report), m_doc(new designer::DesignDoc(this))
{
    setObjectName(QStringLiteral("QRSMEditor_F"));
    setWindowTitle(QStringLiteral("报表编辑器"));
}

TQRSMEditor_F::~TQRSMEditor_F() = default;

void TQRSMEditor_F::SetDataSet(const TDataRows& data) { m_data = data; }

void TQRSMEditor_F::LoadLayout(const TReportDef& layout) { m_doc->SetLayout(layout, true); }

void TQRSMEditor_F::RunModalMaximised()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    FormRegistry::runModal(this);
}

void TQRSMEditor_F::btnAllViewClick() {}

} // namespace printing
