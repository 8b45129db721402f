#pragma once
// The sales-out window's panels that are parts of their own: the client's debts, the member points,
// the totals, the front desk's charge, the audit, the further staff, the vehicle and the split
// payments. Each makes its controls with their names and tags; the window places it and connects
// what the controls do.

#include <QGroupBox>
#include <QList>
#include <QWidget>

#include "sales/salesoutdraft.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sales {

struct ClientDebts;

// 客 户 欠 款: the chosen client's documents with a debt.
class OutClientOwePanel : public QGroupBox {
public:
    explicit OutClientOwePanel(QWidget* parent);
    // The debts shown; false when there are none.
    bool ShowDebts(const ClientDebts& debts);
    QTableWidget* dbgClientOwe = nullptr;
    QLabel* lOweSum = nullptr;
    QLabel* lOweCount = nullptr;
};

// 会员积分, two rows of five so that the panel stays low under the lines.
class OutScorePanel : public QGroupBox {
public:
    explicit OutScorePanel(QWidget* parent);
    QLineEdit *eIndividual_Integral, *eProduct_AddCent, *eEnlist_AddCent, *eHalve_Enjoyment, *eOther_AddCent,
        *eIntegral_Consume, *eBalance_Integral, *eBeginBalance, *eEndBalance;
};

// The read-only totals beside the money.
class OutTotalsPanel : public QWidget {
public:
    explicit OutTotalsPanel(QWidget* parent);
    QLineEdit *eFitPrice, *eProfitSum, *eClientPriceSum, *eBuyAmtSum;
    bool anyShown() const;
};

// The front desk's charge: cash taken, change, total and the receipt button (its caption is the
// opener's).
class OutChargePanel : public QGroupBox {
public:
    explicit OutChargePanel(QWidget* parent);
    QLineEdit *eAmt, *eChange, *eAmtSum;
    QPushButton* btnPrnPos;
};

// 审核状态, 审核人, 审核日期 (NeedAudit); the pickers of the last two hidden until an audit.
class OutAuditPanel : public QWidget {
public:
    explicit OutAuditPanel(QWidget* parent);
    QComboBox* eAudit_State;
    QLineEdit *eAudit_Man, *eAudit_Date;
};

// The further staff and the supervision code, each with its label.
class OutStaffPanel : public QWidget {
public:
    explicit OutStaffPanel(QWidget* parent);
    QLineEdit *eChk_Man, *eKeep_Man, *eAcc_Man, *eCheck_Man2, *eMediFlow_Code;
};

// 车辆 of the repair edition (its commands are the repair set-up's).
class OutCarPanel : public QGroupBox {
public:
    explicit OutCarPanel(QWidget* parent);
    QLineEdit *eFix_No, *eCar_No, *eCar_Type, *eCar_KM, *eDrawMate_Man;
    QComboBox* cbFix;  // 操作..., 浏览报修单, 修改报修单
};

// 其它: the split payments' grid, shown while ticked.
class OutPaymentsPanel : public QWidget {
public:
    explicit OutPaymentsPanel(QWidget* parent);
    QList<PaymentRow> Payments() const;
    // The amounts the checks rewrote.
    void ShowAmounts(const QList<PaymentRow>& rows);
    QCheckBox* cbOtherAmtMode;
    QTableWidget* StringGridAmtMode;
};

}  // namespace sales
