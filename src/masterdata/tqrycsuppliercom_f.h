#pragma once
// TQrycSupplierCom_F: the suppliers of the current unit and the commands on one of them; one class
// for the plain query and the four certificate warnings, told apart by the caption. Suppliers that
// stand for company units are never listed by a query.

#include "masterdata/partnerquery.h"

class TQrycSupplierCom_F : public masterdata::TPartnerQuery {
    Q_OBJECT
public:
    explicit TQrycSupplierCom_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();
    static const QList<masterdata::PartnerWarning>& warnings();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    void NSupHisClick();

protected:
    void ApplyFieldVisibility() override;
    void OpenEditor(QChar mode, const QString& id, const QString& condition) override;
    bool DeleteRefused(int row) override;
};
