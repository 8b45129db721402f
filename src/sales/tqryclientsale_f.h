#pragma once
// TQryClientSale_F: the customer sales summary ("客户销售汇总表"): the sales amount per customer,
// seller and property for a period under its own filter panel; the statement is clientstat.h's,
// grouped on aOutMemo. A single MDI child of the report centre.

#include "sales/clientstat.h"
#include "shared/query/tqueryform.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sales {

class TQryClientSale_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryClientSale_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // The seller column only when ViewSeller is "Y".
    void ApplyColumnVisibility() override;

    QWidget* pFilter = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eStopDate = nullptr;
    QLabel* lCo_Seller = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QToolButton* eCo_SellerBtn = nullptr;
    QLineEdit* eClient_Property = nullptr;
    QToolButton* eClient_PropertyBtn = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QToolButton* eClientType_IDBtn = nullptr;
    QLabel* pClientType_Name = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QToolButton* eClient_IDBtn = nullptr;
    QLabel* pClient_Name = nullptr;
    QCheckBox* cbNoMove = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;

    ClientSaleFilter filter() const;
    // "统计&Q": false when refused or the statement failed.
    bool btnOKClick();
    // "存成EXCEL &A" and the grid menu's "存成 EXCEL 文件"; "打印" writes the same information line.
    void SaveExcel();
    // "统计日期：" start " 至 " end, then the seller when one is given.
    QString ExportInfo() const;
    void PickSeller();
    void PickProperty();
    void PickType();
    void PickCustomer();

protected:
    shared::SqlTerm FixedFilters() const override;

private:
    void clientChanged(const QString& id);
    void typeChanged(const QString& id);
    bool m_ready = false;  // no rows before the first "统计&Q"
};

} // namespace sales
