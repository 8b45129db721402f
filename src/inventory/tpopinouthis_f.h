#pragma once
// TPopInOutHis_F: the whole movement history of one goods item, its stock-in lines (with what is
// left of each) on the left and its outbound lines on the right. Opened modally by
// shared::ShowInOutHis, which sets the caption, the statements and the layouts.

#include <QColor>
#include <QDialog>

#include "shared/launchers/historypopups.h"

class QAction;
class QMenu;
class QSplitter;
class TDataGrid;

class TPopInOutHis_F : public QDialog, public shared::InOutHistoryWindow {
    Q_OBJECT
public:
    explicit TPopInOutHis_F(QWidget* owner = nullptr);

    QWidget* pIn = nullptr;
    QWidget* pOut = nullptr;
    QSplitter* Splitter1 = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;  // stock-in lines
    TDataGrid* dxDBGrid2 = nullptr;  // outbound lines
    QMenu* pmGrid = nullptr;         // one menu for both grids
    QAction* NViewInMemo = nullptr;
    QAction* NViewOutMemo = nullptr;
    QAction* NLatestStock = nullptr;
    QAction* NGoodsInfo = nullptr;
    QAction* NColumnSet = nullptr;
    QAction* NHideField = nullptr;
    QAction* NViewAllField = nullptr;
    QAction* NSaveExcel = nullptr;

    void OpenHistory(const shared::InOutHisPlan& plan) override;
    void ApplyColumnVisibility() override;

    // The menu's commands act on the grid it was opened on (or that holds the focus).
    TDataGrid* MenuGrid() const { return m_menuGrid; }
    void SetMenuGrid(TDataGrid* grid) { m_menuGrid = grid; }
    void NLatestStockClick();
    void NGoodsInfoClick();
    void NSaveExcelClick();

    // The text colour of a stock-in cell (its field, shown text and value); invalid for none.
    static QColor InCellMark(const QString& field, const QString& text, const QVariant& value);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openGrid(TDataGrid* grid, const shared::SqlTerm& statement, const char* dateField);
    void prepareGrid(TDataGrid* grid);
    QString focusedValue(const char* field) const;
    void saveLayouts();

    shared::InOutHisPlan m_plan;
    TDataGrid* m_menuGrid = nullptr;
    bool m_layoutsSaved = false;
};
