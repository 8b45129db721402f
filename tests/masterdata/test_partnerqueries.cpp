// The customer and supplier queries on the real schema: the windows and warnings by caption, the
// field and column rules, the terms of the query, the row commands and the warning filters.
#include "queries_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/tsyspara.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_lunar.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "masterdata/tqryclient_f.h"
#include "masterdata/tqrycsuppliercom_f.h"
#include "shared/launchers/warninglaunchers.h"
#include "shared/xlsx_fixture.h"
#include "support/hookstub.h"
#include "support/globalsguard.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

// Fixture for the tests below. client() and supplier() put rows straight into the database,
// window() creates a query window under a given caption, listed() and columnShown() read what that
// window shows, and text() reads what is really stored. The tests compare the two views.
class PartnerQueries : public MasterQueryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the date and edition assigned below are the ones a
        // test starts with.
        MasterQueryTest::SetUp();
        // The day is held twice, as text and as a QDate, and both must name the same one.
        // WarningFilters depends on it: 15 days from 2026-12-25 end on 2027-01-09, across the turn
        // of the year.
        TMVarsFormat::LogDate = QStringLiteral("2026-12-25");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 25);
        // The starting edition. The column rules below switch it to '0', '4' or '5' where a case
        // needs another one.
        SysPara.EditionNo = '1';
    }
    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        // ASSERT_TRUE leaves only this helper. A failed statement marks the test as failed, but
        // the test body goes on after the call.
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }
    // A customer of unit 01 (or unit) with the given columns.
    void client(const QString& id, const QString& more = QString(), const QString& values = QString(),
                const QString& unit = QStringLiteral("01"), const QString& type = QStringLiteral("01"))
    {
        // more and values belong together: column names in one, SQL literals with their own quotes
        // in the other. Each gets a leading comma when it is not empty, so client("C1", "C_Abbr",
        // "'X'") ends in "Code_Status, C_Abbr) values ('01', 'C1', '客户C1', '01', '使用', 'X')".
        // Giving only one of the two makes the insert fail.
        write({QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Code_Status%1) "
                              "values ('%2', '%3', '客户%3', '%4', '使用'%5)")
                   .arg(more.isEmpty() ? QString() : QLatin1Char(',') + more, unit, id, type,
                        values.isEmpty() ? QString() : QLatin1Char(',') + values)});
    }
    // Pairs more with values as client() does. The default level 03 is the one the supplier window
    // lists; a test passes another level to get a row that must stay out.
    void supplier(const QString& id, const QString& more = QString(), const QString& values = QString(),
                  const QString& unit = QStringLiteral("01"), const QString& level = QStringLiteral("03"))
    {
        write({QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, "
                              "Code_Status%1) values ('%2', '%3', '供应商%3', '%4', '使用'%5)")
                   .arg(more.isEmpty() ? QString() : QLatin1Char(',') + more, unit, id, level,
                        values.isEmpty() ? QString() : QLatin1Char(',') + values)});
    }
    template <typename W>
    std::unique_ptr<W> window(const QString& caption)
    {
        // The caption is in NewFormTitle before the constructor runs, so that it is already there
        // when the window builds itself. The title is then set separately. The caller owns the
        // window, which is destroyed with the returned pointer.
        TMVarsForms::NewFormTitle = caption;
        auto w = std::make_unique<W>();
        w->setWindowTitle(caption);
        return w;
    }
    // Values are trimmed and sorted, so neither padded columns nor the order of the query matter.
    // The expected lists in the tests must therefore be written in sorted order.
    static QStringList listed(shared::TQueryForm* w, const char* key)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, QString::fromLatin1(key)).toString().trimmed();
        out.sort();
        return out;
    }
    // A column that is missing from the grid counts as not shown, just like a hidden one. The
    // index is tested first because columnIndex() can be negative.
    static bool columnShown(shared::TQueryForm* w, const char* field)
    {
        const int c = w->grid()->columnIndex(QString::fromLatin1(field));
        return c >= 0 && w->grid()->isColumnVisible(c);
    }
    // Goes to the database and not to the window's list, so a test can tell a stored change from a
    // merely displayed one.
    QString text(const QString& sql) { return sqlrows::text(db, sql); }
};

// Each launcher opens the class under its key and caption; a warning shows its panel in place of
// the conditions, with its days, and has queried at once.
TEST_F(PartnerQueries, WindowsToldApartByCaptionAndKey)
{
    // open calls the launcher, key is what the main window files the form under, cls is the class
    // expected behind it, and warning tells which of the two panels must be showing.
    struct Row {
        std::function<void()> open;
        const char* key;
        QString caption;
        const char* cls;
        bool warning;
    };
    const QList<Row> rows{
        {[] { shared::OpenQryClient(); }, "QryClientQry_F", QStringLiteral("客户查询"), "TQryClient_F", false},
        {[] { shared::OpenQryClientBirth(); }, "QryClientBirth_F", QStringLiteral("客户生日提醒"), "TQryClient_F", true},
        {[] { shared::OpenQryClientEnd(); }, "QryClientEnd_F", QStringLiteral("会员到期提醒"), "TQryClient_F", true},
        {[] { shared::OpenQryClientCertWarn(); }, "QryClientCertWarn_F", QStringLiteral("客户营业执照到期预警"), "TQryClient_F", true},
        {[] { shared::OpenQryClientPermitWarn(); }, "QryClientPermitWarn_F", QStringLiteral("客户经营许可证到期预警"), "TQryClient_F", true},
        {[] { shared::OpenQryClientGSPWarn(); }, "QryClientGSPWarn_F", QStringLiteral("客户GSP/GMP证到期预警"), "TQryClient_F", true},
        {[] { shared::OpenQrycSupplierCom(); }, "QrycSupplierCom_F", QStringLiteral("供应商查询"), "TQrycSupplierCom_F", false},
        {[] { shared::OpenQrySupplyCertWarn(); }, "QrySupplyCertWarn_F", QStringLiteral("供应商营业执照到期预警"), "TQrycSupplierCom_F", true},
        {[] { shared::OpenQrySupplyPermitWarn(); }, "QrySupplyPermitWarn_F", QStringLiteral("供应商经营许可证到期预警"), "TQrycSupplierCom_F", true},
        {[] { shared::OpenQrySupplyImpowerWarn(); }, "QrySupplyImpowerWarn_F", QStringLiteral("供应商授权委托书到期预警"), "TQrycSupplierCom_F", true},
        {[] { shared::OpenQrySupplyGSPWarn(); }, "QrySupplyGSPWarn_F", QStringLiteral("供应商GSP/GMP证到期预警"), "TQrycSupplierCom_F", true},
    };
    // Set before the launchers run, because the membership warning takes its starting day count
    // from this parameter. The loop expects 33 in eMaxDays.
    SysPara.ClientEndDays = QStringLiteral("33");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption.toStdString());
        r.open();
        // The launchers return nothing, so the opened window is looked up in the main window by
        // its key.
        QWidget* w = main->FindOpenForm(QString::fromLatin1(r.key));
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->metaObject()->className(), r.cls);
        EXPECT_EQ(w->windowTitle(), r.caption);
        auto* q = static_cast<shared::TQueryForm*>(w);
        // isHidden() reports the widget's own hidden state, whether or not its parent window is on
        // screen. isVisible() would also depend on the parents.
        EXPECT_EQ(q->Panel1->isHidden(), r.warning);
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("pWarn"))->isHidden(), !r.warning);
        // Only a warning has queried: a plain query holds nothing but the fields learnt at creation.
        EXPECT_EQ(!q->query()->sql().contains(QStringLiteral(" and 1=0 ")), r.warning);
        // The choice between solar and lunar calendar belongs to the birthday warning alone; under
        // the other ten captions the box must be hidden.
        EXPECT_EQ(!w->findChild<QComboBox*>(QStringLiteral("eBirth_Cal"))->isHidden(),
                  r.caption == QStringLiteral("客户生日提醒"));
        if (r.caption == QStringLiteral("会员到期提醒"))
            EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("eMaxDays"))->value(), 33);
    }
    // Eleven launchers must leave eleven windows. Six share one class and five the other, so a
    // launcher that reused an open window of its class would make the count too small.
    EXPECT_EQ(children().size(), rows.size());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// Fields offered and columns shown, by parameters and editions.
TEST_F(PartnerQueries, CustomerFieldAndColumnRules)
{
    // set changes the parameters before the window exists. field is the column name in the grid
    // and caption the entry offered for conditions; both must agree with shown.
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* field;
        QString caption;
        bool shown;
    };
    // A pointer to member lets one helper set any QString parameter of SysPara. The inner lambda
    // copies p and v, and v points to a string literal, so running it later is fine.
    auto para = [](QString TSysPara::*p, const char* v) { return [p, v] { SysPara.*p = QString::fromLatin1(v); }; };
    auto edition = [](char e) { return [e] { SysPara.EditionNo = e; }; };
    // Where the two rows of a rule name different fields, the rule governs both: HideScore is
    // checked on Leaguer_Card when points are hidden and on EnrollmentEnd_Date when they are
    // shown. The last two rows change nothing, as their fields stay out under the starting
    // parameters.
    const QList<Case> cases{
        {"audit off", para(&TSysPara::ClientMustAudit, "N"), "Audit_CState", QStringLiteral("审核状态"), false},
        {"audit on", para(&TSysPara::ClientMustAudit, "Y"), "Audit_CState", QStringLiteral("审核状态"), true},
        {"GSP outside medicine", edition('0'), "GSP_No", QStringLiteral("GSP/GMP证号"), false},
        {"GSP in medicine", edition('5'), "GSPEnd_Date", QStringLiteral("GSP/GMP有效期至"), true},
        {"points hidden", para(&TSysPara::HideScore, "Y"), "Leaguer_Card", QStringLiteral("会员卡号"), false},
        {"points shown", para(&TSysPara::HideScore, "N"), "EnrollmentEnd_Date", QStringLiteral("入/续会终止日期"), true},
        {"car type in keltrix", edition('4'), "Car_Type", QStringLiteral("车型"), true},
        {"car type elsewhere", edition('1'), "Car_Type", QStringLiteral("车型"), false},
        {"traffic", para(&TSysPara::ViewTraffic, "Y"), "Aim_Addr", QStringLiteral("收货目的地"), true},
        {"no traffic", para(&TSysPara::ViewTraffic, "N"), "Receive_Man", QStringLiteral("收货人"), false},
        {"invoice numbers", para(&TSysPara::SaleInvoiceNum, "Y"), "Un_Invoice", QStringLiteral("禁止开发票"), true},
        {"no invoice numbers", para(&TSysPara::SaleInvoiceNum, "N"), "Un_Invoice", QStringLiteral("禁止开发票"), false},
        {"unit never", [] {}, "ComUnit_ID", QStringLiteral("单位编号"), false},
        {"solar date never offered", [] {}, "Cn_Birth", QStringLiteral("对应阳历"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before c.set() and inside the loop, so that a case's parameters end with its
        // round. The window is declared later and so destroyed earlier, while those parameters
        // still hold.
        GlobalsGuard keep;
        c.set();
        auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
        // No query is run in this test, so the column rules are applied by hand before the grid is
        // read.
        w->ApplyColumnVisibility();
        EXPECT_EQ(w->offeredCaptions().contains(c.caption), c.shown);
        EXPECT_EQ(columnShown(w.get(), c.field), c.shown);
    }
    GlobalsGuard keep;
    // The same two parameters also remove commands: with audit off and points hidden, the two
    // audit buttons, the points button and the points entry of the grid menu must be gone. They
    // are set before the window is created.
    SysPara.ClientMustAudit = QStringLiteral("N");
    SysPara.HideScore = QStringLiteral("Y");
    auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnAudit"))->isHidden());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnSetAuditState"))->isHidden());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("btnScoreQry"))->isHidden());
    EXPECT_FALSE(w->gridMenu()->findChild<QAction*>(QStringLiteral("NScoreQry"))->isVisible());
}

// With categories the list shows category, province and the number by category; without them the
// level and SupplierCom_ID; "供应商编号" always names the number the list shows.
TEST_F(PartnerQueries, SupplierNumbersByCategoryOrLevel)
{
    // The values cross on purpose. "S1" is the SupplierCom_ID of the first supplier and the
    // SupplySelf_ID of the second, so the row found shows which of the two columns the condition
    // used.
    supplier(QStringLiteral("S1"), QStringLiteral("SupplySelf_ID"), QStringLiteral("'A07'"));
    supplier(QStringLiteral("S2"), QStringLiteral("SupplySelf_ID"), QStringLiteral("'S1'"));
    struct Case {
        const char* useType;
        QStringList shown;
        QStringList hidden;
        QStringList listed;  // under "供应商编号" = "S1"
    };
    const QList<Case> cases{
        {"Y", {"SupplyType_Name", "Province_Name", "SupplySelf_ID"}, {"ClientType_Name", "SupplierCom_ID"}, {"S2"}},
        {"N", {"ClientType_Name", "SupplierCom_ID"}, {"SupplyType_Name", "Province_Name", "SupplySelf_ID"}, {"S1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useType);
        GlobalsGuard keep;
        // Has to be set before the window is created, since the fields offered are read from the
        // finished window.
        SysPara.UseSupplyType = QString::fromLatin1(c.useType);
        auto w = window<TQrycSupplierCom_F>(QStringLiteral("供应商查询"));
        w->ApplyColumnVisibility();
        for (const QString& f : c.shown)
            EXPECT_TRUE(columnShown(w.get(), qPrintable(f))) << qPrintable(f);
        for (const QString& f : c.hidden)
            EXPECT_FALSE(columnShown(w.get(), qPrintable(f))) << qPrintable(f);
        // Both numbers go by this one caption, so it may be offered only once. With two entries
        // chooseField() could not tell which number is meant.
        EXPECT_EQ(w->offeredCaptions().count(QStringLiteral("供应商编号")), 1);
        w->chooseField(QStringLiteral("供应商编号"));
        // The leading space is part of the entry. In a combo box that cannot be edited,
        // setCurrentText() selects only an exact match and otherwise leaves the old choice
        // standing.
        w->eCondition->setCurrentText(QStringLiteral(" ="));
        w->eString->setText(QStringLiteral("S1"));
        // The list is read right after the click without RunQuery(), so the button must both add
        // the condition and run the query.
        w->bAppend->click();
        EXPECT_EQ(listed(w.get(), "SupplierCom_ID"), c.listed);
    }
}

// Points on the row (also the double-click) only while the points item is shown.
TEST_F(PartnerQueries, PointsOnTheRow)
{
    client(QStringLiteral("C1"));
    QStringList opened;
    // The runner notes the title instead of opening a modal window, which would block the test. It
    // holds a reference to the local list opened, so the previous runner has to be put back before
    // the test ends.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
        opened << window->windowTitle();
        return 0;
    });
    auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
    w->NScoreQryClick();  // no result: nothing
    ASSERT_TRUE(w->RunQuery());
    // The signal is emitted by hand with the view's current index, so a cell must have the focus
    // first.
    w->grid()->setFocusedCell(0, 0);
    emit w->grid()->view()->doubleClicked(w->grid()->view()->currentIndex());
    // Exactly one title: the call before the query opened nothing and the double-click opened one
    // window.
    EXPECT_EQ(opened, QStringList{QStringLiteral("客户积分查询")});
    opened.clear();
    {
        // The block limits HideScore to the second window. That window is created after the
        // change, because the points item is hidden or shown from the parameter.
        GlobalsGuard keep;
        SysPara.HideScore = QStringLiteral("Y");
        auto hidden = window<TQryClient_F>(QStringLiteral("客户查询"));
        ASSERT_TRUE(hidden->RunQuery());
        hidden->grid()->setFocusedCell(0, 0);
        emit hidden->grid()->view()->doubleClicked(hidden->grid()->view()->currentIndex());
        EXPECT_TRUE(opened.isEmpty());
    }
    FormRegistry::setModalRunner(previous);
}

// The unit, XC and XE terms; XF is not this window's; mirrored units only under "显示所有记录".
TEST_F(PartnerQueries, CustomerQueryTerms)
{
    // C1 was entered by CLERK and sold by another, C2 the other way round. XC looks at Input_Man1
    // and so leaves C1; XE looks at C_Seller and leaves C2. C3 lies in unit 02 and must not appear
    // in any case.
    client(QStringLiteral("C1"), QStringLiteral("Input_Man1, C_Seller"), QStringLiteral("'CLERK', '李四'"));
    client(QStringLiteral("C2"), QStringLiteral("Input_Man1, C_Seller"), QStringLiteral("'王五', 'CLERK'"));
    client(QStringLiteral("C3"), QString(), QString(), QStringLiteral("02"));
    // U00, U02 and U04 are in the current unit but have the types of mirrored units, so only the
    // type can keep them out of the normal query.
    for (const char* type : {"00", "02", "04"})
        client(QStringLiteral("U") + QLatin1String(type), QString(), QString(), QStringLiteral("01"), QString::fromLatin1(type));
    struct Case {
        QStringList rights;
        QStringList listed;
    };
    const QList<Case> cases{
        {{"CC"}, {"C1", "C2"}},
        {{"CC", "XC"}, {"C1"}},
        {{"CC", "XE"}, {"C2"}},
        {{"CC", "XF", "VT"}, {"C1", "C2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights.join(QLatin1Char(',')).toStdString());
        setOperator(QStringLiteral("CLERK"), c.rights);
        // These two powers are fields of CurOperator beside the list of rights and are set here to
        // match it. They are assigned in each round, true or false, so that none is left over from
        // an earlier case.
        CurOperator.Power_VT = c.rights.contains(QStringLiteral("VT"));
        CurOperator.Power_XF = c.rights.contains(QStringLiteral("XF"));
        auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w.get(), "Client_ID"), c.listed);
    }
    setOperator(QStringLiteral("ADMIN"));
    auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
    ASSERT_TRUE(w->ShowAllRecords());
    // Showing all records lifts the type condition but not the unit condition: the three U rows
    // appear and C3 of unit 02 still does not.
    EXPECT_EQ(listed(w.get(), "Client_ID"), QStringList({"C1", "C2", "U00", "U02", "U04"}));
}

// Creation gives rows without an audit or code state their defaults (audit only when required).
TEST_F(PartnerQueries, CreationRepairsNullStates)
{
    // Written out in full because client() and supplier() fill Code_Status. The supplier sits in
    // unit 02, so the repair must reach beyond the current unit 01.
    write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'N1', 'n', '01')",
           "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level) values ('02', 'S1', 's', '03')"});
    // Opposite settings cover both branches in one run: the customer's audit state must stay as it
    // is and the supplier's must be filled.
    SysPara.ClientMustAudit = QStringLiteral("N");
    SysPara.SupplierMustAudit = QStringLiteral("Y");
    // The returned window is dropped at once. Creating it is enough for the repair, and no query
    // is run.
    window<TQryClient_F>(QStringLiteral("客户查询"));
    window<TQrycSupplierCom_F>(QStringLiteral("供应商查询"));
    EXPECT_EQ(text("select Code_Status from aClient"), QStringLiteral("使用"));
    EXPECT_EQ(text("select Audit_CState from aClient"), QString());
    EXPECT_EQ(text("select Code_Status from cSupplierCom"), QStringLiteral("使用"));
    EXPECT_EQ(text("select Audit_SState from cSupplierCom"), QStringLiteral("未审核"));
}

// Modify and audit go through the editor with the partner's unit; after a save the list is read
// again and stands on the partner; rights and XB refuse before the editor.
TEST_F(PartnerQueries, ModifyAndAuditThroughTheEditors)
{
    // C1 was entered by someone else and C2 by CLERK. This matters only in the second half, where
    // CLERK works under XB.
    client(QStringLiteral("C1"), QStringLiteral("Input_Man1"), QStringLiteral("'王五'"));
    client(QStringLiteral("C2"), QStringLiteral("Input_Man1"), QStringLiteral("'CLERK'"));
    supplier(QStringLiteral("S1"));
    supplier(QStringLiteral("S2"));
    QStringList calls;
    // From here on the name client means this stub and hides the fixture's helper, so customers
    // have to be inserted above it.
    HookStub client(hooks::masterdata::EditClientOrUnit, [&](QChar mode, const QString& cond, const QString& type) {
        calls << QString(mode) + QLatin1Char('|') + cond + QLatin1Char('|') + type;
        // Running the condition as SQL shows that it is usable as handed over: it starts with "
        // and", hence the "where 1=1" before it. The new name later proves that the list was read
        // again.
        TMVarsSql::ExecSql(QStringLiteral("update aClient set Client_Name='改' where 1=1 ") + cond);
        // This flag is how the editor tells the window that something was saved, which is what
        // makes the window reload.
        TDBVarUnit::DocSaved = true;
    });
    HookStub supplierEditor(hooks::masterdata::EditSupplier, [&](QChar mode, const QString& cond, const QString& level) {
        calls << QString(mode) + QLatin1Char('|') + cond + QLatin1Char('|') + level;
        TDBVarUnit::DocSaved = true;
    });
    auto c = window<TQryClient_F>(QStringLiteral("客户查询"));
    ASSERT_TRUE(c->RunQuery());
    // The second row is chosen because a reload that simply fell back to the first row would
    // otherwise go unnoticed.
    c->grid()->setFocusedCell(1, 0);
    c->btnEditClick();
    // The focus is not set again, so the audit reaches C2 only if the reload after the edit has
    // returned to that customer.
    c->btnAuditClick();
    // Mode E is the modification and V the audit. The third argument is 03 for both, although
    // these customers are of type 01.
    EXPECT_EQ(calls, QStringList({"E| and Client_ID='C2' and ComUnit_ID='01' |03", "V| and Client_ID='C2' and ComUnit_ID='01' |03"}));
    EXPECT_EQ(c->currentText(QStringLiteral("Client_ID")), QStringLiteral("C2"));
    EXPECT_EQ(c->currentText(QStringLiteral("Client_Name")), QStringLiteral("改"));

    // XB: only customers the operator entered; without BA the rights message.
    calls.clear();
    // CLERK holds BA but may change only his own customers. The first row, C1, is refused by the
    // XB rule, and the empty list of calls shows that the editor was not reached.
    setOperator(QStringLiteral("CLERK"), {"CC", "BA", "XB"});
    c->grid()->setFocusedCell(0, 0);
    c->btnEditClick();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(msgs.last(), QStringLiteral("您无权编辑其他人录入的客户"));
    c->locatePartner(QStringLiteral("C2"));
    c->btnEditClick();
    EXPECT_EQ(calls.size(), 1);
    // The edit of C2 went through, but the same rights do not cover the audit. The number of calls
    // stays at 1 because the refusal comes before the editor.
    c->btnAuditClick();
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));

    calls.clear();
    // With these rights both supplier commands pass. Input_Man is empty on S2, and no own-records
    // rule stops the operator here.
    setOperator(QStringLiteral("CLERK"), {"CD", "BB", "XK"});
    auto s = window<TQrycSupplierCom_F>(QStringLiteral("供应商查询"));
    ASSERT_TRUE(s->RunQuery());
    s->grid()->setFocusedCell(1, 0);
    s->btnEditClick();
    s->btnAuditClick();
    EXPECT_EQ(calls, QStringList({"E| and SupplierCom_ID='S2' and ComUnit_ID='01' |03",
                                  "V| and SupplierCom_ID='S2' and ComUnit_ID='01' |03"}));
    EXPECT_EQ(s->currentText(QStringLiteral("SupplierCom_ID")), QStringLiteral("S2"));
}

// The delete refusals, each leaving the row; then a delete that goes ahead.
TEST_F(PartnerQueries, CustomerDeleteRefusals)
{
    // K1 and K5 differ in what is left on the card: 20 of 100 blocks the delete, 0 of 100 does
    // not. K2 is recognised by the text in Input_Man1, K3 by the delivery row written below, and
    // K4 by a foreign operator under XB.
    client(QStringLiteral("K1"), QStringLiteral("CardAdd_Amt, CardRemain_Amt"), QStringLiteral("100, 20"));
    client(QStringLiteral("K2"), QStringLiteral("Input_Man1"), QStringLiteral("'借出款项'"));
    client(QStringLiteral("K3"));
    client(QStringLiteral("K4"), QStringLiteral("Input_Man1"), QStringLiteral("'王五'"));
    client(QStringLiteral("K5"), QStringLiteral("CardAdd_Amt, CardRemain_Amt, Input_Man1"), QStringLiteral("100, 0, 'CLERK'"));
    client(QStringLiteral("K6"), QStringLiteral("Input_Man1"), QStringLiteral("'CLERK'"));
    write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Client_ID2) values ('01', 1, 'X1', 'K3')"});
    setOperator(QStringLiteral("CLERK"), {"CC", "BA", "XB"});
    struct Case {
        const char* id;
        QString message;
    };
    // K2 was not entered by CLERK either, yet the loan message is expected. So that check must
    // come before the one on who entered the customer.
    const QList<Case> cases{
        {"K1", QStringLiteral("此卡已充值，且卡內余额不为0，不能删除！")},
        {"K2", QStringLiteral("此客户由支出为借出款项时自动生成，不能删除！")},
        {"K3", QStringLiteral("此客户已被出库表使用，不能删除！")},
        {"K4", QStringLiteral("您无权编辑其他人录入的客户")},
    };
    auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
    ASSERT_TRUE(w->RunQuery());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        msgs.clear();
        ASSERT_TRUE(w->locatePartner(QString::fromLatin1(c.id)));
        w->btnDelClick();
        // The whole list is compared: one message and no more, so a refused delete must not ask
        // for confirmation first.
        EXPECT_EQ(msgs.texts(), QStringList{c.message});
        EXPECT_EQ(text(QStringLiteral("select count(*) from aClient where Client_ID='%1'").arg(QLatin1String(c.id))), QStringLiteral("1"));
    }
    // A charged card with nothing left is deleted after Yes; the list stands on the next customer.
    msgs.clear();
    w->locatePartner(QStringLiteral("K5"));
    // The answer is laid ready before the click, because the question is asked and answered inside
    // btnDelClick().
    msgs.answer(IDYES);
    w->btnDelClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("确实要删除这条记录吗？")});
    EXPECT_EQ(text("select count(*) from aClient where Client_ID='K5'"), QStringLiteral("0"));
    EXPECT_EQ(w->currentText(QStringLiteral("Client_ID")), QStringLiteral("K6"));
    // After the last row the list starts again at its first.
    msgs.answer(IDYES);
    w->btnDelClick();
    EXPECT_EQ(w->currentText(QStringLiteral("Client_ID")), QStringLiteral("K1"));
}

// Supplier deletes: in use, borrowed money; the status of a number changes in the current unit only.
TEST_F(PartnerQueries, SupplierDeleteAndStatus)
{
    // S3 exists in units 01 and 02 under the same number, so a change that left out the unit
    // condition would show on the second row.
    supplier(QStringLiteral("S1"));
    supplier(QStringLiteral("S2"), QStringLiteral("Input_Man"), QStringLiteral("'借入款项'"));
    supplier(QStringLiteral("S3"));
    supplier(QStringLiteral("S3"), QString(), QString(), QStringLiteral("02"));
    write({"insert into aIndent (ComUnit_ID, List_No, InDent_No, SupplierCom_ID) values ('01', 1, 'D1', 'S1')"});
    auto w = window<TQrycSupplierCom_F>(QStringLiteral("供应商查询"));
    ASSERT_TRUE(w->RunQuery());
    w->locatePartner(QStringLiteral("S1"));
    w->btnDelClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("此供应商已被采购表使用，不能删除！"));
    w->locatePartner(QStringLiteral("S2"));
    w->btnDelClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("此供应商由收入为借入款项时自动生成，不能删除！"));
    // Four rows are S1, S2 and both S3: neither refusal removed anything.
    EXPECT_EQ(text("select count(*) from cSupplierCom"), QStringLiteral("4"));

    msgs.clear();
    w->locatePartner(QStringLiteral("S3"));
    msgs.answer(IDYES);
    w->NSetCodeStatusClick();
    // The question names the state to come and not the present one. S3 is in use, so it asks about
    // pausing; the second call below asks the reverse.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("确实要将S3( 供应商S3 )设置为暂停状态吗？")});
    EXPECT_EQ(text("select Code_Status from cSupplierCom where SupplierCom_ID='S3' and ComUnit_ID='01'"), QStringLiteral("暂停"));
    EXPECT_EQ(text("select Code_Status from cSupplierCom where SupplierCom_ID='S3' and ComUnit_ID='02'"), QStringLiteral("使用"));
    EXPECT_EQ(w->currentText(QStringLiteral("SupplierCom_ID")), QStringLiteral("S3"));
    // The status change reports a save through the same flag as the editors do.
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    msgs.answer(IDYES);
    w->NSetCodeStatusClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要将S3( 供应商S3 )设置为使用状态吗？"));
    EXPECT_EQ(text("select Code_Status from cSupplierCom where SupplierCom_ID='S3' and ComUnit_ID='01'"), QStringLiteral("使用"));

    // Level rows never listed; no own-records term for suppliers.
    supplier(QStringLiteral("U1"), QString(), QString(), QStringLiteral("01"), QStringLiteral("02"));
    // None of the three suppliers was entered by CLERK, so any own-records condition would empty
    // the list. U1 is in the right unit but has level 02, and S3 must come once, without its twin
    // from unit 02.
    setOperator(QStringLiteral("CLERK"), {"CD", "XC", "XE", "XF", "VT"});
    CurOperator.Power_VT = CurOperator.Power_XF = true;
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(listed(w.get(), "SupplierCom_ID"), QStringList({"S1", "S2", "S3"}));
}

// The code status of a customer in the current unit only; the abbreviations of the unit's partners
// in one transaction.
TEST_F(PartnerQueries, CustomerStatusAndAbbreviations)
{
    // The same number and abbreviation in two units: both commands below may touch only the row of
    // unit 01.
    client(QStringLiteral("C1"), QStringLiteral("C_Abbr"), QStringLiteral("'X'"));
    client(QStringLiteral("C1"), QStringLiteral("C_Abbr"), QStringLiteral("'X'"), QStringLiteral("02"));
    auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
    w->NSetCodeStatusClick();  // no result yet: nothing
    EXPECT_TRUE(msgs.shown.isEmpty());
    ASSERT_TRUE(w->RunQuery());
    msgs.answer(IDYES);
    w->NSetCodeStatusClick();
    EXPECT_EQ(text("select Code_Status from aClient where ComUnit_ID='01'"), QStringLiteral("暂停"));
    EXPECT_EQ(text("select Code_Status from aClient where ComUnit_ID='02'"), QStringLiteral("使用"));

    msgs.clear();
    msgs.answer(IDYES);
    w->UpdateAbbreviations();
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("确实要更新客户简码吗？"), QStringLiteral("更新完毕！")}));
    // The expected code is worked out from the stored name by the pinyin routine itself, so the
    // test checks that the code is written and where, not how it is spelled.
    EXPECT_EQ(text("select C_Abbr from aClient where ComUnit_ID='01'"), TMVarsPinyin::PinyinCode8(QStringLiteral("客户C1")));
    EXPECT_EQ(text("select C_Abbr from aClient where ComUnit_ID='02'"), QStringLiteral("X"));
}

// The audit refresh marks customers whose papers ran out.
TEST_F(PartnerQueries, AuditRefresh)
{
    // Set before the window is created, since the refresh button is hidden when customers need no
    // audit.
    SysPara.ClientMustAudit = QStringLiteral("Y");
    // Both customers are approved and differ only in the licence date. Against 2026-12-25,
    // 2026-12-01 has run out and 2027-12-01 has not.
    client(QStringLiteral("C1"), QStringLiteral("Audit_CState, LicenseEnd_Date"), QStringLiteral("'通过', '2026-12-01'"));
    client(QStringLiteral("C2"), QStringLiteral("Audit_CState, LicenseEnd_Date"), QStringLiteral("'通过', '2027-12-01'"));
    auto w = window<TQryClient_F>(QStringLiteral("客户查询"));
    msgs.answer(IDYES);
    // Called without a query, so the refresh has to work on the table and not on the rows of the
    // list.
    w->btnSetAuditStateClick();
    EXPECT_EQ(text("select Audit_CState from aClient where Client_ID='C1'"), QStringLiteral("未审核"));
    EXPECT_EQ(text("select Audit_CState from aClient where Client_ID='C2'"), QStringLiteral("通过"));
}

// The mass-message workbook: six text columns under a heading row, one row per listed customer.
TEST_F(PartnerQueries, MassMessageWorkbook)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("m.xlsx"));
    QString error;
    // One entry holds name, category and telephone. The name goes into both B and C, the category
    // into E and the telephone into F; A and D stay empty and are missing from the cells read
    // back. "0139" keeps its zero only because it is written as text.
    ASSERT_TRUE(masterdata::WriteMassMessageBook(file, {{QStringLiteral("张三"), QStringLiteral("个人"), QStringLiteral("0139")}}, error))
        << qPrintable(error);
    const XlsxCells cells = readXlsxCells(file);
    ASSERT_TRUE(cells.ok);
    EXPECT_EQ(cells.row(1), QStringList({"A1=英文称谓", "B1=姓", "C1=名", "D1=中文称谓", "E1=类别", "F1=移动电话"}));
    EXPECT_EQ(cells.row(2), QStringList({"B2=张三", "C2=张三", "E2=个人", "F2=0139"}));
}

// The warnings: days kept in "APara.ini" for the next opening; birthdays across the year end, solar
// and lunar (the solar dates written); memberships between today and today + N; papers up to
// today + N, expired ones included; an authorisation only between.
TEST_F(PartnerQueries, WarningFilters)
{
    // With 15 days the span runs from 12-25 to 01-09. 12-28 and 01-03 lie in it, on either side of
    // the year end, and 01-20 lies outside. The birth year must play no part.
    client(QStringLiteral("B1"), QStringLiteral("BirthDay, Birth_Cal"), QStringLiteral("'1990-12-28', '阳历'"));
    client(QStringLiteral("B2"), QStringLiteral("BirthDay, Birth_Cal"), QStringLiteral("'1990-01-03', '阳历'"));
    client(QStringLiteral("B3"), QStringLiteral("BirthDay, Birth_Cal"), QStringLiteral("'1990-01-20', '阳历'"));
    // 2026-12-25 is lunar 2026-11-17.
    client(QStringLiteral("L1"), QStringLiteral("BirthDay, Birth_Cal"), QStringLiteral("'1990-11-20', '阴历'"));
    // Counted in lunar days from 11-17, L1 at 11-20 is three days away. L2 at 12-20 is about a
    // month away and stays out.
    client(QStringLiteral("L2"), QStringLiteral("BirthDay, Birth_Cal"), QStringLiteral("'1990-12-20', '阴历'"));
    // M1 has a membership ending inside the span and a licence long expired; both warnings list
    // it. For M2 the membership has already ended and the licence runs past 2027-01-09, so neither
    // does.
    client(QStringLiteral("M1"), QStringLiteral("EnrollmentEnd_Date, LicenseEnd_Date"), QStringLiteral("'2027-01-05', '2020-01-01'"));
    client(QStringLiteral("M2"), QStringLiteral("EnrollmentEnd_Date, LicenseEnd_Date"), QStringLiteral("'2026-12-01', '2027-03-01'"));
    for (QString TSysPara::*days : {&TSysPara::ClientBirthDays, &TSysPara::ClientEndDays, &TSysPara::ClientCertEndDays,
                                    &TSysPara::SupplyCertEndDays, &TSysPara::SupplyImpowerEndDays})
        SysPara.*days = QStringLiteral("15");
    // S1's authorisation ended yesterday and is no longer listed, but its licence date 1900-01-01
    // counts as expired and is. S2 is the reverse: the authorisation ends in five days, the
    // licence only in June.
    supplier(QStringLiteral("S1"), QStringLiteral("ImPower_Date, LicenseEnd_Date"), QStringLiteral("'2026-12-24', '1900-01-01'"));
    supplier(QStringLiteral("S2"), QStringLiteral("ImPower_Date, LicenseEnd_Date"), QStringLiteral("'2026-12-30', '2027-06-01'"));
    // calendar is empty for windows without the calendar box. listed is compared with the sorted
    // values of the column field.
    struct Case {
        std::function<void()> open;
        const char* key;
        const char* calendar;
        const char* field;
        QStringList listed;
    };
    const QList<Case> cases{
        {[] { shared::OpenQryClientBirth(); }, "QryClientBirth_F", "阳历", "Client_ID", {"B1", "B2"}},
        {[] { shared::OpenQryClientBirth(); }, "QryClientBirth_F", "阴历", "Client_ID", {"L1"}},
        {[] { shared::OpenQryClientEnd(); }, "QryClientEnd_F", "", "Client_ID", {"M1"}},
        {[] { shared::OpenQryClientCertWarn(); }, "QryClientCertWarn_F", "", "Client_ID", {"M1"}},
        {[] { shared::OpenQrySupplyCertWarn(); }, "QrySupplyCertWarn_F", "", "SupplierCom_ID", {"S1"}},
        {[] { shared::OpenQrySupplyImpowerWarn(); }, "QrySupplyImpowerWarn_F", "", "SupplierCom_ID", {"S2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.open();
        auto* w = static_cast<masterdata::TPartnerQuery*>(main->FindOpenForm(QString::fromLatin1(c.key)));
        ASSERT_NE(w, nullptr);
        // Only the birthday windows are set and queried again. The others are read as they opened,
        // because a warning queries at once.
        if (*c.calendar) {
            w->eBirth_Cal->setCurrentText(QString::fromUtf8(c.calendar));
            w->btnOKClick();
        }
        EXPECT_EQ(listed(w, c.field), c.listed) << qPrintable(w->query()->sql()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        // The birthday warning comes twice under one key, so each window is closed before the next
        // launcher looks for it.
        closeWindow(w);
    }
    // The lunar birthday is read as this year's solar date.
    EXPECT_EQ(text("select cast(Cn_Birth as date) from aClient where Client_ID='L1'"),
              TMVarsLunar::LunarToSolar(QDate(1990, 11, 20)))
        << qPrintable(msgs.texts().join(QLatin1Char('|')));

    // The days typed are kept for the next opening, in the settings file too.
    shared::OpenQryClientEnd();
    auto* w = static_cast<masterdata::TPartnerQuery*>(main->FindOpenForm(QStringLiteral("QryClientEnd_F")));
    w->eMaxDays->setValue(40);
    w->btnOKClick();
    // 40 days reach to 2027-02-03. M1 is still inside, and M2 stays out because its membership
    // ended before today, which no larger number can change.
    EXPECT_EQ(listed(w, "Client_ID"), QStringList({"M1"}));
    closeWindow(w);
    // The default passed is an empty string, so "40" can only come from the settings file.
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("ClientEndDays"), QString()), QStringLiteral("40"));
    shared::OpenQryClientEnd();
    // The earlier window is closed, so its pointer must not be used again and w is fetched anew.
    w = static_cast<masterdata::TPartnerQuery*>(main->FindOpenForm(QStringLiteral("QryClientEnd_F")));
    EXPECT_EQ(w->eMaxDays->value(), 40);
    // No negative day count can be entered.
    w->eMaxDays->setValue(-5);
    // QSpinBox pulls a value into its range, so -5 ending as 0 shows that the minimum is 0.
    EXPECT_EQ(w->eMaxDays->value(), 0);
}

} // namespace PRADOMI_TEST_FILE
