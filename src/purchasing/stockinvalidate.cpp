#include "purchasing/stockinvalidate.h"

#include "purchasing/stockindraft.h"

namespace purchasing {

StockInCheck ValidateInMemo(StockInDraft& d)
{
    Q_UNUSED(d);
    return {};
}

QStringList StockInChangeLog(const StockInDraft& d)
{
    Q_UNUSED(d);
    return {};
}

} // namespace purchasing
