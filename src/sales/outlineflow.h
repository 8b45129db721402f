#pragma once
// The sales-out window's lines as they are typed: which cells and keys they take, where Enter goes,
// the goods picked or named into a line (with the warning on long documents), a row deleted, and
// the totals the lines make. The window owns one and hands it its grid events.

#include <QChar>
#include <QString>

#include "shared/docentry/docline.h"

class PickedRow;

class QKeyEvent;

namespace sales {

class TOutMemo_F;

class OutLineFlow {
public:
    explicit OutLineFlow(TOutMemo_F& form) : f(form) {}

    bool Selectable(int col, int row) const;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const;
    void Enter(int col, int row);
    // A key released on a line: the scan code looked up, the line's discount, tax and points
    // refreshed; false on the title row (nothing more to do).
    bool KeyUp(QKeyEvent* event);
    void DoubleClick();
    // The goods picker for the current line, then its quantity, discount and totals.
    void PickGoods();
    void FillFromPicker(const PickedRow& picked, shared::LineRole next);
    void FillLineStore(int row);
    // To the next line's first entry column, adding a row at the end (not under restriction X4).
    void NextRow();
    void DeleteRow();
    bool RecalcTotals(bool recomputePrices);

private:
    void nameSearch(int row);
    void lineRefreshed(int row);
    void enableLineCommands();
    TOutMemo_F& f;
};

}  // namespace sales
