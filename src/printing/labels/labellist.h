#pragma once
// The price-label print list: the rows of aMateSel of kind 'JQ', one goods item each, numbered
// by RowNo in list order, shared by every workstation of the database. The goods search that
// feeds it, the class names of its filter boxes, and adding and removing rows. No window here:
// TPrintLblSel_F translates its controls into LabelSearch and calls these.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "core/grid/tquerymodel.h"

namespace printing {

// The goods search's filter as the window's boxes hold it.
struct LabelSearch {
    QString big, mid, tiny;                                 // class codes
    bool bigNamed = false, midNamed = false, tinyNamed = false;  // the box names an existing class
    QString abbr;                                           // part of the abbreviation (简码)
    bool stockShown = false;    // the stock column is computed ("显示库存")
    bool remainAbove0 = false;  // "库存大于0", only while the stock column is shown
    bool notInList = false;     // "不显示已在打印列表的..."
};

struct LabelSql {
    QString sql;
    QVariantList values;
    // The same rows read in parts where the back end allows (the stock: one grouped read of the
    // unit's lots joined to the goods in the model).
    std::optional<TQueryModel::KeyedJoin> join;
};

// The search over the goods in use that are no service items, ordered by goods number. Its
// stock column (mRemain_Num) is the current unit's stock over all stores, summed per goods item,
// when stockShown; otherwise the catalogue's stored figure (hidden). Open it with OpenLabelSearch.
LabelSql LabelSearchSql(const LabelSearch& s);
bool OpenLabelSearch(TQueryModel* model, const LabelSearch& s);
// The filter part alone (" and ..."), with its values.
LabelSql LabelSearchFilter(const LabelSearch& s);

// The print list in list order, and what the print dialog prints from.
QString LabelListSql();
// The first big class of a goods item that is no service item; empty when none.
QString FirstLabelBigType();
// Whether the goods item stands in the list. False when the read failed (shown).
bool LabelListed(const QString& goodsId, bool& listed);
// The goods items of the list, once each. False when the read failed (shown).
bool ListedLabelGoods(QStringList& goods);

// Adds the goods items in the order given, numbered on from the list's largest RowNo (1 for an
// empty list), the number read under the list's lock inside the insert's transaction. One save:
// a failure adds nothing (shown). lastRowNo: the number of the last row added, 0 when none.
bool AddLabels(const QStringList& goods, int& lastRowNo);
// Adding all: the goods items not yet in the list, in the order given.
bool AddUnlistedLabels(const QStringList& goods, int& added, int& lastRowNo);

bool RemoveLabel(int rowNo);
bool ClearLabels();

} // namespace printing
