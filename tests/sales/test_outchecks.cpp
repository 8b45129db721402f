// The sales-out checks, stock checks and line prices over drafts against a real database.
#include "salesfixture.h"

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "sales/outlookup.h"
#include "sales/outpricing.h"
#include "sales/outstockcheck.h"
#include "sales/outmemorules.h"
#include "sales/outvalidate.h"
#include "sales/salesoutsaver.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// Runs the sale-out checks, the stock checks and the price helpers on drafts built in memory,
// against rows that SetUp writes to the database. draft() and view() give a pair that passes as it
// stands; a test changes a few fields, calls the check and compares the returned Fault, the texts
// kept in msgs and the cells the check wrote back into the draft. SysPara and the current unit are
// globals read by the code under test, so tests that run many cases copy SysPara first and put it
// back.
class OutChecks : public SalesDb {
public:
    using SalesDb::write;
    // The checks, their refusal shown as the window shows it.
    static std::optional<Fault> Validate(SalesOutDraft& d, const OutCheckView& v)
    {
        std::optional<Fault> f = ValidateOutMemo(d, v);
        // The fault is a value holding its text and its target. It is reported here so that its
        // text also lands in msgs, which the cases compare, and it is still returned for the
        // target.
        if (f)
            ReportFault(nullptr, *f);
        return f;
    }
    void SetUp() override
    {
        // The base set-up comes first; the parameters and rows below are laid over what it leaves.
        SalesDb::SetUp();
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.AgioTitle = QStringLiteral("折扣");
        SysPara.OriginTitle = QStringLiteral("产地");
        // With N a shortage refuses the document. With Y the same shortage becomes a question, as
        // the PermitOut test below shows.
        SysPara.PermitOut = QStringLiteral("N");
        // Empty means first in, first out. "B" switches the stock checks to batch mode, where
        // quantities are judged per batch number.
        SysPara.OutArith = QString();
        SysPara.SysModel = 0;
        // write() answers with an error text, so an empty string means that the whole list went
        // in. Later expectations lean on these prices: G1 has retail price 0, so it can be filled
        // from a sale, cost 3.5 for the below-cost check, and 2 fixed points. G3 carries a quote
        // in its name to exercise SQL quoting.
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
                         "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Retail_Price, Job_Price, Lowest_Amt, "
                         "Mate_ScoreRate, Mate_ScoreFix) values ('G1', '品名G1', 3.5, 0, 8, 6, 0, 2)",
                         "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Retail_Price, Job_Price, Lowest_Amt) "
                         "values ('G2', '品名G2', 5, 10, 9, 7)",
                         "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Retail_Price, Job_Price, Lowest_Amt) "
                         "values ('G3', 'O''Brien 片', 2, 5, 4, 3)",
                         "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Retail_Price) values ('F1', '品名F1', 1, 2)"}),
                  QString());
        // F1 gets a little stock of its own. Its code starts with F but not FW, so it must still
        // be checked like ordinary goods, and a sale of 3 is refused in StockChecks.
        addLot(5, "RK5", "F1", 2, "2008-01-01", "PF", 1);
        // Tests count and compare messages from here on, so anything recorded during seeding is
        // dropped.
        msgs.clear();
    }

    // A sale whose amounts agree and whose stock cells ask to be refreshed.
    static SalesOutDraft draft()
    {
        SalesOutDraft d = sale();
        d.amtModeName = QStringLiteral("现金");
        // Amount due and amount received are equal, which makes this a fully paid sale. The
        // split-payment case later measures its 100 against this 92.
        d.oShouldAmt = d.oRealAmt = QStringLiteral("92");
        // A stock cell of "0" gets its real figure from the database during the check, whereas an
        // empty cell is left alone and counts as no stock. Without this loop the draft would not
        // be a passing one.
        for (DocLine& l : d.lines)
            l.set(LineRole::RemainNum, QStringLiteral("0")).set(LineRole::StoreId, QStringLiteral("1"));
        return d;
    }
    static OutCheckView view()
    {
        OutCheckView v;
        // A hidden window skips the question about a zero total, so cases that are not about that
        // question need no answer for it.
        v.windowVisible = false;
        v.storeName = QStringLiteral("一号库");
        return v;
    }
};

// One row of the validation table: a change to the passing draft and view, and what must come of
// it.
struct CheckCase {
    const char* name;
    // The fixture is handed in as the third argument because some cases must also write database
    // rows.
    std::function<void(SalesOutDraft&, OutCheckView&, OutChecks&)> setup;
    QString text;  // the last box; empty: passes
    // Where the cursor must go: a named control for a header field, or a row and column for a grid
    // cell. It is compared only when a refusal is expected.
    FaultTarget focus = {};
    // Runs after passing and refused cases alike, since a check may change the draft before it
    // refuses.
    std::function<void(const SalesOutDraft&)> after = {};
};

// Table-driven: each case starts from a new draft, the saved parameters and cleaned rows, so its
// result does not depend on the cases before it.
TEST_F(OutChecks, ValidationStepsInOrder)
{
    const QString unit = QStringLiteral("01");
    // Paid by C1's card (500 on it), for the amount; taken: what the document took as loaded.
    const auto cardPaid = [](const char* amount, double taken) {
        // Builds a setup function for a given amount. Capturing by copy matters, because the
        // returned function runs long after this call has ended.
        return [=](SalesOutDraft& d, OutCheckView& v, OutChecks& t) {
            t.write({"update aClient set Leaguer_Card='K1', Card_Status='Y' where Client_ID='C1'"});
            // Payment method -1 together with a card number is what sends the draft through the
            // card checks.
            d.amtModeId = QStringLiteral("-1");
            d.leaguerCard = QStringLiteral("K1");
            d.oRealAmt = d.oShouldAmt = QString::fromLatin1(amount);
            // What the document already took counts in its favour when it is saved again. With 500
            // on the card, 600 fails when 0 was taken, 600 passes when 800 was taken (500 + 800 =
            // 1300), and 900 fails when 300 was taken (500 + 300 = 800).
            v.cardTakenAsLoaded = taken;
        };
    };
    // The texts are compared in full, so a case also proves that no other check spoke last.
    // Numbers inside them go through TMVarsFormat, so they follow the program's own formatting.
    const QList<CheckCase> cases{
        {"a sound sale passes", [](auto&, auto&, auto&) {}, {}, {}, [](const SalesOutDraft& d) { EXPECT_EQ(d.amtModeId, "1"); }},
        {"a date after the login date is asked",
         [](SalesOutDraft& d, auto&, auto&) { d.outDate = QDate(2008, 3, 11); },
         "出库日期 大于 系统日期2008-03-10，保存吗？", {QStringLiteral("eOut_Date")}},
        {"payment method required", [](SalesOutDraft& d, auto&, auto&) { d.amtModeId.clear(); }, "付款方式不能为空！", {QStringLiteral("eAmtMode_ID")}},
        {"a failed count refuses", [](SalesOutDraft& d, auto&, auto&) { d.clientTypeId = QStringLiteral("0123456789"); },
         "客户类别输入错误！", {QStringLiteral("eClientType_ID")}},
        {"unknown client", [](SalesOutDraft& d, auto&, auto&) { d.clientId2 = QStringLiteral("C9"); }, "客户输入错误！", {QStringLiteral("eClient_ID2")}},
        {"client of another type", [](SalesOutDraft& d, auto&, auto&) { d.clientTypeId = QStringLiteral("02"); },
         "客户输入与客户类别不匹配！", {QStringLiteral("eClient_ID2")}},
        {"a hidden type is taken from the client",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             // The case above refuses this same mismatch. With the type field hidden the user
             // could not correct it, so the client's own type 01 replaces 02 and the sale passes.
             d.clientTypeId = QStringLiteral("02");
             v.clientTypeShown = false;
         },
         {}, {}, [](const SalesOutDraft& d) { EXPECT_EQ(d.clientTypeId, "01"); }},
        {"disabled card",
         [](SalesOutDraft& d, auto&, OutChecks& t) {
             // The 92 of the draft would fit the 500 on the card, so the refusal comes from the
             // card's status alone.
             t.write({"update aClient set Leaguer_Card='K1', Card_Status='N' where Client_ID='C1'"});
             d.amtModeId = QStringLiteral("-1");
             d.leaguerCard = QStringLiteral("K1");
         },
         "此客户的会员卡已被禁用！在会员管理中可以对会员卡状态进行设置。", {QStringLiteral("eClient_ID2")}},
        {"card balance short", cardPaid("600", 0), "卡内余额不足！还剩" + TMVarsFormat::FormatAmtPlain(500.0) + "元",
         {QStringLiteral("eAmtMode_ID")}},
        {"a modified card sale counts what it took: lowered from 800 to 600 passes", cardPaid("600", 800), {}},
        {"a modified card sale raised beyond the balance and what it took", cardPaid("900", 300),
         "卡内余额不足！还剩" + TMVarsFormat::FormatAmtPlain(500.0) + "元", {QStringLiteral("eAmtMode_ID")}},
        {"target store blank", [](SalesOutDraft&, OutCheckView& v, auto&) { v.targetStoreShown = true; }, "目的仓库不能为空！",
         {QStringLiteral("eStorePos_ID2")}},
        {"target store the source",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             v.targetStoreShown = true;
             // The same store the draft sells from, so source and target coincide.
             d.storePosId2 = QStringLiteral("1");
         },
         "源仓库不能等于目的仓库！", {QStringLiteral("eStorePos_ID2")}},
        {"line 1 without goods", [](SalesOutDraft& d, auto&, auto&) { d.lines[0].set(LineRole::GoodsId, QString()); },
         "请双击光标所在处选择商品！", OutCell(1, LineRole::GoodsId)},
        {"line 1 without a name in simple mode",
         [](SalesOutDraft& d, auto&, auto&) {
             SysPara.SysModel = 1;
             d.lines[0].set(LineRole::GoodsName, QString());
         },
         "第一行必须输入商品！", OutCell(1, LineRole::GoodsName)},
        {"zero total skipped for a hidden window",
         [](SalesOutDraft& d, auto&, auto&) {
             // All quantities are 0 and the window is hidden: the question is left out and the
             // sale passes. The next case has the same lines in a shown window.
             for (DocLine& l : d.lines)
                 l.set(LineRole::Num, QStringLiteral("0"));
         },
         {}},
        {"zero total asked on a shown window",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             // No answer is queued, so the question ends in a refusal, with the cursor on the
             // first quantity.
             v.windowVisible = true;
             for (DocLine& l : d.lines)
                 l.set(LineRole::Num, QStringLiteral("0"));
         },
         "数量合计为零，确实要保存吗？", OutCell(1, LineRole::Num)},
        {"nothing received: unpaid",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             // The payment method follows from the received amount against the 92 due: 0 gives "5"
             // (unpaid), 50 gives "0" (on account) and the full 92 gives "1" (paid). The next two
             // cases cover the other values.
             v.realAmtShown = false;
             d.oRealAmt = QStringLiteral("0");
         },
         {}, {}, [](const SalesOutDraft& d) { EXPECT_EQ(d.amtModeId, "5"); }},
        {"all received on account: paid",
         [](SalesOutDraft& d, auto&, auto&) { d.amtModeId = QStringLiteral("0"); }, {}, {},
         [](const SalesOutDraft& d) { EXPECT_EQ(d.amtModeId, "1"); }},
        {"part received: on account",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             v.realAmtShown = false;
             // 50 of 92 is neither nothing nor all, so the method turns from "1" into "0".
             d.oRealAmt = QStringLiteral("50");
         },
         {}, {}, [](const SalesOutDraft& d) { EXPECT_EQ(d.amtModeId, "0"); }},
        {"negative change",
         [](SalesOutDraft& d, auto&, auto&) {
             d.chargeVisible = true;
             d.change = QStringLiteral("-1");
         },
         "找零金额不能为负数", {QStringLiteral("eAmt")}},
        {"discount not above 0", [](SalesOutDraft& d, auto&, auto&) { d.lines[1].set(LineRole::Agio, QStringLiteral("0")); },
         "折扣值必须>0！示例：0.88表示打八八折。", OutCell(2, LineRole::Agio)},
        {"a return's positive quantity before any stock read",
         [](SalesOutDraft& d, auto&, auto&) { d.docTypeCode = QStringLiteral("4"); }, "退货时数量只能录入负数或0！",
         OutCell(1, LineRole::Num), [](const SalesOutDraft& d) { EXPECT_EQ(d.lines[0].text(LineRole::RemainNum), "0"); }},
        {"returned above sold",
         [](SalesOutDraft& d, auto&, auto&) {
             SysPara.OutRidByOuted = QStringLiteral("Y");
             d.docTypeCode = QStringLiteral("4");
             // The quantities have to be negative here. A positive one would be stopped by the
             // sign check of the previous case before returned and sold totals are compared.
             for (DocLine& l : d.lines)
                 l.set(LineRole::Num, QStringLiteral("-1"));
         },
         "退货总数不能大于该客户的出货总数！", OutCell(1, LineRole::Num)},
        {"invoiced above the quantity",
         [](SalesOutDraft& d, auto&, OutChecks& t) {
             SysPara.SaleInvoiceNum = QStringLiteral("Y");
             t.write({"insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, InVoice_Num) values ('01', 5, 1, 'XS1', 9)"});
             // Mode E is a saved document being modified, so invoices may already exist for its
             // lines.
             d.mode = QLatin1Char('E');
             d.outBaseNo = QStringLiteral("XS1");
             d.lines[0].set(LineRole::LineKey, QStringLiteral("5")).set(LineRole::OldNum, QStringLiteral("7"));
         },
         "出库数量不能小于已开票数量" + TMVarsFormat::FormatNum(9.0) + "！", OutCell(1, LineRole::Num)},
        {"simple mode: a name too long",
         [](SalesOutDraft& d, auto&, auto&) {
             SysPara.SysModel = 1;
             d.clientName = QStringLiteral("张三");
             d.lines[1].set(LineRole::GoodsName, QString(121, QLatin1Char('x')));
         },
         "商品名称超长，最长120位！", OutCell(2, LineRole::GoodsName),
         [](const SalesOutDraft& d) { EXPECT_FALSE(d.clientId2.isEmpty()); }},
        {"simple mode: a unit too long",
         [](SalesOutDraft& d, auto&, auto&) {
             SysPara.SysModel = 1;
             d.clientName = QStringLiteral("张三");
             // 13 letters against a limit of 12.
             d.lines[0].set(LineRole::Unit, QString(13, QLatin1Char('x')));
         },
         "单位超长，最长12位！", OutCell(1, LineRole::Unit)},
        {"sold below cost",
         [](SalesOutDraft& d, auto&, auto&) {
             SysPara.MustHighInPrice = QStringLiteral("Y");
             // 3 is below G1's cost of 3.5. The discounted unit price is what is compared, but the
             // cursor goes to the price before discount, the column OutCell names below.
             d.lines[0].set(LineRole::UnitPrice, QStringLiteral("3"));
         },
         "折后单价必须大于进货价(" + TMVarsFormat::FormatAmtPlain(3.5) + ")才能出库", OutCell(1, LineRole::PriceBefore)},
        {"below the lowest price under WN",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             v.lowestShown = true;
             // With this flag a price under the lowest one is refused outright. Without it the
             // user is asked, as in the test of the "yes to all" answer below.
             v.restrictWN = true;
             d.lines[0].set(LineRole::LowestPrice, QStringLiteral("12"));
         },
         "权限不够，禁止低于最低售价销售，请与超级管理员联系", OutCell(1, LineRole::PriceBefore)},
        {"split payments above the real amount",
         [](SalesOutDraft& d, OutCheckView& v, auto&) {
             v.paymentGridShown = true;
             // Name, ID and amount of two payments. Their sum is 50 + 50 = 100 against 92
             // received, and the fault points at the amount of the second line.
             d.payments = {{QStringLiteral("现金"), QStringLiteral("1"), QStringLiteral("50")},
                           {QStringLiteral("支票"), QStringLiteral("2"), QStringLiteral("50")}};
         },
         "其它付款方式的实收总额(" + TMVarsFormat::FormatAmtPlain(100.0) + ")不能大于整个单据的实收总额(" + TMVarsFormat::FormatAmtPlain(92.0) + ")！",
         OutPayCell(2, OutPayAmount)},
    };
    // The box each refusal shows.
    const auto boxOf = [](const QString& text) {
        // Maps the start of a message to its box. Starts are enough because the rest may hold
        // dates or amounts.
        const QList<std::pair<const char*, MsgKind>> boxes{
            {"出库日期", MsgKind::AskWarning},         {"数量合计为零", MsgKind::AskYesNo},
            {"付款方式不能为空", MsgKind::Info},       {"客户类别输入错误", MsgKind::Error},
            {"退货时数量", MsgKind::Info},             {"出库数量不能小于已开票数量", MsgKind::Info},
            {"折后单价必须大于进货价", MsgKind::Info}, {"权限不够，禁止低于最低售价", MsgKind::Info},
        };
        for (const auto& [start, kind] : boxes)
            if (text.startsWith(QString::fromUtf8(start)))
                return kind;
        // Messages not listed above are expected as warnings, so a new case with another kind of
        // box needs an entry in the list.
        return MsgKind::Warning;
    };
    // Taken after SetUp, so it holds the fixture's parameters rather than the program's defaults.
    const TSysPara saved = SysPara;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setups write to the global directly. Without this, the simple mode set by one case would
        // still be on in those that follow.
        SysPara = saved;
        // Rows outlive a case just as parameters do: the card given to C1 and the invoice for XS1
        // are removed before the next case.
        ASSERT_EQ(write({"update aClient set Leaguer_Card=null, Card_Status=null where Client_ID='C1'",
                         "delete from aSaleInvoice"}),
                  QString());
        msgs.clear();
        SalesOutDraft d = draft();
        OutCheckView v = view();
        c.setup(d, v, *this);
        const std::optional<Fault> f = Validate(d, v);
        if (c.text.isEmpty()) {
            EXPECT_FALSE(f.has_value()) << msgs.texts().join(QLatin1Char('|')).toStdString();
        } else {
            // Stops the test here if nothing was refused, because the lines below read through the
            // optional.
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(msgs.last(), c.text);
            // The kind of box is checked besides its text, as a question and a plain notice could
            // carry the same words.
            EXPECT_EQ(int(msgs.shown.last().kind), int(boxOf(c.text)));
            EXPECT_EQ(f->target.control, c.focus.control);
            EXPECT_EQ(f->target.row, c.focus.row);
            EXPECT_EQ(f->target.col, c.focus.col);
        }
        // For the return with a positive quantity this finds the stock cell still at "0", which
        // proves that the sign was judged before stock was read.
        if (c.after)
            c.after(d);
    }
    SysPara = saved;
}

// Simple mode: a goods typed by name is made before the stock pass, which then reads it by its
// code; the line keeps the code whatever the stock pass says.
TEST_F(OutChecks, TypedGoodsAreMadeBeforeTheStockPass)
{
    SysPara.SysModel = 1;
    SalesOutDraft d = draft();
    d.clientName = QStringLiteral("张三");
    d.lines[1].set(LineRole::GoodsId, QString()).set(LineRole::GoodsName, QStringLiteral("新药"));
    // The new goods has no stock, so the validation ends in a refusal although the goods was
    // created.
    EXPECT_TRUE(Validate(d, view()).has_value());
    // The code was written back into the caller's draft, and it must stay there after the refusal.
    // A retry then finds the goods by its code.
    const QString code = d.lines[1].text(LineRole::GoodsId).trimmed();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(one("select Material_Name from aMaterial where Material_ID='" + code + "'"), "新药");
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("第2行，新药"))) << msgs.last().toStdString();
    EXPECT_TRUE(msgs.last().endsWith(QStringLiteral("库存不足，不能出库！"))) << msgs.last().toStdString();
}

TEST_F(OutChecks, AllYesToTheLowestPriceHoldsForOneValidation)
{
    SalesOutDraft d = draft();
    OutCheckView v = view();
    v.lowestShown = true;
    // Both lowest prices, 12 and 30, lie above what their lines sell for, so each line would raise
    // the question by itself.
    d.lines[0].set(LineRole::LowestPrice, QStringLiteral("12"));
    d.lines[1].set(LineRole::LowestPrice, QStringLiteral("30"));
    // The second button means yes to all: one box then covers both lines, which the count of 1
    // below confirms.
    msgs.answerBox3(2);
    EXPECT_FALSE(Validate(d, v).has_value());
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.last(), "品名G1零售价小于最低售价（12），保存吗？");
    msgs.clear();
    // The third button refuses. The same draft and view go in again, so if the earlier "yes to
    // all" had been kept in either of them, no question would come and this answer would go
    // unused.
    msgs.answerBox3(3);
    const auto f = Validate(d, v);
    ASSERT_TRUE(f.has_value()) << "the next save asks again";
    EXPECT_EQ(f->target.col, OutColumnOf(LineRole::PriceBefore));
}

// Calls OutStockChecks directly, without the header and line checks that ValidateOutMemo makes, so
// drafts here need to be right only as far as stock is concerned.
TEST_F(OutChecks, StockChecks)
{
    struct StockCase {
        const char* name;
        std::function<void(SalesOutDraft&)> setup;
        QString text;
        FaultTarget focus = {};
    };
    // A line whose stock cell starts at "0", so that it is read from the database unless a case
    // gives another figure or empties it.
    const auto lineOf = [](const char* goods, const char* num, const char* store = "1", const char* stock = "0") {
        DocLine l = line(QString::fromLatin1(goods), QString::fromLatin1(num));
        l.set(LineRole::RemainNum, QString::fromLatin1(stock)).set(LineRole::StoreId, QString::fromLatin1(store));
        return l;
    };
    // A recurring figure in these cases is G1's stock of 9: a sale of 10 is one too many, and two
    // lines of 5 fail together although either would pass alone.
    const QList<StockCase> cases{
        {"first in, first out: above stock refused", [&](SalesOutDraft& d) { d.lines = {lineOf("G2", "1"), lineOf("G1", "10")}; },
         "第2行，品名G1  库存不足，不能出库！", OutCell(2, LineRole::Num)},
        {"goods coded F are checked", [&](SalesOutDraft& d) { d.lines = {lineOf("F1", "3")}; }, "第1行，品名F1  库存不足，不能出库！",
         OutCell(1, LineRole::Num)},
        {"service items and returns pass",
         [&](SalesOutDraft& d) { d.lines = {lineOf("FW01", "100"), lineOf("G1", "-20")}; }, {}},
        {"an empty stock cell is not refreshed", [&](SalesOutDraft& d) {
             d.lines = {lineOf("G1", "2")};
             // Two of G1 would fit its stock of 9, but the empty cell is not looked up and counts
             // as nothing, so the line is refused.
             d.lines[0].set(LineRole::RemainNum, QString());
         },
         "第1行，品名G1  库存不足，不能出库！", OutCell(1, LineRole::Num)},
        {"mode E: a quantity that did not grow passes", [&](SalesOutDraft& d) {
             d.mode = QLatin1Char('E');
             d.lines = {lineOf("G1", "12")};
             // The line already took its 12 when it was first saved. Nothing more is taken now, so
             // it passes although 12 is above the 9 still in stock.
             d.lines[0].set(LineRole::OldNum, QStringLiteral("12")).set(LineRole::LineKey, QStringLiteral("1"));
         },
         {}},
        {"mode E: growth above stock", [&](SalesOutDraft& d) {
             d.mode = QLatin1Char('E');
             d.lines = {lineOf("G1", "20")};
             // Growing from 10 to 20 takes 10 more, and 9 are in stock.
             d.lines[0].set(LineRole::OldNum, QStringLiteral("10")).set(LineRole::LineKey, QStringLiteral("1"));
         },
         "第1行，品名G1  库存不足，不能出库！", OutCell(1, LineRole::Num)},
        {"mode E: merged into a later line", [&](SalesOutDraft& d) {
             d.mode = QLatin1Char('E');
             d.lines = {lineOf("G1", "20"), lineOf("G2", "1"), lineOf("G1", "1")};
             d.lines[0].set(LineRole::OldNum, QStringLiteral("10")).set(LineRole::LineKey, QStringLiteral("1"));
         },
         "品名G1 的库存已合并至第3行，请到第3行修改", OutCell(3, LineRole::Num)},
        {"a new transfer refuses repeated goods", [&](SalesOutDraft& d) {
             d.docTypeCode = QStringLiteral("2");
             // 1 + 1 would fit the 9 in stock, so it is the repetition itself that a transfer
             // refuses. The cursor goes to the second of the two lines.
             d.lines = {lineOf("G1", "1"), lineOf("G1", "1", "1", "9")};
         },
         "第1行和2行的商品重复，\r\n均为品名G1，请手工合并为一行\r\n注：分店配货、库间调拨时不能重复，否则两边不一致", OutCell(2, LineRole::GoodsId)},
        {"the same goods in two stores is no repeat", [&](SalesOutDraft& d) {
             d.docTypeCode = QStringLiteral("2");
             // Goods and store together decide what a repeat is, so G2 from store 1 and G2 from
             // store 2 may stand side by side in a transfer.
             d.lines = {lineOf("G2", "1"), lineOf("G2", "1", "2", "10")};
         },
         {}},
        {"repeats refused with reservations shown", [&](SalesOutDraft& d) {
             SysPara.NeedAudit = QStringLiteral("Y");
             // An ordinary sale this time, refused for the repeat because of the parameter above.
             // Without it, as in the next case, repeats are allowed and fail by their sum: 5 + 5 =
             // 10 against 9.
             d.lines = {lineOf("G1", "1"), lineOf("G1", "1", "1", "9")};
         },
         "第1行和2行的商品重复，\r\n均为品名G1，请手工合并为一行\r\n注：有审核管理、预留管理时不能重复，否则产生负库存", OutCell(2, LineRole::GoodsId)},
        {"pair sum above stock", [&](SalesOutDraft& d) { d.lines = {lineOf("G1", "5"), lineOf("G1", "5", "1", "9")}; },
         "品名G1 出库总数(" + TMVarsFormat::FormatNum(10.0) + ")大于库存数(" + TMVarsFormat::FormatNum(9.0) + ")，会产生负库存，请修改第1或2行的数量",
         OutCell(2, LineRole::GoodsId)},
        {"batch mode: the total of one batch listed", [&](SalesOutDraft& d) {
             SysPara.OutArith = QStringLiteral("B");
             d.lines = {lineOf("G1", "3"), lineOf("G2", "1"), lineOf("G1", "3", "2")};
             d.lines[0].set(LineRole::BatchNo, QStringLiteral("PA"));
             d.lines[1].set(LineRole::BatchNo, QStringLiteral("P2"));
             d.lines[2].set(LineRole::BatchNo, QStringLiteral("PA")).set(LineRole::RemainNum, QStringLiteral("5"));
         },
         "品名G1  批号PA 出库总数(" + TMVarsFormat::FormatNum(6.0) + ")大于库存数(" + TMVarsFormat::FormatNum(5.0) + ")，会产生负库存，请修改相应行[1,3]的数量",
         OutCell(3, LineRole::GoodsId)},
    };
    const TSysPara saved = SysPara;
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        SysPara = saved;
        msgs.clear();
        SalesOutDraft d = draft();
        c.setup(d);
        OutCheckView v = view();
        // The run works on this draft and view, and what it finds is written back into d.
        OutCheckRun run{d, v};
        const std::optional<Fault> f = OutStockChecks(run);
        if (f)
            ReportFault(nullptr, *f);
        if (c.text.isEmpty()) {
            EXPECT_FALSE(f.has_value()) << msgs.last().toStdString();
            // There is no fault to look at after a pass, so the comparisons below are skipped.
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(msgs.last(), c.text);
        // Stock faults point at grid cells, so row and column are compared and the control is not.
        EXPECT_EQ(f->target.row, c.focus.row);
        EXPECT_EQ(f->target.col, c.focus.col);
    }
    SysPara = saved;
}

TEST_F(OutChecks, PermitOutAsksOnceForAllAndBatchModeOffersAnotherBatch)
{
    SysPara.PermitOut = QStringLiteral("Y");
    SalesOutDraft d = draft();
    // 20 is above the stock of either goods, so both lines are short.
    d.lines[0].set(LineRole::Num, QStringLiteral("20"));
    d.lines[1].set(LineRole::Num, QStringLiteral("20"));
    msgs.answerBox3(2);
    OutCheckView v = view();
    OutCheckRun run{d, v};
    EXPECT_FALSE(OutStockChecks(run).has_value());
    EXPECT_EQ(msgs.texts(), QStringList{"第1行，品名G1  库存不足，确实要出库吗？"});

    SysPara.PermitOut = QStringLiteral("N");
    SysPara.OutArith = QStringLiteral("B");
    msgs.clear();
    d = draft();
    d.lines = {d.lines[0]};
    // Batch PA covers 5 of these 10, which leaves a remainder for another batch.
    d.lines[0].set(LineRole::Num, QStringLiteral("10")).set(LineRole::BatchNo, QStringLiteral("PA"));
    QString condition;
    int target = 0;
    // Takes the place of the window's batch picker: it records what it was asked for and splits
    // the line without showing a list.
    v.pickGoodsLot = [&](SalesOutDraft& dd, const QString& c, int row) {
        condition = c;
        target = row;
        // The row passed in is the one to be filled, here 2, so row - 1 is the number of the short
        // line, counted from 1.
        OutSplitShortLine(dd.lines, row - 1);
    };
    msgs.answer(IDYES);
    OutCheckRun run2{d, v};
    // Choosing another batch still ends this run with a refusal. The draft has changed, so it has
    // to be checked again before it can be saved.
    EXPECT_TRUE(OutStockChecks(run2).has_value());
    EXPECT_EQ(msgs.last(), "第1行，批号为：PA的品名G1  库存不足，选择其它批号的吗？");
    // Ready to be appended to a where clause. It keeps to the same goods and leaves out the batch
    // that has just run short.
    EXPECT_EQ(condition, " and Material_ID='G1' and (Batch_No<>'PA' ) ");
    EXPECT_EQ(target, 2);
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_EQ(d.lines[0].text(LineRole::Num), TMVarsFormat::FormatNum(5.0));
    EXPECT_EQ(d.lines[1].text(LineRole::Num), TMVarsFormat::FormatNum(5.0));
}

TEST_F(OutChecks, HeldQuantitiesCountAgainstStock)
{
    SysPara.ViewHold = QStringLiteral("Y");
    // Four of G1 are held and none of them has gone out yet, so 9 - 4 = 5 are free to sell.
    ASSERT_EQ(write({"insert into aHold (ComUnit_ID, List_No, Hold_No, Material_ID, StorePos_ID, Hold_Num, OutH_Num, Hold_State) "
                     "values ('01', 1, 'YL1', 'G1', 1, 4, 0, 'N')"}),
              QString());
    SalesOutDraft d = draft();
    d.lines = {d.lines[0]};
    d.lines[0].set(LineRole::Num, QStringLiteral("6"));
    OutCheckView v = view();
    OutCheckRun run{d, v};
    const auto f = OutStockChecks(run);
    ASSERT_TRUE(f.has_value());
    // Nothing is reported in this test, so the text is read from the fault itself.
    EXPECT_EQ(f->text, "第1行，已被预留(" + TMVarsFormat::FormatNum(4.0) + ")，品名G1  库存不足，不能出库！");
    // The check also writes the held quantity into the line, even though it refuses the line.
    EXPECT_EQ(d.lines[0].text(LineRole::HoldNum), TMVarsFormat::FormatNum(4.0));
    // Exactly the 5 that are free: the limit itself passes.
    d.lines[0].set(LineRole::Num, QStringLiteral("5"));
    OutCheckRun run2{d, v};
    EXPECT_FALSE(OutStockChecks(run2).has_value());
    SysPara.ViewHold.clear();
}

TEST_F(OutChecks, AuditOfAShortBatchAsksAboutItsOtherLots)
{
    SysPara.OutArith = QStringLiteral("B");
    SalesOutDraft d = draft();
    // Mode V is the audit of a document, where a shortage stops the approval instead of the sale.
    d.mode = QLatin1Char('V');
    d.auditStateIndex = 0;
    d.lines = {d.lines[0]};
    // Seven from batch PA, tied to one receipt by ListNo and InWareNo. That lot has 5.
    d.lines[0].set(LineRole::Num, QStringLiteral("7")).set(LineRole::BatchNo, QStringLiteral("PA")).set(LineRole::ListNo, QStringLiteral("1"));
    d.lines[0].set(LineRole::InWareNo, QStringLiteral("RK1"));
    OutCheckView v = view();
    OutCheckRun run{d, v};
    EXPECT_TRUE(OutStockChecks(run).has_value());
    EXPECT_EQ(msgs.last(), "第1行，批号为：PA的品名G1  库存不足，不能审核通过！");
    // A second receipt with the same batch number and 5 more: 5 + 5 = 10 covers the 7, although
    // the line's own lot still does not.
    addLot(6, "RK6", "G1", 5, "2008-02-02", "PA", 3);
    msgs.clear();
    // Two boxes come up this time, and the answers are used in the order in which they are queued.
    msgs.answer(IDOK);
    msgs.answer(IDYES);
    OutCheckRun run2{d, v};
    EXPECT_FALSE(OutStockChecks(run2).has_value());
    EXPECT_EQ(msgs.last(), "同一批号的其它入库单里还有库存，继续审核吗？");
}

TEST_F(OutChecks, ModifiedDocumentsGetTheirChangeLogLines)
{
    SalesOutDraft d = draft();
    d.mode = QLatin1Char('E');
    d.lines = {d.lines[0]};
    // The quantity grows from 2 to 3, so one more is taken from stock and the line passes.
    d.lines[0].set(LineRole::Num, QStringLiteral("3")).set(LineRole::OldNum, QStringLiteral("2")).set(LineRole::LineKey, QStringLiteral("1"));
    // An empty old price is taken as 0: the log shows 0->9, and the cell itself holds "0"
    // afterwards.
    d.lines[0].set(LineRole::UnitPrice, QStringLiteral("9")).set(LineRole::OldPrice, QString());
    OutCheckView v = view();
    // One day before the draft's own date, which produces the first log line.
    v.loadedOutDate = QDate(2008, 3, 9);
    OutCheckRun run{d, v};
    EXPECT_FALSE(OutStockChecks(run).has_value());
    // Order counts in this comparison: the document's date first, then the line's quantity, then
    // its price.
    EXPECT_EQ(d.changeLogLines,
              (QStringList{"出库日期2008-03-09->2008-03-10", "品名G1数量2->3", "品名G1单价0->9"}));
    EXPECT_EQ(d.lines[0].text(LineRole::OldPrice), "0");
}

TEST_F(OutChecks, PriceRules)
{
    struct Rule {
        const char* id;
        const char* name;
        const char* jobPriceSale;
        // The kinds without and with the third argument of OutPriceKindFor. They differ in one row
        // of the table, the one with "L".
        OutPriceKind full, brief;
        const char* title;
    };
    // Business type 1 gives the wholesale price whatever its name, and so does the "Y" setting,
    // even for 直销, which otherwise takes the lowest price. "L" turns a plain retail sale to the
    // lowest price in the full form, while the brief form stays at retail. An empty name falls
    // back to retail.
    const Rule rules[] = {
        {"1", "零售", "", OutPriceKind::Job, OutPriceKind::Job, "批发价"},
        {"2", "优惠价", "", OutPriceKind::Job, OutPriceKind::Job, "批发价"},
        {"2", "零售", "Y", OutPriceKind::Job, OutPriceKind::Job, "批发价"},
        {"2", "零售", "L", OutPriceKind::Lowest, OutPriceKind::Retail, "零售价"},
        {"2", "直销", "", OutPriceKind::Lowest, OutPriceKind::Lowest, "最低售价"},
        {"2", "最低价", "", OutPriceKind::Lowest, OutPriceKind::Lowest, "最低售价"},
        {"2", "直销", "Y", OutPriceKind::Job, OutPriceKind::Job, "批发价"},
        {"2", "零售", "", OutPriceKind::Retail, OutPriceKind::Retail, "零售价"},
        {"2", "", "", OutPriceKind::Retail, OutPriceKind::Retail, ""},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::string(r.id) + " " + r.name + " " + r.jobPriceSale);
        SysPara.JobPriceSale = QString::fromLatin1(r.jobPriceSale);
        EXPECT_EQ(OutPriceKindFor(QString::fromLatin1(r.id), QString::fromUtf8(r.name)), r.full);
        EXPECT_EQ(OutPriceKindFor(QString::fromLatin1(r.id), QString::fromUtf8(r.name), true), r.brief);
        // The title agrees with the brief kind, so the "L" row is still headed 零售价. Only the row
        // without a name has an empty title.
        EXPECT_EQ(OutPriceTitle(QString::fromLatin1(r.id), QString::fromUtf8(r.name)), QString::fromUtf8(r.title));
    }
    SysPara.JobPriceSale.clear();
    // The three numbers are the wholesale, retail and lowest price in that order. Type 2 with 直销
    // picks the last, 6.
    EXPECT_EQ(OutPriceFor(QStringLiteral("2"), QStringLiteral("直销"), 8, 10, 6), TMVarsFormat::FormatAmtPlain(6.0));
}

TEST_F(OutChecks, RepriceAgioTaxAndPoints)
{
    QList<DocLine> lines{line("G1", "1", "0"), line("G2", "1", "0")};
    // Both prices are 0, so there is nothing to overwrite: the call returns false without a
    // question.
    EXPECT_FALSE(RepriceByBizType(lines, QStringLiteral("1"), QString(), QStringLiteral("批发价"), false));
    EXPECT_TRUE(msgs.texts().isEmpty()) << "prices summing to 0 ask nothing";
    // One price above 0 is enough for the question. After a yes both lines take their wholesale
    // prices, 8 and 9.
    lines[0].set(LineRole::PriceBefore, QStringLiteral("10"));
    msgs.answer(IDYES);
    EXPECT_TRUE(RepriceByBizType(lines, QStringLiteral("1"), QString(), QStringLiteral("批发价"), false));
    EXPECT_EQ(msgs.last(), "所有记录都将被更新为批发价，继续吗？");
    EXPECT_EQ(lines[0].text(LineRole::PriceBefore), TMVarsFormat::FormatAmtPlain(8.0));
    EXPECT_EQ(lines[1].text(LineRole::PriceBefore), TMVarsFormat::FormatAmtPlain(9.0));
    lines[0].set(LineRole::GoodsName, QStringLiteral("O'Brien 片"));
    msgs.answer(IDYES);
    // The last argument asks for a look-up by name. The line still has code G1, whose retail price
    // is 0, but its name is G3's, so it gets G3's 5.
    EXPECT_TRUE(RepriceByBizType(lines, QStringLiteral("2"), QString(), QStringLiteral("零售价"), true));
    EXPECT_EQ(lines[0].text(LineRole::PriceBefore), TMVarsFormat::FormatAmtPlain(5.0)) << "a name with a quote finds its goods";

    QList<DocLine> three{line("G1", "1"), line("G2", "1"), line("G3", "1")};
    msgs.clear();
    msgs.answer(IDYES);
    // One confirmation covers all three lines.
    EXPECT_TRUE(ApplyTotalAgio(three, QStringLiteral("0.88"), false));
    EXPECT_EQ(msgs.texts().size(), 1);
    for (const DocLine& l : three)
        EXPECT_EQ(l.text(LineRole::Agio), "0.88");
    EXPECT_FALSE(ApplyTotalAgio(three, QStringLiteral("0"), false));
    EXPECT_EQ(msgs.last(), "折扣值必须>0！示例：0.88表示打八八折。");
    // True here stands for an operator who may not change prices. The refusal leaves the 0.88 from
    // before in the lines.
    EXPECT_FALSE(ApplyTotalAgio(three, QStringLiteral("0.5"), true));
    EXPECT_EQ(msgs.last(), "权限不够，禁止修改销售单价和打折，请与超级管理员联系");
    EXPECT_EQ(three[0].text(LineRole::Agio), "0.88");
    QString tax;
    msgs.answer(IDYES);
    // An empty rate is turned into "0", both in the caller's variable and in the lines.
    EXPECT_TRUE(ApplyTaxToAll(three, tax));
    EXPECT_EQ(tax, "0");
    EXPECT_EQ(three[2].text(LineRole::TaxRate), "0");

    // Points now come from the goods. G1 has rate 0 and 2 fixed points per piece, so 3 pieces at
    // discount 0.9 earn 3 × 2 × 0.9 = 5.4.
    SysPara.EverySRate = QStringLiteral("Y");
    DocLine p = line("G1", "3", "10");
    p.set(LineRole::Agio, QStringLiteral("0.9"));
    SetLineAgioTaxPoints(p, QString(), QString());
    EXPECT_EQ(p.text(LineRole::Score), TMVarsFormat::FormatAmtPlain(5.4));
    SysPara.EverySRate.clear();
    // Now points come from the amount, and the rate divides it: 3 × 10 × 0.9 = 27, and 27 / 2 =
    // 13.5.
    SysPara.ScoreRate = QStringLiteral("2");
    SetLineAgioTaxPoints(p, QString(), QString());
    EXPECT_EQ(p.text(LineRole::Score), TMVarsFormat::FormatAmtPlain(13.5));

    DocLine damage = line("G1", "1");
    // Business type 3 carries no prices: price, unit price and tax rate are left blank, and the
    // discount is set to 1.0.
    ApplyLineAgio(damage, QStringLiteral("3"), QString(), QString());
    EXPECT_EQ(damage.text(LineRole::PriceBefore), "");
    EXPECT_EQ(damage.text(LineRole::UnitPrice), "");
    EXPECT_EQ(damage.text(LineRole::TaxRate), "");
    EXPECT_EQ(damage.text(LineRole::Agio), "1.0");
}

TEST_F(OutChecks, CatalogPricesAndTheLastSalePrice)
{
    SalesOutDraft d = draft();
    d.lines = {line("G1", "1", "12"), line("G2", "1", "12")};
    // The sale price goes into the catalogue where none is set: G1's 0 becomes 12, while G2 keeps
    // its 10 although it is sold at 12.
    FillCatalogPrices(d, QStringLiteral("零售价"));
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(one("select Retail_Price from aMaterial where Material_ID='G1'")), 12);
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(one("select Retail_Price from aMaterial where Material_ID='G2'")), 10);
    ASSERT_EQ(write({"update aMaterial set Job_Price=0 where Material_ID='G1'"}), QString());
    // The title chooses which catalogue column is filled, and blanks around it do not matter.
    FillCatalogPrices(d, QStringLiteral(" 批发价 "));
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(one("select Job_Price from aMaterial where Material_ID='G1'")), 12);
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(one("select Job_Price from aMaterial where Material_ID='G2'")), 9);

    SalesOutSaver saver;
    SalesOutDraft s = sale();
    // The last price is looked up among saved sales, so one has to be in the database first.
    ASSERT_TRUE(saver.save(s).ok()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    DocLine l = line("G1", "1", "10");
    // The 9 of the earlier sale is noted in its own cell, and the price of 10 on the line stays as
    // it is.
    ApplyLastSalePrice(l, QStringLiteral("C1"), true);
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(l.text(LineRole::PriorPrice)), 9);
    EXPECT_EQ(l.text(LineRole::PriceBefore), "10");
    // With this setting the earlier price also replaces the line's price, so 10 becomes 9.
    SysPara.PriorPriceGet = QStringLiteral("Y");
    ApplyLastSalePrice(l, QStringLiteral("C1"), false);
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(l.text(LineRole::PriceBefore)), 9);
    SysPara.PriorPriceGet.clear();
}

TEST_F(OutChecks, RouteFiltersAndTheFirstLotsBatch)
{
    OutRouteEnv env;
    env.headerStoreShown = true;
    // The store field is shown but empty. That gives no filter at all, as opposed to an empty
    // filter, which would let the stock of all stores through.
    EXPECT_FALSE(OutStoreFilter(env).has_value()) << "请先选择仓库";
    env.headerStore = QStringLiteral("1");
    ASSERT_TRUE(OutStoreFilter(env).has_value());
    EXPECT_EQ(*OutStoreFilter(env), " and StorePos_ID = '1' ");
    const auto lot = OutFirstLotBatch(QStringLiteral("G1"), env, *OutStoreFilter(env));
    ASSERT_TRUE(lot.has_value());
    // Either of G1's batches will do; what matters is that one was found.
    EXPECT_TRUE(lot->first == "PA" || lot->first == "PB") << lot->first.toStdString();
    // Goods without a lot still give a result, with an empty batch, so callers can tell this from
    // a route that could not run.
    const auto none = OutFirstLotBatch(QStringLiteral("G9"), env, *OutStoreFilter(env));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->first, "");
    SysPara.OutRidByClient = QStringLiteral("Y");
    env.outKind = QLatin1Char('Y');
    // The quote must come out doubled, or the name would end the SQL string too early.
    env.client = QStringLiteral("O'C");
    EXPECT_EQ(OutClientHistoryFilter(env), " and List_No in (Select OutList_No from aOutMemo where Client_ID2 = 'O''C') ");
    SysPara.OutRidByClient.clear();

    DocLine l;
    env.docTypeCode = QStringLiteral("4");
    // For a return the last argument decides: with true the catalogue's 5 is ignored and the
    // quantity is 1, with false the 5 is taken.
    OutDefaultQty(l, QStringLiteral("5"), env, true);
    EXPECT_EQ(l.text(LineRole::Num), "1") << "a return takes no catalogue quantity";
    // Emptied so that the second call starts from the same blank quantity as the first.
    l.set(LineRole::Num, QString());
    OutDefaultQty(l, QStringLiteral("5"), env, false);
    EXPECT_EQ(l.text(LineRole::Num), TMVarsFormat::FormatNum(5.0));
}

TEST_F(OutChecks, ServiceStoreIsMadeOncePerUnit)
{
    const auto first = OutServiceStore();
    // The second call must find the store that the first one made; the count below proves that no
    // second row was added.
    const auto second = OutServiceStore();
    EXPECT_EQ(first.first, "-1");
    EXPECT_EQ(first.second, "服务仓库");
    EXPECT_EQ(second, first);
    EXPECT_EQ(count("select count(*) from aStorePos where ComUnit_ID='01' and StorePos_Abbr='FWCK'"), 1);
    // The store belongs to a unit, so another unit gets its own row under the same number -1. The
    // quote in the unit's code checks that it is escaped both when reading and when inserting.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("O'2");
    EXPECT_EQ(OutServiceStore().first, "-1");
    EXPECT_EQ(count("select count(*) from aStorePos where StorePos_ID=-1"), 2);
    // The current unit is a global, and later tests write their rows for unit 01.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
}

}  // namespace PRADOMI_TEST_FILE
