#pragma once
// TClientVisitQry_F: the visit query ("客户回访查询") of the current unit by visit date; its extra
// button opens the visit warning.

#include "shared/query/tqueryform.h"

class QPushButton;

namespace sales {

class TClientVisitQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TClientVisitQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    Q_INVOKABLE void ApplyColumnVisibility() override;

    QPushButton* btnWarn = nullptr;  // "客户回访预警&W"
};

} // namespace sales
