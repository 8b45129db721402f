#pragma once
// TSupplierPaperForm: what the purchase order (TInDent_F) and the supplier receipt (TReceipt_F)
// share on the document-entry form: the supplier header and the bottom inputs and totals, the
// line columns, the supplier checks, the plain-data draft with its saves on the paper's table, and
// the receive preconditions. A member names its number, date and state controls and adds its own.

#include "purchasing/paperreceive.h"
#include "shared/docentry/tdocentryform.h"

class QCheckBox;

namespace purchasing {

struct PaperDraft;
struct PaperTable;

// The member's own names and words.
struct SupplierPaperNames {
    const char* number;      // "eInDent_No"
    QString numberCaption;   // "订单号"
    const char* date;        // "eInDent_Date"
    const char* state;       // "eInDent_State"
    QString numCaption;      // the quantity column: "采购数量"
    QString nameCaption;     // the goods-name column
    QString amtCaption;      // the amount column
    bool stockColumn = true; // "库存数" per line
    QString paperWord;       // the receive question: "确实要将" + word + " " + number + " 入库吗？"
    QString storesWord;      // "提示：将按" + word + "中仓库的个数生成多张入库单！"
};

class TSupplierPaperForm : public shared::TDocEntryForm {
    Q_OBJECT
public:
    TSupplierPaperForm(const shared::DocEntryDeclaration& declaration, const PaperTable& table, ReceivePaper receiving,
                       const SupplierPaperNames& names, QWidget* parent = nullptr);

    // The window's paper as plain data.
    virtual PaperDraft Draft() const;
    // The receiving as entered (receive mode).
    PaperReceiving ReceivingDraft() const;

    QLineEdit* eNumber = nullptr;
    QDateEdit* eDocDate = nullptr;
    QLabel* eState = nullptr;
    QDateEdit* eDeliver_Date = nullptr;
    QLineEdit* eDeliver_Addr = nullptr;
    QLineEdit* eSelf_No = nullptr;
    QLineEdit* eSupplierCom_ID = nullptr;
    QLineEdit* eSupplierCom_Name = nullptr;
    QPushButton* btnSupHis = nullptr;
    QLineEdit* mSupplier_Com = nullptr;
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
    std::optional<Fault> HeaderChecks() override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    bool DeleteSavedLine(int row) override;
    QString PartnerName(const QString& id) override;
    // Receive mode: the quantities, the question, then the paper's receiving; success closes.
    void ReceiveIntoStock() override;

    const PaperTable& m_table;
    ReceivePaper m_receiving;
    SupplierPaperNames m_names;
};

// A new paper begun at once in a modal window (a query window's "新建&A"): caption, the buttons
// hidden, width desktop - 10, height 604 on a 1024-pixel screen else 490; freed afterwards.
void RunNewPaper(TSupplierPaperForm* form, const QString& caption, const QList<QWidget*>& hidden);

} // namespace purchasing
