#pragma once
// The save of a pre-sales document: a new one (numbered inside the save: Firebird's line procedure
// numbers line 1 under the unit's numbering lock and returns the number, which the later lines
// take; SQL Server's batch computes it at its head) or a modified one (saved lines updated by
// List_No, added lines after the largest RowNo, the total on RowNo 1, the member's state
// statement), each one SaveBatch run in one transaction with its values bound.
//
// Saved are the lines with a goods ID and a name, in grid order; the others are passed over.

#include <QList>
#include <QString>

#include "core/savebatch.h"
#include "presales/presalescheck.h"
#include "presales/presalesdraft.h"
#include "shared/docentry/docsaver.h"

namespace presales {

// The quotation line procedure's values (P_AOUTPRICE).
QVariantList OutPriceLineValues(const PresalesDraft& d, const DocLine& line, const QVariant& number, double sum);

// The state a modification of a contract or reservation ends with, from its delivered quantities
// (doneCol): 'N' while no sales-out names it or nothing is delivered, 'G' while a line is short,
// 'L' while one is over, else 'E'. Firebird: the member's state procedure, which also stores the
// total on RowNo 1.
void AddDeliveryState(SaveBatch& b, const PresalesDraft& d, const QString& doneCol, const QString& stateProc);

SaveBatch PresalesNewBatch(const PresalesDraft& d);
SaveBatch PresalesModifyBatch(const PresalesDraft& d);

// The new number (empty when the save failed, after the failure was shown; a save that returned
// no number failed and left nothing).
QString SaveNewPresales(const PresalesDraft& d);
bool SaveModifiedPresales(const PresalesDraft& d);

// A member's saver on the documents' one contract: its checks in their order over the draft, then
// the save of a new or a modified document (by the draft's mode).
class PresalesSaver : public shared::DocSaver<PresalesDraft> {
public:
    explicit PresalesSaver(QList<PresalesCheck> checks = PresalesChecks()) : m_checks(std::move(checks)) {}
    void setView(const PresalesCheckView& view) { m_view = view; }
    std::optional<Fault> check(PresalesDraft& draft) override;
    shared::SaveResult save(PresalesDraft& draft) override;

private:
    QList<PresalesCheck> m_checks;
    PresalesCheckView m_view;
};

}  // namespace presales
