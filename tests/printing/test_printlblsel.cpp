// The price-label print list window "选择打印价签": opened through ShowPriceLabelList on the first
// big class; the goods search as one bound statement; adding one, adding all (numbered on from the
// largest under the lock, one transaction), removing and clearing; the list buttons by list rows;
// the class pickers; finding through the goods picker; the price through the goods editor; the
// stock computed per goods without writing; printing the list on label sheets.

#include "builders_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "printing/builders/trptpos_f.h"
#include "printing/labels/labellist.h"
#include "printing/labels/tprintlblsel_f.h"
#include "support/hookstub.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// These tests drive the price-label window by its widgets and compare the grids, the message texts
// and the rows in aMateSel. The fixture fills a small catalogue, and its helpers turn a list or a
// grid into one line of text, so that a single comparison checks both content and order. A test
// writes the list first and builds the window after it, or calls RefreshLabelList when the window
// is already open. Answers to questions are set through msgs before the click that asks them.
// Windows and dialogs opened from inside a call are reached through the callbacks other and
// inspect.
class PrintLblSel : public BuilderTest {
protected:
    // The base fixture goes first, because the updates here also change goods that this method
    // does not insert. The statements depend on their order: M10 must exist before the update of
    // all M goods, and the abbreviations of M3 and M6 come after it, or it would overwrite them.
    // That update turns M1 into SP1 and M10 into SP10. M99 gets a class and an abbreviation too,
    // so only its Use_Flag keeps it out of the searches.
    void SetUp() override
    {
        BuilderTest::SetUp();
        // With N the window hides the middle class box and keeps "-" in it, which matches the
        // MidType_ID of the goods below. A test that needs the other layout changes this before it
        // builds its window.
        SysPara.FourDir = QStringLiteral("N");
        SysPara.SelfDef = QStringLiteral("N");
        SysPara.Need_InAudit = QStringLiteral("N");
        // Ten goods of class 01 (M1..M10), G1 of class 02, a service item and one out of use.
        write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Retail_Price) "
               "values ('M10', '商品10', '01', 'Y', 20)",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('M99', '停用', '01', 'N')",
               "update aMaterial set Material_BigType='01', MidType_ID='-', Material_TinyType='01', "
               "M_Abbr='SP' || substring(Material_ID from 2) where Material_ID starting with 'M'",
               "update aMaterial set Material_TinyType='02' where Material_ID in ('M4', 'M5')",
               "update aMaterial set M_Abbr='A%B' where Material_ID='M3'",
               "update aMaterial set M_Abbr='A_C''D' where Material_ID='M6'",
               "update aMaterial set Material_BigType='02', MidType_ID='-', Material_TinyType='01' where Material_ID='G1'",
               "update aMaterial set Material_BigType='FW' where Material_ID='FW01'",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '中药')",
               "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('01', 'A', '抗生素')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('01', '-', '01', '片剂')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('01', '-', '02', '针剂')"});
    }

    // Replaces the whole table, not just the JQ rows, with the given numbers as they are, so gaps
    // are allowed: {{4, "M2"}, {7, "M5"}} stores rows 4 and 7. An open window does not learn of it
    // until RefreshLabelList is called.
    void list(const QList<std::pair<int, const char*>>& rows)
    {
        QStringList sql = {"delete from aMateSel"};
        for (const auto& [no, goods] : rows)
            sql << QStringLiteral("insert into aMateSel (SelType_ID, RowNo, Material_ID) values ('JQ', %1, '%2')")
                       .arg(no).arg(QLatin1String(goods));
        write(sql);
    }
    // The list as "RowNo:goods", in list order.
    QString listed()
    {
        // Read from the database and not from the window, so it shows what was really stored; trim
        // takes off any padding of the goods number.
        return sqlrows::texts(db, "select RowNo || ':' || trim(Material_ID) from aMateSel where SelType_ID='JQ' order by RowNo")
            .join(QLatin1Char(' '));
    }
    // Keeps the order of the model's rows, so a comparison also checks the sorting. A model
    // without rows gives an empty string.
    static QString ids(TQueryModel* m)
    {
        QStringList s;
        for (int r = 0; r < m->rowCount(); ++r)
            s << m->value(r, QStringLiteral("Material_ID")).toString().trimmed();
        return s.join(QLatin1Char(' '));
    }
    // A grid without a current row reports a negative number; that becomes an empty string, and
    // the model is not asked for such a row.
    static QString focusedGoods(TDataGrid* g)
    {
        const int r = g->focusedRow();
        return r < 0 ? QString() : g->model()->value(r, QStringLiteral("Material_ID")).toString().trimmed();
    }
    // The loop does not stop at a match, so when a goods item is listed twice its last row gets
    // the cursor. The assertion reports an item that is not in the grid, but it only leaves this
    // helper: the calling test runs on.
    static void focusGoods(TDataGrid* g, const QString& id)
    {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->value(r, QStringLiteral("Material_ID")).toString().trimmed() == id)
                g->setFocusedCell(r, 0);
        ASSERT_EQ(focusedGoods(g), id);
    }
    // The names come in the order of this list, not in the order on the screen, and the expected
    // texts must follow it.
    static QString enabledListCommands(TPrintLblSel_F& w)
    {
        QStringList on;
        for (QPushButton* p : {w.btnDelAll, w.btnDel, w.btnSearch, w.btnPrintPrice, w.btnChangePrice})
            if (p->isEnabled())
                on << p->objectName();
        return on.join(QLatin1Char(' '));
    }
};

TEST_F(PrintLblSel, TheCataloguesCommandOpensTheListOnTheFirstBigClass)
{
    list({{1, "M2"}, {2, "M5"}});
    QString title, big, bigName, mid, search, current;
    // Starts as true, so the check for a hidden column fails if the callback never met the window.
    bool stockColumn = true;
    other = [&](QWidget* w) {
        auto* f = qobject_cast<TPrintLblSel_F*>(w);
        // The callback can be given other windows as well; those leave the captured values alone.
        if (!f)
            return 0;
        title = f->windowTitle();
        big = f->eMaterial_BigType->text();
        bigName = f->eMaterialBigType_Name->text();
        mid = f->eMidType_ID->text();
        search = ids(f->QSearch);
        current = focusedGoods(f->dxDBGrid2);
        stockColumn = f->dxDBGrid1->isColumnVisible(f->dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")));
        return 0;
    };
    hooks::reports::ShowPriceLabelList(QStringLiteral(" select * from V_aMaterial where 1=1 "));
    EXPECT_EQ(title, QStringLiteral("选择打印价签"));
    EXPECT_EQ(big, QStringLiteral("01"));
    EXPECT_EQ(bigName, QStringLiteral("西药"));
    EXPECT_EQ(mid, QStringLiteral("-"));  // no middle classes: the hidden box holds "-"
    // Sorted as text, so M10 stands between M1 and M2. G1 and FW01 are missing by their class, M99
    // because it is out of use.
    EXPECT_EQ(search, QStringLiteral("M1 M10 M2 M3 M4 M5 M6 M7 M8 M9"));
    EXPECT_EQ(current, QStringLiteral("M5"));  // the list stands on its last row
    EXPECT_FALSE(stockColumn);
}

// Each case puts the boxes back to class 01 with nothing else set, changes one of them and
// searches. The expected goods follow from the fixture: "SP1" is found in SP1 and SP10 while "sp1"
// finds nothing, "%" occurs only in A%B of M3, and "_C'" lies inside A_C'D of M6. An unknown class
// brings in G1 too, but still neither the service item nor M99.
TEST_F(PrintLblSel, TheSearchIsOneBoundStatementOfTheFilterBoxes)
{
    list({{1, "M1"}, {2, "M2"}});
    TPrintLblSel_F w;
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* expected;
    };
    const QList<Case> cases = {
        {"big class", [] {}, "M1 M10 M2 M3 M4 M5 M6 M7 M8 M9"},
        {"other big class", [&] { w.eMaterial_BigType->setText("02"); }, "G1"},
        {"unknown big class: no class filter", [&] { w.eMaterial_BigType->setText("09"); }, "G1 M1 M10 M2 M3 M4 M5 M6 M7 M8 M9"},
        {"small class", [&] { w.eMaterial_TinyType->setText("02"); }, "M4 M5"},
        {"abbreviation", [&] { w.eM_Abbr->setText("sp1"); }, ""},
        {"abbreviation, its case", [&] { w.eM_Abbr->setText("SP1"); }, "M1 M10"},
        {"a % is a character", [&] { w.eM_Abbr->setText("%"); }, "M3"},
        {"a _ is a character, a quote is text", [&] { w.eM_Abbr->setText("_C'"); }, "M6"},
        {"not in the list", [&] { w.cbNotInList->setChecked(true); }, "M10 M3 M4 M5 M6 M7 M8 M9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.eMaterial_BigType->setText(QStringLiteral("01"));
        w.eMaterial_TinyType->clear();
        w.eM_Abbr->clear();
        w.cbNotInList->setChecked(false);
        c.set();
        w.bAppendClick();
        EXPECT_EQ(ids(w.QSearch), QLatin1String(c.expected));
        EXPECT_EQ(w.btnAddAll->isEnabled(), QByteArray(c.expected).size() > 0);
        // The typed text must travel as a parameter and not in the SQL. This bites in the case
        // that types SP1; the others could not contain it.
        EXPECT_FALSE(w.SearchFilterSql().contains(QStringLiteral("SP1")));
    }
    EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join(" / "));
}

// The largest number is 9, so the seven unlisted goods get 10 to 16 in search order, and the gaps
// at 1 to 3, 5, 6 and 8 stay open. Goods already listed keep their numbers and are not added
// twice.
TEST_F(PrintLblSel, AddingAllAddsTheUnlistedInSearchOrderNumberedOnWithoutAsking)
{
    list({{4, "M2"}, {7, "M5"}, {9, "M8"}});
    TPrintLblSel_F w;
    ASSERT_EQ(w.QSearch->rowCount(), 10);
    msgs.answer(IDYES);
    w.btnAddAll->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("确实要全部加入打印列表吗？")});
    EXPECT_EQ(listed(), QStringLiteral("4:M2 7:M5 9:M8 10:M1 11:M10 12:M3 13:M4 14:M6 15:M7 16:M9"));
    EXPECT_EQ(w.QDest->rowCount(), 10);
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M9"));

    // Answered No: nothing.
    msgs.clear();
    msgs.answer(IDNO);
    w.btnAddAll->click();
    EXPECT_EQ(w.QDest->rowCount(), 10);
}

TEST_F(PrintLblSel, AddingAllThatFailsAddsNothing)
{
    list({{1, "M2"}});
    // The constraint makes the database refuse M7. Six unlisted goods (M1, M10, M3, M4, M5, M6)
    // come before it in search order, so a partly kept addition would show up in the list.
    write({"alter table aMateSel add constraint CK_LBLSEL_TEST check (Material_ID<>'M7')"});
    TPrintLblSel_F w;
    msgs.answer(IDYES);
    w.btnAddAll->click();
    EXPECT_EQ(listed(), QStringLiteral("1:M2"));
    EXPECT_EQ(w.QDest->rowCount(), 1);
    EXPECT_EQ(msgs.shown.size(), 2);  // the question and the failure
}

// The new number is the largest plus one, also for a repeated item: M1 at 3 is added again as 4,
// then M3 becomes 5. The table therefore may hold one goods item several times, and code working
// on the list must not take the goods number as its key.
TEST_F(PrintLblSel, AddingOneAsksForAListedGoodsItemAndNumbersOn)
{
    list({{3, "M1"}});
    TPrintLblSel_F w;
    focusGoods(w.dxDBGrid1, QStringLiteral("M1"));
    msgs.answer(IDNO);
    w.btnAdd->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("此商品已在打印列表了，还要加入吗？"));
    EXPECT_EQ(listed(), QStringLiteral("3:M1"));
    msgs.answer(IDYES);
    w.btnAdd->click();
    EXPECT_EQ(listed(), QStringLiteral("3:M1 4:M1"));  // twice in the list, printed twice

    // Not listed: no question; with "not in list" ticked the item leaves the search and the
    // cursor stands on the one that followed it.
    msgs.clear();
    // click() emits clicked() as a user's press does; setChecked() would emit only toggled().
    w.cbNotInList->click();
    focusGoods(w.dxDBGrid1, QStringLiteral("M3"));
    w.btnAdd->click();
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(listed(), QStringLiteral("3:M1 4:M1 5:M3"));
    EXPECT_FALSE(ids(w.QSearch).contains(QStringLiteral("M3")));
    EXPECT_EQ(focusedGoods(w.dxDBGrid1), QStringLiteral("M4"));
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M3"));
}

TEST_F(PrintLblSel, RemovingClearingAndTheListButtons)
{
    TPrintLblSel_F w;
    EXPECT_EQ(enabledListCommands(w), QString());  // an empty list: every list command off
    list({{1, "M1"}, {2, "M2"}, {3, "M3"}});
    // The rows were written past the window, so it has to read the list again before its buttons
    // and cursor can follow.
    w.RefreshLabelList();
    EXPECT_EQ(enabledListCommands(w), QStringLiteral("btnDelAll btnDel btnSearch btnPrintPrice btnChangePrice"));
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M3"));

    // Removing the last row: no next row, the list reopens on its first.
    msgs.answer(IDYES);
    w.btnDel->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要将当前商品从打印列表中删除吗？"));
    EXPECT_EQ(listed(), QStringLiteral("1:M1 2:M2"));
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M1"));
    // A middle row: on the next one.
    list({{1, "M1"}, {2, "M2"}, {3, "M3"}});
    w.RefreshLabelList();
    focusGoods(w.dxDBGrid2, QStringLiteral("M2"));
    msgs.answer(IDYES);
    w.btnDel->click();
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M3"));
    msgs.answer(IDNO);
    w.btnDel->click();
    EXPECT_EQ(listed(), QStringLiteral("1:M1 3:M3"));

    msgs.answer(IDNO);
    w.btnDelAll->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要清空打印列表吗？"));
    EXPECT_EQ(listed(), QStringLiteral("1:M1 3:M3"));
    msgs.answer(IDYES);
    w.btnDelAll->click();
    EXPECT_EQ(listed(), QString());
    EXPECT_EQ(enabledListCommands(w), QString());
}

TEST_F(PrintLblSel, ClassPickersNeedTheHigherClass)
{
    {
        // The braces end the life of this window before FourDir goes back to N, so the second
        // window is built under the other setting.
        SysPara.FourDir = QStringLiteral("Y");
        TPrintLblSel_F w;
        EXPECT_TRUE(w.eMidType_ID->isVisibleTo(&w));
        EXPECT_EQ(w.eMidType_ID->text(), QString());
        // The classes depend on each other from the top down: the middle one asks for the big one,
        // and the small one asks for the middle one as long as its box is empty.
        w.eMaterial_BigType->clear();
        w.eMidType_IDBtnClick();
        EXPECT_EQ(msgs.last(), QStringLiteral("请先选择大类"));
        w.eMaterial_BigType->setText(QStringLiteral("01"));
        w.eMaterial_TinyTypeBtnClick();
        EXPECT_EQ(msgs.last(), QStringLiteral("请先选择中类"));
        ChoosingInPicker("MidType_ID", QStringLiteral("A"), [&] { w.eMidType_IDBtnClick(); });
        EXPECT_EQ(w.eMidType_ID->text(), QStringLiteral("A"));
        EXPECT_EQ(w.eMidType_Name->text(), QStringLiteral("抗生素"));
        // The goods of class 01 all carry "-" as their middle class, so the empty result shows
        // that the choice itself started the search.
        EXPECT_EQ(ids(w.QSearch), QString());  // no goods of that middle class
    }
    msgs.clear();
    SysPara.FourDir = QStringLiteral("N");
    TPrintLblSel_F w;
    EXPECT_FALSE(w.eMidType_ID->isVisibleTo(&w));
    // The small class needs only the big one; the chosen class runs the search.
    ChoosingInPicker("MaterialTinyType_ID", QStringLiteral("02"), [&] { w.eMaterial_TinyTypeBtnClick(); });
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(w.eMaterialTinyType_Name->text(), QStringLiteral("针剂"));
    EXPECT_EQ(ids(w.QSearch), QStringLiteral("M4 M5"));
    // A cancelled picker changes nothing.
    ChoosingInPicker("MaterialBigType_ID", QString(), [&] { w.eMaterial_BigTypeBtnClick(); });
    EXPECT_EQ(w.eMaterial_BigType->text(), QStringLiteral("01"));
    EXPECT_EQ(ids(w.QSearch), QStringLiteral("M4 M5"));
    ChoosingInPicker("MaterialBigType_ID", QStringLiteral("02"), [&] { w.eMaterial_BigTypeBtnClick(); });
    // A new big class resets the classes below it. If small class 02 from the earlier choice
    // stayed in its box, G1, which has small class 01, would not be found.
    EXPECT_EQ(w.eMidType_ID->text(), QStringLiteral("-"));
    EXPECT_EQ(w.eMaterial_TinyType->text(), QString());
    EXPECT_EQ(ids(w.QSearch), QStringLiteral("G1"));
}

// The list opens on its last row, M7, so standing on M5 proves a real move. The empty choice
// stands for a cancelled picker and leaves the cursor where it was.
TEST_F(PrintLblSel, FindingGoesToTheGoodsRowOfTheList)
{
    list({{1, "M1"}, {2, "M5"}, {3, "M7"}});
    TPrintLblSel_F w;
    ChoosingInPicker("Material_ID", QStringLiteral("M5"), [&] { w.btnSearch->click(); });
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M5"));
    ChoosingInPicker("Material_ID", QString(), [&] { w.btnSearch->click(); });
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M5"));
}

TEST_F(PrintLblSel, ThePriceThroughTheGoodsEditorShowsAtOnce)
{
    list({{1, "M1"}, {2, "M2"}, {3, "M3"}});
    TPrintLblSel_F w;
    focusGoods(w.dxDBGrid2, QStringLiteral("M2"));
    QString call;
    bool save = false;
    // Takes the place of the goods editor. It writes the new price on both calls and reports
    // through DocSaved whether the editor saved; save is captured by reference, so the second
    // click sees the changed value. After the first click the database already holds 99.5 while
    // the list still shows 12, which proves that it was not read again.
    HookStub edit(hooks::masterdata::EditGoods, [&](QChar mode, const QString& condition, QChar) {
        call = QString(mode) + QLatin1Char('|') + condition;
        write({"update aMaterial set Retail_Price=99.5 where Material_ID='M2'"});
        TDBVarUnit::DocSaved = save;
    });
    auto price = [&] { return w.QDest->value(w.dxDBGrid2->focusedRow(), QStringLiteral("Retail_Price")).toDouble(); };
    w.btnChangePrice->click();  // cancelled: the list is not read again
    EXPECT_EQ(call, QStringLiteral("J| and Material_ID='M2' "));
    EXPECT_EQ(price(), 12.0);
    save = true;
    w.btnChangePrice->click();
    // A freshly opened list stands on its last row, here M3, so the reread must put the cursor
    // back on M2.
    EXPECT_EQ(focusedGoods(w.dxDBGrid2), QStringLiteral("M2"));
    EXPECT_EQ(price(), 99.5);
}

// Stock is the sum of In_Num less Out_Num over the lots of the own unit: M1 has 1 from RK1 and 4 -
// 1 from RK2, together 4, and M2 has 3 - 3 = 0. M3 has a lot of 8 in unit 02 only, and M4 has no
// lot, just a stored 7, so both show 0.
TEST_F(PrintLblSel, StockIsComputedPerGoodsShownRedAtZeroAndWritesNothing)
{
    stockInDoc(QStringLiteral("RK1"), 1);  // M1: 1
    write({"insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, Unit_Price, "
           "StorePos_ID, Audit_State) values ('01', 300, 'RK2', '2026-12-14', 'M1', 4, 1, 2, 2, 'V')",
           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, Unit_Price, "
           "StorePos_ID, Audit_State) values ('01', 301, 'RK2', '2026-12-14', 'M2', 3, 3, 2, 1, 'V')",
           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, Unit_Price, "
           "StorePos_ID, Audit_State) values ('02', 302, 'RK3', '2026-12-14', 'M3', 8, 0, 2, 1, 'V')",
           "update aMaterial set mRemain_Num=7 where Material_ID='M4'"});
    // Joining a null to text gives null, and list() leaves nulls out, so coalesce is needed to
    // keep goods without a stored figure in the text. A null turned into 0 is then noticed as
    // well.
    const QString storedSql = QStringLiteral("select list(trim(Material_ID) || ':' || coalesce(mRemain_Num, 'null'), ' ') from "
                                             "(select Material_ID, mRemain_Num from aMaterial order by Material_ID)");
    const QString stored = sqlrows::text(db, storedSql);
    TPrintLblSel_F w;
    EXPECT_FALSE(w.cbRemainLarge0->isVisibleTo(&w));
    w.btnViewRemain->click();
    const int col = w.dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num"));
    EXPECT_TRUE(w.dxDBGrid1->isColumnVisible(col));
    EXPECT_TRUE(w.cbRemainLarge0->isVisibleTo(&w));
    auto stock = [&](const QString& id) {
        for (int r = 0; r < w.QSearch->rowCount(); ++r)
            if (w.QSearch->value(r, QStringLiteral("Material_ID")).toString().trimmed() == id)
                return w.QSearch->value(r, QStringLiteral("mRemain_Num")).toDouble();
        // A goods item that is not in the search gives -1, so it cannot pass for one with zero
        // stock.
        return -1.0;
    };
    EXPECT_EQ(stock("M1"), 4.0);
    EXPECT_EQ(stock("M2"), 0.0);
    EXPECT_EQ(stock("M3"), 0.0);  // another unit's lot
    EXPECT_EQ(stock("M4"), 0.0);  // the catalogue's stored figure is not the stock
    const int m2 = w.QSearch->locate(w.QSearch->fieldIndex(QStringLiteral("Material_ID")), QStringLiteral("M2"));
    const int m1 = w.QSearch->locate(w.QSearch->fieldIndex(QStringLiteral("Material_ID")), QStringLiteral("M1"));
    // The text colour is asked by the model's field index, while showing and hiding goes by the
    // grid's own column index in col; the two must not be mixed up.
    const int modelCol = w.QSearch->fieldIndex(QStringLiteral("mRemain_Num"));
    EXPECT_EQ(w.dxDBGrid1->cellTextColor(m2, modelCol), QColor(Qt::red));
    EXPECT_NE(w.dxDBGrid1->cellTextColor(m1, modelCol), QColor(Qt::red));
    EXPECT_EQ(sqlrows::text(db, storedSql), stored);

    // Ticking the box searches again by itself and keeps the stock column; of the ten goods only
    // M1 has more than zero.
    w.cbRemainLarge0->click();
    EXPECT_EQ(ids(w.QSearch), QStringLiteral("M1"));
    EXPECT_TRUE(w.dxDBGrid1->isColumnVisible(col));
    // A plain search hides the stock again.
    w.bAppend->click();
    EXPECT_FALSE(w.dxDBGrid1->isColumnVisible(col));
    EXPECT_EQ(w.QSearch->rowCount(), 10);
}

// The row numbers 1, 2, 5 put M3 before M1 and M2, so the printed names show that the labels
// follow the list and not the goods number.
TEST_F(PrintLblSel, PrintingSendsTheListToTheLabelSheets)
{
    list({{1, "M3"}, {2, "M1"}, {5, "M2"}});
    TPrintLblSel_F w;
    QString type;
    // Runs while the print dialog is open, so it has to make its choices before it presses OK.
    inspect = [&](TBeginPrint_F* d) {
        type = d->eType->text();
        choose(d->eStylePrice, QStringLiteral("成批彩打"));
        d->rbPrice_Three->setChecked(true);
        d->btnOK->click();
    };
    w.btnPrintPrice->click();
    // The callback holds a reference to the local variable type, so it is taken away once the
    // dialog is done.
    inspect = nullptr;
    EXPECT_EQ(type, QStringLiteral("价签"));
    ASSERT_NE(TRptPos_F::Of(LastLayout()), nullptr) << qPrintable(msgs.texts().join(" / "));
    QStringList names;
    // Name fields without text are passed over, so only the filled labels of the first sheet
    // count.
    for (const TDrawOp& o : pages().Pages.at(0).Ops)
        if (o.Name.startsWith(QStringLiteral("lMaterial_Name")) && !o.Text.isEmpty())
            names << o.Text;
    EXPECT_EQ(names.join(QLatin1Char(' ')), QStringLiteral("商品3 商品1 商品2"));
}

} // namespace PRADOMI_TEST_FILE
