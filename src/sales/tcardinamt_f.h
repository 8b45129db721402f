#pragma once
// TCardInAmt_F: the top-up dialog ("充值") the member list opens for its focused member: the card
// and name filled by the caller, the amount, the discount granted with it and a remark. A top-up
// that failed keeps the dialog open for another try.

#include "sales/carddialog.h"

namespace sales {

class TCardInAmt_F : public CardDialog {
    Q_OBJECT
public:
    explicit TCardInAmt_F(QWidget* owner = nullptr);

    void btnOKClick() override;

    QLineEdit* eLeaguer_Card = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QLineEdit* eThisAdd_Amt = nullptr;
    QLineEdit* eCard_Agio = nullptr;
    QLineEdit* eRemark = nullptr;

protected:
    void CardLookedUp() override;
};

} // namespace sales
