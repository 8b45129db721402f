// The sales-out members of the delivery layout form (styles 21 to 24 and 29): one builder over a
// member row and its column table, hand-fed rows, cell rules and footer figures.
#include "builders_fixture.h"

#include <QProcess>
#include <QPushButton>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_fh_member.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Shared helpers for the member styles. Each test prints through the entries, then reads the
// newest layout through LastLayout() and pages(), so a check belongs to whichever print ran last.
class RptMember : public BuilderTest {
protected:
    // The default of 17 is the highest row count the print accepts; the lowest is 2. The count
    // goes in as text because the dialog field it stands for holds text, which is how the
    // bad-input test can pass "x".
    static PrintChoices member(int rows = 17)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.eRowCount_Max = QString::number(rows);
        return c;
    }
    static TRpt_FH_F* form() { return TRpt_FH_F::Of(LastLayout()); }
    // Builds the name of an item in one style from the shared base name: "lTel" with 21 gives
    // "lTel_21". The tests bound to a single style write the full name out instead.
    static QString nn(const char* base, int style) { return MemberName(base, style); }
    // Hands back the function that makes the style's description, not the description itself, so
    // callers write memberOf(21)() with a second pair of parentheses. A style without its own case
    // falls through to style 29, so a new style must be added here or its tests would quietly
    // check 29.
    static std::function<TMemberStyle()> memberOf(int style)
    {
        switch (style) {
        case 21: return &OutMember21;
        case 22: return &OutMember22;
        case 23: return &OutMember23;
        case 24: return &OutMember24;
        default: return &OutMember29;
        }
    }
};

// The main road on the saved 35-row sales-out with 17 rows a page: style 21 (241 x 169 mm) and
// style 23 (220 x 237 mm, long names wrapping in their 33 px cells) from the dialog; three pages,
// 16 blank rows on page 3, each footer its page's subtotals, the totals and capital words over all
// rows; then "直接打印 F4" writes the PDF.
TEST_F(RptMember, MainRoad)
{
    SysPara.EditionNo = '1';
    const QString no = savedSalesOut();
    ASSERT_FALSE(no.isEmpty());
    const QString longName = QStringLiteral("复方甘草酸苷片（薄膜衣）十二片装");
    // Changed after the document is saved and before it is printed, so the new name can only reach
    // the page through the goods table. goodsCode counts from 0: code 1 is the goods of the second
    // row, which is why the name is looked for at index 1 below.
    write({QStringLiteral("update aMaterial set Material_Name='%1' where Material_ID='%2'").arg(longName, salesouts::goodsCode(1))});
    struct Case {
        int style;
        const char* name;
        double width, length;
    };
    // Lives for the whole test, so it covers the PDFs of both styles.
    PdfTestFont font;
    for (const Case& k : {Case{21, "样式二十一(提货人)", 241, 169}, Case{23, "样式二十三(换行)", 220, 237}}) {
        SCOPED_TRACE(k.style);
        // Both leftovers of the previous style have to go. An open preview would break the count
        // of one below, and an old PDF would satisfy the check that this style wrote a file.
        closePreviews();
        QFile::remove(pdfFile());
        QString title;
        // The checks run while the dialog is open. A failed ASSERT in here leaves only this
        // lambda, not the test; btnPrint is then not clicked, so the missing PDF stops the test
        // after the dialog closes.
        open(QStringLiteral("出库单"), no, [&](TBeginPrint_F* d) {
            choose(d->eStyleOut, QString::fromUtf8(k.name));
            d->cbMaxPrnRow->setChecked(true);
            d->eRowCount_Max->setCurrentText(QStringLiteral("17"));
            d->btnOK->click();
            ASSERT_NE(LastLayout(), nullptr);
            ASSERT_EQ(previews().size(), 1);
            const TLayoutPrint& p = *LastLayout();
            EXPECT_EQ(p.Report.Def.Name, nn("QuickRepOut", k.style));
            EXPECT_EQ(p.Report.Def.Page.WidthMm, k.width);
            EXPECT_EQ(lengthMm(), k.length);
            ASSERT_EQ(p.Rows.count(), 35);
            ASSERT_EQ(pages().count(), 3);
            const QString num = nn("lPerOut_Num", k.style);
            EXPECT_EQ(pages().texts(1, num).first(), QStringLiteral("36"));
            // 35 rows at 17 a page give 17, 17 and 1, so page 3 has one goods row and 16 blank
            // ones. Blank rows still draw their cells, with empty text, so the list has 17
            // entries.
            const QStringList last = pages().texts(3, num);
            ASSERT_EQ(last.size(), 17);
            EXPECT_FALSE(last.first().isEmpty());
            EXPECT_EQ(last.mid(1), QStringList(16, QString()));
            EXPECT_EQ(pages().texts(3, nn("lMaterial_Name", k.style)).mid(1), QStringList(16, QString()));
            // The expected figures are added up again from the raw rows, not taken from the
            // report, so a subtotal that is not reset between pages, or a total that is, shows up
            // as a difference.
            double all = 0, allNum = 0;
            for (int page = 1; page <= 3; ++page) {
                double rows = 0, amount = 0;
                // Rows count from 0: page 1 covers 0 to 16, page 2 covers 17 to 33, and page 3
                // only 34, because the end is the smaller of 35 and 51.
                for (int r = (page - 1) * 17; r < std::min(35, page * 17); ++r) {
                    rows += p.Rows.number(r, QStringLiteral("PerOut_Num"));
                    amount += p.Rows.number(r, QStringLiteral("CurOut_Amt"));
                }
                all += amount;
                allNum += rows;
                EXPECT_EQ(pages().text(page, nn("lSumNumOut", k.style)), TMVarsFormat::FormatNum(rows)) << page;
                EXPECT_EQ(pages().text(page, nn("lSumAmtOut", k.style)), TMVarsFormat::FormatAmt(amount)) << page;
                EXPECT_EQ(pages().text(page, nn("QRSysData2", k.style)), QStringLiteral("第 %1 页").arg(page));
                EXPECT_EQ(pages().text(page, nn("lOutPageCount", k.style)), QStringLiteral("/ 共 3 页"));
            }
            EXPECT_EQ(pages().text(3, nn("lTotalSumNumOut", k.style)), TMVarsFormat::FormatNum(allNum));
            EXPECT_EQ(pages().text(3, nn("lTotalSumAmtOut", k.style)), TMVarsFormat::FormatAmt(all));
            EXPECT_EQ(pages().text(3, nn("lOutBigAmt", k.style)), TMVarsFormat::MoneyInCapitals(all));
            title = pages().text(1, nn("lTitleOut", k.style));
            // Exactly one occurrence is wanted: the check fails when the shop's name is missing
            // from the title and also when it is put in front twice.
            EXPECT_EQ(title.count(TDBVarUnit::CurComUnit_Name), 1) << qPrintable(title);
            EXPECT_EQ(pages().text(1, nn("lClient_NameOut", k.style)), QStringLiteral("购货单位：") + p.text(QStringLiteral("Client_Name")));
            EXPECT_EQ(pages().text(1, nn("QRLabel152", k.style)), QStringLiteral("商品名称"));
            // The long name on row 2 wraps inside its cell: a rich text of the row's height less 4.
            EXPECT_EQ(pages().texts(1, nn("lMaterial_Name", k.style)).at(1), longName);
            const TReportItem* name = LastLayout()->Report.item(nn("lMaterial_Name", k.style));
            EXPECT_EQ(name->Kind, ItemKind::RichText);
            EXPECT_TRUE(name->WordWrap);
            // The fixed 33 px height is checked for style 23 only; the kind and the wrapping are
            // checked for both styles.
            if (k.style == 23)
                EXPECT_EQ(name->Height, 33);
            writePng(QStringLiteral("style%1").arg(k.style));
            d->btnPrint->click();
        });
        ASSERT_TRUE(QFile::exists(pdfFile()));
        const QString page3 = pdfPageText(3);
        // These strings have no spaces although the labels checked above do ("第 3 页" there, "第3页"
        // here), because they are compared with the text read back from the PDF.
        for (const QString& expected : {QStringLiteral("第3页"), QStringLiteral("/共3页"), QStringLiteral("总计"),
                                        QStringLiteral("本页小计")})
            EXPECT_TRUE(page3.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page3);
    }
}

// One member table: header captions and footer texts, title T1, the salesman rule, the own
// telephone (and fax), the page-count label and the goods-word headings of every member.
TEST_F(RptMember, MemberTable)
{
    // Three lines printed at 5 rows a page leave two blank rows, so the cell checks at the end can
    // look at filled and empty rows on the same page.
    outDoc(QStringLiteral("XS3"), 3);
    write({"update cComUnit set Fax='0571-7777' where ComUnit_ID='01'",
           "update aOutMemo set Co_Seller='赵六', Out_Name='钱七', Check_Man='孙八', Keep_Man='周九', Tel='0571-5555', "
           "Post_Addr='杭州文三路', linkMan_Name='李四' where OutBase_No='XS3'"});
    // Replaces the word in the goods headings: the main road expects "商品名称" where this test
    // expects "药品名称".
    SysPara.GoodsTitle = QStringLiteral("药品");
    const QString date = TMVarsFormat::DateToText(QDate(2026, 12, 14));
    struct Case {
        int style;
        QList<QPair<const char*, QString>> texts;  // label base (+ "_NN") and its text on page 1
        QString seller;                           // the salesman's caption; empty: none
        QString phone;
    };
    const QString client = QStringLiteral("购货单位：仁和药房");
    // An empty seller means the style has no salesman label at all, which differs from having one
    // that is hidden. An empty phone means the company telephone must print as nothing; a null and
    // an empty QString compare equal, so either form passes.
    const QList<Case> cases = {
        {21,
         {{"lPerOut_DateOut", QStringLiteral("开单日期：") + date}, {"lClient_NameOut", client},
          {"lOutBase_NoOut", QStringLiteral("单据编号：XS3")}, {"lInvoice_No", QStringLiteral("票据号：FP01")},
          {"lHandleMan", QStringLiteral("经办人：钱七")}, {"lPickMan", QStringLiteral("提货人：")},
          {"QRLabel152", QStringLiteral("药品名称")}, {"QRLabel153", QStringLiteral("药品规格")}, {"QRLabel36", QStringLiteral("药品编号")}},
         QStringLiteral("业 务 员："), QString()},
        {22,
         {{"lPerOut_DateOut", QStringLiteral("开单日期：") + date}, {"lTel", QStringLiteral("电话：0571-5555")},
          {"lHandleMan", QStringLiteral("制单人：钱七")}, {"lCheck_Man", QStringLiteral("审核人：孙八")},
          {"lKeep_Man", QStringLiteral("库管：周九")}, {"lSignMan", QStringLiteral("签收人：")},
          {"QRLabel152", QStringLiteral("药品名称")}},
         QStringLiteral("业 务 员："), QStringLiteral("公司电话：0571-9999")},
        {23, {{"lOutBase_NoOut", QStringLiteral("单据编号：XS3")}, {"QRLabel152", QStringLiteral("药品名称")}},
         QStringLiteral("业 务 员："), QStringLiteral("公司电话：0571-9999")},
        {24,
         {{"lPerOut_DateOut", QStringLiteral("开票日期：") + date}, {"lClient_NameOut", client},
          {"lTel", QStringLiteral("电话：0571-5555")}, {"lPayee", QStringLiteral("收款员：")}, {"lSender", QStringLiteral("发货员：")},
          {"lCheck_Man", QStringLiteral("复核员：孙八")}, {"lHandleMan", QStringLiteral("经办人：钱七")},
          {"QRLabel36", QStringLiteral("药品编号")}, {"QRLabel152", QStringLiteral("药品名称")}},
         QString(), QString()},
        {29,
         {{"lPerOut_DateOut", QStringLiteral("发货日期：") + date}, {"lPost_Addr", QStringLiteral("地址：杭州文三路")}, {"llinkMan_Name", QStringLiteral("联系人：李四")},
          {"lKeep_Man", QStringLiteral("制单人：钱七 库管：周九")}, {"lCheck_Man", QStringLiteral("审核人：孙八")},
          {"lDeliver", QStringLiteral("配送人：")}, {"lSignMan", QStringLiteral("签收人：")}, {"lRemarkCaption", QStringLiteral("备注")},
          {"QRLabel152", QStringLiteral("药品名称")}},
         QStringLiteral("业务员："), QStringLiteral("公司电话：0571-9999 传真：0571-7777")},
    };
    struct SellerCase {
        const char* viewSeller;
        bool hide;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        // The label shows only when the system parameter is "Y" and the dialog does not hide it,
        // so only the first pair shows it. The pair printed last matters too: the text, title and
        // cell checks after this loop read that layout, with the salesman hidden.
        for (const SellerCase& sc : {SellerCase{"Y", false}, SellerCase{"Y", true}, SellerCase{"N", false}}) {
            SysPara.ViewSeller = QString::fromLatin1(sc.viewSeller);
            PrintChoices c = member(5);
            c.cbHideRptSeller = sc.hide;
            PrintMember(memberOf(k.style)(), c, QStringLiteral("XS3"));
            ASSERT_NE(form(), nullptr);
            const TReportItem* seller = LastLayout()->Report.item(nn("lCo_Seller", k.style));
            // A style without a salesman label must not create the item. The others must keep it
            // in every combination, because hiding only moves it.
            if (k.seller.isEmpty()) {
                EXPECT_EQ(seller, nullptr);
            } else {
                ASSERT_NE(seller, nullptr);
                const bool shown = sc.viewSeller == QLatin1String("Y") && !sc.hide;
                // A hidden salesman label goes to -1000, not to the -5000 used for other labels
                // moved off the page. Comparing two booleans tests both directions: hidden means
                // exactly -1000, shown means anything else.
                EXPECT_EQ(seller->Left == -1000, !shown) << sc.viewSeller << sc.hide;
                if (shown)
                    EXPECT_EQ(pages().text(1, nn("lCo_Seller", k.style)), k.seller + QStringLiteral("赵六"));
            }
            closePreviews();
        }
        for (const auto& [label, text] : k.texts)
            EXPECT_EQ(pages().text(1, nn(label, k.style)), text) << label;
        EXPECT_EQ(pages().text(1, nn("lComTel", k.style)), k.phone);
        EXPECT_EQ(pages().text(1, nn("lTitleOut", k.style)), TDBVarUnit::CurComUnit_Name + QStringLiteral("销售清单"));
        EXPECT_EQ(pages().text(1, nn("lOutPageCount", k.style)), QStringLiteral("/ 共 1 页"));
        EXPECT_EQ(pages().text(1, nn("QRSysData2", k.style)), QStringLiteral("第 1 页"));
        // Goods rows fill every cell (the line number and 合格 included); blank rows empty them.
        const TMemberStyle s = memberOf(k.style)();
        // The column table drives the check, so a column added to a style is covered without a
        // change here. col.Cell already carries the style suffix and must not go through nn()
        // again.
        for (const TMemberColumn& col : s.Cols) {
            const QStringList cells = pages().texts(1, col.Cell);
            ASSERT_EQ(cells.size(), 5) << qPrintable(col.Cell);
            EXPECT_EQ(cells.mid(3), (QStringList{QString(), QString()})) << qPrintable(col.Cell);
            if (col.Cell.startsWith(QLatin1String("lRowNo")))
                EXPECT_EQ(cells.mid(0, 3), (QStringList{"1", "2", "3"}));
            if (col.Cell.startsWith(QLatin1String("lQuality")))
                EXPECT_EQ(cells.mid(0, 3), QStringList(3, QStringLiteral("合格")));
        }
        EXPECT_EQ(pages().texts(1, nn("lBatch_No", k.style)).mid(0, 3), (QStringList{"P1", "P2", "P3"}));
        writePng(QStringLiteral("style%1-table").arg(k.style));
    }
}

// Every entry of each member's length table keeps its length and page 1 holds its rows; style 29's
// pages of 2 and 4 rows (1.94 and 0.31 px short) shorten the page footer to 122 and 123 px. A count
// without an entry keeps the design length and plans the rows it holds.
TEST_F(RptMember, LengthTablesFit)
{
    // With 40 lines page 1 is full of goods even at 17 rows, so its row count does not depend on
    // blank filler rows.
    outDoc(QStringLiteral("XS40"), 40);
    for (int style : {21, 22, 23, 24, 29}) {
        const TMemberStyle s = memberOf(style)();
        for (int n = 2; n <= 17; ++n) {
            PrintMember(s, member(n), QStringLiteral("XS40"));
            // The table decides which rule applies. With an entry the paper takes the length
            // listed for n and must hold exactly n rows; without one the design length stays and
            // the rows may be fewer than asked for.
            const bool entry = s.Lengths.contains(n);
            EXPECT_EQ(lengthMm(), entry ? s.Lengths.value(n) : s.LengthMm) << style << " " << n;
            const double foot = LastLayout()->Report.band(s.name("PageFooterBand"))->Height;
            if (entry) {
                EXPECT_EQ(form()->RowsPerPage, n) << style << " " << n;
                EXPECT_EQ(pages().texts(1, s.name("lPerOut_Num")).size(), n) << style << " " << n;
                // Both values agree with a 124 px footer that gives up the shortage rounded up to
                // whole pixels: 1.94 px costs 2 and leaves 122, 0.31 px costs 1 and leaves 123.
                // Every other entry keeps the full footer height.
                const double cut = style == 29 && n == 2 ? 122 : style == 29 && n == 4 ? 123 : s.FootPx;
                EXPECT_EQ(foot, cut) << style << " " << n;
            } else {
                // The expected count comes from the shared fitting function, so this checks that
                // the form uses its result with the style's own heights, not the arithmetic inside
                // it.
                const TPageFit fit = fitPerPage(n, s.LengthMm, 2, 2, s.HeadPx, s.DetailPx, s.FootPx);
                EXPECT_EQ(form()->RowsPerPage, fit.Rows) << style << " " << n;
            }
            closePreviews();
        }
    }
    // The loop compares the tables only with what they themselves say, so a wrong entry would pass
    // there. These literals pin a few entries down.
    EXPECT_EQ(OutMember21().Lengths.value(17), 169);
    EXPECT_EQ(OutMember22().Lengths.value(14), 153);
    EXPECT_EQ(OutMember24().Lengths, OutMember23().Lengths);
    EXPECT_EQ(OutMember29().Lengths.value(3), 92);
}

// Style 21's options: the ticket number hidden; the customer's address and telephone both ways;
// the approval number moved to the last column; "编  号" and SelfDef_No on style 21 only.
TEST_F(RptMember, Style21Options)
{
    outDoc(QStringLiteral("XS3"), 3);
    write({"update aOutMemo set Tel='0571-5555', Post_Addr='杭州文三路' where OutBase_No='XS3'"});
    PrintChoices c = member(5);
    PrintOutStyle21(c, QString(), QStringLiteral("XS3"));
    TReport* r = &LastLayout()->Report;
    // r is captured by reference, so after each print it is enough to point r at the new report;
    // left() then reads the new layout. Without that reassignment the checks would go on reading
    // the earlier one.
    auto left = [&](const char* name) { return r->item(QString::fromLatin1(name))->Left; };
    EXPECT_GT(left("lInvoice_No_21"), 0);
    EXPECT_EQ(left("lTel_21"), -5000);
    EXPECT_EQ(left("lPost_Addr_21"), -5000);
    // With the customer's address and telephone off, the customer's name takes the height of
    // Head[5]; with them on, as checked further down, it moves to that of Head[2].
    EXPECT_EQ(r->item(QStringLiteral("lClient_NameOut_21"))->Top, OutMember21().Head[5].Top);
    EXPECT_EQ(left("lClient_NameOut_21"), 2);
    EXPECT_EQ(left("lBatch_No_21"), 705);
    EXPECT_EQ(left("lRuleH777_21"), 776);
    closePreviews();

    // Three independent options go on in one print, since each touches different labels: the
    // ticket number, the customer lines, and the order of the last columns.
    c.cbHideOutNo = true;
    c.cbViewClientAddrTel = true;
    c.cbAuthorNoEnd = true;
    PrintOutStyle21(c, QString(), QStringLiteral("XS3"));
    r = &LastLayout()->Report;
    EXPECT_EQ(left("lInvoice_No_21"), -5000);
    EXPECT_EQ(pages().text(1, "lTel_21"), QStringLiteral("客户电话：0571-5555"));
    EXPECT_EQ(pages().text(1, "lPost_Addr_21"), QStringLiteral("客户地址：杭州文三路"));
    EXPECT_EQ(r->item(QStringLiteral("lClient_NameOut_21"))->Top, OutMember21().Head[2].Top);
    // The approval number and the last columns change places: the batch number leaves 705 for 222,
    // the valid date takes 705, and the approval number goes last at 752. The rule before it moves
    // left from 776 to 750, which makes room for the 78 px cell. Headings and rules have to move
    // along with their cells.
    const QList<QPair<const char*, double>> moved = {
        {"lBatch_No_21", 222},      {"lHead_lBatch_No_21", 245}, {"lValid_Date_21", 705}, {"lHead_lValid_Date_21", 703},
        {"lRuleH777_21", 750},      {"lRuleD777_21", 750},       {"lAuthorize_No_21", 752}, {"lHead_lAuthorize_No_21", 766}};
    for (const auto& [name, at] : moved)
        EXPECT_EQ(left(name), at) << name;
    EXPECT_EQ(r->item(QStringLiteral("lAuthorize_No_21"))->Width, 78);
    EXPECT_EQ(pages().texts(1, "lAuthorize_No_21").first(), QString());  // outDoc's goods carry none
    EXPECT_EQ(pages().texts(1, "lBatch_No_21").first(), QStringLiteral("P1"));
    closePreviews();

    // Stays set for the prints that follow. Style 24 must ignore it and still show "商品编号" and M1.
    // The fresh member(5) leaves out the options switched on above.
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    PrintOutStyle21(member(5), QString(), QStringLiteral("XS3"));
    EXPECT_EQ(pages().text(1, "QRLabel36_21"), QStringLiteral("编  号"));
    EXPECT_EQ(pages().texts(1, "lMaterial_ID_21").mid(0, 2), (QStringList{"ZD1", "ZD2"}));
    closePreviews();
    PrintOutStyle24(member(5), QString(), QStringLiteral("XS3"));
    EXPECT_EQ(pages().text(1, "QRLabel36_24"), QStringLiteral("商品编号"));
    EXPECT_EQ(pages().texts(1, "lMaterial_ID_24").first(), QStringLiteral("M1"));
    closePreviews();
    PrintOutStyle22(member(5), QString(), QStringLiteral("XS3"));
    EXPECT_EQ(pages().texts(1, "lRowNo_22").first(), QStringLiteral("1"));
}

// Shrinking on styles 21 and 22, counted in GBK bytes with the trailing CR-LF: on 21 a name of 10
// Chinese characters prints at 9 pt, 11 at 7 pt; on 22 (limit 16) 6 characters 9 pt, 7 at 7 pt. The
// valid date is 9 pt on every row; the wrapping styles keep the design size.
TEST_F(RptMember, ShrinkByGbkBytes)
{
    outDoc(QStringLiteral("XS4"), 4);
    write({"update aMaterial set Material_Name='一二三四五六七八九十' where Material_ID='M1'",
           "update aMaterial set Material_Name='一二三四五六七八九十一' where Material_ID='M2'",
           "update aMaterial set Material_Name='一二三四五六' where Material_ID='M3'",
           "update aMaterial set Material_Name='一二三四五六七' where Material_ID='M4'"});
    // Ten characters of 2 bytes each plus 2 bytes for the line break make 22.
    EXPECT_EQ(RichTextBytes(QStringLiteral("一二三四五六七八九十")), 22);
    struct Case {
        int style;
        QList<double> sizes;
    };
    // The four names count 22, 24, 14 and 16 bytes. Style 21 keeps 9 pt at 22 and shrinks at 24;
    // style 22 keeps it at 14 and shrinks from 16 on, so rows 1, 2 and 4 go to 7 pt. Style 23
    // wraps and stays at 9 throughout.
    for (const Case& k : {Case{21, {9, 7, 9, 9}}, Case{22, {7, 7, 9, 7}}, Case{23, {9, 9, 9, 9}}}) {
        PrintMember(memberOf(k.style)(), member(5), QStringLiteral("XS4"));
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(fontOf(1, nn("lMaterial_Name", k.style), row), k.sizes[row]) << k.style << " " << row;
            if (k.style != 23)
                EXPECT_EQ(fontOf(1, nn("lValid_Date", k.style), row), 9) << k.style << " " << row;
        }
        closePreviews();
    }
}

// Continuous paper in style 21: 10 lines 137 mm on one page; 351 lines 2308 mm; 352 capped at
// 2311 mm with the page count 2, the subtotals out and the totals over all 352 lines.
TEST_F(RptMember, ContinuousPaper)
{
    // Saved once at full size; each case below cuts its document out of these lines.
    outDoc(QStringLiteral("CP352"), 352);
    struct Case {
        int lines;
        int length, pageCount;
        bool capped;
    };
    for (const Case& k : {Case{10, 137, 1, false}, Case{351, 2308, 1, false}, Case{352, 2311, 2, true}}) {
        write({QStringLiteral("update aOutMemo set OutBase_No='CP%1' where OutBase_No like 'CP%' and RowNo<=%1").arg(k.lines),
               QStringLiteral("update aOutMemo set OutBase_No='CPREST' where OutBase_No like 'CP%' and RowNo>%1").arg(k.lines)});
        PrintChoices c = member(0);
        // With continuous paper on, the row count of 0 is not refused; the rows per page become
        // the number of lines.
        c.cbLinkPage = true;
        PrintOutStyle21(c, QString(), QStringLiteral("CP%1").arg(k.lines));
        ASSERT_NE(form(), nullptr) << k.lines;
        // From 10 to 351 lines the paper grows by 2171 mm, about 6.37 mm a line. One more line
        // would need some 2314 mm, which is over the 2311 mm cap.
        EXPECT_EQ(lengthMm(), k.length) << k.lines;
        EXPECT_EQ(form()->PageCount, k.pageCount) << k.lines;
        EXPECT_EQ(form()->RowsPerPage, k.lines) << k.lines;
        EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lSumNumOut_21"))->Left == -5000, k.capped) << k.lines;
        EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lSumAmtOut_21"))->Left == -5000, k.capped) << k.lines;
        EXPECT_EQ(pages().text(1, "lOutPageCount_21"), QStringLiteral("/ 共 %1 页").arg(k.pageCount));
        // Quantities run 1, 2, 3 and so on, so they add up to n(n+1)/2: 55 for 10 lines and 62128
        // for 352. The amount total is twice that, 110 and 124256.
        const double num = double(k.lines) * (k.lines + 1) / 2;
        // Read from the report item instead of a page, so the check does not depend on which page
        // the footer landed on.
        EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lTotalSumNumOut_21"))->Text, TMVarsFormat::FormatNum(num));
        EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lTotalSumAmtOut_21"))->Text, TMVarsFormat::FormatAmt(2 * num));
        if (k.lines == 10) {
            EXPECT_EQ(pages().count(), 1);
            EXPECT_EQ(pages().texts(1, "lPerOut_Num_21").size(), 10);
        }
        closePreviews();
    }
}

// Without prices every member keeps its quantities and empties prices, amounts, their subtotal and
// total and the capital words. A document of service items only prints one page of blank rows,
// the quantity total 0 and "零元整".
TEST_F(RptMember, NonePriceAndEmptyDocument)
{
    outDoc(QStringLiteral("XS2"), 2);
    write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW001', '送货服务', '01', 'Y')"});
    // The only line is 2 pieces of the service item, yet the quantity total is expected to be 0:
    // service items are left out of the printed rows, and the document still prints a page.
    salesOutDoc(QStringLiteral("XSFW"), {{"FW001", 2, 5}}, 700);
    for (int style : {21, 22, 23, 24, 29}) {
        SCOPED_TRACE(style);
        // A global switch, so it is set for the first print of each style and cleared before the
        // second. Left on, it would empty the capital words and "零元整" could not appear.
        PrnInfor.NonePrice = true;
        PrintMember(memberOf(style)(), member(5), QStringLiteral("XS2"));
        // Joining the texts covers row cells and footer labels alike: a single price left in any
        // row makes the result non-empty.
        for (const char* amount : {"lOut_UnitPrice", "lCurOut_Amt", "lSumAmtOut", "lTotalSumAmtOut", "lOutBigAmt"})
            EXPECT_EQ(pages().texts(1, nn(amount, style)).join(QString()), QString()) << amount;
        EXPECT_EQ(pages().texts(1, nn("lPerOut_Num", style)).mid(0, 2), (QStringList{"1", "2"}));
        // Quantities 1 and 2 fit on one page, so the page subtotal and the document total are both
        // 3.
        EXPECT_EQ(pages().text(1, nn("lSumNumOut", style)), QStringLiteral("3"));
        EXPECT_EQ(pages().text(1, nn("lTotalSumNumOut", style)), QStringLiteral("3"));
        closePreviews();

        PrnInfor.NonePrice = false;
        PrintMember(memberOf(style)(), member(10), QStringLiteral("XSFW"));
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(pages().count(), 1);
        EXPECT_EQ(pages().texts(1, nn("lPerOut_Num", style)), QStringList(10, QString()));
        EXPECT_EQ(pages().text(1, nn("lTotalSumNumOut", style)), TMVarsFormat::FormatNum(0.0));
        EXPECT_EQ(pages().text(1, nn("lOutBigAmt", style)), QStringLiteral("零元整"));
        closePreviews();
    }
}

// A refused right shows only its message; a rows value outside 2 to 17 stops with the frame's
// message; a missing logo draws nothing.
TEST_F(RptMember, BadInput)
{
    outDoc(QStringLiteral("XS2"), 2);
    const int made = int(KeptLayouts().size());
    // 1 and 18 lie just outside the accepted range, and text that is not a number gets the same
    // message. The exact list also proves that the message appears once.
    for (const char* rows : {"1", "18", "x"}) {
        msgs.clear();
        PrintChoices c = member(5);
        c.eRowCount_Max = QString::fromLatin1(rows);
        PrintOutStyle23(c, QString(), QStringLiteral("XS2"));
        EXPECT_EQ(msgs.texts(), (QStringList{"每页最大行数应在2到17之间，请重新设置！"})) << rows;
    }
    // One comparison after the loop covers all three values: none of them may have left a layout
    // behind.
    EXPECT_EQ(int(KeptLayouts().size()), made);
    PrintChoices logo = member(5);
    // The file does not exist. The logo item must then not be created at all, while the document
    // still prints its page.
    logo.eRptLogoPath = tmp.filePath(QStringLiteral("none.png"));
    PrintOutStyle29(logo, QString(), QStringLiteral("XS2"));
    EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("RptLogo")), nullptr);
    EXPECT_EQ(pages().count(), 1);
    closePreviews();

    // Comes last because the operator stays set, and the prints above need one who is not refused.
    // The previews were closed just before, so the final check would notice one opened by the
    // refused print.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    const int before = int(KeptLayouts().size());
    msgs.clear();
    PrintOutStyle21(member(5), QString(), QStringLiteral("XS2"));
    EXPECT_EQ(int(KeptLayouts().size()), before);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
