/*
 * Registers the finance query windows at two levels: class names mapped to factories in the form
 * registry, and named openers whose rows carry a class name, a caption and a mode. The functions
 * hold no state of their own; they write into FormRegistry and the shared pay query declarations.
 * An opener row points to its window by the text of the class name, so that text and the
 * registered name have to stay identical. The three income openers share one window class and the
 * three expense openers another, told apart by the kind in the row.
 */
#include "finance/incomequeries.h"

#include <utility>

#include "core/formregistry.h"
#include "finance/tqrycome_f.h"
#include "finance/tqrycomesum_f.h"
#include "finance/tqrygoamt_f.h"
#include "finance/tqrysupplierget_f.h"
#include "finance/tqrysupplierpay_f.h"
#include "finance/tqryneedpay_f.h"
#include "finance/tqryshouldget_f.h"
#include "shared/launchers/financeopeners.h"

namespace finance {

void declareIncomeQueries()
{
    // The lambda defers construction: the window is made when the factory is called, with the
    // owner given then.
    FormRegistry::registerForm(QStringLiteral("TQrySupplierGet_F"), [](QWidget* owner) { return new TQrySupplierGet_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQrySupplierPay_F"), [](QWidget* owner) { return new TQrySupplierPay_F(owner); });
    // The receivables and payables queries open through their launchers (OpenQryShouldGet,
    // OpenQryNeedPay) by class name.
    FormRegistry::registerForm(QStringLiteral("TQryShouldGet_F"), [](QWidget* owner) { return new TQryShouldGet_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryNeedPay_F"), [](QWidget* owner) { return new TQryNeedPay_F(owner); });

    using shared::PayQueryOpen;
    using K = shared::PayQueryKind;
    // These repeat the names registered above letter for letter; the compiler cannot notice a
    // difference, since both are plain text.
    const QString get = QStringLiteral("TQrySupplierGet_F"), pay = QStringLiteral("TQrySupplierPay_F");
    // The income windows of other money and of one receipt's rows leave out the two statements.
    const QStringList incomeHidden{"btnSupplyStat", "btnComSun"};
    // A further mode of either window is a further row here, not a new class. The opener names are
    // ASCII, so fromLatin1 below converts them without loss.
    for (const auto& [name, row] : {
             std::pair{"OpenQrySupplierGetMemo", PayQueryOpen{"QrySupplierGetMemo_F", "CH", QStringLiteral("实收明细查询"),
                                                              get, K::Memo, true, {}}},
             std::pair{"OpenQrySupplierGetOther", PayQueryOpen{"QrySupplierGetOther_F", "CH", QStringLiteral("其它款项查询"),
                                                               get, K::Other, true, incomeHidden}},
             std::pair{"OpenQrySupplierGetLink", PayQueryOpen{"QrySupplierGetLink_F", "CH", QStringLiteral("关联业务明细"),
                                                              get, K::Link, true, incomeHidden}},
             std::pair{"OpenQrySupplierPayMemo", PayQueryOpen{"QrySupplierPayMemo_F", "CG", QStringLiteral("实付明细查询"),
                                                              pay, K::Memo, true, {}}},
             std::pair{"OpenQrySupplierPayOther", PayQueryOpen{"QrySupplierPayOther_F", "CG",
                                                               QStringLiteral("其它支出款项查询"), pay, K::Other, true, {}}},
             std::pair{"OpenQrySupplierPayLink", PayQueryOpen{"QrySupplierPayLink_F", "CG",
                                                              QStringLiteral("关联实付业务明细"), pay, K::Link, true, {}}},
         })
        shared::DeclarePayQuery(QString::fromLatin1(name), row);
}

void declarePaymentQueries()
{
    FormRegistry::registerForm(QStringLiteral("TQryCome_F"), [](QWidget* owner) { return new TQryCome_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryGoAmt_F"), [](QWidget* owner) { return new TQryGoAmt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TQryComeSum_F"), [](QWidget* owner) { return new TQryComeSum_F(owner); });
}

} // namespace finance
