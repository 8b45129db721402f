#pragma once
// The conversion files from which another edition of the series builds its database: the basic
// file (always written, imported first) and the purchase, sales and finance files, each the
// conversion script of its tables (DumpTableSql). A file is written whole under a temporary name
// and put in place only when every table reached it, so a failure leaves no partial file.

#include <QList>
#include <QString>
#include <QStringList>

namespace admin {

inline const QString kEditionFileExt = QStringLiteral("zlvt");

struct EditionFile {
    QString kind;        // "基础", "采购", "销售", "财务"
    QStringList tables;  // in the order they are written
};

// The four files of an edition ('0'..'8'), the basic one first; a file not asked for has no tables.
QList<EditionFile> EditionFiles(char edition, bool purchase, bool sales, bool finance);

// B of the chosen name: the name up to its first ".zlvt" (the whole name when it has none).
QString EditionFileBase(const QString& chosen);
// B + kind + ".zlvt".
QString EditionFilePath(const QString& base, const QString& kind);

struct EditionExportResult {
    bool ok = false;
    QStringList written;  // one path per file, in order; empty where the file was not written
    QString failure;      // the message when not ok
};

// Writes the files of base, each with tables over any file of its name (a file whose tables are all
// empty is not written); tables this database lacks are left out. Steps the busy bar by 5 after
// each file. A failure leaves the files of base as they were.
EditionExportResult WriteEditionFiles(const QList<EditionFile>& files, const QString& base);

// "转换文件已保存到" and the four paths, an empty line for each file not written.
QString EditionExportMessage(const QStringList& written);

}  // namespace admin
