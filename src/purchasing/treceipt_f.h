#pragma once
// TReceipt_F: the supplier receipt ("供应商回执单"): what a supplier confirmed for delivery, entered
// from scratch or by taking over a purchase order, a member of the document-entry form beside the
// purchase order.

#include "purchasing/tsupplierpaperform.h"

namespace purchasing {

class TReceipt_F : public TSupplierPaperForm {
    Q_OBJECT
public:
    explicit TReceipt_F(QWidget* parent = nullptr);

    PaperDraft Draft() const override;

    // "采购订单&J": an order chosen in the order query fills the receipt (nothing is written).
    void btnGetInDentClick();
    // The order taken over, browsed.
    void ePaper_NoBtnClick();

    QLineEdit* eReceipt_No = nullptr;
    QDateEdit* eReceipt_Date = nullptr;
    QLabel* eReceipt_State = nullptr;
    QPushButton* btnGetInDent = nullptr;
    QWidget* pPaperAudit = nullptr;
    QWidget* pPaper = nullptr;
    QLabel* lPaper_No = nullptr;
    QLineEdit* ePaper_No = nullptr;

protected:
    void PresetNew() override;
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;

private:
    void hidePaper();
};

// The receipt begun at once in a modal window captioned "新建回执单", without 新建, 查询/修改 and
// 采购订单 (the receipt query's "新建&A"); right VL.
void RunNewReceipt();

} // namespace purchasing
