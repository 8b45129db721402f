#pragma once
// TCodeIn_F: the code-table editor, one member of the record editor driven by the table of code
// tables (masterdata::CodeTables()): what a table shows, lists, suggests, checks and writes comes
// from its row and the rules of masterdata/codetables.h. Always modal: an opener sets the limits
// and the extra controls, then calls ShowCodeTable or ShowCodeTableMode.

#include <QVariantMap>

#include "masterdata/codetables.h"
#include "shared/editor/trecordeditor.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TDataGrid;

class TCodeIn_F : public shared::TRecordEditor {
    Q_OBJECT
    Q_PROPERTY(QString ParentFilter MEMBER ParentFilter)
public:
    explicit TCodeIn_F(QWidget* parent = nullptr);

    QString CodeTable;
    QString CodeTitle;
    QString IDField;
    QString NameField;
    QString ParentFilter;  // the opener's condition on the parent codes, values quoted

    // Stores table and title, sets the table up, starts a new entry and shows the window modally.
    Q_INVOKABLE void ShowCodeTable(const QString& table, const QString& title);
    // Mode 'A': a new entry only; 'E': the code's entry modified; else browse. Shown modally.
    Q_INVOKABLE void ShowCodeTableMode(const QString& mode, const QString& code, const QString& title,
                                       const QString& table);
    void SetupCodeTable();
    void SuggestNextCode();
    void AllowTypedCode();
    // The list's current row into the controls.
    void LoadRecord(const QVariantMap& record) override;

    const masterdata::CodeTableDef* table() const { return m_def; }
    masterdata::CodeEntry entry() const;

    TDataGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NShowAllCol = nullptr;
    QAction* NChangeCodeID = nullptr;
    QLineEdit* eCode_ID = nullptr;
    QLineEdit* eCode_Name = nullptr;
    QLineEdit* eMaterial_BigType = nullptr;
    QToolButton* btnBigType = nullptr;
    QLabel* eMaterialBigType_Name = nullptr;
    QLineEdit* eMidType_ID = nullptr;
    QToolButton* btnMidType = nullptr;
    QLabel* eMidType_Name = nullptr;
    QLineEdit* eCom_Abbr = nullptr;
    QLineEdit* eCAbbr = nullptr;
    QComboBox* eClientType_IsDE = nullptr;
    QCheckBox* cbNo_Agio = nullptr;
    QPushButton* btnUpdateAbbr = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    QVariantMap ReadRecord(const QString& recordKey) const override;
    void Loaded(QChar mode) override;
    bool Write(QChar mode) override;
    void Written(QChar mode, bool ok) override;
    void Idled() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    masterdata::CodeContext context() const;
    QVariantMap currentRow() const;
    void deleteCurrent();
    void locate();
    void showModally();
    void changeCode();
    void updateAbbreviations();
    void showAllColumns();

    const masterdata::CodeTableDef* m_def = nullptr;
    QVariantMap m_row;
};
