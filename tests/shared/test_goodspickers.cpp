// The goods, lot, issued-line and open-document pickers: their lists per parameter and dialect,
// run on a small database, and chosen through the picker window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/picker/tpopcode_f.h"
#include "core/coderesult.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/stocklists.h"
#include "support/formdriver.h"
#include "support/schemadatabase.h"
#include "pickers_fixture.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// Unit "01", stores 1 and 2:
//   G1 lots: B1 in store 1 (10 in, 4 out, audited), B2 in store 1 (5, not audited), B1 in store 2
//      (3 in, 3 out); G2: B3 in store 1 below zero; G3 disabled with 4 in stock; R1 the rebate
//      pseudo-goods with 1 in stock; F1 a service item.
//   Sales-out: XS001 (G1, owes 10), XS002 newer (G2, nothing due), TH001 a return line of G1.
const QStringList kRows = {
    "delete from aMaterial",
    "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Unit, Retail_Price, Use_Flag) "
    "values ('G1', '阿司匹林', 'ASPL', '001', 12, 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Unit, Retail_Price, Use_Flag) "
    "values ('G2', '维生素C', 'WSSC', '001', 9, 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G3', '停用药', 'TYY', 'N')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('R1', '客户返利', 'KHFL', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, Retail_Price, Use_Flag) "
    "values ('F1', '洗车', 'XC', 'FW', 20, 'Y')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No, Valid_Date, In_Date) values ('01', 1, 'RK1', 'G1', 1, 10, 4, 0, 5, 'V', 'B1', "
    "'2020-01-01', '2020-02-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Batch_No) values ('01', 2, 'RK2', 'G1', 1, 5, 0, 0, 6, 'B2')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 3, 'RK3', 'G1', 2, 3, 3, 0, 5, 'V', 'B1')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 4, 'RK4', 'G2', 1, 2, 5, 0, 4, 'V', 'B3')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 5, 'RK5', 'G3', 1, 4, 0, 0, 4, 'V', 'B4')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No) values ('01', 6, 'RK6', 'R1', 1, 1, 0, 0, 1, 'V', 'B5')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, OStorePos_ID, "
    "PerOut_Date, Batch_No, oBillType_ID, OShould_Amt, OReal_Amt) values ('01', 1, 'XS001', 1, 'G1', 2, 1, "
    "'2024-03-01', 'B1', 1, 40, 30)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, OStorePos_ID, "
    "PerOut_Date, Batch_No, oBillType_ID, OShould_Amt, OReal_Amt) values ('01', 2, 'XS002', 1, 'G2', 1, 1, "
    "'2024-03-02', 'B3', null, 0, 5)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, OStorePos_ID, "
    "PerOut_Date, Batch_No, oBillType_ID, OShould_Amt, OReal_Amt) values ('01', 3, 'TH001', 1, 'G1', 1, 1, "
    "'2024-03-03', 'B1', 4, 0, 0)",
};

PickEnv baseContext(bool firebird = true)
{
    PickEnv c;
    c.firebird = firebird;
    c.goodsTitle = QStringLiteral("商品");
    c.originTitle = QStringLiteral("产地");
    c.useFlagSql = QStringLiteral("  and ( (Use_Flag = 'Y') or (Use_Flag = '使用') ) ");
    c.unit = QStringLiteral("01");
    c.outKind = QChar(u'X');
    return c;
}

// Row keys: the key fields' values joined by "/".
QStringList keys(const TestDatabase& db, const QString& sql, const QStringList& keyFields, bool sorted)
{
    QStringList out;
    for (const auto& r : sqlrows::rows(db, sql)) {
        QStringList k;
        for (const auto& f : keyFields)
            k << r.value(f.toUpper()).toString().trimmed();
        out << k.join('/');
    }
    if (sorted)
        out.sort();
    return out;
}

// The rows a list shows, its fields' values joined by "|", in the statement's order; sorted, the
// batch list's own order (goods/batch) is kept ahead of the sorted rows.
QStringList shownRows(const TestDatabase& db, const PickerSql& p, bool sorted)
{
    QStringList out, order;
    for (const auto& r : sqlrows::rows(db, p.sql)) {
        QStringList cells;
        for (const auto& f : p.fields)
            cells << r.value(f.toUpper()).toString().trimmed();
        out << cells.join('|');
        if (p.fields.contains(QStringLiteral("Batch_No")))
            order << r.value("MATERIAL_ID").toString() + '/' + r.value("BATCH_NO").toString();
    }
    if (!sorted)
        return out;
    out.sort();
    return order + out;
}

// The stock and batch lists by mode and parameter, as their builders take a filter.
struct GroupedListCase {
    const char* name;
    std::function<void(PickEnv&)> set;
    std::function<PickerSql(const QString&, const PickEnv&)> build;

    // The Firebird context with the case's parameters.
    PickEnv env() const
    {
        PickEnv c = baseContext();
        if (set)
            set(c);
        return c;
    }
};

QList<GroupedListCase> groupedListCases()
{
    const auto mode = [](QChar m) {
        return [m](const QString& f, const PickEnv& c) { return PickGoodsSql(f, m, c); };
    };
    return {
        {"A", {}, mode(u'A')},
        {"A sales return", [](PickEnv& c) { c.outKind = u'Y'; }, mode(u'A')},
        {"K", {}, mode(u'K')},
        {"K PermitOut", [](PickEnv& c) { c.permitOut = true; }, mode(u'K')},
        {"I", {}, mode(u'I')},
        {"by batch", {}, PickGoodsByBatchSql},
        {"by batch Need_InAudit", [](PickEnv& c) { c.needInAudit = true; }, PickGoodsByBatchSql},
        {"by batch sales return", [](PickEnv& c) { c.outKind = u'Y'; }, PickGoodsByBatchSql},
    };
}

} // namespace

class GoodsPickers : public PickerDatabaseTest {
protected:
    GoodsPickers() : PickerDatabaseTest(kRows) {}
    void SetUp() override
    {
        PickerDatabaseTest::SetUp();
        SysPara.OriginTitle = QStringLiteral("产地");
        TDBVarUnit::OutKind = QChar(u'X');
    }
};

// Each list per parameter: shape, search column, kind, and the rows it gives on the fixture.
TEST_F(GoodsPickers, ListsByParameter)
{
    using Ctx = PickEnv;
    struct Case {
        const char* name;
        std::function<void(Ctx&)> set;
        std::function<PickerSql(const Ctx&)> build;
        int cols;
        int search;
        QString kind;  // null: left unchanged
        QStringList keyFields;
        bool sorted;
        QStringList rows;
    };
    const QStringList byStore{"Material_ID", "StorePos_ID"};
    const QStringList byBatch{"Material_ID", "Batch_No", "StorePos_ID"};
    const QList<Case> cases = {
        {"M dictionary", {}, [](const Ctx& c) { return PickGoodsSql({}, u'M', c); }, 21, 4, "aMaterial",
         {"Material_ID"}, false, {"F1", "G1", "G2"}},
        {"A in stock", {}, [](const Ctx& c) { return PickGoodsSql({}, u'A', c); }, 20, 4, "aMaterial", byStore, true,
         {"G1/1"}},
        {"A sales return", [](Ctx& c) { c.outKind = u'Y'; }, [](const Ctx& c) { return PickGoodsSql({}, u'A', c); },
         20, 4, "aMaterial", byStore, true, {"G1/1", "G1/2", "G2/1"}},
        {"K", {}, [](const Ctx& c) { return PickGoodsSql({}, u'K', c); }, 19, 4, "aMaterial", byStore, true,
         {"G1/1", "R1/1"}},
        {"K PermitOut", [](Ctx& c) { c.permitOut = true; }, [](const Ctx& c) { return PickGoodsSql({}, u'K', c); },
         19, 4, "aMaterial", byStore, true, {"G1/1", "G1/2", "G2/1", "R1/1"}},
        {"I", {}, [](const Ctx& c) { return PickGoodsSql({}, u'I', c); }, 19, 4, "aMaterial", byStore, true,
         {"G1/1", "G1/2", "G2/1"}},
        {"service items", {}, [](const Ctx& c) { return PickGoodsSql({}, u'F', c); }, 7, 3, "aMaterial",
         {"Material_ID"}, false, {"F1"}},
        {"M Prior30 with filter", [](Ctx& c) { c.prior30 = true; },
         [](const Ctx& c) { return PickGoodsSql(" and Material_ID='G2'", u'M', c); }, 21, 4, "aMaterial",
         {"Material_ID"}, false, {"G2"}},
        {"by batch", {}, [](const Ctx& c) { return PickGoodsByBatchSql({}, c); }, 26, 13, "aMaterial", byBatch, false,
         {"G1/B1/1", "G1/B2/1", "G3/B4/1"}},
        {"by batch Need_InAudit", [](Ctx& c) { c.needInAudit = true; },
         [](const Ctx& c) { return PickGoodsByBatchSql({}, c); }, 26, 13, "aMaterial", byBatch, false,
         {"G1/B1/1", "G3/B4/1"}},
        {"by batch sales return", [](Ctx& c) { c.outKind = u'Y'; },
         [](const Ctx& c) { return PickGoodsByBatchSql({}, c); }, 26, 13, "aMaterial", byBatch, false,
         {"G1/B1/1", "G1/B1/2", "G1/B2/1", "G3/B4/1"}},
        {"issued lines", {}, [](const Ctx& c) { return PickOutGoodsLineSql({}, c); }, 27, 13, "aMaterial",
         {"OutBase_No", "Material_ID"}, false, {"XS002/G2", "XS001/G1"}},
        {"stock batch", {}, [](const Ctx& c) { return PickStockBatchSql({}, c); }, 4, 3, QString(), {"Batch_No"}, false,
         {"B1", "B2", "B4", "B5"}},
        {"owing documents", {}, [](const Ctx& c) { return PickOwingOutDocSql({}, c); }, 6, 1, "OutBaseNo",
         {"OutBase_No", "Own_Amt"}, false, {"XS001/10"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (const bool fb : {true, false}) {
            Ctx c = baseContext(fb);
            if (k.set)
                k.set(c);
            const PickerSql p = k.build(c);
            EXPECT_EQ(p.fields.size(), k.cols);
            EXPECT_EQ(p.captions.size(), k.cols);
            EXPECT_EQ(p.searchCol, k.search);
            EXPECT_EQ(p.kind, k.kind);
            EXPECT_EQ(p.kind.isNull(), k.kind.isNull());
            const bool limited = p.sql.contains(fb ? QStringLiteral(" FIRST  30 ") : QStringLiteral(" top  30 "));
            EXPECT_EQ(limited, c.prior30) << qPrintable(p.sql);
            if (fb)
                EXPECT_EQ(keys(db, p.sql, k.keyFields, k.sorted), k.rows) << qPrintable(p.sql);
        }
    }
}

// On Firebird the stock and batch lists group the lots before the names are joined: the same
// columns and rows as the views as written, under the caller's conditions; a condition on a column
// of the single lot keeps the view.
TEST_F(GoodsPickers, GroupedLotsGiveTheViewsRows)
{
    // More lots in the groups of G1: other dates and prices, an empty valid date, another unit.
    ASSERT_EQ(sqlrows::write(db, {
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '分店库')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No, Valid_Date, Create_Date, In_Date) values ('01', 7, 'RK7', 'G1', 1, 2, 0, 0, "
        "4.5, 'V', 'B1', '1900-01-01', '2019-05-01', '2019-12-01')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No, Valid_Date) values ('02', 8, 'RK8', 'G1', 1, 7, 1, 0, 3, 'V', 'B1', "
        "'2021-01-01')",
    }), QString());
    const QList<GroupedListCase> cases = groupedListCases();
    const QStringList filters = {
        {}, " and ComUnit_ID='01' ", " and StorePos_ID=1 and Material_ID='G1' ", " and Material_Name like '阿%' ",
        " and MaterialUnit_Name='盒' and StorePos_Name='分店库' ", " and Material_Name<>'In_Date' "};
    const auto rowsOf = [this](const PickerSql& p) { return shownRows(db, p, true); };
    for (const auto& k : cases) {
        for (const QString& filter : filters) {
            SCOPED_TRACE(std::string(k.name) + ":" + filter.toStdString());
            const PickEnv grouped = k.env();
            PickEnv view = grouped;
            view.viewForm = true;
            const PickerSql g = k.build(filter, grouped);
            EXPECT_FALSE(g.sql.contains(QStringLiteral("V_a"))) << qPrintable(g.sql);
            const QStringList want = rowsOf(k.build(filter, view));
            EXPECT_FALSE(want.isEmpty());
            EXPECT_EQ(rowsOf(g), want) << qPrintable(g.sql);
        }
    }
    // A condition on a column of the single lot, and SQL Server, keep the views.
    EXPECT_TRUE(PickGoodsByBatchSql(" and In_Date>'2020-01-01' ", baseContext()).sql.contains("from V_aAuditor"));
    EXPECT_TRUE(PickGoodsSql(" and Audit_State='V' ", u'A', baseContext()).sql.contains("from V_aMateRemain"));
    EXPECT_TRUE(PickGoodsByBatchSql({}, baseContext(false)).sql.contains("from V_aAuditor"));
    EXPECT_TRUE(PickGoodsSql({}, u'A', baseContext(false)).sql.contains("from V_aMateRemain"));
}

// The stock and batch lists read in parts, the goods' and stores' names joined to the grouped lots
// in the model, the caller's conditions given to the parts: the same fields, types, values and
// order as their one statement, with goods missing, out of use or left out by name, a store
// missing, stores of one number in two units, a goods ID typed with trailing blanks and a lot
// without one. Conditions that do not split, the capped list and SQL Server keep the one
// statement; parts that cannot be read fall back to it.
TEST_F(GoodsPickers, NamesJoinedInTheModelGiveTheStatementsRows)
{
    ASSERT_EQ(sqlrows::write(db, {
        "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('ZZ', '西药')",
        "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
        "values ('ZZ', '-', 'T1', '片剂')",
        "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
        "values ('ZZ', 'M2', 'T1', '胶囊')",
        "insert into cColor (Color_ID, Color_Name) values (901, '象牙白')",
        "update aMaterial set Material_BigType='ZZ', Gen_Name='乙酰水杨酸', Pack_Num=10, MidType_ID='-', "
        "Material_TinyType='T1', Color_ID=901 where Material_ID='G1'",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No) values ('01', 11, 'RK11', 'GX', 1, 3, 0, 0, 2, 'V', 'B9')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No) values ('01', 12, 'RK12', 'G2', 9, 6, 0, 0, 2, 'V', 'B3')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No) values ('01', 13, 'RK13', 'G2  ', 2, 8, 1, 0, 2, 'V', 'B6')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No) values ('01', 14, 'RK14', 1, 5, 0, 0, 2, 'V', 'B7')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '分店库')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No) values ('02', 15, 'RK15', 'G1', 1, 2, 0, 0, 2, 'V', 'B1')",
    }), QString());
    // Conditions on the lots' keys and on the goods go to their parts; one that does not split at
    // "and" (between) fails in its part, and the one statement is read.
    const QStringList filters = {
        {}, " and ComUnit_ID='01' ", " and ComUnit_ID='01'  and StorePos_ID = 1 and substring(Material_ID from 1 for 2)<>'FW' ",
        " and Material_Name like '维%' and StorePos_ID=2 ", " and MaterialUnit_Name='盒' ", " and Retail_Price between 1 and 10 "};
    const QList<GroupedListCase> cases = groupedListCases();
    for (const auto& k : cases) {
        for (const QString& filter : filters) {
            SCOPED_TRACE(std::string(k.name) + ":" + filter.toStdString());
            const PickerSql p = k.build(filter, k.env());
            ASSERT_FALSE(p.join.main.isEmpty()) << qPrintable(p.sql);
            TQueryModel one, two;
            ASSERT_TRUE(one.open(p.sql)) << qPrintable(one.errorText());
            ASSERT_TRUE(two.openJoined(p.sql, p.join));
            EXPECT_EQ(two.sql(), p.sql);
            ASSERT_EQ(two.fieldCount(), one.fieldCount());
            for (int col = 0; col < one.fieldCount(); ++col) {
                EXPECT_EQ(two.fieldName(col), one.fieldName(col));
                EXPECT_EQ(two.fieldType(col), one.fieldType(col)) << qPrintable(one.fieldName(col));
            }
            if (filter.isEmpty())
                EXPECT_GE(one.rowCount(), 3);
            ASSERT_EQ(two.rowCount(), one.rowCount());
            for (int row = 0; row < one.rowCount(); ++row)
                for (int col = 0; col < one.fieldCount(); ++col) {
                    EXPECT_EQ(two.value(row, col).isNull(), one.value(row, col).isNull());
                    EXPECT_EQ(two.value(row, col), one.value(row, col)) << row << " " << qPrintable(one.fieldName(col));
                }
            // Read again the same way.
            ASSERT_TRUE(two.reload());
            EXPECT_EQ(two.rowCount(), one.rowCount());
        }
    }
    // What the fixture's rows give in the batch list: G1 with its names (B1 in the stores 1 of two
    // units), G2 twice in B3 (its store 9 nameless) and once in B6 under the ID typed with blanks;
    // no GX, no lot without goods, no R1.
    TQueryModel batch;
    const PickerSql b = PickGoodsByBatchSql({}, baseContext());
    ASSERT_TRUE(batch.openJoined(b.sql, b.join));
    QStringList got;
    for (int row = 0; row < batch.rowCount(); ++row)
        got << QStringList{batch.value(row, "Material_ID").toString().trimmed(), batch.value(row, "Batch_No").toString(),
                           batch.value(row, "StorePos_ID").toString(), batch.value(row, "StorePos_Name").toString(),
                           batch.value(row, "Material_Name").toString(), batch.value(row, "MaterialBigType_Name").toString()}
                   .join('/');
    EXPECT_EQ(got, QStringList({"G1/B1/1/主仓库/阿司匹林/西药", "G1/B1/1/分店库/阿司匹林/西药", "G1/B2/1/主仓库/阿司匹林/西药", "G2/B3/9//维生素C/",
                                "G2/B6/2/二号库/维生素C/", "G3/B4/1/主仓库/停用药/"}));
    // The code tables' names are found by the goods' codes (the small category under its middle one).
    EXPECT_EQ(batch.value(0, "MaterialTinyType_Name").toString(), QStringLiteral("片剂"));
    EXPECT_EQ(batch.value(0, "Color_Name").toString(), QStringLiteral("象牙白"));
    EXPECT_EQ(batch.value(0, "MaterialUnit_Name").toString(), QStringLiteral("盒"));
    // A small category held twice under one middle category gives its goods' lots twice in the
    // statement: the parts cannot, and the statement is read.
    ASSERT_EQ(sqlrows::write(db, {"insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                                  "MaterialTinyType_Name) values ('ZZ', '-', 'T1', '片剂')"}),
              QString());
    TQueryModel twiceOne, twiceTwo;
    ASSERT_TRUE(twiceOne.open(b.sql));
    ASSERT_TRUE(twiceTwo.openJoined(b.sql, b.join));
    EXPECT_EQ(twiceOne.rowCount(), batch.rowCount() + 3);
    EXPECT_EQ(twiceTwo.rowCount(), twiceOne.rowCount());
    ASSERT_EQ(sqlrows::write(db, {"delete from cMaterialTinyType where MidType_ID='-'",
                                  "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                                  "MaterialTinyType_Name) values ('ZZ', '-', 'T1', '片剂')"}),
              QString());

    // A condition on both parts, on the store's name or joined by "or", the capped list and SQL
    // Server: one statement.
    for (const QString filter : {" and StorePos_Name='主仓库' ", " and (StorePos_ID=2 or Material_Name='维生素C') ",
                                 " and StorePos_ID=1 or Material_ID='G2' "}) {
        EXPECT_TRUE(PickGoodsByBatchSql(filter, baseContext()).join.main.isEmpty()) << qPrintable(filter);
        EXPECT_TRUE(PickGoodsSql(filter, u'A', baseContext()).join.main.isEmpty()) << qPrintable(filter);
    }
    // The parts as they split: the key conditions with the grouped lots, the goods' with the goods.
    const PickerSql split = PickGoodsByBatchSql(" and ComUnit_ID='01' and Material_Name like '维%' ", baseContext());
    EXPECT_TRUE(split.join.main.endsWith(" where 1=1  and ComUnit_ID='01'")) << qPrintable(split.join.main);
    EXPECT_TRUE(split.join.lookups.value(0).sql.endsWith(" and Material_Name like '维%'"))
        << qPrintable(split.join.lookups.value(0).sql);
    // The code tables' names are read apart from the goods unless a goods condition names one.
    EXPECT_FALSE(split.join.lookups.value(0).sql.contains(QStringLiteral(" join "))) << qPrintable(split.join.lookups.value(0).sql);
    const PickerSql byUnit = PickGoodsByBatchSql(" and MaterialUnit_Name='盒' ", baseContext());
    EXPECT_TRUE(byUnit.join.lookups.value(0).sql.contains(QStringLiteral(" join cMaterialUnit ")));
    EXPECT_FALSE(byUnit.join.lookups.value(0).sql.contains(QStringLiteral(" join cColor ")));
    PickEnv capped = baseContext();
    capped.prior30 = true;
    EXPECT_TRUE(PickGoodsByBatchSql({}, capped).join.main.isEmpty());
    EXPECT_TRUE(PickGoodsByBatchSql({}, baseContext(false)).join.main.isEmpty());
    // A statement of the two that fails: the one statement is read.
    TQueryModel::KeyedJoin broken = b.join;
    broken.lookups[0].sql = QStringLiteral("select Material_ID, No_Such_Column from aMaterial");
    TQueryModel fallback;
    ASSERT_TRUE(fallback.openJoined(b.sql, broken));
    EXPECT_EQ(fallback.rowCount(), batch.rowCount());
}

// On Firebird the goods dictionary reads the goods with the four names it shows rather than the
// view's six joins: the same rows, values and order under the caller's conditions, names found,
// unknown or absent. A condition on a column only the view holds, the capped list and SQL Server
// keep the view.
TEST_F(GoodsPickers, GoodsDictionaryGivesTheViewsRows)
{
    ASSERT_EQ(sqlrows::write(db, {
        "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('ZZ', '西药')",
        "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
        "values ('ZZ', 'M1', 'T1', '抗生素')",
        "insert into cColor (Color_ID, Color_Name) values (91, '白色')",
        // G1 every name; G2 a category without a small category, a unit and a colour not in their tables.
        "update aMaterial set Material_BigType='ZZ', MidType_ID='M1', Material_TinyType='T1', Color_ID=91, "
        "Gen_Name='乙酰水杨酸', Pack_Num=10, mRemain_Num=6.5 where Material_ID='G1'",
        "update aMaterial set Material_BigType='ZZ', Material_TinyType='T9', Material_Unit='999', Color_ID=92 "
        "where Material_ID='G2'",
        "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G0', '空白', 'KB', 'Y')",
    }), QString());
    const QStringList filters = {
        {}, " and MaterialBigType_Name='西药' ", " and Color_Name is null ", " and MaterialUnit_Name='盒' ",
        " and Material_ID starting with 'G' and Retail_Price>10 ", " and Material_Name<>'Use_Flag' "};
    for (const QString& filter : filters) {
        SCOPED_TRACE(filter.toStdString());
        PickEnv lean = baseContext();
        PickEnv view = lean;
        view.viewForm = true;
        const PickerSql g = PickGoodsSql(filter, u'M', lean);
        EXPECT_FALSE(g.sql.contains(QStringLiteral("V_a"))) << qPrintable(g.sql);
        const QStringList want = shownRows(db, PickGoodsSql(filter, u'M', view), false);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_EQ(shownRows(db, g, false), want) << qPrintable(g.sql);
    }
    EXPECT_EQ(shownRows(db, PickGoodsSql({}, u'M', baseContext()), false).filter(QRegularExpression("^G1\\|")).value(0),
              QStringLiteral("G1|阿司匹林|盒|ASPL||白色||0|12||0||乙酰水杨酸||10|0|0||6.5|西药|抗生素"));
    for (const QString filter : {" and Use_Flag='使用' ", " and MidType_Name is null ", " and Color_ID=91 "})
        EXPECT_TRUE(PickGoodsSql(filter, u'M', baseContext()).sql.contains("from V_aMaterial")) << qPrintable(filter);
    PickEnv capped = baseContext();
    capped.prior30 = true;
    EXPECT_TRUE(PickGoodsSql({}, u'M', capped).sql.contains("from V_aMaterial"));
    EXPECT_TRUE(PickGoodsSql({}, u'M', baseContext(false)).sql.contains("from V_aMaterial"));
}

// Browse-only, the stock and batch lists show their quantity totals at once, in their grouped form
// as in the view's.
TEST_F(GoodsPickers, BrowsedLotListsShowTotals)
{
    ScriptedMessages msgs;
    TDBVarUnit::OutKind = QChar(u'Y');
    const QList<std::pair<const char*, std::function<void()>>> lists = {
        {"A", [] { PickGoods({}, {}, u'A'); }}, {"by batch", [] { PickGoodsByBatch({}, {}); }}};
    for (const auto& [name, open] : lists) {
        SCOPED_TRACE(name);
        CodeResult.crFields = QStringList{"*", QStringLiteral("库存")};
        pickfix::withPicker(
            [](TPopCode_F* w) {
                EXPECT_TRUE(w->pSum->isVisibleTo(w));
                EXPECT_TRUE(w->eSum->text().contains(QStringLiteral("总计：")));
                w->reject();
            },
            [&open] { open(); return true; });
    }
}

namespace {

// The text colour the picker window's grid gives a cell (its delegate's style option).
struct CellColour : QStyledItemDelegate {
    static QColor of(TPopCode_F* w, int row, const QString& field)
    {
        QTableView* v = w->DBGrid_Code->view();
        QStyleOptionViewItem o;
        o.palette = v->palette();
        auto* d = dynamic_cast<QStyledItemDelegate*>(v->itemDelegate());
        if (!d)
            return {};
        (d->*(&CellColour::initStyleOption))(&o, v->model()->index(row, w->Query->fieldIndex(field)));
        return o.palette.color(QPalette::Text) == v->palette().color(QPalette::Text) ? QColor()
                                                                                    : o.palette.color(QPalette::Text);
    }
};

} // namespace

// The date and stock marks on the batch list and the stock list, as the picker window draws them:
// a valid date expired or within the warning months red, an entry date over six months back dark
// green and over a year back blue, no stock left red.
TEST_F(GoodsPickers, CellMarksOnTheLotLists)
{
    ASSERT_EQ(sqlrows::write(db, {
        "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G9', '头孢', 'TB', 'Y')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No, Valid_Date, In_Date) values ('01', 11, 'RK11', 'G9', 1, 5, 0, 0, 1, 'V', "
        "'C1', '2026-01-01', '2026-06-01')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No, Valid_Date, In_Date) values ('01', 12, 'RK12', 'G9', 1, 4, 4, 0, 1, 'V', "
        "'C2', '2026-07-01', '2025-10-01')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No, Valid_Date, In_Date) values ('01', 13, 'RK13', 'G9', 1, 3, 0, 0, 1, 'V', "
        "'C3', '2028-01-01', '2025-01-01')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
        "Unit_Price, Audit_State, Batch_No, Valid_Date, In_Date) values ('01', 14, 'RK14', 'G9', 1, 1, 3, 0, 1, 'V', "
        "'C4', '1900-01-01', '2026-06-01')",
    }), QString());
    const QDate businessDate = TMVarsFormat::LogDateValue;
    TMVarsFormat::LogDateValue = QDate(2026, 6, 15);
    SysPara.InWarnMonth = QStringLiteral("3");
    ScriptedMessages msgs;
    const QColor none, red(Qt::red), green(Qt::darkGreen), blue(Qt::blue);
    struct Mark {
        const char* batch;
        const char* field;
        QColor colour;
    };
    const auto check = [](const QList<Mark>& marks) {
        return [marks](TPopCode_F* w) {
            for (const Mark& m : marks) {
                const int row = pickfix::column(w, "Batch_No").indexOf(QString::fromLatin1(m.batch));
                ASSERT_GE(row, 0) << m.batch;
                EXPECT_EQ(CellColour::of(w, row, QString::fromLatin1(m.field)), m.colour) << m.batch << " " << m.field;
            }
            w->reject();
        };
    };
    // The batch list of a sales return shows the batch with nothing left.
    TDBVarUnit::OutKind = QChar(u'Y');
    pickfix::withPicker(check({{"C1", "Valid_Date", red}, {"C2", "Valid_Date", red}, {"C3", "Valid_Date", none},
                               {"C1", "In_Date", none}, {"C2", "In_Date", green}, {"C3", "In_Date", blue},
                               {"C1", "Remain_Num", none}, {"C2", "Remain_Num", red}}),
                        [] { PickGoodsByBatch({}, QStringLiteral(" and Material_ID='G9' ")); return true; });
    // The stock list by batch: a store below zero, an empty valid date.
    SysPara.OutArith = QStringLiteral("B");
    pickfix::withPicker(check({{"C1", "Valid_Date", red}, {"C3", "Valid_Date", none}, {"C4", "Valid_Date", none},
                               {"C3", "Remain_Num", none}, {"C4", "Remain_Num", red}}),
                        [] { ListStock({}, QStringLiteral(" and Material_ID='G9' ")); return true; });
    TMVarsFormat::LogDateValue = businessDate;
}

TEST_F(GoodsPickers, CaptionsFollowEditionAndWords)
{
    PickEnv c = baseContext();
    auto m = PickGoodsSql({}, u'M', c);
    EXPECT_EQ(m.captions.mid(0, 4), (QStringList{" 编 号 ", "商品", "单位", "简码"}));
    EXPECT_EQ(m.captions[6], QStringLiteral("产地"));
    EXPECT_EQ(m.captions[12], QStringLiteral("通用名"));
    EXPECT_EQ(m.captions[13], QStringLiteral("通用名简码"));
    c.edition = '5';
    m = PickGoodsSql({}, u'M', c);
    EXPECT_EQ(m.captions[12], QStringLiteral("商品名"));
    EXPECT_EQ(m.captions[13], QStringLiteral("商品简码"));
    const auto k = PickGoodsSql({}, u'K', c);
    EXPECT_EQ(k.fields.mid(11, 8), (QStringList{"Lowest_Amt", "SelfDef_No", "Gen_Name", "Gen_Abbr", "StorePos_ID",
                                                "StorePos_Name", "Remain_Num", "Factory_Code"}));
    const auto line = PickOutGoodsLineSql({}, c);
    EXPECT_EQ(line.fields.mid(21), (QStringList{"OStorePos_ID", "Job_Price", "PerOut_Date", "OutBase_No",
                                                "oBillType_Name", "Client_Name"}));
    EXPECT_EQ(line.captions.last(), QStringLiteral(" 客  户 "));
    EXPECT_EQ(PickGoodsSql({}, u'F', c).captions[1], QStringLiteral("服务项目"));
}

// Which typed texts are looked up, and that a quote or a long text cannot break the look-up.
TEST_F(GoodsPickers, AbbreviationLookUps)
{
    PickEnv c = baseContext();
    EXPECT_TRUE(PickGoodsLookup(QStringLiteral("  "), c).sql.isEmpty());
    EXPECT_TRUE(PickGoodsByBatchLookup(QStringLiteral("123456789"), c).sql.isEmpty());  // 9 characters
    EXPECT_FALSE(PickGoodsByBatchLookup(QStringLiteral("12345678"), c).sql.isEmpty());
    EXPECT_FALSE(PickGoodsByBatchLookup(QStringLiteral("1234567890"), c).sql.isEmpty());
    EXPECT_TRUE(PickGoodsByBatchLookup(QStringLiteral("        "), c).sql.isEmpty());
    EXPECT_FALSE(PickOutGoodsLineLookup(QStringLiteral("        "), c).sql.isEmpty());  // no trimming test
    c.sysModel = 1;
    EXPECT_TRUE(PickGoodsByBatchLookup(QStringLiteral("x"), c).sql.contains(QStringLiteral("Material_Name='x'")));
    for (const QString t : {QStringLiteral("O'Brien' or 1=1 --"), QString(200, u'阿'), QStringLiteral("a;b")}) {
        for (const auto& look : {PickGoodsLookup(t, c), PickGoodsByBatchLookup(t, c)}) {
            QString v = QStringLiteral("unchanged");
            ScriptedMessages msgs;
            EXPECT_TRUE(TMVarsSql::GetSqlValue(look.sql, look.values, v)) << qPrintable(look.sql);
            EXPECT_EQ(v, QString());
        }
    }
}

namespace {

// Opens the picker through the routine and records what the window showed; chooses the first row.
struct Seen {
    QString text;
    QStringList firstColumn;
};

Seen pickFirst(const std::function<void()>& open)
{
    Seen s;
    FormDriver d;
    d.whenModal<TPopCode_F>([&s](TPopCode_F* w) {
        s.text = w->Edit_Code->text();
        for (int r = 0; r < w->Query->rowCount(); ++r)
            s.firstColumn << w->Query->value(r, 0).toString().trimmed();
        if (w->Query->rowCount() > 0)
            QTest::keyClick(w->Edit_Code, Qt::Key_Return);
        else
            w->reject();
    });
    open();
    return s;
}

} // namespace

TEST_F(GoodsPickers, PickGoodsReplacesTypedIdByAbbreviation)
{
    ScriptedMessages msgs;
    const Seen s = pickFirst([] { PickGoods(QStringLiteral("G2"), {}, u'M'); });
    EXPECT_EQ(s.text, QStringLiteral("WSSC"));
    EXPECT_EQ(CodeResult.crKind, QString());  // the window clears it after use
    EXPECT_EQ(CodeResult.crFields.value(0), QStringLiteral("G2"));
    EXPECT_EQ(CodeResult.crFields.value(3), QStringLiteral("WSSC"));

    const Seen quoted = pickFirst([] { PickGoods(QStringLiteral("O'B"), {}, u'M'); });
    EXPECT_EQ(quoted.text, QStringLiteral("O'B"));
}

// Each goods list opened through its routine and the picker window: the rows it shows (first
// column, sorted) and a value of the chosen first row.
TEST_F(GoodsPickers, ModesThroughTheWindow)
{
    ScriptedMessages msgs;
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> open;
        QStringList rows;
        int field;  // crFields slot checked
        QString value;
    };
    const QList<Case> cases = {
        {"M", {}, [] { PickGoods({}, {}, u'M'); }, {"F1", "G1", "G2"}, 3, "XC"},
        {"A sale", {}, [] { PickGoods({}, {}, u'A'); }, {"G1"}, 19, "主仓库"},
        {"A return", [] { TDBVarUnit::OutKind = QChar(u'Y'); }, [] { PickGoods({}, {}, u'A'); }, {"G1", "G1", "G2"}, 0, "G1"},
        {"K", {}, [] { PickGoods({}, {}, u'K'); }, {"G1", "R1"}, 0, "G1"},
        {"K PermitOut", [] { SysPara.PermitOut = QStringLiteral("Y"); }, [] { PickGoods({}, {}, u'K'); },
         {"G1", "G1", "G2", "R1"}, 0, "G1"},
        {"I", {}, [] { PickGoods({}, {}, u'I'); }, {"G1", "G1", "G2"}, 0, "G1"},
        {"service items", {}, [] { PickGoods({}, {}, u'F'); }, {"F1"}, 1, "洗车"},
        {"stock batch", {}, [] { PickStockBatch({}, {}); }, {"G1", "G1", "G3", "R1"}, 2, "B1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TDBVarUnit::OutKind = QChar(u'X');
        SysPara.PermitOut.clear();
        if (k.set)
            k.set();
        Seen s = pickFirst(k.open);
        ASSERT_FALSE(s.firstColumn.isEmpty());
        EXPECT_EQ(CodeResult.crFields.value(0), s.firstColumn.first());
        s.firstColumn.sort();
        EXPECT_EQ(s.firstColumn, k.rows);
        EXPECT_EQ(CodeResult.crFields.value(k.field), k.value);
    }
}

// Typed text narrows the grouped stock and batch lists as it narrows any list: quotes, a semicolon
// and Chinese text included, without an error.
TEST_F(GoodsPickers, TypedTextNarrowsTheGroupedLists)
{
    ScriptedMessages msgs;
    TDBVarUnit::OutKind = QChar(u'Y');
    const auto typing = [](const QList<std::pair<QString, QStringList>>& steps) {
        return [steps](TPopCode_F* w) {
            for (const auto& [text, rows] : steps) {
                w->Edit_Code->setText(text);
                QStringList shown = pickfix::column(w, "Material_ID");
                shown.sort();
                EXPECT_EQ(shown, rows) << qPrintable(text);
            }
            w->reject();
        };
    };
    const QList<std::pair<QString, QStringList>> steps = {
        {"ws", {"G2"}}, {"SP", {"G1", "G1"}}, {"O'B;", {}}, {"阿", {}}, {"", {"G1", "G1", "G2"}}};
    pickfix::withPicker(typing(steps), [] { PickGoods({}, {}, u'A'); return true; });
    pickfix::withPicker(typing({{"sp", {"G1", "G1", "G1"}}, {"'; x", {}}}), [] { PickGoodsByBatch({}, {}); return true; });
    EXPECT_EQ(msgs.texts(), QStringList());
}

// With Prior30 the goods list's keystrokes find their rows through the goods' search list: each
// step shows the rows, in their order, that the contains-search over the view gives.
TEST_F(GoodsPickers, Prior30KeystrokesShowTheSearchsRows)
{
    ScriptedMessages msgs;
    SysPara.Prior30 = QStringLiteral("Y");
    const QString list = PickGoodsSql({}, u'M', CurrentPickEnv()).sql;
    const auto searched = [&](const QString& text) {
        popcode::SearchInput in;
        in.curSql = list;
        in.kind = QStringLiteral("aMaterial");
        in.searchField = QStringLiteral("M_Abbr");
        in.text = text;
        QStringList ids;
        for (const auto& r : sqlrows::rows(db, popcode::SearchSql(in).sql))
            ids << r.value("MATERIAL_ID").toString();
        return ids;
    };
    const QStringList texts = {"S", "sp", "SC", "X", "KH", "T", "'; x", "阿", "S%L", "_"};
    pickfix::withPicker(
        [&](TPopCode_F* w) {
            for (const QString& text : texts) {
                w->Edit_Code->setText(text);
                EXPECT_EQ(pickfix::column(w, "Material_ID"), searched(text)) << qPrintable(text);
            }
            EXPECT_EQ(pickfix::column(w, "Material_ID"), QStringList({"F1", "G1", "G2"}));
            w->reject();
        },
        [] { PickGoods({}, {}, u'M'); return true; });
    SysPara.Prior30.clear();
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(GoodsPickers, SalesReturnAndBatchesThroughTheWindow)
{
    ScriptedMessages msgs;
    TDBVarUnit::OutKind = QChar(u'Y');
    Seen s = pickFirst([] { PickGoods({}, QStringLiteral(" and StorePos_ID=2"), u'A'); });
    EXPECT_EQ(s.firstColumn, QStringList{"G1"});
    EXPECT_EQ(CodeResult.crFields.value(19), QStringLiteral("二号库"));

    TDBVarUnit::OutKind = QChar(u'X');
    SysPara.Need_InAudit = QStringLiteral("Y");
    s = pickFirst([] { PickGoodsByBatch({}, {}); });
    EXPECT_EQ(CodeResult.crFields.value(8), QStringLiteral("B1"));
    EXPECT_EQ(CodeResult.crFields.value(5).toDouble(), 6);

    s = pickFirst([] { PickOutGoodsLine({}, {}); });
    EXPECT_EQ(CodeResult.crFields.value(24), QStringLiteral("XS002"));

    s = pickFirst([] { PickOwingOutDoc({}, {}); });
    EXPECT_EQ(CodeResult.crFields.value(0), QStringLiteral("XS001"));
}

} // namespace PRADOMI_TEST_FILE
