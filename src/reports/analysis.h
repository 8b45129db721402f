#pragma once
// The analyses of the charts window, apart from the window: the tree of analyses, what each node
// charts, and the computation of one node into the work table dAnalysis. Each node reads one
// grouped statement (two where its values come from two tables) with its filters bound, works
// out the shares in code and rewrites dAnalysis in one transaction: a failure leaves nothing half
// filled. No analysis writes to any other table.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace reports {

enum class AnalysisKind {
    Root,        // a root of the tree: nothing to compute
    InNum,       // 入库数量
    InAmt,       // 入库金额
    StockNum,    // 库存数量
    StockAmt,    // 库存金额
    OutNum,      // 出库数量
    SaleAmt,     // 销售金额
    Profit,      // 利润额
    Trend,       // 进销存趋势
    Cash,        // 现金收支
    Expense,     // 日常费用
    GoodsMonth,  // goods word + 月销售情况
    GoodsDay,    // goods word + 日销售情况
    Seller,      // seller word + 销售额
    Client,      // the client attributes
};

struct AnalysisRoot {
    QString text;
    QStringList nodes;
};

// The words and switches the tree and the captions depend on.
struct AnalysisWords {
    QString goods = QStringLiteral("商品");     // SysPara.GoodsTitle
    QString seller = QStringLiteral("业务员");  // SysPara.SellerTitle
    bool viewSeller = false;                    // SysPara.ViewSeller == "Y"
    bool hideClient = false;                    // SysPara.HideClient == "Y"
    // From the parameters in force.
    static AnalysisWords current();
};

// The roots and their analysis nodes in tree order.
QList<AnalysisRoot> AnalysisTree(const AnalysisWords& words);

// What one node charts.
struct AnalysisSpec {
    AnalysisKind kind = AnalysisKind::Root;
    QString node;            // the node text as the tree shows it
    QString root;            // its root
    int values = 1;          // value columns: Type_Num, Type_Amt, Type_Amt2 in turn
    QStringList seriesTitles;  // multi-value analyses: the series titles
    bool amountUnit = false; // "单位：元" rather than "单位：个"
    bool perGoods = false;   // asks for a goods item first
    bool yearShown = true;   // the year panel stands beside it
    // The data page: TypeName's caption and the value columns' captions (shares are "百分比(%)").
    QString nameCaption;
    QStringList valueCaptions;
    // Client nodes: the attribute's ID column of aClient and its code table with the name column
    // (empty table: the ID is its own name).
    QString clientId, clientTable, clientName;
};

// The node's analysis; kind Root for a root or an unknown text.
AnalysisSpec AnalysisSpecOf(const QString& root, const QString& node, const AnalysisWords& words);

// The filters of a run, as the window's boxes hold them.
struct AnalysisRequest {
    QString year;     // empty or not all digits: every year
    QString unit;     // empty: every unit; otherwise exactly this unit
    QString goodsId;  // the per-goods analyses
    bool inAudit = false;   // only audited stock-in lines (SysPara.Need_InAudit == "Y")
    bool outAudit = false;  // only audited sales lines (SysPara.NeedAudit == "Y")
    // With the parameters in force.
    static AnalysisRequest current(const QString& year, const QString& unit, const QString& goodsId = {});
};

// One row of dAnalysis. A value or share that is not there is empty (NULL).
struct AnalysisRow {
    QString typeId;
    QString typeName;
    std::optional<double> value[5];  // Type_Num, Type_Amt, Type_Amt2, Type_Amt3, Type_Amt4
    std::optional<double> share[5];  // Num_Per, Amt_Per, Amt_Per2, Amt_Per3, Amt_Per4
    std::optional<int> number;       // dAna_ID
};

// The rows of a node (months, sale days or categories, in that order) with values and shares,
// read from the business tables; false with the reason when a statement failed.
bool ReadAnalysis(const AnalysisSpec& spec, const AnalysisRequest& request, QList<AnalysisRow>& rows, QString& error);

// Computes the node into dAnalysis: its rows replace all rows in one transaction. A failing
// statement is shown, dAnalysis is emptied and false comes back.
bool ComputeAnalysis(const AnalysisSpec& spec, const AnalysisRequest& request);

// The rows of dAnalysis as they stand.
bool ReadAnalysisTable(QList<AnalysisRow>& rows, QString& error);

// Makes the table ready for the data page in one transaction: every empty value and share becomes
// 0 and the rows are numbered 1 … n in dAna_ID. The number of rows, or -1 after a shown failure.
int PrepareAnalysisRows();

// The text a node's caption is built from: the node text without blanks.
QString WithoutBlanks(const QString& text);

} // namespace reports
