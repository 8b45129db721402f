#pragma once
// TQryClientSale_F: the customer sales summary ("客户销售汇总表"): the sales amount per customer,
// seller and property for a period on the customer-summary panel, with "不包含库间调拨"; the
// statement is clientstat.h's, grouped on aOutMemo. A single MDI child of the report centre.

#include "sales/clientstat.h"
#include "shared/query/tclientsumform.h"

class QCheckBox;

namespace sales {

class TQryClientSale_F : public shared::TClientSumForm {
    Q_OBJECT
public:
    explicit TQryClientSale_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QDateEdit* eStopDate = nullptr;
    QLabel* pClientType_Name = nullptr;
    QLabel* pClient_Name = nullptr;
    QCheckBox* cbNoMove = nullptr;

    ClientSaleFilter filter() const;

protected:
    shared::SqlTerm FixedFilters() const override;
    bool runStatistics() override;
    QString PickedValueName(const QString& fieldName, const QString& code, const QString& name) const override;

private:
    bool m_ready = false;  // no rows before the first "统计&Q"
};

} // namespace sales
