#pragma once
// Workbooks made byte by byte for what no writer makes: zip members deflated or stored, each
// declaring the unpacked size it is given (a part that claims more, or less, than it holds).

#include <QByteArray>
#include <QList>
#include <QString>

struct CraftedPart {
    QString name;
    QByteArray data;
    bool deflated = true;
    qint64 declaredSize = -1;  // -1: the true size; otherwise written as is (up to 0xFFFFFFFF)
};

QByteArray CraftedZip(const QList<CraftedPart>& parts);

// An .xlsx whose one sheet holds these <row> elements (inline texts and numbers need no other
// part); the sheet part declares declaredSize when not -1.
QByteArray CraftedSheetBook(const QByteArray& rows, qint64 declaredSize = -1);

// A <row r="row"> of inline texts at the given cell references ("A2", "XFD2").
QByteArray CraftedRow(int row, const QList<QPair<QByteArray, QString>>& cells);

bool WriteCraftedFile(const QString& path, const QByteArray& bytes);
