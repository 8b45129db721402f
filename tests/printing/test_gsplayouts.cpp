// The GSP record layouts as the GSP record builder opens them, over fixture rows rendered into
// prepared pages: the sixteen layouts as one table (page, title, headings, print rules, masks,
// sums, footer, paper code), then the fits, the inspector choices, the document label, the hand-fed
// wrapped layouts, the row numbers, the empty production date and the order plan's signatures.
#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "printing/builders/trpt_gsp1_f.h"
#include "printing/builders/trpt_gsp3_f.h"
#include "printing/builders/trpt_gsp_f.h"
#include "printing/builders/trpt_gspout_f.h"
#include "printing/engine/outputs.h"
#include "printing_fixture.h"
#include "support/hookstub.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

using Opener = std::function<TLayoutPrint*(TDataRows, const TStatHeading&)>;

// What the builder gives beside the heading.
TGspAcceptTexts acceptTexts()
{
    // The names are chosen to be told apart: 周验 is the entry made for the record, while the
    // fixture rows store 李四 as Chk_Man. A cell showing one or the other thus reveals its source.
    TGspAcceptTexts t;
    t.Title = QStringLiteral("本店药品购进验收记录");
    t.FitCert = QStringLiteral("有");
    t.InWareNo = QStringLiteral("RK1");
    t.AcceptMan = QStringLiteral("周验");
    t.ViewChkMan = true;
    t.Inspector = QStringLiteral("周验");
    return t;
}

// Opens a layout over fixture rows with show(), which captures the preview request and makes sure
// the pages are rendered. The static helpers then read cells, headings and sums from those pages
// by the names the layout's spec gives them, so the tests need not spell out item names.
class GspLayouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected titles and headings contain 药品, so the parameter is fixed to the same word.
        SysPara.GoodsTitle = QStringLiteral("药品");
        // Both rights are global state. Tests start with them granted and switch them off where
        // masking is the subject.
        CurOperator.Power_P1 = CurOperator.Power_P3 = true;
    }
    // Runs after a failed assertion too, so a test that stopped with the rights off does not
    // affect the next one.
    void TearDown() override { CurOperator.Power_P1 = CurOperator.Power_P3 = true; }

    // The columns the GSP queries deliver (the return reason and mode of the purchase return are
    // not among them); quantities and amounts negative for returns.
    static TDataRows rows(int count = 2, double sign = 1, const QString& field = QString(), const QVariant& value = {})
    {
        // Each person has a different name, so a column bound to the wrong field shows at once.
        // Built once and shared by all calls; a changed value goes into the row under construction
        // and not in here.
        static const QList<QPair<const char*, QVariant>> texts{
            {"Material_ID", "G1"},          {"Material_Name", "阿莫西林"},  {"ReagentType_Name", "胶囊"},
            {"Material_Pattern", "0.25g"},  {"Create_Addr", "华北制药"},   {"Batch_No", "B1"},
            {"MaterialUnit_Name", "盒"},     {"SupplierCom_Name", "康泰医药"}, {"Authorize_No", "H1"},
            {"Reg_Mark", "无"},              {"Face_Quali", "良好"},        {"Chk_Conclu", "合格"},
            {"Chk_Man", "李四"},             {"InWare_No", "RK1"},          {"Row_Remark", "备"},
            {"In_Name", "赵六"},             {"Client_Name", "仁和药房"},    {"Audit_Man", "王五"},
            {"Check_Man", "钱七"},           {"OutBase_No", "XS1"},         {"Keep_Man", "孙八"}};
        TDataRows r;
        QVariantList row;
        // Name and value are appended together, which keeps Fields and the row at the same index.
        // The value given by the caller replaces the standard one when the names match; an unknown
        // field name changes nothing.
        const auto add = [&](const QString& f, const QVariant& v) {
            r.Fields << f;
            row << (f == field ? value : v);
        };
        for (const auto& [f, v] : texts)
            add(QString::fromLatin1(f), v);
        // Stock-in and sales quantity get the same value, so one row set serves purchase and sales
        // layouts.
        for (const char* f : {"In_Num", "PerOut_Num"})
            add(QString::fromLatin1(f), 2.0 * sign);
        // The price keeps its sign for returns. Quantity and amount change theirs, so 2 x 12.50 =
        // 25.00 holds in either direction.
        for (const char* f : {"Unit_Price", "Out_UnitPrice"})
            add(QString::fromLatin1(f), 12.5);
        for (const char* f : {"In_Amt", "Sell_Amt"})
            add(QString::fromLatin1(f), 25.0 * sign);
        for (const char* f : {"In_Date", "Valid_Date", "Create_Date", "PerOut_Date", "Audit_Date"})
            add(QString::fromLatin1(f), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
        // The same row is repeated, so sums are simple multiples: two rows give 4 and 50.00, forty
        // give 80 and 1000.00. A count of 0 leaves the fields without rows, which OrderPlan uses
        // for the empty result.
        for (int i = 0; i < count; ++i)
            r.Rows << row;
        return r;
    }

    static TStatHeading heading(const QString& title = QString())
    {
        // The maker's date is one day after the date range, so a footer label filled with the
        // wrong one is noticed. An empty title leaves the layout its own.
        TStatHeading h = StatHeading(title, QStringLiteral("本店"), QStringLiteral("统计日期：2026-12-14"), QString(),
                                     QStringLiteral("张三"), QStringLiteral("2026-12-15"));
        return h;
    }

    TLayoutPrint& show(const Opener& open, TDataRows r, const TStatHeading& h = heading())
    {
        // The stub stands in for the preview window for the length of this call. It stores the
        // request in the fixture, where the next show() overwrites it, so a test must read it
        // before opening another layout.
        HookStub stub(hooks::reports::ShowPreviewWindow, [this](TPrintEngine* e, const TPreviewRequest& q) {
            request = q;
            // The preview renders what was not rendered before.
            auto* report = static_cast<TReport*>(e);
            if (!report->Prepared())
                report->Prepare();
        });
        TLayoutPrint* p = open(std::move(r), h);
        EXPECT_TRUE(p);
        return *p;
    }

    // A cell is named prefix plus field unless the column names it itself: prefix "In" and field
    // "In_Num" give "InIn_Num".
    static QString cell(const TStatLayoutSpec& s, const TStatColumn& c) { return c.Cell.isEmpty() ? s.Prefix + c.Field : c.Cell; }
    static QString headingOf(const TStatColumn& c)
    {
        // The usual heading name puts the field between "l" and "Title", as in lIn_NumTitle; it
        // does not contain the layout's prefix.
        return c.HeadingName.isEmpty() ? QStringLiteral("l") + c.Field + QStringLiteral("Title") : c.HeadingName;
    }
    static QString rowText(const TLayoutPrint& p, const TStatLayoutSpec& s, int line = 0)
    {
        // Reads from page 1, where texts() gives one entry per printed line. value(line) returns
        // an empty text beyond the end, so a missing cell appears as a gap between two bars
        // instead of stopping the test.
        const TPreparedPages& pages = p.Report.Pages();
        QStringList cells;
        // The running number is not among the columns, so it is put in front here, as the headings
        // do it.
        if (s.RowNo)
            cells << pages.texts(1, s.Prefix + QStringLiteral("xh")).value(line);
        for (const TStatColumn& c : s.Columns)
            cells << pages.texts(1, cell(s, c)).value(line);
        return cells.join(QLatin1Char('|'));
    }
    static QString sums(const TLayoutPrint& p, const TStatLayoutSpec& s)
    {
        // Joins the sums of the columns that have one, in column order, e.g. lSumIn_NumW and
        // lSumIn_AmtW as "4|50.00". A layout without sums gives an empty text.
        QStringList out;
        for (const TStatColumn& c : s.Columns)
            if (c.Sum)
                out << p.Report.Pages().text(1, QStringLiteral("lSum") + c.Field + s.Prefix);
        return out.join(QLatin1Char('|'));
    }
    static const TDrawOp* op(const TLayoutPrint& p, const QString& name, int page = 1, int nth = 0)
    {
        // Finds the nth drawing operation of that name on the page. A null result means that the
        // item was not put on the page, which some tests expect.
        return preparedOp(p.Report.Pages(), name, page, nth);
    }

    // Filled by the stub in show() and valid for the layout opened last.
    TPreviewRequest request;
    ScriptedMessages msgs;
};

// Every layout on its page with its title, headings, print rules, masks (an operator without P1
// and P3), sums, footer and paper code, opened as the builder opens it.
TEST_F(GspLayouts, SixteenLayouts)
{
    const TGspAcceptTexts t = acceptTexts();
    const Opener noTitle;
    // None has no page number at all, PageOnly has number and count, and Full adds maker and date.
    enum Foot { None, PageOnly, Full };
    // Each row pairs a layout's spec with the way the builder opens it. Item names are derived
    // from the spec, while the expected texts are written out, so a changed heading or column
    // order fails even if the spec is consistent in itself.
    const struct {
        TStatLayoutSpec (*spec)();
        Opener open;
        // -1 for the returns, whose quantities arrive negative and are expected to print that way,
        // in the lines and in the sum.
        double sign;
        QSizeF page;
        // In the order top, bottom, left, right; the width check below uses the last one.
        double margins[4];
        const char* title;
        const char* headings;
        // The line as it prints without the rights P1 and P3. Price and amount stand here in full:
        // the mask concerns the sums.
        const char* row;
        // Without the rights an amount sum is expected as "*" while the quantity sum stays
        // readable. The wrapped stock-in acceptance is the exception and prints 50.00.
        const char* sums;
        Foot foot;
        const char* paper;
    } cases[] = {
        {&TRpt_GSP_F::QuickRepInSpec, &TRpt_GSP_F::OpenQuickRepIn, 1, {420, 297}, {10, 10, 8, 8}, "药品购进记录",
         "药品名称|剂型|规格|生产厂家|有效期至|产品批号|单位|数 量|进货价|金  额|供货单位|购进日期",
         "阿莫西林|胶囊|0.25g|华北制药|2026-12-14|B1|盒|2|12.50|25.00|康泰医药|2026-12-14", "4|*", Full, "A3"},
        {&TRpt_GSP_F::QuickRepysSpec,
         [](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickRepys(std::move(r), h, true, "周验"); }, 1,
         {420, 297}, {10, 10, 8, 8}, "药品入库验收记录",
         "药品名称|到货日期|供货单位|剂型|规格|生产厂家|批准文号|有效期至|产品批号|单位|数 量|进货价|金  额|质量状况|验收结论|验收员",
         "阿莫西林|2026-12-14|康泰医药|胶囊|0.25g|华北制药|H1|2026-12-14|B1|盒|2|12.50|25.00|良好|合格|李四", "4|*", Full, "A3"},
        {&TRpt_GSP_F::QuickRepys_WrapSpec,
         [](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickRepys_Wrap(std::move(r), h, true, "周验"); },
         1, {297, 210}, {5, 5, 5, 5}, "药品入库验收记录",
         "药品名称|到货日期|供货单位|剂型|规格|生产厂家|批准文号|有效期至|产品批号|单 位|数量|进货价|金  额|质量\n状况|验收\n结论|验收\n员",
         "阿莫西林|2026-12-14|康泰医药|胶囊|0.25g|华北制药|H1|2026-12-14|B1|盒|2|12.50|25.00|良好|合格|李四", "4|50.00", Full,
         "A4"},
        {&TRpt_GSP_F::QuickReprkSpec,
         [](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickReprk(std::move(r), h, "周验"); }, 1,
         {420, 297}, {10, 10, 8, 8}, "药品入库记录",
         "药品编号|药品名称|入库日期|供货单位|规格|生产厂家|注册商标|批准文号|有效期至|产品批号|单位|数 量|进货价|金  额|单据编号|验收结论|备注|验收员",
         "G1|阿莫西林|2026-12-14|康泰医药|0.25g|华北制药|无|H1|2026-12-14|B1|盒|2|12.50|25.00|RK1|合格|备|周验", "4|*", Full, "A3"},
        {&TRpt_GSP_F::QuickReptkSpec, &TRpt_GSP_F::OpenQuickReptk, -1, {420, 297}, {10, 10, 8, 8}, "购进药品退出记录",
         "药品编号|药品名称|规格|生产厂家|有效期至|产品批号|单位|数 量|退货日期|原供货单位|退货原因|退货单号|退货方式|经办人",
         "G1|阿莫西林|0.25g|华北制药|2026-12-14|B1|盒|-2|2026-12-14|康泰医药||RK1||赵六", "-4", Full, "A3"},
        {&TRpt_GSP1_F::QuickRepysSpec,
         [t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepys(std::move(r), h, t); }, 1, {420, 297},
         {10, 10, 8, 8}, "本店药品购进验收记录",
         "验收日期|供货单位|药品名称|剂型|规格|单位|数 量|生产企业|产品批号|批准文号|注册商标|有效期至|合格证|包装外观检查情况及结论|采购员|验收员|意见",
         "2026-12-14|康泰医药|阿莫西林|胶囊|0.25g|盒|2|华北制药|B1|H1|无|2026-12-14|有|包装无破损，同意入库|周验|李四|入库", "4", Full,
         "A3"},
        {&TRpt_GSP1_F::QuickRepys_WrapSpec,
         [t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepys_Wrap(std::move(r), h, t); }, 1,
         {297, 210}, {5, 5, 5, 5}, "本店药品购进验收记录",
         "验收日期|供货单位|药品名称|剂型|规格|单 位|数量|生产企业|产品批号|批准文号|注册\n商标|合格\n 证|有效期至|包装、外观检\n查情况及结论|验收员|意见",
         "2026-12-14|康泰医药|阿莫西林|胶囊|0.25g|盒|2|华北制药|B1|H1|有|有|2026-12-14|包装外观检查 质量合格|李四|入库", "", None, "A4"},
        {&TRpt_GSP1_F::QuickRepylqxSpec,
         [t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepylqx(std::move(r), h, t); }, 1,
         {420, 297}, {10, 10, 8, 8}, "医疗器械进货验收记录",
         "购进日期|供货单位|药品名称|规格|单位|数 量|产品批号|生产日期|批准文号|有效期至|外包装检查结果|验收日期|验收员|质量管理人复核",
         "2026-12-14|康泰医药|阿莫西林|0.25g|盒|2|B1|2026-12-14|H1|2026-12-14|包装无破损，同意入库|2026-12-14|周验|", "4", Full,
         "A3"},
        {&TRpt_GSP1_F::QuickRepbjSpec,
         [t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepbj(std::move(r), h, t); }, 1, {420, 297},
         {10, 10, 8, 8}, "保健食品购进验收记录",
         "序号|购进日期|供货单位|药品名称|剂型|规格|单位|数 量|产品批号|批准文号|有效期至|验收结论|验收人",
         "1|2026-12-14|康泰医药|阿莫西林|胶囊|0.25g|盒|2|B1|H1|2026-12-14|包装无破损，同意入库|周验", "4", Full, "A3"},
        {&TRpt_GSPOut_F::QuickRepOutSpec, &TRpt_GSPOut_F::OpenQuickRepOut, 1, {420, 297}, {10, 10, 8, 8}, "药品销售记录",
         "药品编号|药品名称|剂型|规格|有效期至|生产厂家|单位|数 量|销售价格|金  额|销售日期|购货单位|产品批号",
         "G1|阿莫西林|胶囊|0.25g|2026-12-14|华北制药|盒|2|12.50|25.00|2026-12-14|仁和药房|B1", "4|*", Full, "A3"},
        {&TRpt_GSPOut_F::QuickRepfhSpec,
         [](TDataRows r, const TStatHeading& h) { return TRpt_GSPOut_F::OpenQuickRepfh(std::move(r), h, false); }, 1,
         {420, 297}, {10, 10, 8, 8}, "药品出库复核记录",
         "药品名称|剂型|规格|生产厂家|产品批号|有效期至|单位|数 量|销售价格|金  额|销售日期|购货单位|质量状况|复核人|发货人",
         "阿莫西林|胶囊|0.25g|华北制药|B1|2026-12-14|盒|2|12.50|25.00|2026-12-14|仁和药房|良好|王五|", "4|*", Full, "A3"},
        {&TRpt_GSPOut_F::QuickRepthSpec,
         [](TDataRows r, const TStatHeading& h) { return TRpt_GSPOut_F::OpenQuickRepth(std::move(r), h, "孙八"); }, -1,
         {420, 297}, {10, 10, 8, 8}, "售出药品退回记录",
         "药品编号|药品名称|规格|生产厂家|注册商标|批准文号|有效期至|产品批号|单位|数 量|退货单位|退货日期|单据编号|质量状况|备注|库管员",
         "G1|阿莫西林|0.25g|华北制药|无|H1|2026-12-14|B1|盒|-2|仁和药房|2026-12-14|XS1|良好|备|孙八", "-4", Full, "A3"},
        {&TRpt_GSPOut_F::QuickRepthysSpec,
         [](TDataRows r, const TStatHeading& h) { return TRpt_GSPOut_F::OpenQuickRepthys(std::move(r), h, "李四"); }, -1,
         {420, 297}, {10, 10, 8, 8}, "售后退回药品检查验收记录",
         "药品编号|药品名称|规格|生产厂家|注册商标|批准文号|有效期至|产品批号|单位|数 量|退货单位|退货日期|质量状况|验收结论|验收日期|验收员",
         "G1|阿莫西林|0.25g|华北制药|无|H1|2026-12-14|B1|盒|-2|仁和药房|2026-12-14|良好|合格|2026-12-14|李四", "-4", Full, "A3"},
        {&TRpt_GSP3_F::QuickRepOutSpec,
         [](TDataRows r, const TStatHeading& h) {
             // The heading handed in is replaced, because this layout prints the title it gets
             // from its caller, here with the unit name in front.
             return TRpt_GSP3_F::OpenQuickRepOut(std::move(r), heading(QStringLiteral("本店购货单位订货记录")));
         },
         1, {297, 210}, {10, 10, 8, 8}, "本店购货单位订货记录", "日期|购货单位|药品名称|规格|生产厂家|数 量|供货方式及联系电话|记录人",
         "2026-12-14|仁和药房|阿莫西林|0.25g|华北制药|2||", "", PageOnly, "A4"},
        {&TRpt_GSP3_F::QuickRepdhjlSpec,
         [](TDataRows r, const TStatHeading& h) {
             return TRpt_GSP3_F::OpenQuickRepdhjl(std::move(r), heading(QStringLiteral("本店订货记录")));
         },
         1, {297, 210}, {10, 10, 8, 8}, "本店订货记录", "订货日期|供货单位|药品名称|规格|生产厂家|数 量|供货方式及联系电话|记录人",
         "2026-12-14|康泰医药|阿莫西林|0.25g|华北制药|2||", "", PageOnly, "A4"},
        {&TRpt_GSP3_F::QuickRepdhjhSpec, &TRpt_GSP3_F::OpenQuickRepdhjh, 1, {210, 297}, {10, 10, 8, 8}, "订货计划",
         "药品名称|规格|单位|数 量|生产厂家|备注", "阿莫西林|0.25g|盒|2|华北制药|", "", PageOnly, "A4"},
    };
    for (const auto& c : cases) {
        const TStatLayoutSpec s = c.spec();
        SCOPED_TRACE(qPrintable(s.Name + QLatin1Char(' ') + QString::fromUtf8(c.title)));
        // Switched off before opening, since the texts are fixed when the pages are rendered.
        CurOperator.Power_P1 = CurOperator.Power_P3 = false;
        TLayoutPrint& p = show(c.open, rows(2, c.sign));
        const TPreparedPages& pages = p.Report.Pages();
        // The checks below read page 1 and the whole sum from it, so they make sense just for a
        // single page.
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(pages.PageMm, c.page);
        const TPageSetup& page = p.Report.Def.Page;
        EXPECT_EQ((QList<double>{page.TopMarginMm, page.BottomMarginMm, page.LeftMarginMm, page.RightMarginMm}),
                  (QList<double>{c.margins[0], c.margins[1], c.margins[2], c.margins[3]}));
        // The word 纵向 is expected for every layout, also for those wider than high, such as
        // 420×297.
        EXPECT_EQ(request.PaperText, QStringLiteral(" %1×%2mm 纵向").arg(c.page.width()).arg(c.page.height()));
        EXPECT_EQ(s.PaperCode, QLatin1String(c.paper));
        EXPECT_TRUE(request.Mdi);

        // The title 黑体 16 pt bold, the print job's title.
        const TDrawOp* title = op(p, s.Labels.Title);
        // The following lines read through the pointer, so a missing title has to end the test
        // here.
        ASSERT_TRUE(title);
        EXPECT_EQ(title->Text, QString::fromUtf8(c.title));
        EXPECT_EQ(title->Size, 16);
        EXPECT_TRUE(title->Style & 1);
        EXPECT_EQ(p.Report.item(s.Labels.Title)->Font.Name, QStringLiteral("黑体"));

        // Collected in the same order as rowText(), so the heading at one position belongs to the
        // cell at that position.
        QStringList headings;
        if (s.RowNo)
            headings << pages.text(1, QStringLiteral("lxhTitle"));
        for (const TStatColumn& col : s.Columns)
            headings << pages.text(1, headingOf(col));
        EXPECT_EQ(headings.join(QLatin1Char('|')), QString::fromUtf8(c.headings));
        EXPECT_EQ(rowText(p, s), QString::fromUtf8(c.row));
        // Both rows are alike, so the second line differs just in its running number. The pattern
        // is tied to the start of the text: it turns "1|" into "2|" for the health food record and
        // leaves the others alone.
        EXPECT_EQ(rowText(p, s, 1), QString::fromUtf8(c.row).replace(QRegularExpression("^1\\|"), "2|"));
        EXPECT_EQ(sums(p, s), QString::fromUtf8(c.sums));

        // Ruled as a table: a rule at every column edge and one under the line.
        int edges = 0, under = 0;
        // Counts the rules in the definition and not on the page, where they would be repeated for
        // each line.
        for (const TReportItem& i : p.Report.Def.band(s.Name + QStringLiteral("Detail"))->Items) {
            edges += i.Kind == ItemKind::Shape && i.Shape == ShapeKind::VertLine;
            under += i.Kind == ItemKind::Shape && i.Shape == ShapeKind::HorzLine;
        }
        // n columns side by side have n + 1 edges, and the running number adds one more column.
        // The health food record has 12 columns and the number, hence 14 rules.
        EXPECT_EQ(edges, s.Columns.size() + (s.RowNo ? 2 : 1));
        EXPECT_EQ(under, 1);

        // The footer: "第 n 页" and the count; maker and date where the layout has them.
        if (c.foot == None) {
            // The page label must be absent here, not merely empty.
            EXPECT_FALSE(op(p, QStringLiteral("lPage") + s.Prefix));
        } else {
            EXPECT_EQ(pages.text(1, QStringLiteral("lPage") + s.Prefix), QStringLiteral("第 1 页"));
            EXPECT_EQ(pages.text(1, s.Labels.TolPage), QStringLiteral(" / 共 1 页"));
        }
        // For the shorter footers an empty text is expected, which is also what text() gives for
        // an item that is not on the page.
        EXPECT_EQ(pages.text(1, s.Labels.RptMan), c.foot == Full ? QStringLiteral("制表人：张三") : QString());
        EXPECT_EQ(pages.text(1, s.Labels.RptDate), c.foot == Full ? QStringLiteral("制表日期：2026-12-15") : QString());
        // Some layouts have no unit label. A layout named QuickRepys_Wrap is left out because the
        // purchase acceptance's variant keeps its label empty, which WrappedLayouts checks.
        if (!s.Labels.ComName.isEmpty() && s.Name != QLatin1String("QuickRepys_Wrap"))
            EXPECT_EQ(pages.text(1, s.Labels.ComName), QStringLiteral("单位名称：本店"));
        if (!s.Labels.StatDate.isEmpty())
            EXPECT_EQ(pages.text(1, s.Labels.StatDate), QStringLiteral("统计日期：2026-12-14"));
        // Every item inside the printable width.
        for (const TDrawOp& o : pages.Pages.at(0).Ops)
            if (o.Drawn)
                EXPECT_LE(o.Box.right(), c.page.width() - c.margins[3] + 0.5) << qPrintable(o.Name);

        // With the rights nothing is masked.
        CurOperator.Power_P1 = CurOperator.Power_P3 = true;
        TLayoutPrint& full = show(c.open, rows(2, c.sign));
        EXPECT_FALSE(rowText(full, s).contains(QLatin1Char('*')));
        EXPECT_FALSE(sums(full, s).contains(QLatin1Char('*')));
    }
}

// The quantity rules on a zero: rule qty prints nothing, rule num the quantity format, the order
// record and the returns as delivered; a negative prints with its sign.
TEST_F(GspLayouts, QuantityRules)
{
    // Fixed so that a value left by another test cannot decide whether a zero prints.
    SysPara.ZeroNumToNull = QStringLiteral("N");
    const TGspAcceptTexts t = acceptTexts();
    // An empty expectation in "zero" means that the cell prints nothing; "0" means that the zero
    // is shown. Both order records appear because they differ: the customers' one hides a zero and
    // the suppliers' one prints it.
    const struct {
        Opener open;
        const char* cell;
        const char* field;
        const char* zero;
        const char* negative;
    } cases[] = {
        {&TRpt_GSP_F::OpenQuickRepIn, "InIn_Num", "In_Num", "", "-1.5"},
        {&TRpt_GSP_F::OpenQuickReptk, "tkIn_Num", "In_Num", "", "-1.5"},
        {[](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickRepys_Wrap(std::move(r), h, true, ""); }, "WIn_Num",
         "In_Num", "0", "-1.5"},
        {[t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepbj(std::move(r), h, t); }, "bjIn_Num", "In_Num",
         "0", "-1.5"},
        {&TRpt_GSPOut_F::OpenQuickRepOut, "OutPerOut_Num", "PerOut_Num", "", "-1.5"},
        {[](TDataRows r, const TStatHeading& h) { return TRpt_GSPOut_F::OpenQuickRepth(std::move(r), h, ""); }, "thPerOut_Num",
         "PerOut_Num", "0", "-1.5"},
        {&TRpt_GSP3_F::OpenQuickRepOut, "OutPerOut_Num", "PerOut_Num", "", "-1.5"},
        {&TRpt_GSP3_F::OpenQuickRepdhjl, "dhjlIn_Num", "In_Num", "0", "-1.5"},
    };
    // Runs each layout twice, with 0 and with -1.5. The fraction also shows that the quantity
    // format does not round to whole numbers.
    for (const auto& c : cases)
        for (const auto& [value, text] : {std::pair{0.0, c.zero}, std::pair{-1.5, c.negative}}) {
            SCOPED_TRACE(qPrintable(QString::fromLatin1(c.cell) + QLatin1Char(' ') + QString::number(value)));
            // The sign stays 1, since the value under test replaces the fixture's quantity as it
            // is.
            TLayoutPrint& p = show(c.open, rows(1, 1, QString::fromLatin1(c.field), value));
            EXPECT_EQ(p.Report.Pages().text(1, QString::fromLatin1(c.cell)), QString::fromUtf8(text));
        }
}

// The fits: a text longer than a threshold (GBK bytes, a Chinese character counting two) prints
// at its size, else at the band's 10 pt; the order records by their own rules C, M, P, A, D.
TEST_F(GspLayouts, Fits)
{
    // Counts two bytes per character in GBK, so it reaches even lengths alone: cjk(7) is 14 bytes
    // and cjk(8) is 16.
    const auto cjk = [](int n) { return QString(n, QChar(0x836F)); };  // 药
    // One byte per character, needed for the odd lengths just beyond a threshold.
    const auto a = [](int n) { return QString(n, QLatin1Char('a')); };
    const TGspAcceptTexts t = acceptTexts();
    const Opener in = &TRpt_GSP_F::OpenQuickRepIn, tk = &TRpt_GSP_F::OpenQuickReptk, out = &TRpt_GSPOut_F::OpenQuickRepOut;
    const Opener ys1 = [t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepys(std::move(r), h, t); };
    const Opener fh = [](TDataRows r, const TStatHeading& h) { return TRpt_GSPOut_F::OpenQuickRepfh(std::move(r), h, false); };
    const Opener order = &TRpt_GSP3_F::OpenQuickRepOut, dhjl = &TRpt_GSP3_F::OpenQuickRepdhjl, dhjh = &TRpt_GSP3_F::OpenQuickRepdhjh;
    // Pairs around a threshold show where it lies. The return layout prints 14 bytes at 10 pt and
    // 15 bytes at 9 pt. The rules differ by layout: a producer of 15 bytes stays at 10 pt in the
    // customers' order record but drops to 9 pt in the order plan.
    const struct {
        Opener open;
        const char* cell;
        const char* field;
        QString text;
        double size;
    } cases[] = {
        // A supplier of 6, 7, 8 characters: the band's size, 10 pt, 9 pt.
        {in, "InSupplierCom_Name", "SupplierCom_Name", cjk(6), 10}, {in, "InSupplierCom_Name", "SupplierCom_Name", cjk(7), 10},
        {in, "InSupplierCom_Name", "SupplierCom_Name", cjk(8), 9}, {in, "InCreate_Addr", "Create_Addr", cjk(8), 9},
        {ys1, "ysSupplierCom_Name", "SupplierCom_Name", cjk(8), 9}, {ys1, "ysCreate_Addr", "Create_Addr", a(15), 9},
        {tk, "tkInWare_No", "InWare_No", a(15), 9}, {tk, "tkSupplierCom_Name", "SupplierCom_Name", a(14), 10},
        {out, "OutCreate_Addr", "Create_Addr", cjk(8), 9}, {fh, "fhFace_Quali", "Face_Quali", cjk(8), 9},
        // C: a customer of 9, 10, 12 characters at 10, 9, 8 pt.
        {order, "OutClient_Name", "Client_Name", cjk(9), 10}, {order, "OutClient_Name", "Client_Name", cjk(10), 9},
        {order, "OutClient_Name", "Client_Name", cjk(11), 9}, {order, "OutClient_Name", "Client_Name", cjk(12), 8},
        // M, P, A, D.
        {order, "OutMaterial_Name", "Material_Name", cjk(7), 10}, {order, "OutMaterial_Name", "Material_Name", cjk(8), 9},
        {order, "OutMaterial_Name", "Material_Name", cjk(11), 8}, {order, "OutMaterial_Pattern", "Material_Pattern", a(7), 10},
        {order, "OutMaterial_Pattern", "Material_Pattern", a(9), 9}, {order, "OutMaterial_Pattern", "Material_Pattern", a(13), 8},
        {order, "OutCreate_Addr", "Create_Addr", a(15), 10}, {dhjl, "dhjlSupplierCom_Name", "SupplierCom_Name", a(17), 9},
        {dhjl, "dhjlMaterial_Name", "Material_Name", a(21), 8}, {dhjl, "dhjlMaterial_Name", "Material_Name", a(14), 10},
        {dhjh, "dhjhCreate_Addr", "Create_Addr", a(13), 10}, {dhjh, "dhjhCreate_Addr", "Create_Addr", a(15), 9},
        {dhjh, "dhjhCreate_Addr", "Create_Addr", a(19), 8}, {dhjh, "dhjhMaterial_Name", "Material_Name", a(21), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(QString::fromLatin1(c.cell) + QLatin1Char(' ') + c.text));
        // One row is enough, as the size is chosen from the text of the cell itself.
        TLayoutPrint& p = show(c.open, rows(1, 1, QString::fromLatin1(c.field), c.text));
        const TDrawOp* o = op(p, QString::fromLatin1(c.cell));
        ASSERT_TRUE(o);
        // The text must come out whole: a long text is printed smaller and is not cut.
        EXPECT_EQ(o->Text, c.text);
        EXPECT_EQ(o->Size, c.size);
    }
}

// The inspector: the wide acceptances print the stored Chk_Man under ViewChkMan, else the 验收员
// entry in its room on every line; the purchase acceptance's 采购员 is the entry either way; the
// wrapped layouts choose per row.
TEST_F(GspLayouts, Inspector)
{
    // The entry's label stands in the stored inspector's room.
    for (const auto& [spec, alt] : {std::pair{&TRpt_GSP_F::QuickRepysSpec, "lChk_Manys3"}, std::pair{&TRpt_GSP1_F::QuickRepysSpec, "lAcceptMan3"}}) {
        // Taken from the definition alone, without rows, since the position does not depend on
        // data.
        TReportDef d = StatLayout(spec());
        const TReportItem* stored = d.item(QStringLiteral("ysChk_Man"));
        const TReportItem* entry = d.item(QString::fromLatin1(alt));
        ASSERT_TRUE(stored && entry);
        // Stored name and entry fill the same rectangle, so exactly one of them may be drawn on a
        // line. Moving one item without the other would break the column.
        EXPECT_EQ(QRectF(stored->Left, stored->Top, stored->Width, stored->Height), QRectF(entry->Left, entry->Top, entry->Width, entry->Height));
    }
    for (const bool view : {true, false}) {
        SCOPED_TRACE(view);
        TGspAcceptTexts t = acceptTexts();
        t.ViewChkMan = view;
        // The lambda takes the flag directly for the stock-in acceptance, while the purchase
        // acceptance gets it inside the copied texts. That copy is made after ViewChkMan was set,
        // so the order of these lines matters.
        const struct {
            Opener open;
            const char* cell;
            const char* alt;
        } wide[] = {{[view](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickRepys(std::move(r), h, view, "周验"); },
                     "ysChk_Man", "lChk_Manys3"},
                    {[t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepys(std::move(r), h, t); },
                     "ysChk_Man", "lAcceptMan3"}};
        for (const auto& c : wide) {
            // Three rows, because the choice must hold for every line and not just for the first.
            TLayoutPrint& p = show(c.open, rows(3));
            for (int line = 0; line < 3; ++line) {
                const TDrawOp* stored = op(p, QString::fromLatin1(c.cell), 1, line);
                const TDrawOp* entry = op(p, QString::fromLatin1(c.alt), 1, line);
                ASSERT_TRUE(stored && entry);
                // Both operations are on the page with their texts in either case; Drawn alone
                // tells which one is printed. Comparing the texts without this flag would not
                // notice that both print over each other.
                EXPECT_EQ(stored->Drawn, view);
                EXPECT_EQ(entry->Drawn, !view);
                EXPECT_EQ(stored->Text, QStringLiteral("李四"));
                EXPECT_EQ(entry->Text, QStringLiteral("周验"));
            }
            // texts() lists the cell for each line even where it is not drawn, so the count stays
            // 3 for both settings.
            EXPECT_EQ(p.Report.Pages().texts(1, QString::fromLatin1(c.cell)).size(), 3);
        }
        TLayoutPrint& ys = show(wide[1].open, rows(3));
        // The purchaser's label repeats the entry on each line and does not follow ViewChkMan.
        EXPECT_EQ(ys.Report.Pages().texts(1, QStringLiteral("lAcceptMan2")), QStringList(3, QStringLiteral("周验")));

        // The wrapped layouts have one cell for the inspector and no second label, so the choice
        // shows in the text of the cell itself.
        const QString inspector = view ? QStringLiteral("李四") : QStringLiteral("周验");
        TLayoutPrint& w = show([view](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickRepys_Wrap(std::move(r), h, view, "周验"); },
                               rows(3));
        EXPECT_EQ(w.Report.Pages().texts(1, QStringLiteral("WChk_Man")), QStringList(3, inspector));
        TLayoutPrint& w1 = show([t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepys_Wrap(std::move(r), h, t); },
                                rows(3));
        // The prefix is a small "w" here and a capital "W" in the stock-in layout above. Names are
        // compared exactly, so the two must not be mixed up.
        EXPECT_EQ(w1.Report.Pages().texts(1, QStringLiteral("wChk_Man")), QStringList(3, inspector));
    }

    // The outbound review's reviewer by OutReCheckMan.
    for (const bool check : {false, true}) {
        TLayoutPrint& p = show([check](TDataRows r, const TStatHeading& h) { return TRpt_GSPOut_F::OpenQuickRepfh(std::move(r), h, check); },
                               rows(2));
        // One cell serves both sources: it shows the row's Check_Man (钱七) with the flag set and
        // its Audit_Man (王五) without.
        EXPECT_EQ(p.Report.Pages().texts(1, QStringLiteral("fhAudit_Man")), QStringList(2, check ? "钱七" : "王五"));
    }
}

// The document label of the three A3 acceptances: "入库单号：" + number, a single blank when empty.
TEST_F(GspLayouts, DocumentLabel)
{
    using AcceptOpener = TLayoutPrint* (*)(TDataRows, const TStatHeading&, const TGspAcceptTexts&);
    // The three openers share one signature, so plain function pointers suffice and the texts can
    // be changed for each case.
    const struct {
        AcceptOpener open;
        const char* label;
    } layouts[] = {{&TRpt_GSP1_F::OpenQuickRepys, "lInWare_No1"},
                   {&TRpt_GSP1_F::OpenQuickRepylqx, "lInWare_No"},
                   {&TRpt_GSP1_F::OpenQuickRepbj, "lInWare_No2"}};
    for (const auto& l : layouts)
        for (const auto& [number, text] : {std::pair{"", " "}, std::pair{"  ", " "}, std::pair{"RK9", "入库单号：RK9"}}) {
            // A number made of blanks counts as empty, so "" and two blanks both lead to the
            // single blank.
            TGspAcceptTexts t = acceptTexts();
            t.InWareNo = QString::fromUtf8(number);
            // Capturing by reference is possible because show() calls the opener before it
            // returns.
            TLayoutPrint& p = show([&](TDataRows r, const TStatHeading& h) { return l.open(std::move(r), h, t); }, rows(1));
            EXPECT_EQ(p.Report.Pages().text(1, QString::fromLatin1(l.label)), QString::fromUtf8(text)) << l.label << number;
        }
}

// The wrapped layouts are fed by hand: their multi-line cells hold the row's text as one line and
// wrap it; over several pages the stock-in acceptance numbers its pages with the count and prints
// its amount total in full without P1; printed again (the preview's second rendering) they show the
// same lines, since the feed goes back to the first row at the end.
TEST_F(GspLayouts, WrappedLayouts)
{
    // Switched off to show that this layout's amount total ignores the right.
    CurOperator.Power_P1 = false;
    const QString longName = QStringLiteral("复方甘草酸苷胶囊缓释制剂");
    // Forty lines with a name too long for one line force several pages and make the cell wrap.
    TDataRows many = rows(40, 1, QStringLiteral("Material_Name"), longName);
    TLayoutPrint& p = show([](TDataRows r, const TStatHeading& h) { return TRpt_GSP_F::OpenQuickRepys_Wrap(std::move(r), h, true, "周验"); },
                           many);
    // A copy, because the second Prepare() below replaces the report's pages and the two
    // renderings are compared.
    const TPreparedPages first = p.Report.Pages();
    const int count = first.count();
    // With a single page neither the page numbers nor the change of page would be tested.
    ASSERT_GE(count, 2);
    int lines = 0;
    for (int n = 1; n <= count; ++n) {
        EXPECT_EQ(first.text(n, QStringLiteral("lPageW")), QStringLiteral("第 %1 页").arg(n));
        EXPECT_EQ(first.text(n, QStringLiteral("lTolPage1_W")), QStringLiteral(" / 共 %1 页").arg(count));
        EXPECT_EQ(first.text(n, QStringLiteral("lDateRange1_W")), QStringLiteral("统计日期：2026-12-14"));
        // Added up over all pages: a line lost or printed twice at a page break would change the
        // 40.
        lines += first.texts(n, QStringLiteral("WMaterial_Name")).size();
    }
    EXPECT_EQ(lines, 40);
    // On the last page the totals cover all rows and not just that page: 40 x 25.00 = 1000.00 and
    // 40 x 2 = 80.
    EXPECT_EQ(first.text(count, QStringLiteral("lSumIn_AmtW")), QStringLiteral("1000.00"));
    EXPECT_EQ(first.text(count, QStringLiteral("lSumIn_NumW")), QStringLiteral("80"));
    const TDrawOp* name = op(p, QStringLiteral("WMaterial_Name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Text, longName);
    // The page keeps the text as one piece without line breaks; the flag makes it wrap when it is
    // drawn.
    EXPECT_TRUE(name->Flags & Qt::TextWordWrap);
    EXPECT_EQ(p.Report.item(QStringLiteral("WMaterial_Name"))->Kind, ItemKind::RichText);
    // If the feed were left behind the last row, this rendering would have no lines and fewer
    // pages.
    p.Report.Prepare();
    EXPECT_EQ(p.Report.Pages().count(), count);
    for (int n = 1; n <= count; ++n)
        EXPECT_EQ(p.Report.Pages().texts(n, QStringLiteral("WMaterial_Name")), first.texts(n, QStringLiteral("WMaterial_Name")));

    // The purchase acceptance's wrapped variant: not prepared before its preview, no page text or
    // count, the unit label empty, "采购员：" to sign at the end; a second rendering the same.
    TLayoutPrint* shown = nullptr;
    {
        // Uses its own stub in place of show(), which would prepare the report and hide whether
        // the opener had done so.
        HookStub stub(hooks::reports::ShowPreviewWindow, [&](TPrintEngine* e, const TPreviewRequest&) {
            EXPECT_FALSE(static_cast<TReport*>(e)->Prepared());
        });
        shown = TRpt_GSP1_F::OpenQuickRepys_Wrap(rows(40), heading(), acceptTexts());
    }
    ASSERT_TRUE(shown);
    TReport& w = shown->Report;
    // Takes the place of the preview's first rendering, which the stub left out.
    w.Prepare();
    const TPreparedPages once = w.Pages();
    ASSERT_GE(once.count(), 2);
    EXPECT_TRUE(once.text(1, QStringLiteral("lComNamew")).isEmpty());
    EXPECT_EQ(once.text(once.count(), QStringLiteral("lTotalw")), QStringLiteral("采购员："));
    // The item is missing from the layout altogether, so there is nothing that a later step could
    // fill with a page number.
    EXPECT_FALSE(w.item(QStringLiteral("lPagew")));
    w.Prepare();
    // Compares the complete pages and not just one column, so any difference between the
    // renderings fails.
    EXPECT_TRUE(w.Pages() == once);
}

// The health food record numbers its lines from 1 in query order; the device record prints the
// stock-in date as purchase and acceptance date and an empty production date as nothing.
TEST_F(GspLayouts, RowNumbersAndProductionDate)
{
    const TGspAcceptTexts t = acceptTexts();
    TLayoutPrint& bj = show([t](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepbj(std::move(r), h, t); },
                            rows(3));
    EXPECT_EQ(bj.Report.Pages().texts(1, QStringLiteral("bjxh")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(bj.Report.Pages().texts(1, QStringLiteral("lAcceptMan")), QStringList(3, QStringLiteral("周验")));

    TDataRows r = rows(2);
    // Only the second row changes. The first keeps its date and proves that the column prints at
    // all.
    r.Rows[1][r.Fields.indexOf(QStringLiteral("Create_Date"))] = QVariant();
    // A date found in no other field, so the second line shows that the purchase date follows
    // In_Date.
    r.Rows[1][r.Fields.indexOf(QStringLiteral("In_Date"))] = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    TLayoutPrint& lqx = show([t](TDataRows rr, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepylqx(std::move(rr), h, t); },
                             r);
    const TPreparedPages& pages = lqx.Report.Pages();
    EXPECT_EQ(pages.texts(1, QStringLiteral("lqxCreate_Date")), (QStringList{"2026-12-14", ""}));
    EXPECT_EQ(pages.texts(1, QStringLiteral("lqxIn_Date")), (QStringList{"2026-12-14", "2026-12-10"}));
    // The fixture rows have no field Chk_Date. The column can match just because it is filled from
    // In_Date.
    EXPECT_EQ(pages.texts(1, QStringLiteral("lqxChk_Date")), pages.texts(1, QStringLiteral("lqxIn_Date")));
}

// The order plan: the unit name over "订货计划", both 黑体 16 pt bold, the print job titled with
// both, and three signature lines after the last line; nothing read, nothing shown.
TEST_F(GspLayouts, OrderPlan)
{
    TLayoutPrint& p = show(&TRpt_GSP3_F::OpenQuickRepdhjh, rows(2));
    const TDrawOp* unit = op(p, QStringLiteral("lComName"));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Text, QStringLiteral("本店"));
    EXPECT_EQ(unit->Size, 16);
    EXPECT_TRUE(unit->Style & 1);
    // The unit name must end above the title; half a millimetre of overlap between the boxes is
    // tolerated.
    EXPECT_LT(unit->Box.bottom(), op(p, QStringLiteral("lTitle2"))->Box.top() + 0.5);
    // The caption joins the two lines that are printed separately: 本店 and 订货计划.
    EXPECT_EQ(request.Caption, QStringLiteral("本店订货计划"));
    EXPECT_EQ(p.Report.Pages().text(1, QStringLiteral("lIn_Date")), QStringLiteral("统计日期：2026-12-14"));
    QStringList signs;
    for (const char* label : {"lBuySign", "lQualitySign", "lManagerSign"})
        signs << p.Report.Pages().text(1, QString::fromLatin1(label));
    EXPECT_EQ(signs, (QStringList{"采购意见：", "质量负责人意见：", "业务负责人意见："}));

    // Counted before the call, since the layout opened above is already among the kept ones.
    const int kept = KeptLayouts().size();
    // Called without show(), which expects a layout. For a result without rows the opener returns
    // null, reports it and keeps nothing.
    EXPECT_EQ(TRpt_GSP3_F::OpenQuickRepdhjh(rows(0), heading()), nullptr);
    EXPECT_EQ(msgs.last(), QStringLiteral("没有满足条件的记录！"));
    EXPECT_EQ(KeptLayouts().size(), kept);
}

// The wide purchase acceptance written as a PDF file: one A3 landscape page (420 x 297 mm) titled
// as typed, with its fixed texts, document label and page count.
TEST_F(GspLayouts, WideAcceptanceAsPdf)
{
    // Held until the end of the test, so it is in place both when the pages are rendered and when
    // they are written.
    PdfTestFont font;
    TLayoutPrint& p = show([](TDataRows r, const TStatHeading& h) { return TRpt_GSP1_F::OpenQuickRepys(std::move(r), h, acceptTexts()); },
                           rows(2));
    // Removes the directory with the PDF file when the test ends, whether it passed or not.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ys.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(p.Report.Pages(), file, error)) << qPrintable(error);
    // Runs an external program and returns its standard output. If the program is not installed or
    // takes longer than 30 seconds, the expectation inside fails. The test therefore needs pdfinfo
    // and pdftotext on the machine.
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess proc;
        proc.start(program, args);
        EXPECT_TRUE(proc.waitForFinished(30000));
        return QString::fromUtf8(proc.readAllStandardOutput());
    };
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // The word boundary keeps a count such as 10 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << qPrintable(info);
    // The job's title is the title as typed.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+本店药品购进验收记录")))) << qPrintable(info);
    // PDF sizes are given in points, 72 to the inch: 420 mm / 25.4 x 72 = 1190.6 and 297 mm gives
    // 841.9, rounded to 1191 and 842.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1191 x 842 pts")))) << qPrintable(info);
    // The "-" sends the text to standard output. All white space is removed, because the
    // extraction may break or space the texts differently from the layout; the expected words are
    // therefore written without blanks, "第1页" for "第 1 页".
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).remove(QRegularExpression(QStringLiteral("\\s")));
    for (const char* shown : {"本店药品购进验收记录", "入库单号：RK1", "包装无破损，同意入库", "第1页", "/共1页", "制表人：张三"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}

} // namespace PRADOMI_TEST_FILE
