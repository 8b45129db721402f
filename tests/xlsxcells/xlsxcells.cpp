// Prints the cells of a workbook's first sheet as one JSON object {"B3": "text", ...}: shared and
// inline strings, numbers as written. With a part name as second argument ("xl/charts/chart1.xml")
// it prints that part of the package as it stands instead. A program of its own because QuaZip carries its own copy of
// minizip under the same symbol names as the system minizip that libxlsxwriter uses: one process
// cannot hold both.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstdio>

#include <quazip.h>
#include <quazipfile.h>

namespace {

QByteArray part(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    QuaZip zip(QString::fromLocal8Bit(argv[1]));
    if (!zip.open(QuaZip::mdUnzip))
        return 1;
    if (argc == 3) {
        const QByteArray raw = part(zip, QString::fromLocal8Bit(argv[2]));
        if (raw.isEmpty())
            return 1;
        std::fwrite(raw.constData(), 1, size_t(raw.size()), stdout);
        return 0;
    }
    QStringList shared;
    {
        QXmlStreamReader x(part(zip, QStringLiteral("xl/sharedStrings.xml")));
        QString text;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                text.clear();
            else if (x.isStartElement() && x.name() == QLatin1String("t"))
                text += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si"))
                shared << text;
        }
    }
    const QByteArray sheet = part(zip, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheet.isEmpty())
        return 1;
    QJsonObject cells;
    QXmlStreamReader x(sheet);
    QString ref, type, value;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            value.clear();
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            value += x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
            cells.insert(ref, type == QLatin1String("s") ? shared.value(value.toInt()) : value);
        }
    }
    if (x.hasError())
        return 1;
    const QByteArray out = QJsonDocument(cells).toJson(QJsonDocument::Compact);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
