// The sales-out window's line commands: their rules as tables of values, then each command on the
// real window offscreen against a fresh database, its menu item or button triggered by name.
#include "salesfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/listchooser.h"
#include "core/tdbvar_unit.h"
#include "sales/outmemolinecommands.h"
#include "sales/outmemolinelogic.h"
#include "sales/outmemorules.h"
#include "sales/salesoutsaver.h"
#include "sales/toutmemo_f.h"
#include "shared/docentry/tsplitnum_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// ---- the rules ----

TEST(OutLineRules, SplitUnitSteps)
{
    // The unit comparison comes before the pack size: equal units, spaces trimmed, refuse even
    // with a good pack of 10. The last row shows that two blank units do not count as equal. Only
    // past that check does a pack of "0" or "" lead to the question instead of the dialog.
    struct Case {
        const char *tiny, *unit, *pack;
        SplitUnitStep step;
    } const cases[] = {
        {"片", "片", "10", SplitUnitStep::Refuse},  // kept in the small unit already
        {"片", " 片 ", "10", SplitUnitStep::Refuse},
        {"片", "盒", "10", SplitUnitStep::Open},
        {"片", "盒", "0", SplitUnitStep::AskIncomplete},
        {"片", "盒", "", SplitUnitStep::AskIncomplete},
        {"", "", "10", SplitUnitStep::Open},  // no small unit: nothing to refuse
    };
    // The three texts are streamed into the failure message because the loop sets no trace, so a
    // failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(SplitUnitCheck(QString::fromUtf8(c.tiny), QString::fromUtf8(c.unit), QString::fromUtf8(c.pack)), c.step)
            << c.tiny << "/" << c.unit << "/" << c.pack;
    // The arguments are the small unit, the middle unit and the word for goods, each pasted into
    // the hints. The example in the first hint is plain division: 6 pieces at 10 a box are 0.6
    // box.
    const QStringList hints = SplitUnitHints("片", "盒", "商品");
    ASSERT_EQ(hints.size(), 2);
    EXPECT_EQ(hints[0], "1、将小单位\"片\"换算成中单位\"盒\"出库。例：入库1盒，出库6片，1盒含10片(小包装数=10)，则换算后出库数量为0.6，即0.6盒。");
    EXPECT_TRUE(hints[1].startsWith("2、同一商品要么入库拆零，要么出库拆零"));
}

// GoToRowFor is given the grid's row count with the heading row included, so 16 rows end at row
// 15. "16" is already too far, and the row returned with TooFar is that last one, which the window
// quotes in its message. Row 0 is the heading and therefore Bad.
TEST(OutLineRules, RowNumberTyped)
{
    // Blank text is Nothing, not Bad, so pressing OK on an empty box raises no error. "2.5" and
    // "1e2" are numbers but not plain whole row numbers, and both are refused.
    struct Case {
        const char* text;
        int rows;
        GoToRow::Kind kind;
        int row;
    } const cases[] = {
        {"", 16, GoToRow::Nothing, 0},    {"  ", 16, GoToRow::Nothing, 0}, {"20", 16, GoToRow::TooFar, 15},
        {"16", 16, GoToRow::TooFar, 15},  {"15", 16, GoToRow::Row, 15},    {" 3 ", 16, GoToRow::Row, 3},
        {"0", 16, GoToRow::Bad, 0},       {"-2", 16, GoToRow::Bad, 0},     {"2.5", 16, GoToRow::Bad, 0},
        {"abc", 16, GoToRow::Bad, 0},     {"1e2", 16, GoToRow::Bad, 0},
    };
    for (const Case& c : cases) {
        const GoToRow to = GoToRowFor(QString::fromLatin1(c.text), c.rows);
        EXPECT_EQ(to.kind, c.kind) << c.text;
        EXPECT_EQ(to.row, c.row) << c.text;
    }
}

TEST(OutLineRules, DosePointsAndSupplyPrices)
{
    // MultiplyQuantities changes the lines in place and returns the indexes it touched. Of three
    // lines the middle one has no quantity, so the result is 0 and 2, and its cell must not turn
    // into "0.00".
    DocLines lines(3);
    lines[0].set(LineRole::Num, "3");
    lines[2].set(LineRole::Num, "1.5");
    EXPECT_EQ(MultiplyQuantities(lines, 2), (QList<int>{0, 2}));
    EXPECT_EQ(lines[0].text(LineRole::Num), "6.00");
    EXPECT_EQ(lines[1].text(LineRole::Num), "") << "an empty row stays empty";
    EXPECT_EQ(lines[2].text(LineRole::Num), "3.00");

    // Points are quantity times price before discount times discount times the factor: 2 x 10 x
    // 0.9 = 18, and 18 x 1.5 = 27.00. A factor of 0 is accepted and gives "0.00", not a blank.
    DocLine l;
    l.set(LineRole::Num, "2").set(LineRole::PriceBefore, "10").set(LineRole::Agio, "0.9");
    EXPECT_EQ(PointsByFactor(l, 1.5), "27.00");
    EXPECT_EQ(PointsByFactor(l, 0), "0.00");

    // Each price is raised by a tenth, 10 to 11.00 and 12 to 13.20. The separator follows the last
    // price too, so the expected text ends in a semicolon and two spaces.
    EXPECT_EQ(SupplyPriceList({"10", "12"}), "11.00;  13.20;  ");
    EXPECT_EQ(SupplyPriceList({}), "");
}

TEST(OutLineRules, StoreCopiesOnlyWhereThereIsStock)
{
    // The line starts on store 9, which is not in the list, so every store seen in the result must
    // have come from the list and not from the line.
    DocLine l;
    l.set(LineRole::GoodsId, "G1").set(LineRole::Num, "3").set(LineRole::StoreId, "9").set(LineRole::StoreName, "九号库");
    l.row = 4;
    // The third value is the stock. Store 1 has none but stays because it is first; store 3's
    // 0.0000005 counts as zero and is dropped. Four stores therefore give three lines, all still
    // carrying row 4.
    const DocLines out = LineStoreCopies(l, {{"1", "一号库", 0}, {"2", "二号库", 6}, {"3", "三号库", 0.0000005}, {"4", "四号库", 0.5}});
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].row, 4);
    EXPECT_EQ(out[0].text(LineRole::StoreId), "1") << "the first store whatever its stock";
    EXPECT_EQ(out[0].text(LineRole::StoreName), "一号库");
    EXPECT_EQ(out[1].text(LineRole::StoreId), "2");
    EXPECT_EQ(out[1].text(LineRole::RemainNum), "6");
    EXPECT_EQ(out[1].text(LineRole::Num), "3") << "a copy keeps the line's quantity";
    EXPECT_EQ(out[2].text(LineRole::StoreId), "4");
    EXPECT_EQ(out[2].text(LineRole::RemainNum), "0.5");
    EXPECT_EQ(LineStoreCopies(l, {}), DocLines{l}) << "no store found: the line as it was";
}

TEST(OutLineRules, HelpTexts)
{
    // Each flag adds its own part to the text, and the word for the discount is a parameter. The
    // variants below start from a copy of this one, so that a difference from the plain text comes
    // from the single flag changed.
    OutHelpEnv doc;
    doc.insertShown = true;
    doc.agioShown = true;
    doc.agioWord = "折扣";
    const QString plain = OutHelpText(doc);
    EXPECT_EQ(plain, "F2：              弹出代码选择框\r\nF5：              保存\r\nF4：              锁定屏幕\r\n"
                     "Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n折扣：              范围为 0 到 1，如：0.8 表示打 8 折\r\n");
    // The cash lines stand at the front and depend on charge alone. With insertShown left unset,
    // the two row keys disappear from the text.
    OutHelpEnv pos;
    pos.charge = true;
    EXPECT_TRUE(OutHelpText(pos).startsWith("F1：              收现\r\nF9：              打印Pos机小票\r\n找零 ＝ 金额合计 － 收现\r\n"));
    EXPECT_FALSE(OutHelpText(pos).contains("Alt + Insert"));
    OutHelpEnv back = doc;
    back.returnDoc = true;
    EXPECT_TRUE(OutHelpText(back).endsWith("换货时请先退货，然后再新建所需要的货物。\r\n退货时数量必须录入负数。"));
    EXPECT_FALSE(OutHelpText(back).contains("收现"));
    OutHelpEnv repair = doc;
    repair.repair = true;
    EXPECT_TRUE(OutHelpText(repair).endsWith("\r\n\r\n维修费请录在出库配件明细之后，打印结算清单时就会相应的打出！\r\n"
                                             "选择配件时如果没有维修费，可通过新建服务项目来建立维修费。"));
    // storeFix outranks repair: with both set, the repair advice goes and the text is again
    // exactly the plain one.
    repair.storeFix = true;
    EXPECT_EQ(OutHelpText(repair), plain);
}

TEST(OutLineRules, ClientTypeConditionByKind)
{
    // The fragment opens with " and ", so it can only be added behind an existing condition. D and
    // Y have filters of their own; N, K and B share the one that shuts out types 00, 02 and 04.
    EXPECT_EQ(ClientTypeFilter(QLatin1Char('D')), " and (ClientType_ID='02' or ClientType_ID='04')  ");
    EXPECT_EQ(ClientTypeFilter(QLatin1Char('Y')), " and ClientType_ID<>'00' ");
    for (QChar k : {QLatin1Char('N'), QLatin1Char('K'), QLatin1Char('B')})
        EXPECT_EQ(ClientTypeFilter(k), " and ((ClientType_ID<>'00') and (ClientType_ID<>'02') and (ClientType_ID<>'04')) ");
}

TEST(OutLineRules, NumberAskedUntilGoodOrCancelled)
{
    ScriptedMessages msgs;
    // The start value of -1 is one that no answer here would give, so finding it again after the
    // cancel proves that the output was left untouched.
    double v = -1;
    msgs.answerInput(2);
    EXPECT_FALSE(AskNumber("请输入副数(如：5)", "请输入副数(如：5)！", v));
    EXPECT_EQ(v, -1);
    EXPECT_EQ(msgs.texts(), QStringList{"请输入副数(如：5)"});

    msgs.clear();
    // Five answers for one call, four of them refused. Blank gets the caller's own message, "abc"
    // and "-" the general one, and the fourteen-digit number both the range message and the
    // general one. That makes five prompts and five complaints, ten texts in all.
    for (const char* typed : {"", "abc", "-", "99999999999999", "2"})
        msgs.answerInput(1, QString::fromLatin1(typed));
    EXPECT_TRUE(AskNumber("请输入副数(如：5)", "请输入副数(如：5)！", v));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(msgs.texts(), (QStringList{"请输入副数(如：5)", "请输入副数(如：5)！", "请输入副数(如：5)",
                                         "输入错误，请输入正确的数字！", "请输入副数(如：5)", "输入错误，请输入正确的数字！",
                                         "请输入副数(如：5)", "数字越界，数字不能大于9999999999999",
                                         "输入错误，请输入正确的数字！", "请输入副数(如：5)"}));
}

// ---- on the window ----

class OutLineCommandsWindow : public SalesDb {
public:
    // No window is built here. Each test calls open() itself, so it can first change settings, as
    // the help test does with HideCharge.
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        // Both rights are on by default, so a command blocked by one has to switch it off in its
        // own test, as the price history test does with Power_P2.
        CurOperator.Power_P2 = CurOperator.Power_P5 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.SellerTitle = QStringLiteral("业务员");
        SysPara.AgioTitle = QStringLiteral("折扣");
        SysPara.PermitOut = QStringLiteral("N");
        SysPara.BreakToTiny = QStringLiteral("Y");
        SysPara.ViewSeller = QStringLiteral("Y");
        SysPara.ViewReceiveMan = QStringLiteral("Y");
        // The two goods are deliberately unlike. G1 has a small unit, a pack of 10, a price of 1.5
        // for the small unit and a remark, which the split and remark tests rely on. G2 has none
        // of these and serves as the blank case.
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 3, '三号库')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Mid_Unit, "
                         "Tiny_Unit, Pack_Num, Mid_RetailPrice, Tiny_RetailPrice, mRemark) values ('G1', '阿莫西林', '0.25g', 'Y', 10, "
                         "'盒', '片', 10, 12, 1.5, '冷藏保存')",
                         "insert into aMaterial (Material_ID, Material_Name, Use_Flag, Retail_Price) values ('G2', '头孢', 'Y', 20)"}),
                  QString());
    }
    // Google Test runs TearDown even when SetUp failed, and then no window was opened, hence the
    // null check.
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);
        w.reset();
        FormDriver::flushDeletes();
    }
    // OutKind is a global, so it is set before the window is constructed. Called a second time,
    // this builds the new window before the old one is destroyed, because the assignment comes
    // after make_unique. The messages are cleared last, so a test counts only what its own
    // commands show.
    void open(QChar kind = QLatin1Char('N'))
    {
        TDBVarUnit::OutKind = kind;
        w = std::make_unique<TOutMemo_F>();
        w->setWindowTitle(QStringLiteral("销售出库"));
        w->SetupOutMemoGrid();
        w->btnAddClick();
        msgs.clear();
    }
    // Finds the item by object name, which must be unique in the window. A function that returns a
    // value cannot use ASSERT, so an unknown name is recorded as a failure and comes back as null
    // for the caller to check.
    QAction* action(const char* name) const
    {
        const auto found = w->findChildren<QAction*>(QString::fromLatin1(name));
        EXPECT_EQ(found.size(), 1) << name;
        return found.value(0);
    }
    // Qt ignores trigger() on a disabled action, so the item is enabled first. A test that goes
    // through here therefore says nothing about when the item is enabled; it shows what the
    // handler itself allows or refuses.
    void trigger(const char* name)
    {
        QAction* a = action(name);
        ASSERT_NE(a, nullptr) << name;
        a->setEnabled(true);
        a->trigger();
    }
    // A line of the goods on the row: quantity, price 10, discount 1.
    void putLine(int row, const QString& goods, const QString& num, const QString& unit = QStringLiteral("盒"))
    {
        // Fills the cells directly, with no picker or typing involved. Any code other than G1 gets
        // G2's name, so a third goods would need its own branch. The default unit is G1's middle
        // unit, the one the split command accepts.
        w->setCell(LineRole::GoodsId, row, goods);
        w->setCell(LineRole::GoodsName, row, goods == "G1" ? QStringLiteral("阿莫西林") : QStringLiteral("头孢"));
        w->setCell(LineRole::Unit, row, unit);
        w->setCell(LineRole::Num, row, num);
        w->setCell(LineRole::PriceBefore, row, QStringLiteral("10.00"));
        w->setCell(LineRole::Agio, row, QStringLiteral("1"));
        w->setCell(LineRole::UnitPrice, row, QStringLiteral("10.00"));
    }
    OutMemoLineCommands* commands() const { return w->findChild<OutMemoLineCommands*>(); }

    // Owned by the fixture and null until open(); pointers taken from a window go stale once
    // open() is called again.
    std::unique_ptr<TOutMemo_F> w;
};

TEST_F(OutLineCommandsWindow, MenusInTheirOrderEachWithOneHandler)
{
    open();
    QStringList names;
    // An item that opens a submenu may have no name of its own; the submenu's name then stands in
    // for it, so that it still has a place in the order.
    for (QAction* a : w->PopupMenu1->actions())
        names << (a->menu() && a->objectName().isEmpty() ? a->menu()->objectName() : a->objectName());
    // The first eleven names must match exactly. The rest is compared by its beginning only, so
    // items may be added at the end of the menu without breaking this test, but not in between.
    const QStringList head = names.mid(0, 11);
    EXPECT_EQ(head, (QStringList{"NSelByType", "NSelFW", "NDoseNum", "NSplitNum", "NSplitPrice", "NScoreMutiPara", "N4",
                                 "NRemainNum", "NHis", "NInvoiceNum", "NHoldNum"}));
    EXPECT_TRUE(names.mid(11).join(',').startsWith("N1,NPosition,NInsert,NDelete,NZero,NHideRemainNum,NCopyToBoard,NPaste,NSetColWidth"))
        << names.join(',').toStdString();
    QStringList inPosition;
    for (QAction* a : commands()->NPosition->actions())
        inPosition << a->objectName();
    EXPECT_EQ(inPosition, (QStringList{"NLoc", "NPosNext", "NGoTo"}));
    QStringList act;
    for (QAction* a : w->pmOut->actions())
        act << a->objectName();
    EXPECT_TRUE(act.join(',').endsWith("NBuyHis,NSaleMemo,NQryToStore,NCacu,NPosFaceSet,NHelp")) << act.join(',').toStdString();
    // One box per click: the help button and the insert items run the sales-out's command only.
    w->X4 = true;
    // The refusal doubles as a counter: if two handlers were connected to the item, the message
    // would appear twice and the list would not match.
    trigger("NInsertBefore1");
    EXPECT_EQ(msgs.texts(), QStringList{"禁止修改出库数量时不能插入行"});
    msgs.clear();
    w->btnHelp->setEnabled(true);
    w->btnHelp->click();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Help);
    EXPECT_TRUE(msgs.last().contains("F4：              锁定屏幕"));
}

TEST_F(OutLineCommandsWindow, DoseMultipliesEveryLineWithAQuantity)
{
    open();
    putLine(1, "G1", "3");
    putLine(3, "G2", "1.5");
    w->setCell(LineRole::Num, 2, QString());
    msgs.answerInput(2);
    trigger("NDoseNum");
    EXPECT_EQ(w->cell(LineRole::Num, 1), "3") << "cancel changes nothing";
    for (const char* typed : {"", "x", "2"})
        msgs.answerInput(1, QString::fromLatin1(typed));
    // Clearing comes after the answers are queued, so it must drop the texts shown so far and keep
    // the queue. Otherwise the prompts below would have nothing to answer them.
    msgs.clear();
    trigger("NDoseNum");
    EXPECT_EQ(msgs.texts(), (QStringList{"请输入副数(如：5)", "请输入副数(如：5)！", "请输入副数(如：5)",
                                         "输入错误，请输入正确的数字！", "请输入副数(如：5)"}));
    EXPECT_EQ(w->cell(LineRole::Num, 1), "6.00");
    EXPECT_EQ(w->cell(LineRole::Num, 2), "") << "an empty row stays empty";
    EXPECT_EQ(w->cell(LineRole::Num, 3), "3.00");
    // 6.00 and 3.00 make 9, so the command must recalculate the footer itself once the cells are
    // changed.
    EXPECT_EQ(w->eNumSum->text(), "9") << "totals follow";
}

TEST_F(OutLineCommandsWindow, PointsByAFactorOnTheCurrentLine)
{
    open();
    putLine(1, "G1", "2");
    w->setCell(LineRole::Agio, 1, "0.9");
    // The old score of 5.00 tells two readings apart. The command works the points out anew from
    // quantity, price and discount, giving 27.00; multiplying the old score by 1.5 would give
    // 7.50.
    w->setCell(LineRole::Score, 1, "5.00");
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
    msgs.answerInput(2);
    trigger("NScoreMutiPara");
    EXPECT_EQ(w->cell(LineRole::Score, 1), "5.00");
    msgs.answerInput(1, "");
    msgs.answerInput(1, "1.5");
    msgs.clear();
    trigger("NScoreMutiPara");
    EXPECT_EQ(msgs.texts(), (QStringList{"请输入积分系数(如：1.5)", "请输入积分系数(如：1.5)！", "请输入积分系数(如：1.5)"}));
    EXPECT_EQ(w->cell(LineRole::Score, 1), "27.00");
}

TEST_F(OutLineCommandsWindow, SplitUnitsRefusedInTheSmallUnitConvertedFromIt)
{
    open();
    ASSERT_TRUE(w->NSplitNum->isVisible());
    // The line is kept in the small unit, so the command must stop at its message. The zero count
    // of pending modals below confirms that no dialog was opened.
    putLine(1, "G1", "1", "片");
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
    FormDriver d;
    trigger("NSplitNum");
    EXPECT_EQ(msgs.texts(), QStringList{"以小单位为计量单位进行核算时，只能进行入库拆零！"});
    EXPECT_EQ(d.pendingModals(), 0);
    EXPECT_EQ(w->cell(LineRole::Num, 1), "1");

    w->setCell(LineRole::Unit, 1, "盒");
    // The handler is registered before the trigger because the dialog is modal: trigger() does not
    // return until the handler has pressed OK.
    d.whenModal<shared::TSplitNum_F>([](shared::TSplitNum_F* f) {
        EXPECT_EQ(f->windowTitle(), "拆零数量转换");
        EXPECT_EQ(f->Direction, QLatin1Char('O'));
        EXPECT_EQ(f->lUnit1->text(), "片 (小单位)");
        EXPECT_EQ(f->lUnit2->text(), "盒 (中单位)");
        EXPECT_EQ(f->ePack_Num->text(), "10");
        // Six pieces at 10 a box give 0.6. The second box must follow the typing at once, and its
        // value is what OK carries back into the line's quantity.
        FormDriver::type(f->eNum1, "6");
        EXPECT_EQ(f->eNum2->text(), "0.6");
        f->btnOK->click();
    });
    trigger("NSplitNum");
    EXPECT_EQ(w->cell(LineRole::Num, 1), "0.6");
    EXPECT_EQ(w->eNumSum->text(), "0.6");

    // Pack data missing: asked first, No stops.
    ASSERT_EQ(write({"update aMaterial set Pack_Num = 0 where Material_ID = 'G1'"}), QString());
    msgs.clear();
    // The pack size was changed in the database after the window opened, so the question proves
    // that the command reads the goods record when clicked. Answering No leaves the 0.6 from the
    // earlier conversion.
    msgs.answer(IDNO);
    trigger("NSplitNum");
    EXPECT_EQ(msgs.texts(), QStringList{"商品字典里该商品的中单位、小单位、包装数量信息不完整，继续吗？"});
    EXPECT_EQ(w->cell(LineRole::Num, 1), "0.6");
}

TEST_F(OutLineCommandsWindow, SplitUnitPriceFromThePackUnitPicker)
{
    open();
    putLine(1, "G1", "2");
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
    // Picking the small unit takes its own retail price from the goods record, 1.5 shown as
    // "1.50", in place of the line's 10.00.
    ChoosingInPicker("Cur_Unit", "片", [&] { trigger("NSplitPrice"); });
    EXPECT_EQ(w->cell(LineRole::PriceBefore, 1), "1.50");
}

TEST_F(OutLineCommandsWindow, SupplyPricesOfTheLinesBatch)
{
    // Three lots of batch PX cost 10, 12 and 10. The repeated price is listed once, so two figures
    // are expected, each a tenth above cost: 11.00 and 13.20.
    addLot(11, "RK11", "G1", 5, "2008-02-05", "PX", 10);
    addLot(12, "RK12", "G1", 5, "2008-02-06", "PX", 12);
    addLot(13, "RK13", "G1", 5, "2008-02-07", "PX", 10);
    open();
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
    trigger("N4");
    EXPECT_EQ(msgs.texts(), QStringList{"当前行无商品，无法显示供货价"});
    putLine(1, "G1", "1");
    w->setCell(LineRole::BatchNo, 1, "PX");
    msgs.clear();
    trigger("N4");
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Info);
    EXPECT_EQ(msgs.last(), "当前商品的供货价为：11.00;  13.20;  ");
    // The quote in the batch number would end a text literal if it were pasted into the statement.
    // Here it has to reach the database as a plain value that matches no lot.
    w->setCell(LineRole::BatchNo, 1, "O'X");
    msgs.clear();
    trigger("N4");
    EXPECT_EQ(msgs.texts(), QStringList{"当前商品无供货价可显示"}) << "a batch is a bound value";
    EXPECT_EQ(w->cell(LineRole::Num, 1), "1");
}

TEST_F(OutLineCommandsWindow, TotalStockColumnHiddenAndShownAgain)
{
    open();
    const int c = w->col(LineRole::RemainNum);
    w->StringGrid1->setColumnHidden(c, false);
    // The menu is never really opened, so its signal is emitted by hand to let the items take
    // their state from the grid, as they would on screen.
    emit w->PopupMenu1->aboutToShow();
    trigger("NHideRemainNum");
    EXPECT_TRUE(action("NHideRemainNum")->isChecked());
    EXPECT_TRUE(w->StringGrid1->isColumnHidden(c));
    trigger("NHideRemainNum");
    EXPECT_FALSE(w->StringGrid1->isColumnHidden(c));
    // Qt reports a width of 0 for a hidden column, so the check on 62 also shows that the column
    // comes back with a usable width.
    EXPECT_EQ(w->StringGrid1->columnWidth(c), 62);
}

TEST_F(OutLineCommandsWindow, LocatingRows)
{
    open();
    ASSERT_EQ(w->StringGrid1->rowCount(), 16);
    w->StringGrid1->setCurrentCell(2, w->col(LineRole::Num));
    // The cases run one after another on the same window, so row is where the cursor stands
    // afterwards. It stays at 2 through the cancel, the blank and the four bad entries, and moves
    // only for "7".
    struct Case {
        int choice;
        const char* typed;
        const char* message;
        int row;
    } const cases[] = {
        {2, "", "", 2},
        {1, "", "", 2},
        {1, "20", "超过了最大行号15", 2},
        {1, "0", "行号输入错误，只能是数字", 2},
        {1, "3.5", "行号输入错误，只能是数字", 2},
        {1, "ab", "行号输入错误，只能是数字", 2},
        {1, "7", "", 7},
    };
    for (const Case& c : cases) {
        msgs.clear();
        msgs.answerInput(c.choice, QString::fromLatin1(c.typed));
        trigger("NGoTo");
        const QStringList expected = *c.message ? QStringList{"请输入行号：", QString::fromUtf8(c.message)} : QStringList{"请输入行号："};
        EXPECT_EQ(msgs.texts(), expected) << c.typed;
        EXPECT_EQ(w->StringGrid1->currentRow(), c.row) << c.typed;
    }
    // 继续定位下一个: the goods located last, below the current row.
    putLine(1, "G1", "1");
    // G2 on row 4 lies between the two G1 lines and must be passed over. The search starts below
    // the current row, so from row 1 it finds row 9 and not the row it stands on.
    putLine(4, "G2", "1");
    putLine(9, "G1", "1");
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::GoodsId));
    trigger("NPosNext");
    EXPECT_EQ(w->StringGrid1->currentRow(), 1) << "nothing located yet";
    w->LastLocatedCode = "G1";
    trigger("NPosNext");
    EXPECT_EQ(w->StringGrid1->currentRow(), 9);
}

TEST_F(OutLineCommandsWindow, InsertRefusedUnderX4)
{
    open();
    // Qt counts a child widget as visible only inside a shown window, so without this the insert
    // button could not become visible further down.
    w->show();
    const int rows = w->StringGrid1->rowCount();
    w->StringGrid1->setCurrentCell(2, w->col(LineRole::Num));
    w->X4 = true;
    // The same two commands hang in two menus under different names, and each of the four items
    // must refuse by itself. Clearing inside the loop keeps one item's message from standing in
    // for another's.
    for (const char* item : {"NInsertBefore", "NInsertAfter", "NInsertBefore1", "NInsertAfter1"}) {
        msgs.clear();
        trigger(item);
        EXPECT_EQ(msgs.texts(), QStringList{"禁止修改出库数量时不能插入行"}) << item;
    }
    EXPECT_EQ(w->StringGrid1->rowCount(), rows);
    w->X4 = false;
    w->btnInsert->setVisible(true);
    w->btnInsert->setEnabled(true);
    msgs.clear();
    trigger("NInsertAfter");
    EXPECT_EQ(w->StringGrid1->rowCount(), rows + 1);
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(OutLineCommandsWindow, PriceHistoryTakenOnlyWithTheRetailPriceRight)
{
    // The earlier sale differs from the new line in all three values, 12 at 0.8 making 9.60
    // against 10 at 1, so it is plain whether the history was taken over.
    sales::SalesOutDraft d = sale();
    d.lines = {salesdraft::line("G1", "1", "12", "0.8", "9.6")};
    sales::SalesOutSaver saver;
    ASSERT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
    const QString no = d.outBaseNo;
    for (bool p2 : {false, true}) {
        SCOPED_TRACE(p2);
        CurOperator.Power_P2 = p2;
        open();
        w->eClient_ID2->setText("C1");
        putLine(1, "G1", "2");
        w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
        w->btnHisPrice->setEnabled(true);
        // The picker opens and a row is chosen in both passes. Without the right, the choice is
        // dropped and the line keeps 10.00, 1 and 10.00.
        ChoosingInPicker("OutBase_No", no, [&] { w->btnHisPrice->click(); });
        EXPECT_EQ(w->cell(LineRole::PriceBefore, 1), p2 ? "12.00" : "10.00");
        EXPECT_EQ(w->cell(LineRole::Agio, 1), p2 ? "0.8" : "1");
        EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), p2 ? "9.60" : "10.00");
    }
}

TEST_F(OutLineCommandsWindow, ClientHistoryListsTheClientsSales)
{
    // EXPECT is used here because ASSERT returns without a value and would not compile in a lambda
    // that returns the number.
    const QString no = [&] {
        sales::SalesOutDraft d = sale();
        sales::SalesOutSaver saver;
        EXPECT_TRUE(saver.save(d).ok());
        return d.outBaseNo;
    }();
    open();
    w->eClient_ID2->setText("C1");
    w->eClient_Name->setText("张三");
    ChoosingInPicker("OutBase_No", no, [&] { trigger("NBuyHis"); });
}

TEST_F(OutLineCommandsWindow, SellerSalesNeedASellerThenPrintWithOperatorAndDate)
{
    open();
    QStringList calls;
    QList<hooks::reports::SellerSalesMemo> memos;
    // The stub stands in for the report and records each request. It is in place before the first
    // click, so the empty list after the refusal proves that the report was not reached without a
    // seller.
    HookStub stub(hooks::reports::PrintSellerSalesMemo, [&](const hooks::reports::SellerSalesMemo& m) {
        calls << m.seller + '|' + m.maker + '|' + m.reportDate;
        memos << m;
    });
    w->eCo_Seller->clear();
    commands()->NSaleMemoClick();
    EXPECT_EQ(msgs.texts(), QStringList{"请选择业务员！"});
    EXPECT_TRUE(calls.isEmpty());
    w->eCo_Seller->setText("王五");
    msgs.clear();
    trigger("NSaleMemo");
    EXPECT_EQ(calls, QStringList{"王五|ADMIN|2008-03-10"});
    EXPECT_TRUE(msgs.texts().isEmpty());
    // The current unit's lines only, the unit bound; no period; zero groups left out.
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(memos[0].conditions, QStringLiteral(" and a.ComUnit_ID=? "));
    EXPECT_EQ(memos[0].values, QVariantList{TDBVarUnit::CurComUnit_ID});
    EXPECT_TRUE(memos[0].period.isEmpty());
    EXPECT_TRUE(memos[0].onlyNonZero);
}

TEST_F(OutLineCommandsWindow, InvoiceInformationOnlyInModifyMode)
{
    open();
    putLine(1, "G1", "1");
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
    // The helper enables the item whatever its state, so the silence here comes from the handler's
    // own check of the mode and not from a greyed-out item.
    trigger("NInvoiceNum");
    EXPECT_TRUE(msgs.texts().isEmpty()) << "a new document has no invoices";
    SysPara.SaleInvoiceNum = "Y";
    // Visibility is worked out when the menu is about to show. The parameter alone is not enough:
    // the item stays hidden until the mode is E, and the signal has to be sent again after each
    // change.
    emit w->PopupMenu1->aboutToShow();
    EXPECT_FALSE(action("NInvoiceNum")->isVisible());
    w->Mode = QLatin1Char('E');
    emit w->PopupMenu1->aboutToShow();
    EXPECT_TRUE(action("NInvoiceNum")->isVisible());
    trigger("NInvoiceNum");
    EXPECT_EQ(msgs.texts(), QStringList{"请选择已保存过的行！"}) << "the opener reached with the unsaved line";
}

TEST_F(OutLineCommandsWindow, TransferInQueryAndCalculator)
{
    open();
    QString kind;
    int calculators = 0;
    // The kind is read inside the stub, at the moment of the call, so the command must set the
    // global before it opens the query. Setting it afterwards would fail here.
    HookStub query(hooks::shared::OpenQryBillIn, [&] { kind = TDBVarUnit::InKind; });
    HookStub calc(hooks::shared::ShowCalculator, [&] { ++calculators; });
    trigger("NQryToStore");
    EXPECT_EQ(kind, "3");
    trigger("NCacu");
    EXPECT_EQ(calculators, 1);
}

TEST_F(OutLineCommandsWindow, HelpOfAReturnAndOfTheRepairEdition)
{
    SysPara.HideCharge = "Y";  // no charge panel in the document windows
    open(QLatin1Char('Y'));
    trigger("NHelp");
    EXPECT_TRUE(msgs.last().endsWith("换货时请先退货，然后再新建所需要的货物。\r\n退货时数量必须录入负数。"));
    EXPECT_FALSE(msgs.last().contains("收现"));
    // The return window is closed before the edition is changed, so the second help text comes
    // from a window built entirely under the new setting and for an ordinary sale.
    w.reset();
    SysPara.EditionNo = '4';
    open();
    trigger("NHelp");
    EXPECT_TRUE(msgs.last().contains("维修费请录在出库配件明细之后"));
    EXPECT_FALSE(msgs.last().contains("退货"));
}

TEST_F(OutLineCommandsWindow, GoodsRemarkOnlyWhenAskedFor)
{
    open();
    SysPara.OutPopDicRemark = "N";
    ShowGoodsRemark("G1");
    EXPECT_TRUE(msgs.texts().isEmpty());
    SysPara.OutPopDicRemark = "Y";
    // Three different reasons for silence: no code, goods without a remark, and a code that does
    // not exist. The call below with spaces around G1 shows that the code is trimmed before the
    // lookup.
    for (const char* code : {"", "G2", "NONE"})
        ShowGoodsRemark(QString::fromLatin1(code));
    EXPECT_TRUE(msgs.texts().isEmpty()) << "blank code, blank remark, unknown goods";
    ShowGoodsRemark(" G1 ");
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(msgs.last(), "冷藏保存");
}

TEST_F(OutLineCommandsWindow, ReceiverPickerKeyedByClient)
{
    open();
    auto* btn = w->findChild<QToolButton*>("eReceive_ManBtn");
    ASSERT_NE(btn, nullptr);
    // The window is not shown in this test, so isVisible() would be false for any child.
    // isVisibleTo() asks whether the button would appear if the window did.
    EXPECT_TRUE(btn->isVisibleTo(w.get()));
    w->eClient_ID2->setText("C1");
    w->eReceive_Man->setText("李四");
    FormDriver d;
    d.whenModal<TcListEdit_F>([](TcListEdit_F* f) {
        ASSERT_EQ(f->ListBox1->count(), 1);
        EXPECT_EQ(f->ListBox1->item(0)->text(), "李四");
        f->ListBox1->setCurrentRow(0);
        f->btnOK->click();
    });
    btn->click();
    // The name is chosen from the list and put back into the box. For client C2 the list must then
    // be empty, which shows that names kept for C1 do not leak to another client.
    EXPECT_EQ(w->eReceive_Man->text(), "李四");
    // Another client keeps its own receivers: none yet.
    w->eClient_ID2->setText("C2");
    w->eReceive_Man->clear();
    d.whenModal<TcListEdit_F>([](TcListEdit_F* f) {
        EXPECT_EQ(f->ListBox1->count(), 0);
        f->btnOK->click();
    });
    btn->click();
    EXPECT_EQ(w->eReceive_Man->text(), "");
    // The button follows its box.
    w->eReceive_Man->setVisible(false);
    EXPECT_FALSE(btn->isVisibleTo(w.get()));
}

TEST_F(OutLineCommandsWindow, DefaultReceiverOfTheChosenClient)
{
    ASSERT_EQ(write({"update aClient set Receive_Man = '王五' where Client_ID = 'C1'"}), QString());
    open();
    w->eClient_ID2->setText("C1");
    // The default fills a gap and nothing more: it is used when the box is blank, visible and the
    // client is known. Each of those conditions is broken once in this test.
    w->eReceive_Man->setText("李四");
    w->FillReceiveMan();
    EXPECT_EQ(w->eReceive_Man->text(), "李四") << "a receiver typed stays";
    w->eReceive_Man->clear();
    w->FillReceiveMan();
    EXPECT_EQ(w->eReceive_Man->text(), "王五");
    w->eReceive_Man->clear();
    w->eClient_ID2->setText("C9");
    w->FillReceiveMan();
    EXPECT_EQ(w->eReceive_Man->text(), "") << "an unknown client gives none";
    w->eClient_ID2->setText("C1");
    w->eReceive_Man->setVisible(false);
    w->FillReceiveMan();
    EXPECT_EQ(w->eReceive_Man->text(), "") << "a hidden box is left alone";
}

TEST_F(OutLineCommandsWindow, EnterChainOfTheCardDrawerTraceAndReceiverBoxes)
{
    SysPara.EditionNo = '4';
    open();
    w->show();
    // All the boxes are forced visible and enabled, so the chain tested does not depend on what
    // the edition or the settings would hide. Single boxes are then hidden on purpose to see them
    // skipped.
    for (QWidget* box : {static_cast<QWidget*>(w->eLeaguer_Card), static_cast<QWidget*>(w->eCo_Seller),
                         static_cast<QWidget*>(w->eInvoice_No), static_cast<QWidget*>(w->eAmtMode_ID),
                         static_cast<QWidget*>(w->eMediFlow_Code), static_cast<QWidget*>(w->eReceive_Man),
                         static_cast<QWidget*>(w->eDrawMate_Man)}) {
        box->setVisible(true);
        box->setEnabled(true);
    }
    // Focus is read from the window itself, because focusWidget() knows which child was focused
    // last even if the offscreen window is not the active one.
    const auto enter = [&](QWidget* from) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        return w->focusWidget();
    };
    EXPECT_EQ(enter(w->eLeaguer_Card), w->eCo_Seller);
    w->eCo_Seller->setVisible(false);
    EXPECT_EQ(enter(w->eLeaguer_Card), w->eInvoice_No);
    w->eInvoice_No->setVisible(false);
    EXPECT_EQ(enter(w->eLeaguer_Card), w->eAmtMode_ID);
    w->eInvoice_No->setVisible(true);
    EXPECT_EQ(enter(w->eDrawMate_Man), w->eInvoice_No);
    EXPECT_EQ(enter(w->eMediFlow_Code), w->eReceive_Man);
    EXPECT_EQ(enter(w->eReceive_Man), w->StringGrid1);
    EXPECT_EQ(w->StringGrid1->currentRow(), 1);
    // The cursor is moved away first. Had it stayed on row 1 from the step before, the last check
    // would pass even if Enter did not set the row.
    w->StringGrid1->setCurrentCell(5, 3);
    w->eReceive_Man->setVisible(false);
    EXPECT_EQ(enter(w->eMediFlow_Code), w->StringGrid1);
    EXPECT_EQ(w->StringGrid1->currentRow(), 1);
}

TEST_F(OutLineCommandsWindow, LineStoresAndTheirCopies)
{
    SysPara.MutiStoreOut = "Y";
    // G1: lots in store 1 (fixture), 2 (6 left) and 3 (none left).
    addLot(21, "RK21", "G1", 6, "2008-02-10", "PS2", 4, "V", 2);
    // Two came in and two went out, so store 3 knows the goods but holds none. Store 2 keeps all
    // its 6.
    addLot(22, "RK22", "G1", 2, "2008-02-11", "PS3", 4, "V", 3, 2);
    struct Case {
        const char* permitOut;
        QStringList stores;
    } const cases[] = {
        {"Y", {"1", "2"}},  // store 3 listed, no stock: no copy
        {"N", {"1", "2"}},
    };
    // Each pass opens a new window because the command inserts rows, and the copies of the first
    // pass would otherwise be in the way of the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permitOut);
        SysPara.PermitOut = QString::fromLatin1(c.permitOut);
        open();
        ASSERT_TRUE(w->colShown(LineRole::StoreName));
        putLine(1, "G1", "3");
        putLine(2, "G2", "1");
        w->setCell(LineRole::StoreId, 2, "1");
        w->FillLineStore(1);
        QStringList stores;
        // Row 1 becomes store 1 and the copy for store 2 goes in at row 2, each still with
        // quantity 3. G2, which stood on row 2, must be pushed to row 3 and not overwritten.
        for (int r = 1; r <= c.stores.size(); ++r) {
            EXPECT_EQ(w->cell(LineRole::GoodsId, r), "G1");
            EXPECT_EQ(w->cell(LineRole::Num, r), "3");
            stores << w->cell(LineRole::StoreId, r);
        }
        EXPECT_EQ(stores, c.stores);
        EXPECT_EQ(w->cell(LineRole::StoreName, 1), "一号库");
        EXPECT_EQ(w->cell(LineRole::StoreName, 2), "二号库");
        EXPECT_EQ(w->cell(LineRole::RemainNum, 2), "6");
        EXPECT_EQ(w->cell(LineRole::GoodsId, 3), "G2") << "the next line moved below the copies";
    }
    // A line without goods and a service item are left alone.
    w->setCell(LineRole::StoreId, 5, QString());
    w->FillLineStore(5);
    EXPECT_EQ(w->cell(LineRole::StoreId, 5), "");
    const int rows = w->StringGrid1->rowCount();
    // A service item holds no stock, so it gets the store from the document's header and no
    // copies; the row count must not change.
    w->setCell(LineRole::GoodsId, 6, "FW000001");
    w->eStorePos_ID->setText("1");
    w->FillLineStore(6);
    EXPECT_EQ(w->cell(LineRole::StoreId, 6), "1") << "the header store";
    EXPECT_EQ(w->StringGrid1->rowCount(), rows);
}

// The copies keep the line's quantity: saved uncorrected, each store issues the whole quantity.
TEST_F(OutLineCommandsWindow, AnUncorrectedCopyIsIssuedOncePerStore)
{
    SysPara.MutiStoreOut = "Y";
    addLot(21, "RK21", "G1", 6, "2008-02-10", "PS2", 4, "V", 2);
    open();
    putLine(1, "G1", "3");
    w->FillLineStore(1);
    ASSERT_EQ(w->cell(LineRole::StoreId, 2), "2");
    // The draft is built by hand and takes just the stores from the window's two rows. Both lines
    // carry the full 3, as the copies do when the user does not correct them.
    sales::SalesOutDraft d = sale();
    d.lines.clear();
    for (int r = 1; r <= 2; ++r) {
        DocLine l = salesdraft::line("G1", "3", "10", "1", "10");
        l.set(LineRole::StoreId, w->cell(LineRole::StoreId, r)).set(LineRole::StoreName, w->cell(LineRole::StoreName, r));
        d.lines << l;
    }
    sales::SalesOutSaver saver;
    ASSERT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
    // The customer's line said 3, but 6 leave the stock: 3 from each store, as the two sums below
    // confirm. Correcting the quantities is left to the user, so a change that divides them among
    // the copies would break this test.
    EXPECT_EQ(one("select sum(PerOut_Num) from aOutMemo where OutBase_No = '" + d.outBaseNo + "'").toDouble(), 6);
    EXPECT_EQ(one("select sum(Out_Num) from aAuditor where Material_ID = 'G1' and StorePos_ID = 1").toDouble(), 3);
    EXPECT_EQ(one("select sum(Out_Num) from aAuditor where Material_ID = 'G1' and StorePos_ID = 2").toDouble(), 3);
}

}  // namespace PRADOMI_TEST_FILE
