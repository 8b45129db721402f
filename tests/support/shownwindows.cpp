#include "support/shownwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include "core/formregistry.h"
#include "support/formdriver.h"

namespace {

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
    const QRect area = screen ? screen->availableGeometry() : QRect();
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
    const QSize hint = w->sizeHint().boundedTo(area.marginsRemoved(margins).size());
    if (hint.isValid() && (inner.width() < hint.width() || inner.height() < hint.height()))
        p << name + QStringLiteral(": ") + text(inner.size()) + QStringLiteral(" is smaller than its size hint ")
                 + text(hint);
    return p;
}

bool onTriedScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->geometry().size() == kTriedScreen)
        return true;
    // The offscreen platform reads its screens from a file named in the platform's options, a name it
    // takes as Latin-1 (the default temporary folder carries the program's Chinese name).
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/screen-XXXXXX"));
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
    f.close();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    const bool finished = child.waitForFinished(600000);
    const QString out = QString::fromLocal8Bit(child.readAll());
    if (!finished) {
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

QStringList registeredFormProblems(QWidget* owner)
{
    QStringList problems;
    QStringList forms = FormRegistry::registeredForms();
    forms.sort();
    for (const QString& cls : forms) {
        QPointer<QWidget> w;
        try {
            w = FormRegistry::create(cls, owner);
        } catch (const std::exception& e) {
            problems << cls + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
            continue;
        }
        if (!w) {
            problems << cls + QStringLiteral(": no window made");
            continue;
        }
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        FormRegistry::showWindow(w);
        QApplication::processEvents();
        if (w)
            for (const QString& p : shownWindowProblems(w))
                problems << cls + QStringLiteral(": ") + p;
        delete w.data();
        FormDriver::flushDeletes();
    }
    return problems;
}
