#pragma once
// Account sets: complete copies of the database kept as backup files in the folder "ZT" beside
// the program, one per set, named after the set (the name of the unit in use). The backup and
// restore are the program's own (admin/backup.h).

#include <QString>

namespace admin::accountsets {

// The folder of the sets (made when missing) and the sets' extension ("ztf" on Firebird).
QString SetFolder();
QString SetExt();
// A set name as a file name: path separators, characters a file name cannot hold and ".." become
// "_", so that the file stays in the set folder.
QString SafeFileName(const QString& name);
// The file of a set in the set folder.
QString SetFile(const QString& name);

// Why a new set's name is refused, or empty when it may be used.
QString NewNameRefusal(const QString& name);

// The set in use saved to its file, without messages.
bool SaveCurrentSet();
// The unit takes the new set's name (bound); false when the database refused it.
bool RenameUnit(const QString& unit, const QString& name);

} // namespace admin::accountsets
