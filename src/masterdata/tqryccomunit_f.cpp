/*
 * Lists company units from the view V_cComUnit on the shared query form. The static declaration
 * names the fields, their captions and their kinds, and the constructor hands it to the base class
 * before the object's own body runs. FormCreate comes next, and only then are grid columns looked
 * up by field name to set the sort and the record counts.
 */
#include "masterdata/tqryccomunit_f.h"

#include "core/grid/tdatagrid.h"

using shared::FieldKind;
using shared::QueryField;

shared::QueryDeclaration TQrycComUnit_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQrycComUnit_F");
    d.baseSql = QStringLiteral(" select * from V_cComUnit where 1=1 ");
    d.unitFilter = false;
    d.ownRecords.clear();
    // Shorthand for plain text fields. A field that needs another kind or a footer is appended in
    // full instead, and the order of the calls is the order of the list.
    const auto text = [&d](const char* field, const QString& caption) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption});
    };
    text("ComUnit_ID", QStringLiteral("单位编号"));
    d.fields.append(QueryField{QStringLiteral("ComUnit_Name"), QStringLiteral("单位名称"), FieldKind::Text, true,
                               QueryField::Count});
    text("Com_Abbr", QStringLiteral("简码"));
    d.fields.append(QueryField{QStringLiteral("ClientType_Name"), QStringLiteral("单位级别"), FieldKind::Code});
    text("linkMan_Name", QStringLiteral("负责人"));
    text("Tel", QStringLiteral("联系电话"));
    text("Mobile", QStringLiteral("手机"));
    text("Post_Addr", QStringLiteral("通讯地址"));
    text("PostNo", QStringLiteral("邮编"));
    text("Web_Addr", QStringLiteral("网址"));
    text("E_Mail", QStringLiteral("E-Mail"));
    text("Fax", QStringLiteral("传真"));
    text("LeaguerCard_Pre", QStringLiteral("会员卡号前缀"));
    text("Report_Head", QStringLiteral("报表表头"));
    text("Client_Bank", QStringLiteral("开户行"));
    text("Bank_AccNo", QStringLiteral("银行帐号"));
    text("License_No", QStringLiteral("营业执照号"));
    text("Input_Man", QStringLiteral("录入人"));
    d.fields.append(QueryField{QStringLiteral("Input_Date"), QStringLiteral("录入日期"), FieldKind::Date});
    text("Remark", QStringLiteral("备注"));
    return d;
}

TQrycComUnit_F::TQrycComUnit_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    FormCreate();
    TDataGrid* g = grid();
    // A negative index means the grid has no such column; the sort is then skipped, as is the
    // footer format below.
    if (const int id = g->columnIndex(QStringLiteral("ComUnit_ID")); id >= 0)
        g->setColumnSort(id, true, false);
    if (const int name = g->columnIndex(QStringLiteral("ComUnit_Name")); name >= 0)
        g->setColumnFooterFormat(name, QStringLiteral("记录数  0"));
    g->addGroupSummary(QStringLiteral("ComUnit_ID"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
}
