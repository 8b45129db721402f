#pragma once
// TQryOutMemo_F: the sales-out lines ("销货明细查询" and its kinds), one row per line of V_aOutMemo.
// The kind letter in force (TDBVar.OutKind) chooses the captions and the kind filter; from a line
// the document is reopened (browse, modify, audit, special items), the line deleted or invoiced, the
// goods' stock, record and histories and the linked receiving, repair and settlement shown, and the
// document or its settlement printed.

#include "shared/query/tqueryform.h"

namespace sales {

class TQryOutMemo_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryOutMemo_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    void ApplyCarColumns();

    // The command table's rows, as their controls run them.
    void BtnOutmemoClick() { runCommand(QStringLiteral("BtnOutmemo")); }
    void NOutViewClick() { runCommand(QStringLiteral("NOutView")); }
    void btnAuditClick() { runCommand(QStringLiteral("btnAudit")); }
    void NModiAmtModeClick() { runCommand(QStringLiteral("NModiAmtMode")); }
    void NInvoiceNumClick() { runCommand(QStringLiteral("NInvoiceNum")); }
    void NDelRowClick() { runCommand(QStringLiteral("NDelRow")); }

    void btnLinkInClick();
    void NLinkFixClick();
    void NLinkSettleClick();
    void btnPrintOutClick();
    void btnPrintSettleClick();
    void NAllPaperClick();
    void NIsPriceClick();
    void NFWClick();
    void NConvertClick();

    QPushButton* BtnOutmemo = nullptr;
    QPushButton* btnAudit = nullptr;
    QPushButton* btnLinkIn = nullptr;
    QPushButton* btnPrintOut = nullptr;
    QPushButton* btnPrintSettle = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;

private:
    void buildMenu();
    QString lineStore() const;
    void setDateWords(bool returns);
};

// The field rules by parameters, edition and rights: false hides the field (never offered as a
// condition) and its column.
QList<QPair<QString, bool>> OutLineFieldRules();
// The price columns among them, by the operator's rights (a layout file does not change them).
QList<QPair<QString, bool>> OutLinePriceRules();
// The column rules: the field rules and the columns' own (handler, discount, car columns).
QList<QPair<QString, bool>> OutLineColumnRules();

} // namespace sales
