// The operators' daily sales report: the login opens "打印销售日报" with the day before yesterday at
// the stored hour to yesterday, "预览/打印&P" previews the current unit's lines of that window on
// QuickRepSellerDay (audited, no service items, no zero lines), modeless on A4, with the time label
// and the profit; the refusals keep the dialog open; the hours are kept whenever it closes.
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>

#include "core/hooks/reports.h"
#include "core/tlog_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "printdialog_fixture.h"
#include "printing/builders/trptstatseller_f.h"
#include "printing/dialog/tbegindayrpt_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class DailySales : public PrintDialogTest {
protected:
    void SetUp() override
    {
        PrintDialogTest::SetUp();
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.NeedAudit = QStringLiteral("Y");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 17);
        TMVarsFormat::LogDate = QStringLiteral("2026-12-17");
        QFile::remove(TBeginDayRpt_F::HourFile(1));
        QFile::remove(TBeginDayRpt_F::HourFile(2));
        write({"insert into aMaterial (Material_ID, Material_Name, Use_Flag, Material_BigType) values ('G2', '布洛芬', 'Y', '01')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
               // unit, order, day, hour, operator, goods, quantity, cost, price, audit
               line("01", 11, "2026-12-15", 11, "张三", "G1", 1),  // before the first hour
               line("01", 12, "2026-12-15", 12, "张三", "G1", 2, 3, 10), line("01", 13, "2026-12-16", 11, "李四", "G2", 1, 4, 20),
               line("01", 14, "2026-12-16", 12, "李四", "G2", 5),  // from the last hour on
               line("01", 15, "2026-12-14", 15, "张三", "G1", 1), line("01", 16, "2026-12-17", 9, "张三", "G1", 1),
               line("02", 17, "2026-12-15", 15, "王五", "G1", 9),  // another unit's
               line("01", 18, "2026-12-15", 14, "张三", "FW01", 1),  // a service item
               line("01", 19, "2026-12-15", 16, "赵六", "G1", 3, 3, 10, "I"),  // not audited
               line("01", 20, "2026-12-16", 9, "钱七", "G1", 2), line("01", 21, "2026-12-16", 9, "钱七", "G1", -2)});
        msgs.clear();
    }

    void TearDown() override
    {
        other = nullptr;
        PrintDialogTest::TearDown();
    }

    static QString line(const char* unit, int order, const char* day, int hour, const char* man, const char* goods, double num,
                        double cost = 3, double price = 10, const char* audit = "V")
    {
        return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, PerOut_Num, "
                              "Unit_Price, Out_UnitPrice, Retail_Price, oBillType_ID, OStorePos_ID, Input_Man, Input_Date, "
                              "Input_Time, Audit_State) values ('%1', %2, 'XS%2', 1, '%3', '%4', %5, %6, %7, %7, 1, 1, '%8', "
                              "'%3', %9, '%10')")
            .arg(QLatin1String(unit)).arg(order).arg(QLatin1String(day), QLatin1String(goods)).arg(num).arg(cost).arg(price)
            .arg(QString::fromUtf8(man)).arg(hour).arg(QLatin1String(audit));
    }

    // The dialog opened through the hook as the login opens it; script runs while it is modal.
    void openDialog(const std::function<void(TBeginDayRpt_F*)>& script, bool atLogin = true)
    {
        bool opened = false;
        other = [&](QWidget* w) {
            auto* d = qobject_cast<TBeginDayRpt_F*>(w);
            EXPECT_TRUE(d);
            if (d) {
                opened = true;
                script(d);
            }
            return 0;
        };
        hooks::reports::ShowDailySalesReport(atLogin);
        other = nullptr;
        EXPECT_TRUE(opened);
    }

    // OK pressed with previews recorded; the dialog's result after it.
    int pressOk(TBeginDayRpt_F* d)
    {
        HookStub stub(hooks::reports::ShowPreviewWindow, [this](TPrintEngine*, const TPreviewRequest& r) { previews << r; });
        d->btnOK->click();
        return d->result();
    }

    static QStringList rowTexts()
    {
        const TPreparedPages& pages = LastLayout()->Report.Pages();
        QStringList rows;
        const QStringList men = pages.texts(1, "SDayInput_Man"), times = pages.texts(1, "SDayInput_Date"),
                          names = pages.texts(1, "SDayMaterial_Name"), nums = pages.texts(1, "SDayPerOut_Num");
        for (int i = 0; i < men.size(); ++i)
            rows << men[i] + QLatin1Char(' ') + times.value(i) + QLatin1Char(' ') + names.value(i) + QLatin1Char(' ') + nums.value(i);
        rows.sort();
        return rows;
    }

    QList<TPreviewRequest> previews;
};

// The login's road: defaults, the preview and its texts; the dialog closes and keeps its hours.
TEST_F(DailySales, LoginPreviewsTheWindowOfOneDay)
{
    SysPara.DayRptOnLog = QStringLiteral("Y");
    CurOperator.Operator_Name = QStringLiteral("管理员");
    int result = -1;
    other = [&](QWidget* w) {
        auto* d = qobject_cast<TBeginDayRpt_F*>(w);
        EXPECT_TRUE(d);
        if (!d)
            return 0;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("打印销售日报"));
        EXPECT_EQ(d->eStartTime->date(), QDate(2026, 12, 15));
        EXPECT_EQ(d->eEndTime->date(), QDate(2026, 12, 16));
        EXPECT_EQ(d->eHour1->value(), 12);
        EXPECT_EQ(d->eHour2->value(), 12);
        EXPECT_TRUE(d->cbNotFW->isChecked());
        EXPECT_TRUE(d->OmitZeroRows());
        EXPECT_EQ(d->btnOK->text(), QStringLiteral("预览/打印&P"));
        result = pressOk(d);
        return 0;
    };
    Tlog_F::RunStartupWarnings();
    other = nullptr;
    SysPara.DayRptOnLog = QStringLiteral("N");
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_FALSE(previews[0].Mdi);
    EXPECT_EQ(previews[0].Caption, QStringLiteral("登录人员销售日报"));
    EXPECT_EQ(previews[0].PaperText, QStringLiteral(" 210×297mm 纵向"));
    const TPreparedPages& pages = LastLayout()->Report.Pages();
    EXPECT_EQ(rowTexts(), (QStringList{"张三 2026-12-15 12时 阿莫西林 2", "李四 2026-12-16 11时 布洛芬 1"}));
    EXPECT_EQ(pages.text(1, "lDate"), QStringLiteral("时间：2026-12-15  12 时 至 2026-12-16  12 时"));
    EXPECT_EQ(pages.text(1, "lComName2"), QStringLiteral("单位名称：本店"));
    EXPECT_EQ(pages.text(1, "lRptMan2"), QStringLiteral("制表人：管理员"));
    EXPECT_EQ(pages.text(1, "lRptDate2"), QStringLiteral("制表日期：2026-12-17"));
    EXPECT_EQ(pages.text(1, "lMaterial_NameTitle"), QStringLiteral("商品名称"));
    EXPECT_EQ(pages.text(1, "lTolPage2"), QStringLiteral(" / 共 1 页"));
    EXPECT_EQ(pages.text(1, "lPageSDay"), QStringLiteral("第 1 页"));
    EXPECT_EQ(pages.text(1, "lTotalSDay"), QStringLiteral("合 计"));
    EXPECT_EQ(pages.text(1, "lSumPerOut_NumSDay") + "|" + pages.text(1, "lSumCurIn_AmtSDay") + "|" +
                  pages.text(1, "lSumCurOut_AmtSDay"),
              QStringLiteral("3|10.00|40.00"));
    EXPECT_EQ(pages.text(1, "lProfit"), QStringLiteral("利润额：30.00"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(1)), QStringLiteral("12"));
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(2)), QStringLiteral("12"));
}

// Wider windows and the choices: the days between whole, service items and zero lines on request,
// unaudited lines without NeedAudit; the hours bound as numbers.
TEST_F(DailySales, ChoicesWidenTheWindow)
{
    const struct {
        int firstDay;  // of December
        int hour1, hour2;
        bool notFW, omitZero;
        const char* needAudit;
        QStringList rows;
    } cases[] = {
        {14, 12, 12, true, true, "Y",
         {"张三 2026-12-14 15时 阿莫西林 1", "张三 2026-12-15 11时 阿莫西林 1", "张三 2026-12-15 12时 阿莫西林 2",
          "李四 2026-12-16 11时 布洛芬 1"}},
        {15, 12, 12, false, false, "N",
         {"张三 2026-12-15 12时 阿莫西林 2", "张三 2026-12-15 14时 上门服务 1", "李四 2026-12-16 11时 布洛芬 1",
          "赵六 2026-12-15 16时 阿莫西林 3", "钱七 2026-12-16 9时 阿莫西林 0"}},
        {15, 15, 10, true, false, "Y", {"钱七 2026-12-16 9时 阿莫西林 0"}},
        {16, 0, 24, true, false, "Y", {"李四 2026-12-16 11时 布洛芬 1", "李四 2026-12-16 12时 布洛芬 5", "钱七 2026-12-16 9时 阿莫西林 0"}},
    };
    for (const auto& c : cases) {
        SysPara.NeedAudit = QLatin1String(c.needAudit);
        previews.clear();
        openDialog(
            [&](TBeginDayRpt_F* d) {
                d->eStartTime->setDate(QDate(2026, 12, c.firstDay));
                d->eHour1->setValue(c.hour1);
                d->eHour2->setValue(c.hour2);
                d->cbNotFW->setChecked(c.notFW);
                EXPECT_EQ(pressOk(d), QDialog::Accepted);
            },
            c.omitZero);
        ASSERT_EQ(previews.size(), 1) << c.firstDay << c.hour1;
        QStringList expected = c.rows;
        expected.sort();
        EXPECT_EQ(rowTexts(), expected) << c.firstDay << c.hour1;
    }
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(1)), QStringLiteral("0"));
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(2)), QStringLiteral("24"));
}

// Refusals keep the dialog open: a first day after the last, no lines, no right DP; the hours are
// written back on a cancel and read by the next dialog; a stored hour out of range is held to the box.
TEST_F(DailySales, RefusalsAndKeptHours)
{
    openDialog([&](TBeginDayRpt_F* d) {
        d->eStartTime->setDate(QDate(2026, 12, 17));
        EXPECT_EQ(pressOk(d), 0);
        EXPECT_EQ(msgs.texts(), QStringList{"起始日期不能大于截至日期！"});
        msgs.clear();
        d->eStartTime->setDate(QDate(2026, 1, 1));
        d->eEndTime->setDate(QDate(2026, 1, 2));
        EXPECT_EQ(pressOk(d), 0);
        EXPECT_EQ(msgs.texts(), QStringList{"没有满足条件的记录！"});
        EXPECT_TRUE(previews.isEmpty());
        d->eHour1->setValue(8);
        d->eHour2->setValue(20);
        d->btnCancel->click();
    });
    openDialog([&](TBeginDayRpt_F* d) {
        EXPECT_EQ(d->eHour1->value(), 8);
        EXPECT_EQ(d->eHour2->value(), 20);
        EXPECT_EQ(d->eHour1->minimum(), 0);
        EXPECT_EQ(d->eHour2->minimum(), 1);
        EXPECT_EQ(d->eHour2->maximum(), 24);
        d->eHour2->setValue(0);  // refused by its box
        EXPECT_EQ(d->eHour2->value(), 1);
        d->reject();
    });
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(TBeginDayRpt_F::HourFile(2)), QStringLiteral("1"));

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {"DQ"}));
    msgs.clear();
    openDialog([&](TBeginDayRpt_F* d) {
        EXPECT_EQ(pressOk(d), 0);
        EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
        EXPECT_TRUE(previews.isEmpty());
        d->reject();
    });
}

} // namespace PRADOMI_TEST_FILE
