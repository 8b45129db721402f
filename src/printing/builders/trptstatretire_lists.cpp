/*
 * Describes the two return lists, purchases sent back and sales taken back, and opens them over
 * rows the caller has read. Both have the same columns, so retireSpec builds them from one
 * RetireList record holding what differs: item names, fields, the amount's right and the text
 * fits. The spec is built afresh on each call and serves both the bare layout and the opened
 * print, so a change in it reaches both.
 */
#include "printing/builders/trptstatretire_f.h"

#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kRetIn = QStringLiteral("RetIn");
const QString kRetOut = QStringLiteral("RetOut");

// Text fitting by GBK bytes.
const QList<QPair<int, double>> kRetireFitStore{{11, 9}};
const QList<QPair<int, double>> kRetireFitId{{9, 9}};
// A Chinese character takes two bytes in GBK, so 28 bytes are 14 characters. The size falls as the
// byte count rises; keep the pairs in that order. The sales list has lower limits for the same
// column width of 160.
const QList<QPair<int, double>> kRetireFitNameIn{{28, 9}, {32, 8}, {36, 7}};
const QList<QPair<int, double>> kRetireFitNameOut{{26, 9}, {28, 8}, {32, 7}};
const QList<QPair<int, double>> kRetireFitPattern{{11, 9}, {14, 8}, {17, 7}};
const QList<QPair<int, double>> kRetireFitSupplier{{24, 9}, {28, 8}, {34, 7}};
const QList<QPair<int, double>> kRetireFitClient{{23, 9}, {27, 8}, {31, 7}};
const QList<QPair<int, double>> kRetireFitRemark{{26, 9}, {30, 8}, {34, 7}};

// A date column as the row's date.
void retireDatePrint(TReport& report, TReportItem& item, QString& text)
{
    // Record numbers start at 1 and data rows at 0, hence the minus one. Outside the data the text
    // stays as it was. Reading item.Field lets one function serve In_Date and PerOut_Date.
    if (report.Data && report.RecordNumber() > 0 && report.RecordNumber() <= report.Data->count())
        text = FieldText(*report.Data, report.RecordNumber() - 1, item.Field);
}

// One return list: its page, labels, headings, fields (quantity, amount, date, partner, handler,
// remark), the right its amount is masked by and its fits.
struct RetireList {
    const char *name, *rowNo, *noHeading, *nameHeading;
    TStatLabels labels;
    const char *num, *amt, *date, *partner, *man, *remark;
    TStatRule right;
    // Held by reference, so the fits must outlive the record; the constants above do.
    const TStatFit &nameFit, &partnerFit;
};

// Both lists: 序号, 仓库, goods number and name, 单位, 规格, 数量, 退货金额, 退货日期, the partner,
// 负责人, 备    注; the quantity and the amount summed.
TStatLayoutSpec retireSpec(const RetireList& f, const QString& title, const QString& prefix, const QString& partner)
{
    TStatLayoutSpec s = StatList(f.name, title, true, prefix, f.rowNo);
    s.Labels = f.labels;
    // Made apart from the list because its print function has to be set before the column is
    // copied into it.
    TStatColumn date = StatCol(QStringLiteral("退货日期"), f.date, 80, TStatRule::Own, {}, Qt::AlignHCenter);
    date.Print = retireDatePrint;
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 70, TStatRule::Text, kRetireFitStore),
                 StatNamed(f.noHeading, StatCol(GoodsNoHeading(), "Material_ID", 85, TStatRule::Text, kRetireFitId)),
                 StatNamed(f.nameHeading, StatCol(GoodsNameHeading(), "Material_Name", 160, TStatRule::Text, f.nameFit)),
                 StatUnit(40),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 90, TStatRule::Text, kRetireFitPattern),
                 StatNum(QStringLiteral("数量"), f.num, 65, TStatRule::Num, true),
                 StatNum(QStringLiteral("退货金额"), f.amt, 80, f.right, true),
                 date,
                 StatCol(partner, f.partner, 140, TStatRule::Text, f.partnerFit),
                 StatCol(QStringLiteral("负责人"), f.man, 70),
                 StatCol(QStringLiteral("备    注"), f.remark, 140, TStatRule::Text, kRetireFitRemark)};
    return s;
}

// The values are matched by position, so their order must follow the fields of RetireList; most
// are plain strings, and a swap of two would still compile.
const RetireList kRetireIn{"QuickRepRetireIn", "QRLabel26", "QRLabel28", "QRLabel8",
                           StatListLabels("lTitle", "lStorePos_Name", "lStatDate", ""),
                           "In_Num", "In_Amt", "In_Date", "SupplierCom_Name", "In_Name", "InRemark",
                           TStatRule::P1, kRetireFitNameIn, kRetireFitSupplier};
const RetireList kRetireOut{"QuickRepRetireOut", "QRLabel22", "QRLabel9", "QRLabel10",
                            StatListLabels("QRLabel2", "lStorePos_Name2", "lStatDate1", "1"),
                            "PerOut_Num", "CurOut_Amt", "PerOut_Date", "Client_Name", "Out_Name", "OutRemark",
                            TStatRule::P2, kRetireFitNameOut, kRetireFitClient};

} // namespace

TStatLayoutSpec TRptStatRetire_F::QuickRepRetireInSpec()
{
    TStatLayoutSpec s = retireSpec(kRetireIn, QStringLiteral("采购退货清单"), kRetIn, QStringLiteral("供  应  商"));
    // The job title differs on purpose of the setting from the sheet's own title passed just
    // above; changing one leaves the other.
    s.JobTitle = QStringLiteral("返厂退货清单");
    return s;
}

TReportDef TRptStatRetire_F::QuickRepRetireIn() { return StatLayout(QuickRepRetireInSpec()); }

TStatLayoutSpec TRptStatRetire_F::QuickRepRetireOutSpec()
{
    TStatLayoutSpec s = retireSpec(kRetireOut, QStringLiteral("销售退货清单"), kRetOut, QStringLiteral("客  户"));
    // Set for this list only; the purchase list keeps the default.
    s.TitleFromOpener = false;
    s.JobTitle = QStringLiteral("销售退货清单");
    return s;
}

TReportDef TRptStatRetire_F::QuickRepRetireOut() { return StatLayout(QuickRepRetireOutSpec()); }

TLayoutPrint* TRptStatRetire_F::OpenRetireIn(TDataRows rows, const TStatHeading& heading)
{
    // The rows came in by value and are moved on, so they are not copied again here.
    return ShowStatLayout(QuickRepRetireInSpec(), std::move(rows), heading);
}

TLayoutPrint* TRptStatRetire_F::OpenRetireOut(TDataRows rows, const TStatHeading& heading)
{
    return ShowStatLayout(QuickRepRetireOutSpec(), std::move(rows), heading);
}

} // namespace printing
