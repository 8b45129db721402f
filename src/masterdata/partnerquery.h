#pragma once
// What the customer and supplier queries share on top of the query form: the warning panel (days
// and query in place of the condition panel), the row commands that modify, audit and delete a
// partner of the current unit and switch its code status, the recomputed abbreviations of the
// unit's partners, and the relocation of the list on a partner after a change.

#include <QList>
#include <QString>

#include "core/tsyspara.h"
#include "shared/query/tqueryform.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace masterdata {

struct PartnerQueryKind {
    QString table;       // aClient, cSupplierCom
    QString keyField;    // Client_ID, SupplierCom_ID
    QString nameField;
    QString abbrField;   // C_Abbr, S_Abbr
    QString editRight;   // BA, BB
    QString auditRight;  // XL, XK
    QString partnerWord; // 客户, 供应商
};

// A warning mode: its caption, the date field that WarnDateFilterSql reads, and where its days are
// kept ("APara.ini" [LocalPara] key, system parameter).
struct PartnerWarning {
    QString caption;
    QString field;
    QString paraKey;
    QString TSysPara::*days;
};

class TPartnerQuery : public shared::TQueryForm {
    Q_OBJECT
public:
    TPartnerQuery(const shared::QueryDeclaration& declaration, const PartnerQueryKind& kind,
                  const QList<PartnerWarning>& warnings, QWidget* parent = nullptr);

    // The warning of the window's caption; nullptr in the plain query.
    const PartnerWarning* warning() const;
    QString warningFilter() const { return m_warningFilter; }

    // The row commands (nothing on an empty or closed result).
    void btnEditClick();
    void btnAuditClick();
    void btnDelClick();
    void NSetCodeStatusClick();
    void UpdateAbbreviations();
    void btnSetAuditStateClick();
    // "查询&Q" of the warning panel: the days stored, the warning filter set, the query run.
    void btnOKClick();

    // The focused row (the first when none is focused); -1 without rows.
    int currentRow() const;
    QString currentText(const QString& field) const;
    // Focuses the row of the partner; false when it is not listed.
    bool locatePartner(const QString& id);

    QFrame* pWarn = nullptr;
    QSpinBox* eMaxDays = nullptr;
    QLabel* lBirth_Cal = nullptr;
    QComboBox* eBirth_Cal = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    shared::SqlTerm FixedFilters() const override;
    // The editor in a mode, through the launcher; the list reopened on the partner after a save.
    virtual void OpenEditor(QChar mode, const QString& id, const QString& condition) = 0;
    // The member's refusals of a delete, after the rights check (true: refused, message shown).
    virtual bool DeleteRefused(int row) = 0;
    // "修改&E", "审核&U", "删除&D" and "刷新审核状态" on the command row.
    void addPartnerCommands();
    // After FormCreate: the list sorted by the key with the record count under the names, and the
    // rows never given an audit state (when audits are required) or a code state given one.
    void FinishPartnerSetUp(bool mustAudit, const QString& auditField);
    // The named buttons and grid menu items enabled exactly when the result has rows.
    void enableOnRows(std::initializer_list<const char*> names);
    // A grid menu item of the member, before the family's items.
    QAction* addMenuItem(const char* name, const QString& caption, std::function<void()> run);
    // Before a warning query runs (birthday set-up of the customers).
    virtual void BeforeWarningQuery() {}
    virtual void AfterWarningQuery() {}
    const PartnerQueryKind& kind() const { return m_kind; }
    QString unitCondition() const;

private:
    void editAs(QChar mode, const QString& right);
    void reopenOn(const QString& id);

    PartnerQueryKind m_kind;
    QList<PartnerWarning> m_warnings;
    QString m_warningFilter;
    QAction* m_firstFamilyItem = nullptr;
};

} // namespace masterdata
