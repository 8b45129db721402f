/*
 * Lays out the stock-flow overview and the consignment sales detail, and opens each over rows that
 * the caller has already read. Each Open method builds its spec and hands it to ShowStatLayout
 * together with the moved rows and the heading. The stock flow also passes JXCRules, which queries
 * the work table again for two totals, so rStatTmp must still hold the data of the same run at
 * that moment. The class keeps no state; its methods are static and meet only through the specs
 * and the item names in them.
 */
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
// GBK takes two bytes for a Chinese character and one for an ASCII character, so the step of 12
// bytes holds six Chinese characters and the step of 14 holds seven.
const QList<QPair<int, double>> kJxcFitBigType{{12, 9}, {14, 8}};
const QList<QPair<int, double>> kJxcFitName{{24, 9}, {28, 8}};
const QList<QPair<int, double>> kJxcFitPattern{{11, 9}, {15, 8}};

// A quantity total of rStatTmp without the service goods.
QString jxcTotal(const char* column)
{
    // Adds up one column over the rows whose Item_ID does not begin with FW: FW01 is left out,
    // A001 counts. A row with a null Item_ID drops out too, because the comparison is then not
    // true. The column name goes into the statement as text; both callers pass a literal.
    QString value;
    TMVarsSql::GetSqlValue(QStringLiteral("select sum(") + QString::fromLatin1(column) +
                               QStringLiteral(") from rStatTmp where  substring(") +
                               SQLLang.SubstrArgs(QStringLiteral("Item_ID"), QStringLiteral("1"), QStringLiteral("2")) +
                               QStringLiteral(")<>'FW' "),
                           value);
    return value;
}

} // namespace

TStatLayoutSpec TRptStatJXC_F::QuickRepJXCSpec()
{
    TStatLayoutSpec s = StatList("QuickRepJXC", QStringLiteral("进销存一览表"), true, kJxc, "QRLabel26");
    s.Labels = StatListLabels("lTitle", "lStorePos_Name", "lStatDate", "");
    const TStatRule text = TStatRule::Text;
    // A service item has no stock: its sold and remaining quantities print empty.
    auto stockQty = [](const QString& heading, const char* field) {
        TStatColumn c = StatNum(heading, field, 70, TStatRule::Own);
        c.Print = [](TReport& rep, TReportItem&, QString& text) {
            // RecordNumber counts from 1 and the data rows from 0, so record 3 reads row 2.
            // Without data or a current record the item counts as ordinary goods and its quantity
            // is formatted. The parameter text is the string about to be printed and hides the
            // rule of the same name outside.
            const int row = rep.RecordNumber() - 1;
            const bool service =
                rep.Data && row >= 0 && rep.Data->text(row, QStringLiteral("Material_ID")).startsWith(QLatin1String("FW"));
            text = service ? QString() : TMVarsFormat::FormatNum(text);
        };
        return c;
    };
    // The twelve widths add up to 1005; a wider column has to take its space from the others or
    // from the margins.
    s.Columns = {StatNamed("QRLabel16", StatCol(GoodsNoHeading(), "Material_ID", 90, text, kJxcFitId)),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 80, text, kJxcFitBigType),
                 StatNamed("QRLabel8", StatCol(GoodsNameHeading(), "Material_Name", 170, text, kJxcFitName)),
                 StatUnit(40),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 90, text, kJxcFitPattern),
                 StatNum(QStringLiteral("上期库存"), "Prior_Num", 70, TStatRule::Num),
                 StatNum(QStringLiteral("入库数量"), "In_Num", 70, TStatRule::Num),
                 StatNum(QStringLiteral("入库金额"), "In_Amt", 80, TStatRule::P1),
                 stockQty(QStringLiteral("销售数量"), "PerOut_Num"),
                 StatNum(QStringLiteral("销售金额"), "CurOut_Amt", 80, TStatRule::P2),
                 stockQty(QStringLiteral("本期库存"), "Remain_Num"),
                 StatNum(QStringLiteral("本期库存金额"), "Remain_Amt", 95, TStatRule::P1)};
    // The two entries marked false are those JXCRules fills by name. A plain sum would disagree
    // with the column above it: goods of 5 and 7 and a service item of 3 show 5, 7 and a blank, so
    // the total must be 12, not 15.
    s.Summary = {{QStringLiteral("lTotalJXC"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("lSumPrior_NumJXC"), QStringLiteral("Prior_Num")},
                   {QStringLiteral("lSumIn_NumJXC"), QStringLiteral("In_Num")},
                   {QStringLiteral("lSumIn_AmtJXC"), QStringLiteral("In_Amt")},
                   {QStringLiteral("QRExpr6"), QStringLiteral("PerOut_Num"), false},
                   {QStringLiteral("lSumCurOut_AmtJXC"), QStringLiteral("CurOut_Amt")},
                   {QStringLiteral("QRExpr4"), QStringLiteral("Remain_Num"), false},
                   {QStringLiteral("lSumRemain_AmtJXC"), QStringLiteral("Remain_Amt")}}}};
    s.JobTitle = QStringLiteral("进销存一览表");
    return s;
}

TReportDef TRptStatJXC_F::QuickRepJXC() { return StatLayout(QuickRepJXCSpec()); }

TStatLayoutSpec TRptStatJXC_F::QuickRepAgentSaleMemoSpec()
{
    TStatLayoutSpec s =
        ConsignmentList("QuickRepAgentSaleMemo", QStringLiteral("代销商品销售明细表"), kAgentMemo, "QRLabelAgent", QStringLiteral("代销商品"));
    s.Columns = {StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 80, TStatRule::Text, kJxcFitBigType),
                 StatCol(QStringLiteral("商品名称"), "Material_Name", 170),
                 StatCol(QStringLiteral("产地"), "Create_Addr", 110)};
    // Appended after the three text columns, so the sums close the row: 360 for the text plus 310
    // for the sums makes 670.
    s.Columns += ConsignmentSums(70, 85);
    s.JobTitle = QStringLiteral("代销") + SysPara.GoodsTitle + QStringLiteral("销售明细表");
    return s;
}

TReportDef TRptStatJXC_F::QuickRepAgentSaleMemo() { return StatLayout(QuickRepAgentSaleMemoSpec()); }

void TRptStatJXC_F::JXCRules(TLayoutPrint& p)
{
    // The two quantity totals leave the service goods out.
    p.setText(QStringLiteral("QRExpr6"), TMVarsFormat::FormatNum(jxcTotal("Amt_5")));
    // Amt_5 belongs to the sold quantity and Amt_3 to the remaining one, matching the fields
    // PerOut_Num and Remain_Num in the summary; swapping them would put each total under the wrong
    // column.
    p.setText(QStringLiteral("QRExpr4"), TMVarsFormat::FormatNum(jxcTotal("Amt_3")));
}

TStatLayoutSpec TRptStatJXC_F::ConsignmentList(const char* name, const QString& title, const QString& prefix, const char* leftName,
                                               const QString& leftTitle)
{
    TStatLayoutSpec s = StatList(name, title, false, prefix, "QRLabel25");
    s.Labels = StatListLabels("", "", "lDate1", "1");
    // The strings are captured by value because the function is stored in the spec and runs after
    // the arguments are gone. Only the length of leftTitle cuts the title, so title must begin
    // with it: four characters taken off the nine of 代销商品销售明细表 leave 销售明细表.
    s.Extra = [left = QString::fromLatin1(leftName), leftTitle, right = title.mid(leftTitle.size())](TReportDef& def) {
        AddSplitTitle(def, left, leftTitle, QStringLiteral("lTitle1"), right);
    };
    return s;
}

QList<TStatColumn> TRptStatJXC_F::ConsignmentSums(double numWidth, double amtWidth)
{
    return {StatNum(QStringLiteral("销售数量"), "PerOut_Num", numWidth, TStatRule::Num, true),
            StatNum(QStringLiteral("成本额"), "CurIn_Amt", amtWidth, TStatRule::P1, true),
            StatNum(QStringLiteral("销售额"), "CurOut_Amt", amtWidth, TStatRule::P2, true),
            StatNum(QStringLiteral("库存数量"), "Remain_Num", numWidth, TStatRule::Num, true)};
}

TLayoutPrint* TRptStatJXC_F::OpenJXC(TDataRows rows, const TStatHeading& heading)
{
    return ShowStatLayout(QuickRepJXCSpec(), std::move(rows), heading, &JXCRules);
}

TLayoutPrint* TRptStatJXC_F::OpenAgentSaleMemo(TDataRows rows, const TStatHeading& heading)
{
    // No rules are passed: the four closing columns ask for their own sums.
    return ShowStatLayout(QuickRepAgentSaleMemoSpec(), std::move(rows), heading);
}

} // namespace printing
