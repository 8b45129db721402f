#include "printing/dialog/tbegindayrpt_f.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "core/tmvars_forms.h"

namespace printing {

TBeginDayRpt_F::TBeginDayRpt_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BeginDayRpt_F"));
    setWindowTitle(QStringLiteral("打印销售日报"));
    auto* layout = new QVBoxLayout(this);
    cbOmitZeroRows = new QCheckBox(QStringLiteral("数量=0的不打印"), this);
    cbOmitZeroRows->setObjectName(QStringLiteral("cbOmitZeroRows"));
    layout->addWidget(cbOmitZeroRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbOmitZeroRows, &QCheckBox::toggled, this, [this](bool on) { m_omitZeroRows = on; });
    TMVarsForms::SetupFormLook(this);
}

void TBeginDayRpt_F::SetOmitZeroRows(bool omit)
{
    m_omitZeroRows = omit;
    cbOmitZeroRows->setChecked(omit);
}

QString TBeginDayRpt_F::ZeroRowsCondition() const
{
    return m_omitZeroRows ? QStringLiteral(" having sum(PerOut_Num)<>0 ") : QString();
}

} // namespace printing
