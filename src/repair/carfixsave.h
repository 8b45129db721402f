#pragma once
// The save of a repair order: the customer and the service items resolved by name, then one
// SaveBatch with the header (a new order numbered by it), the lines deleted and written again,
// and, for a modified order, what its sales-out and settlement rows carry of it. All of it is one
// transaction (SaveScope): a failure leaves no customer, item, header, line or number behind.
//
//   repair::CarFixSaver saver;
//   if (auto f = saver.check(draft)) { ReportFault(this, *f); return; }
//   const shared::SaveResult r = saver.save(draft);  // r.number: the stored Fix_No

#include <QDate>
#include <QString>

#include "repair/carfixdraft.h"
#include "shared/docentry/docsaver.h"

class SaveBatch;

namespace repair {

// The number a new order would take now (报修单号 / 年累计号 previews); empty when it cannot be
// read. The save numbers again inside its transaction.
QString PreviewFixNo(const QString& clientTypeName, const QDate& date);
QString PreviewFixYearNo(const QDate& date);

// The customer of the order by client type, name and plate (FindOrAddCarClient) into Client_IDF;
// false when it could not be found or stored (the failure was shown or kept by the scope).
bool ResolveCarFixCustomer(CarFixDraft& draft);
// Every named line's service item by its exact name in category 'FW', created when missing (the
// category itself is ensured by SaveCarFix before its transaction).
bool ResolveServiceItems(CarFixDraft& draft);

// The statements of the save for the active back-end, values bound. A new order's number
// statement returns its Fix_No (Firebird: P_BCARFIX, which numbers under the numbering lock;
// SQL Server: the numbering text of NewFixNoSql and NewFixYearNoSql).
SaveBatch BuildCarFixBatch(const CarFixDraft& draft);

// Resolves and writes the order in one save; the stored Fix_No, empty when nothing was written
// (the failure was shown). The draft keeps the resolved IDs of the last attempt.
QString SaveCarFix(CarFixDraft& draft);

class CarFixSaver : public shared::DocSaver<CarFixDraft> {
public:
    std::optional<Fault> check(CarFixDraft& draft) override;
    shared::SaveResult save(CarFixDraft& draft) override;
};

} // namespace repair
