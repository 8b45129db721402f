#include "core/formregistry.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMimeDatabase>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "core/tmain_f.h"

namespace FormRegistry {

namespace {
QHash<QString, FormFactory>& factories()
{
    static QHash<QString, FormFactory> f;
    return f;
}

// The frame the window manager puts around a window: the window's own once it has one, else its
// owner's (a window manager tells it only once the window is mapped).
QMargins frameMargins(const QWidget* window)
{
    auto of = [](const QWidget* w) {
        const QRect f = w->frameGeometry();
        const QRect g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    QMargins m = of(window);
    if (const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        owner && owner->isVisible()) {
        const QMargins o = of(owner);
        m = QMargins(qMax(m.left(), o.left()), qMax(m.top(), o.top()), qMax(m.right(), o.right()),
                     qMax(m.bottom(), o.bottom()));
    }
    return m;
}

int defaultRunModal(QWidget* window)
{
    if (!window)
        return 0;
    prepareWindow(window);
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

void prepareWindow(QWidget* window)
{
    // A form inside a main-window frame stays there.
    if (!window || qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return;
    QWidget* owner = window->parentWidget();
    // A window its opener has placed (the history windows along the screen's top) keeps its place
    // and size; a child's position inside its owner says nothing of where its window goes.
    const bool placedByOpener = window->isWindow() && window->testAttribute(Qt::WA_Moved);
    if (!window->isWindow()) {
        // A child of its owner would be drawn inside the owner's area, where a form's size hides it.
        window->setWindowFlag(Qt::Window);
    }
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created))
        window->winId();  // the platform window, and with it the frame where the platform knows it

    QScreen* screen = owner ? owner->window()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = frameMargins(window);
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    if (placedByOpener) {
        // Only brought inside the screen, along the sides it fits between.
        QRect at = window->geometry();
        if (at.width() <= area.width())
            at.moveLeft(qBound(area.left(), at.left(), area.right() - at.width() + 1));
        if (at.height() <= area.height())
            at.moveTop(qBound(area.top(), at.top(), area.bottom() - at.height() + 1));
        if (at.topLeft() != window->geometry().topLeft())
            window->move(at.topLeft() - QPoint(frame.left(), frame.top()));
        return;
    }

    // A size fixed in code (a design's pixels) gives way to contents that need more.
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize contents = window->sizeHint().expandedTo(window->minimumSizeHint());
    if (window->maximumWidth() < contents.width() || window->maximumHeight() < contents.height())
        window->setMaximumSize(window->maximumSize().expandedTo(contents));
    // A form wider or taller than the screen gives up the excess: its layout squeezes.
    QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (least.width() > area.width() || least.height() > area.height()) {
        least = least.boundedTo(area.size());
        window->setMinimumSize(least);
    }
    // What the form was sized to in code, but never less than its contents ask for.
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize(0, 0);
    size = size.expandedTo(window->sizeHint()).expandedTo(least);
    if (size.isEmpty()) {
        // Nothing to go by (no layout, no size set): Qt's own size for a window. An empty size
        // would keep the window off the screen, and a modal one out of the modal windows.
        window->adjustSize();
        size = window->size();
    }
    size = size.boundedTo(area.size());
    size = size.boundedTo(window->maximumSize());
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);

    // Over its owner, else in the middle of the screen; then moved inside the screen.
    const QWidget* over = owner ? owner->window() : nullptr;
    const QPoint centre = over && over->isVisible() ? over->geometry().center() : area.center();
    QRect placed(QPoint(), size);
    placed.moveCenter(centre);
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    window->move(placed.topLeft() - QPoint(frame.left(), frame.top()));  // a window's position is its frame's
}

void showWindow(QWidget* window)
{
    if (!window)
        return;
    // One already shown stays where the user put it.
    if (!window->isVisible()) {
        prepareWindow(window);
        window->show();
    }
    window->raise();
    window->activateWindow();
}

QWidget* ownerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return Main_F;
}

} // namespace FormRegistry
