// The warning launchers that the master-data and sales libraries (and shared, for the repair
// module not built yet) declare, on placeholder members of the query base standing in for their
// windows, offscreen on the full schema:
// each warning's key, caption, window, right and days; the warning panel in place of the condition
// panel and the query run once; the per-warning column and menu rules; the car-care warning of the
// repair edition.
#include "shared/querylaunch_fixture.h"

#include <QSpinBox>

#include <stdexcept>

#include "core/grid/tdatagrid.h"
#include "core/hooks/shared.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "masterdata/register.h"
#include "repair/register.h"
#include "sales/register.h"
#include "shared/launchers/warninglaunchers.h"
#include "support/librarystandins.h"

namespace PRADOMI_TEST_FILE {

struct Row {
    const char* name;
    const char* key;
    QString caption;
    const char* formClass;
    const char* right;
    QString TSysPara::*days;
};

const QList<Row>& rows()
{
    static const QList<Row> all{
        {"OpenQryClientBirth", "QryClientBirth_F", "客户生日提醒", "TQryClient_F", "CC", &TSysPara::ClientBirthDays},
        {"OpenQryClientEnd", "QryClientEnd_F", "会员到期提醒", "TQryClient_F", "CC", &TSysPara::ClientEndDays},
        {"OpenQryClientCertWarn", "QryClientCertWarn_F", "客户营业执照到期预警", "TQryClient_F", "CC",
         &TSysPara::ClientCertEndDays},
        {"OpenQryClientPermitWarn", "QryClientPermitWarn_F", "客户经营许可证到期预警", "TQryClient_F", "CC",
         &TSysPara::ClientPermitEndDays},
        {"OpenQryClientGSPWarn", "QryClientGSPWarn_F", "客户GSP/GMP证到期预警", "TQryClient_F", "CC",
         &TSysPara::ClientGSPEndDays},
        {"OpenQrySupplyCertWarn", "QrySupplyCertWarn_F", "供应商营业执照到期预警", "TQrycSupplierCom_F", "CD",
         &TSysPara::SupplyCertEndDays},
        {"OpenQrySupplyGSPWarn", "QrySupplyGSPWarn_F", "供应商GSP/GMP证到期预警", "TQrycSupplierCom_F", "CD",
         &TSysPara::SupplyGSPEndDays},
        {"OpenQrySupplyPermitWarn", "QrySupplyPermitWarn_F", "供应商经营许可证到期预警", "TQrycSupplierCom_F", "CD",
         &TSysPara::SupplyPermitEndDays},
        {"OpenQrySupplyImpowerWarn", "QrySupplyImpowerWarn_F", "供应商授权委托书到期预警", "TQrycSupplierCom_F", "CD",
         &TSysPara::SupplyImpowerEndDays},
        {"OpenQryBillOutWarn", "QryBillOutWarn_F", "收款预警", "TQryBillOut_F", "CJ", &TSysPara::OutGetDays},
        {"OpenCarFixQryWarn", "CarFixQryWarn_F", "汽车保养预警", "TCarFixQry_F", "CX", &TSysPara::CarCareDays},
    };
    return all;
}

const shared::WarningLaunch& warning(const char* name)
{
    if (const shared::WarningLaunch* w = shared::WarningLauncher(QString::fromLatin1(name)))
        return *w;
    throw std::logic_error(name);
}

int queries(QWidget* w) { return int(LauncherTest::calls(w).count(QStringLiteral("btnOK"))); }

bool columnShown(QWidget* w, const char* field)
{
    auto* grid = w->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    const int c = grid->columnIndex(QString::fromLatin1(field));
    return c >= 0 && grid->isColumnVisible(c);
}

// The libraries' own windows give way to the placeholders while a test runs.
class WarningLaunchers : public LauncherTest {
protected:
    explicit WarningLaunchers(const QString& edition = QStringLiteral("pradomi")) : LauncherTest(edition) {}
    void SetUp() override
    {
        ReplaceByStandIns({"TQryClient_F", "TQrycSupplierCom_F", "TQryBillOut_F", "TCarFixQry_F"});
        LauncherTest::SetUp();
    }
    void TearDown() override
    {
        LauncherTest::TearDown();
        masterdata::registerMasterData();
        sales::registerSales();
        repair::registerRepair();
    }
};

class RepairWarningLaunchers : public WarningLaunchers {
protected:
    RepairWarningLaunchers() : WarningLaunchers(QStringLiteral("keltrix")) {}
};

// Each warning under its right: its window and caption, the warning panel with its days, one
// query; a second call only fronts it; without the right only the rights message.
TEST_F(WarningLaunchers, EachWarningOpensInWarningModeOnce)
{
    SysPara.EditionNo = '4';
    int days = 3;
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        const shared::WarningLaunch& launch = warning(r.name);
        EXPECT_EQ(launch.key, QString::fromLatin1(r.key));
        EXPECT_EQ(launch.caption, r.caption);
        EXPECT_EQ(launch.days, r.days);
        SysPara.*r.days = QString::number(++days);
        setOperator(QStringLiteral("CLERK01"), {QString::fromLatin1(r.right)});
        shared::OpenWarning(launch);
        QWidget* w = main->FindOpenForm(QString::fromLatin1(r.key));
        ASSERT_NE(w, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        EXPECT_EQ(w->objectName(), QString::fromLatin1(r.formClass));
        EXPECT_EQ(w->windowTitle(), r.caption);
        EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("Panel1"))->isHidden());
        EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("pWarn"))->isHidden());
        EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("eMaxDays"))->value(), days);
        EXPECT_EQ(queries(w), 1);
        EXPECT_TRUE(calls(w).contains(QStringLiteral("ApplyColumnVisibility")));
        EXPECT_EQ(calls(w).contains(QStringLiteral("layout:dxDBGrid1")), launch.kind != shared::WarningLaunch::CarCare);

        setRights({});
        frame(w)->showMinimized();
        shared::OpenWarning(launch);
        EXPECT_FALSE(frame(w)->isMinimized());
        EXPECT_EQ(main->MdiArea->activeSubWindow(), frame(w));
        EXPECT_EQ(queries(w), 1);
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        closeWindow(w);
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(QString::fromLatin1(r.key)));

        shared::OpenWarning(launch);
        EXPECT_TRUE(children().isEmpty());
        EXPECT_EQ(msgs.texts(), QStringList({"权限不够，请与超级管理员联系！"}));
        msgs.clear();
    }
}

// Two client warnings at once; the birthday and collection warnings' own rules; the hooks; no
// car-care warning outside the repair edition.
TEST_F(WarningLaunchers, OwnRulesAndSideBySide)
{
    hooks::shared::OpenQryClientBirth();
    hooks::shared::OpenQryClientEnd();
    QWidget* birth = main->FindOpenForm(QStringLiteral("QryClientBirth_F"));
    QWidget* end = main->FindOpenForm(QStringLiteral("QryClientEnd_F"));
    ASSERT_NE(birth, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(children().size(), 2);
    EXPECT_EQ(birth->objectName(), end->objectName());
    EXPECT_FALSE(birth->findChild<QWidget*>(QStringLiteral("eBirth_Cal"))->isHidden());
    EXPECT_FALSE(birth->findChild<QWidget*>(QStringLiteral("lBirth_Cal"))->isHidden());
    EXPECT_TRUE(end->findChild<QWidget*>(QStringLiteral("eBirth_Cal"))->isHidden());
    for (const char* field : {"Agio_Rate", "License_No", "Client_Bank"}) {
        EXPECT_FALSE(columnShown(birth, field)) << field;
        EXPECT_TRUE(columnShown(end, field)) << field;
    }

    hooks::shared::OpenQryBillOutWarn();
    QWidget* collect = main->FindOpenForm(QStringLiteral("QryBillOutWarn_F"));
    ASSERT_NE(collect, nullptr);
    for (const char* item : {"NIsPrice", "NOutModify", "NDel", "NAllRec", "N4", "N2", "dxDBGrid2"})
        EXPECT_FALSE(shared::ControlShown(collect, QString::fromLatin1(item))) << item;
    EXPECT_TRUE(shared::ControlShown(collect, QStringLiteral("NLink")));

    SysPara.EditionNo = '3';
    hooks::shared::OpenCarFixQryWarn();
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("CarFixQryWarn_F")), nullptr);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));

    // The days come from [LocalPara], 15 when the key is missing.
    TSysPara loaded;
    syspara::Sources none;
    none.readAPara = [](const QString&, const QString&, const QString& def) { return def; };
    none.readEmd = [](const QString&) { return QString(); };
    syspara::load(loaded, none);
    for (const Row& r : rows())
        EXPECT_EQ(loaded.*r.days, QStringLiteral("15")) << r.name;
}

// In the repair edition the car-care warning lists the repair orders with the columns the
// workshop calls with, without the line grid and without a saved layout.
TEST_F(RepairWarningLaunchers, CarCareWarningShowsItsColumnsOnly)
{
    SysPara.EditionNo = '4';
    SysPara.CarCareDays = QStringLiteral("30");
    shared::OpenCarFixQryWarn();
    QWidget* w = main->FindOpenForm(QStringLiteral("CarFixQryWarn_F"));
    ASSERT_NE(w, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("eMaxDays"))->value(), 30);
    for (const char* field : {"Fix_No", "Car_No", "Tel", "Mobile", "Return_Date", "IsCareWarn", "Remark"})
        EXPECT_TRUE(columnShown(w, field)) << field;
    for (const char* field : {"Input_Man", "Fix_Item", "ComUnit_ID"})
        EXPECT_FALSE(columnShown(w, field)) << field;
    EXPECT_FALSE(shared::ControlShown(w, QStringLiteral("dxDBGrid2")));
    EXPECT_FALSE(calls(w).join(QLatin1Char(' ')).contains(QStringLiteral("layout:")));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

} // namespace PRADOMI_TEST_FILE
