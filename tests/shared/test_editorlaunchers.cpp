// The master-data editor launchers: modes, rights, the code-table editors, the category editors,
// the client and supplier editors with their locks, the goods editor, the catalogue, the staff
// editor and the goods ID change, on placeholders of the editors.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/clinic.h"
#include "core/hooks/masterdata.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "launchers_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;
using namespace launchfix;

namespace {

// Clients C1 (sold to for 50), C2 (never sold to), C3 (sold to for exactly 0) in unit "01"; the
// company unit U2; goods G1 and G2 of the same name at two costs; staff 12; big category "01"
// with middle category "001".
const QStringList kRows = {
    "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U2', '二分店')",
    "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C1', '客户甲', '01')",
    "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C2', '客户乙', '01')",
    "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C3', '客户丙', '01')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, Client_ID2, OReal_Amt) values ('01', 1, 'CK1', 'G1', 'C1', 50)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, Client_ID2, OReal_Amt) values ('01', 2, 'CK2', 'G1', 'C3', 0)",
    "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Cost_Price, Use_Flag) "
    "values ('G1 ', '维生素', '01', '001', '1', 2.5, 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values ('G2', '维生素', 3.5, 'Y')",
    "insert into aStuff (Stuff_ID, Stuff_Name) values (12, '王五')",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '饮料')",
    "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('01', '001', '果汁')",
};

// Hands the rows above to the base fixture. The sales rows decide the name lock in the client
// tests: C1 has one sale of 50, C3 one of 0 and C2 none. G1 is stored with a trailing blank in its
// ID, which the goods editor test depends on.
class EditorLaunchers : public LauncherDatabaseTest {
protected:
    EditorLaunchers() : LauncherDatabaseTest(kRows) {}
};

// Looks the name up as a plain QObject, because the windows hold both actions and widgets under
// such names and a QAction is no QWidget. A name that is not found gives false, so
// EXPECT_TRUE(hidden(...)) also proves that the control exists, but EXPECT_FALSE(hidden(...)) does
// not.
bool hidden(QWidget* w, const char* name)
{
    QObject* c = w->findChild<QObject*>(QString::fromLatin1(name));
    if (auto* a = qobject_cast<QAction*>(c))
        return !a->isVisible();
    auto* widget = qobject_cast<QWidget*>(c);
    // isHidden reports a widget that was hidden explicitly. Testing for not visible would also be
    // true for the children of a window that is not on screen.
    return widget && widget->isHidden();
}

// False also when the control is not found, so a check that something is locked passes for a
// missing control as well.
bool enabled(QWidget* w, const char* name)
{
    auto* c = child(w, name);
    return c && c->isEnabled();
}

int newPressed(QWidget* w)
{
    // The cast fails for a window that is no placeholder, and -1 keeps that apart from a
    // placeholder whose New was pressed 0 times.
    auto* p = qobject_cast<TPlaceholderForm*>(w);
    return p ? p->newPressed() : -1;
}

// The record a placeholder was given is read back from a property named after the loading method.
// The goods editor loads through LoadForEdit, so its test passes that name. A property that was
// never set reads as an empty map.
QVariantMap loaded(QWidget* w, const char* loader = "LoadRecord") { return w->property(loader).toMap(); }

} // namespace

TEST_F(EditorLaunchers, DeleteModeOpensNothing)
{
    const QChar d = QLatin1Char('D');
    EditClientOrUnit(d, QStringLiteral(" and Client_ID='C1' "), QStringLiteral("01"));
    // Type 02 takes the company unit branch and 01 the client branch, so both are tried in mode D.
    EditClientOrUnit(d, QString(), QStringLiteral("02"));
    EditSupplier(d, QString(), QStringLiteral("01"));
    EditGoods(d, QStringLiteral(" and Material_ID='G1' "), QLatin1Char('M'));
    EditStaff(d, QStringLiteral("12"));
    EditMateGroup(d, QString());
    // Runs through the registered list, so a code table added there is covered here without a
    // change.
    for (const CodeTableEditor& e : CodeTableEditors())
        (*e.hook)(d, QStringLiteral("1"));
    // Mode D is ignored in silence: neither a window nor a message is expected.
    EXPECT_TRUE(modal.classes.isEmpty()) << qPrintable(modal.classes.join(','));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Each launcher with a right: refused, only the rights message and no window; granted, its editor.
TEST_F(EditorLaunchers, RightsPerLauncher)
{
    struct Case {
        // One right can guard several windows, as A4 and AO do, and one launcher can need
        // different rights by mode: OpenWareIni asks for A4 in mode M and V3 in mode F.
        const char* right;
        std::function<void()> launch;
        const char* editor;
    };
    const QList<Case> cases{
        {"A1", [] { EditBigTypeCodes(); }, "TCodeIn_F"},
        {"AU", [] { EditMidTypeCodes(QStringLiteral("01")); }, "TCodeIn_F"},
        {"A2", [] { EditTinyTypeCodes(QStringLiteral("01"), QStringLiteral("001")); }, "TCodeIn_F"},
        {"A4", [] { EditMateGroup(QLatin1Char('A'), QString()); }, "TMateGroup_F"},
        {"A4", [] { OpenWareIni(QLatin1Char('M')); }, "TWareIni_F"},
        {"V3", [] { OpenWareIni(QLatin1Char('F')); }, "TWareIni_F"},
        {"AO", [] { BatchEditGoods(); }, "TPriceSet_F"},
        {"AO", [] { BatchEditServices(); }, "TPriceSet_F"},
        {"XN", [] { hooks::clinic::EditRecModal(); }, "TRecModal_F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // The previous case left its right with the operator, so the refused half has to start by
        // taking it away.
        operatorWith({});
        msgs.clear();
        modal.classes.clear();
        c.launch();
        EXPECT_TRUE(modal.classes.isEmpty());
        if (QLatin1String(c.right) != QLatin1String("XN"))  // a restriction code is refused silently
            EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
        operatorWith({QString::fromLatin1(c.right)});
        // Only the messages are cleared between the two halves. The window list was just checked
        // to be empty, so after the second launch it must hold exactly the one editor.
        msgs.clear();
        c.launch();
        EXPECT_EQ(modal.classes, QStringList{QString::fromLatin1(c.editor)});
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    }
}

TEST_F(EditorLaunchers, CodeTables)
{
    struct Row {
        const char* hookName;
        const char* right;
        const char* table;
        const char* caption;
        // The longest code and the longest name, in characters, that the two edit boxes accept.
        int code, name;
    };
    const QList<Row> rows{
        {"TDBVar.EditUnitCode", "A3", "cMaterialUnit", "计量单位", 3, 12},
        {"TDBVar.EditColorCode", "AU", "cColor", "颜色", 5, 10},
        {"TDBVar.EditEarnTypeCode", "AV", "cEarnType", "收入类别", 5, 20},
        {"TDBVar.EditPayTypeCode", "AW", "cPayType", "支出类别", 5, 20},
        {"TDBVar.EditAmtModeCode", "AP", "cAmtMode", "付款方式", 5, 20},
        {"TDBVar.EditTrafficModeCode", "V4", "cTrafficMode", "运输方式", 5, 20},
        {"TDBVar.EditFixModeCode", "V4", "cFixMode", "维修方式", 5, 20},
        {"TDBVar.EditBalanceModeCode", "W4", "cBalanceMode", "结算方式", 5, 20},
        {"TDBVar.EditSupplyTypeCode", "VA", "cSupplyType", "供应商类别", 5, 20},
        {"TDBVar.EditBizTypeCode", "V6", "coBizType", "业务类型", 5, 20},
        {"TDBVar.EditCardTypeCode", "V1", "cCardType", "卡别", 5, 20},
        {"TDBVar.EditClientTypeCode", "A6", "cClientType", "客户类别", 5, 20},
        {"TDBVar.EditReagentTypeCode", "V5", "cReagentType", "剂型", 5, 20},
        {"TDBVar.EditMateKindCode", "WX", "cMateKind", "商品分类", 5, 20},
        {"TDBVar.EditSelfDefKindCode", "WY", "cSelfDefKind", "自设分类", 5, 20},
        {"TDBVar.EditMediKindCode", "WZ", "cMediKind", "药品分类", 5, 20},
        {"TDBVar.EditStorePosCode", "A5", "V_aStorePos", "仓库", 5, 20},
    };
    // The loop visits only the rows written above, so an editor added to the list without a row
    // here would go untested; the count makes that fail.
    ASSERT_EQ(rows.size(), CodeTableEditors().size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hookName);
        // The hook is found by its registered name. The cast gives null both for an unknown name
        // and for a hook of another signature, and the assertion stops the test before the pointer
        // is called.
        auto* hook = dynamic_cast<hooks::masterdata::CodeEditor*>(HookBase::find(QString::fromLatin1(r.hookName)));
        ASSERT_NE(hook, nullptr);
        operatorWith({QString::fromLatin1(r.right)});
        // Filled from inside the inspector. If no window opens, the inspector does not run and its
        // expectations are skipped without notice; the empty list then fails the comparison after
        // the launch.
        QStringList seen;
        modal.inspect = [&](QWidget* w) {
            const QString caption = QString::fromUtf8(r.caption);
            EXPECT_EQ(w->windowTitle(), caption);
            EXPECT_TRUE(hidden(w, "eCom_Abbr") && hidden(w, "lCom_Abbr"));
            EXPECT_EQ(child<QLineEdit>(w, "eCode_ID")->maxLength(), r.code);
            EXPECT_EQ(child<QLineEdit>(w, "eCode_Name")->maxLength(), r.name);
            // The key holds a quote to show that it reaches the editor exactly as passed in, not
            // doubled. Mode, key, caption and table are expected in that order.
            EXPECT_EQ(calls(w), QStringList{QStringLiteral("ShowCodeTableMode(E,K'1,%1,%2)").arg(caption, QLatin1String(r.table))});
            const bool cardType = QLatin1String(r.table) == QLatin1String("cCardType");
            // Searched directly instead of through hidden(), which gives the same answer for a
            // missing action and a visible one. For cCardType the action must exist and be
            // visible; for the other tables it may be missing or hidden.
            auto* change = w->findChild<QAction*>(QStringLiteral("NChangeCodeID"));
            EXPECT_EQ(change != nullptr && change->isVisible(), cardType);
            seen << w->property("formClass").toString();
        };
        (*hook)(QLatin1Char('E'), QStringLiteral("K'1"));
        EXPECT_EQ(seen, QStringList{"TCodeIn_F"});
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    }
}

TEST_F(EditorLaunchers, CategoryEditors)
{
    modal.inspect = [](QWidget* w) {
        EXPECT_FALSE(hidden(w, "cbNo_Agio"));
        EXPECT_TRUE(hidden(w, "eCom_Abbr"));
        EXPECT_EQ(child<QLineEdit>(w, "eCode_Name")->maxLength(), 60);
        EXPECT_EQ(child<QLineEdit>(w, "eCode_ID")->maxLength(), 4);
        EXPECT_EQ(calls(w), QStringList{"ShowCodeTable(cMaterialBigType,大类)"});
    };
    EditBigTypeCodes();

    // The launcher gets only the ID 01. The name 饮料 therefore has to be looked up from the
    // category table, and the filter confines the editor to the middle categories of that parent.
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(child<QLineEdit>(w, "eCode_ID")->maxLength(), 3);
        EXPECT_EQ(text(w, "eMaterial_BigType"), "01");
        EXPECT_EQ(text(w, "eMaterialBigType_Name"), "饮料");
        EXPECT_EQ(w->property("ParentFilter").toString(), " and MaterialBigType_ID='01' ");
        EXPECT_EQ(calls(w), QStringList{"ShowCodeTable(cMidType,中类)"});
    };
    EditMidTypeCodes(QStringLiteral("01"));

    // FourDir changes only what the window shows: the box of the middle category holds 001 with Y
    // and a dash with N. The filter names 001 both times, so the rows on offer stay the same.
    for (const char* fourDir : {"Y", "N"}) {
        SysPara.FourDir = QString::fromLatin1(fourDir);
        modal.inspect = [&](QWidget* w) {
            EXPECT_EQ(text(w, "eMidType_ID"), SysPara.FourDir == "Y" ? "001" : "-");
            EXPECT_EQ(text(w, "eMidType_Name"), "果汁");
            // The two blanks in the middle are expected, since each condition brings its own
            // leading and trailing blank.
            EXPECT_EQ(w->property("ParentFilter").toString(), " and MaterialBigType_ID='01'  and MidType_ID='001' ");
            EXPECT_EQ(calls(w), QStringList{"ShowCodeTable(V_cMaterialTinyType,小类)"});
        };
        EditTinyTypeCodes(QStringLiteral("01"), QStringLiteral("001"));
    }
    // Typed keys stay values.
    modal.inspect = [](QWidget* w) {
        // The quote in 0'1 is doubled, so the key remains one literal inside the condition. No
        // category has that ID, which leaves the name box empty and raises no message.
        EXPECT_EQ(w->property("ParentFilter").toString(), " and MaterialBigType_ID='0''1' ");
        EXPECT_EQ(text(w, "eMaterialBigType_Name"), "");
    };
    EditMidTypeCodes(QStringLiteral("0'1"));
    // One window for the big category, two for the middle one and two for the small one, which
    // opens once per FourDir value.
    EXPECT_EQ(modal.classes.size(), 5);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Types "02"/"04" are company units; mode 'A' takes the calling client form's type.
TEST_F(EditorLaunchers, CompanyUnitEditor)
{
    // The argument of the call below is 01, which would mean a client. In mode A this variable
    // decides instead, hence the company unit editor, its title and UnitType 02.
    TDBVarUnit::CurClientType_ID = QStringLiteral("02");
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->property("formClass").toString(), "TcComUnitIn_F");
        EXPECT_EQ(w->windowTitle(), "新建下属单位");
        EXPECT_EQ(w->property("UnitType").toString(), "02");
        // A new record is started by the launcher, which presses New once by itself.
        EXPECT_EQ(newPressed(w), 1);
        for (const char* b : {"btnQry", "btnAdd", "btnModify", "btnDel"})
            EXPECT_TRUE(hidden(w, b)) << b;
    };
    EditClientOrUnit(QLatin1Char('A'), QString(), QStringLiteral("01"));

    // Type 04 gives the same window another title than 02. The ID is locked because it is the key
    // of the loaded record, while OK stays usable for the other fields.
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "修改上级/平级单位");
        EXPECT_EQ(w->property("OpenMode").toString(), "E");
        EXPECT_EQ(RecordText(loaded(w), "ComUnit_Name"), "二分店");
        EXPECT_FALSE(enabled(w, "eComUnit_ID"));
        EXPECT_TRUE(enabled(w, "btnOK"));
        // The order counts: the hint is set before the record is loaded.
        EXPECT_EQ(calls(w), QStringList({"SetOprHint(修改)", "LoadRecord"}));
    };
    EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and ComUnit_ID='U2' "), QStringLiteral("04"));

    // A supplier of level "02" in modify mode is the same editor.
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->property("formClass").toString(), "TcComUnitIn_F");
        EXPECT_EQ(w->windowTitle(), "修改下属单位");
    };
    // The condition names ComUnit_ID, as the record comes from the company units although the call
    // goes through the supplier launcher.
    EditSupplier(QLatin1Char('E'), QStringLiteral(" and ComUnit_ID='U2' "), QStringLiteral("02"));
    EXPECT_EQ(modal.classes.size(), 3);
}

TEST_F(EditorLaunchers, ClientEditorLayoutAndLocks)
{
    SysPara.CardTypePre = QStringLiteral("I");
    // Replaces the plain placeholder with one whose controls already exist at known places before
    // the launcher arranges them. The prefix box stands at x 90 and the card box at 300, far
    // enough apart for the move to show.
    StandIn client(QStringLiteral("TClientIn_F"), [](TPlaceholderForm* p) {
        for (const char* box : {"eLeaguerCard_Pre", "eClient_Name", "eC_Abbr"})
            p->ensureControl(QString::fromLatin1(box));
        qobject_cast<QWidget*>(p->ensureControl(QStringLiteral("eLeaguer_Card")))->move(300, 40);
        qobject_cast<QWidget*>(p->findChild<QWidget*>(QStringLiteral("eLeaguerCard_Pre")))->move(90, 40);
    });
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "客户修改");
        EXPECT_TRUE(hidden(w, "eLeaguerCard_Pre"));
        auto* card = child<QLineEdit>(w, "eLeaguer_Card");
        EXPECT_EQ(card->x(), 90);
        EXPECT_EQ(card->width(), 120);
        EXPECT_EQ(card->maxLength(), 15);
        EXPECT_FALSE(enabled(w, "eClientType_ID"));
        EXPECT_FALSE(enabled(w, "eClient_ID"));
        // The name is still open here although C1 has a sale, because AccDefAmt is not switched on
        // until after this window.
        EXPECT_TRUE(enabled(w, "eClient_Name"));
        EXPECT_EQ(RecordText(loaded(w), "Client_Name"), "客户甲");
    };
    EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and Client_ID='C1' "), QStringLiteral("01"));

    // AccDefAmt: a client sold to keeps its name, so does one never sold to (an empty sum); a sum
    // of exactly 0 does not.
    SysPara.AccDefAmt = QStringLiteral("Y");
    // The three clients give the three possible sums: 50 from one row, SQL null where there is no
    // row, and 0 from one row of amount 0. Code that turned null into 0 would unlock C2 and fail
    // here.
    for (const auto& [id, locked] : {std::pair{"C1", true}, std::pair{"C2", true}, std::pair{"C3", false}}) {
        SCOPED_TRACE(id);
        // The value is copied under its own name because a structured binding could not be
        // captured directly before C++20.
        modal.inspect = [locked = locked](QWidget* w) {
            EXPECT_EQ(enabled(w, "eClient_Name"), !locked);
            EXPECT_EQ(enabled(w, "eC_Abbr"), !locked);
            // The lock covers the name and its abbreviation; the rest of the record can still be
            // saved.
            EXPECT_TRUE(enabled(w, "btnOK"));
        };
        EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and Client_ID='%1' ").arg(QLatin1String(id)), QStringLiteral("01"));
    }
    // One window for the layout and three for the name lock.
    EXPECT_EQ(modal.classes.size(), 4);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(EditorLaunchers, AuditedPartnerKeepsItsName)
{
    SysPara.ClientMustAudit = QStringLiteral("Y");
    QString state = QStringLiteral("通过");
    StandIn client(QStringLiteral("TClientIn_F"), [&state](TPlaceholderForm* p) {
        // What loading the record shows in the audit box.
        qobject_cast<QLineEdit*>(p->ensureControl(QStringLiteral("eAudit_CState")))->setText(state);
    });
    modal.inspect = [](QWidget* w) {
        // The name boxes are made read-only, whereas the two date controls are disabled, so they
        // need different checks.
        EXPECT_TRUE(child<QLineEdit>(w, "eClient_Name")->isReadOnly());
        EXPECT_TRUE(child<QLineEdit>(w, "eC_Abbr")->isReadOnly());
        EXPECT_FALSE(enabled(w, "eGSPEnd_Date"));
        EXPECT_FALSE(enabled(w, "ePermitEnd_Date"));
    };
    EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and Client_ID='C2' "), QStringLiteral("01"));

    // From here on the record counts as not audited. Mode V opens the same client editor under an
    // audit title, and the launcher itself fills the empty state box with 未审核.
    state.clear();
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "客户审核");
        // Auditing changes an existing record, so the form runs in mode E; only the title and the
        // operation hint tell it from an ordinary edit.
        EXPECT_EQ(w->property("OpenMode").toString(), "E");
        EXPECT_EQ(text(w, "eAudit_CState"), "未审核");
        EXPECT_FALSE(hidden(w, "lAudit_CState"));
        EXPECT_TRUE(enabled(w, "eAudit_CState"));
        EXPECT_EQ(calls(w), QStringList({"SetOprHint(审核)", "LoadRecord"}));
    };
    EditClientOrUnit(QLatin1Char('V'), QStringLiteral(" and Client_ID='C2' "), QStringLiteral("01"));
    EXPECT_EQ(modal.classes.size(), 2);
}

// A condition that matches nothing opens the editor empty in modify mode.
TEST_F(EditorLaunchers, NoMatchingRecordOpensEmpty)
{
    // Counts the inspector's runs, since its expectations would prove nothing if no window had
    // opened.
    int opened = 0;
    modal.inspect = [&](QWidget* w) {
        ++opened;
        EXPECT_EQ(w->property("OpenMode").toString(), "E");
        EXPECT_TRUE(loaded(w).isEmpty());
    };
    EditClientOrUnit(QLatin1Char('E'), QStringLiteral(" and Client_ID='NONE' "), QStringLiteral("01"));
    EditSupplier(QLatin1Char('E'), QStringLiteral(" and SupplierCom_ID='NONE' "), QStringLiteral("01"));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(EditorLaunchers, GoodsEditorViewOnlyUnderXX)
{
    for (const bool barred : {false, true}) {
        SCOPED_TRACE(barred);
        // XX takes something away instead of granting it: an operator who holds it together with
        // A4 still gets the editor, but without the OK button and with the middle category locked.
        operatorWith(barred ? QStringList{"XX", "A4"} : QStringList{"A4"});
        modal.inspect = [barred](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "商品字典 － 修改");
            // Both the stored ID and the condition end in a blank, yet the box is expected to show
            // G1 without it.
            EXPECT_EQ(text(w, "eMaterial_ID"), "G1");
            EXPECT_EQ(text(w, "eMidType_ID"), "001");
            EXPECT_EQ(RecordText(loaded(w, "LoadForEdit"), "Material_Name"), "维生素");
            // The record has to be loaded before the service layout is set up.
            EXPECT_EQ(calls(w), QStringList({"LoadForEdit(E)", "SetupServiceLayout"}));
            EXPECT_EQ(hidden(w, "btnOK"), barred);
            // The ID is locked in either case, so only the middle category shows the effect of XX.
            EXPECT_FALSE(enabled(w, "eMaterial_ID"));
            EXPECT_EQ(enabled(w, "eMidType_ID"), !barred);
        };
        EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID='G1 ' "), QLatin1Char('M'));
        // The catalogue still opens with A4.
        modal.inspect = [](QWidget* w) { EXPECT_EQ(w->property("formClass").toString(), "TWareIni_F"); };
        // For a new item in mode A, EditGoods opens the catalogue and not the editor of a single
        // item. The inspector was exchanged first because the editor's expectations would fail on
        // this window.
        EditGoods(QLatin1Char('A'), QString(), QLatin1Char('M'));
    }
    // Two windows in each of the two rounds.
    EXPECT_EQ(modal.classes.size(), 4);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(EditorLaunchers, CatalogueSizesAndServiceCategory)
{
    // Sets the screen width by hand, so the expected sizes do not depend on the machine that runs
    // the test. A width of 1024 gives a window of 1004 by 600, and 1280 gives 1279 by 518.
    SetLauncherScreenWidth(1024);
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "服务项目(指为客户提供的服务项目)");
        EXPECT_EQ(w->size(), QSize(1004, 600));
        EXPECT_EQ(w->property("OpenMode").toString(), "F");
        EXPECT_TRUE(hidden(w, "btnViewRemain") && hidden(w, "ePrnPriceLabel") && hidden(w, "NHoldNum"));
        // Compared while the window is open, so the caption must have been set before the
        // catalogue appears.
        EXPECT_EQ(TMVarsForms::CurFuncCaption, w->windowTitle());
    };
    OpenWareIni(QLatin1Char('F'));
    // The rows above hold no category FW, so finding exactly one shows that opening the service
    // catalogue created it.
    EXPECT_EQ(sqlrows::rows(db, QStringLiteral("select MaterialBigType_ID from cMaterialBigType where MaterialBigType_ID='FW'")).size(), 1);

    SetLauncherScreenWidth(1280);
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "商品字典");
        EXPECT_EQ(w->size(), QSize(1279, 518));
        EXPECT_FALSE(hidden(w, "btnViewRemain"));
        EXPECT_TRUE(hidden(w, "NHoldNum"));
    };
    OpenWareIni(QLatin1Char('M'));
    // Puts the width back, so that a later test does not run with the 1280 set here.
    SetLauncherScreenWidth(0);
    EXPECT_EQ(modal.classes.size(), 2);
}

// The staff ID is bound as a number; text that is not a number opens nothing.
TEST_F(EditorLaunchers, StaffEditorByNumber)
{
    modal.inspect = [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "员工信息");
        EXPECT_EQ(w->property("StaffID").toString(), "12");
        EXPECT_EQ(RecordText(loaded(w), "Stuff_Name"), "王五");
        EXPECT_TRUE(hidden(w, "btnQry"));
    };
    // Called through the hook, while the two calls below go to the launcher directly, so both ways
    // in are used.
    hooks::masterdata::EditStaff(QLatin1Char('E'), QStringLiteral("12"));
    modal.inspect = {};
    // The text begins with a valid ID. A conversion that stopped at the first character that is no
    // digit would open staff 12, so the whole text has to be a number. The empty text is turned
    // away as well, both without a message.
    EditStaff(QLatin1Char('E'), QStringLiteral("12 or 1=1"));
    EditStaff(QLatin1Char('E'), QString());
    EXPECT_EQ(modal.classes.size(), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(EditorLaunchers, ChangeGoodsIdOnlyForAdminAndFindsTheRowAgain)
{
    TDataGrid grid(QStringLiteral("dxDBGrid1"));
    // Both goods carry this name, so the result has two rows: G1 at row 0 and G2 at row 1. The
    // ordering by ID is what makes the row move after the change.
    ASSERT_TRUE(grid.model()->open(QStringLiteral("select Material_ID, Material_Name, Cost_Price from aMaterial where Material_Name='维生素' order by Material_ID")));
    grid.setFocusedCell(1, 0);  // G2

    // The right to the goods catalogue is not enough; this launcher goes by the operator ID, which
    // has to be ADMIN.
    operatorWith({"A4"});
    ChangeGoodsID(&grid);
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，只有超级管理员才能修改！"});
    EXPECT_TRUE(modal.classes.isEmpty());

    msgs.clear();
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    // Cleared first, so that the value checked at the end can only come from this change.
    TDBVarUnit::DocSaved = false;
    modal.inspect = [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "修改编号");
        EXPECT_EQ(qobject_cast<QLabel*>(child(w, "lName"))->text(), "商品名称");
        EXPECT_EQ(text(w, "eMaterial_ID"), "G2");
        EXPECT_EQ(text(w, "eMaterial_Name"), "维生素");
        EXPECT_EQ(w->y(), 200);
        // The editor's save: G2 becomes A2, which now sorts first.
        ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Material_ID='A2' where Material_ID='G2'"}), QString());
        w->setProperty("Saved", true);
    };
    ChangeGoodsID(&grid);
    // A2 now stands at row 0 and G1 at row 1. Keeping the old row number would select G1, and
    // searching for G2 would find nothing, so the focus has to follow the new ID.
    EXPECT_EQ(grid.model()->value(grid.focusedRow(), QStringLiteral("Material_ID")).toString(), "A2");
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

} // namespace PRADOMI_TEST_FILE
