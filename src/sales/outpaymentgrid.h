#pragma once
// OutPaymentGrid: the editing of the sales-out window's split-payment grid (其它, StringGridAmtMode):
// the payment-mode picker of the name column, the keys typed into the cells, the Enter chain, the
// row menu and the cells' look. Made by the window; it reaches the grid through the window's members.

#include <QColor>
#include <QObject>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;
class QPainter;
class QRect;
class QTableWidget;

namespace sales {

class TOutMemo_F;

// How a cell is drawn: the alignment as TMVarsGrid::DrawGridCellAligned takes it (0 left, 1 right,
// 2 centred) and the text's colour.
struct PaymentCellLook {
    int align = 0;
    QColor colour;
};
PaymentCellLook PaymentCellLookAt(int col, int row);

class OutPaymentGrid : public QObject {
    Q_OBJECT
public:
    explicit OutPaymentGrid(TOutMemo_F* window);

    // Owed (0) and unpaid (5) are no payment of a split payment.
    static QString PickCondition();

    QMenu* PopupMenu = nullptr;
    QAction* NInsBefore = nullptr;  // 前插一行
    QAction* NInsAfter = nullptr;   // 后插一行
    QAction* NDel2 = nullptr;       // 删除一行

public slots:
    // The name column only: the chosen mode's code and name into the row, the cursor to its amount.
    void PickOtherAmtMode();
    // To the next row's name column, a row appended below the last one.
    void NextOtherAmtModeRow();
    void StringGridAmtModeDblClick();
    void StringGridAmtModeDrawCell(QPainter* painter, int col, int row, const QRect& rect, bool selected) const;
    // True when the key was the grid's command (nothing more to do with it).
    bool StringGridAmtModeKeyDown(QKeyEvent* e);
    // A typed character into the current cell, as its column allows.
    bool StringGridAmtModeKeyPress(QKeyEvent* e);
    void StringGridAmtModeKeyUp(QKeyEvent* e);
    // A row dragged from one place to another: its cells moved, the rows numbered again.
    void StringGridAmtModeRowMoved(int from, int to);
    void NInsBeforeClick();
    void NInsAfterClick();
    void NDel2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    TOutMemo_F& f;
    QTableWidget* g;
    int m_editRow = -1;  // the cell typed into since the cursor came (what is typed next adds to it)
    int m_editCol = -1;
    bool m_moving = false;
    bool m_operatorTick = false;  // 其它 pressed by the operator
};

}  // namespace sales
