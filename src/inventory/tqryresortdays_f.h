#pragma once
// TQryResortDays_F: the stock age table ("库存滞留周期表"): for every stock-in line that still held
// stock at the end date, how many days it has lain in store. "统计&Q" computes the work table
// (resortdays.h) under the conditions and then lists it; only the warehouse, the categories and,
// by their parameters, batch, valid date and production date are offered as conditions, since each
// condition also chooses the stock-in lines.

#include "shared/query/tqueryform.h"

class QLabel;

namespace inventory {

class TQryResortDays_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TQryResortDays_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void ApplyColumnVisibility() override;
    // "统计&Q" after the pending condition: the computation, then the list. False when it failed or
    // was stopped.
    bool RunStat();
    bool isRunning() const { return m_running; }

    QLabel* lStating = nullptr;

protected:
    void ApplyFieldVisibility() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_running = false;
    bool m_stop = false;
};

} // namespace inventory
