/*
 * Turns the embedded .sql resources into two name-to-text tables, one per back-end, and answers
 * lookups from them. The first lookup for either back-end reads both folders; problems met on the
 * way are collected in the set's errors and do not stop the load. Overloads without a back-end
 * argument take it from SQLLang.firebird at the moment of the call, and those with args pass the
 * text they find through FillStatement.
 */
#include "core/statement.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtGlobal>

#include "core/missingname.h"
#include "core/setup.h"
#include "core/tsqllang.h"

namespace core {

void ParseStatements(const QString& text, const QString& file, StatementSet& set)
{
    static const QRegularExpression nameLine(QStringLiteral("^--\\s*name:\\s*(\\S+)\\s*(\\[one dialect\\])?\\s*$"));
    QString name;
    QStringList lines;
    // Stores the statement gathered so far. It runs at each name line and once more after the
    // loop, since no name line follows the last statement.
    auto finish = [&] {
        if (name.isEmpty())
            return;
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        const QString body = lines.join(QLatin1Char('\n'));
        // Emptied before the duplicate test can return, so a rejected second text does not run
        // into the next statement; the first text stays.
        lines.clear();
        if (set.texts.contains(name)) {
            set.errors << QStringLiteral("%1: %2 given twice").arg(file, name);
            return;
        }
        if (body.trimmed().isEmpty())
            set.errors << QStringLiteral("%1: %2 has no text").arg(file, name);
        set.texts.insert(name, body);
    };
    const QStringList all = text.split(QLatin1Char('\n'));
    for (QString line : all) {
        // Splitting at the line feed leaves the carriage return of a CRLF file, which would
        // otherwise end up inside the SQL.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const auto m = nameLine.match(line);
        if (m.hasMatch()) {
            finish();
            name = m.captured(1);
            if (!m.captured(2).isEmpty())
                set.oneDialect << name;
            continue;
        }
        // Lines ahead of the first name line belong to no statement and are dropped.
        if (!name.isEmpty())
            lines << line;
    }
    finish();
}

namespace {

StatementSet readDialect(const QString& dir)
{
    StatementSet set;
    const QString root = QStringLiteral(":/core/statements/") + dir;
    const QStringList files = QDir(root).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QFile file(root + QLatin1Char('/') + f);
        if (!file.open(QIODevice::ReadOnly)) {
            set.errors << QStringLiteral("%1: cannot be read").arg(file.fileName());
            continue;
        }
        ParseStatements(QString::fromUtf8(file.readAll()), file.fileName(), set);
    }
    return set;
}

}  // namespace

const StatementSet& Statements(bool firebird)
{
    static const StatementSet fb = readDialect(QStringLiteral("fb"));
    static const StatementSet ms = readDialect(QStringLiteral("ms"));
    return firebird ? fb : ms;
}

QString Statement(const QString& name, bool firebird)
{
    const StatementSet& set = Statements(firebird);
    const auto it = set.texts.constFind(name);
    if (it != set.texts.constEnd())
        return it.value();
    qWarning("statement %s missing for %s", qPrintable(name), firebird ? "Firebird" : "SQL Server");
    ReportMissingName(QStringLiteral("Statements"), QStringLiteral("statement"), name);
    return {};
}

bool ActiveIsFirebird() { return SQLLang.firebird; }

bool EngineIsFirebird() { return Setup.isFirebird(); }

bool TypedBinds() { return SQLLang.firebird; }

QString BlankNameKey() { return SQLLang.firebird ? QStringLiteral("0") : QString(); }

QString Statement(const QString& name) { return Statement(name, SQLLang.firebird); }

QString FillStatement(const QString& text, const QStringList& args)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        qsizetype j = i + 1;
        int n = 0;
        // Takes at most two digits, so %123 is read as %12 followed by a 3. A number outside
        // 1..args.size() is copied as it stands: with one argument, %12 stays %12 and is not taken
        // as %1 and a 2.
        while (c == QLatin1Char('%') && j < text.size() && text.at(j).isDigit() && j - i <= 2)
            n = n * 10 + text.at(j++).digitValue();
        if (j > i + 1 && n >= 1 && n <= args.size()) {
            out += args.at(n - 1);
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QString Statement(const QString& name, const QStringList& args, bool firebird)
{
    return FillStatement(Statement(name, firebird), args);
}

QString Statement(const QString& name, const QStringList& args) { return Statement(name, args, SQLLang.firebird); }

}  // namespace core
