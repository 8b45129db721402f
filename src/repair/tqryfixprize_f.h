#pragma once
// TQryFixPrize_F "提成明细查询": the commission-bearing settlement lines of the unit (a percentage
// other than 0 and a repairman), browsed or modified in the settlement window and linked to the
// repair order. Opened from the menu or, filtered to a repairman and a period, from the ledger.

#include <QString>

#include "shared/query/tqueryform.h"

namespace repair {

class TQryFixPrize_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryFixPrize_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void UpdateCommandStates() override;

protected:
    void DocumentSaved() override;

private:
    void buildMenu();
    // The settlement line chosen before a modification, found again after the save.
    QString m_settleNo;
    QString m_materialId;
};

void declareFixPrizeQuery();

} // namespace repair
