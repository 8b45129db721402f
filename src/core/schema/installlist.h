#pragma once
// The installation lists of the program's own procedures and views share one form:
//   <step> <fb|ms> <editions> <NAME> [drop] [pending=<area>] [needs=<T1,T2>]
//   dependant <fb|ms> <editions> <NAME> <DEPENDANT>
// with '#' starting a comment. This parses such a list; the caller names its step words.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/schema/schemacatalog.h"

namespace installlist {

using schema::Dialect;

struct Entry {
    QString step;
    Dialect dialect = Dialect::Firebird;
    QString editions;      // an edition group
    QString name;
    QString pending;       // area still to bring it; empty = complete
    QStringList needs;     // tables the catalogue must know
    bool dropOnly = false; // SQL Server drop-batch line (only where the list allows it)
};

struct Dependant {
    Dialect dialect = Dialect::Firebird;
    QString editions;
    QString name;
    QString dependant;
};

struct Lists {
    QList<Entry> entries;
    QList<Dependant> dependants;
    QStringList errors;
};

struct Grammar {
    QStringList steps;    // every step word the list may use
    QString msStep;       // the one SQL Server step among them
    QStringList groups;   // edition groups
    bool allowDrop = false;      // "drop" option known
    bool refuseTwice = false;    // a name listed twice per dialect is an error
    std::function<QString(Dialect, const QString&)> textOf; // empty = no text
};

// A resource's text (empty when missing).
QString readText(const QString& path);
// Lines without comments and with spaces simplified, empty ones left out.
QStringList lines(const QString& text);

Lists parse(const QString& text, const Grammar& g);

// Why an entry is not installed now (pending area, missing table); empty when it is.
QString waitReason(const Entry& e);
// The first table of the list the catalogue lacks; empty when none.
QString missingTable(const QStringList& needs);

// The lower-case edition code of the running program.
QString currentEdition();
// True when the lower-case edition code belongs to the group (all | medicine | repair | repaircar).
bool editionIn(const QString& group, const QString& edition);

// Firebird: is the program's own object present? kind is "PROCEDURE", "VIEW", "TABLE" or
// "EXCEPTION"; the name is bound (Firebird keeps unquoted names in upper case).
bool fbObjectExists(const QString& kind, const QString& name);

// Firebird: drops the object when present, first its listed dependants of the edition (Firebird
// refuses to drop what another object uses). kind is "PROCEDURE" or "VIEW". False at the first
// failing statement.
bool dropFb(const QString& kind, const QString& name, const QList<Dependant>& dependants, const QString& edition);

// Sends each statement alone, a login progress step each; false at the first failing one.
bool runStatements(const QStringList& statements);

// An object to lay and the statements that lay it.
struct NewObject {
    QString name;
    QStringList statements;
};
// Lays Firebird objects of one kind, none of which exists yet (a new database), in one transaction:
// one commit for them all instead of one each; the tests that none exists read in that transaction.
// False, with nothing kept and nothing shown, when one of them exists, a transaction or save scope is
// open or a statement fails: the caller then lays them one by one, as on an older database, and
// reports a failure there.
bool createAbsentTogether(const QString& kind, const QList<NewObject>& objects);

} // namespace installlist
