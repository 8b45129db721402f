#pragma once
// The salesman commission ledger apart from its window: the read of a salesman's sales lines with
// the collections of their documents, the sheet's captions and shown columns by style, the reward
// and penalty bands of a collection, the recalculation over the cell texts, the check and the save
// into rSalePrize.
//
// The sheet is a string grid whose formulas read what the cells show: every computed value is
// written in the money (or quantity) format and read back from that text by the next formula, so
// each intermediate result is rounded as shown. The routines here work on the cells as a table
// (BatchTable: [grid row][column]; rows 0 and 1 the headers, data from row 2, the last row the
// totals), so that the window only copies the grid in and out.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "shared/batchentry/batchrules.h"

class SaveBatch;

namespace finance {

// The sheet's columns (column 0 numbers the data rows).
enum PrizeColumn {
    PcListNo = 1, PcSaleDate, PcGetDate, PcClientId, PcClient, PcGoodsId, PcGoodsName, PcUnit, PcPattern,
    PcNum, PcPrice, PcSellAmt, PcTax, PcFloor, PcIsFix, PcPercent, PcFix, PcDeduct, PcAward, PcForfeit,
    PcReal, PcBack, PcPay, PcSellerSign, PcLeaderSign, PcGiveDate, PcDeposit, PcRemark,
    PcCount
};
constexpr int kPrizeFirstRow = 2;

enum class PrizeStyle { One, Percent, Fixed };
// "样式一", "样式二(百分比)", "样式三(固定提成)".
QStringList PrizeSheetStyles();
// Any other text is style one.
PrizeStyle PrizeStyleOf(const QString& text);

// What the sheet's captions and formulas read of the settings.
struct CommissionRates {
    QString percentTax = QStringLiteral("5");
    QString percentPrize = QStringLiteral("70");
    QString percentAward = QStringLiteral("2");
    QString percentForfeit = QStringLiteral("2");
    bool prizeFromDic = false;
    PrizeStyle style = PrizeStyle::One;
    int wardMode = 0;  // 0 "按回款日期计算", 1 "按销售额×比例"
    bool sellerLowPrice = false;
    QString goodsWord = QStringLiteral("商品");
    // From SysPara (PercentTax ... PrizeSheetStyle, SellerLowPrice, the goods word) and the mode.
    static CommissionRates FromSysPara(int wardMode);
};

// The reward mode kept in "WardSellerMode.emd": an empty text, "-1" or a non-number give 0.
QString WardSellerModeFile();
int WardSellerModeOf(const QString& fileText);

// Rows 0 (captions) and 1 (formula keys) of the sheet.
QList<QStringList> PrizeSheetHeader(const CommissionRates& rates);
// Whether a column is shown in a style (hidden columns are still filled, computed and saved).
bool PrizeColumnShown(PrizeStyle style, int col);

// The reward and penalty rates of a collection made after the sale date (the band table of the
// "按回款日期计算" mode): 1 month from the sale, then 2 to 5 months from the sale plus 7 days.
struct CollectionBand {
    double award = 0;
    double forfeit = 0;
};
CollectionBand CollectionBandOf(const QDate& sale, const QDate& collected);
// Reward (column 19) and penalty (column 20) of an unpaid row from its cells.
void ApplyCollectionRule(QStringList& row, const CommissionRates& rates);

// The recalculation of every data row (tax, commission, net commission, cash) and the total row.
void RecalcPrizeSheet(shared::BatchTable& sheet, const CommissionRates& rates);

// ---- reading ----

enum class PaidFilter { Unpaid, Paid, All };  // "未发", "已发", "全部"

struct CommissionQuery {
    QString unit;
    QString seller;
    int year = 0;
    int month = 0;  // 0: the whole year
    PaidFilter paid = PaidFilter::Unpaid;
    bool noneZero = false;  // PrizeNoneZero: only goods with a dictionary percent above 0
};

// What a saved commission row holds beyond the sales line.
struct CommissionSaved {
    QString listNo;  // empty when not saved
    double deduct = 0, award = 0, forfeit = 0, back = 0, deposit = 0, matePer = 0, mateFix = 0;
    QString isFix, sellerSign, leaderSign, remark;
    QDate giveDate;  // null: not paid
};

// One row of the ledger: a sales line's share collected on one date.
struct CommissionLine {
    QDate saleDate;
    QDate getDate;
    QString clientId, clientName, goodsId, goodsName, unitName, pattern;
    double num = 0;    // the line's quantity collected on this date
    double price = 0;
    double costPrice = 0, sellerLowPrice = 0, prizeFix = 0, prizePer = 0;  // the goods' dictionary values
    bool hasPercent = false;  // the goods' percent is not null
    CommissionSaved saved;    // the matching rSalePrize row, if any
    bool paid() const { return saved.giveDate.isValid(); }
};

struct CommissionRead {
    bool ok = false;
    QList<CommissionLine> lines;
};

// A sales line paired with the received rows of its document (sReal_Amt <> 0), one row per
// collection date; collected on several dates, its quantity is split in proportion to the money of
// each date (rounded as quantities show, the last date taking the rest). One grouped statement over
// the salesman's lines (the collections found by the document number), one over the saved rows.
// Sorted by collection date and sale date.
CommissionRead ReadCommission(const CommissionQuery& query);

// The grouped statement of the lines and its values.
QString CommissionLinesSql(const CommissionQuery& query);
QVariantList CommissionLinesValues(const CommissionQuery& query);

// Splits a quantity over amounts in proportion, each share rounded to the quantity format, the last
// taking the rest.
QList<double> SplitQuantity(double quantity, const QList<double>& amounts);

// The busy bar while a sheet is filled or saved: told the position after each record or row,
// round(k × 90 / n) + 10 after item k of n (the caller has stepped it by 10 before).
using PrizeProgress = std::function<void(int position)>;
int PrizeProgressPos(int k, int n);

// The sheet of the lines: headers, one row each (reward and penalty of an unpaid row from the
// collection rule; in styles two and three an unpaid row's payment date preset to logDate), the
// total row, recalculated.
// Progress after each line (k of the lines' count).
shared::BatchTable BuildPrizeSheet(const QList<CommissionLine>& lines, const CommissionRates& rates,
                                   const QString& logDate, const PrizeProgress& progress = {});

// ---- checking and saving ----

struct SheetFault {
    int row = 0;
    int col = 0;
    QString message;
    bool info = false;  // an information box ("提示"), else an error box
};
// The check before saving; normalises the number cells and the payment dates of the data rows.
// giveDateShown: the payment date column is checked as a date only when shown.
std::optional<SheetFault> ValidatePrizeSheet(shared::BatchTable& sheet, bool giveDateShown);

struct CommissionSave {
    QString unit;
    QString seller;
    QString operatorName;
    QString inputDate;  // the login date
};
// One batch: the numbering lock of the unit's commission rows, then an update of every saved row
// and an insert numbered largest + 1 of every new one; rows without a collection date are skipped.
// Progress after each row taken (its grid row of the sheet's row count).
SaveBatch CommissionSaveBatch(const shared::BatchTable& sheet, const CommissionSave& save,
                              const PrizeProgress& progress = {});
// Runs the batch as one transaction; false when it failed (shown, rolled back).
bool SaveCommission(const shared::BatchTable& sheet, const CommissionSave& save, const PrizeProgress& progress = {});

// ---- texts ----

// "奖惩规则&H": the rule lines of the style and mode, joined by CR LF.
QString CommissionRuleText(const CommissionRates& rates);

struct CommissionExportNames {
    QString fileName;
    QString title;
    QString subTitle;
};
// month 0: the whole year.
CommissionExportNames CommissionExport(int year, int month, const QString& sellerWord, const QString& seller);

} // namespace finance
