// The longest value each screen accepts is stored whole through its save: the unit and customer
// editors (their boxes' limits read from the windows), the stock-in's bill number, the medical
// record's patient and the repair documents' operator (through the procedures that save them).
// A longer value is still refused with the save's own message.
#include "editors_fixture.h"

#include <functional>

#include <QLineEdit>
#include <QPushButton>

#include "core/savebatch.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "masterdata/clientsave.h"
#include "masterdata/comunitsave.h"
#include "masterdata/partnernumbers.h"
#include "masterdata/tccomunitin_f.h"
#include "masterdata/tclientin_f.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

int limit(QWidget* w, const char* box)
{
    const auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(box));
    return e ? e->maxLength() : -1;
}

QString text(int n, QChar c) { return QString(n, c); }

// A stock-in line as the stock-in saves it on Firebird (P_aAuditor_I), with this bill number.
SaveBatch stockInLot(const QString& billNo)
{
    SaveBatch b;
    b.addNumber(QStringLiteral("select CUR_NO from P_aAuditor_I('01', '2026-03-10', '', 'G1', ?, 1, 0, 2, 0, 2, 0, "
                               "'2026-03-10', '', 'S1', '', '', 1, '', '', 'ADMIN', '2026-03-10', 10, 1, '1900-01-01', "
                               "'', '', '', 1, 1, '', '', '', '', '', '', '1900-01-01', 'I', '', '', '', '', 0, 0, 0)"),
                {billNo});
    return b;
}

// A first visit as the medical record saves it (P_gRecHis): the patient becomes a customer with the
// record's abbreviation and doctor.
SaveBatch medicalRecord(const QString& name, const QString& abbr, const QString& doctor)
{
    SaveBatch b;
    b.addNumber(QStringLiteral("select RltNo from P_gRecHis('A', '01', '', '2026-03-10', '2026-03-10 09:30', '初诊', ?, ?, "
                               "'男', '30', '汉', '已婚', '', '', '单位', '138', '住址', '100000', 1, '110', '主诉', '现病', "
                               "'既往', '药物', '个人', '婚育', '月经', '家族', '体检', '辅检', '治疗', ?, 'ADMIN', "
                               "'2026-03-10', 'H01', '初诊断', '医嘱', '西诊断', '西医嘱', '')"),
                {name, abbr, doctor});
    return b;
}

}  // namespace

class ColumnWidthsSaved : public MasterEditorTest {
protected:
    void SetUp() override
    {
        MasterEditorTest::SetUp();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::LeaguerCard_Pre = QStringLiteral("VIP");
        TMVarsFormat::LogDate = QStringLiteral("2026-03-10");
        ASSERT_EQ(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name, LeaguerCard_Pre) values ('01', '总店', 'VIP')"),
                  QString());
    }

    // A new company unit of level 02 saved by its editor with this web address.
    bool saveUnit(TcComUnitIn_F* w, const QString& web)
    {
        w->btnAdd->click();
        FormDriver::type(w->eComUnit_Name, QStringLiteral("分店宽度"));
        w->findChild<QLineEdit*>(QStringLiteral("eWeb_Addr"))->setText(web);
        w->btnOK->click();
        return value("select count(*) from cComUnit where ComUnit_Name='分店宽度'") == QLatin1String("1");
    }

    // A new customer saved as the customer editor saves it, with one column's value.
    bool saveClient(const QString& name, const QString& column, const QString& v)
    {
        ClientForm f;
        f.v[QStringLiteral("ClientType_ID")] = QStringLiteral("01");
        f.v[QStringLiteral("Client_ID")] = ProposeClientNo(QStringLiteral("01"));
        f.v[QStringLiteral("Client_Name")] = name;
        f.typeName = QStringLiteral("个人");
        f.cardBoxes = false;
        for (const char* d : {"GSPEnd_Date", "PermitEnd_Date", "LicenseEnd_Date"})
            f.v[QString::fromLatin1(d)] = QStringLiteral("2027-03-10");
        f.v[column] = v;
        return !CheckClientInput(f) && SaveNewClient(f).ok;
    }
};

TEST_F(ColumnWidthsSaved, TheLongestValueEachScreenAcceptsIsStoredWhole)
{
    auto* unit = open<TcComUnitIn_F>();
    unit->setProperty("UnitType", QStringLiteral("02"));
    auto* client = open<TClientIn_F>();

    struct Case {
        const char* what;
        int accepts;   // the screen's limit
        int expected;  // what the screen is known to take
        std::function<bool(const QString&)> save;
        const char* read;
    };
    const Case cases[] = {
        {"unit editor 网址", limit(unit, "eWeb_Addr"), 60, [&](const QString& v) { return saveUnit(unit, v); },
         "select Web_Addr from cComUnit where ComUnit_Name='分店宽度'"},
        {"customer editor 网址", limit(client, "eWeb_Addr"), 60,
         [&](const QString& v) { return saveClient(QStringLiteral("网址客户"), QStringLiteral("Web_Addr"), v); },
         "select Web_Addr from aClient where Client_Name='网址客户'"},
        {"customer editor 客户种类", limit(client, "eClient_Kind"), 100,
         [&](const QString& v) { return saveClient(QStringLiteral("种类客户"), QStringLiteral("Client_Kind"), v); },
         "select Client_Kind from aClient where Client_Name='种类客户'"},
        {"customer editor 简码", limit(client, "eC_Abbr"), 10,
         [&](const QString& v) { return saveClient(QStringLiteral("简码客户"), QStringLiteral("C_Abbr"), v); },
         "select C_Abbr from aClient where Client_Name='简码客户'"},
        {"customer editor 默认业务员", limit(client, "eC_Seller"), 10,
         [&](const QString& v) { return saveClient(QStringLiteral("业务员客户"), QStringLiteral("C_Seller"), v); },
         "select C_Seller from aClient where Client_Name='业务员客户'"},
        {"stock-in 票据号", 80, 80, [](const QString& v) { return TMVarsSql::ExecSaveBatch(stockInLot(v)); },
         "select Invoice_No from aAuditor where Material_ID='G1'"},
        {"medical record 姓名简码", 20, 20,
         [](const QString& v) { return TMVarsSql::ExecSaveBatch(medicalRecord(QStringLiteral("简码病人"), v, QStringLiteral("张医生"))); },
         "select C_Abbr from aClient where Client_Name='简码病人'"},
        {"medical record 医师", 20, 20,
         [](const QString& v) { return TMVarsSql::ExecSaveBatch(medicalRecord(QStringLiteral("医师病人"), QStringLiteral("YS"), v)); },
         "select C_Seller from aClient where Client_Name='医师病人'"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.accepts, c.expected) << c.what;
        const QString v = text(c.accepts, QChar(0x5BBD));  // 宽
        ASSERT_TRUE(c.save(v)) << c.what << ": " << qPrintable(msgs.last());
        EXPECT_EQ(value(QString::fromUtf8(c.read)), v) << c.what;
    }
    // The record keeps the patient's abbreviation and doctor as typed.
    EXPECT_EQ(value("select Doctor_Name from gRecHis where Client_Name='医师病人'"), text(20, QChar(0x5BBD)));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// A value beyond the column is refused whole, with the save's message, and the stored row stays.
TEST_F(ColumnWidthsSaved, ALongerValueIsStillRefusedWithTheSaveMessage)
{
    ASSERT_TRUE(TMVarsSql::ExecSaveBatch(stockInLot(text(80, QChar(0x5BBD)))));
    EXPECT_FALSE(TMVarsSql::ExecSaveBatch(stockInLot(text(81, QChar(0x5BBD)))));
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("执行失败，请检查输入的数据格式是否正确？"))) << qPrintable(msgs.last());
    EXPECT_EQ(value("select count(*) from aAuditor"), QStringLiteral("1"));
    EXPECT_EQ(value("select char_length(Invoice_No) from aAuditor"), QStringLiteral("80"));
}

// The repair documents book their operator (as long as an operator's name) as the receivable's
// seller.
TEST(ColumnWidthsRepair, RepairDocumentsBookTheirOperatorWhole)
{
    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("keltrix")};
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    const QString man = text(20, QChar(0x5BBD));
    QString no;
    ASSERT_TRUE(TMVarsSql::ExecSaveBatch(
        SaveBatch().addNumber(QStringLiteral("select CUR_NO from P_bCarPre('A', '01', '', '2026-03-10', 'C1', '李四', 'LS', 1000, "
                                                 "1, 90000, '轿车', '红', '京A', 200, 90000, '010', '110', '2026-04-01', '地址', "
                                                 "'内容', '声明', '李四', '2026-03-10', '车行', '2026-03-10', ?, '2026-03-10')"),
                                  {man}),
        &no))
        << qPrintable(msgs.last());
    ASSERT_TRUE(TMVarsSql::ExecSaveBatch(SaveBatch().add(
        QStringLiteral("execute procedure P_bSettle('A', '01', 'S1', 1, 'G1', 1, 50, '', ?, '2026-03-10', 0, 0, 0, 1, 0, '周', "
                           "10, 'C1', 1, '', '', '', '', 'F1', '轿车', '京A1', 12000, '孙', '2026-03-10', 1, 0, 0)"),
        {man})))
        << qPrintable(msgs.last());
    const SqlReader r(db);
    EXPECT_EQ(r.value(QStringLiteral("select Cs_Seller from aShouldGet where OutListNo='") + no + QLatin1Char('\'')), man);
    EXPECT_EQ(r.value(QStringLiteral("select Cs_Seller from aShouldGet where OutListNo='S1'")), man);
}

}  // namespace PRADOMI_TEST_FILE
