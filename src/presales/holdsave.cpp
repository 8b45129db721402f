/*
 * Plugs the reservation into the shared pre-sales code through one static table of names, SQL text
 * and function pointers, plus a list of checks built on the family's own. A draft from
 * NewHoldDraft carries a pointer to that table and keeps the days and warehouse as header text.
 * ValidateHold runs the checks over the draft and may rewrite its texts in normalised form, so it
 * has to run before the line values are built for saving. Grid columns and line roles are
 * translated both ways through one array.
 */
#include "presales/holdsave.h"

#include <algorithm>
#include <iterator>

#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "presales/holdstock.h"
#include "presales/presalessave.h"
#include "shared/docentry/docline.h"

namespace presales {

namespace {

// The index is the grid column, so the order must follow holdcol exactly: index 15, OutHNum,
// carries InINum. Count_ at index 0 means that the row number column has no role.
constexpr LineRole kHoldColumnRoles[] = {
    LineRole::Count_,    LineRole::BarNo,     LineRole::GoodsId,   LineRole::GoodsName, LineRole::Pattern,
    LineRole::Unit,      LineRole::Color,     LineRole::RemainNum, LineRole::Num,       LineRole::RefPrice,
    LineRole::Agio,      LineRole::UnitPrice, LineRole::Amt,       LineRole::FitPrice,  LineRole::Origin,
    LineRole::InINum,    LineRole::OddNum,    LineRole::RowRemark, LineRole::LineKey,   LineRole::StoreId,
};
// Catches a missing or extra entry, but not two entries swapped.
static_assert(std::size(kHoldColumnRoles) == holdcol::Count);

QString hsNumberSql(const QDate& date) { return TDBVarNumbering::NewHoldNoSql(date); }

// The int columns as their procedure takes them (checked before any save).
int hsInt(const PresalesDraft& d, const char* column) { return HeaderText(d, QString::fromLatin1(column)).trimmed().toInt(); }

// P_AHOLD's arguments: the quotation's (unit, number, date, business type, category, customer,
// goods, quantity, price, discount, unit price, line remark, responsible person, total, operator,
// entry date, remark, state), then the days, held-out 0 and the warehouse.
QVariantList hsLineValues(const PresalesDraft& d, const DocLine& l, const QVariant& number, double sum)
{
    // The order matters: the days fill the last placeholder before the literal 0 in the member's
    // statement, and the warehouse the one after it.
    return OutPriceLineValues(d, l, number, sum) << hsInt(d, kHoldDays) << hsInt(d, kHoldStore);
}

void hsAddState(SaveBatch& b, const PresalesDraft& d)
{
    AddDeliveryState(b, d, QStringLiteral("OutH_Num"), QStringLiteral("P_AHOLD_STATE"));
}

std::optional<Fault> hsStore(PresalesCheckRun& r)
{
    // Blank and unknown warehouses get different messages. Text that is not a whole number also
    // ends in the second one, because HoldStoreName returns empty for it.
    const QString store = HeaderText(r.d, QString::fromLatin1(kHoldStore)).trimmed();
    if (store.isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("仓库不能为空！"), QStringLiteral("eStorePos_ID"));
    if (HoldStoreName(store).isEmpty())
        return ControlFault(MsgKind::Error, QStringLiteral("仓库输入错误！"), QStringLiteral("eStorePos_ID"));
    return std::nullopt;
}

std::optional<Fault> hsDays(PresalesCheckRun& r)
{
    const QString days = QString::fromLatin1(kHoldDays);
    // Never refuses; the text is written back so that hsInt later parses the normalised form.
    SetHeaderText(r.d, days, TMVarsFormat::CheckNumText(HeaderText(r.d, days)));
    return std::nullopt;
}

// A modified line may not hold less than sales-outs took of it already.
std::optional<Fault> hsOutNum(PresalesCheckRun& r)
{
    PresalesDraft& d = r.d;
    for (int i = 0; i < d.lines.size(); ++i) {
        DocLine& l = d.lines[i];
        if (!l.has(LineRole::GoodsName))
            continue;
        // Both texts are normalised in every mode, and before the comparison below reads InINum.
        for (LineRole role : {LineRole::InINum, LineRole::OddNum})
            l.set(role, TMVarsFormat::CheckNumText(l.text(role)));
        // Equality passes: with 5 already out, a quantity of 5 is accepted and 4 is refused. A
        // line without a positive row of its own is reported by its position, so index 2 gives row
        // 3.
        if (d.mode == QLatin1Char('E') && l.num(LineRole::InINum) > l.num(LineRole::Num))
            return CellFault(MsgKind::Warning, QStringLiteral("预留数量不能小于已出库数量！"), l.row > 0 ? l.row : i + 1,
                             holdcol::Num);
    }
    return std::nullopt;
}

std::optional<Fault> hsStock(PresalesCheckRun& r) { return CheckHoldStock(r.d); }

}  // namespace

LineRole HoldRoleOfColumn(int column)
{
    if (column < 1 || column >= holdcol::Count)
        return LineRole::Count_;
    return kHoldColumnRoles[column];
}

int HoldColumnOfRole(LineRole role)
{
    const auto* end = std::end(kHoldColumnRoles);
    const auto* at = std::find(std::begin(kHoldColumnRoles) + 1, end, role);
    // 0 stands for a role without a column, which is unambiguous because column 0 has no role.
    // StoreId, for example, gives 19.
    return at == end ? 0 : int(at - std::begin(kHoldColumnRoles));
}

const PresalesMember& HoldMember()
{
    // Built once and kept for the whole run, since drafts hold its address.
    static const PresalesMember m = [] {
        // The initialiser is positional, so its order must match the fields of PresalesMember. The
        // statement's 20 placeholders take the 18 quotation values, the days and the warehouse.
        PresalesMember p{QStringLiteral("aHold"),      QStringLiteral("V_aHold"),  QStringLiteral("Hold_No"),
                         QStringLiteral("Hold_Date"),  QStringLiteral("Hold_Num"), QStringLiteral("Duty_Name"),
                         QStringLiteral("Hold_State"), QStringLiteral("P_AHOLD"),  QStringLiteral("N"),
                         QStringLiteral("预留单号"),   QStringLiteral("预留日期"), QStringLiteral("客户"),
                         QStringLiteral("eHold_Date"), QStringLiteral("eHold_No"), &hsNumberSql,
                         QStringLiteral("('A', ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                         &hsLineValues};
        p.addState = &hsAddState;
        p.columnOf = &HoldColumnOfRole;
        p.newLineCols = {{QStringLiteral("Hold_State"), QStringLiteral("N")}, {QStringLiteral("OutH_Num"), 0}};
        return p;
    }();
    return m;
}

PresalesDraft NewHoldDraft(const QString& store, const QString& days)
{
    PresalesDraft d;
    d.member = &HoldMember();
    // Same keys as the checks and hsLineValues look up.
    d.extraCols = {{QString::fromLatin1(kHoldDays), days}, {QString::fromLatin1(kHoldStore), store}};
    return d;
}

QList<PresalesCheck> HoldChecks()
{
    QList<PresalesCheck> checks = PresalesChecks();
    InsertCheckAfter(checks, QString::fromLatin1(check::NumberEmpty), {QString::fromLatin1(check::HoldStore), &hsStore});
    InsertCheckAfter(checks, QString::fromLatin1(check::HeaderDefaults), {QString::fromLatin1(check::HoldDays), &hsDays});
    InsertCheckAfter(checks, QString::fromLatin1(check::Lines), {QString::fromLatin1(check::HoldOutNum), &hsOutNum});
    // Must follow the insertion above, whose check is the anchor here.
    InsertCheckAfter(checks, QString::fromLatin1(check::HoldOutNum), {QString::fromLatin1(check::HoldStock), &hsStock});
    return checks;
}

std::optional<Fault> ValidateHold(PresalesDraft& d, const PresalesCheckView& v)
{
    static const QList<PresalesCheck> checks = HoldChecks();
    return ValidatePresales(checks, d, v);
}

QString HoldStoreName(const QString& id)
{
    bool ok = false;
    // Text that does not parse returns empty without a query.
    const int store = id.trimmed().toInt(&ok);
    if (!ok)
        return {};
    return TMVarsSql::SqlText(QStringLiteral("select StorePos_Name from aStorePos where ComUnit_ID=? and StorePos_ID=?"),
                              {TDBVarUnit::CurComUnit_ID, store})
        .trimmed();
}

}  // namespace presales
