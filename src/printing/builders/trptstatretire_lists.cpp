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
TStatLayoutSpec retireSpec(const char* name, const QString& title, const QString& prefix, const char* noHeading,
                           const char* nameHeading, const QString& partner, const RetireFields& f)
{
    TStatLayoutSpec s = StatList(name, title, true, prefix, f.rowNo);
    const TStatRule text = TStatRule::Text;
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 70),
                 StatNamed(noHeading, StatCol(GoodsNoHeading(), "Material_ID", 85)),
                 StatNamed(nameHeading, StatCol(GoodsNameHeading(), "Material_Name", 160)),
                 StatUnit(40),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 90),
                 StatNum(QStringLiteral("数量"), f.num, 65, text),
                 StatNum(QStringLiteral("退货金额"), f.amt, 80, text),
                 StatCol(QStringLiteral("退货日期"), f.date, 80, text, {}, Qt::AlignHCenter),
                 StatCol(partner, f.partner, 140),
                 StatCol(QStringLiteral("负责人"), f.man, 70),
                 StatCol(QStringLiteral("备    注"), f.remark, 140)};
    const QString num = QString::fromLatin1(f.num), amt = QString::fromLatin1(f.amt);
    s.Summary = {{QStringLiteral("lTotal") + prefix,
                  QStringLiteral("合      计"),
                  {{QStringLiteral("lSum") + num + prefix, num}, {QStringLiteral("lSum") + amt + prefix, amt}}}};
    return s;
}

// A date column as the row's date.
void retireDatePrint(TReport& report, TReportItem& item, QString& text)
{
    if (report.Data && report.RecordNumber() > 0 && report.RecordNumber() <= report.Data->count())
        text = FieldText(*report.Data, report.RecordNumber() - 1, item.Field);
}

void retireRules(TLayoutPrint& p, const QString& prefix, const RetireFields& f, TStatRule right,
                 const QList<QPair<int, double>>& nameFit, const QList<QPair<int, double>>& partnerFit)
{
    TReport& r = p.Report;
    const QString num = QString::fromLatin1(f.num), amt = QString::fromLatin1(f.amt);
    BindPrint(r, {prefix + num, QStringLiteral("lSum") + num + prefix}, QuantityPrint);
    BindPrint(r, {prefix + amt, QStringLiteral("lSum") + amt + prefix}, StatRulePrint(right));
    BindPrint(r, {prefix + QString::fromLatin1(f.date)}, retireDatePrint);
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

TStatLayoutSpec TRptStatRetire_F::QuickRepRetireInSpec()
{
    TStatLayoutSpec s = retireSpec("QuickRepRetireIn", QStringLiteral("采购退货清单"), kRetIn, "QRLabel28", "QRLabel8",
                                   QStringLiteral("供  应  商"), kRetireInFields);
    s.Labels = {.Title = QStringLiteral("lTitle"),
                .ComName = QStringLiteral("lComName"),
                .StorePos = QStringLiteral("lStorePos_Name"),
                .RptMan = QStringLiteral("lRptMan"),
                .RptDate = QStringLiteral("lRptDate"),
                .TolPage = QStringLiteral("lTolPage"),
                .StatDate = QStringLiteral("lStatDate")};
    s.JobTitle = QStringLiteral("返厂退货清单");
    return s;
}

TReportDef TRptStatRetire_F::QuickRepRetireIn() { return StatLayout(QuickRepRetireInSpec()); }

TStatLayoutSpec TRptStatRetire_F::QuickRepRetireOutSpec()
{
    TStatLayoutSpec s = retireSpec("QuickRepRetireOut", QStringLiteral("销售退货清单"), kRetOut, "QRLabel9", "QRLabel10",
                                   QStringLiteral("客  户"), kRetireOutFields);
    s.Labels = {.Title = QStringLiteral("QRLabel2"),
                .ComName = QStringLiteral("lComName1"),
                .StorePos = QStringLiteral("lStorePos_Name2"),
                .RptMan = QStringLiteral("lRptMan1"),
                .RptDate = QStringLiteral("lRptDate1"),
                .TolPage = QStringLiteral("lTolPage1"),
                .StatDate = QStringLiteral("lStatDate1")};
    s.TitleFromOpener = false;
    s.JobTitle = QStringLiteral("销售退货清单");
    return s;
}

TReportDef TRptStatRetire_F::QuickRepRetireOut() { return StatLayout(QuickRepRetireOutSpec()); }

void TRptStatRetire_F::RetireInRules(TLayoutPrint& p)
{
    retireRules(p, kRetIn, kRetireInFields, TStatRule::P1, kRetireFitNameIn, kRetireFitSupplier);
}

void TRptStatRetire_F::RetireOutRules(TLayoutPrint& p)
{
    retireRules(p, kRetOut, kRetireOutFields, TStatRule::P2, kRetireFitNameOut, kRetireFitClient);
}

TLayoutPrint* TRptStatRetire_F::OpenRetireIn(TDataRows rows, const TStatHeading& heading)
{
    return ShowStatLayout(QuickRepRetireInSpec(), std::move(rows), heading, &RetireInRules);
}

TLayoutPrint* TRptStatRetire_F::OpenRetireOut(TDataRows rows, const TStatHeading& heading)
{
    return ShowStatLayout(QuickRepRetireOutSpec(), std::move(rows), heading, &RetireOutRules);
}

} // namespace printing
