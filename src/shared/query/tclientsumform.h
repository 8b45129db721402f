#pragma once
// TClientSumForm: a customer summary of a period (sales per customer, receipts per customer) on
// the query family: a filter panel in place of the condition panel ("统计日期" from the first day
// of the month of the business date − 30 days to the business date, the seller, the customer
// property, category and customer with their pickers; a category chosen empties the customer),
// "统计&Q" refusing a start after the end, "存成EXCEL &A" with the period and the seller under the
// title. A member declares its grid (QueryDeclaration), the names of its boxes that differ, and
// runs its own statement (runStatistics); its own controls join the panel.

#include <QDate>
#include <QString>

#include "shared/query/tqueryform.h"

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace shared {

struct ClientSumLayout {
    QString endDateBox;          // "eStopDate" / "eEndDate"
    QString clientNameBox;       // the customer's name panel: "pClient_Name" / "eClient_Name"
    QString typeNameBox;         // the category's name panel: "pClientType_Name" / "eClientType_Name"
    QString sellerField;         // the grid's seller column, shown only under ViewSeller
    bool sellerBoxByParam = false;  // the seller box too
    bool pickClientByName = false;  // the customer picker starts from the name shown, else the code typed
    int clientCodeLength = 0;       // the customer box's length; 0: any
    bool categoryReadOnly = false;  // the category is picked, not typed
};

// The panel's boxes as values; a category or customer code counts only when it names one.
struct ClientSumPanel {
    QDate start, end;
    QString seller, property, typeId, typeName, clientId;
};

class TClientSumForm : public TQueryForm {
    Q_OBJECT
public:
    void ApplyColumnVisibility() override;

    ClientSumPanel panel() const;
    // "统计&Q" (ignored while disabled): false when refused or the statement failed.
    bool btnOKClick();
    // "存成EXCEL &A" and the grid menu's "存成 EXCEL 文件".
    void SaveExcel();
    // "统计日期：" start " 至 " end, then the seller when one is given: the export's and the
    // printout's information line.
    QString ExportInfo() const;
    void PickSeller();
    void PickProperty();
    void PickType();
    void PickCustomer();

    QWidget* pFilter = nullptr;
    QDateEdit* eStartDate = nullptr;
    QLabel* lCo_Seller = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QToolButton* eCo_SellerBtn = nullptr;
    QLineEdit* eClient_Property = nullptr;
    QToolButton* eClient_PropertyBtn = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QToolButton* eClientType_IDBtn = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QToolButton* eClient_IDBtn = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    // The boxes are made here; the member adds its own controls, calls FormCreate and then
    // finishPanel.
    TClientSumForm(const QueryDeclaration& declaration, const ClientSumLayout& layout, QWidget* parent);

    QDateEdit* endDateBox() const { return m_end; }
    QLabel* clientNameBox() const { return m_clientName; }
    QLabel* typeNameBox() const { return m_typeName; }
    // A member's control on the panel before the statistics buttons, a button after them.
    void addFilterControl(QWidget* control);
    void addPanelButton(QPushButton* button);
    // After FormCreate: the panel in place of the condition panel, the hint, the export items.
    void finishPanel();

    // The member's statement opened on the grid; false when it failed (shown and logged).
    virtual bool runStatistics() = 0;
    // The member's controls that follow whether rows came back (export and print do already).
    virtual void followRows(bool rows) { Q_UNUSED(rows); }

private:
    void clientChanged(const QString& id);
    void typeChanged(const QString& id);

    ClientSumLayout m_layout;
    QDateEdit* m_end = nullptr;
    QLabel* m_clientName = nullptr;
    QLabel* m_typeName = nullptr;
    QHBoxLayout* m_row = nullptr;
    int m_beforeButtons = 0;  // where a member's filter control goes
};

} // namespace shared
