#pragma once
// The sales-out header's rules apart from the window: where Enter goes from each field, the client
// of a member card, the client's invoice number of the month, the names beside the codes, the number
// a print button prints, and who sees 单据清零/作废. Statements run alone bind their values.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace sales {

// What Enter reads of the header, by control name.
struct OutHeaderEnterState {
    std::function<bool(const QString&)> shown;   // shown on the window
    std::function<bool(const QString&)> enabled;
    bool simpleModel = false;  // SysModel 1: the client typed by name
    bool sellerFromStuff = false;
    bool pos = false;
    bool amtEmpty = true;  // 收现 holds nothing
};
// The grid's name: Enter leads to its first entry column.
inline constexpr const char* OutEnterGrid = "StringGrid1";
// The control Enter moves to from `from`: empty passes Enter on as Tab, `from` itself keeps the
// cursor, OutEnterGrid goes into the grid.
QString OutHeaderEnterTarget(const QString& from, const OutHeaderEnterState& s);

// The client whose member card is typed (all empty when none or the read failed).
struct OutCardClient {
    QString typeId, typeName, clientId, clientName, seller;
};
OutCardClient OutClientByCard(const QString& unit, const QString& card);

// The client's serial of the month ("001", "002", ...) as the active back-end's statement.
QString OutClientInvoiceNoSql(const QString& unit, const QString& client, const QDate& date, QVariantList& values);
// "yyMM" + the serial; nullopt when the read failed (shown).
std::optional<QString> OutClientInvoiceNo(const QString& unit, const QString& client, const QDate& date);

// The names beside the codes (empty for an empty code).
QString OutTrafficModeName(const QString& id);
QString OutBizTypeName(const QString& id);
// A goods' dictionary remark (OutPopDicRemark).
QString OutGoodsRemark(const QString& goods);
// The client's points balance over its documents (积分查询), as money text.
QString OutClientPointsBalance(const QString& unit, const QString& client);

// The picker conditions of the target store (never the source store) and the client's salesperson.
QString OutTargetStoreCondition(const QString& unit, const QString& sourceStore);
QString OutSellerCondition(const QString& unit);

// What a print button prints: a new document the number just saved (else the last one kept in
// "APara.ini" section Prn, with its amount), a saved one its own number.
struct OutPrintTarget {
    QString no, amount;
};
OutPrintTarget OutPrintNumber(QChar mode, const QString& lastSavedNo, const QString& cashAmt, const QString& shownNo);

// 单据清零/作废 is offered in modify mode, except to operators other than ADMIN while held stock is
// shown and stock may not go below zero.
bool OutZeroOffered(QChar mode, const QString& operatorId, bool viewHold, bool permitOut);

}  // namespace sales
