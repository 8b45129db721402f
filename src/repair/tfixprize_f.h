#pragma once
// TFixPrize_F "维修提成台帐": the repairmen's commission for a period as a string grid, one row per
// repairman and a total row, exported to a spreadsheet and opened into the detail query. The read
// and the rows come from fixprize.h; the window copies them into the grid.

#include <QWidget>

class QAction;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace repair {

class TFixPrize_F : public QWidget {
    Q_OBJECT
public:
    explicit TFixPrize_F(QWidget* parent = nullptr);

    QLineEdit* eFix_Man = nullptr;
    QToolButton* eFix_ManBtn = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrizeMemo = nullptr;
    QPushButton* btnExit = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NPrizeMemo = nullptr;

    // True (refused, end date focused, message shown) when the start date is after the end date.
    bool CheckDates();
    void SetupGrid();
    void RunStatistics();
    // "统计&S" (and F5 while it is enabled).
    void btnOKClick();
    bool btnSaveClick();
    // The details of the grid's current row.
    void ShowPrizeMemo();
    // The repairman picker's choice, then a run.
    void PickFixMan();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRowCommands(bool on);
};

} // namespace repair
