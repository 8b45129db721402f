#pragma once
// The stock query window's four maintenance commands on the stock-in lines of the current unit:
// "自动校验库存" (NAutoOut_Num), "调整累计出库数量" (NChangeOutNum, on the in-record page's grid
// dxDBGrid3), "更新有效期" (NUpdateValidDate) and "更新供应商" (NUpdateSupplierCom). The window makes
// one as the last step of its set-up; it takes over the menu items of those names (their earlier
// receivers are let go) and reads the in-record grid by its objectName. The statements are
// stockrepairs.h.

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
class TDataGrid;

namespace inventory {

class StockRepairCommands : public QObject {
    Q_OBJECT
public:
    explicit StockRepairCommands(QWidget* window);

public slots:
    void NAutoOut_NumClick();
    void NChangeOutNumClick();
    void NUpdateValidDateClick();
    void NUpdateSupplierComClick();

private:
    QAction* take(const char* name, void (StockRepairCommands::*slot)());

    QWidget* m_window;
    QPointer<TDataGrid> m_inRecGrid;
};

} // namespace inventory
