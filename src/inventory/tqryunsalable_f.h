#pragma once
// TQryUnSalable_F: the slow-moving goods warning. Two thresholds (days, percent) kept in their ".emd"
// files; "查询&Q" computes (inventory::ComputeUnSalable) and lists the slow-moving stock groups.
// Opened by the launcher, which presses "查询&Q" at once. Its grid menu leads with the goods'
// latest stock.

#include "shared/query/twarnlistform.h"

class QSpinBox;

namespace inventory {

class TQryUnSalable_F : public shared::TWarnListForm {
    Q_OBJECT
public:
    explicit TQryUnSalable_F(QWidget* parent = nullptr);

    QSpinBox* eMaxDays = nullptr;
    QSpinBox* eMinPercent = nullptr;

    Q_INVOKABLE void ApplyColumnVisibility() override;

    // The threshold files in the program folder.
    static QString MaxDaysFile();
    static QString MinPercentFile();

protected:
    bool RunWarn() override;
    QString ExportSubTitle() const override;
};

} // namespace inventory
