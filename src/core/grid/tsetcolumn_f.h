#pragma once
// "栏目设置": the column set-up dialog of a data grid. The list shows the grid's columns in their
// order (never those hidden for good), each with a "显示" tick; OK puts order and visibility onto
// the grid and saves its layout at once.

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDataGrid;

class TSetColumn_F : public QDialog {
    Q_OBJECT
public:
    explicit TSetColumn_F(TDataGrid* grid, QWidget* parent = nullptr);

    TDataGrid* TargetGrid = nullptr;

    void FormShow();
    void btnUpClick();
    void btnDownClick();
    void btnOkClick();
    void TLCustomizeChangeNode();
    // Rebuilds the list from the grid with every "显示" ticked (true) or cleared (false).
    void FillList(bool tickAll, bool tick);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void moveCurrent(int step);

    QTreeWidget* m_list = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
};
