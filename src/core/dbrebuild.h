#pragma once
// Rebuilding the program's embedded database file from a backup of itself, through the engine's
// services in this process. The engine leaves the bytes of superseded record versions in the free
// space of its pages (a sweep does not clear them); a rebuilt file holds only the rows as they are.

#include <QString>

namespace dbrebuild {

// Backs the connected embedded database up, restores it beside itself, closes the connection, puts
// the new file in the old one's place and opens the connection again. False with the reason (the
// database as it was, connected) when the database is not embedded or a step failed.
bool RebuildEmbedded(QString* error = nullptr);

}  // namespace dbrebuild
