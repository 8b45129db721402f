#pragma once
// TQryBillOut_F: the sales-out documents ("销货单据查询" and its kinds), one row per document from its
// first line, with the lines of the focused document below. The kind letter in force
// (TDBVar.OutKind) chooses the captions and the kind filter, also in linked views. From a document:
// modify, browse, audit, special items, the customer record, the linked repair order, settlement and
// source document, the repair order's parts state, delete, print and the invoice list over every
// listed document; from a line: the line query's commands. Also the collection warning "收款预警"
// (the warning panel in place of the conditions) and the settlement form's picker ("带回报修信息&G").

#include "shared/query/tdoclinesqueryform.h"

class QSpinBox;

namespace sales {

class TQryBillOut_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    explicit TQryBillOut_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    void ApplyCarColumns();
    bool warningMode() const;

    // The command table's rows, as their controls run them.
    void BtnOutmemoClick() { runCommand(QStringLiteral("BtnOutmemo")); }
    void NOutViewClick() { runCommand(QStringLiteral("NOutView")); }
    void btnAuditClick() { runCommand(QStringLiteral("btnAudit")); }
    void NModiAmtModeClick() { runCommand(QStringLiteral("NModiAmtMode")); }
    void NInvoiceNumClick() { runCommand(QStringLiteral("NInvoiceNum")); }
    void NDelClick() { runCommand(QStringLiteral("NDel")); }
    void NDelRowClick() { runCommand(QStringLiteral("NDelRow")); }

    void NClientInfoClick();
    void NLinkFixClick();
    void NLinkSettleClick();
    void NHeadNoClick();
    void NAllPaperClick();
    void NDrawStateClick();
    void NInvoiceListClick();
    void btnPrintOutClick();
    void btnPrintSettleClick();
    void btnGetCarInforClick();
    void btnWarnQueryClick();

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

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;
    // In warning mode the documents due within the days, else the query's.
    shared::SqlTerm DocumentsSql() const override;
    void LinesShown() override;

private:
    void buildDocumentMenu();
    void buildWarnPanel();
    void buildLines();
    void setDateWords(bool returns);

    shared::SqlTerm m_warnFilter;
};

// The document fields the rules show (false hides the field: never offered, never read).
QList<QPair<QString, bool>> BillOutFieldRules();
// The column rules of the documents (field rules, handler, money columns by P2) and of the lines.
QList<QPair<QString, bool>> BillOutColumnRules();
QList<QPair<QString, bool>> BillOutLineRules();
// The price columns of the lines by the operator's rights (a layout file does not change them).
QList<QPair<QString, bool>> BillOutLinePriceRules();

} // namespace sales
