// The master-data windows a user opens over another, shown by the program's own modal runner (not
// the answering runner the other tests install): each must come up as a window of its own, whole
// and on the screen, and closing it by its title bar gives the window below back as it was.
#include "queries_fixture.h"

#include <QPushButton>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/picker/tpopcode_f.h"
#include "masterdata/tqrycsuppliercom_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/partnerpickers.h"
#include "support/formdriver.h"
#include "support/shownwindows.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

class OwnedWindowTest : public MasterQueryTest {
protected:
    void SetUp() override
    {
        MasterQueryTest::SetUp();
        m_previous = FormRegistry::setModalRunner({});
        ASSERT_EQ(sqlrows::write(db, {"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, "
                                      "Supplier_Level, Code_Status) values ('01', '7', '供应商七', '03', '使用')"}),
                  QString());
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(m_previous);
        MasterQueryTest::TearDown();
    }

private:
    FormRegistry::ModalRunner m_previous;
};

// 供应商查询 → 修改E: the supplier editor over the query; closed by the window manager, the query
// keeps its rows and the main window answers again.
TEST_F(OwnedWindowTest, QueryEditorIsAWindowAndItsCloseKeepsTheQuery)
{
    if (!onTriedScreen())
        return;
    shared::OpenQrycSupplierCom();
    auto* w = qobject_cast<TQrycSupplierCom_F*>(newest());
    ASSERT_NE(w, nullptr);
    w->bAppend->click();
    ASSERT_EQ(w->query()->rowCount(), 1);

    FormDriver d(w);
    QString caption;
    d.whenModal([&](QWidget* editor) {
        caption = editor->windowTitle();
        EXPECT_TRUE(noProblems(shownWindowProblems(editor)));
        editor->close();
    });
    d.click(QStringLiteral("btnEdit"));
    EXPECT_EQ(d.pendingModals(), 0);
    EXPECT_EQ(caption, QStringLiteral("供应商修改"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w->query()->rowCount(), 1);
    EXPECT_TRUE(main->isEnabled());
}

// The supplier picker's 修改E: the editor is a window over the picker, and once it is closed the
// picker still hands its choice to the caller.
TEST_F(OwnedWindowTest, PickerEditorIsAWindowOverThePickerWhichStillAnswers)
{
    if (!onTriedScreen())
        return;
    FormDriver d;
    int editors = 0;
    d.whenModal<TPopCode_F>([&](TPopCode_F* picker) {
        EXPECT_TRUE(noProblems(shownWindowProblems(picker)));
        ASSERT_TRUE(picker->LocateRow(QStringLiteral("SupplierCom_ID"), QStringLiteral("7")));
        FormDriver inner;
        inner.whenModal([&](QWidget* editor) {
            ++editors;
            EXPECT_TRUE(noProblems(shownWindowProblems(editor)));
            EXPECT_EQ(editor->parentWidget(), picker);  // stacked over the picker
            editor->close();
        });
        picker->btnModify->click();
        EXPECT_EQ(inner.pendingModals(), 0);
        EXPECT_TRUE(picker->isVisible());
        ASSERT_TRUE(picker->LocateRow(QStringLiteral("SupplierCom_ID"), QStringLiteral("7")));
        picker->btnOKClick();
    });
    EXPECT_TRUE(shared::PickSupplier(QString(), QString()));
    EXPECT_EQ(d.pendingModals(), 0);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(CodeResult.crFields.value(0).trimmed(), QStringLiteral("7"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// 商品字典, a dialog wider than the screen was, and the record editors the launchers open over the
// main window (customer, goods group).
TEST_F(OwnedWindowTest, DialogsAndLauncherEditorsAreWholeOnTheScreen)
{
    if (!onTriedScreen())
        return;
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"goods catalogue", [] { shared::OpenWareIni(QLatin1Char('M')); }},
        {"new supplier", [] { shared::EditSupplier(QLatin1Char('A'), QString(), QStringLiteral("03")); }},
        {"new client", [] { shared::EditClientOrUnit(QLatin1Char('A'), QString(), QStringLiteral("01")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormDriver d;
        bool seen = false;
        d.whenModal([&](QWidget* w) {
            seen = true;
            EXPECT_TRUE(noProblems(shownWindowProblems(w)));
            w->close();
        });
        c.open();
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

} // namespace PRADOMI_TEST_FILE
