#pragma once
// TQryBillOut_F: the sales-out documents ("销货单据查询" and its kinds), one row per document from its
// first line, with the lines of the focused document below. The kind letter in force
// (TDBVar.OutKind) chooses the captions and the kind filter, also in linked views. From a document:
// modify, browse, audit, special items, the customer record, the linked repair order, settlement and
// source document, the repair order's parts state, delete, print and the invoice list over every
// listed document; from a line: the line query's commands. Also the collection warning "收款预警"
// (the warning panel in place of the conditions) and the settlement form's picker ("带回报修信息&G").

#include "shared/query/tqueryform.h"

class QAction;
class QSpinBox;

namespace sales {

class TQryBillOut_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryBillOut_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // The documents (conditions, own records and kind filter, or the warning filter in warning
    // mode), then the last document focused with its lines (hides the base's).
    bool RunQuery();
    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    void ShowDocumentLines() override;
    void ApplyCarColumns();
    bool warningMode() const;

    void BtnOutmemoClick();
    void NOutViewClick();
    void btnAuditClick();
    void NModiAmtModeClick();
    void NClientInfoClick();
    void NLinkFixClick();
    void NLinkSettleClick();
    void NHeadNoClick();
    void NAllPaperClick();
    void NIsPriceClick();
    void NDrawStateClick();
    void NDelClick();
    void NInvoiceListClick();
    void btnPrintOutClick();
    void btnPrintSettleClick();
    void btnGetCarInforClick();
    void btnWarnQueryClick();
    void NInvoiceNumClick();
    void NDelRowClick();

    QPushButton* BtnOutmemo = nullptr;
    QPushButton* btnAudit = nullptr;
    QPushButton* btnPrintOut = nullptr;
    QPushButton* btnPrintSettle = nullptr;
    QPushButton* btnPopMenu = nullptr;
    QPushButton* btnGetCarInfor = nullptr;
    QWidget* pWarn = nullptr;
    QSpinBox* eMaxDays = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnWarnExcel = nullptr;
    TDataGrid* dxDBGrid2 = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;

private:
    void buildDocumentMenu();
    void buildWarnPanel();
    void buildLines();
    bool hasDocument() const;
    bool hasLine() const;
    QString currentDocument(const char* field) const;
    QString currentLine(const char* field) const;
    QAction* menuItem(const char* name) const;
    void reopen(QChar mode);
    void reopenChecked(const QPushButton* control, const char* right, QChar mode);
    void reloadDocuments();
    void setDateWords(bool returns);

    shared::SqlTerm m_warnFilter;
    QString m_lineSql;  // the lines of one document, with the columns shown
    bool m_querying = false;
};

// The document fields the rules show (false hides the field: never offered, never read).
QList<QPair<QString, bool>> BillOutFieldRules();
// The column rules of the documents (field rules, handler, money columns by P2) and of the lines.
QList<QPair<QString, bool>> BillOutColumnRules();
QList<QPair<QString, bool>> BillOutLineRules();
// The price columns of the lines by the operator's rights (a layout file does not change them).
QList<QPair<QString, bool>> BillOutLinePriceRules();

} // namespace sales
