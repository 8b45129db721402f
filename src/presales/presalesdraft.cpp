/*
 * Holds the quotation's database names and message words, the mapping between grid columns and
 * line roles, and access to a draft's extra header columns. Shared code reaches the quotation's
 * numbering SQL and line values through the function pointers in its member record. Both mapping
 * directions read one table, so they stay in step.
 */
#include "presales/presalesdraft.h"

#include "core/tdbvar_numbering.h"
#include "presales/presalessave.h"

namespace presales {

namespace {

QString outPriceNumberSql(const QDate& date) { return TDBVarNumbering::NewPriceNoSql(date); }

// The index is the grid column number, so the order must follow the constants in col. Slot 0, the
// row numbers, holds Count_ as "no role".
constexpr LineRole kColumnRoles[] = {
    LineRole::Count_,    LineRole::BarNo,     LineRole::GoodsId, LineRole::GoodsName, LineRole::Pattern,
    LineRole::Unit,      LineRole::Color,     LineRole::RemainNum, LineRole::Num,     LineRole::RefPrice,
    LineRole::Agio,      LineRole::UnitPrice, LineRole::Amt,     LineRole::FitPrice,  LineRole::Origin,
    LineRole::RowRemark, LineRole::LineKey,
};

}  // namespace

// Static because a draft keeps a plain pointer to it. The placeholders in the line call must match
// the order of the values from OutPriceLineValues.
const PresalesMember& OutPriceMember()
{
    static const PresalesMember m{QStringLiteral("aOutPrice"),  QStringLiteral("V_aOutPrice"),
                                  QStringLiteral("Price_No"),   QStringLiteral("Price_Date"),
                                  QStringLiteral("Price_Num"),  QStringLiteral("Price_Name"),
                                  QStringLiteral("Price_State"), QStringLiteral("P_AOUTPRICE"),
                                  QStringLiteral("I"),          QStringLiteral("报价单号"),
                                  QStringLiteral("报价日期"),   QStringLiteral("客户"),
                                  QStringLiteral("ePrice_Date"), QStringLiteral("ePrice_No"),
                                  &outPriceNumberSql,
                                  QStringLiteral("('A', ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                                  &OutPriceLineValues};
    return m;
}

LineRole RoleOfColumn(int column)
{
    if (column < 1 || column >= int(std::size(kColumnRoles)))
        return LineRole::Count_;
    return kColumnRoles[column];
}

int ColumnOfRole(LineRole role)
{
    // Starts at 1, which leaves 0 free to mean "no such column".
    for (int c = 1; c < int(std::size(kColumnRoles)); ++c)
        if (kColumnRoles[c] == role)
            return c;
    return 0;
}

QString HeaderText(const PresalesDraft& d, const QString& column)
{
    for (const auto& [name, value] : d.extraCols)
        if (name == column)
            return value;
    return {};
}

void SetHeaderText(PresalesDraft& d, const QString& column, const QString& text)
{
    // Replacing in place keeps one entry per column; HeaderText would only find the first.
    for (auto& [name, value] : d.extraCols)
        if (name == column) {
            value = text;
            return;
        }
    d.extraCols.append({column, text});
}

}  // namespace presales
