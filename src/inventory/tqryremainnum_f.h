#pragma once
// TQryRemainNum_F: other units' stock ("其他单位库存查询"), the snapshots the data exchange brings
// in, for the current unit. A query-form member (remainnum.h holds its view and filters); its
// grid menu leads with the goods dictionary, enabled once a result has rows.

#include "shared/query/tqueryform.h"

namespace inventory {

class TQryRemainNum_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryRemainNum_F(QWidget* parent = nullptr);

    void UpdateCommandStates() override;
    // "字典" on the focused row: the goods editor in modify mode.
    void NMaterialClick();

protected:
    shared::SqlTerm FixedFilters() const override;
};

} // namespace inventory
