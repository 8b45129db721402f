/*
 * Two dialogs let the user pick one text from a list, and two functions read and write such lists
 * as files with one entry per line. Both dialogs hand the pick over in the first field of the
 * global CodeResult: the selected entry on OK, Enter or a double click, and an empty text on
 * cancel. The list's delegate asks the dialog's static ItemLook for each entry's weight and
 * colour. The second dialog adds a search field that moves the selection, and an editor for the
 * list's file, after which the list is read again. Key presses reach both through event filters,
 * ahead of the widgets themselves.
 */
#include "core/listchooser.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/tmemoedit_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"

namespace {

void setChoice(const QString& value)
{
    // Index 0 does not exist in an empty list, so the field is appended then. Further fields keep
    // their values.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(value);
    else
        CodeResult.crFields[0] = value;
}

QString selectedEntry(const QListWidget* list)
{
    // A list can have a current item that is not selected; that counts as no choice.
    const QListWidgetItem* it = list->currentItem();
    return it && it->isSelected() ? it->text() : QString();
}

class ChooserDelegate : public QStyledItemDelegate {
public:
    ChooserDelegate(QObject* owner, ListItemLook (*look)(const QString&), int height)
        : QStyledItemDelegate(owner), m_look(look), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base supplies the width, and the height is the one given to the constructor,
        // whatever the font.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const ListItemLook look = m_look(index.data().toString());
        option->font.setBold(look.bold);
        if (look.color.isValid()) {
            // Both roles are set because a selected entry is drawn with HighlightedText; the
            // lighter shade keeps the colour recognisable on the highlight.
            option->palette.setColor(QPalette::Text, look.color);
            option->palette.setColor(QPalette::HighlightedText, look.color.lighter(180));
        }
        option->rect.adjust(1, 1, 0, 0);  // one pixel in from the left and the top
    }

private:
    ListItemLook (*m_look)(const QString&);
    int m_height;
};

QFrame* topPanel(QWidget* owner)
{
    auto* panel = new QFrame(owner);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Without this a child widget does not fill its background, and the palette colour set below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // silver
    panel->setPalette(pal);
    return panel;
}

QPushButton* button(QWidget* owner, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then click one
    // of them. Here Enter is handled by the event filters.
    b->setAutoDefault(false);
    return b;
}

QListWidget* chooserList(QWidget* owner, ListItemLook (*look)(const QString&), int itemHeight)
{
    auto* list = new QListWidget(owner);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setItemDelegate(new ChooserDelegate(list, look, itemHeight));
    // Lets the view measure one item for all, which holds because the delegate gives them the same
    // height.
    list->setUniformItemSizes(true);
    return list;
}

// The keys that the search field passes on to the list.
bool isMoveKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
           key == Qt::Key_Home || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// A file that cannot be read gives an empty list, just as an empty file does.
QStringList ReadListFile(const QString& fileName)
{
    QString text;
    if (!TMVarsFiles::ReadTextFile(fileName, text))
        return {};
    QStringList entries = text.split(QLatin1Char('\n'));
    // Blank lines are no entries, nor is the empty piece after a final line break: "a\n\nb\n"
    // gives "a" and "b".
    entries.removeAll(QString());
    return entries;
}

bool WriteListFile(const QStringList& entries, const QString& fileName)
{
    if (entries.isEmpty()) {  // an empty list is an empty file, not one blank line
        QFile f(fileName);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    return TMVarsFiles::WriteTextFile(entries.join(QLatin1Char('\n')), fileName);
}

// ---- TcListBox_F ----

TcListBox_F::TcListBox_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cListBox_F"));
    // The dialog deletes itself once closed, so it has to be created with new, and the pick is
    // taken from CodeResult, not from the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("请选择..."));
    // CustomizeWindowHint drops the default title bar buttons, so there is a title but no close
    // button. Esc still arrives at reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(219, 232);

    QFrame* panel = topPanel(this);
    btnOK = button(panel, "btnOK", QStringLiteral("确定&O"));
    btnCancel = button(panel, "btnCancel", QStringLiteral("取消&C"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    row->addStretch();

    ListBox1 = chooserList(this, &TcListBox_F::ItemLook, 14);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(panel);
    lay->addWidget(ListBox1, 1);

    connect(btnOK, &QPushButton::clicked, this, &TcListBox_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TcListBox_F::btnCancelClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TcListBox_F::btnOKClick);
    // The filter gets Enter before the list does.
    ListBox1->installEventFilter(this);

    TMVarsForms::SetupFormLook(this);
    CenterOnScreen(this);
}

ListItemLook TcListBox_F::ItemLook(const QString& entry)
{
    // The first match decides: an entry containing both words is blue.
    if (entry.contains(QStringLiteral("名称")))
        return {true, QColor(Qt::blue)};
    if (entry.contains(QStringLiteral("日期")))
        return {true, QColor(Qt::darkGreen)};
    return {};
}

void TcListBox_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A row chosen before the dialog is shown is kept; otherwise the first is selected, so that
    // Enter has something to pick.
    if (ListBox1->count() > 0 && !ListBox1->currentItem())
        ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

void TcListBox_F::btnOKClick()
{
    // Stored before accept(), so the pick is in place when the caller goes on.
    setChoice(selectedEntry(ListBox1));
    accept();
}

void TcListBox_F::btnCancelClick()
{
    setChoice(QString());
    // The base class is named on purpose: the overridden reject() calls this method, and a plain
    // call would recurse without end.
    QDialog::reject();
}

// Esc comes in here, so it empties the choice just as the button does.
void TcListBox_F::reject() { btnCancelClick(); }

bool TcListBox_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress &&
        isEnter(static_cast<QKeyEvent*>(event)->key())) {
        btnOKClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- TcListEdit_F ----

TcListEdit_F::TcListEdit_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cListEdit_F"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(313, 342);

    QFrame* panel = topPanel(this);
    btnOK = button(panel, "btnOK", QStringLiteral("确定&O"));
    btnCancel = button(panel, "btnCancel", QStringLiteral("取消 ESC"));
    eSearch = new QLineEdit(panel);
    eSearch->setObjectName(QStringLiteral("eSearch"));
    btnEdit = button(panel, "btnEdit", QStringLiteral("编辑&E"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    row->addWidget(eSearch, 1);
    row->addWidget(btnEdit);

    ListBox1 = chooserList(this, &TcListEdit_F::ItemLook, 18);
    pHint = new QLabel(QStringLiteral("第一次需要录入，以后自动记忆就可选择"), this);
    pHint->setObjectName(QStringLiteral("pHint"));
    pHint->setFrameShape(QFrame::Panel);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(panel);
    lay->addWidget(ListBox1, 1);
    lay->addWidget(pHint);

    connect(btnOK, &QPushButton::clicked, this, &TcListEdit_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TcListEdit_F::btnCancelClick);
    connect(btnEdit, &QPushButton::clicked, this, &TcListEdit_F::btnEditClick);
    connect(eSearch, &QLineEdit::textChanged, this, &TcListEdit_F::eSearchChange);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TcListEdit_F::btnOKClick);
    // The search field and the list share one filter, which tells them apart by the watched
    // object.
    eSearch->installEventFilter(this);
    ListBox1->installEventFilter(this);

    TMVarsForms::SetupFormLook(this);
    CenterOnScreen(this);
}

ListItemLook TcListEdit_F::ItemLook(const QString& e)
{
    // has() finds a word anywhere in the entry, while is() wants the whole entry to equal it. The
    // tests run red, blue, green and the first hit decides, so an entry with both 门牌 and 日期 is
    // blue.
    auto has = [&e](const char16_t* word) { return e.contains(QString::fromUtf16(word)); };
    auto is = [&e](const char16_t* word) { return e == QString::fromUtf16(word); };
    if (has(u"音码") || is(u"房屋用途") || is(u"产别"))
        return {true, QColor(Qt::red)};
    if (has(u"门牌") || has(u"胡同") || is(u"地址"))
        return {true, QColor(Qt::blue)};
    if (has(u"日期") || has(u"地区") || has(u"结构形式") || is(u"租别"))
        return {true, QColor(Qt::darkGreen)};
    return {};
}

void TcListEdit_F::eSearchChange(const QString& text)
{
    // Clearing the search field leaves the selection where it was.
    if (text.isEmpty())
        return;
    int found = -1;
    // A whole-entry match without regard to case goes before a partial one. With "AB1" and "ab" in
    // the list, "AB" selects "ab" although "AB1" comes first.
    for (int i = 0; i < ListBox1->count() && found < 0; ++i)
        if (ListBox1->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    // Runs only when the first pass found nothing, and minds the case: "b" does not find "AB".
    // Without a hit the current row stays.
    for (int i = 0; i < ListBox1->count() && found < 0; ++i)
        if (ListBox1->item(i)->text().contains(text))
            found = i;
    if (found >= 0)
        ListBox1->setCurrentRow(found);
}

void TcListEdit_F::btnOKClick()
{
    // The pick is the selected entry, not the typed text. With nothing selected it is empty, and
    // the dialog is accepted all the same.
    setChoice(selectedEntry(ListBox1));
    accept();
}

void TcListEdit_F::btnCancelClick()
{
    setChoice(QString());
    QDialog::reject();
}

// Closing the window or pressing Esc ends up here and empties the choice too.
void TcListEdit_F::reject() { btnCancelClick(); }

void TcListEdit_F::btnEditClick()
{
    TMemoEdit_F editor(this);
    editor.setWindowTitle(QStringLiteral("编辑..."));
    // LoadFile() takes no name, so this has to be set before it is called.
    editor.FileName = ListFile;
    editor.LoadFile();
    editor.exec();
    // Without a save the list and its selection stay untouched.
    if (!editor.Saved)
        return;
    ListBox1->clear();
    // Read back from the file, so blank lines typed in the editor do not become entries.
    ListBox1->addItems(ReadListFile(ListFile));
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

bool TcListEdit_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == eSearch) {
        // These keys move the list's selection while the focus stays in the search field. They are
        // consumed even when the list is empty, so Home and End do not move the text cursor.
        if (isMoveKey(key->key())) {
            if (ListBox1->count() > 0) {
                // sendEvent() delivers at once and does not take ownership, so the event can live
                // on the stack. The copy passes this filter again as a key of the list, matches
                // nothing there and goes on to the list.
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(ListBox1, &copy);
            }
            return true;
        }
        if (isEnter(key->key())) {
            btnOKClick();
            return true;
        }
    } else if (watched == ListBox1) {
        if (isEnter(key->key())) {
            btnOKClick();
            return true;
        }
        const QString text = key->text();
        // Typing while the list has the focus continues in the search field. Control combinations
        // and keys without printable text stay with the list.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            // With the Tab reason the field would select its old text, and insert() would then
            // replace it instead of adding to it.
            eSearch->setFocus(Qt::OtherFocusReason);
            // The insertion emits textChanged, so eSearchChange moves the selection at once.
            eSearch->insert(text);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
