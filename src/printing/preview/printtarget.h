#pragma once
// Printing on a workstation without a printer: the print goes to a PDF file, as it goes to the
// print-to-PDF printer that every Windows machine lists.

#include <QPrinter>
#include <QString>

class QWidget;

namespace printing {

// True when the system lists no printer.
bool NoSystemPrinter();

// A PDF file for a print named docName, asked for in a save dialog over owner (in the backup
// folder, the print's name proposed); empty when the user cancels.
QString AskPdfFile(QWidget* owner, const QString& docName);

// Makes a printer ready for one print. A system printer, or a printer already pointed at a file,
// prints as it is; a printer with nowhere to print (Qt's PDF printer without a file, which is
// what a workstation without printers has) prints to the PDF file the user names, for this print
// only.
class TPrintTarget {
public:
    TPrintTarget(QPrinter& printer, QWidget* owner, const QString& docName);
    ~TPrintTarget();
    TPrintTarget(const TPrintTarget&) = delete;
    TPrintTarget& operator=(const TPrintTarget&) = delete;

    // False: the user cancelled; print nothing.
    bool ready() const { return m_ready; }

private:
    QPrinter& m_printer;
    bool m_ready = true;
    bool m_chosen = false;  // a file named for this print, forgotten afterwards
};

} // namespace printing
