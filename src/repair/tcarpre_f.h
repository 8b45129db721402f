#pragma once
// TCarPre_F: the vehicle purchase order ("车辆订购单"), one bCarPre row laid out as a filled-in
// receipt, a record editor. A new order is numbered by its save, which keeps the order's
// receivable; 打印&P prints the order last loaded or saved, also while the next one is entered.

#include "shared/editor/trecordeditor.h"

class QDateEdit;
class QPlainTextEdit;
class QToolButton;

namespace repair {

struct CarPreDraft;

class TCarPre_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    explicit TCarPre_F(QWidget* parent = nullptr);

    // The boxes as the save takes them.
    CarPreDraft draft() const;
    QChar EditMode() const { return ch; }
    QString CurCarPre_No;  // the order last loaded or saved; empty: nothing to print

    // Loads the order whose number stands in eCarPre_No (current unit only).
    void LoadOrder();
    void CalcTotal();
    void btnPrintClick();
    void btnQryClick() override;
    void eContentButtonClick();
    void LoadRecord(const QVariantMap& record) override;
    QVariantMap ReadRecord(const QString& recordKey) const override;

    QPushButton* btnPrint = nullptr;  // "打印&P"
    QLabel* lCarPre_No = nullptr;
    QLineEdit* eCarPre_No = nullptr;
    QDateEdit* eCarPre_Date = nullptr;
    QLineEdit* eBuy_Name = nullptr;
    QLineEdit* ePrePay_Amt = nullptr;
    QLineEdit* eCar_Type = nullptr;
    QLineEdit* eCar_Status = nullptr;
    QLineEdit* ePre_Num = nullptr;
    QLineEdit* eUnitPrice = nullptr;
    QLineEdit* ePlate_Name = nullptr;
    QLineEdit* ePlate_Fee = nullptr;
    QLineEdit* eAll_Amt = nullptr;
    QLineEdit* eTel = nullptr;
    QLineEdit* eIDNo = nullptr;
    QLineEdit* ePick_Date = nullptr;
    QLineEdit* eAddr = nullptr;
    QLineEdit* eContent = nullptr;
    QToolButton* eContentBtn = nullptr;
    QPlainTextEdit* eStatement = nullptr;
    QLineEdit* eBuySign_Name = nullptr;
    QLineEdit* eBuySign_Date = nullptr;
    QLineEdit* eCom_Name = nullptr;
    QLineEdit* eComSign_Date = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    void Loaded(QChar mode) override;
    bool DeleteRefused() override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    void Idled() override;
    QStringList TrimmedFields() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RememberTexts();
    void ShowNumber(bool shown);
    QString statementText() const;
    bool m_newAgain = false;
    bool m_justSaved = false;
    QString m_savedNo;
};

} // namespace repair
