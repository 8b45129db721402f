#include "purchasing/stockinsaver.h"

#include "purchasing/stockindraft.h"

namespace purchasing {

StockInSaver::StockInSaver(StockInDraft& draft) : d(draft) {}

StockInSaveResult StockInSaver::save()
{
    return {};
}

void StockInSaver::seedGoodsPrices() {}

QString StockInSaver::sumShouldAmt() const
{
    return QString();
}

bool CreateMissingGoods(StockInDraft& d)
{
    Q_UNUSED(d);
    return true;
}

} // namespace purchasing
