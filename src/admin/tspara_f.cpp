/*
 * Edits the system parameters in a tabbed dialog built from a catalogue of pages and controls, and
 * provides the folder picker it uses. ParaModel holds the values while the dialog is open: an
 * input handler writes to the model and calls sync(), which sets the widgets from it, and
 * m_syncing keeps those settings from being taken for input. The widgets must therefore exist
 * before the first sync(), and a change made to the model shows only after another one. OK takes
 * the model through PrepareSave(), SaveParas() and ApplySaved(). EditPosParams() opens the same
 * dialog with its posOnly switch on.
 */
#include "admin/tspara_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>
#include <functional>

#include "admin/paracatalogue.h"
#include "admin/paramodel.h"
#include "admin/parasave.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "core/tmain_f.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace admin {

using namespace para;

namespace {

// Holds the hourglass for a scope.
struct ParaBusyCursor {
    // Override cursors form a stack, so each one set needs its own restore; the destructor
    // supplies it on an early return too.
    ParaBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ParaBusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Does the operator hold the right, asked without a refusal message?
bool holdsRightQuietly(const QString& code)
{
    // ADMIN is answered without a query.
    if (CurOperator.Operator_ID == QLatin1String("ADMIN"))
        return true;
    QString count;
    TMVarsSql::GetSqlValue(S("select count(*) From sGroupPower where Group_ID=? and Function_ID=?"),
                           {CurOperator.Group_ID, code}, count);
    // An empty result counts as not held, just like a count of 0.
    return !count.trimmed().isEmpty() && count.trimmed() != QLatin1String("0");
}

} // namespace

// The order is fixed: buildPages() creates the widgets, fill() gives the model its values, the
// right check hides controls in the model, and sync() then shows all of it. An edition number of
// zero becomes the character '0'.
TsPara_F::TsPara_F(QWidget* owner, bool posOnly)
    : QDialog(owner), m_model(std::make_unique<ParaModel>(SysPara.EditionNo ? SysPara.EditionNo : '0')),
      m_posOnly(posOnly)
{
    setObjectName(S("sPara_F"));
    setWindowTitle(S("参数设置"));
    buildPages();
    TMVarsForms::SetupFormLook(this);
    m_model->fill(SysPara, posOnly);
    // The two controls are hidden in the model rather than on the widgets, because sync() sets
    // visibility from the model and would undo a direct hide.
    if (posOnly && !holdsRightQuietly(S("AB"))) {
        m_model->setShown(S("cbNPForBox"), false);
        m_model->setShown(S("cPosB_DWP"), false);
    }
    sync();
    m_posPages->setCurrentIndex(0);
}

// Defined here because unique_ptr needs the complete ParaModel type to delete it.
TsPara_F::~TsPara_F() = default;

// Creates the widget for one catalogue entry, connects its input to the model and returns the
// widget to be placed: the control itself or a row holding it with its label. The handlers share
// one pattern: leave while m_syncing is set, write to the model, then call sync(), since one
// change may alter the state of other controls.
QWidget* TsPara_F::makeControl(const Control& c, QWidget* parent)
{
    const QString name = c.objectName();
    const QString caption = c.captionWith(SysPara.GoodsTitle, SysPara.AgioTitle);
    FormBuilder fb(parent);
    QWidget* control = nullptr;
    switch (c.kind) {
    case Kind::Check: {
        auto* box = fb.checkBox(c.name, caption);
        connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
            if (m_syncing)
                return;
            m_model->setOn(name, on);
            sync();
        });
        return box;
    }
    case Kind::Radio: {
        auto* rb = fb.make<QRadioButton>(c.name);
        rb->setText(caption);
        connect(rb, &QRadioButton::toggled, this, [this, name](bool on) {
            // toggled also fires for the button that goes off; only the one going on writes to the
            // model.
            if (m_syncing || !on)
                return;
            m_model->setOn(name, true);
            sync();
        });
        return rb;
    }
    case Kind::Edit:
    case Kind::Password:
    case Kind::Folder: {
        auto* e = fb.make<QLineEdit>(c.name);
        if (c.kind == Kind::Password)
            e->setEchoMode(QLineEdit::Password);
        if (c.has(Decimal))
            NumberKeys::install(e);
        if (c.has(EnterNext))
            EnterMovesFocus::watch(e);
        // The limit holds back new input only: text already longer stays.
        connect(e, &QLineEdit::textEdited, this, [this, e, name](const QString& t) {
            if (m_syncing)
                return;
            // The limit is read at every edit, from the model's current state. setMaxLength()
            // would not do: it cuts text that is already longer.
            const int limit = m_model->state(name).limit;
            const QString before = m_model->text(name);
            // With a limit of 5 and the stored text "1234567", deleting one character passes (6 is
            // over 5 but not over 7), while typing an eighth is refused and the old text put back.
            if (limit > 0 && t.size() > limit && t.size() > before.size()) {
                QSignalBlocker block(e);
                e->setText(before);
                return;
            }
            m_model->setText(name, t);
            sync();
        });
        control = e;
        if (c.kind == Kind::Folder) {
            // Typing is shut off, so the user changes the value through pickFolder() alone.
            e->setReadOnly(true);
            QToolButton* pick = fb.pickButton(e);
            connect(pick, &QToolButton::clicked, this, [this, name] { pickFolder(name); });
            auto* row = new QWidget(parent);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new QLabel(caption, row));
            e->setParent(row);
            pick->setParent(row);
            h->addWidget(e);
            h->addWidget(pick);
            // Returns its own row, as the pick button has to stand beside the box; the general row
            // below has room for the control only.
            return row;
        }
        break;
    }
    case Kind::Combo:
    case Kind::List: {
        auto* cb = fb.make<QComboBox>(c.name);
        // Combo accepts free text, List only its items. That is why only Combo gets the length
        // limit, the Enter handling and the editTextChanged connection.
        cb->setEditable(c.kind == Kind::Combo);
        cb->addItems(c.itemList());
        if (c.kind == Kind::Combo) {
            if (c.maxLen > 0)
                cb->lineEdit()->setMaxLength(c.maxLen);
            if (c.has(EnterNext))
                EnterMovesFocus::watch(cb);
            connect(cb, &QComboBox::editTextChanged, this, [this, name](const QString& t) {
                if (m_syncing)
                    return;
                m_model->setText(name, t);
                sync();
            });
        }
        // Fires when the user picks an item. The extra true marks the text as picked, in contrast
        // to the typed text above.
        connect(cb, &QComboBox::textActivated, this, [this, name](const QString& t) {
            if (m_syncing)
                return;
            m_model->setText(name, t, true);
            sync();
        });
        control = cb;
        break;
    }
    case Kind::Spin: {
        auto* sp = fb.make<QSpinBox>(c.name);
        sp->setRange(c.lo, c.hi);
        connect(sp, &QSpinBox::valueChanged, this, [this, name](int v) {
            if (m_syncing)
                return;
            // The model keeps numbers as text; sync() turns them back with toInt().
            m_model->setText(name, QString::number(v));
            sync();
        });
        control = sp;
        break;
    }
    case Kind::Display:
        // The receipt preview has several lines and needs a memo; other display fields are single
        // read-only lines.
        if (name == QLatin1String("MemoPosStyle")) {
            auto* memo = fb.make<QPlainTextEdit>(c.name);
            memo->setReadOnly(true);
            return memo;
        } else {
            auto* e = fb.make<QLineEdit>(c.name);
            e->setReadOnly(true);
            return e;
        }
    case Kind::Note:
        return fb.label(c.name, caption);
    }
    if (caption.isEmpty())
        return control;
    // The row must have no object name and must use a QHBoxLayout: sync() recognises it by these
    // two marks and hides it together with the control.
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(caption, row));
    control->setParent(row);
    h->addWidget(control, 1);
    return row;
}

// Builds in four passes: pages, catalogue controls, loose labels, then one grid per page. Widgets
// are first gathered in items, since the grid can be divided into columns only when the number of
// entries is known.
void TsPara_F::buildPages()
{
    auto* outer = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(S("PageControl1"));
    outer->addWidget(m_pages);

    QHash<QString, QWidget*> pageWidgets;
    QHash<QString, QList<QWidget*>> items; // per page, in order
    for (const Page& p : pages()) {
        auto* w = new QWidget;
        w->setObjectName(S(p.name));
        pageWidgets.insert(S(p.name), w);
        m_controls.insert(S(p.name), w);
        if (!p.parent) {
            m_pages->addTab(w, S(p.caption));
        } else {
            // The inner tab widget is made at the first page that has a parent and takes its place
            // among that parent's items. At least one such page must exist, because m_posPages is
            // used untested later on.
            if (!m_posPages) {
                m_posPages = new QTabWidget;
                m_posPages->setObjectName(S("PageControlPOS"));
                items[S(p.parent)].append(m_posPages);
            }
            m_posPages->addTab(w, S(p.caption));
        }
    }
    QHash<QString, QGroupBox*> groupBoxes;
    const auto groupBox = [&](const char* group, const char* page, QWidget* parent) {
        // A group box is made when its first control or label asks for it, so that entry decides
        // its place on the page. Later calls with the same group name get the same box.
        QGroupBox*& gb = groupBoxes[S(group)];
        if (!gb) {
            gb = new QGroupBox(parent);
            gb->setObjectName(S(group));
            for (const auto& [name, caption] : groups())
                if (std::strcmp(name, group) == 0)
                    gb->setTitle(S(caption));
            new QVBoxLayout(gb);
            items[S(page)].append(gb);
            m_controls.insert(S(group), gb);
        }
        return gb;
    };
    for (const Control& c : catalogue()) {
        // A control without a page belongs to the dialog itself and is hidden below instead of
        // being placed.
        QWidget* page = c.page ? pageWidgets.value(S(c.page)) : this;
        QWidget* parent = c.group ? static_cast<QWidget*>(groupBox(c.group, c.page, page)) : page;
        QWidget* w = makeControl(c, parent);
        m_controls.insert(c.objectName(), findChild<QWidget*>(c.objectName()) ? findChild<QWidget*>(c.objectName()) : w);
        if (c.group)
            parent->layout()->addWidget(w);
        else if (c.page)
            items[S(c.page)].append(w);
        else
            w->hide();
    }
    for (const Label& l : labels()) {
        QWidget* page = pageWidgets.value(S(l.page));
        QWidget* parent = l.group ? static_cast<QWidget*>(groupBox(l.group, l.page, page)) : page;
        // {G} in a caption stands for the configured goods title.
        auto* label = new QLabel(S(l.caption).replace(S("{G}"), SysPara.GoodsTitle), parent);
        label->setObjectName(S(l.name));
        m_controls.insert(label->objectName(), label);
        if (l.group)
            parent->layout()->addWidget(label);
        else
            items[S(l.page)].append(label);
    }
    // Two columns a page, filled top down.
    for (auto it = items.begin(); it != items.end(); ++it) {
        QWidget* page = pageWidgets.value(it.key());
        auto* grid = new QGridLayout(page);
        const QList<QWidget*>& list = it.value();
        // Rounds up, so the left column takes the odd one: of 5 entries half is 3, entries 0 to 2
        // go to column 0 and 3 and 4 to column 1.
        const int half = (list.size() + 1) / 2;
        for (int i = 0; i < list.size(); ++i) {
            list[i]->setParent(page);
            grid->addWidget(list[i], i % half, i / half);
        }
        // Row half lies just below the last entry and takes the spare height.
        grid->setRowStretch(half, 1);
    }

    auto* buttons = new QHBoxLayout;
    FormBuilder fb(this);
    QPushButton* cash = fb.button("btnOpenCashBox", S("测试开钱箱"));
    QPushButton* display = fb.button("BitBtn1", S("测试顾显"));
    QPushButton* ok = fb.button("btnOK", S("确定&S"));
    QPushButton* cancel = fb.button("btnCancel", S("取消&C"));
    cash->setParent(pageWidgets.value(S("TabSheetCash")));
    display->setParent(pageWidgets.value(S("TabSheetCash")));
    // Row 20 is below the entries as long as the page has no more than 40 of them (rows 0 to 19).
    // The page also needs at least one entry, because its grid is created in the loop above.
    static_cast<QGridLayout*>(pageWidgets.value(S("TabSheetCash"))->layout())->addWidget(cash, 20, 0);
    static_cast<QGridLayout*>(pageWidgets.value(S("TabSheetCash"))->layout())->addWidget(display, 20, 1);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TsPara_F::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TsPara_F::reject);
    connect(cash, &QPushButton::clicked, this, &TsPara_F::btnOpenCashBoxClick);
    connect(display, &QPushButton::clicked, this, &TsPara_F::BitBtn1Click);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int) {
        // Records the user's page in the model; otherwise the next sync() would go back to the
        // page recorded before.
        if (!m_syncing && m_pages->currentWidget())
            m_model->activePage = m_pages->currentWidget()->objectName();
    });
    connect(m_posPages, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_syncing)
            PageControlPOSChange();
    });
}

// Brings the widgets in line with the model: visibility, enabling and value, then the active page
// and a pending focus request. Every name in m_controls is looked up in the model, including
// pages, group boxes and labels.
void TsPara_F::sync()
{
    // Setting a widget fires the same signals as user input. Without this flag the handlers would
    // write to the model and call sync() again from inside the loop.
    m_syncing = true;
    for (auto it = m_controls.constBegin(); it != m_controls.constEnd(); ++it) {
        const QString& name = it.key();
        QWidget* w = it.value();
        const CtlState& s = m_model->state(name);
        const int tab = m_pages->indexOf(w);
        // An outer page is shown or hidden by its tab; calling setHidden() on the page would
        // interfere with the tab widget's own switching.
        if (tab >= 0) {
            m_pages->setTabVisible(tab, s.shown);
            continue;
        }
        // Pages of the inner tab widget keep their visibility as it is.
        if (m_posPages->indexOf(w) >= 0)
            continue;
        const Control* c = para::find(name);
        if (c && c->has(NeverShown))
            continue;
        // A labelled control sits in a row of its own with its label.
        QWidget* shownPart = w->parentWidget() && !w->parentWidget()->objectName().size()
                                     && qobject_cast<QHBoxLayout*>(w->parentWidget()->layout())
                                 ? w->parentWidget()
                                 : w;
        // Both get the flag: hiding the control alone would leave its label standing, and hiding
        // the row alone would not set the control's own state.
        shownPart->setHidden(!s.shown);
        w->setHidden(!s.shown);
        w->setEnabled(s.enabled);
        // Group boxes and loose labels have no catalogue entry and so no value to show.
        if (!c)
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(s.on);
        } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
            // Only switching on is needed: the other buttons of an exclusive set go off by
            // themselves, and a checked one can't be unchecked directly.
            if (s.on)
                rb->setChecked(true);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // setText() moves the cursor to the end. As sync() runs after each keystroke, setting
            // an equal text would make typing in the middle of a value impossible.
            if (e->text() != s.text)
                e->setText(s.text);
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (cb->isEditable()) {
                if (cb->currentText() != s.text)
                    cb->setEditText(s.text);
            } else {
                // A text that is not among the items gives index -1, which leaves the list without
                // a selection.
                cb->setCurrentIndex(cb->findText(s.text));
            }
        } else if (auto* sp = qobject_cast<QSpinBox*>(w)) {
            // Empty or non-numeric text becomes 0, which the spin box then moves into its range:
            // with 1 to 9 it shows 1.
            sp->setValue(s.text.toInt());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (memo->toPlainText() != s.text)
                memo->setPlainText(s.text);
        }
    }
    if (QWidget* page = m_controls.value(m_model->activePage)) {
        if (m_pages->indexOf(page) >= 0)
            m_pages->setCurrentWidget(page);
    }
    // A focus request is used once and cleared, or each later sync() would pull the cursor back.
    // It follows the page switch, so the page recorded as active is already in front.
    if (!m_model->focus.isEmpty()) {
        if (QWidget* f = m_controls.value(m_model->focus))
            f->setFocus(Qt::OtherFocusReason);
        m_model->focus.clear();
    }
    m_syncing = false;
}

// Saves in steps that can each stop it. When PrepareSave() or SaveParas() says no, the final
// sync() shows whatever state and focus the model was left with and the dialog stays open. After a
// save, ApplySaved() and sync() run first and the dialog closes only if canClose() agrees.
void TsPara_F::btnOKClick()
{
    const bool ready = PrepareSave(*m_model);
    if (ready) {
        bool saved = false;
        {
            // The inner block ends the hourglass right after the save, before the dialog closes or
            // canClose() shows a message.
            ParaBusyCursor busy;
            saved = SaveParas(*m_model);
        }
        if (saved) {
            ApplySaved();
            sync();
            if (canClose())
                accept();
            return;
        }
    }
    sync();
}

// Requires both titles to be more than blanks. The first blank one gets the focus and a message,
// and the second is not looked at in that call. OK, cancel and the window's close button all
// depend on this answer.
bool TsPara_F::canClose()
{
    for (const char* name : {"eGoodsTitle", "eSellerTitle"}) {
        if (!m_model->text(S(name)).trimmed().isEmpty())
            continue;
        m_model->focus = S(name);
        sync();
        TMVarsMsg::ShowInfo(std::strcmp(name, "eGoodsTitle") == 0 ? S("商品称谓不能为空！") : S("业务员称谓不能为空！"));
        return false;
    }
    return true;
}

// Besides the cancel button, Esc arrives here too, as QDialog calls reject() for it.
void TsPara_F::reject()
{
    if (canClose())
        QDialog::reject();
}

void TsPara_F::closeEvent(QCloseEvent* event)
{
    // A refused close has to be ignored explicitly, or the window would go despite the blank
    // title.
    if (canClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TsPara_F::btnOpenCashBoxClick()
{
    // Without right Y1 nothing is changed or sent.
    if (!TDBVarUnit::HasRight(S("Y1")))
        return;
    SysPara.CashBoxNotNullLine = m_model->on(S("cbCashBoxNotNullLine")) ? S("Y") : S("N");
    // The typed command serves this one test; the stored one comes back whatever happens.
    struct Restore {
        // The copy is taken when restore is constructed, so its declaration must stay ahead of the
        // line that overwrites the command.
        QString saved = SysPara.CashBoxCMD;
        ~Restore() { SysPara.CashBoxCMD = saved; }
    } restore;
    SysPara.CashBoxCMD = m_model->text(S("eCashBoxCMD"));
    hooks::sales::OpenCashDrawer();
}

void TsPara_F::BitBtn1Click()
{
    QString amount = S("123.00");
    // Any answer but 1 ends the test without touching the display.
    if (TMVarsMsg::InputBox(S("请输入要显示的金额       "), amount, QLatin1Char(' '), 0) != 1)
        return;
    hooks::sales::ShowCustomerDisplay(S("CS"), amount);
}

void TsPara_F::PageControlPOSChange()
{
    // Entering any other inner page costs nothing; the preview is made only for TabSheetView.
    if (m_posPages->currentWidget() != m_controls.value(S("TabSheetView")))
        return;
    ParaBusyCursor busy;
    const auto yn = [this](const char* box) { return m_model->on(S(box)) ? S("Y") : S("N"); };
    const auto t = [this](const char* edit) { return m_model->text(S(edit)); };
    // The values come from the model and not from SysPara, so the preview reflects changes that
    // are not saved yet.
    hooks::sales::PreviewReceiptStyles(yn("cbPosNoneSaleNo"), yn("cbPosNoneClient"), yn("cbPosNoneScore"), yn("cbPosTel"),
                                       yn("cbPosAmtMode"), yn("cbPosNoneCasher"), t("ePosTitle1"), t("ePosTitle2"),
                                       t("ePosTail1"), t("ePosTail2"), t("ePosTail3"), t("ePosTail4"));
    QFile file(TMVarsFiles::GetWinDir() + S("/posstyleview.txt"));
    // The text is read only after the preview call. If the file can't be opened, the memo keeps
    // its former text.
    if (file.open(QIODevice::ReadOnly))
        m_model->setText(S("MemoPosStyle"), QString::fromUtf8(file.readAll()));
    sync();
}

void TsPara_F::pickFolder(const QString& edit)
{
    const Control* c = para::find(edit);
    // The first character of the catalogue value tells the picker its kind, with 'U' when there is
    // no value. Browsing starts at Setup.BakPath, not at the folder now in the box.
    TSelectPath_F picker(this, QLatin1Char(c && c->value ? c->value[0] : 'U'), Setup.BakPath);
    if (FormRegistry::runModal(&picker) != QDialog::Accepted)
        return;
    // Goes through the model like typed input; writing to the box alone would be undone by the
    // next sync().
    m_model->setText(edit, picker.path());
    sync();
}

TSelectPath_F::TSelectPath_F(QWidget* owner, QChar kind, const QString& start) : QDialog(owner), m_kind(kind)
{
    setObjectName(S("SelectPath_F"));
    setWindowTitle(S("请选择路径"));
    auto* v = new QVBoxLayout(this);
    FormBuilder fb(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(S("当前路径："), this));
    m_current = fb.label("lPath", QString());
    head->addWidget(m_current, 1);
    v->addLayout(head);
    v->addWidget(new QLabel(S("目录框"), this));
    m_fs = new QFileSystemModel(this);
    m_fs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // An empty root path makes the model start above the drives, so all of them can be reached.
    m_fs->setRootPath(QString());
    m_tree = fb.make<QTreeView>("DirectoryListBox1");
    m_tree->setModel(m_fs);
    // Column 0 is the name; size, type and date are hidden.
    for (int col = 1; col < m_fs->columnCount(); ++col)
        m_tree->hideColumn(col);
    v->addWidget(m_tree, 1);
    v->addWidget(new QLabel(S("在目录框中鼠标左键双击，可改变当前路径。"), this));
    v->addWidget(new QLabel(S("点击确定按钮，将返回当前路径。"), this));
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = fb.button("btnOK", S("确定&O"));
    QPushButton* cancel = fb.button("btnCancel", S("取消&C"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    // A single click only marks a folder; the path to be returned changes on a double click.
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { setCurrent(m_fs->filePath(i)); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must follow the creation of label, model and tree, since setCurrent() uses all three.
    setCurrent(start);
    CenterOnScreen(this);
}

// Takes over and shows the path even when the file system model does not know it; in that case
// only the tree's position stays unchanged.
void TSelectPath_F::setCurrent(const QString& path)
{
    m_path = path;
    m_current->setText(path);
    const QModelIndex i = m_fs->index(path);
    if (i.isValid()) {
        m_tree->setCurrentIndex(i);
        m_tree->scrollTo(i);
    }
}

// Runs the dialog in its posOnly form, owned by the main window and destroyed when the call
// returns.
void EditPosParams()
{
    TsPara_F dialog(Main_F, true);
    CenterOnScreen(&dialog);
    FormRegistry::runModal(&dialog);
}

} // namespace admin
