#pragma once
// TsGroupPower_F "操作员组权限": ADMIN creates, renames and deletes operator groups and ticks the
// codes each holds. A record editor over sGroup whose boxes, one per row of the rights catalogue,
// stand on the pages of pcRights; saving writes the group with its ticked codes (hidden boxes
// included) as one transaction.

#include "admin/tadmineditor.h"

class QCheckBox;
class QTabWidget;

namespace admin {

class TsGroupPower_F : public TAdminEditor {
    Q_OBJECT
public:
    explicit TsGroupPower_F(QWidget* parent = nullptr);

    // Unticks every box, then ticks the box of each code the group holds.
    Q_INVOKABLE void LoadGroupRights(const QString& groupId);
    // The codes of the ticked boxes, shown or hidden, in catalogue order.
    QStringList TickedCodes() const;
    // The box of that name ("c" + code).
    QCheckBox* box(const QString& name) const;

    void LoadRecord(const QVariantMap& record) override;

    QLineEdit* eGroup_ID = nullptr;
    QLineEdit* eGroup_Name = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnSelectNone = nullptr;
    QTabWidget* pcRights = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    bool Write(QChar mode) override;

private:
    void buildBoxes();
    void tickAll(bool tick);
};

} // namespace admin
