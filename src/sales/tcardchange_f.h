#pragma once
// TCardChange_F: the card-change dialog ("换卡"): the member's card and name filled by the caller,
// the new number typed. The card's sales, top-ups and balance go over to the new number; a change
// that failed keeps the dialog open for another try.

#include "sales/carddialog.h"

namespace sales {

class TCardChange_F : public CardDialog {
    Q_OBJECT
public:
    explicit TCardChange_F(QWidget* owner = nullptr);

    void btnOKClick() override;

    QLineEdit* eLeaguer_Card = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QLineEdit* eLeaguerCardNew = nullptr;
};

} // namespace sales
