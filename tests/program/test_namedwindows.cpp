// Every launch, reopen and editor-outcome row against the real window the registry builds for it:
// each control a row names must be on the window exactly once, and each property and method it
// drives must be the window's own; otherwise the step would act on nothing (or on the wrong twin).
// The rows are those the program's libraries declared. Reopen and editor rows of modules not built
// yet have no window and are skipped; every launch row reaches a window (a placeholder at least).

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QWidget>
#include <memory>

#include "core/formregistry.h"
#include "repair/register.h"
#include "clinic/register.h"
#include "core/missingname.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/tqueryform.h"
#include "shared/declarations.h"
#include "shared/reopen/reopener.h"
#include "support/librarystandins.h"
#include "support/schemadatabase.h"

namespace PRADOMI_TEST_FILE {

bool hasMethod(const QObject* window, const char* name)
{
    const QMetaObject* meta = window->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).name() == name)
            return true;
    return false;
}

class NamedWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        // The repair-order list and line query read bCarFix, which only the repair edition's database holds.
        ReplaceByStandIns({QStringLiteral("TCarFixQry_F"), QStringLiteral("TCarMemoQry_F")});
        // The case-record and drug care queries read gRecHis and V_gMediCare, which only the medicine
        // editions' databases hold.
        ReplaceByStandIns({QStringLiteral("TRecRecipeQry_F"), QStringLiteral("TMediCareQry_F")});
        // The misses are collected and compared whole, not failed one by one.
        previous = SetMissingNameWatcher({});
        TakeMissingNames();
    }
    void TearDown() override
    {
        SetMissingNameWatcher(previous);
        repair::registerRepair();
        clinic::registerClinic();
    }

    std::unique_ptr<QWidget> build(const QString& formClass)
    {
        return std::unique_ptr<QWidget>(FormRegistry::create(formClass, nullptr));
    }

    // "<row> <class>: <name> found <n> times" for each name not found exactly once.
    void expectOnce(QStringList& problems, QWidget* window, const QString& row, const QStringList& names)
    {
        for (const QString& name : names) {
            if (name.isEmpty())
                continue;
            const qsizetype n = window->findChildren<QObject*>(name).size();
            if (n != 1)
                problems << QStringLiteral("%1 %2: %3 found %4 times").arg(row, window->metaObject()->className(), name).arg(n);
        }
    }

    SchemaDatabase db{QStringLiteral("keltrix")};  // the repair edition: every library's views
    MissingNameWatcher previous;
};

TEST_F(NamedWindows, QueryLaunchRowsFindTheirGridsMethodsAndControls)
{
    QStringList problems;
    int built = 0;
    // Every launcher routine of the program has a row that one of its libraries declared.
#define NAMED_WINDOWS_DECLARED(name)                                                   \
    if (shared::QueryLauncher(QStringLiteral(#name)).formClass.isEmpty())              \
        problems << QStringLiteral(#name ": no library declared it");
    SHARED_QUERY_LAUNCHERS(NAMED_WINDOWS_DECLARED)
#undef NAMED_WINDOWS_DECLARED
    for (const shared::QueryLauncherRow& r : shared::QueryLaunchers()) {
        // A misspelt class would open the placeholder of no window.
        if (!FormRegistry::hasForm(r.launch.formClass)) {
            problems << r.name + QStringLiteral(": no window ") + r.launch.formClass;
            continue;
        }
        std::unique_ptr<QWidget> w = build(r.launch.formClass);
        ASSERT_TRUE(w) << r.name.toStdString();
        ++built;
        expectOnce(problems, w.get(), r.name, r.launch.grids);
        // A query window has the base's own; any other window must have it as a method.
        if (r.launch.columnVisibility && !qobject_cast<shared::TQueryForm*>(w.get())
            && !hasMethod(w.get(), "ApplyColumnVisibility"))
            problems << r.name + QStringLiteral(": no method ApplyColumnVisibility");
        // The adjustments made on a new window show, hide and set by name; the later stages run queries.
        if (r.launch.extras)
            r.launch.extras(w.get(), shared::LaunchStage::Created);
    }
    problems << TakeMissingNames();
    EXPECT_GT(built, 0);
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(NamedWindows, ReopenRowsFindEveryControlAndPropertyInEachMode)
{
    const shared::ReopenSource none = shared::ReopenSource::fromRow({});
    QList<std::pair<QString, shared::ReopenMember>> members;
    for (const auto& [name, declaration] : shared::Declarations<shared::ReopenDeclaration>::all())
        members.append({name, declaration(none)});
    // Every reopener of the program's libraries is declared by one of them.
    QStringList declared;
    for (const auto& [name, m] : members)
        declared << name;
    declared.sort();
    EXPECT_EQ(declared.join(QLatin1Char(' ')).toStdString(),
              "InDentToStock ReceiptToStock ReopenCarFix ReopenCarSettle ReopenChkIn ReopenGoAmt ReopenHold ReopenInDent ReopenInMemo ReopenMateFlow "
              "ReopenMediCare ReopenOutMemo ReopenOutPrice ReopenPact ReopenRecRecipe ReopenReceipt ReopenSupplyIn");
    QStringList problems;
    int built = 0;
    for (const auto& [name, m] : members) {
        if (!FormRegistry::hasForm(m.formClass))
            continue;
        {
            std::unique_ptr<QWidget> w = build(m.formClass);
            ASSERT_TRUE(w) << name.toStdString();
            ++built;
            expectOnce(problems, w.get(), name, m.hidden + m.printButtons + m.modifyEnabled
                                                    + QStringList{m.grid, m.remark, m.numberControl});
        }
        // The set-up of every mode the row handles, each on a window of its own.
        for (const QChar mode : QStringLiteral("0") + m.modes) {
            std::unique_ptr<QWidget> w = build(m.formClass);
            shared::OpenedWindow form(w.get());
            shared::SetupReopened(m, form, shared::ReopenModeOf(m, mode));
            for (const QString& miss : TakeMissingNames())
                problems << QStringLiteral("%1 mode %2: %3").arg(name, QString(mode), miss);
        }
    }
    EXPECT_GT(built, 0);
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(NamedWindows, EditorOutcomeRowsAreTheirEditorsOwn)
{
    QStringList problems;
    for (const shared::EditorOutcome& o : shared::EditorOutcomes()) {
        const QString cls = QString::fromLatin1(o.formClass);
        if (!FormRegistry::hasForm(cls))
            continue;
        std::unique_ptr<QWidget> w = build(cls);
        auto* editor = dynamic_cast<shared::TRecordEditor*>(w.get());
        if (!editor) {
            problems << cls + QStringLiteral(": not a record editor");
            continue;
        }
        // The row is found by the editor's declared class; a misspelt row leaves the editor on the defaults.
        if (editor->declaration().formClass != cls)
            problems << cls + QStringLiteral(": declares ") + editor->declaration().formClass;
        if (QLatin1String(editor->outcome().formClass) != cls)
            problems << cls + QStringLiteral(": takes the outcome of ") + QLatin1String(editor->outcome().formClass);
        if (*o.table && editor->declaration().table.compare(QLatin1String(o.table), Qt::CaseInsensitive) != 0)
            problems << cls + QStringLiteral(": table ") + editor->declaration().table + QStringLiteral(", row says ")
                    + QLatin1String(o.table);
    }
    // And every record editor of the program has a row of its own: without one it would take the defaults.
    QStringList declared;
    for (const shared::EditorOutcome& o : shared::EditorOutcomes())
        declared << QString::fromLatin1(o.formClass);
    for (const QString& cls : FormRegistry::registeredForms()) {
        std::unique_ptr<QWidget> w = build(cls);
        if (dynamic_cast<shared::TRecordEditor*>(w.get()) && !declared.contains(cls))
            problems << cls + QStringLiteral(": no outcome row");
    }
    problems << TakeMissingNames();
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace PRADOMI_TEST_FILE
