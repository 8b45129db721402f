#pragma once
// The staff register's statements as save batches (values bound), apart from its window.

#include <QString>

class SaveBatch;

namespace masterdata {

struct StaffRecord {
    QString name;
    QString abbr;
    QString number;
    QString duty;
    QString tel;
    QString addr;
    QString remark;
};

// A new employee under the largest key + 1 (1 for the first). Firebird: P_ASTUFF, which numbers
// under the numbering lock; SQL Server: the key read under an exclusive table lock, in the same
// transaction as the insert.
SaveBatch StaffInsertBatch(const StaffRecord& r, bool firebird);
// The same for the active back-end.
SaveBatch StaffInsertBatch(const StaffRecord& r);
// The key is a number; any other text gives an empty batch.
SaveBatch StaffUpdateBatch(const StaffRecord& r, const QString& key);
SaveBatch StaffDeleteBatch(const QString& key);

} // namespace masterdata
