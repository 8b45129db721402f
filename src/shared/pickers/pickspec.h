#pragma once
// What every picker of this library builds before it opens the record picker window: the SQL
// text, its columns and captions, the search column, the text the search box starts with and the
// picker kind (CodeResult.crKind, empty for none). The builders are pure functions of PickEnv, so
// the texts can be checked without a window; the Pick... functions fill PickEnv from the globals
// and hand the result to ShowPick.

#include <QSet>
#include <QString>
#include <QStringList>

#include "core/grid/tquerymodel.h"
#include "core/picker/pickedrow.h"

namespace shared {

struct PickSpec {
    bool ex = false;      // ShowPopCodeEx (maintenance panel) rather than ShowPopCode
    QString kind;         // CodeResult.crKind while the window shows
    QString sql;
    QStringList fields;
    QStringList captions;
    int searchCol = 1;    // 1-based
    QString initText;
    // A faster read of sql's rows as two statements joined in the window (a large list without
    // the caller's conditions); empty main: none.
    TQueryModel::KeyedJoin join;
};

// What the builders read of the parameters, the operator's rights and the session: one context
// for every list of this library.
struct PickEnv {
    bool firebird = true;
    char edition = 0;  // SysPara.EditionNo
    QString goodsTitle;
    QString sellerTitle;
    QString originTitle;
    QString agioTitle;
    QString useSupplyType;
    QString fourDir;
    QString hideFWItem;
    QString clientMustAudit;
    QString supplierMustAudit;
    bool prior30 = false;      // Prior30 = "Y": the large lists show their first 30 rows
    bool permitOut = false;    // PermitOut = "Y"
    bool needInAudit = false;  // Need_InAudit = "Y": only audited lots count as stock
    bool needAudit = false;    // NeedAudit = "Y": only audited outbound lines
    bool viewHold = false;     // ViewHold = "Y"
    bool byBatch = false;      // OutArith = "B" or ViewBatch_No = "Y"
    int sysModel = 0;          // 1 simple (goods typed by name), 0 standard
    bool p1 = false;           // may see purchase prices
    bool p2 = false;           // may see retail prices
    QString operatorName;
    QSet<QString> restrictions;  // restriction rights the operator holds (XB to XE)
    QString unit;                // current company unit
    QChar outKind;               // TDBVar.OutKind: 'Y' a sales return
    QString useFlagSql;          // TDBVar.UseFlagSql
    // Firebird: the goods dictionary, the stock and the batch lists read the views as written
    // instead of their lean forms (the same rows, slower; for comparing the two).
    bool viewForm = false;

    bool restricted(const QString& code) const { return restrictions.contains(code); }
    // A value as a literal of the active dialect.
    QString quote(const QString& value) const;
    // " and ComUnit_ID='<unit>' ".
    QString unitCondition() const;
};

// PickEnv from SysPara, the operator and the current unit; only the given restriction codes are
// asked (HasRight answers them silently).
PickEnv CurrentPickEnv(const QStringList& restrictionCodes = {});

// Opens the picker window; the chosen row by field name (accepted when a row was chosen).
// CodeResult.crFields holds the same row by position for code that still reads it there.
PickedRow ShowPick(const PickSpec& spec);

} // namespace shared
