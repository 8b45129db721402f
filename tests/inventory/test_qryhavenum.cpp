// The stock query offscreen on the real schema: opened from the menu, its four pages and the one
// condition list that follows the operator between them, the rules that hide columns and fields,
// the colours, the used-up group, the row commands, the stock report and the embedded use.
#include "shared/querylaunch_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "stockpagerows.h"
#include "core/hooks/stockreport.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "inventory/register.h"
#include "inventory/stockquery.h"
#include "inventory/tqryhavenum_f.h"
#include "core/hooks/shared.h"
#include "core/hook.h"
#include "shared/tools/excelexport.h"
#include "support/hookstub.h"
#include "support/recordingoutside.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::StockPage;
using inventory::TQryHaveNum_F;

namespace {

QString lot(const char* unit, int list, const char* goods, int store, const char* batch, const char* valid, double in,
            double out, double price, const char* state, const char* supplier, const char* date)
{
    // Each arg() call fills the lowest marker left, in all its places, so the calls must keep the
    // order of the numbers. %2 gives both List_No and InWare_No (1 gives 'RK1'), and %9 gives the
    // price with and without tax.
    return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, Batch_No, "
                          "Valid_Date, In_Num, Out_Num, Unit_Price, UnitPrice_Tax, Audit_State, Supplier_Com, In_Date) "
                          "values ('%1', %2, 'RK%2', '%3', %4, '%5', '%6', %7, %8, %9, %9, '%10', '%11', '%12')")
        .arg(QLatin1String(unit)).arg(list).arg(QString::fromUtf8(goods)).arg(store).arg(QLatin1String(batch))
        .arg(QLatin1String(valid)).arg(in).arg(out).arg(price).arg(QLatin1String(state)).arg(QLatin1String(supplier))
        .arg(QLatin1String(date));
}

// Business date 2026-12-14. G1 in store 1: batch B1 (7 left), B2 (10 left), an unaudited line of
// 4; G3 in store 2 used up over two lines priced differently (one over-issued); G4 out of use; the
// service item FW1; G5 with a quote in its name; unit 02's line of G1.
const QStringList kRows = {
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '外店库')",
    "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '华东医药')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Job_Price) values "
    "('G1', '阿司匹林', '100mg', 'Y', 8, 7)",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag, Retail_Price, Job_Price) values "
    "('G3', '维生素C', '100mg', 'Y', 10, 8)",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G4', '停用药', 'N')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW1', '洗车', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G5', 'O''Neil', 'Y')",
    lot("01", 1, "G1", 1, "B1", "20270301", 10, 3, 5, "V", "S1", "2026-12-01"),
    lot("01", 2, "G1", 1, "B2", "20270601", 10, 0, 6, "V", "S1", "2025-10-01"),
    lot("01", 3, "G1", 1, "B3", "", 4, 0, 5, "I", "S1", "2026-12-02"),
    lot("01", 4, "G3", 2, "", "", 5, 7, 2, "V", "S1", "2026-06-01"),
    lot("01", 5, "G3", 2, "", "", 3, 1, 9, "V", "S1", "2026-06-02"),
    lot("01", 6, "G4", 1, "", "", 2, 0, 1, "V", "S1", "2026-12-01"),
    lot("01", 7, "FW1", 1, "", "", 1, 0, 1, "V", "S1", "2026-12-01"),
    lot("01", 8, "G5", 1, "", "", 1, 0, 1, "V", "S1", "2026-12-01"),
    lot("02", 1, "G1", 1, "", "", 50, 0, 1, "V", "S1", "2026-12-01"),
};

// "goods store state stock" per row of a page.
QStringList rowsOf(TQueryModel* q)
{
    // A model that is not open gives an empty list. The model pointer itself must not be null.
    QStringList out;
    for (int r = 0; q->isOpen() && r < q->rowCount(); ++r) {
        QStringList cells;
        for (const char* f : {"Material_ID", "StorePos_Name", "Audit_State", "Remain_Num"})
            cells << q->value(r, QLatin1String(f)).toString().trimmed();
        out << cells.join(QLatin1Char(' '));
    }
    // Sorting makes the comparison independent of the order the database returns. Expected lists
    // must be written in the same order: "G1 主仓库 未审核 4" stands before "G1 主仓库 通过 17" because 未 has
    // the lower character code.
    out.sort();
    return out;
}

QStringList shownConditions(const TQryHaveNum_F* w)
{
    // Kept in list order, unlike rowsOf, because the tests pick conditions by position.
    QStringList out;
    for (int i = 0; i < w->eSql->count(); ++i)
        out << w->eSql->item(i)->text();
    return out;
}

// The starting point in which no parameter or right hides anything. It is run again before each
// case of the hiding table, so that a case does not inherit what the one before it switched off.
void setAllowed()
{
    for (QString* flag : {&SysPara.SelfDef, &SysPara.AgentSale, &SysPara.FourDir, &SysPara.ViewBatch_No,
                          &SysPara.ViewValid_Date, &SysPara.ViewCreate_Date, &SysPara.ViewPreRetailPrice,
                          &SysPara.ViewPreJobPrice, &SysPara.ViewHold})
        *flag = QStringLiteral("Y");
    // These two work the other way round: 'N' is the value that shows the column.
    SysPara.HideInTax = QStringLiteral("N");
    SysPara.HideColor = QStringLiteral("N");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P6 = true;
}

} // namespace

class StockQuery : public LauncherTest {
protected:
    void SetUp() override
    {
        inventory::registerInventory();
        LauncherTest::SetUp();
        ASSERT_EQ(sqlrows::write(db, kRows), QString());
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.OriginTitle = QStringLiteral("产地");
        SysPara.Need_InAudit = QStringLiteral("N");
        SysPara.InWarnMonth = QStringLiteral("3");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        setAllowed();
    }
    void TearDown() override
    {
        // The pointer clears itself when the window has been destroyed elsewhere, and deleting
        // null does nothing, so this also holds for tests that never called make().
        delete loose;
        LauncherTest::TearDown();
    }

    void run(const QString& item)
    {
        main->RunCommand(item);
        // Lets events posted while the window opens be handled before the test looks at it.
        QApplication::processEvents();
    }
    // A window made directly (not from the menu).
    TQryHaveNum_F* make()
    {
        TMVarsForms::NewFormTitle = QStringLiteral("库存查询");
        loose = new TQryHaveNum_F;
        // The hiding rules are applied here, so parameters and rights have to be set before make()
        // is called. An earlier window must be deleted first, since loose remembers only the
        // latest one.
        loose->ApplyColumnVisibility();
        return loose;
    }
    // Adds one condition through the window's own inputs without running the query; the caller
    // does that with RunQuery().
    static void condition(TQryHaveNum_F* w, const QString& caption, const QString& word, const QString& value)
    {
        // The field comes first, because its kind decides which input box takes the value.
        w->chooseField(caption);
        w->eCondition->setCurrentText(word);
        // A code field has a number box and a name box. Both get the value, so the same helper
        // serves 商品号 with "G3" and 商品名称 with "O'Neil".
        if (w->chosenKind() == shared::FieldKind::Code) {
            w->eCode->setText(value);
            w->pCode_Name->setText(value);
        } else {
            w->eString->setText(value);
        }
        w->AddCondition();
    }

    QPointer<TQryHaveNum_F> loose;
};

// The menu opens the window once, maximised, with its four pages; a condition on the goods name
// fills the summary page with passed lines only under stock-in audit, never a service item; the
// conditions follow the operator from page to page, each page losing those on fields it lacks; the
// pages keep their last result.
TEST_F(StockQuery, MenuOpensOnceAndConditionsFollowThePages)
{
    SysPara.Need_InAudit = QStringLiteral("Y");
    run(QStringLiteral("NEC"));
    // The second command must find the window already open, which the count of one child below
    // confirms.
    run(QStringLiteral("NEC"));
    ASSERT_EQ(children().size(), 1) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    auto* w = qobject_cast<TQryHaveNum_F*>(main->FindOpenForm(QStringLiteral("QryHaveNum_F")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(frame(w)->isMaximized());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("库存查询"));
    ASSERT_EQ(w->PageControl1->count(), 4);
    const QStringList tabs = {" 按汇总显示 ", " 按明细显示 ", " 按入库记录显示 ", " 按供应商汇总显示 "};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(w->PageControl1->tabText(p), tabs[p]);
        const StockPage page = StockPage(p);
        EXPECT_EQ(w->pageGrid(page)->objectName(), QString::fromLatin1(inventory::StockPageOf(page).grid));
        // the grid's leading columns in the page's order
        QStringList shown;
        // Walks the columns as the grid holds them and stops after four, enough to compare with
        // the start of the page's column list.
        for (int c = 0; c < w->pageGrid(page)->columnCount() && shown.size() < 4; ++c)
            shown << w->pageGrid(page)->column(c).fieldName;
        EXPECT_EQ(shown, inventory::StockPageColumns(page).mid(0, 4));
    }
    EXPECT_EQ(w->cbMateState->text(), QStringLiteral("已禁用的商品不显示"));
    EXPECT_EQ(w->activePage(), StockPage::Sum);

    // One press of bAppend adds two conditions: the ticked box gives the first, the chosen field
    // the second.
    w->cbMateState->setChecked(true);
    w->chooseField(QStringLiteral("商品名称"));
    w->pCode_Name->setText(QStringLiteral("阿司匹林"));
    w->eCode->setText(QStringLiteral("G1"));
    w->bAppend->click();
    // 17 is 7 left of batch B1 (10 in, 3 out) plus 10 of B2. The unaudited line of 4 is left out
    // because stock-in audit is required.
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Sum)), QStringList({"G1 主仓库 通过 17"}));
    EXPECT_TRUE(w->QuerySql().sql.contains(QStringLiteral(" and Audit_State='通过' ")));
    const QStringList firstTwo = shownConditions(w);
    ASSERT_EQ(firstTwo.size(), 2);
    EXPECT_EQ(firstTwo[0], QStringLiteral("并且 (已禁用的商品不显示)"));

    // Without audit every state shows; the service item and the disabled goods never.
    SysPara.Need_InAudit = QStringLiteral("N");
    // Clearing the list leaves the box ticked, so an append with no field chosen still adds the
    // disabled-goods condition, and G4 stays out of the result.
    w->ClearConditions();
    w->chooseField(QString());
    w->bAppend->click();
    // G3 is listed with 0, as its two lines cancel out: 5 - 7 and 3 - 1. Lines in different audit
    // states are summed apart, hence two rows for G1.
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Sum)),
              QStringList({"G1 主仓库 未审核 4", "G1 主仓库 通过 17", "G3 二号库 通过 0", "G5 主仓库 通过 1"}));

    // Back to the two conditions, then a batch, a valid date and a pattern on the detail page.
    w->ClearConditions();
    w->chooseField(QStringLiteral("商品名称"));
    w->pCode_Name->setText(QStringLiteral("阿司匹林"));
    w->bAppend->click();
    // The page change alone must bring both conditions along, with the same words in the same
    // order.
    w->setActivePage(StockPage::Memo);
    EXPECT_EQ(shownConditions(w), firstTwo);
    // Batch and valid date are fields the summary page lacks, while the pattern exists on both
    // pages. Together they show which conditions survive the way back.
    condition(w, QStringLiteral("批号"), QStringLiteral(" ="), QStringLiteral("B1"));
    condition(w, QStringLiteral("有效期"), QStringLiteral("包含"), QStringLiteral("2027"));
    condition(w, QStringLiteral("规格型号"), QStringLiteral("包含"), QStringLiteral("100"));
    ASSERT_EQ(shownConditions(w).size(), 5);
    const QString pattern = shownConditions(w)[4];
    ASSERT_TRUE(w->RunQuery());
    // Only batch B1 matches all five conditions: 10 in less 3 out leaves 7.
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Memo)), QStringList({"G1 主仓库 通过 7"}));
    EXPECT_EQ(w->conditions().count(), 5);

    w->setActivePage(StockPage::Sum);
    // Of the five conditions, the third and fourth (batch and valid date) are dropped and the
    // pattern moves up to third place.
    EXPECT_EQ(shownConditions(w), firstTwo + QStringList{pattern});
    // The list on screen and the conditions behind it must shrink together, or the query would
    // filter by something the user no longer sees.
    EXPECT_EQ(w->conditions().words(), shownConditions(w));
    // each page keeps what it last showed
    const QStringList g1 = {"G1 主仓库 未审核 4", "G1 主仓库 通过 17"};
    // Changing the page runs no query. The summary still holds the rows read while Need_InAudit
    // was 'N', so the unaudited line is there too.
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Sum)), g1);
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Memo)), QStringList({"G1 主仓库 通过 7"}));
    ASSERT_TRUE(w->RunQuery());
    // The pattern condition is now part of the query but removes nothing, since G1 has the pattern
    // 100mg. The detail page must not be touched by this run.
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Sum)), g1);
    EXPECT_EQ(rowsOf(w->pageQuery(StockPage::Memo)), QStringList({"G1 主仓库 通过 7"}));
    TDataGrid* sum = w->findChild<TDataGrid*>(QStringLiteral("dxDBGrid1"));
    EXPECT_EQ(sum->footerText(sum->columnIndex(QStringLiteral("StorePos_Name"))), QStringLiteral("记录数 2"));
    closeAll();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("QryHaveNum_F")));
}

// One table over the parameters and rights: which columns of the in-record grid and which fields
// of its list each hides; "显示所有列" and "隐含价格" never bring a hidden column back.
TEST_F(StockQuery, ParametersAndRightsHideColumnsAndFields)
{
    // One row of the table: set switches off a single parameter or right, and the lists name what
    // has to disappear because of it. hold is whether "NHoldNum" stays visible.
    struct Case {
        const char* name;
        std::function<void()> set;
        QStringList columns;  // hidden beyond StorePos_ID
        QStringList fields;   // not offered beyond StorePos_ID
        bool hold = true;
    };
    // Returns a function that keeps the address of the parameter, so the value changes when the
    // case is run, after setAllowed(), and not while the table is being built.
    const auto flag = [](QString* f, const char* v) { return [f, v] { *f = QLatin1String(v); }; };
    // These three columns go together, whether the right Power_P2 or the parameter
    // ViewPreRetailPrice takes them away. They are expected among the hidden columns only, never
    // among the fields.
    const QStringList preRetail = {"Pre_RetailPrice", "InPreSell_Amt", "InPreProfit_Amt"};
    const QStringList preJob = {"Pre_JobPrice", "InPreJob_Amt", "InJobProfit_Amt"};
    const QList<Case> cases = {
        {"all allowed", [] {}, {}, {}},
        {"SelfDef", flag(&SysPara.SelfDef, "N"), {"SelfDef_No"}, {"SelfDef_No"}},
        {"HideInTax", flag(&SysPara.HideInTax, "Y"), {"InTax_Amt"}, {"InTax_Amt"}},
        {"P1", [] { CurOperator.Power_P1 = false; }, {"In_Amt", "InTax_Amt", "Remain_Amt"}, {"In_Amt", "InTax_Amt", "Remain_Amt"}},
        {"P2", [] { CurOperator.Power_P2 = false; }, QStringList{"Retail_Price", "PreSell_Amt"} + preRetail,
         {"Retail_Price", "PreSell_Amt"}},
        {"P3", [] { CurOperator.Power_P3 = false; }, QStringList{"Job_Price", "PreJob_Amt"} + preJob,
         {"Job_Price", "PreJob_Amt"}},
        {"P6", [] { CurOperator.Power_P6 = false; }, {"PreProfit_Amt", "JobProfit_Amt"}, {"PreProfit_Amt", "JobProfit_Amt"}},
        {"AgentSale", flag(&SysPara.AgentSale, "N"), {"IsAgentSale"}, {"IsAgentSale"}},
        {"FourDir", flag(&SysPara.FourDir, "N"), {"MidType_Name"}, {"MidType_Name"}},
        {"HideColor", flag(&SysPara.HideColor, "Y"), {"Color_Name"}, {"Color_Name"}},
        {"ViewBatch_No", flag(&SysPara.ViewBatch_No, "N"), {"Batch_No"}, {"Batch_No"}},
        {"ViewValid_Date", flag(&SysPara.ViewValid_Date, "N"), {"Valid_Date"}, {"Valid_Date"}},
        {"ViewCreate_Date", flag(&SysPara.ViewCreate_Date, "N"), {"Create_Date"}, {"Create_Date"}},
        {"ViewPreRetailPrice", flag(&SysPara.ViewPreRetailPrice, "N"), preRetail, {}},
        {"ViewPreJobPrice", flag(&SysPara.ViewPreJobPrice, "N"), preJob, {}},
        {"ViewHold", flag(&SysPara.ViewHold, "N"), {}, {}, false},
    };
    // The full field list of the page, taken before any rule applies. What the window does not
    // offer is measured against it.
    const QList<shared::QueryField> fields = inventory::StockPageFields(StockPage::InRec, QStringLiteral("商品"), QStringLiteral("产地"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setAllowed();
        k.set();
        // Each case gets a new window, because make() applies the rules once, to the window it
        // builds.
        delete loose;
        TQryHaveNum_F* w = make();
        w->setActivePage(StockPage::InRec);
        TDataGrid* grid = w->pageGrid(StockPage::InRec);
        // Reads the grid at the moment of the call, so the same lambda serves before and after the
        // menu commands. StorePos_ID is left out because it is expected to be hidden in every
        // case.
        const auto hiddenColumns = [&] {
            QStringList out;
            for (const QString& f : inventory::StockPageColumns(StockPage::InRec))
                if (!grid->isColumnVisible(grid->columnIndex(f)) && f != QLatin1String("StorePos_ID"))
                    out << f;
            return out;
        };
        // Offered fields are matched by caption but noted by field name, so that the result can be
        // compared with the names in the table.
        QStringList notOffered;
        for (const shared::QueryField& f : fields)
            if (!w->offeredCaptions().contains(f.caption) && f.fieldName != QLatin1String("StorePos_ID"))
                notOffered << f.fieldName;
        // Copies, because the table is const. All lists are sorted before comparing, as the table
        // does not follow the order of the page.
        QStringList columns = k.columns, wanted = k.fields;
        columns.sort();
        wanted.sort();
        notOffered.sort();
        QStringList hidden = hiddenColumns();
        hidden.sort();
        EXPECT_EQ(hidden, columns);
        EXPECT_EQ(notOffered, wanted);
        EXPECT_EQ(w->item(QStringLiteral("NHoldNum")).isVisible(), k.hold);

        // Tries to show everything, which must not bring back a column the case has hidden; the
        // last comparison of the loop checks this.
        TMVarsGrid::ViewAllField(grid);
        QAction* price = w->findChild<QAction*>(QStringLiteral("NIsPrice"));
        // The first trigger hides the three cost amounts whatever the rights. The second brings
        // them back, but only those that were allowed before: without Power_P1 all three stay
        // hidden.
        price->trigger();
        for (const char* f : {"In_Amt", "InTax_Amt", "Remain_Amt"})
            EXPECT_FALSE(grid->isColumnVisible(grid->columnIndex(QLatin1String(f)))) << f;
        price->trigger();
        hidden = hiddenColumns();
        hidden.sort();
        EXPECT_EQ(hidden, columns);
    }
}

// The colours of a cell by page and field.
TEST_F(StockQuery, CellColours)
{
    struct Case {
        StockPage page;
        const char* field;
        QVariant value;
        QColor color;
    };
    const QDate today(2026, 12, 14);
    // A default QColor is invalid and stands for "no colour of its own".
    const QColor none, red(Qt::red), blue(Qt::blue), green(Qt::darkGreen);
    // Values lie on both sides of each limit. Stock is red up to 0.0001. With three warning
    // months, a valid date is red up to 2027-03-14. A stock-in date is blue up to 2025-12-14, one
    // year back, then green up to 2026-06-14, half a year back. Some fields are coloured on
    // certain pages only: Valid_Date not on the summary, In_Date not on the detail page.
    const QList<Case> cases = {
        {StockPage::Sum, "Remain_Num", 0.0001, red},
        {StockPage::Sum, "Remain_Num", -2.0, red},
        {StockPage::Sum, "Remain_Num", 0.0002, none},
        {StockPage::Memo, "Valid_Date", QStringLiteral("20270314"), red},
        {StockPage::Memo, "Valid_Date", QStringLiteral("20270315"), none},
        {StockPage::InRec, "Valid_Date", QStringLiteral("20250101"), red},
        {StockPage::InRec, "Valid_Date", QStringLiteral(""), none},
        {StockPage::Sum, "Valid_Date", QStringLiteral("20250101"), none},
        {StockPage::InRec, "In_Date", QDateTime(QDate(2025, 12, 14), QTime(0, 0)), blue},
        {StockPage::InRec, "In_Date", QDateTime(QDate(2025, 12, 15), QTime(0, 0)), green},
        {StockPage::InRec, "In_Date", QDateTime(QDate(2026, 6, 14), QTime(0, 0)), green},
        {StockPage::InRec, "In_Date", QDateTime(QDate(2026, 6, 15), QTime(0, 0)), none},
        {StockPage::Memo, "In_Date", QDateTime(QDate(2020, 1, 1), QTime(0, 0)), none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString::fromLatin1(k.field) + QLatin1Char(' ') + k.value.toString());
        EXPECT_EQ(inventory::StockCellColor(k.page, QLatin1String(k.field), k.value, today, QStringLiteral("3")), k.color);
    }
    // A warning period that is no number counts as zero months, so the limit is the business date
    // itself: 2026-12-14 is red and the next day is not.
    EXPECT_EQ(inventory::StockCellColor(StockPage::Memo, QStringLiteral("Valid_Date"), QStringLiteral("20261214"), today,
                                        QStringLiteral("x")),
              red);
    EXPECT_EQ(inventory::StockCellColor(StockPage::Memo, QStringLiteral("Valid_Date"), QStringLiteral("20261215"), today,
                                        QStringLiteral("x")),
              none);
}

// A used-up group shows its stock amount and the four presale amounts as exactly 0 on every
// grouped page, drawn red, however its lines were priced.
TEST_F(StockQuery, UsedUpGroupShowsZeroAmounts)
{
    TQryHaveNum_F* w = make();
    // The fixture's G3 has -2 left at price 2 and 2 left at price 9. Summed line by line the stock
    // amount would be -4 + 18 = 14, although nothing is in stock.
    for (StockPage page : {StockPage::Sum, StockPage::Memo, StockPage::HaveSupply}) {
        SCOPED_TRACE(int(page));
        w->setActivePage(page);
        // Conditions follow from page to page, so the one of the previous pass is removed before
        // it is added again.
        w->ClearConditions();
        condition(w, QStringLiteral("商品号"), QStringLiteral(" ="), QStringLiteral("G3"));
        ASSERT_TRUE(w->RunQuery());
        TQueryModel* q = w->pageQuery(page);
        ASSERT_EQ(q->rowCount(), 1);
        for (const char* f : {"Remain_Num", "Remain_Amt", "PreSell_Amt", "PreProfit_Amt", "PreJob_Amt", "JobProfit_Amt"})
            EXPECT_EQ(q->value(0, QLatin1String(f)).toDouble(), 0.0) << f;
        EXPECT_EQ(w->pageGrid(page)->cellTextColor(0, q->fieldIndex(QStringLiteral("Remain_Num"))), QColor(Qt::red));
    }
    // the lines themselves keep their own amounts
    w->setActivePage(StockPage::InRec);
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(w->pageQuery(StockPage::InRec)->rowCount(), 2);
}

// The row commands follow the result; "出库信息" only on the in-record page; a quote in a value
// narrows as any other text; the stock report gets the unit's condition and the business date.
TEST_F(StockQuery, RowCommandsFollowTheResult)
{
    TQryHaveNum_F* w = make();
    const QStringList rowItems = {"NInHis", "NOutHis", "NRemainNum", "NHoldNum", "NInOutHis", "NPatternNum",
                                  "NMaterial", "NSaveExcel", "NPrint"};
    // Returns the names in the order given, so a result equal to the whole list means that every
    // command is enabled.
    const auto enabled = [&](const QStringList& names) {
        QStringList out;
        for (const QString& n : names)
            if (w->item(n).isEnabled())
                out << n;
        return out;
    };
    // Before the first query there is no row for a command to work on.
    EXPECT_EQ(enabled(rowItems), QStringList());
    // The fixture writes the name as O''Neil, the SQL form of a single quote, so the stored text
    // is O'Neil. The condition must find it without breaking the statement.
    condition(w, QStringLiteral("商品名称"), QStringLiteral(" ="), QStringLiteral("O'Neil"));
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(rowsOf(w->query()), QStringList({"G5 主仓库 通过 1"}));
    EXPECT_EQ(enabled(rowItems), rowItems);
    EXPECT_FALSE(w->item(QStringLiteral("NLink")).isVisible());

    w->ClearConditions();
    // A query that succeeds with no rows must leave the commands off, just as if none had been
    // run.
    condition(w, QStringLiteral("商品名称"), QStringLiteral(" ="), QStringLiteral("无此商品"));
    w->setActivePage(StockPage::InRec);
    EXPECT_TRUE(w->item(QStringLiteral("NLink")).isVisible());
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(enabled(rowItems + QStringList{"NLinkOut"}), QStringList());
    w->ClearConditions();
    ASSERT_TRUE(w->RunQuery());
    EXPECT_EQ(enabled(rowItems + QStringList{"NLinkOut"}), rowItems + QStringList{"NLinkOut"});
    // a row of another page's result does not enable commands on this one
    w->setActivePage(StockPage::HaveSupply);
    EXPECT_EQ(enabled(rowItems), QStringList());
    EXPECT_FALSE(w->item(QStringLiteral("NLink")).isVisible());

    QStringList calls;
    // Takes the place of the report and joins its arguments into one line, so a single comparison
    // covers their values, their order and the number of calls.
    HookStub stub(hooks::reports::PrintStockQuantityReport,
                  [&](const QString& store, const QString& maker, bool own, bool empty, const QString& having,
                      const QString& condition, const QVariantList& values, const QString& date) {
                      calls << QStringList{store, maker, own ? "true" : "false", empty ? "true" : "false", having,
                                           condition, values.value(0).toString(), date}
                                   .join(QLatin1Char('|'));
                  });
    w->btnRemainNum->click();
    // The unit goes as a bound value: the condition holds only a placeholder, and 01 is the first
    // entry of the value list. The report starts although the active page has no result.
    EXPECT_EQ(calls, QStringList({"||false|true| having sum(a.In_Num-a.Out_Num)<>0 | and a.ComUnit_ID = ? |01|2026-12-14"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The grouped pages read their statements, which give the rows and columns of their views.
TEST_F(StockQuery, GroupedPagesGiveTheirViewsRows)
{
    // Adds a second supplier, a line without a purchase price and goods without a retail price, so
    // that both ways of reading must also agree on grouping by supplier and on null amounts.
    ASSERT_EQ(sqlrows::write(db, {"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', "
                                  "'S2', '华北医药')",
                                  "update aAuditor set Supplier_Com = 'S2', Unit_Price = null where List_No = 2",
                                  "update aMaterial set Retail_Price = null where Material_ID = 'G3'"}),
              QString());
    for (StockPage page : {StockPage::Sum, StockPage::Memo, StockPage::HaveSupply}) {
        SCOPED_TRACE(inventory::StockPageOf(page).view);
        const QString unit = QStringLiteral(" and ComUnit_ID=? ");
        // The same unit filter is put on the page's own statement and on its view. The statement
        // must therefore end where a further " and ..." can follow.
        TQueryModel lean, view;
        ASSERT_TRUE(lean.open(inventory::StockBaseSql(page) + unit, {QStringLiteral("01")})) << qPrintable(lean.errorText());
        ASSERT_TRUE(view.open(QStringLiteral("select * from ") + QLatin1String(inventory::StockPageOf(page).view)
                                  + QStringLiteral(" where 1=1 ") + unit,
                              {QStringLiteral("01")}));
        const auto rows = [&](TQueryModel& q) { return StockRowsAsView(q, view); };
        EXPECT_EQ(lean.fieldCount(), view.fieldCount());
        // Guards the comparison below: two empty results would be equal as well.
        EXPECT_GE(view.rowCount(), 4);
        // Both results pass through the same helper with the view as the pattern, so they are
        // compared in one common form.
        EXPECT_EQ(rows(lean), rows(view));
    }
}

// A failing query leaves its page empty, its commands off and the window usable; export and print
// carry the page's title, print goes to the query print file and then to the printer.
TEST_F(StockQuery, FailedQueryEmptiesThePageAndPrintTakesThePageTitle)
{
    TQryHaveNum_F* w = make();
    // A good result comes first, so that the empty page further down shows that old rows are
    // dropped and not merely that none were ever read.
    ASSERT_TRUE(w->RunQuery());
    EXPECT_TRUE(w->item(QStringLiteral("NInHis")).isEnabled());
    // Built by hand and put straight into the conditions, because the window's field list would
    // not offer a column that does not exist. The error thus comes from running the statement.
    shared::ConditionInput broken;
    broken.fieldName = QStringLiteral("No_Such_Column");
    broken.caption = QStringLiteral("无");
    broken.condition = QStringLiteral(" =");
    broken.value = QStringLiteral("1");
    w->conditions().AddCondition(broken);
    EXPECT_FALSE(w->RunQuery());
    EXPECT_EQ(w->query()->rowCount(), 0);
    EXPECT_FALSE(w->item(QStringLiteral("NInHis")).isEnabled());
    EXPECT_FALSE(w->item(QStringLiteral("NPrint")).isEnabled());
    // The failure is reported once, not again by each part of the window that reacts to it.
    EXPECT_EQ(msgs.shown.size(), 1);
    msgs.clear();
    w->ClearConditions();
    w->setActivePage(StockPage::InRec);
    ASSERT_TRUE(w->RunQuery());
    EXPECT_TRUE(w->item(QStringLiteral("NPrint")).isEnabled());

    // Records what would go to the printer, so the test can check the file name and nothing is
    // printed.
    RecordingOutside outside;
    QStringList calls;
    HookStub stub(hooks::shared::GridToExcel,
                  [&](TDataGrid* grid, const QString& file, const QString& title, const QString&, const QString&,
                      const QString& end) {
                      calls << grid->objectName() + QLatin1Char('|') + title + QLatin1Char('|') + end;
                      QFile f(file);
                      // Creates the file empty and reports whether that worked, which print takes
                      // as the outcome of the export.
                      return f.open(QIODevice::WriteOnly);
                  });
    w->findChild<QAction*>(QStringLiteral("NPrint"))->trigger();
    EXPECT_EQ(calls, QStringList({"dxDBGrid3|库存表(按入库记录显示)|   表格结束"}));
    // The file sent to the printer must be the common query print file, and it is sent exactly
    // once.
    EXPECT_EQ(outside.printed, QStringList({shared::QueryExcelFile()}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// The repair items sit on the grid menu ("调整累计出库数量" only over the in-record page) and say
// that their module is missing until it is installed; help adds the reserve prices on the
// in-record page.
TEST_F(StockQuery, RepairItemsAndHelp)
{
    TQryHaveNum_F* w = make();
    const QList<std::pair<const char*, QString>> items = {{"NChangeOutNum", "调整累计出库数量"},
                                                         {"NAutoOut_Num", "自动校验库存"},
                                                         {"NUpdate", "更新..."},
                                                         {"NUpdateValidDate", "更新有效期"},
                                                         {"NUpdateSupplierCom", "更新供应商"}};
    for (const auto& [name, caption] : items)
        EXPECT_EQ(w->item(QLatin1String(name)).text(), caption) << name;
    for (StockPage page : {StockPage::Sum, StockPage::InRec, StockPage::HaveSupply}) {
        w->setActivePage(page);
        // Emitted by hand, because the visibility of the items is brought up to date when the menu
        // is about to open. This way no menu has to pop up.
        emit w->pmdxGrid->aboutToShow();
        EXPECT_EQ(w->item(QStringLiteral("NChangeOutNum")).isVisible(), page == StockPage::InRec) << int(page);
        EXPECT_TRUE(w->item(QStringLiteral("NUpdate")).isVisible());
    }
    msgs.answer(IDYES);
    w->findChild<QAction*>(QStringLiteral("NAutoOut_Num"))->trigger();
    EXPECT_EQ(msgs.last(), QStringLiteral("校验成功！请重新查看库存数量是否正确？"));
    w->setActivePage(StockPage::InRec);
    ASSERT_TRUE(w->RunQuery());
    TDataGrid* g = w->findChild<TDataGrid*>(QStringLiteral("dxDBGrid3"));
    ASSERT_GT(g->model()->rowCount(), 1);
    // The second row is used, so that a focus falling back to the first row after the change would
    // be noticed.
    g->setFocusedCell(1, 0);
    // The keys of the line are noted before the change. They serve to find it both in the table
    // and in the grid afterwards.
    const QString list = g->model()->value(1, QStringLiteral("List_No")).toString();
    const QString ware = g->model()->value(1, QStringLiteral("InWare_No")).toString();
    msgs.clear();
    msgs.answerInput(1, QStringLiteral("12.5"));
    w->findChild<QAction*>(QStringLiteral("NChangeOutNum"))->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("累计出库数量")}));
    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select Out_Num from aAuditor where List_No=%1 and InWare_No='%2'").arg(list, ware)), "12.5");
    // The row is looked up through the focus and not by its old index 1, so the check holds even
    // if the line has moved in the result.
    ASSERT_GE(g->focusedRow(), 0);
    EXPECT_EQ(g->model()->value(g->focusedRow(), QStringLiteral("List_No")).toString(), list);
    EXPECT_EQ(g->model()->value(g->focusedRow(), QStringLiteral("Out_Num")).toString(), "12.5");
    w->setActivePage(StockPage::Sum);

    // Switches off only the reserve wholesale price, so the help of the in-record page must keep
    // the line on the reserve retail price and lose the other.
    SysPara.ViewPreJobPrice = QStringLiteral("N");
    w->setActivePage(StockPage::InRec);
    const QStringList inRec = w->HelpText().split(QStringLiteral("\r\n"));
    EXPECT_TRUE(inRec.contains(QStringLiteral("预定零售价：入库时录入的预定零售价")));
    EXPECT_FALSE(inRec.contains(QStringLiteral("预定批发价：入库时录入的预定批发价")));
    w->setActivePage(StockPage::Sum);
    // The count of line ends pins the length of the summary page's help, so a reserve-price line
    // slipping in there would be noticed.
    EXPECT_EQ(w->HelpText().count(QStringLiteral("\r\n")), 9);
    EXPECT_TRUE(w->HelpText().startsWith(QStringLiteral("默认零售价：商品字典中的零售价\r\n")));
}

// The disabled-goods condition reads in the goods word of the system.
TEST_F(StockQuery, DisabledGoodsConditionTakesTheGoodsWord)
{
    // Set before the window is made, since the caption of the box is checked right after
    // construction.
    SysPara.GoodsTitle = QStringLiteral("药品");
    TQryHaveNum_F* w = make();
    EXPECT_EQ(w->cbMateState->text(), QStringLiteral("已禁用的药品不显示"));
    w->cbMateState->setChecked(true);
    // No field is chosen, so the ticked box alone makes up the condition.
    w->AddCondition();
    EXPECT_EQ(shownConditions(w), QStringList({"并且 (已禁用的药品不显示)"}));
    // Only the words shown to the user change with the goods word; the SQL stays the same.
    EXPECT_EQ(w->conditions().sql().sql, QStringLiteral(" and Use_Flag='Y' "));
    EXPECT_TRUE(w->bBack->isEnabled());
}

// In another window's panel: no condition panel, only the summary of what is in stock, not
// registered as an open window.
TEST_F(StockQuery, EmbeddedShowsTheStockHeld)
{
    // The host is a local object that owns the panel, and through it the embedded window, so all
    // of them go at the end of the test.
    QWidget host;
    auto* panel = new QWidget(&host);
    TQryHaveNum_F* w = make();
    // The filter is a piece of SQL starting with " and ", here without bound values. It becomes
    // part of the base statement and does not appear as a condition of the user.
    w->EmbedIn(panel, {QStringLiteral(" and Remain_Num >0 "), {}});
    EXPECT_TRUE(w->Panel1->isHidden());
    EXPECT_TRUE(w->baseSql().sql.contains(QStringLiteral(" and Remain_Num >0 ")));
    // G4 is listed although it is out of use, because the disabled-goods condition is not set
    // here. G3 is missing, as its stock of 0 fails the filter.
    EXPECT_EQ(rowsOf(w->query()), QStringList({"G1 主仓库 未审核 4", "G1 主仓库 通过 17", "G4 主仓库 通过 2", "G5 主仓库 通过 1"}));
    for (int p = 1; p < 4; ++p)
        EXPECT_FALSE(w->PageControl1->isTabVisible(p));
    EXPECT_TRUE(w->PageControl1->isTabVisible(0));
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("QryHaveNum_F")));
    loose = nullptr;  // the host frees it
}

} // namespace PRADOMI_TEST_FILE
