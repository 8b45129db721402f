/*
 * Turns an account set's name into the path of a backup file and saves the current database there.
 * NewNameRefusal and SaveCurrentSet both take the path from SetFile, so the test for a taken name
 * and the save look at the same file.
 */
#include "admin/accountsets.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "admin/backup.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"

namespace admin::accountsets {

QString SetFolder()
{
    const QString folder = Setup.AppPath + QStringLiteral("ZT");
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

QString SetExt() { return PrnInfor.ZtFileExt; }

QString SafeFileName(const QString& name)
{
    QString s = name;
    // Separators go first, then pairs of dots: "../x" becomes ".._x" and then "___x". A name left
    // empty after trimming becomes "_".
    s.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    s.replace(QStringLiteral(".."), QStringLiteral("__"));
    s = s.trimmed();
    return s.isEmpty() ? QStringLiteral("_") : s;
}

QString SetFile(const QString& name) { return SetFolder() + QLatin1Char('/') + SafeFileName(name) + QLatin1Char('.') + SetExt(); }

QString NewNameRefusal(const QString& name)
{
    if (name.contains(QLatin1Char('.')))
        return QStringLiteral("帐套名中不能包含小数点");
    // Names that differ only in replaced characters collide: "a/b" and "a:b" both give "a_b".
    if (QFileInfo::exists(SetFile(name)))
        return QStringLiteral("此帐套名已存在！请另起帐套名");
    return {};
}

bool SaveCurrentSet() { return BackupDatabase(SetFile(TDBVarUnit::CurComUnit_Name), false); }

bool RenameUnit(const QString& unit, const QString& name)
{
    return TMVarsSql::ExecSql(QStringLiteral(" update cComUnit set ComUnit_Name=? where ComUnit_ID =? "), {name, unit});
}

} // namespace admin::accountsets
