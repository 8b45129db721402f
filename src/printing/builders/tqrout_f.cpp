/*
 * Builds the printed layouts for stock-in slips, sales-out slips, the stocktake list and the
 * repair settlement list, and fills and prints all of them but the last, whose layout just gets
 * its cell callbacks bound here. A print function fills a TBuilderRow with a layout function,
 * columns, captions and two callbacks, Special and Length, and hands it to RunBuilder. The layouts
 * and the callbacks meet solely through item and band names held as strings, so a name changed in
 * a layout must change in its print function too. Callbacks bound with BindPrint work on the text
 * while the report renders; setText calls fix it beforehand.
 */
#include "printing/builders/tqrout_f.h"

#include <QStringList>
#include <array>
#include <memory>
#include <tuple>

#include "core/operator.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "core/gbk.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Takes the name as a plain C string and hands back the band that addBand returns, so a caller can
// go on setting it; the layouts here ignore the result and later address the band by its name.
TReportBand& qrBand(TReportDef& def, BandKind kind, const char* name, double height)
{
    return def.addBand(kind, QString::fromLatin1(name), height);
}

// A column whose right-edge rules are named ("hsd" + key in the heading, "sd" + key in the rows), so
// that moving the column out takes its separating lines along.
TColumnSpec withNamedRules(TColumnSpec c, const char* key)
{
    // Works on its own copy of the column and returns it, so the call can wrap Column(...) in a
    // list. The key "Batch_No" gives hsdBatch_No and sdBatch_No, the very names PrintStocktakeList
    // passes to moveOut; a key changed here must change there as well.
    c.HeadingRule = QStringLiteral("hsd") + QLatin1String(key);
    c.CellRule = QStringLiteral("sd") + QLatin1String(key);
    return c;
}


// The sum labels of a band-driven summary, from the rows.
void setSum(TLayoutPrint& p, const char* label, const char* field, bool amount)
{
    // Adds the field up over all fetched rows before rendering. An amount goes through maskedPrice
    // with its default right, while a quantity is formatted and shown as it is.
    const double v = SumOf(p.Rows, QString::fromLatin1(field));
    p.setText(QString::fromLatin1(label), amount ? maskedPrice(TMVarsFormat::FormatAmt(v)) : TMVarsFormat::FormatNum(v));
}


// The head of a 220 x 140 mm document: the report head, the title and a line of captions.
void documentHead(TReportDef& def, const QString& band, const char* head, const char* title, const QString& titleText,
                  const QStringList& captions)
{
    // An empty name leaves the report head out; the test reads the first character, so the pointer
    // itself must not be null.
    if (*head)
        AddLabel(def, band, QString::fromLatin1(head), 0, 0, 792, QString(), Qt::AlignHCenter);
    // The vertical order is fixed: report head at 0, title at 18, captions at 45. The callers
    // place their column headings at 65 or 66, so a taller caption line would run into them.
    AddTitle(def, band, QString::fromLatin1(title), 18, 792, titleText);
    // The captions share 788 units equally, with a gap of 6 between them. Three captions are about
    // 262.7 apart and 256.7 wide; four start at 4, 201, 398 and 595 and are 191 wide. More
    // captions mean less room for long supplier or client names.
    const double width = 788.0 / captions.size();
    for (int i = 0; i < captions.size(); ++i)
        AddLabel(def, band, captions[i], 4 + width * i, 45, width - 6);
}

} // namespace

// ---- layouts ----

TReportDef QRAuditorLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QRAuditor"), QStringLiteral("入库单"), 5, 10, 5, 5);
    // This is the one layout here that changes PrintIfEmpty; the others keep the default of their
    // page definition.
    def.PrintIfEmpty = false;
    qrBand(def, BandKind::PageHeader, "QRBand1", 87);
    qrBand(def, BandKind::Detail, "QRBand3", 20);
    qrBand(def, BandKind::Summary, "QRBand4", 23);
    qrBand(def, BandKind::PageFooter, "PageFooterBand2", 24);
    const QString h = QStringLiteral("QRBand1");
    documentHead(def, h, "lReport_HeadIn", "lTitle1", QStringLiteral("入库单"),
                 {QStringLiteral("lSupplierCom_Name"), QStringLiteral("lIn_Date"), QStringLiteral("lInWare_No")});
    // The number column has an empty field name because no data column feeds it; PrintInStyle1
    // binds RecordNumberPrint to lxh1 to supply the text. The same pattern serves the number
    // columns of the other band-driven layouts.
    AddColumns(def, h, 65, QStringLiteral("QRBand3"), 2,
               {Column("QRLabel1", QStringLiteral("序号"), "lxh1", "", 35, Qt::AlignHCenter),
                Column("QRLabel2", QStringLiteral("编号"), "QRDBText8", "Material_ID", 90),
                Column("lNameIn1", GoodsNameHeading(), "QRDBText7", "Material_Name", 180),
                Column("QRLabel4", QStringLiteral("规格"), "QRDBText5", "Material_Pattern", 100),
                Column("QRLabel5", QStringLiteral("单位"), "QRDBText12", "MaterialUnit_Name", 50, Qt::AlignHCenter),
                Column("QRLabel6", QStringLiteral("数量"), "QRDBText9", "In_Num", 70, Qt::AlignRight),
                Column("QRLabel7", QStringLiteral("单价"), "QRDBText10", "Unit_Price", 75, Qt::AlignRight),
                Column("QRLabel8", QStringLiteral("金额"), "QRDBText13", "In_Amt", 90, Qt::AlignRight),
                Column("QRLabel9", QStringLiteral("备注"), "QRDBText11", "Row_Remark", 97)});
    const QString s = QStringLiteral("QRBand4");
    AddLabel(def, s, QStringLiteral("lTotalIn"), 4, 3, 380, QStringLiteral("合    计"));
    // The sum sits under its column: the columns start at 2 and the five before the quantity take
    // 35 + 90 + 180 + 100 + 50 = 455, so the quantity begins at 457. The label starts 2 further
    // in, at 459, and is 70 - 4 = 66 wide. Changing a column width means moving the sums as well.
    AddLabel(def, s, QStringLiteral("QRExprSumNumIn"), 459, 3, 66, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("QRExprSumAmtIn"), 604, 3, 86, QString(), Qt::AlignRight);
    const QString f = QStringLiteral("PageFooterBand2");
    AddLabel(def, f, QStringLiteral("lRptMan0"), 4, 3, 250, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("lService_TelIn"), 400, 3, 390, QString(), Qt::AlignRight);
    return def;
}

TReportDef QuickRepIn2Layout()
{
    // Compared with QRAuditorLayout this style adds an origin column and takes its goods number
    // heading from GoodsNoHeading(). Its item names carry the suffix In2 or other numbers, so
    // callbacks written for one style do not fit the other.
    TReportDef def = DocumentPage(QStringLiteral("QuickRepIn2"), QStringLiteral("入库单"), 5, 10, 5, 5);
    qrBand(def, BandKind::PageHeader, "QRBand16", 88);
    qrBand(def, BandKind::Detail, "QRBand18", 21);
    qrBand(def, BandKind::Summary, "QRBand19", 26);
    qrBand(def, BandKind::PageFooter, "QRBand20", 24);
    const QString h = QStringLiteral("QRBand16");
    documentHead(def, h, "lReport_HeadIn2", "lTitleIn2", QStringLiteral("入库单"),
                 {QStringLiteral("lSupplierCom_NameIn2"), QStringLiteral("lIn_DateIn2"), QStringLiteral("lInWare_NoIn2")});
    // The origin heading comes from SysPara.OriginTitle at the moment the layout is built, so a
    // changed setting shows in the next layout built and not in one that already exists.
    AddColumns(def, h, 66, QStringLiteral("QRBand18"), 2,
               {Column("QRLabel239", QStringLiteral("序号"), "QRLabel240", "", 32, Qt::AlignHCenter),
                Column("QRLabel13", GoodsNoHeading(), "QRDBText42", "Material_ID", 80),
                Column("lNameIn2", GoodsNameHeading(), "QRDBText43", "Material_Name", 160),
                Column("QRLabel14", QStringLiteral("规格"), "QRDBText35", "Material_Pattern", 90),
                Column("QRLabel15", SysPara.OriginTitle, "QRDBText36", "Create_Addr", 80),
                Column("QRLabel16", QStringLiteral("单位"), "QRDBText37", "MaterialUnit_Name", 40, Qt::AlignHCenter),
                Column("QRLabel17", QStringLiteral("数量"), "QRDBText38", "In_Num", 65, Qt::AlignRight),
                Column("QRLabel18", QStringLiteral("单价"), "QRDBText40", "Unit_Price", 70, Qt::AlignRight),
                Column("QRLabel19", QStringLiteral("金额"), "QRDBText39", "In_Amt", 85, Qt::AlignRight),
                Column("QRLabel20", QStringLiteral("备注"), "QRDBText41", "Row_Remark", 86)});
    const QString s = QStringLiteral("QRBand19");
    AddLabel(def, s, QStringLiteral("QRLabel241"), 4, 4, 400, QStringLiteral("合    计"));
    AddLabel(def, s, QStringLiteral("QRExprSumNumIn2"), 481, 4, 61, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("QRExprSumAmtIn2"), 619, 4, 81, QString(), Qt::AlignRight);
    const QString f = QStringLiteral("QRBand20");
    AddLabel(def, f, QStringLiteral("lRptManIn2"), 4, 3, 250, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("lService_TelIn2"), 400, 3, 390, QString(), Qt::AlignRight);
    return def;
}

TReportDef QRaOutMemoLayout()
{
    TReportDef def = DocumentPage(QStringLiteral("QRaOutMemo"), QStringLiteral("送  货  清  单"), 5, 10, 5, 5);
    qrBand(def, BandKind::PageHeader, "PageHeaderBand1", 87);
    qrBand(def, BandKind::Detail, "DetailBand1", 20);
    qrBand(def, BandKind::Summary, "SummaryBand1", 23);
    qrBand(def, BandKind::PageFooter, "PageFooterBand1", 29);
    const QString h = QStringLiteral("PageHeaderBand1");
    // Four captions are passed here instead of three, which narrows each to 191 units.
    documentHead(def, h, "lReport_Head", "lTitle", QStringLiteral("送  货  清  单"),
                 {QStringLiteral("lClient_Name"), QStringLiteral("lPerOut_Date"), QStringLiteral("lOutBase_No"),
                  QStringLiteral("lInvoice_No")});
    // The price and amount cells start out on Retail_Price and Sell_Amt. PrintOutStyle1 points
    // QRDBText4 and QRDBText6 at other fields when the discounted price is to print, so these two
    // defaults have to match the columns it queries otherwise.
    AddColumns(def, h, 65, QStringLiteral("DetailBand1"), 2,
               {Column("QRLabel1", QStringLiteral("序号"), "lxh", "", 35, Qt::AlignHCenter),
                Column("lNameOut1", GoodsNameHeading(), "QRDBText1", "Material_Name", 200),
                Column("QRLabel5", QStringLiteral("规格"), "QRDBText2", "Material_Pattern", 110),
                Column("QRLabel7", QStringLiteral("单位"), "QRDBText5", "MaterialUnit_Name", 50, Qt::AlignHCenter),
                Column("QRLabel8", QStringLiteral("数量"), "QRDBText3", "PerOut_Num", 75, Qt::AlignRight),
                Column("QRLabel10", QStringLiteral("单价"), "QRDBText4", "Retail_Price", 80, Qt::AlignRight),
                Column("QRLabel12", QStringLiteral("金额"), "QRDBText6", "Sell_Amt", 95, Qt::AlignRight),
                Column("QRLabel14", QStringLiteral("备注"), "QRDBText1b", "Row_Remark", 140)});
    const QString s = QStringLiteral("SummaryBand1");
    AddLabel(def, s, QStringLiteral("lTotle"), 4, 3, 380, QStringLiteral("合    计"));
    // The quantity column begins at 2 + 35 + 200 + 110 + 50 = 397 and the amount column at 397 +
    // 75 + 80 = 552. The two sums start 2 inside them, at 399 and 554, with widths of 75 - 4 = 71
    // and 95 - 4 = 91.
    AddLabel(def, s, QStringLiteral("QRExprSumNum"), 399, 3, 71, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("QRExpr1"), 554, 3, 91, QString(), Qt::AlignRight);
    const QString f = QStringLiteral("PageFooterBand1");
    AddLabel(def, f, QStringLiteral("lRptManOut"), 4, 3, 200, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("lWWWO1"), 210, 3, 180);
    AddLabel(def, f, QStringLiteral("lService_Tel"), 400, 3, 390, QString(), Qt::AlignRight);
    return def;
}

TReportDef QuickRepOut2Layout()
{
    // The head is laid out by hand and not through documentHead, as it needs two caption lines, at
    // 28 and 48, for the phone and the vehicle details. That is why the header band is 107 high
    // and the column headings start at 85.
    TReportDef def = DocumentPage(QStringLiteral("QuickRepOut2"), QStringLiteral("销售单"), 5, 1, 5, 5);
    qrBand(def, BandKind::PageHeader, "QRBand11", 107);
    qrBand(def, BandKind::Detail, "QRBand13", 21);
    qrBand(def, BandKind::Summary, "QRBand14", 25);
    qrBand(def, BandKind::PageFooter, "QRBand15", 79);
    const QString h = QStringLiteral("QRBand11");
    AddTitle(def, h, QStringLiteral("lTitleOut2"), 0, 792, QStringLiteral("销售单"));
    AddLabel(def, h, QStringLiteral("lClient_NameOut2"), 4, 28, 300);
    AddLabel(def, h, QStringLiteral("lTel_2Addr"), 310, 28, 230);
    AddLabel(def, h, QStringLiteral("lPerOut_DateOut2"), 545, 28, 245);
    AddLabel(def, h, QStringLiteral("lOutBase_NoOut2"), 4, 48, 250);
    // The vehicle labels carry no text of their own; PrintOutStyle2 fills them for one edition and
    // blanks them for the others, so the second caption line may show the document number alone.
    AddLabel(def, h, QStringLiteral("lCar_Type1"), 260, 48, 170);
    AddLabel(def, h, QStringLiteral("lCar_No1"), 435, 48, 170);
    AddLabel(def, h, QStringLiteral("lFix_No1"), 610, 48, 180);
    AddColumns(def, h, 85, QStringLiteral("QRBand13"), 2,
               {Column("QRLabel220", QStringLiteral("序号"), "QRLabel221", "", 32, Qt::AlignHCenter),
                Column("lIDOut2", GoodsNoHeading(), "QRDBText26", "Material_ID", 80),
                Column("lNameOut2", GoodsNameHeading(), "QRDBText27", "Material_Name", 160),
                Column("QRLabel222", QStringLiteral("规格"), "QRDBText28", "Material_Pattern", 90),
                Column("QRLabel224", SysPara.OriginTitle, "QRDBText29", "Create_Addr", 80),
                Column("QRLabel225", QStringLiteral("单位"), "QRDBText31", "MaterialUnit_Name", 40, Qt::AlignHCenter),
                Column("QRLabel226", QStringLiteral("数量"), "QRDBText30", "PerOut_Num", 65, Qt::AlignRight),
                Column("lPriceName", QStringLiteral("单价"), "QRDBText33", "Out_UnitPrice", 70, Qt::AlignRight),
                Column("QRLabel227", QStringLiteral("金额"), "QRDBText32", "CurOut_Amt", 85, Qt::AlignRight),
                Column("QRLabel228", QStringLiteral("备注"), "QRDBText34", "Row_Remark", 86)});
    const QString s = QStringLiteral("QRBand14");
    AddLabel(def, s, QStringLiteral("QRLabel223"), 4, 4, 400, QStringLiteral("大写合计："));
    AddLabel(def, s, QStringLiteral("QRExprSumNumOut2"), 481, 4, 61, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("QRExprSumAmtOut2"), 619, 4, 81, QString(), Qt::AlignRight);
    const QString f = QStringLiteral("QRBand15");
    AddLabel(def, f, QStringLiteral("lAddrOut2"), 4, 2, 390);
    AddLabel(def, f, QStringLiteral("lTelOut2"), 400, 2, 200);
    AddLabel(def, f, QStringLiteral("lRptManOut2"), 610, 2, 180, QStringLiteral("制单人："));
    // The note starts at 22 and is 54 high, so it ends at 76, just inside the 79-high footer. It
    // ends at 604 across, which leaves the strip from 610 free for the brand label. tailNote sets
    // its text and font size later.
    TReportItem& tail = AddLabel(def, f, QStringLiteral("lTail2"), 4, 22, 600);
    tail.Kind = ItemKind::RichText;
    tail.Height = 54;
    tail.WordWrap = true;
    AddLabel(def, f, QStringLiteral("lWWWO2"), 610, 58, 180);
    return def;
}

TReportDef QuickRepCheckLayout()
{
    // The detail cells here have no field names at all: PrintStocktakeList feeds the rows by hand
    // and writes the label texts itself. A column added here therefore stays empty until the row
    // callback there fills it.
    TReportDef def = A4LandscapePage(QStringLiteral("QuickRepCheck"), QStringLiteral("盘点清单"), 10, 10, 5, 5);
    qrBand(def, BandKind::PageHeader, "QRBandCheckHead", 100);
    qrBand(def, BandKind::Detail, "QRBandCheckDetail", 24);
    qrBand(def, BandKind::Summary, "QRBandCheckSum", 48);
    qrBand(def, BandKind::PageFooter, "QRBandCheckFoot", 28);
    const QString h = QStringLiteral("QRBandCheckHead");
    AddTitle(def, h, QStringLiteral("lTitleCheck"), 2, 1070, QStringLiteral("盘点清单"));
    AddLabel(def, h, QStringLiteral("lStorePos_Name"), 4, 50, 300);
    AddLabel(def, h, QStringLiteral("lChk_Date"), 360, 50, 300);
    AddLabel(def, h, QStringLiteral("lChk_No"), 720, 50, 340);
    // The batch and expiry columns are the two with named rules, because they are the ones
    // PrintStocktakeList can take out of the list; their separating lines have to go with them.
    AddColumns(def, h, 74, QStringLiteral("QRBandCheckDetail"), 2,
               {Column("QRLabel180", QStringLiteral("序号"), "lxhCheck", "", 40, Qt::AlignHCenter),
                Column("lNameCheck", GoodsNameHeading(), "lMaterial_Name", "", 150),
                Column("QRLabel181", QStringLiteral("规格"), "lMaterial_Pattern", "", 90),
                Column("QRLabel182", SysPara.OriginTitle, "lCreate_Addr", "", 90),
                Column("QRLabel183", QStringLiteral("单位"), "lMaterialUnit_Name", "", 45, Qt::AlignHCenter),
                withNamedRules(Column("lBatch_NoTitle", QStringLiteral("批号"), "lBatch_No", "", 90), "Batch_No"),
                withNamedRules(Column("lValid_DateTitle", QStringLiteral("有效期"), "lValid_Date", "", 80), "Valid_Date"),
                Column("QRLabel184", QStringLiteral("账面数"), "lRemain_Num", "", 70, Qt::AlignRight),
                Column("QRLabel185", QStringLiteral("盘点数"), "lChk_Num", "", 70, Qt::AlignRight),
                Column("QRLabel186", QStringLiteral("差异数"), "lOdd_Num", "", 70, Qt::AlignRight),
                Column("QRLabel187", QStringLiteral("零售价"), "lRetail_Price", "", 65, Qt::AlignRight),
                Column("QRLabel188", QStringLiteral("成本价"), "lCost_Price", "", 65, Qt::AlignRight),
                Column("QRLabel189", QStringLiteral("差异金额"), "lOdd_Amt", "", 75, Qt::AlignRight),
                Column("lRow_RemarkTitle", QStringLiteral("备注"), "lRow_Remark", "", 90)});
    // These two cells are switched to rich text after AddColumns has created them, so the names
    // must match the column list above. PrintStocktakeList gives them a font of their own for each
    // row.
    for (const char* rich : {"lMaterial_Pattern", "lCreate_Addr"})
        def.item(QString::fromLatin1(rich))->Kind = ItemKind::RichText;
    const QString s = QStringLiteral("QRBandCheckSum");
    AddLabel(def, s, QStringLiteral("QRLabel190"), 4, 3, 200, QStringLiteral("合    计"));
    AddLabel(def, s, QStringLiteral("lSumRemain_Num"), 627, 3, 66, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("lSumChk_Num"), 697, 3, 66, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("lSumOdd_Num"), 767, 3, 66, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("lSumOdd_Amt"), 967, 3, 71, QString(), Qt::AlignRight);
    // The summary band is 48 high to hold two lines: the sums at 3 and the signatures at 26. The
    // same three signature captions stand again in the page footer, and PrintStocktakeList blanks
    // one of the two sets at print time.
    AddLabel(def, s, QStringLiteral("lInput_Man"), 4, 26, 300, QStringLiteral("制单人："));
    AddLabel(def, s, QStringLiteral("lChk_Man"), 360, 26, 300);
    AddLabel(def, s, QStringLiteral("lRemark"), 720, 26, 340);
    const QString f = QStringLiteral("QRBandCheckFoot");
    AddLabel(def, f, QStringLiteral("QRLabel205"), 4, 4, 300, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("QRLabel206"), 360, 4, 300, QStringLiteral("经手人："));
    AddLabel(def, f, QStringLiteral("QRLabel207"), 720, 4, 340, QStringLiteral("备注："));
    return def;
}

// ---- builders ----

namespace {

// The settings both stock-in styles share, with the lines ordered by List_No. The result is not
// ready to run: the caller still adds the layout, the captions, the label names and the Special
// and Length callbacks.
TBuilderRow stockInRow(const char* builder)
{
    TBuilderRow row = StockInBuilderRow(builder, QStringLiteral(" order by List_No"));
    row.Empty = TEmptyRule::E1;
    row.Prepare = true;
    row.Output = TOutputRule::O2;
    return row;
}

// The settings both sales-out styles share. Unlike stockInRow it starts from an empty TBuilderRow,
// uses query form B and turns StockInTitle off; the caller must supply Columns and SumColumns
// besides the layout and the callbacks.
TBuilderRow salesOutRow(const char* builder)
{
    TBuilderRow row;
    row.Builder = QString::fromLatin1(builder);
    row.Right = QStringLiteral("B2");
    row.Query = TQueryForm::B;
    row.Empty = TEmptyRule::E0;
    row.StockInTitle = false;
    row.Prepare = true;
    row.Output = TOutputRule::O2;
    return row;
}

// Pairs a label with its prefix text and the data field that follows it. The label names are
// parameters because the two stock-in layouts name the same three captions differently.
QList<TCaptionSpec> stockInCaptions(const char* supplier, const char* date, const char* number)
{
    return {{QString::fromLatin1(supplier), QStringLiteral("供应商名称："), QStringLiteral("SupplierCom_Name")},
            {QString::fromLatin1(date), QStringLiteral("入库日期："), QStringLiteral("In_Date")},
            {QString::fromLatin1(number), QStringLiteral("入库单号："), QStringLiteral("InWare_No")}};
}

// The unit's tail note: size 9 up to two lines; with more, 10 when the third line is empty.
void tailNote(TLayoutPrint& p, const QString& label)
{
    // Works only after the layout has been built into the report; a layout without this label is
    // left as it is.
    TReportItem* tail = p.Report.item(label);
    if (!tail)
        return;
    // Splitting an empty note still gives one line, so it takes size 9, and at(2) is reached only
    // when there are three lines or more. A note of two lines that ends in a line break splits
    // into three with the last one empty, and so prints at size 10.
    const QStringList lines = p.Choices.eTail.split(QLatin1Char('\n'));
    tail->Text = p.Choices.eTail;
    // The font starts as a copy of the report's own font, so only the size differs from the rest
    // of the sheet; OwnFont has to be set along with it.
    tail->OwnFont = true;
    tail->Font = p.Report.Def.Font;
    tail->Font.Size = lines.size() <= 2 ? 9 : (lines.at(2).trimmed().isEmpty() ? 10 : 9);
}

} // namespace

// Fills the shared stock-in row with the names used in QRAuditorLayout and runs it. Special binds
// the cells and sets the sums, and Length gives the band-driven paper length; both are handed over
// as callbacks because the report and its rows do not exist until RunBuilder has made them.
void PrintInStyle1(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    TBuilderRow row = stockInRow("TDBVar.PrintInStyle1");
    row.Layout = &QRAuditorLayout;
    row.Captions = stockInCaptions("lSupplierCom_Name", "lIn_Date", "lInWare_No");
    row.RptManLabel = QStringLiteral("lRptMan0");
    row.HeadLabel = QStringLiteral("lReport_HeadIn");
    row.PhoneLabel = QStringLiteral("lService_TelIn");
    row.TitleLabel = QStringLiteral("lTitle1");
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        BindPrint(r, {QStringLiteral("lxh1")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText9")}, &QuantityPrint);
        // Price and amount share one AmountPrint() handler with its default right, and the amount
        // sum goes through maskedPrice with its default too, so the cells and their total follow
        // the same kind of rule.
        BindPrint(r, {QStringLiteral("QRDBText10"), QStringLiteral("QRDBText13")}, AmountPrint());
        BindShrink(r, {QStringLiteral("QRDBText7"), QStringLiteral("QRDBText11")}, {{36, 10}, {46, 9}});
        setSum(p, "QRExprSumNumIn", "In_Num", false);
        setSum(p, "QRExprSumAmtIn", "In_Amt", true);
        // Replaces the plain total caption of the layout with one built from the summed amount, so
        // the text in the layout is just a placeholder.
        p.setText(QStringLiteral("lTotalIn"), capitalsText(QStringLiteral("合 计："), SumOf(p.Rows, QStringLiteral("In_Amt"))));
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        // The first name is the detail band and the list holds the header, summary and footer
        // bands, all of them spelled as in the layout. The last argument gets the row count and
        // ignores it here: the value is 55 for any number of rows.
        BandDrivenLength(p, QStringLiteral("QRBand3"), {QStringLiteral("QRBand1"), QStringLiteral("QRBand4"), QStringLiteral("PageFooterBand2")},
                         [](int) { return 55; });
        return true;
    };
    RunBuilder(row, c, baseSql, docNo);
}

// Takes the same path as PrintInStyle1 with the names of QuickRepIn2Layout. It also names the
// goods number heading and cell in SelfDefHeading and SelfDefText, and turns PhonePrefix off.
void PrintInStyle2(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    TBuilderRow row = stockInRow("TDBVar.PrintInStyle2");
    row.Layout = &QuickRepIn2Layout;
    row.Captions = stockInCaptions("lSupplierCom_NameIn2", "lIn_DateIn2", "lInWare_NoIn2");
    row.SelfDefHeading = QStringLiteral("QRLabel13");
    row.SelfDefText = QStringLiteral("QRDBText42");
    row.RptManLabel = QStringLiteral("lRptManIn2");
    row.HeadLabel = QStringLiteral("lReport_HeadIn2");
    row.PhoneLabel = QStringLiteral("lService_TelIn2");
    row.PhonePrefix = false;
    row.TitleLabel = QStringLiteral("lTitleIn2");
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        BindPrint(r, {QStringLiteral("QRLabel240")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText38")}, &QuantityPrint);
        BindPrint(r, {QStringLiteral("QRDBText40"), QStringLiteral("QRDBText39")}, AmountPrint());
        // The shrink steps are given per column here, since name, pattern, origin, remark and
        // goods number have different widths and fill up at different lengths.
        BindShrink(r, {QStringLiteral("QRDBText43"), QStringLiteral("QRDBText35")}, {{20, 10}, {27, 9}, {34, 8}});
        BindShrink(r, {QStringLiteral("QRDBText36")}, {{10, 10}, {17, 8}});
        BindShrink(r, {QStringLiteral("QRDBText41")}, {{15, 10}, {26, 9}});
        BindShrink(r, {QStringLiteral("QRDBText42")}, {{8, 10}});
        setSum(p, "QRExprSumNumIn2", "In_Num", false);
        setSum(p, "QRExprSumAmtIn2", "In_Amt", true);
        p.setText(QStringLiteral("QRLabel241"), capitalsText(QStringLiteral("合 计："), SumOf(p.Rows, QStringLiteral("In_Amt"))));
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        BandDrivenLength(p, QStringLiteral("QRBand18"), {QStringLiteral("QRBand16"), QStringLiteral("QRBand19"), QStringLiteral("QRBand20")},
                         [](int) { return 55; });
        return true;
    };
    RunBuilder(row, c, baseSql, docNo);
}

// The base query parameter has no name and is ignored. The statement is described by Columns and
// SumColumns instead, and RunBuilder gets an empty base query at the end.
void PrintOutStyle1(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = salesOutRow("TDBVar.PrintOutStyle1");
    row.Layout = &QRaOutMemoLayout;
    // One flag decides the unit price column, the summed amount, the two headings and the two cell
    // fields. All of them must switch together, or a cell would name a field that the query does
    // not return.
    const bool agio = c.cbPrn_AgioPrice;
    row.Columns = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2",
                              "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "Invoice_No", "OutRemark",
                              "TrafficMode_Name", "Co_Seller", "Row_Remark"};
    // The unit price goes with the plain columns while quantity and amount are sums, so lines sold
    // at different prices stay apart and are not added into one line under a single price.
    row.Columns << (agio ? QStringLiteral("Out_UnitPrice") : QStringLiteral("Retail_Price"));
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"),
                      agio ? QStringLiteral("sum(CurOut_Amt) as CurOut_Amt") : QStringLiteral("sum(Sell_Amt) as Sell_Amt")};
    row.Captions = {{QStringLiteral("lClient_Name"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_Date"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_No"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lInvoice_No"), QStringLiteral("票据号："), QStringLiteral("Invoice_No")}};
    row.RptManLabel = QStringLiteral("lRptManOut");
    row.HeadLabel = QStringLiteral("lReport_Head");
    row.PhoneLabel = QStringLiteral("lService_Tel");
    row.TitleLabel = QStringLiteral("lTitle");
    row.LogoHeadBand = QStringLiteral("PageHeaderBand1");
    row.LogoFootBand = QStringLiteral("PageFooterBand1");
    row.BrandLabel = QStringLiteral("lWWWO1");
    // The flag is captured by value, so the callback uses the same choice that shaped the query
    // above.
    row.Special = [agio](TLayoutPrint& p) {
        TReport& r = p.Report;
        const QString amtField = agio ? QStringLiteral("CurOut_Amt") : QStringLiteral("Sell_Amt");
        if (agio) {
            p.setText(QStringLiteral("QRLabel10"), QStringLiteral("单价(元)"));
            p.setText(QStringLiteral("QRLabel12"), QStringLiteral("金额(元)"));
            // The layout starts with the retail fields, so they need replacing only for the
            // discounted price. Both items are used straight from the lookup, so QRDBText4 and
            // QRDBText6 must exist in QRaOutMemoLayout.
            r.item(QStringLiteral("QRDBText4"))->Field = QStringLiteral("Out_UnitPrice");
            r.item(QStringLiteral("QRDBText6"))->Field = QStringLiteral("CurOut_Amt");
        }
        BindPrint(r, {QStringLiteral("lxh")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText3")}, &QuantityPrint);
        // Cells and total both name TPriceRight::Retail, in place of the default right used by the
        // other slips. Change it in both places, or the rows and their sum could follow different
        // rights.
        BindPrint(r, {QStringLiteral("QRDBText4"), QStringLiteral("QRDBText6")}, AmountPrint(TPriceRight::Retail));
        BindShrink(r, {QStringLiteral("QRDBText1"), QStringLiteral("QRDBText1b")}, {{34, 10}});
        const double amount = SumOf(p.Rows, amtField);
        p.setText(QStringLiteral("QRExprSumNum"), TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("PerOut_Num"))));
        p.setText(QStringLiteral("QRExpr1"), maskedPrice(TMVarsFormat::FormatAmt(amount), TPriceRight::Retail));
        p.setText(QStringLiteral("lTotle"), capitalsText(QStringLiteral("合 计："), amount));
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        BandDrivenLength(p, QStringLiteral("DetailBand1"),
                         {QStringLiteral("PageHeaderBand1"), QStringLiteral("SummaryBand1"), QStringLiteral("PageFooterBand1")},
                         [](int) { return 55; });
        return true;
    };
    RunBuilder(row, c, QString(), docNo);
}

// As in PrintOutStyle1, the base query parameter is ignored and the statement comes from the
// column lists. This style prints the selling price without a choice and adds client phone, unit
// address, vehicle details and a tail note, which Special looks up or works out.
void PrintOutStyle2(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = salesOutRow("TDBVar.PrintOutStyle2");
    row.Layout = &QuickRepOut2Layout;
    // Fields that Special reads through p.text, such as oBizType_ID, Client_ID2, Car_Type, Car_No
    // and Fix_No, have to be listed here even though no cell prints them directly.
    row.Columns = QStringList{"oBizType_ID", "Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name",
                              "Material_Pattern", "Create_Addr", "Client_ID2", "Client_Name", "PerOut_Date",
                              "StorePos_Name", "OutBase_No", "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark",
                              "Out_UnitPrice", "Fix_No", "Car_Type", "Car_No"};
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Captions = {{QStringLiteral("lClient_NameOut2"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut2"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut2"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")}};
    row.SelfDefHeading = QStringLiteral("lIDOut2");
    row.SelfDefText = QStringLiteral("QRDBText26");
    row.RptManLabel = QStringLiteral("lRptManOut2");
    row.TitleLabel = QStringLiteral("lTitleOut2");
    row.LogoHeadBand = QStringLiteral("QRBand11");
    row.LogoFootBand = QStringLiteral("QRBand15");
    row.BrandLabel = QStringLiteral("lWWWO2");
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        const QString unit = TDBVarUnit::CurComUnit_ID;
        const bool repairShop = SysPara.EditionNo == '4';
        // The three vehicle captions are set in Special and not through Captions because they
        // depend on the edition: outside edition '4' the prefix goes too, so no bare caption is
        // left on the sheet.
        p.setText(QStringLiteral("lCar_Type1"), repairShop ? QStringLiteral("车型：") + p.text(QStringLiteral("Car_Type")) : QString());
        p.setText(QStringLiteral("lCar_No1"), repairShop ? QStringLiteral("车牌号：") + p.text(QStringLiteral("Car_No")) : QString());
        p.setText(QStringLiteral("lFix_No1"), repairShop ? QStringLiteral("委托单号：") + p.text(QStringLiteral("Fix_No")) : QString());
        if (p.Choices.cbNotPrnTel) {
            // With the phone switched off the label is moved out and the client lookup is skipped,
            // which saves a query.
            p.moveOut(QStringLiteral("lTel_2Addr"));
        } else {
            // The values are bound to the question marks in order, unit first and client second.
            // value(0) gives an empty string when no client is found, so the caption then prints
            // without a number.
            const QStringList tel = SideLookup(QStringLiteral("select Tel from aClient where ComUnit_ID=? and Client_ID=? "),
                                               {unit, p.text(QStringLiteral("Client_ID2"))});
            p.setText(QStringLiteral("lTel_2Addr"), QStringLiteral("客户电话：") + tel.value(0));
        }
        // The select list fixes the positions: value(0) is the phone and value(1) the address.
        // Swapping the columns would swap the two footer texts without any error.
        const QStringList unitRow = SideLookup(QStringLiteral("select Tel,Post_Addr from cComUnit where ComUnit_ID=? "), {unit});
        p.setText(QStringLiteral("lAddrOut2"), QStringLiteral("地址：") + unitRow.value(1));
        p.setText(QStringLiteral("lTelOut2"), QStringLiteral("电话：") +
                                                  (p.Choices.eService_Tel.isEmpty() ? unitRow.value(0) : p.Choices.eService_Tel));
        tailNote(p, QStringLiteral("lTail2"));
        BindPrint(r, {QStringLiteral("QRLabel221")}, &RecordNumberPrint);
        BindPrint(r, {QStringLiteral("QRDBText30")}, &QuantityPrint);
        BindPrint(r, {QStringLiteral("QRDBText33"), QStringLiteral("QRDBText32")}, AmountPrint());
        BindShrink(r, {QStringLiteral("QRDBText27")}, {{20, 10}, {26, 9}});
        BindShrink(r, {QStringLiteral("QRDBText28")}, {{13, 10}, {17, 9}});
        BindShrink(r, {QStringLiteral("QRDBText29")}, {{10, 10}, {17, 9}});
        BindShrink(r, {QStringLiteral("QRDBText34")}, {{10, 10}});
        // The price heading by the business type of the row printing.
        const QString heading = [&p] {
            const QString biz = p.text(QStringLiteral("oBizType_ID"));
            // The lambda is called on the spot, so the heading is chosen once, while Special runs,
            // from the row current at that time. Type 1 gives 批发价, 3 gives 直销价, 4 gives 内部价 and
            // anything else, an empty value included, 单价.
            if (biz == QLatin1String("1"))
                return QStringLiteral("批发价");
            if (biz == QLatin1String("3"))
                return QStringLiteral("直销价");
            if (biz == QLatin1String("4"))
                return QStringLiteral("内部价");
            return QStringLiteral("单价");
        }();
        p.setText(QStringLiteral("lPriceName"), heading);
        // The amount is added up once and used for both the figure and the capital words, so the
        // two cannot disagree.
        const double amount = SumOf(p.Rows, QStringLiteral("CurOut_Amt"));
        p.setText(QStringLiteral("QRExprSumNumOut2"), TMVarsFormat::FormatNum(SumOf(p.Rows, QStringLiteral("PerOut_Num"))));
        p.setText(QStringLiteral("QRExprSumAmtOut2"), maskedPrice(TMVarsFormat::FormatAmt(amount)));
        p.setText(QStringLiteral("QRLabel223"), capitalsText(QStringLiteral("大写合计："), amount));
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        BandDrivenLength(p, QStringLiteral("QRBand13"), {QStringLiteral("QRBand11"), QStringLiteral("QRBand14"), QStringLiteral("QRBand15")},
                         [](int rows) { return rows < 6 ? 65 : 70; });
        return true;
    };
    RunBuilder(row, c, QString(), docNo);
}

// Prints one stocktake document on A4 landscape. Special decides which optional columns stay and
// where the signatures print; Length sets up the paging, feeds the rows by hand and gathers the
// sums while they print. A column touches three places: the layout, the row callback and the
// callback for blank lines.
void PrintStocktakeList(const QString& chkNo)
{
    TDBVarProgress::StepBusy(30);
    // The destructor ends the busy display however the function is left, by a return or an
    // exception. The object is created right after StepBusy, so each start has its matching end.
    struct EndBusyOnReturn {
        ~EndBusyOnReturn() { TDBVarProgress::EndBusy(); }
    } endBusy;
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintStocktakeList");
    row.Layout = &QuickRepCheckLayout;
    row.Query = TQueryForm::A;
    row.NumberColumn = QStringLiteral("Chk_No");
    // The condition can begin with "and" because the base query passed to RunBuilder at the end
    // already has a where clause, "where 1=1". With the setting on, lines counted as zero are left
    // out of the list and so out of its sums.
    if (SysPara.ChkListHideCN0 == QLatin1String("Y"))
        row.Tail = QStringLiteral(" and Chk_Num<>0 ");
    row.Empty = TEmptyRule::E1;
    row.Captions = {{QStringLiteral("lStorePos_Name"), QStringLiteral("仓库："), QStringLiteral("StorePos_Name")},
                    {QStringLiteral("lChk_Date"), QStringLiteral("盘点日期："), QStringLiteral("Chk_Date")},
                    {QStringLiteral("lChk_No"), QStringLiteral("盘点单号："), QStringLiteral("Chk_No")},
                    {QStringLiteral("lChk_Man"), QStringLiteral("经手人："), QStringLiteral("Chk_Man")},
                    {QStringLiteral("lRemark"), QStringLiteral("备注："), QStringLiteral("Remark")}};
    row.TitleLabel = QStringLiteral("lTitleCheck");
    row.Prepare = true;
    row.PaperCode = QStringLiteral("A4");
    row.Special = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        // Returns a reference, so the calls below can stand on the left of an assignment and
        // really move the item. The explicit return type is needed for that, and the name must
        // exist in the layout.
        auto left = [&r](const char* name) -> double& { return r.item(QString::fromLatin1(name))->Left; };
        const bool byBatch = SysPara.ListByBatNo == QLatin1String("Y");
        const bool validDate = SysPara.ChkValidDate == QLatin1String("Y");
        // Closes the gap left by hidden columns. With batch and expiry both off, the remark moves
        // to the batch column, which begins at 2 + 40 + 150 + 90 + 90 + 45 = 417; with only expiry
        // off, it moves to the expiry column at 417 + 90 = 507. With expiry shown, the remark
        // stays where it is.
        if (!byBatch && !validDate) {
            left("lRow_RemarkTitle") = left("lBatch_NoTitle");
            left("lRow_Remark") = left("lBatch_No");
        } else if (!validDate) {
            left("lRow_RemarkTitle") = left("lValid_DateTitle") + 10;
            left("lRow_Remark") = left("lValid_Date");
        }
        // Without batches the expiry column takes the batch column's place. All positions are
        // copied before moveOut is called, as that displaces the items whose Left is read here.
        if (!byBatch) {
            if (validDate) {
                left("lValid_DateTitle") = left("lBatch_NoTitle");
                left("lValid_Date") = left("lBatch_No");
            }
            for (const char* item : {"lBatch_NoTitle", "lBatch_No", "hsdBatch_No", "sdBatch_No"})
                p.moveOut(QString::fromLatin1(item));
        }
        if (!validDate) {
            for (const char* item : {"lValid_DateTitle", "lValid_Date", "hsdValid_Date", "sdValid_Date"})
                p.moveOut(QString::fromLatin1(item));
        }
        // The signatures print under the sums on a short list, in every page's footer on a long one.
        const bool longList = p.Rows.count() > 14;
        // Both sets of signature captions are bound with opposite conditions, so exactly one of
        // them keeps its text: 14 rows print it under the sums, 15 rows in the page footer. The
        // flag is captured by value because Special has returned by the time the cells print.
        BindPrint(r, {QStringLiteral("lInput_Man"), QStringLiteral("lChk_Man"), QStringLiteral("lRemark")},
                  [longList](TReport&, TReportItem&, QString& text) {
                      if (longList)
                          text.clear();
                  });
        BindPrint(r, {QStringLiteral("QRLabel205"), QStringLiteral("QRLabel206"), QStringLiteral("QRLabel207")},
                  [longList](TReport&, TReportItem&, QString& text) {
                      if (!longList)
                          text.clear();
                  });
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        // The page state is worked out from the row count and a plan of 17 rows a page, which goes
        // through fitPlanRows together with the report. This comes before FeedByHand is set up.
        handPageState(p.Rows.count(), fitPlanRows(p.Report, 17), p.State);
        // The running sums of book quantity, counted quantity, difference and difference amount,
        // in that order. The callbacks run after this function has returned, so each holds a share
        // of the array and keeps it alive; a local array captured by reference would be gone by
        // then.
        auto sums = std::make_shared<std::array<double, 4>>();
        TReport& r = p.Report;
        // Clears the sums at the start of a rendering. Rendering the report a second time would
        // otherwise add the rows onto the first totals and print them doubled.
        r.BeforePrint = [sums](TReport&) { sums->fill(0); };
        FeedByHand(
            p,
            [sums](TLayoutPrint& lp, int row) {
                const TDataRows& d = lp.Rows;
                auto num = [&](const char* f) { return d.number(row, QString::fromLatin1(f)); };
                // The row index starts at zero, so the printed number is one higher.
                lp.setText(QStringLiteral("lxhCheck"), QString::number(row + 1));
                lp.setText(QStringLiteral("lMaterial_Name"), d.text(row, QStringLiteral("Material_Name")));
                lp.setText(QStringLiteral("lMaterialUnit_Name"), d.text(row, QStringLiteral("MaterialUnit_Name")));
                lp.setText(QStringLiteral("lRemain_Num"), TMVarsFormat::FormatNum(num("Remain_Num")));
                lp.setText(QStringLiteral("lChk_Num"), TMVarsFormat::FormatNum(num("Chk_Num")));
                lp.setText(QStringLiteral("lOdd_Num"), TMVarsFormat::FormatNum(num("Odd_Num")));
                // Three outcomes: a price switched off in the settings prints nothing, one
                // switched on prints its figure to an operator with the right, and shows "*" to an
                // operator without it. Retail price checks Power_P2, cost price Power_P1.
                auto price = [&](const QString& shown, bool right, const char* field) {
                    if (shown != QLatin1String("Y"))
                        return QString();
                    return right ? TMVarsFormat::FormatAmtPlain(num(field)) : QStringLiteral("*");
                };
                lp.setText(QStringLiteral("lRetail_Price"), price(SysPara.ChkRetailPrice, CurOperator.Power_P2, "Retail_Price"));
                lp.setText(QStringLiteral("lCost_Price"), price(SysPara.ChkCostPrice, CurOperator.Power_P1, "Cost_Price"));
                lp.setText(QStringLiteral("lOdd_Amt"), TMVarsFormat::FormatAmtPlain(num("Odd_Amt")));
                // Origin and pattern get font size 9 when short and 7 when long, measured in GBK
                // bytes, where a Chinese character takes two. For the origin the limit is 19: nine
                // Chinese characters are 18 bytes and print at 9, ten are 20 bytes and print at 7.
                // The pattern changes over at 15 bytes.
                for (const auto& [label, field, limit] :
                     {std::tuple{"lCreate_Addr", "Create_Addr", 19}, std::tuple{"lMaterial_Pattern", "Material_Pattern", 15}}) {
                    TReportItem* rich = lp.Report.item(QString::fromLatin1(label));
                    rich->Text = d.text(row, QString::fromLatin1(field));
                    rich->OwnFont = true;
                    rich->Font = lp.Report.Def.Font;
                    rich->Font.Size = gbk::byteLength(rich->Text) < limit ? 9 : 7;
                }
                // The label is the field name with "l" in front, so lBatch_No shows Batch_No; a
                // renamed label breaks the pairing. The texts are set even when batch or expiry
                // has been moved out.
                for (const char* f : {"Batch_No", "Valid_Date", "Row_Remark"})
                    lp.setText(QStringLiteral("l") + QString::fromLatin1(f), FieldText(d, row, QString::fromLatin1(f)));
                (*sums)[0] += num("Remain_Num");
                (*sums)[1] += num("Chk_Num");
                (*sums)[2] += num("Odd_Num");
                (*sums)[3] += num("Odd_Amt");
            },
            [](TLayoutPrint& lp) {
                // Labels keep their last text, so a line without data has to clear all 14 cells,
                // or it would repeat the row before it. A new detail column must be added to this
                // list as well.
                for (const char* cell : {"lxhCheck", "lMaterial_Name", "lMaterial_Pattern", "lCreate_Addr", "lMaterialUnit_Name",
                                         "lBatch_No", "lValid_Date", "lRemain_Num", "lChk_Num", "lOdd_Num", "lRetail_Price",
                                         "lCost_Price", "lOdd_Amt", "lRow_Remark"})
                    lp.setText(QString::fromLatin1(cell), QString());
            });
        // The sums are read when the summary cell prints, after the row callback has added up the
        // rows. Setting the texts here with setText would freeze them before any row was counted.
        BindPrint(r, {QStringLiteral("lSumRemain_Num")}, [sums](TReport&, TReportItem&, QString& t) { t = TMVarsFormat::FormatNum((*sums)[0]); });
        BindPrint(r, {QStringLiteral("lSumChk_Num")}, [sums](TReport&, TReportItem&, QString& t) { t = TMVarsFormat::FormatNum((*sums)[1]); });
        BindPrint(r, {QStringLiteral("lSumOdd_Num")}, [sums](TReport&, TReportItem&, QString& t) { t = TMVarsFormat::FormatNum((*sums)[2]); });
        BindPrint(r, {QStringLiteral("lSumOdd_Amt")}, [sums](TReport&, TReportItem&, QString& t) { t = TMVarsFormat::FormatAmtPlain((*sums)[3]); });
        // The list is always previewed: no length rule and no margins.
        return true;
    };
    // No print choices are asked for this list, so a default object is passed. The leading "where
    // 1=1" lets further conditions be appended with "and".
    PrintChoices none;
    RunBuilder(row, none, QStringLiteral(" select * from V_aCheck where 1=1 "), chkNo);
}

// ---- the repair settlement list ----

TReportDef QuickRepBanLayout()
{
    TReportDef def = A4PortraitPage(QStringLiteral("QuickRepBan"), QStringLiteral("汽车维修结算清单"), 5, 10, 5, 5);
    qrBand(def, BandKind::PageHeader, "QRBand6", 140);
    qrBand(def, BandKind::Detail, "QRBand9", 23);
    // There is no summary band in this layout. The total, the settlement notes, the address lines
    // and the tail note all sit in the page footer, which is why it is 205 high.
    qrBand(def, BandKind::PageFooter, "QRBand10", 205);
    const QString h = QStringLiteral("QRBand6");
    AddTitle(def, h, QStringLiteral("lTitle2"), 0, 754, QStringLiteral("汽车维修结算清单"));
    AddLabel(def, h, QStringLiteral("lClient_Name2"), 4, 34, 300, QStringLiteral("客户名称："));
    AddLabel(def, h, QStringLiteral("lTel2"), 310, 34, 240, QStringLiteral("联系电话："));
    AddLabel(def, h, QStringLiteral("lOut_Tax"), 555, 34, 195);
    AddLabel(def, h, QStringLiteral("lOutBase_No2"), 4, 56, 300, QStringLiteral("结算单号："));
    AddLabel(def, h, QStringLiteral("lPerOut_Date2"), 310, 56, 240, QStringLiteral("维修日期："));
    AddLabel(def, h, QStringLiteral("lFixFee"), 555, 56, 195, QStringLiteral("维修费："));
    AddLabel(def, h, QStringLiteral("lCar_Type"), 4, 78, 300, QStringLiteral("车    型："));
    AddLabel(def, h, QStringLiteral("lCar_No"), 310, 78, 240, QStringLiteral("车牌照号："));
    AddLabel(def, h, QStringLiteral("lCar_KM"), 555, 78, 195, QStringLiteral("行驶里程："));
    // The columns add up to 750 units, from 36 for the number to 110 for the remark, which fills
    // the 754 of the title line when they start at 2. Widening one means narrowing another.
    AddColumns(def, h, 110, QStringLiteral("QRBand9"), 2,
               {Column("QRLabel42", QStringLiteral("序号"), "QRLabel43", "", 36, Qt::AlignHCenter),
                Column("QRLabel44", QStringLiteral("编号"), "QRDBText18", "Material_ID", 80),
                Column("QRLabel45", QStringLiteral("项目/配件名称"), "QRDBText19", "Material_Name", 170),
                Column("QRLabel46", QStringLiteral("规格"), "QRDBText21", "Material_Pattern", 90),
                Column("QRLabel47", QStringLiteral("单位"), "QRDBText20", "MaterialUnit_Name", 44, Qt::AlignHCenter),
                Column("QRLabel48", QStringLiteral("数量"), "QRDBText22", "PerOut_Num", 60, Qt::AlignRight),
                Column("QRLabel49", QStringLiteral("单价"), "QRDBText24", "Out_UnitPrice", 74, Qt::AlignRight),
                Column("QRLabel50", QStringLiteral("金额"), "QRDBText23", "CurOut_Amt", 86, Qt::AlignRight),
                Column("QRLabel51", QStringLiteral("备注"), "QRDBText25", "OutRemark", 110)});
    const QString s = QStringLiteral("QRBand10");
    AddLabel(def, s, QStringLiteral("QRLabel58"), 4, 4, 460, QStringLiteral("总计："));
    AddLabel(def, s, QStringLiteral("QRExprCurOut_Amt"), 474, 4, 84, QString(), Qt::AlignRight);
    AddLabel(def, s, QStringLiteral("lSettle_SignMan"), 4, 28, 240, QStringLiteral("制单："));
    AddLabel(def, s, QStringLiteral("lSettle_Date"), 250, 28, 300, QStringLiteral("结算时间："));
    // The remark may wrap over its height of 34 and so ends at 84, above the address line at 90.
    TReportItem& remark = AddLabel(def, s, QStringLiteral("lSettle_Remark"), 4, 50, 746, QStringLiteral("说明："));
    remark.WordWrap = true;
    remark.Height = 34;
    AddLabel(def, s, QStringLiteral("lPost_Addr"), 4, 90, 360, QStringLiteral("地址："));
    AddLabel(def, s, QStringLiteral("lService_Tel2"), 370, 90, 190, QStringLiteral("电话："));
    AddLabel(def, s, QStringLiteral("lMobile"), 565, 90, 185, QStringLiteral("手机："));
    TReportItem& tail = AddLabel(def, s, QStringLiteral("lTail"), 4, 114, 560);
    // The note starts at 114 and ends at 182, so it clears the brand label at 184; a taller note
    // would run down beside that label and need a higher footer.
    tail.Kind = ItemKind::RichText;
    tail.Height = 68;
    tail.WordWrap = true;
    AddLabel(def, s, QStringLiteral("lWWW1"), 570, 184, 180, QString(), Qt::AlignRight);
    return def;
}

TQROut_F& TQROut_F::Create(TLayoutPrint& print) { return MakeForm<TQROut_F>(print); }
TQROut_F* TQROut_F::Of(const TLayoutPrint* print) { return FormOf<TQROut_F>(print); }

// Binds the number, price, quantity, amount and total cells of the settlement list. Call it after
// the report has been built from QuickRepBanLayout, since the items are found by name. The
// callbacks keep plain pointers to this form and its print, so both must live until rendering has
// ended.
void TQROut_F::BindQuickRepBan()
{
    TReport& r = Print.Report;
    TLayoutPrint* print = &Print;
    // A service item (goods number "FW...") prints its amount alone.
    auto service = [print](const TReport& rep) {
        // RecordNumber counts from 1, so 1 is taken off for the row index; the row >= 0 test
        // covers the state before the first record, which then counts as no service item. The
        // goods number is trimmed but compared with its case: " FW01" matches, "fw01" does not.
        const int row = rep.RecordNumber() - 1;
        return row >= 0 && print->Rows.text(row, QStringLiteral("Material_ID")).trimmed().startsWith(QLatin1String("FW"));
    };
    BindPrint(r, {QStringLiteral("QRLabel43")}, &RecordNumberPrint);
    // FormatAmt takes the text already in the cell here, so the field's own value is reformatted
    // and not fetched again. For a service item the cell is blanked instead.
    BindPrint(r, {QStringLiteral("QRDBText24")}, [service](TReport& rep, TReportItem&, QString& text) {
        text = service(rep) ? QString() : TMVarsFormat::FormatAmt(text);
    });
    // Goods keep their quantity text just as the field delivers it; the callback acts on service
    // items alone.
    BindPrint(r, {QStringLiteral("QRDBText22")}, [service](TReport& rep, TReportItem&, QString& text) {
        if (service(rep))
            text.clear();
    });
    BindPrint(r, {QStringLiteral("QRDBText23")}, [](TReport&, TReportItem&, QString& text) { text = TMVarsFormat::FormatAmt(text); });
    BindShrink(r, {QStringLiteral("QRDBText19")}, {{36, 10}, {46, 9}});
    BindShrink(r, {QStringLiteral("QRDBText21")}, {{18, 10}});
    // The total is the form's, set before rendering (repair fee lines included).
    TQROut_F* self = this;
    // Reads BanTotalAmt while printing, not when binding, so the form may set it after this call
    // as long as that happens before rendering. The figure in QRExprCurOut_Amt uses the same
    // field, which keeps the words and the number equal.
    BindPrint(r, {QStringLiteral("QRLabel58")}, [self](TReport&, TReportItem&, QString& text) {
        text = QStringLiteral("总计（含维修费）：") + TMVarsFormat::MoneyInCapitals(self->BanTotalAmt);
    });
    BindPrint(r, {QStringLiteral("QRExprCurOut_Amt")},
              [self](TReport&, TReportItem&, QString& text) { text = TMVarsFormat::FormatAmt(self->BanTotalAmt); });
}

} // namespace printing
