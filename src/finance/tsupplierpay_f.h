#pragma once
// TSupplierPay_F "支出管理": one row of the payables ledger entered, changed or deleted by hand, a
// record editor. The window fills an ExpenseDraft (finance/expense.h), which is checked and saved
// apart from it. A row of a stock-in document shows the document's date and lets only the paid
// amount, the date, the cheque number, the handler and the remark change.

#include <memory>

#include "shared/editor/trecordeditor.h"

class QDateEdit;
class QToolButton;

namespace finance {

struct ExpenseDraft;

class TSupplierPay_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    explicit TSupplierPay_F(QWidget* parent = nullptr);
    ~TSupplierPay_F() override;

    // The draft of the input as it stands (names as the panels show them).
    ExpenseDraft draft() const;
    // The loaded row into the boxes.
    void ShowRecord(const ExpenseDraft& record);
    QVariantMap ReadRecord(const QString& recordKey) const override;
    void LoadRecord(const QVariantMap& record) override;
    // The future-date question, then the checks in order; false (after the message, the focus on
    // the box) refuses the save.
    bool ValidateEntry();

    void ePayType_IDButtonClick();
    void eSupplier_ComButtonClick();
    void epHandleManButtonClick();
    void btnQryClick() override;

    QDateEdit* esPay_Date = nullptr;
    QLabel* lIn_Date = nullptr;
    QLineEdit* eIn_Date = nullptr;
    QLineEdit* ePayType_ID = nullptr;
    QLabel* pPayType_Name = nullptr;
    QLineEdit* eSupplier_Com = nullptr;
    QLabel* pSupplier_Name = nullptr;
    QLabel* lsPay_Amt = nullptr;
    QLineEdit* esPay_Amt = nullptr;
    QLabel* lsPay_AmtYuan = nullptr;
    QLineEdit* epReal_Amt = nullptr;
    QLineEdit* eCheQue_No = nullptr;
    QLabel* lCheQue_NoHint = nullptr;
    QLineEdit* epHandleMan = nullptr;
    QLineEdit* eSupRemark = nullptr;
    QPushButton* btnOther = nullptr;    // "其它支出&Q"
    QPushButton* btnGoAmt = nullptr;    // "付款录入&M"
    QPushButton* btnNeedPay = nullptr;  // "应付查询&F"
    QPushButton* btnCacu = nullptr;     // "计算器&V"

    // The loaded row's stock-in document ("-1" for a row of this window).
    const QString& InListNo() const;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    void Loaded(QChar mode) override;
    bool Write(QChar mode) override;
    void Idled() override;

private:
    void payTypeChanged();
    void showStockIn(bool shown);
    bool restricted(const char* code) const;

    std::unique_ptr<ExpenseDraft> m_loaded;
};

// Registers the window and its outcome row.
void declareExpenseEntry();

} // namespace finance
