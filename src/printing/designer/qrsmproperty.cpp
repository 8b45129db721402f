#include "printing/designer/qrsmproperty.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace printing::designer {

TQRSMProperty::TQRSMProperty(DesignDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("pProperty"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(PageControl1);
}

TQRSMProperty::~TQRSMProperty() = default;

void TQRSMProperty::SetFields(const TDataRows&) {}

void TQRSMProperty::EditorSelectControl() {}

void TQRSMProperty::HideTabs() { PageControl1->setVisible(false); }

} // namespace printing::designer
