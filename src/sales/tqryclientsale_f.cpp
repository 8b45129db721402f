/*
 * Turns the customer-summary panel into one filter and reads the grouped sales statement with it.
 * The constructor hands the base class the column declaration and the box layout, then keeps
 * pointers to the boxes the base returns. filter() reads the panel afresh on each call, and both
 * the fixed condition and the statistics run go through it. m_ready links those two: until the
 * first statistics run the fixed condition matches no row.
 */
#include "sales/tqryclientsale_f.h"

#include <QCheckBox>

#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/grid/tquerymodel.h"
#include "core/tsyspara.h"

using shared::FieldKind;
using shared::QueryField;
using shared::SqlTerm;

namespace sales {

namespace {

shared::ClientSumLayout clientSaleLayout()
{
    shared::ClientSumLayout l;
    l.endDateBox = QStringLiteral("eStopDate");
    l.clientNameBox = QStringLiteral("pClient_Name");
    l.typeNameBox = QStringLiteral("pClientType_Name");
    l.sellerField = QStringLiteral("Co_Seller");
    return l;
}

} // namespace

shared::QueryDeclaration TQryClientSale_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryClientSale_F");
    d.baseSql = ClientSaleBaseSql();
    d.groupBy = ClientSaleGroupBy();
    d.unitFilter = false;  // the unit is one of the panel's filters
    d.ownRecords = {};
    d.field("ClientType_Name", "客户类别", FieldKind::Code);
    d.field("Client_Property", "客户属性", FieldKind::Code);
    d.field("Client_ID2", "客户编号", FieldKind::Code);
    d.field("Client_Name", "客户", FieldKind::Code, true, QueryField::Count);
    // Appended directly because the caption is chosen at run time: a set SellerTitle replaces the
    // default word.
    d.fields.append(QueryField{QStringLiteral("Co_Seller"),
                               SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle, FieldKind::Code});
    d.field("OShould_Amt", "销售金额", FieldKind::Real, true, QueryField::Sum);
    return d;
}

TQryClientSale_F::TQryClientSale_F(QWidget* parent) : TClientSumForm(declaration(), clientSaleLayout(), parent)
{
    eStopDate = endDateBox();
    pClient_Name = clientNameBox();
    pClientType_Name = typeNameBox();
    // Must exist before filter() is called, which reads the check without a null test.
    cbNoMove = new QCheckBox(QStringLiteral("不包含库间调拨"), pFilter);
    cbNoMove->setObjectName(QStringLiteral("cbNoMove"));
    addFilterControl(cbNoMove);
    FormCreate();
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("客户销售汇总表") : TMVarsForms::NewFormTitle);
    finishPanel();
    LoadLayouts({QStringLiteral("dxDBGrid1")});
}

ClientSaleFilter TQryClientSale_F::filter() const
{
    const shared::ClientSumPanel p = panel();
    ClientSaleFilter f;
    f.unit = TDBVarUnit::CurComUnit_ID;
    f.start = p.start;
    f.end = p.end;
    f.seller = p.seller;
    f.property = p.property;
    f.clientType = p.typeId;
    f.clientId = p.clientId;
    f.noTransfers = cbNoMove->isChecked();
    return f;
}

shared::SqlTerm TQryClientSale_F::FixedFilters() const
{
    // A false condition with no values keeps the statement valid while returning no rows.
    if (!m_ready)
        return {QStringLiteral(" and 1=0 "), {}};
    return ClientSaleFilterSql(filter());
}

// The property picker answers the property itself, which the condition then compares.
QString TQryClientSale_F::PickedValueName(const QString& fieldName, const QString& code, const QString& name) const
{
    return fieldName == QLatin1String("Client_Property") ? code : name;
}

// The summary's statement, read through its faster block (clientstat.h) while the grid's text is
// that statement's own; a narrowed text ("按所选内容查找") is read as it stands.
bool TQryClientSale_F::runStatistics()
{
    // Set before the read and kept even if open() fails, so FixedFilters() gives the real
    // conditions from here on.
    m_ready = true;
    const ClientSaleFilter f = filter();
    const SqlTerm plain = ClientSaleSql(f);
    // The lambda holds its own copies of the statement and the join, so it stays valid after this
    // method returns. Text and values must both match: the same text with another start date gets
    // no join.
    query()->setJoiner([plain, join = ClientSaleJoin(f)](const QString& sql, const QVariantList& values) {
        return sql == plain.sql && values == plain.values ? std::optional<TQueryModel::KeyedJoin>(join) : std::nullopt;
    });
    const bool ok = query()->open(plain.sql, plain.values);
    if (ok)
        UpdateCommandStates();
    return ok;
}

} // namespace sales
