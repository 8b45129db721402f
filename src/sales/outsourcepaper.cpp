/*
 * Links a sales-out with the quotation, contract or reservation it was made from. In one direction
 * a draft is filled from the paper's lines; in the other, the save batch gets statements that put
 * the delivered quantities and the new state onto the paper. An action letter from paperAction
 * steers the write-back, and a StoredPaper tells which paper and goods the document held before,
 * so it has to be read before the save changes those rows. Two dialect branches apply these rules:
 * one through bound statements and procedure calls, the other through a single SQL Server text.
 */
#include "sales/outsourcepaper.h"

#include <QMap>
#include <QSqlQuery>
#include <QWidget>

#include "core/dbtransaction.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "sales/tzlvar_alloc.h"
#include "shared/docentry/docline.h"
#include "shared/launchers/openedwindow.h"

namespace sales {

namespace {

// The SQL Server side is one text without bound values, so its values go in as quoted literals.
QString paperQ(const QString& v) { return quoteSqlLiteral(v, false); }

// The goods of the filled lines with their total quantity and first line's store, in grid order.
struct GoodsSum {
    QString goods;
    double qty = 0;
    QString store;
};

QList<GoodsSum> goodsSums(const SalesOutDraft& d, const QStringList& alsoGoods)
{
    QList<GoodsSum> out;
    // Maps a goods code to its place in the list. The map itself sorts by code; the list is what
    // keeps the grid order.
    QMap<QString, int> at;
    for (const DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        const QString g = l.text(LineRole::GoodsId).trimmed();
        // Lines A 2 in store 01, B 1 and A 3 in store 02 give A 5 with store 01, then B 1.
        if (!at.contains(g)) {
            at.insert(g, out.size());
            out.append({g, 0, l.text(LineRole::StoreId).trimmed()});
        }
        out[at.value(g)].qty += shared::CellNumber(l.text(LineRole::Num));
    }
    // Goods the document held before but no longer has get an entry with quantity 0, so that their
    // earlier delivery is taken back. Without it the paper would go on counting them.
    for (const QString& g : alsoGoods) {
        if (!at.contains(g)) {
            at.insert(g, out.size());
            out.append({g, 0, QString()});
        }
    }
    return out;
}

double totalQty(const SalesOutDraft& d)
{
    // No filled line, or only zero quantities, gives exactly 0, which the quotation branches take
    // as nothing sold.
    double sum = 0;
    for (const DocLine& l : d.lines)
        if (l.counts())
            sum += shared::CellNumber(l.text(LineRole::Num));
    return sum;
}

struct PaperTable {
    int type;         // P_UPDATEPAPERNOSTATE's paper type
    QString table;    // aPact / aHold
    QString noCol;    // Pact_No / Hold_No
    QString doneCol;  // Deliver_Num / OutH_Num
    QString numCol;   // Pact_Num / Hold_Num
    // The column that msPaperState sets to a state letter.
    QString stateCol;
};

PaperTable paperTable(PaperKind k)
{
    // Whatever is not a reservation gets the contract's columns, so callers check deliveredPaper
    // first.
    if (k == PaperKind::Reservation)
        return {4, QStringLiteral("aHold"), QStringLiteral("Hold_No"), QStringLiteral("OutH_Num"), QStringLiteral("Hold_Num"),
                QStringLiteral("Hold_State")};
    return {3, QStringLiteral("aPact"), QStringLiteral("Pact_No"), QStringLiteral("Deliver_Num"), QStringLiteral("Pact_Num"),
            QStringLiteral("Pact_State")};
}

// These two papers count deliveries goods by goods; a quotation carries no more than a state here.
bool deliveredPaper(PaperKind k) { return k == PaperKind::Contract || k == PaperKind::Reservation; }

// An empty store is bound as a NULL of integer type, not as an empty text.
QVariant storeValue(const QString& store) { return store.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(store); }

void addFbPaperCalls(PaperKind kind, const QString& paper, QChar action, const QList<GoodsSum>& sums, const QString& no,
                     SaveBatch& b)
{
    // One call for each goods, carrying the document's whole quantity of it; the action letter
    // goes along and tells the procedure how to count it.
    const PaperTable t = paperTable(kind);
    for (const GoodsSum& s : sums)
        b.add(QStringLiteral("execute procedure P_UPDATEPAPERNOSTATE(?,?,?,?,?,?,?,?)"),
              {t.type, QString(action), TDBVarUnit::CurComUnit_ID, paper, s.qty, storeValue(s.store), s.goods, no});
}

// SQL Server: this document's old quantity of each goods replaced by its new one, then the state.
QString msPaperChange(PaperKind kind, const QString& paper, const QList<GoodsSum>& sums)
{
    const PaperTable t = paperTable(kind);
    const QString u = paperQ(TDBVarUnit::CurComUnit_ID);
    const QString cond = QStringLiteral(" and ComUnit_ID=") + u + QStringLiteral(" and ") + t.noCol + QLatin1Char('=') + paperQ(paper)
                         + QLatin1Char(' ');
    QString s;
    // With 7 delivered in total, 3 of them by this document, and a new quantity of 5, the column
    // becomes 7+(5-3)=9. A sum over no rows is NULL, and adding that would wipe the delivered
    // quantity, so it is turned into 0 first. The text uses @OldOut_Num and @NewNo without
    // declaring them: PaperWriteBackMs declares the first, and the second must exist in the batch.
    for (const GoodsSum& g : sums)
        s += QStringLiteral(" select @OldOut_Num=sum(a.PerOut_Num) from aOutMemo a where a.Material_ID=") + paperQ(g.goods)
             + QStringLiteral(" and a.") + t.noCol + QLatin1Char('=') + paperQ(paper) + QStringLiteral(" and a.ComUnit_ID=") + u
             + QStringLiteral(" and a.OutBase_No=@NewNo  select @OldOut_Num=0 where @OldOut_Num is NULL ")
             + QStringLiteral(" update ") + t.table + QStringLiteral(" set ") + t.doneCol + QLatin1Char('=') + t.doneCol
             + QStringLiteral("+(") + sqlNumber(g.qty) + QStringLiteral("-@OldOut_Num) where Material_ID=") + paperQ(g.goods)
             + cond;
    return s;
}

QString msPaperState(PaperKind kind, const QString& paper)
{
    const PaperTable t = paperTable(kind);
    const QString u = paperQ(TDBVarUnit::CurComUnit_ID);
    const QString cond = QStringLiteral(" and ComUnit_ID=") + u + QStringLiteral(" and ") + t.noCol + QLatin1Char('=') + paperQ(paper)
                         + QLatin1Char(' ');
    // The condition names no goods, so the state goes to all rows of the paper.
    const QString set = QStringLiteral(" update ") + t.table + QStringLiteral(" set ") + t.stateCol + QLatin1Char('=');
    // For a contract of 10 A and 5 B, deliveries of 10 and 3 give 'G', 10 and 5 give 'E', 12 and 5
    // give 'L'. The shortfall is tested first, so 12 and 3 is still 'G'. The last test stands
    // alone: with nothing delivered, 'G' is replaced by 'N' and this document's link to the paper
    // is cleared. The "where 1=1" is there because the shared condition begins with " and ".
    return QStringLiteral(" if exists (select * from ") + t.table + QStringLiteral(" where ") + t.doneCol + QLatin1Char('<')
           + t.numCol + cond + QStringLiteral(")  ") + set + QStringLiteral("'G' where 1=1") + cond
           + QStringLiteral(" else if exists (select * from ") + t.table + QStringLiteral(" where ") + t.doneCol
           + QLatin1Char('>') + t.numCol + cond + QStringLiteral(")  ") + set + QStringLiteral("'L' where 1=1") + cond
           + QStringLiteral(" else  ") + set + QStringLiteral("'E' where 1=1") + cond + QStringLiteral(" if (select sum(")
           + t.doneCol + QStringLiteral(") from ") + t.table + QStringLiteral(" where 1=1 ") + cond + QStringLiteral(")=0 begin ")
           + set + QStringLiteral("'N' where 1=1") + cond + QStringLiteral(" update aOutMemo set ") + t.noCol
           + QStringLiteral("='' where ComUnit_ID=") + u + QStringLiteral(" and OutBase_No=@NewNo end ");
}

}  // namespace

PaperSource paperSourceOf(PaperKind kind)
{
    switch (kind) {
    case PaperKind::Quotation:
        return {QStringLiteral("TOutPriceQry_F"), QStringLiteral("报价单查询"), QStringLiteral("BQ"), QStringLiteral("V_aOutPrice"),
                QStringLiteral("Price_No"), QStringLiteral("点击浏览报价单详情")};
    case PaperKind::Contract:
        return {QStringLiteral("TaPactQry_F"), QStringLiteral("合同查询"), QStringLiteral("VG"), QStringLiteral("V_aPact"),
                QStringLiteral("Pact_No"), QStringLiteral("点击浏览合同详情")};
    case PaperKind::Reservation:
        return {QStringLiteral("TaHoldQry_F"), QStringLiteral("预留查询"), QStringLiteral("VE"), QStringLiteral("V_aHold"),
                QStringLiteral("Hold_No"), QStringLiteral("点击浏览预留单详情")};
    // Leads to the empty result below, which ReadPaperRow recognises by its blank view.
    case PaperKind::None:
        break;
    }
    return {};
}

QVariantMap ReadPaperRow(PaperKind kind, const QString& unit, const QString& number)
{
    const PaperSource src = paperSourceOf(kind);
    if (src.view.isEmpty())
        return {};
    // View and key names come from the fixed table above and may be joined into the text; unit and
    // number are bound.
    return shared::ReadRecord(QStringLiteral("select * from ") + src.view + QStringLiteral(" where ComUnit_ID = ? and ") + src.key
                                  + QStringLiteral("=?"),
                              {unit, number});
}

PaperKind paperKindOf(const QString& label)
{
    // A draft keeps the kind of its paper only as this caption, so the texts must match those of
    // paperLabelOf exactly. Any other caption means no paper, and the write-back then counts
    // nothing for it.
    if (label == QStringLiteral("报价单号"))
        return PaperKind::Quotation;
    if (label == QStringLiteral("合同编号"))
        return PaperKind::Contract;
    if (label == QStringLiteral("预留单号"))
        return PaperKind::Reservation;
    return PaperKind::None;
}

QString paperLabelOf(PaperKind kind)
{
    switch (kind) {
    case PaperKind::Quotation:
        return QStringLiteral("报价单号");
    case PaperKind::Contract:
        return QStringLiteral("合同编号");
    case PaperKind::Reservation:
        return QStringLiteral("预留单号");
    case PaperKind::None:
        break;
    }
    return QString();
}

QChar paperAction(QChar mode, bool needAudit, QChar storedState, QChar newState)
{
    // A null letter means no write-back: while an audit is required, a document that has not
    // passed does not count on its paper. This comes before the test for a new document, so a new
    // one counts at once only if it is saved as passed.
    if (needAudit && newState != QLatin1Char('V'))
        return QChar();
    if (mode == QLatin1Char('A'))
        return QLatin1Char('A');
    // A document passed now was never counted: its whole quantities go onto the paper.
    if (needAudit && storedState != QLatin1Char('V'))
        return QLatin1Char('V');
    // Reached when the document was counted before, so its old quantities must be replaced, not
    // added to. With an audit required, 'V' stored and 'V' new ends here, while any other stored
    // state ends at 'V' above.
    return QLatin1Char('E');
}

namespace {

// The goods this document delivered against a paper, as its rows hold them.
QStringList storedPaperGoods(const StoredPaper& p, const QString& no)
{
    // A quotation holds no delivered quantities and a document without a number has no rows, so
    // there is nothing to give back.
    if (!deliveredPaper(p.kind) || no.isEmpty())
        return {};
    QSqlQuery q(TMVarsSql::Connection());
    QStringList out;
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select distinct Material_ID from aOutMemo where ComUnit_ID=? and OutBase_No=? and ")
                                + paperTable(p.kind).noCol + QStringLiteral("=?"),
                            {TDBVarUnit::CurComUnit_ID, no, p.no}))
        return out;
    while (q.next())
        out << sqlFieldText(q.value(0)).trimmed();
    q.finish();
    return out;
}

}  // namespace

StoredPaper ReadStoredPaper(const QString& outBaseNo)
{
    StoredPaper p;
    QSqlQuery q(TMVarsSql::Connection());
    // The document's first row stands for the whole document when its paper is looked up.
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select first 1 Price_No, Pact_No, Hold_No from aOutMemo where ComUnit_ID=? and OutBase_No=? "
                                           "order by RowNo"),
                            {TDBVarUnit::CurComUnit_ID, outBaseNo}))
        return p;
    if (q.next()) {
        const QString price = sqlFieldText(q.value(0)).trimmed();
        const QString pact = sqlFieldText(q.value(1)).trimmed();
        const QString hold = sqlFieldText(q.value(2)).trimmed();
        // When several numbers are set, the contract wins over the reservation and the reservation
        // over the quotation.
        if (!pact.isEmpty())
            p = {PaperKind::Contract, pact, {}};
        else if (!hold.isEmpty())
            p = {PaperKind::Reservation, hold, {}};
        else if (!price.isEmpty())
            p = {PaperKind::Quotation, price, {}};
    }
    q.finish();
    // Set last, because the assignments above replace the whole struct, goods included. It runs
    // its own query, after the first is finished.
    p.goods = storedPaperGoods(p, outBaseNo);
    return p;
}

void AddPaperWriteBack(const SalesOutDraft& d, QChar action, const QString& no, const StoredPaper& stored, SaveBatch& b)
{
    if (action.isNull())
        return;
    // A blank number means no paper, whatever the label still says. A cleared number therefore
    // differs from the stored paper and leads to the give-back below.
    const PaperKind kind = d.paperNo.trimmed().isEmpty() ? PaperKind::None : paperKindOf(d.paperLabel);
    const QString paper = d.paperNo.trimmed();
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // A cleared or replaced number gives back what this document delivered against the old paper.
    if (action == QLatin1Char('E') && deliveredPaper(stored.kind) && (stored.kind != kind || stored.no != paper)) {
        // If the document moves from contract C1 with goods A and B to C2, C1 gets A 0 and B 0
        // first, and C2 then gets the document's totals. This is limited to 'E', since with the
        // other letters nothing had been counted before.
        QList<GoodsSum> back;
        for (const QString& g : stored.goods)
            back.append({g, 0, QString()});
        addFbPaperCalls(stored.kind, stored.no, QLatin1Char('E'), back, no, b);
    }
    if (kind == PaperKind::Quotation) {
        b.add(QStringLiteral("update aOutPrice set Price_State='E' where ComUnit_ID=? and Price_No=?"), {unit, paper});
        // The order in the batch matters: 'E' is written first and 'N' replaces it when nothing is
        // sold. The document's own link goes too, provided it has a number to be found by.
        if (totalQty(d) == 0) {
            b.add(QStringLiteral("update aOutPrice set Price_State='N' where ComUnit_ID=? and Price_No=?"), {unit, paper});
            if (!no.isEmpty())
                b.add(QStringLiteral("update aOutMemo set Price_No='' where ComUnit_ID=? and OutBase_No=?"), {unit, no});
        }
        return;
    }
    if (!deliveredPaper(kind))
        return;
    // Dropped goods are added with 0 only if the paper is still the same. After a change they
    // belong to the old paper, which was already dealt with above.
    const bool same = stored.kind == kind && stored.no == paper;
    const QStringList old = action == QLatin1Char('E') && same ? stored.goods : QStringList();
    addFbPaperCalls(kind, paper, action, goodsSums(d, old), no, b);
}

QString PaperWriteBackMs(const SalesOutDraft& d, QChar action, const StoredPaper& stored)
{
    if (action.isNull())
        return QString();
    const PaperKind kind = d.paperNo.trimmed().isEmpty() ? PaperKind::None : paperKindOf(d.paperLabel);
    const QString paper = d.paperNo.trimmed();
    const QString u = paperQ(TDBVarUnit::CurComUnit_ID);
    // Quantity corrections and the other statements are gathered apart, because the corrections
    // need the @OldOut_Num declaration in front and must run before the states that are worked out
    // from them.
    QString changes;
    QString others;
    if (action == QLatin1Char('E') && deliveredPaper(stored.kind) && (stored.kind != kind || stored.no != paper)) {
        QList<GoodsSum> back;
        for (const QString& g : stored.goods)
            back.append({g, 0, QString()});
        changes += msPaperChange(stored.kind, stored.no, back);
        others += msPaperState(stored.kind, stored.no);
    }
    if (kind == PaperKind::Quotation) {
        const QString cond = QStringLiteral(" and ComUnit_ID=") + u + QStringLiteral(" and Price_No=") + paperQ(paper) + QLatin1Char(' ');
        others += QStringLiteral(" update aOutPrice set Price_State='E' where 1=1") + cond + SQLLang.StmtSep;
        if (totalQty(d) == 0)
            others += QStringLiteral(" update aOutPrice set Price_State='N' where 1=1") + cond + SQLLang.StmtSep
                      + QStringLiteral(" update aOutMemo set Price_No='' where ComUnit_ID=") + u
                      + QStringLiteral(" and OutBase_No=@NewNo ") + SQLLang.StmtSep;
    } else if (deliveredPaper(kind)) {
        const PaperTable t = paperTable(kind);
        const QString cond = QStringLiteral(" and ComUnit_ID=") + u + QStringLiteral(" and ") + t.noCol + QLatin1Char('=')
                             + paperQ(paper) + QLatin1Char(' ');
        // A document counted before has its difference applied. With 'A' or 'V' nothing was
        // counted yet, so its quantities are simply added.
        if (action == QLatin1Char('E')) {
            const bool same = stored.kind == kind && stored.no == paper;
            changes += msPaperChange(kind, paper, goodsSums(d, same ? stored.goods : QStringList()));
        } else {
            // Runs line by line without summing: two lines of the same goods with 2 and 3 become
            // two updates that add 5.
            for (const DocLine& l : d.lines) {
                if (!l.counts())
                    continue;
                const QString code = paperQ(l.text(LineRole::GoodsId).trimmed());
                others += QStringLiteral(" update ") + t.table + QStringLiteral(" set ") + t.doneCol + QLatin1Char('=') + t.doneCol
                          + QLatin1Char('+') + sqlNumber(shared::CellNumber(l.text(LineRole::Num))) + QStringLiteral(" where Material_ID=") + code
                          + cond;
                // Filled only while it is still blank, so later deliveries keep the date of the
                // first.
                if (kind == PaperKind::Contract)
                    others += QStringLiteral(" update aPact set Deliver_Date=") + paperQ(TMVarsFormat::DateToText(d.outDate))
                              + QStringLiteral(" where Material_ID=") + code + QStringLiteral(" and Deliver_Date='' ") + cond;
            }
        }
        // Added after the quantities, since the state compares delivered with ordered.
        others += msPaperState(kind, paper);
    }
    // The variable is declared once, however many goods there are, and left out when no correction
    // uses it.
    return (changes.isEmpty() ? QString() : QStringLiteral(" declare @OldOut_Num float ") + changes) + others;
}

namespace {

// The number is not used, as the text refers to @NewNo. The parameter stays so that the signature
// equals that of AddPaperWriteBack.
void addPaperWriteBackMs(const SalesOutDraft& d, QChar action, const QString&, const StoredPaper& stored, SaveBatch& b)
{
    if (const QString t = PaperWriteBackMs(d, action, stored); !t.isEmpty())
        b.add(t);
}

}  // namespace

void AddSourcePaperWriteBack(const SalesOutDraft& d, QChar action, const QString& no, const StoredPaper& stored, SaveBatch& b)
{
    // ForDialect picks one of the two functions and the call is shared, so a new parameter has to
    // go into both.
    core::ForDialect(&AddPaperWriteBack, &addPaperWriteBackMs)(d, action, no, stored, b);
}

bool BringInPaper(SalesOutDraft& d, PaperKind kind, const QString& number, bool holdColumnShown)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Contract and reservation lines already delivered in full are left out by the query. A
    // quotation has no such test and brings all its lines.
    QString sql;
    if (kind == PaperKind::Quotation)
        sql = QStringLiteral("select * from V_aOutPrice where ComUnit_ID = ? and Price_No=? order by RowNo ");
    else if (kind == PaperKind::Contract)
        sql = QStringLiteral("select * from V_aPact where ComUnit_ID = ? and Pact_No=? and Deliver_Num<Pact_Num order by RowNo ");
    else if (kind == PaperKind::Reservation)
        sql = QStringLiteral("select * from V_aHold where ComUnit_ID = ? and Hold_No=? and OutH_Num<Hold_Num order by RowNo ");
    else
        return false;
    QSqlQuery q(TMVarsSql::Connection());
    // A failed read returns before the draft is touched, so its present lines and header stay.
    if (!TMVarsSql::OpenSql(q, sql, {unit, number}))
        return false;
    d.lines.clear();
    d.row(16);
    const auto text = [&q](const char* f) { return sqlFieldText(q.value(QString::fromLatin1(f))); };
    bool first = true;
    int r = 0;
    // The header is blank when no line is left to deliver.
    d.paperNo.clear();
    d.clientTypeId.clear();
    d.clientId2.clear();
    d.clientName.clear();
    d.coSeller.clear();
    d.outName.clear();
    d.outRemark.clear();
    d.oBizTypeId.clear();
    while (q.next()) {
        // The header comes from the first row; later rows just add lines.
        if (first) {
            d.paperNo = text(kind == PaperKind::Quotation ? "Price_No" : kind == PaperKind::Contract ? "Pact_No" : "Hold_No").trimmed();
            d.clientTypeId = text("ClientType_ID").trimmed();
            d.clientId2 = text("Client_ID2").trimmed();
            d.clientName = text("Client_Name").trimmed();
            d.coSeller = text("C_Seller").trimmed();
            d.outName = text(kind == PaperKind::Quotation ? "Price_Name" : "Duty_Name");
            d.outRemark = text("Remark");
            d.oBizTypeId = TMVarsFormat::ZeroToEmpty(text("oBizType_ID").trimmed());
            // Freight belongs to contracts; with the other papers the draft keeps what it had.
            if (kind == PaperKind::Contract) {
                d.trafficModeId = TMVarsFormat::ZeroToEmpty(text("TrafficMode_ID").trimmed());
                d.trafficFee = TMVarsFormat::FormatAmtPlain(text("Traffic_Fee"));
            }
            // Must be set before the stock look-ups below, which ask for the draft's store. For
            // the other papers that is the store the draft already had.
            if (kind == PaperKind::Reservation)
                d.storePosId = text("StorePos_ID").trimmed();
            first = false;
        }
        ++r;
        DocLine& l = d.row(r);
        const QString goods = text("Material_ID").trimmed();
        l.set(LineRole::GoodsId, goods).set(LineRole::GoodsName, text("Material_Name")).set(LineRole::Unit, text("MaterialUnit_Name"));
        l.set(LineRole::Pattern, text("Material_Pattern")).set(LineRole::Color, text("Color_Name")).set(LineRole::Origin, text("Create_Addr"));
        l.set(LineRole::RowRemark, text("Row_Remark"));
        // When no stock figure comes back the cell stays blank instead of showing 0.
        const std::optional<QString> stock = TDBVarStock::GetStockNum(goods, d.storePosId.trimmed());
        l.set(LineRole::RemainNum, stock ? *stock : QString());
        // Looked up only when the column shows, which saves a query per line. It uses d.paperNo,
        // already set from the first row.
        if (holdColumnShown) {
            const std::optional<QString> held = TDBVarStock::GetHoldNum(goods, d.storePosId.trimmed(), paperLabelOf(kind), d.paperNo);
            l.set(LineRole::HoldNum, held ? *held : QString());
        }
        double open = 0;
        // A contract line of 10 with 4 delivered brings in 6. A quotation line brings its full
        // quantity, as nothing is counted against it.
        if (kind == PaperKind::Quotation)
            open = q.value(QStringLiteral("Price_Num")).toDouble();
        else if (kind == PaperKind::Contract)
            open = q.value(QStringLiteral("Pact_Num")).toDouble() - q.value(QStringLiteral("Deliver_Num")).toDouble();
        else
            open = q.value(QStringLiteral("Hold_Num")).toDouble() - q.value(QStringLiteral("OutH_Num")).toDouble();
        l.set(LineRole::Num, TMVarsFormat::FormatNum(open));
        // Prices and discount are taken as the paper's view gives them; no sale price rule is run
        // here.
        l.set(LineRole::LowestPrice, TMVarsFormat::FormatAmtPlain(text("Lowest_Amt")));
        l.set(LineRole::RefPrice, TMVarsFormat::FormatAmtPlain(text("RefPrice")));
        l.set(LineRole::PriceBefore, TMVarsFormat::FormatAmtPlain(text("Retail_Price")));
        l.set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(text("UnitPrice")));
        l.set(LineRole::Agio, TMVarsFormat::FormatNum(text("Out_Agio")));
    }
    q.finish();
    if (r > 0) {
        // Cuts off the blank rows made in advance but keeps one entry more than was read: three
        // lines leave four. With no line read the blank rows stay.
        while (d.lines.size() > r + 1)
            d.lines.removeLast();
    }
    // Set even when no line was found, and the result is still true: it tells that the read
    // worked, while a blank paperNo shows that nothing was brought in.
    d.paperLabel = paperLabelOf(kind);
    d.paperPanelVisible = true;
    return true;
}

}  // namespace sales
