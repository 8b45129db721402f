// Opening balances on the full schema: the partners listed with their first opening row, the
// checks as one table, the save (stored rows updated, the others inserted with zero amounts under
// the numbering lock, one transaction), and the "期初建帐" window from the menu offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "core/gbk.h"
#include "core/inifile.h"
#include "core/setup.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "finance/openingbalances.h"
#include "finance/tiniamt_f.h"
#include "finance_fixture.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/otherworkstation.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using finance::OpeningRefusal;
using finance::OpeningRow;
using finance::Side;
using finance::TIniAmt_F;
using finance::TIniAmtSheet;

class OpeningBalances : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        // C1 has two opening rows (the first one counts) and a sale's row; S1 one opening row.
        ASSERT_EQ(write({"insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Amt, sReal_Amt, GetRemark, "
                         "EarnType_ID, OutListNo) values ('01', 1, 'C1', 100, 30, '旧账', 0, '-1')",
                         "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Amt, sReal_Amt, EarnType_ID, "
                         "OutListNo) values ('01', 2, 'C1', 500, 0, 1, 'X1')",
                         "insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Amt, sReal_Amt, EarnType_ID, "
                         "OutListNo) values ('01', 3, 'C1', 5, 0, 0, '-1')",
                         "insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Amt, pReal_Amt, SupRemark, "
                         "PayType_ID, InListNo) values ('01', 7, 'S1', 80, 10, '老', 0, '-1')",
                         "insert into cClientType (ClientType_ID, ClientType_Name) values ('T1', '批发')",
                         "insert into cClientType (ClientType_ID, ClientType_Name) values ('T9', '空类')",
                         "update aClient set ClientType_ID = 'T1' where Client_ID = 'C2'"}),
                  QString());
    }

    // "code name should real owed remark key" of each row.
    static QStringList shown(const QList<OpeningRow>& rows)
    {
        QStringList out;
        for (const OpeningRow& r : rows)
            out << QStringList{r.code, r.name, r.should, r.real, r.owed, r.remark, r.key}.join(QLatin1Char(' ')).simplified();
        return out;
    }
    // The side's type-0 rows: "id partner should real remark date handler inputman doc".
    QStringList opening(Side s)
    {
        const finance::SettlementSide& d = side(s);
        return column(QStringLiteral("select %1 || ' ' || %2 || ' ' || cast(%3 as numeric(15,2)) || ' ' || cast(%4 as numeric(15,2)) "
                                     "|| ' ' || coalesce(%5, '') || ' ' || coalesce(cast(%6 as date), '') || ' ' || "
                                     "coalesce(HandleMan, '') || ' ' || coalesce(Input_Man, '') || ' ' || coalesce(cast(Input_Date as date), '') "
                                     "|| ' ' || %7 from %8 where ComUnit_ID = '01' and %9 = 0 order by %1")
                          .arg(d.ledgerId, d.ledgerPartner, d.ledgerOwed, d.ledgerReal, d.ledgerRemark, d.ledgerDate, d.ledgerDoc,
                               d.ledgerTable, d.ledgerType));
    }
    static finance::OpeningDraft draft(Side s, const QList<OpeningRow>& rows)
    {
        finance::OpeningDraft d;
        d.side = s;
        d.handler = QStringLiteral("王五");
        d.operatorName = QStringLiteral("ADMIN");
        d.logDate = QDate(2008, 3, 10);
        d.sysDate = QDate(2008, 3, 12);
        d.rows = rows;
        return d;
    }
};

// Every partner in code order with its first opening row (the customer's later one and its sale's
// row are not shown); a category lists its own; the save updates the stored row by its number and
// inserts the others with zero amounts, numbered on from the largest, all in one transaction.
TEST_F(OpeningBalances, PartnersListedAndSavedBySide)
{
    struct Case {
        Side side;
        QStringList listed;
        QStringList saved;
    };
    const QList<Case> cases{
        {Side::Receipt,
         {"01 本店", "C1 张三 100.00 30.00 旧账 1", "C2 李四"},
         {"1 C1 150.00 30.00 旧账 2008-03-01 王五 -1", "3 C1 5.00 0.00 2008-03-01 -1", "4 01 0.00 0.00 2008-03-10 王五 ADMIN 2008-03-12 -1",
          "5 C2 20.00 0.00 新 2008-03-10 王五 ADMIN 2008-03-12 -1"}},
        {Side::Payment,
         {"S1 甲厂 80.00 10.00 老 7", "S2 乙厂"},
         {"7 S1 150.00 10.00 老 2008-03-01 王五 -1", "8 S2 20.00 0.00 新 2008-03-10 王五 ADMIN 2008-03-12 -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        ASSERT_EQ(write({QStringLiteral("update %1 set %2 = '2008-03-01' where ComUnit_ID = '01'")
                             .arg(side(c.side).ledgerTable, side(c.side).ledgerDate)}),
                  QString());
        std::optional<QList<OpeningRow>> rows = finance::ReadOpeningRows(c.side);
        ASSERT_TRUE(rows);
        EXPECT_EQ(shown(*rows), c.listed);
        for (OpeningRow& r : *rows) {
            if (!r.key.isEmpty())
                r.should = QStringLiteral("150");
            if (r.code.endsWith(QLatin1Char('2'))) {
                r.should = QStringLiteral("20");
                r.remark = QStringLiteral("新");
            }
        }
        ASSERT_TRUE(finance::SaveOpening(draft(c.side, *rows)));
        QStringList saved = opening(c.side);
        for (QString& s : saved)
            s = s.simplified();
        QStringList expected = c.saved;
        for (QString& s : expected)
            s = s.simplified();
        EXPECT_EQ(saved, expected);
    }
    EXPECT_EQ(messages.texts(), QStringList());

    // A category: its customers only; one without any gives an empty list.
    std::optional<QList<OpeningRow>> t1 = finance::ReadOpeningRows(Side::Receipt, QStringLiteral("T1"));
    ASSERT_TRUE(t1);
    EXPECT_EQ(shown(*t1), QStringList({"C2 李四 20.00 0.00 新 5"}));
    EXPECT_TRUE(finance::ReadOpeningRows(Side::Receipt, QStringLiteral("T9"))->isEmpty());
}

// Another workstation adding a ledger row at the same moment: the save waits for its numbering lock
// and numbers its new rows after that row.
TEST_F(OpeningBalances, NewRowsNumberedUnderTheLedgerLock)
{
    OtherWorkstation other(QStringLiteral("select 9 from rdb$database"),
                           QStringLiteral("execute procedure P_aShouldGet('A', '01', %1, 'X9', '', '2008-03-01', 1, '', 1, 0, "
                                          "'', '', '2008-03-12', 'Y9', 0, '', 0, '')"),
                           QStringLiteral("P_NOLOCK"));
    ASSERT_TRUE(other.holding()) << qPrintable(other.error());
    const std::optional<QList<OpeningRow>> rows = finance::ReadOpeningRows(Side::Receipt);
    ASSERT_TRUE(rows);
    const bool saved = finance::SaveOpening(draft(Side::Receipt, *rows));
    other.join();
    EXPECT_TRUE(saved) << qPrintable(messages.last());
    EXPECT_TRUE(other.sawWaiting()) << "the save was not seen waiting on the numbering lock";
    EXPECT_EQ(column("select GetOrder_ID || ' ' || Get_ComName from aShouldGet where GetOrder_ID > 3 order by GetOrder_ID"),
              QStringList({"4 X9", "5 01", "6 C2"}));
}

// The checks in their order, each side's words; the limit itself passes; what passes is written
// back normalised (blank as 0, no separators).
TEST_F(OpeningBalances, ChecksAsOneTable)
{
    const auto row = [](const char* code, const char* should, const char* real = "", const QString& remark = {}) {
        return OpeningRow{QString::fromUtf8(code), QStringLiteral("名"), QString::fromUtf8(should), QString::fromUtf8(real),
                          QString(), remark, QString()};
    };
    using F = OpeningRefusal::Field;
    struct Case {
        Side side;
        QList<OpeningRow> rows;
        std::optional<F> field;
        int index;
        QString message;
        bool limit;
    };
    const QString long200(100, QChar(0x8D26));  // 账: two bytes each
    const QList<Case> cases{
        {Side::Receipt, {row("", "1"), row("C1", "1")}, F::Code, 0, "请双击光标所在处选择客户！", false},
        {Side::Payment, {row("", "1")}, F::Code, 0, "请双击光标所在处选择供应商！", false},
        {Side::Receipt, {row("C1", "9999999999999", "9999999999999", long200)}, std::nullopt, 0, {}, false},
        {Side::Receipt, {row("C1", "1"), row("C2", "10000000000000")}, F::Should, 1, "应收金额录入错误！", true},
        {Side::Payment, {row("S1", "1", "10000000000000")}, F::Real, 0, "实付金额录入错误！", true},
        {Side::Payment, {row("S1", "10000000000000")}, F::Should, 0, "应付金额录入错误！", true},
        {Side::Receipt, {row("C1", "1", "", long200 + QChar(0x8D26))}, F::Remark, 0, "备注超长，最长200位！", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        QList<OpeningRow> rows = c.rows;
        const std::optional<OpeningRefusal> r = finance::CheckOpeningRows(c.side, rows);
        ASSERT_EQ(r.has_value(), c.field.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->field, *c.field);
        EXPECT_EQ(r->index, c.index);
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->limit, c.limit);
    }
    QList<OpeningRow> typed{row("C1", "1,234.50", ""), OpeningRow{"", "", "x", "", "", "", ""}};
    EXPECT_FALSE(finance::CheckOpeningRows(Side::Receipt, typed));
    EXPECT_EQ(typed[0].should, "1234.50");
    EXPECT_EQ(typed[0].real, "0");
    EXPECT_EQ(typed[1].should, "x");  // no name: not checked
    EXPECT_EQ(messages.texts(), QStringList());

    // Totals: owed per counted row; the first bad should amount stops the pass.
    QList<OpeningRow> sums{row("C1", "1000", "100.5"), row("C2", "334.5"), OpeningRow{"", "", "7", "", "", "", ""}};
    const finance::OpeningTotals t = finance::SumOpeningRows(sums);
    EXPECT_EQ(t.badRow, -1);
    EXPECT_DOUBLE_EQ(t.should, 1334.5);
    EXPECT_DOUBLE_EQ(t.real, 100.5);
    EXPECT_DOUBLE_EQ(t.owed, 1234);
    EXPECT_EQ(sums[0].owed, "899.50");
    sums << row("C3", "10000000000000");
    EXPECT_EQ(finance::SumOpeningRows(sums).badRow, 3);

    // Duplicated codes: each pair of rows asked in order.
    const QList<OpeningRow> dup{row("C1", "1"), row("C2", "1"), row("C1", "1"), row("C2", "")};
    EXPECT_EQ(finance::DuplicateOpeningRows(dup), (QList<std::pair<int, int>>{{0, 2}, {1, 3}}));
    EXPECT_EQ(finance::DuplicateOpeningQuestion(Side::Receipt, 1, 3, "张三"), "第1行和3行的客户重复，\r\n均为张三，继续吗？");
    EXPECT_EQ(finance::DuplicateOpeningQuestion(Side::Payment, 2, 4, "甲厂"), "第2行和4行的供应商重复，\r\n均为甲厂，继续吗？");
}

// The window from the menu, one test per road: start, edit, totals, limit, save, close question.
class OpeningWindow : public OpeningBalances {
protected:
    void SetUp() override
    {
        OpeningBalances::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        if (w)
            for (TIniAmtSheet* s : {w->tsGet, w->tsPay})
                s->btnOK->setEnabled(false);  // no close question
        main.reset();
        FormDriver::flushDeletes();
        TMVarsForms::OpenForms.clear();
        SysPara = TSysPara();
        OpeningBalances::TearDown();
    }
    TIniAmt_F* openFromMenu()
    {
        main = std::make_unique<TMain_F>();
        main->show();
        main->RunCommand(QStringLiteral("NIA"));
        const auto subs = main->MdiArea->subWindowList();
        if (subs.size() != 1)
            return nullptr;
        w = qobject_cast<TIniAmt_F*>(subs.first()->widget());
        return w;
    }
    // The sheet's grid rows with a code: "code should real owed key".
    static QStringList grid(TIniAmtSheet* s)
    {
        QStringList out;
        for (int r = 1; r < s->StringGrid1->rowCount(); ++r)
            if (!s->cell(TIniAmtSheet::ColCode, r).isEmpty())
                out << QStringList{s->cell(TIniAmtSheet::ColCode, r), s->cell(TIniAmtSheet::ColShould, r),
                                   s->cell(TIniAmtSheet::ColReal, r), s->cell(TIniAmtSheet::ColOwed, r),
                                   s->cell(TIniAmtSheet::ColKey, r)}
                           .join(QLatin1Char(' '))
                           .simplified();
        return out;
    }
    static int rowOf(TIniAmtSheet* s, const QString& code)
    {
        for (int r = 1; r < s->StringGrid1->rowCount(); ++r)
            if (s->cell(TIniAmtSheet::ColCode, r) == code)
                return r;
        return -1;
    }
    // Typed into the cell as the operator does (a key release after each key).
    static void typeInto(TIniAmtSheet* s, int row, const QString& text)
    {
        s->StringGrid1->setFocus();
        s->StringGrid1->setCurrentCell(row, s->col(TIniAmtSheet::ColShould));
        QTest::keyClicks(s->StringGrid1, text);
    }

    std::unique_ptr<TMain_F> main;
    TIniAmt_F* w = nullptr;
};

TEST_F(OpeningWindow, MainRoadOfBothSheets)
{
    QFile chk(::Setup.AppPath + QStringLiteral("Chk_Man.emd"));
    ASSERT_TRUE(chk.open(QIODevice::WriteOnly));
    chk.write(gbk::encode(QStringLiteral("赵六\r\n")));
    chk.close();
    TIniAmt_F* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(messages.texts().value(0),
              "期初建帐：指使用本软件前所有的应收款和应付款！\n提示：期初建帐只需设置一次，以后的账款通过收入模块和支出模块来管理！");
    EXPECT_TRUE(f->parentWidget()->isMaximized());
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsGet);
    EXPECT_TRUE(f->findChild<QPushButton*>("btnAddBig2")->isHidden());  // without UseSupplyType
    messages.clear();

    // Customers: every one listed, C1 with its stored amounts and key.
    TIniAmtSheet* g = f->tsGet;
    FormDriver d(f);
    ASSERT_TRUE(d.click("btnAddBat"));
    EXPECT_EQ(grid(g), QStringList({"01 0.00", "C1 100.00 30.00 70.00 1", "C2 0.00"}));
    EXPECT_EQ(g->pOprHint->text(), "所有客户");
    EXPECT_EQ(g->lSelID->text(), "共计：3 行");
    EXPECT_EQ(g->eChk_Man->text(), "赵六");
    EXPECT_FALSE(g->btnAddBat->isEnabled());
    EXPECT_TRUE(g->btnOK->isEnabled());
    EXPECT_EQ(g->StringGrid1->currentColumn(), g->col(TIniAmtSheet::ColShould));
    EXPECT_TRUE(g->StringGrid1->isColumnHidden(g->col(TIniAmtSheet::ColKey)));

    // Typed: a letter is refused; Enter goes on to the received amount. Totals without separators.
    typeInto(g, rowOf(g, "C2"), QStringLiteral("1134.5x"));
    QTest::keyClick(g->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(g->StringGrid1->currentColumn(), g->col(TIniAmtSheet::ColReal));
    EXPECT_EQ(g->eSShould_Amt->text(), "1234.50");
    EXPECT_EQ(g->eSOwe_Amt->text(), "1204.50");

    // One more than the limit is refused with the cell selected; the limit itself passes.
    g->setCell(TIniAmtSheet::ColShould, rowOf(g, "01"), QStringLiteral("10000000000000"));
    d.click("btnOK");
    EXPECT_EQ(messages.texts(), QStringList({"数字越界，数字不能大于9999999999999", "应收金额录入错误！"}));
    EXPECT_EQ(g->StringGrid1->currentRow(), rowOf(g, "01"));
    EXPECT_EQ(g->StringGrid1->currentColumn(), g->col(TIniAmtSheet::ColShould));
    EXPECT_TRUE(g->btnOK->isEnabled());
    messages.clear();
    g->setCell(TIniAmtSheet::ColShould, rowOf(g, "01"), QStringLiteral("9999999999999"));

    // A duplicated customer is asked about; No keeps the entry.
    g->setCell(TIniAmtSheet::ColCode, 3, QStringLiteral("C1"));
    messages.answer(IDNO);
    d.click("btnOK");
    EXPECT_EQ(messages.texts(), QStringList({"第2行和3行的客户重复，\r\n均为张三，继续吗？"}));
    EXPECT_EQ(g->StringGrid1->currentColumn(), g->col(TIniAmtSheet::ColCode));
    EXPECT_TRUE(g->btnOK->isEnabled());
    g->setCell(TIniAmtSheet::ColCode, 3, QStringLiteral("C2"));
    messages.clear();

    // Saved by F5: C1's first row updated, the others inserted; the sheet goes idle.
    QTest::keyClick(g->StringGrid1, Qt::Key_F5);
    EXPECT_EQ(messages.texts(), QStringList());
    QStringList saved = opening(Side::Receipt);
    for (QString& s : saved)
        s = s.simplified();
    EXPECT_EQ(saved, QStringList({"1 C1 100.00 30.00 旧账 赵六 -1", "3 C1 5.00 0.00 -1", "4 01 9999999999999.00 0.00 2008-03-10 赵六 ADMIN 2008-03-12 -1",
                                  "5 C2 1134.50 0.00 2008-03-10 赵六 ADMIN 2008-03-12 -1"}));
    EXPECT_EQ(grid(g), QStringList());
    EXPECT_TRUE(g->btnAddBat->isEnabled());
    EXPECT_FALSE(g->btnOK->isEnabled());
    EXPECT_EQ(g->pOprHint->text(), "");
    EXPECT_EQ(g->eSShould_Amt->text(), "");

    // Suppliers: the totals with separators; both sheets can be in entry at once.
    ASSERT_TRUE(d.click("btnAddBat"));  // the customers again
    f->PageControl1->setCurrentWidget(f->tsPay);
    TIniAmtSheet* p = f->tsPay;
    ASSERT_TRUE(d.click("btnAddBat2"));
    EXPECT_EQ(grid(p), QStringList({"S1 80.00 10.00 70.00 7", "S2 0.00"}));
    EXPECT_EQ(p->eChk_Man->text(), "赵六");
    EXPECT_EQ(p->eChk_Man->objectName(), "eChk_Man2");
    typeInto(p, rowOf(p, "S2"), QStringLiteral("1164.5"));
    EXPECT_EQ(p->eSShould_Amt->text(), "1,244.50");
    EXPECT_EQ(p->eSOwe_Amt->text(), "1,234.50");

    // Closing asks per sheet: the customers' unchanged entry asks nothing, the suppliers' typed one
    // does; Cancel keeps the window, No lets it go.
    messages.answer(IDCANCEL);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(messages.texts(), QStringList({"数据尚未保存，要保存吗？"}));
    messages.answer(IDNO);
    main->MdiArea->closeAllSubWindows();
    FormDriver::flushDeletes();
    EXPECT_TRUE(main->MdiArea->subWindowList().isEmpty());
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("IniAmt_F")));
    w = nullptr;
    EXPECT_EQ(opening(Side::Payment).size(), 1);
}

// A failed save writes nothing (the stored row's update goes back with the refused insert) and
// keeps the grid for another try.
TEST_F(OpeningWindow, FailedSaveWritesNothingAndKeepsTheGrid)
{
    ASSERT_EQ(write({"create exception E_TEST_REFUSED 'refused'",
                     "create trigger T_TEST_REFUSE for aShouldGet before insert as begin "
                     "if (new.Get_ComName = 'C2') then exception E_TEST_REFUSED; end"}),
              QString());
    TIniAmt_F* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    messages.clear();
    TIniAmtSheet* g = f->tsGet;
    FormDriver d(f);
    ASSERT_TRUE(d.click("btnAddBat"));
    g->setCell(TIniAmtSheet::ColShould, rowOf(g, "C1"), QStringLiteral("777"));
    const QStringList before = opening(Side::Receipt);
    d.click("btnOK");
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(opening(Side::Receipt), before);
    EXPECT_EQ(grid(g), QStringList({"01 0 0 0.00", "C1 777 30.00 70.00 1", "C2 0 0 0.00"}));
    EXPECT_TRUE(g->btnOK->isEnabled());
}

// The start buttons check their rights; a category without partners says so and leaves the sheet
// idle; a chosen category shows its name and lists its partners.
TEST_F(OpeningWindow, StartsByRightAndCategory)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CZY01"), {QStringLiteral("BE")}));
    SysPara.UseSupplyType = QStringLiteral("Y");
    TIniAmt_F* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    messages.clear();
    FormDriver d(f);
    d.click("btnAddBat");
    EXPECT_EQ(grid(f->tsGet), QStringList());
    EXPECT_TRUE(f->tsGet->btnAddBat->isEnabled());
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    messages.clear();

    ChoosingInPicker("ClientType_ID", QStringLiteral("T9"), [&] { d.click("btnAddBig"); });
    EXPECT_EQ(messages.texts(), QStringList({"请先录入该类别的客户信息！"}));
    EXPECT_TRUE(f->tsGet->btnAddBat->isEnabled());
    EXPECT_FALSE(f->tsGet->lBigType->isVisible());
    ChoosingInPicker("ClientType_ID", QStringLiteral("T1"), [&] { d.click("btnAddBig"); });
    EXPECT_EQ(grid(f->tsGet), QStringList({"C2 0.00"}));
    EXPECT_EQ(f->tsGet->lBigType->text(), "客户类别：批发");
    EXPECT_EQ(f->tsGet->pOprHint->text(), "按客户类别");
    d.click("btnCancel");
    EXPECT_EQ(messages.texts(), QStringList({"请先录入该类别的客户信息！"}));  // nothing typed: nothing asked

    // "定位行&G": the row of the customer chosen in the picker.
    ASSERT_EQ(write({"update aClient set Code_Status = '使用'"}), QString());
    d.click("btnAddBat");
    ChoosingInPicker("Client_ID", QStringLiteral("C2"), [&] { d.click("btnLoc"); });
    EXPECT_EQ(f->tsGet->StringGrid1->currentRow(), rowOf(f->tsGet, "C2"));
    f->PageControl1->setCurrentWidget(f->tsPay);
    EXPECT_FALSE(f->findChild<QPushButton*>("btnAddBig2")->isHidden());
}

// "设置列宽" stores both grids' widths in "ACol.ini" [InAmt]; a new window shows them.
TEST_F(OpeningWindow, ColumnWidthsOfBothGrids)
{
    TIniAmt_F* f = openFromMenu();
    ASSERT_NE(f, nullptr);
    messages.clear();
    f->tsGet->StringGrid1->setColumnWidth(f->tsGet->col(TIniAmtSheet::ColName), 155);
    f->tsPay->StringGrid1->setColumnWidth(f->tsPay->col(TIniAmtSheet::ColRemark), 166);
    messages.answer(IDYES);
    QAction* item = f->tsPay->PopupMenu1->findChild<QAction*>(QStringLiteral("NSetColWidth2"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(messages.last(), "列宽保存完毕！");
    const IniFile ini(::Setup.AppPath + QStringLiteral("ACol.ini"));
    EXPECT_EQ(ini.readString("InAmt", "iName", "0"), "155");
    EXPECT_EQ(ini.readString("InAmt", "iRow_Remark2", "0"), "166");
    EXPECT_NE(ini.readString("InAmt", "iID2", "0"), "0");
    TIniAmt_F again;
    EXPECT_EQ(again.tsGet->StringGrid1->columnWidth(again.tsGet->col(TIniAmtSheet::ColName)), 155);
    EXPECT_EQ(again.tsPay->StringGrid1->columnWidth(again.tsPay->col(TIniAmtSheet::ColRemark)), 166);
}

} // namespace PRADOMI_TEST_FILE
