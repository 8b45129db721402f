#pragma once
// TPopChargeRlt_F: the front desk's result panel in large print (payment method, total, cash,
// change), borderless; any key or a click on it closes it.

#include <QDialog>

class QFrame;
class QLabel;

namespace sales {

class TPopChargeRlt_F : public QDialog {
    Q_OBJECT
public:
    explicit TPopChargeRlt_F(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* lAmtMode_Name = nullptr;
    QLabel* lAmtSum = nullptr;
    QLabel* lAmt = nullptr;
    QLabel* lChange = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace sales
