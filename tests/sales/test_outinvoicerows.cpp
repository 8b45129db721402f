// A new sales-out's invoice rows and states, and its links to the returned sale and the case
// record, written by the save's one transaction: each line's invoice rows keyed by its own sales
// rows (a line split over lots included), a failure anywhere leaving nothing, the window
// forgetting the links once they are saved, and the SQL Server batch's text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

#include "core/companyinfor.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "outchange_fixture.h"
#include "outmemowindow_fixture.h"
#include "sales/outchange.h"
#include "sales/salesoutsaver.h"
#include "salesprobes.h"
#include "support/pickerchoice.h"
#include "support/testdatabase.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;
using sales::TOutMemo_F;

namespace {

DocLine invoiced(const QString& goods, const QString& num, const QString& invoice, const QString& remark = {})
{
    DocLine l = SalesDb::line(goods, num);
    l.set(LineRole::InvoiceNum, invoice).set(LineRole::RowRemark, remark);
    return l;
}

// The document's invoice rows as "goods Order_ID RowNo quantity", in Order_ID order.
const char* const kInvoiceRows =
    "select i.Material_ID || ' ' || i.Order_ID || ' ' || i.RowNo || ' ' || cast(i.InVoice_Num as numeric(9,2)) "
    "from aSaleInvoice i order by i.Order_ID, i.RowNo";
// Each sales row as "goods Order_ID quantity state".
const char* const kRowStates =
    "select Material_ID || ' ' || Order_ID || ' ' || cast(PerOut_Num as integer) || ' ' || coalesce(InvoiceState, '-') "
    "from aOutMemo order by Order_ID";

}  // namespace

class OutInvoiceRows : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
        SysPara.OutViewInvoiceMemo = QStringLiteral("Y");
        ASSERT_EQ(write({"alter sequence G_AOUTMEMO_ORDER restart with 99"}), QString());
    }
    bool save(SalesOutDraft& d) { return saver.save(d).ok(); }

    SalesOutSaver saver;
};

// Invoice quantities 5 and 2 on lines of 5 beside two payment rows: all in the one save, each
// invoice row keyed by its line's row, every value as typed.
TEST_F(OutInvoiceRows, ASaleLandsWithItsPaymentsInvoiceRowsAndStates)
{
    SalesOutDraft d = sale();
    d.invoiceNo = "FP'01";
    d.invoiceType = "增值税";
    d.outName = "李四";
    d.lines = {invoiced("G2", "5", "5", "O'Brien; --"), invoiced("G3", "5", "2"), invoiced("G2", "1", "")};
    d.otherAmtMode = true;
    d.payments = {{"现金", "1", "30", "a"}, {"", "", "", ""}, {"刷卡", "2", "20", "b"}};
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    const QString no = d.outBaseNo;
    EXPECT_EQ(column(kRowStates), QStringList({"G2 100 5 A", "G3 101 5 B", "G2 102 1 C"}));
    EXPECT_EQ(column(kInvoiceRows), QStringList({"G2 100 1 5.00", "G3 101 2 2.00", "G2 102 3 0.00"}));
    EXPECT_EQ(column("select ComUnit_ID || '|' || OutBase_No || '|' || cast(InVoice_Date as date) || '|' || coalesce(Remark, '') "
                     "|| '|' || InVoice_Man || '|' || Sale_InVoiceNo || '|' || Back_AmtDates || '|' || InVoice_Type "
                     "from aSaleInvoice order by Order_ID"),
              QStringList({"01|" + no + "|2008-03-10|O'Brien; --|李四|FP'01||增值税",
                           "01|" + no + "|2008-03-10||李四|FP'01||增值税",
                           "01|" + no + "|2008-03-10||李四|FP'01||增值税"}));
    EXPECT_EQ(column("select RowNo || ' ' || AmtMode_ID || ' ' || cast(Real_Amt as integer) || ' ' || Remark from aOtherAmtMode "
                     "where OutBase_No = '" + no + "' order by RowNo"),
              QStringList({"1 1 30 a", "3 2 20 b"}));
}

// Without the invoice column in use a new sale writes no invoice row and leaves the states alone.
TEST_F(OutInvoiceRows, NoInvoiceRowsWithoutTheInvoiceColumn)
{
    SysPara.OutViewInvoiceMemo = QStringLiteral("N");
    SalesOutDraft d = sale();
    d.lines = {invoiced("G2", "5", "5")};
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from aSaleInvoice"), 0);
    EXPECT_EQ(column(kRowStates), QStringList({"G2 100 5 -"}));
}

// Two lines of one goods: each invoice row and state is its own line's.
TEST_F(OutInvoiceRows, TwoLinesOfOneGoodsKeepTheirOwnKeysAndStates)
{
    SalesOutDraft d = sale();
    d.lines = {invoiced("G2", "3", "3"), invoiced("G3", "1", "1"), invoiced("G2", "4", "1")};
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column(kInvoiceRows), QStringList({"G2 100 1 3.00", "G3 101 2 1.00", "G2 102 3 1.00"}));
    EXPECT_EQ(column(kRowStates), QStringList({"G2 100 3 A", "G3 101 1 A", "G2 102 4 B"}));
}

// G1's lots hold 5 and 4: seven of it take two rows, 5 from the older lot and 2 from the newer.
// The invoiced quantity goes onto them in order, each up to its own quantity; what is left over
// (more than the line, or of the other sign) stays on the last row. A return takes one row; a line
// beyond the stock puts the rest on the newer lot's row, whose part and state follow its quantity.
TEST_F(OutInvoiceRows, ALineOverTwoLotsSplitsItsInvoicedQuantityInRowOrder)
{
    struct Case {
        const char* what;
        QString num, invoice;
        QStringList invoiceRows;  // "Order_ID quantity"
        QStringList states;
    };
    const Case cases[] = {
        {"all of it", "7", "7", {"100 5.00", "101 2.00"}, {"A", "A"}},
        {"six", "7", "6", {"100 5.00", "101 1.00"}, {"A", "B"}},
        {"three", "7", "3", {"100 3.00", "101 0.00"}, {"B", "C"}},
        {"none", "7", "", {"100 0.00", "101 0.00"}, {"C", "C"}},
        {"more than the line", "7", "8", {"100 5.00", "101 3.00"}, {"A", "B"}},
        {"a fraction", "7", "5.5", {"100 5.00", "101 0.50"}, {"A", "B"}},
        // Eleven of the nine in stock: the newer lot's row takes the rest, 6 in all.
        {"beyond the stock, all of it", "11", "11", {"100 5.00", "101 6.00"}, {"A", "A"}},
        {"beyond the stock, more than the newer lot holds", "11", "9", {"100 5.00", "101 4.00"}, {"A", "B"}},
        {"beyond the stock, less than the older lot", "11", "4", {"100 4.00", "101 0.00"}, {"B", "C"}},
        {"a return in full", "-2", "-2", {"100 -2.00"}, {"A"}},
        {"a return in part", "-2", "-1", {"100 -1.00"}, {"B"}},
        {"a return invoiced as a sale", "-2", "2", {"100 2.00"}, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(write({"delete from aSaleInvoice", "delete from aOutMemo", "delete from aShouldGet", "update aAuditor set Out_Num = 0",
                         "alter sequence G_AOUTMEMO_ORDER restart with 99"}),
                  QString());
        SalesOutDraft d = sale();
        if (c.num.startsWith('-')) {
            d.docTypeCode = "4";
            d.outKind = QLatin1Char('Y');
        }
        d.lines = {invoiced("G1", c.num, c.invoice)};
        ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(column("select Order_ID || ' ' || cast(InVoice_Num as numeric(9,2)) from aSaleInvoice order by Order_ID"),
                  c.invoiceRows);
        EXPECT_EQ(column("select InvoiceState from aOutMemo order by Order_ID"), c.states);
        EXPECT_EQ(count("select count(*) from aSaleInvoice where RowNo <> 1"), 0) << "the grid row";
    }
    // Two split lines of G1 beside each other: each line's quantity on its own rows.
    ASSERT_EQ(write({"delete from aSaleInvoice", "delete from aOutMemo", "delete from aShouldGet", "update aAuditor set Out_Num = 0",
                     "alter sequence G_AOUTMEMO_ORDER restart with 99"}),
              QString());
    SalesOutDraft d = sale();
    d.lines = {invoiced("G1", "3", "3"), invoiced("G1", "4", "3")};
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column(kRowStates), QStringList({"G1 100 3 A", "G1 101 2 A", "G1 102 2 B"}));
    EXPECT_EQ(column(kInvoiceRows), QStringList({"G1 100 1 3.00", "G1 101 2 2.00", "G1 102 2 1.00"}));
}

// A failure anywhere in the save, the last statements included, leaves no sales row, invoice row,
// payment row or lot change.
TEST_F(OutInvoiceRows, AFailedSaveWritesNothing)
{
    ASSERT_EQ(write({"create exception E_REFUSED 'refused by the test'",
                     "create trigger T_REFUSE_LINK for aOutMemo before update as begin "
                     "if (new.RecMedi_No = 'BAD' and old.RecMedi_No is distinct from new.RecMedi_No) then exception E_REFUSED; end",
                     "alter table aSaleInvoice add constraint CK_TEST_INVOICE check (InVoice_Num < 100)"}),
              QString());
    struct Case {
        const char* what;
        std::function<void(SalesOutDraft&)> spoil;
    };
    const Case cases[] = {
        {"the case-record link refused", [](SalesOutDraft& d) { d.caseRecordNo = "BAD"; }},
        {"an invoice row refused", [](SalesOutDraft& d) { d.lines[1].set(LineRole::InvoiceNum, "500"); }},
        {"an invoice type the column cannot hold", [](SalesOutDraft& d) { d.invoiceType = QString(21, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        SalesOutDraft d = sale();
        d.lines = {invoiced("G1", "7", "6"), invoiced("G2", "5", "2")};
        d.otherAmtMode = true;
        d.payments = {{"现金", "1", "30", ""}, {"刷卡", "2", "20", ""}};
        c.spoil(d);
        EXPECT_FALSE(save(d));
        EXPECT_FALSE(msgs.texts().isEmpty()) << "the failure is shown";
        EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
        EXPECT_EQ(count("select count(*) from aSaleInvoice"), 0);
        EXPECT_EQ(count("select count(*) from aOtherAmtMode"), 0);
        EXPECT_EQ(count("select count(*) from aShouldGet"), 0);
        EXPECT_EQ(count("select count(*) from aAuditor where Out_Num <> 0"), 0);
        EXPECT_TRUE(d.outBaseNo.isEmpty());
    }
    SalesOutDraft d = sale();
    d.lines = {invoiced("G1", "7", "6"), invoiced("G2", "5", "2")};
    d.caseRecordNo = "BL0001";
    msgs.clear();
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select distinct RecMedi_No from aOutMemo"), QStringList({"BL0001"}));
    EXPECT_EQ(count("select count(*) from aSaleInvoice"), 3);
}

// The links of a return and of a prescription sale, new and changed, land with the document.
TEST_F(OutInvoiceRows, TheLinksOfAReturnAndAPrescriptionSaleLandWithTheDocument)
{
    SalesOutDraft r = sale();
    r.docTypeCode = "4";
    r.outKind = QLatin1Char('Y');
    r.returnSourceNo = "XS080301-001";
    r.lines = {invoiced("G1", "-2", "-2"), invoiced("G3", "-1", "")};
    ASSERT_TRUE(save(r)) << msgs.texts().join('|').toStdString();
    SalesOutDraft p = sale();
    p.caseRecordNo = "BL0001";
    p.lines = {invoiced("G2", "1", "1")};
    ASSERT_TRUE(save(p)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select OutBase_No || ' ' || Material_ID || ' ' || coalesce(Head_No, '-') || ' ' || coalesce(RecMedi_No, '-') "
                     "|| ' ' || InvoiceState from aOutMemo order by Order_ID"),
              QStringList({r.outBaseNo + " G1 XS080301-001  A", r.outBaseNo + " G3 XS080301-001  C",
                           p.outBaseNo + " G2  BL0001 A"}));
}

class OutInvoiceChange : public OutChangeDb {};

// A changed document writes its links in its own transaction: refused, nothing of the change lands.
TEST_F(OutInvoiceChange, AChangedDocumentWritesItsLinksInsideItsSave)
{
    const QString no = saveNew(sale());
    ASSERT_FALSE(no.isEmpty());
    ASSERT_EQ(write({"create exception E_REFUSED 'refused by the test'",
                     "create trigger T_REFUSE_LINK for aOutMemo before update as begin "
                     "if (new.RecMedi_No = 'BAD' and old.RecMedi_No is distinct from new.RecMedi_No) then exception E_REFUSED; end"}),
              QString());
    SalesOutDraft d = loaded(no, sale());
    d.lines[3].set(LineRole::Num, "1");
    d.caseRecordNo = "BAD";
    EXPECT_EQ(change(d), OutChange::Outcome::Failed);
    EXPECT_EQ(column("select distinct cast(PerOut_Num as integer) from aOutMemo where Material_ID = 'G3'"), QStringList({"2"}));
    EXPECT_EQ(count("select count(*) from aOutMemo where RecMedi_No is not null and RecMedi_No <> ''"), 0);

    d = loaded(no, sale());
    d.lines[3].set(LineRole::Num, "1");
    d.caseRecordNo = "BL0002";
    ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select distinct cast(PerOut_Num as integer) from aOutMemo where Material_ID = 'G3'"), QStringList({"1"}));
    EXPECT_EQ(column("select distinct RecMedi_No from aOutMemo where OutBase_No = '" + no + "'"), QStringList({"BL0002"}));
}

// The window: "保存&S" with invoice quantities and two payment rows; the links it remembers are
// forgotten once a save wrote them, and kept by a save that failed.
class OutInvoiceWindow : public OutMemoWindowDb {
protected:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        setPara(QStringLiteral("OutViewInvoiceMemo"), QStringLiteral("Y"));
        SysPara.OutViewInvoiceMemo = QStringLiteral("Y");
        ASSERT_EQ(write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                         "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                         "MaterialTinyType_Name) values ('01', '-', '01', '西药')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                         "Material_Unit, Material_Pattern, Use_Flag, Cost_Price, Retail_Price, Bar_No, M_Abbr) values "
                         "('G1', '阿莫西林', '01', '-', '01', '01', '0.25g', 'Y', 3.5, 10, '6901', 'AMXL')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                         "Material_Unit, Material_Pattern, Use_Flag, Cost_Price, Retail_Price, Bar_No, M_Abbr) values "
                         "('G2', '头孢', '01', '-', '01', '01', '0.5g', 'Y', 6, 20, '6902', 'TB')",
                         "update aClient set Leaguer_Card = 'K001', C_Seller = '王五', Code_Status = '使用' where Client_ID = 'C1'",
                         "create exception E_REFUSED 'refused by the test'",
                         "create trigger T_REFUSE_LINK for aOutMemo before update as begin "
                         "if (new.RecMedi_No = 'BAD' and old.RecMedi_No is distinct from new.RecMedi_No) then exception "
                         "E_REFUSED; end"}),
                  QString());
        msgs.clear();
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        ASSERT_NE(w, nullptr);
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    void key(int k) { QTest::keyClick(grid(), Qt::Key(k)); }
    // Goods picked on a row and its quantity typed.
    void enterLine(int row, const QString& goods, const QString& num)
    {
        grid()->setCurrentCell(row, w->col(LineRole::GoodsId));
        QTest::keyClicks(grid(), goods);
        ChoosingInPicker("Material_ID", goods, [&] { key(Qt::Key_Return); });
        key(Qt::Key_Backspace);
        QTest::keyClicks(grid(), num);
    }
    void pay(int row, const QString& id, const QString& name, const QString& amount)
    {
        for (auto [col, text] : {std::pair{1, name}, std::pair{2, id}, std::pair{3, amount}})
            w->StringGridAmtMode->setItem(row, col, new QTableWidgetItem(text));
    }
};

TEST_F(OutInvoiceWindow, SaveWritesInvoicesAndPaymentsAndForgetsTheLinksOnceSaved)
{
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    enterLine(1, "G1", "5");
    enterLine(2, "G2", "5");
    w->setCell(LineRole::InvoiceNum, 1, "5");
    w->setCell(LineRole::InvoiceNum, 2, "2");
    w->cbOtherAmtMode->setChecked(true);
    pay(1, "1", "现金", "30");
    pay(2, "2", "刷卡", "70");
    w->ReturnSourceNo = "XS080301-001";
    w->CaseRecordNo = "BAD";
    ASSERT_EQ(msgs.texts(), QStringList());

    // The link refused: nothing lands and the window still holds the links.
    w->btnOK->click();
    EXPECT_FALSE(msgs.texts().isEmpty()) << "the failure is shown";
    for (const char* table : {"aOutMemo", "aSaleInvoice", "aOtherAmtMode"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(table)), 0) << table;
    EXPECT_EQ(w->ReturnSourceNo, "XS080301-001");
    EXPECT_EQ(w->CaseRecordNo, "BAD");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));

    msgs.clear();
    w->CaseRecordNo = "BL0001";
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList());
    const QString no = w->LastSavedNo;
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(column("select Material_ID || ' ' || cast(PerOut_Num as integer) || ' ' || InvoiceState || ' ' || Head_No || ' ' "
                     "|| RecMedi_No from aOutMemo order by Order_ID"),
              QStringList({"G1 5 A XS080301-001 BL0001", "G2 5 B XS080301-001 BL0001"}));
    EXPECT_EQ(column("select i.Material_ID || ' ' || i.RowNo || ' ' || cast(i.InVoice_Num as integer) from aSaleInvoice i "
                     "join aOutMemo m on m.ComUnit_ID = i.ComUnit_ID and m.Order_ID = i.Order_ID and m.OutBase_No = i.OutBase_No "
                     "order by i.RowNo"),
              QStringList({"G1 1 5", "G2 2 2"}));
    EXPECT_EQ(column("select RowNo || ' ' || AmtMode_ID || ' ' || cast(Real_Amt as integer) from aOtherAmtMode where OutBase_No = '"
                     + no + "' order by RowNo"),
              QStringList({"1 1 30", "2 2 70"}));
    EXPECT_EQ(w->ReturnSourceNo, QString());
    EXPECT_EQ(w->CaseRecordNo, QString());
}

// SQL Server: the batch is text; each line's invoice rows follow its allocation with the line's
// values pasted through the dialect's quoting, and the states come before the batch ends.
class OutInvoiceText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        SQLLang = TSQLLang::forBackEnd(false);
        ::Setup.DBType = "MS";
        TDBVarUnit::CurComUnit_ID = "01";
        CurOperator.Operator_Name = "ADMIN";
        TMVarsFormat::SysDate = "2008-03-12";
        CompanyInfor.OutBasePre = "XS";
        CompanyInfor.OutBaseFmt = "YYMMDD";
        SysPara.OutViewInvoiceMemo = "Y";
    }
    ScriptedMessages msgs;
    TestDatabase db;  // the services; no statement reaches it
};

TEST_F(OutInvoiceText, EachLinesInvoiceRowsFollowItsAllocation)
{
    FedProbes p;
    p.withStock = {{5, "2008-01-01", "1", "RK1", "1", "3.5", "PA", "2010-12-31", "2007-12-01", "合格", "S1"}};
    SalesOutSaver saver(&p);
    saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
    SalesOutDraft d = SalesDb::sale();
    d.invoiceNo = "FP'1";
    d.lines = {invoiced("G1", "2", "2", "O'Brien; --"), invoiced("G1", "1", "")};
    SalesOutDraft n;
    ASSERT_TRUE(saver.normalise(d, n));
    SaveBatch b;
    ASSERT_TRUE(saver.buildBatch(n, b));
    EXPECT_EQ(b.error(), QString());
    const QString t = b.text(false);
    const qsizetype first = t.indexOf("insert into aSaleInvoice");
    const qsizetype second = t.indexOf("insert into aSaleInvoice", first + 1);
    const qsizetype states = t.indexOf("update aOutMemo set InvoiceState");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(t.indexOf("insert into aSaleInvoice", second + 1), -1);
    EXPECT_GT(states, second);
    // The second line's allocation lies between the two, after the first's.
    EXPECT_GT(t.lastIndexOf("insert into aOutMemo", first), 0);
    EXPECT_GT(t.indexOf("insert into aOutMemo", first), first);
    EXPECT_LT(t.indexOf("insert into aOutMemo", first), second);
    const QString firstRows = t.mid(first, second - first);
    for (const char* v : {"'01' as U", "@NewNo as N", "'G1' as G", "2 as Q", "1 as R", "'2008-03-10' as D", "'O''Brien; --' as RM",
                          "'李四' as M", "'FP''1' as V"})
        EXPECT_TRUE(firstRows.contains(QString::fromUtf8(v))) << v << "\n" << qPrintable(firstRows);
    EXPECT_TRUE(t.mid(second, states - second).contains("0 as Q,2 as R")) << qPrintable(t.mid(second, states - second));
    EXPECT_TRUE(t.mid(states).contains("OutBase_No=@NewNo and ComUnit_ID='01'")) << qPrintable(t.mid(states, 400));
    EXPECT_EQ(msgs.texts(), QStringList());
}

}  // namespace PRADOMI_TEST_FILE
