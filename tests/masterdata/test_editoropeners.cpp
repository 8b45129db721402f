// The staff and company unit editors as the main menu and the modal launchers open them.
#include "queries_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/formregistry.h"
#include "core/tmvars_forms.h"
#include "masterdata/tccomunitin_f.h"
#include "masterdata/tstuff_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "support/sqlreader.h"

namespace PRADOMI_TEST_FILE {

using masterdata::TcComUnitIn_F;
using masterdata::TStuff_F;

// The menu code opens the window and FindOpenForm finds it by its key. Mode 'A' together with the
// enabled name box and 保存 shows that the editor began a new record by itself, without a click on
// 新建. Once closed, the key must be gone from OpenForms, or it would still stand for a window that
// no longer exists.
TEST_F(MasterQueryTest, StaffMenuOpensOneEditorStartedNewAndItsCloseFreesTheKey)
{
    run(QStringLiteral("NEE"));
    auto* w = qobject_cast<TStuff_F*>(main->FindOpenForm(QStringLiteral("Stuff_F")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_TRUE(w->eStuff_Name->isEnabled());
    EXPECT_FALSE(w->eStuff_NameBtn->isHidden());
    EXPECT_TRUE(w->btnOK->isEnabled());
    closeWindow(w);
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Stuff_F")));
}

// The two menu codes open the same editor class under different keys, and the level follows the
// menu: 02 for cComUnitInX_F and 00 for cComUnitInB_F.
TEST_F(MasterQueryTest, UnitMenusOpenTheirLevelAndTheOwnUnitStartsNewOnAnEmptyDatabase)
{
    run(QStringLiteral("NA2"));
    auto* sub = qobject_cast<TcComUnitIn_F*>(main->FindOpenForm(QStringLiteral("cComUnitInX_F")));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->UnitLevel, QStringLiteral("02"));
    EXPECT_EQ(sub->ch, QLatin1Char('A'));
    sub->eComUnit_Name->setText(QStringLiteral("下属一店"));
    sub->btnOK->click();
    // The test typed only a name, so the stored level 02 must come from the window's UnitLevel.
    EXPECT_EQ(SqlReader(db).value("select ComUnit_Level from cComUnit where ComUnit_ID='1'"), QStringLiteral("02"));
    closeWindow(sub);

    // With every unit removed, including the one saved above, the own unit has no record to load
    // and its editor has to start in mode 'A'.
    ASSERT_EQ(SqlReader(db).exec("delete from cComUnit"), QString());
    run(QStringLiteral("NAA"));
    auto* own = qobject_cast<TcComUnitIn_F*>(main->FindOpenForm(QStringLiteral("cComUnitInB_F")));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->UnitLevel, QStringLiteral("00"));
    EXPECT_EQ(own->ch, QLatin1Char('A'));
    EXPECT_TRUE(own->btnAdd->isHidden());
    EXPECT_TRUE(own->btnDel->isHidden());
}

// The launcher's modify mode of a subordinate unit: the record of the condition, saved back.
TEST_F(MasterQueryTest, ClientLauncherModifiesASubordinateUnitInItsEditor)
{
    ASSERT_EQ(SqlReader(db).exec("insert into cComUnit (ComUnit_ID, ComUnit_Name, ComUnit_Level) values ('3', '三店', '02')"),
              QString());
    // The runner receives the window in place of a real modal loop and does the user's work
    // itself. It returns an int, so it uses EXPECT and an early return, as ASSERT only compiles in
    // functions returning void. The former runner is kept because it must be put back after the
    // launcher call.
    const auto previous = FormRegistry::setModalRunner([](QWidget* window) {
        auto* u = qobject_cast<TcComUnitIn_F*>(window);
        EXPECT_NE(u, nullptr);
        if (!u)
            return 0;
        EXPECT_EQ(u->windowTitle(), QStringLiteral("修改下属单位"));
        EXPECT_EQ(u->UnitLevel, QStringLiteral("02"));
        EXPECT_EQ(u->ch, QLatin1Char('E'));
        EXPECT_EQ(u->eComUnit_Name->text(), QStringLiteral("三店"));
        EXPECT_FALSE(u->eComUnit_ID->isEnabled());
        u->eComUnit_Name->setText(QStringLiteral("第三店"));
        u->btnOK->click();
        return 0;
    });
    shared::EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and ComUnit_ID='3' "), QStringLiteral("02"));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(SqlReader(db).value("select ComUnit_Name from cComUnit where ComUnit_ID='3'"), QStringLiteral("第三店"));
}

} // namespace PRADOMI_TEST_FILE
