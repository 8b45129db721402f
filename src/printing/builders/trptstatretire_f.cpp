/*
 * Prints one sales-out document as the sales sheet of style 15. PrintOutStyle15 describes the
 * print in a builder row, with the layout, the columns to read, the captions and saleListRules,
 * and hands it to RunBuilder. saleListRules then adjusts the items, plans the pages, sums them and
 * binds the row feeding, in that order: the page length must be set before the plan, and hidden
 * columns moved out before feedSaleRows notes where the rules stand. Items are found by name, so
 * the layout, the rules and the builder row must use the same names.
 */
#include "printing/builders/trptstatretire_f.h"

#include <QHash>
#include <memory>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/trpt_outnew_f.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kSaleHead = QStringLiteral("QRBand5");
const QString kSaleRow = QStringLiteral("QRBand6");
const QString kSaleFoot = QStringLiteral("QRBandZHeOut");
// Moved out of the printable area: the salesman (without ViewSeller) and a hidden column.
constexpr double kSaleSellerOut = -1000;

// The row's rules in the order the column table makes them: the left edge, the right edge of
// each column, the row rule below.
const QStringList& saleRowRules()
{
    // QRShape97 and QRShape104 are the right edges of the goods number and the batch, and
    // hideSaleColumns moves them out by name. A new column order in SaleListLayout would give
    // these names to other edges.
    static const QStringList rules = {"QRShape96", "QRShape97", "QRShape98", "QRShape99", "QRShape100",
                                      "QRShape101", "QRShape102", "QRShape104", "QRShape105", "QRShape106"};
    return rules;
}

const QStringList& saleRowCells()
{
    // Blank rows clear exactly these cells, so a cell left out of the list would repeat the text
    // of the line before it.
    static const QStringList cells = {"lMaterial_ID", "lMaterial_Name", "lMaterial_Pattern", "lPerOut_Num",
                                      "lOut_UnitPrice", "lCurOut_Amt", "lBatch_No", "lPass"};
    return cells;
}

// A label in its own font: face, size, bold.
void saleFont(TReportDef& def, const QString& name, const QString& face, double size, bool bold = false)
{
    // Each call starts again from the report's font, so a later call replaces an earlier one
    // completely, and def.Font has to be set first. An unknown name is skipped; an empty face
    // keeps the report's own.
    if (TReportItem* i = def.item(name)) {
        i->OwnFont = true;
        i->Font = def.Font;
        if (!face.isEmpty())
            i->Font.Name = face;
        i->Font.Size = size;
        i->Font.Bold = bold;
    }
}

QString goodsNoHeading() { return SysPara.GoodsTitle + QStringLiteral("编码"); }
QString goodsNameHeading() { return SysPara.GoodsTitle + QStringLiteral("名称/产地/生产厂家"); }

} // namespace

TRptStatRetire_F& TRptStatRetire_F::Create(TLayoutPrint& print) { return MakeForm<TRptStatRetire_F>(print); }

TRptStatRetire_F* TRptStatRetire_F::Of(const TLayoutPrint* print) { return FormOf<TRptStatRetire_F>(print); }

// The delivery form plans and leaves its result in Print.State, which is then copied into both
// forms so that they agree. On false nothing is copied. The page count is held at 1 or more.
bool TRptStatRetire_F::PlanPages(int rowsPerPage)
{
    if (!Fh.PlanPages(rowsPerPage, {QStringLiteral("lSumSmallAmt_15")}))
        return false;
    Fh.RowsPerPage = RowsPerPage = Print.State.RowsPerPage;
    Fh.PageCount = PageCount = std::max(1, Print.State.PageCount);
    Fh.BlankRows = BlankRows = Print.State.BlankRows;
    return true;
}

// Called after PlanPages, because the sums are kept per page. The label gets the amount through
// maskedPrice, while the caller gets the bare figure to calculate with.
double TRptStatRetire_F::ComputePageTotals()
{
    // Sums only: no key of the delivery form names this sheet's labels.
    Fh.ComputePageTotals(QStringLiteral("N15"));
    const double amount = Fh.PageSums.total(QStringLiteral("amt"));
    Print.setText(QStringLiteral("lTotalSumAmtOut"), maskedPrice(TMVarsFormat::FormatAmtPlain(amount)));
    return amount;
}

TReportDef SaleListLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepSaleList"), QStringLiteral("出库单"), 5, 10, 5, 10);
    def.Font.Name = QStringLiteral("宋体");
    def.Font.Size = 11;
    def.addBand(BandKind::PageHeader, kSaleHead, 127);
    def.addBand(BandKind::Detail, kSaleRow, 23);
    def.addBand(BandKind::PageFooter, kSaleFoot, 109);
    const double w = 772;
    TReportItem& title = AddTitle(def, kSaleHead, QStringLiteral("lTitleOut"), 0, w, QStringLiteral("出库单"), 18);
    title.Font.Name = QStringLiteral("黑体");
    title.Height = 30;
    AddLabel(def, kSaleHead, QStringLiteral("lPost_Addr_C"), 4, 34, 380, QStringLiteral("地址："));
    AddLabel(def, kSaleHead, QStringLiteral("lTel_C"), 390, 34, 180, QStringLiteral("电话："));
    AddLabel(def, kSaleHead, QStringLiteral("QRSysData3"), 575, 34, 195, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, kSaleHead, QStringLiteral("lClient_NameOut"), 4, 54, 380, QStringLiteral("购货单位："));
    AddLabel(def, kSaleHead, QStringLiteral("lPerOut_DateOut"), 390, 54, 180, QStringLiteral("日期："));
    AddLabel(def, kSaleHead, QStringLiteral("lOutBase_NoOut"), 575, 54, 195, QStringLiteral("清单编号："));
    AddLabel(def, kSaleHead, QStringLiteral("QRLabel43"), 390, 76, 90, QStringLiteral("小计:"));
    AddLabel(def, kSaleHead, QStringLiteral("lSumSmallAmt_15"), 480, 76, 200);
    // The fourth value, the bound field, stays empty because feedSaleRows writes the cell texts
    // itself.
    auto col = [](const char* heading, const QString& text, const char* cell, double width, Qt::Alignment align) {
        return TColumnSpec{QString::fromLatin1(heading), text, QString::fromLatin1(cell), QString(), width, align, QString(), QString()};
    };
    // The eight widths add up to 770, which from the left start of 2 reaches the full 772.
    // Widening one column means narrowing another.
    QList<TColumnSpec> cols = {col("QRLabel40", goodsNoHeading(), "lMaterial_ID", 90, Qt::AlignHCenter),
                               col("QRLabel45", goodsNameHeading(), "lMaterial_Name", 200, Qt::AlignLeft),
                               col("QRLabel41", QStringLiteral("规格/单位"), "lMaterial_Pattern", 110, Qt::AlignHCenter),
                               col("QRLabel42", QStringLiteral("数量"), "lPerOut_Num", 60, Qt::AlignHCenter),
                               col("QRLabel54", QStringLiteral("供应价"), "lOut_UnitPrice", 70, Qt::AlignRight),
                               col("QRLabel55", QStringLiteral("金额"), "lCurOut_Amt", 80, Qt::AlignRight),
                               col("QRLabel60", QStringLiteral("生产批号"), "lBatch_No", 90, Qt::AlignHCenter),
                               col("QRLabel57", QStringLiteral("质量状况"), "lPass", 70, Qt::AlignHCenter)};
    // The rules a hidden column takes with it: the number's and the batch's right edges.
    cols[0].HeadingRule = QStringLiteral("QRShape83");
    cols[6].HeadingRule = QStringLiteral("QRShape92");
    AddColumns(def, kSaleHead, 100, kSaleRow, 2, cols);
    // The first ten shapes of the row band take their names in the order AddColumns made them; the
    // test on k leaves further shapes as they are.
    int k = 0;
    for (TReportItem& i : def.band(kSaleRow)->Items)
        if (i.Kind == ItemKind::Shape && k < saleRowRules().size())
            i.Name = saleRowRules().at(k++);
    for (const char* heading : {"QRLabel40", "QRLabel45", "QRLabel41", "QRLabel42", "QRLabel54", "QRLabel55", "QRLabel60", "QRLabel57"})
        saleFont(def, QString::fromLatin1(heading), QString(), 11, true);
    for (const QString& cell : saleRowCells())
        saleFont(def, cell, QStringLiteral("Arial Narrow"), 11);
    // These calls follow the loop because the last one decides: the two cells end at size 10, the
    // other six at 11.
    saleFont(def, QStringLiteral("lMaterial_Name"), QStringLiteral("Arial Narrow"), 10);
    saleFont(def, QStringLiteral("lPass"), QStringLiteral("Arial Narrow"), 10);

    // Footer: the grand amount, the total with tax, the signatures, the brand and the tail note.
    const double amtLeft = 2 + 90 + 200 + 110 + 60 + 70;
    AddLabel(def, kSaleFoot, QStringLiteral("QRLabel46"), 6, 4, 60, QStringLiteral("合计:"));
    AddLabel(def, kSaleFoot, QStringLiteral("lTotalSumAmtOut"), amtLeft - 120, 4, 200, QString(), Qt::AlignRight);
    AddLabel(def, kSaleFoot, QStringLiteral("QRLabel47"), amtLeft + 100, 4, 60, QStringLiteral("总计:"));
    AddLabel(def, kSaleFoot, QStringLiteral("lAllSumAmtOut"), amtLeft + 160, 4, 200);
    for (const char* bold : {"QRLabel43", "lSumSmallAmt_15", "QRLabel46", "lTotalSumAmtOut", "QRLabel47", "lAllSumAmtOut"})
        saleFont(def, QString::fromLatin1(bold), QString(), 12, true);
    TReportItem line;
    line.Kind = ItemKind::Shape;
    line.Shape = ShapeKind::HorzLine;
    line.Left = 2;
    line.Top = 25;
    line.Width = w - 4;
    line.Height = 1;
    def.band(kSaleFoot)->Items << line;
    AddLabel(def, kSaleFoot, QStringLiteral("lRptManOut"), 6, 29, 190, QStringLiteral("制单人："));
    AddLabel(def, kSaleFoot, QStringLiteral("QRLabel48"), 200, 29, 180, QStringLiteral("发货人："));
    AddLabel(def, kSaleFoot, QStringLiteral("lCo_Seller"), 385, 29, 180);
    AddLabel(def, kSaleFoot, QStringLiteral("lHandleMan3"), 570, 29, 196, QStringLiteral("提货人："));
    AddLabel(def, kSaleFoot, QStringLiteral("lWWW1"), 6, 48, w - 12, QString(), Qt::AlignRight);
    saleFont(def, QStringLiteral("lWWW1"), QString(), 9);
    TReportItem& tail = AddLabel(def, kSaleFoot, QStringLiteral("lTail2"), 6, 66, w - 12);
    tail.Kind = ItemKind::RichText;
    tail.WordWrap = true;
    tail.Height = 40;
    return def;
}

const QMap<int, int>& SaleListLengthK()
{
    // Eight rows give 4 × 8 + 96 = 128 mm and 17 rows give 4 × 17 + 114 = 182 mm; nine rows have
    // no entry and stay at 140 mm.
    static const QMap<int, int> k = {{2, 83}, {3, 85}, {4, 87}, {5, 89}, {6, 92}, {7, 94}, {8, 96}, {17, 114}};
    return k;
}

namespace {

// The hidden columns: the goods number (the name takes its place) and the quality state (the
// batch takes the room).
void hideSaleColumns(TLayoutPrint& p)
{
    TReport& r = p.Report;
    auto shift = [&r](const char* name, double dx) {
        if (TReportItem* i = r.item(QString::fromLatin1(name)))
            i->Left += dx;
    };
    if (p.Choices.cbNotPrnNo) {
        // The new place is read from the goods number cell, so this must come before that cell is
        // moved out below.
        r.item(QStringLiteral("lMaterial_Name"))->Left = r.item(QStringLiteral("lMaterial_ID"))->Left + 4;
        shift("QRLabel45", -50);
        for (const char* out : {"QRLabel40", "lMaterial_ID", "QRShape83", "QRShape97"})
            p.moveOut(QString::fromLatin1(out));
    }
    if (p.Choices.cbHideRptFaceQuali) {
        // Without the rule between them, batch and quality form one column of 90 + 70 = 160. Its
        // middle lies 35 to the right of the batch's old one, so a shift of 40 brings the centred
        // texts close to it.
        shift("QRLabel60", 40);
        shift("lBatch_No", 40);
        for (const char* out : {"QRLabel57", "lPass", "QRShape92", "QRShape104"})
            p.moveOut(QString::fromLatin1(out));
    }
}

// The rows: a line's cells, or a blank row without its rules (they come back for the next line).
void feedSaleRows(TRptStatRetire_F& form)
{
    TReport& r = form.Print.Report;
    // The left edges are noted after hideSaleColumns has run, so a rule it moved out is noted at
    // its outside place and stays hidden when a line restores it. Both callbacks share the table,
    // which must outlive this function.
    auto lefts = std::make_shared<QHash<QString, double>>();
    for (const QString& rule : saleRowRules())
        if (const TReportItem* i = r.item(rule))
            lefts->insert(rule, i->Left);
    form.Fh.FeedRows(
        [lefts](TLayoutPrint& lp, int line) {
            for (auto it = lefts->constBegin(); it != lefts->constEnd(); ++it)
                lp.Report.item(it.key())->Left = it.value();
            auto field = [&lp, line](const char* f) { return lp.text(QString::fromLatin1(f), line); };
            auto amount = [&lp, line](const char* f) {
                return maskedPrice(TMVarsFormat::FormatAmt(lp.Rows.number(line, QString::fromLatin1(f))));
            };
            lp.setText(QStringLiteral("lMaterial_ID"), field("Material_ID"));
            lp.setText(QStringLiteral("lMaterial_Name"), field("Material_Name") + QLatin1Char('/') + field("Create_Addr"));
            lp.setText(QStringLiteral("lMaterial_Pattern"), field("Material_Pattern") + QLatin1Char('/') + field("MaterialUnit_Name"));
            lp.setText(QStringLiteral("lPerOut_Num"), TMVarsFormat::FormatNum(lp.Rows.number(line, QStringLiteral("PerOut_Num"))));
            lp.setText(QStringLiteral("lOut_UnitPrice"), amount("Out_UnitPrice"));
            lp.setText(QStringLiteral("lCurOut_Amt"), amount("CurOut_Amt"));
            lp.setText(QStringLiteral("lBatch_No"), field("Batch_No"));
            // No field is read here: the word is the same on each line.
            lp.setText(QStringLiteral("lPass"), QStringLiteral("合格"));
        },
        [lefts](TLayoutPrint& lp) {
            for (const QString& cell : saleRowCells())
                lp.setText(cell, QString());
            for (auto it = lefts->constBegin(); it != lefts->constEnd(); ++it)
                lp.moveOut(it.key());
        });
}

// Runs as the Special step of the builder row. It returns false when the plan fails or
// AskRealSalesAmount declines, and then no rows are bound.
bool saleListRules(TLayoutPrint& p)
{
    TRptStatRetire_F& form = TRptStatRetire_F::Create(p);
    TReport& r = p.Report;
    const PrintChoices& c = p.Choices;
    // The salesman, shown only with ViewSeller.
    if (SysPara.ViewSeller == QLatin1String("Y"))
        p.setText(QStringLiteral("lCo_Seller"), SysPara.SellerTitle + QStringLiteral("：") + p.text(QStringLiteral("Co_Seller")));
    else if (TReportItem* seller = r.item(QStringLiteral("lCo_Seller")))
        seller->Left = kSaleSellerOut;
    if (TReportItem* tail = r.item(QStringLiteral("lTail2"))) {
        // The design text is cleared first so that the note stands alone. Without the carriage
        // returns, a note with CR LF line ends keeps bare line feeds.
        tail->Text.clear();
        AddRichTextLine(*tail, QString(c.eTail).remove(QLatin1Char('\r')));
    }
    ShowOwnUnit(p, QStringLiteral("lPost_Addr_C"), QStringLiteral("lTel_C"));
    hideSaleColumns(p);

    // Length and plan: continuous paper; the typed rows on the table's length; else 10 rows on
    // the design length (each cut to the rows the page holds).
    int rows = 10;
    // A typed count is used only when the pages are not linked. The length is set before
    // PlanPages, which cuts the rows to the page as it stands at that moment.
    if (!c.cbLinkPage && c.cbMaxPrnRow) {
        rows = TMVarsFormat::SafeStrToInt(c.eRowCount_Max);
        r.Page().LengthMm = perPageTableLength(rows, SaleListLengthK(), 140);
    }
    if (!form.PlanPages(rows))
        return false;
    const double total = form.ComputePageTotals();
    if (!AskRealSalesAmount(p, {QStringLiteral("lTotalSumAmtOut"), QStringLiteral("lSumSmallAmt_15"), QStringLiteral("lAllSumAmtOut")},
                            total))
        return false;

    const int pages = form.PageCount;
    BindPrint(r, {QStringLiteral("QRSysData3")}, [pages](TReport& rep, TReportItem&, QString& text) {
        text = QStringLiteral("页：") + QString::number(rep.PageNumber()) + QLatin1Char('/') + QString::number(pages);
    });
    // The layout already holds both headings; they are written again here with the goods title in
    // force at printing.
    r.BeforePrint = [](TReport& rep) {
        if (TReportItem* heading = rep.item(QStringLiteral("QRLabel40")))
            heading->Text = goodsNoHeading();
        if (TReportItem* heading = rep.item(QStringLiteral("QRLabel45")))
            heading->Text = goodsNameHeading();
    };
    feedSaleRows(form);
    return true;
}

} // namespace

// The item names given here must exist in SaleListLayout, and the columns must cover the fields
// that feedSaleRows and saleListRules read; Co_Seller, for one, feeds the salesman label.
void PrintOutStyle15(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutStyle15");
    row.Right = QStringLiteral("B2");
    row.Layout = &SaleListLayout;
    row.Query = TQueryForm::B;
    row.Columns = {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2", "Client_Name",
                   "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark",
                   "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "RefPrice", "Create_Addr", "Batch_No", "Valid_Date",
                   "Create_Date", "Authorize_No"};
    // The aliases keep the plain names under which feedSaleRows reads the sums. Two lines alike in
    // the columns above, with 3 and 2 pieces, come as one row of 5.
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_NameOut"), QStringLiteral("购货单位："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut"), QStringLiteral("日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut"), QStringLiteral("清单编号："), QStringLiteral("OutBase_No")}};
    row.RptManLabel = QStringLiteral("lRptManOut");
    row.TitleLabel = QStringLiteral("lTitleOut");
    row.StockInTitle = false;
    row.Title = TTitleRule::T1;
    row.LogoHeadBand = kSaleHead;
    row.LogoFootBand = kSaleFoot;
    row.BrandLabel = QStringLiteral("lWWW1");
    // The same condition as in saleListRules. Change both together, or the typed row count would
    // be used in one place and ignored in the other.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return ch.cbMaxPrnRow && !ch.cbLinkPage; };
    row.Special = &saleListRules;
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("24×14cm");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
