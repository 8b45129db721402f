#pragma once
// TQryAuditor_F: the stock-in lines ("进货明细查询" and its kinds), one row per lot with what came in,
// what went out and what remains. The kind letter in force (TDBVar.InKind) chooses the captions and
// the kind filter; from a line the stock-in document is reopened (modify, browse, audit, special
// items), the outbound lines, histories, stock, goods record, price label and prints are shown, and
// a line is deleted.

#include "shared/query/tqueryform.h"

namespace purchasing {

class TQryAuditor_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryAuditor_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    // The command table's rows, as their controls run them.
    void BtnInmemoClick() { runCommand(QStringLiteral("BtnInmemo")); }
    void NinViewClick() { runCommand(QStringLiteral("NinView")); }
    void btnAuditClick() { runCommand(QStringLiteral("btnAudit")); }
    void NModiAmtModeClick() { runCommand(QStringLiteral("NModiAmtMode")); }
    void NInvoiceNumClick() { runCommand(QStringLiteral("NInvoiceNum")); }
    void NDelRowClick() { runCommand(QStringLiteral("NDelRow")); }

    void btnLinkOutClick();
    void NPrnPriceLabelsClick();
    void btnPrintInClick();
    void btnRemainNumClick();
    void NAllPaperClick();
    void NIsPriceClick();
    void NFWClick();

    QPushButton* BtnInmemo = nullptr;
    QPushButton* btnAudit = nullptr;
    QPushButton* btnLinkOut = nullptr;
    QPushButton* btnPrintIn = nullptr;
    QPushButton* btnRemainNum = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;

private:
    void buildMenu();
};

} // namespace purchasing
