// The goods record editor and the goods catalogue offscreen: continuous entry, rights on prices,
// the launchers' editor, the service layout; the catalogue's tree, list, searches and commands.
#include "goods_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/admin.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/picker/tpopcode_f.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_pinyin.h"
#include "masterdata/twarebat_f.h"
#include "masterdata/twarehousein_f.h"
#include "masterdata/twareini_f.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/fieldchoices.h"
#include "support/formdriver.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

// Modal windows handed to a function of the test instead of waiting for the user.
struct ModalInspector {
    // Installs the lambda and keeps the runner it replaces. No event loop runs, so code that opens
    // a modal window goes straight on once the function returns. The 0 is handed back as the modal
    // result. The lambda holds this, so the object must stay at its address until the destructor
    // runs.
    ModalInspector()
    {
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            classes << QString::fromLatin1(w->metaObject()->className());
            if (inspect)
                inspect(w);
            return 0;
        });
    }
    // Puts the former runner back, since the installed one points into this object and would
    // dangle after the test.
    ~ModalInspector() { FormRegistry::setModalRunner(previous); }
    // May stay empty: the window is then merely recorded. An ASSERT inside it leaves just this
    // function and not the test, which is why several tests also count how often it got past its
    // cast.
    std::function<void(QWidget*)> inspect;
    // Class names in the order of opening. Nothing empties the list during a test, so its size
    // counts the openings since the test began.
    QStringList classes;
    FormRegistry::ModalRunner previous;
};

// Fixture shared by the tests below: the goods fixture plus a second big category and the modal
// inspector. Every test gets a fresh instance, so recorded windows and inspectors do not carry
// over.
class GoodsWindows : public GoodsTest {
protected:
    // The base set-up comes first because the inserts go into the database it provides. JX gets
    // one small category, 01, filed under the middle code "-", which stands for no middle level.
    void SetUp() override
    {
        GoodsTest::SetUp();
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('JX', '器械')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('JX', '-', '01', '耗材')"});
    }

    // Fills the three category fields from the top level down, with the middle one fixed to "-".
    // Callers run it before StartNew, because the proposed number is built from these categories.
    void category(TWareHouseIn_F& w, const QString& big, const QString& small)
    {
        w.setText("eMaterial_BigType", big);
        w.setText("eMidType_ID", "-");
        w.setText("eMaterial_TinyType", small);
    }

    ModalInspector modal;
};

} // namespace

// A saved new record starts the next one in the same categories; the name comes along only when
// "自动回带上条记录的名称" is ticked.
TEST_F(GoodsWindows, EditorContinuousEntry)
{
    TWareHouseIn_F w;
    category(w, "YP", "01");
    w.StartNew();
    // Big category YP, small category 01 and the serial 0001, as no goods of that category have
    // been saved yet.
    EXPECT_EQ(w.text("eMaterial_ID"), "YP010001");
    w.setText("eMaterial_Name", "头孢");
    w.setText("eMaterial_Unit", "01");
    w.setText("eMaterial_Pattern", "0.25g");
    w.btnOK->click();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_ID='YP010001' and Material_Name='头孢'"), 1);
    // The save also sets this global flag, through which code outside the editor can learn that a
    // record was written.
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(w.lHint->text(), "连续新建");
    // Still in mode "A" after the save: the same window now holds the next unsaved record,
    // numbered one higher.
    EXPECT_EQ(w.openMode(), "A");
    EXPECT_EQ(w.text("eMaterial_ID"), "YP010002");
    EXPECT_EQ(w.text("eMaterial_TinyType"), "01");
    EXPECT_EQ(w.text("eMaterial_Unit"), "01");
    EXPECT_EQ(w.text("eMaterial_Pattern"), "0.25g");
    // Unit and pattern come along but the name does not, since the box is not ticked in this
    // round.
    EXPECT_EQ(w.text("eMaterial_Name"), "");

    // The second round differs from the first in this box alone, so the carried name below comes
    // from it.
    w.cbPriorNameOnNew->setChecked(true);
    w.setText("eMaterial_Name", "头孢2");
    w.btnOK->click();
    EXPECT_EQ(w.text("eMaterial_ID"), "YP010003");
    EXPECT_EQ(w.text("eMaterial_Name"), "头孢2");
    // The abbreviation has to belong to the carried name as well, in the form PinyinCodeN gives
    // for a limit of 30.
    EXPECT_EQ(w.text("eM_Abbr"), TMVarsPinyin::PinyinCodeN("头孢2", 30));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// An existing ID typed over the proposal is refused and the input kept.
TEST_F(GoodsWindows, EditorRefusesAnExistingId)
{
    goods("YP010001");
    TWareHouseIn_F w;
    category(w, "YP", "01");
    w.StartNew();
    // Overwrites the number StartNew has proposed with the one that is already taken.
    w.setText("eMaterial_ID", "YP010001");
    w.setText("eMaterial_Name", "重复");
    w.btnOK->click();
    EXPECT_EQ(msgs.last(), "此商品编号已存在！");
    EXPECT_EQ(w.text("eMaterial_Name"), "重复");
    EXPECT_EQ(w.openMode(), "A");
    // Still one row: the refusal came before anything was inserted.
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 1);
}

// Without P1 the cost price is hidden; a modify writes the loaded value back unchanged.
TEST_F(GoodsWindows, HiddenPricesKeepTheirValues)
{
    goods("YP010001");
    // Three different prices, so a value written back into the wrong column would show.
    write({"update aMaterial set Cost_Price=7.5, Retail_Price=9, Job_Price=8 where Material_ID='YP010001'"});
    // The operator is switched before the editor is built, because the visibility of the price
    // fields is checked right after construction. P2 without P1 leaves the retail price in view.
    ASSERT_TRUE(operatorWith("CLERK01", {"P2"}));
    TWareHouseIn_F w;
    EXPECT_TRUE(w.edit("eCost_Price")->isHidden());
    EXPECT_FALSE(w.edit("eRetail_Price")->isHidden());
    w.setText("eMaterial_ID", "YP010001");
    // Loads the record named by the ID field, so the ID must be set first.
    w.LoadForEdit("E");
    w.setText("eMaterial_Name", "改名");
    w.btnOK->click();
    // Name and cost price are tested in one condition: the row counts when the new name was saved
    // and the hidden 7.5 survived the same save.
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_Name='改名' and Cost_Price=7.5"), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join("|"));
}

// EditGoods opens the real editor: under XX read-only without save; in pradomi an FW00 item keeps
// its name.
TEST_F(GoodsWindows, EditGoodsOpensTheEditor)
{
    goods("YP010001");
    // The same operator with and without XX; the other rights stay equal, so differences between
    // the rounds come from XX.
    for (const bool barred : {false, true}) {
        SCOPED_TRACE(barred);
        ASSERT_TRUE(operatorWith("CLERK01", barred ? QStringList{"XX", "P1", "P2"} : QStringList{"P1", "P2"}));
        int opened = 0;
        // Runs while EditGoods is still inside its modal call, when the editor is loaded and laid
        // out.
        modal.inspect = [&](QWidget* window) {
            auto* w = qobject_cast<TWareHouseIn_F*>(window);
            ASSERT_NE(w, nullptr);
            // Counted after the cast check, so the expectation of 1 below also proves that the
            // window was the goods editor.
            ++opened;
            EXPECT_EQ(w->windowTitle(), "商品字典 － 修改");
            EXPECT_EQ(w->text("eMaterial_Name"), "YP010001");
            EXPECT_EQ(w->btnOK->isHidden(), barred);
            EXPECT_EQ(w->edit("eMaterial_Name")->isEnabled(), !barred);
            // The number is locked in both rounds, as it identifies the record being modified.
            EXPECT_FALSE(w->edit("eMaterial_ID")->isEnabled());
        };
        // The second argument is a piece of SQL that begins with "and", to be appended to an
        // existing where clause.
        hooks::masterdata::EditGoods('E', " and Material_ID='YP010001' ", 'M');
        EXPECT_EQ(opened, 1);
    }
    // Selects the edition in which service items keep their names. Even ADMIN, used here, finds
    // the name field locked, so the lock does not come from missing rights.
    SysPara.EditionNo = '1';
    ASSERT_TRUE(operatorWith("ADMIN"));
    modal.inspect = [](QWidget* window) {
        auto* w = qobject_cast<TWareHouseIn_F*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->edit("eMaterial_Name")->isEnabled());
        EXPECT_TRUE(w->pNot_FW->isHidden());
    };
    hooks::masterdata::EditGoods('E', " and Material_ID='FW000001' ", 'F');
}

// A new service item: the service layout, and category FW with its small category made on save.
TEST_F(GoodsWindows, NewServiceItemMakesCategoryFW)
{
    TWareHouseIn_F w;
    category(w, "FW", "01");
    w.StartNew();
    // Called after StartNew, and the proposed number is still in place afterwards.
    w.SetupServiceLayout();
    EXPECT_TRUE(w.pNot_FW->isHidden());
    EXPECT_EQ(w.findChild<QLabel*>("lRetail_Price")->text(), "服务费");
    // The number follows the same pattern as for goods: FW, small category 01, serial 0001.
    EXPECT_EQ(w.text("eMaterial_ID"), "FW010001");
    w.setText("eMaterial_Name", "安装");
    w.btnOK->click();
    // The item itself and both levels of its category must be there after one click on OK.
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_ID='FW010001'"), 1);
    EXPECT_EQ(db.number("select count(*) from cMaterialBigType where MaterialBigType_ID='FW'"), 1);
    EXPECT_EQ(db.number("select count(*) from cMaterialTinyType where MaterialBigType_ID='FW' and MaterialTinyType_ID='01'"), 1);
}

namespace {

// Gives -1 for a list that has not been opened, so a test can tell it from an open list without
// rows, which gives 0.
int rows(TWareIni_F& w) { return w.QV_aMaterial->isOpen() ? w.QV_aMaterial->rowCount() : -1; }

// Walks down from the first top-level item by the texts of column 0. An empty path returns that
// item itself; a text that is not found returns nullptr. Look nodes up again after a rebuild of
// the tree, as pointers to the old items no longer hold.
QTreeWidgetItem* node(TWareIni_F& w, const QStringList& path)
{
    QTreeWidgetItem* n = w.TreeView1->topLevelItem(0);
    for (const QString& p : path) {
        QTreeWidgetItem* next = nullptr;
        // The test of n lets the walk run on harmlessly once a level is missing: the inner loop is
        // skipped and the result stays nullptr. Among equal texts the last one wins.
        for (int i = 0; n && i < n->childCount(); ++i)
            if (n->child(i)->text(0) == p)
                next = n->child(i);
        n = next;
    }
    return n;
}

} // namespace

// The list reads only the grid's columns: the same rows and values as the view's full rows under
// the same conditions (names joined, the use flag's words, a missing unit and colour).
TEST_F(GoodsWindows, CatalogueListReadsTheGridsColumnsOfTheView)
{
    // The first item fills the joined fields and the second leaves them open: unit 99 without a
    // name and no colour at all. Their flags S and X cover two of the words the list has to show.
    write({"insert into cColor (Color_ID, Color_Name) values (7, '红')",
           "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
           "Material_Unit, Color_ID, Material_Pattern, Retail_Price, Cost_Price, M_Weight, IsAgentSale, Use_Flag) values "
           "('YP010001', '阿莫西林', 'AMXL', 'YP', '03', '01', '02', 7, '0.25g', 12.5, 8, 0.2, '是', 'S')",
           "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
           "Material_Unit, Use_Flag) values ('YP020001', '头孢', 'YP', '-', '02', '99', 'X')"});
    goods("YP010002");
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    const TQueryModel& list = *w.QV_aMaterial;
    // Three rows, so the item with the missing unit and colour is not lost in the joins.
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_FALSE(list.sql().contains('*'));
    TQueryModel full;
    // PrintSql ends with its conditions, so an order can be appended directly.
    ASSERT_TRUE(full.open(w.PrintSql() + " order by Material_ID"));
    EXPECT_GT(full.fieldCount(), list.fieldCount());
    // A grid column whose field is absent from the narrower query would have nothing to show, so
    // each one is looked up by name.
    for (int c = 0; c < w.dxDBGrid1->columnCount(); ++c)
        EXPECT_GE(list.fieldIndex(w.dxDBGrid1->column(c).fieldName), 0) << qPrintable(w.dxDBGrid1->column(c).fieldName);
    // Rows are paired by Material_ID and values by field name, so the comparison does not depend
    // on row or column order.
    for (int r = 0; r < list.rowCount(); ++r) {
        const int row = full.locate(full.fieldIndex("Material_ID"), list.value(r, "Material_ID").toString());
        ASSERT_GE(row, 0);
        for (int c = 0; c < list.fieldCount(); ++c)
            EXPECT_EQ(list.value(r, c), full.value(row, list.fieldName(c))) << r << " " << qPrintable(list.fieldName(c));
    }
    // Reads a field of the row with the given ID, so the checks below do not rely on row
    // positions.
    const auto at = [&list](const char* id, const char* field) {
        return list.value(list.locate(list.fieldIndex("Material_ID"), id), field).toString();
    };
    EXPECT_EQ(at("YP010001", "MidType_Name"), "西药");
    EXPECT_EQ(at("YP010001", "Color_Name"), "红");
    EXPECT_EQ(at("YP010001", "Use_Flag"), "禁用");
    EXPECT_EQ(at("YP020001", "Use_Flag"), "作废");
    // A unit code without a match reads as empty text, and the code 99 does not appear in its
    // place.
    EXPECT_EQ(at("YP020001", "MaterialUnit_Name"), "");
}

// The tree leaves FW out; a click filters the list by the node and sets the default categories.
TEST_F(GoodsWindows, CatalogueTreeClick)
{
    goods("YP010001");
    goods("YP010002");
    goods("YP020001", "YP", "02");
    goods("JX010001", "JX", "01");
    goods("FW010001", "FW", "01");
    TWareIni_F w;
    w.show();
    ASSERT_EQ(w.TreeView1->topLevelItem(0)->text(0), "大类");
    // Five goods in three big categories were added, yet two nodes appear: FW is missing although
    // it has an item.
    ASSERT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 2);  // JX, YP
    // Checked before any click: showing the window already fills the list.
    EXPECT_EQ(rows(w), 1);                                     // the first big category, JX
    // One click: the path to the node, the number of goods it lists, and the default categories
    // expected afterwards. A null big means that the defaults are not checked.
    struct Case {
        QStringList path;
        int listed;
        const char* big;
        const char* mid;
        const char* tiny;
    };
    // The root lists four of the five goods, the FW item being left out. YP has two goods in 01
    // and one in 02, so the big node lists 3 and 针剂 lists 1. Clicking a big category still sets a
    // small one, 01 in the case of 药品.
    const QList<Case> cases{
        {{}, 4, nullptr, nullptr, nullptr},
        {{"药品"}, 3, "YP", "", "01"},
        {{"药品", "针剂"}, 1, "YP", "", "02"},
        {{"器械", "耗材"}, 1, "JX", "", "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path.join('/')));
        QTreeWidgetItem* n = node(w, c.path);
        ASSERT_NE(n, nullptr);
        w.TreeView1Click(n);
        EXPECT_EQ(rows(w), c.listed);
        if (!c.big)
            continue;
        EXPECT_EQ(w.NewBigType, c.big);
        EXPECT_EQ(w.NewTinyType, c.tiny);
        EXPECT_EQ(w.NewMidType, c.mid);
    }
    // A search box lists across the categories of the mode; a quote typed in is only text.
    FormDriver d(&w);
    d.type("eM_Abbr", "YP01");
    // The goods exist, but their numbers are not searched while CnAbbrLook is unset.
    EXPECT_EQ(rows(w), 0);  // abbreviations are empty here
    SysPara.CnAbbrLook = "Y";
    d.type("eM_Abbr", "YP01");
    // With the option on, the same text finds YP010001 and YP010002. The last node clicked was 耗材
    // under 器械, so the search does not stay inside the clicked category.
    EXPECT_EQ(rows(w), 2);
    d.type("eM_Abbr", "O'N");
    // No row and, by the next check, no message: the quote did not break the statement.
    EXPECT_EQ(rows(w), 0);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// With FourDir on, the tree has a level between big and small categories, and the middle code
// becomes part of the defaults and of new numbers.
TEST_F(GoodsWindows, CatalogueTreeWithMiddleLevel)
{
    // Set before the window is created, so that its tree is built with the middle level.
    SysPara.FourDir = "Y";
    write({"insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
           "values ('YP', '03', '01', '片剂')"});
    // The number has eight digits here: middle 03, small 01, serial 0001. The arguments name the
    // small category before the middle one.
    goods("YP03010001", "YP", "01", "03");
    TWareIni_F w;
    w.show();
    QTreeWidgetItem* small = node(w, {"药品", "西药", "片剂"});
    ASSERT_NE(small, nullptr);
    // A click on the lowest level sets all three defaults, one from each level of the path.
    w.TreeView1Click(small);
    EXPECT_EQ(rows(w), 1);
    EXPECT_EQ(w.NewBigType, "YP");
    EXPECT_EQ(w.NewMidType, "03");
    EXPECT_EQ(w.NewTinyType, "01");
    // A new goods item in the clicked category.
    w.TreeView1Click(node(w, {"药品", "西药"}));
    int opened = 0;
    modal.inspect = [&](QWidget* window) {
        auto* e = qobject_cast<TWareHouseIn_F*>(window);
        ASSERT_NE(e, nullptr);
        ++opened;
        EXPECT_EQ(e->windowTitle(), "商品字典 － 新建");
        // YP, middle 03, small 01 and serial 0002, the number after YP03010001. The click went to
        // the middle node, so the small category 01 was filled in as its default.
        EXPECT_EQ(e->text("eMaterial_ID"), "YP03010002");
    };
    w.btnAddClick();
    EXPECT_EQ(opened, 1);
}

// "新建&A" with empty category tables, and on a service row listed by a price condition.
TEST_F(GoodsWindows, CatalogueNewRefusals)
{
    // Leaves the big categories in place, so the refusals can be met one by one, from the lowest
    // level up.
    write({"delete from cMaterialTinyType", "delete from cMidType"});
    TWareIni_F w;
    w.show();
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "请先新建小类！");
    // The small categories are still missing too, but the middle level is now the one reported: a
    // higher level is checked before a lower one.
    SysPara.FourDir = "Y";
    w.NewBigType.clear();
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "请先新建中类！");
    // With all three levels empty, the big category is the one named.
    write({"delete from cMaterialBigType"});
    w.NewBigType.clear();
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "请先新建大类！");

    SysPara.FourDir = "N";
    write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')",
           "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
           "values ('YP', '-', '01', '片剂')"});
    goods("YP010001");
    goods("FW010001", "FW", "01");
    // Retail 1 below cost 2 makes the service item match the price condition, while the goods item
    // is not listed by it.
    write({"update aMaterial set Retail_Price=1, Cost_Price=2 where Material_ID='FW010001'"});
    // The categories were written directly to the database, so the tree must be read again to know
    // them.
    w.BuildTree();
    // This condition also lists service items, which the tree itself leaves out; that is how the
    // current row can be one.
    w.findChild<QAction*>("NRetailBelowCost")->trigger();
    ASSERT_EQ(rows(w), 1);
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "不能在服务大类中新建商品，请选择其它大类！");
    // Covers the whole test: none of the refused calls opened an editor.
    EXPECT_TRUE(modal.classes.isEmpty());
}

// Delete: XY refuses; a goods item in use is kept with the guard's message; a free one goes.
TEST_F(GoodsWindows, CatalogueDelete)
{
    goods("YP010001");
    goods("YP010002");
    // One outbound record is enough for YP010001 to count as used; YP010002 stays free.
    write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID) values ('01', 1, 'CK1', 'YP010001')"});
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    ASSERT_TRUE(operatorWith("CLERK01", {"XY"}));
    // The missing permission is reported before the use of the item is, although the current row
    // is the used one.
    w.btnDelClick();
    EXPECT_EQ(msgs.last(), "权限不够，请与超级管理员联系！");
    ASSERT_TRUE(operatorWith("ADMIN"));
    w.btnDelClick();
    EXPECT_EQ(msgs.last(), "此代码已被出库表使用，不能删除！");
    // Moves from YP010001 to the second row, YP010002, which nothing refers to.
    w.dxDBGrid1->setFocusedCell(1, 0);
    // The answer has to be prepared before the click, because the question is asked while the
    // click is being handled.
    msgs.answer(IDYES);
    w.btnDelClick();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 1);
    // The list is down to one row without another click on the tree, so the deletion refreshed it.
    EXPECT_EQ(rows(w), 1);
}

// Use flag single, stock column, the price-label print with its rights, mode 'F' columns.
TEST_F(GoodsWindows, CatalogueRowCommands)
{
    goods("YP010001");
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    msgs.answer(IDYES);
    w.findChild<QAction*>("NUseOne")->trigger();
    // Number first, then the name in brackets; they are equal because goods() uses the ID as the
    // name.
    EXPECT_EQ(msgs.last(), "确实要将YP010001( YP010001 )设置为禁用状态吗？");
    EXPECT_EQ(db.number("select count(*) from aMaterial where Use_Flag='S'"), 1);

    w.btnViewRemainClick();
    EXPECT_TRUE(w.dxDBGrid1->isColumnVisible(w.dxDBGrid1->columnIndex("mRemain_Num")));
    // The column is filled in the table itself: an item without any stock movement gets 0.
    EXPECT_EQ(db.number("select count(*) from aMaterial where mRemain_Num=0"), 1);

    QStringList printed;
    // Replaces the print dialog as long as stub lives and notes the arguments it would receive.
    HookStub stub(hooks::reports::OpenPrintDlg,
                  [&](const QString& kind, const QString& sql, const QString& no, const QString&, QChar mode) {
                      printed << kind + "|" + sql + "|" + no + "|" + mode;
                  });
    // WL alone is not enough; the print also needs P2, as the label shows a price.
    ASSERT_TRUE(operatorWith("CLERK01", {"WL"}));  // no P2
    w.findChild<QAction*>("NPrnLabel")->trigger();
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_TRUE(operatorWith("ADMIN"));
    w.findChild<QAction*>("NPrnLabel")->trigger();
    // One call, from ADMIN. It selects by the number of the current row and not by the conditions
    // of the list.
    EXPECT_EQ(printed, QStringList{"价签|select * from V_aMaterial where Material_ID='YP010001' |YP010001|S"});

    TWareIni_F f;
    // The mode is set before show, and the columns are read afterwards.
    f.setOpenMode("F");
    f.show();
    QStringList shown;
    for (int i = 0; i < f.dxDBGrid1->columnCount(); ++i)
        if (f.dxDBGrid1->isColumnVisible(i))
            shown << f.dxDBGrid1->column(i).fieldName;
    // Compares names and order of the visible columns: cost price, unit and pattern are not among
    // them in this mode.
    EXPECT_EQ(shown, QStringList({"Use_Flag", "Material_ID", "Material_Name", "M_Abbr", "Retail_Price", "mRemark"}));
}

// The history submenu opens the history lists of the row's item under their rights; the two model
// commands ask the stock list for the other goods of the model and of the alternative models.
TEST_F(GoodsWindows, CatalogueHistoryAndModels)
{
    goods("YP010001");
    // The doubled quote stores 10's, a model that has to be quoted again when it goes into a
    // filter.
    write({"update aMaterial set Material_Pattern='10''s', Pattern_Same='A1,B2' where Material_ID='YP010001'"});
    SysPara.ViewPatternSame = "Y";
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));

    struct Case {
        const char* action;
        const char* right;
        QString title;
    };
    const QList<Case> cases = {{"NInHis", "CI", "YP010001 YP010001 入库历史"},
                               {"NOutHis", "CJ", "YP010001 YP010001 出库历史"},
                               {"NChkHis", "CL", "YP010001 YP010001 盘点历史"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // First without any right, so the history is refused; the same action is then repeated
        // with the one right it needs.
        ASSERT_TRUE(operatorWith("CLERK01"));
        // Emptied in each round, because the check below compares the complete list of messages.
        msgs.clear();
        w.findChild<QAction*>(c.action)->trigger();
        EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
        ASSERT_TRUE(operatorWith("CLERK01", {c.right}));
        QString title;
        FormDriver d;
        // Set up before the action is triggered, as the list opens and must be closed while the
        // trigger call is still running. If no list opens, title stays empty and the comparison
        // fails.
        d.whenModal<TPopCode_F>([&](TPopCode_F* p) {
            title = p->windowTitle();
            p->reject();
        });
        w.findChild<QAction*>(c.action)->trigger();
        EXPECT_EQ(title, c.title);
    }

    QStringList picks;
    // Collects the calls for goods in place of opening the stock list. Both commands go through
    // this one function and differ in the filter they pass.
    HookStub pick(hooks::shared::PickGoods, [&](const QString& text, const QString& filter, QChar mode) {
        picks << text + "|" + filter + "|" + mode;
    });
    w.findChild<QAction*>("NPatternNum")->trigger();
    w.findChild<QAction*>("NPatternSame")->trigger();
    // The search text is empty in both calls. The stored 10's appears doubled again inside the
    // filter, and the item's own number is excluded so that it is not offered as its own match.
    EXPECT_EQ(picks, QStringList({"| and Material_Pattern = '10''s' and Material_ID<>'YP010001' |K",
                                  "|" + shared::AltModelFilter("YP010001", "A1,B2") + "|K"}));
    // Written behind the list, and the command reacts to it without a new click on the tree.
    write({"update aMaterial set Pattern_Same=null"});
    msgs.clear();
    w.findChild<QAction*>("NPatternSame")->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{"当前记录的可替代型号不能为空"});
    EXPECT_TRUE(w.findChild<QAction*>("NPatternSame")->isVisible());

    // Without the option the catalogue hides the alternative models; the service list always shows
    // them and its outbound history is the service history.
    SysPara.ViewPatternSame = "N";
    TWareIni_F m;
    m.show();
    EXPECT_FALSE(m.findChild<QAction*>("NPatternSame")->isVisible());
    TWareIni_F f;
    f.setOpenMode("F");
    f.show();
    EXPECT_TRUE(f.findChild<QAction*>("NPatternSame")->isVisible());
    EXPECT_FALSE(f.findChild<QAction*>("NInHis")->isVisible());
    EXPECT_EQ(f.findChild<QAction*>("NOutHis")->text(), "服务历史");
}

// Modify from the list requeries it (unless "编辑后不立刻刷新" is ticked); XX refuses; view shows the
// record without its save and requeries nothing.
TEST_F(GoodsWindows, CatalogueModifyAndView)
{
    goods("YP010001");
    goods("YP010002");
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    const int nameCol = w.QV_aMaterial->fieldIndex("Material_Name");
    // XX must stop the modify before an editor is created, which the empty list of classes
    // confirms.
    ASSERT_TRUE(operatorWith("CLERK01", {"XX"}));
    w.btnModifyClick();
    EXPECT_EQ(msgs.last(), "权限不够，请与超级管理员联系！");
    EXPECT_TRUE(modal.classes.isEmpty());
    ASSERT_TRUE(operatorWith("ADMIN"));
    // Drops the refusal, so the check for no messages at the end of the test covers the saves and
    // the view.
    msgs.clear();

    struct Case {
        bool notFresh;
        const char* name;
        const char* listed;  // the list's name of the row after the save
    };
    // Round one saves 改名一 and the list follows. Round two saves 改名二 with the box ticked, so the
    // database has the new name while the list still shows 改名一.
    for (const Case& c : {Case{false, "改名一", "改名一"}, Case{true, "改名二", "改名一"}}) {
        SCOPED_TRACE(c.name);
        w.cbNotFresh->setChecked(c.notFresh);
        // Set in each round, so that both modifies work on the second row, YP010002.
        w.dxDBGrid1->setFocusedCell(1, 0);
        modal.inspect = [&](QWidget* window) {
            auto* e = qobject_cast<TWareHouseIn_F*>(window);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->windowTitle(), "商品字典 － 修改");
            EXPECT_EQ(e->text("eMaterial_ID"), "YP010002");
            e->setText("eMaterial_Name", QString::fromUtf8(c.name));
            // Saves from within the modal call, as a user would; the list is handled after this
            // function has returned.
            e->btnOK->click();
        };
        w.btnModifyClick();
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from aMaterial where Material_ID='YP010002' and Material_Name='%1'")
                                .arg(QString::fromUtf8(c.name))),
                  1);
        EXPECT_EQ(w.QV_aMaterial->value(1, nameCol).toString(), QString::fromUtf8(c.listed));
    }

    modal.inspect = [&](QWidget* window) {
        auto* e = qobject_cast<TWareHouseIn_F*>(window);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), "商品 － 详细信息浏览");
        // The list still holds 改名一 at this point, so the viewer reads the record from the database
        // and not from the row.
        EXPECT_EQ(e->text("eMaterial_Name"), "改名二");
        EXPECT_TRUE(e->btnOK->isHidden());
    };
    w.dxDBGrid1->setFocusedCell(1, 0);
    w.dxDBGrid1DblClick();
    // Two modifies and one view; the attempt refused under XX added nothing.
    EXPECT_EQ(modal.classes.size(), 3);
    // The old name is the proof that viewing did not requery: a fresh list would show 改名二.
    EXPECT_EQ(w.QV_aMaterial->value(1, nameCol).toString(), "改名一");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join("|"));
}

// The batch use flag changes only the listed goods, needs W7, and the list shows the new state.
TEST_F(GoodsWindows, CatalogueBatchUseFlag)
{
    goods("YP010001");
    goods("YP010002");
    goods("YP020001", "YP", "02");
    TWareIni_F w;
    w.show();
    // Lists small category 01 alone, so YP020001 remains outside the batch.
    w.TreeView1Click(node(w, {"药品", "片剂"}));
    ASSERT_EQ(rows(w), 2);
    ASSERT_TRUE(operatorWith("CLERK01", {}));
    // The yes is ready, so the missing right is what keeps the flags unchanged.
    msgs.answer(IDYES);
    w.findChild<QAction*>("NUseAllOff")->trigger();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Use_Flag='S'"), 0);
    ASSERT_TRUE(operatorWith("ADMIN"));
    struct Case {
        const char* item;
        const char* question;
        const char* flag;
    };
    // Switching off comes first and switching on afterwards, so the second round starts from flag
    // S and has something to change.
    for (const Case& c : {Case{"NUseAllOff", "当前显示的所有商品都将被设置为 禁用 状态，继续吗？", "S"},
                          Case{"NUseAllOn", "当前显示的所有商品都将被设置为 使用 状态，继续吗？", "Y"}}) {
        msgs.answer(IDYES);
        w.findChild<QAction*>(c.item)->trigger();
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.question));
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from aMaterial where Use_Flag='%1' and Material_TinyType='01'")
                                .arg(QLatin1String(c.flag))),
                  2);
        // The item of category 02 keeps Y in both rounds, although it belongs to the same big
        // category.
        EXPECT_EQ(db.number("select count(*) from aMaterial where Use_Flag='Y' and Material_TinyType='02'"), 1);
        // The table holds the letter and the list its word, S as 禁用 and Y as 使用, read here after
        // the requery.
        EXPECT_EQ(w.QV_aMaterial->value(0, "Use_Flag").toString(), c.flag[0] == 'S' ? "禁用" : "使用");
    }
}

// "成批新建&B" opens the goods batch entry modally on the browser's small category, sized by the
// screen: width − 1, and 538 high below a width of 1024, else 678.
TEST_F(GoodsWindows, CatalogueBatchNewOpensTheBatchEntry)
{
    TWareIni_F w;
    w.show();
    // The defaults are set directly, without a click on the tree. The emptied middle category must
    // reach the batch entry as "-".
    w.NewBigType = QStringLiteral("JX");
    w.NewMidType.clear();
    w.NewTinyType = QStringLiteral("01");
    // One width on each side of 1024: 1280 gives a window of 1279 by 678, and 1000 gives 999 by
    // 538.
    for (int width : {1280, 1000}) {
        shared::SetLauncherScreenWidth(width);
        QStringList seen;
        modal.inspect = [&seen](QWidget* window) {
            auto* batch = qobject_cast<TWareBat_F*>(window);
            ASSERT_NE(batch, nullptr);
            seen << batch->windowTitle() << batch->openMode() << batch->bigType() << batch->midType() << batch->tinyType()
                 << QString::number(batch->width()) << QString::number(batch->height());
        };
        w.findChild<QPushButton*>(QStringLiteral("btnBatAdd"))->click();
        EXPECT_EQ(seen, QStringList({"成批新建", "M", "JX", "-", "01", QString::number(width - 1),
                                     width < 1024 ? "538" : "678"}));
    }
    // The width is held outside the window, so it is reset here to keep 1000 from reaching later
    // tests.
    shared::SetLauncherScreenWidth(0);
    modal.inspect = nullptr;
}

// Category maintenance: the refusals in their order, then the code-table editor and the rebuilt
// tree with the defaults emptied.
TEST_F(GoodsWindows, CatalogueCategoryMaintenance)
{
    TWareIni_F w;
    w.show();
    struct Refusal {
        const char* button;
        bool fourDir;
        const char* big;  // NewBigType
        const char* mid;  // NewMidType
        const char* message;
    };
    // The last two rows differ in the big category: JX has no middle categories, so one must be
    // created first; YP has some, so one must be chosen. Without a big category, that is the first
    // thing asked for.
    const Refusal refusals[] = {
        {"btnAddSmall", false, "", "", "请从商品类别中选择一个大类！"},
        {"btnMid", false, "", "", "请从商品类别中选择一个大类！"},
        {"btnAddSmall", true, "JX", "", "请先新建中类！"},
        {"btnAddSmall", true, "YP", "", "请从商品类别中选择一个中类！"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.button);
        SysPara.FourDir = r.fourDir ? "Y" : "N";
        w.NewBigType = r.big;
        w.NewMidType = r.mid;
        w.findChild<QPushButton*>(r.button)->click();
        EXPECT_EQ(msgs.last(), r.message);
    }
    EXPECT_TRUE(modal.classes.isEmpty());

    SysPara.FourDir = "N";
    // Plays the part of the user: the new category is written while the code-table editor is open,
    // so the tree can show it only if it is rebuilt after the window closes.
    modal.inspect = [&](QWidget*) {
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('QX', '其他')"});
    };
    // Fills the defaults first, so that finding them empty afterwards means something.
    w.TreeView1Click(node(w, {"药品"}));
    w.findChild<QPushButton*>("btnAddBig")->click();
    EXPECT_EQ(modal.classes.size(), 1);
    EXPECT_NE(node(w, {"其他"}), nullptr);
    EXPECT_TRUE(w.NewBigType.isEmpty());
    EXPECT_TRUE(w.NewTinyType.isEmpty());

    modal.inspect = [&](QWidget*) {
        write({"insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('YP', '-', '03', '胶囊')"});
    };
    // Selects the big category again, because the rebuild has emptied the defaults and 小类
    // maintenance would be refused without one.
    w.TreeView1Click(node(w, {"药品"}));
    w.findChild<QPushButton*>("btnAddSmall")->click();
    EXPECT_NE(node(w, {"药品", "胶囊"}), nullptr);

    write({"delete from cMaterialTinyType", "delete from cMaterialBigType"});
    // A default is set although the table is empty. The message asks for a big category to be
    // created and not chosen, so the empty table is noticed in spite of the default.
    w.NewBigType = "YP";
    w.findChild<QPushButton*>("btnMid")->click();
    EXPECT_EQ(msgs.last(), "请先新建大类！");
}

// The code tool needs AC; import and clearing rebuild the tree, clearing empties the defaults.
TEST_F(GoodsWindows, CatalogueCodeTool)
{
    goods("YP010001");
    TWareIni_F w;
    w.show();
    QStringList calls;
    // Adds a category and reports success; the new node appears in the tree only when the
    // catalogue rebuilds it after the call.
    HookStub import(hooks::admin::ImportCodes, [&] {
        calls << "import";
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('QX', '其他')"});
        return true;
    });
    HookStub exportCodes(hooks::admin::ExportCodes, [&] { calls << "export"; });
    // Empties the goods and both category tables and returns true, so the catalogue has to cope
    // with no data at all.
    HookStub clear(hooks::admin::ClearCodes, [&] {
        calls << "clear";
        write({"delete from aMaterial", "delete from cMaterialTinyType", "delete from cMaterialBigType"});
        return true;
    });
    // Picks an entry as a user would. setCurrentIndex does not emit activated, since Qt keeps that
    // signal for choices by the user, so the test emits it.
    auto choose = [&](const char* entry) {
        const int i = w.eCodeTool->findText(QString::fromUtf8(entry));
        w.eCodeTool->setCurrentIndex(i);
        emit w.eCodeTool->activated(i);
    };
    ASSERT_TRUE(operatorWith("CLERK01", {}));
    choose("代码导入");
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(operatorWith("ADMIN"));
    choose("代码导入");
    EXPECT_NE(node(w, {"其他"}), nullptr) << qPrintable(msgs.texts().join("|"));
    // The chosen entry stays selected here, unlike in the label combo.
    EXPECT_EQ(w.eCodeTool->currentText(), "代码导入");
    choose("代码导出");
    // Gives the defaults values before the clearing, which is then expected to empty them.
    w.TreeView1Click(node(w, {"药品"}));
    ASSERT_EQ(w.NewBigType, "YP");
    choose("清除代码");
    EXPECT_EQ(calls, QStringList({"import", "export", "clear"}));
    EXPECT_TRUE(w.NewBigType.isEmpty());
    EXPECT_TRUE(w.NewTinyType.isEmpty());
    // The root stays as a single item without children, and by the next check the list is open
    // with 0 rows, not closed.
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(rows(w), 0);
}

// The label combo: each entry with its print call, under WL and P2; the combo returns to "价签...".
TEST_F(GoodsWindows, CatalogueLabelCombo)
{
    goods("YP010001");
    goods("YP010002");
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    w.dxDBGrid1->setFocusedCell(1, 0);
    // The label prints take the list's conditions over the view's full rows.
    const QString listSql = w.PrintSql();
    EXPECT_TRUE(listSql.startsWith(w.BaseSql)) << qPrintable(listSql);
    // From " where 1=1 " on, both statements must be identical: the print covers the same goods as
    // the list, and the two differ in the columns they select.
    EXPECT_TRUE(listSql.endsWith(w.QV_aMaterial->sql().mid(w.QV_aMaterial->sql().indexOf(" where 1=1 ")))) << qPrintable(listSql);
    // All four stubs write into this one list, so the order of calls across them is checked too.
    QStringList printed;
    HookStub dlg(hooks::reports::OpenPrintDlg,
                 [&](const QString& kind, const QString& sql, const QString& no, const QString& extra, QChar mode) {
                     printed << "dlg|" + kind + "|" + sql + "|" + no + "|" + extra + "|" + mode;
                 });
    HookStub list(hooks::reports::ShowPriceLabelList, [&](const QString& sql) { printed << "list|" + sql; });
    HookStub margins(hooks::reports::LoadPageMargins, [&](const QString& kind) { printed << "margins|" + kind; });
    HookStub labels(hooks::reports::PrintPriceLabels,
                    [&](const QString& id, const QString& style) { printed << "labels|" + id + "|" + style; });
    // Chooses an entry and emits activated by hand, as setCurrentIndex alone does not. The check
    // for index 0 also covers the refused choice.
    auto choose = [&](const char* entry) {
        const int i = w.ePrnPriceLabel->findText(QString::fromUtf8(entry));
        w.ePrnPriceLabel->setCurrentIndex(i);
        emit w.ePrnPriceLabel->activated(i);
        EXPECT_EQ(w.ePrnPriceLabel->currentIndex(), 0);
    };
    ASSERT_TRUE(operatorWith("CLERK01", {"P2"}));  // no WL
    choose("打印设置");
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_TRUE(operatorWith("ADMIN"));
    for (const char* entry : {"选择打印", "打印设置", "套打"})
        choose(entry);
    // The list print gets the plain conditions. The dialog gets them with an order, plus YP010002
    // from the focused second row. The last entry loads the page margins before it prints, and its
    // two calls follow in that order.
    EXPECT_EQ(printed, QStringList({"list|" + listSql, "dlg|价签|" + listSql + " order by Material_ID |YP010002||S",
                                    "margins|价签", "labels|YP010002|样式一"}));
    EXPECT_FALSE(msgs.shown.isEmpty());  // the refused WL
}

// "显示库存&R": the stock of the current unit into mRemain_Num, zeros drawn in red; grouping and
// the filter through the grid menu.
TEST_F(GoodsWindows, CatalogueStockGroupAndFilter)
{
    goods("YP010001");
    goods("YP010002");
    goods("YP020001", "YP", "02");
    // Unit 01 has 5 in and 2 out of YP010002, which leaves 3. The 9 of YP010001 belong to unit 02
    // and must not count.
    write({"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num) values ('01', 1, 'R1', 'YP010002', 5, 2)",
           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num) values ('02', 1, 'R1', 'YP010001', 9, 0)"});
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    w.btnViewRemainClick();
    // YP010001 and YP020001 have no stock in the current unit and get 0.
    EXPECT_EQ(db.number("select count(*) from aMaterial where mRemain_Num=0"), 2);
    EXPECT_EQ(db.number("select mRemain_Num from aMaterial where Material_ID='YP010002'"), 3);
    const int stock = w.QV_aMaterial->fieldIndex("mRemain_Num");
    const int name = w.QV_aMaterial->fieldIndex("Material_Name");
    // Fixes which row is which before the colours are checked by row number.
    ASSERT_EQ(w.QV_aMaterial->value(1, "Material_ID").toString().trimmed(), "YP010002");
    // Row 0 has stock 0 and is red; row 1 has 3 and returns an invalid colour, meaning none of its
    // own. The name in row 0 has none either, so the red is limited to the stock cell.
    EXPECT_EQ(w.dxDBGrid1->cellTextColor(0, stock), QColor(Qt::red));
    EXPECT_FALSE(w.dxDBGrid1->cellTextColor(1, stock).isValid());
    EXPECT_FALSE(w.dxDBGrid1->cellTextColor(0, name).isValid());

    // Grouping takes the column of the focused cell, so the focus goes to the small category
    // first.
    w.dxDBGrid1->setFocusedCell(0, w.dxDBGrid1->columnIndex("MaterialTinyType_Name"));
    w.findChild<QAction*>("NGroupBox")->trigger();
    EXPECT_EQ(w.dxDBGrid1->groupField(), "MaterialTinyType_Name");
    // Two goods fall under 01 and one under 02, which makes two groups. Triggering the action
    // again removes the grouping.
    EXPECT_EQ(w.dxDBGrid1->groups().size(), 2);
    w.findChild<QAction*>("NGroupBox")->trigger();
    EXPECT_TRUE(w.dxDBGrid1->groupField().isEmpty());

    w.findChild<QAction*>("NFilter")->trigger();
    // The focus was put on a small category cell of the first row; the two goods of category 01
    // remain. The second trigger lifts the filter and brings back all 3.
    EXPECT_EQ(rows(w), 2);
    w.findChild<QAction*>("NFilter")->trigger();
    EXPECT_EQ(rows(w), 3);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join("|"));
}

} // namespace PRADOMI_TEST_FILE
