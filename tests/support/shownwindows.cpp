/*
 * Checks windows as they are shown: whether they fit the screen and their contents, and whether
 * their named buttons and actions have a receiver. Findings come back as texts, and an empty list
 * means that nothing was found. The checks over registered forms make each form in turn, show it,
 * run one check on it and delete it. A test that needs a screen of fixed size asks onTriedScreen
 * first, which may run the same test again in a child process.
 */
#include "support/shownwindows.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

#include "core/formregistry.h"
#include "support/formdriver.h"

namespace {

// Used both for the comparison and for the child's screen file, so the child finds its screen
// matching and starts no child of its own.
const QSize kTriedScreen(1280, 800);

QString nameOf(const QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" «") + w->windowTitle()
           + QStringLiteral("»");
}

QString text(const QSize& s) { return QStringLiteral("%1×%2").arg(s.width()).arg(s.height()); }
QString text(const QRect& r) { return QStringLiteral("%1×%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

}  // namespace

QStringList shownWindowProblems(QWidget* w)
{
    if (!w)
        return {QStringLiteral("no window")};
    QStringList p;
    const QString name = nameOf(w);
    if (!w->isWindow())
        p << name + QStringLiteral(": not a window of its own");
    if (!w->isVisible())
        p << name + QStringLiteral(": not shown");
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the area is null and contains nothing, so the window is reported.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The frame includes the title bar and borders, the geometry does not. The screen must hold
    // the frame, while the size hints are compared with the inner size.
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    if (!area.contains(frame))
        p << name + QStringLiteral(": ") + text(frame) + QStringLiteral(" is not inside the screen ") + text(area);
    const QSize least = w->minimumSizeHint();
    if (least.isValid() && (inner.width() < least.width() || inner.height() < least.height()))
        p << name + QStringLiteral(": ") + text(inner.size()) + QStringLiteral(" is smaller than its contents ")
                 + text(least);
    // Its size hint, where the screen holds it.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    // The hint is cut to what the screen can hold inside the frame. On an 800 high area with a 30
    // high title bar and no other border, a hint of 900 becomes 770, so a window 770 high passes.
    const QSize hint = w->sizeHint().boundedTo(area.marginsRemoved(margins).size());
    if (hint.isValid() && (inner.width() < hint.width() || inner.height() < hint.height()))
        p << name + QStringLiteral(": ") + text(inner.size()) + QStringLiteral(" is smaller than its size hint ")
                 + text(hint);
    return p;
}

// Returns true when this process already runs on the wanted screen, and the caller then goes on
// with its test. Otherwise the current test runs in a child process on such a screen, its outcome
// is reported as an expectation here, and false tells the caller to leave its own body out.
bool onTriedScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().size() == kTriedScreen)
        return true;
    // The offscreen platform reads its screens from a file named in the platform's options, a name it
    // takes as Latin-1 (the default temporary folder carries the program's Chinese name).
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/screen-XXXXXX"));
    // The folder goes when dir leaves scope, so the child must have ended before this function
    // returns.
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << qPrintable(config);
        return false;
    }
    f.write(QStringLiteral(R"({"screens": [{"name": "tried", "x": 0, "y": 0, "width": %1, "height": %2,
                                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(kTriedScreen.width())
                .arg(kTriedScreen.height())
                .toUtf8());
    // Closing writes out the buffered text, which the child reads as it starts.
    f.close();
    // This is null outside a running test, so the function may only be called from within one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    // Waits up to ten minutes. The result is also false when the child could not be started.
    const bool finished = child.waitForFinished(600000);
    const QString out = QString::fromLocal8Bit(child.readAll());
    if (!finished) {
        // The killed process is waited for, so that it is gone before its object and the screen
        // file are.
        child.kill();
        child.waitForFinished();
    }
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << "on a " << qPrintable(text(kTriedScreen)) << " screen:\n"
        << qPrintable(out);
    // A child that found no such test or screen ran nothing.
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(out);
    return false;
}

namespace {

// QObject::isSignalConnected and receivers are protected; a using-declaration names them publicly
// without a cast.
struct SignalPeek : QObject {
    using QObject::isSignalConnected;
    using QObject::receivers;
};

// Tells whether anything is connected to the signal; a null object has nothing connected. The
// pointer taken through SignalPeek is still one to a QObject member, so it can be applied to any
// QObject.
template <typename Signal>
bool received(const QObject* o, Signal signal)
{
    return o && (o->*(&SignalPeek::isSignalConnected))(QMetaMethod::fromSignal(signal));
}

// Unnamed objects and those with the prefixes Qt gives its internal parts are not counted as
// commands of the form.
bool commandName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !name.startsWith(QLatin1String("_q_"));
}

// A part of one of Qt's composite inputs.
bool insideInput(const QWidget* w, const QWidget* window)
{
    // The walk starts at the parent and stops at the window, so a calendar's month buttons are
    // found to be parts of an input while a plain button on a panel is not.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p)
            || qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

// Receivers of the action's trigger other than the menus and menu bars holding it (each takes the
// trigger for itself, to close and to emit its own triggered): the action leaves them a moment.
int triggerReceivers(QAction* a)
{
    QList<std::pair<QWidget*, QAction*>> holders;  // the holder and the action after it there
    for (QObject* o : a->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) {
            auto* w = static_cast<QWidget*>(o);
            const QList<QAction*> list = w->actions();
            // The neighbour has to be noted before the action is taken out, since its place is
            // lost afterwards. For the last action it is null, and insertAction with null appends,
            // which puts the action back at the end.
            holders.append({w, list.value(list.indexOf(a) + 1)});
        }
    for (const auto& [w, next] : holders)
        w->removeAction(a);
    // Counted while the action is out of its menus, so what remains are the other receivers.
    const int n = (a->*(&SignalPeek::receivers))(SIGNAL(triggered(bool)));
    for (const auto& [w, next] : holders)
        w->insertAction(next, a);
    return n;
}

// An action answers if its own trigger, its group or a widget holding it has a receiver. A toggled
// receiver counts only for a checkable action, because the signal is not sent otherwise.
bool actionAnswers(QAction* a)
{
    if (triggerReceivers(a) > 0 || (a->isCheckable() && received(a, &QAction::toggled)))
        return true;
    if (received(a->actionGroup(), &QActionGroup::triggered))
        return true;
    // A menu or tool bar that takes the triggers of all its actions.
    for (const QObject* o : a->associatedObjects()) {
        // Looked up by signature, so any associated object with such a signal is covered; one
        // without it gives -1 and is passed over.
        const int index = o->metaObject()->indexOfSignal("triggered(QAction*)");
        if (index >= 0 && (o->*(&SignalPeek::isSignalConnected))(o->metaObject()->method(index)))
            return true;
    }
    return false;
}

bool buttonAnswers(const QAbstractButton* b)
{
    if (received(b, &QAbstractButton::clicked) || (b->isCheckable() && received(b, &QAbstractButton::toggled)))
        return true;
    // A push button's own pressed is Qt's only where it opens a menu; a tool button always takes its own.
    if (!qobject_cast<const QToolButton*>(b) && received(b, &QAbstractButton::pressed))
        return true;
    // For a button in a group, a receiver on the group is enough, whether it takes the button or
    // its id.
    if (const QButtonGroup* g = b->group())
        return received(g, &QButtonGroup::buttonClicked) || received(g, &QButtonGroup::idClicked)
               || received(g, &QButtonGroup::buttonPressed) || received(g, &QButtonGroup::idPressed)
               || received(g, &QButtonGroup::buttonToggled) || received(g, &QButtonGroup::idToggled);
    return false;
}

QString commandText(const QObject* o, const QString& caption)
{
    return o->objectName() + QStringLiteral(" «") + caption + QStringLiteral("» answers nothing");
}

}  // namespace

QStringList silentCommands(QWidget* window)
{
    QStringList silent;
    if (!window)
        return silent;
    const QString name = nameOf(window);
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // isVisible is false for a button on a page that is not in front, so such buttons are not
        // checked. The window itself has to be shown first, or every button is skipped.
        if (!commandName(b->objectName()) || !b->isVisible() || !b->isEnabled() || insideInput(b, window))
            continue;
        // These hold a state that can be read later, so having no receiver does not make them
        // silent.
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            continue;
        if (const auto* p = qobject_cast<const QPushButton*>(b); p && p->menu())
            continue;
        if (const auto* t = qobject_cast<const QToolButton*>(b)) {
            if (t->menu())
                continue;
            // A click on such a button triggers its default action, so the action is judged in
            // place of the button.
            if (t->defaultAction()) {
                if (!actionAnswers(t->defaultAction()))
                    silent << name + QStringLiteral(": ") + commandText(b, b->text());
                continue;
            }
        }
        if (!buttonAnswers(b))
            silent << name + QStringLiteral(": ") + commandText(b, b->text());
    }
    // Unlike a button's, an action's visibility is its own property and does not depend on the
    // page in front. Separators and actions that only open a menu have nothing to answer.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (!commandName(a->objectName()) || !a->isVisible() || !a->isEnabled() || a->isSeparator() || a->menu())
            continue;
        if (!actionAnswers(a))
            silent << name + QStringLiteral(": ") + commandText(a, a->text());
    }
    return silent;
}

namespace {

// Each registered form made for owner and shown, with what check finds in it.
QStringList eachRegisteredForm(QWidget* owner, const std::function<QStringList(QWidget*)>& check)
{
    QStringList problems;
    QStringList forms = FormRegistry::registeredForms();
    // Sorting gives the findings a fixed order, whatever order the registry returns.
    forms.sort();
    for (const QString& cls : forms) {
        // The pointer turns null if the form is deleted while it is shown or while events run,
        // which is why it is tested again before the check.
        QPointer<QWidget> w;
        try {
            w = FormRegistry::create(cls, owner);
        } catch (const std::exception& e) {
            // A form that throws becomes a finding, and the loop goes on with the next one.
            problems << cls + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
            continue;
        }
        if (!w) {
            problems << cls + QStringLiteral(": no window made");
            continue;
        }
        // Closing must not delete the form, since it is deleted explicitly below.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        FormRegistry::showWindow(w);
        // Lets pending show and layout events take effect before sizes and visibility are read.
        QApplication::processEvents();
        if (w)
            for (const QString& p : check(w))
                problems << cls + QStringLiteral(": ") + p;
        // Deleting null does nothing, so a form that has already gone needs no special case.
        delete w.data();
        FormDriver::flushDeletes();
    }
    return problems;
}

}  // namespace

QStringList registeredFormProblems(QWidget* owner) { return eachRegisteredForm(owner, &shownWindowProblems); }

// A form that could not be made is listed here too, beside the silent commands.
QStringList registeredFormSilentCommands(QWidget* owner) { return eachRegisteredForm(owner, &silentCommands); }
