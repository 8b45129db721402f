#pragma once
// TMediCareQry_F: the saved lines of the drug care documents ("药品养护查询") over a check-date
// range. From a line: its document modified or browsed in the care window, printed, the goods'
// stock, record and histories.

#include "shared/query/tqueryform.h"

class QPushButton;

namespace clinic {

class TMediCareQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TMediCareQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void UpdateCommandStates() override;

    QPushButton* BtnInmemo = nullptr;    // "修改&E"
    QPushButton* btnPrintChk = nullptr;  // "打印清单"

private:
    void buildMenu();
};

} // namespace clinic
