#pragma once
// The rules behind the sales-out window's line commands, over values and lines: what the split
// units allow, the dose and points multipliers, the supply-price text, the row number typed for
// 定位到固定行, the store copies of a line, and the help text. The readers here bind their values;
// the window's command class (outmemolinecommands.h) asks and shows.

#include <QList>
#include <QString>
#include <QStringList>

#include "shared/docentry/docline.h"

namespace sales {

using shared::DocLine;
using shared::DocLines;
using shared::LineRole;

// 拆零数量转换: the goods' small unit is the line's unit (refused), its pack data are incomplete
// (ask first), or the conversion dialog opens.
enum class SplitUnitStep { Refuse, AskIncomplete, Open };
SplitUnitStep SplitUnitCheck(const QString& tinyUnit, const QString& lineUnit, const QString& packNum);
// The dialog's two hint lines for issuing the middle unit by small units.
QStringList SplitUnitHints(const QString& tinyUnit, const QString& midUnit, const QString& goodsWord);

// A number typed into an input box: the loop of the dose and points commands. Empty asks again
// with emptyText (information), a bad or too large number with "输入错误，请输入正确的数字！"
// (error); false when the operator cancelled.
bool AskNumber(const QString& prompt, const QString& emptyText, double& value);

// 数量×剂量: every line with a quantity gets quantity × doses in the plain money format; the
// indexes of the lines changed.
QList<int> MultiplyQuantities(DocLines& lines, double doses);
// 积分×系数: factor × quantity × price × discount in the plain money format.
QString PointsByFactor(const DocLine& line, double factor);

// 供货价: the distinct purchase prices above 0 of the goods and batch among the unit's stock-in
// lines, in the order read.
QStringList SupplyPrices(const QString& goods, const QString& batch, const QString& unit);
// Each price × 1.1 in the plain money format followed by ";  "; empty without prices.
QString SupplyPriceList(const QStringList& prices);

// 定位到固定行: what the typed text means on a grid of rowCount rows (row 0 the captions).
struct GoToRow {
    enum Kind { Nothing, TooFar, Bad, Row } kind = Nothing;
    int row = 0;  // Row: the row; TooFar: the last row number
};
GoToRow GoToRowFor(const QString& text, int rowCount);

// A store that holds the goods, with its stock (read only for the stores after the first).
struct StoreStock {
    QString id;
    QString name;
    double stock = 0;
};
// The stores of the unit's stock-in lines of the goods (only those with stock unless permitOut),
// in the order the database gives them; the stock of each store after the first.
QList<StoreStock> GoodsStores(const QString& goods, const QString& unit, bool permitOut);
// The line on the first store, followed by a copy for each further store whose stock exceeds
// 0.000001: the same cells with that store and its stock. The copies keep the line's quantity,
// which the operator divides among them before saving.
DocLines LineStoreCopies(const DocLine& line, const QList<StoreStock>& stores);

// The help box's text.
struct OutHelpEnv {
    bool charge = false;       // the front desk's charge panel is shown
    bool insertShown = false;  // the insert button is shown
    bool agioShown = false;    // the discount column is shown
    QString agioWord;
    bool returnDoc = false;    // kind 'Y'
    bool repair = false;       // the repair edition
    bool storeFix = false;     // option Store_Fix "Y"
};
QString OutHelpText(const OutHelpEnv& env);

// The goods' dictionary remark as a warning, with option OutPopDicRemark "Y"; nothing for a blank
// code or remark.
void ShowGoodsRemark(const QString& goodsCode);

}  // namespace sales
