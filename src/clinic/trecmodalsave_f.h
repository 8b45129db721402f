#pragma once
// TRecModalSave_F: "病历保存到模板", the dialog that files the eleven texts of the case record on
// screen as a new template of the unit under a department (科别, a list of the unit's departments
// that takes a new one) and a name.

#include <QDialog>

#include "clinic/recrecipedraft.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace clinic {

class TRecModalSave_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Saved MEMBER Saved)
public:
    explicit TRecModalSave_F(QWidget* parent = nullptr);

    RecTexts Texts;      // what a save files
    bool Saved = false;  // a template was stored

    QComboBox* eObj_Type = nullptr;
    QLineEdit* eModal_Name = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_listed = false;
};

} // namespace clinic
