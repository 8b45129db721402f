/*
 * Runs a window that adds, modifies or deletes one record at a time. The mode is held in ch: '0'
 * idle, 'A' new, 'E' modify, 'D' delete. btnAddClick or enterMode enters a mode and turns saving
 * on; btnOKClick checks and writes; afterWrite then picks the next state from the declared
 * EditorOutcome, mostly through ResetToIdle. Derived windows supply the picking, checking and
 * writing through methods such as PickRecord, Checks and Write. m_watch tracks unsaved changes for
 * the cancel and close questions, so it is reset whenever the program itself has filled the
 * fields.
 */
#include "shared/editor/trecordeditor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "shared/docentry/panelfold.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/gbk.h"
#include "core/msghost.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "shared/declarations.h"
#include "shared/launchers/openedwindow.h"

namespace shared {

void DeclareEditorOutcome(const EditorOutcome& outcome)
{
    Declarations<EditorOutcome>::declare(QLatin1String(outcome.formClass), outcome);
}

QList<EditorOutcome> EditorOutcomes()
{
    QList<EditorOutcome> rows;
    for (const auto& [formClass, outcome] : Declarations<EditorOutcome>::all())
        rows << outcome;
    return rows;
}

EditorOutcome EditorOutcomeOf(const QString& formClass)
{
    if (const EditorOutcome* o = Declarations<EditorOutcome>::find(formClass))
        return *o;
    // A window without a declaration goes idle after a save, keeps its mode after a failed one,
    // and asks with Yes, No and Cancel on closing.
    return {"", "", AfterSave::Idle, AfterFailure::KeepMode, CloseQuestion::YesNoCancel};
}

namespace {

const QChar kIdle = QLatin1Char('0');

bool isEnter(const QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries KeypadModifier, so it is accepted too; Enter with
    // Shift, Ctrl or Alt is not.
    return enter && (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier);
}

// The space, and characters whose GBK form starts with the byte 161 (the full-width space and
// symbols), are not taken into a name.
bool refusedInName(const QString& typed)
{
    // Arrow and function keys bring no text and must get through.
    if (typed.isEmpty())
        return false;
    if (typed == QLatin1String(" "))
        return true;
    const QByteArray bytes = gbk::encode(typed);
    // char may be signed, where the byte 161 reads as -95, so it is cast before the comparison.
    return !bytes.isEmpty() && static_cast<unsigned char>(bytes.at(0)) == 161;
}

} // namespace

// The outcome is looked up once, here, so it has to be declared before the window is built; a
// later declaration does not reach this window.
TRecordEditor::TRecordEditor(const EditorDeclaration& declaration, QWidget* parent)
    : QWidget(parent), m_decl(declaration), m_outcome(EditorOutcomeOf(declaration.formClass))
{
    setObjectName(declaration.formClass);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    pTop = new QFrame(this);
    pTop->setObjectName(QStringLiteral("pTop"));
    SetControlTag(pTop, -1);
    auto* bar = new QHBoxLayout(pTop);
    FormBuilder top(pTop);
    pOprHint = top.make<QLabel>("pOprHint", -1);
    pOprHint->setFrameShape(QFrame::Panel);
    pOprHint->setMinimumWidth(140);
    pOprHint->setText(QStringLiteral("录入请点击新建按钮"));
    bar->addWidget(pOprHint);
    const auto button = [&](const char* name, const QString& caption) {
        QPushButton* b = top.button(name, caption);
        SetControlTag(b, -1);
        bar->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("新建&A"));
    btnModify = button("btnModify", QStringLiteral("修改&E"));
    btnDel = button("btnDel", QStringLiteral("删除&D"));
    btnOK = button("btnOK", QStringLiteral("保存&S"));
    btnCancel = button("btnCancel", QStringLiteral("取消&C"));
    btnExit = button("btnExit", QStringLiteral("返回&X"));
    btnQry = button("btnQry", QStringLiteral("查询&Q"));
    bar->addStretch();
    // Saving stays off until a mode is entered; FormCloseQuery and the F5 key both go by this
    // button's state.
    btnOK->setEnabled(false);
    outer->addWidget(pTop);

    pBack = new QWidget(this);
    pBack->setObjectName(QStringLiteral("pBack"));
    m_backGrid = new QGridLayout(pBack);
    outer->addWidget(pBack, 1);

    connect(btnAdd, &QPushButton::clicked, this, &TRecordEditor::btnAddClick);
    connect(btnModify, &QPushButton::clicked, this, &TRecordEditor::btnModifyClick);
    connect(btnDel, &QPushButton::clicked, this, &TRecordEditor::btnDelClick);
    connect(btnOK, &QPushButton::clicked, this, &TRecordEditor::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TRecordEditor::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &TRecordEditor::btnExitClick);
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQryClick(); });
}

TRecordEditor::~TRecordEditor() = default;

// Call it after the fields have been created: the filters go onto the children that exist at this
// moment, and a field added later would miss the key handling.
void TRecordEditor::FormCreate()
{
    setWindowTitle(TMVarsForms::NewFormTitle);
    TMVarsForms::SetupFormLook(this);
    EnterMovesFocus::install(this);
    // Installed after Enter-as-Tab, so it sees the keys first (the window's key preview).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    TMVarsForms::DisableControls(this, true, 0);
    // Without a first field of its own, a new record starts at the name.
    if (!m_first)
        m_first = m_name;
    m_watch.reset();
}

void TRecordEditor::setModified(bool modified)
{
    if (modified)
        m_watch.setModified();
    else
        m_watch.reset();
}

// Either edit may be null; the link is made only with both. textChanged also fires for setText, so
// loading a name fills the abbreviation just as typing does.
void TRecordEditor::setNameEdit(QLineEdit* name, QLineEdit* abbreviation)
{
    m_name = name;
    m_abbr = abbreviation;
    if (m_name && m_abbr)
        connect(m_name, &QLineEdit::textChanged, m_abbr, [this](const QString& text) { m_abbr->setText(TMVarsPinyin::PinyinCode8(text)); });
}

// ---- operations ----

void TRecordEditor::SetOprHint(const QString& word)
{
    // An empty word is what marks the idle state: it sets ch back as well as the text. With a word
    // only the text changes, and the caller sets ch.
    if (word.isEmpty()) {
        ch = kIdle;
        // A window opened for one record (新建 hidden by its opener) has no button to point to.
        pOprHint->setText(btnAdd->isHidden() ? QString() : QStringLiteral("录入请点击新建"));
    } else {
        pOprHint->setText(word + QStringLiteral("记录"));
    }
}

void TRecordEditor::SetEditButtons(bool on)
{
    btnAdd->setEnabled(on);
    btnModify->setEnabled(on);
    btnDel->setEnabled(on);
    // Turning the three mode buttons on turns saving off, but turning them off does not turn
    // saving on; the callers do that themselves once the record is ready.
    if (on)
        btnOK->setEnabled(false);
}

// True means the input was refused, the reverse of passes(); btnOKClick writes only on false.
bool TRecordEditor::CheckInput()
{
    InputCheck check;
    Checks(check);
    return !check.passes();
}

QStringList TRecordEditor::TrimmedFields() const
{
    QStringList fields;
    for (const QLineEdit* e : {m_name, m_abbr}) {
        // The field name is the object name without its first letter: "eName" gives "Name".
        if (e)
            fields << e->objectName().mid(1);
    }
    return fields;
}

// Fills the fields of pBack by name: a widget called "eUnit" gets the value of "Unit". Widgets
// with other names, and fields the record lacks, keep what they show. An empty record changes
// nothing.
void TRecordEditor::LoadRecord(const QVariantMap& record)
{
    if (record.isEmpty())
        return;
    const QStringList trimmed = TrimmedFields();
    for (QWidget* w : pBack->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.size() < 2 || name.at(0) != QLatin1Char('e'))
            continue;
        const QString field = name.mid(1);
        const QVariant value = RecordValue(record, field);
        if (!value.isValid())
            continue;
        QString text = value.toString();
        if (trimmed.contains(field, Qt::CaseInsensitive))
            text = text.trimmed();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The line edit inside an editable combo belongs to the combo, which is filled in its
            // own branch below.
            if (!qobject_cast<QComboBox*>(edit->parentWidget()))
                edit->setText(text);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setPlainText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A text not in the list gives -1 and clears the choice; an editable combo then shows
            // the text itself.
            combo->setCurrentIndex(combo->findText(text.trimmed()));
            if (combo->isEditable() && combo->currentIndex() < 0)
                combo->setEditText(text);
        }
    }
    m_watch.reset();
}

// Table and key column are joined into the text from the declaration, while the key value is
// bound. The shared:: prefix is needed because this method hides the free function of the same
// name.
QVariantMap TRecordEditor::ReadRecord(const QString& recordKey) const
{
    return shared::ReadRecord(QStringLiteral(" select * from ") + m_decl.table + QStringLiteral(" where ")
                                  + m_decl.keyColumn + QStringLiteral("=? "),
                              {recordKey});
}

// Puts in a picked value and then sends an Enter key press, so the edit's key handling runs as if
// the user had typed the value and confirmed it. sendEvent returns after delivery, so the event
// can live on the stack.
void TRecordEditor::PutPicked(QLineEdit* edit, const QString& value)
{
    if (!edit)
        return;
    edit->setText(value);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(edit, &press);
}

// ---- entering a mode ----

void TRecordEditor::btnAddClick()
{
    ch = QLatin1Char('A');
    key.clear();
    SetOprHint(QStringLiteral("新建"));
    TMVarsForms::EnableControls(this, false, 0);
    PresetNew();
    // The mode can be entered before the window is shown, when there is no focus to set.
    if (isVisible())
        TMVarsForms::SetFocusSelect(m_first, true);
    SetEditButtons(false);
    btnOK->setEnabled(true);
    // Comes last so that values from PresetNew do not count as the user's changes.
    m_watch.reset();
}

// Shared path of modify and delete: pick a record, read it, show it, then allow saving. Giving up
// the pick leaves mode, key and fields untouched. Only modify enables the fields; for delete they
// stay as the idle state left them.
void TRecordEditor::enterMode(QChar mode)
{
    QString chosen;
    const bool picked = PickRecord(mode, chosen);
    TDBVarOpLog::SetFuncCaption(windowTitle());
    if (!picked)
        return;
    key = chosen;
    const QVariantMap record = ReadRecord(key);
    if (mode == QLatin1Char('E')) {
        TMVarsForms::EnableControls(this, false, 0);
        ch = mode;
        SetOprHint(ModifyHint());
    } else {
        ch = mode;
        SetOprHint(QStringLiteral("删除"));
    }
    LoadRecord(record);
    if (mode == QLatin1Char('E')) {
        // The key field is locked again after EnableControls opened it, so the key of an existing
        // record cannot be edited here.
        if (m_keyEdit)
            TMVarsForms::DisableEdit(m_keyEdit, false);
        TMVarsForms::SetFocusSelect(m_name, true);
    }
    Loaded(mode);
    // The member refused the record and went back to idle.
    if (ch != mode)
        return;
    SetEditButtons(false);
    btnOK->setEnabled(true);
    m_watch.reset();
}

void TRecordEditor::btnModifyClick() { enterMode(QLatin1Char('E')); }

void TRecordEditor::btnDelClick() { enterMode(QLatin1Char('D')); }

// ---- save, cancel, idle ----

void TRecordEditor::btnOKClick()
{
    // Messages and writes can let further events in, so a second click or F5 during a save is
    // dropped until the first has finished.
    if (m_saving)
        return;
    m_saving = true;
    // Kept in a local because ResetToIdle clears ch, while afterWrite still needs the mode that
    // was saved.
    const QChar mode = ch;
    if (mode == QLatin1Char('D')) {
        if (!DeleteRefused()) {
            if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) == IDYES)
                afterWrite(mode, Write(mode));
            else
                ResetToIdle(true);
        }
    } else if (mode == QLatin1Char('A') || mode == QLatin1Char('E')) {
        if (!CheckInput())
            afterWrite(mode, Write(mode));
    } else {
        ResetToIdle(true);
    }
    m_saving = false;
}

// Written is told of success and failure alike, before the state changes, so it still finds key
// and ch as they were unless Write changed them.
void TRecordEditor::afterWrite(QChar mode, bool ok)
{
    Written(mode, ok);
    if (ok) {
        TDBVarUnit::DocSaved = true;
        if (m_outcome.afterSave == AfterSave::NewAgainOrClose && mode == QLatin1Char('E')) {
            // Going idle first disables the save button, so FormCloseQuery lets close() pass
            // without asking about unsaved data.
            ResetToIdle(false);
            close();
        } else if (m_outcome.afterSave == AfterSave::NewAgainOrClose && mode == QLatin1Char('A')) {
            // After a new record the window goes through idle, which clears the key, and straight
            // into the next new one. A delete falls to the plain reset below.
            ResetToIdle(true);
            btnAddClick();
        } else {
            ResetToIdle(true);
        }
        return;
    }
    switch (m_outcome.afterFailure) {
    // On failure Idle gives up the mode. The other two keep the mode and the typed data and differ
    // only in whether saving can be tried again at once.
    case AfterFailure::Idle:
        ResetToIdle(true);
        break;
    case AfterFailure::KeepMode:
        btnOK->setEnabled(false);
        break;
    case AfterFailure::KeepModeSaveEnabled:
        btnOK->setEnabled(true);
        break;
    }
}

void TRecordEditor::ResetToIdle(bool focusAdd)
{
    TMVarsForms::DisableControls(this, true, 0);
    // The buttons come back before the focus is set, because a disabled button cannot take it. key
    // is already empty and ch already '0' when Idled runs.
    SetEditButtons(true);
    if (focusAdd)
        TMVarsForms::SetFocusSelect(btnAdd, false);
    SetOprHint(QString());
    key.clear();
    Idled();
    m_watch.reset();
}

void TRecordEditor::btnCancelClick()
{
    const bool typed = m_name && !m_name->text().isEmpty();
    // Asks only when the outcome wants it, a name is there, saving is on and something changed. A
    // true answer from AskAbandon stays in the mode.
    if (m_outcome.cancelAsks && typed && btnOK->isEnabled() && isModified() && TMVarsMsg::AskAbandon(ch))
        return;
    ResetToIdle(false);
}

void TRecordEditor::btnExitClick() { close(); }

// ---- keys ----

bool TRecordEditor::nameKey(QKeyEvent* event)
{
    // Enter on an empty name is swallowed and the focus stays. Otherwise it goes to m_nameNext if
    // that can take it, else to the next control.
    if (isEnter(event)) {
        if (!m_name->text().trimmed().isEmpty()) {
            if (m_nameNext && m_nameNext->isEnabled() && m_nameNext->isVisible())
                m_nameNext->setFocus(Qt::TabFocusReason);
            else
                TMVarsForms::FocusNext(m_name);
        }
        return true;
    }
    return refusedInName(event->text());
}

bool TRecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // F5 and Escape are consumed even when their button is off, so no field or parent window acts
    // on them. They are tested before the name field's own rules.
    if (key->key() == Qt::Key_F5) {
        if (btnOK->isEnabled())
            btnOKClick();
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        if (btnCancel->isEnabled() && btnCancel->isVisible())
            btnCancel->click();
        return true;
    }
    if (watched == m_name)
        return nameKey(key);
    if (watched == m_last && m_last && isEnter(key)) {
        btnOK->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- window events ----

bool TRecordEditor::FormCloseQuery()
{
    // isHidden() is true only for a button hidden explicitly, whereas isVisible() would also be
    // false while the window itself is not shown.
    const bool saveOn = btnOK->isEnabled() && !btnOK->isHidden();
    switch (m_outcome.closeQuestion) {
    case CloseQuestion::None:
    case CloseQuestion::Own:
        return true;
    case CloseQuestion::YesNoCancel: {
        if (!saveOn || !m_name || m_name->text().isEmpty() || !isModified())
            return true;
        const int answer = TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"));
        if (answer == IDYES) {
            // This close is refused even after a good save; what follows is up to afterWrite. If
            // the save fails, the input is still there.
            btnOKClick();
            return false;
        }
        if (answer == IDNO) {
            TDBVarUnit::DocSaved = false;
            return true;
        }
        return false;
    }
    case CloseQuestion::YesNo:
        if (!saveOn || !isModified())
            return true;
        if (TMVarsMsg::AskYesNo(QStringLiteral("数据尚未保存，要保存吗？")) == IDYES) {
            btnOKClick();
            return false;
        }
        TDBVarUnit::DocSaved = false;
        return true;
    }
    return true;
}

void TRecordEditor::closeEvent(QCloseEvent* event)
{
    // Asking and signing off happen once: after an accepted close, further close events go
    // straight to QWidget.
    if (!m_closed) {
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        m_closed = true;
        TDBVarOpLog::CloseFuncCaption();
        const QString openKey = property("openKey").toString();
        if (!openKey.isEmpty())
            TMVarsForms::RemoveOpenForm(openKey);
    }
    QWidget::closeEvent(event);
}

namespace {

// A window too tall for its screen shows its fields side by side: first the editor's own, then
// those of its pages.
void fitFieldsToScreen(QWidget* window, QGridLayout* fields)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A screen with 1080 usable pixels leaves 1040 for the window's content.
    const int room = screen->availableGeometry().height() - 40;  // the title bar and the frame
    const auto tooTall = [&] { return window->sizeHint().height() > room; };
    const auto fold = [window](QGridLayout* grid) {
        // Half of the shown rows, rounded up: 9 rows give (9 + 1) / 2 = 5, so an odd row stays in
        // the first half.
        FoldFieldRows(grid, 0, 3, (ShownFieldRows(grid, 0, 3) + 1) / 2);
        // The layouts above keep the sizes they asked of the widgets before.
        for (QWidget* w = grid->parentWidget(); w && w != window; w = w->parentWidget())
            w->updateGeometry();
        if (window->layout())
            window->layout()->invalidate();
    };
    if (!tooTall())
        return;
    fold(fields);
    if (!tooTall())
        return;
    // The pages are folded only if folding the editor's own fields was not enough, and then every
    // page with a grid, since no height is measured in between.
    for (QTabWidget* book : fields->parentWidget()->findChildren<QTabWidget*>())
        for (int i = 0; i < book->count(); ++i)
            if (auto* grid = qobject_cast<QGridLayout*>(book->widget(i)->layout()))
                fold(grid);
}

} // namespace

bool TRecordEditor::event(QEvent* event)
{
    // Polished once the member and its opener have set up the fields (and which of them show), and
    // before the window is sized.
    if (event->type() == QEvent::Polish && !m_fitted) {
        m_fitted = true;
        fitFieldsToScreen(this, m_backGrid);
    }
    return QWidget::event(event);
}

void TRecordEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What the opener put in before the window appeared is the record as loaded.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_watch.reset();
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TRecordEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Several editors can be open at once, so the one that becomes active puts its own caption
    // back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TDBVarOpLog::SetFuncCaption(windowTitle());
}

} // namespace shared
