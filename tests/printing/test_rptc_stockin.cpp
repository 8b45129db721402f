// The wide stock-in layouts on TRpt_C_F: style 9 (存储), 10 (进货单), 11 (零散数) and the price
// adjustment as one column table with differences; the page plans by rows per page and on
// continuous paper, page subtotals, totals and capital words.
#include "builders_fixture.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_c_f.h"
#include "printing/builders/trpt_c_stockin.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kInSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

using TInBuilder = void (*)(const PrintChoices&, const QString&, const QString&);

struct InStyleCase {
    TCInStyle Style;
    TInBuilder Builder;
    const char* Report;
    double WidthMm;
    const char* Sfx;
};

const QList<InStyleCase>& inStyles()
{
    static const QList<InStyleCase> styles = {
        {TCInStyle::Store9, &PrintInStyle9, "QuickRep_RKD", 297, ""},
        {TCInStyle::Purchase10, &PrintInStyle10, "QuickRepIn_10", 297, "_10"},
        {TCInStyle::Loose11, &PrintInStyle11, "QuickRepIn_11", 381, "_11"},
        {TCInStyle::PriceAdjust, &PrintInPriceAdjust, "QuickRepIn_TJ", 381, "_TJ"},
    };
    return styles;
}

class RptCStockIn : public BuilderTest {
protected:
    static TRpt_C_F* form() { return TRpt_C_F::Of(LastLayout()); }
    static TReportItem* item(const QString& name) { return LastLayout()->Report.item(name); }
    static QString n(const char* base, const InStyleCase& k) { return QString::fromLatin1(base) + QString::fromLatin1(k.Sfx); }
    static QStringList cells(int page, const QString& name) { return pages().texts(page, name); }
    static PrintChoices rows(int perPage)
    {
        PrintChoices c = choices();
        c.eRowCount_Max = QString::number(perPage);
        return c;
    }
    // The rows' sums of lines first..last (1-based) as the layout read them.
    static double rowSum(const char* field, int first, int last)
    {
        double s = 0;
        for (int r = first - 1; r < last; ++r)
            s += LastLayout()->Rows.number(r, QString::fromLatin1(field));
        return s;
    }
};

// Main road: a stock-in of 12 lines through the print dialog in "样式九(存储)" with 5 rows a page:
// 92 mm, 3 pages, the subtotals of lines 1-5, 6-10 and 11-12, 3 blank rows on page 3, totals and
// capital words over all; "直接打印 F4" writes the same texts to the PDF.
TEST_F(RptCStockIn, MainRoadStyle9)
{
    stockInDoc(QStringLiteral("RK12"), 12);
    PdfTestFont font;
    open(QStringLiteral("入库单"), QStringLiteral("RK12"), [&](TBeginPrint_F* d) {
        choose(d->eStyleIn, QStringLiteral("样式九(存储)"));
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("5"));
        d->eTitleIn->setText(QStringLiteral("入库清单"));
        d->eRptMan->setText(QStringLiteral("张三"));
        d->btnOK->click();
        ASSERT_NE(form(), nullptr) << qPrintable(msgs.texts().join(" / "));
        ASSERT_EQ(previews().size(), 1);
        const TLayoutPrint& p = *LastLayout();
        EXPECT_EQ(p.Builder, QStringLiteral("TZlVar.PrintInStyle9"));
        EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRep_RKD"));
        EXPECT_EQ(p.Report.Def.Page.WidthMm, 297);
        EXPECT_EQ(lengthMm(), 92);
        EXPECT_EQ(p.Report.Def.Page.PaperSize, paper::Custom);
        ASSERT_EQ(p.Rows.count(), 12);
        EXPECT_EQ(p.State, (THandPageState{5, 3, 3}));
        ASSERT_EQ(pages().count(), 3);
        const int first[] = {1, 6, 11}, last[] = {5, 10, 12};
        for (int page = 1; page <= 3; ++page) {
            const QStringList qty = cells(page, QStringLiteral("lIn_Num"));
            ASSERT_EQ(qty.size(), 5) << page;
            for (int line = first[page - 1]; line <= last[page - 1]; ++line)
                EXPECT_EQ(qty.at(line - first[page - 1]), TMVarsFormat::FormatNum(p.Rows.number(line - 1, QStringLiteral("In_Num"))));
            EXPECT_EQ(pages().text(page, "lSumNumIn"), TMVarsFormat::FormatNum(rowSum("In_Num", first[page - 1], last[page - 1])));
            EXPECT_EQ(pages().text(page, "lSumAmtIn"), TMVarsFormat::FormatAmt(rowSum("In_Amt", first[page - 1], last[page - 1])));
            EXPECT_EQ(pages().text(page, "QRSysDataIn"), QStringLiteral("第 %1 页").arg(page));
            EXPECT_EQ(pages().text(page, "lInPageCount"), QStringLiteral("/ 共 3 页"));
        }
        // Three blank rows: every cell empty, the name and the conclusion included.
        for (const char* cell : {"lIn_Num", "lMaterial_Name", "lConclude", "lCreate_Addr", "lMaterial_ID"})
            EXPECT_EQ(cells(3, QString::fromLatin1(cell)).mid(2), QStringList(3, QString())) << cell;
        EXPECT_EQ(cells(1, QStringLiteral("lConclude")), QStringList(5, QStringLiteral("合格")));
        EXPECT_EQ(pages().text(3, "lTotalSumNumIn"), QStringLiteral("78"));
        EXPECT_EQ(pages().text(3, "lTotalSumAmtIn"), TMVarsFormat::FormatAmt(195.0));
        EXPECT_EQ(pages().text(3, "lInBigAmt"), TMVarsFormat::MoneyInCapitals(195.0));
        EXPECT_EQ(pages().text(1, "lTitleIn"), TDBVarUnit::CurComUnit_Name + QStringLiteral("入库清单"));
        EXPECT_EQ(p.Report.Def.Title, pages().text(1, "lTitleIn"));
        EXPECT_EQ(pages().text(1, "lRptManIn"), QStringLiteral("制单员：张三"));
        EXPECT_EQ(pages().text(1, "lSupplier"), QStringLiteral("供货单位：华东医药"));
        EXPECT_EQ(pages().text(1, "lInWare_No"), QStringLiteral("单据编号：RK12"));
        writePng(QStringLiteral("rptc-stockin9"));
        d->btnPrint->click();
    }, QString(), kInSql);
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1);
    for (const QString& expected : {QStringLiteral("本页小计"), QStringLiteral("供货单位：华东医药"), QStringLiteral("合格"),
                                    QStringLiteral("第1页"), QStringLiteral("/共3页"), QStringLiteral("验收员：")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
}

// The four reports as one table: paper, captions, headings by edition, buyer by ViewBuyMan, the
// price adjustment's numbers and old prices, pieces, the manufacturer's font and prices left out.
TEST_F(RptCStockIn, FourStylesOneTable)
{
    stockInDoc(QStringLiteral("RK5"), 5);
    // A price adjustment as the stock-in entry writes it: the old price kept, the new one set, the
    // lots marked "TJ" + number.
    write({"update aAuditor set OldIn_Price=Unit_Price, Unit_Price=3, Head_No='TJRK5', Buy_Man='采购甲', InRemark='急用', "
           "In_Name='经手乙' where InWare_No='RK5'",
           "update aAuditor set In_Num=-25 where InWare_No='RK5' and Material_ID='M1'",
           "update aMaterial set Pack_Num=10, Create_Addr='一二三四五六七' where Material_ID='M1'",
           "update aMaterial set Pack_Num=0, Create_Addr='一二三四五六七八' where Material_ID='M2'",
           "update aMaterial set Create_Addr='一二三四五六七八九十一' where Material_ID='M3'",
           "update aMaterial set Create_Addr='一二三四五六七八九十一A' where Material_ID='M4'"});
    const QString unit = TDBVarUnit::CurComUnit_Name;
    for (const char edition : {'5', '1'}) {
        SysPara.EditionNo = edition;
        SysPara.ViewBuyMan = edition == '5' ? QStringLiteral("Y") : QStringLiteral("N");
        for (const InStyleCase& k : inStyles()) {
            const bool s10 = k.Style == TCInStyle::Purchase10, adjust = k.Style == TCInStyle::PriceAdjust;
            k.Builder(rows(5), kInSql, QStringLiteral("RK5"));
            ASSERT_NE(form(), nullptr) << k.Report;
            const TReportDef& def = LastLayout()->Report.Def;
            EXPECT_EQ(def.Name, QString::fromLatin1(k.Report));
            EXPECT_EQ(def.Page.WidthMm, k.WidthMm);
            EXPECT_EQ(lengthMm(), 92);
            ASSERT_EQ(pages().count(), 1) << k.Report;
            EXPECT_EQ(pages().text(1, n("lTitleIn", k)),
                      unit + (adjust ? QStringLiteral("入库调价单") : QStringLiteral("入库清单")));
            EXPECT_EQ(pages().text(1, n("lIn_Name", k)), QStringLiteral("经办人：经手乙"));
            EXPECT_EQ(pages().text(1, n("lIn_Num", k)), QStringLiteral("-25"));
            EXPECT_EQ(pages().text(1, n("lTotalSumNumIn", k)), TMVarsFormat::FormatNum(-25.0 + 2 + 3 + 4 + 5));
            if (s10) {
                EXPECT_EQ(pages().text(1, "lComName_10"), QStringLiteral("进货单位：") + unit);
                EXPECT_EQ(pages().text(1, "lIn_Date_10"), QStringLiteral("开单日期：") + TMVarsFormat::DateToText(QDate(2026, 12, 14)));
                EXPECT_EQ(pages().text(1, "lInWare_No_10"), QStringLiteral("单据编号：RK5"));
                // Pieces: |-25| / 10 gives 2; Pack_Num 0 nothing.
                EXPECT_EQ(cells(1, QStringLiteral("lJian_Num_10")).mid(0, 2), (QStringList{"2", ""}));
                EXPECT_EQ(item(QStringLiteral("lSupplier_10")), nullptr);
                EXPECT_EQ(cells(1, QStringLiteral("lRetail_Price_10")).first(), TMVarsFormat::FormatAmt(11.0));
            } else {
                EXPECT_EQ(pages().text(1, n("lSupplier", k)), QStringLiteral("供货单位：华东医药"));
                EXPECT_EQ(pages().text(1, n("lSupplier_ID", k)), QStringLiteral("供货单位编号：S1"));
                EXPECT_EQ(pages().text(1, n("lInRemark", k)), QStringLiteral("备注：急用"));
                EXPECT_EQ(pages().text(1, n("lBuy_Man", k)),
                          QStringLiteral("采购员：") + (edition == '5' ? QStringLiteral("采购甲") : QString()));
                // Edition '5' keeps "商品名" over the Gen_Name column, the others "通用名".
                const QString gen = k.Style == TCInStyle::Store9 ? QStringLiteral("QRLabel4") : n("lGen", k);
                EXPECT_EQ(pages().text(1, gen), edition == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名"));
                const QString goodsNo = k.Style == TCInStyle::Store9 ? QStringLiteral("QRLabel10") : n("lMateID", k);
                EXPECT_EQ(pages().text(1, goodsNo), QStringLiteral("商品编号"));
                EXPECT_EQ(cells(1, n("lConclude", k)), (QStringList(5, QStringLiteral("合格"))));
            }
            if (adjust) {
                EXPECT_EQ(pages().text(1, "lInWare_No_TJ"), QStringLiteral("单据编号：TJRK5"));
                EXPECT_EQ(pages().text(1, "lHead_No_TJ"), QStringLiteral("原单据编号：RK5"));
                EXPECT_EQ(pages().text(1, "lIn_Date_TJ"), QStringLiteral("调单日期：") + TMVarsFormat::DateToText(QDate(2026, 12, 14)));
                EXPECT_EQ(cells(1, QStringLiteral("lOldIn_Price_TJ")).first(), TMVarsFormat::FormatAmtPlain(2.5));
                EXPECT_EQ(cells(1, QStringLiteral("lOldIn_Amt_TJ")).first(), TMVarsFormat::FormatAmtPlain(-62.5));
                EXPECT_EQ(cells(1, QStringLiteral("lNewUnit_Price_TJ")).first(), TMVarsFormat::FormatAmt(3.0));
                EXPECT_EQ(cells(1, QStringLiteral("lNewIn_Amt_TJ")).first(), TMVarsFormat::FormatAmt(-75.0));
                EXPECT_EQ(pages().text(1, "lMateName_TJ"), QStringLiteral("商品名称"));
            } else {
                EXPECT_EQ(pages().text(1, n("lInWare_No", k)), QStringLiteral("单据编号：RK5"));
                EXPECT_EQ(cells(1, n("lUnit_Price", k)).first(), TMVarsFormat::FormatAmt(3.0));
            }
            EXPECT_EQ(pages().text(1, n("lTotalSumAmtIn", k)), TMVarsFormat::FormatAmt(-33.0));
            EXPECT_EQ(pages().text(1, n("lInBigAmt", k)), TMVarsFormat::MoneyInCapitals(-33.0));
            // The manufacturer: 9 pt up to 14 bytes (16 with its line break), 7 above; style 10
            // 9 pt below 25 bytes with the line break.
            QList<double> sizes;
            for (int line = 0; line < 4; ++line)
                sizes << fontOf(1, n("lCreate_Addr", k), line);
            EXPECT_EQ(sizes, s10 ? (QList<double>{9, 9, 9, 7}) : (QList<double>{9, 7, 7, 7})) << k.Report;
            if (edition == '1')
                writePng(QStringLiteral("rptc-") + QString::fromLatin1(k.Report));
            closePreviews();
        }
    }
    SysPara.EditionNo = 0;

    // Without prices the adjustment prints no old or new prices or amounts, no amount sums, total
    // or capital words; quantities still print.
    PrnInfor.NonePrice = true;
    PrintInPriceAdjust(rows(5), kInSql, QStringLiteral("RK5"));
    for (const char* cell : {"lOldIn_Price_TJ", "lOldIn_Amt_TJ", "lNewUnit_Price_TJ", "lNewIn_Amt_TJ"})
        EXPECT_EQ(cells(1, QString::fromLatin1(cell)).join(QString()), QString()) << cell;
    for (const char* label : {"lSumAmtIn_TJ", "lTotalSumAmtIn_TJ", "lInBigAmt_TJ"})
        EXPECT_EQ(pages().text(1, label), QString()) << label;
    EXPECT_EQ(pages().text(1, "lSumNumIn_TJ"), TMVarsFormat::FormatNum(-11.0));
    EXPECT_EQ(cells(1, QStringLiteral("lIn_Num_TJ")).mid(0, 2), (QStringList{"-25", "2"}));
}

// Style 11's seven options, each off and on: the arrival date, the verify date, the signers' line
// with fifteen blanks after each colon or the dialog's text, the production date column, the
// accepted quantity and arrival quantity headings at their sizes, the generic-name heading.
TEST_F(RptCStockIn, Style11Options)
{
    stockInDoc(QStringLiteral("RK2"), 2);
    write({"update aAuditor set Create_Date='2026-01-05' where InWare_No='RK2'"});
    const QString date = TMVarsFormat::DateToText(QDate(2026, 12, 14));
    PrintChoices c = rows(5);
    PrintInStyle11(c, kInSql, QStringLiteral("RK2"));
    const QString gap(15, QLatin1Char(' '));
    EXPECT_EQ(pages().text(1, "lSignMan_11"), QStringLiteral("验收员：") + gap + QStringLiteral("保管员：") + gap +
                                                  QStringLiteral("业务员：") + gap + QStringLiteral("财务："));
    EXPECT_EQ(pages().text(1, "lIn_Date_11"), QStringLiteral("开单日期：") + date);
    EXPECT_EQ(item(QStringLiteral("lVerify_Date"))->Left, -5000);
    EXPECT_EQ(item(QStringLiteral("lCreateDate_11"))->Left, -5000);
    EXPECT_EQ(pages().text(1, "QRLabel90"), QStringLiteral("包装标识"));
    EXPECT_EQ(pages().text(1, "QRLabel91"), QStringLiteral("外观质量"));
    EXPECT_EQ(pages().text(1, "QRLabel78"), QStringLiteral("数量"));
    EXPECT_EQ(pages().text(1, "lMateName_11"), QStringLiteral("商品名称"));
    closePreviews();

    c.cbOpenAsArriveDate = c.cbViewVerifyDate = c.cbIsOutSignMan = c.cbViewInCreateDate = c.cbViewOKNum = c.cbViewComeNum =
        c.cbViewGenName = true;
    c.eOutSignMan = QStringLiteral("质管员：");
    PrintInStyle11(c, kInSql, QStringLiteral("RK2"));
    EXPECT_EQ(pages().text(1, "lSignMan_11"), QStringLiteral("质管员："));
    EXPECT_EQ(pages().text(1, "lIn_Date_11"), QStringLiteral("到货日期：") + date);
    EXPECT_EQ(pages().text(1, "lVerify_Date"), QStringLiteral("验收日期：") + date);
    EXPECT_EQ(pages().text(1, "QRLabel90"), QStringLiteral("生产日期"));
    EXPECT_EQ(cells(1, QStringLiteral("lCreateDate_11")).mid(0, 3),
              (QStringList{TMVarsFormat::DateToText(QDate(2026, 1, 5)), TMVarsFormat::DateToText(QDate(2026, 1, 5)), ""}));
    EXPECT_EQ(pages().text(1, "QRLabel91"), QStringLiteral("验收合格数量"));
    EXPECT_EQ(fontOf(1, QStringLiteral("QRLabel91"), 0), 7);
    EXPECT_EQ(pages().text(1, "QRLabel78"), QStringLiteral("到货数量"));
    EXPECT_EQ(fontOf(1, QStringLiteral("QRLabel78"), 0), 8);
    EXPECT_EQ(pages().text(1, "lMateName_11"), QStringLiteral("商品通用名称"));
    writePng(QStringLiteral("rptc-stockin11-options"));
}

// The page plans: 4n + k(n) for the listed counts, 92 mm for the others, each plan fitting its
// page; the length of 92 mm holds 5 rows, so 9 and 11 to 16 rows a page plan 5 (the fit rule:
// the length is never lengthened). Every report has the bands 87 / 24 / 123.
TEST_F(RptCStockIn, PagePlansFit)
{
    const QMap<int, int> lengths = {{2, 74}, {3, 80}, {4, 86}, {5, 92}, {6, 98}, {7, 105}, {8, 112}, {10, 124}, {17, 168}};
    QStringList cut;
    for (int rowsPerPage = 2; rowsPerPage <= 17; ++rowsPerPage) {
        const int len = CStockInLength(rowsPerPage);
        EXPECT_EQ(len, lengths.value(rowsPerPage, 92)) << rowsPerPage;
        for (const InStyleCase& k : inStyles()) {
            const TReportDef def = CStockInLayout(k.Style);
            QList<double> bands;
            for (const TReportBand& b : def.Bands)
                bands << b.Height;
            ASSERT_EQ(bands, (QList<double>{87, 24, 123})) << k.Report;
            const TPageFit fit = fitPerPage(rowsPerPage, len, def.Page.TopMarginMm, def.Page.BottomMarginMm, 87, 24, 123);
            EXPECT_EQ(fit.FooterCut, 0);
            EXPECT_EQ(fit.Rows, lengths.contains(rowsPerPage) ? rowsPerPage : 5) << rowsPerPage;
            if (fit.Rows < rowsPerPage && k.Style == TCInStyle::Store9)
                cut << QStringLiteral("%1->%2").arg(rowsPerPage).arg(fit.Rows);
        }
    }
    EXPECT_EQ(cut.join(QLatin1Char(' ')), QStringLiteral("9->5 11->5 12->5 13->5 14->5 15->5 16->5"));

    // Printed: 14, 15 and 16 rows keep 92 mm and plan 5 rows; 17 rows take 168 mm.
    stockInDoc(QStringLiteral("RK20"), 20);
    for (int rowsPerPage : {14, 15, 16, 17}) {
        PrintInStyle9(rows(rowsPerPage), kInSql, QStringLiteral("RK20"));
        const int planned = rowsPerPage == 17 ? 17 : 5;
        EXPECT_EQ(lengthMm(), rowsPerPage == 17 ? 168 : 92) << rowsPerPage;
        EXPECT_EQ(LastLayout()->State.RowsPerPage, planned);
        EXPECT_EQ(pages().count(), (20 + planned - 1) / planned) << rowsPerPage;
        EXPECT_EQ(cells(1, QStringLiteral("lIn_Num")).size(), planned);
        closePreviews();
    }
}

// Continuous paper: 10 lines on 138 mm, one page without blank rows; 351 lines 2309 mm; 352 lines
// capped at 2311 mm with "/ 共 2 页", the page subtotals moved out (style 10 too) and the totals
// over all 352 lines.
TEST_F(RptCStockIn, ContinuousPaper)
{
    PrintChoices c = rows(5);
    c.cbLinkPage = true;
    stockInDoc(QStringLiteral("RK10"), 10);
    PrintInStyle9(c, kInSql, QStringLiteral("RK10"));
    EXPECT_EQ(lengthMm(), 138);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(cells(1, QStringLiteral("lIn_Num")).size(), 10);
    EXPECT_EQ(pages().text(1, "lInPageCount"), QStringLiteral("/ 共 1 页"));
    EXPECT_EQ(pages().text(1, "lTotalSumNumIn"), QStringLiteral("55"));
    closePreviews();

    stockInDoc(QStringLiteral("RKL"), 351);
    PrintInStyle9(c, kInSql, QStringLiteral("RKL"));
    EXPECT_EQ(lengthMm(), 2309);
    EXPECT_FALSE(LastLayout()->Capped);
    closePreviews();

    stockInDoc(QStringLiteral("RKL"), 1, 100 + 351);
    const double total = 351.0 * 352 / 2 + 1;
    for (const InStyleCase& k : {inStyles().at(0), inStyles().at(1)}) {
        k.Builder(c, kInSql, QStringLiteral("RKL"));
        EXPECT_EQ(lengthMm(), 2311) << k.Report;
        EXPECT_TRUE(LastLayout()->Capped);
        EXPECT_EQ(LastLayout()->State.RowsPerPage, 352);
        EXPECT_EQ(LastLayout()->State.BlankRows, 0);
        EXPECT_EQ(pages().text(1, n("lInPageCount", k)), QStringLiteral("/ 共 2 页"));
        for (const char* sub : {"lSumNumIn", "lSumAmtIn"})
            EXPECT_EQ(item(n(sub, k))->Left, -5000) << sub;
        EXPECT_EQ(onPages(n("lTotalSumNumIn", k)).remove(QLatin1Char('|')), TMVarsFormat::FormatNum(total));
        EXPECT_EQ(onPages(n("lTotalSumAmtIn", k)).remove(QLatin1Char('|')), TMVarsFormat::FormatAmt(total * 2.5));
        closePreviews();
    }
}

// An empty document (a number that matches nothing): one page of 5 blank rows in every style,
// every column empty, the name included, with zero totals; on continuous paper none. A refused
// right B1 prints nothing.
TEST_F(RptCStockIn, EmptyDocumentAndRight)
{
    for (const InStyleCase& k : inStyles()) {
        k.Builder(rows(5), kInSql, QStringLiteral("NONE"));
        ASSERT_EQ(pages().count(), 1) << k.Report;
        for (const char* cell : {"lMaterial_Name", "lIn_Num", "lCreate_Addr", "lBatch_No"})
            EXPECT_EQ(cells(1, n(cell, k)), QStringList(5, QString())) << k.Report << cell;
        EXPECT_EQ(pages().text(1, n("lTotalSumNumIn", k)), TMVarsFormat::FormatNum(0.0));
        EXPECT_EQ(pages().text(1, n("lSumAmtIn", k)), TMVarsFormat::FormatAmt(0.0));
        closePreviews();
    }
    PrintChoices c = rows(5);
    c.cbLinkPage = true;
    PrintInStyle10(c, kInSql, QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_TRUE(cells(1, QStringLiteral("lIn_Num_10")).isEmpty());
    closePreviews();

    stockInDoc(QStringLiteral("RK1"), 1);
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B2")}));
    const int made = int(KeptLayouts().size());
    msgs.clear();
    PrintInStyle11(rows(5), kInSql, QStringLiteral("RK1"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
