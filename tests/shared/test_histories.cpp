// The history lists and document pickers: columns by price right, audit conditions, the picker kind,
// and the lists run on the full schema.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <functional>

#include "core/picker/tpopcode_f.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/histories.h"
#include "support/formdriver.h"
#include "support/schemadatabase.h"
#include "pickers_fixture.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// G1 in unit "01": stock-in from supplier S1 in store 1 (audited, 2026) and store 2 (not audited,
// 2025), a zero line; outbound to client C1 from store 1 (audited, 2026) and store 2 (not audited,
// 2025), a zero line. Unit "02" holds a line of each.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G1', '阿司匹林', 'ASPL', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Unit_Price, Audit_State, "
    "Supplier_Com, In_Date) values ('01', 1, 'RK1', 'G1', 1, 10, 5, 'V', 'S1', '2026-03-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Unit_Price, "
    "Supplier_Com, In_Date) values ('01', 2, 'RK2', 'G1', 2, 4, 4, 'S1', '2025-06-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Unit_Price, Audit_State, "
    "Supplier_Com, In_Date) values ('01', 3, 'RK3', 'G1', 1, 0, 5, 'V', 'S1', '2026-03-02')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Unit_Price, Audit_State, "
    "Supplier_Com, In_Date) values ('02', 4, 'RK4', 'G1', 1, 7, 5, 'V', 'S1', '2026-03-01')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date) values ('01', 1, 'CK1', 'G1', 1, 2, 9, 'V', 'C1', '2026-04-01')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Client_ID2, PerOut_Date) values ('01', 2, 'CK2', 'G1', 2, 3, 9, 'C1', '2025-05-01')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date) values ('01', 3, 'CK3', 'G1', 1, 0, 9, 'V', 'C1', '2026-04-02')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date) values ('02', 4, 'CK4', 'G1', 1, 1, 9, 'V', 'C1', '2026-04-01')",
    "insert into aInDent (ComUnit_ID, List_No, InDent_No, Material_ID, In_Num, Unit_Price) values ('01', 1, 'DD1', 'G1', 3, 5)",
    "insert into aOutPrice (ComUnit_ID, List_No, Price_No, Material_ID, Price_Num, UnitPrice) values ('01', 1, 'BJ1', 'G1', 3, 8)",
    "insert into aCheck (ComUnit_ID, List_No, Chk_No, Material_ID, StorePos_ID, Remain_Num, Chk_Num) values ('01', 1, 'PD1', 'G1', 1, 5, 4)",
    "insert into cBalanceMode (BalanceMode_ID, BalanceMode_Name) values ('1', '现金')",
};

// Written to be appended to a where clause that already holds a condition, hence the leading
// "and"; the outer blanks keep it from running into the text around it.
const QString kG1 = QStringLiteral(" and Material_ID='G1' ");

// The titles set here come back inside the expected captions, and 01 is the unit whose lines the
// row counts rest on. Price rights and audit flags keep the defaults of PickEnv, so a test
// switches on what it needs in its own copy.
PickEnv context(bool fb = true)
{
    PickEnv c;
    c.firebird = fb;
    c.goodsTitle = QStringLiteral("商品");
    c.originTitle = QStringLiteral("产地");
    c.agioTitle = QStringLiteral("折扣率");
    c.unit = QStringLiteral("01");
    return c;
}

} // namespace

// The row counts expected by these tests are worked out from kRows, so a line added there for one
// list can shift the count of another.
class Histories : public PickerDatabaseTest {
protected:
    Histories() : PickerDatabaseTest(kRows) {}
};

// Every list: columns and captions by price right, search column, kind, the unit quoted per dialect,
// and the rows of the Firebird text on the fixture (the repair and clinic views: text only).
TEST_F(Histories, ListsByRightAndParameter)
{
    using Build = std::function<PickerSql(const QString&, const PickEnv&)>;
    // One list under one set of rights: the builder, the flags it is given and what must come out.
    // The same case runs for both dialects, so the expectations may not depend on the dialect.
    struct Case {
        const char* name;
        Build build;
        // The audit value goes into both needAudit and needInAudit, so a case need not say which
        // of the two its list reads.
        bool p1, p2, audit;
        int cols, search;
        QString kind;      // null: crKind left unchanged
        QString priceCol;  // the price column shown only with the right (empty: none)
        bool unit;         // limited to the current unit
        int rows;          // -1: not run here
        // Cases replace the default to add a store, to filter on another column, or to pass no
        // filter at all; with no filter the check that the statement contains it holds trivially.
        QString filter = kG1;
    };
    // Wraps builders that take just a filter and an environment. Those with another signature,
    // such as PickCarFixSql with its column number, are adapted by a lambda in the table.
    const auto pick = [](auto f) { return Build(f); };
    // Worked counts: "in P1" finds RK1 and RK2, since RK3 has quantity 0 and RK4 belongs to unit
    // 02; the audit leaves RK1. The document picker keeps zero lines, so it finds RK1 to RK3, and
    // RK1 and RK3 under the audit. The service list likewise counts CK3 and reaches 3. Some cases
    // grant the wrong right on purpose: "indent" has p2 but stays at 7 columns, because In_Amt
    // hangs on p1.
    const QList<Case> cases = {
        {"indent P1", pick(ListInDentHisSql), true, false, false, 9, 4, {}, "In_Amt", true, 1},
        {"indent", pick(ListInDentHisSql), false, true, false, 7, 4, {}, {}, true, 1},
        {"in P1", pick(ListInHisSql), true, false, false, 15, 2, {}, "In_Amt", true, 2},
        {"in audited", pick(ListInHisSql), false, false, true, 13, 2, {}, {}, true, 1},
        {"in store", pick(ListInHisSql), false, false, false, 13, 2, "InHis", {}, true, 1, kG1 + " and StorePos_ID='1' "},
        {"out P2", pick(ListOutHisSql), false, true, false, 14, 2, {}, "CurOut_Amt", true, 2},
        {"out audited", pick(ListOutHisSql), true, false, true, 12, 2, {}, {}, true, 1},
        {"out store", pick(ListOutHisSql), false, false, false, 12, 2, "OutHis", {}, true, 1, kG1 + " and OStorePos_ID='2' "},
        {"sell price P2", pick(ListSellPriceHisSql), false, true, false, 11, 4, "SellPriceHis", "Out_Agio", true, 2},
        {"sell price audited", pick(ListSellPriceHisSql), false, false, true, 7, 4, "SellPriceHis", {}, true, 1},
        {"in price P1", pick(ListInPriceHisSql), true, false, false, 10, 4, {}, "Unit_Price", true, 2},
        {"in price", pick(ListInPriceHisSql), false, false, true, 7, 4, {}, {}, true, 1},
        {"service P2", pick(ListServiceHisSql), false, true, false, 5, 3, {}, "CurOut_Amt", true, 3},
        {"service", pick(ListServiceHisSql), true, false, false, 4, 3, {}, {}, true, 3},
        {"quote P2", pick(ListQuoteHisSql), false, true, false, 11, 4, {}, "Sum_Amt", true, 1},
        {"quote", pick(ListQuoteHisSql), true, false, false, 9, 4, {}, {}, true, 1},
        {"repair", pick(ListRepairHisSql), true, true, false, 10, 4, {}, {}, false, -1, " and Car_No='A1' "},
        {"check", pick(ListChkHisSql), true, true, false, 8, 4, {}, {}, true, 1},
        {"in doc audited", pick(PickInWareDocSql), false, false, true, 14, 3, {}, {}, false, 2, " and ComUnit_ID = '01' "},
        {"in doc", pick(PickInWareDocSql), false, false, false, 14, 3, {}, {}, false, 3, " and ComUnit_ID = '01' "},
        {"medical record", pick(PickMedicalRecordSql), false, false, false, 11, 6, {}, {}, true, -1, {}},
        {"car fix by plate", [](const QString& f, const PickEnv& c) { return PickCarFixSql(f, 4, c); },
         false, false, false, 12, 4, {}, {}, false, -1, {}},
        {"car fix", [](const QString& f, const PickEnv& c) { return PickCarFixSql(f, 3, c); },
         false, false, false, 12, 3, {}, {}, false, -1, {}},
        {"car no", pick(PickCarNoSql), false, false, false, 7, 1, {}, {}, true, -1, {}},
        {"fix mode", [](const QString&, const PickEnv&) { return PickFixModeSql(); },
         false, false, false, 2, 1, "cFixMode", {}, false, -1, {}},
        {"balance mode", [](const QString&, const PickEnv&) { return PickBalanceModeSql(); },
         false, false, false, 2, 1, "cBalanceMode", {}, false, 1, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The text is checked for both dialects, but the fixture database runs the Firebird one
        // alone.
        for (const bool fb : {true, false}) {
            PickEnv c = context(fb);
            c.p1 = k.p1;
            c.p2 = k.p2;
            c.needAudit = c.needInAudit = k.audit;
            const PickerSql p = k.build(k.filter, c);
            // Fatal on purpose: with a wrong column count the checks on captions and columns below
            // would say little.
            ASSERT_EQ(p.fields.size(), k.cols);
            EXPECT_EQ(p.captions.size(), k.cols);
            EXPECT_EQ(p.searchCol, k.search);
            EXPECT_EQ(p.kind, k.kind);
            // Qt treats a null and an empty string as equal, so the comparison above cannot tell
            // "leave crKind alone" from "set it to empty". This line can.
            EXPECT_EQ(p.kind.isNull(), k.kind.isNull());
            // The match is case-sensitive: cFixMode and cBalanceMode set the mark, while InHis,
            // OutHis and SellPriceHis do not.
            EXPECT_EQ(p.ex, k.kind.startsWith('c'));
            EXPECT_TRUE(p.sql.contains(k.filter));
            // Compared with the flag, so a unit condition where none belongs fails as well. The
            // document picker's filter is spelled with blanks around the equals sign and therefore
            // does not count as one.
            EXPECT_EQ(p.sql.contains(QStringLiteral("ComUnit_ID=") + quoteSqlLiteral("01", fb)), k.unit);
            if (!k.priceCol.isEmpty()) {
                EXPECT_TRUE(p.fields.contains(k.priceCol));
                // The same list is built again with both rights taken away, which shows that the
                // column hangs on the right and is not simply always there.
                PickEnv none = c;
                none.p1 = none.p2 = false;
                const PickerSql q = k.build(k.filter, none);
                EXPECT_FALSE(q.fields.contains(k.priceCol));
                // The column name may stay in the statement if it reads "select *" somewhere;
                // otherwise hiding the field while still querying it would fail here.
                EXPECT_FALSE(q.sql.contains(k.priceCol) && !q.sql.contains(QLatin1String("select *")));
            }
            // The statement is attached to the failure message, because a wrong count alone does
            // not tell which condition went astray.
            if (fb && k.rows >= 0)
                EXPECT_EQ(sqlrows::rows(db, p.sql).size(), k.rows) << qPrintable(p.sql);
        }
    }
    // A unit holding a quote stays one literal and finds nothing.
    PickEnv odd = context();
    // Pasted in raw, this would read ComUnit_ID='0' or '1'='1' and the second half would be true
    // for every line. With the quotes doubled it is one odd unit number that matches no row.
    odd.unit = QStringLiteral("0' or '1'='1");
    EXPECT_EQ(sqlrows::rows(db, ListOutHisSql(kG1, odd).sql).size(), 0);
    // The captions that follow the parameters.
    const PickEnv c = context();
    // The goods title 商品 is joined with 名称; the origin and discount titles are used as they stand.
    EXPECT_EQ(ListInHisSql(kG1, c).captions.first(), QStringLiteral("商品名称"));
    EXPECT_EQ(ListOutHisSql(kG1, c).captions.value(2), QStringLiteral("产地"));
    EXPECT_EQ(ListQuoteHisSql(kG1, c).captions.value(4), QStringLiteral("折扣率"));
    // Without the purchase-price right the price history is ordered by quantity.
    EXPECT_TRUE(ListInPriceHisSql(kG1, c).sql.endsWith(QLatin1String(" order by In_Num ")));
    // endsWith also pins the place of the order clause: it has to follow the filter, or the
    // statement would not parse.
    PickEnv p1 = c;
    p1.p1 = true;
    EXPECT_TRUE(ListInPriceHisSql(kG1, p1).sql.endsWith(QLatin1String(" order by Unit_Price ")));
    // The selling-price history takes 'V' or 通过 under the audit, the outbound history only 通过.
    PickEnv audit = c;
    // Only needAudit is switched on here, so both lists below must take their audit condition from
    // that flag.
    audit.needAudit = true;
    EXPECT_TRUE(ListSellPriceHisSql(kG1, audit).sql.contains(QStringLiteral(" and (Audit_State='V' or Audit_State='通过') ")));
    EXPECT_TRUE(ListOutHisSql(kG1, audit).sql.contains(QStringLiteral(" and Audit_State='通过' ")));
    EXPECT_TRUE(PickCarNoSql({}, c).sql.contains(QLatin1String(" and Car_No<>'' ")));
    // The number passed to PickCarFixSql is the search column, and it picks the sort order too: 4
    // sorts by plate, 3 by repair number.
    EXPECT_TRUE(PickCarFixSql({}, 4, c).sql.endsWith(QLatin1String(" order by Car_No ")));
    EXPECT_TRUE(PickCarFixSql({}, 3, c).sql.endsWith(QLatin1String(" order by Fix_No ")));
}

// A store filter marks the list so that "显示所有" widens it to every store; without one the kind
// the caller set stays.
TEST_F(Histories, StoreFilterMarksTheList)
{
    ScriptedMessages msgs;
    FormDriver d;
    int before = -1, after = -1;
    QString kind;  // the picker clears crKind as it closes
    // The handler is set before the list is opened, since the opening call does not return until
    // the modal window closes. It therefore has to end with reject().
    d.whenModal<TPopCode_F>([&](TPopCode_F* w) {
        kind = CodeResult.crKind;
        before = w->RowCount();
        // The click should drop the store condition but keep the goods and the unit: RK1 alone at
        // first, then RK1 and RK2, with RK3 still left out for its zero quantity.
        w->cbViewAll->click();
        after = w->RowCount();
        w->reject();
    });
    // A recognisable earlier value shows whether the list replaced the kind or left it alone.
    CodeResult.crKind = QStringLiteral("Earlier");
    CodeResult.crFields = QStringList{"*", "入库历史"};
    ListInHis({}, kG1 + " and StorePos_ID='1' ");
    EXPECT_EQ(kind, QStringLiteral("InHis"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 2);

    CodeResult.crKind = QStringLiteral("Earlier");
    CodeResult.crFields = QStringList{"*", "出库历史"};
    d.whenModal<TPopCode_F>([&](TPopCode_F* w) {
        kind = CodeResult.crKind;
        before = w->RowCount();
        w->reject();
    });
    // No store in the filter, so CK1 from store 1 and CK2 from store 2 are both listed from the
    // start.
    ListOutHis({}, kG1);
    EXPECT_EQ(kind, QStringLiteral("Earlier"));
    EXPECT_EQ(before, 2);
    // Closing by reject() hands back no row, and the "*" placed in the first field before the call
    // is gone too.
    EXPECT_TRUE(CodeResult.crFields.value(0).isEmpty());
}

// The client and supplier history popups keep their kind on these lists; "年度" narrows to the year.
TEST_F(Histories, YearBoxNarrowsTheHistory)
{
    ScriptedMessages msgs;
    FormDriver d;
    struct Case {
        QString kind;
        std::function<void()> open;
        int year, all, inYear;
    };
    // Client C1 has CK1 in 2026 and CK2 in 2025, so 2026 leaves one line; supplier S1 has RK2
    // alone in 2025. The selling-price list brings its own kind, SellPriceHis, in place of
    // ClientHis, and there the year box leaves both lines standing.
    const QList<Case> cases = {
        {"ClientHis", [] { ListOutHis({}, QStringLiteral(" and Client_ID2='C1' ")); }, 2026, 2, 1},
        {"SupplierHis", [] { ListInHis({}, QStringLiteral(" and Supplier_Com='S1' ")); }, 2025, 2, 1},
        {"ClientHis", [] { ListSellPriceHis({}, QStringLiteral(" and Client_ID2='C1' ")); }, 2026, 2, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(qPrintable(k.kind));
        int all = -1, inYear = -1;
        d.whenModal<TPopCode_F>([&](TPopCode_F* w) {
            all = w->RowCount();
            // The year goes in before the box is clicked, so that the click filters by the year of
            // the case and not by whatever the spin box started with.
            w->eYear->setValue(k.year);
            w->cbYear->click();
            inYear = w->RowCount();
            w->reject();
        });
        // Starts from a blank result, so that neither the kind nor the fields left by the previous
        // case can decide this one.
        CodeResult = TCodeResult();
        CodeResult.crKind = k.kind;
        CodeResult.crFields = QStringList{"*", "历史"};
        k.open();
        EXPECT_EQ(all, k.all);
        EXPECT_EQ(inYear, k.inYear);
    }
}

// A popup that keeps the OK button takes a past line over: the chosen row returns in field order.
TEST_F(Histories, ChosenLineComesBack)
{
    ScriptedMessages msgs;
    FormDriver d;
    // Opens a list and accepts the row the picker starts on, so the sort order decides what comes
    // back. isVisibleTo asks whether the button was hidden within the window, whether or not the
    // window itself is on screen.
    const auto choose = [&d](const std::function<void()>& open) {
        d.whenModal<TPopCode_F>([](TPopCode_F* w) {
            EXPECT_TRUE(w->btnOK->isVisibleTo(w));
            w->btnOK->click();
        });
        open();
    };
    // Without this right the list has 7 columns, and index 7 checked below would not exist.
    CurOperator.Power_P1 = true;
    CodeResult.crFields = QStringList{"*", "进价历史", "*"};
    choose([] { ListInPriceHis({}, kG1); });
    // Ordered by unit price: the cheaper unaudited line first.
    EXPECT_EQ(CodeResult.crFields.value(2), QStringLiteral("RK2"));
    EXPECT_EQ(CodeResult.crFields.value(6).toDouble(), 4);
    // The line amount: quantity 4 at unit price 4 gives 16.
    EXPECT_EQ(CodeResult.crFields.value(7).toDouble(), 16);

    CodeResult.crFields = QStringList{"*", "盘点历史", "*"};
    choose([] { ListChkHis({}, kG1); });
    EXPECT_EQ(CodeResult.crFields.value(0), QStringLiteral("阿司匹林"));
    EXPECT_EQ(CodeResult.crFields.value(3), QStringLiteral("PD1"));
    // The difference is counted minus book stock: 4 - 5 = -1, so a shortage comes back negative.
    EXPECT_EQ(CodeResult.crFields.value(6).toDouble(), -1);
}

} // namespace PRADOMI_TEST_FILE
