#pragma once
// Two databases made by the schema code: the sender (the fixture's) and a receiver beside it, the
// program's connection switched between them; the export window opened as its openers open it;
// a table's rows as a count and a checksum.

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "admin/texportdata_f.h"
#include "admin_fixture.h"
#include "core/dbtransaction.h"
#include "core/gbk.h"
#include "core/menu/commandtable.h"
#include "core/menu/formsteps.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "dialoganswer.h"
#include "support/schemadatabase.h"

struct TwoDbs {
    AdminDb a;
    QString sender;
    QString receiver;
    TwoDbs()
    {
        if (!a.ok())
            return;
        sender = a.db->dbFile();
        receiver = a.db->folder().file(QStringLiteral("Data/receiver.fdb"));
        QString error;
        const QString tmpl = TestDatabase::templateFile(schemaDatabaseOptions(), error);
        QFile::remove(receiver);
        if (tmpl.isEmpty() || !QFile::copy(tmpl, receiver))
            a.error = "receiver: " + error.toStdString();
        QFile(receiver).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ~TwoDbs() { atSender(); }
    bool ok() const { return a.ok(); }
    bool atSender() { return MVars->ConnectFirebird(sender); }
    bool atReceiver() { return MVars->ConnectFirebird(receiver); }
};

inline bool run(const QStringList& statements)
{
    for (const QString& s : statements)
        if (!TMVarsSql::ExecSql(s))
            return false;
    return true;
}

inline long long count(const QString& sql)
{
    QSqlQuery q(TMVarsSql::Connection());
    const long long n = q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
    q.finish();
    return n;
}

// Count and checksum of a table's rows in the connected database; the format's empty values
// (null, "0", "1900-01-01") read alike.
inline QString tableSum(const QString& table)
{
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select * from ") + table))
        return QStringLiteral("error ") + table;
    QStringList rows;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i) {
            QString t = sqlFieldText(q.value(i)).trimmed();
            t.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
            v << (t == QLatin1String("0") || t == QLatin1String("1900-01-01") ? QString() : t);
        }
        rows << v.join(QLatin1Char('|'));
    }
    q.finish();
    rows.sort();
    return QString::number(rows.size()) + QLatin1Char(' ')
           + QString::fromLatin1(QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Md5).toHex());
}

inline std::string tableSums(const QStringList& tables)
{
    QStringList sums;
    for (const QString& t : tables)
        sums << t + QLatin1Char(' ') + tableSum(t);
    return sums.join(QLatin1Char('\n')).toStdString();
}

// The window as the menu row opens it.
inline std::unique_ptr<admin::TExportData_F> exportWindowOf(const char* item)
{
    auto w = std::make_unique<admin::TExportData_F>();
    const menu::Command* c = menu::findCommand(QString::fromLatin1(item));
    if (c)
        for (const menu::Step& s : c->steps)
            menu::applyStep(w.get(), s, SysPara.GoodsTitle);
    return w;
}

// The window as the code and system exports open it: one page shown.
inline std::unique_ptr<admin::TExportData_F> exportWindowOnPage(const char* page)
{
    auto w = std::make_unique<admin::TExportData_F>();
    for (QWidget* p : {w->tsCode, w->tsData, w->tsSYS})
        p->setVisible(p->objectName() == QLatin1String(page));
    return w;
}

// Presses 导出 and answers the file dialog with file (empty: cancel).
inline QString pressExport(admin::TExportData_F& w, const QString& file)
{
    if (file == QLatin1String("-")) {  // stopped before the dialog
        w.btnExportFileClick();
        return {};
    }
    DialogAnswer answer(file);
    w.btnExportFileClick();
    return answer.proposed;
}

// The text of an exchange file without its end mark; the lines of its body.
inline QStringList fileLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = gbk::decodeFile(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty() && lines.last().startsWith(QLatin1String("/*END ")))
        lines.removeLast();
    return lines;
}

// The table of each line after the marker ("if:" + table for stock lines).
inline QStringList tablesOf(const QString& file)
{
    static const QRegularExpression from(QStringLiteral("from (\\w+)"));
    QStringList out;
    const QStringList lines = fileLines(file);
    for (int i = 1; i < lines.size(); ++i) {
        const QString t = from.match(lines[i]).captured(1);
        out << (lines[i].trimmed().startsWith(QLatin1String("if ")) ? QStringLiteral("if:") + t : t);
    }
    return out;
}
