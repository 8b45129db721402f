#pragma once
// The seven document types of the print dialog, their style lists with the default style, and the
// tail note each style prints (stored text under a key, with a built-in default).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

struct PrintDocType {
    QString word;        // "出库单", "入库单", ...
    QString styleList;   // objectName of its style list: "eStyleOut"
    QString titleBox;    // objectName of its title box: "eTitleOut"
    QString styleFile;   // the chosen style's one-value file: "StyleOut.emd"
    QString marginKind;  // PageMagin<kind>.emd; empty: the type keeps no margins
};

const QList<PrintDocType>& PrintDocTypes();
// nullptr for a word that is none of the seven.
const PrintDocType* FindPrintDocType(const QString& word);

// The styles of a type in list order (they depend on the origin word and the edition); empty for
// an unknown type.
QStringList PrintStyles(const QString& word);
// The position selected when the stored style is not in the list (-1: none).
int DefaultStyleIndex(const QString& word);

struct TailNote {
    QString key;          // the file <key>.emd
    QString defaultText;  // lines joined by "\n"; may be empty
    bool blanksAreEmpty;  // a text of blanks gets the default too
};
// The tail note of a style of a type, when that style prints one.
std::optional<TailNote> TailNoteFor(const QString& word, const QString& style);

} // namespace printing
