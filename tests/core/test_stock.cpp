// Stock on hand from lots, stock at a date, reservations, last sales price and payment states, on
// a full-schema Firebird database with a few lots and sales-out lines.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Rows through one transaction; each row's values are bound.
void insertRows(const QString& sql, const QList<QVariantList>& rows)
{
    // The ASSERT checks end only this helper, not the test that called it. A failed insert is
    // reported here, and the calling test then goes on with fewer rows.
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    ASSERT_TRUE(tx.isOpen()) << tx.errorText();
    QSqlQuery q(db);
    // Prepared once and run per row: each round binds every place holder again by its position, so
    // the values of a row must stand in the order of the column list.
    ASSERT_TRUE(q.prepare(sql)) << sql;
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        ASSERT_TRUE(q.exec()) << sql << " " << sqlErrorText(q.lastError());
    }
    // The statement is released before the commit, so that none is still active on the connection
    // when the transaction ends.
    q.finish();
    ASSERT_TRUE(tx.commit()) << tx.errorText();
}

// Typed nulls, so that a null is bound with the type its column expects: text here, a number
// below.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
const QVariant kNullNum = QVariant(QMetaType(QMetaType::Double));

// Date and time columns get date-time values ("YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss").
QVariant ts(const char* text)
{
    // The length picks the format. "2024-01-10" has 10 characters and becomes midnight of that
    // day, while "2024-02-01 14:30:00" is longer and keeps its time.
    const QString t = QString::fromLatin1(text);
    return t.size() > 10 ? QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                         : QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

// Counted from today, so that the expiry cases give the same answer whenever the tests run.
// dayText(-1) is yesterday at midnight.
QVariant dayText(int daysFromToday) { return QDateTime(QDate::currentDate().addDays(daysFromToday), QTime(0, 0)); }

// Lots of goods M1 in unit U1 (stores 1 and 2), one of another unit, a service lot and a goods
// ID holding a quote; the sales-out lines that took from them.
void seedLots()
{
    // What is left of M1 in unit U1: store 1 holds 6, 5, 6 and -2, together 15; store 2 holds 6
    // and 3, together 9. Without the lots not in state V (3 and 4) that leaves 9 and 3. Most
    // expected values below come from these figures, so a changed lot changes many of them.
    insertRows(QStringLiteral("insert into aAuditor(ComUnit_ID,List_No,InWare_No,Material_ID,StorePos_ID,In_Num,Out_Num,"
                              "Unit_Price,Batch_No,In_Date,Audit_State,AmtMode_ID) values(?,?,?,?,?,?,?,?,?,?,?,?)"),
               {
                   {"U1", 1, "IN1", "M1", 1, 10.0, 4.0, 2.0, "B1", ts("2024-01-10"), "V", 0},
                   {"U1", 2, "IN1", "M1", 1, 5.0, 0.0, 3.0, "B2", ts("2024-01-10"), "V", 5},
                   // not audited; received in the afternoon
                   {"U1", 3, "IN2", "M1", 2, 7.0, 1.0, 2.5, "B1", ts("2024-02-01 14:30:00"), kNull, 2},
                   {"U1", 4, "IN3", "M1", 1, 6.0, 0.0, 2.0, "B1", ts("2024-02-05"), "N", 0},
                   // a purchase return: a row of its own with a negative quantity
                   {"U1", 5, "IN4", "M1", 1, -2.0, 0.0, 2.0, "B2", ts("2024-02-06"), "V", 0},
                   // Out_Num never written: the whole lot is still there
                   {"U1", 6, "IN5", "M1", 2, 3.0, kNullNum, 1.0, "B3", ts("2024-03-01"), "V", 0},
                   {"U1", 7, "IN6", "FW001", 1, 1.0, 0.0, 50.0, "", ts("2024-01-10"), "V", 0},
                   {"U1", 8, "IN7", "Q'1", 1, 2.0, 0.0, 1.0, "", ts("2024-01-10"), "V", 0},
                   {"U2", 1, "IN1", "M1", 1, 100.0, 0.0, 1.0, "B1", ts("2024-01-10"), "V", 0},
               });
    // Only OUT1 and OUT2 are also in the Out_Num of their lots. The other lines do not alter the
    // stock on hand, which is read from the lots; they do count for the stock at a date, which
    // sums these lines, and for the last price.
    insertRows(QStringLiteral("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,RowNo,Material_ID,OStorePos_ID,OutList_No,"
                              "OutInWare_No,PerOut_Num,Unit_Price,Out_UnitPrice,PerOut_Date,Batch_No,Audit_State,"
                              "oBillType_ID,Client_ID2,AmtMode_ID) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {
                   {"U1", 1, "OUT1", 1, "M1", 1, 1, "IN1", 4.0, 2.0, 9.5, ts("2024-01-20"), "B1", "V", 1, "C1", 0},
                   // from the lot not yet audited, itself not audited, the same afternoon
                   {"U1", 2, "OUT2", 1, "M1", 2, 3, "IN2", 1.0, 2.5, 8.0, ts("2024-02-01 16:00:00"), "B1", kNull, 1, "C2", 5},
                   // a transfer, not a sale
                   {"U1", 3, "OUT3", 1, "M1", 3, 2, "IN1", 1.0, 3.0, 11.0, ts("2024-03-01"), "B2", "V", 2, "C1", 0},
                   {"U1", 4, "OUT4", 1, "M1", 1, 2, "IN1", 1.0, 3.0, 12.0, ts("2024-03-01"), "B2", "V", 1, "C'3", 0},
                   {"U1", 5, "OUT5", 1, "M1", 1, 2, "IN1", 1.0, 3.0, 13.0, ts("2024-03-05"), "B2", "V", 1, "C1", 0},
               });
    // OUT4 and OUT5 lie after every date asked below (they keep the last-price cases apart).
}

// Set-up shared by these tests: the database, the switches in a known state and U1 as the current
// unit. The constructor uses DBVar, which therefore has to exist once the db member is built.
struct StockDb {
    SchemaDatabase db;
    // Copied before the constructor body changes the switches, so that the destructor can put back
    // the old ones.
    TSysPara saved = SysPara;
    StockDb()
    {
        SysPara.Need_InAudit.clear();
        SysPara.NeedAudit.clear();
        SysPara.ViewHold = QStringLiteral("Y");
        SysPara.ZeroNumToNull.clear();
        SysPara.ZeroAmtToNull.clear();
        // These two formats shape the expected texts: a quantity drops needless decimals (24,
        // 9.5), an amount shows two (35.00).
        TMVarsFormat::NumFmt = QStringLiteral("0.##");
        TMVarsFormat::AmtFmtPlain = QStringLiteral("#####0.00");
        DBVar->CurComUnit_ID = QStringLiteral("U1");
    }
    ~StockDb() { SysPara = saved; }
};

// Switches the SQL dialect for one scope. The connection stays on Firebird, so inside the scope
// the tests only build and compare texts and do not run them.
struct BackEnd {
    explicit BackEnd(const char* type) : saved(Setup.DBType), lang(SQLLang)
    {
        Setup.DBType = QString::fromLatin1(type);
        // SQLLang is set anew from the type just written to Setup, so the type has to be set
        // first.
        DBVar->SetSQLLang();
    }
    ~BackEnd()
    {
        Setup.DBType = saved;
        // The saved dialect is copied back directly, next to the type, so the two agree again.
        SQLLang = lang;
    }
    QString saved;
    TSQLLang lang;
};

} // namespace

// Each case is read in up to three ways (one goods, many goods, raw sums), which must agree.
// Blanks around a store or batch are ignored: " 1 " gives the same 15 as "1".
TEST(Stock, OnHandFromLotsWithAndWithoutStockInAudit)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    seedLots();
    struct Case {
        const char* audit;  // Need_InAudit
        const char* store;
        const char* batch;
        const char* expected;
    };
    // For batch B1 the lots 1, 3 and 4 leave 6 each, so 18 over all stores and 12 in store 1. With
    // stock-in audit on, lot 4 drops out and store 1 keeps 6. Batch B2 is 5-2 = 3.
    const Case cases[] = {
        {"", "", "", "24"},      {"Y", "", "", "12"},      // lots 3 and 4 wait for their audit
        {"", "1", "", "15"},     {"Y", "1", "", "9"},     {"", " 1 ", "", "15"},
        {"", "2", "", "9"},      {"Y", "2", "", "3"},      // a lot with no Out_Num counts whole
        {"", "1", "B1", "12"},   {"Y", "1", "B1", "6"},    {"", "", "B1", "18"},
        {"", "", " B2 ", "3"},   {"", "9", "", "0"},
    };
    for (const Case& c : cases) {
        SysPara.Need_InAudit = QString::fromLatin1(c.audit);
        const QString store = QString::fromLatin1(c.store), batch = QString::fromLatin1(c.batch);
        // The batch column chooses the method: a blank batch asks for the whole stock, any other
        // asks for that batch only.
        const std::optional<QString> got = batch.isEmpty() ? DBVar->GetStockNum(QStringLiteral("M1"), store)
                                            : DBVar->GetBatchStockNum(QStringLiteral("M1"), store, batch);
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.audit << "|" << c.store << "|" << c.batch;
        // The grouped read of many goods answers as the single one; a service item holds nothing.
        if (batch.isEmpty())
            EXPECT_EQ(DBVar->GetStockNums({QStringLiteral("NONE"), QStringLiteral("M1"), QStringLiteral("FW001")}, store),
                      QStringList({"0", QString::fromLatin1(c.expected), "0"}))
                << c.audit << "|" << c.store;
        // One row of sums per goods, each as the goods' own query (another unit's lot stays out).
        ASSERT_TRUE(TMVarsSql::GetSqlValues(
            TDBVarStock::StockNumsSql({QStringLiteral("NONE"), QStringLiteral("M1"), QStringLiteral("Q'1")}, store, batch)));
        const QStringList row = TMVarsSql::RowValues;
        // The sums come as one row with a column per goods, in the order asked for.
        ASSERT_EQ(row.size(), 3);
        // A goods without lots has a null sum, which reads as an empty text here, where
        // GetStockNum would say "0".
        EXPECT_EQ(row[0], QString()) << c.audit << "|" << c.store << "|" << c.batch;
        // The raw sum has not been through the quantity format, so it is compared as a number. An
        // empty sum, as for store 9, reads as 0.
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(row[1]), QString::fromLatin1(c.expected).toDouble())
            << c.audit << "|" << c.store << "|" << c.batch;
        // The only lot of Q'1 is an audited one in store 1 without a batch. It is therefore found
        // with either audit setting, but not when a batch or another store is asked for.
        EXPECT_EQ(row[2], batch.isEmpty() && c.store[0] != '2' && c.store[0] != '9' ? QStringLiteral("2") : QString())
            << c.audit << "|" << c.store << "|" << c.batch;
    }

    SysPara.Need_InAudit.clear();
    QString num, amt;
    DBVar->GetStockNumAmt(QStringLiteral("M1"), QStringLiteral("1"), num, amt);
    EXPECT_EQ(num, QStringLiteral("15"));
    EXPECT_EQ(amt, QStringLiteral("35.00"));  // 6*2 + 5*3 + 6*2 - 2*2
    SysPara.Need_InAudit = QStringLiteral("Y");
    // Lot 4 now drops out, taking 6 pieces and 6*2 = 12 with it: 15-6 = 9 and 35-12 = 23.
    DBVar->GetStockNumAmt(QStringLiteral("M1"), QStringLiteral("1"), num, amt);
    EXPECT_EQ(num, QStringLiteral("9"));
    EXPECT_EQ(amt, QStringLiteral("23.00"));
    SysPara.Need_InAudit.clear();

    // The caller's condition comes right after the unit condition.
    EXPECT_EQ(DBVar->GetStockNumWhere(QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral(" and In_Date<'2024-02-01' "),
                                      QString()),
              QStringLiteral("11"));
    // Over all stores only lot 1 of batch B1 is left. Lot 3 came in on the afternoon of
    // 2024-02-01, which is not before that day, and lot 4 came later.
    EXPECT_EQ(DBVar->GetStockNumWhere(QStringLiteral("M1"), QString(), QStringLiteral(" and In_Date<'2024-02-01' "),
                                      QStringLiteral("B1")),
              QStringLiteral("6"));

    // One lot: what is left and what was taken out.
    EXPECT_EQ(DBVar->GetRowStockNum(QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("IN1")), QStringLiteral("6"));
    // Lot 4 is not audited, but it counts as long as stock-in needs no audit: 6-0 = 6. The same
    // call gives 0 further down, once the switch is on.
    EXPECT_EQ(DBVar->GetRowStockNum(QStringLiteral("M1"), QStringLiteral("4"), QStringLiteral("IN3")), QStringLiteral("6"));
    EXPECT_EQ(DBVar->GetRowOutNum(QStringLiteral("M1"), QStringLiteral("1"), QStringLiteral("IN1")), QStringLiteral("4"));
    // A lot is named by list number and stock-in number together. With the list number blank no
    // lot is found, and the answer is "0" rather than the sum over the document.
    EXPECT_EQ(DBVar->GetRowOutNum(QStringLiteral("M1"), QString(), QStringLiteral("IN1")), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetRowStockNum(QStringLiteral("M1"), QString(), QStringLiteral("IN1")), QStringLiteral("0"));
    SysPara.Need_InAudit = QStringLiteral("Y");
    EXPECT_EQ(DBVar->GetRowStockNum(QStringLiteral("M1"), QStringLiteral("4"), QStringLiteral("IN3")), QStringLiteral("0"));
    // Lot 3 has 1 taken out, but a lot still waiting for its audit reports neither stock nor
    // issues.
    EXPECT_EQ(DBVar->GetRowOutNum(QStringLiteral("M1"), QStringLiteral("3"), QStringLiteral("IN2")), QStringLiteral("0"));
    SysPara.Need_InAudit.clear();

    // Another unit's lots count there only.
    DBVar->CurComUnit_ID = QStringLiteral("U2");
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("M1"), QString()), QStringLiteral("100"));
    DBVar->CurComUnit_ID = QStringLiteral("U1");

    // A blank quantity (zero shown as nothing) still reads "0".
    SysPara.ZeroNumToNull = QStringLiteral("Y");
    // ZeroNumToNull turns a zero into a blank text, but callers of GetStockNum still get a number
    // to work with. Other quantities are not affected.
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("NONE"), QString()), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("M1"), QString()), QStringLiteral("24"));
}

// Service items are answered with zero even where rows exist. Keys that hold a quote must match
// only themselves, so every text with a condition in it has to find nothing.
TEST(Stock, ServiceItemsCarryNoStockAndQuotesAreData)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    seedLots();
    // FW001 has a lot row, yet a service item holds nothing.
    QString num, amt;
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("FW001"), QString()), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetBatchStockNum(QStringLiteral("FW001"), QString(), QStringLiteral("B1")), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetStockNumWhere(QStringLiteral("FW001"), QString(), QString(), QString()), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetRowStockNum(QStringLiteral("FW001"), QStringLiteral("7"), QStringLiteral("IN6")), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetRowOutNum(QStringLiteral("FW001"), QStringLiteral("7"), QStringLiteral("IN6")), QStringLiteral("0"));
    DBVar->GetStockNumAmt(QStringLiteral("FW001"), QString(), num, amt);
    EXPECT_EQ(num, QStringLiteral("0"));
    EXPECT_EQ(amt, QStringLiteral("0"));
    // Cleared so that the "0" checked below can only come from GetStockAtDate and not from the
    // call before it.
    amt.clear();
    EXPECT_EQ(DBVar->GetStockAtDate(true, QStringLiteral("2024-12-31"), QStringLiteral("FW001"), QStringLiteral("1"), {}, {}, {}, &amt),
              QStringLiteral("0"));
    EXPECT_EQ(amt, QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetHoldNum(QStringLiteral("FW001"), QString(), QString(), QString()), QStringLiteral("0"));
    SysPara.ViewHold.clear();
    // With reservations not shown the answer is blank, also for a service item: the switch goes
    // before the rule that gives a service item "0".
    EXPECT_EQ(DBVar->GetHoldNum(QStringLiteral("FW001"), QString(), QString(), QString()), QString());

    // A quote in a key neither breaks nor widens the query.
    ScriptedMessages msgs;
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("Q'1"), QString()), QStringLiteral("2"));
    // If the quote ended the value, the condition would hold for every row and the sum would not
    // be 0. The batch and the unit are tried in the same way below.
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("x' or '1'='1"), QString()), QStringLiteral("0"));
    EXPECT_EQ(DBVar->GetBatchStockNum(QStringLiteral("M1"), QString(), QStringLiteral("B1' or '1'='1")), QStringLiteral("0"));
    DBVar->CurComUnit_ID = QStringLiteral("U' or '1'='1");
    EXPECT_EQ(DBVar->GetStockNum(QStringLiteral("M1"), QString()), QStringLiteral("0"));
    DBVar->CurComUnit_ID = QStringLiteral("U1");
    EXPECT_EQ(DBVar->GetLastSalePrice(QStringLiteral("C'3"), QStringLiteral("M1")), QStringLiteral("12.00"));
    // A statement broken by a quote would have brought up an error message.
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// The quantity is everything received up to the end of the day less everything issued up to then.
// It is summed from the two tables and not taken from Out_Num. Each amount is quantity times the
// lot's unit price, not the sales price.
TEST(Stock, StockAtTheEndOfADate)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    seedLots();
    struct Case {
        const char* inAudit;   // Need_InAudit
        const char* outAudit;  // NeedAudit
        const char* date;
        const char* store;
        const char* listNo;
        const char* inWareNo;
        const char* batch;
        const char* qty;
        const char* amount;
    };
    // First row: 10+5 in and 4 out leaves 11, worth 10*2+5*3-4*2 = 27. In store 2, 7 in at 2.5
    // less 1 out gives 6 and 15. If only stock-in needs an audit, the 7 drop out and the issue
    // remains: -1 and -2.50. Where no row is found at all, the amount is a plain "0", not "0.00".
    const Case cases[] = {
        {"", "", "2024-01-31", "1", "", "", "", "11", "27.00"},         // 10+5 received, 4 issued
        {"", "", "2024-02-05", "1", "", "", "", "17", "39.00"},         // lot 4 of that day counts
        {"Y", "", "2024-02-05", "1", "", "", "", "11", "27.00"},        // ... once audited only
        {"", "", "2024-02-01", "2", "", "", "", "6", "15.00"},          // afternoon rows of the day
        // The lot waits for its audit, its sales-out line still counts unless sales-out needs one.
        {"Y", "", "2024-02-01", "2", "", "", "", "-1", "-2.50"},
        {"Y", "Y", "2024-02-01", "2", "", "", "", "0", "0"},
        {"", "", "2024-12-31", "1", "1", "IN1", "", "6", "12.00"},      // one lot
        {"", "", "2024-12-31", "1", "", "", " B2 ", "1", "5.00"},       // 5-2 received, 2 issued
        {"", "", "2024-01-01", "1", "", "", "", "0", "0"},              // before everything
    };
    for (const Case& c : cases) {
        SysPara.Need_InAudit = QString::fromLatin1(c.inAudit);
        SysPara.NeedAudit = QString::fromLatin1(c.outAudit);
        QString amount;
        // The same question with and without amounts. Without them no place for the amount is
        // given, and the quantity must come out the same.
        const auto args = [&](bool withAmounts, QString* amt) {
            return DBVar->GetStockAtDate(withAmounts, QString::fromLatin1(c.date), QStringLiteral("M1"),
                                         QString::fromLatin1(c.store), QString::fromLatin1(c.listNo),
                                         QString::fromLatin1(c.inWareNo), QString::fromLatin1(c.batch), amt);
        };
        EXPECT_EQ(args(true, &amount), QString::fromLatin1(c.qty)) << c.date << " store " << c.store;
        EXPECT_EQ(amount, QString::fromLatin1(c.amount)) << c.date << " store " << c.store;
        EXPECT_EQ(args(false, nullptr), QString::fromLatin1(c.qty)) << c.date << " store " << c.store;
    }
}

// Held is Hold_Num less OutH_Num over the open reservations of the current unit. Null in OutH_Num
// counts as nothing delivered.
TEST(Stock, HeldQuantitiesAndExpiry)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    insertRows(QStringLiteral("insert into aHold(ComUnit_ID,List_No,Hold_No,RowNo,Material_ID,StorePos_ID,Hold_Num,OutH_Num,"
                              "Hold_State,Hold_Date,Hold_Days) values(?,?,?,?,?,?,?,?,?,?,?)"),
               {
                   {"U1", 1, "H1", 1, "M1", 1, 5.0, 2.0, "N", dayText(-1), 30},
                   {"U1", 2, "H1", 2, "M1", 2, 4.0, kNullNum, "G", dayText(-1), 30},  // nothing delivered yet
                   {"U1", 3, "H2", 1, "M1", 1, 10.0, 0.0, "C", dayText(-1), 30},      // closed
                   {"U1", 4, "H'3", 1, "M1", 1, 2.5, 0.0, "N", dayText(-1), 30},
                   {"U2", 1, "H1", 1, "M1", 1, 50.0, 0.0, "N", dayText(-1), 30},
                   // for the expiry
                   {"U1", 10, "E1", 1, "X1", 1, 1.0, 0.0, "N", dayText(-10), 5},
                   {"U1", 11, "E2", 1, "X1", 1, 1.0, 0.0, "G", dayText(-10), 30},
                   {"U1", 12, "E3", 1, "X1", 1, 1.0, 0.0, "L", dayText(-10), 1},
                   {"U1", 13, "E4", 1, "X1", 1, 1.0, 0.0, "E", dayText(-10), 1},
                   {"U1", 14, "E5", 1, "X1", 1, 1.0, 0.0, "G", dayText(-2), 1},
                   {"U1", 15, "E6", 1, "X1", 1, 1.0, 0.0, "N", dayText(-1), 1},  // today is its last day
               });
    struct Case {
        const char* store;
        const char* caption;
        const char* holdNo;
        const char* expected;
    };
    // Open for M1 are 5-2 = 3 and 2.5 in store 1 and 4 in store 2, so 9.5 in all; the closed 10
    // are left out. Excluding H1 takes away both its lines, 3 and 4, and leaves 2.5. Excluding H'3
    // leaves 7.
    const Case cases[] = {
        {"", "", "", "9.5"},
        {"1", "", "", "5.5"},
        {"2", "", "", "4"},
        {"", "预留单号", "H1", "2.5"},     // the reservation being edited does not count
        {"", "预留单号", "H'3", "7"},
        {"", "预留单号", " ", "9.5"},
        {"", "销售单号", "H1", "9.5"},     // another kind of number is no exclusion
        {"3", "", "", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DBVar->GetHoldNum(QStringLiteral("M1"), QString::fromLatin1(c.store), QString::fromUtf8(c.caption),
                                    QString::fromUtf8(c.holdNo)),
                  QString::fromLatin1(c.expected))
            << c.store << "|" << c.holdNo;
        // Read for many pairs at once, each answers as its own read.
        const QString store = QString::fromLatin1(c.store);
        // Unknown goods and a service item stand among the real ones, to show that each answer
        // stays at its own place. When the store is "2", the pair with M1 occurs twice and must be
        // answered twice.
        const QList<std::pair<QString, QString>> pairs{
            {QStringLiteral("NONE"), store}, {QStringLiteral("M1"), store}, {QStringLiteral("FW001"), store},
            {QStringLiteral("M1"), QStringLiteral("2")}, {QStringLiteral("X1"), store}};
        QStringList each;
        // A read that yields no value turns into "?", a text that is no valid quantity and so
        // stands out in the comparison.
        for (const auto& [goods, at] : pairs)
            each << DBVar->GetHoldNum(goods, at, QString::fromUtf8(c.caption), QString::fromUtf8(c.holdNo)).value_or(QStringLiteral("?"));
        EXPECT_EQ(DBVar->GetHoldNums(pairs, QString::fromUtf8(c.caption), QString::fromUtf8(c.holdNo)), each)
            << c.store << "|" << c.holdNo;
    }
    SysPara.ViewHold = QStringLiteral("N");
    EXPECT_EQ(DBVar->GetHoldNum(QStringLiteral("M1"), QString(), QString(), QString()), QString());
    EXPECT_EQ(DBVar->GetHoldNums({{QStringLiteral("M1"), QString()}}, QString(), QString()), QStringList({QString()}));

    // Not shown: nothing expires.
    DBVar->ExpireHolds();
    // The one closed row is H2, which was inserted that way.
    EXPECT_EQ(s.db.number(QStringLiteral("select count(*) from aHold where Hold_State='C'")), 1);
    SysPara.ViewHold = QStringLiteral("Y");
    DBVar->ExpireHolds();
    QSqlQuery q(TMVarsSql::Connection());
    ASSERT_TRUE(q.exec(QStringLiteral("select Hold_No,Hold_State from aHold where Material_ID='X1' order by List_No")));
    QStringList states;
    // Both values are trimmed because a fixed-length column would come back padded with blanks.
    while (q.next())
        states << q.value(0).toString().trimmed() + QLatin1Char('=') + q.value(1).toString().trimmed();
    q.finish();
    // A reservation lapses when its date plus its days lies before today, and only from state N or
    // G. E1 ended 5 days ago (-10+5) and E5 yesterday (-2+1). E2 has 20 days left, and E6 ends
    // today (-1+1 = 0) and stays open. E3 and E4 are overdue too, but their states L and E are
    // left alone.
    EXPECT_EQ(states, QStringList({"E1=C", "E2=G", "E3=L", "E4=E", "E5=C", "E6=N"}));
}

TEST(Stock, LastSalePriceAndItsSqlServerText)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    seedLots();
    // The price of the client's latest sale: OUT5 at 13 on 2024-03-05, not OUT1 at 9.5. The
    // transfer OUT3 is no sale and is kept out by its bill type.
    EXPECT_EQ(DBVar->GetLastSalePrice(QStringLiteral("C1"), QStringLiteral("M1")), QStringLiteral("13.00"));
    // The only sale to C2 is not audited, and its price counts all the same.
    EXPECT_EQ(DBVar->GetLastSalePrice(QStringLiteral("C2"), QStringLiteral("M1")), QStringLiteral("8.00"));
    // Without a client the latest sale to anyone is taken.
    EXPECT_EQ(DBVar->GetLastSalePrice(QString(), QStringLiteral("M1")), QStringLiteral("13.00"));
    EXPECT_EQ(DBVar->GetLastSalePrice(QStringLiteral("C1"), QString()), QString());
    // No sale found gives a formatted zero, whereas blank goods, one line up, give a blank text.
    EXPECT_EQ(DBVar->GetLastSalePrice(QStringLiteral("C9"), QStringLiteral("M1")), QStringLiteral("0.00"));

    {
        // The block ends the switch to SQL Server, so the check after it sees the Firebird text
        // again.
        BackEnd ms("SQL");
        // The quote in the client is doubled inside the literal. Spaces count in the comparison,
        // also the double ones around each optional condition.
        EXPECT_EQ(DBVar->LastSalePriceSql(QStringLiteral("C'1"), QStringLiteral("M1")),
                  QStringLiteral("select  top  1 Out_UnitPrice from aOutMemo where Material_ID='M1'  and Client_ID2 = 'C''1'   "
                                 "and oBillType_ID=1  and ComUnit_ID='U1'  order by PerOut_Date DESC "));
        // Without a client its whole condition is left out, rather than comparing with a blank.
        EXPECT_EQ(DBVar->LastSalePriceSql(QString(), QStringLiteral("M1")),
                  QStringLiteral("select  top  1 Out_UnitPrice from aOutMemo where Material_ID='M1'   and oBillType_ID=1  "
                                 "and ComUnit_ID='U1'  order by PerOut_Date DESC "));
    }
    EXPECT_TRUE(DBVar->LastSalePriceSql(QString(), QStringLiteral("M1")).startsWith(QStringLiteral("select  FIRST  1 ")));

    // The stock texts hold no dialect words: the same on SQL Server.
    SysPara.Need_InAudit = SysPara.NeedAudit = QStringLiteral("Y");
    // Built while Firebird is still the active dialect; the same calls are made again after the
    // switch below.
    const QString fbLots = DBVar->StockNumSql(QStringLiteral("sum(In_Num)"), QStringLiteral("M'1"), QStringLiteral("1"),
                                              QStringLiteral(" and X=1 "), QStringLiteral("B1"));
    const QStringList fbDate = DBVar->StockAtDateSql(true, QStringLiteral("2024-02-29"), QStringLiteral("M1"), QStringLiteral("1"),
                                                     QStringLiteral("5"), QStringLiteral("W'1"), QStringLiteral("B1"));
    // This switch lasts to the end of the test. Being declared after the database set-up, it is
    // undone first.
    BackEnd ms("SQL");
    EXPECT_EQ(DBVar->StockNumSql(QStringLiteral("sum(In_Num)"), QStringLiteral("M'1"), QStringLiteral("1"),
                                 QStringLiteral(" and X=1 "), QStringLiteral("B1")),
              QStringLiteral(" select sum(In_Num) from aAuditor where Material_ID='M''1'  and ComUnit_ID='U1'  and X=1  "
                             "and Audit_State='V'  and StorePos_ID='1'  and Batch_No='B1' "));
    EXPECT_EQ(fbLots, DBVar->StockNumSql(QStringLiteral("sum(In_Num)"), QStringLiteral("M'1"), QStringLiteral("1"),
                                         QStringLiteral(" and X=1 "), QStringLiteral("B1")));
    const QStringList msDate = DBVar->StockAtDateSql(true, QStringLiteral("2024-02-29"), QStringLiteral("M1"), QStringLiteral("1"),
                                                     QStringLiteral("5"), QStringLiteral("W'1"), QStringLiteral("B1"));
    EXPECT_EQ(msDate, fbDate);
    // The day asked for is counted in full by comparing with the start of the next one. 2024 is a
    // leap year, so the day after 2024-02-29 is 2024-03-01, and a row from that afternoon still
    // falls before it.
    EXPECT_EQ(msDate.value(0),
              QStringLiteral(" select sum(a.In_Num),sum(a.In_Num*a.Unit_Price) from aAuditor a where a.In_Date<'2024-03-01' "
                             "and a.StorePos_ID='1' and a.ComUnit_ID='U1'  and a.Audit_State='V'  and a.List_No='5' "
                             "and a.InWare_No='W''1'  and a.Batch_No='B1'  and a.Material_ID='M1'"));
    // The issues are narrowed by the columns that point back to the lot (OutList_No, OutInWare_No)
    // and by the store the goods left, so both sums speak of the same lot.
    EXPECT_EQ(msDate.value(1),
              QStringLiteral(" select sum(a.PerOut_Num),sum(a.PerOut_Num*a.Unit_Price) from aOutMemo a  where "
                             "a.PerOut_Date<'2024-03-01' and a.OStorePos_ID='1' and a.ComUnit_ID='U1'  and a.Audit_State='V'  "
                             "and a.OutList_No='5' and a.OutInWare_No='W''1'  and a.Batch_No='B1'  and a.Material_ID='M1'"));
}

// Nothing paid, zero or blank, gives code 5. Paid in full gives 1, and anything else, a negative
// payment included, gives 0.
TEST(Stock, PaymentStates)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    struct Case {
        const char* amount;
        const char* paid;
        const char* expected;
    };
    // Thousands separators are understood, so "1,000" pays "1,000.00" in full. For an amount of 0
    // with nothing paid, "nothing paid" goes before "paid in full" and the code is 5. Only the
    // full payment adds a condition on the old code.
    const Case cases[] = {
        {"100", "0", " update aOutMemo set AmtMode_ID=5 where OutBase_No ='D''1' and ComUnit_ID='U1';"},
        {"100", "50", " update aOutMemo set AmtMode_ID=0 where OutBase_No ='D''1' and ComUnit_ID='U1';"},
        {"100", "100", " update aOutMemo set AmtMode_ID=1 where OutBase_No ='D''1' and ComUnit_ID='U1' and (AmtMode_ID=0 or AmtMode_ID=5);"},
        {"1,000.00", "1,000", " update aOutMemo set AmtMode_ID=1 where OutBase_No ='D''1' and ComUnit_ID='U1' and (AmtMode_ID=0 or AmtMode_ID=5);"},
        {"100", "-20", " update aOutMemo set AmtMode_ID=0 where OutBase_No ='D''1' and ComUnit_ID='U1';"},
        {"0", "0", " update aOutMemo set AmtMode_ID=5 where OutBase_No ='D''1' and ComUnit_ID='U1';"},
        {"100", "", " update aOutMemo set AmtMode_ID=5 where OutBase_No ='D''1' and ComUnit_ID='U1';"},
    };
    for (const Case& c : cases) {
        const QString out = DBVar->OutPayStateSql(QStringLiteral("D'1"), QString::fromLatin1(c.amount), QString::fromLatin1(c.paid));
        EXPECT_EQ(out, QString::fromLatin1(c.expected)) << c.amount << " / " << c.paid;
        // The stock-in text is the same but for the table and the column of the document number,
        // so the expected text is made from the sales-out one.
        QString in = QString::fromLatin1(c.expected);
        in.replace(QStringLiteral("aOutMemo"), QStringLiteral("aAuditor")).replace(QStringLiteral("OutBase_No"), QStringLiteral("InWare_No"));
        EXPECT_EQ(DBVar->InPayStateSql(QStringLiteral("D'1"), QString::fromLatin1(c.amount), QString::fromLatin1(c.paid)), in);
    }

    // Run: full payment moves only the lines in code 0 or 5; the other unit's lines stay.
    insertRows(QStringLiteral("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,RowNo,AmtMode_ID) values(?,?,?,?,?)"),
               {{"U1", 1, "D'1", 1, 0}, {"U1", 2, "D'1", 2, 5}, {"U1", 3, "D'1", 3, 2}, {"U2", 1, "D'1", 1, 0}});
    insertRows(QStringLiteral("insert into aAuditor(ComUnit_ID,List_No,InWare_No,AmtMode_ID) values(?,?,?,?)"),
               {{"U1", 1, "R1", 1}, {"U1", 2, "R1", 1}});
    // Returns the codes in row order as one text. EXPECT_TRUE is used because an ASSERT cannot
    // stand in a function that returns a value.
    auto codes = [&](const QString& sql) {
        QSqlQuery q(TMVarsSql::Connection());
        EXPECT_TRUE(q.exec(sql));
        QStringList v;
        while (q.next())
            v << q.value(0).toString();
        q.finish();
        return v.join(QLatin1Char(','));
    };
    const QString outCodes = QStringLiteral("select AmtMode_ID from aOutMemo order by ComUnit_ID,Order_ID");
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(DBVar->OutPayStateSql(QStringLiteral("D'1"), QStringLiteral("100"), QStringLiteral("100"))));
    // Lines with code 0 and 5 become 1, the line with code 2 is kept, and the line of U2 stays at
    // 0.
    EXPECT_EQ(codes(outCodes), QStringLiteral("1,1,2,0"));
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(DBVar->OutPayStateSql(QStringLiteral("D'1"), QStringLiteral("100"), QStringLiteral("30"))));
    // A part payment has no condition on the old code, so all lines of the document in U1 go back
    // to 0, the one with code 2 included.
    EXPECT_EQ(codes(outCodes), QStringLiteral("0,0,0,0"));
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(DBVar->InPayStateSql(QStringLiteral("R1"), QStringLiteral("80"), QStringLiteral("0"))));
    // Nothing paid is likewise unconditional: both lines leave code 1 for 5.
    EXPECT_EQ(codes(QStringLiteral("select AmtMode_ID from aAuditor order by List_No")), QStringLiteral("5,5"));
}

// On Firebird both texts are empty. On SQL Server they are only compared as texts, since the
// database behind this test is a Firebird one.
TEST(Stock, DefaultBillTypesAndRemainTableOnSqlServerOnly)
{
    StockDb s;
    ASSERT_TRUE(s.db.ok()) << s.db.error();
    // Firebird: no statement, nothing changes.
    EXPECT_TRUE(TDBVar::DefaultBillTypesSql(QLatin1Char('I')).isEmpty());
    EXPECT_TRUE(TDBVar::DefaultBillTypesSql(QLatin1Char('O')).isEmpty());
    EXPECT_TRUE(TDBVar::RemainNumTableSql().isEmpty());
    // The row is given no bill type, so it would be the one to change if a statement were run
    // after all.
    insertRows(QStringLiteral("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No) values(?,?,?)"), {{"U1", 1, "D1"}});
    DBVar->FillDefaultBillTypes(QLatin1Char('O'));
    EXPECT_EQ(s.db.number(QStringLiteral("select count(*) from aOutMemo where oBillType_ID is null")), 1);

    BackEnd ms("SQL");
    // A stock-in line gets type 1 for a quantity of zero or more and type 2 for a negative one.
    // Lines that already have a type are not touched.
    EXPECT_EQ(TDBVar::DefaultBillTypesSql(QLatin1Char('I')),
              QStringLiteral(" update aAuditor set iBillType_ID=1 where In_Num>=0 and (iBillType_ID='' or iBillType_ID is NULL) "
                             " update aAuditor set iBillType_ID=2 where In_Num<0 and (iBillType_ID='' or iBillType_ID is NULL) "));
    EXPECT_EQ(TDBVar::DefaultBillTypesSql(QLatin1Char('O')),
              QStringLiteral(" update aOutMemo set oBillType_ID=1 where (oBillType_ID='' or oBillType_ID is NULL) "));
    const QString remain = TDBVar::RemainNumTableSql();
    // The text has to begin with the check for the table, so that running it again does not try to
    // create the table twice.
    EXPECT_TRUE(remain.startsWith(QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[aRemainNum]')")))
        << remain;
    // Only the parts that matter are looked for, so the layout between them may change. The key is
    // unit, date and goods: one remaining quantity for each of these together.
    for (const char* part : {"CREATE TABLE", "ComUnit_ID varchar(15) NOT NULL", "End_Date datetime NOT NULL",
                             "Material_ID varchar(15) NOT NULL", "Remain_Num float", "Create_Man varchar(20)",
                             "CONSTRAINT PK_aRemainNum PRIMARY KEY CLUSTERED (ComUnit_ID, End_Date, Material_ID)"})
        EXPECT_TRUE(remain.contains(QString::fromLatin1(part))) << part << "\n" << remain;
}

}  // namespace PRADOMI_TEST_FILE
