// The goods catalogue query: its two list modes, never a unit or own-records term, the field and
// column rules, the use-state toggle with its popup caption, the stock of the listed items and
// "修改编号" through shared::ChangeGoodsID and the code-change dialog.
#include "queries_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tsyspara.h"
#include "masterdata/tmaterialquery_f.h"
#include "masterdata/tmodimateid_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "core/hooks/shared.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

// The tests start from four items: YP010001 in state Y, YP010002 in S, YP010003 in X, and the
// service item FW010001. A typical test builds a form with window(), fills it with RunQuery(),
// puts the focus on a row with locate(), triggers a menu action, and then reads the table back
// through text(). The expected lists, captions and stock figures depend on these rows, so a change
// to SetUp reaches nearly the whole suite.
class GoodsQuery : public MasterQueryTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because write() below works on the inherited db.
        MasterQueryTest::SetUp();
        // The captions looked up in the tests, such as 药品号 and 药品查询, start with this title, so the
        // two have to change together.
        SysPara.GoodsTitle = QStringLiteral("药品");
        // Category QX/02 gets no goods here, which lets the code-change test expect 0001 as its
        // first serial. YP010002 and YP010003 share the cost price 1, so the price alone does not
        // tell them apart. The FW item has no category row in this list.
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('QX', '器械')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('YP', '-', '01', '片剂')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('QX', '-', '02', '敷料')",
               "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
               "Use_Flag, Cost_Price) values ('YP010001', '阿莫西林', 'YP', '-', '01', 'Y', 3)",
               "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
               "Use_Flag, Cost_Price) values ('YP010002', '维C', 'YP', '-', '01', 'S', 1)",
               "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
               "Use_Flag, Cost_Price) values ('YP010003', '旧药', 'YP', '-', '01', 'X', 1)",
               "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
               "Use_Flag, Retail_Price) values ('FW010001', '上门服务', 'FW', '-', '01', 'Y', 50)"});
        // Tests compare the complete list of messages, so anything shown during set-up must be
        // dropped.
        msgs.clear();
    }
    // The void return type is required by ASSERT_TRUE, which leaves a function with a plain
    // return. On a failed statement only this helper is left: the failure is recorded, but the
    // calling test runs on.
    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }
    // The caption goes into NewFormTitle before the constructor runs and onto the window
    // afterwards. The caller owns the form, which is destroyed when the pointer leaves its scope.
    std::unique_ptr<TMaterialQuery_F> window(const QString& caption)
    {
        TMVarsForms::NewFormTitle = caption;
        auto w = std::make_unique<TMaterialQuery_F>();
        w->setWindowTitle(caption);
        return w;
    }
    // IDs are trimmed so that padding in the column does not matter, and sorted so that
    // comparisons do not depend on the row order of the query.
    static QStringList listed(TMaterialQuery_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, QStringLiteral("Material_ID")).toString().trimmed();
        out.sort();
        return out;
    }
    // A field without a grid column counts as not shown, the same as a column that is present but
    // hidden.
    static bool columnShown(TMaterialQuery_F* w, const QString& field)
    {
        const int c = w->grid()->columnIndex(field);
        return c >= 0 && w->grid()->isColumnVisible(c);
    }
    // Moves the grid's focus to the item, which is the row the menu actions work on. It returns
    // false when the item is not listed, so callers assert the result before they trigger
    // anything.
    static bool locate(TMaterialQuery_F* w, const QString& id)
    {
        for (int r = 0; r < w->query()->rowCount(); ++r)
            if (w->query()->value(r, QStringLiteral("Material_ID")).toString().trimmed() == id) {
                w->grid()->setFocusedCell(r, 0);
                return true;
            }
        return false;
    }
    QString text(const QString& sql) { return sqlrows::text(db, sql); }
};

// Goods never list service items and service items nothing else, with and without conditions and
// under "显示所有记录"; neither the unit nor the operator's own-records rights narrow the list.
TEST_F(GoodsQuery, ModesAndNoUnitOrOwnRecordsTerm)
{
    // Operator rights, the two power flags and the unit are all set so that a narrowing term would
    // have something to act on. The three goods must still be listed, and the SQL must not mention
    // ComUnit_ID.
    setOperator(QStringLiteral("CLERK"), {"CF", "VT", "XF"});
    CurOperator.Power_VT = CurOperator.Power_XF = true;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("09");
    shared::OpenMaterialQuery();
    // The cast gives null both when no such form is open and when it has another type, hence the
    // assertion before the first use.
    auto* goods = qobject_cast<TMaterialQuery_F*>(main->FindOpenForm(QStringLiteral("MaterialQuery_F")));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->windowTitle(), QStringLiteral("药品查询"));
    EXPECT_FALSE(goods->serviceMode());
    EXPECT_TRUE(goods->query()->sql().contains(QStringLiteral(" and 1=0 ")));  // nothing runs before "查询&Q"
    ASSERT_TRUE(goods->RunQuery());
    EXPECT_EQ(listed(goods), QStringList({"YP010001", "YP010002", "YP010003"}));
    EXPECT_FALSE(goods->QuerySql().sql.contains(QStringLiteral("ComUnit_ID")));
    // The click on bAppend alone refreshes the list, as no RunQuery() follows it. The condition FW
    // would match FW010001, so an empty result shows that the mode's own term stays in force
    // beside the user's condition.
    goods->chooseField(QStringLiteral("药品号"));
    goods->eString->setText(QStringLiteral("FW"));
    goods->bAppend->click();
    EXPECT_TRUE(listed(goods).isEmpty());
    ASSERT_TRUE(goods->ShowAllRecords());
    // Dropping the condition brings back the three goods and not four rows, so the service item
    // stays out here too.
    EXPECT_EQ(listed(goods).size(), 3);

    auto service = window(QStringLiteral("服务项目查询"));
    // The mode follows the OpenMode property, which is set after construction but before the first
    // query.
    service->setProperty("OpenMode", QStringLiteral("F"));
    EXPECT_TRUE(service->serviceMode());
    ASSERT_TRUE(service->RunQuery());
    const QStringList services = listed(service.get());  // the edition's own service items among them
    EXPECT_TRUE(services.contains(QStringLiteral("FW010001")));
    for (const QString& id : services)
        EXPECT_TRUE(id.startsWith(QStringLiteral("FW"))) << qPrintable(id);
    ASSERT_TRUE(service->ShowAllRecords());
    EXPECT_EQ(listed(service.get()), services);
    // The captions are compared in order and exactly, including the spaces around 名称.
    EXPECT_EQ(service->offeredCaptions(),
              QStringList({"状态", "药品号", " 名称 ", "简码", "服务费", "备注"}));
    EXPECT_FALSE(service->gridMenu()->findChild<QAction*>(QStringLiteral("NRemain_Num"))->isVisible());
}

// Fields offered and columns shown in goods mode, by parameters, editions and price rights.
TEST_F(GoodsQuery, FieldAndColumnRules)
{
    // Being offered as a condition and being shown as a column are separate results. Without P1,
    // for example, 进货价 is still offered while the Cost_Price column is hidden.
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* field;
        QString caption;
        bool offered;
        bool shown;
    };
    // Taking a member pointer lets a row name the setting it changes. The value pointer is
    // captured as it is, which is fine for string literals because they outlive the cases.
    auto para = [](QString TSysPara::*p, const char* v) { return [p, v] { SysPara.*p = QString::fromLatin1(v); }; };
    auto edition = [](char e) { return [e] { SysPara.EditionNo = e; }; };
    // The rights list and the Power flags are set together so that they agree. Both View options
    // are switched on as well, which leaves the right as the deciding factor for the first and
    // lowest price: with CF and P2 only, First_Price stays hidden.
    auto rights = [this](QStringList r) {
        return [this, r] {
            setOperator(QStringLiteral("CLERK"), r);
            CurOperator.Power_P1 = r.contains(QStringLiteral("P1"));
            CurOperator.Power_P2 = r.contains(QStringLiteral("P2"));
            CurOperator.Power_P3 = r.contains(QStringLiteral("P3"));
            CurOperator.Power_P4 = r.contains(QStringLiteral("P4"));
            SysPara.ViewFirstPrice = QStringLiteral("Y");
            SysPara.ViewLowestPrice = QStringLiteral("Y");
        };
    };
    const QList<Case> cases{
        {"medicine fields in pradomi", edition('1'), "Gen_Name", QStringLiteral("通用名称"), true, true},
        {"dosage form in sorvane", edition('3'), "ReagentType_Name", QStringLiteral("剂型"), true, true},
        {"quintex: trade name", edition('5'), "Gen_Name", QStringLiteral("商品名"), true, true},
        {"quintex: no dosage form", edition('5'), "ReagentType_Name", QStringLiteral("剂型"), false, false},
        {"no medicine fields outside", edition('0'), "MediInsure_No", QStringLiteral("医保药品编号"), false, false},
        {"approval number by option", [] { SysPara.EditionNo = '0'; SysPara.ViewAuthorNo = QStringLiteral("Y"); },
         "Authorize_No", QStringLiteral("批准文号"), true, true},
        {"middle category, four levels", para(&TSysPara::FourDir, "Y"), "MidType_Name", QStringLiteral("中类"), true, true},
        {"middle category, three levels", para(&TSysPara::FourDir, "N"), "MidType_Name", QStringLiteral("中类"), false, false},
        {"weight hidden", para(&TSysPara::HideWeight, "Y"), "M_Weight", QStringLiteral("重量"), false, false},
        {"bar codes", para(&TSysPara::ScanBar, "Y"), "Bar_No", QStringLiteral("条码号"), true, true},
        {"P1 shows cost", rights({"CF", "P1"}), "Cost_Price", QStringLiteral("进货价"), true, true},
        {"no P1: no cost", rights({"CF"}), "Cost_Price", QStringLiteral("进货价"), true, false},
        {"no P1: no first price", rights({"CF", "P2"}), "First_Price", QStringLiteral("首批进价"), true, false},
        {"P2 retail", rights({"CF", "P2"}), "Retail_Price", QStringLiteral("零售价"), true, true},
        {"no P3: no wholesale", rights({"CF"}), "Job_Price", QStringLiteral("批发价"), true, false},
        {"P4 lowest", rights({"CF", "P4"}), "Lowest_Amt", QStringLiteral("最低售价"), true, true},
        {"stock never a column", [] {}, "mRemain_Num", QStringLiteral("库存数量"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guard must exist before set() changes any globals, and it is created per pass so
        // that one case does not leak into the next. The form is declared after it and is
        // therefore destroyed first.
        GlobalsGuard keep;
        c.set();
        auto w = window(QStringLiteral("药品查询"));
        // The column rules are applied directly, so no query has to run for these checks.
        w->ApplyColumnVisibility();
        EXPECT_EQ(w->offeredCaptions().contains(c.caption), c.offered);
        EXPECT_EQ(columnShown(w.get(), QString::fromLatin1(c.field)), c.shown);
    }
}

// The use-state toggle: the popup's caption by the row, AD required, void items set in use.
TEST_F(GoodsQuery, UseStateToggle)
{
    auto w = window(QStringLiteral("药品查询"));
    w->btnStatusClick();  // nothing listed: nothing asked
    EXPECT_TRUE(msgs.shown.isEmpty());
    ASSERT_TRUE(w->RunQuery());
    // One QAction serves all the rows; PreparePopup() rewrites its text, so the pointer can be
    // fetched once before the loop.
    QAction* item = w->gridMenu()->findChild<QAction*>(QStringLiteral("NUseFlag_N"));
    struct Case {
        const char* id;
        QString caption;
        QString question;
        const char* flag;
    };
    // The order of the cases matters. The first goes from Y to S and the second from S to Y, which
    // leaves the caption for 使用 that the void item then inherits. With the void item placed after
    // the first case, its expected caption would be wrong.
    const QList<Case> cases{
        {"YP010001", QStringLiteral("设置药品状态为禁用"), QStringLiteral("确实要将药品号YP010001( 阿莫西林 )设置为禁用状态吗？"), "S"},
        {"YP010002", QStringLiteral("设置药品状态为使用"), QStringLiteral("确实要将药品号YP010002( 维C )设置为使用状态吗？"), "Y"},
        // A void item keeps the caption the popup had and is set in use.
        {"YP010003", QStringLiteral("设置药品状态为使用"), QStringLiteral("确实要将药品号YP010003( 旧药 )设置为使用状态吗？"), "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        msgs.clear();
        ASSERT_TRUE(locate(w.get(), QString::fromLatin1(c.id)));
        w->PreparePopup();
        EXPECT_EQ(item->text(), c.caption);
        // Reset for each case, so that the true value checked at the end comes from this toggle
        // and not from the one before.
        TDBVarUnit::DocSaved = false;
        // The answer is queued before the trigger because the question is asked, and answered,
        // while the action runs.
        msgs.answer(IDYES);
        item->trigger();
        EXPECT_EQ(msgs.texts(), QStringList{c.question});
        EXPECT_EQ(text(QStringLiteral("select Use_Flag from aMaterial where Material_ID='%1'").arg(QLatin1String(c.id))),
                  QString::fromLatin1(c.flag));
        // After the change the focus must still be on the same item, not merely on the same row
        // number.
        EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), QStringLiteral("Material_ID")).toString().trimmed(),
                  QString::fromLatin1(c.id));
        EXPECT_TRUE(TDBVarUnit::DocSaved);
    }
    // With CF as the only right, the refusal is the single message: the confirmation question is
    // not reached.
    setOperator(QStringLiteral("CLERK"), {"CF"});
    msgs.clear();
    w->btnStatusClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("权限不够，请与超级管理员联系！")});
}

// "同型号有库存的..." asks the stock list for the other goods of the row's model.
TEST_F(GoodsQuery, SameModelInStock)
{
    // The doubled quote is SQL escaping, so the stored model is 10's. The quote tests that the
    // filter built from it is escaped again.
    write({"update aMaterial set Material_Pattern='10''s' where Material_ID='YP010001'"});
    QStringList calls;
    // The stub records the arguments instead of opening a stock list. The list of calls is
    // declared before it and so outlives the lambda that refers to it.
    HookStub pick(hooks::shared::PickGoods, [&](const QString& text, const QString& filter, QChar mode) {
        calls << text + QLatin1Char('|') + filter + QLatin1Char('|') + QString(mode);
    });
    auto w = window(QStringLiteral("药品查询"));
    ASSERT_TRUE(w->RunQuery());
    ASSERT_TRUE(locate(w.get(), QStringLiteral("YP010001")));
    w->gridMenu()->findChild<QAction*>(QStringLiteral("NPatternNum"))->trigger();
    // The part before the first bar is the empty search text. The filter excludes the row's own
    // ID, and K is the mode passed on.
    EXPECT_EQ(calls, QStringList{QStringLiteral("| and Material_Pattern = '10''s' and Material_ID<>'YP010001' |K")});
}

// "显示库存&R" writes the current unit's stock of every listed item and shows the column; a new
// query hides it again.
TEST_F(GoodsQuery, StockOfTheListedItems)
{
    // Unit 01 holds 7 - 2 = 5 of YP010001. The 100 in unit 02 must not count; if it did, the
    // result would be 105.
    write({"insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Audit_State) "
           "values ('01', 1, 'R1', 'YP010001', 7, 2, 'V')",
           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Audit_State) "
           "values ('02', 1, 'R1', 'YP010001', 100, 0, 'V')"});
    auto w = window(QStringLiteral("药品查询"));
    ASSERT_TRUE(w->RunQuery());
    EXPECT_FALSE(columnShown(w.get(), QStringLiteral("mRemain_Num")));
    w->btnViewRemainClick();
    EXPECT_TRUE(columnShown(w.get(), QStringLiteral("mRemain_Num")));
    EXPECT_DOUBLE_EQ(text("select mRemain_Num from aMaterial where Material_ID='YP010001'").toDouble(), 5);
    // An item without any lot counts as 0.
    EXPECT_DOUBLE_EQ(text("select mRemain_Num from aMaterial where Material_ID='YP010002'").toDouble(), 0);
    ASSERT_TRUE(w->RunQuery());
    EXPECT_FALSE(columnShown(w.get(), QStringLiteral("mRemain_Num")));
}

// A stock that cannot be read is shown as the database's error, once, and never stored as 0: the
// stored figures stay and the column stays hidden. Two lots whose sum overflows fail the read.
TEST_F(GoodsQuery, FailedStockReadShowsTheErrorInsteadOfZero)
{
    // Each lot fits a double, whose maximum is about 1.8e308, but the sum of 3.4e308 does not. The
    // stored 4 differs from 0, so a failure written as zero stock would be noticed.
    write({"update aMaterial set mRemain_Num=4",
           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Audit_State) "
           "values ('01', 1, 'R1', 'YP010001', 1.7e308, 0, 'V')",
           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Audit_State) "
           "values ('01', 2, 'R1', 'YP010001', 1.7e308, 0, 'V')"});
    auto w = window(QStringLiteral("药品查询"));
    ASSERT_TRUE(w->RunQuery());
    msgs.clear();
    w->btnViewRemainClick();
    // This has to be an ASSERT, since the next lines read the first message by index.
    ASSERT_EQ(msgs.shown.size(), 1) << qPrintable(msgs.texts().join(" / "));
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("overflow"))) << qPrintable(msgs.shown[0].text);
    // With "is distinct from", a null counts as a change too, which a plain <> would miss. The
    // result 0 covers the whole table.
    EXPECT_EQ(text("select count(*) from aMaterial where mRemain_Num is distinct from 4"), QStringLiteral("0"));
    EXPECT_FALSE(columnShown(w.get(), QStringLiteral("mRemain_Num")));
    // The failing path must also take back a wait cursor; overrideCursor() is null only when none
    // is left on the stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "修改编号": ADMIN only; the dialog proposes the serial, changes the code, and the list comes back
// on the item by name and cost price.
TEST_F(GoodsQuery, ChangeGoodsCodeFromTheList)
{
    auto w = window(QStringLiteral("药品查询"));
    ASSERT_TRUE(w->RunQuery());
    ASSERT_TRUE(locate(w.get(), QStringLiteral("YP010002")));
    QAction* change = w->gridMenu()->findChild<QAction*>(QStringLiteral("NModiMateID"));
    QStringList seen;
    // The runner stands in for the modal loop, so the dialog can be driven from code while
    // trigger() is still running. Windows of another type are answered with 0.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* d = qobject_cast<TModiMateID_F*>(window);
        if (!d)
            return 0;
        seen << d->eMaterial_Name->text() << d->eMaterial_ID->text();
        d->eMaterial_BigType->setText(QStringLiteral("QX"));
        d->eMaterial_TinyType->setText(QStringLiteral("02"));
        // The new ID is QX, then 02, then the serial. No goods exist there yet, so the serial is
        // 0001 and the ID becomes QX020001.
        d->ProposeSerial();
        seen << d->eOrderID_N->text() << d->eMaterial_ID_N->text() << d->eMaterialBigType_Name->text();
        // Queued before the click, because btnOK asks its question inside the click.
        msgs.answer(IDYES);
        d->btnOK->click();
        return 1;
    });
    change->trigger();
    // The earlier runner goes back as soon as the action returns, as the lambda refers to locals
    // of this test.
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(seen, QStringList({"维C", "YP010002", "0001", "QX020001", "器械"}));
    EXPECT_EQ(msgs.last(), QStringLiteral("编号修改成功！"));
    EXPECT_EQ(text("select Material_ID from aMaterial where Material_Name='维C'"), QStringLiteral("QX020001"));
    // The item is looked up by name because its ID has just changed.
    EXPECT_EQ(w->query()->value(w->grid()->focusedRow(), QStringLiteral("Material_Name")).toString(), QStringLiteral("维C"));
    EXPECT_TRUE(TDBVarUnit::DocSaved);

    setOperator(QStringLiteral("CLERK"), {"CF"});
    msgs.clear();
    change->trigger();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("权限不够，只有超级管理员才能修改！")});
}

// The dialog's own rules: the serial box takes digits, F and W only; the middle category follows
// the catalogue's levels; a refused check keeps the dialog open and changes nothing.
TEST_F(GoodsQuery, CodeChangeDialogInput)
{
    TModiMateID_F d;
    d.show();
    d.eMaterial_ID->setText(QStringLiteral("YP010001"));
    // Real key events are needed here, as setText() bypasses an input check on typing. The a and
    // the hyphen are dropped from 1a-F9W, which leaves 1F9W.
    QTest::keyClicks(d.eOrderID_N, QStringLiteral("1a-F9W"));
    EXPECT_EQ(d.eOrderID_N->text(), QStringLiteral("1F9W"));
    EXPECT_TRUE(d.eMidType_ID->isHidden());
    // With the serial filled in, the missing new big category is what the check reports.
    d.eOrderID_N->setText(QStringLiteral("0002"));
    d.btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("请选择新大类！")});
    EXPECT_FALSE(d.Saved);
    d.eMaterial_TinyTypeBtn->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("请先选择大类"));

    GlobalsGuard keep;
    SysPara.FourDir = QStringLiteral("Y");
    // A second dialog is built after FourDir is set, since the first was created with three
    // levels. It is not shown, so the test asks isHidden(), which gives the explicit state;
    // isVisible() would be false in any case.
    TModiMateID_F four;
    EXPECT_FALSE(four.eMidType_ID->isHidden());
    EXPECT_FALSE(four.lMidType->isHidden());
}

} // namespace PRADOMI_TEST_FILE
