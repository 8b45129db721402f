#pragma once
// The daily sales report dialog ("打印销售日报"). Its report comes with the statistics reports;
// this window carries the one choice it is opened with.

#include <QDialog>

class QCheckBox;

namespace printing {

class TBeginDayRpt_F : public QDialog {
    Q_OBJECT
public:
    explicit TBeginDayRpt_F(QWidget* parent = nullptr);

    bool OmitZeroRows() const { return m_omitZeroRows; }
    void SetOmitZeroRows(bool omit);
    // The condition the daily sales query gets: the summed quantity is not 0.
    QString ZeroRowsCondition() const;

    QCheckBox* cbOmitZeroRows = nullptr;

private:
    bool m_omitZeroRows = false;
};

} // namespace printing
