/*
 * Runs the quotation window with nearly everything taken from TPresalesForm: outPriceNames()
 * supplies the captions and control names, the constructor gives base controls their local names,
 * and two overrides choose the print-out and the document query.
 */
#include "presales/toutprice_f.h"

#include <QPushButton>

#include "core/hooks/reports.h"
#include "shared/launchers/querylauncher.h"

namespace presales {

namespace {

PresalesFormNames outPriceNames()
{
    PresalesFormNames n;
    n.decl = {QStringLiteral("TOutPrice_F"), QStringLiteral("OutPrice_F"), QStringLiteral("OutPrice"),
              QStringLiteral("打印价目表&B")};
    n.decl.copyPreviousLine = false;
    n.decl.remainPicker = false;
    n.decl.pasteItem = false;
    n.member = &OutPriceMember();
    n.number = "ePrice_No";
    n.date = "ePrice_Date";
    n.state = "ePrice_State";
    n.duty = "ePrice_Name";
    n.printButton = "btnOutPrice";
    n.dutyCaption = QStringLiteral("负责人");
    n.kindWord = QStringLiteral("报价单");
    // Completes the hint that EditStateChanged() shows when SysPara.PermitOut is not Y.
    n.stockPermits = QStringLiteral("进行报价");
    return n;
}

}  // namespace

TOutPrice_F::TOutPrice_F(QWidget* parent) : TPresalesForm(outPriceNames(), parent)
{
    // Second names for base controls, which exist once the base constructor has run.
    ePrice_No = eNumber;
    ePrice_Date = eDocDate;
    ePrice_State = eState;
    ePrice_Name = eDuty;
    btnOutPrice = btnPrint;
}

void TOutPrice_F::Print(const QString& number)
{
    hooks::reports::PrintPriceList(QStringLiteral(" select * from V_aOutPrice where 1=1 "), number);
}

void TOutPrice_F::OpenDocumentQuery() { shared::OpenOutPriceQry(); }

}  // namespace presales
