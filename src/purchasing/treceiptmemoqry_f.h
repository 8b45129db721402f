#pragma once
// TReceiptMemoQry_F: the lines of supplier receipts ("回执单明细查询"), one row per receipt line;
// from a line its receipt is modified (right BR) or browsed, and the goods' histories in the
// line's store are shown. Service items are never listed; the list is not refreshed after a modify.

#include "purchasing/tpapermemoqry.h"

namespace purchasing {

class TReceiptMemoQry_F : public TPaperMemoQry {
    Q_OBJECT
public:
    explicit TReceiptMemoQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

protected:
    void ReopenPaper(QChar mode) override;
};

} // namespace purchasing
