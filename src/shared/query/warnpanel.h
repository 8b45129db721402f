#pragma once
// The warning panel of a query window that doubles as a warning list ("收款预警", "汽车保养预警"):
// "提前" + days + "天提醒", 查询&Q, the Excel export of the list and 返回&X, under the condition
// panel and hidden until the warning opener shows it in the condition panel's place.

#include <QString>
#include <functional>

class QPushButton;
class QSpinBox;
class QWidget;

namespace shared {

class TQueryForm;

struct WarnPanel {
    QWidget* panel = nullptr;   // pWarn
    QSpinBox* days = nullptr;   // eMaxDays, 0 to 10000
    QPushButton* ok = nullptr;  // btnOK 查询&Q, running query
    QPushButton* excel = nullptr;  // "存成EXCEL &A", disabled until the window enables it
};

// excelName and exitName: the objectNames of the export and exit buttons.
WarnPanel AddWarnPanel(TQueryForm* window, const QString& excelName, const QString& exitName,
                       std::function<void()> query);

} // namespace shared
