#pragma once
// TInvoiceDialog: the invoices of one saved line (returned invoices on a return line), the modal
// dialog variant of document entry shared by the sales and the purchase side. The opener
// (shared::OpenSaleInvoice / OpenBuyInvoice) fills the header and the saved rows; the grid's rows
// are read into a plain list for the totals, the checks and the save (shared/invoice/invoicerows).
// A side's dialog is a short declaration: its InvoiceSide names the tables, words and controls.

#include <QDialog>
#include <QList>

#include "shared/invoice/invoicerows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QFrame;

namespace shared {

class TInvoiceDialog : public QDialog {
    Q_OBJECT
    // Set by the opener before it fills the window.
    Q_PROPERTY(bool CanEdit READ isEditable WRITE setEditable)
    Q_PROPERTY(QString BillType READ billTypeCode WRITE setBillTypeCode)
public:
    TInvoiceDialog(const InvoiceSide& side, QWidget* parent = nullptr);

    const InvoiceSide& side() const { return m_side; }

    // The line's kind ("1" when empty; the side's return kind marks a return line) and whether it
    // may be edited.
    QString BillTypeCode = QStringLiteral("1");
    bool Editable = true;
    bool isEditable() const { return Editable; }
    void setEditable(bool editable);
    QString billTypeCode() const { return BillTypeCode; }
    void setBillTypeCode(const QString& code) { BillTypeCode = code.trimmed().isEmpty() ? QStringLiteral("1") : code; }

    // The grid's rows 1.. as invoice rows, and the line from the header.
    QList<InvoiceRow> rows() const;
    InvoiceLine line() const;

    Q_INVOKABLE void RecalcTotals();
    // True when refused (the message shown, the cursor on the cell).
    bool ValidateInvoices();
    void PickForCell();
    void GridEnter();

    void btnOKClick();
    void btnCancelClick() { reject(); }
    void btnInsertClick();
    void btnDeleteClick();

    // Named by the side: document number, line key (hidden), quantity, price, amount, kind.
    QLabel* lDocNo = nullptr;
    QLineEdit* eDocNo = nullptr;
    QLineEdit* eKey = nullptr;
    QLabel* lNum = nullptr;
    QLineEdit* eNum = nullptr;
    QLineEdit* ePrice = nullptr;
    QLineEdit* eAmt = nullptr;
    QLabel* lKindName = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QLineEdit* eMaterial_Name = nullptr;
    QLineEdit* eMaterial_Pattern = nullptr;
    QLineEdit* eInvoiceState = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* lSumNum = nullptr;
    QLineEdit* eSumNum = nullptr;
    QLabel* lSumUnNum = nullptr;
    QLineEdit* eSumUnNum = nullptr;
    QLineEdit* eSumMoney = nullptr;      // 回款总额 / 付款总额
    QLineEdit* eSumOpenMoney = nullptr;  // 未回款总额 / 未付款总额
    QFrame* pBtn = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isReturn() const { return BillTypeCode == m_side.returnKind; }
    void goTo(int row, int col);
    void toNextRow();
    void dateTaken(int row);
    void typeKey(const QString& text);
    void backspace();
    void moveRow(int from, int to);
    void styleCells();
    void writeRows(const QList<InvoiceRow>& rows);
    const InvoiceSide& m_side;
    bool m_fresh = true;  // the first key typed into a cell replaces its text
    int m_dragRow = -1;   // the line whose number was pressed: released on another line, it moves there
};

} // namespace shared
