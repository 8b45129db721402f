#pragma once
// TChkQry_F: the stocktake lines ("库存盘点明细查询"), one row per counted line of the saved sheets.
// From a line: browse or modify its sheet in the sheet window, delete the sheet or the line number,
// print the stocktake list, the goods' stock, record and histories.

#include "shared/query/tqueryform.h"

class QPushButton;

namespace inventory {

class TChkQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TChkQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    // "显示所有记录": the lines of every unit, no condition.
    bool ShowAllRecords() override;

    QPushButton* btnModify = nullptr;  // "修改&E"
    QPushButton* btnPrint = nullptr;   // "打印盘点单"

protected:
    void ApplyFieldVisibility() override;

private:
    void buildMenu();
};

} // namespace inventory
