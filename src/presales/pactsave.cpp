/*
 * Describes the sales contract to the shared pre-sales code and adds the contract's own checks.
 * PactMember hands over the table and column names, the line procedure's argument text and the
 * callbacks that supply numbers, values and the closing state statement; NewPactDraft ties a draft
 * to it. Before saving, ValidatePact runs the family's checks with the contract's inserted, and
 * these also rewrite cells into the form paLineValues later binds. The argument text, paLineValues
 * and the order of PactHeaderColumns form one contract with the procedure, so a change to one
 * needs the same change in the others.
 */
#include "presales/pactsave.h"

#include <algorithm>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "presales/presalessave.h"
#include "shared/tools/expiryrules.h"

namespace presales {

namespace {

// The index is the grid column: entry 8 is Num because pactcol::Num is 8. Entry 0 is the
// row-number column, which has no role, so Count_ fills its place. The assertion below catches a
// missing or extra entry but not two that are swapped.
constexpr LineRole kPactColumnRoles[] = {
    LineRole::Count_,    LineRole::BarNo,     LineRole::GoodsId,   LineRole::GoodsName, LineRole::Pattern,
    LineRole::Unit,      LineRole::Color,     LineRole::RemainNum, LineRole::Num,       LineRole::RefPrice,
    LineRole::Agio,      LineRole::UnitPrice, LineRole::Amt,       LineRole::FitPrice,  LineRole::Origin,
    LineRole::ValidDate, LineRole::InINum,    LineRole::OddNum,    LineRole::RowRemark, LineRole::LineKey,
};
static_assert(std::size(kPactColumnRoles) == pactcol::Count);

// A null QString would be bound as SQL NULL; this turns it into an empty text that is not null.
QString paText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QVariant paBizType(const QString& id)
{
    // A blank type is bound as NULL rather than 0. Text that is not a whole number becomes 0, as
    // toInt does on failure.
    const QString t = id.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toInt());
}

QString paNumberSql(const QDate& date) { return TDBVarNumbering::NewPactNoSql(date); }

// The customer's prefix when the system numbers so; else the unit's format (Firebird: the line
// procedure numbers the first line by it).
QString paDraftNumberSql(const PresalesDraft& d)
{
    if (SysPara.PactFmtClient.trimmed() == QLatin1String("Y"))
        return TDBVarNumbering::NewClientPactNoSql(d.clientId2, d.date);
    return core::ActiveIsFirebird() ? QString() : TDBVarNumbering::NewPactNoSql(d.date);
}

// The delivery date as stored: Firebird keeps a blank one as the dialect's empty date.
QVariant paDeliverDate(const DocLine& l)
{
    const QString t = l.text(LineRole::ValidDate).trimmed();
    // The dialect is not asked here, so a cell that paDeliverDates left blank is still written as
    // the empty date.
    return t.isEmpty() ? QString::fromLatin1(kPactEmptyDate) : t;
}

// P_APACT's arguments: 'A', unit, 0, number, name, date, place, supplier, business type,
// category, customer, delivery date, 0, goods, quantity, 0, price, discount, unit price, line
// remark, responsible person, total, the transport values and clauses in their column order,
// the empty valid date, operator, entry date, remark and the state.
QVariantList paLineValues(const PresalesDraft& d, const DocLine& l, const QVariant& number, double sum)
{
    // The values are positional, one for each question mark in PactMember's argument text; the 'A'
    // and the three zeros stand in that text as literals and must not be added here. There are 18
    // values in this list, 14 from the loop and 5 after it, 37 in all.
    QVariantList v{d.unit,
                   number,
                   paText(PactText(d, QStringLiteral("Pact_Name"))),
                   d.date,
                   paText(PactText(d, QStringLiteral("Pact_Addr"))),
                   paText(PactText(d, QStringLiteral("SupplierCom_ID"))),
                   paBizType(d.bizTypeId),
                   paText(d.clientTypeId),
                   paText(d.clientId2),
                   paDeliverDate(l),
                   l.text(LineRole::GoodsId).trimmed(),
                   l.num(LineRole::Num),
                   l.num(LineRole::RefPrice),
                   l.num(LineRole::Agio),
                   l.num(LineRole::UnitPrice),
                   paText(l.text(LineRole::RowRemark)),
                   paText(d.dutyName),
                   sum};
    // The first three header columns (supplier, place, name) are bound above at their own
    // positions, so the loop starts at the fourth, Quali_Term. Reordering PactHeaderColumns would
    // shift values into the wrong arguments without any error here.
    for (const QString& c : PactHeaderColumns().mid(3)) {
        if (c == QLatin1String("TrafficMode_ID"))
            v << int(shared::CellNumber(PactText(d, c)));
        else if (c == QLatin1String("Traffic_Fee"))
            v << shared::CellNumber(PactText(d, c));
        else
            v << paText(PactText(d, c));
    }
    v << QString::fromLatin1(kPactEmptyDate) << d.inputMan << d.inputDate << paText(d.remark) << d.member->newState;
    return v;
}

void paAddState(SaveBatch& b, const PresalesDraft& d)
{
    AddDeliveryState(b, d, QStringLiteral("Deliver_Num"), QStringLiteral("P_APACT_STATE"));
}

// Delivery dates: a blank one stays blank (Firebird: the empty date), a typed one is expanded or
// refused; the delivered and remaining quantities normalised.
std::optional<Fault> paDeliverDates(PresalesCheckRun& r)
{
    PresalesDraft& d = r.d;
    for (int i = 0; i < d.lines.size(); ++i) {
        DocLine& l = d.lines[i];
        if (!l.has(LineRole::GoodsName))
            continue;
        const int row = l.row > 0 ? l.row : i + 1;
        for (LineRole role : {LineRole::InINum, LineRole::OddNum})
            l.set(role, TMVarsFormat::CheckNumText(l.text(role)));
        QString t = l.text(LineRole::ValidDate).trimmed();
        // The stored empty date counts as blank too, so a contract read back with 1900-01-01 is
        // not treated as having a typed date. Outside Firebird that cell is cleared again.
        if (t.isEmpty() || t == QLatin1String(kPactEmptyDate)) {
            l.set(LineRole::ValidDate, core::ActiveIsFirebird() ? QString::fromLatin1(kPactEmptyDate) : QString());
            continue;
        }
        if (!TMVarsFormat::ExpandDateText(t))
            return CellFault(MsgKind::Error, TMVarsFormat::DateErrMsg, row, pactcol::DeliverDate);
        l.set(LineRole::ValidDate, shared::CheckDateText(t));
    }
    return std::nullopt;
}

std::optional<Fault> paTraffic(PresalesCheckRun& r)
{
    // Both texts are bound as numbers by paLineValues, so they are normalised before the save;
    // this step refuses nothing.
    for (const QString& c : {QStringLiteral("TrafficMode_ID"), QStringLiteral("Traffic_Fee")})
        SetPactText(r.d, c, TMVarsFormat::CheckNumText(PactText(r.d, c)));
    return std::nullopt;
}

bool paStockAsked()
{
    // The question is dropped in one case: the warning is hidden with "Y" and OutArith is not "B".
    // With OutArith "B" it is asked even when the warning is hidden.
    return !(SysPara.HideOutStockWarn.trimmed() == QLatin1String("Y") && SysPara.OutArith.trimmed() != QLatin1String("B"));
}

std::optional<Fault> paStock(PresalesCheckRun& r)
{
    if (!paStockAsked())
        return std::nullopt;
    const PresalesDraft& d = r.d;
    for (int i = 0; i < d.lines.size(); ++i) {
        const DocLine& l = d.lines[i];
        const QString id = l.text(LineRole::GoodsId).trimmed();
        if (id.isEmpty() || id.toUpper().startsWith(QLatin1String("FW")))
            continue;
        // RemainNum is the stock cell as the draft holds it; no stock is read here. A quantity
        // equal to it passes, so 5 against 5 asks nothing and 6 against 5 asks.
        if (l.num(LineRole::Num) <= l.num(LineRole::RemainNum))
            continue;
        const int row = l.row > 0 ? l.row : i + 1;
        // Yes moves on to the next line, so a contract with three short lines can ask three times.
        // Any other answer ends the save at this line's stock cell.
        if (TMVarsMsg::AskWarning(PactStockQuestion(row, l)) != IDYES)
            return AnsweredFault({QString(), row, pactcol::Stock});
    }
    return std::nullopt;
}

}  // namespace

LineRole PactRoleOfColumn(int column)
{
    if (column < 1 || column >= pactcol::Count)
        return LineRole::Count_;
    return kPactColumnRoles[column];
}

int PactColumnOfRole(LineRole role)
{
    // The search starts at 1 so that the Count_ placeholder in column 0 is not matched. A role the
    // contract does not show gives 0, the row-number column.
    for (int c = 1; c < pactcol::Count; ++c)
        if (kPactColumnRoles[c] == role)
            return c;
    return 0;
}

const QStringList& PactHeaderColumns()
{
    // The order carries meaning: paLineValues skips the first three and binds the rest in this
    // sequence. NewPactDraft makes one header entry from each name, so a column added here reaches
    // both the draft and the procedure call.
    static const QStringList cols{
        QStringLiteral("SupplierCom_ID"), QStringLiteral("Pact_Addr"),    QStringLiteral("Pact_Name"),
        QStringLiteral("Quali_Term"),     QStringLiteral("Deliver_Addr"), QStringLiteral("TrafficMode_ID"),
        QStringLiteral("Traffic_Fee"),    QStringLiteral("Traffic_Desc"), QStringLiteral("Bad_Cacu"),
        QStringLiteral("Pack_Recy"),      QStringLiteral("Check_Doubt"),  QStringLiteral("Bak_Serve"),
        QStringLiteral("Settle_Term"),    QStringLiteral("Pact_Affix"),   QStringLiteral("Fell_Duty"),
        QStringLiteral("Bother_Solve"),   QStringLiteral("Other_Matter"),
    };
    return cols;
}

const QStringList& PactRememberedBoxes()
{
    // These are control names, the column names with an "e" in front. The supplier, transport mode
    // and fee are left out, and eDuty_Name is here although its value lives in the draft's
    // dutyName.
    static const QStringList boxes{
        QStringLiteral("ePact_Addr"),   QStringLiteral("ePact_Name"),    QStringLiteral("eDuty_Name"),
        QStringLiteral("eQuali_Term"),  QStringLiteral("eDeliver_Addr"), QStringLiteral("eTraffic_Desc"),
        QStringLiteral("eBad_Cacu"),    QStringLiteral("ePack_Recy"),    QStringLiteral("eCheck_Doubt"),
        QStringLiteral("eBak_Serve"),   QStringLiteral("eSettle_Term"),  QStringLiteral("ePact_Affix"),
        QStringLiteral("eFell_Duty"),   QStringLiteral("eBother_Solve"), QStringLiteral("eOther_Matter"),
    };
    return boxes;
}

const PresalesMember& PactMember()
{
    // Built once on first use and kept for the program's life, because drafts hold a pointer to
    // it. The first block is filled by position, so its entries must follow the order of
    // PresalesMember's fields.
    static const PresalesMember m = [] {
        PresalesMember p{QStringLiteral("aPact"),      QStringLiteral("V_aPact"),   QStringLiteral("Pact_No"),
                         QStringLiteral("Pact_Date"),  QStringLiteral("Pact_Num"),  QStringLiteral("Duty_Name"),
                         QStringLiteral("Pact_State"), QStringLiteral("P_APACT"),   QStringLiteral("N"),
                         QStringLiteral("合同编号"),   QStringLiteral("签订日期"),  QStringLiteral("需方"),
                         QStringLiteral("ePact_Date"), QStringLiteral("ePact_No"),  &paNumberSql,
                         QStringLiteral("('A', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         &paLineValues};
        p.lineCols = {{QStringLiteral("Deliver_Date"), LineRole::ValidDate}};
        p.addState = &paAddState;
        p.columnOf = &PactColumnOfRole;
        // The draft's number has its own statement because it may depend on the customer, while
        // paNumberSql takes nothing but the date.
        p.draftNumberSql = &paDraftNumberSql;
        p.newLineCols = {{QStringLiteral("Deliver_Num"), 0}};
        return p;
    }();
    return m;
}

PresalesDraft NewPactDraft()
{
    PresalesDraft d;
    d.member = &PactMember();
    for (const QString& c : PactHeaderColumns())
        d.extraCols.append({c, QString()});
    // Transport mode and fee are numbers: "0" until typed.
    SetPactText(d, QStringLiteral("TrafficMode_ID"), QStringLiteral("0"));
    SetPactText(d, QStringLiteral("Traffic_Fee"), QStringLiteral("0"));
    return d;
}

QString PactText(const PresalesDraft& d, const QString& column) { return HeaderText(d, column); }

void SetPactText(PresalesDraft& d, const QString& column, const QString& text) { SetHeaderText(d, column, text); }

QString PactStockQuestion(int row, const DocLine& line)
{
    return QStringLiteral("第") + QString::number(row) + QStringLiteral("行，") + line.text(LineRole::GoodsName)
           + QLatin1Char(' ') + line.text(LineRole::Pattern) + QStringLiteral(" 库存不足，确实要生成合同吗？");
}

QList<PresalesCheck> PactChecks()
{
    // The resulting order is: date, category, customer of category, business type, first line,
    // simple-mode records, customer, number, quantity total, transport values, header defaults,
    // lines, delivery dates, stock question.
    QList<PresalesCheck> checks = PresalesChecks();
    // The contract asks for its buyer before its number.
    const auto it = std::find_if(checks.begin(), checks.end(),
                                 [](const PresalesCheck& c) { return c.name == QLatin1String(check::NumberEmpty); });
    // The copy is taken before the erase, which would leave the iterator invalid. The family's
    // list must contain NumberEmpty, since the search result is used without a test for the end.
    const PresalesCheck number = *it;
    checks.erase(it);
    InsertCheckAfter(checks, QString::fromLatin1(check::Customer), number);
    InsertCheckAfter(checks, QString::fromLatin1(check::QuantityTotal), {QString::fromLatin1(check::PactTraffic), &paTraffic});
    InsertCheckAfter(checks, QString::fromLatin1(check::Lines), {QString::fromLatin1(check::PactDeliverDates), &paDeliverDates});
    // This must follow the insertion of PactDeliverDates, the name it looks for. The stock
    // question comes last so that the user is not asked about a contract that a plain input error
    // would refuse anyway.
    InsertCheckAfter(checks, QString::fromLatin1(check::PactDeliverDates), {QString::fromLatin1(check::PactStock), &paStock});
    return checks;
}

std::optional<Fault> ValidatePact(PresalesDraft& d, const PresalesCheckView& v)
{
    // The list is built once; settings such as HideOutStockWarn are read inside the checks, so a
    // change to them still takes effect on the next run.
    static const QList<PresalesCheck> checks = PactChecks();
    return ValidatePresales(checks, d, v);
}

}  // namespace presales
