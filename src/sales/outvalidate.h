#pragma once
// The gate of a sales-out save: an ordered list of checks over the draft, each naming its
// condition, message, box and the control or cell to focus. One runner goes through them and
// stops at the first failure. What the checks rewrite (defaults, normalised numbers, the derived
// payment method, stock cells) stays in the draft whether the run fails or not.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/form/fault.h"
#include "core/msghost.h"
#include "sales/salesoutdraft.h"

namespace sales {

// What the window shows besides the draft's values.
struct OutCheckView {
    bool windowVisible = true;
    bool storeShown = true;
    QString storeName;  // the name panel beside the header store
    bool clientTypeShown = true;
    bool clientShown = true;
    bool bizTypeShown = false;
    QString bizTypeName;
    QString trafficModeName;
    bool targetStoreShown = false;
    bool realAmtShown = true;
    QString shouldLabel = QStringLiteral("应收金额");
    QString realLabel = QStringLiteral("实收金额");
    bool vehicleShown = false;
    bool auditChosen = true;      // an audit state is chosen (NeedAudit)
    bool paymentGridShown = false;
    bool lineStoreShown = false;  // column 23
    bool batchShown = false;      // column 24 (outgoing batch)
    bool remarkShown = false;     // column 25
    bool lowestShown = false;     // column 9
    QString col11Title = QStringLiteral("零售价");
    bool restrictWN = false;      // no sale below the lowest price
    bool rightP4 = true;          // the lowest price may be shown
    QDate loadedOutDate;          // mode 'E': the date as loaded
    double cardTakenAsLoaded = 0; // mode 'E': what the document as loaded took from the client's card
    QString sourcePaperCaption;   // caption of the source-paper label (held quantities)
    // Batch mode re-pick of a short line (condition, target row = short row + 1); empty: none.
    std::function<void(SalesOutDraft&, const QString& condition, int targetRow)> pickGoodsLot;
};

// One validation's state: the draft, what the window shows, and the 全是&A answers given.
struct OutCheckRun {
    SalesOutDraft& d;
    const OutCheckView& v;
    bool allYesLowest = false;
    bool allYesStock = false;
    bool allYesHeld = false;
};

struct OutCheck {
    QString name;  // what it checks, for reading and for tests
    std::function<std::optional<Fault>(OutCheckRun&)> test;
};

// The checks in their order.
const QList<OutCheck>& OutMemoChecks();

// Runs the checks; the first failure is returned for the reporter (ReportFault) to show and focus
// (nothing when the draft may be saved). An ask box (AskWarning, AskYesNo) is asked by its check
// and fails only when answered No; its failure has no box left to show.
std::optional<Fault> ValidateOutMemo(SalesOutDraft& d, const OutCheckView& v);

// Shared by the checks of this file and the stock checks.
QString OutLineMessageStart(int row);  // "第" + row + "行，"
bool OutIsServiceCode(const QString& code);  // "FW…" in either case
FaultTarget OutCell(int row, LineRole role);           // the line grid: the role's column
FaultTarget OutClientTarget();                         // eClient_ID2, or the client name in simple mode
FaultTarget OutPayCell(int row, int col);              // the split-payment grid
inline constexpr int OutPayName = 1, OutPayAmount = 3, OutPayRemark = 4;  // its columns
Fault OutFail(MsgKind box, const QString& text, FaultTarget focus);
Fault OutFailShown(FaultTarget focus);  // the box was shown already

}  // namespace sales
