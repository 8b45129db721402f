#include "purchasing/tbuyinvoicestat_f.h"

#include "core/tsyspara.h"
#include "purchasing/buyinvoicestat.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TBuyInvoiceStat_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TBuyInvoiceStat_F");
    d.baseSql = QStringLiteral(" select * from rInvoiceNum where 1=1 ");
    d.variant = shared::QueryVariant::NoDateRange;
    d.unitFilter = false;  // the run keeps to the unit
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, true, footer});
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    f("Client_ID", s("供应商编号"));
    f("Client_Name", s("供应商名称"), FieldKind::Text, QueryField::Count);
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"));
    f("Material_Pattern", s("规格型号"));
    f("PerOut_Num", s("入库数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_Num", s("开票数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_UnNum", s("未开票数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_BackNum", s("退票数量"), FieldKind::Real, QueryField::Sum);
    return d;
}

namespace {

shared::InvoiceStatWindow buyInvoiceStatWindow()
{
    shared::InvoiceStatWindow w;
    w.side = BuyInvoiceStatSide();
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
    rbInDate = rbLineDate;
    eInBeginDate = eLineBegin;
    eInEndDate = eLineEnd;
    eInvBeginDate = eInvoiceBegin;
    eInvEndDate = eInvoiceEnd;
    FormCreate();
}

} // namespace purchasing
