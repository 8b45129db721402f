#pragma once
// TSalePrize_F "业务员销售提成台帐": one salesman's commission for a year (or a month) as a string
// grid of his sales lines by collection date, with the operator's adjustments, saved into
// rSalePrize. The reading, the sheet's arithmetic, the check and the save are in commission.h;
// the window copies the grid in and out and keys its cells.

#include <QVector>
#include <QWidget>

#include "finance/commission.h"
#include "shared/batchentry/batchrules.h"

class QCheckBox;
class QComboBox;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace shared {
class FrozenColumns;
}

namespace finance {

class TSalePrize_F : public QWidget {
    Q_OBJECT
public:
    explicit TSalePrize_F(QWidget* parent = nullptr);

    QPushButton* btnAdd = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QToolButton* eCo_SellerBtn = nullptr;
    QSpinBox* eYear = nullptr;
    QCheckBox* cbIsMonth = nullptr;
    QSpinBox* eMonth = nullptr;
    QRadioButton* rbNot = nullptr;
    QRadioButton* rbHave = nullptr;
    QRadioButton* rbAll = nullptr;
    QLabel* lWardSellerMode = nullptr;
    QComboBox* eWardSellerMode = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnSetPercent = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnExit = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    // The grid's popup menu: "锁定客户列" holds columns 0 to 5 at the left, "取消客户列锁定" 0 to 3.
    QMenu* PopupMenu1 = nullptr;
    QAction* NFixClient = nullptr;
    QAction* NUnfixClient = nullptr;
    shared::FrozenColumns* GridFixedCols = nullptr;

    static inline const QString kChoose = QStringLiteral("请选择...");

    // The settings the sheet is computed with (SysPara and the reward-mode box).
    CommissionRates Rates() const;
    void SetupGrid();
    // Reads the salesman's ledger into the grid; nothing while no salesman is chosen.
    void LoadLedger();
    void RecalcTotals();
    // The check before saving; false with the cell selected and the message shown.
    bool ValidateSheet();

    void btnAddClick();
    // "保存&S": false when refused or failed (the grid kept).
    bool btnOKClick();
    void btnCancelClick();
    bool btnSaveClick();
    void btnQryClick();
    void btnSetPercentClick();
    void btnHelpClick();
    // The salesman picker's choice, then the load.
    void SetSeller(const QString& seller);
    // Column 15 toggled between "Y" and empty.
    void ToggleFixAmt(int row);
    QString cell(int col, int row) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endEntry();
    void writeSheet(const shared::BatchTable& sheet, int keepRow = -1, int keepCol = -1);
    void setLoaded(bool loaded);
    bool gridKey(QKeyEvent* e, QLineEdit* editor);
    bool enterKey(QLineEdit* editor);
    void afterKey(QLineEdit* editor);
    void pickSeller();
    void selectCell(int row, int col);
    PaidFilter paidFilter() const;

    QVector<shared::BatchColumn> m_columns;
    bool m_writing = false;
};

} // namespace finance
