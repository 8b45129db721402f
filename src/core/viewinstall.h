#pragma once
// The program's own views: the installation list (schema/views/install.txt.res), the view texts
// (schema/views/<dialect>/<NAME>.sql) and the steps that drop and re-create them. The base views
// V_sOperator and V_cCity come with a new database and are never touched here.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/schema/installlist.h"
#include "core/schema/schemacatalog.h"

namespace viewinstall {

using schema::Dialect;

// Steps: "CreateStockViewsFB", "CreateMoreViewsFB", "CreateViewsFB", "CreateViewsMS"; editions:
// all | medicine | repair.
using Entry = installlist::Entry;
using Dependant = installlist::Dependant;

const QList<Entry>& entries();
const QList<Dependant>& dependants();
// Problems of the list: unknown words, missing texts of complete entries (empty when sound).
QStringList listErrors();

// The view text as the step sends it (empty when there is none).
QString viewText(Dialect d, const QString& name);

// Why an entry is not installed now (pending area, missing table); empty when it is.
QString waitsFor(const Entry& e);

// The complete views of the dialect that a database of the edition gets, in step order (Firebird:
// the stock views, the further views, then the rest).
QStringList viewNames(Dialect d, const QString& edition);

// Firebird step: each complete entry of the step for the edition is dropped (dependants first)
// when present and created again. False at the first failing statement.
bool runFbStep(const QString& step);
// The whole Firebird view step: the stock views, the further views, then the rest.
bool runFb();

// SQL Server step, as the statements it sends for the edition: one batch that drops every view
// of the edition when present, then each view alone.
QStringList msStepStatements(const QString& edition);
bool runMs();

// Entries the last step skipped, as "<NAME> (<why>)".
QStringList lastSkipped();

} // namespace viewinstall
