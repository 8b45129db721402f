// The outpatient appointment sheet: its weeks, checks, load and save against the database, and the
// window offscreen from the menu (the opening week, refused weeks, save and reload, the over-long
// cell, the cell drawing, the grid keys, the spreadsheet export and the doctor's recent list).
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/prebook.h"
#include "clinic/tprebook_f.h"
#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/listchooser.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/savedialog.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace clinic;

namespace {

// The ISO text serves both as the system's date strings and in the expectations, so a failed
// comparison prints a readable day.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Sixteen rows of a sheet, two of them filled.
PreBookSheet twoFilledRows()
{
    // Indexes here count from 0, while the grid and RowNo count from 1: rows[0][6] is Sunday of
    // row 1 and rows[4][2] is Wednesday of row 5.
    PreBookSheet s;
    s.remark = QStringLiteral("周三下午停诊");
    // Every row gets its full width of empty cells first, because the assignments below index into
    // them and a Qt list does not grow on access.
    for (int r = 0; r < 16; ++r)
        s.rows << QStringList(kPreBookDays, QString());
    s.rows[0][0] = QStringLiteral("张三 9点");
    // The apostrophe would break or alter an SQL text into which the cell was pasted unquoted.
    s.rows[0][6] = QStringLiteral("O'Neil");
    s.rows[4][2] = QStringLiteral("李四 复诊");
    return s;
}

// Fixture for tests that call save and load directly. Members are built in the order declared, so
// msgs exists before the database is opened and outlives it.
class PreBookDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        // The same unit as in the keys of the tests and in the cComUnit row that the window
        // fixture inserts.
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }

    ScriptedMessages msgs;
    SchemaDatabase db;
};

// Adds the main window and the sheet window to the database fixture. A test has to call open()
// first, since w is null until then; w also turns null by itself once the form is deleted.
class PreBookWindow : public PreBookDb {
protected:
    void SetUp() override
    {
        PreBookDb::SetUp();
        // A fatal assertion leaves only the function it stands in, so the base SetUp returns here
        // even when it failed. Without this check the setup would carry on with a database that
        // did not open.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.EditionNo = '1';
        ASSERT_EQ(sqlrows::write(db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')"}), QString());
        // This Friday lies in week 53 of 2020, so a window opens on 2020-12-28 to 2021-01-03
        // unless the test sets another date before open().
        businessDate(QDate(2021, 1, 1));
    }
    void TearDown() override
    {
        // A test may have closed the window already, hence the check of w. The button has to go
        // off before the main window is destroyed below.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        main.reset();
    }
    static void businessDate(const QDate& d)
    {
        // The date and its two texts are set together so that code reading either form sees the
        // same day.
        TMVarsFormat::LogDateValue = d;
        TMVarsFormat::LogDate = TMVarsFormat::SysDate = dayText(d);
    }
    // Creates the main window on the first call and reuses it later, so a second call while the
    // sheet is open finds the same form. The result is null when no such form is open or it has
    // another type, which is why the tests assert on it.
    TPreBook_F* open()
    {
        if (!main) {
            main = std::make_unique<TMain_F>();
            main->show();
        }
        main->RunCommand(QStringLiteral("NPreBook"));
        w = qobject_cast<TPreBook_F*>(main->FindOpenForm(QStringLiteral("PreBook_F")));
        return w.data();
    }
    // The column comes first here and in setCell, whereas QTableWidget::setCurrentCell takes the
    // row first. Row 0 holds the day titles and column 0 the row numbers.
    QString cell(int col, int row) const { return GridCell(w->StringGrid1, col, row); }
    void setCell(int col, int row, const QString& text) { SetGridCell(w->StringGrid1, col, row, text); }
    void enterGrid()
    {
        w->StringGrid1->setFocus();
        // The handler is called directly, so entering the grid does not depend on a focus event
        // arriving offscreen.
        w->StringGrid1Enter();
    }
    QString emd() const { return ::Setup.AppPath + QStringLiteral("Pre_Doctor.emd"); }

    std::unique_ptr<TMain_F> main;
    QPointer<TPreBook_F> w;
};

} // namespace

TEST(PreBookWeeks, DatesFallInTheirIsoWeeks)
{
    struct Case {
        QDate date;
        int year, week;
        QDate monday;
    };
    // An ISO week belongs to the year that holds its Thursday. 2021-01-01 is a Friday whose
    // Thursday is 2020-12-31, so it counts to week 53 of 2020; 2024-12-30 is a Monday whose
    // Thursday is 2025-01-02, so it opens week 1 of 2025. The two Sundays check that a week ends
    // on Sunday and does not begin there.
    for (const Case& c : {Case{QDate(2021, 1, 1), 2020, 53, QDate(2020, 12, 28)},
                          Case{QDate(2024, 12, 30), 2025, 1, QDate(2024, 12, 30)},
                          Case{QDate(2011, 2, 6), 2011, 5, QDate(2011, 1, 31)},
                          Case{QDate(2026, 1, 1), 2026, 1, QDate(2025, 12, 29)},
                          Case{QDate(2027, 1, 3), 2026, 53, QDate(2026, 12, 28)}}) {
        const PreBookWeek w = PreBookWeekOf(c.date);
        const PreBookWeek expected{c.year, c.week, c.monday, c.monday.addDays(6)};
        EXPECT_EQ(w, expected) << dayText(c.date).toStdString();
        // The way back from year and week has to give the identical week, dates included, because
        // the window goes from a date to a week when it opens and from the two boxes to a week
        // afterwards.
        EXPECT_EQ(PreBookWeekAt(c.year, c.week), std::optional<PreBookWeek>(expected)) << dayText(c.date).toStdString();
    }
    // Week 53 only in a 53-week year; 54, 55 and 0 never.
    for (const auto& [year, week] : {std::pair{2021, 53}, std::pair{2025, 53}, std::pair{2020, 54}, std::pair{2026, 55},
                                     std::pair{2026, 0}})
        EXPECT_FALSE(PreBookWeekAt(year, week).has_value()) << year << " " << week;
    // The titles carry only the day of the month, in two digits, so a week across a month's end
    // runs from 31 to 01.
    EXPECT_EQ(PreBookDayTitles(QDate(2020, 12, 28)),
              QStringList({"周一(28号)", "周二(29号)", "周三(30号)", "周四(31号)", "周五(01号)", "周六(02号)", "周日(03号)"}));
}

TEST(PreBookRules, ChecksNamesCellLinesAndColours)
{
    const QList<QStringList> rows{QStringList(7, QString()), QStringList(7, QString())};
    // Takes row and column from 1, as the fault targets count them, and changes a copy, so the
    // shared empty rows stay empty for the next case.
    auto withCell = [&](int row, int col, const QString& text) {
        QList<QStringList> r = rows;
        r[row - 1][col - 1] = text;
        return r;
    };
    struct Case {
        PreBookInput in;
        QString text;
        FaultTarget target;
    };
    const QString ok = QString(100, QChar(0x4E2D));  // 100 Chinese characters: 200 bytes
    // The limit is 200 bytes, not 100 characters: 100 Chinese characters pass, the same text with
    // one x is 201 bytes and fails, and so do 201 Latin letters. A doctor of blanks counts as
    // empty, and a week that its year lacks points at the week box.
    for (const Case& c :
         {Case{{"", "5", "王医生", rows}, "年不能为空！", {"eYear"}}, Case{{"2011", "", "王医生", rows}, "周不能为空！", {"eWeek"}},
          Case{{"2011", "5", "  ", rows}, "医生不能为空！", {"ePre_Doctor"}},
          Case{{"2021", "53", "王医生", rows}, "年或周超出有效范围！", {"eWeek"}},
          Case{{"2011", "5", "王医生", withCell(2, 4, ok + QLatin1Char('x'))}, "超长，最长100个汉字！", {QString(), 2, 4}},
          Case{{"2011", "5", "王医生", withCell(1, 7, QString(201, QLatin1Char('a')))}, "超长，最长100个汉字！", {QString(), 1, 7}},
          Case{{"2011", "5", "王医生", withCell(2, 4, ok)}, QString(), {}}}) {
        // No fault is an empty optional; it is mapped to an empty text and a default target so
        // that the passing case fits the same table.
        const std::optional<Fault> f = CheckPreBookInput(c.in);
        EXPECT_EQ(f ? f->text : QString(), c.text);
        EXPECT_EQ(f ? f->target : FaultTarget{}, c.target) << c.text.toStdString();
    }
    EXPECT_EQ(PreBookExcelName(QStringLiteral("王医生"), 2011, 5), "预约单[王医生2011-5]");
    EXPECT_EQ(PreBookExcelWeekLine(*PreBookWeekAt(2011, 5)), "2011年 第 5周 日期 从2011-01-31至2011-02-06");
    EXPECT_EQ(PreBookCellLines(QStringLiteral("张三 9点 李四 10点")), QStringList({"张三", "9点", "李四", "10点"}));
    // The row bands on the colour value: 0x00BBGGRR less 10, as it is, plus 10.
    const QColor grid(100, 150, 200);
    // Red is the lowest byte of such a value, so for this colour only red moves: 100 becomes 90 in
    // rows 1 and 5, stays 100 in rows 6 and 10 and becomes 110 in row 11.
    EXPECT_EQ(QList<QColor>({PreBookCellBackground(grid, 1), PreBookCellBackground(grid, 5), PreBookCellBackground(grid, 6),
                             PreBookCellBackground(grid, 10), PreBookCellBackground(grid, 11)}),
              QList<QColor>({QColor(90, 150, 200), QColor(90, 150, 200), grid, grid, QColor(110, 150, 200)}));
    EXPECT_EQ(QList<QColor>({PreBookCellText(1), PreBookCellText(3), PreBookCellText(7)}),
              QList<QColor>({QColor(Qt::black), QColor(Qt::blue), QColor(Qt::darkGreen)}));
}

// Sixteen rows with two filled store sixteen, quotes and all, and load back as sixteen; a second
// save replaces the sheet and leaves other doctors', weeks' and units' sheets alone.
TEST_F(PreBookDb, SaveStoresEveryRowAndLoadsThemBack)
{
    const PreBookWeek week = *PreBookWeekAt(2020, 53);
    // The blanks around the name must not reach the table: the queries below look for the bare
    // name, and the load further down uses this same padded key.
    const PreBookKey key{QStringLiteral("01"), 2020, 53, QStringLiteral(" O'王医生 ")};
    ASSERT_TRUE(SavePreBookSheet(key, week, twoFilledRows())) << msgs.texts().join('|').toStdString();
    PreBookSheet other = twoFilledRows();
    other.rows.resize(2);
    // Each neighbour differs from the key in just one part, the week, the unit or the doctor, so a
    // delete that forgot one of them in its condition would remove that neighbour's rows.
    for (const PreBookKey& k : {PreBookKey{"01", 2020, 52, "O'王医生"}, PreBookKey{"02", 2020, 53, "O'王医生"},
                                PreBookKey{"01", 2020, 53, "李医生"}})
        ASSERT_TRUE(SavePreBookSheet(k, *PreBookWeekAt(k.year, k.week), other));

    // RowNo runs from 1 to 16 without regard to which rows are filled, and the rows carry the
    // Monday and Sunday of the week passed in.
    EXPECT_EQ(column("select count(*) || '|' || min(RowNo) || '|' || max(RowNo) || '|' || min(Begin_Date) || '|' || "
                     "max(End_Date) from gPreBook where ComUnit_ID='01' and Pre_Year='2020' and Pre_Week='53' and "
                     "Pre_Doctor='O''王医生'"),
              QStringList({"16|1|16|2020-12-28 00:00:00.0000|2021-01-03 00:00:00.0000"}));
    // The remark stands in row 1 and is empty in row 2, which is stored although nothing was
    // entered in it.
    EXPECT_EQ(column("select RowNo || '|' || W1 || '|' || W7 || '|' || Remark from gPreBook where Pre_Doctor='O''王医生' "
                     "and ComUnit_ID='01' and Pre_Week='53' and RowNo<3 order by RowNo"),
              QStringList({"1|张三 9点|O'Neil|周三下午停诊", "2|||"}));

    PreBookSheet loaded;
    ASSERT_TRUE(LoadPreBookSheet(key, loaded));
    EXPECT_EQ(loaded.rows, twoFilledRows().rows);
    EXPECT_EQ(loaded.remark, "周三下午停诊");

    // Three rows over sixteen show that the old rows go first: a save that only wrote over equal
    // row numbers would leave 16 in the count below.
    PreBookSheet shorter = twoFilledRows();
    shorter.rows.resize(3);
    shorter.remark.clear();
    ASSERT_TRUE(SavePreBookSheet(key, week, shorter));
    EXPECT_EQ(column("select ComUnit_ID || Pre_Year || '-' || Pre_Week || Pre_Doctor || ':' || count(*) from gPreBook "
                     "group by ComUnit_ID, Pre_Year, Pre_Week, Pre_Doctor order by 1"),
              QStringList({"012020-52O'王医生:2", "012020-53O'王医生:3", "012020-53李医生:2", "022020-53O'王医生:2"}));
    // loaded still holds the sixteen rows from before, so this also checks that a load emptying
    // nothing would be noticed. A sheet that does not exist is a success with no rows, not a
    // failure.
    ASSERT_TRUE(LoadPreBookSheet({"01", 2019, 1, "王医生"}, loaded));
    EXPECT_TRUE(loaded.rows.isEmpty());
    EXPECT_TRUE(loaded.remark.isEmpty());
}

// The delete and every insert are one transaction: a row the database refuses leaves the stored
// sheet whole.
TEST_F(PreBookDb, AFailingSaveStoresNothing)
{
    const PreBookWeek week = *PreBookWeekAt(2011, 5);
    const PreBookKey key{QStringLiteral("01"), 2011, 5, QStringLiteral("王医生")};
    ASSERT_TRUE(SavePreBookSheet(key, week, twoFilledRows()));
    PreBookSheet bad;
    for (int r = 0; r < 120; ++r)
        bad.rows << QStringList(kPreBookDays, QStringLiteral("新"));
    // The long text sits in row 111, so 110 good rows come before it. Without a transaction the
    // old sheet would be gone and those rows stored by the time the database refuses.
    bad.rows[110][3] = QString(201, QLatin1Char('x'));  // longer than the column
    EXPECT_FALSE(SavePreBookSheet(key, week, bad));
    EXPECT_FALSE(msgs.shown.isEmpty());
    // No condition is needed, as the table holds only this one sheet: the count and the old text
    // together show that neither the delete nor an insert remained.
    EXPECT_EQ(column("select count(*) || '|' || max(W1) from gPreBook"), QStringList({"16|张三 9点"}));
}

TEST_F(PreBookWindow, OpensOnTheWeekOfTheBusinessDateWithTheLastDoctor)
{
    {
        // The inner block closes the file, and so flushes it, before the window reads it.
        QFile f(emd());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The list is GBK text with one doctor per line, the latest first, so the window is
        // expected to open with the first of the two names.
        f.write(gbk::encode(QStringLiteral("王医生\r\n李医生\r\n")));
    }
    struct Case {
        QDate business;
        int year, week;
        QString begin, end, monday, sunday;
    };
    for (const Case& c : {Case{QDate(2021, 1, 1), 2020, 53, "2020-12-28", "2021-01-03", "周一(28号)", "周日(03号)"},
                          Case{QDate(2024, 12, 30), 2025, 1, "2024-12-30", "2025-01-05", "周一(30号)", "周日(05号)"}}) {
        // The date has to be set before open(), since the window takes its week from it when it is
        // created.
        businessDate(c.business);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(w->windowTitle(), "门诊预约单");
        EXPECT_EQ(QStringList({QString::number(w->eYear->value()), QString::number(w->eWeek->value()),
                               dayText(w->eBegin_Date->date()), dayText(w->eEnd_Date->date()), cell(1, 0), cell(7, 0),
                               w->ePre_Doctor->text()}),
                  QStringList({QString::number(c.year), QString::number(c.week), c.begin, c.end, c.monday, c.sunday,
                               "王医生"}));
        // Sixteen grid rows are the title row and fifteen sheet rows, and the eight columns are
        // the row number and seven days.
        EXPECT_EQ(w->StringGrid1->rowCount(), 16);
        EXPECT_EQ(w->StringGrid1->columnCount(), 8);
        EXPECT_EQ(w->StringGrid1->rowHeight(15), 50);
        EXPECT_FALSE(w->btnOK->isEnabled());
        TPreBook_F* first = w;
        EXPECT_EQ(open(), first);  // one window
        // The form must really be deleted before the next round; otherwise open() would find the
        // old window, still on the first date.
        w->close();
        FormDriver::flushDeletes();
    }
}

// Week 53 of a 52-week year and weeks 54 and 55 are refused: the dates and titles stay on the week
// shown, the boxes keep what was typed until they form a week again.
TEST_F(PreBookWindow, WeeksOutsideTheYearAreRefused)
{
    ASSERT_NE(open(), nullptr);
    // Each step starts from what the boxes kept: 2021/53, 2021/54, 2020/54 and 2020/55 are refused
    // in turn. The third fails only because the 54 was left standing after its refusal.
    for (const auto& [box, value] : {std::pair{"eYear", 2021}, std::pair{"eWeek", 54}, std::pair{"eYear", 2020},
                                     std::pair{"eWeek", 55}}) {
        msgs.clear();
        // setValue cuts a number to the range of the box and signals only a change, so the week
        // box has to allow 55 for the last step to bring its message.
        w->findChild<QSpinBox*>(QString::fromLatin1(box))->setValue(value);
        EXPECT_EQ(msgs.texts(), QStringList({"年或周超出有效范围！"})) << box << " " << value;
        EXPECT_EQ(QStringList({dayText(w->eBegin_Date->date()), cell(1, 0), cell(7, 0)}),
                  QStringList({"2020-12-28", "周一(28号)", "周日(03号)"}));
    }
    // The week goes first: 2020/5 is a valid week and 2011/5 after it too, whereas 2011 with the
    // 55 still in the box would be refused once more.
    w->eWeek->setValue(5);
    w->eYear->setValue(2011);
    EXPECT_EQ(QStringList({dayText(w->eBegin_Date->date()), dayText(w->eEnd_Date->date()), cell(1, 0), cell(7, 0)}),
              QStringList({"2011-01-31", "2011-02-06", "周一(31号)", "周日(06号)"}));
}

// The grid of sixteen rows with two filled saves every row and loads back as sixteen rows when the
// doctor is typed again; the doctor heads his recent list; a cleared doctor leaves the sheet shown.
TEST_F(PreBookWindow, SavedSheetLoadsBackPerDoctor)
{
    ASSERT_NE(open(), nullptr);
    w->ePre_Doctor->setText(QStringLiteral("王医生"));
    enterGrid();
    setCell(1, 1, QStringLiteral("张三 9点"));
    setCell(4, 2, QStringLiteral("李四"));
    w->eRemark->setPlainText(QStringLiteral("周三停诊"));
    QTest::keyClick(w, Qt::Key_F5);
    // The count is 15 because grid row 0 holds the titles; the empty rows are stored along with
    // the two filled ones.
    ASSERT_EQ(column("select count(*) from gPreBook where Pre_Doctor='王医生' and Pre_Year='2020' and Pre_Week='53'"),
              QStringList({"15"}))
        << msgs.texts().join('|').toStdString();
    EXPECT_FALSE(w->btnOK->isEnabled());
    QFile f(emd());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gbk::decodeFile(f.readAll()).startsWith(QStringLiteral("王医生")));

    // Changing the text is enough to load, without Enter or leaving the box.
    w->ePre_Doctor->setText(QStringLiteral("李医生"));  // nobody's sheet: an empty grid
    EXPECT_EQ(QStringList({cell(1, 1), w->eRemark->toPlainText()}), QStringList({"", ""}));
    w->ePre_Doctor->clear();
    EXPECT_EQ(cell(1, 1), "");
    w->ePre_Doctor->setText(QStringLiteral("王医生"));
    // Fifteen stored rows and the title row make sixteen again, and the last row still shows its
    // number 15.
    EXPECT_EQ(w->StringGrid1->rowCount(), 16);
    EXPECT_EQ(QStringList({cell(1, 1), cell(4, 2), cell(0, 15), w->eRemark->toPlainText()}),
              QStringList({"张三 9点", "李四", "15", "周三停诊"}));
    w->ePre_Doctor->clear();  // nothing loads without a doctor
    EXPECT_EQ(cell(1, 1), "张三 9点");

    // The box's button lists the recent doctors, newest first; the one chosen is loaded.
    w->ePre_Doctor->setText(QStringLiteral("李医生"));
    FormDriver d;
    // The answer is registered before the click, because the click opens a modal dialog and does
    // not return until it is closed. 李医生 was typed but never saved, so 王医生 still heads the list.
    d.whenModal<TcListEdit_F>([](TcListEdit_F* f) {
        EXPECT_EQ(f->ListBox1->item(0)->text(), "王医生");
        f->ListBox1->setCurrentRow(0);
        f->btnOK->click();
    });
    w->ePre_DoctorBtn->click();
    EXPECT_EQ(QStringList({w->ePre_Doctor->text(), cell(1, 1)}), QStringList({"王医生", "张三 9点"}));
}

TEST_F(PreBookWindow, OverLongCellIsRefusedWithTheCursorOnIt)
{
    ASSERT_NE(open(), nullptr);
    w->ePre_Doctor->setText(QStringLiteral("王医生"));
    enterGrid();
    setCell(1, 1, QStringLiteral("张三"));
    // 101 Chinese characters are 202 bytes in GBK, just over the limit of 200. The good cell in
    // row 1 must not be stored either.
    setCell(4, 3, QString(101, QChar(0x4E2D)));
    w->btnOKClick();
    EXPECT_EQ(msgs.texts(), QStringList({"超长，最长100个汉字！"}));
    // Row first here: setCell(4, 3) above is column 4 of row 3.
    EXPECT_EQ(QList<int>({w->StringGrid1->currentRow(), w->StringGrid1->currentColumn()}), QList<int>({3, 4}));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(column("select count(*) from gPreBook"), QStringList({"0"}));
}

// A cell of four words is drawn on four lines (a row made high enough to show them).
TEST_F(PreBookWindow, FourWordCellIsDrawnOnFourLines)
{
    ASSERT_NE(open(), nullptr);
    setCell(2, 1, QStringLiteral("张三 9点 李四 10点"));
    // Four lines of 16 pixels from 2 down end at 66, so a height of 90 leaves room in which a
    // fifth line would show.
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.initFrom(w->StringGrid1->viewport());
        option.widget = w->StringGrid1;
        option.rect = image.rect();
        // The highlight of a selected cell would change the colours that the ink test measures.
        option.state &= ~QStyle::State_Selected;
        // The model index takes row before column, so this is the cell filled by setCell(2, 1).
        w->StringGrid1->itemDelegate()->paint(&p, option, w->StringGrid1->model()->index(1, 2));
    }
    // Each 16-pixel line from 2 pixels down holds ink, and nothing lies below the fourth.
    auto inkIn = [&](int top, int bottom) {
        // Looks for one dark pixel from top up to but not including bottom, leaving out two pixels
        // at either side so that a border there is not taken for text.
        for (int y = top; y < bottom; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_EQ(QList<bool>({inkIn(2, 18), inkIn(18, 34), inkIn(34, 50), inkIn(50, 66), inkIn(66, image.height() - 1)}),
              QList<bool>({true, true, true, true, false}));
}

// Enter steps through the days and at Sunday of the last row adds a row; Alt+Delete deletes the
// row after its question.
TEST_F(PreBookWindow, EnterAndAltKeysEditTheRows)
{
    ASSERT_NE(open(), nullptr);
    w->activateWindow();
    enterGrid();
    // Saturday of the last row: the first Enter moves to Sunday, the second finds no day or row
    // left, appends row 16 and goes to its Monday.
    w->StringGrid1->setCurrentCell(15, 6);
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(QList<int>({w->StringGrid1->currentRow(), w->StringGrid1->currentColumn()}), QList<int>({15, 7}));
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(QList<int>({w->StringGrid1->rowCount(), w->StringGrid1->currentRow(), w->StringGrid1->currentColumn()}),
              QList<int>({17, 16, 1}));
    EXPECT_EQ(cell(0, 16), "16");
    setCell(1, 2, QStringLiteral("删掉"));
    w->StringGrid1->setCurrentCell(2, 1);
    // The answer has to be waiting before the key is sent, as the question is asked while the key
    // is handled.
    msgs.answer(IDYES);
    QTest::keyClick(w->StringGrid1, Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除此行吗"}));
    EXPECT_EQ(QList<int>({w->StringGrid1->rowCount()}), QList<int>({16}));
    // The row below has moved up into row 2 and is empty, so the marked row itself was removed.
    EXPECT_EQ(cell(1, 2), "");
}

// "存成Excel&E" proposes 预约单[<doctor><year>-<week>] and writes the workbook.
TEST_F(PreBookWindow, ExcelProposesTheDoctorAndWeek)
{
    ASSERT_NE(open(), nullptr);
    w->ePre_Doctor->setText(QStringLiteral("王医生"));
    w->eYear->setValue(2011);
    // The year alone gives 2011/53, which does not exist, so the week has to follow before the two
    // boxes name a valid week.
    w->eWeek->setValue(5);
    setCell(1, 1, QStringLiteral("张三"));
    const QString file = db.folder().file(QStringLiteral("sheet.xlsx"));
    // SavingAs gives back the name the dialog proposed, while the workbook goes to the path passed
    // in.
    EXPECT_EQ(SavingAs(file, [&] { w->btnExcel->click(); }), "预约单[王医生2011-5]");
    EXPECT_GT(QFileInfo(file).size(), 0);
}

// Closing with the grid entered asks: Cancel keeps the window, No closes without saving.
TEST_F(PreBookWindow, ClosingUnsavedAsks)
{
    ASSERT_NE(open(), nullptr);
    w->ePre_Doctor->setText(QStringLiteral("王医生"));
    enterGrid();
    setCell(1, 1, QStringLiteral("张三"));
    msgs.answer(IDCANCEL);
    w->btnExit->click();
    EXPECT_TRUE(w && w->isVisible());
    msgs.answer(IDNO);
    w->btnExit->click();
    // A closed form may be deleted only later, from the event loop; flushing lets w turn null
    // before it is checked.
    FormDriver::flushDeletes();
    EXPECT_FALSE(w);
    // The question comes once for each click, so the cancelled close did not mark the sheet as
    // saved.
    EXPECT_EQ(msgs.texts(), QStringList({"数据尚未保存，要保存吗？", "数据尚未保存，要保存吗？"}));
    EXPECT_EQ(column("select count(*) from gPreBook"), QStringList({"0"}));
}

} // namespace PRADOMI_TEST_FILE
