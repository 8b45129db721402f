#pragma once
// TModiMateID_F: "修改编号", the dialog that gives a goods item a new code from newly chosen
// categories and serial. Opened modally by shared::ChangeGoodsID, which fills the name and the
// old code and reads the saved flag ("Saved") afterwards; the change itself is
// masterdata::RunGoodsIdChange.

#include <QDialog>

#include "masterdata/goodsidchange.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TModiMateID_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Saved MEMBER Saved)
public:
    explicit TModiMateID_F(QWidget* parent = nullptr);

    bool Saved = false;

    // The dialog's input as a change.
    masterdata::GoodsIdChange change() const;
    // The next serial under the chosen categories, when they are complete.
    void ProposeSerial();
    void btnOKClick();

    QLineEdit* eMaterial_BigType = nullptr;
    QToolButton* eMaterial_BigTypeBtn = nullptr;
    QLineEdit* eMaterialBigType_Name = nullptr;
    QLabel* lMidType = nullptr;
    QLineEdit* eMidType_ID = nullptr;
    QToolButton* eMidType_IDBtn = nullptr;
    QLineEdit* eMidType_Name = nullptr;
    QLineEdit* eMaterial_TinyType = nullptr;
    QToolButton* eMaterial_TinyTypeBtn = nullptr;
    QLineEdit* eMaterialTinyType_Name = nullptr;
    QLineEdit* eOrderID_N = nullptr;
    QPushButton* btnOK = nullptr;
    QLabel* lName = nullptr;
    QLineEdit* eMaterial_Name = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QLineEdit* eMaterial_ID_N = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fourDir() const;
    void eMaterial_BigTypeBtnClick();
    void eMidType_IDBtnClick();
    void eMaterial_TinyTypeBtnClick();
    void namesChanged();
    void eOrderID_NChange();
    // After a picker's choice: the code, the next serial, focus on.
    void picked(QLineEdit* edit, const QString& code);
};
