/*
 * Supplies the stock-flow tests with rows, report runs and independently computed expected
 * results. LedgerTest::SetUp writes the rows and the session values, and runOf makes a run whose
 * pieces come from its snapshot. The Oracle functions recompute each figure from aAuditor and
 * aOutMemo with one plain sum per goods item and date, all through inSums and outSums, and return
 * rows of text joined by a bar. TableRows turns a query's result into the same text, so the two
 * sides can be compared as string lists. The oracles read the program's connection, so they need
 * the rows to be in place first.
 */
#include "ledgerfixture.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

#include "reportsession.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "reports/tresultgrid_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"

namespace ledgerfixture {

namespace {

// Keep the two line tables in step: Out_Num of a stock-in line is the quantity sold from it. RK1
// has 7, from the sales of 2, 3 and 2 at cost 2 in store 1, and RK3 has 1, from the one sale in
// store 2. Line numbers start again at 1 in unit 02, whose quantities of 100 and 50 are large
// enough to stand out if a report counts them.
const char* const kRows[] = {
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械')",
    "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Material_Pattern, Use_Flag) "
    "values ('G1', '阿司匹林', '001', '01', '0.5g', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Material_Pattern, Use_Flag) "
    "values ('G2', '板蓝根', '001', '01', '0', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Material_Pattern, Use_Flag) "
    "values ('G3', '创可贴', '001', '02', '', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Use_Flag) "
    "values ('G4', '甘草片', '001', '01', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Use_Flag) "
    "values ('FW01', '挂号费', '001', 'FW', 'Y')",
    "update aMaterial set MidType_ID = '0101' where Material_ID in ('G1', 'G2', 'G4')",
    // Stock-in lines: unit, line, goods, store, in, out, price, audit, day.
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No, Create_Date) values ('01', 1, 'RK1', 'G1', 1, 10, 7, 0, 2, 'V', '2024-04-20', 'P1', '1900-01-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No, Create_Date) values ('01', 2, 'RK2', 'G1', 1, 5, 0, 0, 3, 'V', '2024-05-02', 'P2', '2024-03-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No) values ('01', 3, 'RK3', 'G1', 2, 6, 1, 0, 2.5, 'V', '2024-05-04', 'P3')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No) values ('01', 4, 'RK4', 'G1', 1, 4, 0, 0, 3, 'V', '2024-05-10', 'P4')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No) values ('01', 5, 'RK5', 'G2', 1, 8, 8, 0, 1.5, 'V', '2024-04-25', 'P5')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No) values ('01', 6, 'RK6', 'G2', 1, 12, 0, 0, 1, null, '2024-05-03', 'P6')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No) values ('01', 7, 'RK7', 'G3', 1, 20, 20, 0, 4, 'V', '2024-05-01', 'P7')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
    "Audit_State, In_Date, Batch_No) values ('02', 1, 'RK8', 'G1', 1, 100, 0, 0, 1, 'V', '2024-05-02', 'P8')",
    // Sales-out lines: unit, line, goods, quantity, day, sale price, cost, store, audit.
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 1, 'XS1', 1, 'G1', 2, '2024-04-22', 3, 2, 1, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 2, 'XS2', 1, 'G1', 3, '2024-05-02', 4, 2, 1, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 3, 'XS3', 1, 'G1', 1, '2024-05-05', 4, 2.5, 2, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 4, 'XS4', 1, 'G1', 2, '2024-05-11', 4, 2, 1, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 5, 'XS5', 1, 'G2', 4, '2024-05-03', 2, 1.5, 1, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 6, 'XS6', 1, 'G2', 4, '2024-05-04', 2, 1.5, 1, null, 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 7, 'XS7', 1, 'G3', 20, '2024-05-05', 5, 4, 1, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('01', 8, 'XS8', 1, 'FW01', 1, '2024-05-03', 10, 0, 1, 'V', 1)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, "
    "Unit_Price, OStorePos_ID, Audit_State, oBillType_ID) values ('02', 1, 'XS9', 1, 'G1', 50, '2024-05-02', 1, 1, 1, 'V', 1)",
    // Supplier receipts: unit, line, day, goods, quantity, price, store.
    "insert into aReceipt (ComUnit_ID, List_No, Deliver_Date, Receipt_No, Material_ID, In_Num, Unit_Price, StorePos_ID) "
    "values ('01', 1, '2024-05-02', 'HZ1', 'G1', 5, 3, 1)",
    "insert into aReceipt (ComUnit_ID, List_No, Deliver_Date, Receipt_No, Material_ID, In_Num, Unit_Price, StorePos_ID) "
    "values ('01', 2, '2024-05-03', 'HZ2', 'G2', 12, 1, 1)",
    "insert into aReceipt (ComUnit_ID, List_No, Deliver_Date, Receipt_No, Material_ID, In_Num, Unit_Price, StorePos_ID) "
    "values ('01', 3, '2024-04-01', 'HZ3', 'G1', 9, 9, 1)",
};

// The one date format for both the SQL literals and the result rows; year first, so that sorting
// the text also sorts by day.
QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The first row's two sums of a per-item statement (empty counts 0).
QPair<double, double> sums(const QString& sql)
{
    // EXPECT records a failure but does not stop, so a statement that cannot run gives 0 and 0
    // here and the test goes on, already marked as failed.
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
    double a = 0, b = 0;
    if (q.next()) {
        a = q.value(0).toDouble();
        b = q.record().count() > 1 ? q.value(1).toDouble() : 0;
    }
    // Ends the statement, so that no cursor stays open while the callers run many of these in a
    // row.
    q.finish();
    return {a, b};
}

// Quantity and cost value of an item's stock-in lines in unit 01. cond and the filters are pasted
// in as SQL, so each must be empty or begin with "and" and name its columns through the alias a.
QPair<double, double> inSums(const QString& item, const QString& cond, const OracleFilters& f)
{
    return sums(QStringLiteral(" select sum(a.In_Num),sum(a.In_Num*a.Unit_Price) from aAuditor a where a.Material_ID='")
                + item + QStringLiteral("' ") + cond + QStringLiteral(" and a.ComUnit_ID='01' ") + f.inAudit + f.inStore);
}

// The value is taken at Unit_Price, the cost, and not at Out_UnitPrice, so that subtracting it
// from the stock-in value leaves the stock at cost.
QPair<double, double> outSums(const QString& item, const QString& cond, const OracleFilters& f)
{
    return sums(QStringLiteral(" select sum(a.PerOut_Num),sum(a.PerOut_Num*a.Unit_Price) from aOutMemo a  where a.Material_ID='")
                + item + QStringLiteral("' ") + cond + QStringLiteral(" and a.ComUnit_ID='01' ") + f.outAudit + f.outStore);
}

// The goods that the per-item oracles walk through: in use and not of class FW, here G1 to G4. G4
// has no movements and still gets its rows of zeros.
QStringList goodsList()
{
    QStringList goods;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(q.exec(QStringLiteral(
        "select b.Material_ID from aMaterial b where b.Use_Flag = 'Y'  and b.Material_BigType<>'FW' order by b.Material_ID")));
    while (q.next())
        goods << q.value(0).toString();
    return goods;
}

} // namespace

// Two decimals hide the small noise of floating-point sums, so that rows can be compared as text.
QString Num(double v) { return QString::number(v, 'f', 2); }

// Gives one row per day, goods item and direction, with the day's quantity and amount and then the
// stock and its value after that movement. The goods are not filtered by class, so the service
// sale is listed too: FW01 on 2024-05-03 has quantity 1, amount 10 and a stock of -1.
QStringList OracleMovementLedger(const QDate& start, const QDate& end, const OracleFilters& f)
{
    const QString range = QStringLiteral(" between '") + day(start) + QStringLiteral("' and '") + day(end) + QStringLiteral("' ");
    QSqlQuery q(TMVarsSql::Connection());
    // The amount of an O row uses the sale price, while its running value further down uses cost.
    // For G1 on 2024-05-02 the 3 pieces sold give 3 * 4 = 12.
    const QString moves =
        QStringLiteral(" select min(a.List_No),a.In_Date,a.Material_ID,'I',sum(In_Num),sum(In_Num*Unit_Price),0,0 from aAuditor a"
                       " left join aMaterial b on a.Material_ID=b.Material_ID where 1=1  and a.ComUnit_ID = '01' and In_Date")
        + range + f.inAudit + f.inStore
        + QStringLiteral(" group by a.In_Date,a.Material_ID union all select min(a.Order_ID),a.PerOut_Date,a.Material_ID,'O',"
                         "sum(PerOut_Num),sum(PerOut_Num*Out_UnitPrice),0,0 from aOutMemo a left join aMaterial b on "
                         "a.Material_ID=b.Material_ID where 1=1  and a.ComUnit_ID = '01' and PerOut_Date")
        + range + f.outAudit + f.outStore + QStringLiteral(" group by a.PerOut_Date,a.Material_ID");
    EXPECT_TRUE(q.exec(moves));
    QStringList rows;
    while (q.next()) {
        const QString date = day(q.value(1).toDate());
        const QString item = q.value(2).toString();
        // Trimmed because a database may pad the letter with blanks, and the comparison with O
        // below would then fail.
        const QString type = q.value(3).toString().trimmed();
        const auto in = inSums(item, QStringLiteral("and a.In_Date<='") + date + QStringLiteral("' "), f);
        const auto out = outSums(item, QStringLiteral("and a.PerOut_Date<") + (type == QLatin1String("O") ? QStringLiteral("=") : QString())
                                           + QStringLiteral("'") + date + QStringLiteral("'"),
                                 f);
        const double ku = in.first - out.first;
        // With no stock left the value is set to 0, even if the costs in and out differ: 10 in at
        // 2 and 10 out at 1.9 would otherwise leave a value of 1 on nothing.
        rows << QStringList{date, item, type, Num(q.value(4).toDouble()), Num(q.value(5).toDouble()), Num(ku),
                            Num(ku == 0 ? 0 : in.second - out.second)}
                    .join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

// Gives the closing stock and its cost value for each goods item on each day, whether or not
// anything moved that day. The five days of the test period and four goods make 20 rows when
// skipZero is off.
QStringList OracleDailyBalances(const QDate& start, const QDate& end, bool skipZero, const OracleFilters& f)
{
    QStringList rows;
    for (const QString& item : goodsList())
        for (QDate d = start; d <= end; d = d.addDays(1)) {
            const auto in = inSums(item, QStringLiteral("and a.In_Date<='") + day(d) + QStringLiteral("' "), f);
            const auto out = outSums(item, QStringLiteral("and a.PerOut_Date<='") + day(d) + QStringLiteral("'"), f);
            // Only an exact zero is skipped; a negative stock keeps its row. G3, with 20 in on
            // 05-01 and 20 out on 05-05, has rows for the first four days and none for the last.
            if (skipZero && in.first == out.first)
                continue;
            const double ku = in.first - out.first;
            rows << QStringList{day(d), item, Num(ku), Num(ku == 0 ? 0 : in.second - out.second)}.join(QLatin1Char('|'));
        }
    // The loops run goods by goods, but each row starts with the day, so sorting regroups them by
    // day and then goods.
    rows.sort();
    return rows;
}

// Gives each goods item's stock before the start, at the end and, if latest is set, over all
// dates. For G1 with no store filter that is 10 - 2 = 8, then 21 - 6 = 15 through 05-05, then 25 -
// 8 = 17.
QStringList OracleStockHistory(const QDate& start, const QDate& end, bool latest, const OracleFilters& f)
{
    QStringList rows;
    for (const QString& item : goodsList()) {
        // The start day itself is excluded here and the end day included below, so the difference
        // between the two figures is the net movement of the period.
        const double k1 = inSums(item, QStringLiteral(" and a.In_Date<'") + day(start) + QStringLiteral("' "), f).first
            - outSums(item, QStringLiteral(" and a.PerOut_Date<'") + day(start) + QStringLiteral("' "), f).first;
        const double k2 = inSums(item, QStringLiteral(" and a.In_Date<='") + day(end) + QStringLiteral("' "), f).first
            - outSums(item, QStringLiteral(" and a.PerOut_Date<='") + day(end) + QStringLiteral("' "), f).first;
        const double k3 = latest ? inSums(item, QString(), f).first - outSums(item, QString(), f).first : 0;
        rows << QStringList{item, Num(k1), Num(k2), Num(k3)}.join(QLatin1Char('|'));
    }
    return rows;
}

// Each row has the goods ID and twelve stocks, one per cutoff, with 0 for the cutoffs not given;
// any beyond twelve are ignored. With cutoffs 2024-04-30 and 2024-05-31, G1 gives 8.00, 17.00 and
// ten times 0.00.
QStringList OracleMonthStock(const QList<QDate>& cutoffs, const OracleFilters& f)
{
    QStringList rows;
    for (const QString& item : goodsList()) {
        QStringList row{item};
        for (int k = 0; k < 12; ++k) {
            double v = 0;
            if (k < cutoffs.size())
                v = inSums(item, QStringLiteral(" and a.In_Date<='") + day(cutoffs.at(k)) + QStringLiteral("' "), f).first
                    - outSums(item, QStringLiteral(" and a.PerOut_Date<='") + day(cutoffs.at(k)) + QStringLiteral("' "), f).first;
            row << Num(v);
        }
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// Keeps the order of the query, so the caller's SQL must sort the way the oracle it is compared
// with does.
QStringList TableRows(const QString& sql)
{
    QStringList rows;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
                row << day(v.toDate());
            else if (v.metaType().id() == QMetaType::Double)
                row << Num(v.toDouble());
            else
                row << v.toString().trimmed();
        }
        rows << row.join(QLatin1Char('|'));
    }
    q.finish();
    return rows;
}

} // namespace ledgerfixture

void LedgerTest::SetUp()
{
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    for (const char* sql : ledgerfixture::kRows)
        ASSERT_TRUE(TMVarsSql::ExecSql(QString::fromUtf8(sql))) << sql;
    ReportSessionAsAdmin(QStringLiteral("总店"));
    TMVarsFormat::LogDate = QStringLiteral("2024-05-15");
    // The same day as the LogDate text above; change both together.
    TMVarsFormat::LogDateValue = QDate(2024, 5, 15);
    SysPara.GoodsTitle = QStringLiteral("商品");
    shared::SetLauncherScreenWidth(1280);
}

// Runs before the fixture's members are destroyed, so the result windows a test left open are
// closed while db still exists.
void LedgerTest::TearDown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<reports::TResultGrid_F*>(w))
            w->close();
    FormDriver::flushDeletes();
    // Undoes the width of 1280 from SetUp, so the setting does not carry over into tests that do
    // not use this fixture.
    shared::SetLauncherScreenWidth(0);
}

// The period ends on 05-05, so RK4 of 05-10 and XS4 of 05-11 lie after it and count only in
// figures without an end date.
reports::RptRun LedgerTest::runOf(const QString& report) const
{
    reports::RptRun run;
    run.snap.reportName = report;
    run.snap.unitId = QStringLiteral("01");
    run.snap.unitName = QStringLiteral("总店");
    run.snap.maker = QStringLiteral("张三");
    run.snap.reportDate = QStringLiteral("2024-05-15");
    run.snap.datesShown = true;
    run.snap.start = QDate(2024, 5, 1);
    run.snap.end = QDate(2024, 5, 5);
    run.goodsWord = QStringLiteral("商品");
    run.sellerWord = QStringLiteral("业务员");
    // Must come after the snapshot is filled, since the pieces are built from it. A test that
    // changes run.snap later has to call rebuild itself.
    rebuild(run);
    return run;
}

// Replaces the pieces as a whole, so changes made to them by hand are lost.
void LedgerTest::rebuild(reports::RptRun& run) { run.pieces = reports::BuildPieces(run.snap); }
