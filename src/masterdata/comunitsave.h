#pragma once
// The company unit's statements, apart from its window: the next unit ID, the document-number
// formats ("prefix;format" per kind), the unit with its mirror customer and supplier rows as one
// save, and the two numbering parameters.

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class SaveBatch;

namespace masterdata {

// One document kind's number format: its column, the controls that show it, the default format.
struct UnitFormatKind {
    const char* column;
    const char* prefixEdit;
    const char* formatBox;
    const char* label;
    const char* defaultFormat;
};
// In screen order: repair, sales-out, stock-in, order, stocktake, quotation, reservation, contract.
const QList<UnitFormatKind>& UnitFormatKinds();
// The four formats a kind may take.
const QStringList& UnitFormatChoices();

struct UnitFormat {
    QString prefix;
    QString format;
};
// A stored column split at its first ";" (no ";": all format); an empty format is the default.
UnitFormat SplitUnitFormat(const QString& stored, const QString& defaultFormat);
QString JoinUnitFormat(const UnitFormat& f);

struct ComUnitRecord {
    QString id;
    QString name;   // trimmed
    QString abbr;   // trimmed
    QString level;  // "00" own, "02" subordinate, "04" superior or peer
    QMap<QString, QString> columns;  // ComUnitEditedColumns(), the formats as stored
};
// The columns the window edits besides ID, name and abbreviation.
const QStringList& ComUnitEditedColumns();

// The largest numeric unit ID + 1 (the same text on both back-ends).
QString NextUnitIdSql();
// Its answer, "1" when there is no unit; empty when the read failed (shown).
QString SuggestNextUnitID();
// True when a unit of the ID exists (or the read failed: the failure was shown).
bool ComUnitExists(const QString& id);

// The unit inserted, and its customer and supplier rows in mirrorUnit (the current unit, or the
// unit itself when none is current) made anew.
SaveBatch ComUnitInsertBatch(const ComUnitRecord& r, const QString& mirrorUnit, const QString& inputMan, const QDate& date);
// The unit updated, and its customer and supplier rows in every unit renamed (supplier names cut
// to 60 characters).
SaveBatch ComUnitUpdateBatch(const ComUnitRecord& r);
// The unit deleted with its customer and supplier rows in every unit.
SaveBatch ComUnitDeleteBatch(const QString& id);

// "PactFmtClient" and "CardTypePre" (an empty value: not shown, not stored) put into SysPara and
// sPaEx; false when the write failed (shown).
bool SaveNumberingOptions(const QString& pactFmtClient, const QString& cardTypePre);

} // namespace masterdata
