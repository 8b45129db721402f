/*
 * Opens the shared payment query on its receipt side and adds two buttons that each launch a
 * report window, once the base constructor has created its own commands.
 */
#include "finance/tqrycome_f.h"

#include <QPushButton>

#include "shared/launchers/querylauncher.h"

namespace finance {

TQryCome_F::TQryCome_F(QWidget* parent) : TPaymentQuery(Side::Receipt, parent)
{
    btnSupplyStat = addCommand(QStringLiteral("btnSupplyStat"), QStringLiteral("客户欠款表&P"),
                               [this] { shared::OpenSupplyStat(this); });
    btnComSun = addCommand(QStringLiteral("btnComSun"), QStringLiteral("客户收款汇总表&P"),
                           [this] { shared::OpenQryComeSum(this); });
}

} // namespace finance
