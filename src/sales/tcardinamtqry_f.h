#pragma once
// TCardInAmtQry_F: the top-up history ("充值历史查询"), one row per top-up of the unit. The member
// list opens it modally, often for one card (ShowLinked with the card's filter).

#include "shared/query/tqueryform.h"

namespace sales {

class TCardInAmtQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TCardInAmtQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // Modal, for one card (or every card when empty); the caller sets the caption.
    int ShowCard(const QString& card);
};

} // namespace sales
