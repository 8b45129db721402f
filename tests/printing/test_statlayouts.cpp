// The report centre's statistics layouts as their openers show them: page, title, headings with the
// goods word, the columns' print rules and masks, the summary, the page footer and the preview each
// asks for, over fixture rows rendered into prepared pages; the fit thresholds, the zero patterns,
// "批发价" under JobPriceSale and the rankings without freight as tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QGraphicsView>
#include <QPrintPreviewWidget>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstat1_f.h"
#include "printing/builders/trptstat2_f.h"
#include "printing/builders/trptstat3_f.h"
#include "printing/builders/trptstat4_f.h"
#include "printing/builders/trptstat_f.h"
#include "printing/builders/trptstatseller_f.h"
#include "printing/preview/tpreview_f.h"
#include "printing_fixture.h"
#include "support/hookstub.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

using SpecFn = TStatLayoutSpec (*)();

// The goods word, the price mode and the two operator rights are globals that the layouts read, so
// each test starts from the values set in SetUp. A typical test builds a declaration, makes rows
// for its fields with rowsFor, opens it with show and then reads the prepared pages by item name.
class StatLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.JobPriceSale = QStringLiteral("N");
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
    }
    // Tests switch the rights off halfway, and a failing ASSERT leaves a test before it can switch
    // them on again, so they are put back here.
    void TearDown() override { CurOperator.Power_P1 = CurOperator.Power_P2 = true; }

    // A value for each field as the report centre's statements deliver them.
    static QVariant fixtureValue(const QString& f)
    {
        // Exact names are looked up before the suffix rules below. Job_Price is 9.5 where other
        // prices are 12.5, so a printed price tells which field it was bound to. Input_Time is an
        // hour, which the daily report joins to the date as "2026-12-14 9时". The pattern "0" shows
        // which layouts print a zero pattern as empty and which print it as it is.
        static const QHash<QString, QVariant> texts{
            {"Material_ID", "G1"},          {"Material_Name", "阿莫西林"},     {"MaterialBigType_Name", "西药"},
            {"MaterialUnit_Name", "盒"},     {"Material_Pattern", "0"},        {"StorePos_Name", "一号库"},
            {"Client_Name", "仁和药房"},     {"Input_Man", "张三"},            {"Co_Seller", "王五"},
            {"Pact_No", "HT1"},              {"Invoice_No", "FP1"},            {"Input_Time", 9},
            {"Job_Price", 9.5}};
        if (texts.contains(f))
            return texts.value(f);
        // Two rows of 2 give the quantity total "4", and two amounts of 12.5 give "25.00", the
        // sums the tables below expect.
        if (f.endsWith(QLatin1String("_Num")))
            return 2.0;
        // The cells are expected to show the date alone, without the midnight time.
        if (f.endsWith(QLatin1String("_Date")))
            return QDateTime(QDate(2026, 12, 14), QTime(0, 0));
        return 12.5;  // prices, amounts, freight
    }

    // count rows of the layout's fields (and Job_Price), field overriding the fixture's value.
    static TDataRows rowsFor(const TStatLayoutSpec& s, int count = 2, const QString& field = QString(), const QVariant& value = {})
    {
        TDataRows rows;
        // A declared column may have no field of its own, and no data is made for it.
        for (const TStatColumn& c : s.Columns)
            if (!c.Field.isEmpty())
                rows.Fields << c.Field;
        // These two are added whatever the columns name, because a layout can print a value from a
        // field that is not a column's own, as the pre-sale list does with its wholesale price.
        rows.Fields << QStringLiteral("Job_Price") << QStringLiteral("Input_Time");
        QVariantList row;
        // The override is matched by field name and so applies to every row. The default empty
        // name matches nothing, since columns without a field were left out above.
        for (const QString& f : rows.Fields)
            row << (f == field ? value : fixtureValue(f));
        // All rows are equal, so a total is the row count times the value. With a count of 0 the
        // field list is still filled and only the rows are missing.
        for (int i = 0; i < count; ++i)
            rows.Rows << row;
        return rows;
    }

    // The layout opened and previewed over the rows, the request recorded.
    TLayoutPrint& show(const TStatLayoutSpec& s, TDataRows rows, const std::function<void(TLayoutPrint&)>& before = {})
    {
        // The stub takes the place of the preview window for this one call, and request then holds
        // what the latest show asked for. A second show in the same test overwrites it.
        HookStub stub(hooks::reports::ShowPreviewWindow, [this](TPrintEngine*, const TPreviewRequest& r) { request = r; });
        // The empty second text is the store, for which the layouts print "所有仓库". The before
        // function gets the layout to change it for this print, as the freight test does to hide
        // columns.
        TLayoutPrint* p = ShowStatLayout(s, std::move(rows), {QStringLiteral("本店"), QString(), QStringLiteral("张三"),
                                                               QStringLiteral("2026-12-15")},
                                          before);
        EXPECT_TRUE(p);
        // The layout outlives the call, so tests go on reading its pages and its definition
        // through this reference. They do not own it.
        return *p;
    }

    // Cells are named prefix first, then field: prefix "MDate" and field "PerOut_Num" give
    // "MDatePerOut_Num". Headings and sums follow other patterns.
    static QString cellOf(const TStatLayoutSpec& s, const TStatColumn& c) { return s.Prefix + c.Field; }

    // Joins the row number and the first row's cells in declared column order with bars. A cell
    // that prints empty leaves two bars together, as in "盒||*", so a missing value cannot shift
    // its neighbours unnoticed.
    static QString firstRow(const TLayoutPrint& p, const TStatLayoutSpec& s)
    {
        const TPreparedPages& pages = p.Report.Pages();
        QStringList cells{pages.text(1, s.Prefix + QStringLiteral("xh"))};
        for (const TStatColumn& c : s.Columns)
            cells << pages.text(1, cellOf(s, c));
        return cells.join(QLatin1Char('|'));
    }

    // Sum items put the prefix last, "lSum" + field + prefix. Only page 1 is read, so this suits a
    // report that fits on one page; on a longer one the summary stands on the last page.
    static QString sums(const TLayoutPrint& p, const TStatLayoutSpec& s)
    {
        QStringList out;
        for (const TStatColumn& c : s.Columns)
            if (c.Sum)
                out << p.Report.Pages().text(1, QStringLiteral("lSum") + c.Field + s.Prefix);
        return out.join(QLatin1Char('|'));
    }

    // Gives the prepared item itself where a test needs its size, its box or whether it is drawn,
    // which the page's text does not tell. Check the pointer before use when the item may be
    // absent.
    static const TDrawOp* op(const TLayoutPrint& p, const QString& name, int page = 1)
    {
        return preparedOp(p.Report.Pages(), name, page);
    }

    // What the latest show asked of the preview: caption, MDI or not, and the paper texts.
    TPreviewRequest request;
    // Collects the messages the openers put up, so that the one for an empty result can be read.
    ScriptedMessages msgs;
};

// Each layout on its page with its labels, headings, rules, masks (an operator without P1 and P2),
// sums and footer, previewed as its opener asks.
TEST_F(StatLayouts, EveryLayout)
{
    const struct {
        // The declaring function is kept, not its result, so that each layout is declared inside
        // the loop, after SetUp has set the goods word and price mode it depends on.
        SpecFn spec;
        const char* name;
        const char* title;
        bool landscape;
        double margins[4];  // top, bottom, left, right
        const char* headings;
        // Rows and sums as they print without either right. In the earnings table the three money
        // columns become "*" while the discount still prints 12.50 and sums to 25.00, so not every
        // amount is masked.
        const char* maskedRow;
        const char* maskedSums;
        // The preview's caption, which need not equal the printed title: QuickRepSellPlace prints
        // "销售排行榜" but is previewed as "商品销售排行榜".
        const char* job;
        // False for the daily report alone; the others open as MDI previews.
        bool mdi;
    } cases[] = {
        {&QuickRepSellMemoSpec, "QuickRepSellMemo", "销售情况汇总表", false, {10, 10, 8, 8},
         "序号|商品号|商品名称|大类|单位|规格|零售价|数  量|金  额", "1|G1|阿莫西林|西药|盒||*|2|*", "4|*", "销售情况汇总表", true},
        {&QuickRepSellEarnSpec, "QuickRepSellEarn", "销售业绩表", false, {10, 10, 8, 8}, "序号|销售日期|应收金额|实收金额|欠 款|优惠金额",
         "1|2026-12-14|*|*|*|12.50", "*|*|*|25.00", "销售业绩表", true},
        {&QuickRepSellerSpec, "QuickRepSeller", "登录人员销售统计表", false, {10, 10, 8, 8},
         "序号|登录人员|销售日期|大类|数  量|成本额|销售额", "1|张三|2026-12-14|西药|2|*|*", "4|*|*", "登录人员销售统计表", true},
        {&QuickRepSellerDaySpec, "QuickRepSellerDay", "登录人员销售日报", false, {10, 10, 8, 8},
         "序号|登录人员|销售时间|大类|商品名称|数量|成本额|销售额", "1|张三|2026-12-14 9时|西药|阿莫西林|2|*|*", "4|*|*",
         "登录人员销售日报", false},
        {&QuickRepsellSumSpec, "QuickRepsellSum", "业务员销售排行榜", false, {10, 10, 8, 8}, "序号|业务员|销售数量|成本额|销售额|运费",
         "1|王五|2|*|*|*", "4|*|*|*", "业务员销售排行榜", true},
        {&QuickRepAuditorMemoSpec, "QuickRepAuditorMemo", "入库明细表", true, {10, 10, 8, 8},
         "序号|入库日期|仓库|大类|商品号|商品名称|单位|规格|单  价|入库数量|入库金额", "1|2026-12-14|一号库|西药|G1|阿莫西林|盒||*|2|*",
         "4|*", "入库明细表", true},
        {&QuickRepClientSellSpec, "QuickRepClientSell", "客户购物汇总表", false, {10, 10, 8, 8},
         "序号|客户名称|商品号|商品名称|大类|单位|规  格|数量|金 额", "1|仁和药房|G1|阿莫西林|西药|盒||2|*", "4|*", "客户购物汇总表", true},
        {&QuickRepSellMemoDateSpec, "QuickRepSellMemoDate", "销售明细表", true, {10, 10, 8, 8},
         "序号|仓库|大类|商品号|商品名称|单位|规格|客户名称|出库日期|数量|出库单价|出库金额",
         "1|一号库|西药|G1|阿莫西林|盒|0|仁和药房|2026-12-14|2|*|*", "4|*", "销售明细表", true},
        {&QuickRepSellMemoRemarkSpec, "QuickRepSellMemoRemark", "客户购物明细表", true, {10, 10, 8, 8},
         "序号|仓库|出库日期|商品名称|单位|规格|数量|出库单价|出库金额|合同编号|票据号|备注",
         "1|一号库|2026-12-14|阿莫西林|盒|0|2|*|*|HT1|FP1|", "4|*", "客户购物明细表", true},
        {&QuickRepSellPlaceSpec, "QuickRepSellPlace", "销售排行榜", false, {10, 10, 8, 8}, "序号|商品号|商品名称|大类|单位|规格|数  量|金    额",
         "1|G1|阿莫西林|西药|盒||2|*", "4|*", "商品销售排行榜", true},
        {&QuickRepClientPlaceSpec, "QuickRepClientPlace", "客户购物排行榜", true, {10, 10, 8, 8}, "序号|客户名称|数量|销售金额|成本额|运费",
         "1|仁和药房|2|*|*|*", "4|*|*|*", "客户购物排行榜", true},
        {&QuickRepSaveMemoSpec, "QuickRepSaveMemo", "库存一览表", false, {10, 10, 8, 8},
         "序号|仓库|大 类|商品号|商品名称|单位|规格|进货价|入库单价|库存|库存金额", "1|一号库|西药|G1|阿莫西林|盒||*|*|2|*", "4|*",
         "库存一览表", true},
        {&QuickRepSaveSellSpec, "QuickRepSaveSell", "库存预售表", false, {10, 10, 8, 8},
         "序号|仓库|大 类|商品号|商品名称|单位|规格|零售价|库存数量|预售金额", "1|一号库|西药|G1|阿莫西林|盒||*|2|*", "4|*", "库存预售表",
         true},
        {&QuickRepSaveFSpec, "QuickRepSaveF", "库存成本一览表", false, {10, 10, 6, 6},
         "序号|仓库|大 类|商品号|商品名称|规格|单位|进货价|库存|成本金额", "1|一号库|西药|G1|阿莫西林||盒|*|2|*", "4|*", "库存成本一览表",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the rights are taken away and used again after they are given back, so
        // the masks have to be decided when the rows print, not when the layout is declared.
        const TStatLayoutSpec s = c.spec();
        EXPECT_EQ(s.Name, QLatin1String(c.name));
        CurOperator.Power_P1 = CurOperator.Power_P2 = false;
        TLayoutPrint& p = show(s, rowsFor(s));
        const TPreparedPages& pages = p.Report.Pages();
        // The sums and the footer are read on page 1 and the footer must say one page in all, so
        // the later checks mean nothing if the two rows spill over.
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(pages.PageMm, c.landscape ? QSizeF(297, 210) : QSizeF(210, 297));
        const TPageSetup& page = p.Report.Def.Page;
        EXPECT_EQ((QList<double>{page.TopMarginMm, page.BottomMarginMm, page.LeftMarginMm, page.RightMarginMm}),
                  (QList<double>{c.margins[0], c.margins[1], c.margins[2], c.margins[3]}));
        const TDrawOp* title = op(p, s.Labels.Title);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->Text, QString::fromUtf8(c.title));
        EXPECT_EQ(title->Size, 16);
        EXPECT_TRUE(title->Style & 1);
        // A column's heading item is called "l" + field + "Title", as in "lRetail_PriceTitle",
        // unless the declaration names it otherwise. The row number's heading is no declared
        // column and is read first by its fixed name.
        QStringList headings{pages.text(1, QStringLiteral("lxhTitle"))};
        for (const TStatColumn& col : s.Columns)
            headings << pages.text(1, col.HeadingName.isEmpty() ? QStringLiteral("l") + col.Field + QStringLiteral("Title")
                                                                 : col.HeadingName);
        EXPECT_EQ(headings.join(QLatin1Char('|')), QString::fromUtf8(c.headings));
        EXPECT_EQ(firstRow(p, s), QString::fromUtf8(c.maskedRow));
        EXPECT_EQ(pages.texts(1, s.Prefix + QStringLiteral("xh")), (QStringList{"1", "2"}));
        EXPECT_EQ(sums(p, s), QString::fromUtf8(c.maskedSums));
        // Only the start of the caption is compared, which leaves the spacing inside it free.
        EXPECT_TRUE(pages.text(1, QStringLiteral("lTotal") + s.Prefix).startsWith(QStringLiteral("合 ")));
        EXPECT_EQ(pages.text(1, s.Labels.ComName), QStringLiteral("单位名称：本店"));
        EXPECT_EQ(pages.text(1, s.Labels.RptMan), QStringLiteral("制表人：张三"));
        EXPECT_EQ(pages.text(1, s.Labels.RptDate), QStringLiteral("制表日期：2026-12-15"));
        if (!s.Labels.StorePos.isEmpty())
            EXPECT_EQ(pages.text(1, s.Labels.StorePos), QStringLiteral("所有仓库"));
        EXPECT_EQ(pages.text(1, QStringLiteral("lPage") + s.Prefix), QStringLiteral("第 1 页"));
        EXPECT_EQ(pages.text(1, s.Labels.TolPage), QStringLiteral(" / 共 1 页"));
        EXPECT_EQ(request.Caption, QString::fromUtf8(c.job));
        EXPECT_EQ(request.Mdi, c.mdi);
        // Paper code "A4" over custom paper of the designed size.
        EXPECT_EQ(s.PaperCode, QStringLiteral("A4"));
        EXPECT_EQ(request.PaperSizeText, QStringLiteral(" Custom"));
        // Wide pages are asked for as paper 297 mm wide that is still upright, so the text says
        // "纵向" for both shapes.
        EXPECT_EQ(request.PaperText, c.landscape ? QStringLiteral(" 297×210mm 纵向") : QStringLiteral(" 210×297mm 纵向"));
        // Every item inside the printable width; text 宋体 10 pt.
        for (const TDrawOp& o : pages.Pages.at(0).Ops)
            EXPECT_LE(o.Box.right(), pages.PageMm.width() - c.margins[3] + 0.5) << qPrintable(o.Name);
        EXPECT_EQ(op(p, s.Prefix + QStringLiteral("xh"))->Size, 10);

        // With both rights nothing is masked.
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
        // The same declaration shown again. A "*" left in the row or the sums would come from a
        // mask that ignores the rights.
        TLayoutPrint& full = show(s, rowsFor(s));
        EXPECT_FALSE(firstRow(full, s).contains(QLatin1Char('*')));
        EXPECT_FALSE(sums(full, s).contains(QLatin1Char('*')));
    }
}

// Many rows: the row number runs on over the pages, every page carries "第 n 页" and the count.
TEST_F(StatLayouts, PagesAndFooter)
{
    const TStatLayoutSpec s = QuickRepSellMemoDateSpec();
    TLayoutPrint& p = show(s, rowsFor(s, 60));
    const TPreparedPages& pages = p.Report.Pages();
    ASSERT_GE(pages.count(), 2);
    const QString count = QStringLiteral(" / 共 %1 页").arg(pages.count());
    // The last row number seen so far. Each page must begin with the next one, and the count must
    // end at 60, so a row lost or printed twice at a page break is noticed.
    int numbered = 0;
    for (int n = 1; n <= pages.count(); ++n) {
        EXPECT_EQ(pages.text(n, QStringLiteral("lPageMDate")), QStringLiteral("第 %1 页").arg(n));
        EXPECT_EQ(pages.text(n, QStringLiteral("lTolPage2")), count);
        const QStringList xh = pages.texts(n, QStringLiteral("MDatexh"));
        ASSERT_FALSE(xh.isEmpty());
        EXPECT_EQ(xh.first(), QString::number(numbered + 1));
        numbered += xh.size();
    }
    EXPECT_EQ(numbered, 60);
    // 60 rows of quantity 2 make 120. The total stands on the last page only, hence the check for
    // an empty text on page 1.
    EXPECT_EQ(pages.text(pages.count(), QStringLiteral("lSumPerOut_NumMDate")), QStringLiteral("120"));
    EXPECT_TRUE(pages.text(1, QStringLiteral("lSumPerOut_NumMDate")).isEmpty());

    // A layout whose opener read nothing is never shown: the message, no print.
    const int kept = KeptLayouts().size();
    // The rows carry their field names but no record, so it is the missing records that must stop
    // the print.
    EXPECT_EQ(ShowStatLayout(s, rowsFor(s, 0), {}), nullptr);
    EXPECT_EQ(msgs.last(), QStringLiteral("没有满足条件的记录！"));
    // A refused opening must not leave a layout behind in the kept list.
    EXPECT_EQ(KeptLayouts().size(), kept);
}

// The fit thresholds: a text longer than a rule's byte count prints at its size (GBK bytes: a
// Chinese character counts two), else at the band's 10 pt.
TEST_F(StatLayouts, FitThresholds)
{
    // One letter is one byte and one cjk character two. For the goods name of the summary by
    // goods, cjk(16) is 32 bytes and stays at 10 pt, cjk(17) is 34 bytes and drops to 9, cjk(20)
    // is 40 bytes and prints at 8, and cjk(23) is 46 bytes and prints at 7.
    const auto a = [](int n) { return QString(n, QLatin1Char('a')); };
    const auto cjk = [](int n) { return QString(n, QChar(0x836F)); };  // 药
    // Many entries come in pairs on both sides of a limit, such as 12 and 13 letters of a
    // category. Keep both when a limit moves, since one alone would not show where the change
    // falls.
    const struct {
        SpecFn spec;
        const char* field;
        QString text;
        double size;
    } cases[] = {
        // Goods name, category, goods number of the summary by goods.
        {&QuickRepSellMemoSpec, "Material_Name", cjk(16), 10}, {&QuickRepSellMemoSpec, "Material_Name", cjk(17), 9},
        {&QuickRepSellMemoSpec, "Material_Name", cjk(20), 8}, {&QuickRepSellMemoSpec, "Material_Name", cjk(23), 7},
        {&QuickRepSellMemoSpec, "Material_Name", a(38), 9}, {&QuickRepSellMemoSpec, "Material_Name", a(44), 8},
        {&QuickRepSellMemoSpec, "MaterialBigType_Name", a(12), 10}, {&QuickRepSellMemoSpec, "MaterialBigType_Name", a(13), 9},
        {&QuickRepSellMemoSpec, "MaterialBigType_Name", a(15), 8}, {&QuickRepSellMemoSpec, "Material_ID", a(11), 10},
        {&QuickRepSellMemoSpec, "Material_ID", a(12), 9},
        // L7, L9, L11: a store of 4 characters at 9 pt in the stock-in detail, 10 in the sales detail.
        {&QuickRepAuditorMemoSpec, "StorePos_Name", cjk(4), 9}, {&QuickRepAuditorMemoSpec, "StorePos_Name", a(7), 10},
        {&QuickRepSellMemoDateSpec, "StorePos_Name", cjk(4), 10}, {&QuickRepSellMemoDateSpec, "StorePos_Name", a(12), 9},
        {&QuickRepAuditorMemoSpec, "Material_ID", a(9), 10}, {&QuickRepAuditorMemoSpec, "Material_ID", a(10), 9},
        {&QuickRepSaveFSpec, "StorePos_Name", a(8), 9},
        // K1, K2.
        {&QuickRepAuditorMemoSpec, "MaterialBigType_Name", a(11), 10}, {&QuickRepAuditorMemoSpec, "MaterialBigType_Name", a(12), 9},
        {&QuickRepAuditorMemoSpec, "MaterialBigType_Name", a(16), 8}, {&QuickRepSellPlaceSpec, "MaterialBigType_Name", a(12), 10},
        {&QuickRepSellPlaceSpec, "MaterialBigType_Name", a(13), 9}, {&QuickRepSaveMemoSpec, "MaterialBigType_Name", a(15), 8},
        // T1 to T4.
        {&QuickRepAuditorMemoSpec, "Material_Pattern", a(11), 10}, {&QuickRepAuditorMemoSpec, "Material_Pattern", a(12), 9},
        {&QuickRepAuditorMemoSpec, "Material_Pattern", a(14), 8}, {&QuickRepAuditorMemoSpec, "Material_Pattern", a(19), 7},
        {&QuickRepSaveMemoSpec, "Material_Pattern", a(12), 9}, {&QuickRepSaveMemoSpec, "Material_Pattern", a(15), 8},
        {&QuickRepSaveSellSpec, "Material_Pattern", a(18), 7}, {&QuickRepSellMemoDateSpec, "Material_Pattern", a(14), 10},
        {&QuickRepSellMemoDateSpec, "Material_Pattern", a(15), 9}, {&QuickRepSellMemoRemarkSpec, "Invoice_No", a(18), 8},
        {&QuickRepSaveFSpec, "Material_Pattern", a(22), 7}, {&QuickRepSellPlaceSpec, "Material_Pattern", a(12), 9},
        {&QuickRepSellPlaceSpec, "Material_Pattern", a(40), 8},
        // N1, N3, N4.
        {&QuickRepClientSellSpec, "Client_Name", a(20), 10}, {&QuickRepClientSellSpec, "Client_Name", a(21), 9},
        {&QuickRepClientSellSpec, "Client_Name", a(25), 8}, {&QuickRepAuditorMemoSpec, "Material_Name", a(35), 7},
        {&QuickRepSellMemoDateSpec, "Material_Name", a(22), 10}, {&QuickRepSellMemoDateSpec, "Client_Name", a(23), 9},
        {&QuickRepSellMemoRemarkSpec, "Material_Name", a(27), 8}, {&QuickRepSaveSellSpec, "Material_Name", a(31), 7},
        {&QuickRepSellPlaceSpec, "Material_Name", a(30), 10}, {&QuickRepSellPlaceSpec, "Material_Name", a(31), 9},
        {&QuickRepSellPlaceSpec, "Material_Name", a(35), 8}, {&QuickRepSellPlaceSpec, "Material_Name", a(39), 7},
        // The daily report's goods name: 8 pt from 27 bytes.
        {&QuickRepSellerDaySpec, "Material_Name", a(26), 10}, {&QuickRepSellerDaySpec, "Material_Name", a(27), 8},
    };
    for (const auto& c : cases) {
        const TStatLayoutSpec s = c.spec();
        const QString field = QString::fromLatin1(c.field);
        SCOPED_TRACE(qPrintable(s.Name + QLatin1Char(' ') + field + QLatin1Char(' ') + c.text));
        // One row whose single field is replaced; the other fields keep their short fixture texts.
        TLayoutPrint& p = show(s, rowsFor(s, 1, field, c.text));
        const TDrawOp* cell = op(p, s.Prefix + field);
        ASSERT_TRUE(cell);
        // The size is read from the prepared cell, because fitting depends on the text of the row
        // being printed.
        EXPECT_EQ(cell->Size, c.size);
    }
}

// "批发价" under JobPriceSale: the summary by goods keeps its price, the pre-sale list binds the
// wholesale price; the rankings without freight; the customer ranking's freight under P1.
TEST_F(StatLayouts, PriceHeadingsAndFreight)
{
    // Has to be set before the declarations are made below, as the heading and the bound price
    // depend on it.
    SysPara.JobPriceSale = QStringLiteral("Y");
    const struct {
        SpecFn spec;
        const char* field;
        const char* price;
    } prices[] = {{&QuickRepSellMemoSpec, "Out_UnitPrice", "12.50"}, {&QuickRepSaveSellSpec, "Retail_Price", "9.50"}};
    for (const auto& c : prices) {
        const TStatLayoutSpec s = c.spec();
        TLayoutPrint& p = show(s, rowsFor(s));
        const QString f = QString::fromLatin1(c.field);
        EXPECT_EQ(p.Report.Pages().text(1, QStringLiteral("l") + f + QStringLiteral("Title")), QStringLiteral("批发价")) << c.field;
        // The pre-sale item keeps the name Retail_Price, yet its text is Job_Price, 9.50 instead
        // of 12.50. The summary by goods changes its heading only and still prints Out_UnitPrice,
        // 12.50.
        EXPECT_EQ(p.Report.Pages().text(1, s.Prefix + f), QLatin1String(c.price)) << c.field;
    }
    SysPara.JobPriceSale = QStringLiteral("N");
    // Declared anew after the switch, so the heading goes back with the setting.
    EXPECT_EQ(show(QuickRepSaveSellSpec(), rowsFor(QuickRepSaveSellSpec())).Report.Pages().text(1, "lRetail_PriceTitle"),
              QStringLiteral("零售价"));

    const struct {
        SpecFn spec;
        void (*hide)(TLayoutPrint&);
        const char* neighbour;
        // Left positions expected after hiding, in the layout's own units.
        double at[3];  // heading, cell, sum
    } rankings[] = {{&QuickRepClientPlaceSpec, &HideClientPlaceFreight, "In_Amt", {858, 903, 868}},
                    {&QuickRepsellSumSpec, &HideSellSumFreight, "CurOut_Amt", {540, 600, 502}}};
    for (const auto& c : rankings) {
        const TStatLayoutSpec s = c.spec();
        SCOPED_TRACE(qPrintable(s.Name));
        // The hide function runs through the before argument, on the opened layout and ahead of
        // the print, so its effect is seen in the prepared pages.
        TLayoutPrint& p = show(s, rowsFor(s), c.hide);
        const QString n = QString::fromLatin1(c.neighbour);
        TReport& r = p.Report;
        EXPECT_EQ((QList<double>{r.item(QStringLiteral("l") + n + QStringLiteral("Title"))->Left, r.item(s.Prefix + n)->Left,
                                 r.item(QStringLiteral("lSum") + n + s.Prefix)->Left}),
                  (QList<double>{c.at[0], c.at[1], c.at[2]}));
        // Hidden items stay in the prepared pages with Drawn false, so each must be found first
        // and only then be undrawn. The two lines named after the neighbour are hidden as well,
        // while the heading's freight line stays.
        for (const QString& item : {QStringLiteral("lTrafficFeeTitle"), s.Prefix + QStringLiteral("TrafficFee"),
                                    QStringLiteral("lSumTrafficFee") + s.Prefix, QStringLiteral("hsd") + n,
                                    QStringLiteral("sd") + n}) {
            const TDrawOp* o = op(p, item);
            ASSERT_TRUE(o) << qPrintable(item);
            EXPECT_FALSE(o->Drawn) << qPrintable(item);
        }
        EXPECT_TRUE(op(p, s.Prefix + n)->Drawn);
        EXPECT_TRUE(op(p, QStringLiteral("hsdTrafficFee"))->Drawn);  // the table's right edge stays
    }

    // P1 without P2: the customer ranking's cost and freight print, its sales amount does not.
    CurOperator.Power_P2 = false;
    const TStatLayoutSpec s = QuickRepClientPlaceSpec();
    TLayoutPrint& p = show(s, rowsFor(s));
    // The cells after the quantity are sales amount, cost and freight. The first needs P2 and is
    // masked; the other two need P1 and print 12.50, with 25.00 as the sum of two rows.
    EXPECT_EQ(firstRow(p, s), QStringLiteral("1|仁和药房|2|*|12.50|12.50"));
    EXPECT_EQ(sums(p, s), QStringLiteral("4|*|25.00|25.00"));
}

// A long report's preview draws the pages near the one shown at once and the page reached when the
// view gets there (the pages between are laid out blank until then).
TEST_F(StatLayouts, LongPreviewDrawsThePageReached)
{
    const TStatLayoutSpec s = QuickRepSellMemoDateSpec();
    TLayoutPrint& p = show(s, rowsFor(s, 1500));
    // Enough pages that the last one is far from the first and cannot have been drawn along with
    // it.
    ASSERT_GT(p.Report.Pages().count(), 40);
    TPreview_F w;
    // The preview window is opened directly on the prepared pages, with the request that show
    // recorded in place of the real hook.
    w.Open(p.Report.Pages(), s.Name, request);
    w.resize(1000, 800);
    w.show();
    // The print preview widget shows its pages in an inner graphics view, and the drawn pixels
    // have to be taken from there.
    auto* view = w.QRPreview1->findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    // Counts dark samples as a measure of printed text, taking every second pixel in both
    // directions. Each comparison adds 0 or 1.
    const auto inked = [view] {
        const QImage image = view->viewport()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 64;
        return dark;
    };
    QApplication::processEvents();
    EXPECT_GT(inked(), 200);
    w.SpeedButton5Click();  // the last page
    EXPECT_EQ(w.CurrentPage(), p.Report.Pages().count());
    // Counted before any event is handled, while the page reached is still blank, to compare with
    // the count after drawing.
    const int blank = inked();
    // Two rounds, so that work queued during the first is carried out in the second.
    QApplication::processEvents();
    QApplication::processEvents();
    // Drawing the page late must neither move the view away from it nor, as checked below, change
    // the number of pages.
    EXPECT_EQ(w.CurrentPage(), p.Report.Pages().count());
    EXPECT_GT(inked(), blank + 200);
    EXPECT_EQ(w.QRPreview1->pageCount(), p.Report.Pages().count());
}

} // namespace PRADOMI_TEST_FILE
