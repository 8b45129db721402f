#pragma once
// The invoices of one stock-in lot as plain rows: the checks, the totals and the save work on a
// list of rows, apart from the dialog that shows them (TBuyInvoice_F).

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

#include "core/form/fault.h"

class SaveBatch;

namespace purchasing {

// Grid columns of the invoice dialog (column 0: line numbers).
enum BuyInvoiceCol {
    BiColDate = 1,
    BiColNum = 2,
    BiColInvoiceNo = 3,
    BiColMan = 4,
    BiColPayDates = 5,
    BiColRemark = 6,
    BiColPayAmt = 7,
    BiColUnpaidAmt = 8,
    BiColType = 9,
    BiColCount = 10
};

// One grid row as typed (a row without a date is no invoice).
struct BuyInvoiceRow {
    QString date;
    QString num;
    QString invoiceNo;
    QString man;
    QString payDates;
    QString remark;
    QString type;

    bool hasDate() const { return !date.trimmed().isEmpty(); }
};

// The lot the invoices belong to.
struct BuyInvoiceLot {
    QString unit;
    QString listNo;
    QString inWareNo;
    QString goodsId;
    double inNum = 0;
    double unitPrice = 0;
    bool isReturn = false;  // a purchase-return line: returned invoices, quantities 0 or below
};

// The checks in their order; on success the quantities and dates of the dated rows are
// normalised in place. The refusal names its grid cell (row from 1, column); it is not shown here.
std::optional<Fault> CheckBuyInvoices(QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot);

struct BuyInvoiceTotals {
    QList<QString> payAmt;     // per row: quantity × unit price (empty for a row without a date)
    QList<QString> unpaidAmt;  // per row: (lot quantity − quantities up to this row) × unit price
    QString sumNum;            // 开票总数
    QString unNum;             // 未开票数
    QString sumPay;            // 付款总额
    QString unPaid;            // 未付款总额
    int badRow = -1;           // a quantity that is no number stopped the sums at this row
};
BuyInvoiceTotals SumBuyInvoices(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot);

// 'A' all invoiced, 'B' partly, 'C' none.
QChar BuyInvoiceState(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot);

// The lot's invoices replaced by the dated rows (RowNo = the row's line number) and its state.
SaveBatch BuyInvoiceSaveBatch(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot);
// Runs it as one transaction; false after the failure was shown.
bool SaveBuyInvoices(const QList<BuyInvoiceRow>& rows, const BuyInvoiceLot& lot);

} // namespace purchasing
