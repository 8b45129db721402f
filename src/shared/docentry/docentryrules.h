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

// "ACol.ini" keys in the order the widths are written.
const QStringList& DocWidthKeyOrder();

} // namespace shared
