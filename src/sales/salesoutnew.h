#pragma once
// A new sales-out's defaults: the window's kind and what it remembers, the parameters, and what
// the database and the held keys hold, read once when 新建 is pressed into a SalesOutContext;
// NewDraft makes the new document from it alone (no window, no database).
//
//     SalesOutContext c = window's kind, shown fields and last values;
//     EnsureNewSalesOutClients(c);   // the fixed clients a new document may name
//     ReadSalesOutContext(c);
//     const SalesOutDraft d = NewDraft(c);

#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>

#include "sales/salesoutdraft.h"

namespace sales {

struct SalesOutContext {
    // The kind.
    QString docTypeCode = QStringLiteral("1");
    QChar outKind = QLatin1Char('N');
    bool isPos = false;

    // What the window shows.
    bool getDaysShown = false;
    bool totalAgioShown = false;
    bool bizTypeShown = false;
    bool clientTypeShown = false;
    bool outNameShown = false;
    bool trafficModeShown = false;
    bool remarkShown = false;
    // As the window holds them (an opener may have preset them).
    QString getDays;
    QString clientType;
    QString client;

    // What the window remembers of its last save.
    QString lastStore;
    QString lastTax;
    QString lastBizType;
    QString lastClient;
    QDate lastOutDate;

    // The parameters.
    bool storeNull = false;
    bool jobPriceSale = false;
    bool noOutNoIni = false;
    bool hideClient = false;
    bool viewSeller = false;
    bool handleManIsOpr = false;
    bool autoRemarkOut = false;
    bool simple = false;  // SysModel 1: clients typed by name
    QString goodsTitle = QStringLiteral("商品");

    // The session.
    QDate logDate;
    QDate today;
    QString operatorName;
    bool dateLocked = false;  // restriction WB (not ADMIN): today's date only

    // Read once.
    QString heldTotalAgio = QStringLiteral("1.0");  // "APara.ini" Hold
    QString heldTrafficMode;
    QString savedClientType;  // "ClientType_ID.emd": the type of the last sale
    QString nextOutNo;        // the number preview for the document's date
    QString lastOutName;      // handler of the unit's newest line
    QString lastRemark;       // remark of the unit's newest line
    QHash<QString, QString> clientNames;  // Client_ID -> Client_Name of the clients a new document may name

    // The document's date before the WB restriction (the number preview is for it).
    QDate draftDate() const { return lastOutDate.isValid() ? lastOutDate : logDate; }
};

// The walk-in client (HideClient, not a transfer) and the damage client of a damage document
// are made when missing, each in its own transaction (c: its kind). False when one could not be
// stored.
bool EnsureNewSalesOutClients(const SalesOutContext& c);

// The parameters, the session and the reads into c (the kind, shown fields and last values set).
void ReadSalesOutContext(SalesOutContext& c);

// The new document of the context.
SalesOutDraft NewDraft(const SalesOutContext& c);

// The damage client's name for the goods word ("商品报损").
QString DamageClientName(const QString& goodsTitle);

}  // namespace sales
