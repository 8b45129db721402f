// Sales-out styles 8 (permit numbers) and 11 (the OTC flag) on the delivery layout form: the page
// plans and their lengths, the hide options of style 8, the per-row fonts and the OTC column.
#include "builders_fixture.h"

#include <QPushButton>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_fh_permit.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptFHPermit : public BuilderTest {
protected:
    // The numbered sales-out lines, supplier S1 with its permit number.
    void outDoc(const QString& no, int lines)
    {
        BuilderTest::outDoc(no, lines);
        write({QStringLiteral("update cSupplierCom set Permit_No='浙许123' where SupplierCom_ID='S1'"),
               QStringLiteral("update aOutMemo set Supplier_Com='S1' where OutBase_No='%1'").arg(no)});
    }
    static PrintChoices bill(int rows = 17, bool lessPaper = false) { return pagedBill(rows, lessPaper); }
    static void print(bool odc, const PrintChoices& c, const QString& no)
    {
        if (odc)
            PrintOutStyle11(c, QString(), no);
        else
            PrintOutStyle8(c, QString(), no);
    }
    static TRpt_FH_F* form() { return TRpt_FH_F::Of(LastLayout()); }
    static TReportItem* item(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name)); }
};

// Paper saving keeps the designed length with the fixed rows: style 8 with 23 lines gives 3 pages
// of 11 rows, the last with 1 line and 10 blank rows; each footer sums its own page.
TEST_F(RptFHPermit, PaperSavingPagesAndSums)
{
    outDoc(QStringLiteral("XS23"), 23);
    struct Case {
        bool odc;
        const char *qty, *sumNum, *sumAmt, *pageNo, *countLabel, *total, *big;
        double length;
        int rows, pageCount;
    };
    for (const Case& k : {Case{false, "lPerOut_Num", "lSumNumOut3", "lSumAmtOut3", "QRSysData1", "lOutPageCount3",
                               "lTotalSumAmtOut3", "lOutBigAmt3", 140, 11, 3},
                          Case{true, "ODCPerOut_Num", "lSumNumODC", "lSumAmtODC", "QRSysData3", "lOutPageCountODC",
                               "lTotalSumAmtODC", "lOutBigAmtODC", 96.4, 5, 5}}) {
        print(k.odc, bill(17, true), QStringLiteral("XS23"));
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(lengthMm(), k.length);
        EXPECT_EQ(form()->RowsPerPage, k.rows);
        ASSERT_EQ(pages().count(), k.pageCount);
        const QStringList last = pages().texts(k.pageCount, k.qty);
        ASSERT_EQ(last.size(), k.rows);
        const int onLast = 23 - (k.pageCount - 1) * k.rows;
        EXPECT_EQ(last.mid(onLast), QStringList(k.rows - onLast, QString())) << k.odc;
        EXPECT_EQ(last.at(onLast - 1), QStringLiteral("23"));
        for (int page = 1; page <= k.pageCount; ++page) {
            double sum = 0;
            for (int line = (page - 1) * k.rows + 1; line <= std::min(23, page * k.rows); ++line)
                sum += line;
            EXPECT_EQ(pages().text(page, k.sumNum), TMVarsFormat::FormatNum(sum)) << page;
            EXPECT_EQ(pages().text(page, k.sumAmt), TMVarsFormat::FormatAmt(2 * sum)) << page;
            EXPECT_EQ(pages().text(page, k.pageNo), QStringLiteral("第 %1 页").arg(page));
            EXPECT_EQ(pages().text(page, k.countLabel), QStringLiteral("/ 共 %1 页").arg(k.pageCount));
        }
        EXPECT_EQ(pages().text(k.pageCount, k.total), TMVarsFormat::FormatAmt(552));
        EXPECT_EQ(pages().text(k.pageCount, k.big), TMVarsFormat::MoneyInCapitals(552));
        writePng(k.odc ? QStringLiteral("style11-saving") : QStringLiteral("style8-saving"));
        closePreviews();
    }
}

// Every entry of both length tables keeps its length with its rows; a count without an entry
// keeps the designed length and plans the rows it holds. Breaks as planned over 40 lines.
TEST_F(RptFHPermit, FitOfLengthsAndPlans)
{
    outDoc(QStringLiteral("XS40"), 40);
    for (bool odc : {false, true}) {
        const double design = odc ? 96.4 : 140;
        const int holds = PermitBillSavingRows(odc);
        QStringList cut;
        for (int n = 2; n <= 17; ++n) {
            print(odc, bill(n), QStringLiteral("XS40"));
            const bool entry = PermitBillLengths(odc).contains(n);
            EXPECT_EQ(lengthMm(), entry ? PermitBillLengths(odc).value(n) : design) << odc << " " << n;
            const int rows = entry ? n : std::min(n, holds);
            EXPECT_EQ(form()->RowsPerPage, rows) << odc << " " << n;
            EXPECT_EQ(pages().count(), (40 + rows - 1) / rows) << n;
            EXPECT_EQ(pages().texts(1, odc ? "ODCPerOut_Num" : "lPerOut_Num").size(), rows) << n;
            EXPECT_EQ(pages().texts(2, odc ? "ODCPerOut_Num" : "lPerOut_Num").first(), QString::number(rows + 1)) << n;
            EXPECT_EQ(LastLayout()->Report.band(odc ? QStringLiteral("QRBand4") : QStringLiteral("QRBand1"))->Height, 81) << n;
            if (rows != n)
                cut << QStringLiteral("%1→%2").arg(n).arg(rows);
            closePreviews();
        }
        EXPECT_EQ(cut.join(QLatin1Char(' ')), odc ? QStringLiteral("9→5 11→5 12→5 13→5 14→5 15→5 16→5")
                                                  : QStringLiteral("12→11 13→11 14→11 15→11 16→11"));
        RecordProperty(odc ? "style 11 plans cut" : "style 8 plans cut", cut.join(QLatin1Char(' ')).toStdString());
    }
    // Continuous paper: one page holding every line, style 8's subtotal caption at the band's top.
    PrintChoices c = bill();
    c.cbMaxPrnRow = false;
    c.cbLinkPage = true;
    PrintOutStyle8(c, QString(), QStringLiteral("XS40"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(form()->RowsPerPage, 40);
    EXPECT_EQ(item("QRLabel8")->Top, 0);
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut3"), TMVarsFormat::FormatNum(820.0));
}

// Style 8's hide options move the remark and permit columns out and close up the others.
TEST_F(RptFHPermit, HideOptions)
{
    outDoc(QStringLiteral("XS3"), 3);
    PrintOutStyle8(bill(5), QString(), QStringLiteral("XS3"));
    QHash<QString, double> at;
    for (const char* name : {"QRLabel55", "lPermit_No", "QRLabel59", "lCreate_Addr", "QRLabel60", "lBatch_No", "QRLabel63",
                             "lAuthorize_No"})
        at.insert(QString::fromLatin1(name), item(name)->Left);
    EXPECT_EQ(pages().texts(1, "lPermit_No").first(), QStringLiteral("浙许123"));
    EXPECT_TRUE(op(1, "QRLabel56")->Drawn);
    closePreviews();
    struct Case {
        bool remark, permit;
    };
    for (const Case& k : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        PrintChoices c = bill(5);
        c.cbHideRptRemark = k.remark;
        c.cbHideRptAuthorizeNo = k.permit;
        PrintOutStyle8(c, QString(), QStringLiteral("XS3"));
        EXPECT_EQ(op(1, "QRLabel56")->Drawn, !k.remark);
        EXPECT_EQ(op(1, "QRShapeAuthorizeH")->Drawn, !k.remark);
        EXPECT_EQ(op(1, "QRShapeAuthorizeD")->Drawn, !k.remark);
        for (const char* gone : {"QRLabel55", "lPermit_No", "QRShapePermitH", "QRShapePermitD"})
            EXPECT_EQ(op(1, QString::fromLatin1(gone))->Drawn, !k.permit) << gone;
        const double shift = k.permit ? -40 : 0;
        EXPECT_EQ(item("QRLabel63")->Left, at["QRLabel63"] + (k.remark ? 40 : 0) + shift);
        EXPECT_EQ(item("lAuthorize_No")->Left, at["lAuthorize_No"] + shift);
        EXPECT_EQ(item("lBatch_No")->Left, at["lBatch_No"] + shift);
        if (k.permit) {
            EXPECT_EQ(item("QRLabel59")->Left, at["QRLabel55"] + 30);
            EXPECT_EQ(item("lCreate_Addr")->Left, at["lPermit_No"]);
            EXPECT_EQ(item("QRShapeMakerD")->Left, item("lBatch_No")->Left - 2);
            EXPECT_EQ(item("QRShapeBatchH")->Left, item("lAuthorize_No")->Left - 2);
            EXPECT_EQ(pages().texts(1, "lCreate_Addr").first(), QStringLiteral("产地1"));
        }
        closePreviews();
    }
}

// Per-row fonts: a 24-byte name at 10 pt on its row only; style 8's approval number at 11, 9 or
// 8 pt by its length; style 11's common name and approval number at 10 pt when long. Values:
// amounts with thousands separators, the remark column empty, the captions of the header.
TEST_F(RptFHPermit, FontsValuesAndCaptions)
{
    salesOutDoc(QStringLiteral("XS3"), {{"M1", 1, 1234.5}, {"M2", 1, 2}, {"M3", 1, 2}});
    write({"update aMaterial set Material_Name='一二三四五六七八九十甲乙', Authorize_No='国药准字H12', "
           "Gen_Name='通用名称长的' where Material_ID='M1'",
           "update aMaterial set Authorize_No='123456789', Gen_Name='短名' where Material_ID='M2'",
           "update aMaterial set Authorize_No='国药准字H1234567' where Material_ID='M3'"});
    EXPECT_EQ(gbk::byteLength(QStringLiteral("一二三四五六七八九十甲乙")), 24);
    PrintOutStyle8(bill(5), QString(), QStringLiteral("XS3"));
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name"), 0), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name"), 1), 11);
    // 11 bytes, 9 bytes, 16 bytes.
    EXPECT_EQ(fontOf(1, QStringLiteral("lAuthorize_No"), 0), 9);
    EXPECT_EQ(fontOf(1, QStringLiteral("lAuthorize_No"), 1), 11);
    EXPECT_EQ(fontOf(1, QStringLiteral("lAuthorize_No"), 2), 8);
    EXPECT_EQ(pages().texts(1, "lCurOut_Amt").first(), QStringLiteral("1,234.50"));
    EXPECT_EQ(pages().texts(1, "lOut_UnitPrice").first(), QStringLiteral("1,234.50"));
    EXPECT_EQ(pages().text(1, "QRLabel56"), QStringLiteral("备注"));
    EXPECT_EQ(pages().text(1, "QRLabel26"), QStringLiteral("商品编号"));
    EXPECT_EQ(pages().text(1, "QRLabel27"), QStringLiteral("商品名称"));
    EXPECT_EQ(pages().text(1, "lClient_NameOut3"), QStringLiteral("购货单位：仁和药房"));
    EXPECT_EQ(pages().text(1, "lClient_ID3"), QStringLiteral("购货单位编号：C1"));
    EXPECT_EQ(pages().text(1, "lPost_Addr3"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(pages().text(1, "lTel3"), QStringLiteral("电话：0571-9999"));
    EXPECT_EQ(pages().text(1, "lRptManOut3"), QStringLiteral("开票员：张三"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut3"), QStringLiteral("单据编号：XS3"));
    EXPECT_FALSE(op(1, "lCo_Seller3")->Drawn);
    const QString title = pages().text(1, "lTitleOut3");
    EXPECT_TRUE(title.endsWith(QStringLiteral("销售清单")) && title.count(TDBVarUnit::CurComUnit_Name) == 1) << qPrintable(title);
    writePng(QStringLiteral("style8"));
    closePreviews();

    SysPara.ViewSeller = QStringLiteral("Y");
    write({"update aOutMemo set Co_Seller='钱七' where OutBase_No='XS3'"});
    PrintOutStyle11(bill(5), QString(), QStringLiteral("XS3"));
    EXPECT_EQ(pages().text(1, "lCo_SellerODC"), QStringLiteral("业 务 员：钱七"));
    EXPECT_EQ(fontOf(1, QStringLiteral("ODCMaterial_Name"), 0), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("ODCGen_Name"), 0), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("ODCGen_Name"), 1), 11);
    EXPECT_EQ(fontOf(1, QStringLiteral("ODCAuthorize_No"), 0), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("ODCAuthorize_No"), 1), 10);
    EXPECT_EQ(pages().text(1, "QRLabel81"), QStringLiteral("商品名称"));
    EXPECT_EQ(pages().text(1, "QRLabel82"), QStringLiteral("商品规格"));
    closePreviews();

    // Without prices every price and amount is empty, never a quantity.
    PrnInfor.NonePrice = true;
    PrintOutStyle11(bill(5), QString(), QStringLiteral("XS3"));
    for (const char* amount : {"ODCOut_UnitPrice", "ODCRefPrice", "ODCCurOut_Amt", "lSumAmtODC", "lTotalSumAmtODC", "lOutBigAmtODC"})
        EXPECT_EQ(pages().texts(1, amount).join(QString()), QString()) << amount;
    EXPECT_EQ(pages().text(1, "lTotalSumNumODC"), QStringLiteral("3"));
}

// Style 11 with self-defined goods numbers: the number column shows SelfDef_No and the OTC column
// still each line's goods flag as the goods view gives it; through the print dialog.
TEST_F(RptFHPermit, OtcFlagUnderSelfDefNo)
{
    salesOutDoc(QStringLiteral("XS4"), {{"M1", 1, 2}, {"M2", 2, 2}, {"M3", 3, 2}});
    write({"update aMaterial set IsODC='Y' where Material_ID='M1'", "update aMaterial set IsODC='N' where Material_ID='M2'",
           "update aMaterial set Gen_Name='通用一' where Material_ID='M1'"});
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    const char edition = SysPara.EditionNo;
    SysPara.EditionNo = '5';
    open(QStringLiteral("出库单"), QStringLiteral("XS4"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式十一(OTC)"));
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("5"));
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRep_ODC"));
        EXPECT_EQ(lengthMm(), 99);
        EXPECT_EQ(pages().texts(1, "ODCMaterial_ID").mid(0, 3), (QStringList{"ZD1", "ZD2", "ZD3"}));
        EXPECT_EQ(pages().texts(1, "ODCIsODC").mid(0, 4), (QStringList{"是", "否", "否", ""}));
        EXPECT_EQ(pages().texts(1, "ODCGen_Name").first(), QStringLiteral("通用一"));
        EXPECT_EQ(pages().text(1, "QRLabel80"), QStringLiteral("编  号"));
        EXPECT_EQ(pages().text(1, "QRLabel98"), QStringLiteral("商品名"));
        writePng(QStringLiteral("style11"));
    });
    SysPara.PrnSelfDefNo = QStringLiteral("N");
    SysPara.EditionNo = edition;
}

// An empty sales-out prints one page of blank ruled rows with zero totals; rows outside 2-17 stop
// with the message before anything is made (not in paper-saving mode, which has its own rows).
TEST_F(RptFHPermit, EmptyAndRefused)
{
    PrintOutStyle8(bill(17), QString(), QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "lPerOut_Num"), QStringList(17, QString()));
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut3"), TMVarsFormat::FormatNum(0.0));
    closePreviews();
    const int made = int(KeptLayouts().size());
    msgs.clear();
    PrintOutStyle11(bill(18), QString(), QStringLiteral("NONE"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.last(), QStringLiteral("每页最大行数应在2到17之间，请重新设置！"));
    PrintOutStyle11(bill(18, true), QString(), QStringLiteral("NONE"));
    EXPECT_EQ(int(KeptLayouts().size()), made + 1);
    EXPECT_EQ(pages().texts(1, "ODCPerOut_Num").size(), 5);
}

} // namespace PRADOMI_TEST_FILE
