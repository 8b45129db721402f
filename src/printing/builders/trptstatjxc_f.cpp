#include "printing/builders/trptstatjxc_f.h"

#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kJxc = QStringLiteral("JXC");
const QString kAgentMemo = QStringLiteral("Agent");

// Text fitting by GBK bytes: goods number, category, name and pattern.
const QList<QPair<int, double>> kJxcFitId{{10, 9}};
const QList<QPair<int, double>> kJxcFitBigType{{12, 9}, {14, 8}};
const QList<QPair<int, double>> kJxcFitName{{24, 9}, {28, 8}};
const QList<QPair<int, double>> kJxcFitPattern{{11, 9}, {15, 8}};

// A quantity total of rStatTmp without the service goods.
QString jxcTotal(const char* column)
{
    QString value;
    TMVarsSql::GetSqlValue(QStringLiteral("select sum(") + QString::fromLatin1(column) +
                               QStringLiteral(") from rStatTmp where  substring(") +
                               SQLLang.SubstrArgs(QStringLiteral("Item_ID"), QStringLiteral("1"), QStringLiteral("2")) +
                               QStringLiteral(")<>'FW' "),
                           value);
    return value;
}

} // namespace

TStatListSpec TRptStatJXC_F::QuickRepJXCSpec()
{
    TStatListSpec s;
    s.Name = QStringLiteral("QuickRepJXC");
    s.Title = QStringLiteral("进销存一览表");
    s.Landscape = true;
    s.Labels = {QStringLiteral("lTitle"), QStringLiteral("lComName"), QStringLiteral("lStatDate"), QStringLiteral("lStorePos_Name"),
                QStringLiteral("lTolPage"), QStringLiteral("lRptMan"), QStringLiteral("lRptDate")};
    s.Prefix = kJxc;
    const Qt::Alignment right = Qt::AlignRight;
    s.Columns = {StatListRowNo(kJxc, QStringLiteral("QRLabel26")),
                 StatListColumn(kJxc, QStringLiteral("QRLabel16"), GoodsNoHeading(), "Material_ID", 90),
                 StatListColumn(kJxc, QString(), QStringLiteral("大类"), "MaterialBigType_Name", 80),
                 StatListColumn(kJxc, QStringLiteral("QRLabel8"), GoodsNameHeading(), "Material_Name", 170),
                 StatListColumn(kJxc, QString(), QStringLiteral("单位"), "MaterialUnit_Name", 40, Qt::AlignHCenter),
                 StatListColumn(kJxc, QString(), QStringLiteral("规格"), "Material_Pattern", 90),
                 StatListColumn(kJxc, QString(), QStringLiteral("上期库存"), "Prior_Num", 70, right),
                 StatListColumn(kJxc, QString(), QStringLiteral("入库数量"), "In_Num", 70, right),
                 StatListColumn(kJxc, QString(), QStringLiteral("入库金额"), "In_Amt", 80, right),
                 StatListColumn(kJxc, QString(), QStringLiteral("销售数量"), "PerOut_Num", 70, right),
                 StatListColumn(kJxc, QString(), QStringLiteral("销售金额"), "CurOut_Amt", 80, right),
                 StatListColumn(kJxc, QString(), QStringLiteral("本期库存"), "Remain_Num", 70, right),
                 StatListColumn(kJxc, QString(), QStringLiteral("本期库存金额"), "Remain_Amt", 95, right)};
    s.Summary = {{QStringLiteral("lTotalJXC"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("lSumPrior_NumJXC"), QStringLiteral("Prior_Num")},
                   {QStringLiteral("lSumIn_NumJXC"), QStringLiteral("In_Num")},
                   {QStringLiteral("lSumIn_AmtJXC"), QStringLiteral("In_Amt")},
                   {QStringLiteral("QRExpr6"), QStringLiteral("PerOut_Num"), false},
                   {QStringLiteral("lSumCurOut_AmtJXC"), QStringLiteral("CurOut_Amt")},
                   {QStringLiteral("QRExpr4"), QStringLiteral("Remain_Num"), false},
                   {QStringLiteral("lSumRemain_AmtJXC"), QStringLiteral("Remain_Amt")}}}};
    s.PreviewTitle = QStringLiteral("进销存一览表");
    return s;
}

TReportDef TRptStatJXC_F::QuickRepJXC() { return StatListLayout(QuickRepJXCSpec()); }

TStatListSpec TRptStatJXC_F::QuickRepAgentSaleMemoSpec()
{
    TStatListSpec s;
    s.Name = QStringLiteral("QuickRepAgentSaleMemo");
    s.Title = QStringLiteral("代销商品销售明细表");
    s.Labels = {QString(), QStringLiteral("lComName1"), QStringLiteral("lDate1"), QString(),
                QStringLiteral("lTolPage1"), QStringLiteral("lRptMan1"), QStringLiteral("lRptDate1")};
    s.Prefix = kAgentMemo;
    const Qt::Alignment right = Qt::AlignRight;
    s.Columns = {StatListRowNo(kAgentMemo, QStringLiteral("QRLabel25")),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("大类"), "MaterialBigType_Name", 80),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("商品名称"), "Material_Name", 170),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("产地"), "Create_Addr", 110),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("销售数量"), "PerOut_Num", 70, right),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("成本额"), "CurIn_Amt", 85, right),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("销售额"), "CurOut_Amt", 85, right),
                 StatListColumn(kAgentMemo, QString(), QStringLiteral("库存数量"), "Remain_Num", 70, right)};
    s.Summary = {{QStringLiteral("lTotalAgent"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("lSumPerOut_NumAgent"), QStringLiteral("PerOut_Num")},
                   {QStringLiteral("lSumCurIn_AmtAgent"), QStringLiteral("CurIn_Amt")},
                   {QStringLiteral("lSumCurOut_AmtAgent"), QStringLiteral("CurOut_Amt")},
                   {QStringLiteral("lSumRemain_NumAgent"), QStringLiteral("Remain_Num")}}}};
    s.PreviewTitle = QStringLiteral("代销") + SysPara.GoodsTitle + QStringLiteral("销售明细表");
    return s;
}

TReportDef TRptStatJXC_F::QuickRepAgentSaleMemo()
{
    TReportDef def = StatListLayout(QuickRepAgentSaleMemoSpec());
    AddSplitTitle(def, QStringLiteral("QRLabelAgent"), QStringLiteral("代销商品"), QStringLiteral("lTitle1"),
                  QStringLiteral("销售明细表"));
    return def;
}

void TRptStatJXC_F::JXCRules(TLayoutPrint& p)
{
    TReport& r = p.Report;
    BindPrint(r, StatCells(kJxc, {"In_Num", "Prior_Num"}) << QStringLiteral("lSumIn_NumJXC") << QStringLiteral("lSumPrior_NumJXC"),
              QuantityPrint);
    // A service item has no stock: its sold and remaining quantities print empty.
    BindPrint(r, StatCells(kJxc, {"PerOut_Num", "Remain_Num"}), [](TReport& rep, TReportItem&, QString& text) {
        const int row = rep.RecordNumber() - 1;
        const bool service = rep.Data && row >= 0 && rep.Data->text(row, QStringLiteral("Material_ID")).startsWith(QLatin1String("FW"));
        text = service ? QString() : TMVarsFormat::FormatNum(text);
    });
    BindPrint(r, StatCells(kJxc, {"In_Amt", "Remain_Amt"}) << QStringLiteral("lSumIn_AmtJXC") << QStringLiteral("lSumRemain_AmtJXC"),
              StatAmountPrint(TPriceRight::Purchase));
    BindPrint(r, StatCells(kJxc, {"CurOut_Amt"}) << QStringLiteral("lSumCurOut_AmtJXC"), StatAmountPrint(TPriceRight::Retail));
    // The two quantity totals leave the service goods out.
    p.setText(QStringLiteral("QRExpr6"), TMVarsFormat::FormatNum(jxcTotal("Amt_5")));
    p.setText(QStringLiteral("QRExpr4"), TMVarsFormat::FormatNum(jxcTotal("Amt_3")));
    BindShrink(r, StatCells(kJxc, {"Material_ID"}), kJxcFitId);
    BindShrink(r, StatCells(kJxc, {"MaterialBigType_Name"}), kJxcFitBigType);
    BindShrink(r, StatCells(kJxc, {"Material_Name"}), kJxcFitName);
    BindShrink(r, StatCells(kJxc, {"Material_Pattern"}), kJxcFitPattern);
}

void TRptStatJXC_F::AgentSaleMemoRules(TLayoutPrint& p)
{
    BindConsignmentRules(p.Report, kAgentMemo, kJxcFitBigType);
}

TLayoutPrint* TRptStatJXC_F::OpenJXC(TDataRows rows, const TStatListHeading& heading)
{
    return OpenStatList(QuickRepJXCSpec(), QuickRepJXC(), std::move(rows), heading, &JXCRules);
}

TLayoutPrint* TRptStatJXC_F::OpenAgentSaleMemo(TDataRows rows, const TStatListHeading& heading)
{
    return OpenStatList(QuickRepAgentSaleMemoSpec(), QuickRepAgentSaleMemo(), std::move(rows), heading, &AgentSaleMemoRules);
}

} // namespace printing
