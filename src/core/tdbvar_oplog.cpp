// Operation log, and the function caption, status texts and current unit that the shell shows.

#include <QDateTime>
#include <QLabel>
#include <QWidget>
#include <cmath>

#include "core/gbk.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/shell.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace {

// The first bytes of a text in GBK, never splitting a character.
QString cutGbk(const QString& text, int maxBytes)
{
    // Walks whole characters and stops before the one that would pass maxBytes. With a limit of 5,
    // "ab中文" adds 1, 1 and 2 bytes, then stops because 文 would make 6, so "ab中" is returned.
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured and kept as one unit; cutting between its halves would
        // leave an invalid string.
        const int n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const int w = gbk::byteLength(text.mid(i, n));
        if (bytes + w > maxBytes)
            break;
        bytes += w;
        i += n;
    }
    return text.left(i);
}

} // namespace

void TDBVarOpLog::WriteOpLog(const QString& action)
{
    const QStringList lines = TMVarsForms::OpLogLines;
    if (lines.isEmpty())
        return;
    // The day comes from SysDate and falls back to this computer's date when that is blank, while
    // the time is taken from the local clock. The stamp is built once, so the rows of one call
    // share it.
    QString day = TMVarsFormat::SysDate.trimmed();
    if (day.isEmpty())
        day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString date = day + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const int perBatch = SQLLang.OpLogBatchLines();
    QString batch;
    bool ok = true;
    for (int i = 0; i < lines.size(); ++i) {
        // Sends the collected lines before adding line i, so the remainder always goes out after
        // the loop. With 50 per batch and 120 lines it sends at i = 50 and i = 100 and leaves 20
        // for the end. A perBatch of 0 puts everything into one batch.
        if (perBatch > 0 && i > 0 && i % perBatch == 0) {
            ok = TMVarsSql::ExecSqlTran(SQLLang.OpLogHead() + batch);
            batch.clear();
            // A failed batch ends the logging, and ok also keeps the final send from running.
            // Batches sent earlier are not taken back here.
            if (!ok)
                break;
        }
        // The computer name stands last, so a long line loses that part first when the text is cut
        // to 100 GBK bytes.
        const QString text = cutGbk(action + QLatin1Char(' ') + lines.at(i) + QStringLiteral(" 电脑") + Setup.ComputerName, 100);
        batch += SQLLang.OpLogSql(date, CurOperator.Operator_Name, text);
        // Maps the lines onto positions from 10 to below 100: with 4 lines the values are 10, 33,
        // 55 and 78.
        TDBVarProgress::SetBusyPos(int(std::lround(double(i) * 90.0 / double(lines.size()))) + 10);
    }
    if (ok && !batch.isEmpty())
        TMVarsSql::ExecSqlTran(SQLLang.OpLogHead() + batch);
    TDBVarProgress::EndBusy();
}

void TDBVarOpLog::SetFuncCaption(const QString& caption)
{
    // Works on a copy without spaces, and CurFuncCaption keeps that same stripped text.
    QString shown = caption;
    shown.remove(QLatin1Char(' '));
    shell()->setFunctionCaption(shown);
    TMVarsForms::CurFuncCaption = shown;
}

void TDBVarOpLog::ShowFuncCaption(const QString& text)
{
    shell()->setFunctionCaption(text);
}

void TDBVarOpLog::RestoreFuncCaption(const QString& caption)
{
    QString shown = caption;
    // With exactly one window listed, the caption is blanked and NewFormTitle is reset; with any
    // other count the caller's caption is shown again.
    if (TMVarsForms::OpenForms.size() == 1) {
        shown.clear();
        TMVarsForms::NewFormTitle.clear();
    }
    shell()->setFunctionCaption(shown);
}

void TDBVarOpLog::CloseFuncCaption()
{
    shell()->setFunctionCaption(QString());
    TDBVarProgress::EndBusy();
}

void TDBVarOpLog::ClearFuncCaption(const QString& caption)
{
    // Clears the caption only while it is still the caller's own, so one set since then survives.
    // The comparison is exact: text shown through SetFuncCaption has lost its spaces and must be
    // passed that way. The busy indicator ends in either case.
    if (shell()->functionCaption() == caption)
        shell()->setFunctionCaption(QString());
    TDBVarProgress::EndBusy();
}

void TDBVarOpLog::ShowOperatorPanel()
{
    QString text = QStringLiteral("操作员：") + CurOperator.Operator_ID + QLatin1Char(' ') + CurOperator.Operator_Name;
    if (!CurOperator.Group_Name.isEmpty())
        text += QLatin1Char('[') + CurOperator.Group_Name + QLatin1Char(']');
    shell()->setStatusPanel(2, text);
}

void TDBVarOpLog::ShowSysModel()
{
    shell()->setStatusPanel(5, SysPara.SysModel == 1 ? QStringLiteral("简明型") : QStringLiteral("标准型"));
}

void TDBVarOpLog::ShowServerPanel()
{
    shell()->setStatusPanel(6, Setup.ServerName + QLatin1Char('-') + Setup.DBName);
}

void TDBVarOpLog::ShowComUnitName()
{
    QString name = TDBVarUnit::CurComUnit_Name;
    // Shortens only the displayed copy; CurComUnit_Name keeps the full name.
    if (name.size() > 30)
        name = name.left(30) + QStringLiteral("...");
    shell()->showNavigatorUnit(name);
}

void TDBVarOpLog::LockMainWindow() { shell()->lockPainting(); }

void TDBVarOpLog::UnlockMainWindow() { shell()->unlockPainting(); }

bool TDBVarOpLog::OtherChildFormsOpen()
{
    for (const QString& key : TMVarsForms::OpenForms) {
        if (key != QLatin1String("SysIni_F")) {
            TMVarsMsg::ShowInfo(QStringLiteral("请先关闭其它所有子窗体，然后再执行此功能！"));
            return true;
        }
    }
    return false;
}

void TDBVarOpLog::TogglePanelMax(QWidget* panel, QLabel* label, int normalTop, int fullHeight, int normalHeight)
{
    if (!panel)
        return;
    // The panel's height is the only record of its state. With normalHeight 200 and fullHeight 600
    // the first call makes it 595 high at the top, and the next sees 595, not 200, and puts it
    // back at normalTop. Callers must pass the same normalHeight each time.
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

void TDBVarOpLog::InitQueryForm(int) {}

void TDBVarOpLog::TraceLog(const QString&) {}
