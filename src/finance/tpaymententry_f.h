#pragma once
// TPaymentEntry_F: the window in which money received from a customer or paid to a supplier is
// entered and settled against the partner's open documents. The window only collects: the
// partner, the amount (or the offset of open prepayments), the documents marked in order and the
// operator's edits of the allocation rows; the settlement engine (finance/settlement.h) reads the
// open documents, allocates, builds the save and runs it in one transaction.
//
// A member declares its side and its names (TSupplyIn_F, TGoAmt_F in paymentwindows.h).
//
// Modes (Mode): '0' idle, 'A' a new entry, 'E' modifying a saved entry; the reopener sets any
// other letter for browsing. The input controls carry tag 0 and follow the mode; the top bar
// carries tag -1.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "finance/settlement.h"

class PickedRow;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVariant;

namespace finance {

// What a member declares about itself besides its side (whose descriptor gives the words).
struct PaymentEntryDeclaration {
    Side side = Side::Receipt;
    QString partnerBox;      // "eClient_ID2"
    QString partnerNameBox;  // "eClient_Name"
    QString partnerField;    // the picker's code and name fields ("Client_ID", "Client_Name")
    QString partnerNameField;
    QString dateBox;         // "eCome_Date"
    QString historyButton;   // "btnBuyHis"
    QString historyCaption;  // "客户历史"
    QString paymentQueryButton;  // "btnComeQry"
    QString billCaption;     // "应收查询&Q"
    QString detailCaption;   // "实收查询&R"
    bool sellerColumn = false;  // the seller column, the list's seller and invoice columns, the list's menu
    // The partner picker with the caller's text and the current unit.
    std::function<PickedRow(const QString& text, const QString& unit)> pick;
    std::function<void(const QString& code, const QString& name)> showHistory;
    std::function<bool(const QString& code)> historyShown;
    // The four query buttons: payments, bills, detail, other items.
    std::function<void(QWidget* caller)> openPayments, openBills, openDetail, openOther;
};

class TPaymentEntry_F : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
    Q_PROPERTY(bool CloseAfterSave MEMBER CloseAfterSave)
    Q_PROPERTY(QString PaymentNo MEMBER PaymentNo)
public:
    // Grid columns.
    enum Col {
        ColNo = 0, ColLedger = 1, ColDoc = 2, ColDate = 3, ColOwed = 4, ColReal = 5, ColOffset = 6, ColBalance = 7,
        ColInvoice = 8, ColHandler = 9, ColRemark = 10, ColOffsetMark = 11, ColSeller = 12
    };

    TPaymentEntry_F(PaymentEntryDeclaration declaration, QWidget* parent = nullptr);
    ~TPaymentEntry_F() override;

    const PaymentEntryDeclaration& declaration() const { return d; }
    const SettlementSide& side() const;

    QChar Mode = QLatin1Char('0');
    bool CloseAfterSave = false;
    QString PaymentNo;  // the number of the entry being modified or browsed

    // ---- controls ----
    QWidget* Panel1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnPayments = nullptr;  // "查询/修改&F" (btnComeQry / btnGoQry)
    QPushButton* btnBill = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnOther = nullptr;
    QPushButton* btnCacu = nullptr;
    QLabel* pOprHint = nullptr;
    QLineEdit* ePaymentNo = nullptr;     // the entry's number (hidden; the reopener follows it)
    QWidget* pOut = nullptr;
    QLineEdit* ePartner = nullptr;       // eClient_ID2 / eSupplierCom_ID
    QLabel* ePartnerName = nullptr;      // eClient_Name / eSupplierCom_Name
    QPushButton* btnHistory = nullptr;   // btnBuyHis / btnSupHis
    QLabel* lThisSum = nullptr;
    QLineEdit* eThisSum = nullptr;
    QLineEdit* eHaveSum = nullptr;
    QLineEdit* eRemainSum = nullptr;
    QWidget* pComeInfor = nullptr;
    QDateEdit* eDate = nullptr;          // eCome_Date / eGo_Date
    QLineEdit* eCheQue_No = nullptr;
    QLineEdit* eInvoice_No = nullptr;
    QLineEdit* eRemark = nullptr;
    QTreeWidget* dxTreeList1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NViewOut = nullptr;   // "浏览出库单"
    QAction* NInvoice = nullptr;   // "开票信息"
    QTableWidget* StringGrid1 = nullptr;

    QString openMode() const { return QString(Mode); }
    void setOpenMode(const QString& mode) { Mode = mode.isEmpty() ? QLatin1Char('0') : mode.at(0); }

    // ---- commands ----
    void btnAddClick();
    void btnOKClick();
    void btnCancelClick();
    void PickPartner();
    // The allocation of the chosen partner: prepayment question or amount dialog, open documents.
    void LoadOpenDocuments();
    // Marks or unmarks node i (grid row i + 1), as the check column does.
    void ToggleDocument(int node, bool marked);
    bool NodeMarked(int node) const;
    int NodeCount() const;
    QString NodeText(int node, const QString& title) const;
    // The sum of the received column over the dated rows (false: a value above the limit).
    bool RecalcAllocated();
    // The checks before saving, in order; false stops the save (the message was shown).
    bool ValidatePayment();
    bool OffsetMode() const;
    // The panel height of the allocation: rows × 18 + 98 over 2 rows, + 106 with a prepayment row,
    // kept between 188 and 300.
    static int PanelHeight(int rows, bool prepaymentRow, int current);

    // Reopening: the saved entry of number in mode 'E' or browse; false when it could not be read.
    Q_INVOKABLE bool LoadPayment(const QString& number, const QVariantMap& row, const QString& mode);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    bool CellSelectable(int col) const;
    // The allocation behind the grid (none while idle).
    const Allocation* allocation() const { return m_alloc.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTopBar();
    void buildAllocationPanel();
    void buildGrid();
    void buildList();
    void connectAll();
    void toIdle();
    void dropAllocation();
    void clearGrid(int rows);
    void showRows();
    void syncEdits();
    void addNode(const AllocationRow& row, bool marked);
    void recalcRemain();
    void showOffsetColumns(bool shown);
    void partnerChanged();
    void invoiceChanged();
    bool saveEntry();
    bool runSave();
    void gridEnter();
    void moveToCell(int row, int col);
    void viewOutMemo();
    void openInvoiceInfo();
    int focusedNode() const;
    int markColumn() const;
    SettlementDraft draft() const;

    PaymentEntryDeclaration d;
    std::unique_ptr<Allocation> m_alloc;
    std::optional<SavedPayment> m_loaded;
    QString m_allocPartner;
};

} // namespace finance
