// The customer and supplier editors as their launchers and the menu open them: the modal modes,
// the proposals they show, and what a save through the window writes.
#include "partners_fixture.h"
#include "queries_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>

#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "masterdata/register.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers_fixture.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using launchfix::child;

class PartnerEditors : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        masterdata::registerMasterData();
        TDBVarUnit::DocSaved = false;
    }

    // Runs fn on each modal window, shown, then lets it close.
    void onModal(std::function<void(QWidget*, FormDriver&)> fn)
    {
        modal.inspect = [fn](QWidget* w) {
            w->show();
            FormDriver d(w);
            fn(w, d);
        };
    }

    static QString box(QWidget* w, const char* name) { return child<QLineEdit>(w, name)->text(); }
    static bool enabled(QWidget* w, const char* name) { return child(w, name)->isEnabled(); }

    launchfix::ModalWindows modal;
};

// 'A' numbers and saves again and again; 'E' "供应商修改" with the key locked, saved once with
// DocSaved; 'V' "供应商审核" writes the chosen state.
TEST_F(PartnerEditors, SupplierModalModes)
{
    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_EQ(w->windowTitle(), "供应商");
        EXPECT_TRUE(child(w, "btnBatAdd")->isHidden());
        EXPECT_EQ(box(w, "eSupplierCom_ID"), "0300001");
        ASSERT_TRUE(d.type("eSupplierCom_Name", "甲供应"));
        ASSERT_TRUE(d.click("btnOK"));
        EXPECT_EQ(box(w, "eSupplierCom_ID"), "0300002");  // the next new record
        EXPECT_EQ(box(w, "ecsPay_EndDays"), "15");
    });
    shared::EditSupplier(QLatin1Char('A'), QString(), QStringLiteral("03"));
    EXPECT_EQ(value("select SupplierCom_Name || '/' || S_Abbr || '/' || SupplySelf_ID from cSupplierCom where SupplierCom_ID='0300001'"),
              "甲供应/JGY/0101001");

    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_EQ(w->windowTitle(), "供应商修改");
        EXPECT_FALSE(enabled(w, "eSupplierCom_ID"));
        EXPECT_EQ(box(w, "eSupplierCom_Name"), "甲供应");
        ASSERT_TRUE(d.type("eSupplierCom_Name", "甲供应商"));
        ASSERT_TRUE(d.click("btnOK"));
        EXPECT_FALSE(w->isVisible());
    });
    shared::EditSupplier(QLatin1Char('E'), QStringLiteral(" and SupplierCom_ID='0300001' "), QStringLiteral("03"));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(value("select SupplierCom_Name from cSupplierCom where SupplierCom_ID='0300001'"), "甲供应商");

    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_EQ(w->windowTitle(), "供应商审核");
        auto* state = child<QComboBox>(w, "eAudit_SState");
        EXPECT_TRUE(state->isVisible() && state->isEnabled());
        EXPECT_EQ(state->currentText(), "未审核");
        state->setCurrentText(QStringLiteral("通过"));
        ASSERT_TRUE(d.click("btnOK"));
    });
    shared::EditSupplier(QLatin1Char('V'), QStringLiteral(" and SupplierCom_ID='0300001' "), QStringLiteral("03"));
    EXPECT_EQ(value("select Audit_SState from cSupplierCom where SupplierCom_ID='0300001'"), "通过");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// UseSupplyType: category and province propose the own number; a saved new record starts the next
// with the same category and province.
TEST_F(PartnerEditors, SupplierOwnNumberByCategory)
{
    SysPara.UseSupplyType = QStringLiteral("Y");
    ASSERT_TRUE(exec("insert into cSupplyType (SupplyType_ID, SupplyType_Name) values ('02', '批发')"));
    ASSERT_TRUE(exec("insert into cProvince (Province_ID, Province_Name) values ('11', '北京')"));
    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_TRUE(child(w, "eSupplierCom_ID")->isHidden());
        // Read-only boxes: set as their pickers would.
        child<QLineEdit>(w, "eSupplyType_ID")->setText(QStringLiteral("02"));
        child<QLineEdit>(w, "eProvince_ID")->setText(QStringLiteral("11"));
        EXPECT_EQ(box(w, "eSupplySelf_ID"), "0211001");
        ASSERT_TRUE(d.type("eSupplierCom_Name", "乙"));
        ASSERT_TRUE(d.click("btnOK"));
        EXPECT_EQ(box(w, "eSupplyType_ID"), "02");
        EXPECT_EQ(box(w, "eSupplySelf_ID"), "0211002");
    });
    shared::EditSupplier(QLatin1Char('A'), QString(), QStringLiteral("03"));
    EXPECT_EQ(value("select SupplySelf_ID from cSupplierCom where SupplierCom_Name='乙'"), "0211001");
}

// 'A' with the type fixed; 'E' "客户修改" with type and key locked; 'V' "客户审核"; the recent-input
// lists fed by the save.
TEST_F(PartnerEditors, ClientModalModes)
{
    TDBVarUnit::CurClientType_ID = QStringLiteral("03");
    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_FALSE(enabled(w, "eClientType_ID"));
        EXPECT_EQ(box(w, "eClientType_Name"), "单位客户");
        EXPECT_EQ(box(w, "eClient_ID"), "03000001");
        EXPECT_EQ(box(w, "eLeaguerCard_Pre"), "VIP");
        EXPECT_EQ(box(w, "eLeaguer_Card"), "000001");
        ASSERT_TRUE(d.type("eClient_Name", "O'Neil公司"));
        ASSERT_TRUE(d.type("eC_Seller", "小王"));
        ASSERT_TRUE(d.click("btnOK"));
        EXPECT_EQ(box(w, "eClient_ID"), "03000002");
        EXPECT_EQ(box(w, "eC_Seller"), "小王");  // the first line of its recent-input list
    });
    shared::EditClientOrUnit(QLatin1Char('A'), QString(), QString());
    EXPECT_EQ(value("select Client_Name || '/' || Leaguer_Card || '/' || C_Seller || '/' || Sex from aClient where Client_ID='03000001'"),
              "O'Neil公司/VIP000001/小王/女");

    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_EQ(w->windowTitle(), "客户修改");
        EXPECT_FALSE(enabled(w, "eClientType_ID"));
        EXPECT_FALSE(enabled(w, "eClient_ID"));
        EXPECT_EQ(box(w, "eLeaguer_Card"), "000001");
        ASSERT_TRUE(d.type("eTel", "123456"));
        ASSERT_TRUE(d.click("btnOK"));
    });
    shared::EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and Client_ID='03000001' "), QStringLiteral("03"));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(value("select Tel || '/' || Leaguer_Card from aClient where Client_ID='03000001'"), "123456/VIP000001");

    onModal([](QWidget* w, FormDriver& d) {
        EXPECT_EQ(w->windowTitle(), "客户审核");
        auto* state = child<QComboBox>(w, "eAudit_CState");
        EXPECT_TRUE(state->isVisible() && state->isEnabled());
        state->setCurrentText(QStringLiteral("不通过"));
        ASSERT_TRUE(d.click("btnOK"));
    });
    shared::EditClientOrUnit(QLatin1Char('V'), QStringLiteral(" and Client_ID='03000001' "), QStringLiteral("03"));
    EXPECT_EQ(value("select Audit_CState from aClient where Client_ID='03000001'"), "不通过");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// A new client of the seeded personal type (个人客户) or of a type named 个人 opens on the personal
// page with its defaults; one of 单位客户 on the company page.
TEST_F(PartnerEditors, PersonalTypesOpenOnThePersonalPage)
{
    ASSERT_TRUE(exec("insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('09', '个人', 'GR9')"));
    const struct {
        const char* type;
        int page;
        const char* enrollment;
    } cases[] = {{"01", 0, "01"}, {"09", 0, "01"}, {"03", 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TDBVarUnit::CurClientType_ID = QString::fromLatin1(c.type);
        int page = -1;
        QString enrollment;
        onModal([&](QWidget* w, FormDriver&) {
            page = child<QTabWidget>(w, "pcClient")->currentIndex();
            enrollment = box(w, "eEnrollment_ID");
        });
        shared::EditClientOrUnit(QLatin1Char('A'), QString(), QString());
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(enrollment, QString::fromLatin1(c.enrollment));
    }
}

// Bad input keeps the mode and the input; a five-digit serial is refused with the focus on it.
TEST_F(PartnerEditors, ClientRefusalKeepsInput)
{
    TDBVarUnit::CurClientType_ID = QStringLiteral("01");
    onModal([this](QWidget* w, FormDriver& d) {
        ASSERT_TRUE(d.type("eClient_Name", "赵六"));
        ASSERT_TRUE(d.type("eLeaguer_Card", "12345"));
        ASSERT_TRUE(d.click("btnOK"));
        EXPECT_EQ(msgs.last(), "会员卡后缀必须为6位！");
        EXPECT_TRUE(enabled(w, "btnOK"));
        EXPECT_EQ(w->property("OpenMode").toString(), "A");
        EXPECT_EQ(box(w, "eClient_Name"), "赵六");
        ASSERT_TRUE(d.type("ePostNo", "10001"));
        ASSERT_TRUE(d.type("eLeaguer_Card", "123456"));
        ASSERT_TRUE(d.click("btnOK"));
        EXPECT_EQ(msgs.last(), "邮编长度为6位！");
    });
    shared::EditClientOrUnit(QLatin1Char('A'), QString(), QString());
    EXPECT_EQ(value("select count(*) from aClient"), "0");
}

// A loan customer shows its whole card number read-only.
TEST_F(PartnerEditors, LoanCustomerCardWhole)
{
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Leaguer_Card, Input_Man1) "
                     "values ('U1', '01000009', '01', '借款人', 'JK20261214001', '借出款项')"));
    onModal([](QWidget* w, FormDriver&) {
        EXPECT_TRUE(child(w, "eLeaguerCard_Pre")->isHidden());
        EXPECT_EQ(box(w, "eLeaguer_Card"), "JK20261214001");
        EXPECT_TRUE(child<QLineEdit>(w, "eLeaguer_Card")->isReadOnly());
    });
    shared::EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and Client_ID='01000009' "), QStringLiteral("01"));
    EXPECT_EQ(modal.classes.size(), 1);
}

// "客户档案" and "供应商档案" open the editors at once in new mode with their proposals.
using PartnerMenu = MasterQueryTest;
TEST_F(PartnerMenu, OpensTheEditorsInNewMode)
{
    const struct {
        const char* item;
        const char* cls;
        const char* idBox;
        const char* id;
    } cases[] = {{"NBA", "TClientIn_F", "eClient_ID", "01000001"}, {"NBB", "TSupplierComIn_F", "eSupplierCom_ID", "0300001"}};
    for (const auto& c : cases) {
        run(QString::fromLatin1(c.item));
        QWidget* w = newest();
        ASSERT_TRUE(w) << c.item;
        EXPECT_EQ(w->objectName(), c.cls);
        EXPECT_EQ(w->property("OpenMode").toString(), "A");
        EXPECT_EQ(child<QLineEdit>(w, c.idBox)->text(), c.id);
        EXPECT_TRUE(child(w, "btnOK")->isEnabled());
    }
    EXPECT_EQ(children().size(), 2);
    closeAll();
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

} // namespace PRADOMI_TEST_FILE
