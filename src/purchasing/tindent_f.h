#pragma once
// TInDent_F: the purchase order ("采购订单"), the reference member of the document-entry form.

#include "purchasing/tsupplierpaperform.h"

namespace purchasing {

class TInDent_F : public TSupplierPaperForm {
    Q_OBJECT
public:
    explicit TInDent_F(QWidget* parent = nullptr);

    QLineEdit* eInDent_No = nullptr;
    QDateEdit* eInDent_Date = nullptr;
    QLabel* eInDent_State = nullptr;

protected:
    void PresetNew() override;
    void Print(const QString& number) override;
    void OpenDocumentQuery() override;
    void OpenLineQuery() override;
};

} // namespace purchasing
