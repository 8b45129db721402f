// Goods batch entry: the codes per small category, the price rules, the row check with its three
// questions, the save of every row in one transaction with its units, colours and dosage forms;
// then the window offscreen: the category refusals, the service layout, the bulk setters, import.
#include "goods_fixture.h"
#include "batchtemplate.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/linegrid.h"
#include "core/tmvars_sql.h"
#include "core/tdbvar_unit.h"
#include "support/formdriver.h"
#include "support/recordingoutside.h"
#include "support/recordingshell.h"
#include "shared/tools/sheetreader.h"
#include "masterdata/twarebat_f.h"
#include "masterdata/warebatch.h"
#include "shared/tools/xlsxbook.h"

namespace PRADOMI_TEST_FILE {

using masterdata::WareBatchOptions;
using masterdata::WareCategory;
using shared::BatchTable;
namespace C = masterdata::WareCol;

namespace {

BatchTable wareTable(const WareBatchOptions& o, int rows = 16)
{
    QStringList titles;
    for (const shared::BatchColumn& c : masterdata::WareBatchColumns(o))
        titles << c.title;
    BatchTable t{{titles}};
    t.set(rows - 1, titles.size() - 1, QString());  // the data rows, empty
    return t;
}

WareCategory category(const QString& small = QStringLiteral("01"), bool fourDir = false, const QString& mid = QStringLiteral("-"))
{
    WareCategory c;
    c.big = QStringLiteral("YP");
    c.mid = mid;
    c.small = small;
    c.fourDir = fourDir;
    return c;
}

} // namespace

class WareBatch : public GoodsTest {
protected:
    QString value(const QString& sql)
    {
        QString v;
        TMVarsSql::GetSqlValue(sql, v);
        return v;
    }
    int goodsCount() { return value(QStringLiteral("select count(*) from aMaterial where Material_BigType='YP'")).toInt(); }
};

// Codes in row order per small category: after "0099" the first row "0100"; an empty category
// "0001"; with middle categories big + middle + small + serial; blank rows passed over; a code
// taken by goods of another category moves on to the next free serial of the prefix.
TEST_F(WareBatch, CodesPerSmallCategory)
{
    goods(QStringLiteral("YP010099"));
    goods(QStringLiteral("YP010101"), QStringLiteral("YP"), QStringLiteral("02"));  // a code of the prefix, elsewhere
    goods(QStringLiteral("YP03010007"), QStringLiteral("YP"), QStringLiteral("01"), QStringLiteral("03"));
    struct Case {
        WareCategory c;
        QStringList expected;  // rows 1, 3, 4
    };
    const Case cases[] = {
        {category(), {"YP010100", "YP010102", "YP010103"}},
        {category(QStringLiteral("02")), {"YP020102", "YP020103", "YP020104"}},
        {category(QStringLiteral("05")), {"YP050001", "YP050002", "YP050003"}},
        {category(QStringLiteral("01"), true, QStringLiteral("03")), {"YP03010008", "YP03010009", "YP03010010"}},
    };
    for (const Case& k : cases) {
        BatchTable t = wareTable(WareBatchOptions());
        for (int r : {1, 3, 4})
            t.set(r, C::Name, QStringLiteral("品%1").arg(r));
        ASSERT_TRUE(shared::SaveBatchRows(t, C::Name, [&](BatchTable& w, shared::BatchCodeResolver&) {
            return masterdata::AssignWareCodes(w, k.c);
        }, [](BatchTable&, int) { return true; }));
        EXPECT_EQ(QStringList({t.at(1, C::Id), t.at(3, C::Id), t.at(4, C::Id)}), k.expected) << qPrintable(k.c.prefix());
        EXPECT_TRUE(t.at(2, C::Id).isEmpty());
    }
}

// The price rules of a pass: the discounted cost price from retail (ViewInAgio) or wholesale
// (InIsJobAgio) before the retail price is recomputed from the percentage; unnamed rows untouched.
TEST_F(WareBatch, PriceRules)
{
    struct Case {
        bool inAgio, jobAgio, perRetail;
        QString work, retail;
    };
    const Case cases[] = {
        {true, false, false, "9.00", "10"},
        {false, true, false, "7.20", "10"},
        {true, false, true, "9.00", "13.00"},
        {false, false, true, "", "13.00"},
    };
    for (const Case& k : cases) {
        WareBatchOptions o;
        o.viewInAgio = k.inAgio;
        o.inIsJobAgio = k.jobAgio;
        o.perRetail = k.perRetail;
        BatchTable t = wareTable(o);
        t.set(1, C::Name, QStringLiteral("甲"));
        t.set(1, C::Cost, "10");
        t.set(1, C::Retail, "10");
        t.set(1, C::Job, "8");
        t.set(1, C::Agio, "0.9");
        t.set(1, C::RetailPer, "30");
        t.set(2, C::Agio, "0.5");
        EXPECT_FALSE(masterdata::RecalcWarePrices(t, o).has_value());
        EXPECT_EQ(t.at(1, C::Work), k.work);
        EXPECT_EQ(t.at(1, C::Retail), k.retail);
        EXPECT_TRUE(t.at(2, C::Work).isEmpty());
    }
    WareBatchOptions o;
    BatchTable t = wareTable(o);
    t.set(1, C::Name, QStringLiteral("甲"));
    t.set(1, C::Job, "1.2.3");
    const std::optional<Fault> f = masterdata::RecalcWarePrices(t, o);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->text, QStringLiteral("批发价录入错误！"));
}

// The three questions: "全是" stops only its own question for the rest of the check; with the
// wholesale column hidden it is asked for every row with a cost price; "否" refuses at its cell.
// A cost price of 0 takes the discounted cost price; lengths counted in bytes.
TEST_F(WareBatch, RowCheckQuestions)
{
    WareBatchOptions o;
    o.viewInAgio = true;
    o.p3 = false;
    BatchTable t = wareTable(o);
    for (int r = 1; r <= 3; ++r) {
        t.set(r, C::Name, QStringLiteral("品%1").arg(r));
        t.set(r, C::Cost, "10");
        t.set(r, C::Retail, "12");
        t.set(r, C::Agio, "1.2");
    }
    t.set(3, C::Cost, "0");
    t.set(3, C::Work, "8.5");
    msgs.answerBox3(2);  // row 1 discount: all
    msgs.answerBox3(1);  // row 1 wholesale: yes
    msgs.answerBox3(2);  // row 2 wholesale: all
    EXPECT_FALSE(shared::CheckBatchRows(t, masterdata::WareBatchCheck(o)).has_value());
    const QStringList asked = msgs.texts();
    ASSERT_EQ(asked.size(), 3) << qPrintable(asked.join('\n'));
    EXPECT_EQ(asked.at(0), QStringLiteral("品1  折扣值越界，示例：0.88表示打八八折，保存吗？"));
    EXPECT_EQ(asked.at(1), QStringLiteral("品1  批发价小于进货价，保存吗？"));
    EXPECT_EQ(asked.at(2), QStringLiteral("品2  批发价小于进货价，保存吗？"));
    EXPECT_EQ(t.at(3, C::Cost), QStringLiteral("8.5"));
    EXPECT_EQ(t.at(1, C::Job), QStringLiteral("0"));

    // A fresh check asks again; "否" refuses at the retail cell.
    msgs.clear();
    t.set(2, C::Retail, "5");
    msgs.answerBox3(1);
    msgs.answerBox3(1);
    msgs.answerBox3(1);
    msgs.answerBox3(3);
    const std::optional<Fault> f = shared::CheckBatchRows(t, masterdata::WareBatchCheck(o));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(qMakePair(f->target.row, f->target.col), qMakePair(2, int(C::Retail)));

    WareBatchOptions med;
    med.medicine = true;
    BatchTable m = wareTable(med);
    m.set(1, C::Name, QStringLiteral("甲"));
    m.set(1, C::SelfPayType, QStringLiteral("1234567"));
    const std::optional<Fault> g = shared::CheckBatchRows(m, masterdata::WareBatchCheck(med));
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->text, QStringLiteral("医保自付类别超长，最长6位！"));
    m.set(1, C::SelfPayType, QString());
    m.set(1, C::Weight, "1.2.3");
    EXPECT_EQ(shared::CheckBatchRows(m, masterdata::WareBatchCheck(med))->text, QStringLiteral("重量录入错误！"));
}

// The save: codes, units, colours and dosage forms found by name or created once, in the save's
// transaction; the numbers reach their columns. A failing row leaves nothing: no goods, no unit.
TEST_F(WareBatch, SaveWholeOrNothing)
{
    SysPara.EditionNo = '1';
    SysPara.HideColor = QStringLiteral("N");
    WareBatchOptions o = WareBatchOptions::current(false);
    ASSERT_TRUE(o.medicine);
    BatchTable t = wareTable(o);
    for (int r = 1; r <= 3; ++r) {
        t.set(r, C::Name, QStringLiteral("阿莫西林%1").arg(r));
        t.set(r, C::Unit, r == 1 ? QStringLiteral("盒") : QStringLiteral("瓶"));
        t.set(r, C::Color, QStringLiteral("白"));
        t.set(r, C::Reagent, QStringLiteral("微丸剂"));
        t.set(r, C::Cost, "1.5");
        t.set(r, C::Weight, "0.2");
        t.set(r, C::Pack, "10");
        t.set(r, C::MidPack, "5");
    }
    // The third row's insert fails.
    write({"create trigger T_WAREBAT_FAIL for aMaterial before insert as begin "
           "if (new.Material_Name = '坏品') then new.Lowest_Num = 1/0; end"});
    BatchTable bad = t;
    bad.set(3, C::Name, QStringLiteral("坏品"));
    EXPECT_FALSE(masterdata::SaveWareBatch(bad, category(), o));
    EXPECT_EQ(goodsCount(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cMaterialUnit where MaterialUnit_Name='瓶'")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cReagentType where ReagentType_Name='微丸剂'")), QStringLiteral("0"));

    ASSERT_TRUE(masterdata::SaveWareBatch(t, category(), o));
    EXPECT_EQ(goodsCount(), 3);
    EXPECT_EQ(t.at(3, C::Id), QStringLiteral("YP010003"));
    EXPECT_EQ(value(QStringLiteral("select Material_Unit from aMaterial where Material_ID='YP010001'")), QStringLiteral("02"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cMaterialUnit where MaterialUnit_Name='瓶'")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cReagentType where ReagentType_Name='微丸剂'")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(distinct Color_ID) from aMaterial")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select M_Weight || '/' || Pack_Num || '/' || MidPack_Num from aMaterial "
                                   "where Material_ID='YP010002'")).left(3),
              QStringLiteral("0.2"));
    EXPECT_EQ(value(QStringLiteral("select Material_Name from aMaterial where Material_ID='YP010002'")), QStringLiteral("阿莫西林2"));
}

class WareBatchWindow : public WareBatch {
protected:
    std::unique_ptr<masterdata::TWareBat_F> window(const QString& mode = QStringLiteral("M"), const QString& big = QStringLiteral("YP"))
    {
        auto w = std::make_unique<masterdata::TWareBat_F>();
        w->setProperty("OpenMode", mode);
        w->setProperty("NewBigType", big);
        w->setProperty("NewMidType", QStringLiteral("-"));
        w->setProperty("NewTinyType", QStringLiteral("01"));
        return w;
    }
    QTemporaryDir dir;
};

// The category header: names filled, blank categories refused with their messages.
TEST_F(WareBatchWindow, CategoryHeader)
{
    auto w = window();
    EXPECT_EQ(w->eMaterialBigType_Name->text(), QStringLiteral("药品"));
    EXPECT_EQ(w->eMaterialTinyType_Name->text(), QStringLiteral("片剂"));
    EXPECT_FALSE(w->CategoryRefused());
    w->setProperty("NewTinyType", QString());
    EXPECT_TRUE(w->CategoryRefused());
    EXPECT_EQ(msgs.last(), QStringLiteral("请选择小类！"));
    w->setProperty("NewBigType", QString());
    EXPECT_EQ(w->exec(), int(QDialog::Rejected));
    EXPECT_EQ(msgs.last(), QStringLiteral("请选择大类！"));
}

// Service items: only the name, fee and the optional columns shown; the template's title.
TEST_F(WareBatchWindow, ServiceLayout)
{
    auto w = window(QStringLiteral("F"), QStringLiteral("FW"));
    QTableWidget* g = w->StringGrid1;
    EXPECT_EQ(w->ItemKind, QLatin1Char('F'));
    EXPECT_EQ(GridCell(g, C::Name, 0), QStringLiteral("服务项目名称"));
    EXPECT_EQ(GridCell(g, C::Retail, 0), QStringLiteral("服务费"));
    for (int c : {3, 5, 17, 19, 21, 22})
        EXPECT_TRUE(g->isColumnHidden(c)) << c;
    EXPECT_FALSE(g->isColumnHidden(C::Retail));
    EXPECT_TRUE(w->btnAutoLowestAmt->isHidden());
}

// The bulk discount: a blank edit does nothing, below 0 refused, Yes writes every named row.
TEST_F(WareBatchWindow, BulkDiscount)
{
    SysPara.ViewInAgio = QStringLiteral("Y");
    auto w = window();
    QTableWidget* g = w->StringGrid1;
    SetGridCell(g, C::Name, 1, QStringLiteral("甲"));
    SetGridCell(g, C::Retail, 1, QStringLiteral("20"));
    w->btnAgioClick();
    EXPECT_TRUE(msgs.shown.isEmpty());
    w->eTotal_Agio->setText(QStringLiteral("-1"));
    w->btnAgioClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("折扣值必须>=0！示例：0.88表示打八八折。"));
    w->eTotal_Agio->setText(QStringLiteral("0.5"));
    msgs.answer(IDYES);
    w->btnAgioClick();
    EXPECT_EQ(GridCell(g, C::Agio, 1), QStringLiteral("0.5"));
    EXPECT_EQ(GridCell(g, C::Work, 1), QStringLiteral("10.00"));
    EXPECT_TRUE(GridCell(g, C::Agio, 2).isEmpty());
    SysPara.ViewInAgio = QStringLiteral("N");
}

// Enter per column: a named row's empty first-batch and lowest prices take the cost price; in the
// discount and retail-percentage columns Enter goes one row down (not past the last); the
// discounted cost price is never the current cell; the last column goes to the next row's name.
TEST_F(WareBatchWindow, EnterPerColumn)
{
    SysPara.ViewInAgio = SysPara.PerRetailPrice = QStringLiteral("Y");
    auto w = window();
    QTableWidget* g = w->StringGrid1;
    SetGridCell(g, C::Name, 1, QStringLiteral("甲"));
    SetGridCell(g, C::Cost, 1, QStringLiteral("8"));
    SetGridCell(g, C::Lowest, 2, QString());
    struct Case {
        int row, col;
        int toRow, toCol;
    };
    const int last = g->columnCount() - 1;
    const int lastRow = g->rowCount() - 1;
    for (const Case& c : {Case{1, C::Agio, 2, C::Agio}, Case{1, C::RetailPer, 2, C::RetailPer},
                          Case{lastRow, C::Agio, lastRow, C::Agio}, Case{1, C::DefNum, 1, C::Agio},
                          Case{1, last, 2, C::Name}}) {
        g->setCurrentCell(c.row, c.col);
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(g->currentRow(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(g->currentColumn(), c.toCol) << c.row << "," << c.col;
    }
    EXPECT_EQ(GridCell(g, C::FirstPrice, 1), QStringLiteral("8"));
    EXPECT_EQ(GridCell(g, C::Lowest, 1), QStringLiteral("8"));
    EXPECT_TRUE(GridCell(g, C::FirstPrice, 2).isEmpty());  // no name, no defaults
    g->setCurrentCell(1, C::Agio);
    g->setCurrentCell(1, C::Work);
    EXPECT_EQ(g->currentColumn(), C::Agio);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_NE(g->currentColumn(), C::Work);
    SysPara.ViewInAgio = SysPara.PerRetailPrice = QStringLiteral("N");
}

// Closing clears the function caption only while it is still this window's.
TEST_F(WareBatchWindow, CloseClearsOnlyItsOwnCaption)
{
    RecordingShell shell;
    for (const char* caption : {"商品资料", "成批新建"}) {
        auto w = window();
        w->setWindowTitle(QStringLiteral("成批新建"));
        shell.caption = QString::fromUtf8(caption);
        w->show();
        w->btnOK->setEnabled(false);  // nothing to save: no close question
        w->close();
        EXPECT_EQ(shell.caption, QString::fromUtf8(caption) == QStringLiteral("成批新建") ? QString() : QString::fromUtf8(caption));
    }
}

// The service template: its name, and the shown columns only, the fee among them.
TEST_F(WareBatchWindow, ServiceTemplate)
{
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = true;
    auto w = window(QStringLiteral("F"), QStringLiteral("FW"));
    const QString file = dir.filePath(QStringLiteral("service.xlsx"));
    QString proposed;
    RecordingOutside opened;
    FormDriver driver;
    driver.whenModal<QFileDialog>([&](QFileDialog* dlg) {
        proposed = QFileInfo(dlg->selectedFiles().value(0)).completeBaseName();
        dlg->selectFile(file);
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    });
    msgs.answer(IDYES);
    w->btnXLSOutClick();
    EXPECT_EQ(proposed, QStringLiteral("服务项目字典Excel模板"));
    shared::SheetReader r;
    QString error;
    ASSERT_TRUE(r.open(file, error)) << qPrintable(error);
    const QStringList titles = r.row(1);
    EXPECT_EQ(titles.value(1), QStringLiteral("服务项目名称"));
    EXPECT_TRUE(titles.contains(QStringLiteral("服务费")));
    for (const char* hidden : {"规格型号", "单位", "进货价", "批发价"})
        EXPECT_FALSE(titles.contains(QString::fromUtf8(hidden))) << hidden;
}

// The goods window's template comes back as filled, its row numbers kept.
TEST_F(WareBatchWindow, FilledTemplateImportsAsFilled)
{
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = true;
    auto w = window();
    w->show();
    EXPECT_TRUE(noWrongCells(BatchTemplateRoundTrip(*w, dir.filePath(QStringLiteral("goods-template.xlsx")), msgs)));
    w->btnOK->setEnabled(false);
}

// An import with a visible, empty medical-insurance number: "全自付" and "100"; then the save.
TEST_F(WareBatchWindow, ImportAndSave)
{
    SysPara.EditionNo = '1';
    auto w = window();
    const QString file = dir.filePath(QStringLiteral("goods.xlsx"));
    {
        XlsxBook book(file);
        book.text(1, 1, QStringLiteral("名称"));
        book.text(2, 1, QStringLiteral("甲药"));
        book.text(3, 1, QStringLiteral("乙药"));
        QString error;
        ASSERT_TRUE(book.save(error)) << qPrintable(error);
    }
    msgs.answer(IDYES);
    w->ImportFile(file);
    QTableWidget* g = w->StringGrid1;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(GridCell(g, C::SelfPayType, 2), QStringLiteral("全自付"));
    EXPECT_EQ(GridCell(g, C::SelfPayRate, 2), QStringLiteral("100"));
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    TDBVarUnit::DocSaved = false;
    w->btnOKClick();
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(goodsCount(), 2);
    EXPECT_EQ(value(QStringLiteral("select SelfPay_Type from aMaterial where Material_ID='YP010002'")).trimmed(), QStringLiteral("全自付"));
}

} // namespace PRADOMI_TEST_FILE
