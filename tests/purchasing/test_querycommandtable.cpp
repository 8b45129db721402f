// The query windows' command table on a real window offscreen: every row names a control of the
// window with its caption; a row runs from each of its controls, hands its mode to the reopener,
// is refused with the rights message without the right, and does nothing without a row.
#include "indent_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariantMap>

#include "core/hooks/purchasing.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tmvars_forms.h"
#include "purchasing/tqryauditor_f.h"
#include "purchasing/tqrybillin_f.h"
#include "purchasing/tindentqry_f.h"
#include "purchasing/treceiptqry_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TQryAuditor_F;
using purchasing::TQryBillIn_F;
using purchasing::TInDentQry_F;
using purchasing::TReceiptQry_F;

class QueryCommandTable : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        SysPara.Need_InAudit = QStringLiteral("Y");
        TDBVarUnit::InKind = QLatin1Char('A');
        ASSERT_EQ(sqlrows::write(db, {
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, "
            "In_Num, Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, In_Date, Real_Amt, Input_Man) values "
            "('U1', 1, 'RK1', 1, 1, '01010001', 1, 10, 0, 0, 2, '0300001', 'I', '2026-12-10', 0, '张三')",
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, "
            "In_Num, Out_Num, Back_Num, Unit_Price, Supplier_Com, Audit_State, In_Date, Real_Amt, Input_Man) values "
            "('U1', 2, 'RK2', 1, 1, 'FW000001', 1, 1, 0, 0, 2, '0300001', 'I', '2026-12-10', 0, '张三')",
        }), QString());
        msgs.clear();
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    // Runs a control as a user does: a click on a button, a trigger of a menu item.
    static void press(shared::TQueryForm* w, const QString& name)
    {
        const shared::QueryItem control = w->item(name);
        ASSERT_TRUE(control) << qPrintable(name);
        if (QAction* a = control.action())
            a->trigger();
        else
            control.button()->click();
    }
};

TEST_F(QueryCommandTable, EveryRowNamesAControlOfItsWindowWithItsCaption)
{
    TMVarsForms::NewFormTitle = QStringLiteral("进货明细查询");
    TQryAuditor_F lines;
    EXPECT_GE(lines.commands().size(), 6);
    EXPECT_EQ(lines.commandTableFaults(), QStringList());
    TMVarsForms::NewFormTitle = QStringLiteral("进货单据查询");
    TQryBillIn_F documents;
    EXPECT_GE(documents.commands().size(), 8);
    EXPECT_EQ(documents.commandTableFaults(), QStringList());
    TMVarsForms::NewFormTitle = QStringLiteral("采购订单查询");
    TInDentQry_F orders;
    EXPECT_GE(orders.commands().size(), 6);
    EXPECT_EQ(orders.commandTableFaults(), QStringList());
    TMVarsForms::NewFormTitle = QStringLiteral("供应商回执单查询");
    TReceiptQry_F receipts;
    EXPECT_GE(receipts.commands().size(), 6);
    EXPECT_EQ(receipts.commandTableFaults(), QStringList());
    // A control no row names is not a command.
    EXPECT_FALSE(lines.runCommand(QStringLiteral("btnNoSuchCommand")));
}

TEST_F(QueryCommandTable, RightRefusedNoRowAndModeHandedOn)
{
    struct Case {
        const char* control;
        QStringList rights;  // empty: ADMIN
        const char* line;    // the focused line's document; null: no query run, no row
        const char* reopened;
        const char* message;
    };
    const Case cases[] = {
        {"BtnInmemo", {}, "RK1", "RK1|E", ""},
        {"NInModify", {}, "RK1", "RK1|E", ""},  // the row's other control
        {"NinView", {}, "RK1", "RK1|0", ""},
        {"btnAudit", {}, "RK1", "RK1|V", ""},
        {"NAudit", {}, "RK1", "RK1|V", ""},
        {"NModiAmtMode", {}, "RK1", "RK1|F", ""},
        // Right refused: the rights message, nothing opened.
        {"BtnInmemo", {"CI"}, "RK1", "", "权限不够，请与超级管理员联系！"},
        {"NAudit", {"CI", "BZ"}, "RK1", "", "权限不够，请与超级管理员联系！"},
        {"NModiAmtMode", {"CI"}, "RK1", "", "权限不够，请与超级管理员联系！"},
        {"btnAudit", {"CI", "V7"}, "RK1", "RK1|V", ""},
        // No row: nothing runs and nothing is asked.
        {"NinView", {}, nullptr, "", ""},
        {"NDelRow", {}, nullptr, "", ""},
        // The row's own condition: a service item is neither modified nor audited.
        {"BtnInmemo", {}, "RK2", "", ""},
        {"NinView", {}, "RK2", "RK2|0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.rights.join(',').toStdString() + " " + (c.line ? c.line : "-"));
        ASSERT_TRUE(c.rights.isEmpty() ? SetTestOperator(QStringLiteral("ADMIN"))
                                        : SetTestOperator(QStringLiteral("G0001A"), c.rights));
        TMVarsForms::NewFormTitle = QStringLiteral("进货明细查询");
        TQryAuditor_F w;
        w.ApplyColumnVisibility();
        if (c.line) {
            ASSERT_TRUE(w.RunQuery());
            const int row = w.query()->locate(w.query()->fieldIndex("InWare_No"), QString::fromLatin1(c.line));
            ASSERT_GE(row, 0);
            w.grid()->setFocusedCell(row, 1);
            w.UpdateCommandStates();
        }
        QStringList reopened;
        HookStub reopen(hooks::purchasing::ReopenInMemo, [&](const QVariantMap& row, QChar mode) {
            reopened << row.value("INWARE_NO", row.value("InWare_No")).toString().trimmed() + "|" + mode;
        });
        msgs.clear();
        press(&w, QString::fromLatin1(c.control));
        EXPECT_EQ(reopened.join(','), QString::fromLatin1(c.reopened));
        EXPECT_EQ(msgs.texts().join('|'), QString::fromUtf8(c.message));
    }
}

// The supplier papers' rows: the paper's reopener takes the mode, the modify right is the paper's
// own (BR orders, VM receipts), and nothing runs without a paper.
TEST_F(QueryCommandTable, PaperRowsRightRefusedNoRowAndModeHandedOn)
{
    ASSERT_FALSE(purchasing::SaveNewInDent(order(1)).isEmpty());
    ASSERT_EQ(sqlrows::write(db, {
        "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, SupplierCom_ID, RowNo, Material_ID, In_Num, InI_Num, "
        "Unit_Price, StorePos_ID, Input_Man, Receipt_Date, Should_Amt) values "
        "('U1', 1, 'HZ001', '0300001', 1, '01010001', 10, 0, 2, 1, '张三', '2026-12-14', 20)",
    }), QString());
    struct Case {
        bool receipt;
        const char* control;
        QStringList rights;  // empty: ADMIN
        bool row;            // the query run and its paper focused
        const char* reopened;
        const char* message;
    };
    const Case cases[] = {
        {false, "BtnInmemo", {}, true, "E", ""},
        {false, "NInModify", {}, true, "E", ""},  // the row's other control
        {false, "NinView", {}, true, "0", ""},
        {true, "BtnInmemo", {}, true, "E", ""},
        {true, "NinView", {}, true, "0", ""},
        // The paper's own modify right.
        {false, "BtnInmemo", {"CM"}, true, "", "权限不够，请与超级管理员联系！"},
        {false, "BtnInmemo", {"CM", "BR"}, true, "E", ""},
        {true, "BtnInmemo", {"VS", "BR"}, true, "", "权限不够，请与超级管理员联系！"},
        {true, "BtnInmemo", {"VS", "VM"}, true, "E", ""},
        {false, "btnDel", {"CM"}, true, "", "权限不够，请与超级管理员联系！"},
        {true, "btnAutoIn", {"VS"}, true, "", "权限不够，请与超级管理员联系！"},
        // No paper: nothing runs and nothing is asked.
        {false, "NinView", {}, false, "", ""},
        {true, "NinView", {}, false, "", ""},
        {false, "btnPrintIn", {}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.receipt ? "receipt " : "order ") + c.control + " " + c.rights.join(',').toStdString()
                     + (c.row ? " row" : " -"));
        ASSERT_TRUE(c.rights.isEmpty() ? SetTestOperator(QStringLiteral("ADMIN"))
                                        : SetTestOperator(QStringLiteral("G0001A"), c.rights));
        CurOperator.Operator_Name = QStringLiteral("张三");
        std::unique_ptr<purchasing::TPaperQry> w;
        if (c.receipt)
            w = std::make_unique<TReceiptQry_F>();
        else
            w = std::make_unique<TInDentQry_F>();
        if (c.row) {
            ASSERT_TRUE(w->RunQuery());
            ASSERT_TRUE(w->hasDocument());
        }
        QStringList reopened, printed;
        HookStub order(hooks::purchasing::ReopenInDent, [&](TDataGrid*, QChar mode) { reopened << QString(mode); });
        HookStub receipt(hooks::purchasing::ReopenReceipt, [&](TDataGrid*, QChar mode) { reopened << QString(mode); });
        HookStub print(hooks::reports::PrintPurchaseOrder, [&](const QString&, const QString& no) { printed << no; });
        msgs.clear();
        press(w.get(), QString::fromLatin1(c.control));
        EXPECT_EQ(reopened.join(','), QString::fromLatin1(c.reopened));
        EXPECT_EQ(printed, QStringList());
        EXPECT_EQ(msgs.texts().join('|'), QString::fromUtf8(c.message));
    }
}

} // namespace PRADOMI_TEST_FILE
