// The stocktake and the two stock analyses on a full-schema embedded database holding 10,000
// goods over 50,000 lots and 200,000 sales lines (stockbenchdata.h), forced writes on. Prints the
// time the data took to make, then each measured step with a profile (time per phase, statements
// sent, page writes, CPU ms) and its goal:
//   - through the inventory library (three runs each, the median kept): a 5,000-line fill of a
//     sheet from store 1, category "01" (the read, and into the sheet window offscreen; goal < 1 s),
//     its save (< 1 s), its whole-sheet equalisation with half the lines counted up and half down
//     (< 10 s, once), the slow-moving computation (< 2 s) and the stock age (< 3 s), each
//     analysis with the read of its list;
//   - then the set-based statements such steps stand on, run straight with the engine's plan of
//     each, before and after the candidate index on the sales lines' lot key, and a reference
//     equalisation built from two reads and run with the sheet's save in one transaction.
// Ends with the five figures against their goals. "--steps": the library's steps alone.
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <dlfcn.h>
#include <functional>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/register.h"
#include "inventory/resortdays.h"
#include "inventory/stocktakefill.h"
#include "inventory/stocktakesave.h"
#include "inventory/tchkin_f.h"
#include "inventory/unsalable.h"
#include "shared/register.h"
#include "stockbenchdata.h"
#include "stockbenchprofile.h"
#if __has_include("inventory/equalise.h")
#include "inventory/equalise.h"
#define STOCKBENCH_EQUALISE 1
#endif
#include "support/schemadatabase.h"

#include "stockbenchcount.h"

namespace {

using stockbench::Profile;

const QString kUnit = QStringLiteral("01");
const int kStore = 1;
const QString kCategory = QStringLiteral("01");

long long number(const QString& sql, const QVariantList& values = {})
{
    QString v;
    TMVarsSql::GetSqlValue(sql, values, v);
    return v.toLongLong();
}

// The data as made: counts and the lots' issued quantities against their lines.
bool checkData()
{
    const long long goods = number(QStringLiteral("select count(*) from aMaterial where Material_ID starting with 'SP'"));
    const long long lots = number(QStringLiteral("select count(*) from aAuditor"));
    const long long sales = number(QStringLiteral("select count(*) from aOutMemo"));
    const long long recent = number(QStringLiteral("select count(*) from aOutMemo where PerOut_Date > current_date - 30"));
    const long long usedUp = number(QStringLiteral("select count(*) from aAuditor where In_Num = Out_Num"));
    const long long otherUnit = number(QStringLiteral("select count(*) from aAuditor where ComUnit_ID = '02'"));
    const long long mismatched = number(QStringLiteral(
        "select count(*) from aAuditor a join (select ComUnit_ID, outList_No, OutInWare_No, sum(PerOut_Num) s "
        "from aOutMemo group by ComUnit_ID, outList_No, OutInWare_No) o on o.ComUnit_ID = a.ComUnit_ID and "
        "o.outList_No = a.List_No and o.OutInWare_No = a.InWare_No where a.Out_Num <> o.s"));
    const long long drawn = number(QStringLiteral(
        "select count(*) from aAuditor a join (select distinct ComUnit_ID, outList_No, OutInWare_No from aOutMemo) o "
        "on o.ComUnit_ID = a.ComUnit_ID and o.outList_No = a.List_No and o.OutInWare_No = a.InWare_No"));
    std::printf("data: %lld goods, %lld lots (%lld in unit 02, %lld used up), %lld sales lines (%lld in the last 30 "
                "days), %lld lots with lines, %lld whose Out_Num differs from them\n",
                goods, lots, otherUnit, usedUp, sales, recent, drawn, mismatched);
    return goods == stockbench::kGoods && lots == stockbench::kLots && sales == stockbench::kSales && drawn == lots
           && mismatched == 0;
}

// ---------------------------------------------------------------------------------------------
// Statements run straight

struct Rows {
    QList<QVariantList> rows;
    bool ok = false;
};

// Runs a read (values bound), every row fetched; the rows kept when `keep`.
Rows readAll(const QString& sql, const QVariantList& values, bool keep = false)
{
    Rows r;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        std::printf("    FAILED to prepare: %s\n", qPrintable(q.lastError().text()));
        return r;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        std::printf("    FAILED: %s\n", qPrintable(q.lastError().text()));
        return r;
    }
    const int n = q.record().count();
    while (q.next()) {
        if (keep) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            r.rows << row;
        } else {
            r.rows << QVariantList();
        }
    }
    r.ok = true;
    return r;
}

bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    if (!q.prepare(sql)) {
        std::printf("    FAILED to prepare: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        std::printf("    FAILED: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

void printPlan(const QString& sql) { std::printf("    plan: %s\n", qPrintable(stockbench::planOf(sql))); }

// A read measured 3 times (the median printed with its rows and plan).
void measureRead(const char* what, const QString& sql, const QVariantList& values, double goalMs)
{
    std::vector<double> ms;
    long long rows = 0;
    for (int i = 0; i < 3; ++i) {
        DbTransaction tx(TMVarsSql::Connection());
        QElapsedTimer t;
        t.start();
        const Rows r = readAll(sql, values);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (!r.ok)
            return;
        rows = r.rows.size();
    }
    std::printf("  %-64s %8.1f ms  %6lld rows%s\n", what, median(ms), rows,
                goalMs > 0 && median(ms) > goalMs ? "   (over the step's goal alone)" : "");
    printPlan(sql);
}

// A work-table computation: `steps` run in one transaction (the work table's rows live for the
// connection), then the count of listed rows; once, with its profile.
void measureWork(const char* what, double goalMs, const QList<QPair<QString, QVariantList>>& steps,
                 const QString& listSql, const QVariantList& listValues)
{
    Profile p(what, goalMs);
    DbTransaction tx(TMVarsSql::Connection());
    QSqlQuery q(TMVarsSql::Connection());
    p.start();
    int n = 0;
    for (const auto& s : steps) {
        if (!exec(q, s.first, s.second))
            return;
        p.phase(QStringLiteral("step %1").arg(++n));
    }
    const Rows r = readAll(listSql, listValues);
    p.phase(QStringLiteral("list"));
    tx.commit();
    p.finish(QStringLiteral("%1 rows listed").arg(r.rows.size()));
    for (const auto& s : steps)
        if (s.first.contains(QLatin1String("select")))
            printPlan(s.first.mid(s.first.indexOf(QLatin1String("select"))));
}

// ---------------------------------------------------------------------------------------------
// The fill

// The grouped stock read of one store, as the sheet's fill lists it (goods columns through the
// grouping).
QString fillByGoodsColumns()
{
    return QStringLiteral(
        "select a.ComUnit_ID, a.Material_ID, b.Material_Name, c.Color_Name, e.MaterialUnit_Name, b.Create_Addr, "
        "b.Cost_Price, b.Material_Pattern, b.Retail_Price, sum(a.In_Num - a.Out_Num) as Remain_Num, "
        "case sum(a.In_Num - a.Out_Num) when 0 then 0 else sum((a.In_Num - a.Out_Num) * a.Unit_Price) end Remain_Amt "
        "from aAuditor a left join aMaterial b on a.Material_ID = b.Material_ID "
        "left join cColor c on b.Color_ID = c.Color_ID "
        "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit "
        "where substring(a.Material_ID from 1 for 2) <> 'FW' and a.ComUnit_ID = ? and b.Material_BigType = ? "
        "and a.StorePos_ID = ? and ((b.Use_Flag = 'Y') or (b.Use_Flag = '使用')) "
        "group by a.ComUnit_ID, a.Material_ID, b.Material_Name, e.MaterialUnit_Name, b.Material_Pattern, "
        "c.Color_Name, b.Create_Addr, b.Cost_Price, b.Retail_Price order by a.Material_ID");
}

// The same, the lots grouped by goods alone in a derived table, the names joined to its rows.
QString fillGroupedFirst()
{
    return QStringLiteral(
        "select s.Material_ID, b.Material_Name, c.Color_Name, e.MaterialUnit_Name, b.Create_Addr, b.Cost_Price, "
        "b.Material_Pattern, b.Retail_Price, s.Remain_Num, iif(s.Remain_Num = 0, 0, s.Remain_Amt) Remain_Amt "
        "from (select a.Material_ID, sum(a.In_Num - a.Out_Num) Remain_Num, "
        "sum((a.In_Num - a.Out_Num) * a.Unit_Price) Remain_Amt from aAuditor a "
        "where a.ComUnit_ID = ? and a.StorePos_ID = ? group by a.Material_ID) s "
        "join aMaterial b on b.Material_ID = s.Material_ID "
        "left join cColor c on b.Color_ID = c.Color_ID "
        "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit "
        "where substring(s.Material_ID from 1 for 2) <> 'FW' and b.Material_BigType = ? "
        "and ((b.Use_Flag = 'Y') or (b.Use_Flag = '使用')) order by s.Material_ID");
}

// Book quantities at a past date: what the store received up to it, and what left it.
QString receivedUpTo()
{
    return QStringLiteral("select a.Material_ID, sum(a.In_Num) from aAuditor a where a.ComUnit_ID = ? and "
                          "a.StorePos_ID = ? and a.In_Date < ? group by a.Material_ID");
}
QString issuedUpTo()
{
    return QStringLiteral("select o.Material_ID, sum(o.PerOut_Num) from aOutMemo o where o.ComUnit_ID = ? and "
                          "o.OStorePos_ID = ? and o.PerOut_Date < ? group by o.Material_ID");
}

// The 5,000 lines of the sheet: goods and book quantity, from the fill read.
struct SheetLine {
    QString goods;
    double book = 0;
    double counted = 0;
};

QList<SheetLine> sheetLines()
{
    QList<SheetLine> lines;
    DbTransaction tx(TMVarsSql::Connection());
    const Rows r = readAll(fillGroupedFirst(), {kUnit, kStore, kCategory}, true);
    for (int i = 0; i < r.rows.size() && lines.size() < 5000; ++i) {
        SheetLine l;
        l.goods = r.rows[i][0].toString();
        l.book = r.rows[i][8].toDouble();
        // Half counted up, half down (never below 0).
        const int d = 1 + i % 3;
        l.counted = i % 2 == 0 ? l.book + d : std::max(0.0, l.book - d);
        lines << l;
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------
// The save

const QString kCheckCall = QStringLiteral(
    "select CUR_NO from P_ACHECK('A', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')");
const QString kCheckInsert = QStringLiteral(
    "insert into aCheck (ComUnit_ID, List_No, Chk_No, Chk_Date, StorePos_ID, Chk_Man, Input_Man, Input_Date, Remark, "
    "Row_No, Material_ID, Remain_Num, Chk_Num, Row_Remark, Batch_No, Valid_Date) values (?, (select coalesce(max("
    "List_No), 0) + 1 from aCheck where ComUnit_ID = ?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', '')");

// The sheet's statements: its number first, then one statement a line (the procedure, or a plain
// insert whose line number is read through the descending index).
void appendSheet(SaveBatch& b, const QList<SheetLine>& lines, const QDate& date, bool viaProcedure)
{
    b.addNumber(TDBVarNumbering::NewChkNoSql(date));
    const QString day = stockbench::dateText(date);
    for (int i = 0; i < lines.size(); ++i) {
        const SheetLine& l = lines[i];
        if (viaProcedure)
            b.add(kCheckCall, {kUnit, SaveBatch::number(), day, kStore, QStringLiteral("张三"), QStringLiteral("张三"),
                               QDateTime::currentDateTime(), QStringLiteral("盘点"), i + 1, l.goods, l.book, l.counted,
                               QString()});
        else
            b.add(kCheckInsert, {kUnit, kUnit, SaveBatch::number(), date, kStore, QStringLiteral("张三"),
                                 QStringLiteral("张三"), QDateTime::currentDateTime(), QStringLiteral("盘点"), i + 1,
                                 l.goods, l.book, l.counted});
    }
}

void measureSave(const char* what, const QList<SheetLine>& lines, const QDate& date, bool viaProcedure)
{
    Profile p(what, 1000);
    p.start();
    SaveBatch b;
    appendSheet(b, lines, date, viaProcedure);
    p.phase(QStringLiteral("build"));
    QString no;
    const SaveOutcome o = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b, &no); });
    p.phase(QStringLiteral("run"));
    p.finish(QStringLiteral("sheet %1, %2 lines%3")
                 .arg(no)
                 .arg(number(QStringLiteral("select count(*) from aCheck where ComUnit_ID = ? and Chk_No = ?"), {kUnit, no}))
                 .arg(o.ok ? QString() : QStringLiteral(", NOT SAVED")));
}

// ---------------------------------------------------------------------------------------------
// The equalisation, built from two reads and run with the sheet's save in one transaction

struct Lot {
    int store = 0;
    double remain = 0;  // In_Num - Out_Num
    double usable = 0;  // In_Num - Out_Num - Back_Num
    QVariantList values;  // the columns the generated rows copy
};

// Every lot of the unit, ordered first-in-first-out within each goods item: one read.
const QString kLotsRead = QStringLiteral(
    "select Material_ID, StorePos_ID, In_Num - coalesce(Out_Num, 0), In_Num - coalesce(Out_Num, 0) - "
    "coalesce(Back_Num, 0), Unit_Price, Tax_Rate, UnitPrice_Tax, sPay_EndDays, ShouldPay_Date, Supplier_Com, In_Name, "
    "Batch_No, Valid_Date, AmtMode_ID, Create_Date, Face_Quali, Chk_Conclu, Chk_Man, Keep_Man, Acc_Man, Buy_Man, "
    "Audit_Man, Audit_Date, Pre_RetailPrice, Pre_JobPrice from aAuditor where ComUnit_ID = ? "
    "order by Material_ID, In_Date, List_No, Batch_No");

// The book of the sheet's goods now (the stale check): one grouped read of the store.
const QString kBookRead = QStringLiteral(
    "select Material_ID, sum(In_Num - coalesce(Out_Num, 0)) from aAuditor where ComUnit_ID = ? and StorePos_ID = ? "
    "group by Material_ID");

const QString kLotCall = QStringLiteral(
    "select CUR_NO from P_aAuditor_I(?, ?, ?, ?, '', ?, 0, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "'', 8, 1, ?, ?, ?, ?, ?, ?, ?, 'V', '', '', '', ?, ?, ?, 0)");
const QString kBackCall = QStringLiteral("execute procedure P_Back_Num_U(?, ?, ?, ?, ?)");

// One generated row: `num` into the sheet's store, copying the lot's columns.
void addLotRow(SaveBatch& b, const QString& inNo, const QString& goods, double num, const Lot* src,
               const QString& remark, const QDate& date, const QString& inRemark)
{
    auto col = [&](int i) { return src ? src->values[i] : QVariant(); };
    b.add(kLotCall, {kUnit, stockbench::dateText(date), inNo, goods, num, col(0), col(1), col(2), col(3), col(4), col(5),
                     inRemark, col(6), kStore, col(7), col(8), QStringLiteral("张三"), QDateTime::currentDateTime(),
                     QTime::currentTime().hour(), col(9), col(10), col(11), col(12), remark, col(13), col(14), col(15),
                     col(16), col(17), col(18), SaveBatch::number(), col(19), col(20)});
}

// The whole-sheet run: the sheet numbered, its goods' books checked, every line's rows built from
// the lots read once, the lines saved; one transaction. Prints the stock left unequal afterwards.
void measureEqualisation(QList<SheetLine> lines, const QDate& date)
{
    Profile p("equalisation of 5,000 lines (half up, half down)", 10000);
    p.start();
    QHash<QString, QList<Lot>> lots;
    int returnRows = 0, inRows = 0, short_ = 0;
    QString no;
    const SaveOutcome o = SaveScope::run([&] {
        lots.clear();
        returnRows = inRows = short_ = 0;
        {
            const Rows book = readAll(kBookRead, {kUnit, kStore}, true);
            QHash<QString, double> now;
            for (const QVariantList& r : book.rows)
                now.insert(r[0].toString(), r[1].toDouble());
            int stale = 0;
            for (const SheetLine& l : lines)
                if (std::abs(now.value(l.goods) - l.book) > 1e-6)
                    ++stale;
            if (stale)
                std::printf("    %d stale lines\n", stale);
        }
        p.phase(QStringLiteral("book check"));
        const Rows all = readAll(kLotsRead, {kUnit}, true);
        for (const QVariantList& r : all.rows) {
            Lot l;
            l.store = r[1].toInt();
            l.remain = r[2].toDouble();
            l.usable = r[3].toDouble();
            l.values = r.mid(4);
            lots[r[0].toString()] << l;
        }
        p.phase(QStringLiteral("lots read"));
        // The run's rows are one stock-in document: a number a row would use up the day's serials
        // (three digits) after 999 rows.
        SaveBatch numbering;
        numbering.addNumber(TDBVarNumbering::NewInNoSql(kUnit, true, date));
        QString inNo;
        if (!TMVarsSql::ExecSaveBatch(numbering, &inNo))
            return false;
        p.phase(QStringLiteral("stock-in number"));
        SaveBatch b;
        appendSheet(b, lines, date, false);
        for (SheetLine& l : lines) {
            const double diff = l.book - l.counted;
            QList<Lot>& own = lots[l.goods];
            if (diff < 0) {
                // The line of the store with the largest remainder, else of the unit.
                const Lot* src = nullptr;
                for (const Lot& x : own)
                    if (x.store == kStore && (!src || x.remain > src->remain))
                        src = &x;
                if (!src)
                    for (const Lot& x : own)
                        if (!src || x.remain > src->remain)
                            src = &x;
                addLotRow(b, inNo, l.goods, -diff, src, QStringLiteral("找平数%1;").arg(-diff), date,
                          QStringLiteral("自动找平生成的\"入库单\""));
                ++inRows;
            } else if (diff > 0) {
                double rest = diff;
                for (Lot& x : own) {
                    if (rest <= 0)
                        break;
                    if (x.store != kStore || x.usable <= 0)
                        continue;
                    const double part = std::min(rest, x.usable);
                    addLotRow(b, inNo, l.goods, -part, &x, QStringLiteral("找平数-%1;").arg(part), date,
                              QStringLiteral("自动找平生成的\"采购退货单\""));
                    x.usable -= part;
                    rest -= part;
                    ++returnRows;
                }
                if (rest > 0)
                    ++short_;
                if (rest < diff)
                    b.add(kBackCall, {kUnit, l.goods, kStore, QString(), diff - rest});
            }
        }
        p.phase(QStringLiteral("build"));
        const bool ok = TMVarsSql::ExecSaveBatch(b, &no);
        p.phase(QStringLiteral("run"));
        return ok;
    });
    p.phase(QStringLiteral("commit"));
    const double ms = p.finish(QStringLiteral("%1, sheet %2; %3 stock-in rows, %4 return rows, %5 lines short of stock")
                                   .arg(o.ok ? QStringLiteral("saved") : QStringLiteral("NOT SAVED"))
                                   .arg(no)
                                   .arg(inRows)
                                   .arg(returnRows)
                                   .arg(short_));
    Q_UNUSED(ms);
    QHash<QString, double> after;
    {
        DbTransaction tx(TMVarsSql::Connection());
        const Rows book = readAll(kBookRead, {kUnit, kStore}, true);
        for (const QVariantList& r : book.rows)
            after.insert(r[0].toString(), r[1].toDouble());
    }
    int unequal = 0;
    for (const SheetLine& l : lines)
        if (std::abs(after.value(l.goods) - l.counted) > 1e-6)
            ++unequal;
    std::printf("    afterwards: %d of %lld lines hold a stock other than their count\n", unequal, (long long)lines.size());
}

// ---------------------------------------------------------------------------------------------
// The two analyses

const QString kUnSalableColumns = QStringLiteral(
    "insert into rUnSalableWarn (In_Date, SupplierCom_ID, Material_ID, Batch_No, Valid_Date, Create_Date, Remain_Num, "
    "Sale_Num, Sale_Percent, StorePos_ID) ");

// The groups of open lots alone, without their sales.
QString unSalableGroups()
{
    return kUnSalableColumns
           + QStringLiteral("select min(a.In_Date), min(a.Supplier_Com), a.Material_ID, a.Batch_No, a.Valid_Date, "
                            "a.Create_Date, sum(a.In_Num - a.Out_Num), 0, 0, a.StorePos_ID from aAuditor a "
                            "where a.In_Num <> a.Out_Num and a.ComUnit_ID = ? group by a.Material_ID, a.Batch_No, "
                            "a.Valid_Date, a.Create_Date, a.StorePos_ID having sum(a.In_Num - a.Out_Num) <> 0");
}

// Groups and their sales in one statement: the open lots and the recent lines drawn from them
// (found by the lot key through the lots' primary key), summed per group.
QString unSalableUnion()
{
    return kUnSalableColumns
           + QStringLiteral(
               "select min(x.In_Date), min(x.Supplier_Com), x.Material_ID, x.Batch_No, x.Valid_Date, x.Create_Date, "
               "sum(x.Remain), sum(x.Sold), iif(sum(x.Remain) = 0, 0, sum(x.Sold) * 100 / sum(x.Remain)), x.StorePos_ID "
               "from (select a.In_Date, a.Supplier_Com, a.Material_ID, a.Batch_No, a.Valid_Date, a.Create_Date, "
               "a.StorePos_ID, a.In_Num - a.Out_Num Remain, 0e0 Sold from aAuditor a "
               "where a.In_Num <> a.Out_Num and a.ComUnit_ID = ? "
               "union all select a.In_Date, a.Supplier_Com, a.Material_ID, a.Batch_No, a.Valid_Date, a.Create_Date, "
               "a.StorePos_ID, 0e0, o.PerOut_Num from aOutMemo o join aAuditor a on a.ComUnit_ID = o.ComUnit_ID and "
               "a.List_No = o.outList_No and a.InWare_No = o.OutInWare_No where o.ComUnit_ID = ? and "
               "o.PerOut_Date >= ? and o.PerOut_Date < ? and a.In_Num <> a.Out_Num) x "
               "group by x.Material_ID, x.Batch_No, x.Valid_Date, x.Create_Date, x.StorePos_ID "
               "having sum(x.Remain) <> 0");
}

// Groups and their sales with a look-up of each lot's recent lines (wants an index on the lines'
// lot key; "+ 0" keeps the date index out: the engine would otherwise read the whole period's
// entries of it for every lot).
QString unSalableLookup()
{
    return kUnSalableColumns
           + QStringLiteral(
               "select min(x.In_Date), min(x.Supplier_Com), x.Material_ID, x.Batch_No, x.Valid_Date, x.Create_Date, "
               "sum(x.Remain), sum(x.Sold), iif(sum(x.Remain) = 0, 0, sum(x.Sold) * 100 / sum(x.Remain)), x.StorePos_ID "
               "from (select a.In_Date, a.Supplier_Com, a.Material_ID, a.Batch_No, a.Valid_Date, a.Create_Date, "
               "a.StorePos_ID, a.In_Num - a.Out_Num Remain, coalesce((select sum(o.PerOut_Num) from aOutMemo o "
               "where o.ComUnit_ID = a.ComUnit_ID and o.outList_No = a.List_No and o.OutInWare_No = a.InWare_No "
               "and o.PerOut_Date + 0 >= ? and o.PerOut_Date + 0 < ?), 0) Sold from aAuditor a "
               "where a.In_Num <> a.Out_Num and a.ComUnit_ID = ?) x "
               "group by x.Material_ID, x.Batch_No, x.Valid_Date, x.Create_Date, x.StorePos_ID "
               "having sum(x.Remain) <> 0");
}

QString unSalableList()
{
    return QStringLiteral(
        "select a.In_Date, k.StorePos_Name, a.Material_ID, bb.SupplierCom_Name, a.Batch_No, a.Valid_Date, "
        "case a.Create_Date when '1900-01-01' then null else a.Create_Date end Create_Date, a.Remain_Num, a.Sale_Num, "
        "cast(a.Sale_Percent as numeric(15, 2)) as Sale_Percent, b.Material_Name, b.Create_Addr, b.Gen_Name, "
        "c.MaterialBigType_Name, e.MaterialUnit_Name, b.Material_Pattern from rUnSalableWarn a "
        "left join aMaterial b on a.Material_ID = b.Material_ID "
        "left join cMaterialBigType c on b.Material_BigType = c.MaterialBigType_ID "
        "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit "
        "left join aStorePos k on k.StorePos_ID = a.StorePos_ID and k.ComUnit_ID = ? "
        "left join cSupplierCom bb on a.SupplierCom_ID = bb.SupplierCom_ID and bb.ComUnit_ID = ? "
        "where a.Remain_Num > 0 and a.Sale_Percent < ?");
}

const QString kResortColumns = QStringLiteral(
    "insert into rResortDays (ComUnit_ID, RDList_No, RDInWare_No, Material_ID, StorePos_ID, SupplierCom_ID, Batch_No, "
    "Valid_Date, Create_Date, In_Date, Remain_Num, Resort_Days) ");

// The lots through the lots view, their stock left 0 (the per-lot stock comes after).
QString resortViewRows(bool current)
{
    return kResortColumns
           + QStringLiteral("select ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, Supplier_Com, Batch_No, "
                            "Valid_Date, Create_Date, In_Date, 0, datediff(day from In_Date to cast(? as date)) from "
                            "V_aAuditor where ComUnit_ID = ? and In_Date < ?")
           + (current ? QStringLiteral(" and In_Num > Out_Num") : QString());
}

// Each lot's stock at the end date in one statement: received less the lines drawn from it up to
// that date, found through the lots' primary key.
QString resortUnion(bool current)
{
    return kResortColumns
           + QStringLiteral(
               "select x.ComUnit_ID, x.List_No, x.InWare_No, x.Material_ID, x.StorePos_ID, x.Supplier_Com, x.Batch_No, "
               "x.Valid_Date, x.Create_Date, x.In_Date, sum(x.Num), datediff(day from x.In_Date to cast(? as date)) "
               "from (select a.ComUnit_ID, a.List_No, a.InWare_No, a.Material_ID, a.StorePos_ID, a.Supplier_Com, "
               "a.Batch_No, a.Valid_Date, a.Create_Date, a.In_Date, a.In_Num Num from aAuditor a "
               "where a.ComUnit_ID = ? and a.In_Date < ?%1 "
               "union all select a.ComUnit_ID, a.List_No, a.InWare_No, a.Material_ID, a.StorePos_ID, a.Supplier_Com, "
               "a.Batch_No, a.Valid_Date, a.Create_Date, a.In_Date, -o.PerOut_Num from aOutMemo o join aAuditor a "
               "on a.ComUnit_ID = o.ComUnit_ID and a.List_No = o.outList_No and a.InWare_No = o.OutInWare_No "
               "where o.ComUnit_ID = ? and o.PerOut_Date < ? and o.OStorePos_ID = a.StorePos_ID and a.In_Date < ?%1) x "
               "group by x.ComUnit_ID, x.List_No, x.InWare_No, x.Material_ID, x.StorePos_ID, x.Supplier_Com, "
               "x.Batch_No, x.Valid_Date, x.Create_Date, x.In_Date having sum(x.Num) > 0")
               .arg(current ? QStringLiteral(" and a.In_Num > a.Out_Num") : QString());
}

// The same with a look-up of each lot's lines up to the date (wants an index on the lines' lot key).
QString resortLookup(bool current)
{
    return kResortColumns
           + QStringLiteral(
               "select a.ComUnit_ID, a.List_No, a.InWare_No, a.Material_ID, a.StorePos_ID, a.Supplier_Com, a.Batch_No, "
               "a.Valid_Date, a.Create_Date, a.In_Date, a.In_Num - coalesce((select sum(o.PerOut_Num) from aOutMemo o "
               "where o.ComUnit_ID = a.ComUnit_ID and o.outList_No = a.List_No and o.OutInWare_No = a.InWare_No and "
               "o.OStorePos_ID = a.StorePos_ID and o.PerOut_Date + 0 < ?), 0), datediff(day from a.In_Date to cast(? as date)) "
               "from aAuditor a where a.ComUnit_ID = ? and a.In_Date < ?%1")
               .arg(current ? QStringLiteral(" and a.In_Num > a.Out_Num") : QString());
}

// Today's stock of each lot is its own remainder (its issued quantity is the sum of its lines).
QString resortOwnRemainder()
{
    return kResortColumns
           + QStringLiteral("select a.ComUnit_ID, a.List_No, a.InWare_No, a.Material_ID, a.StorePos_ID, a.Supplier_Com, "
                            "a.Batch_No, a.Valid_Date, a.Create_Date, a.In_Date, a.In_Num - a.Out_Num, "
                            "datediff(day from a.In_Date to cast(? as date)) from aAuditor a where a.ComUnit_ID = ? and "
                            "a.In_Date < ? and a.In_Num > a.Out_Num");
}

const QString kResortList = QStringLiteral("select * from V_rResortDays where 1=1 and Remain_Num > 0");

// withLookups: also the statements that look up each lot's lines (without an index on the lines'
// lot key each look-up reads every line of the period: hours).
void measureAnalyses(const QDate& today, const char* pass, bool withLookups)
{
    const QDate from = today.addDays(-30), next = today.addDays(1);
    const QDate past = today.addDays(-180), pastNext = past.addDays(1);
    const QString clear = QStringLiteral("delete from rUnSalableWarn");
    std::printf("\nslow-moving (30 days, 5 %%), %s:\n", pass);
    measureWork("slow-moving: groups, then the group sales (union of lots and lines)", 2000,
                {{clear, {}}, {unSalableUnion(), {kUnit, kUnit, from, next}}}, unSalableList(), {kUnit, kUnit, 5});
    if (withLookups)
        measureWork("slow-moving: groups, the lines looked up per lot", 2000,
                    {{clear, {}}, {unSalableLookup(), {from, next, kUnit}}}, unSalableList(), {kUnit, kUnit, 5});
    measureWork("slow-moving: the groups alone (no sales)", 2000, {{clear, {}}, {unSalableGroups(), {kUnit}}},
                unSalableList(), {kUnit, kUnit, 5});
    measureRead("sales of the last 30 days per lot (grouped)",
                QStringLiteral("select o.outList_No, o.OutInWare_No, sum(o.PerOut_Num) from aOutMemo o where "
                               "o.ComUnit_ID = ? and o.PerOut_Date >= ? and o.PerOut_Date < ? group by o.outList_No, "
                               "o.OutInWare_No"),
                {kUnit, from, next}, 0);

    const QString clearR = QStringLiteral("delete from rResortDays");
    std::printf("\nstock age, %s:\n", pass);
    measureWork("stock age today: lots through the view (no per-lot stock)", 3000,
                {{clearR, {}}, {resortViewRows(true), {today, kUnit, next}}}, QStringLiteral("select * from V_rResortDays"),
                {});
    measureWork("stock age today: the lots' own remainder", 3000,
                {{clearR, {}}, {resortOwnRemainder(), {today, kUnit, next}}}, kResortList, {});
    measureWork("stock age today: union of lots and lines", 3000,
                {{clearR, {}}, {resortUnion(true), {today, kUnit, next, kUnit, next, next}}}, kResortList, {});
    if (withLookups)
        measureWork("stock age today: lines looked up per lot", 3000,
                    {{clearR, {}}, {resortLookup(true), {next, today, kUnit, next}}}, kResortList, {});
    measureWork("stock age 180 days ago: union of lots and lines", 3000,
                {{clearR, {}}, {resortUnion(false), {past, kUnit, pastNext, kUnit, pastNext, pastNext}}}, kResortList, {});
    if (withLookups)
        measureWork("stock age 180 days ago: lines looked up per lot", 3000,
                    {{clearR, {}}, {resortLookup(false), {pastNext, past, kUnit, pastNext}}}, kResortList, {});
}

void measureFillReads(const QDate& today, const char* pass)
{
    const shared::SqlTerm age = inventory::ResortDaysFillSql(today, shared::SqlTerm(), today);
    std::printf("\nthe stock age's filling statement (inventory::ResortDaysFillSql), %s:\n", pass);
    printPlan(age.sql);
    std::printf("\nfill reads (store 1, category 01), %s:\n", pass);
    measureRead("fill, current: grouped with the goods columns", fillByGoodsColumns(), {kUnit, kCategory, kStore}, 1000);
    measureRead("fill, current: grouped by goods first, names joined", fillGroupedFirst(), {kUnit, kStore, kCategory},
                1000);
    const QDate past = today.addDays(-90);
    measureRead("fill, 90 days ago: received per goods up to the date", receivedUpTo(), {kUnit, kStore, past}, 1000);
    measureRead("fill, 90 days ago: issued per goods up to the date", issuedUpTo(), {kUnit, kStore, past}, 1000);
    measureRead("book of the store now (stale check, grouped)", kBookRead, {kUnit, kStore}, 0);
    measureRead("every lot of the unit, first-in-first-out (equalisation)", kLotsRead, {kUnit}, 0);
}

// The indexes the statements above may want, made as an upgrade would.
void makeCandidateIndexes()
{
    const QStringList ddl = {
        QStringLiteral("create index IDX_AOUTMEMO_LOT on aOutMemo (ComUnit_ID, outList_No, OutInWare_No)"),
    };
    for (const QString& s : ddl) {
        QElapsedTimer t;
        t.start();
        const bool ok = TMVarsSql::ExecSql(s);
        std::printf("  %s: %s in %.2f s\n", qPrintable(s), ok ? "made" : "FAILED", t.nsecsElapsed() / 1e9);
    }
}

// ---------------------------------------------------------------------------------------------
// The five steps through the program's own code

inventory::FillRequest fillRequest(const QDate& date, const QDate& today)
{
    inventory::FillRequest r;
    r.unit = kUnit;
    r.store = QString::number(kStore);
    r.scope.bigType = kCategory;
    r.date = date;
    r.today = today;
    return r;
}

using stockbench::g_figures;
using stockbench::repeated;

void printFigures() { stockbench::printFigures("the five figures", 66); }

// The sheet's lines from a fill, counted half up and half down.
QList<inventory::StocktakeLine> countedLines(const QList<inventory::FillRow>& rows)
{
    QList<inventory::StocktakeLine> lines;
    for (int i = 0; i < rows.size(); ++i) {
        const inventory::FillRow& f = rows.at(i);
        inventory::StocktakeLine l;
        l.row = i + 1;
        l.goods = f.goods;
        l.name = f.name;
        l.pattern = f.pattern;
        l.book = f.book;
        const double book = TMVarsFormat::SafeStrToFloat(f.book);
        const int d = 1 + i % 3;
        l.counted = QString::number(i % 2 == 0 ? book + d : std::max(0.0, book - d));
        lines << l;
    }
    return lines;
}

// The fill read alone, current and as of 90 days ago; then the window's fill (read and grid).
// Returns the current lines, counted half up and half down.
QList<inventory::StocktakeLine> measureProgramFill(const QDate& today)
{
    QList<inventory::StocktakeLine> lines;
    repeated(QStringLiteral("fill of 5,000 lines, the read (inventory::FillFromStock)"), 1000, 3, [&] {
        Profile p("fill: the read (inventory::FillFromStock)", 1000);
        p.start();
        const auto rows = inventory::FillFromStock(fillRequest(today, today));
        p.phase(QStringLiteral("read"));
        const double ms = p.finish(QStringLiteral("%1 lines").arg(rows ? rows->size() : -1));
        if (!rows)
            return -1.0;
        lines = countedLines(*rows);
        return ms;
    });
    repeated(QStringLiteral("fill of 5,000 lines 90 days ago, the read"), 1000, 3, [&] {
        Profile p("fill 90 days ago: the read (inventory::FillFromStock)", 1000);
        p.start();
        const auto rows = inventory::FillFromStock(fillRequest(today.addDays(-90), today));
        p.phase(QStringLiteral("read"));
        const double ms = p.finish(QStringLiteral("%1 lines").arg(rows ? rows->size() : -1));
        return rows ? ms : -1.0;
    });
    repeated(QStringLiteral("fill of 5,000 lines into the window (TChkIn_F::FillFromStock)"), 1000, 3, [&] {
        inventory::TChkIn_F w;
        w.show();
        w.eStorePos_ID->setText(QString::number(kStore));
        w.eStorePos_Name->setText(QStringLiteral("1号库"));
        w.eChk_Date->setDate(today);
        QApplication::processEvents();
        Profile p("fill: into the sheet window (TChkIn_F::FillFromStock)", 1000);
        p.start();
        const bool ok = w.FillFromStock(inventory::FillScope{kCategory, {}, {}, false, {}, {}}, QStringLiteral("药品"));
        p.phase(QStringLiteral("read and grid"));
        QApplication::processEvents();
        p.phase(QStringLiteral("painted"));
        const double ms = p.finish(QStringLiteral("%1, %2 grid lines").arg(ok ? "filled" : "FAILED").arg(w.Lines().size()));
        w.RowEqualised = false;
        w.btnOK->setEnabled(false);  // closes without the question
        return ok ? ms : -1.0;
    });
    return lines;
}

inventory::StocktakeHeader sheetHeader(const QDate& today)
{
    inventory::StocktakeHeader h;
    h.unit = kUnit;
    h.store = QString::number(kStore);
    h.handler = QStringLiteral("张三");
    h.remark = QStringLiteral("年终");
    h.date = today;
    h.mode = QLatin1Char('A');
    return h;
}

void measureProgramSave(const QList<inventory::StocktakeLine>& lines, const QDate& today)
{
    repeated(QStringLiteral("save of the 5,000 lines (inventory::SaveSheet)"), 1000, 3, [&] {
        Profile p("save of the 5,000 lines (inventory::SaveSheet)", 1000);
        p.start();
        const SaveOutcome o = inventory::SaveSheet(sheetHeader(today), lines, false);
        p.phase(QStringLiteral("save"));
        const double ms = p.finish(
            QStringLiteral("%1, sheet %2, %3 lines")
                .arg(o.ok ? "saved" : "NOT SAVED", o.no)
                .arg(number(QStringLiteral("select count(*) from aCheck where ComUnit_ID = ? and Chk_No = ?"), {kUnit, o.no})),
            o.ok);
        return o.ok ? ms : -1.0;
    });
}

// The stock of the sheet's goods in the store against the lines' counts: how many differ.
int linesOffCount(const QList<inventory::StocktakeLine>& lines)
{
    QHash<QString, double> now;
    DbTransaction tx(TMVarsSql::Connection());
    const Rows book = readAll(kBookRead, {kUnit, kStore}, true);
    for (const QVariantList& r : book.rows)
        now.insert(r[0].toString(), r[1].toDouble());
    int off = 0;
    for (const inventory::StocktakeLine& l : lines)
        if (std::abs(now.value(l.goods) - TMVarsFormat::SafeStrToFloat(l.counted)) > 1e-6)
            ++off;
    return off;
}

#ifdef STOCKBENCH_EQUALISE
// A new sheet of the 5,000 lines equalised whole and saved in the same transaction, as "找平库存"
// runs it after its questions. Once: it changes the stock.
void measureProgramEqualisation(const QList<inventory::StocktakeLine>& lines, const QDate& today)
{
    // Every generated row is a stock-in document of its own: the default day format (999 numbers
    // a day) cannot carry 5,000 of them, so the unit numbers its stock-in documents by month, as a
    // shop that equalises big sheets must.
    if (!TMVarsSql::ExecSql(QStringLiteral("update cComUnit set InWare_Fmt = ? where ComUnit_ID = ?"),
                            {QStringLiteral("YYMM00001"), kUnit}))
        std::fprintf(stderr, "cannot set the month format of stock-in numbers\n");
    repeated(QStringLiteral("equalisation of 5,000 lines (inventory::EqualiseSheet)"), 10000, 1, [&] {
        const inventory::StocktakeHeader h = sheetHeader(today);
        // As EqualiseAndSaveSheet runs it, the sheet's own save timed apart.
        inventory::StocktakeHeader saved = h;
        saved.remark = inventory::EqualisedRemark(h.remark);
        const inventory::SheetSave sheetSave = inventory::SaveWithSheet(saved);
        Profile p("equalisation of 5,000 lines, half up, half down (inventory::EqualiseSheet)", 10000);
        p.start();
        const inventory::EqualiseOutcome r =
            inventory::EqualiseSheet(h, lines, [&](const QString& no, const QList<inventory::StocktakeLine>& l) {
                p.phase(QStringLiteral("read, build and post"));
                const bool ok = sheetSave(no, l);
                p.phase(QStringLiteral("sheet save"));
                return ok;
            });
        p.phase(QStringLiteral("commit"));
        const double ms = p.finish(
            QStringLiteral("%1, sheet %2, %3; %4 rows posted")
                .arg(r.ok ? "saved" : "NOT SAVED", r.no, r.balanced ? QStringLiteral("balanced") : QStringLiteral("NOT balanced"))
                .arg(number(QStringLiteral("select count(*) from aAuditor where ComUnit_ID = ? and Head_No = ? and "
                                           "iBillType_ID = 8"),
                            {kUnit, r.no})),
            r.ok);
        for (const inventory::EqualiseMessage& m : r.messages)
            std::printf("    message: %s\n", qPrintable(m.text.left(200)));
        std::printf("    afterwards: %d of %lld lines hold a stock other than their count\n", linesOffCount(lines),
                    (long long)lines.size());
        return r.ok ? ms : -1.0;
    });
}
#endif

void measureProgramAnalyses(const QDate& today)
{
    repeated(QStringLiteral("slow-moving (inventory::ComputeUnSalable, 30 days, 5 %), with its list"), 2000, 3, [&] {
        Profile p("slow-moving (inventory::ComputeUnSalable, 30 days, 5 %)", 2000);
        DbTransaction tx(TMVarsSql::Connection());
        p.start();
        const inventory::UnSalableResult r = inventory::ComputeUnSalable(30, 5, today);
        p.phase(QStringLiteral("compute"));
        const shared::SqlTerm list = inventory::UnSalableListSql(5);
        const Rows rows = readAll(list.sql, list.values);
        p.phase(QStringLiteral("list"));
        const double ms = p.finish(QStringLiteral("%1, %2 groups, %3 slow-moving, %4 listed")
                                       .arg(r.outcome == inventory::UnSalableOutcome::Done ? "done" : "NOT DONE")
                                       .arg(r.groups)
                                       .arg(r.listed)
                                       .arg(rows.rows.size()));
        return r.outcome == inventory::UnSalableOutcome::Done ? ms : -1.0;
    });
    for (const QDate& end : {today, today.addDays(-180)}) {
        const QString key = end == today ? QStringLiteral("stock age today (inventory::ComputeResortDays), with its list")
                                         : QStringLiteral("stock age 180 days ago, with its list");
        repeated(key, 3000, 3, [&] {
            const QByteArray what = key.toUtf8();
            Profile p(what.constData(), 3000);
            DbTransaction tx(TMVarsSql::Connection());
            p.start();
            const inventory::ResortDaysResult r = inventory::ComputeResortDays(end, shared::QueryConditions());
            p.phase(QStringLiteral("compute"));
            const Rows rows = readAll(kResortList, {});
            p.phase(QStringLiteral("list"));
            const double ms = p.finish(QStringLiteral("%1, %2 lots listed")
                                           .arg(r == inventory::ResortDaysResult::Done ? "done" : "NOT DONE")
                                           .arg(rows.rows.size()));
            return r == inventory::ResortDaysResult::Done ? ms : -1.0;
        });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(kUnit, today))
        return 1;
    QString error;
    if (!stockbench::fillStock(today, error)) {
        std::fprintf(stderr, "cannot make the stock: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const bool sound = checkData();
    std::printf("  checked in %.2f s\n", t.nsecsElapsed() / 1e9);
    if (!sound) {
        std::fprintf(stderr, "the stock is not as meant\n");
        return 1;
    }
    if (!setForcedWrites(b.db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }

    shared::registerShared();
    inventory::registerInventory();
    SysPara.GoodsTitle = QStringLiteral("商品");
    std::printf("\n=== the five steps through the program's code ===\n");
    const QList<inventory::StocktakeLine> programLines = measureProgramFill(today);
    measureProgramSave(programLines, today);
#ifdef STOCKBENCH_EQUALISE
    measureProgramEqualisation(programLines, today);
#else
    g_figures.append({QStringLiteral("equalisation of 5,000 lines (inventory::EqualiseSheet)"), 10000, -1,
                      QStringLiteral("not in this build: the reference run below stands in"), 0});
#endif
    measureProgramAnalyses(today);
    // "--steps": the five steps alone.
    if (b.app.arguments().contains(QStringLiteral("--steps"))) {
        printFigures();
        b.printMessages();
        return 0;
    }

    const QList<SheetLine> lines = sheetLines();
    std::printf("sheet: %lld lines\n", (long long)lines.size());

    std::printf("\n=== statements on the schema's indexes ===\n");
    measureFillReads(today, "schema indexes");
    std::printf("\nsave of the 5,000 lines, schema indexes:\n");
    measureSave("save: one P_ACHECK call a line", lines, today, true);
    measureSave("save: one insert a line (line numbers given)", lines, today, false);
    measureAnalyses(today, "schema indexes", false);

    std::printf("\n=== candidate indexes ===\n");
    makeCandidateIndexes();
    QString statError;
    stockbench::refreshStatistics(statError);
    measureFillReads(today, "candidate indexes");
    measureAnalyses(today, "candidate indexes", true);

    std::printf("\nequalisation, built from two reads, run with the sheet's save:\n");
    measureEqualisation(lines, today);
    printFigures();
    b.printMessages();
    return 0;
}
