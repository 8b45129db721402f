#pragma once
// The code tables that TCodeIn_F maintains, as data: one row per table with its title, limits,
// right, extras and columns; the list each shows; and the rules of the editor apart from the
// window (next code, input checks, save and delete batches, the guards before a delete).
//
// The window reads its input into a CodeEntry, and a CodeContext carries what the parameters and
// the current unit decide, so that every rule runs against a database without a window.

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

#include "core/form/fault.h"
#include "core/picker/popcoderules.h"
#include "core/savebatch.h"

namespace masterdata {

using popcode::BoundSql;

// How a table differs from a plain code and name.
enum class CodeKind { Plain, BigType, MidType, TinyType, Province, City, Store, ClientType, SupplyType, CardType };

// What the window adds for a table.
enum CodeExtra : unsigned {
    NoExtra = 0,
    NoAgioBox = 1u << 0,      // 禁止打折 (No_Agio)
    ParentBig = 1u << 1,      // the big category, fixed by the opener
    ParentProvince = 1u << 2, // the province, picked in the window
    AbbrBox = 1u << 3,        // 简码 (eCom_Abbr)
    UpdateAbbr = 1u << 4,     // 更新简码
    ChineseAbbr = 1u << 5,    // 中文简称 and 是否定额 (the latter in the repair edition only)
    SystemCodes = 1u << 6,    // codes the program relies on (TDBVar::CanEditCode)
    TypedCode2 = 1u << 7,     // a code of two characters, typed
    ChangeCode = 1u << 8,     // 修改编号
    ReservedFW = 1u << 9,     // "FW" belongs to the service items
    UnitRows = 1u << 10,      // the current unit's rows only
};

struct CodeTableDef {
    const char* table;      // the table or view the window edits (TCodeIn_F.CodeTable)
    const char* title;      // TCodeIn_F.CodeTitle
    int codeLimit;
    int nameLimit;
    const char* right;      // checked by the opener; empty: none
    CodeKind kind;
    unsigned extras;
    const char* keyColumn;  // empty: the table name without its first letter + "_ID"
    const char* nameColumn; // empty: ... + "_Name"
    const char* writeTable; // where rows are written (the view's table); empty: the table itself
    const char* abbrColumn; // 简码 or 中文简称 column; empty: none

    QString tableName() const { return QString::fromLatin1(table); }
    QString titleText() const { return QString::fromUtf8(title); }
    QString rightCode() const { return QString::fromLatin1(right); }
    QString key() const;
    QString name() const;
    QString target() const;
    QString abbr() const { return QString::fromLatin1(abbrColumn); }
    bool has(CodeExtra e) const { return (extras & e) != 0; }
    bool isCategory() const { return kind == CodeKind::BigType || kind == CodeKind::MidType || kind == CodeKind::TinyType; }
};

const QList<CodeTableDef>& CodeTables();
// The row of a table or view name (case ignored); nullptr for a table the editor does not know.
const CodeTableDef* FindCodeTable(const QString& table);

// What the parameters and the current unit decide.
struct CodeContext {
    bool fourDir = false;      // FourDir "Y": goods categories have a middle level
    bool typedCodes = false;   // SelfMateTypeNo "Y": category codes are typed, two characters
    bool repairEdition = false;
    char edition = 0;          // '0'..'8'
    QString unit;              // the current unit
    QString goodsWord;
    // From SysPara and DBVar.
    static CodeContext current();
    // Small categories with a middle level.
    bool midLevel(const CodeTableDef& def) const { return fourDir && def.kind == CodeKind::TinyType; }
};

// The window's input.
struct CodeEntry {
    QString code;
    QString name;
    QString big;       // the big category of middle and small categories
    QString mid;       // the middle category of small ones ("-" without a middle level)
    QString province;  // of a city
    QString abbr;      // 简码 or 中文简称
    QString isDE;      // 是否定额
    bool noAgio = false;
};

// ---- the list ----

struct CodeListColumn {
    QString field;
    QString caption;
    int width = 0;     // display characters; 0: the grid's own
    bool visible = true;
};
QList<CodeListColumn> CodeListColumns(const CodeTableDef& def, const CodeContext& ctx);
// The list's statement; parentFilter is the opener's condition on the parent codes (values quoted).
BoundSql CodeListSql(const CodeTableDef& def, const CodeContext& ctx, const QString& parentFilter);

// ---- numbering ----

// The scope a code is unique in (" and <column>=?" terms): the parents, the unit.
BoundSql CodeScope(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);
// Whether a new entry of the table gets a suggested code.
bool SuggestsCode(const CodeTableDef& def, const CodeContext& ctx);
// The largest numeric code of the scope plus one, as wide as the widest code; "01" when there is
// none or a code is not numeric.
QString SuggestNextCode(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);
// Codes are typed, two characters long.
bool TypesCode(const CodeTableDef& def, const CodeContext& ctx);

// ---- checks ----

enum class CodeField { None, Code, Name, Big, Mid, Province };
// The code window's control that holds a field (empty for None).
QString CodeFieldControl(CodeField field);
// The input checks in order; the first failure (an error box for a code that is not there, else an
// information box), or none.
std::optional<Fault> CheckCodeEntry(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);

// ---- saving ----

// The insert of a new entry; empty for a middle category without a middle level (nothing to write).
SaveBatch InsertCodeBatch(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);
// The update of an entry by its code; a store also renames the unit's client and supplier rows
// that stand for it; a system client type keeps its name.
SaveBatch UpdateCodeBatch(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);

enum class CodeSaveResult { Saved, Refused, Failed };
// Save of a new ('A') or modified ('E') entry: the checks, the system codes, the uniqueness of code
// and name (refusals shown; focus names the field), then the batch in one transaction.
CodeSaveResult SaveCodeEntry(const CodeTableDef& def, const CodeEntry& entry, QChar mode, const CodeContext& ctx,
                             QString* focus = nullptr);

// ---- deleting ----

// The goods a category's delete takes with it (" and ..." terms over aMaterial).
BoundSql CategoryGoodsScope(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);
// The delete batch; withGoods: the category's goods (and the levels below) go too.
SaveBatch DeleteCodeBatch(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx, bool withGoods);
// True (after its warning) when the entry may not be deleted: the system codes, the references to
// the code, a category holding goods in use, a store in use.
bool CodeDeleteRefused(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);
enum class CodeDeleteResult { Deleted, NotDeleted, Failed };
// The whole delete: restriction XW, guards, the questions, the batch.
CodeDeleteResult DeleteCodeEntry(const CodeTableDef& def, const CodeEntry& entry, const CodeContext& ctx);

// ---- the card types' 修改编号 and 更新简码 ----

// The new code of a card type asked and stored with its clients' references, in one transaction.
// False when nothing changed; newCode is the code stored.
bool ChangeCardTypeCode(const CodeTableDef& def, const CodeEntry& current, QString* newCode);
// The new code checked and stored (no question); false after the refusal or failure was shown.
bool StoreCardTypeCode(const CodeTableDef& def, const CodeEntry& current, const QString& newCode);
// Provinces' and cities' abbreviations from their names, in one transaction; "更新完毕！" after
// success. Stores have nothing to recompute.
bool UpdateCodeAbbreviations(const CodeTableDef& def);

} // namespace masterdata
