// Data clearing: the clearing commands over editions, each one transaction; the clean-ups of old,
// fully paid stock-out documents (with the customers' points kept) and stock-in documents.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include "admin/cleardb.h"
#include "admin/tcleardb_f.h"
#include "admin_fixture.h"
#include "core/hooks/admin.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

namespace {

using admin::ClearCommand;

QStringList buttonsOf(const QList<ClearCommand>& rows)
{
    QStringList out;
    for (const ClearCommand& c : rows)
        out << c.button;
    return out;
}

long long count(AdminDb& a, const QString& sql) { return a.db->number(sql); }

bool exec(const QString& sql, const QVariantList& values = {}) { return TMVarsSql::ExecSql(sql, values); }

// A stock-out line: its unit, line, document, customer, day, payment method (-1: none), audit
// mark and the seven point columns (each line's points are base, 2 × base, ... 7 × base).
bool outLine(const char* unit, int order, const char* doc, const char* client, const char* day, int amtMode,
             const char* audit, double base)
{
    QVariantList v{QString::fromLatin1(unit), order, QString::fromLatin1(doc), QString::fromLatin1(client),
                   QDate::fromString(QLatin1String(day), Qt::ISODate), amtMode < 0 ? QVariant() : QVariant(amtMode),
                   audit ? QVariant(QString::fromLatin1(audit)) : QVariant()};
    for (int i = 1; i <= 7; ++i)
        v << base * i;
    v << QStringLiteral("C1   ") << QStringLiteral("卡") + QString::fromLatin1(client) << QStringLiteral("客户") + QString::fromLatin1(client);
    return exec(QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Client_ID2, PerOut_Date, AmtMode_ID, "
                               "Audit_State, Product_AddCent, Halve_Enjoyment, Other_AddCent, Individual_Integral, Enlist_AddCent, "
                               "Integral_Consume, Balance_Integral, ClientType_ID, Leaguer_Card, Client_Name, OShould_Amt, OReal_Amt, "
                               "RowNo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 100, 1)"),
                v);
}

class ClearData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.ok()) << a.error;
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        SysPara.EditionNo = '0';
        SysPara.HideCharge = QStringLiteral("N");
        SysPara.NeedAudit = QStringLiteral("N");
    }
    // The stock-out lines of 2025 and around it.
    void outDocuments()
    {
        ASSERT_TRUE(outLine("01", 1, "D1", "A", "2025-03-01", 1, "V", 1));
        ASSERT_TRUE(outLine("01", 2, "D1", "A", "2025-03-01", 1, "V", 10));
        ASSERT_TRUE(outLine("01", 3, "D2", "B", "2025-04-01", 2, "V", 2));
        ASSERT_TRUE(outLine("01", 4, "D3", "A", "2025-05-01", 0, "V", 100));   // owing
        ASSERT_TRUE(outLine("01", 5, "D4", "A", "2026-12-01", 1, "V", 100));   // after the range
        ASSERT_TRUE(outLine("01", 6, "D5", "B", "2025-06-01", -1, "V", 3));    // no method, paid in full
        ASSERT_TRUE(outLine("01", 7, "D6", "B", "2025-12-31", 1, nullptr, 5)); // not audited
        ASSERT_TRUE(outLine("02", 100, "E1", "A", "2025-03-01", 1, "V", 100)); // another unit
    }
    QStringList outDocs()
    {
        QStringList docs;
        QSqlQuery q(MVars->Connection());
        q.exec(QStringLiteral("select distinct OutBase_No from aOutMemo order by 1"));
        while (q.next())
            docs << q.value(0).toString().trimmed();
        return docs;
    }
    // The summary rows: number, customer, line ID, type, payment method, In_Date and the seven sums.
    QStringList pointRows()
    {
        QStringList rows;
        QSqlQuery q(MVars->Connection());
        q.exec(QStringLiteral("select OutBase_No, Client_ID2, Order_ID, oBillType_ID, AmtMode_ID, Material_ID, RowNo, "
                              "Product_AddCent, Halve_Enjoyment, Other_AddCent, Individual_Integral, Enlist_AddCent, "
                              "Integral_Consume, Balance_Integral, Client_Name from aOutMemo where OutBase_No like 'LS-JF-%' order by 1"));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 15; ++i)
                cells << q.value(i).toString().trimmed();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // A button of " 清库 " clicked in a new window, its question answered Yes.
    void clickAnswered(const char* button)
    {
        admin::TClearDB_F w;
        w.show();
        w.PageControl1->setCurrentWidget(w.tsClearDB);
        FormDriver d(&w);
        a.msgs.answer(IDYES);
        EXPECT_TRUE(d.click(QString::fromLatin1(button)));
    }
    admin::CleanRange year(bool needAudit) const { return {QStringLiteral("01"), {2025, 1, 1}, {2025, 12, 31}, needAudit}; }

    AdminDb a;
};

}  // namespace

// The buttons of " 清库 " over editions and the parameter HideCharge, in their order.
TEST_F(ClearData, TheCommandsOverEditions)
{
    struct Case {
        char edition;
        bool hideCharge;
        QStringList buttons;
    };
    const QStringList common{"btnBiz", "btnClient", "btnSupplier", "btnComUnit"};
    const QList<Case> cases{
        {'0', false, common + QStringList{"btnCashFlow", "Button2"}},
        {'0', true, common + QStringList{"Button2"}},
        {'1', false, common + QStringList{"btnGSP", "btnCashFlow", "Button2"}},
        {'5', true, common + QStringList{"btnGSP", "Button2"}},
        {'4', false, common + QStringList{"btnFix", "btnCarPre", "btnCashFlow", "Button2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.edition));
        const QList<ClearCommand> rows = admin::ClearCommands(c.edition, c.hideCharge);
        EXPECT_EQ(buttonsOf(rows), c.buttons);
        const bool repair = c.edition == '4', medicine = c.edition == '1' || c.edition == '5';
        EXPECT_EQ(rows[0].question.contains(QStringLiteral("、结算")), repair);
        EXPECT_EQ(rows[3].batch.contains(QLatin1String("gMediCare")), medicine);
        EXPECT_EQ(rows[3].batch.contains(QLatin1String("bCarPre")), repair);
        EXPECT_EQ(rows[1].batch.contains(QLatin1String("bSettle")), repair);
        EXPECT_TRUE(rows[2].businessFirst && rows[3].businessFirst && !rows[0].businessFirst);
        EXPECT_EQ(rows.last().okText, QStringLiteral("清0成功"));
        // The window offers the same buttons.
        SysPara.EditionNo = c.edition;
        SysPara.HideCharge = c.hideCharge ? QStringLiteral("Y") : QStringLiteral("N");
        admin::TClearDB_F w;
        for (const QString& b : QStringList{"btnGSP", "btnFix", "btnCarPre", "btnCashFlow"})
            EXPECT_EQ(w.findChild<QPushButton*>(b) != nullptr, c.buttons.contains(b)) << b.toStdString();
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("lCashFlow")) != nullptr, !c.hideCharge);
    }
}

// Each button asks, clears its tables as one transaction and reports; No changes nothing.
TEST_F(ClearData, EachButtonClearsItsTables)
{
    struct Case {
        const char* button;
        const char* probe;  // rows left after the command
        long long left;
        QString text;
    };
    const QList<Case> cases{
        {"btnCashFlow", "select count(*) from aCashFlow", 0, QStringLiteral("清除成功")},
        {"Button2", "select count(*) from aAuditor where Out_Num<>In_Num", 0, QStringLiteral("清0成功")},
        {"btnClient", "select count(*) from aClient", 0, QStringLiteral("清除成功")},
        {"btnSupplier", "select count(*) from cSupplierCom", 0, QStringLiteral("清除成功")},
        {"btnBiz", "select count(*) from aAuditor", 0, QStringLiteral("清除成功")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(exec("insert into aCashFlow (ComUnit_ID, List_No) values ('01', 1)"));
        ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID) values ('01', 'K1')"));
        ASSERT_TRUE(exec("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID) values ('01', 'S1')"));
        ASSERT_TRUE(exec("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Num, Out_Num) values ('01', 1, 'R1', 5, 2)"));
        const long long before = count(a, QString::fromLatin1(c.probe));
        ASSERT_GT(before, 0);
        admin::TClearDB_F w;
        w.show();
        w.PageControl1->setCurrentWidget(w.tsClearDB);
        FormDriver d(&w);
        a.msgs.answer(IDNO);
        ASSERT_TRUE(d.click(QString::fromLatin1(c.button)));
        EXPECT_EQ(count(a, QString::fromLatin1(c.probe)), before);
        a.msgs.answer(IDYES);
        ASSERT_TRUE(d.click(QString::fromLatin1(c.button)));
        EXPECT_EQ(a.msgs.last(), c.text);
        EXPECT_EQ(count(a, QString::fromLatin1(c.probe)), c.left);
        for (const char* t : {"aCashFlow", "aClient", "cSupplierCom", "aAuditor"})
            exec(QStringLiteral("delete from ") + QLatin1String(t));
    }
}

// "清除所有信息": the business tables and the unit tables go together, or nothing goes; success
// leaves no current unit and leads to the new own unit's editor, failure says "清除失败" and keeps it.
TEST_F(ClearData, ClearingEverythingIsOneTransaction)
{
    ASSERT_NO_FATAL_FAILURE(outDocuments());
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID) values ('01', 'K1')"));
    ASSERT_TRUE(exec("create exception E_KEEP 'refused by the test'"));
    ASSERT_TRUE(exec("create trigger T_KEEP for aStuff before delete as begin exception E_KEEP; end"));
    ASSERT_TRUE(exec("insert into aStuff (Stuff_ID) values (1)"));
    clickAnswered("btnComUnit");
    {
        EXPECT_EQ(a.msgs.last(), QStringLiteral("清除失败"));
        EXPECT_EQ(count(a, "select count(*) from aOutMemo"), 8);
        EXPECT_EQ(count(a, "select count(*) from aClient"), 1);
        EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("01"));
    }
    ASSERT_TRUE(exec("drop trigger T_KEEP"));
    a.msgs.clear();
    FormDriver modal;
    QString editorTitle;
    modal.whenModal([&editorTitle](QWidget* editor) {
        editorTitle = editor->windowTitle();
        editor->close();
    });
    clickAnswered("btnComUnit");
    EXPECT_EQ(a.msgs.texts(), QStringList({"确实要清除 所有信息 吗？\r\n注：除代码表之外的所有数据都将被清除", "清除成功",
                                          "数据清除完毕，请先新建单位！"}));
    EXPECT_EQ(count(a, "select count(*) from aOutMemo"), 0);
    EXPECT_EQ(count(a, "select count(*) from aStuff"), 0);
    EXPECT_EQ(count(a, "select count(*) from cComUnit"), 0);
    EXPECT_TRUE(TDBVarUnit::CurComUnit_ID.isEmpty());
    EXPECT_EQ(editorTitle, QStringLiteral("新建单位信息"));
}

// Points kept: one "LS-JF-" row per customer with the seven sums of the documents that go, type 7
// added once, the numbers and line IDs going on from the unit's largest; owing, unaudited (with
// NeedAudit), other units' and later documents stay.
TEST_F(ClearData, CleaningStockOutKeepsEachCustomersPoints)
{
    ASSERT_NO_FATAL_FAILURE(outDocuments());
    const QDate business(2026, 6, 30);
    int written = -1;
    ASSERT_TRUE(admin::CleanOutDocuments(year(true), true, business, &written));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(outDocs(), QStringList({"D3", "D4", "D6", "E1", "LS-JF-0000001", "LS-JF-0000002"}));
    EXPECT_EQ(pointRows(), QStringList({"LS-JF-0000001|A|8|7|1|-1|1|11|22|33|44|55|66|77|客户A",
                                        "LS-JF-0000002|B|9|7|1|-1|1|5|10|15|20|25|30|35|客户B"}));
    EXPECT_EQ(count(a, "select count(*) from coBillType where oBillType_ID=7 and oBillType_Name='清库前历史积分'"), 1);
    EXPECT_EQ(count(a, "select count(*) from aOutMemo where OutBase_No like 'LS-JF-%' and In_Date='2026-06-30'"), 2);

    // Without NeedAudit the unaudited document goes next; the numbers go on, type 7 stays one row.
    ASSERT_TRUE(admin::CleanOutDocuments(year(false), true, business, &written));
    EXPECT_EQ(written, 1);
    EXPECT_EQ(pointRows().last(), QStringLiteral("LS-JF-0000003|B|10|7|1|-1|1|5|10|15|20|25|30|35|客户B"));
    EXPECT_EQ(count(a, "select count(*) from coBillType where oBillType_ID=7"), 1);

    // Nothing left in the range: nothing written, nothing deleted, still done.
    ASSERT_TRUE(admin::CleanOutDocuments(year(false), true, business, &written));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(outDocs(), QStringList({"D3", "D4", "E1", "LS-JF-0000001", "LS-JF-0000002", "LS-JF-0000003"}));
}

// A delete that fails takes the summary rows with it: run again, the points are not doubled.
TEST_F(ClearData, AFailedCleanUpWritesNoPoints)
{
    ASSERT_NO_FATAL_FAILURE(outDocuments());
    ASSERT_TRUE(exec("create exception E_NODEL 'refused by the test'"));
    ASSERT_TRUE(exec("create trigger T_NODEL for aOutMemo before delete as begin exception E_NODEL; end"));
    int written = -1;
    EXPECT_FALSE(admin::CleanOutDocuments(year(false), true, {2026, 6, 30}, &written));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(pointRows(), QStringList());
    EXPECT_EQ(count(a, "select count(*) from coBillType where oBillType_ID=7"), 0);
    EXPECT_EQ(count(a, "select count(*) from aOutMemo"), 8);
    ASSERT_TRUE(exec("drop trigger T_NODEL"));
    ASSERT_TRUE(admin::CleanOutDocuments(year(false), true, {2026, 6, 30}, &written));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(pointRows().size(), 2);
}

// The window's clean-ups: the question with the chosen dates, "保留客户积分", the closing texts;
// a stock-in document goes only whole, when none of its lines holds stock.
TEST_F(ClearData, TheCleanUpButtons)
{
    ASSERT_NO_FATAL_FAILURE(outDocuments());
    const auto in = [](int list, const char* doc, int amtMode, double inNum, double outNum) {
        return exec(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, AmtMode_ID, In_Num, Out_Num, "
                                   "Audit_State) values ('01', ?, ?, '2025-02-01', ?, ?, ?, 'V')"),
                    {list, QString::fromLatin1(doc), amtMode, inNum, outNum});
    };
    ASSERT_TRUE(in(1, "R1", 1, 5, 5));
    ASSERT_TRUE(in(2, "R1", 1, 5, 2));  // still in stock: R1 stays whole
    ASSERT_TRUE(in(3, "R2", 1, 5, 5));
    ASSERT_TRUE(in(4, "R2", 2, 3, 3));
    ASSERT_TRUE(in(5, "R3", 5, 5, 5));  // unpaid

    TMVarsFormat::LogDateValue = QDate(2027, 5, 1);
    admin::TClearDB_F w;
    EXPECT_EQ(w.eStartDate->date(), QDate(2023, 1, 1));
    EXPECT_EQ(w.eEndDate->date(), QDate(2025, 12, 31));
    EXPECT_EQ(w.eEndDateIn->date(), QDate(2025, 12, 31));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCleanInfor);
    w.show();
    FormDriver d(&w);
    w.eStartDate->setDate({2025, 1, 1});
    w.cbSaveScore->setChecked(true);
    a.msgs.answer(IDYES);
    ASSERT_TRUE(d.click(QStringLiteral("btnCleanOut")));
    EXPECT_EQ(a.msgs.texts(), QStringList({"严重警告！此操作将删除 2025-01-01 至 2025-12-31 无欠款的出库单，\r\n"
                                          "请关闭客户端电脑中运行的Zelquin软件，然后再执行此操作！\r\n继续吗？",
                                          "出库表清理完毕"}));
    EXPECT_EQ(pointRows().size(), 2);

    a.msgs.clear();
    w.eStartDateIn->setDate({2025, 1, 1});
    a.msgs.answer(IDYES);
    ASSERT_TRUE(d.click(QStringLiteral("btnCleanIn")));
    EXPECT_EQ(a.msgs.texts(), QStringList({"严重警告！此操作将删除 2025-01-01 至 2025-12-31 ,无欠款且商品已售完的入库单，继续吗？",
                                          "入库表清理完毕"}));
    EXPECT_EQ(count(a, "select count(*) from aAuditor where InWare_No='R1'"), 2);
    EXPECT_EQ(count(a, "select count(*) from aAuditor where InWare_No='R2'"), 0);
    EXPECT_EQ(count(a, "select count(*) from aAuditor where InWare_No='R3'"), 1);
}

// The opener: the page letter 'I' opens on " 清库 ", others on " 数据清理 "; a client workstation
// is refused before any window opens.
TEST_F(ClearData, TheOpener)
{
    for (const QChar letter : {QLatin1Char('I'), QLatin1Char('M')}) {
        FormDriver modal;
        QString page, title;
        modal.whenModal<admin::TClearDB_F>([&](admin::TClearDB_F* w) {
            page = w->PageControl1->currentWidget()->objectName();
            title = w->windowTitle();
            w->reject();
        });
        hooks::admin::OpenClearDB(QStringLiteral("数据清理(清库)"), letter);
        EXPECT_EQ(page, letter == QLatin1Char('I') ? QStringLiteral("tsClearDB") : QStringLiteral("tsCleanInfor"));
        EXPECT_EQ(title, QStringLiteral("数据清理(清库)"));
    }
    ::Setup.ServerName = QStringLiteral("192.0.2.7");
    hooks::admin::OpenClearDB(QStringLiteral("数据清理(清库)"), QLatin1Char('M'));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("对不起，基于安全的考虑，客户端不能执行此操作，请在服务器上执行！"));
}

}  // namespace PRADOMI_TEST_FILE
