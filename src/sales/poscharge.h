#pragma once
// The front desk's own commands on the sales-out window: the charge sequence the save runs before
// any statement (charge dialog, result panel, spoken amounts), the member-card look-up, the
// function list ePosPara beside the receipt button and the screen options. Created by the window;
// it reaches the window through its public controls.

#include <QObject>
#include <QString>

class QComboBox;

namespace sales {

class TOutMemo_F;
struct SalesOutDraft;

class PosChargeSequence : public QObject {
    Q_OBJECT
public:
    explicit PosChargeSequence(TOutMemo_F* window);

    // False when the cashier cancelled: the save stops and 保存 is enabled again. Confirmed, the
    // window holds the chosen method, the cash received, the change and the real amount.
    bool ShowChargeDialog();
    // The result panel of the last confirmed charge.
    void ShowChargeResult();
    // What the charge changed, into the draft the checks passed.
    void TakeCharge(SalesOutDraft& d) const;
    // The card's newest discounted top-up: its discount, payment by card and the member's hint.
    void LookupMemberCard();
    void ePosParaClick(int index);
    void NPosFaceSetClick();

    QComboBox* ePosPara = nullptr;

protected:
    // Enter in the total moves on (eAmtSumKeyPress).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOutMemo_F& f;
    struct Charged {
        QString modeName, total, received, change;
    } m_charged;
};

}  // namespace sales
