#include "printing/builders/trptstatretire_f.h"

#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kRetIn = QStringLiteral("RetIn");
const QString kRetOut = QStringLiteral("RetOut");

// Text fitting by GBK bytes.
const QList<QPair<int, double>> kRetireFitStore{{11, 9}};
const QList<QPair<int, double>> kRetireFitId{{9, 9}};
const QList<QPair<int, double>> kRetireFitNameIn{{28, 9}, {32, 8}, {36, 7}};
const QList<QPair<int, double>> kRetireFitNameOut{{26, 9}, {28, 8}, {32, 7}};
const QList<QPair<int, double>> kRetireFitPattern{{11, 9}, {14, 8}, {17, 7}};
const QList<QPair<int, double>> kRetireFitSupplier{{24, 9}, {28, 8}, {34, 7}};
const QList<QPair<int, double>> kRetireFitClient{{23, 9}, {27, 8}, {31, 7}};
const QList<QPair<int, double>> kRetireFitRemark{{26, 9}, {30, 8}, {34, 7}};

// The fields of one return list: its quantity, amount, date, partner, handler and remark.
struct RetireFields {
    const char *rowNo, *num, *amt, *date, *partner, *man, *remark;
};

// Both lists: 序号, 仓库, goods number and name, 单位, 规格, 数量, 退货金额, 退货日期, the partner,
// 负责人, 备    注.
TStatListSpec retireSpec(const QString& prefix, const QString& noHeading, const QString& nameHeading, const QString& partner,
                         const RetireFields& f)
{
    TStatListSpec s;
    s.Landscape = true;
    s.Prefix = prefix;
    const Qt::Alignment right = Qt::AlignRight;
    s.Columns = {StatListRowNo(prefix, QString::fromLatin1(f.rowNo)),
                 StatListColumn(prefix, QString(), QStringLiteral("仓库"), "StorePos_Name", 70),
                 StatListColumn(prefix, noHeading, GoodsNoHeading(), "Material_ID", 85),
                 StatListColumn(prefix, nameHeading, GoodsNameHeading(), "Material_Name", 160),
                 StatListColumn(prefix, QString(), QStringLiteral("单位"), "MaterialUnit_Name", 40, Qt::AlignHCenter),
                 StatListColumn(prefix, QString(), QStringLiteral("规格"), "Material_Pattern", 90),
                 StatListColumn(prefix, QString(), QStringLiteral("数量"), f.num, 65, right),
                 StatListColumn(prefix, QString(), QStringLiteral("退货金额"), f.amt, 80, right),
                 StatListColumn(prefix, QString(), QStringLiteral("退货日期"), f.date, 80, Qt::AlignHCenter),
                 StatListColumn(prefix, QString(), partner, f.partner, 140),
                 StatListColumn(prefix, QString(), QStringLiteral("负责人"), f.man, 70),
                 StatListColumn(prefix, QString(), QStringLiteral("备    注"), f.remark, 140)};
    const QString num = QString::fromLatin1(f.num), amt = QString::fromLatin1(f.amt);
    s.Summary = {{QStringLiteral("lTotal") + prefix,
                  QStringLiteral("合      计"),
                  {{QStringLiteral("lSum") + num + prefix, num}, {QStringLiteral("lSum") + amt + prefix, amt}}}};
    return s;
}

void retireRules(TLayoutPrint& p, const QString& prefix, const RetireFields& f, TPriceRight right,
                 const QList<QPair<int, double>>& nameFit, const QList<QPair<int, double>>& partnerFit)
{
    TReport& r = p.Report;
    const QString num = QString::fromLatin1(f.num), amt = QString::fromLatin1(f.amt);
    BindPrint(r, {prefix + num, QStringLiteral("lSum") + num + prefix}, QuantityPrint);
    BindPrint(r, {prefix + amt, QStringLiteral("lSum") + amt + prefix}, StatAmountPrint(right));
    BindPrint(r, {prefix + QString::fromLatin1(f.date)}, StatDatePrint);
    BindShrink(r, {prefix + QStringLiteral("StorePos_Name")}, kRetireFitStore);
    BindShrink(r, {prefix + QStringLiteral("Material_ID")}, kRetireFitId);
    BindShrink(r, {prefix + QStringLiteral("Material_Name")}, nameFit);
    BindShrink(r, {prefix + QStringLiteral("Material_Pattern")}, kRetireFitPattern);
    BindShrink(r, {prefix + QString::fromLatin1(f.partner)}, partnerFit);
    BindShrink(r, {prefix + QString::fromLatin1(f.remark)}, kRetireFitRemark);
}

const RetireFields kRetireInFields{"QRLabel26", "In_Num", "In_Amt", "In_Date", "SupplierCom_Name", "In_Name", "InRemark"};
const RetireFields kRetireOutFields{"QRLabel22", "PerOut_Num", "CurOut_Amt", "PerOut_Date", "Client_Name", "Out_Name", "OutRemark"};

} // namespace

TStatListSpec TRptStatRetire_F::QuickRepRetireInSpec()
{
    TStatListSpec s = retireSpec(kRetIn, QStringLiteral("QRLabel28"), QStringLiteral("QRLabel8"), QStringLiteral("供  应  商"),
                                 kRetireInFields);
    s.Name = QStringLiteral("QuickRepRetireIn");
    s.Title = QStringLiteral("采购退货清单");
    s.Labels = {QStringLiteral("lTitle"), QStringLiteral("lComName"), QStringLiteral("lStatDate"), QStringLiteral("lStorePos_Name"),
                QStringLiteral("lTolPage"), QStringLiteral("lRptMan"), QStringLiteral("lRptDate")};
    s.PreviewTitle = QStringLiteral("返厂退货清单");
    return s;
}

TReportDef TRptStatRetire_F::QuickRepRetireIn() { return StatListLayout(QuickRepRetireInSpec()); }

TStatListSpec TRptStatRetire_F::QuickRepRetireOutSpec()
{
    TStatListSpec s = retireSpec(kRetOut, QStringLiteral("QRLabel9"), QStringLiteral("QRLabel10"), QStringLiteral("客  户"),
                                 kRetireOutFields);
    s.Name = QStringLiteral("QuickRepRetireOut");
    s.Title = QStringLiteral("销售退货清单");
    s.Labels = {QStringLiteral("QRLabel2"), QStringLiteral("lComName1"), QStringLiteral("lStatDate1"), QStringLiteral("lStorePos_Name2"),
                QStringLiteral("lTolPage1"), QStringLiteral("lRptMan1"), QStringLiteral("lRptDate1")};
    s.TitleFromOpener = false;
    s.PreviewTitle = QStringLiteral("销售退货清单");
    return s;
}

TReportDef TRptStatRetire_F::QuickRepRetireOut() { return StatListLayout(QuickRepRetireOutSpec()); }

void TRptStatRetire_F::RetireInRules(TLayoutPrint& p)
{
    retireRules(p, kRetIn, kRetireInFields, TPriceRight::Purchase, kRetireFitNameIn, kRetireFitSupplier);
}

void TRptStatRetire_F::RetireOutRules(TLayoutPrint& p)
{
    retireRules(p, kRetOut, kRetireOutFields, TPriceRight::Retail, kRetireFitNameOut, kRetireFitClient);
}

TLayoutPrint* TRptStatRetire_F::OpenRetireIn(TDataRows rows, const TStatListHeading& heading)
{
    return OpenStatList(QuickRepRetireInSpec(), QuickRepRetireIn(), std::move(rows), heading, &RetireInRules);
}

TLayoutPrint* TRptStatRetire_F::OpenRetireOut(TDataRows rows, const TStatListHeading& heading)
{
    return OpenStatList(QuickRepRetireOutSpec(), QuickRepRetireOut(), std::move(rows), heading, &RetireOutRules);
}

} // namespace printing
