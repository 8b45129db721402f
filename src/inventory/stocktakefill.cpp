/*
 * Builds the lines of a stocktake sheet from one store's stock lots and looks up book figures for
 * them. FillFromStock groups the lots in SQL, narrows them with FillScopeSql and formats each
 * result row as text. For a historical sheet the same query still decides which lines exist, while
 * their quantities and amounts come from a second statement that is summed into DatedStock first.
 * BookOfLine answers for a single line through TDBVarStock. A failed read returns nullopt, which
 * callers must keep apart from an empty list, meaning that nothing matched.
 */
#include "inventory/stocktakefill.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace inventory {

namespace {

// An empty result of the formatter becomes "0", so a book cell is never blank.
QString fillNumText(double v)
{
    const QString s = TMVarsFormat::FormatNum(v);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString fillAmtText(double v)
{
    const QString s = TMVarsFormat::FormatAmtPlain(v);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString fillText(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }

// Drops goods whose code starts with FW: FW001 goes, AFW01 stays. The substring arguments come
// from SQLLang because their form depends on the database's dialect.
QString fillNoServiceItems(const QString& column)
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(column, QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

// A store code that reads as a whole number is bound as an integer, so " 007 " becomes 7; other
// codes are bound as trimmed text.
QVariant fillStoreValue(const QString& store)
{
    bool ok = false;
    const int id = store.trimmed().toInt(&ok);
    return ok ? QVariant(id) : QVariant(store.trimmed());
}

// Received less issued per goods and per (goods, batch) up to the end of the day.
struct DatedStock {
    // Both levels share one map, so adding up all its values would count batched stock twice. With
    // 5 in batch A, 3 in batch B and 2 without a batch, the goods key holds 10 and the two batch
    // keys hold 5 and 3.
    QHash<QString, double> num, amt;  // key: goods, or goods + '\x1f' + batch

    // The control character keeps pairs apart that would otherwise join to the same text, such as
    // A1 with 2 and A with 12. An empty batch gives the goods' own key, which is the total.
    static QString key(const QString& goods, const QString& batch)
    {
        return batch.isEmpty() ? goods : goods + QChar(0x1f) + batch;
    }
    void add(const QString& goods, const QString& batch, double n, double a)
    {
        // Adds rather than assigns: a goods item arrives once per batch, and batch numbers that
        // differ in SQL can become equal after trimming.
        num[key(goods, QString())] += n;
        amt[key(goods, QString())] += a;
        if (!batch.isEmpty()) {
            num[key(goods, batch)] += n;
            amt[key(goods, batch)] += a;
        }
    }
};

bool readDatedStock(const FillRequest& r, DatedStock& s)
{
    // The limit is the start of the next day and is exclusive, so entries with a time of day still
    // count. A sheet dated 10 May takes rows before 11 May 00:00.
    const QVariant next = r.date.addDays(1);
    const QVariant store = fillStoreValue(r.store);
    // Issues are negated so that one sum gives receipts less issues. It has to be union all, since
    // a plain union would merge two identical movements into one.
    const QString sql =
        QStringLiteral("select d.Material_ID, d.Batch_No, sum(d.Num), sum(d.Amt) from ("
                       "select a.Material_ID, a.Batch_No, a.In_Num as Num, a.In_Num*a.Unit_Price as Amt from aAuditor a "
                       "where a.In_Date<? and a.StorePos_ID=? and a.ComUnit_ID=? ")
        + (r.inAudit ? QStringLiteral(" and a.Audit_State='V' ") : QString())
        + QStringLiteral(" union all select a.Material_ID, a.Batch_No, -a.PerOut_Num, -a.PerOut_Num*a.Unit_Price from aOutMemo a "
                         "where a.PerOut_Date<? and a.OStorePos_ID=? and a.ComUnit_ID=? ")
        + (r.outAudit ? QStringLiteral(" and a.Audit_State='V' ") : QString())
        + QStringLiteral(") d group by d.Material_ID, d.Batch_No");
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // The two halves of the union each take date, store and unit, in that order; the audit
    // conditions add no placeholder.
    if (!TMVarsSql::OpenSql(q, sql, {next, store, r.unit, next, store, r.unit}))
        return false;
    while (q.next())
        s.add(fillText(q, 0), fillText(q, 1), q.value(2).toDouble(), q.value(3).toDouble());
    q.finish();
    return true;
}

} // namespace

// Each term adds its placeholder and its value together, which keeps the two in step. Column names
// are literals from this function, and the user's choices are bound.
QString FillScopeSql(const FillScope& scope, QVariantList& values)
{
    QString sql;
    const auto term = [&](const char* column, const QString& value) {
        sql += QStringLiteral(" and b.") + QLatin1String(column) + QStringLiteral("=? ");
        values << value;
    };
    if (!scope.bigType.isEmpty())
        term("Material_BigType", scope.bigType);
    if (!scope.midType.isEmpty())
        term("MidType_ID", scope.midType);
    if (!scope.tinyType.isEmpty())
        term("Material_TinyType", scope.tinyType);
    // The origin narrows the fill only along with agent sale; without that flag it is ignored.
    if (scope.agentSale) {
        sql += QStringLiteral(" and b.IsAgentSale='是' ");
        if (!scope.origin.isEmpty())
            term("Create_Addr", scope.origin);
    }
    if (!scope.wareNo.isEmpty())
        term("Ware_No", scope.wareNo);
    return sql;
}

std::optional<QList<FillRow>> FillFromStock(const FillRequest& r)
{
    const bool historical = IsHistoricalSheet(r.date, r.today);
    QString batchCols;
    if (r.byBatch)
        batchCols += QStringLiteral(",a.Batch_No");
    if (r.byValidDate)
        batchCols += QStringLiteral(",a.Valid_Date");
    QString sql;
    // Unit and store come first because their placeholders stand in the inner query, ahead of the
    // scope's conditions. The values must follow the order of the question marks in the finished
    // text.
    QVariantList values{r.unit, fillStoreValue(r.store)};
    {
        // The lines are the lots grouped (a historical sheet takes its books elsewhere); the lots
        // summed first, the goods' texts joined once per line.
        const QString groupCols = QStringLiteral("a.Material_ID") + batchCols;
        QString lineCols = QStringLiteral("g.Material_ID");
        QString order2 = QStringLiteral(" order by g.Material_ID");
        if (r.byBatch) {
            lineCols += QStringLiteral(",g.Batch_No");
            order2 += QStringLiteral(",g.Batch_No");
        }
        if (r.byValidDate) {
            lineCols += QStringLiteral(",g.Valid_Date");
            order2 += QStringLiteral(",g.Valid_Date");
        }
        // This call also appends the scope's values to the list, so it must run after unit and
        // store are in and before the query is opened.
        const QString goodsWhere = fillNoServiceItems(QStringLiteral("g.Material_ID")) + FillScopeSql(r.scope, values)
                             + TDBVarUnit::UseFlagSql;
        // The fixed columns take indexes 0 to 9, and the mid() call strips the leading goods
        // column so that just the optional ones follow. A lot group that nets to zero gets amount
        // 0, even when its receipts and issues were priced differently. The left joins keep goods
        // without a colour or unit.
        sql = QStringLiteral("select g.Material_ID,b.Material_Name,c.Color_Name,e.MaterialUnit_Name,b.Create_Addr,b.Cost_Price,"
                             "b.Material_Pattern,b.Retail_Price,g.Remain_Num,g.Remain_Amt")
              + lineCols.mid(QStringLiteral("g.Material_ID").size())
              + QStringLiteral(" from (select ") + groupCols
              + QStringLiteral(",sum(a.In_Num-coalesce(a.Out_Num,0)) as Remain_Num,case sum(a.In_Num-coalesce(a.Out_Num,0)) "
                               "when 0 then 0 else sum((a.In_Num-coalesce(a.Out_Num,0))*a.Unit_Price) end as Remain_Amt "
                               "from aAuditor a where a.ComUnit_ID=? and a.StorePos_ID=? ")
              + (r.inAudit ? QStringLiteral(" and a.Audit_State='V' ") : QString())
              + QStringLiteral(" group by ") + groupCols
              + QStringLiteral(") g join aMaterial b on g.Material_ID=b.Material_ID"
                               " left join cColor c on b.Color_ID=c.Color_ID"
                               " left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit where 1=1 ")
              + goodsWhere + order2;
    }
    DatedStock dated;
    // The dated figures are read completely before the line query starts, and a failure here ends
    // the fill without a partial sheet.
    if (historical && !readDatedStock(r, dated))
        return std::nullopt;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql, values))
        return std::nullopt;
    QList<FillRow> rows;
    const int extra = 10;
    while (q.next()) {
        FillRow row;
        row.goods = fillText(q, 0);
        row.name = fillText(q, 1);
        row.color = fillText(q, 2);
        row.unit = fillText(q, 3);
        row.origin = fillText(q, 4);
        row.costPrice = TMVarsFormat::FormatAmtPlain(q.value(5).toDouble());
        row.pattern = fillText(q, 6);
        row.retailPrice = TMVarsFormat::FormatAmtPlain(q.value(7).toDouble());
        // Optional columns are read in the order they were selected: batch at 10 and valid date at
        // 11, or valid date at 10 when batches are not listed.
        int c = extra;
        if (r.byBatch)
            row.batch = fillText(q, c++);
        if (r.byValidDate)
            row.validDate = fillText(q, c++);
        if (historical) {
            // When batches are not listed row.batch is empty and the lookup takes the goods total.
            // A missing key yields 0, as for goods first received after the sheet date.
            const QString k = DatedStock::key(row.goods, row.batch);
            const double n = dated.num.value(k);
            row.book = fillNumText(n);
            // Sums of doubles can leave a tiny remainder, so a quantity within 0.000001 of zero
            // counts as none and its amount is forced to 0.
            row.amount = std::fabs(n) <= 0.000001 ? QStringLiteral("0") : fillAmtText(dated.amt.value(k));
        } else {
            row.book = fillNumText(q.value(8).toDouble());
            row.amount = fillNumText(q.value(9).toDouble());
        }
        rows << row;
    }
    q.finish();
    return rows;
}

// Takes one of three routes. A historical date asks for stock as of that day, uses the batch and
// fills the amount whatever withAmount says. Otherwise the current stock of the goods in the store
// is read regardless of batch, and the amount stays empty unless withAmount is set.
std::optional<LineBook> BookOfLine(const QString& goods, const QString& store, const QString& batch, const QDate& date,
                                   const QDate& today, bool withAmount)
{
    LineBook b;
    if (IsHistoricalSheet(date, today)) {
        const std::optional<QString> n = TDBVarStock::GetStockAtDate(true, TMVarsFormat::DateToText(date), goods, store,
                                                                   QString(), QString(), batch, &b.amount);
        if (!n)
            return std::nullopt;
        b.book = *n;
        return b;
    }
    if (withAmount) {
        if (!TDBVarStock::GetStockNumAmt(goods, store, b.book, b.amount))
            return std::nullopt;
        return b;
    }
    const std::optional<QString> n = TDBVarStock::GetStockNum(goods, store);
    if (!n)
        return std::nullopt;
    b.book = *n;
    return b;
}

} // namespace inventory
