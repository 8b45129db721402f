// The stock-in spreadsheet: the template written as .xlsx, and documents read from .xlsx and .xls
// workbooks into the line grid (3000 rows at most, five empty A cells end the sheet, numbers
// without goods fail the whole import, the characters ' ( ) , dropped).
#include "inmemoentry_fixture.h"
#include "inmemocols.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "purchasing/inimport.h"
#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"

namespace PRADOMI_TEST_FILE {

using shared::LineRole;

class InImport : public InMemoHeader {
public:
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        InMemoHeader::TearDown();
    }
    // A workbook with the titles and the rows (A, B, C) below them.
    QString book(const QList<QStringList>& rows, const char* name = "in.xlsx")
    {
        const QString file = dir.filePath(QString::fromLatin1(name));
        XlsxBook b(file, true);
        b.text(1, 1, "商品自设编号");
        b.text(1, 2, "入库数量");
        b.text(1, 3, "入库单价");
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    b.text(r + 2, c + 1, rows[r][c]);
        QString error;
        EXPECT_TRUE(b.save(error)) << qPrintable(error);
        return file;
    }
    // The grid's lines as "goods|quantity|price" down to the last row.
    QStringList lines() const
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            out << w->cell(LineRole::GoodsId, r) + "|" + w->cell(LineRole::Num, r) + "|" + w->cell(LineRole::UnitPrice, r);
        while (!out.isEmpty() && out.last() == "||")
            out.removeLast();
        return out;
    }
    // Imports the file, the question answered Yes.
    void import(const QString& file)
    {
        msgs.clear();
        msgs.answer(IDYES);
        w->ImportInMemoFile(file);
    }
    // The next file dialog chooses the file.
    void chooseFile(const QString& file)
    {
        previous = FormRegistry::setModalRunner([file](QWidget* win) {
            auto* dlg = qobject_cast<QFileDialog*>(win);
            if (!dlg)
                return 0;
            dlg->selectFile(file);
            return int(QDialog::Accepted);
        });
    }

    QTemporaryDir dir;
    FormRegistry::ModalRunner previous;
};

TEST_F(InImport, TemplateIsWrittenAsXlsx)
{
    SysPara.SelfDef = "N";
    open();
    const QString file = dir.filePath("入库单模板.xlsx");
    chooseFile(file);
    msgs.answer(IDYES);
    w->NExcelModel->trigger();
    EXPECT_EQ(SysPara.SelfDef, "Y");
    shared::SheetReader r;
    QString error;
    ASSERT_TRUE(r.open(file, error)) << qPrintable(error);
    EXPECT_EQ(r.row(1), QStringList({"商品自设编号", "入库数量", "入库单价"}));
}

// One row per case: what the sheet holds and what the grid shows after the import.
TEST_F(InImport, RowsIntoLines)
{
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set First_Price=9 where Material_ID='01010001'",
                                  "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, "
                                  "Material_TinyType, Material_Unit, Use_Flag, SelfDef_No) values ('01010004', '甘草片', "
                                  "'01', '-', '01', '01', 'Y', '')"}),
              QString());
    const QStringList e{"", "", ""};
    struct Case {
        const char* name;
        QChar kind;
        QList<QStringList> rows;
        QStringList lines;
        QString warning;
    };
    const Case cases[] = {
        {"characters dropped, empty quantity 1", 'N',
         {{"S1", "1,000", "2.5"}, {"'S2'", "", "(3)"}, {" S3 ", "4", ""}},
         {"01010001|1000|2.5", "01010002|1|3", "01010003|4|"}, ""},
        {"a return's empty quantity -1", 'Y', {{"S1", "", "2"}, {"S2", "-3", "2"}}, {"01010001|-1|2", "01010002|-3|2"}, ""},
        {"one empty A goes on (an empty number)", 'N', {{"S1", "1", "1"}, {"", "2", "2"}, {"S3", "3", "3"}},
         {"01010001|1|1", "01010004|2|2", "01010003|3|3"}, ""},
        {"five empty A end the sheet", 'N', {{"S1", "1", "1"}, e, e, e, e, {"", "9", "9"}, {"S2", "2", "2"}},
         {"01010001|1|1"}, ""},
        {"an unknown number imports nothing", 'N', {{"S1", "1", "1"}, {"S9", "2", "2"}, {"S8(", "1", "1"}}, {},
         "导入失败！因为如下自设编号：\nS9;S8;，在商品字典中不存在，请先在字典中建立这些自设编号的商品，然后重新导入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SysPara.SelfDef = "N";
        open(c.kind, c.kind == u'Y' ? "采购退货" : "入库");
        w->setCell(LineRole::GoodsId, 1, "01010002");
        w->setCell(LineRole::GoodsName, 1, "布洛芬");
        w->setCell(LineRole::Num, 1, "7");
        import(book(c.rows));
        EXPECT_EQ(lines(), c.lines) << qPrintable(shownTexts().join('\n'));
        EXPECT_EQ(shownTexts().value(1), c.warning);
        EXPECT_EQ(SysPara.SelfDef, "Y");
        EXPECT_EQ(GridCell(w->StringGrid1, inCol(shared::LineRole::BarNo), 0), "自设编号");
        EXPECT_FALSE(w->StringGrid1->isColumnHidden(inCol(shared::LineRole::BarNo)));
        EXPECT_EQ(w->StringGrid1->columnWidth(inCol(shared::LineRole::BarNo)), 80);
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_TRUE(w->NExcelIn->isEnabled());
    }
    // The lines are complete: names, first price, header tax, preset price; totals and the paid amount.
    SysPara.ViewPreRetailPrice = "Y";
    CurOperator.Power_P2 = true;
    SysPara.PreRetailType = "入库单价*系数";
    SysPara.PreRetailPara = "1.5";
    open();
    import(book({{"S1", "2", "3"}}));
    EXPECT_EQ(w->cell(LineRole::GoodsName, 1), "阿莫西林");
    EXPECT_EQ(w->cell(LineRole::Unit, 1), "盒");
    EXPECT_EQ(w->cell(LineRole::Pattern, 1), "0.25g");
    EXPECT_EQ(w->cell(LineRole::BarNo, 1), "S1");
    EXPECT_EQ(w->cell(LineRole::FirstPrice, 1), "9.00");
    EXPECT_EQ(w->cell(LineRole::TaxRate, 1), "0.13");
    EXPECT_EQ(w->cell(LineRole::PreRetailPrice, 1), "4.50");
    EXPECT_EQ(w->eShould_Amt->text(), "6.00");
    EXPECT_EQ(w->eReal_Amt->text(), "6.00");
    EXPECT_EQ(GridCell(w->StringGrid1, 0, 1), "1");
    EXPECT_EQ(w->StringGrid1->rowCount(), 3) << "one empty row below the lines";
}

// 3,500 data rows: sheet rows 2 to 3001 are read.
TEST_F(InImport, AtMost3000Rows)
{
    QList<QStringList> rows;
    for (int i = 0; i < 3500; ++i)
        rows << QStringList{QStringLiteral("S%1").arg(i % 3 + 1), QString::number(i + 1), "1"};
    open();
    import(book(rows));
    EXPECT_EQ(msgs.texts().size(), 1) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(w->StringGrid1->rowCount(), 3001);
    EXPECT_EQ(w->cell(LineRole::Num, 3000), "3000");
    EXPECT_EQ(w->cell(LineRole::GoodsId, 3000), "01010003");
}

// Through the menu and its file dialog; a legacy .xls reads through the same reader; a workbook that
// cannot be read is reported and leaves the grid empty.
TEST_F(InImport, LegacyAndUnreadableWorkbooks)
{
    open();
    chooseFile(QStringLiteral(PRADOMI_SOURCE_DIR "/tests/shared/data/sheettwin.xls"));
    msgs.answer(IDYES);
    w->NExcelIn->trigger();
    EXPECT_EQ(shownTexts().last(), "导入失败！因为如下自设编号：\n张三北京;1000;，在商品字典中不存在，请先在字典中建立这些自设编号的商品，然后重新导入！");
    EXPECT_TRUE(lines().isEmpty());

    const QString broken = dir.filePath("broken.xlsx");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    f.close();
    w->setCell(LineRole::GoodsId, 1, "01010002");
    w->setCell(LineRole::GoodsName, 1, "布洛芬");
    import(broken);
    EXPECT_EQ(msgs.texts().value(1), shared::SheetDamagedMessage());
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(w->btnOK->isEnabled());
}

} // namespace PRADOMI_TEST_FILE
