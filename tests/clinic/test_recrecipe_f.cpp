// The case record window offscreen: the menu's main road from 新建 through the three grids to F5
// and the next record, printing, the direct sale, the grids' rules (cells, keys, Enter, phrases),
// the patient history through its hook, modifying a saved record, the close question and the
// refusals of bad input.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QMenu>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/recipegrid.h"
#include "clinic/recrecipereopen.h"
#include "clinic/trecmodalsave_f.h"
#include "clinic/trecrecipe_f.h"
#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/hooks/clinic.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/placeholderform.h"
#include "core/setup.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/msghost.h"
#include "core/tsyspara.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using clinic::RecGrid;
using clinic::TRecRecipe_F;
namespace cncol = clinic::cncol;
namespace westcol = clinic::westcol;
namespace feecol = clinic::feecol;

namespace {

using PrintHook = HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>;

// Drives the real record window on a fresh schema database. SetUp fixes the globals and seeds
// goods and a client, open() reaches the window by its menu command, and pick(), setCell() and
// fillSimple() do what a user would. Messages get their answers from msgs, and print requests are
// collected in prints instead of opening a dialog.
class RecRecipeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        // SysPara is global, so each switch these tests depend on gets a known value here,
        // whatever an earlier test left. A test that turns one on does so after this point.
        SysPara.EditionNo = '1';
        SysPara.GoodsTitle = QStringLiteral("药品");
        SysPara.ScanBar = QStringLiteral("N");
        SysPara.SelfNoOnScan = QStringLiteral("N");
        SysPara.ReciNotGHFee = QStringLiteral("N");
        SysPara.ReciPreRePrice = QStringLiteral("N");
        SysPara.ReciNoPriorRec = QStringLiteral("N");
        SysPara.HideDefOutNum = QStringLiteral("N");
        SysPara.OnlyCnMedi = QStringLiteral("N");
        // The same day in its three forms, which must agree. The expected numbers are built from
        // it: 20261130 on a new record and 20261130001 once saved.
        TMVarsFormat::SysDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDateValue = QDate(2026, 11, 30);
        // write() gives back an error text, empty on success, so a failing seed shows its reason.
        // The registration fee FW000000 is updated, not inserted, as the schema already has it;
        // its price of 3 comes back in fee row 3.
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                         goods("Z001", "当归", "", "0.5", "", "ZZ1"), goods("Z002", "甘草", "", "", "", "ZZ2"),
                         goods("X001", "维生素注射液", "10mg/2ml", "12", "3", "XX1"),
                         "update aMaterial set Retail_Price = 3 where Material_ID = 'FW000000'",
                         goods("FW000003", "注射费", "", "5", "", ""),
                         "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, C_Abbr, Sex, Tel, Mobile, Code_Status, "
                         "Post_Addr, PostNo, Leaguer_Card, Client_Com) values ('01', 'K1', '01', '李四', 'LS', '女', '', "
                         "'139', '使用', '西街2号', '100001', 'H88', '某厂')"}),
                  QString());
        print = std::make_unique<PrintHook>(hooks::reports::OpenPrintDlg,
                                            [this](const QString& kind, const QString& sql, const QString& no,
                                                   const QString& extra, QChar mode) {
                                                prints << QStringList{kind, sql, no, extra, QString(mode)};
                                            });
    }
    void TearDown() override
    {
        // w is a QPointer and is null if the window is already gone, so it has to be tested before
        // use.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        // The windows go first, while the print hook, the messages and the database they may still
        // use exist.
        main.reset();
        print.reset();
    }
    // Builds the insert for one goods. The id decides the type: FW ids become services, the rest
    // type 01. An empty price turns into 0 and an empty default dose into null, and both go in
    // unquoted. The self-defined number is S plus the id, so X001 can be scanned as SX001.
    static QString goods(const char* id, const char* name, const char* spec, const char* price, const char* defNum,
                         const char* bar)
    {
        return QStringLiteral("insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag, Material_BigType, "
                              "Material_Pattern, Retail_Price, Def_Num, Bar_No, SelfDef_No) values ('%1', '%2', '%1', 'Y', "
                              "'%3', '%4', %5, %6, '%7', 'S%1')")
            .arg(QString::fromLatin1(id), QString::fromUtf8(name),
                 QString::fromLatin1(id).startsWith(QLatin1String("FW")) ? QStringLiteral("FW") : QStringLiteral("01"),
                 QString::fromUtf8(spec), *price ? QString::fromLatin1(price) : QStringLiteral("0"),
                 *defNum ? QString::fromLatin1(defNum) : QStringLiteral("null"), QString::fromLatin1(bar));
    }

    // Opens the window the way the menu does, not by its constructor, and returns null when the
    // command brought up no window of this type. Callers assert on the result before they use w.
    TRecRecipe_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->show();
        main->RunCommand(QStringLiteral("NRecRecipe"));
        w = qobject_cast<TRecRecipe_F*>(main->FindOpenForm(QStringLiteral("RecRecipe_F")));
        return w.data();
    }
    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }
    // Column first, then row, like GridCell. QTableWidget::setCurrentCell takes them the other way
    // round, so take care when mixing the two in a test.
    QString cell(RecGrid g, int col, int row) const { return GridCell(w->Grid(g), col, row); }
    void setCell(RecGrid g, int col, int row, const QString& text) { SetGridCell(w->Grid(g), col, row, text); }
    // The goods picker of a row's number cell choosing id.
    void pick(RecGrid g, int row, const QString& id)
    {
        // Tab 0 holds the record itself, so the grids sit on tabs 1 to 3. Tab and current cell are
        // set before the picker runs, because the chosen goods go into the current row.
        w->PageControl1->setCurrentIndex(g == RecGrid::Chinese ? 1 : g == RecGrid::Western ? 2 : 3);
        w->Grid(g)->setCurrentCell(row, clinic::kGoodsCol);
        ChoosingInPicker("Material_ID", id, [&] { w->PickGoodsFor(g); });
    }
    // A typed name and a Chinese line 10 x 7 doses of 当归 at 0.5, ready to save.
    void fillSimple(const QString& name)
    {
        // Gives 10 x 7 = 70 at 0.5, an amount of 35. Leaving the doses box is called by hand,
        // since setting its text alone is not the same as leaving it.
        w->eClient_Name->setText(name);
        pick(RecGrid::Chinese, 1, QStringLiteral("Z001"));
        setCell(RecGrid::Chinese, cncol::UnitNum, 1, QStringLiteral("10"));
        w->eJi_Num->setText(QStringLiteral("7"));
        w->eJi_NumExit();
    }

    // The database and the messages are declared before main, so they are also destroyed after it.
    SchemaDatabase db{QStringLiteral("pradomi")};
    ScriptedMessages msgs;
    std::unique_ptr<TMain_F> main;
    // Becomes null by itself when the window is destroyed. The modify test also points it at a
    // reopened window so that the helpers work there.
    QPointer<TRecRecipe_F> w;
    QList<QStringList> prints;
    std::unique_ptr<PrintHook> print;
};

} // namespace

TEST_F(RecRecipeWindow, MainRoadFromTheMenuToTheNextRecord)
{
    {
        // The list of doctors has to be on disk, in GBK, before open(): its first line is the
        // default in the new record. The inner block closes the file, so its contents are flushed
        // by then.
        QFile f(::Setup.AppPath + QStringLiteral("Doctor_Name.emd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(QStringLiteral("王医师\r\n旧医师\r\n")));
    }
    ASSERT_NE(open(), nullptr);
    w->show();
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    // A new record shows its numbers without the running part: only the date, with a prefix for
    // the three recipes. The final 001 appears with the save.
    EXPECT_EQ(QStringList({w->eRecMedi_No->text(), w->eRecipe_No->text(), w->ewRecipe_No->text(), w->eFee_No->text(),
                           w->eJi_Num->text(), w->eDrug_His->toPlainText(), w->eSex->currentText(),
                           w->eFolk_Name->currentText(), w->eIsFirst->currentText(), w->eWed_State->currentText(),
                           w->eDoctor_Name->text()}),
              QStringList({"20261130", "ZC20261130", "XC20261130", "FY20261130", "2", "无", "男", "汉族", "初诊",
                           "未婚", "王医师"}));
    EXPECT_EQ(w->eFolk_Name->count(), 58);
    // Printing and direct sale need a saved record, so they are off until the first save.
    for (QPushButton* b : {w->btnPrint, w->btnQuickPrint, w->btnDireOut})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Row 3 of the fees is the registration fee at its dictionary price.
    EXPECT_EQ(QStringList({cell(RecGrid::Fee, feecol::FeeId, 3), cell(RecGrid::Fee, feecol::Name, 3),
                           cell(RecGrid::Fee, feecol::Amount, 3)}),
              QStringList({"FW000000", "挂号费", "3.00"}));

    // A typed name gives its abbreviation; the client picker then takes a client of the unit.
    w->eClient_Name->setFocus();
    w->eClient_Name->setText(QStringLiteral("张三"));
    EXPECT_EQ(w->eClient_Abbr->text(), "ZS");
    ChoosingInPicker("Client_ID", "K1", [&] { w->btnFromClient->click(); });
    // The client was seeded with an empty Tel and 139 as Mobile, so the telephone box must fall
    // back to the mobile number. The abbreviation typed earlier is replaced by that of the client.
    EXPECT_EQ(QStringList({w->eClient_Name->text(), w->eSex->currentText(), w->eTel->text(), w->ePost_Addr->text(),
                           w->eLeaguer_Card->text(), w->eWork_Unit->text(), w->eClient_Abbr->text()}),
              QStringList({"李四", "女", "139", "西街2号", "H88", "某厂", "LS"}));
    w->eAge->setText(QStringLiteral("30"));

    // Two Chinese lines at 7 doses: 10 x 0.5 and 3 of a goods without price.
    w->eJi_Num->setText(QStringLiteral("7"));
    w->eJi_NumExit();
    pick(RecGrid::Chinese, 1, QStringLiteral("Z001"));
    // After a goods is picked the cursor waits on the amount per dose, the next thing to type.
    EXPECT_EQ(w->StringGrid1->currentColumn(), cncol::UnitNum);
    setCell(RecGrid::Chinese, cncol::UnitNum, 1, QStringLiteral("10"));
    pick(RecGrid::Chinese, 2, QStringLiteral("Z002"));
    setCell(RecGrid::Chinese, cncol::UnitNum, 2, QStringLiteral("3"));
    // setCell() writes the cell without any typing, so the totals are asked for explicitly.
    w->RecalcChineseTotals();
    // 10 per dose x 7 doses = 70, at 0.5 makes 35.00; 3 x 7 = 21. The second goods has no price
    // and adds nothing to the amount, but it does count in the quantity: 70 + 21 = 91.
    EXPECT_EQ(QStringList({cell(RecGrid::Chinese, cncol::DoNum, 1), cell(RecGrid::Chinese, cncol::Amount, 1),
                           cell(RecGrid::Chinese, cncol::DoNum, 2), w->eSumDo_Amt1->text(), w->eSumDo_Num1->text()}),
              QStringList({"70", "35.00", "21", "35.00", "91"}));
    // Fee row 1 follows the total of the Chinese grid without being typed.
    EXPECT_EQ(QStringList({cell(RecGrid::Fee, feecol::FeeId, 1), cell(RecGrid::Fee, feecol::Name, 1),
                           cell(RecGrid::Fee, feecol::Amount, 1)}),
              QStringList({"FW000001", "中药费", "35.00"}));

    // A Western line of a 10mg/2ml goods: its single dose from the dictionary, the unit ml.
    pick(RecGrid::Western, 1, QStringLiteral("X001"));
    // The single dose 3 is the seeded Def_Num, and the unit ml is taken from the end of the
    // specification 10mg/2ml.
    EXPECT_EQ(QStringList({cell(RecGrid::Western, westcol::DoNum, 1), cell(RecGrid::Western, westcol::DoNumUnit, 1),
                           cell(RecGrid::Western, westcol::Price, 1)}),
              QStringList({"3", "ml", "12.00"}));
    EXPECT_EQ(w->StringGrid2->currentColumn(), westcol::SumNum);
    setCell(RecGrid::Western, westcol::SumNum, 1, QStringLiteral("2"));
    w->RecalcWesternTotals();
    // Total quantity 2 x price 12; the single dose 3 has no part in the amount.
    EXPECT_EQ(w->eSumDo_Amt2->text(), "24.00");
    // A service fee below the fixed rows.
    pick(RecGrid::Fee, 4, QStringLiteral("FW000003"));
    EXPECT_EQ(cell(RecGrid::Fee, feecol::Amount, 4), "5.00");
    // 35 for the Chinese goods + 24 for the Western ones + 3 registration + 5 for the injection.
    EXPECT_EQ(w->eSumFee_Amt3->text(), "67.00");
    ASSERT_TRUE(w->btnOK->isEnabled());

    QTest::keyClick(w, Qt::Key_F5);
    // The messages shown so far are printed on failure, since a refused save explains itself
    // there.
    ASSERT_EQ(one("select count(*) from gRecHis"), "1") << msgs.texts().join('|').toStdString();
    // Sex was chosen as 女 and comes back from the table with a padding blank, so the expected text
    // has it too.
    EXPECT_EQ(one("select RecMedi_No || '|' || Client_Name || '|' || Sex || '|' || Age || '|' || Recipe_No || '|' || "
                  "Doctor_Name from gRecHis"),
              "20261130001|李四|女 |30|ZC20261130001|王医师");
    EXPECT_EQ(column("select RowNo || '|' || Material_ID || '|' || cast(Do_Num as integer) || '|' || Ji_Num from gReciCn order by RowNo"),
              QStringList({"1|Z001|70|7", "2|Z002|21|7"}));
    EXPECT_EQ(column("select RowNo || '|' || Material_ID || '|' || DoNum_Unit from gReciWest"), QStringList({"1|X001|ml"}));
    // The three fixed rows are stored with the typed one. Row 2 holds the Western total of 24
    // under its own fee number, and the registration fee keeps row 3.
    EXPECT_EQ(column("select RowNo || '|' || Material_ID || '|' || cast(Fee_Amt as integer) from gReciFee order by RowNo"),
              QStringList({"1|FW000001|35", "2|FW000002|24", "3|FW000000|3", "4|FW000003|5"}));

    // The next record starts at once, pre-filled but for the name.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eClient_Name->text(), "");
    // Sex, age and address carry over from the saved record, while the number falls back to the
    // bare date, as the new record has none yet.
    EXPECT_EQ(QStringList({w->eSex->currentText(), w->eAge->text(), w->ePost_Addr->text(), w->eRecMedi_No->text()}),
              QStringList({"女", "30", "西街2号", "20261130"}));
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 1), "");
    ASSERT_TRUE(w->btnPrint->isEnabled());
    QTest::mouseClick(w->btnPrint, Qt::LeftButton);
    QTest::mouseClick(w->btnQuickPrint, Qt::LeftButton);
    // Both prints name the record just saved although the window already shows the next one. The
    // last argument tells the buttons apart: V for the first, P for the quick print.
    EXPECT_EQ(prints, (QList<QStringList>{{"处方", "", "20261130001", "", "V"}, {"处方", "", "20261130001", "", "P"}}));
}

// Where Enter goes, per grid and column.
TEST(RecipeGridRules, EnterStepsPerColumn)
{
    using clinic::EnterAction;
    using clinic::EnterStep;
    // One situation and the step expected from it: which grid and column Enter was pressed in,
    // whether the cell is empty and whether the preRePrice switch is on.
    struct Case {
        RecGrid grid;
        int col;
        bool empty;
        bool preRePrice;
        EnterStep step;
    };
    const auto to = [](int c) { return EnterStep{EnterAction::Column, c}; };
    const EnterStep stay{EnterAction::Stay, 0}, next{EnterAction::NextRow, 0}, goods{EnterAction::PickGoods, 0},
        batch{EnterAction::PickBatch, 0}, scan{EnterAction::ScanLookup, 0};
    // Most columns are listed for the state that matters there. The Chinese price needs four
    // lines: without the switch an empty price keeps the cursor and a filled one goes to the next
    // row; with it an empty price opens the batch picker and a filled one goes on to the remark.
    // The Western price behaves in this second way even without the switch.
    const Case cases[] = {
        {RecGrid::Chinese, cncol::Scan, false, false, scan},     {RecGrid::Chinese, cncol::Scan, true, false, stay},
        {RecGrid::Chinese, cncol::GoodsId, true, false, goods},  {RecGrid::Chinese, cncol::UnitNum, true, false, stay},
        {RecGrid::Chinese, cncol::UnitNum, false, false, to(cncol::Usage)},
        {RecGrid::Chinese, cncol::DoNum, false, false, to(cncol::Usage)},
        {RecGrid::Chinese, cncol::Usage, true, false, to(cncol::Price)},
        {RecGrid::Chinese, cncol::Price, true, false, stay},     {RecGrid::Chinese, cncol::Price, false, false, next},
        {RecGrid::Chinese, cncol::Price, true, true, batch},     {RecGrid::Chinese, cncol::Price, false, true, to(cncol::Remark)},
        {RecGrid::Chinese, cncol::Remark, true, false, next},
        {RecGrid::Western, westcol::GoodsId, false, false, goods},
        {RecGrid::Western, westcol::SumNum, true, false, stay},
        {RecGrid::Western, westcol::SumNum, false, false, to(westcol::DoNum)},
        {RecGrid::Western, westcol::DoNum, true, false, to(westcol::DoNumUnit)},
        {RecGrid::Western, westcol::DoNumUnit, true, false, to(westcol::Usage)},
        {RecGrid::Western, westcol::Usage, true, false, to(westcol::Price)},
        {RecGrid::Western, westcol::Price, true, false, batch},
        {RecGrid::Western, westcol::Price, false, false, to(westcol::Remark)},
        {RecGrid::Western, westcol::Remark, false, false, next},
        {RecGrid::Fee, feecol::FeeId, true, false, goods},       {RecGrid::Fee, feecol::Amount, true, false, stay},
        {RecGrid::Fee, feecol::Amount, false, false, next},      {RecGrid::Fee, feecol::Remark, true, false, next},
        {RecGrid::Fee, feecol::Scan, false, false, scan},
    };
    for (const Case& c : cases) {
        // A new state for each case, so that the fields not set here keep their defaults and
        // nothing leaks from the case before.
        clinic::EnterState s;
        s.cellEmpty = c.empty;
        s.preRePrice = c.preRePrice;
        EXPECT_EQ(clinic::RecipeEnterStep(c.grid, c.col, s), c.step) << int(c.grid) << " col " << c.col;
    }
    // A self-defined number is looked up on key release, not on Enter.
    clinic::EnterState self;
    self.cellEmpty = false;
    self.selfNoOnScan = true;
    EXPECT_EQ(clinic::RecipeEnterStep(RecGrid::Chinese, cncol::Scan, self).action, EnterAction::Stay);
}

// Which typed key a cell takes, and the phrase menus appending once.
TEST(RecipeGridRules, KeysAndPhrases)
{
    // text is what the cell already holds, and named says whether the row has its goods name;
    // taken is the expected answer.
    struct Case {
        RecGrid grid;
        int col;
        char key;
        const char* text;
        bool named;
        bool taken;
    };
    // The answer depends on more than the key. A dot is refused in "1." because one is already
    // there, and a letter is taken as a goods number only while the row is unnamed. Column 0 of
    // the fee grid refuses even a digit.
    const Case cases[] = {
        {RecGrid::Chinese, cncol::UnitNum, '5', "1", false, true},  {RecGrid::Chinese, cncol::UnitNum, 'a', "", false, false},
        {RecGrid::Chinese, cncol::UnitNum, '.', "1.", false, false}, {RecGrid::Chinese, cncol::Usage, 'a', "", false, true},
        {RecGrid::Chinese, cncol::GoodsId, 'Z', "", false, true},   {RecGrid::Chinese, cncol::GoodsId, 'Z', "", true, false},
        {RecGrid::Western, westcol::Price, 'x', "", false, false},  {RecGrid::Western, westcol::DoNum, '2', "", false, true},
        {RecGrid::Fee, feecol::Amount, 'y', "", false, false},      {RecGrid::Fee, feecol::Remark, 'y', "", false, true},
        {RecGrid::Fee, 0, '1', "", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clinic::RecipeKeyAccepted(c.grid, c.col, QLatin1Char(c.key), QString::fromLatin1(c.text), c.named), c.taken)
            << int(c.grid) << " col " << c.col << " key " << c.key;

    // memo is the text before the choice and result the text after it. With abbreviation set, only
    // the leading part of the caption is used: "B.i.d. 每日2次" adds "B.i.d. ".
    struct Phrase {
        const char* memo;
        const char* caption;
        bool abbreviation;
        const char* result;
    };
    // A phrase is recognised as present with its trailing blank. "B.i.d. " therefore stays as it
    // is, while "B.i.d." without the blank gets a second one. Different phrases do not replace
    // each other: 无 and 有 end up side by side.
    const Phrase phrases[] = {
        {"", "水煎服", false, "水煎服 "},
        {"水煎服 ", "水煎服", false, "水煎服 "},
        {"", "B.i.d. 每日2次", true, "B.i.d. "},
        {"B.i.d. ", "B.i.d. 每日2次", true, "B.i.d. "},
        {"B.i.d.", "B.i.d. 每日2次", true, "B.i.d.B.i.d. "},
        {"无 ", "有", false, "无 有 "},
    };
    for (const Phrase& p : phrases)
        EXPECT_EQ(clinic::AppendPhrase(QString::fromUtf8(p.memo), QString::fromUtf8(p.caption), p.abbreviation),
                  QString::fromUtf8(p.result))
            << p.caption;
    EXPECT_EQ(clinic::FolkNames().size(), 58);
    EXPECT_EQ(clinic::WestUsagePhrases().size(), 28);
}

// Cells per grid and mode on the window: browse enters none, a stored line keeps its number.
TEST_F(RecRecipeWindow, CellsPerGridAndMode)
{
    ASSERT_NE(open(), nullptr);
    struct Case {
        RecGrid grid;
        int col;
        int row;
        bool selectable;
    };
    // Calculated cells cannot be entered: name, amount and, in the Chinese grid, the total
    // quantity. In the fee grid row 2 takes its amount from the Western grid and is closed, row 3
    // lets the amount be changed but not the fee number, and row 4 is the first free row.
    const Case fresh[] = {
        {RecGrid::Chinese, cncol::GoodsId, 1, true}, {RecGrid::Chinese, cncol::Name, 1, false},
        {RecGrid::Chinese, cncol::DoNum, 1, false},  {RecGrid::Chinese, cncol::Amount, 1, false},
        {RecGrid::Western, westcol::DoNum, 1, true}, {RecGrid::Western, westcol::Amount, 1, false},
        {RecGrid::Fee, feecol::Remark, 1, true},     {RecGrid::Fee, feecol::Amount, 2, false},
        {RecGrid::Fee, feecol::Amount, 3, true},     {RecGrid::Fee, feecol::FeeId, 3, false},
        {RecGrid::Fee, feecol::FeeId, 4, true},
    };
    for (const Case& c : fresh)
        EXPECT_EQ(w->RecipeSelectable(c.grid, c.col, c.row), c.selectable) << int(c.grid) << " " << c.col << " " << c.row;
    // Modify: a stored line's goods number is fixed; a new line's is not.
    w->Mode = QLatin1Char('E');
    // A filled list number is what marks a line as stored. Row 1 gets one and its goods number is
    // locked, though its quantity stays open; row 2 has none and behaves as new.
    setCell(RecGrid::Chinese, cncol::ListNo, 1, QStringLiteral("7"));
    EXPECT_FALSE(w->RecipeSelectable(RecGrid::Chinese, cncol::GoodsId, 1));
    EXPECT_TRUE(w->RecipeSelectable(RecGrid::Chinese, cncol::UnitNum, 1));
    EXPECT_TRUE(w->RecipeSelectable(RecGrid::Chinese, cncol::GoodsId, 2));
    // Browse: nothing.
    w->setWindowTitle(QStringLiteral("浏览病历处方"));
    EXPECT_FALSE(w->RecipeSelectable(RecGrid::Western, westcol::Remark, 2));
    EXPECT_FALSE(w->RecipeSelectable(RecGrid::Fee, feecol::Remark, 5));
    w->setWindowTitle(QStringLiteral("病历处方"));
    w->Mode = QLatin1Char('A');
}

// Enter in the grids, typed numbers, the fee rows' refusals, default doses and the scan look-ups.
TEST_F(RecRecipeWindow, GridKeysLookUpsAndFixedRows)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    w->PageControl1->setCurrentIndex(1);
    pick(RecGrid::Chinese, 1, QStringLiteral("Z001"));
    // The per-dose cell takes digits only; Enter goes to the usage, then the price.
    w->StringGrid1->setFocus();
    w->StringGrid1->setCurrentCell(1, cncol::UnitNum);
    // The x is dropped and the digits around it stay, leaving 10.
    QTest::keyClicks(w->StringGrid1, "1x0");
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::UnitNum, 1), "10");
    // A new record starts with 2 doses, so 10 per dose gives 20 as soon as the digits are typed.
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::DoNum, 1), "20");
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(w->StringGrid1->currentColumn(), cncol::Usage);
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(w->StringGrid1->currentColumn(), cncol::Price);
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    // The price was filled in by the pick, so Enter on it moves down a row and does not stay.
    EXPECT_EQ(w->StringGrid1->currentRow(), 2);
    // A named row's goods number takes no typing.
    w->StringGrid1->setCurrentCell(1, cncol::GoodsId);
    QTest::keyClicks(w->StringGrid1, "9");
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 1), "Z001");

    // Western: Enter from the total to the single dose, its unit, the usage.
    pick(RecGrid::Western, 1, QStringLiteral("X001"));
    w->StringGrid2->setFocus();
    // The pick left the cursor on the total quantity, so the digit lands there without choosing a
    // cell first; 4 x 12 gives the 48.00 below.
    QTest::keyClicks(w->StringGrid2, "4");
    EXPECT_EQ(cell(RecGrid::Western, westcol::SumNum, 1), "4");
    EXPECT_EQ(w->eSumDo_Amt2->text(), "48.00");
    for (int c : {westcol::DoNum, westcol::DoNumUnit, westcol::Usage}) {
        QTest::keyClick(w->StringGrid2, Qt::Key_Return);
        EXPECT_EQ(w->StringGrid2->currentColumn(), c);
    }

    // Default doses: the dictionary's Def_Num, "1" under HideDefOutNum.
    SysPara.HideDefOutNum = QStringLiteral("Y");
    pick(RecGrid::Western, 2, QStringLiteral("X001"));
    // The same goods gave 3 in the main test; with the switch on, the dictionary's dose is
    // replaced by 1.
    EXPECT_EQ(cell(RecGrid::Western, westcol::DoNum, 2), "1");
    SysPara.HideDefOutNum = QStringLiteral("N");

    // The fee grid's fixed rows refuse deleting, inserting and the service picker.
    w->PageControl1->setCurrentIndex(3);
    w->btnDelete->setEnabled(true);  // the family's hidden set enables every tab's set
    w->btnInsert->setEnabled(true);
    // Five calls follow but only four are refused. On row 2 deleting, inserting before and the
    // service picker all fail; on row 3 inserting before fails, while inserting after is allowed,
    // because it moves none of the fixed rows.
    w->StringGrid3->setCurrentCell(2, feecol::Remark);
    w->btnDeleteClick();
    w->NInsertBeforeClick();
    w->NServiceClick();
    w->StringGrid3->setCurrentCell(3, feecol::Remark);
    w->NInsertBeforeClick();
    w->NInsertAfterClick();
    EXPECT_EQ(msgs.texts(), QStringList({"前三行不能删除！", "前三行不能向前插入行！", "前三行不能编辑！", "前三行不能向前插入行！"}));
    EXPECT_EQ(cell(RecGrid::Fee, feecol::FeeId, 3), "FW000000");
    // A typed amount of the registration fee survives the next recalculation.
    setCell(RecGrid::Fee, feecol::Amount, 3, QStringLiteral("8.00"));
    w->RecalcChineseTotals();
    EXPECT_EQ(cell(RecGrid::Fee, feecol::Amount, 3), "8.00");

    // Scan look-ups: a bar code on Enter, a self-defined number on key release; nothing found changes nothing.
    SysPara.ScanBar = QStringLiteral("Y");
    w->PageControl1->setCurrentIndex(1);
    // ZZ2 is the seeded bar code of Z002. A hit fills the row and moves to the scan cell of the
    // next one, ready for another scan.
    setCell(RecGrid::Chinese, cncol::Scan, 3, QStringLiteral("ZZ2"));
    w->StringGrid1->setCurrentCell(3, cncol::Scan);
    w->RecipeEnter(RecGrid::Chinese, cncol::Scan, 3);
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 3), "Z002");
    EXPECT_EQ(w->StringGrid1->currentRow(), 4);
    EXPECT_EQ(w->StringGrid1->currentColumn(), cncol::Scan);
    // An unknown code leaves the goods number empty, so no line is made out of it.
    setCell(RecGrid::Chinese, cncol::Scan, 4, QStringLiteral("NONE"));
    w->RecipeEnter(RecGrid::Chinese, cncol::Scan, 4);
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 4), "");
    SysPara.SelfNoOnScan = QStringLiteral("Y");
    w->PageControl1->setCurrentIndex(2);
    w->StringGrid2->setCurrentCell(3, westcol::Scan);
    setCell(RecGrid::Western, westcol::Scan, 3, QStringLiteral("SX001"));
    // This look-up hangs on the release of a key, so the handler is called directly with a digit
    // key. SX001 is the self-defined number goods() built for X001, and the row is then filled as
    // by the picker, unit included.
    w->RecipeKeyUp(RecGrid::Western, Qt::Key_1);
    EXPECT_EQ(QStringList({cell(RecGrid::Western, westcol::GoodsId, 3), cell(RecGrid::Western, westcol::DoNumUnit, 3)}),
              QStringList({"X001", "ml"}));
    SysPara.ScanBar = QStringLiteral("N");
    SysPara.SelfNoOnScan = QStringLiteral("N");
}

// The phrase menus append once; the Western usage takes its abbreviation only; the usage drop-downs.
// Each grid tab has its own row buttons (the family's single set is hidden); entering a grid enables
// them, and 插入一行 / 删除一行 of a tab act on that tab's grid alone, the fee grid's fixed rows refused.
TEST_F(RecRecipeWindow, RowButtonsActOnTheirOwnTab)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    for (QPushButton* b : {w->btnLoc, w->btnInsert, w->btnDelete})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // refusals lists the expected messages in the order of the three actions. An empty list means
    // that all three must take effect.
    struct Case {
        RecGrid which;
        int row;
        QStringList refusals;  // 前插一行, 后插一行, 删除一行 in turn; none: each acts
    };
    // The fee grid appears twice: row 5 lies below the fixed rows and acts like any other, while
    // row 2 refuses everything. Inserting after it is refused as well, since that would push the
    // registration fee out of row 3.
    const Case cases[] = {
        {RecGrid::Chinese, 2, {}},
        {RecGrid::Western, 2, {}},
        {RecGrid::Fee, 5, {}},
        {RecGrid::Fee, 2, {"前三行不能向前插入行！", "前两行不能向后插入行！", "前三行不能删除！"}},
    };
    for (const Case& c : cases) {
        const auto& set = w->RowButtonsOf(c.which);
        const QString tab = QString::number(int(c.which) + 1);
        // The buttons are numbered by tab, so the Chinese set ends in 1. Checking the names proves
        // that RowButtonsOf() returns the set belonging to the grid.
        EXPECT_EQ(QStringList({set.loc->objectName(), set.insert->objectName(), set.del->objectName()}),
                  QStringList({"btnLoc" + tab, "btnInsert" + tab, "btnDelete" + tab}));
        w->PageControl1->setCurrentIndex(int(c.which) + 1);
        QTableWidget* g = w->Grid(c.which);
        // The focus event is sent by hand, so the enabling of the buttons is tested without
        // depending on real keyboard focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(g, &in);
        EXPECT_TRUE(set.insert->isEnabled() && set.del->isEnabled() && set.loc->isEnabled()) << int(c.which);
        const int remark = c.which == RecGrid::Chinese ? int(cncol::Remark)
                           : c.which == RecGrid::Western ? int(westcol::Remark)
                                                         : int(feecol::Remark);
        g->setCurrentCell(c.row, remark);
        // Marks the row with a text naming its tab, which allows it to be followed through the
        // inserts and the delete.
        if (c.refusals.isEmpty())
            setCell(c.which, 4, c.row, QStringLiteral("行") + tab);
        const auto counts = [&] {
            return QList<int>{w->StringGrid1->rowCount(), w->StringGrid2->rowCount(), w->StringGrid3->rowCount()};
        };
        // All three grids are counted, so a button that worked on the wrong tab would show up even
        // if its own grid looked right.
        const QList<int> before = counts();
        msgs.clear();
        set.insertMenu->actions().at(0)->trigger();  // 前插一行: the named row moves down
        set.insertMenu->actions().at(1)->trigger();  // 后插一行
        msgs.answer(IDYES);
        set.del->click();
        QList<int> expected = before;
        // Two rows inserted and one deleted leave the grid one row longer; the other two grids
        // must not change.
        if (c.refusals.isEmpty())
            expected[int(c.which)] += 1;
        EXPECT_EQ(counts(), expected) << int(c.which) << " row " << c.row;
        // Only as many messages are compared as refusals are expected, so the delete question of
        // an accepted run does not disturb the check.
        EXPECT_EQ(msgs.texts().mid(0, c.refusals.size()), c.refusals);
        // The marked row has moved down by exactly one, from 2 to 3 for instance, so the delete
        // took an inserted row and not the marked one.
        if (c.refusals.isEmpty())
            EXPECT_EQ(cell(c.which, 4, c.row + 1), QStringLiteral("行") + tab) << int(c.which);
        if (c.refusals.isEmpty())
            setCell(c.which, 4, c.row + 1, QString());
    }
    // Ctrl+Delete on a grid deletes from that grid, whatever tab set was used before.
    w->PageControl1->setCurrentIndex(2);
    w->StringGrid2->setCurrentCell(3, westcol::Remark);
    // The tab buttons last used were those of the fee grid. The key must still take its row from
    // the Western grid, which has the cursor, and leave the Chinese one alone.
    const int west = w->StringGrid2->rowCount(), cn = w->StringGrid1->rowCount();
    msgs.answer(IDYES);
    QTest::keyClick(w->StringGrid2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(QList<int>({w->StringGrid1->rowCount(), w->StringGrid2->rowCount()}), QList<int>({cn, west - 1}));
}

TEST_F(RecRecipeWindow, PhraseMenusAndUsageBoxes)
{
    ASSERT_NE(open(), nullptr);
    // Triggers the entry with this caption. A caption that is not in the menu does nothing, which
    // then shows in the text compared afterwards.
    const auto choose = [](QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                a->trigger();
    };
    choose(w->PopBodyChk, QStringLiteral("体温(   ℃)"));
    choose(w->PopBodyChk, QStringLiteral("体温(   ℃)"));
    EXPECT_EQ(w->eBody_Chk->toPlainText(), "体温(   ℃) ");
    choose(w->PopDrugHis, QStringLiteral("无"));
    // The box starts with 无, and choosing 无 leaves exactly that, with neither a second one nor a
    // trailing blank.
    EXPECT_EQ(w->eDrug_His->toPlainText(), "无");
    choose(w->PopWestUsage, QStringLiteral("B.i.d. 每日2次"));
    choose(w->PopWestUsage, QStringLiteral("B.i.d. 每日2次"));
    choose(w->PopWestUsage, QStringLiteral("p.o. 口服"));
    // The repeated entry was added once, the other one after it, and both without their Chinese
    // explanation.
    EXPECT_EQ(w->ewDocSaid->toPlainText(), "B.i.d. p.o. ");
    w->PageControl1->setCurrentIndex(1);
    choose(w->PopCnUsage, QStringLiteral("水煎服"));
    EXPECT_EQ(w->eDocSaid->toPlainText(), "水煎服 ");

    // The usage drop-downs over a usage cell: the entry of the cell selected, a choice written back
    // (the Western one as its abbreviation), Enter back to the price.
    w->show();
    w->StringGrid1->setCurrentCell(1, cncol::Usage);
    // An empty usage cell opens the box on its first entry.
    w->showUsageBox(RecGrid::Chinese, 1, cncol::Usage);
    ASSERT_TRUE(w->eUsage1->isVisible());
    EXPECT_EQ(w->eUsage1->currentIndex(), 0);
    w->eUsage1->setCurrentIndex(2);
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::Usage, 1), "不宜久煎,温服");
    // Enter in the box closes it and puts the cursor on the price, the same column Enter leads to
    // from the usage cell itself.
    QTest::keyClick(w->eUsage1, Qt::Key_Return);
    EXPECT_FALSE(w->eUsage1->isVisible());
    EXPECT_EQ(w->StringGrid1->currentColumn(), cncol::Price);
    w->PageControl1->setCurrentIndex(2);
    // The cell holds the abbreviation only, yet the box has to find the full entry it belongs to.
    // Choosing another entry writes just the abbreviation back, here without the trailing blank
    // that the memo gets.
    setCell(RecGrid::Western, westcol::Usage, 1, QStringLiteral("T.i.d."));
    w->StringGrid2->setCurrentCell(1, westcol::Usage);
    w->showUsageBox(RecGrid::Western, 1, westcol::Usage);
    EXPECT_EQ(w->eUsage2->currentText(), "T.i.d. 每日3次");
    w->eUsage2->setCurrentIndex(1);
    EXPECT_EQ(cell(RecGrid::Western, westcol::Usage, 1), "B.i.d.");
    // Asked for a column that is not the usage, the box hides, so it cannot stay open over another
    // cell.
    w->showUsageBox(RecGrid::Western, 1, westcol::Price);
    EXPECT_FALSE(w->eUsage2->isVisible());
}

// The patient history through its hook: 'A' copies the lines as new lines, 'H' takes the header
// only.
TEST_F(RecRecipeWindow, PatientHistoryHandBack)
{
    // The old record is joined to its lines by recipe number, ZC for the Chinese and XC for the
    // Western ones. It has 3 doses of 10, a total of 30, which must not be confused with the doses
    // of the new record.
    ASSERT_EQ(write({"insert into gRecHis (ComUnit_ID, RecMedi_No, See_Date, Client_Name, Sex, Age, Recipe_No, "
                     "wRecipe_No, Fee_No, Init_Diag, Main_Info) values ('01', '20261101001', '2026-11-01', '旧病人', "
                     "'女', '0', 'ZC20261101001', 'XC20261101001', 'FY20261101001', '风寒', '咳嗽')",
                     "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Unit_Price, "
                     "Ji_Num, Unit_Num) values ('01', 5, 'ZC20261101001', 1, 'Z001', 30, 0.5, 3, 10)",
                     "insert into gReciWest (ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, Sum_Num, "
                     "Unit_Price, DoNum_Unit) values ('01', 6, 'XC20261101001', 1, 'X001', '2', 1, 12, 'ml')"}),
              QString());
    ASSERT_NE(open(), nullptr);
    QChar answer = QLatin1Char('H');
    QStringList asked;
    // Replaces the history window: it notes the name it was asked for, sets the action through its
    // reference and returns the old record's number. answer is captured by reference, so changing
    // it below changes the next reply.
    HookStub<QString(const QString&, QChar&)> his(hooks::clinic::PickRecRecipeHis, [&](const QString& name, QChar& action) {
        asked << name;
        action = answer;
        return QStringLiteral("20261101001");
    });
    w->eClient_Name->setText(QStringLiteral("旧"));
    w->eClient_NameBtnClick();
    EXPECT_EQ(asked, QStringList({"旧"}));
    // The header comes over with three differences: the visit becomes 复诊, a stored age of 0 is
    // shown as empty, and the record keeps its own new number.
    EXPECT_EQ(QStringList({w->eClient_Name->text(), w->eIsFirst->currentText(), w->eSex->currentText(), w->eAge->text(),
                           w->eInit_Diag->toPlainText(), w->eMain_Info->toPlainText(), w->eRecMedi_No->text()}),
              QStringList({"旧病人", "复诊", "女", "", "风寒", "咳嗽", "20261130"}));
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 1), "");

    answer = QLatin1Char('A');
    w->eClient_NameBtnClick();
    // The list number stays empty, so a save adds these as lines of the new record and leaves the
    // old ones alone. The quantity is worked out anew with the 2 doses of this record: 10 x 2 =
    // 20, not the old 30.
    EXPECT_EQ(QStringList({cell(RecGrid::Chinese, cncol::ListNo, 1), cell(RecGrid::Chinese, cncol::GoodsId, 1),
                           cell(RecGrid::Chinese, cncol::UnitNum, 1), cell(RecGrid::Chinese, cncol::DoNum, 1)}),
              QStringList({"", "Z001", "10", "20"}));
    EXPECT_EQ(QStringList({cell(RecGrid::Western, westcol::ListNo, 1), cell(RecGrid::Western, westcol::GoodsId, 1),
                           cell(RecGrid::Western, westcol::DoNumUnit, 1)}),
              QStringList({"", "X001", ""}));
    // The new quantity of 20 at the old line's price of 0.5.
    EXPECT_EQ(w->eSumDo_Amt1->text(), "10.00");
}

// 直接出库: asked when sold before, the sale window set up as a prescription sale, and the button
// disabled after a saved sale only.
TEST_F(RecRecipeWindow, DirectSaleOfTheSavedRecord)
{
    ASSERT_NE(open(), nullptr);
    // Puts the window into the state after a save without saving: the number of the last record
    // and the button enabled. The row added to aOutMemo makes that record count as already sold.
    w->SavedRecMedi_No = QStringLiteral("20261130001");
    w->btnDireOut->setEnabled(true);
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, OutList_No, RecMedi_No) values ('01', 1, 'XS1', "
                     "'1', '20261130001')"}),
              QString());
    QList<QPointer<TPlaceholderForm>> sales;
    bool saves = false;
    // Stands in for the sale window. It counts the windows opened and sets DocSaved to the value
    // of saves, which is how the record window learns whether the sale was saved.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        sales << qobject_cast<TPlaceholderForm*>(window);
        DBVar->DocSaved = saves;
        return 0;
    });
    msgs.answer(IDNO);
    w->btnDireOutClick();
    EXPECT_EQ(msgs.texts(), QStringList({"病历号 20261130001 已出过库，继续吗？"}));
    // No at the question ends it before any sale window is made.
    EXPECT_TRUE(sales.isEmpty());

    msgs.answer(IDYES);
    w->btnDireOutClick();
    ASSERT_EQ(sales.size(), 1);
    // A sale window closed without saving leaves the button on, so that the sale can be tried
    // again.
    EXPECT_TRUE(w->btnDireOut->isEnabled());
    msgs.answer(IDYES);
    saves = true;
    w->btnDireOutClick();
    EXPECT_FALSE(w->btnDireOut->isEnabled());
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(DBVar->OutKind, QLatin1Char('N'));
    EXPECT_EQ(TMVarsForms::CurFuncCaption, w->windowTitle());
}

// Browse and modify a saved record through its reopener: stored lines updated, a new one
// added, a reordered grid rewriting RowNo, a stored goods number fixed; 删除一行 of a stored line
// asks, deletes at once and logs; the save sets DocSaved and closes.
TEST_F(RecRecipeWindow, ModifyingASavedRecord)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    fillSimple(QStringLiteral("王五"));
    // Only the first line has a quantity typed in. The others keep the 1 per dose set by the pick,
    // which makes 7 with 7 doses.
    pick(RecGrid::Chinese, 2, QStringLiteral("Z002"));
    pick(RecGrid::Chinese, 3, QStringLiteral("X001"));
    w->btnOKClick();
    ASSERT_EQ(one("select count(*) from gReciCn"), "3") << msgs.texts().join('|').toStdString();
    // Kept in the original row order, so that after the reordering below each number can still be
    // traced to its line.
    const QStringList listNos = column("select List_No from gReciCn order by RowNo");
    // Closes everything from the first part, so what the reopened windows show can only come from
    // the database.
    main.reset();

    const shared::ReopenSource source = shared::ReopenSource::fromRow(
        {{QStringLiteral("RecMedi_No"), QStringLiteral("20261130001")}, {QStringLiteral("Input_Man"), QStringLiteral("ADMIN")}});
    // Browse: nothing selectable, no save.
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* b = qobject_cast<TRecRecipe_F*>(window);
        EXPECT_NE(b, nullptr);
        // A lambda that returns a value cannot use the ASSERT macros, which return without one. A
        // failed cast is therefore reported by EXPECT and left by hand, before the pointer is
        // used.
        if (!b)
            return 0;
        // Child widgets count as visible only when their window is shown, so without this the
        // check on the hidden save button would pass for the wrong reason.
        b->show();
        EXPECT_EQ(b->windowTitle(), "浏览病历处方");
        EXPECT_FALSE(b->btnOK->isVisible());
        EXPECT_EQ(GridCell(b->StringGrid1, cncol::GoodsId, 1), "Z001");
        EXPECT_FALSE(b->RecipeSelectable(RecGrid::Chinese, cncol::UnitNum, 1));
        EXPECT_FALSE(b->RecipeSelectable(RecGrid::Fee, feecol::Remark, 4));
        EXPECT_TRUE(b->btnDireOut->isEnabled());
        return 0;
    });
    clinic::ReopenRecRecipe(source, QLatin1Char('0'));

    // Modify.
    FormRegistry::setModalRunner([&](QWidget* window) {
        auto* e = qobject_cast<TRecRecipe_F*>(window);
        EXPECT_NE(e, nullptr);
        if (!e)
            return 0;
        // Points the fixture's w at this window, because cell(), setCell() and pick() all work
        // through it.
        w = e;
        e->show();  // as the real runner shows it
        EXPECT_EQ(e->windowTitle(), "修改病历处方");
        EXPECT_TRUE(e->btnOK->isEnabled());
        EXPECT_TRUE(e->btnDireOut->isEnabled());
        EXPECT_FALSE(e->eClient_NameBtn->isVisible());
        EXPECT_FALSE(e->RecipeSelectable(RecGrid::Chinese, cncol::GoodsId, 1));
        EXPECT_EQ(cell(RecGrid::Chinese, cncol::ListNo, 1), listNos.value(0));

        // 删除一行 on the stored third line: the question, then gone at once with its log lines.
        e->PageControl1->setCurrentIndex(1);
        e->StringGrid1->setCurrentCell(3, cncol::UnitNum);
        msgs.answer(IDYES);
        e->btnDeleteClick();
        EXPECT_EQ(msgs.texts(), QStringList({"确实要删除当前行吗？严重警告！删除的数据将永久丢失，不能恢复！"}));
        // The line is gone from the table before any save: deleting a stored line does not wait
        // for the save button.
        EXPECT_EQ(one("select count(*) from gReciCn"), "2");
        EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 3), "");
        EXPECT_EQ(one("select count(*) from sLog where Opr_Text starting with '删除中医处方行 药品编号:X001'"), "1");

        // Swap the two stored lines, change a dose, add a new line; save.
        QTableWidget* g = e->StringGrid1;
        // Swaps the contents from column 1 on and leaves column 0 in place. The hidden list
        // numbers travel with their lines, so the save has to update each stored line under its
        // old number and give it a new row number.
        for (int c = 1; c < g->columnCount(); ++c) {
            const QString a = GridCell(g, c, 1);
            SetGridCell(g, c, 1, GridCell(g, c, 2));
            SetGridCell(g, c, 2, a);
        }
        // Row 2 now holds the former first line, so its quantity becomes 4 x 7 = 28.
        setCell(RecGrid::Chinese, cncol::UnitNum, 2, QStringLiteral("4"));
        pick(RecGrid::Chinese, 3, QStringLiteral("Z001"));
        // Removes the delete question from the list, so that the check after the save proves it
        // raised no message.
        msgs.clear();
        e->btnOKClick();
        EXPECT_EQ(msgs.texts(), QStringList());
        EXPECT_TRUE(DBVar->DocSaved);
        EXPECT_FALSE(e->isVisible());
        return 0;
    });
    clinic::ReopenRecRecipe(source, QLatin1Char('E'));
    FormRegistry::setModalRunner(previous);
    // The two swapped lines keep their list numbers and have exchanged rows. The new line has
    // taken the number freed by the deleted third one. The quantities are 1 x 7, 4 x 7 and 1 x 7.
    EXPECT_EQ(column("select List_No || '|' || RowNo || '|' || Material_ID || '|' || cast(Do_Num as integer) from gReciCn "
                     "order by RowNo"),
              QStringList({listNos.value(1) + "|1|Z002|7", listNos.value(0) + "|2|Z001|28",
                           listNos.value(2) + "|3|Z001|7"}));
    EXPECT_EQ(one("select count(*) from gRecHis"), "1");
}

// The template tree of the unit; a template replaces all eleven texts (empty ones too); 病历保存到模板
// hands the texts to its dialog and reloads the tree.
TEST_F(RecRecipeWindow, CaseTemplatesFillTheTexts)
{
    // The first template has one text filled, one empty and the others null; empty and null must
    // both clear a box. The template of unit 02 must not appear in the tree.
    ASSERT_EQ(write({"insert into gRecModal (ComUnit_ID, List_No, Obj_Type, Modal_Name, Main_Info, Drug_His) values "
                     "('01', 1, '内科', '感冒', '发热', '')",
                     "insert into gRecModal (ComUnit_ID, List_No, Obj_Type, Modal_Name) values ('01', 2, '内科', '胃炎')",
                     "insert into gRecModal (ComUnit_ID, List_No, Obj_Type, Modal_Name) values ('02', 1, '外科', '骨折')"}),
              QString());
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* dept = w->TreeView1->topLevelItem(0);
    EXPECT_EQ(dept->text(0), "内科");
    ASSERT_EQ(dept->childCount(), 2);
    // An old text for which the template holds null. It has to disappear, or texts of two cases
    // would be mixed.
    w->eNow_His->setPlainText(QStringLiteral("旧的"));
    // A department node does nothing.
    emit w->TreeView1->itemClicked(dept, 0);
    EXPECT_EQ(w->eDrug_His->toPlainText(), "无");
    emit w->TreeView1->itemClicked(dept->child(0), 0);
    EXPECT_EQ(QStringList({w->eMain_Info->toPlainText(), w->eDrug_His->toPlainText(), w->eNow_His->toPlainText()}),
              QStringList({"发热", "", ""}));

    // Counts the calls of the runner. If the dialog never opened, the expectations inside the
    // lambda would not run and nothing else would tell.
    int dialogs = 0;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* save = qobject_cast<clinic::TRecModalSave_F*>(window);
        EXPECT_NE(save, nullptr);
        if (!save)
            return 0;
        ++dialogs;
        EXPECT_EQ(save->windowTitle(), "病历保存到模板");
        // The dialog works on texts handed to it by the window, here the one just taken from the
        // template.
        EXPECT_EQ(save->Texts.Main_Info, "发热");
        save->eObj_Type->setCurrentText(QStringLiteral("儿科"));
        save->eModal_Name->setText(QStringLiteral("发烧"));
        save->btnOKClick();
        return 0;
    });
    w->btnSaveToModalClick();
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(msgs.texts(), QStringList());
    // The department of the new template is in the tree at once, beside 内科, without reopening the
    // window.
    EXPECT_EQ(w->TreeView1->topLevelItemCount(), 2);
}

// The close question in its three answers.
TEST_F(RecRecipeWindow, CloseQuestionThreeAnswers)
{
    // closed is whether the window is hidden afterwards, saved whether the record reached the
    // table. Yes saves but does not close: in add mode a save leads on to the next record.
    struct Case {
        int answer;
        bool closed;
        bool saved;
    };
    for (const Case c : {Case{IDCANCEL, false, false}, Case{IDNO, true, false}, Case{IDYES, false, true}}) {
        // The database lasts for the whole loop, so the tables are emptied to let each round count
        // its own record only.
        write({"delete from gReciFee", "delete from gReciCn", "delete from gRecHis"});
        ASSERT_NE(open(), nullptr);
        w->show();
        fillSimple(QStringLiteral("王五"));
        ASSERT_TRUE(w->btnOK->isEnabled());
        msgs.clear();
        msgs.answer(c.answer);
        w->close();
        EXPECT_EQ(msgs.texts().value(0), "数据尚未保存，要保存吗？") << c.answer;
        EXPECT_EQ(!w->isVisible(), c.closed) << c.answer;
        EXPECT_EQ(one("select count(*) from gRecHis"), c.saved ? "1" : "0") << c.answer;
        // Dropped here and not left to open(), which builds the new main window before the
        // assignment destroys the old one; two would exist side by side.
        main.reset();
    }
}

// Bad input: a blank name, an empty number of doses, text in a number cell.
TEST_F(RecRecipeWindow, BadInputIsRefusedOrStoredAsZero)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    pick(RecGrid::Chinese, 1, QStringLiteral("Z001"));
    w->btnOK->setEnabled(true);
    w->btnOKClick();
    EXPECT_EQ(msgs.texts(), QStringList({"姓名不能为空！"}));
    // The pick had switched to the Chinese tab. The refusal must bring back the first tab, where
    // the name box is, or the user would not see what is missing.
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(one("select count(*) from gRecHis"), "0");

    msgs.clear();
    w->eJi_Num->clear();
    w->eJi_NumExit();
    EXPECT_EQ(msgs.texts(), QStringList({"剂数不能为空！"}));

    // A price cell holding text counts 0 and is stored 0 after the warning.
    msgs.clear();
    // The doses are restored after the empty box above, so that the quantity of 5 x 2 = 10 can be
    // checked in the stored line.
    w->eJi_Num->setText(QStringLiteral("2"));
    w->eClient_Name->setText(QStringLiteral("赵六"));
    setCell(RecGrid::Chinese, cncol::UnitNum, 1, QStringLiteral("5"));
    setCell(RecGrid::Chinese, cncol::Price, 1, QStringLiteral("abc"));
    w->RecalcChineseTotals();
    EXPECT_EQ(w->eSumDo_Amt1->text(), "0.00");
    w->btnOKClick();
    EXPECT_EQ(one("select count(*) from gRecHis"), "1") << msgs.texts().join('|').toStdString();
    // The unreadable price does not stop the save: it is stored as 0, the quantity is kept, and
    // the user gets a message quoting the text.
    EXPECT_EQ(one("select cast(Unit_Price as integer) || '|' || cast(Do_Num as integer) from gReciCn"), "0|10");
    EXPECT_TRUE(msgs.texts().join('|').contains(QStringLiteral("abc 不是有效的数字格式")));
}

// The code boxes of the record tab show the name of a typed code, and the free allergy box keeps
// what is typed (neither has a length limit of its own).
TEST_F(RecRecipeWindow, CodeBoxesShowTheirNames)
{
    ASSERT_EQ(write({"insert into cMetier (Metier_ID, Metier_Name) values ('M1', '教师')",
                     "insert into cEduDegree (EduDegree_ID, EduDegree_Name) values ('E1', '本科')"}),
              QString());
    ASSERT_NE(open(), nullptr);
    // Setting the text is enough to fetch the name; neither Enter nor leaving the box is needed.
    w->eMetier_ID->setText(QStringLiteral("M1"));
    w->eEduDegree_ID->setText(QStringLiteral("E1"));
    EXPECT_EQ(w->eMetier_Name->text(), "教师");
    EXPECT_EQ(w->eEduDegree_Name->text(), "本科");
    // An unknown code must empty the name, otherwise the one of the previous code would stay
    // beside it.
    w->eMetier_ID->setText(QStringLiteral("M9"));
    EXPECT_EQ(w->eMetier_Name->text(), "");
    w->eDrugHisEx->setText(QStringLiteral("青霉素"));
    EXPECT_EQ(w->eDrugHisEx->text(), "青霉素");
}

} // namespace PRADOMI_TEST_FILE
