#pragma once
// TQryAuditor_F: the stock-in lines ("进货明细查询" and its kinds), one row per lot with what came in,
// what went out and what remains. The kind letter in force (TDBVar.InKind) chooses the captions and
// the kind filter; from a line the stock-in document is reopened (modify, browse, audit, special
// items), the outbound lines, histories, stock, goods record, price label and prints are shown, and
// a line is deleted.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

class TQryAuditor_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryAuditor_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    void BtnInmemoClick();
    void NinViewClick();
    void btnAuditClick();
    void NModiAmtModeClick();
    void NInvoiceNumClick();
    void btnLinkOutClick();
    void NPrnPriceLabelsClick();
    void btnPrintInClick();
    void btnRemainNumClick();
    void NAllPaperClick();
    void NIsPriceClick();
    void NFWClick();
    void NDelRowClick();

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
    bool hasLine() const;
    QString currentLine(const char* field) const;
    QAction* menuItem(const char* name) const;
    void reopen(QChar mode);
    void reopenChecked(const QPushButton* control, const char* right, QChar mode);
    void setDateWords(bool returns);
};

} // namespace purchasing
