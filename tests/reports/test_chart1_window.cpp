// The analysis charts window offscreen over the small shop of chartfixture: opened once from the
// menu, its start values and filters, the tree clicks, the chart types as series, the data page
// with its captions, numbers and footer, and each export's file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include "chartfixture.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "reports/tchart1_f.h"
#include "shared/querylaunch_fixture.h"
#include "shared/xlsx_fixture.h"
#include "support/formdriver.h"
#include "support/pickerchoice.h"
#include "support/qtprint.h"
#include "support/savedialog.h"

namespace PRADOMI_TEST_FILE {

using reports::TChart1_F;

namespace {

// A part of a zip package (workbook or text document) as text, read by xlsxcells.
QString packagePart(const QString& file, const QString& part)
{
    // Runs the helper program with the package and the part name as arguments and hands back what
    // it prints. A run longer than 60 seconds or a non-zero exit code gives a null string, so a
    // caller's contains() check then fails on empty text instead of on half a document.
    QProcess p;
    p.start(QStringLiteral(PRADOMI_XLSXCELLS), {file, part});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Searches all levels of the tree for the exact node text and takes the first match. Inner spaces
// count, so the sex node has to be given as "性    别". No match gives nullptr, which the callers
// have to expect.
QTreeWidgetItem* nodeOf(TChart1_F* w, const QString& text)
{
    const QList<QTreeWidgetItem*> found = w->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Stands in for a mouse click on a node. The function must return void because ASSERT_NE returns
// from it on failure; that leaves this helper only, and the calling test runs on with its next
// line.
void click(TChart1_F* w, const QString& text)
{
    QTreeWidgetItem* item = nodeOf(w, text);
    ASSERT_NE(item, nullptr) << text;
    w->TreeView1->setCurrentItem(item);
    // setCurrentItem moves the selection but does not emit itemClicked, so the signal is sent by
    // hand. The selection comes first, so that a handler reading currentItem() sees the clicked
    // node.
    emit w->TreeView1->itemClicked(item, 0);
}

// The size of this list depends on the chart type: a bar chart is one series holding a set per
// value column, while lines, areas and points take a series per column. Three value columns
// therefore give 1 for bars and 3 for lines.
QList<QAbstractSeries*> seriesOf(TChart1_F* w) { return w->chartView()->chart()->series(); }

// The first series' values as drawn (bar sets or points).
QList<double> firstValues(TChart1_F* w)
{
    QList<double> out;
    const QList<QAbstractSeries*> all = seriesOf(w);
    if (all.isEmpty())
        return out;
    // QAbstractBarSeries covers upright and horizontal bars, and of their sets the first alone is
    // read. QXYSeries covers lines and points. An area series is neither, so it yields an empty
    // list here, the same as a chart without series.
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(all.first())) {
        for (int i = 0; i < bars->barSets().first()->count(); ++i)
            out << bars->barSets().first()->at(i);
    } else if (auto* xy = qobject_cast<QXYSeries*>(all.first())) {
        for (const QPointF& p : xy->points())
            out << p.y();
    }
    return out;
}

QStringList shownColumns(TChart1_F* w)
{
    QStringList out;
    // Captions are collected in column index order and hidden columns are left out. The percent
    // caption can occur several times in one grid, so callers compare the whole list and not
    // single captions.
    for (int c = 0; c < w->dxDBGrid1->columnCount(); ++c)
        if (w->dxDBGrid1->isColumnVisible(c))
            out << w->dxDBGrid1->columnCaption(c);
    return out;
}

QString footerOf(TChart1_F* w, const char* field)
{
    return w->dxDBGrid1->footerText(w->dxDBGrid1->columnIndex(QString::fromLatin1(field)));
}

} // namespace

class ChartWindow : public ::testing::Test {
protected:
    // The database rows and the global settings come before the window is built, because its start
    // values depend on them: the date 2024-06-01 shows up as the year 2024 and the unit 01 as the
    // unit box's text. A setting changed after the constructor would not be covered by these start
    // checks.
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_EQ(chartfixture::Fill(), QString());
        TMVarsFormat::LogDateValue = QDate(2024, 6, 1);
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.SellerTitle = QString();
        SysPara.ViewSeller = QStringLiteral("Y");
        SysPara.HideClient = QString();
        ::Setup.BakPath = db.folder().path();
        w = new TChart1_F;
        w->resize(1000, 700);
        w->show();
    }
    void TearDown() override
    {
        // The window goes here, while db, msgs and programs still exist, since members are
        // destroyed only after TearDown. If an assertion in SetUp stopped it early, w is still
        // nullptr and the delete does nothing.
        delete w;
        FormDriver::flushDeletes();
    }

    QString file(const char* name) { return db.folder().file(QString::fromUtf8(name)); }

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingOutside programs;
    TChart1_F* w = nullptr;
};

// The start: the login year, the current unit with its name, the first root selected and the
// outputs off; empty boxes read "所有年度" and "所有单位"; the year takes digits only.
TEST_F(ChartWindow, StartAndFilters)
{
    EXPECT_EQ(w->eYear->text(), "2024");
    EXPECT_EQ(w->lYear->text(), "年度");
    EXPECT_EQ(w->eComUnit_ID->text(), "01");
    EXPECT_EQ(w->eComUnit_Name->text(), "总店");
    EXPECT_EQ(w->TreeView1->currentItem()->text(0), "趋势分析");
    EXPECT_EQ(w->cbGraphType->currentIndex(), 0);
    EXPECT_TRUE(w->cbViewTree->isChecked());
    // The casts give the list one element type; a braced list in a range-for can't be deduced from
    // pointers to different button classes.
    for (QWidget* b : {static_cast<QWidget*>(w->btnPrint), static_cast<QWidget*>(w->btnSaveGraph),
                       static_cast<QWidget*>(w->btnWord), static_cast<QWidget*>(w->btnExcelChart)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName();
    // isVisibleTo(w) asks whether the widget would show when w does, so a hidden parent between
    // the two counts and anything outside the window doesn't.
    EXPECT_FALSE(w->btnGraphStyle->isVisibleTo(w));

    w->eYear->clear();
    EXPECT_EQ(w->lYear->text(), "所有年度");
    w->eComUnit_ID->clear();
    EXPECT_EQ(w->eComUnit_Name->text(), "所有单位");
    // The box was emptied above, so the typed keys alone make up the text: of "2a0b2c4" the
    // letters a, b and c are refused and 2024 remains.
    QTest::keyClicks(w->eYear, "2a0b2c4");
    EXPECT_EQ(w->eYear->text(), "2024");
    w->cbViewTree->setChecked(false);
    EXPECT_FALSE(w->pTree->isVisibleTo(w));
}

// Nodes chart their rows; the boxes recompute at once; a root turns printing and saving off; a
// click that only expanded or collapsed the tree computes nothing.
TEST_F(ChartWindow, NodesAndRoots)
{
    click(w, "入库数量");
    // All twelve months are expected, with 0 where nothing came in, so that the values line up
    // with the axis labels from 1月 on. January has 10 and March 20.
    const QList<double> months{10, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(firstValues(w), months);
    EXPECT_EQ(w->chartView()->chart()->title(), "入库数量分析");
    EXPECT_EQ(w->lUnit->text(), "单位：个");
    // The picture's outputs too wait for the data page.
    EXPECT_FALSE(w->btnPrint->isEnabled());
    w->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(w->btnPrint->isEnabled());
    EXPECT_TRUE(w->btnSaveGraph->isEnabled());
    w->PageControl1->setCurrentIndex(0);
    auto* axis = qobject_cast<QBarCategoryAxis*>(w->chartView()->chart()->axes(Qt::Horizontal).first());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categories().first(), "1月");

    // With no unit the analysis covers all units, and March rises from 20 to 27 without another
    // click on the node. This shows that the box itself starts the recomputing.
    w->eComUnit_ID->clear();
    EXPECT_EQ(firstValues(w).at(2), 27);
    // Unit 01 has to be back before the percentages are read: its year sums to 30, so January's 10
    // becomes 100 / 3. The tolerance allows for rounding in the division.
    w->eComUnit_ID->setText(QStringLiteral("01"));
    w->rbPer->click();
    EXPECT_NEAR(firstValues(w).at(0), 100.0 / 3, 1e-9);
    EXPECT_FALSE(w->lUnit->isVisibleTo(w));
    w->rbNum->click();
    EXPECT_TRUE(w->lUnit->isVisibleTo(w));

    click(w, "入库金额");
    EXPECT_EQ(w->lUnit->text(), "单位：元");
    click(w, "进销存趋势");
    // The three value columns share a single bar series, so the size is 1 and the titles are read
    // from its bar sets. With several sets the legend is needed to tell them apart.
    ASSERT_EQ(seriesOf(w).size(), 1);
    QStringList titles;
    for (QBarSet* s : qobject_cast<QBarSeries*>(seriesOf(w).first())->barSets())
        titles << s->label();
    EXPECT_EQ(titles, (QStringList{"进货金额", "出货金额", "库存金额"}));
    EXPECT_TRUE(w->chartView()->chart()->legend()->isVisible());
    EXPECT_EQ(w->cbGraphType->itemText(7), QString());
    click(w, "性    别");
    EXPECT_FALSE(w->pYear->isVisibleTo(w));
    EXPECT_EQ(w->cbGraphType->itemText(7), "其它...");

    // Collapsing a root sets the one-shot flag: the next click is swallowed, the one after counts.
    emit w->TreeView1->itemCollapsed(nodeOf(w, "采购分析"));
    // The title is the witness here. It still belongs to the sex node charted before, written
    // without the inner spaces, so this click computed nothing; the same click repeated changes
    // it.
    click(w, "入库数量");
    EXPECT_EQ(w->chartView()->chart()->title(), "性别分析");
    click(w, "入库数量");
    EXPECT_EQ(w->chartView()->chart()->title(), "入库数量分析");

    click(w, "采购分析");
    EXPECT_FALSE(w->btnPrint->isEnabled());
    EXPECT_FALSE(w->btnSaveGraph->isEnabled());
}

// The per-goods analyses ask for the goods item; a cancelled pick keeps the chart as it was.
TEST_F(ChartWindow, GoodsPick)
{
    // The click sits inside the lambda because the picker opens while the click is being handled.
    // The answer has to be prepared before that, as the code after the click doesn't run until the
    // picker has closed.
    ChoosingInPicker("Material_ID", QStringLiteral("G1"), [&] { click(w, "商品月销售情况"); });
    EXPECT_EQ(w->lMaterial_Name->text(), "G1 阿司匹林");
    EXPECT_TRUE(w->lMaterial_Name->isVisibleTo(w));
    EXPECT_FALSE(w->lUnit->isVisibleTo(w));
    EXPECT_EQ(firstValues(w).mid(0, 3), (QList<double>{2, 3, 0}));

    // An empty choice stands for the cancelled pick. The node clicked is the daily analysis, so
    // the monthly title and its twelve values prove that the former chart was left alone.
    ChoosingInPickers({{"Material_ID", QString()}}, [&] { click(w, "商品日销售情况"); });
    EXPECT_EQ(w->chartView()->chart()->title(), "商品月销售情况分析");
    EXPECT_EQ(firstValues(w).size(), 12);
}

// Each chart type as its series; the cylinder, pyramid and arrow bars stay bars; "其它..." asks
// for a type; "纵向字体" turns the bottom labels.
TEST_F(ChartWindow, ChartTypesAsSeries)
{
    // A node with three value columns is used on purpose: the series count then separates the bar
    // types, which give 1, from the others, which give 3. A node with one column would give 1
    // throughout.
    click(w, "进销存趋势");
    struct Case {
        int item;
        const char* type;
        int count;
        const char* barStyle;
    };
    // Item 7 is missing from the table because choosing it opens a modal dialog; it has its own
    // steps below the loop. Items 1 and 2 are both lines, and items 4 and 5 are both points, told
    // apart by the marker check for 5.
    const Case cases[] = {
        {0, "QBarSeries", 1, "rectangle"}, {1, "QLineSeries", 3, ""},       {2, "QLineSeries", 3, ""},
        {3, "QAreaSeries", 3, ""},         {4, "QScatterSeries", 3, ""},    {5, "QScatterSeries", 3, ""},
        {6, "QHorizontalBarSeries", 1, "rectangle"}, {8, "QBarSeries", 1, "cylinder"},
        {9, "QBarSeries", 1, "pyramid"},   {10, "QBarSeries", 1, "arrow"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        w->cbGraphType->setCurrentIndex(k.item);
        // Setting the index in code does not emit activated, which Qt keeps for a choice made by
        // the user, so it is sent by hand.
        emit w->cbGraphType->activated(k.item);
        const QList<QAbstractSeries*> all = seriesOf(w);
        ASSERT_EQ(all.size(), k.count);
        EXPECT_STREQ(all.first()->metaObject()->className(), k.type);
        // For a series without a barStyle property the variant is invalid and its text empty,
        // which is why the non-bar rows of the table hold "".
        EXPECT_EQ(all.first()->property("barStyle").toString(), QString::fromLatin1(k.barStyle));
        if (k.item == 5)
            EXPECT_EQ(qobject_cast<QScatterSeries*>(all.first())->markerShape(), QScatterSeries::MarkerShapeTriangle);
    }

    click(w, "入库数量");
    FormDriver d;
    // The handler must be registered before activated is emitted below, because the dialog blocks
    // that call until it is closed. It picks the entry by its text, so the order of the list
    // doesn't matter.
    d.whenModal<QDialog>([](QDialog* dlg) {
        auto* list = dlg->findChild<QListWidget*>(QStringLiteral("lbSeriesTypes"));
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(list->row(list->findItems(QStringLiteral("曲线图"), Qt::MatchExactly).first()));
        dlg->accept();
    });
    w->cbGraphType->setCurrentIndex(7);
    emit w->cbGraphType->activated(7);
    EXPECT_STREQ(seriesOf(w).first()->metaObject()->className(), "QLineSeries");
    // The box was set to 7, yet chartItem() gives 1, the line type of the table above: the entry
    // picked in the dialog counts, not the box's own position.
    EXPECT_EQ(w->chartItem(), 1);

    w->cbDirection->setChecked(true);
    EXPECT_EQ(w->chartView()->chart()->axes(Qt::Horizontal).first()->labelsAngle(), 270);
    w->cbDirection->setChecked(false);
    EXPECT_EQ(w->chartView()->chart()->axes(Qt::Horizontal).first()->labelsAngle(), 0);
}

// The data page: captions by node, the function caption, the rows numbered, the footer's count
// and sums; exports only after the page was shown and while the analysis has rows.
TEST_F(ChartWindow, DataPage)
{
    struct Case {
        const char* node;
        const char* goods;
        QStringList columns;
        const char* caption;
    };
    // Every value column is followed by its own percent column, so a node with three values shows
    // 2 + 3 * 2 = 8 columns.
    const QString per = QStringLiteral("百分比(%)");
    const Case cases[] = {
        {"入库数量", "", {"编号", "月份", "入库数量", per}, "入库数量"},
        {"进销存趋势", "", {"编号", "月份", "进货金额", per, "出货金额", per, "库存金额", per}, "进销存趋势"},
        {"现金收支", "", {"编号", "月份", "收入", per, "支出", per}, "现金收支"},
        {"日常费用", "", {"编号", "月份", "日常费用", per}, "日常费用"},
        {"商品月销售情况", "G1", {"编号", "月份", "销售数量", per, "销售金额", per, "利润额", per}, "G1阿司匹林月销售情况"},
        {"业务员销售额", "", {"编号", "业务员", "销售额", per}, "业务员销售额"},
        {"性    别", "", {"编号", "性    别", "数量", per}, "性别"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.node);
        // An empty goods text marks a node that asks nothing and is clicked directly; the others
        // need the picker answered during the click.
        if (*k.goods)
            ChoosingInPicker("Material_ID", QString::fromLatin1(k.goods), [&] { click(w, QString::fromUtf8(k.node)); });
        else
            click(w, QString::fromUtf8(k.node));
        EXPECT_FALSE(w->btnWord->isEnabled());
        EXPECT_FALSE(w->NEXCEL->isEnabled());
        EXPECT_FALSE(w->btnPrint->isEnabled());
        w->PageControl1->setCurrentIndex(1);
        EXPECT_EQ(shownColumns(w), k.columns);
        EXPECT_EQ(TMVarsForms::CurFuncCaption, QString::fromUtf8(k.caption));
        EXPECT_TRUE(w->btnPrint->isEnabled());
        EXPECT_TRUE(w->btnWord->isEnabled());
        EXPECT_TRUE(w->btnExcelChart->isEnabled());
        EXPECT_TRUE(w->NWord->isEnabled());
        EXPECT_TRUE(w->NEXCEL->isEnabled());
        EXPECT_FALSE(w->cbDirection->isVisibleTo(w));
        // Going back to the chart page makes the next round's switch to page 1 a real change. A
        // tab widget that already shows the page emits no currentChanged, and the exports wait for
        // the page to be shown.
        w->PageControl1->setCurrentIndex(0);
    }

    click(w, "入库数量");
    w->PageControl1->setCurrentIndex(1);
    TQueryModel* q = w->QData();
    ASSERT_EQ(q->rowCount(), 12);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(q->value(r, QStringLiteral("dAna_ID")).toInt(), r + 1);
    // Row 1 is February, a month without stock-in, present as a row with 0. The footer below
    // therefore counts 12 records while the sum is just 10 + 20 = 30.
    EXPECT_EQ(q->value(1, QStringLiteral("Type_Num")).toDouble(), 0);
    EXPECT_EQ(footerOf(w, "TypeName"), "记录数 12");
    EXPECT_EQ(footerOf(w, "Type_Num").toDouble(), 30);

    // A new analysis turns the exports off again; one without rows leaves every export off.
    click(w, "入会情况");
    EXPECT_FALSE(w->btnWord->isEnabled());
    EXPECT_FALSE(w->btnPrint->isEnabled());
    w->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(w->btnWord->isEnabled());
    EXPECT_FALSE(w->btnExcelChart->isEnabled());
    EXPECT_FALSE(w->NEXCEL->isEnabled());
    EXPECT_FALSE(w->btnSaveGraph->isEnabled());
}

// After the data page: the picture as a bitmap where the user chose (nothing when cancelled) and on the printer after
// the question; the grid as a workbook; the workbook with a native chart over the value columns;
// the text document with the title, picture, year line and table, handed to the desktop.
TEST_F(ChartWindow, Exports)
{
    click(w, "入库数量");
    w->PageControl1->setCurrentIndex(1);
    const QString bmp = file("pic.bmp");
    EXPECT_EQ(SavingAs(bmp, [&] { w->btnSaveGraph->click(); }), "入库数量");
    EXPECT_EQ(QImageReader(bmp).format(), "bmp");
    EXPECT_EQ(msgs.last(), "图片保存完毕！");
    {
        FormDriver d;
        d.whenModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
        // The picture saved above is deleted first; otherwise the old file would still be there
        // after the cancelled dialog and the check below could not tell.
        QFile::remove(bmp);
        w->btnSaveGraph->click();
    }
    EXPECT_FALSE(QFile::exists(bmp));

    msgs.answer(IDNO);
    w->btnPrint->click();
    EXPECT_EQ(msgs.last(), "确实要打印当前图片吗？");
    const QString pdf = file("chart.pdf");
    {
        // The dialog handler and the answer both have to wait ready, because this one click runs
        // through the question and the file dialog before it returns.
        FormDriver d;
        d.whenModal<QFileDialog>([](QFileDialog* dlg) { dlg->reject(); });
        msgs.answer(IDYES);
        w->btnPrint->click();
    }
    EXPECT_FALSE(QFile::exists(pdf));
    msgs.answer(IDYES);
    SavingAs(pdf, [&] { w->btnPrint->click(); });
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(4) == "%PDF");

    const QString grid = file("grid.xlsx");
    EXPECT_EQ(SavingAs(grid, [&] { w->NEXCEL->trigger(); }), "入库数量");
    const XlsxCells cells = readXlsxCells(grid);
    ASSERT_TRUE(cells.ok);
    EXPECT_TRUE(cells.cells.values().contains("入库数量"));
    EXPECT_TRUE(cells.cells.values().contains("月份"));

    struct ChartCase {
        int item;
        const char* element;
    };
    // Items 0 and 6 are both bar charts in the workbook, so item 6 is recognised by its bar
    // direction. Item 4, drawn as points on the screen, is expected as a pie chart in the
    // workbook.
    const ChartCase types[] = {{0, "<c:barChart>"}, {1, "<c:lineChart>"}, {3, "<c:areaChart>"}, {6, "<c:barDir val=\"bar\"/>"},
                               {4, "<c:pieChart>"}};
    for (const ChartCase& k : types) {
        SCOPED_TRACE(k.item);
        // No activated signal is sent here, unlike in the chart types test, so the exported chart
        // has to follow the index of the box by itself.
        w->cbGraphType->setCurrentIndex(k.item);
        programs.opened.clear();
        w->btnExcelChart->click();
        ASSERT_EQ(programs.opened.size(), 1);
        const QString book = programs.opened.first();
        EXPECT_TRUE(book.startsWith(TMVarsFiles::GetWinDir()));
        const XlsxCells sheet = readXlsxCells(book);
        ASSERT_TRUE(sheet.ok);
        EXPECT_EQ(sheet["B1"], "入库数量分析");
        // The sheet's layout fixes the ranges checked below: title in row 1, headings in row 2,
        // the twelve months in rows 3 to 14. Column B thus holds the categories and column C the
        // values; the percent columns are left out.
        EXPECT_EQ(sheet.row(2), (QStringList{"A2=编号", "B2=月份", "C2=入库数量"}));
        EXPECT_EQ(sheet.row(3), (QStringList{"A3=1", "B3=1月", "C3=10"}));
        EXPECT_FALSE(sheet.cells.values().contains("百分比(%)"));
        const QString chart = packagePart(book, QStringLiteral("xl/charts/chart1.xml"));
        EXPECT_TRUE(chart.contains(QString::fromLatin1(k.element))) << chart.left(300);
        EXPECT_TRUE(chart.contains("Sheet1!$B$3:$B$14"));
        EXPECT_TRUE(chart.contains("Sheet1!$C$3:$C$14"));
        EXPECT_TRUE(chart.contains("入库数量"));
    }

    programs.opened.clear();
    w->btnWord->click();
    ASSERT_EQ(programs.opened.size(), 1);
    const QString doc = programs.opened.first();
    EXPECT_TRUE(doc.endsWith(".odt"));
    const QString content = packagePart(doc, QStringLiteral("content.xml"));
    for (const char* text : {"入库数量", "2024 年度数据列表", "编号", "月份", "百分比(%)", "记录数 12", "draw:image"})
        EXPECT_TRUE(content.contains(QString::fromUtf8(text))) << text;
    // Fourteen rows are the heading, twelve months and the footer. The pattern counts opening
    // tags, since a closing tag has a slash after its bracket.
    EXPECT_EQ(content.count("<table:table-row"), 14);
}

// The menu command opens one window, maximised, under its key; without the right nothing opens.
class ChartMenu : public LauncherTest {};

TEST_F(ChartMenu, OpensOnceUnderItsRight)
{
    // This test doesn't use the ChartWindow fixture, so the login date is set again; it has to be
    // there before the command builds the window, whose year box is checked below.
    TMVarsFormat::LogDateValue = QDate(2024, 6, 1);
    main->RunCommand(QStringLiteral("NDA"));
    main->RunCommand(QStringLiteral("NDA"));
    QApplication::processEvents();
    ASSERT_EQ(children().size(), 1) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    auto* w = qobject_cast<TChart1_F*>(main->FindOpenForm(QStringLiteral("Chart1_F")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(frame(w)->isMaximized());
    EXPECT_EQ(w->windowTitle(), "分析图表");
    EXPECT_EQ(w->eYear->text(), "2024");
    EXPECT_EQ(w->eComUnit_ID->text(), "01");
    // The window must be gone before the second half: the empty list of children there proves that
    // the refused command opened nothing only if no earlier window is left.
    closeWindow(w);
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Chart1_F")));

    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("D1")});
    main->RunCommand(QStringLiteral("NDA"));
    EXPECT_TRUE(children().isEmpty());
    EXPECT_EQ(msgs.last(), "权限不够，请与超级管理员联系！");
}

} // namespace PRADOMI_TEST_FILE
