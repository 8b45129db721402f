/*
 * Asks for the period of the daily sales report and passes it to RunDailySalesReport. The
 * constructor fills the boxes from the login date and the two hour files, Choices gathers them
 * into a TDailySales, and btnOKClick acts on the outcome. Accepting and rejecting both end in
 * done, which writes the hours back for the next opening.
 */
#include "printing/dialog/tbegindayrpt_f.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"

namespace printing {

namespace {

// An hour box over its stored hour: empty or unreadable is 12.
QSpinBox* dayRptHour(FormBuilder& b, const char* name, int low, int which)
{
    auto* e = b.make<QSpinBox>(name);
    // The spin box pulls a stored number into this range: 0 becomes 1 in the last-hour box, whose
    // low is 1, and 30 becomes 24 in both.
    e->setRange(low, 24);
    bool ok = false;
    const int hour = TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(which)).trimmed().toInt(&ok);
    e->setValue(ok ? hour : 12);
    return e;
}

} // namespace

TBeginDayRpt_F::TBeginDayRpt_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BeginDayRpt_F"));
    setWindowTitle(QStringLiteral("打印销售日报"));
    // An invalid login date gives way to today. With a login on the 10th the boxes open on the 8th
    // and the 9th.
    const QDate login = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    FormBuilder b(this);
    auto* times = new QHBoxLayout;
    eStartTime = b.dateEdit("eStartTime", QStringLiteral("统计时间"));
    eStartTime->setDate(login.addDays(-2));
    times->addWidget(b.lastLabel());
    times->addWidget(eStartTime);
    eHour1 = dayRptHour(b, "eHour1", 0, 1);
    times->addWidget(eHour1);
    eEndTime = b.dateEdit("eEndTime", QStringLiteral("时 至"));
    eEndTime->setDate(login.addDays(-1));
    times->addWidget(b.lastLabel());
    times->addWidget(eEndTime);
    eHour2 = dayRptHour(b, "eHour2", 1, 2);
    times->addWidget(eHour2);
    times->addWidget(new QLabel(QStringLiteral("时"), this));
    cbNotFW = b.checkBox("cbNotFW", QStringLiteral("不包含服务项目"));
    cbNotFW->setChecked(true);
    btnOK = b.button("btnOK", QStringLiteral("预览/打印&P"));
    btnCancel = b.button("btnCancel", QStringLiteral("取消&C"));

    auto* layout = new QVBoxLayout(this);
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
    // Only a shown report closes the dialog. Bad days move the focus to the last day, and any
    // other outcome leaves the dialog open as it is.
    switch (RunDailySalesReport(Choices())) {
    case TDailyOutcome::Shown: accept(); break;
    case TDailyOutcome::BadDays: eEndTime->setFocus(); break;
    default: break;
    }
}

void TBeginDayRpt_F::done(int result)
{
    // Saved before the base call and for every result, so a cancelled dialog keeps its hours too.
    TMVarsFiles::WriteTextFile(QString::number(eHour1->value()), HourFile(1));
    TMVarsFiles::WriteTextFile(QString::number(eHour2->value()), HourFile(2));
    QDialog::done(result);
}

} // namespace printing
