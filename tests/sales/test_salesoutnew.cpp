// The defaults of a new sales-out from a fixed context, without a window or a database: each kind
// and parameter that changes a default, and what the window remembers of its last save.
#include <gtest/gtest.h>

#include <functional>

#include "sales/salesoutnew.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// Builds the context each case starts from. The held discount, transport mode, handler name and
// remark are filled while the flags that show them stay unset, so the plain sale also proves that
// a held value does not leak into a draft whose field is hidden.
SalesOutContext base()
{
    SalesOutContext c;
    // The log date and today must differ: a draft dated 10 March took the log date, one dated 12
    // March took today. With equal dates the dateLocked case could not fail.
    c.logDate = QDate(2008, 3, 10);
    c.today = QDate(2008, 3, 12);
    c.operatorName = QStringLiteral("操作员");
    c.nextOutNo = QStringLiteral("XS080310-001");
    c.heldTotalAgio = QStringLiteral("0.95");
    c.heldTrafficMode = QStringLiteral("3");
    c.lastOutName = QStringLiteral("王五");
    c.lastRemark = QStringLiteral("上次备注");
    // Client names by client id. The expected names are looked up here, so C1 gives 张三; a case
    // that uses another id and checks its name needs an entry added.
    c.clientNames = {{QStringLiteral("gr001"), QStringLiteral("普通个人客户")},
                     {QStringLiteral("matebad001"), QStringLiteral("商品报损")},
                     {QStringLiteral("C1"), QStringLiteral("张三")}};
    return c;
}

// Runs a table of cases: each changes a fresh base context, passes it to NewDraft and checks only
// the fields that its settings bear on. To cover a new default, add a row; the loop needs no
// change.
TEST(SalesOutNew, DefaultsOfANewSalesOutFromAFixedContext)
{
    // The setup edits the context in place, and expect sees the finished draft as const, so a
    // check cannot alter what is compared after it.
    struct Case {
        const char* what;
        std::function<void(SalesOutContext&)> setup;
        std::function<void(const SalesOutDraft&)> expect;
    };
    const Case cases[] = {
        {"a plain sale", [](SalesOutContext&) {},
         [](const SalesOutDraft& d) {
             EXPECT_EQ(d.mode, QLatin1Char('A'));
             EXPECT_EQ(d.storePosId, "1");
             EXPECT_EQ(d.amtModeId, "1");
             EXPECT_EQ(d.oBizTypeId, "2");
             EXPECT_EQ(d.outDate, QDate(2008, 3, 10));
             EXPECT_EQ(d.outBaseNo, "XS080310-001");
             EXPECT_EQ(d.clientTypeId, "");
             EXPECT_EQ(d.clientId2, "");
             EXPECT_EQ(d.getDays, "");
             EXPECT_EQ(d.totalOutAgio, "");
             // Empty although base() holds 王五 as the last name, because outNameShown is not set.
             EXPECT_EQ(d.outName, "");
             EXPECT_EQ(d.outRemark, "");
             EXPECT_EQ(d.trafficModeId, "");
         }},
        {"the last save's store, tax, type, date and client",
         [](SalesOutContext& c) {
             // Store, type, date and client all differ from what the plain sale yields (2 against
             // 1, 3 against 2, 9 March against 10 March, C1 against empty), so a remembered value
             // that was ignored would show.
             c.lastStore = "2";
             c.lastTax = "17";
             c.lastBizType = "3";
             c.lastOutDate = QDate(2008, 3, 9);
             c.lastClient = "C1";
         },
         [](const SalesOutDraft& d) {
             EXPECT_EQ(d.storePosId, "2");
             EXPECT_EQ(d.outTax, "17");
             EXPECT_EQ(d.oBizTypeId, "3");
             EXPECT_EQ(d.outDate, QDate(2008, 3, 9));
             EXPECT_EQ(d.clientId2, "C1");
             EXPECT_EQ(d.clientName, "张三");
         }},
        {"ViewSeller keeps the last client out", [](SalesOutContext& c) { c.lastClient = "C1"; c.viewSeller = true; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.clientId2, ""); }},
        {"StoreNull, NoOutNoIni", [](SalesOutContext& c) { c.storeNull = true; c.noOutNoIni = true; },
         [](const SalesOutDraft& d) {
             // Both are blank despite a value being at hand: the store would otherwise be 1, and
             // nextOutNo is filled in base().
             EXPECT_EQ(d.storePosId, "");
             EXPECT_EQ(d.outBaseNo, "");
         }},
        {"shown fields take their held values",
         [](SalesOutContext& c) {
             c.getDaysShown = c.totalAgioShown = c.outNameShown = c.trafficModeShown = true;
             c.autoRemarkOut = c.remarkShown = true;
         },
         [](const SalesOutDraft& d) {
             // No setup gives this 90; it is what a shown credit period gets when none was
             // entered. The next case enters 30 and keeps it.
             EXPECT_EQ(d.getDays, "90");
             EXPECT_EQ(d.totalOutAgio, "0.95");
             EXPECT_EQ(d.outName, "王五");
             EXPECT_EQ(d.outRemark, "上次备注");
             EXPECT_EQ(d.trafficModeId, "3");
         }},
        {"a typed credit period stays", [](SalesOutContext& c) { c.getDaysShown = true; c.getDays = "30"; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.getDays, "30"); }},
        {"HandleManIsOpr", [](SalesOutContext& c) { c.outNameShown = true; c.handleManIsOpr = true; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.outName, "操作员"); }},
        {"restriction WB dates today", [](SalesOutContext& c) { c.dateLocked = true; },
         [](const SalesOutDraft& d) {
             // The lock moves the date from 10 to 12 March, yet the number still carries 080310,
             // since it is taken from nextOutNo and not rebuilt from the new date.
             EXPECT_EQ(d.outDate, QDate(2008, 3, 12));
             EXPECT_EQ(d.outBaseNo, "XS080310-001") << "the preview stays the one of the first date";
         }},
        {"a sale's client type as last saved, a branch type becomes 01",
         [](SalesOutContext& c) { c.clientTypeShown = true; c.savedClientType = "04\n"; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.clientTypeId, "01"); }},
        {"a sale's client type as last saved", [](SalesOutContext& c) { c.clientTypeShown = true; c.savedClientType = "03"; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.clientTypeId, "03"); }},
        {"a shown empty client type is 01", [](SalesOutContext& c) { c.clientTypeShown = true; c.docTypeCode = "4"; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.clientTypeId, "01"); }},
        {"distribution: branch type, wholesale", [](SalesOutContext& c) { c.outKind = 'D'; c.docTypeCode = "5"; c.bizTypeShown = true; },
         [](const SalesOutDraft& d) {
             // Contrast with the plain sale, where the client type stays empty and the business
             // type is 2.
             EXPECT_EQ(d.clientTypeId, "02");
             EXPECT_EQ(d.oBizTypeId, "1");
         }},
        {"JobPriceSale", [](SalesOutContext& c) { c.jobPriceSale = true; c.lastBizType = "2"; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.oBizTypeId, "1"); }},
        {"return", [](SalesOutContext& c) { c.outKind = 'Y'; c.docTypeCode = "4"; c.jobPriceSale = true; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.oBizTypeId, "5"); }},
        {"HideClient: the walk-in client", [](SalesOutContext& c) { c.hideClient = true; c.lastClient = "C1"; },
         [](const SalesOutDraft& d) {
             // The remembered C1 loses to gr001, and the name follows the new id through
             // clientNames.
             EXPECT_EQ(d.clientTypeId, "01");
             EXPECT_EQ(d.clientId2, "gr001");
             EXPECT_EQ(d.clientName, "普通个人客户");
         }},
        {"HideClient leaves a transfer's client", [](SalesOutContext& c) { c.hideClient = true; c.outKind = 'K'; c.docTypeCode = "2"; },
         [](const SalesOutDraft& d) { EXPECT_EQ(d.clientId2, ""); }},
        {"damage: the damage client by the goods word",
         [](SalesOutContext& c) { c.docTypeCode = "3"; c.outKind = 'B'; c.goodsTitle = "药品"; },
         [](const SalesOutDraft& d) {
             // The table holds 商品报损 for this id; with the goods title 药品 the draft's name starts
             // with that word instead.
             EXPECT_EQ(d.clientId2, "matebad001");
             EXPECT_EQ(d.clientName, "药品报损");
         }},
        {"a client preset by the opener stays", [](SalesOutContext& c) { c.client = "C1"; c.clientType = "03"; },
         [](const SalesOutDraft& d) {
             // Neither the id nor the type is replaced by a default, and the name is still filled
             // in from the id.
             EXPECT_EQ(d.clientId2, "C1");
             EXPECT_EQ(d.clientTypeId, "03");
             EXPECT_EQ(d.clientName, "张三");
         }},
        {"simple mode names the last client by its typed name",
         [](SalesOutContext& c) { c.simple = true; c.lastClient = "C1"; c.hideClient = true; },
         [](const SalesOutDraft& d) {
             // Id and name come from different sources here: hideClient sets the id to gr001,
             // while the name is that of lastClient C1. Deriving one from the other would break
             // this case.
             EXPECT_EQ(d.clientId2, "gr001");
             EXPECT_EQ(d.clientName, "张三") << "the typed name box keeps the remembered client's name";
         }},
    };
    for (const Case& c : cases) {
        // Adds the case name to failure messages, which would otherwise point only at a line
        // inside a lambda.
        SCOPED_TRACE(c.what);
        // A new context per round keeps one case's flags out of the next, so the order of the rows
        // does not matter.
        SalesOutContext ctx = base();
        c.setup(ctx);
        const SalesOutDraft d = NewDraft(ctx);
        c.expect(d);
        // Calls NewDraft again on the same context; a number used up or advanced by the first call
        // would differ here. Only the number is compared.
        EXPECT_EQ(NewDraft(ctx).outBaseNo, d.outBaseNo) << "the same context, the same draft";
    }
}

}  // namespace PRADOMI_TEST_FILE
