/*
 * Directs a print to a PDF file when the printer has no other destination. TPrintTarget's
 * constructor asks for the file through AskPdfFile only if needed; the caller checks ready() and
 * keeps the object alive until the print ends, since its destructor takes the file name back.
 */
#include "printing/preview/printtarget.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinterInfo>

#include "core/formregistry.h"
#include "core/setup.h"

namespace printing {

namespace {

// A printer name cannot hold every character a file name may not.
QString fileSafe(QString name)
{
    // Turns "A/B:1" into "A_B_1"; a name of blanks alone becomes the default.
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("打印") : name;
}

} // namespace

bool NoSystemPrinter() { return QPrinterInfo::availablePrinterNames().isEmpty(); }

QString AskPdfFile(QWidget* owner, const QString& docName)
{
    QFileDialog dlg(owner, QStringLiteral("打印到文件"), Setup.BakPath, QStringLiteral("PDF文件(*.pdf)"));
    dlg.setObjectName(QStringLiteral("PdfDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    dlg.selectFile(fileSafe(docName) + QStringLiteral(".pdf"));
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dlg.selectedFiles().first());
}

TPrintTarget::TPrintTarget(QPrinter& printer, QWidget* owner, const QString& docName) : m_printer(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return;
    const QString file = AskPdfFile(owner, docName);
    if (file.isEmpty()) {
        m_ready = false;
        return;
    }
    printer.setOutputFileName(file);
    m_chosen = true;
}

TPrintTarget::~TPrintTarget()
{
    // Clears only a name set by this object, so the next print does not overwrite the file; a name
    // the caller had set stays.
    if (m_chosen)
        m_printer.setOutputFileName(QString());
}

} // namespace printing
