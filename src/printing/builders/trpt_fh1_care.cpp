// The drug maintenance record on the layout form TRpt_FH1_F: styles 1 and 2 band-driven on one
// table (style 1 without the stock column), style 3 hand-fed with wrapping cells and blank rows up
// to a multiple of 20, breaking by the paper only.
#include "core/gbk.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_fh1_f.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// One printed column, described once for both reports: CareLayout builds heading and cell from it,
// and careC3Rows fills style 3's cells from the same entry. A column added here reaches both, but
// also needs one more value in careEdges.
struct CareColumn {
    const char* Heading;
    const char* HeadingText;
    const char* Cell;    // data text of QuickRepCare
    const char* CellC3;  // label or rich text of QuickRepCareC3
    const char* Field;   // empty: the row number
    Qt::Alignment Align = Qt::AlignLeft;
};

const QList<CareColumn>& careColumns()
{
    // The order is the printed order, and a column's position is also its index into careEdges:
    // the producer is 5, the stock quantity 6. CareLayout places the total by edges 6 and 7, so
    // moving the stock column means changing that too.
    static const QList<CareColumn> columns = {
        {"lHeadXh", "序号", "lxhCheck", "lxhCheckC3", "", Qt::AlignHCenter},
        {"lHeadGen_Name", "通用名称", "QRDBTextGen_Name", "lGen_NameC3", "Gen_Name"},
        {"lHeadMaterial_Name", "商品名称", "QRDBTextMaterial_Name", "lMaterial_NameC3", "Material_Name"},
        {"lHeadUnit", "单位", "QRDBTextUnit", "lMaterialUnit_NameC3", "MaterialUnit_Name", Qt::AlignHCenter},
        {"lHeadPattern", "规格型号", "QRDBTextPattern", "lMaterial_PatternC3", "Material_Pattern"},
        {"QRLabel208", "产　地", "QRDBTextCreate_Addr", "lCreate_AddrC3", "Create_Addr"},
        {"QRLabel28", "库存数量", "QRDBText16", "lCare_NumC3", "Care_Num", Qt::AlignRight},
        {"lHeadBatch", "批号", "QRDBTextBatch_No", "lBatch_NoC3", "Batch_No"},
        {"lHeadValid", "有效期至", "QRDBTextValid_Date", "lValid_DateC3", "Valid_Date"},
        {"lHeadFace", "外观质量", "QRDBTextFace_Quali", "lFace_QualiC3", "Face_Quali"},
        {"lHeadOther", "其他质量问题", "QRDBTextOther_Quali", "lOther_QualiC3", "Other_Quali"},
        {"lHeadDo", "处理结果", "QRDBTextDo_Desc", "lDo_DescC3", "Do_Desc"},
        {"lHeadCareMan", "养护员", "QRDBTextCare_Man", "lCare_ManC3", "Care_Man"},
        {"lHeadCheckMan", "检查人", "QRDBTextCheck_Man", "lCheck_ManC3", "Check_Man"},
        {"lHeadRemark", "备注", "QRDBTextRow_Remark", "lRow_RemarkC3", "Row_Remark"}};
    return columns;
}

QList<double> careEdges(bool wrapping)
{
    // Left edges of the columns and, last, the table's right edge, so there is one value more than
    // columns. Column i runs from value i to value i + 1: the stock quantity from 531 to 582 is 51
    // wide. Style 3's producer column begins at 413 instead of 424, which narrows the pattern
    // column from 121 to 110.
    return {3, 33, 135, 274, 303, wrapping ? 413.0 : 424.0, 531, 582, 640, 691, 753, 833, 891, 944, 1006, 1082};
}

QString careName(const char* name, bool wrapping)
{
    return QString::fromLatin1(name) + (wrapping ? QStringLiteral("C3") : QString());
}

// The rules at the producer column's right edge (header, detail): style 1 moves them out.
const QString kCareStockRuleH = QStringLiteral("QRShapeStockH"), kCareStockRuleD = QStringLiteral("QRShapeStockD");

bool isCareRich(const QString& cell)
{
    // Only names with the C3 ending are listed, so on styles 1 and 2 no cell becomes rich text.
    return cell == QLatin1String("lMaterial_PatternC3") || cell == QLatin1String("lCreate_AddrC3") ||
           cell == QLatin1String("lMaterial_NameC3");
}

// Style 3's sizes of a row: the rich cells 9 pt below their limit (bytes with the line break),
// the two names 7 pt above 8 bytes; 7 pt otherwise.
void careC3Fonts(TReport& r)
{
    auto size = [&](const char* name, double pt) {
        if (TReportItem* i = r.item(QString::fromLatin1(name))) {
            i->OwnFont = true;
            // Starts from the band's font for each row and changes only the size, so the size
            // chosen for the previous row does not stay behind.
            i->Font = r.band(QStringLiteral("DetailBandCareC3"))->Font;
            i->Font.Size = pt;
        }
    };
    auto rich = [&](const char* name) { return RichTextBytes(r.item(QString::fromLatin1(name))->Text); };
    auto bytes = [&](const char* name) { return gbk::byteLength(r.item(QString::fromLatin1(name))->Text); };
    // The limits are compared with the text already in the cells, so this has to run after the
    // row's cells are filled. A pattern counted as 8 bytes prints at 9 pt, one of 9 bytes at 7 pt.
    size("lMaterial_PatternC3", rich("lMaterial_PatternC3") < 9 ? 9 : 7);
    size("lCreate_AddrC3", rich("lCreate_AddrC3") < 10 ? 9 : 7);
    size("lMaterial_NameC3", rich("lMaterial_NameC3") < 12 ? 9 : 7);
    // GBK takes two bytes for a Chinese character: a name of four characters is 8 bytes and stays
    // at 9 pt, one of five is 10 bytes and drops to 7.
    size("lCare_ManC3", bytes("lCare_ManC3") > 8 ? 7 : 9);
    size("lCheck_ManC3", bytes("lCheck_ManC3") > 8 ? 7 : 9);
}

// Style 3: blank ruled rows up to a multiple of 20 lines; the page breaks follow the paper.
bool careC3Rows(TLayoutPrint& p, TRpt_FH1_F& form)
{
    if (!handPageState(p.Rows.count(), 20, p.State))
        return false;
    // The form needs these figures before ComputePageTotals runs, which limits the rows it sums by
    // RowsPerPage and PageCount.
    form.RowsPerPage = p.State.RowsPerPage;
    form.PageCount = p.State.PageCount;
    form.BlankRows = p.State.BlankRows;
    form.ComputePageTotals(QStringLiteral("C3"));
    form.FeedRows(
        [](TLayoutPrint& lp, int row) {
            for (const CareColumn& c : careColumns()) {
                TReportItem* i = lp.Report.item(QString::fromLatin1(c.CellC3));
                // AddRichTextLine adds to what the cell holds, so without this the cell would keep
                // the text of earlier rows.
                i->Text.clear();
                // The number column has no field and prints the position in the fed order, counted
                // from 1. The query's order by RowNo therefore decides which record gets which
                // number.
                const QString text = *c.Field ? lp.text(QString::fromLatin1(c.Field), row) : QString::number(row + 1);
                if (i->Kind == ItemKind::RichText)
                    AddRichTextLine(*i, text);
                else
                    i->Text = text;
            }
            careC3Fonts(lp.Report);
        },
        [](TLayoutPrint& lp) {
            // Blank rows empty the number column too, so the numbering stops at the last record.
            for (const CareColumn& c : careColumns())
                lp.setText(QString::fromLatin1(c.CellC3), QString());
        });
    // Zero leaves the page breaks to the paper. It concerns the report only: the form keeps its
    // own RowsPerPage, with which the totals above were computed.
    p.Report.RowsPerPage = 0;
    return true;
}

// Styles 1 and 2: the stock quantities and their total print only on style 2; style 1 also takes
// the stock column out, the producer column widening over it.
void careStockColumn(TLayoutPrint& p, TRpt_FH1_F& form)
{
    TReport& r = p.Report;
    // The print handlers keep bare pointers to the form and the rows, so both must live until the
    // report has printed. The form does so because the print holds it.
    const TRpt_FH1_F* f = &form;
    BindPrint(r, {QStringLiteral("QRDBText16")}, [f](TReport&, TReportItem&, QString& text) {
        if (!f->ShowStockNum)
            text.clear();
    });
    const TDataRows* rows = &p.Rows;
    BindPrint(r, {QStringLiteral("QRExpr5")}, [f, rows](TReport&, TReportItem&, QString& text) {
        // The handler sums the rows itself and replaces the text of the layout's sum expression,
        // so the total follows the program's number format.
        text = f->ShowStockNum ? TMVarsFormat::FormatNum(SumOf(*rows, QStringLiteral("Care_Num"))) : QString();
    });
    BindPrint(r, {QStringLiteral("lxhCheck")}, &RecordNumberPrint);
    if (form.ShowStockNum)
        return;
    // Heading, cell and both named rules go together; a rule left in place would cut through the
    // widened producer column.
    for (const QString& out : {QStringLiteral("QRLabel28"), QStringLiteral("QRDBText16"), kCareStockRuleH, kCareStockRuleD})
        p.moveOut(out);
    TReportItem* heading = r.item(QStringLiteral("QRLabel208"));
    heading->Left = 489;
    heading->Width = 60;
    heading->Alignment = Qt::AlignLeft;
    // The producer cell now reaches the right edge of the removed column: 582 - 424 - 4 gives 154.
    // The numbers repeat values of careEdges and must change with them.
    r.item(QStringLiteral("QRDBTextCreate_Addr"))->Width = 582 - 424 - 4;
}

} // namespace

TReportDef CareLayout(bool wrapping)
{
    TReportDef def = A4LandscapePage(wrapping ? QStringLiteral("QuickRepCareC3") : QStringLiteral("QuickRepCare"),
                                     QStringLiteral("药品养护记录单"), 5, 10, 5, 5);
    auto n = [wrapping](const char* name) { return careName(name, wrapping); };
    const QString head = n("QRBandCareHead"), detail = n("DetailBandCare"), summary = n("SummaryBandCare");
    // Headings and captions at 9 pt, so the narrow columns' headings fit.
    TReportBand& heading = def.addBand(BandKind::PageHeader, head, 87);
    heading.OwnFont = true;
    heading.Font = def.Font;
    heading.Font.Size = 9;
    TReportBand& rows = def.addBand(BandKind::Detail, detail, wrapping ? 25 : 23);
    rows.OwnFont = true;
    rows.Font = def.Font;
    rows.Font.Size = wrapping ? 9 : 10;
    def.addBand(BandKind::Summary, summary, 47);
    const QList<double> edges = careEdges(wrapping);
    const double width = edges.last();

    AddTitle(def, head, n("lTitleCare"), 2, width, QStringLiteral("药品养护记录单"), 16);
    AddLabel(def, head, n("lStorePos_Name"), 5, 40, 300);
    AddLabel(def, head, n("lCare_Date"), 400, 40, 300);
    AddLabel(def, head, n("lCare_No"), 760, 40, 300);

    QList<TColumnSpec> columns;
    for (int i = 0; i < careColumns().size(); ++i) {
        const CareColumn& c = careColumns()[i];
        // Only band-driven cells carry a field name. Style 3's cells and the row number get their
        // text from code.
        const bool data = !wrapping && *c.Field;
        TColumnSpec s{n(c.Heading), QString::fromUtf8(c.HeadingText), QString::fromLatin1(wrapping ? c.CellC3 : c.Cell),
                      data ? QString::fromLatin1(c.Field) : QString(), edges[i + 1] - edges[i], c.Align, QString(), QString()};
        // These two rules get names so that careStockColumn can find them when style 1 drops the
        // stock column.
        if (QLatin1String(c.Heading) == QLatin1String("QRLabel208") && !wrapping) {
            s.HeadingRule = kCareStockRuleH;
            s.CellRule = kCareStockRuleD;
        }
        columns << s;
    }
    AddColumns(def, head, 87 - 24, detail, edges.first(), columns);
    for (const CareColumn& c : careColumns()) {
        const QString cell = QString::fromLatin1(wrapping ? c.CellC3 : c.Cell);
        if (isCareRich(cell)) {
            def.item(cell)->Kind = ItemKind::RichText;
            def.item(cell)->WordWrap = true;
        }
        if (!wrapping && QLatin1String(c.Field) == QLatin1String("Valid_Date")) {
            TReportItem* valid = def.item(cell);
            valid->OwnFont = true;
            valid->Font = def.band(detail)->Font;
            valid->Font.Size = 9;
        }
    }
    if (wrapping) {
        TReportItem* producer = def.item(QStringLiteral("QRLabel208C3"));
        // The width is reduced before Left changes, because the shift is measured from the old
        // Left; this keeps the heading's right edge in place.
        producer->Width -= 452 - producer->Left;
        producer->Left = 452;
        producer->Alignment = Qt::AlignLeft;
    }

    // Summary: the total line under the stock column, then the remark.
    const double stockLeft = edges[6] + 2, stockWidth = edges[7] - edges[6] - 4;
    AddLabel(def, summary, n("lSumCaptionCare"), 40, 4, 200, wrapping ? QStringLiteral("合 计") : QStringLiteral("合    计"));
    // Style 3's total is a plain label that ComputePageTotals fills under the key C3; the other
    // styles use an expression item, whose text careStockColumn's handler sets. Both sit under the
    // stock column: left 531 + 2 = 533, width 582 - 531 - 4 = 47.
    if (wrapping) {
        AddLabel(def, summary, QStringLiteral("lSumRemainNumC3"), stockLeft, 4, stockWidth, QString(), Qt::AlignRight);
    } else {
        TReportItem& sum = AddLabel(def, summary, QStringLiteral("QRExpr5"), stockLeft, 4, stockWidth, QString(), Qt::AlignRight);
        sum.Kind = ItemKind::Expr;
        sum.Expression = QStringLiteral("sum(Care_Num)");
    }
    TReportBand* s = def.band(summary);
    TReportItem line = makeItem(ItemKind::Shape, QString(), edges.first(), 24, width - edges.first(), 2);
    line.Shape = ShapeKind::HorzLine;
    s->Items.append(line);
    AddLabel(def, summary, n("lRemark"), 5, 27, width - 10);
    return def;
}

void PrintCareRecord(const PrintChoices& choices, const QString& baseSql, const QString& careNo, const QString& style)
{
    // Any style other than 1 and 2, an empty one included, prints as style 3.
    const bool wrapping = style != QLatin1String("1") && style != QLatin1String("2");
    const bool stock = style == QLatin1String("2");
    auto n = [wrapping](const char* name) { return careName(name, wrapping); };
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintCareRecord");
    row.Layout = [wrapping] { return CareLayout(wrapping); };
    row.Query = TQueryForm::A;
    row.NumberColumn = QStringLiteral("Care_No");
    row.Tail = QStringLiteral(" order by RowNo ");
    row.Empty = TEmptyRule::E1;
    row.Captions = {{n("lStorePos_Name"), QStringLiteral("仓库："), QStringLiteral("StorePos_Name")},
                    {n("lCare_Date"), QStringLiteral("检查日期："), QStringLiteral("Care_Date")},
                    {n("lCare_No"), QStringLiteral("养护单号："), QStringLiteral("Care_No")},
                    {n("lRemark"), QStringLiteral("说明："), QStringLiteral("Remark")}};
    row.TitleLabel = n("lTitleCare");
    const QString title = TDBVarUnit::CurComUnit_Name + choices.eTitleMediCare;
    row.Special = [wrapping, stock, title](TLayoutPrint& p) {
        // The form has to exist before either branch: one stores the page figures in it, the other
        // reads ShowStockNum from it.
        TRpt_FH1_F& form = TRpt_FH1_F::Create(p);
        form.ShowStockNum = stock;
        p.setText(careName("lTitleCare", wrapping), title);
        if (wrapping)
            return careC3Rows(p, form);
        careStockColumn(p, form);
        return true;
    };
    row.Prepare = true;
    row.PaperCode = QStringLiteral("A4");
    // Always previewed on its own page: neither the direct print nor the dialog's margins apply.
    PrintChoices c = choices;
    c.cbSelfPageMargin = false;
    const bool direct = TDBVarUnit::DirectPrint;
    // DirectPrint is shared program state, so it is switched off for this run only and gets its
    // former value back afterwards.
    TDBVarUnit::DirectPrint = false;
    RunBuilder(row, c, baseSql, careNo);
    TDBVarUnit::DirectPrint = direct;
}

} // namespace printing
