#pragma once
// The customer editor's checks and saves, apart from its window. A new customer is numbered
// inside the save transaction under the unit's numbering lock (Firebird: P_aClient through
// P_GETMAXNO_CLIENT; SQL Server: the batch of NewClientNoSql); a typed member card is checked
// free in that same transaction under the card numbering lock, so two workstations never store
// one card twice.

#include <QChar>

#include "core/savebatch.h"
#include "masterdata/partnerform.h"
#include "masterdata/partnernumbers.h"

namespace masterdata {

struct ClientForm {
    QChar mode = QLatin1Char('A');  // 'A' new, 'E' modify (the audit mode saves as 'E')
    PartnerValues v;                // aClient columns as the boxes show them
    QString typeName;               // the client type's name panel
    QString cardPrefix;             // eLeaguerCard_Pre
    QString cardSerial;             // eLeaguer_Card (the check leaves the whole card in it)
    bool cardBoxes = true;          // the member-card boxes are shown
    bool pactBox = false;           // the contract prefix is shown
    bool writeAudit = false;        // the audit state was loaded and shown
    bool loanCard = false;          // a loan customer's card, shown whole and read-only
    bool keltrix = false;           // the repair edition: car data and settlements
    QString cityName;               // copied onto the sales rows
};

// The card rule of the form's types under the current parameters.
CardRule ClientCardRule(const ClientForm& f);

// The input check in its fixed order; completes the form (dates expanded, the whole card in
// Leaguer_Card and cardSerial, on Firebird the empty sex and dates filled).
std::optional<Fault> CheckClientInput(ClientForm& f);
// A card or contract prefix already used by another customer of the unit (the serial cut back
// to its last six characters under a prefix).
std::optional<Fault> ClientInUseFault(ClientForm& f);
// The name exists (new: in any unit; modify: another customer of the unit).
bool ClientNameTaken(const ClientForm& f);

// The save as statements. New: Firebird the numbering procedure call (card: the given number or
// the box's); SQL Server the numbering texts and the insert. Modify: the row and the customer
// data copied onto its sales rows (and the repair settlements).
SaveBatch ClientInsertBatch(const ClientForm& f, const QString& card);
SaveBatch ClientUpdateBatch(const ClientForm& f);

struct ClientSaved {
    bool ok = false;
    QString id;
    std::optional<Fault> refused;  // the card was taken meanwhile (not yet shown)
};
ClientSaved SaveNewClient(const ClientForm& f);
bool SaveClientChanges(const ClientForm& f);

} // namespace masterdata
