#pragma once
// TReceiptQry_F: the supplier receipts ("供应商回执单查询"), one row per receipt with the lines of
// the current receipt below; from a receipt: modify, browse, delete, a new receipt, direct stock-in,
// or (opened by the stock-in window) hand it back to that window. Commands follow the receipt's
// state word.

#include "purchasing/tpaperqry.h"

namespace purchasing {

class TReceiptQry_F : public TPaperQry {
    Q_OBJECT
public:
    explicit TReceiptQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void btnNewInDentClick() { runCommand(QStringLiteral("btnNewInDent")); }
    void btnGetInforClick() { runCommand(QStringLiteral("btnGetInfor")); }

    QPushButton* btnNewInDent = nullptr;
    QPushButton* btnGetInfor = nullptr;

protected:
    void PaperCommands(bool lines) override;
    void ReopenPaper(QChar mode) override;
    void PaperToStock() override;

private:
    // The checks (own data, one store, asked), then the family's hand-back.
    void handBack();
    QPushButton* m_handBack = nullptr;  // the family's hand-back, pressed once the checks passed
};

} // namespace purchasing
