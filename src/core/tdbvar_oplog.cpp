// Operation log, the main window's function caption, busy bar and status texts, and the login
// window's upgrade progress.

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVariant>
#include <cmath>

#include "core/gbk.h"
#include "core/globals.h"
#include "core/mainwinlink.h"
#include "core/progress.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace {

void setText(QWidget* w, const QString& text)
{
    if (!w)
        return;
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else
        w->setProperty("text", text);
}

QString textOf(QWidget* w)
{
    if (!w)
        return {};
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return w->property("text").toString();
}

// The first bytes of a text in GBK, never splitting a character.
QString cutGbk(const QString& text, int maxBytes)
{
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        const int n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const int w = gbk::byteLength(text.mid(i, n));
        if (bytes + w > maxBytes)
            break;
        bytes += w;
        i += n;
    }
    return text.left(i);
}

// Hourglass while a bar runs; the override is set once and undone once.
bool g_waitCursor = false;
void waitCursorOn()
{
    if (!g_waitCursor && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        g_waitCursor = true;
    }
}
void waitCursorOff()
{
    if (g_waitCursor) {
        QGuiApplication::restoreOverrideCursor();
        g_waitCursor = false;
    }
}

// The progress of the windows: the login window's bar and hint while the login upgrades the
// schema, the main window's busy bar otherwise.
class WindowProgress : public TProgressSink {
public:
    static QWidget* visibleLogin()
    {
        QWidget* w = mainlink::loginWindow();
        return (w && w->isVisible()) ? w : nullptr;
    }

    void StepLoginProgress(int step) override
    {
        QWidget* log = visibleLogin();
        if (!log)
            return;
        auto* bar = log->findChild<QProgressBar*>(QStringLiteral("SMProgressBar1"));
        if (!bar)
            return;
        waitCursorOn();
        bar->show();
        const int pos = bar->value() > 97 ? 99 : qMin(bar->maximum(), bar->value() + step);
        bar->setValue(pos);
        log->adjustSize();
        log->repaint();
    }

    void EndLoginProgress() override
    {
        if (QWidget* log = mainlink::loginWindow()) {
            if (auto* bar = log->findChild<QProgressBar*>(QStringLiteral("SMProgressBar1"))) {
                bar->hide();
                bar->setValue(0);
            }
        }
        waitCursorOff();
    }

    void ShowLoginHint(const QString& what) override
    {
        QWidget* log = visibleLogin();
        if (!log)
            return;
        waitCursorOn();
        if (auto* hint = log->findChild<QWidget*>(QStringLiteral("pHint"))) {
            setText(hint, QStringLiteral("正在更新 ") + what + QStringLiteral(",请耐心等待..."));
            hint->show();
        }
        log->adjustSize();
        log->repaint();
    }

    void StepBusy(int step) override
    {
        auto* bar = mainlink::mainControl<QProgressBar>("SMProgressBar1");
        if (!bar)
            return;
        const int pos = bar->value() > 98 ? 2 : bar->value() + step;
        show(bar, pos);
    }

    void SetBusyPos(int position) override
    {
        if (auto* bar = mainlink::mainControl<QProgressBar>("SMProgressBar1"))
            show(bar, position);
    }

    void EndBusy() override
    {
        if (auto* bar = mainlink::mainControl<QProgressBar>("SMProgressBar1")) {
            bar->hide();
            bar->setValue(0);
        }
        if (auto* percent = mainlink::mainControl<QWidget>("lPercent"))
            percent->hide();
        waitCursorOff();
    }

private:
    static void show(QProgressBar* bar, int position)
    {
        waitCursorOn();
        bar->setValue(qBound(bar->minimum(), position, bar->maximum()));
        bar->show();
        if (auto* percent = mainlink::mainControl<QWidget>("lPercent")) {
            setText(percent, QString::number(bar->value()) + QLatin1Char('%'));
            percent->show();
        }
        if (QWidget* m = mainlink::mainWindow())
            m->repaint();
    }
};

} // namespace

// Installed by the login window; the services only ever talk to progressSink().
void installWindowProgress()
{
    static WindowProgress sink;
    setProgressSink(&sink);
}

void TDBVar::WriteOpLog(const QString& action)
{
    const QStringList lines = MVars->OpLogLines;
    if (lines.isEmpty())
        return;
    const bool fb = Setup.isFirebird();
    const TSQLLang lang = TSQLLang::forBackEnd(fb);
    QString day = MVars->SysDate.trimmed();
    if (day.isEmpty())
        day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString date = day + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString oper = lang.Quote(CurOperator.Operator_Name);
    QString batch;
    bool ok = true;
    for (int i = 0; i < lines.size(); ++i) {
        if (fb && i > 0 && i % 50 == 0) {
            ok = MVars->ExecSqlTran(batch);
            batch.clear();
            if (!ok)
                break;
        }
        const QString text = cutGbk(action + QLatin1Char(' ') + lines.at(i) + QStringLiteral(" 电脑") + Setup.ComputerName, 100);
        if (fb) {
            batch += QStringLiteral(" EXECUTE PROCEDURE P_SLOG(") + lang.Quote(date) + QLatin1Char(',') + oper
                     + QLatin1Char(',') + lang.Quote(text) + QStringLiteral(");");
        } else {
            batch += QStringLiteral(" select @logID=max(logID)+1 from sLog ")
                     + QStringLiteral(" if (@logID is NULL) set @logID=1 insert into sLog(logID,Opr_Date,Operator_Name,Opr_Text) ")
                     + QStringLiteral(" values(@logID,") + lang.Quote(date) + QLatin1Char(',') + oper + QLatin1Char(',')
                     + lang.Quote(text) + QLatin1Char(')');
        }
        SetBusyPos(int(std::lround(double(i) * 90.0 / double(lines.size()))) + 10);
    }
    if (ok && !batch.isEmpty()) {
        if (!fb)
            batch.prepend(QStringLiteral(" declare @logID int "));
        MVars->ExecSqlTran(batch);
    }
    EndBusy();
}

void TDBVar::SetFuncCaption(const QString& caption)
{
    QString shown = caption;
    shown.remove(QLatin1Char(' '));
    setText(mainlink::mainControl<QWidget>("pFunction"), shown);
    MVars->CurFuncCaption = shown;
}

void TDBVar::ShowFuncCaption(const QString& text)
{
    setText(mainlink::mainControl<QWidget>("pFunction"), text);
}

void TDBVar::RestoreFuncCaption(const QString& caption)
{
    QString shown = caption;
    if (MVars->OpenForms.size() == 1) {
        shown.clear();
        MVars->NewFormTitle.clear();
    }
    setText(mainlink::mainControl<QWidget>("pFunction"), shown);
}

void TDBVar::CloseFuncCaption()
{
    setText(mainlink::mainControl<QWidget>("pFunction"), QString());
    EndBusy();
}

void TDBVar::ClearFuncCaption(const QString& caption)
{
    QWidget* panel = mainlink::mainControl<QWidget>("pFunction");
    if (panel && textOf(panel) == caption)
        setText(panel, QString());
    EndBusy();
}

void TDBVar::ShowOperatorPanel()
{
    QString text = QStringLiteral("操作员：") + CurOperator.Operator_ID + QLatin1Char(' ') + CurOperator.Operator_Name;
    if (!CurOperator.Group_Name.isEmpty())
        text += QLatin1Char('[') + CurOperator.Group_Name + QLatin1Char(']');
    mainlink::setStatusPanel(2, text);
}

void TDBVar::ShowSysModel()
{
    mainlink::setStatusPanel(5, SysPara.SysModel == 1 ? QStringLiteral("简明型") : QStringLiteral("标准型"));
}

void TDBVar::ShowServerPanel()
{
    mainlink::setStatusPanel(6, Setup.ServerName + QLatin1Char('-') + Setup.DBName);
}

void TDBVar::ShowComUnitName()
{
    QWidget* navi = nullptr;
    if (QWidget* m = mainlink::mainWindow())
        navi = m->findChild<QWidget*>(QStringLiteral("Navi_F"));
    if (!navi && qApp) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("Navi_F"))
                navi = w;
        }
    }
    if (!navi)
        return;
    QString name = CurComUnit_Name;
    if (name.size() > 30)
        name = name.left(30) + QStringLiteral("...");
    setText(navi->findChild<QWidget*>(QStringLiteral("lComName")), name);
}

void TDBVar::LockMainWindow()
{
    if (Main_F)
        Main_F->LockPainting();
}

void TDBVar::UnlockMainWindow()
{
    if (Main_F)
        Main_F->UnlockPainting();
}

bool TDBVar::OtherChildFormsOpen()
{
    for (const QString& key : MVars->OpenForms) {
        if (key != QLatin1String("SysIni_F")) {
            MVars->ShowInfo(QStringLiteral("请先关闭其它所有子窗体，然后再执行此功能！"));
            return true;
        }
    }
    return false;
}

void TDBVar::TogglePanelMax(QWidget* panel, QLabel* label, int normalTop, int fullHeight, int normalHeight)
{
    if (!panel)
        return;
    if (panel->height() == normalHeight) {
        panel->setGeometry(panel->x(), 0, panel->width(), fullHeight - 5);
        panel->raise();
        if (label)
            label->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        panel->setGeometry(panel->x(), normalTop, panel->width(), normalHeight);
        if (label)
            label->setStyleSheet(QStringLiteral("color: black;"));
    }
}

void TDBVar::InitQueryForm(int) {}

void TDBVar::TraceLog(const QString&) {}
