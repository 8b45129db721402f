/*
 * Declares the order window as overrides that the shared document-entry form calls at its own
 * steps, from the columns and presets through the checks to saving and printing. Draft and
 * ReceiptDraft hand out what was entered as plain structs, keeping the order apart from its
 * receiving.
 */
#pragma once
// TInDent_F: the purchase order ("采购订单"), the reference member of the document-entry form.

#include "shared/docentry/tdocentryform.h"

class QCheckBox;
class QToolButton;

namespace purchasing {

// Only declared here, yet returned by value below, so code that calls Draft or ReceiptDraft must
// include the full definitions.
struct InDentDraft;
struct InDentReceipt;

class TInDent_F : public shared::TDocEntryForm {
    Q_OBJECT
public:
    explicit TInDent_F(QWidget* parent = nullptr);

    // The window's order as plain data.
    InDentDraft Draft() const;
    // The receiving as entered (receive mode).
    InDentReceipt ReceiptDraft() const;

    // Null until set: the constructor assigns the number, date and state controls just before
    // FormCreate.
    QLineEdit* eInDent_No = nullptr;
    QDateEdit* eDeliver_Date = nullptr;
    QDateEdit* eInDent_Date = nullptr;
    QLineEdit* eDeliver_Addr = nullptr;
    QLineEdit* eSelf_No = nullptr;
    QLineEdit* eSupplierCom_ID = nullptr;
    QLineEdit* eSupplierCom_Name = nullptr;
    QPushButton* btnSupHis = nullptr;
    QLineEdit* mSupplier_Com = nullptr;
    QLabel* eInDent_State = nullptr;
    QCheckBox* cbAllIn = nullptr;
    QLineEdit* eHandle_Man = nullptr;
    QComboBox* eTax_Rate = nullptr;
    QPushButton* btnTax = nullptr;
    QPlainTextEdit* eRemark = nullptr;
    QLineEdit* eNumSum = nullptr;
    QLineEdit* eInI_Sum = nullptr;
    QLineEdit* eOdd_Sum = nullptr;
    QLineEdit* eShould_Amt = nullptr;
    QLineEdit* eInTax_Amt = nullptr;
    QLineEdit* eSumThis = nullptr;

    void eSupplierCom_IDBtnClick();

    QString LowestPrice(const QString& goodsId) override;

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    bool HeaderChecks() override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    bool DeleteSavedLine(int row) override;
    void Print(const QString& number) override;
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;
    void ReceiveIntoStock() override;
    QString PartnerName(const QString& id) override;
};

} // namespace purchasing
