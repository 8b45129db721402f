#pragma once
// The schema upgrade as data: each step is a list of groups in the order they run. A group runs when
// its guard finds its object missing (or always), for the editions it names, and then runs its items
// one after another. Table creation and column additions come from the table catalogue, so a group
// that adds columns adds every column the catalogue assigns to its guard, and only those its table
// still lacks.
//
// Groups and items whose tables are built by a later area keep their place in the order and are
// marked with that area; they do nothing until the area fills them in.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/schema/schemacatalog.h"

class DbTransaction;

namespace upgrade {

// UTF-8 text of the step tables (the Chinese names and captions they write).
inline QString S(const char* s) { return QString::fromUtf8(s); }

using schema::Dialect;

// Editions a group is restricted to.
enum class Editions {
    All,
    Medicine,        // sorvane, pradomi, quintex (by edition code)
    MedicineByNo,    // the same editions by SysPara.EditionNo '1', '3', '5'
    Pradomi,
    Keltrix,
    KeltrixZomaru,
    NotKeltrix,      // every edition but keltrix (what only keltrix keeps leaves the others)
    NotMedicine,     // every edition but the three of Medicine
};

// Areas whose tables land later. None = the entry is complete.
enum class Area {
    None,
    Sales,
    Partners,
    Purchase,        // purchase and pre-sales documents
    Finance,
    Repair,
    Clinic,
    ReportTables,
    SalesHeaderMigration,
    ViewsAndProcedures,
};
QString areaName(Area a);

// When a group runs.
struct Guard {
    enum Kind {
        Always,
        TableMissing,      // a = table
        ColumnMissing,     // a = column, in any table
        ColumnMissingIn,   // a = column, b = table
        ColumnCountBelow,  // a = column, n = threshold (columns of that name in all tables)
        IndexMissing,      // a = index name
        ConstraintExists,  // a = constraint name (Firebird: an index of that name)
        CountAbove,        // a = count query; runs when its result is above 0
        ValueAbove,        // a = single-value query; runs when its text compares above "0"
        RowMissing,        // a = count query; runs when its result is 0
    };
    Kind kind = Always;
    QString a;
    QString b;
    int n = 0;
    // SQL Server: tested from the program before its statement instead of inside the batch.
    bool fromProgram = false;

    static Guard make(Kind k, const QString& a = {}, const QString& b = {}, int n = 0)
    {
        Guard g;
        g.kind = k;
        g.a = a;
        g.b = b;
        g.n = n;
        return g;
    }
};

struct Item {
    enum Kind {
        Sql,               // a = statement; "%LOGDATE%" becomes the quoted business date, "%LOGDATE90%" that date less 90 days
        CreateTable,       // a = table: catalogue statements and seed rows
        AddColumns,        // a = guard name in the catalogue
        DropViewIfPresent, // a = view
        DropProcIfPresent, // a = procedure
        DropConstraintIfPresent, // a = table, b = constraint
        CreateIndexIfMissing,    // a = index, b = table, c = column list
        KeyChange,         // a = table, b = column made NOT NULL ('0' where NULL), c = key name, d = key columns
        MsType,            // a = table, b = column, c = SQL Server type (column type change, SQL Server only)
        FbType,            // a = table, b = column, c = Firebird type (column type change, Firebird only)
        Widen,             // a = table, b = column: a text column narrower than the catalogue's type
                           // is widened to it (both dialects; absent tables and columns are left alone)
        SLogIdentity,      // SQL Server: sLog.LogID without the identity property
        StoredCardFix,     // the stored-value card payment mode fix
        Message,           // a = information shown before the work goes on (SQL Server: before the statement)
        Pending,           // b = what the area fills in
    };
    Kind kind = Sql;
    QString a, b, c, d;
    Area later = Area::None;
    QString failMessage;   // shown (error box) when the item fails
    // Conditions of the item within its group: an edition, a system option that must be "Y", a
    // data or catalogue test (as a group guard).
    Editions editions = Editions::All;
    QString option;
    QString whenQuery;     // count query; the item runs when its count is above 0 (empty: always)
    bool whenZero = false; // the item runs when the count is 0 instead
    QString hint;          // login hint before the item (Firebird)

    static Item make(Kind k, const QString& a = {}, const QString& b = {}, const QString& c = {},
                     const QString& d = {})
    {
        Item i;
        i.kind = k;
        i.a = a;
        i.b = b;
        i.c = c;
        i.d = d;
        return i;
    }
};

struct Group {
    QString name;          // the guard as the steps name it: "Pattern_Same", "table cSupplyType"
    Guard guard;
    Editions editions = Editions::All;
    Area later = Area::None;   // the whole group waits for this area
    QString laterNote;
    QList<Item> items;
    int batch = 0;         // SQL Server: consecutive groups with the same non-zero batch form one statement
    int progressBefore = 0;  // login progress to advance before the group

    // Builders, so the step tables read like the order they run in.
    Group& sql(const QString& s) { items.append(Item::make(Item::Sql, s)); return *this; }
    Group& table(const QString& t) { items.append(Item::make(Item::CreateTable, t)); return *this; }
    Group& cols(const QString& guardName) { items.append(Item::make(Item::AddColumns, guardName)); return *this; }
    Group& dropView(const QString& v) { items.append(Item::make(Item::DropViewIfPresent, v)); return *this; }
    Group& dropProc(const QString& p) { items.append(Item::make(Item::DropProcIfPresent, p)); return *this; }
    Group& dropConstraint(const QString& t, const QString& c)
    { items.append(Item::make(Item::DropConstraintIfPresent, t, c)); return *this; }
    Group& index(const QString& name, const QString& t, const QString& columns)
    { items.append(Item::make(Item::CreateIndexIfMissing, name, t, columns)); return *this; }
    Group& keyChange(const QString& t, const QString& col, const QString& key, const QString& keyCols)
    { items.append(Item::make(Item::KeyChange, t, col, key, keyCols)); return *this; }
    Group& msType(const QString& t, const QString& col, const QString& type)
    { items.append(Item::make(Item::MsType, t, col, type)); return *this; }
    Group& fbType(const QString& t, const QString& col, const QString& type)
    { items.append(Item::make(Item::FbType, t, col, type)); return *this; }
    Group& widen(const QString& t, const QString& col) { items.append(Item::make(Item::Widen, t, col)); return *this; }
    Group& item(Item::Kind k) { items.append(Item::make(k)); return *this; }
    // The last item's error box when it fails.
    Group& failShows(const QString& text) { items.last().failMessage = text; return *this; }
    // Conditions and hint of the last item.
    Group& onlyItem(Editions e) { items.last().editions = e; return *this; }
    Group& ifOption(const QString& name) { items.last().option = name; return *this; }
    Group& ifCount(const QString& countQuery) { items.last().whenQuery = countQuery; return *this; }
    Group& ifNoCount(const QString& countQuery) { items.last().whenQuery = countQuery; items.last().whenZero = true; return *this; }
    Group& hint(const QString& text) { items.last().hint = text; return *this; }
    Group& message(const QString& text) { items.append(Item::make(Item::Message, text)); return *this; }
    Group& pending(Area area, const QString& what)
    { Item i = Item::make(Item::Pending); i.b = what; i.later = area; items.append(i); return *this; }
    Group& only(Editions e) { editions = e; return *this; }
    Group& waits(Area area, const QString& note = {}) { later = area; laterNote = note; return *this; }
    Group& inBatch(int b) { batch = b; return *this; }
    Group& fromProgram() { guard.fromProgram = true; return *this; }
    Group& progress(int step) { progressBefore = step; return *this; }
};

// Group constructors by guard.
Group always(const QString& name);
Group tableGroup(const QString& table);   // "table X": creates X when missing
Group colGroup(const QString& column);    // column missing in every table
Group colInGroup(const QString& column, const QString& table);
Group indexGroup(const QString& index, const QString& table, const QString& columns);
// Firebird: a descending index (the largest-plus-one numbering reads it from its top).
Group descIndexGroup(const QString& index, const QString& table, const QString& columns);
// Firebird: an index on an expression (a view's computed column that conditions read).
Group computedIndexGroup(const QString& index, const QString& table, const QString& expression);
Group constraintGroup(const QString& constraint);
Group countGroup(const QString& name, const QString& countQuery);   // runs when the count is above 0
Group rowMissingGroup(const QString& name, const QString& countQuery);

// The text type the catalogue gives a column in the dialect without its nullability ("varchar(60)"),
// and its length in characters; empty and 0 when the catalogue has no such text column.
QString widenedType(Dialect d, const QString& table, const QString& column);
int typeLength(const QString& type);

// The steps' group lists.
QList<Group> UpgradeTablesFBGroups();
QList<Group> UpgradeColumnsFBGroups();
QList<Group> CreateTablesMSGroups();
QList<Group> UpgradeTablesMSGroupsBefore();  // before the column step
QList<Group> UpgradeTablesMSGroupsAfter();   // after it
QList<Group> UpgradeColumnsMSGroups();
// The sales-header migration that opens both column steps.
QList<Group> SalesHeaderMigrationGroups(Dialect d);
// The repair settlements' migration that closes them (keltrix).
QList<Group> SettlementMigrationGroups(Dialect d);
// The text columns widened to what their screens accept, last of the table steps on both back-ends.
Group ColumnWidthsGroup();

// What a run needs to know besides the database.
struct Context {
    Dialect dialect = Dialect::Firebird;
    QString edition;       // lower-case edition code
    char editionNo = '0';  // SysPara.EditionNo
    QString logDate;       // business date "YYYY-MM-DD"
    QStringList optionsOn; // system options set to "Y" (names of their SysPara fields)
    // Firebird: every statement commits alone, as a refused batch runs again (no batches).
    bool commitEachStatement = false;
};

bool editionMatches(Editions e, const Context& ctx);

// The existence test of a guard as the program sends it (Firebird), or as the batch writes it
// (SQL Server: "if ..." without begin/end; empty for Always).
QString guardSql(const Guard& g, Dialect d);

// SQL Server text of a chain's groups: one entry per statement the step sends.
struct MsStatement {
    QString group;        // name of the first group of the statement
    QString programTest;  // count query tested from the program first; empty when none
    Guard guard;          // decides on the programTest's result
    QString text;
    QString failMessage;  // error box when the statement fails
    QString message;      // information shown before the statement
};
QList<MsStatement> renderMs(const QList<Group>& groups, const Context& ctx);

// Where and why a step failed.
struct Failure {
    QString step;
    QString group;
    QString statement;
    bool failed() const { return !step.isEmpty(); }
    QString text() const;
};

// Runs groups against the open connection (MVars executors).
//
// On Firebird, consecutive statements of one kind share a transaction (a "batch"), since every
// commit waits for the disk: definitions one batch, rows the next. Kinds never share (rows cannot use
// what their transaction defined, and a NOT NULL checks the rows as they stood before it), and a read
// of the tables' data commits the definitions before it. The guards' catalogue reads run inside the
// batch and so see what it defined. A stop rolls the open batch back, which leaves the database as a
// stop after its last commit did before. When the engine refuses a statement or the commit of a
// batch, the batch is rolled back and the run goes on from where the batch began with one commit per
// statement, as every statement ran before batches: a refusal that sharing caused costs time only,
// and a real failure is reported by that run as before. The batch is a save's transaction of the
// client API (DbTransaction::Kind::Save): a commit that Qt's driver fails leaves its transaction
// open in the engine, where this one's is rolled back.
class Runner {
public:
    explicit Runner(const Context& ctx);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;
    // False at the first failing statement; failure() tells where.
    bool run(const QString& step, const QList<Group>& groups);
    // SQL Server statements of renderMs, each tested from the program when it has a test.
    bool runMs(const QString& step, const QList<Group>& groups);
    // One statement outside any group (a step's own single statement).
    bool exec(const QString& step, const QString& group, const QString& statement);
    const Failure& failure() const { return m_failure; }
    // Groups whose guard let them run, in order (for the record and the tests).
    const QStringList& ran() const { return m_ran; }
    // Count text of a query ("0" when it fails or returns nothing).
    QString countOf(const QString& sql);

    // Batches that the engine refused and that ran again one commit per statement (for the tests).
    int batchesRedone() const { return m_redone; }

private:
    // How a statement may share a batch: a definition, a row statement, or neither (several
    // statements in one text, a procedure call, a block, a text the executors refuse): those run alone.
    enum class Sharing { Definition, Rows, Alone };
    static Sharing sharingOf(const QString& statement);
    // Where a run stands: a group and its item; item -1 is before the guard, items.size() the
    // group's closing marks.
    struct Position {
        int group = 0;
        int item = -1;
    };
    bool runFrom(const QString& step, const QList<Group>& groups, Position from);
    bool test(const Guard& g);
    // Before a read of the tables' data: definitions pending in the batch are committed.
    bool readData();
    // The first value of a query, trimmed; read in the batch while one is open.
    QString valueOf(const QString& sql);
    bool openBatch();
    // False when the batch was refused (now or before).
    bool commitBatch();
    void dropBatch();
    // The engine refused the batch: rolled back, and the run goes back to where it began.
    void refuse(const QString& error);
    // A statement of the run: in the batch while batching, else in a transaction of its own.
    bool sendOne(const QString& step, const QString& group, const QString& statement);
    bool runItem(const QString& step, const Group& g, const Item& it);
    bool send(const QString& step, const QString& group, const QStringList& statements);
    bool columnExists(const QString& table, const QString& column);
    bool objectExists(const QString& sql);
    bool tableExists(const QString& table);
    // Tables made whole or not at all (see makeTable).
    // last: the table is its group's last item, so no mark need outlive its last commit.
    bool makeTable(const QString& step, const QString& group, const QString& table, bool last);
    QString tableMark(const QString& table);
    QStringList unfinishedTables(const Group& g);
    bool sendTogether(const QString& step, const QString& group, const QStringList& statements, bool report);

    Context m_ctx;
    Failure m_failure;
    QStringList m_ran;
    bool m_stopped = false;  // the statement gate stopped the run

    // The shared transaction: open while batching, where it began.
    std::unique_ptr<DbTransaction> m_batch;
    bool m_batching = false;
    bool m_batchRefused = false;  // the engine refused a statement or the commit of the batch
    // What the open batch holds; Alone while it holds nothing.
    Sharing m_batchHolds = Sharing::Alone;
    QString m_batchError;  // the engine's text of the refusal
    Position m_at;
    Position m_batchFrom;
    qsizetype m_ranAtBatch = 0;
    int m_progressed = -1;  // the last group whose login progress was stepped
    int m_redone = 0;
};

// Test seam: asked before each statement a runner sends; false stops the run there, as a program
// killed at that moment stops (the statement is not sent). Empty: every statement goes.
using StatementGate = std::function<bool(const QString& statement)>;
void setStatementGate(StatementGate gate);

} // namespace upgrade
