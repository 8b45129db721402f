#pragma once
// TSupplierComIn_F: the supplier records of the current unit (cSupplierCom, level "03"). Opened
// from the menu (a new record at once) and modally by the supplier launcher ('A', 'E', 'V').

#include "masterdata/suppliersave.h"
#include "shared/editor/trecordeditor.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace masterdata {

class TSupplierComIn_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    explicit TSupplierComIn_F(QWidget* parent = nullptr);

    SupplierForm form() const;
    // The own number for category and province (UseSupplyType, both names found, not fixed).
    void SuggestSelfSupplyNo();
    void LoadRecord(const QVariantMap& record) override;
    void btnQryClick() override;
    void btnBatAddClick();

    QString savedType;  // category and province of the last new record past its checks
    QString savedProvince;

    QPushButton* btnBatAdd = nullptr;
    QLineEdit* eSupplierCom_ID = nullptr;
    QLineEdit* eSupplySelf_ID = nullptr;
    QLineEdit* eSupplyType_ID = nullptr;
    QLineEdit* eSupplyType_Name = nullptr;
    QLineEdit* eProvince_ID = nullptr;
    QLineEdit* eProvince_Name = nullptr;
    QLineEdit* eSupplierCom_Name = nullptr;
    QLineEdit* eS_Abbr = nullptr;
    QLineEdit* eStartCo_Date = nullptr;
    QLineEdit* eS_Seller = nullptr;
    QLineEdit* eRemark = nullptr;
    QComboBox* eCode_Status = nullptr;
    QComboBox* eAudit_SState = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar, QString&) override { return false; }
    bool Write(QChar mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void codeChanged(QLineEdit* box, QLineEdit* name, const char* table, const char* keyField, const char* nameField);

    QString m_loadedType;
    QString m_loadedProvince;
};

} // namespace masterdata
