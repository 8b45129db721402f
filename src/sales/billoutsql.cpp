/*
 * Turns a list of wanted field names into select statements over aOutMemo, writing only the joins
 * those fields need. billOutSelect() does the translation for both public builders.
 * BillOutDocumentSql() gives one row per document and ends in an open where clause, to which
 * conditions such as those of OutKindFilter() can be appended. BillOutLineSql() gives a finished
 * statement for the lines of one document.
 */
#include "sales/billoutsql.h"

#include <QDate>
#include <QHash>
#include <algorithm>

#include "core/statement.h"
#include "core/tsqllang.h"

namespace sales {

namespace {

// A column of the lists: its expression over aOutMemo a and the joins its name needs, in order.
struct BillOutColumn {
    const char* field;
    QString expr;
    QStringList joins;
};

// The branches of one case expression pass the same length, that of its longest word: "通过" has two
// characters but is passed 3 because "不通过" has three.
QString billOutWord(const char* text, int length)
{
    return core::Statement(QStringLiteral("FixedWord"), {QString::fromUtf8(text), QString::number(length)});
}

// A date column without the stored empty date.
QString billOutDate(const char* column)
{
    return core::Statement(QStringLiteral("BillOutDate"), {QLatin1String(column)});
}

// Each text starts with a blank so that it can be strung straight after the table name. Outer
// joins keep a row whose lookup entry is missing, with a null name. Several conditions read
// columns of m, so they work only when m is joined before them.
const QHash<QString, QString>& billOutJoins()
{
    static const QHash<QString, QString> joins{
        {"m", " left outer join aMaterial m on m.Material_ID = a.Material_ID"},
        {"b", " left outer join cMaterialBigType b on b.MaterialBigType_ID = m.Material_BigType"},
        {"t", " left outer join cMaterialTinyType t on t.MaterialBigType_ID = m.Material_BigType"
              " and t.MidType_ID = m.MidType_ID and t.MaterialTinyType_ID = m.Material_TinyType"},
        {"md", " left outer join cMidType md on md.MaterialBigType_ID = m.Material_BigType and md.MidType_ID = m.MidType_ID"},
        {"u", " left outer join cMaterialUnit u on u.MaterialUnit_ID = m.Material_Unit"},
        {"co", " left outer join cColor co on co.Color_ID = m.Color_ID"},
        {"rt", " left outer join cReagentType rt on rt.ReagentType_ID = m.ReagentType_ID"},
        {"ct", " left outer join cClientType ct on ct.ClientType_ID = a.ClientType_ID"},
        {"sp", " left outer join aStorePos sp on sp.StorePos_ID = a.OStorePos_ID and sp.ComUnit_ID = a.ComUnit_ID"},
        {"am", " left outer join cAmtMode am on am.AmtMode_ID = a.AmtMode_ID"},
        {"ob", " left outer join coBillType ob on ob.oBillType_ID = a.oBillType_ID"},
        {"oz", " left outer join coBizType oz on oz.oBizType_ID = a.oBizType_ID"},
        {"tm", " left outer join cTrafficMode tm on tm.TrafficMode_ID = a.TrafficMode_ID"},
    };
    return joins;
}
// The order the joins are written in (the goods before what hangs on them).
const char* const kBillOutJoinOrder[] = {"m", "b", "t", "md", "u", "co", "rt", "ct", "sp", "am", "ob", "oz", "tm"};

// Every column the lists know that is not a plain column of aOutMemo.
QList<BillOutColumn> billOutColumns()
{
    // A unit price of 0 falls back to the goods' cost price, so each expression using this must
    // list m. With Unit_Price 0, Cost_Price 8 and PerOut_Num 3, In_Amt is 24; with Unit_Price 7 it
    // is 21. At Out_UnitPrice 10 and fees of 1 in total, Profit_Amt in the first case is 3 * (10 -
    // 8) - 1 = 5.
    const QString cost = QStringLiteral("case a.Unit_Price when 0 then m.Cost_Price else a.Unit_Price end");
    // A column must list every alias on its path, not just the one it reads: MaterialUnit_Name
    // needs m as well as u, because the join of u refers to m.
    return {
        {"ClientType_Name", QStringLiteral("ct.ClientType_Name"), {"ct"}},
        {"StorePos_Name", QStringLiteral("sp.StorePos_Name"), {"sp"}},
        {"AmtMode_Name", QStringLiteral("am.AmtMode_Name"), {"am"}},
        {"oBillType_Name", QStringLiteral("ob.oBillType_Name"), {"ob"}},
        {"oBizType_Name", QStringLiteral("oz.oBizType_Name"), {"oz"}},
        {"TrafficMode_Name", QStringLiteral("tm.TrafficMode_Name"), {"tm"}},
        {"Owe_Amt", QStringLiteral("a.OShould_Amt - a.OReal_Amt"), {}},
        {"DuePay_Date", QStringLiteral("a.PerOut_Date + a.Get_Days"), {}},
        {"Audit_Date", billOutDate("a.Audit_Date"), {}},
        {"Settle_Date", billOutDate("a.Settle_Date"), {}},
        {"Valid_Date", billOutDate("a.Valid_Date"), {}},
        {"Create_Date", billOutDate("a.Create_Date"), {}},
        {"Audit_State",
         QStringLiteral("case a.Audit_State when 'V' then %1 when 'U' then %2 when 'D' then %3 else %4 end")
             .arg(billOutWord("通过", 3), billOutWord("不通过", 3), billOutWord("不需审", 3), billOutWord("未审核", 3)),
         {}},
        {"CurState",
         QStringLiteral("case a.CurState when 'S' then %1 when 'L' then %2 else %3 end")
             .arg(billOutWord("已结算", 3), billOutWord("零售", 3), billOutWord("领料", 3)),
         {}},
        {"Traffic_ToAmt", QStringLiteral("case a.Traffic_ToAmt when 'Y' then %1 else '' end").arg(billOutWord("是", 1)), {}},
        {"IS_Invoice", QStringLiteral("case a.IS_InVoice when 'Y' then %1 else '' end").arg(billOutWord("是", 1)), {}},
        {"InvoiceState",
         QStringLiteral("case a.InVoiceState when 'A' then %1 when 'B' then %2 else %3 end")
             .arg(billOutWord("全部开票", 4), billOutWord("部分开票", 4), billOutWord("未开票", 4)),
         {}},
        {"Material_Name", QStringLiteral("m.Material_Name"), {"m"}},
        {"Material_Pattern", QStringLiteral("m.Material_Pattern"), {"m"}},
        {"Create_Addr", QStringLiteral("m.Create_Addr"), {"m"}},
        {"Bar_No", QStringLiteral("m.Bar_No"), {"m"}},
        {"IsAgentSale",
         QStringLiteral("case m.IsAgentSale when %1 then %1 else %2 end").arg(billOutWord("是", 1), billOutWord("否", 1)),
         {"m"}},
        {"MaterialUnit_Name", QStringLiteral("u.MaterialUnit_Name"), {"m", "u"}},
        {"Color_Name", QStringLiteral("co.Color_Name"), {"m", "co"}},
        {"ReagentType_Name", QStringLiteral("rt.ReagentType_Name"), {"m", "rt"}},
        {"MaterialBigType_Name", QStringLiteral("b.MaterialBigType_Name"), {"m", "b"}},
        {"MaterialTinyType_Name", QStringLiteral("t.MaterialTinyType_Name"), {"m", "t"}},
        {"MidType_Name", QStringLiteral("md.MidType_Name"), {"m", "md"}},
        {"Sell_Amt", QStringLiteral("a.PerOut_Num * a.Retail_Price"), {}},
        {"FitPrice", QStringLiteral("(a.Retail_Price - a.Out_UnitPrice) * a.PerOut_Num"), {}},
        {"CurOut_Amt", QStringLiteral("a.PerOut_Num * a.Out_UnitPrice"), {}},
        {"In_Amt", QStringLiteral("(%1) * a.PerOut_Num").arg(cost), {"m"}},
        {"Profit_Amt", QStringLiteral("a.PerOut_Num * (a.Out_UnitPrice - (%1)) - a.CardFee - a.InvoiceFee").arg(cost), {"m"}},
    };
}

// "expr as Field, ..." for the fields, and the joins they need.
QString billOutSelect(const QStringList& fields, QString& joins)
{
    // The table is built once, on the first call, and the texts from core::Statement are kept from
    // then on. The joins argument is appended to, not cleared, so callers pass an empty string.
    static const QList<BillOutColumn> columns = billOutColumns();
    QStringList select;
    QStringList needed;
    for (const QString& f : fields) {
        const auto it = std::find_if(columns.begin(), columns.end(),
                                     [&f](const BillOutColumn& c) { return f.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0; });
        // An unknown name is taken for a plain column of aOutMemo, so a misspelt one shows up only
        // when the query runs.
        if (it == columns.end()) {
            select << QStringLiteral("a.") + f;
            continue;
        }
        // The alias is the name as the caller spelled it, so the outer select and the grid find
        // the field under that spelling.
        select << it->expr + QStringLiteral(" as ") + f;
        needed += it->joins;
    }
    // Walking the fixed order writes each join once and m before its dependants: Color_Name and
    // Material_Name collect m, co, m and yield the joins m, co. A new alias needs an entry both
    // here and in billOutJoins(), or its join is missing from the statement.
    for (const char* alias : kBillOutJoinOrder)
        if (needed.contains(QLatin1String(alias)))
            joins += billOutJoins().value(QString::fromLatin1(alias));
    return select.join(QLatin1Char(','));
}

} // namespace

// The condition starts with "and", so it needs a where clause before it. Letters are matched in
// upper case only; any other kind gives an empty text and thus no restriction.
QString OutKindFilter(QChar kind)
{
    switch (kind.unicode()) {
    case 'N': return QStringLiteral(" and oBillType_ID=1 ");
    case 'K': return QStringLiteral(" and oBillType_ID=2 ");
    case 'B': return QStringLiteral(" and oBillType_ID=3 ");
    case 'Y': return QStringLiteral(" and oBillType_ID=4 ");
    case 'D': return QStringLiteral(" and oBillType_ID=5 ");
    default: return {};
    }
}

// The inner select computes the fields and the outer one names them, so appended filters can use a
// computed name such as DuePay_Date directly. RowNo = 1 leaves one row per document, so goods
// columns show the first line's values. The field list must not be empty.
QString BillOutDocumentSql(const QStringList& fields)
{
    // The filters of the query name the unit, the kind, the own-records columns and the due date as well.
    QStringList inner = fields;
    // Added to the inner select only, so they can be filtered on without appearing in the result.
    // The check avoids a doubled column, which would make the name ambiguous outside.
    for (const char* f : {"ComUnit_ID", "oBillType_ID", "Input_Man", "Co_Seller", "DuePay_Date"})
        if (!inner.contains(QLatin1String(f), Qt::CaseInsensitive))
            inner << QString::fromLatin1(f);
    QString joins;
    const QString select = billOutSelect(inner, joins);
    return QStringLiteral(" select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from (select ") + select
        + QStringLiteral(" from aOutMemo a") + joins + QStringLiteral(" where a.RowNo = 1) h where 1=1 ");
}

// Bind the document number first, then the unit. The statement ends in its order by, so no further
// condition can be appended.
QString BillOutLineSql(const QStringList& fields)
{
    QString joins;
    const QString select = billOutSelect(fields, joins);
    return QStringLiteral(" select ") + select + QStringLiteral(" from aOutMemo a") + joins
        + QStringLiteral(" where a.OutBase_No = ? and a.ComUnit_ID = ? order by a.RowNo ");
}

// The limit is inclusive: business date the 10th with 5 days takes due dates up to the 15th,
// overdue ones included. After BillOutDocumentSql() the field list must name OShould_Amt and
// OReal_Amt, since of the columns used here only DuePay_Date is added there.
shared::SqlTerm CollectionWarningFilter(const QDate& businessDate, int days)
{
    return {QStringLiteral(" and DuePay_Date<=? and OShould_Amt>OReal_Amt "), {businessDate.addDays(days)}};
}

// Every number is followed by a comma, the last one too, so the caller has to add a closing value
// or cut it off. An empty list gives an empty text.
QString InvoiceListNumbers(const QStringList& numbers)
{
    QString out;
    for (const QString& n : numbers)
        out += SQLLang.Quote(n) + QLatin1Char(',');
    return out;
}

} // namespace sales
