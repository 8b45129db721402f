#include "printing/builders/trptstat_f.h"

#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Text fitting by GBK bytes: goods name (N), category, pattern (规格型号) and origin (B), goods number (I).
const QList<QPair<int, double>> kFitName{{32, 9}, {38, 8}, {44, 7}};
const QList<QPair<int, double>> kFitBrief{{12, 9}, {14, 8}};
const QList<QPair<int, double>> kFitNumber{{11, 9}};

// A column whose cell is named by the layout's prefix and the field.
TColumnSpec statCol(const QString& prefix, const QString& heading, const char* field, double width,
                    Qt::Alignment align = Qt::AlignLeft)
{
    const QString f = QString::fromLatin1(field);
    return {QStringLiteral("l") + f + QStringLiteral("Title"), heading, prefix + f, f, width, align, QString(), QString()};
}

// The left edge and width of the field's column.
double columnLeft(const QList<TColumnSpec>& columns, double left, const QString& field, double& width)
{
    for (const TColumnSpec& c : columns) {
        if (c.Field == field) {
            width = c.Width;
            return left;
        }
        left += c.Width;
    }
    return left;
}

struct StatPageSpec {
    const char* name;
    const char* title;
    double leftMm, rightMm;
    const TStatLabels* labels;
    QString prefix;                 // of the detail cells
    QList<TColumnSpec> columns;     // after "序号"
    QStringList sums;               // fields summed in the summary band, under their columns
};

// The common look: title 黑体 16 pt bold, text 宋体 10 pt; unit and store labels over the ruled
// headings; the summary "合      计" with the sums; the page footer with page text, page count,
// maker and report date.
TReportDef statPage(const StatPageSpec& s)
{
    const TStatLabels& l = *s.labels;
    TReportDef def = A4LandscapePage(QString::fromLatin1(s.name), QString::fromUtf8(s.title), 10, 10, s.leftMm, s.rightMm);
    def.Font.Name = QStringLiteral("宋体");
    const QString head = def.Name + QStringLiteral("Head"), detail = def.Name + QStringLiteral("Detail");
    const QString sum = def.Name + QStringLiteral("Sum"), foot = def.Name + QStringLiteral("Foot");
    def.addBand(BandKind::PageHeader, head, 96);
    def.addBand(BandKind::Detail, detail, 22);
    def.addBand(BandKind::Summary, sum, 24);
    def.addBand(BandKind::PageFooter, foot, 26);
    const double pageWidth = (297 - s.leftMm - s.rightMm) * def.PixelsPerMm;
    TReportItem& title = AddTitle(def, head, l.Title, 4, pageWidth, def.Title);
    title.Font.Name = QStringLiteral("黑体");
    AddLabel(def, head, l.ComName, 4, 46, 420);
    AddLabel(def, head, l.StorePos, 440, 46, 300, QStringLiteral("仓库："));
    QList<TColumnSpec> columns{{QStringLiteral("lxhTitle"), QStringLiteral("序号"), s.prefix + QStringLiteral("xh"), QString(), 40,
                                Qt::AlignHCenter, QString(), QString()}};
    columns += s.columns;
    AddColumns(def, head, 70, detail, 2, columns);
    AddLabel(def, sum, QStringLiteral("lTotal") + s.prefix, 4, 3, 200, QStringLiteral("合      计"));
    for (const QString& f : s.sums) {
        double width = 0;
        const double left = columnLeft(columns, 2, f, width);
        AddLabel(def, sum, QStringLiteral("lSum") + f + s.prefix, left + 2, 3, width - 4, QString(), Qt::AlignRight);
    }
    AddLabel(def, foot, QStringLiteral("lPage") + s.prefix, 4, 4, 90);
    AddLabel(def, foot, l.TolPage, 94, 4, 120, QStringLiteral("11"));
    AddLabel(def, foot, l.RptMan, 420, 4, 260, QStringLiteral("制 表 人："));
    AddLabel(def, foot, l.RptDate, 760, 4, 260, QStringLiteral("制表日期："));
    return def;
}

const QString kOwe = QStringLiteral("Owe");
const QString kPw = QStringLiteral("Pw");

void amountRule(TReport& r, const QString& item, bool TsOperator::*right)
{
    BindPrint(r, {item}, [right](TReport&, TReportItem&, QString& text) {
        text = CurOperator.*right ? TMVarsFormat::FormatAmt(text) : QStringLiteral("*");
    });
}

void bindStatRules(TReport& r, const QString& p)
{
    BindPrint(r, {p + QStringLiteral("xh")}, RecordNumberPrint);
    BindShrink(r, {p + QStringLiteral("Material_Name")}, kFitName);
    BindShrink(r, {p + QStringLiteral("MaterialBigType_Name")}, kFitBrief);
    BindShrink(r, {p + QStringLiteral("Material_Pattern")}, kFitBrief, true);
    QStringList nums{p + QStringLiteral("Owe_Num")};
    if (p == kOwe) {
        BindShrink(r, {p + QStringLiteral("Material_ID")}, kFitNumber);
        BindShrink(r, {p + QStringLiteral("Create_Addr")}, kFitBrief, true);
        nums << p + QStringLiteral("Remain_Num") << p + QStringLiteral("Lowest_Num");
        amountRule(r, p + QStringLiteral("Cost_Price"), &TsOperator::Power_P1);
        amountRule(r, p + QStringLiteral("Retail_Price"), &TsOperator::Power_P2);
    }
    BindPrint(r, nums, QuantityPrint);
    BindPrint(r, {QStringLiteral("lPage") + p}, [](TReport& report, TReportItem&, QString& text) {
        text = pageNumberText(1, report.PageNumber(), 0);
    });
}

} // namespace

const TStatLabels& QuickRepOweLabels()
{
    static const TStatLabels l{QStringLiteral("lTitleOwe"), QStringLiteral("lComName"), QStringLiteral("lStorePos_Name"),
                               QStringLiteral("lRptMan"), QStringLiteral("lRptDate"), QStringLiteral("lTolPage")};
    return l;
}

const TStatLabels& QuickRepPeriodWarnLabels()
{
    static const TStatLabels l{QStringLiteral("lTitlePeriodWarn"), QStringLiteral("lComName3"), QStringLiteral("lStorePos_Name4"),
                               QStringLiteral("lRptMan3"), QStringLiteral("lRptDate3"), QStringLiteral("lTolPage3")};
    return l;
}

TReportDef QuickRepOweLayout()
{
    StatPageSpec s{"QuickRepOwe", "库存预警表", 8, 5, &QuickRepOweLabels(), kOwe, {}, {}};
    s.columns = {statCol(kOwe, GoodsNoHeading(), "Material_ID", 92),
                 statCol(kOwe, GoodsNameHeading(), "Material_Name", 190),
                 statCol(kOwe, QStringLiteral("大类"), "MaterialBigType_Name", 82),
                 statCol(kOwe, QStringLiteral("规格"), "Material_Pattern", 92),
                 statCol(kOwe, QStringLiteral("单位"), "MaterialUnit_Name", 45, Qt::AlignHCenter),
                 statCol(kOwe, QStringLiteral("产地"), "Create_Addr", 100),
                 statCol(kOwe, QStringLiteral("库存"), "Remain_Num", 72, Qt::AlignRight),
                 statCol(kOwe, QStringLiteral("下限"), "Lowest_Num", 72, Qt::AlignRight),
                 statCol(kOwe, QStringLiteral("缺货数"), "Owe_Num", 72, Qt::AlignRight),
                 statCol(kOwe, QStringLiteral("进货价"), "Cost_Price", 90, Qt::AlignRight),
                 statCol(kOwe, QStringLiteral("零售价"), "Retail_Price", 90, Qt::AlignRight)};
    s.sums = {QStringLiteral("Remain_Num"), QStringLiteral("Owe_Num")};
    return statPage(s);
}

TReportDef QuickRepPeriodWarnLayout()
{
    StatPageSpec s{"QuickRepPeriodWarn", "有效期预警表", 8, 8, &QuickRepPeriodWarnLabels(), kPw, {}, {}};
    TColumnSpec created = statCol(kPw, QStringLiteral("生产日期"), "Create_Date", 88);
    created.HeadingRule = QStringLiteral("hsdCreate_Date");
    created.CellRule = QStringLiteral("sdCreate_Date");
    s.columns = {statCol(kPw, GoodsNoHeading(), "Material_ID", 92),
                 statCol(kPw, GoodsNameHeading(), "Material_Name", 200),
                 statCol(kPw, QStringLiteral("大类"), "MaterialBigType_Name", 82),
                 statCol(kPw, QStringLiteral("规格"), "Material_Pattern", 92),
                 statCol(kPw, QStringLiteral("单位"), "MaterialUnit_Name", 45, Qt::AlignHCenter),
                 statCol(kPw, QStringLiteral("批号"), "Batch_No", 92),
                 created,
                 statCol(kPw, QStringLiteral("有效期至"), "Valid_Date", 88),
                 statCol(kPw, QStringLiteral("数量"), "Owe_Num", 76, Qt::AlignRight),
                 statCol(kPw, QStringLiteral("产地"), "Create_Addr", 150)};
    s.sums = {QStringLiteral("Owe_Num")};
    TReportDef def = statPage(s);
    // The limit label: "有效期在" + date + "之前", set by the filler.
    AddLabel(def, def.Name + QStringLiteral("Head"), QStringLiteral("lValid_Date"), 760, 46, 290, QStringLiteral("有效期"));
    return def;
}

void SetStatHeading(TLayoutPrint& p, const TStatLabels& labels, const TStatHeading& heading)
{
    p.setText(labels.ComName, QStringLiteral("单位名称：") + heading.UnitName);
    p.setText(labels.StorePos,
              heading.StoreName.trimmed().isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + heading.StoreName);
    p.setText(labels.RptMan, QStringLiteral("制表人：") + heading.Maker);
    p.setText(labels.RptDate, QStringLiteral("制表日期：") + heading.ReportDate);
}

TLayoutPrint& OpenStatLayout(const TReportDef& layout, const TStatLabels& labels, TDataRows rows, const TStatHeading& heading)
{
    auto kept = std::make_shared<TLayoutPrint>();
    KeptLayouts() << kept;
    TLayoutPrint& p = *kept;
    p.Builder = layout.Name;
    p.TitleLabel = labels.Title;
    p.Report.Def = layout;
    p.Rows = std::move(rows);
    SpellFields(p.Rows, {QStringLiteral("Material_ID"), QStringLiteral("Material_Name"), QStringLiteral("MaterialBigType_Name"),
                         QStringLiteral("Material_Pattern"), QStringLiteral("MaterialUnit_Name"), QStringLiteral("Create_Addr"),
                         QStringLiteral("Remain_Num"), QStringLiteral("Lowest_Num"), QStringLiteral("Owe_Num"),
                         QStringLiteral("Cost_Price"), QStringLiteral("Retail_Price"), QStringLiteral("Job_Price"),
                         QStringLiteral("Batch_No"), QStringLiteral("Create_Date"), QStringLiteral("Valid_Date")});
    p.Report.Data = &p.Rows;
    const QString prefix = layout.Name == QLatin1String("QuickRepOwe") ? kOwe : kPw;
    bindStatRules(p.Report, prefix);
    SetStatHeading(p, labels, heading);
    for (const TReportBand& b : layout.Bands)
        for (const TReportItem& i : b.Items)
            if (i.Name.startsWith(QLatin1String("lSum")) && i.Name.endsWith(prefix)) {
                const QString field = i.Name.mid(4, i.Name.size() - 4 - prefix.size());
                p.setText(i.Name, TMVarsFormat::FormatNum(SumOf(p.Rows, field)));
            }
    return p;
}

void PreviewStatLayout(TLayoutPrint& p, const TStatLabels& labels)
{
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    // Custom paper of the designed size; the size itself makes the landscape page.
    page.PaperSize = paper::Custom;
    page.Landscape = false;
    r.Prepare();
    p.setText(labels.TolPage, QStringLiteral(" ") + pageCountText(r.Pages().count()));
    r.Prepare();
    if (const TReportItem* t = r.item(labels.Title))
        r.Def.Title = t->Text;
    TMVarsForms::ShowPreviewMdi(r, QStringLiteral("A4"));
}

} // namespace printing
