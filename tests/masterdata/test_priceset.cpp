// Batch goods and price editing: the formulas with their rights as one table, the loading by
// category, the totals, the check and the one-transaction save, through the window as the
// openers show it.
#include "goods_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "masterdata/priceset.h"
#include "masterdata/tpriceset_f.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/launchers/editorlaunchers.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

// The window with its category pickers answered from a list of (ID, name).
class ScriptedPriceSet : public TPriceSet_F {
public:
    QList<QPair<QString, QString>> answers;
    QStringList conditions;

protected:
    bool pick(QChar, const QString& condition, QString& id, QString& name) override
    {
        conditions << condition;
        if (answers.isEmpty())
            return false;
        id = answers.first().first;
        name = answers.takeFirst().second;
        return true;
    }
};

int formulaIndex(const char* text)
{
    for (int i = 0; i < PriceFormulas().size(); ++i)
        if (PriceFormulas().at(i).text == QString::fromUtf8(text))
            return i;
    return -1;
}

} // namespace

class PriceSet : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        SysPara.ViewLowestPrice = QStringLiteral("Y");
        SysPara.SellerLowPrice = QStringLiteral("Y");
        SysPara.ViewInAgio = SysPara.InIsJobAgio = SysPara.PerRetailPrice = QStringLiteral("N");
        TMVarsFormat::NumFmt = QStringLiteral("0.##");
        write({"insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, "
               "Material_Unit, Cost_Price, Retail_Price, Job_Price, Lowest_Amt, Lowest_Num) "
               "values ('YP010001', '阿司匹林', 'YP', '-', '01', 'Y', '01', 10, 20, 15, 8, 3)",
               "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, "
               "Cost_Price, Retail_Price, Job_Price) values ('YP020001', '葡萄糖', 'YP', '-', '02', 'Y', 4, 6, 5)",
               "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag, "
               "Retail_Price) values ('FW010001', '针灸', 'FW', '-', '01', 'Y', 30)"});
    }
    QString value(const QString& sql) { return sqlrows::text(db, sql); }
};

// Every formula on a row with cost 10, retail 20, wholesale 15, lowest 8, multiplier 1.3; each one
// refused without its right and nothing changed.
TEST_F(PriceSet, FormulaTableWithRights)
{
    struct Case {
        const char* text;
        const char* right;
        int target;
        const char* result;
    };
    const QList<Case> cases{
        {"进货价=零售价*折扣", "P1", kPsCost, "26"},     {"进货价=批发价*折扣", "P1", kPsCost, "19.5"},
        {"零售价=进货价*系数", "P2", kPsRetail, "13"},   {"零售价=批发价*系数", "P2", kPsRetail, "19.5"},
        {"批发价=进货价*系数", "P3", kPsJob, "13"},      {"批发价=零售价*折扣", "P3", kPsJob, "26"},
        {"最低售价=进货价", "P4", kPsLowestAmt, "10.00"}, {"最低售价=批发价", "P4", kPsLowestAmt, "15.00"},
        {"最低售价=零售价", "P4", kPsLowestAmt, "20.00"}, {"首批进价=进货价", "P1", kPsFirst, "10.00"},
        {"进货价=进货价*系数", "P1", kPsCost, "13"},     {"零售价=零售价*系数", "P2", kPsRetail, "26"},
        {"批发价=批发价*系数", "P3", kPsJob, "19.5"},    {"提成底价=最低售价", "P4", kPsSellerLow, "8.00"},
    };
    ASSERT_EQ(PriceFormulas().size(), cases.size() + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool withRight : {true, false}) {
            ASSERT_TRUE(operatorWith(QStringLiteral("U1"), withRight ? QStringList{"AO", c.right} : QStringList{"AO"}));
            ScriptedPriceSet w;
            w.btnAddBatClick();
            msgs.clear();
            const int index = formulaIndex(c.text);
            if (withRight) {
                msgs.answer(IDYES);
                if (PriceFormulas().at(index).multiplier)
                    msgs.answerInput(1, QStringLiteral("1.3"));
            }
            w.eAutoCacuPriceClick(index);
            if (withRight) {
                EXPECT_EQ(GridCell(w.StringGrid1, c.target, 1), QString::fromUtf8(c.result));
            } else {
                EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系"));
                EXPECT_EQ(msgs.shown.size(), 1);
            }
        }
    }
    // A multiplier that is no number.
    ASSERT_TRUE(operatorWith(QStringLiteral("ADMIN")));
    ScriptedPriceSet w;
    w.btnAddBatClick();
    msgs.answer(IDYES);
    msgs.answerInput(1, QStringLiteral("abc"));
    w.eAutoCacuPriceClick(formulaIndex("零售价=进货价*系数"));
    EXPECT_EQ(msgs.last(), QStringLiteral("请输入有效的数字"));
    EXPECT_EQ(GridCell(w.StringGrid1, kPsRetail, 1), QStringLiteral("20.00"));
}

// Loading a small category with middle categories: the path, the row count and the totals.
TEST_F(PriceSet, LoadByCategoryWithPathAndCount)
{
    SysPara.FourDir = QStringLiteral("Y");
    write({"update aMaterial set MidType_ID='03' where Material_ID='YP010001'",
           "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
           "values ('YP', '03', '01', '片剂')"});
    ScriptedPriceSet w;
    EXPECT_TRUE(w.btnMid->isVisibleTo(&w));
    w.answers = {{"YP", "药品"}, {"03", "西药"}, {"01", "片剂"}};
    w.btnTinyClick();
    EXPECT_EQ(w.lSelID->text(), QStringLiteral("药品 -> 西药 -> 片剂"));
    EXPECT_EQ(w.lRowCount->text(), QStringLiteral("共计：1 行"));
    EXPECT_EQ(w.pOprHint->text(), QStringLiteral("按小类"));
    EXPECT_EQ(GridCell(w.StringGrid1, kPsId, 1), QStringLiteral("YP010001"));
    EXPECT_EQ(GridCell(w.StringGrid1, kPsUnit, 1), QStringLiteral("支"));
    EXPECT_EQ(w.eCost_Price->text(), TMVarsFormat::FormatAmt(10.0));
    EXPECT_FALSE(w.btnTiny->isEnabled());
    EXPECT_TRUE(w.btnOK->isEnabled());

    ScriptedPriceSet all;
    all.btnAddBatClick();
    EXPECT_EQ(all.lRowCount->text(), QStringLiteral("共计：2 行"));  // goods only
    EXPECT_EQ(all.eRetail_Price->text(), TMVarsFormat::FormatAmt(26.0));

    write({"delete from aMaterial"});
    ScriptedPriceSet none;
    none.btnAddBatClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("请先新建商品字典，然后再设置价格！"));
    EXPECT_EQ(none.ch, QLatin1Char('0'));
}

// The service layout: only code, name and fee (and the allowed commission columns); no big
// categories and no totals through the opener.
TEST_F(PriceSet, ServiceLayout)
{
    FormDriver driver;
    driver.whenModal<TPriceSet_F>([](TPriceSet_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("成批修改服务"));
        EXPECT_EQ(w->ItemKind, QLatin1Char('F'));
        EXPECT_FALSE(w->btnAddBig->isVisible());
        EXPECT_FALSE(w->pSum->isVisible());
        EXPECT_EQ(GridCell(w->StringGrid1, kPsId, 0), QStringLiteral("服务项目编号"));
        EXPECT_EQ(GridCell(w->StringGrid1, kPsRetail, 0), QStringLiteral("服务费"));
        for (int c = kPsPattern; c <= kPsRetailPer; ++c)
            EXPECT_EQ(w->StringGrid1->isColumnHidden(c), c != kPsRetail) << c;
        w->btnAddBatClick();
        const int rows = w->StringGrid1->rowCount() - 1;
        EXPECT_GE(rows, 1);
        for (int r = 1; r <= rows; ++r)
            EXPECT_TRUE(GridCell(w->StringGrid1, kPsId, r).startsWith(QLatin1String("FW"))) << r;
        EXPECT_EQ(w->lRowCount->text(), QStringLiteral("共计：%1 行").arg(rows));
        w->btnOK->setEnabled(false);
        w->close();
    });
    shared::BatchEditServices();
    EXPECT_EQ(driver.pendingModals(), 0);
    // The launcher keeps its editor for the next call: freed here, so later tests get their own.
    for (QWidget* editor : QApplication::allWidgets())
        if (qobject_cast<TPriceSet_F*>(editor))
            editor->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The save: edited rows land as one transaction; a row without a name is neither recalculated nor
// saved; the lower stock limit is not selectable under WM and saved unchanged; a failing row saves
// nothing.
TEST_F(PriceSet, SaveWholeOrNotAtAll)
{
    ASSERT_TRUE(operatorWith(QStringLiteral("U1"), {"AO", "P1", "P2", "P3", "P4", "WM"}));
    CurOperator.Power_WM = true;
    ScriptedPriceSet w;
    w.btnAddBatClick();
    QTableWidget* g = w.StringGrid1;
    g->setCurrentCell(1, kPsCost);
    g->setCurrentCell(1, kPsLowestNum);
    EXPECT_NE(g->currentColumn(), int(kPsLowestNum));
    SetGridCell(g, kPsRetail, 1, QStringLiteral("25"));
    SetGridCell(g, kPsName, 2, QString());
    SetGridCell(g, kPsTopNum, 2, QStringLiteral("99"));
    w.RecalcTotals();
    EXPECT_EQ(w.eCost_Price->text(), TMVarsFormat::FormatAmt(10.0));
    EXPECT_EQ(w.lRowCount->text(), QStringLiteral("共计：1 行"));

    SetGridCell(g, kPsName, 1, QString(130, QLatin1Char('N')));  // longer than the column: refused by the database
    w.btnOKClick();
    EXPECT_EQ(value("select Retail_Price from aMaterial where Material_ID='YP010001'"), "20");
    EXPECT_TRUE(w.btnOK->isEnabled());

    SetGridCell(g, kPsName, 1, QStringLiteral("阿司匹林片"));
    w.btnOKClick();
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(value("select Retail_Price from aMaterial where Material_ID='YP010001'"), "25");
    EXPECT_EQ(value("select Material_Name from aMaterial where Material_ID='YP010001'"), "阿司匹林片");
    EXPECT_EQ(value("select Lowest_Num from aMaterial where Material_ID='YP010001'"), "3");
    EXPECT_EQ(value("select Material_Unit from aMaterial where Material_ID='YP010001'"), "01");
    EXPECT_EQ(value("select coalesce(Top_Num, 0) from aMaterial where Material_ID='YP020001'"), "0");
    EXPECT_EQ(w.ch, QLatin1Char('0'));
    EXPECT_FALSE(w.btnOK->isEnabled());
}

// The check's questions: "否" refuses with the cell selected and nothing saved, "全是" silences
// that question for the other rows.
TEST_F(PriceSet, CheckQuestions)
{
    ScriptedPriceSet w;
    w.btnAddBatClick();
    QTableWidget* g = w.StringGrid1;
    ASSERT_EQ(GridCell(g, kPsId, 1), QStringLiteral("YP010001"));
    SetGridCell(g, kPsRetail, 1, QStringLiteral("5"));  // below the cost price 10
    SetGridCell(g, kPsRetail, 2, QStringLiteral("3"));  // below the cost price 4
    msgs.clear();
    msgs.answerBox3(3);
    w.btnOKClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("阿司匹林 零售价小于进货价，保存吗？")});
    EXPECT_EQ(qMakePair(g->currentRow(), g->currentColumn()), qMakePair(1, int(kPsRetail)));
    EXPECT_TRUE(w.btnOK->isEnabled());
    EXPECT_EQ(value("select Retail_Price from aMaterial where Material_ID='YP010001'"), "20");
    msgs.clear();
    msgs.answerBox3(2);
    w.btnOKClick();
    EXPECT_EQ(msgs.texts().size(), 1);  // "全是": the second row is not asked
    EXPECT_EQ(value("select Retail_Price from aMaterial where Material_ID='YP020001'"), "3");
}

// The bulk setters (a refused discount, then every named row), the keys of the grid (Enter per
// column with the default prices, the number filter) and locating a goods item.
TEST_F(PriceSet, BulkSettersKeysAndLocate)
{
    SysPara.ViewInAgio = QStringLiteral("Y");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = true;
    ScriptedPriceSet w;
    w.btnAddBatClick();
    QTableWidget* g = w.StringGrid1;
    w.eTotal_Agio->setText(QStringLiteral("-1"));
    w.btnAgioClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("折扣值必须>=0！示例：0.88表示打八八折。"));
    w.eTotal_Agio->setText(QStringLiteral("0.5"));
    msgs.answer(IDYES);
    w.btnAgioClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("所有商品的折扣都将被设置为0.5，继续吗？"));
    EXPECT_EQ(GridCell(g, kPsAgio, 2), QStringLiteral("0.5"));
    EXPECT_EQ(GridCell(g, kPsWork, 1), TMVarsFormat::FormatAmtPlain(10.0));  // retail 20 × 0.5
    msgs.answer(IDYES);
    w.btnAutoCostPriceClick();
    EXPECT_EQ(GridCell(g, kPsCost, 2), TMVarsFormat::FormatAmtPlain(3.0));

    struct EnterCase {
        int col;
        int toRow, toCol;
    };
    for (const EnterCase& c : {EnterCase{kPsJob, 2, kPsCost}, EnterCase{kPsAgio, 2, kPsAgio}, EnterCase{kPsCost, 1, kPsRetail}}) {
        g->setCurrentCell(1, c.col);
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(qMakePair(g->currentRow(), g->currentColumn()), qMakePair(c.toRow, c.toCol)) << c.col;
    }
    SetGridCell(g, kPsFirst, 2, QStringLiteral("7"));
    SetGridCell(g, kPsCost, 2, QString());
    SetGridCell(g, kPsLowestAmt, 2, QString());
    g->setCurrentCell(2, kPsCost);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(GridCell(g, kPsCost, 2), QStringLiteral("7"));
    EXPECT_EQ(GridCell(g, kPsLowestAmt, 2), QStringLiteral("7"));
    // A changed row moves the totals by its own change; a full pass agrees.
    SetGridCell(g, kPsCost, 1, QStringLiteral("100"));
    w.RecalcRow(1);
    EXPECT_EQ(w.eCost_Price->text(), TMVarsFormat::FormatAmt(107.0));
    w.RecalcTotals();
    EXPECT_EQ(w.eCost_Price->text(), TMVarsFormat::FormatAmt(107.0));
    const QString retail = GridCell(g, kPsRetail, 1);
    g->setCurrentCell(1, kPsRetail);
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(GridCell(g, kPsRetail, 1), retail);  // a letter never reaches a price

    w.answers = {{"YP020001", "葡萄糖"}};
    g->setCurrentCell(1, kPsCost);
    w.btnLocClick();
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_TRUE(w.conditions.last().contains(QStringLiteral("<>'FW'")));
    SysPara.ViewInAgio = QStringLiteral("N");
}

// The columns' own text colours: navy codes, maroon purchase prices, green selling prices, black
// names (judged by the hue of the drawn text).
TEST_F(PriceSet, CellColours)
{
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = true;
    CurOperator.GridColor = QColor();
    ScriptedPriceSet w;
    w.resize(1600, 500);
    w.show();
    w.btnAddBatClick();
    QTableWidget* g = w.StringGrid1;
    g->setCurrentCell(1, kPsPattern);
    auto hue = [g](int col) {
        const QImage img = g->viewport()->grab(g->visualRect(g->model()->index(2, col))).toImage();
        int blue = 0, red = 0, green = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                blue += c.blue() > c.red() + 40 && c.blue() > c.green() + 40;
                red += c.red() > c.blue() + 40 && c.red() > c.green() + 40;
                green += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            }
        if (blue > red && blue > green)
            return QStringLiteral("navy");
        if (red > blue && red > green)
            return QStringLiteral("maroon");
        if (green > 0)
            return QStringLiteral("green");
        return QStringLiteral("black");
    };
    EXPECT_EQ(hue(kPsId), "navy");
    EXPECT_EQ(hue(kPsCost), "maroon");
    EXPECT_EQ(hue(kPsRetail), "green");
    EXPECT_EQ(hue(kPsName), "black");
}

// A bad number refuses the check with its column's message and the cell selected; cancel asks.
TEST_F(PriceSet, BadNumberAndCancel)
{
    ScriptedPriceSet w;
    w.btnAddBatClick();
    SetGridCell(w.StringGrid1, kPsJob, 2, QStringLiteral("1x"));
    msgs.clear();
    w.btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("批发价录入错误！"));
    EXPECT_EQ(qMakePair(w.StringGrid1->currentRow(), w.StringGrid1->currentColumn()), qMakePair(2, int(kPsJob)));
    msgs.answer(IDNO);
    w.btnCancelClick();
    EXPECT_EQ(w.ch, QLatin1Char('A'));
    msgs.answer(IDYES);
    w.btnCancelClick();
    EXPECT_EQ(w.ch, QLatin1Char('0'));
    EXPECT_TRUE(GridCell(w.StringGrid1, kPsId, 1).isEmpty());
}

} // namespace PRADOMI_TEST_FILE
