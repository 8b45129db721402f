#pragma once
// The sales-out window's commands on its lines that save nothing: the line grid's menu items of
// their own (dose, split units and price, points factor, supply prices, the total-stock column,
// the invoice information of a saved line, locating), the price history beside the grid, the
// action menu's history, seller, transfer and calculator entries with its help, the receiver's
// picker keyed by client and the Enter chain of the member card, drug-trace code, material drawer
// and receiver boxes. The window makes one as the last step of its set-up; it reaches the window
// through its public controls and the document base's cells by role. Its rules are
// outmemolinelogic.h.

#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace sales {

class TOutMemo_F;

class OutMemoLineCommands : public QObject {
    Q_OBJECT
public:
    explicit OutMemoLineCommands(TOutMemo_F* window);
    // Under X4 (no change of quantities) no row is inserted: says so and answers true.
    bool InsertRefused() const;

    // The store of a line whose goods were just put on it: the header store when it has none;
    // with several stores per document, the first store holding the goods, and a copy of the line
    // right below for each further store with stock (TOutMemo_F::FillLineStore).
    static void FillLineStore(TOutMemo_F& w, int row);

    QPushButton* btnPopMenu = nullptr;  // " 功能&L →": the action menu
    QToolButton* eReceive_ManBtn = nullptr;
    QAction* NDoseNum = nullptr;
    QAction* NSplitPrice = nullptr;
    QAction* NScoreMutiPara = nullptr;
    QAction* N4 = nullptr;
    QAction* NInvoiceNum = nullptr;
    QMenu* NPosition = nullptr;
    QAction* NPosNext = nullptr;
    QAction* NGoTo = nullptr;
    QAction* NHideRemainNum = nullptr;
    QAction* NCacu = nullptr;
    QAction* NHelp = nullptr;

public slots:
    void NSplitNumClick();
    void NDoseNumClick();
    void NScoreMutiParaClick();
    void NSplitPriceClick();
    void N4Click();
    void NHideRemainNumClick();
    void btnHisPriceClick();
    void NBuyHisClick();
    void NSaleMemoClick();
    void NInvoiceNumClick();
    void NQryToStoreClick();
    void NCacuClick();
    void NGoToClick();
    void NPosNextClick();
    void NHelpClick();
    void btnPopMenuClick();
    void eReceive_ManBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    void arrangeGridMenu();
    void connectCommands();
    // The grid row of the cursor; 0 when it is on the captions or nowhere.
    int currentRow() const;
    void focusFirstLine();

    TOutMemo_F* w;
};

}  // namespace sales
