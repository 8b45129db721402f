#pragma once
// TRecordEditor: the window in which one master-data record is created, modified or deleted. A
// member declares its record (table, key column), builds its input controls on pBack with a
// FormBuilder, names its main name edit (and the abbreviation that follows it), its key edit and
// its last edit, lists its checks, and writes its record; the base keeps the mode, the hint, the
// buttons, the keys, Cancel, the close question and what follows a save, the latter by the
// outcome row its library declared (DeclareEditorOutcome).
//
//     class TStuff_F : public shared::TRecordEditor {
//     public:
//         explicit TStuff_F(QWidget* parent = nullptr)
//             : TRecordEditor({QStringLiteral("TStuff_F"), QStringLiteral("aStuff"), QStringLiteral("Stuff_ID")}, parent)
//         {
//             FormBuilder b(pBack, backGrid());
//             eStuff_Name = b.lineEdit("eStuff_Name", QStringLiteral("员工姓名"), 0, 10);
//             ...
//             setNameEdit(eStuff_Name, eStuff_Abbr);
//             FormCreate();
//         }
//     protected:
//         void Checks(InputCheck& c) override { c.required(eStuff_Name, QStringLiteral("员工姓名")); }
//         bool Write(QChar mode) override;
//     };
//
// Modes (ch): 'A' new, 'E' modify the loaded record, 'D' delete it, '0' idle. Input controls carry
// tag 0 and follow the mode (TMVars::EnableControls / DisableControls); the button bar, the hint
// and controls a member switches by hand carry tag -1.
//
// Openers set the property OpenMode ("E" before a record is loaded), call SetOprHint and
// LoadRecord (a record as field name -> value) through the meta-object, and press the buttons.

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "core/form/modifiedwatch.h"

class InputCheck;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shared {

// What follows a successful save.
enum class AfterSave {
    Idle,             // back to idle
    NewAgainOrClose,  // new: idle, then a fresh new record; modify: DocSaved and the window closes
};

// What follows a failed statement (the failure was shown by the executor).
enum class AfterFailure {
    Idle,                 // back to idle
    KeepMode,             // mode and input kept, Save stays disabled
    KeepModeSaveEnabled,  // mode and input kept, Save enabled for another try
};

// The question when the window closes.
enum class CloseQuestion {
    None,
    YesNoCancel,  // with Save enabled and a name typed: Yes saves and stays, No closes, Cancel stays
    YesNo,        // whenever Save is enabled: Yes saves and stays, No closes
    Own,          // the member's FormCloseQuery
};

// One member's row of the outcome table.
struct EditorOutcome {
    const char* formClass;
    const char* table;
    AfterSave afterSave;
    AfterFailure afterFailure;
    CloseQuestion closeQuestion;
    bool cancelAsks = true;  // Cancel asks before dropping a typed name
};

// A member's row is declared by its library in its registerX() (shared/declarations.h); the
// editor takes the row of its class when it is made.
void DeclareEditorOutcome(const EditorOutcome& outcome);
// Every declared row, in the order declared.
QList<EditorOutcome> EditorOutcomes();
// The row of the class; a class without a row gets Idle / KeepMode / YesNoCancel.
EditorOutcome EditorOutcomeOf(const QString& formClass);

// What a member declares about its record.
struct EditorDeclaration {
    QString formClass;  // the class name: objectName and the declared outcome row
    QString table;      // the record's table
    QString keyColumn;  // the column the loaded record is read by
};

class TRecordEditor : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
public:
    explicit TRecordEditor(const EditorDeclaration& declaration, QWidget* parent = nullptr);
    ~TRecordEditor() override;

    const EditorDeclaration& declaration() const { return m_decl; }
    const EditorOutcome& outcome() const { return m_outcome; }

    QChar ch = QLatin1Char('0');  // the mode
    QString key;                  // key of the loaded record

    QString openMode() const { return QString(ch); }
    void setOpenMode(const QString& mode) { ch = mode.isEmpty() ? QLatin1Char('0') : mode.at(0); }

    // ---- the family's operations ----
    // A word ("新建", "修改", "删除"): the hint becomes word + "记录"; empty: mode '0' and the idle hint.
    Q_INVOKABLE virtual void SetOprHint(const QString& word);
    // Add, Modify and Delete enabled as on; on also disables Save (which only entering a mode enables).
    void SetEditButtons(bool on);
    // Runs the member's checks; true when the input is refused (message shown, focus on the field).
    bool CheckInput();
    // The record into the controls named "e" + field name (texts trimmed at the ends the member
    // asks for); the member's own fields after. Nothing for an empty record.
    Q_INVOKABLE virtual void LoadRecord(const QVariantMap& record);
    // The record of the key as LoadRecord takes it (empty when there is none or the read failed).
    virtual QVariantMap ReadRecord(const QString& recordKey) const;

    // ---- handlers ----
    void btnAddClick();
    void btnModifyClick();
    void btnDelClick();
    void btnOKClick();
    void btnCancelClick();
    void btnExitClick();
    virtual void btnQryClick() {}

    // Back to idle: inputs disabled and emptied, Add/Modify/Delete on, Save off, hint reset.
    void ResetToIdle(bool focusAdd);
    // A chosen value put into a lookup edit, then Enter sent to it so that its Enter handling moves on.
    static void PutPicked(QLineEdit* edit, const QString& value);
    // Whether the input changed since the record was loaded, saved or started new; Cancel and the
    // close question ask only then. setModified(false) takes the input as it is now as unchanged.
    bool isModified() const { return m_watch.isModified(); }
    void setModified(bool modified);

    // ---- controls ----
    QFrame* pTop = nullptr;  // the button bar
    QLabel* pOprHint = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnModify = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnQry = nullptr;
    QWidget* pBack = nullptr;  // the input controls

    QLineEdit* nameEdit() const { return m_name; }

protected:
    // The grid of pBack that a member's FormBuilder fills.
    QGridLayout* backGrid() const { return m_backGrid; }
    // The main name edit (keys, Cancel and close questions) and the abbreviation that follows it.
    void setNameEdit(QLineEdit* name, QLineEdit* abbreviation = nullptr);
    // The key edit, disabled while a record is modified.
    void setKeyEdit(QLineEdit* edit) { m_keyEdit = edit; }
    // Enter here focuses Save instead of moving on.
    void setLastEdit(QWidget* edit) { m_last = edit; }
    // The control a new record starts in (default: the name edit).
    void setFirstEdit(QWidget* edit) { m_first = edit; }
    // Where Enter in a filled name goes (default: the next control in tab order).
    void setNameNext(QWidget* next) { m_nameNext = next; }
    void setOutcome(const EditorOutcome& outcome) { m_outcome = outcome; }
    ModifiedWatch& modifiedWatch() { return m_watch; }

    // Set-up after the member has made its controls; the member's constructor calls it last.
    void FormCreate();

    // ---- the member's part ----
    // The checks in screen order (the table of the member's input rules).
    virtual void Checks(InputCheck& check) = 0;
    // Defaults of a new record (next key, default codes); inputs are enabled already.
    virtual void PresetNew() {}
    // Chooses the record for Modify ('E') or Delete ('D'); false when nothing was chosen.
    virtual bool PickRecord(QChar mode, QString& recordKey) = 0;
    // The hint word of Modify.
    virtual QString ModifyHint() const { return QStringLiteral("修改"); }
    // After a record was loaded for modify or delete; a member that refuses the record sets the
    // mode back to '0' here (SetOprHint with no word) and the mode ends, the record still shown.
    virtual void Loaded(QChar /*mode*/) {}
    // The delete guard: true (after its message) when the record may not be deleted; the window
    // stays in delete mode.
    virtual bool DeleteRefused() { return false; }
    // Writes the record in mode 'A', 'E' or 'D' as one save; false after the failure was shown.
    virtual bool Write(QChar mode) = 0;
    // After Write, whether or not it succeeded, before the outcome is applied.
    virtual void Written(QChar /*mode*/, bool /*ok*/) {}
    // After every return to idle.
    virtual void Idled() {}
    // The close question; false keeps the window open.
    virtual bool FormCloseQuery();
    // Fields LoadRecord trims (the name and abbreviation by default).
    virtual QStringList TrimmedFields() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void enterMode(QChar mode);
    bool nameKey(QKeyEvent* event);
    void afterWrite(QChar mode, bool ok);

    EditorDeclaration m_decl;
    EditorOutcome m_outcome;
    QGridLayout* m_backGrid = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_abbr = nullptr;
    QLineEdit* m_keyEdit = nullptr;
    QWidget* m_last = nullptr;
    QWidget* m_first = nullptr;
    QWidget* m_nameNext = nullptr;
    bool m_saving = false;
    bool m_closed = false;
    bool m_shownOnce = false;
    bool m_fitted = false;
    ModifiedWatch m_watch{this};
};

} // namespace shared
