/*
 * Prints a salesman's sales memo and describes three sales statistics for the shared statistics
 * layouts. PrintSellerSalesMemo does its whole job here: it checks the right, reads the grouped
 * lines with SellerMemoSql, fills the layout from SellLayout, binds the print rules and shows the
 * preview. The QuickRep functions only return specs, with columns, widths and the right each
 * amount is masked by. Items, fields and print rules meet by name alone, so a renamed column has
 * to be followed through the layout, the bindings and the texts set later.
 */
#include "printing/builders/trptstatseller_f.h"

#include "core/globals.h"
#include "core/operator.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kSellHead = QStringLiteral("QRBandSellHead");
const QString kSellRow = QStringLiteral("QRBandSellDetail");
const QString kSellSum = QStringLiteral("QRBandSellSum");
const QString kSellFoot = QStringLiteral("QRBandSellFoot");

// Text fitting by GBK bytes: the client (C) and the goods name (M).
const QList<QPair<int, double>> kSellFitClient{{24, 9}, {28, 8}, {32, 7}};
const QList<QPair<int, double>> kSellFitGoods{{20, 9}, {24, 8}, {28, 7}};

TColumnSpec sellCol(const char* heading, const QString& text, const char* field, double width, Qt::Alignment align = Qt::AlignLeft)
{
    // The cell is named after its field with Sell in front: Client_Name gives SellClient_Name, and
    // Sell_Amt gives SellSell_Amt. bindSellRules uses these built names.
    const QString f = QString::fromLatin1(field);
    return {QString::fromLatin1(heading), text, QStringLiteral("Sell") + f, f, width, align, QString(), QString()};
}

const QList<TColumnSpec>& sellColumns()
{
    // SellLayout goes through this table twice, for the columns and for the places of the totals,
    // so both follow a changed width or order. The serial number has no field; RecordNumberPrint
    // fills it.
    static const QList<TColumnSpec> columns = {
        {QStringLiteral("lSellxhTitle"), QStringLiteral("序号"), QStringLiteral("Sellxh"), QString(), 40, Qt::AlignHCenter, QString(), QString()},
        sellCol("lSellDateTitle", QStringLiteral("销售日期"), "PerOut_Date", 80, Qt::AlignHCenter),
        sellCol("lSellClientTitle", QStringLiteral("销售单位"), "Client_Name", 130),
        sellCol("lSellGoodsTitle", QStringLiteral("材料名称"), "Material_Name", 150),
        sellCol("lSellPriceTitle", QStringLiteral("单价"), "Retail_Price", 65, Qt::AlignRight),
        sellCol("lSellNumTitle", QStringLiteral("数量"), "PerOut_Num", 60, Qt::AlignRight),
        sellCol("lSellAmtTitle", QStringLiteral("金  额"), "Sell_Amt", 70, Qt::AlignRight),
        sellCol("lSellAgioTitle", QStringLiteral("折扣"), "Out_Agio", 50, Qt::AlignRight),
        sellCol("lSellCurTitle", QStringLiteral("实际金额"), "CurOut_Amt", 80, Qt::AlignRight),
    };
    return columns;
}

// An amount under right P2: "*" without it.
void sellAmount(TReport&, TReportItem&, QString& text)
{
    // The text is read back as a number and formatted anew, so it has to arrive as plain digits.
    // The rule is bound to the totals too, so they are masked together with the lines.
    text = CurOperator.Power_P2 ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
}

void bindSellRules(TReport& r)
{
    BindPrint(r, {QStringLiteral("Sellxh")}, RecordNumberPrint);
    BindShrink(r, {QStringLiteral("SellClient_Name")}, kSellFitClient);
    BindShrink(r, {QStringLiteral("SellMaterial_Name")}, kSellFitGoods);
    BindPrint(r, {QStringLiteral("SellPerOut_Num"), QStringLiteral("SellOut_Agio"), QStringLiteral("lSumPerOut_Num3")}, QuantityPrint);
    BindPrint(r, {QStringLiteral("SellRetail_Price"), QStringLiteral("SellSell_Amt"), QStringLiteral("SellCurOut_Amt"),
                  QStringLiteral("lSumSell_Amt3"), QStringLiteral("lSumCurOut_Amt3")},
              sellAmount);
    BindPrint(r, {QStringLiteral("lPage3")}, [](TReport& report, TReportItem&, QString& text) {
        text = pageNumberText(1, report.PageNumber(), 0);
    });
}

} // namespace

TReportDef SellLayout()
{
    TReportDef def = A4PortraitPage(QStringLiteral("QuickRepSell"), QStringLiteral("业务员销售明细表"), 10, 10, 8, 8);
    def.Font.Name = QStringLiteral("宋体");
    def.addBand(BandKind::PageHeader, kSellHead, 96);
    def.addBand(BandKind::Detail, kSellRow, 22);
    def.addBand(BandKind::Summary, kSellSum, 24);
    def.addBand(BandKind::PageFooter, kSellFoot, 26);
    const double width = (210 - 16) * def.PixelsPerMm;
    TReportItem& title = AddTitle(def, kSellHead, QStringLiteral("lTitle3"), 4, width, def.Title);
    title.Font.Name = QStringLiteral("黑体");
    AddLabel(def, kSellHead, QStringLiteral("lComName3"), 4, 46, 300);
    AddLabel(def, kSellHead, QStringLiteral("lC_Seller"), 310, 46, 200);
    AddLabel(def, kSellHead, QStringLiteral("lDate3"), 515, 46, 210, QString(), Qt::AlignRight);
    AddColumns(def, kSellHead, 70, kSellRow, 2, sellColumns());
    AddLabel(def, kSellSum, QStringLiteral("lTotal3"), 4, 3, 200, QStringLiteral("合      计"));
    // Runs along the columns so that each total stands under its own. PerOut_Num begins at 2 + 40
    // + 80 + 130 + 150 + 65 = 467, so its total is placed at 469 with a width of 60 - 4 = 56.
    double left = 2;
    for (const TColumnSpec& c : sellColumns()) {
        if (c.Field == QLatin1String("PerOut_Num") || c.Field == QLatin1String("Sell_Amt") || c.Field == QLatin1String("CurOut_Amt"))
            AddLabel(def, kSellSum, QStringLiteral("lSum") + c.Field + QStringLiteral("3"), left + 2, 3, c.Width - 4, QString(),
                     Qt::AlignRight);
        left += c.Width;
    }
    AddLabel(def, kSellFoot, QStringLiteral("lPage3"), 4, 4, 64);
    AddLabel(def, kSellFoot, QStringLiteral("lTolPage3"), 68, 4, 120);
    AddLabel(def, kSellFoot, QStringLiteral("lRptMan3"), 300, 4, 200, QStringLiteral("制表人："));
    AddLabel(def, kSellFoot, QStringLiteral("lRptDate3"), 520, 4, 205, QStringLiteral("制表日期："));
    return def;
}

// Lines alike in unit, goods, client, date, prices and discount become one row. With a retail
// price of 10 and a selling price of 9, lines of 3 and 2 pieces give 5 pieces, a Sell_Amt of 50
// and a CurOut_Amt of 45. The left join keeps lines whose goods have no aMaterial record. The
// opening 1=1 lets memo.conditions be empty or begin with "and".
TBuilderSql SellerMemoSql(const hooks::reports::SellerSalesMemo& memo, bool needAudit)
{
    TBuilderSql s;
    s.Sql = QStringLiteral(
                "select a.ComUnit_ID,b.Material_Name,a.Client_Name,a.PerOut_Date,sum(a.PerOut_Num) as PerOut_Num ,a.Retail_Price,"
                "a.Out_Agio,a.Out_UnitPrice,sum(a.PerOut_Num*a.Retail_Price) as Sell_Amt,sum(a.PerOut_Num*a.Out_UnitPrice) as "
                "CurOut_Amt  from aOutMemo a  left join aMaterial b on a.Material_ID=b.Material_ID  where 1=1 ") +
            memo.conditions + (needAudit ? QStringLiteral(" and a.Audit_State='V' ") : QString()) +
            QStringLiteral(" and a.Co_Seller = ? ") + QStringLiteral(" group by a.ComUnit_ID,b.Material_Name, a.Client_Name,") +
            QStringLiteral("  a.PerOut_Date, a.Retail_Price,a.Out_Agio,a.Out_UnitPrice ");
    // The test is on the group's sum, so 5 sold and 5 returned at the same price on the same date
    // drop out together.
    if (memo.onlyNonZero)
        s.Sql += QStringLiteral(" having(") + SQLLang.CastNumSql(QStringLiteral("sum(a.PerOut_Num)")) + QStringLiteral(")<>0 ");
    // Values are bound by position: those for the question marks in memo.conditions come first and
    // the seller last, as in the statement. The conditions must hold as many question marks as
    // memo.values has entries.
    s.Values = memo.values;
    s.Values << memo.seller;
    return s;
}

// Each way out calls EndBusy, so a return added later has to do the same or the busy display stays
// on.
void PrintSellerSalesMemo(const hooks::reports::SellerSalesMemo& memo)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("DS"))) {
        TDBVarProgress::EndBusy();
        return;
    }
    TDBVarProgress::StepBusy(10);
    const TBuilderSql sql = SellerMemoSql(memo, SysPara.NeedAudit == QLatin1String("Y"));
    TDataRows rows;
    // A statement the database refuses has shown its error: nothing more to say.
    if (!ReadRows(sql.Sql, sql.Values, rows)) {
        TDBVarProgress::EndBusy();
        return;
    }
    TDBVarProgress::StepBusy(30);
    if (rows.count() == 0) {
        TDBVarProgress::EndBusy();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return;
    }

    auto kept = std::make_shared<TLayoutPrint>();
    // The list holds a share of the print, which therefore lives on after this function. That
    // matters because the report keeps a pointer to the rows inside it.
    KeptLayouts() << kept;
    TLayoutPrint& p = *kept;
    p.Builder = QStringLiteral("TZlVar.PrintSellerSalesMemo");
    p.TitleLabel = QStringLiteral("lTitle3");
    p.Report.Def = SellLayout();
    p.Rows = std::move(rows);
    SpellFields(p.Rows, {QStringLiteral("Material_Name"), QStringLiteral("Client_Name"), QStringLiteral("PerOut_Date"),
                         QStringLiteral("PerOut_Num"), QStringLiteral("Retail_Price"), QStringLiteral("Out_Agio"),
                         QStringLiteral("Sell_Amt"), QStringLiteral("CurOut_Amt")});
    // Set after the rows have been moved in, and pointing into the kept object itself; the local
    // rows are used up by then.
    p.Report.Data = &p.Rows;
    bindSellRules(p.Report);
    p.setText(QStringLiteral("lComName3"), QStringLiteral("单位名称：") + TDBVarUnit::CurComUnit_Name);
    p.setText(QStringLiteral("lRptMan3"), QStringLiteral("制表人：") + memo.maker);
    p.setText(QStringLiteral("lRptDate3"), QStringLiteral("制表日期：") + memo.reportDate);
    p.setText(QStringLiteral("lDate3"), memo.period);
    p.setText(QStringLiteral("lC_Seller"), SysPara.SellerTitle + QStringLiteral("：") + memo.seller);
    // The names match the total labels made in SellLayout, such as lSumSell_Amt3. Fixed notation
    // is needed for large sums: by default QString::number would turn 1234567.5 into 1.23457e+06
    // and lose digits before the print rules format the text.
    for (const char* field : {"PerOut_Num", "Sell_Amt", "CurOut_Amt"})
        p.setText(QStringLiteral("lSum") + QString::fromLatin1(field) + QStringLiteral("3"),
                  QString::number(SumOf(p.Rows, QString::fromLatin1(field)), 'f', 6));
    TReport& r = p.Report;
    // The layout's heading is only a starting text; the current goods name heading takes its place
    // when the report is prepared.
    r.BeforePrint = [](TReport& rep) {
        if (TReportItem* heading = rep.item(QStringLiteral("lSellGoodsTitle")))
            heading->Text = GoodsNameHeading();
    };
    // Custom paper of the A4 size, prepared once to count its pages.
    r.Page().PaperSize = paper::Custom;
    r.Prepare();
    p.setText(QStringLiteral("lTolPage3"), QStringLiteral(" ") + pageCountText(r.Pages().count()));
    // The first run was made before the page count was known, so the pages are built again with
    // the count in their footer.
    r.Prepare();
    TDBVarProgress::EndBusy();
    // The report's title follows the title item, so a text set on that item carries over.
    r.Def.Title = r.item(QStringLiteral("lTitle3"))->Text;
    TMVarsForms::ShowPreview(r, QStringLiteral("A4"));
}

TStatLayoutSpec QuickRepSellerSpec()
{
    // Cost is masked by right P1 and sales by P2, here and in the two specs below. The widths add
    // up to 680.
    TStatLayoutSpec s =
        StatSpec("QuickRepSeller", "登录人员销售统计表", false, StatLabels("lTitle1", "lComName1", "", "1"), "Seller", "lDate1");
    s.Columns = {StatCol(QStringLiteral("登录人员"), "Input_Man", 120),
                 StatCol(QStringLiteral("销售日期"), "Input_Date", 100, TStatRule::Date, {}, Qt::AlignHCenter),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 140),
                 StatNum(QStringLiteral("数  量"), "PerOut_Num", 100, TStatRule::Num, true),
                 StatNum(QStringLiteral("成本额"), "CurIn_Amt", 110, TStatRule::P1, true),
                 StatNum(QStringLiteral("销售额"), "CurOut_Amt", 110, TStatRule::P2, true)};
    return s;
}

TStatLayoutSpec QuickRepSellerDaySpec()
{
    TStatLayoutSpec s =
        StatSpec("QuickRepSellerDay", "登录人员销售日报", false, StatLabels("lTitle2", "lComName2", "", "2"), "SDay", "lDate");
    s.SumCaption = QStringLiteral("合 计");
    s.Mdi = false;
    // "销售时间": the day and the hour the line was entered.
    TStatColumn time = StatCol(QStringLiteral("销售时间"), "Input_Date", 100, TStatRule::Own, {}, Qt::AlignHCenter);
    time.Print = [](TReport& r, TReportItem&, QString& text) {
        // Record numbers start at 1, so the value is -1 before the first record; the test then
        // leaves the text alone. An Input_Time of 14 is printed after the day as 14时.
        const int row = r.RecordNumber() - 1;
        if (r.Data && row >= 0 && row < r.Data->count())
            text = FieldText(*r.Data, row, QStringLiteral("Input_Date")) + QStringLiteral(" ") +
                   FieldText(*r.Data, row, QStringLiteral("Input_Time")) + QStringLiteral("时");
    };
    // Kept apart from the list so that its heading item can be named before the column is copied
    // in.
    TStatColumn name = StatCol(GoodsNameHeading(), "Material_Name", 150, TStatRule::Text, statfit::Day);
    name.HeadingName = QStringLiteral("lMaterial_NameTitle");
    s.Columns = {StatCol(QStringLiteral("登录人员"), "Input_Man", 70), time,
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 80), name,
                 StatNum(QStringLiteral("数量"), "PerOut_Num", 70, TStatRule::Num, true),
                 StatNum(QStringLiteral("成本额"), "CurIn_Amt", 90, TStatRule::P1, true),
                 StatNum(QStringLiteral("销售额"), "CurOut_Amt", 90, TStatRule::P2, true)};
    return s;
}

TStatLayoutSpec QuickRepsellSumSpec()
{
    TStatLayoutSpec s =
        StatSpec("QuickRepsellSum", "业务员销售排行榜", false, StatLabels("lTitle4", "lComName4", "", "4"), "SSum", "lDate2");
    s.Columns = {StatCol(QStringLiteral("业务员"), "Co_Seller", 200),
                 StatNum(QStringLiteral("销售数量"), "PerOut_Num", 120, TStatRule::Num, true),
                 StatNum(QStringLiteral("成本额"), "CurIn_Amt", 120, TStatRule::P1, true),
                 StatNum(QStringLiteral("销售额"), "CurOut_Amt", 120, TStatRule::P2, true),
                 StatNum(QStringLiteral("运费"), "TrafficFee", 120, TStatRule::P2, true)};
    return s;
}

// Works on a print that is already open. The spec is built again to look the columns up, so both
// field names must stay as QuickRepsellSumSpec has them.
void HideSellSumFreight(TLayoutPrint& p)
{
    ReplaceStatColumn(p, QuickRepsellSumSpec(), QStringLiteral("TrafficFee"), QStringLiteral("CurOut_Amt"), 540, 600, 502);
}

} // namespace printing
