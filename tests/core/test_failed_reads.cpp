// Reads whose query fails: on a database without the business tables every stock, guard and
// numbering routine refuses after the error box instead of answering "0", "free" or a default.
#include <gtest/gtest.h>

#include <functional>

#include <QDate>

#include "core/companyinfor.h"
#include "core/msghost.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

struct Row {
    const char* name;
    // Normalises the different ways of failing: an empty optional, false, an empty text. The
    // guards count as refusing when they return true, since "in use" is the answer that blocks the
    // caller.
    std::function<bool()> refused;  // true when the routine passed the failure on
};

bool none(const std::optional<QString>& v) { return !v.has_value(); }

TEST(FailedReads, RoutinesRefuseAfterTheErrorInsteadOfAnswering)
{
    TestDatabase db;  // no tables at all: every business query fails
    // Placed before any global is changed, so a database that cannot be opened ends the test with
    // nothing to put back.
    ASSERT_TRUE(db.ok()) << db.error();
    const TSysPara savedPara = SysPara;
    const TCompanyInfor savedInfor = CompanyInfor;
    // The settings have to let the routines below reach their query. One that answered without
    // reading would show no error box and fail the count in the loop.
    SysPara.ViewHold = QStringLiteral("Y");
    SysPara.PactFmtClient = QStringLiteral("Y");
    SysPara.EditionNo = '1';
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
    const QString goods = QStringLiteral("M1");
    const QDate day(2024, 3, 5);

    // The lambdas capture the locals above by reference and run within this scope. RDB$DATABASE is
    // a system table found in any Firebird database, so the second row fails on its syntax and not
    // on a missing table.
    const Row rows[] = {
        {"value, missing table", [] { QString v; return !TMVarsSql::GetSqlValue(QStringLiteral("select a from nowhere"), v); }},
        {"value, broken statement",
         [] { QString v; return !TMVarsSql::GetSqlValue(QStringLiteral("select count(* from RDB$DATABASE"), v); }},
        {"row, missing table", [] { return !TMVarsSql::GetSqlValues(QStringLiteral("select a, b from nowhere")); }},
        {"stock", [&] { return none(TDBVarStock::GetStockNum(goods, QString())); }},
        {"stock of many goods", [&] { return !TDBVarStock::GetStockNums({goods}, QString()).has_value(); }},
        {"stock and amount",
         [&] { QString n, a; return !TDBVarStock::GetStockNumAmt(goods, QStringLiteral("1"), n, a) && n.isEmpty() && a.isEmpty(); }},
        {"batch stock", [&] { return none(TDBVarStock::GetBatchStockNum(goods, QString(), QStringLiteral("B1"))); }},
        {"stock with a condition", [&] { return none(TDBVarStock::GetStockNumWhere(goods, QString(), QString(), QString())); }},
        {"lot stock", [&] { return none(TDBVarStock::GetRowStockNum(goods, QStringLiteral("1"), QStringLiteral("IN1"))); }},
        {"lot issued", [&] { return none(TDBVarStock::GetRowOutNum(goods, QStringLiteral("1"), QStringLiteral("IN1"))); }},
        {"stock at a date",
         [&] {
             // Starts with a text in it, so an empty amount afterwards proves that the routine
             // cleared it and left no stale value.
             QString amount = QStringLiteral("x");
             return none(TDBVarStock::GetStockAtDate(true, QStringLiteral("2024-12-31"), goods, QStringLiteral("1"), {}, {}, {},
                                                     &amount))
                    && amount.isEmpty();
         }},
        {"reserved", [&] { return none(TDBVarStock::GetHoldNum(goods, QString(), QString(), QString())); }},
        {"last sales price", [&] { return none(TDBVarStock::GetLastSalePrice(QStringLiteral("C1"), goods)); }},
        {"store guard", [] { return TDBVarGuards::StoreInUse(QStringLiteral("1")); }},
        {"client guard", [] { return TDBVarGuards::ClientInUse(QStringLiteral("C1")); }},
        {"goods guard", [] { return TDBVarGuards::GoodsInUse(QStringLiteral("M1")); }},
        {"code guard", [] { return TDBVarGuards::CodeInUse(QStringLiteral("cColor"), QStringLiteral("1")); }},
        {"number formats",
         [] {
             // A failed load must do two things: return false and leave the prefix already in
             // memory untouched, so a known value is set first.
             CompanyInfor.OutBasePre = QStringLiteral("SO");
             return !TDBVarNumbering::LoadNumberFormats() && CompanyInfor.OutBasePre == QLatin1String("SO");
         }},
        {"client contract number", [&] { return TDBVarNumbering::NewClientPactNoSql(QStringLiteral("K1"), day).isEmpty(); }},
        {"invoice list print number", [] { return !TDBVarNumbering::NextInvoiceListPrintNo(); }},
    };
    for (const Row& r : rows) {
        // Created anew for each row, so the messages counted below belong to that routine alone.
        ScriptedMessages msgs;
        EXPECT_TRUE(r.refused()) << r.name;
        // The read's own error and nothing after it: no guard message, no "no prefix" hint.
        ASSERT_EQ(msgs.shown.size(), 1) << r.name << ": " << msgs.texts().join(QStringLiteral(" | "));
        EXPECT_EQ(msgs.shown.first().kind, MsgKind::Error) << r.name;
        EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("1:"))) << r.name << ": " << msgs.last();
    }
    // Puts back the settings and the company data that the rows ran with, so later tests see the
    // earlier values.
    SysPara = savedPara;
    CompanyInfor = savedInfor;
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
