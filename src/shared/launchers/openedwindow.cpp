/*
 * Lets calling code fill, read, press and show a window by control and member names, without
 * knowing its type. If the registry cannot make the class, a placeholder form takes its place and
 * creates the controls it is asked for, so the opening sequence runs through unchanged. On a real
 * window an unknown name is reported and the operation mostly has no effect. The record functions
 * at the end fetch rows as maps keyed by field name, which can be passed on as arguments of
 * call().
 */
#include "shared/launchers/openedwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/missingname.h"
#include "core/placeholderform.h"
#include "core/tmvars_sql.h"

namespace shared {

OpenedWindow OpenedWindow::create(const QString& formClass, const QString& key, QWidget* owner)
{
    QWidget* w = FormRegistry::create(formClass, owner);
    // The fallback means the returned object starts with a window even for an unknown class.
    if (!w)
        w = new TPlaceholderForm(formClass, key, owner);
    if (!key.isEmpty())
        w->setProperty("openKey", key);
    return OpenedWindow(w);
}

OpenedWindow::OpenedWindow(QWidget* window) : m_window(window) {}

// A cast of null gives null, so isPlaceholder() is also false when there is no window at all.
TPlaceholderForm* OpenedWindow::placeholder() const { return qobject_cast<TPlaceholderForm*>(m_window.data()); }

bool OpenedWindow::isPlaceholder() const { return placeholder() != nullptr; }

// Silent on a placeholder, where missing names are to be expected.
void OpenedWindow::reportMissing(const char* kind, const QString& name) const
{
    if (m_window && !placeholder())
        ReportMissingName(QString::fromLatin1(m_window->metaObject()->className()), QString::fromLatin1(kind), name);
}

// Searches all descendants first, so a control that a placeholder has already made is found again.
// Callers must expect null on a real window.
QObject* OpenedWindow::control(const QString& name) const
{
    if (!m_window)
        return nullptr;
    if (QObject* found = m_window->findChild<QObject*>(name))
        return found;
    if (TPlaceholderForm* p = placeholder())
        return p->ensureControl(name);
    reportMissing("control", name);
    return nullptr;
}

QWidget* OpenedWindow::widgetControl(const QString& name) const { return qobject_cast<QWidget*>(control(name)); }

void OpenedWindow::setField(const char* name, const QVariant& value) const
{
    if (!m_window)
        return;
    // On a real window a name it does not declare would only make a dynamic property nobody reads.
    if (!placeholder() && m_window->metaObject()->indexOfProperty(name) < 0
        && !m_window->dynamicPropertyNames().contains(name))
        reportMissing("property", QString::fromLatin1(name));
    // Runs even after a miss was reported. A valid value then becomes a dynamic property, so
    // setting the same name again is not reported a second time.
    m_window->setProperty(name, value);
}

// QAction is not a QWidget and needs its own branch; other objects get the generic property
// instead.
void OpenedWindow::setVisible(const QString& name, bool visible) const
{
    QObject* c = control(name);
    if (auto* action = qobject_cast<QAction*>(c))
        action->setVisible(visible);
    else if (auto* w = qobject_cast<QWidget*>(c))
        w->setVisible(visible);
    else if (c)
        c->setProperty("visible", visible);
}

// Objects that are neither action nor widget are left alone.
void OpenedWindow::enable(const QString& name, bool enabled) const
{
    QObject* c = control(name);
    if (auto* action = qobject_cast<QAction*>(c))
        action->setEnabled(enabled);
    else if (auto* w = qobject_cast<QWidget*>(c))
        w->setEnabled(enabled);
}

// Editors other than QLineEdit are reached through their readOnly property, so their classes need
// not be known here.
void OpenedWindow::setReadOnly(const QString& name) const
{
    QObject* c = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(c))
        edit->setReadOnly(true);
    else if (c)
        c->setProperty("readOnly", true);
}

// Anything but a QLineEdit is ignored without a message.
void OpenedWindow::setMaxLength(const QString& name, int length) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(control(name)))
        edit->setMaxLength(length);
}

// Tries the known classes in turn because the text has a different setter by class; a group box,
// for one, shows it as its title.
void OpenedWindow::setText(const QString& name, const QString& text) const
{
    QObject* c = control(name);
    if (auto* label = qobject_cast<QLabel*>(c))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(c))
        button->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(c))
        edit->setText(text);
    else if (auto* action = qobject_cast<QAction*>(c))
        action->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(c))
        group->setTitle(text);
    else if (c)
        c->setProperty("text", text);
}

// An absent control gives an empty string, the same as an empty one.
QString OpenedWindow::text(const QString& name) const
{
    QObject* c = control(name);
    if (auto* label = qobject_cast<QLabel*>(c))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(c))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(c))
        return edit->text();
    if (auto* action = qobject_cast<QAction*>(c))
        return action->text();
    return c ? c->property("text").toString() : QString();
}

// The new caption matters only for a placeholder, which needs a text for a button it may have to
// create. A disabled button does not react to click().
void OpenedWindow::press(const QString& name, const QString& newCaption) const
{
    QObject* c = nullptr;
    if (TPlaceholderForm* p = placeholder())
        c = p->ensureControl(name, newCaption);
    else
        c = control(name);
    if (auto* button = qobject_cast<QAbstractButton*>(c))
        button->click();
    else if (auto* action = qobject_cast<QAction*>(c))
        action->trigger();
}

// Finds the method by name and argument count through Qt's meta-object, so only signals, slots and
// invokable methods can be reached.
bool OpenedWindow::call(const char* method, const QVariantList& args) const
{
    if (!m_window)
        return false;
    if (TPlaceholderForm* p = placeholder()) {
        QStringList shown;
        for (const QVariant& a : args) {
            // Maps and lists are kept whole as a property named after the method; plain values
            // become text, so "A1" and 5 are recorded as "A1,5".
            if (a.typeId() == QMetaType::QVariantMap || a.typeId() == QMetaType::QVariantList)
                p->setProperty(method, a);
            else
                shown << a.toString();
        }
        p->recordCall(QString::fromLatin1(method), shown.isEmpty() ? QVariant() : QVariant(shown.join(QLatin1Char(','))));
        // True here means recorded; no method has run.
        return true;
    }
    const QMetaObject* meta = m_window->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != method || m.parameterCount() != args.size())
            continue;
        // A fresh copy per candidate, because convert() changes the value in place and a failed
        // attempt must not spoil the arguments for the next overload.
        QVariantList converted = args;
        QGenericArgument a[4];
        // More than four arguments never match, and the call ends in the report below.
        bool converts = args.size() <= 4;
        for (int k = 0; converts && k < args.size(); ++k) {
            converts = converted[k].convert(m.parameterMetaType(k));
            a[k] = QGenericArgument(m.parameterTypeName(k).constData(), converted[k].constData());
        }
        if (!converts)
            continue;  // another overload may take these arguments
        // The direct connection runs the method before invoke() returns. The result says whether
        // it could be invoked; the method's own return value is dropped.
        return m.invoke(m_window.data(), Qt::DirectConnection, a[0], a[1], a[2], a[3]);
    }
    // Reported with the argument count, such as "Open/2", since a wrong count is a miss too.
    reportMissing("method", QStringLiteral("%1/%2").arg(QString::fromLatin1(method)).arg(args.size()));
    return false;
}

// For methods that show the window themselves. A placeholder only records the call, so it has to
// be shown here.
void OpenedWindow::callShowing(const char* method, const QVariantList& args) const
{
    call(method, args);
    if (placeholder())
        FormRegistry::runModal(m_window);
}

QTableWidget* OpenedWindow::lineGrid(const QString& name, const QStringList& titles, int rows) const
{
    if (!m_window)
        return nullptr;
    // An existing grid is returned as it is; titles and rows count only for one made on a
    // placeholder.
    if (auto* grid = m_window->findChild<QTableWidget*>(name))
        return grid;
    if (!placeholder()) {
        reportMissing("control", name);
        return nullptr;
    }
    return MakeLineGrid(m_window, name, rows, int(titles.size()), titles);
}

int OpenedWindow::showModal() const { return m_window ? FormRegistry::runModal(m_window) : 0; }

int OpenedWindow::execAndFree()
{
    // The result is kept first, because the window is gone after free().
    const int result = showModal();
    free();
    return result;
}

void OpenedWindow::free() { delete m_window.data(); }

// A failed statement and one without rows both give an empty list, so callers cannot tell them
// apart.
QVariantList ReadRecords(const QString& sql, const QVariantList& values)
{
    QVariantList rows;
    QSqlQuery q(TMVarsSql::Connection());
    // The rows are read once from first to last, so the driver need not keep them for moving back.
    q.setForwardOnly(true);
    if (TMVarsSql::OpenSql(q, sql, values)) {
        while (q.next()) {
            QVariantMap record;
            const QSqlRecord r = q.record();
            // If two columns share a name, the later one overwrites the earlier in the map.
            for (int i = 0; i < r.count(); ++i)
                record.insert(r.fieldName(i), q.value(i));
            rows << record;
        }
    }
    // Releases the statement's resources whether or not it opened.
    q.finish();
    return rows;
}

// Reads the whole result and keeps its first row, so the statement itself should be narrow.
QVariantMap ReadRecord(const QString& sql, const QVariantList& values)
{
    const QVariantList rows = ReadRecords(sql, values);
    return rows.isEmpty() ? QVariantMap() : rows.first().toMap();
}

// Compares without regard to case, so "client_id" finds "Client_ID"; a plain map lookup would not.
// An unknown field gives an invalid QVariant, which RecordText turns into an empty string.
QVariant RecordValue(const QVariantMap& record, const QString& field)
{
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

QString RecordText(const QVariantMap& record, const QString& field) { return RecordValue(record, field).toString(); }

// " 7 " gives true and 7; an empty or non-numeric text gives false and sets value to 0, so the
// result must be checked first.
bool NumericKey(const QString& text, qlonglong& value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace shared
