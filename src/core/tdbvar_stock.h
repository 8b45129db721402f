#pragma once
// Stock quantities, reservations, payment states (tdbvar_stock.cpp).

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class TDBVarStock {
public:
    // All in the current company unit; quantities as quantity text ("0" when none), amounts as
    // plain money text. Service goods ("FW...") carry no stock and are answered without a query.
    // Values are quoted into the SQL; `where` of GetStockNumWhere is the caller's own condition.
    // A read whose query failed answers nothing (std::nullopt, or false), never "0": the failure
    // has been shown, and a caller checking stock stops there.
    static std::optional<QString> GetStockNum(const QString& goods, const QString& store);
    // GetStockNum for many goods with one grouped read: the texts in the order of `goods`.
    static std::optional<QStringList> GetStockNums(const QStringList& goods, const QString& store);
    static bool GetStockNumAmt(const QString& goods, const QString& store, QString& num, QString& amount);
    static std::optional<QString> GetBatchStockNum(const QString& goods, const QString& store, const QString& batch);
    static std::optional<QString> GetStockNumWhere(const QString& goods, const QString& store, const QString& where,
                                                   const QString& batch);
    static std::optional<QString> GetRowStockNum(const QString& goods, const QString& listNo, const QString& inWareNo);
    static std::optional<QString> GetRowOutNum(const QString& goods, const QString& listNo, const QString& inWareNo);
    // Received minus issued in one store up to the end of the date ("YYYY-MM-DD"); the amount
    // (withAmounts) goes to *amount.
    static std::optional<QString> GetStockAtDate(bool withAmounts, const QString& date, const QString& goods,
                                                 const QString& store, const QString& listNo,
                                                 const QString& inWareNo, const QString& batch,
                                                 QString* amount = nullptr);
    // The texts the routines above run: the lots query (selectList over aAuditor) and the
    // received and issued queries of a date.
    static QString StockNumSql(const QString& selectList, const QString& goods, const QString& store,
                               const QString& where, const QString& batch);
    // The lots query of several goods at once: one row holding sum(In_Num - Out_Num) of each of
    // `goods` in its order (null where the goods has no lot). Each sum compares the code as the
    // per-goods query does, so the back-end's own collation decides what matches.
    static QString StockNumsSql(const QStringList& goods, const QString& store, const QString& batch);
    static QStringList StockAtDateSql(bool withAmounts, const QString& date, const QString& goods,
                                      const QString& store, const QString& listNo, const QString& inWareNo,
                                      const QString& batch);
    // Open reservations, plain number text; a reservation being edited ("预留单号", holdNo) does
    // not count against itself. Empty when reservations are not shown.
    static std::optional<QString> GetHoldNum(const QString& goods, const QString& store, const QString& kindCaption,
                                             const QString& holdNo);
    // GetHoldNum of each (goods, store) pair, read with one statement per store: the texts in the
    // order of the pairs.
    static std::optional<QStringList> GetHoldNums(const QList<std::pair<QString, QString>>& goodsStores,
                                                  const QString& kindCaption, const QString& holdNo);
    static std::optional<QString> GetLastSalePrice(const QString& client, const QString& goods);
    static QString LastSalePriceSql(const QString& client, const QString& goods);
    // The statement (for the caller's batch) that sets the payment code of a document's lines.
    static QString OutPayStateSql(const QString& docNo, const QString& amount, const QString& paid);
    static QString InPayStateSql(const QString& docNo, const QString& amount, const QString& paid);
    // SQL Server only: blank bill types of stock-in ('I') or sales-out lines get their default.
    static void FillDefaultBillTypes(QChar kind);
    static QString DefaultBillTypesSql(QChar kind);  // empty on Firebird
    static QString RemainNumTableSql();              // empty on Firebird
};
