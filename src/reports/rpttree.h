#pragma once
// The report centre's tree as data: the categories and the report names below them, for the
// statistics mode ('A') or the GSP record mode ('B'), from the switches that show or hide reports
// and the goods and seller words. The window only draws what this returns.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// The switches the tree and the filter layout follow, and the goods and seller words.
struct RptParams {
    QChar mode = QLatin1Char('A');
    bool viewReceipt = false;    // ViewReceipt: supplier receipts
    bool viewValidDate = false;  // ViewValid_Date: valid dates kept
    bool agentSale = false;      // AgentSale: consignment sales
    bool hideClient = false;     // HideClient: no customer category
    bool viewSeller = false;     // ViewSeller: seller reports and box
    bool viewHold = false;       // ViewHold: stock held back
    bool fourDir = false;        // FourDir: the middle class is kept
    bool hideFWItem = false;     // HideFWItem: no service-item option
    QString goodsWord = QStringLiteral("商品");
    QString sellerWord = QStringLiteral("业务员");

    // From the system parameters of the moment.
    static RptParams current(QChar mode);
};

struct RptCategory {
    QString text;         // "1.采购报表"
    QStringList reports;  // in the tree's order
};

QList<RptCategory> ReportTree(const RptParams& p);

// The goods and seller words of the moment ("商品" and "业务员" when none is set).
QString ReportGoodsWord();
QString ReportSellerWord();

} // namespace reports
