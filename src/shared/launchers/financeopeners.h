#pragma once
// The finance, invoice and tool-window openers: payment entry, the income and expense query
// windows in their modes, the invoice dialogs of one saved line, a client's points, the system
// parameters and the two calculators. Conditions are and-terms with bound values.

#include <QString>

#include "shared/query/queryconditions.h"

class QWidget;

namespace shared {

// Payment entry as a single-instance MDI child with a new entry started; caller: the window the
// call came from (nullptr: the main window).
void OpenSupplyIn(QWidget* caller = nullptr);
void OpenGoAmt(QWidget* caller = nullptr);

// The income (Get) and expense (Pay) query windows. "Other" and "Memo" apply the condition only
// when they open the window; "Link" applies it on every call.
void OpenQrySupplierGetOther(const SqlTerm& condition, QWidget* caller = nullptr);
void OpenQrySupplierPayOther(const SqlTerm& condition, QWidget* caller = nullptr);
void OpenQrySupplierGetMemo(const SqlTerm& condition, QWidget* caller = nullptr);
void OpenQrySupplierPayMemo(const SqlTerm& condition, QWidget* caller = nullptr);
void OpenQrySupplierGetLink(const SqlTerm& condition, QWidget* caller = nullptr);
void OpenQrySupplierPayLink(const SqlTerm& condition, QWidget* caller = nullptr);

// The invoice dialogs of a sales-out line (Order_ID, OutBase_No) and a stock-in line (List_No,
// InWare_No), modal. The line keys are numbers; any other text opens nothing.
void OpenSaleInvoice(const QString& caption, const QString& goodsId, const QString& orderId, const QString& outBaseNo,
                     const QString& unitPrice, bool editable);
void OpenBuyInvoice(const QString& caption, const QString& goodsId, const QString& listNo, const QString& inWareNo,
                    const QString& unitPrice, bool editable);

// A client's points (without a client: the points query unqueried), modal.
void ShowClientScore(const QString& clientId = QString());
void EditSysParams();
// The calculators: tool windows on top of the others, opened once and shown again.
void ShowCalculator();
void ShowTaxFeeCal();

// Sets the hooks of these openers; called by shared::registerShared().
void registerFinanceOpeners();

} // namespace shared
