#pragma once
// TPosFaceSet_F: the front desk's screen options (APara.ini [Pos]): the two pop-ups, the fields
// hidden and where the cursor starts. 确定 stores them in memory and in the file and sets
// Confirmed; the opener then applies them to the open front desk.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sales {

class TPosFaceSet_F : public QDialog {
    Q_OBJECT
public:
    explicit TPosFaceSet_F(QWidget* owner = nullptr);

    QCheckBox* cbPopCashPos = nullptr;
    QCheckBox* cbPopAmtPos = nullptr;
    QCheckBox* cbHidePosSeller = nullptr;
    QCheckBox* cbHidePosClient = nullptr;
    QCheckBox* cbHidePosAmtMode = nullptr;
    QCheckBox* cbHidePosBarNo = nullptr;
    QGroupBox* rgCursorIndex = nullptr;  // 默认光标位置
    QRadioButton* rbClient = nullptr;    // "1"
    QRadioButton* rbBarNo = nullptr;     // "2"
    QRadioButton* rbGoodsId = nullptr;   // "3"
    QRadioButton* rbCard = nullptr;      // "0"
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    bool Confirmed = false;

    // The cursor choice as stored.
    QString CursorIndex() const;
    void btnOKClick();

private:
    void followHidden();
};

}  // namespace sales
