// The code-table editor window, opened as its openers open it, driven offscreen on a full-schema
// database with scripted answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "masterdata/codeshell.h"
#include "masterdata/register.h"
#include "masterdata/tcodein_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Drives the real editor from inside its modal display: an opener shows the window, the base
// fixture hands it to modal.inspect, and the test's steps run there. Database checks follow once
// the opener has returned.
class CodeEditorWindow : public LauncherDatabaseTest {
protected:
    CodeEditorWindow() : LauncherDatabaseTest({}) {}
    void SetUp() override
    {
        LauncherDatabaseTest::SetUp();
        // The openers create the window through the registered factories, so registration has to
        // come before any drive().
        masterdata::registerMasterData();
        SysPara.EditionNo = '1';
    }
    // Opens the editor as the opener does and drives it while it is shown.
    void drive(const std::function<void()>& open, const std::function<void(TCodeIn_F*)>& steps)
    {
        // Set from within the callback. If an opener shows no window, the steps never run and
        // their checks cannot fail, so this flag is what turns that case into a failure.
        bool shown = false;
        // The ASSERT leaves this lambda and not the test. With a wrong window, shown stays false
        // and the check after open() fails as well.
        modal.inspect = [&](QWidget* w) {
            auto* editor = qobject_cast<TCodeIn_F*>(w);
            ASSERT_NE(editor, nullptr);
            shown = true;
            steps(editor);
        };
        open();
        // The callback holds references to shown and steps, which end with this call, so it must
        // not stay installed.
        modal.inspect = nullptr;
        EXPECT_TRUE(shown);
    }
    static void select(TCodeIn_F* w, const QString& code)
    {
        // Finds the row by its code and gives it the focus, which the Modify and Delete buttons
        // then work on. Codes are compared trimmed, so a value padded with blanks still matches.
        TQueryModel* q = w->DBGrid1->model();
        const int col = q->fieldIndex(w->IDField);
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->value(r, col).toString().trimmed() == code) {
                w->DBGrid1->setFocusedCell(r, 0);
                return;
            }
        // This failure does not stop the caller: its next steps would act on whatever row had the
        // focus before.
        ADD_FAILURE() << "no row " << qPrintable(code);
    }
    long long n(const QString& sql) { return db.number(sql); }
    void write(const QStringList& rows) { ASSERT_EQ(sqlrows::write(db, rows), QString()); }
};

} // namespace

// One opening carries three saves in a row: a good one, a name already taken, and one the database
// itself rejects.
TEST_F(CodeEditorWindow, NewEntriesFromTheShell)
{
    drive([] { masterdata::OpenCodeShellNode(QStringLiteral("计量单位"), QStringLiteral("商品")); },
          [&](TCodeIn_F* w) {
              EXPECT_EQ(w->windowTitle(), QStringLiteral("计量单位维护"));
              EXPECT_EQ(w->ch, QLatin1Char('0'));
              EXPECT_FALSE(w->btnOK->isEnabled());
              w->btnAdd->click();
              EXPECT_EQ(w->ch, QLatin1Char('A'));
              // The table starts empty, so the suggestion is 01. The code box is disabled, which
              // leaves the suggestion as the code that gets saved.
              EXPECT_EQ(w->eCode_ID->text(), QStringLiteral("01"));
              EXPECT_FALSE(w->eCode_ID->isEnabled());
              w->eCode_Name->setText(QStringLiteral("个"));
              w->btnOK->click();
              EXPECT_EQ(w->ch, QLatin1Char('0'));
              EXPECT_TRUE(w->btnAdd->isEnabled());
              EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
              w->btnAdd->click();
              // The suggestion follows the stored rows: 01 was saved a moment ago, so the next
              // entry starts at 02.
              EXPECT_EQ(w->eCode_ID->text(), QStringLiteral("02"));
              // A name that exists is refused with the focus on it.
              w->eCode_Name->setText(QStringLiteral("个"));
              w->btnOK->click();
              EXPECT_EQ(msgs.last(), QStringLiteral("此代码名称已存在！"));
              EXPECT_EQ(w->ch, QLatin1Char('A'));
              // A failing statement keeps the mode and the input, Save enabled for another try.
              write({"create exception E_CODEWIN 'refused'",
                     "create trigger T_CODEWIN for cMaterialUnit before insert as begin exception E_CODEWIN; end"});
              // 箱 is a new name, so it passes the uniqueness check that stopped 个, and the insert
              // reaches the trigger that raises the exception.
              w->eCode_Name->setText(QStringLiteral("箱"));
              w->btnOK->click();
              EXPECT_EQ(w->ch, QLatin1Char('A'));
              EXPECT_TRUE(w->btnOK->isEnabled());
              EXPECT_EQ(w->eCode_Name->text(), QStringLiteral("箱"));
          });
    EXPECT_EQ(n("select count(*) from cMaterialUnit where MaterialUnit_ID='01' and MaterialUnit_Name='个'"), 1);
    // Neither the refused duplicate nor the failed insert left a row, so the total is still the
    // one unit saved first.
    EXPECT_EQ(n("select count(*) from cMaterialUnit"), 1);
}

// Client type 02 is not written here: it comes with the schema database as one of the system's own
// rows.
TEST_F(CodeEditorWindow, SystemClientTypeChangesOnlyItsShortName)
{
    drive([] { masterdata::OpenCodeShellNode(QStringLiteral("客户类别"), QStringLiteral("商品")); },
          [&](TCodeIn_F* w) {
              EXPECT_FALSE(w->eCAbbr->isHidden());
              EXPECT_TRUE(w->eClientType_IsDE->isHidden());
              select(w, QStringLiteral("02"));
              w->btnModify->click();
              EXPECT_EQ(w->ch, QLatin1Char('E'));
              // With the name read-only and the code disabled, the short name is what this edit
              // can change.
              EXPECT_TRUE(w->eCode_Name->isReadOnly());
              EXPECT_FALSE(w->eCode_ID->isEnabled());
              w->eCAbbr->setText(QStringLiteral("下属"));
              w->btnOK->click();
              EXPECT_EQ(w->ch, QLatin1Char('0'));
              // Nor can it be deleted.
              select(w, QStringLiteral("02"));
              // No answer is scripted for this click, and the last message is the refusal.
              w->btnDel->click();
              EXPECT_EQ(msgs.last(), QStringLiteral("此代码已被系统使用，不能编辑！"));
          });
    // The stored name is still 下属单位 after the save, while the short name has become 下属.
    EXPECT_EQ(n("select count(*) from cClientType where ClientType_ID='02' and ClientType_Name='下属单位' and ClientType_CAbbr='下属'"), 1);
}

TEST_F(CodeEditorWindow, DeletingAProvinceAtOnce)
{
    write({"insert into cProvince(Province_ID,Province_Name) values('02','外省')",
           "insert into cCity(Province_ID,City_ID,City_Name) values('02','02001','甲市')"});
    drive([] { masterdata::OpenCodeShellNode(QStringLiteral("省份"), QStringLiteral("商品")); },
          [&](TCodeIn_F* w) {
              EXPECT_FALSE(w->eCom_Abbr->isHidden());
              EXPECT_FALSE(w->btnUpdateAbbr->isHidden());
              EXPECT_EQ(w->ch, QLatin1Char('A'));  // the shell's own tables start a new entry
              // The window opens in a new entry, which has to be given up before an existing row
              // can be picked and deleted.
              w->btnCancel->click();
              select(w, QStringLiteral("02"));
              // Two answers are queued because a province asks twice: once for the record itself
              // and once for the cities that go with it.
              msgs.answer(IDYES);
              msgs.answer(IDYES);
              w->btnDel->click();
              EXPECT_EQ(w->ch, QLatin1Char('0'));
              // The row left over is the province that the schema database brings along.
              EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
          });
    EXPECT_EQ(n("select count(*) from cCity where Province_ID='02'"), 0);
    EXPECT_EQ(n("select count(*) from cProvince where Province_ID='02'"), 0);
}

// The same entry is saved with the middle level off and then on. The order matters: the pass with
// N must run while the table is still empty, since the row written under Y would spoil its
// expected count of 0.
TEST_F(CodeEditorWindow, MiddleCategories)
{
    write({"insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','饮料')"});
    for (const bool fourDir : {false, true}) {
        SCOPED_TRACE(fourDir);
        SysPara.FourDir = fourDir ? QStringLiteral("Y") : QStringLiteral("N");
        drive([] { shared::EditMidTypeCodes(QStringLiteral("01")); },
              [&](TCodeIn_F* w) {
                  EXPECT_EQ(w->eMaterial_BigType->text(), QStringLiteral("01"));
                  EXPECT_EQ(w->eMaterialBigType_Name->text(), QStringLiteral("饮料"));
                  EXPECT_FALSE(w->cbNo_Agio->isHidden());
                  EXPECT_EQ(w->ch, QLatin1Char('A'));
                  // Both passes are offered 01, because the first one stores nothing that could
                  // raise the next code.
                  EXPECT_EQ(w->eCode_ID->text(), QStringLiteral("01"));
                  w->eCode_Name->setText(QStringLiteral("果汁"));
                  w->cbNo_Agio->setChecked(true);
                  w->btnOK->click();
                  EXPECT_EQ(w->ch, QLatin1Char('0'));
              });
        // With the middle level off the editor ends the entry as if saved, yet no row is written.
        // With it on, the row carries the ticked box as No_Agio='Y'.
        EXPECT_EQ(n("select count(*) from cMidType where MaterialBigType_ID='01' and MidType_Name='果汁' and No_Agio='Y'"),
                  fourDir ? 1 : 0);
    }
}

} // namespace PRADOMI_TEST_FILE

namespace PRADOMI_TEST_FILE {

TEST_F(CodeEditorWindow, MiddleCategoryButtonAsksForTheBigOneFirst)
{
    write({"insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','饮料')"});
    SysPara.FourDir = QStringLiteral("Y");
    drive([] { shared::EditTinyTypeCodes(QString(), QString()); },
          [&](TCodeIn_F* w) {
              // Emptied explicitly, so the test does not depend on what the opener or the window
              // put into the field.
              w->eMaterial_BigType->clear();
              // texts() returns the messages since the last clear, so the comparison below covers
              // just what the button click shows.
              msgs.clear();
              w->btnMidType->click();
              EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("请先选择大类")});
          });
}

} // namespace PRADOMI_TEST_FILE
