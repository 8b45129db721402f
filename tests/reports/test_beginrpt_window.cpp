// The report centre window on the main window of a full-schema database: opened by its two menu
// commands, its tree (expanding is no click), its filters and presets, the reports that open
// windows of their own, the run frame that always gives the button back, the GSP mode's hand-over,
// the settings and the pickers.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "core/hooks/reports.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "reports/rptrun.h"
#include "reports/tbeginrpt_f.h"
#include "shared/querylaunch_fixture.h"
#include "support/hookstub.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using reports::TBeginRpt_F;

namespace {

struct RanReport {
    QString name;
    reports::RptSnapshot snap;
    reports::RptPieces pieces;
    bool buttonEnabled = true;
};

} // namespace

class BeginRpt : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        TMVarsFormat::LogDateValue = QDate(2024, 6, 5);
        TMVarsFormat::LogDate = QStringLiteral("2024-06-05");
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.SellerTitle = QStringLiteral("业务员");
        for (const char* sql : {
                 "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
                 "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械')",
                 "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Use_Flag) values ('A002', '乙', '01', 'Y')",
                 "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Use_Flag) values ('A001', '甲', '01', 'Y')",
                 "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 91, '北库')",
             })
            ASSERT_TRUE(TMVarsSql::ExecSql(QString::fromUtf8(sql))) << sql;
    }

    TBeginRpt_F* open(const char* item = "NDB")
    {
        main->RunCommand(QString::fromLatin1(item));
        QApplication::processEvents();
        return qobject_cast<TBeginRpt_F*>(
            main->FindOpenForm(QString::fromLatin1(item) == QLatin1String("NDB") ? "BeginRptA_F" : "BeginRptB_F"));
    }
    static QTreeWidgetItem* node(TBeginRpt_F* w, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = w->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A click on a tree node as the user makes it.
    static void clickNode(TBeginRpt_F* w, const QString& text)
    {
        QTreeWidgetItem* item = node(w, text);
        ASSERT_NE(item, nullptr) << qPrintable(text);
        w->TreeView1->scrollToItem(item);
        QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, w->TreeView1->visualItemRect(item).center());
    }
    static void choose(TBeginRpt_F* w, const QString& text)
    {
        QTreeWidgetItem* item = node(w, text);
        ASSERT_NE(item, nullptr) << qPrintable(text);
        w->TreeView1->setCurrentItem(item);
        w->TreeView1Click(item);
    }
    // A report row of our own in front of the dispatch table that records the runs.
    reports::ReportRow recorder(const QString& name, const QString& right, QList<RanReport>& runs)
    {
        reports::ReportRow row;
        row.name = name;
        row.right = right;
        row.shownIn = QStringLiteral("test");
        row.show = [&runs](reports::RptRun& run, const reports::ReportRow& r) {
            auto* w = qobject_cast<TBeginRpt_F*>(run.owner);
            runs << RanReport{r.name, run.snap, run.pieces, w && w->btnOK->isEnabled()};
            return true;
        };
        return row;
    }
};

// Each command opens its mode once, maximised, under its own key; a second command only brings it
// back. Mode 'A' selects its first category; mode 'B' its first record, named in the box, with the
// GSP fields. Escape closes one, which gives its key back and leaves the other.
TEST_F(BeginRpt, BothModesOpenOnceUnderTheirKeys)
{
    TBeginRpt_F* a = open("NDB");
    ASSERT_NE(a, nullptr) << qPrintable(msgs.texts().join('|'));
    EXPECT_TRUE(frame(a)->isMaximized());
    EXPECT_EQ(open("NDB"), a);
    TBeginRpt_F* b = open("NV9");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(children().size(), 2);
    EXPECT_TRUE(TMVarsForms::OpenForms.contains("BeginRptA_F"));
    EXPECT_TRUE(TMVarsForms::OpenForms.contains("BeginRptB_F"));
    EXPECT_TRUE(frame(b)->isMaximized());
    EXPECT_EQ(a->rptMode(), "A");
    EXPECT_EQ(b->rptMode(), "B");

    ASSERT_NE(a->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(a->TreeView1->currentItem()->text(0), "1.采购报表");
    EXPECT_EQ(a->TreeView1->topLevelItemCount(), 7);
    EXPECT_TRUE(a->TreeView1->topLevelItem(6)->isExpanded());
    EXPECT_FALSE(a->PageControl1->isHidden());
    EXPECT_TRUE(a->eAcceptMan->isHidden());
    EXPECT_FALSE(a->lAmtPower->isVisible());  // ADMIN sees every amount

    ASSERT_NE(b->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(b->TreeView1->currentItem()->text(0), "商品购进记录");
    EXPECT_EQ(b->cbRptName->currentText(), "商品购进记录");
    EXPECT_EQ(b->TreeView1->topLevelItem(0)->childCount() + b->TreeView1->topLevelItem(1)->childCount(), 14);
    EXPECT_TRUE(b->lStatHInt->isHidden());
    EXPECT_TRUE(b->btnClear->isHidden());
    EXPECT_TRUE(b->eMaterial_ID->isHidden());
    choose(b, QStringLiteral("商品购进验收记录"));
    EXPECT_FALSE(b->eAcceptMan->isHidden());
    EXPECT_FALSE(b->ePaperSize->isHidden());
    EXPECT_EQ(b->eRptTitle->text(), "商品购进验收记录");
    EXPECT_EQ(b->eFitCert->text(), "零头");

    QTest::keyClick(a, Qt::Key_Escape);  // btnExit is the Cancel button
    FormDriver::flushDeletes();
    EXPECT_EQ(children().size(), 1);
    EXPECT_FALSE(TMVarsForms::OpenForms.contains("BeginRptA_F"));
    EXPECT_TRUE(TMVarsForms::OpenForms.contains("BeginRptB_F"));
}

// Clicking a category's button folds it without counting as a click; the next click on a report
// is a click again; a click on a category shows the panel and nothing more.
TEST_F(BeginRpt, ExpandingACategoryIsNoClick)
{
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, QStringLiteral("销售明细表"));
    QTreeWidgetItem* stock = node(w, QStringLiteral("2.库存报表"));
    const QRect r = w->TreeView1->visualItemRect(stock);
    QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, QPoint(r.left() - w->TreeView1->indentation() / 2, r.center().y()));
    EXPECT_FALSE(stock->isExpanded());
    EXPECT_EQ(w->cbRptName->currentText(), "销售明细表");

    clickNode(w, QStringLiteral("入库明细表"));
    EXPECT_EQ(w->cbRptName->currentText(), "入库明细表");
    clickNode(w, QStringLiteral("3.销售报表"));
    EXPECT_EQ(w->cbRptName->currentText(), "入库明细表");
    EXPECT_FALSE(w->cbWorkTime->isHidden());
}

// A report's filters and presets: "库存历史表" sets the big class "01" and so clears the middle
// and small class and the goods; "进销存明细台帐" fills an empty goods box with the first goods
// number and keeps a typed one; showing the shift unticks it and resets the hours; the
// cost-price option comes from its file.
TEST_F(BeginRpt, FiltersAndPresetsOfAReport)
{
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, QStringLiteral("销售明细表"));
    EXPECT_TRUE(w->eClient_ID->isVisibleTo(w->tsStat));
    EXPECT_FALSE(w->eCo_Seller->isVisibleTo(w->tsStat));
    EXPECT_FALSE(w->eMaterial_ID->isVisibleTo(w->tsStat));
    EXPECT_TRUE(w->cbNotFW->isVisibleTo(w->tsStat));

    for (const char* report : {"库存历史表", "月份库存表"}) {
        w->eMaterial_BigType->setText(QStringLiteral("01"));
        w->eMaterial_TinyType->setText(QStringLiteral("03"));
        w->eMaterial_ID->setText(QStringLiteral("A002"));
        choose(w, QString::fromUtf8(report));
        EXPECT_EQ(w->eMaterial_BigType->text(), "01") << report;
        EXPECT_EQ(w->eMaterialBigType_Name->text(), "西药") << report;
        EXPECT_EQ(w->eMaterial_TinyType->text(), "") << report;
        EXPECT_EQ(w->eMaterial_ID->text(), "") << report;
        EXPECT_TRUE(w->eMaterial_ID->isVisibleTo(w->tsStat)) << report;
    }

    choose(w, QStringLiteral("进销存明细台帐"));
    EXPECT_EQ(w->eMaterial_ID->text(), "A001");
    EXPECT_EQ(w->eMaterial_Name->text(), "甲");
    w->eMaterial_ID->setText(QStringLiteral("A002"));
    choose(w, QStringLiteral("库存余额明细表"));
    EXPECT_EQ(w->eMaterial_ID->text(), "A002");

    choose(w, QStringLiteral("销售明细表"));
    w->cbWorkTime->setChecked(true);
    w->eBeginHour->setValue(8);
    w->eEndHour->setValue(12);
    choose(w, QStringLiteral("入库明细表"));
    EXPECT_FALSE(w->cbWorkTime->isChecked());
    EXPECT_EQ(w->eBeginHour->value(), 1);
    EXPECT_EQ(w->eEndHour->value(), 24);
    QTest::mouseClick(w->cbWorkTime, Qt::LeftButton);
    EXPECT_EQ(w->eStartDate->date(), QDate(2024, 6, 4));

    TMVarsFiles::WriteTextFile(QStringLiteral("Y"), ::Setup.AppPath + QStringLiteral("CostPriceFrom.emd"));
    choose(w, QStringLiteral("库存成本一览表"));
    EXPECT_TRUE(w->cbCostPriceFrom->isChecked());

    choose(w, QStringLiteral("月份收支汇总表"));
    EXPECT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->tsArrange)));
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->tsStat)));
    EXPECT_TRUE(w->cbNotFW2->isHidden());
    w->eStorePos_ID->setText(QStringLiteral("91"));
    EXPECT_EQ(w->eStorePos_Name->text(), "北库");
    w->eStorePos_ID->setText(QStringLiteral("北"));
    EXPECT_EQ(w->eStorePos_Name->text(), "");
    w->btnClearClick();
    EXPECT_EQ(w->eMaterial_BigType->text(), "");
    EXPECT_EQ(w->eStorePos_ID->text(), "");
}

// The reports that open windows of their own open them and leave the name in the box, so the
// button runs the report shown last; the daily report gets the maker, the date and whether the
// zero lines are left out.
TEST_F(BeginRpt, DirectReportsOpenTheirWindowsAndKeepTheName)
{
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, QStringLiteral("销售明细表"));
    const QList<std::pair<const char*, const char*>> direct = {
        {"客户欠款表", "OpenSupplyStat"},       {"客户收款汇总表", "OpenQryComeSum"},
        {"客户销售汇总表", "OpenQryClientSale"}, {"客户消费明细表", "OpenQryClientCardMemo"},
        {"销售利润表", "OpenQryProfit"},         {"滞销商品预警", "OpenQryUnSalable"},
        {"库存滞留周期表", "OpenQryResortDays"}, {"收款提示表", "OpenSupplierGetRpt"},
        {"付款提示表", "OpenSupplierRpt"},
    };
    for (const auto& [report, launcher] : direct) {
        SCOPED_TRACE(report);
        const QString formClass = shared::QueryLauncher(QString::fromLatin1(launcher)).formClass;
        ASSERT_FALSE(formClass.isEmpty());
        w->btnOK->setEnabled(false);
        choose(w, QString::fromUtf8(report));
        EXPECT_TRUE(shared::FormOfClassOpen(formClass));
        EXPECT_EQ(w->cbRptName->currentText(), "销售明细表");
        EXPECT_TRUE(w->btnOK->isEnabled());
    }
    QWidget* dueList = main->FindOpenForm(QStringLiteral("SupplierGetRpt_F"));
    ASSERT_NE(dueList, nullptr);
    EXPECT_EQ(dueList->windowTitle(), "收款提示表");

    QList<bool> daily;
    HookStub stub(hooks::reports::ShowDailySalesReport, [&](bool omitZero) { daily << omitZero; });
    w->eRptMan->setText(QStringLiteral("王五"));
    w->eRptDate->setDate(QDate(2024, 6, 3));
    choose(w, QStringLiteral("登录人员销售日报"));
    choose(w, QStringLiteral("销售业绩表"));
    choose(w, QStringLiteral("登录人员销售日报"));
    EXPECT_EQ(daily, QList<bool>({true, false}));
    EXPECT_EQ(TMVarsForms::RptMaker, "王五");
    EXPECT_EQ(TMVarsForms::RptDate, "2024-06-03");

    QList<RanReport> runs;
    reports::ScopedReportRows rows({recorder(QStringLiteral("销售业绩表"), QString(), runs)});
    choose(w, QStringLiteral("客户欠款表"));
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].snap.reportName, "销售业绩表");
}

// The button: a start after the end is told and runs nothing; otherwise the button is off while
// the report runs and on again after a run, an unknown name and a refused right. A big class "FW"
// unticks the service-item option before the pieces are built; the shift counts while it shows.
TEST_F(BeginRpt, RunFrameGivesTheButtonBack)
{
    QList<RanReport> runs;
    reports::ScopedReportRows rows({recorder(QStringLiteral("销售明细表"), QStringLiteral("D4"), runs),
                                    recorder(QStringLiteral("入库明细表"), QStringLiteral("D2"), runs)});
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("D4"), QStringLiteral("DB")});
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr) << qPrintable(msgs.texts().join('|'));
    choose(w, QStringLiteral("销售明细表"));
    EXPECT_TRUE(w->lAmtPower->isVisible());

    w->eStartDate->setDate(QDate(2024, 5, 31));
    w->eEndDate->setDate(QDate(2024, 5, 1));
    msgs.clear();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList({"起始日期不能大于截至日期！"}));
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(w->btnOK->isEnabled());

    w->eStartDate->setDate(QDate(2024, 5, 1));
    w->eEndDate->setDate(QDate(2024, 5, 31));
    w->eMaterial_BigType->setText(QStringLiteral("FW"));
    w->cbWorkTime->setChecked(true);
    w->eBeginHour->setValue(8);
    w->eEndHour->setValue(12);
    msgs.clear();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(runs[0].buttonEnabled);
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_FALSE(w->cbNotFW->isChecked());
    EXPECT_TRUE(runs[0].pieces.noServiceFilter.isEmpty());
    EXPECT_EQ(runs[0].pieces.dateCaption, "统计日期：2024-05-01 至 2024-05-31");
    EXPECT_EQ(runs[0].pieces.shiftCaption, "  班次：从 8 时 至 12 时");
    EXPECT_TRUE(runs[0].snap.client.shown);
    EXPECT_EQ(msgs.texts(), QStringList());

    // The shift left ticked no longer counts once another report hides it.
    choose(w, QStringLiteral("销售情况汇总表"));
    w->cbWorkTime->setChecked(true);
    w->cbRptName->setEditText(QStringLiteral("销售明细表"));
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].pieces.shiftCaption, "");

    struct Case {
        const char* name;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"入库明细表", {"权限不够，请与超级管理员联系！"}},
        {"没有这张报表", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        msgs.clear();
        w->cbRptName->setEditText(QString::fromUtf8(k.name));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_EQ(msgs.texts(), k.messages);
        EXPECT_EQ(runs.size(), 2);
        EXPECT_TRUE(w->btnOK->isEnabled());
    }
}

// Closing the window while a report runs: the run sees it closing, the frame leaves the freed
// window alone and the key is gone.
TEST_F(BeginRpt, ClosingDuringARun)
{
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr);
    QList<bool> closing;
    reports::ReportRow row;
    row.name = QStringLiteral("销售明细表");
    row.show = [&](reports::RptRun& run, const reports::ReportRow&) {
        closing << run.closing();
        frame(qobject_cast<QWidget*>(run.owner))->close();
        FormDriver::flushDeletes();
        closing << run.closing();
        return false;
    };
    reports::ScopedReportRows rows({row});
    choose(w, QStringLiteral("销售明细表"));
    QPointer<TBeginRpt_F> guard(w);
    w->btnOKClick();
    EXPECT_EQ(closing, QList<bool>({false, true}));
    EXPECT_FALSE(TMVarsForms::OpenForms.contains("BeginRptA_F"));
    FormDriver::flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

// The GSP mode hands the panel to the record builder: the builder itself asks its question and
// finds no rows; a stub gets the kind, the period and the entries; without right V9 nothing runs. The button comes
// back every time.
TEST_F(BeginRpt, RecordModeHandsOverToTheBuilder)
{
    TBeginRpt_F* w = open("NV9");
    ASSERT_NE(w, nullptr);
    w->eStartDate->setDate(QDate(2024, 5, 1));
    w->eEndDate->setDate(QDate(2024, 5, 1));
    msgs.clear();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(msgs.texts(), QStringList({"以Excel格式进行预览和打印吗？", "没有满足条件的记录！"}));
    EXPECT_TRUE(w->btnOK->isEnabled());

    QList<hooks::reports::GspRecordRequest> built;
    HookStub stub(hooks::reports::BuildGspRecordReport, [&](const hooks::reports::GspRecordRequest& r) { built << r; });
    choose(w, QStringLiteral("商品入库验收记录"));
    w->eAcceptMan->setText(QStringLiteral("赵六"));
    w->eInWare_No->setText(QStringLiteral("RK001"));
    w->ePaperSize->setCurrentText(QStringLiteral("A3"));
    w->eMaterial_BigType->setText(QStringLiteral("01"));
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    ASSERT_EQ(built.size(), 1);
    EXPECT_EQ(built[0].reportName, "商品入库验收记录");
    EXPECT_EQ(built[0].dateCaption, "统计日期：2024-05-01");
    EXPECT_EQ(built[0].startDate, "2024-05-01");
    EXPECT_EQ(built[0].acceptMan, "赵六");
    EXPECT_EQ(built[0].inWareNo, "RK001");
    EXPECT_EQ(built[0].paperSize, "A3");
    EXPECT_EQ(built[0].bigType, "01");
    EXPECT_EQ(built[0].bigTypeName, "西药");
    EXPECT_EQ(built[0].unitId, "01");
    EXPECT_TRUE(w->btnOK->isEnabled());

    setRights({QStringLiteral("DB")});
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("DB")});
    msgs.clear();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(built.size(), 1);
    EXPECT_EQ(msgs.texts(), QStringList({"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(w->btnOK->isEnabled());
}

// Settings at creation and close: the maker is the operator and fixed under RptManIsOpr, and its
// text is still saved on close with the other settings; a new window reads them back.
TEST_F(BeginRpt, SettingsAtCreationAndClose)
{
    TMVarsFiles::WriteTextFile(QStringLiteral("12"), ::Setup.AppPath + QStringLiteral("BeginDay.emd"));
    SysPara.RptManIsOpr = QStringLiteral("Y");
    SysPara.InWarnMonth = QStringLiteral("2");
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->eRptMan->isEnabled());
    EXPECT_EQ(w->eRptMan->text(), CurOperator.Operator_Name);
    EXPECT_EQ(w->eBeginDay->value(), 12);
    EXPECT_EQ(w->eMonthNum->value(), 3);
    EXPECT_EQ(w->eInDateWarnMonth->value(), 3);
    EXPECT_EQ(w->eValidWarnMonths->date(), QDate(2024, 8, 5));
    EXPECT_EQ(w->eStartDate->date(), QDate(2011, 6, 1));
    EXPECT_EQ(w->eEndDate->date(), QDate(2024, 6, 5));
    EXPECT_EQ(w->eYear->value(), 2024);
    w->eMonthNum->setValue(7);
    w->eAcceptMan->setText(QStringLiteral("赵六"));
    w->cbViewCurKC->setChecked(true);
    closeWindow(w);
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + QStringLiteral("RptMan.emd")), CurOperator.Operator_Name);

    SysPara.RptManIsOpr = QStringLiteral("N");
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->eRptMan->isEnabled());
    EXPECT_EQ(w->eRptMan->text(), CurOperator.Operator_Name);
    EXPECT_EQ(w->eMonthNum->value(), 7);
    EXPECT_EQ(w->eAcceptMan->text(), "赵六");
    EXPECT_TRUE(w->cbViewCurKC->isChecked());
}

// The class pickers want the higher class first; a cancelled picker changes nothing; a chosen
// store fills code and name.
TEST_F(BeginRpt, PickersWantTheHigherClassAndCancelChangesNothing)
{
    SysPara.FourDir = QStringLiteral("Y");
    TBeginRpt_F* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, QStringLiteral("销售明细表"));
    msgs.clear();
    w->eMidType_IDBtnClick();
    w->eMaterial_BigType->setText(QStringLiteral("01"));
    w->eMaterial_TinyTypeBtnClick();
    EXPECT_EQ(msgs.texts(), QStringList({"请先选择大类", "请先选择中类"}));

    w->eStorePos_ID->setText(QStringLiteral("91"));
    ChoosingInPickers({{"StorePos_ID", QString()}}, [&] { w->eStorePos_IDBtnClick(); });
    EXPECT_EQ(w->eStorePos_ID->text(), "91");
    w->eStorePos_ID->clear();
    ChoosingInPickers({{"StorePos_ID", QStringLiteral("91")}}, [&] { w->eStorePos_IDBtnClick(); });
    EXPECT_EQ(w->eStorePos_ID->text(), "91");
    EXPECT_EQ(w->eStorePos_Name->text(), "北库");
    ChoosingInPickers({{"MaterialBigType_ID", QString()}}, [&] { w->eMaterial_BigTypeBtnClick(); });
    EXPECT_EQ(w->eMaterial_BigType->text(), "01");
}

} // namespace PRADOMI_TEST_FILE
