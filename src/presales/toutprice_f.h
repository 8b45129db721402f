#pragma once
// TOutPrice_F: the quotation ("报价单"), the reference member of the pre-sales entry family.

#include "presales/tpresalesform.h"

namespace presales {

class TOutPrice_F : public TPresalesForm {
    Q_OBJECT
public:
    explicit TOutPrice_F(QWidget* parent = nullptr);

    QLineEdit* ePrice_No = nullptr;
    QDateEdit* ePrice_Date = nullptr;
    QLabel* ePrice_State = nullptr;
    QLineEdit* ePrice_Name = nullptr;
    QPushButton* btnOutPrice = nullptr;

protected:
    void Print(const QString& number) override;
    void OpenDocumentQuery() override;
};

} // namespace presales
