/*
 * Carries values between a partner window's widgets and plain text, and builds the rows, bar
 * buttons and batch windows that the partner editors share. A widget and its column meet through
 * the object name, "e" plus column, so renaming a widget drops its column from reading, loading
 * and writing without any error. Loading and writing both end in setPartnerBox, which picks the
 * widget kind, while reading has its own chain of casts; a new kind of box needs both.
 */
#include "masterdata/partnerboxes.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/fieldchoices.h"

namespace masterdata {

namespace {

// An empty result means the widget is no column box, and callers skip it. "eReg_Amt" gives
// "Reg_Amt"; a lone "e" gives nothing.
QString partnerColumnOf(const QWidget* w)
{
    const QString name = w->objectName();
    return name.size() > 1 && name.at(0) == QLatin1Char('e') ? name.mid(1) : QString();
}

QString recordDateText(const QVariant& v)
{
    QDate d;
    if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (v.metaType().id() == QMetaType::QDate)
        d = v.toDate();
    else
        return v.toString();
    // 1900-01-01 counts as no date, so it comes back as empty text just as an invalid date does.
    return !d.isValid() || d == QDate(1900, 1, 1) ? QString() : d.toString(QStringLiteral("yyyy-MM-dd"));
}

void setPartnerBox(QWidget* w, const QString& text)
{
    if (auto* date = qobject_cast<QDateEdit*>(w)) {
        // Text that does not parse, empty text included, leaves the date box at the date it
        // already shows.
        const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            date->setDate(d);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // findText gives -1 when nothing matches, which clears the previous choice. An editable
        // list then takes the text itself, untrimmed.
        combo->setCurrentIndex(combo->findText(text.trimmed()));
        if (combo->isEditable() && combo->currentIndex() < 0)
            combo->setEditText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->setPlainText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
    }
}

} // namespace

PartnerValues ReadPartnerBoxes(const QWidget* back)
{
    PartnerValues v;
    for (const QWidget* w : back->findChildren<QWidget*>()) {
        const QString column = partnerColumnOf(w);
        if (column.isEmpty())
            continue;
        // The plain line edit comes last and has its parent tested: an editable list holds an
        // inner line edit, and its text is already read through the list.
        if (auto* date = qobject_cast<const QDateEdit*>(w))
            v[column] = date->date().toString(QStringLiteral("yyyy-MM-dd"));
        else if (auto* combo = qobject_cast<const QComboBox*>(w))
            v[column] = combo->currentText();
        else if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            v[column] = memo->toPlainText();
        else if (auto* edit = qobject_cast<const QLineEdit*>(w); edit && !qobject_cast<const QComboBox*>(w->parentWidget()))
            v[column] = edit->text();
    }
    return v;
}

void WritePartnerBoxes(QWidget* back, const PartnerValues& values, const QStringList& columns)
{
    // A column missing from values is written as empty text, so the list should name just the
    // columns that are meant to change. Columns without a box are passed over.
    for (const QString& c : columns)
        if (auto* w = back->findChild<QWidget*>(QLatin1Char('e') + c))
            setPartnerBox(w, values.value(c));
}

void LoadPartnerBoxes(QWidget* back, const QVariantMap& record, const QStringList& trimmed)
{
    // Keys are lowered on both sides because the record's column names may differ in case from the
    // widget names.
    QVariantMap byName;
    for (auto it = record.begin(); it != record.end(); ++it)
        byName.insert(it.key().toLower(), it.value());
    for (QWidget* w : back->findChildren<QWidget*>()) {
        const QString column = partnerColumnOf(w);
        if (column.isEmpty() || !byName.contains(column.toLower()))
            continue;
        // The inner line edit of an editable list is filled through the list itself.
        if (qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QString text = recordDateText(byName.value(column.toLower()));
        if (trimmed.contains(column, Qt::CaseInsensitive))
            text = text.trimmed();
        setPartnerBox(w, text);
    }
}

void AddPartnerFault(InputCheck& check, QWidget* window, const Fault& fault)
{
    if (!fault.box)
        return;
    CheckResult r;
    r.message = fault.text;
    r.box = *fault.box;
    check.add(window->findChild<QWidget*>(fault.target.control), r);
}

void AddLabelledBox(FormBuilder& b, QWidget* control, const QString& label)
{
    QLineEdit* slot = b.lineEdit("partnerRowSlot", label);
    // replaceWidget hands back the old layout item, which the caller must delete. The placeholder
    // edit itself survives that and is deleted at the end.
    if (b.grid())
        delete b.grid()->replaceWidget(slot, control);
    // The label was made for the placeholder, so it is renamed and tied to the real control:
    // "eInput_Date" gets the label "lInput_Date".
    b.lastLabel()->setObjectName(QLatin1Char('l') + control->objectName().mid(1));
    b.lastLabel()->setBuddy(control);
    delete slot;
}

QLineEdit* AddCodeBox(FormBuilder& b, const char* name, const char* namePanel, const QString& label, int maxLength)
{
    QLineEdit* box = b.lineEdit(name, label, 0, maxLength);
    b.pickButton(box);
    auto* panel = b.make<QLineEdit>(namePanel, -1);
    panel->setReadOnly(true);
    panel->setFocusPolicy(Qt::NoFocus);
    // The builder's row counter has already moved past the code box, hence row() - 1 to put the
    // panel on the same row.
    if (b.grid())
        b.grid()->addWidget(panel, b.row() - 1, 2);
    return box;
}

// An empty box runs no query. The panel is set in either case, so the name of an earlier code does
// not linger.
void LookupCodeName(QLineEdit* box, QLineEdit* panel, const char* table, const char* keyField, const char* nameField)
{
    QString name;
    if (!box->text().trimmed().isEmpty())
        TMVarsSql::LookupName(QString::fromLatin1(keyField), QString::fromLatin1(nameField), QString::fromLatin1(table),
                              box->text().trimmed(), name);
    panel->setText(name);
}

QPushButton* AddBarButton(shared::TRecordEditor* window, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, window->pTop);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter in a dialog from pressing this button.
    b->setAutoDefault(false);
    SetControlTag(b, -1);
    // The bar's last item is its stretch; inserting at count() - 1 keeps the button to the left of
    // it.
    if (auto* bar = qobject_cast<QHBoxLayout*>(window->pTop->layout()))
        bar->insertWidget(bar->count() - 1, b);
    return b;
}

QPushButton* SetUpPartnerBar(shared::TRecordEditor* window)
{
    window->btnQry->setText(QStringLiteral("查询修改&Q"));
    window->btnModify->hide();
    window->btnDel->hide();
    return AddBarButton(window, "btnBatAdd", QStringLiteral("成批新建&B"));
}

bool DateBoxPasses(QLineEdit* box)
{
    // The empty test comes first, so ExpandDateEdit is called just for text that is there to
    // complete.
    if (box->text().trimmed().isEmpty() || TMVarsFormat::ExpandDateEdit(box))
        return true;
    TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
    return false;
}

void PickDateInto(QLineEdit* box)
{
    const QString d = shared::PickDate(box->text());
    if (!d.isEmpty())
        box->setText(d);
}

void OpenPartnerBatch(const char* formClass, const QString& caption, const QString& typeId, const QString& typeName)
{
    TMVarsForms::NewFormTitle = caption;
    shared::OpenedWindow w = shared::OpenedWindow::create(QString::fromLatin1(formClass), QString(), nullptr);
    w.widget()->setWindowTitle(caption);
    // Without a type ID both type boxes stay untouched, even if a type name was passed.
    if (!typeId.isEmpty()) {
        w.setText(QStringLiteral("eClientType_ID"), typeId);
        w.setText(QStringLiteral("eClientType_Name"), typeName);
    }
    SizeBatchWindow(w.widget());
    // Runs the window modally, so title, type and size must be in place before this call.
    w.execAndFree();
}

void SizeBatchWindow(QWidget* window)
{
    const int width = shared::LauncherScreenWidth();
    // A 1024 pixel screen gives 1023 by 678, an 800 pixel one 799 by 538.
    window->resize(width - 1, width < 1024 ? 538 : 678);
}

} // namespace masterdata
