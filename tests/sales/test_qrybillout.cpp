// The sales-out document query offscreen against a real database: one row per document with the
// lines of the focused one below, the main road from the sales-out window, reopening and the
// grids standing on the same document afterwards, the document delete with its refusals and what
// it gives back (lots, card, contract, reservation), the lower grid's line delete, the kind filter,
// the money columns by right, command states, the invoice list, the source document, the repair
// commands, the collection warning and the settlement form's bring-back.
#include "outlinefixture.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/tmain_f.h"
#include "core/msghost.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_unit.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "sales/billoutsql.h"
#include "sales/toutmemo_f.h"
#include "sales/tqrybillout_f.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/warninglaunchers.h"
#include "shared/launchers/openedwindow.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using sales::TQryBillOut_F;

// Test fixture on OutLineDb, whose helpers read the upper and lower grids through the window's own
// queries, by field name. Tests set up documents with direct SQL and the globals, open a window,
// run its query and then compare what it lists. The edition string goes through to OutLineDb, so a
// derived fixture can ask for another one.
class QryBillOut : public OutLineDb {
public:
    explicit QryBillOut(const QString& edition = QStringLiteral("pradomi")) : OutLineDb(edition) {}
    // NewFormTitle is set before the form is built and the same title is put on the widget
    // afterwards. Column visibility is applied here, so a test must set its parameters, rights and
    // OutKind before calling this. The query is not run here; callers do that with RunQuery.
    std::unique_ptr<TQryBillOut_F> window(const QString& title = QStringLiteral("销货单据查询"))
    {
        TMVarsForms::NewFormTitle = title;
        auto w = std::make_unique<TQryBillOut_F>();
        w->setWindowTitle(title);
        w->ApplyColumnVisibility();
        return w;
    }
    // The numbers come back sorted, so a comparison says which documents are listed and nothing
    // about their order. Expected lists written in order of saving therefore rely on later
    // documents getting higher numbers.
    static QStringList documents(TQryBillOut_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, "OutBase_No").toString().trimmed();
        out.sort();
        return out;
    }
    // Uses the grid's focused row directly as a row of the upper query, so both must keep the same
    // row order.
    static QString focused(TQryBillOut_F* w) { return w->query()->value(w->grid()->focusedRow(), "OutBase_No").toString().trimmed(); }
    // Finds the row by document number, as its position may change with each reading of the list.
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // old focus.
    static void focusDocument(TQryBillOut_F* w, const QString& no)
    {
        const int row = w->query()->locate(w->query()->fieldIndex("OutBase_No"), no);
        ASSERT_GE(row, 0) << no.toStdString();
        w->grid()->setFocusedCell(row, 1);
    }
    // Kept in row order, unlike documents(), so the tests also see which line a delete removed.
    static QStringList lineGoods(TQryBillOut_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->lowerQuery()->rowCount(); ++r)
            out << w->lowerQuery()->value(r, "Material_ID").toString().trimmed();
        return out;
    }
    // A field the grid has no column for counts as hidden.
    bool columnShown(TDataGrid* g, const char* field)
    {
        const int c = g->columnIndex(QString::fromLatin1(field));
        return c >= 0 && g->isColumnVisible(c);
    }
    // Changes the kind on every line of the document, since the condition names only the document
    // number. An open window sees the change only after its query is run again. An empty answer
    // from write means success.
    void setKind(const QString& no, int kind)
    {
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set oBillType_ID = %1 where OutBase_No = '%2'").arg(kind).arg(no)}),
                  QString());
    }
};

// 查询/修改&F of the sale window: one row per document with its totals, the lines of the focused
// one, reloaded on every focus move; a double click modifies; after a save both grids stand on the
// same document.
TEST_F(QryBillOut, MainRoadFromTheSaleWindow)
{
    const QString a = saveDoc(sale());
    const QString b = saveLine("G2", "3");
    HookStub display(hooks::sales::ShowCustomerDisplay, [](const QString&, const QString&) {});
    TMain_F main;
    main.RunCommand(QStringLiteral("NBD"));
    auto* sale = qobject_cast<sales::TOutMemo_F*>(main.FindOpenForm(QStringLiteral("OutMemoNew_F")));
    ASSERT_NE(sale, nullptr);
    // The command has set the kind the query will filter by, so the documents listed further down
    // must be of kind 'N'.
    EXPECT_EQ(TDBVarUnit::OutKind, QLatin1Char('N'));
    sale->btnBill->click();
    TQryBillOut_F* w = nullptr;
    // The button returns no window, so the query is picked out of the MDI area by its type.
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* q = qobject_cast<TQryBillOut_F*>(sub->widget()))
            w = q;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "出库单据查询");
    w->bAppend->click();
    EXPECT_EQ(documents(w), QStringList({a, b}));
    for (const char* f : {"OShould_Amt", "OReal_Amt", "Owe_Amt"})
        EXPECT_TRUE(columnShown(w->grid(), f)) << f;
    EXPECT_EQ(w->grid()->columnCaption(w->grid()->columnIndex("Owe_Amt")), "未收款");
    // The last document is focused with its lines.
    EXPECT_EQ(focused(w), b);
    EXPECT_EQ(lineGoods(w), QStringList({"G2"}));
    // The row of a serves twice: for the amounts, and for the direction of the arrow key below.
    // With two documents listed and b focused, a single step up or down lands on a, whichever side
    // it is on.
    const int rowA = w->query()->locate(w->query()->fieldIndex("OutBase_No"), a);
    // The expected amount comes from the document's first line in the table, so the grid is
    // checked against stored data. With 60 received, the amount owed must be this figure less 60.
    const double should = one(QStringLiteral("select OShould_Amt from aOutMemo where OutBase_No = '%1' and RowNo = 1").arg(a)).toDouble();
    EXPECT_EQ(w->query()->value(rowA, "OShould_Amt").toDouble(), should);
    EXPECT_EQ(w->query()->value(rowA, "OReal_Amt").toDouble(), 60);
    EXPECT_EQ(w->query()->value(rowA, "Owe_Amt").toDouble(), should - 60);
    // A key moves the focus: the lines follow.
    QTest::keyClick(w->grid()->view(), rowA < w->grid()->focusedRow() ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(focused(w), a);
    EXPECT_EQ(lineGoods(w), QStringList({"G1", "G1", "G2", "G3"}));

    QList<QPair<QString, QChar>> calls;
    // Stands in for the document window: it notes which document was asked for and in which mode,
    // then changes the table as a saved edit would.
    HookStub reopen(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
        calls.append({shared::RecordText(row, "OutBase_No").trimmed(), mode});
        // The document changed and was saved: its first line now sells G3 only.
        ASSERT_EQ(write({QStringLiteral("delete from aOutMemo where OutBase_No = '%1' and RowNo > 1").arg(a)}), QString());
        // This flag reports that the document was saved. The assertions after the double click
        // expect both grids to have been read again because of it.
        TDBVarUnit::DocSaved = true;
    });
    // Emits the view's signal itself, so the test needs no mouse position or painted cell. The row
    // is the focused one, which is a after the key press.
    w->grid()->view()->doubleClicked(w->grid()->view()->model()->index(w->grid()->focusedRow(), 1));
    using P = QPair<QString, QChar>;
    // Exactly one call, in mode 'E' for modifying; the source document test further down gets '0'
    // for browsing.
    EXPECT_EQ(calls, QList<P>({P(a, QLatin1Char('E'))}));
    EXPECT_EQ(focused(w), a);
    // Row 1 is the only line the stub left, a G1 line, so the lower grid goes from four lines to
    // one.
    EXPECT_EQ(lineGoods(w), QStringList({"G1"}));
    w->close();
    sale->btnOK->setEnabled(false);
}

// A card-paid document: the question, then the document, its receivable and its lots' quantities
// go back, the card is refunded, and the log names the number and the amounts.
TEST_F(QryBillOut, DeletingACardPaidDocumentGivesEverythingBack)
{
    // The payment mode -1 makes this a sale paid by the client's card, which is why the balance is
    // compared below.
    sales::SalesOutDraft d = sale();
    d.amtModeId = QStringLiteral("-1");
    const QString no = saveDoc(d);
    // A second document shows that the delete takes only the focused one and that the list still
    // has something to stand on.
    const QString other = saveLine("G2", "1");
    // Balance, amounts and lots are read after both sales and before the delete, so the
    // differences checked later come from the delete alone.
    const double card = one("select CardRemain_Amt from aClient where Client_ID = 'C1'").toDouble();
    const double received = one(QStringLiteral("select OReal_Amt from aOutMemo where OutBase_No = '%1' and RowNo = 1").arg(no)).toDouble();
    const double should = one(QStringLiteral("select OShould_Amt from aOutMemo where OutBase_No = '%1' and RowNo = 1").arg(no)).toDouble();
    const double lot1 = outNum(1), lot3 = outNum(3);
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusDocument(w.get(), no);
    // The answer is queued first, because the question comes up inside NDelClick.
    msgs.answer(IDYES);
    w->NDelClick();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from aShouldGet where OutListNo = '%1'").arg(no)), 0);
    // The document took 5 from lot 1 and 1 from lot 3, and the sold quantities must fall by
    // exactly that.
    EXPECT_EQ(outNum(1), lot1 - 5);
    EXPECT_EQ(outNum(3), lot3 - 1);
    // What goes back to the card is the amount received, not the amount due.
    EXPECT_EQ(one("select CardRemain_Amt from aClient where Client_ID = 'C1'").toDouble(), card + received);
    // The whole log is compared, so the delete must write one entry and nothing before it may have
    // written another.
    EXPECT_EQ(column("select Opr_Text from sLog"),
              QStringList({QStringLiteral("删除单据 出库单号:%1 应收金额%2 实收金额%3 电脑").arg(no).arg(should).arg(received)}));
    // The list is read again: the other document stays, with its lines.
    EXPECT_EQ(documents(w.get()), QStringList({other}));
    EXPECT_EQ(lineGoods(w.get()), QStringList({"G2"}));
}

// Runs through the reasons for refusing a delete, one at a time on the same document. Each must
// give its own message and leave the document in the table. A contract number is tried last and
// must lead to the question instead of a refusal.
TEST_F(QryBillOut, DocumentDeleteRefusalsInOrder)
{
    const QString no = saveLine("G2", "3");
    // Builds a function that applies one SQL assignment to the document. The number is captured by
    // copy and the assignment is a string literal, so the functions stay valid inside the table of
    // cases.
    const auto rowSet = [this, no](const char* assignment) {
        return [this, no, assignment] {
            ASSERT_EQ(write({QStringLiteral("update aOutMemo set %1 where OutBase_No = '%2'").arg(QLatin1String(assignment), no)}),
                      QString());
        };
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* message;
    };
    // Some refusals need a parameter and a column value together: the reservation counts with
    // ViewHold on, the received amount with AccDefAmt on, and the settled state in edition 4.
    // Those cases set both.
    const Case cases[] = {
        {"not ADMIN under ViewHold", [] { CurOperator.Operator_ID = "CLERK01"; SysPara.ViewHold = "Y"; },
         "只有超级管理员才能执行此功能"},
        {"no W1", [] { ASSERT_TRUE(SetTestOperator("CLERK01", {})); }, "权限不够，请与超级管理员联系！"},
        {"transfer", rowSet("oBillType_ID = 2"), "单据种类为[库间调拨单]的不能删除"},
        {"no kind", rowSet("oBillType_ID = NULL"), "单据种类为[]的不能删除"},
        {"reservation", [rowSet] { SysPara.ViewHold = "Y"; rowSet("Hold_No = 'YL1'")(); }, "此单据由预留单生成，不能删除"},
        {"received under AccDefAmt", [rowSet] { SysPara.AccDefAmt = "Y"; rowSet("OReal_Amt = 12.5")(); },
         "此单据已被财务结算，不能删除"},
        {"settled repair sale", [rowSet] { SysPara.EditionNo = '4'; rowSet("CurState = 'S'")(); }, "此单据已结算，不能删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the parameters and the operator back at the end of each pass. Without it the
        // ViewHold of the first case would still be on when the second one also runs as CLERK01.
        GlobalsGuard keep;
        c.set();
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        ASSERT_EQ(w->query()->rowCount(), 1);
        msgs.clear();
        w->NDelClick();
        // One message and no more: the refusal comes before the question, so no answer is queued
        // here.
        EXPECT_EQ(msgs.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 1);
        // The guard restores only globals, so the columns the cases change are reset in the table
        // by hand. A new case that touches another column must add it here.
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set oBillType_ID = 1, Hold_No = '', OReal_Amt = 0, CurState = '' "
                                        "where OutBase_No = '%1'").arg(no)}),
                  QString());
    }
    // A contract is no refusal here; No keeps the document.
    SysPara.ViewPact = "Y";
    // With ViewPact on and a contract number set, the document still reaches the question, unlike
    // one with a reservation number under ViewHold.
    rowSet("Pact_No = 'HT1'")();
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    msgs.clear();
    // The answer No must leave the row in place, as the count below shows.
    msgs.answer(IDNO);
    w->NDelClick();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(no)), 1);
}

// A contract's (and a reservation's) delivered figure stays the sum of the remaining documents'
// lines that name it; a document waiting for audit delivered nothing.
TEST_F(QryBillOut, ADeletedDocumentGivesItsContractOrReservationBack)
{
    struct Case {
        const char* what;
        const char* paperColumn;
        const char* needAudit;
        const char* lineState;
        const char* after;  // delivered and state after the delete
    };
    // The paper starts with 5 delivered in state 'E'. The kept document has 2 and the deleted one
    // 2 + 1 = 3, so 2 remain and the state becomes 'G'. In the last case the deleted document is
    // still waiting for audit, so its 3 are not taken off and the paper stays at "5 E".
    const Case cases[] = {
        {"contract", "Pact_No", "N", "D", "2 G"},
        {"reservation", "Hold_No", "N", "D", "2 G"},
        {"contract, document waiting for audit", "Pact_No", "Y", "I", "5 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        // The tables outlive a pass, so each case starts by emptying them. Contract and
        // reservation share the number P1 and the same figures, so one update and one expectation
        // fit both.
        ASSERT_EQ(write({"delete from aPact", "delete from aHold", "delete from aOutMemo",
                         "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, Pact_State) "
                         "values ('01', 1, 'P1', 1, 'G2', 5, 5, 'E')",
                         "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, Hold_Num, OutH_Num, Hold_State) "
                         "values ('01', 1, 'P1', 1, 'G2', 5, 5, 'E')"}),
                  QString());
        // The parameter is set in its stored form and in memory, so code reading either one sees
        // the same value. Every case sets both again.
        ASSERT_TRUE(TDBVarPara::StoreSysPara("NeedAudit", QString::fromLatin1(c.needAudit)));
        SysPara.NeedAudit = QString::fromLatin1(c.needAudit);
        const QString kept = saveLine("G2", "2");
        sales::SalesOutDraft d = sale();
        // Two lines of the same goods in one document, so giving back has to add them up and not
        // take just the first.
        d.lines = {line("G2", "2"), line("G2", "1")};
        d.oRealAmt = QStringLiteral("0");
        const QString gone = saveDoc(d);
        // The order matters: the first statement marks both documents 'D', the second then changes
        // the one to be deleted. The other way round, its 'I' would be overwritten and the last
        // case would test nothing new.
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set %1 = 'P1', Audit_State = 'D'").arg(QLatin1String(c.paperColumn)),
                         QStringLiteral("update aOutMemo set Audit_State = '%1' where OutBase_No = '%2'")
                             .arg(QLatin1String(c.lineState), gone)}),
                  QString());
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        focusDocument(w.get(), gone);
        msgs.answer(IDYES);
        w->NDelClick();
        EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(gone)), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where OutBase_No = '%1'").arg(kept)), 1);
        // Picks the table to read by the column the case filled. The cast to integer gives "2 G"
        // with no decimals, which is the form the table of cases uses.
        const bool pact = QLatin1String(c.paperColumn) == QLatin1String("Pact_No");
        EXPECT_EQ(one(pact ? "select cast(Deliver_Num as integer) || ' ' || Pact_State from aPact"
                           : "select cast(OutH_Num as integer) || ' ' || Hold_State from aHold"),
                  QString::fromLatin1(c.after));
    }
}

// The lower grid's delete: the document query's refusals (an empty kind refused), then deleting a
// line reloads the lines, deleting the last line reloads the documents.
TEST_F(QryBillOut, LineDeleteReloadsLinesThenDocuments)
{
    const QString two = saveDoc(sale());
    const QString one_ = saveLine("G2", "1");
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusDocument(w.get(), one_);
    setKind(one_, 0);
    // Written directly because setKind takes a number and cannot store NULL. The refusal then
    // shows the missing kind as empty brackets.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set oBillType_ID = NULL where OutBase_No = '%1'").arg(one_)}), QString());
    // The kind was changed in the table behind the window's back, so the list is read again and
    // the focus, which that may move, is set once more.
    ASSERT_TRUE(w->RunQuery());
    focusDocument(w.get(), one_);
    w->NDelRowClick();
    EXPECT_EQ(msgs.texts(), QStringList({"单据种类为[]的不能删除"}));
    setKind(one_, 1);
    ASSERT_TRUE(w->RunQuery());

    focusDocument(w.get(), two);
    ASSERT_EQ(lineGoods(w.get()).size(), 4);
    // Rows count from 0, so this is the fourth line, the G3 one, and the three lines before it
    // must remain.
    w->dxDBGrid2->setFocusedCell(3, 1);
    msgs.clear();
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除当前行吗？警告！删除的数据将永久丢失！"}));
    EXPECT_EQ(lineGoods(w.get()), QStringList({"G1", "G1", "G2"}));
    // The document still has lines, so it stays in the list.
    EXPECT_EQ(documents(w.get()), QStringList({two, one_}));

    // This document has a single line. Deleting it leaves no document, so the upper list must drop
    // it and stand on the other one with its three remaining lines.
    focusDocument(w.get(), one_);
    msgs.answer(IDYES);
    w->NDelRowClick();
    EXPECT_EQ(documents(w.get()), QStringList({two}));
    EXPECT_EQ(focused(w.get()), two);
    EXPECT_EQ(lineGoods(w.get()), QStringList({"G1", "G1", "G2"}));
}

// Saves one document of each kind from 1 to 5 and opens the query once per OutKind letter. It
// checks the filter, the word on the date condition and, for returns, the caption of the number
// column.
TEST_F(QryBillOut, KindFilterAndCaptionsAsOneTable)
{
    QStringList docs;
    for (int kind = 1; kind <= 5; ++kind) {
        docs << saveLine("G2", "1");
        // Document docs[0] gets kind 1, docs[1] kind 2 and so on, so the index in the table below
        // is always the kind less one.
        setKind(docs.last(), kind);
    }
    struct Case {
        char kind;
        const char* title;
        QStringList listed;
        const char* dateWord;
    };
    // 'A' lists everything and every other letter one kind: for 'Y' that is docs[3], kind 4. The
    // last row repeats 'Y' under the title of a linked view, which must not switch the filter off.
    const Case cases[] = {
        {'A', "销货单据查询", docs, "出库日期 从"},
        {'N', "出库单据查询", {docs[0]}, "出库日期 从"},
        {'K', "库间调拨单查询", {docs[1]}, "出库日期 从"},
        {'B', "商品报损单查询", {docs[2]}, "出库日期 从"},
        {'Y', "销售退货单查询", {docs[3]}, "退货日期 从"},
        {'D', "分店配货单查询", {docs[4]}, "出库日期 从"},
        {'Y', " 关联 X1 领料信息", {docs[3]}, "退货日期 从"},  // linked views filter too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Must be set before the window is made, since OutKind decides both its captions and what
        // it lists.
        TDBVarUnit::OutKind = QLatin1Char(c.kind);
        auto w = window(QString::fromUtf8(c.title));
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(documents(w.get()), c.listed);
        EXPECT_EQ(w->cbDate->text(), QString::fromUtf8(c.dateWord));
        if (c.kind == 'Y') {
            EXPECT_EQ(w->grid()->columnCaption(w->grid()->columnIndex("OutBase_No")), "退货单号");
            // Showing all papers lifts the kind filter on the open window, and the number column
            // must go back from the returns caption to the general one.
            w->findChild<QAction*>("NAllPaper")->trigger();
            EXPECT_EQ(documents(w.get()), docs);
            EXPECT_EQ(w->grid()->columnCaption(w->grid()->columnIndex("OutBase_No")), "出库单号");
        }
    }
}

// Opens the window under different parameters, editions and rights and checks which columns each
// grid shows. No query is run, so visibility must not depend on the data.
TEST_F(QryBillOut, VisibilityByParametersEditionsAndRights)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        // The first two lists name columns of the upper grid, the last two those of the lower one.
        // A case lists only the columns it is about.
        QStringList hidden, shown, linesHidden, linesShown;
    };
    // In the second case both ProfitRid parameters are on: IS_Invoice shows, while CardFee and
    // InvoiceFee stay hidden along with the sales prices. Store_Fix turns three columns of the
    // repair edition round, from hidden to shown.
    const Case cases[] = {
        {"defaults", [] {}, {"Get_Days", "DuePay_Date", "Car_No", "CurState", "Pact_No", "Hold_No", "Leaguer_Card", "RecMedi_No"},
         {"OShould_Amt", "OReal_Amt", "Owe_Amt", "Out_Name"}, {"Order_ID", "outList_No", "InvoiceState"},
         {"Retail_Price", "Sell_Amt", "In_Amt", "Profit_Amt"}},
        {"no sales prices", [] { CurOperator.Power_P2 = false; SysPara.ProfitRidCard = "Y"; SysPara.ProfitRidInvoice = "Y"; },
         {"OShould_Amt", "OReal_Amt", "Owe_Amt"}, {"IS_Invoice"}, {"CardFee", "InvoiceFee", "Sell_Amt", "Out_UnitPrice"},
         {"In_Amt"}},
        {"repair edition", [] { SysPara.EditionNo = '4'; }, {"Work_Man", "CurState", "Settle_Date"},
         {"Car_No", "Car_Type", "Car_KM", "Fix_No", "DrawMate_Man"}, {}, {}},
        {"repair with its own store", [] { SysPara.EditionNo = '4'; SysPara.Store_Fix = "Y"; }, {},
         {"Work_Man", "CurState", "Settle_Date"}, {}, {}},
        {"due dates, papers", [] { SysPara.ViewGetDays = "Y"; SysPara.ViewPact = "Y"; SysPara.ViewHold = "Y"; }, {},
         {"Get_Days", "DuePay_Date", "Pact_No", "Hold_No"}, {}, {}},
        {"pradomi's case records", [] { SysPara.EditionNo = '1'; }, {}, {"RecMedi_No", "MediFlow_Code"}, {},
         {"ReagentType_Name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        c.set();
        auto w = window();
        for (const QString& f : c.hidden)
            EXPECT_FALSE(columnShown(w->grid(), f.toLatin1().constData())) << f.toStdString();
        for (const QString& f : c.shown)
            EXPECT_TRUE(columnShown(w->grid(), f.toLatin1().constData())) << f.toStdString();
        for (const QString& f : c.linesHidden)
            EXPECT_FALSE(columnShown(w->dxDBGrid2, f.toLatin1().constData())) << f.toStdString();
        for (const QString& f : c.linesShown)
            EXPECT_TRUE(columnShown(w->dxDBGrid2, f.toLatin1().constData())) << f.toStdString();
        // Unticking "隐含价格" never shows what the right hides.
        QAction* prices = w->findChild<QAction*>("NIsPrice");
        // Triggered twice, the option ends where it began, but the columns have been hidden and
        // shown again in between. That second step must not bring back amounts the operator has no
        // right to see.
        prices->trigger();
        prices->trigger();
        if (!CurOperator.Power_P2)
            for (const char* f : {"OShould_Amt", "Owe_Amt"})
                EXPECT_FALSE(columnShown(w->grid(), f)) << f;
    }
}

// Takes the commands through three stages: no document, one that is audited and settled, and the
// same one open again. The table is changed directly, so each stage needs a new RunQuery before
// the states are looked at.
TEST_F(QryBillOut, CommandStatesByDocumentsAuditAndRepairState)
{
    SysPara.NeedAudit = "Y";
    SysPara.EditionNo = '4';
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    for (const char* n : {"BtnOutmemo", "btnPrintOut", "NOutModify", "NOutView", "NInvoiceList", "btnAudit", "NLink"})
        EXPECT_FALSE(enabled(w.get(), n)) << n;
    // Audited 'V' and settled 'S', with repair and car numbers but no source number: changing and
    // auditing are off, while viewing, printing and the links to settlement and repair stay on.
    const QString no = saveLine("G2", "1");
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Audit_State = 'V', CurState = 'S', Fix_No = 'BX1', Car_No = 'A1' "
                                    "where OutBase_No = '%1'").arg(no)}),
              QString());
    ASSERT_TRUE(w->RunQuery());
    for (const char* n : {"BtnOutmemo", "NOutModify", "btnAudit", "NAudit", "NHeadNo", "btnGetCarInfor"})
        EXPECT_FALSE(enabled(w.get(), n)) << n;
    for (const char* n : {"NOutView", "btnPrintOut", "NInvoiceList", "NLinkSettle", "NLinkFix", "NLink"})
        EXPECT_TRUE(enabled(w.get(), n)) << n;
    // Waiting for audit 'I', in state 'L' and with a source number, every command that was off
    // comes on. The link to the settlement goes off, as there is no settlement yet.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Audit_State = 'I', CurState = 'L', Head_No = 'XS1' "
                                    "where OutBase_No = '%1'").arg(no)}),
              QString());
    ASSERT_TRUE(w->RunQuery());
    for (const char* n : {"BtnOutmemo", "NOutModify", "btnAudit", "NAudit", "NHeadNo", "btnGetCarInfor"})
        EXPECT_TRUE(enabled(w.get(), n)) << n;
    EXPECT_FALSE(enabled(w.get(), "NLinkSettle"));
}

// "发票清单(多单)" hands every listed number, quoted and comma-ended, to the print dialog; the
// focused document stays; "打印出库单&P" prints the focused one.
TEST_F(QryBillOut, InvoiceListAndPrint)
{
    // The comma after the last number is part of the format. An apostrophe inside a number is
    // doubled, as in an SQL string literal.
    EXPECT_EQ(sales::InvoiceListNumbers({"A", "B", "C"}), "'A','B','C',");
    EXPECT_EQ(sales::InvoiceListNumbers({"X'1"}), "'X''1',");
    QStringList docs{saveLine("G2", "1"), saveLine("G2", "1"), saveLine("G3", "1")};
    QStringList printed;
    // Records kind, SQL text and number of each print request in place of opening the dialog. The
    // SQL part is expected to be empty, hence the two bars side by side below.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&](const QString& kind, const QString& sql, const QString& number, const QString&, QChar) {
                       printed << kind + "|" + sql.trimmed() + "|" + number;
                   });
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    // The middle one of three, so a window that jumped to the first or last document while
    // collecting the numbers would be caught.
    focusDocument(w.get(), docs[1]);
    w->NInvoiceListClick();
    w->btnPrintOutClick();
    // Read in the query's own row order, since the printed list follows the grid; documents()
    // would sort it.
    QStringList listed;
    for (int r = 0; r < w->query()->rowCount(); ++r)
        listed << w->query()->value(r, "OutBase_No").toString().trimmed();
    EXPECT_EQ(printed, QStringList({"出库单||" + sales::InvoiceListNumbers(listed), "出库单||" + docs[1]}));
    EXPECT_EQ(focused(w.get()), docs[1]);
}

// "来源单" browses the document named in Head_No; the parts state is the repair edition's.
TEST_F(QryBillOut, SourceDocument)
{
    const QString source = saveLine("G3", "1");
    const QString no = saveLine("G2", "1");
    // The second document names the first as its source. Its repair number is set too, and the
    // parts state command must still be hidden, because the edition is not the repair one.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Head_No = '%1', Fix_No = 'BX9' where OutBase_No = '%2'").arg(source, no)}),
              QString());
    QList<QPair<QString, QChar>> calls;
    HookStub reopen(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
        calls.append({shared::RecordText(row, "OutBase_No").trimmed(), mode});
    });
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    focusDocument(w.get(), no);
    w->NHeadNoClick();
    using P = QPair<QString, QChar>;
    // The number handed over is the one from Head_No, not that of the focused document, and the
    // mode is '0', so it opens for viewing.
    EXPECT_EQ(calls, QList<P>({P(source, QLatin1Char('0'))}));

    EXPECT_FALSE(w->findChild<QAction*>("NFixState")->isVisible());
}

// The repair edition's database holds the repair orders.
class RepairBillOut : public QryBillOut {
public:
    // This only chooses the fixture's edition. SysPara.EditionNo is separate, and the test sets it
    // itself.
    RepairBillOut() : QryBillOut(QStringLiteral("keltrix")) {}
};

// "领料状态" (ADMIN, repair edition) sets the repair order and its lines to 'O' and stands on the
// same repair number again.
TEST_F(RepairBillOut, PartsState)
{
    SysPara.EditionNo = '4';
    const QString no = saveLine("G2", "1");
    // The document and the repair order are tied by the number BX9 alone. The order starts in
    // state 'I', so the 'O' checked later must come from the command.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Fix_No = 'BX9' where OutBase_No = '%1'").arg(no),
                     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, CurState) values ('01', 1, 'BX9', 'I')"}),
              QString());
    auto repair = window();
    EXPECT_TRUE(repair->findChild<QAction*>("NFixState")->isVisible());
    ASSERT_TRUE(repair->RunQuery());
    focusDocument(repair.get(), no);
    msgs.answer(IDYES);
    repair->NDrawStateClick();
    EXPECT_EQ(msgs.texts(), QStringList({"严重警告！！！确实要更改该报修单的状态为领料吗？请慎重！\r\n"
                                         " 注：此操作仅限于遇到无法结算的报修单时才使用"}));
    // Both tables must change: the parts document and the repair order it belongs to.
    EXPECT_EQ(column(QStringLiteral("select CurState from aOutMemo where OutBase_No = '%1'").arg(no)), QStringList({"O"}));
    EXPECT_EQ(one("select CurState from bCarFix where Fix_No = 'BX9'"), "O");
    EXPECT_EQ(focused(repair.get()), no);
}

// The collection warning: one window, the days from and back into OutGetDays, the documents due
// within the days with an amount owed, whatever the conditions, own records and kind.
TEST_F(QryBillOut, CollectionWarning)
{
    // Fixes the day the warning counts from, so the due dates below do not depend on when the test
    // runs.
    TMVarsFormat::LogDateValue = QDate(2024, 5, 1);
    const QString due = saveLine("G2", "1");        // owes 9
    const QString late = saveLine("G2", "1");       // due after the 11th
    const QString paid = saveLine("G2", "1");       // nothing owed
    const QString returned = saveLine("G2", "1");   // another kind, due
    // The first statement sets 10 days on all four and the others then change one document each,
    // so it has to run first. Counted from the 1st, 10 days fall due on the 11th and 11 days on
    // the 12th.
    ASSERT_EQ(write({"update aOutMemo set PerOut_Date = '2024-05-01', Get_Days = 10",
                     QStringLiteral("update aOutMemo set Get_Days = 11 where OutBase_No = '%1'").arg(late),
                     QStringLiteral("update aOutMemo set OReal_Amt = OShould_Amt where OutBase_No = '%1'").arg(paid),
                     QStringLiteral("update aOutMemo set oBillType_ID = 4 where OutBase_No = '%1'").arg(returned)}),
              QString());
    // The limit is the log date plus the days, and the 11th itself still counts. The amount test
    // is strict, so a document paid in full drops out.
    const shared::SqlTerm filter = sales::CollectionWarningFilter(QDate(2024, 5, 1), 10);
    EXPECT_EQ(filter.sql, " and DuePay_Date<=? and OShould_Amt>OReal_Amt ");
    EXPECT_EQ(filter.values, QVariantList({QDate(2024, 5, 11)}));

    SysPara.OutGetDays = "10";
    // Kind, right and operator name are set so that any narrowing by them would leave out rows.
    // The returned document is of another kind and all of them were entered under another name,
    // yet the due ones must be listed.
    TDBVarUnit::OutKind = QLatin1Char('N');
    CurOperator.Power_VT = true;
    CurOperator.Operator_Name = "别人";
    TMain_F main;
    shared::OpenQryBillOutWarn();
    // The second call must find the window of the first one, as the count below shows.
    shared::OpenQryBillOutWarn();
    auto* w = qobject_cast<TQryBillOut_F*>(main.FindOpenForm(QStringLiteral("QryBillOutWarn_F")));
    ASSERT_NE(w, nullptr);
    int windows = 0;
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        windows += qobject_cast<TQryBillOut_F*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(w->windowTitle(), "收款预警");
    EXPECT_EQ(w->eMaxDays->value(), 10);
    // A failure also prints the messages and the SQL that ran, as the rows alone would not tell
    // which condition was wrong.
    EXPECT_EQ(documents(w), QStringList({due, returned})) << qPrintable(msgs.texts().join('|')) << qPrintable(w->query()->sql());
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_TRUE(w->dxDBGrid2->isHidden());
    for (const char* n : {"NIsPrice", "NOutModify", "NModiAmtMode", "NDel", "NAllPaper", "NSearchSel", "NSearchNotSel",
                          "NHideRec", "NAllRec"})
        EXPECT_FALSE(shown(w, n)) << n;
    // With 11 days the limit moves to the 12th, which lets in the late document. OK must also
    // store the new number for the next opening.
    w->eMaxDays->setValue(11);
    w->btnOK->click();
    EXPECT_EQ(documents(w), QStringList({due, late, returned}));
    EXPECT_EQ(SysPara.OutGetDays, "11");
    // The lower grid is hidden in this window, and its lines are not read either.
    EXPECT_TRUE(w->lowerQuery()->rowCount() == 0);
}

// The settlement form's picker: a settled document is refused, else the repair number comes back.
TEST_F(QryBillOut, BringBackTheRepairNumber)
{
    SysPara.EditionNo = '4';
    const QString no = saveLine("G2", "1");
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set CurState = 'S', Fix_No = 'BX7', Car_No = '京A1' "
                                    "where OutBase_No = '%1'").arg(no)}),
              QString());
    auto w = window(QStringLiteral("出库单据查询"));
    w->btnGetCarInfor->setVisible(true);
    ASSERT_TRUE(w->RunQuery());
    // One empty entry gives the repair number its place, and the flag is cleared, so the values
    // checked at the end can only come from the second attempt.
    CodeResult.crFields = {QString()};
    TDBVarUnit::AutoInFlag = false;
    // The handler is called directly, so its own refusal is tested whether or not the button is
    // enabled. The second attempt clicks the button itself.
    w->btnGetCarInforClick();
    EXPECT_EQ(msgs.texts(), QStringList({"此出库单已结算，不能回带！"}));
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set CurState = 'L' where OutBase_No = '%1'").arg(no)}), QString());
    ASSERT_TRUE(w->RunQuery());
    msgs.clear();
    msgs.answer(IDYES);
    w->btnGetCarInfor->click();
    // The question names the car number, but what comes back is the repair number from Fix_No.
    EXPECT_EQ(msgs.texts(), QStringList({"确实要将 京A1 的信息带回结算界面吗？"}));
    EXPECT_EQ(CodeResult.crFields.value(0), "BX7");
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
}

// "客户详情...": right BA, then the own-client restriction, then the record editor for the client.
TEST_F(QryBillOut, ClientDetails)
{
    saveLine("G2", "1");
    QStringList edited;
    // Takes the place of the client editor and joins its three arguments into one string, so mode,
    // condition and type are compared together.
    HookStub edit(hooks::masterdata::EditClientOrUnit, [&](QChar mode, const QString& condition, const QString& type) {
        edited << QString(mode) + "|" + condition + "|" + type;
    });
    struct Case {
        const char* what;
        QStringList rights;
        QStringList messages;
        int edits;
    };
    const Case cases[] = {
        {"ADMIN", {}, {}, 1},
        {"no BA", {"CJ"}, {"权限不够，请与超级管理员联系！"}, 0},
        {"someone else's client under XB", {"BA", "XB"}, {"您无权编辑其他人录入的客户"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        // An empty list of rights keeps the fixture's own operator. The other cases change the
        // name as well, so the client counts as entered by someone else.
        if (!c.rights.isEmpty()) {
            ASSERT_TRUE(SetTestOperator("CLERK01", c.rights));
            CurOperator.Operator_Name = "别人";
        }
        auto w = window();
        ASSERT_TRUE(w->RunQuery());
        msgs.clear();
        edited.clear();
        w->NClientInfoClick();
        EXPECT_EQ(msgs.texts(), c.messages);
        EXPECT_EQ(edited.size(), c.edits);
    }
    // The list is cleared in every pass and the last case opens no editor, so it is empty before
    // the final run.
    EXPECT_EQ(edited.size(), 0);
    // The guard has put the first operator back, so this run reaches the editor. It checks the
    // arguments, where the loop only counted the calls.
    auto w = window();
    ASSERT_TRUE(w->RunQuery());
    w->NClientInfoClick();
    EXPECT_EQ(edited, QStringList({"E| and Client_ID='C1' and ComUnit_ID='01' |03"}));
}

// Linked parts-out view: one document, the menu "关联" hidden.
TEST_F(QryBillOut, LinkedPartsOut)
{
    const QString no = saveDoc(sale());
    saveLine("G2", "1");
    QString seen;
    // A runner put in place of the modal loop looks at the window while it is alive and returns at
    // once, so the test does not wait for a user. The call hands back the previous runner.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        if (auto* w = qobject_cast<TQryBillOut_F*>(window))
            seen = w->windowTitle() + "|" + QString::number(w->query()->rowCount()) + "|"
                + QString::number(w->lowerQuery()->rowCount()) + "|" + (shown(w, "NLink") ? "link" : "");
        return 0;
    });
    shared::ShowLinkedPartsOut(no);
    // The runner refers to local variables of this test, so the previous one must be back before
    // the test ends.
    FormRegistry::setModalRunner(previous);
    // One document with its four lines, though two were saved. Nothing after the last bar means
    // the link menu is hidden.
    EXPECT_EQ(seen, QStringLiteral(" 关联 %1 领料信息|1|4|").arg(no));
}

} // namespace PRADOMI_TEST_FILE
