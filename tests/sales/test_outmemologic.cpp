// The sales-out window's logic without the window: a stored document mapped to a draft on reopening,
// the steps a mode and a loaded document take on the controls, and where Enter goes in the header.
#include "outlinefixture.h"

#include "sales/reopenoutmemo.h"

#include "sales/outheader.h"
#include "sales/outmemoloader.h"
#include "sales/outreopen.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// No sales-out window is built in these tests. They call the functions behind it directly and
// compare what comes back, with the database under them for the stored document and the scanned
// codes.
class OutMemoLogic : public OutLineDb {};

TEST_F(OutMemoLogic, AStoredDocumentBecomesTheReopenedDraftsHeader)
{
    const QString no = saveDoc(sale());
    // Each field gets a value of its own, so two fields swapped in the mapping would show.
    // Contract and reservation number are both filled on purpose, to see which one wins.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Pact_No = 'HT1', Hold_No = 'YL1', Invoice_No = 'FP9', Out_Name = '经手人', "
                                    "Audit_State = 'U', Audit_Man = '审核人', Audit_Date = '2008-03-11', Chk_Man = '质检', "
                                    "Check_Man = '复核', Receive_Man = '收货人', Co_Seller = '业务员', Car_No = '京A1', "
                                    "MediFlow_Code = 'JG1' where OutBase_No = '%1'")
                         .arg(no)}),
              QString());
    // A lean list's row: the key only.
    const QVariantMap listed{{QStringLiteral("OutBase_No"), no},
                             {QStringLiteral("Order_ID"), one(QStringLiteral("select Order_ID from aOutMemo where OutBase_No = '%1' "
                                                                            "and RowNo = 1").arg(no))}};
    // The row passed in holds just the two keys, so everything checked below has to be read from
    // the database. The same row therefore serves again after the second update.
    const OutSavedHead head = OutReadSavedHeader(QStringLiteral("01"), listed);
    const SalesOutDraft& d = head.draft;
    EXPECT_EQ(d.outBaseNo, no);
    EXPECT_EQ(d.docTypeCode, "1");
    EXPECT_EQ(head.kindName, one(QStringLiteral("select oBillType_Name from V_aOutMemo where OutBase_No = '%1' and RowNo = 1").arg(no)));
    EXPECT_EQ(d.outDate, QDate(2008, 3, 10));
    EXPECT_EQ(d.paperLabel + d.paperNo, "预留单号YL1") << "of a contract and a reservation the reservation is shown";
    EXPECT_TRUE(d.paperPanelVisible);
    // The state U becomes index 1 of the audit box; the null state further down becomes index 2.
    EXPECT_EQ(d.auditStateIndex, 1);
    EXPECT_EQ(d.auditMan + "|" + d.auditDate, "审核人|2008-03-11");
    // The remark 备注 isn't part of the update above, so it comes from the draft that sale() built
    // and saveDoc stored.
    EXPECT_EQ(QStringList({d.invoiceNo, d.outName, d.chkMan, d.checkMan2, d.receiveMan, d.coSeller, d.carNo, d.mediFlowCode, d.outRemark}),
              QStringList({"FP9", "经手人", "质检", "复核", "收货人", "业务员", "京A1", "JG1", "备注"}));

    // No paper, no audit: nothing to show for them.
    ASSERT_EQ(write({QStringLiteral("update aOutMemo set Pact_No = null, Hold_No = null, Audit_State = null where OutBase_No = '%1'")
                         .arg(no)}),
              QString());
    const SalesOutDraft plain = OutReadSavedHeader(QStringLiteral("01"), listed).draft;
    EXPECT_FALSE(plain.paperPanelVisible);
    EXPECT_EQ(plain.paperNo, "");
    EXPECT_EQ(plain.auditStateIndex, 2);
    // The grid of a return is laid out as the return opener's.
    EXPECT_EQ(OutKindLetterOf(QStringLiteral("4")), QLatin1Char('Y'));
    EXPECT_EQ(OutKindLetterOf(QString()), QLatin1Char('N'));
}

// The order of a mode's steps carries its meaning: the header lock comes before the controls a
// modification opens again, or it would close them.
TEST_F(OutMemoLogic, ModeStepsOpenAgainWhatTheHeaderLockClosed)
{
    // Gives the position of the first step with this kind and name, or -1 when there is none.
    // Comparing positions is how the test sees the order of the steps.
    const auto stepOf = [](const OutReopenSetup& s, OutControlStep::Kind kind, const QString& name) {
        for (int i = 0; i < s.steps.size(); ++i)
            if (s.steps[i].kind == kind && s.steps[i].name == name)
                return i;
        return -1;
    };
    for (const char mode : {'E', 'Q'}) {
        const OutReopenSetup s = OutReopenModeSetup(QLatin1Char(mode), QStringLiteral("销售出库"), false);
        const int lock = stepOf(s, OutControlStep::LockFields, QString());
        // Has to be asserted first: with a lock position of -1, any ePaper_No step would pass the
        // comparison on the next line.
        ASSERT_GE(lock, 0) << mode;
        EXPECT_GT(stepOf(s, OutControlStep::Enable, QStringLiteral("ePaper_No")), lock) << mode;
        EXPECT_EQ(stepOf(s, OutControlStep::Show, QStringLiteral("NInvoiceNum")), -1) << mode;
    }
    EXPECT_TRUE(OutReopenModeSetup(QLatin1Char('Q'), QString(), false).realAmtFirst);
    // The received amount of a special-fields change follows the right WF.
    const OutReopenSetup f = OutReopenModeSetup(QLatin1Char('F'), QStringLiteral("销售出库"), false);
    EXPECT_EQ(f.title, "修改销售出库 特殊项(付款方式、出库日期...)");
    const int real = stepOf(f, OutControlStep::Enable, QStringLiteral("eOReal_Amt"));
    ASSERT_GE(real, 0);
    // The right travels with the step, so whoever carries the steps out has to look at it before
    // opening the field.
    EXPECT_EQ(f.steps[real].right, "WF");

    // A card payment fixes the client and the member card; a kind without a client fixes its boxes.
    OutMemoLoaded loaded;
    // Only the card payment is set on the loaded document; the rest keeps its defaults. The
    // operator's side adds mode E and the fixed date.
    loaded.cardPayment = true;
    OutSavedFacts facts;
    facts.mode = QLatin1Char('E');
    facts.dateFixed = true;
    QStringList got;
    for (const OutControlStep& s : OutSavedDocumentSteps(loaded, facts))
        got << QStringLiteral("%1:%2=%3").arg(int(s.kind)).arg(s.name).arg(int(s.on));
    // Each step is written as kind:name=on, with the kind as its number. So 2:eLeaguer_Card=1 is a
    // step of kind 2 switched on. The joined text fixes the order of the steps too, and
    // renumbering OutControlStep::Kind would change it.
    EXPECT_EQ(got.join(' '), "0:eClient_ID2=0 0:eClientType_ID=0 2:eLeaguer_Card=1 0:eStorePos_ID=0 0:eStorePos_ID2=0 0:eOut_Date=0");
}

TEST_F(OutMemoLogic, EnterAlongTheHeaderAsOneTable)
{
    struct Case {
        const char* from;
        // The fields taken as visible for this case; an empty list means none of the others is.
        QStringList shown;
        // An empty target means that the function names no field to go to, which differs from the
        // grid's own marker.
        QString want;
        bool pos = false;
        bool sellerFromStuff = false;
    };
    const QStringList all{"eStorePos_ID", "eClientType_ID", "eLeaguer_Card", "eInvoice_No", "eStorePos_ID2", "eClient_ID2",
                          "eAmtMode_ID", "eoBizType_ID", "eCo_Seller", "eTotalOut_Agio", "eTraffic_Fee"};
    const QString grid = QString::fromLatin1(OutEnterGrid);
    // From eStorePos_ID with all fields shown, Enter goes to eLeaguer_Card although eClientType_ID
    // is shown as well. Without the card it goes to eClientType_ID, then to eStorePos_ID2. With
    // nothing shown it has no target, unless pos is set, which sends it to the grid.
    const QList<Case> cases{
        {"eOut_Date", all, "eStorePos_ID"},
        {"eOut_Date", {"eInvoice_No"}, "eInvoice_No"},
        {"eStorePos_ID", all, "eLeaguer_Card"},
        {"eStorePos_ID", {"eClientType_ID", "eInvoice_No"}, "eClientType_ID"},
        {"eStorePos_ID", {"eStorePos_ID2", "eClient_ID2"}, "eStorePos_ID2"},
        {"eStorePos_ID", {}, ""},
        {"eStorePos_ID", {}, grid, true},
        {"eClientType_ID", {}, ""},
        {"eInvoice_No", {}, grid},
        {"eAmtMode_ID", all, "eoBizType_ID"},
        {"eClient_ID2", all, "eCo_Seller", false, true},
        {"eClient_ID2", {"eCo_Seller"}, "", false, false},
        {"eTrafficMode_ID", {}, "eTrafficMode_ID"},
        {"eCo_Seller", {"eAmtMode_ID"}, "eAmtMode_ID"},
        {"eEndBalance", {}, "eOReal_Amt"},
        {"eAmt", {}, ""},
        {"eRemark_Unknown", all, ""},
    };
    // From eClient_ID2 the shown eCo_Seller is reached when sellerFromStuff is set and not
    // otherwise. eTrafficMode_ID names itself, and eEndBalance leads to eOReal_Amt even with
    // nothing listed as shown.
    for (const Case& c : cases) {
        OutHeaderEnterState s;
        s.shown = [&c](const QString& n) { return c.shown.contains(n); };
        // Every field counts as enabled, so visibility and the two flags alone decide the target.
        s.enabled = [](const QString&) { return true; };
        s.pos = c.pos;
        s.sellerFromStuff = c.sellerFromStuff;
        EXPECT_EQ(OutHeaderEnterTarget(QString::fromLatin1(c.from), s), c.want) << c.from << " " << c.shown.join(',').toStdString();
    }
}

TEST_F(OutMemoLogic, AScannedCodeAsOneTable)
{
    // These three parameters are switched off so that the store and batch of a scan follow from
    // the case's own columns.
    SysPara.MutiStoreOut = QStringLiteral("N");
    SysPara.Need_InAudit = QStringLiteral("N");
    SysPara.OutRidByClient = QStringLiteral("N");
    // G1 and G3 get bar codes to scan, and G3's lots lose their batch number, which gives the
    // table its goods without a batch.
    ASSERT_EQ(write({"update aMaterial set Bar_No = '6901' where Material_ID = 'G1'",
                     "update aMaterial set Bar_No = '6903' where Material_ID = 'G3'",
                     "update aAuditor set Batch_No = '' where Material_ID = 'G3'"}),
              QString());
    struct Case {
        const char* what;
        const char* code;
        bool byBatch;
        const char* headerStore;
        const char* lineStore;
        OutScan::Step step;
        QString cells;  // goods|batch|store after the scan
        QString message = {};
    };
    // In the last two cases the header store is 2. A line without a store takes it and ends as
    // G1||2, while a line that already has store 1 keeps it and ends as G1||1.
    const QList<Case> cases{
        {"an unknown code changes nothing", "9999", false, "1", "", OutScan::Unknown, "||"},
        {"by batch the header store is asked for", "6901", true, "", "", OutScan::NeedStore, "||"},
        {"goods without a batch keep the empty batch", "6903", true, "1", "", OutScan::NoBatch, "||",
         "维C(G3)无批号(在当前仓库或客户下)！"},
        {"by batch the first lot's batch", "6901", true, "1", "", OutScan::Filled, "G1|P|1"},
        {"the header store for a line without one", "6901", false, "2", "", OutScan::Filled, "G1||2"},
        {"a line's own store stays", "6901", false, "2", "1", OutScan::Filled, "G1||1"},
    };
    for (const Case& c : cases) {
        OutRouteEnv env;
        env.headerStore = QString::fromUtf8(c.headerStore);
        // The line starts with nothing but its store, so any goods code or batch found afterwards
        // was put there by the scan.
        DocLine l;
        l.set(LineRole::StoreId, QString::fromUtf8(c.lineStore));
        const OutScan got = OutScanLine(l, QString::fromUtf8(c.code), false, c.byBatch, env);
        EXPECT_EQ(got.step, c.step) << c.what;
        EXPECT_EQ(got.message, c.message) << c.what;
        // A scan that isn't filled counts as having no store in the comparison, whatever the line
        // holds.
        const QString store = c.step == OutScan::Filled ? l.text(LineRole::StoreId) : QString();
        // The batch is cut to its first character, so the table needs just the P and not the full
        // number of the lot.
        EXPECT_EQ(l.text(LineRole::GoodsId) + "|" + l.text(LineRole::BatchNo).left(1) + "|" + store, c.cells) << c.what;
        if (c.step == OutScan::Filled)
            EXPECT_FALSE(l.text(LineRole::RemainNum).isEmpty()) << c.what << ": the stock in the line's store";
    }
    EXPECT_EQ(msgs.texts(), QStringList()) << "the table's refusals are the caller's to show";
}

TEST_F(OutMemoLogic, WhatAPrintButtonPrintsAndWhoMayZeroADocument)
{
    // In mode E the last argument wins over the first number, and its blanks are trimmed: XS1
    // gives way to XS9.
    EXPECT_EQ(OutPrintNumber(QLatin1Char('E'), "XS1", "50", " XS9 ").no, "XS9");
    const OutPrintTarget fresh = OutPrintNumber(QLatin1Char('A'), "XS2", "50", QString());
    // With the last argument empty, the new document's own number and amount are printed.
    EXPECT_EQ(fresh.no + "|" + fresh.amount, "XS2|50");
    // The same two flags that refuse OP1 let ADMIN through, and OP1 is let through once the last
    // flag is true. In mode A even ADMIN isn't offered it.
    EXPECT_TRUE(OutZeroOffered(QLatin1Char('E'), "ADMIN", true, false));
    EXPECT_FALSE(OutZeroOffered(QLatin1Char('E'), "OP1", true, false)) << "held stock shown and no stock below zero";
    EXPECT_TRUE(OutZeroOffered(QLatin1Char('E'), "OP1", true, true));
    EXPECT_FALSE(OutZeroOffered(QLatin1Char('A'), "ADMIN", false, false));
}

class OutMemoModeMenus : public ShownOutMemoDb {};

// The modes hide and show the grid menu's items as they do the buttons.
TEST_F(OutMemoModeMenus, TheModesHideTheGridMenusItems)
{
    const QString no = saveLine("G2", "1");
    struct Case {
        char mode;
        bool position, help;
    };
    for (const Case c : {Case{'0', false, false}, Case{'V', false, false}, Case{'E', true, true}}) {
        // The checks sit in a callback, so a window that never showed would pass unnoticed without
        // this flag.
        bool seen = false;
        onShow = [&](TOutMemo_F* f) {
            seen = true;
            EXPECT_EQ(shown(f, "NPosition"), c.position) << c.mode;
            EXPECT_EQ(shown(f, "NHelp"), c.help) << c.mode;
        };
        // The callback is set beforehand because it looks at the menu items while this call has
        // the window open.
        sales::ReopenOutMemo(shared::ReopenSource::fromRow(rowOf(no)), QLatin1Char(c.mode));
        EXPECT_TRUE(seen) << c.mode;
    }
}

}  // namespace PRADOMI_TEST_FILE
