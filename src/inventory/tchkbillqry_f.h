#pragma once
// TChkBillQry_F: the stocktake sheets ("库存盘点查询"), one row per sheet with its totals, the lines
// of the focused sheet below (under restriction VT only the operator's own lines; the totals still
// count all). From a sheet: browse or modify it in the sheet window, delete it, print its list; from
// a line: delete its line number, the goods' stock, record, reserved quantity and histories.

#include "shared/query/tdoclinesqueryform.h"

class QPushButton;

namespace inventory {

class TChkBillQry_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    explicit TChkBillQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    // "显示所有记录": the sheets of every unit, no condition, one row per input date and input man.
    bool ShowAllRecords() override;

    QPushButton* btnModify = nullptr;  // "修改&E"
    QPushButton* btnPrint = nullptr;   // "打印盘点单"

protected:
    shared::SqlTerm LineFilters() const override;
    void LinesShown() override;
    void LinesClosed() override;

private:
    void buildMenus();
    void hideLineColumns();
    void lineCommands(bool on);
};

} // namespace inventory
