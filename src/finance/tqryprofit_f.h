#pragma once
// 销售利润表: the gross profit of the sales-out lines of a date range on six tabs (summary, lines,
// by salesman, client, supplier and day); "统计&Q" computes the active tab only, the others keep
// their last result. A result grid with its own filter panel; the statements live in
// finance/profit. The start date's preset lives in "ProfitDateMode.emd" of the program folder.

#include "finance/profit.h"
#include "reports/tresultgrid_f.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace finance {

class TQryProfit_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TQryProfit_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
    static QString SettingsFile();

    QTabWidget* PageControl1 = nullptr;
    // dxDBGrid1 (the family's grid) is the lines; the others in tab order.
    TDataGrid* dxDBGrid2 = nullptr;  // summary
    TDataGrid* dxDBGrid3 = nullptr;  // by salesman
    TDataGrid* dxDBGrid4 = nullptr;  // by client
    TDataGrid* dxDBGrid5 = nullptr;  // by supplier
    TDataGrid* dxDBGrid6 = nullptr;  // by day
    QLabel* lCo_Seller = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QLabel* eMaterial_Name = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLabel* eStorePos_Name = nullptr;
    QCheckBox* cbNoneInPriceZero = nullptr;
    QCheckBox* cbNoneOutPriceZero = nullptr;
    QCheckBox* cbNoneKJ = nullptr;
    QCheckBox* cbNoneOwe = nullptr;
    QRadioButton* rbThisMonth = nullptr;
    QRadioButton* rbPriorMonth = nullptr;
    QRadioButton* rbToday = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnHelp = nullptr;

    Q_INVOKABLE void ApplyColumnVisibility() override;
    ProfitFilter Filter() const;
    ProfitView ActiveView() const;
    TDataGrid* Grid(ProfitView view) const;
    // "统计&Q" on the active tab; false when refused or failed.
    bool RunStat();
    // "计算公式&H".
    void ShowFormula();

protected:
    QString ExportFileName() const override;
    QString ExportTitle() const override;
    QString ExportSubTitle() const override;
    TDataGrid* ExportGrid() const override { return Grid(ActiveView()); }
    void closeEvent(QCloseEvent* event) override;

private:
    void buildFilter();
    void buildTabs();
    void connectPickers();
    void updateExport();
    ProfitDateMode dateMode() const;
    QList<QMenu*> m_menus;
    bool m_saved = false;
};

void declareProfitTable();

} // namespace finance
