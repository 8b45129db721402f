#pragma once
// The gross profit of sales-out lines over a date range, in six views: the summary by goods and
// partners, the lines themselves, and the totals by salesman, client, supplier and day. Each view
// is one statement over aOutMemo: the lines are grouped on their own codes first, the names are
// joined to the groups after (a line without a stock-in price is costed at the goods' dictionary
// price: the totals join each line's goods price before grouping, the summary groups on the goods
// and prices the group). Values bound.
//
// Per line: cost 成本额 = stock-in price × quantity, the dictionary purchase price when the
// stock-in price is 0; sales 销售额 = sales price × quantity; profit 利润额 = sales − cost − card fee
// − invoice tax. A missing price or fee counts as 0.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TQueryModel;

namespace finance {

enum class ProfitView { Summary, Lines, Seller, Client, Supplier, Day };

struct ProfitFilter {
    QString unit;
    QDate start;  // PerOut_Date, from (inclusive)
    QDate end;    // to (the whole day included)
    QString seller;  // Co_Seller; blank: any
    QString goods;   // Material_ID; blank: any
    QString store;   // OStorePos_ID; blank: any
    bool noZeroInPrice = false;   // 入库单价不等于0
    bool noZeroOutPrice = false;  // 出库单价不等于0
    bool noTransfer = false;      // 不包含库间调拨单 (oBillType_ID 2)
    bool noOwing = false;         // 不包含欠款的单据: documents whose header line is fully received
    bool auditedOnly = false;     // NeedAudit: audited lines only
};

// "起始日期不能大于截至日期！" when the start lies after the end; empty when usable.
QString ProfitRangeError(const QDate& start, const QDate& end);

// The view's statement and the values bound to it (the same for every view).
QString ProfitSql(ProfitView view, const ProfitFilter& filter);
QVariantList ProfitValues(const ProfitFilter& filter);

// Opens the view into a model (the summary: its groups read alone and the names joined to them
// here, TQueryModel::KeyedJoin, which the engine's lookups per group would cost several seconds
// on a year of lines). False when the statement failed (the model closed).
bool OpenProfit(TQueryModel& model, ProfitView view, const ProfitFilter& filter);

// The fields each view returns, in the grid's order (the summary adds the goods' Cost_Price,
// which its cost was priced at).
QStringList ProfitFields(ProfitView view);

// The export's title of a view ("销售利润汇总表", "销售利润" + seller word + "汇总表", ...).
QString ProfitExportTitle(ProfitView view, const QString& sellerWord);

// "计算公式&H": the five lines, CR LF between them.
QString ProfitFormulaText(const QString& goodsWord);

// The start date preset from the setting "ProfitDateMode.emd": "1" the business date, "2" the
// first day of the month before it, anything else the first of its month.
enum class ProfitDateMode { ThisMonth, PriorMonth, Today };
ProfitDateMode ProfitDateModeFromText(const QString& text);
QString ProfitDateModeText(ProfitDateMode mode);  // "3", "2" or "1"
QDate ProfitStartDate(ProfitDateMode mode, const QDate& businessDate);

} // namespace finance
