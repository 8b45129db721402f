// The rows a stocktake equalisation posts are the stock adjustments the receiving queries list.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/equalise.h"
#include "purchasing/tqryauditor_f.h"
#include "purchasing/tqrybillin_f.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The stock before the count. G1 lies in two lots, RK1 with 10 in less 3 out and RK2 with 10, so
// its book quantity is 7 + 10 = 17; G2 has 4. These figures must agree with the book values passed
// to line() in the test.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '维生素', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '华康医药')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, In_Num, "
    "Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, In_Date) values ('01', 1, 'RK1', 1, 1, 'G1', 1, 10, 3, 0, 5, "
    "'S1', 'V', '2026-12-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, In_Num, "
    "Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, In_Date) values ('01', 2, 'RK2', 1, 1, 'G1', 1, 10, 0, 0, 6, "
    "'S1', 'V', '2026-12-02')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, In_Num, "
    "Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, In_Date) values ('01', 3, 'RK3', 1, 1, 'G2', 1, 4, 0, 0, 7, "
    "'S1', 'V', '2026-12-01')",
};

inventory::StocktakeLine line(const char* goods, const char* name, const char* book, const char* counted)
{
    inventory::StocktakeLine l;
    l.goods = QString::fromUtf8(goods);
    l.name = QString::fromUtf8(name);
    l.book = QString::fromUtf8(book);
    l.counted = QString::fromUtf8(counted);
    return l;
}

}  // namespace

// Posts an equalisation, reads the new document numbers straight from aAuditor, then runs both
// receiving queries and expects the same documents and the differences in quantity.
TEST(EqualiseQueries, AdjustmentQueriesListThePostedRows)
{
    // Declared first and so destroyed last: the query windows made further down are gone before
    // the database is.
    SchemaDatabase db;
    ScriptedMessages msgs;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ASSERT_EQ(sqlrows::write(db, kRows), QString());
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    CurOperator.Operator_Name = QStringLiteral("张三");
    SysPara.CheckedQryDate = QStringLiteral("N");
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // The log date is held twice, as a date and as text; both have to name the same day, here also
    // the day of the stocktake header.
    TMVarsFormat::LogDateValue = QDate(2026, 12, 16);
    TMVarsFormat::LogDate = QStringLiteral("2026-12-16");
    inventory::StocktakeHeader h;
    h.unit = QStringLiteral("01");
    h.store = QStringLiteral("1");
    h.date = QDate(2026, 12, 16);
    h.mode = QLatin1Char('A');
    const auto r = inventory::EqualiseSheet(h, {line("G1", "阿司匹林", "17", "12"), line("G2", "维生素", "4", "6")},
                                            [](const QString&, const QList<inventory::StocktakeLine>&) { return true; });
    ASSERT_TRUE(r.ok) << qPrintable(msgs.texts().join('\n'));
    // The seeded lots have bill type 1, so type 8 picks out just the rows that the equalisation
    // added, one for each of the two goods.
    const QStringList posted = sqlrows::texts(db, "select InWare_No from aAuditor where iBillType_ID=8 order by List_No");
    ASSERT_EQ(posted.size(), 2);

    // Kind and title are shared values and are set before the window is constructed. The kind
    // serves both windows; the title is changed for the second.
    TDBVarUnit::InKind = QLatin1Char('T');
    TMVarsForms::NewFormTitle = QStringLiteral("库存调整单");
    purchasing::TQryBillIn_F bills;
    bills.ApplyColumnVisibility();
    ASSERT_TRUE(bills.RunQuery());
    QStringList docs;
    for (int i = 0; i < bills.query()->rowCount(); ++i)
        docs << bills.query()->value(i, "InWare_No").toString().trimmed();
    // Sorted as text, while posted is in List_No order, so the comparison also needs document
    // numbers that rise with List_No.
    docs.sort();
    EXPECT_EQ(docs, posted);

    TMVarsForms::NewFormTitle = QStringLiteral("库存调整明细");
    purchasing::TQryAuditor_F lots;
    lots.ApplyColumnVisibility();
    ASSERT_TRUE(lots.RunQuery());
    QStringList rows;
    for (int i = 0; i < lots.query()->rowCount(); ++i)
        rows << lots.query()->value(i, "Material_ID").toString().trimmed() + " "
                    + QString::number(lots.query()->value(i, "In_Num").toDouble());
    rows.sort();
    // Counted less book: 12 - 17 = -5 for G1 and 6 - 4 = 2 for G2. A shortage is thus a receipt
    // with a negative quantity.
    EXPECT_EQ(rows, QStringList({"G1 -5", "G2 2"}));
    // Put back because the value is shared and would otherwise reach tests that run later in the
    // same program.
    TDBVarUnit::InKind = QChar();
    FormDriver::flushDeletes();
}

}  // namespace PRADOMI_TEST_FILE
