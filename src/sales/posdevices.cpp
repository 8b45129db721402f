/*
 * Opens the cash drawer and feeds the customer display. The drawer path asks for the password when
 * the settings want one, builds the pulse bytes and writes them through posport. The display path
 * turns code and amount into arguments for a separate program, and may open the drawer on the way
 * when cash is taken.
 */
#include "sales/posdevices.h"

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tinputpwd_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "sales/posport.h"

namespace sales {

namespace {

bool isYes(const QString& value) { return value.trimmed() == QLatin1String("Y"); }

}  // namespace

namespace posdevices {

QByteArray DrawerBytes(const QString& extraLine, bool notNullLine)
{
    // The length is given because the command holds a zero byte, at which a plain C string would
    // end after two bytes.
    QByteArray bytes("\x1B\x70\x00\x12\x16\r\n", 7);
    // With notNullLine false a blank extra line still sends its CR LF.
    if (!notNullLine || !extraLine.trimmed().isEmpty())
        bytes += gbk::encode(extraLine) + "\r\n";
    return bytes;
}

QString DisplayCode(const QString& code)
{
    if (code == QLatin1String("ZJ") || code == QLatin1String("CS"))
        return QStringLiteral("2");
    if (code == QLatin1String("SX"))
        return QStringLiteral("3");
    if (code == QLatin1String("ZL"))
        return QStringLiteral("4");
    return QStringLiteral("0");
}

QString DisplayArgumentText(const QString& code, const QString& moneyText)
{
    // Code "SX" with "62.00" gives " 3 62.00"; ShowCustomerDisplay splits that into "3" and
    // "62.00", dropping the empty part before the first blank.
    return QLatin1Char(' ') + DisplayCode(code) + QLatin1Char(' ') + moneyText;
}

QString DisplayProgram() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("doscreen.exe")); }

}  // namespace posdevices

bool AskDrawerPassword()
{
    // The result is a refusal: false lets OpenCashDrawer go on.
    if (!isYes(SysPara.NPForBox))
        return false;
    TInputPwd_F dlg(FormRegistry::ownerWindow());
    dlg.Mode = QLatin1Char('C');
    dlg.setWindowTitle(QStringLiteral("钱箱密码"));
    dlg.lPrompt->setText(QStringLiteral("请输入开钱箱密码"));
    // Refused until a right password clears it: closing the dialog any other way keeps it shut.
    dlg.ResultFlag = true;
    FormRegistry::runModal(&dlg);
    return dlg.ResultFlag;
}

void OpenCashDrawer()
{
    if (AskDrawerPassword())
        return;
    const QString port = SysPara.CashBoxPort.trimmed();
    if (port.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请在参数设置->本机中设置开钱箱端口"));
        return;
    }
    QString why;
    if (!posport::Write(port, posdevices::DrawerBytes(SysPara.CashBoxCMD, isYes(SysPara.CashBoxNotNullLine)), &why))
        TMVarsMsg::ShowWarning(QStringLiteral("开钱箱时出错，请检查钱箱连接是否正常？\r\n错误: ") + why);
}

int ShowCustomerDisplay(const QString& code, const QString& amount)
{
    // The parameter dialog's test runs whether the display is switched on or not.
    if (!isYes(SysPara.UseClientScreen) && code != QLatin1String("CS"))
        return 1;
    // Comes after the test for a display in use, so with the display switched off this path leaves
    // the drawer alone. It comes before the test for the program, so a missing program does not
    // keep the drawer shut.
    if (isYes(SysPara.OpenCashOnCS) && code == QLatin1String("SX"))
        OpenCashDrawer();
    const QString money = TMVarsFormat::FormatAmtPlain(amount);
    const QString program = posdevices::DisplayProgram();
    if (!QFileInfo::exists(program)) {
        TMVarsMsg::ShowWarning(program + QStringLiteral("文件不存在,请将该文件拷贝到相应路径下"));
        return 0;
    }
    // The program reads its arguments as a command line splits them; it runs on its own, unwaited.
    outside()->startProgram(program, posdevices::DisplayArgumentText(code, money).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return 1;
}

}  // namespace sales
