#pragma once
// OutGoodsRoutes: how goods come onto the sales-out lines, owned by the window: the scanned code,
// the lot and earlier-sale pickers (and the re-pick of a short batch), the service items, the
// line's warehouse, locating a line and choosing goods by category, then the finishing steps of
// a line. The rules are outlookup's; this part reads and writes the rows and moves the cursor.

#include <QString>

#include "shared/docentry/docline.h"

namespace sales {

class TOutMemo_F;

class OutGoodsRoutes {
public:
    explicit OutGoodsRoutes(TOutMemo_F& form) : f(form) {}

    // The grid's commands: 定位, 按类别选择, the goods' sales history, 预留数量, 选择服务项目.
    void Setup();
    void LookupScanCode();
    // condition empty: the search text of the current goods cell; otherwise the short line's
    // re-pick, the picked lot on a line split below targetRow - 1.
    void PickGoodsLot(const QString& condition, int targetRow);
    void PickEarlierSaleLine(const QString& condition, int targetRow);
    void PickServiceItem(const QString& text);
    void RefreshLineStores();
    void PickLineStore();
    void LocateLineByGoods();
    void SelectLinesByCategory();

private:
    // The re-pick of a short batch: a line below takes what the short line's stock lacks.
    int SplitShortLine(int shortRow);
    // The search text (false: not from this column).
    bool SearchText(const QString& condition, QString& text) const;
    // The steps after the picked row was written (held, catalogue prices, quantity, price, finish).
    void FinishPickedLine(int row, shared::DocLine l);
    void FinishLine(int row, bool fromPoints);
    void AskForStore();                          // "请先选择仓库", the header store focused
    TOutMemo_F& f;
};

}  // namespace sales
