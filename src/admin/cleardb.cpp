/*
 * Empties the database in two ways: whole tables by a command, or stock documents by unit and date
 * range. ClearCommands only builds the SQL and texts for each button, and RunClearCommand executes
 * the chosen one. The two range clean-ups share cleanTerm, which supplies a condition together
 * with its bound values, and they fill in missing payment methods before using it. When points are
 * kept, the stock-out clean-up writes summary rows per customer before it deletes the lines they
 * were summed from.
 */
#include "admin/cleardb.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "admin/exchange.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace admin {

namespace {

// The two edition tests never overlap; a character that passes neither gets only the commands
// common to all editions.
bool medicineEdition(char e) { return e == '1' || e == '3' || e == '5'; }
bool repairEdition(char e) { return e == '4'; }

const QStringList kGspTables{"gEquipment", "gNotQuaMedi", "gStoreRec", "gTrainRec", "gMediCare"};

// The summary rows' numbers: "LS-JF-" and seven digits.
const QString kPointsPrefix = QStringLiteral("LS-JF-");

// The condition of a clean-up over the stock-out or stock-in lines, with its values.
struct CleanTerm {
    // Holds one "?" per entry of values, in the same order; a statement that uses the text twice
    // must bind the values twice.
    QString sql;
    QVariantList values;
};

CleanTerm cleanTerm(const CleanRange& r, const char* dateColumn)
{
    CleanTerm t;
    // A null AmtMode_ID satisfies neither "<>" test, so such lines are left out. Both callers
    // therefore set the method on fully paid lines first. Values 0 to 2 are unit, start and end,
    // and the callers pick them by these positions.
    t.sql = QStringLiteral(" and ComUnit_ID=? and ") + QLatin1String(dateColumn)
            + QStringLiteral(" between ? and ? and AmtMode_ID<>0 and AmtMode_ID<>5 ");
    if (r.needAudit)
        t.sql += QStringLiteral(" and Audit_State='V' ");
    // The range's last day counts whole.
    t.values = {r.unit, QDateTime(r.from, QTime(0, 0)), QDateTime(r.to, QTime(23, 59, 59, 999))};
    return t;
}

// One customer's points over the documents that go.
struct PointGroup {
    // writePointRows reads the entries by position, so this order must match the select list.
    QVariantList key;     // ClientType_ID, Client_ID2, Leaguer_Card, Client_Name
    QVariantList sums;    // the seven sums
};

bool readPointGroups(const CleanTerm& c, QList<PointGroup>& groups)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select ClientType_ID,Client_ID2,Leaguer_Card,Client_Name,sum(Product_AddCent),"
                                           "sum(Halve_Enjoyment),sum(Other_AddCent),sum(Individual_Integral),sum(Enlist_AddCent),"
                                           "sum(Integral_Consume),sum(Balance_Integral) from aOutMemo where 1=1 ")
                                + c.sql + QStringLiteral(" group by ClientType_ID,Client_ID2,Leaguer_Card,Client_Name"),
                            c.values))
        return false;
    while (q.next()) {
        PointGroup g;
        for (int i = 0; i < 4; ++i)
            g.key << q.value(i);
        // A sum is null when a group has no value in that column; the summary row then gets 0.
        for (int i = 4; i < 11; ++i)
            g.sums << (q.value(i).isNull() ? QVariant(0.0) : QVariant(q.value(i).toDouble()));
        groups << g;
    }
    return true;
}

// Inside the clean-up's transaction, under the lock: the summary rows of the groups.
bool writePointRows(const CleanRange& r, const CleanTerm& c, const QDate& businessDate, int& written)
{
    QString types;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from coBillType where oBillType_ID=7 "), types))
        return false;
    QList<PointGroup> groups;
    if (!readPointGroups(c, groups))
        return false;
    SaveBatch b;
    // The bill type goes into the batch ahead of the summary rows that use its number 7, and only
    // when it is not there yet.
    if (types == QLatin1String("0"))
        b.add(QStringLiteral("insert into coBillType(oBillType_ID,oBillType_Name) values(7,?)"), {QStringLiteral("清库前历史积分")});
    // Both maxima are read before the delete, so numbers of documents about to go still count. The
    // prefix has six characters, hence the substring from position 7: "LS-JF-0000012" gives 12 and
    // the next row becomes "LS-JF-0000013". Text that is not a number converts to 0, so numbering
    // then starts at 1.
    QString maxOrder, maxTail;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select max(Order_ID) from aOutMemo where ComUnit_ID=?"), {r.unit}, maxOrder)
        || !TMVarsSql::GetSqlValue(QStringLiteral("select max(substring(") + SQLLang.SubstrArgs(QStringLiteral("OutBase_No"), QStringLiteral("7"), QStringLiteral("7"))
                                       + QStringLiteral(")) from aOutMemo where ComUnit_ID=? and OutBase_No like 'LS-JF-%'"),
                                   {r.unit}, maxTail))
        return false;
    qlonglong order = maxOrder.toLongLong();
    qlonglong tail = maxTail.trimmed().toLongLong();
    for (const PointGroup& g : groups) {
        ++order;
        ++tail;
        // Six leading values, the seven sums and three customer fields fill the 16 placeholders in
        // column order. PerOut_Date is not among the columns: while it stays null, the delete that
        // follows, which filters on that date, does not take the new rows.
        QVariantList v{r.unit, order, g.key[1], kPointsPrefix + QString::number(tail).rightJustified(7, QLatin1Char('0')),
                       QStringLiteral("-1"), businessDate};
        v << g.sums << g.key[0] << g.key[2] << g.key[3];
        b.add(QStringLiteral("insert into aOutMemo(ComUnit_ID,Order_ID,Client_ID2,OutBase_No,Material_ID,In_Date,Product_AddCent,"
                             "Halve_Enjoyment,Other_AddCent,Individual_Integral,Enlist_AddCent,Integral_Consume,Balance_Integral,"
                             "oBillType_ID,AmtMode_ID,ClientType_ID,Leaguer_Card,Client_Name,RowNo) "
                             "values(?,?,?,?,?,?,?,?,?,?,?,?,?,7,1,?,?,?,1)"),
              v);
    }
    written = int(groups.size());
    // With no groups and the bill type present there is nothing to write, which counts as success.
    return b.isEmpty() || TMVarsSql::ExecSaveBatch(b);
}

} // namespace

QString ClearTablesSql(const QStringList& tables)
{
    QString batch;
    for (const QString& t : tables)
        batch += SQLLang.ClearTableWord + QLatin1Char(' ') + t + QLatin1Char(' ') + SQLLang.StmtSep;
    return batch;
}

QList<ClearCommand> ClearCommands(char edition, bool hideCharge)
{
    const bool repair = repairEdition(edition), medicine = medicineEdition(edition);
    QList<ClearCommand> rows;
    // The returned pointer is good only until the next row is appended, as the list may then move
    // its elements.
    const auto add = [&rows](const char* button, const char* caption, const QString& question, const QString& batch,
                             bool businessFirst = false) {
        ClearCommand c;
        c.button = QString::fromLatin1(button);
        c.caption = QString::fromUtf8(caption);
        c.question = question;
        c.batch = batch;
        c.businessFirst = businessFirst;
        rows << c;
        return &rows.last();
    };
    const auto S = [](const char* s) { return QString::fromUtf8(s); };

    add("btnBiz", "清除业务信息",
        S("确实要清除业务〔包括入库、出库") + (repair ? S("、结算") : QString()) + S("、财务、操作日志〕信息吗？"),
        ClearBusinessSql(QLatin1Char('B')));

    QStringList client{"aIntegral", "aOutMemo", "aShouldGet", "aComeAmt", "aOutPrice", "aPact", "aHold", "sLog", "r_ShouldGet"};
    if (repair)
        client << QStringLiteral("bSettle");
    client << QStringLiteral("aCardInAmt") << QStringLiteral("aClient");
    // With the stock-out lines gone nothing has been issued any more, so the same batch sets
    // Out_Num back to 0.
    add("btnClient", "清除客户信息", S("确实要清除 客户 信息吗？\r\n注：销售、收入等信息也将被同时清除"),
        QStringLiteral(" update aAuditor set Out_Num=0 ") + SQLLang.StmtSep + ClearTablesSql(client));

    // The final true makes RunClearCommand empty the business tables before this batch.
    add("btnSupplier", "清除供应商信息", S("确实要清除 供应商 信息吗？\r\n注：采购、销售、财务等信息也将被同时清除"),
        ClearTablesSql({QStringLiteral("cSupplierCom")}), true);

    QStringList all{"cComUnit", "aStuff", "cSupplierCom", "aClient"};
    if (medicine)
        all << kGspTables;
    if (repair)
        all << QStringLiteral("bCarSubFix") << QStringLiteral("bCarFix") << QStringLiteral("bCarPre");
    add("btnComUnit", "清除所有信息", S("确实要清除 所有信息 吗？\r\n注：除代码表之外的所有数据都将被清除"), ClearTablesSql(all), true);

    if (medicine)
        add("btnGSP", "清除GSP数据", S("确实要清除 GSP 数据吗？"), ClearTablesSql(kGspTables));
    if (repair) {
        add("btnFix", "清除报修信息", S("确实要清除 报修 信息吗？\r\n注：领料出库、结算、财务信息将被同时清除"),
            ClearTablesSql({"bCarSubFix", "bCarFix", "bSettle", "aIntegral", "aOutMemo", "aComeAmt", "aShouldGet", "r_ShouldGet"}));
        add("btnCarPre", "清除车辆订购信息", S("确实要清除 车辆订购 信息吗？"), ClearTablesSql({QStringLiteral("bCarPre")}));
    }
    if (!hideCharge)
        add("btnCashFlow", "清除现金流水记录", S("确实要清除 现金流水 记录吗？"),
            SQLLang.ClearTableWord + QStringLiteral(" aCashFlow "));
    // Stock left is In_Num less Out_Num: a lot with 50 in and 20 out becomes 50 out, leaving 0,
    // and no row is deleted.
    ClearCommand* zero = add("Button2", "库存数全部清0，保留入库、出库记录和价格信息", S("确实要将库存数全部清0吗？"),
                             QStringLiteral(" update aAuditor set Out_Num=In_Num "));
    zero->okText = S("清0成功");
    zero->failText = S("清0失败");
    return rows;
}

bool RunClearCommand(const ClearCommand& command)
{
    // Both batches share one scope; if the business clearing fails, the command's own batch is not
    // sent.
    return SaveScope::run([&] {
               if (command.businessFirst && !TMVarsSql::ExecSqlTran(ClearBusinessSql(QLatin1Char('B'))))
                   return false;
               return TMVarsSql::ExecSqlTran(command.batch);
           })
        .ok;
}

bool CleanOutDocuments(const CleanRange& range, bool keepPoints, const QDate& businessDate, int* pointRows)
{
    const CleanTerm c = cleanTerm(range, "PerOut_Date");
    // Fully paid documents without a payment method count as paid in cash.
    TMVarsSql::ExecSql(QStringLiteral(" update aOutMemo set AmtMode_ID=1 where AmtMode_ID is NULL and OShould_AMT=OReal_AMT "
                                      " and ComUnit_ID=? and PerOut_Date between ? and ?"),
                       {c.values[0], c.values[1], c.values[2]});
    TDBVarProgress::StepBusy(10);
    int written = 0;
    const SaveOutcome r = SaveScope::run([&] {
        written = 0;
        if (keepPoints) {
            // The lock must come before writePointRows reads the highest numbers, or two runs for
            // the same unit could pick the same ones. Without points no number is assigned, so no
            // lock is taken.
            SaveBatch lock;
            lock.add(core::Statement(QStringLiteral("NumberLock"), {QStringLiteral("OUT")}), {range.unit});
            if (!TMVarsSql::ExecSaveBatch(lock) || !writePointRows(range, c, businessDate, written))
                return false;
        }
        TDBVarProgress::SetBusyPos(90);
        SaveBatch del;
        // Uses the same condition as the point sums, so the lines deleted are those that were
        // summed.
        del.add(QStringLiteral("delete from aOutMemo where 1=1 ") + c.sql, c.values);
        return TMVarsSql::ExecSaveBatch(del);
    });
    // The count is set before the batch is executed, so it is reported only when the whole scope
    // succeeded.
    if (pointRows)
        *pointRows = r.ok ? written : 0;
    return r.ok;
}

bool CleanInDocuments(const CleanRange& range)
{
    const CleanTerm c = cleanTerm(range, "In_Date");
    TMVarsSql::ExecSql(QStringLiteral(" update aAuditor set AmtMode_ID=1 where AmtMode_ID is NULL and Should_AMT=Real_AMT "
                                      " and ComUnit_ID=? and In_Date between ? and ?"),
                       {c.values[0], c.values[1], c.values[2]});
    TDBVarProgress::StepBusy(10);
    // A document goes only as a whole, when none of its lines in the range still holds stock.
    SaveBatch del;
    del.add(QStringLiteral("delete from aAuditor where 1=1 ") + c.sql
                + QStringLiteral(" and InWare_No not in (select distinct InWare_No from aAuditor where 1=1 ") + c.sql
                + QStringLiteral(" and In_Num<>Out_Num ) "),
            c.values + c.values);
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(del); }).ok;
}

} // namespace admin
