#pragma once
// TQryUnSalable_F: the slow-moving goods warning. Two thresholds (days, percent) kept in their ".emd"
// files, "查询&Q" computes (inventory::ComputeUnSalable) and lists the slow-moving stock groups.
// Not a query-form member: it has no condition builder and its own grid menu; it uses the query
// family's grid commands and export. Opened by the launcher, which presses "查询&Q" at once.

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TDataGrid;
class TQueryModel;

namespace inventory {

class TQryUnSalable_F : public QWidget {
    Q_OBJECT
public:
    explicit TQryUnSalable_F(QWidget* parent = nullptr);

    QSpinBox* eMaxDays = nullptr;
    QSpinBox* eMinPercent = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lStating = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* pmdxGrid = nullptr;

    TQueryModel* query() const;
    // "查询&Q": computes and lists; false when stopped, failed or not enabled.
    bool btnOKClick();
    Q_INVOKABLE void ApplyColumnVisibility();

    // The threshold files in the program folder.
    static QString MaxDaysFile();
    static QString MinPercentFile();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildGridMenu();
    void showResultState();
    void saveToExcel();
    QAction* item(const char* name) const;

    bool m_running = false;
    bool m_stop = false;
    bool m_closeAfterRun = false;
    bool m_closed = false;
};

} // namespace inventory
