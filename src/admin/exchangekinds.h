#pragma once
// What each kind of exchange file carries, as one table: its tables in the order they are written,
// their key counts and filters, what happens to goods prices, the extensions per back-end. The
// export window writes from these rows, and the import accepts only what a kind of that
// extension can hold.

#include <QList>
#include <QSet>
#include <QString>

namespace admin {

enum class ExchangeKind { Codes, System, Upload, Distribution, RemoteStore, Finance };

// Which rows of a table go: all, those of the receiving unit, or the receiving unit's entry for
// the sending unit in its supplier list.
enum class RowFilter { All, ToUnit, OwnSupplierEntry };
// When a table belongs to the kind at all.
enum class RowWhen { Always, NoMidTypes, MidTypes, Medicine, Repair, DownPower };
enum class PriceRule { ByBox, Zeroed, Real };

struct ExportTable {
    const char* table;
    int keys;
    RowWhen when = RowWhen::Always;
    RowFilter filter = RowFilter::All;
    // Written only while its box is shown and checked; else always.
    bool byBox = true;
};

struct ExchangeKindSpec {
    ExchangeKind kind;
    char letter;          // the window's ExportKind; 0 for code and system tables
    const char* page;     // the page whose boxes choose the tables
    const char* msExt;
    const char* fbExt;
    const char* word;     // last word of the proposed file name
    PriceRule prices;
    bool unitLevel;       // the cComUnit line ends with the update that makes the sender a branch
    bool stockQuantities; // the stock snapshot aRemainNum, when its box is shown and checked
    bool stockRows;       // the stock blocks of aAuditor and aOutMemo at the end
    bool logAsRemote;     // sLog written as skLog
    QList<ExportTable> tables;
};

struct ExportConditions {
    bool midTypes = false;
    bool medicine = false;
    bool repair = false;
    bool downPower = false;
};

const QList<ExchangeKindSpec>& ExchangeKinds();
const ExchangeKindSpec& KindSpec(ExchangeKind kind);
// The kind of the window's letter, or of its page when the letter is blank.
const ExchangeKindSpec& KindOfWindow(QChar letter, bool codePage);
QString KindExtension(const ExchangeKindSpec& spec, bool firebird);
bool TableApplies(const ExportTable& row, const ExportConditions& c);
// The name the rows are written under.
QString WrittenTable(const ExchangeKindSpec& spec, const QString& table);
// The filter text of a row; unit is the receiving unit, own the sending one.
QString RowFilterText(RowFilter filter, const QString& unit, const QString& own);

// What a file of an extension may do at the receiver: the tables of every kind written with it.
struct ImportRules {
    QSet<QString> tables;  // lower case
    bool unitLevel = false;
    bool stockRows = false;
};
ImportRules ImportRulesOf(const QString& ext);

}  // namespace admin
