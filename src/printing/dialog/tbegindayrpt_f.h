#pragma once
// The daily sales report dialog ("打印销售日报"): the first and the last day with their hours, the
// choice to leave out service items and the zero-line flag its opener sets. "预览/打印&P" previews
// the report (dailysales.h); the hours are kept in "DayRptHour1.emd" and "DayRptHour2.emd" and
// written back whenever the dialog closes.

#include <QDialog>

#include "printing/dialog/dailysales.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSpinBox;

namespace printing {

class TBeginDayRpt_F : public QDialog {
    Q_OBJECT
public:
    explicit TBeginDayRpt_F(QWidget* parent = nullptr);

    bool OmitZeroRows() const { return m_omitZeroRows; }
    void SetOmitZeroRows(bool omit) { m_omitZeroRows = omit; }
    // The dialog's choices as the report takes them.
    TDailySales Choices() const;

    static QString HourFile(int which);  // 1: the first hour, 2: the last hour

    QDateEdit* eStartTime = nullptr;
    QSpinBox* eHour1 = nullptr;
    QDateEdit* eEndTime = nullptr;
    QSpinBox* eHour2 = nullptr;
    QCheckBox* cbNotFW = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void done(int result) override;

private:
    void btnOKClick();

    bool m_omitZeroRows = false;
};

} // namespace printing
