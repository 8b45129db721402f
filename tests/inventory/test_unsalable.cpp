// The slow-moving goods warning: the computation over lots and the sales drawn from them, by unit,
// period and threshold; the window opened by its launcher (also the login's hook), its two
// threshold files, and a close while it computes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>

#include <functional>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/tqryunsalable_f.h"
#include "inventory/unsalable.h"
#include "shared/launchers/querylauncher.h"
#include "inventorysession.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::TQryUnSalable_F;

namespace {

// The remaining stock of a lot is in minus out: G1's first lot, 104 in and 4 out, has 100 left.
// The list number is used twice, so lot 1 also gets the receipt number RK1, and a sale can name it
// by either. Store 1 and supplier S1 are fixed.
QString lot(const char* unit, int list, const char* goods, const char* batch, double in, double out, const char* date)
{
    return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, Batch_No, "
                          "In_Num, Out_Num, In_Date, Supplier_Com) values ('%1', %2, 'RK%2', '%3', 1, '%4', %5, %6, '%7', 'S1')")
        .arg(QLatin1String(unit)).arg(list).arg(QLatin1String(goods)).arg(QLatin1String(batch)).arg(in).arg(out)
        .arg(QLatin1String(date));
}

// Ties a sale to its lot through both the list number and the RK number that lot() builds from it.
// It inserts only the sale row, so a lot's out figure must already include its sales: G6's 11 out
// are its sales of 10 and 1. The arguments fill the markers as quantity, date, lot, which is not
// the order of the parameters.
QString sale(const char* unit, int order, const char* goods, int fromList, double num, const char* date)
{
    return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, "
                          "PerOut_Num, PerOut_Date, outList_No, OutInWare_No) values ('%1', %2, 'CK%2', 1, '%3', 1, %4, "
                          "'%5', %6, 'RK%6')")
        .arg(QLatin1String(unit)).arg(order).arg(QLatin1String(goods)).arg(num).arg(QLatin1String(date)).arg(fromList);
}

// Business date 2026-12-14, store 1 of unit 01. G5's later lot and G7's second batch hold the sales
// of their groups; unit 02 holds a lot with the same number as G1's, sold from heavily.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '阿司匹林', '100mg', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '华东医药')",
    lot("01", 1, "G1", "", 104, 4, "2026-10-01"),
    lot("01", 2, "G2", "", 105, 5, "2026-10-01"),
    lot("01", 3, "G3", "", 10, 0, "2026-10-01"),
    lot("01", 4, "G5", "", 50, 0, "2026-09-01"),
    lot("01", 5, "G5", "", 56, 6, "2026-10-15"),
    lot("01", 6, "G6", "", 111, 11, "2026-10-01"),
    lot("01", 7, "G7", "B1", 100, 0, "2026-10-01"),
    lot("01", 8, "G7", "B2", 100, 20, "2026-10-01"),
    lot("01", 9, "G8", "", 5, 5, "2026-10-01"),
    lot("02", 1, "G1", "", 50, 40, "2026-10-01"),
    lot("02", 2, "G4", "", 10, 0, "2026-10-01"),
    sale("01", 1, "G1", 1, 2, "2026-12-14"),
    sale("01", 2, "G1", 1, 2, "2026-11-14"),
    sale("01", 3, "G2", 2, 5, "2026-12-01"),
    sale("01", 4, "G5", 5, 6, "2026-12-01"),
    sale("01", 5, "G6", 6, 10, "2026-11-01"),
    sale("01", 6, "G6", 6, 1, "2026-12-01"),
    sale("01", 7, "G7", 8, 20, "2026-12-01"),
    sale("02", 1, "G1", 1, 40, "2026-12-01"),
};

// "goods batch remain sold percent" of the list.
QStringList listRows(TQueryModel* m)
{
    // Each row becomes one string with single spaces between cells, so an empty batch shows as two
    // spaces in a row, as in "G1  100 4 4.00". Numbers appear in the model's display format.
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (const char* f : {"Material_ID", "Batch_No", "Remain_Num", "Sale_Num", "Sale_Percent"})
            cells << m->text(r, m->fieldIndex(QLatin1String(f))).trimmed();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// Searches every widget of the application, hidden ones included, and returns the first match. A
// window closed but not yet deleted can still be found, so the tests flush deletions before
// opening the next one.
TQryUnSalable_F* openWindow()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* u = qobject_cast<TQryUnSalable_F*>(w))
            return u;
    return nullptr;
}

} // namespace

// Each test gets a new database with kRows and a fixed business date, which makes the period
// limits and the proposed file names predictable. The date, operator and launcher width are
// process-wide, so SetUp sets them again for every test.
class UnSalable : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInventorySession(db, kRows);
        // The date is held both as a value and as text, and the two must name the same day: the
        // text form is what the expected export names end with.
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        // An ASSERT that fails leaves its test at once, possibly with the window still open. It is
        // closed and its deletion flushed here, while the database, messages and shell still
        // exist, because the fixture's members are destroyed only after TearDown.
        if (QWidget* w = openWindow())
            w->close();
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
    }

    // Declared first, so it is built before the message script and the shell and destroyed after
    // them.
    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// Which groups are slow-moving by period and threshold: sales count from the group's own lots
// (every lot of the goods, batch and store), within the days up to and including the business date,
// of the current unit only; no sales lists 0; threshold 0 lists nothing.
TEST_F(UnSalable, ListsGroupsBelowThreshold)
{
    // The rows are written in the order the list returns them, because they are compared as a
    // whole and not as a set.
    struct Case {
        const char* name;
        int days, percent;
        QStringList rows;
    };
    // The percentage is sales divided by what remains, not by what came in: G1 sold 4 against 100
    // left, giving 4.00. Its sale of 2026-11-14 lies exactly 30 days back and still counts. G2 at
    // 5.00 is missing at threshold 5, so the comparison is strict. G6 sold 1 within 30 days but 11
    // within 60, which takes it off the second list. G5 adds up two lots of 50 left and 6 sold,
    // giving 6.00.
    const QList<Case> cases = {
        {"30 days, 5 %", 30, 5, {"G1  100 4 4.00", "G3  10 0 0.00", "G6  100 1 1.00", "G7 B1 100 0 0.00"}},
        {"60 days, 5 %", 60, 5, {"G1  100 4 4.00", "G3  10 0 0.00", "G7 B1 100 0 0.00"}},
        {"30 days, 100 %", 30, 100,
         {"G1  100 4 4.00", "G2  100 5 5.00", "G3  10 0 0.00", "G5  100 6 6.00", "G6  100 1 1.00", "G7 B1 100 0 0.00",
          "G7 B2 80 20 25.00"}},
        {"threshold 0", 30, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const inventory::UnSalableResult r = inventory::ComputeUnSalable(k.days, k.percent, QDate(2026, 12, 14));
        EXPECT_EQ(r.outcome, inventory::UnSalableOutcome::Done);
        // Seven groups are counted whatever the period and threshold: G1, G2, G3, G5, G6 and the
        // two batches of G7. G8 has nothing left and is not among them, nor are the lots of unit
        // 02.
        EXPECT_EQ(r.groups, 7);
        EXPECT_EQ(r.listed, k.rows.size());
        TQueryModel m;
        // The list query is given the threshold but no period, so its sales figures rest on the
        // computation just run, and the two calls must stay in this order with the same
        // percentage.
        const shared::SqlTerm list = inventory::UnSalableListSql(k.percent);
        ASSERT_TRUE(m.open(list.sql, list.values)) << qPrintable(m.errorText());
        // The field index is looked up in the opened query, so the format can only be set after
        // open. Without it the percentages need not show the two decimals that the expected rows
        // carry.
        m.setDisplayFormat(m.fieldIndex(QStringLiteral("Sale_Percent")), QStringLiteral("0.00"));
        EXPECT_EQ(listRows(&m), k.rows);
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Opened through the login's hook it computes at once and lists; the thresholds come from their
// files (30 and 5 without them) and go back into them when the window closes.
TEST_F(UnSalable, WindowComputesOnOpeningAndKeepsItsThresholds)
{
    struct Case {
        const char* name;
        const char* daysFile;  // nullptr: no file
        const char* percentFile;
        int days, percent;
        QStringList rows;
    };
    // An empty file counts as no file and gives 30 and 5, while a stored 0 is kept as 0 and lists
    // nothing. With 60 days and 7 %, G2 at 5.00 and G5 at 6.00 join the list, and G6 at 11 % stays
    // out.
    const QList<Case> cases = {
        {"no files", nullptr, nullptr, 30, 5, {"G1  100 4 4.00", "G3  10 0 0.00", "G6  100 1 1.00", "G7 B1 100 0 0.00"}},
        {"empty files", "", "", 30, 5, {"G1  100 4 4.00", "G3  10 0 0.00", "G6  100 1 1.00", "G7 B1 100 0 0.00"}},
        {"saved", "60", "7", 60, 7, {"G1  100 4 4.00", "G2  100 5 5.00", "G3  10 0 0.00", "G5  100 6 6.00", "G7 B1 100 0 0.00"}},
        {"threshold 0", "30", "0", 30, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (auto [file, text] : {std::pair{TQryUnSalable_F::MaxDaysFile(), k.daysFile},
                                  std::pair{TQryUnSalable_F::MinPercentFile(), k.percentFile}}) {
            // The previous case left its own thresholds behind when its window closed, so both
            // files are removed first. A null text then leaves the file absent, while an empty one
            // creates an empty file.
            QFile::remove(file);
            if (text)
                ASSERT_TRUE(TMVarsFiles::WriteTextFile(QString::fromUtf8(text), file));
        }
        hooks::shared::OpenQryUnSalable();
        // The guarded pointer turns null when the window is deleted, which is how the end of the
        // case proves that closing also destroys it.
        QPointer<TQryUnSalable_F> w = openWindow();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("滞销商品预警"));
        EXPECT_EQ(w->eMaxDays->value(), k.days);
        EXPECT_EQ(w->eMinPercent->value(), k.percent);
        // No events are processed between the hook and these checks, so the computation and the
        // listing must be finished when the hook returns.
        EXPECT_EQ(listRows(w->query()), k.rows);
        EXPECT_EQ(w->btnSave->isEnabled(), !k.rows.isEmpty());
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_TRUE(w->lStating->isHidden());
        EXPECT_FALSE(shell.busyShown);
        // Progress has to reach 100 even in the case that lists nothing, and the busy display must
        // be gone by then.
        EXPECT_TRUE(shell.busySteps.contains(100));
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("QryUnSalable_F")));

        // Both values differ from the ones loaded, for example 45 and 6 after a start with 30 and
        // 5, so the files can only match if closing writes what the boxes hold at that moment.
        w->eMaxDays->setValue(45);
        w->eMinPercent->setValue(k.percent + 1);
        w->btnExit->click();
        FormDriver::flushDeletes();
        EXPECT_TRUE(w.isNull());
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("QryUnSalable_F")));
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(TQryUnSalable_F::MaxDaysFile()), QStringLiteral("45"));
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(TQryUnSalable_F::MinPercentFile()), QString::number(k.percent + 1));
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Closed while it computes (the operator's close arrives during the run): the run stops, nothing is
// listed, no message shows, and the window then goes with its key.
TEST_F(UnSalable, ClosingWhileComputingStopsQuietly)
{
    QPointer<TQryUnSalable_F> seen;
    // Starts at -1 so that a close that never happened cannot pass for a list with 0 rows.
    int rowsWhenStopped = -1;
    // The timer is queued before the window exists and fires only when events are processed, which
    // has to happen inside the hook while the computation runs. If the run handled no events, seen
    // would still be null after the hook and the test would fail there.
    QTimer::singleShot(0, [&] {
        seen = openWindow();
        // A failed ASSERT here leaves only the lambda, so the test itself checks seen again once
        // the hook has returned.
        ASSERT_TRUE(seen);
        seen->close();
        rowsWhenStopped = seen->query()->rowCount();
    });
    hooks::shared::OpenQryUnSalable();
    ASSERT_TRUE(seen) << "the close came while the window computed";
    EXPECT_EQ(rowsWhenStopped, 0);
    // The window is still used here after its close, so closing during a run must not destroy it
    // before the hook has returned. Its query was never opened, which is stronger than having no
    // rows.
    EXPECT_FALSE(seen->query()->isOpen());
    // Flushing on both sides of the event processing also covers a deletion that is requested only
    // while the pending events are handled.
    FormDriver::flushDeletes();
    QApplication::processEvents();
    FormDriver::flushDeletes();
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("QryUnSalable_F")));
    EXPECT_FALSE(shell.busyShown);
    EXPECT_EQ(msgs.texts(), QStringList());
}

// "存成EXCEL &A" and "存成 EXCEL 文件" propose caption + business date and write the thresholds under
// the title; "打印" writes the print file; none of them acts on an empty list.
TEST_F(UnSalable, ExportAndPrint)
{
    struct Written {
        QString proposed, title, subTitle, end;
    };
    QList<Written> written;
    QString proposed;
    // Takes the place of the real export for this test, so no workbook is written. It stores the
    // name last proposed by a file dialog and clears it, so an export that asks for no file is
    // recorded with an empty name.
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid*, const QString&, const QString& title,
                                                   const QString& subTitle, const QString&, const QString& end) {
        written.append({proposed, title, subTitle, end});
        proposed.clear();
        return true;
    });
    struct Case {
        const char* name;
        const char* percent;
        // Tells whether the action is expected to open a file dialog; a handler for one is
        // installed only then.
        bool asksFile;
        std::function<void(TQryUnSalable_F*)> run;
        QList<QStringList> expected;  // proposed name, title, subtitle, end
    };
    const QString caption = QStringLiteral("滞销商品预警");
    // The 30 and 5 in this text are the thresholds written to the files before each window opens,
    // so they must be changed together.
    const QString rule = QStringLiteral("滞销定义，在30天内，销量小于库存的5%");
    const QList<Case> cases = {
        {"button", "5", true, [](TQryUnSalable_F* w) { w->btnSave->click(); },
         {{caption + "2026-12-14", caption, rule, "    表格结束"}}},
        {"menu", "5", true, [](TQryUnSalable_F* w) { w->findChild<QAction*>(QStringLiteral("NSaveExcel"))->trigger(); },
         {{caption + "2026-12-14", caption, rule, "    表格结束"}}},
        {"print", "5", false, [](TQryUnSalable_F* w) { w->findChild<QAction*>(QStringLiteral("NPrint"))->trigger(); },
         {{"", caption, "", "   表格结束"}}},
        {"empty list", "0", false,
         [](TQryUnSalable_F* w) {
             // All three actions run one after another on a list emptied by threshold 0. One call
             // reaching the export hook would add an entry and break the empty expectation.
             w->btnSave->click();
             w->findChild<QAction*>(QStringLiteral("NSaveExcel"))->trigger();
             w->findChild<QAction*>(QStringLiteral("NPrint"))->trigger();
         },
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Rewritten for each case because closing the previous window saves its thresholds, and a
        // case with 0 would otherwise carry over into the next.
        ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("30"), TQryUnSalable_F::MaxDaysFile()));
        ASSERT_TRUE(TMVarsFiles::WriteTextFile(QString::fromLatin1(k.percent), TQryUnSalable_F::MinPercentFile()));
        written.clear();
        hooks::shared::OpenQryUnSalable();
        QPointer<TQryUnSalable_F> w = openWindow();
        ASSERT_TRUE(w);
        {
            // The driver lives only as long as the action, so its dialog handler cannot act on a
            // later case.
            FormDriver d;
            if (k.asksFile)
                d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
                    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    // Only the last extension is dropped, which leaves caption and date for the
                    // comparison. If the edit is not found, the name stays empty and the case
                    // fails.
                    proposed = name ? QFileInfo(name->text()).completeBaseName() : QString();
                    dlg->selectFile(db.folder().file(QStringLiteral("u.xlsx")));
                    // Called by name because accept is a protected member of QFileDialog.
                    QMetaObject::invokeMethod(dlg, "accept");
                });
            k.run(w);
        }
        QList<QStringList> got;
        for (const Written& x : written)
            got << QStringList{x.proposed, x.title, x.subTitle, x.end};
        EXPECT_EQ(got, k.expected);
        w->close();
        FormDriver::flushDeletes();
    }
}

// Column rules by edition and parameters; a hidden column stays hidden.
TEST_F(UnSalable, ColumnRules)
{
    // The setter runs on freshly reset parameters and states only what differs from the defaults.
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList shown;  // of Gen_Name, Batch_No, Valid_Date, Create_Date, Create_Addr
    };
    // Gen_Name depends on the edition alone: it shows for '1' and '5' but not for '2', even with
    // all four switches on. The other columns each follow their own switch.
    const QList<Case> cases = {
        {"pradomi, nothing on", [] { SysPara.EditionNo = '1'; }, {"Gen_Name"}},
        {"other edition", [] { SysPara.EditionNo = '2'; }, {}},
        {"quintex", [] { SysPara.EditionNo = '5'; }, {"Gen_Name"}},
        {"all on",
         [] {
             SysPara.EditionNo = '2';
             for (QString* p : {&SysPara.ViewBatch_No, &SysPara.ViewValid_Date, &SysPara.ViewCreate_Date,
                                &SysPara.ViewCreate_Addr})
                 *p = QStringLiteral("Y");
         },
         {"Batch_No", "Valid_Date", "Create_Date", "Create_Addr"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The parameters are global, so they are reset before each case; otherwise switches set to
        // Y by one case would show columns in the next. The window is built only after the case
        // has set its values.
        SysPara = TSysPara();
        k.set();
        TQryUnSalable_F w;
        w.ApplyColumnVisibility();
        QStringList shown;
        // This order fixes the order of the names in shown, and the expected lists have to follow
        // it.
        for (const char* f : {"Gen_Name", "Batch_No", "Valid_Date", "Create_Date", "Create_Addr"})
            if (w.dxDBGrid1->isColumnVisible(w.dxDBGrid1->columnIndex(QLatin1String(f))))
                shown << QLatin1String(f);
        EXPECT_EQ(shown, k.shown);
        // The caption is checked in every case, also where the column is hidden: only edition '5'
        // renames it.
        EXPECT_EQ(w.dxDBGrid1->columnCaption(w.dxDBGrid1->columnIndex(QStringLiteral("Gen_Name"))),
                  SysPara.EditionNo == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名"));
    }
}

} // namespace PRADOMI_TEST_FILE
