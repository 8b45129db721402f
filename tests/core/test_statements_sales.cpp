// The named statements of sales and the query conditions, per back-end, against the text the
// business code built before it named them (the expressions kept here as they were written): the
// same SQL reaches either back-end, and a back-end without the statement has none.
#include <gtest/gtest.h>

#include <functional>

#include "core/statement.h"

namespace PRADOMI_TEST_FILE {

namespace {

// What the sales-out summary call was written as.
const QString kSumCall = QStringLiteral(
    "execute procedure P_AOUTMEMO_SUM(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
    "?,?,?,?,?,?,?,?,?)");

// The import from the integral rows, built as the query window did.
QString fillFromIntegral(bool fb, const QString& c)
{
    // Only Co_Seller gets the extra condition, which skips integral rows whose seller is blank.
    // For the other columns any row of the same document will do.
    const QString filled = c == QLatin1String("Co_Seller") ? QStringLiteral(" and h.Co_Seller<>'' ") : QString();
    return QStringLiteral(" update aOutMemo set ") + c + QStringLiteral("=(select ")
           + (fb ? QStringLiteral("first 1 ") : QStringLiteral("top 1 ")) + c
           + QStringLiteral(" from aIntegral h where h.ScoreOutBase_No = aOutMemo.OutBase_No "
                            "and aOutMemo.ComUnit_ID=h.ComUnit_ID")
           + filled + QStringLiteral(") where ") + c + QStringLiteral(" is NULL and ComUnit_ID=? ");
}

// The same condition as in fillFromIntegral, handed over as the second piece of the named
// statement. For other columns the piece is empty, so nothing is added to the text.
QString filledArg(const QString& c)
{
    return c == QLatin1String("Co_Seller") ? QStringLiteral(" and h.Co_Seller<>'' ") : QString();
}

// One statement with its pieces, next to a function that builds the text expected for a back-end.
struct Case {
    const char* name;
    QStringList args;
    std::function<QString(bool fb)> before;  // null text: the back-end has no such statement
};

QList<Case> cases()
{
    // A null string, not merely an empty one: the test asks isNull() to tell "no such statement"
    // from a text. The lambdas that return it capture by value, because they are called after this
    // function has returned.
    const QString none;
    return {
        {"SalesOutLine", {},
         [=](bool fb) {
             return fb ? QStringLiteral("select CUR_NO from P_AOUTMEMO_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)") : none;
         }},
        {"SalesOutSum", {}, [=](bool fb) { return fb ? kSumCall : none; }},
        {"SalesOutChangeGrowth", {},
         [=](bool fb) {
             return fb ? QStringLiteral("select CUR_NO from P_AOUTMEMO_E(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                       : none;
         }},
        {"SalesOutStoredGoods", {},
         [=](bool fb) {
             return fb ? QStringLiteral("select cast(list(distinct trim(Material_ID), ',') as varchar(8000)) "
                                        "from aOutMemo where ComUnit_ID=? and OutBase_No=?")
                       : none;
         }},
        {"SalesOutChangeNumber", {},
         [](bool fb) {
             return fb ? QStringLiteral("select cast(? as varchar(15)) from rdb$database")
                       : QStringLiteral(" declare @NewNo varchar(15) select @NewNo=? select @NewNo ");
         }},
        {"SalesOutDelete", {},
         [](bool fb) {
             return fb ? QStringLiteral(" EXECUTE PROCEDURE P_aOutMemo_D(?,?,?,?,?) ") : QStringLiteral(" exec P_aOutMemo_D ?,?,?,?,? ");
         }},
        {"SalesOutFillFromIntegral", {QStringLiteral("Co_Seller"), filledArg(QStringLiteral("Co_Seller"))},
         [](bool fb) { return fillFromIntegral(fb, QStringLiteral("Co_Seller")); }},
        {"SalesOutFillFromIntegral", {QStringLiteral("Fix_No"), filledArg(QStringLiteral("Fix_No"))},
         [](bool fb) { return fillFromIntegral(fb, QStringLiteral("Fix_No")); }},
        {"FixedWord", {QStringLiteral("不需审"), QStringLiteral("3")},
         [](bool fb) {
             const QString text = QStringLiteral("不需审");
             // Firebird gets cast('不需审' as varchar(3)), while SQL Server gets N'不需审' and has no
             // use for the length piece.
             return fb ? QStringLiteral("cast('%1' as varchar(%2))").arg(text).arg(3) : QStringLiteral("N'%1'").arg(text);
         }},
        {"BillOutDate", {QStringLiteral("a.Audit_Date")},
         [](bool fb) {
             // Each back-end has its own empty date. On Firebird the result is: case when
             // a.Audit_Date = '1900-01-01' then null else a.Audit_Date end. The column piece is
             // used twice.
             const QString empty = fb ? QStringLiteral("'1900-01-01'") : QStringLiteral("''");
             return QStringLiteral("case when %1 = %2 then null else %1 end").arg(QStringLiteral("a.Audit_Date"), empty);
         }},
        {"QueryTrim", {}, [](bool fb) { return fb ? QStringLiteral(" trim ") : QStringLiteral(" ltrim "); }},
    };
}

}  // namespace

// Every row is checked on both back-ends. Texts are compared exactly, so leading, trailing and
// double spaces count too.
TEST(StatementsSales, SameTextAsBuiltBeforeOnBothBackEnds)
{
    for (const Case& c : cases()) {
        const QString name = QString::fromLatin1(c.name);
        for (const bool fb : {true, false}) {
            const QString want = c.before(fb);
            const char* side = fb ? "Firebird" : "SQL Server";
            if (want.isNull()) {
                // The text set is asked directly for the absent side, as a lookup through
                // Statement would report the name. The back-end that does have the statement must
                // also mark it as one-dialect.
                EXPECT_FALSE(core::Statements(fb).texts.contains(name)) << c.name << " on " << side;
                EXPECT_TRUE(core::Statements(!fb).oneDialect.contains(name)) << c.name << " unmarked";
                continue;
            }
            EXPECT_EQ(core::Statement(name, c.args, fb), want) << c.name << " on " << side;
        }
    }
}

}  // namespace PRADOMI_TEST_FILE
