#include "printing/designer/tqrsmpageset_f.h"

namespace printing::designer {

TQRSMPageSet_F::TQRSMPageSet_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QRSMPageSet_F"));
    setWindowTitle(QStringLiteral("报表设置"));
}

TQRSMPageSet_F::~TQRSMPageSet_F() = default;

void TQRSMPageSet_F::SetReport(DesignDoc* doc)
{
    m_doc = doc;
    if (m_doc && m_doc->HasLayout())
        LoadFromReport();
}

void TQRSMPageSet_F::LoadFromReport() {}

bool TQRSMPageSet_F::ApplyToReport() { return true; }

} // namespace printing::designer
