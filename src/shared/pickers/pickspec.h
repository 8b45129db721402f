#pragma once
// What every picker of this library builds before it opens the record picker window: the SQL
// text, its columns and captions, the search column, the text the search box starts with and the
// picker kind (CodeResult.crKind, empty for none). The builders are pure functions of PickEnv, so
// the texts can be checked without a window; the Pick... functions fill PickEnv from the globals
// and hand the result to ShowPick.

#include <QSet>
#include <QString>
#include <QStringList>

namespace shared {

struct PickSpec {
    bool ex = false;      // ShowPopCodeEx (maintenance panel) rather than ShowPopCode
    QString kind;         // CodeResult.crKind while the window shows
    QString sql;
    QStringList fields;
    QStringList captions;
    int searchCol = 1;    // 1-based
    QString initText;
};

// The parameters, rights and unit the builders read.
struct PickEnv {
    bool firebird = true;
    char edition = 0;  // SysPara.EditionNo
    QString goodsTitle;
    QString sellerTitle;
    QString originTitle;
    QString useSupplyType;
    QString fourDir;
    QString hideFWItem;
    QString clientMustAudit;
    QString supplierMustAudit;
    QString operatorName;
    QSet<QString> restrictions;  // restriction rights the operator holds (XB to XE)
    QString unit;                // current company unit

    bool restricted(const QString& code) const { return restrictions.contains(code); }
    // A value as a literal of the active dialect.
    QString quote(const QString& value) const;
    // " and ComUnit_ID='<unit>' ".
    QString unitCondition() const;
};

// PickEnv from SysPara, the operator and the current unit; only the given restriction codes are
// asked (HasRight answers them silently).
PickEnv CurrentPickEnv(const QStringList& restrictionCodes = {});

// Opens the picker window; true when a row was chosen (CodeResult.crFields holds it).
bool ShowPick(const PickSpec& spec);

} // namespace shared
