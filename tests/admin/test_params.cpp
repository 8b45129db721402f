// The system parameter dialog: catalogue, fill, rules, checks, the one-transaction save and the
// front desk's variant, against a full-schema embedded database.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QFileSystemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

#include "admin/paracatalogue.h"
#include "admin/paramodel.h"
#include "admin/parasave.h"
#include "admin/tspara_f.h"
#include "admin_fixture.h"
#include "core/formregistry.h"
#include "core/hooks/admin.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/password.h"
#include "core/shell.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_setup.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace admin;
using namespace admin::para;


// The tests follow a parameter round its circle: loadEdition reads the stored keys into the global
// SysPara, the dialog is filled, its model applies the rules, and OK writes to sPaEx, sPara, the
// local settings or files beside the program. SysPara keeps what it has until loadEdition runs
// again, so a key stored by a test must be followed by that call before a window is opened. The
// helpers at the end read the tables directly, to check what was really stored and not what the
// program remembers.
class Params : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error;
        // The medicine editions require batch numbers on stock-in.
        TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(QStringLiteral("ViewBatch_No"), QStringLiteral("Y")));
        // Has to come after the key is stored, because the load copies the stored keys into
        // SysPara. It also makes edition '1' the starting point of each test.
        loadEdition(QStringLiteral("pradomi"));
    }

    // The program as the edition's executable, its parameters read at login.
    void loadEdition(const QString& exe)
    {
        ::Setup.ExeName = exe;
        // Starting from a new record keeps a value of the previous edition from surviving where
        // the database has no key for it. The title is set again because the new record has lost
        // it.
        SysPara = TSysPara();
        SysPara.OrigAppTitle = S("管理系统");
        TDBVarPara::LoadSysPara();
    }

    // With posOnly the dialog is the front desk's variant. The caller owns the window, so several
    // of them may be opened one after another in a test, each filled afresh.
    std::unique_ptr<TsPara_F> open(bool posOnly = false)
    {
        auto w = std::make_unique<TsPara_F>(nullptr, posOnly);
        w->show();
        return w;
    }

    // Brings the control's page to the front (as the operator would) and clicks it.
    static bool click(TsPara_F* w, const char* name)
    {
        // An unknown name gives false instead of a crash, so callers that need the click wrap it
        // in ASSERT_TRUE.
        QWidget* c = w->findChild<QWidget*>(S(name));
        if (!c)
            return false;
        // A page's parent is the stacked widget inside the QTabWidget, so the tab widget itself is
        // two parents up; indexOf makes sure that p is really one of its pages. The walk goes on
        // to the top, so a page within a page brings both levels to the front.
        for (QWidget* p = c; p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
        // A check box wider than its caption takes a click on its caption, not at its middle.
        auto* button = qobject_cast<QAbstractButton*>(c);
        // Controls that are no buttons, and buttons that are hidden or disabled, go to the form
        // driver, whose answer is passed on. Only a button that can really be clicked gets the
        // mouse click below.
        if (!button || !button->isVisible() || !button->isEnabled())
            return FormDriver(w).click(c);
        // Eight pixels from the left edge and half way down: for a box 20 high that is the point
        // (8, 10), whatever its width.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        return true;
    }

    // An empty answer does not tell a key stored empty from a key with no row. Tests that must
    // know that a key was not written count its rows with paExRows.
    QString paEx(const QString& key)
    {
        QString v;
        TMVarsSql::GetSqlValue(S("select Para_Name from sPaEx where Para_ID=?"), {key}, v);
        return v;
    }
    // The column name becomes part of the SQL text, since a column cannot be bound. The value is
    // trimmed so that the padding of a fixed-width column does not spoil a comparison.
    QString sPara(const char* col)
    {
        QString v;
        TMVarsSql::GetSqlValue(S("select ") + S(col) + S(" from sPara"), v);
        return v.trimmed();
    }
    // The key is put into the statement as it is, so it must not hold a quote.
    long long paExRows(const QString& key)
    {
        return db.db->number(S("select count(*) from sPaEx where Para_ID='") + key + S("'"));
    }

    AdminDb db;
};

// ---- catalogue ----

TEST_F(Params, CatalogueRowsNameTheirPageCaptionKindLimitsAndCoreField)
{
    // The test has two passes: a sample of controls compared with values written out here, then
    // the whole catalogue compared with the real window. In the sample, lo and hi are 0 for kinds
    // other than Spin, and a maxLen of 0 goes with controls that have no length of their own.
    struct Row {
        const char* name;
        const char* page;
        const char* caption;
        Kind kind;
        int maxLen, lo, hi;
    };
    // Captions carry the words the shop uses for goods and discount. They are changed before the
    // window opens, so a caption or label with a fixed word in it would show: the hint must begin
    // with 配件.
    SysPara.GoodsTitle = S("配件");
    SysPara.AgioTitle = S("折扣");
    const Row rows[] = {
        {"cInWarnMonth", "tsPara", "月预警", Kind::Spin, 4, -1000, 1000},
        {"cMaxHold_Days", "tsPara", "最大预留", Kind::Spin, 0, 1, 99},
        {"eScoreRate", "tsPara", "元积1分", Kind::Edit, 6, 0, 0},
        {"cbSupplyGSPWarn", "tsWarn", "登录时弹出供应商GSP证到期预警", Kind::Check, 0, 0, 0},
        {"eGoodsTitle", "tsMaterial", "商品称谓", Kind::Combo, 10, 0, 0},
        {"eSellerTitle", "tsMaterial", "业务员称谓", Kind::Combo, 6, 0, 0},
        {"cbDirePrice", "tsMaterial", "直接录入各种价格", Kind::Radio, 0, 0, 0},
        {"eSettleAgio", "tsFix", "结算时默认折扣(0至1)", Kind::Edit, 4, 0, 0},
        {"cbMutiStoreIn", "tsListStyle", "入库时\"一单多仓库\"", Kind::Check, 0, 0, 0},
        {"ePreJobType", "tsListStyle", "默认为", Kind::List, 0, 0, 0},
        {"ePopFwPre", "tsRemainNum", "", Kind::Edit, 2, 0, 0},
        {"cbCacuAgio", "tsRule", "自动计算销售折扣", Kind::Check, 0, 0, 0},
        {"rbBatchOut", "tsRule", "按批号", Kind::Radio, 0, 0, 0},
        {"eAmtDigitNum", "tsAcc", "金额保留", Kind::Spin, 0, 2, 4},
        {"eDigitNumOfNum", "tsAcc", "数量保留", Kind::Spin, 0, 0, 4},
        {"cbReciNotGHFee", "tsReci", "处方费用中不自动生成挂号费", Kind::Check, 0, 0, 0},
        {"eUSER_DIR", "tsSysModel", "默认用户目录", Kind::Folder, 0, 0, 0},
        {"cbSelfNoOnScan", "tsDevice", "用自设编号代替条码录入", Kind::Check, 0, 0, 0},
        {"ePosCopys", "TabSheetPos", "小票打印份数", Kind::Spin, 0, 1, 100},
        {"ePosTail1", "TabSheetPos", "页尾第1行", Kind::Edit, 32, 0, 0},
        {"MemoPosStyle", "TabSheetView", "", Kind::Display, 0, 0, 0},
        {"cPosB_DWP", "TabSheetCash", "", Kind::Password, 0, 0, 0},
    };
    auto w = open();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Control* c = find(S(r.name));
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->page, r.page);
        EXPECT_EQ(c->captionWith(SysPara.GoodsTitle, SysPara.AgioTitle), S(r.caption));
        EXPECT_EQ(c->kind, r.kind);
        EXPECT_EQ(c->maxLen, r.maxLen);
        EXPECT_EQ(c->lo, r.lo);
        EXPECT_EQ(c->hi, r.hi);
    }
    // The two words are handed in here, so this caption depends on the arguments and not on
    // SysPara.
    EXPECT_EQ(find(S("cbOutViewAgio"))->captionWith(S("配件"), S("折扣")), S("出库时显示自动计算折扣"));
    EXPECT_EQ(w->findChild<QLabel*>(S("lStadardHint"))->text(), S("配件字典，然后进行入库、出库！"));

    // Every row: one control of that name on its page, its key a core field (bar the exceptions).
    QStringList seen;
    for (const Control& c : catalogue()) {
        SCOPED_TRACE(c.name);
        // Controls are looked up by name throughout the dialog, so a name used twice would make
        // one of the two unreachable.
        EXPECT_FALSE(seen.contains(c.objectName()));
        seen << c.objectName();
        // A row without a page belongs to a control outside the tabs, which is looked for in the
        // whole window.
        QWidget* page = c.page ? w->findChild<QWidget*>(S(c.page)) : w.get();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChildren<QWidget*>(c.objectName()).size(), 1);
        const QString key = c.keyName();
        // SysModel is a number in SysPara, not a text like the others, and the keys that start
        // with "TrSetup." belong to Setup. They are left out of the search among SysPara's text
        // fields.
        if (!c.key || key == QLatin1String("SysModel") || key.startsWith(QLatin1String("TrSetup.")))
            continue;
        EXPECT_NE(syspara::findField(key), nullptr);
    }
    EXPECT_EQ(find(S("eUSER_DIR"))->keyName(), S("TrSetup.BakPath"));
    EXPECT_EQ(find(S("rbMini"))->keyName(), S("SysModel"));
}

// ---- fill ----

TEST_F(Params, FreshDatabaseFillsTheDefaultsAndOkFillsThePurchasingChoices)
{
    auto w = open();
    ParaModel& m = w->model();
    // Four keys are left out because they may be ticked from the start: ViewBatch_No, for one, was
    // stored as "Y" by SetUp, and ViewAuthorNo is ticked by the medicine editions, of which this
    // is one.
    for (const Control& c : catalogue())
        if (c.kind == Kind::Check && c.keyName() != QLatin1String("ViewAuthorNo") && c.keyName() != QLatin1String("ViewBatch_No")
            && c.keyName() != QLatin1String("PosNoneClient") && c.keyName() != QLatin1String("PosNoneScore"))
            EXPECT_FALSE(m.on(c.objectName())) << c.name;
    EXPECT_EQ(w->findChild<QSpinBox*>(S("cMaxHold_Days"))->value(), 5);
    EXPECT_EQ(w->findChild<QSpinBox*>(S("cDefHold_Days"))->value(), 3);
    EXPECT_EQ(w->findChild<QLineEdit*>(S("eScoreRate"))->text(), S("1"));
    EXPECT_EQ(w->findChild<QSpinBox*>(S("cInWarnMonth"))->value(), 3);
    EXPECT_EQ(w->findChild<QLineEdit*>(S("eCarNoPre"))->text(), S("京"));
    EXPECT_EQ(w->findChild<QLineEdit*>(S("eSettleAgio"))->text(), S("0.85"));
    EXPECT_EQ(w->findChild<QLineEdit*>(S("eSettleWorkPrice"))->text(), S("7.00"));
    for (const char* combo : {"eInUnitPriceType", "ePreRetailType", "ePreJobType"})
        EXPECT_EQ(w->findChild<QComboBox*>(S(combo))->currentText(), QString()) << combo;
    auto* tabs = w->findChild<QTabWidget*>(S("PageControl1"));
    EXPECT_EQ(tabs->currentWidget()->objectName(), S("tsPara"));
    // 刷卡扣点 "0" and disabled until its box is ticked.
    auto* card = w->findChild<QLineEdit*>(S("eCardAgio"));
    EXPECT_EQ(card->text(), S("0"));
    EXPECT_FALSE(card->isEnabled());
    // Ticking the box enables the field but leaves its "0" alone. The box is unticked again below,
    // so OK saves the dialog as it was filled.
    ASSERT_TRUE(click(w.get(), "cbProfitRidCard"));
    EXPECT_TRUE(card->isEnabled());
    EXPECT_EQ(card->text(), S("0"));
    ASSERT_TRUE(click(w.get(), "cbProfitRidCard"));

    FormDriver(w.get()).click(S("btnOK"));
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << qPrintable(db.msgs.last());
    // These three boxes were empty on the screen a moment ago. OK puts a choice in place of the
    // empty text, so the keys are never stored empty by this save.
    EXPECT_EQ(paEx(S("InUnitPriceType")), S("字典的进货价"));
    EXPECT_EQ(paEx(S("PreRetailType")), S("字典的零售价"));
    EXPECT_EQ(paEx(S("PreJobType")), S("字典的批发价"));
    EXPECT_EQ(paEx(S("PosPageWidth")), S("55mm")); // loaded "55mm" is not empty
}

// Runs the model without a window, since what is shown, enabled and ticked is decided there. Each
// edition is filled from the same stored values, which are chosen to go against what some editions
// demand, and then both the state on the screen and the list of values to save are checked.
TEST_F(Params, EditionStepsOverEveryEdition)
{
    struct Row {
        const char* exe;
        char edition;
        bool createDateShown, carCareShown, authorNoEnabled, fixTab, reciTab, arithShown, auditShown, pactShown,
            outBatchShown, onlyCnShown;
    };
    // The booleans stand in the order of the fields above. For sorvane, edition '3', they say:
    // creation date shown, no car care, 批准文号 locked, neither the repair nor the prescription tab,
    // allocation group shown, and the rest hidden. Its stored OutArith "B" therefore holds.
    const Row rows[] = {
        {"other", '0', true, false, true, false, false, false, false, true, true, false},
        {"pradomi", '1', true, false, false, false, true, true, false, false, false, true},
        {"zomaru", '2', false, false, true, false, false, false, false, true, true, false},
        {"sorvane", '3', true, false, false, false, false, true, false, false, false, false},
        {"keltrix", '4', false, true, true, true, false, false, false, true, true, false},
        {"quintex", '5', true, false, false, false, false, true, true, true, false, false},
        {"nubrask", '6', false, false, false, false, false, false, false, true, true, false},
        {"ferlith", '7', false, false, false, false, false, false, false, true, true, false},
        {"wardelo", '8', false, false, false, false, false, false, false, true, true, false},
    };
    // Stored values the editions override: batch allocation, 批准文号 off, both audits on.
    for (const char* k : {"OutArith=B", "ViewAuthorNo=N", "NeedAudit=Y", "Need_InAudit=Y", "ViewBatch_No=Y"}) {
        const QStringList kv = S(k).split(QLatin1Char('='));
        TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(kv[0], kv[1]));
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.exe);
        // The record is read again for each row, because the edition follows from the program's
        // name. The assertion below stops the test if a name leads to another edition than the row
        // says.
        loadEdition(S(r.exe));
        ASSERT_EQ(SysPara.EditionNo, r.edition);
        ParaModel m(r.edition);
        m.fill(SysPara);
        // The stored ViewAuthorNo is "N" throughout. Editions '1', '3' and '5' still show the box
        // ticked and locked; edition '0' leaves it free and therefore unticked; edition '6' locks
        // it unticked. Being locked does not by itself mean being ticked.
        const bool med = r.edition == '1' || r.edition == '3' || r.edition == '5';
        EXPECT_EQ(m.shown(S("cbViewCreate_Date")), r.createDateShown);
        EXPECT_EQ(m.shown(S("cbViewFace_Quali")), r.createDateShown);
        EXPECT_EQ(m.shown(S("cbCarCareWarn")), r.carCareShown);
        EXPECT_EQ(m.enabled(S("cbViewAuthorNo")), r.authorNoEnabled);
        EXPECT_EQ(m.on(S("cbViewAuthorNo")), med);
        EXPECT_EQ(m.shown(S("tsFix")), r.fixTab);
        EXPECT_EQ(m.shown(S("tsReci")), r.reciTab);
        EXPECT_EQ(m.shown(S("gbArith")), r.arithShown);
        EXPECT_EQ(m.on(S("rbBatchOut")), r.arithShown); // stored "B" holds only where the group shows
        EXPECT_EQ(m.shown(S("cbNeedAudit")), r.auditShown);
        // The stored "Y" counts only where the box is shown, that is in edition '5'; elsewhere the
        // tick is dropped, so no hidden audit stays in force.
        EXPECT_EQ(m.on(S("cbNeedAudit")), r.auditShown);
        EXPECT_EQ(m.shown(S("cbAuditManEdit")), r.auditShown);
        EXPECT_EQ(m.shown(S("cbViewPact")), r.pactShown);
        EXPECT_EQ(m.shown(S("cbOBatchNo")), r.outBatchShown);
        EXPECT_EQ(m.shown(S("cbOnlyCnMedi")), r.onlyCnShown);
        EXPECT_EQ(m.shown(S("cbClientGSPWarn")), med);
        EXPECT_EQ(m.on(S("cbStore_Fix")), r.edition == '4');
        QString outArith, authorNo, storeFix;
        // The values to save must follow the edition and not the stored keys: edition '0' turns
        // the stored "B" into "F". storeFix stays empty when the list has no such key, which is
        // expected in every edition but '4'.
        for (const ParaValue& v : SaveValues(m)) {
            if (v.key == QLatin1String("OutArith"))
                outArith = v.value;
            if (v.key == QLatin1String("ViewAuthorNo"))
                authorNo = v.value;
            if (v.key == QLatin1String("Store_Fix"))
                storeFix = v.value;
        }
        EXPECT_EQ(outArith, r.arithShown ? S("B") : S("F"));
        EXPECT_EQ(authorNo, med ? S("Y") : S("N"));
        EXPECT_EQ(storeFix, r.edition == '4' ? S("Y") : QString());
    }
}

// The stored code has a blank on either side and must still select its button. If the blanks
// counted, no branch button would match the value.
TEST_F(Params, ComDivModeWithBlanksSelectsSeveralBranches)
{
    TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(S("ComDivMode"), S(" M ")));
    loadEdition(S("pradomi"));
    auto w = open();
    EXPECT_TRUE(w->findChild<QRadioButton*>(S("rbMutiSubUnit"))->isChecked());
    EXPECT_FALSE(w->findChild<QRadioButton*>(S("rbRemoteStore"))->isChecked());
}

// ---- rules ----

TEST_F(Params, RulesTable)
{
    // Each row works on a new model in three stages: the start steps, the action, then the
    // expected state. The start steps go through the same setters as the action, so they set off
    // rules themselves and their order counts.
    struct Row {
        const char* start;  // "name=Y" pairs set on a filled model before the action
        const char* action; // "name" toggles, "name=text" is the operator's combo choice
        const char* end;    // "name=Y|N" for ticks, "name:shown|hidden", "name#limit"
        const char* message;
    };
    // The first two rows show it. Unticking cbViewBatch_No and then ticking cbOBatchNo ticks
    // cbViewBatch_No again, because batch numbers on stock-out need them on stock-in. One toggle
    // then ends with both off; the second toggle brings back cbViewBatch_No alone.
    const Row rows[] = {
        {"cbViewBatch_No=N cbOBatchNo=Y", "cbViewBatch_No", "cbViewBatch_No=N cbOBatchNo=N", ""},
        {"cbViewBatch_No=N cbOBatchNo=Y", "cbViewBatch_No cbViewBatch_No", "cbViewBatch_No=Y cbOBatchNo=N", ""},
        {"", "cbHideClient", "cbHideScore=Y cbPosNoneClient:hidden cbPosNoneClient=Y cbPosNoneScore=Y cbPosTel=N "
                             "cbReVisitWarnOnLog:hidden gbScoreRate:hidden",
         ""},
        {"cbHideClient=Y", "cbHideScore", "cbHideScore=Y", "隐含客户管理时，会员积分管理必须隐含！"},
        {"cbPermitOut=Y cbOBatchNo=Y cbHideOutStockWarn=Y", "rbBatchOut",
         "cbPermitOut=N cbPermitOut:hidden cbHideOutStockWarn=N cbHideOutStockWarn:hidden cbViewBatch_No=Y "
         "cbViewBatch_No:hidden gbSysModel:hidden rbStadard=Y cbOutRidByClient:shown cbListByBatNo=Y",
         ""},
        {"cbPrnSelfDefNo=Y cbSelfDef=Y cbSelfNoOnScan=Y", "cbSelfDef", "cbPrnSelfDefNo=N cbSelfNoOnScan=N cbScanBar=N", ""},
        {"", "cbSelfNoOnScan", "cbScanBar=Y cbSelfDef=Y", ""},
        {"cbPosTel=Y", "cbPosNoneClient", "cbPosNoneScore=Y cbPosTel=N", ""},
        {"cbPosNoneClient=Y", "cbPosNoneScore", "cbPosNoneClient=N", ""},
        {"cbPosNoneClient=Y", "cbPosTel", "cbPosNoneClient=N cbPosTel=Y", ""},
        {"cbNonePopAmtView=Y", "cbPopSoundAmt", "cbPopCashForm=Y cbNonePopAmtView=N", ""},
        {"", "ePosPageWidth=75mm", "ePosTitle1#42 ePosTail4#42", ""},
        {"", "ePosPageWidth=75mm ePosPageWidth=55mm", "ePosTitle1#32", ""},
        {"", "ePreRetailType=入库单价*系数", "ePreRetailPara:shown lPreRetailPara:shown", ""},
        {"", "ePreRetailType=入库单价*系数 ePreRetailType=字典的零售价", "ePreRetailPara:hidden", ""},
        {"", "ePreJobType=预定零售价*系数", "ePreJobPara:shown", ""},
        {"", "cbOutMemoTax", "cbViewOutTax=Y", ""},
        {"cbOutRemainNum=Y", "cbOutMateFromDic", "cbOutRemainNum=N", ""},
        {"", "cbOutViewInvoiceMemo", "cbSaleInvoiceNum=Y", ""},
        {"", "cbWarnGetDays", "cbViewGetDays=Y", ""},
        {"cbViewSeller=Y cbSellerFromStuff=Y", "cbViewSeller", "cbSellerFromStuff=N cbSellerFromStuff:hidden", ""},
        {"", "cbHideFWItem", "cbSellPopFW:hidden ePopFwPre:hidden lPopFW:hidden", ""},
    };
    // A step without '=' turns the tick over, whatever it was. With '=' the control's kind
    // decides: for a List the rest is the chosen text, for anything else only "Y" means ticked.
    // The lookup is tested for null before the kind is read.
    const auto apply = [](ParaModel& m, const QString& step) {
        const int eq = step.indexOf(QLatin1Char('='));
        if (eq < 0)
            m.setOn(step, !m.on(step));
        else if (find(step.left(eq)) && find(step.left(eq))->kind == Kind::List)
            m.setText(step.left(eq), step.mid(eq + 1), true);
        else
            m.setOn(step.left(eq), step.mid(eq + 1) == QLatin1String("Y"));
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.action) + " from " + r.start);
        // Edition '0' makes no demands of the medicine kind, so what changes here comes from the
        // rules and not from the edition. A new model for each row keeps one row's state out of
        // the next.
        ParaModel m('0');
        m.fill(SysPara);
        for (const QString& s : S(r.start).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            apply(m, s);
        // The messages and the depth are cleared between start and action, so what the start steps
        // set off is not counted against the row.
        db.msgs.clear();
        m.maxDepth = 0;
        for (const QString& s : S(r.action).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            apply(m, s);
        // The sign within a word picks the check: ':' for visibility, '#' for the length limit,
        // otherwise '=' for the tick. "ePosTitle1#42" asks for a limit of 42 characters, which is
        // what the 75mm paper gives; the 55mm paper gives 32.
        for (const QString& e : S(r.end).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (e.contains(QLatin1Char(':')))
                EXPECT_EQ(m.shown(e.section(QLatin1Char(':'), 0, 0)), e.endsWith(QLatin1String("shown"))) << qPrintable(e);
            else if (e.contains(QLatin1Char('#')))
                EXPECT_EQ(m.state(e.section(QLatin1Char('#'), 0, 0)).limit, e.section(QLatin1Char('#'), 1).toInt()) << qPrintable(e);
            else
                EXPECT_EQ(m.on(e.section(QLatin1Char('='), 0, 0)), e.endsWith(QLatin1String("=Y"))) << qPrintable(e);
        }
        // Joining the texts turns "no message" into an empty string, so rows with an empty message
        // also prove that the action was silent.
        EXPECT_EQ(db.msgs.texts().join(QLatin1Char('|')), S(r.message));
        EXPECT_LE(m.maxDepth, 6);
    }
}

// A rule may set a box that has a rule of its own, and some pairs act on each other, such as
// cbPosNoneClient and cbPosNoneScore. This turns over every check box and radio button once from
// four starting points and holds the depth to 6, so a new rule that closes a circle shows up even
// if RulesTable has no row for it.
TEST_F(Params, EveryCascadeEndsWithinAFixedDepth)
{
    const char* fixtures[] = {"", "cbHideClient=Y", "rbBatchOut=Y", "cbSelfNoOnScan=Y cbPosNoneClient=Y cbOBatchNo=Y"};
    for (const char* f : fixtures) {
        for (const Control& c : catalogue()) {
            if (c.kind != Kind::Check && c.kind != Kind::Radio)
                continue;
            // Edition '5' shows both the allocation group and the audit boxes, so their rules take
            // part too.
            ParaModel m('5');
            m.fill(SysPara);
            // The part after '=' is not read here: each name in a start string is simply ticked.
            for (const QString& s : S(f).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                m.setOn(s.section(QLatin1Char('='), 0, 0), true);
            m.maxDepth = 0;
            m.setOn(c.objectName(), !m.on(c.objectName()));
            EXPECT_LE(m.maxDepth, 6) << f << " " << c.name;
        }
    }
}

// Writes by hand a row that the dialog would not save: its values lead to hidden customers with
// visible scores. The fill must run the rule as a click would, warn once, and open with the score
// box already ticked.
TEST_F(Params, StoredContradictionWarnsWhileFilling)
{
    // The existing row goes first, so that the one inserted below is the only one the load can
    // find.
    TMVarsSql::ExecSql(S("delete from sPara"));
    TMVarsSql::ExecSql(S("insert into sPara(PF1,PF6,PF8) values('药品','N','Y')"));
    loadEdition(S("pradomi"));
    auto w = open();
    EXPECT_EQ(db.msgs.texts(), QStringList{S("隐含客户管理时，会员积分管理必须隐含！")});
    EXPECT_TRUE(w->findChild<QCheckBox*>(S("cbHideScore"))->isChecked());
}

// ---- refusals ----

TEST_F(Params, RefusalsKeepTheDialogOpenAndSaveNothing)
{
    // Each row brings the dialog into a state that OK must refuse. The refusal has to name the
    // fault, bring the right page to the front and focus the control, and must leave both the
    // table and SysPara as they were.
    struct Row {
        const char* what;
        std::function<void(TsPara_F*, AdminDb&)> arrange;
        const char* page;
        const char* focus;
        const char* message;
    };
    // Makes the arrange step for rows that only change one text. The pointers it captures are
    // string literals, which last as long as the program.
    const auto text = [](const char* name, const char* value) {
        return [name, value](TsPara_F* w, AdminDb&) { w->model().setText(S(name), S(value)); };
    };
    // Three rows show that the score rate is judged as a number: "0", "0." and an empty box get
    // the same answer. Two blanks in the goods word count as empty.
    const Row rows[] = {
        {"goods word blank", text("eGoodsTitle", "  "), "tsMaterial", "eGoodsTitle", "商品称谓不能为空！"},
        {"seller word empty", text("eSellerTitle", ""), "tsMaterial", "eSellerTitle", "业务员称谓不能为空！"},
        {"score rate 0", text("eScoreRate", "0"), "tsPara", "eScoreRate", "药品会员积分比率不能小于等于0"},
        {"score rate 0.", text("eScoreRate", "0."), "tsPara", "eScoreRate", "药品会员积分比率不能小于等于0"},
        {"score rate empty", text("eScoreRate", ""), "tsPara", "eScoreRate", "药品会员积分比率不能小于等于0"},
        {"four levels over goods",
         [](TsPara_F* w, AdminDb&) {
             TMVarsSql::ExecSql(S("insert into aMaterial(Material_ID, Material_Name) values('0101001','甲')"));
             w->model().setOn(S("cbFourDir"), true);
         },
         "tsMaterial", "cbFourDir", "药品字典中已建立了药品代码，不能再更改目录级别！"},
        {"no batch number on stock-in",
         [](TsPara_F* w, AdminDb&) { w->model().setOn(S("cbViewBatch_No"), false); }, "tsListStyle",
         "cbViewBatch_No", "入库时录入批号必须选中"},
        {"no to negative stock",
         [](TsPara_F* w, AdminDb& db) {
             w->model().setOn(S("cbPermitOut"), true);
             db.msgs.answer(IDNO);
         },
         "tsRemainNum", "cbPermitOut", "确实要允许负库存吗？\r\n注：允许负库存时库存容易乱，建议慎用！！！"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The four-level row leaves a material behind; without this the later rows would start
        // with goods in the dictionary.
        TMVarsSql::ExecSql(S("delete from aMaterial"));
        const long long before = db.db->number(S("select count(*) from sPaEx"));
        auto w = open();
        r.arrange(w.get(), db);
        // Setting a control may raise messages of its own. They are dropped, so the first text is
        // what OK said. value(0) gives an empty string when nothing was shown, and the comparison
        // then fails instead of the access.
        db.msgs.clear();
        FormDriver(w.get()).click(S("btnOK"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(db.msgs.texts().value(0), S(r.message));
        EXPECT_EQ(w->findChild<QTabWidget*>(S("PageControl1"))->currentWidget()->objectName(), S(r.page));
        // Asks the dialog for its own focus child, which does not depend on the dialog being the
        // active window.
        EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), S(r.focus));
        EXPECT_EQ(db.db->number(S("select count(*) from sPaEx")), before);
        EXPECT_EQ(SysPara.GoodsTitle, S("药品"));
        w->model().setText(S("eGoodsTitle"), S("药品"));
        w->model().setText(S("eSellerTitle"), S("业务员"));
    }
    // The batch-number box was ticked by the refusal: a second OK saves. FW-only goods let 四级 change.
    TMVarsSql::ExecSql(S("insert into aMaterial(Material_ID, Material_Name) values('FW000001','服务')"));
    auto w = open();
    w->model().setOn(S("cbViewBatch_No"), false);
    w->model().setOn(S("cbFourDir"), true);
    FormDriver d(w.get());
    // This first OK is refused, and the refusal ticks the box again; the second OK then finds
    // nothing to object to. The material FW000001 does not stand in the way of the change to four
    // levels, unlike 0101001 above.
    d.click(S("btnOK"));
    EXPECT_TRUE(w->model().on(S("cbViewBatch_No")));
    d.click(S("btnOK"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(paEx(S("FourDir")), S("Y"));
    EXPECT_EQ(paEx(S("ViewBatch_No")), S("Y"));
}

// Here the question comes at the click that unticks the box, not at OK. No has to put the tick
// back, and Yes lets the change stand so that "N" is stored.
TEST_F(Params, ForbiddingNegativeStockOverNegativeLotsAsks)
{
    TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(S("PermitOut"), S("Y")));
    loadEdition(S("pradomi"));
    // One came in and three went out, so the lot stands at 1 - 3 = -2. Without such a row there
    // would be no negative stock to ask about.
    TMVarsSql::ExecSql(S("insert into aAuditor(ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num) "
                         "values('01', 1, 'R1', '0101', 1, 3)"));
    auto w = open();
    // The question is answered inside the click, so the answer has to be waiting before it.
    db.msgs.answer(IDNO);
    ASSERT_TRUE(click(w.get(), "cbPermitOut"));
    EXPECT_EQ(db.msgs.last(), S("已经存在负库存数据，确实要禁止负库存吗？\r\n警告：原来的负库存数据在出库时会仍然显示"));
    EXPECT_TRUE(w->findChild<QCheckBox*>(S("cbPermitOut"))->isChecked());
    // Yes lets it go; OK saves "N" without asking again.
    db.msgs.clear();
    db.msgs.answer(IDYES);
    db.msgs.answer(IDYES);
    ASSERT_TRUE(click(w.get(), "cbPermitOut"));
    EXPECT_FALSE(w->findChild<QCheckBox*>(S("cbPermitOut"))->isChecked());
    FormDriver(w.get()).click(S("btnOK"));
    EXPECT_EQ(paEx(S("PermitOut")), S("N"));
}

// ---- save ----

TEST_F(Params, RoundTripOverEveryPageAndStorage)
{
    // Sets one or more controls for each kind of place a parameter is kept in, saves once and
    // checks each place. The record is then loaded again and a second dialog opened, to show that
    // what was written can also be read. A mistake on one side only, such as saving to one place
    // and loading from another, shows in the second half.
    struct Row {
        const char* control;
        const char* value; // "Y": tick / select; otherwise the text
        const char* key;
        const char* stored;
    };
    // Some rows are there for their odd form: the goods word is typed with blanks and stored
    // without them, two texts contain a quote, and cbLowestPriceSale stores "L" and not "Y". The
    // value "Y" marks a tick, so no text row may use it as its text.
    const Row rows[] = {
        {"cbViewTraffic", "Y", "ViewTraffic", "Y"},
        {"cbIsHideColor", "Y", "HideColor", "Y"},
        {"eGoodsTitle", " 配件 ", "GoodsTitle", "配件"},
        {"cbWarnClientBirth", "Y", "WarnClientBirth", "Y"},
        {"cbOpenCashOnCS", "Y", "OpenCashOnCS", "Y"},
        {"ePosTitle1", "欢迎'光临", "PosTitle1", "欢迎'光临"},
        {"cbPrintPOSAfterSave", "Y", "PrintPOSAfterSave", "Y"},
        {"cbLowestPriceSale", "Y", "JobPriceSale", "L"},
        {"rbRemoteStore", "Y", "ComDivMode", "K"},
        {"rbMini", "Y", "SysModel", "1"},
        {"ePreRetailType", "入库单价*系数", "PreRetailType", "入库单价*系数"},
        {"ePreRetailPara", "1.2", "PreRetailPara", "1.2"},
        {"eCarNoPre", "沪", "CarNoPre", "沪"},
        {"cbOutReciPrice", "Y", "OutReciPrice", "Y"},
        {"eSellerTitle", "销售员'", "SellerTitle", "销售员'"},
    };
    // PF4 is given a value of its own before the save and must still have it afterwards: updating
    // the sPara row may not wipe out a column that this test does not set.
    TMVarsSql::ExecSql(S("update sPara set PF4='G5'"));
    loadEdition(S("pradomi"));
    // A file left over from an earlier run would spoil the check below, which shows that this key
    // goes to the table and not to a file.
    QFile::remove(::Setup.AppPath + S("PrintPOSAfterSave.emd"));
    auto w = open();
    for (const Row& r : rows) {
        if (S(r.value) == QLatin1String("Y"))
            w->model().setOn(S(r.control), true);
        else
            w->model().setText(S(r.control), S(r.value));
    }
    FormDriver(w.get()).click(S("btnOK"));
    // A hidden window means that OK went through. If it did not, none of the checks below has any
    // meaning, so the test stops and shows the last message.
    ASSERT_FALSE(w->isVisible()) << qPrintable(db.msgs.last());
    EXPECT_EQ(paEx(S("ViewTraffic")), S("Y"));
    EXPECT_EQ(sPara("PF7"), S("Y"));
    EXPECT_EQ(sPara("PF1"), S("配件"));
    EXPECT_EQ(sPara("PF4"), S("G5"));
    EXPECT_EQ(TDBVarSetup::ReadAPara(S("LocalPara"), S("WarnClientBirth"), QString()), S("Y"));
    EXPECT_EQ(TDBVarSetup::ReadAPara(S("Prn"), S("OpenCashOnCS"), QString()), S("Y"));
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + S("PosTitle1.emd")), S("欢迎'光临"));
    EXPECT_EQ(paEx(S("PrintPOSAfterSave")), S("Y"));
    EXPECT_FALSE(QFile::exists(::Setup.AppPath + S("PrintPOSAfterSave.emd")));
    EXPECT_EQ(paEx(S("JobPriceSale")), S("L"));
    EXPECT_EQ(paEx(S("ComDivMode")), S("K"));
    EXPECT_EQ(paEx(S("SysModel")), S("1"));
    EXPECT_EQ(SysPara.PactFmtClient, S("N"));
    EXPECT_EQ(paEx(S("PreRetailPara")), S("1.2"));
    EXPECT_EQ(paEx(S("CarNoPre")), S("沪"));
    EXPECT_EQ(paEx(S("OutReciPrice")), S("Y"));
    EXPECT_EQ(paExRows(S("BigFixNo")), 0); // repair switches outside edition '4'

    // A fresh record reads them back, and so does the reopened dialog.
    loadEdition(S("pradomi"));
    // findField gives a pointer to a text member of TSysPara, which is applied to the loaded
    // record. SysModel is a number and has to be compared apart.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        if (S(r.key) == QLatin1String("SysModel"))
            EXPECT_EQ(SysPara.SysModel, 1);
        else
            EXPECT_EQ(SysPara.*syspara::findField(S(r.key))->member, S(r.stored));
    }
    auto again = open();
    // Texts are trimmed on both sides because " 配件 " was typed but "配件" was stored.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        if (S(r.value) == QLatin1String("Y"))
            EXPECT_TRUE(again->model().on(S(r.control)));
        else
            EXPECT_EQ(again->model().text(S(r.control)).trimmed(), S(r.value).trimmed());
    }
    EXPECT_TRUE(again->findChild<QCheckBox*>(S("cbViewTraffic"))->isChecked());
}

// keltrix is edition '4'. Only cbBigFixNo is ticked by the test: Store_Fix comes out as "Y"
// because the edition ticks it, and Work_Price is stored as "N" because it was left alone. The
// other editions do not write these keys at all, as the round trip shows for BigFixNo.
TEST_F(Params, RepairSwitchesOnlyInTheRepairEdition)
{
    loadEdition(S("keltrix"));
    auto w = open();
    w->model().setOn(S("cbBigFixNo"), true);
    FormDriver(w.get()).click(S("btnOK"));
    EXPECT_EQ(paEx(S("BigFixNo")), S("Y"));
    EXPECT_EQ(paEx(S("Store_Fix")), S("Y"));
    EXPECT_EQ(paEx(S("Work_Price")), S("N"));
}

// The two lines belong to different units and both must be marked 'V', so the update must not be
// limited to the current unit. quintex is used because it is the one edition that shows
// cbNeedAudit. The save with the box off comes first, to show that an ordinary save touches no
// line.
TEST_F(Params, SwitchingOnStockOutAuditMarksEveryLineInTheSave)
{
    TMVarsSql::ExecSql(S("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo) values('01', 1, 'X1', 1)"));
    TMVarsSql::ExecSql(S("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo) values('02', 1, 'X2', 1)"));
    loadEdition(S("quintex"));
    // Off: nothing changes.
    auto w = open();
    FormDriver(w.get()).click(S("btnOK"));
    EXPECT_EQ(db.db->number(S("select count(*) from aOutMemo where Audit_State='V'")), 0);
    auto again = open();
    ASSERT_TRUE(click(again.get(), "cbNeedAudit"));
    FormDriver(again.get()).click(S("btnOK"));
    EXPECT_EQ(db.db->number(S("select count(*) from aOutMemo where Audit_State='V'")), 2);
    EXPECT_EQ(paEx(S("NeedAudit")), S("Y"));
}

// A trigger makes the database refuse one key, ViewTraffic, whether it is inserted or updated. The
// changes to other keys in the same save must then be gone as well, and the dialog stays open so
// that nothing typed is lost.
TEST_F(Params, AFailingKeyRollsTheWholeSaveBack)
{
    QSqlQuery q(TMVarsSql::Connection());
    ASSERT_TRUE(q.exec(S("create exception E_PARA_REFUSED 'refused'")));
    ASSERT_TRUE(q.exec(S("create trigger T_PARA_REFUSE for sPaEx before insert or update as begin "
                         "if (new.Para_ID = 'ViewTraffic') then exception E_PARA_REFUSED; end")));
    const long long before = db.db->number(S("select count(*) from sPaEx"));
    auto w = open();
    // Three changes for different places: a key in sPaEx, which is the one that fails, a receipt
    // line that goes to a file, and one more box.
    w->model().setOn(S("cbViewTraffic"), true);
    w->model().setText(S("ePosTitle1"), S("新页首"));
    w->model().setOn(S("cbAutoWarn"), true);
    db.msgs.clear();
    FormDriver(w.get()).click(S("btnOK"));
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(db.msgs.shown.isEmpty());
    EXPECT_EQ(db.msgs.shown.first().kind, MsgKind::Error);
    // The row count shows the rollback in the table. SysPara and the file are not covered by the
    // database's transaction, so each needs its own check that the failed save left it alone.
    EXPECT_EQ(db.db->number(S("select count(*) from sPaEx")), before);
    EXPECT_NE(sPara("PF10"), S("Y"));
    EXPECT_NE(SysPara.ViewTraffic, S("Y"));
    EXPECT_FALSE(QFile::exists(::Setup.AppPath + S("PosTitle1.emd")));
}

// The stored password is never shown, so the box is empty each time the dialog opens. OK with an
// empty box must therefore keep the stored hash; otherwise any other change in the dialog would
// wipe the password. The stored texts are compared as they are, so a new hash would fail too.
TEST_F(Params, DrawerPasswordIsStoredHashedAndAnEmptyBoxKeepsIt)
{
    auto w = open();
    w->model().setText(S("cPosB_DWP"), S("8888"));
    FormDriver(w.get()).click(S("btnOK"));
    const QString stored = paEx(S("PosB_DWP"));
    EXPECT_TRUE(password::verify(S("8888"), stored));
    loadEdition(S("pradomi"));
    auto again = open();
    EXPECT_EQ(again->findChild<QLineEdit*>(S("cPosB_DWP"))->text(), QString());
    FormDriver(again.get()).click(S("btnOK"));
    EXPECT_EQ(paEx(S("PosB_DWP")), stored);
}

// ---- device page ----

TEST_F(Params, DeviceTests)
{
    // The buttons on this page try out what is on the screen before it is saved. "stored" marks
    // the saved command, so the test can tell whether it is still there after the drawer was
    // opened with the command from the box.
    SysPara.CashBoxCMD = S("stored");
    QStringList calls;
    // The stub notes SysPara as it is during the call. The expected entry holds the command from
    // the screen, while after the click the record says "stored" again: the dialog lends its value
    // to SysPara for the one call.
    HookStub drawer(hooks::sales::OpenCashDrawer, [&] { calls << S("drawer:") + SysPara.CashBoxCMD + SysPara.CashBoxNotNullLine; });
    HookStub display(hooks::sales::ShowCustomerDisplay, [&](const QString& code, const QString& amount) {
        calls << S("display:") + code + S(",") + amount;
    });
    HookStub preview(hooks::sales::PreviewReceiptStyles,
                     [&](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
                         const QString& f, const QString& t1, const QString&, const QString&, const QString&,
                         const QString&, const QString& t4) {
                         calls << S("preview:") + a + b + c + d + e + f + S(",") + t1 + S(",") + t4;
                         // The real preview leaves its text in this file, from which the dialog
                         // fills MemoPosStyle, so the stub has to write it as well. The file is
                         // closed when the lambda ends, before the dialog goes on to read it.
                         QFile out(TMVarsFiles::GetWinDir() + S("/posstyleview.txt"));
                         out.open(QIODevice::WriteOnly);
                         out.write("样式1");
                     });
    auto w = open();
    w->model().setText(S("eCashBoxCMD"), S("chr(27)+'p'+chr(07)"));
    w->model().setOn(S("cbCashBoxNotNullLine"), true);
    ASSERT_TRUE(click(w.get(), "btnOpenCashBox"));
    EXPECT_EQ(SysPara.CashBoxCMD, S("stored"));
    EXPECT_EQ(SysPara.CashBoxNotNullLine, S("Y"));
    // The amount is asked for in an input box inside the click, so the reply is queued first.
    db.msgs.answerInput(1, S("88.50"));
    ASSERT_TRUE(click(w.get(), "BitBtn1"));
    EXPECT_EQ(db.msgs.shown.last().text, S("请输入要显示的金额       "));
    w->model().setOn(S("cbPosTel"), true);
    w->model().setText(S("ePosTitle1"), S("未保存的页首"));
    // The preview has no button; bringing its page to the front starts it.
    w->findChild<QTabWidget*>(S("PageControlPOS"))->setCurrentWidget(w->findChild<QWidget*>(S("TabSheetView")));
    // One list holds all three calls, so their order and number are checked too. The preview gets
    // the title that was never saved; the entry ends with a comma because the last line is empty.
    EXPECT_EQ(calls, QStringList({S("drawer:chr(27)+'p'+chr(07)Y"), S("display:CS,88.50"),
                                  S("preview:NNNYNN,未保存的页首,")}));
    EXPECT_EQ(w->findChild<QPlainTextEdit*>(S("MemoPosStyle"))->toPlainText(), S("样式1"));
    // Without Y1 the drawer stays shut.
    ASSERT_TRUE(SetTestOperator(S("G0002A"), {S("AB")}));
    // The new operator holds AB alone. An empty list afterwards means that the hook was not
    // reached, not merely that a message was shown.
    calls.clear();
    click(w.get(), "btnOpenCashBox");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(db.msgs.last(), S("权限不够，请与超级管理员联系！"));
}

// The folder passes through three places: the picker, the box and Setup. Choosing it changes only
// the box; Setup keeps the old folder until OK, so a cancelled dialog changes nothing.
TEST_F(Params, FolderPickerFillsTheBoxAndSetupTakesItOnOk)
{
    const QString start = ::Setup.BakPath;
    // The path is made absolute in the same way Qt writes it, since it is later compared as text
    // with what the picker returns.
    const QString chosen = QDir(db.db->folder().file(S("Data"))).absolutePath();
    auto w = open();
    ASSERT_TRUE(click(w.get(), "cbAutoBakDB"));
    FormDriver d;
    // Set before the click, because the picker is modal and the click returns only when it is
    // closed.
    d.whenModal<TSelectPath_F>([&](TSelectPath_F* p) {
        EXPECT_EQ(p->windowTitle(), S("请选择路径"));
        EXPECT_EQ(p->path(), start);
        auto* tree = p->findChild<QTreeView*>(S("DirectoryListBox1"));
        auto* fs = qobject_cast<QFileSystemModel*>(tree->model());
        // The signal is sent directly, so the test does not depend on the row being unfolded and
        // in view.
        emit tree->doubleClicked(fs->index(chosen));
        FormDriver(p).click(S("btnOK"));
    });
    FormDriver(w.get()).click(w->findChild<QToolButton*>(S("eAutoBakPathBtn")));
    EXPECT_EQ(w->findChild<QLineEdit*>(S("eAutoBakPath"))->text(), chosen);
    EXPECT_EQ(::Setup.AutoBakPath, start);
    FormDriver(w.get()).click(S("btnOK"));
    EXPECT_EQ(::Setup.AutoBakPath, chosen);
}

// ---- front desk and main road ----

TEST_F(Params, FrontDeskVariantShowsTheDevicePageAndSavesItsKeysAlone)
{
    // The operator has no rights at all, and the message check further down shows that he is not
    // refused: the front desk's way in does not ask for the right that the menu asks for.
    ASSERT_TRUE(SetTestOperator(S("G0001A"), {}));
    int navigator = 0;
    HookStub edition(hooks::shared::ApplyEdition, [&] { ++navigator; });
    // The runner takes the place of the modal loop, so the test can work the dialog and hand back
    // its result. It is kept globally; the previous one is returned and has to be put back, or
    // later tests would run into this lambda.
    FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* w = qobject_cast<TsPara_F*>(window);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        w->show();
        auto* tabs = w->findChild<QTabWidget*>(S("PageControl1"));
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_EQ(tabs->isTabVisible(i), tabs->widget(i)->objectName() == QLatin1String("tsDevice"));
        EXPECT_TRUE(w->findChild<QWidget*>(S("lPosHInt"))->isHidden());
        EXPECT_TRUE(w->findChild<QWidget*>(S("cbHideCharge"))->isHidden());
        EXPECT_TRUE(w->findChild<QWidget*>(S("cbNPForBox"))->isHidden());
        // Another workstation changed a key of another page meanwhile: it keeps its value.
        TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(S("ViewTraffic"), S("Y")));
        // One tick that leads to three keys: the rules also tick the bar code and own number
        // boxes, which is why ScanBar and SelfDef are expected as "Y" below.
        w->model().setOn(S("cbSelfNoOnScan"), true);
        FormDriver(w).click(S("btnOK"));
        return int(w->result());
    });
    hooks::admin::EditPosParams();
    FormRegistry::setModalRunner(previous);
    EXPECT_TRUE(db.msgs.shown.isEmpty()) << qPrintable(db.msgs.last());
    EXPECT_EQ(paEx(S("SelfNoOnScan")), S("Y"));
    EXPECT_EQ(paEx(S("ScanBar")), S("Y"));
    EXPECT_EQ(paEx(S("SelfDef")), S("Y"));
    // The dialog was filled before the other workstation's change and still holds the old value.
    // If it saved every key, that "Y" would be lost.
    EXPECT_EQ(paEx(S("ViewTraffic")), S("Y"));
    // No row at all, which shows that keys of the other pages are left out of the save and not
    // merely saved unchanged.
    EXPECT_EQ(paExRows(S("ViewHold")), 0);
    EXPECT_EQ(navigator, 0);
}

// Starts and ends with the same command, 销售出库. At first it is refused for want of stock; then the
// dialog allows negative stock, and at the end the refusal is gone. In between come the ways into
// the dialog and the ways of being kept out.
TEST_F(Params, MainRoadFromTheMenu)
{
    TMVarsSql::ExecSql(S("update sPara set PF4='G5'"));
    loadEdition(S("pradomi"));
    TMain_F main;
    int edition = 0, paras = 0;
    HookStub e(hooks::shared::ApplyEdition, [&] { ++edition; });
    HookStub p(hooks::shared::ApplyParas, [&] { ++paras; });
    // 销售出库 first: refused for want of stock.
    main.RunCommand(S("NBD"));
    EXPECT_TRUE(db.msgs.last().startsWith(S("对不起，没有库存，不能出库！"))) << qPrintable(db.msgs.last());
    // Entries in this list count as open child windows, and the parameter command refuses to run
    // while there are any.
    TMVarsForms::OpenForms.clear();

    int opened = 0;
    FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        ++opened;
        auto* w = qobject_cast<TsPara_F*>(window);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        w->show();
        EXPECT_TRUE(w->windowFlags() & Qt::Dialog);
        EXPECT_EQ(w->findChild<QTabWidget*>(S("PageControl1"))->currentWidget()->objectName(), S("tsPara"));
        // The first opening is cancelled and the second saved, so one runner serves both. That the
        // saved values come from the second alone is clear from the counter.
        if (opened == 1) {
            w->reject();
            return 0;
        }
        EXPECT_TRUE(click(w, "cbPermitOut"));
        w->findChild<QSpinBox*>(S("eAmtDigitNum"))->setValue(3);
        w->findChild<QComboBox*>(S("eSellerTitle"))->setEditText(S("销售员"));
        // Allowing negative stock is questioned at OK, so the Yes is queued before that click.
        db.msgs.answer(IDYES);
        FormDriver(w).click(S("btnOK"));
        return int(w->result());
    });
    // ADMIN, then an operator of a group holding AB, then one without it, then a child window open.
    main.RunCommand(S("NAB"));
    ASSERT_TRUE(SetTestOperator(S("G0001A"), {S("AB")}));
    db.msgs.clear();
    main.RunCommand(S("NAB"));
    ASSERT_TRUE(SetTestOperator(S("G0002A"), {}));
    main.RunCommand(S("NAB"));
    EXPECT_EQ(db.msgs.last(), S("权限不够，请与超级管理员联系！"));
    ASSERT_TRUE(SetTestOperator(S("ADMIN")));
    // A name in the list is enough to look like an open window; no real one is needed.
    TMVarsForms::OpenForms << S("InMemoNew_F");
    main.RunCommand(S("NAB"));
    EXPECT_EQ(db.msgs.last(), S("请先关闭其它所有子窗体，然后再执行此功能！"));
    TMVarsForms::OpenForms.clear();
    FormRegistry::setModalRunner(previous);
    // Four attempts, two openings: the refusals for the missing right and for the open window came
    // before the dialog was made.
    EXPECT_EQ(opened, 2);

    EXPECT_TRUE(db.msgs.texts().contains(S("确实要允许负库存吗？\r\n注：允许负库存时库存容易乱，建议慎用！！！")));
    EXPECT_EQ(paEx(S("PermitOut")), S("Y"));
    EXPECT_EQ(paEx(S("AmtDigitNum")), S("3"));
    EXPECT_EQ(paEx(S("SellerTitle")), S("销售员"));
    EXPECT_EQ(sPara("PF4"), S("G5"));
    EXPECT_EQ(SysPara.PermitOut, S("Y"));
    // Three digits for amounts give two fixed decimals and one that is shown only when needed: the
    // saved setting has reached the format without a new login.
    EXPECT_EQ(TMVarsFormat::AmtFmt, S("###,##0.00#"));
    EXPECT_EQ(shell()->statusPanel(5), S("标准型"));
    // The navigator follows each time the dialog closes, cancelled or not.
    EXPECT_EQ(edition, 2);
    EXPECT_EQ(paras, 2);
    db.msgs.clear();
    // The earlier refusal would be repeated here if the stock check still worked with the old
    // value of PermitOut.
    main.RunCommand(S("NBD"));
    EXPECT_FALSE(db.msgs.texts().join(QString()).contains(S("没有库存"))) << qPrintable(db.msgs.last());
}

} // namespace PRADOMI_TEST_FILE
