#pragma once
// TClientVisitWarn_F: the visit warning ("客户回访预警"): the current unit's visits whose revisit
// date or due date falls within the days ahead (kept in "ReVisitWarnDays.emd", 5 when none). The
// due-date columns belong to the repair edition.

#include "shared/query/twarnlistform.h"

class QSpinBox;

namespace sales {

class TClientVisitWarn_F : public shared::TWarnListForm {
    Q_OBJECT
public:
    explicit TClientVisitWarn_F(QWidget* parent = nullptr);

    QSpinBox* eMaxDays = nullptr;  // days ahead, 0..10000

    Q_INVOKABLE void ApplyColumnVisibility() override;

    static QString DaysFile();

protected:
    bool RunWarn() override;
    QString ExportInfo() const override;
};

} // namespace sales
