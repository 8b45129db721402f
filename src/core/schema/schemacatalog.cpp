/*
 * Turns the table definition files compiled in as resources into SQL for Firebird or SQL Server.
 * catalog() builds the table list once, on first use: parseFile reads each file in turn, then key
 * and index columns are checked against the columns found. Lookups by name go through findTable
 * into that shared, read-only list. createTable and addColumnSql declare a column through the same
 * helper, so a new table and an upgraded one agree. baseSchema joins the pieces for an empty
 * database. Faults in the files are collected as text, and parsing goes on past them.
 */
#include "core/schema/schemacatalog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtGlobal>

#include "core/tsqllang.h"

namespace schema {

namespace {

const QString kRoot = QStringLiteral(":/core/schema/");

// One index line. parseFile fills either cols or computedBy, and createTable picks the form by
// whether computedBy is empty.
struct IndexDef {
    QString name;      // Firebird name, and SQL Server name unless msName is set
    QString msName;
    QStringList cols;
    QString computedBy;  // Firebird: an index on this expression instead of cols
    bool desc = false;
    bool onMs = true;
    bool onFb = true;
};

// One table block of a definition file. The tag "base" sets both base flags, "fbbase" Firebird's
// alone; baseTables goes by them. keyMs and keyFb switch the whole key per dialect, while its
// column list is shared.
struct TableDef {
    QString name;
    bool msBase = false;
    bool fbBase = false;
    bool gtt = false;          // Firebird: a global temporary table, rows private to the connection
    QStringList editions;      // lower-case edition codes; empty: every edition
    QStringList key;
    bool keyMs = true;
    bool keyFb = true;
    QList<IndexDef> indexes;
    QList<ColumnDef> cols;
};

struct Catalog {
    QList<TableDef> tables;
    // Holds positions, not pointers: tables grows while files are parsed, and growing can move its
    // elements.
    QHash<QString, int> byName;  // lower-case name -> index
    QStringList errors;
};

// Both sides of a guard comparison pass through here, so "Batch_No  in aCheck" equals "batch_no in
// acheck".
QString normGuard(const QString& g) { return g.simplified().toLower(); }

// A file that cannot be opened reads like an empty one; nothing is reported here.
QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList splitCols(const QString& inside)
{
    QStringList out;
    for (const QString& c : inside.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

// "ms:X fb:Y" -> (X, Y); "X" -> (X, X); "ms:X" -> (X, "").
void splitGuard(const QString& text, QString& ms, QString& fb)
{
    // The prefix counts at the start or after white space, so a word that merely ends in "ms:"
    // stays part of the value.
    static const QRegularExpression marker(QStringLiteral("(?:^|\\s)(ms|fb):"));
    auto it = marker.globalMatch(text);
    if (!it.hasNext()) {
        // Without a prefix the guard holds for both dialects; empty text gives two empty guards, a
        // column that is part of the table from the start.
        ms = fb = text.simplified();
        return;
    }
    ms.clear();
    fb.clear();
    // The matches are gathered first because a value ends where the next prefix begins. In
    // "ms:Mid_Unit fb:Tiny_Unit" the first match ends at 3 and the second starts at 11, on the
    // blank, so ms gets the 8 characters "Mid_Unit" and fb the rest.
    QList<QRegularExpressionMatch> found;
    while (it.hasNext())
        found << it.next();
    for (int i = 0; i < found.size(); ++i) {
        const int from = found[i].capturedEnd(0);
        const int to = i + 1 < found.size() ? found[i + 1].capturedStart(0) : text.size();
        const QString value = text.mid(from, to - from).simplified();
        (found[i].captured(1) == QLatin1String("ms") ? ms : fb) = value;
    }
}

// Both the "medicine" word of a for= tag and the medicine seed files go by this list, so a code
// added here gets the tables and the rows together.
const QStringList& medicineEditions()
{
    static const QStringList eds = {QStringLiteral("sorvane"), QStringLiteral("pradomi"),
                                    QStringLiteral("quintex")};
    return eds;
}

// "keltrix", "medicine" (the three medicine editions) or a comma list of either.
QStringList editionList(const QString& text)
{
    // The pieces are not trimmed: the caller has split the table line at spaces, so the tag holds
    // none. "medicine,keltrix" gives four codes.
    QStringList out;
    for (const QString& e : text.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << (e == QLatin1String("medicine") ? medicineEditions() : QStringList{e});
    return out;
}

void parseFile(Catalog& cat, const QString& fileName, const QString& text)
{
    static const QRegularExpression keyRe(QStringLiteral("^key\\s*\\(([^)]*)\\)\\s*(ms|fb)?$"));
    // Group 2 is filled for "computed by" alone, group 3 is the inside of the brackets, group 4
    // the options. The inside stops at the first ")", so an expression with brackets of its own
    // does not match and is reported as a bad index line.
    static const QRegularExpression indexRe(
        QStringLiteral("^index\\s+(\\w+)\\s*(computed by\\s*)?\\(([^)]*)\\)((?:\\s+(?:desc|fb|ms|ms=\\w+))*)$"));
    // The table opened last, which takes the key, index and column lines. It starts null for each
    // file, so a file cannot add to a table of the one before.
    TableDef* cur = nullptr;
    int lineNo = 0;
    const auto fail = [&](const QString& why) {
        cat.errors << QStringLiteral("%1:%2: %3").arg(fileName).arg(lineNo).arg(why);
    };
    for (QString line : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        // The cut is made wherever '#' stands, so no name, type or guard can contain one. The line
        // was counted before this, which keeps the numbers in messages true to the file.
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("table "))) {
            const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            TableDef t;
            t.name = w.value(1);
            for (int i = 2; i < w.size(); ++i) {
                if (w[i] == QLatin1String("base"))
                    t.msBase = t.fbBase = true;
                else if (w[i] == QLatin1String("fbbase"))
                    t.fbBase = true;
                else if (w[i] == QLatin1String("gtt"))
                    t.gtt = true;
                else if (w[i].startsWith(QLatin1String("for=")))
                    t.editions = editionList(w[i].mid(4));
                else
                    fail(QStringLiteral("unknown table tag ") + w[i]);
            }
            // A repeated name is reported but still stored: the index then points to the later
            // definition, while both stay in tables.
            if (cat.byName.contains(t.name.toLower()))
                fail(QStringLiteral("table defined twice: ") + t.name);
            // The size before the append is the position the new table will get, 0 for the first;
            // the append must come after.
            cat.byName.insert(t.name.toLower(), cat.tables.size());
            cat.tables << t;
            // Taken anew after each append, which may have moved the list. The lines that follow
            // change the table itself and not the list, so the pointer holds until the next table
            // line.
            cur = &cat.tables.last();
            continue;
        }
        if (!cur) {
            fail(QStringLiteral("line outside a table"));
            continue;
        }
        // Tested before the column form, so a column whose name begins with lower-case "key" would
        // be read as a key line.
        if (line.startsWith(QLatin1String("key"))) {
            const auto m = keyRe.match(line);
            if (!m.hasMatch()) {
                fail(QStringLiteral("bad key line"));
                continue;
            }
            cur->key = splitCols(m.captured(1));
            // Without a suffix group 2 is empty and both stay true; "key (ID) ms" leaves keyMs
            // true and keyFb false.
            cur->keyMs = m.captured(2) != QLatin1String("fb");
            cur->keyFb = m.captured(2) != QLatin1String("ms");
            continue;
        }
        if (line.startsWith(QLatin1String("index "))) {
            const auto m = indexRe.match(line);
            if (!m.hasMatch()) {
                fail(QStringLiteral("bad index line"));
                continue;
            }
            IndexDef ix;
            ix.name = m.captured(1);
            if (m.captured(2).isEmpty())
                ix.cols = splitCols(m.captured(3));
            else
                ix.computedBy = m.captured(3).trimmed();
            // "fb" and "ms" name the one dialect that keeps the index, hence each clears the flag
            // of the other.
            for (const QString& opt : m.captured(4).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (opt == QLatin1String("desc"))
                    ix.desc = true;
                else if (opt == QLatin1String("fb"))
                    ix.onMs = false;
                else if (opt == QLatin1String("ms"))
                    ix.onFb = false;
                else if (opt.startsWith(QLatin1String("ms=")))
                    ix.msName = opt.mid(3);
            }
            // Tested after the loop because "fb" may follow "desc" on the line. Both this form and
            // the expression form need the "fb" option.
            if (ix.desc && ix.onMs)
                fail(QStringLiteral("descending indexes are Firebird's: ") + ix.name);
            if (!ix.computedBy.isEmpty() && ix.onMs)
                fail(QStringLiteral("expression indexes are Firebird's: ") + ix.name);
            cur->indexes << ix;
            continue;
        }
        // A column line is "name | SQL Server type | Firebird type", with an optional guard as
        // fourth part; a missing guard reads as empty below.
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() < 3 || parts.size() > 4) {
            fail(QStringLiteral("bad column line"));
            continue;
        }
        ColumnDef c;
        // Copied from the table so that addColumnSql can work from the column record alone.
        c.table = cur->name;
        c.column = parts[0].trimmed();
        c.msType = parts[1].simplified();
        c.fbType = parts[2].simplified();
        c.guard = parts.value(3).simplified();
        splitGuard(c.guard, c.msGuard, c.fbGuard);
        if (c.column.isEmpty() || c.msType.isEmpty() || c.fbType.isEmpty())
            fail(QStringLiteral("column without name or type"));
        for (const ColumnDef& other : cur->cols)
            if (other.column.compare(c.column, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("column defined twice: ") + c.column);
        cur->cols << c;
    }
}

const Catalog& catalog()
{
    // Built by the first caller and unchanged afterwards, so pointers into it stay good for the
    // rest of the run. Files are read in name order, which with the order inside each file fixes
    // the order of allTables and baseSchema.
    static const Catalog cat = [] {
        Catalog c;
        const QDir dir(kRoot + QStringLiteral("tables"));
        const QStringList files =
            dir.entryList({QStringLiteral("*.tables.txt.res")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            parseFile(c, f, readResource(dir.filePath(f)));
        if (files.isEmpty())
            c.errors << QStringLiteral("no table definition files");
        // Checked after parsing because a key or index line may stand above the columns it names.
        // An expression index has empty cols, so its expression is not checked.
        for (const TableDef& t : c.tables) {
            for (const QString& k : t.key) {
                bool found = false;
                for (const ColumnDef& col : t.cols)
                    if (col.column.compare(k, Qt::CaseInsensitive) == 0)
                        found = true;
                if (!found)
                    c.errors << t.name + QStringLiteral(": key column missing: ") + k;
            }
            for (const IndexDef& ix : t.indexes)
                for (const QString& k : ix.cols) {
                    bool found = false;
                    for (const ColumnDef& col : t.cols)
                        if (col.column.compare(k, Qt::CaseInsensitive) == 0)
                            found = true;
                    if (!found)
                        c.errors << t.name + QStringLiteral(": index column missing: ") + k;
                }
        }
        for (const QString& e : c.errors)
            qWarning("schema catalogue: %s", qPrintable(e));
        return c;
    }();
    return cat;
}

// Null for an unknown table; the callers turn that into an empty or false answer.
const TableDef* findTable(const QString& table)
{
    const Catalog& cat = catalog();
    const auto it = cat.byName.constFind(table.trimmed().toLower());
    return it == cat.byName.constEnd() ? nullptr : &cat.tables[*it];
}

QString qualified(Dialect d, const QString& table)
{
    return d == Dialect::MsSql ? QStringLiteral("dbo.") + table : table;
}

// The type text carries the nullability, so NOT NULL goes into CREATE TABLE and ALTER TABLE alike.
QString columnDecl(Dialect d, const ColumnDef& c)
{
    return c.column + QLatin1Char(' ') + (d == Dialect::MsSql ? c.msType : c.fbType);
}

// The medicine editions get the clinic tables and the medicine code rows.
bool isMedicine(const QString& edition)
{
    return medicineEditions().contains(edition.trimmed().toLower());
}

QString goodsWord(const QString& edition)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("pradomi"), QStringLiteral("药品")},
        {QStringLiteral("zomaru"), QStringLiteral("配件")},
        {QStringLiteral("sorvane"), QStringLiteral("药品")},
        {QStringLiteral("keltrix"), QStringLiteral("配件")},
        {QStringLiteral("quintex"), QStringLiteral("药品")},
        {QStringLiteral("nubrask"), QStringLiteral("产品")},
        {QStringLiteral("ferlith"), QStringLiteral("商品")},
        {QStringLiteral("wardelo"), QStringLiteral("货物")},
    };
    // Editions without a word of their own show "商品" rather than an empty caption.
    return words.value(edition.trimmed().toLower(), QStringLiteral("商品"));
}

QString quoted(const QString& s) { return quoteSqlLiteral(s, true); }

// Statements of a seed file: each ends with ";" at the end of a line; "--" lines are comments.
QStringList splitStatements(const QString& text)
{
    // A ";" inside a line does not split, one at its end does, even within a literal that runs
    // over several lines. "INSERT INTO T" and "VALUES (1);" on two lines become one statement,
    // joined by a line break and without the ";".
    QStringList out;
    QString cur;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        if (!cur.isEmpty())
            cur += QLatin1Char('\n');
        cur += line;
        if (line.endsWith(QLatin1Char(';'))) {
            cur.chop(1);
            out << cur.trimmed();
            cur.clear();
        }
    }
    // The last statement may lack its ";".
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

QString dialectDir(Dialect d) { return d == Dialect::MsSql ? QStringLiteral("ms") : QStringLiteral("fb"); }

// The seed file of the dialect, or the one both dialects share.
QString seedFile(Dialect d, const QString& baseName)
{
    // The dialect's own file wins and the two are not merged: even an empty one there hides the
    // common file.
    for (const QString& dir : {dialectDir(d), QStringLiteral("common")}) {
        const QString path = kRoot + QStringLiteral("seeds/") + dir + QLatin1Char('/') + baseName;
        if (QFile::exists(path))
            return readResource(path);
    }
    return {};
}

QString baseObject(Dialect d, const QString& name)
{
    // One statement per file, without a terminator (a procedure body holds its own semicolons).
    return readResource(kRoot + QStringLiteral("base/") + dialectDir(d) + QLatin1Char('/') + name +
                        QStringLiteral(".sql"))
        .trimmed();
}

} // namespace

QString ColumnDef::guardFor(Dialect d) const { return d == Dialect::MsSql ? msGuard : fbGuard; }

bool hasTable(const QString& table) { return findTable(table) != nullptr; }

QString primaryKeyName(Dialect d, const QString& table)
{
    // The name is built from the spelling in the definition file, not the caller's: table T gives
    // PK_T on SQL Server and PK_T_1 on Firebird.
    const TableDef* t = findTable(table);
    if (!t || t->key.isEmpty() || !(d == Dialect::MsSql ? t->keyMs : t->keyFb))
        return {};
    return QStringLiteral("PK_") + t->name + (d == Dialect::Firebird ? QStringLiteral("_1") : QString());
}

QStringList createTable(Dialect d, const QString& table)
{
    const TableDef* t = findTable(table);
    if (!t)
        return {};
    QStringList parts;
    for (const ColumnDef& c : t->cols)
        parts << QStringLiteral("  ") + columnDecl(d, c);
    // An empty name means no key in this dialect, so no constraint is written.
    const QString pk = primaryKeyName(d, t->name);
    if (!pk.isEmpty())
        parts << QStringLiteral("  CONSTRAINT ") + pk +
                     (d == Dialect::MsSql ? QStringLiteral(" PRIMARY KEY CLUSTERED (")
                                          : QStringLiteral(" PRIMARY KEY (")) +
                     t->key.join(QStringLiteral(", ")) + QLatin1Char(')');
    // On SQL Server the flag is ignored and an ordinary table is made. Firebird would by default
    // empty the table at each commit; PRESERVE ROWS keeps the rows until the connection ends.
    const bool gtt = t->gtt && d == Dialect::Firebird;
    QStringList out;
    out << (gtt ? QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ") : QStringLiteral("CREATE TABLE ")) +
               qualified(d, t->name) + QStringLiteral(" (\n") + parts.join(QStringLiteral(",\n")) +
               (gtt ? QStringLiteral("\n) ON COMMIT PRESERVE ROWS") : QStringLiteral("\n)"));
    for (const IndexDef& ix : t->indexes) {
        if (d == Dialect::MsSql ? !ix.onMs : !ix.onFb)
            continue;
        const QString name = d == Dialect::MsSql && !ix.msName.isEmpty() ? ix.msName : ix.name;
        // Both forms leave their bracket open for the shared closing one: cols A and B give "(A,
        // B)", the expression A + B gives "COMPUTED BY (A + B)".
        out << QStringLiteral("CREATE ") + (ix.desc ? QStringLiteral("DESCENDING ") : QString()) +
                   QStringLiteral("INDEX ") + name + QStringLiteral(" ON ") + qualified(d, t->name) +
                   (ix.computedBy.isEmpty() ? QStringLiteral(" (") + ix.cols.join(QStringLiteral(", "))
                                            : QStringLiteral(" COMPUTED BY (") + ix.computedBy) +
                   QLatin1Char(')');
    }
    return out;
}

QStringList seedRows(Dialect d, const QString& table, const QString& edition)
{
    const TableDef* t = findTable(table);
    if (!t)
        return {};
    const QString ed = edition.trimmed().toLower();
    // General rows come first, then the medicine rows, then those of the edition; a file that does
    // not exist adds nothing. The line break before each added text keeps its first line apart
    // from the last line of the text before.
    QString text = seedFile(d, t->name + QStringLiteral(".sql"));
    if (isMedicine(ed))
        text += QLatin1Char('\n') + seedFile(d, t->name + QStringLiteral(".medicine.sql"));
    if (!ed.isEmpty())
        text += QLatin1Char('\n') + seedFile(d, t->name + QLatin1Char('.') + ed + QStringLiteral(".sql"));
    // The word goes in as a quoted literal, so seed files write the placeholder without quotes.
    text.replace(QStringLiteral("{GoodsWord}"), quoted(goodsWord(ed)));
    return splitStatements(text);
}

QList<ColumnDef> columns(const QString& table)
{
    const TableDef* t = findTable(table);
    return t ? t->cols : QList<ColumnDef>{};
}

QList<ColumnDef> columnsAddedBy(const QString& guard)
{
    const QString g = normGuard(guard);
    QList<ColumnDef> out;
    // An empty guard would otherwise match the columns that belong to their tables from the start.
    if (g.isEmpty())
        return out;
    for (const TableDef& t : catalog().tables)
        for (const ColumnDef& c : t.cols)
            if (normGuard(c.msGuard) == g || normGuard(c.fbGuard) == g)
                out << c;
    return out;
}

QList<ColumnDef> columnsAddedBy(Dialect d, const QString& guard)
{
    // A column guarded "ms:X fb:Y" is found here under X for SQL Server and under Y for Firebird;
    // the form without a dialect finds it under either.
    const QString g = normGuard(guard);
    QList<ColumnDef> out;
    if (g.isEmpty())
        return out;
    for (const TableDef& t : catalog().tables)
        for (const ColumnDef& c : t.cols)
            if (normGuard(c.guardFor(d)) == g)
                out << c;
    return out;
}

// Does not look whether the column exists: the caller must, since the database refuses to add it
// twice.
QString addColumnSql(Dialect d, const ColumnDef& c)
{
    return QStringLiteral("ALTER TABLE ") + qualified(d, c.table) + QStringLiteral(" ADD ") +
           columnDecl(d, c);
}

QStringList allTables()
{
    QStringList out;
    for (const TableDef& t : catalog().tables)
        out << t.name;
    return out;
}

QStringList baseTables(Dialect d)
{
    QStringList out;
    for (const TableDef& t : catalog().tables)
        if (d == Dialect::MsSql ? t.msBase : t.fbBase)
            out << t.name;
    return out;
}

QStringList baseObjectNames(Dialect d)
{
    // Each name is also the name of a file that baseObject reads from the dialect's folder, so a
    // new name needs its file there. They are created in this order: a view must come after any
    // view it selects from.
    QStringList out = {QStringLiteral("V_sOperator"), QStringLiteral("V_cCity")};
    if (d == Dialect::Firebird)
        out << QStringLiteral("P_SPAEX") << QStringLiteral("P_SLOG");
    return out;
}

QStringList tableEditions(const QString& table)
{
    const TableDef* t = findTable(table);
    // Empty stands both for "every edition" and for an unknown table; tableInEdition tells the two
    // apart.
    return t ? t->editions : QStringList{};
}

bool tableInEdition(const QString& table, const QString& edition)
{
    const TableDef* t = findTable(table);
    return t && (t->editions.isEmpty() || t->editions.contains(edition.trimmed().toLower()));
}

QStringList baseSchema(Dialect d, const QString& edition)
{
    QStringList out;
    // Filtered once and used for both passes, so seed rows go to just the tables created here.
    QStringList tables;
    for (const QString& t : baseTables(d))
        if (tableInEdition(t, edition))
            tables << t;
    for (const QString& t : tables)
        out << createTable(d, t);
    // Seeding waits until all the tables exist, so a seed statement may read another base table.
    // The views and procedures follow because they can refer to any of them.
    for (const QString& t : tables)
        out << seedRows(d, t, edition);
    for (const QString& name : baseObjectNames(d))
        out << baseObject(d, name);
    return out;
}

QStringList catalogErrors() { return catalog().errors; }

} // namespace schema
