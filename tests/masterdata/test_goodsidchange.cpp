// The goods code change: the serial proposed under a new prefix, the checks in their order, the
// batch over every table that names the item (per edition, on Firebird and as SQL Server text),
// all or nothing, and the dialog as shared::ChangeGoodsID opens it from a goods list.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "masterdata/goodsidchange.h"
#include "masterdata/register.h"
#include "masterdata/tmodimateid_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using masterdata::GoodsIdChange;

// Runs each test once per edition; the parameter names the schema the database is built from.
// SetUp then brings the global parameters into line with that schema and adds two categories, YP
// with small class 01 and QX with small class 02, between which the tests move items.
class GoodsIdChangeTest : public ::testing::TestWithParam<const char*> {
protected:
    GoodsIdChangeTest() : db(QString::fromLatin1(GetParam())) {}

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // Wrapped in QByteArray because == on two plain char pointers would compare addresses and
        // not text. A name other than pradomi or keltrix falls through to '0', which is how
        // velmora runs.
        const char edition = QByteArray(GetParam()) == "pradomi" ? '1' : QByteArray(GetParam()) == "keltrix" ? '4' : '0';
        SysPara.EditionNo = edition;  // the schema is the edition's; the parameters follow it
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN"), {}));
        // Codes here have no middle class: two characters of category, two of small class and four
        // of serial, as in YP010001. Tests of the longer form set the fourDir flag of the change
        // itself.
        SysPara.FourDir = QStringLiteral("N");
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('QX', '器械')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('YP', '-', '01', '片剂')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('QX', '-', '02', '敷料')"});
        msgs.clear();
    }

    // A failed ASSERT returns from this helper only. The test is marked as failed, but the caller
    // carries on with its next line.
    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }
    void goods(const QString& id, const QString& name, const QString& big = QStringLiteral("YP"),
               const QString& small = QStringLiteral("01"))
    {
        write({QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, "
                              "Material_TinyType, Use_Flag, Cost_Price) values ('%1', '%2', '%3', '-', '%4', 'Y', 2.5)")
                   .arg(id, name, big, small)});
    }
    QString count(const QString& table, const QString& id)
    {
        return sqlrows::text(db, QStringLiteral("select count(*) from %1 where Material_ID='%2'").arg(table, id));
    }
    // One row naming the item in every table the change rewrites, with only the columns it needs.
    void rowsNaming(const QString& id)
    {
        for (const QString& table : masterdata::GoodsIdTables(SysPara.EditionNo)) {
            QStringList cols{QStringLiteral("Material_ID")};
            QStringList vals{QLatin1Char('\'') + id + QLatin1Char('\'')};
            // The key columns of each table get a value of their type.
            const QList<QVariantMap> key = sqlrows::rows(
                db, QStringLiteral("select trim(s.RDB$FIELD_NAME) as F, f.RDB$FIELD_TYPE as T from RDB$RELATION_FIELDS s "
                                   "join RDB$FIELDS f on f.RDB$FIELD_NAME=s.RDB$FIELD_SOURCE where s.RDB$RELATION_NAME='%1' "
                                   "and s.RDB$NULL_FLAG=1")
                        .arg(table.toUpper()));
            for (const QVariantMap& k : key) {
                const QString col = k.value(QStringLiteral("F")).toString();
                // Material_ID is already first in the list with the item's code; naming it a
                // second time would make the insert invalid.
                if (col.compare(QStringLiteral("Material_ID"), Qt::CaseInsensitive) == 0)
                    continue;
                const int type = k.value(QStringLiteral("T")).toInt();
                cols << col;
                // In Firebird's type codes 35 and 12 are timestamp and date, 14 and 37 are fixed
                // and variable text; other types take the number 1. The text value is a single
                // character so that it fits the shortest column.
                vals << (type == 35 || type == 12 ? QStringLiteral("'2026-01-01'") : type == 14 || type == 37 ? QStringLiteral("'1'") : QStringLiteral("1"));
            }
            write({QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(QLatin1Char(',')), vals.join(QLatin1Char(',')))});
        }
    }

    // Declared before db, so the recorder already exists while the database is being opened and
    // outlives it at the end.
    ScriptedMessages msgs;
    SchemaDatabase db;
};

// Serial proposals: the largest numeric serial under the prefix plus one, four digits; none gives
// "0001"; a serial with letters does not count.
TEST_P(GoodsIdChangeTest, SerialProposedUnderTheNewPrefix)
{
    goods(QStringLiteral("YP010007"), QStringLiteral("甲"));
    goods(QStringLiteral("YP010099"), QStringLiteral("乙"));
    goods(QStringLiteral("YP01F999"), QStringLiteral("丙"));
    goods(QStringLiteral("QX02W001"), QStringLiteral("丁"), QStringLiteral("QX"), QStringLiteral("02"));
    // Under YP01 the numeric serials are 0007 and 0099, so the proposal is 0100, and F999 is
    // passed over. QX02 holds only W001, which does not count, and QX01 holds nothing, so both
    // begin at 0001.
    EXPECT_EQ(masterdata::NextGoodsSerial(QStringLiteral("YP01")), QStringLiteral("0100"));
    EXPECT_EQ(masterdata::NextGoodsSerial(QStringLiteral("QX02")), QStringLiteral("0001"));
    EXPECT_EQ(masterdata::NextGoodsSerial(QStringLiteral("QX01")), QStringLiteral("0001"));
}

// The checks stop at the first failure, in this order, naming the box to focus.
TEST_P(GoodsIdChangeTest, ChecksInOrder)
{
    goods(QStringLiteral("YP010001"), QStringLiteral("阿司匹林"));
    goods(QStringLiteral("QX020001"), QStringLiteral("纱布"), QStringLiteral("QX"), QStringLiteral("02"));
    struct Case {
        GoodsIdChange change;
        const char* box;
        QString message;
    };
    const QString old = QStringLiteral("YP010001");
    // Each entry is filled in correctly up to the one check it should fail. QX, 2 and 0002 make 7
    // characters instead of 8, and with fourDir QX, 1, 02 and 0002 make 9 instead of 10. YP, 01
    // and 0001 give the old code again, while QX, 02 and 0001 give the code of 纱布, whose message
    // also names its category and small class.
    const QList<Case> cases{
        {{old, "", "", "02", "0002"}, "eMaterial_BigType", QStringLiteral("请选择新大类！")},
        {{old, "QX", "", "02", "0002", true}, "eMidType_ID", QStringLiteral("请选择新中类！")},
        {{old, "QX", "", "", "0002"}, "eMaterial_TinyType", QStringLiteral("请选择新小类！")},
        {{old, "QX", "", "02", "002"}, "eOrderID_N", QStringLiteral("新顺序号必须为4位！")},
        {{old, "QX", "", "2", "0002"}, "eOrderID_N", QStringLiteral("新编号必须为8位！")},
        {{old, "QX", "1", "02", "0002", true}, "eOrderID_N", QStringLiteral("新编号必须为10位！")},
        {{old, "YP", "", "01", "0001"}, "eOrderID_N", QStringLiteral("新旧编号一样了，请重新输入新顺序号！")},
        {{old, "QX", "", "02", "0001"}, "eOrderID_N", QStringLiteral("已有(器械 敷料 纱布)的编号与新编号重复！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const std::optional<Fault> fault = masterdata::CheckGoodsIdChange(c.change);
        // An empty optional means that the change is allowed, so this has to hold before fault is
        // dereferenced below.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->target.control, QString::fromLatin1(c.box));
        EXPECT_EQ(fault->text, c.message);
    }
    // The free serial 0002 passes against the same goods, which shows that the last refusal came
    // from the code already in use.
    EXPECT_FALSE(masterdata::CheckGoodsIdChange({old, "QX", "", "02", "0002"}).has_value());
}

// The batch rewrites every table of the edition in one transaction; rows of other items stay.
TEST_P(GoodsIdChangeTest, BatchRewritesEveryTableOfTheEdition)
{
    goods(QStringLiteral("YP010001"), QStringLiteral("阿司匹林"));
    rowsNaming(QStringLiteral("YP010001"));
    const GoodsIdChange change{QStringLiteral("YP010001"), QStringLiteral("QX"), QString(), QStringLiteral("02"),
                               QStringLiteral("0005")};
    ASSERT_TRUE(masterdata::RunGoodsIdChange(change)) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    for (const QString& table : masterdata::GoodsIdTables(SysPara.EditionNo)) {
        SCOPED_TRACE(table.toStdString());
        // Both counts are needed: 0 under the old code and 1 under the new one show that the row
        // was moved, neither lost nor copied.
        EXPECT_EQ(count(table, QStringLiteral("YP010001")), QStringLiteral("0"));
        EXPECT_EQ(count(table, QStringLiteral("QX020005")), QStringLiteral("1"));
    }
    // Looked up by name, since the code is the very thing being changed. The remaining checks show
    // that category and small class followed the new code while name and cost price kept their
    // values.
    const QList<QVariantMap> item = sqlrows::rows(db, QStringLiteral("select * from aMaterial where Material_Name='阿司匹林'"));
    ASSERT_EQ(item.size(), 1);
    EXPECT_EQ(item[0].value("MATERIAL_ID").toString().trimmed(), QStringLiteral("QX020005"));
    EXPECT_EQ(item[0].value("MATERIAL_BIGTYPE").toString().trimmed(), QStringLiteral("QX"));
    EXPECT_EQ(item[0].value("MATERIAL_TINYTYPE").toString().trimmed(), QStringLiteral("02"));
    EXPECT_EQ(item[0].value("MATERIAL_NAME").toString(), QStringLiteral("阿司匹林"));
    EXPECT_DOUBLE_EQ(item[0].value("COST_PRICE").toDouble(), 2.5);
}

// A statement that fails leaves every table as it was.
TEST_P(GoodsIdChangeTest, FailingStatementChangesNothing)
{
    goods(QStringLiteral("YP010001"), QStringLiteral("阿司匹林"));
    rowsNaming(QStringLiteral("YP010001"));
    // Longer than the column: the aMaterial update fails after the document tables were rewritten.
    const GoodsIdChange change{QStringLiteral("YP010001"), QStringLiteral("QX"), QString(), QStringLiteral("02"),
                               QStringLiteral("0005XXXXXXXXXXXXXXXX")};
    // Calls the batch directly, because CheckGoodsIdChange would refuse this serial for not having
    // four characters and the database would never see it.
    EXPECT_FALSE(masterdata::RunGoodsIdChange(change));
    // GoodsIdTables does not list aMaterial, although the batch rewrites it too, so it is added
    // here by hand. Every table must still hold its one row under the old code, including those
    // rewritten before the failure.
    const QStringList tables = masterdata::GoodsIdTables(SysPara.EditionNo) << QStringLiteral("aMaterial");
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(count(table, QStringLiteral("YP010001")), QStringLiteral("1"));
    }
}

// An edition added here also needs its number in SetUp, otherwise it runs with the parameters of
// '0'.
INSTANTIATE_TEST_SUITE_P(Editions, GoodsIdChangeTest, ::testing::Values("pradomi", "keltrix", "velmora"));

// The tables per edition and the statements as SQL Server and Firebird text.
TEST(GoodsIdChangeText, TablesAndStatementsPerEdition)
{
    // The order is part of the expectation: the lists are compared element by element, and the
    // indexes used further down count on aRemainNum being the eleventh table.
    const QStringList common{"aAuditor", "aCheck", "aCraft", "aOutMemo", "aHold", "aIndent", "aMateGroup", "aOutPrice",
                             "aPact", "aReceipt", "aRemainNum", "aSaleInvoice", "aBuyInvoice", "aMateFlow", "rSalePrize",
                             "aMateSel"};
    struct Case {
        char edition;
        QStringList extra;
    };
    const QList<Case> cases{
        {'0', {}},
        {'4', {"bCarSubFix", "bSettle"}},
        {'1', {"gMediCare", "gNotQuaMedi", "gReciCn", "gReciWest", "gReciFee"}},
        {'3', {"gMediCare", "gNotQuaMedi", "gReciCn", "gReciWest", "gReciFee"}},
        {'5', {"gMediCare", "gNotQuaMedi", "gReciCn", "gReciWest", "gReciFee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        EXPECT_EQ(masterdata::GoodsIdTables(c.edition), common + c.extra);
    }
    // The old code contains a quote on purpose: it must appear doubled in each statement, or it
    // would end the SQL text early. The middle class 07 is filled in, but fourDir stays off, so it
    // appears neither in the new code QX020005 nor in a statement of its own.
    const GoodsIdChange three{QStringLiteral("YP01'001"), QStringLiteral("QX"), QStringLiteral("07"), QStringLiteral("02"),
                              QStringLiteral("0005")};
    const QStringList ms = masterdata::GoodsIdChangeStatements(three, '0', TSQLLang::forBackEnd(false));
    ASSERT_EQ(ms.size(), common.size() + 3);
    EXPECT_EQ(ms.first(), QStringLiteral(" update aAuditor set Material_ID='QX020005' where Material_ID='YP01''001' "));
    // The aMaterial updates follow the first eleven tables, with Material_ID changed last. Each of
    // them finds the item by its old code, so changing the code first would leave the other
    // updates without a row to match.
    EXPECT_EQ(ms[11], QStringLiteral(" update aMaterial set Material_BigType='QX' where Material_ID='YP01''001' "));
    EXPECT_EQ(ms[12], QStringLiteral(" update aMaterial set Material_TinyType='02' where Material_ID='YP01''001' "));
    EXPECT_EQ(ms[13], QStringLiteral(" update aMaterial set Material_ID='QX020005' where Material_ID='YP01''001' "));
    GoodsIdChange four = three;
    four.fourDir = true;
    const QStringList fb = masterdata::GoodsIdChangeStatements(four, '4', TSQLLang::forBackEnd(true));
    // Sixteen common tables, two of edition '4' and four aMaterial updates make 22 statements. The
    // fourth aMaterial update is the middle class, which takes index 12 between category and small
    // class.
    ASSERT_EQ(fb.size(), common.size() + 2 + 4);
    EXPECT_EQ(fb[12], QStringLiteral(" update aMaterial set MidType_ID='07' where Material_ID='YP01''001' ;"));
    // With four levels the new code is QX, 07, 02 and 0005 joined to ten characters. The edition's
    // own tables come at the end, and the Firebird text closes each statement with a semicolon.
    EXPECT_EQ(fb.last(), QStringLiteral(" update bSettle set Material_ID='QX07020005' where Material_ID='YP01''001' ;"));
}

} // namespace PRADOMI_TEST_FILE
