/*
 * Moves system parameters between the global SysPara and the places they are kept: the tables
 * sPaEx and sPara, "APara.ini" and one-value files. Loading gathers the table rows and the file
 * readers into one Sources object, and syspara::load fills SysPara from it. Storing looks the name
 * up in the syspara field list, writes to the place that entry gives, and touches SysPara only
 * once the write is reported as done. Texts and number formats derived from parameters are
 * refreshed on both paths, so they must follow the change to SysPara. The version check uses sPaEx
 * too, for its stamps.
 */
#include "core/tdbvar_para.h"
#include "core/tdbvar_setup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/savebatch.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tdbvar_quote.h"

namespace {

// Where the program's updates are published (opened when the database needs a newer program).
const char* const kUpdatePage = "https://www.zelquin.com/download/";

// AppPath is joined without a separator, so it must already end with one. Reading and storing both
// build the path here and so reach the same file.
QString emdPath(const QString& name) { return Setup.AppPath + name + QStringLiteral(".emd"); }

// Holds what can be read without the database, so the full load and the front-desk load can share
// it. The readers are callbacks: a file is read only when syspara asks for a value.
syspara::Sources gatherFileSources()
{
    syspara::Sources s;
    s.edition = Setup.ExeName;
    s.readAPara = [](const QString& section, const QString& key, const QString& def) {
        return TDBVarSetup::ReadAPara(section, key, def);
    };
    s.readEmd = [](const QString& name) { return TMVarsFiles::ReadFirstLine(emdPath(name)); };
    return s;
}

} // namespace

void TDBVarPara::LoadSysPara()
{
    // A query that fails leaves its part of the sources empty, and the load still runs with the
    // rest.
    syspara::Sources s = gatherFileSources();
    {
        // The block ends this query before the next one opens on the same connection.
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Para_ID,Para_Name from sPaEx"))) {
            QList<QPair<QString, QString>> rows;
            while (q.next())
                rows.append({q.value(0).toString(), q.value(1).toString()});
            s.paEx = syspara::paExTable(rows);
        }
        q.finish();
    }
    {
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral(" select * from sPara "))) {
            QHash<QString, QString> row;
            // Only the first row of sPara counts. Column names are stored in upper case because
            // back-ends differ in the case they report, so lookups in paraRow need upper-case
            // keys.
            if (q.next()) {
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    row.insert(r.fieldName(i).toUpper(), q.value(i).toString());
            }
            s.paraRow = row;
        }
        q.finish();
    }
    // The load must come before SetNumFormats, which reads the digit counts from SysPara.
    const syspara::Derived d = syspara::load(SysPara, s);
    BadMateMsg = d.badMateMsg;
    PrnBrandText = d.prnBrandText;
    SetNumFormats();
}

void TDBVarPara::LoadPosSettings()
{
    syspara::loadPos(SysPara, gatherFileSources());
}

void TDBVarPara::SetNumFormats()
{
    // Must run again whenever either digit count changes, because the formats are kept as finished
    // strings; StoreSysPara does so for both fields.
    const syspara::NumFormats f = syspara::numFormatsFor(SysPara.AmtDigitNum, SysPara.DigitNumOfNum);
    TMVarsFormat::AmtFmt = f.amtFmt;
    TMVarsFormat::AmtFmtPlain = f.amtFmtPlain;
    TMVarsFormat::NumFmt = f.numFmt;
}

QString TDBVarPara::ParaUpsertSql(const QString& key, const QString& value)
{
    // The dialect of the configured back-end (Setup), whatever SQLLang holds.
    return SQLLang.ParaUpsertSql(key, value);
}

void TDBVarPara::AddParaUpsert(SaveBatch& batch, const QString& key, const QString& value)
{
    if (SQLLang.firebird) {
        batch.add(QStringLiteral("EXECUTE PROCEDURE P_SPAEX(?, ?)"), {key, value});
        return;
    }
    // The markers are filled by position, which is why key and value repeat: key for the count,
    // key and value for the insert, then value and key for the update. A change to the statement
    // needs the same change in the list.
    batch.add(QStringLiteral(" if (select count(*) from sPaEx where Para_ID = ?) = 0 ")
                  + QStringLiteral(" insert into sPaEx(Para_ID,Para_Name) values(?,?)")
                  + QStringLiteral(" else update sPaEx set Para_Name=? where Para_ID = ? "),
              {key, key, value, value, key});
}

bool TDBVarPara::CheckDbVersion()
{
    // Returns the success flag with the text, so a failed read can be told from a stamp that is
    // merely empty.
    const auto stamp = [](const char* key) {
        QString v;
        const bool ok = TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID=")
                                                   + lit(QLatin1String(key)), v);
        return std::make_pair(ok, v);
    };
    const auto [read, stored] = stamp("Cur_VersionNo");
    // A stamp that could not be read is neither overwritten nor taken as newer (the error was shown).
    if (!read)
        return false;
    const int cmp = syspara::compareVersions(stored, Setup.VersionNo);
    if (cmp == 0)
        return false;
    // The database carries an older stamp than this program, so the program records itself as the
    // newest and carries on.
    if (cmp < 0) {
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        TMVarsSql::ExecSqlTran(ParaUpsertSql(QStringLiteral("Cur_VersionComputer"), Setup.ComputerName));
        TMVarsSql::ExecSqlTran(ParaUpsertSql(QStringLiteral("Cur_VersionTime"), now));
        // The number goes last: if the program ends before this point the old number is still
        // there, and the next start writes all three stamps again.
        TMVarsSql::ExecSqlTran(ParaUpsertSql(QStringLiteral("Cur_VersionNo"), Setup.VersionNo));
        return false;
    }
    const QString computer = stamp("Cur_VersionComputer").second;
    const QString time = stamp("Cur_VersionTime").second;
    const QString text = QStringLiteral("必须升级到 ") + stored + QStringLiteral(" 或更高版本才能继续使用，升级吗？\n")
                         + QStringLiteral("原因：计算机：") + computer + QStringLiteral(" 于 ") + time
                         + QStringLiteral(" 将版本升级到了 ") + stored + QStringLiteral(" ，不能再使用比 ") + stored
                         + QStringLiteral(" 低的版本，否则会出现数据不一致");
    if (TMVarsMsg::AskYesNo(text) == IDYES)
        QDesktopServices::openUrl(QUrl(QString::fromLatin1(kUpdatePage)));
    // Reached whether the answer was yes or no. quit() only asks a running event loop to end, so
    // the caller has to stop on the returned true.
    QCoreApplication::quit();
    return true;
}

bool TDBVarPara::StoreSysPara(const QString& name, const QString& value)
{
    // Handled ahead of the field list because SysModel is a number, while the listed fields take
    // the text itself. The name matches in any case, and "1" is stored as text and kept as 1.
    if (name.compare(QLatin1String("SysModel"), Qt::CaseInsensitive) == 0) {
        if (!TMVarsSql::ExecSqlTran(ParaUpsertSql(QStringLiteral("SysModel"), value)))
            return false;
        SysPara.SysModel = quint8(value.trimmed().toUInt());
        return true;
    }
    const syspara::Field* f = syspara::findField(name);
    if (!f)
        return false;
    // The key is spelled as in the field list, not as the caller typed it.
    const QString key = QString::fromLatin1(f->name);
    bool ok = false;
    switch (f->source) {
    case syspara::Src::PaEx:
    case syspara::Src::PaExThenEmd:
    case syspara::Src::PaExRepair:
        // All three kinds are written to sPaEx alone; for PaExThenEmd the one-value file is left
        // as it is.
        ok = TMVarsSql::ExecSqlTran(ParaUpsertSql(key, value));
        break;
    case syspara::Src::Emd:
        ok = TMVarsFiles::WriteTextFile(value, emdPath(key));
        break;
    case syspara::Src::Ini:
    case syspara::Src::PosIni:
    case syspara::Src::StartUpIni:
        // The ini file is never created here: without it the call returns false and SysPara stays
        // unchanged.
        if (!QFile::exists(Setup.AppPath + QStringLiteral("APara.ini")))
            return false;
        TDBVarSetup::WriteAPara(QString::fromLatin1(f->where), key, value);
        ok = true;
        break;
    case syspara::Src::SPara: {
        // For this source "where" holds a column name, which goes into the SQL unquoted, whereas
        // for the ini sources it is the section.
        const QString col = QString::fromLatin1(f->where);
        QString rows;
        // Not knowing whether the row is there, neither insert a second one nor update none.
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from sPara"), rows))
            return false;
        // The update has no condition because sPara is treated as a single row. A count of 0
        // inserts that row with just this column, and 1 or more updates it.
        ok = TMVarsSql::ExecSqlTran(rows.trimmed().toInt() > 0
                                        ? QStringLiteral("update sPara set ") + col + QLatin1Char('=') + lit(value)
                                        : QStringLiteral("insert into sPara(") + col + QStringLiteral(") values(")
                                              + lit(value) + QLatin1Char(')'));
        break;
    }
    // These sources have no place to write to, so such a parameter is refused.
    case syspara::Src::Fixed:
    case syspara::Src::StartUp:
        return false;
    }
    if (ok) {
        // Assigned before the branches below, since SetNumFormats reads the new digit count from
        // SysPara. The derived values are refreshed here because no reload follows.
        SysPara.*f->member = value;
        if (f->member == &TSysPara::GoodsTitle)
            BadMateMsg = value + QStringLiteral("号输入错误或为禁用状态。");
        else if (f->member == &TSysPara::AmtDigitNum || f->member == &TSysPara::DigitNumOfNum)
            SetNumFormats();
        else if (f->member == &TSysPara::HideZlqSoft)
            PrnBrandText = value == QLatin1String("Y") ? QString() : QStringLiteral("【Zelquin软件】");
    }
    return ok;
}
