#pragma once
// TcComUnitIn_F: the company unit editor (cComUnit), one window per level ("00" own unit, "02"
// subordinate, "04" superior or peer; the property UnitType, set by its opener). A unit is saved
// with its mirror customer and supplier rows in one transaction; the window also keeps the
// installation's contract and member-card numbering options.

#include "shared/editor/trecordeditor.h"

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

namespace masterdata {

struct ComUnitRecord;

class TcComUnitIn_F : public shared::TRecordEditor {
    Q_OBJECT
    Q_PROPERTY(QString UnitType READ unitLevel WRITE setUnitLevel)
public:
    explicit TcComUnitIn_F(QWidget* parent = nullptr);

    QString UnitLevel = QStringLiteral("00");
    QString unitLevel() const { return UnitLevel; }
    void setUnitLevel(const QString& level) { UnitLevel = level; }

    void LoadRecord(const QVariantMap& record) override;
    ComUnitRecord record() const;
    void SuggestNextUnitID();
    void btnQryClick() override;

    QLineEdit* eComUnit_ID = nullptr;
    QLineEdit* eComUnit_Name = nullptr;
    QLineEdit* eCom_Short = nullptr;
    QLineEdit* eCom_Abbr = nullptr;
    QLineEdit* eLicense_No = nullptr;
    QPlainTextEdit* eOther_AccNo = nullptr;
    QLineEdit* eLeaguerCard_Pre = nullptr;
    QGroupBox* gPact = nullptr;
    QRadioButton* rbPactFmtClient = nullptr;
    QRadioButton* rbPactFmt1 = nullptr;
    QGroupBox* gLeaguerCard = nullptr;
    QRadioButton* rbCardTypePre = nullptr;
    QRadioButton* rbClientTypePre = nullptr;
    QRadioButton* rbInput = nullptr;
    QRadioButton* rbSelfSet = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    QString ModifyHint() const override;
    void Loaded(QChar mode) override;
    bool DeleteRefused() override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    void Idled() override;
    bool FormCloseQuery() override;

private:
    bool ownUnit() const { return UnitLevel == QLatin1String("00"); }
    QLineEdit* prefixEdit(const char* name) const;
    QComboBox* formatBox(const char* name) const;
    void loadOptions();
    void pactChoiceChanged();

    bool m_savedOwn = false;
};

} // namespace masterdata
