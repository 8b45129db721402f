#include "core/formregistry.h"

#include <QDialog>
#include <QEvent>
#include <QAbstractFileIconProvider>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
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

// File dialogs name file types by the name alone. Qt's own provider guesses a type from the
// contents when the name says nothing, and reading a pipe or a device file such as /proc/kmsg
// never returns: the dialog froze on such a folder.
class NameOnlyFileIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override
    {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        static const QMimeDatabase mimes;
        if (info.isDir())
            return mimes.mimeTypeForName(QStringLiteral("inode/directory")).comment();
        return mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }
};

void useNameOnlyIcons(QWidget* window)
{
    static NameOnlyFileIcons icons;
    if (auto* dialog = qobject_cast<QFileDialog*>(window))
        dialog->setIconProvider(&icons);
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
    useNameOnlyIcons(window);
    return runner() ? runner()(window) : defaultRunModal(window);
}

ModalRunner setModalRunner(ModalRunner r)
{
    ModalRunner previous = runner();
    runner() = std::move(r);
    return previous;
}

} // namespace FormRegistry
