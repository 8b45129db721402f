/*
 * Builds and runs the modal dialog that enters or changes one prescription. EditRecipe creates the
 * window, Prepare fills it for its mode, btnOKClick checks and saves, and the opener's values are
 * copied out before the window is deleted. Entry and ShowEntry walk the same table of boxes and
 * fields, textBoxes, so reading and showing stay in step. The enabled state of btnOK doubles as
 * the mark of unsaved content: a change of the prescription text turns it on, a save turns it off,
 * and closeQuery asks only while it is on. Accepting, cancelling and closing the window all end in
 * done.
 */
#include "clinic/trecipe_f.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/recentinput.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"

namespace clinic {

namespace {

template <class W>
W* recipeBox(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* recipeLine(QWidget* parent, const char* name, int length)
{
    auto* e = recipeBox<QLineEdit>(parent, name);
    e->setMaxLength(length);
    return e;
}

// An editable drop-down: the items are suggestions, and other text may be typed up to length
// characters.
QComboBox* recipeDrop(QWidget* parent, const char* name, int length, const QStringList& items)
{
    auto* c = recipeBox<QComboBox>(parent, name);
    c->setEditable(true);
    // Typed text stays in the edit line and is not added to the choices.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->lineEdit()->setMaxLength(length);
    return c;
}

// A read-only box: disabled for good, in silver.
void recipeReadOnly(QWidget* w)
{
    w->setProperty("tag", -1);
    w->setEnabled(false);
    w->setStyleSheet(QStringLiteral("background-color: silver;"));
}

// Keeps the first ten characters, the length of yyyy-MM-dd, so that a value such as "yyyy-MM-dd
// hh:mm:ss" loses its time before it is parsed.
QDate recipeDateOf(const QString& text)
{
    const QDate d = TMVarsFormat::StrToDateDef(text.trimmed().left(10));
    return d;
}

} // namespace

// Creates the boxes first and lays them out afterwards from one table, whose order gives both the
// place in the grid and the tab order.
TRecipe_F::TRecipe_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRecipe_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("登记验方") : TMVarsForms::NewFormTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* back = recipeBox<QWidget>(this, "Panel1");
    auto* grid = new QGridLayout(back);
    eRecipe_Date = recipeBox<QDateEdit>(back, "eRecipe_Date");
    eRecipe_Date->setCalendarPopup(true);
    eRecipe_Date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    eFee_Type = recipeDrop(back, "eFee_Type", 20, {QStringLiteral("自费"), QStringLiteral("公费"), QStringLiteral("保险"), QStringLiteral("其它")});
    eRecipe_Sour = recipeDrop(back, "eRecipe_Sour", 100, {QStringLiteral("医院"), QStringLiteral("诊所")});
    eSick_Name = recipeLine(back, "eSick_Name", 20);
    eSick_Sex = recipeDrop(back, "eSick_Sex", 2, {QStringLiteral("男"), QStringLiteral("女")});
    eSick_Age = recipeLine(back, "eSick_Age", 3);
    // Digits only, and with the length limit at most three of them; the pattern also admits an
    // empty box.
    eSick_Age->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), eSick_Age));
    eSick_Addr = recipeLine(back, "eSick_Addr", 100);
    eSick_Tel = recipeLine(back, "eSick_Tel", 50);
    eDiag_Rlt = recipeLine(back, "eDiag_Rlt", 100);
    eSensi_His = recipeLine(back, "eSensi_His", 60);
    eRemark = recipeLine(back, "eRemark", 200);
    eDr_Man = recipeLine(back, "eDr_Man", 20);
    eAudit_Man = recipeLine(back, "eAudit_Man", 20);
    eAudit_Rlt = recipeDrop(back, "eAudit_Rlt", 60, {QStringLiteral("同意配方"), QStringLiteral("不同意配方")});
    eCreate_Man = recipeLine(back, "eCreate_Man", 20);
    eCheck_Man = recipeLine(back, "eCheck_Man", 20);
    eSend_Man = recipeLine(back, "eSend_Man", 20);
    eRecipe_No = recipeLine(back, "eRecipe_No", 15);
    ePerOut_Date = recipeLine(back, "ePerOut_Date", 10);
    eOutBase_No = recipeLine(back, "eOutBase_No", 15);
    // The program fills these three with setText, which still works on a disabled box; being
    // disabled also keeps them out of the tab chain below.
    for (QWidget* w : {static_cast<QWidget*>(eRecipe_No), static_cast<QWidget*>(ePerOut_Date),
                       static_cast<QWidget*>(eOutBase_No)})
        recipeReadOnly(w);
    eIll_Content = recipeBox<QPlainTextEdit>(back, "eIll_Content");
    eRecipe_Content = recipeBox<QPlainTextEdit>(back, "eRecipe_Content");

    // Label and box pairs, two pairs a row, in tab order.
    struct Pair {
        const char* label;
        QWidget* box;
    };
    const Pair pairs[] = {{"开方日期", eRecipe_Date}, {"费别", eFee_Type},       {"处方来源", eRecipe_Sour},
                          {"病人姓名", eSick_Name},   {"病人性别", eSick_Sex},   {"病人年龄", eSick_Age},
                          {"病人住址", eSick_Addr},   {"病人电话", eSick_Tel},   {"诊断结果", eDiag_Rlt},
                          {"过敏史", eSensi_His},     {"说明", eRemark},         {"医师姓名", eDr_Man},
                          {"审方人", eAudit_Man},     {"审方结果", eAudit_Rlt},  {"调剂员", eCreate_Man},
                          {"复核人", eCheck_Man},     {"发药员", eSend_Man},     {"处方单号", eRecipe_No},
                          {"销售日期", ePerOut_Date}, {"出库单号", eOutBase_No}};
    // Asked only now that the boxes exist: personBoxes returns the members' present values, which
    // are null until they are created.
    const QList<QLineEdit*> persons = personBoxes();
    int at = 0;
    QWidget* previous = nullptr;
    for (const Pair& p : pairs) {
        auto* label = new QLabel(QString::fromUtf8(p.label), back);
        // The label is kept in a member because Prepare shows or hides it together with its box.
        if (p.box == eRecipe_No) {
            lRecipe_No = label;
            lRecipe_No->setObjectName(QStringLiteral("lRecipe_No"));
        }
        QWidget* cell = p.box;
        // A person box is wrapped with its pick button in a cell. Only the cell goes into the
        // grid; p.box stays the line edit, so tab order and event filter still apply to the edit
        // itself.
        if (auto* person = qobject_cast<QLineEdit*>(p.box); person && persons.contains(person)) {
            cell = new QWidget(back);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            auto* pick = new QToolButton(cell);
            pick->setObjectName(person->objectName() + QStringLiteral("Btn"));
            pick->setText(QStringLiteral("..."));
            // Keeps the button out of the tab chain and leaves the cursor where it was when the
            // button is clicked.
            pick->setFocusPolicy(Qt::NoFocus);
            row->addWidget(person, 1);
            row->addWidget(pick);
            // The box's text goes to the top of its list, then the list is offered.
            connect(pick, &QToolButton::clicked, this, [person] {
                DBVar->SaveInputHis(person);
                DBVar->PickInputHis(person);
            });
        }
        // Each pair takes two of the four grid columns: the pair with at = 5 lands in row 2, its
        // label in column 2 and its box in column 3.
        grid->addWidget(label, at / 2, (at % 2) * 2);
        grid->addWidget(cell, at / 2, (at % 2) * 2 + 1);
        // Disabled boxes are skipped without moving previous on, so after the loop it still points
        // to eSend_Man, and the memos are chained to that box.
        if (previous && p.box->isEnabled())
            setTabOrder(previous, p.box);
        if (p.box->isEnabled())
            previous = p.box;
        // An editable drop-down is watched on itself and on its inner line edit, so Enter is
        // caught at either. The two memos get no filter and keep Enter for line breaks.
        p.box->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(p.box))
            c->lineEdit()->installEventFilter(this);
        ++at;
    }
    // Rounds up to the first free row: the 20 pairs fill rows 0 to 9 and give 21 / 2 = 10. An odd
    // number of pairs would not share its half-filled row with the memo.
    const int memoRow = (at + 1) / 2;
    grid->addWidget(new QLabel(QStringLiteral("病 情 主 述"), back), memoRow, 0);
    grid->addWidget(eIll_Content, memoRow, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("处 方 内 容"), back), memoRow + 1, 0);
    grid->addWidget(eRecipe_Content, memoRow + 1, 1, 1, 3);
    setTabOrder(previous, eIll_Content);
    setTabOrder(eIll_Content, eRecipe_Content);

    btnOK = new QPushButton(QStringLiteral("保存&S"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setEnabled(false);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    pOprHint = recipeBox<QLabel>(this, "pOprHint");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pOprHint, 1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(back, 1);
    root->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancelling does not bypass the question about unsaved data: reject leads to done, which
    // calls closeQuery because Saved is false.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Saved = false;
        reject();
    });
    // Text set by the program counts as well, so a new entry filled with goods lines can be saved
    // at once. Clearing the text does not disable the button; closeQuery tests for blank content
    // itself.
    connect(eRecipe_Content, &QPlainTextEdit::textChanged, this, [this] {
        if (!eRecipe_Content->toPlainText().isEmpty())
            btnOK->setEnabled(true);
    });
    TMVarsForms::SetupFormLook(this);
}

QList<QLineEdit*> TRecipe_F::personBoxes() const { return {eDr_Man, eAudit_Man, eCreate_Man, eCheck_Man, eSend_Man}; }

// Call this after construction and before the dialog is shown. Any mode but 'E' is treated as a
// new entry. In mode 'E' lines is not used, and when LoadRecipe returns false only the sales-out's
// number and date are filled.
void TRecipe_F::Prepare(QChar mode, const QString& outBaseNo, const QStringList& lines, const QString& listNo,
                        const QDate& saleDate)
{
    Mode = mode;
    Saved = false;
    ListNo = listNo.trimmed();
    eOutBase_No->setText(outBaseNo.trimmed());
    ePerOut_Date->setText(TMVarsFormat::DateToText(saleDate));
    const bool modify = mode == u'E';
    setWindowTitle(modify ? QStringLiteral("修改处方") : QStringLiteral("登记验方"));
    lRecipe_No->setVisible(modify);
    eRecipe_No->setVisible(modify);
    if (!modify) {
        // The login date steps in when the opener's sale date could not be read.
        eRecipe_Date->setDate(saleDate.isValid() ? saleDate : TMVarsFormat::LogDateValue);
        for (QComboBox* c : {eRecipe_Sour, eSick_Sex, eFee_Type, eAudit_Rlt})
            c->setCurrentIndex(0);
        eRecipe_Content->setPlainText(lines.join(QLatin1Char('\n')));
        // done stores these boxes on closing, and each new entry starts with the first name of the
        // box's list.
        for (QLineEdit* box : personBoxes())
            box->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(box)));
    } else {
        RecipeEntry e;
        if (LoadRecipe(ListNo, TDBVarUnit::CurComUnit_ID, e)) {
            // The sales-out's number and date as handed over stay in their boxes.
            e.OutBase_No = eOutBase_No->text();
            e.PerOut_Date = saleDate;
            ShowEntry(e);
        }
    }
    SetOprHint(windowTitle());
}

// The boxes that hold a column's text as typed, in tab order.
QList<std::pair<QWidget*, QString RecipeEntry::*>> TRecipe_F::textBoxes() const
{
    // Pairs each box with a pointer to its RecipeEntry member. A further plain text column needs
    // only a row here; the dates, the age and the prescription number are handled separately in
    // Entry and ShowEntry.
    return {{eFee_Type, &RecipeEntry::Fee_Type},       {eRecipe_Sour, &RecipeEntry::Recipe_Sour},
            {eSick_Name, &RecipeEntry::Sick_Name},     {eSick_Sex, &RecipeEntry::Sick_Sex},
            {eSick_Addr, &RecipeEntry::Sick_Addr},     {eSick_Tel, &RecipeEntry::Sick_Tel},
            {eDiag_Rlt, &RecipeEntry::Diag_Rlt},       {eSensi_His, &RecipeEntry::Sensi_His},
            {eRemark, &RecipeEntry::Remark},           {eDr_Man, &RecipeEntry::Dr_Man},
            {eAudit_Man, &RecipeEntry::Audit_Man},     {eAudit_Rlt, &RecipeEntry::Audit_Rlt},
            {eCreate_Man, &RecipeEntry::Create_Man},   {eCheck_Man, &RecipeEntry::Check_Man},
            {eSend_Man, &RecipeEntry::Send_Man},       {eOutBase_No, &RecipeEntry::OutBase_No},
            {eIll_Content, &RecipeEntry::Ill_Content}, {eRecipe_Content, &RecipeEntry::Recipe_Content}};
}

// Reads the boxes afresh on every call, so btnOKClick saves what they hold after CheckInput has
// tidied them.
RecipeEntry TRecipe_F::Entry() const
{
    RecipeEntry e;
    for (const auto& [box, field] : textBoxes())
        e.*field = InputBoxText(box);
    // The key of the entry comes from the current unit and ListNo, not from a box the user can
    // edit.
    e.ComUnit_ID = TDBVarUnit::CurComUnit_ID;
    e.List_No = ListNo;
    e.Recipe_No = eRecipe_No->text().trimmed();
    e.Recipe_Date = eRecipe_Date->date();
    e.PerOut_Date = recipeDateOf(ePerOut_Date->text());
    e.Sick_Age = eSick_Age->text();
    return e;
}

void TRecipe_F::ShowEntry(const RecipeEntry& e)
{
    for (const auto& [box, field] : textBoxes())
        SetInputBoxText(box, e.*field);
    eRecipe_No->setText(e.Recipe_No);
    // A date box cannot be blank, so an entry without a valid date leaves the date already shown.
    if (e.Recipe_Date.isValid())
        eRecipe_Date->setDate(e.Recipe_Date);
    ePerOut_Date->setText(TMVarsFormat::DateToText(e.PerOut_Date));
    eSick_Age->setText(TMVarsFormat::ZeroToEmpty(e.Sick_Age));
}

void TRecipe_F::SetOprHint(const QString& text) { pOprHint->setText(text); }

bool TRecipe_F::CheckInput()
{
    if (const std::optional<Fault> f = CheckRecipe(Entry())) {
        ReportFault(this, *f);
        return true;
    }
    // Written back to the box only after the check has passed; the Entry call that feeds the save
    // then picks up this text.
    eSick_Age->setText(TMVarsFormat::CheckNumText(eSick_Age->text()));
    return false;
}

bool TRecipe_F::btnOKClick()
{
    // F5 calls this method directly, so the button's state has to be tested here and not left to
    // the button.
    if (!btnOK->isEnabled())
        return false;
    // Disabled before the check, so that a second F5 or click in the meantime does nothing; a
    // refused check enables it again.
    btnOK->setEnabled(false);
    if (CheckInput()) {
        btnOK->setEnabled(true);
        return false;
    }
    // A failed save keeps 保存&S disabled until the prescription is changed again.
    const RecipeSaveResult r = SaveRecipe(Mode, Entry());
    if (!r.ok)
        return false;
    // Both are set before accept: done skips the question when Saved is true, and EditRecipe reads
    // them once the dialog has ended.
    ListNo = r.listNo;
    Saved = true;
    accept();
    return true;
}

bool TRecipe_F::closeQuery()
{
    // There is nothing to ask when the save button is off or hidden, or when the prescription
    // holds only blanks.
    if (!btnOK->isEnabled() || btnOK->isHidden() || eRecipe_Content->toPlainText().trimmed().isEmpty())
        return true;
    switch (TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"))) {
    case IDYES:
        // The save closes the dialog itself when it lands.
        btnOKClick();
        return false;
    case IDNO:
        TDBVarUnit::DocSaved = false;
        return true;
    default:
        return false;
    }
}

// The single exit of the dialog. Returning early, without calling QDialog::done, is what keeps the
// window open.
void TRecipe_F::done(int result)
{
    if (m_closing)
        return;
    if (!Saved && !closeQuery())
        return;
    // Set only after the question. Answering yes runs btnOKClick and accept, which enter done a
    // second time from inside closeQuery; a flag set earlier would make that inner call return and
    // the dialog would stay open.
    m_closing = true;
    // The person boxes remember what they hold, saved or not.
    for (QLineEdit* box : personBoxes())
        DBVar->SaveInputHis(box);
    TDBVarOpLog::CloseFuncCaption();
    QDialog::done(result);
    m_closing = false;
}

// Makes a plain Enter move to the next box. Returning true swallows the key, so neither the box
// nor the dialog acts on it.
bool TRecipe_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, which is masked out; Enter with Ctrl,
        // Shift or Alt is passed on.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QWidget* box = qobject_cast<QWidget*>(watched);
            // A drop-down's own line edit moves on as its drop-down.
            if (auto* drop = qobject_cast<QComboBox*>(box ? box->parentWidget() : nullptr))
                box = drop;
            TMVarsForms::FocusNext(box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TRecipe_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        btnOKClick();
        return;
    }
    // Enter belongs to the boxes (and the memos' line breaks), never to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void TRecipe_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Uses the title Prepare has set, which is why it waits until the window is shown; done closes
    // the caption again.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

bool EditRecipe(QChar mode, const QString& outBaseNo, const QStringList& lines, QString& listNo, const QString& date)
{
    auto* w = new TRecipe_F(FormRegistry::ownerWindow());
    w->Prepare(mode, outBaseNo, lines, listNo, recipeDateOf(date));
    FormRegistry::runModal(w);
    // Copied out before the window is deleted. Without a save this is the opener's own number,
    // trimmed.
    listNo = w->ListNo;
    const bool saved = w->Saved;
    delete w;
    return saved;
}

} // namespace clinic
