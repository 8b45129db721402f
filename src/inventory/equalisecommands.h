#pragma once
// The stocktake sheet's equalisation commands: "找平库存" (btnAutoEqua, the whole sheet, landing
// with the sheet's save in one transaction) and "找平当前行库存" (NAutoEqual, the current row).
// The sheet window creates it once; it reaches the window through its public members.

#include <QObject>

namespace inventory {

class TChkIn_F;
struct EqualiseOutcome;

class EqualiseCommands : public QObject {
public:
    explicit EqualiseCommands(TChkIn_F* window);

    void EqualiseSheetClick();
    void EqualiseRowClick();

private:
    // A refused line: its book shown, "●" after its row number, its counted cell selected.
    void markStale(int row);
    void selectRemark(int row);
    void showRefusal(const EqualiseOutcome& r);

    TChkIn_F* w;
};

} // namespace inventory
