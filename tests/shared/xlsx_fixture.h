#pragma once
// The cells of a written workbook's first sheet (shared and inline strings, numbers as written,
// cells by reference "B3"), read back by the xlsxcells program; and the files handed to the
// desktop's program.
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <algorithm>

#include "support/recordingoutside.h"

struct XlsxCells {
    bool ok = false;
    QMap<QString, QString> cells;
    QString operator[](const QString& ref) const { return cells.value(ref); }
    // The non-empty cells of a row, "A4=..." in column order.
    QStringList row(int r) const
    {
        static const QRegularExpression digits(QStringLiteral("[0-9]"));
        QStringList out;
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const int at = it.key().indexOf(digits);
            if (it.key().mid(at).toInt() == r && !it.value().isEmpty())
                out << it.key() + QLatin1Char('=') + it.value();
        }
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
            const int la = a.indexOf(digits), lb = b.indexOf(digits);
            return la != lb ? la < lb : a < b;
        });
        return out;
    }
};

inline XlsxCells readXlsxCells(const QString& file)
{
    XlsxCells out;
    QProcess p;
    p.start(QStringLiteral(PRADOMI_XLSXCELLS), {file});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return out;
    const QJsonObject cells = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        out.cells.insert(it.key(), it.value().toString());
    out.ok = true;
    return out;
}

// Files handed to the desktop's default program (its spreadsheet program), recorded instead.
struct OpenedFiles {
    RecordingOutside programs;
    const QStringList& files = programs.opened;
};
