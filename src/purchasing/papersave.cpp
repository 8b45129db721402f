/*
 * Turns a paper's draft into one SaveBatch of SQL texts with bound values and runs it, for
 * Firebird or SQL Server. PaperTable supplies the names that differ between order and receipt, and
 * ForDialect picks the builder, so the public functions hold no dialect code. PaperSaver sits on
 * top: check looks at a changed number, then save runs the new or the modify batch. The order
 * inside a batch matters, because later statements read what earlier ones wrote: the number comes
 * first, then the lines, then the state and total.
 */
#include "purchasing/papersave.h"

#include <QVariant>

#include <algorithm>

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace purchasing {

namespace {

// Texts are stored as typed, an empty one as empty text rather than NULL.
QString paperText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QVariantList paperCallValues(const PaperTable& t, const PaperDraft& d, const PaperLine& l, const QVariant& number,
                             double total)
{
    // QString::toInt gives 0 for an empty text, so a line without a warehouse is stored with
    // StorePos_ID 0.
    QVariantList v{d.unit, d.deliverDate, paperText(d.deliverAddr), number, d.supplierId, l.goodsId, l.num, l.price,
                   paperText(l.rowRemark), l.tax, PaperUnitPriceTax(l.price, l.tax), total, paperText(d.handler),
                   d.inputMan, d.inputDate, paperText(d.remark), l.storeId.toInt()};
    if (t.takesOverOrder)
        v << paperText(d.orderNo);
    v << d.docDate << paperText(d.selfNo);
    return v;
}

// SQL Server: one line insert; rowNo is an expression (the grid row, or @RowNo).
QString msPaperInsert(const PaperTable& t, const QString& rowNo)
{
    // List_No counts per unit over the whole table, not per paper: with 57 as the unit's highest,
    // this line becomes 58. max over no rows is NULL, hence the step that starts at 1. The text
    // uses @List_No without declaring it, so the batch must have declared it before the first
    // insert.
    return QStringLiteral(" select @List_No=max(List_No)+1 from ") + t.table
           + QStringLiteral(" where ComUnit_ID=? "
                            " if (@List_No is NULL) select @List_No=1 "
                            " insert into ")
           + t.table + QStringLiteral("(ComUnit_ID,List_No,Deliver_Date,Material_ID,RowNo,") + t.numberCol
           + QStringLiteral(",In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,SupplierCom_ID,Deliver_Addr,Remark,Input_Man,"
                            "Handle_Man,Should_Amt,Input_Date,Row_Remark,")
           + t.stateCol + QStringLiteral(",InI_Num,") + (t.takesOverOrder ? QStringLiteral("InDent_No,") : QString())
           + QStringLiteral("StorePos_ID,") + t.dateCol + QStringLiteral(",Self_No) values(?,@List_No,?,?,") + rowNo
           + QStringLiteral(",?,?,?,?,?,?,?,?,?,?,?,?,?,'N',0,") + (t.takesOverOrder ? QStringLiteral("?,") : QString())
           + QStringLiteral("?,?,?)");
}

// The unit stands twice at the front: once for the max(List_No) query and once for the inserted
// ComUnit_ID. The rest follows the column list of msPaperInsert, leaving out what that text writes
// itself (@List_No, the row number, 'N' and 0). That makes 20 values for an order and 21 for a
// receipt.
QVariantList msPaperValues(const PaperTable& t, const PaperDraft& d, const PaperLine& l, const QVariant& number,
                           double total)
{
    QVariantList v{d.unit, d.unit, d.deliverDate, l.goodsId, number, l.num, l.price, l.tax,
                   PaperUnitPriceTax(l.price, l.tax), d.supplierId, paperText(d.deliverAddr), paperText(d.remark),
                   d.inputMan, paperText(d.handler), total, d.inputDate, paperText(l.rowRemark)};
    if (t.takesOverOrder)
        v << paperText(d.orderNo);
    v << l.storeId.toInt() << d.docDate << paperText(d.selfNo);
    return v;
}

// The order a receipt took over is marked in the receipt's own save, so that a failed save leaves
// the order free to be taken over again.
void addOrderMark(SaveBatch& b, const PaperTable& t, const PaperDraft& d)
{
    // An order number of blanks counts as none. A modified receipt runs this again, which only
    // sets the same 'R' once more.
    if (t.takesOverOrder && !d.orderNo.trimmed().isEmpty())
        b.add(QStringLiteral(" update aIndent set Indent_State='R' where ComUnit_ID=? and Indent_No=? "),
              {d.unit, d.orderNo.trimmed()});
}

QString inDentNumberSql(const QDate& date) { return TDBVarNumbering::NewInDentNoSql(date); }
QString receiptNumberSql(const QDate& date) { return TDBVarNumbering::NewReceiptNoSql(date); }

} // namespace

// The table is a function-local static, so the reference stays valid for PaperSaver, which keeps
// it as a reference and not as a copy.
const PaperTable& InDentTable()
{
    static const PaperTable t{QStringLiteral("aIndent"), QStringLiteral("InDent_No"), QStringLiteral("InDent_Date"),
                              QStringLiteral("Indent_State"),
                              QStringLiteral("P_AINDENT('A', ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 0, ?, ?, ?)"),
                              QStringLiteral("P_AINDENT_STATE"), QStringLiteral("采购订单号"), false, &inDentNumberSql};
    return t;
}

const PaperTable& ReceiptTable()
{
    // The true near the end makes the builders bind orderNo, so this lineCall has one placeholder
    // more after 'N' than the order's. Flag and text have to change together.
    static const PaperTable t{QStringLiteral("aReceipt"), QStringLiteral("Receipt_No"), QStringLiteral("Receipt_Date"),
                              QStringLiteral("Receipt_State"),
                              QStringLiteral("P_aReceipt('A', ?, 0, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?)"),
                              QStringLiteral("P_aReceipt_STATE"), QStringLiteral("回执单号"), true, &receiptNumberSql};
    return t;
}

double PaperUnitPriceTax(double price, double tax)
{
    // The tax is a fraction: a price of 100 with tax 0.13 gives 113. Going through the formatted
    // text rounds the value to the money format before it is bound.
    return TMVarsFormat::SafeStrToFloat(TMVarsFormat::FormatAmtPlain(price * (1 + tax)));
}

namespace {

// Firebird: the line procedure, whose first call numbers the paper.
SaveBatch paperNewBatchFb(const PaperTable& t, const PaperDraft& d)
{
    // The first line is run as a select because its RLTNO result is the paper's new number. It
    // passes a null number, while the following lines pass SaveBatch::number(), which stands for
    // the number just drawn.
    SaveBatch b;
    bool first = true;
    for (const PaperLine& l : d.lines) {
        // The paper's total is stored once, on the first line, and the others get 0. Three lines
        // of a paper worth 300 therefore store 300, 0 and 0, and a sum over Should_Amt still gives
        // 300.
        const double total = first ? d.total : 0.0;
        if (first)
            b.addNumber(QStringLiteral("select RLTNO from ") + t.lineCall, paperCallValues(t, d, l, QString(), total));
        else
            b.add(QStringLiteral("execute procedure ") + t.lineCall, paperCallValues(t, d, l, SaveBatch::number(), total));
        first = false;
    }
    addOrderMark(b, t, d);
    return b;
}

// SQL Server: the numbering text, then each line's insert.
SaveBatch paperNewBatchMs(const PaperTable& t, const PaperDraft& d)
{
    SaveBatch b;
    // The number is drawn before the inserts that refer to it through SaveBatch::number(), and it
    // depends on the document date, not on the input date.
    b.addNumber(t.numberSql(d.docDate));
    // Declared once ahead of the loop, since T-SQL refuses a second declaration of the same
    // variable within a batch and every insert reuses it.
    b.add(QStringLiteral(" declare @List_No int "));
    bool first = true;
    for (const PaperLine& l : d.lines) {
        const double total = first ? d.total : 0.0;
        b.add(msPaperInsert(t, QString::number(l.row)), msPaperValues(t, d, l, SaveBatch::number(), total));
        first = false;
    }
    addOrderMark(b, t, d);
    return b;
}

// Firebird: the state procedure sets the state and the total.
void addPaperStateFb(SaveBatch& b, const PaperTable& t, const QString& unit, const QString& number, double total)
{
    b.add(QStringLiteral("execute procedure ") + t.stateProc + QStringLiteral("('E', ?, ?, ?)"), {unit, number, total});
}

// Does in plain SQL what the Firebird state procedure is called for. It reads the stored lines, so
// it has to follow the line changes in the batch.
void addPaperStateMs(SaveBatch& b, const PaperTable& t, const QString& unit, const QString& number, double total)
{
    // This condition holds two placeholders, unit and number, and each use of it needs one such
    // pair in the value list. It is applied to aAuditor as well, so numberCol must be a column
    // there too.
    const QString c = QStringLiteral(" and ComUnit_ID=? and ") + t.numberCol + QStringLiteral("=? ");
    const auto set = [&](const char* st) {
        return QStringLiteral("  update ") + t.table + QStringLiteral(" set ") + t.stateCol + QStringLiteral("='")
               + QLatin1String(st) + QStringLiteral("' where 1=1") + c;
    };
    // The condition occurs seven times, three in the tests and four in the updates, hence seven
    // pairs. One short line is enough for G even if another is over: 4 received of 10 beside 6 of
    // 5 gives G. L needs an excess and no short line, and E is left when all quantities agree.
    b.add(QStringLiteral(" if not exists (select * from aAuditor where 1=1 ") + c + QStringLiteral(")") + set("N")
              + QStringLiteral(" else if exists (select * from ") + t.table + QStringLiteral(" where InI_Num<In_Num") + c
              + QStringLiteral(")") + set("G") + QStringLiteral(" else if exists (select * from ") + t.table
              + QStringLiteral(" where InI_Num>In_Num") + c + QStringLiteral(")") + set("L") + QStringLiteral(" else")
              + set("E"),
          {unit, number, unit, number, unit, number, unit, number, unit, number, unit, number, unit, number});
    // Runs after the first choice and overrides it: a paper named by a stock-in line but with
    // received quantities adding up to 0 goes back to N.
    b.add(QStringLiteral(" if (select sum(InI_Num) from ") + t.table + QStringLiteral(" where 1=1 ") + c
              + QStringLiteral(")=0") + set("N"),
          {unit, number, unit, number});
    b.add(QStringLiteral(" update ") + t.table + QStringLiteral(" set Should_Amt=? where RowNo=1 ") + c, {total, unit, number});
}

// Saved lines first: they carry a changed number, so that new lines count after them.
void addSavedPaperLines(SaveBatch& b, const PaperTable& t, const PaperDraft& d)
{
    for (const PaperLine& l : d.lines) {
        if (l.lineKey.isEmpty())
            continue;
        // The line is found by its List_No within the unit, not by the paper's number, which this
        // very update may change. Goods, row number, input man and date, and a receipt's order
        // number are not in the list and stay as stored.
        b.add(QStringLiteral(" update ") + t.table + QStringLiteral(" set ") + t.numberCol
                  + QStringLiteral("=?,Deliver_Date=?,Deliver_Addr=?,In_Num=?,Unit_Price=?,Row_Remark=?,"
                                   "StorePos_ID=?,Tax_Rate=?,UnitPrice_Tax=?,SupplierCom_ID=?,Handle_Man=?,Remark=?,")
                  + t.dateCol + QStringLiteral("=?,Self_No=? where List_No = ? and ComUnit_ID=? "),
              {d.number, d.deliverDate, paperText(d.deliverAddr), l.num, l.price, paperText(l.rowRemark), l.storeId.toInt(),
               l.tax, PaperUnitPriceTax(l.price, l.tax), d.supplierId, paperText(d.handler), paperText(d.remark),
               d.docDate, paperText(d.selfNo), l.lineKey.toInt(), d.unit});
    }
}

// Firebird: new lines through the line procedure under the paper's number.
SaveBatch paperModifyBatchFb(const PaperTable& t, const PaperDraft& d)
{
    SaveBatch b;
    addSavedPaperLines(b, t, d);
    // These lines carry total 0 because addPaperStateFb passes the paper's total to the state
    // procedure afterwards.
    for (const PaperLine& l : d.lines)
        if (l.lineKey.isEmpty())
            b.add(QStringLiteral("execute procedure ") + t.lineCall, paperCallValues(t, d, l, d.number, 0.0));
    addPaperStateFb(b, t, d.unit, d.number, d.total);
    addOrderMark(b, t, d);
    return b;
}

// SQL Server: new lines numbered after the paper's stored ones in the batch.
SaveBatch paperModifyBatchMs(const PaperTable& t, const PaperDraft& d)
{
    SaveBatch b;
    // The variables are declared only when an insert will use them; a change of saved lines alone
    // needs neither.
    const bool newLines = std::any_of(d.lines.begin(), d.lines.end(), [](const PaperLine& l) { return l.lineKey.isEmpty(); });
    if (newLines)
        b.add(QStringLiteral(" declare @RowNo int,@List_No int "));
    addSavedPaperLines(b, t, d);
    for (const PaperLine& l : d.lines) {
        if (!l.lineKey.isEmpty())
            continue;
        // Read again for each new line, so that it sees the one inserted before: with stored rows
        // 1 to 3, two new lines become 4 and 5. It looks under d.number, which finds the stored
        // rows only because addSavedPaperLines has already moved them to a changed number.
        b.add(QStringLiteral(" select @RowNo=max(RowNo)+1 from ") + t.table + QStringLiteral(" where ComUnit_ID=? and ")
                  + t.numberCol + QStringLiteral("=? if (@RowNo is NULL) select @RowNo=1 "),
              {d.unit, d.number});
        b.add(msPaperInsert(t, QStringLiteral("@RowNo")), msPaperValues(t, d, l, d.number, 0.0));
    }
    addPaperStateMs(b, t, d.unit, d.number, d.total);
    addOrderMark(b, t, d);
    return b;
}

} // namespace

SaveBatch PaperNewBatch(const PaperTable& t, const PaperDraft& d)
{
    // The Firebird builder comes first and the SQL Server one second; both must keep the same
    // signature.
    return core::ForDialect(&paperNewBatchFb, &paperNewBatchMs)(t, d);
}

void AddPaperState(SaveBatch& b, const PaperTable& t, const QString& unit, const QString& number, double total)
{
    core::ForDialect(&addPaperStateFb, &addPaperStateMs)(b, t, unit, number, total);
}

SaveBatch PaperModifyBatch(const PaperTable& t, const PaperDraft& d)
{
    return core::ForDialect(&paperModifyBatchFb, &paperModifyBatchMs)(t, d);
}

SaveBatch PaperLineDeleteBatch(const PaperTable& t, const QString& unit, const QString& number, const QString& lineKey,
                               double total)
{
    SaveBatch b;
    // The key and the unit alone pick the line; the number serves the state that follows. That
    // state is worked out after the delete, so the removed line no longer counts in it.
    b.add(QStringLiteral("delete from ") + t.table + QStringLiteral(" where List_No = ? and ComUnit_ID=? "),
          {lineKey.toInt(), unit});
    AddPaperState(b, t, unit, number, total);
    return b;
}

QString PaperNumberRefusal(const PaperTable& t, const PaperDraft& d)
{
    // The number the paper was loaded with sets the longest length allowed: if it had 12
    // characters, 13 are refused and 12 or fewer go on to the next test.
    if (d.number.size() > d.loadedNo.size())
        return t.numberWord + QStringLiteral("不能大于") + QString::number(d.loadedNo.size()) + QStringLiteral("位！");
    // An unchanged number is not looked up, since the paper's own lines would be counted as a
    // duplicate. A query that fails refuses the number too, with the same message as one already
    // used.
    if (d.number != d.loadedNo) {
        QString n;
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from ") + t.table + QStringLiteral(" where ComUnit_ID =? and ")
                                        + t.numberCol + QStringLiteral("=?"),
                                    {d.unit, d.number}, n)
            || n.toInt() > 0)
            return QStringLiteral("此") + t.numberWord + QStringLiteral("已存在！");
    }
    return {};
}

QString SaveNewPaper(const PaperTable& t, const PaperDraft& draft)
{
    QString no;
    // A draft without lines is turned away before a batch is built, so no number is drawn for a
    // paper that would have no rows.
    if (draft.lines.isEmpty() || !TMVarsSql::ExecSaveBatch(PaperNewBatch(t, draft), &no))
        return {};
    return no.trimmed();
}

bool SaveModifiedPaper(const PaperTable& t, const PaperDraft& draft)
{
    return TMVarsSql::ExecSaveBatch(PaperModifyBatch(t, draft));
}

// A new paper has no number to test yet, as its save draws one. For a modified paper the fault
// names the number control, so that the message belongs to that field.
std::optional<Fault> PaperSaver::check(PaperDraft& draft)
{
    if (!m_modify)
        return std::nullopt;
    const QString refusal = PaperNumberRefusal(m_table, draft);
    if (refusal.isEmpty())
        return std::nullopt;
    return ControlFault(MsgKind::Warning, refusal, m_numberControl);
}

// On failure the result goes back without the Saved status. A new paper is recognised as saved by
// its non-empty number, a modified one by the batch's success, and it then reports the number from
// the draft.
shared::SaveResult PaperSaver::save(PaperDraft& draft)
{
    shared::SaveResult r;
    if (m_modify) {
        if (SaveModifiedPaper(m_table, draft)) {
            r.status = shared::SaveStatus::Saved;
            r.number = draft.number;
        }
        return r;
    }
    r.number = SaveNewPaper(m_table, draft);
    if (!r.number.isEmpty())
        r.status = shared::SaveStatus::Saved;
    return r;
}

} // namespace purchasing
