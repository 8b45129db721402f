#pragma once
// TInsiderQry_F: member management ("会员管理"), the unit's customers with their member cards, where
// cards are created, topped up, renumbered, disabled and enabled and members modified or deleted.
// Company units stored as customers are listed only by "显示所有记录".

#include "shared/query/tqueryform.h"

class QPushButton;

namespace sales {

class TInsiderQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TInsiderQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    // "禁用&S" while the focused card is usable, else "启用&Y".
    void UpdateStopCaption();
    // The field list's labels in the colours of their kinds (red the code tables of the member's
    // profile, blue names and types, green dates, purple abbreviations).
    void ColourFieldLabels();

    QPushButton* btnScoreQry = nullptr;
    QPushButton* btnBuyHis = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnInCash = nullptr;
    QPushButton* btnChange = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnCardInAmtQry = nullptr;

protected:
    void ApplyFieldVisibility() override;
    void RowsDeleted(shared::QueryCommand::Needs needs) override;

private:
    bool deleteMember();
    bool openCardDialog(const char* formClass, const QString& caption, const QString& keyField);
    bool switchCardStatus();
    void showTopUps();
    void showPoints();
    // Reads the list again and focuses the row whose field holds value.
    void readAgainAt(const QString& field, const QString& value);

    QString m_afterDelete;  // the customer focused after a delete
};

} // namespace sales
