#pragma once
// The report centre's tree as data: the categories and the report names below them, for the
// statistics mode ('A') or the GSP record mode ('B'), from the switches that show or hide reports
// and the goods and seller words. The window only draws what this returns.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

struct RptTreeParams {
    QChar mode = QLatin1Char('A');
    bool viewReceipt = false;    // ViewReceipt: supplier receipts
    bool viewValidDate = false;  // ViewValid_Date: valid dates kept
    bool agentSale = false;      // AgentSale: consignment sales
    bool hideClient = false;     // HideClient: no customer category
    bool viewSeller = false;     // ViewSeller: seller reports
    bool viewHold = false;       // ViewHold: stock held back
    QString goodsWord = QStringLiteral("商品");
    QString sellerWord = QStringLiteral("业务员");

    // From the system parameters of the moment.
    static RptTreeParams current(QChar mode);
};

struct RptCategory {
    QString text;         // "1.采购报表"
    QStringList reports;  // in the tree's order
};

QList<RptCategory> ReportTree(const RptTreeParams& p);

// The goods and seller words of the moment ("商品" and "业务员" when none is set).
QString ReportGoodsWord();
QString ReportSellerWord();

} // namespace reports
