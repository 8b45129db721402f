// The goods-flow sheet on the full schema: a sheet started from a goods group, its amounts and
// totals, the one sheet per unit and month, the length and quantity checks, a month's save as one
// transaction numbered under the lock, the status update, and the sheet reopened from a row
// (moved to another month, browsed) offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "core/formregistry.h"
#include "core/tmain_f.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/mateflow.h"
#include "inventory/tmateflow_f.h"
#include "inventory/tmateflowqry_f.h"
#include "inventorysession.h"
#include "shared/launchers/querylauncher.h"
#include "shared/reopen/reopenmateflow.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/otherworkstation.h"
#include "support/pickerchoice.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::FlowMonth;
using inventory::FlowRow;
using inventory::TMateFlow_F;
using shared::LineRole;

namespace {

// Group 甲组: G1 (王), G2 (李), G3 (no person), each for client C1 to 北京 at fee 10; group 乙组: G1.
QStringList fixtureRows()
{
    const auto member = [](const char* group, const char* goods, const char* man) {
        return QStringLiteral("insert into aMateGroup (MateGroup_Name, Material_ID, ComUnit_ID, Client_ID, Flow_Dest, Flow_Fee, "
                              "Duty_Man, Mate_Num) values ('%1', '%2', '01', 'C1', '北京', 10, '%3', 1)")
            .arg(QString::fromUtf8(group), QLatin1String(goods), QString::fromUtf8(man));
    };
    return {
        "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('02', '分店')",
        "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
        "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_Unit, Use_Flag) values "
        "('G1', '阿司匹林', '100mg', '01', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', '布洛芬', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G3', '维C', 'Y')",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C1', '协和医院')",
        member("甲组", "G1", "王"),
        member("甲组", "G2", "李"),
        member("甲组", "G3", ""),
        member("乙组", "G1", "王"),
    };
}

FlowRow row(const char* goods, const char* num, const char* man = "")
{
    FlowRow r;
    r.goodsId = QLatin1String(goods);
    r.goodsName = QStringLiteral("名") + QLatin1String(goods);
    r.num = QLatin1String(num);
    r.fee = QStringLiteral("10");
    r.dutyMan = QString::fromUtf8(man);
    return r;
}

// The window's focus is on the month box (or the edit inside it).
bool monthFocused(const TMateFlow_F* f)
{
    QWidget* w = f->focusWidget();
    return w && (w == f->eMonth || f->eMonth->isAncestorOf(w));
}

// Typed into the widget as key presses and releases carrying the characters (Chinese ones too).
void typeText(QWidget* to, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(to, &release);
    }
}

} // namespace

class MateFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartInventorySession(db, fixtureRows());
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("张三");
        TMVarsForms::OpenForms.clear();
        TDBVarUnit::DocSaved = false;
        msgs.clear();
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
        FormDriver::flushDeletes();
        SysPara = TSysPara();
    }

    TMateFlow_F* open()
    {
        w.reset(new TMateFlow_F);
        w->show();
        return w.get();
    }
    // A new sheet from the group, as "新建&A" with the group chosen in the picker.
    TMateFlow_F* started(const QString& group = QStringLiteral("甲组"))
    {
        TMateFlow_F* f = open();
        ChoosingInPicker("MateGroup_Name", group, [f] { f->btnAdd->click(); });
        return f;
    }
    // "goods num fee amt status" of each row with a goods number.
    static QStringList sheet(const TMateFlow_F* f)
    {
        QStringList out;
        for (int r = 1; r < f->StringGrid1->rowCount(); ++r)
            if (!f->cell(LineRole::GoodsId, r).isEmpty())
                out << QStringList{f->cell(LineRole::GoodsId, r), f->cell(LineRole::Num, r), f->cell(LineRole::UnitPrice, r),
                                   f->cell(LineRole::Amt, r), f->cell(LineRole::FlowStatus, r)}
                           .join(QLatin1Char(' '))
                           .trimmed();
        return out;
    }
    QStringList saved(const char* where = "1=1") const
    {
        return sqlrows::texts(db, QStringLiteral("select ComUnit_ID || ' ' || extract(month from Flow_Date) || ' ' || Material_ID || "
                                                 "' ' || cast(Flow_Num as integer) || ' ' || coalesce(Flow_Status, '') from aMateFlow "
                                                 "where %1 order by ComUnit_ID, Flow_Date, List_No")
                                      .arg(QLatin1String(where)));
    }
    static void saveMonth(const QString& unit, int month, const QList<FlowRow>& rows)
    {
        ASSERT_TRUE(inventory::SaveFlowMonth({unit, 2026, month}, rows, QStringLiteral("张三"), QDate(2026, 12, 14)).ok);
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    std::unique_ptr<TMateFlow_F> w;
};

// "商品流向" opens one sheet; a group of three gives three rows with their template; quantities 2,
// 3 and 0 at fee 10 give the amounts and totals, and the save writes the month's rows numbered 1 …
// and goes idle.
TEST_F(MateFlow, NewSheetFromAGroupSavesItsRows)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    CurOperator.Operator_Name = QStringLiteral("张三");
    SysPara.ViewMateFlow = QStringLiteral("Y");
    TMain_F main;
    main.show();
    main.RunCommand(QStringLiteral("NMateFlow"));
    main.RunCommand(QStringLiteral("NMateFlow"));
    const auto subs = main.MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* f = qobject_cast<TMateFlow_F*>(subs.first()->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(main.FindOpenForm(QStringLiteral("MateFlow_F")), f);
    EXPECT_EQ(f->windowTitle(), "商品流向");
    EXPECT_TRUE(subs.first()->isMaximized());
    ChoosingInPicker("MateGroup_Name", QStringLiteral("甲组"), [f] { f->btnAdd->click(); });
    EXPECT_EQ(f->Mode, QLatin1Char('A'));
    EXPECT_EQ(f->StringGrid1->rowCount(), 4);
    EXPECT_EQ(f->lSelID->text(), "共计：3 行");
    EXPECT_EQ(f->eYear->text(), "2026");
    EXPECT_EQ(f->eMonth->text(), "12");
    EXPECT_EQ(f->cell(LineRole::ClientName, 1), "协和医院");
    EXPECT_EQ(f->cell(LineRole::FlowDest, 1), "北京");
    EXPECT_EQ(f->cell(LineRole::DutyMan, 2), "李");
    EXPECT_TRUE(f->StringGrid1->isColumnHidden(f->col(LineRole::ClientId)));
    EXPECT_TRUE(f->StringGrid1->isColumnHidden(f->col(LineRole::GoodsId)));
    EXPECT_EQ(f->StringGrid1->currentColumn(), f->col(LineRole::FlowDates));
    // Typed into the grid: Enter on the dates goes to the quantity, a letter is refused there.
    typeText(f->StringGrid1, QStringLiteral("1日2件"));
    QTest::keyClick(f->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(f->StringGrid1->currentColumn(), f->col(LineRole::Num));
    QTest::keyClicks(f->StringGrid1, QStringLiteral("2x"));
    QTest::keyClick(f->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(f->StringGrid1->currentRow(), 2);
    f->setCell(LineRole::Num, 2, QStringLiteral("3"));
    f->setCell(LineRole::Num, 3, QStringLiteral("0"));
    ASSERT_TRUE(f->RecalcTotals());
    EXPECT_EQ(f->cell(LineRole::FlowDates, 1), "1日2件");
    EXPECT_EQ(sheet(f), QStringList({"G1 2 10.00 20.00", "G2 3 10.00 30.00", "G3 0 10.00 0.00"}));
    EXPECT_EQ(f->eNumSum->text(), "5");
    EXPECT_EQ(f->eSum_Amt->text(), "50.00");

    FormDriver(f).click("btnOK");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(sqlrows::texts(db, "select List_No || ' ' || Flow_Date || ' ' || Client_ID || ' ' || Flow_Dest || ' ' || "
                                 "cast(Flow_Num as integer) || ' ' || cast(Flow_Fee as integer) || ' ' || Input_Man || ' ' || "
                                 "coalesce(NumOfDate, '') from aMateFlow order by List_No"),
              QStringList({"1 2026-12-01 00:00:00.0000 C1 北京 2 10 张三 1日2件", "2 2026-12-01 00:00:00.0000 C1 北京 3 10 张三",
                           "3 2026-12-01 00:00:00.0000 C1 北京 0 10 张三"}));
    EXPECT_EQ(f->Mode, QLatin1Char('0'));
    EXPECT_TRUE(f->btnAdd->isEnabled());
    EXPECT_EQ(sheet(f), QStringList());
}

// One sheet per unit and month: a second sheet of the month is refused with nothing written, the
// same month of another unit is free; a cancelled group picker changes nothing.
TEST_F(MateFlow, OneSheetPerUnitAndMonth)
{
    saveMonth("01", 12, {row("G1", "1")});
    // The save itself checks the month again, under the lock, for a sheet started elsewhere meanwhile.
    EXPECT_FALSE(inventory::SaveFlowMonth({"01", 2026, 12}, {row("G2", "5")}, "张三", QDate(2026, 12, 14), "此年月已存在！").ok);
    EXPECT_EQ(msgs.texts(), QStringList({"此年月已存在！"}));
    msgs.clear();
    TMateFlow_F* f = open();
    ChoosingInPicker("MateGroup_Name", QString(), [f] { f->btnAdd->click(); });
    EXPECT_EQ(f->Mode, QLatin1Char('0'));
    EXPECT_EQ(sheet(f), QStringList());
    EXPECT_FALSE(f->btnOK->isEnabled());

    ChoosingInPicker("MateGroup_Name", QStringLiteral("乙组"), [f] { f->btnAdd->click(); });
    FormDriver(f).click("btnOK");
    EXPECT_EQ(msgs.texts(), QStringList({"此年月已存在！"}));
    EXPECT_EQ(f->Mode, QLatin1Char('A'));
    EXPECT_TRUE(f->btnOK->isEnabled());
    EXPECT_TRUE(monthFocused(f));
    EXPECT_EQ(saved(), QStringList({"01 12 G1 1"}));

    msgs.clear();
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    FormDriver(f).click("btnOK");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(saved(), QStringList({"01 12 G1 1", "02 12 G1 0"}));
}

// The checks of a sheet's rows, first failure only; lengths in GBK bytes (a Chinese character 2).
TEST(MateFlowChecks, RowsAreRefusedOnTheFirstFault)
{
    ScriptedMessages msgs;
    const QString han50 = QString(50, QChar(0x65E5));  // 日: 100 bytes
    struct Case {
        const char* what;
        QString dates, remark, dest, man, num;
        const char* refusal;  // empty: accepted
        inventory::FlowField field;
    } cases[] = {
        {"100 bytes of dates", han50, {}, {}, {}, "1", "", inventory::FlowField::Num},
        {"101 bytes of dates", han50 + QLatin1Char('1'), {}, {}, {}, "1", "日期(数量)超长，最长100位！",
         inventory::FlowField::Dates},
        {"200 bytes of remark", {}, han50 + han50, {}, {}, "1", "", inventory::FlowField::Num},
        {"201 bytes of remark", {}, han50 + han50 + QLatin1Char('x'), {}, {}, "1", "备注超长，最长200位！",
         inventory::FlowField::Remark},
        {"71 bytes of destination", {}, {}, QString(71, QLatin1Char('d')), {}, "1", "目的地超长，最长70位！",
         inventory::FlowField::Dest},
        {"21 bytes of person", {}, {}, {}, QString(21, QLatin1Char('p')), "1", "负责人超长，最长20位！",
         inventory::FlowField::DutyMan},
        {"a quantity that is no number", {}, {}, {}, {}, "1.2.3", "数量录入错误！", inventory::FlowField::Num},
        {"no quantity", {}, {}, {}, {}, "", "", inventory::FlowField::Num},
    };
    for (const Case& c : cases) {
        QList<FlowRow> rows{row("G1", "2"), row("G2", "")};
        rows[1].dates = c.dates;
        rows[1].remark = c.remark;
        rows[1].dest = c.dest;
        rows[1].dutyMan = c.man;
        rows[1].num = c.num;
        const std::optional<inventory::FlowRefusal> r = inventory::ValidateFlowRows(rows);
        if (!*c.refusal) {
            EXPECT_FALSE(r.has_value()) << c.what << ": " << qPrintable(r ? r->text : QString());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.what;
        EXPECT_EQ(r->index, 1) << c.what;
        EXPECT_EQ(r->text, QString::fromUtf8(c.refusal)) << c.what;
        EXPECT_EQ(r->field, c.field) << c.what;
    }
}

// In the window a refused row shows its message on its cell and nothing is written; a quantity
// that is no number leaves the totals as they were.
TEST_F(MateFlow, RefusedSheetWritesNothing)
{
    TMateFlow_F* f = started();
    f->setCell(LineRole::Num, 1, QStringLiteral("4"));
    ASSERT_TRUE(f->RecalcTotals());
    f->setCell(LineRole::FlowDates, 2, QString(50, QChar(0x65E5)) + QLatin1Char('1'));
    FormDriver(f).click("btnOK");
    EXPECT_EQ(msgs.texts(), QStringList({"日期(数量)超长，最长100位！"}));
    EXPECT_EQ(f->StringGrid1->currentRow(), 2);
    EXPECT_EQ(f->StringGrid1->currentColumn(), f->col(LineRole::FlowDates));
    f->setCell(LineRole::FlowDates, 2, QString());
    f->setCell(LineRole::Num, 2, QStringLiteral("1.2.3"));
    msgs.clear();
    EXPECT_FALSE(f->RecalcTotals());
    EXPECT_EQ(f->eNumSum->text(), "4");
    FormDriver(f).click("btnOK");
    EXPECT_EQ(msgs.texts(), QStringList({"数量录入错误！", "数量录入错误！"}));
    EXPECT_EQ(saved(), QStringList());
    EXPECT_EQ(f->Mode, QLatin1Char('A'));
}

// A save that fails on its last row leaves the month as it was (its delete rolled back) and the
// entry on screen, still to be saved.
TEST_F(MateFlow, FailedSaveKeepsTheMonthAndTheEntry)
{
    saveMonth("01", 12, {row("G1", "7")});
    ASSERT_EQ(sqlrows::write(db, {"create exception E_NOFLOW 'no'",
                                  "create trigger T_NOFLOW for aMateFlow before insert as begin "
                                  "if (new.Material_ID = 'G3') then exception E_NOFLOW; end"}),
              QString());
    const FlowMonth dec{"01", 2026, 12};
    EXPECT_FALSE(inventory::SaveFlowMonth(dec, {row("G1", "1"), row("G3", "2")}, "张三", QDate(2026, 12, 14)).ok);
    EXPECT_EQ(saved(), QStringList({"01 12 G1 7"}));

    TMateFlow_F* f = started();
    f->eMonth->setValue(11);
    msgs.clear();
    FormDriver(f).click("btnOK");
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(saved(), QStringList({"01 12 G1 7"}));
    EXPECT_EQ(f->Mode, QLatin1Char('A'));
    EXPECT_EQ(sheet(f).size(), 3);
    EXPECT_TRUE(f->btnOK->isEnabled());
}

// Rows are numbered per unit under the numbering lock: a save of the unit waits for another
// workstation's and takes the number after it.
TEST_F(MateFlow, RowsAreNumberedUnderTheLock)
{
    saveMonth("01", 11, {row("G1", "1"), row("G2", "1")});
    saveMonth("01", 11, {row("G1", "1"), row("G2", "1")});
    // The month's old rows go first: the only month numbers from 1 again.
    EXPECT_EQ(sqlrows::texts(db, "select List_No from aMateFlow order by List_No"), QStringList({"1", "2"}));
    OtherWorkstation other(QStringLiteral("select 9 from rdb$database"),
                           QStringLiteral("execute procedure P_aMateFlow('A', '01', %1, '2026-10-01', '', 'G3', '', '', 1, 0, "
                                          "'', '', '', '2026-12-14', '')"),
                           QStringLiteral("P_aMateFlow"));
    ASSERT_TRUE(other.holding()) << qPrintable(other.error());
    const SaveOutcome r = inventory::SaveFlowMonth({"01", 2026, 12}, {row("G1", "2")}, "张三", QDate(2026, 12, 14));
    other.join();
    EXPECT_TRUE(r.ok) << qPrintable(msgs.last());
    EXPECT_TRUE(other.sawWaiting()) << "the save was not seen waiting on the numbering lock";
    EXPECT_EQ(sqlrows::texts(db, "select List_No || ' ' || Material_ID from aMateFlow order by List_No"),
              QStringList({"1 G1", "2 G2", "3 G3", "4 G1"}));
}

// "更新状态&U": "Y" when the goods item and person have rows in any later month of the unit, "N"
// otherwise; rows without a person are left alone; whether the month box shows "3" or "03".
TEST_F(MateFlow, StatusUpdateLooksAtEveryLaterMonth)
{
    for (const char* shown : {"3", "03"}) {
        SCOPED_TRACE(shown);
        ASSERT_EQ(sqlrows::write(db, {"delete from aMateFlow"}), QString());
        saveMonth("01", 3, {row("G1", "1", "王"), row("G2", "1", "李"), row("G3", "1")});
        saveMonth("01", 6, {row("G1", "1", "王"), row("G2", "1", "赵")});
        saveMonth("02", 9, {row("G2", "1", "李")});
        TMateFlow_F* f = open();
        f->eYear->setValue(2026);
        f->eMonth->findChild<QLineEdit*>()->setText(QLatin1String(shown));
        f->eMonth->interpretText();
        ASSERT_TRUE(f->LoadMonth(QStringLiteral("A")));
        msgs.answer(IDNO);
        f->btnUpdate->click();
        EXPECT_EQ(saved("coalesce(trim(Flow_Status), '') <> ''"), QStringList());
        msgs.answer(IDYES);
        f->btnUpdate->click();
        EXPECT_EQ(msgs.last(), "确实要更新状态吗？\r\n注：该商品对应负责人下个月有业务的设置为Y ");
        EXPECT_EQ(saved("extract(month from Flow_Date) = 3"), QStringList({"01 3 G1 1 Y", "01 3 G2 1 N", "01 3 G3 1"}));
        EXPECT_EQ(sheet(f), QStringList({"G1 1 10.00 10.00 Y", "G2 1 10.00 10.00 N", "G3 1 10.00 10.00"}));
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        // Leaving without saving still refreshes the caller.
        f->close();
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        TDBVarUnit::DocSaved = false;
    }
}

// The sheet's controls: the row buttons and their keys are gone, the menu keeps the row
// commands only, and edition '5' names the destination and fee after the hospital.
TEST_F(MateFlow, ControlsAndEditionCaptions)
{
    for (const char edition : {'1', '5'}) {
        SysPara.EditionNo = edition;
        TMateFlow_F* f = started();
        const auto title = [f](LineRole r) { return f->StringGrid1->item(0, f->col(r))->text(); };
        EXPECT_EQ(title(LineRole::FlowDest), edition == '5' ? "  医 院  " : "  目的地  ");
        EXPECT_EQ(title(LineRole::UnitPrice), edition == '5' ? " 临床费 " : "  费用  ");
        EXPECT_EQ(title(LineRole::GoodsName), "  商品名称  ");
        EXPECT_EQ(f->StringGrid1->columnCount(), 15);
        EXPECT_FALSE(f->btnInsert->isVisibleTo(f));
        EXPECT_FALSE(f->btnDelete->isVisibleTo(f));
        EXPECT_FALSE(f->btnBill->isVisibleTo(f));
        EXPECT_EQ(f->btnQry->text(), "查询/修改&F");
        QStringList menu;
        for (QAction* a : f->PopupMenu1->actions())
            menu << a->text();
        EXPECT_EQ(menu, QStringList({"定位行&G", "插入一行&I", "删除一行&R"}));
        f->StringGrid1->setCurrentCell(2, f->col(LineRole::Num));
        QTest::keyClick(f->StringGrid1, Qt::Key_Delete, Qt::AltModifier);
        QTest::keyClick(f->StringGrid1, Qt::Key_Insert, Qt::AltModifier);
        EXPECT_EQ(f->StringGrid1->rowCount(), 4);
        EXPECT_EQ(msgs.texts(), QStringList());
        EXPECT_FALSE(f->CellSelectable(f->col(LineRole::UnitPrice), 1));
        EXPECT_FALSE(f->CellSelectable(f->col(LineRole::FlowStatus), 1));
        EXPECT_TRUE(f->CellSelectable(f->col(LineRole::DutyMan), 1));
        f->btnHelpClick();
        EXPECT_EQ(msgs.last(), "录入新数据时，请先点击 新建 按钮！\r\nF5：              保存\r\n\r\n");
        msgs.clear();
        f->btnOK->setEnabled(false);
    }
}

class MateFlowReopen : public MateFlow {
protected:
    void SetUp() override
    {
        MateFlow::SetUp();
        previous = FormRegistry::setModalRunner([this](QWidget* window) {
            auto* sheet = qobject_cast<TMateFlow_F*>(window);
            EXPECT_NE(sheet, nullptr);
            if (sheet && onShow) {
                sheet->show();
                onShow(sheet);
            }
            if (sheet)
                sheet->btnOK->setEnabled(false);
            return 0;
        });
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
        MateFlow::TearDown();
    }
    static shared::ReopenSource month(const char* m)
    {
        return shared::ReopenSource::fromRow({{"Flow_Year", "2026"}, {"Flow_Month", QLatin1String(m)}});
    }

    std::function<void(TMateFlow_F*)> onShow;
    FormRegistry::ModalRunner previous;
};

// March modified into April (empty) writes April and keeps March; into May (taken) it is refused
// with nothing written.
TEST_F(MateFlowReopen, ModifiedIntoAnotherMonth)
{
    saveMonth("01", 3, {row("G1", "1", "王"), row("G2", "2")});
    saveMonth("01", 5, {row("G3", "9")});
    bool shown = false;
    onShow = [&](TMateFlow_F* f) {
        shown = true;
        EXPECT_EQ(f->windowTitle(), "修改流向单");
        EXPECT_EQ(f->objectName(), "MateFlow_F_1");
        EXPECT_EQ(f->Mode, QLatin1Char('E'));
        EXPECT_EQ(f->FlowMonth, "2026-03");
        EXPECT_EQ(f->eMonth->text(), "03");
        EXPECT_EQ(f->width(), 1279);
        for (const char* hidden : {"btnAdd", "btnInsert", "btnDelete", "btnQry", "pOprHint"})
            EXPECT_FALSE(f->findChild<QWidget*>(QLatin1String(hidden))->isVisibleTo(f)) << hidden;
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_TRUE(f->eMonth->isEnabled());
        EXPECT_EQ(sheet(f), QStringList({"G1 1 10.00 10.00", "G2 2 10.00 20.00"}));
        EXPECT_EQ(f->eSum_Amt->text(), "30.00");
        f->setCell(LineRole::Num, 2, QStringLiteral("5"));
        f->eMonth->setValue(5);
        FormDriver(f).click("btnOK");
        EXPECT_EQ(msgs.texts(), QStringList({"此年月已存在，不能覆盖此年月的数据！"}));
        EXPECT_TRUE(monthFocused(f));
        f->eMonth->setValue(4);
        FormDriver(f).click("btnOK");
    };
    shared::ReopenMateFlow(month("3"), QLatin1Char('E'));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(saved(), QStringList({"01 3 G1 1", "01 3 G2 2", "01 4 G1 1", "01 4 G2 5", "01 5 G3 9"}));
}

// Browse: the month as saved, nothing to enter or save, no hints; a month of one digit is found.
TEST_F(MateFlowReopen, BrowseShowsTheMonth)
{
    saveMonth("01", 3, {row("G1", "1", "王"), row("G2", "2")});
    bool shown = false;
    onShow = [&](TMateFlow_F* f) {
        shown = true;
        EXPECT_EQ(f->windowTitle(), "浏览流向单");
        EXPECT_EQ(sheet(f), QStringList({"G1 1 10.00 10.00", "G2 2 10.00 20.00"}));
        for (const char* hidden : {"btnOK", "btnCancel", "btnLoc", "btnHelp", "btnAdd", "btnQry"})
            EXPECT_FALSE(f->findChild<QWidget*>(QLatin1String(hidden))->isVisibleTo(f)) << hidden;
        EXPECT_TRUE(f->StringGrid1->isEnabled());
        EXPECT_TRUE(f->StringGrid1->toolTip().isEmpty());
        EXPECT_FALSE(f->CellSelectable(f->col(LineRole::Num), 1));
        EXPECT_FALSE(f->eMonth->isEnabled());
    };
    shared::ReopenMateFlow(month("3"), QLatin1Char('0'));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(TDBVarUnit::DocSaved);
}

} // namespace PRADOMI_TEST_FILE
