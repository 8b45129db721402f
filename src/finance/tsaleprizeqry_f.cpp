/*
 * Builds the read-only declaration of a query over V_rSalePrize and the window that runs it. The
 * static declaration() goes to the TQueryForm base, giving it the SQL, the date field and the
 * column list before the window's own body runs. The constructor then adds the note and the goods
 * command, calls FormCreate, and last narrows the base SQL to rows with a payment date.
 * declareSalePrizeQuery() registers a factory, so the window is built on demand by its form name.
 */
#include "finance/tsaleprizeqry_f.h"

#include <QDate>
#include <QLabel>
#include <QHBoxLayout>

#include "core/formregistry.h"
#include "core/hooks/masterdata.h"
#include "core/tdbvar_quote.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

// Runs while the base class is being constructed, so it must stay static and use no member of the
// window. GoodsTitle is read on each call; a changed title shows in the next window opened.
shared::QueryDeclaration TSalePrizeQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TSalePrizeQry_F");
    // The always-true condition lets later filters be added as plain " and ..." text, as the
    // constructor does.
    d.baseSql = QStringLiteral("select * from V_rSalePrize where 1=1");
    d.dateField = QStringLiteral("Give_Date");
    d.dateWord = QStringLiteral("发放日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    // Appends one column to d, so the order of the calls below is the order of d.fields.
    const auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                        QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, true, footer});
    };
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const FieldKind real = FieldKind::Real, date = FieldKind::Date;
    const QueryField::Footer sum = QueryField::Sum;
    f("Give_Date", s("发放日期"), date);
    f("C_Seller", s("业务员"));
    f("PerOut_Date", s("销售日期"), date, QueryField::Count);
    f("sGet_Date", s("回款日期"), date);
    f("Client_Name", s("客户"));
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"));
    f("MaterialUnit_Name", s("单位"));
    f("Material_Pattern", s("规格型号"));
    f("PerOut_Num", s("数量"), real, sum);
    // A unit price has no footer, since a sum of prices would mean nothing.
    f("Out_UnitPrice", s("单价"), real);
    f("SellAmt", s("销售金额"), real, sum);
    f("Tax_Amt", s("税款"), real, sum);
    f("Cost_Amt", s("低价"), real, sum);
    f("IsFixAmt", s("按固定金额提成"));
    f("DeDuct_Amt", s("提成"), real, sum);
    f("Award_Amt", s("奖励"), real, sum);
    f("Forfeit_Amt", s("罚款"), real, sum);
    f("Real_Amt", s("实提金额"), real, sum);
    f("Back_Amt", s("退还金额"), real, sum);
    f("Pay_Amt", s("支付现金总额"), real, sum);
    f("Seller_Sign", s("本人确认"));
    f("Leader_Sign", s("领导审批"));
    f("Deposit_Amt", s("发押金情况"), real, sum);
    f("Remark", s("备注"));
    f("Input_Man", s("录入人"));
    f("Input_Date", s("录入日期"), date);
    f("ListNo", s("序号"), FieldKind::Number);
    return d;
}

TSalePrizeQry_F::TSalePrizeQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    lNote = new QLabel(QStringLiteral("发放日期不为空时表示提成已发！"), Panel1);
    lNote->setObjectName(QStringLiteral("lNote"));
    commandRow()->addWidget(lNote);

    shared::AddQueryItem(this, gridMenu(), "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {}, {});
    shared::QueryCommand goodsRecord;
    goodsRecord.control = QStringLiteral("NMaterial");
    goodsRecord.caption = SysPara.GoodsTitle + QStringLiteral("字典");
    // Reads the row at the moment of the command. An id starting with "FW" in either case, such as
    // "fw012", passes 'F'; any other id, an empty one included, passes 'M'.
    goodsRecord.run = [this] {
        const QString id = currentValue(QStringLiteral("Material_ID"));
        hooks::masterdata::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + lit(id) + QLatin1Char(' '),
                                     id.startsWith(QLatin1String("FW"), Qt::CaseInsensitive) ? QLatin1Char('F') : QLatin1Char('M'));
        return true;
    };
    addCommands({goodsRecord});
    FormCreate();
    // Paid rows only, on every way of listing ("显示所有记录" too): the view shows an unpaid row's
    // empty date as null, which fails "<>" as well.
    AppendBaseFilter({QStringLiteral(" and Give_Date<>? "), {QDate::fromString(SQLLang.EmptyDate, Qt::ISODate)}});
}

void declareSalePrizeQuery()
{
    // The name must stay equal to formName in declaration(). The owner becomes the Qt parent and
    // so deletes the window.
    FormRegistry::registerForm(QStringLiteral("TSalePrizeQry_F"),
                               [](QWidget* owner) { return new TSalePrizeQry_F(owner); });
}

} // namespace finance
