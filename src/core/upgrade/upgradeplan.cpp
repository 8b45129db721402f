/*
 * Carries a list of upgrade groups, each a guard with ordered items, out against Firebird or SQL
 * Server. For SQL Server the groups become T-SQL text, usually with the guard written into it, and
 * the texts are sent in order. For Firebird the runner tests guards and items itself and gathers
 * neighbouring statements of one kind into a shared transaction, the batch. When the engine
 * refuses a batch, the run goes back to the position where it began and goes on with one commit
 * per statement. The methods therefore share the batch, its start position and a refused flag, and
 * a false result has to be read together with that flag. Tables made on Firebird carry a mark in
 * their description until their group is finished, so a killed start can be taken up again.
 */
#include "core/upgrade/upgradeplan.h"

#include <QDate>
#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/globals.h"
#include "core/savescope.h"
#include "core/sqlsplit.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace upgrade {

// Area::None and a value outside the enum both give an empty string, so an empty name means that
// there is no area to show.
QString areaName(Area a)
{
    switch (a) {
    case Area::None: return {};
    case Area::Sales: return QStringLiteral("sales documents");
    case Area::Partners: return QStringLiteral("partners and staff");
    case Area::Purchase: return QStringLiteral("purchase and pre-sales documents");
    case Area::Finance: return QStringLiteral("finance");
    case Area::Repair: return QStringLiteral("repair shop");
    case Area::Clinic: return QStringLiteral("clinic and GSP");
    case Area::ReportTables: return QStringLiteral("report work tables");
    case Area::SalesHeaderMigration: return QStringLiteral("sales header migration");
    case Area::ViewsAndProcedures: return QStringLiteral("views and procedures");
    }
    return {};
}

// Sets no guard, so the group keeps the one that a default Group carries.
Group always(const QString& name)
{
    Group g;
    g.name = name;
    return g;
}

// Guard and item use the same table name. That match lets renderMsItem write the creation text
// without a second existence test around it.
Group tableGroup(const QString& table)
{
    Group g;
    g.name = QStringLiteral("table ") + table;
    g.guard = Guard::make(Guard::TableMissing, table);
    g.table(table);
    return g;
}

// The guard looks for the column name in the whole database: a column of that name in some other
// table already closes it. Use colInGroup where the name is not unique.
Group colGroup(const QString& column)
{
    Group g;
    g.name = column;
    g.guard = Guard::make(Guard::ColumnMissing, column);
    return g;
}

// The guard looks in the given table alone, so the same column name elsewhere does not keep the
// group from running.
Group colInGroup(const QString& column, const QString& table)
{
    Group g;
    g.name = column + QStringLiteral(" in ") + table;
    g.guard = Guard::make(Guard::ColumnMissingIn, column, table);
    return g;
}

// The index is looked up by name without its table, in the guard and again by the item, so an
// index of that name on another table counts as present.
Group indexGroup(const QString& index, const QString& table, const QString& columns)
{
    Group g;
    g.name = QStringLiteral("index ") + index;
    g.guard = Guard::make(Guard::IndexMissing, index);
    g.items.append(Item::make(Item::CreateIndexIfMissing, index, table, columns));
    return g;
}

// The word put in the item's d goes between "create" and "index" when runItem writes the Firebird
// statement.
Group descIndexGroup(const QString& index, const QString& table, const QString& columns)
{
    Group g = indexGroup(index, table, columns);
    g.items.last().d = QStringLiteral("descending");
    return g;
}

// The expression takes the place of the column list, and d tells runItem to write "computed by"
// after the table name instead of a plain list.
Group computedIndexGroup(const QString& index, const QString& table, const QString& expression)
{
    Group g = indexGroup(index, table, expression);
    g.items.last().d = QStringLiteral("computed by");
    return g;
}

// Works the other way round from the groups above: it runs while the constraint is present, so its
// items are expected to remove or replace it.
Group constraintGroup(const QString& constraint)
{
    Group g;
    g.name = QStringLiteral("constraint ") + constraint;
    g.guard = Guard::make(Guard::ConstraintExists, constraint);
    return g;
}

// Runs when the query counts more than zero. The query reads table data, so on Firebird pending
// definitions are committed before it is asked.
Group countGroup(const QString& name, const QString& countQuery)
{
    Group g;
    g.name = name;
    g.guard = Guard::make(Guard::CountAbove, countQuery);
    return g;
}

// Runs when the query counts zero or answers nothing, which suits adding a row that must exist
// once.
Group rowMissingGroup(const QString& name, const QString& countQuery)
{
    Group g;
    g.name = name;
    g.guard = Guard::make(Guard::RowMissing, countQuery);
    return g;
}

// Takes just the leading char(n) or varchar(n) of the catalogue's type: "varchar(50) not NULL"
// gives "varchar(50)", so a default or a null rule does not get into the ALTER. An unknown column
// or a type that is not text gives an empty string, which typeLength turns into 0.
QString widenedType(Dialect d, const QString& table, const QString& column)
{
    static const QRegularExpression text(QStringLiteral("^\\s*((?:var)?char\\s*\\(\\s*\\d+\\s*\\))"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const schema::ColumnDef& c : schema::columns(table)) {
        if (c.column.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const QRegularExpressionMatch m = text.match(d == Dialect::Firebird ? c.fbType : c.msType);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    return {};
}

// For "varchar(50)" the brackets are at 7 and 10, so two characters from position 8 are read and
// the result is 50. Text without brackets, or with something other than a number between them,
// gives 0.
int typeLength(const QString& type)
{
    const qsizetype open = type.indexOf(QLatin1Char('('));
    const qsizetype close = type.indexOf(QLatin1Char(')'), open);
    return open < 0 || close < 0 ? 0 : type.mid(open + 1, close - open - 1).trimmed().toInt();
}

// Most sets compare the edition's name, one its number. The two negated sets call this function
// again for the positive one, so a change to a positive list carries over to its opposite.
bool editionMatches(Editions e, const Context& ctx)
{
    const QString& ed = ctx.edition;
    switch (e) {
    case Editions::All: return true;
    case Editions::Medicine:
        return ed == QLatin1String("sorvane") || ed == QLatin1String("pradomi")
            || ed == QLatin1String("quintex");
    case Editions::MedicineByNo:
        return ctx.editionNo == '1' || ctx.editionNo == '3' || ctx.editionNo == '5';
    case Editions::Pradomi: return ed == QLatin1String("pradomi");
    case Editions::Keltrix: return ed == QLatin1String("keltrix");
    case Editions::KeltrixZomaru:
        return ed == QLatin1String("keltrix") || ed == QLatin1String("zomaru");
    case Editions::NotKeltrix: return !editionMatches(Editions::Keltrix, ctx);
    case Editions::NotMedicine: return !editionMatches(Editions::Medicine, ctx);
    }
    // A value outside the enum matches no edition, so its groups and items stay out.
    return false;
}

namespace {

// Firebird stores unquoted identifiers in upper case, so names must be raised before they are
// compared with its system tables.
QString up(const QString& s) { return s.toUpper(); }

// The count query that tells whether the guard's object exists, per dialect.
QString countQuery(const Guard& g, Dialect d)
{
    const bool fb = d == Dialect::Firebird;
    switch (g.kind) {
    case Guard::Always: return {};
    // RDB$RELATIONS lists views as well as tables, so on Firebird a view of this name also counts
    // as present. runItem relies on that to test for a view before dropping it.
    case Guard::TableMissing:
        return fb ? QStringLiteral("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and RDB$RELATION_NAME='") + up(g.a) + QLatin1Char('\'')
                  : QStringLiteral("select count(*) from dbo.sysobjects where id = object_id('[dbo].[") + g.a + QStringLiteral("]')");
    // Both kinds count the tables and views that have a column of this name: three holders give 3.
    // One kind asks whether that is zero, the other whether it is below g.n.
    case Guard::ColumnMissing:
    case Guard::ColumnCountBelow:
        return fb ? QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$FIELD_NAME ='") + up(g.a) + QLatin1Char('\'')
                  : QStringLiteral("select count(*) from syscolumns where name = '") + g.a + QLatin1Char('\'');
    case Guard::ColumnMissingIn:
        return fb ? QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME ='") + up(g.b)
                        + QStringLiteral("' and RDB$FIELD_NAME ='") + up(g.a) + QLatin1Char('\'')
                  : QStringLiteral("select count(*) from syscolumns where name = '") + g.a
                        + QStringLiteral("' and id = object_id(N'[dbo].[") + g.b + QStringLiteral("]')");
    case Guard::IndexMissing:
        return fb ? QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME='") + up(g.a) + QLatin1Char('\'')
                  : QStringLiteral("select count(*) from sysindexes where name = '") + g.a + QLatin1Char('\'');
    // Firebird names the index behind a key after the constraint unless told otherwise, so the
    // constraint is found through its index.
    case Guard::ConstraintExists:
        return fb ? QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME='") + up(g.a) + QLatin1Char('\'')
                  : QStringLiteral("select count(*) from sysobjects where name = '") + g.a + QStringLiteral("' and xtype='PK'");
    // For these kinds g.a is the query itself and not an object's name, so it has to be valid in
    // the dialect in use.
    case Guard::CountAbove:
    case Guard::ValueAbove:
    case Guard::RowMissing:
        return g.a;
    }
    return {};
}

// Whether a guard lets its group run, given the count text of its query.
bool passes(const Guard& g, const QString& count)
{
    const QString c = count.trimmed();
    switch (g.kind) {
    case Guard::Always: return true;
    case Guard::TableMissing:
    case Guard::ColumnMissing:
    case Guard::ColumnMissingIn:
    case Guard::IndexMissing:
    case Guard::RowMissing:
        // An empty answer is taken as zero, that is, as an absent object or row, and lets the
        // group run.
        return c == QLatin1String("0") || c.isEmpty();
    case Guard::ConstraintExists:
    case Guard::CountAbove:
        return c.toLongLong() > 0;
    case Guard::ValueAbove:
        // Compared as text and not as a number: "12" and "0.5" sort after "0" and pass, while "-1"
        // and an empty string sort before it and do not.
        return QString::compare(c, QLatin1String("0")) > 0;
    // With g.n at 3, a count of 2 lets the group run and a count of 3 does not.
    case Guard::ColumnCountBelow:
        return c.toLongLong() < g.n;
    }
    return false;
}

// Puts the login date, or the day 90 days before it, in place of the markers. The quotes are added
// here, so a statement writes the bare marker. %LOGDATE% does not match inside %LOGDATE90% because
// of its closing percent sign, so the two replacements do not disturb each other.
QString withDate(const QString& s, const Context& ctx)
{
    QString sql = s;
    if (sql.contains(QLatin1String("%LOGDATE90%"))) {
        const QDate day = QDate::fromString(ctx.logDate, QStringLiteral("yyyy-MM-dd"));
        // A login date that cannot be read as yyyy-MM-dd falls back to today for the 90-day
        // marker; the plain marker takes the login date's text as it stands.
        const QString before = (day.isValid() ? day : QDate::currentDate()).addDays(-90).toString(QStringLiteral("yyyy-MM-dd"));
        sql.replace(QLatin1String("%LOGDATE90%"), QLatin1Char('\'') + before + QLatin1Char('\''));
    }
    return sql.replace(QLatin1String("%LOGDATE%"), QLatin1Char('\'') + ctx.logDate + QLatin1Char('\''));
}

// A statement passed to exec('...') on SQL Server.
QString msExec(const QString& s)
{
    // Text inside exec is compiled when it is reached, so it can use a table that an earlier
    // statement of the same batch renamed or created.
    return QStringLiteral("exec(") + quoteSqlLiteral(s, false) + QLatin1Char(')');
}

QString msColumnTest(const QString& table, const QString& column)
{
    // The text must go on starting with "if (": the AddColumns case inserts a further condition
    // right after "if ".
    return QStringLiteral("if (select count(*) from syscolumns where name = '") + column
        + QStringLiteral("' and id = object_id(N'[dbo].[") + table + QStringLiteral("]')) = 0");
}

QString keyColumnsOf(const QString& d) { return d; }

// The SQL Server test that a table exists (for statements that alter it).
QString msTableExists(const QString& table)
{
    // A bare condition without "if", to be joined to another test. object_id gives NULL when there
    // is no such object.
    return QStringLiteral("object_id(N'[dbo].[") + table + QStringLiteral("]') is not null");
}

// Whether an item's edition and option let it run.
bool itemApplies(const Item& it, const Context& ctx)
{
    // An item without an option depends on its edition alone.
    return editionMatches(it.editions, ctx) && (it.option.isEmpty() || ctx.optionsOn.contains(it.option));
}

// SQL Server text of one item; empty when it does nothing on SQL Server.
QString renderMsItem(const Item& it, const Group& g, const Context& ctx)
{
    // runItem opens with the same test, so both back-ends leave out the same items.
    if (it.later != Area::None || it.kind == Item::Pending || !itemApplies(it, ctx))
        return {};
    switch (it.kind) {
    case Item::Sql:
        // whenZero picks the sense of the test: set, the statement runs when the query gives 0,
        // otherwise when it does not. In T-SQL an "if" without begin and end governs one
        // statement, so the item's text has to be a single statement or a block.
        if (!it.whenQuery.isEmpty())
            return QStringLiteral("if (") + it.whenQuery + (it.whenZero ? QStringLiteral(") = 0\n") : QStringLiteral(") <> 0\n"))
                + withDate(it.a, ctx);
        return withDate(it.a, ctx);
    case Item::CreateTable: {
        // The seed rows are part of the same text as the definition, so they go in when the table
        // is made and not into a table that was already there.
        QStringList out = schema::createTable(Dialect::MsSql, it.a);
        out += schema::seedRows(Dialect::MsSql, it.a, ctx.edition);
        const QString body = out.join(QLatin1Char('\n'));
        // A table created by a group that tests something else gets its own existence test:
        // the group may run on a database that already holds the table.
        if (g.guard.kind == Guard::TableMissing && g.guard.a.compare(it.a, Qt::CaseInsensitive) == 0)
            return body;
        return guardSql(Guard::make(Guard::TableMissing, it.a), Dialect::MsSql) + QStringLiteral("\nbegin\n") + body
            + QStringLiteral("\nend");
    }
    case Item::AddColumns: {
        // Only columns of tables the database holds: a table of an edition or area the database
        // lacks is left alone.
        QStringList out;
        for (const schema::ColumnDef& c : schema::columnsAddedBy(Dialect::MsSql, it.a)) {
            // An empty msType marks a column that SQL Server does not get.
            if (c.msType.isEmpty() || !schema::hasTable(c.table))
                continue;
            QString test = msColumnTest(c.table, c.column);
            // Position 3 is just behind "if ", so "if (select ...) = 0" becomes "if object_id(...)
            // is not null and (select ...) = 0". Without the table test, an absent table would
            // look like one that lacks the column, and the ALTER would fail.
            test.insert(3, msTableExists(c.table) + QStringLiteral(" and "));
            out << test + QLatin1Char(' ') + schema::addColumnSql(Dialect::MsSql, c);
        }
        return out.join(QLatin1Char('\n'));
    }
    case Item::DropViewIfPresent:
        // IsView keeps the drop away from a table that has the same name.
        return QStringLiteral("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + it.a
            + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsView') = 1) drop view [dbo].[") + it.a + QStringLiteral("]");
    case Item::DropProcIfPresent:
        return QStringLiteral("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + it.a
            + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsProcedure') = 1) drop procedure [dbo].[") + it.a + QStringLiteral("]");
    case Item::DropConstraintIfPresent:
        // Only a primary key passes the xtype test; another kind of constraint with this name
        // stays.
        return QStringLiteral("if (select count(*) from sysobjects where name = '") + it.b
            + QStringLiteral("' and xtype='PK') <> 0 alter table ") + it.a + QStringLiteral(" drop constraint ") + it.b;
    case Item::CreateIndexIfMissing:
        return QStringLiteral("if (select count(*) from sysindexes where name = '") + it.a
            + QStringLiteral("') = 0 create index ") + it.a + QStringLiteral(" on ") + it.b
            + QStringLiteral(" (") + it.c + QStringLiteral(")");
    case Item::KeyChange: {
        // The SQL Server key is named without the Firebird suffix.
        QString key = it.c;
        // A key given as "K_1" is looked up, dropped and created here as "K".
        if (key.endsWith(QLatin1String("_1")))
            key.chop(2);
        // The order matters. NULLs are filled with '0' because the column could not become not
        // NULL over them, the old key goes because it would block the change of its column, and
        // the new key needs a column that refuses NULL. The column ends as varchar(15) whatever
        // its type was, and the rows must be unique over the key columns in it.d.
        return QStringLiteral("update ") + it.a + QStringLiteral(" set ") + it.b + QStringLiteral("='0' where ") + it.b
            + QStringLiteral(" is NULL\n")
            + QStringLiteral("if (select count(*) from sysobjects where name = '") + key
            + QStringLiteral("' and xtype='PK') <> 0 alter table ") + it.a + QStringLiteral(" drop constraint ") + key + QLatin1Char('\n')
            + QStringLiteral("alter table ") + it.a + QStringLiteral(" alter column ") + it.b + QStringLiteral(" varchar(15) not NULL\n")
            + QStringLiteral("alter table ") + it.a + QStringLiteral(" add constraint ") + key
            + QStringLiteral(" primary key clustered (") + keyColumnsOf(it.d) + QStringLiteral(")");
    }
    case Item::MsType:
        return QStringLiteral("alter table ") + it.a + QStringLiteral(" alter column ") + it.b + QLatin1Char(' ') + it.c;
    case Item::Widen: {
        // Tested inside the batch: a column that is missing (no row) or already as wide stays.
        const QString type = widenedType(Dialect::MsSql, it.a, it.b);
        // syscolumns.length counts bytes, which equals n for the char and varchar types that
        // widenedType lets through. With varchar(50) as the goal, a length of 20 is altered and 50
        // or 60 is not; for an absent column the subquery is NULL and the comparison does not
        // hold.
        return QStringLiteral("if (select length from syscolumns where name = '") + it.b
            + QStringLiteral("' and id = object_id(N'[dbo].[") + it.a + QStringLiteral("]')) < ")
            + QString::number(typeLength(type)) + QStringLiteral(" alter table ") + it.a + QStringLiteral(" alter column ")
            + it.b + QLatin1Char(' ') + type;
    }
    case Item::FbType: return {};
    case Item::SLogIdentity: {
        // Catalogue updates are refused by current servers: rebuild the table without the identity
        // property and copy the rows, in the one transaction of the batch.
        QStringList out;
        // Renaming the table leaves its primary key under the old name, and constraint names must
        // be unique within a schema. The key is therefore looked up and dropped before the new
        // table is created, which may want that name.
        out << QStringLiteral("exec sp_rename 'sLog', 'sLog_Old'")
            << QStringLiteral("declare @pk sysname")
            << QStringLiteral("select @pk=name from sysobjects where parent_obj=object_id('sLog_Old') and xtype='PK'")
            << QStringLiteral("if @pk is not null exec('alter table sLog_Old drop constraint ' + @pk)");
        // The creation goes through exec so that it is compiled after the rename, when the name
        // sLog is free.
        for (const QString& s : schema::createTable(Dialect::MsSql, QStringLiteral("sLog")))
            out << msExec(s);
        // LogID is copied along with the other columns so that the rows keep their numbers. The
        // old table goes last, once its rows are in the new one.
        out << msExec(QStringLiteral("insert into sLog(LogID,Opr_Date,Operator_Name,Opr_Text) select LogID,Opr_Date,Operator_Name,Opr_Text from sLog_Old"))
            << msExec(QStringLiteral("drop table sLog_Old"));
        return out.join(QLatin1Char('\n'));
    }
    case Item::StoredCardFix:
        // Both documents move to -1 before the row they refer to is deleted. When no row matches,
        // the variable stays NULL and the block is skipped.
        return QStringLiteral("declare @OldCard int\n"
                              "select @OldCard=AmtMode_ID from cAmtMode where AmtMode_Name='储值卡刷卡' and AmtMode_ID<>-1\n"
                              "if @OldCard>0\nbegin\n"
                              "update aOutMemo set AmtMode_ID=-1 where AmtMode_ID=@OldCard\n"
                              "update aIntegral set AmtMode_ID=-1 where AmtMode_ID=@OldCard\n"
                              "delete from cAmtMode where AmtMode_ID=@OldCard\nend");
    // The text holds nothing for a message; renderMs hands it over beside the statement and runMs
    // shows it.
    case Item::Message: return {};
    case Item::Pending: return {};
    }
    return {};
}

// Gives an empty string when no item has text, so a guard is not written around an empty begin and
// end, which T-SQL refuses. withGuard is false when the program tests the guard itself.
QString renderMsGroup(const Group& g, const Context& ctx, bool withGuard)
{
    QStringList body;
    for (const Item& it : g.items) {
        const QString t = renderMsItem(it, g, ctx);
        if (!t.isEmpty())
            body << t;
    }
    if (body.isEmpty())
        return {};
    if (!withGuard || g.guard.kind == Guard::Always)
        return body.join(QLatin1Char('\n'));
    return guardSql(g.guard, Dialect::MsSql) + QStringLiteral("\nbegin\n") + body.join(QLatin1Char('\n'))
        + QStringLiteral("\nend");
}

} // namespace

// The result differs by dialect: for Firebird it is the plain count query, whose answer the caller
// judges, and for SQL Server an "if (...)" prefix that the guarded block follows. Always gives an
// empty string in both.
QString guardSql(const Guard& g, Dialect d)
{
    if (g.kind == Guard::Always)
        return {};
    const QString q = countQuery(g, d);
    if (d == Dialect::Firebird)
        return q;
    switch (g.kind) {
    case Guard::TableMissing:
        // Asks for a user table, so a view of the same name does not count as the table here.
        return QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[") + g.a
            + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsUserTable') = 1)");
    case Guard::ColumnCountBelow:
        return QStringLiteral("if (") + q + QStringLiteral(") < ") + QString::number(g.n);
    case Guard::ConstraintExists:
    case Guard::CountAbove:
        return QStringLiteral("if (") + q + QStringLiteral(") <> 0");
    case Guard::ValueAbove:
        return QStringLiteral("if (") + q + QStringLiteral(") > 0");
    // What is left are the kinds that look for something absent: they run at a count of zero.
    default:
        return QStringLiteral("if (") + q + QStringLiteral(") = 0");
    }
}

// Makes one statement for a group, or joins a group to the statement before it when both carry the
// same batch number. Groups for later, for other editions or without text leave nothing behind.
QList<MsStatement> renderMs(const QList<Group>& groups, const Context& ctx)
{
    QList<MsStatement> out;
    int openBatch = 0;
    for (const Group& g : groups) {
        if (g.later != Area::None || !editionMatches(g.editions, ctx))
            continue;
        // Such a guard is tested by a query of its own before the text is sent, so it is left out
        // of the text.
        const bool program = g.guard.fromProgram && g.guard.kind != Guard::Always;
        const QString text = renderMsGroup(g, ctx, !program);
        if (text.isEmpty())
            continue;
        // Batch 0 means alone. Numbers 5, 5, 0, 5 give three statements: the first two groups
        // joined, then the third, then the fourth, because the third closed the batch. A joined
        // statement keeps the name and messages of its first group.
        if (!program && g.batch != 0 && g.batch == openBatch && !out.isEmpty()) {
            out.last().text += QLatin1Char('\n') + text;
            continue;
        }
        MsStatement s;
        s.group = g.name;
        s.text = text;
        // If several items have a message, the last one is kept. The information text also has to
        // belong to an item that applies, while the failure text is taken without that test.
        for (const Item& it : g.items) {
            if (!it.failMessage.isEmpty())
                s.failMessage = it.failMessage;
            if (it.kind == Item::Message && itemApplies(it, ctx))
                s.message = it.a;
        }
        if (program) {
            s.programTest = countQuery(g.guard, Dialect::MsSql);
            s.guard = g.guard;
        }
        out << s;
        // A statement tested by the program closes the batch: a group joined to it would be
        // skipped along with it when the test says no.
        openBatch = program ? 0 : g.batch;
    }
    return out;
}

QString Failure::text() const
{
    return QStringLiteral("升级数据库结构失败：") + step + QStringLiteral(" / ") + group
        + QStringLiteral("\n") + statement;
}

// An empty answer becomes "0", and so does a query in a refused batch. A caller that must tell the
// two apart has to look at m_batchRefused.
QString Runner::countOf(const QString& sql)
{
    const QString v = valueOf(sql);
    return v.isEmpty() ? QStringLiteral("0") : v;
}

// Gives the trimmed first column of the first row, or an empty string when there is no row.
QString Runner::valueOf(const QString& sql)
{
    if (m_batchRefused)
        return {};  // the run goes back to where the batch began
    // With a batch open the query has to run in its transaction, since what the batch has not
    // committed yet cannot be seen from another one.
    fbnative::Transaction* tx = m_batch ? DbTransaction::native(TMVarsSql::Connection()) : nullptr;
    if (!tx) {
        QString v;
        TMVarsSql::GetSqlValue(sql, v);
        return v.trimmed();
    }
    fbnative::Statement st(TMVarsSql::Connection(), sql, tx);
    if (!st.isValid() || !st.exec(*tx)) {
        refuse(st.errorText());
        return {};
    }
    QString v;
    // No row is a normal empty answer; an error text at this point means that fetching failed, and
    // that refuses the batch.
    if (st.next())
        v = sqlFieldText(st.value(0)).trimmed();
    else if (!st.errorText().isEmpty())
        refuse(st.errorText());
    st.close();
    return v;
}

Runner::Runner(const Context& ctx) : m_ctx(ctx) {}

// A batch still open when the runner goes away is rolled back.
Runner::~Runner() { dropBatch(); }

namespace {

// Guards that read the tables' data rather than the catalogue.
bool readsData(const Guard& g)
{
    return g.kind == Guard::CountAbove || g.kind == Guard::ValueAbove || g.kind == Guard::RowMissing;
}

}  // namespace

// Sorts a statement by its first word: "update t ..." gives Rows, "ALTER TABLE ..." gives
// Definition, and "select", or text that does not begin with a letter, gives Alone. COMMENT counts
// as a definition, which lets a table's mark share the transaction that creates the table.
Runner::Sharing Runner::sharingOf(const QString& s)
{
    // These go alone whatever their first word is.
    if (sqlsplit::hasTerminator(s) || !literalTooLong(s).isEmpty())
        return Sharing::Alone;
    const QString text = s.trimmed();
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isLetter())
        ++n;
    const QString head = text.left(n).toUpper();
    for (const char* w : {"CREATE", "ALTER", "DROP", "COMMENT", "RECREATE"})
        if (head == QLatin1String(w))
            return Sharing::Definition;
    for (const char* w : {"INSERT", "UPDATE", "DELETE"})
        if (head == QLatin1String(w))
            return Sharing::Rows;
    return Sharing::Alone;
}

bool Runner::test(const Guard& g)
{
    if (g.kind == Guard::Always)
        return true;
    // A data guard may name a column that the open batch has just defined, so definitions are
    // committed first. False here means a refused batch and not a closed guard.
    if (readsData(g) && !readData())
        return false;
    // If the batch is refused during this query, the count reads as 0 and a guard for an absent
    // object opens. The sends that follow then stop at the refused flag.
    return passes(g, countOf(countQuery(g, m_ctx.dialect)));
}

// A failure turns batching off for the rest of the run, so it is not tried again for each
// statement.
bool Runner::openBatch()
{
    const QSqlDatabase db = TMVarsSql::Connection();
    m_batch = std::make_unique<DbTransaction>(db, DbTransaction::Kind::Save);
    if (!m_batch->isOpen() || !DbTransaction::native(db)) {
        // Not worth a failure: the statements commit one by one instead.
        m_batch.reset();
        m_batching = false;
        return false;
    }
    // Alone stands for a batch that has received no statement yet.
    m_batchHolds = Sharing::Alone;
    // A rerun starts from this position, so m_at must be up to date before a batch opens. A batch
    // can also open in the middle of an item, which is then repeated from its start; an item must
    // therefore test for, or tolerate, what it has already committed.
    m_batchFrom = m_at;
    m_ranAtBatch = m_ran.size();
    return true;
}

// With no batch open there is nothing to do and the result is true. False means refused, now or
// earlier, and the caller should return so that run can start again.
bool Runner::commitBatch()
{
    if (m_batchRefused)
        return false;
    if (!m_batch)
        return true;
    const bool ok = m_batch->commit();  // a refused commit is rolled back
    if (!ok)
        refuse(m_batch->errorText());
    m_batch.reset();
    m_batchHolds = Sharing::Alone;
    return ok;
}

// Leaves the refused flag alone, so dropping a batch does not by itself cause a rerun. Without an
// open batch it changes nothing.
void Runner::dropBatch()
{
    if (m_batch)
        m_batch->rollback();
    m_batch.reset();
    m_batchHolds = Sharing::Alone;
}

// Sets the flag by which run tells a refusal, which is worth a rerun, from a plain failure, which
// ends the step.
void Runner::refuse(const QString& error)
{
    m_batchRefused = true;
    m_batchError = error;
    dropBatch();
}

// Call this before reading table data. Pending definitions are committed, since the transaction
// that made them cannot use them for rows; pending row changes stay, because the query runs in the
// same transaction and sees them.
bool Runner::readData()
{
    if (m_batchHolds == Sharing::Definition && !commitBatch())
        return false;
    if (m_batching && !m_batch)
        openBatch();
    return !m_batchRefused;
}

namespace {
// Shared by all runners in the program. It is asked before a statement that is not blank is sent;
// without a gate nothing is held back.
StatementGate g_gate;
}

void setStatementGate(StatementGate gate) { g_gate = std::move(gate); }

// The single way into a batch. It decides whether the statement joins the open batch, closes it
// and starts another, or runs alone with its own commit.
bool Runner::sendOne(const QString& step, const QString& group, const QString& s)
{
    if (m_batchRefused)
        return false;
    // Blank text counts as done, which covers items that render to nothing.
    if (s.trimmed().isEmpty())
        return true;
    if (g_gate && !g_gate(s)) {
        dropBatch();  // as a program killed now loses what it has not committed
        m_failure = {step, group, s};
        m_stopped = true;
        return false;
    }
    // With batching off every statement counts as Alone and is committed by itself.
    const Sharing sharing = m_batching ? sharingOf(s) : Sharing::Alone;
    // Definitions and rows never share: rows cannot use what the transaction defined, and the
    // engine checks some definitions (NOT NULL) against the rows as they were before it.
    if (sharing != m_batchHolds && m_batchHolds != Sharing::Alone && !commitBatch())
        return false;
    if (sharing == Sharing::Alone || (!m_batch && !openBatch())) {
        // A batch that was opened for reading holds no statement, so the test of kinds above does
        // not close it. It has to be closed here before the statement runs outside it.
        if (!commitBatch())
            return false;
        if (!TMVarsSql::ExecSqlTran(s)) {
            m_failure = {step, group, s};
            qWarning().noquote() << m_failure.text();
            return false;
        }
        return true;
    }
    const QSqlDatabase db = TMVarsSql::Connection();
    fbnative::Transaction* tx = DbTransaction::native(db);
    fbnative::Statement st(db, s, tx);
    if (!st.isValid() || !st.exec(*tx)) {
        // Recorded before the refusal, but not final: run writes it to the log and clears it when
        // it starts again from the batch's beginning.
        m_failure = {step, group, s};
        refuse(st.errorText());
        return false;
    }
    st.close();
    m_batchHolds = sharing;
    return true;
}

// Stops at the first failure. Statements sent before it may already be committed.
bool Runner::send(const QString& step, const QString& group, const QStringList& statements)
{
    for (const QString& s : statements)
        if (!sendOne(step, group, s))
            return false;
    return true;
}

bool Runner::exec(const QString& step, const QString& group, const QString& statement)
{
    // Fills the date markers and then takes the same path as the items, gate and batch included.
    return send(step, group, {withDate(statement, m_ctx)});
}

bool Runner::columnExists(const QString& table, const QString& column)
{
    Guard g = Guard::make(Guard::ColumnMissingIn, column, table);
    // The guard passes when the column is absent, so the answer is turned round.
    return !test(g);
}

bool Runner::objectExists(const QString& sql) { return countOf(sql).toLongLong() > 0; }

bool Runner::tableExists(const QString& table)
{
    return objectExists(countQuery(Guard::make(Guard::TableMissing, table), m_ctx.dialect));
}

// True means done or not applicable; false means a failure, described in m_failure, or a refused
// batch.
bool Runner::runItem(const QString& step, const Group& g, const Item& it)
{
    if (it.later != Area::None || it.kind == Item::Pending || !itemApplies(it, m_ctx))
        return true;
    const bool fb = m_ctx.dialect == Dialect::Firebird;
    // The item is skipped when "count above zero" equals whenZero: a count of 3 with whenZero set
    // skips it, a count of 3 without it runs it. Skipping counts as success unless the batch was
    // refused while asking.
    if (fb && !it.whenQuery.isEmpty() && (!readData() || (countOf(it.whenQuery).toLongLong() > 0) == it.whenZero))
        return !m_batchRefused;
    // What is shown is committed before: a batch run again never shows it twice.
    if (fb && (it.kind == Item::Message || !it.hint.isEmpty()) && !commitBatch())
        return false;
    if (fb && !it.hint.isEmpty() && DBVar)
        TDBVarProgress::ShowLoginHint(it.hint);
    if (!fb)  // SQL Server runs rendered statements (runMs)
        return send(step, g.name, {renderMsItem(it, g, m_ctx)});
    switch (it.kind) {
    case Item::Sql:
        return send(step, g.name, {withDate(it.a, m_ctx)});
    case Item::CreateTable:
        // The last item is recognised by its address, so the caller must pass a reference into
        // g.items; a copy would not be taken as last.
        return makeTable(step, g.name, it.a, &it == &g.items.constLast());
    case Item::AddColumns:
        for (const schema::ColumnDef& c : schema::columnsAddedBy(Dialect::Firebird, it.a)) {
            // Each column is tested again right before it is added, so a repeated run adds just
            // those still absent. A column added in the open batch is already seen, since the test
            // reads through that batch.
            if (c.fbType.isEmpty() || !tableExists(c.table) || columnExists(c.table, c.column))
                continue;
            if (!send(step, g.name, {schema::addColumnSql(Dialect::Firebird, c)}))
                return false;
        }
        return true;
    case Item::DropViewIfPresent:
        if (!objectExists(countQuery(Guard::make(Guard::TableMissing, it.a), Dialect::Firebird)))
            return true;
        return send(step, g.name, {QStringLiteral("drop view ") + it.a});
    case Item::DropProcIfPresent:
        if (!objectExists(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$SYSTEM_FLAG = 0 and RDB$PROCEDURE_NAME='")
                          + up(it.a) + QLatin1Char('\'')))
            return true;
        return send(step, g.name, {QStringLiteral("drop procedure ") + it.a});
    case Item::DropConstraintIfPresent:
        if (!objectExists(countQuery(Guard::make(Guard::ConstraintExists, it.b), Dialect::Firebird)))
            return true;
        return send(step, g.name, {QStringLiteral("ALTER TABLE ") + up(it.a) + QStringLiteral(" DROP CONSTRAINT ") + up(it.b)});
    case Item::CreateIndexIfMissing: {
        if (objectExists(countQuery(Guard::make(Guard::IndexMissing, it.a), Dialect::Firebird)))
            return true;
        // The two markers stand in different places: "create descending index i on t (c)" against
        // "create index i on t computed by (expression)".
        const bool computed = it.d == QLatin1String("computed by");
        return send(step, g.name, {QStringLiteral("create ") + (it.d.isEmpty() || computed ? QString() : it.d + QLatin1Char(' '))
                                   + QStringLiteral("index ") + it.a + QStringLiteral(" on ") + it.b
                                   + (computed ? QStringLiteral(" computed by (") : QStringLiteral(" ("))
                                   + it.c + QStringLiteral(")")});
    }
    case Item::KeyChange: {
        // Firebird 3 refuses updates of its system tables: fill, then SET NOT NULL; the key is
        // re-created only while it does not hold the column yet, so a second run changes nothing.
        const QString t = up(it.a), col = up(it.b);
        if (!send(step, g.name, {QStringLiteral("update ") + it.a + QStringLiteral(" set ") + it.b
                                 + QStringLiteral("='0' where ") + it.b + QStringLiteral(" is NULL")}))
            return false;
        // A column that allows NULL can have an empty flag, which coalesce reads as 0; 1 means the
        // column already refuses NULL and the ALTER is left out.
        const QString nullFlag = countOf(QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='")
                                         + t + QStringLiteral("' and RDB$FIELD_NAME='") + col + QLatin1Char('\''));
        if (nullFlag != QLatin1String("1")
            && !send(step, g.name, {QStringLiteral("ALTER TABLE ") + it.a + QStringLiteral(" ALTER COLUMN ") + it.b
                                    + QStringLiteral(" SET NOT NULL")}))
            return false;
        const bool keyHolds = objectExists(
            QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME=r.RDB$INDEX_NAME "
                           "where r.RDB$RELATION_NAME='") + t
            + QStringLiteral("' and r.RDB$CONSTRAINT_TYPE='PRIMARY KEY' and s.RDB$FIELD_NAME='") + col + QLatin1Char('\''));
        if (keyHolds)
            return true;
        // The key's name is read from the catalogue because it need not be the one in it.c. If a
        // run stopped between dropping and adding, the name is empty here and the new key is
        // simply added.
        QString oldKey;
        oldKey = valueOf(QStringLiteral("select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME='")
                         + t + QStringLiteral("' and RDB$CONSTRAINT_TYPE='PRIMARY KEY'"));
        if (!oldKey.isEmpty()
            && !send(step, g.name, {QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP CONSTRAINT ") + oldKey}))
            return false;
        return send(step, g.name, {QStringLiteral("ALTER TABLE ") + it.a + QStringLiteral(" ADD CONSTRAINT ") + it.c
                                   + QStringLiteral(" PRIMARY KEY (") + it.d + QStringLiteral(")")});
    }
    case Item::MsType: return true;
    case Item::FbType:
        return send(step, g.name, {QStringLiteral("ALTER TABLE ") + it.a + QStringLiteral(" ALTER ") + it.b
                                   + QStringLiteral(" TYPE ") + it.c});
    case Item::Widen: {
        // Firebird widens a column in place, also under the views and procedures that read it;
        // it refuses to narrow one, so a column already as wide is left as it is.
        const QString type = widenedType(Dialect::Firebird, it.a, it.b);
        const int width = typeLength(type);
        // The catalogue has no char or varchar type for this column. That ends the step with a
        // failure instead of an ALTER without a type.
        if (width <= 0) {
            m_failure = {step, g.name, it.a + QLatin1Char('.') + it.b + QStringLiteral(": no text type in the catalogue")};
            qWarning().noquote() << m_failure.text();
            return false;
        }
        // RDB$CHARACTER_LENGTH counts characters, not bytes, so it compares with the n of
        // varchar(n) in a multi-byte character set too.
        const long long now = countOf(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                                                     "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME='")
                                      + up(it.a) + QStringLiteral("' and rf.RDB$FIELD_NAME='") + up(it.b) + QLatin1Char('\''))
                                  .toLongLong();
        // For a goal of 50, a width of 20 goes on to the ALTER, while 50 or 60 is left. Zero
        // stands for an absent column or one that is not text.
        if (now <= 0 || now >= width)
            return true;
        return send(step, g.name, {QStringLiteral("ALTER TABLE ") + it.a + QStringLiteral(" ALTER ") + it.b
                                   + QStringLiteral(" TYPE ") + type});
    }
    case Item::SLogIdentity: return true;
    case Item::StoredCardFix: {
        if (!readData())
            return false;
        QString old;
        old = valueOf(QStringLiteral("select AmtMode_ID from cAmtMode where AmtMode_Name='储值卡刷卡' and AmtMode_ID<>-1"));
        // "12" passes both tests. An empty answer or "-5" stops at the text comparison, and text
        // that is not a number stops at the second test, where it reads as 0.
        if (QString::compare(old, QLatin1String("0")) <= 0 || old.toLongLong() <= 0)
            return true;
        const QString k = QString::number(old.toLongLong());
        // The documents are moved to -1 before the row they refer to is deleted. The three
        // statements are handed over as one text.
        return send(step, g.name, {QStringLiteral("update aOutMemo set AmtMode_ID=-1 where AmtMode_ID=") + k
                                   + QStringLiteral(";\nupdate aIntegral set AmtMode_ID=-1 where AmtMode_ID=") + k
                                   + QStringLiteral(";\ndelete from cAmtMode where AmtMode_ID=") + k + QLatin1Char(';')});
    }
    case Item::Message:
        TMVarsMsg::ShowInfo(it.a);
        return true;
    case Item::Pending: return true;
    }
    return true;
}

// Making a table so that a start killed at any moment leaves it absent, whole, or marked: the
// definition, its key and indexes and the mark commit together; the seed rows commit with the mark's
// next phase; the group's last item done, the mark goes. A marked table's group runs again. A table
// that is its group's last item needs no mark past its last commit: made without seeds it commits
// unmarked; its seed rows commit with the mark's removal.
namespace {
// The marks are stored in the database and compared in full later. A changed text would no longer
// be recognised on a table that a stopped start left marked, and it must fit the 60 characters
// that tableMark reads.
const QLatin1String kSeedsPending("upgrade: seed rows pending");
const QLatin1String kGroupPending("upgrade: group pending");

// The mark goes between the quotes as it is, so its text can hold no apostrophe.
QString markSql(const QString& table, const QString& mark)
{
    return QStringLiteral("COMMENT ON TABLE ") + table + QStringLiteral(" IS '") + mark + QLatin1Char('\'');
}
}  // namespace

// Empty when the table is absent or has no description; another description is returned as well,
// so callers compare with the known marks.
QString Runner::tableMark(const QString& table)
{
    return valueOf(QStringLiteral("select cast(RDB$DESCRIPTION as varchar(60)) from RDB$RELATIONS where RDB$RELATION_NAME='")
                   + up(table) + QLatin1Char('\''));
}

// Lists the group's tables that still carry a mark, from a stopped start or from the run in
// progress. SQL Server tables are not marked, so the list is empty there.
QStringList Runner::unfinishedTables(const Group& g)
{
    QStringList out;
    if (m_ctx.dialect != Dialect::Firebird)
        return out;
    for (const Item& it : g.items) {
        if (it.kind != Item::CreateTable || it.later != Area::None)
            continue;
        const QString m = tableMark(it.a);
        if (m == kSeedsPending || m == kGroupPending)
            out << it.a;
    }
    return out;
}

// Commits the statements as one or not at all. On success inside a batch the commit is still to
// come, with that of the batch.
bool Runner::sendTogether(const QString& step, const QString& group, const QStringList& statements, bool report)
{
    if (m_batchRefused)
        return false;
    if (m_batching) {
        // The statements stay together in the batch when they are all of one kind (nothing then
        // commits between them), else they go alone, as before batches.
        const Sharing first = statements.isEmpty() ? Sharing::Alone : sharingOf(statements.first());
        // CREATE TABLE, CREATE INDEX and COMMENT are all definitions and join the batch. Seed
        // inserts followed by a COMMENT are mixed and take the separate transaction below. An
        // empty list does not count as one kind.
        bool oneKind = first != Sharing::Alone;
        for (const QString& s : statements)
            oneKind = oneKind && sharingOf(s) == first;
        if (oneKind) {
            for (const QString& s : statements)
                if (!sendOne(step, group, s))
                    return false;
            return true;
        }
        if (!commitBatch())
            return false;
    }
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QString error;
    QString failed;
    if (tx.isOpen()) {
        QSqlQuery q(db);
        for (const QString& s : statements) {
            if (g_gate && !g_gate(s)) {
                m_failure = {step, group, s};
                m_stopped = true;
                return false;  // rolled back, as a kill before the commit would
            }
            if (!q.exec(s)) {
                error = sqlErrorText(q.lastError());
                failed = s;
                break;
            }
            q.finish();
        }
    }
    // An empty failed text says that no single statement was refused, so opening or committing is
    // what is left to go wrong.
    if (failed.isEmpty() && tx.isOpen() && tx.commit())
        return true;
    // The transaction itself did not open or commit, so the failure names the statements together.
    if (failed.isEmpty()) {
        error = tx.errorText();
        failed = statements.join(QStringLiteral(";\n"));
    }
    tx.rollback();
    m_failure = {step, group, failed};
    qWarning().noquote() << m_failure.text() << error;
    // The first of two attempts passes false, so an error that the second attempt gets past does
    // not reach this log.
    if (report)
        TMVarsSql::LogSqlError(failed, QStringLiteral(" ") + error);
    return false;
}

// A new table with seed rows goes from "seed rows pending" to "group pending", or to no mark when
// it is the last item. Without seed rows it starts at "group pending", or unmarked when last. An
// existing table gets its seed rows only if it still carries the first mark.
bool Runner::makeTable(const QString& step, const QString& group, const QString& table, bool last)
{
    const QStringList seeds = schema::seedRows(Dialect::Firebird, table, m_ctx.edition);
    if (!tableExists(table)) {
        QStringList ddl = schema::createTable(Dialect::Firebird, table);
        if (!seeds.isEmpty() || !last)
            ddl << markSql(table, seeds.isEmpty() ? kGroupPending : kSeedsPending);
        // A start killed while this commit ran can leave the key's index name taken for one more
        // attempt, which clears it: the second attempt is the one that counts.
        const bool made = sendTogether(step, group, ddl, false)
                          || (!m_stopped && !m_batchRefused && !tableExists(table) && sendTogether(step, group, ddl, true));
        if (!made)
            return false;
    } else if (tableMark(table) != kSeedsPending) {
        // Each table tests its own existence: a group guarded by something else may meet it.
        return true;
    }
    // What gets past this point is a new table, or one whose seed rows a stopped start left out.
    // The rows and the change of mark commit together, so a later run cannot insert the rows a
    // second time.
    if (seeds.isEmpty())
        return true;
    return sendTogether(step, group,
                        QStringList(seeds) << (last ? QStringLiteral("COMMENT ON TABLE ") + table + QStringLiteral(" IS NULL")
                                                    : markSql(table, kGroupPending)),
                        true);
}

// Runs the step and, on Firebird, repeats it from the start of a refused batch. True means
// everything is done and committed, or left to the caller's transaction.
bool Runner::run(const QString& step, const QList<Group>& groups)
{
    if (m_ctx.dialect == Dialect::MsSql)
        return runMs(step, groups);
    // Inside a caller's transaction the statements are the caller's to commit.
    const QSqlDatabase db = TMVarsSql::Connection();
    // Holds the highest group whose progress has been counted, so a rerun does not move the
    // progress bar twice for the same group.
    m_progressed = -1;
    m_batching = !m_ctx.commitEachStatement && db.isOpen() && !DbTransaction::active(db) && !SaveScope::active();
    Position from;
    // Goes round twice at most: the second pass has batching off, so no batch opens and none can
    // be refused.
    for (;;) {
        m_batchRefused = false;
        if (runFrom(step, groups, from) && commitBatch())
            return true;  // commitBatch fails once the batch was refused
        // After a plain failure too, what the open batch still held is rolled back.
        dropBatch();
        if (!m_batchRefused)
            return false;
        // The engine refused the shared transaction: from where it began, one commit per statement.
        qWarning().noquote() << QStringLiteral("upgrade: batch refused, run again statement by statement:")
                             << m_failure.text() << m_batchError;
        ++m_redone;
        m_batching = false;
        m_failure = {};
        // Group names recorded since the batch began are taken out, because the rerun adds them
        // again: with 5 names now and 3 at the start of the batch, the last 2 go. A group that was
        // already under way at that point keeps its name and is not added a second time.
        m_ran.erase(m_ran.begin() + m_ranAtBatch, m_ran.end());
        from = m_batchFrom;
    }
}

// Starts at a group and item. Item -1 means before the guard; 0 or more resumes inside the group,
// whose edition and guard were already passed. Testing the guard again could find it closed by the
// group's own committed work.
bool Runner::runFrom(const QString& step, const QList<Group>& groups, Position from)
{
    for (int gi = from.group; gi < groups.size(); ++gi) {
        if (m_batchRefused)
            return false;
        const Group& g = groups.at(gi);
        int first = gi == from.group ? from.item : -1;
        if (first < 0) {
            if (g.progressBefore && DBVar && gi > m_progressed)
                TDBVarProgress::StepLoginProgress(g.progressBefore);
            m_progressed = qMax(m_progressed, gi);
            if (g.later != Area::None || !editionMatches(g.editions, m_ctx))
                continue;
            // Set before the batch opens, as openBatch copies it as the place to go back to.
            m_at = {gi, -1};
            if (m_batching && !m_batch)
                openBatch();
            // A group that made a table and was stopped before its end runs again, whatever its guard.
            const QStringList unfinished = unfinishedTables(g);
            if (unfinished.isEmpty() && !test(g.guard)) {
                // A false test can mean a closed guard or a refused batch; just the closed guard
                // lets the loop go on to the next group.
                if (m_batchRefused)
                    return false;
                continue;
            }
            m_ran << g.name;
            first = 0;
        }
        for (int k = first; k < g.items.size(); ++k) {
            m_at = {gi, k};
            const Item& it = g.items.at(k);
            if (!runItem(step, g, it)) {
                // After a refusal no message is shown, since the rerun may succeed; if it fails as
                // well, the message comes then.
                if (!m_batchRefused && !it.failMessage.isEmpty())
                    TMVarsMsg::ShowError(it.failMessage);
                return false;
            }
        }
        // One past the last item: a rerun from here repeats no item and just removes the marks.
        m_at = {gi, int(g.items.size())};
        for (const QString& t : unfinishedTables(g))
            if (!send(step, g.name, {QStringLiteral("COMMENT ON TABLE ") + t + QStringLiteral(" IS NULL")}))
                return false;
    }
    return true;
}

bool Runner::runMs(const QString& step, const QList<Group>& groups)
{
    for (const MsStatement& s : renderMs(groups, m_ctx)) {
        // The group's guard is judged here by the program, right before its text would be sent, so
        // it sees what the earlier statements changed.
        if (!s.programTest.isEmpty() && !passes(s.guard, countOf(s.programTest)))
            continue;
        // Recorded before sending, so the list also holds a group whose statement fails. Groups
        // joined into one statement appear under the first one's name.
        m_ran << s.group;
        if (!s.message.isEmpty())
            TMVarsMsg::ShowInfo(s.message);
        if (!send(step, s.group, {s.text})) {
            if (!s.failMessage.isEmpty())
                TMVarsMsg::ShowError(s.failMessage);
            return false;
        }
    }
    return true;
}

} // namespace upgrade
