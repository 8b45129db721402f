#pragma once
// TSetPercent_F "提成百分比设置": the commission ledger's rates (sPaEx: PercentTax, PercentPrize,
// PercentAward, PercentForfeit, PrizeFromDic), saved in one transaction by "确定&S", and the sheet
// style and the hide-zero choice (APara.ini [LocalPara]), written however the dialog closes.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace finance {

class TSetPercent_F : public QDialog {
    Q_OBJECT
public:
    // showAward: the reward percent is shown (reward mode "按销售额×比例").
    explicit TSetPercent_F(bool showAward, QWidget* parent = nullptr);

    QComboBox* ePrizeSheetStyle = nullptr;
    QLineEdit* ePercentTax = nullptr;
    QLineEdit* ePercentAward = nullptr;
    QLabel* lPercentAward = nullptr;
    QLabel* lPercentAward2 = nullptr;
    QLineEdit* ePercentPrize = nullptr;
    QLineEdit* ePercentForfeit = nullptr;
    QCheckBox* cbPrizeFromDic = nullptr;
    QCheckBox* cbPrizeNoneZero = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Set once "确定&S" stored the rates.
    bool saved = false;

    // "确定&S": false when the batch failed (the dialog stays, only "取消&C" is left).
    bool btnOKClick();

    void done(int result) override;

private:
    void prizeFromDicClick();
};

} // namespace finance
