#pragma once
// TQryBillIn_F: the stock-in documents ("入库单查询" and its kinds), one row per document with the
// lots of the focused document below. The kind letter in force (TDBVar.InKind) is read at every
// query. From a document: modify, browse, audit, special items and price adjustment (through the
// stock-in reopener), delete the document or one of its lines, print it and its price labels; from
// a line: purchase invoicing, the outbound lines drawn from the lot, the goods' stock, record and
// histories.

#include "shared/query/tdoclinesqueryform.h"

namespace purchasing {

class TQryBillIn_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    explicit TQryBillIn_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    // The command table's rows, as their controls run them.
    void BtnInmemoClick() { runCommand(QStringLiteral("BtnInmemo")); }
    void NinViewClick() { runCommand(QStringLiteral("NinView")); }
    void btnAuditClick() { runCommand(QStringLiteral("btnAudit")); }
    void NModiAmtModeClick() { runCommand(QStringLiteral("NModiAmtMode")); }
    void NChangeInPriceClick() { runCommand(QStringLiteral("NChangeInPrice")); }
    void NInvoiceNumClick() { runCommand(QStringLiteral("NInvoiceNum")); }
    void NDelClick() { runCommand(QStringLiteral("NDel")); }
    void NDelRowClick() { runCommand(QStringLiteral("NDelRow")); }

    void NSupplierInfoClick();
    void NAllPaperClick();
    void btnPrintInClick();
    void NPrnPriceLabelClick();
    void NPrnPriceLabelsClick();
    void NOutClick();

    QPushButton* BtnInmemo = nullptr;
    QPushButton* btnAudit = nullptr;
    QPushButton* btnPrintIn = nullptr;
    QPushButton* btnPopMenu = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;
    void LinesShown() override;
    void LinesClosed() override { UpdateCommandStates(); }

private:
    void buildHeaderMenu();
    void buildLines();
};

} // namespace purchasing
