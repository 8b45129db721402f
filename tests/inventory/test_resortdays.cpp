// The stock age table against a real database: the lines' stock and days at an end date (checked
// line by line against the stock at a date), the conditions, a stopped run, and the window opened
// by its launcher, listing the work table on the program's connection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/resortdays.h"
#include "inventory/tqryresortdays_f.h"
#include "shared/launchers/querylauncher.h"
#include "inventorysession.h"
#include "support/formdriver.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::ResortDaysResult;

namespace {

const QDate kToday = QDate::currentDate();
// The past end date of the cases.
const QDate kPast = kToday.addDays(-10);

QString day(int offset) { return kToday.addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// Unit 01, stores 1 "主仓库" and 2 "二号库". Stock-in lines (List_No):
//  1 G1 store 1, 10 received 30 days ago, used up today: 6 sold 20 days ago, 4 sold 5 days ago;
//  2 G1 store 1, 5 received on the past end date;
//  3 G2 store 2 batch B1, 8 received 40 days ago: 3 sold (B1), and a line of batch B2 drawn from it;
//  4 G2 store 2 without batch, 6 received 40 days ago: 1 sold without batch, 1 with batch X;
//  5 G1 store 1, 2 received 5 days ago (after the past end date);
//  6 service item FW1; 7 unit 02; 8 G1 store 1, 1 received in the afternoon of the past end date.
QStringList fixtureRows()
{
    auto lot = [](const char* unit, int no, const char* goods, int store, const char* batch, double in, double out,
                  int offset) {
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, "
                              "StorePos_ID, Batch_No, In_Num, Out_Num, Back_Num, Unit_Price, Audit_State, In_Date, "
                              "Supplier_Com, Valid_Date) values ('%1', %2, 1, 'RK%2', '%3', %4, '%5', %6, %7, 0, 5, "
                              "'V', '%8', 'S01', '2028-01-01')")
            .arg(QLatin1String(unit)).arg(no).arg(QLatin1String(goods)).arg(store).arg(QLatin1String(batch))
            .arg(in).arg(out).arg(day(offset));
    };
    auto sold = [](int order, const char* goods, int store, const char* batch, int lot, double num, int offset) {
        return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, "
                              "Batch_No, OutList_No, OutInWare_No, PerOut_Num, Out_UnitPrice, Audit_State, "
                              "PerOut_Date) values ('01', %1, 'CK%1', '%2', %3, '%4', %5, 'RK%5', %6, 9, 'V', '%7')")
            .arg(order).arg(QLatin1String(goods)).arg(store).arg(QLatin1String(batch)).arg(lot).arg(num)
            .arg(day(offset));
    };
    return {
        "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '阿司匹林', "
        "'100mg', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '布洛芬', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW1', '洗车', 'Y')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
        lot("01", 1, "G1", 1, "", 10, 10, -30),
        lot("01", 2, "G1", 1, "", 5, 0, -10),
        lot("01", 3, "G2", 2, "B1", 8, 3, -40),
        lot("01", 4, "G2", 2, "", 6, 2, -40),
        lot("01", 5, "G1", 1, "", 2, 0, -5),
        lot("01", 6, "FW1", 1, "", 3, 0, -40),
        lot("02", 7, "G1", 1, "", 7, 0, -40),
        lot("01", 8, "G1", 1, "", 1, 0, -10).replace(day(-10), day(-10) + QStringLiteral(" 15:30:00")),
        sold(1, "G1", 1, "", 1, 6, -20),
        sold(2, "G1", 1, "", 1, 4, -5),
        sold(3, "G2", 2, "B1", 3, 3, -30),
        sold(4, "G2", 2, "B2", 3, 2, -30),
        sold(5, "G2", 2, "", 4, 1, -30),
        sold(6, "G2", 2, "X", 4, 1, -30),
    };
}

// The work table as the program's connection sees it: "line:stock/days", in line order.
QStringList workTable()
{
    QMap<int, QString> out;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(q.exec(QStringLiteral("select RDList_No, Remain_Num, Resort_Days from rResortDays where Remain_Num>0")));
    while (q.next())
        out.insert(q.value(0).toInt(), QStringLiteral("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toDouble())
                                           .arg(q.value(2).toInt()));
    return out.values();
}

std::string text(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

shared::QueryConditions storeCondition(const QString& storeName)
{
    shared::QueryConditions c;
    shared::ConditionInput in;
    in.fieldName = QStringLiteral("StorePos_Name");
    in.caption = QStringLiteral("仓库");
    in.kind = shared::FieldKind::Code;
    in.condition = QStringLiteral(" =");
    in.value = storeName;
    c.AddCondition(in);
    return c;
}

} // namespace

class StockAge : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInventorySession(db, fixtureRows());
        TMVarsFormat::LogDateValue = kToday;
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("张三");
        TMVarsForms::OpenForms.clear();
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<inventory::TQryResortDays_F*>(w))
                w->close();
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
    }

    static inventory::TQryResortDays_F* openWindow()
    {
        shared::OpenQryResortDays();
        for (QWidget* x : QApplication::allWidgets())
            if (auto* w = qobject_cast<inventory::TQryResortDays_F*>(x))
                return w;
        return nullptr;
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// Each line's stock at the end date and its days in store; for today a used-up line never enters,
// for a past date it shows what it held then; other units and service items never enter.
TEST_F(StockAge, LinesWithTheirStockAndDaysAtTheEndDate)
{
    struct Case {
        const char* name;
        QDate end;
        QString store;  // condition on the warehouse name
        QStringList lines;
    };
    const QList<Case> cases{
        {"past end date", kPast, {}, {"1:4/20", "2:5/0", "3:5/30", "4:4/30", "8:1/0"}},
        {"today", kToday, {}, {"2:5/10", "3:5/40", "4:4/40", "5:2/5", "8:1/10"}},
        {"store condition", kPast, QStringLiteral("二号库"), {"3:5/30", "4:4/30"}},
        {"before every line", kToday.addDays(-60), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto conditions = c.store.isEmpty() ? shared::QueryConditions() : storeCondition(c.store);
        ASSERT_EQ(inventory::ComputeResortDays(c.end, conditions), ResortDaysResult::Done);
        EXPECT_EQ(text(workTable()), text(c.lines));
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    }
}

// The set-based stock equals the stock at a date read line by line, under both audit switches.
TEST_F(StockAge, StockEqualsTheStockAtTheDateOfEachLine)
{
    ASSERT_EQ(sqlrows::write(db, {"update aOutMemo set Audit_State='I' where Order_ID=3",
                                  "update aAuditor set Audit_State='I' where List_No=2"}),
              QString());
    for (const char* audit : {"N", "Y"}) {
        SysPara.NeedAudit = SysPara.Need_InAudit = QString::fromLatin1(audit);
        ASSERT_EQ(inventory::ComputeResortDays(kPast, shared::QueryConditions()), ResortDaysResult::Done);
        const QStringList table = workTable();
        QMap<int, QString> expected;
        for (const QVariantMap& r : sqlrows::rows(db, "select List_No, InWare_No, Material_ID, StorePos_ID, Batch_No, "
                                                      "In_Date from aAuditor where ComUnit_ID='01'")) {
            const auto stock = TDBVarStock::GetStockAtDate(false, kPast.toString(QStringLiteral("yyyy-MM-dd")),
                                                           r["MATERIAL_ID"].toString(), r["STOREPOS_ID"].toString(),
                                                           r["LIST_NO"].toString(), r["INWARE_NO"].toString(),
                                                           r["BATCH_NO"].toString());
            ASSERT_TRUE(stock.has_value());
            if (stock->toDouble() > 0)
                expected.insert(r["LIST_NO"].toInt(), QStringLiteral("%1:%2/%3")
                                                          .arg(r["LIST_NO"].toInt())
                                                          .arg(stock->toDouble())
                                                          .arg(r["IN_DATE"].toDate().daysTo(kPast)));
        }
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(text(table), text(expected.values())) << audit;
    }
}

// A run stopped before it ends leaves the work table as it was.
TEST_F(StockAge, AStoppedRunLeavesTheTableAsItWas)
{
    ASSERT_EQ(inventory::ComputeResortDays(kToday, shared::QueryConditions()), ResortDaysResult::Done);
    const auto before = workTable();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(inventory::ComputeResortDays(kPast, shared::QueryConditions(), [](int percent, const QString&) { return percent < 100; }),
              ResortDaysResult::Cancelled);
    EXPECT_EQ(text(workTable()), text(before));
}

// Opened by its launcher: the condition panel as the table words it, the offered fields by the
// parameters, the end date at the business date; "统计&Q" computes and lists on the same
// connection; closed during a run, it stops without a message.
TEST_F(StockAge, WindowComputesAndListsAndStopsWhenClosed)
{
    SysPara.ViewBatch_No = QStringLiteral("Y");
    inventory::TQryResortDays_F* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("库存滞留周期表"));
    QStringList labels;
    for (QLabel* l : w->Panel1->findChildren<QLabel*>())
        if (!l->isHidden())
            labels << l->text();
    for (const char* text : {"我想统计", "条件是", "统计值", "关  系", "截至日期"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(w->bAppend->text(), QStringLiteral("统计&Q"));
    EXPECT_EQ(w->btnAddCondi->text(), QStringLiteral("增加条件"));
    EXPECT_EQ(w->bBack->text(), QStringLiteral("撤销条件&Z"));
    EXPECT_TRUE(w->lStating->isHidden());
    EXPECT_EQ(w->eEndDate->date(), kToday);
    EXPECT_EQ(text(w->offeredCaptions()), "仓库, 批号, 大类, 小类");
    TDataGrid* g = w->grid();
    auto shown = [g](const char* field) {
        const int c = g->columnIndex(QLatin1String(field));
        return c >= 0 && g->isColumnVisible(c);
    };
    EXPECT_TRUE(shown("Material_ID"));
    EXPECT_TRUE(shown("Batch_No"));
    EXPECT_FALSE(shown("Valid_Date"));
    EXPECT_FALSE(shown("MidType_Name"));

    w->eEndDate->setDate(kPast);
    w->chooseField(QStringLiteral("仓库"));
    w->pCode_Name->setText(QStringLiteral("主仓库"));
    w->bAppend->click();
    ASSERT_TRUE(w->query()->isOpen());
    QStringList listed;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        listed << w->query()->value(r, QStringLiteral("RDList_No")).toString() + QLatin1Char(':')
                      + w->query()->value(r, QStringLiteral("StorePos_Name")).toString() + QLatin1Char(':')
                      + w->query()->value(r, QStringLiteral("Remain_Num")).toString();
    listed.sort();
    EXPECT_EQ(text(listed), "1:主仓库:4, 2:主仓库:5, 8:主仓库:1");
    EXPECT_TRUE(w->bAppend->isEnabled());
    EXPECT_TRUE(w->lStating->isHidden());
    EXPECT_TRUE(w->item(QStringLiteral("NSaveExcel")).isEnabled());

    QPointer<inventory::TQryResortDays_F> alive(w);
    QTimer::singleShot(0, w, [w] { w->close(); });
    EXPECT_FALSE(w->RunStat());
    FormDriver::flushDeletes();
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

} // namespace PRADOMI_TEST_FILE

