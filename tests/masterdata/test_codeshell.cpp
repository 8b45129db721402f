// The code maintenance shell: its tree over the edition and the parameters, what each node opens
// under which right, and its import, export and clearing buttons.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "core/hooks/admin.h"
#include "core/tmvars_forms.h"
#include "masterdata/codeshell.h"
#include "masterdata/register.h"
#include "masterdata/tcodeparent_f.h"
#include "shared/launchers_fixture.h"
#include "support/qtprint.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

// Keeps the order of the tree, so comparing the result with a list checks the sequence of the
// nodes as well as their presence.
QStringList textsUnder(const QList<CodeShellNode>& nodes, const QString& root)
{
    QStringList out;
    for (const CodeShellNode& n : nodes)
        if (n.root == root)
            out << n.text;
    return out;
}

// Gives each root once, in the order of its first appearance among the nodes, even if its nodes
// were not next to each other.
QStringList roots(const QList<CodeShellNode>& nodes)
{
    QStringList out;
    for (const CodeShellNode& n : nodes)
        if (!out.contains(n.root))
            out << n.root;
    return out;
}

// Sets the goods word and the edition and leaves every switch at its default, so a case below
// shows the effect of the switches it touches and of nothing else.
CodeShellParams params(char edition)
{
    CodeShellParams p;
    p.goodsWord = QStringLiteral("药品");
    p.edition = edition;
    return p;
}

} // namespace

// Works on the node list alone, without a window or a database. Edition 1 with default switches is
// compared in full, then each case changes that starting point and names the nodes that must
// appear or vanish.
TEST(CodeShellTree, OverParametersAndEditions)
{
    const QList<CodeShellNode> all = CodeShellTree(params('1'));
    EXPECT_EQ(roots(all), (QStringList{"自定义代码", "固定代码", "医药"}));
    // The goods word 药品 makes the first node 药品字典, while 商品分类 further on keeps its fixed wording
    // whatever the goods word is.
    EXPECT_EQ(textsUnder(all, "自定义代码"),
              (QStringList{"药品字典", "服务项目", "价格设置", "计量单位", "颜色", "仓库", "商品分类", "自设分类"}));
    EXPECT_EQ(textsUnder(all, "固定代码"), (QStringList{"客户类别", "入会情况", "卡别", "教育程度", "职业", "证件类型", "省份",
                                                        "城市", "收入类别", "支出类别", "付款方式", "结算方式"}));
    EXPECT_EQ(textsUnder(all, "医药"), (QStringList{"剂型", "药品分类", "病历模板"}));

    // The two lists need not be complete: they name the nodes a switch decides, and a few
    // neighbours that must stay, such as 省份 when the customer nodes are hidden.
    struct Case {
        const char* name;
        std::function<void(CodeShellParams&)> set;
        QStringList shown;
        QStringList hidden;
    };
    const QList<Case> cases{
        {"customer management hidden", [](CodeShellParams& p) { p.hideClients = true; }, {"省份", "城市"},
         {"客户类别", "入会情况", "卡别", "教育程度", "职业", "证件类型"}},
        {"member points hidden", [](CodeShellParams& p) { p.hideScores = true; }, {"客户类别", "教育程度"}, {"入会情况", "卡别"}},
        {"general goods edition", [](CodeShellParams& p) { p.edition = '0'; }, {}, {"剂型", "药品分类", "病历模板", "维修方式"}},
        {"repair edition", [](CodeShellParams& p) { p.edition = '4'; }, {"维修方式"}, {"剂型"}},
        {"medicine edition 3", [](CodeShellParams& p) { p.edition = '3'; }, {"剂型", "药品分类"}, {"病历模板", "维修方式"}},
        {"switches off", [](CodeShellParams& p) { p.hideServiceItems = p.hideColors = true; }, {}, {"服务项目", "颜色"}},
        {"switches on",
         [](CodeShellParams& p) { p.useSupplyType = p.viewTraffic = p.viewBizType = true; },
         {"供应商类别", "运输方式", "业务类型"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a switch set by one case does not reach the next.
        CodeShellParams p = params('1');
        c.set(p);
        QStringList texts;
        for (const CodeShellNode& n : CodeShellTree(p))
            texts << n.text;
        for (const QString& t : c.shown)
            EXPECT_TRUE(texts.contains(t)) << qPrintable(t);
        for (const QString& t : c.hidden)
            EXPECT_FALSE(texts.contains(t)) << qPrintable(t);
        // The third root belongs to editions 1, 3 and 5. The expectation is computed from the
        // edition in p, so it is checked in every case, also in those that only flip a switch.
        EXPECT_EQ(roots(CodeShellTree(p)).contains(QStringLiteral("医药")), QStringList({"1", "3", "5"}).contains(QString(QLatin1Char(p.edition))));
    }
}

namespace {

// Holds a real shell window for each test. It is created but not shown, and the tests call its
// click handler or its buttons directly.
class CodeShellWindow : public LauncherDatabaseTest {
protected:
    CodeShellWindow() : LauncherDatabaseTest({}) {}
    void SetUp() override
    {
        LauncherDatabaseTest::SetUp();
        masterdata::registerMasterData();
        SysPara.EditionNo = '1';
        // The goods title and the form title must be set before the shell is created: the first
        // test finds them in the caption of its clearing button and in its window title.
        SysPara.GoodsTitle = QStringLiteral("药品");
        TMVarsForms::NewFormTitle = QStringLiteral("代码维护");
        // Created by class name as the program's menus would, so registration has to come first.
        // An object of another class turns into null in the cast and stops the test at the ASSERT.
        shell.reset(qobject_cast<TCodeParent_F*>(FormRegistry::create(QStringLiteral("TCodeParent_F"), nullptr)));
        ASSERT_NE(shell, nullptr);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so it does not outlive what the
        // base set up for it.
        shell.reset();
        LauncherDatabaseTest::TearDown();
    }

    QTreeWidgetItem* node(const QString& text)
    {
        // Searches all levels for the exact text. It returns null when there is no such node, and
        // the first one when a text occurs twice.
        const auto found = shell->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    std::unique_ptr<TCodeParent_F> shell;
};

} // namespace

// Each node with a right is clicked twice, first by an operator without rights and then by one who
// holds just the right listed. The first click must give the refusal and no window, the second one
// window and no message.
TEST_F(CodeShellWindow, EachNodeOpensItsEditorUnderItsRight)
{
    EXPECT_EQ(shell->windowTitle(), QStringLiteral("代码维护"));
    EXPECT_EQ(shell->btnClearCode->text(), QStringLiteral("清除药品字典&I"));
    EXPECT_EQ(shell->TreeView1->topLevelItemCount(), 3);
    // These objects take over the four class names, so a click opens a window that records the
    // calls made on it instead of the real editor with its queries.
    launchfix::StandIn codeEditor(QStringLiteral("TCodeIn_F"));
    launchfix::StandIn catalogue(QStringLiteral("TWareIni_F"));
    launchfix::StandIn prices(QStringLiteral("TPriceSet_F"));
    launchfix::StandIn records(QStringLiteral("TRecModal_F"));
    struct Case {
        const char* node;
        const char* right;  // empty: none
        const char* window;
        const char* call;   // the editor's table call, for the code tables
    };
    // Code tables are opened through two calls. ShowCodeTableMode gets the title before the table,
    // ShowCodeTable the table before the title, so the exact text also pins the order of the
    // arguments.
    const QList<Case> cases{
        {"药品字典", "A4", "TWareIni_F", ""},
        {"服务项目", "V3", "TWareIni_F", ""},
        {"价格设置", "AO", "TPriceSet_F", ""},
        {"病历模板", "XN", "TRecModal_F", ""},
        {"计量单位", "A3", "TCodeIn_F", "ShowCodeTableMode( ,,计量单位,cMaterialUnit)"},
        {"仓库", "A5", "TCodeIn_F", "ShowCodeTableMode( ,,仓库,V_aStorePos)"},
        {"客户类别", "A6", "TCodeIn_F", "ShowCodeTableMode( ,,客户类别,cClientType)"},
        {"结算方式", "W4", "TCodeIn_F", "ShowCodeTableMode( ,,结算方式,cBalanceMode)"},
        {"剂型", "V5", "TCodeIn_F", "ShowCodeTableMode( ,,剂型,cReagentType)"},
        {"省份", "A7", "TCodeIn_F", "ShowCodeTable(cProvince,省份)"},
        {"城市", "A8", "TCodeIn_F", "ShowCodeTable(V_cCity,城市)"},
        {"入会情况", "A9", "TCodeIn_F", "ShowCodeTable(cEnrollment,入会情况)"},
        {"教育程度", "AQ", "TCodeIn_F", "ShowCodeTable(cEduDegree,教育程度)"},
        {"职业", "AR", "TCodeIn_F", "ShowCodeTable(cMetier,职业)"},
        {"证件类型", "", "TCodeIn_F", "ShowCodeTable(cCertifiType,证件类型)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        QTreeWidgetItem* item = node(QString::fromUtf8(c.node));
        ASSERT_NE(item, nullptr);
        // 证件类型 has no right, so the refusal is skipped and it must open for an operator who holds
        // nothing.
        if (*c.right) {
            operatorWith({});
            msgs.clear();
            modal.classes.clear();
            shell->TreeView1Click(item);
            EXPECT_TRUE(modal.classes.isEmpty()) << qPrintable(modal.classes.join(','));
            EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
        }
        // Granting this one code and no other proves that it is enough by itself, and that the
        // node does not ask for a second one.
        operatorWith(*c.right ? QStringList{QString::fromLatin1(c.right)} : QStringList{});
        msgs.clear();
        modal.classes.clear();
        QStringList seenCalls;
        modal.inspect = [&](QWidget* w) {
            seenCalls = launchfix::calls(w);
            if (QString::fromUtf8(c.call).startsWith(QLatin1String("ShowCodeTable("))) {
                // The field limits are read while the window is up, since it may be gone when the
                // click returns. 5 and 20 are also the limits the code-table definitions give for
                // these tables.
                EXPECT_EQ(launchfix::child<QLineEdit>(w, "eCode_ID")->maxLength(), 5);
                EXPECT_EQ(launchfix::child<QLineEdit>(w, "eCode_Name")->maxLength(), 20);
            }
        };
        shell->TreeView1Click(item);
        EXPECT_EQ(modal.classes, QStringList{QString::fromLatin1(c.window)});
        if (*c.call)
            EXPECT_EQ(seenCalls, QStringList{QString::fromUtf8(c.call)});
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
        // The callback refers to seenCalls and c, both of which end with this turn of the loop.
        modal.inspect = nullptr;
    }
    // A root opens nothing.
    modal.classes.clear();
    shell->TreeView1Click(node(QStringLiteral("固定代码")));
    EXPECT_TRUE(modal.classes.isEmpty());
}

TEST_F(CodeShellWindow, ImportExportAndClearingCallTheAdministrationsRoutines)
{
    QStringList called;
    // Each stub records its name in place of running the routine. The final list therefore shows
    // that every button reaches its own hook, once, in the order of the clicks.
    HookStub<bool()> in(hooks::admin::ImportCodes, [&] { called << "import"; return true; });
    HookStub<void()> out(hooks::admin::ExportCodes, [&] { called << "export"; });
    HookStub<bool()> clear(hooks::admin::ClearCodes, [&] { called << "clear"; return true; });
    shell->btnCodeIn->click();
    shell->btnCodeOut->click();
    shell->btnClearCode->click();
    EXPECT_EQ(called, (QStringList{"import", "export", "clear"}));
}

} // namespace PRADOMI_TEST_FILE
