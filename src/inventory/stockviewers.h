#pragma once
// The report centre's five stock viewers, members of the result-grid family over the work tables
// it fills: the running goods ledger, daily stock balances, stock history of a period, the month
// stock table and the stock-age warning. ShowStockViewer opens the one a report names.

#include "core/hooks/inventory.h"
#include "reports/tresultgrid_f.h"

namespace inventory {

// 进销存明细台帐 over V_rJXCMemo; its link lists that day's stock-out or stock-in lines of the goods item.
class TJXCMemo_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TJXCMemo_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
    Q_INVOKABLE void ApplyColumnVisibility() override;

protected:
    void LinkClick() override;
};

// 库存余额明细表 over rKCMemo.
class TKCMemo_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TKCMemo_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
    Q_INVOKABLE void ApplyColumnVisibility() override;
};

// 库存历史表 over rKCHis.
class TKCHis_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TKCHis_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
};

// 月份库存表 over rKCMonth: Ku_Num12 (oldest) .. Ku_Num1 (latest), shown as the request asks.
class TKCMonth_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TKCMonth_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
    // Shows Ku_Num1 .. Ku_Num<n> for the cut-off days given (latest first), captioned "YYYY-MM月".
    void ShowMonths(const QList<QDate>& cutoffs);
};

// 入库日期预警 over rInDateWarn; its export's subtitle is the hint line.
class TInDateWarn_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TInDateWarn_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
    Q_INVOKABLE void ApplyColumnVisibility() override;

protected:
    QString ExportSubTitle() const override;
};

// The hook's routine: the viewer of request.reportName, filled and shown.
bool ShowStockViewer(const hooks::inventory::StockViewerRequest& request);
// Registers the five viewers and sets the hook.
void registerStockViewers();

} // namespace inventory
