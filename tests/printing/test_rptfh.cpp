// The delivery layout form TRpt_FH_F: its page plan, page sums and totals by report key, and the
// sales-out bill of styles 6 and 16 on both papers.
#include "builders_fixture.h"

#include <QProcess>

#include "core/coderesult.h"
#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "printing_fixture.h"
#include "support/salesouts.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Fixture for the delivery form. The checks work at two levels: PlanPages and ComputePageTotals
// called directly on a hand-made print, and whole bills sent through PrintOutStyle6 or the dialog,
// whose result is read back from LastLayout and the drawn pages.
class RptFH : public BuilderTest {
protected:
    // The default of 17 is the largest row count the bill accepts. The paper flag also decides the
    // item names the tests must ask for: on 241 mm most of them end in "_6", as in
    // "lTotalSumNumOut_6", on 340 mm they have no suffix.
    static PrintChoices bill(int rows = 17, bool paper241 = true)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.cbPrn279 = paper241;
        c.eRowCount_Max = QString::number(rows);
        return c;
    }
    // Looks up the form that belongs to the newest layout, so it has to be called after a print
    // and before the next one replaces that layout.
    static TRpt_FH_F* form() { return TRpt_FH_F::Of(LastLayout()); }
};

// ---- The page plan and ComputePageTotals over a hand-made print ----

struct PlanCase {
    // The first three fields are the input, with maxLen in mm going into PrnInfor.MaxPageLen; the
    // last three are the plan expected from it.
    int lines;
    bool continuous;
    int maxLen;
    int pageCount, blankRows, rowsPerPage;
};

// A print of the 241 mm bill with lines of quantity i and amount 2 i, Pack_Num 12.
std::shared_ptr<TLayoutPrint> madePrint(int lines, bool continuous, const QStringList& extraLabels = {})
{
    // Builds the print without database or dialog. It is shared because the form under test works
    // on it by reference and the tests read the results back from the same object.
    auto p = std::make_shared<TLayoutPrint>();
    p->Report.Def = OutBillLayout(true);
    // 169 mm is the length that goes with 17 rows on this paper, so a plan for 17 rows is not cut
    // by the fit rule.
    p->Report.Def.Page.LengthMm = 169;
    // The totals are written into labels found by name. Names that the 241 mm bill does not have
    // are added to the footer here, so that ComputePageTotals has a target for every key tested.
    for (const QString& l : extraLabels)
        AddLabel(p->Report.Def, QStringLiteral("PageFooterBand6"), l, 0, 100, 60);
    p->Choices.cbLinkPage = continuous;
    // The order of these names must match the order of the values appended to each row below,
    // since a value is found by the position of its field.
    p->Rows.Fields = {"PerOut_Num", "CurOut_Amt", "Pack_Num"};
    for (int i = 1; i <= lines; ++i)
        p->Rows.Rows.append({double(i), 2.0 * i, 12.0});
    return p;
}

// Both ends count, so sumOf(18, 34) adds 17 numbers. With to below from the loop does not run and
// the result is 0, which is what the cases without lines rely on.
double sumOf(int from, int to, double factor = 1)
{
    double s = 0;
    for (int i = from; i <= to; ++i)
        s += i * factor;
    return s;
}

// Each case plans first and sums afterwards, because the page sums are grouped by the rows per
// page that the plan has set.
TEST_F(RptFH, PagePlanAndSums)
{
    // On cut sheets the last page is filled up: 35 lines at 17 a page need 3 pages with 51 rows,
    // so 16 stay blank, and no lines at all still give one page of 17 blanks. Continuous paper has
    // no blank rows and takes the line count as its rows per page, even when that is 0.
    const QList<PlanCase> cases = {{34, false, 2311, 2, 0, 17}, {35, false, 2311, 3, 16, 17}, {0, false, 2311, 1, 17, 17},
                                   {200, true, 2311, 1, 0, 200}, {200, true, 1000, 2, 0, 200}, {0, true, 2311, 1, 0, 0}};
    for (const PlanCase& k : cases) {
        // Set anew for each case, otherwise the 1000 mm of the fifth case would still hold in the
        // sixth.
        PrnInfor.MaxPageLen = k.maxLen;
        auto p = madePrint(k.lines, k.continuous);
        TRpt_FH_F f(*p);
        // The list names the page subtotal labels, which the plan moves off the page when
        // continuous paper reaches its maximum length.
        ASSERT_TRUE(f.PlanPages(17, {QStringLiteral("lSumNumOut_6"), QStringLiteral("lSumAmtOut_6")}));
        EXPECT_EQ(f.PageCount, k.pageCount) << k.lines << " " << k.maxLen;
        EXPECT_EQ(f.BlankRows, k.blankRows) << k.lines;
        EXPECT_EQ(f.RowsPerPage, k.rowsPerPage) << k.lines;
        // The plan is kept twice, in the form's fields and in the print's State, and the two must
        // agree.
        EXPECT_EQ(p->State, (THandPageState{f.RowsPerPage, f.PageCount, f.BlankRows}));
        f.ComputePageTotals(QStringLiteral("6-0"));
        EXPECT_EQ(f.NumPageIdx, 1);
        EXPECT_EQ(p->Report.item(QStringLiteral("lTotalSumNumOut_6"))->Text, TMVarsFormat::FormatNum(sumOf(1, k.lines)));
        EXPECT_EQ(p->Report.item(QStringLiteral("lTotalSumAmtOut_6"))->Text, TMVarsFormat::FormatAmt(sumOf(1, k.lines, 2)));
        EXPECT_EQ(p->Report.item(QStringLiteral("lOutBigAmt_6"))->Text, TMVarsFormat::MoneyInCapitals(sumOf(1, k.lines, 2)));
        // Only the 1000 mm case is capped. Its 200 rows then run over two sheets, where one
        // subtotal no longer matches what a sheet shows, so the label goes to -5000 while the
        // grand totals stay.
        const bool capped = k.maxLen < 2311;
        EXPECT_EQ(p->Report.item(QStringLiteral("lSumNumOut_6"))->Left == -5000, capped) << k.lines;
        if (k.lines == 34)
            EXPECT_EQ(f.PageSums.page(QStringLiteral("num"), 2), sumOf(18, 34));
        if (k.lines == 35)
            EXPECT_EQ(f.PageSums.page(QStringLiteral("amt"), 3), 70);
        // A capped page takes the maximum as its length, not the length its rows would need.
        if (capped)
            EXPECT_EQ(p->Report.Def.Page.LengthMm, 1000);
    }
}

// Every key and the labels it fills; pieces for 25, 27 and 28; "26" as a phrase; an unknown key
// fills the sums only; without prices every amount and capital word is empty, never a quantity.
TEST_F(RptFH, ComputePageTotalsKeys)
{
    const QStringList keys = {"6-0", "6-1", "8", "11", "21", "22", "23", "24", "25", "26", "27", "28", "29"};
    QStringList labels;
    // Collects the label names from the table under test itself, so a key whose names change needs
    // no change here.
    for (const QString& k : keys) {
        const TFHTotalLabels* l = FHTotalLabels(k);
        ASSERT_NE(l, nullptr) << k.toStdString();
        // An empty name means the key has no such label. Names ending in "_6" are left out because
        // the 241 mm layout from madePrint already has them.
        for (const QString& name : {l->Num, l->Amt, l->Big, l->Pieces})
            if (!name.isEmpty() && !name.endsWith(QLatin1String("_6")))
                labels << name;
    }
    EXPECT_EQ(FHTotalLabels(QStringLiteral("99")), nullptr);
    EXPECT_EQ(FHTotalLabels(QStringLiteral("8"))->Big, QStringLiteral("lOutBigAmt3"));
    EXPECT_EQ(FHTotalLabels(QStringLiteral("11"))->Num, QStringLiteral("lTotalSumNumODC"));
    EXPECT_EQ(FHTotalLabels(QStringLiteral("27"))->Pieces, QStringLiteral("lTotalSumJianNum_27"));
    EXPECT_TRUE(FHTotalLabels(QStringLiteral("24"))->Pieces.isEmpty());
    // Runs every key with prices and then without, which shows that the price switch touches
    // amounts and capital words only.
    for (bool nonePrice : {false, true}) {
        PrnInfor.NonePrice = nonePrice;
        for (const QString& k : keys + QStringList{QStringLiteral("99")}) {
            // A fresh print for every key, so that text written for one key cannot be taken for
            // the result of the next.
            auto p = madePrint(30, false, labels);
            // Quantities 1..30 with 12 a pack: pieces 0 (1-11), 1 (12-23), 2 (24-30).
            TRpt_FH_F f(*p);
            // No subtotal labels are passed, as this test looks at the sums and the total labels
            // only.
            ASSERT_TRUE(f.PlanPages(17, {}));
            f.ComputePageTotals(k);
            EXPECT_EQ(f.PageSums.page(QStringLiteral("num"), 2), sumOf(18, 30)) << k.toStdString();
            const bool pieces = k == "25" || k == "27" || k == "28";
            EXPECT_EQ(f.PageSums.total(QStringLiteral("piece")), pieces ? 12 + 14 : 0) << k.toStdString();
            const TFHTotalLabels* l = FHTotalLabels(k);
            auto text = [&](const QString& name) { return p->Report.item(name)->Text; };
            if (!l) {
                // Without a label entry nothing may be written, so each of the added labels still
                // has its empty text.
                for (const QString& name : labels)
                    EXPECT_EQ(text(name), QString()) << k.toStdString();
                continue;
            }
            // The amount of a line is twice its quantity, so the total is 2 x 465 = 930.
            const QString amt = nonePrice ? QString() : TMVarsFormat::FormatAmt(930);
            // Such a key puts the amount into a sentence in its Amt label. Without prices the
            // whole sentence goes, not just the number in it.
            if (l->AmountPhrase) {
                EXPECT_EQ(text(l->Amt), nonePrice ? QString() : QStringLiteral("总计金额：") + amt + QStringLiteral("元"));
                continue;
            }
            EXPECT_EQ(text(l->Num), TMVarsFormat::FormatNum(465)) << k.toStdString();
            EXPECT_EQ(text(l->Amt), amt);
            EXPECT_EQ(text(l->Big), nonePrice ? QString() : TMVarsFormat::MoneyInCapitals(930));
            if (pieces)
                EXPECT_EQ(text(l->Pieces), QStringLiteral("26"));
        }
    }
}

// ---- Styles 6 and 16 ----

// The main road: a 37-line sales-out saved through the sales-out procedure, style 6 on 241 mm
// paper with 17 rows a page from the dialog; then "直接打印 F4" writes the PDF.
TEST_F(RptFH, MainRoadStyle6)
{
    SysPara.EditionNo = '1';
    const QString no = savedSalesOut();
    // The number comes back empty if saving failed, and without a saved document the rest of the
    // test has nothing to print.
    ASSERT_FALSE(no.isEmpty());

    PdfTestFont font;
    // Declared outside the lambda because the title drawn in the preview is compared with the PDF
    // text after the dialog is done.
    QString title;
    // The lambda drives the dialog while it is open. An ASSERT that fails inside it leaves only
    // the lambda, so the checks after open still run.
    open(QStringLiteral("出库单"), no, [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式六(销售出库单)"));
        d->High(QStringLiteral("cbPrn279"))->setChecked(true);
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("17"));
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr);
        ASSERT_EQ(previews().size(), 1);
        const TLayoutPrint& p = *LastLayout();
        EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepOut_6"));
        EXPECT_EQ(p.Report.Def.Page.WidthMm, 241);
        EXPECT_EQ(lengthMm(), 169);
        // The 37 saved lines become 35 printed rows: two lines of the same goods, batch and price
        // merge into one, and the delivery service line is not printed.
        ASSERT_EQ(p.Rows.count(), 35);
        ASSERT_EQ(pages().count(), 3);
        // The pair merged on the first row: 36 of one goods, batch and price.
        EXPECT_EQ(pages().texts(1, "lPerOut_Num6_6").first(), QStringLiteral("36"));
        EXPECT_EQ(pages().texts(1, "lJian_Num6_6").first(), QStringLiteral("3"));
        EXPECT_EQ(pages().texts(1, "lBatch_No6_6").first(), QStringLiteral("B0"));
        EXPECT_EQ(pages().texts(1, "lAuthorize_No6_6").first(), QStringLiteral("国药准字H20000000"));
        EXPECT_EQ(pages().texts(1, "lValid_Date6_6").first(), TMVarsFormat::DateToText(QDate(2028, 6, 30)));
        EXPECT_FALSE(onPages(QStringLiteral("lMaterial_Name6_6")).contains(QStringLiteral("送货服务")));
        EXPECT_EQ(pages().texts(1, "lPerOut_Num6_6").size(), 17);
        // 35 rows at 17 a page leave one for page 3, so its first cell is filled and the 16 below
        // it are blank but still drawn.
        const QStringList last = pages().texts(3, "lPerOut_Num6_6");
        ASSERT_EQ(last.size(), 17);
        EXPECT_FALSE(last.first().isEmpty());
        EXPECT_EQ(last.mid(1), QStringList(16, QString()));
        // Each page's subtotal is the sum of its rows.
        double all = 0;
        for (int page = 1; page <= 3; ++page) {
            double rows = 0, amount = 0;
            // Row numbers start at 0 and the end is exclusive. Page 3 runs from 34 to min(35, 51)
            // = 35, which is the single last row.
            const int from = (page - 1) * 17, to = std::min(35, page * 17);
            for (int r = from; r < to; ++r) {
                rows += p.Rows.number(r, QStringLiteral("PerOut_Num"));
                amount += p.Rows.number(r, QStringLiteral("CurOut_Amt"));
            }
            // The grand total is checked against the sum over the pages, so a row lost or counted
            // twice at a page break would show.
            all += amount;
            EXPECT_EQ(pages().text(page, "lSumNumOut_6"), TMVarsFormat::FormatNum(rows)) << page;
            EXPECT_EQ(pages().text(page, "lSumAmtOut_6"), TMVarsFormat::FormatAmt(amount)) << page;
            EXPECT_EQ(pages().text(page, "QRSysData2_6"), QStringLiteral("第 %1 页").arg(page));
            EXPECT_EQ(pages().text(page, "lOutPageCount_6"), QStringLiteral("/ 共 3 页"));
        }
        EXPECT_EQ(pages().text(3, "lTotalSumAmtOut_6"), TMVarsFormat::FormatAmt(all));
        EXPECT_EQ(pages().text(3, "lOutBigAmt_6"), TMVarsFormat::MoneyInCapitals(all));
        title = pages().text(1, "lTitleOut_6");
        // The shop name has to be in front of the title exactly once, whether or not the title
        // text already carried it.
        EXPECT_TRUE(title.startsWith(QStringLiteral("本店")) && title.count(QStringLiteral("本店")) == 1) << qPrintable(title);
        EXPECT_TRUE(pages().text(1, "lClient_NameOut_6").startsWith(QStringLiteral("购货单位：")));
        EXPECT_EQ(pages().text(1, "lPost_Addr_6"), QStringLiteral("地址：杭州延安路"));
        writePng(QStringLiteral("style6-241"));

        d->btnPrint->click();
    });
    ASSERT_TRUE(QFile::exists(pdfFile()));
    // The last page is read because the grand total stands there. The expected texts have no
    // blanks, although the label reads "第 3 页", since the text taken from the PDF is compared
    // without them.
    const QString page3 = pdfPageText(3);
    for (const QString& expected : {QStringLiteral("第3页"), QStringLiteral("/共3页"), QStringLiteral("总计"),
                                    title, QStringLiteral("本页小计")})
        EXPECT_TRUE(page3.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page3);
}

// The page length by rows per page and the plan it holds: every entry of the 241 mm table keeps its
// length with its rows; a count without an entry keeps 92 mm and plans the 5 rows it holds; the
// 340 mm paper always 5 rows on 96.4 mm. Breaks as planned over 40 lines.
TEST_F(RptFH, FitOfLengthsAndPlans)
{
    // 40 lines fill the first page at every row count from 2 to 17, so the number of cells on page
    // 1 equals the planned rows.
    outDoc(QStringLiteral("XS40"), 40);
    QStringList cut;
    for (int n = 2; n <= 17; ++n) {
        PrintOutStyle6(bill(n), QString(), QStringLiteral("XS40"), QStringLiteral("X"));
        const bool entry = OutBill6Lengths().contains(n);
        EXPECT_EQ(lengthMm(), entry ? OutBill6Lengths().value(n) : 92) << n;
        // The expected rows follow the length table: a count with an entry is kept, any other
        // falls back to the 5 rows that 92 mm can hold.
        const int rows = entry ? n : 5;
        EXPECT_EQ(form()->RowsPerPage, rows) << n;
        // Division rounded up: 17 rows give (40 + 16) / 17 = 3 pages, 5 rows give 44 / 5 = 8.
        EXPECT_EQ(pages().count(), (40 + rows - 1) / rows) << n;
        EXPECT_EQ(pages().texts(1, "lPerOut_Num6_6").size(), rows) << n;
        // The footer keeps its full height, so in none of these plans was it shortened to make the
        // rows fit.
        EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("PageFooterBand6"))->Height, 122) << n;
        if (rows != n)
            cut << QStringLiteral("%1→%2").arg(n).arg(rows);
        closePreviews();
    }
    EXPECT_EQ(cut.join(QLatin1Char(' ')), QStringLiteral("9→5 11→5 12→5 13→5 14→5 15→5 16→5"));
    RecordProperty("plans cut to the rows that fit", cut.join(QLatin1Char(' ')).toStdString());
    // 17 rows are asked for, but the 340 mm paper ignores the count. 40 lines at 5 a page fill 8
    // pages exactly, so the last one has no blank rows.
    PrintOutStyle6(bill(17, false), QString(), QStringLiteral("XS40"), QStringLiteral("C"));
    EXPECT_EQ(lengthMm(), 96.4);
    EXPECT_EQ(form()->RowsPerPage, 5);
    EXPECT_EQ(pages().count(), 8);
    EXPECT_EQ(pages().texts(8, "lPerOut_Num6").size(), 5);
    EXPECT_EQ(pages().text(8, "lOutPageCount"), QStringLiteral("/ 共 8 页"));
    writePng(QStringLiteral("style16-340"));

    // The fit rule itself: 2 px short shortens the footer; 3 px short cuts a row.
    EXPECT_EQ(fitPerPage(5, 92, 2, 2, 87, 24, 122), (TPageFit{5, 0}));
    EXPECT_EQ(fitPerPage(5, 92, 2, 2, 87, 24, 124), (TPageFit{5, 0}));  // 331 of 331.76 px
    // 87 + 120 + 126 = 333 is 2 over the 331 whole pixels, and the footer gives up those 2.
    EXPECT_EQ(fitPerPage(5, 92, 2, 2, 87, 24, 126), (TPageFit{5, 2}));
    // 334 is 3 over, which is too much for the footer, so one row goes: 87 + 96 + 127 = 310 fits
    // with the footer whole.
    EXPECT_EQ(fitPerPage(5, 92, 2, 2, 87, 24, 127), (TPageFit{4, 0}));
    // Many rows can go at once: 331 - 87 - 122 leaves 122 px, room for 5 rows of 24.
    EXPECT_EQ(fitPerPage(16, 92, 2, 2, 87, 24, 122), (TPageFit{5, 0}));
}

// Pieces and loose units: Pack_Num 12 and -30 give 2 and 6; Pack_Num 0 both empty; without prices
// every price and amount is empty, never a quantity.
TEST_F(RptFH, PiecesAndNoPrice)
{
    salesOutDoc(QStringLiteral("XS2"), {{"M1", -30, 2}, {"M2", 5, 3}});
    // The pack sizes belong to the goods, not to the document lines, so they can be set after the
    // document is made.
    write({"update aMaterial set Pack_Num=12 where Material_ID='M1'", "update aMaterial set Pack_Num=0 where Material_ID='M2'"});
    for (bool paper241 : {true, false}) {
        const QString s = paper241 ? QStringLiteral("_6") : QString();
        PrintOutStyle6(bill(5, paper241), QString(), QStringLiteral("XS2"), QStringLiteral("X"));
        // The split uses the size of the quantity without its sign: 30 is 2 packs of 12 and 6
        // loose. A pack size of 0 leaves both cells empty instead of dividing. Only the first two
        // cells are compared, as the other three rows of the page are blank.
        EXPECT_EQ(pages().texts(1, "lJian_Num6" + s).mid(0, 2), (QStringList{"2", ""}));
        EXPECT_EQ(pages().texts(1, "lOdd_Num6" + s).mid(0, 2), (QStringList{"6", ""}));
        EXPECT_EQ(pages().texts(1, "lPack_Num6" + s).first(), QStringLiteral("12"));
        closePreviews();
    }
    PrnInfor.NonePrice = true;
    PrintOutStyle6(bill(5, false), QString(), QStringLiteral("XS2"), QStringLiteral("X"));
    for (const char* amount : {"lOut_UnitPrice6", "lRefPrice6", "lCurOut_Amt6", "lSumAmtOut", "lTotalSumAmtOut", "lOutBigAmt"})
        EXPECT_EQ(pages().texts(1, amount).join(QString()), QString()) << amount;
    // The quantity itself keeps its sign, unlike the pieces, and the total of -30 and 5 is -25.
    EXPECT_EQ(pages().texts(1, "lPerOut_Num6").mid(0, 2), (QStringList{"-30", "5"}));
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut"), QStringLiteral("-25"));
}

// The customer captions as receipt, the goods headings by cbViewOutGenName and edition, the
// reagent type in place of the approval number, the quality setting, the title prefixed once.
TEST_F(RptFH, CaptionsAndHeadings)
{
    outDoc(QStringLiteral("XS3"), 3);
    struct Case {
        bool receive, genName, reagent, quality;
        char edition;
    };
    // The four options are switched together, all off and then all on, and each caption below
    // depends on one of them or on the edition, so two prints cover both sides of each.
    for (const Case& k : {Case{false, false, false, false, '1'}, Case{true, true, true, true, '5'}}) {
        PrintChoices c = bill();
        c.cbViewAsShouHuo = k.receive;
        c.cbViewOutGenName = k.genName;
        c.cbViewOutReagentType = k.reagent;
        c.cbSetQuality = k.quality;
        // The quality text is filled in both cases, so it is cbSetQuality alone that decides
        // whether it is printed.
        c.eFaceQuality = QStringLiteral("合格");
        // This title already starts with the shop name, and the check below expects it unchanged,
        // without a second prefix.
        c.eTitleOut = QStringLiteral("本店出库单");
        SysPara.EditionNo = k.edition;
        PrintOutStyle6(c, QString(), QStringLiteral("XS3"), QStringLiteral("X"));
        EXPECT_EQ(pages().text(1, "lClient_NameOut_6"), (k.receive ? QStringLiteral("收货单位：") : QStringLiteral("购货单位：")) +
                                                            QStringLiteral("仁和药房"));
        EXPECT_EQ(pages().text(1, "lClient_ID2_6"), (k.receive ? QStringLiteral("收货单位编号：") : QStringLiteral("购货单位编号：")) +
                                                        QStringLiteral("C1"));
        // Only the first three characters are compared, enough to tell the two captions apart
        // without the address that follows.
        EXPECT_EQ(pages().text(1, "lPost_Addr_C_6").left(3), k.receive ? QStringLiteral("收货地") : QStringLiteral("地址："));
        EXPECT_EQ(pages().text(1, "lPerOut_DateOut_6"), (k.receive ? QStringLiteral("发货日期：") : QStringLiteral("开单日期：")) +
                                                            TMVarsFormat::DateToText(QDate(2026, 12, 14)));
        EXPECT_EQ(pages().text(1, "QRLabel134"), k.receive ? QStringLiteral("生产厂商") : QStringLiteral("生产厂家"));
        EXPECT_EQ(pages().text(1, "QRLabel127"), k.genName ? QStringLiteral("商品通用名称") : QStringLiteral("商品名称"));
        EXPECT_EQ(pages().text(1, "QRLabel128"), QStringLiteral("商品规格"));
        EXPECT_EQ(pages().text(1, "QRLabel137"), k.edition == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名"));
        EXPECT_EQ(pages().text(1, "QRLabel136"), k.reagent ? QStringLiteral("剂型") : QStringLiteral("批准文号"));
        EXPECT_EQ(pages().texts(1, "lFace_Quali6_6").first(), k.quality ? QStringLiteral("合格") : QString());
        EXPECT_EQ(pages().text(1, "lTitleOut_6"), QStringLiteral("本店出库单"));
        EXPECT_EQ(pages().text(1, "QRLabel36_6"), QStringLiteral("商品编号"));
        EXPECT_EQ(pages().text(1, "lRptManOut_6"), QStringLiteral("开票员：张三"));
        closePreviews();
    }
}

// Signatures: style 16's captions with "财务：" 122 px right of "复核："; custom signers in place of
// "发货员：" whatever the style.
TEST_F(RptFH, Signatures)
{
    outDoc(QStringLiteral("XS3"), 3);
    write({"update aOutMemo set Out_Name='王经办' where OutBase_No='XS3'"});
    // Both papers go through the same checks, with the suffix s as the only difference in the item
    // names.
    for (bool paper241 : {true, false}) {
        const QString s = paper241 ? QStringLiteral("_6") : QString();
        PrintOutStyle6(bill(5, paper241), QString(), QStringLiteral("XS3"), QStringLiteral("X"));
        EXPECT_EQ(pages().text(1, "lHandleMan" + s), QStringLiteral("经办人：王经办"));
        EXPECT_EQ(pages().text(1, "QRLabel54" + s), QStringLiteral("发货员："));
        // The positions under "X" are stored before the preview is closed, because the "C" print
        // that follows is measured against them.
        const double left54 = LastLayout()->Report.item("QRLabel54" + s)->Left;
        const double leftHandle = LastLayout()->Report.item("lHandleMan" + s)->Left;
        closePreviews();

        PrintOutStyle6(bill(5, paper241), QString(), QStringLiteral("XS3"), QStringLiteral("C"));
        EXPECT_EQ(pages().text(1, "QRLabel54" + s), QStringLiteral("业务："));
        EXPECT_EQ(pages().text(1, "QRLabel57" + s), QStringLiteral("保管："));
        EXPECT_EQ(pages().text(1, "lHandleMan" + s), QStringLiteral("复核："));
        EXPECT_EQ(pages().text(1, "lFinanceMan" + s), QStringLiteral("财务："));
        const TDrawOp* handle = op(1, "lHandleMan" + s);
        const TDrawOp* finance = op(1, "lFinanceMan" + s);
        // Drawn boxes are in mm while the layout counts in px, so the distance is turned back with
        // 3.77 px per mm, and a small tolerance takes up the rounding.
        EXPECT_NEAR((finance->Box.left() - handle->Box.left()) * 3.77, 122, 0.01);
        EXPECT_EQ(finance->Box.top(), handle->Box.top());
        // Under "C" the captions move left from their "X" places, the first by 80 px and the third
        // by 95.
        EXPECT_EQ(LastLayout()->Report.item("QRLabel54" + s)->Left, left54 - 80);
        EXPECT_EQ(LastLayout()->Report.item("lHandleMan" + s)->Left, leftHandle - 95);
        closePreviews();

        for (const char* letter : {"X", "C"}) {
            PrintChoices c = bill(5, paper241);
            c.cbIsOutSignMan = true;
            c.eOutSignMan = QStringLiteral("发货：赵六");
            PrintOutStyle6(c, QString(), QStringLiteral("XS3"), QString::fromLatin1(letter));
            EXPECT_EQ(pages().text(1, "QRLabel54" + s), QStringLiteral("发货：赵六"));
            // Custom signers take one label only. The other two remain in the print but are not
            // drawn, while "lFinanceMan" has no drawing entry at all, which is why it is compared
            // with nullptr.
            EXPECT_FALSE(op(1, "lHandleMan" + s)->Drawn);
            EXPECT_FALSE(op(1, "QRLabel57" + s)->Drawn);
            EXPECT_EQ(op(1, "lFinanceMan" + s), nullptr);
            closePreviews();
        }
    }
}

// The warehouse: one for the document without MutiStoreOut, a column in place of the packing
// columns with it; the retail price column hidden under JobHideRetail; the seller.
TEST_F(RptFH, WarehouseRetailAndSeller)
{
    outDoc(QStringLiteral("XS3"), 3);
    write({"update aOutMemo set Co_Seller='钱七' where OutBase_No='XS3'",
           "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"});
    const QString store = QStringLiteral("一号库");
    PrintChoices c = bill(5, false);
    // Stays on for both prints below; MutiStoreOut then decides where the warehouse appears, in
    // the heading or as a column.
    c.cbViewStorePos = true;
    SysPara.MutiStoreOut = QStringLiteral("N");
    SysPara.ViewSeller = QStringLiteral("Y");
    PrintOutStyle6(c, QString(), QStringLiteral("XS3"), QStringLiteral("X"));
    EXPECT_EQ(pages().text(1, "lStoreOne"), QStringLiteral("仓库：") + store);
    EXPECT_TRUE(op(1, "lStoreOne")->Drawn);
    EXPECT_EQ(pages().text(1, "QRLabel45"), QStringLiteral("件数"));
    EXPECT_EQ(pages().text(1, "lCo_Seller"), QStringLiteral("业 务 员：钱七"));
    EXPECT_TRUE(op(1, "lRefPrice6Title")->Drawn);
    closePreviews();

    // Second print from the same choices, with three changes: warehouse column, retail price
    // hidden and seller hidden. ViewSeller is still "Y", so the dialog's cbHideRptSeller is shown
    // to win over it.
    SysPara.MutiStoreOut = QStringLiteral("Y");
    SysPara.JobHideRetail = QStringLiteral("Y");
    c.cbHideRptSeller = true;
    PrintOutStyle6(c, QString(), QStringLiteral("XS3"), QStringLiteral("X"));
    EXPECT_TRUE(form()->StoreColumnMode);
    EXPECT_FALSE(op(1, "lStoreOne")->Drawn);
    EXPECT_FALSE(op(1, "QRLabel44")->Drawn);
    EXPECT_FALSE(op(1, "QRLabel46")->Drawn);
    EXPECT_EQ(pages().text(1, "QRLabel45"), QStringLiteral("仓库"));
    // The column reuses existing cells: the warehouse name goes into "lPack_Num6", under the
    // heading that read "件数" before, and the pieces cell is left empty.
    EXPECT_EQ(pages().texts(1, "lPack_Num6").first(), store);
    EXPECT_EQ(pages().texts(1, "lJian_Num6").first(), QString());
    const TReportDef& def = LastLayout()->Report.Def;
    EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lPerOut_DateOut"))->Left, 603);
    EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lMediFlow_Code"))->Left,
              LastLayout()->Report.item(QStringLiteral("lOutBase_NoOut"))->Left);
    // Hidden items are not removed from the report but moved to -5000, so they can still be found
    // by name; the ruling lines go along with their headings.
    for (const char* hidden : {"lRefPrice6Title", "QRShapeRefPriceH", "QRShapePackH1", "QRShapePackD2"})
        EXPECT_EQ(LastLayout()->Report.item(QString::fromLatin1(hidden))->Left, -5000) << hidden;
    EXPECT_EQ(def.Name, QStringLiteral("QuickRepOut"));
    EXPECT_FALSE(op(1, "lCo_Seller")->Drawn);
    EXPECT_EQ(pages().text(1, "lMediFlow_Code"), QStringLiteral("药品流通监管码："));
    // Cleared so that a later print does not get the warehouse column or lose its retail prices.
    SysPara.MutiStoreOut.clear();
    SysPara.JobHideRetail.clear();
}

// Font rules measured in GBK bytes with the trailing CR-LF: on 241 mm the pattern (规格型号), maker
// and approval number at 9 pt below 9, 15 and 13 bytes, else 7; on 340 mm the maker below 19;
// the tail at 10 pt when its second line has text, else 11.
TEST_F(RptFH, FontRules)
{
    salesOutDoc(QStringLiteral("XS2"), {{"M1", 1, 2}, {"M2", 1, 2}});
    // M1 one byte under each threshold, M2 at it.
    write({"update aMaterial set Material_Pattern='abcdef', Create_Addr='一二三四五六', Authorize_No='一二三四56' "
           "where Material_ID='M1'",
           "update aMaterial set Material_Pattern='abcdefg', Create_Addr='一二三四五六7', Authorize_No='一二三四567' "
           "where Material_ID='M2'"});
    EXPECT_EQ(RichTextBytes(QStringLiteral("abcdefg")), 9);
    // Each line ends in two bytes, the inner break included: 1 + 2 + 1 + 2 = 6.
    EXPECT_EQ(RichTextBytes(QStringLiteral("a\nb")), 6);
    PrintOutStyle6(bill(5), QString(), QStringLiteral("XS2"), QStringLiteral("X"));
    for (const char* name : {"lMaterial_Pattern6_6", "lCreate_Addr6_6", "lAuthorize_No6_6"}) {
        EXPECT_EQ(fontOf(1, QString::fromLatin1(name), 0), 9) << name;
        EXPECT_EQ(fontOf(1, QString::fromLatin1(name), 1), 7) << name;
    }
    closePreviews();
    // The 340 mm paper has its own limit for the maker: eight characters make 18 bytes and keep 9
    // pt, one digit more makes 19 and drops to 7.
    write({"update aMaterial set Create_Addr='一二三四五六七八' where Material_ID='M1'",
           "update aMaterial set Create_Addr='一二三四五六七八9' where Material_ID='M2'"});
    PrintChoices c = bill(5, false);
    // The middle tail ends in a line break with nothing after it. It keeps 11 pt, since it is text
    // on the second line that counts, not the break.
    for (const auto& [tail, size] : {std::pair{QStringLiteral("谢谢惠顾"), 11.0}, std::pair{QStringLiteral("第一行\r\n"), 11.0},
                                     std::pair{QStringLiteral("第一行\r\n第二行"), 10.0}}) {
        c.eTail = tail;
        PrintOutStyle6(c, QString(), QStringLiteral("XS2"), QStringLiteral("X"));
        EXPECT_EQ(fontOf(1, QStringLiteral("lCreate_Addr6"), 0), 9);
        EXPECT_EQ(fontOf(1, QStringLiteral("lCreate_Addr6"), 1), 7);
        EXPECT_EQ(fontOf(1, QStringLiteral("lValid_Date6"), 0), 9);
        EXPECT_EQ(fontOf(1, QStringLiteral("lTailSHD"), 0), size) << tail.toStdString();
        closePreviews();
    }
}

// An empty sales-out prints one page of blank ruled rows with zero totals; rows outside 2-17 stop
// with the message before anything is made.
TEST_F(RptFH, EmptyAndRefused)
{
    // The number matches no document, which is not an error: the page is planned for 0 lines, so
    // all 17 rows are blank.
    PrintOutStyle6(bill(17), QString(), QStringLiteral("NONE"), QStringLiteral("X"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "lPerOut_Num6_6"), QStringList(17, QString()));
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut_6"), TMVarsFormat::FormatNum(0.0));
    EXPECT_EQ(pages().text(1, "lOutPageCount_6"), QStringLiteral("/ 共 1 页"));
    closePreviews();
    // The number of layouts kept so far is noted first, so that an unchanged count proves the
    // refused print has built none.
    const int made = int(KeptLayouts().size());
    msgs.clear();
    // 18 is the first count above the range.
    PrintOutStyle6(bill(18), QString(), QStringLiteral("NONE"), QStringLiteral("X"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.last(), QStringLiteral("每页最大行数应在2到17之间，请重新设置！"));
}

} // namespace PRADOMI_TEST_FILE
