// The two stocktake queries offscreen on the full schema: opened by their launchers as the real
// windows, the lines of the unit and of every unit, one row per sheet with its lines below (VT: the
// operator's own lines under the full totals), the columns the parameters hide for good, the deletes
// that leave the posted stock rows, a failed delete, the command states and the print.
#include "shared/querylaunch_fixture.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <type_traits>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "inventory/tchkbillqry_f.h"
#include "inventory/tchkin_f.h"
#include "inventory/tchkqry_f.h"
#include "support/hookstub.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace inventory;

namespace {

// Unit 01, store 1: sheet PD1 (line 1 by 张三 on the 1st; two lines numbered 2 by 李四 on the 2nd),
// sheet PD2 (one line); unit 02: sheet PD1 too. The stock-in row an equalisation of PD1 posted.
QString checkRow(const char* unit, int list, const char* no, const char* date, int row, const char* goods,
                 double remain, double counted, const char* man, const char* input)
{
    return QStringLiteral("insert into aCheck (ComUnit_ID, List_No, Chk_No, Chk_Date, StorePos_ID, Chk_Man, Input_Man, "
                          "Input_Date, Remark, Row_No, Material_ID, Remain_Num, Chk_Num) values ('%1', %2, '%3', '%4', 1, "
                          "'王五', '%5', '%6', '月末', %7, '%8', %9, %10)")
        .arg(QLatin1String(unit)).arg(list).arg(QLatin1String(no), QLatin1String(date), QString::fromUtf8(man),
                                                 QLatin1String(input))
        .arg(row).arg(QLatin1String(goods)).arg(remain).arg(counted);
}

QStringList rows()
{
    return {
        "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Cost_Price, Use_Flag) values ('G1', '阿司匹林', "
        "'100mg', 2, 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values ('G2', '维C', 3, 'Y')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
        checkRow("01", 1, "PD1", "2026-12-01", 1, "G1", 10, 12, "张三", "2026-12-01"),
        checkRow("01", 2, "PD1", "2026-12-01", 2, "G2", 4, 3, "李四", "2026-12-02"),
        checkRow("01", 3, "PD1", "2026-12-01", 2, "G1", 1, 1, "李四", "2026-12-02"),
        checkRow("01", 4, "PD2", "2026-12-05", 1, "G1", 5, 5, "张三", "2026-12-05"),
        checkRow("02", 1, "PD1", "2026-12-01", 1, "G2", 7, 7, "张三", "2026-12-01"),
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, iBillType_ID, Material_ID, StorePos_ID, In_Num, "
        "Out_Num, Back_Num, Unit_Price, Audit_State, In_Date, Head_No) values ('01', 1, 'TZ1', 1, 8, 'G1', 1, 2, 0, 0, 2, "
        "'V', '2026-12-01', 'PD1')",
    };
}

QStringList column(const TQueryModel* q, const char* field)
{
    QStringList out;
    for (int r = 0; q && q->isOpen() && r < q->rowCount(); ++r)
        out << q->value(r, QLatin1String(field)).toString().trimmed();
    return out;
}

bool shown(const TDataGrid* grid, const char* field)
{
    const int c = grid->columnIndex(QLatin1String(field));
    return c >= 0 && grid->isColumnVisible(c);
}

void focus(TDataGrid* grid, const char* field, const QString& value)
{
    const int row = grid->model()->locate(grid->model()->fieldIndex(QLatin1String(field)), value);
    ASSERT_GE(row, 0) << qPrintable(value);
    grid->setFocusedCell(row, 0);
}

} // namespace

class ChkQueries : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        ASSERT_EQ(sqlrows::write(db, rows()), QString());
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.CheckedQryDate = QStringLiteral("N");
        CurOperator.Operator_Name = QStringLiteral("张三");
    }
    void TearDown() override
    {
        SysPara = TSysPara();
        LauncherTest::TearDown();
    }

    TChkQry_F* openLines()
    {
        shared::OpenChkQry(nullptr);
        return qobject_cast<TChkQry_F*>(main->FindOpenForm(QStringLiteral("ChkQry_F")));
    }
    TChkBillQry_F* openSheets()
    {
        shared::OpenChkBillQry(nullptr);
        return qobject_cast<TChkBillQry_F*>(main->FindOpenForm(QStringLiteral("ChkBillQry_F")));
    }
    int count(const QString& sql) { return sqlrows::text(db, sql).toInt(); }
};

// The launchers open the library's windows under right CL.
TEST_F(ChkQueries, LaunchersOpenTheRealWindows)
{
    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("CL")});
    TChkQry_F* lines = openLines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->windowTitle(), QStringLiteral("库存盘点明细查询"));
    TChkBillQry_F* sheets = openSheets();
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->windowTitle(), QStringLiteral("库存盘点查询"));
    EXPECT_NE(sheets->lowerGrid(), nullptr);
    EXPECT_EQ(lines->commandTableFaults(), QStringList());
    EXPECT_EQ(sheets->commandTableFaults(), QStringList());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The line query: the unit's lines with their sums; all records: every unit's; the commands follow
// the result.
TEST_F(ChkQueries, LineQueryListsTheUnitAndAllRecordsEveryUnit)
{
    TChkQry_F* w = openLines();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->btnModify->isEnabled());
    ASSERT_TRUE(w->RunQuery());
    QStringList listed = column(w->query(), "List_No");
    listed.sort();
    EXPECT_EQ(listed, QStringList({"1", "2", "3", "4"}));
    TDataGrid* g = w->grid();
    EXPECT_EQ(g->footerText(g->columnIndex(QStringLiteral("Chk_No"))), QStringLiteral("记录数：4"));
    EXPECT_EQ(g->footerText(g->columnIndex(QStringLiteral("Chk_Num"))).toDouble(), 21);
    for (const char* name : {"btnModify", "btnPrint", "NModify", "NView", "NDel", "NDelRow", "NRemainNum", "NChkHis"})
        EXPECT_TRUE(w->item(QString::fromLatin1(name)).isEnabled()) << name;

    ASSERT_TRUE(w->ShowAllRecords());
    EXPECT_EQ(column(w->query(), "ComUnit_ID").count(QStringLiteral("02")), 1);
    EXPECT_EQ(w->query()->rowCount(), 5);

    // A condition that finds nothing leaves the commands off.
    w->AppendBaseFilter({QStringLiteral(" and Chk_No=? "), {QStringLiteral("PD9")}});
    ASSERT_TRUE(w->RunQuery());
    for (const char* name : {"btnModify", "btnPrint", "NModify", "NDel", "NDelRow", "NMaterial", "NInHis"})
        EXPECT_FALSE(w->item(QString::fromLatin1(name)).isEnabled()) << name;
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The sheet query: one row per sheet of the unit, the last one's lines below; all records: every
// unit, one row per input date and man; under VT the lines are the operator's own, the totals all.
TEST_F(ChkQueries, SheetQueryGroupsSheetsAndShowsTheirLines)
{
    TChkBillQry_F* w = openSheets();
    ASSERT_NE(w, nullptr);
    w->bAppend->click();  // "查询&Q"
    EXPECT_EQ(column(w->query(), "Chk_No"), QStringList({"PD1", "PD2"}));
    EXPECT_EQ(w->currentDocument(QStringLiteral("Chk_No")), QStringLiteral("PD2"));
    EXPECT_EQ(column(w->lowerQuery(), "Row_No"), QStringList({"1"}));

    focus(w->grid(), "Chk_No", QStringLiteral("PD1"));
    EXPECT_EQ(w->currentDocument(QStringLiteral("Chk_Num")).toDouble(), 16);
    EXPECT_EQ(w->currentDocument(QStringLiteral("Remain_Num")).toDouble(), 15);
    EXPECT_EQ(w->lowerQuery()->rowCount(), 3);
    EXPECT_TRUE(w->item(QStringLiteral("NDelRow")).isEnabled());

    ASSERT_TRUE(w->ShowAllRecords());
    QStringList all = column(w->query(), "Chk_No");
    all.sort();
    EXPECT_EQ(all, QStringList({"PD1", "PD1", "PD1", "PD2"}));
    ASSERT_TRUE(w->hasDocument());
    EXPECT_EQ(w->lowerQuery()->rowCount(),
              w->currentDocument(QStringLiteral("Chk_No")) == QLatin1String("PD2") ? 1 : 3);

    CurOperator.Power_VT = true;
    ASSERT_TRUE(w->RunQuery());
    focus(w->grid(), "Chk_No", QStringLiteral("PD1"));
    EXPECT_EQ(w->currentDocument(QStringLiteral("Chk_Num")).toDouble(), 16);
    EXPECT_EQ(column(w->lowerQuery(), "Input_Man"), QStringList({"张三"}));
    CurOperator.Power_VT = false;
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// Each parameter hides its columns in both windows for good ("显示所有列" does not bring them
// back); the line query's field list follows, except for the batch.
TEST_F(ChkQueries, ColumnsByParameters)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList hidden;
        bool offered;  // still offered in the line query's field list
    };
    const QList<Case> cases{
        {"four levels", [] { SysPara.FourDir = QStringLiteral("N"); }, {"MidType_Name"}, false},
        {"agent sale", [] { SysPara.AgentSale = QStringLiteral("N"); }, {"IsAgentSale"}, false},
        {"colour", [] { SysPara.HideColor = QStringLiteral("Y"); }, {"Color_Name"}, false},
        {"cost", [] { SysPara.ChkCostPrice = QStringLiteral("N"); }, {"Cost_Price", "Cost_Amt"}, false},
        {"retail", [] { SysPara.ChkRetailPrice = QStringLiteral("N"); }, {"Retail_Price"}, false},
        {"batch", [] { SysPara.ViewBatch_No = QStringLiteral("N"); }, {"Batch_No"}, true},
    };
    const auto allOn = [] {
        SysPara.FourDir = SysPara.AgentSale = SysPara.ChkCostPrice = SysPara.ChkRetailPrice = SysPara.ViewBatch_No =
            QStringLiteral("Y");
        SysPara.HideColor = QStringLiteral("N");
    };
    // Made directly: a layout saved by an earlier case would keep its hidden columns.
    const auto make = [](auto* w) {
        w->ApplyColumnVisibility();
        return std::unique_ptr<std::remove_pointer_t<decltype(w)>>(w);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        allOn();
        k.set();
        auto lines = make(new TChkQry_F);
        auto sheets = make(new TChkBillQry_F);
        ASSERT_TRUE(lines->RunQuery());
        ASSERT_TRUE(sheets->RunQuery());
        TMVarsGrid::ViewAllField(lines->grid());
        TMVarsGrid::ViewAllField(sheets->lowerGrid());
        for (const QString& f : k.hidden) {
            const QByteArray field = f.toLatin1();
            EXPECT_FALSE(shown(lines->grid(), field)) << field.constData();
            EXPECT_FALSE(shown(sheets->lowerGrid(), field)) << field.constData();
        }
        const QString caption = lines->grid()->columnCaption(lines->grid()->columnIndex(k.hidden[0]));
        EXPECT_EQ(lines->offeredCaptions().contains(caption), k.offered);
        EXPECT_EQ(shown(sheets->grid(), "Cost_Amt"), SysPara.ChkCostPrice == QLatin1String("Y"));
        EXPECT_FALSE(shown(lines->grid(), "StorePos_ID"));
        EXPECT_FALSE(shown(sheets->lowerGrid(), "StorePos_ID"));
    }
    // All on: every one of them shows.
    allOn();
    auto lines = make(new TChkQry_F);
    auto sheets = make(new TChkBillQry_F);
    ASSERT_TRUE(lines->RunQuery());
    ASSERT_TRUE(sheets->RunQuery());
    for (const char* f : {"MidType_Name", "IsAgentSale", "Color_Name", "Cost_Price", "Cost_Amt", "Retail_Price", "Batch_No"}) {
        EXPECT_TRUE(shown(lines->grid(), f)) << f;
        EXPECT_TRUE(shown(sheets->lowerGrid(), f)) << f;
    }
}

// The deletes take only the sheet's aCheck rows of the unit (a line number: every line carrying it),
// after the question and under right XA; the stock row the equalisation posted stays.
TEST_F(ChkQueries, DeletesLeaveThePostedRows)
{
    struct Case {
        const char* name;
        bool sheetWindow;
        const char* command;
        int answer;
        QStringList rights;  // empty: ADMIN
        QStringList left;    // List_No of unit 01 left in aCheck
        QStringList asked;
    };
    const QString askSheet = QStringLiteral("确实要删除盘点单PD1吗？\r\n盘点单号为PD1的记录都将被删除");
    const QString askLine = QStringLiteral("确实要删除当前行吗？");
    const QString refused = QStringLiteral("权限不够，请与超级管理员联系！");
    const QList<Case> cases{
        {"line query, sheet", false, "NDel", IDYES, {}, {"4"}, {askSheet}},
        {"line query, sheet declined", false, "NDel", IDNO, {}, {"1", "2", "3", "4"}, {askSheet}},
        {"line query, line number", false, "NDelRow", IDYES, {}, {"1", "4"}, {askLine}},
        {"line query, no right", false, "NDelRow", IDYES, {"CL"}, {"1", "2", "3", "4"}, {refused}},
        {"sheet query, sheet", true, "NDel", IDYES, {}, {"4"}, {askSheet}},
        {"sheet query, line number", true, "NDelRow", IDYES, {}, {"1", "4"}, {askLine}},
        {"sheet query, no right", true, "NDel", IDYES, {"CL"}, {"1", "2", "3", "4"}, {refused}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("delete from aCheck"), QStringLiteral("delete from aAuditor")}),
                  QString());
        ASSERT_EQ(sqlrows::write(db, rows().mid(3)), QString());
        if (k.rights.isEmpty())
            setOperator(QStringLiteral("ADMIN"));
        else
            setOperator(QStringLiteral("CLERK01"), k.rights);
        msgs.clear();
        if (k.rights.isEmpty())
            msgs.answer(k.answer);
        if (k.sheetWindow) {
            TChkBillQry_F* w = openSheets();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->RunQuery());
            focus(w->grid(), "Chk_No", QStringLiteral("PD1"));
            focus(w->lowerGrid(), "Row_No", QStringLiteral("2"));
            w->runCommand(QString::fromLatin1(k.command));
            // The list and the lines follow what is stored.
            EXPECT_EQ(column(w->query(), "Chk_No").contains(QStringLiteral("PD1")), k.left.contains(QStringLiteral("1")));
        } else {
            TChkQry_F* w = openLines();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->RunQuery());
            focus(w->grid(), "List_No", QStringLiteral("2"));
            w->runCommand(QString::fromLatin1(k.command));
            QStringList listed = column(w->query(), "List_No");
            listed.sort();
            EXPECT_EQ(listed, k.left);
        }
        EXPECT_EQ(sqlrows::texts(db, QStringLiteral("select List_No from aCheck where ComUnit_ID='01' order by List_No")),
                  k.left);
        EXPECT_EQ(count(QStringLiteral("select count(*) from aCheck where ComUnit_ID='02'")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from aAuditor where Head_No='PD1'")), 1);
        EXPECT_EQ(msgs.texts(), k.asked);
        closeAll();
    }
}

// Under "显示所有记录" another unit's line neither modifies nor deletes (either would take this
// unit's sheet of the same number).
TEST_F(ChkQueries, AnotherUnitsLineIsNotModifiedNorDeleted)
{
    int windows = 0;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget*) { return ++windows, 0; });
    TChkQry_F* w = openLines();
    ASSERT_TRUE(w->ShowAllRecords());
    focus(w->grid(), "ComUnit_ID", QStringLiteral("02"));
    for (const char* command : {"NModify", "NDel", "NDelRow"})
        w->runCommand(QString::fromLatin1(command));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from aCheck")), 5);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// A delete the database refuses is shown, and the list stays as it was.
TEST_F(ChkQueries, FailedDeleteKeepsTheList)
{
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("create exception E_KEEPCHK 'kept'")}), QString());
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("create trigger T_KEEPCHK for aCheck before delete as begin "
                                                 "exception E_KEEPCHK; end")}),
              QString());
    TChkQry_F* w = openLines();
    ASSERT_TRUE(w->RunQuery());
    focus(w->grid(), "List_No", QStringLiteral("2"));
    msgs.answer(IDYES);
    w->runCommand(QStringLiteral("NDel"));
    EXPECT_EQ(w->query()->rowCount(), 4);
    EXPECT_EQ(w->currentValue(QStringLiteral("List_No")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from aCheck")), 5);
    EXPECT_EQ(msgs.shown.size(), 2) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// "打印盘点单" prints the list of the focused sheet in either window.
TEST_F(ChkQueries, PrintTheFocusedSheet)
{
    QStringList printed;
    HookStub stub(hooks::reports::PrintStocktakeList, [&](const QString& no) { printed << no; });
    TChkQry_F* lines = openLines();
    ASSERT_TRUE(lines->RunQuery());
    focus(lines->grid(), "List_No", QStringLiteral("4"));
    lines->btnPrint->click();
    TChkBillQry_F* sheets = openSheets();
    ASSERT_TRUE(sheets->RunQuery());
    focus(sheets->grid(), "Chk_No", QStringLiteral("PD1"));
    sheets->btnPrint->click();
    EXPECT_EQ(printed, QStringList({"PD2", "PD1"}));
}

// Browse and modify in the sheet window: browse needs no right (a double-click on a sheet browses),
// modify needs BK (a double-click on a line modifies); a modified sheet is saved and the caller
// stands on its number again, the sheet query with its lines read again.
TEST_F(ChkQueries, BrowseAndModifyThroughTheSheetWindow)
{
    QStringList opened;  // caption and number of each sheet window
    std::function<void(TChkIn_F*)> onShow;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* w) {
        auto* sheet = qobject_cast<TChkIn_F*>(w);
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return 0;
        opened << sheet->windowTitle() + QLatin1Char(' ') + sheet->eChk_No->text();
        if (onShow) {
            sheet->show();
            onShow(sheet);
        }
        sheet->btnOK->setEnabled(false);  // no close question when freed
        return 0;
    });
    // PD2's only line counted 6 instead of 5, saved.
    const auto recount = [&](TChkIn_F* f) {
        f->setCell(shared::LineRole::Num, 1, QStringLiteral("6"));
        msgs.answer(IDYES);  // the difference stays
        f->btnOKClick();
    };
    const QString browse = QStringLiteral("浏览盘点数据 PD2"), modify = QStringLiteral("修改盘点数据 PD2");
    const QString refused = QStringLiteral("权限不够，请与超级管理员联系！");

    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("CL")});
    TChkQry_F* lines = openLines();
    ASSERT_TRUE(lines->RunQuery());
    focus(lines->grid(), "List_No", QStringLiteral("4"));
    lines->runCommand(QStringLiteral("NView"));
    lines->btnModify->click();
    EXPECT_EQ(opened, QStringList({browse}));
    EXPECT_EQ(msgs.texts(), QStringList({refused}));

    setOperator(QStringLiteral("CLERK01"), {QStringLiteral("CL"), QStringLiteral("BK")});
    opened.clear();
    msgs.clear();
    onShow = recount;
    const QModelIndex at = lines->grid()->view()->currentIndex();
    emit lines->grid()->view()->doubleClicked(at);
    EXPECT_EQ(opened, QStringList({modify}));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select cast(Chk_Num as integer) from aCheck where Chk_No='PD2'")),
              QStringLiteral("6"));
    EXPECT_EQ(lines->currentValue(QStringLiteral("Chk_No")), QStringLiteral("PD2"));
    EXPECT_EQ(lines->currentValue(QStringLiteral("Chk_Num")).toDouble(), 6);

    TChkBillQry_F* sheets = openSheets();
    ASSERT_TRUE(sheets->RunQuery());
    ASSERT_EQ(sheets->currentDocument(QStringLiteral("Chk_No")), QStringLiteral("PD2"));
    opened.clear();
    onShow = [&](TChkIn_F* f) {
        f->setCell(shared::LineRole::Num, 1, QStringLiteral("7"));
        msgs.answer(IDYES);
        f->btnOKClick();
    };
    sheets->btnModify->click();
    onShow = nullptr;
    emit sheets->grid()->view()->doubleClicked(sheets->grid()->view()->currentIndex());
    EXPECT_EQ(opened, QStringList({modify, browse}));
    EXPECT_EQ(sheets->currentDocument(QStringLiteral("Chk_No")), QStringLiteral("PD2"));
    EXPECT_EQ(sheets->currentDocument(QStringLiteral("Chk_Num")).toDouble(), 7);
    EXPECT_EQ(column(sheets->lowerQuery(), "Chk_Num"), QStringList({"7"}));
    FormRegistry::setModalRunner(previous);
}

// The sheet query's lines go to a file proposed as the function caption + "2", titled with it.
TEST_F(ChkQueries, SheetLinesExport)
{
    QString title, proposed;
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid* grid, const QString&, const QString& t, const QString&,
                                                   const QString&, const QString&) {
        EXPECT_EQ(grid->objectName(), QStringLiteral("dxDBGrid2"));
        title = t;
        return true;
    });
    TChkBillQry_F* w = openSheets();
    ASSERT_TRUE(w->RunQuery());
    FormDriver d;
    d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposed = name ? name->text() : QString();
        dlg->selectFile(db.folder().file(QStringLiteral("lines.Xls")));
        QMetaObject::invokeMethod(dlg, "accept");
    });
    w->findChild<QAction*>(QStringLiteral("NSaveExcel2"))->trigger();
    EXPECT_EQ(title, QStringLiteral("库存盘点查询"));
    EXPECT_EQ(proposed, QStringLiteral("库存盘点查询2"));
}

} // namespace PRADOMI_TEST_FILE
