// Every warning, linked-browser, finance-opener and history-window row against the real window the
// registry builds for it (or the placeholder of a module not built yet): each control a row names
// must be on the window exactly once, each column it hides or shows a column of the window's list,
// and each property and method it drives the window's own; otherwise the step would act on nothing.
// The rows are those the program's libraries declared; every routine of these openers has one.

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QWidget>
#include <memory>

#include "core/formregistry.h"
#include "repair/register.h"
#include "core/grid/tdatagrid.h"
#include "core/missingname.h"
#include "core/placeholderform.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/warninglaunchers.h"
#include "shared/query/placeholderquery.h"
#include "shared/query/tqueryform.h"
#include "support/librarystandins.h"
#include "support/schemadatabase.h"

namespace PRADOMI_TEST_FILE {

bool hasMethod(const QObject* window, const QString& name)
{
    const QMetaObject* meta = window->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i)
        if (QString::fromLatin1(meta->method(i).name()) == name)
            return true;
    return false;
}

bool isPlaceholder(const QWidget* w)
{
    return qobject_cast<const shared::TQueryPlaceholder*>(w) || qobject_cast<const TPlaceholderForm*>(w);
}

class NamedOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        // The repair-order lists, the commission detail and the settlement queries read bCarFix and bSettle, which only the
        // repair edition's database holds.
        ReplaceByStandIns({QStringLiteral("TCarFixQry_F"), QStringLiteral("TCarMemoQry_F"), QStringLiteral("TQryFixPrize_F"),
                           QStringLiteral("TQrybSettle_F"), QStringLiteral("TQrybSettleMemo_F")});
        previous = SetMissingNameWatcher({});
        TakeMissingNames();
    }
    void TearDown() override
    {
        SetMissingNameWatcher(previous);
        repair::registerRepair();
    }

    // The window of the row's class; a problem when no library registered it.
    std::unique_ptr<QWidget> build(QStringList& problems, const QString& row, const QString& formClass)
    {
        if (!FormRegistry::hasForm(formClass)) {
            problems << row + QStringLiteral(": no window ") + formClass;
            return nullptr;
        }
        std::unique_ptr<QWidget> w(FormRegistry::create(formClass, nullptr));
        if (!w)
            problems << row + QStringLiteral(": ") + formClass + QStringLiteral(" made no window");
        return w;
    }

    // "<row> <class>: <name> found <n> times" for each name not found exactly once.
    static void expectOnce(QStringList& problems, QWidget* window, const QString& row, const QStringList& names)
    {
        for (const QString& name : names) {
            if (name.isEmpty())
                continue;
            const qsizetype n = window->findChildren<QObject*>(name).size();
            if (n != 1)
                problems << QStringLiteral("%1 %2: %3 found %4 times").arg(row, window->metaObject()->className(), name).arg(n);
        }
    }

    // The fields must be columns of the window's list (a placeholder's list has the view's columns
    // only once it ran).
    static void expectColumns(QStringList& problems, QWidget* window, const QString& row, const QStringList& fields)
    {
        if (fields.isEmpty() || isPlaceholder(window))
            return;
        auto* grid = window->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
        for (const QString& field : fields)
            if (!grid || grid->columnIndex(field) < 0)
                problems << QStringLiteral("%1 %2: no column %3").arg(row, window->metaObject()->className(), field);
    }

    static void expectDeclared(QStringList& problems, const QStringList& declared, const QStringList& routines)
    {
        for (const QString& name : routines)
            if (!declared.contains(name))
                problems << name + QStringLiteral(": no library declared it");
    }

    SchemaDatabase db;
    MissingNameWatcher previous;
};

TEST_F(NamedOpeners, WarningRowsFindTheirPanelControlsAndColumns)
{
    QStringList problems, declared;
    int built = 0;
    for (const shared::WarningLaunch& r : shared::WarningLaunchers()) {
        declared << r.name;
        std::unique_ptr<QWidget> w = build(problems, r.name, r.formClass);
        if (!w)
            continue;
        ++built;
        QStringList names{"Panel1", "pWarn", "eMaxDays", "btnOK", "dxDBGrid1"};
        if (r.kind == shared::WarningLaunch::Birthday)
            names << QStringLiteral("eBirth_Cal") << QStringLiteral("lBirth_Cal");
        expectOnce(problems, w.get(), r.name, names + r.hiddenControls);
        expectColumns(problems, w.get(), r.name, r.hiddenColumns + r.onlyColumns);
        if (!qobject_cast<shared::TQueryForm*>(w.get()) && !hasMethod(w.get(), QStringLiteral("ApplyColumnVisibility")))
            problems << r.name + QStringLiteral(": no method ApplyColumnVisibility");
    }
    expectDeclared(problems, declared,
                   {"OpenQryClientBirth", "OpenQryClientEnd", "OpenQryClientCertWarn", "OpenQryClientPermitWarn",
                    "OpenQryClientGSPWarn", "OpenQrySupplyCertWarn", "OpenQrySupplyGSPWarn", "OpenQrySupplyPermitWarn",
                    "OpenQrySupplyImpowerWarn", "OpenCarFixQryWarn", "OpenQryBillOutWarn"});
    problems << TakeMissingNames();
    EXPECT_EQ(built, 11);
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(NamedOpeners, LinkedBrowserRowsFindTheCommandsTheyHide)
{
    QStringList problems, declared;
    int built = 0;
    for (const auto& [name, b] : shared::LinkedBrowsers()) {
        declared << name;
        std::unique_ptr<QWidget> w = build(problems, name, b.formClass);
        if (!w)
            continue;
        ++built;
        if (!qobject_cast<shared::TQueryForm*>(w.get())) {
            problems << name + QStringLiteral(": not a query window");
            continue;
        }
        QStringList names = b.hidden;
        names << QStringLiteral("dxDBGrid1");
        if (b.steps.contains(shared::LinkedBrowse::Layout2))
            names << QStringLiteral("dxDBGrid2");
        expectOnce(problems, w.get(), name, names);
    }
    expectDeclared(problems, declared,
                   {"ShowLinkedCarFix", "ShowFixPrizeMemo", "ShowLinkedSettle", "ShowLinkedPartsOut", "ShowLinkedOutMemo",
                    "ShowLinkedInMemo", "ShowLinkedOutRows", "ShowLinkedInRows"});
    problems << TakeMissingNames();
    EXPECT_EQ(built, 8);
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

// A finance window not built yet is the opener's placeholder, made with whatever is touched: only
// the built windows are walked.
TEST_F(NamedOpeners, FinanceOpenerRowsFindTheirControlsPropertiesAndMethods)
{
    QStringList problems, declared;
    int built = 0;
    for (const shared::OpenerNames& r : shared::FinanceOpenerNames()) {
        declared << r.name;
        if (!FormRegistry::hasForm(r.formClass))
            continue;
        std::unique_ptr<QWidget> w = build(problems, r.name, r.formClass);
        if (!w)
            continue;
        ++built;
        expectOnce(problems, w.get(), r.name, r.controls);
        for (const QString& p : r.properties)
            if (w->metaObject()->indexOfProperty(p.toLatin1().constData()) < 0 && !w->property(p.toLatin1().constData()).isValid())
                problems << r.name + QStringLiteral(": no property ") + p;
        const bool query = qobject_cast<shared::TQueryForm*>(w.get());
        for (const QString& m : r.methods)
            if (!(query && (m == QLatin1String("OpenQuery") || m == QLatin1String("ApplyColumnVisibility")))
                && !hasMethod(w.get(), m))
                problems << r.name + QStringLiteral(": no method ") + m;
    }
    expectDeclared(problems, declared,
                   {"OpenSupplyIn", "OpenGoAmt", "OpenQrySupplierGetOther", "OpenQrySupplierPayOther",
                    "OpenQrySupplierGetMemo", "OpenQrySupplierPayMemo", "OpenQrySupplierGetLink", "OpenQrySupplierPayLink",
                    "OpenSaleInvoice", "OpenBuyInvoice", "ShowClientScore", "EditSysParams", "ShowCalculator",
                    "ShowTaxFeeCal"});
    problems << TakeMissingNames();
    EXPECT_GE(built, 4);  // the purchase invoice, the parameters and the two calculators
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(NamedOpeners, HistoryWindowRowsFindTheirGrids)
{
    QStringList problems, declared;
    for (const auto& [name, h] : shared::HistoryWindows()) {
        declared << name;
        std::unique_ptr<QWidget> w = build(problems, name, h.formClass);
        if (!w)
            continue;
        expectOnce(problems, w.get(), name, h.grids);
        if (!dynamic_cast<shared::InOutHistoryWindow*>(w.get()))
            problems << name + QStringLiteral(": not a history window");
    }
    expectDeclared(problems, declared, {"ShowInOutHis"});
    problems << TakeMissingNames();
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace PRADOMI_TEST_FILE
