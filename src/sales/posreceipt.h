#pragma once
// The front desk's plain-text printouts: the receipt of a saved sale, the sample receipts of every
// style for the parameter dialog, and the cashier's hand-over note. The layouts are pure functions
// of plain data returning lines; the routines below read the database and the settings, and write
// the lines as GBK text, CR LF after each (widths count GBK bytes: a Chinese character takes two
// columns on the receipt printer).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sales::posreceipt {

// One printed item, its texts as they go on paper (quantity and money already formatted).
struct Item {
    QString code, name, generic, spec, unit, origin, batch, approval;
    QString qty, price, amount;
};

// The receipt switches of the parameters.
struct Settings {
    bool wide = false;  // 76 mm paper (40/42 columns); else 55 mm (32)
    QString style = QStringLiteral("1");
    int copies = 1;
    int nullNums = 1;
    bool noCasher = false, noSaleNo = false, noClient = false, noScore = false;
    bool tel = false, amtMode = false;
    QString title1, title2;
    QStringList tails;  // up to four

    static Settings FromSysPara();
};

// One receipt's texts: the header's, the items and the payment panel's.
struct Receipt {
    QString unitName, casher, number, date, time;
    QString clientName, score, phone;
    QList<Item> items;
    QString amtModeName, numSum, realAmt, cashAmt, change, fitPrice;
};

// One copy of the receipt, header to the blank lines after the tail.
QStringList ReceiptLines(const Settings& s, const Receipt& r);

// The sample receipts of styles "1" to "14" on 55 mm paper; the switches as the dialog shows them.
struct PreviewInput {
    bool noCasher = false, noSaleNo = false, noClient = false, noScore = false, tel = false, amtMode = false;
    QString title1, title2;
    QStringList tails;
    QString unitName, date, time;
    char edition = '1';
};
QStringList PreviewLines(const PreviewInput& in);

struct HandOverGroup {
    QString name;
    QString amount;  // formatted money
};
struct HandOver {
    QString date, time, unitName, operatorName, sellerTitle;
    QString takings;  // formatted money
    QString before, handled, after;
    QList<HandOverGroup> byType, bySeller, byMode;
    QString typeSum, sellerSum, modeSum;
};
QStringList HandOverLines(const HandOver& h);

// Lines as the printer takes them: GBK, each ended by CR LF.
QByteArray ToBytes(const QStringList& lines);

}  // namespace sales::posreceipt

namespace sales {

// The receipt of the saved sales-out number on target (a port, or a file when the name holds
// ".txt"), then the drawer unless the target is a file or the drawer is switched off. False when
// nothing was printed (no port set, no right, or the target could not be written: the sale itself
// stands either way).
bool PrintReceipt(const QString& target, const QString& number, const QString& amtModeName, const QString& numSum,
                  const QString& realAmt, const QString& cashAmt, const QString& change, const QString& fitPrice);
// "posstyleview.txt" in the data folder, read back by the parameter dialog (UTF-8).
QString PreviewFile();
void PreviewReceiptStyles(const QString& noSaleNo, const QString& noClient, const QString& noScore, const QString& tel,
                          const QString& amtMode, const QString& noCasher, const QString& title1, const QString& title2,
                          const QString& tail1, const QString& tail2, const QString& tail3, const QString& tail4);
// "交班条.txt" in the backup folder, replaced and opened; false when it could not be written.
QString HandOverNoteFile();
bool PrintHandOverNote(const QString& before, const QString& handled, const QString& after);

}  // namespace sales
