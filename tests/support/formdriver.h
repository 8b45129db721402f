#pragma once
// Drives a window as a user would: clicks, typed keys, and the answers to the modal windows it
// opens, without blocking the test.
//
//     Tlog_F log;
//     log.show();
//     FormDriver d(&log);
//     d.type("eOperator_ID", QStringLiteral("ADMIN\n"));   // Enter: the box's return handler runs
//     d.whenModal<TSetPassword_F>([](TSetPassword_F* w) { ...; w->accept(); });
//     d.click("btnOK");                                    // returns once the modal window closed
//
// Controls are found by objectName inside the window; a name that is missing or found twice fails
// the test. A modal watcher still waiting when the driver goes fails the test too.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QObject;
class QTimer;

class FormDriver {
public:
    // A driver for one window, or (nullptr) only for the modal windows the test opens.
    explicit FormDriver(QWidget* window = nullptr);
    ~FormDriver();
    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    QWidget* window() const { return m_window; }

    // The one control of that name in the window (widget or menu item); nullptr after a failure.
    QObject* find(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const
    {
        return qobject_cast<T*>(find(name));
    }

    // A mouse click on a button (or a triggered menu item). False, without a click, when the control
    // is hidden or disabled, as a user could not click it either.
    bool click(QWidget* control);
    bool click(const QString& name);

    // Focus into the box and key presses for each character, so that focus, key, validator and
    // text-changed handlers run. The typed text replaces the box's own; "\n" is the Enter key.
    bool type(const QString& name, const QString& text);
    static bool type(QWidget* box, const QString& text);

    // Windows closed (deleteLater) are gone, a child's frame after the child.
    static void flushDeletes();

    // Runs fn on the next modal window that opens (from now until timeoutMs). Several watchers wait
    // for one window each, in the order they were set.
    void whenModal(std::function<void(QWidget*)> fn, int timeoutMs = 10000);
    // The same for the next modal window of type W (another modal window is left alone).
    template <typename W>
    void whenModal(std::function<void(W*)> fn, int timeoutMs = 10000)
    {
        watch([](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
              [fn](QWidget* w) { fn(qobject_cast<W*>(w)); }, timeoutMs);
    }

    // Watchers that have not met their window yet.
    int pendingModals() const;

private:
    void watch(std::function<bool(QWidget*)> accepts, std::function<void(QWidget*)> fn, int timeoutMs);

    QPointer<QWidget> m_window;
    QList<QPointer<QTimer>> m_watchers;
};
