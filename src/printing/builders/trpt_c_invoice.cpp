/*
 * Lays out and prints three sales documents: the invoice list, a one-band sales summary and a
 * ruled sales slip. Each print function fills a TBuilderRow with its query, captions, layout and
 * Special rule and hands it to RunBuilder. For the two paged documents the rule plans the pages,
 * sums them, binds the footer labels and feeds the rows, in that order because the sums need the
 * plan. The invoice list also carries a running number kept in sPaEx: the preview shows it without
 * taking it, and PrintInvoiceListPages takes it under a lock and stores the next one after
 * printing.
 */
#include "printing/builders/trpt_c_invoice.h"

#include <QDate>
#include <QMap>
#include <cmath>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/builders/trpt_c_f.h"
#include "printing/builders/trpt_fh_f.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"
#include "printing/engine/outputs.h"
#include "printing/engine/preparedpages.h"
#include "shared/tools/gridroutines.h"

namespace printing {

namespace {

// The Para_ID of the running number in sPaEx. The lock, both reads and the store use this one key;
// were one of them to differ, two workstations could print the same number.
const QString kListNoKey = QStringLiteral("InvoiceListPrintNo");
// The counter is the database's (sPaEx), not a unit's: its lock row stands for every unit.
const QString kListNoLockUnit = QStringLiteral("*");
const QString kListNoCaption = QStringLiteral("打印编码：");

// ---- The invoice list (QuickRepOut_6) ----

constexpr double kListHeadPx = 84, kListDetailPx = 24, kListFootPx = 114, kListHeadingTop = 60;
constexpr int kListDesignLength = 92;

struct ListColumn {
    const char* Cell;
    const char* Heading;
    double Width;
    Qt::Alignment Align;
};

const QList<ListColumn>& listColumns()
{
    // The widths add up to 871 px, so from the left edge at 2 the table ends at 873. The footer
    // takes its positions from the placed cells, so a changed width moves the subtotals along.
    static const QList<ListColumn> columns = {
        {"lMaterial_Name_6", "商品名称", 130, Qt::AlignLeft},
        {"lMaterial_Pattern_6", "商品规格", 80, Qt::AlignLeft},
        {"lCreate_Addr_6", "生产厂家", 110, Qt::AlignLeft},
        {"lMaterialUnit_Name_6", "单 位", 36, Qt::AlignHCenter},
        {"lPerOut_Num_6", "数量", 60, Qt::AlignRight},
        {"lUnitPrice_6", "无税单价", 75, Qt::AlignRight},
        {"lAmt_6", "无税金额", 70, Qt::AlignRight},
        {"lTax_Rate_6", "税 率", 40, Qt::AlignRight},
        {"lTax_6", "税额", 60, Qt::AlignRight},
        {"lAmtTax_6", "价税合计", 70, Qt::AlignRight},
        {"lBatch_No_6", "生产批号", 70, Qt::AlignLeft},
        {"lValid_Date_6", "有效期至", 70, Qt::AlignLeft},
    };
    return columns;
}

QString listHeading(const char* cell) { return QStringLiteral("lHead") + QString::fromLatin1(cell); }

// A footer label under a column of the table.
TReportItem& underColumn(TReportDef& def, const QString& band, const QString& name, const char* cell, double top)
{
    // The column must already be in the layout, as its left edge and width are read from the
    // placed cell; call this after AddColumns.
    const TReportItem* c = def.item(QString::fromLatin1(cell));
    return AddLabel(def, band, name, c->Left, top, c->Width, QString(), Qt::AlignRight);
}

TReportItem& cRule(TReportDef& def, const QString& band, const QString& name, ShapeKind kind, double left, double top,
                   double width, double height)
{
    TReportItem r = makeItem(ItemKind::Shape, name, left, top, width, height);
    r.Shape = kind;
    // The reference points into the band's item list and holds until the next item is added there,
    // so set what is needed on it at once.
    def.band(band)->Items.append(r);
    return def.band(band)->Items.last();
}

// The business year: of the login business date, else of the system date.
QString businessYear()
{
    if (TMVarsFormat::LogDateValue.isValid())
        return TMVarsFormat::YearText(TMVarsFormat::LogDateValue);
    const QString year = TMVarsFormat::SysDate.left(4);
    return year.size() == 4 ? year : QString::number(QDate::currentDate().year());
}

// The number to print for a stored value and the one to store after it; false (with a message)
// when the stored value is no number.
bool listNumbers(const QString& stored, QString& number, QString& next)
{
    // A new counter starts from the year: in 2024 it prints 2024000001 and stores 2024000002. The
    // year enters only here; a stored number is printed as it stands, also after the year has
    // changed.
    if (stored.isEmpty()) {
        number = businessYear() + QStringLiteral("000001");
        next = businessYear() + QStringLiteral("000002");
        return true;
    }
    next = TMVarsFormat::NextNumberTextW(stored, 10);
    // An empty result marks a stored text that cannot be counted up. The check comes before number
    // is set, so a refused print leaves the caller's number untouched.
    if (next.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("发票清单的打印编码“") + stored + QStringLiteral("”不是数字，不能打印！"));
        return false;
    }
    number = stored;
    return true;
}

// A price or amount of the invoice list: empty without prices.
QString listAmount(double value) { return PrnInfor.NonePrice ? QString() : TMVarsFormat::FormatAmtPlain(value); }

// A rich-text cell of one line, 9 pt up to its limit and 7 pt above (bytes with the line break).
void richCell(TReport& r, const QString& name, const QString& value, int bytesOf9pt)
{
    TReportItem* i = r.item(name);
    if (!i)
        return;
    // The same label serves row after row, so its old text goes before the line is added. With a
    // limit of 15, a value of 15 bytes stays at 9 pt and one of 16 drops to 7.
    i->Text.clear();
    AddRichTextLine(*i, value);
    i->OwnFont = true;
    i->Font = r.Def.Font;
    i->Font.Size = RichTextBytes(value) <= bytesOf9pt ? 9 : 7;
}

// Sets up the invoice list before its pages are prepared. The number is looked up first, so a
// counter that cannot be read stops the print before a label is set; the plan comes before the
// sums and the page count, which both read it.
bool invoiceListRules(TLayoutPrint& p)
{
    TRpt_C_F& form = TRpt_C_F::Create(p);
    QString number;
    if (!PeekInvoiceListPrintNo(number))
        return false;
    // This number is for display. PrintInvoiceListPages reads the counter again and overwrites the
    // label's text, so the paper can show a later number than the preview.
    p.setText(InvoiceListNoItem(), kListNoCaption + number);
    const QString unit = TDBVarUnit::CurComUnit_Name;
    const QString title = QStringLiteral("发票清单");
    p.setText(QStringLiteral("lTitleOut_6"), title.contains(unit) ? title : unit + title);
    p.PrinterTitle = title;
    p.setText(listHeading("lMaterial_Name_6"), GoodsNameHeading());
    p.setText(listHeading("lMaterial_Pattern_6"), SysPara.GoodsTitle + QStringLiteral("规格"));
    form.SetTailNote(QStringLiteral("lTailSHD_6"), false);
    // The named labels are the page subtotals, which the plan may move out on continuous paper. A
    // refused rows-per-page count ends the rule here with nothing summed.
    if (!form.PlanByLengthTable(InvoiceListLength, {QStringLiteral("lSumNumOut_6"), QStringLiteral("lSumAmtOut_6"),
                                                     QStringLiteral("lSumTax_6"), QStringLiteral("lSumAmtTax_6")}))
        return false;
    form.SumInvoiceListPages();
    form.SetPageCount(QStringLiteral("lOutPageCount_6"));
    form.BindPageNumber(QStringLiteral("QRSysData2_6"));

    // The labels emptied for a blank row. They must be the ones the fill writes, since a label
    // missing here would repeat the last row's text on the blank lines.
    const QStringList cells = {"lMaterial_Name_6", "lMaterial_Pattern_6", "lCreate_Addr_6", "lMaterialUnit_Name_6",
                               "lPerOut_Num_6", "lUnitPrice_6", "lAmt_6", "lTax_Rate_6", "lTax_6", "lAmtTax_6",
                               "lBatch_No_6", "lValid_Date_6"};
    form.FeedRows(
        [](TLayoutPrint& lp, int row) {
            TReport& rep = lp.Report;
            // The row's cells are rounded one from the other, while the footer sums unrounded
            // values, so adding up a printed column can differ from its subtotal in the last
            // digit.
            const TInvoiceCells v = InvoiceListCells(lp.Rows.number(row, QStringLiteral("PerOut_Num")),
                                                     lp.Rows.number(row, QStringLiteral("Out_UnitPrice")),
                                                     lp.Rows.number(row, QStringLiteral("Out_Tax")));
            lp.setText(QStringLiteral("lMaterial_Name_6"), lp.text(QStringLiteral("Material_Name"), row));
            richCell(rep, QStringLiteral("lMaterial_Pattern_6"), lp.text(QStringLiteral("Material_Pattern"), row), 15);
            richCell(rep, QStringLiteral("lCreate_Addr_6"), lp.text(QStringLiteral("Create_Addr"), row), 20);
            lp.setText(QStringLiteral("lMaterialUnit_Name_6"), lp.text(QStringLiteral("MaterialUnit_Name"), row));
            lp.setText(QStringLiteral("lPerOut_Num_6"), v.Num);
            lp.setText(QStringLiteral("lUnitPrice_6"), v.NetPrice);
            lp.setText(QStringLiteral("lAmt_6"), v.NetAmt);
            lp.setText(QStringLiteral("lTax_Rate_6"), v.Rate);
            lp.setText(QStringLiteral("lTax_6"), v.Tax);
            lp.setText(QStringLiteral("lAmtTax_6"), v.TaxAmt);
            lp.setText(QStringLiteral("lBatch_No_6"), lp.text(QStringLiteral("Batch_No"), row));
            lp.setText(QStringLiteral("lValid_Date_6"), lp.text(QStringLiteral("Valid_Date"), row));
        },
        [cells](TLayoutPrint& lp) {
            for (const QString& cell : cells)
                lp.setText(cell, QString());
        });
    return true;
}

// ---- Style 18 (QuickRepOutLine) ----

constexpr double kStyle18HeadPx = 84, kLineDetailPx = 24, kStyle18FootPx = 108, kLineHeadingTop = 62;
constexpr int kLineDesignLength = 140;
// The amount column's right edge, 602 + 106 = 708, and the table's, 708 + 78 = 786. OutLineLayout
// finds the amount column by comparing its edge with kLineAmtRule, so change the constant and the
// column together; otherwise QRShapeAmtH and QRShapeAmtD, which showWarePosition looks up, would
// not be named.
constexpr double kLineAmtRule = 708, kLineRight = 786;

struct LineColumn {
    const char* Heading;  // label name
    const char* HeadingText;
    const char* Cell;
    double Left, Width;
    Qt::Alignment Align;
};

const QList<LineColumn>& lineColumns()
{
    // Each Left is the previous Left plus its Width (2 + 70 = 72, 72 + 150 = 222), so the rule at
    // one column's left also closes the column before it. Widening a column means moving those
    // after it.
    static const QList<LineColumn> columns = {
        {"QRLabel38", "商品号", "lMaterial_IDL", 2, 70, Qt::AlignLeft},
        {"QRLabel40", "商品名称", "lMaterial_NameL", 72, 150, Qt::AlignLeft},
        {"QRLabel41", "规格", "lMaterial_PatternL", 222, 90, Qt::AlignLeft},
        {"QRLabel42", "单位", "lMaterialUnit_NameL", 312, 40, Qt::AlignHCenter},
        {"QRLabel43", "产地", "lCreate_AddrL", 352, 100, Qt::AlignLeft},
        {"QRLabel44", "数量", "lPerOut_Num", 452, 70, Qt::AlignRight},
        {"lPriceTitle", "单价", "lOut_UnitPrice", 522, 80, Qt::AlignRight},
        {"QRLabel45", "金额合计", "lCurOut_Amt", 602, 106, Qt::AlignRight},
        {"QRLabel46", "备注", "lRow_Remark", 708, 78, Qt::AlignLeft},
    };
    return columns;
}

QString lineAmount(double value) { return PrnInfor.NonePrice ? QString() : TMVarsFormat::FormatAmt(value); }

// The price heading by the business type: its name + "价" (or the name alone when it holds "价");
// "单价" for none and for sales returns.
QString priceHeading(const QString& bizType)
{
    if (bizType.isEmpty() || bizType == QStringLiteral("销售退货"))
        return QStringLiteral("单价");
    return bizType.contains(QStringLiteral("价")) ? bizType : bizType + QStringLiteral("价");
}

// Room for the warehouse position at the right edge of the amount column.
void showWarePosition(TReport& r)
{
    auto moveTo = [&r](const char* name, double left) {
        if (TReportItem* i = r.item(QString::fromLatin1(name)))
            i->Left = left;
    };
    auto shift = [&r](const char* name, double by) {
        if (TReportItem* i = r.item(QString::fromLatin1(name)))
            i->Left += by;
    };
    // outLineRules has just moved this label out; setting Left brings it back into the row.
    moveTo("lWare_No", 704);
    moveTo("QRLabel46", 754);
    // The amount column gives up 8 px: its rule goes from 708 to 700 and its heading and sums
    // follow. The row's amount goes 10, from 604 to 594, and with its width of 102 ends at 696,
    // left of the moved rule.
    for (const char* name : {"QRLabel45", "QRShapeAmtH", "lPageCurOut_Amt", "lSumCurOut_Amt", "QRShapeAmtF", "QRShapeAmtD"})
        shift(name, -8);
    shift("lCurOut_Amt", -10);
    // The amount heading, which must be in the layout, lends the new heading its top, height and
    // font, so both stand on one line.
    const TReportItem* amtHeading = r.item(QStringLiteral("QRLabel45"));
    TReportItem ware = makeItem(ItemKind::Label, QStringLiteral("lWareTitle"), 710, amtHeading->Top, 44, amtHeading->Height);
    ware.Text = QStringLiteral("货位");
    ware.Transparent = true;
    ware.OwnFont = amtHeading->OwnFont;
    ware.Font = amtHeading->Font;
    r.createItem(QStringLiteral("QRBandHO18"), ware);
    for (const auto& [band, model] : {std::pair{"QRBandHO18", "QRShapeAmtH"}, std::pair{"QRDetailLine", "QRShapeAmtD"}}) {
        const TReportItem* m = r.item(QString::fromLatin1(model));
        TReportItem rule = makeItem(ItemKind::Shape, QString::fromLatin1(model) + QStringLiteral("W"), 720, m->Top, m->Width, m->Height);
        rule.Shape = ShapeKind::VertLine;
        rule.PenWidth = 1;
        r.createItem(QString::fromLatin1(band), rule);
    }
}

// Style 18's plan: continuous paper, paper saving (one page of every row), or rows per page.
bool outLinePlan(TLayoutPrint& p, TRpt_C_F& form)
{
    // Continuous paper wins when both boxes are ticked. Each way sets the page length first and
    // leaves the plan in the form, where SumPages reads it.
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    const int rows = p.Rows.count();
    const QStringList subtotalRow = {QStringLiteral("lPagePerOut_Num"), QStringLiteral("lPageCurOut_Amt"),
                                     QStringLiteral("QRLabel19")};
    if (c.cbLinkPage || c.cbLessPaper) {
        page.PaperSize = paper::Custom;
        if (c.cbLinkPage) {
            // This call fills p.Capped, which stretchHandFed takes in the next statement, so the
            // two cannot change places.
            page.LengthMm = stretchLength(rows, kLineDetailPx, kStyle18HeadPx + kStyle18FootPx, page.TopMarginMm,
                                          page.BottomMarginMm, -5, PrnInfor.MaxPageLen, &p.Capped);
            p.State = stretchHandFed(r, rows, p.Capped, {});
        } else {
            page.LengthMm = OutLineLessPaperLength(r.Def, rows);
            // One page of all rows: 7 rows give 7 a page, 1 page and no blank row. An empty print
            // is planned as one blank row, so the count a page is never 0.
            p.State = THandPageState{std::max(rows, 1), 1, rows == 0 ? 1 : 0};
        }
        // With one page the subtotal would repeat the total below it; on continuous paper the row
        // goes as well, even when the length was capped.
        for (const QString& label : subtotalRow)
            p.moveOut(label);
        form.RowsPerPage = p.State.RowsPerPage;
        form.PageCount = p.State.PageCount;
        form.BlankRows = p.State.BlankRows;
        return true;
    }
    page.LengthMm = OutLineLength(TMVarsFormat::SafeStrToInt(c.eRowCount_Max));
    return form.PlanFixedPages(TMVarsFormat::SafeStrToInt(c.eRowCount_Max));
}

// A label's font by its text: the band's size, smaller above each byte count.
void lineShrink(TReport& r, const QString& name, const QString& text, const QList<QPair<int, double>>& steps)
{
    if (TReportItem* i = r.item(name)) {
        TShrinkRule rule(steps);
        ShrinkFont(r, *i, text, rule);
    }
}

// Sets up the slip: labels, client phone and own unit, then the plan, the warehouse column, the
// sums and the row feed. The functions given to FeedRows run later, while pages print, so they
// hold copies of selfDef and cells and no references to locals.
bool outLineRules(TLayoutPrint& p)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    TRpt_C_F& form = TRpt_C_F::Create(p);
    p.setText(QStringLiteral("lPriceTitle"), priceHeading(p.text(QStringLiteral("oBizType_Name"))));
    // Decides two things that must agree: the first column's heading here and the field read for
    // it in each row.
    const bool selfDef = SysPara.PrnSelfDefNo == QLatin1String("Y");
    if (selfDef)
        p.setText(QStringLiteral("QRLabel38"), QStringLiteral("编  号"));
    if (c.cbNotPrnTel) {
        p.moveOut(QStringLiteral("lTel_18"));
    } else {
        // The lookup is left out when the phone is not wanted. If it brings back an empty list,
        // value(0) yields an empty string and the caption stands alone.
        const QStringList client = SideLookup(QStringLiteral("select Tel from aClient where ComUnit_ID=? and Client_ID=? "),
                                              {TDBVarUnit::CurComUnit_ID, p.text(QStringLiteral("Client_ID2"))});
        p.setText(QStringLiteral("lTel_18"), QStringLiteral("客户电话：") + client.value(0));
    }
    ShowOwnUnit(p, QStringLiteral("lAddrOut2"), QStringLiteral("lTelOut2"), c.eService_Tel);
    form.SetTailNote(QStringLiteral("lTail2Line"), true);
    if (!outLinePlan(p, form))
        return false;
    // Moving the label out comes first: showWarePosition sets it to 704 again, and in the opposite
    // order the choice would have no effect.
    p.moveOut(QStringLiteral("lWare_No"));
    if (c.cbViewWareNo)
        showWarePosition(r);
    form.SumOutLinePages();
    form.BindPageSum(QStringLiteral("lPagePerOut_Num"), TSumChannel::Num, [](double v) { return TMVarsFormat::FormatNum(v); });
    form.BindPageSum(QStringLiteral("lPageCurOut_Amt"), TSumChannel::Amt, lineAmount);
    form.BindPageNumber(QStringLiteral("QRSysData1"));
    form.SetPageCount(QStringLiteral("lOutPageCount4"));

    const QStringList cells = {"lMaterial_IDL", "lMaterial_NameL", "lMaterial_PatternL", "lMaterialUnit_NameL",
                               "lCreate_AddrL", "lPerOut_Num", "lOut_UnitPrice", "lCurOut_Amt", "lRow_Remark", "lWare_No"};
    form.FeedRows(
        [selfDef](TLayoutPrint& lp, int row) {
            TReport& rep = lp.Report;
            auto field = [&](const char* f) { return lp.text(QString::fromLatin1(f), row); };
            lp.setText(QStringLiteral("lMaterial_IDL"), field(selfDef ? "SelfDef_No" : "Material_ID"));
            const QString name = field("Material_Name"), pattern = field("Material_Pattern"), remark = field("Row_Remark");
            lp.setText(QStringLiteral("lMaterial_NameL"), name);
            lineShrink(rep, QStringLiteral("lMaterial_NameL"), name, {{20, 8}, {26, 7}, {32, 6}});
            lp.setText(QStringLiteral("lMaterial_PatternL"), pattern);
            lineShrink(rep, QStringLiteral("lMaterial_PatternL"), pattern, {{12, 10}, {16, 9}, {22, 8}});
            lp.setText(QStringLiteral("lMaterialUnit_NameL"), field("MaterialUnit_Name"));
            lp.setText(QStringLiteral("lRow_Remark"), remark);
            lineShrink(rep, QStringLiteral("lRow_Remark"), remark, {{9, 10}, {14, 9}});
            TReportItem* ware = rep.item(QStringLiteral("lWare_No"));
            // The label's place tells whether the column is shown: at a Left of -500 or less it
            // counts as moved out, and the field is not read.
            const QString wareNo = ware && ware->Left > -500 ? field("Ware_No") : QString();
            lp.setText(QStringLiteral("lWare_No"), wareNo);
            lineShrink(rep, QStringLiteral("lWare_No"), wareNo, {{9, 10}, {14, 9}});
            if (TReportItem* maker = rep.item(QStringLiteral("lCreate_AddrL"))) {
                const QString addr = field("Create_Addr");
                maker->Text.clear();
                AddRichTextLine(*maker, addr);
                const int bytes = RichTextBytes(addr);
                maker->OwnFont = true;
                maker->Font = rep.Def.Font;
                // Graded by the byte count of the text: 8 gives 11 pt, 10 gives 10, 12 gives 9,
                // and 15 falls straight to 7.
                maker->Font.Size = bytes <= 8 ? 11 : bytes <= 10 ? 10 : bytes <= 14 ? 9 : 7;
            }
            lp.setText(QStringLiteral("lPerOut_Num"), TMVarsFormat::FormatNum(lp.Rows.number(row, QStringLiteral("PerOut_Num"))));
            lp.setText(QStringLiteral("lOut_UnitPrice"), lineAmount(lp.Rows.number(row, QStringLiteral("Out_UnitPrice"))));
            lp.setText(QStringLiteral("lCurOut_Amt"), lineAmount(lp.Rows.number(row, QStringLiteral("CurOut_Amt"))));
        },
        [cells](TLayoutPrint& lp) {
            for (const QString& cell : cells)
                lp.setText(cell, QString());
        });
    return true;
}

} // namespace

// ---- Layouts ----

TReportDef InvoiceListLayout()
{
    // Header fields are placed by shares of the printable width, the table by fixed column widths.
    // The columns go in before the footer, whose subtotals are placed under them.
    TReportDef def;
    def.Name = QStringLiteral("QuickRepOut_6");
    def.Title = QStringLiteral("发票清单");
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 241;
    def.Page.LengthMm = kListDesignLength;
    def.Page.TopMarginMm = def.Page.BottomMarginMm = 3;
    def.Page.LeftMarginMm = def.Page.RightMarginMm = 5;
    def.Font.Size = 9;
    const QString head = QStringLiteral("PageHeaderBand1_6"), detail = QStringLiteral("DetailBand_6"),
                  foot = QStringLiteral("PageFooterBandOut_6");
    def.addBand(BandKind::PageHeader, head, kListHeadPx);
    def.addBand(BandKind::Detail, detail, kListDetailPx);
    def.addBand(BandKind::PageFooter, foot, kListFootPx);
    const double w = (241 - 10) * def.PixelsPerMm;

    TReportItem& title = AddTitle(def, head, QStringLiteral("lTitleOut_6"), 0, w, QStringLiteral("发票清单"), 16);
    title.Font.Name = QStringLiteral("黑体");
    title.Font.Bold = false;
    AddLabel(def, head, QStringLiteral("lClient_ID2_6"), 2, 26, 0.3 * w, QStringLiteral("购货单位编号："));
    AddLabel(def, head, QStringLiteral("lClient_NameOut_6"), 0.31 * w, 26, 0.45 * w);
    AddLabel(def, head, QStringLiteral("lPerOut_DateOut_6"), 2, 42, 0.3 * w);
    // Named through InvoiceListNoItem because printing finds this label by name among the drawn
    // items to put the taken number in.
    AddLabel(def, head, InvoiceListNoItem(), 0.31 * w, 42, 0.3 * w);
    AddLabel(def, head, QStringLiteral("QRSysData2_6"), 0.78 * w, 42, 0.11 * w, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, head, QStringLiteral("lOutPageCount_6"), 0.89 * w, 42, 0.11 * w - 2);

    QList<TColumnSpec> columns;
    for (const ListColumn& c : listColumns())
        columns << TColumnSpec{listHeading(c.Cell), QString::fromUtf8(c.Heading), QString::fromLatin1(c.Cell), QString(),
                               c.Width, c.Align | Qt::AlignVCenter, QString(), QString()};
    AddColumns(def, head, kListHeadingTop, detail, 2, columns);
    // These cells are filled as rich text with a size chosen per value, so their kind is changed
    // once AddColumns has made them.
    for (const char* rich : {"lMaterial_Pattern_6", "lCreate_Addr_6"})
        def.item(QString::fromLatin1(rich))->Kind = ItemKind::RichText;
    double right = 2;
    for (const ListColumn& c : listColumns())
        right += c.Width;

    // Footer: subtotals and totals under their columns, capital words, signatures, brand, tail.
    cRule(def, foot, QString(), ShapeKind::HorzLine, 2, 0, right - 2, 2);
    cRule(def, foot, QString(), ShapeKind::HorzLine, 2, 34, right - 2, 2);
    AddLabel(def, foot, QStringLiteral("QRLabelPageSum_6"), 4, 2, 100, QStringLiteral("本页小计"));
    underColumn(def, foot, QStringLiteral("lSumNumOut_6"), "lPerOut_Num_6", 2);
    underColumn(def, foot, QStringLiteral("lSumAmtOut_6"), "lAmt_6", 2);
    underColumn(def, foot, QStringLiteral("lSumTax_6"), "lTax_6", 2);
    underColumn(def, foot, QStringLiteral("lSumAmtTax_6"), "lAmtTax_6", 2);
    AddLabel(def, foot, QStringLiteral("QRLabelTotal_6"), 4, 18, 40, QStringLiteral("总计"));
    // The capital words get the room between the caption and the quantity column: starting at 46
    // with a width of Left - 50, they end 4 px before it.
    AddLabel(def, foot, QStringLiteral("lOutBigAmt_6"), 46, 18, def.item(QStringLiteral("lPerOut_Num_6"))->Left - 50);
    underColumn(def, foot, QStringLiteral("lTotalSumNumOut_6"), "lPerOut_Num_6", 18);
    underColumn(def, foot, QStringLiteral("lTotalSumAmtOut_6"), "lAmt_6", 18);
    underColumn(def, foot, QStringLiteral("lTotalSumTax_6"), "lTax_6", 18);
    underColumn(def, foot, QStringLiteral("lTotalSumAmtTax_6"), "lAmtTax_6", 18);
    AddLabel(def, foot, QStringLiteral("lRptManOut_6"), 2, 38, 0.24 * w, QStringLiteral("开票员："));
    AddLabel(def, foot, QStringLiteral("QRLabelDrawer_6"), 0.25 * w, 38, 0.24 * w, QStringLiteral("开票人"));
    AddLabel(def, foot, QStringLiteral("lSellor_6"), 0.5 * w, 38, 0.24 * w, QStringLiteral("业务员："));
    AddLabel(def, foot, QStringLiteral("lHandleMan_6"), 0.75 * w, 38, 0.24 * w, QStringLiteral("经办人："));
    AddLabel(def, foot, QStringLiteral("lWWW1_6"), 2, 56, w - 4);
    TReportItem& tail = AddLabel(def, foot, QStringLiteral("lTailSHD_6"), 2, 72, w - 4);
    tail.Kind = ItemKind::RichText;
    tail.Height = 40;
    tail.WordWrap = true;
    return def;
}

// Builds the summary slip. Its single band is a title band and there is no detail band, so it does
// not grow with the rows; PrintOutSummary's rule writes the sums over all rows into its labels.
TReportDef OutSummaryLayout()
{
    TReportDef def;
    def.Name = QStringLiteral("QuickRepOut_SaleSum");
    def.Title = QStringLiteral("销售汇总单");
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 93;
    def.Page.TopMarginMm = def.Page.BottomMarginMm = 5;
    def.Page.LeftMarginMm = def.Page.RightMarginMm = 10;
    def.Font.Size = 11;
    const QString band = QStringLiteral("QRBand_SaleSum");
    def.addBand(BandKind::Title, band, 300);
    const double w = 190 * def.PixelsPerMm;
    TReportItem& title = AddTitle(def, band, QStringLiteral("lTitle_SaleSum"), 10, w, QStringLiteral("销售汇总单"), 12);
    title.Font.Name = QStringLiteral("黑体");
    title.Font.Bold = false;
    AddLabel(def, band, QStringLiteral("lPerout_Date"), 40, 60, 0.45 * w, QStringLiteral("销售日期："));
    AddLabel(def, band, QStringLiteral("lClient_Name"), 40, 100, w - 80, QStringLiteral("客户名称："));
    AddLabel(def, band, QStringLiteral("lOutSumAmt"), 40, 140, 0.45 * w, QStringLiteral("销售金额："));
    AddLabel(def, band, QStringLiteral("lOutSumNum"), 0.5 * w, 140, 0.45 * w, QStringLiteral("数量总计："));
    AddLabel(def, band, QStringLiteral("QRLabelPayer"), 40, 190, 0.45 * w, QStringLiteral("付款人："));
    AddLabel(def, band, QStringLiteral("lWWWSaleSum"), 40, 260, w - 80);
    return def;
}

// Builds the slip in fixed pixels. Headings, cells and vertical rules come from lineColumns in one
// pass, and the footer reads the same table, so the sums stay under their columns when it changes.
TReportDef OutLineLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOutLine"), QStringLiteral("销售清单"), 5, 5, 5, 5);
    const QString head = QStringLiteral("QRBandHO18"), detail = QStringLiteral("QRDetailLine"), foot = QStringLiteral("QRBandFO18");
    def.addBand(BandKind::PageHeader, head, kStyle18HeadPx);
    def.addBand(BandKind::Detail, detail, kLineDetailPx);
    def.addBand(BandKind::PageFooter, foot, kStyle18FootPx);
    const double w = kLineRight;

    TReportItem& title = AddTitle(def, head, QStringLiteral("lTitleOut3"), 0, w, QStringLiteral("销售清单"), 18);
    title.Font.Name = QStringLiteral("隶书");
    title.Font.Bold = false;
    title.Height = 28;
    AddLabel(def, head, QStringLiteral("lClient_NameOut3"), 2, 30, 300, QStringLiteral("客户名称："));
    AddLabel(def, head, QStringLiteral("lPerOut_DateOut3"), 310, 30, 200, QStringLiteral("出库日期："));
    AddLabel(def, head, QStringLiteral("lOutBase_NoOut3"), 520, 30, 266, QStringLiteral("出库单号："));
    AddLabel(def, head, QStringLiteral("lTel_18"), 2, 46, 300, QStringLiteral("客户电话："));
    AddLabel(def, head, QStringLiteral("QRSysData1"), 600, 46, 90, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, head, QStringLiteral("lOutPageCount4"), 692, 46, 94);

    // The table: headings over the cells, ruled; the rules at the amount column's right edge named.
    cRule(def, head, QString(), ShapeKind::HorzLine, 2, kLineHeadingTop, w - 2, 1);
    cRule(def, head, QString(), ShapeKind::HorzLine, 2, kStyle18HeadPx - 1, w - 2, 1);
    cRule(def, detail, QString(), ShapeKind::HorzLine, 2, kLineDetailPx - 1, w - 2, 1);
    for (const LineColumn& c : lineColumns()) {
        TReportItem& h = AddLabel(def, head, QString::fromLatin1(c.Heading), c.Left + 1, kLineHeadingTop + 2, c.Width - 2,
                                  QString::fromUtf8(c.HeadingText), Qt::AlignCenter);
        h.Height = kStyle18HeadPx - kLineHeadingTop - 4;
        AddLabel(def, detail, QString::fromLatin1(c.Cell), c.Left + 2, 3, c.Width - 4, QString(), c.Align | Qt::AlignVCenter);
        // True for the amount column alone (602 + 106 = 708). Its rules get names so that
        // showWarePosition can find and move them.
        const bool amt = c.Left + c.Width == kLineAmtRule;
        cRule(def, head, amt ? QStringLiteral("QRShapeAmtH") : QString(), ShapeKind::VertLine, c.Left, kLineHeadingTop, 1,
              kStyle18HeadPx - kLineHeadingTop);
        cRule(def, detail, amt ? QStringLiteral("QRShapeAmtD") : QString(), ShapeKind::VertLine, c.Left, 0, 1, kLineDetailPx);
        // The loop draws a rule at a column's left, so the two named rules start at 602; they are
        // moved to 708 and unnamed ones take the place at 602.
        if (amt) {
            // The rule closing the amount column stands at its right edge.
            def.item(QStringLiteral("QRShapeAmtH"))->Left = kLineAmtRule;
            def.item(QStringLiteral("QRShapeAmtD"))->Left = kLineAmtRule;
            cRule(def, head, QString(), ShapeKind::VertLine, c.Left, kLineHeadingTop, 1, kStyle18HeadPx - kLineHeadingTop);
            cRule(def, detail, QString(), ShapeKind::VertLine, c.Left, 0, 1, kLineDetailPx);
        }
    }
    cRule(def, head, QString(), ShapeKind::VertLine, w, kLineHeadingTop, 1, kStyle18HeadPx - kLineHeadingTop);
    cRule(def, detail, QString(), ShapeKind::VertLine, w, 0, 1, kLineDetailPx);
    def.item(QStringLiteral("lCreate_AddrL"))->Kind = ItemKind::RichText;
    TReportItem& ware = AddLabel(def, detail, QStringLiteral("lWare_No"), 704, 3, 48, QString());
    ware.Height = 18;

    // Footer: the page's subtotal row, the total row, signers, address and phone, brand, tail.
    auto col = [](const char* cell) {
        // Finds a column by its cell name and returns a copy; a name that is not in the table
        // gives the first column, which would put the sums under 商品号.
        for (const LineColumn& c : lineColumns())
            if (qstrcmp(c.Cell, cell) == 0)
                return c;
        return lineColumns().first();
    };
    const LineColumn num = col("lPerOut_Num"), amt = col("lCurOut_Amt");
    cRule(def, foot, QString(), ShapeKind::HorzLine, 2, 36, w - 2, 1);
    // Carries the amount rule on through the two sum rows, down to the line at 36, and shifts with
    // the other two when the warehouse position is shown.
    cRule(def, foot, QStringLiteral("QRShapeAmtF"), ShapeKind::VertLine, kLineAmtRule, 0, 1, 36);
    AddLabel(def, foot, QStringLiteral("QRLabel19"), 4, 2, 100, QStringLiteral("本页小计"));
    AddLabel(def, foot, QStringLiteral("lPagePerOut_Num"), num.Left + 2, 2, num.Width - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, QStringLiteral("lPageCurOut_Amt"), amt.Left + 2, 2, amt.Width - 4, QString(), Qt::AlignRight);
    // Takes the room up to the quantity column because SumOutLinePages adds the capital words to
    // it: from 4 with a width of 444 it ends at 448, short of 452.
    AddLabel(def, foot, QStringLiteral("QRLabel39"), 4, 19, num.Left - 8, QStringLiteral("总    计"));
    AddLabel(def, foot, QStringLiteral("lSumPerOut_Num"), num.Left + 2, 19, num.Width - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, QStringLiteral("lSumCurOut_Amt"), amt.Left + 2, 19, amt.Width - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, QStringLiteral("lRptManOutLine"), 2, 40, 190, QStringLiteral("制单人："));
    const char* signers[] = {"发货人：", "送货人：", "收货人："};
    for (int i = 0; i < 3; ++i)
        AddLabel(def, foot, QStringLiteral("QRLabelSign") + QString::number(i + 1), 200 + 196 * i, 40, 190,
                 QString::fromUtf8(signers[i]));
    AddLabel(def, foot, QStringLiteral("lAddrOut2"), 2, 58, 480, QStringLiteral("地址："));
    AddLabel(def, foot, QStringLiteral("lTelOut2"), 490, 58, 296, QStringLiteral("电话："));
    AddLabel(def, foot, QStringLiteral("lWWW1"), 2, 74, 300);
    TReportItem& tail = AddLabel(def, foot, QStringLiteral("lTail2Line"), 304, 74, w - 306);
    tail.Kind = ItemKind::RichText;
    tail.Height = 32;
    tail.WordWrap = true;
    for (int i = 1; i <= 10; ++i)
        AddLabel(def, foot, QStringLiteral("QRLabelNullSpace") + QString::number(i), 2 + 78 * (i - 1), 92, 70);
    return def;
}

// ---- Lengths ----

int InvoiceListLength(int rowsPerPage)
{
    // Page length in mm by rows a page: 8 rows take 79. A count without an entry, such as 9, is
    // left to perPageTableLength, which also gets the designed 92.
    static const QMap<int, int> k = {{2, 65}, {3, 67}, {4, 69}, {5, 72}, {6, 75}, {7, 77}, {8, 79}, {17, 101}};
    return perPageTableLength(rowsPerPage, k, kListDesignLength);
}

int OutLineLength(int rowsPerPage)
{
    static const QMap<int, int> k = {{2, 67}, {3, 69}, {4, 71}, {5, 73}, {6, 76}, {7, 78}, {8, 80}, {10, 85}, {17, 102}};
    return perPageTableLength(rowsPerPage, k, kLineDesignLength);
}

// Takes the longer of two lengths in mm: a formula by row count, and the space the bands and
// margins need. For 7 rows the formula gives ceil(6 / 3) + 35 + 62 = 99. The slip's bands take 84
// + 7 * 24 + 108 = 360 px, which at 4 px a mm and with margins of 5 mm would be 90 + 10 = 100, and
// 100 is returned.
int OutLineLessPaperLength(const TReportDef& layout, int rows)
{
    const int perRow = int(std::ceil((rows - 1) / 3.0)) + 5 * rows + 62;
    double bands = 0;
    // The detail counts at least once, matching outLinePlan, which plans one blank row for an
    // empty print.
    for (const TReportBand& b : layout.Bands)
        bands += b.Kind == BandKind::Detail ? b.Height * std::max(rows, 1) : b.Height;
    // Rounded up to whole millimetres; the 1e-9 keeps a quotient like 90.0000000001 from costing
    // an extra one.
    const int fit = int(std::ceil(bands / layout.PixelsPerMm - 1e-9)) + int(std::ceil(layout.Page.TopMarginMm)) +
                    int(std::ceil(layout.Page.BottomMarginMm));
    return std::max(perRow, fit);
}

// ---- Invoice list ----

QStringList InvoiceListNumberList(const QString& list)
{
    // A list that holds a comma must also end with one, because its last character is cut off
    // whatever it is: 'A1','B2', becomes 'A1','B2' and gives A1 and B2. A single number without a
    // comma is taken whole.
    QString text = list;
    if (text.contains(QLatin1Char(',')))
        text.chop(1);
    QStringList numbers;
    for (QString n : text.split(QLatin1Char(','))) {
        n = n.trimmed();
        // The numbers are bound as values later, so the SQL quotes go and a doubled quote inside
        // becomes a single one: 'A''1' gives A'1.
        if (n.size() >= 2 && n.startsWith(QLatin1Char('\'')) && n.endsWith(QLatin1Char('\'')))
            n = n.mid(1, n.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        if (!n.isEmpty())
            numbers << n;
    }
    return numbers;
}

// Works out a row's printed cells from a price that includes tax. For 3 pieces at 10 with 13
// percent the net price is 10 / 1.13 = 8.849558 and, at two decimals, the net amount 26.55, the
// tax 3.45 and the amount with tax 30.00. Without prices the quantity and the rate are still
// filled and the four others stay empty.
TInvoiceCells InvoiceListCells(double num, double price, double rate)
{
    TInvoiceCells c;
    c.Num = TMVarsFormat::FormatNum(num);
    c.Rate = TMVarsFormat::FormatNum(rate);
    if (PrnInfor.NonePrice)
        return c;
    // Each amount is built on the cell printed before it.
    c.NetPrice = QString::number(price / (rate / 100 + 1), 'f', 6);
    c.NetAmt = TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(c.NetPrice) * num);
    const double netAmt = TMVarsFormat::SafeStrToFloat(c.NetAmt);
    c.Tax = TMVarsFormat::FormatAmtPlain(netAmt * rate / 100);
    c.TaxAmt = TMVarsFormat::FormatAmtPlain(netAmt + TMVarsFormat::SafeStrToFloat(c.Tax));
    return c;
}

// One name for three uses: the label in the layout, the preview's text and the search at printing.
// If they differed, the paper would keep the preview's number.
QString InvoiceListNoItem() { return QStringLiteral("lOutBase_NoOut_6"); }

// Reads the counter for display, without a lock and without storing; next is computed and dropped.
// False when the query fails or the stored text is no number.
bool PeekInvoiceListPrintNo(QString& number)
{
    QString stored, next;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID=?"), {kListNoKey}, stored))
        return false;
    return listNumbers(stored.trimmed(), number, next);
}

// Takes the number and prints in one save scope: lock, read, put the number on the pages, print,
// store the next. A step that fails returns false at once, so a failed print does not store the
// next number. The lock is held while the pages go out, so another workstation's print of this
// list waits for it.
bool PrintInvoiceListPages(const TPreparedPages& pages, QPrinter& printer, int from, int to, QString& error)
{
    error.clear();
    const SaveOutcome taken = SaveScope::run([&] {
        // The counter's lock first, held to the commit: a second workstation waits here and then
        // reads the number this print stores.
        SaveBatch read;
        read.add(core::Statement(QStringLiteral("NumberLock"), {kListNoKey}), {kListNoLockUnit});
        // max() brings back a row even when the key has none, and coalesce turns its null into #.
        // That marks a counter not yet started; it is turned into an empty text below so that
        // listNumbers begins at 000001.
        read.addNumber(core::Statement(QStringLiteral("ReadInSave"),
                                       {QStringLiteral("coalesce(cast(max(Para_Name) as varchar(20)), '#')"),
                                        QStringLiteral("sPaEx where Para_ID=?")}),
                       {kListNoKey});
        QString stored;
        if (!TMVarsSql::ExecSaveBatch(read, &stored))
            return false;
        stored = stored.trimmed();
        if (stored == QLatin1String("#"))
            stored.clear();
        QString number, next;
        if (!listNumbers(stored, number, next))
            return false;
        // Works on a copy, as the pages handed in are const and keep the number shown in the
        // preview. The label is replaced on each page that has it, also outside the range being
        // printed.
        TPreparedPages numbered = pages;
        for (TPreparedPage& page : numbered.Pages)
            for (TDrawOp& op : page.Ops)
                if (op.Name == InvoiceListNoItem())
                    op.Text = kListNoCaption + number;
        if (!printPages(numbered, printer, from, to, error))
            return false;
        SaveBatch store;
        TDBVarPara::AddParaUpsert(store, kListNoKey, next);
        return TMVarsSql::ExecSaveBatch(store);
    });
    return taken.ok;
}

// Sums the four channels per page and fills the footer. The price includes tax, so the net amount
// is quantity * price / (1 + rate / 100), kept unrounded until it is formatted. The lambdas refer
// to locals, which works because SumPages calls them before it returns; the labels bound at the
// end read the stored sums.
void TRpt_C_F::SumInvoiceListPages()
{
    const TDataRows& rows = Print.Rows;
    const QString numField = QStringLiteral("PerOut_Num"), priceField = QStringLiteral("Out_UnitPrice"),
                  taxField = QStringLiteral("Out_Tax");
    auto net = [&](int row) {
        return rows.number(row, numField) * rows.number(row, priceField) / (1 + rows.number(row, taxField) * 0.01);
    };
    auto tax = [&](int row) { return rows.number(row, taxField) * net(row) * 0.01; };
    SumPages({{TSumChannel::Num, [&](int row) { return rows.number(row, numField); }},
              {TSumChannel::Amt, net},
              {TSumChannel::Tax, tax},
              {TSumChannel::TaxAmt, [&](int row) { return net(row) + tax(row); }}});
    Print.setText(QStringLiteral("lTotalSumNumOut_6"), TMVarsFormat::FormatNum(Total(TSumChannel::Num)));
    const QString netText = listAmount(Total(TSumChannel::Amt)), taxText = listAmount(Total(TSumChannel::Tax));
    // Adds the two printed totals so the three on paper agree. At two decimals, net 10.004 and tax
    // 1.004 print as 10.00 and 1.00, and this gives 11.00, where the unrounded sum would print
    // 11.01. Page subtotals do use the unrounded sum.
    const QString withTax =
        PrnInfor.NonePrice ? QString()
                           : TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(netText) + TMVarsFormat::SafeStrToFloat(taxText));
    Print.setText(QStringLiteral("lTotalSumAmtOut_6"), netText);
    Print.setText(QStringLiteral("lTotalSumTax_6"), taxText);
    Print.setText(QStringLiteral("lTotalSumAmtTax_6"), withTax);
    Print.setText(QStringLiteral("lOutBigAmt_6"), withTax.isEmpty() ? QString() : TMVarsFormat::MoneyInCapitals(withTax));
    BindPageSum(QStringLiteral("lSumNumOut_6"), TSumChannel::Num, [](double v) { return TMVarsFormat::FormatNum(v); });
    BindPageSum(QStringLiteral("lSumAmtOut_6"), TSumChannel::Amt, listAmount);
    BindPageSum(QStringLiteral("lSumTax_6"), TSumChannel::Tax, listAmount);
    BindPageSum(QStringLiteral("lSumAmtTax_6"), TSumChannel::TaxAmt, listAmount);
}

// Sums the slip's quantity and amount per page; the amount is the row's CurOut_Amt and not
// quantity times the printed price.
void TRpt_C_F::SumOutLinePages()
{
    const TDataRows& rows = Print.Rows;
    const QString num = QStringLiteral("PerOut_Num"), amt = QStringLiteral("CurOut_Amt");
    SumPages({{TSumChannel::Num, [&](int row) { return rows.number(row, num); }},
              {TSumChannel::Amt, [&](int row) { return rows.number(row, amt); }}});
    Print.setText(QStringLiteral("lSumPerOut_Num"), TMVarsFormat::FormatNum(Total(TSumChannel::Num)));
    // QRLabel39 holds both the caption and the amount in words, so it is emptied with the total;
    // the quantity total has been set already and remains.
    if (PrnInfor.NonePrice) {
        Print.setText(QStringLiteral("lSumCurOut_Amt"), QString());
        Print.setText(QStringLiteral("QRLabel39"), QString());
        return;
    }
    const double total = Total(TSumChannel::Amt);
    Print.setText(QStringLiteral("lSumCurOut_Amt"), TMVarsFormat::FormatAmt(total));
    Print.setText(QStringLiteral("QRLabel39"), QStringLiteral("总   计：") + TMVarsFormat::MoneyInCapitals(total));
}

// Prints the invoice list for one or more sales-out numbers. They go in as bound values, one mark
// each: two numbers give in (?,?) with the values first, second, unit. The base SQL handed in is
// not used, since the statement here merges rows.
void PrintInvoiceList(const PrintChoices& c, const QString&, const QString& numberList)
{
    const QStringList numbers = InvoiceListNumberList(numberList);
    QStringList marks;
    QVariantList values;
    for (const QString& n : numbers)
        marks << QStringLiteral("?"), values << n;
    // Without a number the list still needs one mark, as in () is not valid SQL.
    if (marks.isEmpty())
        marks << QStringLiteral("?"), values << QString();
    values << TDBVarUnit::CurComUnit_ID;
    // Used for both the select list and the group by, which have to name the same columns. As
    // price, tax rate and batch are among them, rows that differ in one of these stay apart, and a
    // summed quantity has a single price.
    const QString grouped = QStringLiteral(
        "Material_ID,SelfDef_No,Material_Name,MaterialUnit_Name,Material_Pattern,Out_UnitPrice,Out_Tax,Post_Addr,Tel,"
        "Out_Name,Client_ID2,Client_Name,Gen_Name,RefPrice,Pack_Num,Create_Addr,Batch_No,Valid_Date,Authorize_No,"
        "Face_Quali,MediFlow_Code,PerOut_Date,StorePos_Name,OutBase_No,OutRemark,TrafficMode_Name,Co_Seller,Row_Remark");
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintInvoiceList");
    row.Right = QStringLiteral("B2");
    row.Layout = InvoiceListLayout;
    // The item filter goes in before a closing bracket, so its text has to open that bracket.
    // Sorting by column 1 uses min(RowNo), which places a merged row where its first line stood in
    // the document.
    row.OwnSql = QStringLiteral(" select min(RowNo) as RowNo,") + grouped +
                 QStringLiteral(",sum(PerOut_Num) as PerOut_Num,sum(CurOut_Amt) as CurOut_Amt from V_aOutMemo where 1=1 "
                                " and OutBase_No in (") +
                 marks.join(QLatin1Char(',')) + QStringLiteral(") and ComUnit_ID=? and PerOut_Num<>0 ") +
                 shared::PrnItemFilterSql(c.itemChoices()) + QStringLiteral(") group by ") + grouped +
                 QStringLiteral(" order by OutBase_No,1 ");
    row.OwnValues = values;
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_NameOut_6"), QStringLiteral("购货单位："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lClient_ID2_6"), QStringLiteral("购货单位编号："), QStringLiteral("Client_ID2")},
                    {QStringLiteral("lPerOut_DateOut_6"), QStringLiteral("开单日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lSellor_6"), QStringLiteral("业务员："), QStringLiteral("Co_Seller")},
                    {QStringLiteral("lHandleMan_6"), QStringLiteral("经办人："), QStringLiteral("Out_Name")}};
    row.RptManLabel = QStringLiteral("lRptManOut_6");
    row.RptManCaption = QStringLiteral("开票员：");
    row.LogoHeadBand = QStringLiteral("PageHeaderBand1_6");
    row.LogoFootBand = QStringLiteral("PageFooterBandOut_6");
    row.BrandLabel = QStringLiteral("lWWW1_6");
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage; };
    // The rule shows the number as it stands, and PrintPages takes it when printing starts, so the
    // counter moves with a print and not with a preview.
    row.Special = invoiceListRules;
    row.PrintPages = PrintInvoiceListPages;
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("241");
    RunBuilder(row, c, QString(), numberList);
}

// Prints one slip with the sums of a sales-out document. The statement multiplies quantity by
// price itself and groups by client and date; should that leave more than one row, SumOf adds them
// up, so the slip still shows the whole amount and quantity.
void PrintOutSummary(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutSummary");
    row.Right = QStringLiteral("B2");
    row.Layout = OutSummaryLayout;
    row.OwnSql = QStringLiteral(" select Client_Name,PerOut_Date,sum(PerOut_Num) as PerOut_Num,sum(PerOut_Num*Out_UnitPrice) "
                                "as CurOut_Amt from aOutMemo where OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0 "
                                " group by Client_Name,PerOut_Date");
    row.OwnValues = {docNo, TDBVarUnit::CurComUnit_ID};
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_Name"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerout_Date"), QStringLiteral("销售日期："), QStringLiteral("PerOut_Date")}};
    // The logo stands in the one band, whichever page end the dialog names.
    row.LogoHeadBand = row.LogoFootBand = QStringLiteral("QRBand_SaleSum");
    row.BrandLabel = QStringLiteral("lWWWSaleSum");
    row.Special = [](TLayoutPrint& p) {
        p.setText(QStringLiteral("lTitle_SaleSum"), TDBVarUnit::CurComUnit_Name + QStringLiteral("销售汇总单"));
        p.PrinterTitle = QStringLiteral("销售汇总单");
        // An operator without the retail-price right, whom prices are kept from, sees no amount.
        const bool hidden = PrnInfor.NonePrice && !CurOperator.Power_P2;
        // The caption stays when the amount is hidden, and the quantity below is printed in either
        // case.
        p.setText(QStringLiteral("lOutSumAmt"),
                  QStringLiteral("销售金额：") + (hidden ? QString() : TMVarsFormat::FormatAmt(SumOf(p.Rows, QStringLiteral("CurOut_Amt")))));
        p.setText(QStringLiteral("lOutSumNum"),
                  QStringLiteral("数量总计：") + TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("PerOut_Num"))));
        return true;
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("93");
    RunBuilder(row, c, QString(), docNo);
}

void PrintOutStyle18(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutStyle18");
    row.Right = QStringLiteral("B2");
    row.Layout = OutLineLayout;
    row.Query = TQueryForm::B;
    // Must hold the fields outLineRules reads, also those without a column of their own:
    // Client_ID2 for the phone, oBizType_Name for the price heading, and SelfDef_No and Ware_No
    // for the optional cells.
    row.Columns = QStringList{"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                              "Out_UnitPrice", "Client_ID2", "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No",
                              "oBizType_Name", "Row_Remark", "Ware_No", "Create_Addr"};
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_NameOut3"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut3"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut3"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")}};
    row.RptManLabel = QStringLiteral("lRptManOutLine");
    row.TitleLabel = QStringLiteral("lTitleOut3");
    row.StockInTitle = false;
    row.Title = TTitleRule::T0;
    row.LogoHeadBand = QStringLiteral("QRBandHO18");
    row.LogoFootBand = QStringLiteral("QRBandFO18");
    row.BrandLabel = QStringLiteral("lWWW1");
    // Matches outLinePlan, where the typed count is read when neither box is ticked.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage && !ch.cbLessPaper; };
    row.Special = outLineRules;
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("C22");
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
