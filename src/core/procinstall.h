#pragma once
// The program's own stored procedures: the installation list (schema/procs/install.txt.res), the
// procedure texts (schema/procs/<dialect>/<NAME>.sql) and the steps that drop and re-create them;
// and the further base procedures a new database gets (schema/base/objects.txt.res).

#include <QList>
#include <QString>
#include <QStringList>

#include "core/schema/installlist.h"
#include "core/schema/schemacatalog.h"

namespace procinstall {

using schema::Dialect;

// Steps: "CreateProceduresFB", ..., "CreateProceduresMS"; editions: all | medicine | repair | repaircar.
using Entry = installlist::Entry;
using Dependant = installlist::Dependant;

const QList<Entry>& entries();
const QList<Dependant>& dependants();
// Problems of the list: unknown words, missing texts of complete entries (empty when sound).
QStringList listErrors();

// True when the lower-case edition code belongs to the group.
bool editionIn(const QString& group, const QString& edition);

// The procedure text as the step sends it (empty when there is none).
QString procedureText(Dialect d, const QString& name);

// Why an entry is not installed now (pending area, missing table); empty when it is.
QString waitsFor(const Entry& e);

// The base objects of the list that a new database gets, in order (without those whose tables the
// catalogue lacks), as single statements.
QStringList baseStatements(Dialect d);
QStringList baseNames(Dialect d, bool withWaiting = false);

// Firebird step: each complete entry of the step for the edition is dropped (dependants first)
// when present and created again. False at the first failing statement.
bool runFbStep(const QString& step);

// SQL Server step, as the statements it sends for the edition: the numbering lock table when
// missing, then per edition group its drop batch and each procedure alone.
QStringList msStepStatements(const QString& edition);
bool runMsStep();

// Entries the last step skipped, as "<NAME> (<why>)".
QStringList lastSkipped();

} // namespace procinstall
