/*
 * Fills the lines of a drug care document from stock, either from the batches a store still holds
 * or from one stock-in document. For the first, ListInStockBatches reads the stock per batch, then
 * the lots with their goods texts, and joins the two in memory by goods and batch. For the second,
 * LinesOfStockIn takes the rows of the document as they are. Both preset the quality and result
 * cells as passed, and neither writes to the database.
 */
#include "clinic/medicarelist.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace clinic {

using shared::DocLine;
using shared::LineRole;

namespace {

const QString kPassed = QStringLiteral("合格");

// A code that is no integer is bound as its text instead of a null.
QVariant careStoreValue(const QString& store)
{
    bool ok = false;
    const int id = store.trimmed().toInt(&ok);
    return ok ? QVariant(id) : QVariant(store.trimmed());
}

QString careText(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }

// The separator keeps pairs apart that would otherwise run together: "A1" with "23" and "A12" with
// "3" would both give "A123".
QString batchKey(const QString& goods, const QString& batch) { return goods + QChar(0x1f) + batch; }

// Used by both stock queries, so that the lots and the batch totals count the same rows.
QString auditTerm(bool inAudit) { return inAudit ? QStringLiteral(" and a.Audit_State='V' ") : QString(); }

// Stock left per goods and batch in the store (received less issued), one grouped read.
std::optional<QHash<QString, double>> batchStock(const CareListRequest& r)
{
    // Coalesce covers rows with nothing issued: 100 received with a null issue and 50 received
    // with 20 issued give 130. Without it the first row would drop out of the sum.
    const QString sql = QStringLiteral("select a.Material_ID, a.Batch_No, sum(a.In_Num-coalesce(a.Out_Num,0)) from aAuditor a "
                                       "where a.ComUnit_ID=? and a.StorePos_ID=? and a.Batch_No<>'' ")
                        + auditTerm(r.inAudit) + QStringLiteral(" group by a.Material_ID, a.Batch_No");
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // A failed read returns nothing, which the caller can tell from an empty hash, meaning no
    // stock.
    if (!TMVarsSql::OpenSql(q, sql, {r.unit, careStoreValue(r.store)}))
        return std::nullopt;
    QHash<QString, double> stock;
    while (q.next())
        stock.insert(batchKey(careText(q, 0), careText(q, 1)), q.value(2).toDouble());
    q.finish();
    return stock;
}

} // namespace

QString CareListFilterSql(CareListKind kind, const QString& value, QVariantList& values)
{
    // Binds the value and returns its term together, so placeholders and values stay in step.
    // Kinds that do not call it must leave values alone.
    const auto term = [&](const char* column) {
        values << value;
        return QStringLiteral(" and b.") + QLatin1String(column) + QStringLiteral(" = ? ");
    };
    switch (kind) {
    case CareListKind::Store:
        return QString();
    case CareListKind::BigType:
        return term("Material_BigType");
    case CareListKind::MediKind:
        return term("MediKind_Name");
    case CareListKind::OtcYes:
        return QStringLiteral(" and b.IsODC = 'Y' ");
    case CareListKind::OtcNo:
        // In SQL a null is not "<> 'Y'", so goods without a mark need the second test to be
        // listed.
        return QStringLiteral(" and ((b.IsODC <> 'Y') or (b.IsODC is NULL) ) ");
    case CareListKind::MateKind:
        return term("MateKind_Name");
    case CareListKind::SelfDefKind:
        return term("SelfDefKind_Name");
    }
    return QString();
}

CareList ListInStockBatches(const CareListRequest& r)
{
    CareList out;
    // The stock per batch first, so that each listed line is made once, with its stock.
    const std::optional<QHash<QString, double>> stock = batchStock(r);
    // When a query fails, the list goes back without lines and with its result still at the
    // initial value.
    if (!stock)
        return out;
    // The lots are grouped first; the goods' texts are joined once per listed line. The lines are
    // put in goods and batch order here: the engine would sort the joined, wide rows.
    QVariantList values{r.unit, careStoreValue(r.store)};
    // Lots are split by valid date and face quality as well, so a batch can give several lines,
    // each with the stock of the whole batch. Lots with 30 and 20 left give two lines showing 50.
    // With 30 and -30 the first lot passes the having clause, but its batch total is 0 and it is
    // dropped below.
    const QString lots = QStringLiteral("select a.Material_ID, a.Batch_No, a.Valid_Date, a.Face_Quali from aAuditor a "
                                        "where a.ComUnit_ID=? and a.StorePos_ID=? and a.Batch_No<>'' ")
                         + auditTerm(r.inAudit)
                         + QStringLiteral(" group by a.Material_ID, a.Batch_No, a.Valid_Date, a.Face_Quali having ")
                         + SQLLang.CastNumSql(QStringLiteral("sum(a.In_Num-coalesce(a.Out_Num,0))")) + QStringLiteral(">0");
    // CareListFilterSql appends to values while this text is put together, so values may be handed
    // to OpenSql only after this statement.
    const QString sql = QStringLiteral("select g.Material_ID, b.Material_Name, b.Gen_Name, e.MaterialUnit_Name, b.Create_Addr, "
                                       "b.Material_Pattern, g.Batch_No, g.Valid_Date, g.Face_Quali from (")
                        + lots
                        + QStringLiteral(") g left join aMaterial b on b.Material_ID = g.Material_ID "
                                         "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit where substring(")
                        + SQLLang.SubstrArgs(QStringLiteral("g.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                        + QStringLiteral(")<>'FW' ") + CareListFilterSql(r.kind, r.value, values) + TDBVarUnit::UseFlagSql;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql, values))
        return out;
    struct Listed {
        // Held in the order of the select list; 0 is the goods number, 6 the batch and 8 the face
        // quality.
        QString texts[9];
        double stock;
    };
    std::vector<Listed> rows;
    // Tells a query without rows (NoStock) from one whose rows were all dropped (AllZero).
    bool any = false;
    while (q.next()) {
        any = true;
        Listed l;
        for (int i = 0; i < 9; ++i)
            l.texts[i] = careText(q, i);
        // A batch with nothing left in the store is dropped, as its blank stock cell reads.
        l.stock = stock->value(batchKey(l.texts[0], l.texts[6]), 0.0);
        // Tests the formatted number read back, so the decision rests on the same text the line
        // would show.
        if (TMVarsFormat::SafeStrToFloat(TMVarsFormat::FormatNum(l.stock)) != 0.0)
            rows.push_back(std::move(l));
    }
    q.finish();
    if (!any) {
        out.result = CareListResult::NoStock;
        return out;
    }
    // Compares as text, so "10" comes before "9". Lines of the same goods and batch keep the order
    // in which they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const Listed& x, const Listed& y) {
        const int c = x.texts[0].compare(y.texts[0]);
        return c != 0 ? c < 0 : x.texts[6] < y.texts[6];
    });
    out.lines.reserve(qsizetype(rows.size()));
    for (const Listed& x : rows) {
        DocLine l;
        // The number is taken before the line is appended, so rows count from 1.
        l.row = int(out.lines.size()) + 1;
        // The indexes follow the select list, in which the origin (4) stands before the pattern
        // (5).
        l.set(LineRole::GoodsId, x.texts[0])
            .set(LineRole::GoodsName, x.texts[1])
            .set(LineRole::GenName, x.texts[2])
            .set(LineRole::Unit, x.texts[3])
            .set(LineRole::Origin, x.texts[4])
            .set(LineRole::Pattern, x.texts[5])
            .set(LineRole::BatchNo, x.texts[6])
            .set(LineRole::ValidDate, x.texts[7])
            .set(LineRole::RemainNum, TMVarsFormat::FormatNum(x.stock))
            .set(LineRole::FaceQuali, x.texts[8].isEmpty() ? kPassed : x.texts[8])
            .set(LineRole::OtherQuali, kPassed)
            .set(LineRole::DoDesc, kPassed)
            .set(LineRole::CareMan, r.careMan);
        out.lines.append(std::move(l));
    }
    out.result = out.lines.isEmpty() ? CareListResult::AllZero : CareListResult::Listed;
    return out;
}

std::optional<StockInLines> LinesOfStockIn(const QString& unit, const QString& inWareNo, const QString& careMan,
                                            const QString& checker)
{
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // The sort by aOrder_ID and List_No fixes the line order and also which row supplies the
    // store.
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select Material_ID, Material_Name, Gen_Name, MaterialUnit_Name, Material_Pattern, "
                                           "Create_Addr, In_Num, Batch_No, Valid_Date, Face_Quali, StorePos_ID from V_aAuditor "
                                           "where ComUnit_ID = ? and InWare_No = ? order by aOrder_ID, List_No"),
                            {unit, inWareNo}))
        return std::nullopt;
    StockInLines out;
    while (q.next()) {
        // The store is taken from the first row only; a document without rows leaves it unset.
        if (out.lines.isEmpty())
            out.store = careText(q, 10);
        DocLine l;
        const QString face = careText(q, 9);
        l.row = int(out.lines.size()) + 1;
        // This select has the pattern (4) before the origin (5), the reverse of the stock list, so
        // the indexes cannot be copied between the two. The quantity is what the document
        // received, not what is left now.
        l.set(LineRole::GoodsId, careText(q, 0))
            .set(LineRole::GoodsName, careText(q, 1))
            .set(LineRole::GenName, careText(q, 2))
            .set(LineRole::Unit, careText(q, 3))
            .set(LineRole::Pattern, careText(q, 4))
            .set(LineRole::Origin, careText(q, 5))
            .set(LineRole::RemainNum, TMVarsFormat::FormatNum(q.value(6).toDouble()))
            .set(LineRole::BatchNo, careText(q, 7))
            .set(LineRole::ValidDate, careText(q, 8))
            .set(LineRole::FaceQuali, face.isEmpty() ? kPassed : face)
            .set(LineRole::OtherQuali, kPassed)
            .set(LineRole::DoDesc, kPassed)
            .set(LineRole::CareMan, careMan)
            .set(LineRole::CheckMan, checker);
        out.lines << l;
    }
    q.finish();
    return out;
}

} // namespace clinic
