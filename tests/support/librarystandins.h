#pragma once
// The query windows of the built libraries as placeholders of the query base, for a test executable
// that does not link their library (as the placeholders of shared stand in for the windows of the
// modules not built yet), and for tests that watch the launch steps on a placeholder in place of the
// real window.

#include <QList>
#include <QStringList>

#include "shared/query/placeholderquery.h"

const QList<shared::PlaceholderQuery>& LibraryStandInRows();
// Registers a stand-in for each listed class (all rows when empty) that has no factory yet.
void RegisterLibraryStandIns(const QStringList& classes = {});
// Registers the stand-ins of the listed classes in place of their factories.
void ReplaceByStandIns(const QStringList& classes);
