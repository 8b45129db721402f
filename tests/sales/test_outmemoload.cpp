// The sales-out window's own load of a saved document and the repair edition's draw of a repair
// order: 报修单查询&D, the order and plate pickers, an order that already has a sales-out (loaded
// for modification with right BY), the take-over of car, client, 领料人 and service items, the
// refusals, the stock shown once per goods code, and the order's browse and modify commands.
#include "outlinefixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/formregistry.h"
#include "core/hooks/repair.h"
#include "core/tmvars_format.h"
#include "core/tdbvar_unit.h"
#include "core/coderesult.h"
#include "shared/launchers/openedwindow.h"
#include "sales/outmemoload.h"
#include "sales/toutmemo_f.h"
#include "support/hookstub.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Each test opens a window through open(), which keeps it in w, gives it the order F1 by typing,
// by a picker or by calling LoadRepairOrder, and then reads the cells, the mode and the messages
// collected in msgs. The windows themselves are never shown: the modal runner installed in SetUp
// answers in place of a user.
class OutMemoLoad : public OutLineDb {
public:
    OutMemoLoad() : OutLineDb(QStringLiteral("keltrix")) {}
    void SetUp() override
    {
        OutLineDb::SetUp();
        // The parameters are shared by the whole program and the table tests below overwrite them,
        // so they are set here before a window is built. The starting point is one sales-out per
        // order and repair stock not kept apart.
        SysPara.EditionNo = '4';
        SysPara.Store_Fix = QStringLiteral("N");
        SysPara.OneFixToMutiOut = QStringLiteral("N");
        SysPara.ListMoreFix = QStringLiteral("N");
        // The order F1 has the key Fix_ID 7, and its two items hang on the same ComUnit_ID and
        // Fix_ID. The items carry only goods codes, so the names come from the two aMaterial rows.
        // write() returns the error text, and an empty one means that all statements went through.
        ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW01', '换机油', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW02', '洗车', 'Y')",
                         "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, Car_No, Car_Type, Car_KM, Client_IDF, SendCar_Man, "
                         "ClientType_ID, Work_Man, CurState) values ('01', 7, 'F1', '京A1', '桑塔纳', 12000, 'C1', '张三', '01', "
                         "'王五', 'I')",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID) values ('01', 7, 1, 'FW01')",
                         "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID) values ('01', 7, 2, 'FW02')"}),
                  QString());
        // Any window that would run modally ends up here and returns at once, so a test never
        // waits for input. The replaced runner is kept because TearDown has to put it back.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            shownClasses << QString::fromLatin1(w->metaObject()->className());
            // Plays the user who picks an order in the query window. Only a window with a
            // btnGetCarInfor that isn't hidden counts, and only while broughtBack holds a number;
            // an empty broughtBack plays a user who closes the window without a choice.
            if (auto* back = w->findChild<QPushButton*>(QStringLiteral("btnGetCarInfor")); back && !back->isHidden()
                && !broughtBack.isEmpty()) {
                CodeResult.crFields[0] = broughtBack;
                TDBVarUnit::AutoInFlag = true;
            }
            // The result is 1 with or without a chosen order, so the caller can tell the two apart
            // by CodeResult and AutoInFlag but not by this value.
            return 1;
        });
        msgs.clear();
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's this pointer, so it must be out of use before
        // the fixture is gone.
        FormRegistry::setModalRunner(previous);
        if (w)
            w->btnOK->setEnabled(false);
        // The window goes before the base fixture is taken down, with OK disabled first so that
        // closing asks no question about the open document.
        w.reset();
        OutLineDb::TearDown();
    }
    // A new sale in the repair edition with one line of G2 typed in (idle: nothing started yet).
    TOutMemo_F* open(bool start = true)
    {
        if (w)
            w->btnOK->setEnabled(false);
        // The new window is built before the assignment destroys the old one, so for a moment both
        // exist. That is why OK is disabled on the old one beforehand.
        w = std::make_unique<TOutMemo_F>();
        w->setWindowTitle(QStringLiteral("销售出库"));
        w->SetupOutMemoGrid();
        if (!start)
            return w.get();
        // Starting the document comes before the line: it puts the window in mode A with a number
        // of its own, which the tests read as the number of the new document.
        w->btnAddClick();
        w->setCell(sales::LineRole::GoodsId, 1, QStringLiteral("G2"));
        w->setCell(sales::LineRole::Num, 1, QStringLiteral("1"));
        return w.get();
    }
    // Gives null for a name the window doesn't have. The tests use the result directly, so the
    // names must match the object names in the window exactly.
    QLineEdit* edit(const char* name) const { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // A saved sale of G1 × 5 tied to the order F1.
    QString savedForOrder()
    {
        // The line is saved as an ordinary sale first, and the order number and plate are then
        // written straight into the table. The where clause takes the document number, so all of
        // its rows get them.
        const QString no = saveLine("G1", "5");
        EXPECT_EQ(write({QStringLiteral("update aOutMemo set Fix_No = 'F1', Car_No = '京A1' where OutBase_No = '%1'").arg(no)}),
                  QString());
        return no;
    }

    std::unique_ptr<TOutMemo_F> w;
    FormRegistry::ModalRunner previous;
    QStringList shownClasses;
    QString broughtBack;
};

TEST_F(OutMemoLoad, AnOrderWithoutASalesOutIsTakenOver)
{
    open();
    EXPECT_EQ(edit("eFix_No")->text(), "请选择...");
    EXPECT_EQ(edit("eCar_No")->text(), "请选择...");
    // A click into the order field clears its placeholder; Enter with a number takes the order over.
    QTest::mouseClick(edit("eFix_No"), Qt::LeftButton);
    EXPECT_TRUE(edit("eFix_No")->text().isEmpty());
    QTest::keyClicks(edit("eFix_No"), "F1");
    QTest::keyClick(edit("eFix_No"), Qt::Key_Return);
    // F1 has no sales-out here, so the window stays in mode A and the order's data goes into the
    // document already begun.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(edit("eCar_No")->text(), "京A1");
    EXPECT_EQ(edit("eCar_Type")->text(), "桑塔纳");
    // Compared as a number, so the way the field formats the 12000 km doesn't matter.
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(edit("eCar_KM")->text()), 12000);
    EXPECT_EQ(edit("eDrawMate_Man")->text(), "王五");
    EXPECT_EQ(w->eClient_ID2->text(), "C1");
    EXPECT_EQ(w->eClient_Name->text(), "张三");
    EXPECT_EQ(w->eClientType_ID->text(), "01");
    // The client comes from the order, so its fields and the seller are closed to changes after
    // the take-over.
    EXPECT_FALSE(w->eClientType_ID->isEnabled());
    EXPECT_FALSE(w->eClient_ID2->isEnabled());
    EXPECT_FALSE(w->eCo_Seller->isEnabled());
    // isVisibleTo asks whether the panel would show if the window did. isVisible would be false
    // here, as the window is never shown.
    EXPECT_TRUE(w->findChild<QWidget*>("pCar")->isVisibleTo(w.get()));
    // The service items below the typed line, quantity 1 each.
    EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 1), "G2");
    // Code, name and quantity are joined to compare a whole line at once: FW01, 换机油 and 1 give
    // FW01换机油1.
    EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 2) + w->cell(sales::LineRole::GoodsName, 2) + w->cell(sales::LineRole::Num, 2), "FW01换机油1");
    EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 3) + w->cell(sales::LineRole::GoodsName, 3) + w->cell(sales::LineRole::Num, 3), "FW02洗车1");
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
}

TEST_F(OutMemoLoad, AnOrderWithASalesOutAsOneTable)
{
    const QString no = savedForOrder();
    struct Case {
        const char* what;
        QStringList rights;
        const char* oneToMany;
        const char* storeFix;
        char mode;            // the window's mode afterwards
        // An empty number stands for the one the window had before the load, because that is only
        // known at run time.
        QString number;       // the number field afterwards
        QStringList lines;    // goods codes of the grid
        QStringList messages;
    };
    // With OneFixToMutiOut N the saved document replaces the new one, so the typed G2 gives way to
    // G1, and this needs BY. With Y the saved document is left alone, so CX is enough and the
    // items follow G2. Store_Fix Y then holds back the items while the take-over still passes
    // without a message.
    const Case cases[] = {
        {"loaded for modification", {"BY", "CX"}, "N", "N", 'E', no, {"G1"}, {}},
        {"without BY nothing changes", {"CX"}, "N", "N", 'A', QString(), {"G2"}, {"权限不够，请与超级管理员联系！"}},
        {"one order, many sales-outs: taken over", {"CX"}, "Y", "N", 'A', QString(), {"G2", "FW01", "FW02"}, {}},
        {"repair stock apart: no items", {"CX"}, "Y", "Y", 'A', QString(), {"G2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), c.rights));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");  // the documents' own maker
        SysPara.OneFixToMutiOut = QString::fromLatin1(c.oneToMany);
        SysPara.Store_Fix = QString::fromLatin1(c.storeFix);
        open();
        // Read before the load, as the cases that stay in mode A must still show this number
        // afterwards.
        const QString newNo = w->eOutBase_No->text();
        msgs.clear();
        edit("eFix_No")->setText("F1");
        w->LoadRepairOrder();
        EXPECT_EQ(w->Mode, QLatin1Char(c.mode));
        EXPECT_EQ(w->eOutBase_No->text(), c.number.isEmpty() ? newNo : c.number);
        QStringList lines;
        // Row 0 holds the captions, so reading starts at 1, and it stops at the first row without
        // a goods code.
        for (int r = 1; r < w->StringGrid1->rowCount() && !w->cell(sales::LineRole::GoodsId, r).isEmpty(); ++r)
            lines << w->cell(sales::LineRole::GoodsId, r);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(msgs.texts(), c.messages);
        if (c.mode == 'E') {
            EXPECT_EQ(w->pOprHint->text(), "修改记录");
            // The saved quantity 5 is kept beside the editable one, so that a later save can work
            // out the difference.
            EXPECT_EQ(TMVarsFormat::SafeStrToFloat(w->cell(sales::LineRole::OldNum, 1)), 5);
            EXPECT_FALSE(w->cell(sales::LineRole::LineKey, 1).isEmpty());
            EXPECT_EQ(w->StringGrid1->currentColumn(), w->col(sales::LineRole::Num));
            EXPECT_FALSE(edit("eFix_No")->isEnabled());
            EXPECT_EQ(edit("eCar_No")->text(), "京A1");
            EXPECT_TRUE(w->btnOK->isEnabled());
            EXPECT_TRUE(w->btnPrint->isEnabled());
            EXPECT_FALSE(w->NLoadFromIn->isVisible());
            EXPECT_FALSE(w->eAudit_State->isEnabled());
            EXPECT_FALSE(w->eStorePos_ID->isEnabled());
        }
    }
}

TEST_F(OutMemoLoad, RefusalsLeaveTheNewDocument)
{
    const QString no = savedForOrder();
    struct Case {
        const char* what;
        // The preparation is a function because each case needs its own operator and data in place
        // just before its window opens.
        std::function<void()> set;
        QStringList messages;
    };
    // The settled amount written by the second case stays in the database and AccDefAmt stays Y,
    // so that case comes last and can't disturb the first.
    const Case cases[] = {
        {"another operator's document under VI", [] {
             // BY would allow the change, but under VI the name 小王 differs from the document's
             // maker, and that alone refuses it.
             ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {"VI", "BY"}));
             CurOperator.Operator_Name = QStringLiteral("小王");
         }, {"对不起，权限不够，您只能操作以您身份录入的数据！"}},
        {"settled by finance", [this, no] {
             ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
             SysPara.AccDefAmt = QStringLiteral("Y");
             ASSERT_EQ(write({QStringLiteral("update aShouldGet set sReal_Amt = 5 where OutListNo = '%1'").arg(no)}), QString());
         }, {"此单据已被财务结算，不能修改！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT that fails inside set() leaves only the lambda, and the loop would carry on
        // with the case.
        c.set();
        open();
        const QString newNo = w->eOutBase_No->text();
        msgs.clear();
        edit("eFix_No")->setText("F1");
        w->LoadRepairOrder();
        EXPECT_EQ(msgs.texts(), c.messages);
        EXPECT_EQ(w->Mode, QLatin1Char('A'));
        EXPECT_EQ(w->eOutBase_No->text(), newNo);
        // The typed line is still there, which shows that the refusal comes before anything in the
        // window is overwritten.
        EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 1), "G2");
    }
    // An empty row loads nothing.
    msgs.clear();
    w->LoadOutMemo({}, QLatin1Char('E'));
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// The loaded sales-out saves as a modification: the lot gets back what the line no longer takes.
TEST_F(OutMemoLoad, TheLoadedSalesOutSavesItsChange)
{
    const QString no = savedForOrder();
    // Taken after the sale of 5 was saved, so the figure already includes those 5.
    const double lot = outNum(1);
    open();
    edit("eFix_No")->setText("F1");
    w->LoadRepairOrder();
    ASSERT_EQ(w->Mode, QLatin1Char('E'));
    w->setCell(sales::LineRole::Num, 1, "3");
    msgs.answer(IDYES);  // 应收金额与实收金额不相等，确实要保存吗？
    w->btnOK->click();
    // The line goes from 5 to 3, so the lot's issued quantity drops by 5 - 3 = 2.
    EXPECT_EQ(outNum(1), lot - 2) << msgs.texts().join('|').toStdString();
    // A sum of 3 shows that the change replaced the old quantity; a second set of rows would give
    // 8.
    EXPECT_EQ(one(QStringLiteral("select sum(PerOut_Num) from aOutMemo where OutBase_No = '%1'").arg(no)).toDouble(), 3);
    EXPECT_EQ(one(QStringLiteral("select max(Fix_No) from aOutMemo where OutBase_No = '%1'").arg(no)), "F1");
}

// First in, first out: a goods code shows its stock on its last line only; by batch every line
// keeps it (the reopener's key would blank the upper line of the same batch).
TEST_F(OutMemoLoad, StockShownOncePerGoodsCode)
{
    sales::SalesOutDraft d = sale();
    d.lines = {line("G1", "1"), line("G1", "1"), line("G2", "1")};
    const QString no = saveDoc(d);
    const QVariantMap row = shared::ReadRecord(QStringLiteral("select * from V_aOutMemo where OutBase_No = ? and RowNo = 1"), {no});
    for (const auto& [arith, blanks] : {std::pair{"F", QList<bool>{true, false, false}}, std::pair{"B", QList<bool>{false, false, false}}}) {
        SCOPED_TRACE(arith);
        SysPara.OutArith = QString::fromLatin1(arith);
        open();
        w->LoadOutMemo(row, QLatin1Char('E'));
        QList<bool> blank;
        for (int r = 1; r <= 3; ++r)
            blank << w->cell(sales::LineRole::RemainNum, r).isEmpty();
        EXPECT_EQ(blank, blanks);
        EXPECT_EQ(w->eOutBase_No->text(), no);
    }
}

TEST_F(OutMemoLoad, TheRepairOrderQueryBringsAnOrderBack)
{
    open(false);
    auto* query = w->findChild<QPushButton*>("btnCarFixQry");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->text(), "报修单查询&D");
    // Closed without an order: nothing changes.
    query->click();
    // The query window did open, so the unchanged placeholder comes from the empty choice and not
    // from a dead button.
    EXPECT_EQ(shownClasses.size(), 1);
    EXPECT_EQ(edit("eFix_No")->text(), "请选择...");
    broughtBack = "F1";
    query->click();
    EXPECT_EQ(edit("eFix_No")->text(), "F1");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eClient_Name->text(), "张三");
    // 新建&A was pressed first; the order's items are the lines.
    EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 1), "FW01");
    EXPECT_EQ(w->cell(sales::LineRole::GoodsId, 2), "FW02");
    // The plate picker takes the order over too.
    open();
    // The click runs inside the helper, which answers the picker with the row whose Car_No is 京A1.
    ChoosingInPicker("Car_No", QStringLiteral("京A1"), [&] { w->findChild<QToolButton*>("eCar_NoBtn")->click(); });
    EXPECT_EQ(edit("eFix_No")->text(), "F1");
    EXPECT_EQ(edit("eDrawMate_Man")->text(), "王五");
}

TEST_F(OutMemoLoad, PickerConditionByParameters)
{
    const struct {
        const char* listMore;
        const char* oneToMany;
        const char* condition;
    } cases[] = {
        {"N", "N", " and (CurState='报修' or (CurState is NULL)) "},
        {"Y", "N", " and (CurState='报修' or CurState='已领料'  or (CurState is NULL)) "},
        {"N", "Y", " and (CurState='报修' or CurState='已领料'  or (CurState is NULL)) "},
    };
    // Either parameter set to Y is enough to add the orders in state 已领料. The text is compared
    // exactly, including the double blank before the last or.
    for (const auto& c : cases) {
        SysPara.ListMoreFix = QString::fromLatin1(c.listMore);
        SysPara.OneFixToMutiOut = QString::fromLatin1(c.oneToMany);
        EXPECT_EQ(sales::RepairOrderPickCondition(), QString::fromUtf8(c.condition));
    }
}

TEST_F(OutMemoLoad, BrowseAndModifyTheOrder)
{
    QStringList calls;
    // Stands in for the repair window while the stub is in scope and records each call as order
    // number, plate and mode.
    HookStub stub(hooks::repair::ReopenCarFix, [&](const QVariantMap& row, QChar mode) {
        calls << shared::RecordText(row, "Fix_No") + "/" + shared::RecordText(row, "Car_No") + "/" + QString(mode);
    });
    open();
    auto* action = w->findChild<QComboBox*>("cbFix");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->count(), 3);
    // No order chosen yet: nothing.
    w->cbFixClick(1);
    EXPECT_TRUE(calls.isEmpty());
    edit("eFix_No")->setText("F1");
    w->cbFixClick(0);
    w->cbFixClick(1);
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {}));
    w->cbFixClick(2);
    EXPECT_EQ(msgs.texts(), QStringList({"权限不够，请与超级管理员联系！"}));
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {"BX"}));
    w->cbFixClick(2);
    // Five calls of cbFixClick reach the hook twice: entry 1 browses with mode 0 and entry 2
    // modifies with mode E once BX is held. Entry 0 does nothing, and the other two calls stop at
    // the placeholder and at the right.
    EXPECT_EQ(calls, QStringList({"F1/京A1/0", "F1/京A1/E"}));
}

} // namespace PRADOMI_TEST_FILE
