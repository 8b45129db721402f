#pragma once
// TStuff_F: the staff register, the smallest record editor (aStuff). Staff are shared by all
// company units. An operator can be registered as staff through the name's lookup button.

#include "shared/editor/trecordeditor.h"

class QToolButton;

namespace masterdata {

struct StaffRecord;

class TStuff_F : public shared::TRecordEditor {
    Q_OBJECT
    Q_PROPERTY(QString StaffID READ staffId WRITE setStaffId)
public:
    explicit TStuff_F(QWidget* parent = nullptr);

    QString staffId() const { return key; }
    void setStaffId(const QString& id) { key = id; }

    StaffRecord record() const;
    void btnQryClick() override;
    // The name's lookup button: an operator's name becomes the staff name.
    void eStuff_NameButtonClick();

    QLineEdit* eStuff_Name = nullptr;
    QToolButton* eStuff_NameBtn = nullptr;
    QLineEdit* eStuff_Abbr = nullptr;
    QLineEdit* eStuff_No = nullptr;
    QLineEdit* eDuty = nullptr;
    QLineEdit* eTel = nullptr;
    QLineEdit* eStuff_Addr = nullptr;
    QLineEdit* eRemark = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    void Loaded(QChar mode) override;
    bool Write(QChar mode) override;
    void Idled() override;
};

} // namespace masterdata
