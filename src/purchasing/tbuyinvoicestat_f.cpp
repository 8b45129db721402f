/*
 * Configures the shared invoice statistics form for purchases. The declaration adds the supplier
 * columns and the quantity caption to the shared column set, and the window record names the side,
 * the offered fields and the date controls. After the base is constructed, the purchase names are
 * pointed at its controls.
 */
#include "purchasing/tbuyinvoicestat_f.h"

#include "core/tsyspara.h"
#include "purchasing/buyinvoicestat.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TBuyInvoiceStat_F::declaration()
{
    return shared::InvoiceStatDeclaration(
        QStringLiteral("TBuyInvoiceStat_F"),
        {{QStringLiteral("Client_ID"), QStringLiteral("供应商编号")},
         {QStringLiteral("Client_Name"), QStringLiteral("供应商名称"), FieldKind::Text, true, QueryField::Count}},
        QStringLiteral("入库数量"));
}

namespace {

shared::InvoiceStatWindow buyInvoiceStatWindow()
{
    shared::InvoiceStatWindow w;
    w.side = BuyInvoiceStatSide();
    w.offered = QStringList{"Client_ID",       "Client_Name", "Material_ID",   "Material_Name",  "Material_Pattern",
                            "PerOut_Num",      "InVoice_Num", "InVoice_UnNum", "InVoice_BackNum"};
    w.lineCaption = QStringLiteral("入库日期 从");
    w.lineRadio = QStringLiteral("rbInDate");
    w.lineBegin = QStringLiteral("eInBeginDate");
    w.lineEnd = QStringLiteral("eInEndDate");
    w.invoiceBegin = QStringLiteral("eInvBeginDate");
    w.invoiceEnd = QStringLiteral("eInvEndDate");
    w.statusLabel = QStringLiteral("lStat");
    return w;
}

} // namespace

TBuyInvoiceStat_F::TBuyInvoiceStat_F(QWidget* parent) : TInvoiceStatForm(declaration(), buyInvoiceStatWindow(), parent)
{
    // These are second names for the base's controls, not new widgets: a date set through
    // eInBeginDate is the one eLineBegin holds. They are assigned before FormCreate, since they
    // are null until then.
    rbInDate = rbLineDate;
    eInBeginDate = eLineBegin;
    eInEndDate = eLineEnd;
    eInvBeginDate = eInvoiceBegin;
    eInvEndDate = eInvoiceEnd;
    FormCreate();
}

} // namespace purchasing
