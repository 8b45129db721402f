// "采购销售一览表" in TReceiptStat_F: what suppliers delivered on receipts in the period against the
// sales and the stock per goods item; one window refreshed by a second run, its lines, the amount
// columns by the rights, the export to .xlsx and the print, the column layout kept over a close.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tmvars_forms.h"
#include "ledgerfixture.h"
#include "reports/treceiptstat_f.h"
#include "shared/tools/excelexport.h"
#include "shared/xlsx_fixture.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/recordingoutside.h"
#include "support/savedialog.h"

namespace PRADOMI_TEST_FILE {

using namespace ledgerfixture;
using reports::RptRun;
using reports::TReceiptStat_F;

namespace {

TReceiptStat_F* openWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TReceiptStat_F*>(w))
            return v;
    return nullptr;
}

// Goods | pattern | received | amount | sold | sales | stock | stock amount.
QStringList shownRows(TReceiptStat_F* w)
{
    TQueryModel* m = w->QStat();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row{m->text(r, m->fieldIndex(QStringLiteral("Material_ID"))).trimmed(),
                        m->text(r, m->fieldIndex(QStringLiteral("Material_Pattern"))).trimmed()};
        for (const char* f : {"In_Num", "In_Amt", "PerOut_Num", "CurOut_Amt", "Remain_Num", "Remain_Amt"})
            row << Num(m->value(r, m->fieldIndex(QString::fromLatin1(f))).toDouble());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

QStringList shownAmounts(TReceiptStat_F* w)
{
    QStringList out;
    for (const char* f : {"In_Amt", "CurOut_Amt", "Remain_Amt"})
        if (w->dxDBGrid1->isColumnVisible(w->dxDBGrid1->columnIndex(QString::fromLatin1(f))))
            out << QString::fromLatin1(f);
    return out;
}

} // namespace

class ReceiptStat : public LedgerTest {
protected:
    RptRun run(bool narrowed)
    {
        RptRun r = runOf(QStringLiteral("采购销售一览表"));
        if (narrowed) {
            r.snap.store = {true, QStringLiteral("1"), QStringLiteral("主仓库")};
            r.snap.mid = {true, QStringLiteral("0101"), QStringLiteral("片剂")};
        }
        rebuild(r);
        return r;
    }
};

// A first run opens the window with its lines; a second run with other filters refreshes the same
// window. Receipts before the period, other units' lines and idle goods stay out; a pattern "0" shows empty.
TEST_F(ReceiptStat, OpensOnceAndRefreshes)
{
    struct Step {
        bool narrowed;
        QString subTitle;
        QStringList rows;
    };
    const QList<Step> steps = {
        {true, "  单位名称：总店   统计日期：2024-05-01 至 2024-05-05   仓库：主仓库 中类：片剂",
         {"G1|0.5g|5.00|15.00|3.00|12.00|12.00|33.00", "G2||12.00|12.00|8.00|16.00|12.00|12.00"}},
        {false, "  单位名称：总店   统计日期：2024-05-01 至 2024-05-05   所有仓库",
         {"FW01||0.00|0.00|1.00|10.00|0.00|0.00", "G1|0.5g|5.00|15.00|4.00|16.00|17.00|45.50",
          "G2||12.00|12.00|8.00|16.00|12.00|12.00", "G3||0.00|0.00|20.00|100.00|0.00|0.00"}},
    };
    QPointer<TReceiptStat_F> first;
    for (const Step& k : steps) {
        SCOPED_TRACE(k.narrowed);
        RptRun r = run(k.narrowed);
        ASSERT_TRUE(reports::DispatchReport(r)) << qPrintable(msgs.last());
        TReceiptStat_F* w = openWindow();
        ASSERT_TRUE(w);
        if (!first)
            first = w;
        EXPECT_EQ(w, first.data());
        EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("ReceiptStat_F")), 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("采购销售一览表"));
        EXPECT_EQ(w->pSubTitle->text(), k.subTitle);
        EXPECT_EQ(w->pFooter->text(), QStringLiteral("  制表人：张三   制表日期：2024-05-15"));
        EXPECT_EQ(shownRows(w), k.rows);
        EXPECT_TRUE(w->btnSave->isEnabled());
    }
}

// The purchase-side amounts need P1, the sales amount P2; a withheld column stays hidden when all
// columns are shown again. Without the report's right nothing opens.
TEST_F(ReceiptStat, AmountColumnsByRights)
{
    struct Case {
        bool p1, p2;
        QStringList shown;
    };
    const Case cases[] = {
        {true, true, {"In_Amt", "CurOut_Amt", "Remain_Amt"}},
        {false, true, {"CurOut_Amt"}},
        {true, false, {"In_Amt", "Remain_Amt"}},
        {false, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.shown.join(QLatin1Char(',')).toStdString());
        ASSERT_TRUE(SetTestOperator(QStringLiteral("OPR01X"), {QStringLiteral("VN")}));
        CurOperator.Power_P1 = k.p1;
        CurOperator.Power_P2 = k.p2;
        RptRun r = run(false);
        ASSERT_TRUE(reports::DispatchReport(r));
        TReceiptStat_F* w = openWindow();
        ASSERT_TRUE(w);
        EXPECT_EQ(shownAmounts(w), k.shown);
        w->menuItem(QStringLiteral("NViewAllField"))->trigger();
        EXPECT_EQ(shownAmounts(w), k.shown);
        w->close();
        FormDriver::flushDeletes();
    }
    ASSERT_TRUE(SetTestOperator(QStringLiteral("OPR01X"), {QStringLiteral("D3")}));
    RptRun r = run(false);
    EXPECT_FALSE(reports::DispatchReport(r));
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
}

// "存成EXCEL &A" proposes caption + "(" + business date + ")" and writes the grid to .xlsx with the
// window's lines; "打印" writes the work file and hands it to the print action.
TEST_F(ReceiptStat, ExportAndPrint)
{
    RptRun r = run(true);
    ASSERT_TRUE(reports::DispatchReport(r));
    TReceiptStat_F* w = openWindow();
    ASSERT_TRUE(w);
    const QString file = db.folder().file(QStringLiteral("receipts.xlsx"));
    const QString proposed = SavingAs(file, [w] { w->btnSave->click(); });
    EXPECT_EQ(proposed, QStringLiteral("采购销售一览表(2024-05-15)"));
    const XlsxCells cells = readXlsxCells(file);
    ASSERT_TRUE(cells.ok);
    const QString all = QStringList(cells.cells.values()).join(QLatin1Char('|'));
    for (const QString& text : {QStringLiteral("采购销售一览表"), w->pSubTitle->text().trimmed(), QStringLiteral("回执供货数量"),
                                QStringLiteral("阿司匹林"), QStringLiteral("板蓝根")})
        EXPECT_TRUE(all.contains(text)) << qPrintable(text);

    RecordingOutside outside;
    w->menuItem(QStringLiteral("NPrint"))->trigger();
    EXPECT_EQ(outside.printed, QStringList{shared::FreeExcelFile()});
    EXPECT_TRUE(QFileInfo::exists(shared::FreeExcelFile()));
}

// Closing stores the column layout; the next opening restores it.
TEST_F(ReceiptStat, LayoutKeptOverAClose)
{
    RptRun r = run(false);
    ASSERT_TRUE(reports::DispatchReport(r));
    TReceiptStat_F* w = openWindow();
    ASSERT_TRUE(w);
    const int name = w->dxDBGrid1->columnIndex(QStringLiteral("Material_Name"));
    w->dxDBGrid1->setColumnWidth(name, 217);
    w->close();
    FormDriver::flushDeletes();
    ASSERT_EQ(openWindow(), nullptr);
    ASSERT_TRUE(reports::DispatchReport(r));
    w = openWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dxDBGrid1->column(w->dxDBGrid1->columnIndex(QStringLiteral("Material_Name"))).width, 217);
}

} // namespace PRADOMI_TEST_FILE
