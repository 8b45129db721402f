// "数据尚未保存，要保存吗？" and the abandon question only after a user edit: the supplier editor
// (record-editor family, opened as its launcher opens it), the goods editor's continuous entry and
// service items, and the batch entry grid. Opening, loading, saving and a new entry leave a window
// unchanged; typing changes it.
#include "partners_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "core/linegrid.h"
#include "masterdata/register.h"
#include "masterdata/tcodein_f.h"
#include "masterdata/tmategroup_f.h"
#include "masterdata/priceset.h"
#include "masterdata/tpriceset_f.h"
#include "core/hooks/masterdata.h"
#include "core/tdbvar_ondemand.h"
#include "masterdata/tpartnerbat_f.h"
#include "masterdata/twarehousein_f.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers_fixture.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using launchfix::child;

namespace {

// Both texts are compared whole with what the message recorder collected, so a reworded question
// in the program has to be reworded here too. The first belongs to closing a window, the second to
// Escape inside a record.
const QString kSave = QStringLiteral("数据尚未保存，要保存吗？");
const QString kGiveUpChanges = QStringLiteral("确实要放弃当前所作的修改吗？");

// Adds to the partner fixture a supplier record to modify and a hook into modal windows. A test
// stores its steps in modal.inspect before it calls a launcher, because the launcher call returns
// only after the window has been dealt with. Windows that a test creates and shows itself do not
// need the hook.
class DirtyRule : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        masterdata::registerMasterData();
        ASSERT_TRUE(exec("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, S_Abbr, Supplier_Level, "
                         "SupplySelf_ID, Code_Status) values ('U1', '0300009', '老供应商', 'LGYS', '03', '0101001', '使用')"));
        // Drops whatever the setup steps recorded, so that checks such as msgs.shown.isEmpty() see
        // only messages of the test itself.
        msgs.clear();
    }

    // The supplier editor as its launcher opens it (mode 'A' or 'E' on 0300009); act runs on the shown
    // window, then 返回 closes it with No answered to any question. The texts asked, in order.
    QStringList supplierEditor(QChar mode, const std::function<void(shared::TRecordEditor*, FormDriver&)>& act)
    {
        QStringList asked;
        modal.inspect = [&](QWidget* w) {
            auto* editor = qobject_cast<shared::TRecordEditor*>(w);
            // A failed ASSERT leaves only this lambda and not the test: asked then stays empty,
            // but the failure is still counted.
            ASSERT_NE(editor, nullptr);
            w->show();
            FormDriver d(w);
            act(editor, d);
            // Created after act has run, so its texts hold only the questions of the close.
            // Messages raised while act was typing or saving go to the fixture's msgs instead and
            // do not disturb the result.
            ScriptedMessages closing;
            closing.answer(IDNO);
            w->close();
            asked = closing.texts();
        };
        // Mode 'E' needs the condition that picks the record inserted in SetUp, while 'A' gets an
        // empty one. The last argument, 03, is the Supplier_Level of that record.
        shared::EditSupplier(mode, mode == QLatin1Char('E') ? QStringLiteral(" and SupplierCom_ID='0300009' ") : QString(),
                             QStringLiteral("03"));
        return asked;
    }

    launchfix::ModalWindows modal;
};

} // namespace

TEST_F(DirtyRule, SupplierEditorAsksOnlyAfterAnEdit)
{
    using Act = std::function<void(shared::TRecordEditor*, FormDriver&)>;
    const Act nothing = [](shared::TRecordEditor*, FormDriver&) {};
    // The text goes in through the form driver as user input. This matters because boxes filled by
    // the program while loading must not count as an edit.
    const Act typeName = [](shared::TRecordEditor*, FormDriver& d) { ASSERT_TRUE(d.type("eSupplierCom_Name", "新供应商")); };
    // Saving in mode 'A' leaves the window on the next new record, so the close that follows
    // judges that record and not the one just typed. An edit mark surviving the save would show up
    // here as an unexpected question.
    const Act saveOne = [](shared::TRecordEditor*, FormDriver& d) {
        ASSERT_TRUE(d.type("eSupplierCom_Name", "甲供应"));
        ASSERT_TRUE(d.click("btnOK"));
    };
    const Act focusOnly = [](shared::TRecordEditor* w, FormDriver&) {
        // Moving through the boxes with Enter changes nothing.
        w->nameEdit()->setFocus();
        QTest::keyClick(w->nameEdit(), Qt::Key_Return);
        // Proves that Enter really moved the focus. Without this check the case could pass
        // although nothing had been walked through. The second Enter goes to whichever box now has
        // the focus, so the test does not depend on the order of the boxes.
        ASSERT_TRUE(w->focusWidget() && w->focusWidget() != w->nameEdit());
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    };
    // The asked column is the full list of questions expected on closing, so a missing question
    // fails a row and so does a surplus or repeated one. For example, typing a name in mode 'E'
    // and closing must give exactly one entry, kSave.
    const struct {
        const char* what;
        QChar mode;
        Act act;
        QStringList asked;
    } cases[] = {
        {"new, untouched", 'A', nothing, {}},
        {"new, a name typed", 'A', typeName, {kSave}},
        {"new, saved: the next new record is untouched", 'A', saveOne, {}},
        {"modify, loaded and untouched", 'E', nothing, {}},
        {"modify, only moved through", 'E', focusOnly, {}},
        {"modify, the name changed", 'E', typeName, {kSave}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(supplierEditor(c.mode, c.act), c.asked);
    }
}

// Escape is the window's 取消: on an unchanged record it returns to idle at once; on a changed one it
// asks as before (No keeps the input, Yes gives it up).
TEST_F(DirtyRule, EscapeAsksOnlyWhenTheRecordChanged)
{
    // The checks sit inside act, while the window is still open, and the list returned for the
    // close is ignored. No second recorder exists at that point, so a question raised by Escape
    // lands in msgs.
    supplierEditor('E', [this](shared::TRecordEditor* w, FormDriver& d) {
        QTest::keyClick(w->nameEdit(), Qt::Key_Escape);
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
        EXPECT_EQ(w->ch, QLatin1Char('0'));
        EXPECT_EQ(w->pOprHint->text(), QString()) << "新建 is hidden: no hint pointing at it";
        Q_UNUSED(d);
    });
    supplierEditor('E', [this](shared::TRecordEditor* w, FormDriver& d) {
        ASSERT_TRUE(d.type("eSupplierCom_Name", "改过的名"));
        // The answer has to be queued before the key press, since the question is asked and
        // answered while keyClick runs. After No the mode is still 'E' and the typed name is still
        // in the box; the IDYES queued later lets the second Escape reach '0'.
        msgs.answer(IDNO);
        QTest::keyClick(w->nameEdit(), Qt::Key_Escape);
        EXPECT_EQ(msgs.texts(), QStringList{kGiveUpChanges});
        EXPECT_EQ(w->ch, QLatin1Char('E'));
        EXPECT_EQ(w->nameEdit()->text(), "改过的名");
        msgs.answer(IDYES);
        QTest::keyClick(w->nameEdit(), Qt::Key_Escape);
        EXPECT_EQ(w->ch, QLatin1Char('0'));
    });
    // Neither giving up the input nor closing the window afterwards may write the typed name to
    // the database.
    EXPECT_EQ(value("select SupplierCom_Name from cSupplierCom where SupplierCom_ID='0300009'"), "老供应商");
}

// The warehouse editor opened for one store (新建 hidden): once saved it waits idle without pointing
// at a 新建 it does not have.
TEST_F(DirtyRule, AnEditorWithoutNewShowsNoHintToIt)
{
    ASSERT_TRUE(exec("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '一号库')"));
    // Starts with a text that differs from the expected empty hint. If the window never opened, or
    // a check left the lambda early, the final comparison fails instead of passing on an untouched
    // empty string.
    QString hint = QStringLiteral("<not shown>");
    modal.inspect = [&hint](QWidget* w) {
        auto* editor = qobject_cast<TCodeIn_F*>(w);
        ASSERT_NE(editor, nullptr);
        w->show();
        ASSERT_TRUE(editor->btnAdd->isHidden());
        ASSERT_TRUE(FormDriver::type(child<QLineEdit>(w, "eCode_Name"), QStringLiteral("总库")));
        editor->btnOK->click();
        EXPECT_EQ(editor->ch, QLatin1Char('0'));
        hint = editor->pOprHint->text();
    };
    // The QPointer turns null if the form is destroyed while it is being shown or closed, and
    // deleting a null pointer does nothing. The delete below is therefore valid whether or not the
    // form still exists.
    QPointer<TCodeIn_F> w = new TCodeIn_F;
    w->ShowCodeTableMode(QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("仓库"), QStringLiteral("V_aStorePos"));
    delete w.data();
    EXPECT_EQ(hint, QString());
    // The stored name shows that the click on btnOK really saved, so the empty hint was read in
    // the idle state after a save and not after a refused one.
    EXPECT_EQ(value("select StorePos_Name from aStorePos where ComUnit_ID='U1' and StorePos_ID=1"), "总库");
}

// A goods group opened for modification: unchanged it closes at once; a changed quantity asks.
TEST_F(DirtyRule, GoodsGroupAsksOnlyWhenChanged)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    ASSERT_TRUE(exec("insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('YP010001', '阿司匹林', 'Y')"));
    ASSERT_TRUE(exec("insert into aMateGroup (MateGroup_Name, Material_ID, ComUnit_ID, Mate_Num) values ('甲组', 'YP010001', 'U1', 1)"));
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        QStringList asked;
        // Set again in each pass because it captures that pass's changed and asked by reference.
        // Both live until the end of the loop body, and EditMateGroup runs the lambda before that.
        modal.inspect = [&](QWidget* w) {
            auto* group = qobject_cast<masterdata::TMateGroup_F*>(w);
            ASSERT_NE(group, nullptr);
            w->show();
            // Makes sure the group was loaded before the window is closed. An empty grid would
            // also close without a question and make the unchanged pass meaningless.
            ASSERT_EQ(GridCell(group->StringGrid1, 1, 1), "YP010001");
            // 保存 is enabled even when nothing was changed, so the button's state cannot serve as
            // the sign of an edit.
            ASSERT_TRUE(group->btnOK->isEnabled());
            if (changed)
                SetGridCell(group->StringGrid1, 8, 1, QStringLiteral("3"));
            ScriptedMessages closing;
            closing.answer(IDNO);
            w->close();
            asked = closing.texts();
        };
        hooks::masterdata::EditMateGroup(QLatin1Char('E'), QStringLiteral(" and MateGroup_Name='甲组' "));
        EXPECT_EQ(asked, changed ? QStringList{kSave} : QStringList());
    }
}

// Batch price editing: the loaded prices close at once; a changed price asks.
TEST_F(DirtyRule, PriceEditingAsksOnlyAfterAChange)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    // The statements run in order: the goods row at the end uses the category, small class and
    // unit codes inserted before it. Its retail price of 20 is the value that the changed pass
    // replaces with 25.
    for (const char* sql : {"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')",
                            "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                            "values ('YP', '-', '01', '片剂')",
                            "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                            "Material_Unit, Use_Flag, Cost_Price, Retail_Price) values ('YP010001', '阿司匹林', 'YP', '-', '01', '01', "
                            "'Y', 10, 20)"})
        ASSERT_TRUE(exec(QString::fromUtf8(sql)));
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        // A new window in each pass, so the edit state of one pass cannot reach the next. It is
        // shown directly and not through a launcher, so modal.inspect plays no part.
        masterdata::TPriceSet_F w;
        w.show();
        // Fills the grid with the goods and their prices. The check on row 1 confirms that the
        // load worked, since filling cells by program is exactly what must not count as a change.
        w.btnAddBatClick();
        ASSERT_TRUE(w.btnOK->isEnabled());
        ASSERT_EQ(GridCell(w.StringGrid1, masterdata::kPsId, 1), "YP010001");
        if (changed)
            SetGridCell(w.StringGrid1, masterdata::kPsRetail, 1, QStringLiteral("25"));
        ScriptedMessages closing;
        closing.answer(IDNO);
        w.close();
        EXPECT_EQ(closing.texts(), changed ? QStringList{kSave} : QStringList());
    }
}

// The goods editor: the form of 连续新建 after a save, and a service item loaded as it is, close
// without a question; a typed name asks.
TEST_F(DirtyRule, GoodsEditorContinuousEntryAndServiceItems)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    ASSERT_TRUE(TDBVarOnDemand::EnsureServiceCategory());
    ASSERT_TRUE(exec("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')"));
    ASSERT_TRUE(exec("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                     "values ('YP', '-', '01', '片剂')"));
    ASSERT_TRUE(exec("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Use_Flag) "
                     "values ('FW010001', '安装', 'FW', '-', '01', 'Y')"));
    // Sets the category boxes from code before StartNew or LoadForEdit, as part of the starting
    // state. The first block below fills all three this way and still has to close without a
    // question.
    const auto category = [](masterdata::TWareHouseIn_F& w, const char* big) {
        w.setText("eMaterial_BigType", QString::fromLatin1(big));
        w.setText("eMidType_ID", "-");
        w.setText("eMaterial_TinyType", "01");
    };
    // Leaves through btnExit instead of close() and checks that the window is gone after No. The
    // texts are returned by value because the recorder ends with the call.
    const auto closeAsks = [](masterdata::TWareHouseIn_F& w) {
        ScriptedMessages closing;
        closing.answer(IDNO);
        w.btnExit->click();
        EXPECT_FALSE(w.isVisible());
        return closing.texts();
    };
    {
        masterdata::TWareHouseIn_F w;
        category(w, "YP");
        w.StartNew();
        w.show();
        EXPECT_EQ(closeAsks(w), QStringList());
    }
    {
        masterdata::TWareHouseIn_F w;
        category(w, "YP");
        w.StartNew();
        w.show();
        ASSERT_TRUE(FormDriver::type(w.edit("eMaterial_Name"), QStringLiteral("头孢")));
        w.btnOK->click();
        // The hint confirms that the save succeeded and the form moved on to the next entry. The
        // typed name belongs to the saved item, so closing now must ask nothing; the next block
        // types a name without saving and must ask.
        ASSERT_EQ(w.lHint->text(), "连续新建");
        EXPECT_EQ(closeAsks(w), QStringList());
    }
    {
        masterdata::TWareHouseIn_F w;
        category(w, "YP");
        w.StartNew();
        w.show();
        ASSERT_TRUE(FormDriver::type(w.edit("eMaterial_Name"), QStringLiteral("阿莫西林")));
        EXPECT_EQ(closeAsks(w), QStringList{kSave});
    }
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        masterdata::TWareHouseIn_F w;
        category(w, "FW");
        w.setText("eMaterial_ID", "FW010001");
        // The code box is filled first because it tells the load which item to fetch.
        // SetupServiceLayout then rearranges the loaded form, and neither step may mark the record
        // as changed; only the name typed in the second pass does.
        w.LoadForEdit("E");
        w.SetupServiceLayout();
        w.show();
        ASSERT_TRUE(w.btnOK->isEnabled());
        if (edit)
            ASSERT_TRUE(FormDriver::type(w.edit("eMaterial_Name"), QStringLiteral("上门安装")));
        EXPECT_EQ(closeAsks(w), edit ? QStringList{kSave} : QStringList());
    }
    // The second pass typed another name and answered No, so the stored name must be the inserted
    // one.
    EXPECT_EQ(value("select Material_Name from aMaterial where Material_ID='FW010001'"), "安装");
}

// The batch entry grid: entering the grid enables 保存 but changes nothing; a typed row asks.
TEST_F(DirtyRule, BatchEntryAsksOnlyForTypedRows)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        masterdata::TClientBat_F w;
        w.eClientType_ID->setText(QStringLiteral("01"));
        w.eClientType_Name->setText(QStringLiteral("个人"));
        w.show();
        w.StringGrid1->setFocus();
        // Called directly as well as setting the focus, so the test does not depend on a focus
        // event being delivered. The ASSERT after it makes sure the grid was really entered, which
        // is the state the untyped pass is about.
        w.StringGrid1Enter();
        ASSERT_TRUE(w.btnOK->isEnabled());
        if (typed)
            SetGridCell(w.StringGrid1, 2, 1, QStringLiteral("甲"));  // as the cell editor commits it
        ScriptedMessages closing;
        closing.answer(IDNO);
        w.close();
        EXPECT_EQ(closing.texts(), typed ? QStringList{kSave} : QStringList());
        EXPECT_FALSE(w.isVisible());
    }
}

} // namespace PRADOMI_TEST_FILE
