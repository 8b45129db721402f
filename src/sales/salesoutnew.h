#pragma once
// A new sales-out's defaults: the window's kind and what it remembers, the parameters, and what
// the database and the held keys hold, in a SalesOutContext; NewDraft makes the new document from
// it alone (no window, no database). The reads are made once when the window opens and again after
// each save or cancel, so that 新建 itself reads nothing:
//
//     ReadSalesOutContext(session);            // window opened, saved or cancelled
//     SalesOutContext c = window's kind, shown fields and last values;   // 新建
//     TakeSalesOutSettings(c);
//     KeepSalesOutReads(c, session);
//     const SalesOutDraft d = NewDraft(c);

#include <QChar>
#include <QDate>
#include <QHash>
#include <QString>

#include "sales/outclientpanels.h"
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
    // The names of the codes a new document may propose (the unit's stores, the code tables).
    QHash<QString, QString> storeNames, clientTypeNames, amtModeNames, bizTypeNames, trafficModeNames;
    ClientPanels lastClientPanels;  // the remembered client's debts and history (lastClient)

    // The document's date before the WB restriction (the number preview is for it).
    QDate draftDate() const { return lastOutDate.isValid() ? lastOutDate : logDate; }
};

// The fixed client a draft names (the walk-in client "gr001", the damage client "matebad001") is
// made when missing; inside a save's scope it lands with the document or not at all. False when it
// could not be read or stored.
bool EnsureFixedClient(const QString& clientId, const QString& goodsTitle);

// The damage client made when missing, when a damage window opens: the checks of its first save
// read it.
bool EnsureDamageClient(const QString& goodsTitle);

// The parameters and the session as they are now, from memory (no database).
void TakeSalesOutSettings(SalesOutContext& c);

// The settings and everything a new document reads (database, held keys, files) into c, whatever
// the window shows (the kind and shown fields of c set: the remembered client's panels).
void ReadSalesOutContext(SalesOutContext& c);

// The reads of `read` into c.
void KeepSalesOutReads(SalesOutContext& c, const SalesOutContext& read);

// The number the next sales-out of the date would take, read in a transaction that ends at once
// (the numbering lock the statement takes must not stay while another workstation saves).
QString PreviewOutNo(const QDate& date);

// The new document of the context.
SalesOutDraft NewDraft(const SalesOutContext& c);

// 自动算折扣 becomes the parameter of every workstation when the operator holds the parameter
// dialog (AB); for the others it lasts the window.
void KeepCacuAgio(bool checked);

// The damage client's name for the goods word ("商品报损").
QString DamageClientName(const QString& goodsTitle);

}  // namespace sales
