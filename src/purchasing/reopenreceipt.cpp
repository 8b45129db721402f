/*
 * Describes how a supplier receipt is reopened in TReceipt_F and starts it in one of two ways:
 * modify or browse, or receive into stock. Each entry point builds a ReopenMember and passes it to
 * shared::Reopen with the caller's row and a mode letter; the grid overloads only turn the grid
 * into a source first. The member carries a fill function, and both fill functions pass the same
 * receiptPaper descriptor to the shared paper code.
 */
#include "purchasing/reopenreceipt.h"

#include <QLineEdit>

#include "purchasing/reopenpaper.h"
#include "shared/launchers/openedwindow.h"

namespace purchasing {

namespace {

// Built on the first call and then shared by reference, so both ways of opening read the same
// table, view and columns.
const PaperReopen& receiptPaper()
{
    static const PaperReopen p{QStringLiteral("aReceipt"), QStringLiteral("V_aReceipt"), QStringLiteral("Receipt_No"),
                               QStringLiteral("Receipt_State"), QStringLiteral("eReceipt_No"),
                               QStringList{"Receipt_No", "Receipt_State", "Deliver_Date", "Deliver_Addr", "Receipt_Date",
                                           "Self_No", "SupplierCom_ID", "SupplierCom_Name", "Handle_Man", "Remark"},
                               QStringLiteral("回执单直接入库")};
    return p;
}

bool fillReceipt(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    // The order the receipt took over, shown with its panels.
    const QString order = source.text(QStringLiteral("Indent_No"));
    form.setText(QStringLiteral("ePaper_No"), order);
    // A receipt without an order number leaves the order panels untouched; the number field itself
    // is set either way, to empty text here.
    if (!order.isEmpty()) {
        form.show(QStringLiteral("pPaper"));
        form.show(QStringLiteral("pPaperAudit"));
        form.enable(QStringLiteral("ePaper_No"));
    }
    return FillPaperReopened(receiptPaper(), form, source, mode);
}

// The mode is ignored because this function is attached only to the member that is opened with
// '1'.
bool fillReceiptToStock(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar /*mode*/)
{
    return FillPaperToStock(receiptPaper(), form, source);
}

} // namespace

shared::ReopenMember ReceiptReopenMember()
{
    shared::ReopenMember m;
    m.formClass = QStringLiteral("TReceipt_F");
    m.keyField = QStringLiteral("Receipt_No");
    m.modes = QStringLiteral("E");
    m.ownDataModes = QStringLiteral("E");
    m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnGetInDent", "btnBill", "btnQry", "pOprHint"};
    m.modifyCaption = QStringLiteral("修改回执单");
    m.modifyEnabled = QStringList{"btnLoc", "btnTax"};
    m.browseCaption = QStringLiteral("浏览回执单");
    m.numberControl = QStringLiteral("eReceipt_No");
    m.fill = &fillReceipt;
    m.size = shared::ReopenMember::Size::ScreenWidthLess1;
    return m;
}

shared::ReopenMember ReceiptToStockMember()
{
    // Starts from a copy of the modify member, so what is not overridden below, such as the hidden
    // buttons and the window size, follows any change made there.
    shared::ReopenMember m = ReceiptReopenMember();
    m.modes = QStringLiteral("1");
    m.numberControl.clear();
    m.fill = &fillReceiptToStock;
    m.clearDocSaved = true;
    return m;
}

void ReopenReceipt(const shared::ReopenSource& source, QChar mode) { shared::Reopen(ReceiptReopenMember(), source, mode); }

void ReopenReceipt(TDataGrid* query, QChar mode) { ReopenReceipt(shared::ReopenSource::fromGrid(query), mode); }

void ReceiptToStock(const shared::ReopenSource& source) { shared::Reopen(ReceiptToStockMember(), source, QLatin1Char('1')); }

void ReceiptToStock(TDataGrid* query) { ReceiptToStock(shared::ReopenSource::fromGrid(query)); }

} // namespace purchasing
