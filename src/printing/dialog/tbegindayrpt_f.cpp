#include "printing/dialog/tbegindayrpt_f.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"

namespace printing {

namespace {

template <class W>
W* dayRptMake(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDateEdit* dayRptDate(QWidget* parent, const char* name, const QDate& day)
{
    auto* e = dayRptMake<QDateEdit>(parent, name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(TMVarsFormat::ShortDateFormat);
    e->setDate(day);
    return e;
}

QSpinBox* dayRptHour(QWidget* parent, const char* name, int low, int which)
{
    auto* e = dayRptMake<QSpinBox>(parent, name);
    e->setRange(low, 24);
    bool ok = false;
    const QString stored = TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(which)).trimmed();
    const int hour = stored.toInt(&ok);
    e->setValue(ok ? hour : 12);  // an empty or unreadable hour is 12
    return e;
}

} // namespace

TBeginDayRpt_F::TBeginDayRpt_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BeginDayRpt_F"));
    setWindowTitle(QStringLiteral("打印销售日报"));
    const QDate login = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    eStartTime = dayRptDate(this, "eStartTime", login.addDays(-2));
    eHour1 = dayRptHour(this, "eHour1", 0, 1);
    eEndTime = dayRptDate(this, "eEndTime", login.addDays(-1));
    eHour2 = dayRptHour(this, "eHour2", 1, 2);
    cbNotFW = dayRptMake<QCheckBox>(this, "cbNotFW");
    cbNotFW->setText(QStringLiteral("不包含服务项目"));
    cbNotFW->setChecked(true);
    btnOK = dayRptMake<QPushButton>(this, "btnOK");
    btnOK->setText(QStringLiteral("预览/打印&P"));
    btnCancel = dayRptMake<QPushButton>(this, "btnCancel");
    btnCancel->setText(QStringLiteral("取消&C"));

    auto* layout = new QVBoxLayout(this);
    auto* times = new QHBoxLayout;
    times->addWidget(new QLabel(QStringLiteral("统计时间"), this));
    times->addWidget(eStartTime);
    times->addWidget(eHour1);
    times->addWidget(new QLabel(QStringLiteral("时 至"), this));
    times->addWidget(eEndTime);
    times->addWidget(eHour2);
    times->addWidget(new QLabel(QStringLiteral("时"), this));
    layout->addLayout(times);
    layout->addWidget(cbNotFW);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TBeginDayRpt_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TMVarsForms::SetupFormLook(this);
}

QString TBeginDayRpt_F::HourFile(int which)
{
    return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("DayRptHour%1.emd").arg(which));
}

TDailySales TBeginDayRpt_F::Choices() const
{
    TDailySales d;
    d.FirstDay = eStartTime->date();
    d.LastDay = eEndTime->date();
    d.FirstHour = eHour1->value();
    d.LastHour = eHour2->value();
    d.NotFW = cbNotFW->isChecked();
    d.OmitZero = m_omitZeroRows;
    return d;
}

void TBeginDayRpt_F::btnOKClick()
{
    switch (RunDailySalesReport(Choices())) {
    case TDailyOutcome::Shown: accept(); break;
    case TDailyOutcome::BadDays: eEndTime->setFocus(); break;
    default: break;
    }
}

void TBeginDayRpt_F::done(int result)
{
    TMVarsFiles::WriteTextFile(QString::number(eHour1->value()), HourFile(1));
    TMVarsFiles::WriteTextFile(QString::number(eHour2->value()), HourFile(2));
    QDialog::done(result);
}

} // namespace printing
