#pragma once
// The sales-out window's rules as data and pure functions: its kinds, the 36 line columns (title,
// width key, colour, alignment, when hidden), which cells may be entered, which keys a cell takes,
// where Enter goes, and which goods list the picker opens. The window (toutmemo_f) only reads them.

#include <QChar>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "shared/docentry/docline.h"

class TSysPara;

namespace sales {

using shared::LineRole;

// One kind of outgoing document, as its menu command opens it.
struct OutKindRow {
    QString item;        // menu item ("NBD")
    QString caption;     // menu caption; "{goods}" stands for the goods word
    QString right;
    QChar outKind;       // TDBVar::OutKind
    QString typeCode;    // oBillType_ID
    QString openKey;     // TMVars::OpenForms key; empty: none (front desk)
    QString clientType;  // preset client type; empty: none
    bool hintShown = false;       // "退货时数量为负数"
    bool returnCaptions = false;  // 退货日期, 退货单号, 退货方式, 退货原因
    QString defaultQty = {};      // empty: "1" (or none with HideDefOutNum)
};
const QList<OutKindRow>& OutKinds();
const OutKindRow* OutKindOf(QChar outKind, bool pos);

// The open-forms key a window of this caption removes on close; empty when none.
QString OpenKeyForCaption(const QString& caption, const QString& goodsWord);

// What the column rules read besides the parameters.
struct OutEnv {
    QChar outKind = QLatin1Char('N');
    QString docTypeCode = QStringLiteral("1");
    bool pos = false;
    QChar edition = QLatin1Char('1');
    bool p2 = true, p3 = true, p4 = true, p5 = true, p6 = true;
    bool hidePosBarNo = false;  // APara.ini [Pos] HidePosBarNo
    bool damage() const { return docTypeCode == QLatin1String("3"); }
    bool transfer() const { return outKind == QLatin1Char('K'); }
};

enum class OutAlign { Left, Right, Centre };

struct OutColumnRule {
    LineRole role;
    QString iniKey;  // "ACol.ini" section Out; empty: never stored
    QString field;   // V_aOutMemo field it is loaded from; empty: computed
    std::function<QString(const TSysPara&, const OutEnv&)> title;
    std::function<bool(const TSysPara&, const OutEnv&)> hidden;
    QColor color;
    OutAlign align;
};
// Columns 1..35 in order.
const QList<OutColumnRule>& OutColumns();
// The keyed columns' "ACol.ini" keys in column order.
const QStringList& OutWidthKeyOrder();
// The grid column of a role (1 …); -1 when the window has none. Only where a refusal names its
// cell: the lines themselves are read by role.
int OutColumnOf(LineRole role);

// Header and bottom controls shown by parameters, editions and rights at creation: each name is
// a control (its label "l..." and pick button "...Btn" follow it).
struct OutControlRule {
    QStringList names;
    std::function<bool(const TSysPara&, const OutEnv&)> shown;
};
const QList<OutControlRule>& OutFormControls();

// The state the editable-cell rules read.
struct OutCellState {
    QString caption;
    QChar mode = QLatin1Char('A');
    bool simple = false;      // SysModel 1
    bool cacuAgio = false;    // CacuAgio "Y"
    bool saved = false;       // the line has a row ID
    bool pseudoLine = false;  // 客户返利 / 运输费用
    bool x4 = false;          // restriction X4
    bool wo = false;          // restriction WO
    bool transfer = false;
};
bool OutCellEditable(LineRole col, const OutCellState& s);

struct OutKeyState {
    bool signedNum = false;  // returns, or OutNegNum
    bool hasName = false;
};
// Whether a printable key typed into the column (holding text) is taken.
bool OutKeyAccepted(LineRole col, QChar key, const QString& text, const OutKeyState& k);

// What Enter does in a column.
enum class OutEnterAction {
    Lookup,        // scan-code look-up (column 1)
    PickGoods,
    NameSearch,    // column 3 with a name
    PickStore,     // column 23: line store, then the next line
    NextRow,
    NextColumn,
    ToColumn,      // target holds the column
    Stay,          // refused (message shown by the window)
};
struct OutEnterState {
    QString text;               // the cell's trimmed text
    QString quantity;           // column 8
    bool selfNoOnScan = false;
    bool returnKind = false;    // kind 'Y'
    bool cacuAgio = false;
    bool wo = false;
    bool gotoAgio = false;
    QString priceBefore;        // column 11
    std::function<bool(LineRole)> shown;  // column shown
};
struct OutEnter {
    OutEnterAction action;
    LineRole target = LineRole::Count_;
    QString info = {};  // message to show (the return's negative quantity)
};
OutEnter OutEnterIn(LineRole col, const OutEnterState& s);

// The goods picker's letter and filter.
struct OutGoodsPickState {
    bool returnDoc = false;
    bool transfer = false;
    bool storeShown = false;
    QString store;        // header store
    QString targetStore;  // transfer target
    QString unit;
    QString substrMaterial2;  // substring arguments of Material_ID, 1, 2
};
struct OutGoodsPick {
    QChar letter;
    QString filter;
};
OutGoodsPick OutGoodsPickFor(const TSysPara& para, const OutGoodsPickState& s);

// Filter of the client pickers while the client type is hidden.
QString ClientTypeFilter(QChar outKind);

}  // namespace sales
