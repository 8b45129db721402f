#pragma once
// A saved sales-out reopened, apart from the window: its header mapped from its V_aOutMemo row, the
// kind its grid is laid out for, and what each mode and the loaded document do to the controls, as
// ordered steps over control names that the window carries out.

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "sales/salesoutdraft.h"

namespace sales {

struct OutMemoLoaded;

// The header of a saved document's row (fields by name, any case) in a draft: kind, source paper
// (the last of contract, reservation, quotation that is set), date, vehicle, number, audit, invoice
// number, handler, staff, supervision code, receiver, salesperson and remark.
struct OutSavedHead {
    SalesOutDraft draft;
    QString kindName;  // oBillType_Name
};
OutSavedHead OutSavedHeader(const QVariantMap& row);
// The whole line of a listed row (a lean list holds only some columns) read by its key, mapped.
OutSavedHead OutReadSavedHeader(const QString& unit, const QVariantMap& listed);

// The opener's kind letter whose grid a document kind ("1" … "5") is laid out with.
QChar OutKindLetterOf(const QString& docTypeCode);

// One step on a control of the window, by name: enabled, shown or read-only as `on`; LockFields
// disables the header's entry fields (TMVarsForms::EnableControls, tag 0). A step with a right is
// `on` only when the operator has that right (asked only when the step is reached).
struct OutControlStep {
    enum Kind { Enable, Show, ReadOnly, LockFields } kind;
    QString name;
    bool on = false;
    QString right;
};

// A reopened document's mode: '0' browse, 'E' modify, 'Q' collect a debt (the received amount
// first in the tab order), 'V' audit, 'F' modify the special fields.
struct OutReopenSetup {
    QString title;
    bool realAmtFirst = false;
    QList<OutControlStep> steps;
};
OutReopenSetup OutReopenModeSetup(QChar mode, const QString& kindName, bool saleInvoiceNum);

// What the loaded document fixes: a card payment the client, a return its business type, a kind
// without a client (transfer, distribution, the repair edition) the client boxes, points by the
// client's type, the stores, and the date (dateFixed); in mode 'F' the freight stays open unless
// it is added to the amount.
struct OutSavedFacts {
    QChar mode;
    bool viewTraffic = false;
    bool clientFixed = false;
    bool dateFixed = false;
};
QList<OutControlStep> OutSavedDocumentSteps(const OutMemoLoaded& loaded, const OutSavedFacts& f);

}  // namespace sales
