#pragma once
// TQryScore_F: the points query ("客户积分查询"), the points on the header rows of the unit's
// sales-outs, with the command that clears the focused customer's points. Modal, opened by
// ShowClientScore with or without a customer.

#include "shared/query/tqueryform.h"

namespace sales {

class TQryScore_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryScore_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // The opener's call after the query: the car columns, the plate box and the discount column.
    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    // "积分清零" on the focused row; the list is not read again.
    void NClearScoreClick();

protected:
    void ApplyFieldVisibility() override;
};

} // namespace sales
