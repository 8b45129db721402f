#pragma once
// The supplier editor's checks and saves, apart from its window. The supplier ID and the own
// supplier number are taken inside the save transaction under the unit's numbering locks
// (Firebird: P_CSUPPLIERCOM through P_GETMAXNO_SUPPLY and P_GETMAXNO_SELFSUPPLY; SQL Server: the
// batch of NewSupplierNoSql and NewSelfSupplyNoSql).

#include <QChar>

#include "core/savebatch.h"
#include "masterdata/partnerform.h"

namespace masterdata {

struct SupplierForm {
    QChar mode = QLatin1Char('A');  // 'A' new, 'E' modify (the audit mode saves as 'E')
    PartnerValues v;                // cSupplierCom columns as the boxes show them
    bool typeBoxes = false;         // category and province shown (UseSupplyType)
    QString typeName;               // the category's name panel
    QString provinceName;
    bool writeAudit = false;        // the audit state was loaded and shown
    bool ownNoFixed = false;        // a borrowed-money supplier keeps its own number
    QString loadedType;             // category and province as loaded (modify)
    QString loadedProvince;
};

std::optional<Fault> CheckSupplierInput(SupplierForm& f);
bool SupplierNameTaken(const SupplierForm& f);
// A new supplier's empty (or "0") category and province become "01".
void DefaultSupplierCodes(SupplierForm& f);
// A modification that changed category or province takes a new own number in its save.
bool RenumbersOwnNo(const SupplierForm& f);

SaveBatch SupplierInsertBatch(const SupplierForm& f);
SaveBatch SupplierUpdateBatch(const SupplierForm& f);

// The new supplier's ID, empty when the save failed (the failure shown).
QString SaveNewSupplier(const SupplierForm& f);
bool SaveSupplierChanges(const SupplierForm& f);

} // namespace masterdata
