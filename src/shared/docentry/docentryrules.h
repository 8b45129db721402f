#pragma once
// The document-entry form's rules as pure functions of plain inputs: which cells the user may
// enter and which typed keys a cell takes, by column role.

#include <QChar>
#include <QString>
#include <QStringList>

namespace shared {

enum class LineRole;

struct DocCellState {
    QString caption;        // the window's caption ("浏览", "审核" make every cell read-only)
    QChar mode;             // the form's Mode
    bool receive = false;   // receive into stock (Save reads "入库")
    bool simple = false;    // SysModel 1
    bool received = false;  // the line's received quantity is not 0
    bool saved = false;     // the line has a line key
};
bool DocCellSelectable(LineRole role, const DocCellState& s);

struct DocKeyContext {
    QChar mode;
    bool receive = false;
    bool hasName = false;  // the line holds a goods name
    bool signedNum = false;  // quantities may be negative (a purchase return)
    QString dateKeys;      // TMVars::DateKeys
};
// Whether a printable character typed into a cell of the role (holding text) is taken.
bool DocKeyAccepted(LineRole role, QChar key, const QString& text, const DocKeyContext& k);

// The valid-until cell ("有效期至") of every window that takes one, stored as YYYYMMDD or YYYYMM: it
// takes digits only (a typed '-' or '.' is dropped), and none once it holds more than 8 characters.
bool ValidDateKeyAccepted(QChar key, const QString& text);

// A valid-until cell at save: the trimmed text, completed to day 1 when it has 6 characters (unless
// not01), must be 6 or 8 digits and a date. value is the completed text (written back to
// the cell even when refused); a refusal's message names the row.
struct ValidUntilCheck {
    QString value;
    QString message;  // empty: accepted
    bool accepted() const { return message.isEmpty(); }
};
ValidUntilCheck CheckValidUntil(const QString& text, int row, bool not01);

// "ACol.ini" keys in the order the widths are written.
const QStringList& DocWidthKeyOrder();

} // namespace shared
