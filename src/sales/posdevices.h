#pragma once
// The front desk's cash drawer and customer display (TZlVar). The drawer hangs on a printer or
// serial port (sales::posport) and may sit behind a password; the display is driven by the outside
// program "doscreen.exe" in the program folder, started through the shell seam.

#include <QByteArray>
#include <QString>

namespace sales {

// Opens the drawer: the password first (when asked for), then the pulse command and the extra line
// of CashBoxCMD on the port CashBoxPort. A port that cannot be written is reported, nothing more.
void OpenCashDrawer();
// True when the drawer must stay shut (NPForBox "Y" and no right password given).
bool AskDrawerPassword();
// Shows a code ("ZJ" total, "SX" cash taken, "ZL" change, "QL" clear, "CS" test) and amount on the
// customer display. 1 when done or not needed, 0 when the display program is missing.
int ShowCustomerDisplay(const QString& code, const QString& amount);

namespace posdevices {

// What the drawer port receives: ESC p 0 18 22, CR LF, then the extra line as its characters stand
// (left out when notNullLine and the line is blank).
QByteArray DrawerBytes(const QString& extraLine, bool notNullLine);
// The display program's code digit: "2" total and test, "3" cash, "4" change, "0" anything else.
QString DisplayCode(const QString& code);
// The display program's argument text: " " + code digit + " " + money text.
QString DisplayArgumentText(const QString& code, const QString& moneyText);
// The display program's full path.
QString DisplayProgram();

}  // namespace posdevices
}  // namespace sales
