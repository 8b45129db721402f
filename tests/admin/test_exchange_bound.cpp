// The import runs each statement shape once prepared, the file's values bound: values that look
// like SQL, markers or numbers, and long texts, arrive exactly as they were sent.

#include <gtest/gtest.h>

#include "admin/exchange.h"
#include "admin/exchangewriter.h"
#include "exchange_two_dbs.h"

namespace PRADOMI_TEST_FILE {

namespace {

QString text(const QString& sql)
{
    QSqlQuery q(TMVarsSql::Connection());
    const QString v = q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    q.finish();
    return v;
}

}  // namespace

// Exports rows with awkward values from one database and imports the file twice into another,
// comparing the texts and then the table sums.
TEST(ExchangeImport, BoundValuesArriveAsSent)
{
    TwoDbs t;
    ASSERT_TRUE(t.ok()) << t.a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // Mixes a question mark, a comment, a named marker, a semicolon, a keyword, quotes and a
    // number, each of which could mislead code that splits or rewrites SQL.
    const QString odd = QStringLiteral("? /*x*/ :P0 12; end '引号' 7");
    // Four characters fifty times: 200 characters holding 50 question marks.
    const QString longText = QString(QStringLiteral("长备注?")).repeated(50);
    // Doubles the single quotes so that a value can stand inside an SQL literal.
    const auto lit = [](const QString& v) { return QString(v).replace(QLatin1String("'"), QLatin1String("''")); };
    // The number 0012 must keep its zeros, since the lookup below uses it as text, and X?1 puts a
    // marker character into a key.
    ASSERT_TRUE(run({QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level) values('01', '%1', '01')").arg(lit(odd)),
                     QStringLiteral("insert into aAuditor(ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Unit_Price, "
                                    "aOrder_ID, Invoice_No) values('01', 12, '0012', 'M1', 4, 0, 2, 1, '%1')")
                         .arg(lit(odd)),
                     QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, "
                                    "Out_UnitPrice, OutRemark) values('01', 3, 'X?1', 1, 'M1', 2, 5, '%1')")
                         .arg(lit(longText))}));
    admin::ExportRequest r;
    r.kind = admin::ExchangeKind::Finance;
    r.file = ::Setup.BakPath + QStringLiteral("/bound.efo");
    r.marker = r.ownUnit = QStringLiteral("01");
    QString error;
    ASSERT_TRUE(admin::ExportExchange(r, error)) << error.toStdString();
    const QStringList tables = {QStringLiteral("aAuditor"), QStringLiteral("aOutMemo")};

    ASSERT_TRUE(t.atReceiver());
    std::string first;
    // The second pass meets the rows of the first. Equal sums show that rows are replaced and not
    // added again.
    for (int pass = 0; pass < 2; ++pass) {
        admin::ImportExchangeFile(false, QStringLiteral("efo"), r.file);
        ASSERT_EQ(t.a.msgs.last(), QStringLiteral("数据导入成功！")) << pass << " " << t.a.msgs.last().toStdString();
        EXPECT_EQ(text(QStringLiteral("select Invoice_No from aAuditor where List_No=12 and InWare_No='0012'")), odd) << pass;
        EXPECT_EQ(text(QStringLiteral("select OutRemark from aOutMemo where OutBase_No='X?1'")), longText) << pass;
        if (pass == 0)
            first = tableSums(tables);
        else
            EXPECT_EQ(tableSums(tables), first) << "a second import changes nothing";
    }
}

}  // namespace PRADOMI_TEST_FILE
