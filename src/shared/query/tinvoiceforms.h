#pragma once
// The invoice query and the invoice statistics of either side (purchase lots, sales lines): two
// members of the query family over a side's descriptor; a side's windows are short declarations.
//
// TInvoiceQryForm: the invoice rows with their lines; the grid menu's first item (and a double
// click) opens the focused line's invoice dialog and follows a save; "开票信息统计表" opens the
// statistics. TInvoiceStatForm: the statistics per partner and goods over a line-date or an
// invoice-date range (RunInvoiceStat), listed from the work table.

#include <functional>

#include "shared/query/invoicestat.h"
#include "shared/query/tqueryform.h"

class QLabel;
class QRadioButton;

namespace shared {

struct InvoiceQryWindow {
    QString modifyName;     // the grid menu's first item ("NModify")
    QString modifyCaption;  // its caption
    QString dialogCaption;  // the invoice dialog's caption
    QString keyField;       // the line's key ("List_No"), also where the list stands after a save
    QString docField;       // the document number ("InWare_No")
    QString priceField;     // the line's unit price ("Unit_Price")
    QString sellerField;    // shown only under ViewSeller; empty: none
    // The invoice dialog: caption, goods, line key, document, unit price, editable.
    std::function<void(const QString&, const QString&, const QString&, const QString&, const QString&, bool)> openInvoice;
    std::function<void(QWidget* caller)> openStat;
};

class TInvoiceQryForm : public TQueryForm {
    Q_OBJECT
public:
    TInvoiceQryForm(const QueryDeclaration& declaration, const InvoiceQryWindow& window, QWidget* parent = nullptr);

    void UpdateCommandStates() override;
    void ApplyColumnVisibility() override;
    // The focused line's invoices in the invoice dialog; the list follows a save.
    void ModifyInvoiceClick();
    void btnStatClick();

    QAction* modifyAction() const { return m_modify; }
    QPushButton* btnStat = nullptr;  // "开票信息统计表"

protected:
    void ApplyFieldVisibility() override;

private:
    InvoiceQryWindow m_window;
    QAction* m_modify = nullptr;
};

struct InvoiceStatWindow {
    InvoiceStatSide side;
    QString sellerField;  // shown and offered only under ViewSeller; empty: none
    QStringList offered;  // the fields the condition list offers; the other columns are only shown
    // The line range ("入库日期 从", "rbInDate", "eInBeginDate", "eInEndDate"), the invoice range's
    // date edits and the status label, by objectName.
    QString lineCaption, lineRadio, lineBegin, lineEnd;
    QString invoiceBegin, invoiceEnd;
    QString statusLabel;
};

// The statistics' declaration over the work table: the side's partner fields, then the goods and
// the four quantities (the delivered one under the side's caption), with their footers.
QueryDeclaration InvoiceStatDeclaration(const QString& formName, const QList<QueryField>& partnerFields,
                                        const QString& deliveredCaption);

class TInvoiceStatForm : public TQueryForm {
    Q_OBJECT
public:
    TInvoiceStatForm(const QueryDeclaration& declaration, const InvoiceStatWindow& window, QWidget* parent = nullptr);

    // "统计&Q": the condition step, the run, then the list. False when it failed or was stopped;
    // a failed run leaves the list empty.
    bool RunStat();
    bool isRunning() const { return m_running; }
    void ApplyColumnVisibility() override;
    // The request the ranges and conditions make now.
    InvoiceStatRequest request() const;

    QRadioButton* rbLineDate = nullptr;
    QDateEdit* eLineBegin = nullptr;
    QDateEdit* eLineEnd = nullptr;
    QRadioButton* rbInvoiceDate = nullptr;  // "开票日期 从", chosen at start
    QDateEdit* eInvoiceBegin = nullptr;
    QDateEdit* eInvoiceEnd = nullptr;
    QLabel* lStat = nullptr;

protected:
    SqlTerm FixedFilters() const override;
    void ApplyFieldVisibility() override;
    void closeEvent(QCloseEvent* event) override;

private:
    InvoiceStatWindow m_window;
    bool m_running = false;
    bool m_stop = false;
};

} // namespace shared
