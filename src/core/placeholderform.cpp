/*
 * Puts up a dialog whose named controls lie under a cover that carries the title, a note and a
 * back button. The constructor sets the title first, then builds the content widget with its form
 * layout and hands it to Cover, which installs the window's layout. Openers then ask ensureControl
 * for controls by name. It searches the existing children before making one, so the object names
 * serve as the register of what has been made. closeEvent and done both take the key off the
 * open-form list, because a dialog can end by either road.
 */
#include "core/placeholderform.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/tdbvar_oplog.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"

QString TPlaceholderForm::NotInstalledText(const QString& what)
{
    return what + QStringLiteral("：此窗口所属的模块尚未安装。");
}

void TPlaceholderForm::ShowNotInstalled(const QString& what) { TMVarsMsg::ShowInfo(NotInstalledText(what)); }

TPlaceholderForm::TPlaceholderForm(const QString& className, const QString& key, QWidget* owner)
    : QDialog(owner), m_class(className), m_key(key)
{
    // The object name drops a leading "T" ("TPlaceholderForm" gives "PlaceholderForm"), while the
    // formClass property keeps the class name whole.
    setObjectName(className.startsWith(QLatin1Char('T')) ? className.mid(1) : className);
    setProperty("formClass", className);
    setProperty("openKey", key);
    setAttribute(Qt::WA_DeleteOnClose);
    if (MVars)
        setWindowTitle(TMVarsForms::NewFormTitle);
    if (DBVar && !windowTitle().isEmpty())
        TDBVarOpLog::SetFuncCaption(windowTitle());

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("pPlaceholderControls"));
    auto* box = new QVBoxLayout(content);
    m_controls = new QFormLayout;
    box->addLayout(m_controls);
    box->addStretch(1);
    // This comes after the title is set, because the cover's caption starts as a copy of it.
    Cover(this, content);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
}

QWidget* TPlaceholderForm::Cover(QWidget* window, QWidget* content)
{
    auto* cover = new QFrame(window);
    cover->setObjectName(QStringLiteral("pPlaceholder"));
    cover->setAutoFillBackground(true);
    auto* caption = new QLabel(window->windowTitle(), cover);
    caption->setObjectName(QStringLiteral("lPlaceholderCaption"));
    caption->setAlignment(Qt::AlignCenter);
    QFont big = caption->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    caption->setFont(big);
    // The caption follows later title changes. The label is the receiver, so the connection ends
    // with it.
    QObject::connect(window, &QWidget::windowTitleChanged, caption, &QLabel::setText);
    auto* note = new QLabel(QStringLiteral("此功能所属的模块尚未安装。"), cover);
    note->setObjectName(QStringLiteral("lPlaceholderNote"));
    note->setAlignment(Qt::AlignCenter);
    auto* back = new QPushButton(QStringLiteral("返回&X"), cover);
    back->setObjectName(QStringLiteral("btnPlaceholderBack"));
    back->setDefault(true);
    // The button closes the window rather than hiding it, so closeEvent runs and the key is
    // released.
    QObject::connect(back, &QPushButton::clicked, window, &QWidget::close);
    auto* rows = new QVBoxLayout(cover);
    rows->addStretch(1);
    rows->addWidget(caption);
    rows->addSpacing(12);
    rows->addWidget(note);
    rows->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back);
    rows->addLayout(buttons);

    // Both shown, the cover on top: the controls under it keep their real visibility and size.
    auto* stack = new QStackedLayout(window);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(content);
    stack->addWidget(cover);
    // The first widget added became the current one, so the cover must be made current here to be
    // raised above the content.
    stack->setCurrentWidget(cover);
    return cover;
}

QObject* TPlaceholderForm::ensureControl(const QString& name, const QString& newCaption)
{
    // The search is recursive, so tab pages and grid columns are found too. On a repeated request
    // newCaption has no effect.
    if (QObject* found = findChild<QObject*>(name))
        return found;
    QObject* made = nullptr;
    QWidget* row = nullptr;
    static const QRegularExpression gridColumn(QStringLiteral("^dxDBGrid\\d+\\w+$"));
    // Columns are tested before plain grids, because their names begin with "dxDBGrid" as well.
    if (gridColumn.match(name).hasMatch()) {
        // A grid column: a plain object whose "visible" property the opener may switch.
        QString grid = name;
        // "dxDBGrid1Price" is cut to "dxDBGrid1". That grid is found or made first and becomes the
        // column's parent.
        grid.remove(QRegularExpression(QStringLiteral("(?<=\\d)[A-Za-z_]\\w*$")));
        auto* column = new QObject(ensureControl(grid));
        column->setProperty("visible", true);
        made = column;
    } else if (name.startsWith(QLatin1String("dxDBGrid"))) {
        row = new QTableView(this);
    } else if (name.startsWith(QLatin1String("ts"))) {
        // All pages share one tab widget, which takes a form row when the first page is requested.
        if (!m_pages) {
            m_pages = new QTabWidget(this);
            m_pages->setObjectName(QStringLiteral("PageControl1"));
            m_controls->addRow(m_pages);
        }
        auto* page = new QWidget(m_pages);
        page->setObjectName(name);
        m_pages->addTab(page, name);
        made = page;
    } else if (name.startsWith(QLatin1String("btn")) || name.startsWith(QLatin1String("Btn"))) {
        auto* button = new QPushButton(this);
        if (name == QLatin1String("btnAdd")) {
            button->setText(newCaption.isEmpty() ? QStringLiteral("新建&A") : newCaption);
            connect(button, &QPushButton::clicked, this, [this] { ++m_newPressed; });
        } else {
            button->setText(name);
        }
        row = button;
    } else if (name.startsWith(QLatin1String("cb"))) {
        auto* check = new QCheckBox(name, this);
        check->setChecked(true);
        // The upper-case second letter keeps ordinary words that merely start with N, e or m out
        // of this branch and the next.
        row = check;
    } else if (name.size() > 1 && name[0] == QLatin1Char('N') && name[1].isUpper()) {
        auto* action = new QAction(name, this);
        m_menu->addAction(action);
        made = action;
    } else if (name.size() > 1 && (name[0] == QLatin1Char('e') || name[0] == QLatin1Char('m'))
               && name[1].isUpper()) {
        row = new QLineEdit(this);
    } else {
        row = new QLabel(name, this);
    }
    // Widgets set in row get a form row labelled with their name; objects set only in made have a
    // parent already. Both need the object name, or the next request would make a second one.
    if (row) {
        row->setObjectName(name);
        m_controls->addRow(name, row);
        made = row;
    } else if (made) {
        made->setObjectName(name);
    }
    return made;
}

void TPlaceholderForm::recordCall(const QString& method, const QVariant& argument)
{
    // With the argument 7, "SetupOutMemoGrid" is stored as "SetupOutMemoGrid(7)". A valid but
    // empty argument still gives "()"; only an invalid QVariant leaves the bare name.
    m_calls << (argument.isValid() ? method + QLatin1Char('(') + argument.toString() + QLatin1Char(')')
                                   : method);
}

void TPlaceholderForm::closeEvent(QCloseEvent* event)
{
    if (MVars && !m_key.isEmpty())
        TMVarsForms::RemoveOpenForm(m_key);
    if (DBVar)
        TDBVarOpLog::ClearFuncCaption(windowTitle().remove(QLatin1Char(' ')));
    // For a visible dialog the base handler goes on to reject, which leads into done.
    QDialog::closeEvent(event);
}

void TPlaceholderForm::done(int result)
{
    if (MVars && !m_key.isEmpty())
        TMVarsForms::RemoveOpenForm(m_key);
    QDialog::done(result);
    // Ending a dialog through done need not delete it by itself, so the attribute is honoured
    // here. Deletion waits for the event loop, so code still running in the dialog can return
    // first, and asking twice does no harm.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}
