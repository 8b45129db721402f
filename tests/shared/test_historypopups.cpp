// The history popups: right, empty line, caption, browse and OK marks, the list's conditions and
// rows, through the real picker window on the full schema.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "core/hooks/inventory.h"
#include "core/picker/tpopcode_f.h"
#include "core/placeholderform.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/msghost.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/historypopups.h"
#include "pickers_fixture.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// G1 in unit "01": stock-in lines in store 1 (input by 张三) and store 2 (李四); outbound lines to
// client C1 from store 1 (李四) and store 2 (张三), to C2 from store 1; the service item FW1 sold once.
const QStringList kRows = {
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G1', '阿司匹林', 'ASPL', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('FW1', '洗车', 'XC', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Unit_Price, Audit_State, "
    "Supplier_Com, In_Date, Input_Man, Out_Num) values ('01', 1, 'RK1', 'G1', 1, 10, 5, 'V', 'S1', '2026-03-01', '张三', 0)",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Unit_Price, Audit_State, "
    "Supplier_Com, In_Date, Input_Man, Out_Num) values ('01', 2, 'RK2', 'G1', 2, 4, 4, 'V', 'S1', '2025-06-01', '李四', 0)",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date, Input_Man, Co_Seller) "
    "values ('01', 1, 'CK1', 'G1', 1, 2, 9, 'V', 'C1', '2026-04-01', '李四', '李四')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date, Input_Man, Co_Seller) "
    "values ('01', 2, 'CK2', 'G1', 2, 3, 8, 'V', 'C1', '2026-04-02', '张三', '张三')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date, Input_Man, Co_Seller) "
    "values ('01', 3, 'CK3', 'G1', 1, 1, 7, 'V', 'C2', '2026-04-03', '张三', '张三')",
    "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, "
    "Audit_State, Client_ID2, PerOut_Date, Input_Man, Co_Seller) "
    "values ('01', 4, 'CK4', 'FW1', 1, 1, 30, 'V', 'C1', '2026-04-04', '张三', '张三')",
    "insert into aInDent (ComUnit_ID, List_No, InDent_No, Material_ID, In_Num, Unit_Price) values ('01', 1, 'DD1', 'G1', 3, 5)",
    "insert into aOutPrice (ComUnit_ID, List_No, Price_No, Material_ID, Price_Num, UnitPrice) values ('01', 1, 'BJ1', 'G1', 3, 8)",
    "insert into aCheck (ComUnit_ID, List_No, Chk_No, Material_ID, StorePos_ID, Remain_Num, Chk_Num) values ('01', 1, 'PD1', 'G1', 1, 5, 4)",
    "insert into sGroup (Group_ID, Group_Name) values ('G1', '柜台')",
};

// What a picker window showed as it opened (it is closed at once).
struct Opened {
    QString title;
    bool ok = false;
    // Has to be noted while the window is open, because the picker clears crKind as it closes.
    QString kind;
    // The statement the picker was opened with, kept so that conditions can be checked apart from
    // the rows they happen to find.
    QString sql;
    int rows = 0;
};

// Watches for picker windows during a call and closes each after noting it, so that a call that
// should open nothing cannot hang the test either.
class PickerWatch {
public:
    // A timer does the watching because a modal window blocks the call that opened it: the
    // picker's own event loop keeps delivering timeouts, and the handler can note the window and
    // close it from there. Create the watch before the call it is to guard.
    PickerWatch()
    {
        // Interval 0 fires whenever the event loop has no other events waiting, so a window is
        // dealt with as soon as it is up.
        m_timer.setInterval(0);
        // The lambda holds this, which is sound because the timer is a member and stops when the
        // watch is destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* w = qobject_cast<TPopCode_F*>(QApplication::activeModalWidget());
            // Passes over moments with no modal window, modal windows of another type, and a
            // picker that is not on screen. The last also keeps a window just rejected from being
            // noted twice.
            if (!w || !w->isVisible())
                return;
            // Noted before reject(), as closing would lose the kind.
            opened.append({w->windowTitle(), w->btnOK->isVisible(), CodeResult.crKind, w->BaseSql, w->RowCount()});
            w->reject();
        });
        m_timer.start();
    }
    // In the order of opening. A test that expects one window checks the size first, then reads
    // the entry.
    QList<Opened> opened;

private:
    QTimer m_timer;
};

// Both texts are compared in full, so a change of wording in the launchers has to be repeated
// here.
const QString kRefused = QStringLiteral("权限不够，请与超级管理员联系！");
const QString kChooseLine = QStringLiteral("请选择商品已存在的行！");

} // namespace

class HistoryPopups : public PickerDatabaseTest {
protected:
    HistoryPopups() : PickerDatabaseTest(kRows) {}
    // The base set-up runs first, so that nothing it does can overwrite the operator set here. The
    // name is the one that the Input_Man and Co_Seller conditions compare with, and the group is
    // the one grant() writes rights for.
    void SetUp() override
    {
        PickerDatabaseTest::SetUp();
        CurOperator.Operator_ID = QStringLiteral("W1");
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Group_ID = QStringLiteral("G1");
        CurOperator.Power_VT = CurOperator.Power_XF = true;
    }
    // Replaces the rights of the group and does not add to them: the old rows go first, so an
    // empty list leaves the operator with none. A failed ASSERT in here ends this helper alone;
    // the calling test goes on.
    void grant(const QStringList& rights)
    {
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("delete from sGroupPower where Group_ID='G1'")));
        for (const QString& r : rights)
            ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into sGroupPower (Group_ID, Function_ID) values ('G1', ?)"), {r}));
    }
};

TEST_F(HistoryPopups, RightLineCaptionAndList)
{
    using Call = std::function<void(const QString& id)>;
    // One popup, taken through three stages: no right, right but no line, and right with a line.
    struct Case {
        const char* name;
        Call call;
        // The one right that must be enough. It is granted alone, so a popup that asked for a
        // second one would be refused.
        QString right;
        bool silentWhenEmpty;
        // The first word doubles as the ID handed to the call, so a caption here has to begin with
        // the ID.
        QString caption;
        bool ok;                // the OK button stays
        QString kind;           // crKind while the list shows
        QStringList terms;      // in the list's statement
        // Guards against conditions that belong to a sister list, such as the own-data rule on the
        // client history.
        QStringList notTerms;   // not in it
        int rows;               // -1: the list's table comes with the repair shop: right and line only
    };
    const QString g1 = QStringLiteral(" and Material_ID='G1' ");
    // The own-data conditions as they must appear for this operator: own entries, and for sales
    // also the seller's name.
    const QString ownInput = QStringLiteral(" and Input_Man='张三' ");
    const QString ownSales = QStringLiteral(" and Co_Seller='张三' ");
    // Worked counts: the client history lists CK1, CK2 and CK4, whoever entered them. Stock-in
    // without a store still shows one line, because RK2 was entered by someone else. The service
    // item is asked for in store 2 but was sold from store 1, so its single row proves that the
    // store is dropped. Selling prices for C1 are CK1 and CK2; with no client CK3 joins them. The
    // reserved list opens even though it is empty.
    const QList<Case> cases = {
        {"client", [](const QString& id) { ShowClientHis(id, QStringLiteral("客户一")); }, "CC", true,
         "C1 客户一 购物历史", false, "ClientHis", {" and Client_ID2='C1' "}, {ownInput, ownSales}, 3},
        {"supplier", [](const QString& id) { ShowSupplierHis(id, QStringLiteral("供应商一")); }, "CD", true,
         "S1 供应商一 供货历史", false, "SupplierHis", {" and Supplier_Com='S1' "}, {ownInput}, 2},
        {"order", [](const QString& id) { ShowGoodsInDentHis(id, QStringLiteral("阿司匹林")); }, "CM", false,
         "G1 阿司匹林 采购历史", false, "", {g1}, {ownInput}, 1},
        {"stock-in by store", [](const QString& id) { ShowGoodsInHis(id, QStringLiteral("阿司匹林"), QStringLiteral("1")); },
         "CI", false, "G1 阿司匹林 入库历史", false, "InHis", {g1, " and StorePos_ID='1' ", ownInput}, {}, 1},
        {"stock-in", [](const QString& id) { ShowGoodsInHis(id, QStringLiteral("阿司匹林"), QString()); }, "CI", false,
         "G1 阿司匹林 入库历史", false, "", {g1, ownInput}, {"StorePos_ID='"}, 1},
        {"quotation", [](const QString& id) { ShowGoodsQuoteHis(id, QStringLiteral("阿司匹林")); }, "CY", false,
         "G1 阿司匹林 报价历史", false, "", {g1}, {}, 1},
        {"repair orders", [](const QString& id) { ShowGoodsRepairHis(id, QStringLiteral("阿司匹林")); }, "CX", false,
         "G1 阿司匹林 报修历史", false, "", {g1}, {}, -1},
        {"outbound by store", [](const QString& id) { ShowGoodsOutHis(id, QStringLiteral("阿司匹林"), QStringLiteral("2")); },
         "CJ", false, "G1 阿司匹林 出库历史", false, "OutHis", {g1, " and OStorePos_ID='2' ", ownInput, ownSales}, {}, 1},
        {"service", [](const QString& id) { ShowGoodsOutHis(id, QStringLiteral("洗车"), QStringLiteral("2")); },
         "CJ", false, "FW1 洗车 服务历史", false, "", {" and Material_ID='FW1' "}, {"OStorePos_ID='", ownInput}, 1},
        {"selling price of a client",
         [](const QString& id) { ShowSellPriceHis(QStringLiteral("C1"), id, QStringLiteral("阿司匹林"), QStringLiteral("100mg")); },
         "CJ", false, "G1 阿司匹林 100mg 历次销售价", true, "SellPriceHis", {g1, " and Client_ID2='C1' "}, {}, 2},
        {"selling price",
         [](const QString& id) { ShowSellPriceHis(QString(), id, QStringLiteral("阿司匹林"), QStringLiteral("100mg")); },
         "CJ", false, "G1 阿司匹林 100mg 历次销售价", true, "SellPriceHis", {g1}, {"Client_ID2='"}, 3},
        {"purchase price", [](const QString& id) { ShowInPriceHis(id, QStringLiteral("阿司匹林"), QStringLiteral("100mg")); },
         "CI", false, "G1 阿司匹林 100mg 历次进货价", true, "", {g1}, {}, 2},
        {"stocktake", [](const QString& id) { ShowGoodsChkHis(id, QStringLiteral("阿司匹林")); }, "CL", false,
         "G1 阿司匹林 盘点历史", false, "", {g1}, {}, 1},
        {"latest stock", [](const QString& id) { ShowLatestStock(id, QStringLiteral("阿司匹林")); }, "EC", false,
         "G1 阿司匹林： 最新库存", false, "", {g1}, {}, 2},
        {"latest stock from the core's picker",
         [](const QString& id) { hooks::inventory::ShowLatestStock(id, QStringLiteral("阿司匹林")); }, "EC", false,
         "G1 阿司匹林： 最新库存", false, "", {g1}, {}, 2},
        {"reserved", [](const QString& id) { ShowHoldNum(id, QStringLiteral("阿司匹林")); }, "VB", false,
         "G1 阿司匹林 预留数量", false, "", {g1}, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // For instance "G1 阿司匹林 采购历史" gives G1.
        const QString id = k.caption.section(QLatin1Char(' '), 0, 0);
        ScriptedMessages msgs;
        // Created anew for each case, so the count of opened windows starts at zero.
        PickerWatch watch;
        // Refused: the right's message alone.
        grant({});
        k.call(id);
        // Comparing the whole list also proves that no second message follows the refusal.
        EXPECT_EQ(msgs.texts(), QStringList{kRefused});
        // No line: silent for client and supplier, else the warning.
        grant({k.right});
        msgs.clear();
        // Blanks instead of an empty string: an ID made up of blanks has to count as no line.
        k.call(QStringLiteral("  "));
        EXPECT_EQ(msgs.texts(), k.silentWhenEmpty ? QStringList() : QStringList{kChooseLine});
        if (!k.silentWhenEmpty)
            EXPECT_EQ(msgs.shown.value(0).kind, MsgKind::Warning);
        // Covers both stages above. It is fatal because a window opened too early would also spoil
        // the count of the next stage.
        ASSERT_TRUE(watch.opened.isEmpty());
        // The repair view is not in this schema, so the statement could not run; the two stages
        // above need no table of its own.
        if (k.rows < 0)
            continue;
        // The list.
        msgs.clear();
        // Cleared so that an empty expected kind really means that the popup set none.
        CodeResult.crKind.clear();
        CodeResult.crFields = QStringList{"", "", "*"};
        k.call(id);
        EXPECT_EQ(msgs.texts(), QStringList());
        // Fatal, because first() on an empty list is not allowed.
        ASSERT_EQ(watch.opened.size(), 1);
        const Opened& o = watch.opened.first();
        EXPECT_EQ(o.title, k.caption);
        EXPECT_EQ(o.ok, k.ok);
        // An expected "" also matches a null string here, as Qt compares the two as equal.
        EXPECT_EQ(o.kind, k.kind);
        for (const QString& t : k.terms)
            EXPECT_TRUE(o.sql.contains(t)) << qPrintable(t) << " in " << qPrintable(o.sql);
        // The absent terms are often cut short, as in StorePos_ID=', so that a condition on any
        // store is caught and not just one value.
        for (const QString& t : k.notTerms)
            EXPECT_FALSE(o.sql.contains(t)) << qPrintable(t) << " in " << qPrintable(o.sql);
        EXPECT_EQ(o.rows, k.rows) << qPrintable(o.sql);
    }
}

// The price histories keep the OK button: the chosen row comes back in crFields.
TEST_F(HistoryPopups, PriceHistoryHandsBackTheChosenRow)
{
    ScriptedMessages msgs;
    grant({QStringLiteral("CI")});
    // No PickerWatch in this test: it would reject the window before the row could be chosen. The
    // row is found by its stock-in number, so the sort order plays no part.
    pickfix::withPicker([](TPopCode_F* w) { pickfix::choose(w, "InWare_No", QStringLiteral("RK2")); },
                        [] {
                            ShowInPriceHis(QStringLiteral("G1"), QStringLiteral("阿司匹林"), QString());
                            return true;
                        });
    // Index 2 is the stock-in number in the field order of this list.
    EXPECT_EQ(pickfix::cr(2), QStringLiteral("RK2"));
    EXPECT_EQ(msgs.texts(), QStringList());
}

// IDs go in as literals: a quote in an ID stays inside it and finds nothing.
TEST_F(HistoryPopups, IdsAreQuoted)
{
    ScriptedMessages msgs;
    PickerWatch watch;
    grant({QStringLiteral("CC"), QStringLiteral("CI"), QStringLiteral("CJ")});
    // If the quote ended the literal, the condition would become Client_ID2='C1' or '1'='1' and be
    // true for every line.
    const QString odd = QStringLiteral("C1' or '1'='1");
    ShowClientHis(odd, QStringLiteral("x"));
    ShowGoodsOutHis(QStringLiteral("G1' or '1'='1"), QStringLiteral("x"), QString());
    // The goods ID is a real one here, so an empty list can come from the client condition alone.
    ShowSellPriceHis(odd, QStringLiteral("G1"), QString(), QString());
    // Fatal, since the entries are read by index below. It also shows that an odd ID is no reason
    // to refuse: the list opens and is empty.
    ASSERT_EQ(watch.opened.size(), 3);
    EXPECT_TRUE(watch.opened[0].sql.contains(QStringLiteral(" and Client_ID2='C1'' or ''1''=''1' ")));
    // Zero rows in all three windows shows that neither the client nor the goods ID got out of its
    // quotes.
    for (const Opened& o : watch.opened)
        EXPECT_EQ(o.rows, 0) << qPrintable(o.sql);
    EXPECT_EQ(msgs.texts(), QStringList());
}

// The clinic's prescription lists (their views come with the clinic): statement, columns, captions.
TEST(HistoryPopupTexts, PrescriptionLists)
{
    PickEnv e;
    e.goodsTitle = QStringLiteral("药品");
    e.originTitle = QStringLiteral("产地");
    // The unit carries a quote as well, so it must come out as '0''1' in each of the three
    // statements.
    e.unit = QStringLiteral("0'1");
    const PickSpec cn = RecipeHisSpec(RecipeHistory::Cn, QStringLiteral("M'1"), e);
    // Compared as a whole, blanks included, so the double blank between the unit and goods
    // conditions belongs to the expected text.
    EXPECT_EQ(cn.sql, QStringLiteral(
                          " select Recipe_No,Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,Create_Addr,"
                          "Do_Num,Usage,Remark,See_Date,Client_Name,DocSaid,Doctor_Name from V_gReciCn where "
                          "ComUnit_ID='0''1'  and Material_ID='M''1' "));
    // Captions stand in the order of the selected columns. The goods title gives 药品编号 and 药品名称,
    // and the origin title is taken as it is; the padding blanks count in the comparison.
    EXPECT_EQ(cn.captions, QStringList({"  处方号 ", "药品编号", "药品名称", "单位", " 规格 ", "产地", " 剂量 ",
                                        " 用法/用量 ", " 备注 ", "就诊日期", " 姓名 ", "中医医嘱", " 医师 "}));
    // The fee list has 8 columns and no unit, pattern or origin, so the origin title does not
    // appear among its captions.
    const PickSpec fee = RecipeHisSpec(RecipeHistory::Fee, QStringLiteral("M1"), e);
    EXPECT_EQ(fee.sql, QStringLiteral(" select Fee_No,Material_ID,Material_Name,Fee_Amt,Remark,See_Date,Client_Name,"
                                      "Doctor_Name from V_gReciFee where ComUnit_ID='0''1'  and Material_ID='M1' "));
    EXPECT_EQ(fee.captions, QStringList({"  费用单号 ", "药品编号", "药品名称", " 金额 ", " 备注 ", "就诊日期", " 姓名 ",
                                         " 医师 "}));
    // The western list has 15 columns, with its own names for the prescription number and the
    // doctor's advice, plus total dose and unit price.
    const PickSpec west = RecipeHisSpec(RecipeHistory::West, QStringLiteral("M1"), e);
    EXPECT_EQ(west.sql, QStringLiteral(
                            " select wRecipe_No,Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,"
                            "Create_Addr,Do_Num,Sum_Num,Usage,Unit_Price,Remark,See_Date,Client_Name,wDocSaid,"
                            "Doctor_Name from V_gReciWest where ComUnit_ID='0''1'  and Material_ID='M1' "));
    EXPECT_EQ(west.captions, QStringList({" 处方号  ", "药品编号", "药品名称", "单位", "规格", "产地", "剂量", "总剂量",
                                          "服法(用法)", "单价 ", "备注", "就诊日期", "姓名 ", "西医医嘱", "医师"}));
    for (const PickSpec& s : {cn, fee, west}) {
        EXPECT_EQ(s.searchCol, 1);
        // Fields and captions are matched by position, so a column added to one has to be added to
        // the other.
        EXPECT_EQ(s.fields.size(), s.captions.size());
        // Null rather than empty: these lists leave the kind the caller set.
        EXPECT_TRUE(s.kind.isNull());
    }
}

// The prescription histories need no right; without a line they warn and open nothing.
TEST_F(HistoryPopups, PrescriptionHistoriesWarnWithoutALine)
{
    ScriptedMessages msgs;
    PickerWatch watch;
    // With every right withdrawn, the expected text is still the missing line and not the refusal,
    // which shows that no right is asked for.
    grant({});
    ShowCnRecipeHis(QString(), QStringLiteral("x"));
    // A blank ID between two null ones; both forms must be taken as no line.
    ShowRecipeFeeHis(QStringLiteral(" "), QStringLiteral("x"));
    ShowWestRecipeHis(QString(), QStringLiteral("x"));
    EXPECT_EQ(msgs.texts(), QStringList({kChooseLine, kChooseLine, kChooseLine}));
    EXPECT_TRUE(watch.opened.isEmpty());
}

// Without the inventory library the in/out history says its module is missing; its rights and the
// line are checked first all the same.
TEST_F(HistoryPopups, InOutHistoryWithoutItsModule)
{
    ScriptedMessages msgs;
    // One of the two rights is not enough: the history shows both directions, so CI without CJ is
    // refused even though the line is valid.
    grant({QStringLiteral("CI")});
    ShowInOutHis(QStringLiteral("G1"), QStringLiteral("阿司匹林"));
    EXPECT_EQ(msgs.texts(), QStringList{kRefused});
    grant({QStringLiteral("CI"), QStringLiteral("CJ")});
    msgs.clear();
    // Both rights are there now, so the missing line is what stops the call, ahead of the check
    // for the module.
    ShowInOutHis(QString(), QStringLiteral("阿司匹林"));
    EXPECT_EQ(msgs.texts(), QStringList{kChooseLine});
    msgs.clear();
    ShowInOutHis(QStringLiteral("G1"), QStringLiteral("阿司匹林"));
    // Reached only when rights and line are in order. The expected text is built by the
    // placeholder's own function, so its wording is not repeated here.
    EXPECT_EQ(msgs.texts(), QStringList{TPlaceholderForm::NotInstalledText(QStringLiteral("出/入库历史"))});
}

} // namespace PRADOMI_TEST_FILE
