// The stock query's pages read in parts (the lines with their goods in one statement, the name
// tables read once and joined in the model) give the rows of the pages' views under every kind of
// condition; the supplier page is one row per supplier name, as its view.
#include "shared/querylaunch_fixture.h"

#include <QPointer>

#include "core/grid/tquerymodel.h"
#include "stockpagerows.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/register.h"
#include "inventory/stockquery.h"
#include "inventory/tqryhavenum_f.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::StockPage;

namespace {

QString lot(int list, const char* goods, int store, const char* batch, double in, double out, double price,
            const char* state, const char* supplier, int kind)
{
    return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, Batch_No, "
                          "Valid_Date, In_Num, Out_Num, Unit_Price, UnitPrice_Tax, Audit_State, Supplier_Com, In_Date, "
                          "iBillType_ID, Create_Date) values ('01', %1, 'RK%1', '%2', %3, '%4', '20270301', %5, %6, %7, "
                          "%7, '%8', '%9', '2026-12-01', %10, '2026-01-02')")
        .arg(list).arg(QLatin1String(goods)).arg(store).arg(QLatin1String(batch)).arg(in).arg(out).arg(price)
        .arg(QLatin1String(state)).arg(QLatin1String(supplier)).arg(kind);
}

// G1 and G2 fully described (category, middle and small category, unit, colour); G3 without a
// colour, unit or prices; GX missing from the goods; store 3 missing from the warehouses; G2 used
// up in store 2; two lines without a purchase price. S1 and S2 are two numbers of one supplier name.
const QStringList kRows = {
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '外店库')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '华东医药')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S2', '华东医药')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S3', '华北医药')",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '中药')",
    "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('01', '1', '片剂')",
    "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) values "
    "('01', '1', '01', '普通片')",
    "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Job_Price, "
    "Material_BigType, MidType_ID, Material_TinyType, Material_Unit, Color_ID) values "
    "('G1', '阿司匹林', '100mg', 'Y', 8, 7, '01', '1', '01', '001', 1)",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Job_Price, "
    "Material_BigType, MidType_ID, Material_TinyType, Material_Unit, Color_ID) values "
    "('G2', '维生素C', '100mg', 'Y', 10, 8, '01', '1', '01', '001', 2)",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag, Material_BigType) values ('G3', 'O''Neil', 'N', '02')",
    lot(1, "G1", 1, "B1", 10, 3, 5, "V", "S1", 1),
    lot(2, "G1", 1, "B2", 10, 0, 6, "V", "S2", 1),
    lot(3, "G1", 1, "B3", 4, 0, 5, "I", "S3", 3),
    lot(4, "G2", 2, "", 5, 5, 2, "V", "S3", 1),
    lot(5, "G2", 3, "", 3, 1, 9, "V", "S1", 2),
    lot(6, "G3", 1, "", 2, 0, 1, "V", "S9", 1),
    lot(7, "GX", 2, "", 1, 0, 1, "V", "S1", 1),
    lot(8, "G1", 2, "B1", 6, 2, 4, "V", "S1", 1),
    "update aAuditor set Unit_Price = null where List_No in (5, 8)",
};

} // namespace

class StockPageJoin : public LauncherTest {
protected:
    void SetUp() override
    {
        inventory::registerInventory();
        LauncherTest::SetUp();
        ASSERT_EQ(sqlrows::write(db, kRows), QString());
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.OriginTitle = QStringLiteral("产地");
        SysPara.Need_InAudit = QStringLiteral("N");
    }
};

// Each page, under conditions on the lines, the goods and every name table, read in parts where it
// can and as one statement where it cannot, gives its view's rows and columns.
TEST_F(StockPageJoin, PagesReadInPartsGiveTheirViewsRows)
{
    const QVariant unit = QStringLiteral("01");
    const struct {
        const char* filter;
        QVariantList values;
        bool inParts;
    } cases[] = {
        {" and ComUnit_ID=? ", {unit}, true},
        {" and ComUnit_ID=? and Material_ID not like 'FW%' and Audit_State='通过' ", {unit}, true},
        {" and ComUnit_ID=? and StorePos_Name = ? ", {unit, QStringLiteral("主仓库")}, true},
        {" and ComUnit_ID=? and StorePos_Name <> ? ", {unit, QStringLiteral("主仓库")}, true},
        {" and ComUnit_ID=? and MaterialBigType_Name = '西药' and Color_Name = '黄' ", {unit}, true},
        {" and ComUnit_ID=? and (MidType_Name = ? or MidType_Name like ?) and MaterialUnit_Name = ? ",
         {unit, QStringLiteral("片剂"), QStringLiteral("x%"), QStringLiteral("盒")}, true},
        {" and ComUnit_ID=? and MaterialTinyType_Name starting with '普' and Material_Name = ? ",
         {unit, QStringLiteral("维生素C")}, true},
        {" and ComUnit_ID=? and Remain_Num >0 and Use_Flag='Y' ", {unit}, true},
        {" and ComUnit_ID=? and Retail_Price > ? and StorePos_ID > 0 ", {unit, 7.5}, true},
        // a presale amount is worked out after the read: one statement
        {" and ComUnit_ID=? and PreSell_Amt > 0 ", {unit}, false},
        // a name that may be missing, two tables in one term, a name beside a line column, "or":
        // one statement
        {" and ComUnit_ID=? and (Color_Name is null or Color_Name = '') ", {unit}, false},
        {" and ComUnit_ID=? and coalesce(MaterialUnit_Name, '') = '' ", {unit}, false},
        {" and ComUnit_ID=? and (Color_Name = '红' or MaterialUnit_Name = '盒') ", {unit}, false},
        {" and ComUnit_ID=? and (StorePos_Name = '主仓库' or Material_ID = 'G2') ", {unit}, false},
        {" and ComUnit_ID=? or StorePos_Name = '外店库' ", {unit}, false},
    };
    for (StockPage page : {StockPage::Sum, StockPage::Memo, StockPage::InRec, StockPage::HaveSupply})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(inventory::StockPageOf(page).view) + c.filter);
            const QString sql = inventory::StockBaseSql(page) + QString::fromUtf8(c.filter);
            const auto join = inventory::StockPageJoin(page, sql, c.values);
            EXPECT_EQ(join.has_value(), c.inParts);
            // each part reads alone (a part that fails would leave the statement read whole)
            if (join) {
                TQueryModel part;
                EXPECT_TRUE(part.open(join->main, join->values)) << qPrintable(part.errorText());
                for (const auto& l : join->lookups)
                    EXPECT_TRUE(part.open(l.sql, l.values)) << qPrintable(part.errorText());
            }
            TQueryModel parts, view;
            inventory::JoinStockPage(&parts, page);
            ASSERT_TRUE(parts.open(sql, c.values)) << qPrintable(parts.errorText());
            ASSERT_TRUE(view.open(QStringLiteral("select * from ") + QLatin1String(inventory::StockPageOf(page).view)
                                      + QStringLiteral(" where 1=1 ") + QString::fromUtf8(c.filter),
                                  c.values))
                << qPrintable(view.errorText());
            EXPECT_EQ(parts.fieldCount(), view.fieldCount());
            for (int f = 0; f < view.fieldCount(); ++f)
                EXPECT_EQ(parts.fieldName(f).toUpper(), view.fieldName(f).toUpper());
            EXPECT_EQ(StockRowsAsView(parts, view), StockRowsAsView(view, view));
        }
}

// Two supplier numbers of one name are one row of the supplier page (as the view groups them);
// the lines of another name or another warehouse stay apart.
TEST_F(StockPageJoin, SupplierPageMergesOneNameUnderTwoNumbers)
{
    TMVarsForms::NewFormTitle = QStringLiteral("库存查询");
    QPointer<inventory::TQryHaveNum_F> w = new inventory::TQryHaveNum_F;
    w->setActivePage(StockPage::HaveSupply);
    ASSERT_TRUE(w->RunQuery());
    TQueryModel* q = w->pageQuery(StockPage::HaveSupply);
    QStringList rows;
    for (int r = 0; r < q->rowCount(); ++r)
        if (q->value(r, QStringLiteral("Material_ID")).toString() == QLatin1String("G1"))
            rows << q->value(r, QStringLiteral("SupplierCom_Name")).toString() + QLatin1Char(' ')
                    + q->value(r, QStringLiteral("Audit_State")).toString() + QLatin1Char(' ')
                    + q->value(r, QStringLiteral("Remain_Num")).toString();
    rows.sort();
    EXPECT_EQ(rows, QStringList({"华东医药 通过 17", "华东医药 通过 4", "华北医药 未审核 4"}));
    delete w;
}

} // namespace PRADOMI_TEST_FILE
