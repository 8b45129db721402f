// Customer follow-up visits on the embedded database, driven offscreen: the entry window's new,
// modify and delete, the numbering over every unit, the revisit-date check, a failed save, the
// due dates outside the repair edition, and the warning window: opened running by its launcher,
// its days ahead kept, its columns by edition, its export.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include "core/form/inputcheck.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "sales/clientvisit.h"
#include "sales/tclientvisit_f.h"
#include "sales/tclientvisitqry_f.h"
#include "sales/tclientvisitwarn_f.h"
#include "shared/launchers/querylauncher.h"
#include "shared/tools/excelexport.h"
#include <QCheckBox>
#include "salesfixture.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/pickerchoice.h"
#include "support/recordingshell.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Adds three ways into the visits on top of SalesDb: window() drives the entry form, visit()
// builds a record that a test saves without a form, and warned() runs the warning's SQL without
// its window, so the rules of the read are checked apart from the grid. The edition name is passed
// on to SalesDb.
class ClientVisits : public SalesDb {
protected:
    explicit ClientVisits(const QString& edition = QStringLiteral("pradomi")) : SalesDb(edition) {}

    // Add is pressed here so that the form is already in state 'A' and a test can fill it at once.
    // The caller owns the window, which goes when the test's pointer does.
    std::unique_ptr<TClientVisit_F> window()
    {
        auto w = std::make_unique<TClientVisit_F>();
        w->show();
        w->btnAdd->click();
        return w;
    }
    // The visit date is the day the tests treat as today. Without a second argument the revisit
    // date stays empty.
    static ClientVisit visit(const QString& client, const QString& revisit = QString())
    {
        ClientVisit v;
        v.clientId = client;
        v.visitMode = QStringLiteral("电话");
        // All six due dates fall on the tests' today on purpose: if a save outside the repair
        // edition kept them, every visit built here would turn up in the warning.
        v.dueDates = QStringList(6, QStringLiteral("2008-03-10"));
        v.reVisitDate = revisit;
        v.visitDate = QStringLiteral("2008-03-10");
        return v;
    }
    // Keeps the order of the rows, so comparing the result with a list also checks the sorting.
    // Trimming makes the comparison independent of padded codes.
    static QStringList clients(const TQueryModel& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.value(r, QStringLiteral("Client_ID")).toString().trimmed();
        return out;
    }
    // Today is a parameter, so the result does not hang on the clock. The unit is not: it comes
    // from the current unit at the time of the call. A failed open is reported with EXPECT because
    // an ASSERT cannot be used in a function that returns a value.
    QStringList warned(const QDate& today, int days)
    {
        TQueryModel m;
        const shared::SqlTerm read = ClientVisitWarnSql(today, days);
        EXPECT_TRUE(m.open(read.sql, read.values)) << qPrintable(m.errorText());
        return clients(m);
    }
};

// The warning window opened as the menu, the visit query and the login open it.
class VisitWarning : public ClientVisits {
protected:
    void SetUp() override
    {
        ClientVisits::SetUp();
        // A fixed width keeps the launched window independent of the screen the test runs on;
        // TearDown sets it back to 0 so that it does not leak into other tests.
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        // The failed-read and export tests leave the launched window open and hold only a plain
        // pointer to it, so it is closed here.
        if (TClientVisitWarn_F* w = open())
            w->close();
        // Closing only schedules the deletion. It has to be carried out before the base class
        // tears down, or the window would outlive the set-up it was opened in.
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
        ClientVisits::TearDown();
    }
    // The tests call the launcher without getting a window back from it, so the window is looked
    // up among the application's widgets. Null means that none exists.
    static TClientVisitWarn_F* open()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* v = qobject_cast<TClientVisitWarn_F*>(w))
                return v;
        return nullptr;
    }
    // Stands in for the main window's shell. The tests read busyShown after opening to see that
    // the busy display has been taken down again.
    RecordingShell shell;
};

// The same helpers under the repair edition, where the due dates are shown, saved and warned of.
class RepairVisits : public ClientVisits {
protected:
    RepairVisits() : ClientVisits(QStringLiteral("keltrix")) {}
    void SetUp() override
    {
        ClientVisits::SetUp();
        // Set after the base set-up, so that nothing done there can replace it. The value '4' is
        // what the column test below also treats as the repair edition.
        SysPara.EditionNo = '4';
    }
};

} // namespace

// One window takes one record through its states: 'A' for a new entry, 'E' for a change, 'D' for a
// delete and '0' when idle. The steps build on each other, so their order matters.
TEST_F(ClientVisits, NewModifyAndDeleteAskedOnce)
{
    auto w = window();
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(w->eIs_ReVisit->currentText(), QStringLiteral("否"));
    FormDriver::type(w->eClient_ID, QStringLiteral("C1"));
    EXPECT_EQ(w->pClient_Name->text(), QStringLiteral("张三"));
    w->eVisit_Mode->setText(QStringLiteral("上门"));
    w->eMatter_Advice->setPlainText(QStringLiteral("刹车异响\n已调整"));
    // Typed without separators; the row read back below shows it stored as 2008-03-20.
    w->eReVisit_Date->setText(QStringLiteral("20080320"));
    w->btnOK->click();
    EXPECT_EQ(one("select Client_ID || '|' || Visit_Mode || '|' || trim(Is_ReVisit) || '|' || cast(ReVisit_Date as date) || '|' "
                  "|| Input_Man from aClientVisit where List_No=1"),
              QStringLiteral("C1|上门|否|2008-03-20|ADMIN"));
    // The next visit starts at once, with the last values offered again.
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(w->eVisit_Mode->text(), QStringLiteral("上门"));
    EXPECT_EQ(w->eMatter_Advice->toPlainText(), QStringLiteral("刹车异响\n已调整"));
    // The save has opened a further new entry, which must be left before a record can be picked
    // for modification.
    w->btnCancel->click();

    // The click opens the picker and does not return until a choice is made, so the choice of
    // List_No 1 is prepared first and the click runs inside it.
    ChoosingInPicker("List_No", QStringLiteral("1"), [&] { w->btnModify->click(); });
    EXPECT_EQ(w->ch, QLatin1Char('E'));
    EXPECT_EQ(w->eClient_ID->text(), QStringLiteral("C1"));
    EXPECT_EQ(w->eReVisit_Date->text(), QStringLiteral("2008-03-20"));
    w->eRemark->setText(QStringLiteral("再联系"));
    // An emptied revisit date has to overwrite the stored 2008-03-20 with null rather than leave
    // it; the count through the view below checks this.
    w->eReVisit_Date->clear();
    w->btnOK->click();
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_EQ(one("select Remark || '|' || Input_Man from aClientVisit where List_No=1"), QStringLiteral("再联系|ADMIN"));
    // Read through the view because the warning depends on it too: dropping V_aClientVisit makes
    // that read fail.
    EXPECT_EQ(count("select count(*) from V_aClientVisit where List_No=1 and ReVisit_Date is null"), 1);

    // No keeps the visit and returns to idle; Yes deletes it. Each asks once.
    for (const int answer : {IDNO, IDYES}) {
        // Clearing in each pass lets the text check prove that this pass asked exactly once.
        msgs.clear();
        ChoosingInPicker("List_No", QStringLiteral("1"), [&] { w->btnDel->click(); });
        EXPECT_EQ(w->ch, QLatin1Char('D'));
        // The answer must be waiting before OK is pressed, since the question comes up within the
        // click. No runs first because the second pass still needs the record: the count is 1
        // after No and 0 after Yes.
        msgs.answer(answer);
        w->btnOK->click();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("确实要删除这条记录吗？")});
        EXPECT_EQ(w->ch, QLatin1Char('0'));
        EXPECT_EQ(count("select count(*) from aClientVisit"), answer == IDNO ? 1 : 0);
    }
}

TEST_F(ClientVisits, NumbersFollowOnOverEveryUnit)
{
    // Written straight into the table, past the save, so the next number has to take account of a
    // row that the numbering lock has not counted. Unit 01 then gets 8 and unit 03 gets 9,
    // although neither had a visit before.
    ASSERT_EQ(write({"insert into aClientVisit (ComUnit_ID, List_No, Client_ID) values ('02', 7, 'X1')"}), QString());
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("C1"))));
    // The save takes the unit of the new row from this global, not from the record passed in.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("03");
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("C3"))));
    EXPECT_EQ(column("select ComUnit_ID || ':' || List_No from aClientVisit order by List_No"),
              (QStringList{"02:7", "01:8", "03:9"}));
    // Both took the one numbering lock of every unit.
    EXPECT_EQ(one("select Lock_Count from sNoLock where ComUnit_ID='*' and Doc_Kind='CLIENTVISIT'"), QStringLiteral("2"));
}

TEST_F(ClientVisits, RefusedInputWritesNothingAndKeepsTheEntry)
{
    inputcheck::dateFormatMessage();
    struct Case {
        const char* client;
        const char* revisit;
        QString message;
    };
    // The first case leaves both fields empty and expects only the client message. The other two
    // give a client, so the date check is reached: 2008-13-45 has the right shape but is no date,
    // abc has not even the shape, and both get the same text.
    const Case cases[] = {
        {"", "", QStringLiteral("客户不能为空！")},
        {"C1", "2008-13-45", inputcheck::dateFormatMessage()},
        {"C1", "abc", inputcheck::dateFormatMessage()},
    };
    auto w = window();
    for (const Case& c : cases) {
        msgs.clear();
        w->eClient_ID->setText(QString::fromUtf8(c.client));
        w->eReVisit_Date->setText(QString::fromUtf8(c.revisit));
        w->btnOK->click();
        // Exactly one message per press: a refused field must not be followed by a second
        // complaint or by a database error.
        EXPECT_EQ(msgs.texts(), QStringList{c.message}) << c.revisit;
        EXPECT_EQ(w->ch, QLatin1Char('A'));
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_EQ(count("select count(*) from aClientVisit"), 0);
    }
    // A client code too long for the column: the save fails and the entry stays as typed.
    msgs.clear();
    // A quick form, left in the field on purpose. It goes through the failed save first and is
    // used again by the successful one below.
    w->eReVisit_Date->setText(QStringLiteral("s"));
    // The edit's own limit would cut the text before it reached the database. Raising it lets all
    // 20 characters through, so that the write itself fails.
    w->eClient_ID->setMaxLength(40);
    w->eClient_ID->setText(QStringLiteral("C1234567890123456789"));
    w->btnOK->click();
    // Only the fact that something was shown is checked, not its wording.
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->eClient_ID->text(), QStringLiteral("C1234567890123456789"));
    EXPECT_EQ(count("select count(*) from aClientVisit"), 0);
    // The quick forms of the date expand before the save.
    w->eClient_ID->setText(QStringLiteral("C1"));
    // Only the client has been corrected since the failed save, so this also proves that the date
    // entry survived it: the s is saved as 2008-03-10.
    w->btnOK->click();
    EXPECT_EQ(one("select cast(ReVisit_Date as date) from aClientVisit"), QStringLiteral("2008-03-10"));
}

TEST_F(ClientVisits, WarningListsTheUnitsVisitsDueWithinTheDays)
{
    // Outside the repair edition the due dates are saved empty, so today's visit is not warned of.
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("AHEAD3"), QStringLiteral("2008-03-13"))));
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("TODAY"), QStringLiteral("2008-03-10"))));
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("PAST"), QStringLiteral("2008-03-09"))));
    // Has neither a revisit date nor, once saved here, any due date, so nothing about it can fall
    // due.
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("NONE"))));
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("OTHER"), QStringLiteral("2008-03-11"))));
    // Back to unit 01 before reading, because the warning lists the current unit. OTHER, due on 11
    // March, would otherwise be the one listed for 5 and for 2 days.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // visit() filled Insure_Date with this very day, so a count of 0 shows that the save dropped
    // it.
    EXPECT_EQ(count("select count(*) from aClientVisit where cast(Insure_Date as date) = '2008-03-10'"), 0);

    const QDate today(2008, 3, 10);
    struct Case {
        int days;
        QStringList listed;
    };
    // Counted from 10 March, 5 days reach the 15th and take in AHEAD3 on the 13th, while 2 days
    // stop at the 12th. With 0 days today is still included. PAST, one day back, stays out in each
    // case.
    for (const Case& c : {Case{5, {"AHEAD3", "TODAY"}}, Case{2, {"TODAY"}}, Case{0, {"TODAY"}}})
        EXPECT_EQ(warned(today, c.days), c.listed) << c.days;
}

TEST_F(RepairVisits, DueDatesAreShownAndKeptInTheRepairEdition)
{
    auto w = window();
    EXPECT_TRUE(w->gbDueDates->isVisible());
    FormDriver::type(w->eClient_ID, QStringLiteral("C1"));
    // The fifth date edit is the one stored as Insure_Date. No revisit date is typed, so the
    // warning below can come only from a due date.
    w->dueDates[4]->setDate(QDate(2008, 3, 14));
    w->btnOK->click();
    EXPECT_EQ(one("select cast(Insure_Date as date) from aClientVisit"), QStringLiteral("2008-03-14"));
    // From 11 March the 14th is three days ahead: 2 days stop at the 13th, 3 days reach it, so the
    // last day counts as within the range.
    EXPECT_EQ(warned(QDate(2008, 3, 11), 2), QStringList());
    EXPECT_EQ(warned(QDate(2008, 3, 11), 3), QStringList{"C1"});
}

TEST_F(ClientVisits, DueDatesHiddenOutsideTheRepairEdition)
{
    auto w = window();
    // isHidden asks whether the group itself was hidden. Testing for not visible would also pass
    // if merely a parent were not shown.
    EXPECT_TRUE(w->gbDueDates->isHidden());
}

// Opened by its launcher with the run flag, the warning lists at once with the days of its file (5
// when the file gives nothing usable): a revisit 3 days ahead with 5 days, not with 2; a past one
// and another unit's never. The days typed are read again and go back into the file on close.
TEST_F(VisitWarning, RunsAtOnceWithTheDaysOfItsFile)
{
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("AHEAD3"), QStringLiteral("2008-03-13"))));
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("PAST"), QStringLiteral("2008-03-09"))));
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("OTHER"), QStringLiteral("2008-03-11"))));
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    struct Case {
        const char* name;
        const char* file;  // nullptr: none
        int days;
        int typed;
    };
    // Three unusable states of the file fall back to 5; only "2" is taken over. The typed value is
    // chosen to turn the result round: 5 lists AHEAD3 and 2 drops it, while in the last case 2
    // lists nothing and 400 brings it in.
    const Case cases[] = {
        {"no file", nullptr, 5, 2},
        {"not a number", "x", 5, 2},
        {"out of range", "20000", 5, 2},
        {"kept", "2", 2, 400},
    };
    const QStringList ahead{QStringLiteral("AHEAD3")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass ends with the window writing its days to this file, so it is removed first to
        // give every case its own starting point.
        QFile::remove(TClientVisitWarn_F::DaysFile());
        if (c.file)
            ASSERT_TRUE(TMVarsFiles::WriteTextFile(QString::fromLatin1(c.file), TClientVisitWarn_F::DaysFile()));
        shared::OpenClientVisitWarn(true);
        // The window is destroyed when it is left. A QPointer turns null then, which is checked
        // below; a plain pointer would dangle.
        QPointer<TClientVisitWarn_F> w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("客户回访预警"));
        EXPECT_EQ(w->eMaxDays->value(), c.days);
        EXPECT_EQ(clients(*w->query()), c.days >= 3 ? ahead : QStringList());
        // Export follows the rows: AHEAD3 is three days off, so 3 is the smallest number of days
        // that enables it.
        EXPECT_EQ(w->btnSave->isEnabled(), c.days >= 3);
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_TRUE(w->lStating->isHidden());
        EXPECT_FALSE(shell.busyShown);

        w->eMaxDays->setValue(c.typed);
        w->btnOK->click();
        EXPECT_EQ(clients(*w->query()), c.typed >= 3 ? ahead : QStringList());
        EXPECT_EQ(w->btnSave->isEnabled(), c.typed >= 3);
        w->btnExit->click();
        // The deletion is deferred, so the null check right after needs it carried out here.
        FormDriver::flushDeletes();
        EXPECT_TRUE(w.isNull());
        // A name left in the register would make a closed window still count as open.
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("ClientVisitWarn_F")));
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(TClientVisitWarn_F::DaysFile()), QString::number(c.typed));
    }
    // Across the four cases nothing was shown, so a missing or unusable file falls back to 5 days
    // silently.
    EXPECT_EQ(msgs.texts(), QStringList());
}

// A read that fails is shown; the window stays usable with nothing to export.
TEST_F(VisitWarning, AFailedReadLeavesTheWindowUsable)
{
    // Only the view goes; the table stays. The window can therefore be built as usual and fails
    // just when it reads.
    ASSERT_EQ(write({"drop view V_aClientVisit"}), QString());
    shared::OpenClientVisitWarn(true);
    TClientVisitWarn_F* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(msgs.shown.size(), 1) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_TRUE(w->lStating->isHidden());
    EXPECT_FALSE(w->btnSave->isEnabled());
    // The busy display has to be taken down on the failing path as well.
    EXPECT_FALSE(shell.busyShown);
}

// The six due dates are columns of the repair edition only; every column carries its caption.
TEST_F(VisitWarning, DueDateColumnsOnlyInTheRepairEdition)
{
    for (const char edition : {'1', '4'}) {
        SCOPED_TRACE(edition);
        // Set before the window is built, so that both its construction and the column step below
        // see the edition under test.
        SysPara.EditionNo = edition;
        TClientVisitWarn_F w;
        w.ApplyColumnVisibility();
        TDataGrid* g = w.dxDBGrid1;
        // Both editions have the same number of columns: the due dates are hidden, not left out.
        // The loop below relies on this when it looks up each field.
        ASSERT_EQ(g->columnCount(), ClientVisitFields().size());
        for (const shared::QueryField& f : ClientVisitFields()) {
            const int c = g->columnIndex(f.fieldName);
            EXPECT_EQ(g->columnCaption(c), f.caption);
            EXPECT_EQ(g->isColumnVisible(c), edition == '4' || !ClientVisitDueFields().contains(f.fieldName)) << f.fieldName;
        }
    }
}

// "存成EXCEL &A" proposes the caption and the business date and writes the list under the days
// ahead.
TEST_F(VisitWarning, ExportWritesTheList)
{
    ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), visit(QStringLiteral("AHEAD3"), QStringLiteral("2008-03-13"))));
    QStringList texts;
    // Notes the texts and then calls the export function itself, so a real file is still written.
    // Calling through the hook again would lead back into this stub.
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid* g, const QString& file, const QString& title,
                                                   const QString& subTitle, const QString& info, const QString& end) {
        texts = QStringList{title, subTitle, info, end};
        return shared::GridToExcel(g, file, title, subTitle, info, end);
    });
    // Opened with the run flag because btnSave is enabled only once the list holds a row.
    shared::OpenClientVisitWarn(true);
    TClientVisitWarn_F* w = open();
    ASSERT_NE(w, nullptr);
    const QString file = db.folder().file(QStringLiteral("warn.xlsx"));
    QString proposed;
    {
        FormDriver d;
        // The click on btnSave blocks in the file dialog until it is closed, so the steps that
        // operate the dialog have to be registered beforehand.
        d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Path and extension are removed to compare only the proposed name. If the name field
            // is not found the result is empty and the comparison after the block fails.
            proposed = name ? QFileInfo(name->text()).completeBaseName() : QString();
            dlg->selectFile(file);
            // accept is protected in QFileDialog, so it is called by name through the meta-object
            // system.
            QMetaObject::invokeMethod(dlg, "accept");
        });
        w->btnSave->click();
    }
    EXPECT_EQ(proposed, QStringLiteral("客户回访预警2008-03-10"));
    // The days in the info text come from the window, which opens with 5 when no usable file is
    // present.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("客户回访预警"), QString(), QStringLiteral("提前5天预警"),
                                  QStringLiteral("    表格结束")}));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST_F(ClientVisits, QueryListsTheUnitsVisitsInTheDateRange)
{
    // The range used below runs from 1 to 10 March. IN2 lies on its last day and must be found,
    // LATE is one day past it, and OTHER is inside the range but belongs to unit 02.
    for (const auto& [unit, client, date] : {std::tuple{"01", "IN1", "2008-03-05"}, std::tuple{"01", "IN2", "2008-03-10"},
                                             std::tuple{"01", "LATE", "2008-03-11"}, std::tuple{"02", "OTHER", "2008-03-06"}}) {
        TDBVarUnit::CurComUnit_ID = QString::fromLatin1(unit);
        ClientVisit v = visit(QString::fromLatin1(client));
        v.visitDate = QString::fromLatin1(date);
        ASSERT_TRUE(SaveClientVisit(QLatin1Char('A'), v));
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    TClientVisitQry_F w;
    w.show();
    w.cbDate->setChecked(true);
    w.eBeginDate->setDate(QDate(2008, 3, 1));
    w.eEndDate->setDate(QDate(2008, 3, 10));
    // Turns the date fields into the query's condition, so it has to come after they are set and
    // before RunQuery.
    w.AddCondition();
    ASSERT_TRUE(w.RunQuery());
    QStringList ids;
    for (int r = 0; r < w.query()->rowCount(); ++r)
        ids << w.query()->value(r, QStringLiteral("Client_ID")).toString().trimmed();
    // Sorted because this test is about which visits are found, not their order.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"IN1", "IN2"}));
    // The repair edition's columns stay hidden elsewhere.
    w.ApplyColumnVisibility();
    TDataGrid* g = w.findChild<TDataGrid*>();
    ASSERT_NE(g, nullptr);
    for (const char* field : {"Insure_Date", "Car_No"})
        EXPECT_FALSE(g->isColumnVisible(g->columnIndex(QString::fromLatin1(field)))) << field;
    EXPECT_TRUE(g->isColumnVisible(g->columnIndex(QStringLiteral("Visit_Date"))));
}

} // namespace PRADOMI_TEST_FILE
