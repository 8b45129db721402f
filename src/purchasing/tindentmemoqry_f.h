#pragma once
// TInDentMemoQry_F: the lines of purchase orders ("采购订单明细查询"), one row per ordered goods line
// with what was received of it and what remains; from a line the order is reopened, printed, and
// the goods' histories, stock and record are shown. Service items are never listed.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

class TInDentMemoQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TInDentMemoQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    void BtnInmemoClick();
    void NinViewClick();
    void btnPrintInClick();

    QPushButton* BtnInmemo = nullptr;
    QPushButton* btnPrintIn = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;

private:
    bool hasLine() const;
    QString currentLine(const char* field) const;
    QAction* menuItem(const char* name) const;
};

} // namespace purchasing
