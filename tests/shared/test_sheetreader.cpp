// The spreadsheet reader: workbooks written by our own writer read back cell by cell, hand-made
// parts for what the writer never writes (booleans, inline strings, the 1904 date system, built-in
// date formats), the .xls twin, and workbooks that cannot be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/craftedbook.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A zip of stored members, enough for a hand-made workbook.
QByteArray storedZip(const QList<QPair<QString, QByteArray>>& members)
{
    QList<CraftedPart> parts;
    for (const auto& [name, data] : members)
        parts.append({name, data, false});
    return CraftedZip(parts);
}

// A short write counts as failure too. The file closes when f goes out of scope, so the bytes are
// in place before a reader opens the path.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The twin of the committed .xls fixture: text, numbers, a date and an empty cell (B2).
bool writeTwin(const QString& path)
{
    // The book's calls take the row first, then the column, both counted from 1. Cell (2, 2) is
    // skipped on purpose: that is the empty B2.
    XlsxBook book(path);
    lxw_format* date = book.format(XlsxStyle{.numFormat = QStringLiteral("yyyy-mm-dd")});
    book.text(1, 1, QStringLiteral("名称"));
    book.text(1, 2, QStringLiteral("电话"));
    book.text(1, 3, QStringLiteral("折扣"));
    book.text(1, 4, QStringLiteral("日期"));
    book.text(2, 1, QStringLiteral("张三(北京)"));
    book.number(2, 3, 0.85);
    // A date is stored as a plain day count, and the format passed along is what makes it one.
    // Without it the cell would read as 45292.
    book.number(2, 4, 45292, date);  // 2024-01-01
    book.number(3, 1, 1000);
    book.number(3, 2, 13800138000.0);
    // Eighteen digits are more than a double holds exactly, so this value has to be text to keep
    // its last digits.
    book.text(3, 3, QStringLiteral("110101199001011234"));
    book.number(3, 4, -2.5);
    QString error;
    return book.save(error);
}

// PRADOMI_SOURCE_DIR is joined to the next literal by the compiler, so it must expand to a string
// literal, not a variable.
QString dataFile(const char* name) { return QStringLiteral(PRADOMI_SOURCE_DIR "/tests/shared/data/") + QLatin1String(name); }

} // namespace

class SheetReaderTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. Each test has its own fixture object,
    // so file names cannot clash between tests.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(SheetReaderTest, OurWorkbookReadsAsTyped)
{
    const QString file = path("twin.xlsx");
    ASSERT_TRUE(writeTwin(file));
    shared::SheetReader r;
    QString error;
    ASSERT_TRUE(r.open(file, error)) << qPrintable(error);
    EXPECT_EQ(r.row(1), QStringList({"名称", "电话", "折扣", "日期"}));
    // The unwritten B2 comes back as an empty string, which keeps the list index equal to the
    // column minus one.
    EXPECT_EQ(r.row(2), QStringList({"张三(北京)", "", "0.85", "2024-01-01"}));
    EXPECT_EQ(r.row(3), QStringList({"1000", "13800138000", "110101199001011234", "-2.5"}));
    // A row past the data is an empty list and not an error, as the last check of this test
    // confirms.
    EXPECT_TRUE(r.row(4).isEmpty());
    EXPECT_EQ(r.cell(2, 1), QStringLiteral("张三(北京)"));
    EXPECT_TRUE(r.error().isEmpty());
}

// The .xls fixture was made from the twin by LibreOffice (tests/shared/data/README.md).
TEST_F(SheetReaderTest, LegacyWorkbookReadsAsItsTwin)
{
    // With the variable set, the twin is also saved to the path it holds, so that the fixture can
    // be made anew from it.
    if (const QByteArray out = qgetenv("PRADOMI_SHEET_TWIN"); !out.isEmpty())
        ASSERT_TRUE(writeTwin(QString::fromLocal8Bit(out)));
    const QString twin = path("twin.xlsx");
    ASSERT_TRUE(writeTwin(twin));
    shared::SheetReader x, l;
    QString error;
    ASSERT_TRUE(x.open(twin, error));
    ASSERT_TRUE(l.open(dataFile("sheettwin.xls"), error)) << qPrintable(error);
    // Row 4 lies past the data and must be empty in both readers.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(l.row(row), x.row(row)) << "row " << row;
}

TEST_F(SheetReaderTest, CellKindsAndDateSystems)
{
    // The sheet is found through its relationship: rId7 leads to worksheets/data.xml, so a reader
    // that relied on a customary sheet file name would fail here.
    const QByteArray workbook = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
        <workbookPr date1904="1"/><sheets><sheet name="A" sheetId="1" r:id="rId7"/></sheets></workbook>)";
    const QByteArray rels = R"(<Relationships><Relationship Id="rId7" Target="worksheets/data.xml"/></Relationships>)";
    // A cell's s attribute is an index into cellXfs, not a format id: s="2" leads to format 164.
    // Format 165 holds a d in [Red] and hours in its second section, yet 1.5 must stay a number.
    const QByteArray styles = R"(<styleSheet><numFmts count="2"><numFmt numFmtId="164" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>
        <numFmt numFmtId="165" formatCode="[Red]0.00;[h]:mm"/></numFmts>
        <cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>)";
    // The second string is split into two runs that must be joined, while the phonetic text in rPh
    // must be left out: 乙丙, without yi.
    const QByteArray shared = R"(<sst><si><t>甲</t></si><si><r><t>乙</t></r><r><t>丙</t></r><rPh><t>yi</t></rPh></si></sst>)";
    // B1 and row 2 are absent, so positions have to come from the r attributes. D3 carries a time
    // of day (.75) that the date text drops.
    const QByteArray sheet = R"(<worksheet><sheetData>
        <row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c><c r="D1" t="inlineStr"><is><t>内联</t></is></c></row>
        <row r="3"><c r="A3" t="b"><v>1</v></c><c r="B3" t="b"><v>0</v></c><c r="C3" s="1"><v>0</v></c>
          <c r="D3" s="2"><v>43466.75</v></c><c r="E3" s="3"><v>1.5</v></c><c r="F3"><v>1.38001380001E10</v></c>
          <c r="G3" t="str"><v>式</v></c></row>
        </sheetData></worksheet>)";
    const QString file = path("kinds.xlsx");
    ASSERT_TRUE(writeFile(file, storedZip({{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels},
                                           {"xl/styles.xml", styles}, {"xl/sharedStrings.xml", shared},
                                           {"xl/worksheets/data.xml", sheet}})));
    shared::SheetReader r;
    QString error;
    ASSERT_TRUE(r.open(file, error)) << qPrintable(error);
    EXPECT_EQ(r.row(1), QStringList({"甲", "", "乙丙", "内联"}));
    EXPECT_TRUE(r.row(2).isEmpty());
    // 1904 system: serial 0 is 1904-01-01; 43466 days later is 2023-01-02.
    EXPECT_EQ(r.row(3), QStringList({"TRUE", "FALSE", "1904-01-01", "2023-01-02", "1.5", "13800138000.1", "式"}));
}

TEST_F(SheetReaderTest, UnreadableWorkbooksSayWhy)
{
    const QByteArray compound = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    // The expected message depends on the extension and the content together: the same zip is
    // damaged as .xlsx but of the wrong kind as .xls.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"list.csv", "a,b\n", shared::SheetKindMessage()},
        {"locked.xlsx", compound, shared::SheetProtectedMessage()},
        {"broken.xlsx", "PK\x03\x04 not really a zip", shared::SheetDamagedMessage()},
        {"nosheet.xlsx", storedZip({{"xl/workbook.xml", "<workbook/>"}}), shared::SheetDamagedMessage()},
        {"broken.xls", "plain text", shared::SheetDamagedMessage()},
        {"renamed.xls", storedZip({{"xl/workbook.xml", "<workbook/>"}}), shared::SheetKindMessage()},
    };
    for (const Case& c : cases) {
        const QString file = path(c.name);
        ASSERT_TRUE(writeFile(file, c.bytes));
        shared::SheetReader r;
        QString error;
        EXPECT_FALSE(r.open(file, error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
        // After a failed open the reader must still answer, with an empty row.
        EXPECT_TRUE(r.row(1).isEmpty());
    }
}

} // namespace PRADOMI_TEST_FILE
