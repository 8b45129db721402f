#pragma once
// TClientIn_F: the customer (and member) records of the current unit (aClient). Opened from the
// menu (a new record at once) and modally by the customer launcher ('A' with the type fixed, 'E',
// 'V'). Company units mirrored as customers (types 00, 02, 04) are never offered here.

#include "masterdata/clientsave.h"
#include "shared/editor/trecordeditor.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace masterdata {

class TClientIn_F : public shared::TRecordEditor {
    Q_OBJECT
    Q_PROPERTY(QString ClientType READ clientType WRITE setClientType)
public:
    explicit TClientIn_F(QWidget* parent = nullptr);

    QString clientType() const { return savedType; }
    void setClientType(const QString& type) { savedType = type; }

    ClientForm form() const;
    // The personal or company page for the type's name, with its new-record defaults.
    void ShowTypePage();
    // The proposed card number of a new record, or the boxes switched to direct input.
    void SuggestCardNo();
    void LoadRecord(const QVariantMap& record) override;
    void btnQryClick() override;
    void btnBatAddClick();
    void btnClientPropertyClick();

    QString savedType;  // client and card type of the last save past its checks
    QString savedCardType;

    QPushButton* btnBatAdd = nullptr;
    QPushButton* btnClientProperty = nullptr;
    QTabWidget* pcClient = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QLineEdit* eClientType_Name = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QLineEdit* eC_Abbr = nullptr;
    QLineEdit* eLeaguerCard_Pre = nullptr;
    QLineEdit* eLeaguer_Card = nullptr;
    QLineEdit* eCardType_ID = nullptr;
    QLineEdit* eCardType_Name = nullptr;
    QLineEdit* eC_Seller = nullptr;
    QLineEdit* eClient_Property = nullptr;
    QLineEdit* eClient_Kind = nullptr;
    QLineEdit* eCar_Type = nullptr;
    QLineEdit* ePact_Prefix = nullptr;
    QLineEdit* eProvince_ID = nullptr;
    QLineEdit* eCity_ID = nullptr;
    QLineEdit* eIDcard = nullptr;
    QLineEdit* eCertifiType_ID = nullptr;
    QComboBox* eSex = nullptr;
    QComboBox* eCode_Status = nullptr;
    QComboBox* eAudit_CState = nullptr;
    QComboBox* eTick_Level = nullptr;
    QComboBox* eAgio_Rate = nullptr;
    QComboBox* eBirth_Cal = nullptr;
    QCheckBox* cbUn_Invoice = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar, QString&) override { return false; }
    bool Write(QChar mode) override;
    void Idled() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box(const char* name) const;
    void typeChanged();
    void saveRecentInputs(std::initializer_list<QLineEdit*> boxes);
    void putCard(const QString& whole);

    bool m_silentRefusal = false;  // a refusal that only moves the focus
};

} // namespace masterdata
