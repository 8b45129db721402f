// The daily money report's 日报明细&R through the printing library the program registers: the
// focused day's income and expense lines on the day layout, its texts and the net amount; a day
// without lines shows the message and prints nothing.
#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "finance/moneywindows.h"
#include "finance/settlement.h"
#include "printing/builders/builderframe.h"
#include "printing/builders/trptstatmoney_f.h"
#include "support/hookstub.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

// Seeds one day with a receipt and a payment and another with neither, then clicks the print
// button on each row of the report's grid. The first click must send one preview request and leave
// a finished layout whose page texts can be read back; the second must add a message and no
// request.
TEST(MoneyDayDetail, TheFocusedDayPrintsOnTheDayLayout)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    // The report date differs from the focused day on purpose: lRptDate must show 2008-03-10 and
    // lStatDate 2008-03-02, so a mix-up of the two would fail.
    TMVarsFormat::LogDate = QStringLiteral("2008-03-10");
    QStringList sql{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                    "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C1', '张三')",
                    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '甲厂')",
                    "insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt, sSurplusGet_Amt) values ('2008-03-02', 100, 40, 2)",
                    "insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt, sSurplusGet_Amt) values ('2008-03-01', 0, 0, 0)"};
    // A receipt of 100 from C1 and a payment of 40 to S1 on 2 March, tied to no document.
    for (const auto& [s, partner, real, remark] : {std::tuple{Side::Receipt, "C1", 100, "现金"}, std::tuple{Side::Payment, "S1", 40, "房租"}}) {
        // SideOf supplies the ledger's table and column names, so one insert text serves both
        // sides; only the remark column is chosen by hand. The first arg call fills %1 to %13 in
        // one go, and the two chained calls then fill the lowest markers left, %14 with the amount
        // and %15 with the remark.
        const finance::SettlementSide& d = finance::SideOf(s);
        sql << QStringLiteral("insert into %1 (ComUnit_ID, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, HandleMan, %12) values ('01', "
                              "1, '%13', '2008-03-02', 0, %14, 0, 'N', 1, '-1', null, '经手人', '%15')")
                   .arg(d.ledgerTable, d.ledgerId, d.ledgerPartner, d.ledgerDate, d.ledgerOwed, d.ledgerReal, d.ledgerRidAmt,
                        d.ledgerRidMark, d.ledgerType, d.ledgerDoc, d.headerNo,
                        s == Side::Receipt ? QStringLiteral("GetRemark") : QStringLiteral("SupRemark"), QString::fromLatin1(partner))
                   .arg(real)
                   .arg(QString::fromUtf8(remark));
    }
    ASSERT_EQ(sqlrows::write(db, sql), QString());

    QList<TPreviewRequest> shown;
    // The stub only records each request, so the number of previews can be counted after every
    // click.
    HookStub preview(hooks::reports::ShowPreviewWindow, [&](TPrintEngine*, const TPreviewRequest& r) { shown << r; });
    TMVarsForms::NewFormTitle = QStringLiteral("现金收支日报");
    auto* w = new finance::TQryMoneyDay_F;
    // Sorted by day: the second row is 2 March.
    w->dxDBGrid1->setFocusedCell(1, 0);
    w->btnPrint->click();
    // Must stop the test here on failure, because first() below needs a non-empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().Mdi);
    EXPECT_EQ(shown.first().Caption, QStringLiteral("现金收支日报"));
    const printing::TLayoutPrint* p = printing::LastLayout();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Report.Def.Name, QStringLiteral("QuickRepDay"));
    const printing::TPreparedPages& pages = p->Report.Pages();
    // Receipt and payment share one list of lines, with the receipt first; the remarks below must
    // follow the same order.
    EXPECT_EQ(pages.texts(1, QStringLiteral("DayClient_Name")), (QStringList{QStringLiteral("张三"), QStringLiteral("甲厂")}));
    EXPECT_EQ(pages.texts(1, QStringLiteral("DayGetRemark")), (QStringList{QStringLiteral("现金"), QStringLiteral("房租")}));
    EXPECT_EQ(pages.text(1, QStringLiteral("lStatDate")), QStringLiteral("2008-03-02"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lComName")), QStringLiteral("单位名称：本店"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lRptMan")), QStringLiteral("制表人：ADMIN"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lRptDate")), QStringLiteral("制表日期：2008-03-10"));
    // 100 received less 40 paid gives 60.00; the surplus of 2 in the day's row plays no part.
    EXPECT_EQ(pages.text(1, QStringLiteral("lRemain_Amt")), QStringLiteral("收支净额： 60.00"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lTolPage")), QStringLiteral(" / 共 1 页"));

    // 1 March has no lines.
    w->dxDBGrid1->setFocusedCell(0, 0);
    w->btnPrint->click();
    // Reads the last message. With no message at all the index is -1 and value() gives an empty
    // string, so the check fails without a crash.
    EXPECT_EQ(msgs.texts().value(msgs.texts().size() - 1), QStringLiteral("没有满足条件的记录！"));
    // Still the one request from 2 March, so the empty day opened no preview.
    EXPECT_EQ(shown.size(), 1);
    delete w;
}

} // namespace PRADOMI_TEST_FILE
