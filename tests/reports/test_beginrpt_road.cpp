// The report centre's everyday road on the main window: "统计报表" opened once and maximised, "销售明细表"
// picked in the tree with its filters shown, May and a store typed, "预览/打印&P" pressed by an
// operator without the retail-price right: the sales detail previewed with its heading, its
// prices and amounts as "*", and the button given back.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/hooks/reports.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/engine/report.h"
#include "reports/tbeginrpt_f.h"
#include "salesfixture.h"
#include "shared/querylaunch_fixture.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using reports::TBeginRpt_F;

// Drives the report window through the main window and its widgets, with the preview window
// replaced by a stub, so that the click on the button runs the report itself. Data, parameters and
// operator are set before the window opens; the tree pick comes before the filters, and the
// filters before the button. The stub hands out the print engine, whose prepared pages are then
// read by page number and element name. Checks that later lines depend on are ASSERTs, which end
// the test before a null pointer is used.
class ReportCentreRoad : public LauncherTest {};

TEST_F(ReportCentreRoad, SalesDetailOfMayFromTheMenu)
{
    // An empty text means the data was built; any other text is shown as the failure.
    ASSERT_EQ(salesfixture::Build(), QString());
    // The log date is held as a date and as text. Both are set to the same day, so the printed
    // 制表日期 is fixed at 2024-06-05 whatever day the test runs.
    TMVarsFormat::LogDateValue = QDate(2024, 6, 5);
    TMVarsFormat::LogDate = QStringLiteral("2024-06-05");
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.SellerTitle = QStringLiteral("业务员");
    SysPara.NeedAudit = QStringLiteral("N");
    SysPara.Need_InAudit = QStringLiteral("N");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("DB"), QStringLiteral("D4")});
    // Without this check the asterisks expected further down could not be put down to the missing
    // right.
    ASSERT_FALSE(CurOperator.Power_P2);

    main->RunCommand(QStringLiteral("NDB"));
    QApplication::processEvents();
    auto* w = qobject_cast<TBeginRpt_F*>(main->FindOpenForm(QStringLiteral("BeginRptA_F")));
    ASSERT_NE(w, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(frame(w)->isMaximized());
    main->RunCommand(QStringLiteral("NDB"));
    QApplication::processEvents();
    EXPECT_EQ(children().size(), 1);

    // The reports lie below the categories, so the search must be recursive; exactly one hit makes
    // the click below unambiguous.
    const QList<QTreeWidgetItem*> found =
        w->TreeView1->findItems(QStringLiteral("销售明细表"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // visualItemRect gives viewport coordinates, so the item must be scrolled into view first or
    // the click could miss it.
    w->TreeView1->scrollToItem(found.first());
    QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(found.first()).center());
    EXPECT_EQ(w->cbRptName->currentText(), QStringLiteral("销售明细表"));
    for (QWidget* shown : std::initializer_list<QWidget*>{w->eStartDate, w->eEndDate, w->eMaterial_BigType, w->eStorePos_ID,
                                                          w->eClient_ID, w->cbPrintZero, w->cbNotFW, w->cbKuNone, w->cbWorkTime})
        EXPECT_TRUE(shown->isVisibleTo(w)) << qPrintable(shown->objectName());
    EXPECT_EQ(w->cbPrintZero->text(), QStringLiteral("数量=0的不打印"));
    EXPECT_EQ(w->cbNotFW->text(), QStringLiteral("不包含服务项目"));
    EXPECT_EQ(w->cbKuNone->text(), QStringLiteral("不包含库间调拨"));
    EXPECT_EQ(w->cbWorkTime->text(), QStringLiteral("班次"));
    EXPECT_FALSE(w->eMaterial_ID->isVisibleTo(w));

    w->eStartDate->setDate(QDate(2024, 5, 1));
    w->eEndDate->setDate(QDate(2024, 5, 31));
    w->eStorePos_ID->setText(QStringLiteral("2"));
    w->eRptMan->setText(QStringLiteral("张三"));

    // Stays null if the preview is not asked for or the engine is no TReport; the ASSERT after the
    // click catches both.
    const printing::TReport* report = nullptr;
    HookStub preview(hooks::reports::ShowPreviewWindow, [&report](TPrintEngine* engine, const TPreviewRequest&) {
        report = dynamic_cast<printing::TReport*>(engine);
    });
    w->btnOK->click();
    ASSERT_NE(report, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(report->Def.Name, QStringLiteral("QuickRepSellMemoDate"));
    const printing::TPreparedPages& pages = report->Pages();
    EXPECT_EQ(pages.text(1, QStringLiteral("lComName2")), QStringLiteral("单位名称：本店"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lRptMan2")), QStringLiteral("制表人：张三"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lRptDate2")), QStringLiteral("制表日期：2024-06-05"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lPerOut_Date")), QStringLiteral("统计日期：2024-05-01 至 2024-05-31"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lStorePos_Name")), QStringLiteral("仓库：二号库"));
    EXPECT_EQ(pages.text(1, QStringLiteral("lTolPage2")), QStringLiteral(" / 共 1 页"));
    // The store's one line of May: its quantity printed, its price and amount masked.
    EXPECT_EQ(pages.texts(1, QStringLiteral("MDatePerOut_Num")), QStringList({QStringLiteral("3")}));
    // A list with one entry also proves that no second detail line was printed.
    EXPECT_EQ(pages.texts(1, QStringLiteral("MDateOut_UnitPrice")), QStringList({QStringLiteral("*")}));
    EXPECT_EQ(pages.texts(1, QStringLiteral("MDateOut_Amt")), QStringList({QStringLiteral("*")}));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

} // namespace PRADOMI_TEST_FILE
