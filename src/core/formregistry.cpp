#include "core/formregistry.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace FormRegistry {

namespace {
QHash<QString, FormFactory>& factories()
{
    static QHash<QString, FormFactory> f;
    return f;
}

int defaultRunModal(QWidget* window)
{
    if (!window)
        return 0;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    // A plain widget: application-modal until it closes or is destroyed.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    struct CloseWatcher : QObject {
        QEventLoop* loop;
        explicit CloseWatcher(QEventLoop* l) : loop(l) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher(&loop);
    window->installEventFilter(&watcher);
    window->show();
    loop.exec();
    if (guard)
        guard->removeEventFilter(&watcher);
    return 0;
}

ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

void registerForm(const QString& className, FormFactory factory)
{
    if (factory)
        factories().insert(className, std::move(factory));
    else
        factories().remove(className);
}

bool hasForm(const QString& className) { return factories().contains(className); }

QStringList registeredForms() { return factories().keys(); }

QWidget* create(const QString& className, QWidget* owner)
{
    const auto it = factories().constFind(className);
    if (it == factories().constEnd())
        return nullptr;
    return (*it)(owner);
}

int runModal(QWidget* window)
{
    return runner() ? runner()(window) : defaultRunModal(window);
}

ModalRunner setModalRunner(ModalRunner r)
{
    ModalRunner previous = runner();
    runner() = std::move(r);
    return previous;
}

} // namespace FormRegistry
