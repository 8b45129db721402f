#pragma once
// TSupplierGet_F "收入管理": money received from a client under an income type, as rows of the
// receivables ledger edited together in one grid (one client and type, for type 1 one sale
// document) and saved as one batch. The rules, the checks and the save live in
// finance/incomeentry.h; the window fills the draft from its controls and shows the result.
//
// Its grid is a string grid of ledger rows drawn and keyed like the batch-entry grids
// (shared::BatchColumn, SetBatchCellLook, the grid routines of TMVarsGrid); the window itself is
// an MDI child with the entry modes of the finance entry windows ('0' idle, 'A' entering), which
// neither the modal batch-entry dialog nor the goods-line document entry offers.

#include <QChar>
#include <QHash>
#include <QString>
#include <QVector>
#include <QWidget>

#include "finance/incomeentry.h"
#include "shared/batchentry/batchrules.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace finance {

class TSupplierGet_F : public QWidget {
    Q_OBJECT
public:
    explicit TSupplierGet_F(QWidget* parent = nullptr);
    ~TSupplierGet_F() override;

    QChar Mode = QLatin1Char('0');
    QString LastType, LastClient;   // of the last save: the next entry starts with them

    QPushButton *btnAdd = nullptr, *btnOK = nullptr, *btnCancel = nullptr, *btnExit = nullptr;
    QPushButton *btnQry = nullptr, *btnCacu = nullptr, *btnBill = nullptr, *btnSupplyIn = nullptr, *btnOther = nullptr;
    QPushButton *btnInsert = nullptr, *btnDelete = nullptr;
    QMenu* SMPopupMenuBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *NInsertBefore = nullptr, *NInsertAfter = nullptr;
    QLabel* pOprHint = nullptr;
    QLineEdit *eEarnType_ID = nullptr, *eClient_ID = nullptr, *eOutListNo = nullptr, *esGet_Amt = nullptr,
              *eOut_Date = nullptr, *eCo_Seller = nullptr;
    QLabel *eEarnType_Name = nullptr, *eClient_Name = nullptr;
    QWidget *pBiz = nullptr, *pPreAmt = nullptr;
    QTableWidget *StringGrid1 = nullptr, *StringGridPreAmt = nullptr;
    QLineEdit *eReal_Amt = nullptr, *eRemain_Amt = nullptr, *eRid_Amt2 = nullptr, *eOdd_Amt2 = nullptr, *esGet_Sum = nullptr;
    QLineEdit *ePreAmt = nullptr, *eRidAmt = nullptr, *eOddAmt = nullptr;

    void btnAddClick();
    void btnOKClick();
    void btnCancelClick();
    void btnDeleteClick();
    void NInsertBeforeClick();
    void NInsertAfterClick();
    void PickType();
    void PickPartner();
    void PickDocument();
    void OpenEntry();
    void LoadEntries(const QString& docNo);
    void LoadPrepayments();
    bool RecalcTotals();
    // The grid's rows as the draft takes them (stored amounts from the load), and the draft.
    IncomeDraft Draft() const;
    IncomeType Type() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildGrids();
    void applyTypeLayout();
    void toIdle();
    void clearEntry();
    bool saveEntry();
    bool gridKey(QKeyEvent* e, QLineEdit* editor);
    bool enterKey();
    void commitEditor();
    bool cellSelectable(int row, int col) const;
    void selectCell(int row, int col);
    IncomeRow rowAt(int row) const;
    bool restrictedDate() const;
    bool restrictedReal() const;
    QString defaultDate() const;

    QVector<shared::BatchColumn> m_columns;
    QVector<shared::BatchColumn> m_preColumns;
    QHash<QString, IncomeRow> m_loaded;  // by GetOrder_ID
    double m_docOwed = 0;
    IncomeTotals m_totals;
};

void declareIncomeEntry();

} // namespace finance
