#pragma once
// TWareHouseIn_F: the goods record editor, a modal member of the record-editor family opened by the
// goods catalogue and by TDBVar.EditGoods. Mode 'A' new (continuous entry in the same categories),
// 'E' modify; the view is mode 'E' with the controls left disabled. The rules live in goodsrules.

#include <QMap>
#include <QVariantMap>

#include "core/picker/pickedrow.h"
#include "masterdata/goodsrules.h"
#include "shared/editor/trecordeditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace masterdata {

class TWareHouseIn_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    explicit TWareHouseIn_F(QWidget* parent = nullptr);

    // Mode 'A' in the categories written into the category edits; proposes the ID.
    Q_INVOKABLE void StartNew();
    // The record of eMaterial_ID (or the given one) loaded; 'E' enables the inputs, any other
    // letter leaves them disabled (view).
    Q_INVOKABLE void LoadForEdit(const QString& mode);
    Q_INVOKABLE void LoadForEdit(const QVariantMap& record, const QString& mode);
    Q_INVOKABLE void SetupServiceLayout();
    Q_INVOKABLE void LoadRecord(const QVariantMap& record) override;
    void NewMaterialID();
    void RestoreForNext();
    void ApplyOptions();
    void CalcWorkPrice();
    void CalcRetailByPercent();
    // The edits' texts as the rules take them.
    GoodsDraft Draft() const;

    QLineEdit* edit(const QString& name) const;
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value);

    QLabel* lHint = nullptr;
    QWidget* pNot_FW = nullptr;
    QCheckBox* cbPriorNameOnNew = nullptr;
    QCheckBox* cbIsODC = nullptr;
    QComboBox* eIsAgentSale = nullptr;
    QComboBox* eSelfPay_Type = nullptr;
    QComboBox* eReg_Mark = nullptr;
    QComboBox* eAuthorize_No = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnAddBig = nullptr;
    QPushButton* btnMidType = nullptr;
    QPushButton* btnAddSmall = nullptr;
    bool serviceLayout() const { return m_service; }

protected:
    void Checks(InputCheck& check) override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    void PresetNew() override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    bool FormCloseQuery() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void lookupName(const QString& codeEdit, const QString& nameLabel, const QString& sql, const QVariantList& values);
    void categoryPickersShown(bool shown);
    void pick(const QString& editName, const std::function<PickedRow()>& picker, const char* field);

    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, QString> m_remembered;
    bool m_service = false;
    bool m_loading = false;
};

} // namespace masterdata
