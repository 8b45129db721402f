// The spreadsheet reader against sheets past a spreadsheet's own limits: a stray value far to the
// right costs only the columns an import maps; a column past XFD, too many rows and a part that
// unpacks past the limit are refused with their message and nothing read; the .xls path the same.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/craftedbook.h"

namespace PRADOMI_TEST_FILE {

namespace {

QString twinXls() { return QStringLiteral(PRADOMI_SOURCE_DIR "/tests/shared/data/sheettwin.xls"); }

// The .xls fixture with its sheet's declared size (the DIMENSION record: last row + 1, last
// column + 1) set as given; the record sits whole in one sector, so the file stays readable.
QByteArray xlsDeclaring(quint32 rows, quint16 cols)
{
    QFile f(twinXls());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray b = f.readAll();
    const qsizetype at = b.indexOf(QByteArray::fromHex("00020e00"));
    if (at < 0 || b.indexOf(QByteArray::fromHex("00020e00"), at + 1) >= 0)
        return {};
    for (int i = 0; i < 4; ++i)
        b[at + 8 + i] = char((rows >> (8 * i)) & 0xff);
    b[at + 14] = char(cols & 0xff);
    b[at + 15] = char(cols >> 8);
    return b;
}

} // namespace

class SheetLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString file = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(WriteCraftedFile(file, bytes));
        return file;
    }
    QTemporaryDir dir;
};

// 3,000 rows of A..C with one value in XFD each, written by our own writer: an import of three
// columns holds three cells a row; without the limit the reader holds the four cells, not the
// 16,384 columns between them.
TEST_F(SheetLimits, StrayValueInXfdCostsOnlyTheMappedColumns)
{
    const QString file = dir.filePath("stray.xlsx");
    {
        XlsxBook book(file, true);
        for (int r = 1; r <= 3000; ++r) {
            book.text(r, 1, QStringLiteral("S%1").arg(r));
            book.number(r, 2, r);
            book.number(r, 3, 1.5);
            book.text(r, 16384, QStringLiteral("x"));
        }
        QString error;
        ASSERT_TRUE(book.save(error)) << qPrintable(error);
    }
    shared::SheetReader mapped;
    mapped.setColumns(3);
    QString error;
    ASSERT_TRUE(mapped.open(file, error)) << qPrintable(error);
    for (int r = 1; r <= 3001; ++r)
        mapped.row(r);
    EXPECT_EQ(mapped.row(3000), QStringList({"S3000", "3000", "1.5"}));
    EXPECT_EQ(mapped.storedCells(), 3 * 3000);
    EXPECT_TRUE(mapped.error().isEmpty());

    shared::SheetReader all;
    ASSERT_TRUE(all.open(file, error));
    EXPECT_EQ(all.cell(2, 16384), QStringLiteral("x"));
    for (int r = 1; r <= 3001; ++r)
        all.cell(r, 1);
    EXPECT_EQ(all.storedCells(), 4 * 3000);
}

// Each sheet past a limit, refused with its message; what was read before the fault is dropped.
TEST_F(SheetLimits, SheetsPastTheLimitsAreRefused)
{
    const QByteArray head = CraftedRow(1, {{"A1", "编号"}, {"B1", "数量"}});
    const QByteArray zeros(1 << 20, '\0');
    const struct Case {
        const char* name;
        QByteArray bytes;
        QString message;  // empty: read whole
    } cases[] = {
        {"xfd.xlsx", CraftedSheetBook(head + CraftedRow(2, {{"A2", "S1"}, {"XFD2", "x"}})), QString()},
        {"xfe.xlsx", CraftedSheetBook(head + CraftedRow(2, {{"A2", "S1"}, {"XFE2", "x"}})), shared::SheetColumnsMessage()},
        {"zzzzzz.xlsx", CraftedSheetBook(head + CraftedRow(2, {{"A2", "S1"}, {"ZZZZZZ2", "x"}})), shared::SheetColumnsMessage()},
        {"longref.xlsx", CraftedSheetBook(head + CraftedRow(2, {{"ZZZZZZZZZZZZZZ2", "x"}})), shared::SheetColumnsMessage()},
        {"lastrow.xlsx", CraftedSheetBook(head + CraftedRow(1048576, {{"A1048576", "S1"}})), QString()},
        {"pastrow.xlsx", CraftedSheetBook(head + CraftedRow(1048577, {{"A1048577", "S1"}})), shared::SheetRowsMessage(1048576)},
        {"hugerow.xlsx", CraftedSheetBook(head + CraftedRow(2, {{"A2", "S1"}}) + "<row r=\"99999999999\"><c><v>1</v></c></row>"),
         shared::SheetRowsMessage(1048576)},
        {"declares4gb.xlsx", CraftedSheetBook(head, 0xFFFFFFFFLL), shared::SheetTooLargeMessage()},
        {"declares201mb.xlsx", CraftedSheetBook(head, shared::SheetPartLimit + 1), shared::SheetTooLargeMessage()},
        {"strings4gb.xlsx",
         CraftedZip({{"xl/workbook.xml", "<workbook/>"}, {"xl/worksheets/sheet1.xml", "<worksheet/>"},
                     {"xl/sharedStrings.xml", "<sst/>", true, 0xFFFFFFFFLL}}),
         shared::SheetTooLargeMessage()},
        // 1 MB of zeros that claims 1,000 bytes: never unpacked past its claim.
        {"understated.xlsx",
         CraftedZip({{"xl/workbook.xml", "<workbook/>"}, {"xl/worksheets/sheet1.xml", "<worksheet>" + zeros, true, 1000}}),
         shared::SheetDamagedMessage()},
        {"pastrow.xls", xlsDeclaring(65537, 4), shared::SheetRowsMessage(65536)},
        {"lastrow.xls", xlsDeclaring(65536, 4), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString file = write(c.name, c.bytes);
        shared::SheetReader r;
        r.setColumns(3);
        QString error;
        const bool opened = r.open(file, error);
        for (int row = 1; opened && row <= 3; ++row)
            r.row(row);
        if (opened)
            error = r.error();
        EXPECT_EQ(error, c.message);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(opened);
            EXPECT_FALSE(r.row(1).isEmpty());
        } else {
            EXPECT_TRUE(r.row(1).isEmpty());
            EXPECT_EQ(r.storedCells(), 0);
        }
    }
}

// The .xls path returns only the mapped columns too.
TEST_F(SheetLimits, LegacyWorkbookReadsTheMappedColumns)
{
    shared::SheetReader r;
    r.setColumns(2);
    QString error;
    ASSERT_TRUE(r.open(twinXls(), error)) << qPrintable(error);
    EXPECT_EQ(r.row(1), QStringList({"名称", "电话"}));
    EXPECT_EQ(r.row(3), QStringList({"1000", "13800138000"}));
}

} // namespace PRADOMI_TEST_FILE
