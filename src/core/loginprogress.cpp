// The login window's bar and hint while the login upgrades the schema.

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "core/progress.h"

namespace {

// Gives nullptr when no application object exists yet, so progress calls are harmless in a run
// without windows.
QWidget* loginWindow()
{
    if (!qApp)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("log_F"))
            return w;
    }
    return nullptr;
}

QWidget* visibleLogin()
{
    QWidget* w = loginWindow();
    return (w && w->isVisible()) ? w : nullptr;
}

class LoginProgress : public TProgressSink {
public:
    void StepLoginProgress(int step) override
    {
        QWidget* log = visibleLogin();
        if (!log)
            return;
        auto* bar = log->findChild<QProgressBar*>(QStringLiteral("SMProgressBar1"));
        if (!bar)
            return;
        progressWaitCursor(true);
        bar->show();
        // Up to 97 the step is added and capped at the maximum, so 90 with step 4 gives 94. From
        // 98 on the bar holds at 99, whatever the step.
        const int pos = bar->value() > 97 ? 99 : qMin(bar->maximum(), bar->value() + step);
        bar->setValue(pos);
        log->adjustSize();
        // repaint() draws at once, without waiting for the event loop, which a long upgrade step
        // does not reach.
        log->repaint();
    }

    void EndLoginProgress() override
    {
        // Uses loginWindow() rather than visibleLogin(), so the bar is reset even when the login
        // is already hidden.
        if (QWidget* log = loginWindow()) {
            if (auto* bar = log->findChild<QProgressBar*>(QStringLiteral("SMProgressBar1"))) {
                bar->hide();
                bar->setValue(0);
            }
        }
        progressWaitCursor(false);
    }

    void ShowLoginHint(const QString& what) override
    {
        QWidget* log = visibleLogin();
        if (!log)
            return;
        progressWaitCursor(true);
        if (auto* hint = log->findChild<QLabel*>(QStringLiteral("pHint"))) {
            hint->setText(QStringLiteral("正在更新 ") + what + QStringLiteral(",请耐心等待..."));
            hint->show();
        }
        log->adjustSize();
        log->repaint();
    }
};

} // namespace

void installWindowProgress()
{
    // Static, because the address handed to setProgressSink must stay valid after this function
    // returns.
    static LoginProgress sink;
    setProgressSink(&sink);
}
