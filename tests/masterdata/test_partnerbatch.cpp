// Customer and supplier batch entry: the row checks as tables of cases, the code tables that grow
// while rows are saved, the numbering and the one-transaction save; then the windows offscreen as
// the record editors open them: the grid, the keys, the row commands, the import and the save.
#include "partners_fixture.h"
#include "batchtemplate.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datepopup.h"
#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "masterdata/partnerbatch.h"
#include "masterdata/partnerboxes.h"
#include "masterdata/register.h"
#include "masterdata/tpartnerbat_f.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/formdriver.h"
#include "support/keypresses.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using masterdata::ClientBatchOptions;
using masterdata::SupplierBatchOptions;
using shared::BatchTable;

namespace {

BatchTable emptyTable(const QVector<shared::BatchColumn>& cols, int rows = 16)
{
    BatchTable t;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (const shared::BatchColumn& c : cols)
            row << (r == 0 ? c.title : QString());
        t.cells << row;
    }
    return t;
}

QString chinese(int n) { return QString(n, QChar(0x4e2d)); }

// The customer window with its pickers recorded instead of opened (the pickers are tested with
// the pickers).
class RecordingClientBat : public masterdata::TClientBat_F {
public:
    QList<int> picked;

protected:
    bool pickName(int col, const QString&, QString&) override
    {
        picked << col;
        return false;
    }
};

} // namespace

class PartnerBatch : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        SysPara.HideScore = QStringLiteral("N");
        SysPara.UseSupplyType = QStringLiteral("N");
        SysPara.EditionNo = '1';
    }
};

// The check of the customer rows: each case fills row 1 (and row 2) and names the cell refused
// with its message, or, passed, a cell and the value the check leaves in it.
TEST_F(PartnerBatch, ClientRowChecks)
{
    struct Case {
        const char* what;
        QList<QPair<int, QString>> cells;  // row 1
        bool hideScore;
        int col;
        QString expected;  // the message (refused) or the cell's value (passed)
        bool refused;
    };
    const QString name = QStringLiteral("客户甲");
    const QString card21(21, QLatin1Char('9'));
    const Case cases[] = {
        {"letters as discount", {{2, name}, {40, "abc"}}, false, 40, QStringLiteral("默认折扣率录入错误！"), true},
        {"discount with a comma", {{2, name}, {40, "1,000"}}, false, 40, QStringLiteral("1000"), false},
        {"empty discount", {{2, name}}, false, 40, QStringLiteral("0"), false},
        {"compact date", {{2, name}, {13, "20060102"}}, false, 13, QStringLiteral("2006-01-02"), false},
        {"empty date", {{2, name}}, false, 14, QStringLiteral("1900-01-01"), false},
        {"no date", {{2, name}, {14, "hello"}}, false, 14, TMVarsFormat::DateErrMsg, true},
        {"identity of 16", {{2, name}, {11, "1234567890123456"}}, false, 11, QStringLiteral("身份证号只能15位或18位！"), true},
        {"identity of 15", {{2, name}, {11, "123456789012345"}}, false, 11, QStringLiteral("123456789012345"), false},
        {"identity of 18", {{2, name}, {11, "12345678901234567X"}}, false, 11, QStringLiteral("12345678901234567X"), false},
        {"41 characters in 80 bytes", {{2, chinese(41)}}, false, 2, QStringLiteral("客户名称超长，最长80位！"), true},
        {"40 characters in 80 bytes", {{2, chinese(40)}}, false, 2, chinese(40), false},
        {"card too long", {{2, name}, {4, card21}}, false, 4, QStringLiteral("会员卡号超长，最长20位！"), true},
        {"hidden card not limited", {{2, name}, {4, card21}}, true, 4, card21, false},
    };
    for (const Case& c : cases) {
        ClientBatchOptions o;
        o.hideScore = c.hideScore;
        const shared::BatchCheckSpec spec = masterdata::ClientBatchCheck(o);
        BatchTable t = emptyTable(spec.columns);
        for (const auto& [col, text] : c.cells)
            t.set(1, col, text);
        const std::optional<Fault> f = shared::CheckBatchRows(t, spec);
        ASSERT_EQ(f.has_value(), c.refused) << c.what << ": " << qPrintable(f ? f->text : QString());
        if (f) {
            EXPECT_EQ(qMakePair(f->target.row, f->target.col), qMakePair(1, c.col)) << c.what;
            EXPECT_EQ(f->text, c.expected) << c.what;
        } else {
            EXPECT_EQ(t.at(1, c.col), c.expected) << c.what;
        }
    }
    // Row 1 without a name refuses even when later rows are filled.
    const shared::BatchCheckSpec spec = masterdata::ClientBatchCheck(ClientBatchOptions());
    BatchTable t = emptyTable(spec.columns);
    t.set(2, 2, name);
    const std::optional<Fault> f = shared::CheckBatchRows(t, spec);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->text, QStringLiteral("第一行必须输入客户！"));
    EXPECT_EQ(qMakePair(f->target.row, f->target.col), qMakePair(1, 2));
}

// Supplier rows: category and province required only with UseSupplyType; "0" an empty date; a
// later row refused past an empty one.
TEST_F(PartnerBatch, SupplierRowChecks)
{
    struct Case {
        bool typed;
        QList<QPair<int, QString>> row3;
        int col;
        QString message;
    } cases[] = {
        {true, {{2, "乙"}}, 4, QStringLiteral("供应商类别不能为空！")},
        {true, {{2, "乙"}, {4, "药厂"}}, 6, QStringLiteral("省份不能为空！")},
        {true, {{2, "乙"}, {4, "药厂"}, {6, "广东"}}, 0, QString()},
        {false, {{2, "乙"}}, 0, QString()},
        {false, {{2, "乙"}, {21, "十万"}}, 21, QStringLiteral("注册资金(万)录入错误！")},
        {false, {{2, "乙"}, {13, "1234567"}}, 13, QStringLiteral("邮编超长，最长6位！")},
    };
    for (const Case& c : cases) {
        SupplierBatchOptions o;
        o.supplyType = c.typed;
        const shared::BatchCheckSpec spec = masterdata::SupplierBatchCheck(o);
        BatchTable t = emptyTable(spec.columns);
        t.set(1, 2, QStringLiteral("甲"));
        t.set(1, 4, QStringLiteral("药厂"));
        t.set(1, 6, QStringLiteral("广东"));
        t.set(1, 28, QStringLiteral("0"));
        for (const auto& [col, text] : c.row3)
            t.set(3, col, text);
        const std::optional<Fault> f = shared::CheckBatchRows(t, spec);
        EXPECT_EQ(f ? f->target.col : 0, c.col) << qPrintable(c.message);
        if (f) {
            EXPECT_EQ(f->target.row, 3);
            EXPECT_EQ(f->text, c.message);
        }
        EXPECT_EQ(t.at(1, 28), QStringLiteral("1900-01-01"));
        EXPECT_EQ(t.at(1, 8), QStringLiteral("0"));
    }
}

// New codes: a province after 34 gets 35, its first cities 35001 and 35002, a city named twice is
// made once; the other tables the largest plus one; all in the save's transaction.
TEST_F(PartnerBatch, CodesGrowWithTheSave)
{
    ASSERT_TRUE(exec("insert into cProvince (Province_ID, Province_Name) values ('34', '旧省')"));
    ASSERT_TRUE(exec("insert into cProvince (Province_ID, Province_Name) values ('09', '九省')"));
    ASSERT_TRUE(exec("insert into cEnrollment (Enrollment_ID, Enrollment_Name) values ('05', '老会员')"));
    ASSERT_TRUE(exec("insert into cCardType (CardType_ID, CardType_Name) values (3, '金卡')"));
    ASSERT_TRUE(exec("delete from cCertifiType"));
    const auto cols = masterdata::ClientBatchColumns(ClientBatchOptions::current());
    BatchTable t = emptyTable(cols);
    const QStringList names{"一", "二", "三", "四"};
    for (int r = 1; r <= 4; ++r)
        t.set(r, 2, QStringLiteral("客户") + names.at(r - 1));
    t.set(1, 18, QStringLiteral("新省"));
    t.set(1, 20, QStringLiteral("新城"));
    t.set(2, 18, QStringLiteral("新省"));
    t.set(2, 20, QStringLiteral("二城"));
    t.set(3, 18, QStringLiteral("新省"));
    t.set(3, 20, QStringLiteral("新城"));
    t.set(4, 18, QStringLiteral("九省"));
    t.set(1, 22, QStringLiteral("新会员"));
    t.set(2, 22, QStringLiteral("老会员"));
    t.set(1, 32, QStringLiteral("银卡"));
    t.set(1, 50, QStringLiteral("护照"));
    ASSERT_TRUE(masterdata::SaveClientBatch(t, QStringLiteral("01"))) << qPrintable(msgs.last());
    EXPECT_EQ(value("select Province_ID || '/' || Province_Abbr from cProvince where Province_Name='新省'"), "35/XS");
    EXPECT_EQ(value("select count(*) from cCity where City_Name='新城'"), "1");
    EXPECT_EQ(value("select City_ID || '/' || Province_ID from cCity where City_Name='新城'"), "35001/35");
    EXPECT_EQ(value("select City_ID from cCity where City_Name='二城'"), "35002");
    EXPECT_EQ(value("select Enrollment_ID from cEnrollment where Enrollment_Name='新会员'"), "06");
    EXPECT_EQ(value("select CardType_ID from cCardType where CardType_Name='银卡'"), "4");
    EXPECT_EQ(value("select CertifiType_ID from cCertifiType where CertifiType_Name='护照'"), "1");
    EXPECT_EQ(value("select list(Province_ID || ':' || City_ID || ':' || Enrollment_ID, ',') from "
                    "(select Province_ID, City_ID, Enrollment_ID from aClient order by Client_ID)"),
              "35:35001:06,35:35002:05,35:35001:,09::");
    EXPECT_EQ(t.at(3, 19), "35001");

    // Supplier categories likewise, after the largest code.
    ASSERT_TRUE(exec("insert into cSupplyType (SupplyType_ID, SupplyType_Name) values ('07', '批发')"));
    SupplierBatchOptions o;
    o.supplyType = true;
    BatchTable s = emptyTable(masterdata::SupplierBatchColumns(o));
    s.set(1, 2, QStringLiteral("供甲"));
    s.set(1, 4, QStringLiteral("厂家"));
    s.set(1, 6, QStringLiteral("新省"));
    ASSERT_TRUE(masterdata::SaveSupplierBatch(s, o));
    EXPECT_EQ(value("select SupplyType_ID || '/' || Province_ID || '/' || SupplySelf_ID from cSupplierCom where SupplierCom_Name='供甲'"),
              "08/35/0835001");
    EXPECT_EQ(s.at(1, 7), "0835001");
}

// Customers numbered in row order after the category's largest (the walk-in and damage customers
// never counted); values bound, so an apostrophe is saved as typed; cards as typed.
TEST_F(PartnerBatch, ClientsNumberedInRowOrder)
{
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('U1', '01000007', '01', '老客户')"));
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('U1', 'gr001', '01', '散客')"));
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('U1', 'matebad001', '01', '报损')"));
    const auto spec = masterdata::ClientBatchCheck(ClientBatchOptions::current());
    BatchTable t = emptyTable(spec.columns);
    t.set(1, 2, QStringLiteral("O'Brien"));
    t.set(1, 4, QStringLiteral("VIP'7"));
    t.set(1, 40, QStringLiteral("1,000"));
    t.set(1, 57, QStringLiteral("20240305"));
    t.set(3, 2, QStringLiteral(" 张(三), "));
    t.set(3, 12, QStringLiteral("男"));
    t.set(4, 2, QStringLiteral("李四"));
    ASSERT_FALSE(shared::CheckBatchRows(t, spec).has_value());
    ASSERT_TRUE(masterdata::SaveClientBatch(t, QStringLiteral("01")));
    EXPECT_EQ(t.at(1, 1), "01000008");
    EXPECT_EQ(t.at(3, 1), "01000009");
    EXPECT_EQ(t.at(4, 1), "01000010");
    EXPECT_EQ(value("select Client_Name || '|' || Leaguer_Card || '|' || Input_Man1 || '|' || Card_Status || '|' || trim(Code_Status) "
                    "|| '|' || ClientType_ID from aClient where Client_ID='01000008'"),
              "O'Brien|VIP'7|张三|Y|使用|01");
    EXPECT_EQ(value("select Agio_Rate from aClient where Client_ID='01000008'").toDouble(), 1000.0);
    EXPECT_EQ(value("select Cn_Birth from aClient where Client_ID='01000008'").left(10), "2024-03-05");
    EXPECT_EQ(value("select Client_Name || '|' || Sex from aClient where Client_ID='01000009'"), "张(三),|男");
}

// Ten suppliers after 0300041 get 0300042 to 0300051 in row order, each with its own number.
TEST_F(PartnerBatch, SuppliersNumberedAfterTheLargest)
{
    ASSERT_TRUE(exec("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, SupplySelf_ID) "
                     "values ('U1', '0300041', '老供应商', '03', '001')"));
    SupplierBatchOptions o;
    BatchTable t = emptyTable(masterdata::SupplierBatchColumns(o), 12);
    for (int r = 1; r <= 10; ++r)
        t.set(r, 2, QStringLiteral("供应商%1").arg(r));
    ASSERT_FALSE(shared::CheckBatchRows(t, masterdata::SupplierBatchCheck(o)).has_value());
    ASSERT_TRUE(masterdata::SaveSupplierBatch(t, o));
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(t.at(r, 1), QStringLiteral("03%1").arg(41 + r, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(t.at(r, 7), QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')));  // the old one has no category
        EXPECT_EQ(value("select SupplierCom_Name || '/' || SupplySelf_ID || '/' || coalesce(SupplyType_ID, '-') from cSupplierCom "
                        "where SupplierCom_ID=?",
                        {t.at(r, 1)}),
                  QStringLiteral("供应商%1/%2/").arg(r).arg(t.at(r, 7)));
    }
}

// A failing row fails the whole save: no customer, no new code row, the failure shown once; the
// table as it was, so a second save inserts nothing twice.
TEST_F(PartnerBatch, FailedRowSavesNothing)
{
    const auto cols = masterdata::ClientBatchColumns(ClientBatchOptions::current());
    BatchTable t = emptyTable(cols);
    t.set(1, 2, QStringLiteral("甲"));
    t.set(1, 18, QStringLiteral("新省"));
    t.set(2, 2, QStringLiteral("乙"));
    t.set(2, 7, QString(70, QLatin1Char('1')));  // longer than the column: the insert fails
    const BatchTable before = t;
    EXPECT_FALSE(masterdata::SaveClientBatch(t, QStringLiteral("01")));
    EXPECT_EQ(value("select count(*) from aClient"), "0");
    EXPECT_EQ(value("select count(*) from cProvince where Province_Name='新省'"), "0");
    EXPECT_EQ(t.cells, before.cells);
    EXPECT_EQ(msgs.shown.size(), 1);
}

class PartnerBatchWindow : public PartnerBatch {
protected:
    void SetUp() override
    {
        PartnerBatch::SetUp();
        masterdata::registerMasterData();
        ASSERT_TRUE(dir.isValid());
        ::Setup.BakPath = dir.path();
    }

    std::unique_ptr<masterdata::TClientBat_F> clientWindow()
    {
        auto w = std::make_unique<masterdata::TClientBat_F>();
        w->eClientType_ID->setText(QStringLiteral("01"));
        w->eClientType_Name->setText(QStringLiteral("个人"));
        w->show();
        return w;
    }

    static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(w, &press);
    }
    static void enter(shared::TBatchEntryForm& w) { key(w.StringGrid1, Qt::Key_Return); }
    static QPair<int, int> at(shared::TBatchEntryForm& w) { return {w.StringGrid1->currentRow(), w.StringGrid1->currentColumn()}; }

    QString writeBook(const QList<QStringList>& rows)
    {
        const QString file = dir.filePath(QStringLiteral("book%1.xlsx").arg(++books));
        XlsxBook book(file);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    book.text(r + 1, c + 1, rows.at(r).at(c));
        QString error;
        EXPECT_TRUE(book.save(error));
        return file;
    }

    QTemporaryDir dir;
    int books = 0;
};

// The grid as set up: 16 rows, titles sizing the columns, the hidden columns; the record-number
// column never selected and hidden again after a mouse release.
TEST_F(PartnerBatchWindow, GridLaidOut)
{
    auto w = clientWindow();
    QTableWidget* g = w->StringGrid1;
    EXPECT_EQ(g->rowCount(), 16);
    EXPECT_EQ(g->columnCount(), 63);
    EXPECT_EQ(GridCell(g, 2, 0), QStringLiteral(" 客户名称 "));
    EXPECT_EQ(GridCell(g, 0, 15), "15");
    for (int c : {1, 17, 19, 21, 31, 33, 49, 43, 44, 45, 47})
        EXPECT_TRUE(g->isColumnHidden(c)) << c;
    EXPECT_FALSE(g->isColumnHidden(60));
    EXPECT_GE(g->columnWidth(5), 8 * 14);  // "   通讯地址   ": 14 bytes
    EXPECT_FALSE(w->btnOK->isEnabled());
    g->setCurrentCell(2, 1);
    EXPECT_NE(at(*w).second, 1);
    g->setColumnHidden(1, false);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(g->isColumnHidden(1));
}

// Enter: the key column moves on and defaults "性别" to "女"; a date expands and moves right (from
// 16 to 18); a code-name column opens its picker and skips its number column (34 one step, 50 two);
// an empty date opens the date picker. Double-click toggles "性别" and fills "生日历法".
TEST_F(PartnerBatchWindow, EnterChainAndToggles)
{
    auto w = std::make_unique<RecordingClientBat>();
    w->show();
    QTableWidget* g = w->StringGrid1;
    FormDriver driver;
    driver.whenModal<TPopDate_F>([](TPopDate_F* d) { QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection); });
    g->setCurrentCell(1, 2);
    enter(*w);
    EXPECT_EQ(at(*w), qMakePair(1, 2));  // empty name: stays
    SetGridCell(g, 2, 1, QStringLiteral("张三"));
    enter(*w);
    EXPECT_EQ(at(*w), qMakePair(1, 3));
    EXPECT_EQ(GridCell(g, 12, 1), QStringLiteral("女"));
    g->setCurrentCell(1, 13);
    SetGridCell(g, 13, 1, QStringLiteral("20060102"));
    enter(*w);
    EXPECT_EQ(GridCell(g, 13, 1), QStringLiteral("2006-01-02"));
    EXPECT_EQ(at(*w), qMakePair(1, 14));
    enter(*w);  // empty date: the date picker, cancelled: stays
    EXPECT_EQ(at(*w), qMakePair(1, 14));
    EXPECT_EQ(driver.pendingModals(), 0);
    g->setCurrentCell(1, 16);
    SetGridCell(g, 16, 1, QStringLiteral("2020-01-02"));
    enter(*w);
    EXPECT_EQ(at(*w), qMakePair(1, 18));
    enter(*w);
    EXPECT_EQ(at(*w), qMakePair(1, 20));
    g->setCurrentCell(1, 34);
    enter(*w);
    EXPECT_EQ(at(*w), qMakePair(1, 35));
    g->setCurrentCell(1, 50);
    enter(*w);
    EXPECT_EQ(at(*w), qMakePair(1, 52));
    EXPECT_EQ(w->picked, (QList<int>{18, 34, 50}));  // the pickers opened

    g->setCurrentCell(2, 12);
    const QStringList toggles{QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("男")};
    for (const QString& expected : toggles) {
        w->StringGrid1DblClick();
        EXPECT_EQ(GridCell(g, 12, 2), expected);
    }
    EXPECT_EQ(GridCell(g, 56, 2), QStringLiteral("阳历"));
}

// Key filters per role: "性别" takes nothing, the discount only number keys, a date only date keys
// and at most 10 characters; the row numbers nothing.
TEST_F(PartnerBatchWindow, KeyFilters)
{
    auto w = clientWindow();
    QTableWidget* g = w->StringGrid1;
    struct Case {
        int col;
        QString cell;
        QString typed;
        bool kept;
    } cases[] = {
        {12, "", "x", false}, {40, "", "a", false}, {40, "1.5", ".", false}, {40, "1", "5", true},
        {13, "", "a", false}, {13, "", "2", true},  {13, "2006-01-02x", "1", false}, {3, "", "a", true},
    };
    for (const Case& c : cases) {
        g->setCurrentCell(1, c.col);
        SetGridCell(g, c.col, 1, c.cell);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
        QApplication::sendEvent(g, &press);
        bool editing = false;
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            editing = editing || e->isVisible();
        EXPECT_EQ(editing, c.kept) << c.col << " " << qPrintable(c.typed);
        if (editing)
            g->setCurrentCell(2, 2);  // closes the editor
    }
}

// Alt+Insert pops the insert menu (before, after); Alt+Delete asks first; help; F5 only while save
// is enabled; the close question.
TEST_F(PartnerBatchWindow, RowCommandsHelpAndClose)
{
    auto w = clientWindow();
    QTableWidget* g = w->StringGrid1;
    key(g, Qt::Key_F5);
    key(w.get(), Qt::Key_F5);
    EXPECT_TRUE(msgs.shown.isEmpty());  // save disabled: nothing
    w->StringGrid1Enter();
    SetGridCell(g, 2, 1, QStringLiteral("甲"));
    SetGridCell(g, 2, 2, QStringLiteral("乙"));
    g->setCurrentCell(2, 2);
    key(g, Qt::Key_Insert, Qt::AltModifier);
    EXPECT_TRUE(w->SMPopupMenuBtn->isVisible());
    w->SMPopupMenuBtn->close();
    w->NInsertBefore->trigger();
    EXPECT_EQ(g->rowCount(), 17);
    EXPECT_EQ(GridCell(g, 2, 3), QStringLiteral("乙"));
    g->setCurrentCell(3, 2);
    w->NInsertAfter->trigger();
    EXPECT_EQ(g->rowCount(), 18);
    EXPECT_EQ(GridCell(g, 2, 4), QString());
    msgs.answer(IDNO);
    key(g, Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要删除此行吗"));
    EXPECT_EQ(g->rowCount(), 18);

    w->btnHelpClick();
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("两种录入方式：")));
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n省份等代码列")));
    EXPECT_TRUE(msgs.last().endsWith(QStringLiteral("鼠标双击切换性别(男/女)\r\n")));

    // F5 with save enabled runs the save: the question, answered No.
    msgs.clear();
    msgs.answer(IDNO);
    key(w.get(), Qt::Key_F5);
    EXPECT_EQ(msgs.last(), QStringLiteral("当前所有信息都将保存在：个人客户类别中，继续吗？"));
    EXPECT_TRUE(w->btnOK->isEnabled());

    msgs.answer(IDCANCEL);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(msgs.last(), QStringLiteral("数据尚未保存，要保存吗？"));
    msgs.answer(IDNO);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value("select count(*) from aClient"), "0");
}

// The template written and read back; a filled workbook imported by position into the visible
// columns, stripped of ' ( ) , ; four empty first cells passed over, five ending; the questions.
// The template each window writes comes back as filled, its row numbers kept.
TEST_F(PartnerBatchWindow, FilledTemplatesImportAsFilled)
{
    auto clients = clientWindow();
    EXPECT_TRUE(noWrongCells(BatchTemplateRoundTrip(*clients, dir.filePath(QStringLiteral("clients.xlsx")), msgs)));
    masterdata::TSupplierBat_F suppliers;
    suppliers.show();
    EXPECT_TRUE(noWrongCells(BatchTemplateRoundTrip(suppliers, dir.filePath(QStringLiteral("suppliers.xlsx")), msgs)));
    clients->btnOK->setEnabled(false);
    suppliers.btnOK->setEnabled(false);
}

TEST_F(PartnerBatchWindow, TemplateAndImportRoundTrip)
{
    auto w = clientWindow();
    QTableWidget* g = w->StringGrid1;
    const QString tpl = dir.filePath(QStringLiteral("客户信息Excel模板.xlsx"));
    WriteBatchTemplate(*w, tpl, msgs);
    shared::SheetReader r;
    QString error;
    ASSERT_TRUE(r.open(tpl, error)) << qPrintable(error);
    // Every shown column from the row numbers on, titles trimmed, hidden columns skipped.
    QStringList titles = r.row(1);
    EXPECT_EQ(titles.value(0), QString());
    EXPECT_EQ(titles.value(1), QStringLiteral("客户名称"));
    EXPECT_EQ(titles.value(2), QStringLiteral("客户属性"));
    EXPECT_EQ(titles.value(4), QStringLiteral("通讯地址"));
    EXPECT_EQ(r.cell(2, 1), QStringLiteral("1"));

    // Filled as the template stands, its row numbers kept: read from the name on.
    QList<QStringList> rows{titles};
    rows << QStringList{"1", "王'五", "(会员)", "VIP001", "北京,海淀", "100000", "13800138000"};
    rows << QStringList{"2", "", "空名行"};
    for (int i = 0; i < 3; ++i)  // with the row above, four empty names
        rows << QStringList{QString::number(i + 3)};
    rows << QStringList{"6", "赵六"};
    for (int i = 0; i < 5; ++i)
        rows << QStringList{QString::number(i + 7)};
    rows << QStringList{"12", "不读"};
    const QString book = writeBook(rows);
    msgs.clear();
    msgs.answer(IDYES);
    w->ImportFile(book);
    EXPECT_TRUE(msgs.last().endsWith(QStringLiteral("标题的顺序为：") + shared::BatchTitleList(w->Columns())));
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("当前要导入的是：个人客户类别。")));
    EXPECT_EQ(g->rowCount(), 7);  // rows 1..6 read
    EXPECT_EQ(GridCell(g, 2, 1), QStringLiteral("王五"));
    EXPECT_EQ(GridCell(g, 3, 1), QStringLiteral("会员"));
    EXPECT_EQ(GridCell(g, 5, 1), QStringLiteral("北京海淀"));
    EXPECT_EQ(GridCell(g, 7, 1), QStringLiteral("13800138000"));
    EXPECT_EQ(GridCell(g, 3, 2), QStringLiteral("空名行"));
    EXPECT_EQ(GridCell(g, 2, 6), QStringLiteral("赵六"));
    EXPECT_EQ(w->lRowCount->text(), QStringLiteral("共有6条记录"));
    EXPECT_TRUE(w->Imported);

    // The save asks its question, then the imported one once; No leaves save disabled.
    msgs.clear();
    msgs.answer(IDYES);
    msgs.answer(IDNO);
    w->btnOKClick();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("当前所有信息都将保存在：个人客户类别中，继续吗？"),
                                         QStringLiteral("请仔细检查各列的标题与数据是否一致？继续保存吗？")}));
    EXPECT_FALSE(w->btnOK->isEnabled());
    w->StringGrid1Enter();
    msgs.answer(IDYES);
    w->btnOKClick();
    EXPECT_EQ(value("select list(Client_ID || ':' || Client_Name, ',') from (select * from aClient order by Client_ID)"),
              "01000001:王五,01000002:赵六");
    EXPECT_FALSE(w->isVisible());  // closed after the complete save
}

// With HideScore the third sheet column fills "通讯地址"; a file that is no workbook leaves an
// empty grid that can still be used.
TEST_F(PartnerBatchWindow, ImportSkipsHiddenColumnsAndRefusesBadFiles)
{
    SysPara.HideScore = QStringLiteral("Y");
    auto w = clientWindow();
    QTableWidget* g = w->StringGrid1;
    msgs.answer(IDYES);
    w->ImportFile(writeBook({{"t"}, {"甲", "属性", "地址", "邮编"}}));
    EXPECT_EQ(GridCell(g, 5, 1), QStringLiteral("地址"));
    EXPECT_EQ(GridCell(g, 6, 1), QStringLiteral("邮编"));

    const QString bad = dir.filePath(QStringLiteral("客户.txt"));
    ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("x"), bad));
    msgs.clear();
    msgs.answer(IDYES);
    w->ImportFile(bad);
    EXPECT_EQ(msgs.last(), shared::SheetKindMessage());
    EXPECT_EQ(g->rowCount(), 16);
    EXPECT_EQ(GridCell(g, 2, 1), QString());
    EXPECT_TRUE(w->btnXLSIn->isEnabled());
    EXPECT_FALSE(w->Imported);

    // Cancel in the file dialog and No to the import question change nothing.
    SetGridCell(g, 2, 1, QStringLiteral("留着"));
    FormDriver driver;
    driver.whenModal<QFileDialog>([](QFileDialog* dlg) { QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection); });
    msgs.clear();
    w->btnXLSInClick();
    EXPECT_TRUE(msgs.shown.isEmpty());
    msgs.answer(IDNO);
    w->ImportFile(writeBook({{"t"}, {"甲"}}));
    EXPECT_EQ(GridCell(g, 2, 1), QStringLiteral("留着"));
}

// A refused check selects the offending cell; the record editors' buttons open the windows.
TEST_F(PartnerBatchWindow, RefusalSelectsCellAndEditorsOpenWindows)
{
    auto w = clientWindow();
    SetGridCell(w->StringGrid1, 2, 1, QStringLiteral("甲"));
    SetGridCell(w->StringGrid1, 2, 3, QStringLiteral("丙"));
    SetGridCell(w->StringGrid1, 11, 3, QStringLiteral("123"));
    w->StringGrid1Enter();
    w->btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("身份证号只能15位或18位！"));
    EXPECT_EQ(at(*w), qMakePair(3, 11));
    EXPECT_TRUE(w->btnOK->isEnabled());

    QStringList opened;
    const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
        opened << window->metaObject()->className() + QStringLiteral(":") + window->windowTitle();
        if (auto* c = qobject_cast<masterdata::TClientBat_F*>(window))
            opened << c->eClientType_ID->text() + c->eClientType_Name->text();
        return 0;
    });
    masterdata::OpenPartnerBatch("TClientBat_F", QStringLiteral("成批新建客户"), QStringLiteral("03"), QStringLiteral("单位"));
    masterdata::OpenPartnerBatch("TSupplierBat_F", QStringLiteral("成批新建供应商"));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(opened, (QStringList{"masterdata::TClientBat_F:成批新建客户", "03单位", "masterdata::TSupplierBat_F:成批新建供应商"}));
}

// The batch-entry grid takes Alt+Delete and Alt+Insert; the other Alt keys pass the grid and its
// cell editor on to the window (button mnemonics) and never reach a cell.
TEST_F(PartnerBatch, AltKeysPassTheGridAndItsEditor)
{
    masterdata::registerMasterData();
    masterdata::TClientBat_F w;
    w.eClientType_ID->setText(QStringLiteral("01"));
    w.eClientType_Name->setText(QStringLiteral("个人"));
    w.show();
    QTableWidget* g = w.StringGrid1;
    g->setCurrentCell(1, 3);
    for (const Qt::Key k : {Qt::Key_S, Qt::Key_X, Qt::Key_A})
        EXPECT_FALSE(sendAltKey(g, k)) << k;
    EXPECT_EQ(GridCell(g, 3, 1), QString());
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            editor = e;
    EXPECT_EQ(editor, nullptr) << "no editor opened by an Alt key";

    // A key typed opens the cell's editor; an Alt key sent to the editor leaves its text alone.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(g, &typed);
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    const QString before = editor->text();
    EXPECT_FALSE(sendAltKey(editor, Qt::Key_S));
    EXPECT_EQ(editor->text(), before);
    w.btnOK->setEnabled(false);  // no close question
}

} // namespace PRADOMI_TEST_FILE
