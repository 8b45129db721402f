#include "finance/settlement.h"

#include "core/savebatch.h"

namespace finance {

bool AllocationRow::written() const { return dated() && received != 0; }

std::optional<double> ReadOpenPrepayment(Side, const QString&, const QString&) { return 0.0; }
std::optional<QList<OpenDocument>> ReadOpenDocuments(Side, const QString&, const QString&) { return QList<OpenDocument>{}; }
std::optional<SavedPayment> ReadSavedPayment(Side, int, const QString&) { return std::nullopt; }

Allocation::Allocation(double amount, bool offsetMode, const QList<OpenDocument>&, const QDate& logDate, const QString& op)
    : m_amount(amount), m_offset(offsetMode), m_logDate(logDate), m_operator(op)
{
}
Allocation Allocation::fromSaved(const SavedPayment&, const QDate&, const QString&) { return {}; }
void Allocation::toggle(int, bool) {}
void Allocation::recompute() {}
void Allocation::setInvoice(const QString&) {}
void Allocation::setAmount(double amount) { m_amount = amount; }
double Allocation::remainSum() const { return m_amount - m_have; }

double SettlementDraft::remainSum() const { return amount - haveSum; }
SettlementDraft DraftOf(Side side, const QString& partner, const Allocation&)
{
    SettlementDraft d;
    d.side = side;
    d.partner = partner;
    return d;
}
std::optional<SettlementRefusal> CheckSettlement(const SettlementDraft&) { return std::nullopt; }
SaveBatch BuildSettlementBatch(const SettlementDraft&) { return {}; }
SettlementOutcome SaveSettlement(const SettlementDraft&) { return {}; }

} // namespace finance
