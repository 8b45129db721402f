#pragma once
// TQryHaveNum_F: the stock query ("库存查询"): the current unit's stock-in lines through four pages
// (summary, detail by batch, by stock-in line, by supplier), each with its own view, query and grid,
// under one condition list that follows the operator from page to page (stockquery.h holds the
// pages and their rules). Each page keeps its last result until "查询&Q" runs on it.

#include "inventory/stockquery.h"
#include "shared/query/tqueryform.h"

class QTabWidget;

namespace inventory {

class TQryHaveNum_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryHaveNum_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    StockPage activePage() const;
    void setActivePage(StockPage page);
    TDataGrid* pageGrid(StockPage page) const { return m_grids[int(page)]; }
    TQueryModel* pageQuery(StockPage page) const;

    // Embedded in another window's panel: the summary page alone, without the condition panel and
    // the other pages (its layouts are left as the operator saved them).
    void EmbedIn(QWidget* panel, const shared::SqlTerm& filters) override;
    // "库存数量表&L".
    void PrintStockReport();
    // "帮助&H": the help text of the active page.
    QString HelpText() const;

    QTabWidget* PageControl1 = nullptr;
    TDataGrid* dxDBGrid2 = nullptr;
    TDataGrid* dxDBGrid3 = nullptr;
    TDataGrid* dxDBGrid4 = nullptr;
    QPushButton* btnRemainNum = nullptr;
    QPushButton* btnHelp = nullptr;
    // The stock-in line repairs of the grid menu; until they are installed their items say so.
    QObject* Repairs = nullptr;

protected:
    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void buildMenu();
    void PageControl1Change();
    void LoadFieldList();
    void pruneConditions();
    void togglePrices();
    void exportPage();
    void printPage();

    TDataGrid* m_grids[kStockPageCount] = {};
    shared::SqlTerm m_bases[kStockPageCount];
    QAction* NIsPrice = nullptr;
    bool m_closed = false;
    bool m_embeddedStock = false;
};

} // namespace inventory
