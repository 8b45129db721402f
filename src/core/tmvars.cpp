#include "core/tmvars.h"

#include "core/tsyspara.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/setup.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

#include "core/inifile.h"

TMVars::TMVars(QObject* owner) : QObject(owner)
{
    // A fresh run's record: only the computer name, read by the splash window, comes before us.
    const QString computerName = Setup.ComputerName;
    Setup = TrSetup();
    Setup.ComputerName = computerName;

    SetOSFlag();
    Setup.ExeName = GetExeBaseName();
    Setup.AppPath = QFileInfo(ProgramPath()).absolutePath() + QLatin1Char('/');
    Setup.RootPath = ParentDir(Setup.AppPath);
    Setup.SysPath = GetSysDir();
    // Grid layouts and the skin file are written there (only for a program that knows its folder).
    if (!ProgramPath().isEmpty())
        QDir().mkpath(Setup.SysPath);
    Setup.LocalIP = GetLocalIP();

    // Window skin: the key and its two values are kept; style sheets stand in for the skin itself.
    Setup.SkinFlag = QFileInfo::exists(Setup.SysPath + QStringLiteral("/winsetacw1_.dll"));
    if (Setup.SkinFlag) {
        // TDBVar does not exist yet: read "APara.ini" directly, with ReadHoldIni's rules.
        const IniFile apara(Setup.AppPath + QStringLiteral("APara.ini"));
        QString style = apara.exists() ? apara.readString(QStringLiteral("Hold"), QStringLiteral("SoftSkinStyle"),
                                                          QStringLiteral("0"))
                                       : QString();
        if (style != QLatin1String("1"))
            style = QStringLiteral("0");
        SysPara.SoftSkinStyle = style;
    }

    CurOperator.GridColor = QColor(232, 232, 232);

    NewFormTitle.clear();
    UseFlagList = {QStringLiteral("使用"), QStringLiteral("禁用"), QStringLiteral("作废")};
    YesNoList = {QStringLiteral("是"), QStringLiteral("否")};
    OpenForms.clear();
    OpLogLines.clear();
    CurFuncCaption.clear();
    RptMaker.clear();
    RptDate.clear();

    DateOrder = QLatin1Char('C');
    DateSep = QLatin1Char('-');
    ThousandSep = QLatin1Char(',');
    DecimalSep = QLatin1Char('.');  // the program reads and writes numbers with '.' only
    SetDateOrder(1);
    ApplyDateFormat();

    const QDate today = QDate::currentDate();
    LogDateValue = today;
    LogDate = DateToText(today);
    const QDate logDate = StrToDateDef(LogDate);
    if (logDate.isValid())
        LogDateValue = logDate;

    SysDate.clear();
    RowValues.clear();
    AmtFmt = QStringLiteral("###,##0.00");
    AmtFmtPlain = QStringLiteral("#####0.00");
    NumFmt = QStringLiteral("0.##");
}

TMVars::~TMVars() = default;

void TMVars::SetDataFileExts()
{
    const bool fb = Setup.isFirebird();
    PrnInfor.CodeFileExt = fb ? QStringLiteral("daif") : QStringLiteral("dai");
    PrnInfor.DataFileExt = fb ? QStringLiteral("eptf") : QStringLiteral("ept");
    PrnInfor.DistFileExt = fb ? QStringLiteral("dtcf") : QStringLiteral("dtc");
    PrnInfor.BakFileExt = fb ? QStringLiteral("datf") : QStringLiteral("dat");
    PrnInfor.ZtFileExt = fb ? QStringLiteral("ztf") : QStringLiteral("zt");
}
