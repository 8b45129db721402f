// The goods record editor and the goods catalogue offscreen: continuous entry, rights on prices,
// the launchers' editor, the service layout; the catalogue's tree, list, searches and commands.
#include "goods_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "masterdata/twarehousein_f.h"
#include "masterdata/twareini_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

// Modal windows handed to a function of the test instead of waiting for the user.
struct ModalInspector {
    ModalInspector()
    {
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            classes << QString::fromLatin1(w->metaObject()->className());
            if (inspect)
                inspect(w);
            return 0;
        });
    }
    ~ModalInspector() { FormRegistry::setModalRunner(previous); }
    std::function<void(QWidget*)> inspect;
    QStringList classes;
    FormRegistry::ModalRunner previous;
};

class GoodsWindows : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('JX', '器械')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('JX', '-', '01', '耗材')"});
    }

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
    EXPECT_EQ(w.text("eMaterial_ID"), "YP010001");
    w.setText("eMaterial_Name", "头孢");
    w.setText("eMaterial_Unit", "01");
    w.setText("eMaterial_Pattern", "0.25g");
    w.btnOK->click();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_ID='YP010001' and Material_Name='头孢'"), 1);
    EXPECT_TRUE(DBVar->DocSaved);
    EXPECT_EQ(w.lHint->text(), "连续新建");
    EXPECT_EQ(w.openMode(), "A");
    EXPECT_EQ(w.text("eMaterial_ID"), "YP010002");
    EXPECT_EQ(w.text("eMaterial_TinyType"), "01");
    EXPECT_EQ(w.text("eMaterial_Unit"), "01");
    EXPECT_EQ(w.text("eMaterial_Pattern"), "0.25g");
    EXPECT_EQ(w.text("eMaterial_Name"), "");

    w.cbPriorNameOnNew->setChecked(true);
    w.setText("eMaterial_Name", "头孢2");
    w.btnOK->click();
    EXPECT_EQ(w.text("eMaterial_ID"), "YP010003");
    EXPECT_EQ(w.text("eMaterial_Name"), "头孢2");
    EXPECT_EQ(w.text("eM_Abbr"), TMVars::PinyinCodeN("头孢2", 30));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// An existing ID typed over the proposal is refused and the input kept.
TEST_F(GoodsWindows, EditorRefusesAnExistingId)
{
    goods("YP010001");
    TWareHouseIn_F w;
    category(w, "YP", "01");
    w.StartNew();
    w.setText("eMaterial_ID", "YP010001");
    w.setText("eMaterial_Name", "重复");
    w.btnOK->click();
    EXPECT_EQ(msgs.last(), "此商品编号已存在！");
    EXPECT_EQ(w.text("eMaterial_Name"), "重复");
    EXPECT_EQ(w.openMode(), "A");
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 1);
}

// Without P1 the cost price is hidden; a modify writes the loaded value back unchanged.
TEST_F(GoodsWindows, HiddenPricesKeepTheirValues)
{
    goods("YP010001");
    write({"update aMaterial set Cost_Price=7.5, Retail_Price=9, Job_Price=8 where Material_ID='YP010001'"});
    ASSERT_TRUE(operatorWith("CLERK01", {"P2"}));
    TWareHouseIn_F w;
    EXPECT_TRUE(w.edit("eCost_Price")->isHidden());
    EXPECT_FALSE(w.edit("eRetail_Price")->isHidden());
    w.setText("eMaterial_ID", "YP010001");
    w.LoadForEdit("E");
    w.setText("eMaterial_Name", "改名");
    w.btnOK->click();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_Name='改名' and Cost_Price=7.5"), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join("|"));
}

// EditGoods opens the real editor: under XX read-only without save; in pradomi an FW00 item keeps
// its name.
TEST_F(GoodsWindows, EditGoodsOpensTheEditor)
{
    goods("YP010001");
    for (const bool barred : {false, true}) {
        SCOPED_TRACE(barred);
        ASSERT_TRUE(operatorWith("CLERK01", barred ? QStringList{"XX", "P1", "P2"} : QStringList{"P1", "P2"}));
        int opened = 0;
        modal.inspect = [&](QWidget* window) {
            auto* w = qobject_cast<TWareHouseIn_F*>(window);
            ASSERT_NE(w, nullptr);
            ++opened;
            EXPECT_EQ(w->windowTitle(), "商品字典 － 修改");
            EXPECT_EQ(w->text("eMaterial_Name"), "YP010001");
            EXPECT_EQ(w->btnOK->isHidden(), barred);
            EXPECT_EQ(w->edit("eMaterial_Name")->isEnabled(), !barred);
            EXPECT_FALSE(w->edit("eMaterial_ID")->isEnabled());
        };
        hooks::masterdata::EditGoods('E', " and Material_ID='YP010001' ", 'M');
        EXPECT_EQ(opened, 1);
    }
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
    w.SetupServiceLayout();
    EXPECT_TRUE(w.pNot_FW->isHidden());
    EXPECT_EQ(w.findChild<QLabel*>("lRetail_Price")->text(), "服务费");
    EXPECT_EQ(w.text("eMaterial_ID"), "FW010001");
    w.setText("eMaterial_Name", "安装");
    w.btnOK->click();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_ID='FW010001'"), 1);
    EXPECT_EQ(db.number("select count(*) from cMaterialBigType where MaterialBigType_ID='FW'"), 1);
    EXPECT_EQ(db.number("select count(*) from cMaterialTinyType where MaterialBigType_ID='FW' and MaterialTinyType_ID='01'"), 1);
}

namespace {

int rows(TWareIni_F& w) { return w.QV_aMaterial->isOpen() ? w.QV_aMaterial->rowCount() : -1; }

QTreeWidgetItem* node(TWareIni_F& w, const QStringList& path)
{
    QTreeWidgetItem* n = w.TreeView1->topLevelItem(0);
    for (const QString& p : path) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; n && i < n->childCount(); ++i)
            if (n->child(i)->text(0) == p)
                next = n->child(i);
        n = next;
    }
    return n;
}

} // namespace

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
    ASSERT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 2);  // JX, YP
    EXPECT_EQ(rows(w), 1);                                     // the first big category, JX
    struct Case {
        QStringList path;
        int listed;
        const char* big;
        const char* mid;
        const char* tiny;
    };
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
    EXPECT_EQ(rows(w), 0);  // abbreviations are empty here
    SysPara.CnAbbrLook = "Y";
    d.type("eM_Abbr", "YP01");
    EXPECT_EQ(rows(w), 2);
    d.type("eM_Abbr", "O'N");
    EXPECT_EQ(rows(w), 0);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(GoodsWindows, CatalogueTreeWithMiddleLevel)
{
    SysPara.FourDir = "Y";
    write({"insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
           "values ('YP', '03', '01', '片剂')"});
    goods("YP03010001", "YP", "01", "03");
    TWareIni_F w;
    w.show();
    QTreeWidgetItem* small = node(w, {"药品", "西药", "片剂"});
    ASSERT_NE(small, nullptr);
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
        EXPECT_EQ(e->text("eMaterial_ID"), "YP03010002");
    };
    w.btnAddClick();
    EXPECT_EQ(opened, 1);
}

// "新建&A" with empty category tables, and on a service row listed by a price condition.
TEST_F(GoodsWindows, CatalogueNewRefusals)
{
    write({"delete from cMaterialTinyType", "delete from cMidType"});
    TWareIni_F w;
    w.show();
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "请先新建小类！");
    SysPara.FourDir = "Y";
    w.NewBigType.clear();
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "请先新建中类！");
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
    write({"update aMaterial set Retail_Price=1, Cost_Price=2 where Material_ID='FW010001'"});
    w.BuildTree();
    w.findChild<QAction*>("NRetailBelowCost")->trigger();
    ASSERT_EQ(rows(w), 1);
    w.btnAddClick();
    EXPECT_EQ(msgs.last(), "不能在服务大类中新建商品，请选择其它大类！");
    EXPECT_TRUE(modal.classes.isEmpty());
}

// Delete: XY refuses; a goods item in use is kept with the guard's message; a free one goes.
TEST_F(GoodsWindows, CatalogueDelete)
{
    goods("YP010001");
    goods("YP010002");
    write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID) values ('01', 1, 'CK1', 'YP010001')"});
    TWareIni_F w;
    w.show();
    w.TreeView1Click(node(w, {"药品"}));
    ASSERT_TRUE(operatorWith("CLERK01", {"XY"}));
    w.btnDelClick();
    EXPECT_EQ(msgs.last(), "权限不够，请与超级管理员联系！");
    ASSERT_TRUE(operatorWith("ADMIN"));
    w.btnDelClick();
    EXPECT_EQ(msgs.last(), "此代码已被出库表使用，不能删除！");
    w.dxDBGrid1->setFocusedCell(1, 0);
    msgs.answer(IDYES);
    w.btnDelClick();
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 1);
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
    EXPECT_EQ(msgs.last(), "确实要将YP010001( YP010001 )设置为禁用状态吗？");
    EXPECT_EQ(db.number("select count(*) from aMaterial where Use_Flag='S'"), 1);

    w.btnViewRemainClick();
    EXPECT_TRUE(w.dxDBGrid1->isColumnVisible(w.dxDBGrid1->columnIndex("mRemain_Num")));
    EXPECT_EQ(db.number("select count(*) from aMaterial where mRemain_Num=0"), 1);

    QStringList printed;
    HookStub stub(hooks::reports::OpenPrintDlg,
                  [&](const QString& kind, const QString& sql, const QString& no, const QString&, QChar mode) {
                      printed << kind + "|" + sql + "|" + no + "|" + mode;
                  });
    ASSERT_TRUE(operatorWith("CLERK01", {"WL"}));  // no P2
    w.findChild<QAction*>("NPrnLabel")->trigger();
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_TRUE(operatorWith("ADMIN"));
    w.findChild<QAction*>("NPrnLabel")->trigger();
    EXPECT_EQ(printed, QStringList{"价签|select * from V_aMaterial where Material_ID='YP010001' |YP010001|S"});

    TWareIni_F f;
    f.setOpenMode("F");
    f.show();
    QStringList shown;
    for (int i = 0; i < f.dxDBGrid1->columnCount(); ++i)
        if (f.dxDBGrid1->isColumnVisible(i))
            shown << f.dxDBGrid1->column(i).fieldName;
    EXPECT_EQ(shown, QStringList({"Use_Flag", "Material_ID", "Material_Name", "M_Abbr", "Retail_Price", "mRemark"}));
}

} // namespace PRADOMI_TEST_FILE
