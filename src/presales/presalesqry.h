#pragma once
// The pre-sales document queries (quotations, contracts, reservations) as data: what each member
// declares (view, table, number, date and state columns, rights, words, refusal, entry window), the
// lean statements of its document list and of one document's lines, the commands a document's
// state word allows, and the statements that change rows: the delete that never removes a document
// a sales-out names, the contract state reset and the reservation days fix run when a window opens.

#include <QList>
#include <QString>
#include <QStringList>

namespace presales {

enum class PresalesKind { Quotation, Contract, Reservation };

// A column of the upper or lower grid: field, caption (UTF-8; empty: set by the window from the
// parameters) and, for the upper grid, the kind offered in 我想查询.
struct PresalesQryColumn {
    const char* field;
    const char* caption;
    char kind;  // 't' text, 'c' code, 'd' date, 'n' number, '-' hidden
};

struct PresalesQryMember {
    PresalesKind kind;
    const char* formClass;     // "TOutPriceQry_F"
    const char* formName;      // "OutPriceQry_F", the key in the open windows
    const char* view;          // "V_aOutPrice": what printing reads
    const char* table;         // "aOutPrice"
    const char* numberField;   // "Price_No"
    const char* dateField;     // "Price_Date"
    const char* dateWord;      // "报价日期"
    const char* stateField;    // "Price_State"
    const char* numField;      // "Price_Num"
    const char* modifyRight;   // "BQ": 修改&E and 删除&D
    const char* newRight;      // "BU": 新建&A
    const char* entryClass;    // "TOutPrice_F"
    const char* newCaption;    // "新建报价单"
    const char* printCaption;  // "打印价目表&P"; nullptr: no print button
    const char* browseCaption; // "浏览报价单", the upper menu's first item
    const char* refusal;       // the delete's refusal when a sales-out names the document
    const char* upperCount;    // footer of the upper grid: "记录数 0" / "记录数：0"
    const char* lowerCount;    // and of the lower grid
    QList<PresalesQryColumn> upper;  // grid order
    QList<PresalesQryColumn> lower;  // grid order
};

const PresalesQryMember& QuotationQry();
const PresalesQryMember& ContractQry();
const PresalesQryMember& ReservationQry();
const PresalesQryMember& PresalesQryOf(PresalesKind kind);

// " select <header columns> from (<lean table>) v where 1=1 and RowNo=1": one row per document
// (its line 1), the columns the view gives them, read over the table and only the lookups they need.
QString PresalesListSql(const PresalesQryMember& m);
// The lines of one document, two values: the number and the unit.
QString PresalesLineSql(const PresalesQryMember& m);

// What 修改&E, 信息回带&G and 删除&D allow on a document of this state word (the views' words).
struct PresalesCommandStates {
    bool modify = false;
    bool handOver = false;
    bool del = false;
};
PresalesCommandStates PresalesStatesFor(PresalesKind kind, const QString& stateWord, bool admin);

// Whether a sales-out of the unit names the document ("" when the count failed: named, refused).
bool PresalesDocumentNamed(const PresalesQryMember& m, const QString& unit, const QString& number);

enum class PresalesDeleteResult { Deleted, Named, Failed };
// Every line of the document, in one statement that deletes only while no sales-out names it;
// Named when one does (the document stays), Failed when the statement failed (reported).
PresalesDeleteResult DeletePresalesDocument(const PresalesQryMember& m, const QString& unit, const QString& number);

// Contracts of the unit that no sales-out names return to 'N' (those in another state only).
bool ResetUnnamedPactStates(const QString& unit);
// Reservations without days get 0 days (every unit).
bool FillEmptyHoldDays();

} // namespace presales
