// The sales contract and the delivery list (style 7) with its A4 reprint on the layout form
// TQRPact_F; the delivery rows they share with the delivery note, and the reprint memory.
#include "builders_fixture.h"

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/deliveryrows.h"
#include "printing/builders/reprintmemory.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// ---- The reprint memory, without a window ----

TEST(ReprintMemory, StatesAndTransitions)
{
    TPrnInfor infor;
    TReprintMemory m(infor);
    struct Step {
        const char* what;
        std::function<void()> act;
        TReprintState state;
        bool offersA4;
        const char* number;
    };
    const QList<Step> steps = {
        {"idle at start", [] {}, TReprintState::Idle, false, ""},
        {"dialog OK", [&] { m.DialogStarts(); }, TReprintState::Idle, false, ""},
        {"style 13 keeps the memory, offers nothing", [&] { m.Remember(QStringLiteral("select 1 order by RowNo "), QStringLiteral("X13")); },
         TReprintState::Idle, false, "X13"},
        {"dialog OK again", [&] { m.DialogStarts(); }, TReprintState::Idle, false, "X13"},
        {"style 7 offered", [&] { m.Offer(); }, TReprintState::Offered, true, "X13"},
        {"style 7 keeps its number", [&] { m.Remember(QStringLiteral("select 7 order by RowNo "), QStringLiteral("X7")); },
         TReprintState::Offered, true, "X7"},
        {"A4 pressed", [&] { m.BeginReprint(); }, TReprintState::Reprinting, false, "X7"},
        {"reprint layout made", [&] { m.ReprintLayoutMade(); }, TReprintState::Reprinting, false, ""},
        {"reprint returned", [&] { m.EndReprint(); }, TReprintState::Idle, false, ""},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(m.State(), s.state) << s.what;
        EXPECT_EQ(m.OffersA4(), s.offersA4) << s.what;
        EXPECT_EQ(m.Number(), QString::fromLatin1(s.number)) << s.what;
    }
    EXPECT_TRUE(m.Sql().isEmpty());
    m.Remember(QStringLiteral(" select a from V where x=? order by RowNo "), QStringLiteral("N"));
    EXPECT_EQ(m.Sql(), QStringLiteral(" select a from V where x=?"));
}

// ---- The delivery row ----

TEST(DeliveryRows, CellsStandOnTheHeaderRulesAndShrinkOnTheirOwnRow)
{
    SysPara.GoodsTitle = QStringLiteral("商品");
    TLayoutPrint p;
    p.Report.Def = DeliverySheetLayout(QStringLiteral("QuickRepHYFS"), QStringLiteral("发货清单"), false, 186);
    TDeliveryRowSpec spec{QStringLiteral("DetailBandOut"), QStringLiteral("Out"),
                          RuleXOf(p.Report.Def, DeliveryColumnRules()), -2, 25, 6, SalesOutDeliveryCells()};
    TDeliveryRow row;
    row.Build(p.Report, spec);
    ASSERT_EQ(row.Cells.size(), 7);
    ASSERT_EQ(row.Lines.size(), 8);
    const QList<double> x = spec.RuleX;
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(p.Report.item(row.Lines[k - 1])->Left, x[k - 1]) << k;
    for (int k = 1; k <= 7; ++k) {
        const TReportItem* c = p.Report.item(row.Cells[k - 1]);
        EXPECT_EQ(c->Left, x[k - 1] + 2) << k;
        EXPECT_EQ(c->Left + c->Width, x[k] - 2) << k;
        EXPECT_EQ(c->Top, 6);
        EXPECT_EQ(c->Font.Size, k == 7 ? 10 : 11) << k;
    }
    EXPECT_EQ(p.Report.item(row.Cells[2])->Alignment, Qt::AlignHCenter);
    EXPECT_EQ(p.Report.item(row.Cells[3])->Alignment, Qt::AlignRight);

    // A long name (over 20 bytes) shrinks the name cell only, on its own row; a long model its own.
    p.Rows.Fields = {"Material_Name", "Material_Pattern", "MaterialUnit_Name", "PerOut_Num", "Out_UnitPrice", "CurOut_Amt",
                     "Row_Remark"};
    p.Rows.Rows = {{QStringLiteral("阿莫西林胶囊特别长的名字"), QStringLiteral("0.25g"), QStringLiteral("盒"), 3.0, 2.5, 7.5, QString()},
                   {QStringLiteral("维C"), QStringLiteral("10片x2板x100盒/件"), QStringLiteral("盒"), 1.0, 2.0, 2.0, QString()},
                   {QStringLiteral("维C"), QStringLiteral("10片"), QStringLiteral("盒"), 1.0, 2.0, 2.0, QStringLiteral("赠")}};
    const QList<QList<double>> sizes = {{10, 11, 11, 11}, {11, 10, 11, 11}, {11, 11, 11, 11}};
    for (int r = 0; r < 3; ++r) {
        row.Fill(p.Report, p.Rows, r);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(p.Report.item(row.Cells[k - 1])->Font.Size, sizes[r][k - 1]) << r << " " << k;
    }
    EXPECT_EQ(p.Report.item(row.Cells[5])->Text, TMVarsFormat::FormatAmt(2.0));
    PrnInfor.NonePrice = true;
    row.Fill(p.Report, p.Rows, 0);
    EXPECT_TRUE(p.Report.item(row.Cells[4])->Text.isEmpty());
    EXPECT_TRUE(p.Report.item(row.Cells[5])->Text.isEmpty());
    EXPECT_EQ(p.Report.item(row.Cells[3])->Text, TMVarsFormat::FormatNum(3.0));
    PrnInfor.NonePrice = false;
    row.Clear(p.Report);
    for (const QString& c : row.Cells)
        EXPECT_TRUE(p.Report.item(c)->Text.isEmpty());

    // Six rows of 25 px and the 166 px footer fill 140 mm: the plan keeps its 6 rows.
    p.Rows.Rows.resize(7);
    for (auto& r : p.Rows.Rows)
        if (r.isEmpty())
            r = {QStringLiteral("x"), QString(), QString(), 1.0, 1.0, 1.0, QString()};
    ASSERT_TRUE(PlanSixRowDelivery(p));
    EXPECT_EQ(p.State, (THandPageState{6, 2, 5}));
    EXPECT_EQ(p.Report.band(QStringLiteral("PageFooterBandOut"))->Height, 166);
}

} // namespace PRADOMI_TEST_FILE
