// The sales contract and the delivery list (style 7) with its A4 reprint on the layout form
// TQRPact_F; the delivery rows they share with the delivery note, and the reprint memory.
#include "builders_fixture.h"

#include <QProcess>

#include "core/coderesult.h"
#include "core/gbk.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tmvars_sql.h"
#include "printing/builders/tqrpact_f.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"
#include "support/salesouts.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/deliveryrows.h"
#include "printing/builders/reprintmemory.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// ---- The reprint memory, without a window ----

TEST(ReprintMemory, StatesAndTransitions)
{
    // The memory is built on a local record, not on the program-wide PrnInfor that the page tests
    // below read, so its starting state does not depend on what was printed before.
    TPrnInfor infor;
    TReprintMemory m(infor);
    // A step holds one call and what the memory must report right after it. The steps build on
    // each other, so their order is part of the test.
    struct Step {
        const char* what;
        std::function<void()> act;
        TReprintState state;
        bool offersA4;
        const char* number;
    };
    // Follow the number through the table: a print of style 13 leaves X13, the next dialog OK
    // keeps it, and style 7 replaces it with X7. BeginReprint withdraws the A4 offer but leaves X7
    // readable, since the reprint still has to find its document. ReprintLayoutMade then drops the
    // number, one step before EndReprint returns to Idle.
    const QList<Step> steps = {
        {"idle at start", [] {}, TReprintState::Idle, false, ""},
        {"dialog OK", [&] { m.DialogStarts(); }, TReprintState::Idle, false, ""},
        {"style 13 keeps the memory, offers nothing", [&] { m.Remember(QStringLiteral("select 1 order by RowNo "), QStringLiteral("X13")); },
         TReprintState::Idle, false, "X13"},
        {"dialog OK again", [&] { m.DialogStarts(); }, TReprintState::Idle, false, "X13"},
        {"style 7 offered", [&] { m.Offer(); }, TReprintState::Offered, true, "X13"},
        {"style 7 keeps its number", [&] { m.Remember(QStringLiteral("select 7 order by RowNo "), QStringLiteral("X7")); },
         TReprintState::Offered, true, "X7"},
        {"A4 pressed", [&] { m.BeginReprint(); }, TReprintState::Reprinting, false, "X7"},
        {"reprint layout made", [&] { m.ReprintLayoutMade(); }, TReprintState::Reprinting, false, ""},
        {"reprint returned", [&] { m.EndReprint(); }, TReprintState::Idle, false, ""},
    };
    // One memory object runs through the whole table, so a wrong transition early on can also fail
    // the later steps. The first failing text is the one to look at.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(m.State(), s.state) << s.what;
        EXPECT_EQ(m.OffersA4(), s.offersA4) << s.what;
        EXPECT_EQ(m.Number(), QString::fromLatin1(s.number)) << s.what;
    }
    // The statement is gone together with the number once the reprint has ended.
    EXPECT_TRUE(m.Sql().isEmpty());
    // Remember cuts the trailing order clause and the blanks around it, while the leading blank of
    // the statement stays. The stored text can therefore take further conditions or another order.
    m.Remember(QStringLiteral(" select a from V where x=? order by RowNo "), QStringLiteral("N"));
    EXPECT_EQ(m.Sql(), QStringLiteral(" select a from V where x=?"));
}

// ---- The delivery row ----

TEST(DeliveryRows, CellsStandOnTheHeaderRulesAndShrinkOnTheirOwnRow)
{
    SysPara.GoodsTitle = QStringLiteral("商品");
    TLayoutPrint p;
    p.Report.Def = DeliverySheetLayout(QStringLiteral("QuickRepHYFS"), QStringLiteral("发货清单"), false, 186);
    // RuleXOf takes the x positions of the column rules from the layout itself, so the row lines
    // up with the header even when the layout is moved. The 6 is the Top expected of the cells
    // below.
    TDeliveryRowSpec spec{QStringLiteral("DetailBandOut"), QStringLiteral("Out"),
                          RuleXOf(p.Report.Def, DeliveryColumnRules()), -2, 25, 6, SalesOutDeliveryCells()};
    TDeliveryRow row;
    // Build creates the items in the report and keeps their names in Cells and Lines. The lookups
    // below go through these names, so it has to run first.
    row.Build(p.Report, spec);
    // Seven cells need eight rules, one on each side of every cell. Both sizes are asserted
    // because the loops index the lists without a further check.
    ASSERT_EQ(row.Cells.size(), 7);
    ASSERT_EQ(row.Lines.size(), 8);
    const QList<double> x = spec.RuleX;
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(p.Report.item(row.Lines[k - 1])->Left, x[k - 1]) << k;
    // Cell k stands between rules k and k + 1 with 2 px of air on either side. With rules at 100
    // and 200 it would start at 102 and be 96 wide.
    for (int k = 1; k <= 7; ++k) {
        const TReportItem* c = p.Report.item(row.Cells[k - 1]);
        EXPECT_EQ(c->Left, x[k - 1] + 2) << k;
        EXPECT_EQ(c->Left + c->Width, x[k] - 2) << k;
        EXPECT_EQ(c->Top, 6);
        // The remark, the seventh cell, starts one point smaller than the others.
        EXPECT_EQ(c->Font.Size, k == 7 ? 10 : 11) << k;
    }
    EXPECT_EQ(p.Report.item(row.Cells[2])->Alignment, Qt::AlignHCenter);
    EXPECT_EQ(p.Report.item(row.Cells[3])->Alignment, Qt::AlignRight);

    // A long name (over 20 bytes) shrinks the name cell only, on its own row; a long model its own.
    p.Rows.Fields = {"Material_Name", "Material_Pattern", "MaterialUnit_Name", "PerOut_Num", "Out_UnitPrice", "CurOut_Amt",
                     "Row_Remark"};
    // The first name has 12 Chinese characters, 24 bytes in GBK and so over the limit of 20. The
    // model of the second row comes to 17 bytes, which is too long for its narrower cell. The
    // third row is short in both and must print at full size.
    p.Rows.Rows = {{QStringLiteral("阿莫西林胶囊特别长的名字"), QStringLiteral("0.25g"), QStringLiteral("盒"), 3.0, 2.5, 7.5, QString()},
                   {QStringLiteral("维C"), QStringLiteral("10片x2板x100盒/件"), QStringLiteral("盒"), 1.0, 2.0, 2.0, QString()},
                   {QStringLiteral("维C"), QStringLiteral("10片"), QStringLiteral("盒"), 1.0, 2.0, 2.0, QStringLiteral("赠")}};
    // One line per row, with the expected sizes of the first four cells: name, model, unit and
    // quantity.
    const QList<QList<double>> sizes = {{10, 11, 11, 11}, {11, 10, 11, 11}, {11, 11, 11, 11}};
    for (int r = 0; r < 3; ++r) {
        // The same items are filled again for each row, so Fill must also set a size back. The
        // name cell drops to 10 on the first row and has to return to 11 on the second.
        row.Fill(p.Report, p.Rows, r);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(p.Report.item(row.Cells[k - 1])->Font.Size, sizes[r][k - 1]) << r << " " << k;
    }
    // The cells still hold the last row filled, whose amount is 2.0.
    EXPECT_EQ(p.Report.item(row.Cells[5])->Text, TMVarsFormat::FormatAmt(2.0));
    // NonePrice is a program-wide switch that Fill reads on each call. It empties price and amount
    // but leaves the quantity. It is switched off again below, because other prints read the same
    // flag.
    PrnInfor.NonePrice = true;
    row.Fill(p.Report, p.Rows, 0);
    EXPECT_TRUE(p.Report.item(row.Cells[4])->Text.isEmpty());
    EXPECT_TRUE(p.Report.item(row.Cells[5])->Text.isEmpty());
    EXPECT_EQ(p.Report.item(row.Cells[3])->Text, TMVarsFormat::FormatNum(3.0));
    PrnInfor.NonePrice = false;
    // The cells still hold texts of the first row here, so Clear has something to empty.
    row.Clear(p.Report);
    for (const QString& c : row.Cells)
        EXPECT_TRUE(p.Report.item(c)->Text.isEmpty());

    // Six rows of 25 px and the 166 px footer fill 140 mm: the plan keeps its 6 rows.
    p.Rows.Rows.resize(7);
    // The resize keeps the three rows above and appends four empty ones. These get seven values
    // each, to match the seven fields.
    for (auto& r : p.Rows.Rows)
        if (r.isEmpty())
            r = {QStringLiteral("x"), QString(), QString(), 1.0, 1.0, 1.0, QString()};
    ASSERT_TRUE(PlanSixRowDelivery(p));
    // The state reads rows per page, pages, blank rows on the last page. Seven lines at 6 a page
    // need 2 pages, and 2 x 6 - 7 leaves 5 blanks.
    EXPECT_EQ(p.State, (THandPageState{6, 2, 5}));
    EXPECT_EQ(p.Report.band(QStringLiteral("PageFooterBandOut"))->Height, 166);
}

// ---- The contract ----

class QRPact : public BuilderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the two updates below change existing rows of unit 01
        // and client C1, and would do nothing if these were not there yet.
        BuilderTest::SetUp();
        write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern) values ('FW09', "
               "'安装服务', '01', 'Y', '次')",
               "update cComUnit set ComUnit_Name='杭州本店', Fax='0571-9998', linkMan_Name='赵一', Client_Bank='工行延安路支行', "
               "Bank_AccNo='6222001', PostNo='310000' where ComUnit_ID='01'",
               "update aClient set Post_Addr='杭州文二路', Fax='0571-5556', linkMan_Name='钱二', Client_Bank='农行文二路支行', "
               "Bank_AccNo='6228002', PostNo='310012', Mobile='13900000001', Aim_Addr='杭州东站', "
               "Receive_Man='李四' where Client_ID='C1'"});
    }
    // A contract of lines on goods M1.. (quantity i, price 2.5); goods: the goods of each line when given.
    void pactDoc(const QString& no, int lines, const QStringList& goods = {}, int firstListNo = 1)
    {
        QStringList sql;
        for (int i = 1; i <= lines; ++i)
            sql << QStringLiteral("insert into aPact (ComUnit_ID, List_No, Pact_No, Pact_Name, Pact_Date, Pact_Addr, Client_ID2, "
                                  "RowNo, Material_ID, Pact_Num, UnitPrice, Deliver_Num, Row_Remark, Deliver_Date, Quali_Term, "
                                  "Deliver_Addr, Traffic_Fee, Traffic_Desc, Bad_Cacu, Pack_Recy, Check_Doubt, Bak_Serve, "
                                  "Settle_Term, Pact_Affix, Fell_Duty, Bother_Solve, Other_Matter) values ('01', %1, '%2', "
                                  "'工矿产品购销合同', '2026-12-10', '杭州', 'C1', %3, '%4', %3, 2.5, 0, '备注%3', '2026-12-20', "
                                  "'国家标准', '需方仓库', 20, '汽运供方负担', '不计损耗', '纸箱不回收', '到货七日内', '无', "
                                  "'月结', '无', '依法承担', '协商解决', '其他无')")
                       .arg(firstListNo + i).arg(QString(no).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(i)
                       .arg(goods.isEmpty() ? QStringLiteral("M%1").arg((i - 1) % 9 + 1) : goods.value(i - 1));
        write(sql);
    }
    static void printPact(const QString& no)
    {
        // The number goes to the hook separately from the select text and unescaped, unlike in
        // pactDoc, where it is written into the statement.
        hooks::reports::PrintContract(QStringLiteral(" select * from V_aPact where 1=1 "), no);
    }
    // Texts of a cell on a page that are not empty.
    static QStringList filled(int page, const QString& item)
    {
        // Blank rows are printed as cells with an empty text. The plain texts() count therefore
        // gives the rows on the page, and this one gives the lines of the document among them.
        QStringList out;
        for (const QString& t : pages().texts(page, item))
            if (!t.isEmpty())
                out << t;
        return out;
    }
};

// The two contracts lie on either side of the page limit: 12 lines just fill one page, and 13 push
// a single line onto a second.
TEST_F(QRPact, PagesClausesPartiesAndTotals)
{
    struct Case {
        int lines;
        int pages;
        int lastLines;
    };
    for (const Case k : {Case{12, 1, 12}, Case{13, 2, 1}}) {
        const QString no = QStringLiteral("HT%1").arg(k.lines);
        // The start of the list numbers depends on the case, giving 1201 to 1212 and 1301 to 1313,
        // so the two contracts do not overlap in the table.
        pactDoc(no, k.lines, {}, k.lines * 100);
        printPact(no);
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepaPact"));
        ASSERT_EQ(pages().count(), k.pages) << k.lines;
        // The last figure is the blank rows: none for 12 lines, and 2 x 12 - 13 = 11 for 13 lines.
        EXPECT_EQ(LastLayout()->State, (THandPageState{12, k.pages, k.lines == 12 ? 0 : 11}));
        for (int page = 1; page <= k.pages; ++page) {
            // Twelve rows on every page, the last one filled with blank rows; the clauses and parties on every page.
            EXPECT_EQ(pages().texts(page, "PactCell1").size(), 12) << k.lines << " " << page;
            EXPECT_EQ(filled(page, "PactCell1").size(), page == k.pages ? k.lastLines : 12);
            for (const TPactClause& c : PactClauses())
                EXPECT_TRUE(pages().text(page, c.Label).startsWith(QString::fromUtf8(c.Caption))) << c.Label;
            EXPECT_EQ(pages().text(page, "lComUnit_Name1"), QStringLiteral("杭州本店"));
            EXPECT_EQ(pages().text(page, "lClient_Name2"), QStringLiteral("仁和药房"));
        }
    }
    // The fourteen clauses as printed.
    const QStringList clauses = {"二、质量要求、技术标准、供方对质量负责的条件和期限：国家标准", "三、交（提）货地点：需方仓库",
                                 "运输方式：", "运费：20", "四、运输方式及到达站港和费用负担：汽运供方负担",
                                 "五、合理损耗及计算方法：不计损耗", "六、包装标准、包装物的供应与回收：纸箱不回收",
                                 "七、验收标准、方法及提出疑议期限：到货七日内", "八、随机备品、备件工具数量及供应方法：无",
                                 "九、结算方式及期限：月结", "十、如需提供担保，另立合同担保书，作为合同附件：无",
                                 "十一、违约责任：依法承担", "十二、解决合同纠纷方式：协商解决", "十三、其他约定事项：其他无"};
    // The size is asserted before the loop indexes both lists by the same counter. A clause added
    // to PactClauses needs its printed text here too.
    ASSERT_EQ(PactClauses().size(), 14);
    // From here on the pages are those of the contract printed last, HT13 with its two pages.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(pages().text(1, PactClauses()[i].Label), clauses[i]);
    EXPECT_EQ(pages().text(1, "QRLabelYuan"), QStringLiteral("元"));

    // Header, goods heading, parties.
    const QList<std::pair<const char*, QString>> texts = {
        {"lPact_Name", "工矿产品购销合同"}, {"lComUnit_Name2", "供方：杭州本店"}, {"lClientName", "需方：仁和药房"},
        {"lPact_No", "合同编号：HT13"}, {"lPact_Date", "签订日期：" + TMVarsFormat::DateToText(QDate(2026, 12, 10))},
        {"lPact_Addr", "签订地点：杭州"}, {"QRLabel25", "商品名称"}, {"QRLabel23", "一、商品名称、规格型号、单位、单价、总金额"},
        {"lPost_Addr1", "杭州延安路"}, {"llinkMan_Name", "法定代表人：赵一"}, {"lTel1", "电话：0571-9999"},
        {"lFax11", "传真：0571-9998"}, {"lClient_Bank1", "工行延安路支行"}, {"lBank_AccNo1", "银行帐号： 6222001"},
        {"lPostNo1", "邮编： 310000"}, {"lPost_Addr2", "杭州文二路"}, {"llinkMan_Name2", "法定代表人：钱二"},
        {"lTel2", "电话：0571-5555"}, {"lClientFax2", "传真：0571-5556"}, {"lClient_Bank2", "农行文二路支行"},
        {"lBank_AccNo2", "银行帐号： 6228002"}, {"lPostNo2", "邮编： 310012"}};
    // The texts are read on page 2, which also shows that header and party labels are filled again
    // after the first page.
    for (const auto& [item, text] : texts)
        EXPECT_EQ(pages().text(2, item), text) << item;
    // The report title is taken from the name stored with the contract, not from a fixed text.
    EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("工矿产品购销合同"));
    const QStringList row1 = {"商品1", "规格1", "盒", "1", TMVarsFormat::FormatAmt(2.5), TMVarsFormat::FormatAmt(2.5),
                              TMVarsFormat::DateToText(QDate(2026, 12, 20)), "备注1"};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(pages().texts(1, QStringLiteral("PactCell%1").arg(k)).first(), row1[k - 1]) << k;
    // The quantities 1 to 13 add up to 91, and 91 x 2.5 = 227.5. The totals cover both pages, not
    // just the single line on the second.
    EXPECT_EQ(pages().text(2, "lTotalSumNumPact"), TMVarsFormat::FormatNum(91));
    EXPECT_EQ(pages().text(2, "lTotalSumAmtPact"), TMVarsFormat::FormatAmt(227.5));
    EXPECT_EQ(pages().text(2, "lPactBigAmt"), QStringLiteral("合计人民币金额（大写）：") + TMVarsFormat::MoneyInCapitals(227.5));
    writePng(QStringLiteral("contract"));
}

// A service line is listed but left out of the totals; without the retail-price right no prices and
// the capital line alone; a number without lines prints empty texts and 12 blank rows; a number
// with a quote is bound.
TEST_F(QRPact, ServiceLineNoPricesEmptyAndQuotedNumber)
{
    // The lines have quantities 1, 2 and 3, with the service in the middle. Leaving it out gives 1
    // + 3 = 4 and 4 x 2.5 = 10; counted in, it would give 6 and 15.
    pactDoc(QStringLiteral("HTFW"), 3, {QStringLiteral("M1"), QStringLiteral("FW09"), QStringLiteral("M2")});
    printPact(QStringLiteral("HTFW"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(filled(1, "PactCell1"), (QStringList{"商品1", "安装服务", "商品2"}));
    EXPECT_EQ(pages().text(1, "lTotalSumNumPact"), TMVarsFormat::FormatNum(4));  // lines 1 and 3
    EXPECT_EQ(pages().text(1, "lTotalSumAmtPact"), TMVarsFormat::FormatAmt(10));

    // The print turns the missing right into PrnInfor.NonePrice, which the cells then follow. The
    // right is given back below, before the next contract is printed.
    CurOperator.Power_P2 = false;
    printPact(QStringLiteral("HTFW"));
    EXPECT_TRUE(PrnInfor.NonePrice);
    EXPECT_TRUE(filled(1, "PactCell5").isEmpty());
    EXPECT_TRUE(filled(1, "PactCell6").isEmpty());
    EXPECT_EQ(filled(1, "PactCell4").size(), 3);
    EXPECT_TRUE(pages().text(1, "lTotalSumAmtPact").isEmpty());
    EXPECT_EQ(pages().text(1, "lPactBigAmt"), QStringLiteral("合计人民币金额（大写）："));
    CurOperator.Power_P2 = true;

    // A number that matches nothing is no error: the form still comes out, with the fixed captions
    // standing and nothing after them.
    printPact(QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "PactCell1"), QStringList(12, QString()));
    EXPECT_TRUE(pages().text(1, "lPact_Name").isEmpty());
    EXPECT_EQ(pages().text(1, "lPact_No"), QStringLiteral("合同编号："));
    EXPECT_EQ(pages().text(1, "lQuali_Term"), QStringLiteral("二、质量要求、技术标准、供方对质量负责的条件和期限："));
    EXPECT_TRUE(pages().text(1, "lClient_Name2").isEmpty());
    EXPECT_EQ(pages().text(1, "lTotalSumNumPact"), TMVarsFormat::FormatNum(0));

    // The quote is doubled only for the insert, so the table holds HT'1 itself. The print finds it
    // under the plain number, and quantities 1 and 2 give the total of 3.
    pactDoc(QStringLiteral("HT'1"), 2, {}, 50);
    printPact(QStringLiteral("HT'1"));
    EXPECT_EQ(filled(1, "PactCell1").size(), 2);
    EXPECT_EQ(pages().text(1, "lTotalSumNumPact"), TMVarsFormat::FormatNum(3));
    // None of the prints in this test, the empty one included, may have raised a message.
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// Checks the steps at which the party labels shrink. Our own unit and the client have different
// limits, as the pairs below show.
TEST_F(QRPact, PartyLabelFonts)
{
    // Band font 11 pt; sizes by GBK bytes of the name, address or bank.
    struct Case {
        // The labels of one case belong to the same party, and all of them must take the size that
        // the length of the one column sets.
        const char* column;
        const char* table;
        QStringList labels;
        QList<QPair<int, double>> bytesToSize;
    };
    // The pairs sit at or near the steps. A unit name is 11 pt up to 32 bytes, 10 from 33 to 36, 9
    // from 37 to 40 and 8 at 41. The client name already leaves 11 pt at 25 bytes.
    const QList<Case> cases = {
        {"ComUnit_Name", "cComUnit", {"lComUnit_Name1", "QRLabel20", "QRLabel22"}, {{32, 11}, {33, 10}, {36, 10}, {37, 9}, {40, 9}, {41, 8}}},
        {"Post_Addr", "cComUnit", {"lPost_Addr1", "QRLabel3", "QRLabel24"}, {{36, 11}, {37, 10}, {41, 9}, {44, 9}, {45, 8}}},
        {"Client_Bank", "cComUnit", {"lClient_Bank1", "QRLabel21", "QRLabel33"}, {{36, 11}, {40, 10}, {41, 9}, {45, 8}}},
        {"Client_Name", "aClient", {"lClient_Name2"}, {{24, 11}, {25, 10}, {29, 9}, {32, 9}, {33, 8}}},
        {"Post_Addr", "aClient", {"lPost_Addr2"}, {{26, 11}, {27, 10}, {31, 9}, {35, 8}}},
        {"Client_Bank", "aClient", {"lClient_Bank2"}, {{26, 11}, {30, 10}, {34, 9}, {35, 8}}},
    };
    // One contract is enough: the party texts are read from the unit and client tables at print
    // time, so changing those and printing again shows the new length.
    pactDoc(QStringLiteral("HTF"), 1);
    for (const Case& k : cases)
        for (const auto& [bytes, size] : k.bytesToSize) {
            // Chinese characters (2 bytes) and one letter for an odd count.
            const QString text = QString(bytes / 2, QChar(0x4E2D)) + (bytes % 2 ? QStringLiteral("A") : QString());
            // Guards the way the text is built: 33 bytes are 16 characters of two bytes and one
            // letter. A wrong length would make the size check below meaningless.
            ASSERT_EQ(gbk::byteLength(text), bytes);
            // The long text stays in the table for the following cases, which does no harm because
            // a case looks at its own labels only. Clients are addressed by unit and client number
            // together, units by their number alone.
            write({QStringLiteral("update %1 set %2='%3' where ComUnit_ID='01'%4")
                       .arg(QLatin1String(k.table), QLatin1String(k.column), text,
                            QLatin1String(QByteArray(k.table) == "aClient" ? " and Client_ID='C1'" : ""))});
            printPact(QStringLiteral("HTF"));
            for (const QString& label : k.labels)
                EXPECT_EQ(fontOf(1, label, 0), size) << k.table << "." << k.column << " " << bytes << " " << qPrintable(label);
        }
}

// ---- The delivery list of style 7 and its A4 reprint ----

class QRPactOut : public QRPact {
protected:
    static PrintChoices style7()
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.Style = QStringLiteral("样式七(货运方式)");
        return c;
    }
    // A document of lines that stay apart when grouped (a remark each).
    void linesDoc(const QString& no, int lines)
    {
        outDoc(no, lines);
        // The update has to follow outDoc, since it marks rows that are already there with R1, R2
        // and so on.
        write({QStringLiteral("update aOutMemo set Row_Remark='R' || RowNo where OutBase_No='%1'").arg(no)});
    }
    // Filled cells of a page.
    static int linesOn(int page) { return int(filled(page, "OutCell1").size()); }
};

// Runs the way a user would: document, dialog, preview, A4 reprint from the preview, then direct
// print. Each stage uses what the one before left in the global print state.
TEST_F(QRPactOut, MainRoadSevenLinesAndTheA4Reprint)
{
    ASSERT_TRUE(salesouts::installProcs());
    QStringList goods;
    QList<double> qtys;
    QStringList sql;
    // The goods are 药品0 to 药品6 with quantities 1 to 7. 药品6 is the seventh line, the one that goes
    // over to page 2 and is looked for in the PDF at the end.
    for (int g = 0; g < 7; ++g) {
        sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern) "
                              "values ('%1', '药品%2', '01', 'Y', '0.25g')")
                   .arg(salesouts::goodsCode(g)).arg(g);
        goods << salesouts::goodsCode(g);
        qtys << g + 1;
    }
    write(sql);
    ASSERT_TRUE(salesouts::fillLots(7, 1, 1000));
    ASSERT_TRUE(TMVarsSql::ExecSqlGetNo(salesouts::documentBatch(goods, qtys)));
    // The new number comes back through the global CodeResult, so it is copied before other calls
    // can change it.
    const QString no = CodeResult.crNewNo;
    ASSERT_FALSE(no.isEmpty());

    PdfTestFont font;
    // The checks run inside the callback while the dialog is open. A failing ASSERT there leaves
    // just the callback, and the test goes on after open(), so later failures can be a consequence
    // of an earlier one.
    open(QStringLiteral("出库单"), no, [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式七(货运方式)"));
        d->cbMaxPrnRow->setChecked(true);
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr);
        ASSERT_EQ(previews().size(), 1);
        TLayoutPrint& p = *LastLayout();
        EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepHYFS"));
        EXPECT_EQ(lengthMm(), 140);
        EXPECT_EQ(p.Report.band(QStringLiteral("PageFooterBandOut"))->Height, 166);
        EXPECT_EQ(p.Report.band(QStringLiteral("DetailBandOut"))->Height, 25);
        ASSERT_EQ(p.Rows.count(), 7);
        // Seven lines at 6 a page give a second page with one line and five blank rows.
        ASSERT_EQ(pages().count(), 2);
        EXPECT_EQ(pages().texts(1, "OutCell1").size(), 6);
        EXPECT_EQ(linesOn(1), 6);
        EXPECT_EQ(pages().texts(2, "OutCell1").size(), 6);
        EXPECT_EQ(linesOn(2), 1);
        for (int page = 1; page <= 2; ++page) {
            EXPECT_EQ(pages().text(page, "lOutPageCount"), QStringLiteral("/ 共 2 页"));
            EXPECT_EQ(pages().text(page, "QRSysData2"), QStringLiteral("第 %1 页").arg(page));
            // A hidden item still has its draw operation, with Drawn false. That is why the
            // operation must exist on both pages before its flag is compared.
            const TDrawOp* top = op(page, QStringLiteral("QRShapeTop"));
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->Drawn, page == 2) << page;  // the rule under the header from page 2 on
        }
        // The expected totals are added up from the rows the layout itself loaded, so they hold
        // whatever prices the document was given.
        double qty = 0, amount = 0;
        for (int r = 0; r < 7; ++r) {
            qty += p.Rows.number(r, QStringLiteral("PerOut_Num"));
            amount += p.Rows.number(r, QStringLiteral("CurOut_Amt"));
        }
        EXPECT_EQ(pages().text(2, "lTotalSumNumOut"), TMVarsFormat::FormatNum(qty));
        EXPECT_EQ(pages().text(2, "lTotalSumAmtOut"), TMVarsFormat::FormatAmt(amount));
        EXPECT_EQ(pages().text(2, "lOutBigAmt"), TMVarsFormat::MoneyInCapitals(amount));
        EXPECT_EQ(pages().text(1, "lOutBase_NoOut2"), QStringLiteral("出库单号：") + no);
        EXPECT_EQ(pages().text(1, "lClient_NameOut2"), p.text(QStringLiteral("Client_Name")));
        EXPECT_EQ(pages().text(1, "lReceive_Man"), QStringLiteral("李四"));
        EXPECT_EQ(pages().text(1, "lAim_Addr"), QStringLiteral("杭州东站"));
        EXPECT_EQ(pages().text(1, "lMobile"), QStringLiteral("手机号：13900000001"));
        EXPECT_EQ(pages().text(1, "lClientFax"), QStringLiteral("0571-5556"));
        EXPECT_EQ(pages().text(1, "lNameOut2"), QStringLiteral("商品名称"));
        EXPECT_EQ(pages().text(2, "lComUnit_Name"), QStringLiteral("杭州本店"));
        EXPECT_EQ(pages().text(2, "lTelOut2"), QStringLiteral("0571-9999 传真：0571-9998"));
        EXPECT_EQ(pages().text(2, "lRptManOut2"), QStringLiteral("制单人：") + d->eRptMan->text());
        EXPECT_FALSE(op(1, QStringLiteral("lCo_Seller"))->Drawn);  // SysPara.ViewSeller is not "Y"
        // This is what the A4 button lives on: the number and the statement, without its order
        // clause, stay in PrnInfor after the preview is shown.
        EXPECT_EQ(PrnInfor.LastPactArg, no);
        EXPECT_FALSE(PrnInfor.LastPactSql.contains(QStringLiteral("order by RowNo")));
        writePng(QStringLiteral("delivery-list"));

        // "A4打印&A": one A4 page of 7 lines and 23 blank rows, whose own preview offers no A4 button.
        TPreview_F* first = previews().first();
        ASSERT_TRUE(first->btnA4->isVisible());
        ASSERT_TRUE(first->btnA4->isEnabled());
        // The reprint is complete when click() returns, so the second preview and its layout can
        // be checked at once.
        first->btnA4->click();
        ASSERT_EQ(previews().size(), 2);
        TLayoutPrint& a4 = *LastLayout();
        EXPECT_NE(&a4, &p);
        EXPECT_EQ(a4.Report.Def.Page.PaperSize, paper::A4);
        EXPECT_EQ(a4.Report.Def.Page.LeftMarginMm, 1);
        EXPECT_EQ(a4.Report.Def.Page.RightMarginMm, 2);
        EXPECT_EQ(a4.Report.band(QStringLiteral("PageFooterBandOut"))->Height, 188);
        ASSERT_EQ(pages().count(), 1);
        // Seven lines and 23 blanks make the 30 rows, where the first print needed two pages for
        // the same document.
        EXPECT_EQ(pages().texts(1, "OutCell1").size(), 30);
        EXPECT_EQ(linesOn(1), 7);
        EXPECT_EQ(pages().text(1, "lOutPageCount"), QStringLiteral("/ 共 1 页"));
        // The new preview is found as the one that is not the first, so the order of the list does
        // not matter.
        TPreview_F* second = nullptr;
        for (TPreview_F* w : previews())
            if (w != first)
                second = w;
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->btnA4->isVisible());
        // The reprint has used up the memory. A further reprint needs a new style 7 print to fill
        // it again.
        EXPECT_TRUE(PrnInfor.LastPactSql.isEmpty());
        EXPECT_TRUE(PrnInfor.LastPactArg.isEmpty());
        EXPECT_EQ(ProgramReprintMemory().State(), TReprintState::Idle);
        writePng(QStringLiteral("delivery-list-a4"));
        closePreviews();

        // "直接打印 F4" from the dialog writes the two pages.
        d->btnPrint->click();
    });
    ASSERT_TRUE(QFile::exists(pdfFile()));
    QProcess text;
    // The external pdftotext starts at page 2 and writes to standard output. If the tool is not
    // installed, the wait below fails and with it the test.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), pdfFile(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // Blanks are taken out because text extraction may set them differently from the print; 第 2 页
    // is therefore looked for as 第2页.
    const QString page2 = QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    for (const QString& expected : {QStringLiteral("第2页"), QStringLiteral("/共2页"), QStringLiteral("价税合计"),
                                    QStringLiteral("药品6"), QStringLiteral("杭州本店")})
        EXPECT_TRUE(page2.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page2);
}

// The A4 reprint's pages: 30 rows a page whatever the rows per page that groups the sums.
TEST_F(QRPactOut, A4ReprintPages)
{
    struct Case {
        int lines, pages, lastLines, lastBlank;
    };
    // The cases cover a short page, the exact limit and the overflow: 45 lines leave 15 for page
    // 2, and 60 fill two pages without a third, blank one.
    for (const Case k : {Case{4, 1, 4, 26}, Case{20, 1, 20, 10}, Case{30, 1, 30, 0}, Case{45, 2, 15, 15}, Case{60, 2, 30, 0}}) {
        const QString no = QStringLiteral("A4-%1").arg(k.lines);
        linesDoc(no, k.lines);
        // Without a preview to press the button in, the flag is set by hand. It is reset before
        // the first ASSERT, so a failure cannot leave it on for other tests.
        PrnInfor.A4Printing = true;
        PrintOutStyle7(style7(), QString(), no);
        PrnInfor.A4Printing = false;
        ASSERT_EQ(pages().count(), k.pages) << k.lines;
        for (int page = 1; page <= k.pages; ++page)
            EXPECT_EQ(pages().texts(page, "OutCell1").size(), 30) << k.lines << " " << page;
        EXPECT_EQ(linesOn(k.pages), k.lastLines) << k.lines;
        EXPECT_EQ(30 - linesOn(k.pages), k.lastBlank) << k.lines;
        // For 20 lines the state says 20 rows a page, although the page prints 30 rows. For 4
        // lines, and for more than 30, it says 30.
        EXPECT_EQ(LastLayout()->State.RowsPerPage, k.lines > 6 && k.lines <= 30 ? k.lines : 30) << k.lines;
        // Line i has quantity i, so 45 lines add up to 45 x 46 / 2 = 1035.
        EXPECT_EQ(pages().text(k.pages, "lTotalSumNumOut"), TMVarsFormat::FormatNum(k.lines * (k.lines + 1) / 2));
        EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("销售清单"));
    }
}

// Continuous paper by the 3.778 divisor over all four bands, capped; an empty document one page of
// six blank rows; the salesman when shown; B2 refused shows its message only.
TEST_F(QRPactOut, ContinuousEmptySellerAndRefused)
{
    outDoc(QStringLiteral("C9"), 9);
    PrintChoices c = style7();
    c.cbLinkPage = true;
    // The ten rows in the sum below are one more than the nine lines of the document.
    PrintOutStyle7(c, QString(), QStringLiteral("C9"));
    // (10 x 24 + 148 + 7 + 186) / 3.778 = 153.78 -> 154, + 10 + 5 + 8.
    EXPECT_EQ(lengthMm(), 177);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(linesOn(1), 9);
    EXPECT_EQ(pages().texts(1, "OutCell1").size(), 9);
    EXPECT_EQ(pages().text(1, "lOutPageCount"), QStringLiteral("/ 共 1 页"));
    // The cap shortens the paper alone: the nine lines stay on one page, although 177 mm were
    // worked out for them.
    PrnInfor.MaxPageLen = 100;
    PrintOutStyle7(c, QString(), QStringLiteral("C9"));
    EXPECT_EQ(lengthMm(), 100);
    EXPECT_EQ(LastLayout()->State.PageCount, 1);
    EXPECT_EQ(LastLayout()->State.RowsPerPage, 9);
    // The limit is raised again at once, since it is global and would cap the following prints at
    // 100 mm as well.
    PrnInfor.MaxPageLen = 2311;

    SysPara.ViewSeller = QStringLiteral("Y");
    SysPara.SellerTitle = QStringLiteral("业务员");
    write({"update aOutMemo set Co_Seller='周五' where OutBase_No='C9'"});
    PrintOutStyle7(style7(), QString(), QStringLiteral("C9"));
    // The label joins the title from SysPara with the name stored in the document, and needs
    // ViewSeller set to Y to be drawn.
    EXPECT_EQ(pages().text(1, "lCo_Seller"), QStringLiteral("业务员：周五"));
    EXPECT_TRUE(op(1, QStringLiteral("lCo_Seller"))->Drawn);
    SysPara.ViewSeller = QStringLiteral("N");

    PrintOutStyle7(style7(), QString(), QStringLiteral("NOTHING"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "OutCell1"), QStringList(6, QString()));

    // The operator gets B1 alone, so the right B2 is missing for both prints below.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    // Comparing the pointer later shows that a refused print made no new layout; the last one is
    // still the one from before.
    const TLayoutPrint* before = LastLayout();
    msgs.clear();
    PrintOutStyle7(style7(), QString(), QStringLiteral("C9"));
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_EQ(LastLayout(), before);
    // The contract is refused in the same way. Its message is added to the first, which makes two,
    // and the number is of no importance because nothing is printed.
    hooks::reports::PrintContract(QStringLiteral(" select * from V_aPact where 1=1 "), QStringLiteral("C9"));
    EXPECT_EQ(msgs.texts().size(), 2);
    EXPECT_EQ(LastLayout(), before);
}

// Every plan here holds on its page: the six rows on 140 mm with the 166 px footer, 30 rows on A4
// with the 188 px footer, 12 contract rows on A4; none is cut and no footer shortened.
TEST_F(QRPactOut, FitOfThePlans)
{
    struct Plan {
        const char* what;
        TReportDef def;
        const char* detail;
        const char* foot;
        double detailPx, footPx;
        int rows;
    };
    // The pixel heights are set over those of the layout, so each plan is checked with the figures
    // it prints with.
    const QList<Plan> plans = {
        {"delivery list, six rows", DeliveryListLayout(false), "DetailBandOut", "PageFooterBandOut", 25, 166, 6},
        {"A4 reprint, thirty rows", DeliveryListLayout(true), "DetailBandOut", "PageFooterBandOut", 24, 188, 30},
        {"contract, twelve rows", PactLayout(), "DetailBandPact", "PageFooterBand1", 24, 594, 12},
        {"delivery note sheet, six rows", DeliverySheetLayout(QStringLiteral("QuickRepXSSHD"), QString(), true, 171),
         "DetailBandOut", "PageFooterBandOut", 25, 166, 6},
    };
    for (const Plan& k : plans) {
        // The report is made afresh for each plan, as fitPlanRows may change the footer height.
        TReport r(k.def);
        r.band(QString::fromLatin1(k.detail))->Height = k.detailPx;
        r.band(QString::fromLatin1(k.foot))->Height = k.footPx;
        // Both results count: the number of rows must come back unchanged, and the footer must
        // keep its height, since a plan could otherwise be met by cutting it.
        EXPECT_EQ(fitPlanRows(r, k.rows), k.rows) << k.what;
        EXPECT_EQ(r.band(QString::fromLatin1(k.foot))->Height, k.footPx) << k.what;
        // A few pixels more and the plan no longer holds as it is.
        const TPageFit fit = fitPerPage(k.rows, k.def.Page.LengthMm, k.def.Page.TopMarginMm, k.def.Page.BottomMarginMm,
                                        k.rows == 12 ? 141 : 155, k.detailPx, k.footPx + (k.rows == 12 ? 10 : 1));
        // A tighter page may give way in either of two ways, by fewer rows or by a cut footer, so
        // one of them is enough. The delivery plans are tried with 1 px more, the contract with
        // 10.
        EXPECT_TRUE(fit.Rows < k.rows || fit.FooterCut > 0) << k.what;
        // Every footer item stands within the footer.
        for (const TReportItem& i : r.band(QString::fromLatin1(k.foot))->Items)
            EXPECT_LE(i.Top + (i.Kind == ItemKind::Shape ? 0 : i.Height), k.footPx) << k.what << " " << qPrintable(i.Name);
    }
    // The Part's figures: a 173 px footer under six rows of 25 px would leave 5 rows.
    TReport r(DeliveryListLayout(false));
    r.band(QStringLiteral("DetailBandOut"))->Height = 25;
    // These are 7 px more than the 166 that fit, and they cost a whole row because rows are not
    // split.
    r.band(QStringLiteral("PageFooterBandOut"))->Height = 173;
    EXPECT_EQ(fitPlanRows(r, 6), 5);
}

} // namespace PRADOMI_TEST_FILE
