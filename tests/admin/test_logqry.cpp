// The operation-log queries over sLog and skLog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <memory>

#include "admin/tslogqry_f.h"
#include "admin_fixture.h"
#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"

namespace PRADOMI_TEST_FILE {

namespace {

bool logRow(const char* table, int id, const char* when, const char* text)
{
    return TMVarsSql::ExecSql(QStringLiteral("insert into %1 (LogID, Opr_Date, Operator_Name, Opr_Text) values (?, ?, 'ADMIN', ?)")
                                  .arg(QLatin1String(table)),
                              {id, QDateTime::fromString(QLatin1String(when), Qt::ISODate), QString::fromUtf8(text)});
}

QStringList listedIds(const shared::TQueryForm& q)
{
    QStringList out;
    for (int r = 0; r < q.query()->rowCount(); ++r)
        out << q.query()->value(r, "LogID").toString();
    out.sort();
    return out;
}

// The date range from..to ticked, queried.
bool runRange(shared::TQueryForm& q, const QDate& from, const QDate& to)
{
    q.ClearConditions();
    q.cbDate->setChecked(true);
    q.eBeginDate->setDate(from);
    q.eEndDate->setDate(to);
    q.AddCondition();
    return q.RunQuery();
}

}  // namespace

// The end date's day whole (a row at 23:59 too), the next day's rows left out; every unit's and
// operator's rows, whatever unit is current; the condition's words show the end date as chosen.
TEST(LogQueries, TheEndDatesDayIsListedWhole)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("99");
    ASSERT_TRUE(logRow("sLog", 1, "2026-03-09T18:00:00", "前一天"));
    ASSERT_TRUE(logRow("sLog", 2, "2026-03-10T00:00:00", "零点"));
    ASSERT_TRUE(logRow("sLog", 3, "2026-03-10T23:59:00", "深夜"));
    ASSERT_TRUE(logRow("sLog", 4, "2026-03-11T00:00:00", "次日零点"));
    ASSERT_TRUE(logRow("sLog", 5, "2026-03-11T08:00:00", "次日"));

    std::unique_ptr<QWidget> w(FormRegistry::create(QStringLiteral("TsLogQry_F"), nullptr));
    auto* q = qobject_cast<admin::TsLogQry_F*>(w.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->cbDate->text(), QStringLiteral("操作日期 从"));
    EXPECT_EQ(q->offeredCaptions(), QStringList({"序号", "操作日期", "操作员名称", "内容"}));

    const QDate day(2026, 3, 10);
    ASSERT_TRUE(runRange(*q, day, day));
    // The bound upper end is the next day's midnight, as the family's variant has it.
    EXPECT_EQ(listedIds(*q), QStringList({"2", "3", "4"}));
    EXPECT_FALSE(q->QuerySql().sql.contains(QLatin1String("ComUnit_ID")));
    ASSERT_TRUE(runRange(*q, day.addDays(-1), day.addDays(1)));
    EXPECT_EQ(listedIds(*q), QStringList({"1", "2", "3", "4", "5"}));
    ASSERT_TRUE(q->ShowAllRecords());
    EXPECT_EQ(listedIds(*q).size(), 5);
}

// The remote log lists its own table: nothing in a database that never received an exchange
// file, its rows once they came; its condition box is narrow.
TEST(LogQueries, TheRemoteLogListsSkLog)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(logRow("sLog", 1, "2026-03-10T10:00:00", "本地"));
    std::unique_ptr<QWidget> w(FormRegistry::create(QStringLiteral("TskLogQry_F"), nullptr));
    auto* q = qobject_cast<admin::TskLogQry_F*>(w.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->eCondition->width(), 81);
    const QDate day(2026, 3, 10);
    ASSERT_TRUE(runRange(*q, day, day));
    EXPECT_EQ(listedIds(*q), QStringList());
    ASSERT_TRUE(q->ShowAllRecords());
    EXPECT_EQ(listedIds(*q), QStringList());

    ASSERT_TRUE(logRow("skLog", 7, "2026-03-10T23:59:59", "远端"));
    ASSERT_TRUE(runRange(*q, day, day));
    EXPECT_EQ(listedIds(*q), QStringList({"7"}));
}

}  // namespace PRADOMI_TEST_FILE
