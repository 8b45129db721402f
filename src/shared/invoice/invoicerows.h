#pragma once
// The invoices of one saved line as plain rows, for both invoice dialogs: the sales side (rows of
// aSaleInvoice for a line of aOutMemo) and the purchase side (rows of aBuyInvoice for a lot of
// aAuditor). The checks, the totals, the state and the save work on a list of rows; what differs
// between the two sides is data of their InvoiceSide.

#include <QChar>
#include <QList>
#include <QString>
#include <QtCore/qnamespace.h>
#include <optional>

#include "core/form/fault.h"

class SaveBatch;

namespace shared {

// Grid columns of the invoice dialogs (column 0: line numbers).
enum InvoiceCol {
    InvColDate = 1,
    InvColNum = 2,
    InvColInvoiceNo = 3,
    InvColMan = 4,
    InvColMoneyDates = 5,
    InvColRemark = 6,
    InvColMoneyAmt = 7,
    InvColOpenAmt = 8,
    InvColType = 9,
    InvColCount = 10
};

// One side of invoicing: its tables, its words and the names of the dialog's own controls.
struct InvoiceSide {
    QString formClass;   // TSaleInvoice_F / TBuyInvoice_F
    QString table;       // aSaleInvoice / aBuyInvoice
    QString keyColumn;   // Order_ID / List_No: the line's number in both tables
    QString docColumn;   // OutBase_No / InWare_No
    QString lineTable;   // aOutMemo / aAuditor: holds InvoiceState
    QString lineWord;    // 出库 / 入库: 出库单号, 出库数量, ...
    QString moneyWord;   // 回款 / 付款: 回款日期, 回款金额, ...
    QString returnKind;  // the kind code of a return line
    QString colon;       // after the captions of the header and the totals
    Qt::KeyboardModifier rowKeys = Qt::ControlModifier;  // with Delete / Insert: the row commands
    // Controls named after the side's fields.
    QString docLabel, docBox, keyBox, numLabel, numBox, priceBox, amountBox, kindLabel, sumMoneyBox, sumOpenMoneyBox;
};

// One grid row as typed (a row without a date is no invoice).
struct InvoiceRow {
    QString date;
    QString num;
    QString invoiceNo;
    QString man;
    QString moneyDates;  // Back_AmtDates: free text of the collection (payment) dates
    QString remark;
    QString type;

    bool hasDate() const { return !date.trimmed().isEmpty(); }
};

// The saved line the invoices belong to.
struct InvoiceLine {
    QString unit;
    QString key;    // Order_ID / List_No
    QString docNo;  // OutBase_No / InWare_No
    QString goodsId;
    double num = 0;
    double unitPrice = 0;
    bool isReturn = false;  // a return line: returned invoices, quantities 0 or below
};

// The checks in their order; on success the quantities and dates of the dated rows are
// normalised in place. The refusal names its grid cell (row from 1, column); it is not shown here.
std::optional<Fault> CheckInvoices(QList<InvoiceRow>& rows, const InvoiceLine& line, const InvoiceSide& side);

struct InvoiceTotals {
    QList<QString> moneyAmt;  // per row: quantity × unit price (empty for a row without a date)
    QList<QString> openAmt;   // per row: (line quantity − quantities up to this row) × unit price
    QString sumNum;           // 开票总数
    QString unNum;            // 未开票数
    QString sumMoney;         // 回款总额 / 付款总额
    QString openMoney;        // 未回款总额 / 未付款总额
    int badRow = -1;          // a quantity that is no number stopped the sums at this row
};
InvoiceTotals SumInvoices(const QList<InvoiceRow>& rows, const InvoiceLine& line);

// 'A' all invoiced (the two quantities the same in the quantity format), 'B' partly, 'C' none.
QChar InvoiceStateOf(const QList<InvoiceRow>& rows, const InvoiceLine& line);

// The line's invoices replaced by the dated rows (RowNo = the row's line number, gaps kept) and
// its state, all values bound.
SaveBatch InvoiceSaveBatch(const QList<InvoiceRow>& rows, const InvoiceLine& line, const InvoiceSide& side);
// Runs it as one transaction; false after the failure was shown.
bool SaveInvoices(const QList<InvoiceRow>& rows, const InvoiceLine& line, const InvoiceSide& side);

} // namespace shared
