/*
 * Each setting is the trimmed first line of its own small file: reading fills the struct file by
 * file, with a default for some, and saving writes the files one after another. Flags are stored
 * as "Y" or "N", and a first line other than a capital "Y" reads as false. Numbers stay text here;
 * the window converts them for its boxes.
 */
#include "reports/rptsettings.h"

#include "core/setup.h"
#include "core/tmvars_files.h"

namespace reports {

namespace {

QString settingFile(const char* name) { return TMVarsFiles::JoinPath(Setup.AppPath, QString::fromLatin1(name)); }

// A line of blanks counts as missing: "  " in "MonthNum.emd" gives "3".
QString settingOr(const char* name, const char* fallback)
{
    const QString v = TMVarsFiles::ReadFirstLine(settingFile(name)).trimmed();
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

bool settingTicked(const char* name) { return TMVarsFiles::ReadFirstLine(settingFile(name)).trimmed() == QLatin1String("Y"); }

void writeSetting(const QString& value, const char* name) { TMVarsFiles::WriteTextFile(value, settingFile(name)); }

QString yesNo(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

RptSettings ReadRptSettings()
{
    RptSettings s;
    s.acceptMan = TMVarsFiles::ReadFirstLine(settingFile("RptAcceptMan.emd")).trimmed();
    s.rptMan = TMVarsFiles::ReadFirstLine(settingFile("RptMan.emd")).trimmed();
    s.beginDay = settingOr("BeginDay.emd", "1");
    s.monthNum = settingOr("MonthNum.emd", "3");
    s.inDateWarnMonth = settingOr("InDateWarnMonth.emd", "3");
    s.viewCurKC = settingTicked("ViewCurKC.emd");
    s.costPriceFrom = ReadCostPriceFrom();
    return s;
}

bool ReadCostPriceFrom() { return settingTicked("CostPriceFrom.emd"); }

void SaveRptSettings(const RptSettings& s, bool costPriceShown)
{
    // While the box is hidden its state need not match the file, so the stored choice is left
    // alone.
    if (costPriceShown)
        writeSetting(yesNo(s.costPriceFrom), "CostPriceFrom.emd");
    writeSetting(yesNo(s.viewCurKC), "ViewCurKC.emd");
    writeSetting(s.rptMan, "RptMan.emd");
    writeSetting(s.acceptMan, "RptAcceptMan.emd");
    writeSetting(s.monthNum, "MonthNum.emd");
    writeSetting(s.beginDay, "BeginDay.emd");
    writeSetting(s.inDateWarnMonth, "InDateWarnMonth.emd");
}

} // namespace reports
