// The sales-out line query offscreen against a real database: the kind filter and its captions,
// the service-item filter in both dialects, field and column visibility, command states, the line
// commands through their hooks, deleting a line with its refusals, and the header conversion.
#include "outlinefixture.h"

#include <QTableView>
#include <QCheckBox>
#include <QLabel>

#include "core/formregistry.h"
#include "core/picker/tpopcode_f.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/tsqllang.h"
#include "core/msghost.h"
#include "core/tmvars_forms.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_unit.h"
#include "core/operator.h"
#include "sales/outmemolinesql.h"
#include "sales/tqryoutmemo_f.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/openedwindow.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/leanrows.h"

namespace PRADOMI_TEST_FILE {

using sales::TQryOutMemo_F;

// Common steps of the line query tests. They save documents straight into the database, build the
// window with window(), run the query themselves and then read the result through query() and
// grid(). Parameters and operator rights are set before window() wherever they decide about
// columns, because column visibility is applied there.
class QryOutMemo : public OutLineDb {
public:
    // The constructor takes no title, so it goes into the global before construction and onto the
    // window afterwards; code reading either one finds the same text. The title is more than
    // decoration: a title with 关联 turns the kind filter off. No query is run here, so the caller
    // gets a window with a closed result.
    std::unique_ptr<TQryOutMemo_F> window(const QString& title = QStringLiteral("销货明细查询"))
    {
        TMVarsForms::NewFormTitle = title;
        auto w = std::make_unique<TQryOutMemo_F>();
        w->setWindowTitle(title);
        w->ApplyColumnVisibility();
        return w;
    }
    // A document with several lines counts once. The result is sorted, so row order does not
    // matter, but an expected list must be ascending too: docs in the kind test is in saving order
    // and matches only because later numbers sort after earlier ones.
    static QStringList numbers(TQryOutMemo_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r) {
            const QString no = w->query()->value(r, "OutBase_No").toString().trimmed();
            if (!out.contains(no))
                out << no;
        }
        out.sort();
        return out;
    }
    // Finds the row by its key, since the position depends on the query's order. A missing order
    // ends this helper at the assertion, before the focus moves. The command states are brought up
    // to date by hand afterwards, because QAction::trigger does nothing on an action that was
    // disabled for the row focused before.
    static void focusOrder(TQryOutMemo_F* w, const QString& orderId)
    {
        const int row = w->query()->locate(w->query()->fieldIndex("Order_ID"), orderId);
        ASSERT_GE(row, 0) << orderId.toStdString();
        w->grid()->setFocusedCell(row, 1);
        w->UpdateCommandStates();
    }
    // False for a field without a column as well as for a hidden column. An expectation of
    // "hidden" therefore also holds when the column is missing, while "shown" needs both the
    // column and its visibility.
    bool columnShown(TQryOutMemo_F* w, const char* field)
    {
        const int c = w->grid()->columnIndex(QString::fromLatin1(field));
        return c >= 0 && w->grid()->isColumnVisible(c);
    }
};

TEST_F(QryOutMemo, KindFilterAsOneTable)
{
    // One document of each kind: 1 sale, 2 transfer, 3 damage, 4 return, 5 distribution.
    QStringList docs;
    // Each document is saved as an ordinary line and its kind is written over afterwards, so
    // docs[kind - 1] is the document of that kind: the return, kind 4, is docs[3].
    for (int kind = 1; kind <= 5; ++kind) {
        docs << saveLine("G2", "1");
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set oBillType_ID = %1 where OutBase_No = '%2'").arg(kind).arg(docs.last())}),
                  QString());
    }
    struct Case {
        char kind;
        const char* title;
        QStringList listed;
        const char* dateWord;
    };
    // A lists all five documents, while N, K, B, Y and D leave one each. The last case uses Y
    // again under a linked title: all five are listed, yet the date box keeps the return's
    // wording, so filter and caption are decided separately.
    const Case cases[] = {
        {'A', "销货明细查询", docs, "出库日期 从"},
        {'N', "出库明细查询", {docs[0]}, "出库日期 从"},
        {'K', "库间调拨明细查询", {docs[1]}, "出库日期 从"},
        {'B', "商品报损明细查询", {docs[2]}, "出库日期 从"},
        {'Y', "销售退货明细查询", {docs[3]}, "退货日期 从"},
        {'D', "分店配货明细查询", {docs[4]}, "出库日期 从"},
        {'Y', "台账 关联出库信息", docs, "退货日期 从"},  // a linked view never filters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The kind is a global like the title, so it has to be set before the window is made and
        // its query runs.
        TDBVarUnit::OutKind = QLatin1Char(c.kind);
        auto w = window(QString::fromUtf8(c.title));
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(numbers(w.get()), c.listed);
        EXPECT_EQ(w->cbDate->text(), QString::fromUtf8(c.dateWord));
        if (c.kind == 'Y' && !QString::fromUtf8(c.title).contains("关联")) {
            const int date = w->grid()->columnIndex("PerOut_Date"), no = w->grid()->columnIndex("OutBase_No");
            EXPECT_EQ(w->grid()->columnCaption(date), "退货日期");
            EXPECT_EQ(w->grid()->columnCaption(no), "退货单号");
            // 显示所有单据 drops the filter and puts the outgoing words back.
            w->findChild<QAction*>("NAllPaper")->trigger();
            // No RunQuery stands between the trigger and this check: the action has to read the
            // list again itself.
            EXPECT_EQ(numbers(w.get()), docs);
            EXPECT_EQ(w->cbDate->text(), "出库日期 从");
            EXPECT_EQ(w->grid()->columnCaption(date), "出库日期");
            EXPECT_EQ(w->grid()->columnCaption(no), "出库单号");
        }
    }
}

// The lean statement gives the view's rows and values: every column of the view at once, and the
// window's own list under default and all-on rules with a date range, a condition and its filters.
TEST_F(QryOutMemo, LeanListGivesTheViewsRowsAndValues)
{
    // Five lines in all: the sale gives G1 from two lots, G2 and G3, and the second document adds
    // another G2.
    saveDoc(sale());
    const QString other = saveLine("G2", "1");
    // G1 gets a code for each lookup filled here, and the lookup tables get the matching names.
    // Without them both statements would give null for these columns, and a wrong join in the lean
    // one would still compare equal. Most lookups use "update or insert", which also works when
    // the row is already there.
    ASSERT_EQ(write({"update or insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药') "
                     "matching (MaterialBigType_ID)",
                     "update or insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('01', '01', '抗生素') "
                     "matching (MaterialBigType_ID, MidType_ID)",
                     "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                     "values ('01', '01', '01', '青霉素类')",
                     "update or insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒') "
                     "matching (MaterialUnit_ID)",
                     "update or insert into cColor (Color_ID, Color_Name) values (1, '白') matching (Color_ID)",
                     "update or insert into cReagentType (ReagentType_ID, ReagentType_Name) values (1, '片剂') "
                     "matching (ReagentType_ID)",
                     "update or insert into cTrafficMode (TrafficMode_ID, TrafficMode_Name) values (1, '汽运') "
                     "matching (TrafficMode_ID)",
                     "update or insert into coBizType (oBizType_ID, oBizType_Name) values (1, '批发') matching (oBizType_ID)",
                     "update or insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) "
                     "values ('01', 'S1', '华康') matching (ComUnit_ID, SupplierCom_ID)",
                     "update aMaterial set Material_BigType = '01', MidType_ID = '01', Material_TinyType = '01', "
                     "Material_Unit = '01', Color_ID = 1, ReagentType_ID = 1, IsAgentSale = '是', Cost_Price = 3 "
                     "where Material_ID = 'G1'",
                     "update aOutMemo set TrafficMode_ID = 1, oBizType_ID = 1, Supplier_Com = 'S1', CurState = 'S', "
                     "Audit_State = 'V', InVoiceState = 'B', Traffic_ToAmt = 'Y', Unit_Price = 0 where Material_ID = 'G1'",
                     QStringLiteral("update aOutMemo set oBillType_ID = 4 where OutBase_No = '%1'").arg(other)}),
              QString());
    // The view statement is derived from the lean text itself, so both sides carry the same
    // conditions and take the same bound values in the same order. A difference can then only come
    // from the columns and joins.
    const auto compare = [](const QString& lean, const QVariantList& values) {
        ExpectSameRowsAsView(lean, sales::OutLineViewSql(lean), values, QStringLiteral("Order_ID"));
    };
    // The condition is appended with a leading "and", so the text from OutLineSelect has to end
    // inside a where clause. It also has to run as it stands, which the next check does.
    compare(sales::OutLineSelect(sales::OutLineViewColumns()) + " and ComUnit_ID=? ", {QStringLiteral("01")});
    // The record is a map keyed by field name, so two columns of the same name would fall together
    // and a dropped one would be missing; either makes the sizes differ. first() needs at least
    // one row, which the documents saved above provide.
    EXPECT_EQ(shared::ReadRecords(sales::OutLineSelect(sales::OutLineViewColumns()), {}).first().toMap().size(),
              sales::OutLineViewColumns().size());

    // The range covers the whole year of the saved documents. It puts a date term and two values
    // into the statement without taking a row away, so the row count below depends on the other
    // condition.
    shared::ConditionInput range;
    range.dateTicked = true;
    range.dateField = "PerOut_Date";
    range.dateCaption = "出库日期 从";
    range.beginDate = QDate(2008, 1, 1);
    range.endDate = QDate(2008, 12, 31);
    shared::ConditionInput name;
    name.fieldName = "Material_Name";
    name.caption = "商品名称";
    name.kind = shared::FieldKind::Text;
    name.condition = "不等于";
    name.value = "维C";
    for (const bool allOn : {false, true}) {
        SCOPED_TRACE(allOn);
        GlobalsGuard guard;
        if (allOn) {
            // The parameters are switched on before the window is built, because they decide which
            // optional columns its list asks for. The guard above limits them to this pass.
            SysPara.EditionNo = '4';
            for (QString* p : {&SysPara.FourDir, &SysPara.ViewBizType, &SysPara.ViewTraffic, &SysPara.AgentSale,
                               &SysPara.SaleInvoiceNum, &SysPara.NeedAudit, &SysPara.CacuFitPrice})
                *p = "Y";
        }
        auto w = window();
        w->conditions().AddCondition(range);
        w->conditions().AddCondition(name);
        // Unchecking adds the service-item term to the statement, so the comparison below covers
        // it together with the date range and the name condition.
        w->findChild<QAction*>("NFW")->setChecked(false);
        ASSERT_TRUE(w->RunQuery());
        // Five lines were saved, and "不等于 维C" drops the one line of G3, which leaves 4. None of
        // the goods is a service item, so that filter takes nothing away.
        EXPECT_EQ(w->query()->rowCount(), 4);
        // Names that need their lookups are listed only while their rules show them.
        EXPECT_EQ(w->query()->fieldIndex("MidType_Name") >= 0, allOn);
        EXPECT_EQ(w->query()->fieldIndex("Car_KM") >= 0, allOn);
        const shared::SqlTerm sql = w->QuerySql();
        compare(sql.sql, sql.values);
    }
}

// 销售开票 (only with SaleInvoiceNum) opens the invoice dialog on the focused line; after a save the
// list is read again and stands on the same line. The histories read the line's own store first.
TEST_F(QryOutMemo, InvoicingAndHistoriesOfTheFocusedLine)
{
    saveLine("G2", "1");
    const QString no = saveDoc(sale());
    // The line is moved to store 2 so that the store term in the history statements can be told
    // from one built with a different store.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set OStorePos_ID = 2 where OutBase_No = '%1' and Material_ID = 'G3'").arg(no)}),
              QString());
    const QString order = one(QStringLiteral("select Order_ID from aOutMemo where OutBase_No = '%1' and Material_ID = 'G3'").arg(no));
    QStringList opened;
    // Stands in for the invoice dialog. It writes the new invoice state to the database and sets
    // DocSaved, which is how the window learns that a save took place and the list must be read
    // again. The runner set before is kept, to be put back once the invoicing part is over.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* f) {
        opened << f->windowTitle();
        EXPECT_EQ(write({QStringLiteral("update aOutMemo set InVoiceState = 'B' where Order_ID = %1").arg(order)}), QString());
        TDBVarUnit::DocSaved = true;
        return 0;
    });
    // The order of the passes matters, because opened is not cleared between them: with N it must
    // still be empty, and with Y it must hold exactly one title.
    for (const char* on : {"N", "Y"}) {
        SCOPED_TRACE(on);
        SysPara.SaleInvoiceNum = QString::fromLatin1(on);
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focusOrder(w.get(), order);
        w->findChild<QAction*>("NInvoiceNum")->trigger();
        EXPECT_EQ(opened, SysPara.SaleInvoiceNum == "Y" ? QStringList{"销售开票"} : QStringList());
        const int row = w->grid()->focusedRow();
        // Checked on the focused row after the re-read. The other document saved at the start
        // gives the focus a wrong row to land on.
        EXPECT_EQ(w->query()->value(row, "Order_ID").toString(), order);
        // Without invoicing the state is not listed at all.
        EXPECT_EQ(w->query()->value(row, "InvoiceState").toString(), SysPara.SaleInvoiceNum == "Y" ? "部分开票" : "");
    }
    FormRegistry::setModalRunner(previous);

    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusOrder(w.get(), order);
    struct Case {
        const char* item;
        const char* title;
        const char* storeTerm;
    };
    // Both titles are made of the line's goods ID, its name and the history's own word. The store
    // is the same in both, but the out history compares OStorePos_ID and the in history
    // StorePos_ID.
    const Case cases[] = {{"NOutHis", "G3 维C 出库历史", " and OStorePos_ID='2' "},
                          {"NInHis", "G3 维C 入库历史", " and StorePos_ID='2' "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QString title, sql;
        FormDriver d;
        // The handler is set before the trigger, since the trigger does not return while the
        // dialog is open. It copies the title and the statement while the dialog exists and then
        // rejects it, which lets the trigger come back.
        d.whenModal<TPopCode_F>([&](TPopCode_F* p) {
            title = p->windowTitle();
            sql = p->BaseSql;
            p->reject();
        });
        w->findChild<QAction*>(c.item)->trigger();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_TRUE(sql.contains(QString::fromLatin1(c.storeTerm))) << sql.toStdString();
    }
}

// Looks at the statement's text only and runs no query, so the second dialect can be checked
// without a database of that kind. The term compares the first two characters: an item FW01 gives
// 'FW' and is left out.
TEST_F(QryOutMemo, ServiceToggleTextInEachDialect)
{
    auto w = window();
    EXPECT_FALSE(w->QuerySql().sql.contains("FW"));
    w->findChild<QAction*>("NFW")->setChecked(false);
    EXPECT_TRUE(w->QuerySql().sql.contains(" and substring(Material_ID from 1 for 2)<>'FW' "));
    // The dialect flag is shared by everything that builds SQL. It is turned off around a single
    // QuerySql call and put back at once, before anything could run against the Firebird database
    // in the wrong dialect.
    const bool fb = SQLLang.firebird;
    SQLLang.firebird = false;
    const QString ms = w->QuerySql().sql;
    SQLLang.firebird = fb;
    EXPECT_TRUE(ms.contains(" and substring(Material_ID,1,2)<>'FW' ")) << ms.toStdString();
}

TEST_F(QryOutMemo, VisibilityAsOneTableOverParametersEditionsAndRights)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        QStringList hidden;
        QStringList shown;
    };
    // A case names the columns its setting is about, and others are not checked. The repair
    // edition hides Work_Man and Settle_Date until Store_Fix is Y as well. Without the right to
    // sales prices, CardFee stays hidden even with ProfitRidCard on.
    const Case cases[] = {
        {"defaults", [] {}, {"CurState", "Car_Type", "Car_No", "Fix_No", "Work_Man", "Pact_No", "Hold_No", "InvoiceState"},
         {"PerOut_Num", "Retail_Price", "In_Amt", "Profit_Amt", "Out_Agio", "Out_Name"}},
        {"repair edition", [] { SysPara.EditionNo = '4'; }, {"Work_Man", "Settle_Date"},
         {"CurState", "Car_Type", "Car_No", "Car_KM", "Fix_No", "DrawMate_Man"}},
        {"repair with Store_Fix", [] { SysPara.EditionNo = '4'; SysPara.Store_Fix = "Y"; }, {}, {"Work_Man", "Settle_Date"}},
        {"contracts and reservations", [] { SysPara.ViewPact = "Y"; SysPara.ViewHold = "Y"; }, {}, {"Pact_No", "Hold_No"}},
        {"no purchase prices", [] { CurOperator.Power_P1 = false; }, {"In_Amt", "Unit_Price"}, {"Retail_Price"}},
        {"no sales prices", [] { CurOperator.Power_P2 = false; SysPara.ProfitRidCard = "Y"; },
         {"Sell_Amt", "Retail_Price", "CurOut_Amt", "Out_UnitPrice", "CardFee"}, {"In_Amt"}},
        {"no discount, no profit", [] { CurOperator.Power_P5 = false; CurOperator.Power_P6 = false; },
         {"Out_Agio", "Profit_Amt"}, {"Retail_Price"}},
        {"handler hidden", [] { SysPara.HideHandleMan = "Y"; }, {"Out_Name"}, {}},
        {"medicine edition", [] { SysPara.EditionNo = '1'; }, {}, {"ReagentType_Name", "MediFlow_Code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guard is taken before the case changes anything and ends with the pass. Without it,
        // edition 4 from the second case would still hold in the ones after it. The window comes
        // after c.set(), since visibility is worked out while it is built.
        GlobalsGuard keep;
        c.set();
        auto w = window();
        for (const QString& f : c.hidden)
            EXPECT_FALSE(columnShown(w.get(), f.toLatin1().constData())) << f.toStdString();
        for (const QString& f : c.shown)
            EXPECT_TRUE(columnShown(w.get(), f.toLatin1().constData())) << f.toStdString();
        // A hidden field is not offered as a condition.
        for (const QString& f : c.hidden)
            if (f != "Out_Name" && f != "Out_Agio" && f != "Work_Man" && f != "Settle_Date")
                EXPECT_FALSE(w->offeredCaptions().contains(w->grid()->columnCaption(w->grid()->columnIndex(f))))
                    << f.toStdString();
    }
}

TEST_F(QryOutMemo, HidingPricesNeverShowsAColumnHiddenByRights)
{
    // These two rights hide In_Amt and Out_Agio from the start. The price switch must leave them
    // alone, while it turns the four sales price columns off and on.
    CurOperator.Power_P1 = CurOperator.Power_P5 = false;
    auto w = window();
    QAction* prices = w->findChild<QAction*>("NIsPrice");
    prices->trigger();
    for (const char* f : {"Retail_Price", "Sell_Amt", "Out_UnitPrice", "CurOut_Amt"})
        EXPECT_FALSE(columnShown(w.get(), f)) << f;
    // The second trigger switches the prices back on. Showing every price column at this point
    // would also bring out the two hidden by rights, which the last loop rules out.
    prices->trigger();
    for (const char* f : {"Retail_Price", "Sell_Amt", "Out_UnitPrice", "CurOut_Amt"})
        EXPECT_TRUE(columnShown(w.get(), f)) << f;
    for (const char* f : {"In_Amt", "Out_Agio"})
        EXPECT_FALSE(columnShown(w.get(), f)) << f;
}

// Three states in turn: an empty result, then a document that has passed its audit and is settled,
// then the same document waiting for audit. Audit and the repair edition are switched on before
// the window is built.
TEST_F(QryOutMemo, CommandStatesFollowRowsAuditAndRepairState)
{
    const char* const documentCommands[] = {"btnPrintOut", "BtnOutmemo", "NOutModify", "NOutView", "NModiAmtMode",
                                            "NRemainNum",  "NMaterial",  "NInHis",     "NOutHis",  "btnLinkIn"};
    SysPara.NeedAudit = "Y";
    SysPara.EditionNo = '4';
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    for (const char* n : documentCommands)
        EXPECT_FALSE(enabled(w.get(), n)) << n;
    EXPECT_FALSE(enabled(w.get(), "btnAudit"));

    const QString no = saveLine("G2", "1");
    // With the audit passed and the sale settled, modifying and auditing are off, but viewing,
    // printing and changing the payment mode stay available. The settlement state and the repair
    // number also turn on the two link commands.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Audit_State = 'V', CurState = 'S', Fix_No = 'BX1' "
                                    "where OutBase_No = '%1'").arg(no)}),
              QString());
    ASSERT_TRUE(w->RunQuery());
    w->UpdateCommandStates();
    ASSERT_EQ(w->query()->rowCount(), 1);
    for (const char* n : {"BtnOutmemo", "NOutModify", "btnAudit", "NAudit"})
        EXPECT_FALSE(enabled(w.get(), n)) << n;
    for (const char* n : {"NOutView", "NModiAmtMode", "btnPrintOut", "NLinkSettle", "NLinkFix"})
        EXPECT_TRUE(enabled(w.get(), n)) << n;

    // The reverse set-up: the document waits for audit, is no longer settled and has no repair
    // number. Modifying and auditing come back, and both links go off.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Audit_State = 'I', CurState = 'L', Fix_No = '' "
                                    "where OutBase_No = '%1'").arg(no)}),
              QString());
    ASSERT_TRUE(w->RunQuery());
    w->UpdateCommandStates();
    for (const char* n : {"BtnOutmemo", "NOutModify", "btnAudit", "NAudit"})
        EXPECT_TRUE(enabled(w.get(), n)) << n;
    EXPECT_FALSE(enabled(w.get(), "NLinkSettle"));
    EXPECT_FALSE(enabled(w.get(), "NLinkFix"));
}

TEST_F(QryOutMemo, DocumentCommandsReopenTheFocusedLineInTheirModes)
{
    const QString no = saveLine("G2", "1");
    QList<QPair<QString, QChar>> calls;
    // The stub takes the place of the reopener, so no document window opens. It notes which
    // document and which mode the command passes on.
    HookStub reopen(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
        calls.append({shared::RecordText(row, "OutBase_No").trimmed(), mode});
    });
    auto w = window();
    // Nothing happens on a closed or empty result.
    w->BtnOutmemoClick();
    w->NOutViewClick();
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(w->RunQuery());
    w->UpdateCommandStates();
    w->BtnOutmemoClick();
    w->NOutViewClick();
    w->NModiAmtModeClick();
    // Calling the signal emits it, as a real double click on the first row would. The expected
    // list shows the modes in click order: E to modify, 0 to view, F for the payment mode, and E
    // again for the double click.
    w->grid()->view()->doubleClicked(w->grid()->view()->model()->index(0, 1));
    using P = QPair<QString, QChar>;
    EXPECT_EQ(calls, (QList<P>{P(no, QLatin1Char('E')), P(no, QLatin1Char('0')), P(no, QLatin1Char('F')), P(no, QLatin1Char('E'))}));
}

TEST_F(QryOutMemo, PrintAndGoodsCommandsGoThroughTheirRoutines)
{
    const QString no = saveLine("G2", "1");
    SysPara.EditionNo = '4';
    QStringList printed;
    // Keeps the first 24 characters of the statement, which is exactly the length of "select *
    // from V_aOutMemo"; the conditions after it are not compared. The delivery note passes no
    // statement at all, so its middle part is empty.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&](const QString& kind, const QString& sql, const QString& number, const QString&, QChar) {
                       printed << kind + "|" + sql.trimmed().left(24) + "|" + number;
                   });
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    w->UpdateCommandStates();
    w->btnPrintOutClick();
    w->btnPrintSettleClick();
    EXPECT_EQ(printed, QStringList({"出库单||" + no, "结算单|select * from V_aOutMemo|" + no}));
    // The footer counts the lines under the number.
    EXPECT_EQ(w->grid()->footerText(w->grid()->columnIndex("OutBase_No")), "记录数 1");
}

// One document serves all the cases. Each case sets up a single reason for refusal and expects its
// message and an untouched row; the end shows the confirmation that comes when no reason applies.
TEST_F(QryOutMemo, DeleteRefusalsInOrder)
{
    const QString no = saveLine("G2", "3");
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    };
    // Returns the change instead of making it, so that it runs when the loop reaches its case and
    // not while the table is being built. The cases that also set a parameter therefore build it
    // and call it at once, hence the second pair of brackets.
    const auto rowSet = [this, no](const char* assignment) {
        return [this, no, assignment] {
            ASSERT_EQ(write({QStringLiteral("update aOutMemo set %1 where OutBase_No = '%2'").arg(QLatin1String(assignment), no)}),
                      QString());
        };
    };
    const Case cases[] = {
        {"not ADMIN under ViewHold", [] { CurOperator.Operator_ID = "CLERK01"; SysPara.ViewHold = "Y"; },
         "只有超级管理员才能执行此功能"},
        {"no W1", [] { ASSERT_TRUE(SetTestOperator("CLERK01", {})); }, "权限不够，请与超级管理员联系！"},
        {"transfer", rowSet("oBillType_ID = 2"), "单据种类为[库间调拨单]的不能删除"},
        {"card payment", rowSet("AmtMode_ID = -1"), "付款方式为储值卡刷卡的不能按行删除！"},
        {"reservation", [rowSet] { SysPara.ViewHold = "Y"; rowSet("Hold_No = 'YL1'")(); }, "此单据由预留单生成，不能删除"},
        {"contract", [rowSet] { SysPara.ViewPact = "Y"; rowSet("Pact_No = 'HT1'")(); }, "此单据由合同生成，不能删除"},
        {"received under AccDefAmt", [rowSet] { SysPara.AccDefAmt = "Y"; rowSet("OReal_Amt = 12.5")(); },
         "此单据已被财务结算，不能删除"},
        {"settled repair sale", [rowSet] { SysPara.EditionNo = '4'; rowSet("CurState = 'S'")(); }, "此单据已结算，不能删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        c.set();
        auto w = window();
        // The list is read after the case has changed the row, so the line in the window carries
        // the new values.
        ASSERT_TRUE(w->RunQuery());
        ASSERT_GT(w->query()->rowCount(), 0);
        msgs.clear();
        w->NDelRowClick();
        // Exactly one text is expected, so a refused delete must stop before the confirmation
        // question.
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 1);
        // The guard covers the globals but not the database, so the row is set back by hand.
        // Otherwise kind 2 from the transfer case would still be on the row when the card payment
        // case runs.
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set oBillType_ID = 1, AmtMode_ID = 1, Hold_No = '', Pact_No = '', "
                                        "OReal_Amt = 0, CurState = '' where OutBase_No = '%1'").arg(no)}),
                  QString());
    }
    // "0.00" received is nothing received.
    SysPara.AccDefAmt = "Y";
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    msgs.clear();
    // The answer is queued before the click because the question is asked inside it. No leaves the
    // line in place, so the count stays 1.
    msgs.answer(IDNO);
    w->NDelRowClick();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除当前行吗？警告！删除的数据将永久丢失！"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 1);
}

TEST_F(QryOutMemo, DeletingTheFirstLineRenumbersTotalsGivesBackAndLogs)
{
    const QString no = saveDoc(sale());  // G1 5 from lot 1 (RowNo 1), G1 2 from lot 2, G2 1, G3 2
    const double lot1 = outNum(1);
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    // The key is read before the delete, because the row number cannot identify the line
    // afterwards: another line takes over number 1.
    const QString first = one(QStringLiteral("select Order_ID from aOutMemo where OutBase_No = '%1' and RowNo = 1").arg(no));
    focusOrder(w.get(), first);
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where Order_ID = %1").arg(first)), 0);
    // The numbers are not closed up. The line that was number 2 becomes number 1, while 3 and 4
    // keep theirs. The document's total is read from the line numbered 1, so there has to be one.
    EXPECT_EQ(column(QStringLiteral("select RowNo from aOutMemo where OutBase_No = '%1' order by RowNo").arg(no)),
              QStringList({"1", "3", "4"}));
    // Totals: G1 2 × 9 + G2 1 × 20 + G3 2 × 4.5 = 47.
    EXPECT_EQ(one(QStringLiteral("select OShould_Amt from aOutMemo where OutBase_No = '%1' and RowNo = 1").arg(no)).toDouble(), 47);
    // The deleted line had taken 5 from lot 1, so the lot's outgoing quantity falls by 5.
    EXPECT_EQ(outNum(1), lot1 - 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sLog where Opr_Text starting with '删除行 出库单号:%1'").arg(no)), 1);
    // Four lines less the deleted one. The window has read its list again without a RunQuery from
    // here.
    EXPECT_EQ(w->query()->rowCount(), 3);
}

TEST_F(QryOutMemo, ADeletedLineGivesItsContractOrReservationBackInTheSameSave)
{
    struct Case {
        const char* what;
        const char* paperColumn;
        const char* needAudit;
        const char* lineState;
        const char* delivered;  // the paper's delivered figure after the delete
        const char* state;
    };
    // The paper starts with 4 delivered out of 5, and the deleted line has 3. A line that counted
    // gives 4 - 3 = 1. A line still waiting for audit had not been counted, so the 4 must stay.
    const Case cases[] = {
        {"contract", "Pact_No", "N", "D", "1", "G"},
        {"reservation", "Hold_No", "N", "D", "1", "G"},
        {"contract line waiting for audit", "Pact_No", "Y", "I", "4", "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        // Both papers are made anew for each case because the delete changes their figures. They
        // share number and amounts, so one set-up serves the contract and the reservation alike.
        ASSERT_EQ(write({"delete from aPact", "delete from aHold",
                         "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, Pact_State) "
                         "values ('01', 1, 'P1', 1, 'G2', 5, 4, 'G')",
                         "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, Hold_Num, OutH_Num, Hold_State) "
                         "values ('01', 1, 'P1', 1, 'G2', 5, 4, 'G')"}),
                  QString());
        // The parameter is written to the stored settings and to the copy in memory, so code that
        // reads either of them sees the same rule.
        ASSERT_TRUE(TDBVarPara::StoreSysPara("NeedAudit", QString::fromLatin1(c.needAudit)));
        SysPara.NeedAudit = QString::fromLatin1(c.needAudit);
        const QString no = saveLine("G2", "3");
        // The paper number is put on the line after the save, so the save does not add to the
        // delivered figure and it is still 4 when the delete starts.
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set %1 = 'P1', Audit_State = '%2' where OutBase_No = '%3'")
                             .arg(QLatin1String(c.paperColumn), QLatin1String(c.lineState), no)}),
                  QString());
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focusOrder(w.get(), one(QStringLiteral("select Order_ID from aOutMemo where OutBase_No = '%1'").arg(no)));
        msgs.answer(IDYES);
        w->NDelRowClick();
        EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 0);
        const bool pact = QLatin1String(c.paperColumn) == QLatin1String("Pact_No");
        // Figure and state are joined into one text, such as "1 G", so a single comparison covers
        // both. The tables were emptied first, so there is one row to read.
        EXPECT_EQ(one(pact ? "select cast(Deliver_Num as integer) || ' ' || Pact_State from aPact"
                           : "select cast(OutH_Num as integer) || ' ' || Hold_State from aHold"),
                  QString::fromLatin1(c.delivered) + " " + QString::fromLatin1(c.state));
    }
}

TEST_F(QryOutMemo, LinkedAndEmbeddedOpenings)
{
    const QString no = saveDoc(sale());  // G1 from lots 1 (RK1) and 2 (RK2)
    QStringList seen;
    // Receives the linked windows in place of a modal loop and notes the title, the row count and
    // the hidden commands during the call. Windows of another class are passed over.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* w = qobject_cast<TQryOutMemo_F*>(window);
        if (!w)
            return 0;
        QStringList hidden;
        for (const char* n : {"NLinkIn", "btnLinkIn", "BtnOutmemo", "NOutModify"})
            if (!shown(w, n))
                hidden << QString::fromLatin1(n);
        seen << w->windowTitle() + "|" + QString::number(w->query()->rowCount()) + "|" + hidden.join(',');
        return 0;
    });
    shared::ShowLinkedOutMemo(QStringLiteral("阿莫西林"), QStringLiteral("1"), QStringLiteral("RK1"));
    shared::ShowLinkedOutRows(QStringLiteral("台账"), shared::SqlTerm{QStringLiteral(" and OutBase_No=? "), {no}});
    FormRegistry::setModalRunner(previous);
    // Lot RK1 supplied one line of the sale, so the first window lists 1 row. The second is
    // limited by document number and lists all 4 lines; besides the link commands it also hides
    // the two that modify.
    EXPECT_EQ(seen, QStringList({"阿莫西林 关联出库信息|1|NLinkIn,btnLinkIn", "台账 关联出库信息|4|NLinkIn,btnLinkIn,BtnOutmemo,NOutModify"}));

    // Declared before the query window, so the window is destroyed first and the host cannot
    // delete it a second time if it has become its parent.
    QWidget host;
    auto w = window(QStringLiteral("经理查询"));
    // EmbedIn runs the query itself with the given term; the March range holds the whole sale, so
    // all 4 lines come. The panel is checked with isHidden because nothing is on screen and
    // isVisible would be false anyway.
    w->EmbedIn(&host, shared::SqlTerm{QStringLiteral(" and PerOut_Date between ? and ? "), {QDate(2008, 3, 1), QDate(2008, 3, 31)}});
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_EQ(w->query()->rowCount(), 4);
}

TEST_F(QryOutMemo, ConvertingHeaderColumnsIsForAdminAndTheCurrentUnit)
{
    // Both units have a document A1 with different payment modes in aIntegral. A conversion that
    // matched by number alone would reach unit 02 or take its value.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('01', 901, 'A1', 1)",
                     "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('02', 902, 'A1', 1)",
                     "insert into aIntegral (ComUnit_ID, ScoreOutBase_No, AmtMode_ID) values ('01', 'A1', 3)",
                     "insert into aIntegral (ComUnit_ID, ScoreOutBase_No, AmtMode_ID) values ('02', 'A1', 4)"}),
              QString());
    auto w = window();
    CurOperator.Operator_ID = "CLERK01";
    w->NConvertClick();
    EXPECT_EQ(msgs.texts(), QStringList({"只有超级管理员才能执行此功能"}));
    CurOperator.Operator_ID = "ADMIN";
    msgs.clear();
    msgs.answer(IDYES);
    w->NConvertClick();
    EXPECT_EQ(msgs.texts().last(), "转换完毕！");
    // The coalesce turns a missing payment mode into -9, so an untouched row can be seen in the
    // text. Unit 01 takes its 3, and unit 02 keeps null although a 4 was waiting for it.
    EXPECT_EQ(column("select ComUnit_ID || ' ' || coalesce(AmtMode_ID, -9) from aOutMemo where OutBase_No = 'A1' order by ComUnit_ID"),
              QStringList({"01 3", "02 -9"}));
}

} // namespace PRADOMI_TEST_FILE
