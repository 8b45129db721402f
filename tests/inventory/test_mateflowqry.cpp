// The goods-flow query offscreen on the full schema: opened from the sheet as the real window, the
// unit's rows with the edition's captions, a month browsed or modified in the sheet window (XL) and
// deleted whole (XK), the caller read again on the month.
#include "shared/querylaunch_fixture.h"

#include <QPushButton>
#include <QTableView>

#include <functional>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "inventory/tmateflow_f.h"
#include "inventory/tmateflowqry_f.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::TMateFlow_F;
using inventory::TMateFlowQry_F;

namespace {

// Unit 01: March (G1 2, G2 3) and April (G1 1); unit 02: March (G2 5).
QStringList fixtureRows()
{
    // The month is padded to two digits, so 3 becomes '2026-03-01', and each row is dated the
    // first of its month. The fee is fixed at 10, which makes the expected amounts ten times the
    // quantity.
    const auto flow = [](const char* unit, int list, int month, const char* goods, int num) {
        return QStringLiteral("insert into aMateFlow (ComUnit_ID, List_No, Flow_Date, Material_ID, Flow_Num, Flow_Fee, Duty_Man, "
                              "Input_Man, Input_Date) values ('%1', %2, '2026-%3-01', '%4', %5, 10, '王', '张三', '2026-12-10')")
            .arg(QLatin1String(unit)).arg(list).arg(month, 2, 10, QLatin1Char('0')).arg(QLatin1String(goods)).arg(num);
    };
    return {
        "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values ('G1', '阿司匹林', '100mg', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '布洛芬', 'Y')",
        flow("01", 1, 3, "G1", 2),
        flow("01", 2, 3, "G2", 3),
        flow("01", 3, 4, "G1", 1),
        flow("02", 1, 3, "G2", 5),
    };
}

// Gives an empty list for a null or closed model, so a missing result shows up as a failed
// comparison instead of a crash. Values are trimmed so that padding does not count.
QStringList column(const TQueryModel* q, const char* field)
{
    QStringList out;
    for (int r = 0; q && q->isOpen() && r < q->rowCount(); ++r)
        out << q->value(r, QLatin1String(field)).toString().trimmed();
    return out;
}

} // namespace

class MateFlowQry : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        ASSERT_EQ(sqlrows::write(db, fixtureRows()), QString());
        SysPara.GoodsTitle = QStringLiteral("商品");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        // Stands in for the blocking modal loop: a sheet opened by the query is handled here and
        // control returns to the query at once.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* sheet = qobject_cast<TMateFlow_F*>(w);
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return 0;
            // Noted before onShow runs, so the entry holds the title and month the sheet was
            // opened with, whatever the callback changes afterwards.
            opened << sheet->windowTitle() + QLatin1Char(' ') + sheet->FlowMonth;
            if (onShow) {
                sheet->show();
                onShow(sheet);
            }
            // With the save button off, closing the sheet asks no question about unsaved entries.
            sheet->btnOK->setEnabled(false);
            return 0;
        });
    }
    // The runner set up above captures this fixture, so it must be taken out before the fixture
    // goes. SysPara is global and would otherwise carry the edition into the next test.
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        SysPara = TSysPara();
        LauncherTest::TearDown();
    }
    TMateFlowQry_F* openQuery()
    {
        shared::OpenMateFlowQry(nullptr);
        return qobject_cast<TMateFlowQry_F*>(main->FindOpenForm(QStringLiteral("MateFlowQry_F")));
    }
    // The ASSERT leaves only this helper, not the calling test, and needs a function returning
    // void. After a failed lookup the focus stays where it was.
    static void focusList(TMateFlowQry_F* w, const char* listNo)
    {
        const int row = w->query()->locate(w->query()->fieldIndex(QStringLiteral("List_No")), QLatin1String(listNo));
        ASSERT_GE(row, 0);
        w->grid()->setFocusedCell(row, 0);
    }
    // Reads the table itself for every unit, not the query window, so a change that strays into
    // unit 02 is seen as well.
    QStringList saved() const
    {
        return sqlrows::texts(db, "select ComUnit_ID || ' ' || extract(month from Flow_Date) || ' ' || Material_ID || ' ' || "
                                  "cast(Flow_Num as integer) from aMateFlow order by ComUnit_ID, Flow_Date, List_No");
    }

    QStringList opened;
    // Left empty, the sheet is only noted in opened and never shown; a test sets it to act on the
    // sheet while it is open.
    std::function<void(TMateFlow_F*)> onShow;
    FormRegistry::ModalRunner previous;
};

// "查询/修改&F" of the sheet opens the query; it lists the unit's rows with the edition's words for
// the destination and fee, and its commands follow the rows.
TEST_F(MateFlowQry, OpenedFromTheSheetWithTheEditionsCaptions)
{
    for (const char edition : {'1', '5'}) {
        SysPara.EditionNo = edition;
        {
            // The sheet is destroyed at the end of this block, so the query window looked up next
            // has to stand without it.
            TMateFlow_F sheet;
            sheet.show();
            sheet.btnQry->click();
        }
        TMateFlowQry_F* w = qobject_cast<TMateFlowQry_F*>(main->FindOpenForm(QStringLiteral("MateFlowQry_F")));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "商品流向查询");
        EXPECT_FALSE(w->btnModify->isEnabled());
        ASSERT_TRUE(w->RunQuery());
        TDataGrid* g = w->grid();
        EXPECT_EQ(g->columnCaption(g->columnIndex(QStringLiteral("Flow_Dest"))), edition == '5' ? "  医 院  " : "  目的地  ");
        EXPECT_EQ(g->columnCaption(g->columnIndex(QStringLiteral("Flow_Fee"))), edition == '5' ? " 临床费 " : "  费用  ");
        EXPECT_EQ(column(w->query(), "List_No"), QStringList({"1", "2", "3"}));
        EXPECT_EQ(column(w->query(), "Flow_Month"), QStringList({"3", "3", "4"}));
        // Quantity times fee 10: 2, 3 and 1 give 20, 30 and 10. A row of unit 02 would add a
        // fourth value, 50.
        EXPECT_EQ(column(w->query(), "Flow_Amt"), QStringList({"20", "30", "10"}));
        EXPECT_TRUE(w->btnModify->isEnabled());
        for (const char* item : {"NView", "NModify", "NDel", "NRemainNum", "NMaterial", "NChkHis"})
            EXPECT_TRUE(w->item(QLatin1String(item)).isEnabled()) << item;
        EXPECT_EQ(w->item(QStringLiteral("NMaterial")).text(), "商品字典");
        // The window must be gone before the second pass, or the lookup could find the one built
        // with the captions of edition '1'.
        main->MdiArea->closeAllSubWindows();
        FormDriver::flushDeletes();
    }
}

// Browse needs no further right; modify needs XL, and a saved month finds the caller on its row
// again; deleting needs XK and takes the unit's whole month.
TEST_F(MateFlowQry, BrowseModifyAndDeleteAMonth)
{
    const QString refused = QStringLiteral("权限不够，请与超级管理员联系！");
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("XJ")});
    TMateFlowQry_F* w = openQuery();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    focusList(w, "2");
    w->runCommand(QStringLiteral("NView"));
    w->btnModify->click();
    w->runCommand(QStringLiteral("NDel"));
    // Only the browse reached the sheet window. Modify and delete each stopped at their right,
    // hence the two equal messages.
    EXPECT_EQ(opened, QStringList({"浏览流向单 2026-03"}));
    EXPECT_EQ(msgs.texts(), QStringList({refused, refused}));

    setRights({QStringLiteral("XJ"), QStringLiteral("XL"), QStringLiteral("XK")});
    opened.clear();
    msgs.clear();
    // Row 2 of the March sheet is G2, whose quantity goes from 3 to 8. The callback saves before
    // the modal runner returns, so the query sees a finished save.
    onShow = [&](TMateFlow_F* f) {
        f->setCell(shared::LineRole::Num, 2, QStringLiteral("8"));
        f->btnOKClick();
    };
    emit w->grid()->view()->doubleClicked(w->grid()->view()->currentIndex());
    EXPECT_EQ(opened, QStringList({"修改流向单 2026-03"}));
    EXPECT_EQ(saved(), QStringList({"01 3 G1 2", "01 3 G2 8", "01 4 G1 1", "02 3 G2 5"}));
    EXPECT_EQ(w->currentValue(QStringLiteral("Flow_Month")), "3");
    EXPECT_TRUE(column(w->query(), "Flow_Num").contains(QStringLiteral("8")));

    // Declined first, to show that the question alone deletes nothing, then accepted below.
    msgs.answer(IDNO);
    w->runCommand(QStringLiteral("NDel"));
    EXPECT_EQ(msgs.last(), "确实要删除流向单吗？\r\n年月为 2026-3 的记录都将被删除");
    EXPECT_EQ(saved().size(), 4);
    msgs.answer(IDYES);
    w->runCommand(QStringLiteral("NDel"));
    // The focus was on a single March row, yet both go. April of the unit and March of unit 02
    // stay.
    EXPECT_EQ(saved(), QStringList({"01 4 G1 1", "02 3 G2 5"}));
    EXPECT_EQ(column(w->query(), "Flow_Month"), QStringList({"4"}));
}

} // namespace PRADOMI_TEST_FILE
