/*
 * Builds the statements that write a pre-sales draft and runs them, with table, column and
 * procedure names taken from the draft's member. The saver picks new or modified by the draft's
 * mode, and the two batch functions then pick the builder for the database dialect. The builders
 * walk the counted lines in order and append statements with bound values, so each column list
 * must stay in step with its value list. A new document's first line carries the total and the
 * others 0; a modification sets the total and the state after its lines are written.
 */
#include "presales/presalessave.h"

#include <algorithm>

#include "core/statement.h"
#include "core/tmvars_sql.h"

namespace presales {

namespace {

// Texts are stored as typed, an empty one as empty text rather than NULL.
QString psText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The business type as its int column takes it; blank stays NULL.
QVariant psBizType(const QString& id)
{
    const QString t = id.trimmed();
    // An invalid QVariant binds as NULL, so blank stays apart from 0: " 2 " gives 2, while a text
    // that is no number gives 0.
    return t.isEmpty() ? QVariant() : QVariant(t.toInt());
}

double psNum(const DocLine& l, LineRole role) { return l.num(role); }

QList<const DocLine*> psSavedLines(const PresalesDraft& d)
{
    // The pointers lead into d.lines, so the list is good only while the draft lives and its lines
    // stay unchanged.
    QList<const DocLine*> lines;
    for (const DocLine& l : d.lines)
        if (l.counts())
            lines.append(&l);
    return lines;
}

// Read from the draft's total text, not added up from the lines, so that text must be current when
// the draft is taken.
double psTotal(const PresalesDraft& d) { return shared::CellNumber(d.sumAmt); }

// The header's own columns and the member's line columns, named and valued alike.
QString psExtraNames(const PresalesDraft& d)
{
    // Each name brings its own leading comma, so the result can follow a column list directly and
    // is empty when there are no extra columns.
    QString s;
    for (const auto& [name, value] : d.extraCols)
        s += QLatin1Char(',') + name;
    for (const auto& [name, role] : d.member->lineCols)
        s += QLatin1Char(',') + name;
    return s;
}

void psAppendExtraValues(QVariantList& v, const PresalesDraft& d, const DocLine& l)
{
    // Same order as psExtraNames and the set list of psUpdate: header columns first, then line
    // columns. A change in one place alone would put values into the wrong columns.
    for (const auto& [name, value] : d.extraCols)
        v << psText(value);
    for (const auto& [name, role] : d.member->lineCols)
        v << psText(l.text(role));
}

QString psMarks(int n)
{
    // For n = 3 this gives ",?,?,?"; for 0 nothing.
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral(",?");
    return s;
}

// SQL Server: one new line under @NewNo, numbered within the document and the unit in the batch.
void psMsInsert(SaveBatch& b, const PresalesDraft& d, const DocLine& l, double sum)
{
    // Relies on @NewNo, @RowNo and @List_No being declared earlier in the batch, by psNewMs or
    // psModifyMs.
    const PresalesMember& m = *d.member;
    // RowNo counts within the document, List_No over the whole unit. After rows 1 to 3 the next
    // RowNo is 4; over no rows max gives NULL, NULL+1 stays NULL, and the line starts at 1. Both
    // are read again for each line, so a line sees the one inserted before it.
    b.add(QStringLiteral(" select @RowNo=max(RowNo)+1 from ") + m.table + QStringLiteral(" where ComUnit_ID=? and ")
              + m.numberCol + QStringLiteral("=@NewNo if (@RowNo is NULL) select @RowNo=1 "
                                             " select @List_No=max(List_No)+1 from ")
              + m.table + QStringLiteral(" where ComUnit_ID=? if (@List_No is NULL) select @List_No=1 "),
          {d.unit, d.unit});
    // In the order of the insert's column list, leaving out List_No, the number and RowNo, which
    // come from the batch variables.
    QVariantList v{d.unit,           d.date,           psBizType(d.bizTypeId),
                   psText(d.clientTypeId), psText(d.clientId2), l.text(LineRole::GoodsId).trimmed(),
                   psNum(l, LineRole::Num), psNum(l, LineRole::RefPrice), psNum(l, LineRole::Agio),
                   psNum(l, LineRole::UnitPrice), psText(l.text(LineRole::RowRemark)), psText(d.dutyName),
                   sum,              d.inputMan,       d.inputDate,
                   psText(d.remark)};
    psAppendExtraValues(v, d, l);
    QString onceNames;
    // These columns get the member's fixed values on insert only; psUpdate leaves them as they
    // are.
    for (const auto& [name, value] : m.newLineCols) {
        onceNames += QLatin1Char(',') + name;
        v << value;
    }
    // One placeholder for each name that psExtraNames and onceNames add; a miscount would make the
    // insert fail.
    const int extras = int(d.extraCols.size() + m.lineCols.size() + m.newLineCols.size());
    b.add(QStringLiteral(" insert into ") + m.table + QStringLiteral("(ComUnit_ID,List_No,") + m.numberCol + QLatin1Char(',')
              + m.dateCol + QStringLiteral(",oBizType_ID,ClientType_ID,Client_ID2,RowNo,Material_ID,") + m.numCol
              + QStringLiteral(",Retail_Price,Out_Agio,UnitPrice,Row_Remark,") + m.dutyCol
              + QStringLiteral(",Sum_Amt,Input_Man,Input_Date,Remark") + psExtraNames(d) + onceNames
              + QStringLiteral(") values(?,@List_No,@NewNo,?,?,?,?,@RowNo,?,?,?,?,?,?,?,?,?,?,?") + psMarks(extras)
              + QStringLiteral(")"),
          v);
}

// Firebird: one new line through the member's line procedure.
void psFbCall(SaveBatch& b, const PresalesDraft& d, const DocLine& l, const QVariant& number, double sum, bool numbers)
{
    const PresalesMember& m = *d.member;
    // The values are positional and must fit the placeholders in the member's lineCall.
    const QVariantList v = m.lineValues(d, l, number, sum);
    if (numbers)
        b.addNumber(QStringLiteral("select RLTNO from ") + m.lineProc + m.lineCall, v);
    else
        b.add(QStringLiteral("execute procedure ") + m.lineProc + m.lineCall, v);
}

SaveBatch psNewFb(const PresalesDraft& d)
{
    SaveBatch b;
    // A member numbering by more than the date numbers ahead of the first line.
    const QString numberSql = d.member->draftNumberSql ? d.member->draftNumberSql(d) : QString();
    // A blank statement means that the line procedure does the numbering when it stores the first
    // line.
    const bool numbered = !numberSql.trimmed().isEmpty();
    if (numbered)
        b.addNumber(numberSql);
    // Two flags, because numbering and total part ways: when the number was drawn ahead, no line
    // asks for one, yet the first line must still carry the total.
    bool first = !numbered;
    bool firstLine = true;
    for (const DocLine* l : psSavedLines(d)) {
        psFbCall(b, d, *l, first ? QVariant(QStringLiteral("")) : SaveBatch::number(), firstLine ? psTotal(d) : 0.0, first);
        first = false;
        firstLine = false;
    }
    return b;
}

SaveBatch psNewMs(const PresalesDraft& d)
{
    SaveBatch b;
    // The number statement has to stand first: the inserts use @NewNo, and only the other two
    // variables are declared here.
    b.addNumber(d.member->draftNumberSql ? d.member->draftNumberSql(d) : d.member->numberSql(d.date));
    b.add(QStringLiteral(" declare @RowNo int,@List_No int "));
    bool first = true;
    for (const DocLine* l : psSavedLines(d)) {
        psMsInsert(b, d, *l, first ? psTotal(d) : 0.0);
        first = false;
    }
    return b;
}

// A saved line's update by its key: the header values and the line's; the entry operator and
// date, the total and the state stay as stored.
void psUpdate(SaveBatch& b, const PresalesDraft& d, const DocLine& l)
{
    const PresalesMember& m = *d.member;
    QString set = QStringLiteral(" update ") + m.table + QStringLiteral(" set ") + m.dateCol
                  + QStringLiteral("=?,oBizType_ID=?,ClientType_ID=?,Client_ID2=?,Material_ID=?,") + m.numCol
                  + QStringLiteral("=?,Retail_Price=?,Out_Agio=?,UnitPrice=?,Row_Remark=?,") + m.dutyCol
                  + QStringLiteral("=?,Remark=?");
    for (const auto& [name, value] : d.extraCols)
        set += QLatin1Char(',') + name + QStringLiteral("=?");
    for (const auto& [name, role] : m.lineCols)
        set += QLatin1Char(',') + name + QStringLiteral("=?");
    QVariantList v{d.date, psBizType(d.bizTypeId), psText(d.clientTypeId), psText(d.clientId2),
                   l.text(LineRole::GoodsId).trimmed(), psNum(l, LineRole::Num), psNum(l, LineRole::RefPrice),
                   psNum(l, LineRole::Agio), psNum(l, LineRole::UnitPrice), psText(l.text(LineRole::RowRemark)),
                   psText(d.dutyName), psText(d.remark)};
    psAppendExtraValues(v, d, l);
    // The key values go last, as the where clause holds the last two placeholders.
    v << l.text(LineRole::LineKey).trimmed().toInt() << d.unit;
    b.add(set + QStringLiteral(" where List_No = ? and ComUnit_ID=? "), v);
}

void psModifyTail(SaveBatch& b, const PresalesDraft& d)
{
    const PresalesMember& m = *d.member;
    // Lines without a key are passed over here, because the callers have already inserted them.
    for (const DocLine* l : psSavedLines(d))
        if (l->has(LineRole::LineKey))
            psUpdate(b, d, *l);
    b.add(QStringLiteral(" update ") + m.table + QStringLiteral(" set Sum_Amt=? where ComUnit_ID=? and ") + m.numberCol
              + QStringLiteral("=? and RowNo=1 "),
          {psTotal(d), d.unit, d.number.trimmed()});
    // Last, so that the state is judged on the quantities as just updated and inserted.
    if (m.addState)
        m.addState(b, d);
}

SaveBatch psModifyFb(const PresalesDraft& d)
{
    SaveBatch b;
    // Added lines go in under the document's existing number, so there is none to read back. Their
    // sum is 0 because the tail writes the total to row 1.
    for (const DocLine* l : psSavedLines(d))
        if (!l->has(LineRole::LineKey))
            psFbCall(b, d, *l, d.number.trimmed(), 0.0, false);
    psModifyTail(b, d);
    return b;
}

SaveBatch psModifyMs(const PresalesDraft& d)
{
    SaveBatch b;
    const QList<const DocLine*> lines = psSavedLines(d);
    // The variables are needed by inserts only. They are declared once ahead of the loop, since
    // T-SQL refuses a second declaration in the same batch.
    if (std::any_of(lines.begin(), lines.end(), [](const DocLine* l) { return !l->has(LineRole::LineKey); })) {
        b.add(QStringLiteral(" declare @NewNo varchar(15),@RowNo int,@List_No int select @NewNo=? "), {d.number.trimmed()});
        for (const DocLine* l : lines)
            if (!l->has(LineRole::LineKey))
                psMsInsert(b, d, *l, 0.0);
    }
    psModifyTail(b, d);
    return b;
}

}  // namespace

QVariantList OutPriceLineValues(const PresalesDraft& d, const DocLine& l, const QVariant& number, double sum)
{
    return {d.unit,
            number,
            d.date,
            psBizType(d.bizTypeId),
            psText(d.clientTypeId),
            psText(d.clientId2),
            l.text(LineRole::GoodsId).trimmed(),
            psNum(l, LineRole::Num),
            psNum(l, LineRole::RefPrice),
            psNum(l, LineRole::Agio),
            psNum(l, LineRole::UnitPrice),
            psText(l.text(LineRole::RowRemark)),
            psText(d.dutyName),
            sum,
            d.inputMan,
            d.inputDate,
            psText(d.remark),
            d.member->newState};
}

void AddDeliveryState(SaveBatch& b, const PresalesDraft& d, const QString& doneCol, const QString& stateProc)
{
    const PresalesMember& m = *d.member;
    const QString no = d.number.trimmed();
    if (core::ActiveIsFirebird()) {
        b.add(QStringLiteral(" EXECUTE PROCEDURE ") + stateProc + QStringLiteral("('E', ?, ?, ?) "), {d.unit, no, psTotal(d)});
        return;
    }
    // Starts with "and", so it must follow an existing condition; hence the "where 1=1" in several
    // statements.
    const QString c = QStringLiteral(" and ComUnit_ID=? and ") + m.numberCol + QStringLiteral("=? ");
    auto set = [&](char st) {
        return QStringLiteral("  update ") + m.table + QStringLiteral(" set ") + m.stateCol + QStringLiteral("='")
               + QLatin1Char(st) + QStringLiteral("' where 1=1") + c;
    };
    QVariantList v;
    // The condition c occurs nine times in the statement below and takes two values each time.
    // Another use of c needs another round here.
    for (int i = 0; i < 9; ++i)
        v << d.unit << no;
    // The first branch that fits wins, so short goes before over: with 3 of 5 delivered on one
    // line and 6 of 5 on another, the state is 'G'. The closing "if" stands outside the chain and
    // runs after it, turning 'G' back to 'N' when the delivered sum is 0.
    b.add(QStringLiteral(" if not exists (select * from aOutMemo where 1=1 ") + c + QStringLiteral(")") + set('N')
              + QStringLiteral(" else if exists (select * from ") + m.table + QStringLiteral(" where ") + doneCol
              + QLatin1Char('<') + m.numCol + c + QStringLiteral(")") + set('G') + QStringLiteral(" else if exists (select * from ")
              + m.table + QStringLiteral(" where ") + doneCol + QLatin1Char('>') + m.numCol + c + QStringLiteral(")") + set('L')
              + QStringLiteral(" else") + set('E') + QStringLiteral(" if (select sum(") + doneCol + QStringLiteral(") from ")
              + m.table + QStringLiteral(" where 1=1 ") + c + QStringLiteral(")=0") + set('N'),
          v);
}

SaveBatch PresalesNewBatch(const PresalesDraft& d) { return core::ForDialect(&psNewFb, &psNewMs)(d); }

SaveBatch PresalesModifyBatch(const PresalesDraft& d) { return core::ForDialect(&psModifyFb, &psModifyMs)(d); }

QString SaveNewPresales(const PresalesDraft& d)
{
    QString no;
    // A draft without counted lines runs nothing and returns empty, which the saver treats as not
    // saved.
    if (psSavedLines(d).isEmpty() || !TMVarsSql::ExecSaveBatch(PresalesNewBatch(d), &no))
        return {};
    return no.trimmed();
}

bool SaveModifiedPresales(const PresalesDraft& d) { return TMVarsSql::ExecSaveBatch(PresalesModifyBatch(d)); }

std::optional<Fault> PresalesSaver::check(PresalesDraft& draft) { return ValidatePresales(m_checks, draft, m_view); }

shared::SaveResult PresalesSaver::save(PresalesDraft& draft)
{
    shared::SaveResult r;
    // 'E' marks a modification; every other mode saves a new document. The number is filled in
    // only after success, so a failed save returns it empty.
    if (draft.mode == QLatin1Char('E')) {
        if (SaveModifiedPresales(draft)) {
            r.status = shared::SaveStatus::Saved;
            r.number = draft.number.trimmed();
        }
        return r;
    }
    r.number = SaveNewPresales(draft);
    if (!r.number.isEmpty())
        r.status = shared::SaveStatus::Saved;
    return r;
}

}  // namespace presales
