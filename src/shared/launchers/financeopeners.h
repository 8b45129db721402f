#pragma once
// The finance, invoice and tool-window openers: payment entry, the income and expense query
// windows in their modes, the invoice dialogs of one saved line, a client's points, the system
// parameters and the two calculators. Conditions are and-terms with bound values.

#include <QList>
#include <QString>
#include <QStringList>

#include "shared/query/queryconditions.h"

class QWidget;

namespace shared {

// Payment entry as a single-instance MDI child with a new entry started; caller: the window the
// call came from (nullptr: the main window).
void OpenSupplyIn(QWidget* caller = nullptr);
void OpenGoAmt(QWidget* caller = nullptr);

// The income (Get) and expense (Pay) query windows. "Other" and "Memo" apply the condition only
// when they open the window; "Link" applies it on every call. The result the condition opens is
// the unit's rows under it and under the operator's own-records restrictions (VT, XF).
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

// The rows: the library of each window declares them in its registerX() under the opener's name;
// an opener no linked library declared says its module is missing.

// Payment entry ("OpenSupplyIn", "OpenGoAmt"): a new entry started by newCaption's button btnAdd,
// the focus on the partner box.
struct PaymentEntryOpen {
    QString key, right, caption, formClass, newCaption, partnerBox;
};
// The income and expense queries ("OpenQrySupplierGetOther" ...): OpenMode "B" for Other, else "A";
// Other and Memo apply the condition once, Link on every call.
enum class PayQueryKind { Other, Memo, Link };
struct PayQueryOpen {
    QString key, right, caption, formClass;
    PayQueryKind kind = PayQueryKind::Other;
    bool columnVisibility = true;
    QStringList hidden;  // commands hidden on a new window
};
// The invoice dialog of one saved line ("OpenSaleInvoice", "OpenBuyInvoice").
struct InvoiceDialogOpen {
    QString right, formClass;
    QString emptyDocText;  // refusal for an empty document number
    QString docBox, keyBox, priceBox, kindLabel, docLabel, numLabel, numBox, amountBox;
    QString lineSql;  // by key, document and unit
    QString rowsSql;
    QString kindField, kindNameField, numField, returnKind;
    QString moneyWord;  // 回款 / 付款
    bool checkClient = false;
};
// A window opened by class for its opener's few steps ("ShowClientScore", "EditSysParams",
// "ShowCalculator", "ShowTaxFeeCal"): the controls and methods it drives.
struct OpenerWindow {
    QString key, right, caption, formClass;
    QStringList controls;
    QStringList methods;
};
void DeclarePaymentEntry(const QString& name, const PaymentEntryOpen& row);
void DeclarePayQuery(const QString& name, const PayQueryOpen& row);
void DeclareInvoiceDialog(const QString& name, const InvoiceDialogOpen& row);
void DeclareOpenerWindow(const QString& name, const OpenerWindow& row);

// What each declared row names on its window, for the checks of the rows against the windows.
struct OpenerNames {
    QString name;
    QString formClass;
    QStringList controls;
    QStringList properties;
    QStringList methods;  // a query window has OpenQuery and ApplyColumnVisibility of its own
};
QList<OpenerNames> FinanceOpenerNames();

// Sets the hooks of these openers and declares the rows of the windows whose library is not built
// yet, and of shared's own tool windows; called by shared::registerShared().
void registerFinanceOpeners();

} // namespace shared
