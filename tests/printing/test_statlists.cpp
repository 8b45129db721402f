// The report centre's list layouts of stock flow, consignment, money, returns and the monthly
// summaries: each declared page, heading, column table, summary and footer, rendered from fixture
// rows into prepared pages; the masks, the font fitting by GBK bytes, the service goods of the
// stock flow, the day's net amount and the daily money report printed through its hook.
#include "builders_fixture.h"

#include "core/hooks/reports.h"
#include "core/tmvars_format.h"
#include "printing/builders/trptstat6_f.h"
#include "printing/builders/trptstatjxc_f.h"
#include "printing/builders/trptstatmoney_f.h"
#include "printing/builders/trptstatretire_f.h"
#include "printing_fixture.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

using Opener = TLayoutPrint* (*)(TDataRows, const TStatHeading&);
using SpecOf = TStatLayoutSpec (*)();

// One of the lists: its opener, declaration and fields (a row's values made from the field names).
struct ListKind {
    // The layout's name, from which the tests also form the band names, such as "QuickRepDay" +
    // "Detail".
    const char* name;
    // Takes the rows and the heading texts, and returns the layout, or null when there are no
    // rows.
    Opener open;
    SpecOf spec;
    // The order here is the order of the values in a row. The endings matter too, because rowsOf
    // chooses number, amount, date or text by them.
    QStringList fields;
};

const ListKind kJxc{"QuickRepJXC", &TRptStatJXC_F::OpenJXC, &TRptStatJXC_F::QuickRepJXCSpec,
                    {"Material_ID", "MaterialBigType_Name", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Prior_Num",
                     "In_Num", "In_Amt", "PerOut_Num", "CurOut_Amt", "Remain_Num", "Remain_Amt"}};
const ListKind kAgent{"QuickRepAgentSaleMemo", &TRptStatJXC_F::OpenAgentSaleMemo, &TRptStatJXC_F::QuickRepAgentSaleMemoSpec,
                      {"MaterialBigType_Name", "Material_Name", "Create_Addr", "PerOut_Num", "CurIn_Amt", "CurOut_Amt", "Remain_Num"}};
// sReal_Amt is the income and pReal_Amt the expense; the two end alike and so get equal fixture
// amounts, and the hook test below tells them apart.
const ListKind kDay{"QuickRepDay", &TRptStatMoney_F::OpenDay, &TRptStatMoney_F::QuickRepDaySpec,
                    {"EarnType_Name", "Client_Name", "sReal_Amt", "pReal_Amt", "HandleMan", "GetRemark"}};
// MoneyMonth has none of the known endings, so the fixture fills it with a text instead of a date.
const ListKind kMonth{"QuickRepMonth", &TRptStatMoney_F::OpenMonth, &TRptStatMoney_F::QuickRepMonthSpec,
                      {"MoneyMonth", "Get_Amt", "Pay_Amt", "Remain_Amt"}};
const ListKind kRetIn{"QuickRepRetireIn", &TRptStatRetire_F::OpenRetireIn, &TRptStatRetire_F::QuickRepRetireInSpec,
                      {"StorePos_Name", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "In_Num", "In_Amt",
                       "In_Date", "SupplierCom_Name", "In_Name", "InRemark"}};
const ListKind kRetOut{"QuickRepRetireOut", &TRptStatRetire_F::OpenRetireOut, &TRptStatRetire_F::QuickRepRetireOutSpec,
                       {"StorePos_Name", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "PerOut_Num",
                        "CurOut_Amt", "PerOut_Date", "Client_Name", "Out_Name", "OutRemark"}};
const ListKind kIsAgent{"QuickRepIsAgentSale", &TRptStat6_F::OpenIsAgentSale, &TRptStat6_F::QuickRepIsAgentSaleSpec,
                        {"MaterialBigType_Name", "PerOut_Num", "CurIn_Amt", "CurOut_Amt", "Remain_Num"}};
// Has the same layout name as the summary by goods declared elsewhere, but comes from another form
// and has its own prefix, SellMonth. Its PerOut_Date is filled with a full date although the
// column is headed "月份".
const ListKind kSellMonth{"QuickRepSellMemo", &TRptStat6_F::OpenSellMemo, &TRptStat6_F::QuickRepSellMemoSpec,
                          {"PerOut_Date", "Material_Name", "MaterialBigType_Name", "MaterialUnit_Name", "Material_Pattern",
                           "Out_UnitPrice", "PerOut_Num", "CurOut_Amt"}};

// Adds to the builders' fixture a stub for the preview hook that stays in place for the whole
// test, so a test can count previews over several openings.
class StatLists : public BuilderTest {
protected:
    void SetUp() override
    {
        // The base is set up first, and the settings and the stub of this class are laid over it.
        // TearDown goes the other way round.
        BuilderTest::SetUp();
        SysPara.JobPriceSale = QStringLiteral("N");
        // Held by pointer because it must be installed here and removed at a chosen moment, not
        // with the fixture's construction and destruction.
        m_shown = std::make_unique<HookStub<void(TPrintEngine*, const TPreviewRequest&)>>(
            hooks::reports::ShowPreviewWindow, [this](TPrintEngine*, const TPreviewRequest& r) { shown << r; });
    }
    void TearDown() override
    {
        // The stub's function writes to this fixture's list, so it is removed while the fixture
        // still stands.
        m_shown.reset();
        BuilderTest::TearDown();
    }

    // n rows: numbers i + 1 (amounts 10.5 times), dates in December 2026, texts the field's
    // initial and the row; the overrides (field, row) → value last.
    static TDataRows rowsOf(const ListKind& k, int n, const QHash<QPair<QString, int>, QVariant>& overrides = {})
    {
        // Row 0 gets quantity 1 and amount 10.5, row 1 gets 2 and 21, so two rows total 3 and
        // 31.50, the figures of the mask table. Unlike equal rows, these show a swapped or
        // repeated record.
        TDataRows rows;
        rows.Fields = k.fields;
        for (int i = 0; i < n; ++i) {
            QVariantList row;
            for (const QString& f : k.fields) {
                QVariant v;
                // The ending decides the kind of value. Dates run from 1 to 28 and begin again,
                // row 28 being the 1st once more, and carry the time 9:30, which a date cell must
                // not print. Material_Pattern in row 1 becomes "M文2".
                if (f.endsWith(QLatin1String("_Num")))
                    v = double(i + 1);
                else if (f.endsWith(QLatin1String("_Amt")) || f.endsWith(QLatin1String("Price")))
                    v = 10.5 * (i + 1);
                else if (f.endsWith(QLatin1String("_Date")))
                    v = QDateTime(QDate(2026, 12, 1 + i % 28), QTime(9, 30));
                else
                    v = f.left(1) + QStringLiteral("文%1").arg(i + 1);
                // The override's key counts rows from 0 while the generated texts and numbers
                // count from 1: key 1 replaces what would be "…文2".
                row << overrides.value({f, i}, v);
            }
            rows.Rows << row;
        }
        return rows;
    }
    static TStatHeading heading()
    {
        // The texts are title, company, period, store, maker and date. The store is empty, for
        // which the lists print "所有仓库".
        TStatHeading h = StatHeading(QStringLiteral("报表名称"), QStringLiteral("本店"), QStringLiteral("2026-12-01 至 2026-12-31"),
                                     QString(), QStringLiteral("张三"), QStringLiteral("2026-12-31"));
        // Further texts by label name. Every opener gets this one, and the month list prints it in
        // its cumulative line.
        h.More = {{QStringLiteral("ltotalGet"), QStringLiteral("1,000.00")}};
        return h;
    }
    // Opens the list under the settings and rights in force now. A test that changes them has to
    // open it again before reading the pages.
    static TLayoutPrint* open(const ListKind& k, int n, const QHash<QPair<QString, int>, QVariant>& overrides = {})
    {
        return k.open(rowsOf(k, n, overrides), heading());
    }
    // The texts of a cell on every page, in order.
    static QStringList all(const QString& item)
    {
        // Pages count from 1. Page by page the texts come in row order, so the result can be
        // compared with one list for the whole report.
        QStringList texts;
        for (int i = 1; i <= pages().count(); ++i)
            texts << pages().texts(i, item);
        return texts;
    }

    // Every preview asked for in the test, in order, not just the last one.
    QList<TPreviewRequest> shown;

private:
    std::unique_ptr<HookStub<void(TPrintEngine*, const TPreviewRequest&)>> m_shown;
};

// Every list as declared and opened over 50 fixture rows: its paper (the designed size as custom
// paper, upright), margins, title and headings with the goods word, the ruled columns, the summary
// captions, the row numbers over the pages, the footer's page texts and the opener's labels, and
// its MDI preview with title and paper code.
TEST_F(StatLists, EachListAsDeclaredAndOpened)
{
    // Differs from the word the other layouts are tested with, so headings that take it from the
    // setting can be told from fixed ones: the consignment list still says "商品名称".
    SysPara.GoodsTitle = QStringLiteral("药品");
    struct Case {
        const ListKind* kind;
        double width, length;
        // Where "报表名称" is expected, the title comes from the heading passed in. The other lists
        // print a title of their own and ignore it.
        QString titleLabel, title;
        QStringList headings;  // page 1's headings, in order
        QString rowNo;
        // The month list has two lines, one for the year and one cumulative; the others have one.
        QStringList summary;   // captions of the summary lines
        // The caption of the preview, fixed by the opener and often not the printed title.
        QString preview;
        // The label names differ from list to list and are spelled out here. An empty period or
        // store means that the list has no such label, and its check is left out.
        QString comName, period, store, tolPage, rptMan, rptDate;
    };
    const Case cases[] = {
        {&kJxc, 297, 210, "lTitle", "报表名称",
         {"序号", "药品号", "大类", "药品名称", "单位", "规格", "上期库存", "入库数量", "入库金额", "销售数量", "销售金额", "本期库存", "本期库存金额"},
         "QRLabel26", {"合      计"}, "进销存一览表", "lComName", "lStatDate", "lStorePos_Name", "lTolPage", "lRptMan", "lRptDate"},
        {&kAgent, 210, 297, "lTitle1", "销售明细表",
         {"序号", "大类", "商品名称", "产地", "销售数量", "成本额", "销售额", "库存数量"},
         "QRLabel25", {"合      计"}, "代销药品销售明细表", "lComName1", "lDate1", "", "lTolPage1", "lRptMan1", "lRptDate1"},
        {&kDay, 210, 297, "lTitle", "报表名称", {"序号", "收支类型", "往来单位", "收入", "支出", "经手人", "备注"},
         "lRowNo", {"合      计"}, "现金收支日报", "lComName", "lStatDate", "", "lTolPage", "lRptMan", "lRptDate"},
        {&kMonth, 210, 297, "lTitle2", "报表名称", {"序号", "月份", "收入", "支出", "收支净额"},
         "QRLabel15", {"本年合计", "累  计"}, "月份收支汇总表", "lComName2", "lStatDate2", "", "lTolPage2", "lRptMan2", "lRptDate2"},
        {&kRetIn, 297, 210, "lTitle", "报表名称",
         {"序号", "仓库", "药品号", "药品名称", "单位", "规格", "数量", "退货金额", "退货日期", "供  应  商", "负责人", "备    注"},
         "QRLabel26", {"合      计"}, "返厂退货清单", "lComName", "lStatDate", "lStorePos_Name", "lTolPage", "lRptMan", "lRptDate"},
        {&kRetOut, 297, 210, "QRLabel2", "销售退货清单",
         {"序号", "仓库", "药品号", "药品名称", "单位", "规格", "数量", "退货金额", "退货日期", "客  户", "负责人", "备    注"},
         "QRLabel22", {"合      计"}, "销售退货清单", "lComName1", "lStatDate1", "lStorePos_Name2", "lTolPage1", "lRptMan1",
         "lRptDate1"},
        {&kIsAgent, 210, 297, "lTitle1", "销售汇总表", {"序号", "大类", "销售数量", "成本额", "销售额", "库存数量"},
         "QRLabel25", {"合      计"}, "代销药品销售汇总表", "lComName1", "lDate1", "", "lTolPage1", "lRptMan1", "lRptDate1"},
        {&kSellMonth, 210, 297, "lTitle2", "销售情况月份汇总表",
         {"序号", "月份", "药品名称", "大类", "单位", "规格", "零售价", "数  量", "金  额"},
         "QRLabel10", {"合      计"}, "销售情况月份汇总表", "lComName2", "", "", "lTolPage2", "lRptMan2", "lRptDate2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->name);
        // Emptied for each list, so that exactly one preview can be demanded of each opening
        // further down.
        shown.clear();
        const TStatLayoutSpec spec = c.kind->spec();
        // Unlike the declared columns, this table begins with the row number, so it has one entry
        // more than the list has data columns.
        const QList<TColumnSpec> columns = StatColumnTable(spec);
        TLayoutPrint* p = open(*c.kind, 50);
        ASSERT_NE(p, nullptr);
        const TReportDef& def = p->Report.Def;
        EXPECT_EQ(def.Name, QString::fromLatin1(c.kind->name));
        EXPECT_EQ(def.Page.PaperSize, paper::Custom);
        // A wide list is not turned paper: it asks for custom paper 297 mm wide and 210 mm long
        // and stays upright.
        EXPECT_FALSE(def.Page.Landscape);
        EXPECT_EQ(def.Page.WidthMm, c.width);
        EXPECT_EQ(def.Page.LengthMm, c.length);
        EXPECT_EQ(QList<double>({def.Page.TopMarginMm, def.Page.BottomMarginMm, def.Page.LeftMarginMm, def.Page.RightMarginMm}),
                  QList<double>({10, 10, 8, 8}));
        EXPECT_EQ(def.Font.Name, QStringLiteral("宋体"));
        // The month list alone is set in 11 pt.
        EXPECT_EQ(def.Font.Size, c.kind == &kMonth ? 11 : 10);
        EXPECT_EQ(pages().text(1, c.titleLabel), c.title);
        const TReportItem* title = p->Report.item(c.titleLabel);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Font.Name, QStringLiteral("黑体"));
        EXPECT_EQ(title->Font.Size, 16);
        EXPECT_TRUE(title->Font.Bold);

        // The headings in column order, each over a ruled column whose cell prints the field.
        QStringList headings;
        for (const TColumnSpec& col : columns)
            headings << pages().text(1, col.HeadingName);
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(columns.first().Cell, c.rowNo);
        const TReportBand* detail = p->Report.Def.band(def.Name + QStringLiteral("Detail"));
        ASSERT_NE(detail, nullptr);
        int rules = 0;
        for (const TReportItem& i : detail->Items)
            rules += i.Kind == ItemKind::Shape ? 1 : 0;
        // Each column has a left edge, the last one also a right edge, and one rule runs across:
        // the month list's five columns make 6 edges and 1 rule, 7 shapes.
        EXPECT_EQ(rules, columns.size() + 2);  // column edges and the row rule
        int sumRules = 0;
        for (const TReportItem& i : p->Report.Def.band(def.Name + QStringLiteral("Sum"))->Items)
            sumRules += i.Kind == ItemKind::Shape ? 1 : 0;
        // The same number holds for the month list, although its summary has two captions.
        EXPECT_EQ(sumRules, columns.size() + 2);

        // Rows numbered over the pages; the footer's page texts.
        QStringList numbers;
        for (int i = 1; i <= 50; ++i)
            numbers << QString::number(i);
        // Numbers 1 to 50 without a gap or a repeat show that the count runs on over the page
        // break and no row is lost there.
        EXPECT_EQ(all(c.rowNo), numbers);
        // The first row's date was made with the time 9:30 and must print as the plain date. The
        // month summary is left out, as its column shows a month.
        for (const TColumnSpec& col : columns)
            if (col.Field.endsWith(QLatin1String("_Date")) && c.kind != &kSellMonth)
                EXPECT_EQ(pages().text(1, col.Cell), QStringLiteral("2026-12-01"));
        const int count = pages().count();
        // Two pages at least, so that the summary below can be looked for on the last page and
        // found missing on the one before.
        EXPECT_GE(count, 2);
        EXPECT_EQ(pages().text(count, QStringLiteral("lPage") + spec.Prefix), QStringLiteral("第 %1 页").arg(count));
        EXPECT_EQ(pages().text(1, c.tolPage), QStringLiteral(" / 共 %1 页").arg(count));
        EXPECT_EQ(pages().text(1, c.rptMan), QStringLiteral("制表人：张三"));
        EXPECT_EQ(pages().text(1, c.rptDate), QStringLiteral("制表日期：2026-12-31"));
        EXPECT_EQ(pages().text(1, c.comName), QStringLiteral("单位名称：本店"));
        if (!c.period.isEmpty())
            EXPECT_EQ(pages().text(1, c.period), QStringLiteral("2026-12-01 至 2026-12-31"));
        if (!c.store.isEmpty())
            EXPECT_EQ(pages().text(1, c.store), QStringLiteral("所有仓库"));
        // The captions are read on the last page, in the order the summary declares its lines.
        QStringList summary;
        for (const TStatSumLine& l : StatSummary(spec))
            summary << pages().text(count, l.CaptionLabel);
        EXPECT_EQ(summary, c.summary);
        EXPECT_TRUE(pages().texts(count - 1, StatSummary(spec).first().CaptionLabel).isEmpty());

        writePng(QString::fromLatin1(c.kind->name));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().Mdi);
        EXPECT_EQ(shown.first().Caption, c.preview);
        EXPECT_EQ(spec.PaperCode, QStringLiteral("A4"));
        // A successful opening puts up no message.
        EXPECT_TRUE(msgs.texts().isEmpty());
    }
}

// An opener without rows: the message, no layout kept, nothing shown.
TEST_F(StatLists, NoRowsShowsTheMessageOnly)
{
    for (const ListKind* k : {&kJxc, &kAgent, &kDay, &kMonth, &kRetIn, &kRetOut, &kIsAgent, &kSellMonth}) {
        SCOPED_TRACE(k->name);
        // Cleared for each list, so the comparison below demands exactly one message from each
        // opener.
        msgs.clear();
        const int kept = KeptLayouts().size();
        EXPECT_EQ(open(*k, 0), nullptr);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
        EXPECT_EQ(KeptLayouts().size(), kept);
    }
    // Checked after the loop, for all eight openers together.
    EXPECT_TRUE(shown.isEmpty());
}

// Amounts by right: each masked column and its total print "*" without its right and the amount
// with it; the other right changes nothing; quantities and the money lists are never masked.
TEST_F(StatLists, AmountsMaskedByTheirRight)
{
    // The values are walked by the loop below, so None has to stay last. There it means that no
    // right is taken away; in a case it means that the cell depends on no right.
    enum Right { P1, P2, None };
    struct Case {
        const ListKind* kind;
        // The sum items are named one by one because some do not follow the usual pattern, such as
        // "QRExpr4". It is empty for the unit price, which has no total.
        QString cell, sum;
        Right right;
        QString value, total;  // row 1 and the total with the right (2 rows)
    };
    const Case cases[] = {
        {&kJxc, "JXCIn_Amt", "lSumIn_AmtJXC", P1, "10.50", "31.50"},
        {&kJxc, "JXCRemain_Amt", "lSumRemain_AmtJXC", P1, "10.50", "31.50"},
        {&kJxc, "JXCCurOut_Amt", "lSumCurOut_AmtJXC", P2, "10.50", "31.50"},
        {&kJxc, "JXCIn_Num", "lSumIn_NumJXC", None, "1", "3"},
        {&kJxc, "JXCPrior_Num", "lSumPrior_NumJXC", None, "1", "3"},
        {&kAgent, "AgentCurIn_Amt", "lSumCurIn_AmtAgent", P1, "10.50", "31.50"},
        {&kAgent, "AgentCurOut_Amt", "lSumCurOut_AmtAgent", P2, "10.50", "31.50"},
        {&kAgent, "AgentRemain_Num", "lSumRemain_NumAgent", None, "1", "3"},
        {&kRetIn, "RetInIn_Amt", "lSumIn_AmtRetIn", P1, "10.50", "31.50"},
        {&kRetIn, "RetInIn_Num", "lSumIn_NumRetIn", None, "1", "3"},
        {&kRetOut, "RetOutCurOut_Amt", "lSumCurOut_AmtRetOut", P2, "10.50", "31.50"},
        {&kRetOut, "RetOutPerOut_Num", "lSumPerOut_NumRetOut", None, "1", "3"},
        {&kIsAgent, "IsAgentCurIn_Amt", "lSumCurIn_AmtIsAgent", P1, "10.50", "31.50"},
        {&kIsAgent, "IsAgentCurOut_Amt", "lSumCurOut_AmtIsAgent", P2, "10.50", "31.50"},
        {&kIsAgent, "IsAgentPerOut_Num", "lSumPerOut_NumIsAgent", None, "1", "3"},
        {&kSellMonth, "SellMonthOut_UnitPrice", "", P2, "10.50", ""},
        {&kSellMonth, "SellMonthCurOut_Amt", "lSumCurOut_AmtSellMonth", P2, "10.50", "31.50"},
        {&kSellMonth, "SellMonthPerOut_Num", "QRExpr4", None, "1", "3"},
        {&kDay, "DaysReal_Amt", "QRExpr2", None, "10.50", "31.50"},
        {&kMonth, "MonthGet_Amt", "lSumGet_AmtMonth", None, "10.50", "31.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.cell));
        // Three openings for each case: without P1, without P2, and with both. The last pass
        // leaves both rights switched on for the next case.
        for (int without = P1; without <= None; ++without) {
            CurOperator.Power_P1 = without != P1;
            CurOperator.Power_P2 = without != P2;
            // Opened again in each pass, since the pages already prepared keep the texts they were
            // printed with.
            ASSERT_NE(open(*c.kind, 2), nullptr);
            // The test for None is needed: in the last pass both values are None, and equality
            // alone would expect "*" for the quantities.
            const bool masked = c.right != None && without == c.right;
            // Taking the value by index gives an empty text when the item is missing, so that case
            // fails as a mismatch and does not stop the run.
            EXPECT_EQ(all(c.cell).value(0), masked ? QStringLiteral("*") : c.value) << without;
            if (!c.sum.isEmpty())
                EXPECT_EQ(all(c.sum).value(0), masked ? QStringLiteral("*") : c.total) << without;
        }
    }
}

// Font fitting by GBK bytes (a Chinese character two): each column's thresholds, the band's 10 pt
// below the first.
TEST_F(StatLists, LongTextsFitByTheirByteTables)
{
    struct Case {
        const ListKind* kind;
        QString field, cell;
        // Sizes on both sides of each limit: a goods name in the sales returns keeps 10 pt at 26
        // bytes, takes 9 at 27, 8 at 29 and 7 at 33.
        QList<QPair<int, double>> sizes;  // text bytes -> font size
    };
    const Case cases[] = {
        {&kJxc, "Material_ID", "JXCMaterial_ID", {{10, 10}, {11, 9}}},
        {&kJxc, "MaterialBigType_Name", "JXCMaterialBigType_Name", {{12, 10}, {13, 9}, {14, 9}, {15, 8}}},
        {&kJxc, "Material_Name", "JXCMaterial_Name", {{24, 10}, {25, 9}, {28, 9}, {29, 8}}},
        {&kJxc, "Material_Pattern", "JXCMaterial_Pattern", {{11, 10}, {12, 9}, {15, 9}, {16, 8}}},
        {&kAgent, "MaterialBigType_Name", "AgentMaterialBigType_Name", {{12, 10}, {13, 9}, {15, 8}}},
        {&kDay, "EarnType_Name", "DayEarnType_Name", {{8, 10}, {9, 9}, {20, 9}}},
        {&kDay, "Client_Name", "DayClient_Name", {{26, 10}, {27, 9}, {30, 9}, {31, 8}}},
        {&kDay, "GetRemark", "DayGetRemark", {{28, 10}, {29, 9}, {32, 9}, {33, 8}}},
        {&kRetIn, "StorePos_Name", "RetInStorePos_Name", {{11, 10}, {12, 9}}},
        {&kRetOut, "Material_ID", "RetOutMaterial_ID", {{9, 10}, {10, 9}}},
        {&kRetIn, "Material_Name", "RetInMaterial_Name", {{28, 10}, {29, 9}, {33, 8}, {36, 8}, {37, 7}}},
        {&kRetOut, "Material_Name", "RetOutMaterial_Name", {{26, 10}, {27, 9}, {29, 8}, {32, 8}, {33, 7}}},
        {&kRetIn, "Material_Pattern", "RetInMaterial_Pattern", {{11, 10}, {12, 9}, {15, 8}, {18, 7}}},
        {&kRetIn, "SupplierCom_Name", "RetInSupplierCom_Name", {{24, 10}, {25, 9}, {29, 8}, {34, 8}, {35, 7}}},
        {&kRetOut, "Client_Name", "RetOutClient_Name", {{23, 10}, {24, 9}, {28, 8}, {32, 7}}},
        {&kRetIn, "InRemark", "RetInInRemark", {{26, 10}, {27, 9}, {31, 8}, {35, 7}}},
        {&kRetOut, "OutRemark", "RetOutOutRemark", {{26, 10}, {27, 9}, {31, 8}, {35, 7}}},
        {&kIsAgent, "MaterialBigType_Name", "IsAgentMaterialBigType_Name", {{28, 10}, {29, 9}, {32, 9}, {33, 8}}},
        {&kSellMonth, "Material_Name", "SellMonthMaterial_Name", {{25, 10}, {26, 9}, {29, 9}, {30, 8}}},
        {&kSellMonth, "MaterialBigType_Name", "SellMonthMaterialBigType_Name", {{12, 10}, {13, 9}, {15, 8}}},
        {&kSellMonth, "Material_Pattern", "SellMonthMaterial_Pattern", {{12, 10}, {13, 9}, {16, 9}, {17, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.cell));
        // Odd lengths end in one Latin letter after the Chinese characters.
        QHash<QPair<QString, int>, QVariant> texts;
        // Row i gets the text of the i-th length, so one opening tests all limits of a column, and
        // also that a small size in one row does not carry over to another.
        for (int i = 0; i < c.sizes.size(); ++i) {
            const int bytes = c.sizes[i].first;
            // A length of 27 becomes 13 Chinese characters, 26 bytes, and one letter. An even
            // length needs no letter.
            texts.insert({c.field, i}, QString(bytes / 2, QChar(0x836F)) + (bytes % 2 ? QStringLiteral("a") : QString()));
        }
        ASSERT_NE(open(*c.kind, c.sizes.size(), texts), nullptr);
        // The cells are taken by row index from page 1, counted from 0 like the override keys
        // above.
        for (int i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(fontOf(1, c.cell, i), c.sizes[i].second) << c.sizes[i].first << " bytes";
    }
}

// The stock flow: a service item prints no sold or remaining quantity, and the two quantity
// totals read the work table without the service items.
TEST_F(StatLists, StockFlowLeavesServiceQuantitiesOut)
{
    // These amounts differ from the printed rows on purpose, so a total added up from the rows
    // would show. FW01 is the service item: Amt_5 gives 3 + 1.5 = 4.5 without it and 6.5 with it,
    // and Amt_3 gives 7 + 4 = 11.
    write({"insert into rStatTmp (Item_ID, Amt_5, Amt_3) values ('M1', 3, 7)",
           "insert into rStatTmp (Item_ID, Amt_5, Amt_3) values ('FW01', 2, 0)",
           "insert into rStatTmp (Item_ID, Amt_5, Amt_3) values ('M2', 1.5, 4)"});
    // Makes the second row the service item. The first and third keep generated goods numbers.
    ASSERT_NE(open(kJxc, 3, {{{"Material_ID", 1}, QStringLiteral("FW01")}}), nullptr);
    EXPECT_EQ(all("JXCPerOut_Num"), (QStringList{"1", "", "3"}));
    EXPECT_EQ(all("JXCRemain_Num"), (QStringList{"1", "", "3"}));
    // The quantity received is not affected: the service row still prints 2, and the total of 6 is
    // added up from the rows, 1 + 2 + 3.
    EXPECT_EQ(all("JXCIn_Num"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(all("QRExpr6"), QStringList{TMVarsFormat::FormatNum(4.5)});
    EXPECT_EQ(all("QRExpr4"), QStringList{"11"});
    EXPECT_EQ(all("lSumIn_NumJXC"), QStringList{"6"});
}

// The monthly summaries: the price heading under JobPriceSale, a pattern stored as a zero printed
// empty; the month's row number empty below 1 and its cumulative line as the opener set it.
TEST_F(StatLists, MonthlyRules)
{
    // A zero pattern may be stored with or without decimals, and each spelling has to print empty.
    // The second row keeps its generated text, which shows that only zeros are dropped.
    for (const char* zero : {"0", "0.00", "0.000"}) {
        ASSERT_NE(open(kSellMonth, 2, {{{"Material_Pattern", 0}, QString::fromLatin1(zero)}}), nullptr);
        EXPECT_EQ(all("SellMonthMaterial_Pattern"), (QStringList{"", QStringLiteral("M文2")})) << zero;
    }
    EXPECT_EQ(pages().text(1, "QRLabel8"), QStringLiteral("零售价"));
    SysPara.JobPriceSale = QStringLiteral("Y");
    // Opened again after the switch, because the heading is settled when the list is opened.
    ASSERT_NE(open(kSellMonth, 1), nullptr);
    EXPECT_EQ(pages().text(1, "QRLabel8"), QStringLiteral("批发价"));

    TLayoutPrint* p = open(kMonth, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(all("QRLabel15"), (QStringList{"1", "2"}));
    EXPECT_EQ(pages().text(1, "ltotalGet"), QStringLiteral("1,000.00"));
    // A report that has not printed anything stands for the moment before the first record, which
    // a normal run with rows does not let the test see.
    TReport before;  // no record printed yet
    TReportItem item;
    // Starts with a text, so that the handler has to clear it for the check to pass.
    QString text = QStringLiteral("x");
    p->Report.ItemPrint.value(QStringLiteral("QRLabel15"))(before, item, text);
    EXPECT_EQ(text, QString());
}

// The daily money report through the hook the finance window calls: the day's rows, the four
// texts, the two sums and after them the net amount; an empty day shows the message only.
TEST_F(StatLists, MoneyDayDetailThroughItsHook)
{
    // The hook is filled by the printing side and called by the finance window, which need not
    // know the builders. The test can call it only once it is set.
    ASSERT_TRUE(hooks::reports::PrintMoneyDayDetail.isSet());
    hooks::reports::MoneyDayDetail d;
    d.day = QStringLiteral("2008-03-02");
    d.title = QStringLiteral("现金收支日报");
    d.unitLine = QStringLiteral("单位名称：本店");
    d.makerLine = QStringLiteral("制表人：ADMIN");
    d.dateLine = QStringLiteral("制表日期：2008-03-10");
    // Each row holds type, partner, income, expense, handler and remark. Income and expense are
    // filled in different rows, so exchanged columns would show at once.
    d.rows = {{QStringLiteral("现金收款"), QStringLiteral("张三"), 100.0, 0.0, QStringLiteral("经手人"), QStringLiteral("现金")},
              {QStringLiteral("现金收款"), QStringLiteral("李四"), 50.0, 0.0, QStringLiteral("经手人"), QString()},
              {QStringLiteral("付款"), QStringLiteral("甲厂"), 0.0, 1240.25, QStringLiteral("王五"), QStringLiteral("房租")}};
    PdfTestFont font;
    // The details come in as finished texts and amounts, so nothing has to be written to the
    // database first.
    hooks::reports::PrintMoneyDayDetail(d);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().Mdi);
    EXPECT_EQ(shown.first().Caption, QStringLiteral("现金收支日报"));
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepDay"));
    EXPECT_EQ(all("lRowNo"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(all("DayClient_Name"), (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("甲厂")}));
    // A zero amount prints as 0.00 and is not left empty, in both money columns.
    EXPECT_EQ(all("DaysReal_Amt"), (QStringList{"100.00", "50.00", "0.00"}));
    EXPECT_EQ(all("DaypReal_Amt"), (QStringList{"0.00", "0.00", "1,240.25"}));
    EXPECT_EQ(pages().text(1, "lTitle"), QStringLiteral("现金收支日报"));
    EXPECT_EQ(pages().text(1, "lStatDate"), QStringLiteral("2008-03-02"));
    EXPECT_EQ(pages().text(1, "lComName"), QStringLiteral("单位名称：本店"));
    EXPECT_EQ(pages().text(1, "lRptMan"), QStringLiteral("制表人：ADMIN"));
    EXPECT_EQ(pages().text(1, "lRptDate"), QStringLiteral("制表日期：2008-03-10"));
    // The sums over the three rows: 100 + 50 + 0 of income, and 1,240.25 of expense from the last
    // row alone.
    EXPECT_EQ(pages().text(1, "QRExpr2"), QStringLiteral("150.00"));
    EXPECT_EQ(pages().text(1, "QRExpr3"), QStringLiteral("1,240.25"));
    // Income less expense, 150 - 1240.25 = -1090.25, formatted by the same function as the other
    // amounts. The list must hold one entry, so the line may not repeat on another page.
    EXPECT_EQ(all("lRemain_Amt"), QStringList{QStringLiteral("收支净额： ") + TMVarsFormat::FormatAmt(150 - 1240.25)});
    // Finds the form that belongs to the layout. Its two sums are the ones the net amount is made
    // of.
    TRptStatMoney_F* form = TRptStatMoney_F::Of(LastLayout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Income, 150);
    // Compared exactly, which works because 150 and 1240.25 have exact binary values.
    EXPECT_EQ(form->Expense, 1240.25);
    writePng(QStringLiteral("moneyday"));

    msgs.clear();
    // Only the rows are taken away; title and labels stay, so the empty day alone must bring up
    // the message.
    d.rows.clear();
    hooks::reports::PrintMoneyDayDetail(d);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
    // Still the one preview from the first print.
    EXPECT_EQ(shown.size(), 1);
}

} // namespace PRADOMI_TEST_FILE
