#pragma once
// TQryBillIn_F: the stock-in documents ("入库单查询" and its kinds), one row per document with the
// lots of the focused document below. The kind letter in force (TDBVar.InKind) is read at every
// query. From a document: modify, browse, audit, special items and price adjustment (through the
// stock-in reopener), delete the document or one of its lines, print it and its price labels; from
// a line: purchase invoicing, the outbound lines drawn from the lot, the goods' stock, record and
// histories.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

class TQryBillIn_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryBillIn_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // The family's query, then the last document focused with its lines (hides the base's).
    bool RunQuery();
    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    void ShowDocumentLines() override;

    void BtnInmemoClick();
    void NinViewClick();
    void btnAuditClick();
    void NModiAmtModeClick();
    void NChangeInPriceClick();
    void NSupplierInfoClick();
    void NAllPaperClick();
    void NIsPriceClick();
    void btnPrintInClick();
    void NPrnPriceLabelClick();
    void NPrnPriceLabelsClick();
    void NInvoiceNumClick();
    void NOutClick();
    void NDelClick();
    void NDelRowClick();

    QPushButton* BtnInmemo = nullptr;
    QPushButton* btnAudit = nullptr;
    QPushButton* btnPrintIn = nullptr;
    QPushButton* btnPopMenu = nullptr;
    TDataGrid* dxDBGrid2 = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;

private:
    void buildHeaderMenu();
    void buildLines();
    bool hasDocument() const;
    bool hasLine() const;
    QString currentDocument(const char* field) const;
    QString currentLine(const char* field) const;
    QAction* menuItem(const char* name) const;
    void reopen(QChar mode);
    void reloadDocuments();
};

} // namespace purchasing
