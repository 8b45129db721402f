#pragma once
// A window that an opener creates and fills: the registered window of a subsystem (fields as Qt
// properties, methods as invokable slots, controls found by objectName) or, while that subsystem
// is not installed, the placeholder that stands in for it (controls made on first touch, method
// calls recorded, a record handed to a loader kept as the property of the loader's name). A name
// that a real window lacks is reported (core/missingname.h): the step would silently do nothing.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QObject;
class QTableWidget;
class QWidget;
class TPlaceholderForm;

namespace shared {

class OpenedWindow {
public:
    // A new window of the class (owned by owner), the placeholder when none is registered.
    static OpenedWindow create(const QString& formClass, const QString& key, QWidget* owner);
    explicit OpenedWindow(QWidget* window = nullptr);

    QWidget* widget() const { return m_window; }
    bool isPlaceholder() const;
    explicit operator bool() const { return !m_window.isNull(); }

    // The control of that name; on a placeholder it is made when missing.
    QObject* control(const QString& name) const;
    QWidget* widgetControl(const QString& name) const;

    void setField(const char* name, const QVariant& value) const;
    void setVisible(const QString& name, bool visible) const;
    void hide(const QString& name) const { setVisible(name, false); }
    void show(const QString& name) const { setVisible(name, true); }
    void enable(const QString& name, bool enabled = true) const;
    void disable(const QString& name) const { enable(name, false); }
    void setReadOnly(const QString& name) const;
    void setMaxLength(const QString& name, int length) const;
    // Caption of a label, button or menu item, text of an edit or panel.
    void setText(const QString& name, const QString& text) const;
    QString text(const QString& name) const;
    // Clicks the button (a placeholder's new button gets newCaption).
    void press(const QString& name, const QString& newCaption = QString()) const;
    // The window's method; a record (QVariantMap) argument on a placeholder becomes the property of
    // the method's name. False when the real window has no such method.
    bool call(const char* method, const QVariantList& args = {}) const;
    // A method of the window that shows it modally itself; a placeholder records it and is shown.
    void callShowing(const char* method, const QVariantList& args = {}) const;
    // The string grid of that name; a placeholder gets a line grid with these column titles
    // (titles[0]: the number column) and rows rows.
    QTableWidget* lineGrid(const QString& name, const QStringList& titles, int rows) const;

    // Shows the window modally; execAndFree then frees it (unless it freed itself).
    int showModal() const;
    int execAndFree();
    void free();

private:
    TPlaceholderForm* placeholder() const;
    void reportMissing(const char* kind, const QString& name) const;

    QPointer<QWidget> m_window;
};

// The first row of the statement as a record (field name -> value); empty when there is none or
// the statement failed (the failure is shown and logged).
QVariantMap ReadRecord(const QString& sql, const QVariantList& values);

// Every row of the statement as such records.
QVariantList ReadRecords(const QString& sql, const QVariantList& values);

// A field of such a record as text, the name compared without regard to case.
QVariant RecordValue(const QVariantMap& record, const QString& field);
QString RecordText(const QVariantMap& record, const QString& field);

// A key that the table keeps as a number, read from text; false for anything else.
bool NumericKey(const QString& text, qlonglong& value);

} // namespace shared
