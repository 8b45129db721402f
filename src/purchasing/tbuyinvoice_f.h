#pragma once
// TBuyInvoice_F: the supplier invoices of one saved stock-in lot (returned invoices on a purchase-
// return lot), opened modally by shared::OpenBuyInvoice, which fills the header and the saved rows.
// The grid's rows are read into a plain list for the totals, the checks and the save.

#include <QDialog>
#include <QList>

#include "purchasing/buyinvoicerows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QFrame;

namespace purchasing {

class TBuyInvoice_F : public QDialog {
    Q_OBJECT
    // Set by the opener before it fills the window.
    Q_PROPERTY(bool CanEdit READ isEditable WRITE setEditable)
    Q_PROPERTY(QString BillType READ billTypeCode WRITE setBillTypeCode)
public:
    explicit TBuyInvoice_F(QWidget* parent = nullptr);

    // The lot's bill type ("1" when empty; "2" a purchase-return lot) and whether it may be edited.
    QString BillTypeCode = QStringLiteral("1");
    bool Editable = true;
    bool isEditable() const { return Editable; }
    void setEditable(bool editable);
    QString billTypeCode() const { return BillTypeCode; }
    void setBillTypeCode(const QString& code) { BillTypeCode = code.trimmed().isEmpty() ? QStringLiteral("1") : code; }

    // The grid's rows 1.. as invoice rows, and the lot from the header.
    QList<BuyInvoiceRow> rows() const;
    BuyInvoiceLot lot() const;

    Q_INVOKABLE void RecalcTotals();
    // True when refused (the message shown, the cursor on the cell).
    bool ValidateInvoices();
    void PickForCell();
    void GridEnter();

    void btnOKClick();
    void btnCancelClick() { reject(); }
    void btnInsertClick();
    void btnDeleteClick();

    QLabel* lInWare_No = nullptr;
    QLineEdit* eInWare_No = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QLineEdit* eMaterial_Name = nullptr;
    QLineEdit* eMaterial_Pattern = nullptr;
    QLabel* lIn_Num = nullptr;
    QLineEdit* eIn_Num = nullptr;
    QLineEdit* eUnit_Price = nullptr;
    QLineEdit* eIn_Amt = nullptr;
    QLineEdit* eList_No = nullptr;
    QLabel* liBillType_Name = nullptr;
    QLineEdit* eInvoiceState = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* lSumNum = nullptr;
    QLineEdit* eSumNum = nullptr;
    QLabel* lSumUnNum = nullptr;
    QLineEdit* eSumUnNum = nullptr;
    QLineEdit* eSumAmt = nullptr;
    QLineEdit* eSumUnAmt = nullptr;
    QFrame* pBtn = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isReturn() const { return BillTypeCode == QLatin1String("2"); }
    void goTo(int row, int col);
    void toNextRow();
    void dateTaken(int row);
    void typeKey(const QString& text);
    void backspace();
    void moveRow(int from, int to);
    void styleCells();
    void writeRows(const QList<BuyInvoiceRow>& rows);
    bool m_fresh = true;  // the first key typed into a cell replaces its text
    int m_dragRow = -1;   // the line whose number was pressed: released on another line, it moves there
};

} // namespace purchasing
