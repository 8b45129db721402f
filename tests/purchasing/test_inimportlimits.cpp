// The stock-in spreadsheet import against sheets past a spreadsheet's limits: a stray value in
// column XFD on every row reads as the three columns the import maps; a column past XFD, a row
// past the last and a part that claims 4 GB are each shown in the message box with nothing
// imported and the lines typed before gone as on any import.
#include "inmemoentry_fixture.h"

#include <QTableWidget>
#include <QTemporaryDir>

#include "purchasing/inimport.h"
#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/craftedbook.h"

namespace PRADOMI_TEST_FILE {

using shared::LineRole;

class InImportLimits : public InMemoHeader {
public:
    void import(const QString& file)
    {
        msgs.clear();
        msgs.answer(IDYES);
        w->ImportInMemoFile(file);
    }
    QStringList goodsLines() const
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            if (!w->cell(LineRole::GoodsId, r).isEmpty())
                out << w->cell(LineRole::GoodsId, r) + "|" + w->cell(LineRole::Num, r);
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(InImportLimits, StrayValueInXfdOnEveryRow)
{
    const QString file = dir.filePath("stray.xlsx");
    {
        XlsxBook b(file, true);
        b.text(1, 1, "商品自设编号");
        for (int r = 2; r <= 3001; ++r) {
            b.text(r, 1, QStringLiteral("S%1").arg(r % 3 + 1));
            b.number(r, 2, r);
            b.number(r, 3, 1);
            b.text(r, 16384, "x");
        }
        QString error;
        ASSERT_TRUE(b.save(error)) << qPrintable(error);
    }
    const purchasing::InImportSheet sheet = purchasing::ReadInImportSheet(file);
    EXPECT_TRUE(sheet.error.isEmpty()) << qPrintable(sheet.error);
    ASSERT_EQ(sheet.rows.size(), 3000);
    EXPECT_EQ(sheet.rows.last().selfDef, "S2");  // sheet row 3001
    EXPECT_EQ(sheet.rows.last().num, "3001");

    open();
    import(file);
    EXPECT_EQ(msgs.texts().size(), 1) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(w->cell(LineRole::Num, 3000), "3001");
}

TEST_F(InImportLimits, SheetsPastTheLimitsImportNothing)
{
    const QByteArray rows = CraftedRow(1, {{"A1", "商品自设编号"}}) + CraftedRow(2, {{"A2", "S1"}, {"B2", "2"}, {"C2", "3"}});
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"column.xlsx", CraftedSheetBook(rows + CraftedRow(3, {{"A3", "S2"}, {"ZZZZZZ3", "x"}})), shared::SheetColumnsMessage()},
        {"row.xlsx", CraftedSheetBook(rows + CraftedRow(1048577, {{"A1048577", "S2"}})), shared::SheetRowsMessage(1048576)},
        {"part.xlsx", CraftedSheetBook(rows, 0xFFFFFFFFLL), shared::SheetTooLargeMessage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteCraftedFile(file, c.bytes));
        const purchasing::InImportSheet sheet = purchasing::ReadInImportSheet(file);
        EXPECT_EQ(sheet.error, c.message);
        EXPECT_FALSE(sheet.opened);
        EXPECT_TRUE(sheet.rows.isEmpty());

        open();
        w->setCell(LineRole::GoodsId, 1, "01010002");
        w->setCell(LineRole::GoodsName, 1, "布洛芬");
        import(file);
        EXPECT_EQ(msgs.texts().value(1), c.message);
        EXPECT_EQ(msgs.texts().size(), 2) << qPrintable(msgs.texts().join('\n'));
        EXPECT_TRUE(goodsLines().isEmpty());
        EXPECT_TRUE(w->btnOK->isEnabled());
    }
}

} // namespace PRADOMI_TEST_FILE
