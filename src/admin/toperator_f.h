#pragma once
// TOperator_F "操作员设置": ADMIN keeps the operators who may log in (ID, name, password, group).
// A record editor over sOperator with the list of operators below; the super user ADMIN is never
// created, changed or deleted here. The password boxes are empty whenever a record is shown: an
// empty box keeps the stored password.

#include "admin/tadmineditor.h"

class QMenu;
class TDataGrid;

namespace admin {

struct OperatorInput;

class TOperator_F : public TAdminEditor {
    Q_OBJECT
public:
    explicit TOperator_F(QWidget* parent = nullptr);

    // Reopens the list, on the operator of that ID when given.
    Q_INVOKABLE void RefreshList(const QString& focusId = QString());
    // The list's focused operator into the boxes, while browsing.
    void LoadFocused();
    OperatorInput input() const;

    void LoadRecord(const QVariantMap& record) override;
    QVariantMap ReadRecord(const QString& recordKey) const override;

    // "操作员组权限&G": the group window, modal, captioned "操作员组".
    void btnGroupClick();
    // The pick buttons of the ID (a staff member) and of the group.
    void PickStaffClick();
    void PickGroupClick();
    // The list menu's export and list print (rights C3 and C1).
    void SaveExcel();
    void PrintList();

    QLineEdit* eOperator_ID = nullptr;
    QLineEdit* eOperator_Name = nullptr;
    QLineEdit* epassword1 = nullptr;
    QLineEdit* epassword2 = nullptr;
    QLineEdit* eGroup_ID = nullptr;
    QLineEdit* eGroup_Name = nullptr;
    QPushButton* btnGroup = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* pmdxGrid = nullptr;

protected:
    void Checks(InputCheck& check) override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBoxes();
    void buildList();
    void buildMenu();
    QLineEdit* boxOf(int box) const;

    QString m_savedId;
};

} // namespace admin
